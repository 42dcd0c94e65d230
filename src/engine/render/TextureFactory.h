// Texture services that display objects and filters need while drawing: textures from
// bitmaps made on the CPU (text, blurred glows), the pixels of a drawn texture and the coverage
// of a picture kept on the CPU. The SDL renderer provides them next to its offscreen surfaces;
// a RenderState hands them out through its offscreen factory.
#pragma once

#include <memory>
#include <optional>

#include "engine/render/AlphaPlane.h"
#include "engine/render/Bitmap.h"

namespace pb::engine {

class Texture;
class TextureRoot;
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
  // The alpha of a whole root picture held on the CPU, so that nothing is read back from the
  // GPU; null when it holds none.
  virtual std::shared_ptr<const AlphaPlane> coverage(const TextureRoot&) { return nullptr; }

  // The factory behind an offscreen factory, when it offers one.
  static TextureFactory* from(OffscreenFactory* offscreen);
};

}  // namespace pb::engine
