// The pose set every character shares, as joint angles on the common skeleton.
#pragma once

#include <array>
#include <string_view>

#include "Skeleton.h"

namespace pb::artbooks {

// Fly, Look and Throw are the story-specific poses the books name beside the shared set: a figure
// borne through the air, one gazing up, the giant's throw.
enum class Pose {
  Stand,
  Walk,
  Run,
  Hop,
  Sit,
  Sleep,
  Wave,
  Point,
  Hold,
  Hug,
  Kick,
  Carry,
  Reach,
  Jump,
  Cheer,
  Scared,
  Cry,
  Fly,
  Look,
  Throw
};

inline constexpr std::array kAllPoses = {Pose::Stand,  Pose::Walk,  Pose::Run,   Pose::Hop,  Pose::Sit,
                                         Pose::Sleep,  Pose::Wave,  Pose::Point, Pose::Hold, Pose::Hug,
                                         Pose::Kick,   Pose::Carry, Pose::Reach, Pose::Jump, Pose::Cheer,
                                         Pose::Scared, Pose::Cry,   Pose::Fly,   Pose::Look, Pose::Throw};

PoseAngles poseAngles(Pose pose);
std::string_view poseName(Pose pose);

}  // namespace pb::artbooks
