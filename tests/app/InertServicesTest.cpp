// The services this build lacks answer as if their feature had declined.
#include <gtest/gtest.h>

#include "app/utils/AdsID.h"
#include "app/utils/Notyfications.h"
#include "app/utils/Restart.h"
#include "runtime/core/EventLog.h"

namespace pb {
namespace {

class InertServices : public ::testing::Test {
 protected:
  void SetUp() override {
    runtime::EventLog::instance().setKeepInMemory(true);
    runtime::EventLog::instance().clearEntries();
  }
  void TearDown() override { runtime::EventLog::instance().setKeepInMemory(false); }
  std::vector<std::string> lines() {
    std::vector<std::string> out;
    for (const auto& e : runtime::EventLog::instance().entries()) out.push_back(e.value("line", ""));
    return out;
  }
};

TEST_F(InertServices, ConsentAnswersAtOnceWithANotice) {
  AdsID idfa(nullptr);
  int calls = 0;
  idfa.checkAuth([&] {
    ++calls;
    EXPECT_EQ(lines().size(), 1u);  // the notice comes first
  });
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(lines(), (std::vector<std::string>{"AdsID: checkAuth() native component missing"}));
}

TEST_F(InertServices, NotificationsScheduleNothing) {
  Notyfications notifs(nullptr);
  notifs.init();
  notifs.add(std::chrono::system_clock::now(), "t", "b", "i");
  notifs.clearAll();
  EXPECT_FALSE(notifs.isRegistered());
  EXPECT_TRUE(lines().empty());  // their notices are filtered out of the trace log
}

TEST_F(InertServices, RestartQuits) {
  int quits = 0;
  Restart restart(nullptr, [&] { ++quits; });
  restart.restartNow();
  EXPECT_EQ(quits, 1);
  Restart without(nullptr, {});
  without.restartNow();  // no quit function: nothing to call, no crash
}

}  // namespace
}  // namespace pb
