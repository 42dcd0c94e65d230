// The story view's frame: set-up, layout of the book canvas, opening and closing, the pause
// overlay and the keys.
#include "app/views/ViewBook.h"

#include <cctype>
#include <cmath>

#include "app/MK.h"
#include "app/Main.h"
#include "app/ui/Btn.h"
#include "app/ui/ProgressBar.h"
#include "app/ui/Txt.h"
#include "app/utils/Audio.h"
#include "app/utils/FirebaseAnalytics.h"
#include "app/utils/ServerData.h"
#include "app/views/Content.h"
#include "engine/anim/Juggler.h"
#include "engine/display/Image.h"
#include "engine/display/Quad.h"
#include "engine/filters/GroupFadeFilter.h"
#include "runtime/host/Services.h"

namespace pb {

// Carries one opening of a story from show to leaving. Showing renews the labels and the script,
// then waits for the book's content; once that is there the pictures load and the script starts
// shortly after. Everything is placed in fixed canvas units, and `align` fits the canvas to the
// stage by turning, scaling and moving the whole view. Touches and keys share two gates, the
// overlay being shown and the title still being on the view, so repeated or late input falls
// through.
ViewBook::ViewBook(Main& main, const std::string& name)
    : View(main, name),
      musicTrack(name),
      pictures_(main.rt(), main.log(), img_array, keep_array, this),
      readAlong_(main, *this, tSub, this),
      overlay_(main, *this) {}

ViewBook::~ViewBook() {
  if (m.rt().freeJuggler) m.freeJuggler().removeAll(this);
}

int ViewBook::centerX() const {
  // The tiny addend keeps a product that lands just under a whole number from being cut one lower;
  // a shorter side of 1080 gives 1188 here and 2376 in `endX`.
  return static_cast<int>(m.sShorter() * bookRatio / 2 + 1e-9);
}
int ViewBook::centerY() const {
  return static_cast<int>(m.sShorter() / 2.0 + 1e-9);
}
int ViewBook::endX() const {
  return static_cast<int>(m.sShorter() * bookRatio + 1e-9);
}
int ViewBook::endY() const {
  return static_cast<int>(m.sShorter() + 1e-9);
}

// Reads all digits of the name as one decimal number: "book7" gives 7, and a name without digits
// gives 0.
int ViewBook::bookNumber() const {
  int n = 0;
  for (char c : name()) {
    if (std::isdigit(static_cast<unsigned char>(c))) n = n * 10 + (c - '0');
  }
  return n;
}

// Works only while a shared_ptr owns the view, so not from the constructor, where
// `shared_from_this` throws.
std::shared_ptr<ViewBook> ViewBook::self() {
  return std::static_pointer_cast<ViewBook>(shared_from_this());
}

void ViewBook::init() {
  View::init();
  bg = std::make_shared<engine::DisplayObjectContainer>();
  bg2 = std::make_shared<engine::DisplayObjectContainer>();
  bg3 = std::make_shared<engine::DisplayObjectContainer>();
  // A layer fades in with the figures staged on it: each is seen whole through the fade, never
  // one of its pieces through another.
  for (const auto& layer : {bg, bg2, bg3}) {
    layer->setFilter(std::make_shared<engine::GroupFadeFilter>());
    // The order of adding is the drawing order: bg3 lies over bg2, and bg2 over bg.
    addChild(layer);
  }
  ftr_array.clear();
  ftri_array.clear();
  addTexts();
  makePauseButtons();
  layoutReady_ = true;
}

BookCanvasFit ViewBook::canvasFit() const {
  return BookCanvasFit::forStage(m.sWidth(), m.sHeight(), m.desktopWindow());
}

// With the default ratios, `valueCanvas(380, 900)` gives 380 for a band ratio of 1.32 or less and
// 900 from 2.2 up.
double ViewBook::valueCanvas(double minValue, double maxValue, bool rounded, double lowRatio,
                             double highRatio) const {
  return MK::valueEquivalent(canvasFit().bandRatio(), lowRatio, highRatio, minValue, maxValue, rounded);
}

void ViewBook::align() {
  View::align();
  // A hidden view keeps its old placement; `show` makes it visible before aligning, so it catches
  // up then.
  if (!isInit() || !visible()) return;
  BookCanvasFit fit = canvasFit();
  setRotation(fit.turned ? static_cast<float>(MK::PI / 2) : 0);
  setScale(static_cast<float>(fit.scale));
  setPosition(static_cast<float>(fit.x), static_cast<float>(fit.y));
  if (fit.banded && !canvasClip_) {
    canvasClip_ = std::make_shared<engine::Quad>(static_cast<float>(endX()), static_cast<float>(endY()));
  }
  setMask(fit.banded ? canvasClip_ : nullptr);
  if (btnBlack) btnBlack->setPosition(static_cast<float>(centerX()), static_cast<float>(centerY()));
  fitTexts();
}

void ViewBook::openWhenContentReady() {
  // Copied now so the callback can compare it with the member later: if the view is shown again
  // meanwhile, 1 no longer equals 2 and the old wait neither loads nor starts anything.
  unsigned opening = opening_;
  auto progress = [this](double fraction) {
    if (!contentBar_) {
      contentBar_ = std::make_shared<ProgressBar>(720.0f, 18.0f);
      contentBar_->setName("contentProgress");  // for dumps and tests
    }
    contentBar_->setPosition(static_cast<float>(centerX()), static_cast<float>(centerY()));
    contentBar_->setFraction(fraction);
    // The bar is made once and taken off when content is ready, so a later opening has to put it
    // back.
    if (contentBar_->parent() != this) addChild(contentBar_);
  };
  contentWait_.begin(m.log(), m.rt().packages, m.juggler(), key("content"), name(), progress,
                     [this, opening] {
                       if (opening != opening_) return;
                       if (contentBar_) contentBar_->removeFromParent();
                       pictures_.load();
                       m.juggler().delayedCall([this] { start(); }, 0.7, key("start"));
                     });
}

void ViewBook::show(const std::string& value) {
  View::show(value);
  // Must rise before `openWhenContentReady` takes its copy, or the new wait would carry the
  // previous opening's number.
  ++opening_;
  if (m.sd) m.sd->noctaBook(bookNumber(), "open");
  addTexts();
  prepareSub();
  overlay_.setPauseTexts();
  openWhenContentReady();
}

void ViewBook::pauseBook(const BtnEvent*) {
  if (imgIndex() < halfMark() || !tTitle || tTitle->parent() != this) return;
  // Every later report of the touch that paused calls this again.
  if (isOverlayShown()) return;
  raiseBlack(0.5);
  // Comes after `raiseBlack`, which puts the black layer on top and would otherwise cover the
  // subtitle.
  readAlong_.liftSubAbovePause();
  m.pauseEngine();
  // The buttons go a quarter and three quarters across: 594 and 1782 for a centre of 1188.
  overlay_.show(static_cast<float>(centerX() / 2.0), static_cast<float>(centerX() + centerX() / 2.0),
                static_cast<float>(centerY()));
}

void ViewBook::onBlackTouch(const BtnEvent& e) {
  if (!isOverlayShown()) {
    pauseBook(&e);
    return;
  }
  readAlong_.onPausedTouch(e);
}

void ViewBook::resumeBook(const BtnEvent*) {
  // Also goes on when the engine is paused without the overlay, so leaving never keeps it paused.
  if (!isOverlayShown() && !m.isPaused()) return;
  // Made transparent, not removed, so the layer can take the next pausing touch.
  if (btnBlack) btnBlack->setAlpha(0);
  m.resumeEngine();
  overlay_.hide();
}

void ViewBook::backToHome(const BtnEvent*) {
  // The labels leave with the book: a second report of the same touch finds them gone.
  if (!tTitle || tTitle->parent() != this) return;
  leaveStory();
  if (m.content) m.content->changeView("home", "dontalign");
}

void ViewBook::leaveStory() {
  resumeBook();
  clearScene(true);
}

void ViewBook::keyHandler(int code) {
  if (imgIndex() < halfMark() || !tTitle || tTitle->parent() != this) return;
  using Key = PauseOverlay::KeyAction;
  switch (PauseOverlay::keyAction(code, overBtnNr(), isOverlayShown())) {
    case Key::PauseOnResume:
      pauseBook();
      // Focus 0 is no button, 1 is Home and 2 is Resume.
      setOverBtn(2);
      break;
    case Key::PauseOnHome:
      pauseBook();
      setOverBtn(1);
      break;
    case Key::Resume:
      resumeBook();
      setOverBtn(0);
      break;
    case Key::Leave:
      setOverBtn(0);
      backToHome();
      break;
    case Key::FocusHome:
      setOverBtn(1);
      break;
    case Key::FocusResume:
      setOverBtn(2);
      break;
    case Key::None:
      break;
  }
}

void ViewBook::setOverBtn(int nr) {
  overlay_.setOverBtn(nr, !canvasFit().turned);
}

void ViewBook::stageTitle(const std::string& item, double coverScale, int coverLift) {
  if (m.fa) m.fa->addEvent("story_played", {item});
  // Start and end scale are equal, so the cover does not zoom and only fades in over one second.
  addBg(name(), "ct", coverScale, coverScale, 0, 1, coverLift);
}

void ViewBook::cue(int channel, const std::string& file, double volume, double delay,
                   const std::string& tag) {
  m.juggler().delayedCall(
      [this, channel, file, volume] {
        // Tested when the delay ends, since audio may have gone by then; the file name is captured
        // by copy because the caller's string may not last that long.
        if (!m.audio) return;
        if (channel == 3) {
          m.audio->file3(file, volume);
        } else {
          m.audio->file2(file, volume);
        }
      },
      delay, key(tag));
}

}  // namespace pb
