// The sequencer's pace on the virtual clock: lines last their narration plus the fade, pauses
// and scene breaks add their time, the end title stands before the return home, and neither the
// subtitle nor the narrator setting changes the pace. Also the title before the half mark, the
// subtitle placement on the view and a narration file that cannot be played.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "app/Main.h"
#include "app/SO.h"
#include "app/book/BookHarness.h"
#include "app/book/TestBook.h"
#include "app/ui/Txt.h"
#include "app/utils/Audio.h"
#include "app/views/Content.h"

namespace pb {
namespace {

constexpr double kNarration = 1.5;
constexpr double kSlack = 0.12;  // frames, the encoder's lead and the narration watch

const std::vector<std::string> kScript = {"0#Title", ",",       "1#one", "---", "2#two", "---",
                                          ",",       "3#three", ",",     "end", "."};

struct PlayRecord {
  std::vector<std::pair<int, double>> staged;
  std::map<std::string, std::vector<double>> traces;  // control line to its times
};

class BookPace : public ::testing::Test {
 protected:
  void writeContent(test::BookHarness& h, bool withLine2 = true) {
    ASSERT_TRUE(h.writePicture("book9/1_bg.webp", 64, 32));
    ASSERT_TRUE(h.writePicture("book9/1_h1.webp"));
    for (int n = 0; n <= 3; ++n) {
      if (n == 2 && !withLine2) continue;
      ASSERT_TRUE(h.writeSound("sounds/book9/2/" + std::to_string(n) + ".mp3", kNarration));
    }
  }

  std::shared_ptr<test::TestBook> open(test::BookHarness& h) {
    auto book = std::make_shared<test::TestBook>(h.main(), kScript, [&h] { return h.now(); });
    // The test's book is shown by hand: the home screen must leave as it would for a book.
    h.advance(8);  // the home screen's greeting has played on the narration channel
    if (auto* home = h.main().content->activeView()) home->hide();
    h.main().content->addChild(book);
    book->show("");
    return book;
  }

  static PlayRecord collect(test::BookHarness& h, const test::TestBook& book) {
    PlayRecord r;
    r.staged = book.staged;
    for (const auto& e : h.log("trace")) {
      std::string line = e.value("line", "");
      for (const char* control : {"PAUZA 3s", "NASTEPNY EKRAN", "POWROT"}) {
        if (line == std::string("ViewBook: ") + control) r.traces[control].push_back(e.value("t", 0.0));
      }
    }
    return r;
  }
};

// The intervals of one play of the script, each with what it must be.
void checkPace(const PlayRecord& r, double lineLength) {
  ASSERT_EQ(r.staged.size(), 5u);
  ASSERT_EQ(r.traces.at("PAUZA 3s").size(), 2u);
  ASSERT_EQ(r.traces.at("NASTEPNY EKRAN").size(), 3u);
  ASSERT_EQ(r.traces.at("POWROT").size(), 1u);
  double title = r.staged[0].second, one = r.staged[1].second, two = r.staged[2].second;
  double three = r.staged[3].second, end = r.staged[4].second;
  const auto& pause = r.traces.at("PAUZA 3s");
  const auto& scene = r.traces.at("NASTEPNY EKRAN");
  EXPECT_EQ(r.staged[4].first, -1);
  EXPECT_NEAR(scene[0] - title, lineLength + 1, kSlack);  // title: narration, fade
  EXPECT_NEAR(one - scene[0], 1.1, 0.02);                 // fade to black and 0.1 s of black
  EXPECT_NEAR(pause[0] - one, lineLength + 1, kSlack);
  EXPECT_NEAR(two - pause[0], 3, 0.02);
  EXPECT_NEAR(pause[1] - two, lineLength + 1, kSlack);
  EXPECT_NEAR(scene[1] - pause[1], 3, 0.02);
  EXPECT_NEAR(three - scene[1], 1.1, 0.02);
  EXPECT_NEAR(scene[2] - three, lineLength + 1, kSlack);
  EXPECT_NEAR(end - scene[2], 1.1, 0.02);
  EXPECT_NEAR(r.traces.at("POWROT")[0] - end, 4, 0.02);  // 3 s standing, 1 s fade
}

TEST_F(BookPace, LinesPausesBreaksAndEndWithEverySetting) {
  struct Case {
    bool sub, lector;
  };
  for (Case c : {Case{true, true}, Case{false, true}, Case{true, false}, Case{false, false}}) {
    SCOPED_TRACE(::testing::Message() << "isSub " << c.sub << " isLector " << c.lector);
    test::BookHarness h;
    writeContent(h);
    ASSERT_TRUE(h.startApp());
    h.main().so->write("isSub", c.sub);
    h.main().so->write("isLector", c.lector);
    long long rate = h.main().so->readInt("rateCounter", 0);
    h.clearLog();
    auto book = open(h);
    double opened = h.now();
    ASSERT_TRUE(h.runUntil([&] { return !book->staged.empty(); }, 2));
    EXPECT_NEAR(book->staged[0].second - opened, 0.7, 0.02);
    ASSERT_TRUE(h.runUntil([&] { return book->staged.size() == 2; }, 10));
    h.advance(0.1);
    EXPECT_EQ(book->tSub->parent() == book.get(), c.sub);
    EXPECT_NEAR(h.main().audio->fileVolume(1), c.lector ? 1 : 0, 1e-9);
    if (c.sub) {
      // Line 1 has code "rt": the box's top right corner at (1188 + 0.42 L, 0.05 S).
      EXPECT_NEAR(book->tSub->x(), 2185.92, 0.01);
      EXPECT_NEAR(book->tSub->y(), 54, 0.01);
      EXPECT_NEAR(book->tSub->width(), 1995.84, 0.01);
      EXPECT_NEAR(book->tSub->pivotX(), 1995.84, 0.01);
      EXPECT_EQ(book->tSub->text(), "one");
    }
    ASSERT_TRUE(h.runUntil([&] { return h.log("trace").size() && book->tTitle == nullptr; }, 60));
    checkPace(collect(h, *book), kNarration);
    // The end reported "close" once and asked for the review prompt.
    int closes = 0;
    for (const auto& e : h.log("http")) closes += e.dump().find("close") != std::string::npos;
    EXPECT_EQ(closes, 1);
    EXPECT_EQ(h.main().so->readInt("rateCounter", 0), rate + 1);
    h.main().content->removeChild(book.get());
  }
}

TEST_F(BookPace, NarrationThatCannotPlayMovesOnAfterTheFallback) {
  test::BookHarness h;
  writeContent(h, false);
  ASSERT_TRUE(h.startApp());
  auto book = open(h);
  ASSERT_TRUE(h.runUntil([&] { return book->tTitle == nullptr; }, 60));
  PlayRecord r = collect(h, *book);
  ASSERT_EQ(r.staged.size(), 5u);
  ASSERT_EQ(r.traces["PAUZA 3s"].size(), 2u);
  double line2 = r.staged[2].second;
  double waited = r.traces["PAUZA 3s"][1] - line2;
  // The fallback time, the watch's detection (at most a quarter second) and the fade.
  EXPECT_GE(waited, ViewBook::narrationFallback + 1 - 0.02);
  EXPECT_LE(waited, ViewBook::narrationFallback + 1 + 0.3);
  auto lines = h.traceLines();
  EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [](const std::string& l) {
    return l.find("narration failed") != std::string::npos;
  }));
  h.main().content->removeChild(book.get());
}

TEST_F(BookPace, TitleComesAtOnceLinesWaitForTheHalfMark) {
  test::HarnessOptions o;
  o.fakePictures = true;
  test::BookHarness h(o);
  writeContent(h);
  ASSERT_TRUE(h.startApp());
  auto book = open(h);
  h.advance(0.75);
  ASSERT_EQ(book->staged.size(), 1u);  // the title, no picture loaded yet
  h.advance(10);
  EXPECT_EQ(book->staged.size(), 1u);  // line 1 waits in 0.2-s steps
  ASSERT_TRUE(h.pictures().completeNext());
  h.advance(0.25);
  EXPECT_EQ(book->staged.size(), 2u);
  EXPECT_EQ(book->staged[1].first, 1);
  book->backToHome();
  h.main().content->removeChild(book.get());
}

}  // namespace
}  // namespace pb
