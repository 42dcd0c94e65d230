// Transforms, bounds, hit tests, child management, disposal and redraw tracking of the display list.
#include <gtest/gtest.h>

#include <numbers>

#include "engine/display/Filter.h"
#include "engine/display/Image.h"
#include "engine/display/Mesh.h"
#include "engine/display/Quad.h"
#include "engine/display/RenderState.h"
#include "engine/display/Stage.h"
#include "engine/render/Texture.h"
#include "engine/support/RecordingPainter.h"

namespace pb::engine {
namespace {

constexpr float kHalfPi = std::numbers::pi_v<float> / 2;

void expectRect(const Rect& r, float x, float y, float w, float h) {
  EXPECT_NEAR(r.x, x, 1e-3);
  EXPECT_NEAR(r.y, y, 1e-3);
  EXPECT_NEAR(r.width, w, 1e-3);
  EXPECT_NEAR(r.height, h, 1e-3);
}

// A 100 x 50 picture turned a quarter clockwise around its centre, mirrored and doubled
// horizontally, with that centre at (200, 100).
std::shared_ptr<Image> turnedImage() {
  auto img = std::make_shared<Image>(Texture::empty(100, 50));
  img->setPivotX(50);
  img->setPivotY(25);
  img->setPosition(200, 100);
  img->setRotation(kHalfPi);
  img->setScaleX(-2);
  return img;
}

TEST(DisplayObjectTest, BoundsOfRotatedPivotedMirroredImage) {
  auto parent = std::make_shared<DisplayObjectContainer>();
  auto img = turnedImage();
  parent->addChild(img);
  expectRect(img->getBounds(parent.get()), 175, 0, 50, 200);
  EXPECT_NEAR(img->width(), 50, 1e-3);
  EXPECT_NEAR(img->height(), 200, 1e-3);
  expectRect(img->getBounds(img.get()), 0, 0, 100, 50);
  // The container's bounds are its children's, in the requested space.
  parent->setX(10);
  expectRect(parent->getBounds(nullptr), 185, 0, 50, 200);
}

TEST(DisplayObjectTest, HitTestFollowsPivotRotationAndMirroring) {
  auto stage = std::make_shared<Stage>(400, 400);
  auto img = turnedImage();
  stage->addChild(img);
  // The image's own top-left corner (0, 0) lies at stage (225, 200): mirrored, then turned, so
  // a step of 1 along its x goes up 2 and a step along its y goes left 1.
  Point corner = img->localToGlobal({1, 1});
  EXPECT_NEAR(corner.x, 224, 1e-3);
  EXPECT_NEAR(corner.y, 198, 1e-3);
  EXPECT_EQ(stage->hitTest({224, 198}), img.get());
  EXPECT_EQ(stage->hitTest({180, 10}), img.get());
  EXPECT_EQ(stage->hitTest({230, 100}), stage.get());  // beside it: the stage itself
  Point back = img->globalToLocal(corner);
  EXPECT_NEAR(back.x, 1, 1e-3);
  EXPECT_NEAR(back.y, 1, 1e-3);
}

TEST(DisplayObjectTest, WritingWidthScalesAndKeepsMirroring) {
  auto parent = std::make_shared<DisplayObjectContainer>();
  auto q = std::make_shared<Quad>(40, 20);
  parent->addChild(q);
  q->setScaleX(-1);
  q->setWidth(80);
  EXPECT_FLOAT_EQ(q->scaleX(), -2);
  EXPECT_NEAR(q->width(), 80, 1e-4);
  q->setHeight(10);
  EXPECT_FLOAT_EQ(q->scaleY(), 0.5f);
}

TEST(DisplayObjectTest, RotationIsKeptWithinHalfATurnEitherWay) {
  Quad q(1, 1);
  q.setRotation(3 * std::numbers::pi_v<float>);
  EXPECT_NEAR(std::fabs(q.rotation()), std::numbers::pi_v<float>, 1e-4);
  q.setRotation(-kHalfPi * 5);
  EXPECT_NEAR(q.rotation(), -kHalfPi, 1e-4);
}

TEST(DisplayObjectTest, MeshHitTestUsesItsTriangles) {
  auto stage = std::make_shared<Stage>(100, 100);
  auto tri = Mesh::triangle({0, 0}, {50, 0}, {0, 50});
  stage->addChild(tri);
  EXPECT_EQ(stage->hitTest({10, 10}), tri.get());
  EXPECT_EQ(stage->hitTest({40, 40}), stage.get());  // inside the bounds, outside the triangle
  expectRect(tri->getBounds(nullptr), 0, 0, 50, 50);
}

TEST(DisplayObjectTest, ChildListOperations) {
  auto a = std::make_shared<DisplayObjectContainer>();
  auto b = std::make_shared<DisplayObjectContainer>();
  auto q1 = std::make_shared<Quad>(1, 1), q2 = std::make_shared<Quad>(1, 1),
       q3 = std::make_shared<Quad>(1, 1);
  q2->setName("two");
  EXPECT_TRUE(a->addChild(q1));
  EXPECT_TRUE(a->addChild(q2));
  EXPECT_TRUE(a->addChildAt(q3, 0));
  EXPECT_EQ(a->getChildIndex(q3.get()), 0);
  EXPECT_EQ(a->getChildAt(-1), q2);
  EXPECT_EQ(a->getChildAt(3), nullptr);
  EXPECT_EQ(a->getChildByName("two"), q2);
  EXPECT_TRUE(a->setChildIndex(q3.get(), 2));
  EXPECT_EQ(a->getChildAt(2), q3);
  EXPECT_FALSE(a->addChildAt(std::make_shared<Quad>(1, 1), 7));
  // Adding to another parent moves the child.
  EXPECT_TRUE(b->addChild(q1));
  EXPECT_EQ(q1->parent(), b.get());
  EXPECT_EQ(a->numChildren(), 2);
  // No cycles: a container cannot go inside itself or its own child.
  EXPECT_TRUE(a->addChild(b));
  EXPECT_FALSE(b->addChild(a));
  EXPECT_FALSE(a->addChild(a));
  EXPECT_TRUE(a->contains(q1.get()));
  a->removeChildren();
  EXPECT_EQ(a->numChildren(), 0);
  EXPECT_EQ(q2->parent(), nullptr);
}

TEST(DisplayObjectTest, ChildOutlivingItsParentHasNoParent) {
  auto q = std::make_shared<Quad>(1, 1);
  {
    auto parent = std::make_shared<DisplayObjectContainer>();
    parent->addChild(q);
  }
  EXPECT_EQ(q->parent(), nullptr);
  q->removeFromParent();
}

TEST(DisplayObjectTest, DisposedObjectIsRemovedAndRefusesEverything) {
  auto stage = std::make_shared<Stage>(100, 100);
  auto box = std::make_shared<DisplayObjectContainer>();
  auto q = std::make_shared<Quad>(50, 50);
  box->addChild(q);
  stage->addChild(box);
  std::weak_ptr<Quad> watch = q;
  q.reset();
  box->dispose();
  EXPECT_EQ(stage->numChildren(), 0);
  EXPECT_TRUE(watch.expired());  // the children went with their parent
  EXPECT_FALSE(stage->addChild(box));
  EXPECT_EQ(box->addEventListener("touch", [](Event&) {}), 0u);
}

TEST(DisplayObjectTest, StageEventsReachTheWholeSubtree) {
  auto stage = std::make_shared<Stage>(100, 100);
  auto box = std::make_shared<DisplayObjectContainer>();
  auto q = std::make_shared<Quad>(1, 1);
  box->addChild(q);
  int added = 0, removed = 0;
  q->addEventListener(EventType::AddedToStage, [&](Event&) { ++added; });
  q->addEventListener(EventType::RemovedFromStage, [&](Event&) { ++removed; });
  stage->addChild(box);
  box->removeFromParent();
  EXPECT_EQ(added, 1);
  EXPECT_EQ(removed, 1);
}

TEST(DisplayObjectTest, EnterFrameReachesListenersWithTheFrameTime) {
  auto stage = std::make_shared<Stage>(100, 100);
  auto q = std::make_shared<Quad>(1, 1);
  stage->addChild(q);
  double seen = 0;
  int owner = 0;
  q->addEventListener(
      EventType::EnterFrame, [&](Event& e) { seen += static_cast<EnterFrameEvent&>(e).passedTime(); },
      &owner);
  stage->advanceTime(0.25);
  q->removeEventListeners(&owner);
  stage->advanceTime(0.25);
  EXPECT_DOUBLE_EQ(seen, 0.25);
}

class RedrawTest : public ::testing::Test {
 protected:
  void drawFrame() {
    test::RecordingPainter painter;
    RenderState state(painter);
    stage->drawFrame(state);
  }
  std::shared_ptr<Stage> stage = std::make_shared<Stage>(100, 100);
  std::shared_ptr<DisplayObjectContainer> box = std::make_shared<DisplayObjectContainer>();
  std::shared_ptr<Quad> quad = std::make_shared<Quad>(10, 10);
  void SetUp() override {
    box->addChild(quad);
    stage->addChild(box);
    drawFrame();
  }
};

TEST_F(RedrawTest, FrameWithNothingChangedReportsNothingChanged) {
  EXPECT_FALSE(stage->isChanged());
  quad->setX(0);
  quad->setAlpha(1);
  quad->setColor(0xFFFFFF);
  box->setVisible(true);
  EXPECT_FALSE(stage->isChanged());
}

TEST_F(RedrawTest, EveryKindOfChangeMarksTheStage) {
  std::vector<std::pair<const char*, std::function<void()>>> changes = {
      {"x", [&] { quad->setX(3); }},
      {"alpha", [&] { quad->setAlpha(0.5f); }},
      {"colour", [&] { quad->setColor(0xFF0000); }},
      {"size", [&] { quad->setSize(4, 4); }},
      {"visible", [&] { box->setVisible(false); }},
      {"removed", [&] { quad->removeFromParent(); }},
      {"order", [&] { box->addChildAt(std::make_shared<Quad>(1, 1), 0); }},
  };
  for (auto& [name, change] : changes) {
    change();
    EXPECT_TRUE(stage->isChanged()) << name;
    drawFrame();
    EXPECT_FALSE(stage->isChanged()) << name;
  }
}

// Marks stop at an object already marked; a frame must clear marks inside hidden parts too, or
// later changes there would stop at a stale mark and never reach the stage.
TEST_F(RedrawTest, ChangesInsideAHiddenSubtreeStillReachTheStageLater) {
  box->setVisible(false);
  quad->setColor(0x00FF00);
  drawFrame();
  box->setVisible(true);
  drawFrame();
  quad->setColor(0x0000FF);
  EXPECT_TRUE(stage->isChanged());
}

TEST_F(RedrawTest, MaskOffTheDisplayListMarksTheMaskedObject) {
  auto mask = std::make_shared<DisplayObjectContainer>();
  box->setMask(mask);
  drawFrame();
  mask->addChild(Mesh::triangle({0, 0}, {5, 0}, {0, 5}));
  EXPECT_TRUE(stage->isChanged());
  drawFrame();
  mask->getChildAt(0)->setX(2);
  EXPECT_TRUE(stage->isChanged());
}

// A filter that draws the plain content and counts what the display list tells it.
class CountingFilter : public Filter {
 public:
  void draw(DisplayObject& target, RenderState& state) override {
    ++draws;
    setCacheValid(true);
    target.render(state);
  }
  void invalidate() override {
    ++invalidations;
    Filter::invalidate();
  }
  int draws = 0;
  int invalidations = 0;
};

TEST_F(RedrawTest, FilterCacheIsInvalidatedByContentChangesOnly) {
  auto filter = std::make_shared<CountingFilter>();
  box->setFilter(filter);
  drawFrame();
  EXPECT_EQ(filter->draws, 1);
  EXPECT_TRUE(filter->isCacheValid());
  box->setX(30);  // moving the filtered object keeps its cached look
  box->setAlpha(0.5f);
  EXPECT_TRUE(filter->isCacheValid());
  drawFrame();
  quad->setColor(0x123456);  // a change inside it does not
  EXPECT_FALSE(filter->isCacheValid());
  drawFrame();
  quad->setX(5);
  EXPECT_FALSE(filter->isCacheValid());
  EXPECT_EQ(filter->draws, 3);
}

}  // namespace
}  // namespace pb::engine
