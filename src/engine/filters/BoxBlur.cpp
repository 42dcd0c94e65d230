// Running sums along rows, and for columns a row of sums slid down the picture, so every
// pass reads memory in order. Division by the window is a fixed-point multiply.
#include "engine/filters/BoxBlur.h"

#include <algorithm>

namespace pb::engine {

// Slides a window of 2 * radius + 1 samples along each line, adding the sample that enters and
// subtracting the one that leaves. blur() runs pass() over the rows into a scratch picture, then
// does the same for the columns with one sum per column, writing back into the input. Each round
// therefore ends in `values`, ready for the next.
void BoxBlur::pass(const std::uint8_t* src, std::uint8_t* dst, int count, int stride, int radius) {
  const std::uint32_t inv =
      ((1u << 16) + 2 * radius) / static_cast<std::uint32_t>(2 * radius + 1);  // rounded up
  std::uint32_t sum = 0;
  for (int i = 0; i < std::min(radius, count); ++i) sum += src[i * stride];
  for (int i = 0; i < count; ++i) {
    int add = i + radius, drop = i - radius - 1;
    if (add < count) sum += src[add * stride];
    if (drop >= 0) sum -= src[drop * stride];
    dst[i * stride] = static_cast<std::uint8_t>(std::min<std::uint32_t>(255, (sum * inv + 0x8000) >> 16));
  }
}

void BoxBlur::blur(std::vector<std::uint8_t>& values, int width, int height, int radius, int passes) {
  if (radius <= 0 || width <= 0 || height <= 0 || values.size() < static_cast<std::size_t>(width) * height)
    return;
  // With radius 1 this is 65538 / 3 = 21846. A lone 255 in the window then gives 85, and three of
  // them give 255; the cap at 255 guards against the rounding up.
  const std::uint32_t inv =
      ((1u << 16) + 2 * radius) / static_cast<std::uint32_t>(2 * radius + 1);  // rounded up
  std::vector<std::uint8_t> tmp(values.size());
  std::vector<std::uint32_t> sums(width);
  auto row = [width](std::uint8_t* base, int y) { return base + static_cast<std::size_t>(y) * width; };
  for (int p = 0; p < passes; ++p) {
    for (int y = 0; y < height; ++y) pass(row(values.data(), y), row(tmp.data(), y), width, 1, radius);
    // The sums still hold the previous round's last windows, so they start again from zero.
    std::fill(sums.begin(), sums.end(), 0u);
    // Loads only the first `radius` rows; the loop below adds row y + radius itself, which
    // completes the window for y = 0.
    for (int y = 0; y < std::min(radius, height); ++y) {
      const std::uint8_t* s = row(tmp.data(), y);
      for (int x = 0; x < width; ++x) sums[x] += s[x];
    }
    for (int y = 0; y < height; ++y) {
      if (y + radius < height) {
        const std::uint8_t* s = row(tmp.data(), y + radius);
        for (int x = 0; x < width; ++x) sums[x] += s[x];
      }
      if (y - radius - 1 >= 0) {
        const std::uint8_t* s = row(tmp.data(), y - radius - 1);
        for (int x = 0; x < width; ++x) sums[x] -= s[x];
      }
      std::uint8_t* d = row(values.data(), y);
      for (int x = 0; x < width; ++x)
        d[x] = static_cast<std::uint8_t>(std::min<std::uint32_t>(255, (sums[x] * inv + 0x8000) >> 16));
    }
  }
}

}  // namespace pb::engine
