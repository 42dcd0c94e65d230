// Transform, redraw tracking, bounds, hit tests, events and the per-object drawing step of every
// display object.
#include "engine/display/DisplayObject.h"

#include <cmath>
#include <numbers>

#include "engine/display/DisplayObjectContainer.h"
#include "engine/display/Filter.h"
#include "engine/display/RenderState.h"
#include "engine/display/Stage.h"
#include "engine/touch/TouchEvent.h"

namespace pb::engine {

namespace {
// Keeps an object's place in a display tree and turns it into matrices, hit results, event routes
// and drawing calls. Setters store a value and call transformChanged(), which makes the matrix
// stale and marks the ancestors; transformationMatrix() rebuilds it on the next read, and bounds,
// point conversion and mask tests build on that result. Marks travel upwards through markChain()
// or setRequiresRepaint() and stop at an object already marked, so clearChanged() has to run after
// a frame before new changes are reported again. A mask is owned through mask_ and points back
// through maskUsers_ and maskedObject_, which setMask() and the destructor keep in step.
float normalizeAngle(float a) {
  constexpr float pi = std::numbers::pi_v<float>;
  if (a >= -pi && a <= pi) return a;
  // fmod keeps the sign of its input and leaves a value between -2 pi and 2 pi, so one turn added
  // or taken away is enough: 4 stays 4, exceeds pi and becomes about -2.283.
  a = std::fmod(a, 2 * pi);
  if (a < -pi) a += 2 * pi;
  if (a > pi) a -= 2 * pi;
  return a;
}
}  // namespace

DisplayObject::DisplayObject() = default;

// The mask may outlive this object through other owners. Without this step its count would keep it
// hidden for good, and its raw maskedObject_ pointer would dangle.
DisplayObject::~DisplayObject() {
  if (mask_) {
    mask_->maskUsers_--;
    if (mask_->maskedObject_ == this) mask_->maskedObject_ = nullptr;
  }
}

// Expands to several statements with an early return, so it can only stand as the body of a void
// setter. `value` is evaluated twice when the field changes, so it must have no side effects.
#define PB_SETTER(field, value)   \
  if ((field) == (value)) return; \
  (field) = (value);              \
  transformChanged()

void DisplayObject::setX(float v) {
  PB_SETTER(x_, v);
}
void DisplayObject::setY(float v) {
  PB_SETTER(y_, v);
}
void DisplayObject::setPivotX(float v) {
  PB_SETTER(pivotX_, v);
}
void DisplayObject::setPivotY(float v) {
  PB_SETTER(pivotY_, v);
}
void DisplayObject::setScaleX(float v) {
  PB_SETTER(scaleX_, v);
}
void DisplayObject::setScaleY(float v) {
  PB_SETTER(scaleY_, v);
}
void DisplayObject::setRotation(float v) {
  PB_SETTER(rotation_, normalizeAngle(v));
}
#undef PB_SETTER

// Two separate changes cost little: the matrix is rebuilt only when next read, and the second walk
// up the parents stops at the first object already marked.
void DisplayObject::setPosition(float x, float y) {
  setX(x);
  setY(y);
}

void DisplayObject::setScale(float v) {
  setScaleX(v);
  setScaleY(v);
}

void DisplayObject::setAlpha(float v) {
  v = std::clamp(v, 0.0f, 1.0f);
  if (v == alpha_) return;
  alpha_ = v;
  transformChanged();
}

void DisplayObject::setVisible(bool v) {
  if (v == visible_) return;
  visible_ = v;
  transformChanged();
}

// Touchability changes nothing on screen, so it needs no redraw.
void DisplayObject::setTouchable(bool v) {
  touchable_ = v;
}

void DisplayObject::setName(std::string v) {
  name_ = std::move(v);
}

void DisplayObject::setBlendMode(std::optional<BlendMode> mode) {
  if (mode == blendMode_) return;
  blendMode_ = mode;
  transformChanged();
}

// The mask is counted rather than flagged because several objects may share it; draw() and
// hitTest() skip it while the count is above zero. An object cannot mask itself, since it would
// then own itself and also never be drawn.
void DisplayObject::setMask(std::shared_ptr<DisplayObject> mask) {
  if (mask == mask_ || mask.get() == this) return;
  if (mask_) {
    mask_->maskUsers_--;
    if (mask_->maskedObject_ == this) mask_->maskedObject_ = nullptr;
    // The old mask may reappear as an ordinary object on the display list.
    mask_->transformChanged();
  }
  mask_ = std::move(mask);
  if (mask_) {
    mask_->maskUsers_++;
    mask_->maskedObject_ = this;
    // Becoming a mask takes the object out of the normal drawing, so the parent it may have needs
    // a redraw too.
    mask_->transformChanged();
  }
  setRequiresRedraw();
}

// The old filter is released before its pointer is dropped, and the new one is invalidated so that
// nothing it cached earlier is shown for this object.
void DisplayObject::setFilter(std::shared_ptr<Filter> filter) {
  if (filter == filter_) return;
  if (filter_) filter_->release();
  filter_ = std::move(filter);
  if (filter_) filter_->invalidate();
  transformChanged();
}

// Works in the object's own space, where scale and rotation play no part. Bounds starting at x =
// -10 with width 40 and a fraction of 0.5 give a pivot of -10 + 20 = 10.
void DisplayObject::alignPivot(float fractionX, float fractionY) {
  Rect b = getBounds(this);
  setPivotX(b.x + b.width * fractionX);
  setPivotY(b.y + b.height * fractionY);
}

float DisplayObject::width() const {
  return getBounds(parent_).width;
}
float DisplayObject::height() const {
  return getBounds(parent_).height;
}

// Divides the present width by the scale to get the unscaled width, then scales that to the wanted
// size. With scale -2 and width 100 the unscaled width is 50, so asking for 200 gives 4, and
// copysign makes it -4. The sign of `value` itself is therefore ignored.
void DisplayObject::setWidth(float value) {
  float actual = 0;
  // A scale of 0 or NaN says nothing about the unscaled size, so the object is measured at scale 1
  // instead.
  if (scaleX_ == 0 || std::isnan(scaleX_)) {
    setScaleX(1);
    actual = width();
  } else {
    actual = std::fabs(width() / scaleX_);
  }
  // An object without extent, such as an empty container, cannot be stretched to a size; skipping
  // it avoids a division by zero.
  if (actual > 0) setScaleX(std::copysign(value / actual, scaleX_));
}

void DisplayObject::setHeight(float value) {
  float actual = 0;
  if (scaleY_ == 0 || std::isnan(scaleY_)) {
    setScaleY(1);
    actual = height();
  } else {
    actual = std::fabs(height() / scaleY_);
  }
  if (actual > 0) setScaleY(std::copysign(value / actual, scaleY_));
}

// Const but caching: the mutable matrix is rebuilt only after transformChanged(). The returned
// reference shows later values once the matrix is rebuilt, so copy it to keep a snapshot.
const Matrix& DisplayObject::transformationMatrix() const {
  if (matrixDirty_) {
    matrixDirty_ = false;
    float cs = rotation_ == 0 ? 1 : std::cos(rotation_), sn = rotation_ == 0 ? 0 : std::sin(rotation_);
    Matrix m{cs * scaleX_, sn * scaleX_, -sn * scaleY_, cs * scaleY_, 0, 0};
    // Chooses the translation so that the pivot lands on (x, y). With scale 2, pivotX 10, x 100
    // and no rotation, tx is 100 - 20 = 80, and local 10 maps to 80 + 2 * 10 = 100.
    m.tx = x_ - pivotX_ * m.a - pivotY_ * m.c;
    m.ty = y_ - pivotX_ * m.b - pivotY_ * m.d;
    matrix_ = m;
  }
  return matrix_;
}

// Multiplies the matrices from this object upwards until it meets the target. A null target is
// never met, so the product then includes the root's own matrix.
Matrix DisplayObject::getTransformationMatrix(const DisplayObject* targetSpace) const {
  if (targetSpace == this) return {};
  if (targetSpace == parent_ && parent_) return transformationMatrix();
  Matrix up;  // this object to the space above its root
  for (const DisplayObject* o = this; o; o = o->parent_) {
    if (o == targetSpace) return up;
    up = up.concat(o->transformationMatrix());
  }
  if (!targetSpace) return up;
  // targetSpace is not an ancestor: go up to the common root and back down into it.
  Matrix targetUp = targetSpace->getTransformationMatrix(nullptr);
  // Goes up to the top and back down through the inverse of the target's path. Under an
  // untransformed root, an object at x = 30 seen from a sibling at x = 10 gets its origin at 30 -
  // 10 = 20. For objects in separate trees the spaces above both roots are treated as one.
  return up.concat(targetUp.inverted());
}

// The base has no content, so its bounds are an empty rectangle at the place where its origin
// falls in the target space.
Rect DisplayObject::getBounds(const DisplayObject* targetSpace) const {
  Point p = getTransformationMatrix(targetSpace).apply({0, 0});
  return {p.x, p.y, 0, 0};
}

Point DisplayObject::localToGlobal(Point local) const {
  return getTransformationMatrix(nullptr).apply(local);
}

Point DisplayObject::globalToLocal(Point global) const {
  return getTransformationMatrix(nullptr).inverted().apply(global);
}

// Dereferences mask_, so callers check first that there is one. A mask without a parent shares no
// tree with this object, and its own matrix alone places it here.
Matrix DisplayObject::maskToLocal() const {
  if (!mask_->parent_) return mask_->transformationMatrix();
  return mask_->getTransformationMatrix(this);
}

bool DisplayObject::hitsMask(Point localPoint) const {
  if (!mask_) return true;
  Matrix m = maskToLocal();
  if (m.a * m.d - m.b * m.c == 0) return false;  // a mask scaled to nothing reveals nothing
  Point inMask = m.inverted().apply(localPoint);
  return mask_->containsPoint(inMask);
}

// Alpha is deliberately not tested, so a fully transparent object can still be hit. An object
// serving as a mask is passed over even when it sits on the display list.
DisplayObject* DisplayObject::hitTest(Point localPoint) {
  if (!visible_ || !touchable_ || disposed_ || maskUsers_ > 0) return nullptr;
  if (!hitsMask(localPoint)) return nullptr;
  return containsPoint(localPoint) ? this : nullptr;
}

bool DisplayObject::containsPoint(Point) const {
  return false;
}

DisplayObject* DisplayObject::root() {
  DisplayObject* o = this;
  while (o->parent_) o = o->parent_;
  return o;
}

const DisplayObject* DisplayObject::root() const {
  const DisplayObject* o = this;
  while (o->parent_) o = o->parent_;
  return o;
}

Stage* DisplayObject::stage() {
  return dynamic_cast<Stage*>(root());
}
const Stage* DisplayObject::stage() const {
  return dynamic_cast<const Stage*>(root());
}

void DisplayObject::removeFromParent(bool dispose) {
  auto self = weak_from_this().lock();  // the parent may hold the last reference
  if (parent_) parent_->removeChild(this, false);
  // The parameter hides the method's name, hence `this->`. Removal comes first, while the
  // listeners still exist to hear of it.
  if (dispose) this->dispose();
}

// The flag is set before anything is released, so a nested call returns at once. Listeners go
// before the removal, so this object no longer hears its own removal events. `self` keeps it alive
// when the parent drops the last reference.
void DisplayObject::dispose() {
  if (disposed_) return;
  auto self = weak_from_this().lock();
  disposed_ = true;
  if (listeners_) listeners_->clear();
  setMask(nullptr);
  setFilter(nullptr);
  if (parent_) parent_->removeChild(this, false);
}

ListenerId DisplayObject::addEventListener(std::string_view type, EventListener listener, const void* owner) {
  if (disposed_) return 0;
  if (!listeners_) listeners_ = std::make_unique<EventListeners>();
  return listeners_->add(type, std::move(listener), owner);
}

// An empty function is refused here because the wrapping lambda would never count as empty and
// would throw when called. The cast relies on events of the Touch type being TouchEvent objects.
ListenerId DisplayObject::addTouchListener(std::function<void(TouchEvent&)> listener, const void* owner) {
  if (!listener) return 0;
  return addEventListener(
      EventType::Touch, [fn = std::move(listener)](Event& e) { fn(static_cast<TouchEvent&>(e)); }, owner);
}

bool DisplayObject::removeEventListener(ListenerId id) {
  return listeners_ && listeners_->remove(id);
}
int DisplayObject::removeEventListeners(const void* owner) {
  return listeners_ ? listeners_->removeOwner(owner) : 0;
}
int DisplayObject::removeEventListenersOfType(std::string_view type) {
  return listeners_ ? listeners_->removeType(type) : 0;
}
bool DisplayObject::hasEventListener(std::string_view type) const {
  return listeners_ && listeners_->has(type);
}

// The route is fixed before the first listener runs, and its shared pointers keep the objects
// alive, so listeners may remove or move them without changing who is reached. Ancestors not owned
// by a shared pointer are left out.
void DisplayObject::dispatchEvent(Event& event) {
  std::vector<std::shared_ptr<DisplayObject>> chain;
  auto self = weak_from_this().lock();
  if (!self) {
    // Not owned by a shared pointer (a test fixture on the stack): no bubbling guarantees.
    event.setTarget(this);
    event.setCurrentTarget(this);
    if (listeners_) listeners_->invoke(event);
    return;
  }
  chain.push_back(self);
  if (event.bubbles()) {
    for (DisplayObject* o = parent_; o; o = o->parent_) {
      if (auto p = o->weak_from_this().lock()) chain.push_back(std::move(p));
    }
  }
  dispatchAlong(event, chain);
}

void DisplayObject::dispatchAlong(Event& event, const std::vector<std::shared_ptr<DisplayObject>>& chain) {
  if (chain.empty()) return;
  event.setTarget(chain.front().get());
  for (const auto& o : chain) {
    if (o->disposed_) continue;
    if (o->listeners_) {
      event.setCurrentTarget(o.get());
      o->listeners_->invoke(event);
    }
    if (event.stopsPropagation() || !event.bubbles()) break;
  }
}

// Marks the parent and not this object, because its own content looks the same in its own
// coordinates. An object masked by this one may lie in another branch, so it is marked separately.
void DisplayObject::transformChanged() {
  matrixDirty_ = true;
  if (parent_) parent_->markChain();
  if (maskedObject_) maskedObject_->setRequiresRedraw();
}

void DisplayObject::setRequiresRedraw() {
  markChain();
}

// Leaves contentVersion_ alone and stops at an object marked in either way, since a full mark
// already covers a change of colour.
void DisplayObject::setRequiresRepaint() {
  for (DisplayObject* o = this; o && !o->changed_; o = o->parent_) {
    o->changed_ = true;
    o->paintOnly_ = true;
    if (o->filter_ && o->filter_->readsColor()) o->filter_->invalidate();
    if (o->maskedObject_) o->maskedObject_->setRequiresRedraw();
  }
}

// Passes through objects marked for colour only and upgrades them. After setRequiresRepaint(), a
// first call adds 1 to the version and clears paintOnly_; a second call stops at once.
void DisplayObject::markChain() {
  // An object already marked has counted a change since its last drawing.
  for (DisplayObject* o = this; o && !(o->changed_ && !o->paintOnly_); o = o->parent_) {
    o->changed_ = true;
    ++o->contentVersion_;
    o->paintOnly_ = false;
    if (o->filter_) o->filter_->invalidate();
    if (o->maskedObject_) o->maskedObject_->setRequiresRedraw();
  }
}

// Stopping at an unmarked object relies on marks reaching all ancestors: nothing below it should
// be marked. Clearing the flag before descending also ends the recursion when a mask contains this
// object.
void DisplayObject::clearChanged() {
  if (!changed_) return;
  changed_ = false;
  paintOnly_ = false;
  if (mask_) mask_->clearChanged();
  if (auto* c = dynamic_cast<DisplayObjectContainer*>(this)) {
    for (auto& child : c->children()) child->clearChanged();
  }
}

void DisplayObject::draw(RenderState& state) {
  if (!visible_ || alpha_ <= 0 || maskUsers_ > 0 || disposed_) return;
  if (scaleX_ == 0 || scaleY_ == 0) return;
  // The transform is pushed before the mask because the mask's matrix leads into this object's
  // coordinates. If pushMask() fails, only this push is undone, as there is no mask to pop.
  state.push(transformationMatrix(), alpha_);
  if (blendMode_) state.setBlendMode(*blendMode_);
  bool masked = false;
  if (mask_) {
    if (!state.pushMask(*mask_, maskToLocal())) {
      state.pop();
      return;
    }
    masked = true;
  }
  if (filter_) {
    filter_->draw(*this, state);
  } else {
    render(state);
  }
  if (masked) state.popMask();
  state.pop();
}

void DisplayObject::render(RenderState&) {}

void DisplayObject::collectMaskTriangles(const Matrix&, std::vector<Triangle>&) const {}

}  // namespace pb::engine
