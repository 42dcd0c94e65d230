// What an upload costs the main thread: a story background (2376 x 1080) and an atlas-sized
// picture made into a texture, once as the decoding workers hand them over (premultiplied, or
// opaque) and once straight, which the main thread must premultiply first. Medians of nine,
// each finished on the GPU before the clock stops.
#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/render/Premultiply.h"
#include "engine/render/SdlRenderer.h"
#include "engine/render/TextureStore.h"
#include "support/Pictures.h"

using namespace pb::engine;
using namespace pb::bench;

namespace {

double uploadMs(SdlRenderer& r, const Bitmap& bitmap) {
  std::vector<double> times;
  for (int i = 0; i < 9; ++i) {
    auto t0 = std::chrono::steady_clock::now();
    auto t = r.textures().fromReloadable(bitmap, 1, [] { return std::optional<Bitmap>(); });
    SDL_RenderFlush(r.sdl());
    times.push_back(msSince(t0));
  }
  return median(times);
}

}  // namespace

int main() {
  auto r = offscreenRenderer(640, 360, "upload");
  if (!r) return 1;
  struct Case {
    const char* name;
    int w, h;
    bool translucent;
  };
  for (Case c : {Case{"story_background", 2376, 1080, false}, Case{"atlas", 1976, 1952, true}}) {
    Bitmap straight = pattern(c.w, c.h, c.translucent);
    Bitmap ready = straight;
    premultiplyInPlace(ready);
    std::printf("upload_%s_from_worker: %.2f ms\n", c.name, uploadMs(*r, ready));
    std::printf("upload_%s_straight: %.2f ms\n", c.name, uploadMs(*r, straight));
  }
  return 0;
}
