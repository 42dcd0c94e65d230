// Picture loading: exact pixels and alpha, premultiplied once on the worker and never again on
// the way to the screen, damaged and missing files as error events, and released requests
// staying silent.
#include <gtest/gtest.h>
#include <webp/encode.h>

#include <array>
#include <filesystem>
#include <fstream>

#include "engine/RenderTestSupport.h"
#include "engine/render/Premultiply.h"
#include "engine/render/TextureStore.h"
#include "runtime/core/EventLog.h"
#include "runtime/image/FakeImageLoader.h"
#include "runtime/image/WebpDecoder.h"
#include "runtime/image/WebpImageLoader.h"
#include "runtime/support/TempDir.h"

namespace pb::runtime {
namespace {

using test::TempDir;

// A lossless picture whose every pixel differs, with varying alpha.
engine::Bitmap pattern(int w, int h) {
  // Alpha falls by one per column from 255, so a picture 37 wide ends at 219. Up to 255 columns no
  // pixel is fully transparent; wider than 256 the cast would wrap alpha back to 255. Red and
  // green do wrap in the larger pictures, which is harmless here.
  engine::Bitmap b;
  b.width = w;
  b.height = h;
  b.rgba.resize(static_cast<std::size_t>(w) * h * 4);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      auto* p = b.pixel(x, y);
      p[0] = static_cast<std::uint8_t>(x * 7);
      p[1] = static_cast<std::uint8_t>(y * 5);
      p[2] = static_cast<std::uint8_t>(x + y);
      p[3] = static_cast<std::uint8_t>(255 - x);
    }
  return b;
}

std::vector<std::uint8_t> encode(const engine::Bitmap& b) {
  std::uint8_t* out = nullptr;
  // The stride is in bytes, four per pixel. The encoder allocates the output and returns its size,
  // or 0 on failure, which would give an empty vector here.
  std::size_t size = WebPEncodeLosslessRGBA(b.rgba.data(), b.width, b.height, b.width * 4, &out);
  std::vector<std::uint8_t> bytes(out, out + size);
  // The buffer belongs to the WebP library and has to go back through WebPFree, after the copy
  // into the vector is made.
  WebPFree(out);
  return bytes;
}

// A count below bytes.size() writes a file cut short, which the damaged-file test relies on; a
// larger one would read past the vector. The stream is a temporary, so the file is closed on
// return.
void writeBytes(const std::string& path, const std::vector<std::uint8_t>& bytes, std::size_t count) {
  std::ofstream(path, std::ios::binary)
      .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(count));
}

// Tests call start(), then settle(), and read the Outcome afterwards; before the queue is drained
// no callback has run.
class WebpLoaderTest : public ::testing::Test {
 protected:
  struct Outcome {
    int completions = 0;
    int errors = 0;
    int code = 0;
    std::string message;
    engine::Bitmap bitmap;
  };
  // The callbacks write through a reference, so the Outcome must stay alive until the request has
  // delivered or been released. Keep the returned pointer too: a request nobody holds delivers
  // nothing.
  std::shared_ptr<ImageRequest> start(const std::string& path, Outcome& o) {
    return loader.load(
        path,
        [&o](engine::Bitmap&& b) {
          ++o.completions;
          o.bitmap = std::move(b);
        },
        [&o](int code, const std::string& message) {
          ++o.errors;
          o.code = code;
          o.message = message;
        });
  }
  // Two steps are needed: waitIdle lets the workers finish, for at most 20 seconds, and drain then
  // runs the callbacks on this thread. A failed ASSERT leaves only this helper, so the calling
  // test would carry on.
  void settle() {
    ASSERT_TRUE(loader.waitIdle(20000));
    queue.drain();
  }

  // Members are destroyed in reverse order, so the loader goes first, while the log and the queue
  // it was given still exist.
  TempDir dir;
  EventLog log;
  MainThreadQueue queue;
  WebpImageLoader loader{log, queue};
};

TEST_F(WebpLoaderTest, DecodesToPremultipliedRgbaExactly) {
  engine::Bitmap source = pattern(37, 21);
  engine::Bitmap expected = source;
  // The expected bytes come from the engine's own premultiply. As the encoding is lossless, they
  // can be compared byte for byte, with no tolerance.
  engine::premultiplyInPlace(expected);
  auto bytes = encode(source);
  writeBytes(dir.file("1_bg.webp"), bytes, bytes.size());
  Outcome o;
  auto req = start(dir.file("1_bg.webp"), o);
  EXPECT_EQ(o.completions, 0);  // never inside load()
  settle();
  EXPECT_EQ(o.completions, 1);
  EXPECT_EQ(o.errors, 0);
  EXPECT_TRUE(req->isDone());
  EXPECT_EQ(o.bitmap.width, 37);
  EXPECT_EQ(o.bitmap.height, 21);
  EXPECT_TRUE(o.bitmap.premultiplied);
  EXPECT_EQ(o.bitmap.rgba, expected.rgba);
}

// Blocks of one colour each, side by side, 8 pixels square.
engine::Bitmap blocks(const std::vector<std::array<std::uint8_t, 4>>& colours) {
  engine::Bitmap b;
  b.width = 8 * static_cast<int>(colours.size());
  b.height = 8;
  b.rgba.resize(static_cast<std::size_t>(b.width) * b.height * 4);
  for (int y = 0; y < b.height; ++y)
    for (int x = 0; x < b.width; ++x)
      std::copy_n(colours[static_cast<std::size_t>(x / 8)].data(), 4, b.pixel(x, y));
  return b;
}

// The worker premultiplies; the upload must take the bytes as they are, and so must a restore
// that decodes the file again. Drawn over black, a pixel shows its colour times its alpha once:
// twice would show it times alpha squared.
TEST_F(WebpLoaderTest, WorkerPicturePremultipliedExactlyOnceOnScreen) {
  // The second colour should show as 200 * 128 / 255 = 100 in red; multiplied twice it would be
  // 50. White at alpha 64 gives 64 against 16, and alpha 0 must leave black.
  const std::vector<std::array<std::uint8_t, 4>> colours = {
      {200, 100, 50, 255}, {200, 100, 50, 128}, {255, 255, 255, 64}, {90, 180, 30, 0}};
  auto bytes = encode(blocks(colours));
  writeBytes(dir.file("translucent.webp"), bytes, bytes.size());
  auto opaqueBytes = encode(blocks({{10, 20, 30, 255}, {250, 240, 230, 255}}));
  writeBytes(dir.file("opaque.webp"), opaqueBytes, opaqueBytes.size());

  Outcome opaque;
  auto o1 = start(dir.file("opaque.webp"), opaque);
  settle();
  // Nothing to multiply in an opaque picture: its bytes arrive as decoded.
  EXPECT_TRUE(opaque.bitmap.premultiplied);
  EXPECT_EQ(opaque.bitmap.rgba, blocks({{10, 20, 30, 255}, {250, 240, 230, 255}}).rgba);

  Outcome o;
  auto req = start(dir.file("translucent.webp"), o);
  settle();
  ASSERT_EQ(o.completions, 1);
  ASSERT_TRUE(o.bitmap.premultiplied);
  auto renderer = engine::testing::makeRenderer(64, 16);
  ASSERT_TRUE(renderer);
  auto texture =
      renderer->textures().fromReloadable(o.bitmap, 1, loader.reloader(dir.file("translucent.webp")));
  ASSERT_TRUE(texture);
  // Draws the texture at its own size from the top left corner, as two triangles sharing the edge
  // between vertices 1 and 2. White vertex colours leave the texture's colours unchanged.
  auto drawn = [&] {
    renderer->beginFrame();
    engine::Vertex v[4];
    float w = texture->width(), h = texture->height();
    v[0] = {0, 0, 255, 255, 255, 255, 0, 0};
    v[1] = {w, 0, 255, 255, 255, 255, 1, 0};
    v[2] = {0, h, 255, 255, 255, 255, 0, 1};
    v[3] = {w, h, 255, 255, 255, 255, 1, 1};
    const int idx[6] = {0, 1, 2, 1, 3, 2};
    renderer->drawTriangles(texture.get(), v, idx, engine::BlendMode::Normal);
    renderer->endFrame();
    return renderer->captureFrame();
  };
  for (const char* when : {"uploaded", "restored"}) {
    SCOPED_TRACE(when);
    auto frame = drawn();
    ASSERT_TRUE(frame);
    for (std::size_t i = 0; i < colours.size(); ++i) {
      const auto& c = colours[i];
      // Each block is sampled at its middle, away from the edges where neighbours could mix: the
      // second one at x = 12, y = 4.
      engine::testing::expectRgb(*frame, static_cast<int>(i) * 8 + 4, 4, c[0] * c[3] / 255, c[1] * c[3] / 255,
                                 c[2] * c[3] / 255, 2);
    }
    // Restoring at the end of the pass makes the first round see the upload and the second the
    // picture decoded again through the reloader.
    ASSERT_EQ(renderer->textures().restore(false), 0);
  }
  EXPECT_TRUE(renderer->textures().reloads(*texture->root()));
  // The file can be read again whenever it is needed, so the store must not hold a copy of the
  // pixels as well.
  EXPECT_EQ(renderer->textures().keptBytes(), 0u);
}

TEST_F(WebpLoaderTest, DamagedOrMissingFileGivesAnErrorEvent) {
  auto bytes = encode(pattern(64, 64));
  struct Case {
    const char* what;
    std::size_t keep;  // bytes of the good file kept; SIZE_MAX: no file at all
    int code;
  };
  for (Case c :
       {Case{"cut in the data", bytes.size() / 2, kImageCorrupt}, Case{"header only", 30, kImageCorrupt},
        Case{"empty", 0, kImageCorrupt}, Case{"missing", SIZE_MAX, kImageUnreadable}}) {
    SCOPED_TRACE(c.what);
    std::string path = dir.file(std::string(c.what) + ".webp");
    // Skipping the write leaves the path without a file, which is reported as unreadable. The
    // "empty" case does create a file, of zero bytes, and counts as corrupt instead.
    if (c.keep != SIZE_MAX) writeBytes(path, bytes, c.keep);
    Outcome o;
    auto req = start(path, o);
    settle();
    EXPECT_EQ(o.completions, 0);
    EXPECT_EQ(o.errors, 1);
    EXPECT_EQ(o.code, c.code);
    EXPECT_FALSE(o.message.empty());
  }
  Outcome junk;
  // The text has RIFF and WEBP at their proper offsets, so a check of these two marks alone would
  // let it through.
  std::ofstream(dir.file("text.webp")) << "RIFF....WEBPVP8 not really";
  auto req = start(dir.file("text.webp"), junk);
  settle();
  EXPECT_EQ(junk.errors, 1);
}

TEST_F(WebpLoaderTest, ReleasedOrDroppedRequestDeliversNothing) {
  auto bytes = encode(pattern(200, 200));
  writeBytes(dir.file("p.webp"), bytes, bytes.size());
  Outcome released, dropped, kept;
  auto a = start(dir.file("p.webp"), released);
  start(dir.file("p.webp"), dropped);  // the caller keeps no reference
  auto c = start(dir.file("p.webp"), kept);
  // Decoding may not have begun, be under way or be done at this point. The outcome is the same,
  // since delivery waits for the drain.
  a->release();
  settle();
  EXPECT_EQ(released.completions + released.errors, 0);
  EXPECT_EQ(dropped.completions + dropped.errors, 0);
  EXPECT_EQ(kept.completions, 1);
  // Released after decoding finished but before the drain: still nothing.
  Outcome late;
  auto d = start(dir.file("p.webp"), late);
  // settle() is spelled out here so that the release falls between its two steps, when the result
  // is already decoded.
  ASSERT_TRUE(loader.waitIdle(20000));
  d->release();
  queue.drain();
  EXPECT_EQ(late.completions + late.errors, 0);
}

TEST_F(WebpLoaderTest, ManyRequestsAllCompleteOnTheMainThread) {
  auto bytes = encode(pattern(50, 50));
  writeBytes(dir.file("p.webp"), bytes, bytes.size());
  int done = 0;
  bool allOnMain = true;
  // Holding the requests keeps them alive until settle(); dropped ones would stay silent and done
  // would remain 0.
  std::vector<std::shared_ptr<ImageRequest>> reqs;
  for (int i = 0; i < 12; ++i)
    reqs.push_back(loader.load(
        dir.file("p.webp"),
        [&](engine::Bitmap&&) {
          ++done;
          allOnMain = allOnMain && queue.onMainThread();
        },
        nullptr));
  settle();
  EXPECT_EQ(done, 12);
  EXPECT_TRUE(allOnMain);
}

TEST(FakeImageLoader, SkipsReleasedRequests) {
  FakeImageLoader loader;
  int a = 0, b = 0;
  auto ra = loader.load(
      "a.webp", [&](engine::Bitmap&&) { ++a; }, nullptr);
  auto rb = loader.load(
      "b.webp", [&](engine::Bitmap&& bmp) { b = bmp.width; }, nullptr);
  ra->release();
  // A released request no longer counts as pending, so completeNext passes over "a.webp" and gives
  // the 8 x 2 picture to "b.webp". The list of requested paths still has both.
  EXPECT_EQ(loader.pending(), 1);
  EXPECT_TRUE(loader.completeNext(8, 2));
  EXPECT_FALSE(loader.completeNext());
  EXPECT_EQ(a, 0);
  EXPECT_EQ(b, 8);
  EXPECT_EQ(loader.requestedPaths(), (std::vector<std::string>{"a.webp", "b.webp"}));
}

// Paths are UTF-8 throughout; the content of an unzipped copy may sit below a user folder
// named outside ASCII, which Windows reads in its local code page unless told otherwise.
TEST(WebpDecoderFile, APictureBelowAFolderNamedOutsideAsciiIsRead) {
  TempDir dir;
  std::string folder = dir.path() + "/Łucja Zoë";
  // Going through u8string makes the path read the bytes as UTF-8 on every platform. The decoder
  // below gets the plain string and has to do its own conversion to find the same folder.
  std::filesystem::path native(std::u8string(folder.begin(), folder.end()));
  std::filesystem::create_directories(native);
  auto bytes = encode(pattern(9, 4));
  std::ofstream(native / "page.webp", std::ios::binary)
      .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  DecodedImage image = WebpDecoder::decodeFile(folder + "/page.webp");
  EXPECT_EQ(image.errorCode, 0) << image.error;
  EXPECT_EQ(image.bitmap.width, 9);
  EXPECT_EQ(image.bitmap.height, 4);
}

}  // namespace
}  // namespace pb::runtime
