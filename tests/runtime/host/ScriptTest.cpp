// Harness script and command-line parsing: what a user may write and what is refused.
#include <gtest/gtest.h>

#include <fstream>

#include "runtime/host/KeyCodes.h"
#include "runtime/host/Options.h"
#include "runtime/host/Script.h"
#include "runtime/support/TempDir.h"

namespace pb::runtime {
namespace {

// The lines are written out of order on purpose of the check: the tap at 2.5 stands before the
// drag at 0.5 and the key at 1, yet must come out third. The assertions below index into the
// sorted list, so adding a line here can shift the indexes they use.
TEST(Script, ParsesEveryCommandAndSortsByTime) {
  auto r = parseScript(
      "# a comment line\n"
      "2.5 tap 100 200\n"
      "0.5 drag 10 20 30 40 0.3   # trailing comment\n"
      "1 key back\n"
      "3 expect view home\n"
      "4 change-view book1\n"
      "4 change-view home dontalign\n"
      "5 screenshot shot.png\n"
      "6 tap-on btnHome\n"
      "7 resize 2400 1080\n"
      "\n"
      "8 quit\n");
  ASSERT_EQ(r.error, "");
  // Twelve lines give ten commands: the comment line and the blank one yield none, and the
  // trailing comment must not end up among the drag's numbers.
  ASSERT_EQ(r.commands.size(), 10u);
  EXPECT_EQ(r.commands[0].op, ScriptOp::Drag);
  EXPECT_EQ(r.commands[0].numbers, (std::vector<double>{10, 20, 30, 40, 0.3}));
  EXPECT_EQ(r.commands[1].op, ScriptOp::Key);
  EXPECT_EQ(r.commands[2].op, ScriptOp::Tap);
  EXPECT_EQ(r.commands[3].op, ScriptOp::ExpectView);
  EXPECT_EQ(r.commands[3].words, std::vector<std::string>{"home"});
  // Both change-view lines carry the time 4. Index 5 has to be the one written second, so commands
  // of equal time keep their written order; a sort that is not stable could swap them.
  EXPECT_EQ(r.commands[5].words, (std::vector<std::string>{"home", "dontalign"}));
  EXPECT_EQ(r.commands[9].line, 12);
}

TEST(Script, MalformedLinesNameTheirLine) {
  struct Case {
    const char* text;
    const char* fragment;
  } cases[] = {
      {"1 tap 10\n", "line 1: wrong number of arguments"},
      {"0 quit\nsoon tap 1 2\n", "line 2: a line starts with its time"},
      {"1 jump\n", "unknown command 'jump'"},
      {"1 key escape\n", "unknown key 'escape'"},
      {"1 tap x 2\n", "'x' is not a number"},
      {"1 screenshot out.jpg\n", "needs a .png"},
      {"1 expect screen home\n", "expect takes 'view NAME'"},
      {"-1 quit\n", "starts with its time"},
      {"1\n", "missing command"},
      {"1 wheel 10 20\n", "wrong number of arguments for 'wheel'"},
      {"1 wheel 10 20 0\n", "non-zero number of notches"},
      {"1 key f12\n", "unknown key 'f12'"},
      {"1 mic\n", "wrong number of arguments for 'mic'"},
      {"1 mic file\n", "mic takes 'file PATH', 'none' or 'lose'"},
      {"1 mic lose now\n", "mic takes"},
      {"1 mic unplug\n", "mic takes"},
      {"1 record\n", "wrong number of arguments for 'record'"},
  };
  for (const auto& c : cases) {
    auto r = parseScript(c.text);
    EXPECT_NE(r.error.find(c.fragment), std::string::npos) << c.text << " -> " << r.error;
    EXPECT_TRUE(r.commands.empty());
  }
}

// Notches may be negative and fractional, as -2.5 shows; only zero is refused, in the table of
// malformed lines above.
TEST(Script, WheelAndTheFullScreenKeyAreWindowInput) {
  auto r = parseScript("1 wheel 540 1200 -2.5\n2 key f11\n3 hover 10 20\n");
  ASSERT_EQ(r.error, "");
  ASSERT_EQ(r.commands.size(), 3u);
  EXPECT_EQ(r.commands[0].op, ScriptOp::Wheel);
  EXPECT_EQ(r.commands[0].numbers, (std::vector<double>{540, 1200, -2.5}));
  EXPECT_EQ(r.commands[1].op, ScriptOp::Key);
  EXPECT_EQ(r.commands[2].op, ScriptOp::Hover);
  EXPECT_EQ(r.commands[2].numbers, (std::vector<double>{10, 20}));
  // F11 belongs to the window: it has no code the application routes.
  EXPECT_TRUE(isWindowKey("f11"));
  // The script above takes "key f11" although its code is 0, so a zero code alone must not be read
  // as an unknown key. A window key is told apart by isWindowKey, while f12, which is neither, is
  // refused.
  EXPECT_EQ(scriptKeyCode("f11"), 0);
  EXPECT_FALSE(isWindowKey("enter"));
}

// Numbers that could hang a run or ask for a screen no renderer can make are errors naming
// their line, while ordinary tiny or large-but-sane numbers are taken.
TEST(Script, NumbersMustBeFiniteAndInRange) {
  // Limits are tested from both sides: a time of 1000000 passes and 1000001 fails, a resize side
  // of 16384 passes and 16385 fails. 1e400 overflows a double and is refused, while 1e-320 is
  // merely subnormal and must pass; C number parsing may report a range error for both, so that
  // error alone cannot decide.
  const struct {
    const char* text;
    const char* fragment;  // nullptr: accepted
  } cases[] = {
      {"nan quit\n", "line 1: a line starts with its time"},
      {"inf quit\n", "line 1: a line starts with its time"},
      {"1e400 quit\n", "line 1: a line starts with its time"},
      {"0x10 quit\n", "line 1: a line starts with its time"},
      {"1000001 quit\n", "line 1: a line starts with its time"},
      {"1 tap nan 2\n", "'nan' is not a number"},
      {"1 tap 10 -inf\n", "'-inf' is not a number"},
      {"1 drag 1 2 3 4 inf\n", "'inf' is not a number"},
      {"1 drag 1 2 3 4 2000000\n", "drag needs a positive duration"},
      {"1 tap 1e300 2\n", "a number beyond"},
      {"0 quit\n1 resize 100000 100000\n", "line 2: resize needs a size of 1 to 16384"},
      {"1 resize 16385 1080\n", "resize needs a size"},
      {"1e-320 quit\n", nullptr},
      {"1000000 quit\n", nullptr},
      {"1 resize 16384 16384\n", nullptr},
      {"1 insets 0 0 90 -1\n", "insets need whole numbers of 0 to 16384"},
      {"1 insets 0 0 90.5 90\n", "insets need whole numbers"},
      {"1 insets 16385 0 0 0\n", "insets need whole numbers"},
      {"1 insets 100 60\n", "wrong number of arguments for 'insets'"},
      {"1 insets 100 60 0 0\n", nullptr},
      {"1 tap -5 1e5\n", nullptr},
  };
  for (const auto& c : cases) {
    auto r = parseScript(c.text);
    // A row without a fragment must parse to exactly one command. The continue also keeps the null
    // pointer away from find(), which needs a real string.
    if (!c.fragment) {
      EXPECT_EQ(r.error, "") << c.text;
      EXPECT_EQ(r.commands.size(), 1u) << c.text;
      continue;
    }
    EXPECT_NE(r.error.find(c.fragment), std::string::npos) << c.text << " -> " << r.error;
    EXPECT_TRUE(r.commands.empty());
  }
}

// Five names are pinned to literal codes, so renumbering them fails here. The codes of back and
// menu come from the shared constants and may change along with them.
TEST(Script, KeyNamesMapToRoutedCodes) {
  EXPECT_EQ(scriptKeyCode("enter"), 13);
  EXPECT_EQ(scriptKeyCode("left"), 37);
  EXPECT_EQ(scriptKeyCode("up"), 38);
  EXPECT_EQ(scriptKeyCode("right"), 39);
  EXPECT_EQ(scriptKeyCode("down"), 40);
  EXPECT_EQ(scriptKeyCode("back"), keys::kBack);
  EXPECT_EQ(scriptKeyCode("menu"), keys::kMenu);
}

TEST(Options, ParsesValuesAndDefaults) {
  auto r = parseOptions({"--headless", "--screen", "2400x1080", "--os", "wia", "--lang", "pt-BR", "--insets",
                         "80,0,10,20", "--quit-after", "12.5", "--seed", "7", "--pixel-density", "1.5"});
  ASSERT_EQ(r.error, "");
  EXPECT_TRUE(r.options.headless);
  EXPECT_EQ(r.options.effectiveWidth(), 2400);
  EXPECT_EQ(r.options.effectiveHeight(), 1080);
  EXPECT_EQ(r.options.os, "wia");
  EXPECT_EQ(r.options.lang, "pt-BR");
  // The four inset values are positional: top comes first and right last, so "80,0,10,20" gives
  // top 80 and right 20.
  EXPECT_EQ(r.options.insets.top, 80);
  EXPECT_EQ(r.options.insets.right, 20);
  EXPECT_DOUBLE_EQ(*r.options.quitAfter, 12.5);
  EXPECT_EQ(*r.options.seed, 7u);
  EXPECT_DOUBLE_EQ(r.options.pixelDensity, 1.5);

  auto d = parseOptions({"--headless"});
  EXPECT_DOUBLE_EQ(d.options.pixelDensity, 1);
  EXPECT_EQ(d.options.effectiveWidth(), 1080);
  EXPECT_EQ(d.options.effectiveHeight(), 2400);
  // The default size depends on the mode: headless gives 1080 x 2400, while no arguments at all
  // give a width of 1280.
  EXPECT_EQ(parseOptions({}).options.effectiveWidth(), 1280);
}

TEST(Options, RefusesWhatItCannotUse) {
  const std::vector<std::vector<std::string>> bad = {
      {"--screen", "big"}, {"--screen", "0x100"}, {"--os", "linux"}, {"--insets", "1,2,3"},
      {"--seed", "-4"},    {"--quit-after"},      {"--frobnicate"},  {"--insets", "1,2,3,x"},
  };
  // Only the presence of an error is asked for here, not its wording. Rows may hold an option
  // without its value, so the message prints args[0] alone.
  for (const auto& args : bad) EXPECT_NE(parseOptions(args).error, "") << args[0];
}

// Times that never come, a folder given as the script and a content folder that is not there
// are refused on the command line instead of running on without a word.
TEST(Options, RefusesTimesAndPathsThatCannotWork) {
  test::TempDir dir;
  // The temporary stream closes at the end of this statement, so the file is complete before
  // parseOptions looks at it. It serves twice: as a valid script, and as a path that exists but is
  // no content folder.
  std::ofstream(dir.file("s.script")) << "1 quit\n";
  const std::vector<std::vector<std::string>> bad = {
      {"--quit-after", "nan"},       {"--quit-after", "inf"},
      {"--quit-after", "1e400"},     {"--quit-after", "-1"},
      {"--script", dir.path()},      {"--script", dir.file("none.script")},
      {"--content", "/nonexistent"}, {"--content", dir.file("s.script")},
      {"--pixel-density", "0.5"},    {"--pixel-density", "5"},
      {"--pixel-density", "nan"},    {"--pixel-density", "2x"},
  };
  for (const auto& args : bad) {
    auto r = parseOptions(args);
    // The message must name the option at fault. Printing args[1] means that each row in this
    // table needs both an option and a value.
    EXPECT_NE(r.error.find(args[0]), std::string::npos) << args[0] << " " << args[1] << " -> " << r.error;
  }
  // The accepted counterpart: the same script file and folder pass once each is given to the
  // option it fits, and a tiny positive time is not mistaken for an overflow.
  auto good =
      parseOptions({"--quit-after", "1e-320", "--script", dir.file("s.script"), "--content", dir.path()});
  EXPECT_EQ(good.error, "");
  EXPECT_EQ(good.options.scriptPath, dir.file("s.script"));
}

}  // namespace
}  // namespace pb::runtime
