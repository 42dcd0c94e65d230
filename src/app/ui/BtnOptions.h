// The option record of a button: how its touch area, strip, icon, label and foreground look
// and where they sit, and how it reacts to touches. Numbers use -1 and texts "" as "not given";
// every other value, negative ones included, is used as it stands. One record may serve several
// buttons, which read it again whenever they rebuild.
#pragma once

#include <string>

namespace pb {

class BtnOptions {
 public:
  // The colour passes through parseColor (15 is white); a pressed colour of -1 takes the parsed
  // colour and a pressed alpha of -1 takes the alpha. The setters below store values as given.
  explicit BtnOptions(int touchSizeMod = 0, int qWidth = -1, int qHeight = -1, int qColor = -1,
                      int qColorTouch = -1, double qAlpha = -1, double qAlphaTouch = -1,
                      int addTouchArea = 0);

  // the button starts active
  bool isActive() const { return _isActive; }
  void setIsActive(bool value) { _isActive = value; }
  // touch-area width before margins; -1: the content's width, else qDefaultWidth
  int qWidth() const { return _qWidth; }
  void setQWidth(int value) { _qWidth = value; }
  // fallback touch-area width
  int qDefaultWidth() const { return _qDefaultWidth; }
  // touch-area height before margins; -1: the content's height, else qDefaultHeight
  int qHeight() const { return _qHeight; }
  void setQHeight(int value) { _qHeight = value; }
  // fallback touch-area height
  int qDefaultHeight() const { return _qDefaultHeight; }
  // place the touch area by its own size instead of centring it on the content
  bool qAlignToZero() const { return _qAlignToZero; }
  void setQAlignToZero(bool value) { _qAlignToZero = value; }
  // x shift of a touch area placed by its own size
  int qModX() const { return _qModX; }
  void setQModX(int value) { _qModX = value; }
  // y shift of a touch area placed by its own size
  int qModY() const { return _qModY; }
  void setQModY(int value) { _qModY = value; }
  // touch-area colour (0xRRGGBB); -1: qDefaultColor
  int qColor() const { return _qColor; }
  void setQColor(int value) { _qColor = value; }
  // red
  int qDefaultColor() const { return _qDefaultColor; }
  // touch-area colour while pressed; -1: qDefaultColorTouch
  int qColorTouch() const { return _qColorTouch; }
  void setQColorTouch(int value) { _qColorTouch = value; }
  // dark red
  int qDefaultColorTouch() const { return _qDefaultColorTouch; }
  // touch-area alpha; -1: qDefaultAlpha with a picture, else qAlternativeAlpha
  double qAlpha() const { return _qAlpha; }
  void setQAlpha(double value) { _qAlpha = value; }
  double qDefaultAlpha() const { return _qDefaultAlpha; }
  double qAlternativeAlpha() const { return _qAlternativeAlpha; }
  // touch-area alpha while pressed; -1: by the same rule as qAlpha
  double qAlphaTouch() const { return _qAlphaTouch; }
  void setQAlphaTouch(double value) { _qAlphaTouch = value; }
  double qDefaultAlphaTouch() const { return _qDefaultAlphaTouch; }
  double qAlternativeAlphaTouch() const { return _qAlternativeAlphaTouch; }
  // centre slices of the background strip; -1: computed
  int bgMultiplerCenter() const { return _bgMultiplerCenter; }
  void setBgMultiplerCenter(int value) { _bgMultiplerCenter = value; }
  // added to the number of centre slices
  int bgMultiplerCenterMod() const { return _bgMultiplerCenterMod; }
  void setBgMultiplerCenterMod(int value) { _bgMultiplerCenterMod = value; }
  // centre slices with neither icon nor text
  int bgMultiplerCenterDefault() const { return _bgMultiplerCenterDefault; }
  // scale of the background strip
  double bgScale() const { return _bgScale; }
  void setBgScale(double value) { _bgScale = value; }
  // x of the icon's left edge in the content
  int iconLeft() const { return _iconLeft; }
  void setIconLeft(int value) { _iconLeft = value; }
  // distance of the icon's right edge from the content's right edge
  int iconRight() const { return _iconRight; }
  void setIconRight(int value) { _iconRight = value; }
  // y of the icon's top edge in the content
  int iconTop() const { return _iconTop; }
  void setIconTop(int value) { _iconTop = value; }
  // distance of the icon's bottom edge from the content's bottom edge
  int iconBottom() const { return _iconBottom; }
  void setIconBottom(int value) { _iconBottom = value; }
  // scale of the icon
  double iconScale() const { return _iconScale; }
  void setIconScale(double value) { _iconScale = value; }
  // foreground's left edge from the touch area's left edge
  int fgLeft() const { return _fgLeft; }
  void setFgLeft(int value) { _fgLeft = value; }
  // foreground's right edge from the touch area's right edge (added)
  int fgRight() const { return _fgRight; }
  void setFgRight(int value) { _fgRight = value; }
  // foreground's top edge from the touch area's top edge
  int fgTop() const { return _fgTop; }
  void setFgTop(int value) { _fgTop = value; }
  // foreground's bottom edge from the touch area's bottom edge (added)
  int fgBottom() const { return _fgBottom; }
  void setFgBottom(int value) { _fgBottom = value; }
  // scale of the foreground picture
  double fgScale() const { return _fgScale; }
  void setFgScale(double value) { _fgScale = value; }
  // label font; "": the label's default
  const std::string& tFont() const { return _tFont; }
  void setTFont(std::string value) { _tFont = std::move(value); }
  // label colour; -1: the label's default (white)
  int tColor() const { return _tColor; }
  void setTColor(int value) { _tColor = value; }
  // label font size; -1: the label's default (128)
  double tSize() const { return _tSize; }
  void setTSize(double value) { _tSize = value; }
  // the label is made at twice tSize and shown at scale 0.5
  bool tSizeUpRescale() const { return _tSizeUpRescale; }
  void setTSizeUpRescale(bool value) { _tSizeUpRescale = value; }
  // letter spacing as a fraction of the font size
  double tLetterSpacing() const { return _tLetterSpacing; }
  void setTLetterSpacing(double value) { _tLetterSpacing = value; }
  // leading as a fraction of the font size
  double tLeading() const { return _tLeading; }
  void setTLeading(double value) { _tLeading = value; }
  // label word wrap
  bool tWordWrap() const { return _tWordWrap; }
  void setTWordWrap(bool value) { _tWordWrap = value; }
  // label frame
  bool tBorder() const { return _tBorder; }
  void setTBorder(bool value) { _tBorder = value; }
  // label box width
  int tWidth() const { return _tWidth; }
  void setTWidth(int value) { _tWidth = value; }
  // carried along; the button does not read it
  int tDefaultWidth() const { return _tDefaultWidth; }
  // label box height
  int tHeight() const { return _tHeight; }
  void setTHeight(int value) { _tHeight = value; }
  // carried along; the button does not read it
  int tDefaultHeight() const { return _tDefaultHeight; }
  // x of the label's left edge in the content; -1: centred
  int tLeft() const { return _tLeft; }
  void setTLeft(int value) { _tLeft = value; }
  // carried along; the button does not read it
  int tRight() const { return _tRight; }
  void setTRight(int value) { _tRight = value; }
  // y of the label's top edge in the content; -1: centred
  int tTop() const { return _tTop; }
  void setTTop(int value) { _tTop = value; }
  // carried along; the button does not read it
  int tBottom() const { return _tBottom; }
  void setTBottom(int value) { _tBottom = value; }
  // label padding as a fraction of the font size
  double tPadding() const { return _tPadding; }
  void setTPadding(double value) { _tPadding = value; }
  // margin added to the touch area on every side
  int addTouchArea() const { return _addTouchArea; }
  void setAddTouchArea(int value) { _addTouchArea = value; }
  // change of the content's width while pressed (height in proportion)
  int touchSizeMod() const { return _touchSizeMod; }
  void setTouchSizeMod(int value) { _touchSizeMod = value; }
  // a move of 30 stage units or more does not cancel the press
  bool ignoreMoveDistance() const { return _ignoreMoveDistance; }
  void setIgnoreMoveDistance(bool value) { _ignoreMoveDistance = value; }
  // a touch that left the button may press it again by coming back
  bool allowInAfterOut() const { return _allowInAfterOut; }
  void setAllowInAfterOut(bool value) { _allowInAfterOut = value; }
  // when "move" is emitted: "n", "a", "t", "d" or "td"
  const std::string& eventMoveMoment() const { return _eventMoveMoment; }
  // Accepts only "n", "a", "t", "d" and "td"; anything else keeps the previous value.
  void setEventMoveMoment(std::string value);
  // no foreground at construction; touches wait for a file foreground
  bool holdLoadFg() const { return _holdLoadFg; }
  void setHoldLoadFg(bool value) { _holdLoadFg = value; }

 private:
  bool _isActive = true;
  int _qWidth = -1;
  static constexpr int _qDefaultWidth = 100;
  int _qHeight = -1;
  static constexpr int _qDefaultHeight = 100;
  bool _qAlignToZero = false;
  int _qModX = 0;
  int _qModY = 0;
  int _qColor = -1;
  static constexpr int _qDefaultColor = 16711680;
  int _qColorTouch = -1;
  static constexpr int _qDefaultColorTouch = 14483456;
  double _qAlpha = -1;
  static constexpr double _qDefaultAlpha = 0;
  static constexpr double _qAlternativeAlpha = 1;
  double _qAlphaTouch = -1;
  static constexpr double _qDefaultAlphaTouch = 0;
  static constexpr double _qAlternativeAlphaTouch = 1;
  int _bgMultiplerCenter = -1;
  int _bgMultiplerCenterMod = 0;
  static constexpr int _bgMultiplerCenterDefault = 1;
  double _bgScale = 1;
  int _iconLeft = -1;
  int _iconRight = -1;
  int _iconTop = -1;
  int _iconBottom = -1;
  double _iconScale = 1;
  int _fgLeft = -1;
  int _fgRight = -1;
  int _fgTop = -1;
  int _fgBottom = -1;
  double _fgScale = 1;
  std::string _tFont = "";
  int _tColor = -1;
  double _tSize = -1;
  bool _tSizeUpRescale = false;
  double _tLetterSpacing = 0;
  double _tLeading = 0;
  bool _tWordWrap = true;
  bool _tBorder = false;
  int _tWidth = -1;
  static constexpr int _tDefaultWidth = 200;
  int _tHeight = -1;
  static constexpr int _tDefaultHeight = 100;
  int _tLeft = -1;
  int _tRight = -1;
  int _tTop = -1;
  int _tBottom = -1;
  double _tPadding = 0;
  int _addTouchArea = 0;
  int _touchSizeMod = 0;
  bool _ignoreMoveDistance = true;
  bool _allowInAfterOut = false;
  std::string _eventMoveMoment = "n";
  bool _holdLoadFg = false;
};

}  // namespace pb
