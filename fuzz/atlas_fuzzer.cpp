// Atlas maps: the XML reader with its limits; every region it returns has a name and finite
// sizes within the limits.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "engine/render/TextureAtlas.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using pb::engine::TextureAtlas;
  std::string_view xml(reinterpret_cast<const char*>(data), size);
  std::string image, error;
  int skipped = 0;
  auto regions = TextureAtlas::parseMap(xml, &image, &error, &skipped);
  if (!regions) return 0;
  for (const auto& r : *regions) {
    const auto& g = r.region;
    if (r.name.empty() || !(g.width >= 0 && g.height >= 0) || std::fabs(g.x) > TextureAtlas::kMaxCoordinate ||
        g.width > TextureAtlas::kMaxCoordinate)
      std::abort();
  }
  return 0;
}
