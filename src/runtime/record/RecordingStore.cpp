// Recordings as files under the data folder, written the way the settings record is.
#include "runtime/record/RecordingStore.h"

#include <algorithm>
#include <cctype>
#include <filesystem>

#include "runtime/core/EventLog.h"
#include "runtime/os/System.h"
#include "runtime/storage/BoundedFile.h"
#include "runtime/storage/FileRecordStore.h"
#include "runtime/storage/Utf8Path.h"

namespace pb::runtime {
namespace fs = std::filesystem;

namespace {

bool isTemporary(const std::string& file) {
  return file.find(".tmp-") != std::string::npos;
}

// Kept free on the disk beside a recording, so a line saved does not leave the settings
// record (and everything else of the system) without room.
constexpr std::uintmax_t kDiskReserveBytes = 1024 * 1024;

// A file that is missing or cannot be measured counts as 0, so the first save of a line replaces
// nothing.
std::uintmax_t sizeOf(const std::string& path) {
  std::error_code ec;
  auto size = fs::file_size(utf8Path(path), ec);
  return ec ? 0 : size;
}

}  // namespace

RecordingStore::RecordingStore(EventLog& log, std::string dataFolder, std::uintmax_t maxTotalBytes)
    : log_(log), maxTotalBytes_(maxTotalBytes) {
  // An empty root_ marks the store as disabled; saving, reading, listing and removing each test
  // for it before touching the disk.
  if (dataFolder.empty()) return;
  if (!dataFolder.ends_with('/') && !dataFolder.ends_with('\\')) dataFolder += '/';
  root_ = dataFolder + "recordings/";
  scanFolder();
}

void RecordingStore::trace(const std::string& line) const {
  log_.trace("RecordingStore: " + line);
}

// The total is taken once from the disk and followed after; leftovers of cut writes go.
void RecordingStore::scanFolder() {
  // No lock is taken: this runs only from the constructor, before another thread can hold the
  // store.
  std::error_code ec;
  // Before the first save there is no folder; the total stays 0 and saveFile creates the folder
  // when needed.
  if (!fs::is_directory(utf8Path(root_), ec)) return;
  for (fs::recursive_directory_iterator it(utf8Path(root_), ec), end; !ec && it != end; it.increment(ec)) {
    if (!it->is_regular_file(ec)) continue;
    if (isTemporary(utf8String(it->path().filename()))) {
      std::error_code removeError;
      if (fs::remove(it->path(), removeError)) trace("removed the leftover " + utf8String(it->path()));
      continue;
    }
    total_ += it->file_size(ec);
  }
}

// The book name becomes part of a path, so each method that touches the disk checks the key here
// first. The bound on the line also keeps file names to three digits, which linesWithFiles relies
// on.
bool RecordingStore::isValid(const RecordedLine& key) {
  return FileRecordStore::isValidName(key.book) && key.language >= 0 && key.language < 100 && key.line >= 0 &&
         key.line <= kMaxLine;
}

std::string RecordingStore::bookFolder(const std::string& book, int language) const {
  return root_ + book + "/" + std::to_string(language) + "/";
}

std::string RecordingStore::soundPath(const RecordedLine& key) const {
  return bookFolder(key.book, key.language) + std::to_string(key.line) + ".wav";
}

std::string RecordingStore::wordsPath(const RecordedLine& key) const {
  return bookFolder(key.book, key.language) + std::to_string(key.line) + ".words.json";
}

SaveResult RecordingStore::saveSound(const RecordedLine& key, const PcmMono& sound) {
  // An empty sound is refused before writing because decodeWav would reject the resulting file
  // anyway.
  if (!isValid(key) || sound.samples.empty() || sound.rate <= 0) return {SaveOutcome::Failed, "not a line"};
  return saveFile(soundPath(key), encodeWav(sound));
}

SaveResult RecordingStore::saveWords(const RecordedLine& key, const std::string& json) {
  if (!isValid(key)) return {SaveOutcome::Failed, "not a line"};
  return saveFile(wordsPath(key), json);
}

SaveResult RecordingStore::saveFile(const std::string& path, const std::string& bytes) {
  if (root_.empty()) return {SaveOutcome::Failed, "no data folder"};
  // Held through the check, the write and the update of total_, so two threads cannot both pass
  // the limit on the same old total.
  std::lock_guard lock(mutex_);
  const std::uintmax_t replaced = sizeOf(path);
  // The old file's size is taken off first: a total of 1000 with 300 bytes replaced by 500 gives
  // 1200. The min keeps the unsigned subtraction from wrapping if the file on disk is larger than
  // the total followed so far. A result exactly at the limit is accepted.
  const std::uintmax_t after = total_ - std::min(total_, replaced) + bytes.size();
  if (after > maxTotalBytes_) {
    trace("refused " + path + ": the recordings would take " + std::to_string(after) + " bytes, more than " +
          std::to_string(maxTotalBytes_));
    return {SaveOutcome::Full, "the recordings are at their limit"};
  }
  std::error_code ec;
  const std::string folder = utf8String(utf8Path(path).parent_path());
  // An error here is not acted on by itself; a folder that could not be made shows up when the
  // write below fails.
  fs::create_directories(utf8Path(folder), ec);
  const fs::space_info space = fs::space(utf8Path(folder), ec);
  // The full new size must be free even when a line is replaced, since the old file stays until
  // the new one is moved over it. If the free space cannot be read, the check is skipped and the
  // write decides.
  if (!ec && space.available < bytes.size() + kDiskReserveBytes) {
    trace("refused " + path + ": " + std::to_string(space.available) + " bytes free on the disk");
    return {SaveOutcome::Full, "the disk is full"};
  }
  std::string why;
  // total_ changes only after this succeeds, so a failed write leaves the count matching the old
  // file. A failure is reported as Full when less than twice the file's size was free, otherwise
  // as Failed.
  if (!os::replaceFileDurably(path, bytes, &why)) {
    trace("cannot write " + path + ": " + why);
    // Whatever the system said, the old file is still whole: the rename never happened.
    return {space.available < bytes.size() * 2 ? SaveOutcome::Full : SaveOutcome::Failed, why};
  }
  total_ = after;
  return {SaveOutcome::Saved, ""};
}

// The whole file is read and decoded although only its path is returned; that is how damage is
// found before the path is handed out.
std::optional<std::string> RecordingStore::usableSound(const RecordedLine& key) {
  if (!isValid(key) || root_.empty()) return std::nullopt;
  const std::string path = soundPath(key);
  std::string bytes;
  const FileReadResult read = readBoundedFile(path, kMaxSoundBytes, bytes);
  // A line without a recording is an ordinary case, so it leaves no trace, unlike the unreadable
  // or undecodable file below.
  if (read.status == FileRead::Missing) return std::nullopt;
  PcmMono sound;
  std::string why = read.why;
  if (!read.ok() || !decodeWav(bytes, sound, why)) {
    trace("ignored the damaged recording " + path + ": " + why);
    return std::nullopt;
  }
  return path;
}

// Gives nothing for a missing, oversized or damaged file alike, and writes no trace; usableSound
// is the one that reports damage.
std::optional<PcmMono> RecordingStore::loadSound(const RecordedLine& key) {
  if (!isValid(key) || root_.empty()) return std::nullopt;
  std::string bytes;
  if (!readBoundedFile(soundPath(key), kMaxSoundBytes, bytes).ok()) return std::nullopt;
  PcmMono sound;
  std::string why;
  if (!decodeWav(bytes, sound, why)) return std::nullopt;
  return sound;
}

// The line numbers of the files in the book's folder whose names end in `suffix` (".wav", or
// "" for every file of a line), in order and once each.
std::vector<int> RecordingStore::linesWithFiles(const std::string& book, int language,
                                                const std::string& suffix) const {
  std::vector<int> lines;
  if (root_.empty() || !isValid({book, language, 0})) return lines;
  std::error_code ec;
  for (fs::directory_iterator it(utf8Path(bookFolder(book, language)), ec), end; !ec && it != end;
       it.increment(ec)) {
    const std::string file = utf8String(it->path().filename());
    if (!file.ends_with(suffix)) continue;
    // Cut at the first dot, so "12.wav" and "12.words.json" both give "12".
    const std::string stem = file.substr(0, file.find('.'));
    // Files not named by a number are passed over. At most three digits keeps std::stoi in range
    // and matches kMaxLine.
    const bool number =
        !stem.empty() && stem.size() <= 3 &&
        std::all_of(stem.begin(), stem.end(), [](unsigned char c) { return std::isdigit(c) != 0; });
    if (number) lines.push_back(std::stoi(stem));
  }
  // Directory order is unspecified, and with an empty suffix a line with both files appears twice;
  // unique drops only neighbours, so the sort must come first.
  std::sort(lines.begin(), lines.end());
  lines.erase(std::unique(lines.begin(), lines.end()), lines.end());
  return lines;
}

std::vector<int> RecordingStore::recordedLines(const std::string& book, int language) const {
  return linesWithFiles(book, language, ".wav");
}

bool RecordingStore::removeLine(const RecordedLine& key) {
  return removeFiles(key, true);
}

bool RecordingStore::removeWords(const RecordedLine& key) {
  return removeFiles(key, false);
}

// Takes the mutex itself, and the mutex is not recursive, so callers must not hold it. A failure
// on one file does not stop the attempt on the other.
bool RecordingStore::removeFiles(const RecordedLine& key, bool withSound) {
  if (!isValid(key) || root_.empty()) return false;
  std::lock_guard lock(mutex_);
  bool gone = true;
  std::vector<std::string> paths{wordsPath(key)};
  if (withSound) paths.push_back(soundPath(key));
  for (const std::string& path : paths) {
    std::error_code exists;
    // A file that is already absent counts as gone, so removing a line twice still returns true.
    if (!fs::exists(utf8Path(path), exists)) continue;
    // Measured before the removal; afterwards sizeOf would give 0 and the total would never
    // shrink.
    const std::uintmax_t size = sizeOf(path);
    std::error_code ec;
    fs::remove(utf8Path(path), ec);
    if (ec) {
      trace("cannot remove " + path + ": " + ec.message());
      gone = false;
      continue;
    }
    total_ -= std::min(total_, size);
  }
  return gone;
}

bool RecordingStore::removeBook(const std::string& book, int language) {
  if (root_.empty() || !isValid({book, language, 0})) return false;
  // A words file whose sound went astray goes too.
  bool gone = true;
  // removeLine stands left of the && so that it runs for each line even after one has failed; the
  // other way round, the first failure would leave the remaining lines in place. The lock is taken
  // per line, so a save may come in between.
  for (int line : linesWithFiles(book, language, "")) gone = removeLine({book, language, line}) && gone;
  return gone;
}

std::uintmax_t RecordingStore::totalBytes() const {
  std::lock_guard lock(mutex_);
  return total_;
}

}  // namespace pb::runtime
