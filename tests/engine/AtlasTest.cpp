// Atlas maps: parsing, frames of trimmed pictures, rejection of broken maps and entries.
#include <gtest/gtest.h>

#include "engine/render/TextureAtlas.h"

namespace pb::engine {
namespace {

// Tries the map parser alone and then the atlas built from its result. parseMap takes the XML text
// and optional pointers through which it reports the picture's path, an error and the number of
// skipped entries; unusable text gives no result, while a bad entry is dropped and the others are
// kept. The atlas tests lay the parsed regions over a texture that has just a size and a scale,
// and check the sub-textures' logical sizes and UVs.
constexpr const char* kMap = R"(<?xml version="1.0" encoding="UTF-8"?>
<TextureAtlas imagePath="samples.png">
  <SubTexture name="btn_play" x="0" y="0" width="200" height="100"/>
  <SubTexture name="icon_star" x="200" y="10" width="50" height="40" frameX="-5" frameY="-8" frameWidth="64" frameHeight="64"/>
  <SubTexture name="icon_moon" x="250" y="0" width="30" height="30"/>
  <SubTexture name="" x="0" y="0" width="1" height="1"/>
  <SubTexture name="broken" x="0" y="0" width="-3" height="1"/>
  <SubTexture name="no_size" x="0" y="0"/>
</TextureAtlas>)";

TEST(AtlasTest, ParsesRegionsFramesAndSkipsBrokenEntries) {
  std::string imagePath;
  int skipped = -1;
  auto regions = TextureAtlas::parseMap(kMap, &imagePath, nullptr, &skipped);
  ASSERT_TRUE(regions);
  EXPECT_EQ(imagePath, "samples.png");
  // The entries with an empty name, with a negative width and without a size. The counter starts
  // at -1, so the parser must have written it.
  EXPECT_EQ(skipped, 3);
  ASSERT_EQ(regions->size(), 3u);
  EXPECT_EQ((*regions)[0].name, "btn_play");
  EXPECT_FALSE((*regions)[0].frame);
  const AtlasRegion& star = (*regions)[1];
  EXPECT_FLOAT_EQ(star.region.x, 200);
  EXPECT_FLOAT_EQ(star.region.y, 10);
  ASSERT_TRUE(star.frame);
  EXPECT_FLOAT_EQ(star.frame->x, -5);
  EXPECT_FLOAT_EQ(star.frame->height, 64);
}

TEST(AtlasTest, RejectsTextThatIsNotAnAtlasMap) {
  std::string error;
  EXPECT_FALSE(TextureAtlas::parseMap("<TextureAtlas><SubTexture", nullptr, &error));
  EXPECT_FALSE(error.empty());
  EXPECT_FALSE(TextureAtlas::parseMap("<Other/>", nullptr, &error));
  EXPECT_FALSE(TextureAtlas::parseMap("", nullptr, &error));
}

// A map is outside input: its size and region count are bounded before and while it is
// parsed, and values no atlas picture can have leave their region out.
TEST(AtlasTest, MapsAndRegionsPastTheLimitsAreRefused) {
  auto region = [](const std::string& name, const std::string& x) {
    return "<SubTexture name=\"" + name + "\" x=\"" + x + "\" y=\"0\" width=\"4\" height=\"4\"/>";
  };
  std::string error;
  // Apart from its length this is a well formed map, so the message must come from the size limit.
  std::string huge = "<TextureAtlas>" + std::string(TextureAtlas::kMaxMapBytes, ' ') + "</TextureAtlas>";
  EXPECT_FALSE(TextureAtlas::parseMap(huge, nullptr, &error));
  EXPECT_NE(error.find("larger than"), std::string::npos) << error;

  std::string many = "<TextureAtlas>";
  // Runs to kMaxRegions inclusive, one entry past the limit. The entries have neither name nor
  // size, so the limit counts them even though none would become a region.
  for (int i = 0; i <= TextureAtlas::kMaxRegions; ++i) many += "<SubTexture/>";
  many += "</TextureAtlas>";
  EXPECT_FALSE(TextureAtlas::parseMap(many, nullptr, &error));
  EXPECT_NE(error.find("regions"), std::string::npos) << error;

  // Left out are the coordinate 1e9, the infinite one and the name one byte too long; 65536 is
  // still accepted as a coordinate.
  int skipped = 0;
  auto regions = TextureAtlas::parseMap("<TextureAtlas>" + region("far", "1e9") + region("inf", "inf") +
                                            region(std::string(TextureAtlas::kMaxNameBytes + 1, 'n'), "0") +
                                            region("kept", "65536") + "</TextureAtlas>",
                                        nullptr, nullptr, &skipped);
  ASSERT_TRUE(regions.has_value());
  ASSERT_EQ(regions->size(), 1u);
  EXPECT_EQ((*regions)[0].name, "kept");
  EXPECT_EQ(skipped, 3);
}

TEST(AtlasTest, SubTexturesHaveFramesAndUvsOfTheirRegion) {
  // A 400 x 200 picture at scale 2: the map's pixels are halved into logical units.
  auto root = std::make_shared<TextureRoot>(400, 200, 2.0f);
  auto whole = std::make_shared<Texture>(root);
  TextureAtlas atlas(whole, *TextureAtlas::parseMap(kMap));
  EXPECT_EQ(atlas.size(), 3u);
  EXPECT_EQ(atlas.texture("missing"), nullptr);

  auto play = atlas.texture("btn_play");
  ASSERT_TRUE(play);
  EXPECT_EQ(play, atlas.texture("btn_play"));  // served from one object
  EXPECT_EQ(play->name, "btn_play");
  EXPECT_FLOAT_EQ(play->width(), 100);
  EXPECT_FLOAT_EQ(play->height(), 50);
  Rect uv = play->uvRect();
  // UVs are shares of the picture in pixels, untouched by the scale: 200 of 400 across and 100 of
  // 200 down.
  EXPECT_FLOAT_EQ(uv.width, 0.5f);
  EXPECT_FLOAT_EQ(uv.height, 0.5f);

  auto star = atlas.texture("icon_star");
  ASSERT_TRUE(star);
  // Logical size is the untrimmed frame; the pixels sit inside it at the frame offset.
  EXPECT_FLOAT_EQ(star->width(), 32);
  EXPECT_FLOAT_EQ(star->height(), 32);
  Rect content = star->contentRect();
  // The map gives the frame's offset as negative numbers, so the sign turns: frameX -5 at scale 2
  // puts the pixels 2.5 units into the frame, and frameY -8 puts them 4 units down.
  EXPECT_FLOAT_EQ(content.x, 2.5f);
  EXPECT_FLOAT_EQ(content.y, 4);
  EXPECT_FLOAT_EQ(content.width, 25);
  EXPECT_FLOAT_EQ(content.height, 20);
  Rect suv = star->uvRect();
  EXPECT_FLOAT_EQ(suv.x, 0.5f);
  EXPECT_FLOAT_EQ(suv.y, 0.05f);

  // Names are picked by prefix and come sorted, not in map order, where the star stands before the
  // moon.
  auto names = atlas.names("icon_");
  ASSERT_EQ(names.size(), 2u);
  EXPECT_EQ(names[0], "icon_moon");
  EXPECT_EQ(names[1], "icon_star");
}

// "edge" would reach from 80 to 120 in a picture 100 wide, so 20 remain of its 40; "outside"
// starts at 150, has nothing left and gets no texture.
TEST(AtlasTest, RegionsOutsideThePictureAreCutOrLeftOut) {
  auto whole = std::make_shared<Texture>(std::make_shared<TextureRoot>(100, 100, 1.0f));
  TextureAtlas atlas(whole, *TextureAtlas::parseMap(R"(<TextureAtlas>
    <SubTexture name="edge" x="80" y="90" width="40" height="20"/>
    <SubTexture name="outside" x="150" y="0" width="10" height="10"/></TextureAtlas>)"));
  EXPECT_FALSE(atlas.texture("outside"));
  auto edge = atlas.texture("edge");
  ASSERT_TRUE(edge);
  Rect uv = edge->uvRect();
  EXPECT_LE(uv.right(), 1.0f);
  EXPECT_LE(uv.bottom(), 1.0f);
  EXPECT_FLOAT_EQ(edge->width(), 20);
}

}  // namespace
}  // namespace pb::engine
