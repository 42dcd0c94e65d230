// Rows are cut into vertical bands between their neighbours' ink; within a row, glyphs are in
// visual order, so a run of glyphs inside the range is one stretch even in right-to-left text.
#include "engine/text/TextHighlight.h"

#include <algorithm>

namespace pb::engine {

namespace {

struct Stretch {
  float left, right;
};

bool isSpace(const TextLayoutResult& l, int cluster) {
  return cluster >= 0 && cluster < static_cast<int>(l.text.size()) &&
         (l.text[cluster] == U' ' || l.text[cluster] == U'\u00A0');
}

// Stretches of one row whose glyphs lie in [start, end), widened to the middle of a space next
// to them so the cut never touches a glyph's ink.
std::vector<Stretch> stretchesOf(const TextLayoutResult& l, const TextRow& row, int start, int end) {
  std::vector<Stretch> out;
  auto inRange = [&](const PlacedGlyph& g) { return g.cluster >= start && g.cluster < end; };
  int i = row.glyphBegin;
  while (i < row.glyphEnd) {
    if (!inRange(l.glyphs[i])) {
      ++i;
      continue;
    }
    int j = i;
    Stretch s{l.glyphs[i].spanLeft, l.glyphs[i].spanRight};
    while (j < row.glyphEnd && inRange(l.glyphs[j])) {
      s.left = std::min(s.left, l.glyphs[j].spanLeft);
      s.right = std::max(s.right, l.glyphs[j].spanRight);
      ++j;
    }
    if (i > row.glyphBegin && isSpace(l, l.glyphs[i - 1].cluster)) {
      const PlacedGlyph& before = l.glyphs[i - 1];
      s.left = std::min(s.left, (before.spanLeft + before.spanRight) / 2);
    }
    if (j < row.glyphEnd && isSpace(l, l.glyphs[j].cluster)) {
      const PlacedGlyph& after = l.glyphs[j];
      s.right = std::max(s.right, (after.spanLeft + after.spanRight) / 2);
    }
    out.push_back(s);
    i = j;
  }
  return out;
}

// The vertical band of each row: from the middle of the gap above it to the middle of the gap
// below it, the first from the top of the texture and the last to its bottom.
std::vector<std::pair<float, float>> rowBands(const TextLayoutResult& l, int heightPx) {
  std::vector<std::pair<float, float>> bands;
  const auto& rows = l.rows;
  for (std::size_t r = 0; r < rows.size(); ++r) {
    float top = 0, bottom = static_cast<float>(heightPx);
    if (r > 0) top = (rows[r - 1].baseline + rows[r - 1].descent + rows[r].baseline - rows[r].ascent) / 2;
    if (r + 1 < rows.size())
      bottom = (rows[r].baseline + rows[r].descent + rows[r + 1].baseline - rows[r + 1].ascent) / 2;
    bands.emplace_back(std::clamp(top, 0.0f, static_cast<float>(heightPx)),
                       std::clamp(bottom, 0.0f, static_cast<float>(heightPx)));
  }
  return bands;
}

}  // namespace

std::vector<HighlightPiece> TextHighlight::pieces(const TextLayoutResult& l, int start, int count,
                                                  int widthPx, int heightPx) {
  std::vector<HighlightPiece> out;
  if (count <= 0 || widthPx <= 0 || heightPx <= 0 || l.rows.empty()) return out;
  const int end = start + count;
  const float W = static_cast<float>(widthPx);
  auto bands = rowBands(l, heightPx);
  bool any = false;
  for (std::size_t r = 0; r < l.rows.size(); ++r) {
    auto [top, bottom] = bands[r];
    if (bottom <= top) continue;
    float x = 0;
    for (const Stretch& s : stretchesOf(l, l.rows[r], start, end)) {
      float left = std::clamp(s.left, x, W), right = std::clamp(s.right, left, W);
      if (left > x) out.push_back({{x, top, left - x, bottom - top}, false});
      if (right > left) out.push_back({{left, top, right - left, bottom - top}, true}), any = true;
      x = right;
    }
    if (x < W) out.push_back({{x, top, W - x, bottom - top}, false});
  }
  if (!any) out.clear();
  return out;
}

int TextHighlight::codePointAt(const TextLayoutResult& l, Point p) {
  for (const TextRow& row : l.rows) {
    if (p.y < row.baseline - row.ascent || p.y > row.baseline + row.descent) continue;
    for (int i = row.glyphBegin; i < row.glyphEnd; ++i) {
      const PlacedGlyph& g = l.glyphs[i];
      if (p.x >= g.spanLeft && p.x < g.spanRight) return g.cluster;
    }
  }
  return -1;
}

}  // namespace pb::engine
