// The picture pipeline of a story: its order and timing, the release rules, and what happens to
// failed pictures and to decodes still running when the book is left.
#include <gtest/gtest.h>

#include <algorithm>

#include "app/Main.h"
#include "app/book/BookHarness.h"
#include "app/views/Content.h"
#include "app/views/ViewBook.h"
#include "app/views/ViewBook2.h"
#include "engine/display/Image.h"
#include "engine/render/Texture.h"

namespace pb {
namespace {

class BookLoader : public ::testing::Test {
 protected:
  BookLoader() : h(opts()) {}
  static test::HarnessOptions opts() {
    test::HarnessOptions o;
    o.fakePictures = true;
    return o;
  }
  void SetUp() override {
    ASSERT_TRUE(h.startApp());
    h.main().content->changeView("book1");
    book = h.book("book1");
    ASSERT_NE(book, nullptr);
  }
  std::size_t requests() { return h.pictures().requestedPaths().size(); }

  test::BookHarness h;
  ViewBook* book = nullptr;
};

TEST_F(BookLoader, FirstHalfBackToBackThenEveryThreeAndAHalfSeconds) {
  ASSERT_EQ(requests(), 1u);
  EXPECT_EQ(h.pictures().requestedPaths()[0], h.contentDir() + "book1/1_bg.webp");
  for (int i = 1; i <= 11; ++i) {
    ASSERT_TRUE(h.pictures().completeNext());
    EXPECT_EQ(book->imgIndex(), static_cast<unsigned>(i));
    // Pictures 1 to 11 (the first half) are asked for the moment the one before finished.
    EXPECT_EQ(requests(), i < 11 ? static_cast<std::size_t>(i + 1) : 11u) << i;
  }
  h.advance(3.4);
  EXPECT_EQ(requests(), 11u);
  h.advance(0.15);
  ASSERT_EQ(requests(), 12u);
  EXPECT_EQ(h.pictures().requestedPaths()[11], h.contentDir() + "book1/5_h2.webp");
  ASSERT_TRUE(h.pictures().completeNext());
  h.advance(3.4);
  EXPECT_EQ(requests(), 12u);
  h.advance(0.15);
  EXPECT_EQ(requests(), 13u);

  // A pause during the timed phase delays the next request by its length.
  ASSERT_TRUE(h.pictures().completeNext());
  h.advance(1);
  h.main().pauseEngine();
  h.advance(2);
  h.main().resumeEngine();
  h.advance(2.4);
  EXPECT_EQ(requests(), 13u);
  h.advance(0.15);
  EXPECT_EQ(requests(), 14u);

  // Paths follow the list; textures are stored under their names.
  std::vector<std::string> want;
  for (std::size_t i = 0; i < 14; ++i)
    want.push_back(h.contentDir() + BookPictures::pictureFile(book->img_array[i]));
  EXPECT_EQ(h.pictures().requestedPaths(), want);
  ASSERT_TRUE(book->pictures().tx_array.has_value());
  EXPECT_TRUE(book->pictures().tx_array->count("1_bg"));
  EXPECT_TRUE(book->pictures().tx_array->count("5_h2"));
  EXPECT_EQ(book->pictures().loaders_array->size(), book->pictures().tx_array->size());
}

TEST_F(BookLoader, FailedPictureCountsAsDoneAndStagesEmpty) {
  ASSERT_TRUE(h.pictures().failNext(2, "corrupt"));
  EXPECT_EQ(book->imgIndex(), 1u);
  EXPECT_EQ(requests(), 2u);  // the chain goes on
  auto lines = h.traceLines();
  EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [](const std::string& l) {
    return l.find("onLoadError()") != std::string::npos && l.find("1_bg") != std::string::npos &&
           l.find("corrupt") != std::string::npos;
  }));
  for (int i = 0; i < 10; ++i) ASSERT_TRUE(h.pictures().completeNext());
  EXPECT_EQ(book->imgIndex(), book->halfMark());
  EXPECT_FALSE(book->pictures().tx_array->count("1_bg"));
  // Scene 1 still stages its background: an empty image over which the story goes on.
  ASSERT_TRUE(h.runUntil([&] { return book->currentScene() == 1; }, 30));
  ASSERT_NE(book->iBg, nullptr);
  EXPECT_EQ(book->iBg->texture(), nullptr);
  EXPECT_EQ(book->iBg->width(), 0);
}

// Each request may decode what the budget leaves beside the pictures held; a picture past it
// is refused like a damaged one, with a line saying why, and the story goes on without it.
TEST_F(BookLoader, PicturesPastTheBudgetAreRefusedAndTheStoryGoesOn) {
  const std::size_t budget = BookPictures::kPictureBudgetBytes;
  const std::size_t story = std::size_t{2376} * 1080 * 4, big = std::size_t{4096} * 4096 * 4;
  const auto& limits = h.pictures().requestedLimits();
  ASSERT_EQ(limits.size(), 1u);
  EXPECT_EQ(limits[0], budget);
  ASSERT_TRUE(h.pictures().completeNext(2376, 1080));  // 1_bg
  EXPECT_EQ(limits.back(), budget - story);
  ASSERT_TRUE(h.pictures().completeNext(8192, 8192));  // 2_bg: alone past the budget
  EXPECT_EQ(book->imgIndex(), 2u);
  EXPECT_EQ(requests(), 3u);
  EXPECT_EQ(limits.back(), budget - story);
  for (int i = 0; i < 3; ++i) ASSERT_TRUE(h.pictures().completeNext(4096, 4096));  // 2_h1, 2_e1, 3_bg
  EXPECT_EQ(book->pictures().heldPictureBytes(), story + 3 * big);
  ASSERT_TRUE(h.pictures().completeNext(4096, 4096));  // 3_o1: past what is left
  while (book->imgIndex() < book->halfMark()) ASSERT_TRUE(h.pictures().completeNext(16, 16));
  for (const char* refused : {"2_bg", "3_o1"})
    EXPECT_FALSE(book->pictures().tx_array->count(refused)) << refused;
  for (const char* held : {"1_bg", "2_h1", "3_bg", "4_bg"})
    EXPECT_TRUE(book->pictures().tx_array->count(held)) << held;
  int traced = 0;
  for (const auto& line : h.traceLines()) {
    if (line.find("refused as too large") == std::string::npos) continue;
    ++traced;
    EXPECT_TRUE(line.find("2_bg") != std::string::npos || line.find("3_o1") != std::string::npos) << line;
  }
  EXPECT_EQ(traced, 2);

  // The timed phase asks with what is left then.
  ASSERT_TRUE(h.runUntil([&] { return requests() > book->halfMark(); }, 10));
  EXPECT_EQ(limits.back(), budget - book->pictures().heldPictureBytes());

  // The story stages its scenes without the refused pictures, and what the played scenes held
  // is given back to the budget.
  ASSERT_TRUE(h.runUntil([&] { return book->currentScene() == 2; }, 60));
  ASSERT_NE(book->iBg, nullptr);
  EXPECT_EQ(book->iBg->texture(), nullptr);  // 2_bg
  EXPECT_GE(book->pictures().heldPictureBytes(), 3 * big);
  EXPECT_LT(book->pictures().heldPictureBytes(), 3 * big + story);
  ASSERT_TRUE(h.runUntil([&] { return book->currentScene() == 4; }, 60));
  EXPECT_LT(book->pictures().heldPictureBytes(), big);
}

TEST_F(BookLoader, LoadInFlightWhenLeftNeverReachesTheNextOpening) {
  for (int i = 0; i < 11; ++i) ASSERT_TRUE(h.pictures().completeNext());
  h.advance(1);
  book->backToHome();
  EXPECT_EQ(h.activeView(), "home");
  EXPECT_FALSE(book->pictures().tx_array.has_value());
  EXPECT_FALSE(book->pictures().loaders_array.has_value());
  // The timed request pending at leaving is cancelled.
  h.advance(5);
  EXPECT_EQ(requests(), 11u);

  // A second opening left while its first picture still decodes, then a third opening.
  h.main().content->changeView("book1");
  ASSERT_EQ(requests(), 12u);
  EXPECT_EQ(h.pictures().requestedPaths().back(), h.contentDir() + "book1/1_bg.webp");
  book->backToHome();
  EXPECT_EQ(h.activeView(), "home");
  book->backToHome();  // a later report of the same touch: already left, nothing happens
  h.main().content->changeView("book1");
  ASSERT_EQ(requests(), 13u);
  // The second opening's request was released, so the fake skips it and ends the third's.
  ASSERT_TRUE(h.pictures().completeNext());
  EXPECT_EQ(book->imgIndex(), 1u);
  ASSERT_TRUE(book->pictures().tx_array.has_value());
  EXPECT_EQ(book->pictures().tx_array->size(), 1u);
  EXPECT_EQ(requests(), 14u);
}

// The release after a scene change, on book 2 as its table stands.
TEST(BookRelease, KeepListAndScenePrefixes) {
  test::BookHarness h;
  ASSERT_TRUE(h.startApp());
  auto book = std::make_shared<ViewBook2>(h.main());
  book->init();
  book->pictures().tx_array.emplace();
  book->pictures().loaders_array.emplace();
  for (const auto& entry : book->img_array) {
    (*book->pictures().tx_array)[BookPictures::textureName(entry)] = engine::Texture::empty(4, 4);
  }
  book->unloadTx();  // leaving the title releases nothing
  EXPECT_EQ(book->pictures().tx_array->size(), book->img_array.size());
  book->playScene(book->firstLineOfScene(4));
  ASSERT_EQ(book->currentScene(), 4u);
  book->unloadTx();
  for (const auto& entry : book->img_array) {
    std::string name = BookPictures::textureName(entry);
    bool kept = name == "4_h2" || BookPictures::scenePrefix(name) > 4;
    EXPECT_EQ(book->pictures().tx_array->count(name) == 1, kept) << name;
  }

  // A two-digit prefix: 12_bg goes only once scene 12 has been left.
  book->img_array = {"content/book2/2_bg.jpg", "content/book2/12_bg.jpg"};
  book->keep_array.clear();
  (*book->pictures().tx_array)["2_bg"] = engine::Texture::empty(4, 4);
  (*book->pictures().tx_array)["12_bg"] = engine::Texture::empty(4, 4);
  book->sub_array = {"0#t", ","};
  for (int line = 1; line <= 12; ++line) {
    book->sub_array.push_back(std::to_string(line) + "#x");
    book->sub_array.push_back(",");
  }
  book->playScene(11);
  book->unloadTx();
  EXPECT_FALSE(book->pictures().tx_array->count("2_bg"));
  EXPECT_TRUE(book->pictures().tx_array->count("12_bg"));
  book->playScene(12);
  book->unloadTx();
  EXPECT_FALSE(book->pictures().tx_array->count("12_bg"));
}

}  // namespace
}  // namespace pb
