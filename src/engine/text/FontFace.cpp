// FreeType faces opened from memory, shaped through hb_ft so WOFF files work.
#include "engine/text/FontFace.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H
#include <hb-ft.h>
#include <hb.h>

#include <algorithm>
#include <cmath>

namespace pb::engine {

FontFace::FontFace(FT_Face face, std::shared_ptr<const std::vector<std::uint8_t>> bytes)
    : face_(face), bytes_(std::move(bytes)) {
  setPixelSize(32);
  hb_ = hb_ft_font_create_referenced(face_);
  // Unhinted metrics scale linearly, so a text measures the same at every size step of
  // auto-scale and glyphs may sit at fractional positions.
  hb_ft_font_set_load_flags(hb_, FT_LOAD_NO_HINTING);
}

FontFace::~FontFace() {
  hb_font_destroy(hb_);
  FT_Done_Face(face_);
}

bool FontFace::hasGlyph(char32_t cp) const {
  return FT_Get_Char_Index(face_, cp) != 0;
}

void FontFace::setPixelSize(float pixels) {
  if (pixels == size_) return;
  size_ = pixels;
  FT_Set_Char_Size(face_, 0, static_cast<FT_F26Dot6>(std::lround(pixels * 64)), 72, 72);
  if (hb_) hb_ft_font_changed(hb_);
}

float FontFace::ascender() const {
  return static_cast<float>(FT_MulFix(face_->ascender, face_->size->metrics.y_scale)) / 64.0f;
}

float FontFace::descender() const {
  return -static_cast<float>(FT_MulFix(face_->descender, face_->size->metrics.y_scale)) / 64.0f;
}

bool FontFace::isBold() const {
  return (face_->style_flags & FT_STYLE_FLAG_BOLD) != 0;
}

const FontFace::Raster* FontFace::raster(std::uint32_t glyph, bool embolden, int subpixel) {
  // Size in 64ths of a pixel, glyph index (below 2^21 in any font), bold and subpixel bits.
  std::uint64_t key = (static_cast<std::uint64_t>(std::lround(size_ * 64)) << 24) |
                      (static_cast<std::uint64_t>(glyph & 0x1FFFFF) << 3) | (embolden ? 4u : 0u) |
                      static_cast<std::uint64_t>(subpixel & 3);
  auto it = rasters_.find(key);
  if (it != rasters_.end()) return it->second.get();
  // Bounded by bytes; a few sizes' alphabets fit easily.
  if (rasterBytes_ > kRasterCacheBytes) {
    rasters_.clear();
    rasterBytes_ = 0;
  }
  std::unique_ptr<Raster> r;
  if (!FT_Load_Glyph(face_, glyph, FT_LOAD_NO_HINTING | FT_LOAD_NO_BITMAP) &&
      face_->glyph->format == FT_GLYPH_FORMAT_OUTLINE) {
    FT_GlyphSlot slot = face_->glyph;
    if (embolden) {
      // A 24th of the size, as FreeType's own emboldening; kept centred on the advance.
      auto strength = static_cast<FT_Pos>(size_ / 24.0f * 64);
      FT_Outline_Embolden(&slot->outline, strength);
      FT_Outline_Translate(&slot->outline, strength / 2, 0);
    }
    FT_Outline_Translate(&slot->outline, subpixel * 16, 0);
    if (!FT_Render_Glyph(slot, FT_RENDER_MODE_NORMAL)) {
      r = std::make_unique<Raster>();
      const FT_Bitmap& b = slot->bitmap;
      r->left = slot->bitmap_left;
      r->top = slot->bitmap_top;
      r->width = static_cast<int>(b.width);
      r->height = static_cast<int>(b.rows);
      r->coverage.resize(static_cast<std::size_t>(r->width) * r->height);
      rasterBytes_ += r->coverage.size() + sizeof(Raster);
      for (int y = 0; y < r->height; ++y)
        std::copy_n(b.buffer + static_cast<std::ptrdiff_t>(y) * b.pitch, r->width,
                    r->coverage.data() + static_cast<std::size_t>(y) * r->width);
    }
  }
  return (rasters_[key] = std::move(r)).get();
}

}  // namespace pb::engine
