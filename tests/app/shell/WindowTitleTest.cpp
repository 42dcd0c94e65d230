// The window's title is the application's name in the language it speaks: the device's at
// start, and the one picked on the home screen afterwards.
#include <gtest/gtest.h>

#include <memory>

#include "app/Main.h"
#include "app/MainApp.h"
#include "app/SO.h"
#include "runtime/desktop/SdlPlatform.h"
#include "runtime/host/Host.h"
#include "runtime/support/TempDir.h"

namespace pb {
namespace {

TEST(WindowTitle, FollowsTheDeviceAndThenThePickedLanguage) {
  runtime::test::TempDir data;
  runtime::Options options;
  options.headless = true;
  options.lang = "pl-PL";
  options.dataDir = data.path();
  options.contentDir = PB_CONTENT_DIR;
  runtime::Host host(options);
  ASSERT_TRUE(host.open());
  MainApp app(host.services());
  app.start();
  while (host.clock().now() < 1) host.step(app);
  EXPECT_EQ(host.platform().title(), "Bajki dla dzieci");
  app.main()->so->write("appLng", 6);
  host.step(app);
  EXPECT_EQ(host.platform().title(), "Bilderbücher");
  app.main()->so->write("appLng", 8);
  host.step(app);
  EXPECT_EQ(host.platform().title(), "قصص مصورة");
}

}  // namespace
}  // namespace pb
