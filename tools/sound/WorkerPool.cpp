// Work is handed out through one pipe of task numbers that all workers read (4-byte reads of
// 4-byte writes are atomic), and results come back through another as fixed-size records
// smaller than PIPE_BUF, so records from different workers never interleave.
#include "WorkerPool.h"

#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstring>

namespace pb::sound {

namespace {
// Runs tasks in forked child processes and brings each outcome back over a pipe as one Record. run
// keeps a group of workers that read task numbers until the job pipe reports end-of-file, while
// the parent hands out a new number for each result it reads. isolated forks a single child for a
// single task and can be used inside a worker. Both depend on each process closing the pipe ends
// it doesn't use, since end-of-file is how a worker learns that work is over and how the parent
// learns that a child is gone.
struct Record {
  uint32_t index;
  uint32_t ok;
  double seconds;
  // A longer message is cut to 479 characters and the terminating zero.
  char error[480];
};
// The record takes 4 + 4 + 8 + 480 = 496 bytes, below even the 512 that POSIX sets as the least
// PIPE_BUF.
static_assert(sizeof(Record) < PIPE_BUF);

bool writeAll(int fd, const void* data, size_t size) {
  const char* p = static_cast<const char*>(data);
  while (size > 0) {
    const ssize_t n = write(fd, p, size);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    p += n;
    size -= static_cast<size_t>(n);
  }
  return true;
}

// Returns false at end-of-file as well as on an error; callers take both as the other side having
// finished.
bool readAll(int fd, void* data, size_t size) {
  char* p = static_cast<char*>(data);
  while (size > 0) {
    const ssize_t n = read(fd, p, size);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    p += n;
    size -= static_cast<size_t>(n);
  }
  return true;
}

[[noreturn]] void workerMain(const std::vector<Task>& tasks, int jobs, int results) {
  uint32_t index;
  while (readAll(jobs, &index, sizeof index)) {
    Record r{};
    r.index = index;
    std::string error;
    double seconds = 0;
    // The index is checked before it is used. tasks is the copy of the parent's list inherited at
    // the fork, so only the number has to travel.
    r.ok = index < tasks.size() && tasks[index].run(error, seconds) ? 1 : 0;
    r.seconds = seconds;
    std::snprintf(r.error, sizeof r.error, "%s", error.c_str());
    if (!writeAll(results, &r, sizeof r)) break;
  }
  // _exit leaves out the exit handlers and stdio buffers inherited from the parent, which are the
  // parent's to run and flush.
  _exit(0);
}
}  // namespace

TaskResult WorkerPool::isolated(const std::function<bool(std::string&, double&)>& run) {
  TaskResult result;
  int fds[2];
  if (pipe(fds) != 0) {
    result.error = "cannot create a pipe";
    return result;
  }
  // Pending output would be copied into the child by the fork and could then be printed twice.
  std::fflush(stdout);
  std::fflush(stderr);
  const pid_t pid = fork();
  if (pid == 0) {
    close(fds[0]);
    Record r{};
    std::string error;
    double seconds = 0;
    r.ok = run(error, seconds) ? 1 : 0;
    r.seconds = seconds;
    std::snprintf(r.error, sizeof r.error, "%s", error.c_str());
    writeAll(fds[1], &r, sizeof r);
    _exit(0);
  }
  // While the parent held this end open, a child that died without a record would leave the read
  // below waiting forever.
  close(fds[1]);
  Record r{};
  const bool got = pid > 0 && readAll(fds[0], &r, sizeof r);
  close(fds[0]);
  if (pid > 0) {
    int status = 0;
    // Collects the child so that it doesn't remain a zombie; a signal only restarts the wait.
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
  }
  if (!got) {
    result.error = pid > 0 ? "the process making it stopped unexpectedly" : "cannot start a process";
    return result;
  }
  result.ok = r.ok != 0;
  result.seconds = r.seconds;
  result.error = r.error;
  return result;
}

std::vector<TaskResult> WorkerPool::run(const std::vector<Task>& tasks,
                                        const std::function<void(size_t, const TaskResult&)>& onDone) const {
  std::vector<TaskResult> results(tasks.size());
  if (tasks.empty()) return results;
  int jobPipe[2], resultPipe[2];
  if (pipe(jobPipe) != 0 || pipe(resultPipe) != 0) {
    for (TaskResult& r : results) r.error = "cannot create pipes for the workers";
    return results;
  }
  std::fflush(stdout);
  std::fflush(stderr);
  // No more workers than tasks: 8 workers for 3 tasks start 3 processes.
  const int count = std::min<int>(_workers, static_cast<int>(tasks.size()));
  std::vector<pid_t> pids;
  for (int w = 0; w < count; ++w) {
    const pid_t pid = fork();
    if (pid == 0) {
      // A worker that kept its copy of the write end would never see end-of-file on the job pipe.
      close(jobPipe[1]);
      close(resultPipe[0]);
      workerMain(tasks, jobPipe[0], resultPipe[1]);
    }
    // A failed fork only means fewer workers; the run goes on with those that started.
    if (pid > 0) pids.push_back(pid);
  }
  close(jobPipe[0]);
  close(resultPipe[1]);

  std::vector<bool> done(tasks.size(), false);
  if (!pids.empty()) {
    // A task number is 4 bytes, so the whole queue fits the pipe only for small lists; feed it
    // as results come back, keeping every worker busy.
    size_t next = 0;
    auto feed = [&](size_t n) {
      for (size_t k = 0; k < n && next < tasks.size(); ++k, ++next) {
        const uint32_t index = static_cast<uint32_t>(next);
        if (!writeAll(jobPipe[1], &index, sizeof index)) break;
      }
      // Closing happens once, when the last number has been written; -1 marks it for later calls
      // and for the cleanup below.
      if (next == tasks.size() && jobPipe[1] >= 0) {
        close(jobPipe[1]);  // end of work: idle workers read end-of-file and leave
        jobPipe[1] = -1;
      }
    };
    // Two numbers per worker, one to work on and one waiting. With 4 workers 8 are out, so even if
    // 3 die holding one each, 5 remain and the last worker keeps the results coming.
    feed(static_cast<size_t>(pids.size()) * 2);
    Record r;
    // Ends when every worker has exited, as the parent closed its own write end above.
    while (readAll(resultPipe[0], &r, sizeof r)) {
      if (r.index >= tasks.size() || done[r.index]) continue;
      done[r.index] = true;
      TaskResult& result = results[r.index];
      result.ok = r.ok != 0;
      result.seconds = r.seconds;
      result.error = r.error;
      onDone(r.index, result);
      feed(1);
    }
  }
  if (jobPipe[1] >= 0) close(jobPipe[1]);
  close(resultPipe[0]);
  for (pid_t pid : pids) {
    int status = 0;
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
  }
  for (size_t i = 0; i < tasks.size(); ++i) {
    // Whatever sent no record is reported here, both tasks that were begun and those never handed
    // out.
    if (!done[i]) {
      results[i].error =
          pids.empty() ? "no worker process could be started" : "the worker making it stopped unexpectedly";
      onDone(i, results[i]);
    }
  }
  return results;
}

}  // namespace pb::sound
