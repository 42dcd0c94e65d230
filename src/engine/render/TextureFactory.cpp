// Lookup of the texture services next to an offscreen factory.
#include "engine/render/TextureFactory.h"

#include "engine/render/OffscreenFactory.h"

namespace pb::engine {

TextureFactory* TextureFactory::from(OffscreenFactory* offscreen) {
  return dynamic_cast<TextureFactory*>(offscreen);
}

}  // namespace pb::engine
