// A fixed set of worker threads running queued jobs in order of submission; the services use
// it for work that must not stall a frame (decoding sounds and pictures).
#pragma once

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace pb::runtime {

class WorkerPool {
 public:
  // Starts `threads` workers (at least one).
  explicit WorkerPool(int threads);
  // Finishes the job each worker is running, drops the queued ones and joins the threads.
  ~WorkerPool();
  WorkerPool(const WorkerPool&) = delete;
  WorkerPool& operator=(const WorkerPool&) = delete;

  // Queues a job; it runs on one of the workers.
  void submit(std::function<void()> job);
  // Jobs queued or running.
  std::size_t busy() const;
  // Blocks until no job is queued or running, at most `timeoutMs`; true when idle.
  bool waitIdle(int timeoutMs) const;

 private:
  void run();

  mutable std::mutex mutex_;
  std::condition_variable wake_;
  mutable std::condition_variable idle_;
  std::deque<std::function<void()>> jobs_;
  std::size_t running_ = 0;
  bool stopping_ = false;
  std::vector<std::thread> threads_;
};

}  // namespace pb::runtime
