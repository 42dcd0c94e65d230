// A display object that holds an ordered list of children (drawn first to last, so the last one is
// on top) and owns them through shared pointers.
//
// Stable: every public member below.
#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "engine/display/DisplayObject.h"

namespace pb::engine {

class StillChildrenCache;

class DisplayObjectContainer : public DisplayObject {
 public:
  DisplayObjectContainer() = default;
  ~DisplayObjectContainer() override;

  // Adds on top. A child that has another parent is moved here first; a child on top already is
  // kept. Refused (false) for null, for a disposed child, for this object and for an ancestor.
  bool addChild(std::shared_ptr<DisplayObject> child);
  // Adds at `index` (0 to numChildren()); a child of this container already is moved there.
  bool addChildAt(std::shared_ptr<DisplayObject> child, int index);
  // Returns the removed child (null when it is not a child); with `dispose` it is disposed too.
  std::shared_ptr<DisplayObject> removeChild(const DisplayObject* child, bool dispose = false);
  std::shared_ptr<DisplayObject> removeChildAt(int index, bool dispose = false);
  // Removes the children from `begin` to `end` inclusive (-1: the last one).
  void removeChildren(int begin = 0, int end = -1, bool dispose = false);
  // Negative indices count from the end (-1 is the top child). Null when out of range.
  std::shared_ptr<DisplayObject> getChildAt(int index) const;
  // The first child with that name, null when none.
  std::shared_ptr<DisplayObject> getChildByName(std::string_view name) const;
  // -1 when `child` is not a child of this container.
  int getChildIndex(const DisplayObject* child) const;
  // Moves a child to `index` (0 to numChildren() - 1); false when it is no child or out of range.
  bool setChildIndex(const DisplayObject* child, int index);
  bool swapChildren(const DisplayObject* a, const DisplayObject* b);
  int numChildren() const { return static_cast<int>(children_.size()); }
  // True when `object` is this container or lies anywhere inside it.
  bool contains(const DisplayObject* object) const;
  const std::vector<std::shared_ptr<DisplayObject>>& children() const { return children_; }

  Rect getBounds(const DisplayObject* targetSpace) const override;
  DisplayObject* hitTest(Point localPoint) override;
  bool containsPoint(Point localPoint) const override;
  void render(RenderState& state) override;
  void collectMaskTriangles(const Matrix& toSpace, std::vector<Triangle>& out) const override;
  // Disposes every child too.
  void dispose() override;

  // Sends an event to every object of this subtree (this one included) that listens for its
  // type, in display order; the subtree may change while it runs.
  void broadcastEvent(Event& event);

  // Opt-in for a container whose bottom children rest while those on top move (a backdrop
  // under animated pieces): the children at the bottom that stayed still are drawn from one
  // texture of the screen's pixels (StillChildrenCache), the same picture for less drawing, at
  // the memory of that texture (at most the stage's size). Off by default.
  void setCachesStillChildren(bool on);
  bool cachesStillChildren() const { return stillChildren_ != nullptr; }
  // The cache when on, for checking it; null when off.
  const StillChildrenCache* stillChildrenCache() const { return stillChildren_.get(); }

 private:
  void adopt(const std::shared_ptr<DisplayObject>& child);
  void release(DisplayObject& child);
  void collectListeners(std::string_view type, std::vector<std::shared_ptr<DisplayObject>>& out);

  std::vector<std::shared_ptr<DisplayObject>> children_;
  std::shared_ptr<StillChildrenCache> stillChildren_;
};

}  // namespace pb::engine
