// Home's code to scan, which invites to get the books onto a phone: shown on a landscape stage
// where the screen is no touch screen (a desktop window), left out on a phone or tablet, which
// has the books already, and on a portrait stage, as before.
#include <gtest/gtest.h>

#include <string>

#include "app/support/AppRunner.h"
#include "engine/display/DisplayObjectContainer.h"
#include "engine/display/Stage.h"

namespace pb {
namespace {

bool hasNamed(engine::DisplayObject& o, const std::string& name) {
  if (o.name() == name && o.visible()) return true;
  auto* container = dynamic_cast<engine::DisplayObjectContainer*>(&o);
  if (!container || !o.visible()) return false;
  for (const auto& child : container->children()) {
    if (hasNamed(*child, name)) return true;
  }
  return false;
}

struct CodeCase {
  const char* what;
  const char* os;
  int w, h;
  bool shown;
};

TEST(DownloadCode, ShownOnALandscapeStageWithoutATouchScreenOnly) {
  const CodeCase cases[] = {
      {"a desktop window, landscape", "wia", 1280, 720, true},
      {"a desktop window, portrait", "wia", 720, 1280, false},
      {"a tablet, landscape", "and", 2048, 1536, false},
      {"a phone, portrait", "and", 1080, 2400, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    test::AppRunner run(c.w, c.h, "en", {}, 7, c.os);
    ASSERT_TRUE(run.ok) << run.host->error();
    ASSERT_TRUE(run.runUntil([&] { return run.main().content && run.activeView() == "home"; }, 20));
    run.pass(1);
    EXPECT_EQ(hasNamed(run.host->stage(), "qr"), c.shown);
  }
}

}  // namespace
}  // namespace pb
