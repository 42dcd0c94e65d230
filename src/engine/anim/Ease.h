// The easing curves of the schedulers: each maps the linear progress of a tween (0 to 1) to the
// progress of its values, with the standard formulas of the classic 2D engines.
//
// Stable: everything declared here.
#pragma once

#include <optional>
#include <string_view>

namespace pb::engine {

enum class Ease {
  Linear,
  EaseIn,
  EaseOut,
  EaseInOut,
  EaseInBack,
  EaseOutBack,
  EaseInOutBack,
  EaseInBounce,
  EaseOutBounce,
  EaseInOutBounce,
};

// The curve's value at progress `t` (0 to 1); back curves overshoot below 0 or above 1.
double applyEase(Ease ease, double t);
// Looks a curve up by its usual name: "linear", "easeIn", "easeOut", "easeInOut", "easeInBack",
// "easeOutBack", "easeInOutBack", "easeInBounce", "easeOutBounce", "easeInOutBounce"; empty when
// the name is unknown.
std::optional<Ease> easeFromName(std::string_view name);
std::string_view easeName(Ease ease);

}  // namespace pb::engine
