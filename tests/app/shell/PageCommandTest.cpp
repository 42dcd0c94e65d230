// Single harness commands given to a running application (a page's script hook): each runs at
// the next frame and writes what a script's line would; a malformed one is refused and traced;
// a failed expectation stops none that follow, and none of them ends the run.
#include <gtest/gtest.h>

#include <string>

#include "app/support/AppRunner.h"
#include "runtime/core/EventLog.h"

namespace pb {
namespace {

using runtime::EventLog;

int countOf(const EventLog& log, const std::string& kind, const std::string& text = "") {
  int n = 0;
  for (auto& e : log.entries()) {
    if (e.value("kind", "") != kind) continue;
    if (text.empty() || e.dump().find(text) != std::string::npos) ++n;
  }
  return n;
}

TEST(PageCommand, EachRunsAtTheNextFrameAndNoneEndsTheRun) {
  {
    test::AppRunner run(1080, 2400);
    ASSERT_TRUE(run.ok) << run.host->error();
    EventLog& log = run.host->log();
    log.setKeepInMemory(true);
    ASSERT_TRUE(run.runUntil([&] { return run.main().content && run.activeView() == "home"; }, 20));

    EXPECT_FALSE(run.host->runCommand("no-such-command"));
    EXPECT_EQ(countOf(log, "trace", "command refused: no-such-command"), 1);

    EXPECT_TRUE(run.host->runCommand("expect view book3"));
    EXPECT_TRUE(run.host->runCommand("check-layout"));
    EXPECT_EQ(countOf(log, "layout"), 0) << "nothing runs before the next frame";
    run.pass(0.1);
    EXPECT_EQ(countOf(log, "trace", "expected view book3"), 1);
    EXPECT_EQ(countOf(log, "layout"), 1) << "the failed expectation stops no later command";

    EXPECT_TRUE(run.host->runCommand("check-layout"));
    run.pass(0.1);
    EXPECT_EQ(countOf(log, "layout"), 2);
    EXPECT_EQ(run.activeView(), "home");
  }
}

}  // namespace
}  // namespace pb
