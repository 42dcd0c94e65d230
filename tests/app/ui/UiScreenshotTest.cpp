// A headless picture of the UI kit on one screen: a strip button, a text button, an icon button,
// an Arabic label and a toast, drawn by the GPU renderer on a hidden window, saved as
// ui_kit_screen.png (kept in the folder PB_TEST_SHOTS names) and checked at a few pixels.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>

#include "app/EmbeddedAssets.h"
#include "app/ui/Btn.h"
#include "app/ui/Message.h"
#include "app/ui/Txt.h"
#include "engine/render/SdlRenderer.h"
#include "engine/render/Texture.h"
#include "engine/text/FontRegistry.h"
#include "runtime/support/TempDir.h"
#include "support/UiFixture.h"

namespace pb {
namespace {

// A failed creation is recorded as a non-fatal failure and returns null, so the caller must check
// the result before using it.
std::unique_ptr<engine::SdlRenderer> hiddenRenderer(int width, int height) {
  // Must come before video starts, since SDL picks its driver then. A driver already named in the
  // environment is kept.
  if (!std::getenv("SDL_VIDEODRIVER")) SDL_setenv("SDL_VIDEODRIVER", "offscreen", 0);
  // The GL driver stays loaded for the whole process: unloading it with the window leaves its
  // caches behind as unreachable memory, which the leak checker reports.
  static const bool glLoaded = [] {
    // Video has to be up before the GL library can be loaded. Neither call is paired with a
    // release, and the static makes them run once per process.
    SDL_InitSubSystem(SDL_INIT_VIDEO);
    return SDL_GL_LoadLibrary(nullptr) == 0;
  }();
  (void)glLoaded;
  engine::SdlRenderer::Options o;
  o.windowWidth = width;
  o.windowHeight = height;
  o.hidden = true;
  o.resizable = false;
  std::string error;
  auto r = engine::SdlRenderer::create(o, &error);
  EXPECT_TRUE(r) << error;
  return r;
}

// A texture of flat colour drawn by the renderer and registered under `name`.
void paintTexture(test::UiFixture& f, const std::string& name, float w, float h, std::uint32_t rgb,
                  std::uint32_t inner = 0) {
  auto c = std::make_shared<engine::DisplayObjectContainer>();
  // The registry files the texture under the container's name, so the name is set before
  // createTexture.
  c->setName(name);
  c->addChild(std::make_shared<engine::Quad>(w, h, rgb));
  // The inner quad is half the size and centred: in a 120 x 120 texture it covers 30 to 90 each
  // way. Zero means no inner quad, so a black one cannot be requested.
  if (inner) {
    auto q = std::make_shared<engine::Quad>(w / 2, h / 2, inner);
    q->setPosition(w / 4, h / 4);
    c->addChild(q);
  }
  f.m->createTexture(c);
}

struct Rgb {
  int r, g, b;
};

// Converts stage units to picture pixels, rounding down: at a scale of 2/3, stage (230, 300) is
// pixel (153, 200). The point must lie on the stage.
Rgb pixelAt(const engine::Bitmap& bmp, float scale, float stageX, float stageY) {
  const std::uint8_t* p = bmp.pixel(static_cast<int>(stageX * scale), static_cast<int>(stageY * scale));
  return {p[0], p[1], p[2]};
}

void expectNear(Rgb got, Rgb want, const char* what, int tolerance = 8) {
  EXPECT_NEAR(got.r, want.r, tolerance) << what;
  EXPECT_NEAR(got.g, want.g, tolerance) << what;
  EXPECT_NEAR(got.b, want.b, tolerance) << what;
}

TEST(UiScreenshot, KitOnOneScreen) {
  // Declared before the fixture so that it is destroyed after it; the fixture's services hold only
  // a raw pointer to it.
  auto renderer = hiddenRenderer(1280, 720);
  ASSERT_TRUE(renderer);
  test::UiFixture f;
  ASSERT_TRUE(EmbeddedAssets::registerFonts(engine::FontRegistry::shared(), f.log));
  f.services.renderer = renderer.get();
  // The stage size is set before the scale is read, and the stage gets that scale before textures
  // and labels are made, so they are built for the density they are drawn at.
  renderer->setStageSize(1920, 1080);
  const float scale = renderer->contentScaleFactor();
  f.stage->setContentScaleFactor(scale);

  // The button finds its strip through the base name "btn4" and these three slices. Caps and
  // centre differ in colour so that the pixel checks can tell them apart.
  paintTexture(f, "btn4L", 60, 120, 0x2e7d32);
  paintTexture(f, "btn4C", 20, 120, 0x4cbf5a);
  paintTexture(f, "btn4R", 60, 120, 0x2e7d32);
  paintTexture(f, "star", 120, 120, 0xff8800, 0xffffff);

  auto bg = std::make_shared<engine::Quad>(1920, 1080, 0x2a4d69);
  f.m->content->addChildAt(bg, 0);
  auto stripOptions = std::make_shared<BtnOptions>(-10);
  stripOptions->setTSize(60);
  auto play =
      std::make_shared<Btn>(f.m.get(), std::vector<std::string>{"", "Play", "btn4"}, nullptr, stripOptions);
  play->setPosition(200, 200);
  auto textOptions = std::make_shared<BtnOptions>();
  textOptions->setTSize(70);
  textOptions->setTColor(0xffd700);
  auto settings =
      std::make_shared<Btn>(f.m.get(), std::vector<std::string>{"", "Settings"}, nullptr, textOptions);
  settings->setPosition(200, 450);
  auto star = std::make_shared<Btn>(f.m.get(), std::vector<std::string>{"star"});
  star->setPosition(900, 200);
  auto arabic = std::make_shared<Txt>(f.stage.get(), "النهاية", 80);
  arabic->setPosition(900, 450);
  for (auto o : std::initializer_list<std::shared_ptr<engine::DisplayObject>>{play, settings, star, arabic}) {
    f.m->content->addChild(o);
  }
  f.m->msg->toast("Press back to close the app.", "bottom");
  // Eighteen frames of 1/60 s let the toast come on before the picture is taken.
  f.advance(0.3);

  ASSERT_TRUE(renderer->drawStage(*f.stage, true));
  auto frame = renderer->captureFrame();
  ASSERT_TRUE(frame);
  runtime::test::TempDir dir;
  EXPECT_TRUE(renderer->saveScreenshot(runtime::test::shotFile(dir, "ui_kit_screen.png")));

  expectNear(pixelAt(*frame, scale, 20, 20), {0x2a, 0x4d, 0x69}, "background");
  expectNear(pixelAt(*frame, scale, 230, 300), {0x2e, 0x7d, 0x32}, "left cap of the composed strip");
  // The button starts at x 200 and its left cap is 60 wide, so 265 falls in the first centre
  // slice, 260 to 280. A y of 206 stays near the top edge, clear of the caption.
  expectNear(pixelAt(*frame, scale, 265, 206), {0x4c, 0xbf, 0x5a}, "first centre slice");
  // The strip's length is read from the button, and 20 units back from its end lands inside the
  // 60-wide right cap.
  const float right = 200 + play->strip()->width() - 20;
  expectNear(pixelAt(*frame, scale, right, 300), {0x2e, 0x7d, 0x32}, "right cap");
  expectNear(pixelAt(*frame, scale, 910, 210), {0xff, 0x88, 0x00}, "icon");
  expectNear(pixelAt(*frame, scale, 960, 260), {0xff, 0xff, 0xff}, "icon centre");

  // The toast's panel darkens the background at 0.7; its text is white.
  const Message& msg = *f.m->msg;
  const float panelTop = msg.fg->y() + 4;
  // Samples 10 units inside the panel's top left corner, away from the text. Black at 0.7 leaves
  // 0.3 of the background: 42, 77, 105 become 12, 23, 31.
  expectNear(pixelAt(*frame, scale, 960 - msg.qFgBg->quadWidth() / 2 + 10, panelTop + 10),
             {static_cast<int>(0x2a * 0.3), static_cast<int>(0x4d * 0.3), static_cast<int>(0x69 * 0.3)},
             "toast panel", 10);
  // Scores a pixel by its weakest channel, so only near-white scores high: the background 0x2a4d69
  // gives 42 and pure orange little. The step of 1 / scale visits about one picture pixel at a
  // time, and an empty area returns 0, which fails the checks.
  auto brightest = [&](float x0, float y0, float w, float h) {
    int best = 0;
    for (float y = y0; y < y0 + h; y += 1 / scale) {
      for (float x = x0; x < x0 + w; x += 1 / scale) {
        Rgb p = pixelAt(*frame, scale, x, y);
        best = std::max(best, std::min({p.r, p.g, p.b}));
      }
    }
    return best;
  };
  EXPECT_GT(brightest(900, 450, arabic->DisplayObject::width(), arabic->DisplayObject::height()), 200)
      << "the Arabic label draws white glyphs";
  const auto& label = msg.tMessage2;
  engine::Rect tb = label->getBounds(nullptr);
  EXPECT_GT(brightest(tb.x, tb.y, tb.width, tb.height), 200) << "the toast's text is drawn";
}

}  // namespace
}  // namespace pb
