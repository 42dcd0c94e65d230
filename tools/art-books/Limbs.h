// Drawing the skeleton's limbs: tapered, rounded arms and legs that bend at their joints, and the
// hands and feet that end them.
#pragma once

#include "Kit.h"
#include "Skeleton.h"

namespace pb::artbooks {

using namespace pb::art;

// Widths of a limb: half-widths at its root, its joint and its tip.
struct Taper {
  double root, joint, tip;
};

// Two rounded, tapering bones as one outlined shape, the joint a round knuckle where they meet.
void jointedLimb(cairo_t* cr, const Chain& c, Taper t, Rgb fill, double line);
// A hand (or paw) of radius r at the wrist `at`, pointing along `angle` (the forearm's).
void hand(cairo_t* cr, Point at, double angle, double r, Grip grip, Rgb fill, double line);
// The foot at the end of a leg, pointing forward across the shin.
void foot(cairo_t* cr, const Chain& leg, const Proportions& body, Rgb fill, double line);
// A whole arm: the limb in its sleeve or fur and the hand at its end in `skin`.
void arm(cairo_t* cr, const Chain& c, const Proportions& body, Grip grip, Rgb sleeve, Rgb skin, double line);
// An arm from `shoulder` to the wrist at `wrist`, its elbow `bend` (a share of the arm's length)
// out from the straight line, on its lower side as an elbow hangs: for the arm pictures that swing
// on their own hinge.
Chain bentArm(Point shoulder, Point wrist, double bend);
// A whole leg with its foot.
void leg(cairo_t* cr, const Chain& c, const Proportions& body, Rgb fill, Rgb footFill, double line);

// Carries what a figure draws in its upright frame (hips at `hips`, shoulders at `shoulders`)
// to its solved joints: the body turned about the hips by the lean, the head about the neck by
// the lean and the tilt.
struct FigureFrame {
  Joints joints;
  Point hips, shoulders;

  template <class Draw>
  void body(cairo_t* cr, Draw&& draw) const {
    cairo_save(cr);
    cairo_translate(cr, joints.pelvis.x, joints.pelvis.y);
    cairo_rotate(cr, joints.lean);
    cairo_translate(cr, -hips.x, -hips.y);
    draw();
    cairo_restore(cr);
  }
  template <class Draw>
  void head(cairo_t* cr, Draw&& draw) const {
    cairo_save(cr);
    cairo_translate(cr, joints.chest.x, joints.chest.y);
    cairo_rotate(cr, joints.lean + joints.headTilt);
    cairo_translate(cr, -shoulders.x, -shoulders.y);
    draw();
    cairo_restore(cr);
  }
};

}  // namespace pb::artbooks
