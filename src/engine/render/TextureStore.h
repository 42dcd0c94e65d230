// Creates GPU textures on one SDL renderer and remembers how to make each again, so that after
// a lost device every root picture can be rebuilt in place and the display list keeps its
// Texture objects unchanged. Pictures that come from files or from data built into the program
// are made again by decoding that source, not from a copy of their pixels kept in memory.
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/render/AlphaPlane.h"
#include "engine/render/Bitmap.h"
#include "engine/render/Texture.h"

struct SDL_Renderer;
struct SDL_Texture;

namespace pb::engine {

class TextureStore {
 public:
  // Makes the pixels of a picture again (decoding its file or its embedded bytes); nothing when
  // the source is gone. Called on the main thread while restoring.
  using Reload = std::function<std::optional<Bitmap>()>;
  // Draws the picture of a render target again into its (new, cleared) native texture; false
  // when it could not. Called on the main thread while restoring, after every texture made
  // before the target is back.
  using Redraw = std::function<bool(TextureRoot&)>;

  explicit TextureStore(SDL_Renderer* renderer);
  // Releases every native texture while the renderer still exists; the roots stay valid,
  // without pictures.
  ~TextureStore();
  TextureStore(const TextureStore&) = delete;
  TextureStore& operator=(const TextureStore&) = delete;

  // A texture of a bitmap made on the CPU (text, glows, composed pictures), premultiplied on
  // upload unless it is already; `scale` is pixels per logical unit. The bitmap is kept (moved
  // in when the caller gives it up) for restoring and for reading back. Null on failure.
  std::shared_ptr<Texture> fromBitmap(Bitmap bitmap, float scale = 1);
  // A texture of a decoded picture (straight or premultiplied) whose pixels are not kept: a
  // restore calls `reload` for them.
  std::shared_ptr<Texture> fromReloadable(const Bitmap& bitmap, float scale, Reload reload);
  // The same for a picture the caller gives up: a large one goes to the GPU in bands of at most
  // kUploadBandBytes, one band now and the rest one a frame from pumpUploads(), so no frame
  // copies a whole story background. The texture draws nothing until its last band is in.
  std::shared_ptr<Texture> fromReloadable(Bitmap&& bitmap, float scale, Reload reload);
  static constexpr std::size_t kUploadBandBytes = 4u << 20;
  // Uploads the next band of the oldest unfinished picture; the main loop calls it every frame.
  void pumpUploads();
  // Pictures whose bands are not all uploaded yet.
  std::size_t pendingUploads() const { return uploads_.size(); }
  // Whether the root's picture still has bands to upload.
  bool isUploading(const TextureRoot& root) const;
  // Large native textures released in the last frames are kept a while and given to the next
  // picture of the same size (a story's backgrounds all share one): making a new one costs the
  // software renderer several milliseconds of fresh memory to fault in and clear. At most
  // kMaxSpares, each reused only kSpareFrames frames after its release, when no frame still
  // queued on the GPU can draw it. Dropped on a lost device and by dropSpares().
  static constexpr std::size_t kMaxSpares = 2;
  static constexpr std::uint64_t kSpareFrames = 4;
  // Every other released native texture is destroyed kSpareFrames frames later, at most
  // kUploadBandBytes of them a frame (one at least), by pumpUploads(): a story left at once
  // releases all its pictures, and destroying them in that frame, some still queued on the GPU,
  // stalled it. dropSpares() and a lost device destroy them at once.
  std::size_t retiredCount() const { return state_->retired.size(); }
  void dropSpares();
  std::size_t spareCount() const { return state_->spares.size(); }
  // A texture of PNG or JPEG bytes that live as long as the program (embedded data); nothing
  // is copied, a restore decodes the same bytes again.
  std::shared_ptr<Texture> fromStaticEncoded(std::span<const std::uint8_t> bytes, float scale = 1,
                                             std::string* error = nullptr);
  // A texture of PNG or JPEG bytes; the bytes are kept to decode again after a reset.
  std::shared_ptr<Texture> fromEncoded(std::vector<std::uint8_t> bytes, float scale = 1,
                                       std::string* error = nullptr);
  std::shared_ptr<Texture> fromFile(const std::string& path, float scale = 1, std::string* error = nullptr);
  // Uploads a decoded picture whose encoded bytes are kept for restoring (decoding may have
  // happened on a worker).
  std::shared_ptr<Texture> fromDecoded(const Bitmap& bitmap,
                                       std::shared_ptr<const std::vector<std::uint8_t>> bytes,
                                       float scale = 1);
  // Decodes PNG or JPEG bytes into a premultiplied bitmap, as uploads want it (any thread).
  static std::optional<Bitmap> decodeForUpload(std::span<const std::uint8_t> bytes,
                                               std::string* error = nullptr);
  // A transparent texture that can be drawn into (render-to-texture).
  std::shared_ptr<TextureRoot> createTarget(int pixelWidth, int pixelHeight, float scale = 1);
  // Replaces the pixels of a root of the same size (kept source updated when there is one).
  bool update(TextureRoot& root, const Bitmap& bitmap);
  // Gives a render target the recipe a restore draws it again with, instead of kept pixels.
  void setRedraw(const TextureRoot& root, Redraw redraw);
  // Makes the coverage of a picture on the CPU (a render target's recipe drawn there); called
  // on the main thread the first time the coverage is asked for.
  using AlphaSource = std::function<std::shared_ptr<const AlphaPlane>()>;
  void setAlphaSource(const TextureRoot& root, AlphaSource source);
  // Keeps the coverage of a picture whose pixels are not kept (an atlas, its alpha copied by
  // the worker that decoded it). Ignored when the sizes differ.
  void keepAlpha(const TextureRoot& root, std::shared_ptr<const AlphaPlane> alpha);
  // The coverage of a root on the CPU: its kept pixels, its kept alpha, its alpha source, or
  // (made once and kept) its source decoded again. Null when it has none of them.
  std::shared_ptr<const AlphaPlane> alpha(const TextureRoot& root);
  // Whether the root is a render target made here.
  bool isTarget(const TextureRoot& root) const;
  // The kept bitmap of a root, null when it has none (kept bytes are not decoded here).
  const Bitmap* source(const TextureRoot& root) const;

  // After SDL_RENDER_DEVICE_RESET (all) or SDL_RENDER_TARGETS_RESET (targets only): rebuilds
  // native textures from their sources in the order they were first made (atlases before the
  // pictures drawn from them, a story's pictures in list order), then calls the listeners.
  // Returns how many failed.
  int restore(bool targetsOnly);
  // Listeners of finished restores; the id removes one again.
  int addRestoreListener(std::function<void()> listener);
  void removeRestoreListener(int id);

  // Roots alive that were created here.
  std::size_t count() const { return state_->entries.size(); }
  // Bytes of pixels kept in main memory for restoring (text and composed textures).
  std::size_t keptBytes() const;
  // Bytes of coverage planes kept for pictures whose pixels are not.
  std::size_t keptAlphaBytes() const;
  // Whether a restore would make the root again from its source (file, embedded bytes, or a
  // render target's recipe) rather than from kept pixels.
  bool reloads(const TextureRoot& root) const;
  SDL_Renderer* renderer() const { return renderer_; }

 private:
  struct Entry {
    std::weak_ptr<TextureRoot> root;
    Reload reload;
    Redraw redraw;
    std::shared_ptr<const Bitmap> bitmap;
    AlphaSource alphaSource;
    std::shared_ptr<const AlphaPlane> alpha;  // kept coverage, when the pixels are not
    bool target = false;
    std::uint64_t serial = 0;  // creation order, kept by restores
  };
  struct Spare {
    SDL_Texture* texture = nullptr;
    int width = 0, height = 0;
    std::uint64_t releasedAt = 0;  // frame count
  };
  struct Retired {
    SDL_Texture* texture = nullptr;
    std::size_t bytes = 0;
    std::uint64_t releasedAt = 0;  // frame count
  };
  struct State {
    SDL_Renderer* renderer = nullptr;
    std::unordered_map<const TextureRoot*, Entry> entries;
    std::uint64_t nextSerial = 1;
    std::uint64_t frames = 0;     // pumpUploads() calls, one a frame
    std::deque<Spare> spares;     // oldest first
    std::deque<Retired> retired;  // oldest first
    // Keeps a released static texture of at least a band's size as a spare; false when it
    // is not one to keep (the caller destroys it).
    bool keepSpare(SDL_Texture* texture);
    // Queues a released texture for destroyRetired().
    void retire(SDL_Texture* texture);
    // Destroys the retired textures old enough, within a frame's budget, or all of them.
    void destroyRetired(bool all);
  };

  SDL_Texture* createNative(int w, int h, bool target);
  // A static native texture holding the bitmap's pixels, or null.
  SDL_Texture* createUploaded(const Bitmap& bitmap);
  // The texture of `bitmap`, tracked with `entry` for restoring.
  std::shared_ptr<Texture> fromUploaded(const Bitmap& bitmap, float scale, Entry entry);
  bool uploadPixels(SDL_Texture* tex, const Bitmap& bitmap);
  void attach(const std::shared_ptr<TextureRoot>& root, SDL_Texture* tex);
  std::shared_ptr<Texture> track(std::shared_ptr<TextureRoot> root, SDL_Texture* tex, Entry entry);

  struct Upload {
    std::weak_ptr<TextureRoot> root;
    const TextureRoot* key = nullptr;
    SDL_Texture* texture = nullptr;
    Bitmap bitmap;  // premultiplied
    int nextRow = 0;
  };
  bool uploadBand(Upload& upload);
  void dropUploads();

  SDL_Renderer* renderer_;
  std::shared_ptr<State> state_;
  std::deque<Upload> uploads_;
  std::vector<std::pair<int, std::function<void()>>> listeners_;
  int nextListener_ = 1;
};

}  // namespace pb::engine
