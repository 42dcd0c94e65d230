// The story view's pictures: decoded one at a time, the first half back to back and the rest
// 3.5 s apart while the story plays, released scene by scene and all on leaving.
#include <algorithm>

#include "app/MK.h"
#include "app/Main.h"
#include "app/ui/ProgressBar.h"
#include "app/utils/Audio.h"
#include "app/views/ViewBook.h"
#include "engine/anim/Juggler.h"
#include "engine/render/SdlRenderer.h"
#include "engine/render/Texture.h"
#include "engine/render/TextureStore.h"
#include "runtime/host/Services.h"
#include "runtime/image/ImageLoader.h"
#include "runtime/image/ImageRequest.h"

namespace pb {

std::string ViewBook::textureName(const std::string& entry) {
  return MK::getFileNameBase(entry, {"jpg", "png"});
}

unsigned ViewBook::scenePrefix(const std::string& name) {
  std::string digits = name.size() > 1 && name[1] == '_' ? name.substr(0, 1) : name.substr(0, 2);
  unsigned n = 0;
  for (char c : digits) {
    if (c < '0' || c > '9') break;
    n = n * 10 + static_cast<unsigned>(c - '0');
  }
  return n;
}

std::string ViewBook::pictureFile(const std::string& entry) {
  std::string file = entry.starts_with("content/") ? entry.substr(8) : entry;
  if (auto at = file.find(".jpg"); at != std::string::npos) {
    file.replace(at, 4, ".webp");
  } else if (auto png = file.find(".png"); png != std::string::npos) {
    file.replace(png, 4, ".webp");
  }
  return file;
}

std::size_t ViewBook::heldPictureBytes() const {
  std::size_t held = 0;
  if (tx_array) {
    for (const auto& [name, texture] : *tx_array) {
      if (texture && texture->root()) held += texture->root()->bytes();
    }
  }
  return held;
}

void ViewBook::openWhenContentReady() {
  unsigned opening = opening_;
  auto progress = [this](double fraction) {
    if (!contentBar_) {
      contentBar_ = std::make_shared<ProgressBar>(720.0f, 18.0f);
      contentBar_->setName("contentProgress");  // for dumps and tests
    }
    contentBar_->setPosition(static_cast<float>(centerX()), static_cast<float>(centerY()));
    contentBar_->setFraction(fraction);
    if (contentBar_->parent() != this) addChild(contentBar_);
  };
  contentWait_.begin(m.log(), m.rt().packages, m.juggler(), key("content"), name(), progress, [this, opening] {
    if (opening != opening_) return;
    if (contentBar_) contentBar_->removeFromParent();
    load();
    m.juggler().delayedCall([this] { start(); }, 0.7, key("start"));
  });
}

void ViewBook::load() {
  releaseAll();
  tx_array.emplace();
  loaders_array.emplace();
  _imgIndex = 0;
  loadNext();
}

void ViewBook::loadNext() {
  if (!tx_array || _imgIndex >= img_array.size()) return;
  unsigned opening = opening_;
  std::string path = m.rt().contentDir + pictureFile(img_array[_imgIndex]);
  auto* images = m.rt().images;
  if (!images) {
    onLoadError(opening, runtime::kImageUnreadable, "no picture decoder");
    return;
  }
  std::size_t held = heldPictureBytes();
  std::size_t left = held < kPictureBudgetBytes ? kPictureBudgetBytes - held : 0;
  request_ = images->load(
      path, left, [this, opening](engine::Bitmap&& bitmap) { onLoadComplete(opening, std::move(bitmap)); },
      [this, opening](int code, const std::string& message) { onLoadError(opening, code, message); });
}

void ViewBook::onLoadComplete(unsigned opening, engine::Bitmap&& bitmap) {
  // A decode that finishes after its opening was left must not reach the next opening's tables.
  if (opening != opening_ || !tx_array || _imgIndex >= img_array.size()) return;
  auto request = std::move(request_);
  std::string name = textureName(img_array[_imgIndex]);
  if (auto texture = makeTexture(std::move(bitmap), m.rt().contentDir + pictureFile(img_array[_imgIndex]))) {
    texture->name = name;
    (*tx_array)[name] = texture;
  } else {
    MK::traceCS(m.log(), "ViewBook", MK::getFunctionName(), name, "no texture made");
  }
  if (request) (*loaders_array)[name] = request;
  ++_imgIndex;
  afterPicture();
}

void ViewBook::onLoadError(unsigned opening, int code, const std::string& message) {
  if (opening != opening_ || !tx_array || _imgIndex >= img_array.size()) return;
  request_.reset();
  MK::traceCS(m.log(), "ViewBook", MK::getFunctionName(), img_array[_imgIndex], code, message);
  if (code == runtime::kImageTooLarge) {
    MK::traceCS(m.log(), "ViewBook", "picture refused as too large for the book's budget",
                textureName(img_array[_imgIndex]), "held", heldPictureBytes(), "budget", kPictureBudgetBytes);
  }
  // The picture counts as done: the half mark and the rest of the book must still be reached.
  ++_imgIndex;
  afterPicture();
}

void ViewBook::afterPicture() {
  if (_imgIndex < halfMark()) {
    loadNext();
  } else if (_imgIndex < img_array.size()) {
    m.juggler().delayedCall([this] { loadNext(); }, 3.5, key("loadNext"));
  }
}

std::shared_ptr<engine::Texture> ViewBook::makeTexture(engine::Bitmap&& bitmap, const std::string& path) {
  if (bitmap.isEmpty()) return nullptr;
  if (auto* renderer = m.rt().renderer) {
    // No copy of the pixels stays in memory: after a lost device the file is decoded again. A
    // background goes to the GPU over a few frames.
    auto* images = m.rt().images;
    return renderer->textures().fromReloadable(std::move(bitmap), 1,
                                               images ? images->reloader(path) : nullptr);
  }
  // Without a renderer (checks of the view alone) the texture only stands for its size.
  return std::make_shared<engine::Texture>(
      std::make_shared<engine::TextureRoot>(bitmap.width, bitmap.height, 1));
}

void ViewBook::unloadTx() {
  if (!tx_array) return;
  for (const auto& entry : img_array) {
    std::string name = textureName(entry);
    if (scenePrefix(name) > _currentScene) continue;
    if (std::find(keep_array.begin(), keep_array.end(), name) != keep_array.end()) continue;
    tx_array->erase(name);
    if (loaders_array) {
      if (auto it = loaders_array->find(name); it != loaders_array->end()) {
        if (it->second) it->second->release();
        loaders_array->erase(it);
      }
    }
  }
}

void ViewBook::releaseMemory() {
  if (m.audio) m.audio->releaseStopped();
  // The allocator is asked once the fades of the music and the narration have let go of their
  // sounds; nothing waits for it.
  m.freeJuggler().delayedCall(
      [this] {
        if (m.rt().releaseMemory) m.rt().releaseMemory();
      },
      1.2, key("releaseMemory"));
}

void ViewBook::releaseAll() {
  m.juggler().removeDelayedCalls(key("loadNext"));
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
