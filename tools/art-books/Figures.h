// The characters of the seven stories, each built from parts and a pose, so the same hero looks
// the same in every scene and every picture that shows it.
#pragma once

#include "Kit.h"
#include "Limbs.h"
#include "Poses.h"

namespace pb::artbooks {

// The story pictures are drawn with the illustration kit's shapes, colours and scenery.
using namespace pb::art;

// Where a figure goes: it is drawn with one uniform scale, bottom-centred in the box.
struct Box {
  double x = 0, y = 0, w = 0, h = 0;
};

// An upright picture-book animal: ears, snout, tail and colours make the species.
struct Critter {
  enum class Ears { Round, Pointy, Long, Floppy, Small, Fluffy, None };
  enum class Tail { Thin, Bushy, Thick, Stub, None };
  Rgb fur, belly, inner, nose;
  Ears ears = Ears::Round;
  Tail tail = Tail::Thin;
  Rgb tailTip = {1, 1, 1};
  bool tipped = false;
  double headR = 22, bodyW = 19, bodyH = 24, earSize = 1, snout = 0.6;
  // The bones: how long the arms and legs are and how big the paws and feet.
  Proportions body;
  // Above 1: a big upright oval nose in the middle of the face (the koala's), not at the snout.
  double noseSize = 1;
  bool whiskers = false;
  bool scarf = false;
  Rgb scarfColor;
  bool pouch = false;
  bool holdsStone = false;  // the glowing pebble of the mouse's story, in the front paw
  bool cap = false;
  bool bowTie = false;
  bool arms = true;  // false for pictures that add the arms as swinging parts of their own
  Rgb capColor;
  Mood mood = Mood::Happy;
};

Critter mouseLook();
Critter hedgehogLook();
Critter kangarooLook(bool mother);
Critter koalaLook();
Critter teddyLook();
Critter wombatLook();
Critter meerkatLook();
Critter foxLook();
Critter dogLook();
Critter bunnyLook();
Critter wolfLook();

// `facing` +1 looks right, -1 left.
void critter(cairo_t* cr, Box b, const Critter& c, Pose pose, int facing);
// A critter in joint angles of its own, for a moment the shared poses do not hold (a mother
// kneeling to hug); `pose` is the shared pose its face follows.
void critter(cairo_t* cr, Box b, const Critter& c, const PoseAngles& angles, Pose pose, int facing);
// The near arm of a critter alone, as it lies in the same box and angles: drawn again over a
// figure the critter holds to it (a hug), the arm wraps round the front of that figure.
void critterNearArm(cairo_t* cr, Box b, const Critter& c, const PoseAngles& angles, int facing);
void owl(cairo_t* cr, Box b, Pose pose, int facing);
void hedgehog(cairo_t* cr, Box b, Pose pose, int facing, Mood mood = Mood::Happy);
void bird(cairo_t* cr, Box b, Rgb body, Pose pose, int facing);
Proportions emuProportions();
void emu(cairo_t* cr, Box b, Pose pose, int facing);
void butterfly(cairo_t* cr, double cx, double cy, double size, Rgb wings, double open);
void bee(cairo_t* cr, Box b, int facing);

struct RobotLook {
  Rgb body = hex(0xa8c4dc), trim = hex(0xffa03a), screen = hex(0x1f3b57), glowc = hex(0x6ff0ff);
  bool wheels = true;
  bool wings = false;
  Mood mood = Mood::Happy;
};
void robot(cairo_t* cr, Box b, const RobotLook& l, Pose pose, int facing, double eyesOpen = 1);

struct Kid {
  Rgb skin = hex(0xffd9b8), hair = hex(0x6b3e1e), top = hex(0xe8413c), bottom = hex(0x3d5a9e),
      shoes = hex(0x5a3a2a), ribbon = hex(0xff5a8a);
  bool girl = false, dress = false, pigtails = false, beard = false, goggles = false, crown = false;
  double build = 1;     // wider for grown-ups and the giant
  bool noHead = false;  // for pictures that add the head as a part of its own
  bool fromBehind = false;
  Mood mood = Mood::Happy;
};
Proportions kidProportions(const Kid& k);
Kid adasLook();
Kid majaLook();
Kid inventorLook();
Kid giantLook();
Kid princessLook();
Kid villagerLook(int n);
// `arms` false leaves the arms out for pictures that add them as separate swinging parts.
void kid(cairo_t* cr, Box b, const Kid& k, Pose pose, int facing, bool arms = true);
// A kid in joint angles of its own (the giant heaving a stone over his head); the face follows
// the shared pose `pose`.
void kid(cairo_t* cr, Box b, const Kid& k, const PoseAngles& angles, Pose pose, int facing, bool arms = true);

Proportions knightProportions();
void knight(cairo_t* cr, Box b, Pose pose, int facing, bool sword, Mood mood = Mood::Happy);
void horseKnight(cairo_t* cr, Box b, int facing, bool head);
void horseHead(cairo_t* cr, Box b, int facing, bool raised);
Proportions dragonProportions();
// A cheerful dragon unless told; the mood shows in its eye, brow and mouth.
void dragon(cairo_t* cr, Box b, Pose pose, int facing, bool mouthOpen, Mood mood = Mood::Happy);
void sword(cairo_t* cr, double hiltX, double hiltY, double len, double angle);

}  // namespace pb::artbooks
