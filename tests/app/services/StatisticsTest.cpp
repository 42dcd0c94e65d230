// The outside services on fakes: registration and its retry, book reports, analytics events,
// the rate prompt's moments, the store fallback and the share text.
#include <gtest/gtest.h>

#include "app/CONST.h"
#include "app/Config.h"
#include "app/Main.h"
#include "app/SO.h"
#include "app/utils/FirebaseAnalytics.h"
#include "app/utils/RateApp.h"
#include "app/utils/ServerData.h"
#include "app/utils/ShareIt.h"
#include "engine/anim/Juggler.h"
#include "runtime/host/Services.h"
#include "runtime/net/FakeHttpClient.h"
#include "runtime/platform/LoggingAnalytics.h"
#include "runtime/platform/LoggingRating.h"
#include "runtime/platform/LoggingShare.h"
#include "runtime/platform/RecordingUrlOpener.h"
#include "runtime/storage/MemoryRecordStore.h"
#include "runtime/support/LogCapture.h"

namespace pb {
namespace {

class Services : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(config_.setServerUrl("https://stats.example.test/apps/"));
    ASSERT_TRUE(config_.set(Config::kAppleId, "123456"));
    services_.log = &capture_.log();
    services_.freeJuggler = &free_;
    services_.engineJuggler = &engine_;
    services_.http = &http_;
    services_.records = &store_;
    services_.analytics = &analytics_;
    services_.rating = &rating_;
    services_.urls = &urls_;
    services_.share = &share_;
    main_ = std::make_unique<Main>(services_, config_);
    main_->so = std::make_unique<SO>(store_, capture_.log());
  }
  void advance(double seconds) {
    for (double t = 0; t < seconds - 1e-9; t += 0.25) free_.advanceTime(0.25);
  }

  runtime::test::LogCapture capture_;
  Config config_;
  engine::Juggler free_, engine_;
  runtime::FakeHttpClient http_{capture_.log()};
  runtime::MemoryRecordStore store_{capture_.log()};
  runtime::LoggingAnalytics analytics_{capture_.log(), true};
  runtime::LoggingRating rating_{capture_.log(), false};
  runtime::RecordingUrlOpener urls_{capture_.log()};
  runtime::LoggingShare share_{capture_.log(), true};
  runtime::Services services_;
  std::unique_ptr<Main> main_;
};

TEST_F(Services, RegistrationRetriesEverySevenSecondsUntilAReply) {
  ServerData sd(main_.get());
  sd.newUser();
  // Unreachable for the first 30 seconds: each attempt fails at once.
  while (http_.failNext(7, "cannot connect")) {
  }
  // One post went out at 0 s; these rounds add those at 7, 14, 21 and 28 s and fail each before
  // time moves on.
  for (int i = 0; i < 4; ++i) {
    advance(7);
    while (http_.failNext(7, "cannot connect")) {
    }
  }
  advance(7);  // the attempt at 35 s gets its answer
  // The first post, four failed retries and the one at 35 s make six; the same count 30 s after
  // the reply shows that the retry has stopped.
  ASSERT_EQ(http_.posts().size(), 6u);
  EXPECT_TRUE(http_.replyNext("17|a|b"));
  EXPECT_EQ(main_->so->readInt("id"), 17);
  advance(30);
  EXPECT_EQ(http_.posts().size(), 6u);
  EXPECT_EQ(http_.posts()[0].url, "https://stats.example.test/apps/newUser.php");
  EXPECT_EQ(http_.posts()[0].fields.at("appName"), "moonfolio");
  EXPECT_EQ(http_.posts()[0].fields.at("notifyDeviceId"), "");
}

// A 2xx reply the client cannot read (a captive portal's page, an error text, "0|") is a
// failure like no answer: the retry stays due on the 7-second rhythm until an id arrives.
TEST_F(Services, RepliesWithoutAnIdAreFailuresAndTheRetryGoesOn) {
  ServerData sd(main_.get());
  sd.newUser();
  for (const char* unreadable : {"error", "0|", "<html>|</html>", "99999999999|x"}) {
    SCOPED_TRACE(unreadable);
    EXPECT_TRUE(http_.replyNext(unreadable));
    EXPECT_EQ(main_->so->readInt("id"), 0);
    std::size_t before = http_.posts().size();
    // One full retry period: exactly one new post shows that the unreadable reply neither stopped
    // the retry nor started a second one.
    advance(7);
    EXPECT_EQ(http_.posts().size(), before + 1);
  }
  EXPECT_TRUE(http_.replyNext("23|a|b"));
  EXPECT_EQ(main_->so->readInt("id"), 23);
  advance(30);
  EXPECT_EQ(http_.posts().size(), 5u);

  // The id is the text before the first bar and must be a positive number that fits 32 bits:
  // 4294967296 is 2^32, one too many. A leading space or minus sign refuses the reply, while
  // nothing after the bar, as in "5|", is accepted.
  const struct {
    const char* reply;
    std::optional<unsigned> id;
  } cases[] = {{"17|a|b", 17u},
               {"|17|a", std::nullopt},
               {"abc|x", std::nullopt},
               {"", std::nullopt},
               {"5|", 5u},
               {"0|a|b", std::nullopt},
               {"-3|x", std::nullopt},
               {"4294967296|x", std::nullopt},
               {" 7|x", std::nullopt}};
  for (const auto& c : cases) EXPECT_EQ(ServerData::idFromReply(c.reply), c.id) << c.reply;
}

// A slow server keeps its attempts: the retry is sent beside the first as the period says, no
// third piles on while two wait, a freed place is taken at the next retry, and the first id
// to arrive ends every other attempt and the retries.
TEST_F(Services, SlowServerKeepsTwoAttemptsAndTheFirstIdWins) {
  ServerData sd(main_.get());
  sd.newUser();
  EXPECT_EQ(http_.active(), 1);
  advance(7);
  EXPECT_EQ(http_.active(), 2);
  advance(21);
  EXPECT_EQ(http_.posts().size(), 2u);
  EXPECT_EQ(http_.active(), 2);

  EXPECT_TRUE(http_.failNext(28, "timed out"));  // the first attempt gives up
  EXPECT_EQ(http_.posts().size(), 2u);           // nothing before the retry is due
  advance(7);
  ASSERT_EQ(http_.posts().size(), 3u);
  EXPECT_EQ(http_.active(), 2);

  // The newest answers first; the older one still waiting is ended with the retries.
  EXPECT_TRUE(http_.replyTo(http_.posts()[2].id, "8|a|b"));
  EXPECT_EQ(main_->so->readInt("id"), 8);
  EXPECT_EQ(http_.active(), 0);
  EXPECT_FALSE(http_.replyTo(http_.posts()[1].id, "9|a|b"));
  advance(30);
  EXPECT_EQ(http_.posts().size(), 3u);
  EXPECT_EQ(main_->so->readInt("id"), 8);
}

// An unreadable answer from one attempt leaves the other waiting.
TEST_F(Services, AReplyWithoutAnIdLeavesTheOtherAttemptWaiting) {
  ServerData sd(main_.get());
  sd.newUser();
  advance(7);
  ASSERT_EQ(http_.active(), 2);
  EXPECT_TRUE(http_.replyTo(http_.posts()[1].id, "<html>busy</html>"));
  EXPECT_EQ(http_.active(), 1);
  EXPECT_TRUE(http_.replyTo(http_.posts()[0].id, "12|a|b"));
  EXPECT_EQ(main_->so->readInt("id"), 12);
  advance(30);
  EXPECT_EQ(http_.posts().size(), 2u);
}

TEST_F(Services, RegisteredInstallationsPostNothing) {
  // Written before newUser() runs, since a stored id is what keeps it from posting; the 10 s below
  // also cover the first retry time.
  main_->so->write("id", 9);
  ServerData sd(main_.get());
  sd.newUser();
  advance(10);
  EXPECT_TRUE(http_.posts().empty());
}

TEST_F(Services, BookReportsFollowTheStatisticsSwitch) {
  ServerData sd(main_.get());
  sd.noctaBook(3, "open");
  ASSERT_EQ(http_.posts().size(), 1u);
  EXPECT_EQ(http_.posts()[0].url, "https://stats.example.test/apps/noctaBook.php");
  EXPECT_EQ(http_.posts()[0].fields.at("bookNr"), "3");
  EXPECT_EQ(http_.posts()[0].fields.at("openClose"), "open");
  EXPECT_TRUE(http_.posts()[0].fields.count("lng"));
  main_->so->write("isStats", false);
  sd.noctaBook(3, "close");
  EXPECT_EQ(http_.posts().size(), 1u);
}

TEST_F(Services, RatePromptAsksAtItsFixedMoments) {
  RateApp rate(main_.get());
  std::vector<int> asked;
  for (int call = 1; call <= 53; ++call) {
    if (rate.show()) asked.push_back(call);
  }
  EXPECT_EQ(asked, (std::vector<int>{2, 5, 7, 20, 53}));
}

TEST_F(Services, StoreFallsBackToTheLinkAndShareNamesBothStores) {
  RateApp rate(main_.get());
  rate.gotoShop();
  ASSERT_EQ(urls_.opened().size(), 1u);
  EXPECT_EQ(urls_.opened()[0], CONST::getLink(config_, "and"));
  EXPECT_TRUE(main_->so->readBool("rateClick"));

  ShareIt share(main_.get());
  std::string text = share.shareText();
  EXPECT_EQ(text, main_->appName() + "\n\nGoogle Play: " + CONST::getLink(config_, "and") +
                      "\n\nApple Store: " + CONST::getLink(config_, "ios"));
}

TEST_F(Services, AnalyticsEventsMapToTheClientsNames) {
  capture_.clear();
  FirebaseAnalytics fa(main_.get());
  fa.addEvent("app_open");
  fa.addEvent("story_played", {"Myszka"});
  std::vector<nlohmann::json> events = capture_.ofKind("analytics");
  ASSERT_EQ(events.size(), 2u);
  EXPECT_EQ(events[0]["event"], "app_open");
  EXPECT_EQ(events[1]["event"], "view_item");
  EXPECT_EQ(events[1]["params"]["item_id"], "Myszka");
}

}  // namespace
}  // namespace pb
