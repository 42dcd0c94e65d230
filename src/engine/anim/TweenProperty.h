// A numeric property a tween can animate, given as a getter and setter pair, and ready-made pairs
// for the transform and opacity of display objects and for any numeric field of an object. Each
// pair remembers the object it belongs to weakly: once that object is released the tween stops
// instead of touching it.
//
// Stable: every public member below.
#pragma once

#include <cmath>
#include <functional>
#include <memory>
#include <type_traits>

namespace pb::engine {

class DisplayObject;

struct TweenProperty {
  std::function<double()> get;
  std::function<void(double)> set;
  // The object the getter and setter act on; empty for a free-standing value.
  std::weak_ptr<void> owner;
  bool hasOwner = false;

  bool isAlive() const { return !hasOwner || !owner.expired(); }
};

// A property and the value a tween takes it to.
struct TweenGoal {
  // A template so that `{{props::x(img), someInt}}` is not a narrowing brace conversion.
  template <class V>
  requires std::is_arithmetic_v<V> TweenGoal(TweenProperty p, V end)
      : property(std::move(p)), endValue(static_cast<double>(end)) {}
  TweenProperty property;
  double endValue;
};

namespace props {

TweenProperty x(const std::shared_ptr<DisplayObject>& object);
TweenProperty y(const std::shared_ptr<DisplayObject>& object);
TweenProperty pivotX(const std::shared_ptr<DisplayObject>& object);
TweenProperty pivotY(const std::shared_ptr<DisplayObject>& object);
TweenProperty scaleX(const std::shared_ptr<DisplayObject>& object);
TweenProperty scaleY(const std::shared_ptr<DisplayObject>& object);
// Both scale factors; reads scaleX.
TweenProperty scale(const std::shared_ptr<DisplayObject>& object);
// Radians.
TweenProperty rotation(const std::shared_ptr<DisplayObject>& object);
TweenProperty alpha(const std::shared_ptr<DisplayObject>& object);
TweenProperty width(const std::shared_ptr<DisplayObject>& object);
TweenProperty height(const std::shared_ptr<DisplayObject>& object);

// A numeric data member, e.g. props::field(view, &ViewBook4::e1y). Integer members are set to the
// nearest whole number, halves upwards.
template <class T, class V>
TweenProperty field(const std::shared_ptr<T>& object, V T::*member) {
  static_assert(std::is_arithmetic_v<V>, "only numeric fields can be tweened");
  T* raw = object.get();
  TweenProperty p;
  p.get = [raw, member] { return static_cast<double>(raw->*member); };
  p.set = [raw, member](double v) {
    if constexpr (std::is_integral_v<V>) {
      raw->*member = static_cast<V>(std::floor(v + 0.5));
    } else {
      raw->*member = static_cast<V>(v);
    }
  };
  p.owner = object;
  p.hasOwner = true;
  return p;
}

// A getter and setter member pair, e.g. props::accessor(label, &Txt::fontSize, &Txt::setFontSize).
template <class T, class G, class S>
TweenProperty accessor(const std::shared_ptr<T>& object, G getter, S setter) {
  T* raw = object.get();
  TweenProperty p;
  p.get = [raw, getter] { return static_cast<double>((raw->*getter)()); };
  p.set = [raw, setter](double v) { (raw->*setter)(v); };
  p.owner = object;
  p.hasOwner = true;
  return p;
}

// A value reached through two functions of the caller's, which keeps whatever they use alive.
TweenProperty value(std::function<double()> get, std::function<void(double)> set);

}  // namespace props

}  // namespace pb::engine
