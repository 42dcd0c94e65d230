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
#include "engine/render/TextureStore.h"
#include "support/Pictures.h"

using namespace pb::engine;
using namespace pb::bench;

int main(int argc, char** argv) {
  std::string suffix;
  for (int i = 1; i + 1 < argc; ++i)
    if (std::string(argv[i]) == "--suffix") suffix = argv[i + 1];
  const int W = 2376, H = 1080;
  auto r = offscreenRenderer(W, H, "frame");
  if (!r) return 1;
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
