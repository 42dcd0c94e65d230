// The picture loading of a story on its own: a picture list of the test's making, the fake
// loader and a scheduler of the test, no application.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/books/BookPictures.h"
#include "engine/anim/Juggler.h"
#include "engine/render/Texture.h"
#include "runtime/core/EventLog.h"
#include "runtime/host/Services.h"
#include "runtime/image/FakeImageLoader.h"
#include "runtime/image/ImageRequest.h"

namespace pb {
namespace {

class BookPictureLoading : public ::testing::Test {
 protected:
  BookPictureLoading() {
    services.images = &loader;
    services.engineJuggler = &juggler;
    services.contentDir = "content/";
  }
  std::size_t requests() const { return loader.requestedPaths().size(); }
  void advance(double seconds) {
    for (double t = 0; t < seconds - 1e-9; t += 0.05) juggler.advanceTime(0.05);
  }

  runtime::FakeImageLoader loader;
  engine::Juggler juggler;
  runtime::Services services;
  runtime::EventLog log;
  // Five pictures: the first phase takes three, the timed phase the other two.
  std::vector<std::string> list{"content/b/1_bg.jpg", "content/b/1_h1.png", "content/b/2_bg.jpg",
                                "content/b/2_h1.png", "content/b/12_bg.jpg"};
  std::vector<std::string> keep;
  int owner = 0;
  BookPictures pictures{services, log, list, keep, &owner};
};

TEST_F(BookPictureLoading, FirstHalfBackToBackThenOneEveryThreeAndAHalfSeconds) {
  pictures.load();
  ASSERT_EQ(requests(), 1u);
  EXPECT_EQ(loader.requestedPaths()[0], "content/b/1_bg.webp");
  EXPECT_EQ(pictures.halfMark(), 3u);
  ASSERT_TRUE(loader.completeNext());
  ASSERT_TRUE(loader.completeNext());
  EXPECT_EQ(requests(), 3u);
  ASSERT_TRUE(loader.completeNext());
  EXPECT_EQ(pictures.imgIndex(), 3u);
  EXPECT_EQ(requests(), 3u);  // the half mark: the rest waits
  advance(3.4);
  EXPECT_EQ(requests(), 3u);
  advance(0.15);
  ASSERT_EQ(requests(), 4u);
  ASSERT_TRUE(loader.completeNext());
  advance(3.55);
  ASSERT_EQ(requests(), 5u);
  ASSERT_TRUE(loader.completeNext());
  advance(10);
  EXPECT_EQ(requests(), 5u);  // the list is done
  EXPECT_EQ(loader.requestedPaths(),
            (std::vector<std::string>{"content/b/1_bg.webp", "content/b/1_h1.webp", "content/b/2_bg.webp",
                                      "content/b/2_h1.webp", "content/b/12_bg.webp"}));
  ASSERT_TRUE(pictures.tx_array.has_value());
  EXPECT_EQ(pictures.tx_array->size(), 5u);
  EXPECT_EQ(pictures.loaders_array->size(), 5u);
  ASSERT_NE(pictures.find("12_bg"), nullptr);
  EXPECT_EQ(pictures.find("12_bg")->name, "12_bg");
  EXPECT_EQ(pictures.find("3_bg"), nullptr);
}

// The timed request is a delayed call of the owner, so cancelling the owner's calls (what
// leaving a story does) stops the loading too.
TEST_F(BookPictureLoading, TimedRequestIsKeyedOnTheOwner) {
  pictures.load();
  for (int i = 0; i < 3; ++i) ASSERT_TRUE(loader.completeNext());
  EXPECT_EQ(juggler.removeAll(&owner), 1);
  advance(5);
  EXPECT_EQ(requests(), 3u);
}

TEST_F(BookPictureLoading, FailedPicturesCountAsDone) {
  pictures.load();
  ASSERT_TRUE(loader.failNext(runtime::kImageCorrupt, "corrupt"));
  EXPECT_EQ(pictures.imgIndex(), 1u);
  EXPECT_EQ(requests(), 2u);
  EXPECT_EQ(pictures.find("1_bg"), nullptr);
  EXPECT_FALSE(pictures.loaders_array->count("1_bg"));

  // Without a decoder every picture fails at once, and the timed phase still runs.
  runtime::Services none;
  none.engineJuggler = &juggler;
  BookPictures blind(none, log, list, keep, &owner);
  blind.load();
  EXPECT_EQ(blind.imgIndex(), 3u);
  advance(3.55);
  EXPECT_EQ(blind.imgIndex(), 4u);
}

TEST_F(BookPictureLoading, EachRequestMayDecodeWhatTheBudgetLeaves) {
  const std::size_t budget = BookPictures::kPictureBudgetBytes;
  pictures.load();
  ASSERT_TRUE(loader.completeNext(2376, 1080));
  const std::size_t held = std::size_t{2376} * 1080 * 4;
  EXPECT_EQ(pictures.heldPictureBytes(), held);
  ASSERT_EQ(loader.requestedLimits().size(), 2u);
  EXPECT_EQ(loader.requestedLimits()[0], budget);
  EXPECT_EQ(loader.requestedLimits()[1], budget - held);
  // Past what is left: refused, counted as done, the budget unchanged for the next one.
  ASSERT_TRUE(loader.completeNext(8192, 8192));
  EXPECT_EQ(pictures.imgIndex(), 2u);
  EXPECT_EQ(pictures.find("1_h1"), nullptr);
  EXPECT_EQ(loader.requestedLimits().back(), budget - held);
}

// A new opening starts from the first picture again; what the last one asked for is let go
// and never reaches the new tables.
TEST_F(BookPictureLoading, ANewOpeningOrAReleaseDropsWhatWasInFlight) {
  pictures.load();
  ASSERT_TRUE(loader.completeNext());
  auto first = pictures.loaders_array->at("1_bg");
  pictures.load();
  EXPECT_TRUE(first->isReleased());
  EXPECT_EQ(pictures.imgIndex(), 0u);
  EXPECT_TRUE(pictures.tx_array->empty());
  ASSERT_EQ(requests(), 3u);  // 1_bg, 1_h1 (now released), 1_bg again
  ASSERT_TRUE(loader.completeNext());
  EXPECT_EQ(pictures.imgIndex(), 1u);
  EXPECT_EQ(pictures.tx_array->size(), 1u);

  pictures.releaseAll();
  EXPECT_FALSE(pictures.tx_array.has_value());
  EXPECT_FALSE(pictures.loaders_array.has_value());
  EXPECT_FALSE(loader.completeNext());  // the request in flight was released
  EXPECT_EQ(pictures.imgIndex(), 1u);
  pictures.loadNext();  // no opening: nothing is asked for
  EXPECT_EQ(requests(), 4u);
}

TEST_F(BookPictureLoading, SceneReleaseKeepsTheKeptAndTheScenesAhead) {
  keep = {"1_h1"};
  pictures.load();
  for (int i = 0; i < 3; ++i) ASSERT_TRUE(loader.completeNext());
  for (int i = 0; i < 2; ++i) {
    advance(3.55);
    ASSERT_TRUE(loader.completeNext());
  }
  auto bgLoader = pictures.loaders_array->at("1_bg");
  struct Step {
    unsigned scene;
    std::vector<std::string> held;
  };
  const Step steps[] = {
      {0, {"12_bg", "1_bg", "1_h1", "2_bg", "2_h1"}},
      {1, {"12_bg", "1_h1", "2_bg", "2_h1"}},
      {2, {"12_bg", "1_h1"}},
      {11, {"12_bg", "1_h1"}},  // "12_bg" is scene 12, not 1
      {12, {"1_h1"}},
  };
  for (const auto& step : steps) {
    pictures.unloadTx(step.scene);
    std::vector<std::string> held;
    for (const auto& [name, texture] : *pictures.tx_array) held.push_back(name);
    EXPECT_EQ(held, step.held) << step.scene;
    EXPECT_EQ(pictures.loaders_array->size(), held.size()) << step.scene;
  }
  EXPECT_TRUE(bgLoader->isReleased());
}

TEST(BookPictureNames, EntriesGiveTheirTextureSceneAndFile) {
  struct Case {
    const char* entry;
    const char* texture;
    unsigned scene;
    const char* file;
  };
  const Case cases[] = {
      {"content/book2/4_o1.jpg", "4_o1", 4, "book2/4_o1.webp"},
      {"content/book1/12_bg.png", "12_bg", 12, "book1/12_bg.webp"},
      {"content/book3/book3.png", "book3", 0, "book3/book3.webp"},
      {"book4/5_h3.jpg", "5_h3", 5, "book4/5_h3.webp"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(BookPictures::textureName(c.entry), c.texture) << c.entry;
    EXPECT_EQ(BookPictures::scenePrefix(c.texture), c.scene) << c.entry;
    EXPECT_EQ(BookPictures::pictureFile(c.entry), c.file) << c.entry;
  }
}

}  // namespace
}  // namespace pb
