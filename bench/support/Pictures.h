// Set-up shared by the benchmarks that draw: a hidden renderer on SDL's offscreen driver,
// made-up pictures, and frame timing. Header-only, since every benchmark is its own program.
#pragma once

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/display/Stage.h"
#include "engine/render/Bitmap.h"
#include "engine/render/SdlRenderer.h"

namespace pb::bench {

// A hidden window's renderer of that size; says why on standard error when there is none.
inline std::unique_ptr<engine::SdlRenderer> offscreenRenderer(int width, int height, const char* who) {
  if (!std::getenv("SDL_VIDEODRIVER")) setenv("SDL_VIDEODRIVER", "offscreen", 0);
  engine::SdlRenderer::Options o;
  o.windowWidth = width;
  o.windowHeight = height;
  o.hidden = true;
  std::string error;
  auto r = engine::SdlRenderer::create(o, &error);
  if (!r) std::fprintf(stderr, "%s: %s\n", who, error.c_str());
  return r;
}

// Colour ramps across and down; with `roundAlpha` a disc fading out to transparent corners,
// else opaque.
inline engine::Bitmap gradient(int w, int h, bool roundAlpha) {
  engine::Bitmap b;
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
      p[3] = roundAlpha ? static_cast<std::uint8_t>(std::clamp(1.0f - (dx * dx + dy * dy), 0.0f, 1.0f) * 255)
                        : 255;
    }
  return b;
}

// Every pixel different, translucent or opaque: nothing a premultiplication could skip.
inline engine::Bitmap pattern(int w, int h, bool translucent) {
  engine::Bitmap b;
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

inline double median(std::vector<double> v) {
  if (v.empty()) return -1;
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

inline double msSince(std::chrono::steady_clock::time_point t0) {
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
}

// Reading one pixel back waits for the renderer to finish everything queued.
inline void finishFrame(engine::SdlRenderer& r) {
  std::uint8_t pixel[4];
  SDL_Rect one{0, 0, 1, 1};
  SDL_RenderReadPixels(r.sdl(), &one, SDL_PIXELFORMAT_RGBA32, pixel, 4);
}

// Median milliseconds of `frames` frames of `stage`, each drawn and finished on the GPU, with
// `before` (a main-loop step, say) inside the timing.
inline double frameMs(engine::SdlRenderer& r, engine::Stage& stage, int frames,
                      const std::function<void()>& before = {}) {
  std::vector<double> times;
  for (int i = 0; i < frames; ++i) {
    auto t0 = std::chrono::steady_clock::now();
    if (before) before();
    r.drawStage(stage, true);
    finishFrame(r);
    r.present();
    times.push_back(msSince(t0));
  }
  return median(times);
}

// Wall and processor time of one frame drawn as the main loop draws it: queued and presented
// without waiting for the GPU, so a software GPU's threads work while the next frame is made.
// The processor time is the whole process's (a software GPU's threads included).
struct FrameCost {
  double wallMs = 0;
  double cpuMs = 0;
};

inline double processCpuMs() {
  timespec t{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}

// The mean over `frames` frames, the queue drained once at the end so that all of their drawing
// is counted.
inline FrameCost pipelinedFrame(engine::SdlRenderer& r, engine::Stage& stage, int frames,
                                const std::function<void()>& before = {}) {
  finishFrame(r);
  auto t0 = std::chrono::steady_clock::now();
  double cpu0 = processCpuMs();
  for (int i = 0; i < frames; ++i) {
    if (before) before();
    r.drawStage(stage, true);
    r.present();
  }
  finishFrame(r);
  return {msSince(t0) / frames, (processCpuMs() - cpu0) / frames};
}

}  // namespace pb::bench
