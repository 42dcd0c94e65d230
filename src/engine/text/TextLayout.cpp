// Paragraphs are shaped whole (so joining and kerning see their neighbours), then broken into
// rows by the summed advances of their code points; each row's runs are put in visual order
// by their bidi levels.
#include "engine/text/TextLayout.h"

#include <fribidi.h>
#include <hb.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>

#include "engine/text/FontRegistry.h"

namespace pb::engine {

namespace {

// With this as the row limit the width test in breakRows is never true, so rows end only at line
// breaks.
constexpr float kInfinite = std::numeric_limits<float>::infinity();
constexpr int kMaxPixelSide = 8192;

// A stretch of one face and one bidi level, which is what a single HarfBuzz call can shape. An odd
// level means right to left. The entries of glyphs and xOffsets run in parallel.
struct Run {
  int start = 0, end = 0;  // code points, absolute
  int level = 0;
  FontFace* face = nullptr;
  std::vector<PlacedGlyph> glyphs;  // x is the advance here, y the vertical offset
  std::vector<float> xOffsets;
};

// Runs stay in logical order here; visualRuns reorders them per row, because the visual order
// depends on where the rows break. The advances are indexed from the paragraph's start, not the
// text's.
struct Paragraph {
  int start = 0, end = 0;
  bool rtl = false;
  std::vector<float> advance;  // per code point of the paragraph, pixels
  std::vector<Run> runs;
};

// What one layout pass shares between its paragraphs. The chain, text and buffer are borrowed, so
// they must outlive the pass; the pixel size already includes the content scale.
struct Context {
  const FontChain& chain;
  const std::u32string& text;
  float pixelSize;
  float letterSpacing;
  bool bold;
  hb_buffer_t* buffer;
};

// False for spaces, marks, format characters and the listed punctuation, which shapeParagraph
// keeps in the preceding face when it can. Everything else, digits and symbols included, picks its
// own face from the chain.
bool isLetterLike(char32_t cp) {
  switch (hb_unicode_general_category(hb_unicode_funcs_get_default(), cp)) {
    case HB_UNICODE_GENERAL_CATEGORY_SPACE_SEPARATOR:
    case HB_UNICODE_GENERAL_CATEGORY_NON_SPACING_MARK:
    case HB_UNICODE_GENERAL_CATEGORY_SPACING_MARK:
    case HB_UNICODE_GENERAL_CATEGORY_ENCLOSING_MARK:
    case HB_UNICODE_GENERAL_CATEGORY_FORMAT:
    case HB_UNICODE_GENERAL_CATEGORY_OTHER_PUNCTUATION:
    case HB_UNICODE_GENERAL_CATEGORY_DASH_PUNCTUATION:
    case HB_UNICODE_GENERAL_CATEGORY_OPEN_PUNCTUATION:
    case HB_UNICODE_GENERAL_CATEGORY_CLOSE_PUNCTUATION:
      return false;
    default:
      return true;
  }
}

// The extra width of synthetic bold grows with the size: 1 pixel at 24 pixels, 2 at 48. shapeRun
// adds it to the advances so thickened glyphs do not crowd each other.
float emboldenStrength(float pixelSize) {
  return pixelSize / 24.0f;
}

// Fills the run's glyphs from HarfBuzz. The face must be set to this pass's size first, since
// faces are shared and keep the last size given to them.
void shapeRun(Context& c, const Paragraph& p, Run& run) {
  run.face->setPixelSize(c.pixelSize);
  hb_buffer_clear_contents(c.buffer);
  // The whole paragraph is passed as context with only the run as the item, so letters at a run's
  // edge still join according to their neighbours. Clusters therefore count from the paragraph's
  // start, and p.start is added back below.
  hb_buffer_add_utf32(c.buffer, reinterpret_cast<const std::uint32_t*>(c.text.data() + p.start),
                      p.end - p.start, run.start - p.start, run.end - run.start);
  hb_buffer_set_direction(c.buffer, (run.level & 1) ? HB_DIRECTION_RTL : HB_DIRECTION_LTR);
  // Fills in only what is still unset, such as the script, so the direction taken from the bidi
  // level stands.
  hb_buffer_guess_segment_properties(c.buffer);
  hb_shape(run.face->hb(), c.buffer, nullptr, 0);
  unsigned n = 0;
  hb_glyph_info_t* info = hb_buffer_get_glyph_infos(c.buffer, &n);
  hb_glyph_position_t* pos = hb_buffer_get_glyph_positions(c.buffer, &n);
  bool embolden = c.bold && !run.face->isBold();
  float extra = embolden ? emboldenStrength(c.pixelSize) : 0;
  run.glyphs.resize(n);
  run.xOffsets.resize(n);
  for (unsigned i = 0; i < n; ++i) {
    PlacedGlyph& g = run.glyphs[i];
    g.face = run.face;
    g.glyph = info[i].codepoint;
    g.cluster = p.start + static_cast<int>(info[i].cluster);
    g.embolden = embolden;
    // Positions come in 1/64 pixel: an advance of 640 is 10 pixels.
    float adv = pos[i].x_advance / 64.0f;
    // Zero-width glyphs are marks sitting on their base: no spacing after them.
    if (adv > 0) adv += c.letterSpacing + extra;
    g.x = adv;
    g.y = pos[i].y_offset / 64.0f;
    run.xOffsets[i] = pos[i].x_offset / 64.0f;
  }
}

// Splits one line of the text into runs of equal face and level, shapes each, and sums the glyph
// advances per code point for breakRows. An empty paragraph returns without runs, but still gives
// one row later.
Paragraph shapeParagraph(Context& c, int start, int end) {
  Paragraph p;
  p.start = start;
  p.end = end;
  int len = end - start;
  p.advance.assign(len, 0);
  if (len == 0) return p;
  std::vector<FriBidiCharType> types(len);
  std::vector<FriBidiBracketType> brackets(len);
  std::vector<FriBidiLevel> levels(len);
  auto* chars = reinterpret_cast<const FriBidiChar*>(c.text.data() + start);
  fribidi_get_bidi_types(chars, len, types.data());
  fribidi_get_bracket_types(chars, len, types.data(), brackets.data());
  // A neutral base lets FriBidi take the direction from the first strong character and write it
  // back. If it fails, every level becomes 0 and the text runs left to right.
  FriBidiParType base = FRIBIDI_PAR_ON;
  if (!fribidi_get_par_embedding_levels_ex(types.data(), brackets.data(), len, &base, levels.data()))
    std::fill(levels.begin(), levels.end(), 0);
  p.rtl = FRIBIDI_IS_RTL(base);
  FontFace* prev = nullptr;
  for (int i = 0; i < len; ++i) {
    char32_t cp = c.text[start + i];
    // A combining accent after a letter stays in the letter's face if that face has it. Looking it
    // up separately could split the pair into two runs, and the mark would no longer be placed on
    // its base.
    FontFace* face =
        (!isLetterLike(cp) && prev && prev->hasGlyph(cp)) ? prev : FontRegistry::faceFor(c.chain, cp);
    prev = face;
    if (p.runs.empty() || p.runs.back().face != face || p.runs.back().level != levels[i]) {
      Run r;
      r.start = start + i;
      r.level = levels[i];
      r.face = face;
      p.runs.push_back(std::move(r));
    }
    p.runs.back().end = start + i + 1;
  }
  for (Run& r : p.runs) {
    shapeRun(c, p, r);
    // A ligature puts its whole advance on the first code point of its cluster and leaves 0 on the
    // others; several glyphs of one cluster add up. Word sums come out right in both cases.
    for (auto& g : r.glyphs) p.advance[g.cluster - start] += g.x;
  }
  return p;
}

// Rows of one paragraph as code point ranges [start, end) without trailing spaces.
std::vector<std::pair<int, int>> breakRows(const Paragraph& p, const std::u32string& text, float maxWidth) {
  // Greedy wrap: a word moves to a new row when the row so far, the spaces before it and the word
  // exceed maxWidth. With a limit of 100, words of 60 and 40 and a space of 5 make 105, so the
  // second word starts a row and the space belongs to neither.
  std::vector<std::pair<int, int>> rows;
  auto adv = [&](int i) { return p.advance[i - p.start]; };
  int rowStart = p.start, rowEndTrim = p.start;
  float rowWidth = 0;  // up to rowEndTrim
  float pendingSpaces = 0;
  int i = p.start;
  while (i < p.end) {
    // Next word and the spaces after it.
    int w = i;
    float wordWidth = 0;
    while (w < p.end && text[w] != U' ') wordWidth += adv(w++);
    int s = w;
    float spaces = 0;
    while (s < p.end && text[s] == U' ') spaces += adv(s++);
    // The first word of a row is accepted whatever its width, so a word longer than the box
    // overflows instead of being split or leaving an empty row.
    bool rowEmpty = rowEndTrim == rowStart;
    if (!rowEmpty && rowWidth + pendingSpaces + wordWidth > maxWidth) {
      rows.emplace_back(rowStart, rowEndTrim);
      rowStart = i;
      rowWidth = wordWidth;
    } else {
      rowWidth += (rowEmpty ? 0 : pendingSpaces) + wordWidth;
      if (rowEmpty && i > rowStart) rowWidth += pendingSpaces;  // leading spaces of a paragraph
    }
    rowEndTrim = w;
    pendingSpaces = spaces;
    i = s;
  }
  // The last row is added unconditionally, so an empty paragraph yields one empty row and keeps
  // its height.
  rows.emplace_back(rowStart, rowEndTrim);
  return rows;
}

// Runs of a row in visual order: reverse every sequence at level >= k, from the highest level
// down to the lowest odd one.
std::vector<const Run*> visualRuns(const Paragraph& p, int start, int end) {
  // A run that crosses a row break is returned for both rows; layoutBlock picks out the glyphs of
  // each by cluster.
  std::vector<const Run*> runs;
  for (const Run& r : p.runs)
    if (r.end > start && r.start < end) runs.push_back(&r);
  if (runs.empty()) return runs;
  // Without an odd level minOdd stays at 255 and the loop below does not run, leaving logical
  // order.
  int maxLevel = 0, minOdd = 255;
  for (auto* r : runs) {
    maxLevel = std::max(maxLevel, r->level);
    if (r->level & 1) minOdd = std::min(minOdd, r->level);
  }
  // Runs A B C D at levels 0 1 2 1: at 2 only C is reversed, which changes nothing; at 1 the
  // stretch B C D turns round, giving A D C B. Glyphs within a run need no reversal, as HarfBuzz
  // returns them from left to right.
  for (int k = maxLevel; k >= minOdd && k > 0; --k) {
    for (std::size_t i = 0; i < runs.size();) {
      if (runs[i]->level < k) {
        ++i;
        continue;
      }
      std::size_t j = i;
      while (j < runs.size() && runs[j]->level >= k) ++j;
      std::reverse(runs.begin() + i, runs.begin() + j);
      i = j;
    }
  }
  return runs;
}

// Rows and glyphs before alignment: x counts from the row's left edge and a glyph's y from its
// baseline. layout() moves both into the box.
struct Block {
  std::vector<TextRow> rows;
  std::vector<PlacedGlyph> glyphs;
  float width = 0, height = 0;  // pixels
};

// Shapes, breaks and stacks the whole text at one size. Auto-scale calls it once per size it
// tries, so it must leave nothing behind that a later pass relies on.
Block layoutBlock(Context& c, float maxWidth, float leading) {
  Block b;
  FontFace* primary = c.chain.faces.empty() ? nullptr : c.chain.faces.front();
  if (primary) primary->setPixelSize(c.pixelSize);
  // The first face of the chain sets the minimum row height, so empty rows have one too. A
  // fallback face in a row can only enlarge it.
  float baseAscent = primary ? primary->ascender() : c.pixelSize * 0.8f;
  float baseDescent = primary ? primary->descender() : c.pixelSize * 0.2f;
  int start = 0;
  const int n = static_cast<int>(c.text.size());
  float y = 0;
  // The bound includes n, so empty text gives one row and a final line break gives an empty last
  // row: "a" followed by a break makes two.
  while (start <= n) {
    int end = start;
    while (end < n && c.text[end] != U'\n') ++end;
    Paragraph p = shapeParagraph(c, start, end);
    for (auto [rs, re] : breakRows(p, c.text, maxWidth)) {
      TextRow row;
      row.start = rs;
      row.end = re;
      row.rtl = p.rtl;
      row.ascent = baseAscent;
      row.descent = baseDescent;
      row.glyphBegin = static_cast<int>(b.glyphs.size());
      float pen = 0;
      for (const Run* r : visualRuns(p, rs, re)) {
        r->face->setPixelSize(c.pixelSize);
        row.ascent = std::max(row.ascent, r->face->ascender());
        row.descent = std::max(row.descent, r->face->descender());
        for (std::size_t gi = 0; gi < r->glyphs.size(); ++gi) {
          const PlacedGlyph& g = r->glyphs[gi];
          // Leaves out glyphs of other rows and the trimmed spaces, so row.width ends at the last
          // word and alignment ignores trailing spaces. A ligature goes to the row of its first
          // code point.
          if (g.cluster < rs || g.cluster >= re) continue;
          PlacedGlyph out = g;
          // The offset moves only the drawn glyph; the pen and the span follow the advance, so a
          // shifted mark does not disturb what comes after it.
          out.x = pen + r->xOffsets[gi];
          // HarfBuzz counts y upwards, the box downwards.
          out.y = -g.y;
          out.spanLeft = pen;
          out.spanRight = pen + g.x;
          pen += g.x;
          b.glyphs.push_back(out);
        }
      }
      row.glyphEnd = static_cast<int>(b.glyphs.size());
      row.width = pen;
      // Leading goes between rows only. With ascent 16, descent 4 and leading 2, the baselines lie
      // at 16 and 38 and the block is 42 high.
      if (!b.rows.empty()) y += leading;
      row.baseline = y + row.ascent;
      y += row.ascent + row.descent;
      b.width = std::max(b.width, row.width);
      b.rows.push_back(row);
    }
    start = end + 1;
  }
  b.height = y;
  return b;
}

}  // namespace

int TextLayoutResult::pixelWidth() const {
  // Rounds up so a partly covered pixel is kept, but the 0.01 absorbs float error: 100.005 gives
  // 100, not 101.
  return std::max(0, static_cast<int>(std::ceil(width * scale - 0.01f)));
}
int TextLayoutResult::pixelHeight() const {
  return std::max(0, static_cast<int>(std::ceil(height * scale - 0.01f)));
}

// Each malformed byte becomes U+FFFD and decoding resumes at the next byte, so a three-byte
// sequence cut after two gives two of them. Carriage returns are dropped, which leaves one line
// break for CR LF. Row and cluster indices count these code points, not bytes.
std::u32string TextLayout::decodeUtf8(std::string_view s) {
  std::u32string out;
  out.reserve(s.size());
  std::size_t i = 0;
  while (i < s.size()) {
    unsigned char c = static_cast<unsigned char>(s[i]);
    // The lead byte gives the length, 0 for a stray continuation byte. E2 82 AC has length 3 and
    // folds to 2, 0x82 and then 0x20AC.
    int len = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 0;
    char32_t cp = len == 1 ? c : len == 2 ? (c & 0x1F) : len == 3 ? (c & 0x0F) : (c & 0x07);
    bool ok = len > 0 && i + len <= s.size();
    for (int k = 1; ok && k < len; ++k) {
      unsigned char cc = static_cast<unsigned char>(s[i + k]);
      if ((cc >> 6) != 2) ok = false;
      cp = (cp << 6) | (cc & 0x3F);
    }
    if (ok && (cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))) ok = false;
    if (!ok) {
      out.push_back(0xFFFD);
      ++i;
      continue;
    }
    if (cp != U'\r') out.push_back(cp);
    i += len;
  }
  return out;
}

std::mutex& TextLayout::facesMutex() {
  static std::mutex mutex;
  return mutex;
}

TextLayoutResult TextLayout::layout(const FontRegistry& fonts, std::string_view utf8,
                                    const TextFormat& format, const TextOptions& options, float boxWidth,
                                    float boxHeight, float scale) {
  // Held for the whole layout, since each pass sets sizes on shared faces. The mutex is not
  // recursive: a caller must not hold it already.
  std::lock_guard faces(facesMutex());
  TextLayoutResult res;
  res.text = decodeUtf8(utf8);
  res.scale = scale > 0 ? scale : 1;
  const float s = res.scale;
  FontChain chain = fonts.chain(format.font, format.bold);
  // No font registered at all: nothing can be shaped, and the field stays empty.
  if (chain.faces.empty()) {
    res.text.clear();
    res.width = std::max(0.0f, boxWidth);
    res.height = std::max(0.0f, boxHeight);
    return res;
  }
  bool widthFollows =
      options.autoSize == AutoSize::Horizontal || options.autoSize == AutoSize::BothDirections;
  bool heightFollows = options.autoSize == AutoSize::Vertical || options.autoSize == AutoSize::BothDirections;
  float pad = std::max(0.0f, options.padding);
  float innerW = std::max(0.0f, boxWidth - 2 * pad) * s;
  float innerH = std::max(0.0f, boxHeight - 2 * pad) * s;
  // A width that follows the text cannot also limit it, so wrapping applies only when the box
  // width is fixed.
  float maxWidth = (options.wordWrap && !widthFollows) ? innerW : kInfinite;
  hb_buffer_t* buffer = hb_buffer_create();

  auto run = [&](float size) {
    Context c{chain, res.text, size * s, format.letterSpacing, format.bold, buffer};
    return layoutBlock(c, maxWidth, format.leading);
  };
  float size = std::max(0.5f, format.size);
  Block block = run(size);
  // Half a pixel of tolerance keeps rounding in the summed advances from rejecting text that fits.
  auto fits = [&](const Block& b) { return b.width <= innerW + 0.5f && b.height <= innerH + 0.5f; };
  if (options.autoScale && options.autoSize == AutoSize::None && !chain.faces.empty() && !fits(block)) {
    // Largest whole size that fits; the text grows with the size, so bisection holds. The
    // search starts from the size the overflow suggests (the text shrinks about in proportion)
    // and from the size above it: usually those two layouts settle it, where a bisection over
    // every size would shape the whole text six or seven times.
    int lo = 1, hi = static_cast<int>(std::ceil(size)) - 1;
    std::optional<Block> found;
    // At size 40, a block 300 pixels wide in an inner width of 199.5 gives 200 / 300, so the guess
    // is 26 and the size above it 27.
    float ratio = std::min(block.width > 0 ? (innerW + 0.5f) / block.width : 1.0f,
                           block.height > 0 ? (innerH + 0.5f) / block.height : 1.0f);
    // std::clamp needs its upper bound no lower than its lower one, and hi is 0 when the size is 1
    // or less.
    int guess = std::clamp(static_cast<int>(std::floor(size * ratio)), lo, std::max(lo, hi));
    if (guess <= hi) {
      Block g = run(static_cast<float>(guess));
      if (fits(g)) {
        lo = guess + 1;
        size = static_cast<float>(guess);
        found = std::move(g);
        if (lo <= hi) {
          Block above = run(static_cast<float>(lo));
          if (fits(above)) {
            size = static_cast<float>(lo);
            found = std::move(above);
            ++lo;
          } else {
            hi = lo - 1;
          }
        }
      } else {
        hi = guess - 1;
      }
    }
    // Without a fitting guess, size 1 is the fallback, used even if it overflows too. lo is then
    // still 1 after the search, and the size is set to match.
    Block best = found ? std::move(*found) : run(1);
    while (lo <= hi) {
      int mid = (lo + hi) / 2;
      Block b = run(static_cast<float>(mid));
      if (fits(b)) {
        lo = mid + 1;
        size = static_cast<float>(mid);
        best = std::move(b);
      } else {
        hi = mid - 1;
      }
    }
    if (lo == 1) size = 1;
    block = std::move(best);
  }
  hb_buffer_destroy(buffer);

  res.fontSize = size;
  res.textWidth = block.width / s;
  res.textHeight = block.height / s;
  res.width = widthFollows ? res.textWidth + 2 * pad : boxWidth;
  res.height = heightFollows ? res.textHeight + 2 * pad : boxHeight;
  // Measured again from the final box, because a side that auto-size follows was unknown until the
  // text was laid out.
  innerW = (res.width - 2 * pad) * s;
  innerH = (res.height - 2 * pad) * s;
  // Text taller than the box gives a negative remainder: centred it overflows equally above and
  // below, bottom-aligned only above.
  float top = pad * s;
  if (format.vAlign == VAlign::Center)
    top += (innerH - block.height) / 2;
  else if (format.vAlign == VAlign::Bottom)
    top += innerH - block.height;
  for (TextRow& row : block.rows) {
    float x = pad * s;
    if (format.hAlign == HAlign::Center)
      x += (innerW - row.width) / 2;
    else if (format.hAlign == HAlign::Right)
      x += innerW - row.width;
    row.x = x;
    // Must come before the glyph loop, which adds the finished baseline to each glyph's own
    // vertical offset.
    row.baseline += top;
    for (int i = row.glyphBegin; i < row.glyphEnd; ++i) {
      block.glyphs[i].x += x;
      block.glyphs[i].spanLeft += x;
      block.glyphs[i].spanRight += x;
      block.glyphs[i].y += row.baseline;
    }
  }
  res.rows = std::move(block.rows);
  res.glyphs = std::move(block.glyphs);
  return res;
}

Rect TextLayout::inkBounds(const TextLayoutResult& layout) {
  if (layout.scale <= 0) return {};
  float pixelSize = layout.fontSize * layout.scale;
  float left = 0, top = 0, right = 0, bottom = 0;
  bool any = false;
  std::lock_guard faces(facesMutex());
  for (const PlacedGlyph& g : layout.glyphs) {
    g.face->setPixelSize(pixelSize);
    const FontFace::Raster* gr = g.face->raster(g.glyph, g.embolden, 0);
    if (!gr || gr->width <= 0 || gr->height <= 0) continue;
    float x0 = std::floor(g.x) + gr->left, y0 = std::lround(g.y) - static_cast<float>(gr->top);
    float x1 = x0 + gr->width, y1 = y0 + gr->height;
    // The first inked glyph sets the box, so the origin is not drawn into the union when the ink
    // starts elsewhere.
    if (!any) left = x0, top = y0, right = x1, bottom = y1;
    left = std::min(left, x0), top = std::min(top, y0), right = std::max(right, x1),
    bottom = std::max(bottom, y1);
    any = true;
  }
  if (!any) return {};
  return {left / layout.scale, top / layout.scale, (right - left) / layout.scale,
          (bottom - top) / layout.scale};
}

Bitmap TextLayout::rasterize(const TextLayoutResult& layout, const TextFormat& format,
                             const TextOptions& options) {
  Bitmap bmp;
  // No GPU takes a larger texture; a runaway size must not exhaust memory either.
  bmp.width = std::min(layout.pixelWidth(), kMaxPixelSide);
  bmp.height = std::min(layout.pixelHeight(), kMaxPixelSide);
  if (bmp.isEmpty()) return bmp;
  const int W = bmp.width, H = bmp.height;
  // One coverage byte per pixel; the colour is applied at the end, so overlaps are settled on
  // coverage alone.
  std::vector<std::uint8_t> cover(static_cast<std::size_t>(W) * H, 0);
  float pixelSize = layout.fontSize * layout.scale;
  std::unique_lock faces(facesMutex());
  for (const PlacedGlyph& g : layout.glyphs) {
    g.face->setPixelSize(pixelSize);
    // Pens snap to quarter pixels across and whole pixels down, so rendered glyphs are reused.
    float fx = std::floor(g.x);
    // A pen at 10.6 gives step 2, drawn half a pixel past 10; at 10.9 the step rounds to 4 and
    // becomes step 0 of pixel 11.
    int sub = static_cast<int>((g.x - fx) * 4 + 0.5f);
    if (sub >= 4) fx += 1, sub = 0;
    const FontFace::Raster* gr = g.face->raster(g.glyph, g.embolden, sub);
    if (!gr) continue;
    int ox = static_cast<int>(fx) + gr->left;
    int oy = static_cast<int>(std::lround(g.y)) - gr->top;
    // Clips the columns to the bitmap: a glyph at -3 starts from its column 3, and one 10 wide at
    // 95 of 100 stops after 5. The row loop clips in the same way.
    int x0 = std::max(0, -ox), x1 = std::min(gr->width, W - ox);
    for (int r = std::max(0, -oy); r < gr->height && oy + r < H; ++r) {
      const std::uint8_t* src = gr->coverage.data() + static_cast<std::size_t>(r) * gr->width;
      std::uint8_t* dst = cover.data() + static_cast<std::size_t>(oy + r) * W + ox;
      // Overlapping glyphs (joined scripts, tight spacing) must not darken their seams.
      for (int col = x0; col < x1; ++col) dst[col] = std::max(dst[col], src[col]);
    }
  }
  // The rest works on local pixels only, so other threads can have the faces back.
  faces.unlock();
  if (options.border) {
    // The border is one stage unit thick, rounded to whole pixels and at least 1.
    int t = std::max(1, static_cast<int>(std::lround(layout.scale)));
    for (int y = 0; y < H; ++y)
      for (int x = 0; x < W; ++x)
        if (x < t || y < t || x >= W - t || y >= H - t) cover[static_cast<std::size_t>(y) * W + x] = 255;
  }
  bmp.rgba.resize(static_cast<std::size_t>(W) * H * 4);
  const std::uint8_t rgb[3] = {static_cast<std::uint8_t>((format.color >> 16) & 255),
                               static_cast<std::uint8_t>((format.color >> 8) & 255),
                               static_cast<std::uint8_t>(format.color & 255)};
  std::uint8_t* out = bmp.rgba.data();
  // The colour is written even where coverage is 0; only alpha varies, and premultiplying is left
  // to the caller.
  for (std::size_t i = 0; i < cover.size(); ++i, out += 4) {
    out[0] = rgb[0];
    out[1] = rgb[1];
    out[2] = rgb[2];
    out[3] = cover[i];
  }
  return bmp;
}

}  // namespace pb::engine
