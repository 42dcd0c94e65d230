// The static helpers: mapping, polar points, rounding, colours, texts, file
// names, the trace filter and the names of calling methods.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "app/MK.h"
#include "runtime/support/LogCapture.h"

namespace pb {
namespace {

// Feeds the static helpers tables of inputs with their expected results, and prints the failing
// input so that a broken row can be found. The trace tests instead write through a captured log
// and compare the complete list of lines, which proves both the order and that filtered lines are
// absent. Class and method names are part of what is tested: the small structs and the methods of
// Probe exist for their names, so renaming one changes the results.
TEST(MK, ValueEquivalentMapsClampsAndRounds) {
  struct Case {
    double v, inMin, inMax, outMin, outMax;
    bool round;
    double expected;
  };
  // The first row works out as (2.0 - 1.32) / (2.2 - 1.32) = 0.7727 of the way, times 6, plus 58 =
  // 62.636, which rounds to 63. Values outside the input range stop at its ends, so 3.0 gives 64.
  // The output range may descend: 0.6 is halfway through 0..1.2 and gives 0.7 between 1 and 0.4.
  // An input range of no width gives outMin, here 3, rather than a division by zero.
  const Case cases[] = {
      {2.0, 1.32, 2.2, 58, 64, true, 63}, {2.0, 1.32, 2.2, 58, 64, false, 62.63636363636363},
      {3.0, 1.32, 2.2, 58, 64, true, 64}, {1.0, 1.32, 2.2, 58, 64, true, 58},
      {0.6, 0, 1.2, 1, 0.4, false, 0.7},  {-5, 0, 1.2, 1, 0.4, false, 1},
      {5, 0, 1.2, 1, 0.4, false, 0.4},    {750, 500, 1080, 1, 0.2, false, 1 - 0.8 * 250 / 580},
      {15, 0, 30, 0, 12500, false, 6250}, {1, 1, 1, 3, 9, false, 3},
  };
  for (const auto& c : cases) {
    EXPECT_NEAR(MK::valueEquivalent(c.v, c.inMin, c.inMax, c.outMin, c.outMax, c.round), c.expected, 1e-9)
        << c.v << " in " << c.inMin << ".." << c.inMax << " to " << c.outMin << ".." << c.outMax;
  }
}

TEST(MK, PolarPointsGoClockwiseFromUp) {
  struct Case {
    engine::Point start;
    double angle, distance;
    bool round;
    float x, y;
  };
  // Screen y grows downwards, so angle 0 subtracts the distance from y. For start (10, 20), angle
  // 45 and distance 100, both offsets are 70.71, giving (80.71, -50.71) and rounded (81, -51).
  // Angles of 360 and -90 act like 0 and 270.
  const Case cases[] = {
      {{0, 0}, 90, 300, false, 300, 0},   {{0, 0}, 0, 300, false, 0, -300},
      {{0, 0}, 180, 300, false, 0, 300},  {{0, 0}, 270, 300, false, -300, 0},
      {{10, 20}, 45, 100, true, 81, -51}, {{540, 960}, 360, 50, false, 540, 910},
      {{0, 0}, -90, 10, false, -10, 0},   {{0, 0}, 30, 2, true, 1, -2},
  };
  for (const auto& c : cases) {
    auto p = MK::getPolarPoint(c.start, c.angle, c.distance, c.round);
    // The tolerance is needed because the coordinates are floats and the sine of 180 degrees does
    // not come out as exactly 0.
    EXPECT_NEAR(p.x, c.x, 1e-3) << c.angle;
    EXPECT_NEAR(p.y, c.y, 1e-3) << c.angle;
  }
  EXPECT_NEAR(MK::deg2rad(180), MK::PI, 1e-15);
  EXPECT_NEAR(MK::rad2deg(MK::PI / 2), 90, 1e-12);
}

TEST(MK, RoundingGoesHalfUp) {
  const std::pair<double, double> round2[] = {{1.7777, 1.78}, {1.3185, 1.32}, {2.2, 2.2}, {-1.005, -1.0}};
  for (auto [v, expected] : round2) EXPECT_NEAR(MK::round2(v), expected, 1e-12) << v;
  // Halves go towards positive infinity, as floor(v + 0.5) does: -2.5 gives -2, where std::round
  // would give -3.
  const std::pair<double, double> whole[] = {{2.5, 3}, {-2.5, -2}, {0.49, 0}, {-0.51, -1}, {7, 7}};
  for (auto [v, expected] : whole) EXPECT_EQ(MK::roundHalfUp(v), expected) << v;
}

TEST(MK, FifteenIsWhite) {
  // Only the exact value 15 is replaced. Its neighbour 16, 0 and even the negative -1 pass through
  // unchanged.
  EXPECT_EQ(MK::parseColor(15), 0xFFFFFF);
  EXPECT_EQ(MK::parseColor(0), 0);
  EXPECT_EQ(MK::parseColor(16), 16);
  EXPECT_EQ(MK::parseColor(0xEEEEEE), 0xEEEEEE);
  EXPECT_EQ(MK::parseColor(-1), -1);
}

TEST(MK, ArabicLettersAreFoundAnywhere) {
  // The text is judged by decoded code points, not single bytes: DD 90 decodes to 0x1D * 64 + 0x10
  // = 0x750. Damaged input must neither match nor stop the search, so a lone D8 at the end is no
  // letter, while the letter after a stray FF is still found.
  const std::pair<const char*, bool> cases[] = {
      {"", false},
      {"THE END", false},
      {"Głos lektora", false},
      {"Hello ب world", true},
      {"النهاية", true},
      {"\xDD\x90", true},           // U+0750, Arabic Supplement
      {"\xE0\xA2\xA0", true},       // U+08A0, Arabic Extended-A
      {"\xEF\xAD\x90", true},       // U+FB50, Presentation Forms-A
      {"\xEF\xBB\xBF", true},       // U+FEFF, end of Presentation Forms-B
      {"\xEF\xBC\x80", false},      // U+FF00, just past it
      {"\xD7\x90", false},          // Hebrew
      {"\xF0\x9F\x98\x80", false},  // an emoji beyond 0xFFFF
      {"\xD8", false},              // a truncated Arabic letter
      {"\xFF\xD8\xA8", true},       // a stray byte, then an Arabic letter
  };
  for (auto [text, arabic] : cases) EXPECT_EQ(MK::isArabic(text), arabic) << text;
}

TEST(MK, FileNameBase) {
  // Only the endings listed here are removed, so s.webp keeps its own. In a.png.jpg both go, and
  // the .png in a folder name plays no part because the folders are cut off.
  const std::vector<std::string> pictures{"jpg", "png"};
  struct Case {
    const char* path;
    const char* base;
  };
  const Case cases[] = {
      {"content/book1/bg.png", "bg"},
      {"bg.jpg", "bg"},
      {"content/x/a.b.png", "a.b"},
      {"content/x/", ""},
      {"noext", "noext"},
      {"a.png.jpg", "a"},
      {"dir.png/file", "file"},
      {"content/b/s.webp", "s.webp"},
  };
  for (const auto& c : cases) EXPECT_EQ(MK::getFileNameBase(c.path, pictures), c.base) << c.path;
}

class MKTrace : public ::testing::Test {
 protected:
  std::vector<std::string> lines() { return capture.traces(); }
  runtime::EventLog& log() { return capture.log(); }

  runtime::test::LogCapture capture;
};

// Stand-ins that carry the names of the application's classes.
struct Main {
  virtual ~Main() = default;
};
struct Content {};
struct Ads {};
struct AdsID {};
struct ServerData {};
struct ViewBook {
  // The virtual destructor lets the class of an object be found at run time through a base
  // pointer. Without it, the ViewBook3 behind asBase would count as a ViewBook and its line would
  // pass the filter.
  virtual ~ViewBook() = default;
};
struct ViewBook3 : ViewBook {};

TEST_F(MKTrace, OnlyAllowedClassesPass) {
  Main main;
  Content content;
  Ads ads;
  AdsID adsId;
  ServerData sd;
  ViewBook book;
  ViewBook3 book3;
  const ViewBook* asBase = &book3;
  MK::traceCS(log(), &main, "a");
  MK::traceCS(log(), &content, "b");
  MK::traceCS(log(), &ads, "c");
  MK::traceCS(log(), &adsId, "d");
  MK::traceCS(log(), &book, "e");
  MK::traceCS(log(), &sd, "dropped");
  MK::traceCS(log(), asBase, "dropped");  // the object's own class counts, not the pointer's
  // The sender may be a pointer, an object or a plain name, and the same filter applies to each
  // form.
  MK::traceCS(log(), book3, "dropped");
  MK::traceCS(log(), "Restart", "dropped");
  MK::traceCS(log(), "Main", "f");
  EXPECT_EQ(lines(), (std::vector<std::string>{"Main: a", "Content: b", "Ads: c", "AdsID: d", "ViewBook: e",
                                               "Main: f"}));
  for (const char* name : {"Main", "Content", "Ads", "AdsID", "ViewBook"})
    EXPECT_TRUE(MK::passesTraceFilter(name));
  // Names must match exactly: "main" fails on its case, and ViewBook3 does not inherit permission
  // from ViewBook.
  for (const char* name : {"ViewBook3", "ServerData", "main", "SO", ""})
    EXPECT_FALSE(MK::passesTraceFilter(name));
}

TEST_F(MKTrace, ValuesInPlainTextForm) {
  const Main main;
  std::optional<int> none;
  std::optional<int> some = 4;
  const Main* absent = nullptr;
  // Whole doubles lose their fraction and -0.0 its sign. An empty optional, a null pointer and a
  // JSON null all print as null, and a JSON string prints without quotes.
  MK::traceCS(log(), &main, "init8()", 8, 2.5, 1.0, -0.0, true, false, nullptr, none, some, absent,
              std::string("s"), nlohmann::json("j"), nlohmann::json(nullptr), 0.1, 1e21, 7u, -3,
              engine::Point{1.5f, 2});
  EXPECT_EQ(lines(), (std::vector<std::string>{"Main: init8() 8 2.5 1 0 true false null null 4 null s j null "
                                               "0.1 1e+21 7 -3 (x=1.5, y=2)"}));
}

TEST(MK, ShortClassNames) {
  // Template arguments have to go before the last "::" is looked for, or Foo<pb::Bar<int>> would
  // yield a piece of Bar. The structs in this file sit in an unnamed namespace, so the trace tests
  // depend on that row too.
  const std::pair<const char*, const char*> cases[] = {
      {"pb::ServerData", "ServerData"},
      {"ServerData", "ServerData"},
      {"pb::runtime::Foo<pb::Bar<int>>", "Foo"},
      {"class pb::ViewBook3", "ViewBook3"},
      {"struct Main", "Main"},
      {"pb::(anonymous namespace)::Main", "Main"},
  };
  for (auto [full, name] : cases) EXPECT_EQ(MK::shortClassName(full), name) << full;
}

// Methods named like the ones whose names matter to their callers.
struct Probe {
  std::string newUser() { return MK::getFunctionName(false); }
  std::string noctaBook() const { return MK::getFunctionName(false); }
  // Without an argument the name comes with its parentheses; passing false leaves them out.
  std::string init8() { return MK::getFunctionName(); }
  std::string init8FromLambda() {
    // The call sits inside a lambda, yet the expected name is that of the enclosing method.
    auto inner = [] { return MK::getFunctionName(false); };
    return inner();
  }
  template <class T>
  std::string templated(T) {
    return MK::getFunctionName(false);
  }
  static std::string staticOne() { return MK::getFunctionName(false); }
};

TEST(MK, GetFunctionNameGivesTheBareCallerName) {
  Probe p;
  EXPECT_EQ(p.newUser(), "newUser");
  EXPECT_EQ(p.noctaBook(), "noctaBook");
  EXPECT_EQ(p.init8(), "init8()");
  EXPECT_EQ(p.init8FromLambda(), "init8FromLambda");
  EXPECT_EQ(p.templated(3), "templated");
  EXPECT_EQ(Probe::staticOne(), "staticOne");
  // The bare form can be joined directly to an ending; with parentheses this would read
  // newUser().php.
  EXPECT_EQ(p.newUser() + ".php", "newUser.php");
}

TEST(MK, BareFunctionNameOfEveryCompilersSpelling) {
  // Cutting at the last parenthesis would fail on newUser, whose parameter std::function<void()>
  // has its own. Cutting at the first is not enough either: in init8::<lambda_1>::operator () it
  // leaves the lambda's operator, which must be stripped back to init8.
  const std::pair<const char*, const char*> cases[] = {
      {"void pb::Main::init8()", "init8"},
      {"std::__cxx11::basic_string<char> pb::ServerData::newUser(int, std::function<void()>)", "newUser"},
      {"void pb::ServerData::noctaBook(const std::string&, bool) const", "noctaBook"},
      {"pb::Main::init8()::<lambda()>", "init8"},
      {"auto pb::Main::init8()::(anonymous class)::operator()() const", "init8"},
      {"auto __cdecl pb::Main::init8::<lambda_1>::operator ()(void) const", "init8"},
      {"void __cdecl pb::ServerData::newUser(void)", "newUser"},
      {"T pb::Foo::get(T) [with T = int]", "get"},
      {"void pb::Foo::get<int>(int)", "get"},
      {"pb::SO::SO(pb::runtime::RecordStore&)", "SO"},
      {"init8", "init8"},
  };
  for (auto [signature, name] : cases) EXPECT_EQ(MK::bareFunctionName(signature), name) << signature;
}

}  // namespace
}  // namespace pb
