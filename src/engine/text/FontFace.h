// One font file opened through FreeType (which reads WOFF, unlike HarfBuzz) with a HarfBuzz
// font on top, and a cache of rendered glyphs.
#pragma once

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

typedef struct FT_FaceRec_* FT_Face;
typedef struct hb_font_t hb_font_t;

namespace pb::engine {

// The bytes stay alive as long as the face.
class FontFace {
 public:
  FontFace(FT_Face face, std::shared_ptr<const std::vector<std::uint8_t>> bytes);
  ~FontFace();
  FontFace(const FontFace&) = delete;
  FontFace& operator=(const FontFace&) = delete;

  bool hasGlyph(char32_t codePoint) const;
  // Sets the size in (fractional) pixels for shaping and rasterising.
  void setPixelSize(float pixels);
  FT_Face ft() const { return face_; }
  hb_font_t* hb() const { return hb_; }
  // At the current size, in pixels: ascender (positive up), descender (positive down).
  float ascender() const;
  float descender() const;
  bool isBold() const;

  // A glyph's coverage at the current size, its pen set `subpixel` quarters of a pixel to the
  // right of a whole pixel; cached per size, as texts repeat their letters. Null when it has
  // no outline.
  struct Raster {
    int left = 0, top = 0;  // bitmap offset from the pen (top: rows above the baseline)
    int width = 0, height = 0;
    std::vector<std::uint8_t> coverage;
  };
  const Raster* raster(std::uint32_t glyph, bool embolden, int subpixel);

 private:
  FT_Face face_;
  hb_font_t* hb_ = nullptr;
  std::shared_ptr<const std::vector<std::uint8_t>> bytes_;
  float size_ = 0;
  std::unordered_map<std::uint64_t, std::unique_ptr<Raster>> rasters_;
  std::size_t rasterBytes_ = 0;
  static constexpr std::size_t kRasterCacheBytes = 4u << 20;
};

}  // namespace pb::engine
