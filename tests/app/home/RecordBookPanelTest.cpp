// The recording screens on the whole application: "Record a book" opens only through the
// parental gate, the list says each book's state in the current language, a line is recorded
// with the meter moving and said saved, and the list follows; screenshots of the list, a line
// being recorded and the book playing the recording with its highlight, on a phone held both
// ways and a desktop window, in English and Arabic (PB_TEST_SHOTS names their folder).
#include <gtest/gtest.h>

#include <fstream>
#include <set>

#include "app/Main.h"
#include "app/SO.h"
#include "app/books/BookRecorder.h"
#include "app/support/AppRunner.h"
#include "app/ui/BtnEvent.h"
#include "app/ui/Txt.h"
#include "app/utils/Audio.h"
#include "app/views/ViewBook.h"
#include "app/views/home/ParentalGate.h"
#include "app/views/home/RecordBookPanel.h"
#include "app/views/home/Settings.h"
#include "engine/display/Quad.h"
#include "engine/text/TextField.h"
#include "runtime/core/EventLog.h"
#include "runtime/host/KeyCodes.h"
#include "runtime/record/FileMicrophone.h"
#include "runtime/record/WavFile.h"
#include "runtime/support/TestAudio.h"

namespace pb {
namespace {

engine::DisplayObject* named(engine::DisplayObject& root, const std::string& name) {
  if (root.name() == name) return &root;
  if (auto* c = dynamic_cast<engine::DisplayObjectContainer*>(&root))
    for (const auto& child : c->children())
      if (auto* found = named(*child, name)) return found;
  return nullptr;
}

std::string textOf(engine::DisplayObject* object) {
  auto* txt = dynamic_cast<Txt*>(object);
  return txt ? txt->text() : std::string();
}

struct Screen {
  int w, h;
  const char* os;
  const char* tag;
};

struct Panel {
  test::AppRunner r;
  runtime::test::TempDir files;
  RecordBookPanel* panel = nullptr;
  std::string settingsShot;  // the settings panel's screenshot, when named

  Panel(const Screen& s, const std::string& lang) : r(s.w, s.h, lang, {}, 7, s.os) {}

  Settings& settings() { return *r.home().settings; }
  // Settings, "Record a book", then the gate's three digits.
  void open() {
    ASSERT_TRUE(r.ok);
    ASSERT_TRUE(r.runUntil([&] { return r.main().content && r.activeView() == "home"; }, 30));
    r.pass(9);
    settings().show();
    if (!settingsShot.empty()) {
      r.pass(0.5);
      shot(settingsShot);
    }
    BtnEvent up;
    up.type = std::string(Btn::TOUCH_UP);
    up.targetName = "so7";
    settings().btnHandler(&up);
    r.pass(0.5);
    ParentalGate& gate = *r.home().pg;
    ASSERT_TRUE(gate.visible());
    panel = settings().recordPanel.get();
    EXPECT_FALSE(panel->visible());
    for (int digit : {gate.rand1(), gate.rand2(), gate.rand3()}) {
      EXPECT_FALSE(panel->visible());
      gate.btnHandler(nullptr, digit + 1);
    }
    r.pass(0.5);
    ASSERT_TRUE(panel->visible());
  }
  std::string text(const std::string& name) { return textOf(named(*panel, name)); }
  void act(const std::string& name) {
    panel->act(name);
    r.pass(0.1);
  }
  void shot(const std::string& name) {
    std::string why;
    EXPECT_TRUE(r.host->screenshot(runtime::test::shotFile(files, name + ".png"), &why)) << why;
  }
};

TEST(RecordBookPanel, OpensThroughTheGateAndRecordsALineWithItsMeter) {
  Panel p({1080, 2400, "and", "phone"}, "en");
  p.open();
  EXPECT_NE(p.text("recordState1").find("Not recorded"), std::string::npos) << p.text("recordState1");
  p.act("btnRecord1");
  ASSERT_TRUE(p.panel->showingLine());
  EXPECT_EQ(p.text("recordSubtitle"), p.r.main().recorder().currentLine()->text);
  p.act("btnNextLine");
  std::ofstream(p.files.file("take.wav"), std::ios::binary) << runtime::test::voiceLikeWav(3);
  p.r.host->fileMicrophone()->setFile(p.files.file("take.wav"));
  p.act("btnRecordLine");
  p.r.pass(1.0);
  auto* meter = dynamic_cast<engine::Quad*>(named(*p.panel, "recordMeter"));
  ASSERT_NE(meter, nullptr);
  EXPECT_TRUE(meter->visible());
  EXPECT_GT(meter->width(), 100);
  EXPECT_EQ(p.text("recordMessage"), "Recording…");
  p.r.pass(2.5);
  p.act("btnRecordLine");
  ASSERT_TRUE(p.r.main().recorder().waitForKeeping(30000));
  p.r.pass(0.2);
  EXPECT_EQ(p.text("recordMessage"), "Saved.");
  p.act("btnBack");
  EXPECT_FALSE(p.panel->showingLine());
  EXPECT_NE(p.text("recordState1").find("Partly recorded"), std::string::npos) << p.text("recordState1");
  p.act("btnDelete1");
  EXPECT_NE(p.text("recordState1").find("Not recorded"), std::string::npos);
}

// The sound log's entries of what can be heard: the keep-alive loop plays at no volume.
bool audibleSound(const nlohmann::json& e) {
  return e.value("kind", "") == "sound" && e.value("channel", "") != "silence";
}

// What the sound log says played at `t`: its "play" entries not stopped since, by channel and
// file.
std::set<std::string> soundingAt(const std::vector<nlohmann::json>& log, double t) {
  std::set<std::string> sounding;
  for (const auto& e : log) {
    if (!audibleSound(e) || e.value("t", 0.0) > t) continue;
    const std::string id = e.value("channel", "") + " " + e.value("file", "");
    if (e.value("op", "") == "play") sounding.insert(id);
    if (e.value("op", "") == "stop") sounding.erase(id);
  }
  return sounding;
}

TEST(RecordBookPanel, NothingSoundsIntoATakeAndTheMusicComesBackWhenThePanelCloses) {
  Panel p({1080, 2400, "and", "phone"}, "en");
  ASSERT_TRUE(p.r.ok);
  p.r.host->log().setKeepInMemory(true);
  p.open();
  Audio& audio = *p.r.main().audio;
  ASSERT_TRUE(audio.isMusicPlaying());
  p.act("btnRecord1");
  std::ofstream(p.files.file("take.wav"), std::ios::binary) << runtime::test::voiceLikeWav(4);
  p.r.host->fileMicrophone()->setFile(p.files.file("take.wav"));
  // The gate's question may still be on; a scene sound besides.
  audio.file2("welcome1");
  p.r.pass(0.3);
  p.act("btnRecordLine");
  ASSERT_TRUE(p.r.main().recorder().recording());
  const double started = p.r.now();
  p.r.pass(1);
  // The home's welcome as its timer would ask for it in the middle of the take.
  audio.file1("welcome1");
  p.r.pass(2);
  p.act("btnRecordLine");
  const double stopped = p.r.now();
  ASSERT_TRUE(p.r.main().recorder().waitForKeeping(30000));
  p.r.pass(0.5);
  auto log = p.r.host->log().entries();
  EXPECT_EQ(soundingAt(log, started), std::set<std::string>{});
  for (const auto& e : log) {
    const double t = e.value("t", 0.0);
    if (audibleSound(e) && e.value("op", "") == "play" && t >= started && t <= stopped)
      ADD_FAILURE() << "played into the take at " << t << ": " << e.dump();
  }
  EXPECT_FALSE(audio.isMusicPlaying()) << "the music stays off while the line screens are open";
  p.act("btnBack");
  p.act("btnBack");
  EXPECT_FALSE(p.panel->visible());
  p.r.pass(1);
  EXPECT_TRUE(audio.isMusicPlaying());
  EXPECT_EQ(audio.musicName(), "realmoffantasy");
}

// Keys only, from the shelf's gear to a line and back, in both reading directions: the focus is
// drawn on the button the keys are on, Enter presses it, Back leaves one screen at a time.
TEST(RecordBookPanel, KeysWalkTheListAndTheLineAndBackLeavesThemInTurn) {
  for (const char* lang : {"en", "ar"}) {
    SCOPED_TRACE(lang);
    Panel p({1080, 2400, "and", "phone"}, lang);
    ASSERT_TRUE(p.r.ok);
    ASSERT_TRUE(p.r.runUntil([&] { return p.r.main().content && p.r.activeView() == "home"; }, 30));
    p.r.pass(9);
    namespace k = runtime::keys;
    const bool rtl = std::string(lang) == "ar";
    const int onward = rtl ? k::kLeft : k::kRight, backward = rtl ? k::kRight : k::kLeft;
    auto press = [&](int code) {
      p.r.main().onKeyDown(code);
      p.r.pass(0.1);
    };
    p.r.home().setOverBtnNr(-1);
    press(k::kEnter);
    ASSERT_TRUE(p.settings().visible());
    for (int i = 0; i < 7; ++i) press(k::kDown);
    press(k::kEnter);
    ParentalGate& gate = *p.r.home().pg;
    ASSERT_TRUE(gate.visible());
    for (int digit : {gate.rand1(), gate.rand2(), gate.rand3()}) gate.btnHandler(nullptr, digit + 1);
    p.r.pass(0.5);
    RecordBookPanel& panel = *p.settings().recordPanel;
    ASSERT_TRUE(panel.visible());
    auto lit = [&](const std::string& name) {
      auto* b = named(panel, name);
      return b && b->filter() != nullptr;
    };
    press(onward);
    EXPECT_EQ(panel.focused(), "btnListen1");
    EXPECT_TRUE(lit("btnListen1"));
    EXPECT_FALSE(lit("btnRecord1"));
    press(k::kDown);
    press(backward);
    EXPECT_EQ(panel.focused(), "btnRecord2");
    p.shot(std::string("record_keys_list_") + lang);
    press(k::kEnter);
    ASSERT_TRUE(panel.showingLine());
    EXPECT_EQ(p.r.main().recorder().book(), "book2");
    EXPECT_TRUE(lit("btnRecordLine"));
    press(k::kDown);
    press(onward);
    EXPECT_EQ(panel.focused(), "btnNextLine");
    p.shot(std::string("record_keys_line_") + lang);
    press(k::kEnter);
    EXPECT_EQ(p.r.main().recorder().current(), 1);
    EXPECT_TRUE(lit("btnNextLine")) << "the focus stays on its button when the screen is rebuilt";
    press(k::kBack);
    EXPECT_FALSE(panel.showingLine());
    EXPECT_TRUE(panel.visible());
    EXPECT_EQ(panel.focused(), "btnRecord2");
    EXPECT_TRUE(lit("btnRecord2"));
    press(k::kBack);
    EXPECT_FALSE(panel.visible());
    EXPECT_TRUE(p.settings().visible());
    EXPECT_TRUE(p.settings().iSoOver->visible()) << "the settings frame is back on the recording row";
    press(k::kBack);
    EXPECT_FALSE(p.settings().visible());
  }
}

class RecordBookShots : public ::testing::TestWithParam<std::tuple<Screen, const char*>> {};

TEST_P(RecordBookShots, ListLineAndPlayback) {
  const auto& [screen, lang] = GetParam();
  const std::string tag = std::string(screen.tag) + "_" + lang;
  Panel p(screen, lang);
  p.settingsShot = "record_settings_" + tag;
  p.open();
  p.shot("record_list_" + tag);
  p.act("btnRecord1");
  p.act("btnNextLine");
  std::ofstream(p.files.file("take.wav"), std::ios::binary) << runtime::test::voiceLikeWav(6);
  p.r.host->fileMicrophone()->setFile(p.files.file("take.wav"));
  p.act("btnRecordLine");
  p.r.pass(1.5);
  p.shot("record_line_" + tag);
  p.r.pass(4.5);
  p.act("btnRecordLine");
  ASSERT_TRUE(p.r.main().recorder().waitForKeeping(30000));
  p.r.pass(0.2);
  p.act("btnBack");
  p.act("btnBack");
  p.r.main().so->write("isSub", true);
  ASSERT_TRUE(p.r.app->changeView("book1", ""));
  auto* book = dynamic_cast<ViewBook*>(p.r.main().content->activeView());
  ASSERT_NE(book, nullptr);
  // Into the recorded line, a second after its highlight began.
  ASSERT_TRUE(p.r.runUntil(
      [&] {
        const auto& field = book->tSub ? book->tSub->field() : nullptr;
        return field && field->highlightCount() > 0 && book->tSub->alpha() > 0.99f;
      },
      60));
  p.shot("record_playback_" + tag);
}

INSTANTIATE_TEST_SUITE_P(Screens, RecordBookShots,
                         ::testing::Combine(::testing::Values(Screen{1080, 2400, "and", "phonePortrait"},
                                                              Screen{2400, 1080, "and", "phoneLandscape"},
                                                              Screen{1280, 720, "wia", "desktop"}),
                                            ::testing::Values("en", "ar")),
                         [](const auto& screenAndLanguage) {
                           return std::string(std::get<0>(screenAndLanguage.param).tag) + "_" +
                                  std::get<1>(screenAndLanguage.param);
                         });

}  // namespace
}  // namespace pb
