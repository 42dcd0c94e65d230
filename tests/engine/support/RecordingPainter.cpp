// Recording of painter calls for the display tests.
#include "engine/support/RecordingPainter.h"

#include <cmath>

namespace pb::engine::test {

// Stores draw calls as batches, each with its own copy of the geometry and of the clip stack at
// that moment, so later pushes and pops leave recorded batches unchanged. The totals are worked
// out from those batches on request.
void RecordingPainter::drawTriangles(const Texture* texture, std::span<const Vertex> vertices,
                                     std::span<const int> indices, BlendMode blend) {
  batches_.push_back(
      {texture, {vertices.begin(), vertices.end()}, {indices.begin(), indices.end()}, blend, clips_});
}

void RecordingPainter::pushClipRect(const Rect& r) {
  // Each entry is already cut to the one below it, so the top alone is the effective clip.
  clips_.push_back(clips_.empty() ? r : clips_.back().intersection(r));
  ++clipPushes_;
}

void RecordingPainter::popClipRect() {
  if (!clips_.empty()) clips_.pop_back();
}

int RecordingPainter::triangleCount() const {
  int n = 0;
  for (const auto& b : batches_) n += static_cast<int>(b.indices.size() / 3);
  return n;
}

double RecordingPainter::coveredArea() const {
  double area = 0;
  for (const auto& b : batches_) {
    for (std::size_t i = 0; i + 2 < b.indices.size(); i += 3) {
      const Vertex &p = b.vertices[b.indices[i]], &q = b.vertices[b.indices[i + 1]],
                   &r = b.vertices[b.indices[i + 2]];
      // Half the absolute cross product, so winding does not matter; overlapping triangles count
      // twice.
      area += std::fabs((q.x - p.x) * (r.y - p.y) - (q.y - p.y) * (r.x - p.x)) / 2;
    }
  }
  return area;
}

std::vector<Vertex> RecordingPainter::allVertices() const {
  std::vector<Vertex> out;
  for (const auto& b : batches_) out.insert(out.end(), b.vertices.begin(), b.vertices.end());
  return out;
}

void RecordingPainter::clear() {
  batches_.clear();
  // Clips still pushed stay on the stack and apply to later batches.
  clipPushes_ = 0;
}

}  // namespace pb::engine::test
