// Cost of laying out and rasterising a three-row subtitle the way the story player shows it:
// 64-unit Poppins in a box 0.98 of the canvas wide, shrunk to fit, rows broken at line feeds.
// Also the cost of a new subtitle on screen: layout, rasterising, upload and its black glow.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "engine/display/Stage.h"
#include "engine/filters/GlowFilter.h"
#include "engine/render/ImageCodec.h"
#include "engine/render/SdlRenderer.h"
#include "engine/text/FontRegistry.h"
#include "engine/text/TextField.h"
#include "engine/text/TextLayout.h"

using namespace pb::engine;

int main(int, char**) {
  auto font = [](const char* name) {
    auto bytes = ImageCodec::readFile(std::string(PB_FONTS_DIR) + "/" + name);
    return bytes ? *bytes : std::vector<std::uint8_t>{};
  };
  FontRegistry fonts;
  if (!fonts.registerFamily(
          "PoppinsSB", {font("poppins-latin-600-normal.woff"), font("poppins-latin-ext-600-normal.woff")})) {
    std::fprintf(stderr, "text: fonts missing in %s\n", PB_FONTS_DIR);
    return 1;
  }
  TextFormat f;
  f.size = 64;
  f.hAlign = HAlign::Center;
  f.vAlign = VAlign::Bottom;
  TextOptions o;
  o.autoScale = true;
  o.wordWrap = false;
  const std::string subtitle =
      "Once upon a time, in a forest full of tall trees,\n"
      "a little fox found a shining star in the grass\n"
      "and carried it home, all the way to his mother.";
  const int runs = 200;
  std::size_t ink = 0;
  auto t0 = std::chrono::steady_clock::now();
  for (int i = 0; i < runs; ++i) {
    auto layout = TextLayout::layout(fonts, subtitle, f, o, 2376 * 0.98f, 360, 1);
    Bitmap b = TextLayout::rasterize(layout, f, o);
    ink += b.rgba.size();
  }
  double us = std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - t0).count() / runs;
  std::printf("text_subtitle_layout: %.0f us\n", ink ? us : -1.0);

  if (!std::getenv("SDL_VIDEODRIVER")) setenv("SDL_VIDEODRIVER", "offscreen", 0);
  SdlRenderer::Options ro;
  ro.windowWidth = 2376;
  ro.windowHeight = 1080;
  ro.hidden = true;
  auto renderer = SdlRenderer::create(ro);
  if (!renderer) return 0;
  Stage stage(2376, 1080);
  auto field = std::make_shared<TextField>(2376 * 0.98f, 360, subtitle, f, o);
  field->setFontRegistry(&fonts);
  field->setFilter(std::make_shared<GlowFilter>(0x000000, 3, 1, 1));
  field->setPosition(2376 * 0.01f, 700);
  stage.addChild(field);
  renderer->drawStage(stage);
  renderer->present();
  const int changes = 20;
  std::uint8_t pixel[4];
  SDL_Rect one{0, 0, 1, 1};
  auto t1 = std::chrono::steady_clock::now();
  for (int i = 0; i < changes; ++i) {
    field->setText(subtitle + std::string(i % 2 ? "!" : "."));
    renderer->drawStage(stage);
    SDL_RenderReadPixels(renderer->sdl(), &one, SDL_PIXELFORMAT_RGBA32, pixel, 4);
    renderer->present();
  }
  double frame =
      std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - t1).count() / changes;
  std::printf("text_subtitle_change_frame: %.0f us\n", frame);
  return 0;
}
