// The living shelf: the random book flashes of a portrait shelf, the touches of the shelf's own
// buttons and the hidden statistics switch.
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
  // Dropping a waiting call first restarts the three seconds and keeps a single countdown. The key
  // must match the one in cancelStat.
  m.juggler().removeDelayedCalls({this, "turnOffStat"});
  m.juggler().delayedCall([this] { turnOffStat(); }, 3, {this, "turnOffStat"});
}

void ViewHome::cancelStat() {
  m.juggler().removeDelayedCalls({this, "turnOffStat"});
}

void ViewHome::turnOffStat() {
  // The flag is written only when all four settings read false; one that is on leaves it as it
  // was.
  auto& so = *m.so;
  if (so.readBool("isLector") || so.readBool("isMusic") || so.readBool("isSound") || so.readBool("isSub"))
    return;
  so.write("isStats", false);
  if (m.msg) m.msg->toast("STATS OFF", "middle", 2);
}

}  // namespace pb
