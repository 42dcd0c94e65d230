// A container drawing its resting children from one texture shows what drawing them directly
// shows, pixel for pixel, in every frame: while they settle, once cached, in the frame after a
// change inside them or of the container's place, and after a lost device.
#include <gtest/gtest.h>

#include <functional>
#include <optional>

#include "RenderTestSupport.h"
#include "engine/display/DisplayObjectContainer.h"
#include "engine/display/Image.h"
#include "engine/display/Quad.h"
#include "engine/display/Stage.h"
#include "engine/display/StillChildrenCache.h"
#include "engine/render/TextureStore.h"

namespace pb::engine {
namespace {

constexpr int kW = 160, kH = 120;

// Every pixel different: a resampling or an edge a pixel off shows. Opaque, as a backdrop is:
// over a see-through one the texture would blend it with the stage's colour in two steps, a
// rounding apart from one.
Bitmap ramp(int w, int h) {
  Bitmap b = testing::solid(w, h, 0, 0, 0, 255);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      std::uint8_t* p = b.pixel(x, y);
      p[0] = static_cast<std::uint8_t>(x * 5), p[1] = static_cast<std::uint8_t>(y * 3);
      p[2] = static_cast<std::uint8_t>(x ^ y), p[3] = 255;
    }
  return b;
}

// A scaled, off-pixel shelf of a picture, a half-clear card and a rotated badge, with a sprite
// on top that moves every frame.
struct Shelf {
  std::shared_ptr<Stage> stage = std::make_shared<Stage>(kW, kH, 0x204060);
  std::shared_ptr<DisplayObjectContainer> shelf = std::make_shared<DisplayObjectContainer>();
  std::shared_ptr<Image> picture;
  std::shared_ptr<Quad> card = std::make_shared<Quad>(50, 30, 0xFFCC00);
  std::shared_ptr<Quad> badge = std::make_shared<Quad>(20, 20, 0x00FF80);
  std::shared_ptr<Quad> sprite = std::make_shared<Quad>(16, 16, 0xFF00FF);

  Shelf(const std::shared_ptr<Texture>& texture, bool cached) {
    picture = std::make_shared<Image>(texture);
    picture->setScale(1.3f);
    card->setPosition(30.5f, 20.25f);
    card->setAlpha(0.6f);
    badge->setPosition(90, 40);
    badge->setRotation(0.4f);
    for (auto c : std::initializer_list<std::shared_ptr<DisplayObject>>{picture, card, badge, sprite})
      shelf->addChild(c);
    shelf->setPosition(3.5f, -10.75f);
    shelf->setCachesStillChildren(cached);
    stage->addChild(shelf);
  }
};

// The same scene twice on one renderer, one drawn from the cache, one directly.
struct Twins {
  std::unique_ptr<SdlRenderer> r = testing::makeRenderer(kW, kH);
  std::shared_ptr<Texture> texture = r ? r->textures().fromBitmap(ramp(120, 100)) : nullptr;
  std::optional<Shelf> cached, direct;
  int frame = 0;

  Twins() {
    if (!r) return;
    cached.emplace(texture, true);
    direct.emplace(texture, false);
  }
  const StillChildrenCache& cache() const { return *cached->shelf->stillChildrenCache(); }
  // Applies `change` to both scenes.
  void both(const std::function<void(Shelf&)>& change) {
    change(*cached);
    change(*direct);
  }
  std::optional<Bitmap> draw(Shelf& s) {
    if (!r->drawStage(*s.stage, true)) return std::nullopt;
    auto bmp = r->captureFrame();
    r->present();
    return bmp;
  }
  // One frame of both, the sprite moved; expects the same pixels.
  void expectSameFrame(const char* when) {
    SCOPED_TRACE(when);
    ++frame;
    both([this](Shelf& s) { s.sprite->setPosition(static_cast<float>(5 * frame % 120), 70); });
    auto a = draw(*cached), b = draw(*direct);
    ASSERT_TRUE(a && b);
    ASSERT_EQ(a->rgba.size(), b->rgba.size());
    std::size_t differing = 0;
    for (std::size_t i = 0; i < a->rgba.size(); ++i) differing += a->rgba[i] != b->rgba[i];
    EXPECT_EQ(differing, 0u) << "bytes differing from the direct drawing";
  }
  void settle(const char* when) {
    for (int i = 0; i <= StillChildrenCache::kSettleFrames; ++i) expectSameFrame(when);
  }
};

TEST(StillChildrenCacheTest, TheRestingChildrenComeFromOneTextureWithTheDirectPixels) {
  Twins t;
  ASSERT_TRUE(t.r);
  t.settle("settling");
  // The three still children under the moving sprite, composed once.
  EXPECT_EQ(t.cache().cachedCount(), 3u);
  EXPECT_EQ(t.cache().composeCount(), 1);
  for (int i = 0; i < 5; ++i) t.expectSameFrame("cached");
  EXPECT_EQ(t.cache().composeCount(), 1);
}

TEST(StillChildrenCacheTest, AChangeUnderTheCacheShowsInTheNextFrame) {
  const struct {
    const char* what;
    std::function<void(Shelf&)> change;
  } cases[] = {
      {"a colour", [](Shelf& s) { s.card->setColor(0x3366FF); }},
      {"a child moved", [](Shelf& s) { s.badge->setX(60); }},
      {"a child faded", [](Shelf& s) { s.card->setAlpha(0.2f); }},
      {"a child hidden", [](Shelf& s) { s.picture->setVisible(false); }},
      {"a child added at the bottom",
       [](Shelf& s) { s.shelf->addChildAt(std::make_shared<Quad>(kW, 8, 0xFF0000), 0); }},
      {"a child removed", [](Shelf& s) { s.shelf->removeChild(s.card.get()); }},
      {"the container scrolled", [](Shelf& s) { s.shelf->setY(-30.4f); }},
      {"the container scaled", [](Shelf& s) { s.shelf->setScale(0.8f); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Twins t;
    ASSERT_TRUE(t.r);
    t.settle("before");
    int composes = t.cache().composeCount();
    t.both(c.change);
    t.expectSameFrame("the frame of the change");
    t.settle("after");
    EXPECT_EQ(t.cache().composeCount(), composes + 1) << "cached again once still";
  }
}

TEST(StillChildrenCacheTest, AFadedContainerIsDrawnDirectly) {
  // Each child fades over what lies under it; one texture faded once would not show that.
  Twins t;
  ASSERT_TRUE(t.r);
  t.both([](Shelf& s) { s.shelf->setAlpha(0.5f); });
  t.settle("faded");
  EXPECT_EQ(t.cache().cachedCount(), 0u);
  EXPECT_EQ(t.cache().composeCount(), 0);
}

TEST(StillChildrenCacheTest, AContainerNotDrawnLetsItsTextureGo) {
  Twins t;
  ASSERT_TRUE(t.r);
  t.settle("shown");
  std::size_t held = TextureRoot::liveBytes();
  t.both([](Shelf& s) { s.shelf->setVisible(false); });
  t.expectSameFrame("hidden");
  EXPECT_EQ(t.cache().cachedCount(), 0u);
  EXPECT_LT(TextureRoot::liveBytes(), held);
  t.both([](Shelf& s) { s.shelf->setVisible(true); });
  t.settle("shown again");
  EXPECT_EQ(t.cache().cachedCount(), 3u);
}

TEST(StillChildrenCacheTest, ALostDeviceMakesTheTextureAgain) {
  // A restored render target comes back blank: drawn from as it is, the shelf would vanish.
  Twins t;
  ASSERT_TRUE(t.r);
  t.settle("before");
  SDL_Event reset{};
  reset.type = SDL_RENDER_TARGETS_RESET;
  ASSERT_TRUE(t.r->handleEvent(reset));
  t.expectSameFrame("after the reset");
  EXPECT_EQ(t.cache().composeCount(), 2);
}

}  // namespace
}  // namespace pb::engine
