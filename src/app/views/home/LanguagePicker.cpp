// Opening, closing and highlighting the language column.
#include "app/views/home/LanguagePicker.h"

#include <algorithm>

#include "app/Main.h"
#include "app/ui/BtnOptions.h"
#include "app/views/home/Picture.h"
#include "engine/anim/Juggler.h"
#include "engine/anim/TweenProperty.h"

namespace pb {

// Builds the language rows once, hidden, and then moves and shows them as the column opens and
// closes. The button names, flags and m.lng() share the numbers 1 to 8, while the arrays start at
// 0, hence the i - 1 throughout. showLngs slides the rows out from the language button with
// tweens, and hideLngs cancels those tweens before it puts the single current flag back. The
// highlight follows the row in lngOver, so a caller that changes lngOver must call setOverLng
// afterwards.
const std::vector<std::string>& LanguagePicker::names() {
  static const std::vector<std::string> v = {"Polski",    "English", "Español",  "Français",
                                             "Português", "Deutsch", "Italiano", "العربية"};
  return v;
}

LanguagePicker::LanguagePicker(Main& main, engine::DisplayObjectContainer& layer, float x, float y,
                               Btn::EventFn handler)
    : m(main), iconLngX(x), iconLngY(y), layer_(layer) {
  options = std::make_shared<BtnOptions>(0, 300, 68, 0, 0, 0.5, 0.7, 0);
  options->setTSize(24);
  options->setTSizeUpRescale(true);
  options->setQAlignToZero(true);
  options->setQModX(-40);
  options->setQModY(-16);
  // Arabic script is set 20 units larger than the size asked for (the Latin fonts lack it); on
  // these small bars that would nearly double it and push it out of its bar: it is asked smaller
  // so that it matches the other names.
  auto arabicOptions = std::make_shared<BtnOptions>(*options);
  arabicOptions->setTSize(kArabicNameSize);
  for (int i = 1; i <= kLanguages; ++i) {
    // The number at the end of the button's name is what languageOf reads back when the handler
    // gets an event.
    auto name = std::make_shared<Btn>(&m,
                                      std::vector<std::string>{"", names()[static_cast<std::size_t>(i - 1)],
                                                               "", "btnLng" + std::to_string(i)},
                                      handler, i == kArabic ? arabicOptions : options);
    name->setVisible(false);
    name->setPosition(iconLngX, iconLngY);
    layer_.addChild(name);
    btnNamesLngs_array.push_back(name);
    auto flag = home::picture(m, "lng" + std::to_string(i), 0.5f, 0.5f);
    flag->setScale(0.5f);
    flag->setVisible(false);
    flag->setPosition(iconLngX, iconLngY);
    layer_.addChild(flag);
    iconsLngs_array.push_back(flag);
  }
  iLngNameOver = home::picture(m, "lngNameOver");
  iLngNameOver->setVisible(false);
  layer_.addChild(iLngNameOver);
}

// The current row's tween calls setOverLng through a captured this, so the name tweens must be
// removed before the picker goes away.
LanguagePicker::~LanguagePicker() {
  m.juggler().removeTweens(static_cast<const void*>(iLngNameOver.get()));
  for (auto& b : btnNamesLngs_array) m.juggler().removeTweens(static_cast<const void*>(b.get()));
}

int LanguagePicker::languageOf(const std::string& buttonName) {
  // The exact length admits a single digit only: "btnLng8" gives 8, while "btnLng12" and "btnLng9"
  // both give 0.
  if (buttonName.size() != 7 || buttonName.rfind("btnLng", 0) != 0) return 0;
  int n = buttonName[6] - '0';
  return n >= 1 && n <= kLanguages ? n : 0;
}

// Scale and position are set again because an opened column leaves the flags shrunk and spread
// over the rows.
void LanguagePicker::showCurrentFlag() {
  int current = static_cast<int>(m.lng());
  for (int i = 1; i <= kLanguages; ++i) {
    auto& flag = iconsLngs_array[static_cast<std::size_t>(i - 1)];
    flag->setScale(0.5f);
    flag->setPosition(iconLngX, iconLngY);
    flag->setVisible(i == current);
  }
}

// Starts each row from the button's place and lets it run to its own row. Names fade in one after
// another while the flags slide down together, and runningY carries the row position from one
// language to the next.
void LanguagePicker::showLngs(Btn& btnLng) {
  auto& j = m.juggler();
  int current = static_cast<int>(m.lng());
  lngOver = current;
  float runningY = iconLngY;
  iLngNameOver->setVisible(true);
  iLngNameOver->setAlpha(0);
  // A lower number lies above a higher one while the flags slide over each other.
  for (int i = kLanguages; i >= 2; --i) layer_.addChild(iconsLngs_array[static_cast<std::size_t>(i - 1)]);
  float k = rowScale();
  // The same 80 and 70 are used in rowScale; if they differ, the computed scale no longer fits the
  // column to the screen.
  float step = (m.orientation() == 0 ? 80.f : 70.f) * k;
  iLngNameOver->setScale(k);
  for (int i = 1; i <= kLanguages; ++i) {
    std::shared_ptr<engine::DisplayObject> name = btnNamesLngs_array[static_cast<std::size_t>(i - 1)];
    // A tween left from an earlier opening would keep writing to the same properties, so it goes
    // before the start values are set.
    j.removeTweens(std::weak_ptr<void>(name));
    name->setVisible(true);
    name->setAlpha(0);
    name->setScale(k);
    name->setPosition(iconLngX - 240 * k, runningY - 18 * k);
    auto t =
        j.tween(name, 0.3, {{engine::props::x(name), iconLngX - 200 * k}, {engine::props::alpha(name), 1}},
                engine::Ease::EaseOut);
    // Row 1 starts at once and row 8 after 0.7 seconds, so the last name arrives after 1 second.
    t->setDelay(0.1 * (i - 1));
    if (i == current) {
      // The highlight is placed from the name's position, so it has to be moved on every update
      // while that name slides.
      t->setOnUpdate([this] { setOverLng(); });
      std::shared_ptr<engine::DisplayObject> over = iLngNameOver;
      j.removeTweens(std::weak_ptr<void>(over));
      j.tween(over, 0.3, {{engine::props::alpha(over), 1}})->setDelay(0.1 * i);
    }
    std::shared_ptr<engine::DisplayObject> flag = iconsLngs_array[static_cast<std::size_t>(i - 1)];
    j.removeTweens(std::weak_ptr<void>(flag));
    flag->setVisible(true);
    flag->setScale(0.5f * k);
    flag->setY(iconLngY);
    // Lower rows get more time for their longer way: 0.3 seconds for row 1 and 1 second for row 8.
    j.tween(flag, 0.3 + (i - 1) / 10.0, {{engine::props::y(flag), runningY}}, engine::Ease::EaseOut);
    runningY += step;
  }
  btnLng.setVisible(false);
}

void LanguagePicker::setOverLng() {
  if (lngOver < 1 || lngOver > kLanguages) return;
  auto& name = btnNamesLngs_array[static_cast<std::size_t>(lngOver - 1)];
  // The offsets grow and shrink with the name's scale, so the highlight keeps its place around a
  // shrunken row.
  iLngNameOver->setPosition(name->x() - 40 * name->scaleX(), name->y() - 16 * name->scaleY());
}

float LanguagePicker::rowScale() const {
  // A landscape stage scales the shelf up to its width, so the column drawn at full size would
  // run below the screen: all eight rows, flags and names, shrink together to fit its height.
  float shelfScale = layer_.scaleY() > 0 ? layer_.scaleY() : 1.f;
  float step = m.orientation() == 0 ? 80.f : 70.f;
  // The stage height is divided by the shelf's scale because iconLngY and the row steps are in the
  // layer's own units.
  float room = (static_cast<float>(m.sHeight()) - kBottomMargin) / shelfScale - iconLngY;
  // Eight rows have seven steps between them: 7 * 70 + 60 = 550 in landscape. A room of 440 then
  // gives a scale of 0.8.
  float needed = (kLanguages - 1) * step + kRowReach;
  return room > 0 ? std::min(1.f, room / needed) : 1.f;
}

void LanguagePicker::hideLngs(Btn& btnLng) {
  auto& j = m.juggler();
  // Tweens are removed before anything is hidden, so that no late update moves or fades a row of
  // the closed column.
  j.removeTweens(std::weak_ptr<void>(std::shared_ptr<engine::DisplayObject>(iLngNameOver)));
  iLngNameOver->setVisible(false);
  for (int i = 0; i < kLanguages; ++i) {
    std::shared_ptr<engine::DisplayObject> flag = iconsLngs_array[static_cast<std::size_t>(i)];
    std::shared_ptr<engine::DisplayObject> name = btnNamesLngs_array[static_cast<std::size_t>(i)];
    j.removeTweens(std::weak_ptr<void>(flag));
    j.removeTweens(std::weak_ptr<void>(name));
    flag->setVisible(false);
    name->setVisible(false);
  }
  // This must follow the loop, which hides all the flags, including the one to be shown over the
  // button.
  showCurrentFlag();
  btnLng.setVisible(true);
}

}  // namespace pb
