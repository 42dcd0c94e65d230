// Book 4, Adaś and Maja: a summer garden and meadow, Burek the puppy, a kite with a sun face that
// gets caught in the old oak, a squirrel who frees it and rides it, and the moon at evening.
#include <algorithm>
#include <cmath>

#include "Compose.h"

namespace pb::artbooks {

namespace {

// Paints the backgrounds and the separate parts of one picture book with cairo and hands them to
// the registry as paint functions. The scene functions paint back to front at fixed pixel
// positions, so later calls cover earlier ones, while the parts work in the coordinates of their
// own smaller picture. Shared helpers for the park, the kite and the animal looks keep a thing the
// same from page to page. Two scenes take a flag for a variant, and addBook4 registers a cut from
// that variant beside the plain background. No state is kept between calls: scattered details
// start from fixed seeds.
const Rgb kLawn = hex(0x6ed05a), kLawnDark = hex(0x4fae46), kLeaf = hex(0x5ac04e);

// One seed feeds the whole backdrop: with seed 401 the hills use 401 and 402, the random generator
// 403, the flowers 404, the grass 405 and the trees 406 to 409. Callers must keep their seeds at
// least nine apart, or two scenes share part of their pattern.
void park(cairo_t* cr, double w, double h, uint64_t seed, double groundY, bool dusk) {
  if (dusk)
    sky(cr, w, h, hex(0x3a4a8e), hex(0xffb38a));
  else
    sky(cr, w, h, hex(0x7ac8f5), hex(0xe8fbd8));
  if (!dusk) {
    cloud(cr, w * 0.2, h * 0.14, 320, hex(0xffffff), 0.9);
    cloud(cr, w * 0.68, h * 0.1, 260, hex(0xffffff), 0.85);
  }
  hill(cr, w, h, groundY - 80, 40, hex(0x9ee08a), seed, 0);
  hill(cr, w, h, groundY, 16, kLawn, seed + 1, 5);
  Rng r(seed + 2);
  // The trees come after both hills, with their feet 10 to 60 pixels above groundY, so their
  // trunks overlap the hills instead of being cut off by them; the flowers and grass then go in
  // front.
  for (int i = 0; i < 4; i++)
    tree(cr, r.range(0, w), groundY - r.range(10, 60), r.range(380, 520), kLeaf, hex(0x8a5a3a), seed + 5 + i);
  flowers(cr, 0, w, groundY + 30, h - 20, 50, seed + 3, 14);
  grass(cr, w, groundY + 10, h, 140, kLawnDark, seed + 4);
}

// Starts from the shared dog and changes only three colours, so shape and proportions follow any
// change to dogLook. The loose legs on page 6 take their fur colour from here too.
Critter puppyLook() {
  Critter c = dogLook();
  c.fur = hex(0xf6f0e6);
  c.belly = hex(0xffffff);
  c.inner = hex(0x9a6a3a);
  return c;
}

// Built on the fox: the scarf goes, and the snout and ears change. Whatever is not set here stays
// the fox's. Pages 3 and 4 both use this look, so it remains the same animal.
Critter squirrelLook() {
  Critter c = foxLook();
  c.fur = hex(0xe8743a);
  c.scarf = false;
  c.snout = 0.4;
  c.ears = Critter::Ears::Round;
  c.earSize = 0.6;
  c.inner = hex(0xf2b08a);
  return c;
}

// The kite: four coloured fields, a smiling sun in the middle, a tail of bows.
void kiteAt(cairo_t* cr, double cx, double cy, double s) {
  const uint32_t cols[] = {0xe8413c, 0xffd23f, 0x3a8ad8, 0x4fb85a};
  // The corners run top, right, bottom, left, 90 * s above and below the centre and 70 * s to each
  // side. Code that attaches a tail relies on the lowest corner being at cy + 90 * s.
  double px[4] = {cx, cx + 70 * s, cx, cx - 70 * s}, py[4] = {cy - 90 * s, cy, cy + 90 * s, cy};
  for (int i = 0; i < 4; i++) {
    cairo_move_to(cr, cx, cy);
    cairo_line_to(cr, px[i], py[i]);
    // Each field is a triangle from the centre to two neighbouring corners; the modulo leads the
    // fourth one from the left corner back to the top.
    cairo_line_to(cr, px[(i + 1) % 4], py[(i + 1) % 4]);
    cairo_close_path(cr);
    paint(cr, hex(cols[i]), 3 * s);
  }
  sun(cr, cx, cy, 18 * s, true);
}

void kiteTail(cairo_t* cr, double x0, double y0, double x1, double y1, double s) {
  setRgb(cr, hex(0x5a3a2a));
  cairo_set_line_width(cr, 3 * s);
  cairo_move_to(cr, x0, y0);
  // The control points pull to opposite sides, which gives the string an S shape between its two
  // ends.
  cairo_curve_to(cr, x0 - 30 * s, (y0 + y1) / 2, x1 + 30 * s, (y0 + y1) / 2, x1, y1);
  cairo_stroke(cr);
  for (int i = 1; i <= 3; i++) {
    // The bows sit at a quarter, half and three quarters of the straight line between the ends,
    // not of the curve. The S is symmetric, so the middle bow lies exactly on the string.
    double t = i / 4.0, x = x0 + (x1 - x0) * t, y = y0 + (y1 - y0) * t;
    blob(cr, x - 7 * s, y, 7 * s, 4 * s, hex(0xe8413c), 1.5 * s);
    blob(cr, x + 7 * s, y, 7 * s, 4 * s, hex(0xe8413c), 1.5 * s);
  }
}

void scene1(cairo_t* cr, double w, double h) {
  park(cr, w, h, 401, 860, false);
  house(cr, 120, 860, 520, 600, hex(0xfff0d8), hex(0xd8503a), false);
  // Gives four boards, at 700, 780, 860 and 940, each 50 wide with a gap of 30.
  for (int x = 700; x < 1000; x += 80) {
    rrectPath(cr, x, 700, 50, 170, 10);
    paint(cr, hex(0xf2e0b0), 4);
  }
  // Nothing in this scene stands on these two shadows; the page's figures are pictures of their
  // own.
  shadow(cr, 1658, 860, 110);
  shadow(cr, 1832, 884, 100);
}

// The small kite high on its string; the string's end is at the pivot (45, 209).
void kiteOnString(cairo_t* cr, double, double) {
  setRgb(cr, hex(0x5a4a4a));
  cairo_set_line_width(cr, 2);
  cairo_move_to(cr, 45, 209);
  cairo_curve_to(cr, 30, 160, 60, 110, 45, 70);
  cairo_stroke(cr);
  // At scale 0.4 the lowest corner is at 40 + 90 * 0.4 = 76, where the tail starts. The string
  // ends at 70, inside the kite, and is drawn first so that the kite hides its end.
  kiteAt(cr, 45, 40, 0.4);
  kiteTail(cr, 45, 76, 70, 130, 0.5);
}

void doghouse(cairo_t* cr, double w, double h) {
  cairo_move_to(cr, 10, h * 0.42);
  cairo_line_to(cr, w / 2, 6);
  cairo_line_to(cr, w - 10, h * 0.42);
  cairo_close_path(cr);
  paint(cr, hex(0xd8503a), 5);
  // The wall starts at 0.4 of the height, just above the roof's lower edge at 0.42, so the two
  // overlap and no sky shows between them.
  rrectPath(cr, 30, h * 0.4, w - 60, h * 0.6 - 4, 8);
  paint(cr, hex(0xe8b07a), 5);
  cairo_move_to(cr, w * 0.32, h - 4);
  cairo_line_to(cr, w * 0.32, h * 0.66);
  // With y growing downwards, the angles from pi to two pi run over the top. The radius 0.18 * w
  // around the middle meets the door's sides at 0.32 * w and 0.68 * w; change all three together.
  cairo_arc(cr, w / 2, h * 0.66, w * 0.18, M_PI, 2 * M_PI);
  cairo_line_to(cr, w * 0.68, h - 4);
  cairo_close_path(cr);
  paint(cr, hex(0x3a2a24), 4, 0.05);
  rrectPath(cr, w * 0.36, h * 0.46, w * 0.28, 24, 8);
  paint(cr, hex(0xfff0d8), 3);
}

void scene2(cairo_t* cr, double w, double h) {
  park(cr, w, h, 421, 900, false);
  // The old oak whose crown fills the right half.
  cairo_move_to(cr, 1500, 1090);
  cairo_curve_to(cr, 1480, 800, 1500, 600, 1460, 300);
  cairo_line_to(cr, 1760, 300);
  cairo_curve_to(cr, 1720, 600, 1740, 800, 1780, 1090);
  cairo_close_path(cr);
  paint(cr, hex(0x7a5236), 8);
  // Three columns by three rows of overlapping ellipses, with centres from (1100, 160) to (1700,
  // 500). They only add to the current path; the paintUnion call below colours them together with
  // the big ellipse.
  for (int i = 0; i < 9; i++) ellipsePath(cr, 1100 + (i % 3) * 300, 160 + (i / 3) * 170, 260, 160);
  ellipsePath(cr, 1600, 330, 700, 330);
  paintUnion(cr, kLeaf, 6, 0.3);
}

void crownFront(cairo_t* cr, double, double h) {
  rrectPath(cr, 200, 500, 90, h - 500, 20);
  paint(cr, hex(0x7a5236), 6);
  // The leaves stay inside the picture: it stands alone on the view, so any cut shows as a
  // straight edge across the oak.
  for (int i = 0; i < 6; i++) ellipsePath(cr, 188 + (i % 2) * 144, 160 + i * 120, 164, 120);
  // The ellipses above reach from 24 to 496 across and from 40 to 880 down, plus the outline, so
  // the picture must be larger than that. The darker green sets these leaves off from the crown in
  // scene2.
  paintUnion(cr, darker(kLeaf, 0.85), 5, 0.3);
}

void branch(cairo_t* cr, double w, double h) {
  setRgb(cr, hex(0x7a5236));
  cairo_set_line_width(cr, 16);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  // Starting 8 pixels inside the right edge leaves room for the round cap, which is half of the
  // line width of 16.
  cairo_move_to(cr, w - 8, h * 0.7);
  cairo_curve_to(cr, w * 0.6, h * 0.6, w * 0.3, h * 0.4, 10, h * 0.3);
  cairo_stroke(cr);
  for (int i = 0; i < 5; i++) blob(cr, 20 + i * 30, h * (0.25 + (i % 2) * 0.2), 22, 14, kLeaf, 3);
}

void caughtKite(cairo_t* cr, double w, double h) {
  cairo_save(cr);
  cairo_translate(cr, w / 2, h * 0.4);
  cairo_rotate(cr, 0.4);
  kiteAt(cr, 0, 0, 0.75);
  cairo_restore(cr);
  // The tail hangs from the kite's lowest corner, where the turn above takes it.
  const double corner = 90 * 0.75;
  // A positive turn is clockwise on the page, so the lowest corner swings left, hence the minus.
  // With corner = 67.5 it moves about 26 left and ends 62 below the centre instead of 67.5. The
  // 0.4 turn and the 0.75 scale must match the kite drawn above.
  kiteTail(cr, w / 2 - corner * std::sin(0.4), h * 0.4 + corner * std::cos(0.4), w * 0.6, h - 6, 0.6);
}

// Takes the child by value, so only this copy changes its mood, and the altered look can be passed
// straight on to kid.
Kid moody(Kid k, Mood mood) {
  k.mood = mood;
  return k;
}

void kidsLookingUp(cairo_t* cr, double w, double h) {
  // "Oh no!": the kite is stuck.
  Kid adas = adasLook(), maja = majaLook();
  adas.mood = maja.mood = Mood::Sad;
  // Both boxes end at the bottom edge, so the children stand on one line, Maja a little shorter.
  // They overlap by 0.04 of the width, with Maja in front.
  kid(cr, {0, h * 0.04, w * 0.52, h * 0.96}, adas, Pose::Look, 1);
  kid(cr, {w * 0.48, h * 0.1, w * 0.5, h * 0.9}, maja, Pose::Look, -1);
}

// The trunk with its hollow; `face` is the variant with the squirrel's smiling face in it.
void scene3(cairo_t* cr, double w, double h, bool face) {
  sky(cr, w, h, hex(0x7ac8f5), hex(0xe8fbd8));
  cloud(cr, 500, 200, 360, hex(0xffffff), 0.9);
  hill(cr, w, h, 950, 20, kLawn, 431, 5);
  cairo_move_to(cr, 900, 1090);
  cairo_curve_to(cr, 960, 700, 1000, 300, 980, -10);
  cairo_line_to(cr, 1460, -10);
  cairo_curve_to(cr, 1440, 300, 1480, 700, 1560, 1090);
  cairo_close_path(cr);
  paint(cr, hex(0x8a5a3a), 8);
  ellipsePath(cr, 1215, 300, 140, 110);
  paint(cr, hex(0x2a1a14), 6, 0.05);
  if (face) {
    cairo_save(cr);
    // Keeps the squirrel within 1085 to 1345 across and 233 to 393 down. Its box reaches down to
    // 500, so without the clip its body would show over the bark below the hollow. The corner
    // (1085, 233) is also the crop position of 3_e1 in addBook4, and the two must move together.
    cairo_rectangle(cr, 1085, 233, 260, 160);
    cairo_clip(cr);
    critter(cr, {1125, 240, 180, 260}, squirrelLook(), Pose::Cheer, 1);
    cairo_restore(cr);
  }
  for (int i = 0; i < 6; i++) blob(cr, 600 + i * 260, 60 + (i % 2) * 60, 200, 120, kLeaf, 5);
  flowers(cr, 0, w, 960, 1060, 40, 432, 14);
}

void scene4(cairo_t* cr, double w, double h) {
  sky(cr, w, h, hex(0x5ab4f5), hex(0xd8f4ff));
  cloud(cr, 300, 400, 420, hex(0xffffff), 0.95);
  cloud(cr, 1900, 300, 380, hex(0xffffff), 0.9);
  for (int i = 0; i < 12; i++) ellipsePath(cr, 100 + i * 200, 980 - (i % 3) * 60, 240, 170);
  // The rectangle fills everything below the treetops and, being a full h high from 980, runs past
  // the bottom edge, so its lower side stays out of sight.
  cairo_rectangle(cr, 0, 980, w, h);
  paintUnion(cr, kLeaf, 6, 0.3);
  rrectPath(cr, 860, 597, 360, 40, 16);
  paint(cr, hex(0x7a5236), 5);
}

void leafPuff(cairo_t* cr, double w, double h) {
  Rng r(451);
  for (int i = 0; i < 22; i++) {
    cairo_save(cr);
    // The longest leaf reaches 28 pixels from its centre plus its outline, less than the smallest
    // margin of 40, so no leaf is cut at the border whichever way it is turned. The picture must
    // be more than 120 wide and 100 high for these ranges to hold.
    cairo_translate(cr, r.range(60, w - 60), r.range(60, h - 40));
    cairo_rotate(cr, r.range(0, 6.28));
    blob(cr, 0, 0, r.range(16, 28), r.range(8, 14), kLeaf, 3);
    cairo_restore(cr);
  }
}

// Drawn from the bottom edge up, where the scenes pin it and seat the squirrel, with room above
// for the kite's top corner.
void bigKite(cairo_t* cr, double w, double h) {
  // At scale 2.2 the kite reaches 198 above and below cy, so its top corner is at h - 590 and its
  // lowest at h - 194, where the tail begins. A picture under 590 high would cut the top.
  double cy = h - 392;
  kiteAt(cr, w / 2, cy, 2.2);
  kiteTail(cr, w / 2, cy + 198, w * 0.45, h - 10, 1.6);
}

// Draws `body` with its glow faded out to nothing a little inside the picture's edge, so the
// glow never ends in a visible square against the sky.
void fadedAtEdge(cairo_t* cr, double w, double h, double solid, const PaintFn& body) {
  // The body goes into an off-screen group first, so that the fade applies to the finished drawing
  // as a whole. Popping the group makes it the source that cairo_mask then paints with.
  cairo_push_group(cr);
  body(cr, w, h);
  cairo_pop_group_to_source(cr);
  double edge = std::min(w, h) / 2 - 2;
  // Only the mask's alpha counts: full up to `solid`, then falling to nothing 2 pixels inside the
  // nearest edge. `solid` must be smaller than `edge`; in a picture 400 wide and high, 4_o3 fades
  // from 140.8 to 198.
  cairo_pattern_t* m = cairo_pattern_create_radial(w / 2, h / 2, solid, w / 2, h / 2, edge);
  cairo_pattern_add_color_stop_rgba(m, 0, 0, 0, 0, 1);
  cairo_pattern_add_color_stop_rgba(m, 1, 0, 0, 0, 0);
  cairo_mask(cr, m);
  cairo_pattern_destroy(m);
}

// The meadow from above; the sunny variant differs only inside the top-left picture.
void scene5(cairo_t* cr, double w, double h, bool sunny) {
  sky(cr, w, h, hex(0x7ac0f0), hex(0xe8fbd8));
  // Whatever depends on `sunny`, here the sun and the colour of the first cloud, must stay within
  // the top-left cut 5_o1, or the change would stop at its border.
  if (sunny) sun(cr, 360, 160, 62, true);
  cloud(cr, 250, 250, 380, sunny ? hex(0xffffff) : hex(0xb8c4d8), 0.95);
  cloud(cr, 1500, 160, 380, hex(0xffffff), 0.9);
  hill(cr, w, h, 860, 60, hex(0x9ee08a), 461, 5);
  hill(cr, w, h, 960, 30, kLawn, 462, 5);
  blob(cr, 1700, 1000, 260, 60, hex(0x6ab8e8), 5);
  flowers(cr, 0, w, 880, 1070, 80, 463, 14);
}

void tallFlower(cairo_t* cr, double, double) {
  setRgb(cr, hex(0x3f8f3a));
  cairo_set_line_width(cr, 7);
  cairo_move_to(cr, 10, 112);
  cairo_curve_to(cr, 14, 80, 40, 60, 60, 40);
  cairo_stroke(cr);
  // Eight steps of 0.785 make one full turn, so the petals close into a ring. They cover the end
  // of the stem, and the centre is drawn last to cover their inner ends.
  for (int k = 0; k < 8; k++)
    blob(cr, 60 + std::cos(k * 0.785) * 18, 34 + std::sin(k * 0.785) * 18, 11, 11, hex(0xff7eb6), 2);
  blob(cr, 60, 34, 11, 11, hex(0xffd23f), 2);
}

// The meadow; Adaś waits with his arms as swinging pictures, the kite rests in the grass.
void scene6(cairo_t* cr, double w, double h) {
  park(cr, w, h, 471, 880, false);
  shadow(cr, 927, 990, 120);
  // The last argument leaves out the arms, which are 6_e1 and 6_e2. The box is centred on 927 and
  // ends at 989, right on the shadow above, so move the two together.
  kid(cr, {823, 589, 208, 400}, adasLook(), Pose::Stand, 1, false);
  kid(cr, {560, 620, 190, 370}, majaLook(), Pose::Wave, 1);
  cairo_save(cr);
  cairo_translate(cr, 1150, 1000);
  // Flattens the kite to half its height so that it seems to lie on the ground: 108 above and
  // below the centre becomes 54, while the width stays. The translation comes first, so the centre
  // remains at (1150, 1000).
  cairo_scale(cr, 1, 0.5);
  kiteAt(cr, 0, 0, 1.2);
  cairo_restore(cr);
}

// Builds a limb from the shoulder (hx, hy) to the hand (ex, ey), in the coordinates of its own
// picture. Everything is captured by value because the painter runs after this call has returned.
PaintFn arm(double hx, double hy, double ex, double ey, Rgb sleeve, Rgb hand) {
  return [=](cairo_t* cr, double, double) {
    const Chain c = bentArm({hx, hy}, {ex, ey}, 0.1);
    jointedLimb(cr, c, {9.5, 9, 8.5}, sleeve, 3.5);
    blob(cr, ex, ey, 13, 13, hand, 3);
  };
}

void jumpingPuppy(cairo_t* cr, double w, double) {
  // The box has a fixed height and ends at 260, so the picture must be at least that high; only
  // the width follows the picture.
  critter(cr, {0, 20, w, 240}, puppyLook(), Pose::Hop, 1);
}

void daisy(cairo_t* cr, double, double) {
  setRgb(cr, hex(0x3f8f3a));
  cairo_set_line_width(cr, 5);
  // The stem starts at the top left and runs downwards, so the blossom hangs at its lower end.
  cairo_move_to(cr, 7, 8);
  cairo_curve_to(cr, 20, 20, 40, 30, 52, 46);
  cairo_stroke(cr);
  for (int k = 0; k < 10; k++)
    blob(cr, 56 + std::cos(k * 0.628) * 16, 52 + std::sin(k * 0.628) * 16, 9, 6, hex(0xffffff), 1.5);
  blob(cr, 56, 52, 9, 9, hex(0xffd23f), 2);
}

void grassStalk(cairo_t* cr, double, double) {
  setRgb(cr, hex(0x5aa04e));
  cairo_set_line_width(cr, 6);
  cairo_move_to(cr, 0, 166);
  cairo_curve_to(cr, 10, 110, 30, 60, 50, 10);
  cairo_stroke(cr);
  // Each grain sits 3 pixels further left and 12 lower than the last, following the upper bend of
  // the stalk.
  for (int i = 0; i < 5; i++) blob(cr, 46 - i * 3, 14 + i * 12, 6, 10, hex(0xc9b04a), 1.5);
}

void scene7(cairo_t* cr, double w, double h) {
  sky(cr, w, h, hex(0x5a3a8e), hex(0xffa860));
  starField(cr, w, 500, 80, 481, 0.8);
  hill(cr, w, h, 880, 40, hex(0x5a8a4a), 482, 5);
  house(cr, 2000, 900, 300, 340, hex(0xfff0d8), hex(0xd8503a), true);
  Rng r(483);
  for (int i = 0; i < 20; i++) glow(cr, r.range(0, w), r.range(700, 1000), 12, hex(0xfff08a), 0.7);
}

void fireflyPart(cairo_t* cr, double w, double h) {
  glow(cr, w / 2, h / 2, w * 0.5, hex(0xfff08a), 0.9);
  blob(cr, w / 2, h / 2, 8, 10, hex(0x4a3a2a), 2);
  // The pale spot ends at the same depth as the dark body, 10 below the centre, so it lights only
  // the lower half.
  blob(cr, w / 2, h / 2 + 5, 6, 5, hex(0xfff6a0), 0);
}

}  // namespace

// Names follow book, page and part, with bg for the page's background. Where a child appears twice
// on a page with a different mood, pose and facing are the same, so only the face differs between
// the two pictures.
void addBook4(Registry& r) {
  r.add("book4/1_bg", scene1);
  r.add("book4/1_h1", figure([](cairo_t* cr, Box b) { kid(cr, b, adasLook(), Pose::Look, -1); }));
  r.add("book4/1_h2", figure([](cairo_t* cr, Box b) { kid(cr, b, majaLook(), Pose::Look, -1); }));
  // "Whoosh!": the wind takes the kite and the children stare after it.
  r.add("book4/1_h3",
        figure([](cairo_t* cr, Box b) { kid(cr, b, moody(adasLook(), Mood::Surprised), Pose::Look, -1); }));
  r.add("book4/1_h4",
        figure([](cairo_t* cr, Box b) { kid(cr, b, moody(majaLook(), Mood::Surprised), Pose::Look, -1); }));
  r.add("book4/1_o1", figure([](cairo_t* cr, Box b) { critter(cr, b, puppyLook(), Pose::Walk, 1); }));
  r.add("book4/1_o2", kiteOnString);
  r.add("book4/1_e1", doghouse);
  r.add("book4/2_bg", scene2);
  r.add("book4/2_h1", crownFront);
  r.add("book4/2_e1", branch);
  r.add("book4/2_e2", caughtKite);
  r.add("book4/2_h2", kidsLookingUp);
  r.add("book4/3_bg", [](cairo_t* cr, double w, double h) { scene3(cr, w, h, false); });
  r.add("book4/3_h2", figure([](cairo_t* cr, Box b) {
          Kid maja = majaLook();
          maja.mood = Mood::Surprised;  // a squirrel peeks out of the tree
          kid(cr, b, maja, Pose::Look, -1);
        }));
  // Runs the whole scene with the face and shifts it by the corner of the clip in scene3, so the
  // hollow in this cut lines up with the one in 3_bg.
  r.add("book4/3_e1", cropOf([](cairo_t* cr, double w, double h) { scene3(cr, w, h, true); }, 1085, 233));
  r.add("book4/4_bg", scene4);
  r.add("book4/4_o1", leafPuff);
  r.add("book4/4_o2", bigKite);
  r.add("book4/4_o3", [](cairo_t* cr, double w, double h) {
    fadedAtEdge(cr, w, h, w * 0.22 * 1.6,
                [](cairo_t* c, double cw, double ch) { sun(c, cw / 2, ch / 2, cw * 0.22, true); });
  });
  r.add("book4/4_h1", figure([](cairo_t* cr, Box b) { critter(cr, b, squirrelLook(), Pose::Sit, 1); }));
  r.add("book4/5_bg", [](cairo_t* cr, double w, double h) { scene5(cr, w, h, false); });
  r.add("book4/5_o1", cropOf([](cairo_t* cr, double w, double h) { scene5(cr, w, h, true); }, 0, 0));
  r.add("book4/5_e1",
        [](cairo_t* cr, double w, double h) { cloud(cr, w / 2, h * 0.55, w * 0.9, hex(0xffffff), 1); });
  r.add("book4/5_e2", tallFlower);
  r.add("book4/6_bg", scene6);
  // The colours come from adasLook, so the loose arms match the armless Adaś painted in scene6.
  r.add("book4/6_e1", arm(136, 44, 24, 84, adasLook().top, adasLook().skin));
  r.add("book4/6_e2", arm(11, 115, 118, 20, adasLook().top, adasLook().skin));
  // Sleeve and hand both get the puppy's fur colour, which turns the same arm into a leg with a
  // paw.
  r.add("book4/6_e3", arm(123, 35, 88, 92, puppyLook().fur, puppyLook().fur));
  r.add("book4/6_e4", arm(4, 18, 40, 80, puppyLook().fur, puppyLook().fur));
  r.add("book4/6_h2", jumpingPuppy);
  r.add("book4/6_r1", daisy);
  r.add("book4/6_r2", grassStalk);
  r.add("book4/7_bg", scene7);
  r.add("book4/7_o1", [](cairo_t* cr, double w, double h) {
    fadedAtEdge(cr, w, h, w * 0.3 * 1.1,
                [](cairo_t* c, double cw, double ch) { fullMoon(c, cw / 2, ch / 2, cw * 0.3, true); });
  });
  r.add("book4/7_h1", figure([](cairo_t* cr, Box b) { kid(cr, b, adasLook(), Pose::Walk, 1); }));
  r.add("book4/7_h2", figure([](cairo_t* cr, Box b) { kid(cr, b, majaLook(), Pose::Walk, 1); }));
  // "...and went home to sleep": eyes falling shut on the way home.
  r.add("book4/7_h3",
        figure([](cairo_t* cr, Box b) { kid(cr, b, moody(adasLook(), Mood::Sleepy), Pose::Walk, 1); }));
  r.add("book4/7_h4",
        figure([](cairo_t* cr, Box b) { kid(cr, b, moody(majaLook(), Mood::Sleepy), Pose::Walk, 1); }));
  r.add("book4/7_e1", fireflyPart);
  r.add("book4/7_e2", fireflyPart);
}

}  // namespace pb::artbooks
