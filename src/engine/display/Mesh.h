// Free-form geometry: vertices with their own colour and opacity (and texture coordinates when a
// texture is set), joined into triangles by index triples. The loading ring's pie segments and
// every polygon mask are meshes.
//
// Stable: every public member below.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/display/DisplayObject.h"

namespace pb::engine {

class Texture;

struct MeshVertex {
  float x = 0, y = 0;              // own coordinates
  std::uint32_t color = 0xFFFFFF;  // 0xRRGGBB
  float alpha = 1;
  float u = 0, v = 0;  // texture coordinates within the texture (0 to 1)
};

class Mesh : public DisplayObject {
 public:
  Mesh() = default;
  Mesh(std::vector<MeshVertex> vertices, std::vector<int> indices);
  // A filled triangle of one colour.
  static std::shared_ptr<Mesh> triangle(Point a, Point b, Point c, std::uint32_t color = 0xFFFFFF);
  // A filled convex polygon of one colour (fan from the first point).
  static std::shared_ptr<Mesh> polygon(const std::vector<Point>& points, std::uint32_t color = 0xFFFFFF);

  int numVertices() const { return static_cast<int>(vertices_.size()); }
  int numTriangles() const { return static_cast<int>(indices_.size() / 3); }
  const std::vector<MeshVertex>& vertices() const { return vertices_; }
  const std::vector<int>& indices() const { return indices_; }
  // Returns the new vertex's index.
  int addVertex(float x, float y, std::uint32_t color = 0xFFFFFF, float alpha = 1);
  // False (nothing added) when an index does not name a vertex.
  bool addTriangle(int a, int b, int c);
  // Replaces the geometry; triangles naming missing vertices are dropped.
  void setGeometry(std::vector<MeshVertex> vertices, std::vector<int> indices);
  void setVertexPosition(int index, float x, float y);
  void setVertexColor(int index, std::uint32_t color, float alpha = 1);
  void setVertexTexCoords(int index, float u, float v);
  // Colours every vertex.
  void setColor(std::uint32_t color);
  const std::shared_ptr<Texture>& texture() const { return texture_; }
  void setTexture(std::shared_ptr<Texture> texture);

  Rect getBounds(const DisplayObject* targetSpace) const override;
  bool containsPoint(Point localPoint) const override;
  void render(RenderState& state) override;
  void collectMaskTriangles(const Matrix& toSpace, std::vector<Triangle>& out) const override;
  void dispose() override;

 private:
  std::vector<MeshVertex> vertices_;
  std::vector<int> indices_;
  std::shared_ptr<Texture> texture_;
};

}  // namespace pb::engine
