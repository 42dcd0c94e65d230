// The SDL renderer, headless: batching into draw calls, premultiplied blending, clips, the
// viewport, skipped frames, render-to-texture, image decoding and lost-device restores.
#include <gtest/gtest.h>
#include <jpeglib.h>

#include <cmath>

#include "RenderTestSupport.h"
#include "engine/display/DisplayObjectContainer.h"
#include "engine/display/Image.h"
#include "engine/display/Quad.h"
#include "engine/display/Stage.h"
#include "engine/render/AssetLoader.h"
#include "engine/render/ImageCodec.h"
#include "engine/render/SdlRenderer.h"
#include "engine/render/TextureStore.h"

namespace pb::engine {
namespace {

using testing::expectRgb;
using testing::makeRenderer;
using testing::solid;

// Draws one textured rectangle as two triangles, 0-1-2 and 1-3-2, that share the diagonal from top
// right to bottom left. The vertex colour is premultiplied, so `alpha` goes into all four channels
// and means white at that opacity. A null `tex` paints plain white, which several tests below use
// for shapes that need no picture.
void quad(Painter& p, const Texture* tex, float x, float y, float w, float h, std::uint8_t alpha = 255) {
  Vertex v[4];
  v[0] = {x, y, alpha, alpha, alpha, alpha, 0, 0};
  v[1] = {x + w, y, alpha, alpha, alpha, alpha, 1, 0};
  v[2] = {x, y + h, alpha, alpha, alpha, alpha, 0, 1};
  v[3] = {x + w, y + h, alpha, alpha, alpha, alpha, 1, 1};
  const int idx[6] = {0, 1, 2, 1, 3, 2};
  p.drawTriangles(tex, v, idx, BlendMode::Normal);
}

// The red texture goes in as (255, 0, 0, 128) and is stored premultiplied as (128, 0, 0, 128).
// Over white, red gives 128 + 127 = 255 while green and blue keep 127 of the white. Over black
// only the 128 stays; multiplying by alpha a second time would give about 64 there.
TEST(RenderTest, UsesAGpuRendererWithPremultipliedBlending) {
  auto r = makeRenderer(64, 64);
  ASSERT_TRUE(r);
  // SDL names its drivers with these strings, so a fall-back to the software renderer fails here,
  // with the driver's name printed.
  EXPECT_TRUE(r->rendererName() == "opengl" || r->rendererName() == "opengles2") << r->rendererName();
  auto white = r->textures().fromBitmap(solid(4, 4, 255, 255, 255, 255));
  auto halfRed = r->textures().fromBitmap(solid(4, 4, 255, 0, 0, 128));  // straight alpha in
  r->beginFrame();
  quad(*r, white.get(), 0, 0, 32, 64);
  quad(*r, halfRed.get(), 0, 0, 64, 32);
  r->endFrame();
  auto frame = r->captureFrame();
  ASSERT_TRUE(frame);
  expectRgb(*frame, 16, 16, 255, 127, 127);  // half red over white
  expectRgb(*frame, 48, 16, 128, 0, 0);      // half red over black
  expectRgb(*frame, 16, 48, 255, 255, 255);
  expectRgb(*frame, 48, 48, 0, 0, 0);
}

// Counts draw calls rather than pixels: neighbouring quads with the same texture share a call, and
// a change of texture or clip starts a new one.
TEST(RenderTest, BatchesRunsOfOneTextureIntoOneDrawCall) {
  auto r = makeRenderer(64, 64);
  ASSERT_TRUE(r);
  auto a = r->textures().fromBitmap(solid(2, 2, 255, 0, 0, 255));
  auto b = r->textures().fromBitmap(solid(2, 2, 0, 255, 0, 255));
  struct Case {
    std::vector<const Texture*> sequence;
    int calls;
  };
  // The sequence a, b, a needs three calls because the quads overlap: joining both runs of a would
  // change which one lies on top. A null texture forms a run of its own, so two of them after a
  // and b add just one call.
  const Case cases[] = {
      {{a.get(), a.get(), a.get()}, 1},
      {{a.get(), b.get(), a.get()}, 3},
      {{a.get(), a.get(), b.get(), b.get(), nullptr, nullptr}, 3},
      {{}, 0},
  };
  for (const Case& c : cases) {
    r->beginFrame();
    float x = 0;
    for (const Texture* t : c.sequence) quad(*r, t, x++, 0, 8, 8);
    r->endFrame();
    EXPECT_EQ(r->drawCalls(), c.calls);
  }
  // A placeholder texture without a picture draws nothing.
  auto placeholder = Texture::empty(8, 8);
  r->beginFrame();
  quad(*r, placeholder.get(), 0, 0, 64, 64);
  r->endFrame();
  EXPECT_EQ(r->drawCalls(), 0);
  // A clip change ends a batch.
  r->beginFrame();
  // Both quads use the same texture, so without the clip between them they would be one call. The
  // second call can come only from the clip.
  quad(*r, a.get(), 0, 0, 8, 8);
  r->pushClipRect({0, 0, 4, 4});
  quad(*r, a.get(), 0, 0, 8, 8);
  r->popClipRect();
  r->endFrame();
  EXPECT_EQ(r->drawCalls(), 2);
}

// The clips cover x 8..48, y 8..48 and x 24..64, y 0..64, which leaves x 24..48, y 8..48. The four
// sample points each test one side of this: if the inner clip replaced the outer one, (52, 30) and
// (30, 4) would turn white.
TEST(RenderTest, ClipsAndNestedClipsIntersect) {
  auto r = makeRenderer(64, 64);
  ASSERT_TRUE(r);
  r->beginFrame();
  r->pushClipRect({8, 8, 40, 40});
  r->pushClipRect({24, 0, 40, 64});
  quad(*r, nullptr, 0, 0, 64, 64);
  r->popClipRect();
  r->popClipRect();
  r->endFrame();
  auto f = r->captureFrame();
  ASSERT_TRUE(f);
  expectRgb(*f, 30, 30, 255, 255, 255);
  expectRgb(*f, 12, 30, 0, 0, 0);  // outside the second
  expectRgb(*f, 52, 30, 0, 0, 0);  // outside the first
  expectRgb(*f, 30, 4, 0, 0, 0);
}

// The scale is the smaller of 200 / 100 and 200 / 50, so 2. The stage then takes 200 x 100 pixels,
// and the 100 rows left over are split evenly, putting its top at y = 50 and its bottom at y =
// 150. Stage point (5, 5) therefore lands on pixel (10, 60).
TEST(RenderTest, ViewportScalesTheStageUniformlyAndFillsTheRest) {
  auto r = makeRenderer(200, 200);
  ASSERT_TRUE(r);
  r->setStageSize(100, 50);
  r->setViewport({0, 0, 200, 200});  // fits at scale 2, 100 px high, centred vertically
  r->setLetterboxColor(0x0000FF);
  r->setBackgroundColor(0x00FF00);
  EXPECT_FLOAT_EQ(r->contentScaleFactor(), 2);
  r->beginFrame();
  quad(*r, nullptr, 0, 0, 10, 10);
  quad(*r, nullptr, -50, -50, 20, 20);  // outside the stage: clipped away
  r->endFrame();
  auto f = r->captureFrame();
  ASSERT_TRUE(f);
  expectRgb(*f, 10, 60, 255, 255, 255);  // stage (5, 5)
  expectRgb(*f, 30, 60, 0, 255, 0);      // stage background
  expectRgb(*f, 10, 20, 0, 0, 255);      // above the stage
  // Row 190 is below the stage's bottom edge at 150, so the letterbox colour has to fill both
  // bars, not just the upper one.
  expectRgb(*f, 100, 190, 0, 0, 255);
}

// drawStage() returns whether it drew a frame. The result follows the stage's changed state: true
// for the new child, false when nothing moved since, true again after setX().
TEST(RenderTest, UnchangedStageDrawsNothing) {
  auto r = makeRenderer(64, 64);
  ASSERT_TRUE(r);
  Stage stage(64, 64);
  auto tex = r->textures().fromBitmap(solid(4, 4, 255, 0, 0, 255));
  auto img = std::make_shared<Image>(tex);
  stage.addChild(img);
  EXPECT_TRUE(r->drawStage(stage));
  EXPECT_EQ(r->drawCalls(), 1);
  r->present();
  EXPECT_FALSE(r->drawStage(stage));
  // The count belongs to the latest drawStage() call, so a skipped frame sets it to 0 instead of
  // leaving the 1 of the frame before.
  EXPECT_EQ(r->drawCalls(), 0);
  img->setX(10);
  EXPECT_TRUE(r->drawStage(stage));
  EXPECT_EQ(r->drawCalls(), 1);
  EXPECT_TRUE(r->drawStage(stage, true));  // forced
}

// Follows a half-transparent blue through three steps: painted into a texture, read back, and
// drawn on screen. Each step has its own idea of alpha, straight or premultiplied, and a mix-up
// shows as a wrong blue value.
TEST(RenderTest, RenderToTextureHasTheSizeAndPixelsOfTheContainer) {
  auto r = makeRenderer(64, 64);
  ASSERT_TRUE(r);
  auto box = std::make_shared<DisplayObjectContainer>();
  auto red = std::make_shared<Quad>(10, 10, 0xFF0000);
  auto blue = std::make_shared<Quad>(10, 10, 0x0000FF);
  blue->setX(10);
  blue->setAlpha(0.5f);
  box->addChild(red);
  box->addChild(blue);
  auto tex = r->renderToTexture(box, 20, 10);
  ASSERT_TRUE(tex);
  EXPECT_EQ(tex->root()->pixelWidth(), 20);
  EXPECT_EQ(tex->root()->pixelHeight(), 10);
  EXPECT_FLOAT_EQ(tex->width(), 20);
  auto pixels = r->readPixels(*tex);
  ASSERT_TRUE(pixels);
  expectRgb(*pixels, 5, 5, 255, 0, 0);
  EXPECT_EQ(pixels->pixel(5, 5)[3], 255);
  // readPixels() divides the alpha out again, so blue reads 255 with alpha 128 and not the
  // premultiplied 128.
  expectRgb(*pixels, 15, 5, 0, 0, 255);  // straight colour, half alpha
  EXPECT_NEAR(pixels->pixel(15, 5)[3], 128, 2);

  // At two pixels per unit, and drawn on screen like any texture.
  box->setScale(0.5f);
  // The size is in stage units: 10 x 5 at two pixels per unit makes 20 x 10 pixels. The box is
  // halved first so that its content still fits the 10 x 5 units, and width() keeps answering in
  // units.
  auto half = r->renderToTexture(box, 10, 5, 2);
  ASSERT_TRUE(half);
  EXPECT_EQ(half->root()->pixelWidth(), 20);
  EXPECT_FLOAT_EQ(half->width(), 10);
  r->beginFrame();
  quad(*r, tex.get(), 0, 0, 20, 10);
  r->endFrame();
  auto f = r->captureFrame();
  expectRgb(*f, 5, 5, 255, 0, 0);
  // Half blue over black is 128. The drawn texture already holds premultiplied pixels, so
  // multiplying again while blending would darken it to about 64.
  expectRgb(*f, 15, 5, 0, 0, 128);
}

// A drawn texture keeps no pixels: a lost device (or lost targets) draws it again from the
// object it was made of, after the picture that object shows has been decoded again.
TEST(RenderTest, DrawnTexturesAreDrawnAgainAfterALostDevice) {
  auto r = makeRenderer(64, 64);
  ASSERT_TRUE(r);
  int reloads = 0;
  // The callback counts its calls, which is how the end of the test tells a decoded picture from
  // one that was merely drawn again.
  auto picture = r->textures().fromReloadable(solid(4, 4, 0, 200, 0, 255), 1, [&]() -> std::optional<Bitmap> {
    ++reloads;
    return solid(4, 4, 0, 200, 0, 255);
  });
  ASSERT_TRUE(picture);
  auto sprite = std::make_shared<DisplayObjectContainer>();
  auto image = std::make_shared<Image>(picture);
  // At scale 2 the 4 x 4 picture fills the whole 8 x 8 texture. Pixel (6, 6), read below, would
  // otherwise lie outside it and say nothing about the picture.
  image->setScale(2.0f);
  sprite->addChild(image);
  auto drawn = r->renderToTexture(sprite, 8, 8);
  ASSERT_TRUE(drawn);
  EXPECT_EQ(r->textures().keptBytes(), 0u);
  EXPECT_TRUE(r->textures().reloads(*drawn->root()));
  sprite.reset();  // the renderer keeps what it needs

  // The device reset comes first and uses up the one expected reload. The targets reset then has
  // to rebuild the drawn texture from a picture that is still there, so `reloads` stays at 1.
  for (auto type : {SDL_RENDER_DEVICE_RESET, SDL_RENDER_TARGETS_RESET}) {
    SDL_Event e{};
    e.type = type;
    ASSERT_TRUE(r->handleEvent(e));
    auto pixels = r->readPixels(*drawn);
    ASSERT_TRUE(pixels);
    expectRgb(*pixels, 6, 6, 0, 200, 0);
    EXPECT_EQ(pixels->pixel(6, 6)[3], 255);
  }
  EXPECT_EQ(reloads, 1) << "only the lost device decodes the picture again";
  EXPECT_EQ(r->textures().keptBytes(), 0u);
}

// Makes a one-colour JPEG in memory with libjpeg, so the tests need no picture file. The error
// manager has to be in place before jpeg_create_compress(), and the input colour space before
// jpeg_set_defaults(), which derives its settings from it.
std::vector<std::uint8_t> encodeJpeg(int w, int h, std::uint8_t r, std::uint8_t g, std::uint8_t b) {
  jpeg_compress_struct c;
  jpeg_error_mgr err;
  c.err = jpeg_std_error(&err);
  jpeg_create_compress(&c);
  // Starting with a null buffer makes jpeg_mem_dest() allocate and grow one itself. That buffer
  // belongs to the caller, hence the free() at the end.
  unsigned char* out = nullptr;
  unsigned long size = 0;
  jpeg_mem_dest(&c, &out, &size);
  c.image_width = w;
  c.image_height = h;
  c.input_components = 3;
  c.in_color_space = JCS_RGB;
  jpeg_set_defaults(&c);
  jpeg_set_quality(&c, 95, TRUE);
  jpeg_start_compress(&c, TRUE);
  std::vector<std::uint8_t> row(w * 3);
  // All scanlines are alike, so this one row is filled once and handed over h times.
  for (int x = 0; x < w; ++x) row[x * 3] = r, row[x * 3 + 1] = g, row[x * 3 + 2] = b;
  while (c.next_scanline < c.image_height) {
    JSAMPROW rows[1] = {row.data()};
    jpeg_write_scanlines(&c, rows, 1);
  }
  jpeg_finish_compress(&c);
  // `out` and `size` are final only after jpeg_finish_compress() has flushed the last bytes, so
  // the copy has to wait until here.
  std::vector<std::uint8_t> bytes(out, out + size);
  jpeg_destroy_compress(&c);
  free(out);
  return bytes;
}

// A surface that can't be made comes back empty instead of throwing, and the renderer stays
// usable: the 8 x 8 surface at the end still succeeds.
TEST(RenderTest, OversizedSurfacesFailAsValuesAndAreReportedOnce) {
  auto r = makeRenderer(32, 32);
  ASSERT_TRUE(r);
  std::vector<std::string> errors;
  r->setErrorHandler([&](const std::string& e) { errors.push_back(e); });
  EXPECT_FALSE(r->createSurface(100000, 10, 1));
  EXPECT_FALSE(r->createSurface(100000, 10, 1));
  EXPECT_FALSE(r->createSurface(0, 10, 1));
  // Three failed calls leave a single message, so a caller that retries every frame doesn't flood
  // the handler.
  EXPECT_EQ(errors.size(), 1u);
  auto box = std::make_shared<DisplayObjectContainer>();
  box->addChild(std::make_shared<Quad>(10, 10));
  EXPECT_FALSE(r->renderToTexture(box, 100000, 10));
  auto ok = r->createSurface(8, 8, 1);
  ASSERT_TRUE(ok);
  EXPECT_TRUE(ok->finish());
}

TEST(RenderTest, DecodesJpegOpaqueAndMakesTexturesAtAScale) {
  auto jpeg = encodeJpeg(16, 8, 200, 100, 50);
  auto bmp = ImageCodec::decode(jpeg);
  ASSERT_TRUE(bmp);
  EXPECT_EQ(bmp->width, 16);
  EXPECT_EQ(bmp->height, 8);
  // JPEG is lossy, so the colour may be off by up to 4 per channel even for a plain picture.
  expectRgb(*bmp, 5, 5, 200, 100, 50, 4);
  EXPECT_EQ(bmp->pixel(5, 5)[3], 255);
  std::string error;
  // Thirty bytes end inside the header tables, before any picture data, so the decoder has to fail
  // and explain itself through `error`.
  std::vector<std::uint8_t> cut(jpeg.begin(), jpeg.begin() + 30);
  EXPECT_FALSE(ImageCodec::decode(cut, &error));
  EXPECT_FALSE(error.empty());

  auto r = makeRenderer(32, 32);
  ASSERT_TRUE(r);
  auto tex = r->textures().fromEncoded(jpeg, 2);
  ASSERT_TRUE(tex);
  EXPECT_FLOAT_EQ(tex->width(), 8);  // 16 pixels at two per unit
  EXPECT_FALSE(r->textures().fromFile("no/such/picture.png", 1, &error));
  EXPECT_NE(error.find("no/such"), std::string::npos);
}

TEST(RenderTest, DecodesPngAndRejectsBrokenPictures) {
  Bitmap b = solid(3, 2, 10, 20, 30, 40);
  // One different pixel in the last column of the last row makes the comparison below notice
  // swapped rows or a wrong row length, which a plain picture would hide.
  b.pixel(2, 1)[0] = 200;
  auto png = ImageCodec::encodePng(b);
  ASSERT_FALSE(png.empty());
  auto back = ImageCodec::decode(png);
  ASSERT_TRUE(back);
  EXPECT_EQ(back->width, 3);
  // Exact equality also shows that the colours stay straight. Premultiplied at alpha 40 and
  // divided back, a 10 would become 2 and then 13.
  EXPECT_EQ(back->rgba, b.rgba);
  std::string error;
  std::vector<std::uint8_t> truncated(png.begin(), png.begin() + png.size() / 2);
  EXPECT_FALSE(ImageCodec::decode(truncated, &error));
  EXPECT_FALSE(error.empty());
  // These bytes carry a valid JPEG signature but stop in the middle of the first segment, so
  // recognising the format is not enough to pass. The three bytes after it match no picture
  // signature at all.
  const std::vector<std::uint8_t> badJpeg = {0xFF, 0xD8, 0xFF, 0xE0, 0, 16, 'J', 'F', 'I', 'F'};
  EXPECT_FALSE(ImageCodec::decode(badJpeg, &error));
  EXPECT_FALSE(ImageCodec::decode(std::vector<std::uint8_t>{1, 2, 3}, &error));
}

// Callers keep their Texture objects across a lost device: the restore puts a new native texture
// into the same root, so the count stays at 2 and both can be drawn straight away.
TEST(RenderTest, LostDeviceRestoresTexturesFromTheirSources) {
  auto r = makeRenderer(64, 64);
  ASSERT_TRUE(r);
  auto fromBitmap = r->textures().fromBitmap(solid(4, 4, 0, 255, 0, 255));
  auto fromPng = r->textures().fromEncoded(ImageCodec::encodePng(solid(4, 4, 255, 0, 0, 255)));
  ASSERT_TRUE(fromBitmap && fromPng);
  void* before = fromPng->root()->native();
  int notices = 0;
  int id = r->textures().addRestoreListener([&] { ++notices; });
  SDL_Event e{};
  e.type = SDL_RENDER_DEVICE_RESET;
  EXPECT_TRUE(r->handleEvent(e));
  EXPECT_EQ(notices, 1);
  EXPECT_NE(fromPng->root()->native(), nullptr);
  EXPECT_NE(fromPng->root()->native(), before);
  EXPECT_EQ(r->textures().count(), 2u);
  r->beginFrame();
  quad(*r, fromBitmap.get(), 0, 0, 32, 64);
  quad(*r, fromPng.get(), 32, 0, 32, 64);
  r->endFrame();
  auto f = r->captureFrame();
  expectRgb(*f, 10, 10, 0, 255, 0);
  expectRgb(*f, 50, 10, 255, 0, 0);
  // With the listener gone, the second event must leave `notices` at 1.
  r->textures().removeRestoreListener(id);
  e.type = SDL_RENDER_TARGETS_RESET;
  EXPECT_TRUE(r->handleEvent(e));
  EXPECT_EQ(notices, 1);
  // This was the last reference. The count falls to 1, so the store itself does not keep textures
  // alive.
  fromPng.reset();
  EXPECT_EQ(r->textures().count(), 1u);
}

// Pictures made from a file or embedded bytes keep no pixels; a restore decodes them again in
// the order they were first made, and one whose source is gone counts as failed.
TEST(RenderTest, RestoreRemakesPicturesFromTheirSourcesInCreationOrder) {
  // The bitmaps given at creation are blue, while the callbacks return a red of 40 * i. A pixel
  // therefore tells which of the two a texture shows after the restore.
  auto r = makeRenderer(64, 64);
  ASSERT_TRUE(r);
  std::vector<int> order;
  std::vector<std::shared_ptr<Texture>> textures;
  bool sourceGone = false;
  for (int i = 0; i < 6; ++i) {
    textures.push_back(
        r->textures().fromReloadable(solid(4, 4, 0, 0, 255, 255), 1, [&, i]() -> std::optional<Bitmap> {
          order.push_back(i);
          // `sourceGone` is captured by reference and is set only before the restore, so picture 4
          // is created normally and fails afterwards.
          if (i == 4 && sourceGone) return std::nullopt;
          return solid(4, 4, static_cast<std::uint8_t>(40 * i), 0, 0, 255);
        }));
    ASSERT_TRUE(textures.back());
  }
  // `png` has to outlive the restore below: the store reports no kept bytes for the embedded
  // picture, yet has to decode it again.
  auto png = ImageCodec::encodePng(solid(4, 4, 0, 255, 0, 128));
  auto embedded = r->textures().fromStaticEncoded(png);
  ASSERT_TRUE(embedded);
  EXPECT_EQ(r->textures().keptBytes(), 0u);
  EXPECT_TRUE(r->textures().reloads(*embedded->root()));

  sourceGone = true;
  // restore() returns the number of failures. Picture 4 fails, but 5 still follows in `order`, so
  // one missing source does not stop the rest. Exactly six entries also mean that no callback ran
  // at creation.
  EXPECT_EQ(r->textures().restore(false), 1);
  EXPECT_EQ(order, (std::vector<int>{0, 1, 2, 3, 4, 5}));
  r->beginFrame();
  quad(*r, textures[5].get(), 0, 0, 32, 64);
  quad(*r, embedded.get(), 32, 0, 32, 64);
  r->endFrame();
  auto f = r->captureFrame();
  expectRgb(*f, 10, 10, 200, 0, 0);  // the picture as its source gives it now
  expectRgb(*f, 50, 10, 0, 128, 0);  // half green over black, premultiplied once
  EXPECT_EQ(r->textures().keptBytes(), 0u);
}

// A picture larger than a band goes up over frames: nothing is drawn of it until its last band
// is in, then every band lies where it belongs; one released or restored meanwhile is handled.
TEST(RenderTest, LargePicturesGoUpInBandsOneAFrame) {
  auto r = makeRenderer(64, 64);
  ASSERT_TRUE(r);
  auto& store = r->textures();
  const int w = 1200, h = 1000;
  // A row takes 1200 * 4 = 4800 bytes, and the division gives the whole rows that fit into one
  // band. The check below makes sure the picture really needs more than one.
  const int firstBand = static_cast<int>(TextureStore::kUploadBandBytes / (w * 4));
  ASSERT_LT(firstBand, h);
  auto banded = [&] {
    Bitmap b = solid(w, h, 255, 0, 0, 255);
    // The rows after the first band are green, so a band missing or written at the wrong height
    // changes the colours sampled later.
    for (int y = firstBand; y < h; ++y)
      for (int x = 0; x < w; ++x) b.pixel(x, y)[0] = 0, b.pixel(x, y)[1] = 255;
    return b;
  };
  auto t = store.fromReloadable(banded(), 1, [&]() -> std::optional<Bitmap> { return banded(); });
  ASSERT_TRUE(t);
  // The native texture stays null while bands are waiting, which is what keeps a half-filled
  // picture off the screen.
  EXPECT_EQ(t->root()->native(), nullptr);
  EXPECT_EQ(store.pendingUploads(), 1u);
  store.pumpUploads();
  EXPECT_EQ(store.pendingUploads(), 0u);
  ASSERT_NE(t->root()->native(), nullptr);
  r->beginFrame();
  quad(*r, t.get(), 0, 0, 64, 64);
  r->endFrame();
  auto f = r->captureFrame();
  // The 1000 picture rows are squeezed into 64, so row 8 samples near picture row 133 and row 62
  // near 976, well inside the red and the green part.
  expectRgb(*f, 32, 8, 255, 0, 0);
  expectRgb(*f, 32, 62, 0, 255, 0);  // the second band, at its rows

  std::size_t before = store.count();
  // This one has no reload callback. It is released before restore() runs, so it must neither be
  // asked for pixels nor be counted as a failure.
  auto released = store.fromReloadable(banded(), 1, nullptr);
  auto restored = store.fromReloadable(banded(), 1, [&]() -> std::optional<Bitmap> { return banded(); });
  EXPECT_EQ(store.pendingUploads(), 2u);
  released.reset();
  EXPECT_EQ(store.restore(false), 0);
  // The restore finishes the waiting picture in one go instead of queueing its bands again, so
  // nothing is pending and its native texture is there at once.
  EXPECT_EQ(store.pendingUploads(), 0u);
  EXPECT_NE(restored->root()->native(), nullptr);
  store.pumpUploads();
  // The extra pump finds no leftovers of the released picture, and only `restored` has been added
  // to the count.
  EXPECT_EQ(store.count(), before + 1);
}

// Runs the same queue with and without a worker thread and expects the same results from both,
// including a broken item in the middle that must not stop the one after it.
TEST(RenderTest, AssetLoaderReportsProgressFailuresAndServesTextures) {
  auto r = makeRenderer(64, 64);
  ASSERT_TRUE(r);
  auto png = ImageCodec::encodePng(solid(8, 8, 0, 0, 255, 255));
  const std::string map =
      R"(<TextureAtlas imagePath="a.png"><SubTexture name="left" x="0" y="0" width="4" height="8"/>)"
      R"(<SubTexture name="right" x="4" y="0" width="4" height="8"/></TextureAtlas>)";
  for (bool worker : {true, false}) {
    AssetLoader loader(r->textures());
    loader.enqueueAtlas("first", png, map);
    loader.enqueueAtlas("broken", {1, 2, 3}, map);
    loader.enqueueAtlas("second", png,
                        R"(<TextureAtlas><SubTexture name="right" x="0" y="0" width="2" height="2"/>)"
                        R"(<SubTexture name="other" x="0" y="0" width="2" height="2"/></TextureAtlas>)");
    std::vector<float> progress;
    std::vector<std::string> errors;
    bool complete = false;
    ASSERT_TRUE(
        loader.loadQueue({[&](float f) { progress.push_back(f); },
                          [&](const std::string& item, const std::string&) { errors.push_back(item); },
                          [&] { complete = true; }},
                         worker));
    EXPECT_FALSE(loader.loadQueue({}, worker));  // one load at a time
    // Loading advances through pump(), as it would once per frame. The limit of 2000 rounds turns
    // a load that never completes into a failed test instead of a hang.
    for (int i = 0; i < 2000 && !complete; ++i) {
      loader.pump();
      SDL_Delay(1);
    }
    ASSERT_TRUE(complete);
    // One report per item, the broken one included; otherwise the progress could not reach 1.
    ASSERT_EQ(progress.size(), 3u);
    EXPECT_FLOAT_EQ(progress.back(), 1.0f);
    EXPECT_TRUE(std::is_sorted(progress.begin(), progress.end()));
    EXPECT_EQ(errors, std::vector<std::string>{"broken"});
    auto right = loader.getTexture("right");
    ASSERT_TRUE(right);
    EXPECT_FLOAT_EQ(right->width(), 4);  // the first atlas loaded wins
    EXPECT_TRUE(loader.getTexture("other"));
    EXPECT_FALSE(loader.getTexture("missing"));
    // The names are left, right and other: "right" occurs in both good atlases but is listed once.
    EXPECT_EQ(loader.getTextureNames().size(), 3u);

    int restored = 0;
    loader.setRestoreListener([&] { ++restored; });
    SDL_Event e{};
    e.type = SDL_RENDER_DEVICE_RESET;
    r->handleEvent(e);
    EXPECT_EQ(restored, 1);
    // `right` was fetched before the reset and is still usable after it, so callers need not ask
    // the loader again.
    EXPECT_NE(right->root()->native(), nullptr);
  }
  // An empty queue completes at once with a final report.
  AssetLoader empty(r->textures());
  std::vector<float> progress;
  bool complete = false;
  empty.loadQueue({[&](float f) { progress.push_back(f); }, nullptr, [&] { complete = true; }});
  empty.pump();
  EXPECT_TRUE(complete);
  EXPECT_EQ(progress, std::vector<float>{1.0f});
}

// A story's backgrounds share one size: a large texture released is kept and its native
// texture given to the next picture of that size once no queued frame can still draw it, and
// the new picture shows, not the old one.
TEST(RenderTest, ALargeTextureReleasedIsReusedOnlyAfterItsFramesAndShowsTheNewPicture) {
  // Native pointers show whether a texture was reused. Comparing them is meaningful because the
  // spare still holds the first one, so a new texture cannot happen to get the same address.
  auto r = makeRenderer(64, 64);
  ASSERT_TRUE(r);
  TextureStore& store = r->textures();
  const int w = 1100, h = 1000;  // over one band
  // Creates a large picture and pumps until all its bands are in. Its callback returns nothing, so
  // it could not survive a restore; the textures made here are released before the device reset
  // below.
  auto upload = [&](std::uint8_t red) {
    auto t =
        store.fromReloadable(solid(w, h, red, 0, 255 - red, 255), 1, [] { return std::optional<Bitmap>(); });
    while (t && store.isUploading(*t->root())) store.pumpUploads();
    return t;
  };
  auto first = upload(255);
  ASSERT_TRUE(first && first->root()->native());
  void* firstNative = first->root()->native();
  first.reset();
  EXPECT_EQ(store.spareCount(), 1u);
  auto tooSoon = upload(0);  // released within the last frames: not taken
  ASSERT_TRUE(tooSoon);
  EXPECT_NE(tooSoon->root()->native(), firstNative);
  // Frames are counted by pumpUploads(), so this loop lets the spare grow old enough to be taken
  // without drawing anything.
  for (std::uint64_t i = 0; i < TextureStore::kSpareFrames; ++i) store.pumpUploads();
  auto reused = upload(0);
  ASSERT_TRUE(reused);
  EXPECT_EQ(reused->root()->native(), firstNative);
  EXPECT_EQ(store.spareCount(), 0u);
  r->beginFrame();
  quad(*r, reused.get(), 0, 0, 64, 64);
  r->endFrame();
  auto frame = r->captureFrame();
  ASSERT_TRUE(frame);
  // The reused texture held red before, so plain blue proves that the new pixels replaced the old
  // ones.
  expectRgb(*frame, 32, 32, 0, 0, 255);

  // Small textures are not kept; at most kMaxSpares are; a lost device and dropSpares() end them.
  store.fromBitmap(solid(8, 8, 1, 2, 3, 255)).reset();
  EXPECT_EQ(store.spareCount(), 0u);
  tooSoon.reset();
  reused.reset();
  // Together with the two resets above this is the third large release in a row, and the count
  // stops at kMaxSpares.
  upload(9).reset();
  EXPECT_EQ(store.spareCount(), TextureStore::kMaxSpares);
  SDL_Event e{};
  e.type = SDL_RENDER_DEVICE_RESET;
  r->handleEvent(e);
  EXPECT_EQ(store.spareCount(), 0u);
  // A new spare is needed here because the device reset has just emptied the list, and
  // dropSpares() would otherwise have nothing to drop.
  upload(7).reset();
  EXPECT_EQ(store.spareCount(), 1u);
  store.dropSpares();
  EXPECT_EQ(store.spareCount(), 0u);
}

// Leaving a story releases all its pictures at once; their native textures are destroyed frames
// later, a band's worth a frame, not in the frame that let them go. The store keeps the rest
// working meanwhile, and dropSpares() (or a lost device) ends them at once.
TEST(RenderTest, ReleasedTexturesAreDestroyedFramesLaterABandAFrame) {
  auto r = makeRenderer(64, 64);
  ASSERT_TRUE(r);
  TextureStore& store = r->textures();
  auto make = [&](int w, int h) {
    return store.fromReloadable(solid(w, h, 9, 9, 9, 255), 1, [] { return std::optional<Bitmap>(); });
  };
  // Each just under a band: two may not go in one frame.
  const int side = static_cast<int>(std::sqrt(TextureStore::kUploadBandBytes / 4)) - 8;
  std::vector<std::shared_ptr<Texture>> story;
  for (int i = 0; i < 3; ++i) story.push_back(make(side, side));
  for (int i = 0; i < 5; ++i) story.push_back(make(8, 8));
  store.pumpUploads();
  story.clear();
  EXPECT_EQ(store.retiredCount(), 8u);
  for (std::uint64_t i = 1; i < TextureStore::kSpareFrames; ++i) store.pumpUploads();
  EXPECT_EQ(store.retiredCount(), 8u);
  std::vector<std::size_t> left;
  while (store.retiredCount() > 0 && left.size() < 10) {
    store.pumpUploads();
    left.push_back(store.retiredCount());
  }
  // One large a frame; the small ones fit beside the last large in its frame.
  EXPECT_EQ(left, (std::vector<std::size_t>{7, 6, 0}));

  story.push_back(make(8, 8));
  story.clear();
  EXPECT_EQ(store.retiredCount(), 1u);
  store.dropSpares();
  EXPECT_EQ(store.retiredCount(), 0u);
}

// An atlas larger than one band goes up over several frames and counts as loaded, and is
// served, only once its last band is in.
TEST(RenderTest, ALargeAtlasIsLoadedOnceItsLastBandIsIn) {
  auto r = makeRenderer(64, 64);
  ASSERT_TRUE(r);
  // Static storage keeps the encoded bytes alive longer than the loader, which gets them through
  // enqueueStaticAtlas().
  static const auto png = ImageCodec::encodePng(solid(1200, 1000, 0, 255, 0, 255));
  AssetLoader loader(r->textures());
  loader.enqueueStaticAtlas("big", png,
                            R"(<TextureAtlas><SubTexture name="all" x="0" y="0" width="1200" height="1000"/>)"
                            R"(</TextureAtlas>)");
  bool complete = false;
  // 99 is a start value the callback has to overwrite, so the 0 checked later can only have been
  // read at the moment of completion.
  std::size_t bandsLeftAtCompletion = 99;
  ASSERT_TRUE(loader.loadQueue({nullptr, nullptr, [&] {
                                  complete = true;
                                  bandsLeftAtCompletion = r->textures().pendingUploads();
                                }}));
  int frames = 0;
  // Each round stands for one frame: the loader is pumped first, then the bands. In between, the
  // atlas must not be served as long as completion has not been reported.
  for (; frames < 5000 && !complete; ++frames) {
    loader.pump();
    if (!complete) {
      EXPECT_FALSE(loader.getTexture("all"));
    }
    r->textures().pumpUploads();
    SDL_Delay(1);
  }
  ASSERT_TRUE(complete);
  EXPECT_EQ(bandsLeftAtCompletion, 0u);
  auto all = loader.getTexture("all");
  ASSERT_TRUE(all);
  EXPECT_NE(all->root()->native(), nullptr);
}

}  // namespace
}  // namespace pb::engine
