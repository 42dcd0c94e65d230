// The main object's textures: the embedded atlases loaded with progress into the loading ring
// (kept by its `TextureRegistry`), and the worker that prepares texts ahead.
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
  auto& assets = textures_.setAtlases(std::make_unique<engine::AssetLoader>(renderer->textures()));
  // The atlas pictures are read where the program holds them; a lost device decodes them again.
  assets.enqueueStaticAtlas("samples", EmbeddedAssets::samples(), EmbeddedAssets::samples_xml());
  assets.enqueueStaticAtlas("home", EmbeddedAssets::home(), EmbeddedAssets::home_xml());
  assets.setRestoreListener(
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
  assets.loadQueue(std::move(callbacks), !virtualClock);
  // The ring shows while the first atlas is still decoding.
  content->updatePercent(0);
}

engine::TextPreparer& Main::textPreparer() {
  if (!textPreparer_) textPreparer_ = std::make_unique<engine::TextPreparer>();
  return *textPreparer_;
}

}  // namespace pb
