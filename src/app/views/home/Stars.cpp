// The star cycle of the rate row.
#include "app/views/home/Stars.h"

#include <algorithm>

#include "app/MK.h"
#include "app/Main.h"
#include "app/views/home/Picture.h"
#include "engine/anim/Juggler.h"
#include "engine/anim/TweenProperty.h"
#include "engine/render/Texture.h"

namespace pb {

Stars::Stars(Main& main) : m(main) {
  setTouchable(false);
  for (int i = 0; i < kStars; ++i) {
    auto off = home::picture(m, "star_off", 0.5f, 0.5f);
    // The width is read before the 0.98 scale is set, so the spacing follows the full-size star.
    double x = starX(i, off->width());
    off->setScale(0.98f);
    auto on = home::picture(m, "star_on", 0.5f, 0.5f);
    off->setX(static_cast<float>(x));
    on->setX(static_cast<float>(x));
    on->setScale(0);
    addChild(off);
    addChild(on);
    stars_array.push_back(on);
  }
}

// The pending call holds a plain `this`, so it must be cancelled before the object goes.
Stars::~Stars() {
  m.juggler().removeDelayedCalls({this, "animStart"});
  for (auto& star : stars_array) m.juggler().removeTweens(static_cast<const void*>(star.get()));
}

// Uses the texture because gold stars rest at scale 0; gives 0 when no star has a texture.
double Stars::starHeight() const {
  double h = 0;
  for (const auto& star : stars_array) {
    if (star->texture()) h = std::max(h, static_cast<double>(star->texture()->height()));
  }
  return h;
}

// With stars 100 wide the step is 116, giving -232, -116, 0, 116 and 232.
double Stars::starX(int i, double starWidth) {
  return MK::roundHalfUp((i - 2) * (starWidth + kGap));
}

// Stars pop in at 1 to 1.8 s, the last done at 2.1 s, before the shared pulse at 2.5 s. They
// shrink from 4.5 to 4.7 s, just as the next cycle begins. A tween reads its start value when it
// first runs, so each goes on from where the last one ended.
void Stars::animStart() {
  auto& j = m.juggler();
  for (int i = 0; i < kStars; ++i) {
    std::shared_ptr<engine::DisplayObject> star = stars_array[static_cast<std::size_t>(i)];
    star->setScale(0);
    j.removeTweens(std::weak_ptr<void>(star));
    j.tween(star, 0.3, {{engine::props::scale(star), 1}}, engine::Ease::EaseOutBack)->setDelay(1 + i / 5.0);
    j.tween(star, 0.2, {{engine::props::scale(star), 1.2}}, engine::Ease::EaseOut)->setDelay(2.5);
    j.tween(star, 0.2, {{engine::props::scale(star), 1}}, engine::Ease::EaseIn)->setDelay(2.7);
    j.tween(star, 0.2, {{engine::props::scale(star), 0}}, engine::Ease::EaseIn)->setDelay(4.5);
  }
  // Keeps a single cycle pending even when animStart() is called while one is running.
  j.removeDelayedCalls({this, "animStart"});
  j.delayedCall([this] { animStart(); }, kCycle, {this, "animStart"});
}

void Stars::animStop() {
  m.juggler().removeDelayedCalls({this, "animStart"});
  for (auto& star : stars_array) {
    m.juggler().removeTweens(std::weak_ptr<void>(star));
    star->setScale(0);
  }
}

}  // namespace pb
