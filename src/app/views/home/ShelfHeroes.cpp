// The shelf heroes: their pictures and their six scenes.
#include "app/views/home/ShelfHeroes.h"

#include "app/MK.h"
#include "app/Main.h"
#include "app/views/home/Picture.h"
#include "engine/anim/Juggler.h"
#include "engine/anim/TweenProperty.h"
#include "engine/display/DisplayObjectContainer.h"
#include "engine/display/Image.h"

namespace pb {

namespace {

using engine::Ease;
using DO = std::shared_ptr<engine::DisplayObject>;

}  // namespace

// `marginTop` is kept by reference, so the caller's variable must outlive this object. The ten
// pictures are null until create() fills them, so no scene may be played before that.
ShelfHeroes::ShelfHeroes(Main& main, const double& marginTop, const void* owner)
    : m(main), marginTop_(marginTop), owner_(owner) {}

// The table is in stacking order: each cover (h2e2, h4e2, h5e2) is added straight after its hero
// and so lies over it.
void ShelfHeroes::create(engine::DisplayObjectContainer& shelf) {
  struct Hero {
    std::shared_ptr<engine::Image>* field;
    const char* name;
    float pivotX, pivotY;
  };
  const Hero heroes[] = {{&h1e1, "h1e1", 0.5f, 1}, {&h1e2, "h1e2", 0.5f, 1}, {&h2e1, "h2e1", 0, 0},
                         {&h2e2, "h2e2", 0, 0},    {&h3e1, "h3e1", 0, 1},    {&h4e1, "h4e1", 0, 0},
                         {&h4e2, "h4e2", 0, 0},    {&h5e1, "h5e1", 0, 0},    {&h5e2, "h5e2", 0, 0},
                         {&h6e1, "h6e1", 0, 0}};
  for (const auto& h : heroes) {
    *h.field = home::picture(m, h.name, h.pivotX, h.pivotY);
    (*h.field)->setAlpha(0);
    (*h.field)->setPosition(static_cast<float>(m.centerH()), static_cast<float>(m.centerV()));
    shelf.addChild(*h.field);
  }
  // Replaces the table's 0, 0: scene 4 turns h4e1 about this point and places the picture by it.
  h4e1->setPivotX(30);
  h4e1->setPivotY(152);
}

// Each call plays the next scene and books the one after, 6 being followed by 1. kStep is the wait
// until the next scene, not the length of this one, so scenes overlap: scene 2 runs for 9.2 s, yet
// scene 3 starts after 4 s. A round takes 23 s, so a scene is over before its own turn comes
// again.
void ShelfHeroes::showHeroes() {
  static constexpr double kStep[] = {5, 4, 3, 4, 4, 3};
  _animHero = _animHero % 6 + 1;
  playHero(_animHero);
  m.juggler().delayedCall([this] { showHeroes(); }, kStep[_animHero - 1], {owner_, "showHeroes"});
}

void ShelfHeroes::playHero(int hero) {
  auto& j = m.juggler();
  auto at = [this](const std::shared_ptr<engine::Image>& h, float x, float y, float alpha) {
    h->setPosition(x, shelfY(y));
    h->setAlpha(alpha);
  };
  auto alphaTo = [&j](const DO& o, double time, double to, double delay = 0,
                      Ease ease = Ease::Linear) -> engine::Tween& {
    return j.tween(o, time, {{engine::props::alpha(o), to}}, ease)->setDelay(delay);
  };
  switch (hero) {
    case 1: {
      DO a = h1e1, b = h1e2;
      at(h1e2, 203, 520, 0);
      at(h1e1, -200, 220, 0);
      h1e1->setScale(0.6f);
      alphaTo(a, 1, 1);
      j.tween(a, 4,
              {{engine::props::x(a), 203}, {engine::props::y(a), shelfY(510)}, {engine::props::scale(a), 1}},
              Ease::EaseOut);
      alphaTo(a, 1, 0, 4);
      alphaTo(b, 1, 1, 4);
      alphaTo(b, 1, 0, 7);
      break;
    }
    case 2:
    case 4:
    case 5: {
      // A hero peeks out from behind its cover: the cover fades in, then the hero moves out and back.
      std::shared_ptr<engine::Image> mover = hero == 2 ? h2e1 : hero == 4 ? h4e1 : h5e1;
      std::shared_ptr<engine::Image> cover = hero == 2 ? h2e2 : hero == 4 ? h4e2 : h5e2;
      if (hero == 2) at(h2e1, 146, 2157, 0), at(h2e2, 145, 2151, 0);
      if (hero == 4) at(h4e1, 806, 2089, 0), at(h4e2, 698, 1933, 0), h4e1->setRotation(0);
      if (hero == 5) at(h5e1, 206, 1430, 0), at(h5e2, 194, 1415, 0);
      DO c = cover;
      // The hero is shown only once its cover is opaque, and the delays below count from that
      // moment. In scene 5 the hero is out at 3 s, returns from 4 to 6 s and is hidden by 6.1 s;
      // the cover fades from 6.2 to 7.2 s.
      alphaTo(c, 1, 1).setOnComplete([this, hero, mover, cover] {
        auto& jj = m.juggler();
        DO o = mover, cv = cover;
        mover->setAlpha(1);
        if (hero == 4) {
          jj.tween(o, 3, {{engine::props::rotation(o), MK::deg2rad(-45)}}, Ease::EaseOut);
          jj.tween(o, 2, {{engine::props::rotation(o), 0}}, Ease::EaseIn)->setDelay(4);
          jj.tween(o, 0.1, {{engine::props::alpha(o), 0}}, Ease::EaseOut)->setDelay(6);
          jj.tween(cv, 2, {{engine::props::alpha(cv), 0}}, Ease::EaseOut)->setDelay(6.2);
          return;
        }
        double outX = hero == 2 ? 250 : 249, homeX = hero == 2 ? 146 : 206;
        double back = hero == 2 ? 5 : 4, gone = hero == 2 ? 7 : 6;
        jj.tween(o, 3, {{engine::props::x(o), outX}}, Ease::EaseOut);
        jj.tween(o, 2, {{engine::props::x(o), homeX}}, Ease::EaseIn)->setDelay(back);
        jj.tween(o, 0.1, {{engine::props::alpha(o), 0}}, Ease::EaseOut)->setDelay(gone);
        jj.tween(cv, 1, {{engine::props::alpha(cv), 0}}, Ease::EaseOut)->setDelay(gone + 0.2);
      });
      break;
    }
    case 3: {
      DO o = h3e1;
      // h3e1 is placed by its bottom edge, so it starts lower by its own height: 400 high, it
      // rises from 3500 to 3100.
      float below = static_cast<float>(3100 + h3e1->height());
      at(h3e1, 586, below, 1);
      j.tween(o, 2, {{engine::props::y(o), shelfY(3100)}}, Ease::EaseOut);
      j.tween(o, 2, {{engine::props::y(o), shelfY(below)}}, Ease::EaseIn)->setDelay(4).setOnComplete([o] {
        o->setAlpha(0);
      });
      break;
    }
    case 6: {
      DO o = h6e1;
      at(h6e1, 430, 1925, 0);
      alphaTo(o, 2, 1);
      alphaTo(o, 2, 0, 4);
      break;
    }
  }
}

// Drops only the references held here. Scenes need the pictures, so stop the turn or call create()
// again before the next one is due.
void ShelfHeroes::reset() {
  for (auto* h : {&h1e1, &h1e2, &h2e1, &h2e2, &h3e1, &h4e1, &h4e2, &h5e1, &h5e2, &h6e1}) h->reset();
}

// Starting from 5 makes the first step land on scene 6. A turn already pending is not cancelled
// here, so call stopTurn() first.
void ShelfHeroes::startTurn() {
  _animHero = 5;
  m.juggler().delayedCall([this] { showHeroes(); }, 4, {owner_, "showHeroes"});
}

// The key must equal the one used in startTurn() and showHeroes(). Tweens of the scene under way
// still run to their end.
void ShelfHeroes::stopTurn() {
  m.juggler().removeDelayedCalls({owner_, "showHeroes"});
}

std::vector<const engine::DisplayObject*> ShelfHeroes::pictures() const {
  return {h1e1.get(), h1e2.get(), h2e1.get(), h2e2.get(), h3e1.get(),
          h4e1.get(), h4e2.get(), h5e1.get(), h5e2.get(), h6e1.get()};
}

}  // namespace pb
