// The services this build lacks answer as if their feature had declined.
#include <gtest/gtest.h>

#include "app/Main.h"
#include "app/utils/AdsID.h"
#include "app/utils/Notyfications.h"
#include "app/utils/Restart.h"
#include "runtime/host/Services.h"
#include "runtime/support/LogCapture.h"

namespace pb {
namespace {

class InertServices : public ::testing::Test {
 protected:
  std::vector<std::string> lines() {
    std::vector<std::string> out;
    for (const auto& e : capture.entries()) out.push_back(e.value("line", ""));
    return out;
  }

  runtime::test::LogCapture capture;
  // The services exist, with the log in them, before the main object takes them.
  static runtime::Services withLog(runtime::EventLog& log) {
    runtime::Services s;
    s.log = &log;
    return s;
  }
  runtime::Services services = withLog(capture.log());
  Main main{services};
};

TEST_F(InertServices, ConsentAnswersAtOnceWithANotice) {
  AdsID idfa(&main);
  int calls = 0;
  idfa.checkAuth([&] {
    ++calls;
    EXPECT_EQ(lines().size(), 1u);  // the notice comes first
  });
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(lines(), (std::vector<std::string>{"AdsID: checkAuth() native component missing"}));
}

TEST_F(InertServices, NotificationsScheduleNothing) {
  Notyfications notifs(&main);
  notifs.init();
  notifs.add(std::chrono::system_clock::now(), "t", "b", "i");
  notifs.clearAll();
  EXPECT_FALSE(notifs.isRegistered());
  EXPECT_TRUE(lines().empty());  // their notices are filtered out of the trace log
}

TEST_F(InertServices, RestartQuits) {
  int quits = 0;
  Restart restart(&main, [&] { ++quits; });
  restart.restartNow();
  EXPECT_EQ(quits, 1);
  Restart without(&main, {});
  without.restartNow();  // no quit function: nothing to call, no crash
}

}  // namespace
}  // namespace pb
