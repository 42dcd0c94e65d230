// Content folder lookup.
#include "runtime/host/ContentFolder.h"

#include <SDL.h>

#include <filesystem>

#include "runtime/core/EventLog.h"

namespace pb::runtime {
namespace fs = std::filesystem;

namespace {

// Either kind of slash counts as already there. An empty path stays empty, since a lone '/' would
// name the root.
std::string withSlash(std::string path) {
  if (!path.empty() && !path.ends_with('/') && !path.ends_with('\\')) path += '/';
  return path;
}

std::string executableFolder() {
  char* base = SDL_GetBasePath();
  if (!base) return {};
  std::string out = base;
  SDL_free(base);
  return out;
}

bool isFolder(const std::string& utf8) {
  std::error_code ec;
  // With the error code passed in, a missing or unreadable folder gives false instead of an
  // exception.
  return fs::is_directory(fs::path(std::u8string(utf8.begin(), utf8.end())), ec);
}

}  // namespace

std::string findContentFolder(const std::string& requested) {
  std::string wanted = requested.empty() ? std::string("content") : requested;
  if (fs::path(wanted).is_absolute() || isFolder(wanted)) return withSlash(wanted);
  std::string beside = executableFolder();
  // SDL's base path already ends with a separator, so the two strings join directly. An empty one
  // means SDL could not tell, and this place is skipped.
  if (!beside.empty() && isFolder(beside + wanted)) {
    EventLog::instance().trace("content found beside the executable: " + beside + wanted);
    return withSlash(beside + wanted);
  }
  return withSlash(wanted);
}

}  // namespace pb::runtime
