// The dark halo that keeps a subtitle readable on any picture. White letters over white cloud or
// pale sand read only against what the halo puts between them and the picture, so the halo is
// opaque for a tenth of the largest subtitle size (the Arabic one, whose strokes are thinnest)
// round every stroke, and fades out soon after, so the picture stays in view between the rows.
// It is one glow filter: made once per line from the text's own pixels, on a worker ahead of time.
#pragma once

#include <memory>

namespace pb::engine {
class GlowFilter;
}

namespace pb {

class SubtitleHalo {
 public:
  // Glow strength and softness (stage units): an opaque ring of (strength - 1) x softness x
  // GlowFilter::kSpreadPerStrength = 8.5 units, then a fade that is gone 30 units further out.
  static constexpr float kStrength = 2.0f;
  static constexpr float kSoftness = 6.8f;

  static std::shared_ptr<engine::GlowFilter> make();
};

}  // namespace pb
