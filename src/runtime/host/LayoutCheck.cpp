// The layout check's walk over the display list.
#include "runtime/host/LayoutCheck.h"

#include <cstdio>
#include <optional>

#include "engine/display/DisplayObjectContainer.h"
#include "engine/text/TextField.h"
#include "engine/touch/Event.h"

namespace pb::runtime {

namespace {

constexpr float kTol = LayoutCheck::kTolerance;
// Below this opacity an object is taken for hidden (an alpha-0 object is not seen).
constexpr float kSeenAlpha = 0.02f;

struct Control {
  const engine::DisplayObject* owner;  // the nearest named object at or above the touch target
  std::string path;
  engine::Rect bounds;  // what of it shows, stage units
};

struct Walk {
  engine::Rect visible;
  std::vector<std::string> problems;
  std::vector<Control> controls;
};

// The names from the root down to `o`, the last three, for messages.
std::string pathOf(const engine::DisplayObject& o) {
  std::vector<std::string> names;
  for (const engine::DisplayObject* p = &o; p; p = p->parent()) {
    if (!p->name().empty()) names.insert(names.begin(), p->name());
  }
  if (names.size() > 3) names.erase(names.begin(), names.end() - 3);
  std::string out;
  for (auto& n : names) out += (out.empty() ? "" : "/") + n;
  return out.empty() ? "(unnamed)" : out;
}

const engine::DisplayObject* namedOwner(const engine::DisplayObject& o) {
  for (const engine::DisplayObject* p = &o; p; p = p->parent()) {
    if (!p->name().empty()) return p;
  }
  return &o;
}

std::string box(const engine::Rect& r) {
  char buf[96];
  std::snprintf(buf, sizeof buf, "[%.0f,%.0f,%.0f,%.0f]", r.x, r.y, r.width, r.height);
  return buf;
}

bool inside(const engine::Rect& inner, const engine::Rect& outer, bool horizontalOnly) {
  bool h = inner.left() >= outer.left() - kTol && inner.right() <= outer.right() + kTol;
  bool v = inner.top() >= outer.top() - kTol && inner.bottom() <= outer.bottom() + kTol;
  return h && (horizontalOnly || v);
}

bool covers(const engine::Rect& outer, const engine::Rect& inner) {
  return outer.left() <= inner.left() + kTol && outer.right() >= inner.right() - kTol &&
         outer.top() <= inner.top() + kTol && outer.bottom() >= inner.bottom() - kTol;
}

// Where the object shows: the visible stage, and within a mask (a scrolling window) only what
// the mask lets through. Something cut by a mask's top or bottom edge scrolls into view, so
// there only the horizontal extent must fit.
struct Area {
  engine::Rect rect;
  bool clipped = false;
};

void checkPlacement(Walk& w, const Area& area, const engine::Rect& b, const std::string& what,
                    const std::string& path, bool& shows) {
  shows = true;
  if (area.clipped && area.rect.intersection(b).isEmpty()) {
    shows = false;  // scrolled out of the window
    return;
  }
  if (!inside(b, area.rect, area.clipped))
    w.problems.push_back(what + " off the visible stage: " + path + " " + box(b));
}

void checkText(Walk& w, const engine::TextField& t, const Area& area) {
  if (t.text().empty()) return;
  engine::Rect own = t.box(), text = t.textBounds();
  if (text.isEmpty()) return;
  std::string path = pathOf(t) + " '" + t.text().substr(0, 24) + "'";
  if (!inside(text, own, false))
    w.problems.push_back("text out of its box: " + path + " " + box(text) + " in " + box(own));
  engine::Rect global = t.getTransformationMatrix(nullptr).transformRect(text);
  bool shows = false;
  checkPlacement(w, area, global, "text", path, shows);
}

void visit(Walk& w, engine::DisplayObject& o, Area area, float alpha, bool touchable) {
  if (!o.visible()) return;
  alpha *= o.alpha();
  touchable = touchable && o.touchable();
  if (o.mask()) {
    engine::Rect m = o.mask()->getBounds(nullptr);
    area.rect = area.rect.intersection(m);
    area.clipped = true;
  }
  bool seen = alpha >= kSeenAlpha;
  if (seen && touchable && o.hasEventListener(engine::EventType::Touch)) {
    engine::Rect b = o.getBounds(nullptr);
    // A control that covers the whole screen is a backdrop (the tap-anywhere layer of a story,
    // the content's own tracker), not a control beside others.
    if (!covers(b, w.visible)) {
      const engine::DisplayObject* owner = namedOwner(o);
      std::string path = pathOf(*owner);
      bool shows = false;
      checkPlacement(w, area, b, "control", path, shows);
      if (shows) w.controls.push_back({owner, path, area.clipped ? b.intersection(area.rect) : b});
    }
  }
  if (seen) {
    if (auto* t = dynamic_cast<engine::TextField*>(&o)) checkText(w, *t, area);
  }
  if (auto* c = dynamic_cast<engine::DisplayObjectContainer*>(&o)) {
    for (const auto& child : c->children()) visit(w, *child, area, alpha, touchable);
  }
}

// Levels from `o` up to `ancestor`; none when it is not an ancestor.
std::optional<int> levelsUp(const engine::DisplayObject* o, const engine::DisplayObject* ancestor) {
  int n = 0;
  for (const engine::DisplayObject* p = o; p; p = p->parent(), ++n) {
    if (p == ancestor) return n;
  }
  return std::nullopt;
}

// Siblings: controls of one group, that is whose nearest common ancestor is at most two levels
// above each (the buttons of a panel, the rows of a list and what each row holds). Controls of
// different layers (a panel over the shelf) may lie over one another.
bool siblings(const Control& a, const Control& b) {
  for (const engine::DisplayObject* p = a.owner->parent(); p; p = p->parent()) {
    auto up = levelsUp(b.owner, p);
    if (!up) continue;
    auto upA = levelsUp(a.owner, p);
    return *up <= 2 && upA && *upA <= 2;
  }
  return false;
}

void checkOverlaps(Walk& w) {
  for (std::size_t i = 0; i < w.controls.size(); ++i) {
    for (std::size_t j = i + 1; j < w.controls.size(); ++j) {
      const Control &a = w.controls[i], &b = w.controls[j];
      if (a.owner == b.owner || levelsUp(a.owner, b.owner) || levelsUp(b.owner, a.owner)) continue;
      engine::Rect both = a.bounds.intersection(b.bounds);
      if (both.width <= kTol || both.height <= kTol || !siblings(a, b)) continue;
      w.problems.push_back("touch areas overlap: " + a.path + " " + box(a.bounds) + " and " + b.path + " " +
                           box(b.bounds));
    }
  }
}

}  // namespace

std::vector<std::string> LayoutCheck::run(engine::DisplayObject& root, const engine::Rect& visibleStage) {
  Walk w;
  w.visible = visibleStage;
  visit(w, root, {visibleStage, false}, 1, true);
  checkOverlaps(w);
  return w.problems;
}

}  // namespace pb::runtime
