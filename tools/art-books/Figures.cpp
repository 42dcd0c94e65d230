// The characters of the seven stories, built from parts and a pose.
#include "Figures.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <utility>

namespace pb::artbooks {

namespace {

// Paints the books' animals, people, robot, dragon and horse as cairo vector shapes, scaled into
// the space the caller gives. A painter switches to its own figure units, draws from back to front
// so that later shapes hide the joins of earlier ones, and restores the context at the end. Look
// functions fill plain records of colours, sizes and flags that the painters read. For jointed
// figures, pose angles go through solve to give joints: limbs are drawn at those joints, while
// torso and head art is drawn upright and carried there by a FigureFrame. The pose can also
// override the mood, through moodOf.
constexpr double kPi = 3.14159265358979323846;
// Because it is in figure units, the outline grows with the figure: in a box 500 pixels tall that
// limits a 100-unit figure, the scale is 5 and the line is 9 pixels wide.
constexpr double kLine = 1.8;  // outline width in figure units (a figure is 100 units tall)

// Maps figure units (x centred on 0, y from 0 at the top to nh at the feet) into the box.
void enter(cairo_t* cr, Box b, double nw, double nh, int facing) {
  // The smaller ratio wins, so the figure keeps its proportions and fits both ways; spare room
  // ends up above it or at its sides. A 100 by 100 figure in a box 200 wide and 300 tall gets
  // scale 2 and fills the lower 200 pixels.
  double s = std::min(b.w / nw, b.h / nh);
  // This save has no restore here: each caller must end with one cairo_restore, or the scale and
  // mirroring leak into whatever is drawn next.
  cairo_save(cr);
  cairo_translate(cr, b.x + b.w / 2, b.y + b.h);
  // Only the x axis is flipped for a negative facing, around the box's middle, so painters draw
  // facing right and never handle direction themselves. A facing of 0 counts as right.
  cairo_scale(cr, s * (facing < 0 ? -1 : 1), s);
  cairo_translate(cr, 0, -nh);
}

using Pt = std::pair<double, double>;

// A rounded limb: a thick stroke in the fill colour over a slightly thicker dark one.
void limb(cairo_t* cr, std::initializer_list<Pt> pts, double w, Rgb c) {
  // The path is built twice because cairo_stroke consumes it. The lambda keeps both passes
  // identical, so the dark rim stays even on both sides.
  auto path = [&] {
    bool first = true;
    for (auto& p : pts) {
      if (first)
        cairo_move_to(cr, p.first, p.second);
      else
        cairo_line_to(cr, p.first, p.second);
      first = false;
    }
  };
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  path();
  setRgb(cr, darker(c, 0.55));
  // The dark pass is wider by one outline on each side: a limb 7 wide gets a stroke 10.6 wide, of
  // which 1.8 shows along each edge. The round caps also carry the limb half its width past its
  // end points.
  cairo_set_line_width(cr, w + kLine * 2);
  cairo_stroke(cr);
  path();
  setRgb(cr, c);
  cairo_set_line_width(cr, w);
  cairo_stroke(cr);
}

void cheeks(cairo_t* cr, double x1, double x2, double y, double r) {
  glow(cr, x1, y, r, hex(0xff7a9a), 0.55);
  glow(cr, x2, y, r, hex(0xff7a9a), 0.55);
}

void mouthSmile(cairo_t* cr, double cx, double cy, double w, bool open) {
  // smile takes no colour, so the ink has to be the current source before the call.
  setRgb(cr, hex(0x3a1f1f));
  smile(cr, cx, cy, w, kLine * 0.8, open);
}

// A figure asleep, frightened or crying shows it whatever its mood.
Mood moodOf(Mood mood, Pose pose) {
  // The pose wins over the look's own mood only in these three cases; any other pose passes the
  // mood through. The painters that show a mood call this, so a happy character that cries needs
  // no second look record.
  switch (pose) {
    case Pose::Sleep:
      return Mood::Sleepy;
    case Pose::Scared:
      return Mood::Scared;
    case Pose::Cry:
      return Mood::Sad;
    default:
      return mood;
  }
}

// Two drops running down from under the eyes.
void tears(cairo_t* cr, const FaceSpots& f) {
  for (Point e : {Point{f.lx, f.ly}, Point{f.rx, f.ry}}) {
    // All offsets are multiples of the eye radius, so the drop fits any face. It starts one radius
    // below the eye's centre and ends two and a half below: for a radius of 3.1, from 3.1 to 7.75
    // units down.
    const double x = e.x - f.r * 0.2, y = e.y + f.r * 1.9;
    cairo_move_to(cr, x, y - f.r * 0.9);
    cairo_curve_to(cr, x + f.r * 0.7, y, x + f.r * 0.5, y + f.r * 0.6, x, y + f.r * 0.6);
    cairo_curve_to(cr, x - f.r * 0.5, y + f.r * 0.6, x - f.r * 0.7, y, x, y - f.r * 0.9);
    cairo_close_path(cr);
    paint(cr, hex(0x8fd3ff), kLine * 0.4, 0.1);
  }
}

// The robot's face glows on its screen: the same moods in light strokes.
void robotFace(cairo_t* cr, const RobotLook& l, Mood mood, double eyesOpen, bool open) {
  // The face is centred on x = 3, not 0, so it looks slightly towards the side the robot faces:
  // the eyes sit at -6 and 12, and the mouths below are built around 3.
  const double big = mood == Mood::Scared || mood == Mood::Surprised ? 1.25 : 1;
  for (int s : {-1, 1}) {
    double ex = s * 9 + 3, ey = 22;
    glow(cr, ex, ey, 8, l.glowc, 0.6);
    if (mood == Mood::Sleepy) {
      // With y pointing down, an arc from 0.3 to just under pi is the lower half of a circle,
      // which reads as a closed lid. The continue skips the open eye and the brows.
      cairo_arc(cr, ex, ey - 1, 3.5, 0.3, kPi - 0.3);
      strokeRound(cr, l.glowc, 1.6);
      continue;
    }
    // The eye never gets flatter than 30 percent of its height. That matters when eyesOpen is 0
    // but the pose forces a scared or sad face, where a zero height would leave no eye at all. A
    // sad eye at full opening is 4.4 * 0.6 = 2.64 high.
    double h = 4.4 * (mood == Mood::Sad ? 0.6 : 1) * std::max(eyesOpen, 0.3);
    blob(cr, ex, ey + (mood == Mood::Sad ? 1 : 0), 3.6 * big, h * big, l.glowc, 0);
    blob(cr, ex + 1, ey - 1.5, 1.2, 1.2, hex(0xffffff), 0);
    if (mood == Mood::Sad || mood == Mood::Scared) {
      // The inner ends lift: worry, not anger.
      cairo_move_to(cr, ex - s * 4, ey - 8.5);
      cairo_line_to(cr, ex + s * 3, ey - 6.5);
      strokeRound(cr, l.glowc, 1.4);
    } else if (mood == Mood::Surprised) {
      cairo_arc(cr, ex, ey - 4, 4.5, kPi * 1.15, kPi * 1.85);
      strokeRound(cr, l.glowc, 1.4);
    }
  }
  switch (mood) {
    case Mood::Happy:
      // The kit's mouth is drawn in ink; on the screen it glows instead.
      cairo_move_to(cr, 3 - 4.5, 29);
      cairo_curve_to(cr, 3 - 2.2, 29 + 3.2, 3 + 2.2, 29 + 3.2, 3 + 4.5, 29);
      if (open) {
        cairo_close_path(cr);
        paintFlat(cr, l.glowc, 0.8);
      } else {
        strokeRound(cr, l.glowc, 1.6);
      }
      break;
    case Mood::Sad:
      cairo_move_to(cr, 3 - 4, 31);
      cairo_curve_to(cr, 3 - 2, 28, 3 + 2, 28, 3 + 4, 31);
      strokeRound(cr, l.glowc, 1.6);
      break;
    case Mood::Scared:
      cairo_move_to(cr, -1.5, 30);
      // The four steps of 2.25 run from -1.5 to 7.5, which is centred on 3 like the other mouths.
      // Odd steps go up to 28.8 and even ones down to 31.2, giving a trembling line.
      for (int i = 1; i <= 4; ++i) cairo_line_to(cr, -1.5 + i * 2.25, 30 + (i % 2 ? -1.2 : 1.2));
      strokeRound(cr, l.glowc, 1.4);
      break;
    case Mood::Surprised:
      ellipsePath(cr, 3, 30, 2.2, 2.8);
      strokeRound(cr, l.glowc, 1.5);
      break;
    case Mood::Sleepy:
      cairo_move_to(cr, 0.5, 30);
      cairo_line_to(cr, 5.5, 30);
      strokeRound(cr, l.glowc, 1.4);
      break;
  }
}

}  // namespace

// The inner colour paints both the inside of the round ears and the thin tail, so the pink here
// shows in two places. Fields not set in this and the other look functions keep Critter's
// defaults.
Critter mouseLook() {
  Critter c;
  c.fur = hex(0xa99a8e);
  c.belly = hex(0xf9e3e6);
  c.inner = hex(0xffa3c0);
  c.nose = hex(0xff6f9a);
  c.ears = Critter::Ears::Round;
  c.tail = Critter::Tail::Thin;
  c.earSize = 1.25;
  c.snout = 0.7;
  c.whiskers = true;
  c.scarf = true;
  c.scarfColor = hex(0xe8413c);
  return c;
}

// This look serves the generic critter painter. hedgehog() draws from its own colour constants and
// takes no Critter, so a change here does not reach it.
Critter hedgehogLook() {
  Critter c;
  c.fur = hex(0x9a6b45);
  c.belly = hex(0xf3d9b5);
  return c;
}

// Mother and young share colours and bones and differ in build: the young one has a smaller torso,
// a larger head, a cap and no pouch. Both are drawn in the same 100-unit frame, so their
// difference in height on the page has to come from the boxes they are given.
Critter kangarooLook(bool mother) {
  Critter c;
  c.fur = mother ? hex(0xd98a4a) : hex(0xe89a55);
  c.belly = hex(0xf8dcb4);
  c.inner = hex(0xf2a08a);
  c.nose = hex(0x4a2a1a);
  c.ears = Critter::Ears::Long;
  c.tail = Critter::Tail::Thick;
  c.earSize = 1.0;
  c.snout = 0.8;
  // The long foot and heavy lower leg go with the thick tail, whose tip critter() keeps on the
  // same ground line these bones stand on.
  c.body.foot = 14;
  c.body.upperLeg = 8, c.body.lowerLeg = 10;
  c.body.legRoot = 6.5, c.body.legTip = 4.2;
  c.body.upperArm = 11, c.body.foreArm = 10, c.body.armRoot = 3.4, c.body.armTip = 2.6;
  c.bodyW = mother ? 21 : 18;
  c.bodyH = mother ? 27 : 23;
  c.headR = mother ? 19 : 21;
  c.pouch = mother;
  c.cap = !mother;
  c.capColor = hex(0x3fa85a);
  return c;
}

// The stub tail is painted in the belly colour, not the fur colour, so belly also decides how the
// tail looks.
Critter teddyLook() {
  Critter c;
  c.fur = hex(0xc98a4a);
  c.belly = hex(0xf2d2a0);
  c.inner = hex(0xe8b07a);
  c.nose = hex(0x4a2a1a);
  c.ears = Critter::Ears::Round;
  c.tail = Critter::Tail::Stub;
  c.earSize = 0.9;
  c.snout = 0.4;
  c.bowTie = true;
  return c;
}

// Small ears are filled wholly with the inner colour, so here inner is the ear colour and not a
// lining.
Critter wombatLook() {
  Critter c;
  c.fur = hex(0x8a7060);
  c.belly = hex(0xc8b0a0);
  c.inner = hex(0x6a5040);
  c.nose = hex(0x2a1a14);
  c.ears = Critter::Ears::Small;
  c.tail = Critter::Tail::None;
  c.bodyW = 24;
  c.snout = 0.3;
  c.scarf = true;
  c.scarfColor = hex(0xe8413c);
  return c;
}

// A noseSize above 1 switches critter() to its big-nose layout, which moves the mouth under the
// nose and spreads the eyes. The snout of 0 leaves out the muzzle, which would otherwise lie
// behind that nose.
Critter koalaLook() {
  Critter c;
  c.fur = hex(0x9aa3ad);
  c.belly = hex(0xe6e9ee);
  c.inner = hex(0xf7f7fa);
  c.nose = hex(0x2e2a33);
  c.ears = Critter::Ears::Fluffy;
  c.tail = Critter::Tail::None;
  c.earSize = 1.35;
  c.snout = 0;
  c.noseSize = 2.6;
  c.headR = 24;
  c.cap = true;
  c.capColor = hex(0x3a6ad8);
  return c;
}

// The narrow, tall torso makes the upright stance: 28 units either side of its centre at 66, so
// from 38 to 94. The inner colour fills the small ears and the thin tail.
Critter meerkatLook() {
  Critter c;
  c.fur = hex(0xd8b27a);
  c.belly = hex(0xf6e2bf);
  c.inner = hex(0x8a6a45);
  c.nose = hex(0x3a2a1a);
  c.ears = Critter::Ears::Small;
  c.tail = Critter::Tail::Thin;
  c.bodyW = 15;
  c.bodyH = 28;
  c.headR = 17;
  c.snout = 0.6;
  return c;
}

// tailTip is used only when tipped is set and the tail is bushy; with another tail shape both
// fields have no effect.
Critter foxLook() {
  Critter c;
  c.fur = hex(0xf0712c);
  c.belly = hex(0xfff2e2);
  c.inner = hex(0x5a2a18);
  c.nose = hex(0x2a1a14);
  c.ears = Critter::Ears::Pointy;
  c.tail = Critter::Tail::Bushy;
  c.tipped = true;
  c.tailTip = hex(0xfff6ec);
  c.earSize = 1.15;
  c.snout = 0.9;
  c.scarf = true;
  c.scarfColor = hex(0x3e8fd8);
  return c;
}

// Floppy ears are filled with the inner colour and so is the thin tail, which is why inner is a
// full brown here and not a pale ear lining.
Critter dogLook() {
  Critter c;
  c.fur = hex(0xd8a86a);
  c.belly = hex(0xfff6ea);
  c.inner = hex(0x8a5a34);
  c.nose = hex(0x2a1a14);
  c.ears = Critter::Ears::Floppy;
  c.tail = Critter::Tail::Thin;
  c.earSize = 1.1;
  c.snout = 0.8;
  c.scarf = true;
  c.scarfColor = hex(0xd83a3a);
  return c;
}

Critter bunnyLook() {
  Critter c;
  c.fur = hex(0xc8c4c8);
  c.belly = hex(0xf4f2f4);
  c.inner = hex(0xffb3c8);
  c.nose = hex(0xff7a9a);
  c.ears = Critter::Ears::Long;
  c.tail = Critter::Tail::Stub;
  c.earSize = 1.1;
  c.snout = 0.3;
  c.whiskers = true;
  return c;
}

// The tail tip repeats the belly colour, so the two should be changed together to keep the light
// parts matching.
Critter wolfLook() {
  Critter c;
  c.fur = hex(0x7d8696);
  c.belly = hex(0xd8dde6);
  c.inner = hex(0x3a404c);
  c.nose = hex(0x1a1a22);
  c.ears = Critter::Ears::Pointy;
  c.tail = Critter::Tail::Bushy;
  c.tipped = true;
  c.tailTip = hex(0xd8dde6);
  c.snout = 1.1;
  c.bodyW = 21;
  return c;
}

namespace {

PoseAngles critterPose(const Critter& c, Pose pose) {
  // Only the arm and its grip are replaced; legs, lean, head and far arm stay as the pose gave
  // them. The critter overload that takes PoseAngles does not come through here, so a caller with
  // its own angles has to set the holding arm itself.
  PoseAngles pa = poseAngles(pose);
  // The glowing pebble is held up in front of the chest, whatever else the pose does.
  if (c.holdsStone) pa.frontArm = {0.35, 1.5}, pa.frontGrip = Grip::Hold;
  return pa;
}

}  // namespace

// Repaints just the near arm, so that something drawn after the figure can still end up behind its
// hand. It solves the skeleton afresh, so the box, look, angles and facing must be the ones used
// for the figure, or the second arm will not cover the first.
void critterNearArm(cairo_t* cr, Box b, const Critter& c, const PoseAngles& pa, int facing) {
  enter(cr, b, 100, 100, facing);
  arm(cr, solve(c.body, pa).frontArm, c.body, pa.frontGrip, c.fur, c.fur, kLine);
  cairo_restore(cr);
}

void critter(cairo_t* cr, Box b, const Critter& c, Pose pose, int facing) {
  critter(cr, b, c, critterPose(c, pose), pose, facing);
}

// The angles place the joints, while the pose itself is read only for the face: mood, open mouth
// and tears. The two are separate so that in-between angles can be drawn with a named pose's
// expression. Painting runs from tail and far limbs through torso, ears and head to scarf, face,
// near arm and cap.
void critter(cairo_t* cr, Box b, const Critter& c, const PoseAngles& pa, Pose pose, int facing) {
  enter(cr, b, 100, 100, facing);
  const Proportions& body = c.body;
  const Joints j = solve(body, pa);
  // The body and the head are drawn in the frame they had upright on their feet, then carried to
  // their joints: the hips at (0, 76), the shoulders at (0, 52).
  const double bodyY = 66, headY = 30;
  const FigureFrame frame{j, {0, 76}, {0, 52}};
  const Mood mood = moodOf(c.mood, pose);
  const double hx = 3, hr = c.headR, es = c.earSize;
  frame.body(cr, [&] {
    // Tail behind everything.
    switch (c.tail) {
      case Critter::Tail::Thin:
        setRgb(cr, darker(c.inner, 0.6));
        // The first stroke is wider by an outline on each side and keeps the path, so the second,
        // narrower one runs along exactly the same curve.
        cairo_set_line_width(cr, 3 + kLine * 2);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        cairo_move_to(cr, -12, bodyY + 14);
        cairo_curve_to(cr, -40, bodyY + 24, -48, bodyY - 4, -36, bodyY - 20);
        cairo_stroke_preserve(cr);
        setRgb(cr, c.inner);
        cairo_set_line_width(cr, 3);
        cairo_stroke(cr);
        break;
      case Critter::Tail::Bushy: {
        cairo_move_to(cr, -10, bodyY + 16);
        cairo_curve_to(cr, -40, bodyY + 26, -56, bodyY - 10, -44, bodyY - 34);
        cairo_curve_to(cr, -38, bodyY - 20, -26, bodyY - 6, -8, bodyY + 4);
        cairo_close_path(cr);
        paint(cr, c.fur, kLine);
        if (c.tipped) {
          // The tail's outline is traced again as a clip, so the tip's round patch is cut off at
          // the tail's edge. The curve numbers must stay equal to those above, and the save and
          // restore keep the clip from cutting the rest of the figure.
          cairo_save(cr);
          cairo_move_to(cr, -10, bodyY + 16);
          cairo_curve_to(cr, -40, bodyY + 26, -56, bodyY - 10, -44, bodyY - 34);
          cairo_curve_to(cr, -38, bodyY - 20, -26, bodyY - 6, -8, bodyY + 4);
          cairo_close_path(cr);
          cairo_clip(cr);
          blob(cr, -46, bodyY - 30, 10, 11, c.tailTip, 0);
          cairo_restore(cr);
        }
        break;
      }
      case Critter::Tail::Thick: {
        // The tail's tip rests on the ground however high the hips are: sitting, it would sink
        // below the picture's bottom edge, hopping it would hang in the air.
        const double tipX = -45;
        // The tail is drawn in the torso's frame, which is turned by the lean and moved with the
        // hips, so the height is solved backwards for a tip one unit below the ground line.
        // Upright, with hips at 76 and ground at 96, tipY is 97; with the hips 10 lower it is 87,
        // which lands on 97 again. The division needs a lean well short of a quarter turn.
        const double tipY = 76 + (body.ground + 1 - j.pelvis.y - tipX * std::sin(j.lean)) / std::cos(j.lean);
        cairo_move_to(cr, -8, bodyY + 2);
        cairo_curve_to(cr, -30, bodyY + 12, -40, tipY - 8, tipX, tipY);
        cairo_curve_to(cr, -32, tipY - 2, -20, bodyY + 26, -4, bodyY + 20);
        cairo_close_path(cr);
        paint(cr, c.fur, kLine);
        break;
      }
      case Critter::Tail::Stub:
        blob(cr, -19, bodyY + 12, 7, 7, c.belly, kLine);
        break;
      case Critter::Tail::None:
        break;
    }
  });
  // The far limbs first, a shade darker, then the near leg.
  const Rgb footFur = darker(c.fur, 0.85), farFur = darker(c.fur, 0.9);
  // Both feet use the same darker fur, so only the leg above tells far from near. Legs are painted
  // before the torso, which then covers the tops of the thighs.
  leg(cr, j.backLeg, body, farFur, footFur, kLine);
  if (c.arms) arm(cr, j.backArm, body, pa.backGrip, farFur, farFur, kLine);
  leg(cr, j.frontLeg, body, c.fur, footFur, kLine);
  frame.body(cr, [&] {
    // Body and belly.
    blob(cr, 0, bodyY, c.bodyW, c.bodyH, c.fur, kLine);
    blob(cr, 3, bodyY + 4, c.bodyW * 0.62, c.bodyH * 0.68, c.belly, 0);
    if (c.pouch) {
      setRgb(cr, darker(c.belly, 0.7));
      cairo_set_line_width(cr, kLine);
      cairo_arc(cr, 3, bodyY + 6, c.bodyW * 0.5, 0.2, kPi - 0.2);
      cairo_stroke(cr);
    }
  });
  frame.head(cr, [&] {
    // Head with ears.
    auto earsBehind = [&] {
      // These ears go on before the head, so the head hides their roots. Floppy ears do nothing
      // here because they hang over the head and are drawn after it.
      switch (c.ears) {
        case Critter::Ears::Round:
          blob(cr, hx - hr * 0.7, headY - hr * 0.75, 11 * es, 11 * es, c.fur, kLine);
          blob(cr, hx - hr * 0.7, headY - hr * 0.75, 6.5 * es, 6.5 * es, c.inner, 0);
          blob(cr, hx + hr * 0.6, headY - hr * 0.85, 11 * es, 11 * es, c.fur, kLine);
          blob(cr, hx + hr * 0.6, headY - hr * 0.85, 6.5 * es, 6.5 * es, c.inner, 0);
          break;
        case Critter::Ears::Pointy:
          for (double sx : {-0.55, 0.55}) {
            double ex = hx + sx * hr;
            cairo_move_to(cr, ex - 9 * es, headY - hr * 0.5);
            // The small sideways shift has the sign of the ear's side, so both tips lean outwards.
            // An earSize of 1.15 puts the tip 18.4 units above the top of the head, with the
            // lining stopping 6.9 units below it.
            cairo_line_to(cr, ex + sx * 4, headY - hr - 16 * es);
            cairo_line_to(cr, ex + 9 * es, headY - hr * 0.55);
            cairo_close_path(cr);
            paint(cr, c.fur, kLine);
            cairo_move_to(cr, ex - 5 * es, headY - hr * 0.6);
            cairo_line_to(cr, ex + sx * 4, headY - hr - 10 * es);
            cairo_line_to(cr, ex + 5 * es, headY - hr * 0.62);
            cairo_close_path(cr);
            paintFlat(cr, c.inner);
          }
          break;
        case Critter::Ears::Long:
          for (double sx : {-0.45, 0.4}) {
            double ex = hx + sx * hr;
            cairo_save(cr);
            // The origin moves to the ear's root first, so the turn swings the ear about where it
            // joins the head. The sign of sx makes the left ear lean left and the right one right.
            cairo_translate(cr, ex, headY - hr * 0.7);
            cairo_rotate(cr, sx * 0.35);
            blob(cr, 0, -14 * es, 6.5 * es, 17 * es, c.fur, kLine);
            blob(cr, 0, -13 * es, 3.5 * es, 12 * es, c.inner, 0);
            cairo_restore(cr);
          }
          break;
        case Critter::Ears::Small:
          blob(cr, hx - hr * 0.75, headY - hr * 0.55, 5, 5, c.inner, kLine);
          blob(cr, hx + hr * 0.75, headY - hr * 0.55, 5, 5, c.inner, kLine);
          break;
        case Critter::Ears::Fluffy:
          // Big round ears out at the sides, with white tufts: the koala's.
          for (double sx : {-1.0, 1.0}) {
            double ex = hx + sx * hr * 0.95, ey = headY - hr * 0.55;
            blob(cr, ex, ey, 12 * es, 11 * es, c.fur, kLine);
            for (int k = 0; k < 5; ++k) {
              // Five tufts fan from -1.2 to 1.2 radians around the sideways direction, and
              // multiplying the cosine by sx points each fan away from the head.
              double a = -1.2 + k * 0.6;
              blob(cr, ex + sx * std::cos(a) * 4 * es, ey + std::sin(a) * 4 * es, 4 * es, 3.2 * es, c.inner,
                   0);
            }
          }
          break;
        case Critter::Ears::Floppy:
        case Critter::Ears::None:
          break;
      }
    };
    earsBehind();
    blob(cr, hx, headY, hr, hr * 0.95, c.fur, kLine);
    if (c.ears == Critter::Ears::Floppy) {
      for (double sx : {-1.0, 0.8}) {
        cairo_save(cr);
        cairo_translate(cr, hx + sx * hr * 0.85, headY - hr * 0.3);
        // The ear hangs below its pivot, so a turn with the sign of its side brings the lower end
        // in towards the face instead of sticking out.
        cairo_rotate(cr, sx * 0.25);
        blob(cr, 0, 9 * es, 6.5 * es, 13 * es, c.inner, kLine);
        cairo_restore(cr);
      }
    }
  });
  frame.body(cr, [&] {
    if (c.scarf) {
      // The height comes from the top of the torso, so a taller body lifts the scarf with it. It
      // is drawn in the body's frame after the head, which lets it cover the chin, and before the
      // face, so the snout still lies over it.
      double sy = bodyY - c.bodyH + 3;
      rrectPath(cr, -c.bodyW * 0.9, sy - 3, c.bodyW * 1.8, 7, 3.5);
      paint(cr, c.scarfColor, kLine);
      cairo_move_to(cr, -6, sy + 2);
      cairo_line_to(cr, -12, sy + 16);
      cairo_line_to(cr, -3, sy + 14);
      cairo_close_path(cr);
      paint(cr, c.scarfColor, kLine);
    }
    if (c.bowTie) {
      double by = bodyY - c.bodyH + 4;
      for (int sx : {-1, 1}) {
        cairo_move_to(cr, 2, by);
        cairo_line_to(cr, 2 + sx * 9, by - 5);
        cairo_line_to(cr, 2 + sx * 9, by + 5);
        cairo_close_path(cr);
        paint(cr, hex(0x3a7ad8), kLine * 0.8);
      }
      blob(cr, 2, by, 2.5, 2.5, hex(0x3a7ad8), kLine * 0.6);
    }
  });
  frame.head(cr, [&] {
    // Face: the snout points the way the figure faces; a turned head carries it further round.
    cairo_translate(cr, pa.headTurn * hr * 0.15, 0);
    double sn = c.snout;
    double sx0 = hx + hr * 0.45, sy0 = headY + hr * 0.3;
    // With a big nose the mouth can no longer hang from the end of the snout, so this starting
    // point moves back towards the middle of the face before the mouth and whiskers use it.
    if (c.noseSize > 1) sx0 = hx + hr * 0.2 - 6;
    blob(cr, hx + hr * 0.1, headY + hr * 0.35, hr * 0.62, hr * 0.45, c.belly, 0);
    if (sn > 0.3) blob(cr, sx0 + 4 * sn, sy0, 6 + 7 * sn, 6.5, c.belly, kLine);
    if (c.noseSize > 1) {
      blob(cr, hx + hr * 0.2, headY + hr * 0.22, 2.6 * c.noseSize, 3.4 * c.noseSize, c.nose, kLine * 0.6);
      blob(cr, hx + hr * 0.1, headY + hr * 0.05, 0.9 * c.noseSize, 0.7 * c.noseSize, hex(0x8a8a9a), 0);
      // The mouth is placed at sy0 + 6, so taking 4 off the nose's lower edge leaves it 2 units
      // below the nose, whatever the nose's size.
      sy0 = headY + hr * 0.22 + 3.4 * c.noseSize - 4;
    } else {
      blob(cr, sx0 + 4 + 11 * sn, sy0 - 2, 3.6, 3, c.nose, kLine * 0.6);
    }
    // The order is left eye x and y, right eye x and y, eye radius, then mouth x, y and width. For
    // a head radius of 24 the eyes fall at about 0.1 and 13.8, which a koala-sized nose would
    // overlap; the spread below moves them to about -7.1 and 22.2.
    FaceSpots spots{hx - hr * 0.12, headY - hr * 0.1, hx + hr * 0.45, headY - hr * 0.14,
                    hr * 0.21,      sx0 + 2 + 4 * sn, sy0 + 6,        7};
    // A big middle nose pushes the eyes apart.
    if (c.noseSize > 1)
      spots.lx = hx - hr * 0.42, spots.rx = hx + hr * 0.8, spots.ly = spots.ry = headY - hr * 0.22;
    moodFace(cr, spots, mood, 0.45, pa.gazeY, hex(0x3a2a20), c.fur, kLine * 0.8,
             pose == Pose::Cheer || pose == Pose::Wave);
    // Tears follow the face because they use the final eye positions and must lie over what
    // moodFace painted.
    if (pose == Pose::Cry) tears(cr, spots);
    cheeks(cr, hx - hr * 0.45, hx + hr * 0.75, headY + hr * 0.3, hr * 0.2);
    if (c.whiskers) {
      setRgb(cr, darker(c.fur, 0.45));
      cairo_set_line_width(cr, kLine * 0.5);
      // All three whiskers are on the snout's side. They start 2 units apart and end 5 apart, so
      // they fan out, and one stroke after the loop draws them together.
      for (int i = -1; i <= 1; i++) {
        cairo_move_to(cr, sx0 + 10 * sn, sy0 + 1 + i * 2);
        cairo_line_to(cr, sx0 + 22 * sn + 6, sy0 + i * 5);
      }
      cairo_stroke(cr);
    }
  });
  // The near arm in front of everything but the face it must never cross.
  if (c.arms) arm(cr, j.frontArm, body, pa.frontGrip, c.fur, c.fur, kLine);
  // The joints are in the figure's own units, outside the head and body frames, so the stone can
  // be placed straight from the hand. It comes after the arm and hides the fingertips.
  const Point hand = j.frontArm.tip;
  if (c.holdsStone) {
    glow(cr, hand.x + 2, hand.y - 4, 22, hex(0x9ff5ff), 0.8);
    blob(cr, hand.x + 2, hand.y - 4, 9, 7, hex(0x8fe8e0), kLine);
    blob(cr, hand.x, hand.y - 6, 3, 2, hex(0xffffff), 0);
  }
  frame.head(cr, [&] {
    if (c.cap) {
      cairo_save(cr);
      // The cap goes on last, so a raised near arm passes behind it. Its position and width follow
      // the head radius, and the slight turn tilts it about a point near the crown.
      cairo_translate(cr, hx, headY - hr * 0.78);
      cairo_rotate(cr, -0.15);
      cairo_arc(cr, 0, 6, hr * 0.62, M_PI, 2 * M_PI);
      cairo_close_path(cr);
      paint(cr, c.capColor, kLine);
      rrectPath(cr, -hr * 0.9, 3, hr * 1.1, 5, 2.5);
      paint(cr, c.capColor, kLine);
      cairo_restore(cr);
    }
  });
  cairo_restore(cr);
}

void owl(cairo_t* cr, Box b, Pose pose, int facing) {
  bool fly = pose == Pose::Fly;
  // Spread wings need a wider frame, so the same box gives a smaller owl in flight. A box of 80 by
  // 100 draws her at scale 1 standing but at about 0.53 flying, so the caller must widen the box
  // to keep her size.
  enter(cr, b, fly ? 150 : 80, fly ? 110 : 100, facing);
  Rgb feathers = hex(0xa0703f), belly = hex(0xf6e4c4), wing = hex(0x7f5530);
  double cy = fly ? 58 : 56;
  if (fly) {
    // Spread wings are painted before the body, which hides where they join. Folded wings come
    // after it, further down, because they lie over her sides.
    for (int s : {-1, 1}) {
      cairo_move_to(cr, s * 14, cy - 12);
      cairo_curve_to(cr, s * 40, cy - 50, s * 70, cy - 40, s * 74, cy - 28);
      cairo_curve_to(cr, s * 62, cy - 18, s * 60, cy - 10, s * 54, cy - 6);
      cairo_curve_to(cr, s * 46, cy - 2, s * 40, cy + 2, s * 16, cy + 8);
      cairo_close_path(cr);
      paint(cr, wing, kLine);
    }
  }
  blob(cr, 0, cy, 28, 38, feathers, kLine);
  blob(cr, 0, cy + 10, 18, 24, belly, 0);
  setRgb(cr, darker(belly, 0.75));
  cairo_set_line_width(cr, kLine * 0.6);
  for (int r = 0; r < 3; r++)
    for (int k = -1; k <= 1; k++) {
      // Middle-row feathers are shifted 4 units sideways, so the rows interlock like tiles.
      cairo_arc(cr, k * 8 + (r % 2) * 4 - 2, cy + 2 + r * 9, 3.5, 0.2, kPi - 0.2);
      // Without a new sub-path, the next cairo_arc would draw a straight line from the end of this
      // feather to the start of the following one.
      cairo_new_sub_path(cr);
    }
  cairo_stroke(cr);
  if (!fly) {
    for (int s : {-1, 1}) {
      cairo_move_to(cr, s * 24, cy - 16);
      cairo_curve_to(cr, s * 36, cy, s * 32, cy + 24, s * 18, cy + 34);
      cairo_curve_to(cr, s * 22, cy + 16, s * 20, cy, s * 24, cy - 16);
      cairo_close_path(cr);
      paint(cr, wing, kLine);
    }
  }
  // Ear tufts and face disc.
  for (int s : {-1, 1}) {
    cairo_move_to(cr, s * 10, cy - 32);
    cairo_line_to(cr, s * 26, cy - 48);
    cairo_line_to(cr, s * 24, cy - 26);
    cairo_close_path(cr);
    paint(cr, feathers, kLine);
  }
  blob(cr, -10, cy - 18, 13, 12, hex(0xf7e6d6), kLine * 0.7);
  blob(cr, 10, cy - 18, 13, 12, hex(0xf7e6d6), kLine * 0.7);
  // Sleep and Fly are the only poses that change the owl; any other one draws her standing with
  // open eyes.
  double open = pose == Pose::Sleep ? 0 : 1;
  eye(cr, -10, cy - 18, 9, open, 0.3, 0, hex(0xf2a41c));
  eye(cr, 10, cy - 18, 9, open, 0.3, 0, hex(0xf2a41c));
  cairo_move_to(cr, -4, cy - 10);
  cairo_line_to(cr, 4, cy - 10);
  cairo_line_to(cr, 0, cy - 2);
  cairo_close_path(cr);
  paint(cr, hex(0xffb23c), kLine * 0.7);
  cheeks(cr, -20, 20, cy - 8, 5);
  // Her little green shawl.
  cairo_move_to(cr, -24, cy - 4);
  cairo_curve_to(cr, -10, cy + 6, 10, cy + 6, 24, cy - 4);
  cairo_line_to(cr, 20, cy + 4);
  cairo_curve_to(cr, 8, cy + 12, -8, cy + 12, -20, cy + 4);
  cairo_close_path(cr);
  paint(cr, hex(0x4fa85a), kLine * 0.8);
  cairo_move_to(cr, -2, cy + 8);
  cairo_line_to(cr, 4, cy + 20);
  cairo_line_to(cr, 8, cy + 8);
  cairo_close_path(cr);
  paint(cr, hex(0x4fa85a), kLine * 0.8);
  for (int s : {-1, 1}) {
    blob(cr, s * 8, cy + 38, 6, 3.5, hex(0xffb23c), kLine * 0.7);
  }
  cairo_restore(cr);
}

void hedgehog(cairo_t* cr, Box b, Pose pose, int facing, Mood mood) {
  enter(cr, b, 120, 100, facing);
  Rgb spikes = hex(0x7a5236), face = hex(0xf0d2aa);
  // The feet stay at y = 96 and only the body rises, so a hop shows as 4 more units between body
  // and feet.
  double by = pose == Pose::Hop ? 58 : 62;
  blob(cr, -18, 96, 8, 4, darker(face, 0.8), kLine);
  blob(cr, 16, 96, 8, 4, darker(face, 0.8), kLine);
  // Spikes as a jagged crown over the back.
  cairo_move_to(cr, 30, by - 26);
  int n = 13;
  // Each step adds a valley and then a spike, from just above the right-hand horizontal, over the
  // back, to just below the left. Angles are negative because y points down. The valley comes 0.12
  // radians before its spike, which makes the points lean forwards.
  for (int i = 0; i <= n; i++) {
    double a = -0.3 - i * (kPi * 0.95) / n;
    double ro = 52, ri = 40;
    cairo_line_to(cr, -6 + std::cos(a - 0.12) * ri, by + std::sin(a - 0.12) * ri * 0.85);
    cairo_line_to(cr, -6 + std::cos(a) * ro * 1.05, by + std::sin(a) * ro * 0.9);
  }
  cairo_line_to(cr, -40, by + 16);
  cairo_line_to(cr, 10, by);
  cairo_close_path(cr);
  paint(cr, spikes, kLine, 0.3);
  setRgb(cr, hex(0xd8b58a));
  // The light dots repeat the spike angles and sit a little inside the points, leaving out the
  // first and last spike. A change to the count or the angle formula has to be made in both loops.
  for (int i = 1; i < n; i++) {
    double a = -0.3 - i * (kPi * 0.95) / n;
    cairo_arc(cr, -6 + std::cos(a) * 52 * 1.0, by + std::sin(a) * 52 * 0.86, 2.2, 0, 2 * kPi);
    cairo_fill(cr);
  }
  blob(cr, -4, by, 44, 32, hex(0x9a6b45), kLine);
  // Face cone to the right.
  cairo_move_to(cr, 14, by - 22);
  cairo_curve_to(cr, 34, by - 24, 50, by - 2, 56, by + 8);
  cairo_curve_to(cr, 50, by + 20, 30, by + 30, 10, by + 28);
  cairo_close_path(cr);
  paint(cr, face, kLine);
  blob(cr, -2, by + 12, 22, 16, face, 0);
  blob(cr, 57, by + 6, 4.5, 4, hex(0x2a1a14), kLine * 0.6);
  mood = moodOf(mood, pose);
  // The happy face uses the plain eye and smile; other moods go through the profile face. moodOf
  // has to run first, since a sleeping, scared or crying pose takes a happy hedgehog out of this
  // branch.
  if (mood == Mood::Happy) {
    eye(cr, 30, by - 6, 5.5, 1, 0.5, 0, hex(0x2a1a14));
    mouthSmile(cr, 42, by + 14, 8, pose == Pose::Hop || pose == Pose::Cheer);
  } else {
    // Seen from the side: one eye and its brow.
    profileMoodFace(cr, {30, by - 6, 5.5, 1, 42, by + 14, 8}, mood, 0.5, mood == Mood::Surprised ? -0.4 : 0,
                    hex(0x2a1a14), face, kLine * 0.8);
  }
  cheeks(cr, 24, 44, by + 8, 5);
  blob(cr, 18, by + 4, 7, 4.5, face, kLine * 0.8);
  // His small blue cap.
  cairo_move_to(cr, 12, by - 22);
  cairo_curve_to(cr, 14, by - 40, 40, by - 40, 42, by - 22);
  cairo_close_path(cr);
  paint(cr, hex(0x3a7ad8), kLine);
  rrectPath(cr, 30, by - 26, 22, 6, 3);
  paint(cr, hex(0x3a7ad8), kLine);
  cairo_restore(cr);
}

void bird(cairo_t* cr, Box b, Rgb body, Pose pose, int facing) {
  bool fly = pose == Pose::Fly;
  enter(cr, b, 100, fly ? 90 : 80, facing);
  double cy = fly ? 50 : 48;
  cairo_move_to(cr, -24, cy);
  cairo_line_to(cr, -44, cy - 10);
  cairo_line_to(cr, -42, cy + 6);
  cairo_close_path(cr);
  paint(cr, darker(body, 0.85), kLine);
  // In flight the far wing is drawn before the body and the near one after it, so the body sits
  // between them. Otherwise a single folded wing lies on the body, and the legs are added.
  if (fly) {
    cairo_move_to(cr, -6, cy - 6);
    cairo_curve_to(cr, -20, cy - 46, -40, cy - 46, -46, cy - 40);
    cairo_curve_to(cr, -30, cy - 26, -20, cy - 12, -10, cy + 2);
    cairo_close_path(cr);
    paint(cr, darker(body, 0.8), kLine);
  }
  blob(cr, 0, cy, 26, 22, body, kLine);
  blob(cr, 4, cy + 8, 15, 11, lighter(body, 0.55), 0);
  blob(cr, 18, cy - 16, 15, 14, body, kLine);
  eye(cr, 22, cy - 19, 5, pose == Pose::Sleep ? 0 : 1, 0.5, 0, hex(0x2a1a14));
  cairo_move_to(cr, 30, cy - 18);
  cairo_line_to(cr, 42, cy - 13);
  cairo_line_to(cr, 30, cy - 9);
  cairo_close_path(cr);
  paint(cr, hex(0xffb23c), kLine * 0.7);
  cheeks(cr, 14, 28, cy - 10, 4);
  if (!fly) {
    cairo_move_to(cr, -12, cy - 4);
    cairo_curve_to(cr, 0, cy - 10, 10, cy + 2, 4, cy + 14);
    cairo_curve_to(cr, -6, cy + 12, -14, cy + 6, -12, cy - 4);
    cairo_close_path(cr);
    paint(cr, darker(body, 0.8), kLine);
    limb(cr, {{-4, cy + 20}, {-6, cy + 30}}, 2, hex(0xffb23c));
    limb(cr, {{6, cy + 20}, {6, cy + 30}}, 2, hex(0xffb23c));
  } else {
    cairo_move_to(cr, 2, cy - 6);
    cairo_curve_to(cr, 10, cy - 50, 34, cy - 50, 40, cy - 44);
    cairo_curve_to(cr, 26, cy - 30, 20, cy - 14, 12, cy + 2);
    cairo_close_path(cr);
    paint(cr, darker(body, 0.9), kLine);
  }
  cairo_restore(cr);
}

namespace {

// The chain comes in by value, so the solved joints stay as they were. Moving all three points by
// the same amount keeps the bone lengths and the bend.
Chain shifted(Chain c, double dx, double dy) {
  for (Point* p : {&c.root, &c.joint, &c.tip}) p->x += dx, p->y += dy;
  return c;
}

// How far a figure drawn round fixed hips sinks in a pose that sits, so that it rests on its
// seat rather than floating over its folded legs.
double seatedDrop(const Proportions& body, const PoseAngles& pose) {
  if (pose.support != Support::Seat) return 0;
  // The result is how much lower the hips are than when standing: standing hips at 60 and seated
  // ones at 80 give 20. Poses that are not seated return 0 even if their hips dip.
  return solve(body, pose).pelvis.y - solve(body, poseAngles(Pose::Stand)).pelvis.y;
}

}  // namespace

Proportions emuProportions() {
  Proportions p;
  // These are long thin legs with the lower bone longer than the upper. emu() takes only its legs
  // from this skeleton and draws the body, neck and head at fixed places.
  p.upperLeg = 17, p.lowerLeg = 19, p.legRoot = 2.8, p.legTip = 1.9;
  p.foot = 5, p.footHeight = 2, p.hipX = 4;
  p.upperArm = 8, p.foreArm = 7, p.armRoot = 2, p.armTip = 1.5, p.hand = 1.5;
  p.shoulderX = 4, p.spine = 12, p.neck = 24, p.seat = 8;
  p.ground = 98;
  return p;
}

void emu(cairo_t* cr, Box b, Pose pose, int facing) {
  enter(cr, b, 80, 100, facing);
  Rgb body = hex(0x6a6a74), neck = hex(0x8a8ab0), legs = hex(0xc9a06a);
  // The long legs are the shared skeleton's, bending at the knee in the pose, hung from the hips
  // under the feathers (at 58); an emu has wings too small to show, so no arms.
  const Proportions bones = emuProportions();
  const PoseAngles pa = poseAngles(pose);
  const Joints j = solve(bones, pa);
  // The drop moves the whole bird, and the shift below pins the hips to (0, 58). For a seated pose
  // the two add up to 58 minus the standing hip height, the same shift as when standing, so the
  // body comes down and the feet keep their level.
  cairo_translate(cr, 0, seatedDrop(bones, pa));
  const double dx = -j.pelvis.x, dy = 58 - j.pelvis.y;
  leg(cr, shifted(j.backLeg, dx, dy), bones, darker(legs, 0.88), darker(legs, 0.88), kLine * 0.8);
  leg(cr, shifted(j.frontLeg, dx, dy), bones, legs, legs, kLine * 0.8);
  // The body goes over the tops of the legs and hides that they are hung on separately.
  blob(cr, -4, 48, 28, 18, body, kLine);
  setRgb(cr, darker(body, 0.7));
  cairo_set_line_width(cr, kLine * 0.7);
  for (int i = 0; i < 5; i++) {
    cairo_move_to(cr, -22 + i * 8, 42);
    cairo_curve_to(cr, -20 + i * 8, 50, -24 + i * 8, 56, -26 + i * 8, 60);
  }
  cairo_stroke(cr);
  limb(cr, {{14, 40}, {18, 24}, {16, 12}}, 7, neck);
  blob(cr, 18, 10, 9, 8, neck, kLine);
  eye(cr, 20, 8, 3.5, pose == Pose::Sleep ? 0 : 1, 0.5, 0, hex(0x2a1a14));
  cairo_move_to(cr, 25, 8);
  cairo_line_to(cr, 36, 12);
  cairo_line_to(cr, 25, 14);
  cairo_close_path(cr);
  paint(cr, hex(0x4a3a30), kLine * 0.6);
  cheeks(cr, 14, 22, 13, 3);
  for (int i = 0; i < 5; i++) blob(cr, 12 + i * 2.2, 28 + i * 1.5, 2, 2, hex(0x3a8ad8), 0.6);
  cairo_restore(cr);
}

void butterfly(cairo_t* cr, double cx, double cy, double size, Rgb wings, double open) {
  double s = size / 100;
  cairo_save(cr);
  cairo_translate(cr, cx, cy);
  cairo_scale(cr, s, s);
  for (int side : {-1, 1}) {
    cairo_save(cr);
    // Opening and closing is a sideways squeeze: 1 gives full width, 0.5 gives 65 percent and 0
    // gives 30. Keeping it above zero matters, as cairo cannot use a scale of 0. The negative side
    // mirrors the wing, and the body is drawn outside this scale so it keeps its width.
    cairo_scale(cr, side * (0.3 + 0.7 * open), 1);
    blob(cr, 22, -14, 24, 20, wings, 2.5);
    blob(cr, 18, 16, 17, 15, lighter(wings, 0.25), 2.5);
    blob(cr, 26, -16, 8, 7, hex(0xfff3c2), 0);
    cairo_restore(cr);
  }
  blob(cr, 0, 2, 5, 24, hex(0x4a2e4a), 2);
  setRgb(cr, hex(0x4a2e4a));
  cairo_set_line_width(cr, 2.2);
  cairo_move_to(cr, -2, -20);
  cairo_curve_to(cr, -6, -32, -12, -36, -16, -38);
  cairo_move_to(cr, 2, -20);
  cairo_curve_to(cr, 6, -32, 12, -36, 16, -38);
  cairo_stroke(cr);
  cairo_restore(cr);
}

void bee(cairo_t* cr, Box b, int facing) {
  enter(cr, b, 120, 100, facing);
  blob(cr, -6, 34, 20, 24, hex(0xe8f6ff), kLine);
  blob(cr, 14, 30, 16, 20, hex(0xe8f6ff), kLine);
  blob(cr, 0, 64, 38, 28, hex(0xffc928), kLine);
  cairo_save(cr);
  // The clip must be the same ellipse as the body above. The stripes are plain rectangles taller
  // than the body, and only the clip gives them rounded ends.
  ellipsePath(cr, 0, 64, 38, 28);
  cairo_clip(cr);
  setRgb(cr, hex(0x3a2a1a));
  for (int i = -1; i <= 1; i++) cairo_rectangle(cr, i * 18 - 5, 30, 9, 70);
  cairo_fill(cr);
  cairo_restore(cr);
  blob(cr, 40, 58, 18, 18, hex(0xffd94a), kLine);
  eye(cr, 45, 54, 6, 1, 0.5, 0, hex(0x2a1a14));
  mouthSmile(cr, 48, 64, 8, false);
  cheeks(cr, 38, 54, 62, 4);
  cairo_move_to(cr, -38, 64);
  cairo_line_to(cr, -50, 62);
  cairo_line_to(cr, -38, 70);
  cairo_close_path(cr);
  paint(cr, hex(0x3a2a1a), 1);
  cairo_restore(cr);
}

// Eyes at 0.05 or less turn the mood to sleepy before moodOf is asked, so a scared or crying pose
// still beats closed eyes. That order lets a switched-off robot be shown with eyesOpen at 0
// whatever its look says.
void robot(cairo_t* cr, Box b, const RobotLook& l, Pose pose, int facing, double eyesOpen) {
  bool fly = pose == Pose::Fly;
  enter(cr, b, fly ? 96 : 80, 104, facing);
  // The frame is 104 units tall so that the antenna's ball, which reaches above y = 0, has room.
  // Moving down by 4 keeps the wheels' lower edge, at 100, on the bottom of the box.
  cairo_translate(cr, 0, 4);
  if (fly) {
    // Moving to (0, 50), turning and moving back makes the robot lean forwards about his middle; a
    // bare rotate would swing him around the top of his head.
    cairo_translate(cr, 0, 50);
    cairo_rotate(cr, 0.22);
    cairo_translate(cr, 0, -50);
    for (int s : {-1, 1}) {
      cairo_move_to(cr, s * 12 - 6, 88);
      cairo_curve_to(cr, s * 12 - 8, 96, s * 12 - 2, 100, s * 12, 102);
      cairo_curve_to(cr, s * 12 + 2, 100, s * 12 + 8, 96, s * 12 + 6, 88);
      cairo_close_path(cr);
      paint(cr, hex(0xffb03a), 0, 0.4);
      glow(cr, s * 12, 92, 9, hex(0xfff0a0), 0.9);
    }
  }
  // Flying shows the wings even on a look without them.
  if (l.wings || fly) {
    // Tin wings on his back, white with orange edges.
    for (int s : {-1, 1}) {
      cairo_move_to(cr, s * 10, 50);
      cairo_curve_to(cr, s * 30, 26, s * 46, 20, s * 50, 26);
      cairo_curve_to(cr, s * 46, 40, s * 36, 56, s * 14, 66);
      cairo_close_path(cr);
      paint(cr, hex(0xf4f6fa), kLine);
      setRgb(cr, hex(0xffa03a));
      cairo_set_line_width(cr, 2.4);
      cairo_move_to(cr, s * 18, 46);
      cairo_curve_to(cr, s * 30, 34, s * 42, 28, s * 48, 28);
      cairo_stroke(cr);
    }
  }
  // Wheels (or legs).
  double spread = pose == Pose::Walk ? 16 : 11;
  if (l.wheels) {
    // Wheels ignore the pose; only the legs of the other branch step apart, from 11 to 16 units,
    // for walking.
    limb(cr, {{-8, 80}, {-10, 88}}, 6, darker(l.body, 0.8));
    limb(cr, {{8, 80}, {10, 88}}, 6, darker(l.body, 0.8));
    for (int s : {-1, 1}) {
      blob(cr, s * 11, 92, 8, 8, hex(0x3a3a4a), kLine);
      blob(cr, s * 11, 92, 3.5, 3.5, l.trim, 0);
    }
  } else {
    limb(cr, {{-8, 80}, {-spread, 92}}, 6, darker(l.body, 0.8));
    limb(cr, {{8, 80}, {spread, 92}}, 6, darker(l.body, 0.8));
    rrectPath(cr, -spread - 8, 90, 16, 8, 4);
    paint(cr, l.trim, kLine);
    rrectPath(cr, spread - 8, 90, 16, 8, 4);
    paint(cr, l.trim, kLine);
  }
  // Back arm.
  Pt back = {-30, 78};
  if (pose == Pose::Cheer) back = {-32, 22};
  if (fly) back = {-20, 60};
  // Tin arms bend at an elbow joint like everyone's, the elbow hanging below the straight line.
  jointedLimb(cr, bentArm({-22, 52}, {back.first, back.second}, 0.12), {3.4, 3.2, 3}, darker(l.body, 0.85),
              kLine);
  blob(cr, back.first, back.second, 5, 5, l.trim, kLine);
  // Body.
  rrectPath(cr, -24, 44, 48, 40, 10);
  paint(cr, l.body, kLine);
  rrectPath(cr, -14, 52, 28, 22, 5);
  paint(cr, lighter(l.body, 0.5), kLine * 0.7);
  const Rgb lights[] = {hex(0xff5a6e), hex(0xffd23f), hex(0x6ee07a)};
  for (int i = 0; i < 3; i++) {
    blob(cr, -8 + i * 8, 63, 3, 3, lights[i], kLine * 0.5);
  }
  // Neck, head, antenna.
  rrectPath(cr, -6, 40, 12, 6, 2);
  paint(cr, darker(l.body, 0.7), kLine * 0.6);
  setRgb(cr, darker(l.body, 0.5));
  cairo_set_line_width(cr, kLine * 1.2);
  cairo_move_to(cr, 0, 8);
  cairo_line_to(cr, 0, 0);
  cairo_stroke(cr);
  glow(cr, 0, -1, 9, l.glowc, 0.7);
  blob(cr, 0, -1, 4, 4, hex(0xff5a6e), kLine * 0.6);
  rrectPath(cr, -27, 6, 54, 36, 12);
  paint(cr, l.body, kLine);
  blob(cr, -28, 24, 4, 7, l.trim, kLine * 0.7);
  blob(cr, 28, 24, 4, 7, l.trim, kLine * 0.7);
  rrectPath(cr, -20, 12, 40, 24, 8);
  paint(cr, l.screen, kLine * 0.8, 0.1);
  // Glowing face on the screen.
  robotFace(cr, l, moodOf(eyesOpen > 0.05 ? l.mood : Mood::Sleepy, pose), eyesOpen,
            pose == Pose::Cheer || pose == Pose::Wave);
  glow(cr, -12, 30, 4, hex(0xff7a9a), 0.6);
  glow(cr, 17, 30, 4, hex(0xff7a9a), 0.6);
  // Front arm.
  Pt hand = {30, 78};
  // Poses not named here leave the hand hanging at (30, 78). Only the hand is chosen; bentArm
  // works out the elbow between it and the fixed shoulder.
  if (pose == Pose::Wave || pose == Pose::Cheer) hand = {34, 20};
  if (pose == Pose::Look) hand = {32, 34};
  if (fly) hand = {38, 50};
  jointedLimb(cr, bentArm({22, 52}, {hand.first, hand.second}, 0.12), {3.4, 3.2, 3}, l.body, kLine);
  blob(cr, hand.first, hand.second, 5.5, 5.5, l.trim, kLine);
  cairo_restore(cr);
}

// A child's bones, grown wider and stronger with the build (the grown-ups', the giant's).
Proportions kidProportions(const Kid& k) {
  Proportions p;
  const double b = k.build;
  // Lengths stay fixed while widths and side offsets scale with the build, so a strong figure is
  // broader but not taller in its frame. For the giant's 1.45 the shoulders go from 10.2 to about
  // 14.8 out and the leg bones stay at 12 and 11.5.
  p.upperLeg = 12, p.lowerLeg = 11.5;
  p.legRoot = 3.2 * b, p.legTip = 2.7 * b;
  p.foot = 5.5 * b, p.footHeight = 3.5;
  p.hipX = 5 * b, p.shoulderX = 10.2 * b;
  // The spine equals the gap between the hips at 70 and the shoulders at 46 that kid() gives its
  // FigureFrame, so the clothes meet the joints only while these agree.
  p.spine = 24, p.neck = 20;
  p.upperArm = 10.5, p.foreArm = 10;
  p.armRoot = 2.9 * b, p.armTip = 2.3 * b, p.hand = 3.6 * b;
  p.seat = k.dress ? 10 : 4;
  return p;
}

Kid adasLook() {
  Kid k;
  k.hair = hex(0x7a4a22);
  k.top = hex(0x4fb84a);
  k.bottom = hex(0x3d5a9e);
  k.shoes = hex(0xe8413c);
  return k;
}

// kid() paints a dress entirely in the top colour, so bottom matters only if the dress flag is
// taken away.
Kid majaLook() {
  Kid k;
  k.girl = true;
  k.dress = true;
  k.pigtails = true;
  k.hair = hex(0xf2c14e);
  k.top = hex(0xe8413c);
  k.bottom = hex(0xe8413c);
  k.shoes = hex(0xffd23f);
  k.ribbon = hex(0xffd23f);
  return k;
}

Kid inventorLook() {
  Kid k;
  k.girl = true;
  k.pigtails = true;
  k.goggles = true;
  k.hair = hex(0x3a2a2a);
  k.skin = hex(0xc98e62);
  k.top = hex(0xffb347);
  k.bottom = hex(0x4a6fa5);
  return k;
}

// The beard flag does more than add a beard: in kid() it also swaps the star on the shirt for a
// belt with a buckle and lowers the mouth.
Kid giantLook() {
  Kid k;
  k.beard = true;
  k.build = 1.45;
  k.hair = hex(0xb0562a);
  k.top = hex(0x4f9a4a);
  k.bottom = hex(0x7a5a3a);
  k.skin = hex(0xf5c9a0);
  return k;
}

// A girl without pigtails gets long hair behind the head, so leaving that flag unset is what gives
// her the loose hair under the crown.
Kid princessLook() {
  Kid k;
  k.girl = true;
  k.dress = true;
  k.crown = true;
  k.hair = hex(0xa0522d);
  k.top = hex(0xc77dff);
  k.bottom = hex(0xc77dff);
  return k;
}

// Makes a varied crowd from a number: colour cycles by 4, girl or boy by 2 and hair by 3, so looks
// repeat after 12. For n = 7 this gives the last colour, a girl in a dress and light hair. n must
// not be negative, or the array index would be too.
Kid villagerLook(int n) {
  Kid k;
  const uint32_t tops[] = {0x4a90d9, 0xe86a5c, 0x8fc45a, 0xf0b93a};
  k.top = hex(tops[n % 4]);
  k.girl = n % 2 == 1;
  k.dress = k.girl;
  k.bottom = k.dress ? k.top : hex(0x6a5a4a);
  k.hair = n % 3 == 0 ? hex(0x3a2a1a) : hex(0xc9842e);
  return k;
}

void kid(cairo_t* cr, Box b, const Kid& k, Pose pose, int facing, bool arms) {
  // The pose is passed on besides its angles because the face still depends on it.
  kid(cr, b, k, poseAngles(pose), pose, facing, arms);
}

void kid(cairo_t* cr, Box b, const Kid& k, const PoseAngles& pa, Pose pose, int facing, bool arms) {
  // The frame widens with the build, so width can become the limit. In a box of 52 by 100 a child
  // is drawn at scale 1 but the giant at about 0.69, so he needs a wider box to look big.
  double W = 52 * k.build;
  enter(cr, b, W, 100, facing);
  double bw = 12 * k.build;
  const Proportions body = kidProportions(k);
  const Joints j = solve(body, pa);
  // Clothes and head are drawn upright, hips at (0, 70) and shoulders at (0, 46), and carried to
  // their joints.
  const FigureFrame frame{j, {0, 70}, {0, 46}};
  // The far limbs, then the near leg; the near arm goes on last.
  const Rgb farTop = darker(k.top, 0.88);
  leg(cr, j.backLeg, body, darker(k.skin, 0.94), k.shoes, kLine);
  if (arms) arm(cr, j.backArm, body, pa.backGrip, farTop, k.skin, kLine);
  leg(cr, j.frontLeg, body, k.skin, k.shoes, kLine);
  frame.body(cr, [&] {
    // Clothes.
    if (k.dress) {
      // The dress comes after the legs and covers the thighs; its hem widens to about one and a
      // half times the waist.
      cairo_move_to(cr, -bw * 0.9, 42);
      cairo_line_to(cr, bw * 0.9, 42);
      cairo_curve_to(cr, bw * 1.1, 56, bw * 1.5, 68, bw * 1.55, 76);
      cairo_curve_to(cr, bw * 0.5, 80, -bw * 0.5, 80, -bw * 1.55, 76);
      cairo_curve_to(cr, -bw * 1.5, 68, -bw * 1.1, 56, -bw * 0.9, 42);
      cairo_close_path(cr);
      paint(cr, k.top, kLine);
      setRgb(cr, lighter(k.top, 0.6));
      for (int i = 0; i < 4; i++) {
        cairo_arc(cr, -bw + i * bw * 0.66, 70, 2, 0, 2 * kPi);
        cairo_fill(cr);
      }
    } else {
      rrectPath(cr, -bw, 60, bw * 2, 14, 4);
      paint(cr, k.bottom, kLine);
      // The shirt reaches down to 65 while the trousers start at 60, so the overlap leaves no gap
      // at the waist.
      rrectPath(cr, -bw, 41, bw * 2, 24, 7);
      paint(cr, k.top, kLine);
      if (k.beard) {
        rrectPath(cr, -bw, 60, bw * 2, 5, 2);
        paint(cr, hex(0x5a3a1a), kLine * 0.6);
        blob(cr, 0, 62.5, 3, 3, hex(0xffd23f), kLine * 0.5);
      } else {
        star(cr, 0, 52, 5 * k.build, lighter(k.top, 0.6), kLine * 0.5);
      }
    }
  });
  frame.head(cr, [&] {
    // The head grows with the square root of the build, more slowly than the shoulders: 15 units
    // for a child and about 18 for the giant, which makes him look large instead of just enlarged.
    double hy = 26, hr = 15 * std::sqrt(k.build);
    if (!k.noHead) {
      if (k.pigtails) {
        blob(cr, -hr - 2, hy + 2, 6, 9, k.hair, kLine);
        blob(cr, hr + 2, hy + 2, 6, 9, k.hair, kLine);
        blob(cr, -hr + 1, hy - 6, 3.5, 3, k.ribbon, kLine * 0.6);
        blob(cr, hr - 1, hy - 6, 3.5, 3, k.ribbon, kLine * 0.6);
      }
      if (k.girl && !k.pigtails) {
        rrectPath(cr, -hr - 2, hy - 6, hr * 2 + 4, hr * 1.6, 8);
        paint(cr, k.hair, kLine);
      }
      blob(cr, 0, hy, hr, hr, k.skin, kLine);
      // Hair cap.
      cairo_save(cr);
      // The arc is the upper half of a circle slightly larger than the head, so no skin shows
      // above the hair. The two curves then run back across the forehead as a fringe.
      cairo_arc(cr, 0, hy, hr + 1.2, kPi, 2 * kPi);
      cairo_curve_to(cr, hr, hy - 2, hr * 0.4, hy - hr * 0.45, 0, hy - hr * 0.5);
      cairo_curve_to(cr, -hr * 0.5, hy - hr * 0.3, -hr, hy - 4, -hr - 1.2, hy);
      cairo_close_path(cr);
      paint(cr, k.hair, kLine);
      cairo_restore(cr);
      if (!k.girl && !k.beard) {
        blob(cr, -2, hy - hr + 1, 5, 3, k.hair, kLine * 0.7);
      }
      const double ly = pa.gazeY;
      Mood mood = moodOf(k.mood, pose);
      // The mouth goes under the beard, so the face is drawn in two steps.
      FaceSpots spots{-5 * std::sqrt(k.build), hy + 1, 6 * std::sqrt(k.build), hy + 1, 3.1, 1, hy + 8.5, 6};
      if (k.beard) spots.my = hy + 9, spots.mw = 7;
      bool open = pose == Pose::Cheer || pose == Pose::Wave || pose == Pose::Throw;
      blob(cr, 1, hy + 5, 1.6, 1.3, darker(k.skin, 0.8), 0);
      if (k.beard) {
        cairo_move_to(cr, -hr * 0.85, hy + 4);
        cairo_curve_to(cr, -hr * 0.8, hy + hr * 1.6, hr * 0.8, hy + hr * 1.6, hr * 0.85, hy + 4);
        cairo_curve_to(cr, hr * 0.4, hy + 8, -hr * 0.4, hy + 8, -hr * 0.85, hy + 4);
        cairo_close_path(cr);
        paint(cr, k.hair, kLine);
      }
      // Eyes and mouth come after the beard, so the mouth stays visible on top of it.
      moodFace(cr, spots, mood, 0.35, ly, hex(0x4a3020), k.skin, kLine * 0.8, open);
      if (pose == Pose::Cry) tears(cr, spots);
      cheeks(cr, -9, 10, hy + 6, 3.5);
      if (k.goggles) {
        // The goggles rest on the forehead, 9 units above the middle of the head, and leave the
        // eyes free.
        for (int s : {-1, 1}) blob(cr, s * 6, hy - 9, 4.5, 3.8, hex(0x8fd8ff), kLine);
        setRgb(cr, hex(0x5a3a2a));
        cairo_set_line_width(cr, kLine);
        cairo_move_to(cr, -hr, hy - 9);
        cairo_line_to(cr, hr, hy - 9);
        cairo_stroke(cr);
      }
      if (k.crown) {
        cairo_move_to(cr, -9, hy - hr + 2);
        cairo_line_to(cr, -10, hy - hr - 9);
        cairo_line_to(cr, -4, hy - hr - 3);
        cairo_line_to(cr, 0, hy - hr - 11);
        cairo_line_to(cr, 4, hy - hr - 3);
        cairo_line_to(cr, 10, hy - hr - 9);
        cairo_line_to(cr, 9, hy - hr + 2);
        cairo_close_path(cr);
        paint(cr, hex(0xffd23f), kLine);
      }
    }
    if (k.fromBehind) {
      // A ball of hair slightly larger than the head covers the whole face drawn before it, while
      // pigtails still show at the sides. It is outside the noHead test, so it is drawn even when
      // the face is skipped.
      blob(cr, 0, hy + 1, hr * 1.02, hr * 1.02, k.hair, kLine);
    }
  });
  if (arms) arm(cr, j.frontArm, body, pa.frontGrip, k.top, k.skin, kLine);
  cairo_restore(cr);
}

Proportions knightProportions() {
  Proportions p;
  p.upperLeg = 12, p.lowerLeg = 11.5;
  p.legRoot = 3.9, p.legTip = 3.4;
  p.foot = 6.5, p.footHeight = 3.5;
  p.hipX = 6, p.shoulderX = 12;
  // As for the children, the spine must match the 70 and 46 anchors in knight(). The legs are as
  // long as a child's; the armour shows in thicker limbs and wider shoulders.
  p.spine = 24, p.neck = 21;
  p.upperArm = 9.5, p.foreArm = 9;
  p.armRoot = 3.3, p.armTip = 2.8, p.hand = 4;
  p.seat = 4;
  return p;
}

void sword(cairo_t* cr, double hiltX, double hiltY, double len, double angle) {
  cairo_save(cr);
  cairo_translate(cr, hiltX, hiltY);
  // At angle 0 the blade points straight up, and positive angles tip it towards the right. The
  // origin is inside the grip, so passing a hand's position puts the sword in that hand, and len
  // is the distance from there to the point.
  cairo_rotate(cr, angle);
  double w = len * 0.07;
  // The outline follows the length but never drops below 1.5, so a small sword keeps a visible
  // edge: a length of 46 would give only 0.69, while 200 gives 3.
  double ln = std::max(1.5, len * 0.015);
  cairo_move_to(cr, -w / 2, -len * 0.12);
  cairo_line_to(cr, -w / 2, -len * 0.92);
  cairo_line_to(cr, 0, -len);
  cairo_line_to(cr, w / 2, -len * 0.92);
  cairo_line_to(cr, w / 2, -len * 0.12);
  cairo_close_path(cr);
  paint(cr, hex(0xdfe8f2), ln, 0.4);
  rrectPath(cr, -w * 2, -len * 0.14, w * 4, w * 0.8, w * 0.3);
  paint(cr, hex(0xf2c14e), ln);
  rrectPath(cr, -w * 0.45, -len * 0.1, w * 0.9, len * 0.14, w * 0.3);
  paint(cr, hex(0x7a4a22), ln);
  blob(cr, 0, len * 0.05, w * 0.7, w * 0.7, hex(0xf2c14e), ln);
  cairo_restore(cr);
}

void knight(cairo_t* cr, Box b, Pose pose, int facing, bool withSword, Mood mood) {
  enter(cr, b, 64, 104, facing);
  // The frame has 4 units more than the figure's 100, and this shift spends them above the helmet,
  // where the plume rises past y = 0.
  cairo_translate(cr, 0, 4);
  Rgb steel = hex(0xc9d3de), blue = hex(0x2fa4ff), gold = hex(0xf2c14e);
  PoseAngles pa = poseAngles(pose);
  // The sword is held up before him, whatever his legs do.
  if (withSword) pa.frontArm = {0.5, 1.9}, pa.frontGrip = Grip::Hold;
  const Proportions body = knightProportions();
  const Joints j = solve(body, pa);
  const FigureFrame frame{j, {0, 70}, {0, 46}};
  // The cape is painted first so that legs, shield and armour all lie over it, and in the body's
  // frame so that it leans with him.
  frame.body(cr, [&] {
    // Cape.
    cairo_move_to(cr, -12, 42);
    cairo_curve_to(cr, -22, 60, -24, 80, -22, 90);
    cairo_line_to(cr, 8, 88);
    cairo_line_to(cr, 10, 44);
    cairo_close_path(cr);
    paint(cr, darker(blue, 0.75), kLine);
  });
  const Rgb boots = hex(0x6a7a8e);
  leg(cr, j.backLeg, body, darker(steel, 0.92), boots, kLine);
  leg(cr, j.frontLeg, body, steel, boots, kLine);
  // The shield hangs from the far hand.
  arm(cr, j.backArm, body, pa.backGrip, darker(steel, 0.92), hex(0x8a9aae), kLine);
  cairo_save(cr);
  // The shield's outline is centred on x = -19 and runs from y = 50 to 78. This offset puts it 2
  // units behind the far hand, from 12 units above it to 16 below, so it moves with the arm in any
  // pose.
  cairo_translate(cr, j.backArm.tip.x + 17, j.backArm.tip.y - 62);
  cairo_move_to(cr, -30, 50);
  cairo_line_to(cr, -8, 50);
  cairo_curve_to(cr, -8, 66, -14, 74, -19, 78);
  cairo_curve_to(cr, -24, 74, -30, 66, -30, 50);
  cairo_close_path(cr);
  paint(cr, blue, kLine);
  star(cr, -19, 60, 6, gold, kLine * 0.6);
  cairo_restore(cr);
  frame.body(cr, [&] {
    // Body: breastplate with a blue tabard.
    rrectPath(cr, -13, 40, 26, 32, 8);
    paint(cr, steel, kLine, 0.35);
    rrectPath(cr, -8, 44, 16, 28, 3);
    paint(cr, blue, kLine * 0.8);
    star(cr, 0, 56, 4.5, gold, kLine * 0.5);
    rrectPath(cr, -13, 66, 26, 5, 2);
    paint(cr, hex(0x7a4a22), kLine * 0.7);
  });
  frame.head(cr, [&] {
    // Helmet with an open face and a plume.
    cairo_move_to(cr, -2, 10);
    cairo_curve_to(cr, -8, -2, -22, 0, -26, 12);
    cairo_curve_to(cr, -16, 6, -8, 10, -4, 14);
    cairo_close_path(cr);
    paint(cr, hex(0xe8413c), kLine);
    blob(cr, 0, 25, 16, 17, steel, kLine);
    rrectPath(cr, -9, 19, 20, 16, 6);
    paint(cr, hex(0xffd9b8), kLine * 0.8);
    moodFace(cr, {-3, 25, 6, 25, 2.6, 1.5, 30.5, 5}, moodOf(mood, pose), 0.4, pa.gazeY, hex(0x3a5a8a),
             hex(0xffd9b8), kLine * 0.7, pose == Pose::Cheer);
    cheeks(cr, -6, 9, 29, 2.5);
    setRgb(cr, darker(steel, 0.6));
    cairo_set_line_width(cr, kLine * 0.6);
    cairo_move_to(cr, 0, 9);
    cairo_line_to(cr, 0, 18);
    cairo_stroke(cr);
  });
  arm(cr, j.frontArm, body, pa.frontGrip, steel, hex(0x8a9aae), kLine);
  // The hilt is taken from the solved hand, so the sword follows the arm, and it is drawn last so
  // that nothing cuts across the blade.
  if (withSword) sword(cr, j.frontArm.tip.x, j.frontArm.tip.y, 46, 0.15);
  cairo_restore(cr);
}

void horseHead(cairo_t* cr, Box b, int facing, bool raised) {
  enter(cr, b, 100, 100, facing);
  Rgb coat = hex(0xf4f0ea), mane = hex(0x8fb8e8);
  cairo_translate(cr, 30, 96);
  // The turn is about (30, 96), at the base of the neck, so the neck stays joined there while the
  // muzzle rises. Raised is about 26 degrees upwards, otherwise about 3.
  cairo_rotate(cr, raised ? -0.45 : -0.05);
  cairo_translate(cr, -30, -96);
  cairo_move_to(cr, 10, 100);
  cairo_curve_to(cr, 14, 70, 30, 40, 50, 30);
  cairo_line_to(cr, 70, 46);
  cairo_curve_to(cr, 56, 60, 50, 80, 52, 100);
  cairo_close_path(cr);
  paint(cr, coat, kLine);
  cairo_move_to(cr, 46, 26);
  cairo_curve_to(cr, 70, 18, 92, 36, 94, 50);
  cairo_curve_to(cr, 96, 60, 86, 64, 78, 60);
  cairo_curve_to(cr, 70, 56, 62, 50, 54, 48);
  cairo_close_path(cr);
  paint(cr, coat, kLine);
  blob(cr, 88, 55, 3, 2.5, hex(0x6a5a5a), 0);
  eye(cr, 62, 34, 4.5, 1, 0.4, 0, hex(0x3a2a20));
  cairo_move_to(cr, 50, 26);
  cairo_line_to(cr, 52, 10);
  cairo_line_to(cr, 58, 26);
  cairo_close_path(cr);
  paint(cr, coat, kLine);
  cairo_move_to(cr, 48, 24);
  cairo_curve_to(cr, 30, 30, 18, 60, 12, 96);
  cairo_curve_to(cr, 6, 70, 20, 30, 44, 18);
  cairo_close_path(cr);
  paint(cr, mane, kLine);
  // From the side only one cheek shows, so both glows share one spot and add up to a stronger
  // blush.
  cheeks(cr, 74, 74, 50, 4);
  cairo_restore(cr);
}

void horseKnight(cairo_t* cr, Box b, int facing, bool head) {
  enter(cr, b, 180, 116, facing);
  cairo_translate(cr, 0, 6);
  Rgb coat = hex(0xf4f0ea), mane = hex(0x8fb8e8), blue = hex(0x2fa4ff);
  // Tail.
  cairo_move_to(cr, -62, 52);
  cairo_curve_to(cr, -84, 56, -86, 84, -78, 96);
  cairo_curve_to(cr, -72, 82, -66, 70, -58, 62);
  cairo_close_path(cr);
  paint(cr, mane, kLine);
  for (int i = 0; i < 4; i++) {
    // The four legs land at x = -44, -36, 28 and 36: a hind pair and a front pair 72 apart. Even
    // ones are the darker far legs and come first in their pair, so the near leg overlaps them.
    double x = -44 + (i % 2) * 8 + (i / 2) * 72;
    limb(cr, {{x, 66}, {x + (i % 2 ? 4 : -3), 104}}, 8, i % 2 ? coat : darker(coat, 0.9));
    blob(cr, x + (i % 2 ? 4 : -3), 106, 6, 3, hex(0x8a7a6a), kLine);
  }
  blob(cr, -6, 58, 62, 22, coat, kLine);
  // Saddle blanket.
  rrectPath(cr, -28, 40, 40, 26, 6);
  paint(cr, blue, kLine);
  star(cr, -8, 54, 6, hex(0xf2c14e), kLine * 0.6);
  // The head's drawing starts at its box's middle, so the box stands half its width to the left
  // of where the neck meets the body: placed from the neck, the head floated beside the horse.
  if (head) horseHead(cr, {1, -6, 70, 74}, 1, false);
  // Facing is 1 because the outer frame has already mirrored everything; passing the horse's
  // facing again would turn the rider round. His box, 50 by 70, scales his 64 by 104 frame to
  // about 0.67, and he comes last so that he sits over the blanket.
  knight(cr, {-36, -10, 50, 70}, Pose::Stand, 1, false);
  cairo_restore(cr);
}

namespace {

// The dragon is seen from the side: one eye, a brow over it and a mouth along the snout tell its
// mood. The brow's end nearer the snout is its inner end, raised for sad and scared.
void dragonFace(cairo_t* cr, Mood mood, Rgb scales) {
  Rgb iris = hex(0xd88a1c), ink = hex(0x2a3a2a);
  auto brow = [&](double x0, double y0, double x1, double y1, double bend) {
    cairo_move_to(cr, x0, y0);
    // A positive bend lifts both control points, so the brow arches upwards; a negative one makes
    // it sag. The control points lie at thirds, which keeps the curve even.
    cairo_curve_to(cr, x0 + (x1 - x0) / 3, y0 - bend, x1 - (x1 - x0) / 3, y1 - bend, x1, y1);
    strokeRound(cr, ink, kLine);
  };
  switch (mood) {
    case Mood::Happy:
      eye(cr, 50, 20, 6, 1, 0.5, 0, iris);
      return;
    case Mood::Sad:
      eye(cr, 50, 21, 6, 0.55, 0.4, 0.6, iris, scales);
      brow(42, 15.5, 55, 8.5, 0.5);
      cairo_move_to(cr, 63, 35.5);
      cairo_curve_to(cr, 67, 32.5, 72, 32.5, 76, 35);
      strokeRound(cr, ink, kLine * 0.8);
      // The tear belongs to the sad mood itself, so it appears for any sad dragon and not just for
      // the crying pose.
      ellipsePath(cr, 47, 30, 1.4, 2);
      paint(cr, hex(0x8fd3ff), kLine * 0.4, 0.1);
      return;
    case Mood::Scared:
      eye(cr, 50, 20, 7.2, 1, 0.1, -0.2, iris, scales);
      brow(43, 11.5, 57, 8, -1.5);
      cairo_move_to(cr, 63, 34.5);
      for (int i = 1; i <= 4; ++i) cairo_line_to(cr, 63 + i * 3, 34.5 + (i % 2 ? -1 : 1));
      strokeRound(cr, ink, kLine * 0.8);
      return;
    case Mood::Surprised:
      eye(cr, 50, 20, 7.4, 1, 0.5, 0, iris, scales);
      brow(42, 10, 58, 9, 4);
      ellipsePath(cr, 70, 34.5, 2.4, 3);
      setRgb(cr, hex(0x8a2a3a));
      // The fill keeps the path so that the same ellipse can then be outlined.
      cairo_fill_preserve(cr);
      strokeRound(cr, ink, kLine * 0.8);
      return;
    case Mood::Sleepy:
      eye(cr, 50, 20, 6, 0, 0.5, 0, iris);
      return;
  }
}

}  // namespace

Proportions dragonProportions() {
  Proportions p;
  p.upperLeg = 13, p.lowerLeg = 12, p.legRoot = 6.5, p.legTip = 5;
  // The large hip offset sets the two legs well apart along the long body, unlike the near-upright
  // figures, whose legs are almost together.
  p.foot = 9, p.footHeight = 4, p.hipX = 17;
  p.upperArm = 8, p.foreArm = 7, p.armRoot = 3.6, p.armTip = 3, p.hand = 3.4;
  p.shoulderX = 3, p.spine = 10, p.neck = 20, p.seat = 10;
  p.ground = 104;
  return p;
}

void dragon(cairo_t* cr, Box b, Pose pose, int facing, bool mouthOpen, Mood mood) {
  enter(cr, b, 160, 110, facing);
  Rgb scales = hex(0x4fbf7a), belly = hex(0xffa04a), wing = hex(0x7ad0a0);
  bool fly = pose == Pose::Fly;
  // The legs and the little arms are the shared skeleton's, in the pose: the legs hang from the
  // hips under the long body (at 76), the arms from the chest at its front.
  const Proportions body = dragonProportions();
  const PoseAngles pa = poseAngles(pose);
  const Joints j = solve(body, pa);
  // As with the emu, a seated pose lowers the whole dragon by as much as the hips sink, so the
  // body settles while the feet stay on their line.
  cairo_translate(cr, 0, seatedDrop(body, pa));
  const double hipDx = -j.pelvis.x, hipDy = 76 - j.pelvis.y;
  // Legs and arms come from one skeleton but are hung separately, the hips at (0, 76) and the
  // chest at (28, 60), because the dragon's body lies along the ground while the skeleton's spine
  // is upright. The bends still come from the pose.
  const double armDx = 28 - j.chest.x, armDy = 60 - j.chest.y;
  const Chain farLeg = shifted(j.backLeg, hipDx, hipDy), nearLeg = shifted(j.frontLeg, hipDx, hipDy);
  const Chain farArm = shifted(j.backArm, armDx, armDy), nearArm = shifted(j.frontArm, armDx, armDy);
  const Rgb farScales = darker(scales, 0.88);
  // Tail.
  cairo_move_to(cr, -30, 70);
  cairo_curve_to(cr, -60, 80, -70, 60, -76, 40);
  cairo_line_to(cr, -70, 38);
  cairo_curve_to(cr, -62, 56, -52, 64, -26, 58);
  cairo_close_path(cr);
  paint(cr, scales, kLine);
  cairo_move_to(cr, -76, 40);
  cairo_line_to(cr, -84, 30);
  cairo_line_to(cr, -68, 34);
  cairo_close_path(cr);
  paint(cr, hex(0xff8a5c), kLine);
  // Wing.
  cairo_move_to(cr, -6, 44);
  // Flying changes only the heights of the wing's points, lifting its tip from 18 to 6; the wing
  // stays joined to the back.
  cairo_curve_to(cr, -10, fly ? 0 : 20, -30, fly ? -4 : 10, -44, fly ? 6 : 18);
  cairo_curve_to(cr, -36, 28, -30, 36, -20, 50);
  cairo_close_path(cr);
  paint(cr, wing, kLine);
  leg(cr, farLeg, body, farScales, darker(scales, 0.75), kLine);
  leg(cr, nearLeg, body, scales, darker(scales, 0.8), kLine);
  arm(cr, farArm, body, pa.backGrip, farScales, farScales, kLine);
  blob(cr, 0, 62, 38, 24, scales, kLine);
  blob(cr, 8, 68, 24, 14, belly, 0);
  // The near arm comes after the belly so that it shows in front of the chest, while both legs go
  // under the body, which hides their hips.
  arm(cr, nearArm, body, pa.frontGrip, scales, scales, kLine);
  for (int i = 0; i < 4; i++) {
    cairo_move_to(cr, -24 + i * 12, 40 - (i == 1 || i == 2 ? 2 : 0));
    cairo_line_to(cr, -19 + i * 12, 32);
    cairo_line_to(cr, -14 + i * 12, 40);
    cairo_close_path(cr);
  }
  // The four back plates are collected into one path and painted together here.
  paint(cr, hex(0xff8a5c), kLine * 0.7);
  // Neck and head.
  limb(cr, {{26, 52}, {40, 34}}, 16, scales);
  blob(cr, 48, 26, 20, 16, scales, kLine);
  cairo_move_to(cr, 58, 22);
  cairo_curve_to(cr, 72, 20, 80, 26, 80, 32);
  cairo_curve_to(cr, 78, 38, 66, 38, 56, 36);
  cairo_close_path(cr);
  paint(cr, scales, kLine);
  // The open mouth is drawn before the mood's features, so a sad, scared or surprised mouth lies
  // over it.
  if (mouthOpen) {
    cairo_move_to(cr, 60, 36);
    cairo_curve_to(cr, 70, 46, 78, 46, 80, 40);
    cairo_line_to(cr, 62, 38);
    cairo_close_path(cr);
    paint(cr, hex(0xd8405a), kLine * 0.8);
  }
  for (int s : {-1, 1}) {
    cairo_move_to(cr, 40 + s * 6, 12);
    cairo_line_to(cr, 36 + s * 8, 0);
    cairo_line_to(cr, 46 + s * 6, 10);
    cairo_close_path(cr);
    paint(cr, belly, kLine * 0.8);
  }
  dragonFace(cr, moodOf(mood, pose), scales);
  blob(cr, 76, 27, 1.8, 1.5, darker(scales, 0.4), 0);
  cheeks(cr, 44, 60, 30, 5);
  cairo_restore(cr);
}

}  // namespace pb::artbooks
