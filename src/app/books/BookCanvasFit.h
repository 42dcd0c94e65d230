// Where the book canvas (2376 x 1080 units) lies on the stage. On a phone or tablet it fills the
// stage's shorter side and is centred along the longer one, turned a quarter turn on a portrait
// screen, so the stage shows a band of the canvas as long as the stage. A desktop window is never
// turned: a portrait window shows the whole canvas upright, scaled to the window's width and
// centred, with black bands above and below it.
#pragma once

namespace pb {

struct BookCanvasFit {
  static constexpr double kWidth = 2376;
  static constexpr double kHeight = 1080;

  bool turned = false;  // a quarter turn clockwise
  double scale = 1;
  double x = 0, y = 0;  // the canvas origin on the stage, stage units
  double band = 0;      // how much of the canvas width is seen, canvas units
  // The stage's height as a factor of the canvas's where bands lie above and below it, else 1:
  // the curtain is stretched by it, so it dims the bands and a touch on them pauses too.
  double coverY = 1;

  // The band's aspect ratio, rounded to two decimals as the stage's is: what the staging and
  // the subtitles scale with.
  double bandRatio() const;

  // `width` and `height` are the stage's logical size.
  static BookCanvasFit forStage(double width, double height, bool desktopWindow);
};

}  // namespace pb
