// Laid-out texts kept for reuse, and the pixels of texts prepared ahead of time on a worker.
// A layout is keyed on everything that changes it (the font registry, the text, the format,
// the options, the box and the pixels per unit), so a hit is exactly what a fresh shaping would
// give. Layouts are few kilobytes each and kept in a bounded least-recently-used list; prepared
// pixels are megabytes and handed over once, then dropped. Safe to call from any thread.
#pragma once

#include <cstddef>
#include <cstdint>
#include <list>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

#include "engine/geom/Geometry.h"
#include "engine/render/Bitmap.h"
#include "engine/text/TextFormat.h"
#include "engine/text/TextLayout.h"

namespace pb::engine {

class FontRegistry;

struct TextKey {
  const FontRegistry* fonts = nullptr;
  std::string text;
  TextFormat format;
  TextOptions options;
  float boxWidth = 0, boxHeight = 0;
  float scale = 1;  // pixels per stage unit

  bool operator==(const TextKey&) const = default;
};

// A glow or shadow computed from a text's pixels: premultiplied pixels and the rectangle they
// cover in the text field's own units.
struct PreparedShade {
  Bitmap pixels;
  Rect area;
};

class TextCache {
 public:
  static constexpr std::size_t kMaxLayouts = 96;
  static constexpr std::size_t kMaxPrepared = 3;

  using Layout = std::shared_ptr<const TextLayoutResult>;

  // The layout for `key`, shaped now (and kept) when it is not cached.
  Layout layout(const TextKey& key);
  // The cached layout, or null; does not shape.
  Layout find(const TextKey& key) const;

  // Pixels prepared for `key` (premultiplied), and what a filter tagged `shadeTag` derived from
  // them; each is taken once.
  void putPrepared(const TextKey& key, Bitmap pixels, std::uint64_t shadeTag,
                   std::optional<PreparedShade> shade);
  std::optional<Bitmap> takePixels(const TextKey& key);
  std::optional<PreparedShade> takeShade(const TextKey& key, std::uint64_t shadeTag);

  // Forgets every prepared text not taken yet (the view that asked for them is gone).
  void dropPrepared();

  std::size_t layoutCount() const;
  std::size_t preparedCount() const;
  // Layouts shaped by this cache, for checking hits.
  std::size_t shapedCount() const;
  void clear();

 private:
  struct Entry {
    TextKey key;
    Layout layout;
  };
  struct Prepared {
    TextKey key;
    std::optional<Bitmap> pixels;
    std::uint64_t shadeTag = 0;
    std::optional<PreparedShade> shade;
  };
  std::list<Entry>::iterator findLocked(const TextKey& key) const;
  void dropSpent();

  mutable std::mutex mutex_;
  mutable std::list<Entry> layouts_;  // most recently used first
  std::list<Prepared> prepared_;      // newest first
  std::size_t shaped_ = 0;
};

}  // namespace pb::engine
