// The layout check's walk over the display list.
#include "runtime/host/LayoutCheck.h"

#include <algorithm>
#include <cstdio>
#include <map>
#include <optional>

#include "engine/display/DisplayObjectContainer.h"
#include "engine/display/Image.h"
#include "engine/text/TextField.h"
#include "engine/touch/Event.h"

namespace pb::runtime {

namespace {

constexpr float kTol = LayoutCheck::kTolerance;
// Below this opacity an object is taken for hidden (an alpha-0 object is not seen).
constexpr float kSeenAlpha = 0.02f;

// Where the object shows: the visible stage, and within a mask (a scrolling window) only what
// the mask lets through. `scroll` is the vertical range the masked content can be moved by
// while it still covers the window: within it, whatever the window cuts scrolls into view.
bool covers(const engine::Rect& outer, const engine::Rect& inner) {
  return outer.left() <= inner.left() + kTol && outer.right() >= inner.right() - kTol &&
         outer.top() <= inner.top() + kTol && outer.bottom() >= inner.bottom() - kTol;
}

struct Area {
  engine::Rect rect;
  engine::Rect window;  // the mask's rectangle alone, when clipped
  bool clipped = false;
  float scrollUp = 0, scrollDown = 0;  // how far the content can move up and down from here
};

struct Item {
  const engine::DisplayObject* owner;  // the nearest named object at or above it
  std::string path;
  engine::Rect bounds;  // what of it shows, stage units
  int order = 0;        // when it is drawn: later ones lie above
};

struct Walk {
  engine::Rect visible;
  engine::Rect stage;
  std::vector<std::string> problems;
  std::vector<Item> controls;
  std::vector<Item> pictures;
  std::vector<Item> texts;                            // the ink of each text
  std::map<const engine::DisplayObject*, int> order;  // drawing order of everything seen
};

int orderOf(const Walk& w, const engine::DisplayObject* o) {
  auto it = w.order.find(o);
  return it == w.order.end() ? 0 : it->second;
}

// A nearly opaque layer over the whole screen (a panel's backdrop) hides what lies beneath it.
void hideBeneath(Walk& w, const engine::DisplayObject& o, float alpha) {
  if (alpha < LayoutCheck::kOpaque || dynamic_cast<const engine::DisplayObjectContainer*>(&o)) return;
  if (!covers(o.getBounds(nullptr), w.visible)) return;
  w.controls.clear();
  w.pictures.clear();
  w.texts.clear();
}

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

bool insideH(const engine::Rect& inner, const engine::Rect& outer, float margin = 0) {
  return inner.left() >= outer.left() + margin - kTol && inner.right() <= outer.right() - margin + kTol;
}

bool insideV(const engine::Rect& inner, const engine::Rect& outer) {
  return inner.top() >= outer.top() - kTol && inner.bottom() <= outer.bottom() + kTol;
}

bool overlaps(const engine::Rect& a, const engine::Rect& b) {
  engine::Rect both = a.intersection(b);
  return both.width > kTol && both.height > kTol;
}

// Whether some scroll of its window brings the whole box into the window's visible part.
bool reachable(const engine::Rect& b, const Area& area) {
  float needDown = area.rect.top() - b.top();          // > 0: it must come down that far
  float needUp = b.bottom() - area.rect.bottom();      // > 0: it must go up that far
  if (needDown > kTol && needUp > kTol) return false;  // taller than the window
  if (needDown > kTol) return needDown <= area.scrollDown + kTol;
  if (needUp > kTol) return needUp <= area.scrollUp + kTol;
  return true;
}

// A control or text must lie within the visible stage; in a scrolling window it may be cut by
// the window's top or bottom edge, or lie outside it, as long as scrolling brings it into view
// (the top bar of a list at its top must already show whole). Answers whether it shows now.
bool checkPlacement(Walk& w, const Area& area, const engine::Rect& b, const std::string& what,
                    const std::string& path) {
  bool shows = !area.clipped || !area.rect.intersection(b).isEmpty();
  bool fits = insideH(b, area.rect) && (area.clipped ? reachable(b, area) : insideV(b, area.rect));
  if (!fits) w.problems.push_back(what + " off the visible stage: " + path + " " + box(b));
  return shows;
}

void checkText(Walk& w, const engine::TextField& t, const Area& area) {
  if (t.text().empty()) return;
  engine::Rect own = t.box(), text = t.textBounds();
  if (text.isEmpty()) return;
  std::string path = pathOf(t) + " '" + t.text().substr(0, 24) + "'";
  if (!insideH(text, own) || !insideV(text, own))
    w.problems.push_back("text out of its box: " + path + " " + box(text) + " in " + box(own));
  engine::Rect global = t.getTransformationMatrix(nullptr).transformRect(text);
  if (!checkPlacement(w, area, global, "text", path)) return;
  // Letters that run to the very edge of the screen are hard to read and look cut.
  float margin = LayoutCheck::kTextMargin * w.visible.width;
  if (insideH(global, area.rect) && !insideH(global, w.visible, margin))
    w.problems.push_back("text at the screen's side: " + path + " " + box(global));
  // What may not cover another control or picture is the ink of the letters, marks above and
  // below them included, not the line boxes of the font, which leave room no glyph uses.
  engine::Rect ink = t.inkBounds();
  engine::Rect seen = ink.isEmpty() ? global : t.getTransformationMatrix(nullptr).transformRect(ink);
  w.texts.push_back(
      {namedOwner(t), path, area.clipped ? seen.intersection(area.rect) : seen, orderOf(w, &t)});
}

// A picture may run off the screen's edge (a hero walking in) and a background may fill the
// screen, but none may lie under a cut-out or rounded corner, where the device hides it.
void checkPicture(Walk& w, const engine::DisplayObject& o, const Area& area) {
  engine::Rect b = o.getBounds(nullptr);
  engine::Rect drawn = b.intersection(w.stage);
  if (area.clipped) drawn = drawn.intersection(area.window);
  if (drawn.isEmpty()) return;
  const engine::DisplayObject* owner = namedOwner(o);
  bool backdrop = (b.left() <= w.visible.left() + kTol && b.right() >= w.visible.right() - kTol) ||
                  (b.top() <= w.visible.top() + kTol && b.bottom() >= w.visible.bottom() - kTol);
  if (!backdrop && !covers(w.visible, drawn))
    w.problems.push_back("picture under the screen's inset: " + pathOf(*owner) + " " + box(b));
  if (!backdrop) w.pictures.push_back({owner, pathOf(*owner), drawn, orderOf(w, &o)});
}

float alphaUpwards(const engine::DisplayObject& o) {
  float a = 1;
  for (const engine::DisplayObject* p = &o; p; p = p->parent()) a *= p->alpha();
  return a;
}

// A button's touch area is often a clear quad inside it: the control shows as far as the named
// button holding it does. A clear control of its own is not seen.
bool controlSeen(const engine::DisplayObject& o, float alpha) {
  if (alpha >= kSeenAlpha) return true;
  const engine::DisplayObject* owner = namedOwner(o);
  return owner != &o && alphaUpwards(*owner) >= kSeenAlpha;
}

void visit(Walk& w, engine::DisplayObject& o, Area area, float alpha, bool touchable) {
  if (!o.visible()) return;
  alpha *= o.alpha();
  touchable = touchable && o.touchable();
  if (o.mask()) {
    engine::Rect m = o.mask()->getBounds(nullptr);
    engine::Rect content = o.getBounds(nullptr);
    area.rect = area.rect.intersection(m);
    area.window = area.clipped ? area.window.intersection(m) : m;
    area.clipped = true;
    area.scrollDown = std::max(0.f, m.top() - content.top());
    area.scrollUp = std::max(0.f, content.bottom() - m.bottom());
  }
  bool seen = alpha >= kSeenAlpha;
  if (seen) {
    w.order.emplace(&o, static_cast<int>(w.order.size()) + 1);
    hideBeneath(w, o, alpha);
  }
  bool control = touchable && o.hasEventListener(engine::EventType::Touch) && controlSeen(o, alpha);
  if (control) {
    engine::Rect b = o.getBounds(nullptr);
    // A control that covers the whole screen is a backdrop (the tap-anywhere layer of a story,
    // the content's own tracker), not a control beside others.
    if (!covers(b, w.visible)) {
      const engine::DisplayObject* owner = namedOwner(o);
      std::string path = pathOf(*owner);
      if (checkPlacement(w, area, b, "control", path))
        w.controls.push_back({owner, path, area.clipped ? b.intersection(area.rect) : b, orderOf(w, &o)});
    }
  }
  if (seen) {
    if (auto* t = dynamic_cast<engine::TextField*>(&o)) checkText(w, *t, area);
    if (!control && dynamic_cast<engine::Image*>(&o)) checkPicture(w, o, area);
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

bool related(const engine::DisplayObject* a, const engine::DisplayObject* b) {
  return a == b || levelsUp(a, b) || levelsUp(b, a);
}

// Siblings: items of one group, that is whose nearest common ancestor is at most two levels
// above each (the buttons of a panel, the rows of a list and what each row holds). Items of
// different layers (a panel over the shelf) may lie over one another.
bool siblings(const Item& a, const Item& b) {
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
      const Item &a = w.controls[i], &b = w.controls[j];
      if (related(a.owner, b.owner) || !overlaps(a.bounds, b.bounds) || !siblings(a, b)) continue;
      w.problems.push_back("touch areas overlap: " + a.path + " " + box(a.bounds) + " and " + b.path + " " +
                           box(b.bounds));
    }
  }
}

// A text over another control or picture of its panel is hard to read or hides it; a text that
// lies wholly on one (a label on its button, a caption on its bar) is that one's own, and with
// its own bar it may cover what was drawn before it (a row of a list opened over the shelf).
void checkTextOverlaps(Walk& w) {
  auto check = [&](const Item& text, const std::vector<Item>& others, const char* kind) {
    bool onOwnBar = covers(text.owner->getBounds(nullptr), text.bounds);
    int ownerOrder = orderOf(w, text.owner);
    for (const Item& o : others) {
      if (related(text.owner, o.owner) || covers(o.bounds, text.bounds)) continue;
      if (onOwnBar && o.order < ownerOrder) continue;
      if (!overlaps(text.bounds, o.bounds) || !siblings(text, o)) continue;
      w.problems.push_back(std::string("text over a ") + kind + ": " + text.path + " " + box(text.bounds) +
                           " and " + o.path + " " + box(o.bounds));
    }
  };
  for (const Item& t : w.texts) {
    check(t, w.controls, "control");
    check(t, w.pictures, "picture");
  }
}

}  // namespace

std::vector<std::string> LayoutCheck::run(engine::DisplayObject& root, const engine::Rect& visibleStage,
                                          const engine::Rect& stage) {
  Walk w;
  w.visible = visibleStage;
  w.stage = stage.isEmpty() ? visibleStage : stage;
  visit(w, root, {visibleStage, {}, false}, 1, true);
  checkOverlaps(w);
  checkTextOverlaps(w);
  return w.problems;
}

}  // namespace pb::runtime
