// The bones every walking, waving character shares: a pelvis, a spine to the shoulders, a neck to
// the head, and two-bone arms and legs bent at the elbow and the knee. A pose is a set of joint
// angles; the proportions of a species turn it into joint positions in figure units (a figure is
// about 100 units tall, x forward the way it faces, y down, the ground at `ground`).
#pragma once

namespace pb::artbooks {

struct Point {
  double x = 0, y = 0;
};

// What a hand does at the end of its forearm.
enum class Grip { Open, Wave, Point, Hold };

// What rests on the ground: the feet, the seat, or nothing (a jump, a hop).
enum class Support { Feet, Seat, Air };

// Bone lengths and widths of one species, in figure units.
struct Proportions {
  double upperArm = 12, foreArm = 11, upperLeg = 9, lowerLeg = 9;
  double armRoot = 3.8, armTip = 3;   // half-widths at the shoulder and the wrist
  double legRoot = 4.8, legTip = 4;   // at the hip and the ankle
  double hand = 4.2;                  // a paw's radius
  double foot = 9, footHeight = 4.5;  // a foot's half-length and half-height
  double hipX = 7, shoulderX = 9;     // half the distance between the two hips, the two shoulders
  double spine = 24;                  // hip line to shoulder line
  double neck = 22;                   // shoulder line to the middle of the head
  double seat = 14;                   // how far the bottom lies below the hip line
  double ground = 96;
};

// One arm or leg: the upper bone's angle and the bend of the lower bone at the elbow or knee.
// Angles are in radians from straight down, positive turning forward, the lower bone's bend
// added to the upper bone's angle.
struct LimbAngles {
  double upper = 0, bend = 0;
};

struct PoseAngles {
  LimbAngles frontArm, backArm, frontLeg, backLeg;
  Grip frontGrip = Grip::Open, backGrip = Grip::Open;
  double lean = 0;      // the body tipped forward about the hips
  double headTilt = 0;  // the head nodded forward (positive) or raised (negative)
  double headTurn = 0;  // -1 turned away .. 1 towards the way the figure faces
  double gazeY = 0.1;   // -1 up .. 1 down
  double lift = 0;      // units above the ground, for a figure in the air
  Support support = Support::Feet;
};

// Shoulder to elbow to wrist, or hip to knee to ankle, with the lower bone's angle for the hand or
// the foot that ends it.
struct Chain {
  Point root, joint, tip;
  double upperAngle = 0, lowerAngle = 0;
};

struct Joints {
  Point pelvis, chest, head;  // hip line middle, shoulder line middle, head centre
  double lean = 0, headTilt = 0, headTurn = 0;
  Chain frontArm, backArm, frontLeg, backLeg;
};

// The joints of `body` in `pose`, standing on its ground: the lower foot's sole on the ground line
// (or the seat, when sitting), raised by the pose's lift.
Joints solve(const Proportions& body, const PoseAngles& pose);

// The foot at the end of `leg`: it points forward across the shin, its oval's centre a third of
// its length ahead of the ankle; its sole is the oval's lowest point.
double footAngle(const Chain& leg);
Point footCentre(const Chain& leg, const Proportions& body);
double soleY(const Chain& leg, const Proportions& body);

}  // namespace pb::artbooks
