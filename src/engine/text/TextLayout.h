// Lays a text out in a box and rasterises it: per-code-point font fallback, HarfBuzz shaping,
// FriBidi levels for right-to-left scripts, word wrap, the auto-size modes and auto-scale.
// Everything is computed in physical pixels (stage units times the content scale factor) so
// glyphs are sharp on dense screens.
#pragma once

#include <cstdint>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "engine/geom/Geometry.h"
#include "engine/render/Bitmap.h"
#include "engine/text/TextFormat.h"

namespace pb::engine {

class FontFace;
class FontRegistry;

struct PlacedGlyph {
  FontFace* face = nullptr;
  std::uint32_t glyph = 0;  // glyph index in the face
  float x = 0, y = 0;       // pen position on the baseline, pixels from the box's top left
  int cluster = 0;          // index of the first code point it stands for
  bool embolden = false;    // bold asked for and the face is not bold itself
  // The stretch of the row its advance takes, pixels from the box's left: where the glyph
  // belongs when a range of the text is picked out (marks take none of their own).
  float spanLeft = 0, spanRight = 0;
};

struct TextRow {
  int start = 0, end = 0;                    // code points [start, end) of the text, trailing spaces excluded
  float x = 0;                               // left edge, pixels
  float baseline = 0;                        // pixels from the box's top
  float width = 0, ascent = 0, descent = 0;  // pixels
  bool rtl = false;                          // the paragraph runs right to left
  int glyphBegin = 0, glyphEnd = 0;          // range in TextLayoutResult::glyphs, visual order
};

struct TextLayoutResult {
  std::u32string text;
  float width = 0, height = 0;          // the box after auto-size, stage units
  float textWidth = 0, textHeight = 0;  // the text block, stage units
  float fontSize = 0;                   // after auto-scale, stage units
  float scale = 1;                      // pixels per stage unit
  std::vector<TextRow> rows;
  std::vector<PlacedGlyph> glyphs;

  int pixelWidth() const;
  int pixelHeight() const;
};

class TextLayout {
 public:
  // `boxWidth` and `boxHeight` in stage units; sides that auto-size follows are ignored.
  static TextLayoutResult layout(const FontRegistry& fonts, std::string_view utf8, const TextFormat& format,
                                 const TextOptions& options, float boxWidth, float boxHeight, float scale);
  // The box as a bitmap of pixelWidth x pixelHeight (at most 8192 on each side, cut beyond) in
  // the format's colour (straight alpha).
  static Bitmap rasterize(const TextLayoutResult& layout, const TextFormat& format,
                          const TextOptions& options);
  // Where the glyphs of a layout leave ink, stage units from the box's top left: marks above and
  // below the letters included, which the rows' ascent and descent do not promise to hold.
  // Empty for a text without ink.
  static Rect inkBounds(const TextLayoutResult& layout);
  static std::u32string decodeUtf8(std::string_view utf8);
  // Font faces keep their size and rendered glyphs as state: whoever shapes or rasterises holds
  // this, so a worker preparing a text and the main thread never use one face at once.
  static std::mutex& facesMutex();
};

}  // namespace pb::engine
