// One running copy of the application per data folder: two copies writing the same settings
// record would each overwrite what the other changed. The first start holds a lock in the data
// folder for as long as it runs (the system drops it when the process ends, so a crash leaves
// no stale lock behind); a later start finds it held and asks the running copy to come to the
// front instead of running itself. Implemented in os/posix (a file lock and a local socket
// beside it), os/windows (a file open for writing by one process only, naming the window) and
// os/web (one page, one copy: always the first).
#pragma once

#include <cstdint>
#include <memory>
#include <string>

namespace pb::runtime::os {

class InstanceLock {
 public:
  enum class Outcome {
    First,           // this process holds the lock
    AlreadyRunning,  // another running copy holds it and was asked to come to the front
    Unknown,         // the lock could not be made (the reason in error()); nothing is held
  };

  // Takes the lock of the data folder `folder` (made when missing).
  static std::unique_ptr<InstanceLock> take(const std::string& folder);
  virtual ~InstanceLock() = default;

  Outcome outcome() const { return outcome_; }
  const std::string& error() const { return error_; }
  // For the copy that came second: whether the running copy could be reached (its window
  // raised, or asked to raise itself).
  bool reachedTheRunningCopy() const { return reached_; }

  // For the first copy: the window a later start brings to the front, as the system's own
  // handle (Windows) ; nothing where the copy raises itself.
  virtual void announceWindow(std::uintptr_t nativeWindow) { (void)nativeWindow; }
  // For the first copy: whether a later start asked it to come to the front since the last
  // call. Never waits.
  virtual bool raiseAsked() { return false; }

 protected:
  Outcome outcome_ = Outcome::Unknown;
  std::string error_;
  bool reached_ = false;
};

}  // namespace pb::runtime::os
