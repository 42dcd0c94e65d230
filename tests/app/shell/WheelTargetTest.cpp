// The wheel's routing on a display tree of the test's making: lists, panels and pictures as
// plain display objects; no main object, no stage.
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "app/shell/WheelRouting.h"
#include "app/ui/ScrollList.h"
#include "engine/display/DisplayObjectContainer.h"
#include "engine/display/Quad.h"

namespace pb {
namespace {

// content: [under] [shelf: list with a button inside] [panel] — the shelf list's zone is
// 0..200 x 0..400; `inner` is a list inside the shelf's own content, zone 0..200 x 100..200.
struct Tree {
  // Child order is draw order, so under lies beneath the shelf and panel above it. The inner list
  // is left without a parent; the cases that need it attach it where they want it.
  Tree() {
    shelf->listBound = {0, 0, 200, 400};
    // The two zones overlap only for y from 100 to 200: the point (100, 150) lies in both, while
    // (100, 300) lies in the shelf's alone.
    inner->listBound = {0, 100, 200, 100};
    content->addChild(under);
    content->addChild(shelf);
    content->addChild(panel);
    shelf->content->addChild(button);
  }
  // These initialisers run before the constructor's body, which can therefore link the objects at
  // once.
  std::shared_ptr<engine::DisplayObjectContainer> content =
      std::make_shared<engine::DisplayObjectContainer>();
  std::shared_ptr<engine::Quad> under = std::make_shared<engine::Quad>(400.f, 400.f);
  std::shared_ptr<ScrollList> shelf = std::make_shared<ScrollList>(nullptr);
  std::shared_ptr<ScrollList> inner = std::make_shared<ScrollList>(nullptr);
  std::shared_ptr<engine::Quad> button = std::make_shared<engine::Quad>(50.f, 50.f);
  std::shared_ptr<engine::Quad> panel = std::make_shared<engine::Quad>(100.f, 100.f);
};

// Each row changes a new tree, names the object a hit test would have found, and compares the list
// chosen for the point by identity.
TEST(WheelTarget, TheListUnderThePointUnlessSomethingTouchableLiesOverIt) {
  struct Case {
    const char* name;
    std::function<void(Tree&)> arrange;
    // What the hit test found, and the list expected (null: none).
    std::function<const engine::DisplayObject*(Tree&)> hit;
    engine::Point at;
    // A function rather than a pointer, because the table is built before the trees whose lists it
    // refers to.
    std::function<ScrollList*(Tree&)> expected;
  };
  auto none = [](Tree&) -> const engine::DisplayObject* { return nullptr; };
  auto shelf = [](Tree& t) -> ScrollList* { return t.shelf.get(); };
  auto noList = [](Tree&) -> ScrollList* { return nullptr; };
  const Case cases[] = {
      {"over the bare list", nullptr, none, {100, 200}, shelf},
      {"outside its zone", nullptr, none, {300, 200}, noList},
      {"a button of the list", nullptr, [](Tree& t) { return t.button.get(); }, {20, 20}, shelf},
      {"a panel drawn over it", nullptr, [](Tree& t) { return t.panel.get(); }, {50, 50}, noList},
      {"something drawn under it", nullptr, [](Tree& t) { return t.under.get(); }, {100, 200}, shelf},
      {"a hidden list", [](Tree& t) { t.shelf->setAlpha(0); }, none, {100, 200}, noList},
      {"a list in a hidden branch",
       [](Tree& t) {
         // The shelf keeps its own visible flag and its zone; only its parent is hidden, so this
         // row fails if the search looks at the list alone.
         auto branch = std::make_shared<engine::DisplayObjectContainer>();
         branch->setVisible(false);
         t.content->addChild(branch);
         t.shelf->removeFromParent();
         branch->addChild(t.shelf);
       },
       none,
       {100, 200},
       noList},
      {"a list inside the list's content",
       [](Tree& t) { t.shelf->content->addChild(t.inner); },
       none,
       {100, 150},
       [](Tree& t) { return t.inner.get(); }},
      {"the outer list beside the inner one's zone",
       [](Tree& t) { t.shelf->content->addChild(t.inner); },
       none,
       {100, 300},
       shelf},
      {"a later sibling list over the first",
       [](Tree& t) { t.content->addChild(t.inner); },
       none,
       {100, 150},
       [](Tree& t) { return t.inner.get(); }},
      {"an earlier sibling list under the first",
       [](Tree& t) { t.content->addChildAt(t.inner, 0); },
       none,
       {100, 150},
       shelf},
  };
  for (const auto& c : cases) {
    // A new tree for each row, since arranging may move or hide its objects.
    Tree t;
    // Rows that need no change hold an empty function, and calling one would throw.
    if (c.arrange) c.arrange(t);
    EXPECT_EQ(WheelRouting::target(*t.content, c.hit(t), c.at), c.expected(t)) << c.name;
  }
}

}  // namespace
}  // namespace pb
