// Bounded, non-blocking whole-file reads on POSIX systems.
#include "runtime/storage/BoundedFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace pb::runtime {
namespace {

FileReadResult result(FileRead status, std::string why) {
  return {status, std::move(why)};
}

// Closes the descriptor on every way out.
struct Fd {
  int fd;
  ~Fd() {
    if (fd >= 0) ::close(fd);
  }
};

}  // namespace

FileReadResult readBoundedFile(const std::string& path, std::size_t maxBytes, std::string& out) {
  out.clear();
  // O_NONBLOCK: opening a FIFO for reading would otherwise wait for a writer forever.
  Fd file{::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC)};
  if (file.fd < 0) {
    if (errno == ENOENT) return result(FileRead::Missing, path + " does not exist");
    return result(FileRead::Unreadable, "cannot open " + path + ": " + std::strerror(errno));
  }
  struct stat st {};
  if (::fstat(file.fd, &st) != 0) return result(FileRead::Unreadable, "cannot examine " + path);
  if (!S_ISREG(st.st_mode)) return result(FileRead::NotRegular, path + " is not a regular file");
  if (static_cast<unsigned long long>(st.st_size) > maxBytes)
    return result(FileRead::TooLarge, path + " is larger than " + std::to_string(maxBytes) + " bytes");
  out.resize(static_cast<std::size_t>(st.st_size));
  std::size_t got = 0;
  while (got < out.size()) {
    ssize_t n = ::read(file.fd, out.data() + got, out.size() - got);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      out.clear();
      return result(FileRead::Unreadable, "cannot read " + path + ": " + std::strerror(errno));
    }
    if (n == 0) break;  // the file shrank while being read
    got += static_cast<std::size_t>(n);
  }
  out.resize(got);
  // A file that grows while being read could otherwise slip past the limit.
  char extra = 0;
  if (::read(file.fd, &extra, 1) > 0) {
    out.clear();
    return result(FileRead::Unreadable, path + " changed while it was read");
  }
  return result(FileRead::Ok, "");
}

}  // namespace pb::runtime
