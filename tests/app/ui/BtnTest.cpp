// The button: its event rules over real touch sequences, its option record, the composed strip
// shared through the texture registry, the pressed look and the rebuild on a text change.
#include <gtest/gtest.h>

#include <functional>

#include "app/ui/Btn.h"
#include "app/ui/BtnOptions.h"
#include "app/ui/Txt.h"
#include "support/UiFixture.h"

namespace pb {
namespace {

using engine::TouchPhase;

struct Step {
  TouchPhase phase;
  float x, y;
};

// One row of the table: a null `configure` leaves the options at their defaults, and `events` is
// the full expected list in order, empty when the button must stay silent. `scale` is the button's
// own, while the steps stay in stage units.
struct TouchCase {
  const char* name;
  std::function<void(BtnOptions&)> configure;
  std::vector<Step> steps;
  std::vector<std::string> events;
  float scale = 1;
};

// A picture-less button at (100, 100): its 100 x 100 touch area spans 100..200 on the stage
// (100..150 at scale 0.5). Steps start at (150, 150) unless the case says otherwise.
const TouchCase kTouchCases[] = {
    {"tap", nullptr, {{TouchPhase::Began, 150, 150}, {TouchPhase::Ended, 150, 150}}, {"down", "up"}},
    {"leaveAndComeBackStaysOut",
     nullptr,
     {{TouchPhase::Began, 150, 150},
      {TouchPhase::Moved, 155, 150},
      {TouchPhase::Moved, 300, 150},
      {TouchPhase::Moved, 150, 150},
      {TouchPhase::Ended, 150, 150}},
     {"down", "out", "upOut"}},
    {"leaveAndComeBackWithInAfterOut",
     [](BtnOptions& o) { o.setAllowInAfterOut(true); },
     {{TouchPhase::Began, 150, 150},
      {TouchPhase::Moved, 155, 150},
      {TouchPhase::Moved, 300, 150},
      {TouchPhase::Moved, 150, 150},
      {TouchPhase::Ended, 150, 150}},
     {"down", "out", "in", "up"}},
    {"dragDistanceCancelsWhenNotIgnored",
     [](BtnOptions& o) { o.setIgnoreMoveDistance(false); },
     {{TouchPhase::Began, 150, 150},
      {TouchPhase::Moved, 160, 150},
      {TouchPhase::Moved, 185, 150},  // 35 units from the start, still over the button
      {TouchPhase::Moved, 150, 150},
      {TouchPhase::Ended, 150, 150}},
     {"down", "out", "upOut"}},
    {"firstMoveOutsideEmitsNoOut",
     nullptr,
     {{TouchPhase::Began, 150, 150},
      {TouchPhase::Moved, 300, 150},
      {TouchPhase::Moved, 150, 150},
      {TouchPhase::Ended, 150, 150}},
     {"down", "up"}},
    {"moveMomentD",
     [](BtnOptions& o) { o.setEventMoveMoment("d"); },
     {{TouchPhase::Began, 150, 150},
      {TouchPhase::Moved, 160, 150},
      {TouchPhase::Moved, 190, 150},  // crosses 30 units: no "move" yet
      {TouchPhase::Moved, 195, 150},
      {TouchPhase::Moved, 300, 150},  // "move" comes before the "out" of the same move
      {TouchPhase::Moved, 320, 150},
      {TouchPhase::Ended, 320, 150}},
     {"down", "move", "move", "out", "move", "upOut"}},
    {"moveMomentTD",
     [](BtnOptions& o) { o.setEventMoveMoment("td"); },
     {{TouchPhase::Began, 150, 150},
      {TouchPhase::Moved, 160, 150},
      {TouchPhase::Moved, 190, 150},
      {TouchPhase::Moved, 195, 150},
      {TouchPhase::Moved, 300, 150},
      {TouchPhase::Moved, 320, 150},  // no longer pressed before this move
      {TouchPhase::Ended, 320, 150}},
     {"down", "move", "move", "out", "upOut"}},
    {"moveMomentA",
     [](BtnOptions& o) { o.setEventMoveMoment("a"); },
     {{TouchPhase::Began, 150, 150},
      {TouchPhase::Moved, 160, 150},
      {TouchPhase::Moved, 300, 150},
      {TouchPhase::Ended, 300, 150}},
     {"down", "move", "out", "move", "upOut"}},
    {"moveMomentT",
     [](BtnOptions& o) { o.setEventMoveMoment("t"); },
     {{TouchPhase::Began, 150, 150},
      {TouchPhase::Moved, 160, 150},
      {TouchPhase::Moved, 300, 150},
      {TouchPhase::Moved, 150, 150},
      {TouchPhase::Ended, 150, 150}},
     {"down", "move", "out", "upOut"}},
    {"inactiveEmitsNothing",
     [](BtnOptions& o) { o.setIsActive(false); },
     {{TouchPhase::Began, 150, 150}, {TouchPhase::Moved, 300, 150}, {TouchPhase::Ended, 300, 150}},
     {}},
    {"distanceIsMeasuredInStageUnits",
     [](BtnOptions& o) { o.setIgnoreMoveDistance(false); },
     {{TouchPhase::Began, 110, 110},
      {TouchPhase::Moved, 112, 110},
      {TouchPhase::Moved, 130, 110},  // 20 stage units, 40 of the half-size button's own
      {TouchPhase::Ended, 130, 110}},
     {"down", "up"},
     0.5f},
};

class BtnTouchTest : public ::testing::TestWithParam<TouchCase> {};

// Plays one row on a fresh stage and records the events twice, through the callback given to the
// constructor and through listeners on the button. Both records must equal the row's list, so a
// missing, extra or misplaced event fails on either path.
TEST_P(BtnTouchTest, EmitsTheEventsOfTheSequence) {
  const TouchCase& c = GetParam();
  test::UiFixture f;
  auto options = std::make_shared<BtnOptions>();
  if (c.configure) c.configure(*options);
  std::vector<std::string> events, plain;
  std::vector<std::string> names;
  // Declared apart from its making because the callback captures it by reference: by the time a
  // touch arrives it holds the finished button, which each event must name as its target.
  std::shared_ptr<Btn> btn;
  btn = std::make_shared<Btn>(
      f.m.get(), std::vector<std::string>{"", "", "", "hotspot"},
      [&](const BtnEvent& e) {
        events.push_back(e.type);
        names.push_back(e.targetName);
        EXPECT_EQ(e.target, btn.get());
      },
      options);
  // These are all the types the table expects; an event of another type would show in the
  // callback's record but not in this one.
  for (auto type : {"down", "up", "upOut", "move", "out", "in"}) {
    btn->addEventListener(type, [&plain](engine::Event& e) { plain.push_back(e.type()); });
  }
  btn->setPosition(100, 100);
  btn->setScale(c.scale);
  f.stage->addChild(btn);
  for (const Step& s : c.steps) f.touch(s.phase, s.x, s.y);
  EXPECT_EQ(events, c.events);
  EXPECT_EQ(plain, c.events) << "every event also goes out as a plain event on the button";
  // The fourth string handed to the button is the name its events carry.
  for (const auto& n : names) EXPECT_EQ(n, "hotspot");
  // Each sequence finishes with Ended, so no row may leave the button pressed, not even after the
  // finger slid away or the button was inactive.
  EXPECT_FALSE(btn->isTouch());
}

// The row's name becomes part of the test's name, so it must be unique and made of letters, digits
// and underscores, as googletest demands.
INSTANTIATE_TEST_SUITE_P(Sequences, BtnTouchTest, ::testing::ValuesIn(kTouchCases),
                         [](const auto& p) { return std::string(p.param.name); });

TEST(BtnOptions, DefaultsAndNotGivenMarks) {
  BtnOptions o;
  EXPECT_TRUE(o.isActive());
  // -1 marks a value as not given, and the default is kept in a field of its own: the width reads
  // -1 here while 100 waits beside it. Code that reads an option must tell the mark from a real
  // size, colour or alpha.
  EXPECT_EQ(o.qWidth(), -1);
  EXPECT_EQ(o.qDefaultWidth(), 100);
  EXPECT_EQ(o.qDefaultHeight(), 100);
  EXPECT_EQ(o.qColor(), -1);
  // 16711680 is 0xFF0000 and 14483456 is 0xDD0000, a slightly darker red for the pressed state.
  EXPECT_EQ(o.qDefaultColor(), 16711680);
  EXPECT_EQ(o.qDefaultColorTouch(), 14483456);
  EXPECT_EQ(o.qAlpha(), -1);
  EXPECT_EQ(o.qAlphaTouch(), -1);
  EXPECT_EQ(o.qAlternativeAlpha(), 1);
  EXPECT_EQ(o.bgMultiplerCenterDefault(), 1);
  EXPECT_EQ(o.bgScale(), 1);
  EXPECT_EQ(o.tSize(), -1);
  EXPECT_TRUE(o.tWordWrap());
  EXPECT_EQ(o.tDefaultWidth(), 200);
  EXPECT_TRUE(o.ignoreMoveDistance());
  EXPECT_FALSE(o.allowInAfterOut());
  EXPECT_EQ(o.eventMoveMoment(), "n");
  EXPECT_FALSE(o.holdLoadFg());
}

TEST(BtnOptions, ConstructorParsesColoursAndFillsPressedLook) {
  // The arguments go by position: touch size change, width, height, colour. The constructor turns
  // colour 15 into 0xFFFFFF, and the pressed colour copies the result, not the 15.
  BtnOptions white(0, -1, -1, 15);
  EXPECT_EQ(white.qColor(), 0xFFFFFF);
  EXPECT_EQ(white.qColorTouch(), 0xFFFFFF) << "an absent pressed colour takes the parsed colour";
  // Here the pressed colour is given as 15 and parsed on its own, so it does not take 0x123456.
  // The pressed alpha is passed as -1 and so copies 0.4.
  BtnOptions both(-10, 300, 200, 0x123456, 15, 0.4, -1, 5);
  EXPECT_EQ(both.touchSizeMod(), -10);
  EXPECT_EQ(both.qWidth(), 300);
  EXPECT_EQ(both.qHeight(), 200);
  EXPECT_EQ(both.qColorTouch(), 0xFFFFFF);
  EXPECT_DOUBLE_EQ(both.qAlphaTouch(), 0.4) << "an absent pressed alpha takes the alpha";
  EXPECT_EQ(both.addTouchArea(), 5);

  // Only the constructor parses colours and fills in the pressed look. Through a setter 15 stays
  // 15, and the pressed colour and alpha keep what they had.
  both.setQColor(15);
  both.setQAlpha(0.9);
  EXPECT_EQ(both.qColor(), 15) << "setters store as given";
  EXPECT_EQ(both.qColorTouch(), 0xFFFFFF);
  EXPECT_DOUBLE_EQ(both.qAlphaTouch(), 0.4);
  // Positions may be negative, -200 being a real place above the content; only -1 is the mark.
  both.setIconTop(-200);
  EXPECT_EQ(both.iconTop(), -200);
}

TEST(BtnOptions, MoveMomentAcceptsOnlyKnownValues) {
  BtnOptions o;
  for (const char* v : {"a", "t", "d", "td", "n"}) {
    o.setEventMoveMoment(v);
    EXPECT_EQ(o.eventMoveMoment(), v);
  }
  // The loop above ended on "n", which is also the default. Starting from "td" shows that a
  // refused value keeps the last good one and does not fall back to the default.
  o.setEventMoveMoment("td");
  for (const char* bad : {"x", "", "D", "tdd"}) {
    o.setEventMoveMoment(bad);
    EXPECT_EQ(o.eventMoveMoment(), "td");
  }
}

// With no strings and no options the touch area is the button's whole look: the default 100 x 100
// in the default red, fully opaque, and the darker red while pressed.
TEST(Btn, PictureLessButtonIsAnOpaqueRedSquare) {
  test::UiFixture f;
  Btn b(f.m.get());
  EXPECT_EQ(b.qWidth(), 100);
  EXPECT_EQ(b.qHeight(), 100);
  const auto& q = b.touchArea();
  EXPECT_EQ(q->color(), 0xFF0000u);
  EXPECT_FLOAT_EQ(q->alpha(), 1);
  b.setIsTouch(true);
  EXPECT_EQ(q->color(), 14483456u);
  EXPECT_FLOAT_EQ(q->alpha(), 1);
  EXPECT_EQ(b.name(), "");
  EXPECT_EQ(b.text(), "");
  b.setTAlign("right");  // no label: nothing to do
  EXPECT_FLOAT_EQ(b.touchBounds().x, 0);
  EXPECT_FLOAT_EQ(b.touchBounds().width, 100);
}

// The strings stand for icon, text, strip, name and foreground file, and trailing ones may be left
// out. With no name given the button goes by its text. Its touch area takes the label's measured
// size and stays at alpha 0 even when pressed, so the label alone is seen.
TEST(Btn, TextOnlyButtonHasAnInvisibleTouchAreaOfTheLabelsSize) {
  test::UiFixture f;
  Btn b(f.m.get(), {"", "Play"});
  ASSERT_TRUE(b.label());
  EXPECT_EQ(b.name(), "Play");
  EXPECT_EQ(b.label()->format().size, 128);
  EXPECT_EQ(b.label()->format().color, 0xFFFFFFu);
  EXPECT_EQ(b.label()->format().font, "PoppinsSB");
  // The qualified call reads the size as DisplayObject gives it, whatever the label's own class
  // may define under the same name.
  const float lw = b.label()->DisplayObject::width(), lh = b.label()->DisplayObject::height();
  EXPECT_GT(lw, 0);
  EXPECT_FLOAT_EQ(b.qWidth(), lw);
  EXPECT_FLOAT_EQ(b.qHeight(), lh);
  EXPECT_FLOAT_EQ(b.touchArea()->alpha(), 0);
  b.setIsTouch(true);
  EXPECT_FLOAT_EQ(b.touchArea()->alpha(), 0);
  EXPECT_FLOAT_EQ(b.contentGroup()->scaleX(), 1) << "touchSizeMod 0 changes nothing";
}

TEST(Btn, PressedAlphaLeftUnsetFallsBackOnAPictureButton) {
  test::UiFixture f;
  auto o = std::make_shared<BtnOptions>(-10);
  // The alpha comes through the setter, which does not fill in the pressed alpha. That one is
  // still not given, so pressing drops the touch area from 0.5 to 0 where the constructor's rule
  // would have kept 0.5.
  o->setQAlpha(0.5);
  Btn b(f.m.get(), {"", "Go"}, nullptr, o);
  EXPECT_FLOAT_EQ(b.touchArea()->alpha(), 0.5f);
  const float w = b.contentGroup()->width();
  b.setIsTouch(true);
  EXPECT_FLOAT_EQ(b.touchArea()->alpha(), 0);
  // The touch size change is in units of width, not a factor: a content 200 wide shrinks to 190, a
  // scale of 0.95. The height takes the same scale, which keeps the proportions.
  EXPECT_NEAR(b.contentGroup()->width(), w - 10, 0.01);
  EXPECT_FLOAT_EQ(b.contentGroup()->scaleY(), b.contentGroup()->scaleX());
  // Switching the button off in mid-press must also end the press, or it would stay shrunken and
  // see-through.
  b.setIsActive(false);
  EXPECT_FALSE(b.isTouch());
  EXPECT_FLOAT_EQ(b.touchArea()->alpha(), 0.5f);
  EXPECT_FLOAT_EQ(b.contentGroup()->scaleX(), 1);
}

TEST(Btn, LabelFollowsItsPlacementOptions) {
  test::UiFixture f;
  auto o = std::make_shared<BtnOptions>();
  o->setTSize(50);
  // The label is made at 100 and scaled by 0.5, so it still shows at the 50 asked for.
  o->setTSizeUpRescale(true);
  o->setTLeft(10);
  o->setTTop(5);
  Btn placed(f.m.get(), {"", "Hi"}, nullptr, o);
  const auto& l = placed.label();
  EXPECT_EQ(l->format().size, 100) << "made at twice the size";
  EXPECT_FLOAT_EQ(l->scaleX(), 0.5f) << "and shown at half scale";
  EXPECT_EQ(l->format().hAlign, engine::HAlign::Left);
  EXPECT_EQ(l->format().vAlign, engine::VAlign::Top);
  // A label placed by its left and top edges has its pivot in that corner, so x and y are the very
  // numbers given.
  EXPECT_FLOAT_EQ(l->pivotX(), 0);
  EXPECT_FLOAT_EQ(l->pivotY(), 0);
  EXPECT_FLOAT_EQ(l->x(), 10);
  EXPECT_FLOAT_EQ(l->y(), 5);

  // No size is set here. Doubling must start from the default 128; doubling the mark would ask for
  // a size of -2.
  auto unsized = std::make_shared<BtnOptions>();
  unsized->setTSizeUpRescale(true);
  Btn doubled(f.m.get(), {"", "Hi"}, nullptr, unsized);
  EXPECT_EQ(doubled.label()->format().size, 256) << "the default size doubled, not the not-given mark";
  EXPECT_EQ(doubled.label()->format().hAlign, engine::HAlign::Center);
  // With no edge given the label is centred, its pivot halfway along the text field.
  EXPECT_FLOAT_EQ(doubled.label()->pivotX(), doubled.label()->field()->width() / 2);
}

// Registers the three parts of a strip "btn4": end caps 60 wide and a centre of 20 that repeats.
// With n centres the strip is 60 + 20 * n + 60 wide, which is 140 for one.
class BtnStripTest : public ::testing::Test {
 protected:
  void SetUp() override {
    f.addTexture("btn4L", 60, 120);
    f.addTexture("btn4C", 20, 120);
    f.addTexture("btn4R", 60, 120);
  }
  test::UiFixture f;
};

TEST_F(BtnStripTest, StripIsComposedOnceAndSharedByName) {
  Btn first(f.m.get(), {"", "OK", "btn4"});
  const int labelW = static_cast<int>(first.label()->DisplayObject::width());
  // Rounds the label's width up to whole centre pieces: a label 45 wide needs (45 + 19) / 20 = 3,
  // which cover 60. The count goes into the texture's name, so strips of equal length share one
  // texture.
  const int n = (labelW + 19) / 20;
  const std::string name = "btn4_" + std::to_string(n);
  ASSERT_TRUE(f.m->isTexture(name));
  ASSERT_TRUE(first.strip());
  EXPECT_FLOAT_EQ(first.strip()->width(), 60 + 20 * n + 60);
  // The icon-less button is as wide as its strip, not as its label.
  EXPECT_FLOAT_EQ(first.qWidth(), 120 + 20 * n) << "the touch area covers the strip";
  EXPECT_EQ(first.getChildIndex(first.touchArea().get()), first.numChildren() - 1)
      << "over a strip the touch area lies above the content";

  // The same text needs the same count and so asks for the same name; equal textures show that the
  // second button took the first one's.
  Btn second(f.m.get(), {"", "OK", "btn4"});
  EXPECT_EQ(second.strip()->texture(), first.strip()->texture());
}

TEST_F(BtnStripTest, ARegisteredStripIsUsedWithoutComposing) {
  // The count is 2 + 1 = 3, hence the name "btn4_3". Composing it would give 60 + 60 + 60 = 180,
  // so a width of 333 can only come from the registered texture.
  auto cached = f.addTexture("btn4_3", 333, 77);
  auto o = std::make_shared<BtnOptions>();
  o->setBgMultiplerCenter(2);
  o->setBgMultiplerCenterMod(1);
  Btn b(f.m.get(), {"", "", "btn4"}, nullptr, o);
  EXPECT_EQ(b.strip()->texture(), cached);
  EXPECT_FLOAT_EQ(b.strip()->width(), 333);
}

TEST_F(BtnStripTest, StripWithoutIconOrTextUsesTheDefaultCount) {
  auto o = std::make_shared<BtnOptions>();
  // With nothing to measure the count falls back to the default of 1. The scale acts on the
  // finished strip only: the name is still "btn4_1" and the texture is not composed anew for it.
  o->setBgScale(0.5);
  Btn b(f.m.get(), {"", "", "btn4"}, nullptr, o);
  EXPECT_TRUE(f.m->isTexture("btn4_1"));
  EXPECT_FLOAT_EQ(b.strip()->width(), 70) << "(60 + 20 + 60) at scale 0.5";
}

TEST_F(BtnStripTest, IconPlacementFollowsTheEdges) {
  f.addTexture("ico", 40, 40);
  // The icon is 40 x 40 and x, y give its centre. Left edge 10 puts it at 10 + 20 = 30, top edge
  // -200 at -200 + 20 = -180. Right inset 5 gives 140 - 5 - 20 = 115, bottom inset 8 gives 120 - 8
  // - 20 = 92.
  struct Case {
    int left, right, top, bottom;
    float x, y;
  } cases[] = {
      {-1, -1, -1, -1, 70, 60},      // centred on a strip of 140 x 120
      {10, -1, -200, -1, 30, -180},  // left edge at 10, top edge 200 above the content
      {-1, 5, -1, 8, 115, 92},       // right and bottom edges inset
  };
  for (const auto& c : cases) {
    auto o = std::make_shared<BtnOptions>();
    // Fixing the count at one keeps the strip at 140 x 120, which the expected numbers rely on.
    o->setBgMultiplerCenter(1);
    o->setIconLeft(c.left);
    o->setIconRight(c.right);
    o->setIconTop(c.top);
    o->setIconBottom(c.bottom);
    Btn b(f.m.get(), {"ico", "", "btn4"}, nullptr, o);
    EXPECT_FLOAT_EQ(b.iconX(), c.x) << c.left << "/" << c.right;
    EXPECT_FLOAT_EQ(b.iconY(), c.y) << c.top << "/" << c.bottom;
  }
}

TEST_F(BtnStripTest, TextChangeRebuildsFromTheSharedRecord) {
  f.addTexture("ico", 40, 40);
  auto o = std::make_shared<BtnOptions>();
  o->setTSize(40);
  Btn b(f.m.get(), {"ico", "Hi", "btn4"}, nullptr, o);
  // These are kept to compare identity afterwards: a rebuild must reuse the icon and the touch
  // area but make a new label.
  auto icon = b.icon();
  auto area = b.touchArea();
  auto label = b.label();
  const double before = b.qWidth();

  // Changed after the button was made, with nobody telling the button. It holds the same record
  // and reads it again in setText(), so the new leading shows: 0.5 of size 40 is 20 units.
  o->setTLeading(0.5);
  b.setText("A much longer title");
  EXPECT_EQ(b.text(), "A much longer title");
  EXPECT_EQ(b.icon(), icon) << "the icon object is kept";
  EXPECT_EQ(b.touchArea(), area) << "the touch area object is kept";
  EXPECT_NE(b.label(), label);
  EXPECT_FLOAT_EQ(b.label()->format().leading, 0.5f * 40);
  EXPECT_GT(b.qWidth(), before) << "the touch area follows the wider content";
  // The kept touch area must be resized along with the reported width, or touches would still
  // follow the old text.
  EXPECT_FLOAT_EQ(area->quadWidth(), b.qWidth());

  // A width set in the options wins over the content, even for a text as short as "x".
  o->setQWidth(500);
  b.setText("x");
  EXPECT_EQ(b.qWidth(), 500);
}

TEST_F(BtnStripTest, DestroyKeepsWhatTheCallerAsksFor) {
  f.addTexture("ico", 40, 40);
  Btn b(f.m.get(), {"ico", "Hi", "btn4"});
  // The two flags spare the icon and the touch area, as a rebuild needs; the label and the strip
  // go regardless.
  b.destroy(false, false);
  EXPECT_TRUE(b.icon());
  EXPECT_TRUE(b.touchArea());
  EXPECT_FALSE(b.label());
  EXPECT_FALSE(b.strip());
  // Without arguments everything goes. It also has to work on a button already taken apart by the
  // first call.
  b.destroy();
  EXPECT_FALSE(b.icon());
  EXPECT_FALSE(b.touchArea());
}

TEST(Btn, FileForegroundLoadsOnceAndGatesTouchesWhenHeld) {
  test::UiFixture f;
  auto o = std::make_shared<BtnOptions>();
  o->setQWidth(200);
  o->setQHeight(100);
  // Holding means that making the button asks for no picture; the load starts when
  // createAndAlignFg() is called.
  o->setHoldLoadFg(true);
  o->setFgLeft(10);
  o->setFgTop(0);
  std::vector<std::string> events;
  auto b = std::make_shared<Btn>(
      f.m.get(), std::vector<std::string>{"", "", "", "cover", "content/home/cover.webp"},
      [&](const BtnEvent& e) { events.push_back(e.type); }, o);
  f.stage->addChild(b);
  EXPECT_TRUE(f.images.requestedPaths().empty()) << "a held foreground waits for its owner";
  // The point lies well inside the 200 x 100 area, so only the wait for the foreground can keep
  // the button silent.
  f.tap(50, 50);
  EXPECT_TRUE(events.empty()) << "touches wait for the foreground";

  // Counts the calls of the completion callback, which must come exactly once, after the picture
  // has arrived.
  int afterLoad = 0;
  b->createAndAlignFg([&] { ++afterLoad; });
  ASSERT_EQ(f.images.requestedPaths().size(), 1u);
  EXPECT_EQ(f.images.requestedPaths()[0], "content/home/cover.webp");
  ASSERT_TRUE(f.images.completeNext(80, 60));
  EXPECT_EQ(afterLoad, 1);
  ASSERT_TRUE(b->fgTexture());
  // The texture takes the button's name, the fourth string, not the file's path.
  EXPECT_EQ(b->fgTexture()->name, "cover");
  ASSERT_TRUE(b->foreground());
  EXPECT_FLOAT_EQ(b->foreground()->x(), 10) << "left edge 10 units inside the touch area";
  EXPECT_FLOAT_EQ(b->foreground()->y(), 0);
  // The same tap that was swallowed before now gets through, so the load alone opened the button.
  f.tap(50, 50);
  EXPECT_EQ(events, (std::vector<std::string>{"down", "up"}));
}

TEST(Btn, FailedForegroundLeavesAHeldButtonDeaf) {
  test::UiFixture f;
  auto o = std::make_shared<BtnOptions>();
  o->setHoldLoadFg(true);
  int events = 0, afterLoad = 0;
  auto b = std::make_shared<Btn>(
      f.m.get(), std::vector<std::string>{"", "", "", "x", "content/missing.png"},
      [&](const BtnEvent&) { ++events; }, o);
  f.stage->addChild(b);
  b->createAndAlignFg([&] { ++afterLoad; });
  // After a failed load the completion callback is not called and no foreground appears. The
  // button goes on ignoring touches, so an owner that holds the foreground cannot count on the
  // callback to learn of a failure.
  ASSERT_TRUE(f.images.failNext(1, "missing"));
  f.tap(50, 50);
  EXPECT_EQ(afterLoad, 0);
  EXPECT_EQ(events, 0);
  EXPECT_FALSE(b->foreground());
}

}  // namespace
}  // namespace pb
