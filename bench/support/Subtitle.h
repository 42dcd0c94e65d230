// The subtitle the text benchmarks lay out and draw, as the story player shows one: three rows
// of 64-unit Poppins in a box 0.98 of a 2376-unit canvas wide, shrunk to fit, rows broken at
// line feeds, on a canvas-sized renderer.
#pragma once

#include <cstdio>
#include <string>
#include <vector>

#include "engine/render/ImageCodec.h"
#include "engine/text/FontRegistry.h"
#include "engine/text/TextFormat.h"

namespace pb::bench {

constexpr int kCanvasWidth = 2376, kCanvasHeight = 1080;
constexpr float kSubtitleBoxWidth = kCanvasWidth * 0.98f, kSubtitleBoxHeight = 360;

inline const std::string kSubtitle =
    "Once upon a time, in a forest full of tall trees,\n"
    "a little fox found a shining star in the grass\n"
    "and carried it home, all the way to his mother.";

// Registers "PoppinsSB" from the fonts of the build; false (said on standard error) without them.
inline bool registerSubtitleFont(engine::FontRegistry& fonts, const char* who) {
  auto font = [](const char* name) {
    auto bytes = engine::ImageCodec::readFile(std::string(PB_FONTS_DIR) + "/" + name);
    return bytes ? *bytes : std::vector<std::uint8_t>{};
  };
  if (fonts.registerFamily(
          "PoppinsSB", {font("poppins-latin-600-normal.woff"), font("poppins-latin-ext-600-normal.woff")}))
    return true;
  std::fprintf(stderr, "%s: fonts missing in %s\n", who, PB_FONTS_DIR);
  return false;
}

inline engine::TextFormat subtitleFormat() {
  engine::TextFormat f;
  f.size = 64;
  f.hAlign = engine::HAlign::Center;
  f.vAlign = engine::VAlign::Bottom;
  return f;
}

inline engine::TextOptions subtitleOptions() {
  engine::TextOptions o;
  o.autoScale = true;
  o.wordWrap = false;
  return o;
}

}  // namespace pb::bench
