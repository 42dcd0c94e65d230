// The main object's touch tracker over the content and the routing of keys.
#include <vector>

#include "app/MK.h"
#include "app/Main.h"
#include "app/SO.h"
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

void collectScrollLists(engine::DisplayObject& o, std::vector<ScrollList*>& out) {
  if (auto* list = dynamic_cast<ScrollList*>(&o)) out.push_back(list);
  if (auto* c = dynamic_cast<engine::DisplayObjectContainer*>(&o)) {
    for (const auto& child : c->children()) collectScrollLists(*child, out);
  }
}
std::vector<ScrollList*> scrollListsIn(engine::DisplayObject& root) {
  std::vector<ScrollList*> out;
  collectScrollLists(root, out);
  return out;
}

bool shownUpwards(const engine::DisplayObject& o) {
  for (const engine::DisplayObject* p = &o; p; p = p->parent()) {
    if (!p->visible() || p->alpha() <= 0) return false;
  }
  return true;
}

bool isWithin(const engine::DisplayObject* o, const engine::DisplayObject* ancestor) {
  for (; o; o = o->parent()) {
    if (o == ancestor) return true;
  }
  return false;
}

// Whether `a` is drawn over `b`: a later sibling, or inside one, of the branch holding `b`.
bool drawnOver(const engine::DisplayObject* a, const engine::DisplayObject* b) {
  std::vector<const engine::DisplayObject*> ca, cb;
  for (const engine::DisplayObject* p = a; p; p = p->parent()) ca.insert(ca.begin(), p);
  for (const engine::DisplayObject* p = b; p; p = p->parent()) cb.insert(cb.begin(), p);
  std::size_t i = 0;
  while (i < ca.size() && i < cb.size() && ca[i] == cb[i]) ++i;
  if (i == 0 || i == ca.size()) return false;  // other trees, or `a` holds `b`
  if (i == cb.size()) return true;             // `b` holds `a`: children are drawn over
  const auto* parent = dynamic_cast<const engine::DisplayObjectContainer*>(ca[i - 1]);
  return parent && parent->getChildIndex(ca[i]) > parent->getChildIndex(cb[i]);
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
  // The wheel goes where a finger would drag: to the list whose touch zone holds the pointer,
  // unless something touchable is drawn over the list there (an open panel). Pictures that take
  // no touches, as the shelf's own, do not stop it.
  engine::DisplayObject* hit = services_.stage->hitTest(stagePoint);
  const engine::Point inContent = content->globalToLocal(stagePoint);
  ScrollList* target = nullptr;
  for (ScrollList* list : scrollListsIn(*content)) {
    if (!shownUpwards(*list) || !list->listBound.contains(inContent)) continue;
    if (hit && !isWithin(hit, list) && !drawnOver(list, hit)) continue;
    if (!target || drawnOver(list, target)) target = list;
  }
  if (target) target->wheel(notches);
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
