// Main-thread hand-off of worker results.
#include "runtime/core/MainThreadQueue.h"

#include <algorithm>

namespace pb::runtime {

MainThreadQueue::MainThreadQueue() : mainThread_(std::this_thread::get_id()) {}

void MainThreadQueue::post(std::function<void()> task) {
  if (!task) return;
  std::lock_guard lock(mutex_);
  tasks_.push_back(std::move(task));
}

std::size_t MainThreadQueue::drain() {
  std::vector<std::function<void()>> batch;
  {
    std::lock_guard lock(mutex_);
    batch.swap(tasks_);
  }
  // Run outside the lock: a task may post again or call into a service that posts.
  for (auto& task : batch) task();
  std::size_t handled = batch.size();
  // By key, not by iterator: a poll may remove itself or another.
  std::vector<int> keys;
  for (auto& [key, poll] : polls_) keys.push_back(key);
  for (int key : keys) {
    auto it = std::find_if(polls_.begin(), polls_.end(), [key](const auto& p) { return p.first == key; });
    if (it != polls_.end()) handled += it->second();
  }
  return handled;
}

int MainThreadQueue::addPoll(std::function<std::size_t()> poll) {
  polls_.emplace_back(nextPoll_, std::move(poll));
  return nextPoll_++;
}

void MainThreadQueue::removePoll(int key) {
  std::erase_if(polls_, [key](const auto& p) { return p.first == key; });
}

std::size_t MainThreadQueue::pending() const {
  std::lock_guard lock(mutex_);
  return tasks_.size();
}

}  // namespace pb::runtime
