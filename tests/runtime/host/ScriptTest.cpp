// Harness script and command-line parsing: what a user may write and what is refused.
#include <gtest/gtest.h>

#include "runtime/host/KeyCodes.h"
#include "runtime/host/Options.h"
#include "runtime/host/Script.h"

namespace pb::runtime {
namespace {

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
  ASSERT_EQ(r.commands.size(), 10u);
  EXPECT_EQ(r.commands[0].op, ScriptOp::Drag);
  EXPECT_EQ(r.commands[0].numbers, (std::vector<double>{10, 20, 30, 40, 0.3}));
  EXPECT_EQ(r.commands[1].op, ScriptOp::Key);
  EXPECT_EQ(r.commands[2].op, ScriptOp::Tap);
  EXPECT_EQ(r.commands[3].op, ScriptOp::ExpectView);
  EXPECT_EQ(r.commands[3].words, std::vector<std::string>{"home"});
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
  };
  for (const auto& c : cases) {
    auto r = parseScript(c.text);
    EXPECT_NE(r.error.find(c.fragment), std::string::npos) << c.text << " -> " << r.error;
    EXPECT_TRUE(r.commands.empty());
  }
}

TEST(Script, WheelAndTheFullScreenKeyAreWindowInput) {
  auto r = parseScript("1 wheel 540 1200 -2.5\n2 key f11\n");
  ASSERT_EQ(r.error, "");
  ASSERT_EQ(r.commands.size(), 2u);
  EXPECT_EQ(r.commands[0].op, ScriptOp::Wheel);
  EXPECT_EQ(r.commands[0].numbers, (std::vector<double>{540, 1200, -2.5}));
  EXPECT_EQ(r.commands[1].op, ScriptOp::Key);
  // F11 belongs to the window: it has no code the application routes.
  EXPECT_TRUE(isWindowKey("f11"));
  EXPECT_EQ(scriptKeyCode("f11"), 0);
  EXPECT_FALSE(isWindowKey("enter"));
}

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
                         "80,0,10,20", "--quit-after", "12.5", "--seed", "7"});
  ASSERT_EQ(r.error, "");
  EXPECT_TRUE(r.options.headless);
  EXPECT_EQ(r.options.effectiveWidth(), 2400);
  EXPECT_EQ(r.options.effectiveHeight(), 1080);
  EXPECT_EQ(r.options.os, "wia");
  EXPECT_EQ(r.options.lang, "pt-BR");
  EXPECT_EQ(r.options.insets.top, 80);
  EXPECT_EQ(r.options.insets.right, 20);
  EXPECT_DOUBLE_EQ(*r.options.quitAfter, 12.5);
  EXPECT_EQ(*r.options.seed, 7u);

  auto d = parseOptions({"--headless"});
  EXPECT_EQ(d.options.effectiveWidth(), 1080);
  EXPECT_EQ(d.options.effectiveHeight(), 2400);
  EXPECT_EQ(parseOptions({}).options.effectiveWidth(), 1280);
}

TEST(Options, RefusesWhatItCannotUse) {
  const std::vector<std::vector<std::string>> bad = {
      {"--screen", "big"}, {"--screen", "0x100"}, {"--os", "linux"}, {"--insets", "1,2,3"},
      {"--seed", "-4"},    {"--quit-after"},      {"--frobnicate"},  {"--insets", "1,2,3,x"},
  };
  for (const auto& args : bad) EXPECT_NE(parseOptions(args).error, "") << args[0];
}

}  // namespace
}  // namespace pb::runtime
