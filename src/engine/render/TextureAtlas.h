// One atlas: a picture plus an XML map naming rectangles in it. Each named rectangle is
// served as a texture of its own; trimmed pictures keep their original frame.
#pragma once

#include <cstddef>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/Texture.h"

namespace pb::engine {

// A sub-picture as the map describes it, in the atlas picture's logical units.
struct AtlasRegion {
  std::string name;
  Rect region;
  std::optional<Rect> frame;  // frameX, frameY (zero or negative), frameWidth, frameHeight
  bool rotated = false;       // maps may mark a region turned a quarter turn; kept for reporting
};

class TextureAtlas {
 public:
  // Limits of a map, checked before it is parsed and on every region: a map is outside input.
  static constexpr std::size_t kMaxMapBytes = 4u << 20;
  static constexpr int kMaxRegions = 65536;
  static constexpr float kMaxCoordinate = 65536;  // pixels, any position or size
  static constexpr std::size_t kMaxNameBytes = 256;

  // Parses `<TextureAtlas imagePath><SubTexture name x y width height [frameX frameY
  // frameWidth frameHeight]/>...`. Regions with a missing, overlong name, a missing size, a
  // negative size or a value beyond kMaxCoordinate are skipped and counted in `skipped`.
  // Nothing when the text is not such a map, is larger than kMaxMapBytes or holds more than
  // kMaxRegions regions.
  static std::optional<std::vector<AtlasRegion>> parseMap(std::string_view xml,
                                                          std::string* imagePath = nullptr,
                                                          std::string* error = nullptr,
                                                          int* skipped = nullptr);

  TextureAtlas(std::shared_ptr<Texture> texture, std::vector<AtlasRegion> regions);

  // The sub-texture of that name, or null; the same object on every call.
  std::shared_ptr<Texture> texture(const std::string& name) const;
  // Names starting with `prefix`, sorted.
  std::vector<std::string> names(std::string_view prefix = {}) const;
  const std::shared_ptr<Texture>& atlasTexture() const { return texture_; }
  std::size_t size() const { return subs_.size(); }

 private:
  std::shared_ptr<Texture> texture_;
  std::map<std::string, std::shared_ptr<Texture>, std::less<>> subs_;
};

}  // namespace pb::engine
