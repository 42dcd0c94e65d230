// Every screen of the application on every screen shape people have, in four languages: one
// application per language and platform turns and resizes through the shapes of the matrix, and
// on each the round of the layout matrix script opens home, the picker, settings, the gate,
// about and a story's pause overlay, where the layout check must find nothing wrong.
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include "app/MainApp.h"
#include "runtime/host/Host.h"
#include "runtime/support/LogCapture.h"
#include "runtime/support/TempDir.h"

namespace pb {
namespace {

const std::string kScripts = std::string(PB_SOURCE_DIR) + "/scripts/";
// A round's length and where the first one begins after a fresh start (layout-matrix.script).
constexpr double kRound = 20, kFirstRound = 9;
constexpr int kChecksPerRound = 6;

struct Shape {
  int width = 0, height = 0;
  std::string insets = "0,0,0,0";  // T,B,L,R
  std::string os = "and";
  std::string cell() const {
    std::string name = std::to_string(width) + "x" + std::to_string(height);
    if (insets == "0,0,0,0") return name;
    std::string sides = insets;
    for (char& c : sides) c = c == ',' ? '_' : c;
    return name + "_insets_" + sides;
  }
};

std::string readFile(const std::string& path) {
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

std::vector<Shape> shapesOf(const std::string& os) {
  std::vector<Shape> out;
  std::istringstream lines(readFile(kScripts + "layout-matrix.shapes"));
  for (std::string line; std::getline(lines, line);) {
    if (line.empty() || line[0] == '#') continue;
    std::istringstream words(line);
    std::string size;
    Shape s;
    words >> size >> s.insets >> s.os;
    if (s.insets.empty()) s.insets = "0,0,0,0";
    if (s.os.empty()) s.os = "and";
    s.width = std::stoi(size.substr(0, size.find('x')));
    s.height = std::stoi(size.substr(size.find('x') + 1));
    if (s.os == os) out.push_back(s);
  }
  return out;
}

runtime::Insets insetsOf(const std::string& text) {
  runtime::Insets in;
  std::sscanf(text.c_str(), "%d,%d,%d,%d", &in.top, &in.bottom, &in.left, &in.right);
  return in;
}

// The run's script: a round per shape, each but the first after its insets and its resize, with
// the round's dumps named after the shape.
std::string matrixScript(const std::vector<Shape>& shapes) {
  std::string round = readFile(kScripts + "layout-matrix.script"), out;
  double start = kFirstRound;
  for (std::size_t i = 0; i < shapes.size(); ++i, start += kRound) {
    const Shape& s = shapes[i];
    if (i > 0) {
      auto in = insetsOf(s.insets);
      out += std::to_string(start) + " insets " + std::to_string(in.top) + " " + std::to_string(in.bottom) +
             " " + std::to_string(in.left) + " " + std::to_string(in.right) + "\n";
      out += std::to_string(start) + " resize " + std::to_string(s.width) + " " + std::to_string(s.height) +
             "\n";
    }
    std::istringstream lines(round);
    for (std::string line; std::getline(lines, line);) {
      if (line.empty() || line[0] == '#') continue;
      std::istringstream words(line);
      double t = 0;
      std::string op, arg;
      words >> t >> op;
      std::getline(words, arg);
      // The test reads the dumps and the checks; the pictures are for people to look at
      // (scripts/layout-matrix.sh makes them), and drawing them is most of a run's time.
      if (op == "screenshot") continue;
      if (op == "screenshot" || op == "dump") arg = " " + s.cell() + "-" + arg.substr(1);
      out += std::to_string(start + t) + " " + op + arg + "\n";
    }
  }
  return out + std::to_string(start + 1) + " quit\n";
}

// Whether a dumped display list shows an object of that name (it and all above it visible).
bool shownNamed(const nlohmann::json& node, const std::string& name) {
  if (!node.is_object() || !node.value("visible", false)) return false;
  if (node.value("name", "") == name) return true;
  for (const auto& child : node.value("children", nlohmann::json::array())) {
    if (shownNamed(child, name)) return true;
  }
  return false;
}

using Run = std::tuple<std::string, std::string>;  // platform code, language

class LayoutMatrix : public ::testing::TestWithParam<Run> {
 protected:
  runtime::test::LogCapture capture;
};

TEST_P(LayoutMatrix, NoScreenOfAnyShapeHasALayoutProblem) {
  const auto& [os, lang] = GetParam();
  const std::vector<Shape> shapes = shapesOf(os);
  ASSERT_FALSE(shapes.empty());
  runtime::test::TempDir data;
  {
    std::ofstream script(data.path() + "/matrix.script");
    script << matrixScript(shapes);
  }
  runtime::Options o;
  o.headless = true;
  o.screenWidth = shapes[0].width;
  o.screenHeight = shapes[0].height;
  o.insets = insetsOf(shapes[0].insets);
  o.os = os;
  o.lang = lang;
  o.dataDir = data.path();
  o.shotsDir = data.path() + "/shots";
  o.contentDir = PB_CONTENT_DIR;
  o.seed = 1;
  runtime::Host host(o, &capture.log());
  ASSERT_TRUE(host.open()) << host.error();
  ASSERT_TRUE(host.loadScript(data.path() + "/matrix.script")) << host.error();
  MainApp app(host.services());
  ASSERT_EQ(host.run(app), 0);

  // Each screen was really open when it was checked, on every shape.
  const std::pair<const char*, const char*> opened[] = {
      {"picker", "btnLng8"}, {"settings", "settings"}, {"gate", "pg"}, {"about", "about"}};
  for (const Shape& s : shapes) {
    for (const auto& [shot, name] : opened) {
      std::ifstream in(o.shotsDir + "/" + s.cell() + "-" + shot + ".json");
      auto tree = nlohmann::json::parse(in, nullptr, false);
      EXPECT_TRUE(shownNamed(tree, name)) << name << " is not shown in " << s.cell() << " " << shot;
    }
  }

  int checks = 0;
  for (const auto& e : capture.ofKind("layout")) {
    const Shape& s = shapes[std::min<std::size_t>(checks / kChecksPerRound, shapes.size() - 1)];
    ++checks;
    if (checks % kChecksPerRound == 0) {
      EXPECT_EQ(e["view"], "book1") << "the pause overlay is a story's, on " << s.cell();
    }
    const auto& problems = e["problems"];
    EXPECT_TRUE(problems.empty()) << s.cell() << " at " << e["t"] << " s in " << e["view"] << ": "
                                  << problems.dump(1);
  }
  // Home, picker, settings, gate, about and the pause overlay were all checked on every shape.
  EXPECT_EQ(checks, kChecksPerRound * static_cast<int>(shapes.size()));
}

INSTANTIATE_TEST_SUITE_P(Languages, LayoutMatrix,
                         ::testing::Combine(::testing::Values("and", "wia"),
                                            ::testing::Values("en", "ar", "fr", "de")),
                         [](const ::testing::TestParamInfo<Run>& run) {
                           return std::get<0>(run.param) + "_" + std::get<1>(run.param);
                         });

}  // namespace
}  // namespace pb
