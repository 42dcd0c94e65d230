// The longest subtitle lines of the stories, at the narrowest and the widest stage and in
// portrait, placed at a side and in the middle: their ink keeps at least 2 % of the visible
// band free at each end of the rows, so no letter runs to the edge of the screen.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/Main.h"
#include "app/SO.h"
#include "app/book/BookHarness.h"
#include "app/book/TestBook.h"
#include "app/books/ScriptEntry.h"
#include "app/books/StoryScripts.h"
#include "app/ui/Txt.h"
#include "app/views/Content.h"
#include "engine/text/TextField.h"
#include "runtime/core/EventLog.h"

namespace pb {
namespace {

// The longest line of the seven books in language `lng`.
std::string longestLine(unsigned lng) {
  runtime::EventLog log;
  std::string longest;
  for (int b = 1; b <= 7; ++b) {
    for (const std::string& entry : StoryScripts::script(log, "book" + std::to_string(b), lng)) {
      ScriptEntry e = ScriptEntry::parse(entry);
      if (e.kind == ScriptEntry::Kind::Line && e.number >= 1 && e.text.size() > longest.size())
        longest = e.text;
    }
  }
  return longest;
}

TEST(SubtitleMargin, TheLongestLinesKeepTwoPercentOfTheBandFreeAtEachSide) {
  struct Shape {
    int w, h;
  };
  // 600 x 600 is held at the narrowest ratio, 1.32 (a stage of 1424 x 1080).
  const Shape shapes[] = {{600, 600}, {1024, 768}, {2400, 1080}, {1080, 2400}};
  for (unsigned lng : {2u, 6u, 8u}) {
    std::string text = longestLine(lng);
    ASSERT_FALSE(text.empty());
    for (Shape shape : shapes) {
      SCOPED_TRACE("language " + std::to_string(lng) + " at " + std::to_string(shape.w) + "x" +
                   std::to_string(shape.h));
      test::HarnessOptions o;
      o.width = shape.w;
      o.height = shape.h;
      test::BookHarness h(o);
      ASSERT_TRUE(h.writePicture("book9/1_bg.webp", 64, 32));
      ASSERT_TRUE(h.writePicture("book9/1_h1.webp"));
      ASSERT_TRUE(h.startApp());
      h.main().so->write("isSub", true);
      h.main().so->write("appLng", lng);
      // The test book places line 1 at the top right, line 2 at the left and line 3 in the middle.
      auto book =
          std::make_shared<test::TestBook>(h.main(),
                                           std::vector<std::string>{"0#T", "1#" + text, "---", "2#" + text,
                                                                    "---", "3#" + text, ",", "end", "."},
                                           [&h] { return h.now(); });
      h.advance(8);
      if (auto* home = h.main().content->activeView()) home->hide();
      h.main().content->addChild(book);
      book->show("");
      double band = h.main().sLonger();
      double bandLeft = (ViewBook::bookRatio * h.main().sShorter() - band) / 2;
      for (int line = 1; line <= 3; ++line) {
        SCOPED_TRACE("line " + std::to_string(line));
        ASSERT_TRUE(h.runUntil([&] { return book->staged.size() > static_cast<std::size_t>(line); }, 30));
        h.advance(0.1);
        const auto& field = book->tSub->field();
        ASSERT_TRUE(field);
        engine::Rect ink = field->getTransformationMatrix(book.get()).transformRect(field->inkBounds());
        ASSERT_GT(ink.width, 0.5 * band) << "a long line fills much of the band";
        EXPECT_GE(ink.left() - bandLeft, 0.02 * band);
        EXPECT_GE(bandLeft + band - ink.right(), 0.02 * band);
      }
      h.main().content->removeChild(book.get());
    }
  }
}

}  // namespace
}  // namespace pb
