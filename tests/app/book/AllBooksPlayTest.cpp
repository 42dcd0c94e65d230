// Every book in every language plays from its title to the return home on the virtual clock,
// with the generated content when the build made it, else with short stand-ins, and gives back
// every picture it loaded.
#include <gtest/gtest.h>

#include <filesystem>

#include "app/Main.h"
#include "app/SO.h"
#include "app/book/BookHarness.h"
#include "app/books/ScriptEntry.h"
#include "app/books/StoryScripts.h"
#include "app/views/Content.h"
#include "app/views/ViewBook.h"
#include "engine/render/Texture.h"

namespace pb {
namespace {

bool haveBuiltContent() {
  return std::filesystem::exists(std::string(PB_CONTENT_DIR) + "/sounds/book1/1/0.mp3") &&
         std::filesystem::exists(std::string(PB_CONTENT_DIR) + "/book1/1_bg.webp");
}

// Links every picture and narration file of the seven books to one small picture and one short
// narration, so a play costs little more than its pace.
void writeStandIns(test::BookHarness& h) {
  ASSERT_TRUE(h.writePicture("standin.webp", 16, 8));
  ASSERT_TRUE(h.writeSound("standin.mp3", 0.3));
  for (int b = 1; b <= 7; ++b) {
    std::string book = "book" + std::to_string(b);
    ViewBook* view = h.book(book);
    ASSERT_NE(view, nullptr);
    for (const auto& entry : view->img_array)
      ASSERT_TRUE(h.linkFile(BookPictures::pictureFile(entry), "standin.webp"));
    for (unsigned lng = 1; lng <= 8; ++lng) {
      for (const auto& entry : StoryScripts::script(h.host().log(), book, lng)) {
        ScriptEntry e = ScriptEntry::parse(entry);
        if (e.kind != ScriptEntry::Kind::Line) continue;
        std::string file =
            "sounds/" + book + "/" + std::to_string(lng) + "/" + std::to_string(e.number) + ".mp3";
        if (!std::filesystem::exists(h.contentDir() + file)) {
          ASSERT_TRUE(h.linkFile(file, "standin.mp3"));
        }
      }
    }
  }
}

TEST(AllBooks, PlayToTheEndInEveryLanguage) {
  test::HarnessOptions o;
  if (haveBuiltContent()) o.contentDir = PB_CONTENT_DIR;
  test::BookHarness h(o);
  ASSERT_TRUE(h.startApp());
  if (!haveBuiltContent()) writeStandIns(h);
  h.advance(8);  // the home screen's greeting is over
  for (unsigned lng = 1; lng <= 8; ++lng) {
    h.main().so->write("appLng", lng);
    for (int b = 1; b <= 7; ++b) {
      std::string name = "book" + std::to_string(b);
      SCOPED_TRACE(name + " in language " + std::to_string(lng));
      ViewBook* book = h.book(name);
      ASSERT_NE(book, nullptr);
      h.clearLog();
      std::size_t bytesBefore = engine::TextureRoot::liveBytes();
      double started = h.now();
      h.main().content->changeView(name);
      ASSERT_EQ(h.activeView(), name);
      // A story of this length needs a few minutes at most; a stall never reaches home.
      bool home = h.runUntil([&] { return h.activeView() == "home"; }, 600);
      ASSERT_TRUE(home) << "stalled at entry " << book->subIndex() << " of " << book->sub_array.size();
      int breaks = 0, returns = 0, closes = 0;
      for (const auto& line : h.traceLines()) {
        breaks += line == "ViewBook: NASTEPNY EKRAN";
        returns += line == "ViewBook: POWROT";
        EXPECT_EQ(line.find("narration failed"), std::string::npos) << line;
        EXPECT_EQ(line.find("onLoadError"), std::string::npos) << line;
      }
      for (const auto& e : h.log("http")) closes += e.dump().find("\"close\"") != std::string::npos;
      int commas = 0, lines = 0;
      for (const auto& entry : book->sub_array) {
        commas += entry == ",";
        lines += ScriptEntry::parse(entry).kind == ScriptEntry::Kind::Line;
      }
      // Each line at least its fade, each break its 1.1 s, the end title its 4 s.
      EXPECT_GT(h.now() - started, lines * 1.0 + commas * 1.1 + 4);
      EXPECT_EQ(breaks, commas);
      EXPECT_EQ(returns, 1);
      EXPECT_EQ(closes, 1);
      EXPECT_FALSE(book->pictures().tx_array.has_value());
      h.advance(0.5);
      // Every picture of the opening is given back; the labels' glyphs settle after the first.
      if (lng > 1) {
        EXPECT_EQ(engine::TextureRoot::liveBytes(), bytesBefore);
      }
    }
  }
}

}  // namespace
}  // namespace pb
