// The story's pictures: the two phases of loading, the budget and the release rules.
#include "app/books/BookPictures.h"

#include <algorithm>

#include "app/MK.h"
#include "engine/anim/Juggler.h"
#include "engine/render/SdlRenderer.h"
#include "engine/render/Texture.h"
#include "engine/render/TextureStore.h"
#include "runtime/host/Services.h"
#include "runtime/image/ImageLoader.h"
#include "runtime/image/ImageRequest.h"

namespace pb {

// Nothing is decoded here: tx_array stays absent until load(), and until then find() returns null
// and loadNext() does nothing.
BookPictures::BookPictures(runtime::Services& services, runtime::EventLog& log,
                           const std::vector<std::string>& img_array,
                           const std::vector<std::string>& keep_array, const void* owner)
    : rt_(services), log_(log), list_(img_array), keep_(keep_array), owner_(owner) {}

BookPictures::~BookPictures() {
  if (request_) request_->release();
}

// The result is the key in tx_array and loaders_array and the form in which kept names are
// compared, so all of them must go through the same stripping.
std::string BookPictures::textureName(const std::string& entry) {
  return MK::getFileNameBase(entry, {"jpg", "png"});
}

unsigned BookPictures::scenePrefix(const std::string& name) {
  // At most two characters are read, so a scene number runs from 0 to 99. A name with no leading
  // digit gives 0, which is never above the current scene, so unloadTx() lets such a picture go at
  // its first call unless it is kept.
  std::string digits = name.size() > 1 && name[1] == '_' ? name.substr(0, 1) : name.substr(0, 2);
  unsigned n = 0;
  for (char c : digits) {
    if (c < '0' || c > '9') break;
    n = n * 10 + static_cast<unsigned>(c - '0');
  }
  return n;
}

std::string BookPictures::pictureFile(const std::string& entry) {
  // The folder name goes because the callers prepend contentDir, which stands for it.
  // "content/book2/4_o1.jpg" loses 8 characters and then swaps its 4-character ending, giving
  // "book2/4_o1.webp"; an entry with neither ending keeps its own.
  std::string file = entry.starts_with("content/") ? entry.substr(8) : entry;
  if (auto at = file.find(".jpg"); at != std::string::npos) {
    file.replace(at, 4, ".webp");
  } else if (auto png = file.find(".png"); png != std::string::npos) {
    file.replace(png, 4, ".webp");
  }
  return file;
}

// The caller shares ownership, so a texture it holds outlives the release of its table entry.
std::shared_ptr<engine::Texture> BookPictures::find(const std::string& name) const {
  if (!tx_array) return nullptr;
  auto it = tx_array->find(name);
  return it == tx_array->end() ? nullptr : it->second;
}

std::size_t BookPictures::heldPictureBytes() const {
  std::size_t held = 0;
  if (tx_array) {
    for (const auto& [name, texture] : *tx_array) {
      if (texture && texture->root()) held += texture->root()->bytes();
    }
  }
  return held;
}

// The order matters: releaseAll() drops the old tables, the new number disowns old callbacks, and
// the tables must exist before loadNext(), which returns at once without them.
void BookPictures::load() {
  releaseAll();
  ++opening_;
  tx_array.emplace();
  loaders_array.emplace();
  _imgIndex = 0;
  loadNext();
}

// Starts one decode and leaves _imgIndex alone; the two callbacks advance it, so a single picture
// is under way at a time.
void BookPictures::loadNext() {
  if (!tx_array || _imgIndex >= list_.size()) return;
  unsigned opening = opening_;
  std::string path = rt_.contentDir + pictureFile(list_[_imgIndex]);
  auto* images = rt_.images;
  // Without a decoder each picture fails in turn through the usual path, so the index still
  // reaches the end of the list.
  if (!images) {
    onLoadError(opening, runtime::kImageUnreadable, "no picture decoder");
    return;
  }
  std::size_t held = heldPictureBytes();
  // Clamped because the sizes are unsigned: with 250 MB held, 240 - 250 would wrap to a huge
  // allowance instead of 0. With 100 MB held, 140 MB are left.
  std::size_t left = held < kPictureBudgetBytes ? kPictureBudgetBytes - held : 0;
  request_ = images->load(
      path, left, [this, opening](engine::Bitmap&& bitmap) { onLoadComplete(opening, std::move(bitmap)); },
      [this, opening](int code, const std::string& message) { onLoadError(opening, code, message); });
}

void BookPictures::onLoadComplete(unsigned opening, engine::Bitmap&& bitmap) {
  // A decode that finishes after its opening was left must not reach the next opening's tables.
  if (opening != opening_ || !tx_array || _imgIndex >= list_.size()) return;
  // Taken out first, since afterPicture() may start the next decode and put its request in the
  // same member.
  auto request = std::move(request_);
  std::string name = textureName(list_[_imgIndex]);
  if (auto texture = makeTexture(std::move(bitmap), rt_.contentDir + pictureFile(list_[_imgIndex]))) {
    texture->name = name;
    (*tx_array)[name] = texture;
  } else {
    MK::traceCS(log_, "ViewBook", MK::getFunctionName(), name, "no texture made");
  }
  // Filed even when no texture was made, so that unloadTx() or releaseAll() releases it later.
  if (request) (*loaders_array)[name] = request;
  ++_imgIndex;
  afterPicture();
}

void BookPictures::onLoadError(unsigned opening, int code, const std::string& message) {
  if (opening != opening_ || !tx_array || _imgIndex >= list_.size()) return;
  // A failed request is not filed in loaders_array and adds no texture, so find() has nothing to
  // give for this picture.
  request_.reset();
  MK::traceCS(log_, "ViewBook", MK::getFunctionName(), list_[_imgIndex], code, message);
  if (code == runtime::kImageTooLarge) {
    MK::traceCS(log_, "ViewBook", "picture refused as too large for the book's budget",
                textureName(list_[_imgIndex]), "held", heldPictureBytes(), "budget", kPictureBudgetBytes);
  }
  // The picture counts as done: the half mark and the rest of the book must still be reached.
  ++_imgIndex;
  afterPicture();
}

// Chooses the pace from the number of pictures done. With 7 pictures the half mark is 4: the first
// four follow one another directly, the fifth to seventh each wait 3.5 s, and after the seventh
// nothing is scheduled.
void BookPictures::afterPicture() {
  if (_imgIndex < halfMark()) {
    loadNext();
  } else if (_imgIndex < list_.size()) {
    rt_.engineJuggler->delayedCall([this] { loadNext(); }, 3.5, {owner_, "loadNext"});
  }
}

std::shared_ptr<engine::Texture> BookPictures::makeTexture(engine::Bitmap&& bitmap, const std::string& path) {
  if (bitmap.isEmpty()) return nullptr;
  if (auto* renderer = rt_.renderer) {
    // No copy of the pixels stays in memory: after a lost device the file is decoded again. A
    // background goes to the GPU over a few frames.
    auto* images = rt_.images;
    return renderer->textures().fromReloadable(std::move(bitmap), 1,
                                               images ? images->reloader(path) : nullptr);
  }
  // Without a renderer (checks of the view alone) the texture only stands for its size.
  return std::make_shared<engine::Texture>(
      std::make_shared<engine::TextureRoot>(bitmap.width, bitmap.height, 1));
}

// Goes by the picture list rather than the table, so names not loaded or already released are
// simply passed over. With currentScene 5, "4_o1" and "5_h3" go and "12_bg" stays. Loading is not
// touched: the index and the timed call go on.
void BookPictures::unloadTx(unsigned currentScene) {
  if (!tx_array) return;
  for (const auto& entry : list_) {
    std::string name = textureName(entry);
    if (scenePrefix(name) > currentScene) continue;
    if (std::find(keep_.begin(), keep_.end(), name) != keep_.end()) continue;
    tx_array->erase(name);
    if (loaders_array) {
      if (auto it = loaders_array->find(name); it != loaders_array->end()) {
        if (it->second) it->second->release();
        loaders_array->erase(it);
      }
    }
  }
}

// Can be called repeatedly, or before any load(). opening_ is not raised here: until the next
// load() a late callback is stopped by the absent tx_array, and after it by the old opening
// number.
void BookPictures::releaseAll() {
  rt_.engineJuggler->removeDelayedCalls({owner_, "loadNext"});
  if (request_) {
    request_->release();
    request_.reset();
  }
  if (loaders_array) {
    for (auto& [name, request] : *loaders_array) {
      if (request) request->release();
    }
  }
  loaders_array.reset();
  tx_array.reset();
}

}  // namespace pb
