// One row of a settings list: a first and second label over a half-transparent touch box, and
// by kind a switch (track and knob at the right, flipping a stored Boolean), a redirect arrow,
// or a list of values whose label shows the stored one.
#pragma once

#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "engine/display/DisplayObjectContainer.h"
#include "engine/display/Image.h"

namespace pb {

class Main;
class Btn;
class Txt;
struct BtnEvent;

class SettingsOption : public engine::DisplayObjectContainer {
 public:
  enum class Kind { Switch, Redirect, RedirectSL, Values };
  // Called by a tap: after a switch flipped, for a redirect, and after a value row changed.
  // A "redirectSL" row's callers read the second label from the row.
  using Callback = std::function<void(SettingsOption& row)>;

  static constexpr double kBoxWidth = 825;
  static constexpr double kLabelX = 60;
  static constexpr double kLabelTop = 30;
  // Width a first line may take: the box less the label's inset and the switch at the right.
  static constexpr double kLabelRoom = 525;
  static constexpr double kLine2Width = 900;
  static constexpr double kLine2Height = 100;

  // `name`: a setting key, "key#index", "redirect" or "redirectSL".
  SettingsOption(Main& main, const std::string& name, const std::string& label1,
                 const std::string& label2 = "", std::vector<nlohmann::json> optionsValue = {},
                 std::vector<std::string> optionsLabels = {}, Callback returnFunction = nullptr);
  ~SettingsOption() override;

  Main& m;
  std::shared_ptr<Txt> tLabel1, tLabel2;
  std::shared_ptr<Btn> btn;
  std::shared_ptr<engine::Image> iIcon;
  std::shared_ptr<engine::Image> iBgOff, iBgOn, iFgOff, iFgOn;

  // What a tap does.
  void eventBtn();
  void align();
  void setSwitch(bool isActive, double animTime = 0.2);
  void setOption(const nlohmann::json& value, bool changeLabelOnly = false);

  const std::string& name() const { return _name; }
  const std::optional<std::string>& index() const { return _index; }
  Kind kind() const { return kind_; }
  double bgWidth() const { return kBoxWidth; }
  double bgHeight() const { return bgHeight_; }
  // The row's own height: the second line counts with its whole box.
  double ownHeight() const;
  const std::string& label1() const { return _label1; }
  void setLabel1(const std::string& value);
  const std::string& label2() const { return _label2; }
  void setLabel2(const std::string& value);
  bool isOn() const { return isOn_; }

  // Box height for a first line `line1Height` high: with a second line of text 100 more.
  static double boxHeightFor(double line1Height, bool hasLine2Text);
  // The own height of a row with a second line (every kind but "redirectSL").
  static double ownHeightFor(double line1Height, bool hasLine2Text);

 private:
  void onBtn(const BtnEvent& e);
  bool readStored() const;

  std::string _name;
  std::optional<std::string> _index;
  std::string _label1, _label2;
  std::vector<nlohmann::json> _optionsValue;
  std::vector<std::string> _optionsLabels;
  Callback _returnFunction;
  Kind kind_ = Kind::Switch;
  double bgHeight_ = 0;
  bool isOn_ = false;
};

}  // namespace pb
