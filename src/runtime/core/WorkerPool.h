// A fixed set of worker threads running queued jobs in order of submission; the services use
// it for work that must not stall a frame (decoding sounds and pictures).
#pragma once

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace pb::runtime {

class EventLog;

class WorkerPool {
 public:
  // Starts `threads` workers (at least one).
  WorkerPool(EventLog& log, int threads);
  // Finishes the job each worker is running, drops the queued ones and joins the threads.
  ~WorkerPool();
  WorkerPool(const WorkerPool&) = delete;
  WorkerPool& operator=(const WorkerPool&) = delete;

  // Called on the worker with what went wrong when a job throws (out of memory included), so
  // the job's owner can report an error for its request; the pool and the process go on.
  using FailureFn = std::function<void(const std::string& what)>;

  // Queues a job; it runs on one of the workers. A job that throws is ended there and
  // `onFailure` is called (without one, a trace line names the failure).
  void submit(std::function<void()> job, FailureFn onFailure = nullptr);
  // Jobs queued or running.
  std::size_t busy() const;
  // Blocks until no job is queued or running, at most `timeoutMs`; true when idle.
  bool waitIdle(int timeoutMs) const;

 private:
  struct Job {
    std::function<void()> work;
    FailureFn onFailure;
  };
  void run();
  void runGuarded(Job& job);

  EventLog& log_;
  mutable std::mutex mutex_;
  std::condition_variable wake_;
  mutable std::condition_variable idle_;
  std::deque<Job> jobs_;
  std::size_t running_ = 0;
  bool stopping_ = false;
  std::vector<std::thread> threads_;
};

}  // namespace pb::runtime
