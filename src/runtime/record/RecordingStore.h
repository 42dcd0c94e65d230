// A parent's recordings of the narration, one line per file in the data folder:
// recordings/<book>/<language>/<line>.wav and, once aligned, <line>.words.json beside it, as the
// content keeps its narration. Every write is the record store's (a temporary file synced to
// the disk and moved over the old one), so a line is whole or absent after any stop. The
// recordings together stay under a bound, and a write that would break it, or that the disk
// has no room for, is refused with what was kept left as it was. Safe to call from the worker
// that aligns and the main thread at once.
#pragma once

#include <cstdint>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "runtime/record/WavFile.h"

namespace pb::runtime {

class EventLog;

struct RecordedLine {
  std::string book;  // "book1" ...
  int language = 0;  // the settings' language number
  int line = 0;      // the script's line number (0 is the title)
};

enum class SaveOutcome { Saved, Full, Failed };

struct SaveResult {
  SaveOutcome outcome = SaveOutcome::Failed;
  std::string why;  // for the trace log; empty when saved
  bool ok() const { return outcome == SaveOutcome::Saved; }
};

class RecordingStore {
 public:
  static constexpr std::uintmax_t kMaxTotalBytes = 50u * 1024 * 1024;
  // A minute of a microphone at 48 kHz and the header: no file of ours is larger.
  static constexpr std::size_t kMaxSoundBytes = 48000u * 2 * 61 + 1024;
  static constexpr int kMaxLine = 999;

  // Keeps recordings below `dataFolder` (the settings record's folder); with an empty folder
  // every save fails and nothing is recorded. Temporary files of writes cut short are removed.
  RecordingStore(EventLog& log, std::string dataFolder, std::uintmax_t maxTotalBytes = kMaxTotalBytes);

  // Whether the key can name a file: a book name of letters and digits, a language of 0 to 99, a
  // line of 0 to kMaxLine.
  static bool isValid(const RecordedLine& key);

  SaveResult saveSound(const RecordedLine& key, const PcmMono& sound);
  SaveResult saveWords(const RecordedLine& key, const std::string& json);

  // The line's sound file when one is there and reads as a recording; a damaged one is
  // reported in the trace log and left out, so the built-in line plays.
  std::optional<std::string> usableSound(const RecordedLine& key);
  // The decoded sound of a usable file, for listening back and for aligning.
  std::optional<PcmMono> loadSound(const RecordedLine& key);

  std::string soundPath(const RecordedLine& key) const;
  std::string wordsPath(const RecordedLine& key) const;
  // Lines of the book in the language that have a sound file, in order.
  std::vector<int> recordedLines(const std::string& book, int language) const;

  // Removes the line's files (sound and words); true when none is left.
  bool removeLine(const RecordedLine& key);
  // Removes the line's words file only (a new take of the line is on its way).
  bool removeWords(const RecordedLine& key);
  // Removes every line of the book in the language.
  bool removeBook(const std::string& book, int language);

  std::uintmax_t totalBytes() const;
  std::uintmax_t maxTotalBytes() const { return maxTotalBytes_; }
  const std::string& folder() const { return root_; }

 private:
  SaveResult saveFile(const std::string& path, const std::string& bytes);
  bool removeFiles(const RecordedLine& key, bool withSound);
  std::string bookFolder(const std::string& book, int language) const;
  std::vector<int> linesWithFiles(const std::string& book, int language, const std::string& suffix) const;
  void scanFolder();
  void trace(const std::string& line) const;

  EventLog& log_;
  std::string root_;  // ".../recordings/" or empty
  std::uintmax_t maxTotalBytes_;
  mutable std::mutex mutex_;
  std::uintmax_t total_ = 0;
};

}  // namespace pb::runtime
