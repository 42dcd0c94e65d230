// Book 5, Rudy the little fox: his den under the hill, a misty forest path, Max the big dog who
// becomes his friend, a lost little bunny brought home to Mummy Bunny, and a golden evening.
#include <algorithm>
#include <cmath>
#include <utility>

#include "Compose.h"
#include "Staging.h"

namespace pb::artbooks {

namespace {

const Rgb kLeafA = hex(0xe8762c), kLeafB = hex(0xd8502a), kLeafC = hex(0xf2b33a), kTrunk = hex(0x6a4022),
          kGround = hex(0xc9783a);

void autumn(cairo_t* cr, double w, double h, uint64_t seed, double groundY, bool evening) {
  if (evening)
    sky(cr, w, h, hex(0x6a3a7a), hex(0xffa060));
  else
    sky(cr, w, h, hex(0x8ac8f0), hex(0xffe6b8));
  Rng r(seed);
  for (int i = 0; i < 7; i++) {
    Rgb c = i % 3 == 0 ? kLeafA : i % 3 == 1 ? kLeafB : kLeafC;
    tree(cr, r.range(0, w), groundY - r.range(20, 80), r.range(520, 760),
         mix(c, hex(0x9a7aa8), evening ? 0.25 : 0), kTrunk, seed + 20 + i);
  }
  hill(cr, w, h, groundY, 18, kGround, seed + 1, 5);
  for (int i = 0; i < 120; i++) {
    double x = r.range(0, w), y = r.range(groundY + 10, h);
    blob(cr, x, y, r.range(6, 12), r.range(3, 6), r.next() > 0.5 ? kLeafA : kLeafC, 0);
  }
  grass(cr, w, groundY + 10, h, 80, hex(0x9a8a3a), seed + 2);
}

// The fox's den: a round entrance under a grassy hill with roots.
void den(cairo_t* cr, double cx, double groundY, double s, bool evening) {
  cairo_move_to(cr, cx - 520 * s, groundY + 10);
  cairo_curve_to(cr, cx - 400 * s, groundY - 420 * s, cx + 400 * s, groundY - 420 * s, cx + 520 * s,
                 groundY + 10);
  cairo_close_path(cr);
  paint(cr, evening ? hex(0x8a7a3a) : hex(0x8ab85a), 6);
  setRgb(cr, hex(0x6a4022));
  cairo_set_line_width(cr, 10 * s);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  for (int i = -1; i <= 1; i += 2) {
    cairo_move_to(cr, cx + i * 150 * s, groundY - 300 * s);
    cairo_curve_to(cr, cx + i * 220 * s, groundY - 200 * s, cx + i * 200 * s, groundY - 100 * s,
                   cx + i * 260 * s, groundY - 40 * s);
    cairo_stroke(cr);
  }
  ellipsePath(cr, cx, groundY - 110 * s, 150 * s, 120 * s);
  paint(cr, hex(0x3a2418), 5, 0.05);
}

void scene1(cairo_t* cr, double w, double h) {
  autumn(cr, w, h, 501, 900, false);
  sun(cr, 300, 170, 80, true);
  den(cr, 1188, 960, 1.3, false);
}

// A yellow butterfly on a daisy, the daisy's foot at the bottom-left corner.
void butterflyOnDaisy(cairo_t* cr, double w, double h) {
  setRgb(cr, hex(0x3f8f3a));
  cairo_set_line_width(cr, 8);
  cairo_move_to(cr, 20, h);
  cairo_curve_to(cr, 30, h * 0.7, 60, h * 0.6, 80, h * 0.5);
  cairo_stroke(cr);
  for (int k = 0; k < 10; k++)
    blob(cr, 80 + std::cos(k * 0.628) * 30, h * 0.5 + std::sin(k * 0.628) * 30, 16, 10, hex(0xffffff), 2);
  blob(cr, 80, h * 0.5, 16, 16, hex(0xffd23f), 2);
  butterfly(cr, w * 0.55, h * 0.35, h * 0.6, hex(0xffd23f), 0.8);
}

// The forest path; the misty variant is laid over it and fades away at dawn.
void scene2(cairo_t* cr, double w, double h, bool misty) {
  autumn(cr, w, h, 521, 880, false);
  cairo_move_to(cr, 1200, 890);
  cairo_curve_to(cr, 1500, 950, 1700, 1000, 2390, 1040);
  cairo_line_to(cr, 2390, 1090);
  cairo_line_to(cr, 900, 1090);
  cairo_curve_to(cr, 1200, 1000, 1100, 950, 1200, 890);
  cairo_close_path(cr);
  paint(cr, hex(0xe8c08a), 4, 0.1);
  if (misty) {
    cairo_set_source_rgba(cr, 0.92, 0.9, 0.98, 0.72);
    cairo_paint(cr);
    for (int i = 0; i < 8; i++) cloud(cr, 150 + i * 320, 700 + (i % 3) * 90, 520, hex(0xffffff), 0.7);
  }
}

void scene3(cairo_t* cr, double w, double h) {
  autumn(cr, w, h, 531, 940, false);
  // The big bush Max jumps out of, and ferns.
  bush(cr, 420, 990, 760, 420, hex(0x4f8a3a), 532);
  for (int i = 0; i < 6; i++) {
    for (int k = -3; k <= 3; k++) {
      cairo_save(cr);
      cairo_translate(cr, 1000 + i * 240, 1010);
      cairo_rotate(cr, k * 0.3);
      blob(cr, 0, -70, 14, 70, hex(0x5a9a3a), 3);
      cairo_restore(cr);
    }
  }
}

void mossyStone(cairo_t* cr, double w, double h) {
  blob(cr, w / 2, h * 0.6, w * 0.46, h * 0.36, hex(0x9a9aa8), 4);
  blob(cr, w * 0.45, h * 0.36, w * 0.3, h * 0.14, hex(0x6aa84a), 3);
}

// Max sitting on the clearing, facing Rudy; one drawing for the whole dog so his head and tails,
// which are pictures of their own, are cut out of exactly the dog the background shows.
constexpr double kMaxX = 760, kMaxY = 500, kMaxSize = 440;
void maxSitting(cairo_t* cr, Pose pose) {
  Critter d = dogLook();
  d.tail = Critter::Tail::None;
  critter(cr, {kMaxX, kMaxY, kMaxSize, kMaxSize}, d, pose, 1);
}

void scene4(cairo_t* cr, double w, double h) {
  autumn(cr, w, h, 541, 820, false);
  shadow(cr, kMaxX + kMaxSize / 2, kMaxY + kMaxSize - 4, 190);
  maxSitting(cr, Pose::Sit);
  // The fox resting by its basket on the right, near enough to Max that 4:3 screens show him while
  // the view zooms in.
  shadow(cr, 1440, 900, 150);
  critter(cr, {1340, 560, 300, 360}, foxLook(), Pose::Sit, -1);
  rrectPath(cr, 1240, 880, 340, 40, 16);
  paint(cr, kGround, 4);
}

// Max's head as the background paints it, talking (his mouth open): the same dog drawn again,
// kept above his collar and moved so it lies on the background at the picture's place.
void maxHead(cairo_t* cr, double, double) {
  const Hinge& at = staging().hinge("book5", "4_e3");
  cairo_translate(cr, at.hx - at.ax, at.hy - at.ay);
  // Everything above the collar line (the neck, in the background's pixels).
  cairo_rectangle(cr, 0, 0, kCanvasW, at.ay);
  cairo_clip(cr);
  maxSitting(cr, Pose::Sit);
}

// The tail hanging down from its root (the hinge) at the picture's top right.
void maxTailDown(cairo_t* cr, double w, double h) {
  const Hinge& at = staging().hinge("book5", "4_e1");
  Critter d = dogLook();
  double x = at.hx, y = at.hy;
  cairo_move_to(cr, x + 4, y - 6);
  cairo_curve_to(cr, x - w * 0.3, y + h * 0.05, x - w * 0.7, y + h * 0.3, x - w * 0.75, h - 8);
  cairo_curve_to(cr, x - w * 0.5, y + h * 0.35, x - w * 0.2, y + h * 0.2, x + 4, y + 10);
  cairo_close_path(cr);
  paint(cr, d.fur, 3);
}

// The wagging tail: a curl rising up and back from its root (the hinge, bottom right).
void maxTailUp(cairo_t* cr, double w, double h) {
  const Hinge& at = staging().hinge("book5", "4_e2");
  Critter d = dogLook();
  double x = at.hx, y = at.hy;
  cairo_move_to(cr, x + 6, y - 8);
  cairo_curve_to(cr, x - w * 0.3, y - h * 0.2, x - w * 0.6, y - h * 0.45, x - w * 0.62, 12);
  cairo_curve_to(cr, x - w * 0.4, y - h * 0.5, x - w * 0.2, y - h * 0.1, x + 4, y + 8);
  cairo_close_path(cr);
  paint(cr, d.fur, 3);
  blob(cr, x - w * 0.6, 20, 12, 10, lighter(d.fur, 0.5), 0);
}

void heart(cairo_t* cr, double w, double h) {
  double cx = w / 2;
  cairo_move_to(cr, cx, h * 0.9);
  cairo_curve_to(cr, cx - w * 0.6, h * 0.45, cx - w * 0.3, h * 0.02, cx, h * 0.28);
  cairo_curve_to(cr, cx + w * 0.3, h * 0.02, cx + w * 0.6, h * 0.45, cx, h * 0.9);
  cairo_close_path(cr);
  paint(cr, hex(0xff5a7a), 4);
  glow(cr, cx - w * 0.15, h * 0.35, w * 0.12, hex(0xffffff), 0.8);
}

void scene5(cairo_t* cr, double w, double h) {
  autumn(cr, w, h, 551, 860, true);
  sun(cr, 1900, 620, 110, false);
}

void scene6(cairo_t* cr, double w, double h) {
  autumn(cr, w, h, 561, 930, false);
  // The bunny family's burrow in the bank.
  ellipsePath(cr, 1150, 930, 130, 90);
  paint(cr, hex(0x5a3a2a), 5);
  bush(cr, 1150, 860, 420, 200, hex(0x4f8a3a), 564);
}

void scene7(cairo_t* cr, double w, double h, Mood max) {
  autumn(cr, w, h, 571, 900, false);
  // The bunnies' burrow; Mummy Bunny in the doorway waves (her paw is its own picture).
  cairo_move_to(cr, 900, 910);
  cairo_curve_to(cr, 1000, 500, 1700, 500, 1800, 910);
  cairo_close_path(cr);
  paint(cr, hex(0x8ab85a), 6);
  ellipsePath(cr, 1350, 860, 170, 140);
  paint(cr, hex(0x3a2418), 5, 0.05);
  Critter m = bunnyLook();
  m.scarf = true;
  m.scarfColor = hex(0xff8ab0);
  critter(cr, {1230, 600, 240, 300}, m, Pose::Stand, -1);
  shadow(cr, 600, 1000, 260);
  critter(cr, {380, 640, 300, 360}, foxLook(), Pose::Wave, 1);
  Critter dog = dogLook();
  dog.mood = max;
  critter(cr, {600, 520, 420, 480}, dog, Pose::Stand, 1);
  rrectPath(cr, 1000, 960, 200, 90, 20);
  paint(cr, hex(0xc9924a), 4);
  for (int i = 0; i < 6; i++) blob(cr, 1030 + i * 28, 955 - (i % 2) * 10, 16, 16, hex(0xd8284a), 2);
}

// Where the patch with Max's sleepy face lies on the background of the goodbye (its pixels).
constexpr double kMaxFaceX = 772, kMaxFaceY = 648;

void scene8(cairo_t* cr, double w, double h) {
  autumn(cr, w, h, 581, 960, true);
  sun(cr, 700, 700, 140, false);
  den(cr, 1900, 1000, 1.1, true);
  // Mummy Fox sits by the entrance facing Rudy as he comes home; her swaying tail is its own
  // picture, hinged on her lower back at (1665, 962).
  Critter m = foxLook();
  m.tail = Critter::Tail::None;
  m.scarfColor = hex(0xffd23f);
  critter(cr, {1402, 620, 400, 400}, m, Pose::Sit, -1);
  Rng r(582);
  for (int i = 0; i < 30; i++) glow(cr, r.range(0, w), r.range(500, 1000), 12, hex(0xfff08a), 0.7);
}

void foxTail(cairo_t* cr, double, double) {
  Critter c = foxLook();
  cairo_move_to(cr, 20, 132);
  cairo_curve_to(cr, 30, 90, 100, 40, 168, 18);
  cairo_curve_to(cr, 170, 70, 110, 130, 24, 138);
  cairo_close_path(cr);
  paint(cr, c.fur, 4);
  blob(cr, 160, 34, 16, 18, c.tailTip, 0);
}

// Rudy crouching and looking back, frightened, as big as he trotted in; his pricked ears are a
// picture of their own, cut out of this same drawing with ears. Sizes in the picture's pixels.
constexpr double kCrouchW = 340, kCrouchH = 400;
void crouchingFox(cairo_t* cr, bool ears) {
  Critter c = foxLook();
  c.mood = Mood::Scared;
  if (ears)
    c.earSize = 1.4;
  else
    c.ears = Critter::Ears::None;
  critter(cr, {kCrouchW * 0.02, kCrouchH * 0.1, kCrouchW * 0.96, kCrouchH * 0.88}, c, Pose::Sit, -1);
}

void rudyCrouching(cairo_t* cr, double, double) {
  crouchingFox(cr, false);
}

// Only the ears: the fox with ears, outside his head and above its middle, placed so the hinge
// (the middle of the head's top) lies where the crouching picture has it.
void rudyEars(cairo_t* cr, double, double) {
  const Hinge& at = staging().hinge("book5", "3_e1");
  cairo_translate(cr, at.hx - at.ax, at.hy - at.ay);
  // The head as critter() draws it in the crouching picture's box: 100 figure units wide.
  double s = std::min(kCrouchW * 0.96, kCrouchH * 0.88) / 100;
  double oy = kCrouchH * 0.1 + kCrouchH * 0.88 - 100 * s;
  double hx = kCrouchW * 0.02 + kCrouchW * 0.48 - 3 * s, hy = oy + 36 * s, hr = foxLook().headR * s;
  cairo_rectangle(cr, 0, 0, kCrouchW, hy);
  ellipsePath(cr, hx, hy, hr * 0.97, hr * 0.92);
  cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
  cairo_clip(cr);
  crouchingFox(cr, true);
}

void sticks(cairo_t* cr, double w, double h) {
  for (int i = 0; i < 6; i++) {
    cairo_save(cr);
    cairo_translate(cr, w / 2, h * 0.7 - (i % 3) * 12);
    cairo_rotate(cr, -0.5 + i * 0.2);
    rrectPath(cr, -w * 0.4, -6, w * 0.8, 12, 6);
    paint(cr, hex(0x8a5a2a), 2);
    cairo_restore(cr);
  }
}

// "A big stick": half as tall as Max, standing on its lower end (the picture's pivot).
void stickUp(cairo_t* cr, double, double) {
  rrectPath(cr, 39, 6, 14, 150, 7);
  paint(cr, hex(0x8a5a2a), 2);
  blob(cr, 55, 40, 9, 6, hex(0x5ac04e), 1.5);
}

void walkingAway(cairo_t* cr, double w, double h) {
  critter(cr, {0, h * 0.25, w * 0.5, h * 0.75}, foxLook(), Pose::Walk, -1);
  critter(cr, {w * 0.35, 0, w * 0.65, h}, dogLook(), Pose::Walk, -1);
}

// Rudy and Max stopped where they walked and turned back towards the sob, both wearing `mood`.
PaintFn turnedBack(Mood mood) {
  return [mood](cairo_t* cr, double w, double h) {
    Critter fox = foxLook(), dog = dogLook();
    fox.mood = dog.mood = mood;
    critter(cr, {0, h * 0.25, w * 0.5, h * 0.75}, fox, Pose::Stand, 1);
    critter(cr, {w * 0.35, 0, w * 0.65, h}, dog, Pose::Stand, 1);
  };
}

void fernLeaf(cairo_t* cr, double w, double h) {
  for (int k = -4; k <= 4; k++) {
    cairo_save(cr);
    cairo_translate(cr, w * 0.4, h);
    cairo_rotate(cr, k * 0.18);
    blob(cr, 0, -h * 0.48, w * 0.06, h * 0.48, hex(0x4f9a3a), 4);
    cairo_restore(cr);
  }
}

void grassTufts(cairo_t* cr, double w, double h) {
  grass(cr, w, h * 0.5, h, 60, hex(0x5aa04e), 563);
}

// Max with his nose to the ground on the bunny's trail, facing left: the whole dog leans forward
// over his front paws.
void maxSniffing(cairo_t* cr, double w, double h) {
  cairo_translate(cr, w * 0.3, h * 0.98);
  cairo_rotate(cr, -0.3);
  cairo_translate(cr, -w * 0.3, -h * 0.98);
  critter(cr, {w * 0.08, h * 0.12, w * 0.84, h * 0.84}, dogLook(), Pose::Walk, -1);
}

// "She hugged her little one tight": Mummy Bunny kneels to him, the little bunny pressed to her
// chest with his head under her chin and his paws on her, her far arm behind his back and her
// near arm drawn again over him, round his shoulders.
void mummyHug(cairo_t* cr, double w, double h) {
  Critter m = bunnyLook();
  m.scarf = true;
  m.scarfColor = hex(0xff8ab0);
  PoseAngles kneel = poseAngles(Pose::Sit);
  kneel.frontArm = {0.75, 1.35}, kneel.backArm = {0.7, 1.4};
  kneel.frontGrip = kneel.backGrip = Grip::Hold;
  kneel.lean = 0.12, kneel.headTilt = 0.2, kneel.gazeY = 0.7;
  PoseAngles held = poseAngles(Pose::Hug);
  held.frontArm = {0.8, 0.7}, held.backArm = {0.7, 0.8};
  held.headTilt = -0.1;
  const Box mummy{w * 0.3, 0, w * 0.7, h};
  critter(cr, mummy, m, kneel, Pose::Hug, -1);
  critter(cr, {w * 0.17, h * 0.5, w * 0.5, h * 0.5}, bunnyLook(), held, Pose::Hug, 1);
  critterNearArm(cr, mummy, m, kneel, -1);
}

void sunAndCloud(cairo_t* cr, double w, double h) {
  sun(cr, w * 0.35, h * 0.42, h * 0.26, true);
  cloud(cr, w * 0.58, h * 0.6, w * 0.7, hex(0xffffff), 1);
}

// Mummy Bunny's raised arm, pivoting at her shoulder (the picture's pivot): an upper arm and a
// forearm bent at the elbow, the paw beside her head. One straight stroke from the pivot reached
// from her hip to above her ears, a bar as long as she is across her body.
// "As the sun went down": the low, warm light of a sunset laid over the whole scene, deepest in
// the sky, with the sun's glow on the horizon behind the trees.
void eveningLight(cairo_t* cr, double w, double h) {
  cairo_pattern_t* light = cairo_pattern_create_linear(0, 0, 0, h);
  cairo_pattern_add_color_stop_rgba(light, 0, 0.45, 0.16, 0.42, 0.8);
  cairo_pattern_add_color_stop_rgba(light, 0.55, 0.95, 0.42, 0.2, 0.5);
  cairo_pattern_add_color_stop_rgba(light, 1, 0.3, 0.12, 0.3, 0.45);
  cairo_rectangle(cr, 0, 0, w, h);
  cairo_set_source(cr, light);
  cairo_fill(cr);
  cairo_pattern_destroy(light);
  glow(cr, w * 0.85, h * 0.6, h * 0.55, hex(0xffb347), 0.6);
}

void mummyPaw(cairo_t* cr, double, double) {
  Critter m = bunnyLook();
  const double shoulderX = 214, shoulderY = 240, elbowX = 238, elbowY = 196, pawX = 244, pawY = 146;
  jointedLimb(cr, Chain{{shoulderX, shoulderY}, {elbowX, elbowY}, {pawX, pawY}}, {10, 9.5, 9}, m.fur, 3.5);
  blob(cr, pawX + 1, pawY - 6, 16, 16, m.fur, 3);
}

void smallLantern(cairo_t* cr, double w, double h) {
  glow(cr, w / 2, h * 0.6, w * 0.45, hex(0xffd66b), 0.8);
  rrectPath(cr, w * 0.36, h * 0.4, w * 0.28, h * 0.5, 16);
  paint(cr, hex(0xffc94a), 4);
  rrectPath(cr, w * 0.32, h * 0.34, w * 0.36, 18, 6);
  paint(cr, hex(0x6a4022), 3);
  setRgb(cr, hex(0x6a4022));
  cairo_set_line_width(cr, 5);
  cairo_arc(cr, w / 2, h * 0.34, w * 0.1, M_PI, 2 * M_PI);
  cairo_stroke(cr);
}

// One animal filling its picture, wearing the feeling of the line it is read with.
PaintFn moody(Critter look, Mood mood, Pose pose, int facing) {
  look.mood = mood;
  return figure([=](cairo_t* cr, Box b) { critter(cr, b, look, pose, facing); });
}

}  // namespace

void addBook5(Registry& r) {
  r.add("book5/1_bg", scene1);
  r.add("book5/1_h1", moody(foxLook(), Mood::Sleepy, Pose::Stand, 1));
  r.add("book5/1_h2", moody(foxLook(), Mood::Surprised, Pose::Cheer, 1));
  r.add("book5/1_o1", butterflyOnDaisy);
  r.add("book5/2_bg", [](cairo_t* cr, double w, double h) { scene2(cr, w, h, false); });
  r.add("book5/2_bg2", [](cairo_t* cr, double w, double h) { scene2(cr, w, h, true); });
  r.add("book5/2_h1", figure([](cairo_t* cr, Box b) { critter(cr, b, foxLook(), Pose::Walk, -1); }));
  r.add("book5/3_bg", scene3);
  r.add("book5/3_h1", figure([](cairo_t* cr, Box b) { critter(cr, b, foxLook(), Pose::Walk, 1); }));
  r.add("book5/3_h2", rudyCrouching);
  r.add("book5/3_h3", figure([](cairo_t* cr, Box b) { critter(cr, b, dogLook(), Pose::Hop, 1); }));
  r.add("book5/3_o1", mossyStone);
  r.add("book5/3_e1", rudyEars);
  r.add("book5/4_bg", scene4);
  r.add("book5/4_o1", sticks);
  r.add("book5/4_o2", stickUp);
  r.add("book5/4_e1", maxTailDown);
  r.add("book5/4_e2", maxTailUp);
  r.add("book5/4_e3", maxHead);
  r.add("book5/4_e4", heart);
  r.add("book5/5_bg", scene5);
  r.add("book5/5_h1", walkingAway);
  r.add("book5/5_h2", moody(bunnyLook(), Mood::Scared, Pose::Sit, 1));
  r.add("book5/5_h3", fernLeaf);
  r.add("book5/5_h4", turnedBack(Mood::Surprised));
  r.add("book5/5_e1", turnedBack(Mood::Sad));
  r.add("book5/5_o1",
        [](cairo_t* cr, double w, double h) { butterfly(cr, w / 2, h / 2, h * 0.8, hex(0xffd23f), 0.9); });
  r.add("book5/6_bg", scene6);
  r.add("book5/6_o1", grassTufts);
  r.add("book5/6_h1", mummyHug);
  r.add("book5/6_h2", maxSniffing);
  r.add("book5/6_h3", softEdged(sunAndCloud));
  r.add("book5/7_bg", [](cairo_t* cr, double w, double h) { scene7(cr, w, h, Mood::Happy); });
  // Max yawning as the sun goes down: a patch of the background over his face.
  r.add("book5/7_h1", cropOf([](cairo_t* cr, double w, double h) { scene7(cr, w, h, Mood::Sleepy); },
                             kMaxFaceX, kMaxFaceY));
  r.add("book5/7_e1", mummyPaw);
  r.add("book5/7_o1", eveningLight);
  r.add("book5/8_bg", scene8);
  r.add("book5/8_e1", foxTail);
  r.add("book5/8_e2", softEdged(smallLantern));
  r.add("book5/8_h1", figure([](cairo_t* cr, Box b) { critter(cr, b, foxLook(), Pose::Walk, 1); }));
  r.add("book5/8_h2", figure([](cairo_t* cr, Box b) { critter(cr, b, foxLook(), Pose::Sleep, 1); }));
}

}  // namespace pb::artbooks
