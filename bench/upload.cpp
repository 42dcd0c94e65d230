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

using namespace pb::engine;

namespace {

Bitmap picture(int w, int h, bool translucent) {
  Bitmap b;
  b.width = w;
  b.height = h;
  b.rgba.resize(static_cast<std::size_t>(w) * h * 4);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      std::uint8_t* p = b.pixel(x, y);
      p[0] = static_cast<std::uint8_t>(x);
      p[1] = static_cast<std::uint8_t>(y);
      p[2] = static_cast<std::uint8_t>(x ^ y);
      p[3] = translucent ? static_cast<std::uint8_t>((x + y) & 255) : 255;
    }
  return b;
}

double uploadMs(SdlRenderer& r, const Bitmap& bitmap) {
  std::vector<double> times;
  for (int i = 0; i < 9; ++i) {
    auto t0 = std::chrono::steady_clock::now();
    auto t = r.textures().fromReloadable(bitmap, 1, [] { return std::optional<Bitmap>(); });
    SDL_RenderFlush(r.sdl());
    times.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count());
  }
  std::sort(times.begin(), times.end());
  return times[times.size() / 2];
}

}  // namespace

int main() {
  if (!std::getenv("SDL_VIDEODRIVER")) setenv("SDL_VIDEODRIVER", "offscreen", 0);
  SdlRenderer::Options o;
  o.windowWidth = 640;
  o.windowHeight = 360;
  o.hidden = true;
  std::string error;
  auto r = SdlRenderer::create(o, &error);
  if (!r) {
    std::fprintf(stderr, "upload: %s\n", error.c_str());
    return 1;
  }
  struct Case {
    const char* name;
    int w, h;
    bool translucent;
  };
  for (Case c : {Case{"story_background", 2376, 1080, false}, Case{"atlas", 1976, 1952, true}}) {
    Bitmap straight = picture(c.w, c.h, c.translucent);
    Bitmap ready = straight;
    premultiplyInPlace(ready);
    std::printf("upload_%s_from_worker: %.2f ms\n", c.name, uploadMs(*r, ready));
    std::printf("upload_%s_straight: %.2f ms\n", c.name, uploadMs(*r, straight));
  }
  return 0;
}
