// Pictures: a quad mapped with a texture region, trimmed frames placed inside their full size.
#include "engine/display/Image.h"

#include "engine/display/RenderState.h"
#include "engine/render/Texture.h"

namespace pb::engine {

Image::Image(std::shared_ptr<Texture> texture)
    : Quad(texture ? texture->width() : 0, texture ? texture->height() : 0), texture_(std::move(texture)) {}

void Image::setTexture(std::shared_ptr<Texture> texture) {
  if (texture == texture_) return;
  bool hadNoSize = size_.x == 0 && size_.y == 0;
  texture_ = std::move(texture);
  if (hadNoSize) readjustSize();
  setRequiresRedraw();
}

void Image::readjustSize() {
  if (texture_) setSize(texture_->width(), texture_->height());
}

void Image::render(RenderState& state) {
  if (!texture_) {
    Quad::render(state);
    return;
  }
  float tw = texture_->width(), th = texture_->height();
  if (tw <= 0 || th <= 0) return;
  // The texture's pixels may cover only part of its logical frame; scale that part with the size.
  Rect content = texture_->contentRect();
  float sx = size_.x / tw, sy = size_.y / th;
  Rect area{content.x * sx, content.y * sy, content.width * sx, content.height * sy};
  renderRect(state, area, texture_.get(), texture_->uvRect());
}

void Image::dispose() {
  texture_.reset();
  Quad::dispose();
}

}  // namespace pb::engine
