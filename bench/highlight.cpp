// Cost of moving the read-along highlight to the next word of a three-row subtitle with its
// black glow, as the story player does while a line is spoken: the whole step (the change and
// the frame drawn and finished on the renderer), median over many words.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/display/DisplayObjectContainer.h"
#include "engine/display/Stage.h"
#include "engine/filters/GlowFilter.h"
#include "engine/render/ImageCodec.h"
#include "engine/render/SdlRenderer.h"
#include "engine/text/FontRegistry.h"
#include "engine/text/TextField.h"

using namespace pb::engine;

namespace {

std::vector<std::uint8_t> fontBytes(const char* name) {
  auto bytes = ImageCodec::readFile(std::string(PB_FONTS_DIR) + "/" + name);
  return bytes ? *bytes : std::vector<std::uint8_t>{};
}

// Word starts and lengths, in code points (the subtitle is ASCII).
std::vector<std::pair<int, int>> wordsOf(const std::string& s) {
  std::vector<std::pair<int, int>> out;
  int start = 0;
  for (int i = 0; i <= static_cast<int>(s.size()); ++i) {
    if (i == static_cast<int>(s.size()) || s[i] == ' ' || s[i] == '\n') {
      if (i > start) out.emplace_back(start, i - start);
      start = i + 1;
    }
  }
  return out;
}

}  // namespace

int main(int, char**) {
  FontRegistry fonts;
  if (!fonts.registerFamily("PoppinsSB", {fontBytes("poppins-latin-600-normal.woff"),
                                          fontBytes("poppins-latin-ext-600-normal.woff")})) {
    std::fprintf(stderr, "highlight: fonts missing in %s\n", PB_FONTS_DIR);
    return 1;
  }
  if (!std::getenv("SDL_VIDEODRIVER")) setenv("SDL_VIDEODRIVER", "offscreen", 0);
  SdlRenderer::Options ro;
  ro.windowWidth = 2376;
  ro.windowHeight = 1080;
  ro.hidden = true;
  auto renderer = SdlRenderer::create(ro);
  if (!renderer) return 0;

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
  Stage stage(2376, 1080);
  auto label = std::make_shared<DisplayObjectContainer>();
  auto field = std::make_shared<TextField>(2376 * 0.98f, 360, subtitle, f, o);
  field->setFontRegistry(&fonts);
  label->addChild(field);
  label->setFilter(std::make_shared<GlowFilter>(0x000000, 3, 1, 1));
  label->setPosition(2376 * 0.01f, 700);
  stage.addChild(label);
  renderer->drawStage(stage);
  renderer->present();

  std::uint8_t pixel[4];
  SDL_Rect one{0, 0, 1, 1};
  // Reading a pixel back waits for the renderer to finish the frame.
  auto finish = [&] { SDL_RenderReadPixels(renderer->sdl(), &one, SDL_PIXELFORMAT_RGBA32, pixel, 4); };
  auto ms = [](auto since) {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - since).count();
  };
  auto median = [](std::vector<double> v) {
    std::nth_element(v.begin(), v.begin() + v.size() / 2, v.end());
    return v[v.size() / 2];
  };
  std::vector<double> steps, frames, plain;
  const auto words = wordsOf(subtitle);
  for (int round = 0; round < 3; ++round) {
    for (auto [start, count] : words) {
      auto t = std::chrono::steady_clock::now();
      field->setHighlight(start, count, 0xFFD54A);
      renderer->drawStage(stage);
      steps.push_back(ms(t));
      finish();
      frames.push_back(ms(t));
      renderer->present();
      // The same frame drawn again with nothing changed, for comparison.
      t = std::chrono::steady_clock::now();
      renderer->drawStage(stage, true);
      finish();
      plain.push_back(ms(t));
      renderer->present();
    }
  }
  // The main thread's share (the change and the frame handed to the renderer), then the whole
  // frame until the renderer is done, beside the same frame without a change.
  std::printf("highlight_change_step: %.2f ms\n", median(steps));
  std::printf("highlight_change_frame: %.2f ms\n", median(frames));
  std::printf("highlight_unchanged_frame: %.2f ms\n", median(plain));
  return 0;
}
