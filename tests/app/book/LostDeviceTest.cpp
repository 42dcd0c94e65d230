// A lost GPU device while a story is open: every texture of the story and of the home screen
// comes back, the story's pictures decoded again from their files (no copy of their pixels is
// kept in memory) and the atlases from the data built into the program.
#include <gtest/gtest.h>
#include <webp/encode.h>

#include <fstream>
#include <map>
#include <set>

#include "app/book/BookHarness.h"
#include "app/views/Content.h"
#include "app/views/ViewBook.h"
#include "engine/display/Image.h"
#include "engine/display/Stage.h"
#include "engine/render/SdlRenderer.h"
#include "engine/render/Texture.h"

namespace pb {
namespace {

bool writeSolid(const std::string& path, std::uint8_t r, std::uint8_t g, std::uint8_t b) {
  const int w = 16, h = 8;
  std::vector<std::uint8_t> rgba(static_cast<std::size_t>(w) * h * 4);
  for (std::size_t i = 0; i < rgba.size(); i += 4)
    rgba[i] = r, rgba[i + 1] = g, rgba[i + 2] = b, rgba[i + 3] = 255;
  std::uint8_t* out = nullptr;
  std::size_t size = WebPEncodeLosslessRGBA(rgba.data(), w, h, w * 4, &out);
  if (!size) return false;
  std::ofstream f(path, std::ios::binary | std::ios::trunc);
  f.write(reinterpret_cast<const char*>(out), static_cast<std::streamsize>(size));
  WebPFree(out);
  return static_cast<bool>(f);
}

// The roots behind every image below `object`, with the native handle each has now.
void collectImages(engine::DisplayObject& object, std::map<engine::TextureRoot*, void*>& roots) {
  if (auto* image = dynamic_cast<engine::Image*>(&object)) {
    if (image->texture() && image->texture()->root()) {
      roots[image->texture()->root().get()] = image->texture()->root()->native();
    }
  }
  if (auto* container = dynamic_cast<engine::DisplayObjectContainer*>(&object)) {
    for (int i = 0; i < container->numChildren(); ++i) collectImages(*container->getChildAt(i), roots);
  }
}

// The colour the renderer draws for the middle of a texture stretched over a whole stage.
std::array<int, 3> drawnColour(engine::SdlRenderer& r, const std::shared_ptr<engine::Texture>& texture) {
  engine::Stage probe(r.stageWidth(), r.stageHeight());
  auto image = std::make_shared<engine::Image>(texture);
  image->setWidth(r.stageWidth());
  image->setHeight(r.stageHeight());
  probe.addChild(image);
  r.drawStage(probe, true);
  auto frame = r.captureFrame();
  r.present();
  if (!frame) return {-1, -1, -1};
  const std::uint8_t* p = frame->pixel(frame->width / 2, frame->height / 2);
  return {p[0], p[1], p[2]};
}

TEST(LostDevice, RestoresEveryTextureOfTheOpenStoryAndTheHomeScreenFromTheirFiles) {
  test::BookHarness h;
  ASSERT_TRUE(h.startApp());
  ViewBook* book = h.book("book1");
  ASSERT_NE(book, nullptr);
  int n = 0;
  for (const auto& entry : book->img_array) {
    ++n;
    std::string file = h.contentDir() + BookPictures::pictureFile(entry);
    std::filesystem::create_directories(std::filesystem::path(file).parent_path());
    ASSERT_TRUE(writeSolid(file, static_cast<std::uint8_t>(n * 9), 40, 200));
  }
  h.advance(8);
  h.main().content->changeView("book1");
  ASSERT_TRUE(h.runUntil([&] { return book->imgIndex() >= book->halfMark(); }, 30));
  ASSERT_TRUE(book->pictures().tx_array && !book->pictures().tx_array->empty());

  auto* renderer = h.host().services().renderer;
  ASSERT_NE(renderer, nullptr);
  auto& store = renderer->textures();
  std::map<engine::TextureRoot*, void*> story, home;
  for (const auto& [name, texture] : *book->pictures().tx_array) {
    ASSERT_TRUE(texture && texture->root()) << name;
    story[texture->root().get()] = texture->root()->native();
    // The picture lives on the GPU only; its file is the source for a restore.
    EXPECT_EQ(store.source(*texture->root()), nullptr) << name;
    EXPECT_TRUE(store.reloads(*texture->root())) << name;
  }
  collectImages(*h.main().content->view("home"), home);
  ASSERT_GT(home.size(), 3u);

  // The first picture's file changes on disk: only a restore that decodes the file again shows
  // the new colour.
  const std::string first = BookPictures::textureName(book->img_array[0]);
  auto firstTexture = book->pictures().tx_array->at(first);
  ASSERT_TRUE(writeSolid(h.contentDir() + BookPictures::pictureFile(book->img_array[0]), 250, 10, 10));
  auto before = drawnColour(*renderer, firstTexture);
  EXPECT_NEAR(before[0], 9, 3);

  EXPECT_EQ(store.restore(false), 0);
  for (auto* roots : {&story, &home}) {
    for (const auto& [root, oldNative] : *roots) {
      EXPECT_NE(root->native(), nullptr);
      EXPECT_NE(root->native(), oldNative);
    }
  }
  auto after = drawnColour(*renderer, firstTexture);
  EXPECT_NEAR(after[0], 250, 3);
  EXPECT_NEAR(after[1], 10, 3);
  EXPECT_NEAR(after[2], 10, 3);
  // Atlas pictures come back from the program's own data, not from kept pixels either.
  std::set<const engine::TextureRoot*> atlasRoots;
  for (const auto& [root, native] : home)
    if (!store.source(*root)) atlasRoots.insert(root);
  EXPECT_FALSE(atlasRoots.empty());
  for (const auto* root : atlasRoots) EXPECT_TRUE(store.reloads(*root));
}

}  // namespace
}  // namespace pb
