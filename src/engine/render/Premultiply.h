// Multiplying colours by alpha, the form every texture is uploaded in. Decoding workers do it
// in place so that the main thread only copies bytes to the GPU.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "engine/render/Bitmap.h"

namespace pb::engine {

// Premultiplies a straight-alpha bitmap in place and marks it premultiplied; opaque pixels are
// left as they are, so an opaque picture costs one read of its alpha bytes. A bitmap already
// marked premultiplied is left alone, so calling this twice cannot darken a picture.
void premultiplyInPlace(Bitmap& bitmap);
// Premultiplied copy of straight-alpha RGBA bytes.
std::vector<std::uint8_t> premultipliedCopy(std::span<const std::uint8_t> rgba);
// One channel value multiplied by alpha, rounded to nearest.
inline std::uint8_t premultiplyChannel(unsigned value, unsigned alpha) {
  return static_cast<std::uint8_t>((value * alpha + 127) / 255);
}

}  // namespace pb::engine
