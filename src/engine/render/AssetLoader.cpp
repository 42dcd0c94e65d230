// The worker only decodes (CPU); GPU work and every callback stay on the main thread.
#include "engine/render/AssetLoader.h"

#include <algorithm>

#include "engine/render/ImageCodec.h"
#include "engine/render/TextureStore.h"

namespace pb::engine {

// Takes queued atlases through decoding, upload and registration. loadQueue() gives the whole
// queue either to a worker thread or to pending_, and pump() then moves the load on from the main
// thread. Each decoded item goes through finish() to complete(), at once or, while the store is
// still sending its picture, later through settleUploading(). The load ends when done_ reaches
// total_. The worker hands results over in decoded_, which is touched only under mutex_.
AssetLoader::AssetLoader(TextureStore& store) : store_(store) {
  listenerId_ = store_.addRestoreListener([this] {
    if (restored_) restored_();
  });
}

// The worker uses mutex_ and decoded_, so it must end before they are destroyed; the join waits
// until all its remaining items are decoded. The restore listener captures this and must not
// outlive it.
AssetLoader::~AssetLoader() {
  joinWorker();
  store_.removeRestoreListener(listenerId_);
}

void AssetLoader::joinWorker() {
  if (worker_.joinable()) worker_.join();
}

void AssetLoader::enqueueAtlas(std::string name, std::vector<std::uint8_t> picture, std::string map,
                               float scale) {
  Item item;
  item.name = std::move(name);
  item.picture = std::make_shared<const std::vector<std::uint8_t>>(std::move(picture));
  item.map = std::move(map);
  item.scale = scale;
  queue_.push_back(std::move(item));
}

void AssetLoader::enqueueStaticAtlas(std::string name, std::span<const std::uint8_t> picture, std::string map,
                                     float scale) {
  Item item;
  item.name = std::move(name);
  item.staticPicture = picture;
  item.map = std::move(map);
  item.scale = scale;
  queue_.push_back(std::move(item));
}

bool AssetLoader::loadQueue(Callbacks callbacks, bool useWorker) {
  if (loading_) return false;
  // Assigning to a std::thread that is still joinable would terminate the process.
  joinWorker();
  callbacks_ = std::move(callbacks);
  loading_ = true;
  useWorker_ = useWorker;
  total_ = queue_.size();
  done_ = 0;
  std::vector<Item> items = std::move(queue_);
  queue_.clear();
  if (useWorker && !items.empty()) {
    worker_ = std::thread([this, items = std::move(items)]() mutable {
      for (auto& item : items) {
        Decoded d = decode(std::move(item));
        // Decoding runs before the lock is taken, so pump() waits for no more than a push.
        std::lock_guard lock(mutex_);
        decoded_.push_back(std::move(d));
      }
    });
  } else {
    pending_ = std::move(items);
  }
  return true;
}

AssetLoader::Decoded AssetLoader::decode(Item item) {
  Decoded d;
  std::string error;
  d.bitmap = TextureStore::decodeForUpload(item.bytes(), &error);
  if (!d.bitmap) d.error = item.name + ": " + error;
  std::string imagePath;
  if (d.bitmap) {
    d.regions = TextureAtlas::parseMap(item.map, &imagePath, &error);
    if (!d.regions) d.error = item.name + ": " + error;
    d.alpha = AlphaPlane::copyOf(*d.bitmap);
  }
  d.item = std::move(item);
  return d;
}

void AssetLoader::finish(Decoded d) {
  if (!d.error.empty()) {
    complete(d.item.name, nullptr, {}, d.error);
    return;
  }
  std::shared_ptr<Texture> tex;
  if (d.item.picture) {
    tex = store_.fromDecoded(*d.bitmap, d.item.picture, d.item.scale);
  } else {
    // Given up to the store, which sends a large picture in bands, one a frame.
    std::span<const std::uint8_t> bytes = d.item.staticPicture;
    tex = store_.fromReloadable(std::move(*d.bitmap), d.item.scale,
                                [bytes] { return TextureStore::decodeForUpload(bytes); });
  }
  // The pixels are on the GPU (or with the store) now; the decoded copy goes at once, its
  // coverage stays on the CPU for the glows of the pictures cut from it.
  d.bitmap.reset();
  if (tex) store_.keepAlpha(*tex->root(), std::move(d.alpha));
  if (tex && store_.isUploading(*tex->root())) {
    uploading_ = Uploading{d.item.name, std::move(tex), std::move(*d.regions)};
    return;
  }
  complete(d.item.name, std::move(tex), std::move(*d.regions), "");
}

// Counts the item whether it loaded or failed, and reports an error before the progress. With four
// items the fractions are 0.25, 0.5, 0.75 and 1.
void AssetLoader::complete(const std::string& name, std::shared_ptr<Texture> tex,
                           std::vector<AtlasRegion> regions, std::string error) {
  if (error.empty() && (!tex || !tex->root()->native())) error = name + ": texture upload failed";
  if (error.empty()) {
    tex->name = name;
    atlases_.emplace_back(name, std::make_unique<TextureAtlas>(tex, std::move(regions)));
  }
  if (!error.empty() && callbacks_.onError) callbacks_.onError(name, error);
  ++done_;
  if (callbacks_.onProgress)
    callbacks_.onProgress(done_ >= total_ ? 1.0f : static_cast<float>(done_) / static_cast<float>(total_));
}

bool AssetLoader::settleUploading() {
  if (!uploading_) return true;
  if (store_.isUploading(*uploading_->texture->root())) return false;
  Uploading u = std::move(*uploading_);
  uploading_.reset();
  complete(u.name, std::move(u.texture), std::move(u.regions), "");
  // Its last band went up this frame: the next atlas waits for the next one.
  return false;
}

void AssetLoader::pump() {
  if (!loading_) return;
  // If the atlas just settled was the last one, done_ equals total_ and the load ends in this call
  // instead of a frame later.
  if (!settleUploading() && done_ < total_) return;
  if (!useWorker_ && !pending_.empty()) {
    // One item per frame keeps the loading screen moving.
    Item item = std::move(pending_.front());
    pending_.erase(pending_.begin());
    finish(decode(std::move(item)));
  }
  // One upload a frame: an atlas is a large picture, two in one frame would drop it.
  std::optional<Decoded> d;
  {
    // The lock covers only taking the item out; finish() uploads and runs callbacks without it.
    std::lock_guard lock(mutex_);
    if (!decoded_.empty()) {
      d = std::move(decoded_.front());
      decoded_.pop_front();
    }
  }
  if (d) finish(std::move(*d));
  if (done_ < total_) return;
  // An empty queue never reaches complete(), so its only progress report is made here.
  if (total_ == 0 && callbacks_.onProgress) callbacks_.onProgress(1.0f);
  joinWorker();
  loading_ = false;
  // The callback may queue and start another load.
  Callbacks cb = std::move(callbacks_);
  callbacks_ = {};
  if (cb.onComplete) cb.onComplete();
}

std::shared_ptr<Texture> AssetLoader::getTexture(const std::string& name) const {
  for (auto& [n, atlas] : atlases_)
    if (auto t = atlas->texture(name)) return t;
  return nullptr;
}

std::vector<std::string> AssetLoader::getTextureNames(const std::string& prefix) const {
  std::vector<std::string> out;
  for (auto& [n, atlas] : atlases_) {
    auto names = atlas->names(prefix);
    out.insert(out.end(), names.begin(), names.end());
  }
  // std::unique drops only neighbouring duplicates, so names found in several atlases must be
  // sorted together first.
  std::sort(out.begin(), out.end());
  out.erase(std::unique(out.begin(), out.end()), out.end());
  return out;
}

const TextureAtlas* AssetLoader::getAtlas(const std::string& name) const {
  for (auto& [n, atlas] : atlases_)
    if (n == name) return atlas.get();
  return nullptr;
}

}  // namespace pb::engine
