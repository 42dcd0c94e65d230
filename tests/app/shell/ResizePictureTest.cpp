// What a resize shows while the new layout waits for the end of its debounce: a desktop window
// keeps its last picture, scaled into the new size, then shows the new layout without a fade
// from black; a phone's screen goes dark and the content fades in after the refit, as it
// always did.
#include <gtest/gtest.h>

#include <optional>
#include <ostream>

#include "app/Main.h"
#include "app/support/AppRun.h"
#include "engine/render/Bitmap.h"
#include "runtime/desktop/SdlPlatform.h"
#include "runtime/host/Host.h"

namespace pb {
namespace {

struct ResizeCase {
  const char* os;
  int width, height;  // the new client area, physical pixels
  bool keepsPicture;
};

std::ostream& operator<<(std::ostream& out, const ResizeCase& c) {
  return out << c.os << " to " << c.width << "x" << c.height;
}

// The share of the frame's pixels that are black or nearly so.
double darkShare(const std::optional<engine::Bitmap>& frame) {
  if (!frame || frame->isEmpty()) return 1;
  long dark = 0;
  for (int y = 0; y < frame->height; y += 4)
    for (int x = 0; x < frame->width; x += 4) {
      const std::uint8_t* p = frame->pixel(x, y);
      if (p[0] < 16 && p[1] < 16 && p[2] < 16) ++dark;
    }
  return static_cast<double>(dark) / (((frame->height + 3) / 4) * ((frame->width + 3) / 4));
}

class ResizePicture : public test::AppRun, public ::testing::WithParamInterface<ResizeCase> {};

TEST_P(ResizePicture, KeepsTheLastPictureOnlyInADesktopWindow) {
  const ResizeCase& c = GetParam();
  options.os = c.os;
  options.screenWidth = 1280;
  options.screenHeight = 720;
  start();
  until(12);
  ASSERT_LT(darkShare(host->captureFrame()), 0.1) << "home is not on screen before the resize";
  const unsigned widthBefore = app->main()->sWidth();

  host->platform().emulateResize(c.width, c.height);
  pass(0.05);
  const double during = darkShare(host->captureFrame());
  // The bands beside a picture of the old shape are dark, the picture itself is not.
  if (c.keepsPicture) {
    EXPECT_LT(during, 0.5) << "the window went dark while its layout waited";
  } else {
    EXPECT_GT(during, 0.95) << "a phone's screen keeps the old picture across its turn";
  }
  EXPECT_EQ(app->main()->sWidth(), widthBefore) << "the refit came before its debounce";

  for (int i = 0; i < 120 && app->main()->sWidth() == widthBefore; ++i) host->step(*app);
  ASSERT_NE(app->main()->sWidth(), widthBefore) << "no refit";
  host->step(*app);
  const double after = darkShare(host->captureFrame());
  if (c.keepsPicture) {
    EXPECT_LT(after, 0.5) << "the new layout came in from black";
  }
}

INSTANTIATE_TEST_SUITE_P(Shapes, ResizePicture,
                         ::testing::Values(ResizeCase{"wia", 1000, 900, true},
                                           ResizeCase{"wia", 1920, 1200, true},
                                           ResizeCase{"and", 720, 1280, false}));

}  // namespace
}  // namespace pb
