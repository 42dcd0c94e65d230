// Book 7, Leo the little knight: the castle and his pony Star, a ride through the storm, Grey the
// friendly wolf, the dragon's mountain, a chained little dragon set free, and a feast.
#include <cmath>
#include <tuple>

#include "Compose.h"

namespace pb::artbooks {

namespace {

const Rgb kStone = hex(0xb8c4d8), kBlue = hex(0x2fa4ff), kGrassK = hex(0x5aa86a), kRoad = hex(0xd8b88a);
// Where the patches with the dragon's other faces lie on their backgrounds (pixels): in the cave
// and on the tower.
constexpr double kCaveFaceX = 1016, kCaveFaceY = 258, kTowerFaceX = 1028, kTowerFaceY = 4;
// How far the dragon at the cave's mouth (scene 7) stands left of where its pictures are drawn;
// the view stages its head and snout with the same shift.
constexpr double kCaveDragonShift = -560;

void castle(cairo_t* cr, double cx, double baseY, double s) {
  double ln = lineFor(200 * s);
  for (int i = -2; i <= 2; i++) {
    double tw = (i == 0 ? 120 : 90) * s, th = (i == 0 ? 420 : 300 - std::abs(i) * 40) * s;
    double x = cx + i * 130 * s - tw / 2;
    rrectPath(cr, x, baseY - th, tw, th, 6 * s);
    paint(cr, kStone, ln);
    cairo_move_to(cr, x - 10 * s, baseY - th);
    cairo_line_to(cr, x + tw / 2, baseY - th - 90 * s);
    cairo_line_to(cr, x + tw + 10 * s, baseY - th);
    cairo_close_path(cr);
    paint(cr, kBlue, ln);
    window(cr, x + tw * 0.3, baseY - th * 0.7, tw * 0.4, tw * 0.5, true, false);
  }
  rrectPath(cr, cx - 60 * s, baseY - 120 * s, 120 * s, 120 * s, 50 * s);
  paint(cr, hex(0x8a5a3a), ln);
}

void scene1(cairo_t* cr, double w, double h) {
  sky(cr, w, h, hex(0x6aa8e8), hex(0xffe0b8));
  sun(cr, 400, 260, 90, true);
  hill(cr, w, h, 760, 60, hex(0x8ac87a), 701, 5);
  castle(cr, 1700, 700, 1.2);
  hill(cr, w, h, 900, 20, kGrassK, 702, 5);
  flowers(cr, 0, w, 920, 1060, 50, 703, 14);
}

// The castle courtyard up close; Star the pony looks out of the stable door on the left.
void scene1b(cairo_t* cr, double w, double h) {
  sky(cr, w, h, hex(0x8ac8f0), hex(0xfff0c8));
  for (int x = 0; x < 2376; x += 240) {
    rrectPath(cr, x, 80, 200, 760, 6);
    paint(cr, kStone, 5, 0.1);
    rrectPath(cr, x + 40, 20, 120, 80, 6);
    paint(cr, kStone, 5, 0.1);
  }
  ground(cr, w, h, 820, hex(0xd8c8a8));
  rrectPath(cr, 120, 320, 520, 520, 20);
  paint(cr, hex(0x8a5a3a), 6);
  rrectPath(cr, 200, 420, 360, 420, 12);
  paint(cr, hex(0x3a2a20), 4, 0.05);
  horseHead(cr, {230, 430, 300, 300}, 1, false);
  rrectPath(cr, 200, 620, 360, 220, 10);
  paint(cr, hex(0xb07a4a), 5);
}

void hayBale(cairo_t* cr, double w, double h) {
  rrectPath(cr, 10, h * 0.25, w - 20, h * 0.72, 40);
  paint(cr, hex(0xf2c14e), 6);
  setRgb(cr, hex(0xc9962e));
  cairo_set_line_width(cr, 4);
  Rng r(718);
  for (int i = 0; i < 40; i++) {
    double x = r.range(30, w - 30), y = r.range(h * 0.3, h * 0.9);
    cairo_move_to(cr, x, y);
    cairo_line_to(cr, x + r.range(-20, 20), y + r.range(5, 20));
  }
  cairo_stroke(cr);
  rrectPath(cr, w * 0.3, h * 0.25, 16, h * 0.72, 6);
  paint(cr, hex(0xb0402a), 3);
  rrectPath(cr, w * 0.68, h * 0.25, 16, h * 0.72, 6);
  paint(cr, hex(0xb0402a), 3);
}

// The stormy road; variants 1 and 2 are the two lightning flashes.
void scene2(cairo_t* cr, double w, double h, int flash) {
  sky(cr, w, h, hex(0x3a4a7a), hex(0x9aa8c8));
  cloud(cr, 800, 120, 1100, hex(0x5a6488), 0.95);
  cloud(cr, 1900, 160, 900, hex(0x4a5478), 0.95);
  if (flash) {
    double cx = flash == 1 ? 1483 : 2011;
    cairo_save(cr);
    cairo_rectangle(cr, cx - 250, 0, 500, 700);
    cairo_clip(cr);
    glow(cr, cx, 250, 240, hex(0xe8f0ff), 0.7);
    bolt(cr, cx, 0, 560, 720 + flash, 6);
    cairo_restore(cr);
  }
  hill(cr, w, h, 780, 40, hex(0x5a8a6a), 721, 5);
  cairo_move_to(cr, -10, 1000);
  cairo_curve_to(cr, 800, 960, 1500, 990, 2390, 960);
  cairo_line_to(cr, 2390, 1090);
  cairo_line_to(cr, -10, 1090);
  cairo_close_path(cr);
  paint(cr, kRoad, 4, 0.1);
  rain(cr, w, h, 300, 722, 0.35);
}

// The horse's neck and head in the coordinates of the rider picture. The rider picture and both
// head pictures laid over it draw the very same crest and throat up to x 1110, so no seam shows
// where one ends and the next begins; past that point each head picture has its own pose.
enum class Neck { Cut, Forward, Raised };

void horseNeck(cairo_t* cr, Neck neck) {
  Rgb coat = hex(0xf4f0ea), mane = hex(0x8fb8e8);
  auto crest = [&] {
    cairo_move_to(cr, 890, 310);
    cairo_curve_to(cr, 980, 250, 1050, 215, 1110, 192);
    if (neck == Neck::Forward) cairo_curve_to(cr, 1140, 178, 1160, 168, 1178, 160);
    if (neck == Neck::Raised) cairo_curve_to(cr, 1125, 160, 1135, 130, 1145, 110);
    if (neck == Neck::Cut) cairo_line_to(cr, 1140, 180);
  };
  crest();
  if (neck == Neck::Forward) {
    cairo_curve_to(cr, 1215, 156, 1245, 188, 1262, 225);
    cairo_curve_to(cr, 1276, 252, 1284, 284, 1260, 295);
    cairo_curve_to(cr, 1240, 304, 1218, 296, 1205, 284);
    cairo_curve_to(cr, 1192, 302, 1150, 308, 1128, 298);
    cairo_curve_to(cr, 1120, 298, 1114, 299, 1110, 300);
  } else if (neck == Neck::Raised) {
    cairo_curve_to(cr, 1180, 98, 1215, 112, 1240, 140);
    cairo_curve_to(cr, 1258, 158, 1272, 186, 1252, 200);
    cairo_curve_to(cr, 1234, 212, 1212, 204, 1200, 194);
    cairo_curve_to(cr, 1196, 220, 1168, 248, 1150, 262);
    cairo_curve_to(cr, 1135, 275, 1120, 290, 1110, 300);
  } else {
    cairo_line_to(cr, 1140, 300);
    cairo_line_to(cr, 1110, 300);
  }
  cairo_curve_to(cr, 1070, 330, 1035, 370, 1010, 420);
  cairo_curve_to(cr, 960, 400, 920, 390, 880, 400);
  cairo_close_path(cr);
  // Flat colour: a gradient follows each path's extent and would differ from picture to picture.
  paint(cr, coat, 7, 0);
  // The mane along the crest, outlined like every other shape.
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  crest();
  setRgb(cr, darker(mane, 0.55));
  cairo_set_line_width(cr, 30);
  cairo_stroke_preserve(cr);
  setRgb(cr, mane);
  cairo_set_line_width(cr, 20);
  cairo_stroke(cr);
  // Ear, eye and nose last, over the mane that runs up to the poll.
  if (neck != Neck::Cut) {
    bool up = neck == Neck::Raised;
    double ex = up ? 1140 : 1176, ey = up ? 112 : 167;
    cairo_move_to(cr, ex - 14, ey + 6);
    cairo_line_to(cr, ex - 6, ey - 24);
    cairo_line_to(cr, ex + 14, ey + 4);
    cairo_close_path(cr);
    paint(cr, coat, 5, 0);
    blob(cr, up ? 1254 : 1268, up ? 184 : 272, 5, 4, hex(0x6a5a5a), 0);
    eye(cr, up ? 1188 : 1210, up ? 134 : 194, 12, 1, 0.5, up ? -0.4 : 0.1, hex(0x3a2a20));
    glow(cr, up ? 1205 : 1222, up ? 172 : 255, 18, hex(0xff7a9a), 0.45);
  }
}

// The knight on his white horse, the horse's head left to the two head pictures.
void horseAndRider(cairo_t* cr, double, double) {
  Rgb coat = hex(0xf4f0ea), mane = hex(0x8fb8e8);
  cairo_move_to(cr, 250, 300);
  cairo_curve_to(cr, 140, 320, 120, 470, 160, 560);
  cairo_curve_to(cr, 190, 470, 220, 400, 270, 350);
  cairo_close_path(cr);
  paint(cr, mane, 6);
  for (int i = 0; i < 4; i++) {
    double x = 330 + (i % 2) * 50 + (i / 2) * 560;
    setRgb(cr, darker(coat, 0.55));
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_width(cr, 56);
    cairo_move_to(cr, x, 420);
    cairo_line_to(cr, x + (i % 2 ? 20 : -20), 590);
    cairo_stroke(cr);
    setRgb(cr, i % 2 ? coat : darker(coat, 0.9));
    cairo_set_line_width(cr, 46);
    cairo_move_to(cr, x, 420);
    cairo_line_to(cr, x + (i % 2 ? 20 : -20), 590);
    cairo_stroke(cr);
    blob(cr, x + (i % 2 ? 20 : -20), 600, 34, 16, hex(0x8a7a6a), 5);
  }
  blob(cr, 640, 370, 400, 120, coat, 7);
  horseNeck(cr, Neck::Cut);
  rrectPath(cr, 450, 260, 300, 160, 30);
  paint(cr, kBlue, 6);
  star(cr, 600, 340, 40, hex(0xf2c14e), 4);
  knight(cr, {430, 0, 300, 380}, Pose::Stand, 1, false);
  // The lance passes the banner's top left corner (902, 114), and the banner hangs from a crossbar
  // fixed there, so it reads as carried by the lance.
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  setRgb(cr, hex(0x7a4a22));
  cairo_set_line_width(cr, 14);
  cairo_move_to(cr, 640, 300);
  cairo_line_to(cr, 990, 51);
  cairo_stroke(cr);
  cairo_move_to(cr, 1010, 37);
  cairo_line_to(cr, 984, 44);
  cairo_line_to(cr, 994, 60);
  cairo_close_path(cr);
  paint(cr, hex(0xc8d0dc), 4);
  setRgb(cr, hex(0x5a3a1a));
  cairo_set_line_width(cr, 3);
  cairo_move_to(cr, 1014, 110);
  cairo_line_to(cr, 975, 62);
  cairo_stroke(cr);
  rrectPath(cr, 892, 104, 128, 12, 6);
  paint(cr, hex(0xf2c14e), 4);
}

void banner(cairo_t* cr, double w, double h) {
  sky(cr, w, h, kBlue, darker(kBlue, 0.8));
  star(cr, w / 2, h * 0.45, w * 0.3, hex(0xf2c14e), 3);
  setRgb(cr, hex(0xf2c14e));
  cairo_set_line_width(cr, 8);
  cairo_rectangle(cr, 4, 4, w - 8, h - 8);
  cairo_stroke(cr);
}

// The head pictures lie on the rider picture at these of its pixels (the staging's offsets).
PaintFn head(bool raised) {
  return [raised](cairo_t* cr, double, double) {
    if (raised)
      cairo_translate(cr, -1060, -84);
    else
      cairo_translate(cr, -1066, -140);
    horseNeck(cr, raised ? Neck::Raised : Neck::Forward);
  };
}

// The edge of the dark forest at dusk: an open meadow on the left, the wall of dark pines on
// the right with the path vanishing between them.
void scene3(cairo_t* cr, double w, double h) {
  sky(cr, w, h, hex(0x4a5a9a), hex(0xf0b890));
  cloud(cr, 500, 200, 420, hex(0x8a8ab8), 0.8);
  hill(cr, w, h, 760, 30, hex(0x5a7a5a), 733, 4);
  for (int i = 0; i < 10; i++)
    pine(cr, 980 + i * 150 + (i % 2) * 40, 800 + (i % 3) * 10, 560 + (i % 3) * 90, hex(0x1f3a3a));
  for (int i = 0; i < 7; i++) pine(cr, 1060 + i * 200, 860, 480 + (i % 2) * 80, hex(0x2a4a44));
  ground(cr, w, h, 860, hex(0x4a6a4a));
  // The path into the forest.
  cairo_move_to(cr, 300, 1090);
  cairo_curve_to(cr, 700, 980, 1000, 900, 1300, 860);
  cairo_line_to(cr, 1380, 860);
  cairo_curve_to(cr, 1150, 920, 1000, 1000, 800, 1090);
  cairo_close_path(cr);
  paint(cr, hex(0x9a8a6a), 4, 0.1);
  flowers(cr, 0, 900, 900, 1060, 20, 734, 12);
}

void scene3b(cairo_t* cr, double w, double h) {
  sky(cr, w, h, hex(0x1f2a5a), hex(0x5a5a9e));
  starField(cr, w, 600, 200, 731, 1);
  fullMoon(cr, 400, 200, 80, true);
  for (int i = 0; i < 8; i++) pine(cr, 100 + i * 320, 760 + (i % 2) * 40, 520, hex(0x2f5a5a));
  hill(cr, w, h, 860, 20, hex(0x2f5a4a), 732, 5);
  cairo_move_to(cr, -10, 900);
  cairo_curve_to(cr, 800, 880, 1600, 900, 2390, 880);
  cairo_line_to(cr, 2390, 960);
  cairo_curve_to(cr, 1600, 980, 800, 960, -10, 980);
  cairo_close_path(cr);
  paint(cr, hex(0x8a7a6a), 4, 0.1);
}

Critter greyLook() {
  Critter c = wolfLook();
  c.tail = Critter::Tail::None;
  return c;
}

// Grey's bushy tail, its root at the pivot, curling up over his back.
PaintFn wolfTail(double rx, double ry, double dir, double size) {
  return [=](cairo_t* cr, double, double) {
    Critter c = wolfLook();
    cairo_translate(cr, rx, ry);
    cairo_scale(cr, size, size);
    cairo_translate(cr, -rx, -ry);
    cairo_move_to(cr, rx, ry + 14);
    cairo_curve_to(cr, rx + dir * 60, ry - 20, rx + dir * 200, ry - 60, rx + dir * 260, ry + 10);
    cairo_curve_to(cr, rx + dir * 200, ry + 10, rx + dir * 80, ry + 40, rx, ry + 34);
    cairo_close_path(cr);
    paint(cr, c.fur, 5);
    blob(cr, rx + dir * 250, ry + 6, 22, 16, c.tailTip, 0);
  };
}

// "And the wolf howled: Ah-woo!": Grey leans back on his haunches, his head raised and his mouth
// round, looking up to the moon on his right, his tail on the ground behind him.
void howlingWolf(cairo_t* cr, double w, double h) {
  cairo_save(cr);
  wolfTail(w * 0.44, h * 0.8, -1, 0.6)(cr, w, h);
  cairo_restore(cr);
  Critter c = greyLook();
  c.mood = Mood::Surprised;
  cairo_save(cr);
  cairo_translate(cr, w / 2, h * 0.98);
  cairo_rotate(cr, -0.3);
  cairo_translate(cr, -w / 2, -h * 0.98);
  critter(cr, {w * 0.12, h * 0.1, w * 0.76, h * 0.86}, c, Pose::Look, 1);
  cairo_restore(cr);
}

void scene4(cairo_t* cr, double w, double h) {
  sky(cr, w, h, hex(0x4a5a8e), hex(0xa8b8d8));
  for (int i = 0; i < 9; i++) pine(cr, 60 + i * 290, 720, 380 + (i % 3) * 60, hex(0x2f5a4a));
  ground(cr, w, h, 700, hex(0x5a7a4a));
  cairo_move_to(cr, -10, 760);
  cairo_curve_to(cr, 800, 700, 1500, 860, 2390, 780);
  cairo_line_to(cr, 2390, 980);
  cairo_curve_to(cr, 1500, 1040, 800, 900, -10, 980);
  cairo_close_path(cr);
  paint(cr, hex(0x6ab0e0), 5);
  Rng r(743);
  for (int i = 0; i < 14; i++)
    blob(cr, r.range(100, 2300), r.range(780, 960), r.range(40, 80), r.range(24, 40), hex(0x9a9aa8), 4);
}

void scene4c(cairo_t* cr, double w, double h) {
  sky(cr, w, h, hex(0x2a2a5a), hex(0x7a6a9e));
  starField(cr, w, 500, 80, 751, 0.8);
  mountain(cr, 1300, 1000, 2200, 980, hex(0x6a6a7a), false);
  ellipsePath(cr, 1250, 260, 110, 80);
  paint(cr, hex(0x2a1a14), 5, 0.05);
  glow(cr, 1250, 270, 90, hex(0xffa04a), 0.5);
  for (int i = 0; i < 8; i++) pine(cr, i * 320, 1000, 420, hex(0x2f4a4a));
  ground(cr, w, h, 960, hex(0x3a4a3a));
}

// Leo's arm with the sword, hinged at the shoulder.
void swordArm(cairo_t* cr, double, double) {
  Rgb steel = hex(0xc9d3de);
  double hx = 239 - 90, hy = 395 - 70;
  jointedLimb(cr, bentArm({239, 395}, {hx, hy}, 0.1), {18, 17, 16}, steel, 4);
  sword(cr, hx, hy, 300, -0.5);
  blob(cr, hx, hy, 22, 22, hex(0x8a9aae), 4);
}

void scene5(cairo_t* cr, double w, double h) {
  sky(cr, w, h, hex(0x4a4a8e), hex(0xc8a8c8));
  mountain(cr, 1188, 1000, 2600, 980, hex(0x7a7a8a), true);
  ellipsePath(cr, 1250, 240, 90, 64);
  paint(cr, hex(0x2a1a14), 5, 0.05);
  hill(cr, w, h, 760, 30, hex(0x6a8a5a), 761, 4);
  cairo_move_to(cr, 1000, 1090);
  cairo_curve_to(cr, 1150, 800, 1200, 700, 1240, 600);
  cairo_line_to(cr, 1260, 600);
  cairo_curve_to(cr, 1300, 700, 1400, 800, 1600, 1090);
  cairo_close_path(cr);
  paint(cr, kRoad, 4, 0.1);
}

// The tower room; variant 1 has the cage bars still standing, variant 2 the broken bars.
// Inside the dragon's cave in a warm glow; variant 1 has the heavy chain still on the wall,
// variant 2 the broken links on the floor.
void scene6(cairo_t* cr, double w, double h, int variant, Mood dragonMood = Mood::Sad) {
  sky(cr, w, h, hex(0x5a3a2a), hex(0xa86a3a));
  Rng r(761);
  for (int i = 0; i < 40; i++)
    blob(cr, r.range(0, w), r.range(0, 900), r.range(60, 140), r.range(40, 90), hex(0x6a4a32), 0);
  glow(cr, 1200, 700, 700, hex(0xffb347), 0.35);
  ground(cr, w, h, 960, hex(0x7a5236));
  dragon(cr, {620, 220, 540, 400}, Pose::Stand, 1, false, dragonMood);
  auto link = [&](double x, double y, double rot) {
    cairo_save(cr);
    cairo_translate(cr, x, y);
    cairo_rotate(cr, rot);
    ellipsePath(cr, 0, 0, 26, 16);
    setRgb(cr, hex(0x3a3a44));
    cairo_set_line_width(cr, 12);
    cairo_stroke(cr);
    cairo_restore(cr);
  };
  if (variant == 1)
    for (int i = 0; i < 11; i++) link(700 + i * 40, 140 + i * 40, i % 2 ? 1.2 : 0.4);
  if (variant == 2)
    for (int i = 0; i < 9; i++) link(720 + i * 50, 860 + (i % 3) * 20, i * 0.7);
}

void chain(cairo_t* cr, double w, double h) {
  for (int i = 0; i < 7; i++) {
    ellipsePath(cr, w / 2, 20 + i * 34, 16, 22);
    setRgb(cr, hex(0x8a8a9a));
    cairo_set_line_width(cr, 8);
    cairo_stroke(cr);
  }
  (void)h;
}

void padlock(cairo_t* cr, double w, double h) {
  setRgb(cr, hex(0x8a8a9a));
  cairo_set_line_width(cr, 12);
  cairo_arc(cr, w / 2, h * 0.4, w * 0.28, M_PI, 2 * M_PI);
  cairo_stroke(cr);
  rrectPath(cr, w * 0.12, h * 0.4, w * 0.76, h * 0.5, 12);
  paint(cr, hex(0xf2c14e), 4);
  blob(cr, w / 2, h * 0.6, 8, 10, hex(0x3a2a1a), 0);
}

void torch(cairo_t* cr, double w, double h) {
  glow(cr, w / 2, h * 0.25, w * 0.6, hex(0xffb347), 0.7);
  rrectPath(cr, w * 0.4, h * 0.35, w * 0.2, h * 0.6, 6);
  paint(cr, hex(0x7a4a22), 4);
  cairo_move_to(cr, w / 2, h * 0.05);
  cairo_curve_to(cr, w * 0.8, h * 0.2, w * 0.7, h * 0.35, w / 2, h * 0.36);
  cairo_curve_to(cr, w * 0.3, h * 0.35, w * 0.2, h * 0.2, w / 2, h * 0.05);
  cairo_close_path(cr);
  paint(cr, hex(0xffb347), 3, 0.4);
}

void dragonBody(cairo_t* cr);
void dragonLowerJaw(cairo_t* cr);

void scene7(cairo_t* cr, double w, double h) {
  sky(cr, w, h, hex(0x3a3a6a), hex(0x8a8ab8));
  cloud(cr, 900, 200, 900, hex(0x5a5a7a), 0.9);
  hill(cr, w, h, 900, 30, kGrassK, 771, 5);
  castle(cr, 500, 900, 0.6);
  // The cave mouth around the view.
  cairo_move_to(cr, -10, -10);
  cairo_line_to(cr, 2390, -10);
  cairo_line_to(cr, 2390, 1090);
  cairo_line_to(cr, -10, 1090);
  cairo_close_path(cr);
  cairo_new_sub_path(cr);
  cairo_move_to(cr, 120, 1090);
  cairo_curve_to(cr, 60, 400, 600, 60, 1200, 60);
  cairo_curve_to(cr, 1900, 60, 2300, 500, 2300, 1090);
  cairo_close_path(cr);
  cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
  paint(cr, hex(0x5a3a2a), 8);
  cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
  // The dragon's body on the right, moved left by kCaveDragonShift so that a 4:3 screen shows it
  // whole, not cut at the middle; its head and snout are pictures of their own, drawn in the
  // unmoved pixels and staged with the same shift.
  cairo_save(cr);
  cairo_translate(cr, kCaveDragonShift, 0);
  dragonBody(cr);
  // The back of the mouth, hidden under the snout until it opens.
  cairo_move_to(cr, 1626, 438);
  cairo_curve_to(cr, 1600, 410, 1560, 420, 1530, 446);
  cairo_curve_to(cr, 1560, 462, 1600, 452, 1626, 438);
  cairo_close_path(cr);
  paint(cr, hex(0x8a1a3a), 0);
  blob(cr, 1585, 448, 26, 9, hex(0xe86a8a), 0);
  dragonLowerJaw(cr);
  cairo_restore(cr);
}

// The dragon picture of the background and the head picture share the body, the lower jaw and the
// horns, drawn in background pixels, so the head picture meets the background without a seam.
const Rgb kScales = hex(0x4fbf7a);

void dragonBody(cairo_t* cr) {
  dragon(cr, {1580, 369, 800, 550}, Pose::Stand, -1, false);
}

// The lower jaw, reaching out of the head picture to the left; its top edge is the mouth line the
// snout closes on.
void dragonLowerJaw(cairo_t* cr) {
  cairo_move_to(cr, 1480, 468);
  cairo_curve_to(cr, 1520, 470, 1590, 446, 1640, 436);
  cairo_line_to(cr, 1660, 440);
  cairo_curve_to(cr, 1690, 520, 1660, 578, 1620, 578);
  cairo_curve_to(cr, 1585, 578, 1545, 512, 1495, 500);
  cairo_curve_to(cr, 1468, 494, 1464, 472, 1480, 468);
  cairo_close_path(cr);
  paint(cr, darker(kScales, 0.9), 5);
  for (double x : {1496.0, 1526.0, 1556.0}) {
    double y = 467 - (x - 1480) * 0.12;
    cairo_move_to(cr, x - 7, y + 1);
    cairo_line_to(cr, x, y - 12);
    cairo_line_to(cr, x + 7, y - 1);
    cairo_close_path(cr);
  }
  paint(cr, hex(0xfffbea), 2);
}

// The head over the background's dragon: skull, eye and horns cover the figure's own head; the
// snout picture slides out from under the skull, its hinge (the picture's 36,52) at the mouth corner.
void dragonHead(cairo_t* cr, double, double) {
  cairo_translate(cr, -1580, -369);
  dragonBody(cr);
  dragonLowerJaw(cr);
  blob(cr, 1725, 478, 120, 104, kScales, 5);
  for (auto [x0, tip, x1] : {std::tuple{1810.0, 1840.0, 1780.0}, std::tuple{1750.0, 1760.0, 1720.0}}) {
    cairo_move_to(cr, x0, 429);
    cairo_line_to(cr, tip, 371);
    cairo_line_to(cr, x1, 419);
    cairo_close_path(cr);
    paint(cr, hex(0xffe08a), 4);
  }
  eye(cr, 1700, 445, 26, 1, -0.6, 0, hex(0xd88a1c));
  glow(cr, 1690, 515, 24, hex(0xff7a9a), 0.5);
}

// The upper jaw with the nose, hinged at the mouth corner (168, 18): turning clockwise lifts it and
// opens the mouth. At rest its lower edge lies on the lower jaw's mouth line.
void dragonJaw(cairo_t* cr, double, double) {
  // Drawn in the background pixels it lies on at rest.
  cairo_translate(cr, -1448, -403);
  cairo_move_to(cr, 1648, 404);
  cairo_curve_to(cr, 1590, 402, 1520, 404, 1482, 410);
  cairo_curve_to(cr, 1450, 416, 1444, 462, 1480, 468);
  cairo_curve_to(cr, 1520, 470, 1590, 446, 1640, 436);
  cairo_line_to(cr, 1648, 436);
  cairo_close_path(cr);
  paint(cr, kScales, 4);
  for (double x : {1500.0, 1530.0, 1560.0}) {
    double y = 466 - (x - 1480) * 0.12;
    cairo_move_to(cr, x - 7, y - 2);
    cairo_line_to(cr, x, y + 10);
    cairo_line_to(cr, x + 7, y - 3);
    cairo_close_path(cr);
  }
  paint(cr, hex(0xfffbea), 2);
  blob(cr, 1468, 428, 5, 4, hex(0x2a5a3a), 0);
}

void fireball(cairo_t* cr, double w, double h) {
  glow(cr, w / 2, h / 2, w / 2, hex(0xffb347), 0.9);
  for (int i = 0; i < 5; i++) {
    double a = i * 1.2566;
    blob(cr, w / 2 + std::cos(a) * w * 0.18, h / 2 + std::sin(a) * h * 0.18, w * 0.14, h * 0.14,
         hex(0xff7a3a), 0);
  }
  blob(cr, w / 2, h / 2, w * 0.2, h * 0.2, hex(0xffe27a), 4);
  blob(cr, w / 2, h / 2, w * 0.1, h * 0.1, hex(0xffffff), 0);
}

void stormCloud(cairo_t* cr, double w, double h) {
  // A cloud is about a third as tall as wide with its crown above the centre: kept inside the frame.
  cloud(cr, w / 2, h * 0.55, w * 0.85, hex(0x4a4a6a), 1);
  bolt(cr, w * 0.4, h * 0.6, h * 0.35, 781, 4);
}

void scene8(cairo_t* cr, double w, double h) {
  sky(cr, w, h, hex(0x4a8ae8), hex(0xffe6c8));
  sun(cr, 1900, 300, 110, true);
  for (int i = 0; i < 4; i++) cloud(cr, 300 + i * 600, 800 + (i % 2) * 80, 600, hex(0xffffff), 0.9);
  castle(cr, 1800, 1040, 0.6);
}

// The dragon flying Leo and the wolf home; `leoAsleep` is Leo nodding off on the long way.
PaintFn dragonRider(bool leoAsleep) {
  return [leoAsleep](cairo_t* cr, double w, double h) {
    // Flying right, towards the castle they go home to. Both ride sitting on his back, the wolf
    // behind Leo, where they stood on it as if on a floor; Leo, nodding off, sits on in the same
    // place.
    dragon(cr, {0, 60, w, h - 60}, Pose::Fly, 1, false);
    critter(cr, {w * 0.31, h * 0.13, w * 0.22, h * 0.42}, wolfLook(), Pose::Sit, 1);
    knight(cr, {w * 0.42, h * 0.08, w * 0.28, h * 0.5}, leoAsleep ? Pose::Sleep : Pose::Sit, 1, false);
  };
}

void scene9(cairo_t* cr, double w, double h, Mood dragonMood = Mood::Happy) {
  sky(cr, w, h, hex(0x6ac0f0), hex(0xfff0c8));
  // Bunting and the castle gate for the feast.
  castle(cr, 1188, 900, 1.5);
  for (int i = 0; i < 24; i++) {
    double x = 40 + i * 100, y = 120 + 60 * std::sin(i / 23.0 * M_PI);
    cairo_move_to(cr, x - 22, y);
    cairo_line_to(cr, x + 22, y);
    cairo_line_to(cr, x, y + 44);
    cairo_close_path(cr);
    paint(cr, i % 2 ? kBlue : hex(0xf2c14e), 2);
  }
  dragon(cr, {1030, 0, 320, 220}, Pose::Stand, -1, false, dragonMood);
  ground(cr, w, h, 880, hex(0xc9b89a));
  for (int i = 0; i < 6; i++)
    kid(cr, {1500.0 + i * 130, 640, 110, 260}, villagerLook(i), Pose::Cheer, i % 2 ? 1 : -1);
  flowers(cr, 0, w, 900, 1060, 60, 791, 14);
}

// A brazier of the castle, lit: an iron bowl on a short leg with its flames and their glow.
void brazier(cairo_t* cr, double cx, double baseY) {
  glow(cr, cx, baseY - 110, 170, hex(0xffb347), 0.55);
  rrectPath(cr, cx - 10, baseY - 70, 20, 70, 5);
  paint(cr, hex(0x4a4a5a), 3);
  cairo_move_to(cr, cx - 46, baseY - 86);
  cairo_curve_to(cr, cx - 40, baseY - 56, cx + 40, baseY - 56, cx + 46, baseY - 86);
  cairo_close_path(cr);
  paint(cr, hex(0x5a5a6a), 3);
  for (const auto& [dx, fh, c] :
       {std::tuple{0.0, 110.0, hex(0xff7a2a)}, std::tuple{-16.0, 70.0, hex(0xffb347)},
        std::tuple{16.0, 80.0, hex(0xffb347)}, std::tuple{0.0, 56.0, hex(0xffe27a)}}) {
    const double x = cx + dx, y = baseY - 86;
    cairo_move_to(cr, x, y - fh);
    cairo_curve_to(cr, x + 30, y - fh * 0.5, x + 26, y, x, y);
    cairo_curve_to(cr, x - 26, y, x - 30, y - fh * 0.5, x, y - fh);
    cairo_close_path(cr);
    paint(cr, c, 0, 0.2);
  }
}

// "Every winter evening, the little dragon lights the castle fires": the feast's courtyard after
// dark, snow on the ground and falling, every window lit, the braziers by the gate burning and
// the dragon on the tower breathing a flame. The people, the castle and the dragon stand where
// the feast had them, so the evening fades in over the day without a jump.
void scene9Winter(cairo_t* cr, double w, double h) {
  sky(cr, w, h, hex(0x141c46), hex(0x4a3f7a));
  starField(cr, w, 620, 70, 917, 0.9);
  moon(cr, 360, 210, 70, true);
  castle(cr, 1188, 900, 1.5);
  // The evening over the castle's stones, which the feast's sun had lit.
  cairo_rectangle(cr, 0, 0, w, 900);
  paintFlat(cr, hex(0x141c46), 0.35);
  for (const auto& [x, y, r] :
       {std::tuple{798.0, 702.0, 90.0}, std::tuple{994.0, 660.0, 90.0}, std::tuple{1188.0, 504.0, 130.0},
        std::tuple{1382.0, 660.0, 90.0}, std::tuple{1578.0, 690.0, 90.0}})
    glow(cr, x, y, r, hex(0xffd66a), 0.85);
  dragon(cr, {1030, 0, 320, 220}, Pose::Stand, -1, false, Mood::Happy);
  // The flame out of the dragon's mouth, to the left of its head.
  glow(cr, 960, 64, 110, hex(0xffb347), 0.6);
  cairo_move_to(cr, 1030, 60);
  cairo_curve_to(cr, 1000, 30, 940, 30, 900, 62);
  cairo_curve_to(cr, 940, 96, 1000, 92, 1030, 66);
  cairo_close_path(cr);
  paint(cr, hex(0xff8a2a), 0, 0.2);
  cairo_move_to(cr, 1030, 62);
  cairo_curve_to(cr, 1006, 46, 966, 48, 944, 62);
  cairo_curve_to(cr, 966, 78, 1006, 78, 1030, 64);
  cairo_close_path(cr);
  paint(cr, hex(0xffe27a), 0, 0.2);
  ground(cr, w, h, 880, hex(0xcfd8ee));
  brazier(cr, 1000, 900);
  brazier(cr, 1376, 900);
  for (int i = 0; i < 6; i++)
    kid(cr, {1500.0 + i * 130, 640, 110, 260}, villagerLook(i), Pose::Cheer, i % 2 ? 1 : -1);
  Rng rng(1717);
  for (int i = 0; i < 140; i++) {
    blob(cr, rng.range(0.0, w), rng.range(0.0, h), 5, 5, hex(0xffffff), 0);
  }
}

Kid kingLook() {
  Kid k;
  k.beard = true;
  k.crown = true;
  k.build = 1.2;
  k.hair = hex(0xf4f4f4);
  k.top = hex(0xd8283a);
  k.bottom = hex(0x8a2a3a);
  return k;
}

}  // namespace

void addBook7(Registry& r) {
  r.add("book7/1_bg", scene1);
  r.add("book7/1_bg2", scene1b);
  r.add("book7/1_h1", figure([](cairo_t* cr, Box b) { knight(cr, b, Pose::Walk, -1, false); }));
  r.add("book7/1_e1", hayBale);
  r.add("book7/2_bg", [](cairo_t* cr, double w, double h) { scene2(cr, w, h, 0); });
  r.add("book7/2_h1", horseAndRider);
  r.add("book7/2_e1", cropOf([](cairo_t* cr, double w, double h) { scene2(cr, w, h, 1); }, 1233, 0));
  r.add("book7/2_e2", cropOf([](cairo_t* cr, double w, double h) { scene2(cr, w, h, 2); }, 1761, 0));
  r.add("book7/2_e3", banner);
  r.add("book7/2_r1", head(false));
  r.add("book7/2_r2", head(true));
  r.add("book7/3_bg", scene3);
  r.add("book7/3_bg2", scene3b);
  // Wide-eyed: a little scared at the dark forest, and amazed when the same picture stands in
  // the cheering courtyard at the end.
  r.add("book7/3_h1",
        figure([](cairo_t* cr, Box b) { knight(cr, b, Pose::Stand, -1, true, Mood::Surprised); }));
  // The same knight a little scared, as he makes up his mind to go on.
  r.add("book7/3_h3", figure([](cairo_t* cr, Box b) { knight(cr, b, Pose::Stand, -1, true, Mood::Scared); }));
  r.add("book7/3_h2", figure([](cairo_t* cr, Box b) { critter(cr, b, greyLook(), Pose::Walk, -1); }));
  r.add("book7/3_e1", wolfTail(297, 68, -1, 1));
  r.add("book7/4_bg", scene4);
  r.add("book7/4_bg3", scene4c);
  r.add("book7/4_h1", figure([](cairo_t* cr, Box b) { critter(cr, b, greyLook(), Pose::Hop, -1); }));
  r.add("book7/4_h2", [](cairo_t* cr, double w, double h) { horseKnight(cr, {0, 0, w, h}, 1, true); });
  r.add("book7/4_h3", figure([](cairo_t* cr, Box b) { knight(cr, b, Pose::Walk, 1, false); }));
  r.add("book7/4_e1", swordArm);
  r.add("book7/4_e2", wolfTail(70, 28, 1, 0.25));
  r.add("book7/4_h4", howlingWolf);
  r.add("book7/4_o1",
        [](cairo_t* cr, double w, double h) { cloud(cr, w / 2, h * 0.55, w * 0.95, hex(0x4a4a6a), 1); });
  // The moon with room for its whole halo, which reaches 2.6 of its radius.
  r.add("book7/4_o2", [](cairo_t* cr, double w, double h) { fullMoon(cr, w / 2, h / 2, w / 2 / 2.8, true); });
  r.add("book7/5_bg", scene5);
  r.add("book7/6_bg", [](cairo_t* cr, double w, double h) { scene6(cr, w, h, 0); });
  // The chained dragon is sad; set free, it looks up amazed: a patch of the background over its head.
  r.add("book7/6_h1", cropOf([](cairo_t* cr, double w, double h) { scene6(cr, w, h, 0, Mood::Surprised); },
                             kCaveFaceX, kCaveFaceY));
  r.add("book7/6_o1", cropOf([](cairo_t* cr, double w, double h) { scene6(cr, w, h, 1); }, 571, 78));
  r.add("book7/6_o2", softEdged(torch));
  r.add("book7/6_e2", chain);
  r.add("book7/6_e3", cropOf([](cairo_t* cr, double w, double h) { scene6(cr, w, h, 2); }, 636, 788));
  r.add("book7/6_e4", padlock);
  r.add("book7/7_bg", scene7);
  r.add("book7/7_o1", stormCloud);
  r.add("book7/7_o2", fireball);
  r.add("book7/7_e1", dragonJaw);
  r.add("book7/7_e2", dragonHead);
  r.add("book7/8_bg", scene8);
  r.add("book7/8_h1", dragonRider(false));
  r.add("book7/8_h2", dragonRider(true));
  r.add("book7/9_bg", [](cairo_t* cr, double w, double h) { scene9(cr, w, h); });
  r.add("book7/9_bg2", scene9Winter);
  // The dragon dozing on the tower once the feast is over: a patch of the background over it.
  r.add("book7/9_h1", cropOf([](cairo_t* cr, double w, double h) { scene9(cr, w, h, Mood::Sleepy); },
                             kTowerFaceX, kTowerFaceY));
  r.add("book7/9_h2", figure([](cairo_t* cr, Box b) { kid(cr, b, kingLook(), Pose::Walk, 1); }));
}

}  // namespace pb::artbooks
