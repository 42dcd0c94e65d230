// A painter that keeps every call instead of drawing, so tests can check what the display list
// hands to the renderer without a window.
#pragma once

#include <vector>

#include "engine/render/Painter.h"

namespace pb::engine::test {

class RecordingPainter : public Painter {
 public:
  struct Batch {
    const Texture* texture;
    std::vector<Vertex> vertices;
    std::vector<int> indices;
    BlendMode blend;
    std::vector<Rect> clips;  // the clip stack when the batch was drawn
  };

  void drawTriangles(const Texture* texture, std::span<const Vertex> vertices, std::span<const int> indices,
                     BlendMode blend) override;
  void pushClipRect(const Rect& stageRect) override;
  void popClipRect() override;

  const std::vector<Batch>& batches() const { return batches_; }
  const std::vector<Rect>& clipStack() const { return clips_; }
  int clipPushes() const { return clipPushes_; }
  int triangleCount() const;
  // Sum of the areas of every triangle drawn, in painter units.
  double coveredArea() const;
  // Every vertex of every batch, in draw order.
  std::vector<Vertex> allVertices() const;
  void clear();

 private:
  std::vector<Batch> batches_;
  std::vector<Rect> clips_;
  int clipPushes_ = 0;
};

}  // namespace pb::engine::test
