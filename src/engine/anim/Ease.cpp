// The standard easing formulas and their names.
#include "engine/anim/Ease.h"

#include <array>
#include <utility>

namespace pb::engine {

namespace {
// Turns linear progress t, from 0 to 1, into eased progress through applyEase(), and translates
// curves to and from their names through one table. Each curve starts at 0 and ends at 1, but the
// back curves leave that range on the way. t is not clamped here.
constexpr double kBackOvershoot = 1.70158;

double easeIn(double t) {
  return t * t * t;
}
double easeOut(double t) {
  double u = t - 1;
  return u * u * u + 1;
}
// Dips below 0 first: t = 0.5 gives about -0.088.
double inBack(double t) {
  return t * t * ((kBackOvershoot + 1) * t - kBackOvershoot);
}
double outBack(double t) {
  double u = t - 1;
  return u * u * ((kBackOvershoot + 1) * u + kBackOvershoot) + 1;
}
// Four parabolas that meet at 1, with low points at 0, 0.75, 0.9375 and 0.984375. For t = 0.5 the
// second applies and gives 0.765625.
double outBounce(double t) {
  constexpr double k = 7.5625, p = 2.75;
  if (t < 1 / p) return k * t * t;
  if (t < 2 / p) {
    t -= 1.5 / p;
    return k * t * t + 0.75;
  }
  if (t < 2.5 / p) {
    t -= 2.25 / p;
    return k * t * t + 0.9375;
  }
  t -= 2.625 / p;
  return k * t * t + 0.984375;
}
double inBounce(double t) {
  return 1 - outBounce(1 - t);
}

// First half along `in`, second half along `out`, each squeezed into half the time and value.
template <class In, class Out>
double inOut(In in, Out out, double t) {
  return t < 0.5 ? 0.5 * in(t * 2) : 0.5 * out(t * 2 - 1) + 0.5;
}

// A new curve needs an entry here as well as a case in applyEase(); without one easeName() reports
// "linear".
constexpr std::array<std::pair<Ease, std::string_view>, 10> kNames{{
    {Ease::Linear, "linear"},
    {Ease::EaseIn, "easeIn"},
    {Ease::EaseOut, "easeOut"},
    {Ease::EaseInOut, "easeInOut"},
    {Ease::EaseInBack, "easeInBack"},
    {Ease::EaseOutBack, "easeOutBack"},
    {Ease::EaseInOutBack, "easeInOutBack"},
    {Ease::EaseInBounce, "easeInBounce"},
    {Ease::EaseOutBounce, "easeOutBounce"},
    {Ease::EaseInOutBounce, "easeInOutBounce"},
}};
}  // namespace

double applyEase(Ease ease, double t) {
  switch (ease) {
    case Ease::Linear:
      return t;
    case Ease::EaseIn:
      return easeIn(t);
    case Ease::EaseOut:
      return easeOut(t);
    case Ease::EaseInOut:
      return inOut(easeIn, easeOut, t);
    case Ease::EaseInBack:
      return inBack(t);
    case Ease::EaseOutBack:
      return outBack(t);
    case Ease::EaseInOutBack:
      return inOut(inBack, outBack, t);
    case Ease::EaseInBounce:
      return inBounce(t);
    case Ease::EaseOutBounce:
      return outBounce(t);
    case Ease::EaseInOutBounce:
      return inOut(inBounce, outBounce, t);
  }
  return t;
}

// The match is exact, including case.
std::optional<Ease> easeFromName(std::string_view name) {
  for (const auto& [ease, n] : kNames) {
    if (n == name) return ease;
  }
  return std::nullopt;
}

std::string_view easeName(Ease ease) {
  for (const auto& [e, n] : kNames) {
    if (e == ease) return n;
  }
  return "linear";
}

}  // namespace pb::engine
