// A vertically scrolling window over a content container: dragged one to one with the finger,
// flung with inertia from the main object's last stroke, held within bounds or let past them
// with a snap back, and scrolled on request. It takes no touches itself but follows the main
// object's "touch" reports, so the buttons inside keep their own touches while the list drags.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/anim/Ease.h"
#include "engine/display/DisplayObjectContainer.h"
#include "engine/display/Quad.h"
#include "engine/geom/Geometry.h"

namespace pb::engine {
class Tween;
}

namespace pb {

class Main;

class ScrollList : public engine::DisplayObjectContainer {
 public:
  // The main object's touch points and times (Main's touchPoint*/touchTime* getters) as one
  // report is handled.
  struct TouchReadings {
    engine::Point began, moved, start, stop;
    double timeStart = 0, timeStop = 0;  // milliseconds
  };
  // A flick's travel (stage units, signed) and duration (seconds).
  struct Flick {
    double distance = 0;
    double time = 0;
  };

  explicit ScrollList(Main* main);
  ~ScrollList() override;

  Main* m;

  // Owners add their children here and may scale it; its y is the scroll position.
  std::shared_ptr<engine::DisplayObjectContainer> content;
  // The window masking the content; placed by init.
  std::shared_ptr<engine::Quad> contentMask;
  // Where a drag may begin: the window shifted by (modTouchX, modTouchY).
  engine::Rect listBound;
  // The content's y when the current drag began.
  double startTouchContentY = 0;

  // May be called again at any time: places the window, resets the content to the window's top
  // and takes the content's current height as the scroll range.
  void init(int maskX, int maskY, unsigned maskWidth, unsigned maskHeight, int modTouchX = 0,
            int modTouchY = 0, std::function<bool()> allowScrollFunction = nullptr,
            bool allowOutOfScale = true);
  // Animates the content's y to `cordY`, held within the bounds (ease-in-out, seconds). Returns
  // the scroll's tween, so an owner can tell whether it still runs; none before init.
  std::shared_ptr<engine::Tween> scrollToY(int cordY, double animTime = 0.5);
  // Puts the content's top-left corner on the window's at once.
  void resetPosition();

  unsigned nextY() const { return _nextY; }
  void setNextY(unsigned value) { _nextY = value; }
  double listHeight() const { return _listHeight; }
  bool isInit() const { return _isInit; }
  double mHeight() const;
  bool isScrolling() const { return _isScrolling; }
  bool isOutOfScale() const { return _isOutOfScale; }
  // Whether the current (or last) touch began while the content glided and stopped it; the
  // buttons on the content ignore such a touch.
  bool touchStoppedGlide() const { return _touchStoppedGlide; }
  // The bounds of the content's y: upper U (window y) and lower L (window bottom minus height).
  double upperBound() const;
  double lowerBound() const;

  // One "touch" report ("down", "move", "up") with the readings it comes with; the list calls it
  // itself with Main's readings for every report it receives.
  void onTouch(const std::string& data, const TouchReadings& r);
  // The flick a stroke of `d` stage units over `t` milliseconds starts; none when it is too short.
  static std::optional<Flick> flickFor(double d, double t);

  void dispose() override;

  // A mouse wheel or touchpad over the list: `notches` (fractions from a touchpad) with SDL's
  // sign, positive showing what lies above. Glides the content by kWheelStep units a notch,
  // within the bounds; notches that come while it glides add to where it is going.
  void wheel(double notches);
  static constexpr double kWheelStep = 135;   // stage units a notch: an eighth of the short side
  static constexpr double kWheelGlide = 0.2;  // seconds the content takes to reach its target

 private:
  void snapBack();
  void startFlick(const Flick& f);
  std::shared_ptr<engine::Tween> animateTo(double y, double seconds, engine::Ease ease);
  void unsubscribe();

  std::function<bool()> _allowScrollFunction;
  bool _allowOutOfScale = true;
  double _listHeight = 0;
  bool _isInit = false;
  bool _isScrolling = false;
  bool _isOutOfScale = false;
  bool _touchStoppedGlide = false;
  unsigned _nextY = 0;
  int touchKey_ = 0;
  // The wheel's glide and where it goes, so notches in quick succession add up.
  std::shared_ptr<engine::Tween> wheelTween_;
  double wheelTarget_ = 0;
};

}  // namespace pb
