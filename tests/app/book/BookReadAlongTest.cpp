// Read-along on its own: the sound service on the headless mixer, a subtitle label on a bare
// container, and a timing file of the test's making; no story, no application.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "app/EmbeddedAssets.h"
#include "app/books/BookReadAlong.h"
#include "app/books/WordTimings.h"
#include "app/support/AudioFixture.h"
#include "app/ui/Btn.h"
#include "app/ui/BtnEvent.h"
#include "app/ui/Txt.h"
#include "engine/display/Quad.h"
#include "engine/text/FontRegistry.h"
#include "engine/text/TextField.h"
#include "runtime/core/EventLog.h"

namespace pb {
namespace {

const std::string kLine = "one two three four";
const std::string kTimings = "[[200,600,0,3],[700,1100,4,3],[1200,1700,8,5],[1800,2400,14,4]]";

class ReadAlongOnItsOwn : public test::AudioFixture {
 protected:
  static void SetUpTestSuite() {
    runtime::EventLog log;
    EmbeddedAssets::registerFonts(engine::FontRegistry::shared(), log);
  }
  void SetUp() override {
    start();
    writeSound("b/2/1", 3);
    view->addChild(label);
  }
  void writeTimings(const std::string& json) {
    std::ofstream(contentDir + "sounds/b/2/1.words.json") << json;
  }
  // Narrates the line and follows it.
  void narrate() {
    ASSERT_TRUE(audio().file1("b/2/1"));
    settle();
    readAlong.start("b/2/1", kLine);
  }
  // The main loop's order: sound, completions, then the engine's scheduler.
  void frames(double seconds) {
    const double step = 1.0 / 60;
    for (double t = 0; t < seconds - 1e-9; t += step) {
      mixer.advance(step);
      queue.drain();
      engineJuggler.advanceTime(step);
    }
  }
  bool runUntilLit(int word, double limit) {
    for (double t = 0; t < limit && readAlong.litWord() != word; t += 1.0 / 60) frames(1.0 / 60);
    return readAlong.litWord() == word;
  }
  std::pair<int, int> lit() const {
    return {label->field()->highlightStart(), label->field()->highlightCount()};
  }
  // A button event of the black layer, at the middle of code point `cp` of the label (-1: far
  // from any word).
  BtnEvent touch(std::string_view type, int cp) {
    engine::Point at{5000, 5000};
    const auto& f = label->field();
    const auto& l = f->layout();
    for (const auto& row : l.rows)
      for (int i = row.glyphBegin; i < row.glyphEnd; ++i)
        if (cp >= 0 && l.glyphs[i].cluster == cp)
          at = f->localToGlobal({(l.glyphs[i].spanLeft + l.glyphs[i].spanRight) / 2 / l.scale,
                                 (row.baseline - row.ascent / 2) / l.scale});
    BtnEvent e;
    e.type = std::string(type);
    e.touch.set(0, type == Btn::TOUCH_DOWN ? engine::TouchPhase::Began : engine::TouchPhase::Ended, at.x,
                at.y, at.x, at.y, 0, 1, nullptr);
    return e;
  }

  std::shared_ptr<engine::DisplayObjectContainer> view = std::make_shared<engine::DisplayObjectContainer>();
  std::shared_ptr<Txt> label = std::make_shared<Txt>(nullptr, kLine, 60);
  int owner = 0;
  BookReadAlong readAlong{*main, *view, label, &owner};
};

TEST_F(ReadAlongOnItsOwn, LitWordFollowsTheNarrationChannelAndHoldsThroughAPause) {
  writeTimings(kTimings);
  narrate();
  ASSERT_TRUE(readAlong.following());
  std::string error;
  auto timings = WordTimings::parse(kTimings, static_cast<int>(kLine.size()), error);
  ASSERT_TRUE(timings) << error;
  std::vector<int> seen;
  bool paused = false;
  while (audio().filePositionMs(1) >= 0) {
    frames(1.0 / 60);
    double at = audio().filePositionMs(1);
    int word = readAlong.litWord();
    EXPECT_EQ(word, at < 0 ? -1 : timings->wordAt(at)) << "at " << at << " ms";
    if (word < 0) {
      EXPECT_EQ(lit().second, 0) << "at " << at << " ms";
      continue;
    }
    const SpokenWord& w = timings->words()[static_cast<std::size_t>(word)];
    EXPECT_EQ(lit(), (std::pair<int, int>{w.first, w.count})) << "at " << at << " ms";
    if (seen.empty() || seen.back() != word) seen.push_back(word);
    if (word == 1 && !paused) {
      // The channel keeps its place while everything is paused, and so does the light.
      paused = true;
      audio().pauseAll();
      frames(2);
      EXPECT_EQ(readAlong.litWord(), 1);
      EXPECT_EQ(lit(), (std::pair<int, int>{4, 3}));
      audio().resumeAll();
    }
  }
  EXPECT_EQ(seen, (std::vector<int>{0, 1, 2, 3}));
  EXPECT_EQ(lit().second, 0);  // the line is over

  readAlong.stop();
  EXPECT_FALSE(readAlong.following());
  EXPECT_EQ(engineJuggler.removeAll(&owner), 0);  // the per-frame follow is gone with it
}

TEST_F(ReadAlongOnItsOwn, AMissingOrUnfittingTimingFileLightsNothing) {
  const char* files[] = {nullptr, "[[200,600,0,3],[700,1100,4,30]]", "not a timing file"};
  for (const char* file : files) {
    if (file) writeTimings(file);
    narrate();
    EXPECT_FALSE(readAlong.following()) << (file ? file : "no file");
    frames(1);
    EXPECT_EQ(readAlong.litWord(), -1) << (file ? file : "no file");
    EXPECT_EQ(lit().second, 0) << (file ? file : "no file");
    audio().stopFile1();
  }
}

TEST_F(ReadAlongOnItsOwn, StopPutsOutTheWordAtOnce) {
  writeTimings(kTimings);
  narrate();
  ASSERT_TRUE(runUntilLit(0, 1));
  readAlong.stop();
  EXPECT_EQ(readAlong.litWord(), -1);
  EXPECT_EQ(lit().second, 0);
  frames(0.5);
  EXPECT_EQ(lit().second, 0);
}

// Only a touch that began on the paused screen and ends on a word plays it: the touch that
// paused reports its end here too, and one that slid off picks nothing.
TEST_F(ReadAlongOnItsOwn, ATouchBegunOnThePausedScreenPlaysTheWordUnderIt) {
  writeTimings(kTimings);
  narrate();
  ASSERT_TRUE(runUntilLit(1, 2));
  main->pauseEngine();

  struct Case {
    const char* name;
    std::vector<std::pair<std::string_view, int>> events;  // type, code point
    bool plays;
  };
  const Case cases[] = {
      {"the end of the touch that paused", {{Btn::TOUCH_UP, 9}}, false},
      {"slid off before its end", {{Btn::TOUCH_DOWN, 9}, {Btn::TOUCH_UP_OUT, 9}, {Btn::TOUCH_UP, 9}}, false},
      {"away from the words", {{Btn::TOUCH_DOWN, -1}, {Btn::TOUCH_UP, -1}}, false},
      {"a tap on \"three\"", {{Btn::TOUCH_DOWN, 9}, {Btn::TOUCH_UP, 9}}, true},
  };
  for (const auto& c : cases) {
    for (const auto& [type, cp] : c.events) readAlong.onPausedTouch(touch(type, cp));
    EXPECT_EQ(audio().isSpanPlaying(), c.plays) << c.name;
    EXPECT_EQ(readAlong.litWord(), c.plays ? 2 : 1) << c.name;
  }
  // Once the word is heard, the light goes back to the paused narration's word.
  for (int i = 0; i < 120 && audio().isSpanPlaying(); ++i) frames(1.0 / 60);
  EXPECT_FALSE(audio().isSpanPlaying());
  EXPECT_EQ(readAlong.litWord(), 1);
  EXPECT_EQ(lit(), (std::pair<int, int>{4, 3}));
}

TEST_F(ReadAlongOnItsOwn, TheSubtitleRisesAboveThePauseOnlyWhileItsWordsCanBeTapped) {
  auto black = std::make_shared<engine::Quad>(10.f, 10.f);
  view->addChild(black);
  readAlong.liftSubAbovePause();  // nothing followed yet
  EXPECT_EQ(view->getChildIndex(black.get()), 1);
  writeTimings(kTimings);
  narrate();
  readAlong.liftSubAbovePause();
  EXPECT_EQ(view->getChildIndex(label.get()), 1);
}

}  // namespace
}  // namespace pb
