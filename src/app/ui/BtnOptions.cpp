// The option record of a button: the constructor's colour and pressed-look fallbacks and the
// checked setter of the move-event moment.
#include "app/ui/BtnOptions.h"

#include "app/MK.h"

namespace pb {

BtnOptions::BtnOptions(int touchSizeMod, int qWidth, int qHeight, int qColor, int qColorTouch, double qAlpha,
                       double qAlphaTouch, int addTouchArea)
    : _qWidth(qWidth),
      _qHeight(qHeight),
      _qColor(MK::parseColor(qColor)),
      _qColorTouch(qColorTouch == -1 ? MK::parseColor(qColor) : MK::parseColor(qColorTouch)),
      _qAlpha(qAlpha),
      _qAlphaTouch(qAlphaTouch == -1 ? qAlpha : qAlphaTouch),
      _addTouchArea(addTouchArea),
      _touchSizeMod(touchSizeMod) {}

void BtnOptions::setEventMoveMoment(std::string value) {
  if (value == "n" || value == "a" || value == "t" || value == "d" || value == "td") {
    _eventMoveMoment = std::move(value);
  }
}

}  // namespace pb
