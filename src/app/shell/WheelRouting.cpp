// The wheel's routing over the display list.
#include "app/shell/WheelRouting.h"

#include <vector>

#include "app/ui/ScrollList.h"
#include "engine/display/DisplayObjectContainer.h"

namespace pb {

namespace {

// A list does not end the walk: if it is also a container, its children are searched too, so a
// list nested inside another is found as well.
void collectScrollLists(engine::DisplayObject& o, std::vector<ScrollList*>& out) {
  if (auto* list = dynamic_cast<ScrollList*>(&o)) out.push_back(list);
  if (auto* c = dynamic_cast<engine::DisplayObjectContainer*>(&o)) {
    for (const auto& child : c->children()) collectScrollLists(*child, out);
  }
}
std::vector<ScrollList*> scrollListsIn(engine::DisplayObject& root) {
  std::vector<ScrollList*> out;
  collectScrollLists(root, out);
  return out;
}

// A hidden or fully transparent ancestor hides everything below it, so the object's own flags are
// not enough.
bool shownUpwards(const engine::DisplayObject& o) {
  for (const engine::DisplayObject* p = &o; p; p = p->parent()) {
    if (!p->visible() || p->alpha() <= 0) return false;
  }
  return true;
}

bool isWithin(const engine::DisplayObject* o, const engine::DisplayObject* ancestor) {
  for (; o; o = o->parent()) {
    if (o == ancestor) return true;
  }
  return false;
}

// Whether `a` is drawn over `b`: a later sibling, or inside one, of the branch holding `b`.
bool drawnOver(const engine::DisplayObject* a, const engine::DisplayObject* b) {
  // Both paths run from the root down. For root, panel, x against root, shelf, y the loop stops at
  // i = 1, and the order of panel and shelf within root decides.
  std::vector<const engine::DisplayObject*> ca, cb;
  for (const engine::DisplayObject* p = a; p; p = p->parent()) ca.insert(ca.begin(), p);
  for (const engine::DisplayObject* p = b; p; p = p->parent()) cb.insert(cb.begin(), p);
  std::size_t i = 0;
  while (i < ca.size() && i < cb.size() && ca[i] == cb[i]) ++i;
  if (i == 0 || i == ca.size()) return false;  // other trees, or `a` holds `b`
  if (i == cb.size()) return true;             // `b` holds `a`: children are drawn over
  const auto* parent = dynamic_cast<const engine::DisplayObjectContainer*>(ca[i - 1]);
  return parent && parent->getChildIndex(ca[i]) > parent->getChildIndex(cb[i]);
}
}  // namespace

ScrollList* WheelRouting::target(engine::DisplayObject& content, const engine::DisplayObject* hit,
                                 engine::Point inContent) {
  ScrollList* target = nullptr;
  for (ScrollList* list : scrollListsIn(content)) {
    if (!shownUpwards(*list) || !list->listBound.contains(inContent)) continue;
    // A hit inside the list, or on something the list covers, leaves the list eligible; any other
    // hit blocks it.
    if (hit && !isWithin(hit, list) && !drawnOver(list, hit)) continue;
    // A nested list replaces the list around it, because children count as drawn over their
    // parent.
    if (!target || drawnOver(list, target)) target = list;
  }
  return target;
}

}  // namespace pb
