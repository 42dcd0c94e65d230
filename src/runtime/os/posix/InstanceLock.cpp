// Linux: an flock on `instance.lock` in the data folder marks the running copy; the kernel drops
// it with the process, so the file left after a crash locks nothing. Beside it the running copy
// listens on a local socket, `instance.sock`, where a later start knocks to ask for the window
// to come forward; the socket left by a crash is replaced by the next copy that holds the lock,
// which alone may listen there. A knock carries nothing: a connection is the whole request.
#include "runtime/os/InstanceLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

namespace pb::runtime::os {
namespace {

std::string inFolder(const std::string& folder, const char* name) {
  return (std::filesystem::path(folder) / name).string();
}

// The socket's address; false when the path does not fit one (a very deep data folder).
bool socketAddress(const std::string& path, sockaddr_un& address) {
  std::memset(&address, 0, sizeof address);
  address.sun_family = AF_UNIX;
  if (path.size() >= sizeof address.sun_path) return false;
  std::memcpy(address.sun_path, path.c_str(), path.size());
  return true;
}

class FileLock : public InstanceLock {
 public:
  explicit FileLock(const std::string& folder) : socketPath_(inFolder(folder, "instance.sock")) {
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    lockFd_ = ::open(inFolder(folder, "instance.lock").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (lockFd_ < 0) {
      error_ = "cannot open the lock file: " + std::string(std::strerror(errno));
      return;
    }
    if (::flock(lockFd_, LOCK_EX | LOCK_NB) == 0) {
      outcome_ = Outcome::First;
      listen();
    } else if (errno == EWOULDBLOCK) {
      outcome_ = Outcome::AlreadyRunning;
      reached_ = knock();
    } else {
      error_ = "cannot lock the lock file: " + std::string(std::strerror(errno));
    }
  }

  ~FileLock() override {
    if (listenFd_ >= 0) {
      ::close(listenFd_);
      ::unlink(socketPath_.c_str());
    }
    // The file stays: removing it could part a copy starting now from the lock it just took.
    if (lockFd_ >= 0) ::close(lockFd_);
  }

  bool raiseAsked() override {
    if (listenFd_ < 0) return false;
    bool asked = false;
    for (int fd; (fd = ::accept4(listenFd_, nullptr, nullptr, SOCK_CLOEXEC)) >= 0;) {
      ::close(fd);
      asked = true;
    }
    return asked;
  }

 private:
  void listen() {
    sockaddr_un address;
    if (!socketAddress(socketPath_, address)) {
      error_ = "the data folder's path is too long for a local socket";
      return;
    }
    listenFd_ = ::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (listenFd_ < 0) {
      error_ = "no local socket: " + std::string(std::strerror(errno));
      return;
    }
    ::unlink(socketPath_.c_str());  // left by a copy that crashed; the lock says none runs
    // Only this user may knock.
    const mode_t before = ::umask(0177);
    const bool bound = ::bind(listenFd_, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
    ::umask(before);
    if (!bound || ::listen(listenFd_, 8) != 0) {
      error_ = "cannot listen on " + socketPath_ + ": " + std::strerror(errno);
      ::close(listenFd_);
      listenFd_ = -1;
    }
  }

  bool knock() const {
    sockaddr_un address;
    if (!socketAddress(socketPath_, address)) return false;
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) return false;
    const bool reached = ::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
    ::close(fd);
    return reached;
  }

  std::string socketPath_;
  int lockFd_ = -1;
  int listenFd_ = -1;
};

}  // namespace

std::unique_ptr<InstanceLock> InstanceLock::take(const std::string& folder) {
  return std::make_unique<FileLock>(folder);
}

}  // namespace pb::runtime::os
