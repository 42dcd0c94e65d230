// Ready-made tween properties of display objects.
#include "engine/anim/TweenProperty.h"

#include "engine/display/DisplayObject.h"

namespace pb::engine::props {

namespace {
// The getter and setter capture the raw pointer; the tween checks `owner` before every use.
TweenProperty make(const std::shared_ptr<DisplayObject>& object, float (DisplayObject::*get)() const,
                   void (DisplayObject::*set)(float)) {
  // A null object leaves `owner` empty, which counts as expired; with hasOwner set, isAlive() is
  // then false and the tween stops before calling through the null pointer.
  DisplayObject* raw = object.get();
  TweenProperty p;
  p.get = [raw, get] { return static_cast<double>((raw->*get)()); };
  p.set = [raw, set](double v) { (raw->*set)(static_cast<float>(v)); };
  p.owner = object;
  p.hasOwner = true;
  return p;
}
}  // namespace

TweenProperty x(const std::shared_ptr<DisplayObject>& o) {
  return make(o, &DisplayObject::x, &DisplayObject::setX);
}
TweenProperty y(const std::shared_ptr<DisplayObject>& o) {
  return make(o, &DisplayObject::y, &DisplayObject::setY);
}
TweenProperty pivotX(const std::shared_ptr<DisplayObject>& o) {
  return make(o, &DisplayObject::pivotX, &DisplayObject::setPivotX);
}
TweenProperty pivotY(const std::shared_ptr<DisplayObject>& o) {
  return make(o, &DisplayObject::pivotY, &DisplayObject::setPivotY);
}
TweenProperty scaleX(const std::shared_ptr<DisplayObject>& o) {
  return make(o, &DisplayObject::scaleX, &DisplayObject::setScaleX);
}
TweenProperty scaleY(const std::shared_ptr<DisplayObject>& o) {
  return make(o, &DisplayObject::scaleY, &DisplayObject::setScaleY);
}
// setScale() writes one factor to both axes, so differing X and Y scales become equal at the first
// step.
TweenProperty scale(const std::shared_ptr<DisplayObject>& o) {
  return make(o, &DisplayObject::scale, &DisplayObject::setScale);
}
// setRotation() wraps what it stores, but the tween keeps its own start value, so long turns run
// through: at 4 radians the object holds about -2.28.
TweenProperty rotation(const std::shared_ptr<DisplayObject>& o) {
  return make(o, &DisplayObject::rotation, &DisplayObject::setRotation);
}
// setAlpha() clamps to 0..1, which cuts off the overshoot of back curves.
TweenProperty alpha(const std::shared_ptr<DisplayObject>& o) {
  return make(o, &DisplayObject::alpha, &DisplayObject::setAlpha);
}
TweenProperty width(const std::shared_ptr<DisplayObject>& o) {
  return make(o, &DisplayObject::width, &DisplayObject::setWidth);
}
TweenProperty height(const std::shared_ptr<DisplayObject>& o) {
  return make(o, &DisplayObject::height, &DisplayObject::setHeight);
}

// hasOwner stays false, so isAlive() is always true. Tween::animate() ignores the property if
// either function is empty.
TweenProperty value(std::function<double()> get, std::function<void(double)> set) {
  TweenProperty p;
  p.get = std::move(get);
  p.set = std::move(set);
  return p;
}

}  // namespace pb::engine::props
