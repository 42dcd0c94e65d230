// File-backed record store with atomic replacement (a temporary file flushed to the disk and
// moved over the old one), so after a crash or power loss a record is either the old one or the
// new one.
#include "runtime/storage/FileRecordStore.h"

#include <filesystem>

#include "runtime/core/EventLog.h"
#include "runtime/os/System.h"
#include "runtime/storage/BoundedFile.h"
#include "runtime/storage/BoundedJson.h"
#include "runtime/storage/Utf8Path.h"

namespace pb::runtime {
namespace fs = std::filesystem;

namespace {

// A temporary file of os::replaceFileDurably for a record: "<name>.json" and its temporary
// suffix.
bool isTemporaryName(const std::string& file) {
  // The last ".json.tmp-" marks where the record name ends. Adding 5 skips ".json", and what
  // follows must have exactly the suffix length: for "settings.json.tmp-..." the mark is 8, so the
  // size must be 13 plus that length.
  auto mark = file.rfind(".json.tmp-");
  // The stem must also be a valid record name, so the clean-up leaves alone files that `save`
  // could not have been writing.
  return mark != std::string::npos && mark > 0 &&
         file.size() == mark + 5 + os::kDurableTemporarySuffixLength &&
         FileRecordStore::isValidName(file.substr(0, mark));
}

}  // namespace

void FileRecordStore::trace(const std::string& line) {
  log_.trace("FileRecordStore: " + line);
}

FileRecordStore::FileRecordStore(EventLog& log, const std::string& folder, const std::string& organisation,
                                 const std::string& application, std::size_t maxRecordBytes)
    : log_(log), maxRecordBytes_(maxRecordBytes) {
  std::string why;
  // A given folder is used as it stands; `why` is filled only on the platform branch.
  std::string chosen = folder.empty() ? os::userDataFolder(organisation, application, &why) : folder;
  if (chosen.empty()) {
    trace("no data folder: " + why);
    // `folder_` stays empty here and below, which is the state `load`, `save` and `discard` test
    // before touching the disk.
    return;
  }
  std::error_code ec;
  fs::create_directories(utf8Path(chosen), ec);
  // This check decides, not the error of the creation: a folder that already exists passes, and a
  // plain file of that name is refused.
  if (!fs::is_directory(utf8Path(chosen), ec)) {
    trace("cannot create the data folder " + chosen);
    return;
  }
  // Set before the clean-up, which lists `folder_`.
  folder_ = chosen;
  removeLeftoverTemporaries();
}

// A write killed between creating its temporary file and the rename leaves the file behind;
// nothing else will ever read or remove it.
void FileRecordStore::removeLeftoverTemporaries() {
  std::error_code ec;
  // The error_code forms report a listing failure through `ec`, which ends the loop instead of
  // throwing out of the constructor.
  for (fs::directory_iterator it(utf8Path(folder_), ec), end; !ec && it != end; it.increment(ec)) {
    std::string file = utf8String(it->path().filename());
    if (!isTemporaryName(file)) continue;
    // Kept apart from `ec`, so one file that cannot be removed does not stop the loop.
    std::error_code removeError;
    if (fs::remove(it->path(), removeError)) trace("removed the leftover " + file);
  }
}

bool FileRecordStore::isValidName(const std::string& name) {
  if (name.empty() || name.size() > 64) return false;
  for (char c : name) {
    // Explicit ranges do not depend on the locale, and they refuse dots, slashes and every byte of
    // a non-ASCII character.
    bool ok =
        (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-';
    if (!ok) return false;
  }
  return true;
}

std::string FileRecordStore::pathOf(const std::string& name) const {
  // Callers check the name with isValidName first; nothing is checked here.
  return utf8String(utf8Path(folder_) / (name + ".json"));
}

std::optional<nlohmann::json> FileRecordStore::load(const std::string& name) {
  if (folder_.empty() || !isValidName(name)) {
    if (!isValidName(name)) trace("refused record name \"" + name + "\"");
    return std::nullopt;
  }
  std::string path = pathOf(name);
  std::string text;
  FileReadResult read = readBoundedFile(path, maxRecordBytes_, text);
  // Tested before the other failures, because a record never saved is normal and leaves nothing to
  // move aside.
  if (read.status == FileRead::Missing) return std::nullopt;
  if (!read.ok()) {
    moveAside(path, read.why);
    return std::nullopt;
  }
  std::string why;
  auto record = parseBoundedJson(text, {maxRecordBytes_, kMaxRecordDepth}, &why);
  // Valid JSON that is an array or a bare value is refused too; `why` has a reason only when the
  // parse itself failed.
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
    // Skipping taken names keeps earlier broken copies from being overwritten: with ".broken-1"
    // and ".broken-2" present, this one becomes ".broken-3".
    if (fs::exists(utf8Path(aside), ec)) continue;
    fs::rename(utf8Path(path), utf8Path(aside), ec);
    // A failed rename ends the search, and the file stays under its own name.
    if (ec) break;
    trace("unreadable record moved aside to " + aside);
    return;
  }
  trace("unreadable record " + path + " could not be moved aside; it is ignored");
}

// An empty result can stand for refusal because even an empty object is written as "{}".
std::string FileRecordStore::textWithinLimits(const nlohmann::json& record, std::string& why) const {
  if (!record.is_object()) {
    why = "not a JSON object";
    return {};
  }
  // Comes before the dump, which recurses into the value.
  if (!jsonWithinLimits(record, kMaxRecordDepth, &why)) return {};
  // Invalid UTF-8 in a string is written as the replacement character; the default handler would
  // throw.
  std::string text = record.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
  // The same byte limit as in `load`, so a text of exactly that size is both written and read.
  if (text.size() > maxRecordBytes_) {
    why = "larger than " + std::to_string(maxRecordBytes_) + " bytes";
    return {};
  }
  return text;
}

bool FileRecordStore::fits(const nlohmann::json& record) const {
  std::string why;
  // Builds the whole text only to measure it, so a call costs as much as the dump in `save`.
  return !textWithinLimits(record, why).empty();
}

void FileRecordStore::discard(const std::string& name, const std::string& why) {
  if (folder_.empty() || !isValidName(name)) return;
  std::error_code ec;
  // Without a file there is nothing to move, and moveAside would trace a failure.
  if (fs::exists(utf8Path(pathOf(name)), ec)) moveAside(pathOf(name), why);
}

bool FileRecordStore::save(const std::string& name, const nlohmann::json& record) {
  if (folder_.empty()) return false;
  if (!isValidName(name)) {
    trace("refused record name \"" + name + "\"");
    return false;
  }
  std::string why;
  std::string text = textWithinLimits(record, why);
  if (text.empty()) {
    trace("refused to save " + name + ": " + why);
    return false;
  }
  if (os::replaceFileDurably(pathOf(name), text, &why)) return true;
  trace("cannot write " + pathOf(name) + ": " + why);
  return false;
}

}  // namespace pb::runtime
