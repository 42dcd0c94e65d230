// The language picker of the home shelf: eight rows (a flag and the language's own name on a
// dark bar) that open downwards from the language button, a highlight for the keyboard, and the
// flag of the current language over the button while closed. Its pictures lie in the shelf
// layer; the home view decides what a choice does.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "app/ui/Btn.h"
#include "engine/display/DisplayObjectContainer.h"
#include "engine/display/Image.h"

namespace pb {

class Main;
class BtnOptions;

class LanguagePicker {
 public:
  static constexpr int kLanguages = 8;
  // The names shown, each in its own language, for languages 1 to 8.
  static const std::vector<std::string>& names();

  // Adds the name buttons, the flags and the highlight to `layer`, all hidden at the centre
  // (iconLngX, iconLngY) of the language button; `handler` gets the name buttons' events.
  LanguagePicker(Main& main, engine::DisplayObjectContainer& layer, float iconLngX, float iconLngY,
                 Btn::EventFn handler);
  ~LanguagePicker();

  Main& m;
  std::vector<std::shared_ptr<Btn>> btnNamesLngs_array;
  std::vector<std::shared_ptr<engine::Image>> iconsLngs_array;
  std::shared_ptr<engine::Image> iLngNameOver;
  std::shared_ptr<BtnOptions> options;
  int lngOver = 1;
  float iconLngX, iconLngY;

  // Opens the column; `btnLng` is hidden while it is open.
  void showLngs(Btn& btnLng);
  // Closes it and puts the current flag back over the shown `btnLng`.
  void hideLngs(Btn& btnLng);
  // Moves the highlight to the row of `lngOver`.
  void setOverLng();
  // Shows only the current language's flag over the button.
  void showCurrentFlag();
  bool isOpen() const { return iLngNameOver->visible(); }
  // Language 1 to 8 of a name button's name ("btnLng3" gives 3); 0 for other names.
  static int languageOf(const std::string& buttonName);

 private:
  static constexpr int kArabic = 8;
  static constexpr int kArabicNameSize = 14;  // shown at 34 with the 20 Arabic script gets
  // Units a row reaches below its place (name bar and flag), and the room kept below the last.
  static constexpr float kRowReach = 60;
  static constexpr float kBottomMargin = 24;
  // Scale of the rows so that the whole column fits the screen's height (1 where it does).
  float rowScale() const;

  engine::DisplayObjectContainer& layer_;
};

}  // namespace pb
