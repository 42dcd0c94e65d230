// A hidden-window GPU renderer for tests, and pixel helpers.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "engine/display/Stage.h"
#include "engine/render/Bitmap.h"
#include "engine/render/SdlRenderer.h"

namespace pb::engine::testing {

inline std::unique_ptr<SdlRenderer> makeRenderer(int width, int height) {
  // Headless runs use SDL's offscreen video driver (OpenGL on Mesa) unless told otherwise.
  if (!std::getenv("SDL_VIDEODRIVER")) SDL_setenv("SDL_VIDEODRIVER", "offscreen", 0);
  // Keeps the GL driver loaded for the whole process: unloading it with every window makes the
  // driver's own caches look like leaks to the leak checker.
  static const bool glLoaded = [] {
    SDL_InitSubSystem(SDL_INIT_VIDEO);
    return SDL_GL_LoadLibrary(nullptr) == 0;
  }();
  (void)glLoaded;
  SdlRenderer::Options o;
  o.windowWidth = width;
  o.windowHeight = height;
  o.hidden = true;
  o.resizable = false;
  std::string error;
  auto r = SdlRenderer::create(o, &error);
  EXPECT_TRUE(r) << error;
  return r;
}

// Draws the stage as a screenshot does.
inline bool drawSettled(SdlRenderer& r, Stage& stage) {
  return r.drawStage(stage, true);
}

inline Bitmap solid(int w, int h, std::uint8_t r, std::uint8_t g, std::uint8_t b, std::uint8_t a) {
  Bitmap bmp;
  bmp.width = w;
  bmp.height = h;
  bmp.rgba.resize(static_cast<std::size_t>(w) * h * 4);
  for (std::size_t i = 0; i < bmp.rgba.size(); i += 4) {
    bmp.rgba[i] = r;
    bmp.rgba[i + 1] = g;
    bmp.rgba[i + 2] = b;
    bmp.rgba[i + 3] = a;
  }
  return bmp;
}

// Expects a pixel within `tolerance` per channel of (r, g, b).
inline void expectRgb(const Bitmap& bmp, int x, int y, int r, int g, int b, int tolerance = 6) {
  ASSERT_TRUE(x >= 0 && y >= 0 && x < bmp.width && y < bmp.height) << x << "," << y;
  const std::uint8_t* p = bmp.pixel(x, y);
  EXPECT_NEAR(p[0], r, tolerance) << "red at " << x << "," << y;
  EXPECT_NEAR(p[1], g, tolerance) << "green at " << x << "," << y;
  EXPECT_NEAR(p[2], b, tolerance) << "blue at " << x << "," << y;
}

}  // namespace pb::engine::testing
