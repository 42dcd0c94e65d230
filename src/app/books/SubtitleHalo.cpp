// Black at full resolution: the ring's edge stays as crisp as the letters it outlines.
#include "app/books/SubtitleHalo.h"

#include "engine/filters/GlowFilter.h"

namespace pb {

std::shared_ptr<engine::GlowFilter> SubtitleHalo::make() {
  return std::make_shared<engine::GlowFilter>(0x000000, kStrength, kSoftness, 1.0f);
}

}  // namespace pb
