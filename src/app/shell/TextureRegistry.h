// The main object's textures by name: those of the embedded atlases, looked up once the atlases
// are queued, and those composed from containers (button strips and the like); each is made once
// and kept under its name, so every widget that asks again shares it.
#pragma once

#include <map>
#include <memory>
#include <string>

namespace pb::engine {
class AssetLoader;
class DisplayObjectContainer;
class Texture;
}  // namespace pb::engine

namespace pb::runtime {
struct Services;
}

namespace pb {

class TextureRegistry {
 public:
  // Composes on the services' renderer as it is at each call; without one (checks of the
  // widgets alone) a composed texture only stands for its size.
  explicit TextureRegistry(runtime::Services& services);
  ~TextureRegistry();
  TextureRegistry(const TextureRegistry&) = delete;
  TextureRegistry& operator=(const TextureRegistry&) = delete;

  // Takes the loader of the atlases whose textures names are looked up in; returns it.
  engine::AssetLoader& setAtlases(std::unique_ptr<engine::AssetLoader> atlases);
  // The loader of the atlases, null before they are queued.
  engine::AssetLoader* atlases() const { return assets_.get(); }

  // The texture `name`, kept or from the atlases; null when there is none (yet).
  std::shared_ptr<engine::Texture> tx(const std::string& name);
  // Whether a texture is kept under `name`.
  bool isTexture(const std::string& name) const;
  // The texture kept under the sprite's name, or one drawn from the sprite at its size (one
  // image pixel per logical unit) and kept under that name.
  std::shared_ptr<engine::Texture> createTexture(std::shared_ptr<engine::DisplayObjectContainer> sprite);

 private:
  runtime::Services& services_;
  std::map<std::string, std::shared_ptr<engine::Texture>> textures_;
  std::unique_ptr<engine::AssetLoader> assets_;
};

}  // namespace pb
