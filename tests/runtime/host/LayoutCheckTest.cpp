// The harness's layout check on small display lists: each kind of fault it must name, and the
// arrangements it must leave alone (backdrops, layers over layers, content scrolled out of a
// window, hidden objects).
#include <gtest/gtest.h>

#include "engine/TextTestSupport.h"
#include "engine/display/DisplayObjectContainer.h"
#include "engine/display/Quad.h"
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
  // Ends at 1800 + 200 = 2000, which is 80 units past the right edge.
  panel->addChild(control("pastRight", 1800, 100, 200, 100));
  panel->addChild(control("left", 400, 400, 200, 100));
  panel->addChild(control("right", 550, 400, 200, 100));  // 50 units over "left"
  auto problems = LayoutCheck::run(*root, kStage);
  EXPECT_TRUE(mentions(problems, "off the visible stage", "pastRight"));
  EXPECT_FALSE(mentions(problems, "off the visible stage", "inside"));
  EXPECT_TRUE(mentions(problems, "overlap", "panel/left")) << ::testing::PrintToString(problems);
  EXPECT_TRUE(mentions(problems, "overlap", "panel/right"));
  // One problem for "pastRight" and one for the overlapping pair: the two overlap checks above
  // match the same message, which names both controls. Reporting a pair once from each side would
  // make three.
  EXPECT_EQ(problems.size(), 2u) << ::testing::PrintToString(problems);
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

}  // namespace
}  // namespace pb::runtime
