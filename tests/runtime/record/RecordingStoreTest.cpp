// The recordings' store: lines kept whole and found again, the size bound refusing a line while
// keeping the ones before, damaged files left out with a trace line, names that could leave
// the folder refused, and deleting a book.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "runtime/record/RecordingStore.h"
#include "runtime/support/LogCapture.h"
#include "runtime/support/TempDir.h"

namespace pb::runtime {
namespace {

namespace fs = std::filesystem;

// Saves, damages and deletes recordings in a temporary folder and checks what the store still
// offers. The sounds are plain waves of known length, so sizes can be worked out exactly: two
// bytes a frame plus a 44-byte WAV header. Damage is written straight to the paths the store
// names, and its reasons are looked for in the captured trace. A second store opened on the same
// folder stands for a restart, so it knows only what the files tell it.
PcmMono tone(int frames, int rate = 16000) {
  PcmMono s;
  s.rate = rate;
  for (int i = 0; i < frames; ++i) s.samples.push_back(static_cast<std::int16_t>((i % 50) * 400 - 10000));
  return s;
}

// Goes around the store's own saving, to put there what it would not write itself. The folders are
// made first because a stream does not create them, and the stream closes at the end of its
// statement, so the bytes are on disk before the store looks.
void writeBytes(const std::string& path, const std::string& bytes) {
  fs::create_directories(fs::path(path).parent_path());
  std::ofstream(path, std::ios::binary) << bytes;
}

// Looks for a part of the message, so a test need not know the whole wording. An entry without a
// "line" field counts as empty text.
bool traced(const test::LogCapture& log, const std::string& text) {
  for (const auto& e : log.ofKind("trace"))
    if (e.value("line", "").find(text) != std::string::npos) return true;
  return false;
}

TEST(RecordingStore, KeepsLinesAndFindsThemAgainAfterARestart) {
  test::TempDir dir;
  test::LogCapture log;
  const PcmMono sound = tone(8000);
  {
    RecordingStore store(log.log(), dir.path());
    EXPECT_TRUE(store.saveSound({"book1", 1, 3}, sound).ok());
    EXPECT_TRUE(store.saveSound({"book1", 1, 0}, sound).ok());
    EXPECT_TRUE(store.saveWords({"book1", 1, 3}, "[[0,100,0,3]]").ok());
    EXPECT_TRUE(store.saveSound({"book1", 2, 5}, sound).ok());
  }
  RecordingStore store(log.log(), dir.path());
  EXPECT_EQ(store.recordedLines("book1", 1), (std::vector<int>{0, 3}));
  EXPECT_EQ(store.recordedLines("book2", 1), std::vector<int>{});
  auto back = store.loadSound({"book1", 1, 3});
  ASSERT_TRUE(back);
  EXPECT_EQ(back->samples, sound.samples);
  EXPECT_EQ(back->rate, 16000);
  EXPECT_EQ(store.usableSound({"book1", 1, 3}), store.soundPath({"book1", 1, 3}));
  // Three sounds of 8000 frames take 16,044 bytes each, and the words text takes 13: 48,145
  // together. The words file counts towards the total too.
  EXPECT_EQ(store.totalBytes(), 3 * (44 + 16000) + 13u);
  // A ".tmp-" name marks a file still being written; after finished saves none may remain.
  for (const auto& entry : fs::recursive_directory_iterator(dir.path()))
    EXPECT_EQ(entry.path().filename().string().find(".tmp-"), std::string::npos) << entry.path();
}

TEST(RecordingStore, ALineOverTheBoundIsRefusedAndTheKeptOnesStay) {
  test::TempDir dir;
  test::LogCapture log;
  RecordingStore store(log.log(), dir.path(), 40000);
  ASSERT_TRUE(store.saveSound({"book1", 1, 1}, tone(8000)).ok());
  ASSERT_TRUE(store.saveSound({"book1", 1, 2}, tone(8000)).ok());
  // Two lines hold 32,088 bytes; a third would make 48,132, over the 40,000 allowed.
  const SaveResult third = store.saveSound({"book1", 1, 3}, tone(8000));
  EXPECT_EQ(third.outcome, SaveOutcome::Full);
  EXPECT_TRUE(traced(log, "more than 40000"));
  EXPECT_EQ(store.recordedLines("book1", 1), (std::vector<int>{1, 2}));
  // A line recorded again replaces its own bytes, so it fits where a new one does not.
  EXPECT_TRUE(store.saveSound({"book1", 1, 2}, tone(9000)).ok());
  EXPECT_EQ(store.loadSound({"book1", 1, 2})->samples.size(), 9000u);
  // Room comes back with a deletion.
  EXPECT_TRUE(store.removeLine({"book1", 1, 1}));
  EXPECT_TRUE(store.saveSound({"book1", 1, 3}, tone(8000)).ok());
}

TEST(RecordingStore, DamagedFilesAreLeftOutWithATraceLine) {
  test::TempDir dir;
  test::LogCapture log;
  RecordingStore store(log.log(), dir.path());
  const std::string whole = encodeWav(tone(4000));
  // In order: a file cut in half, whose header still promises 8000 bytes of samples; plain text; a
  // proper header with no samples; and a header whose bits per sample, at byte 34, say 8 in place
  // of 16.
  const struct {
    int line;
    std::string bytes;
    const char* why;
  } cases[] = {
      {1, whole.substr(0, whole.size() / 2), "runs past the end"},
      {2, "not a sound at all, only text", "not a WAV file"},
      {3, encodeWav(PcmMono{{}, 16000}), "no sound"},
      {4, std::string(whole).replace(34, 1, "\x08"), "not 16-bit PCM"},
  };
  for (const auto& c : cases) {
    writeBytes(store.soundPath({"book1", 1, c.line}), c.bytes);
    EXPECT_FALSE(store.usableSound({"book1", 1, c.line})) << c.why;
    // The four reasons differ, so a trace line left by an earlier row cannot pass for a later one.
    EXPECT_TRUE(traced(log, c.why)) << c.why;
  }
  // A folder where a file should be is no recording either.
  fs::create_directories(store.soundPath({"book1", 1, 5}));
  EXPECT_FALSE(store.usableSound({"book1", 1, 5}));
}

TEST(RecordingStore, RefusesKeysThatCouldLeaveTheFolder) {
  test::TempDir dir;
  test::LogCapture log;
  RecordingStore store(log.log(), dir.path());
  // Two keys climb out through the book's name; the other two have a plain name but a number out
  // of range, below zero or above three digits.
  for (const RecordedLine& key : {RecordedLine{"../book1", 1, 1}, RecordedLine{"book1/..", 1, 1},
                                  RecordedLine{"book1", -1, 1}, RecordedLine{"book1", 1, 1000}}) {
    EXPECT_FALSE(store.saveSound(key, tone(100)).ok()) << key.book;
  }
  // The refusal has to come before any folder is made, so not even an empty one is left.
  EXPECT_FALSE(fs::exists(dir.file("book1")));
  RecordingStore none(log.log(), "");
  EXPECT_EQ(none.saveSound({"book1", 1, 1}, tone(100)).outcome, SaveOutcome::Failed);
}

TEST(RecordingStore, DeletingABookRemovesItsLinesOnlyAndLeftoversGoAtStart) {
  test::TempDir dir;
  test::LogCapture log;
  {
    RecordingStore store(log.log(), dir.path());
    for (int line : {0, 1, 2}) ASSERT_TRUE(store.saveSound({"book1", 1, line}, tone(1000)).ok());
    ASSERT_TRUE(store.saveWords({"book1", 1, 7}, "[]").ok());  // words whose sound went astray
    ASSERT_TRUE(store.saveSound({"book1", 3, 1}, tone(1000)).ok());
    EXPECT_TRUE(store.removeBook("book1", 1));
    EXPECT_TRUE(store.recordedLines("book1", 1).empty());
    EXPECT_FALSE(fs::exists(store.wordsPath({"book1", 1, 7})));
    EXPECT_EQ(store.recordedLines("book1", 3), std::vector<int>{1});
    // Only the line under 3 is left: 1000 frames, 2044 bytes. The removed sounds and the stray
    // words must have been taken off the total.
    EXPECT_EQ(store.totalBytes(), 44 + 2000u);
    // Plays a save broken off midway. It is written after the first store has started, so only the
    // next store's start can clear it away.
    writeBytes(store.soundPath({"book1", 3, 1}) + ".tmp-abc123", "cut short");
  }
  RecordingStore store(log.log(), dir.path());
  EXPECT_TRUE(traced(log, "removed the leftover"));
  // The same total as before the restart: the leftover is not counted, and the finished recording
  // beside it was not removed with it.
  EXPECT_EQ(store.totalBytes(), 44 + 2000u);
}

}  // namespace
}  // namespace pb::runtime
