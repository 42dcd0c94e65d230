// Book 1, the little mouse: an oak-tree home, a shining stone, Grandma Owl and Hugo the hedgehog,
// a storm weathered in a hollow log and a rainbow morning.
#include <cmath>

#include "Compose.h"

namespace pb::artbooks {

namespace {

// x is the middle of the stem and groundY the line it stands on. The stem runs from 0.6 * s above
// that line to 0.02 * s below it, so no gap shows under its foot: for s = 90 it is 27 wide, starts
// 54 above and ends 1.8 below.
void mushroom(cairo_t* cr, double x, double groundY, double s) {
  double ln = lineFor(s);
  rrectPath(cr, x - s * 0.15, groundY - s * 0.6, s * 0.3, s * 0.62, s * 0.1);
  paint(cr, hex(0xfff3e0), ln);
  // The cap is painted after the stem and its base lies at 0.55 * s, a little under the stem's top
  // at 0.6 * s, so the join is hidden. The curve doesn't reach its control points: its top is at
  // 0.925 * s, about 83 px for s = 90.
  cairo_move_to(cr, x - s * 0.5, groundY - s * 0.55);
  cairo_curve_to(cr, x - s * 0.45, groundY - s * 1.05, x + s * 0.45, groundY - s * 1.05, x + s * 0.5,
                 groundY - s * 0.55);
  cairo_close_path(cr);
  paint(cr, hex(0xe8413c), ln);
  // The outer spots sit 0.05 * s lower than the middle one, following the curve of the cap: for s
  // = 90 they are 63 px above the ground against 67.5 px, and 19.8 px to either side.
  for (int i = -1; i <= 1; i++)
    blob(cr, x + i * s * 0.22, groundY - s * (0.75 - std::abs(i) * 0.05), s * 0.07, s * 0.06, hex(0xffffff),
         0);
}

// The old oak with the mouse's round green door between its roots.
void oakHome(cairo_t* cr, double cx, double groundY, double s, bool night) {
  double ln = lineFor(300 * s);
  Rgb bark = night ? hex(0x5a4436) : hex(0x8a6244);
  // The trunk is 280 * s wide at the top and spreads into uneven roots, 260 * s to the left and
  // 280 * s to the right. The feet go 10 px below groundY whatever the scale, so the ground has to
  // be painted first.
  cairo_move_to(cr, cx - 260 * s, groundY + 10);
  cairo_curve_to(cr, cx - 150 * s, groundY - 60 * s, cx - 130 * s, groundY - 300 * s, cx - 140 * s,
                 groundY - 700 * s);
  cairo_line_to(cr, cx + 140 * s, groundY - 700 * s);
  cairo_curve_to(cr, cx + 130 * s, groundY - 300 * s, cx + 150 * s, groundY - 60 * s, cx + 280 * s,
                 groundY + 10);
  cairo_close_path(cr);
  paint(cr, bark, ln);
  setRgb(cr, darker(bark, 0.7));
  cairo_set_line_width(cr, ln * 0.7);
  // Five bark grooves share one colour and width, because cairo_stroke clears the path but keeps
  // both. They end 200 * s above the ground, clear of the door, whose arch tops out at 160 * s.
  for (int i = -2; i <= 2; i++) {
    cairo_move_to(cr, cx + i * 45 * s, groundY - 680 * s);
    cairo_curve_to(cr, cx + i * 40 * s - 10, groundY - 450 * s, cx + i * 50 * s + 10, groundY - 300 * s,
                   cx + i * 44 * s, groundY - 200 * s);
    cairo_stroke(cr);
  }
  Rgb crown = night ? hex(0x2f5a4a) : hex(0x6fae4a);
  // The angles run from -2.9 to -0.2 radians. Their sines are negative and y grows downwards, so
  // the seven leaf clumps arch over the trunk. With s = 1, clump 3 has the angle -1.55 and lands
  // about 7 px right of cx and 200 px above the arc's centre.
  for (int i = 0; i < 7; i++) {
    double a = -2.9 + i * 0.45;
    blob(cr, cx + std::cos(a) * 330 * s, groundY - 720 * s + std::sin(a) * 200 * s, 230 * s, 170 * s, crown,
         0);
  }
  ellipsePath(cr, cx, groundY - 760 * s, 380 * s, 220 * s);
  paintUnion(cr, crown, ln, 0.3);
  // Door, window and flower pot of the mouse's home.
  cairo_move_to(cr, cx - 70 * s, groundY);
  cairo_line_to(cr, cx - 70 * s, groundY - 90 * s);
  // From M_PI to 2 * M_PI the arc goes from the left side over the top to the right one, as y
  // points down. Its radius of 70 * s is half the door's width, so it meets both sides without a
  // step.
  cairo_arc(cr, cx, groundY - 90 * s, 70 * s, M_PI, 2 * M_PI);
  cairo_line_to(cr, cx + 70 * s, groundY);
  cairo_close_path(cr);
  paint(cr, hex(0x4fae5a), ln);
  blob(cr, cx + 40 * s, groundY - 70 * s, 8 * s, 8 * s, hex(0xffd23f), ln * 0.5);
  window(cr, cx + 90 * s, groundY - 260 * s, 70 * s, 70 * s, night, true);
  // The stone's halo is centred on the window just painted: 90 + 70 / 2 = 125 across and 260 - 70
  // / 2 = 225 up. Moving or resizing the window means working these out again.
  if (night) {
    glow(cr, cx + 125 * s, groundY - 225 * s, 90 * s, hex(0x9ff5ff), 0.8);
    blob(cr, cx + 125 * s, groundY - 222 * s, 16 * s, 12 * s, hex(0x8fe8e0), ln * 0.6);
  }
  rrectPath(cr, cx - 150 * s, groundY - 60 * s, 50 * s, 56 * s, 8 * s);
  paint(cr, hex(0xd8703a), ln * 0.8);
  flowers(cr, cx - 140 * s, cx - 110 * s, groundY - 90 * s, groundY - 80 * s, 2, 12, 14 * s);
}

// Seven leaves fan out from the foot at (x, y), up to 0.96 radians to either side. After the shift
// and turn a leaf is simply drawn upwards: its centre is 60 * s up and its half-length 60 * s, so
// its lower tip stays on the foot. Without the save and restore the turns would add up from leaf
// to leaf.
void fern(cairo_t* cr, double x, double y, double s, Rgb c) {
  for (int i = -3; i <= 3; i++) {
    cairo_save(cr);
    cairo_translate(cr, x, y);
    cairo_rotate(cr, i * 0.32);
    blob(cr, 0, -60 * s, 12 * s, 60 * s, c, lineFor(60 * s) * 0.6);
    cairo_restore(cr);
  }
}

void scene1(cairo_t* cr, double w, double h) {
  sky(cr, w, h, hex(0x7ac4f0), hex(0xfff2d0));
  sun(cr, 420, 170, 80, true);
  cloud(cr, 900, 140, 300, hex(0xffffff), 0.9);
  cloud(cr, 1500, 220, 240, hex(0xffffff), 0.8);
  hill(cr, w, h, 700, 40, hex(0xa7d88a), 11, 0);
  // The foot alternates between two heights while the size goes through three, so no two of the
  // six pines share both: 720 with 380, 740 with 430, 720 with 480, 740 with 380, and so on.
  for (int i = 0; i < 6; i++) pine(cr, 80 + i * 170, 720 + (i % 2) * 20, 380 + (i % 3) * 50, hex(0x4f8a5a));
  hill(cr, w, h, 880, 26, hex(0x7fc46a), 12, 5);
  oakHome(cr, 1930, 990, 1.0, false);
  flowers(cr, 0, w, 900, 1060, 60, 13, 12);
  grass(cr, w, 900, h, 160, hex(0x5aa04e), 14);
  // Mia waving by her door, where the zoom comes to rest.
  shadow(cr, 1640, 1000, 90);
  // Her box is centred over the shadow, 1560 + 160 / 2 = 1640, and ends at y 1010, just below the
  // shadow's middle. She comes after the grass, so no blades cover her.
  critter(cr, {1560, 760, 160, 250}, mouseLook(), Pose::Wave, 1);
}

void scene2(cairo_t* cr, double w, double h) {
  sky(cr, w, h, hex(0x8fd0f0), hex(0xfff0d0));
  // The lights are 260 px apart with a radius of 160, so neighbours overlap by 60 px and join into
  // one soft band along the top.
  for (int i = 0; i < 9; i++) glow(cr, 200 + i * 260, 120, 160, hex(0xfff6c0), 0.25);
  for (int i = 0; i < 8; i++)
    tree(cr, 80 + i * 320, 760, 700 + (i % 3) * 80, hex(0x5fae5a), hex(0x8a5a3a), 30 + i);
  hill(cr, w, h, 800, 24, hex(0x7fc46a), 22, 5);
  // The forest path starts at x = -10, so its left end and the outline there fall outside the
  // picture. The lower edge is drawn back from right to left, which keeps the shape from crossing
  // itself; the path is 90 px wide at both ends.
  cairo_move_to(cr, -10, 930);
  cairo_curve_to(cr, 600, 880, 1600, 900, 2390, 920);
  cairo_line_to(cr, 2390, 1010);
  cairo_curve_to(cr, 1600, 990, 600, 980, -10, 1020);
  cairo_close_path(cr);
  paint(cr, hex(0xe8c89a), 4, 0.1);
  for (int i = 0; i < 9; i++) fern(cr, 60 + i * 290, 880 + (i % 2) * 10, 1.4, hex(0x4f9a46));
  mushroom(cr, 1640, 1000, 90);
  mushroom(cr, 1730, 1010, 60);
  flowers(cr, 0, w, 1020, 1070, 30, 25, 12);
  grass(cr, w, 1010, h, 100, hex(0x5aa04e), 26);
}

// The clearing by the stream; the pebble lies where its glowing picture goes.
void scene3(cairo_t* cr, double w, double h) {
  sky(cr, w, h, hex(0x8fd0f0), hex(0xfff0d0));
  for (int i = 0; i < 7; i++) tree(cr, 200 + i * 360, 560, 560, hex(0x6fb85a), hex(0x8a5a3a), 41 + i);
  hill(cr, w, h, 600, 16, hex(0x8fcf78), 32, 5);
  // The stream widens towards the viewer, from 200 px at the hill line (900 to 1100) to 400 px at
  // the bottom (1300 to 1700). The second curve climbs back up the right bank.
  cairo_move_to(cr, 900, 600);
  cairo_curve_to(cr, 1100, 700, 900, 850, 1300, 1090);
  cairo_line_to(cr, 1700, 1090);
  cairo_curve_to(cr, 1300, 850, 1400, 700, 1100, 600);
  cairo_close_path(cr);
  paint(cr, hex(0x6ab8e8), 5);
  // Both loops draw from this one generator, the stones on the left going on where those by the
  // stream stop. Changing the first count of 30 therefore moves the twelve others too.
  Rng r(33);
  for (int i = 0; i < 30; i++)
    blob(cr, r.range(1000, 1600), r.range(650, 1060), r.range(10, 26), r.range(7, 16), hex(0x9aa8b8), 2);
  for (int i = 0; i < 12; i++)
    blob(cr, r.range(60, 800), r.range(700, 1040), r.range(14, 30), r.range(9, 18), hex(0xb0a89a), 2);
  // The pebble, pale turquoise, under its glow.
  glow(cr, 900, 680, 120, hex(0x9ff5ff), 0.5);
  // The same turquoise paints the stone in oakHome and in scene 7. Change it in all three places,
  // or the story's stone changes colour between pages.
  blob(cr, 900, 684, 64, 46, hex(0x8fe8e0), 5);
  blob(cr, 880, 668, 18, 10, hex(0xffffff), 0);
  // Mia bends over it, surprised.
  shadow(cr, 790, 800, 90);
  // The mood is set on a local copy, so the mouse in the other pictures keeps her usual face.
  Critter amazed = mouseLook();
  amazed.mood = Mood::Surprised;
  critter(cr, {700, 540, 200, 270}, amazed, Pose::Look, 1);
  flowers(cr, 0, 900, 760, 1060, 30, 34, 13);
  grass(cr, w, 620, h, 200, hex(0x5aa04e), 36);
  for (int i = 0; i < 5; i++) fern(cr, 600 + i * 420, 1070, 1.2, hex(0x4f9a46));
}

// Used for both 3_o1 and 5_e1, so the glow is sized from the picture it is given. The stars keep
// 30 px away from the edges, more than their largest size of 12, so w and h must be above 60 for
// the ranges to stay in order.
void stoneGlow(cairo_t* cr, double w, double h) {
  glow(cr, w / 2, h / 2, w / 2, hex(0x9ff5ff), 0.9);
  glow(cr, w / 2, h / 2, w * 0.18, hex(0xffffff), 0.9);
  Rng r(37);
  for (int i = 0; i < 7; i++)
    star(cr, r.range(30, w - 30), r.range(30, h - 30), r.range(6, 12), hex(0xffffff), 1.5);
}

void scene4(cairo_t* cr, double w, double h) {
  sky(cr, w, h, hex(0x7a8aa8), hex(0xe8c8a0));
  cloud(cr, 500, 150, 700, hex(0x9aa0b8), 0.95);
  cloud(cr, 1400, 110, 800, hex(0x8a90a8), 0.95);
  cloud(cr, 2100, 170, 600, hex(0x9aa0b8), 0.95);
  // Treetops bending in the wind.
  for (int i = 0; i < 8; i++) {
    // Moving the origin to the tree's foot makes the turn tilt it about that point: at 0.12
    // radians, a spot 640 px up moves about 77 px to the right. The hill painted afterwards covers
    // the feet.
    cairo_save(cr);
    cairo_translate(cr, 120 + i * 310, 820);
    cairo_rotate(cr, 0.12);
    tree(cr, 0, 0, 640 + (i % 3) * 60, hex(0x6a9a4a), hex(0x7a5236), 42 + i);
    cairo_restore(cr);
  }
  hill(cr, w, h, 880, 20, hex(0x7a9a5a), 43, 5);
  // Place, turn and colour of the fifty flying leaves come from one run of random numbers. An
  // extra draw inside the loop would rearrange the leaves after it.
  Rng r(44);
  for (int i = 0; i < 50; i++) {
    cairo_save(cr);
    cairo_translate(cr, r.range(0, w), r.range(100, 900));
    cairo_rotate(cr, r.range(0, 6));
    blob(cr, 0, 0, 14, 7, r.next() > 0.5 ? hex(0xe8842c) : hex(0xd8b040), 2);
    cairo_restore(cr);
  }
  grass(cr, w, 890, h, 140, hex(0x5a8a4a), 45);
}

// Dusk by the hollow log whose round opening faces us: the friends hide in it.
void scene5(cairo_t* cr, double w, double h) {
  sky(cr, w, h, hex(0x3a2f5a), hex(0xa07aa8));
  cloud(cr, w * 0.3, h * 0.12, 600, hex(0x5a4a7a), 0.9);
  cloud(cr, w * 0.7, h * 0.08, 700, hex(0x4a3f6a), 0.9);
  hill(cr, w, h, h * 0.7, 40, hex(0x6a5a8a), 51, 0);
  tree(cr, 1900, 900, 760, hex(0x4f8a5a), hex(0x6a4a3a), 52);
  ground(cr, w, h, 1000, hex(0x4f7a4a));
  // The log's body goes first and its round face over the body's left end. Both are centred on y
  // 860, and the face reaches x 1370, which hides the body's rounded corners that start at 1200.
  rrectPath(cr, 1200, 640, 700, 440, 120);
  paint(cr, hex(0x8a6244), 7);
  setRgb(cr, hex(0x6a4a34));
  cairo_set_line_width(cr, 5);
  // The four grain lines are collected as separate pieces of one path and stroked together after
  // the loop. They start at x 1400, to the right of the face.
  for (int i = 0; i < 4; i++) {
    cairo_move_to(cr, 1400 + i * 110, 660);
    cairo_curve_to(cr, 1380 + i * 110, 800, 1420 + i * 110, 900, 1400 + i * 110, 1060);
  }
  cairo_stroke(cr);
  ellipsePath(cr, 1030, 860, 340, 260);
  paint(cr, hex(0xa87a52), 8);
  // The dark hollow is 40 px narrower and 35 px lower in radius than the face, which leaves a
  // wooden rim. The pale ring that follows, 320 by 242, runs along the middle of that rim.
  ellipsePath(cr, 1030, 860, 300, 225);
  paint(cr, hex(0x2a1f24), 0, 0.1);
  setRgb(cr, hex(0xc8986a));
  cairo_set_line_width(cr, 5);
  ellipsePath(cr, 1030, 860, 320, 242);
  cairo_stroke(cr);
  bush(cr, 300, 1010, 360, 130, hex(0x3f7a46), 54);
  grass(cr, w, 990, h, 160, hex(0x3f6a3a), 55);
  vignette(cr, w, h, 0.3);
}

// The darkness is see-through, from 0.55 at the top to 0.2 at the bottom, so the scene underneath
// stays visible. Rain and lightning come after it and are not dimmed.
void stormOverlay(cairo_t* cr, double w, double h) {
  cairo_pattern_t* g = cairo_pattern_create_linear(0, 0, 0, h);
  cairo_pattern_add_color_stop_rgba(g, 0, 0.08, 0.06, 0.2, 0.55);
  cairo_pattern_add_color_stop_rgba(g, 1, 0.1, 0.1, 0.25, 0.2);
  cairo_set_source(cr, g);
  cairo_paint(cr);
  // The context holds its own reference to the gradient, so this gives up only the one made here;
  // leaving it out would leak the pattern.
  cairo_pattern_destroy(g);
  rain(cr, w, h, 900, 57, 0.6);
  bolt(cr, 1900, 0, 360, 58, 5);
  bolt(cr, 420, 0, 260, 59, 4);
}

void scene6(cairo_t* cr, double w, double h) {
  sky(cr, w, h, hex(0x7ac4f0), hex(0xfff0d0));
  rainbow(cr, 1300, 900, 820, 34, 0.55);
  sun(cr, 2150, 160, 80, true);
  cloud(cr, 500, 160, 320, hex(0xffffff), 0.95);
  cloud(cr, 1700, 110, 260, hex(0xffffff), 0.9);
  hill(cr, w, h, 760, 30, hex(0xa7d88a), 61, 0);
  // Meadow shaped so the hedgehog stands at y 836 and the hopping mouse lands at y 934.
  cairo_move_to(cr, -10, 850);
  // The first curve carries the hedgehog: at 0.65 of its parameter it passes about (752, 837),
  // right by his shadow at (746, 836). Changing its control points means moving the shadows below
  // too.
  cairo_curve_to(cr, 400, 820, 800, 830, 1100, 860);
  cairo_curve_to(cr, 1400, 900, 1700, 930, 2390, 940);
  cairo_line_to(cr, 2390, 1090);
  cairo_line_to(cr, -10, 1090);
  cairo_close_path(cr);
  paint(cr, hex(0x7fc46a), 5, 0.12);
  tree(cr, 200, 860, 520, hex(0x6fb85a), hex(0x8a5a3a), 62);
  shadow(cr, 746, 836, 130);
  shadow(cr, 1830, 934, 90);
  flowers(cr, 0, w, 870, 1060, 90, 63, 13);
  grass(cr, w, 870, h, 160, hex(0x5aa04e), 64);
  // Puddles after the rain, and raindrops still shining on the grass.
  blob(cr, 1300, 1000, 160, 26, hex(0x9ad0f0), 4);
  blob(cr, 400, 1040, 120, 20, hex(0x9ad0f0), 4);
  Rng r(65);
  for (int i = 0; i < 40; i++) blob(cr, r.range(0, w), r.range(880, 1070), 4, 4, hex(0xeaf8ff), 0);
}

// Hugo in scene 6's picture box: the shaking one and the one amazed by the rainbow share it, so
// one fades into the other in place.
Box hugoAfterRain(double w, double h) {
  // The box leaves 2 percent free at the left, right and bottom and 10 percent at the top: in a
  // 100 by 100 picture it goes from (2, 10) to (98, 98). The two drawings only line up if both
  // pictures have the same size.
  return {w * 0.02, h * 0.1, w * 0.96, h * 0.88};
}

// The drops are painted after him, within the top 40 percent of the picture, so they fly in front
// of his spines.
void shakingHedgehog(cairo_t* cr, double w, double h) {
  hedgehog(cr, hugoAfterRain(w, h), Pose::Cheer, 1);
  Rng r(66);
  for (int i = 0; i < 10; i++) blob(cr, r.range(10, w - 10), r.range(5, h * 0.4), 5, 8, hex(0x9ad8ff), 1.5);
}

void scene7(cairo_t* cr, double w, double h) {
  sky(cr, w, h, hex(0x141a4a), hex(0x3a3a7e));
  starField(cr, w, h * 0.8, 260, 71, 1);
  fullMoon(cr, 1500, 200, 90, true);
  hill(cr, w, h, 860, 30, hex(0x2f4f4a), 72, 4);
  // The oak home at the corner where the zoom settles; the stone glows in its window.
  oakHome(cr, 560, 980, 0.95, true);
  // "Good night, little Mia": sleepy in a round window big enough to lean out of, the stone
  // glowing on the sill beside her. The oak's own window is smaller than she is: drawn standing on
  // it, she looked to be on top of it.
  const double wx = 600, wy = 600, ws = 210;
  window(cr, wx, wy, ws, ws, true, true);
  Critter sleepy = mouseLook();
  sleepy.mood = Mood::Sleepy;
  // Her box is 300 px tall and the window 210, so the clip, 4 px inside the edge, cuts her off at
  // the frame. It must be lifted before the frame is stroked, and the circle is built anew because
  // cairo_clip uses up its path.
  cairo_save(cr);
  ellipsePath(cr, wx + ws / 2, wy + ws / 2, ws / 2 - 4, ws / 2 - 4);
  cairo_clip(cr);
  critter(cr, {wx + 5, wy - 40, 200, 300}, sleepy, Pose::Wave, -1);
  cairo_restore(cr);
  ellipsePath(cr, wx + ws / 2, wy + ws / 2, ws / 2, ws / 2);
  strokeRound(cr, hex(0x5a3a22), lineFor(ws) * 1.6);
  glow(cr, wx + ws * 0.78, wy + ws * 0.8, 70, hex(0x9ff5ff), 0.8);
  blob(cr, wx + ws * 0.78, wy + ws * 0.82, 18, 13, hex(0x8fe8e0), lineFor(ws) * 0.6);
  owl(cr, {160, 190, 150, 190}, Pose::Stand, 1);
  hedgehog(cr, {820, 900, 170, 120}, Pose::Sleep, -1);
  // Thirty small lights in the lower 40 percent of the picture. The grass comes after them, so
  // some glimmer from behind the blades.
  Rng r(73);
  for (int i = 0; i < 30; i++) glow(cr, r.range(0, w), r.range(h * 0.6, h), 12, hex(0xfff08a), 0.7);
  grass(cr, w, 960, h, 120, hex(0x2f5a4a), 74);
  vignette(cr, w, h, 0.3);
}

}  // namespace

// Painters that take a width and height are added as they are; those that draw a creature into a
// Box go through figure(). A picture's name is the book, the scene number and the layer, so a
// wrong name still compiles.
void addBook1(Registry& r) {
  r.add("book1/1_bg", scene1);
  r.add("book1/2_bg", scene2);
  r.add("book1/2_h1", figure([](cairo_t* cr, Box b) { critter(cr, b, mouseLook(), Pose::Walk, 1); }));
  r.add("book1/2_e1",
        [](cairo_t* cr, double w, double h) { butterfly(cr, w / 2, h / 2, h * 0.9, hex(0xffd23f), 1); });
  r.add("book1/3_bg", scene3);
  r.add("book1/3_o1", stoneGlow);
  r.add("book1/4_bg", scene4);
  r.add("book1/4_h1", figure([](cairo_t* cr, Box b) {
          // Hurrying under the darkening sky, a little frightened.
          Critter c = mouseLook();
          c.holdsStone = true;
          c.mood = Mood::Scared;
          critter(cr, b, c, Pose::Walk, 1);
        }));
  r.add("book1/5_bg", scene5);
  r.add("book1/5_e1", stoneGlow);
  r.add("book1/5_h1", figure([](cairo_t* cr, Box b) { critter(cr, b, mouseLook(), Pose::Stand, 1); }));
  // Hugo in the log, frightened by the storm, then calm in the stone's glow.
  r.add("book1/5_h2", figure([](cairo_t* cr, Box b) { hedgehog(cr, b, Pose::Stand, -1, Mood::Scared); }));
  // Pose and direction are those of 5_h2 and only the mood is left at its default. Keep the two
  // alike, so he stays put while his fear passes.
  r.add("book1/5_r1", figure([](cairo_t* cr, Box b) { hedgehog(cr, b, Pose::Stand, -1); }));
  r.add("book1/5_h3", figure([](cairo_t* cr, Box b) { owl(cr, b, Pose::Fly, 1); }));
  r.add("book1/5_h4", figure([](cairo_t* cr, Box b) { owl(cr, b, Pose::Stand, 1); }));
  r.add("book1/5_o1", stormOverlay);
  r.add("book1/6_bg", scene6);
  r.add("book1/6_h1", figure([](cairo_t* cr, Box b) { critter(cr, b, mouseLook(), Pose::Cheer, -1); }));
  r.add("book1/6_h2", figure([](cairo_t* cr, Box b) { owl(cr, b, Pose::Fly, -1); }));
  r.add("book1/6_h3", shakingHedgehog);
  // This one skips figure() because hugoAfterRain works out the box from the full picture size, as
  // it does for 6_h3.
  r.add("book1/6_r1", [](cairo_t* cr, double w, double h) {
    hedgehog(cr, hugoAfterRain(w, h), Pose::Stand, 1, Mood::Surprised);
  });
  r.add("book1/7_bg", scene7);
}

}  // namespace pb::artbooks
