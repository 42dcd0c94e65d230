// File-backed record store with atomic replacement (temporary file, fsync, rename, fsync of the
// folder), so after a crash or power loss a record is either the old one or the new one.
#include "runtime/storage/FileRecordStore.h"

#include <SDL.h>
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "runtime/core/EventLog.h"

namespace pb::runtime {
namespace fs = std::filesystem;

namespace {

void trace(const std::string& line) {
  EventLog::instance().trace("FileRecordStore: " + line);
}

std::string prefPath(const std::string& organisation, const std::string& application) {
  char* path = SDL_GetPrefPath(organisation.c_str(), application.c_str());
  if (!path) return {};
  std::string result = path;
  SDL_free(path);
  return result;
}

bool writeAll(int fd, const std::string& text) {
  const char* p = text.data();
  std::size_t left = text.size();
  while (left > 0) {
    ssize_t n = ::write(fd, p, left);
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
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

}  // namespace

FileRecordStore::FileRecordStore(const std::string& folder, const std::string& organisation,
                                 const std::string& application) {
  std::string chosen = folder.empty() ? prefPath(organisation, application) : folder;
  if (chosen.empty()) {
    trace(std::string("no data folder: ") + SDL_GetError());
    return;
  }
  std::error_code ec;
  fs::create_directories(chosen, ec);
  if (!fs::is_directory(chosen, ec)) {
    trace("cannot create the data folder " + chosen);
    return;
  }
  folder_ = chosen;
}

bool FileRecordStore::isValidName(const std::string& name) {
  if (name.empty() || name.size() > 64) return false;
  for (char c : name) {
    bool ok =
        (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-';
    if (!ok) return false;
  }
  return true;
}

std::string FileRecordStore::pathOf(const std::string& name) const {
  return (fs::path(folder_) / (name + ".json")).string();
}

std::optional<nlohmann::json> FileRecordStore::load(const std::string& name) {
  if (folder_.empty() || !isValidName(name)) {
    if (!isValidName(name)) trace("refused record name \"" + name + "\"");
    return std::nullopt;
  }
  std::string path = pathOf(name);
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::stringstream text;
  text << in.rdbuf();
  in.close();
  auto record = nlohmann::json::parse(text.str(), nullptr, false);
  if (record.is_discarded() || !record.is_object()) {
    moveAside(path);
    return std::nullopt;
  }
  return record;
}

// Keeps an unreadable record for inspection instead of overwriting it with defaults.
void FileRecordStore::moveAside(const std::string& path) {
  std::error_code ec;
  for (int n = 1; n < 1000; ++n) {
    std::string aside = path + ".broken-" + std::to_string(n);
    if (fs::exists(aside, ec)) continue;
    fs::rename(path, aside, ec);
    if (ec) break;
    trace("unreadable record moved aside to " + aside);
    return;
  }
  trace("unreadable record " + path + " could not be moved aside; it is ignored");
}

bool FileRecordStore::save(const std::string& name, const nlohmann::json& record) {
  if (folder_.empty()) return false;
  if (!isValidName(name)) {
    trace("refused record name \"" + name + "\"");
    return false;
  }
  if (!record.is_object()) return false;
  std::string text = record.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
  if (!writeDurably(pathOf(name), text)) return false;
  syncFolder(folder_);
  return true;
}

bool FileRecordStore::writeDurably(const std::string& path, const std::string& text) {
  std::string tmp = path + ".tmp-XXXXXX";
  int fd = ::mkstemp(tmp.data());
  if (fd < 0) {
    trace("cannot create a temporary file for " + path + ": " + std::strerror(errno));
    return false;
  }
  bool ok = writeAll(fd, text) && ::fsync(fd) == 0;
  ok = (::close(fd) == 0) && ok;
  if (ok && ::rename(tmp.c_str(), path.c_str()) == 0) return true;
  trace("cannot write " + path + ": " + std::strerror(errno));
  ::unlink(tmp.c_str());
  return false;
}

}  // namespace pb::runtime
