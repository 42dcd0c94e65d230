// The harness's layout check on small display lists: each kind of fault it must name, and the
// arrangements it must leave alone (backdrops, layers over layers, content scrolled out of a
// window, hidden objects).
#include <gtest/gtest.h>

#include "engine/TextTestSupport.h"
#include "engine/display/DisplayObjectContainer.h"
#include "engine/display/Image.h"
#include "engine/display/Quad.h"
#include "engine/render/Texture.h"
#include "engine/text/TextField.h"
#include "runtime/host/LayoutCheck.h"

namespace pb::runtime {
namespace {

using engine::DisplayObjectContainer;
using engine::Quad;

// Builds small display trees by hand and passes them to LayoutCheck::run together with the
// rectangle that counts as visible. The answer is a list of problem texts, empty when nothing is
// wrong. The helpers give their objects a name or a text that a problem can be searched for, and
// mentions() does the searching. Positions are picked against the 1920 by 1080 stage, so an
// expected fault can be worked out from the numbers in the tree.
const engine::Rect kStage{0, 0, 1920, 1080};

std::shared_ptr<Quad> control(const std::string& name, float x, float y, float w, float h) {
  auto q = std::make_shared<Quad>(w, h);
  q->setName(name);
  q->setPosition(x, y);
  q->addTouchListener([](engine::TouchEvent&) {});
  return q;
}

// With word wrap off the text stays on one line, so a long one can only grow sideways. All labels
// share one name, which is why the tests look for their text instead.
std::shared_ptr<engine::TextField> label(const std::string& text, float boxWidth, engine::AutoSize mode) {
  engine::TextFormat f;
  f.size = 40;
  engine::TextOptions o;
  o.autoSize = mode;
  o.wordWrap = false;
  auto t = std::make_shared<engine::TextField>(boxWidth, 60, text, f, o);
  t->setFontRegistry(&engine::testing::testFonts());
  t->setName("label");
  return t;
}

std::shared_ptr<engine::Image> picture(const std::string& name, float x, float y, float w, float h) {
  auto i = std::make_shared<engine::Image>(engine::Texture::empty(w, h));
  i->setName(name);
  i->setPosition(x, y);
  return i;
}

// A scrolling window of the stage's size over `content`, as the home shelf has.
std::shared_ptr<DisplayObjectContainer> scrollWindow(const std::shared_ptr<DisplayObjectContainer>& content) {
  auto list = std::make_shared<DisplayObjectContainer>();
  list->addChild(content);
  auto window = std::make_shared<Quad>(kStage.width, kStage.height);
  list->addChild(window);
  content->setMask(window);
  return list;
}

// Both fragments must stand in the same problem: "overlap" in one message and "panel/left" in
// another is no match. An empty b asks for a alone.
bool mentions(const std::vector<std::string>& problems, const std::string& a, const std::string& b = "") {
  for (const auto& p : problems) {
    if (p.find(a) != std::string::npos && (b.empty() || p.find(b) != std::string::npos)) return true;
  }
  return false;
}

TEST(LayoutCheck, NamesControlsOffTheStageAndOverlappingSiblings) {
  auto root = std::make_shared<DisplayObjectContainer>();
  auto panel = std::make_shared<DisplayObjectContainer>();
  panel->setName("panel");
  root->addChild(panel);
  panel->addChild(control("inside", 100, 100, 200, 100));
  panel->addChild(control("pastRight", 1800, 100, 200, 100));
  panel->addChild(control("left", 400, 400, 200, 100));
  panel->addChild(control("right", 550, 400, 200, 100));  // 50 units over "left"
  // A button whose touch area is a clear quad shows as far as the button does.
  auto button = std::make_shared<DisplayObjectContainer>();
  button->setName("gear");
  button->setAlpha(0.5f);
  auto touchArea = control("", 1850, 600, 200, 200);
  touchArea->setAlpha(0);
  button->addChild(touchArea);
  panel->addChild(button);
  auto problems = LayoutCheck::run(*root, kStage);
  EXPECT_TRUE(mentions(problems, "off the visible stage", "panel/gear"));
  EXPECT_TRUE(mentions(problems, "off the visible stage", "pastRight"));
  EXPECT_FALSE(mentions(problems, "off the visible stage", "inside"));
  EXPECT_TRUE(mentions(problems, "overlap", "panel/left")) << ::testing::PrintToString(problems);
  EXPECT_TRUE(mentions(problems, "overlap", "panel/right"));
  EXPECT_EQ(problems.size(), 3u) << ::testing::PrintToString(problems);
}

TEST(LayoutCheck, LeavesBackdropsLayersHiddenAndScrolledObjectsAlone) {
  auto root = std::make_shared<DisplayObjectContainer>();
  root->addChild(control("backdrop", 0, 0, 1920, 1080));  // the tap-anywhere layer
  auto shelf = std::make_shared<DisplayObjectContainer>();
  root->addChild(shelf);
  shelf->addChild(control("book", 100, 100, 400, 400));
  // A panel is its own layer over the shelf: its button over the book is no overlap.
  auto panelLayer = std::make_shared<DisplayObjectContainer>();
  auto panel = std::make_shared<DisplayObjectContainer>();
  panelLayer->addChild(panel);
  root->addChild(panelLayer);
  // Spans 150 to 250 both ways, wholly inside the book's 100 to 500, but under another child of
  // the root.
  panel->addChild(control("panelButton", 150, 150, 100, 100));
  // Hidden and transparent controls are not there for the user.
  auto hidden = control("hidden", 3000, 0, 100, 100);
  hidden->setVisible(false);
  root->addChild(hidden);
  auto clear = control("clear", -500, 0, 100, 100);
  clear->setAlpha(0);
  root->addChild(clear);
  // A scrolling window: content below its bottom edge or cut by it scrolls into view.
  auto list = std::make_shared<DisplayObjectContainer>();
  auto content = std::make_shared<DisplayObjectContainer>();
  auto window = std::make_shared<Quad>(1920, 1080);
  list->addChild(content);
  list->addChild(window);
  // "farBelow" starts at 3000 and "cutByBottom" ends at 1140, both beyond the stage's 1080. The
  // mask on their parent is what excuses them; "pastRight" in the test above has none and is
  // reported.
  content->setMask(window);
  root->addChild(list);
  content->addChild(control("farBelow", 100, 3000, 200, 100));
  content->addChild(control("cutByBottom", 600, 1040, 200, 100));
  auto problems = LayoutCheck::run(*root, kStage);
  EXPECT_TRUE(problems.empty()) << ::testing::PrintToString(problems);
}

TEST(LayoutCheck, NamesTextOutOfItsBoxOrOffTheScreen) {
  auto root = std::make_shared<DisplayObjectContainer>();
  auto fits = label("Little fox", 640, engine::AutoSize::None);
  fits->setPosition(100, 100);
  auto cramped = label("A title far too long for its narrow box", 120, engine::AutoSize::None);
  cramped->setPosition(100, 300);
  // Starts 120 units before the right edge, too little room for this text at size 40.
  auto offRight = label("Scan the code", 640, engine::AutoSize::Horizontal);
  offRight->setPosition(1800, 500);
  for (auto& t : {fits, cramped, offRight}) root->addChild(t);
  auto problems = LayoutCheck::run(*root, kStage);
  EXPECT_TRUE(mentions(problems, "out of its box", "A title far")) << ::testing::PrintToString(problems);
  EXPECT_TRUE(mentions(problems, "text off the visible stage", "Scan the code"));
  EXPECT_FALSE(mentions(problems, "Little fox"));
}

TEST(LayoutCheck, TheSafeAreaIsTheVisibleStage) {
  auto root = std::make_shared<DisplayObjectContainer>();
  root->addChild(control("underTheNotch", 10, 500, 100, 100));
  EXPECT_TRUE(LayoutCheck::run(*root, kStage).empty());
  // The rectangle now spans x from 80 to 1920, while the control spans 10 to 110 and so sticks out
  // by 70. The tree is the one that passed against the full stage; only the second argument
  // differs.
  auto problems = LayoutCheck::run(*root, {80, 0, 1840, 1080});
  EXPECT_TRUE(mentions(problems, "off the visible stage", "underTheNotch"));
}

// A phone turned with its cut-out on the right: the stage reaches 90 units under it.
TEST(LayoutCheck, NamesPicturesUnderAnInsetButNotBackdropsOrScenery) {
  const engine::Rect safe{0, 0, 1830, 1080};
  auto root = std::make_shared<DisplayObjectContainer>();
  root->addChild(picture("shelf", 0, 0, 1920, 3000));    // a background may fill the screen
  root->addChild(picture("code", 1700, 100, 200, 200));  // its right 70 units under the cut-out
  root->addChild(picture("hero", -150, 500, 300, 300));  // walking in past the screen's own edge
  auto faded = picture("fadedHero", 1850, 500, 100, 100);
  faded->setAlpha(0);
  root->addChild(faded);
  auto problems = LayoutCheck::run(*root, safe, kStage);
  EXPECT_TRUE(mentions(problems, "picture under the screen's inset", "code"))
      << ::testing::PrintToString(problems);
  EXPECT_EQ(problems.size(), 1u) << ::testing::PrintToString(problems);
  EXPECT_TRUE(LayoutCheck::run(*root, kStage, kStage).empty());
}

// Whatever a window cuts must come into view by scrolling it: the top bar of a list at its top
// must already show whole below a top inset, the last button whole above a bottom one.
TEST(LayoutCheck, NamesControlsThatNoScrollBringsIntoView) {
  const engine::Rect safe{0, 88, 1920, 1080 - 88 - 48};
  auto content = std::make_shared<DisplayObjectContainer>();
  content->addChild(picture("shelfPicture", 0, 0, 1920, 3000));
  content->addChild(control("topBar", 1700, 30, 200, 100));         // under the top inset, at the top
  content->addChild(control("belowTheFold", 100, 1500, 200, 100));  // scrolls into view
  content->addChild(control("lastButton", 1700, 2940, 200, 60));    // under the bottom inset at the end
  auto root = std::make_shared<DisplayObjectContainer>();
  root->addChild(scrollWindow(content));
  auto problems = LayoutCheck::run(*root, safe, kStage);
  EXPECT_TRUE(mentions(problems, "control off the visible stage", "topBar"))
      << ::testing::PrintToString(problems);
  EXPECT_TRUE(mentions(problems, "control off the visible stage", "lastButton"));
  EXPECT_EQ(problems.size(), 2u) << ::testing::PrintToString(problems);
  // Scrolled half way, the same list is as good or as bad: what counts is where it can go.
  content->setY(-1000);
  EXPECT_EQ(LayoutCheck::run(*root, safe, kStage).size(), 2u);
  content->setY(0);
  EXPECT_TRUE(LayoutCheck::run(*root, kStage, kStage).empty());
}

TEST(LayoutCheck, NamesTextsAtTheScreensSide) {
  auto root = std::make_shared<DisplayObjectContainer>();
  auto atTheSide = label("Read me", 640, engine::AutoSize::Horizontal);
  atTheSide->setPosition(kStage.width * 0.01f, 100);
  auto withRoom = label("Read me too", 640, engine::AutoSize::Horizontal);
  withRoom->setPosition(kStage.width * 0.03f, 300);
  root->addChild(atTheSide);
  root->addChild(withRoom);
  auto problems = LayoutCheck::run(*root, kStage);
  EXPECT_TRUE(mentions(problems, "text at the screen's side", "'Read me'"))
      << ::testing::PrintToString(problems);
  EXPECT_EQ(problems.size(), 1u) << ::testing::PrintToString(problems);
}

TEST(LayoutCheck, NamesTextsOverAnotherControlOrPictureOfTheirPanel) {
  auto root = std::make_shared<DisplayObjectContainer>();
  auto panel = std::make_shared<DisplayObjectContainer>();
  panel->setName("panel");
  root->addChild(panel);
  auto caption = label("Rate the app", 640, engine::AutoSize::Horizontal);
  caption->setPosition(100, 100);
  panel->addChild(caption);
  panel->addChild(picture("star", 120, 80, 60, 60));       // drawn over the caption's letters
  panel->addChild(control("switch", 300, 110, 100, 100));  // a control over them too
  // A label on its own button is the button's, and a row on its own bar may cover what was
  // drawn before it (a list opened over the shelf).
  auto row = control("row", 100, 600, 800, 100);
  auto rowLabel = label("Deutsch", 640, engine::AutoSize::Horizontal);
  auto rowGroup = std::make_shared<DisplayObjectContainer>();
  rowGroup->setName("rowGroup");
  panel->addChild(picture("bookUnderTheRow", 150, 560, 200, 200));
  rowGroup->addChild(row);
  rowGroup->addChild(rowLabel);
  rowLabel->setPosition(120, 610);
  panel->addChild(rowGroup);
  auto problems = LayoutCheck::run(*root, kStage);
  EXPECT_TRUE(mentions(problems, "text over a picture", "panel/star")) << ::testing::PrintToString(problems);
  EXPECT_TRUE(mentions(problems, "text over a control", "panel/switch"));
  EXPECT_FALSE(mentions(problems, "bookUnderTheRow"));
  EXPECT_FALSE(mentions(problems, "'Deutsch'"));
  // An opaque panel over all of it hides it: nothing beneath is compared with the panel's own.
  auto cover = std::make_shared<Quad>(kStage.width, kStage.height);
  cover->setAlpha(0.95f);
  root->addChild(cover);
  auto gate = std::make_shared<DisplayObjectContainer>();
  gate->setName("gate");
  gate->addChild(control("digit", 110, 90, 100, 100));
  root->addChild(gate);
  auto covered = LayoutCheck::run(*root, kStage);
  EXPECT_FALSE(mentions(covered, "gate/digit")) << ::testing::PrintToString(covered);
}

}  // namespace
}  // namespace pb::runtime
