// Writers of the finished pictures: WebP for the story pictures, PNG for the shelf parts. The
// illustration kit's writers do the encoding, so every generated picture is written one way.
#include "Encode.h"

#include <vector>

#include "Canvas.h"

namespace pb::artbooks {

bool writeWebp(cairo_surface_t* s, const std::string& path, bool alpha, float quality) {
  cairo_surface_flush(s);
  std::vector<uint8_t> rgba = pb::art::surfaceRgba(s);
  return pb::art::writeWebp(path, rgba.data(), cairo_image_surface_get_width(s),
                            cairo_image_surface_get_height(s), quality, alpha);
}

bool writePng(cairo_surface_t* s, const std::string& path) {
  cairo_surface_flush(s);
  std::vector<uint8_t> rgba = pb::art::surfaceRgba(s);
  return pb::art::writePng(path, rgba.data(), cairo_image_surface_get_width(s),
                           cairo_image_surface_get_height(s));
}

}  // namespace pb::artbooks
