// Loads queued atlases (picture bytes and map text) with progress: pictures are decoded and
// premultiplied on a worker thread and uploaded on the main thread in pump(), which the main
// loop calls every frame, one atlas a frame; a large atlas goes up in bands over several frames
// (the texture store's pumpUploads) and counts as loaded once its last band is in. Serves textures by name
// over every loaded atlas.
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <span>
#include <string>
#include <thread>
#include <vector>

#include "engine/render/AlphaPlane.h"
#include "engine/render/Bitmap.h"
#include "engine/render/TextureAtlas.h"

namespace pb::engine {

class TextureStore;

class AssetLoader {
 public:
  struct Callbacks {
    std::function<void(float fraction)> onProgress;  // 0 to 1; once per item, the last is 1
    std::function<void(const std::string& item, const std::string& message)> onError;
    std::function<void()> onComplete;
  };

  explicit AssetLoader(TextureStore& store);
  ~AssetLoader();
  AssetLoader(const AssetLoader&) = delete;
  AssetLoader& operator=(const AssetLoader&) = delete;

  // Queues an atlas; `scale` is the picture's pixels per logical unit.
  void enqueueAtlas(std::string name, std::vector<std::uint8_t> picture, std::string map, float scale = 1);
  // Queues an atlas whose picture bytes live as long as the program (built into it): nothing is
  // copied, and a lost device decodes the same bytes again.
  void enqueueStaticAtlas(std::string name, std::span<const std::uint8_t> picture, std::string map,
                          float scale = 1);
  std::size_t queued() const { return queue_.size(); }
  // Starts loading the queue; false when a load is already running. With `useWorker` false
  // decoding happens inside pump() as well.
  bool loadQueue(Callbacks callbacks, bool useWorker = true);
  // Uploads what the worker decoded and reports progress; main thread only.
  void pump();
  bool isLoading() const { return loading_; }

  // The texture of that name from any loaded atlas (the first loaded wins), or null.
  std::shared_ptr<Texture> getTexture(const std::string& name) const;
  std::vector<std::string> getTextureNames(const std::string& prefix = "") const;
  const TextureAtlas* getAtlas(const std::string& name) const;
  // Told after a lost device, once the atlas textures were rebuilt.
  void setRestoreListener(std::function<void()> listener) { restored_ = std::move(listener); }

 private:
  struct Item {
    std::string name;
    std::shared_ptr<const std::vector<std::uint8_t>> picture;
    std::span<const std::uint8_t> staticPicture;  // used when `picture` is null
    std::string map;
    std::span<const std::uint8_t> bytes() const { return picture ? std::span(*picture) : staticPicture; }
    float scale = 1;
  };
  struct Decoded {
    Item item;
    std::optional<Bitmap> bitmap;
    std::shared_ptr<const AlphaPlane> alpha;  // kept for glows, the pixels going to the GPU
    std::optional<std::vector<AtlasRegion>> regions;
    std::string error;
  };
  // An atlas whose picture is still going to the GPU band by band.
  struct Uploading {
    std::string name;
    std::shared_ptr<Texture> texture;
    std::vector<AtlasRegion> regions;
  };
  static Decoded decode(Item item);
  void finish(Decoded d);
  // Adds a finished atlas (null texture: its upload failed) and reports progress.
  void complete(const std::string& name, std::shared_ptr<Texture> texture, std::vector<AtlasRegion> regions,
                std::string error);
  // Whether the atlas still uploading may now be completed; false while its bands go on.
  bool settleUploading();
  void joinWorker();

  TextureStore& store_;
  int listenerId_ = 0;
  std::vector<Item> queue_;
  std::vector<std::pair<std::string, std::unique_ptr<TextureAtlas>>> atlases_;
  Callbacks callbacks_;
  std::function<void()> restored_;
  bool loading_ = false;
  bool useWorker_ = true;
  std::size_t total_ = 0, done_ = 0;
  std::vector<Item> pending_;  // decoded in pump() when there is no worker

  std::thread worker_;
  mutable std::mutex mutex_;
  std::deque<Decoded> decoded_;
  std::optional<Uploading> uploading_;
};

}  // namespace pb::engine
