// Worker threads for the runtime services.
#include "runtime/core/WorkerPool.h"

#include <chrono>
#include <exception>

#include "runtime/core/EventLog.h"

namespace pb::runtime {

WorkerPool::WorkerPool(EventLog& log, int threads) : log_(log) {
  if (threads < 1) threads = 1;
  for (int i = 0; i < threads; ++i) threads_.emplace_back([this] { run(); });
}

WorkerPool::~WorkerPool() {
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
    jobs_.clear();
  }
  wake_.notify_all();
  for (auto& t : threads_) t.join();
}

void WorkerPool::submit(std::function<void()> job, FailureFn onFailure) {
  if (!job) return;
  {
    std::lock_guard lock(mutex_);
    jobs_.push_back({std::move(job), std::move(onFailure)});
  }
  wake_.notify_one();
}

std::size_t WorkerPool::busy() const {
  std::lock_guard lock(mutex_);
  return jobs_.size() + running_;
}

bool WorkerPool::waitIdle(int timeoutMs) const {
  std::unique_lock lock(mutex_);
  return idle_.wait_for(lock, std::chrono::milliseconds(timeoutMs),
                        [this] { return jobs_.empty() && running_ == 0; });
}

// An exception leaving a thread's function ends the process; a job's failure (a folder where a
// file should be, a read error, no memory for a picture) must only fail its own request.
void WorkerPool::runGuarded(Job& job) {
  std::string what;
  try {
    job.work();
    return;
  } catch (const std::exception& e) {
    what = e.what();
  } catch (...) {
    what = "unknown exception";
  }
  try {
    // With a handler the owner reports on the main thread, where the log's clock is read;
    // without one a trace line from here is the only word of the failure.
    if (job.onFailure) {
      job.onFailure(what);
    } else {
      log_.trace("WorkerPool: a job failed: " + what);
    }
  } catch (...) {
    // Nothing is left to report with; the worker goes on with the next job.
  }
}

void WorkerPool::run() {
  std::unique_lock lock(mutex_);
  for (;;) {
    wake_.wait(lock, [this] { return stopping_ || !jobs_.empty(); });
    if (stopping_) return;
    auto job = std::move(jobs_.front());
    jobs_.pop_front();
    ++running_;
    lock.unlock();
    runGuarded(job);
    job = {};  // release what it captured before taking the lock again
    lock.lock();
    --running_;
    if (jobs_.empty() && running_ == 0) idle_.notify_all();
  }
}

}  // namespace pb::runtime
