// The living shelf: the heroes' little scenes, the random book flashes of a portrait shelf,
// the touches of the shelf's own buttons and the hidden statistics switch.
#include "app/MK.h"
#include "app/Main.h"
#include "app/SO.h"
#include "app/ui/Btn.h"
#include "app/ui/Message.h"
#include "app/ui/ScrollList.h"
#include "app/views/Content.h"
#include "app/views/ViewHome.h"
#include "app/views/home/About.h"
#include "app/views/home/LanguagePicker.h"
#include "app/views/home/Settings.h"
#include "engine/anim/Juggler.h"
#include "engine/anim/TweenProperty.h"

namespace pb {

namespace {

using engine::Ease;
using DO = std::shared_ptr<engine::DisplayObject>;

}  // namespace

void ViewHome::focusBook(int focusNr) {
  m.juggler().delayedCall([this, focusNr] { focusBook(focusNr); }, 2, {this, "focusBook"});
  if (_touchDown) return;
  int slot = 0;
  do {
    slot = m.random().randInt(1, 7);
  } while (slot == _lastFocus1 || slot == _lastFocus2);
  (focusNr == 1 ? _lastFocus1 : _lastFocus2) = slot;
  DO b = btns_array[static_cast<std::size_t>(slot - 1)];
  m.juggler().tween(b, 1, {{engine::props::alpha(b), 1}}, Ease::EaseOut);
  m.juggler().tween(b, 1, {{engine::props::alpha(b), 0}}, Ease::EaseIn)->setDelay(1);
}

void ViewHome::showHeroes() {
  static constexpr double kStep[] = {5, 4, 3, 4, 4, 3};
  _animHero = _animHero % 6 + 1;
  playHero(_animHero);
  m.juggler().delayedCall([this] { showHeroes(); }, kStep[_animHero - 1], {this, "showHeroes"});
}

void ViewHome::playHero(int hero) {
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

void ViewHome::btnHandler(const BtnEvent& e) {
  const std::string& name = e.targetName;
  bool isBook = name.rfind("book", 0) == 0;
  if (isBook && e.target) {
    DO b = e.target->shared_from_this();
    if (e.type == Btn::TOUCH_DOWN) {
      if (name == "book1") scheduleStat();
      _touchDown = true;
      m.juggler().removeTweens(std::weak_ptr<void>(b));
      b->setAlpha(1);
    } else {
      _touchDown = false;
      b->setAlpha(0);
    }
  }
  if (e.type != Btn::TOUCH_UP) return;
  // A touch that caught the gliding shelf only stops it.
  if (sl && sl->touchStoppedGlide() && (isBook || (e.target && sl->content->contains(e.target)))) return;
  cancelStat();
  if (name == "btnLng") {
    setOver(true);
    showLngs();
  } else if (name == "btnInfo") {
    hideLngs();
    storeFocusSilently(8);
    setOver(true);
    about->show();
  } else if (name == "btnSettings") {
    hideLngs();
    storeFocusSilently(-10);
    setOver(true);
    settings->show();
  } else if (int lng = LanguagePicker::languageOf(name); lng > 0) {
    chooseLanguage(lng);
  } else if (isBook) {
    bool open = allowScroll();
    hideLngs();
    if (open && m.content) m.content->changeView(name);
  }
}

void ViewHome::chooseLanguage(int lng) {
  m.so->write("appLng", lng);
  hideLngs(true);
  // Every label in the new language is laid out as a fresh start in it would be. Not from
  // within the handler of the button that will be rebuilt.
  m.juggler().delayedCall([this] { rebuild(); }, 0, {this, "rebuild"});
}

void ViewHome::scheduleStat() {
  m.juggler().removeDelayedCalls({this, "turnOffStat"});
  m.juggler().delayedCall([this] { turnOffStat(); }, 3, {this, "turnOffStat"});
}

void ViewHome::cancelStat() {
  m.juggler().removeDelayedCalls({this, "turnOffStat"});
}

void ViewHome::turnOffStat() {
  auto& so = *m.so;
  if (so.readBool("isLector") || so.readBool("isMusic") || so.readBool("isSound") || so.readBool("isSub"))
    return;
  so.write("isStats", false);
  if (m.msg) m.msg->toast("STATS OFF", "middle", 2);
}

}  // namespace pb
