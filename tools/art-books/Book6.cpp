// Book 6, Tomo the friendly giant: green mountains, Lena climbing to meet him, a storm over the
// village by the river, a thrown stone that turns the flood away, a rainbow and a party.
#include <algorithm>
#include <array>
#include <cmath>

#include "Compose.h"

namespace pb::artbooks {

namespace {

const Rgb kMount = hex(0x8a9ab8), kMeadow = hex(0x8ac85a), kRoof = hex(0xd8503a), kWallC = hex(0xfff0d8);
const Kid kGiant = giantLook();
// Where the patch with Lena's sleepy face lies on the party's background (its pixels).
constexpr double kLenaFaceX = 885, kLenaFaceY = 556;
// The huge stone: its size, where the giant holds it in his lifting picture (5_h1) and where it
// lies as the wall in the river of scene 5's background, which the view's thrown stone (5_o1,
// the same drawing) lands on.
constexpr double kStoneW = 440, kStoneH = 260, kLiftedStoneX = 130, kLiftedStoneY = 40;
constexpr double kWallX = 820, kWallY = 760, kWallScale = 0.8;

void village(cairo_t* cr, double y, uint64_t seed, bool lit) {
  Rng r(seed);
  for (int i = 0; i < 8; i++) {
    double x = 150 + i * 280 + r.range(-30, 30);
    house(cr, x, y + r.range(-10, 20), 170, r.range(180, 230), kWallC, i % 2 ? kRoof : hex(0x3a7ad8), lit);
  }
}

void mountainRange(cairo_t* cr, double w, double h) {
  mountain(cr, 500, 760, 1000, 600, kMount, true);
  mountain(cr, 1900, 770, 900, 560, darker(kMount, 0.92), true);
  mountain(cr, 1200, 800, 800, 420, lighter(kMount, 0.15), false);
  hill(cr, w, h, 820, 20, kMeadow, 601, 5);
}

// The mountains; `sunlit` brightens the sky on the left (the picture that fades in there).
void scene1(cairo_t* cr, double w, double h, bool sunlit) {
  sky(cr, w, h, hex(0x8ab0d8), hex(0xfff6c8));
  if (sunlit) {
    cairo_save(cr);
    cairo_rectangle(cr, 456, 0, 700, 600);
    cairo_clip(cr);
    glow(cr, 806, 260, 420, hex(0xfff2a0), 0.85);
    sun(cr, 806, 220, 70, true);
    cairo_restore(cr);
  }
  cloud(cr, 1400, 200, 500, hex(0xffffff), 0.8);
  mountainRange(cr, w, h);
  village(cr, 900, 602, false);
  flowers(cr, 0, w, 920, 1060, 50, 603, 14);
}

// A cloud in front of the giant's chin as he rises behind the mountain.
void chinCloud(cairo_t* cr, double w, double h) {
  cloud(cr, w * 0.5, h * 0.62, w * 0.9, hex(0xffffff), 1);
  cloud(cr, w * 0.3, h * 0.45, w * 0.45, hex(0xf4f8ff), 1);
}

// The winding mountain path with the giant's boots far up.
void scene2(cairo_t* cr, double w, double h) {
  sky(cr, w, h, hex(0x8ac8f0), hex(0xfff6c8));
  cloud(cr, 400, 180, 360, hex(0xffffff), 0.9);
  mountain(cr, 1188, 1000, 2400, 800, kMount, false);
  cairo_move_to(cr, 900, 1090);
  cairo_curve_to(cr, 1400, 900, 900, 700, 1250, 500);
  cairo_curve_to(cr, 1400, 420, 1100, 350, 1200, 300);
  cairo_line_to(cr, 1240, 300);
  cairo_curve_to(cr, 1180, 360, 1460, 430, 1300, 510);
  cairo_curve_to(cr, 1000, 700, 1600, 900, 1500, 1090);
  cairo_close_path(cr);
  paint(cr, hex(0xd8c0a0), 4, 0.1);
  // The giant's boots far up on the right slope, clear of Lena as she climbs the path.
  for (double x : {1560.0, 1700.0}) {
    rrectPath(cr, x, 360 + (x - 1560) * 0.3, 80, 110, 16);
    paint(cr, hex(0x7a5a3a), 4);
    blob(cr, x + 50, 470 + (x - 1560) * 0.3, 60, 24, hex(0x5a3a2a), 4);
  }
  hill(cr, w, h, 1000, 20, kMeadow, 621, 5);
}

Kid lenaLook() {
  Kid k;
  k.girl = true;
  k.pigtails = true;
  k.hair = hex(0x2a2026);
  k.top = hex(0xffd23f);
  k.bottom = hex(0xffd23f);
  k.dress = true;
  k.shoes = hex(0xe8413c);
  k.ribbon = hex(0xe8413c);
  return k;
}

// Lena alone in her picture, wearing the feeling of her line.
PaintFn lenaIn(Mood mood, Pose pose, int facing) {
  return figure([=](cairo_t* cr, Box b) {
    Kid k = lenaLook();
    k.mood = mood;
    kid(cr, b, k, pose, facing);
  });
}

// The village before the storm; `storm` darkens it, `lit` lights the houses, `cat` puts a cat
// in the window of the house at (1152, 762).
void scene3(cairo_t* cr, double w, double h, bool storm, bool lit, bool cat) {
  sky(cr, w, h, storm ? hex(0x2a3450) : hex(0x7aa8d8), storm ? hex(0x6a7a9a) : hex(0xffe8b0));
  cloud(cr, 500, 160, 700, storm ? hex(0x4a5470) : hex(0xffffff), 0.9);
  cloud(cr, 1700, 120, 800, storm ? hex(0x3a4460) : hex(0xffffff), 0.9);
  mountain(cr, 600, 800, 1200, 500, storm ? darker(kMount, 0.7) : kMount, true);
  hill(cr, w, h, 900, 20, storm ? darker(kMeadow, 0.6) : kMeadow, 631, 5);
  village(cr, 1000, 632, false);
  // The river below the village; the two patches show it rising.
  cairo_rectangle(cr, -10, 960, w + 20, 130);
  paint(cr, storm ? hex(0x4a6a9a) : hex(0x6ab0e0), 0, 0.15);
  int level = cat ? 2 : lit ? 1 : 0;
  if (level > 0) {
    cairo_save(cr);
    cairo_rectangle(cr, 1152, 762, 300, 260);
    cairo_clip(cr);
    blob(cr, 1302, 1010, 170, level == 1 ? 80 : 150, storm ? hex(0x4a6a9a) : hex(0x6ab0e0), 0);
    for (int i = 0; i < 4; i++) blob(cr, 1220 + i * 50, 1010 - level * 55, 18, 5, hex(0xdfe8f2), 0);
    cairo_restore(cr);
  }
  if (storm) rain(cr, w, h, 500, 633, 0.5);
}

void stormFlicker(cairo_t* cr, double w, double h) {
  cairo_set_source_rgba(cr, 0.1, 0.12, 0.25, 0.45);
  cairo_paint(cr);
  rain(cr, w, h, 400, 641, 0.7);
}

void scene4(cairo_t* cr, double w, double h) {
  sky(cr, w, h, hex(0x2a3450), hex(0x7a8aaa));
  cloud(cr, 600, 120, 900, hex(0x4a5470), 0.95);
  cloud(cr, 1800, 180, 800, hex(0x3a4460), 0.95);
  mountain(cr, 1800, 760, 1200, 520, darker(kMount, 0.7), true);
  hill(cr, w, h, 700, 20, darker(kMeadow, 0.6), 651, 5);
  village(cr, 860, 652, true);
  ground(cr, w, h, 900, darker(kMeadow, 0.55));
}

// The giant with `mood` on his face.
Kid giantIn(Mood mood) {
  Kid k = kGiant;
  k.mood = mood;
  return k;
}

// Head and shoulders, bottom centre on the pivot (287, 477); the two moods of the scene are the
// same drawing but for the face, so one fades in over the other without a seam.
PaintFn giantHalf(Mood mood) {
  return [mood](cairo_t* cr, double, double) {
    cairo_save(cr);
    cairo_rectangle(cr, 0, 0, 574, 477);
    cairo_clip(cr);
    kid(cr, {87, 0, 400, 400 / 75.4 * 100}, giantIn(mood), Pose::Cheer, 1);
    cairo_restore(cr);
  };
}

// The giant's head rising over the mountain: still sleepy at first, then awake and waving.
PaintFn giantPeeking(Mood mood, Pose pose) {
  return [mood, pose](cairo_t* cr, double w, double) {
    kid(cr, {w * 0.1, 0, w * 0.8, w * 0.8 / 75.4 * 100}, giantIn(mood), pose, -1);
  };
}

void stone(cairo_t* cr, double w, double h);

// "The stone made a wall, and the water turned away from the village": the boulder lies across
// the river, foam piles up against it, the water runs off to the left in a new bed and the old
// bed below it, towards the village, lies muddy and dry. All of it inside the patch (5_e1) that
// fades in over the background.
template <class RiverPath>
void stoneWall(cairo_t* cr, RiverPath river) {
  cairo_save(cr);
  cairo_rectangle(cr, 0, kWallY + 50, 2376, 1080);
  cairo_clip(cr);
  river();
  paint(cr, hex(0x8a7656), 4);
  cairo_restore(cr);
  cairo_move_to(cr, kWallX - 110, kWallY - 10);
  cairo_curve_to(cr, kWallX - 170, kWallY + 60, kWallX - 150, kWallY + 120, kWallX - 245, kWallY + 175);
  cairo_line_to(cr, kWallX - 175, kWallY + 175);
  cairo_curve_to(cr, kWallX - 90, kWallY + 110, kWallX - 100, kWallY + 60, kWallX - 40, kWallY + 10);
  cairo_close_path(cr);
  paint(cr, hex(0x4a7ab8), 4);
  const double sw = kStoneW * kWallScale, sh = kStoneH * kWallScale;
  for (int i = 0; i < 5; i++)
    blob(cr, kWallX - sw * 0.4 + i * sw * 0.12, kWallY - sh * 0.34 + (i % 2) * 6, 18, 10, hex(0xeaf6ff), 0);
  cairo_save(cr);
  cairo_translate(cr, kWallX - sw / 2, kWallY - sh / 2);
  cairo_scale(cr, kWallScale, kWallScale);
  stone(cr, kStoneW, kStoneH);
  cairo_restore(cr);
}

void scene5(cairo_t* cr, double w, double h, int variant) {
  // variant: 0 storm, 1 the stone in the river, 2 a sunbeam on the left, 3/4 lightning.
  sky(cr, w, h, hex(0x2a3450), hex(0x6a7a9a));
  cloud(cr, 700, 100, 1000, hex(0x4a5470), 0.95);
  cloud(cr, 1700, 140, 900, hex(0x3a4460), 0.95);
  if (variant == 2) {
    cairo_pattern_t* g = cairo_pattern_create_linear(104, 0, 337, 0);
    cairo_pattern_add_color_stop_rgba(g, 0, 1, 0.95, 0.6, 0);
    cairo_pattern_add_color_stop_rgba(g, 0.5, 1, 0.95, 0.6, 0.55);
    cairo_pattern_add_color_stop_rgba(g, 1, 1, 0.95, 0.6, 0);
    cairo_set_source(cr, g);
    cairo_rectangle(cr, 104, 0, 233, h);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
  }
  if (variant == 3 || variant == 4) {
    double cx = variant == 3 ? 537 : 1282;
    cairo_save(cr);
    cairo_rectangle(cr, cx - 200, 0, 400, h);
    cairo_clip(cr);
    glow(cr, cx, 300, 200, hex(0xe0e8ff), 0.6);
    bolt(cr, cx, 0, 620, 660 + variant, 6);
    cairo_restore(cr);
  }
  mountain(cr, 1400, 900, 1600, 700, darker(kMount, 0.75), true);
  hill(cr, w, h, 900, 30, darker(kMeadow, 0.65), 661, 5);
  // The river below the village, which the stone dams; it runs 320 pixels in from the left edge,
  // so the wall the stone makes is seen on 4:3 screens too.
  auto river = [cr] {
    cairo_save(cr);
    cairo_translate(cr, 320, 0);
    cairo_move_to(cr, 248, 560);
    cairo_curve_to(cr, 500, 640, 450, 800, 748, 940);
    cairo_line_to(cr, 620, 940);
    cairo_curve_to(cr, 350, 820, 400, 680, 248, 620);
    cairo_close_path(cr);
    cairo_restore(cr);
  };
  river();
  paint(cr, hex(0x4a7ab8), 4);
  if (variant == 1) stoneWall(cr, river);
  village(cr, 1040, 662, true);
}

// A boulder, solid and heavy: a rounded lump of dark rock with a crack and a few specks, not a
// pale lens the rain showed through.
void stone(cairo_t* cr, double w, double h) {
  cairo_move_to(cr, w * 0.04, h * 0.7);
  cairo_curve_to(cr, w * 0.02, h * 0.2, w * 0.35, h * 0.02, w * 0.6, h * 0.06);
  cairo_curve_to(cr, w * 0.9, h * 0.1, w * 0.99, h * 0.45, w * 0.95, h * 0.72);
  cairo_curve_to(cr, w * 0.9, h * 0.98, w * 0.1, h * 0.99, w * 0.04, h * 0.7);
  cairo_close_path(cr);
  paint(cr, hex(0x7d7a74), 5, 0.35);
  const Rgb dark = hex(0x55524c);
  setRgb(cr, dark);
  cairo_set_line_width(cr, std::max(2.0, w * 0.012));
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_move_to(cr, w * 0.62, h * 0.12);
  cairo_line_to(cr, w * 0.55, h * 0.38);
  cairo_line_to(cr, w * 0.63, h * 0.55);
  cairo_stroke(cr);
  for (auto [x, y, r] : {std::array{0.25, 0.6, 0.03}, {0.78, 0.7, 0.025}, {0.4, 0.78, 0.02}})
    blob(cr, w * x, h * y, w * r, w * r * 0.8, dark, 0);
  blob(cr, w * 0.3, h * 0.25, w * 0.12, h * 0.06, hex(0xb0aca4), 0);
}

// The giant's head, drawn over both poses: he is so tall it gets its own picture.
void giantHead(cairo_t* cr, double w, double h) {
  cairo_save(cr);
  cairo_rectangle(cr, 0, 0, w, h);
  cairo_clip(cr);
  kid(cr, {44, -9, 490, 650}, kGiant, Pose::Cheer, -1, false);
  cairo_restore(cr);
}

// After the storm; `rainbowOut` is the variant with the rainbow in the sky.
void scene6(cairo_t* cr, double w, double h, bool rainbowOut) {
  sky(cr, w, h, hex(0x8ac8f0), hex(0xfff6c8));
  sun(cr, 2100, 200, 80, true);
  if (rainbowOut) rainbow(cr, 1000, 680, 400, 30, 0.8);
  cloud(cr, 1500, 200, 300, hex(0xffffff), 0.9);
  mountainRange(cr, w, h);
  village(cr, 920, 671, false);
  // The house whose shutter swings open from its hinge at (1229, 398).
  rrectPath(cr, 1080, 300, 420, 600, 10);
  paint(cr, kWallC, 6);
  cairo_move_to(cr, 1050, 310);
  cairo_line_to(cr, 1290, 150);
  cairo_line_to(cr, 1530, 310);
  cairo_close_path(cr);
  paint(cr, kRoof, 6);
  window(cr, 1229, 398, 130, 170, true, false);
  // A villager at the window, behind the shutter until it opens: waving thanks, seen from the
  // waist up in the window's opening.
  cairo_save(cr);
  cairo_rectangle(cr, 1229, 398, 130, 170);
  cairo_clip(cr);
  kid(cr, {1234, 420, 120, 250}, villagerLook(2), Pose::Cheer, -1);
  cairo_restore(cr);
  // The giant sits beside the tower, inside the middle a 4:3 screen shows, where half of him
  // was beyond its right edge.
  shadow(cr, 1680, 1000, 300);
  kid(cr, {1430, 380, 480, 640}, kGiant, Pose::Sit, -1);
}

// A wooden window shutter hanging from its hinge.
void shutter(cairo_t* cr, double, double) {
  rrectPath(cr, 147, 84, 130, 170, 10);
  paint(cr, hex(0x4f8ac8), 5);
  setRgb(cr, hex(0x2f5a8a));
  cairo_set_line_width(cr, 5);
  for (int i = 1; i < 5; i++) {
    cairo_move_to(cr, 160, 84 + i * 34);
    cairo_line_to(cr, 264, 84 + i * 34);
  }
  cairo_stroke(cr);
  blob(cr, 147, 84, 9, 9, hex(0x5a3a2a), 3);
}

void scene7(cairo_t* cr, double w, double h, Mood lena) {
  sky(cr, w, h, hex(0x7ac8f0), hex(0xfff0c8));
  // The scene opens zoomed on its right side, so the sun sits in the sky that shows from the start.
  sun(cr, 840, 310, 80, true);
  mountainRange(cr, w, h);
  ground(cr, w, h, 900, hex(0x8ac85a));
  // The garland; its two little flags flutter as pictures of their own.
  setRgb(cr, hex(0x5a4a4a));
  cairo_set_line_width(cr, 4);
  cairo_move_to(cr, 900, 600);
  cairo_curve_to(cr, 1100, 680, 1300, 680, 1600, 620);
  cairo_stroke(cr);
  for (int i = 0; i < 8; i++) {
    double x = 940 + i * 80, y = 625 + 30 * std::sin(i / 7.0 * M_PI);
    if (std::abs(x - 1185) < 50 || std::abs(x - 1431) < 50) continue;
    cairo_move_to(cr, x - 20, y);
    cairo_line_to(cr, x + 20, y);
    cairo_line_to(cr, x, y + 40);
    cairo_close_path(cr);
    paint(cr, i % 2 ? hex(0xffe401) : hex(0xe8413c), 2);
  }
  // The giant stands smiling with a child sitting on each shoulder, their hips on his shoulders and
  // their legs hanging in front of them; Lena cheers with both arms, near enough to him that a 4:3
  // screen shows her too. A waving arm took the place of one shoulder, and the children floated
  // above him.
  kid(cr, {1380, 260, 600, 760}, kGiant, Pose::Stand, -1);
  const double shoulderY = 575, hip = 70 * 1.7;  // the children's hips, 70 of their 100 units
  kid(cr, {1515 - 45, shoulderY - hip, 90, 170}, villagerLook(0), Pose::Cheer, 1);
  kid(cr, {1845 - 45, shoulderY - hip, 90, 170}, villagerLook(1), Pose::Cheer, -1);
  shadow(cr, 945, 942, 110);
  Kid k = lenaLook();
  k.mood = lena;
  kid(cr, {824, 476, 242, 466}, k, Pose::Stand, 1, false);
  flowers(cr, 0, w, 920, 1060, 50, 672, 14);
}

void redBalloon(cairo_t* cr, double w, double h) {
  blob(cr, w / 2, h * 0.42, w * 0.42, h * 0.38, hex(0xe8413c), 5);
  blob(cr, w * 0.38, h * 0.28, w * 0.08, h * 0.1, hex(0xffffff), 0);
  cairo_move_to(cr, w / 2 - 10, h * 0.82);
  cairo_line_to(cr, w / 2 + 10, h * 0.82);
  cairo_line_to(cr, w / 2, h * 0.78);
  cairo_close_path(cr);
  paint(cr, hex(0xe8413c), 3);
}

PaintFn flag(double hx, double hy, Rgb c) {
  return [=](cairo_t* cr, double, double) {
    double x0 = std::max(4.0, hx - 30);
    cairo_move_to(cr, x0, hy);
    cairo_line_to(cr, x0 + 60, hy);
    cairo_line_to(cr, x0 + 30, hy + 54);
    cairo_close_path(cr);
    paint(cr, c, 3);
  };
}

// The balloon's string, hanging from its knot; it sways around the pivot with the balloon.
void ribbon(cairo_t* cr, double, double) {
  setRgb(cr, hex(0x7a4a4a));
  cairo_set_line_width(cr, 4);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_move_to(cr, 112, 206);
  cairo_curve_to(cr, 100, 220, 118, 228, 104, 238);
  cairo_stroke(cr);
}

PaintFn wavingArm(double hx, double hy, double ex, double ey, Rgb sleeve) {
  return [=](cairo_t* cr, double, double) {
    const Chain c = bentArm({hx, hy}, {ex, ey}, 0.1);
    jointedLimb(cr, c, {8, 7.5, 7}, sleeve, 3);
    blob(cr, ex, ey, 11, 11, hex(0xffd9b8), 3);
  };
}

}  // namespace

void addBook6(Registry& r) {
  r.add("book6/1_bg", [](cairo_t* cr, double w, double h) { scene1(cr, w, h, false); });
  r.add("book6/1_h1", giantPeeking(Mood::Sleepy, Pose::Stand));
  r.add("book6/1_h3", giantPeeking(Mood::Happy, Pose::Wave));
  r.add("book6/1_h2", cropOf([](cairo_t* cr, double w, double h) { scene1(cr, w, h, true); }, 456, 0));
  r.add("book6/1_e1", chinCloud);
  r.add("book6/2_bg", scene2);
  r.add("book6/2_o1", figure([](cairo_t* cr, Box b) {
          Kid k = lenaLook();
          k.fromBehind = true;
          kid(cr, b, k, Pose::Walk, 1);
        }));
  r.add("book6/3_bg", [](cairo_t* cr, double w, double h) { scene3(cr, w, h, false, false, false); });
  r.add("book6/3_e1", [](cairo_t* cr, double w, double h) { scene3(cr, w, h, true, false, false); });
  r.add("book6/3_e2",
        cropOf([](cairo_t* cr, double w, double h) { scene3(cr, w, h, true, true, false); }, 1152, 762));
  r.add("book6/3_e3",
        cropOf([](cairo_t* cr, double w, double h) { scene3(cr, w, h, true, true, true); }, 1152, 762));
  r.add("book6/3_o1", stormFlicker);
  r.add("book6/4_bg", scene4);
  for (int i = 1; i <= 4; i++)
    r.add("book6/4_o" + std::to_string(i),
          figure([i](cairo_t* cr, Box b) { kid(cr, b, villagerLook(i), Pose::Walk, i <= 2 ? -1 : 1); }));
  // Startled by Lena's call, then worried for the village as he comes through the rain.
  r.add("book6/4_h1", giantHalf(Mood::Surprised));
  r.add("book6/4_h2", giantHalf(Mood::Scared));
  r.add("book6/4_h3", lenaIn(Mood::Scared, Pose::Cheer, -1));
  r.add("book6/4_e2",
        [](cairo_t* cr, double w, double h) { house(cr, 20, h - 4, w - 40, h * 0.95, kWallC, kRoof, true); });
  r.add("book6/5_bg", [](cairo_t* cr, double w, double h) { scene5(cr, w, h, 0); });
  // The giant whole in each pose, one picture each, so a pose never comes apart: lifting the stone
  // over his head, then throwing it.
  r.add("book6/5_h1", [](cairo_t* cr, double, double) {
    // The huge stone heaved up in both hands above his head, his arms raised straight under it.
    PoseAngles lift = poseAngles(Pose::Cheer);
    lift.frontArm = {2.55, 0.35}, lift.backArm = {-2.55, -0.35};
    lift.frontGrip = lift.backGrip = Grip::Hold;
    lift.lift = 0, lift.support = Support::Feet;
    lift.frontLeg = {0.2, 0}, lift.backLeg = {-0.2, 0};
    lift.headTilt = -0.12, lift.gazeY = -0.6;
    cairo_save(cr);
    cairo_translate(cr, kLiftedStoneX, kLiftedStoneY);
    stone(cr, kStoneW, kStoneH);
    cairo_restore(cr);
    kid(cr, {105, 118, 490, 650}, kGiant, lift, Pose::Cheer, -1);
  });
  r.add("book6/5_h2", [](cairo_t* cr, double, double) {
    kid(cr, {105, 118, 490, 650}, kGiant, Pose::Throw, -1);
  });
  r.add("book6/5_h3", cropOf([](cairo_t* cr, double w, double h) { scene5(cr, w, h, 2); }, 104, 0));
  r.add("book6/5_o1", stone);
  r.add("book6/5_e1", cropOf([](cairo_t* cr, double w, double h) { scene5(cr, w, h, 1); }, 568, 540));
  r.add("book6/5_e2", giantHead);
  r.add("book6/5_r1", cropOf([](cairo_t* cr, double w, double h) { scene5(cr, w, h, 3); }, 337, 0));
  r.add("book6/5_r2", cropOf([](cairo_t* cr, double w, double h) { scene5(cr, w, h, 4); }, 1082, 0));
  r.add("book6/6_bg", [](cairo_t* cr, double w, double h) { scene6(cr, w, h, false); });
  r.add("book6/6_e1", shutter);
  r.add("book6/6_h1", cropOf([](cairo_t* cr, double w, double h) { scene6(cr, w, h, true); }, 550, 0));
  r.add("book6/6_h2", lenaIn(Mood::Surprised, Pose::Look, 1));
  r.add("book6/6_h3", lenaIn(Mood::Happy, Pose::Wave, 1));
  r.add("book6/7_bg", [](cairo_t* cr, double w, double h) { scene7(cr, w, h, Mood::Happy); });
  // Her face as the party ends, tired and content: a patch of the background over her face.
  r.add("book6/7_h1", cropOf([](cairo_t* cr, double w, double h) { scene7(cr, w, h, Mood::Sleepy); },
                             kLenaFaceX, kLenaFaceY));
  r.add("book6/7_o1", redBalloon);
  r.add("book6/7_e1", ribbon);
  r.add("book6/7_e2", wavingArm(0, 103, 100, 12, lenaLook().top));
  r.add("book6/7_e3", wavingArm(85, 118, 12, 12, lenaLook().top));
  r.add("book6/7_r1", flag(55, 46, hex(0x3a8ad8)));
  r.add("book6/7_r2", flag(7, 43, hex(0x4fb85a)));
}

}  // namespace pb::artbooks
