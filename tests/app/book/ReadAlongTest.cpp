// Read-along on the real player: the lit word follows the narration channel's position, holds
// through a pause, a tapped word plays its own span while the story stays paused, and a timing
// file that does not fit its line lights nothing and says why.
#include <gtest/gtest.h>

#include <fstream>
#include <set>

#include "app/Main.h"
#include "app/SO.h"
#include "app/book/BookHarness.h"
#include "app/book/TestBook.h"
#include "app/books/WordTimings.h"
#include "app/ui/Btn.h"
#include "app/ui/Txt.h"
#include "app/utils/Audio.h"
#include "app/views/Content.h"
#include "engine/text/TextLayout.h"

namespace pb {
namespace {

// A line of a language with its timing file, the words evenly spread over its sound.
struct Line {
  std::string lang;  // device language code
  int number;        // its language number, the narration folder
  std::string text;
};

const Line kEnglish{"en", 2, "one two three four"};
const char* kTimings = "[[200,600,0,3],[700,1100,4,3],[1200,1700,8,5],[1800,2400,14,4]]";

// Timings for every space-separated word of `text`, 500 ms each from 200 ms on.
std::string evenTimings(const std::string& text) {
  std::u32string cps = engine::TextLayout::decodeUtf8(text);
  std::string json = "[";
  int start = 0, ms = 200;
  for (int i = 0; i <= static_cast<int>(cps.size()); ++i) {
    if (i < static_cast<int>(cps.size()) && cps[i] != U' ') continue;
    if (i > start) {
      if (json.size() > 1) json += ",";
      json += "[" + std::to_string(ms) + "," + std::to_string(ms + 450) + "," + std::to_string(start) + "," +
              std::to_string(i - start) + "]";
      ms += 500;
    }
    start = i + 1;
  }
  return json + "]";
}

class ReadAlong : public ::testing::Test {
 protected:
  void SetUp() override { make(kEnglish); }
  void make(const Line& line) {
    line_ = line;
    test::HarnessOptions o;
    o.lang = line.lang;
    harness = std::make_unique<test::BookHarness>(o);
    const std::string folder = "sounds/book9/" + std::to_string(line.number) + "/";
    ASSERT_TRUE(h().writePicture("book9/1_bg.webp", 64, 32));
    ASSERT_TRUE(h().writePicture("book9/1_h1.webp"));
    ASSERT_TRUE(h().writeSound(folder + "0.mp3", 1));
    ASSERT_TRUE(h().writeSound(folder + "1.mp3", 4));
  }
  test::BookHarness& h() { return *harness; }
  void writeTimings(const std::string& json) {
    std::ofstream(h().contentDir() + "sounds/book9/" + std::to_string(line_.number) + "/1.words.json")
        << json;
  }
  void open(bool subtitles = true) {
    ASSERT_TRUE(h().startApp());
    h().main().so->write("isSub", subtitles);
    h().advance(8);  // the home screen's greeting has played on the narration channel
    if (auto* home = h().main().content->activeView()) home->hide();
    std::vector<std::string> script = {"0#Title", ",", "1#" + line_.text, ",", "end", "."};
    book = std::make_shared<test::TestBook>(h().main(), script, [this] { return h().now(); });
    h().main().content->addChild(book);
    book->show("");
    ASSERT_TRUE(h().runUntil([&] { return book->staged.size() == 2; }, 10));
    ASSERT_TRUE(h().runUntil([&] { return h().main().audio->filePositionMs(1) >= 0; }, 2));
  }
  // Plays the line through, sampling the lit word every frame against the timings.
  std::vector<int> litWordsInOrder(const WordTimings& timings) {
    std::vector<int> seen;
    while (h().main().audio->filePositionMs(1) >= 0) {
      double at = h().main().audio->filePositionMs(1);
      h().advance(1.0 / 60);
      int expected = timings.wordAt(at);
      auto [start, count] = lit();
      if (expected < 0) {
        EXPECT_EQ(count, 0) << "at " << at << " ms";
      } else if (count > 0) {
        // The label follows within a frame.
        int word = timings.wordWithCodePoint(start);
        EXPECT_TRUE(word == expected || word + 1 == expected) << "at " << at << " ms lit " << word;
        EXPECT_EQ(count, timings.words()[static_cast<std::size_t>(word)].count);
      }
      if (count > 0 && (seen.empty() || seen.back() != timings.wordWithCodePoint(start)))
        seen.push_back(timings.wordWithCodePoint(start));
    }
    return seen;
  }
  std::pair<int, int> lit() const {
    const auto& f = book->tSub->field();
    return {f->highlightStart(), f->highlightCount()};
  }
  void tapAt(engine::Point stage) {
    h().host().pointer(0, stage.x, stage.y);
    h().advance(0.05);
    h().host().pointer(2, stage.x, stage.y);
    h().advance(0.05);
  }
  // Stage position of the middle of the glyphs of code point `cp` in the subtitle.
  engine::Point subtitlePoint(int cp) {
    const auto& f = book->tSub->field();
    const auto& l = f->layout();
    for (const auto& row : l.rows)
      for (int i = row.glyphBegin; i < row.glyphEnd; ++i)
        if (l.glyphs[i].cluster == cp)
          return f->localToGlobal({(l.glyphs[i].spanLeft + l.glyphs[i].spanRight) / 2 / l.scale,
                                   (row.baseline - row.ascent / 2) / l.scale});
    return {-1, -1};
  }

  std::unique_ptr<test::BookHarness> harness;
  Line line_;
  std::shared_ptr<test::TestBook> book;
};

TEST_F(ReadAlong, LitWordFollowsTheNarrationInOrder) {
  writeTimings(kTimings);
  open();
  std::string error;
  auto timings = WordTimings::parse(kTimings, 18, error);
  EXPECT_EQ(litWordsInOrder(*timings), (std::vector<int>{0, 1, 2, 3}));
  h().advance(0.1);
  EXPECT_EQ(lit().second, 0);  // the line is over
}

class ReadAlongLanguages : public ReadAlong, public ::testing::WithParamInterface<Line> {
 protected:
  void SetUp() override { make(GetParam()); }
};

// Accented letters and vowelled Arabic (each mark a code point of its own) keep their ranges.
TEST_P(ReadAlongLanguages, EveryWordLightsInTurn) {
  const std::string json = evenTimings(GetParam().text);
  writeTimings(json);
  open();
  std::string error;
  auto timings = WordTimings::parse(
      json, static_cast<int>(engine::TextLayout::decodeUtf8(GetParam().text).size()), error);
  ASSERT_TRUE(timings) << error;
  std::vector<int> all(timings->words().size());
  for (std::size_t i = 0; i < all.size(); ++i) all[i] = static_cast<int>(i);
  EXPECT_EQ(litWordsInOrder(*timings), all);
}

INSTANTIATE_TEST_SUITE_P(Lines, ReadAlongLanguages,
                         ::testing::Values(Line{"en", 2, "The little mouse found a key."},
                                           Line{"fr", 4, "La petite souris a trouvé une clé."},
                                           Line{"ar", 8, "وَجَدَتِ الفَأْرَةُ الصَّغِيرَةُ مِفْتَاحًا."}),
                         [](const auto& p) { return p.param.lang; });

TEST_F(ReadAlong, PauseHoldsTheWordAndATappedWordPlaysItsSpan) {
  writeTimings(kTimings);
  open();
  ASSERT_TRUE(h().runUntil([&] { return lit().first == 4; }, 3));  // "two"
  tapAt({150, 150});                                               // pauses, away from the words
  ASSERT_TRUE(book->isOverlayShown());
  h().advance(2);
  EXPECT_EQ(lit(), (std::pair<int, int>{4, 3}));
  double kept = h().main().audio->filePositionMs(1);

  h().clearLog();
  engine::Point three = subtitlePoint(9);
  ASSERT_GE(three.x, 0);
  tapAt(three);
  EXPECT_TRUE(h().main().isPaused());
  EXPECT_TRUE(book->isOverlayShown());
  EXPECT_EQ(lit(), (std::pair<int, int>{8, 5}));
  h().advance(1);
  auto sounds = h().log("sound");
  ASSERT_GE(sounds.size(), 2u);
  EXPECT_EQ(sounds[0].value("op", ""), "play");
  EXPECT_EQ(sounds[0].value("channel", ""), "span");
  EXPECT_NEAR(sounds[0].value("startMs", 0.0), 1160, 1);
  EXPECT_NE(sounds[0].value("file", "").find("sounds/book9/2/1.mp3"), std::string::npos);
  EXPECT_EQ(sounds[1].value("op", ""), "stop");
  EXPECT_NEAR(sounds[1].value("t", 0.0) - sounds[0].value("t", 0.0), 0.58, 0.02);
  // Back to the paused narration's word, which has not moved.
  EXPECT_EQ(lit(), (std::pair<int, int>{4, 3}));
  EXPECT_DOUBLE_EQ(h().main().audio->filePositionMs(1), kept);

  tapAt(book->overlay().btnResume->localToGlobal({10, 10}));
  EXPECT_FALSE(h().main().isPaused());
  ASSERT_TRUE(h().runUntil([&] { return lit().first == 8; }, 2));
}

TEST_F(ReadAlong, ATimingFileThatDoesNotFitLightsNothing) {
  writeTimings("[[200,600,0,3],[700,1100,4,30]]");
  open();

  bool everLit = false;
  while (h().main().audio->filePositionMs(1) >= 0) {
    h().advance(0.1);
    everLit = everLit || lit().second > 0;
  }
  EXPECT_FALSE(everLit);
  bool traced = false;
  for (const auto& line : h().traceLines())
    traced = traced || (line.find("1.words.json") != std::string::npos &&
                        line.find("outside the subtitle text") != std::string::npos);
  EXPECT_TRUE(traced);
}

}  // namespace
}  // namespace pb
