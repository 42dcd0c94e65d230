// Character parts: eyes, faces, heads, bodies and limbs in the kit's outlined style.
#include "Character.h"

#include <algorithm>
#include <cmath>

#include "Shapes.h"

namespace pb::art {

// Builds faces and figures from cairo paths, from single features up to a whole child. eye and
// mouth are the base: moodFace and profileMoodFace call them with a preset for the mood and add
// brows, while face feeds them the values of a Face and is itself called by head. child stacks
// shadow, legs, arms, body and head. Painting order is the layering, so a part drawn later hides
// the joints of those before it. Sizes are nearly all fractions of a radius, width or height,
// which lets a part scale as one.
void eye(cairo_t* cr, double cx, double cy, double r, double open, double lx, double ly, Rgb iris, Rgb lid) {
  double line = std::max(1.2, r * 0.22);
  open = std::clamp(open, 0.0, 1.0);
  // An almost closed eye becomes one sagging lid line instead of a sliver of white. This branch
  // returns before cairo_save, so it owes no restore.
  if (open < 0.12) {
    cairo_move_to(cr, cx - r, cy);
    cairo_curve_to(cr, cx - r * 0.4, cy + r * 0.45, cx + r * 0.4, cy + r * 0.45, cx + r, cy);
    strokeRound(cr, hex(0x3b2b3f), line);
    return;
  }
  cairo_save(cr);
  ellipsePath(cr, cx, cy, r * 0.82, r * open);
  // The clip keeps the iris and highlights inside the white. The preserving form leaves the
  // ellipse as the current path, which the fill below needs.
  cairo_clip_preserve(cr);
  setRgb(cr, hex(0xffffff));
  cairo_fill(cr);
  // Full gaze moves the iris by 0.3 r. With r = 10 and lx = 1 its centre sits 3 to the right and
  // its edge reaches 9, past the white's half width of 8.2, where the clip cuts it.
  double ix = cx + lx * r * 0.3, iy = cy + ly * r * 0.3, ir = r * 0.6;
  cairo_arc(cr, ix, iy, ir, 0, 2 * M_PI);
  paintFlat(cr, iris);
  cairo_arc(cr, ix, iy, ir * 0.55, 0, 2 * M_PI);
  paintFlat(cr, hex(0x1e1422));
  cairo_arc(cr, ix - ir * 0.35, iy - ir * 0.4, ir * 0.3, 0, 2 * M_PI);
  paintFlat(cr, hex(0xffffff));
  cairo_arc(cr, ix + ir * 0.35, iy + ir * 0.3, ir * 0.13, 0, 2 * M_PI);
  paintFlat(cr, hex(0xffffff), 0.8);
  if (open < 1) {
    // The upper lid comes down as a skin-coloured band.
    cairo_rectangle(cr, cx - r, cy - r * 1.2, r * 2, r * (1 - open) * 1.1);
    paintFlat(cr, lid);
  }
  cairo_restore(cr);
  // The ellipse is built again because the fill consumed it, and stroked after the restore so that
  // the clip does not cut off the outer half of the outline.
  ellipsePath(cr, cx, cy, r * 0.82, r * open);
  strokeRound(cr, hex(0x3b2b3f), line * 0.7);
}

// The corners stay at cy while both control points move by d, so the middle moves by three
// quarters of d. With w = 40 and curve 0.8, d is 11.2 and the middle dips 8.4 below the corners; a
// negative curve bends it up instead.
void mouth(cairo_t* cr, double cx, double cy, double w, double curve, bool open, double line) {
  double d = w * 0.35 * curve;
  // The open shape has a straight upper edge and uses the size of d without its sign, so it opens
  // downwards for a sad curve too. The extra w * 0.1 keeps it from collapsing to a line when curve
  // is 0.
  if (open) {
    cairo_move_to(cr, cx - w / 2, cy);
    cairo_curve_to(cr, cx - w / 4, cy + std::abs(d) * 1.6 + w * 0.1, cx + w / 4,
                   cy + std::abs(d) * 1.6 + w * 0.1, cx + w / 2, cy);
    cairo_close_path(cr);
    setRgb(cr, hex(0x8a2a3a));
    cairo_fill_preserve(cr);
    strokeRound(cr, hex(0x3b2b3f), line);
    return;
  }
  cairo_move_to(cr, cx - w / 2, cy);
  cairo_curve_to(cr, cx - w / 4, cy + d, cx + w / 4, cy + d, cx + w / 2, cy);
  strokeRound(cr, hex(0x3b2b3f), line);
}

namespace {

// One brow over the eye at (cx, cy) of radius r: `slant` lifts its inner end (towards the nose,
// on the side `inward` points to), `lift` raises it, `arch` bends it.
void brow(cairo_t* cr, double cx, double cy, double r, int inward, double slant, double lift, double arch,
          double line) {
  // With r = 10 and lift 0.25 the brow lies 17 above the eye centre.
  double y = cy - r * (1.45 + lift);
  double inner = cx + inward * r * 0.85, outer = cx - inward * r * 0.85;
  // The two ends move by half the slant in opposite directions, tilting the brow about its middle:
  // r = 10 and slant 0.7 put the outer end 3.5 lower and the inner end 3.5 higher.
  cairo_move_to(cr, outer, y + r * slant * 0.5);
  cairo_curve_to(cr, outer + (inner - outer) * 0.33, y - r * arch, outer + (inner - outer) * 0.66,
                 y - r * arch, inner, y - r * slant * 0.5);
  strokeRound(cr, hex(0x3b2b3f), line * 1.1);
}

// A small, tight, trembling mouth centred at (mx, my) for a mouth `mw` wide.
void scaredMouth(cairo_t* cr, double mx, double my, double mw, double line) {
  double w = mw * 0.7, x0 = mx - w / 2;
  cairo_move_to(cr, x0, my);
  // Odd points go up and even ones down. For mw = 50 the line starts at my and then visits my - 4,
  // my + 4, my - 4 and my + 4.
  for (int i = 1; i <= 4; ++i) cairo_line_to(cr, x0 + w * i / 4.0, my + (i % 2 ? -1 : 1) * mw * 0.08);
  strokeRound(cr, hex(0x3b2b3f), line);
}

// A round open mouth below (mx, my) for a mouth `mw` wide.
void surprisedMouth(cairo_t* cr, double mx, double my, double mw, double line) {
  ellipsePath(cr, mx, my + mw * 0.12, mw * 0.22, mw * 0.28);
  setRgb(cr, hex(0x8a2a3a));
  cairo_fill_preserve(cr);
  strokeRound(cr, hex(0x3b2b3f), line);
}

}  // namespace

// Each mood is a fixed recipe that may override the arguments: Sad looks down whatever gazeY says,
// Scared damps gazeX and looks slightly up, Sleepy ignores the gaze, and `open` matters to Happy
// alone. A mood without a case here would draw nothing, so a new enumerator needs one in this
// switch and in profileMoodFace.
void moodFace(cairo_t* cr, const FaceSpots& f, Mood mood, double gazeX, double gazeY, Rgb iris, Rgb lid,
              double line, bool open) {
  // Comparing the two x positions finds the nose side of the first eye, so the brows still slant
  // correctly when a mirrored face has its eyes swapped. The second eye takes the opposite sign.
  int leftInward = f.rx > f.lx ? 1 : -1;
  double r = f.r;
  switch (mood) {
    case Mood::Happy:
      eye(cr, f.lx, f.ly, r, 1, gazeX, gazeY, iris, lid);
      eye(cr, f.rx, f.ry, r, 1, gazeX, gazeY, iris, lid);
      mouth(cr, f.mx, f.my, f.mw, 0.8, open, line);
      return;
    case Mood::Sad:
      eye(cr, f.lx, f.ly, r, 0.62, gazeX, 0.6, iris, lid);
      eye(cr, f.rx, f.ry, r, 0.62, gazeX, 0.6, iris, lid);
      brow(cr, f.lx, f.ly, r, leftInward, 0.7, 0, 0, line);
      brow(cr, f.rx, f.ry, r, -leftInward, 0.7, 0, 0, line);
      // The frown arches up from its corners, so its base is lowered to make up part of that rise:
      // for mw = 40 the middle rises about 7.6 and the base drops 4.
      mouth(cr, f.mx, f.my + f.mw * 0.1, f.mw * 0.8, -0.9, false, line);
      // One tear.
      ellipsePath(cr, f.lx - leftInward * r * 0.3, f.ly + r * 1.5, r * 0.22, r * 0.32);
      paint(cr, hex(0x8fd3ff), line * 0.5, 0.1);
      return;
    case Mood::Scared: {
      // The enlarged radius goes to the brows as well, since they measure their height from it and
      // would otherwise sit too close to the wider eye.
      double big = r * 1.15;
      eye(cr, f.lx, f.ly, big, 1, gazeX * 0.3, -0.2, iris, lid);
      eye(cr, f.rx, f.ry, big, 1, gazeX * 0.3, -0.2, iris, lid);
      brow(cr, f.lx, f.ly, big, leftInward, 0.9, 0.25, 0, line);
      brow(cr, f.rx, f.ry, big, -leftInward, 0.9, 0.25, 0, line);
      scaredMouth(cr, f.mx, f.my, f.mw, line);
      return;
    }
    case Mood::Surprised: {
      double big = r * 1.15;
      eye(cr, f.lx, f.ly, big, 1, gazeX, gazeY, iris, lid);
      eye(cr, f.rx, f.ry, big, 1, gazeX, gazeY, iris, lid);
      brow(cr, f.lx, f.ly, big, leftInward, 0, 0.35, 0.35, line);
      brow(cr, f.rx, f.ry, big, -leftInward, 0, 0.35, 0.35, line);
      surprisedMouth(cr, f.mx, f.my, f.mw, line);
      return;
    }
    case Mood::Sleepy:
      // An `open` of 0 takes the lid-line branch of eye, so the gaze and iris have no effect here.
      eye(cr, f.lx, f.ly, r, 0, 0, 0, iris, lid);
      eye(cr, f.rx, f.ry, r, 0, 0, 0, iris, lid);
      mouth(cr, f.mx, f.my, f.mw * 0.6, 0.35, false, line);
      return;
  }
}

// Repeats the recipes of moodFace for one eye, with f.forward in place of the computed inward
// direction, so the brow's inner end points at the nose. The numbers are held separately in both
// switches; a mood retuned in one has to be retuned in the other to keep front and side views
// alike.
void profileMoodFace(cairo_t* cr, const ProfileSpots& f, Mood mood, double gazeX, double gazeY, Rgb iris,
                     Rgb lid, double line, bool open) {
  double r = f.r;
  switch (mood) {
    case Mood::Happy:
      eye(cr, f.ex, f.ey, r, 1, gazeX, gazeY, iris, lid);
      mouth(cr, f.mx, f.my, f.mw, 0.8, open, line);
      return;
    case Mood::Sad:
      eye(cr, f.ex, f.ey, r, 0.62, gazeX, 0.6, iris, lid);
      brow(cr, f.ex, f.ey, r, f.forward, 0.7, 0, 0, line);
      mouth(cr, f.mx, f.my + f.mw * 0.1, f.mw * 0.8, -0.9, false, line);
      ellipsePath(cr, f.ex - f.forward * r * 0.2, f.ey + r * 1.5, r * 0.22, r * 0.32);
      paint(cr, hex(0x8fd3ff), line * 0.5, 0.1);
      return;
    case Mood::Scared: {
      double big = r * 1.15;
      eye(cr, f.ex, f.ey, big, 1, gazeX * 0.3, -0.2, iris, lid);
      brow(cr, f.ex, f.ey, big, f.forward, 0.9, 0.25, 0, line);
      scaredMouth(cr, f.mx, f.my, f.mw, line);
      return;
    }
    case Mood::Surprised: {
      double big = r * 1.15;
      eye(cr, f.ex, f.ey, big, 1, gazeX, gazeY, iris, lid);
      brow(cr, f.ex, f.ey, big, f.forward, 0, 0.35, 0.35, line);
      surprisedMouth(cr, f.mx, f.my, f.mw, line);
      return;
    }
    case Mood::Sleepy:
      eye(cr, f.ex, f.ey, r, 0, 0, 0, iris, lid);
      mouth(cr, f.mx, f.my, f.mw * 0.6, 0.35, false, line);
      return;
  }
}

// The fixed curve of 0.8 is the one the Happy mood uses.
void smile(cairo_t* cr, double cx, double cy, double w, double line, bool open) {
  mouth(cr, cx, cy, w, 0.8, open, line);
}

void face(cairo_t* cr, double cx, double cy, double r, const Face& f, const Look& look) {
  double er = r * 0.2;
  eye(cr, cx - r * 0.36, cy - r * 0.05, er, f.eyeOpen, f.gazeX, f.gazeY, look.iris);
  eye(cr, cx + r * 0.36, cy - r * 0.05, er, f.eyeOpen, f.gazeX, f.gazeY, look.iris);
  if (f.cheeks) {
    // Both cheeks are gathered into one path and filled by a single translucent paint.
    ellipsePath(cr, cx - r * 0.58, cy + r * 0.3, r * 0.14, r * 0.09);
    ellipsePath(cr, cx + r * 0.58, cy + r * 0.3, r * 0.14, r * 0.09);
    paintFlat(cr, look.cheek, 0.55);
  }
  mouth(cr, cx, cy + r * 0.38, r * 0.42, f.smile, f.mouthOpen, std::max(1.5, r * 0.06));
}

// Works from back to front: long hair or pigtails, ears, skull, front hair or cap, then the face.
// Styles 1 and 2 add their back hair here and still get the same fringe as style 0, because just
// style 3 takes the cap branch.
void head(cairo_t* cr, double cx, double cy, double r, const Look& look, const Face& f, int hairStyle) {
  double line = lineFor(r * 2);
  if (hairStyle == 1) {
    rrectPath(cr, cx - r * 1.08, cy - r * 0.6, r * 2.16, r * 1.9, r * 0.6);
    paint(cr, look.hair, line);
  } else if (hairStyle == 2) {
    blob(cr, cx - r * 1.1, cy + r * 0.1, r * 0.32, r * 0.45, look.hair, line);
    blob(cr, cx + r * 1.1, cy + r * 0.1, r * 0.32, r * 0.45, look.hair, line);
  }
  // The ears are centred almost on the skull's edge and drawn first, so the skull hides their
  // inner halves.
  blob(cr, cx - r * 0.98, cy + r * 0.1, r * 0.18, r * 0.24, look.skin, line);
  blob(cr, cx + r * 0.98, cy + r * 0.1, r * 0.18, r * 0.24, look.skin, line);
  blob(cr, cx, cy, r, r * 0.96, look.skin, line);
  if (hairStyle != 3) {
    // The first curve goes over the crown from left to right; the next two return along the
    // forehead and meet at cx, which forms the parting.
    cairo_move_to(cr, cx - r * 1.02, cy - r * 0.05);
    cairo_curve_to(cr, cx - r * 1.05, cy - r * 1.25, cx + r * 1.05, cy - r * 1.25, cx + r * 1.02,
                   cy - r * 0.05);
    cairo_curve_to(cr, cx + r * 0.7, cy - r * 0.45, cx + r * 0.2, cy - r * 0.35, cx, cy - r * 0.55);
    cairo_curve_to(cr, cx - r * 0.3, cy - r * 0.3, cx - r * 0.7, cy - r * 0.4, cx - r * 1.02, cy - r * 0.05);
    cairo_close_path(cr);
    paint(cr, look.hair, line, 0.3);
  } else {
    // The cap is a similar dome in the clothing colour, closed by a straight brim.
    cairo_move_to(cr, cx - r * 1.0, cy - r * 0.25);
    cairo_curve_to(cr, cx - r * 0.9, cy - r * 1.25, cx + r * 0.9, cy - r * 1.25, cx + r * 1.0, cy - r * 0.25);
    cairo_close_path(cr);
    paint(cr, look.cloth, line, 0.3);
  }
  face(cr, cx, cy + r * 0.1, r, f, look);
}

// Draws the ears first so that the head covers their bases, then muzzle, nose, eyes and mouth on
// top. An `ears` value other than 0 or 1 gives the long pair.
void animalHead(cairo_t* cr, double cx, double cy, double r, Rgb fur, int ears, const Face& f, Rgb iris) {
  double line = lineFor(r * 2);
  Rgb inner = mix(fur, hex(0xffc0c8), 0.5);
  for (int s = -1; s <= 1; s += 2) {
    double ex = cx + s * r * 0.65, ey = cy - r * 0.75;
    if (ears == 0) {
      blob(cr, ex, ey, r * 0.32, r * 0.32, fur, line);
      blob(cr, ex, ey, r * 0.16, r * 0.16, inner, 0);
    } else if (ears == 1) {
      cairo_move_to(cr, ex - r * 0.3, ey + r * 0.3);
      // s is the side, so the tip leans slightly outwards on both ears.
      cairo_line_to(cr, ex + s * r * 0.05, ey - r * 0.45);
      cairo_line_to(cr, ex + r * 0.3, ey + r * 0.3);
      cairo_close_path(cr);
      paint(cr, fur, line);
    } else {
      blob(cr, cx + s * r * 0.38, cy - r * 1.2, r * 0.22, r * 0.7, fur, line);
      blob(cr, cx + s * r * 0.38, cy - r * 1.2, r * 0.1, r * 0.5, inner, 0);
    }
  }
  blob(cr, cx, cy, r, r * 0.92, fur, line);
  blob(cr, cx, cy + r * 0.35, r * 0.45, r * 0.32, lighter(fur, 0.55), line * 0.6);
  blob(cr, cx, cy + r * 0.2, r * 0.12, r * 0.09, hex(0x3b2b3f), 0);
  // A default Look is made here just for its cheek colour.
  Look look;
  double er = r * 0.2;
  eye(cr, cx - r * 0.36, cy - r * 0.1, er, f.eyeOpen, f.gazeX, f.gazeY, iris);
  eye(cr, cx + r * 0.36, cy - r * 0.1, er, f.eyeOpen, f.gazeX, f.gazeY, iris);
  if (f.cheeks) {
    ellipsePath(cr, cx - r * 0.62, cy + r * 0.25, r * 0.13, r * 0.08);
    ellipsePath(cr, cx + r * 0.62, cy + r * 0.25, r * 0.13, r * 0.08);
    paintFlat(cr, look.cheek, 0.5);
  }
  mouth(cr, cx, cy + r * 0.42, r * 0.3, f.smile, f.mouthOpen, std::max(1.5, r * 0.05));
}

// The shape widens from 0.64 w at the shoulders to w at the hem: w = 100 gives 64 and 100. The
// upper edge bulges a little above y.
void body(cairo_t* cr, double cx, double y, double w, double h, Rgb cloth) {
  double line = lineFor(std::max(w, h));
  cairo_move_to(cr, cx - w * 0.32, y);
  cairo_curve_to(cr, cx - w * 0.5, y + h * 0.3, cx - w * 0.55, y + h * 0.8, cx - w * 0.5, y + h);
  cairo_line_to(cr, cx + w * 0.5, y + h);
  cairo_curve_to(cr, cx + w * 0.55, y + h * 0.8, cx + w * 0.5, y + h * 0.3, cx + w * 0.32, y);
  cairo_curve_to(cr, cx + w * 0.1, y - h * 0.05, cx - w * 0.1, y - h * 0.05, cx - w * 0.32, y);
  cairo_close_path(cr);
  paint(cr, cloth, line, 0.3);
}

// Strokes the same curve twice, first in a darker tone and wider by `line` on both sides, then in
// c, so the first shows as an outline. Both control points are (xm, ym), which pulls the curve
// towards that point without reaching it: from (0, 0) by (10, 0) to (10, 10) the middle is (8.75,
// 1.25). An endR of 0 leaves out the hand or foot.
void limb(cairo_t* cr, double x0, double y0, double xm, double ym, double x1, double y1, double width, Rgb c,
          double endR, Rgb endColour) {
  double line = lineFor(width * 4);
  cairo_move_to(cr, x0, y0);
  cairo_curve_to(cr, xm, ym, xm, ym, x1, y1);
  strokeRound(cr, darker(c), width + line * 2);
  cairo_move_to(cr, x0, y0);
  cairo_curve_to(cr, xm, ym, xm, ym, x1, y1);
  strokeRound(cr, c, width);
  if (endR > 0) blob(cr, x1, y1, endR, endR * 0.9, endColour, line);
}

// For height 100 the torso spans 58 to 28 above the ground, and the head, of radius 20, is centred
// 74.4 above it, so the skull tops out near 94. The head overlaps the torso, which is why no neck
// is drawn.
void child(cairo_t* cr, double cx, double groundY, double height, const Look& look, const Face& f,
           int hairStyle, double armUp) {
  double headR = height * 0.2;
  double bodyTop = groundY - height * 0.58, bodyH = height * 0.3, bodyW = height * 0.36;
  double hipY = bodyTop + bodyH;
  double legW = height * 0.075;
  groundShadow(cr, cx, groundY, height * 0.26, height * 0.04);
  for (int s = -1; s <= 1; s += 2) {
    // The leg starts 4 above the hip so that the body, painted later, covers its rounded end. endR
    // is 0 because the shoe is a separate flat ellipse.
    limb(cr, cx + s * bodyW * 0.2, hipY - 4, cx + s * bodyW * 0.22, hipY + height * 0.12,
         cx + s * bodyW * 0.24, groundY - height * 0.04, legW, look.trousers, 0, look.shoes);
    ellipsePath(cr, cx + s * bodyW * 0.3, groundY - height * 0.03, height * 0.07, height * 0.035);
    paint(cr, look.shoes, lineFor(height * 0.2));
  }
  double shoulderY = bodyTop + bodyH * 0.15;
  for (int s = -1; s <= 1; s += 2) {
    // For height 100 the hand hangs 22 below the shoulder at armUp 0 and is 13 above it at armUp
    // 1, moving outwards a little as it rises.
    double hx = cx + s * bodyW * (0.75 + 0.1 * armUp), hy = shoulderY + height * (0.22 - 0.35 * armUp);
    limb(cr, cx + s * bodyW * 0.35, shoulderY, cx + s * bodyW * 0.62,
         shoulderY + height * (0.1 - 0.15 * armUp), hx, hy, legW * 0.85, look.cloth, height * 0.045,
         look.skin);
  }
  // The body comes after the arms and legs to hide where they begin, and the head comes last to
  // cover the collar.
  body(cr, cx, bodyTop, bodyW, bodyH, look.cloth);
  head(cr, cx, bodyTop - headR * 0.82, headR, look, f, hairStyle);
}

}  // namespace pb::art
