// Texture services that display objects and filters need while drawing: textures from
// bitmaps made on the CPU (text, blurred glows) and the pixels of a drawn texture. The SDL
// renderer provides them next to its offscreen surfaces; a RenderState hands them out through
// its offscreen factory.
#pragma once

#include <functional>
#include <memory>
#include <optional>

#include "engine/render/Bitmap.h"

namespace pb::engine {

class Texture;
class OffscreenFactory;

class TextureFactory {
 public:
  virtual ~TextureFactory() = default;
  // A texture of a bitmap (straight alpha, or premultiplied when marked so) at `scale` pixels
  // per unit; null on failure. A bitmap given up by the caller is kept without a copy.
  virtual std::shared_ptr<Texture> createTexture(Bitmap bitmap, float scale) = 0;
  // Replaces the pixels of a texture made here; false when the sizes differ.
  virtual bool updateTexture(const Texture& texture, const Bitmap& bitmap) = 0;
  // The pixels of a whole root picture (straight alpha unless marked premultiplied), or nothing.
  virtual std::optional<Bitmap> readPixels(const Texture& texture) = 0;
  // The same without waiting for the GPU: `done` gets the pixels (or nothing) once the frames
  // that drew the texture are finished, before a later frame draws anything. Reading a texture
  // drawn in the frame under way would wait for everything queued before it. This factory has
  // its pixels at hand and answers at once.
  using PixelsDone = std::function<void(std::optional<Bitmap>)>;
  virtual void readPixelsLater(std::shared_ptr<Texture> texture, PixelsDone done) {
    done(texture ? readPixels(*texture) : std::nullopt);
  }

  // The factory behind an offscreen factory, when it offers one.
  static TextureFactory* from(OffscreenFactory* offscreen);
};

}  // namespace pb::engine
