// Texture regions and the count of live GPU bytes.
#include "engine/render/Texture.h"

#include <atomic>

namespace pb::engine {

namespace {
std::atomic<std::size_t> gLiveBytes{0};
}

TextureRoot::TextureRoot(int pixelWidth, int pixelHeight, float scale, bool premultiplied)
    : pixelWidth_(pixelWidth),
      pixelHeight_(pixelHeight),
      scale_(scale > 0 ? scale : 1),
      premultiplied_(premultiplied) {
  // The count follows the pixel size, not the native handle, so a root without a renderer counts
  // too. A 1024 by 512 picture adds 2,097,152 bytes, and since the size never changes the
  // destructor takes off the same amount.
  gLiveBytes += bytes();
}

TextureRoot::~TextureRoot() {
  if (native_ && release_) release_(native_);
  gLiveBytes -= bytes();
}

void TextureRoot::setNative(void* handle, std::function<void(void*)> release) {
  // The old handle goes to its own callback while native() still returns it; TextureStore's
  // callback compares the two. Setting the same handle again releases nothing and leaves the
  // generation alone, and only the callback is replaced.
  if (native_ && release_ && native_ != handle) release_(native_);
  if (native_ != handle) ++nativeGeneration_;
  native_ = handle;
  release_ = std::move(release);
}

std::size_t TextureRoot::liveBytes() {
  return gLiveBytes.load();
}

Texture::Texture(std::shared_ptr<TextureRoot> root) : root_(std::move(root)) {
  // A 512 pixel wide root at scale 2 is 256 units wide.
  if (root_) region_ = {0, 0, root_->pixelWidth() / root_->scale(), root_->pixelHeight() / root_->scale()};
}

std::shared_ptr<Texture> Texture::sub(const std::shared_ptr<Texture>& parent, Rect region,
                                      std::optional<Rect> frame) {
  auto t = std::make_shared<Texture>(parent->root_);
  // The parent's pixels start at its own region's origin (its frame only pads around them).
  t->region_ = {parent->region_.x + region.x, parent->region_.y + region.y, region.width, region.height};
  t->frame_ = frame;
  return t;
}

std::shared_ptr<Texture> Texture::empty(float width, float height) {
  auto t = std::make_shared<Texture>(nullptr);
  t->region_ = {0, 0, width, height};
  return t;
}

Rect Texture::contentRect() const {
  if (!frame_) return {0, 0, region_.width, region_.height};
  // A frame x of -5 puts the pixels 5 units in from the left edge.
  return {-frame_->x, -frame_->y, region_.width, region_.height};
}

Rect Texture::uvRect() const {
  // Without a picture, or with a side of zero, the full square is returned, which also avoids a
  // division by zero.
  if (!root_ || root_->pixelWidth() == 0 || root_->pixelHeight() == 0) return {0, 0, 1, 1};
  float w = root_->pixelWidth() / root_->scale(), h = root_->pixelHeight() / root_->scale();
  return {region_.x / w, region_.y / h, region_.width / w, region_.height / h};
}

float Texture::scale() const {
  return root_ ? root_->scale() : 1.0f;
}

}  // namespace pb::engine
