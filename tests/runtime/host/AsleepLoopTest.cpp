// In the background the real-time loop sleeps until something happens, instead of stepping
// sixty times a second for a stage nobody sees.
#include <gtest/gtest.h>

#include <fstream>

#include "runtime/host/Host.h"
#include "runtime/host/HostedApp.h"
#include "runtime/support/TempDir.h"

namespace pb::runtime {
namespace {

// Counts the frames the loop runs while the platform is active and while it is not.
class FrameCounter : public HostedApp {
 public:
  explicit FrameCounter(Host& host) : host_(host) {}
  void start() override {}
  void frame() override { ++(host_.platform().active() ? active : asleep); }
  std::string activeViewName() const override { return "home"; }
  bool changeView(const std::string&, const std::string&) override { return false; }

  int active = 0;
  int asleep = 0;

 private:
  Host& host_;
};

TEST(AsleepLoop, WakesForItsTimersAndCommandsNotEveryFrame) {
  test::TempDir dir;
  std::string script = dir.path() + "/asleep.txt";
  // A second in the background, then a command due while asleep, then awake again.
  std::ofstream(script) << "0.1 deactivate\n0.6 dump mid.json\n1.1 activate\n1.4 quit\n";
  Options options;
  options.headless = true;
  options.realtime = true;
  options.dataDir = dir.path();
  options.shotsDir = dir.path();
  Host host(options);
  ASSERT_TRUE(host.open()) << host.error();
  ASSERT_TRUE(host.loadScript(script)) << host.error();
  FrameCounter app(host);
  EXPECT_EQ(host.run(app), 0);

  // Awake the loop runs its frames (about 24 in 0.4 s; fewer on a busy machine); asleep it
  // wakes four times a second and for the command in between, about five times in 1 s.
  EXPECT_GT(app.active, 5);
  EXPECT_LE(app.asleep, 12);
  EXPECT_GE(app.asleep, 2);
  // The command due while asleep ran on time.
  EXPECT_TRUE(std::ifstream(dir.path() + "/mid.json").good());
}

}  // namespace
}  // namespace pb::runtime
