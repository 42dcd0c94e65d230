// Loading ring, closing of the loading screen and the view manager.
#include "app/views/Content.h"

#include "app/EmbeddedAssets.h"
#include "app/MK.h"
#include "app/Main.h"
#include "app/SO.h"
#include "app/utils/Ads.h"
#include "app/utils/AdsID.h"
#include "app/utils/ServerData.h"
#include "app/views/Bg.h"
#include "app/views/View.h"
#include "app/views/ViewFactory.h"
#include "engine/anim/Juggler.h"
#include "engine/anim/TweenProperty.h"
#include "engine/render/SdlRenderer.h"
#include "runtime/core/EventLog.h"
#include "runtime/host/Services.h"

namespace pb {

namespace {

// Half the 600 units expected of the circle picture, so the mask's wedges reach its edge.
constexpr double kRingRadius = 300;
constexpr double kDotRadius = 217;
constexpr double kRedDotRadius = 219;
// One segment stands for one percent: 360 / 100 = 3.6 degrees.
constexpr double kSegmentDegrees = 3.6;

// Pictures of the loading screen, from the program itself; an empty stand-in of the expected
// size where no renderer exists (tests) or a picture is missing.
std::shared_ptr<engine::Texture> loadingTexture(Main& m, std::span<const std::uint8_t> bytes, float w,
                                                float h) {
  if (auto* renderer = m.rt().renderer; renderer && !bytes.empty()) {
    std::string error;
    if (auto t = renderer->textures().fromStaticEncoded(bytes, 1, &error)) return t;
    MK::traceCS(m.log(), "Content", "loading picture unreadable:", error);
  }
  return engine::Texture::empty(w, h);
}

std::shared_ptr<engine::Image> centred(std::shared_ptr<engine::Texture> t, const char* name) {
  auto image = std::make_shared<engine::Image>(std::move(t));
  image->alignPivot();
  // Named for dumps and tests, which find the loading screen's pictures by these names.
  image->setName(name);
  return image;
}

}  // namespace

Content::~Content() = default;

void Content::createLoadingScreen() {
  loadingStarted_ = true;
  // One picture a frame: decoding and uploading them all in one frame would hold it.
  building_.add([this] {
    circle_ = centred(loadingTexture(*m, EmbeddedAssets::loadingCircle(), 600, 600), "loadingCircle");
    return false;
  });
  building_.add([this] {
    auto black = loadingTexture(*m, EmbeddedAssets::dotBlack(), 24, 24);
    dot1_ = centred(black, "loadingDot1");
    dot2_ = centred(black, "loadingDot2");
    return false;
  });
  building_.add([this] {
    redDot_ = centred(loadingTexture(*m, EmbeddedAssets::dotRed(), 30, 30), "loadingRedDot");
    return false;
  });
  building_.add([this] {
    logo_ = centred(loadingTexture(*m, EmbeddedAssets::logo(), 360, 200), "loadingLogo");
    return false;
  });
  building_.add([this] {
    showLoadingScreen();
    return false;
  });
}

void Content::showLoadingScreen() {
  for (auto& o : {circle_, dot1_, dot2_, redDot_, logo_}) addChild(o);
  mask_ = std::make_shared<engine::DisplayObjectContainer>();
  addChild(mask_);
  resized(true);
  circle_->setMask(mask_);
  ringRunning_ = true;
}

void Content::placeDot(engine::Image& dot, double angle, double radius) {
  engine::Point p = MK::getPolarPoint({circle_->x(), circle_->y()}, angle, radius);
  dot.setPosition(p.x, p.y);
}

void Content::placeDots() {
  // The dots ride on the ring: wherever the circle goes, they go with it. Dot 2 and the red dot
  // stand where the last frame of the ring put them.
  if (!dot1_ || !circle_) return;
  placeDot(*dot1_, 0, kDotRadius);
  if (segments_.empty()) return;
  auto n = static_cast<double>(segments_.size());
  placeDot(*dot2_, kSegmentDegrees * n, kDotRadius);
  placeDot(*redDot_, kSegmentDegrees * (segments_.size() == percent_ ? n : n - 1.0), kRedDotRadius);
}

// The limit of 100 keeps the ring to one full turn. The first report also starts the loading
// screen; after the views are up a report only stores the number.
void Content::updatePercent(unsigned percent) {
  percent_ = std::min(percent, 100u);
  if (!loadingStarted_ && !initialised_) createLoadingScreen();
}

// Adds one thin triangle from the centre to the rim of the mask. The number of segments so far
// gives its angle: with 25 present the new one spans 90 to 93.6 degrees.
void Content::addSegment() {
  auto i = static_cast<double>(segments_.size());
  engine::Point a = MK::getPolarPoint({0, 0}, kSegmentDegrees * i, kRingRadius);
  engine::Point b = MK::getPolarPoint({0, 0}, kSegmentDegrees * (i + 1), kRingRadius);
  auto segment = std::make_shared<engine::Mesh>();
  segment->addVertex(0, 0, 0xFFFFFF);
  segment->addVertex(a.x, a.y, 0xFFFFFF);
  segment->addVertex(b.x, b.y, 0xFFFFFF);
  segment->addTriangle(0, 1, 2);
  mask_->addChild(segment);
  segments_.push_back(segment);
  // Only the mask changed, not the circle itself, so the circle has to be told to redraw.
  circle_->setRequiresRedraw();
}

bool Content::onFrame() {
  // Read before the step runs, since running the last step empties the queue and the frame would
  // then look idle.
  const bool built = !building_.empty();
  building_.runOne();
  // Nothing turns or fills until showLoadingScreen has run, nor after init has stopped the ring.
  if (!mask_ || !ringRunning_) return built;
  circle_->setRotation(circle_->rotation() + 0.1f);
  auto n = static_cast<unsigned>(segments_.size());
  // At most one segment is added a frame, so a jump from 0 to 100 percent still takes 100 frames
  // to draw.
  if (n < percent_) {
    addSegment();
    n = static_cast<unsigned>(segments_.size());
    placeDot(*dot2_, kSegmentDegrees * n, kDotRadius);
    // While the ring grows the red dot trails the black one by a segment: with n = 10 they stand
    // at 32.4 and 36 degrees. The branch below closes the gap once the ring has caught up.
    placeDot(*redDot_, kSegmentDegrees * (n - 1.0), kRedDotRadius);
    // The flag lets the fades start only once, although the condition holds for each later segment
    // too.
    if (n >= 95 && !dotsFaded_) {
      dotsFaded_ = true;
      m->juggler().tween(dot1_, 0.5, {{engine::props::alpha(dot1_), 0}});
      m->juggler().tween(dot2_, 0.5, {{engine::props::alpha(dot2_), 0}});
      m->juggler().tween(redDot_, 0.3,
                         {{engine::props::scale(redDot_), 0}, {engine::props::alpha(redDot_), 0}});
    }
  } else if (n == percent_) {
    placeDot(*redDot_, kSegmentDegrees * n, kRedDotRadius);
  }
  return built;
}

// Step 1 waits for the ring to reach percent_, looking again every 0.1 s, then starts the closing
// animation; step 2 puts the views in place. A null main keeps the one already set.
void Content::init(Main* main, int step) {
  if (main) m = main;
  if (segments_.size() < percent_) {
    m->juggler().delayedCall([this] { init(nullptr, 1); }, 0.1, {this, "init"});
    return;
  }
  if (step == 1) {
    ringRunning_ = false;
    if (circle_) {
      // The delay of 0.2 s and the 0.8 s tween end together at 1.0 s, which is when step 2 is due
      // to take the pictures away; the logo is gone by 0.6 s.
      m->juggler()
          .tween(circle_, 0.8, {{engine::props::scale(circle_), 0}, {engine::props::alpha(circle_), 0}},
                 engine::Ease::EaseInBack)
          ->setDelay(0.2);
      m->juggler().tween(logo_, 0.6, {{engine::props::scale(logo_), 0}, {engine::props::alpha(logo_), 0}},
                         engine::Ease::EaseInBack);
    }
    m->juggler().delayedCall([this] { init(nullptr, 2); }, 1.0, {this, "init"});
    buildViewsAhead();
    return;
  }
  initialised_ = true;
  consentPolls_ = 0;
  releaseLoadingScreen();
  // Both are empty when step 2 is entered without step 1, and the build is then queued here.
  // Either way runAll finishes it within this frame, because bg and the views must exist before
  // the lines below use them.
  if (built_.empty() && building_.empty()) buildViewsAhead();
  building_.runAll();
  // Added before the views so that it lies behind them.
  addChild(bg);
  createViews();
  m->so->write("initStart", true);
  afterStart();
}

void Content::releaseLoadingScreen() {
  for (auto* o : {&logo_, &circle_, &dot1_, &dot2_, &redDot_}) {
    if (*o) {
      // Tweens go first, so that none is left working on a picture that has been taken down.
      m->juggler().removeTweens(std::weak_ptr<void>(*o));
      (*o)->removeFromParent(true);
      o->reset();
    }
  }
  if (mask_) {
    mask_->removeFromParent(true);
    mask_.reset();
  }
  segments_.clear();
}

void Content::buildViewsAhead() {
  // While the ring closes, one piece a frame: the background layer, the views, then the
  // slices of the views that build ahead. They join the display list when the ring is gone.
  building_.add([this] {
    bg = std::make_shared<Bg>(*m);
    return false;
  });
  building_.add([this] {
    built_ = pb::createViews(*m);
    return false;
  });
  building_.add([this] {
    // The first view with something left builds one slice and the step asks for another frame.
    // Views that are finished get asked again each time, so buildSlice must keep answering false
    // once it is done.
    for (auto& v : built_)
      if (v->buildSlice()) return true;
    return false;
  });
}

void Content::createViews() {
  for (auto& v : built_) {
    addChild(v);
    // Names must be unique: a second view of the same name would replace the first in the lookup
    // while both stayed on the display list.
    views_[v->name()] = v;
  }
  built_.clear();
}

// The pointer is borrowed from views_, which keeps ownership; an unknown name gives null.
View* Content::view(const std::string& name) const {
  auto it = views_.find(name);
  return it == views_.end() ? nullptr : it->second.get();
}

void Content::afterStart() {
  m->so->write("initStart", true);
  changeView("home");
  // On iOS afterTrackInfo waits for the answer of checkAuth. Elsewhere it waits for the consent
  // form if one is ready, and otherwise runs at once.
  if (m->os() == "ios") {
    m->idfa->checkAuth([this] { afterTrackInfo(); });
  } else if (!checkFormUMP()) {
    afterTrackInfo();
  }
}

void Content::afterTrackInfo() {
  MK::traceCS(m->log(), this, "afterTrackInfo");
  m->ads->initAll();
  m->sd->newUser();
}

// True means that the form was shown now. False may still leave a check scheduled: there is one a
// second until the hundredth, about 99 s after the first. A form found by such a later check leads
// to another run of afterTrackInfo, since afterStart has already called it.
bool Content::checkFormUMP() {
  ++consentPolls_;
  if (m->ads->isFormUMP()) {
    m->ads->showFormUMP([this] { afterTrackInfo(); });
    return true;
  }
  if (consentPolls_ < 100) m->juggler().delayedCall([this] { checkFormUMP(); }, 1.0, {this, "checkFormUMP"});
  return false;
}

void Content::changeView(const std::string& name, const std::string& value) {
  MK::traceCS(m->log(), this, "changeView", name);
  if (active_ && activeName_ == name) return;
  auto it = views_.find(name);
  // An unknown name would leave the screen empty with nothing active to come back from: keep
  // the current view instead.
  if (it == views_.end()) {
    MK::traceCS(m->log(), this, "changeView: no view named", name);
    return;
  }
  if (active_) active_->hide();
  // A back press on the home screen arms quitting; in another view back means something else.
  m->clearReadyToQuit();
  activeName_ = name;
  it->second->show(value);
  m->so->write("lastView", name);
  active_ = it->second.get();
  m->log().write("view", {{"name", name}});
}

void Content::resized(bool onlyLogo) {
  if (logo_ && logo_->parent() == this) {
    circle_->setPosition(static_cast<float>(m->centerH()), static_cast<float>(m->centerV()));
    if (mask_) mask_->setPosition(circle_->x(), circle_->y());
    logo_->setPosition(static_cast<float>(m->centerH()), static_cast<float>(m->centerV() - 30));
    placeDots();
    if (onlyLogo) return;
  }
  if (!initialised_) return;
  bg->align();
  for (auto& [name, v] : views_) v->align();
}

void Content::hide() {
  setVisible(false);
}

void Content::show() {
  auto self = std::static_pointer_cast<engine::DisplayObject>(shared_from_this());
  m->juggler().removeTweens(std::weak_ptr<void>(self));
  // The fade runs on the engine scheduler, which stands still while a story is paused: there
  // the paused story (dimmed under its overlay) must come back at once, not after the resume.
  // Content that stayed on screen (a desktop window's resize) has nothing to fade in from.
  if (m->os() == "wia" || m->isPaused() || visible()) {
    setAlpha(1);
  } else {
    setAlpha(0);
    m->juggler().tween(
        std::static_pointer_cast<engine::DisplayObject>(shared_from_this()), 0.3,
        {{engine::props::alpha(std::static_pointer_cast<engine::DisplayObject>(shared_from_this())), 1}});
  }
  setVisible(true);
}

}  // namespace pb
