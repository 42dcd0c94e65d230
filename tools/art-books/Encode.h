// Writers of the finished pictures: WebP for the story pictures, PNG for the shelf parts.
#pragma once

#include <cairo.h>

#include <string>

namespace pb::artbooks {

// Cairo keeps premultiplied native-endian ARGB; both writers hand straight RGBA to the encoders.
bool writeWebp(cairo_surface_t* s, const std::string& path, bool alpha, float quality);
bool writePng(cairo_surface_t* s, const std::string& path);

}  // namespace pb::artbooks
