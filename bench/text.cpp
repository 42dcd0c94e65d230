// Cost of laying out and rasterising a three-row subtitle the way the story player shows it:
// 64-unit Poppins in a box 0.98 of the canvas wide, shrunk to fit, rows broken at line feeds.
// Also the cost of a new subtitle on screen made on the spot: layout, rasterising, upload and
// its black glow.
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "engine/display/Stage.h"
#include "engine/filters/GlowFilter.h"
#include "engine/text/TextField.h"
#include "engine/text/TextLayout.h"
#include "engine/text/TextPreparer.h"
#include "support/Pictures.h"
#include "support/Subtitle.h"

using namespace pb::engine;
using namespace pb::bench;

int main(int, char**) {
  FontRegistry fonts;
  if (!registerSubtitleFont(fonts, "text")) return 1;
  const TextFormat f = subtitleFormat();
  const TextOptions o = subtitleOptions();
  const int runs = 200;
  std::size_t ink = 0;
  auto t0 = std::chrono::steady_clock::now();
  for (int i = 0; i < runs; ++i) {
    auto layout = TextLayout::layout(fonts, kSubtitle, f, o, kSubtitleBoxWidth, kSubtitleBoxHeight, 1);
    Bitmap b = TextLayout::rasterize(layout, f, o);
    ink += b.rgba.size();
  }
  double us = msSince(t0) * 1000 / runs;
  std::printf("text_subtitle_layout: %.0f us\n", ink ? us : -1.0);

  auto renderer = offscreenRenderer(kCanvasWidth, kCanvasHeight, "text");
  if (!renderer) return 0;
  Stage stage(kCanvasWidth, kCanvasHeight);
  auto field = std::make_shared<TextField>(kSubtitleBoxWidth, kSubtitleBoxHeight, kSubtitle, f, o);
  field->setFontRegistry(&fonts);
  field->setFilter(std::make_shared<GlowFilter>(0x000000, 3, 1, 1));
  field->setPosition(kCanvasWidth * 0.01f, 700);
  stage.addChild(field);
  renderer->drawStage(stage);
  renderer->present();
  const int changes = 20;
  auto t1 = std::chrono::steady_clock::now();
  for (int i = 0; i < changes; ++i) {
    field->setText(kSubtitle + std::string(i % 2 ? "!" : "."));
    renderer->drawStage(stage);
    finishFrame(*renderer);
    renderer->present();
  }
  std::printf("text_subtitle_change_frame: %.0f us\n", msSince(t1) * 1000 / changes);

  // The same changes with each text prepared on a worker beforehand, as the story player does
  // with its next line: only the uploads are left to the frame.
  TextPreparer preparer;
  auto glow = dynamic_cast<const ShadowFilter*>(field->filter().get());
  auto next = std::make_shared<TextField>(kSubtitleBoxWidth, kSubtitleBoxHeight, kSubtitle, f, o);
  next->setFontRegistry(&fonts);
  std::vector<double> prepared;
  for (int i = 0; i < changes; ++i) {
    std::string text = kSubtitle + std::string(i % 2 ? "?" : ";") + std::to_string(i);
    next->setText(text);
    preparer.prepare(*next, glow);
    preparer.waitIdle(10000);
    auto t = std::chrono::steady_clock::now();
    field->setText(text);
    renderer->drawStage(stage);
    finishFrame(*renderer);
    renderer->present();
    prepared.push_back(msSince(t));
  }
  std::printf("text_subtitle_change_frame_prepared: %.0f us\n", median(prepared) * 1000);
  return 0;
}
