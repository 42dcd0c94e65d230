// Frame cost of a story scene against the cheapest full-screen frame: 30 overlapping rotated
// sprites over a full-stage background, compared with one plain copy of a full-stage texture,
// on the same renderer in the same run. Prints the median over rounds of the time ratio, the
// absolute times and the draw calls; `--suffix S` names the figures of a second run (two
// renderer threads).
#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "engine/display/Image.h"
#include "engine/display/Stage.h"
#include "engine/render/SdlRenderer.h"

using namespace pb::engine;

namespace {

Bitmap gradient(int w, int h, bool alpha) {
  Bitmap b;
  b.width = w;
  b.height = h;
  b.rgba.resize(static_cast<std::size_t>(w) * h * 4);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      std::uint8_t* p = b.pixel(x, y);
      p[0] = static_cast<std::uint8_t>(x * 255 / w);
      p[1] = static_cast<std::uint8_t>(y * 255 / h);
      p[2] = 128;
      float dx = (x - w / 2.0f) / (w / 2.0f), dy = (y - h / 2.0f) / (h / 2.0f);
      p[3] =
          alpha ? static_cast<std::uint8_t>(std::clamp(1.0f - (dx * dx + dy * dy), 0.0f, 1.0f) * 255) : 255;
    }
  return b;
}

// Median time of one drawn frame, waiting for the GPU to finish it.
double frameMs(SdlRenderer& r, Stage& stage, int frames) {
  std::vector<double> times;
  std::uint8_t pixel[4];
  SDL_Rect one{0, 0, 1, 1};
  for (int i = 0; i < frames; ++i) {
    auto t0 = std::chrono::steady_clock::now();
    r.drawStage(stage, true);
    SDL_RenderReadPixels(r.sdl(), &one, SDL_PIXELFORMAT_RGBA32, pixel, 4);
    r.present();
    times.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count());
  }
  std::sort(times.begin(), times.end());
  return times[times.size() / 2];
}

double median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
  std::string suffix;
  for (int i = 1; i + 1 < argc; ++i)
    if (std::string(argv[i]) == "--suffix") suffix = argv[i + 1];
  if (!std::getenv("SDL_VIDEODRIVER")) setenv("SDL_VIDEODRIVER", "offscreen", 0);
  const int W = 2376, H = 1080;
  SdlRenderer::Options o;
  o.windowWidth = W;
  o.windowHeight = H;
  o.hidden = true;
  std::string error;
  auto r = SdlRenderer::create(o, &error);
  if (!r) {
    std::fprintf(stderr, "frame: %s\n", error.c_str());
    return 1;
  }
  auto bgTexture = r->textures().fromBitmap(gradient(W, H, false));
  auto spriteTexture = r->textures().fromBitmap(gradient(320, 320, true));

  Stage copy(W, H);
  copy.addChild(std::make_shared<Image>(bgTexture));

  Stage scene(W, H);
  scene.addChild(std::make_shared<Image>(bgTexture));
  for (int i = 0; i < 30; ++i) {
    auto s = std::make_shared<Image>(spriteTexture);
    s->alignPivot();
    s->setPosition(300.0f + (i % 10) * 180.0f, 250.0f + (i / 10) * 280.0f);
    s->setRotation(0.2f * i);
    s->setScale(1.0f + 0.05f * (i % 5));
    scene.addChild(s);
  }

  frameMs(*r, scene, 5);  // warm-up: shaders, texture residency
  frameMs(*r, copy, 5);
  std::vector<double> ratios, scenes, copies;
  for (int round = 0; round < 7; ++round) {
    double s = frameMs(*r, scene, 20), c = frameMs(*r, copy, 20);
    ratios.push_back(s / c), scenes.push_back(s), copies.push_back(c);
  }
  r->drawStage(scene, true);
  int calls = r->drawCalls();
  r->present();
  const char* s = suffix.c_str();
  std::printf("frame_30_sprites_ms%s: %.2f ms\n", s, median(scenes));
  std::printf("frame_copy_ms%s: %.2f ms\n", s, median(copies));
  std::printf("frame_30_sprites_vs_copy%s: %.2f ratio\n", s, median(ratios));
  std::printf("frame_30_sprites_draw_calls%s: %d calls\n", s, calls);
  return 0;
}
