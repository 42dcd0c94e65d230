// The squared distance of every pixel to the nearest ink comes from the exact two-pass distance
// transform of Felzenszwalb and Huttenlocher (columns, then rows), linear in the pixel count
// whatever the radius. Distances are measured between pixel centres, and an ink pixel's edge
// lies half a pixel beyond its centre, hence the half pixel added to the radius.
#include "engine/filters/Dilation.h"

#include <algorithm>
#include <cmath>

namespace pb::engine {

namespace {

constexpr float kFar = 1e10f;

// Lower envelope of the parabolas rooted at each sample: out[q] = min over p of (q - p)^2 + f[p].
void distance1d(const float* f, int n, float* out, std::vector<int>& v, std::vector<float>& z) {
  auto meet = [f](int q, int p) {
    return ((f[q] + static_cast<float>(q) * q) - (f[p] + static_cast<float>(p) * p)) / (2.0f * (q - p));
  };
  int k = 0;
  v[0] = 0;
  z[0] = -kFar;
  z[1] = kFar;
  for (int q = 1; q < n; ++q) {
    float s = meet(q, v[k]);
    while (s <= z[k]) s = meet(q, v[--k]);
    ++k;
    v[k] = q;
    z[k] = s;
    z[k + 1] = kFar;
  }
  k = 0;
  for (int q = 0; q < n; ++q) {
    while (z[k + 1] < q) ++k;
    const float d = static_cast<float>(q - v[k]);
    out[q] = d * d + f[v[k]];
  }
}

}  // namespace

void Dilation::grow(std::vector<std::uint8_t>& values, int width, int height, float radius) {
  if (!(radius > 0) || width <= 0 || height <= 0 || values.size() < static_cast<std::size_t>(width) * height)
    return;
  const std::size_t count = static_cast<std::size_t>(width) * height;
  std::vector<float> dist(count);
  for (std::size_t i = 0; i < count; ++i) dist[i] = values[i] >= 128 ? 0 : kFar;
  const int longest = std::max(width, height);
  std::vector<float> line(longest), out(longest), z(longest + 1);
  std::vector<int> v(longest);
  for (int x = 0; x < width; ++x) {
    for (int y = 0; y < height; ++y) line[y] = dist[static_cast<std::size_t>(y) * width + x];
    distance1d(line.data(), height, out.data(), v, z);
    for (int y = 0; y < height; ++y) dist[static_cast<std::size_t>(y) * width + x] = out[y];
  }
  for (int y = 0; y < height; ++y) {
    float* row = dist.data() + static_cast<std::size_t>(y) * width;
    distance1d(row, width, out.data(), v, z);
    std::copy_n(out.data(), width, row);
  }
  const float edge = radius + 0.5f;
  const float reach = (edge + 1) * (edge + 1);
  for (std::size_t i = 0; i < count; ++i) {
    if (dist[i] >= reach) continue;
    const float cover = std::clamp(edge - std::sqrt(dist[i]) + 0.5f, 0.0f, 1.0f);
    values[i] = std::max(values[i], static_cast<std::uint8_t>(cover * 255 + 0.5f));
  }
}

}  // namespace pb::engine
