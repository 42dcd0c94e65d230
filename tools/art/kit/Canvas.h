// A drawing surface for one picture: a cairo ARGB32 image with its context, and the writers that
// turn it into PNG, JPEG or WebP files.
#pragma once

#include <cairo.h>

#include <cstdint>
#include <string>
#include <vector>

namespace pb::art {

class Canvas {
 public:
  // A transparent picture of w x h pixels.
  Canvas(int w, int h);
  ~Canvas();
  Canvas(const Canvas&) = delete;
  Canvas& operator=(const Canvas&) = delete;

  int width() const { return w_; }
  int height() const { return h_; }
  cairo_t* cr() const { return cr_; }
  cairo_surface_t* surface() const { return surface_; }
  // False when cairo failed to create the surface (e.g. out of memory).
  bool ok() const;

  // Straight (not premultiplied) RGBA bytes, row by row, 4 * w * h bytes.
  std::vector<uint8_t> rgba() const;

  // Writers; each returns false and leaves no half-written file when encoding or writing fails.
  // compression 0..9 (zlib level); lower is faster for throw-away previews.
  bool savePng(const std::string& path, int compression = 9) const;
  // quality 1..100; alpha is dropped onto `background` (0xRRGGBB).
  bool saveJpeg(const std::string& path, int quality = 90, uint32_t background = 0x000000) const;
  // Lossy WebP, quality 0..100; keepAlpha false writes an opaque picture.
  bool saveWebp(const std::string& path, float quality = 85, bool keepAlpha = true) const;

 private:
  int w_, h_;
  cairo_surface_t* surface_;
  cairo_t* cr_;
};

// Writers over straight RGBA bytes (4 * w * h), for pictures composed elsewhere.
bool writePng(const std::string& path, const uint8_t* rgba, int w, int h, int compression = 9);
bool writeJpeg(const std::string& path, const uint8_t* rgba, int w, int h, int quality,
               uint32_t background = 0x000000);
bool writeWebp(const std::string& path, const uint8_t* rgba, int w, int h, float quality, bool keepAlpha);

// Straight RGBA bytes of any cairo ARGB32 surface (un-premultiplied).
std::vector<uint8_t> surfaceRgba(cairo_surface_t* s);
// Reads a PNG into a new ARGB32 surface; nullptr when unreadable. The caller destroys it.
cairo_surface_t* loadPng(const std::string& path);

}  // namespace pb::art
