// The main object's texture registry: the embedded atlases loaded with progress into the
// loading ring, a cache by name, and textures composed from containers.
#include <cmath>

#include "app/EmbeddedAssets.h"
#include "app/MK.h"
#include "app/Main.h"
#include "app/views/Content.h"
#include "engine/display/DisplayObjectContainer.h"
#include "engine/render/AssetLoader.h"
#include "engine/render/SdlRenderer.h"
#include "engine/text/TextPreparer.h"
#include "runtime/host/Clock.h"
#include "runtime/host/Services.h"

namespace pb {

void Main::loadAssets() {
  auto* renderer = services_.renderer;
  if (!renderer) {
    // Nothing can be drawn (unit tests): the registry stays empty and start-up goes on.
    content->updatePercent(100);
    atlasesLoaded_ = true;
    return;
  }
  assets_ = std::make_unique<engine::AssetLoader>(renderer->textures());
  // The atlas pictures are read where the program holds them; a lost device decodes them again.
  assets_->enqueueStaticAtlas("samples", EmbeddedAssets::samples(), EmbeddedAssets::samples_xml());
  assets_->enqueueStaticAtlas("home", EmbeddedAssets::home(), EmbeddedAssets::home_xml());
  assets_->setRestoreListener(
      [this] { MK::traceCS(log(), this, "textures restored after the GPU context was lost"); });
  engine::AssetLoader::Callbacks callbacks;
  callbacks.onProgress = [this](float fraction) {
    content->updatePercent(static_cast<unsigned>(std::ceil(fraction * 100 - 1e-6)));
  };
  callbacks.onError = [this](const std::string& item, const std::string& message) {
    MK::traceCS(log(), this, "atlas failed:", item, message);
  };
  callbacks.onComplete = [this] { atlasesLoaded_ = true; };
  // On the virtual clock the atlases decode within the frames (no worker), so a headless run
  // sees them arrive at the same moment every time.
  bool virtualClock = services_.clock && services_.clock->isVirtual();
  assets_->loadQueue(std::move(callbacks), !virtualClock);
  // The ring shows while the first atlas is still decoding.
  content->updatePercent(0);
}

std::shared_ptr<engine::Texture> Main::tx(const std::string& name) {
  if (auto it = textures_.find(name); it != textures_.end()) return it->second;
  if (!assets_) return nullptr;
  auto t = assets_->getTexture(name);
  if (t) textures_[name] = t;
  return t;
}

bool Main::isTexture(const std::string& name) const {
  return textures_.count(name) > 0;
}

std::shared_ptr<engine::Texture> Main::createTexture(std::shared_ptr<engine::DisplayObjectContainer> sprite) {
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

engine::TextPreparer& Main::textPreparer() {
  if (!textPreparer_) textPreparer_ = std::make_unique<engine::TextPreparer>();
  return *textPreparer_;
}

}  // namespace pb
