// The button: building its parts from the option record, the pressed look, and the rules that
// turn touch phases into button events.
#include "app/ui/Btn.h"

#include <algorithm>
#include <cmath>

#include "app/MK.h"
#include "app/Main.h"
#include "app/ui/Txt.h"
#include "engine/render/SdlRenderer.h"
#include "engine/render/Texture.h"
#include "engine/touch/TouchEvent.h"
#include "runtime/host/Services.h"
#include "runtime/image/ImageLoader.h"

namespace pb {

namespace {

constexpr std::string_view kContentPrefix = "content/";

// Size after the object's own scale, fraction dropped.
int wholeWidth(const engine::DisplayObject& o) {
  // The qualified call bypasses any override of width in a derived class. The cast cuts rather
  // than rounds, so 99.8 becomes 99.
  return static_cast<int>(o.DisplayObject::width());
}
int wholeHeight(const engine::DisplayObject& o) {
  return static_cast<int>(o.DisplayObject::height());
}

float distance(engine::Point a, engine::Point b) {
  return std::hypot(a.x - b.x, a.y - b.y);
}

}  // namespace

Btn::Btn(Main* main, std::vector<std::string> content_array, EventFn functionEvent,
         std::shared_ptr<BtnOptions> options)
    : m(main),
      options_(options ? std::move(options) : std::make_shared<BtnOptions>()),
      functionEvent_(std::move(functionEvent)) {
  // The array may be shorter than five entries; a missing one reads as empty, which the build
  // steps take as "no such part".
  auto entry = [&](size_t i) { return i < content_array.size() ? content_array[i] : std::string(); };
  iconName_ = entry(0);
  _text = entry(1);
  stripName_ = entry(2);
  fgName_ = entry(4);
  std::string name = entry(3);
  // Without an explicit name the button is called after its icon, or after its text when there is
  // no icon either.
  if (name.empty()) name = !iconName_.empty() ? iconName_ : _text;
  setName(name);

  _isActive = options_->isActive();
  ignoreMoveDistance_ = options_->ignoreMoveDistance();
  allowInAfterOut_ = options_->allowInAfterOut();
  eventMoveMoment_ = options_->eventMoveMoment();
  touchSizeMod_ = options_->touchSizeMod();

  // The pictures take no touches themselves, so touches on the button land on the quad qBg_, which
  // carries the listener.
  content_ = std::make_shared<engine::DisplayObjectContainer>();
  content_->setTouchable(false);
  addChild(content_);

  // The order matters: the strip is sized from the measured icon and label, the content is centred
  // on the strip, the touch area takes its size from the content, and the foreground is placed
  // against the touch area.
  createIcon();
  createLabel();
  createStrip();
  alignContent();
  createTouchArea();
  alignQ();
  if (!options_->holdLoadFg()) createAndAlignFg();
  // Registered with this as the key, by which the destructor removes the listener again.
  qBg_->addTouchListener([this](engine::TouchEvent& e) { onTouch(e); }, this);
}

Btn::~Btn() {
  if (fgLoader_) fgLoader_->release();
  // Someone may still hold the touch area; its listener must not reach a dead button.
  if (qBg_) qBg_->removeEventListeners(this);
}

// --- Build -------------------------------------------------------------------------------

void Btn::createIcon() {
  if (iconName_.empty()) return;
  auto texture = m ? m->tx(iconName_) : nullptr;
  if (!texture) MK::traceCS(m->log(), this, MK::getFunctionName(), "no texture", iconName_);
  iIcon_ = std::make_shared<engine::Image>(texture);
  iIcon_->setTouchable(false);
  iIcon_->alignPivot();
  iIcon_->setScale(static_cast<float>(options_->iconScale()));
  // Measured after scaling, because createStrip and alignContent work with the size as shown.
  iconW_ = wholeWidth(*iIcon_);
  iconH_ = wholeHeight(*iIcon_);
}

void Btn::createLabel() {
  if (_text.empty()) return;
  const BtnOptions& o = *options_;
  // The text is set at double size and the label then scaled by 0.5, so size 40 is laid out at 80
  // and shown as 40. The -1 for "default" must be resolved before doubling, or it would turn into
  // a size of -2.
  double size = o.tSize();
  if (o.tSizeUpRescale()) size = (size == -1 ? Txt::kDefaultSize : size) * 2;
  // A left or top offset other than -1 moves the pivot to that edge, so that alignContent can use
  // the offset directly as the position; otherwise the label is placed by its middle.
  bool left = o.tLeft() != -1, top = o.tTop() != -1;
  tLabel_ = std::make_shared<Txt>(m->rt().stage, _text, size, o.tColor(), o.tWidth(), o.tHeight(), o.tFont(),
                                  left ? "left" : "center", top ? "top" : "center", o.tLetterSpacing(),
                                  o.tLeading(), false, o.tWordWrap(), o.tBorder(), o.tPadding());
  tLabel_->setTouchable(false);
  tLabel_->alignPivot(left ? 0.0f : 0.5f, top ? 0.0f : 0.5f);
  if (o.tSizeUpRescale()) tLabel_->setScale(0.5f);
  labelW_ = wholeWidth(*tLabel_);
  labelH_ = wholeHeight(*tLabel_);
}

void Btn::createStrip() {
  const BtnOptions& o = *options_;
  if (iconName_.empty() && _text.empty() && stripName_.empty()) {
    // The content needs a size for the touch area to fall back on.
    float w =
        o.qWidth() != -1 ? o.qWidth() : (content_->width() >= 1 ? content_->width() : o.qDefaultWidth());
    float h =
        o.qHeight() != -1 ? o.qHeight() : (content_->height() >= 1 ? content_->height() : o.qDefaultHeight());
    // Fully transparent and untouchable: it gives content_ a width and height without showing
    // anything.
    qSpacer_ = std::make_shared<engine::Quad>(w, h, 0);
    qSpacer_->setAlpha(0);
    qSpacer_->setTouchable(false);
    content_->addChildAt(qSpacer_, 0);
    return;
  }
  if (stripName_.empty()) return;
  auto left = m->tx(stripName_ + "L"), centre = m->tx(stripName_ + "C"), right = m->tx(stripName_ + "R");
  if (!left || !centre || !right || centre->width() <= 0) {
    MK::traceCS(m->log(), this, MK::getFunctionName(), "strip slices missing", stripName_);
    return;
  }
  int n = o.bgMultiplerCenter();
  // The centre slice is repeated until it covers the wider of icon and label; the end slices come
  // on top of that. Content 250 wide over a centre of 40 at scale 1 gives ceil(6.25) = 7 pieces.
  if (n == -1) {
    if (iconW_ + labelW_ > 0) {
      n = static_cast<int>(std::ceil(std::max(iconW_, labelW_) / (centre->width() * o.bgScale())));
    } else {
      n = o.bgMultiplerCenterDefault();
    }
  }
  n += o.bgMultiplerCenterMod();
  // The count is part of the name, so buttons with the same strip and count share one composed
  // texture. The scale can stay out of the name because it is applied to the image, not to the
  // texture.
  std::string name = stripName_ + "_" + std::to_string(n);
  std::shared_ptr<engine::Texture> texture;
  if (m->isTexture(name)) {
    texture = m->tx(name);
  } else {
    auto sprite = std::make_shared<engine::DisplayObjectContainer>();
    sprite->setName(name);
    auto piece = [&](const std::shared_ptr<engine::Texture>& t, float x) {
      auto img = std::make_shared<engine::Image>(t);
      img->setX(x);
      sprite->addChild(img);
    };
    // The ends are added after the centres and so lie over them at the seams. With a left slice of
    // 20, centres of 40 and n = 3, the centres start at 20, 60 and 100 and the right slice at 140.
    for (int i = 0; i < n; ++i) piece(centre, left->width() + i * centre->width());
    piece(left, 0);
    piece(right, left->width() + n * centre->width());
    texture = m->createTexture(std::move(sprite));
  }
  iBg_ = std::make_shared<engine::Image>(texture);
  iBg_->setTouchable(false);
  iBg_->setScale(static_cast<float>(o.bgScale()));
  iBg_->alignPivot();
  stripW_ = wholeWidth(*iBg_);
  stripH_ = wholeHeight(*iBg_);
}

void Btn::alignContent() {
  const BtnOptions& o = *options_;
  // The strip sets the middle when there is one; otherwise the larger of icon and label does. Half
  // sizes are whole numbers here, so a width of 101 gives 50.
  int cx = iBg_ ? stripW_ / 2 : std::max(iconW_, labelW_) / 2;
  int cy = iBg_ ? stripH_ / 2 : std::max(iconH_, labelH_) / 2;
  if (iBg_) iBg_->setPosition(cx, cy);
  if (iIcon_) {
    float x = cx, y = cy;
    // An offset of -1 means unset, and left wins over right as top wins over bottom. The right
    // offset is measured from the far edge at 2 * cx: with cx 100, an icon 40 wide and an offset
    // of 10, x is 200 - 20 - 10 = 170.
    if (o.iconLeft() != -1) {
      x = o.iconLeft() + iconW_ / 2.0f;
    } else if (o.iconRight() != -1) {
      x = 2.0f * cx - iconW_ / 2.0f - o.iconRight();
    }
    if (o.iconTop() != -1) {
      y = o.iconTop() + iconH_ / 2.0f;
    } else if (o.iconBottom() != -1) {
      y = 2.0f * cy - iconH_ / 2.0f - o.iconBottom();
    }
    iIcon_->setPosition(x, y);
  }
  if (tLabel_) {
    tLabel_->setPosition(o.tLeft() != -1 ? o.tLeft() : cx, o.tTop() != -1 ? o.tTop() : cy);
  }
  // Listed from the bottom up: the strip must lie under the icon and the label.
  for (const auto& part : {std::static_pointer_cast<engine::DisplayObject>(iBg_),
                           std::static_pointer_cast<engine::DisplayObject>(iIcon_),
                           std::static_pointer_cast<engine::DisplayObject>(tLabel_)}) {
    if (part) content_->addChild(part);
  }
  // Keep a foreground on top of the rebuilt parts.
  if (iFg_) content_->addChild(iFg_);
  // With the pivot in the middle, the scaling in setIsTouch grows or shrinks the content about its
  // centre instead of its corner.
  content_->alignPivot();
  content_->setPosition(content_->width() / 2, content_->height() / 2);
}

// Neither the spacer nor a foreground counts here. The answer picks between the default and the
// alternative alphas of the touch area.
bool Btn::hasPicture() const {
  return std::max({iconW_, labelW_, stripW_}) > 0;
}

void Btn::createTouchArea() {
  const BtnOptions& o = *options_;
  // An explicit size wins, then the content's size if it is at least 1, then the default. The
  // extra touch area is added on both sides, so a width of 100 with 10 extra becomes 120.
  double w = o.qWidth() != -1 ? o.qWidth() : (content_->width() >= 1 ? content_->width() : o.qDefaultWidth());
  double h =
      o.qHeight() != -1 ? o.qHeight() : (content_->height() >= 1 ? content_->height() : o.qDefaultHeight());
  _qWidth = w + 2.0 * o.addTouchArea();
  _qHeight = h + 2.0 * o.addTouchArea();
  qColor_ = static_cast<std::uint32_t>(o.qColor() != -1 ? o.qColor() : o.qDefaultColor());
  qColorTouch_ = static_cast<std::uint32_t>(o.qColorTouch() != -1 ? o.qColorTouch() : o.qDefaultColorTouch());
  bool picture = hasPicture();
  qAlpha_ = o.qAlpha() != -1 ? o.qAlpha() : (picture ? o.qDefaultAlpha() : o.qAlternativeAlpha());
  qAlphaTouch_ = o.qAlphaTouch() != -1 ? o.qAlphaTouch()
                                       : (picture ? o.qDefaultAlphaTouch() : o.qAlternativeAlphaTouch());
  auto fw = static_cast<float>(_qWidth), fh = static_cast<float>(_qHeight);
  // On a rebuild the quad is resized rather than replaced, which keeps the touch listener the
  // constructor attached to it.
  if (qBg_) {
    qBg_->setSize(fw, fh);
    qBg_->setColor(qColor_);
  } else {
    qBg_ = std::make_shared<engine::Quad>(fw, fh, qColor_);
  }
  qBg_->setAlpha(static_cast<float>(qAlpha_));
  // The pivot follows the new size, since alignQ places the quad by its middle.
  qBg_->setPivotX(fw / 2);
  qBg_->setPivotY(fh / 2);
}

void Btn::alignQ() {
  if (!qBg_) return;
  const BtnOptions& o = *options_;
  // Normally the quad shares the content's centre. Otherwise its inner part, without the extra
  // margin, starts at zero: width 100 with 10 extra gives 120 / 2 - 10 = 50. The qModX and qModY
  // shifts apply only in that second case.
  float x = content_->width() > 0 && !o.qAlignToZero()
                ? content_->x()
                : static_cast<float>(_qWidth / 2 - o.addTouchArea() + o.qModX());
  float y = content_->height() > 0 && !o.qAlignToZero()
                ? content_->y()
                : static_cast<float>(_qHeight / 2 - o.addTouchArea() + o.qModY());
  qBg_->setPosition(x, y);
  if (qBg_->parent() != this) addChild(qBg_);
  // touchMoved tests the finger against these stored bounds, so alignQ has to run after each
  // change to the quad's size or position.
  qBounds_ = qBg_->getBounds(this);
  // Over a strip the touch area lies above the content (it is transparent there anyway).
  setChildIndex(qBg_.get(), iBg_ ? numChildren() - 1 : 0);
  if (iBg_) setChildIndex(content_.get(), numChildren() - 2);
}

void Btn::createAndAlignFg(std::function<void()> functionAfterLoaded) {
  if (fgName_.empty()) return;
  fgAfterLoad_ = std::move(functionAfterLoaded);
  fgRequested_ = true;
  // The prefix picks the source: a name under it is a file below contentDir and goes through the
  // image loader, while other names are looked up as textures and placed at once.
  if (fgName_.rfind(kContentPrefix, 0) != 0) {
    placeFg(m->tx(fgName_));
    return;
  }
  runtime::ImageLoader* loader = m ? m->rt().images : nullptr;
  if (!loader) {
    MK::traceCS(m->log(), this, MK::getFunctionName(), "no picture loader for", fgName_);
    return;
  }
  // A new request gives up the previous one, so the button holds at most one load.
  if (fgLoader_) fgLoader_->release();
  std::string path = m->rt().contentDir + fgName_.substr(kContentPrefix.size());
  std::weak_ptr<engine::DisplayObject> weak = weak_from_this();
  fgLoader_ = loader->load(
      path,
      [this, weak](engine::Bitmap&& bitmap) {
        // Members are touched only once the lock has succeeded, and self then keeps the button
        // alive even if fn drops the last other reference.
        auto self = weak.lock();
        if (!self || isDisposed()) return;
        std::shared_ptr<engine::Texture> texture;
        if (auto* renderer = m->rt().renderer) texture = renderer->createTexture(bitmap, 1);
        // Without a renderer texture an empty one of the bitmap's size stands in, so the
        // foreground is laid out the same way.
        if (!texture)
          texture =
              engine::Texture::empty(static_cast<float>(bitmap.width), static_cast<float>(bitmap.height));
        texture->name = MK::getFileNameBase(fgName_, {"jpg", "png", "webp"});
        _fgTexture = texture;
        placeFg(texture);
        fgLoaded_ = true;
        // Taken out and cleared before the call, so it runs once, and a new callback that fn sets
        // through createAndAlignFg is not wiped afterwards.
        auto fn = std::move(fgAfterLoad_);
        fgAfterLoad_ = nullptr;
        if (fn) fn();
      },
      [this, weak](int code, const std::string& message) {
        if (!weak.lock()) return;
        MK::traceCS(m->log(), this, "createAndAlignFg()", "foreground failed", fgName_, code, message);
      });
}

void Btn::placeFg(std::shared_ptr<engine::Texture> texture) {
  const BtnOptions& o = *options_;
  if (iFg_) iFg_->removeFromParent(true);
  iFg_ = std::make_shared<engine::Image>(std::move(texture));
  iFg_->setTouchable(false);
  // The pivot goes to the edge the offset is measured from; with neither offset set the picture is
  // centred on the touch area.
  float fx = o.fgLeft() != -1 ? 0.0f : (o.fgRight() != -1 ? 1.0f : 0.5f);
  float fy = o.fgTop() != -1 ? 0.0f : (o.fgBottom() != -1 ? 1.0f : 0.5f);
  iFg_->alignPivot(fx, fy);
  iFg_->setScale(static_cast<float>(o.fgScale()));
  float qx = qBg_ ? qBg_->x() : 0, qy = qBg_ ? qBg_->y() : 0;
  auto hw = static_cast<float>(_qWidth / 2), hh = static_cast<float>(_qHeight / 2);
  // Offsets count from the touch area's edges, its extra margin included. With qx 100 and hw 60,
  // fgLeft 10 gives x = 50. The right offset is added, so a negative one moves the picture
  // inwards: -10 gives 150.
  float x = o.fgLeft() != -1 ? qx - hw + o.fgLeft() : (o.fgRight() != -1 ? qx + hw + o.fgRight() : qx);
  float y = o.fgTop() != -1 ? qy - hh + o.fgTop() : (o.fgBottom() != -1 ? qy + hh + o.fgBottom() : qy);
  iFg_->setPosition(x, y);
  content_->addChild(iFg_);
}

// --- Release -----------------------------------------------------------------------------

void Btn::releaseFg() {
  if (fgLoader_) fgLoader_->release();
  fgLoader_ = nullptr;
  if (iFg_) iFg_->removeFromParent(true);
  iFg_ = nullptr;
  _fgTexture = nullptr;
  // With holdLoadFg this also makes onTouch ignore touches again until the next load is done.
  fgLoaded_ = false;
}

void Btn::releaseLabel() {
  if (tLabel_) {
    tLabel_->destroy();
    tLabel_->removeFromParent(true);
  }
  tLabel_ = nullptr;
  // createStrip and alignContent read these sizes whether or not a label exists; a stale width
  // would stretch the next strip.
  labelW_ = labelH_ = 0;
}

void Btn::releaseStrip() {
  // The composed texture stays in the registry for the next button that needs it.
  if (iBg_) iBg_->removeFromParent(true);
  iBg_ = nullptr;
  if (qSpacer_) qSpacer_->removeFromParent(true);
  qSpacer_ = nullptr;
  stripW_ = stripH_ = 0;
}

// The strip's length depends on the label, so everything but the icon is taken down and rebuilt in
// the constructor's order, and the touch area is measured anew.
void Btn::setText(const std::string& value) {
  _text = value;
  releaseStrip();
  releaseFg();
  releaseLabel();
  createLabel();
  createStrip();
  alignContent();
  createTouchArea();
  alignQ();
  // Only a foreground that was asked for before comes back. A callback still waiting is carried
  // over to the new load; one that has already run was cleared and does not run again.
  if (fgRequested_) createAndAlignFg(fgAfterLoad_);
}

// The icon and the touch quad stay unless their flags say otherwise; strip, foreground and label
// always go. The members are set to null because later calls such as setIsTouch test them.
void Btn::destroy(bool iIconDispose, bool qBgDispose) {
  if (iIconDispose && iIcon_) {
    iIcon_->removeFromParent(true);
    iIcon_ = nullptr;
    iconW_ = iconH_ = 0;
  }
  releaseStrip();
  releaseFg();
  releaseLabel();
  if (qBgDispose && qBg_) {
    qBg_->removeFromParent(true);
    qBg_ = nullptr;
  }
}

// --- Look --------------------------------------------------------------------------------

void Btn::setIsTouch(bool value) {
  _isTouch = value;
  if (qBg_) {
    double alpha = value ? qAlphaTouch_ : qAlpha_;
    qBg_->setAlpha(static_cast<float>(alpha));
    // The pressed colour is used only when the pressed alpha makes it visible.
    qBg_->setColor(value && alpha > 0 ? qColorTouch_ : qColor_);
  }
  if (!content_) return;
  // The scale is reset first because the width below is read as scaled, and touchMoved calls this
  // on each move; without the reset the change would add up. Content 200 wide with touchSizeMod_
  // -10 becomes 190, a scale of 0.95 that is copied to the height.
  content_->setScale(1);
  if (value && touchSizeMod_ != 0 && content_->width() > 0) {
    content_->setWidth(content_->width() + touchSizeMod_);
    content_->setScaleY(content_->scaleX());
  } else if (!value && _isHover) {
    // Enough to see under the pointer, less than a press.
    content_->setScale(1.06f);
  }
}

void Btn::setIsHover(bool value) {
  // An inactive button never takes the hover look. Applying the touch state again redraws it, and
  // a pressed look with a size change keeps precedence over hover.
  _isHover = value && _isActive;
  setIsTouch(_isTouch);
}

void Btn::setIsActive(bool value) {
  // Switching off in the middle of a press drops the pressed look without an event, and while the
  // button stays off the rest of that touch is not reported either.
  _isActive = value;
  if (!value) _isHover = false;
  setIsTouch(false);
}

void Btn::setTAlign(const std::string& value) {
  if (tLabel_) tLabel_->setAlign(value);
}

double Btn::iconX() const {
  return iIcon_ ? iIcon_->x() : 0;
}
double Btn::iconY() const {
  return iIcon_ ? iIcon_->y() : 0;
}

// --- Touches -----------------------------------------------------------------------------

void Btn::onTouch(engine::TouchEvent& e) {
  // A button told to wait for its foreground ignores touches until the load callback has placed
  // the picture.
  if (options_->holdLoadFg() && !fgLoaded_) return;
  // A handler may release the button; keep it alive until this touch is handled.
  auto self = weak_from_this().lock();
  const engine::Touch& t = e.touch();
  switch (t.phase()) {
    case engine::TouchPhase::Began:
      touchBegan(t);
      break;
    case engine::TouchPhase::Moved:
      touchMoved(t);
      break;
    case engine::TouchPhase::Ended:
      touchEnded(t);
      break;
    default:
      break;
  }
}

void Btn::touchBegan(const engine::Touch& t) {
  if (!_isActive) return;
  setIsTouch(true);
  // The movement flags describe a single touch, so they start over here; touchMoved then works
  // them out from the new began point.
  _wasTouch = _isTouchMovedDistance = _isTouchMovedOut = false;
  _touchPointBegan = _touchPointMoved = t.getLocation(this);
  hasTouchPoint_ = true;
  emit(TOUCH_DOWN, t);
}

void Btn::touchMoved(const engine::Touch& t) {
  // Without a recorded began point there is nothing to measure from, as when the button was
  // switched on while the finger was already down.
  if (!_isActive || !hasTouchPoint_) return;
  _touchPointMoved = t.getLocation(this);
  // Kept because setIsTouch below changes _isTouch, while the "td" mode asks whether the button
  // was pressed before this move.
  const bool pressedBefore = _isTouch;
  if (_isTouchMovedDistance) {
    if (eventMoveMoment_ == "d" || (eventMoveMoment_ == "td" && pressedBefore)) emit(TOUCH_MOVE, t);
  } else if (distance(localToGlobal(_touchPointBegan), localToGlobal(_touchPointMoved)) >= kMoveDistance) {
    // Stays set for the rest of the touch, even if the finger returns. The "d" and "td" reports
    // begin with the move after this one.
    _isTouchMovedDistance = true;
  }
  // Unless ignoreMoveDistance_ is set, travelling far enough releases the press even inside the
  // bounds, so a drag that starts on a button does not end as a click.
  bool inside = (!_isTouchMovedDistance || ignoreMoveDistance_) && qBounds_.contains(_touchPointMoved);
  setIsTouch(inside);
  // A finger that left and came back is refused unless allowInAfterOut_ is set: the look returns
  // to released and lifting the finger gives TOUCH_UP_OUT. When it is allowed, the last branch
  // reports TOUCH_IN and a later TOUCH_UP is possible.
  if (_isTouch && !_wasTouch && _isTouchMovedOut && !allowInAfterOut_) {
    setIsTouch(false);
  } else if (!_isTouch && _wasTouch) {
    _isTouchMovedOut = true;
    emit(TOUCH_OUT, t);
  } else if (_isTouch && _isTouchMovedOut) {
    _isTouchMovedOut = false;
    emit(TOUCH_IN, t);
  }
  // The "d" and "td" modes were handled above, so one move gives at most one TOUCH_MOVE.
  if (eventMoveMoment_ == "a" || (eventMoveMoment_ == "t" && _isTouch)) emit(TOUCH_MOVE, t);
  _wasTouch = _isTouch;
}

void Btn::touchEnded(const engine::Touch& t) {
  hasTouchPoint_ = false;
  // The event must go out before the look is reset, because _isTouch decides whether it counts as
  // a click or as a release outside.
  if (_isActive) emit(_isTouch ? TOUCH_UP : TOUCH_UP_OUT, t);
  setIsTouch(false);
}

void Btn::emit(std::string_view type, const engine::Touch& t) {
  engine::Event plain{std::string(type), false};
  // Listeners on the button hear the event first, then the function given to the constructor gets
  // the fuller BtnEvent with the button, its name and the touch.
  dispatchEvent(plain);
  if (!functionEvent_) return;
  BtnEvent e{std::string(type), this, name(), t};
  // Copy: the handler may replace itself.
  EventFn fn = functionEvent_;
  fn(e);
}

}  // namespace pb
