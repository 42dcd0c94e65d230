// What goes wrong while a parent records a book, on the whole application: no microphone, a
// line over the minute, the device lost mid-line, a full data folder, a damaged recording
// (the built-in line plays instead) and deleting a book. None loses a line already kept.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "app/Main.h"
#include "app/books/BookRecorder.h"
#include "app/support/AppRunner.h"
#include "app/views/ViewBook.h"
#include "runtime/core/EventLog.h"
#include "runtime/record/FileMicrophone.h"
#include "runtime/record/RecordingStore.h"
#include "runtime/support/TestAudio.h"

namespace pb {
namespace {

namespace fs = std::filesystem;

// Runs the whole application against a microphone that plays a WAV file, then checks what the
// recorder reports and what the store still holds after a failure. The fixture opens book1 once
// home is up. A test picks a line by command, points the microphone at a tone, starts, lets time
// pass and stops. Keeping a stopped line can outlast stop(), so the tests wait for it and pass a
// little more time before they look at the message or the files.
constexpr int kEnglish = 2;

struct Recording : ::testing::Test {
  test::AppRunner r{1080, 2400, "en"};
  runtime::test::TempDir files;

  void SetUp() override {
    ASSERT_TRUE(r.ok);
    // Entries must stay in memory, because the damaged-recording test searches them afterwards for
    // the sound played and the message logged.
    r.host->log().setKeepInMemory(true);
    ASSERT_TRUE(r.runUntil([&] { return r.main().content && r.activeView() == "home"; }, 30));
    ASSERT_TRUE(recorder().open("book1"));
  }
  BookRecorder& recorder() { return r.main().recorder(); }
  runtime::RecordingStore& store() { return *r.main().rt().recordings; }
  runtime::RecordedLine line(int n) { return {"book1", kEnglish, n}; }
  void hear(double seconds) {
    const std::string path = files.file("take" + std::to_string(seconds) + ".wav");
    // The stream is a temporary, closed at the end of this statement, so the file is complete
    // before the microphone gets its path.
    std::ofstream(path, std::ios::binary) << runtime::test::voiceLikeWav(seconds);
    r.host->fileMicrophone()->setFile(path);
  }
  // Records line `n` from a tone of `seconds`, kept before this returns.
  void record(int n, double seconds) {
    std::string why;
    // A failed ASSERT returns from this helper only; the calling test runs on.
    ASSERT_TRUE(recorder().command({"line", std::to_string(n)}, why)) << why;
    hear(seconds);
    ASSERT_TRUE(recorder().start()) << recorder().message();
    // The extra 0.3 s lets the tone play to its end. A 70 s tone meets the limit first, and the
    // stop() below must then leave the recordLimit message standing.
    r.pass(seconds + 0.3);
    recorder().stop();
    ASSERT_TRUE(recorder().waitForKeeping(30000));
    r.pass(0.05);
  }
};

TEST_F(Recording, NoMicrophoneSaysSoAndKeepsNothing) {
  r.host->fileMicrophone()->setFile("");
  EXPECT_FALSE(recorder().start());
  EXPECT_EQ(recorder().message(), "recordNoMic");
  EXPECT_FALSE(recorder().recording());
  EXPECT_TRUE(store().recordedLines("book1", kEnglish).empty());
}

TEST_F(Recording, ALineStopsAtTheMinuteAndIsKeptThatLong) {
  record(1, 70);
  EXPECT_EQ(recorder().message(), "recordLimit");
  auto kept = store().loadSound(line(1));
  ASSERT_TRUE(kept);
  // The cut may fall up to a second short of the minute but not past it.
  EXPECT_LE(kept->seconds(), 60.0);
  EXPECT_GT(kept->seconds(), 59.0);
}

TEST_F(Recording, ADeviceLostMidLineKeepsTheLinesBefore) {
  record(1, 2);
  ASSERT_EQ(recorder().message(), "recordKept");
  std::string why;
  ASSERT_TRUE(recorder().command({"line", "2"}, why));
  hear(5);
  ASSERT_TRUE(recorder().start());
  r.pass(1);
  r.host->fileMicrophone()->loseDevice();
  r.pass(0.1);
  EXPECT_EQ(recorder().message(), "recordLost");
  EXPECT_FALSE(recorder().recording());
  EXPECT_EQ(store().recordedLines("book1", kEnglish), std::vector<int>{1});
}

TEST_F(Recording, AFullDataFolderRefusesTheLineAndKeepsTheOnesBefore) {
  record(1, 1);
  ASSERT_EQ(recorder().message(), "recordKept");
  // Another book's recordings take all but a few seconds' room.
  runtime::PcmMono filler;
  filler.rate = 16000;
  // Leaves about 100 KiB free; the division by 2 turns bytes into 16-bit samples. At the filler's
  // rate that room holds 102400 / 32000 = 3.2 s, too little for the 4 s line below.
  filler.samples.assign((store().maxTotalBytes() - store().totalBytes() - 100 * 1024) / 2, 0);
  ASSERT_TRUE(store().saveSound({"book7", kEnglish, 0}, filler).ok());
  record(2, 4);
  EXPECT_EQ(recorder().message(), "recordFull");
  EXPECT_EQ(store().recordedLines("book1", kEnglish), std::vector<int>{1});
  EXPECT_TRUE(store().usableSound(line(1)));
  EXPECT_LE(store().totalBytes(), store().maxTotalBytes());
}

TEST_F(Recording, ADamagedRecordingIsPassedOverForTheBuiltInLine) {
  const std::string path = store().soundPath(line(1));
  // Nothing was recorded in this test, so the book's folder may not exist, and ofstream creates no
  // folders.
  fs::create_directories(fs::path(path).parent_path());
  // The header still announces three seconds of sound, but the file ends after 3000 bytes.
  std::ofstream(path, std::ios::binary) << runtime::test::voiceLikeWav(3).substr(0, 3000);
  recorder().close();
  ASSERT_TRUE(r.app->changeView("book1", ""));
  auto* book = dynamic_cast<ViewBook*>(r.main().content->activeView());
  ASSERT_NE(book, nullptr);
  bool builtIn = false;
  ASSERT_TRUE(r.runUntil(
      [&] {
        // Each check searches the whole log again. The expected path is made of book, language
        // number and line: book1/2/1.mp3.
        for (const auto& e : r.host->log().entries())
          if (e.value("kind", "") == "sound" && e.value("file", "") == "content/sounds/book1/2/1.mp3")
            builtIn = true;
        return builtIn;
      },
      120));
  bool traced = false;
  for (const auto& e : r.host->log().entries())
    traced = traced || e.value("line", "").find("ignored the damaged recording " + path) != std::string::npos;
  EXPECT_TRUE(traced);
}

TEST_F(Recording, DeletingABookLeavesItUnrecordedAndOtherBooksAlone) {
  record(0, 1);
  record(1, 1);
  EXPECT_EQ(recorder().state("book1"), BookRecorder::BookState::Partial);
  // Puts a sound into book2 without the recorder; a single stored line is enough for state() to
  // answer Partial.
  ASSERT_TRUE(store().saveSound({"book2", kEnglish, 1}, *store().loadSound(line(1))).ok());
  std::string why;
  ASSERT_TRUE(recorder().command({"delete-book", "book1"}, why));
  EXPECT_EQ(recorder().state("book1"), BookRecorder::BookState::None);
  EXPECT_FALSE(fs::exists(store().soundPath(line(1))));
  EXPECT_FALSE(fs::exists(store().wordsPath(line(1))));
  EXPECT_EQ(recorder().state("book2"), BookRecorder::BookState::Partial);
}

TEST_F(Recording, ALineDeletedWhileItIsKeptStaysDeleted) {
  for (const char* what : {"delete", "delete-book"}) {
    SCOPED_TRACE(what);
    std::string why;
    ASSERT_TRUE(recorder().command({"line", "1"}, why));
    hear(2);
    ASSERT_TRUE(recorder().start());
    r.pass(2.3);
    recorder().stop();
    ASSERT_TRUE(recorder().command({what}, why)) << why;
    // The missing files prove something only once the keeping has ended; before that they might
    // just not be written yet.
    ASSERT_TRUE(recorder().waitForKeeping(30000));
    r.pass(0.05);
    EXPECT_FALSE(fs::exists(store().soundPath(line(1))));
    EXPECT_FALSE(fs::exists(store().wordsPath(line(1))));
  }
}

}  // namespace
}  // namespace pb
