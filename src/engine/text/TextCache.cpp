// The list is searched linearly: a few dozen keys at most, compared field by field, cost far
// less than one shaping. Shaping happens outside the cache's lock, so a worker preparing a text
// never makes the main thread wait for the cache itself.
#include "engine/text/TextCache.h"

#include <algorithm>

namespace pb::engine {

// Keeps two lists under one mutex: shaped layouts, shared with callers and reordered on each hit,
// and prepared pixels and shades, moved out to the first taker. layout() tries find() first,
// shapes on a miss with the lock released, then locks again to store the result.
std::list<TextCache::Entry>::iterator TextCache::findLocked(const TextKey& key) const {
  return std::find_if(layouts_.begin(), layouts_.end(), [&](const Entry& e) { return e.key == key; });
}

TextCache::Layout TextCache::find(const TextKey& key) const {
  std::lock_guard lock(mutex_);
  auto it = findLocked(key);
  if (it == layouts_.end()) return nullptr;
  // Splicing relinks the node without copying it, so `it` stays valid for the next line.
  layouts_.splice(layouts_.begin(), layouts_, it);
  return it->layout;
}

TextCache::Layout TextCache::layout(const TextKey& key) {
  if (auto hit = find(key)) return hit;
  Layout fresh = std::make_shared<const TextLayoutResult>(TextLayout::layout(
      *key.fonts, key.text, key.format, key.options, key.boxWidth, key.boxHeight, key.scale));
  std::lock_guard lock(mutex_);
  // Counts shapings, not entries: two threads that miss the same key add 2 but store one layout.
  ++shaped_;
  // Another thread may have shaped the same key meanwhile: keep one.
  if (auto it = findLocked(key); it != layouts_.end()) return it->layout;
  layouts_.push_front({key, fresh});
  // The 97th entry pushes out the least recently used; callers still holding that layout keep it
  // alive.
  if (layouts_.size() > kMaxLayouts) layouts_.pop_back();
  return fresh;
}

void TextCache::putPrepared(const TextKey& key, Bitmap pixels, std::uint64_t shadeTag,
                            std::optional<PreparedShade> shade) {
  std::lock_guard lock(mutex_);
  // One entry per key, whatever its shadeTag: a new one replaces pixels and shade not yet taken.
  std::erase_if(prepared_, [&](const Prepared& p) { return p.key == key; });
  prepared_.push_front({key, std::move(pixels), shadeTag, std::move(shade)});
  if (prepared_.size() > kMaxPrepared) prepared_.pop_back();
}

// Call with mutex_ held. An entry goes once both its parts are gone, so one put without a shade
// goes as soon as its pixels are taken.
void TextCache::dropSpent() {
  std::erase_if(prepared_, [](const Prepared& p) { return !p.pixels && !p.shade; });
}

std::optional<Bitmap> TextCache::takePixels(const TextKey& key) {
  std::lock_guard lock(mutex_);
  auto it = std::find_if(prepared_.begin(), prepared_.end(), [&](const Prepared& p) { return p.key == key; });
  if (it == prepared_.end() || !it->pixels) return std::nullopt;
  std::optional<Bitmap> out = std::move(it->pixels);
  // A moved-from optional still holds a value, so without the reset dropSpent() would keep the
  // entry and a second call would get emptied pixels.
  it->pixels.reset();
  dropSpent();
  return out;
}

std::optional<PreparedShade> TextCache::takeShade(const TextKey& key, std::uint64_t shadeTag) {
  std::lock_guard lock(mutex_);
  auto it = std::find_if(prepared_.begin(), prepared_.end(),
                         [&](const Prepared& p) { return p.key == key && p.shadeTag == shadeTag; });
  if (it == prepared_.end() || !it->shade) return std::nullopt;
  std::optional<PreparedShade> out = std::move(it->shade);
  it->shade.reset();
  dropSpent();
  return out;
}

void TextCache::dropPrepared() {
  std::lock_guard lock(mutex_);
  prepared_.clear();
}

std::size_t TextCache::layoutCount() const {
  std::lock_guard lock(mutex_);
  return layouts_.size();
}

std::size_t TextCache::preparedCount() const {
  std::lock_guard lock(mutex_);
  return prepared_.size();
}

std::size_t TextCache::shapedCount() const {
  std::lock_guard lock(mutex_);
  return shaped_;
}

void TextCache::clear() {
  std::lock_guard lock(mutex_);
  layouts_.clear();
  prepared_.clear();
}

}  // namespace pb::engine
