// Building, laying out and answering one settings row.
#include "app/views/home/SettingsOption.h"

#include <algorithm>
#include <cmath>

#include "app/Main.h"
#include "app/SO.h"
#include "app/ui/Btn.h"
#include "app/ui/BtnOptions.h"
#include "app/ui/Txt.h"
#include "app/views/home/Picture.h"
#include "engine/anim/Juggler.h"
#include "engine/anim/TweenProperty.h"
#include "runtime/host/Services.h"

namespace pb {

namespace {

// Applied to the switch pictures before align() reads the track's width, so that width is the
// scaled one.
constexpr double kTrackScale = 0.8;
// Room between the track's right end and the box's edge: a track 130 wide starts at 825 - 130 - 70
// = 625.
constexpr double kTrackRight = 70;
// Distance of the knob's centre from the end of the track it rests at.
constexpr double kKnobInset = 8;
constexpr double kKnobDrop = 4;

}  // namespace

SettingsOption::SettingsOption(Main& main, const std::string& name, const std::string& label1,
                               const std::string& label2, std::vector<nlohmann::json> optionsValue,
                               std::vector<std::string> optionsLabels, Callback returnFunction)
    : m(main),
      _name(name),
      _label1(label1),
      _label2(label2),
      _optionsValue(std::move(optionsValue)),
      _optionsLabels(std::move(optionsLabels)),
      _returnFunction(std::move(returnFunction)) {
  // "volume#2" gives the key "volume" and the index "2". The search starts at the second
  // character, so a leading # stays part of the key.
  if (auto hash = name.find('#', 1); hash != std::string::npos) {
    _name = name.substr(0, hash);
    _index = name.substr(hash + 1);
  }
  // A list of values decides the kind before the name does; a name that matches nothing here
  // leaves a switch.
  if (!_optionsValue.empty()) {
    kind_ = Kind::Values;
  } else if (name == "redirect") {
    kind_ = Kind::Redirect;
  } else if (name == "redirectSL") {
    kind_ = Kind::RedirectSL;
  }
  // Stands in until setOption finds the label of the stored value, and stays if none matches.
  if (_label2.empty() && !_optionsLabels.empty()) _label2 = _optionsLabels.front();
  setName(_name);

  tLabel1 = std::make_shared<Txt>(m.rt().stage, _label1, 48, 0xFFFFFF);
  // A label longer than the room left of the switch (or arrow) is set smaller in a box of that
  // room, one line as tall as it is, instead of running under the switch.
  if (tLabel1->width() > kLabelRoom) {
    int lineHeight = static_cast<int>(std::ceil(tLabel1->height()));
    tLabel1 =
        std::make_shared<Txt>(m.rt().stage, _label1, 48, 0xFFFFFF, static_cast<int>(kLabelRoom), lineHeight);
  }
  tLabel1->setPosition(static_cast<float>(kLabelX), static_cast<float>(kLabelTop));
  // The labels lie over the button, so they must let touches through to it.
  tLabel1->setTouchable(false);
  // A "redirectSL" row draws no second line; its text is only kept for callers to read.
  bool hasLine2 = kind_ != Kind::RedirectSL;
  bgHeight_ = boxHeightFor(tLabel1->height(), hasLine2 && !_label2.empty());

  auto options = std::make_shared<BtnOptions>(0, static_cast<int>(kBoxWidth), static_cast<int>(bgHeight_), 0,
                                              0, 0.5, 0.5);
  btn = std::make_shared<Btn>(
      &m, std::vector<std::string>{"", "", "", "so_" + _name}, [this](const BtnEvent& e) { onBtn(e); },
      options);
  addChild(btn);
  addChild(tLabel1);
  if (hasLine2) {
    tLabel2 = std::make_shared<Txt>(m.rt().stage, _label2, 48, 0x999999, static_cast<int>(kLine2Width),
                                    static_cast<int>(kLine2Height));
    tLabel2->setTouchable(false);
    addChild(tLabel2);
  }
  if (kind_ == Kind::Redirect || kind_ == Kind::RedirectSL) {
    iIcon = home::picture(m, "iconNext", 0.5f, 0.5f);
    addChild(iIcon);
  } else if (kind_ == Kind::Switch) {
    iBgOff = home::picture(m, "osBgOff", 0, 0.5f);
    iBgOn = home::picture(m, "osBgOn", 0, 0.5f);
    iFgOff = home::picture(m, "osFgOff", 0.5f, 0.5f);
    iFgOn = home::picture(m, "osFgOn", 0.5f, 0.5f);
    for (auto& p : {iBgOff, iBgOn, iFgOff, iFgOn}) {
      p->setScale(static_cast<float>(kTrackScale));
      addChild(p);
    }
  }
  // Comes after the pictures are made, as it reads their widths. For a switch it also sets the
  // state from the stored value.
  align();
  // Label only: building the row neither writes the setting nor calls back.
  if (kind_ == Kind::Values)
    setOption((_index ? m.so->read(_name, *_index) : m.so->read(_name)).json(), true);
}

// A flip may still be running when the row goes, so its tweens leave the juggler first. Rows of
// other kinds have no such pictures, hence the null check.
SettingsOption::~SettingsOption() {
  for (auto& p : {iBgOff, iBgOn, iFgOff, iFgOn}) {
    if (p) m.juggler().removeTweens(static_cast<const void*>(p.get()));
  }
}

double SettingsOption::boxHeightFor(double line1Height, bool hasLine2Text) {
  if (!hasLine2Text) return kLabelTop + line1Height + kLabelTop;
  return kLabelTop + line1Height + 2 + kLine2Height + kLabelTop;
}

double SettingsOption::ownHeightFor(double line1Height, bool hasLine2Text) {
  return std::max(boxHeightFor(line1Height, hasLine2Text), kLabelTop + line1Height + 2 + kLine2Height);
}

double SettingsOption::ownHeight() const {
  if (kind_ == Kind::RedirectSL) return std::max<double>(bgHeight_, height());
  return std::max<double>(ownHeightFor(tLabel1->height(), !_label2.empty()), height());
}

void SettingsOption::setLabel1(const std::string& value) {
  _label1 = value;
  tLabel1->setText(value);
}

void SettingsOption::setLabel2(const std::string& value) {
  _label2 = value;
  if (tLabel2) tLabel2->setText(value);
}

bool SettingsOption::readStored() const {
  SO::Value v = _index ? m.so->read(_name, *_index) : m.so->read(_name);
  return v == true;
}

void SettingsOption::align() {
  double h1 = tLabel1->height();
  if (tLabel2) {
    tLabel2->setAlpha(tLabel1->alpha());
    tLabel2->setPosition(tLabel1->x(), static_cast<float>(tLabel1->y() + h1 + 2));
  }
  if (iIcon) {
    // The arrow's pivot is its centre, so one 40 wide sits at 785 and ends 20 short of the box's
    // edge.
    iIcon->setX(static_cast<float>(kBoxWidth - iIcon->width()));
    // With one line the arrow is centred on that label, otherwise on the whole box.
    double y = kind_ == Kind::RedirectSL ? tLabel1->y() + h1 / 2 : bgHeight_ / 2;
    iIcon->setY(static_cast<float>(y));
  }
  if (kind_ == Kind::Switch) {
    float trackX = static_cast<float>(kBoxWidth - iBgOff->width() - kTrackRight);
    float trackY = static_cast<float>(std::round(tLabel1->y() + h1 / 2));
    for (auto& t : {iBgOff, iBgOn}) t->setPosition(trackX, trackY);
    for (auto& k : {iFgOff, iFgOn}) k->setY(static_cast<float>(trackY + kKnobDrop));
    // No animation here, so the row appears in its state at once. setSwitch also writes the value
    // it is given.
    setSwitch(readStored(), 0);
  }
}

void SettingsOption::setSwitch(bool isActive, double animTime) {
  if (kind_ != Kind::Switch) return;
  isOn_ = isActive;
  if (_index) {
    m.so->write(_name, isActive, *_index);
  } else {
    m.so->write(_name, isActive);
  }
  // The four pictures are reordered within the places they already hold, so they stay above the
  // button and labels. With base 3, switching on puts iBgOff, iBgOn, iFgOff and iFgOn at 3 to 6,
  // the lit ones over their dark partners.
  int base = std::min({getChildIndex(iBgOff.get()), getChildIndex(iBgOn.get()), getChildIndex(iFgOff.get()),
                       getChildIndex(iFgOn.get())});
  auto order =
      isActive ? std::vector{iBgOff, iBgOn, iFgOff, iFgOn} : std::vector{iBgOn, iBgOff, iFgOn, iFgOff};
  for (std::size_t i = 0; i < order.size(); ++i) setChildIndex(order[i].get(), base + static_cast<int>(i));

  // For a track at 625 that is 130 wide, the knob rests at 747 when on and at 633 when off.
  double knobX = isActive ? iBgOff->x() + iBgOff->width() - kKnobInset : iBgOff->x() + kKnobInset;
  auto& j = m.juggler();
  auto tweenTo = [&](const std::shared_ptr<engine::Image>& p, double alpha, bool moves) {
    std::shared_ptr<engine::DisplayObject> o = p;
    // A second tap during a flip would otherwise leave two tweens pulling at the same picture.
    j.removeTweens(std::weak_ptr<void>(o));
    if (animTime <= 0) {
      o->setAlpha(static_cast<float>(alpha));
      if (moves) o->setX(static_cast<float>(knobX));
      return;
    }
    auto t = j.tween(o, animTime, {{engine::props::alpha(o), alpha}});
    if (moves) t->animate(engine::props::x(o), knobX);
  };
  tweenTo(iBgOff, isActive ? 0 : 1, false);
  tweenTo(iBgOn, isActive ? 1 : 0, false);
  // Both knobs travel to the same x while one fades into the other, so they look like a single
  // knob.
  tweenTo(iFgOff, isActive ? 0 : 1, true);
  tweenTo(iFgOn, isActive ? 1 : 0, true);
}

void SettingsOption::setOption(const nlohmann::json& value, bool changeLabelOnly) {
  if (!changeLabelOnly) {
    if (_index) {
      m.so->write(_name, value, *_index);
    } else {
      m.so->write(_name, value);
    }
  }
  for (std::size_t i = 0; i < _optionsValue.size(); ++i) {
    // The first equal value wins. A value not in the list is still written, but the label stays
    // and there is no callback.
    if (_optionsValue[i] != value) continue;
    if (i < _optionsLabels.size()) setLabel2(_optionsLabels[i]);
    if (!changeLabelOnly && _returnFunction) _returnFunction(*this);
    return;
  }
}

void SettingsOption::eventBtn() {
  switch (kind_) {
    case Kind::Switch:
      // Flips the stored value rather than isOn_, so a change made elsewhere is respected. The
      // callback runs after the write and can read the new state.
      setSwitch(!readStored());
      if (_returnFunction) _returnFunction(*this);
      break;
    case Kind::Redirect:
    case Kind::RedirectSL:
      if (_returnFunction) _returnFunction(*this);
      break;
    // A tap changes nothing here; the value changes through setOption.
    case Kind::Values:
      break;
  }
}

void SettingsOption::onBtn(const BtnEvent& e) {
  if (e.type == Btn::TOUCH_UP) eventBtn();
}

}  // namespace pb
