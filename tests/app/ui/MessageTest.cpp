// The message overlay: the toast's placement and timing, the info dialog's size prefix, buttons
// and layout, closing with and without an event, the optional object's ownership, and the
// editor with the native text entry.
#include <gtest/gtest.h>

#include "app/ui/Btn.h"
#include "app/ui/Message.h"
#include "app/ui/TextStage.h"
#include "app/ui/Txt.h"
#include "app/utils/App.h"
#include "support/UiFixture.h"

namespace pb {
namespace {

using engine::TouchPhase;

// Taps a button in the middle of its touch area, as a finger would.
void tapButton(test::UiFixture& f, const Btn& b) {
  // The centre is computed in the touch area's own coordinates and then converted to global ones,
  // so the tap lands correctly wherever the panel stands and also on scaled buttons, such as the
  // editor's at 0.7.
  const auto& q = b.touchArea();
  engine::Point p = q->localToGlobal({q->quadWidth() / 2, q->quadHeight() / 2});
  f.tap(p.x, p.y);
}

// The frame grows with the text, so expected positions are computed from its measured height. Read
// it after toast, info or multiline has laid the panel out.
double frameHeight(const Message& msg) {
  return msg.qFgBgBlack->quadHeight();
}

TEST(MessageToast, AtTheBottomInPortraitRisesStaysAndFades) {
  test::UiFixture f(1080, 1920);
  Message& msg = *f.m->msg;
  ASSERT_EQ(f.m->sHeight(), 1920u);
  msg.toast("Press back to close the app.", "bottom");
  EXPECT_TRUE(msg.visible());
  EXPECT_FALSE(msg.isBlocking());
  EXPECT_FALSE(msg.qBg->visible());
  EXPECT_EQ(msg.tMessage2->format().size, 40) << "portrait toasts use 40";
  // Stage height less the frame, less a bottom margin of 220 in portrait (100 in landscape), plus
  // the 30 that every vertical placement here adds.
  const double base = 1920 - frameHeight(msg) - 220 + 30;
  EXPECT_DOUBLE_EQ(msg.fgY(), base);
  // The panel starts 15 below fgY and ends 15 above it, so fgY is the midpoint of a 30-unit rise
  // and not a resting place.
  EXPECT_FLOAT_EQ(msg.fg->y(), base + 15);
  EXPECT_FLOAT_EQ(msg.fg->x(), 540);
  EXPECT_FLOAT_EQ(msg.fg->alpha(), 0);
  // The qualified call measures with the base class's width, whatever Txt itself declares under
  // that name.
  EXPECT_FLOAT_EQ(msg.qFgBg->quadWidth(), msg.tMessage2->DisplayObject::width() + 120);
  EXPECT_FLOAT_EQ(msg.qFgBg->quadHeight(), msg.tMessage2->DisplayObject::height() + 80);
  EXPECT_FLOAT_EQ(msg.qFgBgBlack->quadWidth(), msg.qFgBg->quadWidth() + 8);
  // The top edge is half of the 80 padding plus 4 of the 8-unit border: 40 + 4 = 44 above the
  // panel's origin.
  EXPECT_FLOAT_EQ(msg.qFgBgBlack->y(), -44);

  f.advance(0.3);
  EXPECT_FLOAT_EQ(msg.fg->y(), base - 15);
  EXPECT_FLOAT_EQ(msg.fg->alpha(), 1);
  // The clock now reads 0.3 + 1.69 = 1.99 s. The next step takes it to 2.01 s, which pins the
  // start of the fade at about 2 s after the toast call.
  f.advance(1.69);
  EXPECT_FALSE(msg.isHiding());
  f.advance(0.02);
  EXPECT_TRUE(msg.isHiding());
  EXPECT_TRUE(msg.visible());
  f.advance(0.31);
  EXPECT_FALSE(msg.visible());
}

TEST(MessageToast, ASecondToastRestartsTheClock) {
  test::UiFixture f;
  Message& msg = *f.m->msg;
  msg.toast("First");
  // Were the first toast's timer still running, it would start hiding at 2 s, only 1 s into the
  // second toast. The 1.9 s step below would then find the overlay hiding or gone.
  f.advance(1.0);
  msg.toast("Second");
  EXPECT_EQ(msg.tMessage2->text(), "Second");
  EXPECT_FLOAT_EQ(msg.fg->alpha(), 0) << "the show animation starts again";
  EXPECT_EQ(msg.tMessage2->format().size, 50) << "landscape toasts use 50";
  f.advance(1.9);
  EXPECT_FALSE(msg.isHiding());
  EXPECT_TRUE(msg.visible());
  f.advance(0.45);
  EXPECT_FALSE(msg.visible());
}

TEST(MessageToast, VerticalPositionsInLandscape) {
  test::UiFixture f;
  Message& msg = *f.m->msg;
  msg.toast("Hello", "top");
  EXPECT_DOUBLE_EQ(msg.fgY(), 100 + 30);
  msg.toast("Hello", "middle");
  // Half the stage height less half the frame centres the panel, before the common 30 is added.
  EXPECT_DOUBLE_EQ(msg.fgY(), 540 - frameHeight(msg) / 2 + 30);
  msg.toast("Hello", "bottom");
  EXPECT_DOUBLE_EQ(msg.fgY(), 1080 - frameHeight(msg) - 100 + 30);
}

TEST(MessageToast, ALongTextWrapsWithinNinetyPercentOfTheStage) {
  test::UiFixture f;
  Message& msg = *f.m->msg;
  std::string longText;
  for (int i = 0; i < 12; ++i) longText += "many words in a row ";
  msg.toast(longText);
  // 1728 is 0.9 of the 1920 stage width. A height over 100 at font size 50 shows that the text
  // broke into lines instead of shrinking to fit.
  EXPECT_LE(msg.tMessage2->DisplayObject::width(), 1728 + 0.5);
  EXPECT_GT(msg.tMessage2->DisplayObject::height(), 100);
}

TEST(MessageToast, ShowPutsTheOverlayOnTopOfTheRoot) {
  test::UiFixture f;
  Message& msg = *f.m->msg;
  msg.toast("one");
  auto later = std::make_shared<engine::Quad>(10, 10);
  // The new quad covers the overlay in drawing order, so the second toast has to move the overlay
  // back to the end of the child list. Index -1 counts from that end.
  f.m->content->addChild(later);
  msg.toast("two");
  EXPECT_EQ(f.m->content->getChildAt(-1).get(), &msg);
}

TEST(MessageInfo, SizePrefixPicksTheFontSizeAndText) {
  // A '#' near the start splits off a font size. With "60#Hi#there" only the part between the
  // first two marks is shown. A prefix that is no number, or is empty, gives size 0 rather than
  // the default 70, and "abcd#long prefix" stays whole because its mark comes too late.
  struct Case {
    const char* message;
    float size;
    const char* shown;
  } cases[] = {
      {"60#Hello", 60, "Hello"},
      {"60#Hi#there", 60, "Hi"},
      {"abc", 70, "abc"},
      {"Hi", 70, "Hi"},
      {"ab#x", 0, "x"},
      {"#x", 0, "x"},
      {"abcd#long prefix", 70, "abcd#long prefix"},
  };
  test::UiFixture f;
  Message& msg = *f.m->msg;
  for (const auto& c : cases) {
    msg.info(c.message);
    EXPECT_EQ(msg.tMessage2->text(), c.shown) << c.message;
    EXPECT_FLOAT_EQ(msg.tMessage2->baseSize(), c.size) << c.message;
  }
}

TEST(MessageInfo, BlocksAndDimsTheStage) {
  test::UiFixture f;
  Message& msg = *f.m->msg;
  msg.info("Are you sure?", "Title");
  EXPECT_TRUE(msg.isBlocking());
  EXPECT_TRUE(msg.qBg->visible());
  EXPECT_FLOAT_EQ(msg.qBg->quadWidth(), 1920);
  EXPECT_FLOAT_EQ(msg.qBg->quadHeight(), 1080);
  EXPECT_TRUE(msg.tMessage1->visible());
  EXPECT_TRUE(msg.btnOK->visible()) << "no functions at all still offers OK";
  EXPECT_FALSE(msg.btnCancel->visible());
  EXPECT_DOUBLE_EQ(msg.fgY(), 540 - frameHeight(msg) / 2 + 30);
  // Title at 0, message 10 below it, OK 40 below the message.
  const float titleH = msg.tMessage1->DisplayObject::height();
  EXPECT_FLOAT_EQ(msg.tMessage2->y(), titleH + 10);
  EXPECT_FLOAT_EQ(msg.btnOK->y(), msg.tMessage2->y() + msg.tMessage2->DisplayObject::height() + 40);
  // The panel ends 90 below the button's bottom edge, and its width follows the wider of the two
  // texts plus 120.
  EXPECT_FLOAT_EQ(msg.qFgBg->quadHeight(), msg.btnOK->y() + msg.btnOK->height() + 90);
  const float widest = std::max(msg.tMessage1->DisplayObject::width(), msg.tMessage2->DisplayObject::width());
  EXPECT_FLOAT_EQ(msg.qFgBg->quadWidth(), widest + 120);
  msg.hide();
  EXPECT_FALSE(msg.isBlocking());
}

TEST(MessageInfo, OnlyACancelFunctionShowsOnlyCancelCentred) {
  test::UiFixture f;
  Message& msg = *f.m->msg;
  int cancelled = 0;
  // A cancel function without an OK function hides OK, even though an OK label is passed.
  msg.info("Leave?", "", nullptr, false, "OK", nullptr, "No", [&] { ++cancelled; });
  EXPECT_FALSE(msg.btnOK->visible());
  EXPECT_TRUE(msg.btnCancel->visible());
  EXPECT_EQ(msg.btnCancel->text(), "No");
  EXPECT_FLOAT_EQ(msg.btnCancel->x(), 0);
  // Passing false for the fourth argument runs the show animation, so the tap waits until it is
  // over. Tests that pass true tap at once.
  f.advance(0.3);
  tapButton(f, *msg.btnCancel);
  EXPECT_EQ(cancelled, 1);
  EXPECT_FALSE(msg.visible());
}

TEST(MessageInfo, OkAndCancelShareThePanelByTheGapRule) {
  test::UiFixture f;
  Message& msg = *f.m->msg;
  int ok = 0, cancelled = 0;
  msg.info(
      "Leave the app?", "", nullptr, true, "Yes", [&] { ++ok; }, "", [&] { ++cancelled; }, 900);
  EXPECT_FLOAT_EQ(msg.qFgBg->quadWidth(), 900);
  EXPECT_EQ(msg.btnCancel->text(), "Cancel") << "the phrase when no label is given";
  EXPECT_FLOAT_EQ(msg.fg->y(), msg.fgY()) << "shown at once, 15 units lower than after the animation";
  // Three equal gaps share what the buttons leave free, rounded to a whole unit. With two buttons
  // 300 wide the gap is (900 - 600) / 3 = 100, and the centres lie at 200 for OK and -200 for
  // Cancel.
  const double gap = std::floor((900 - msg.btnOK->qWidth() - msg.btnCancel->qWidth()) / 3 + 0.5);
  EXPECT_FLOAT_EQ(msg.btnOK->x(), 450 - msg.btnOK->qWidth() / 2 - gap);
  EXPECT_FLOAT_EQ(msg.btnCancel->x(), -450 + msg.btnCancel->qWidth() / 2 + gap);
  tapButton(f, *msg.btnOK);
  EXPECT_EQ(ok, 1);
  EXPECT_EQ(cancelled, 0);
}

TEST(MessageInfo, HideWithoutAnEventOrWithAnotherTypeCallsNothing) {
  test::UiFixture f;
  Message& msg = *f.m->msg;
  int ok = 0;
  msg.info("Hi", "", nullptr, true, "OK", [&] { ++ok; });
  BtnEvent down{"down", msg.btnOK.get(), "OK", {}};
  msg.hide(&down);
  EXPECT_TRUE(msg.visible()) << "only an \"up\" closes";
  // Without an event the dialog closes but no callback runs, so a caller cannot learn of the
  // closing through its OK function.
  msg.hide();  // Enter or back
  EXPECT_FALSE(msg.visible());
  EXPECT_EQ(ok, 0);
}

TEST(MessageInfo, OptionalObjectIsReturnedOnOkAndDisposedWhenReplaced) {
  test::UiFixture f;
  Message& msg = *f.m->msg;
  auto kept = std::make_shared<engine::Quad>(300, 200);
  msg.info("Scan me", "", kept, true, "OK", [] {});
  EXPECT_EQ(kept->parent(), msg.fg.get());
  EXPECT_FLOAT_EQ(kept->y(), msg.tMessage2->y() + msg.tMessage2->DisplayObject::height() + 40 + 20);
  EXPECT_FLOAT_EQ(msg.btnOK->y(), kept->y() + 200 + 60);
  // OK detaches the object but leaves it undisposed, so the caller can use it again.
  tapButton(f, *msg.btnOK);
  EXPECT_EQ(kept->parent(), nullptr);
  EXPECT_FALSE(kept->isDisposed());

  auto replaced = std::make_shared<engine::Quad>(300, 200);
  msg.info("Scan me", "", replaced, true);
  // Any later message takes the panel over. The object still in it is detached and disposed, even
  // though the caller holds a shared pointer to it.
  msg.toast("Something else");
  EXPECT_EQ(replaced->parent(), nullptr);
  EXPECT_TRUE(replaced->isDisposed());
}

TEST(MessageEditor, OkBeforeTheFieldOpensGivesNothing) {
  test::UiFixture f;
  Message& msg = *f.m->msg;
  // Starting from "unset" proves that the callback really ran, since it delivers an empty text.
  std::string text = "unset", align = "unset";
  msg.multiline("Once", "left", false, "", [&](const std::string& t, const std::string& a) {
    text = t;
    align = a;
  });
  EXPECT_FALSE(f.textEntry.isShown());
  // The text entry opens only when the show animation ends, so this early OK finds no field to
  // read. The initial "Once" is not handed back.
  BtnEvent up{"up", msg.btnOK.get(), "OK", {}};
  msg.hide(&up);
  EXPECT_EQ(text, "");
  EXPECT_EQ(align, "unknow");
}

TEST(MessageEditor, OpensTheTextEntryAfterTheShowAndReturnsTextAndAlignment) {
  test::UiFixture f;
  Message& msg = *f.m->msg;
  std::string text, align;
  int cancelled = 0;
  msg.multiline(
      "Once", "center", false, "",
      [&](const std::string& t, const std::string& a) {
        text = t;
        align = a;
      },
      "", [&] { ++cancelled; });
  EXPECT_TRUE(msg.isBlocking());
  EXPECT_TRUE(msg.btnL->visible());
  EXPECT_FLOAT_EQ(msg.btnL->scaleX(), 0.7f);
  EXPECT_FLOAT_EQ(msg.btnOK->y(), 600);
  EXPECT_FLOAT_EQ(msg.qFgBg->quadWidth(), 1920 * 0.9f);
  EXPECT_DOUBLE_EQ(msg.fgY(), frameHeight(msg) / 4 + 30);
  // OK's x plus width falls short of 864, half of the 1728 panel, by the same amount that
  // separates OK from Cancel's x plus width.
  EXPECT_FLOAT_EQ(msg.btnOK->x() + msg.btnOK->width(),
                  864 - (msg.btnOK->x() - msg.btnCancel->x() - msg.btnCancel->width()));

  f.advance(0.3);
  ASSERT_TRUE(f.textEntry.isShown());
  EXPECT_EQ(f.textEntry.text(), "Once");
  EXPECT_EQ(f.textEntry.style().align, runtime::TextAlign::Center);
  EXPECT_FLOAT_EQ(f.textEntry.style().fontSize, 64);
  EXPECT_EQ(f.textEntry.style().fontFamily, "Arial");
  const engine::Rect r = f.textEntry.rect();
  // The field starts 10 inside the frame's left edge, measured from the stage centre at 960.
  EXPECT_FLOAT_EQ(r.x, 960 - msg.qFgBgBlack->quadWidth() / 2 + 10);
  EXPECT_FLOAT_EQ(r.y, msg.fg->y());
  EXPECT_FLOAT_EQ(r.height, 560);

  f.textEntry.type(" upon");
  // The alignment buttons act on the text stage while the field is open, and OK then returns the
  // current alignment, not the "center" passed at the start.
  tapButton(f, *msg.btnR);
  EXPECT_EQ(f.m->textStage->align(), "right");
  tapButton(f, *msg.btnOK);
  EXPECT_EQ(text, "Once upon");
  EXPECT_EQ(align, "right");
  EXPECT_FALSE(f.textEntry.isShown());
  // Closing resets the alignment, so the callback must receive it before the text stage is
  // cleared.
  EXPECT_EQ(f.m->textStage->align(), "unknow");
  EXPECT_EQ(cancelled, 0);
}

TEST(TextStage, PlacesTheFieldInPhysicalPixelsBelowTheTopMargin) {
  test::UiFixture f;
  f.stage->setContentScaleFactor(2);
  TextStage ts(f.m.get());
  EXPECT_EQ(ts.align(), "unknow");
  EXPECT_EQ(ts.text(), "");
  // An unknown alignment falls back to "center". Position, size and font are doubled by the scale
  // factor, 10 to 20 and 64 to 128, while the top margin is added unscaled: 20 * 2 + marginTop.
  ts.multiline("abc", "whatever", 10, 20, 300, 400);
  EXPECT_EQ(ts.align(), "center");
  EXPECT_EQ(ts.text(), "abc");
  EXPECT_FLOAT_EQ(f.textEntry.style().fontSize, 128);
  EXPECT_TRUE(f.textEntry.style().bold);
  EXPECT_EQ(f.textEntry.style().color, 0u);
  const engine::Rect r = f.textEntry.rect();
  EXPECT_FLOAT_EQ(r.x, 20);
  EXPECT_FLOAT_EQ(r.y, 40 + f.m->app->marginTop());
  EXPECT_FLOAT_EQ(r.width, 600);
  EXPECT_FLOAT_EQ(r.height, 800);
  ts.setAlign("left");
  EXPECT_EQ(ts.align(), "left");
  ts.destroy();
  // A second destroy must be harmless, as the field is already closed.
  ts.destroy();
  EXPECT_FALSE(f.textEntry.isShown());
}

}  // namespace
}  // namespace pb
