// Book 2, Bip the little robot: a cosy workshop with amber lamps, Teddy and the toys, Grandpa
// Machine with his wandering eyes, new tin wings and a flight over the town at dusk.
#include <cmath>

#include "Compose.h"
#include "Staging.h"

namespace pb::artbooks {

namespace {

// The robot with the default look. It is const, so pictures that need wings or another mood change
// a copy of their own.
const RobotLook kBot{};
// Shared by several scenes: a new kWood, for example, recolours the shelves, the workbench, the
// lamp post of scene 4's platform and the antenna-free wooden parts alike.
const Rgb kWall = hex(0x243b63), kFloor = hex(0x4a5f8a), kWood = hex(0xb07a4a), kMetal = hex(0x9fb4c8);

// Both states use the same centre, radius and line, so a lit bulb laid over an unlit one covers it
// exactly. The halo goes first, behind the glass, and reaches 1.9 * r: almost 80 px for r = 42.
void bulb(cairo_t* cr, double cx, double cy, double r, bool lit) {
  if (lit) {
    glow(cr, cx, cy, r * 1.9, hex(0xffe27a), 0.8);
    blob(cr, cx, cy, r, r, hex(0xffe27a), lineFor(r * 3));
    blob(cr, cx - r * 0.3, cy - r * 0.3, r * 0.3, r * 0.25, hex(0xffffff), 0);
  } else {
    blob(cr, cx, cy, r, r, hex(0x4a5a7a), lineFor(r * 3));
    blob(cr, cx - r * 0.3, cy - r * 0.3, r * 0.25, r * 0.2, hex(0x8a9ab8), 0);
  }
}

// The x and y of the four bulb centres in the background's pixels. scene1 works out cord and shade
// from them.
const double kLamp[4][2] = {{1031, 845}, {629, 848}, {796, 678}, {1213, 628}};

// The room that scenes 1 and 2 start from; whatever they add is painted over it, so a change here
// shows in both.
void workshopWall(cairo_t* cr, double w, double h) {
  sky(cr, w, h, darker(kWall, 0.8), kWall);
  // Round window with the night outside.
  cairo_save(cr);
  // The night sky is painted across the whole canvas and the clip keeps just the round pane. The
  // restore has to come before the frame, or the outer half of its 26 px line would be cut away.
  ellipsePath(cr, 1900, 300, 220, 220);
  cairo_clip(cr);
  sky(cr, w, h, hex(0x0f1a3a), hex(0x3a4f8a));
  starField(cr, w, 700, 120, 201, 1);
  fullMoon(cr, 1960, 250, 60, true);
  cairo_restore(cr);
  // cairo_clip used up the first circle, so the frame needs the path again.
  ellipsePath(cr, 1900, 300, 220, 220);
  setRgb(cr, hex(0x8a6a4a));
  cairo_set_line_width(cr, 26);
  cairo_stroke(cr);
  // Shelves with jars and gears.
  for (int s = 0; s < 2; s++) {
    // The shelves stand at y 220 and 440. A jar is 80 px tall and starts 80 px higher, so it rests
    // on the board's top edge.
    double y = 220 + s * 220;
    rrectPath(cr, 150, y, 520, 24, 6);
    paint(cr, kWood, 4);
    for (int i = 0; i < 4; i++) {
      rrectPath(cr, 180 + i * 120, y - 80, 70, 80, 12);
      // The weight is either 0 or 1, so a jar gets one of the two colours unmixed. Adding s shifts
      // the pattern by one on the lower shelf, and jars above each other differ.
      paint(cr, mix(hex(0x8fd8ff), hex(0xffb3c7), (i + s) % 2), 4, 0.3);
    }
  }
  ground(cr, w, h, h * 0.86, kFloor);
}

void scene1(cairo_t* cr, double w, double h) {
  workshopWall(cr, w, h);
  // Four lamps hanging on their cords; their lit halos are pictures of their own.
  for (auto& p : kLamp) {
    setRgb(cr, hex(0x2a2a3a));
    cairo_set_line_width(cr, 5);
    cairo_move_to(cr, p[0], 0);
    cairo_line_to(cr, p[1] > 0 ? p[0] : 0, p[1] - 60);
    cairo_stroke(cr);
    // The shade covers the cord's end, which is why it comes later: for the first lamp the cord
    // stops at y 785 and the shade goes from 775 to 825. The bulb, painted last, spans 803 to 887
    // and hangs out below.
    cairo_move_to(cr, p[0] - 50, p[1] - 20);
    cairo_line_to(cr, p[0] - 20, p[1] - 70);
    cairo_line_to(cr, p[0] + 20, p[1] - 70);
    cairo_line_to(cr, p[0] + 50, p[1] - 20);
    cairo_close_path(cr);
    paint(cr, hex(0xc8783a), 4);
    bulb(cr, p[0], p[1], 42, false);
  }
  // The workbench where Bip sleeps.
  rrectPath(cr, 300, 940, 1700, 40, 10);
  paint(cr, kWood, 6);
  for (double x : {340.0, 1940.0}) {
    rrectPath(cr, x, 980, 30, 100, 6);
    paint(cr, kWood, 4);
  }
  // The box ends at y 950, 10 px below the bench's top edge at 940, and he is painted after the
  // bench, so he stands on it instead of floating above.
  robot(cr, {1100, 640, 240, 310}, kBot, Pose::Stand, -1, 0);
  // Three letters rise to the right, 50 px across and 60 px up at a time, growing from size 40 to
  // 52 and 64. "sans" is a generic family, so their exact shape depends on the fonts installed.
  for (int i = 0; i < 3; i++) {
    setRgb(cr, hex(0xdfe8f2));
    cairo_select_font_face(cr, "sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
    cairo_set_font_size(cr, 40 + i * 12);
    cairo_move_to(cr, 1700 + i * 50, 640 - i * 60);
    cairo_show_text(cr, "z");
  }
  vignette(cr, w, h, 0.35);
}

// The radius is fixed at 42, the one scene1 gives its unlit bulbs, and doesn't follow the
// picture's size. With its halo the lamp needs about 160 px in both directions, or the glow is cut
// off.
PaintFn lamp() {
  return [](cairo_t* cr, double w, double h) { bulb(cr, w / 2, h / 2, 42, true); };
}

void scene2(cairo_t* cr, double w, double h) {
  workshopWall(cr, w, h);
  // Morning sun through the window.
  cairo_move_to(cr, 1760, 200);
  // The sunbeam spreads from 280 px at the window to 600 px at the bottom. It is painted before
  // the pegboard and the shelf, so these cover it where they overlap.
  cairo_line_to(cr, 2040, 200);
  cairo_line_to(cr, 1500, 1080);
  cairo_line_to(cr, 900, 1080);
  cairo_close_path(cr);
  cairo_set_source_rgba(cr, 1, 0.95, 0.7, 0.25);
  cairo_fill(cr);
  // Pegboard with tools behind the robot.
  rrectPath(cr, 700, 140, 980, 560, 20);
  paint(cr, hex(0xc9a06a), 5, 0.1);
  setRgb(cr, hex(0x8a6a4a));
  // Ten rows, y 180 to 630, of nineteen holes, x 740 to 1640. Filling clears the path after each
  // hole; gathered in one path, the arcs would be joined by straight lines.
  for (int y = 180; y < 680; y += 50)
    for (int x = 740; x < 1660; x += 50) {
      cairo_arc(cr, x, y, 5, 0, 6.3);
      cairo_fill(cr);
    }
  for (int i = 0; i < 5; i++) {
    rrectPath(cr, 780 + i * 180, 260, 40, 220, 14);
    paint(cr, i % 2 ? hex(0xe8413c) : hex(0x4a90d9), 4);
  }
  rrectPath(cr, 0, 900, w, 40, 8);
  paint(cr, kWood, 5);
}

// Kinds 0 to 2 are the car, the duck and the top; any other number gives Teddy. Sizes are
// fractions of w and h, so a toy fits whatever picture it is drawn for.
void toy(cairo_t* cr, double w, double h, int kind) {
  double ln = lineFor(w * 0.5);
  switch (kind) {
    case 0:  // the red toy car, facing right
      rrectPath(cr, w * 0.08, h * 0.5, w * 0.84, h * 0.28, 26);
      paint(cr, hex(0xe8413c), ln);
      cairo_move_to(cr, w * 0.25, h * 0.52);
      cairo_curve_to(cr, w * 0.3, h * 0.25, w * 0.6, h * 0.25, w * 0.68, h * 0.52);
      cairo_close_path(cr);
      paint(cr, hex(0xe8413c), ln);
      rrectPath(cr, w * 0.34, h * 0.34, w * 0.26, h * 0.14, 10);
      paint(cr, hex(0xbfe8ff), ln * 0.7);
      // Both radii of a wheel are taken from the width, which keeps it round when the picture
      // isn't square: 22 px each way for w = 200.
      for (double x : {w * 0.27, w * 0.73}) {
        blob(cr, x, h * 0.8, w * 0.11, w * 0.11, hex(0x3a3a4a), ln);
        blob(cr, x, h * 0.8, w * 0.04, w * 0.04, hex(0xdfe8f2), 0);
      }
      blob(cr, w * 0.9, h * 0.58, w * 0.04, h * 0.03, hex(0xffe27a), ln * 0.6);
      break;
    case 1:  // the yellow rubber duck, facing right
      blob(cr, w * 0.45, h * 0.7, w * 0.36, h * 0.22, hex(0xffd23f), ln);
      blob(cr, w * 0.62, h * 0.38, w * 0.18, w * 0.18, hex(0xffd23f), ln);
      cairo_move_to(cr, w * 0.76, h * 0.38);
      cairo_line_to(cr, w * 0.94, h * 0.42);
      cairo_line_to(cr, w * 0.76, h * 0.47);
      cairo_close_path(cr);
      paint(cr, hex(0xff8a3a), ln);
      eye(cr, w * 0.66, h * 0.34, w * 0.045, 1, 0.4, 0, hex(0x2a1a14));
      blob(cr, w * 0.36, h * 0.66, w * 0.16, h * 0.08, hex(0xffc21f), ln * 0.7);
      break;
    // The braces give cx a scope of its own. Without them the jump to the default case would pass
    // over its initialisation, which C++ doesn't allow.
    case 2: {  // the green spinning top
      double cx = w / 2;
      rrectPath(cr, cx - w * 0.04, h * 0.1, w * 0.08, h * 0.2, 6);
      paint(cr, hex(0xb07a4a), ln);
      cairo_move_to(cr, cx - w * 0.4, h * 0.45);
      // The outline goes from the left shoulder over the top to the right one, then down to the
      // point at 0.96 * h and back up with mirrored numbers. Change the two lower curves together,
      // or the top becomes lopsided.
      cairo_curve_to(cr, cx - w * 0.4, h * 0.28, cx + w * 0.4, h * 0.28, cx + w * 0.4, h * 0.45);
      cairo_curve_to(cr, cx + w * 0.3, h * 0.7, cx + w * 0.08, h * 0.9, cx, h * 0.96);
      cairo_curve_to(cr, cx - w * 0.08, h * 0.9, cx - w * 0.3, h * 0.7, cx - w * 0.4, h * 0.45);
      cairo_close_path(cr);
      paint(cr, hex(0x4fb85a), ln);
      setRgb(cr, hex(0xffd23f));
      cairo_set_line_width(cr, ln * 2);
      cairo_move_to(cr, cx - w * 0.38, h * 0.46);
      cairo_curve_to(cr, cx - w * 0.1, h * 0.54, cx + w * 0.1, h * 0.54, cx + w * 0.38, h * 0.46);
      cairo_stroke(cr);
      eye(cr, cx - w * 0.1, h * 0.4, w * 0.05, 1, 0, 0, hex(0x2a1a14));
      eye(cr, cx + w * 0.1, h * 0.4, w * 0.05, 1, 0, 0, hex(0x2a1a14));
      break;
    }
    default:  // Teddy, facing left
      critter(cr, {0, 0, w, h}, teddyLook(), Pose::Wave, -1);
      break;
  }
}

void scene3(cairo_t* cr, double w, double h) {
  sky(cr, w, h, hex(0x6ab8f0), hex(0xe8f6ff));
  cloud(cr, 400, 200, 420, hex(0xffffff), 0.95);
  cloud(cr, 1300, 140, 360, hex(0xffffff), 0.9);
  cloud(cr, 2000, 240, 400, hex(0xffffff), 0.95);
  hill(cr, w, h, 760, 30, hex(0xa7d88a), 231, 0);
  // The wooden fence and the workshop's corner.
  for (int x = 0; x < 2376; x += 90) {
    // The boards are 60 px wide and 90 px apart, leaving gaps of 30. They reach down to y 870
    // while the ground begins at 860, so the meadow painted afterwards hides their lower ends.
    rrectPath(cr, x + 10, 640, 60, 230, 12);
    paint(cr, hex(0xf2d49a), 4);
  }
  rrectPath(cr, 0, 700, w, 26, 8);
  paint(cr, hex(0xe0c080), 4);
  ground(cr, w, h, 860, hex(0x7fc46a));
  flowers(cr, 0, w, 880, 1060, 60, 232, 14);
  grass(cr, w, 870, h, 160, hex(0x5aa04e), 234);
}

// A small red-and-white aeroplane with a smiling nose, flying to the left.
void aeroplane(cairo_t* cr, double w, double h) {
  double ln = lineFor(w * 0.5);
  // The tail fin goes first, so the white body covers its foot; wings, windows and nose then lie
  // on top of the body.
  cairo_move_to(cr, w * 0.86, h * 0.5);
  cairo_line_to(cr, w * 0.98, h * 0.12);
  cairo_line_to(cr, w * 0.9, h * 0.5);
  cairo_close_path(cr);
  paint(cr, hex(0xe8413c), ln);
  blob(cr, w * 0.5, h * 0.55, w * 0.42, h * 0.2, hex(0xffffff), ln);
  rrectPath(cr, w * 0.36, h * 0.6, w * 0.3, h * 0.3, 14);
  paint(cr, hex(0xe8413c), ln);
  rrectPath(cr, w * 0.38, h * 0.16, w * 0.26, h * 0.3, 14);
  paint(cr, hex(0xe8413c), ln);
  for (int i = 0; i < 3; i++) window(cr, w * (0.46 + i * 0.1), h * 0.47, w * 0.05, w * 0.05, true, true);
  blob(cr, w * 0.1, h * 0.55, w * 0.05, h * 0.12, hex(0xe8413c), ln);
  eye(cr, w * 0.18, h * 0.5, w * 0.025, 1, -0.5, 0, hex(0x2a1a14));
  setRgb(cr, hex(0x3a1f1f));
  smile(cr, w * 0.16, h * 0.6, w * 0.05, ln * 0.6, false);
  setRgb(cr, hex(0x5a5a6a));
  cairo_set_line_width(cr, ln);
  // The propeller is a single upright stroke at 0.04 * w, just ahead of the nose, whose front edge
  // is at 0.05 * w.
  cairo_move_to(cr, w * 0.04, h * 0.3);
  cairo_line_to(cr, w * 0.04, h * 0.8);
  cairo_stroke(cr);
}

// The big friendly machine; `lit` turns its mouth screen on.
void scene4(cairo_t* cr, double w, double h, bool lit) {
  // The lit and the unlit version differ in nothing but the mouth screen. Keep it that way: 4_o1
  // is cut from the lit one and laid over the unlit background.
  sky(cr, w, h, hex(0x1f3354), hex(0x3a5a8a));
  // i % 10 gives the column and i / 10 the row, so 30 rivets form three rows of ten: number 23
  // sits in column 3 of row 2, at (820, 200).
  for (int i = 0; i < 30; i++) blob(cr, 100 + (i % 10) * 240, 80 + (i / 10) * 60, 6, 6, hex(0x5a7aa8), 0);
  ground(cr, w, h, 960, kFloor);
  // Body and head of the machine, centred between its eyes.
  // Pipes and cogs behind Grandpa Machine.
  for (int i = 0; i < 4; i++) {
    rrectPath(cr, 1300 + i * 40, 0, 24, 960, 10);
    paint(cr, hex(0xb86a30), 4);
  }
  for (int i = 0; i < 5; i++) {
    // Three cogs stand in the upper row and two in the lower one, at y 300 and 560. The step of
    // 0.785 is about an eighth of a turn. The disc covers the inner part of the teeth, which stick
    // out 16 px: 60 + 18 - 62.
    double gx = 300 + (i % 3) * 180, gy = 300 + (i / 3) * 260;
    for (int k = 0; k < 8; k++)
      blob(cr, gx + std::cos(k * 0.785) * 60, gy + std::sin(k * 0.785) * 60, 18, 18, hex(0x8a9a7a), 0);
    blob(cr, gx, gy, 62, 62, hex(0x8a9a7a), 5);
    blob(cr, gx, gy, 20, 20, hex(0x5a6a5a), 0);
  }
  rrectPath(cr, 760, 100, 440, 520, 70);
  paint(cr, hex(0xc8783a), 7);
  ellipsePath(cr, 976, 260, 190, 150);
  cairo_set_source_rgba(cr, 0.8, 0.95, 1, 0.35);
  // The path is kept after filling, so the same ellipse can be stroked as the rim. A plain
  // cairo_fill would leave nothing to stroke.
  cairo_fill_preserve(cr);
  setRgb(cr, hex(0x8a4a20));
  cairo_set_line_width(cr, 12);
  cairo_stroke(cr);
  rrectPath(cr, 700, 600, 560, 420, 40);
  paint(cr, hex(0x4f9a6a), 7);
  for (int i = 0; i < 4; i++) bulb(cr, 800 + i * 120, 760, 26, i % 2 == 0);
  // Just the whites of the eyes: the pupils are the separate pictures 4_e1 and 4_e2, so they can
  // wander. The eyes sit evenly about x 976, the middle of both the dome and the screen.
  blob(cr, 920, 220, 50, 50, hex(0xffffff), 5);
  blob(cr, 1033, 222, 50, 50, hex(0xffffff), 5);
  rrectPath(cr, 914, 463, 124, 82, 14);
  paint(cr, hex(0x4a5a7a), 5);
  // The screen's corner (920, 469) is also the one given to cropOf in addBook2. Move the screen
  // and that call has to follow.
  rrectPath(cr, 920, 469, 112, 70, 10);
  paint(cr, lit ? hex(0x1a4a3a) : hex(0x1a2436), 0);
  if (lit) {
    glow(cr, 976, 504, 60, hex(0x8fffb0), 0.6);
    setRgb(cr, hex(0xb8ffcf));
    cairo_set_line_width(cr, 6);
    cairo_move_to(cr, 930, 500);
    // The wave swings 12 px about y 504, so it stays between 492 and 516, inside the screen. One
    // swing takes about 42 px, which makes a little over two of them by the last point at x 1020.
    for (int x = 930; x <= 1022; x += 6) cairo_line_to(cr, x, 504 + 12 * std::sin((x - 930) * 0.15));
    cairo_stroke(cr);
  }
  blob(cr, 741, 590, 22, 22, hex(0x5a6a8a), 4);
  blob(cr, 1094, 599, 22, 22, hex(0x5a6a8a), 4);
  // The platform where the little robot stands.
  rrectPath(cr, 1600, 650, 460, 40, 12);
  paint(cr, kWood, 5);
  rrectPath(cr, 1620, 690, 30, 280, 8);
  paint(cr, kWood, 4);
  rrectPath(cr, 2010, 690, 30, 280, 8);
  paint(cr, kWood, 4);
  vignette(cr, w, h, 0.3);
}

// A springy antenna, its base at pixel (19, 38).
void antenna(cairo_t* cr, double, double) {
  setRgb(cr, hex(0x8a4a20));
  cairo_set_line_width(cr, 6);
  cairo_move_to(cr, 19, 38);
  // The spring zigzags between y 22 and 54 and ends at (144, 54). The tip's ball at (150, 38) has
  // a radius of 20 and hides that loose end, as the base ball hides the start. With its glow the
  // antenna reaches x 186, in fixed pixels whatever the picture's size.
  for (int i = 1; i <= 10; i++) cairo_line_to(cr, 19 + i * 12.5, 38 + (i % 2 ? -16 : 16));
  cairo_stroke(cr);
  blob(cr, 19, 38, 14, 14, hex(0xc8783a), 4);
  glow(cr, 150, 38, 36, hex(0x8fffb0), 0.6);
  blob(cr, 150, 38, 20, 20, hex(0x6fe08a), 4);
}

void pupil(cairo_t* cr, double w, double h) {
  // The pupil grows with the picture, but its highlight stays 7 px off centre with a radius of 6.
  // It therefore fits inside only when the picture is about 38 px or more in both directions.
  blob(cr, w / 2, h / 2, w * 0.42, h * 0.42, hex(0x2a3a5a), 3);
  blob(cr, w / 2 - 7, h / 2 - 7, 6, 6, hex(0xffffff), 0);
}

// The town at dusk seen from the hill; the toys sit in front, their heads are pictures.
// Teddy sitting on the hill; his head, a picture of its own that lifts as he looks up, is cut out
// of this same drawing, so it lies exactly on his neck.
void sittingTeddy(cairo_t* cr) {
  // The box is in the background's pixels, centred on x 809 with its foot at y 882. toyHead moves
  // this very drawing into the head's picture, so Teddy is to be shifted here and nowhere else.
  critter(cr, {729, 622, 160, 260}, teddyLook(), Pose::Sit, 1);
}

void scene5(cairo_t* cr, double w, double h, bool lit1, bool lit2) {
  sky(cr, w, h, hex(0x4a3a8e), hex(0xffa0b0));
  starField(cr, w, 400, 80, 251, 0.8);
  // The fixed seed gives the same houses on every call. That matters because the lit windows are
  // cut from a second painting of this scene and must match the walls around them.
  Rng r(252);
  for (int i = 0; i < 12; i++) {
    double x = i * 210 - 40;
    double top = 560 + r.range(-40, 40);
    rrectPath(cr, x, top, 190, 420, 8);
    paint(cr, mix(hex(0xe8b08a), hex(0xc890a8), r.next()), 5);
    // The roof sticks out 14 px on both sides of a 190 px house. With houses 210 px apart,
    // neighbouring roofs overlap by 8 px and close the row.
    cairo_move_to(cr, x - 14, top + 4);
    cairo_line_to(cr, x + 95, top - 90);
    cairo_line_to(cr, x + 204, top + 4);
    cairo_close_path(cr);
    paint(cr, hex(0x8a3a4a), 5);
    rrectPath(cr, x + 130, top - 80, 30, 60, 4);
    paint(cr, hex(0x8a5a4a), 4);
  }
  // The corners of these first two windows are repeated in addBook2, where 5_r1 and 5_r2 are cut
  // out. The two after them are lit in both versions.
  window(cr, 511, 670, 120, 140, lit1, false);
  window(cr, 1497, 712, 120, 140, lit2, false);
  window(cr, 180, 700, 100, 120, true, false);
  window(cr, 2100, 690, 100, 120, true, false);
  // The tree whose branch holds the lantern.
  cairo_move_to(cr, 1700, 1090);
  // One outline makes trunk and branch: up the left side, out along the branch to its 14 px thick
  // tip at x 1300, back underneath and down the right side.
  cairo_curve_to(cr, 1680, 800, 1700, 500, 1660, 380);
  cairo_curve_to(cr, 1560, 390, 1450, 395, 1300, 398);
  cairo_line_to(cr, 1300, 412);
  cairo_curve_to(cr, 1500, 420, 1650, 430, 1740, 440);
  cairo_curve_to(cr, 1760, 600, 1780, 800, 1800, 1090);
  cairo_close_path(cr);
  paint(cr, hex(0x6a4a3a), 6);
  // Three leaf clumps above and two below, painted after the trunk so that they hide its cut-off
  // top.
  for (int i = 0; i < 5; i++) blob(cr, 1560 + (i % 3) * 150, 280 + (i / 3) * 90, 160, 110, hex(0x3f6a5a), 5);
  hill(cr, w, h, 900, 20, hex(0x4f8a5a), 253, 5);
  // Teddy, the duck and the top on the hill, looking up (their heads lift as pictures).
  sittingTeddy(cr);
  blob(cr, 1303, 900, 70, 44, hex(0xffd23f), 4);
  blob(cr, 1490, 910, 60, 60, hex(0x4fb85a), 4);
  grass(cr, w, 920, h, 120, hex(0x3f6a4a), 254);
}

PaintFn toyHead(int kind) {
  return [kind](cairo_t* cr, double w, double h) {
    if (kind == 0) {
      // The hinge gives the neck twice, as (ax, ay) in the background and as (hx, hy) in the
      // head's picture. It is looked up when the head is painted, not when it is registered.
      const Hinge& neck = staging().hinge("book2", "5_e1");
      // The shift brings the neck in the scene onto the neck in the picture: a neck at (809, 700)
      // that belongs at (80, 78) needs -729 and -622. The clip then keeps what lies above the
      // neck, so the body isn't painted a second time.
      cairo_translate(cr, neck.hx - neck.ax, neck.hy - neck.ay);
      cairo_rectangle(cr, 0, 0, kCanvasW, neck.ay);
      cairo_clip(cr);
      sittingTeddy(cr);
    } else if (kind == 1) {
      blob(cr, w / 2, h * 0.5, w * 0.4, h * 0.36, hex(0xffd23f), 3);
      cairo_move_to(cr, w * 0.8, h * 0.48);
      cairo_line_to(cr, w * 0.98, h * 0.54);
      cairo_line_to(cr, w * 0.8, h * 0.62);
      cairo_close_path(cr);
      paint(cr, hex(0xff8a3a), 2);
      eye(cr, w * 0.6, h * 0.42, w * 0.08, 1, 0, -0.7, hex(0x2a1a14));
    } else {
      rrectPath(cr, w * 0.45, h * 0.05, w * 0.1, h * 0.3, 4);
      paint(cr, hex(0xb07a4a), 2);
      blob(cr, w / 2, h * 0.6, w * 0.42, h * 0.36, hex(0x4fb85a), 3);
      eye(cr, w * 0.38, h * 0.56, w * 0.07, 1, 0, -0.7, hex(0x2a1a14));
      eye(cr, w * 0.62, h * 0.56, w * 0.07, 1, 0, -0.7, hex(0x2a1a14));
    }
  };
}

// A balloon drawn upwards from its knot at the pivot.
PaintFn balloonAt(double kx, double ky, Rgb c) {
  // Knot and colour are captured by value because the painter is called after balloonAt has
  // returned, when references to its arguments would no longer be valid.
  return [=](cairo_t* cr, double w, double) {
    double r = w * 0.46;
    // The balloon's lower end stops 0.03 * r above the knot and its top is 2.27 * r above it. For
    // w = 200, r is 92: a gap of about 3 px, which the small triangle, 7 px high, bridges, and
    // about 209 px needed above the knot.
    blob(cr, kx, ky - r * 1.15, r, r * 1.12, c, lineFor(r));
    cairo_move_to(cr, kx - r * 0.12, ky);
    cairo_line_to(cr, kx + r * 0.12, ky);
    cairo_line_to(cr, kx, ky - r * 0.08);
    cairo_close_path(cr);
    paint(cr, c, lineFor(r) * 0.6);
    blob(cr, kx - r * 0.35, ky - r * 1.55, r * 0.14, r * 0.22, hex(0xffffff), 0);
  };
}

void hangingLantern(cairo_t* cr, double, double) {
  // Drawn in fixed pixels around x 156, the string's line: 110 + 92 / 2 for the body and 100 + 112
  // / 2 for the lid. The glow comes after the string and before the body, so the lantern stands
  // out against it.
  setRgb(cr, hex(0x4a3a2a));
  cairo_set_line_width(cr, 5);
  cairo_move_to(cr, 156, 1);
  cairo_line_to(cr, 156, 120);
  cairo_stroke(cr);
  glow(cr, 156, 200, 140, hex(0xffd66b), 0.7);
  rrectPath(cr, 110, 120, 92, 150, 24);
  paint(cr, hex(0xffc94a), 5);
  rrectPath(cr, 100, 110, 112, 20, 6);
  paint(cr, hex(0x8a4a20), 4);
  rrectPath(cr, 110, 265, 92, 16, 6);
  paint(cr, hex(0x8a4a20), 4);
}

// The workshop from outside in the evening: a round door and a lamp above it.
void scene6(cairo_t* cr, double w, double h) {
  sky(cr, w, h, hex(0x3a3a8e), hex(0xffa88a));
  starField(cr, w, 500, 80, 271, 0.8);
  fullMoon(cr, 400, 200, 70, true);
  hill(cr, w, h, 900, 20, hex(0x5a8a5a), 272, 5);
  rrectPath(cr, 1100, 320, 800, 620, 30);
  paint(cr, hex(0xc98a5a), 7);
  cairo_move_to(cr, 1060, 340);
  cairo_line_to(cr, 1500, 120);
  cairo_line_to(cr, 1940, 340);
  cairo_close_path(cr);
  paint(cr, hex(0x3a6ad8), 7);
  // The door frame; the round door itself swings as a picture hinged at (1388, 695).
  ellipsePath(cr, 1388, 600, 128, 104);
  // The dark opening is 8 px larger in both radii than the leaf in roundDoor, 128 by 104 against
  // 120 by 96, so a narrow rim shows around the closed door.
  paint(cr, hex(0x2a1f24), 6);
  rrectPath(cr, 1500, 372, 92, 26, 10);
  paint(cr, hex(0x5a5a6a), 4);
  window(cr, 1140, 520, 100, 100, true, true);
  window(cr, 1700, 500, 160, 160, true, true);
  flowers(cr, 0, w, 930, 1060, 60, 273, 14);
  grass(cr, w, 920, h, 140, hex(0x4f8a4a), 274);
}

void roundDoor(cairo_t* cr, double, double) {
  // The leaf fills x 3 to 243 and y 0 to 192 of its picture, in fixed pixels. Its size belongs to
  // the opening in scene6, so change the two together.
  blob(cr, 123, 96, 120, 96, hex(0xb07a4a), 6);
  setRgb(cr, hex(0x8a5a3a));
  cairo_set_line_width(cr, 5);
  for (int i = -2; i <= 2; i++) {
    cairo_move_to(cr, 123 + i * 40, 10);
    cairo_line_to(cr, 123 + i * 40, 185);
  }
  cairo_stroke(cr);
  blob(cr, 200, 100, 10, 10, hex(0xffd23f), 3);
}

// The wide glow follows the picture's width, while the bulb keeps its radius of 26 and adds a
// smaller halo of its own, about 49 px, on top.
void doorLight(cairo_t* cr, double w, double h) {
  glow(cr, w / 2, h * 0.3, w * 0.45, hex(0xffe27a), 0.8);
  bulb(cr, w / 2, h * 0.25, 26, true);
}

void starTrail(cairo_t* cr, double, double) {
  // The stars shrink from 16 to 8 as they go down, 28 px at a time. The trail drifts left by 10 px
  // a step and odd stars are pushed 18 px right, so it wavers: (69, 23), (77, 51), (49, 79), (57,
  // 107), (29, 135).
  for (int i = 0; i < 5; i++)
    star(cr, 69 - i * 10 + (i % 2) * 18, 13 + 10 + i * 28, 16 - i * 2, hex(0xffd23f), 2);
}

// Teddy running out to hug Bip: facing left, the way Bip lands, his arms open in front of him.
void teddyHug(cairo_t* cr, double w, double h) {
  // The box starts 4 percent down and is 96 percent tall, so his feet stay on the picture's lower
  // edge: 10 + 240 for a height of 250.
  critter(cr, {0, h * 0.04, w, h * 0.96}, teddyLook(), Pose::Hug, -1);
}

}  // namespace

// The winged look is a local copy and the painters capture it by value, since they are run after
// this function has returned. kBot lives as long as the program and needs no capture.
void addBook2(Registry& r) {
  RobotLook winged = kBot;
  winged.wings = true;
  r.add("book2/1_bg", scene1);
  for (int i = 1; i <= 4; i++) r.add("book2/1_o" + std::to_string(i), lamp());
  r.add("book2/2_bg", scene2);
  r.add("book2/2_h1", figure([](cairo_t* cr, Box b) { robot(cr, b, kBot, Pose::Stand, 1, 0); }));
  r.add("book2/2_h2", figure([](cairo_t* cr, Box b) { robot(cr, b, kBot, Pose::Cheer, 1, 1); }));
  r.add("book2/2_h3", figure([](cairo_t* cr, Box b) { robot(cr, b, kBot, Pose::Wave, 1, 1); }));
  // Names count from 1 and kinds from 0, so 2_o1 is the car and 2_o4 is Teddy. i is captured by
  // value, which gives each painter its own kind instead of the loop's changing variable.
  for (int i = 0; i < 4; i++)
    r.add("book2/2_o" + std::to_string(i + 1), [i](cairo_t* cr, double w, double h) { toy(cr, w, h, i); });
  r.add("book2/3_bg", scene3);
  r.add("book2/3_o1", aeroplane);
  r.add("book2/3_o2", figure([](cairo_t* cr, Box b) { critter(cr, b, teddyLook(), Pose::Look, -1); }));
  r.add("book2/3_o3", figure([](cairo_t* cr, Box b) { critter(cr, b, teddyLook(), Pose::Cheer, -1); }));
  r.add("book2/3_h1", figure([](cairo_t* cr, Box b) {
          RobotLook l = kBot;
          l.mood = Mood::Surprised;
          robot(cr, b, l, Pose::Look, 1);
        }));
  r.add("book2/3_h2", figure([](cairo_t* cr, Box b) { robot(cr, b, kBot, Pose::Cheer, 1); }));
  r.add("book2/4_bg", [](cairo_t* cr, double w, double h) { scene4(cr, w, h, false); });
  // The whole lit scene is painted and the piece from the screen's corner is kept, so the picture
  // fits the dark background without being drawn separately.
  r.add("book2/4_o1", cropOf([](cairo_t* cr, double w, double h) { scene4(cr, w, h, true); }, 920, 469));
  r.add("book2/4_o2", antenna);
  r.add("book2/4_o3", antenna);
  r.add("book2/4_e1", pupil);
  r.add("book2/4_e2", pupil);
  r.add("book2/4_h1", figure([](cairo_t* cr, Box b) { robot(cr, b, kBot, Pose::Stand, -1); }));
  r.add("book2/4_h2", figure([winged](cairo_t* cr, Box b) { robot(cr, b, winged, Pose::Stand, -1); }));
  // "Clank! The first wings were too heavy to fly": Bip, downcast, in 4_h1's place.
  r.add("book2/4_h3", figure([](cairo_t* cr, Box b) {
          RobotLook l = kBot;
          l.mood = Mood::Sad;
          robot(cr, b, l, Pose::Stand, -1);
        }));
  r.add("book2/5_bg", [](cairo_t* cr, double w, double h) { scene5(cr, w, h, false, false); });
  r.add("book2/5_h1", figure([winged](cairo_t* cr, Box b) { robot(cr, b, winged, Pose::Fly, 1); }));
  r.add("book2/5_e1", toyHead(0));
  r.add("book2/5_e2", toyHead(1));
  r.add("book2/5_e3", toyHead(2));
  // The two numbers are the knot's place inside the balloon's own picture, not in the scene. They
  // differ because the three pictures do.
  r.add("book2/5_o1", balloonAt(291, 592, hex(0xe8413c)));
  r.add("book2/5_o2", balloonAt(207, 476, hex(0xffd23f)));
  r.add("book2/5_o3", balloonAt(150, 335, hex(0x3a8ad8)));
  // Both windows are lit in this painting and in the next one. The corners choose which window
  // ends up in which picture; they are the ones scene5 draws at.
  r.add("book2/5_r1",
        cropOf([](cairo_t* cr, double w, double h) { scene5(cr, w, h, true, true); }, 511, 670));
  r.add("book2/5_r2",
        cropOf([](cairo_t* cr, double w, double h) { scene5(cr, w, h, true, true); }, 1497, 712));
  r.add("book2/5_e4", softEdged(hangingLantern));
  r.add("book2/5_h2",
        softEdged([](cairo_t* cr, double w, double h) { fullMoon(cr, w / 2, h / 2, w * 0.3, true); }));
  r.add("book2/6_bg", scene6);
  r.add("book2/6_o1", starTrail);
  r.add("book2/6_o2", softEdged(doorLight));
  r.add("book2/6_o3", roundDoor);
  r.add("book2/6_o4", teddyHug);
}

}  // namespace pb::artbooks
