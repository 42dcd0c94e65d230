// Limbs as the outline of two tapered capsules, so an arm reads as an arm with an elbow, never as a
// straight bar.
#include "Limbs.h"

#include <algorithm>
#include <cmath>

namespace pb::artbooks {

namespace {

Point along(Point from, double angle, double length) {
  return {from.x + std::sin(angle) * length, from.y + std::cos(angle) * length};
}

// The hull of the circles (a, ra) and (b, rb) as a closed sub-path.
void capsulePath(cairo_t* cr, Point a, double ra, Point b, double rb) {
  const double len = std::hypot(b.x - a.x, b.y - a.y);
  cairo_new_sub_path(cr);
  if (len <= std::abs(ra - rb) + 1e-6) {
    const bool aBigger = ra >= rb;
    cairo_arc(cr, aBigger ? a.x : b.x, aBigger ? a.y : b.y, std::max(ra, rb), 0, 2 * M_PI);
    cairo_close_path(cr);
    return;
  }
  const double th = std::atan2(b.y - a.y, b.x - a.x), phi = std::acos((ra - rb) / len);
  cairo_arc(cr, a.x, a.y, ra, th + phi, th + 2 * M_PI - phi);
  cairo_arc(cr, b.x, b.y, rb, th - phi, th + phi);
  cairo_close_path(cr);
}

}  // namespace

void jointedLimb(cairo_t* cr, const Chain& c, Taper t, Rgb fill, double line) {
  capsulePath(cr, c.root, t.root, c.joint, t.joint);
  capsulePath(cr, c.joint, t.joint, c.tip, t.tip);
  paintUnion(cr, fill, line, 0.18);
}

void hand(cairo_t* cr, Point at, double angle, double r, Grip grip, Rgb fill, double line) {
  const Point palm = along(at, angle, r * 0.55);
  switch (grip) {
    case Grip::Open:
      blob(cr, palm.x, palm.y, r, r, fill, line);
      // A thumb on the forward side of the palm.
      blob(cr, along(palm, angle + 1.4, r * 0.85).x, along(palm, angle + 1.4, r * 0.85).y, r * 0.38, r * 0.38,
           fill, line * 0.8);
      break;
    case Grip::Wave:
      // Fingers spread at the top of the palm.
      for (int k = -1; k <= 1; ++k) {
        const Point f = along(palm, angle + k * 0.55, r * 0.95);
        blob(cr, f.x, f.y, r * 0.36, r * 0.36, fill, line * 0.8);
      }
      blob(cr, along(palm, angle + 1.5, r * 0.85).x, along(palm, angle + 1.5, r * 0.85).y, r * 0.34, r * 0.34,
           fill, line * 0.8);
      blob(cr, palm.x, palm.y, r, r, fill, line);
      break;
    case Grip::Point: {
      const Point tipEnd = along(palm, angle, r * 1.9);
      capsulePath(cr, palm, r * 0.34, tipEnd, r * 0.3);
      paintUnion(cr, fill, line * 0.8, 0.1);
      blob(cr, palm.x, palm.y, r * 0.9, r * 0.85, fill, line);
      break;
    }
    case Grip::Hold:
      blob(cr, palm.x, palm.y, r * 0.92, r * 0.92, fill, line);
      // The curled fingers as one crease across the fist.
      cairo_arc(cr, palm.x, palm.y, r * 0.5, -angle + M_PI * 0.2, -angle + M_PI * 0.8);
      strokeRound(cr, darker(fill, 0.6), line * 0.6);
      break;
  }
}

void foot(cairo_t* cr, const Chain& c, const Proportions& body, Rgb fill, double line) {
  const Point f = footCentre(c, body);
  cairo_save(cr);
  cairo_translate(cr, f.x, f.y);
  // footAngle counts from straight down; cairo's rotation from the x axis.
  cairo_rotate(cr, M_PI / 2 - footAngle(c));
  blob(cr, 0, 0, body.foot, body.footHeight, fill, line);
  cairo_restore(cr);
}

void arm(cairo_t* cr, const Chain& c, const Proportions& body, Grip grip, Rgb sleeve, Rgb skin, double line) {
  jointedLimb(cr, c, {body.armRoot, (body.armRoot + body.armTip) / 2, body.armTip}, sleeve, line);
  hand(cr, c.tip, c.lowerAngle, body.hand, grip, skin, line);
}

Chain bentArm(Point shoulder, Point wrist, double bend) {
  const double dx = wrist.x - shoulder.x, dy = wrist.y - shoulder.y;
  Chain c;
  c.root = shoulder;
  c.tip = wrist;
  const double side = dx >= 0 ? 1 : -1;  // the perpendicular that points down (y grows)
  c.joint = {shoulder.x + dx / 2 - side * dy * bend, shoulder.y + dy / 2 + side * dx * bend};
  c.upperAngle = std::atan2(c.joint.x - shoulder.x, c.joint.y - shoulder.y);
  c.lowerAngle = std::atan2(wrist.x - c.joint.x, wrist.y - c.joint.y);
  return c;
}

void leg(cairo_t* cr, const Chain& c, const Proportions& body, Rgb fill, Rgb footFill, double line) {
  jointedLimb(cr, c, {body.legRoot, (body.legRoot + body.legTip) / 2, body.legTip}, fill, line);
  foot(cr, c, body, footFill, line);
}

}  // namespace pb::artbooks
