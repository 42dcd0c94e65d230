// The logical stage fitted to the physical screen: shorter side 1080 units, aspect ratio held
// between 1.32 and 2.2, both sides even, the viewport centred on the screen at one uniform
// scale. Every fit, the first and each after a turn or resize, computes the layout afresh from
// the screen as it is now: a window's shape decides portrait or landscape, never the previous
// layout, so a turn lays out exactly as a fresh start at the new size would.
#pragma once

namespace pb {

struct Layout {
  int screenWidth = 0;  // physical pixels
  int screenHeight = 0;
  unsigned width = 0;  // logical units
  unsigned height = 0;
};

struct ViewportRect {
  double x = 0, y = 0, width = 0, height = 0;  // physical pixels, not snapped
};

struct SafeRect {
  int x = 0, y = 0, width = 0, height = 0;  // physical pixels
};

// What the fit needs to know about the screen at the moment of fitting.
struct ScreenFacts {
  int width = 0;  // stage (or, on iOS, full-screen) size in physical pixels
  int height = 0;
  int marginLeft = 0;               // safe-area insets, physical pixels; each is subtracted
                                    // (clamped so at least half of the side stays)
  bool turnedLeftOrUnknown = true;  // device turned to the left, or cannot tell; turned to the
                                    // right, a landscape screen's left and right insets swap
  int marginRight = 0;
  int marginTop = 0;
  int marginBottom = 0;
};

class StageGeometry {
 public:
  static constexpr unsigned kShorter = 1080;
  static constexpr double kRatioMin = 1.32;
  static constexpr double kRatioMax = 2.2;

  // First fit (first == true, which also fixes the start orientation) or refit.
  const Layout& fit(const ScreenFacts& screen, bool first);

  unsigned sWidth() const { return width_; }
  unsigned sHeight() const { return height_; }
  unsigned sLonger() const { return width_ > height_ ? width_ : height_; }
  unsigned sShorter() const { return width_ < height_ ? width_ : height_; }
  double centerH() const { return width_ / 2.0; }
  double centerV() const { return height_ / 2.0; }
  int orientation() const { return width_ < height_ ? 0 : 1; }
  double sRatio() const;
  int screenWidth() const { return screen_.screenWidth; }
  int screenHeight() const { return screen_.screenHeight; }
  int startOrientation() const { return startOrientation_; }
  const ViewportRect& viewport() const { return viewport_; }
  bool hasLayout() const { return width_ > 0; }

  // Logical size for a screen (pure rule, exposed for tests).
  static unsigned logicalLonger(int longerPixels, int shorterPixels);
  // The part of the screen the stage is fitted into (pure rule, exposed for tests).
  static SafeRect safeArea(const ScreenFacts& screen);

 private:
  Layout freshLayout(const ScreenFacts& screen, bool first);

  unsigned width_ = 0;
  unsigned height_ = 0;
  Layout screen_;
  int startOrientation_ = 0;
  ViewportRect viewport_;
};

}  // namespace pb
