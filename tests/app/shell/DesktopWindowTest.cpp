// Desktop windows in a headless run of the whole application, emulated as Windows windows: the
// window keeps the size and place the person gave it through a story and back, also when the
// person reshapes it meanwhile, and a story in it is drawn upright and whole inside the window,
// its subtitle and pause overlay too, whatever the window's shape. Phones keep the quarter turn.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <numbers>
#include <ostream>

#include "app/Main.h"
#include "app/SO.h"
#include "app/support/AppRun.h"
#include "app/ui/Btn.h"
#include "app/ui/Txt.h"
#include "app/views/Content.h"
#include "app/views/ViewBook.h"
#include "runtime/desktop/SdlPlatform.h"
#include "runtime/host/Host.h"

namespace pb {
namespace {

struct Shape {
  const char* os;
  int width, height;  // client area, physical pixels
  bool turned;        // the story canvas takes the phone's quarter turn
};

std::ostream& operator<<(std::ostream& out, const Shape& s) {
  return out << s.os << " " << s.width << "x" << s.height;
}

struct WindowBounds {
  int x, y, width, height, clientWidth, clientHeight;
  bool operator==(const WindowBounds&) const = default;
};

std::ostream& operator<<(std::ostream& out, const WindowBounds& b) {
  return out << b.width << "x" << b.height << " at " << b.x << "," << b.y << " (client " << b.clientWidth
             << "x" << b.clientHeight << ")";
}

class StoryWindow : public test::AppRun, public ::testing::WithParamInterface<Shape> {
 protected:
  void startAt(const Shape& s) {
    options.os = s.os;
    options.screenWidth = s.width;
    options.screenHeight = s.height;
    start();
    until(12);  // home is up and the first-start intro has run
  }
  WindowBounds window() {
    auto& p = host->platform();
    return {p.windowX(), p.windowY(), p.windowWidth(), p.windowHeight(), p.stageWidth(), p.stageHeight()};
  }
  ViewBook* openBook() {
    app->main()->content->changeView("book1");
    auto* book = dynamic_cast<ViewBook*>(app->main()->content->view("book1"));
    EXPECT_NE(book, nullptr);
    if (!book) return nullptr;
    // Playing its lines, with the first half of its pictures, so it may be paused.
    for (int i = 0; i < 60 * 60 && !(book->imgIndex() >= book->halfMark() && book->subIndex() > 1); ++i) {
      host->step(*app);
    }
    EXPECT_GE(book->imgIndex(), book->halfMark());
    return book;
  }
  // The stage as it is now, in logical units.
  engine::Rect stage() const {
    Main& m = *app->main();
    return {0, 0, static_cast<float>(m.sWidth()), static_cast<float>(m.sHeight())};
  }
  // The book canvas's corners on the stage.
  static engine::Rect canvasOnStage(const ViewBook& book) {
    engine::Point a = book.localToGlobal({0, 0});
    engine::Point b = book.localToGlobal({static_cast<float>(book.endX()), static_cast<float>(book.endY())});
    return {std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y)};
  }
  static bool inside(const engine::Rect& inner, const engine::Rect& outer) {
    constexpr float kSlack = 0.5f;
    return inner.x >= outer.x - kSlack && inner.y >= outer.y - kSlack &&
           inner.right() <= outer.right() + kSlack && inner.bottom() <= outer.bottom() + kSlack;
  }
};

// Opening a story, leaving it by Home, and the person reshaping the window during a story (to
// the other orientation and back) never make the application resize or move the window.
TEST_P(StoryWindow, TheWindowKeepsTheSizeAndPlaceThePersonGaveIt) {
  const Shape& s = GetParam();
  startAt(s);
  const WindowBounds given = window();
  ASSERT_EQ(given.clientWidth, s.width);
  ASSERT_EQ(given.clientHeight, s.height);

  ViewBook* book = openBook();
  ASSERT_NE(book, nullptr);
  EXPECT_EQ(window(), given) << "while the story plays";
  book->backToHome();
  pass(1);
  ASSERT_EQ(app->activeViewName(), "home");
  EXPECT_EQ(window(), given) << "back home";

  // The person turns the window on its side during a story, and back.
  book = openBook();
  ASSERT_NE(book, nullptr);
  host->platform().emulateResize(s.height, s.width);
  pass(1.5);
  WindowBounds turned = window();
  EXPECT_EQ(turned.clientWidth, s.height);
  EXPECT_EQ(turned.clientHeight, s.width);
  EXPECT_EQ(app->main()->orientation(), s.height < s.width ? 0 : 1) << "the layout follows the shape";
  book->backToHome();
  pass(1);
  EXPECT_EQ(window(), turned) << "back home after the window was reshaped";
  host->platform().emulateResize(s.width, s.height);
  pass(1.5);
  EXPECT_EQ(window(), given);
}

INSTANTIATE_TEST_SUITE_P(Windows, StoryWindow,
                         ::testing::Values(Shape{"wia", 1536, 864, false}, Shape{"wia", 864, 1536, false},
                                           Shape{"wia", 1024, 768, false}),
                         [](const ::testing::TestParamInfo<Shape>& shape) {
                           return std::to_string(shape.param.width) + "x" +
                                  std::to_string(shape.param.height);
                         });

class StoryCanvas : public StoryWindow {};

// The canvas upright in a window: landscape fills the height and is centred along the width as
// on a phone; portrait is the whole canvas scaled to the width, centred, with bands above and
// below. A phone in portrait turns it a quarter turn.
TEST_P(StoryCanvas, IsFittedUprightInAWindowAndTurnedOnAPhone) {
  const Shape& s = GetParam();
  startAt(s);
  app->main()->so->write("isSub", true);
  ViewBook* book = openBook();
  ASSERT_NE(book, nullptr);
  const engine::Rect stageRect = stage();
  EXPECT_FLOAT_EQ(book->rotation(), s.turned ? std::numbers::pi_v<float> / 2 : 0);
  const engine::Rect canvas = canvasOnStage(*book);
  // Across the stage's longer side on a phone, and on a window in landscape.
  const bool wholeCanvas = !s.turned && s.width < s.height;
  if (wholeCanvas) {
    EXPECT_NEAR(canvas.width, stageRect.width, 0.5) << "scaled to the window's width";
    EXPECT_TRUE(inside(canvas, stageRect))
        << canvas.x << "," << canvas.y << " " << canvas.width << "x" << canvas.height;
    EXPECT_NEAR(canvas.y, stageRect.height - canvas.bottom(), 0.5) << "centred, with equal bands";
  } else {
    const float shorter = std::min(stageRect.width, stageRect.height);
    EXPECT_NEAR(s.turned ? canvas.width : canvas.height, shorter, 0.5) << "fills the shorter side";
  }

  ASSERT_TRUE(book->tSub && book->tSub->parent() == book);
  const engine::Rect sub = book->tSub->getBounds(nullptr);
  EXPECT_FALSE(sub.isEmpty());
  EXPECT_TRUE(inside(sub, stageRect))
      << "subtitle " << sub.x << "," << sub.y << " " << sub.width << "x" << sub.height;
  if (wholeCanvas) {
    EXPECT_TRUE(inside(sub, canvas)) << "the subtitle stays on the picture";
  }

  book->pauseBook();
  ASSERT_TRUE(book->isOverlayShown());
  for (const auto* btn : {&book->overlay().btnHome, &book->overlay().btnResume}) {
    const engine::Rect box = (*btn)->getBounds(nullptr);
    EXPECT_TRUE(inside(box, stageRect))
        << (*btn)->name() << " " << box.x << "," << box.y << " " << box.width << "x" << box.height;
  }
}

// Nothing of a scene is drawn in the bands of a portrait window: a zoomed background or a figure
// coming in from below the picture stays on the canvas, as a screen's edges clip it on a phone.
class StoryBands : public StoryWindow {};

TEST_P(StoryBands, AreLeftBlackInAPortraitWindow) {
  startAt(GetParam());
  ViewBook* book = openBook();
  ASSERT_NE(book, nullptr);
  auto frame = host->captureFrame();
  ASSERT_TRUE(frame);
  const engine::Rect canvas = canvasOnStage(*book);
  const double pixelsPerUnit = static_cast<double>(frame->height) / app->main()->sHeight();
  const int top = static_cast<int>(canvas.y * pixelsPerUnit) - 2;
  const int bottom = static_cast<int>(canvas.bottom() * pixelsPerUnit) + 2;
  ASSERT_GT(top, frame->height / 10);
  auto lit = [&](int row) {
    int n = 0;
    for (int x = 0; x < frame->width; ++x) {
      const std::uint8_t* p = &frame->rgba[(static_cast<size_t>(row) * frame->width + x) * 4];
      n += p[0] > 8 || p[1] > 8 || p[2] > 8;
    }
    return n;
  };
  for (int row = 0; row < frame->height; ++row) {
    if (row >= top && row <= bottom) continue;
    ASSERT_EQ(lit(row), 0) << "row " << row << " of a band (the picture lies in " << top << " to " << bottom
                           << ")";
  }
  EXPECT_GT(lit((top + bottom) / 2), frame->width / 2) << "the picture is drawn between the bands";
}

INSTANTIATE_TEST_SUITE_P(Shapes, StoryCanvas,
                         ::testing::Values(Shape{"wia", 864, 1536, false}, Shape{"wia", 600, 1000, false},
                                           Shape{"wia", 1536, 864, false}, Shape{"wia", 1024, 768, false},
                                           Shape{"and", 1080, 2400, true}, Shape{"and", 2400, 1080, false}),
                         [](const ::testing::TestParamInfo<Shape>& shape) {
                           return std::string(shape.param.os) + "_" + std::to_string(shape.param.width) +
                                  "x" + std::to_string(shape.param.height);
                         });

INSTANTIATE_TEST_SUITE_P(PortraitWindows, StoryBands,
                         ::testing::Values(Shape{"wia", 864, 1536, false}, Shape{"wia", 600, 1000, false}),
                         [](const ::testing::TestParamInfo<Shape>& shape) {
                           return std::to_string(shape.param.width) + "x" +
                                  std::to_string(shape.param.height);
                         });

}  // namespace
}  // namespace pb
