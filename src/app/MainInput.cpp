// The main object's touch tracker over the content, and the routing of keys and of the wheel.
#include <vector>

#include "app/MK.h"
#include "app/Main.h"
#include "app/SO.h"
#include "app/shell/WheelRouting.h"
#include "app/ui/Message.h"
#include "app/ui/ScrollList.h"
#include "app/views/Content.h"
#include "app/views/View.h"
#include "engine/anim/Juggler.h"
#include "engine/display/Stage.h"
#include "engine/touch/TouchEvent.h"
#include "runtime/host/KeyCodes.h"
#include "runtime/host/Services.h"

namespace pb {

namespace {
bool messageVisible(const std::shared_ptr<Message>& msg) {
  return msg && msg->visible();
}
bool messageBlocking(const std::shared_ptr<Message>& msg) {
  return msg && msg->isBlocking();
}
void hideMessage(const std::shared_ptr<Message>& msg) {
  if (msg) msg->hide();
}

}  // namespace

int Main::addTouchListener(std::function<void(const std::string& data)> listener) {
  touchListeners_[nextTouchListener_] = std::move(listener);
  return nextTouchListener_++;
}

void Main::removeTouchListener(int key) {
  touchListeners_.erase(key);
}

void Main::dispatchTouch(const std::string& data) {
  // A listener may remove itself (or another) while handling the report.
  auto listeners = touchListeners_;
  for (auto& [key, fn] : listeners) {
    if (touchListeners_.count(key)) fn(data);
  }
}

void Main::onContentTouch(engine::TouchEvent& e) {
  // The pointer's look follows the mouse also during start-up and over a dialog: the hit test
  // already finds only what lies on top.
  if (e.phase() == engine::TouchPhase::Hover) {
    hover_.hover(e.touch().target());
    return;
  }
  if (e.phase() == engine::TouchPhase::Ended) hover_.pressEnded();
  if (!so || !so->readBool("initStart", false)) return;
  if (!e.interactsWith(content.get()) || initStep_ < 10) return;
  if (messageBlocking(msg)) {
    // A blocking message swallows everything, also the end of a touch begun before it opened.
    tracker_.reset();
    return;
  }
  engine::Point p = e.getLocation(content.get());
  switch (e.phase()) {
    case engine::TouchPhase::Began:
      tracker_.began(p, nowMs());
      break;
    case engine::TouchPhase::Moved:
      tracker_.moved(p, nowMs());
      break;
    case engine::TouchPhase::Ended:
      tracker_.ended(nowMs());
      break;
    default:
      break;
  }
}

void Main::onWheel(engine::Point stagePoint, double notches) {
  if (!so || !so->readBool("initStart", false) || initStep_ < 10 || !content || !services_.stage) return;
  if (messageBlocking(msg)) return;
  engine::DisplayObject* hit = services_.stage->hitTest(stagePoint);
  if (ScrollList* target = WheelRouting::target(*content, hit, content->globalToLocal(stagePoint))) {
    target->wheel(notches);
  }
}

bool Main::onKeyDown(int code) {
  using namespace runtime::keys;
  if (initStep_ < 10 || !content || !content->isInit()) return true;
  View* view = content->activeView();
  const std::string& name = content->activeViewName();
  if (code == kEnter && messageVisible(msg)) {
    hideMessage(msg);
    return false;
  }
  bool arrow = code == kLeft || code == kUp || code == kRight || code == kDown;
  if (name == "home" && view && (arrow || code == kEnter)) {
    view->keyHandler(code);
    return false;
  }
  if (name.find("book") != std::string::npos && view && (code == kLeft || code == kRight || code == kEnter)) {
    view->keyHandler(code);
    return false;
  }
  if (code == kMenu) return false;
  if (code == kBack) {
    routeBackKey();
    return true;
  }
  return false;
}

void Main::clearReadyToQuit() {
  readyToQuit_ = false;
  freeJuggler().removeDelayedCalls({this, "readyToQuit"});
}

bool Main::routeBackKey() {
  if (readyToQuit_) {
    quit();
    return true;
  }
  if (messageVisible(msg)) {
    hideMessage(msg);
    return true;
  }
  View* view = content->activeView();
  const std::string& name = content->activeViewName();
  if (view && name.find("book") != std::string::npos) {
    view->keyHandler(-1);
    return true;
  }
  if (view && name == "home" && !view->keyBackHandler()) {
    // A keyboard's back key is Esc: the toast names it where a person sits at one.
    if (msg) msg->toast(tpText(desktopWindow() ? "escToQuit" : "backToQuit"), "bottom");
    readyToQuit_ = true;
    freeJuggler().removeDelayedCalls({this, "readyToQuit"});
    freeJuggler().delayedCall([this] { readyToQuit_ = false; }, 2.3, {this, "readyToQuit"});
  }
  return true;
}

}  // namespace pb
