// The shared skeleton and its poses, worn by every species the books draw: the joint chains stay
// whole, feet rest on the ground line, knees bend the way knees do, and each figure drawn in
// each pose is one piece of ink inside its own picture.
#include <cairo.h>
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "Figures.h"

namespace pb::artbooks {
namespace {

struct Species {
  std::string name;
  Proportions body;
  // Draws the figure into its box, and the box's width for a height of 100 units.
  std::function<void(cairo_t*, Box, Pose)> draw;
  double unitsWide = 100;
};

Species animal(std::string name, Critter look) {
  return {std::move(name), look.body, [look](cairo_t* cr, Box b, Pose p) { critter(cr, b, look, p, 1); },
          100};
}

Species person(std::string name, Kid look) {
  return {std::move(name), kidProportions(look),
          [look](cairo_t* cr, Box b, Pose p) { kid(cr, b, look, p, 1); }, 52 * look.build};
}

std::vector<Species> everySpecies() {
  return {animal("mouse", mouseLook()),
          animal("kangaroo", kangarooLook(false)),
          animal("mother kangaroo", kangarooLook(true)),
          animal("koala", koalaLook()),
          animal("bear", teddyLook()),
          animal("wombat", wombatLook()),
          animal("meerkat", meerkatLook()),
          animal("fox", foxLook()),
          animal("dog", dogLook()),
          animal("rabbit", bunnyLook()),
          animal("wolf", wolfLook()),
          person("boy", adasLook()),
          person("girl", majaLook()),
          person("inventor", inventorLook()),
          person("giant", giantLook()),
          person("princess", princessLook()),
          // Long rather than tall: its box is 160 units wide for 110 high.
          {"dragon", dragonProportions(), [](cairo_t* cr, Box b, Pose p) { dragon(cr, b, p, 1, false); },
           160 / 1.1},
          {"emu", emuProportions(), [](cairo_t* cr, Box b, Pose p) { emu(cr, b, p, 1); }, 80}};
}

double distance(Point a, Point b) {
  return std::hypot(b.x - a.x, b.y - a.y);
}

std::string where(const Species& s, Pose p) {
  return s.name + " " + std::string(poseName(p));
}

TEST(Skeleton, EveryChainKeepsItsBonesAndItsRoot) {
  for (const Species& s : everySpecies()) {
    const Proportions& b = s.body;
    for (Pose p : kAllPoses) {
      const Joints j = solve(b, poseAngles(p));
      SCOPED_TRACE(where(s, p));
      for (const Chain* arm : {&j.frontArm, &j.backArm}) {
        EXPECT_NEAR(distance(arm->root, arm->joint), b.upperArm, 1e-9);
        EXPECT_NEAR(distance(arm->joint, arm->tip), b.foreArm, 1e-9);
        // The shoulders sit on the shoulder line, either side of the chest.
        EXPECT_NEAR(distance(arm->root, j.chest), b.shoulderX, 1e-9);
      }
      for (const Chain* leg : {&j.frontLeg, &j.backLeg}) {
        EXPECT_NEAR(distance(leg->root, leg->joint), b.upperLeg, 1e-9);
        EXPECT_NEAR(distance(leg->joint, leg->tip), b.lowerLeg, 1e-9);
        EXPECT_NEAR(distance(leg->root, j.pelvis), b.hipX, 1e-9);
      }
      EXPECT_NEAR(distance(j.pelvis, j.chest), b.spine, 1e-9);
      EXPECT_NEAR(distance(j.chest, j.head), b.neck, 1e-9);
    }
  }
}

TEST(Skeleton, BonesOfEverySpeciesAreOfAFigureSize) {
  // A bone of zero length or longer than half the figure is a typing slip in a species' build.
  for (const Species& s : everySpecies()) {
    SCOPED_TRACE(s.name);
    const Proportions& b = s.body;
    for (double bone : {b.upperArm, b.foreArm, b.upperLeg, b.lowerLeg, b.spine, b.neck}) {
      EXPECT_GT(bone, 3);
      EXPECT_LT(bone, 50);
    }
    for (double width : {b.armRoot, b.armTip, b.legRoot, b.legTip, b.hand, b.foot, b.footHeight}) {
      EXPECT_GT(width, 0.5);
      EXPECT_LT(width, 20);
    }
    // Limbs narrow towards their ends.
    EXPECT_GE(b.armRoot, b.armTip);
    EXPECT_GE(b.legRoot, b.legTip);
  }
}

TEST(Skeleton, FeetRestOnTheGroundUnlessThePoseLeavesIt) {
  for (const Species& s : everySpecies()) {
    const Proportions& b = s.body;
    for (Pose p : kAllPoses) {
      const PoseAngles a = poseAngles(p);
      const Joints j = solve(b, a);
      SCOPED_TRACE(where(s, p));
      const double lowFoot = std::max(soleY(j.frontLeg, b), soleY(j.backLeg, b));
      switch (a.support) {
        case Support::Feet:
          EXPECT_NEAR(lowFoot, b.ground, 1e-6);
          EXPECT_EQ(a.lift, 0);
          break;
        case Support::Seat:
          EXPECT_NEAR(std::max(lowFoot, j.pelvis.y + b.seat), b.ground, 1e-6);
          EXPECT_LE(lowFoot, b.ground + 1e-6);
          break;
        case Support::Air:
          EXPECT_GT(a.lift, 0);
          EXPECT_NEAR(lowFoot, b.ground - a.lift, 1e-6);
          break;
      }
    }
  }
}

TEST(Poses, KneesBendBackwardsAndEveryPoseHasAName) {
  for (Pose p : kAllPoses) {
    const PoseAngles a = poseAngles(p);
    SCOPED_TRACE(std::string(poseName(p)));
    EXPECT_LE(a.frontLeg.bend, 0);
    EXPECT_LE(a.backLeg.bend, 0);
    EXPECT_FALSE(poseName(p).empty());
  }
  // A pose that leans so far the figure falls over, or a head turned right round, is a slip.
  for (Pose p : kAllPoses) {
    EXPECT_LT(std::abs(poseAngles(p).lean), 0.5) << poseName(p);
    EXPECT_LT(std::abs(poseAngles(p).headTilt), 0.6) << poseName(p);
  }
}

// The ink of one figure drawn as the books draw it, filling a transparent picture.
struct Ink {
  int w, h;
  std::vector<unsigned char> alpha;
  bool at(int x, int y) const { return alpha[static_cast<size_t>(y) * w + x] > 24; }
};

Ink drawn(const Species& s, Pose p) {
  const int h = 240, w = static_cast<int>(std::lround(h * s.unitsWide / 100.0));
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
  cairo_t* cr = cairo_create(surface);
  s.draw(cr, Box{w * 0.02, h * 0.02, w * 0.96, h * 0.97}, p);
  cairo_destroy(cr);
  cairo_surface_flush(surface);
  Ink ink{w, h, std::vector<unsigned char>(static_cast<size_t>(w) * h)};
  const unsigned char* data = cairo_image_surface_get_data(surface);
  const int stride = cairo_image_surface_get_stride(surface);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) ink.alpha[static_cast<size_t>(y) * w + x] = data[y * stride + x * 4 + 3];
  cairo_surface_destroy(surface);
  return ink;
}

int pieces(const Ink& ink) {
  std::vector<char> seen(ink.alpha.size(), 0);
  int count = 0;
  for (int start = 0; start < ink.w * ink.h; ++start) {
    if (seen[start] || !ink.at(start % ink.w, start / ink.w)) continue;
    ++count;
    std::vector<int> todo{start};
    seen[start] = 1;
    while (!todo.empty()) {
      const int i = todo.back();
      todo.pop_back();
      const int x = i % ink.w, y = i / ink.w;
      for (auto [dx, dy] : {std::pair{1, 0}, {-1, 0}, {0, 1}, {0, -1}}) {
        const int nx = x + dx, ny = y + dy;
        if (nx < 0 || ny < 0 || nx >= ink.w || ny >= ink.h) continue;
        const int n = ny * ink.w + nx;
        if (!seen[n] && ink.at(nx, ny)) seen[n] = 1, todo.push_back(n);
      }
    }
  }
  return count;
}

// The edges of the picture the ink reaches: "top", "bottom", "back", "front", or none.
std::string bordersTouched(const Ink& ink) {
  std::string edges;
  auto row = [&](int y) {
    for (int x = 0; x < ink.w; ++x)
      if (ink.at(x, y)) return true;
    return false;
  };
  auto column = [&](int x) {
    for (int y = 0; y < ink.h; ++y)
      if (ink.at(x, y)) return true;
    return false;
  };
  if (row(0)) edges += " top";
  if (row(ink.h - 1)) edges += " bottom";
  if (column(0)) edges += " back";
  if (column(ink.w - 1)) edges += " front";
  return edges;
}

TEST(Figures, EveryPoseIsDrawnInOnePieceInsideItsPicture) {
  for (const Species& s : everySpecies()) {
    for (Pose p : kAllPoses) {
      const Ink ink = drawn(s, p);
      SCOPED_TRACE(where(s, p));
      // A hand off the end of its arm or a foot off its leg is a second piece.
      EXPECT_EQ(pieces(ink), 1);
      // Nothing sinks below the picture's bottom edge, where the staging puts the ground.
      EXPECT_EQ(bordersTouched(ink).find("bottom"), std::string::npos) << bordersTouched(ink);
    }
  }
}

}  // namespace
}  // namespace pb::artbooks
