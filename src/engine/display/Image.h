// A picture: a quad that shows a texture (a whole picture, a region of an atlas or a composed
// texture), tinted by its colour (white: unchanged). Its size comes from the texture; a trimmed
// atlas region keeps the size of its untrimmed frame.
//
// Stable: every public member below.
#pragma once

#include <memory>

#include "engine/display/Quad.h"

namespace pb::engine {

class Texture;

class Image : public Quad {
 public:
  // Takes the texture's size; a null texture gives an empty image.
  explicit Image(std::shared_ptr<Texture> texture);

  const std::shared_ptr<Texture>& texture() const { return texture_; }
  // Shows another texture in the current size (an image that has no size yet takes the new
  // texture's); call readjustSize() to take the new texture's size.
  void setTexture(std::shared_ptr<Texture> texture);
  // Sets the unscaled size to the texture's size.
  void readjustSize();

  void render(RenderState& state) override;
  // Also releases the texture.
  void dispose() override;

 private:
  std::shared_ptr<Texture> texture_;
};

}  // namespace pb::engine
