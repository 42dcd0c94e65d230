// The settings panel of the home screen: four switches (narrator, music, sound effects,
// subtitles) and two rows that leave the application (share, rate) and therefore open the
// parental gate first; in one column in portrait, two in landscape; a focus frame for keys.
#pragma once

#include <array>
#include <memory>

#include "engine/display/DisplayObjectContainer.h"
#include "engine/display/Image.h"
#include "engine/display/Quad.h"

namespace pb {

class Main;
class Btn;
class BtnOptions;
class SettingsOption;
class Stars;
class RecordBookPanel;
struct BtnEvent;

class Settings : public engine::DisplayObjectContainer {
 public:
  static constexpr double kRowWidth = 825;
  static constexpr double kActionHeight = 200;
  // The stars' centre below the rate row's top; the least room between them and the ink of the
  // row's caption, and between either and the row's edges (row units).
  static constexpr double kStarsY = 60;
  static constexpr double kStarsGap = 8;
  static constexpr double kRowMargin = 6;

  explicit Settings(Main& main);
  ~Settings() override;

  Main& m;
  std::shared_ptr<engine::Quad> qBg;
  std::shared_ptr<Btn> btnBack;
  std::shared_ptr<SettingsOption> so1, so2, so3, so4;
  std::shared_ptr<Btn> so5, so6;
  // "Record a book", behind the gate, and the screens it opens.
  std::shared_ptr<Btn> so7;
  std::shared_ptr<RecordBookPanel> recordPanel;
  std::shared_ptr<Stars> stars;
  std::shared_ptr<engine::Image> iSoOver;

  void show();
  void hide();
  // 0 hides the focus frame; 1 to 7 put it over that row.
  void setOver(int nr);
  // Touch events of the panel's buttons (only "up" counts), or a key's row number 1 to 7.
  void btnHandler(const BtnEvent* e, int nr = 0);
  void checkMusic();
  void share();
  void rate();
  void recordBook();

  // Row positions (top-left corners, rows 1 to 6) for a stage `stageWidth` wide: `firstY` is
  // the first row's y, `overlap` how far each portrait row moves up against the one above,
  // `ownHeights` the own heights of rows 1 to 5.
  struct Place {
    double x = 0, y = 0;
  };
  // Scale of the rows: two columns side by side need 2 x 825 units and three gaps of at least
  // kMinGap; a narrower landscape stage (4:3) shrinks the rows rather than overlapping them.
  static double rowScale(bool landscape, double stageWidth);
  static constexpr double kMinGap = 40;
  static std::array<Place, 6> layoutRows(bool landscape, double stageWidth, double firstY, double overlap,
                                         const std::array<double, 5>& ownHeights, double scale = 1);

 private:
  void layout();
  // The recording row below the two action rows, centred under them in landscape; `bottom` is
  // where the rows above end.
  void placeRecordRow(double scale, double bottom);
  // Places the stars over the rate row's caption; right after the caption was made, since it
  // may move the caption down within its row.
  void fitRateRow(double scale);
};

}  // namespace pb
