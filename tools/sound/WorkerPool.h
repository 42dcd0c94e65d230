// Runs tasks in parallel worker processes. Processes rather than threads because espeak-ng
// keeps global state; each worker speaks one line at a time with its own copy of the library.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace pb::sound {

struct Task {
  std::string output;  // what the task makes, for progress and failure messages
  // Makes it; false with a message on failure. seconds: length of the sound made.
  std::function<bool(std::string& error, double& seconds)> run;
};

struct TaskResult {
  bool ok = false;
  double seconds = 0;
  std::string error;
};

class WorkerPool {
 public:
  explicit WorkerPool(int workers) : _workers(workers < 1 ? 1 : workers) {}

  // Runs every task once, in order of the list as workers become free; onDone is called in this
  // process as each finishes. Returns one result per task; a worker that dies fails its task.
  std::vector<TaskResult> run(const std::vector<Task>& tasks,
                              const std::function<void(size_t index, const TaskResult&)>& onDone) const;

  // Runs one task in a child of the calling process and waits for it, so whatever global state
  // the task leaves behind dies with the child and the next task starts from the same state.
  static TaskResult isolated(const std::function<bool(std::string& error, double& seconds)>& run);

 private:
  int _workers;
};

}  // namespace pb::sound
