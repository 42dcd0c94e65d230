// File-backed record store with atomic replacement (temporary file, fsync, rename, fsync of the
// folder), so after a crash or power loss a record is either the old one or the new one.
#include "runtime/storage/FileRecordStore.h"

#include <SDL.h>
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

#include "runtime/core/EventLog.h"
#include "runtime/storage/BoundedFile.h"
#include "runtime/storage/BoundedJson.h"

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

// A temporary file of `writeDurably`: "<name>.json.tmp-" and the six characters of mkstemp.
bool isTemporaryName(const std::string& file) {
  auto mark = file.rfind(".json.tmp-");
  return mark != std::string::npos && mark > 0 && file.size() == mark + 10 + 6 &&
         FileRecordStore::isValidName(file.substr(0, mark));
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
                                 const std::string& application, std::size_t maxRecordBytes)
    : maxRecordBytes_(maxRecordBytes) {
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
  removeLeftoverTemporaries();
}

// A write killed between creating its temporary file and the rename leaves the file behind;
// nothing else will ever read or remove it.
void FileRecordStore::removeLeftoverTemporaries() {
  std::error_code ec;
  for (fs::directory_iterator it(folder_, ec), end; !ec && it != end; it.increment(ec)) {
    std::string file = it->path().filename().string();
    if (!isTemporaryName(file)) continue;
    std::error_code removeError;
    if (fs::remove(it->path(), removeError)) trace("removed the leftover " + file);
  }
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
  std::string text;
  FileReadResult read = readBoundedFile(path, maxRecordBytes_, text);
  if (read.status == FileRead::Missing) return std::nullopt;
  if (!read.ok()) {
    moveAside(path, read.why);
    return std::nullopt;
  }
  std::string why;
  auto record = parseBoundedJson(text, {maxRecordBytes_, kMaxRecordDepth}, &why);
  if (!record || !record->is_object()) {
    moveAside(path, record ? "not a JSON object" : why);
    return std::nullopt;
  }
  return record;
}

// Keeps an unreadable record for inspection instead of overwriting it with defaults.
void FileRecordStore::moveAside(const std::string& path, const std::string& why) {
  trace("cannot use " + path + ": " + why);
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
  std::string why;
  if (!jsonWithinLimits(record, kMaxRecordDepth, &why)) {
    trace("refused to save " + name + ": " + why);
    return false;
  }
  std::string text = record.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
  if (text.size() > maxRecordBytes_) {
    trace("refused to save " + name + ": larger than " + std::to_string(maxRecordBytes_) + " bytes");
    return false;
  }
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
