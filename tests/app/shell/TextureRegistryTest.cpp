// The texture registry on its own: atlases of the test's making on a hidden renderer, and
// composed textures with and without a renderer; no main object.
#include <SDL.h>
#include <gtest/gtest.h>

#include "app/shell/TextureRegistry.h"
#include "engine/RenderTestSupport.h"
#include "engine/display/DisplayObjectContainer.h"
#include "engine/display/Quad.h"
#include "engine/render/AssetLoader.h"
#include "engine/render/ImageCodec.h"
#include "engine/render/Texture.h"
#include "runtime/host/Services.h"

namespace pb {
namespace {

std::shared_ptr<engine::DisplayObjectContainer> sprite(const std::string& name, float width, float height) {
  auto c = std::make_shared<engine::DisplayObjectContainer>();
  c->setName(name);
  c->addChild(std::make_shared<engine::Quad>(width, height));
  return c;
}

TEST(TextureRegistry, ComposedTexturesAreKeptUnderTheSpritesName) {
  runtime::Services services;  // no renderer: stand-ins of the sprite's size
  TextureRegistry registry(services);
  EXPECT_EQ(registry.tx("strip"), nullptr);
  EXPECT_FALSE(registry.isTexture("strip"));

  auto strip = registry.createTexture(sprite("strip", 120, 40));
  ASSERT_NE(strip, nullptr);
  EXPECT_EQ(strip->name, "strip");
  EXPECT_FLOAT_EQ(strip->width(), 120);
  EXPECT_FLOAT_EQ(strip->height(), 40);
  EXPECT_TRUE(registry.isTexture("strip"));
  EXPECT_EQ(registry.tx("strip"), strip);
  // The same name again is the texture made first, whatever the new sprite holds.
  EXPECT_EQ(registry.createTexture(sprite("strip", 10, 10)), strip);

  // An empty sprite still gives a texture, of one unit, so its users find a size.
  auto empty = registry.createTexture(sprite("nothing", 0, 0));
  EXPECT_FLOAT_EQ(empty->width(), 1);
  EXPECT_FLOAT_EQ(empty->height(), 1);
}

TEST(TextureRegistry, AtlasTexturesAreServedOnceQueuedAndComposedOnesDrawn) {
  auto renderer = engine::testing::makeRenderer(64, 64);
  ASSERT_TRUE(renderer);
  runtime::Services services;
  services.renderer = renderer.get();
  TextureRegistry registry(services);

  engine::Bitmap blue{8, 8, std::vector<std::uint8_t>(8 * 8 * 4, 0)};
  for (std::size_t i = 0; i < blue.rgba.size(); i += 4) blue.rgba[i + 2] = blue.rgba[i + 3] = 255;
  auto& atlases = registry.setAtlases(std::make_unique<engine::AssetLoader>(renderer->textures()));
  EXPECT_EQ(registry.atlases(), &atlases);
  atlases.enqueueAtlas(
      "a", engine::ImageCodec::encodePng(blue),
      R"(<TextureAtlas><SubTexture name="left" x="0" y="0" width="4" height="8"/></TextureAtlas>)");
  bool loaded = false;
  ASSERT_TRUE(atlases.loadQueue({nullptr, nullptr, [&] { loaded = true; }}, false));
  for (int i = 0; i < 2000 && !loaded; ++i) {
    atlases.pump();
    SDL_Delay(1);
  }
  ASSERT_TRUE(loaded);

  EXPECT_FALSE(registry.isTexture("left"));  // looked up, not copied, until asked for
  auto left = registry.tx("left");
  ASSERT_NE(left, nullptr);
  EXPECT_FLOAT_EQ(left->width(), 4);
  EXPECT_TRUE(registry.isTexture("left"));
  EXPECT_EQ(registry.tx("left"), left);
  EXPECT_EQ(registry.tx("right"), nullptr);
  EXPECT_FALSE(registry.isTexture("right"));  // a miss is not kept: a later atlas may have it

  auto strip = registry.createTexture(sprite("strip", 30, 20));
  ASSERT_NE(strip, nullptr);
  EXPECT_FLOAT_EQ(strip->width(), 30);
  EXPECT_FLOAT_EQ(strip->height(), 20);
  EXPECT_NE(strip->root(), nullptr);
}

}  // namespace
}  // namespace pb
