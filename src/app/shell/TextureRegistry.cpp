// The texture registry: a cache by name over the atlases and the composed textures.
#include "app/shell/TextureRegistry.h"

#include <algorithm>

#include "engine/display/DisplayObjectContainer.h"
#include "engine/render/AssetLoader.h"
#include "engine/render/SdlRenderer.h"
#include "engine/render/Texture.h"
#include "runtime/host/Services.h"

namespace pb {

TextureRegistry::TextureRegistry(runtime::Services& services) : services_(services) {}

TextureRegistry::~TextureRegistry() = default;

engine::AssetLoader& TextureRegistry::setAtlases(std::unique_ptr<engine::AssetLoader> atlases) {
  assets_ = std::move(atlases);
  return *assets_;
}

std::shared_ptr<engine::Texture> TextureRegistry::tx(const std::string& name) {
  if (auto it = textures_.find(name); it != textures_.end()) return it->second;
  if (!assets_) return nullptr;
  auto t = assets_->getTexture(name);
  if (t) textures_[name] = t;
  return t;
}

bool TextureRegistry::isTexture(const std::string& name) const {
  return textures_.count(name) > 0;
}

std::shared_ptr<engine::Texture> TextureRegistry::createTexture(
    std::shared_ptr<engine::DisplayObjectContainer> sprite) {
  const std::string name = sprite->name();
  if (auto it = textures_.find(name); it != textures_.end()) return it->second;
  int w = static_cast<int>(sprite->width());
  int h = static_cast<int>(sprite->height());
  std::shared_ptr<engine::Texture> t;
  if (services_.renderer && w > 0 && h > 0) {
    // One image pixel per logical unit, whatever the screen's density. The renderer keeps the
    // sprite to draw the texture again after a lost device.
    t = services_.renderer->renderToTexture(std::move(sprite), w, h, 1.0f);
  }
  if (!t) t = engine::Texture::empty(static_cast<float>(std::max(w, 1)), static_cast<float>(std::max(h, 1)));
  t->name = name;
  textures_[name] = t;
  return t;
}

}  // namespace pb
