// Linux and the other POSIX systems: SDL's folders and link opener, POSIX files.
#include "runtime/os/System.h"

#include <SDL.h>
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

#include "runtime/platform/LinkPolicy.h"

namespace pb::runtime::os {
namespace {

void setError(std::string* error, const std::string& text) {
  if (error) *error = text;
}

// write() may take fewer bytes than asked: if 4 of 10 go out, the next round sends the remaining 6
// from p + 4.
bool writeAll(int fd, const std::string& text) {
  const char* p = text.data();
  std::size_t left = text.size();
  while (left > 0) {
    ssize_t n = ::write(fd, p, left);
    // A signal arrived before anything was written, so the same bytes are tried again.
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    p += n;
    left -= static_cast<std::size_t>(n);
  }
  return true;
}

// The rename is durable only once the folder entry itself is on disk.
void syncFolder(const std::string& folder) {
  int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  // The rename has already happened by now, so a folder that cannot be opened does not turn the
  // replacement into a failure.
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

}  // namespace

std::string userDataFolder(const std::string& organisation, const std::string& application,
                           std::string* error) {
  char* path = SDL_GetPrefPath(organisation.c_str(), application.c_str());
  if (!path) {
    setError(error, SDL_GetError());
    return {};
  }
  // Copied first, since the string belongs to SDL and is gone after SDL_free.
  std::string result = path;
  SDL_free(path);
  return result;
}

bool openLink(const std::string& url, std::string* error) {
  if (!isOpenableLink(url)) {
    setError(error, "refused the link \"" + url + "\" (only https, http and mailto)");
    return false;
  }
  if (SDL_OpenURL(url.c_str()) != 0) {
    setError(error, SDL_GetError());
    return false;
  }
  return true;
}

bool replaceFileDurably(const std::string& path, const std::string& text, std::string* error) {
  // mkstemp fills in the six X's in place, so tmp then holds the real name. Being in the same
  // folder keeps the rename within one file system, where it is atomic.
  std::string tmp = path + ".tmp-XXXXXX";
  int fd = ::mkstemp(tmp.data());
  if (fd < 0) {
    setError(error, std::string("cannot create a temporary file: ") + std::strerror(errno));
    return false;
  }
  // The contents must reach the disk before the rename, or a power cut could leave the new name on
  // an incomplete file.
  bool ok = writeAll(fd, text) && ::fsync(fd) == 0;
  // close() stands first so that it runs even after a failed write; the other way round, && would
  // skip it and leak the descriptor.
  ok = (::close(fd) == 0) && ok;
  if (ok && ::rename(tmp.c_str(), path.c_str()) == 0) {
    syncFolder(std::filesystem::path(path).parent_path().string());
    return true;
  }
  setError(error, std::strerror(errno));
  ::unlink(tmp.c_str());
  return false;
}

const char* headlessVideoDriver() {
  return "offscreen";
}

bool windowIsTheScreen() {
  return false;
}

bool windowIsOnADesktop() {
  return true;
}

// A desktop's sound starts when the application asks.
bool soundAwaitsGesture() {
  return false;
}

void askForGesture() {}

// The argument is left unwritten, so the caller's insets stand.
bool safeAreaInsets(Insets&) {
  return false;
}

bool hasTouchScreen() {
  return false;
}

std::string systemVersion() {
  return "LNX 6";
}

}  // namespace pb::runtime::os
