// The joint angles of the shared poses. Arms are measured from the body, legs from the vertical,
// both in radians, positive forward. A raised arm of a figure seen from the side goes up on its
// back side or forward below the snout, where nothing of the face lies under it.
#include "Poses.h"

namespace pb::artbooks {

namespace {

constexpr LimbAngles kArmDown{0.2, 0.35}, kArmBack{-0.2, 0.3};
constexpr LimbAngles kLegStraight{0.04, 0}, kLegBehind{-0.04, 0};
// The far arm raised high beside the head, bent at the elbow.
constexpr LimbAngles kArmUpBehind{-2.2, -0.4};
// The near arm raised forward at chest height, the forearm up.
constexpr LimbAngles kArmUpFront{1.75, 0.55};

PoseAngles stand() {
  PoseAngles p;
  p.frontArm = kArmDown;
  p.backArm = kArmBack;
  p.frontLeg = kLegStraight;
  p.backLeg = kLegBehind;
  return p;
}

PoseAngles sit() {
  PoseAngles p = stand();
  p.frontArm = {0.45, 0.7};
  p.backArm = {0.3, 0.7};
  p.frontLeg = {1.45, -1.25};
  p.backLeg = {1.3, -1.15};
  p.support = Support::Seat;
  return p;
}

}  // namespace

PoseAngles poseAngles(Pose pose) {
  PoseAngles p = stand();
  switch (pose) {
    case Pose::Stand:
      return p;
    case Pose::Walk:
      p.frontArm = {-0.45, 0.45}, p.backArm = {0.5, 0.5};
      p.frontLeg = {0.42, -0.2}, p.backLeg = {-0.38, -0.3};
      p.lean = 0.05;
      return p;
    case Pose::Run:
      p.frontArm = {-0.8, 1.4}, p.backArm = {0.9, 1.3};
      p.frontLeg = {0.95, -1.15}, p.backLeg = {-0.6, -0.9};
      p.frontGrip = p.backGrip = Grip::Hold;
      p.lean = 0.2, p.lift = 3;
      p.support = Support::Air;
      return p;
    case Pose::Hop:
      p.frontArm = {0.7, 0.9}, p.backArm = {0.5, 0.9};
      p.frontLeg = {0.55, -1.0}, p.backLeg = {0.45, -0.95};
      p.lean = 0.12, p.lift = 5;
      p.support = Support::Air;
      return p;
    case Pose::Sit:
      return sit();
    case Pose::Sleep:
      p = sit();
      p.frontArm = {0.25, 0.9}, p.backArm = {0.15, 0.9};
      p.headTilt = 0.3, p.lean = -0.05;
      return p;
    case Pose::Wave:
      p.backArm = kArmUpBehind, p.backGrip = Grip::Wave;
      return p;
    case Pose::Point:
      p.frontArm = {1.55, 0.05}, p.frontGrip = Grip::Point;
      p.headTurn = 0.4;
      return p;
    case Pose::Hold:
      p.frontArm = {0.35, 1.5}, p.frontGrip = Grip::Hold;
      p.gazeY = 0.6;
      return p;
    case Pose::Hug:
      p.frontArm = {1.2, 0.9}, p.backArm = {1.1, 1.0};
      p.frontGrip = p.backGrip = Grip::Hold;
      p.headTilt = 0.12, p.lean = 0.06;
      return p;
    case Pose::Kick:
      p.frontArm = {-0.6, 0.6}, p.backArm = {0.9, 0.6};
      p.frontLeg = {1.15, -0.2}, p.backLeg = {-0.1, 0};
      p.lean = -0.08;
      return p;
    case Pose::Carry:
      p.frontArm = {1.1, 0.5}, p.backArm = {1.0, 0.55};
      p.frontGrip = p.backGrip = Grip::Hold;
      p.lean = -0.06;
      return p;
    case Pose::Reach:
      p.frontArm = {2.3, 0.2}, p.frontGrip = Grip::Open;
      p.headTilt = -0.15, p.gazeY = -0.8;
      p.frontLeg = {0.02, 0}, p.backLeg = {-0.12, 0};
      return p;
    case Pose::Jump:
      p.frontArm = kArmUpFront, p.backArm = kArmUpBehind;
      p.frontLeg = {0.9, -1.5}, p.backLeg = {0.4, -1.3};
      p.lift = 9, p.support = Support::Air;
      return p;
    case Pose::Cheer:
      p.frontArm = kArmUpFront, p.backArm = kArmUpBehind;
      p.frontGrip = p.backGrip = Grip::Wave;
      p.lift = 2, p.support = Support::Air;
      p.frontLeg = {0.15, -0.2}, p.backLeg = {-0.1, -0.2};
      return p;
    case Pose::Scared:
      p.frontArm = {1.3, 1.2}, p.backArm = {-1.1, -1.4};
      p.frontLeg = {0.3, -0.45}, p.backLeg = {-0.25, -0.35};
      p.lean = -0.14, p.headTilt = -0.08;
      return p;
    case Pose::Cry:
      p.frontArm = {0.75, 1.9}, p.frontGrip = Grip::Hold;
      p.headTilt = 0.22, p.gazeY = 0.8;
      return p;
    case Pose::Fly:
      p.frontArm = {1.8, 0.25}, p.backArm = {-1.7, -0.2};
      p.frontLeg = {-0.3, -0.5}, p.backLeg = {-0.6, -0.4};
      p.lean = 0.25, p.lift = 4, p.support = Support::Air;
      return p;
    case Pose::Look:
      p.frontArm = {0.9, 1.7};
      p.headTilt = -0.2, p.gazeY = -0.7;
      return p;
    case Pose::Throw:
      // The throwing arm swings up on the far side, behind the head, the other reaches forward.
      p.backArm = {-2.5, -0.4}, p.backGrip = Grip::Hold;
      p.frontArm = {1.2, 0.3};
      p.frontLeg = {0.35, 0}, p.backLeg = {-0.3, 0};
      p.lean = -0.1, p.headTilt = -0.1;
      return p;
  }
  return p;
}

std::string_view poseName(Pose pose) {
  constexpr std::string_view names[] = {"stand", "walk",   "run", "hop",  "sit",   "sleep", "wave",
                                        "point", "hold",   "hug", "kick", "carry", "reach", "jump",
                                        "cheer", "scared", "cry", "fly",  "look",  "throw"};
  return names[static_cast<int>(pose)];
}

}  // namespace pb::artbooks
