// Picture surfaces and their encoders. Files are written to a temporary name and renamed, so an
// interrupted run never leaves a truncated picture that a later run would take as up to date.
#include "Canvas.h"

#include <jpeglib.h>
#include <png.h>
#include <webp/encode.h>

#include <cstdio>
#include <filesystem>

namespace pb::art {

namespace {

// Holds a cairo drawing surface and saves it as PNG, JPEG or WebP. The Canvas save methods refuse
// a surface or context in error, convert the pixels with surfaceRgba and pass them to the free
// writers, which also accept plain RGBA from elsewhere. Cairo stores colour multiplied by alpha in
// 32-bit words, while the writers expect unmultiplied bytes in tightly packed rows. Each writer
// fills a temporary file, closes it and ends in commit, which renames it on success and removes it
// on failure.
bool commit(const std::string& tmp, const std::string& path, bool ok) {
  std::error_code ec;
  if (!ok) {
    std::filesystem::remove(tmp, ec);
    return false;
  }
  std::filesystem::rename(tmp, path, ec);
  if (ec) std::filesystem::remove(tmp, ec);
  return !ec;
}

// The caller opens and closes f. No object with a destructor may live in this function, because
// libpng leaves it by longjmp on an error and would skip the destructor.
bool writePngFile(FILE* f, const uint8_t* rgba, int w, int h, int compression) {
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  if (!png) return false;
  png_infop info = png_create_info_struct(png);
  if (!info) {
    png_destroy_write_struct(&png, nullptr);
    return false;
  }
  // setjmp returns 0 at first; a later libpng error jumps back here with another value, and both
  // structs are released.
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    return false;
  }
  png_init_io(png, f);
  png_set_IHDR(png, info, w, h, 8, PNG_COLOR_TYPE_RGBA, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
               PNG_FILTER_TYPE_DEFAULT);
  png_set_compression_level(png, compression);
  png_write_info(png, info);
  // The row offset is computed as size_t so that a large picture does not overflow int. The cast
  // drops const to suit libpng versions that take a plain pointer.
  for (int y = 0; y < h; ++y) png_write_row(png, const_cast<uint8_t*>(rgba + static_cast<size_t>(y) * w * 4));
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  return true;
}

}  // namespace

// cr_ is made from surface_, so surface_ must be declared first in the class. Cairo returns error
// objects instead of null, so a bad size shows up in ok() and not here.
Canvas::Canvas(int w, int h)
    : w_(w),
      h_(h),
      surface_(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h)),
      cr_(cairo_create(surface_)) {
  cairo_set_line_cap(cr_, CAIRO_LINE_CAP_ROUND);
  cairo_set_line_join(cr_, CAIRO_LINE_JOIN_ROUND);
}

// The context holds its own reference to the surface, whose memory goes once both have been
// released.
Canvas::~Canvas() {
  cairo_destroy(cr_);
  cairo_surface_destroy(surface_);
}

bool Canvas::ok() const {
  return cairo_surface_status(surface_) == CAIRO_STATUS_SUCCESS && cairo_status(cr_) == CAIRO_STATUS_SUCCESS;
}

std::vector<uint8_t> Canvas::rgba() const {
  return surfaceRgba(surface_);
}

bool Canvas::savePng(const std::string& path, int compression) const {
  if (!ok()) return false;
  auto px = rgba();
  return writePng(path, px.data(), w_, h_, compression);
}

bool Canvas::saveJpeg(const std::string& path, int quality, uint32_t background) const {
  if (!ok()) return false;
  auto px = rgba();
  return writeJpeg(path, px.data(), w_, h_, quality, background);
}

bool Canvas::saveWebp(const std::string& path, float quality, bool keepAlpha) const {
  if (!ok()) return false;
  auto px = rgba();
  return writeWebp(path, px.data(), w_, h_, quality, keepAlpha);
}

std::vector<uint8_t> surfaceRgba(cairo_surface_t* s) {
  // Cairo may still hold pending drawing; it must be flushed before the pixels are read directly.
  cairo_surface_flush(s);
  int w = cairo_image_surface_get_width(s), h = cairo_image_surface_get_height(s);
  // Cairo may pad its rows, so the source advances by stride while the output advances by w * 4.
  int stride = cairo_image_surface_get_stride(s);
  const uint8_t* data = cairo_image_surface_get_data(s);
  // Starts out as zeros, so a surface without pixel data yields transparent pixels.
  std::vector<uint8_t> out(static_cast<size_t>(w) * h * 4);
  if (!data) return out;
  for (int y = 0; y < h; ++y) {
    const uint32_t* row = reinterpret_cast<const uint32_t*>(data + static_cast<size_t>(y) * stride);
    uint8_t* o = out.data() + static_cast<size_t>(y) * w * 4;
    for (int x = 0; x < w; ++x) {
      uint32_t p = row[x];
      // ARGB32 is a native 32-bit word with alpha on top, so shifts give the right channels on
      // either byte order.
      uint32_t a = p >> 24, r = (p >> 16) & 0xff, g = (p >> 8) & 0xff, b = p & 0xff;
      // Alpha 0 would divide by zero, and at 255 the colours are already unmultiplied.
      if (a != 0 && a != 255) {
        // Divides the alpha out with rounding: r 64 at a 128 gives (16320 + 64) / 128 = 128.
        r = (r * 255 + a / 2) / a;
        g = (g * 255 + a / 2) / a;
        b = (b * 255 + a / 2) / a;
      }
      // A colour larger than its alpha would pass 255 and wrap in a byte: 130 at alpha 128 gives
      // 259, held to 255.
      o[x * 4 + 0] = static_cast<uint8_t>(r > 255 ? 255 : r);
      o[x * 4 + 1] = static_cast<uint8_t>(g > 255 ? 255 : g);
      o[x * 4 + 2] = static_cast<uint8_t>(b > 255 ? 255 : b);
      o[x * 4 + 3] = static_cast<uint8_t>(a);
    }
  }
  return out;
}

bool writePng(const std::string& path, const uint8_t* rgba, int w, int h, int compression) {
  std::string tmp = path + ".tmp";
  FILE* f = std::fopen(tmp.c_str(), "wb");
  if (!f) return false;
  bool ok = writePngFile(f, rgba, w, h, compression);
  // fclose comes first in the expression so that it runs even after a failed write; it also
  // flushes, which is where a full disk may first show.
  ok = (std::fclose(f) == 0) && ok;
  return commit(tmp, path, ok);
}

// JPEG has no alpha, so each pixel is blended over background, given as 0xRRGGBB.
bool writeJpeg(const std::string& path, const uint8_t* rgba, int w, int h, int quality, uint32_t background) {
  std::string tmp = path + ".tmp";
  FILE* f = std::fopen(tmp.c_str(), "wb");
  if (!f) return false;
  jpeg_compress_struct cinfo;
  jpeg_error_mgr jerr;
  cinfo.err = jpeg_std_error(&jerr);
  jpeg_create_compress(&cinfo);
  jpeg_stdio_dest(&cinfo, f);
  cinfo.image_width = static_cast<JDIMENSION>(w);
  cinfo.image_height = static_cast<JDIMENSION>(h);
  cinfo.input_components = 3;
  cinfo.in_color_space = JCS_RGB;
  jpeg_set_defaults(&cinfo);
  jpeg_set_quality(&cinfo, quality, TRUE);
  // Builds Huffman tables for this very picture, which costs an extra pass but makes the file
  // smaller.
  cinfo.optimize_coding = TRUE;
  jpeg_start_compress(&cinfo, TRUE);
  std::vector<uint8_t> row(static_cast<size_t>(w) * 3);
  const double br = (background >> 16) & 0xff, bg = (background >> 8) & 0xff, bb = background & 0xff;
  // jpeg_write_scanlines advances next_scanline, which is what ends the loop.
  while (cinfo.next_scanline < cinfo.image_height) {
    const uint8_t* in = rgba + static_cast<size_t>(cinfo.next_scanline) * w * 4;
    for (int x = 0; x < w; ++x) {
      double a = in[x * 4 + 3] / 255.0;
      // For 200 at alpha 128 over 255: 100.4 + 127 + 0.5 = 227.9, stored as 227.
      row[x * 3 + 0] = static_cast<uint8_t>(in[x * 4 + 0] * a + br * (1 - a) + 0.5);
      row[x * 3 + 1] = static_cast<uint8_t>(in[x * 4 + 1] * a + bg * (1 - a) + 0.5);
      row[x * 3 + 2] = static_cast<uint8_t>(in[x * 4 + 2] * a + bb * (1 - a) + 0.5);
    }
    JSAMPROW rows[1] = {row.data()};
    jpeg_write_scanlines(&cinfo, rows, 1);
  }
  jpeg_finish_compress(&cinfo);
  jpeg_destroy_compress(&cinfo);
  // The error flag must be read before fclose, after which f may no longer be used.
  bool ok = std::ferror(f) == 0;
  ok = (std::fclose(f) == 0) && ok;
  return commit(tmp, path, ok);
}

bool writeWebp(const std::string& path, const uint8_t* rgba, int w, int h, float quality, bool keepAlpha) {
  uint8_t* out = nullptr;
  size_t size = 0;
  if (keepAlpha) {
    size = WebPEncodeRGBA(rgba, w, h, w * 4, quality, &out);
  } else {
    std::vector<uint8_t> rgb(static_cast<size_t>(w) * h * 3);
    for (size_t i = 0, n = static_cast<size_t>(w) * h; i < n; ++i) {
      // Scaling by alpha amounts to blending over black: 200 at alpha 128 becomes 100.
      double a = rgba[i * 4 + 3] / 255.0;
      for (int c = 0; c < 3; ++c) rgb[i * 3 + c] = static_cast<uint8_t>(rgba[i * 4 + c] * a + 0.5);
    }
    size = WebPEncodeRGB(rgb.data(), w, h, w * 3, quality, &out);
  }
  // The encoder reports failure with size 0. The buffer it allocates must go back through WebPFree
  // on each way out.
  if (size == 0 || !out) {
    WebPFree(out);
    return false;
  }
  std::string tmp = path + ".tmp";
  FILE* f = std::fopen(tmp.c_str(), "wb");
  // When the file cannot be opened, f is null and ok turns false, so commit only clears up.
  bool ok = f && std::fwrite(out, 1, size, f) == size;
  if (f) ok = (std::fclose(f) == 0) && ok;
  WebPFree(out);
  return commit(tmp, path, ok);
}

// Returns a surface the caller must destroy, or null when the file cannot be read as PNG.
cairo_surface_t* loadPng(const std::string& path) {
  cairo_surface_t* s = cairo_image_surface_create_from_png(path.c_str());
  if (cairo_surface_status(s) != CAIRO_STATUS_SUCCESS) {
    cairo_surface_destroy(s);
    return nullptr;
  }
  if (cairo_image_surface_get_format(s) == CAIRO_FORMAT_ARGB32) return s;
  // RGB24 or grey: redraw into ARGB32 so callers see one format.
  int w = cairo_image_surface_get_width(s), h = cairo_image_surface_get_height(s);
  cairo_surface_t* o = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
  cairo_t* cr = cairo_create(o);
  cairo_set_source_surface(cr, s, 0, 0);
  cairo_paint(cr);
  cairo_destroy(cr);
  cairo_surface_destroy(s);
  return o;
}

}  // namespace pb::art
