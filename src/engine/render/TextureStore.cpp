// Texture creation and restoring on SDL. Pictures are uploaded premultiplied with the blend
// mode the renderer expects, so every texture composes the same way; a bitmap that a worker
// premultiplied already (or an opaque one) goes to the GPU as it is.
#include "engine/render/TextureStore.h"

#include <SDL.h>

#include <algorithm>

#include "engine/render/ImageCodec.h"
#include "engine/render/Premultiply.h"

namespace pb::engine {

namespace {

// The source colour is added as it is and the destination is scaled by one minus the source alpha.
// This holds only for colours already multiplied by their alpha; straight ones would come out too
// bright.
SDL_BlendMode premultipliedBlend() {
  return SDL_ComposeCustomBlendMode(SDL_BLENDFACTOR_ONE, SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA,
                                    SDL_BLENDOPERATION_ADD, SDL_BLENDFACTOR_ONE,
                                    SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA, SDL_BLENDOPERATION_ADD);
}

bool validBitmap(const Bitmap& b) {
  // SDL reads width * height * 4 bytes through a bare pointer, so a shorter buffer must be refused
  // here. The cast makes the product a size_t before it can overflow an int.
  return !b.isEmpty() && b.rgba.size() >= static_cast<std::size_t>(b.width) * b.height * 4;
}

}  // namespace

// The state is shared so that release callbacks can hold it weakly: a root may outlive the store.
TextureStore::TextureStore(SDL_Renderer* renderer) : renderer_(renderer), state_(std::make_shared<State>()) {
  state_->renderer = renderer;
}

TextureStore::~TextureStore() {
  dropUploads();
  // Strong references are collected first because setNative() runs the release callback, which
  // erases from entries and would break a loop over that map. The renderer pointer is cleared
  // last, since the callbacks do nothing once it is null and the handles would then reach neither
  // list that dropSpares() empties.
  std::vector<std::shared_ptr<TextureRoot>> roots;
  for (auto& [key, e] : state_->entries)
    if (auto r = e.root.lock()) roots.push_back(r);
  for (auto& r : roots) r->setNative(nullptr, {});
  dropSpares();
  state_->entries.clear();
  state_->renderer = nullptr;
}

bool TextureStore::State::keepSpare(SDL_Texture* texture) {
  int access = 0, w = 0, h = 0;
  // Render targets never become spares, as createNative() hands spares out only for static
  // textures. The size limit is inclusive: 1024 by 1024 is exactly 4,194,304 bytes and qualifies,
  // 1024 by 1023 does not.
  if (SDL_QueryTexture(texture, nullptr, &access, &w, &h) != 0 || access != SDL_TEXTUREACCESS_STATIC ||
      static_cast<std::size_t>(w) * h * 4 < kUploadBandBytes)
    return false;
  spares.push_back({texture, w, h, frames});
  while (spares.size() > kMaxSpares) {
    SDL_DestroyTexture(spares.front().texture);
    spares.pop_front();
  }
  return true;
}

void TextureStore::State::retire(SDL_Texture* texture) {
  int w = 0, h = 0;
  SDL_QueryTexture(texture, nullptr, nullptr, &w, &h);
  // If the query fails the size stays 0; the texture is still queued and destroyed, but uses none
  // of the frame's budget.
  retired.push_back({texture, static_cast<std::size_t>(w) * h * 4, frames});
}

void TextureStore::State::destroyRetired(bool all) {
  std::size_t destroyed = 0;
  while (!retired.empty()) {
    const Retired& r = retired.front();
    // The queue is oldest first, so the first texture that is too young ends the work. One
    // released at frame 10 goes at frame 14 at the earliest. The first of a call goes whatever its
    // size; after one of 3 MB, one of 2 MB would pass the 4 MB budget and waits for the next call.
    if (!all &&
        (frames - r.releasedAt < kSpareFrames || (destroyed > 0 && destroyed + r.bytes > kUploadBandBytes)))
      return;
    destroyed += r.bytes;
    SDL_DestroyTexture(r.texture);
    retired.pop_front();
  }
}

void TextureStore::dropSpares() {
  for (const Spare& s : state_->spares) SDL_DestroyTexture(s.texture);
  state_->spares.clear();
  state_->destroyRetired(true);
}

bool TextureStore::isUploading(const TextureRoot& root) const {
  return std::any_of(uploads_.begin(), uploads_.end(), [&](const Upload& u) { return u.key == &root; });
}

SDL_Texture* TextureStore::createNative(int w, int h, bool target) {
  if (!target) {
    auto& spares = state_->spares;
    auto spare = std::find_if(spares.begin(), spares.end(), [&](const Spare& s) {
      // restore() does not advance the frame count, so a handle it has just swapped out has age 0
      // and cannot be picked here for another picture. A spare keeps its blend and scale modes but
      // also its old pixels, so the caller must overwrite every row.
      return s.width == w && s.height == h && state_->frames - s.releasedAt >= kSpareFrames;
    });
    if (spare != spares.end()) {
      SDL_Texture* tex = spare->texture;
      spares.erase(spare);
      return tex;
    }
  }
  SDL_Texture* tex = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32,
                                       target ? SDL_TEXTUREACCESS_TARGET : SDL_TEXTUREACCESS_STATIC, w, h);
  if (!tex) return nullptr;
  SDL_SetTextureBlendMode(tex, premultipliedBlend());
  SDL_SetTextureScaleMode(tex, SDL_ScaleModeLinear);
  return tex;
}

bool TextureStore::uploadPixels(SDL_Texture* tex, const Bitmap& bitmap) {
  // The pitch of width * 4 requires rows packed without padding. Straight pixels are converted in
  // a copy, so the caller's bitmap stays as it was.
  if (bitmap.premultiplied) return SDL_UpdateTexture(tex, nullptr, bitmap.rgba.data(), bitmap.width * 4) == 0;
  auto pixels = premultipliedCopy(bitmap.rgba);
  return SDL_UpdateTexture(tex, nullptr, pixels.data(), bitmap.width * 4) == 0;
}

std::optional<Bitmap> TextureStore::decodeForUpload(std::span<const std::uint8_t> bytes, std::string* error) {
  auto bmp = ImageCodec::decode(bytes, error);
  if (bmp) premultiplyInPlace(*bmp);
  return bmp;
}

void TextureStore::attach(const std::shared_ptr<TextureRoot>& root, SDL_Texture* tex) {
  const TextureRoot* key = root.get();
  std::weak_ptr<State> weak = state_;
  // The callback takes over the handle and passes it to the spares or the retired queue instead of
  // destroying it at once. The key is only looked up, never dereferenced, because the root may
  // already be in its destructor.
  root->setNative(tex, [weak, key](void* handle) {
    auto state = weak.lock();
    if (!state || !state->renderer) return;
    if (!state->keepSpare(static_cast<SDL_Texture*>(handle)))
      state->retire(static_cast<SDL_Texture*>(handle));
    // A restore swaps the handle first; only the destruction of the root ends its entry.
    auto it = state->entries.find(key);
    if (it != state->entries.end()) {
      // lock() gives null while the root is being destroyed. On a swap, setNative() calls this
      // before it stores the new handle, so the handles match and the entry goes as well;
      // restore() therefore writes it back.
      auto r = it->second.root.lock();
      if (!r || r->native() == handle) state->entries.erase(it);
    }
  });
}

std::shared_ptr<Texture> TextureStore::track(std::shared_ptr<TextureRoot> root, SDL_Texture* tex,
                                             Entry entry) {
  entry.root = root;
  // Serials only grow, which lets restore() recover the creation order that the unordered map does
  // not keep.
  entry.serial = state_->nextSerial++;
  state_->entries[root.get()] = std::move(entry);
  attach(root, tex);
  return std::make_shared<Texture>(std::move(root));
}

SDL_Texture* TextureStore::createUploaded(const Bitmap& bitmap) {
  if (!renderer_ || !validBitmap(bitmap)) return nullptr;
  SDL_Texture* tex = createNative(bitmap.width, bitmap.height, false);
  if (tex && !uploadPixels(tex, bitmap)) {
    // No root owns the texture yet and nothing has drawn it, so it can be destroyed directly
    // without passing through the retired queue.
    SDL_DestroyTexture(tex);
    tex = nullptr;
  }
  return tex;
}

std::shared_ptr<Texture> TextureStore::fromUploaded(const Bitmap& bitmap, float scale, Entry entry) {
  SDL_Texture* tex = createUploaded(bitmap);
  if (!tex) return nullptr;
  return track(std::make_shared<TextureRoot>(bitmap.width, bitmap.height, scale), tex, std::move(entry));
}

std::shared_ptr<Texture> TextureStore::fromBitmap(Bitmap bitmap, float scale) {
  SDL_Texture* tex = createUploaded(bitmap);
  if (!tex) return nullptr;
  // The root reads the bitmap's size here, before the bitmap is moved into the entry.
  auto root = std::make_shared<TextureRoot>(bitmap.width, bitmap.height, scale);
  Entry e;
  e.bitmap = std::make_shared<const Bitmap>(std::move(bitmap));
  return track(std::move(root), tex, std::move(e));
}

std::shared_ptr<Texture> TextureStore::fromReloadable(const Bitmap& bitmap, float scale, Reload reload) {
  Entry e;
  e.reload = std::move(reload);
  return fromUploaded(bitmap, scale, std::move(e));
}

std::shared_ptr<Texture> TextureStore::fromReloadable(Bitmap&& bitmap, float scale, Reload reload) {
  // The cast picks the const overload, which uploads the picture whole; without it this function
  // would call itself forever.
  if (bitmap.rgba.size() <= kUploadBandBytes)
    return fromReloadable(static_cast<const Bitmap&>(bitmap), scale, std::move(reload));
  if (!renderer_ || !validBitmap(bitmap)) return nullptr;
  SDL_Texture* tex = createNative(bitmap.width, bitmap.height, false);
  if (!tex) return nullptr;
  if (!bitmap.premultiplied) {
    // Converting once up front lets each band be sent straight from the bitmap's rows.
    bitmap.rgba = premultipliedCopy(bitmap.rgba);
    bitmap.premultiplied = true;
  }
  auto root = std::make_shared<TextureRoot>(bitmap.width, bitmap.height, scale);
  Entry e;
  e.reload = std::move(reload);
  e.root = root;
  e.serial = state_->nextSerial++;
  // The entry exists before any band is sent, so a restore in the middle of the upload can still
  // rebuild the picture through its reload. Until the last band is in, the root's native handle
  // stays null.
  state_->entries[root.get()] = std::move(e);
  Upload u;
  u.root = root;
  u.key = root.get();
  u.texture = tex;
  u.bitmap = std::move(bitmap);
  // Only a picture that finds the queue empty starts right away. Others wait their turn, so
  // several loads in one frame do not each copy a band.
  uploads_.push_back(std::move(u));
  // The first band at once: a picture that fits in two bands is done by the next frame.
  if (uploads_.size() == 1) pumpUploads();
  return std::make_shared<Texture>(std::move(root));
}

bool TextureStore::uploadBand(Upload& u) {
  const int w = u.bitmap.width, h = u.bitmap.height;
  // At a width of 2048 a row takes 8192 bytes and a band holds 512 rows, so a 2048 by 2048 picture
  // needs four bands. A row larger than a band still goes up one at a time, and the last band is
  // cut to the rows left.
  int rows = std::max(1, static_cast<int>(kUploadBandBytes / (static_cast<std::size_t>(w) * 4)));
  rows = std::min(rows, h - u.nextRow);
  SDL_Rect band{0, u.nextRow, w, rows};
  const std::uint8_t* pixels = u.bitmap.pixel(0, u.nextRow);
  bool ok = SDL_UpdateTexture(u.texture, &band, pixels, w * 4) == 0;
  u.nextRow += rows;
  return ok;
}

void TextureStore::pumpUploads() {
  ++state_->frames;
  state_->destroyRetired(false);
  // A call sends at most one band; abandoned pictures at the front are dropped on the way without
  // using up that turn.
  while (!uploads_.empty()) {
    Upload& u = uploads_.front();
    auto root = u.root.lock();
    if (!root) {
      // Released before it was ever shown.
      SDL_DestroyTexture(u.texture);
      auto it = state_->entries.find(u.key);
      // The address may by now belong to a newer root, so the entry is erased only when its own
      // root is gone.
      if (it != state_->entries.end() && it->second.root.expired()) state_->entries.erase(it);
      uploads_.pop_front();
      continue;
    }
    bool ok = uploadBand(u);
    if (ok && u.nextRow < u.bitmap.height) return;
    if (ok) {
      // Attaching only after the last band means a half-filled texture is never drawn.
      attach(root, u.texture);
    } else {
      // The root stays alive without a handle and keeps its entry, so a later full restore tries
      // it again.
      SDL_DestroyTexture(u.texture);
    }
    uploads_.pop_front();
    return;
  }
}

void TextureStore::dropUploads() {
  for (auto& u : uploads_) {
    // These textures were never attached, so no release callback would free them. Entries of
    // living roots stay for restore() to rebuild.
    SDL_DestroyTexture(u.texture);
    // A root released before its last band ended nothing: its entry goes here.
    auto it = state_->entries.find(u.key);
    if (it != state_->entries.end() && it->second.root.expired()) state_->entries.erase(it);
  }
  uploads_.clear();
}

std::shared_ptr<Texture> TextureStore::fromStaticEncoded(std::span<const std::uint8_t> bytes, float scale,
                                                         std::string* error) {
  auto bmp = decodeForUpload(bytes, error);
  if (!bmp) return nullptr;
  // The recipe captures only the span, so the bytes must outlive the root. Passing the bitmap as
  // an lvalue selects the overload that uploads it whole, not in bands.
  auto tex = fromReloadable(*bmp, scale, [bytes] { return decodeForUpload(bytes); });
  if (!tex && error) *error = std::string("texture creation failed: ") + SDL_GetError();
  return tex;
}

std::shared_ptr<Texture> TextureStore::fromDecoded(const Bitmap& bitmap,
                                                   std::shared_ptr<const std::vector<std::uint8_t>> bytes,
                                                   float scale) {
  // Without encoded bytes there is nothing to decode again, so a copy of the pixels is kept
  // instead.
  if (!bytes) return fromBitmap(bitmap, scale);
  Entry e;
  e.reload = [bytes = std::move(bytes)] { return decodeForUpload(*bytes); };
  return fromUploaded(bitmap, scale, std::move(e));
}

std::shared_ptr<Texture> TextureStore::fromEncoded(std::vector<std::uint8_t> bytes, float scale,
                                                   std::string* error) {
  auto bmp = decodeForUpload(bytes, error);
  if (!bmp) return nullptr;
  auto tex = fromDecoded(*bmp, std::make_shared<const std::vector<std::uint8_t>>(std::move(bytes)), scale);
  if (!tex && error) *error = std::string("texture creation failed: ") + SDL_GetError();
  return tex;
}

std::shared_ptr<Texture> TextureStore::fromFile(const std::string& path, float scale, std::string* error) {
  auto bytes = ImageCodec::readFile(path);
  if (!bytes) {
    if (error) *error = "cannot read " + path;
    return nullptr;
  }
  // The encoded bytes stay in memory, so a restore does not read the file again.
  return fromEncoded(std::move(*bytes), scale, error);
}

std::shared_ptr<TextureRoot> TextureStore::createTarget(int w, int h, float scale) {
  if (!renderer_ || w <= 0 || h <= 0) return nullptr;
  SDL_Texture* tex = createNative(w, h, true);
  if (!tex) return nullptr;
  auto root = std::make_shared<TextureRoot>(w, h, scale);
  // A new target has no recipe: until setRedraw() gives it one, a restore only makes a new native
  // texture for it and counts no failure.
  Entry e;
  e.target = true;
  e.root = root;
  e.serial = state_->nextSerial++;
  state_->entries[root.get()] = std::move(e);
  attach(root, tex);
  return root;
}

bool TextureStore::update(TextureRoot& root, const Bitmap& bitmap) {
  if (!root.native() || bitmap.width != root.pixelWidth() || bitmap.height != root.pixelHeight() ||
      !validBitmap(bitmap))
    return false;
  auto it = state_->entries.find(&root);
  if (it != state_->entries.end() && it->second.bitmap)
    it->second.bitmap = std::make_shared<const Bitmap>(bitmap);
  // The kept coverage describes the old pixels, so alpha() has to make it again.
  if (it != state_->entries.end()) it->second.alpha.reset();
  return uploadPixels(static_cast<SDL_Texture*>(root.native()), bitmap);
}

void TextureStore::setRedraw(const TextureRoot& root, Redraw redraw) {
  auto it = state_->entries.find(&root);
  if (it != state_->entries.end() && it->second.target) it->second.redraw = std::move(redraw);
}

void TextureStore::setAlphaSource(const TextureRoot& root, AlphaSource source) {
  auto it = state_->entries.find(&root);
  if (it == state_->entries.end()) return;
  it->second.alphaSource = std::move(source);
  // Dropping the kept plane makes the next alpha() call ask the new source.
  it->second.alpha.reset();
}

void TextureStore::keepAlpha(const TextureRoot& root, std::shared_ptr<const AlphaPlane> alpha) {
  auto it = state_->entries.find(&root);
  if (it == state_->entries.end() || !alpha || alpha->width() != root.pixelWidth() ||
      alpha->height() != root.pixelHeight())
    return;
  it->second.alpha = std::move(alpha);
}

std::shared_ptr<const AlphaPlane> TextureStore::alpha(const TextureRoot& root) {
  auto it = state_->entries.find(&root);
  if (it == state_->entries.end()) return nullptr;
  // Kept pixels come first, because update() keeps them current and a view of them needs no plane
  // stored in the entry.
  if (it->second.bitmap) return AlphaPlane::viewOf(it->second.bitmap);
  if (it->second.alpha) return it->second.alpha;
  std::shared_ptr<const AlphaPlane> made;
  if (it->second.alphaSource) {
    // The source draws other pictures, whose coverage it asks for here: the entry may move.
    AlphaSource source = it->second.alphaSource;
    made = source();
  } else if (it->second.reload) {
    if (auto pixels = it->second.reload()) made = AlphaPlane::copyOf(*pixels);
  }
  // keepAlpha() looks the entry up afresh, as the iterator may be stale by now. It ignores a null
  // or wrongly sized plane without reporting it, hence the same size check below; such a result is
  // not kept, and the next call tries again.
  keepAlpha(root, made);
  return made && made->width() == root.pixelWidth() && made->height() == root.pixelHeight() ? made : nullptr;
}

bool TextureStore::isTarget(const TextureRoot& root) const {
  auto it = state_->entries.find(&root);
  return it != state_->entries.end() && it->second.target;
}

const Bitmap* TextureStore::source(const TextureRoot& root) const {
  auto it = state_->entries.find(&root);
  return it != state_->entries.end() && it->second.bitmap ? it->second.bitmap.get() : nullptr;
}

int TextureStore::restore(bool targetsOnly) {
  int failed = 0;
  // Pictures still going up in bands are made whole from their sources like every other; spare
  // textures went with the device.
  if (!targetsOnly) dropUploads(), dropSpares();
  // The loop below works on copies of the entries and strong references, because attach() erases
  // from the map and recipes may change it too.
  std::vector<std::pair<std::shared_ptr<TextureRoot>, Entry>> todo;
  for (auto& [key, e] : state_->entries) {
    auto r = e.root.lock();
    if (r && (!targetsOnly || e.target)) todo.emplace_back(r, e);
  }
  // A recipe may draw pictures made before its target, so those must be back first.
  std::sort(todo.begin(), todo.end(),
            [](const auto& a, const auto& b) { return a.second.serial < b.second.serial; });
  for (auto& [root, e] : todo) {
    std::optional<Bitmap> source;
    if (e.bitmap)
      source = *e.bitmap;
    else if (e.reload)
      source = e.reload();
    SDL_Texture* tex = createNative(root->pixelWidth(), root->pixelHeight(), e.target);
    if (!tex) {
      // The root keeps its old handle and its entry, and the remaining pictures are still
      // restored.
      ++failed;
      continue;
    }
    // The root's size is fixed, so a source that now decodes to another size cannot be used and
    // counts as a failure for anything but a target.
    if (source && source->width == root->pixelWidth() && source->height == root->pixelHeight()) {
      if (!uploadPixels(tex, *source)) ++failed;
    } else if (!e.target) {
      ++failed;  // nothing kept: its owner redraws it when notified
    }
    attach(root, tex);
    // Swapping the handle released the old one, which ends the entry; put it back.
    state_->entries[root.get()] = e;
    // The recipe runs last because it draws into the new handle and may look up its own entry. A
    // target with kept pixels has been filled from them and skips it.
    if (!source && e.redraw && !e.redraw(*root)) ++failed;
  }
  // The handles swapped out above belonged to the lost device.
  if (!targetsOnly) dropSpares();
  // A listener may remove itself or others while being told.
  auto listeners = listeners_;
  for (auto& [id, fn] : listeners)
    if (fn) fn();
  return failed;
}

std::size_t TextureStore::keptBytes() const {
  std::size_t bytes = 0;
  for (const auto& [key, e] : state_->entries)
    if (e.bitmap) bytes += e.bitmap->rgba.size();
  return bytes;
}

std::size_t TextureStore::keptAlphaBytes() const {
  std::size_t bytes = 0;
  for (const auto& [key, e] : state_->entries)
    if (e.alpha) bytes += e.alpha->ownBytes();
  return bytes;
}

bool TextureStore::reloads(const TextureRoot& root) const {
  auto it = state_->entries.find(&root);
  // Kept pixels rule out a reload, in the same order of preference as restore().
  return it != state_->entries.end() && (it->second.reload || it->second.redraw) && !it->second.bitmap;
}

int TextureStore::addRestoreListener(std::function<void()> listener) {
  listeners_.emplace_back(nextListener_, std::move(listener));
  // Ids start at 1 and are not reused, so removing an id twice cannot hit another listener.
  return nextListener_++;
}

void TextureStore::removeRestoreListener(int id) {
  std::erase_if(listeners_, [id](const auto& l) { return l.first == id; });
}

}  // namespace pb::engine
