// The main object's stage geometry: fits and the debounced resize. A desktop window is never
// turned nor moved by the application: the person gives it its size and place, and the layout
// follows its shape.
#include "app/MK.h"
#include "app/Main.h"
#include "app/utils/App.h"
#include "app/views/Content.h"
#include "engine/anim/Juggler.h"
#include "engine/display/Stage.h"
#include "runtime/host/Platform.h"
#include "runtime/host/Services.h"

namespace pb {

double Main::valueScreen(double minValue, double maxValue, bool rounded, double lowRatio,
                         double highRatio) const {
  return MK::valueEquivalent(sRatio(), lowRatio, highRatio, minValue, maxValue, rounded);
}

ScreenFacts Main::screenFacts() const {
  auto* p = services_.platform;
  ScreenFacts facts;
  if (os() == "ios") {
    facts.width = p->fullScreenWidth();
    facts.height = p->fullScreenHeight();
  } else {
    facts.width = p->stageWidth();
    facts.height = p->stageHeight();
  }
  if (app) {
    facts.marginLeft = static_cast<int>(app->marginLeft());
    facts.marginRight = static_cast<int>(app->marginRight());
    facts.marginTop = static_cast<int>(app->marginTop());
    facts.marginBottom = static_cast<int>(app->marginBottom());
  }
  auto o = p->deviceOrientation();
  facts.turnedLeftOrUnknown =
      o == runtime::DeviceOrientation::RotatedLeft || o == runtime::DeviceOrientation::Unknown;
  return facts;
}

void Main::calcStage(bool first) {
  auto* p = services_.platform;
  ScreenFacts facts = screenFacts();
  if (p->hasTouchScreen() && !geometry_.hasLayout()) p->resetOrientation();
  // Compared by the next resize report with the stage's own size, not the full screen's.
  fitted_ = facts;
  fitted_.width = p->stageWidth();
  fitted_.height = p->stageHeight();
  geometry_.fit(facts, first);
  MK::traceCS(log(), this, "calcStage", sWidth(), sHeight(), geometry_.viewport().width,
              geometry_.viewport().height);
  if (first) return;
  applyViewport();
  content->resized();
  content->show();
  holdPicture(false);
}

double Main::coveredInsetTop() const {
  const ViewportRect& v = geometry_.viewport();
  if (!app || v.height <= 0) return 0;
  double covered = app->marginTop() - v.y;
  return covered > 0 ? covered * sHeight() / v.height : 0;
}

void Main::applyViewport() {
  // The engine's stage takes the logical size of every fit, so the content is drawn at one
  // uniform scale in the units it was laid out in, whatever the previous size was.
  if (services_.stage) {
    services_.stage->setStageSize(static_cast<float>(sWidth()), static_cast<float>(sHeight()));
  }
  const ViewportRect& v = geometry_.viewport();
  // The host sets the stage's content scale factor with the viewport; labels read it there.
  if (services_.setViewport) services_.setViewport(v.x, v.y, v.width, v.height);
}

void Main::onResize() {
  if (initStep_ < 4) return;
  freeJuggler().removeDelayedCalls({this, "onResize"});
  if (!active_) {
    freeJuggler().delayedCall([this] { onResize(); }, 1.0, {this, "onResize"});
    return;
  }
  bool windows = os() == "wia";
  // A desktop window keeps its last picture, scaled, until the new layout is ready; a phone's
  // screen turns, and there the old picture would lie across it.
  if (desktopWindow() && services_.holdPicture) {
    holdPicture(true);
  } else {
    content->hide();
  }
  // Any change of width, height or safe area is a new shape to fit; only a report of the shape
  // already fitted (a window moved between screens, a repeated event) merely shows the content again.
  auto* p = services_.platform;
  ScreenFacts now = screenFacts();
  bool sameInsets = now.marginLeft == fitted_.marginLeft && now.marginRight == fitted_.marginRight &&
                    now.marginTop == fitted_.marginTop && now.marginBottom == fitted_.marginBottom;
  if (p->stageWidth() == fitted_.width && p->stageHeight() == fitted_.height && sameInsets) {
    freeJuggler().removeDelayedCalls({this, "refresh"});
    freeJuggler().delayedCall([this] { refresh(); }, windows ? 0.2 : 1.0, {this, "refresh"});
  } else {
    freeJuggler().removeDelayedCalls({this, "calcStage"});
    freeJuggler().delayedCall([this] { calcStage(false); }, windows ? 0.1 : 1.0, {this, "calcStage"});
  }
}

void Main::refresh() {
  content->show();
  holdPicture(false);
}

void Main::holdPicture(bool held) {
  if (services_.holdPicture) services_.holdPicture(held);
}

bool Main::desktopWindow() const {
  return services_.platform && services_.platform->isDesktopWindow();
}

bool Main::touchScreen() const {
  return services_.platform && services_.platform->hasTouchScreen();
}

}  // namespace pb
