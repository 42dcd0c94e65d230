// Hands results from worker threads (audio, decoding, network) back to the one application
// thread: workers post closures, the main loop runs them between frames in posting order. A
// thread that may not allocate (the audio callback) leaves its results where a poll, run on the
// main thread at every drain, collects them instead.
#pragma once

#include <cstddef>
#include <functional>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

namespace pb::runtime {

class MainThreadQueue {
 public:
  // The constructing thread is taken as the main thread.
  MainThreadQueue();

  // Queues a closure to run on the main thread at the next drain; callable from any thread.
  void post(std::function<void()> task);
  // Runs every closure posted before this call, in order, then every poll; returns how many
  // closures ran plus what the polls report. Closures posted while draining wait for the next
  // drain, so a task that re-posts itself cannot starve a frame.
  std::size_t drain();
  // A poll runs on the main thread at the end of every drain and returns how many results it
  // handed on. Added and removed on the main thread; the key removes it.
  int addPoll(std::function<std::size_t()> poll);
  void removePoll(int key);
  // Closures waiting for a drain.
  std::size_t pending() const;
  // True when called on the thread that constructed the queue.
  bool onMainThread() const { return std::this_thread::get_id() == mainThread_; }

 private:
  mutable std::mutex mutex_;
  std::vector<std::function<void()>> tasks_;
  std::vector<std::pair<int, std::function<std::size_t()>>> polls_;  // main thread only
  int nextPoll_ = 1;
  std::thread::id mainThread_;
};

}  // namespace pb::runtime
