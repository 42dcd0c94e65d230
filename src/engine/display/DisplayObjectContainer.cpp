// Child list management, subtree bounds, hit tests, drawing and event broadcasting.
#include "engine/display/DisplayObjectContainer.h"

#include <algorithm>

#include "engine/display/RenderState.h"
#include "engine/display/Stage.h"
#include "engine/display/StillChildrenCache.h"

namespace pb::engine {

namespace {
// An object scaled to nothing covers no point; its matrix cannot be inverted either.
bool isDegenerate(const Matrix& m) {
  // A scale of 0 on either axis zeroes a pair of matrix entries, and with it the determinant. Only
  // exact zero counts, so a tiny scale still passes.
  return m.a * m.d - m.b * m.c == 0;
}

// Sends added/removed-to-stage events to every object of a subtree.
void broadcastStageEvent(DisplayObject& object, std::string_view type) {
  Event event{std::string(type)};
  // A container is handed to broadcastEvent(), which covers the container itself as well as its
  // descendants.
  if (auto* c = dynamic_cast<DisplayObjectContainer*>(&object)) {
    c->broadcastEvent(event);
  } else if (object.hasEventListener(type)) {
    object.dispatchEvent(event);
  }
}
}  // namespace

// Children may live on through other owners, so their raw parent pointers are cleared before this
// object is gone.
DisplayObjectContainer::~DisplayObjectContainer() {
  for (auto& child : children_) child->setParent(nullptr);
}

// A child already here leaves a gap when it moves, so its top index is one lower: with three
// children a newcomer goes to index 3, an existing child to index 2.
bool DisplayObjectContainer::addChild(std::shared_ptr<DisplayObject> child) {
  int top = numChildren() - (child && child->parent() == this ? 1 : 0);
  return addChildAt(std::move(child), top);
}

bool DisplayObjectContainer::addChildAt(std::shared_ptr<DisplayObject> child, int index) {
  if (!child || child->isDisposed() || isDisposed()) return false;
  if (auto* asContainer = dynamic_cast<DisplayObjectContainer*>(child.get())) {
    // contains() counts the object itself, so this refuses adding a container to itself as well as
    // adding one of its ancestors.
    if (asContainer->contains(this)) return false;  // would make a cycle
  }
  if (child->parent() == this) {
    return setChildIndex(child.get(), index);
  }
  // Checked before the child leaves its old parent, so a bad index leaves it where it was. The
  // count itself is allowed here and appends; for a child already in the list, setChildIndex()
  // accepts only smaller values.
  if (index < 0 || index > numChildren()) return false;
  if (child->parent()) child->parent()->removeChild(child.get(), false);
  children_.insert(children_.begin() + index, child);
  adopt(child);
  return true;
}

// The parent is set before the events go out, so listeners find the child in its new place and
// stage() works from it.
void DisplayObjectContainer::adopt(const std::shared_ptr<DisplayObject>& child) {
  child->setParent(this);
  // A child that is already marked stops later walks at itself. Marking the new ancestors now
  // keeps its pending changes from going unnoticed.
  child->transformChanged();
  setRequiresRedraw();
  Event added{std::string(EventType::Added), true};
  child->dispatchEvent(added);
  if (stage()) broadcastStageEvent(*child, EventType::AddedToStage);
}

std::shared_ptr<DisplayObject> DisplayObjectContainer::removeChild(const DisplayObject* child, bool dispose) {
  int index = getChildIndex(child);
  return index < 0 ? nullptr : removeChildAt(index, dispose);
}

// The events are sent while the child is still in the list, so listeners can still reach its
// parent and stage. The local shared pointer keeps the child alive through them and is returned,
// even if a listener has already moved the child elsewhere.
std::shared_ptr<DisplayObject> DisplayObjectContainer::removeChildAt(int index, bool dispose) {
  if (index < 0 || index >= numChildren()) return nullptr;
  std::shared_ptr<DisplayObject> child = children_[index];
  Event removed{std::string(EventType::Removed), true};
  child->dispatchEvent(removed);
  if (stage()) broadcastStageEvent(*child, EventType::RemovedFromStage);
  // Listeners may have moved the child meanwhile; take it out wherever it is now.
  index = getChildIndex(child.get());
  if (index >= 0) {
    children_.erase(children_.begin() + index);
    release(*child);
  }
  if (dispose) child->dispose();
  return child;
}

void DisplayObjectContainer::release(DisplayObject& child) {
  child.setParent(nullptr);
  setRequiresRedraw();
}

// `end` is inclusive, and a negative or too large value means the last child. Removing at `begin`
// each time works because the list closes up: with five children, 1 to 3 removes index 1 three
// times and leaves the old 0 and 4.
void DisplayObjectContainer::removeChildren(int begin, int end, bool dispose) {
  if (end < 0 || end >= numChildren()) end = numChildren() - 1;
  for (int i = begin; i <= end && begin < numChildren(); ++i) removeChildAt(begin, dispose);
}

// Negative indices count from the end: with three children, -1 gives index 2, while -4 is still
// negative after the addition and gives null.
std::shared_ptr<DisplayObject> DisplayObjectContainer::getChildAt(int index) const {
  if (index < 0) index += numChildren();
  if (index < 0 || index >= numChildren()) return nullptr;
  return children_[index];
}

std::shared_ptr<DisplayObject> DisplayObjectContainer::getChildByName(std::string_view name) const {
  for (const auto& c : children_) {
    if (c->name() == name) return c;
  }
  return nullptr;
}

// Compares addresses without dereferencing `child`. Null gives -1, because addChildAt() lets no
// null into the list.
int DisplayObjectContainer::getChildIndex(const DisplayObject* child) const {
  for (int i = 0; i < numChildren(); ++i) {
    if (children_[i].get() == child) return i;
  }
  return -1;
}

// The index is the final position, counted after the child has been taken out: moving A to 2 in A,
// B, C gives B, C, A. The parent stays the same, so no added or removed events are sent.
bool DisplayObjectContainer::setChildIndex(const DisplayObject* child, int index) {
  int old = getChildIndex(child);
  if (old < 0 || index < 0 || index >= numChildren()) return false;
  if (old == index) return true;
  auto keep = children_[old];
  children_.erase(children_.begin() + old);
  children_.insert(children_.begin() + index, std::move(keep));
  setRequiresRedraw();
  return true;
}

bool DisplayObjectContainer::swapChildren(const DisplayObject* a, const DisplayObject* b) {
  int ia = getChildIndex(a), ib = getChildIndex(b);
  if (ia < 0 || ib < 0) return false;
  std::swap(children_[ia], children_[ib]);
  setRequiresRedraw();
  return true;
}

bool DisplayObjectContainer::contains(const DisplayObject* object) const {
  for (const DisplayObject* o = object; o; o = o->parent()) {
    if (o == this) return true;
  }
  return false;
}

// Joins the children's rectangles, each already measured in the target space. Spans of 10 to 30
// and 50 to 60 give x = 10 and width 50.
Rect DisplayObjectContainer::getBounds(const DisplayObject* targetSpace) const {
  Rect out;
  bool any = false;
  for (const auto& c : children_) {
    Rect r = c->getBounds(targetSpace);
    // The first rectangle is taken as it is; joining it with the default one would wrongly pull
    // that one's position into the result.
    if (!any) {
      out = r;
      any = true;
    } else {
      float l = std::min(out.x, r.x), t = std::min(out.y, r.y);
      float rr = std::max(out.right(), r.right()), b = std::max(out.bottom(), r.bottom());
      out = {l, t, rr - l, b - t};
    }
  }
  // With no children, the base supplies an empty rectangle at this container's origin, so its
  // position is still meaningful.
  return any ? out : DisplayObject::getBounds(targetSpace);
}

// Walks from the last child to the first, because later children are drawn on top. The point is
// taken into each child's space with the inverse matrix: for a child at x = 20, point 25 becomes
// 5. The container never returns itself, so gaps between children let the touch through.
DisplayObject* DisplayObjectContainer::hitTest(Point localPoint) {
  if (!visible() || !touchable() || isDisposed() || maskUsers_ > 0) return nullptr;
  if (!hitsMask(localPoint)) return nullptr;
  for (int i = numChildren() - 1; i >= 0; --i) {
    DisplayObject& c = *children_[i];
    if (isDegenerate(c.transformationMatrix())) continue;
    Point inChild = c.transformationMatrix().inverted().apply(localPoint);
    if (DisplayObject* hit = c.hitTest(inChild)) return hit;
  }
  return nullptr;
}

bool DisplayObjectContainer::containsPoint(Point localPoint) const {
  for (const auto& c : children_) {
    if (isDegenerate(c->transformationMatrix())) continue;
    if (c->containsPoint(c->transformationMatrix().inverted().apply(localPoint))) return true;
  }
  return false;
}

// The cache draws a leading run of children and returns its length, and the loop draws the rest in
// list order. The stage is dereferenced whenever that length is above zero, so the cache must
// return 0 when there is no stage.
void DisplayObjectContainer::render(RenderState& state) {
  std::size_t first = 0;
  if (stillChildren_) {
    Stage* onStage = stage();
    first = stillChildren_->draw(children_, onStage, state);
    if (first > 0) onStage->releaseWhenUndrawn(stillChildren_);
  }
  // Drawing calls no user code, so the list cannot change underneath.
  for (std::size_t i = first; i < children_.size(); ++i) children_[i]->draw(state);
}

void DisplayObjectContainer::setCachesStillChildren(bool on) {
  if (on == cachesStillChildren()) return;
  // Released explicitly because the stage has been handed the same shared pointer, so dropping
  // this one need not destroy the cache.
  if (stillChildren_) stillChildren_->release();
  stillChildren_ = on ? std::make_shared<StillChildrenCache>() : nullptr;
}

void DisplayObjectContainer::collectMaskTriangles(const Matrix& toSpace, std::vector<Triangle>& out) const {
  for (const auto& c : children_) {
    if (!c->visible()) continue;
    // The child's matrix comes first and `toSpace` second, so points go from the child to this
    // container and then to the target space.
    c->collectMaskTriangles(c->transformationMatrix().concat(toSpace), out);
  }
}

void DisplayObjectContainer::dispose() {
  if (isDisposed()) return;
  auto self = weak_from_this().lock();
  // Moved out first: disposing a child must not touch the list being walked.
  auto children = std::move(children_);
  // A moved-from vector is valid but its content is unspecified; clearing makes it certainly
  // empty.
  children_.clear();
  for (auto& c : children) {
    // With no parent, the child's dispose() skips removeChild() and does not call back into this
    // container.
    c->setParent(nullptr);
    c->dispose();
  }
  setCachesStillChildren(false);
  DisplayObject::dispose();
}

// Gathers listeners from the top down, a container before its children. A container not owned by a
// shared pointer is left out itself, but its children are still searched.
void DisplayObjectContainer::collectListeners(std::string_view type,
                                              std::vector<std::shared_ptr<DisplayObject>>& out) {
  if (hasEventListener(type)) {
    if (auto self = weak_from_this().lock()) out.push_back(std::move(self));
  }
  for (const auto& c : children_) {
    if (auto* cc = dynamic_cast<DisplayObjectContainer*>(c.get())) {
      cc->collectListeners(type, out);
    } else if (c->hasEventListener(type)) {
      out.push_back(c);
    }
  }
}

// The targets are gathered before any listener runs and kept alive by shared pointers. Listeners
// may therefore change the tree: an object disposed meanwhile is skipped, and one added meanwhile
// does not get this event.
void DisplayObjectContainer::broadcastEvent(Event& event) {
  std::vector<std::shared_ptr<DisplayObject>> targets;
  collectListeners(event.type(), targets);
  for (auto& t : targets) {
    if (t->isDisposed()) continue;
    // Each object gets the event as its own target; broadcast events do not bubble.
    event.resetPropagation();
    t->dispatchEvent(event);
  }
}

}  // namespace pb::engine
