// The application's one touch control: a touch area under an optional background strip (left
// cap, centre slices, right cap, composed once into the texture registry), icon, text label and
// foreground picture. It turns the engine's touch phases into the six button events with its own
// rules for pressing, leaving while pressed and coming back, and hands each to one handler.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "app/ui/BtnEvent.h"
#include "app/ui/BtnOptions.h"
#include "engine/display/DisplayObjectContainer.h"
#include "engine/display/Image.h"
#include "engine/display/Quad.h"
#include "engine/geom/Geometry.h"

namespace pb::engine {
class Texture;
class TouchEvent;
}  // namespace pb::engine

namespace pb::runtime {
class ImageRequest;
}

namespace pb {

class Main;
class Txt;

class Btn : public engine::DisplayObjectContainer {
 public:
  static constexpr std::string_view TOUCH_DOWN = "down";
  static constexpr std::string_view TOUCH_UP = "up";
  static constexpr std::string_view TOUCH_UP_OUT = "upOut";
  static constexpr std::string_view TOUCH_MOVE = "move";
  static constexpr std::string_view TOUCH_OUT = "out";
  static constexpr std::string_view TOUCH_IN = "in";
  // Stage units a touch must travel from its start to count as a drag.
  static constexpr float kMoveDistance = 30;

  using EventFn = std::function<void(const BtnEvent& e)>;

  // `content_array`: [0] icon texture, [1] text, [2] strip base name, [3] button name, [4]
  // foreground (a texture name, or a file path starting with "content/"); "" or missing entries
  // are absent. The name defaults to the icon name, else the text. Without `options` a fresh
  // default record is used; a given record is shared, not copied.
  explicit Btn(Main* main, std::vector<std::string> content_array = {}, EventFn functionEvent = nullptr,
               std::shared_ptr<BtnOptions> options = nullptr);
  ~Btn() override;

  Main* m;

  // Pressed state; writing applies the pressed or normal look.
  bool isTouch() const { return _isTouch; }
  void setIsTouch(bool value);
  // Writing stores the value and clears the pressed look.
  bool isActive() const { return _isActive; }
  void setIsActive(bool value);
  // The mouse pointer rests on the button: its face grows a little, as a pressed one does.
  bool isHover() const { return _isHover; }
  void setIsHover(bool value);
  // The touch area's size, margins included.
  double qWidth() const { return _qWidth; }
  double qHeight() const { return _qHeight; }
  // The label's text ("" without a label). Writing rebuilds everything but the icon and the
  // touch area, reading the option record afresh.
  const std::string& text() const { return _text; }
  void setText(const std::string& value);
  // The label's horizontal alignment ("left", "center", "right"); nothing without a label.
  void setTAlign(const std::string& value);
  // The texture of a foreground loaded from a file; null otherwise.
  std::shared_ptr<engine::Texture> fgTexture() const { return _fgTexture; }
  // The icon's position in the content group.
  double iconX() const;
  double iconY() const;

  // Public steps of the build.
  void alignContent();
  void alignQ();
  void createAndAlignFg(std::function<void()> functionAfterLoaded = nullptr);
  // Releases the pictures and the label (the icon only with `iIconDispose`, the touch area only
  // with `qBgDispose`). The button stays in its parent.
  void destroy(bool iIconDispose = true, bool qBgDispose = true);

  // The handler; may be replaced or cleared.
  void setFunctionEvent(EventFn fn) { functionEvent_ = std::move(fn); }
  const std::shared_ptr<BtnOptions>& options() const { return options_; }

  // The parts, for owners that tint or animate them and for checks; null when absent.
  const std::shared_ptr<engine::DisplayObjectContainer>& contentGroup() const { return content_; }
  const std::shared_ptr<engine::Quad>& touchArea() const { return qBg_; }
  const std::shared_ptr<engine::Image>& icon() const { return iIcon_; }
  const std::shared_ptr<engine::Image>& strip() const { return iBg_; }
  const std::shared_ptr<engine::Image>& foreground() const { return iFg_; }
  const std::shared_ptr<Txt>& label() const { return tLabel_; }
  // The touch area's bounds in the button's coordinates, as recorded by alignQ.
  const engine::Rect& touchBounds() const { return qBounds_; }
  // Whether a file foreground has loaded.
  bool isFgLoaded() const { return fgLoaded_; }

  // Pressed-state details, readable for checks.
  bool wasTouch() const { return _wasTouch; }
  bool isTouchMovedDistance() const { return _isTouchMovedDistance; }
  bool isTouchMovedOut() const { return _isTouchMovedOut; }

 private:
  void createIcon();
  void createLabel();
  void createStrip();
  void createTouchArea();
  void placeFg(std::shared_ptr<engine::Texture> texture);
  void releaseFg();
  void releaseLabel();
  void releaseStrip();
  void onTouch(engine::TouchEvent& e);
  void touchBegan(const engine::Touch& t);
  void touchMoved(const engine::Touch& t);
  void touchEnded(const engine::Touch& t);
  bool hasPicture() const;
  void emit(std::string_view type, const engine::Touch& t);

  std::shared_ptr<BtnOptions> options_;
  EventFn functionEvent_;
  std::string iconName_, _text, stripName_, fgName_;

  std::shared_ptr<engine::DisplayObjectContainer> content_;
  std::shared_ptr<engine::Quad> qBg_;
  std::shared_ptr<engine::Quad> qSpacer_;  // gives a picture-less button's content a size
  std::shared_ptr<engine::Image> iIcon_, iBg_, iFg_;
  std::shared_ptr<Txt> tLabel_;
  std::shared_ptr<engine::Texture> _fgTexture;
  std::shared_ptr<runtime::ImageRequest> fgLoader_;
  std::function<void()> fgAfterLoad_;
  bool fgLoaded_ = false;
  bool fgRequested_ = false;

  double _qWidth = 0, _qHeight = 0;
  std::uint32_t qColor_ = 0, qColorTouch_ = 0;
  double qAlpha_ = 0, qAlphaTouch_ = 0;
  engine::Rect qBounds_;
  int iconW_ = 0, iconH_ = 0, labelW_ = 0, labelH_ = 0, stripW_ = 0, stripH_ = 0;

  bool _isActive = true;
  bool ignoreMoveDistance_ = true;
  bool allowInAfterOut_ = false;
  std::string eventMoveMoment_ = "n";
  int touchSizeMod_ = 0;

  bool _isTouch = false;
  bool _isHover = false;
  bool _wasTouch = false;
  bool _isTouchMovedDistance = false;
  bool _isTouchMovedOut = false;
  bool hasTouchPoint_ = false;
  engine::Point _touchPointBegan, _touchPointMoved;
};

}  // namespace pb
