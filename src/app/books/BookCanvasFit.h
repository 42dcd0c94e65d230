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
  // Bands lie beside the canvas: what the scenes stage beyond its edges (a zoomed background, a
  // figure coming in from below) must be clipped, as the screen's edges clip it elsewhere.
  bool banded = false;

  // The band's aspect ratio, rounded to two decimals as the stage's is: what the staging and
  // the subtitles scale with.
  double bandRatio() const;

  // `width` and `height` are the stage's logical size.
  static BookCanvasFit forStage(double width, double height, bool desktopWindow);
};

}  // namespace pb
