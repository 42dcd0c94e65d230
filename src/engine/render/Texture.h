// Textures as the display list sees them: a rectangle of a root picture held by the renderer,
// with a logical size (pixels divided by the texture's scale) and an optional frame, as the
// atlas maps describe trimmed pictures.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/geom/Geometry.h"

namespace pb::engine {

// A whole picture on the GPU. The renderer creates it and may recreate its native handle
// after a lost device; textures keep it alive through shared ownership.
class TextureRoot {
 public:
  TextureRoot(int pixelWidth, int pixelHeight, float scale, bool premultiplied = true);
  virtual ~TextureRoot();
  TextureRoot(const TextureRoot&) = delete;
  TextureRoot& operator=(const TextureRoot&) = delete;

  int pixelWidth() const { return pixelWidth_; }
  int pixelHeight() const { return pixelHeight_; }
  // Pixels per logical unit; 1 for most pictures.
  float scale() const { return scale_; }
  bool premultiplied() const { return premultiplied_; }
  // Renderer-specific handle (an SDL_Texture*), null in tests without a renderer.
  void* native() const { return native_; }
  void setNative(void* handle, std::function<void(void*)> release);
  // Grows whenever the native handle is replaced (a restore after a lost device): a drawing made
  // into the old handle of a target without a recipe is gone.
  std::uint64_t nativeGeneration() const { return nativeGeneration_; }
  // Bytes of GPU memory this picture holds, counted in the live-bytes figure.
  std::size_t bytes() const { return static_cast<std::size_t>(pixelWidth_) * pixelHeight_ * 4; }

  // Total bytes of every root picture alive in the process.
  static std::size_t liveBytes();

 private:
  int pixelWidth_;
  int pixelHeight_;
  float scale_;
  bool premultiplied_;
  void* native_ = nullptr;
  std::uint64_t nativeGeneration_ = 0;
  std::function<void(void*)> release_;
};

class Texture {
 public:
  // The whole of a root picture.
  explicit Texture(std::shared_ptr<TextureRoot> root);
  // A region (in the parent's logical units) of a texture, optionally inside a larger frame:
  // `frame` is the frame rectangle relative to the region's top left, as in atlas maps
  // (frameX and frameY zero or negative).
  static std::shared_ptr<Texture> sub(const std::shared_ptr<Texture>& parent, Rect region,
                                      std::optional<Rect> frame = std::nullopt);
  // A texture with no picture behind it, of the given logical size (tests, placeholders).
  static std::shared_ptr<Texture> empty(float width, float height);

  // Logical size: the frame's when there is one, else the region's.
  float width() const { return frame_ ? frame_->width : region_.width; }
  float height() const { return frame_ ? frame_->height : region_.height; }
  // Where the pixels lie inside the logical rectangle (0, 0, width, height).
  Rect contentRect() const;
  // The region in texture coordinates of the root picture (0 to 1).
  Rect uvRect() const;
  float scale() const;
  const std::shared_ptr<TextureRoot>& root() const { return root_; }
  // Region in the root picture's logical units.
  const Rect& region() const { return region_; }
  const std::optional<Rect>& frame() const { return frame_; }

  std::string name;  // registry name, for dumps and traces

 private:
  std::shared_ptr<TextureRoot> root_;
  Rect region_;
  std::optional<Rect> frame_;
};

}  // namespace pb::engine
