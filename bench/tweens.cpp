// Cost of one scheduler advance with 1000 running tweens of display objects (two properties
// each, eased, repeating back and forth), the load of a busy story scene many times over.
#include <chrono>
#include <cstdio>
#include <memory>
#include <vector>

#include "engine/anim/Juggler.h"
#include "engine/display/Quad.h"
#include "engine/display/Stage.h"

using namespace pb::engine;

int main() {
  auto stage = std::make_shared<Stage>(2376, 1080);
  Juggler juggler;
  for (int i = 0; i < 1000; ++i) {
    auto q = std::make_shared<Quad>(10, 10);
    stage->addChild(q);
    juggler
        .tween(q, 1.0 + i % 7 * 0.1, {{props::x(q), 500.0 + i}, {props::alpha(q), 0.2}}, Ease::EaseInOutBack)
        ->setRepeatCount(0)
        .setReverse(true);
  }
  constexpr int kWarmup = 60, kFrames = 2000;
  for (int f = 0; f < kWarmup; ++f) juggler.advanceTime(1.0 / 60);
  auto start = std::chrono::steady_clock::now();
  for (int f = 0; f < kFrames; ++f) juggler.advanceTime(1.0 / 60);
  auto end = std::chrono::steady_clock::now();
  double us = std::chrono::duration<double, std::micro>(end - start).count() / kFrames;
  std::printf("tweens_1000_advance: %.1f us\n", us);
  return juggler.size() == 1000 ? 0 : 1;
}
