// The rising lights: their random paths, brightness and re-arming flights.
#include "app/views/home/Skylights.h"

#include <cmath>
#include <string>

#include "app/MK.h"
#include "app/Main.h"
#include "app/views/home/Picture.h"
#include "engine/anim/Juggler.h"
#include "engine/anim/TweenProperty.h"

namespace pb {

// The lights are made once, hidden, and reused for every flight; nothing moves until startAnim().
Skylights::Skylights(Main& main, double areaWidth) : m(main), areaWidth_(areaWidth) {
  setTouchable(false);
  for (int i = 0; i < kParticles; ++i) {
    auto note = home::picture(m, "skylight" + std::to_string(m.random().randInt(1, 2)), 0.5f, 1);
    note->setAlpha(0);
    notes_array.push_back(note);
    addChild(note);
  }
}

// The flights' callbacks hold a plain `this`, so they must leave the juggler before the layer
// goes.
Skylights::~Skylights() {
  for (auto& note : notes_array) m.juggler().removeTweens(static_cast<const void*>(note.get()));
}

// Depends on where the layer has been placed, so set its y before startAnim().
double Skylights::top() const {
  return std::round(y());
}

// Large lights are dimmer, and height dims them further: at scale 1.2 the result is 0.4 at 200
// below the top and 0 at the top.
double Skylights::brightness(double scale, double y, double T) {
  double byScale = MK::valueEquivalent(scale, 0, 1.2, 1, 0.4);
  double byHeight = MK::valueEquivalent(y, -T + 200, -T, 1, 0);
  return byScale * byHeight;
}

double Skylights::driftRange(double startY, double T) {
  return MK::valueEquivalent(startY, 0, -T + 200, 500, 50);
}

// Only a path with both ends in the same strip counts: with a width of 600, 30 to 45 is an edge
// path, 30 to 200 is not.
bool Skylights::isEdgePath(double startX, double endX, double width) {
  return (startX <= kEdge && endX <= kEdge) || (startX >= width - kEdge && endX >= width - kEdge);
}

double Skylights::tiltDegrees(double dx, double range) {
  return MK::valueEquivalent(dx, -range, range, -20, 20);
}

// The height still to climb sets the time, and larger lights are faster: from the bottom, scale
// 1.2 takes 20 * 0.3 = 6 s.
double Skylights::riseDuration(double startY, double T, double scale) {
  return MK::valueEquivalent(startY + T, 0, T, 0, 20) * MK::valueEquivalent(scale, 0, 1.2, 1, 0.3);
}

// Until the name is "showed" the fade-in tween drives the alpha, so the value is only returned,
// not applied.
double Skylights::getSetAlpha(engine::Image& note) const {
  double a = brightness(note.scale(), note.y(), top());
  if (note.name() == "showed") note.setAlpha(static_cast<float>(a));
  return a;
}

void Skylights::animNote(const std::shared_ptr<engine::Image>& note, double timeDelay) {
  double T = top();
  note->setName("start");
  double startY = timeDelay == 0 ? 0 : m.random().randRange(-T + 200, 0);
  double r = std::round(driftRange(startY, T));
  double startX = 0, endX = 0;
  do {
    startX = m.random().randRange(-kEdge, std::round(areaWidth_) + kEdge);
    endX = startX + m.random().randRange(-r, r);
  } while (isEdgePath(startX, endX, areaWidth_));
  double scale = m.random().randRange(10, 120) / 100;
  note->setPosition(static_cast<float>(startX), static_cast<float>(startY));
  note->setRotation(static_cast<float>(MK::deg2rad(tiltDegrees(endX - startX, r))));
  note->setScale(static_cast<float>(scale));
  note->setAlpha(0);

  std::shared_ptr<engine::DisplayObject> target = note;
  engine::Image* raw = note.get();
  m.juggler()
      .tween(target, 1, {{engine::props::alpha(target), brightness(scale, startY, T)}})
      ->setDelay(timeDelay)
      .setOnComplete([raw] { raw->setName("showed"); });
  // The callback needs a shared pointer to start the next flight, but storing one in the tween
  // would keep the light alive, so it holds a weak one.
  std::weak_ptr<engine::Image> weak = note;
  m.juggler()
      .tween(target, riseDuration(startY, T, scale),
             {{engine::props::scale(target), scale / 2},
              {engine::props::x(target), endX},
              {engine::props::y(target), -T}})
      ->setDelay(timeDelay)
      .setOnUpdate([this, raw] { getSetAlpha(*raw); })
      .setOnComplete([this, weak] {
        if (auto n = weak.lock()) animNote(n);
      });
}

void Skylights::startAnim() {
  // Delays run from 0 to 0.6 s. Light 0 has none and so starts at the bottom, the others at random
  // heights.
  for (std::size_t i = 0; i < notes_array.size(); ++i) {
    notes_array[i]->setAlpha(0);
    animNote(notes_array[i], 0.03 * static_cast<double>(i));
  }
}

// Removed tweens never complete, so no flight starts itself again.
void Skylights::stopAnim() {
  for (auto& note : notes_array) {
    m.juggler().removeTweens(std::weak_ptr<void>(note));
    note->setAlpha(0);
  }
}

}  // namespace pb
