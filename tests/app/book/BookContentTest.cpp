// A book whose content package has still to arrive (the web edition fetches each book when it
// opens): the opening waits for it with its progress on a bar, and a package that cannot be had
// is traced while the story goes on as without its files. Natively everything is there at once.
#include <gtest/gtest.h>

#include <algorithm>

#include "app/Main.h"
#include "app/book/BookHarness.h"
#include "app/books/BookContentWait.h"
#include "app/ui/ProgressBar.h"
#include "app/views/Content.h"
#include "app/views/ViewBook.h"
#include "engine/anim/Juggler.h"
#include "runtime/content/ContentPackages.h"
#include "runtime/content/FakeContentPackages.h"
#include "runtime/core/EventLog.h"
#include "runtime/host/Services.h"

namespace pb {
namespace {

using runtime::ContentPackages;

class BookContent : public ::testing::Test {
 protected:
  BookContent() : h(opts()) {}
  static test::HarnessOptions opts() {
    test::HarnessOptions o;
    o.fakePictures = true;
    return o;
  }
  void SetUp() override {
    ASSERT_TRUE(h.startApp());
    ASSERT_TRUE(h.writeSound("sounds/book1/2/0.mp3", 1));  // the title line in English
  }
  // Opens book 1 with its content coming from `packages`.
  ViewBook* open(ContentPackages* source) {
    h.main().rt().packages = source;
    h.main().content->changeView("book1");
    return h.book("book1");
  }
  std::size_t pictureRequests() { return h.pictures().requestedPaths().size(); }
  bool narrationStarted() {
    auto sounds = h.log("sound");
    return std::any_of(sounds.begin(), sounds.end(), [](const nlohmann::json& e) {
      return e.value("op", "") == "play" && e.value("file", "").find("sounds/book1/") != std::string::npos;
    });
  }
  std::shared_ptr<ProgressBar> bar(ViewBook& book) {
    return std::dynamic_pointer_cast<ProgressBar>(book.getChildByName("contentProgress"));
  }

  test::BookHarness h;
  runtime::FakeContentPackages packages;
};

TEST_F(BookContent, ShippedContentOpensAtOnce) {
  ContentPackages* shipped = h.main().rt().packages;
  ASSERT_NE(shipped, nullptr);
  EXPECT_EQ(shipped->status("book1").state, ContentPackages::State::Ready);
  ViewBook* book = open(shipped);
  ASSERT_NE(book, nullptr);
  EXPECT_EQ(pictureRequests(), 1u);  // in the same frame, as before packages existed
  EXPECT_EQ(bar(*book), nullptr);
}

TEST_F(BookContent, WaitsForALatePackageWithItsProgressThenPlays) {
  ViewBook* book = open(&packages);
  ASSERT_NE(book, nullptr);
  EXPECT_EQ(packages.requests(), std::vector<std::string>{"book1"});
  h.advance(3);
  // Nothing of the book is read before its files are there: no picture, no narration.
  EXPECT_EQ(pictureRequests(), 0u);
  EXPECT_FALSE(narrationStarted());
  ASSERT_NE(bar(*book), nullptr);
  EXPECT_EQ(bar(*book)->fraction(), 0);

  packages.setProgress("book1", 0.4);
  h.advance(BookContentWait::kCheckInterval * 1.5);
  EXPECT_DOUBLE_EQ(bar(*book)->fraction(), 0.4);

  packages.makeReady("book1");
  h.advance(BookContentWait::kCheckInterval * 1.5);
  EXPECT_EQ(pictureRequests(), 1u);
  EXPECT_EQ(bar(*book), nullptr);
  ASSERT_TRUE(h.runUntil([&] { return narrationStarted(); }, 2));
  EXPECT_EQ(packages.requests().size(), 1u);  // asked for once, however long the wait
}

TEST_F(BookContent, FailedPackageIsTracedAndTheStoryGoesOnWithoutItsFiles) {
  ViewBook* book = open(&packages);
  ASSERT_NE(book, nullptr);
  h.advance(1);
  packages.fail("book1", "no network");
  h.advance(BookContentWait::kCheckInterval * 1.5);
  auto lines = h.traceLines();
  EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [](const std::string& l) {
    return l.find("content package") != std::string::npos && l.find("book1") != std::string::npos &&
           l.find("no network") != std::string::npos;
  })) << "no trace line of the failed package";
  // As with a missing file: each picture is asked for, fails and counts as done.
  EXPECT_EQ(pictureRequests(), 1u);
  EXPECT_EQ(bar(*book), nullptr);
  while (book->imgIndex() < book->halfMark()) ASSERT_TRUE(h.pictures().failNext(2, "missing"));
  ASSERT_TRUE(h.runUntil([&] { return book->currentScene() == 1; }, 30)) << "the story stalled";

  // Opened again, the package is asked for again.
  book->backToHome();
  ASSERT_TRUE(h.runUntil([&] { return h.activeView() == "home"; }, 5));
  h.main().content->changeView("book1");
  EXPECT_EQ(packages.requests(), (std::vector<std::string>{"book1", "book1"}));
}

// The wait alone: one ready at once goes on in the same call; a cancelled or destroyed wait
// calls nothing more, whatever the package does later.
TEST(BookContentWaitAlone, ReadyAtOnceCancelledAndDestroyed) {
  runtime::EventLog log;
  engine::Juggler juggler;
  runtime::FakeContentPackages packages;
  int opened = 0;
  BookContentWait wait;
  packages.makeReady("book2");
  wait.begin(log, &packages, juggler, {&juggler, "w"}, "book2", nullptr, [&] { ++opened; });
  EXPECT_EQ(opened, 1);
  EXPECT_FALSE(wait.waiting());
  wait.begin(log, nullptr, juggler, {&juggler, "w"}, "book3", nullptr, [&] { ++opened; });
  EXPECT_EQ(opened, 2);

  wait.begin(log, &packages, juggler, {&juggler, "w"}, "book4", nullptr, [&] { ++opened; });
  EXPECT_TRUE(wait.waiting());
  wait.cancel();
  packages.makeReady("book4");
  juggler.advanceTime(1);
  EXPECT_EQ(opened, 2);

  {
    BookContentWait gone;
    gone.begin(log, &packages, juggler, {&juggler, "g"}, "book5", nullptr, [&] { ++opened; });
  }
  packages.makeReady("book5");
  juggler.advanceTime(1);
  EXPECT_EQ(opened, 2);
}

}  // namespace
}  // namespace pb
