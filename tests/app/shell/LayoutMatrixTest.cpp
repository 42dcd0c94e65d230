// Every screen of the application on every screen shape people have, in four languages: the
// harness script of the layout matrix opens home, the picker, settings, the gate, about and a
// story's pause overlay, and the layout check must find nothing wrong in any of them.
#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <tuple>

#include "app/MK.h"
#include "app/MainApp.h"
#include "runtime/core/EventLog.h"
#include "runtime/host/Host.h"
#include "runtime/support/TempDir.h"

namespace pb {
namespace {

// Whether a dumped display list shows an object of that name (it and all above it visible).
bool shownNamed(const nlohmann::json& node, const std::string& name) {
  if (!node.is_object() || !node.value("visible", false)) return false;
  if (node.value("name", "") == name) return true;
  for (const auto& child : node.value("children", nlohmann::json::array())) {
    if (shownNamed(child, name)) return true;
  }
  return false;
}

using Cell = std::tuple<std::string, std::string>;  // screen "WxH", language

class LayoutMatrix : public ::testing::TestWithParam<Cell> {
 protected:
  void SetUp() override {
    runtime::EventLog::instance().setKeepInMemory(true);
    runtime::EventLog::instance().clearEntries();
  }
  void TearDown() override {
    runtime::EventLog::instance().setKeepInMemory(false);
    runtime::EventLog::instance().clearEntries();
  }
};

TEST_P(LayoutMatrix, NoScreenHasALayoutProblem) {
  const auto& [screen, lang] = GetParam();
  runtime::test::TempDir data;
  runtime::Options o;
  o.headless = true;
  auto x = screen.find('x');
  o.screenWidth = std::stoi(screen.substr(0, x));
  o.screenHeight = std::stoi(screen.substr(x + 1));
  // The desktop window of the matrix is a Windows window; the rest are phones and tablets.
  o.os = screen == "1400x800" ? "wia" : "and";
  o.lang = lang;
  o.dataDir = data.path();
  o.shotsDir = data.path() + "/shots";
  o.contentDir = PB_CONTENT_DIR;
  MK::seed(1);
  runtime::Host host(o);
  ASSERT_TRUE(host.open()) << host.error();
  ASSERT_TRUE(host.loadScript(std::string(PB_SOURCE_DIR) + "/scripts/layout-matrix.script")) << host.error();
  MainApp app(host.services());
  ASSERT_EQ(host.run(app), 0);

  // Each screen was really open when it was checked.
  const std::pair<const char*, const char*> opened[] = {
      {"picker", "btnLng8"}, {"settings", "settings"}, {"gate", "pg"}, {"about", "about"}};
  for (const auto& [shot, name] : opened) {
    std::ifstream in(o.shotsDir + "/" + shot + ".json");
    auto tree = nlohmann::json::parse(in, nullptr, false);
    EXPECT_TRUE(shownNamed(tree, name)) << name << " is not shown in " << shot;
  }

  int checks = 0;
  for (const auto& e : runtime::EventLog::instance().entries()) {
    if (e.value("kind", "") != "layout") continue;
    ++checks;
    if (checks == 6) {
      EXPECT_EQ(e["view"], "book1") << "the pause overlay is a story's";
    }
    EXPECT_TRUE(e["problems"].empty())
        << "at " << e["t"] << " s in " << e["view"] << ": " << e["problems"].dump(1);
  }
  // Home, picker, settings, gate, about and the pause overlay were all checked.
  EXPECT_EQ(checks, 6);
}

INSTANTIATE_TEST_SUITE_P(Shapes, LayoutMatrix,
                         ::testing::Combine(::testing::Values("1080x2400", "2400x1080", "1920x1080",
                                                              "2048x1536", "1536x2048", "2520x1080",
                                                              "1400x800"),
                                            ::testing::Values("en", "ar", "fr", "de")),
                         [](const ::testing::TestParamInfo<Cell>& info) {
                           return std::get<0>(info.param) + "_" + std::get<1>(info.param);
                         });

}  // namespace
}  // namespace pb
