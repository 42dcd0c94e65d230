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
#include "engine/text/TextField.h"
#include "support/Pictures.h"
#include "support/Subtitle.h"

using namespace pb::engine;
using namespace pb::bench;

namespace {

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
  if (!registerSubtitleFont(fonts, "highlight")) return 1;
  auto renderer = offscreenRenderer(kCanvasWidth, kCanvasHeight, "highlight");
  if (!renderer) return 0;

  Stage stage(kCanvasWidth, kCanvasHeight);
  auto label = std::make_shared<DisplayObjectContainer>();
  auto field = std::make_shared<TextField>(kSubtitleBoxWidth, kSubtitleBoxHeight, kSubtitle, subtitleFormat(),
                                           subtitleOptions());
  field->setFontRegistry(&fonts);
  label->addChild(field);
  label->setFilter(std::make_shared<GlowFilter>(0x000000, 3, 1, 1));
  label->setPosition(kCanvasWidth * 0.01f, 700);
  stage.addChild(label);
  renderer->drawStage(stage);
  renderer->present();

  std::vector<double> steps, frames, plain;
  const auto words = wordsOf(kSubtitle);
  for (int round = 0; round < 3; ++round) {
    for (auto [start, count] : words) {
      auto t = std::chrono::steady_clock::now();
      field->setHighlight(start, count, 0xFFD54A);
      renderer->drawStage(stage);
      steps.push_back(msSince(t));
      finishFrame(*renderer);
      frames.push_back(msSince(t));
      renderer->present();
      // The same frame drawn again with nothing changed, for comparison.
      t = std::chrono::steady_clock::now();
      renderer->drawStage(stage, true);
      finishFrame(*renderer);
      plain.push_back(msSince(t));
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
