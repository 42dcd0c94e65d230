// On the virtual clock a content package on its way holds the clock, the script and the
// schedulers, as decoding takes no virtual time either: a run in a page, whose packages arrive
// over the network, then plays frame for frame as one where every file ships.
#include <gtest/gtest.h>

#include "runtime/content/FakeContentPackages.h"
#include "runtime/host/Host.h"
#include "runtime/host/HostedApp.h"
#include "runtime/support/TempDir.h"

namespace pb::runtime {
namespace {

class Idle : public HostedApp {
 public:
  void start() override {}
  void frame() override { ++frames; }
  std::string activeViewName() const override { return "home"; }
  bool changeView(const std::string&, const std::string&) override { return false; }
  int frames = 0;
};

// A page's packages: one asked for is on its way until it is ready.
class FetchedPackages : public FakeContentPackages {
 public:
  bool anyLoading() const override {
    for (const auto& name : requests()) {
      if (status(name).state == State::Loading) return true;
    }
    return false;
  }
};

TEST(PackageHold, APackageOnItsWayHoldsTheVirtualClockUntilItIsIn) {
  test::TempDir dir;
  Options options;
  options.headless = true;
  options.dataDir = dir.path();
  Host host(options);
  ASSERT_TRUE(host.open()) << host.error();
  FetchedPackages packages;
  host.services().packages = &packages;
  Idle app;
  for (int i = 0; i < 6; ++i) host.step(app);
  const double before = host.clock().now();
  EXPECT_EQ(app.frames, 6);

  packages.request("book1");
  for (int i = 0; i < 30; ++i) host.step(app);
  EXPECT_EQ(host.clock().now(), before) << "the clock ran while the package was on its way";
  EXPECT_EQ(app.frames, 6);

  packages.makeReady("book1");
  host.step(app);
  EXPECT_DOUBLE_EQ(host.clock().now(), before + Clock::kFrame);
  EXPECT_EQ(app.frames, 7);

  // A failed package holds nothing either: the book goes on without its files.
  packages.request("book2");
  packages.fail("book2", "no network");
  host.step(app);
  EXPECT_EQ(app.frames, 8);
}

}  // namespace
}  // namespace pb::runtime
