// The registration against a real server on the loopback, over the application's own HTTP
// client: a server slower than the retry period, and base addresses written with and without
// their closing slash or with a path of their own.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <string>
#include <thread>

#include "app/Config.h"
#include "app/Main.h"
#include "app/SO.h"
#include "app/support/AppRun.h"
#include "app/utils/ServerData.h"
#include "app/views/Content.h"
#include "engine/anim/Juggler.h"
#include "runtime/core/EventLog.h"
#include "runtime/host/Services.h"
#include "runtime/net/CurlHttpClient.h"
#include "runtime/storage/MemoryRecordStore.h"
#include "runtime/support/TestHttpServer.h"

namespace pb {
namespace {

using runtime::test::TestHttpServer;
using Clock = std::chrono::steady_clock;

double secondsSince(Clock::time_point start) {
  return std::chrono::duration<double>(Clock::now() - start).count();
}

class SlowStatisticsServer : public test::AppRun {
 protected:
  int httpPostsLogged() const { return static_cast<int>(capture.ofKind("http").size()); }
  // Runs the application with its clock following the wall clock (frames at 60 a second,
  // nothing drawn), so the retry period and the server's delay are measured alike.
  void followWallClock(double maxSeconds, const std::function<bool()>& done) {
    auto start = Clock::now();
    double from = host->clock().now();
    while (!done() && secondsSince(start) < maxSeconds) {
      until(from + secondsSince(start));
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
  }
  Main& main() { return *app->main(); }
};

// The server answers each request 8 s after it came, the period is the usual 7 s: the attempt
// sent at the start is still awaited when the retry goes beside it, its answer registers, and
// the retry still waiting is ended.
TEST_F(SlowStatisticsServer, AnswerAfterTheRetryPeriodStillRegisters) {
  TestHttpServer server(TestHttpServer::slow("17|a|b", 8000));
  ASSERT_GT(server.port(), 0);
  ASSERT_TRUE(config.setServerUrl(server.url("/apps/")));
  ASSERT_EQ(config.serverDelay(), 7);
  options.os = "and";
  start();
  until(3.0);
  ASSERT_EQ(main().content->activeViewName(), "home");
  ASSERT_EQ(httpPostsLogged(), 1);

  followWallClock(20, [&] { return main().so->readInt("id") != 0; });
  EXPECT_EQ(main().so->readInt("id"), 17);
  EXPECT_EQ(httpPostsLogged(), 2);
  EXPECT_EQ(server.mostAtOnce(), 2);

  pass(60);  // registered: nothing more is sent
  EXPECT_EQ(httpPostsLogged(), 2);
  EXPECT_LE(server.requests(), 2);
}

// ServerData alone over the real client, the retry scheduler advanced by hand.
class StatisticsAddress : public ::testing::Test {
 protected:
  void SetUp() override {
    services_.log = &log_;
    services_.freeJuggler = &free_;
    services_.engineJuggler = &engine_;
    services_.http = &http_;
    services_.records = &store_;
  }
  // The main object as the application starts it with `config`.
  void startWith(const Config& config) {
    main_ = std::make_unique<Main>(services_, config);
    main_->so = std::make_unique<SO>(store_, log_);
  }
  // Polls the client as the main loop does until an id is stored (bounded in wall time).
  void awaitId() {
    auto start = Clock::now();
    while (main_->so->readInt("id") == 0 && secondsSince(start) < 10) {
      http_.poll();
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
  }

  runtime::EventLog log_;
  engine::Juggler free_, engine_;
  runtime::CurlHttpClient http_{log_};
  runtime::MemoryRecordStore store_{log_};
  runtime::Services services_;
  std::unique_ptr<Main> main_;
};

TEST_F(StatisticsAddress, OperationsGoBelowTheBaseWithOrWithoutItsSlash) {
  TestHttpServer server(TestHttpServer::replying("23|a|b"));
  ASSERT_GT(server.port(), 0);
  const struct {
    std::string base;
    std::string requestLine;
  } cases[] = {
      {server.url(""), "POST /newUser.php HTTP/1.1"},
      {server.url("/"), "POST /newUser.php HTTP/1.1"},
      {server.url("/stats"), "POST /stats/newUser.php HTTP/1.1"},
      {server.url("/stats/apps/"), "POST /stats/apps/newUser.php HTTP/1.1"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.base);
    Config config;
    ASSERT_TRUE(config.setServerUrl(c.base));
    startWith(config);
    main_->so->write("id", 0);
    ServerData sd(main_.get());
    sd.newUser();
    awaitId();
    EXPECT_EQ(main_->so->readInt("id"), 23);
    std::string request = server.lastRequest();
    EXPECT_EQ(request.substr(0, request.find("\r\n")), c.requestLine);
  }
}

}  // namespace
}  // namespace pb
