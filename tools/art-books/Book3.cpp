// Book 3, Kip the little kangaroo: the sunny red-earth bush, Wom the wombat, Emma the emu, a
// picnic under the gum tree, Kali the koala's little train and a sunset at the station.
#include <cmath>

#include "Compose.h"

namespace pb::artbooks {

namespace {

const Rgb kSand = hex(0xf2c27a), kRed = hex(0xd9703a), kBush = hex(0x8aa84a), kGum = hex(0x7aa86a);

void outback(cairo_t* cr, double w, double h, uint64_t seed, double groundY, bool sunset) {
  if (sunset)
    sky(cr, w, h, hex(0x7a4a9e), hex(0xffa860));
  else
    sky(cr, w, h, hex(0x6ac0f0), hex(0xfff0c0));
  sun(cr, w * 0.8, h * (sunset ? 0.55 : 0.2), sunset ? 110 : 80, !sunset);
  if (!sunset) {
    cloud(cr, w * 0.25, h * 0.15, 300, hex(0xffffff), 0.9);
    cloud(cr, w * 0.55, h * 0.22, 240, hex(0xffffff), 0.8);
  }
  // Red rock on the horizon.
  cairo_move_to(cr, w * 0.3, groundY - 120);
  cairo_curve_to(cr, w * 0.32, groundY - 230, w * 0.48, groundY - 240, w * 0.52, groundY - 120);
  cairo_close_path(cr);
  paint(cr, hex(0xc9582a), 5);
  hill(cr, w, h, groundY - 100, 24, hex(0xe8a05a), seed, 0);
  hill(cr, w, h, groundY, 16, kSand, seed + 1, 5);
  Rng r(seed + 2);
  for (int i = 0; i < 5; i++)
    bush(cr, r.range(0, w), groundY + r.range(20, 60), 200, 80, kBush, seed + 10 + i);
  grass(cr, w, groundY + 20, h, 120, hex(0xc9a04a), seed + 3);
}

void gumTree(cairo_t* cr, double x, double groundY, double hgt) {
  tree(cr, x, groundY, hgt, kGum, hex(0xe8e0d0), 311);
}

void scene1(cairo_t* cr, double w, double h) {
  outback(cr, w, h, 301, 840, false);
  gumTree(cr, 300, 860, 600);
  gumTree(cr, 2100, 880, 520);
}

// A flowering bush; the butterfly sits in front of it.

// A friend riding in the wagon: head and shoulders over the wagon side.

// Mother kangaroo sitting, facing left; her ears are separate pictures.

Critter kip() {
  return kangarooLook(false);
}

// The three friends, without their shadow.
void friendFigures(cairo_t* cr, double x, double groundY, double s, Pose pose, Mood mood) {
  Critter k = kip(), wom = wombatLook();
  k.mood = wom.mood = mood;
  critter(cr, {x, groundY - 300 * s, 240 * s, 300 * s}, k, pose, 1);
  critter(cr, {x + 200 * s, groundY - 220 * s, 240 * s, 220 * s}, wom, pose, 1);
  emu(cr, {x + 400 * s, groundY - 380 * s, 260 * s, 380 * s}, Pose::Stand, 1);
}

// The three friends at the water's edge or in the shade.
void friends(cairo_t* cr, double x, double groundY, double s, Pose pose, Mood mood = Mood::Happy) {
  shadow(cr, x + 150 * s, groundY, 260 * s);
  friendFigures(cr, x, groundY, s, pose, mood);
}

// By the waterhole the friends are pictures of their own, frightened by the rustling bush and
// then relieved, over their shadow on 2_bg; the pictures' top-left corner lies here on it.
constexpr double kWaterholeX = 560, kWaterholeY = 560;
constexpr double kWaterholeFriendsX = 700, kWaterholeGround = 1000;

PaintFn friendsAtWaterhole(Mood mood) {
  return [mood](cairo_t* cr, double, double) {
    cairo_translate(cr, -kWaterholeX, -kWaterholeY);
    friendFigures(cr, kWaterholeFriendsX, kWaterholeGround, 1.0, Pose::Stand, mood);
  };
}

void scene2(cairo_t* cr, double w, double h) {
  outback(cr, w, h, 321, 560, false);
  blob(cr, 1150, 700, 330, 110, hex(0x5ab4e8), 6);
  blob(cr, 1110, 680, 220, 60, hex(0x8fd8ff), 0);
  for (int i = 0; i < 9; i++) {
    setRgb(cr, hex(0x5a8a3a));
    cairo_set_line_width(cr, 6);
    cairo_move_to(cr, 1420 + i * 18, 760);
    cairo_curve_to(cr, 1420 + i * 18, 700, 1430 + i * 20, 660, 1440 + i * 22, 620);
    cairo_stroke(cr);
  }
  gumTree(cr, 400, 620, 560);
  shadow(cr, kWaterholeFriendsX + 150, kWaterholeGround, 260);
  flowers(cr, 0, w, 820, 1060, 40, 322, 14);
}

// The rustling bush, whole inside its picture (lumps cut at the picture's border showed as a
// green box), on a soft shadow so it stands on the ground while it shakes.
void roundBush(cairo_t* cr, double w, double h) {
  shadow(cr, w / 2, h * 0.9, w * 0.42);
  bush(cr, w / 2, h * 0.9, w * 0.5, h * 0.55, hex(0x5a9a3a), 324);
}

void scene3(cairo_t* cr, double w, double h) {
  outback(cr, w, h, 331, 400, false);
  gumTree(cr, 1750, 640, 760);
  friends(cr, 150, 900, 1.0, Pose::Sit);
}

// Mama Kangaroo with her picnic basket.
void mamaWithBasket(cairo_t* cr, double w, double h, Pose pose) {
  critter(cr, {0, 0, w, h}, kangarooLook(true), pose, -1);
  double s = std::min(w, h) / 100;
  double bx = w / 2 - 20 * s, by = h - 100 * s + 70 * s;
  setRgb(cr, hex(0x8a5a2a));
  cairo_set_line_width(cr, 3 * s);
  cairo_arc(cr, bx, by, 9 * s, M_PI, 2 * M_PI);
  cairo_stroke(cr);
  rrectPath(cr, bx - 11 * s, by, 22 * s, 14 * s, 3 * s);
  paint(cr, hex(0xc9924a), 1.4 * s);
  blob(cr, w / 2 + 14 * s, h - 100 * s + 10 * s, 4 * s, 4 * s, hex(0xffd23f), s);
}

void blanket(cairo_t* cr, double w, double h) {
  cairo_save(cr);
  cairo_move_to(cr, w * 0.12, 8);
  cairo_line_to(cr, w - 8, 8);
  cairo_line_to(cr, w * 0.88, h - 8);
  cairo_line_to(cr, 8, h - 8);
  cairo_close_path(cr);
  cairo_clip_preserve(cr);
  setRgb(cr, hex(0xffffff));
  cairo_fill(cr);
  setRgb(cr, hex(0xe8413c));
  for (int i = 0; i < 12; i++)
    for (int j = 0; j < 4; j++)
      if ((i + j) % 2 == 0) {
        cairo_rectangle(cr, i * w / 12 + (4 - j) * 8, j * h / 4, w / 12, h / 4);
      }
  cairo_fill(cr);
  cairo_restore(cr);
  cairo_move_to(cr, w * 0.12, 8);
  cairo_line_to(cr, w - 8, 8);
  cairo_line_to(cr, w * 0.88, h - 8);
  cairo_line_to(cr, 8, h - 8);
  cairo_close_path(cr);
  setRgb(cr, hex(0x8a2a2a));
  cairo_set_line_width(cr, 4);
  cairo_stroke(cr);
}

void scene4(cairo_t* cr, double w, double h) {
  outback(cr, w, h, 341, 700, false);
  gumTree(cr, 1800, 760, 900);
  cairo_move_to(cr, 700, 900);
  cairo_line_to(cr, 1900, 900);
  cairo_line_to(cr, 1800, 1080);
  cairo_line_to(cr, 560, 1080);
  cairo_close_path(cr);
  paint(cr, hex(0xf4e4e0), 4);
  flowers(cr, 0, w, 760, 1060, 40, 342, 14);
}

void honeyCake(cairo_t* cr, double w, double h) {
  blob(cr, w / 2, h - 24, w * 0.46, 22, hex(0xf4f4fa), 4);
  for (int i = 0; i < 4; i++) {
    double y = h - 40 - (i + 1) * 100;
    rrectPath(cr, w * 0.14, y, w * 0.72, 100, 30);
    paint(cr, i % 2 ? hex(0xffe6a0) : hex(0xe8a040), 5);
  }
  cairo_move_to(cr, w * 0.14, h - 440);
  cairo_curve_to(cr, w * 0.3, h - 400, w * 0.4, h - 470, w * 0.5, h - 420);
  cairo_curve_to(cr, w * 0.6, h - 470, w * 0.8, h - 400, w * 0.86, h - 440);
  cairo_line_to(cr, w * 0.86, h - 470);
  cairo_line_to(cr, w * 0.14, h - 470);
  cairo_close_path(cr);
  paint(cr, hex(0xffc21f), 4);
  blob(cr, w / 2, h - 500, 26, 26, hex(0xe8413c), 4);
}

// A little blue bird hovering on its wings, its body just under the pivot it swings about while
// it pecks: once the cake sinks it keeps fluttering in the air instead of standing on nothing.
PaintFn pecker(double cx, double cy) {
  return [cx, cy](cairo_t* cr, double, double) {
    const double s = 0.68;  // wings and tail must stay inside the small picture
    bird(cr, {cx - 50 * s, cy + 6 - 50 * s, 100 * s, 90 * s}, hex(0x3a8ad8), Pose::Fly, -1);
  };
}

void fern(cairo_t* cr, double w, double h) {
  for (int i = -4; i <= 4; i++) {
    cairo_save(cr);
    cairo_translate(cr, w * 0.45, h);
    cairo_rotate(cr, i * 0.2);
    blob(cr, 0, -h * 0.5, w * 0.08, h * 0.5, hex(0x4f9a46), 4);
    cairo_restore(cr);
  }
}

void starBall(cairo_t* cr, double w, double h) {
  blob(cr, w / 2, h / 2, w * 0.46, h * 0.46, hex(0xe8413c), 4);
  star(cr, w / 2, h / 2, w * 0.22, hex(0xffffff), 2);
  blob(cr, w * 0.34, h * 0.3, w * 0.08, h * 0.05, hex(0xffffff), 0);
}

void scene5(cairo_t* cr, double w, double h) {
  outback(cr, w, h, 361, 860, false);
  // The railway and, far right, the little station.
  for (int x = -20; x < 2400; x += 70) {
    rrectPath(cr, x, 1010, 40, 60, 6);
    paint(cr, hex(0x8a5a3a), 3);
  }
  for (double y : {1020.0, 1050.0}) {
    rrectPath(cr, -10, y, 2400, 10, 4);
    paint(cr, hex(0x9aa0b0), 2);
  }
  house(cr, 2050, 900, 280, 300, hex(0xfff0d8), hex(0x3a8ad8), false);
}

// The engine faces right, the way it runs and pushes its wagons: cab at the back on the left,
// chimney at the front, steam blowing back over the cab.
void engine(cairo_t* cr, double w, double h) {
  cairo_save(cr);
  cairo_translate(cr, w, 0);
  cairo_scale(cr, -1, 1);
  for (double x : {w * 0.22, w * 0.72}) {
    blob(cr, x, h - 70, 62, 62, hex(0x3a3a4a), 5);
    blob(cr, x, h - 70, 24, 24, hex(0xffd23f), 0);
  }
  rrectPath(cr, 20, h - 260, w * 0.62, 170, 20);
  paint(cr, hex(0xe8413c), 6);
  rrectPath(cr, w * 0.55, h - 360, w * 0.4, 270, 20);
  paint(cr, hex(0xe8413c), 6);
  window(cr, w * 0.62, h - 330, w * 0.24, 100, true, false);
  rrectPath(cr, w * 0.12, h - 360, 60, 110, 10);
  paint(cr, hex(0x3a3a4a), 5);
  cairo_restore(cr);
  const double chimneyX = w - (w * 0.12 + 30);
  for (int i = 0; i < 3; i++)
    cloud(cr, chimneyX - 10 - i * 55, h - 372 + i * 6, 90 + i * 20, hex(0xffffff), 0.8);
}

PaintFn carriage() {
  return [](cairo_t* cr, double w, double h) {
    for (double x : {w * 0.25, w * 0.75}) {
      blob(cr, x, h - 60, 46, 46, hex(0x3a3a4a), 5);
      blob(cr, x, h - 60, 18, 18, hex(0xffd23f), 0);
    }
    rrectPath(cr, 10, h - 300, w - 20, 230, 22);
    paint(cr, hex(0x4fb85a), 6);
    rrectPath(cr, 0, h - 320, w, 36, 14);
    paint(cr, hex(0x3f8f4a), 5);
    window(cr, 40, h - 260, w * 0.3, 90, true, false);
    window(cr, w * 0.55, h - 260, w * 0.3, 90, true, false);
  };
}

// Kip's place in scene 6 once the station group has moved into the 4:3 band; his sleepy face
// is a soft-edged patch of the scene there.
constexpr double kKipAtStationX = 811, kKipAtStationY = 591;

// `kipMood`: glad to have his ball back, or sleepy when everyone goes home.
void scene6(cairo_t* cr, double w, double h, Mood kipMood) {
  outback(cr, w, h, 371, 800, true);
  gumTree(cr, 500, 820, 700);
  // The station group is drawn 380 pixels left of where it first stood, inside the 4:3 band.
  cairo_save(cr);
  cairo_translate(cr, -380, 0);
  rrectPath(cr, 900, 810, 1000, 60, 10);
  paint(cr, hex(0xc9a07a), 5);
  // Kali's engine on the right, the koala in its window.
  rrectPath(cr, 1760, 560, 560, 360, 30);
  paint(cr, hex(0xe8413c), 7);
  rrectPath(cr, 1830, 600, 200, 200, 24);
  paint(cr, hex(0xffe6a0), 5);
  Critter k = koalaLook();
  k.cap = false;
  // Both his arms are the raised paws hinged at his shoulders (6_e1, 6_e2).
  k.arms = false;
  critter(cr, {1840, 540, 180, 240}, k, Pose::Stand, -1);
  rrectPath(cr, 1830, 760, 200, 40, 8);
  paint(cr, hex(0xe8413c), 5);
  // Mama on the platform; Kip with his own swaying tail.
  Critter m = kangarooLook(true);
  critter(cr, {1338, 307, 500, 500}, m, Pose::Stand, 1);
  Critter c = kip();
  c.tail = Critter::Tail::None;
  c.mood = kipMood;
  critter(cr, {1191, 591, 300, 300}, c, Pose::Sit, 1);
  cairo_restore(cr);
}

// One of Kali's waving arms: a short furry arm from the window sill ending in a round paw with a
// pale palm and three dark claws, so it reads as a paw, not a post.
PaintFn paw(double hx, double hy, double tilt) {
  return [=](cairo_t* cr, double, double) {
    cairo_save(cr);
    cairo_translate(cr, hx, hy);
    cairo_rotate(cr, tilt);
    Critter c = koalaLook();
    // Raised from the shoulder at the hinge, the elbow bent a little outwards (the way the arm
    // leans), tapering to the paw.
    jointedLimb(cr, bentArm({0, 0}, {0, -76}, tilt > 0 ? 0.1 : -0.1), {15, 13.5, 12}, c.fur, 3);
    blob(cr, 0, -88, 22, 20, c.fur, 3);
    blob(cr, 0, -84, 11, 9, c.inner, 0);
    for (int k = -1; k <= 1; ++k) blob(cr, k * 9, -104, 3, 4, c.nose, 0);
    cairo_restore(cr);
  };
}

// A small driver's cap that sits on Kali's head between her big round ears, which stay in sight.
void koalaCap(cairo_t* cr, double w, double h) {
  cairo_arc(cr, w / 2, h * 0.9, w * 0.22, M_PI, 2 * M_PI);
  cairo_close_path(cr);
  paint(cr, hex(0x3a6ad8), 4);
  rrectPath(cr, w * 0.28, h * 0.8, w * 0.34, 14, 7);
  paint(cr, hex(0x2a4aa8), 4);
  star(cr, w / 2, h * 0.72, 9, hex(0xffd23f), 2);
}

// Kip's tail, from its thick root at the pivot stretched out behind him, low over the ground: a
// kangaroo's tail, not a pole rising over his head, whichever way it sways.
void kipTail(cairo_t* cr, double, double) {
  Critter c = kip();
  cairo_move_to(cr, 170, 352);
  cairo_curve_to(cr, 120, 346, 60, 336, 12, 344);
  cairo_curve_to(cr, 40, 364, 110, 384, 170, 388);
  cairo_close_path(cr);
  paint(cr, c.fur, 5);
}

}  // namespace

void addBook3(Registry& r) {
  r.add("book3/1_bg", scene1);
  r.add("book3/1_h1", figure([](cairo_t* cr, Box b) { critter(cr, b, kip(), Pose::Hop, -1); }));
  r.add("book3/1_h2", figure([](cairo_t* cr, Box b) { critter(cr, b, wombatLook(), Pose::Walk, -1); }));
  r.add("book3/1_h3", figure([](cairo_t* cr, Box b) { emu(cr, b, Pose::Walk, -1); }));
  r.add("book3/2_bg", scene2);
  r.add("book3/2_o1", roundBush);
  // "Rustle, rustle! Who is there?" and "It was only the wind".
  r.add("book3/2_h1", friendsAtWaterhole(Mood::Scared));
  r.add("book3/2_h2", friendsAtWaterhole(Mood::Happy));
  r.add("book3/2_o2", [](cairo_t* cr, double w, double h) {
    Rng g(323);
    for (int i = 0; i < 9; i++)
      star(cr, g.range(30, w - 30), g.range(30, h - 30), g.range(10, 24), hex(0xffffff), 2);
  });
  r.add("book3/3_bg", scene3);
  r.add("book3/3_h1", [](cairo_t* cr, double w, double h) { mamaWithBasket(cr, w, h, Pose::Hop); });
  r.add("book3/3_o1", blanket);
  r.add("book3/4_bg", scene4);
  r.add("book3/4_o1", honeyCake);
  r.add("book3/4_o2", starBall);
  r.add("book3/4_h1", figure([](cairo_t* cr, Box b) { critter(cr, b, kip(), Pose::Sit, 1); }));
  r.add("book3/4_h2", figure([](cairo_t* cr, Box b) { critter(cr, b, wombatLook(), Pose::Wave, 1); }));
  r.add("book3/4_h3", figure([](cairo_t* cr, Box b) { emu(cr, b, Pose::Walk, -1); }));
  r.add("book3/4_e1", pecker(44, 36));
  r.add("book3/4_e2", pecker(35, 31));
  r.add("book3/4_e3", fern);
  r.add("book3/5_bg", scene5);
  r.add("book3/5_o1", engine);
  r.add("book3/5_o2", carriage());
  r.add("book3/5_o3", carriage());
  r.add("book3/5_h1", figure([](cairo_t* cr, Box b) { critter(cr, b, kip(), Pose::Hop, -1); }));
  // "Kip kicked the ball so high": he faces the train, his kicking foot forward at the ball's
  // height; the ball (5_o4) flies from it onto the engine's roof.
  r.add("book3/5_r1", figure([](cairo_t* cr, Box b) { critter(cr, b, kip(), Pose::Kick, -1); }));
  r.add("book3/5_o4", starBall);
  for (int i = 2; i <= 4; i++)
    r.add("book3/5_h" + std::to_string(i), figure([i](cairo_t* cr, Box b) {
            Critter c = bunnyLook();
            c.fur = hex(0xe8d4b0);
            critter(cr, b, c, Pose::Cheer, i == 3 ? 1 : -1);
          }));
  r.add("book3/6_bg", [](cairo_t* cr, double w, double h) { scene6(cr, w, h, Mood::Happy); });
  // "Then everyone went home, tired and happy": Kip's eyes fall shut.
  r.add("book3/6_r1",
        softEdged(cropOf([](cairo_t* cr, double w, double h) { scene6(cr, w, h, Mood::Sleepy); },
                         kKipAtStationX, kKipAtStationY)));
  r.add("book3/6_e1", paw(9, 145, 0.25));
  r.add("book3/6_e2", paw(69, 142, -0.25));
  r.add("book3/6_e3", koalaCap);
  r.add("book3/6_e4", kipTail);
  r.add("book3/6_o1", starBall);
}

}  // namespace pb::artbooks
