// Forward kinematics of the shared skeleton: joint angles to joint positions.
#include "Skeleton.h"

#include <algorithm>
#include <cmath>

namespace pb::artbooks {

namespace {

// Angle 0 points straight down because y grows downwards, so sine feeds x and cosine feeds y: a
// quarter turn with length 10 moves 10 forward, a half turn moves 10 up.
Point along(Point from, double angle, double length) {
  return {from.x + std::sin(angle) * length, from.y + std::cos(angle) * length};
}

// The bend is added to the upper bone's angle, so turning the shoulder or hip carries the lower
// bone along.
Chain chain(Point root, double base, LimbAngles a, double upper, double lower) {
  Chain c;
  c.root = root;
  c.upperAngle = base + a.upper;
  c.lowerAngle = c.upperAngle + a.bend;
  c.joint = along(root, c.upperAngle, upper);
  c.tip = along(c.joint, c.lowerAngle, lower);
  return c;
}

void shift(Point& p, double dy) {
  p.y += dy;
}

void shift(Chain& c, double dy) {
  shift(c.root, dy);
  shift(c.joint, dy);
  shift(c.tip, dy);
}

}  // namespace

double footAngle(const Chain& leg) {
  return leg.lowerAngle + M_PI / 2;
}

Point footCentre(const Chain& leg, const Proportions& body) {
  return along(leg.tip, footAngle(leg), body.foot * 0.35);
}

double soleY(const Chain& leg, const Proportions& body) {
  // The lowest point of the foot's oval, however it is turned.
  const double a = footAngle(leg), ux = std::sin(a), uy = std::cos(a);
  // The oval's vertical reach combines both half-axes: a flat foot has ux 1 and uy 0, so only its
  // half-height counts, 4.5 by default.
  return footCentre(leg, body).y + std::hypot(body.foot * uy, body.footHeight * ux);
}

Joints solve(const Proportions& body, const PoseAngles& pose) {
  Joints j;
  j.lean = pose.lean;
  j.headTilt = pose.headTilt;
  j.headTurn = pose.headTurn;
  j.pelvis = {0, 0};
  // The spine and the neck tip forward with the lean, about the hips.
  j.chest = along(j.pelvis, M_PI - pose.lean, body.spine);
  j.head = along(j.chest, M_PI - pose.lean, body.neck);
  // The shoulder line stays at right angles to the spine, so a forward lean lowers the front
  // shoulder and raises the back one. The hips stay level.
  const double cx = std::cos(pose.lean), sy = std::sin(pose.lean);
  auto onBody = [&](double side, Point centre) { return Point{centre.x + side * cx, centre.y + side * sy}; };
  j.frontArm = chain(onBody(body.shoulderX, j.chest), 0, pose.frontArm, body.upperArm, body.foreArm);
  j.backArm = chain(onBody(-body.shoulderX, j.chest), 0, pose.backArm, body.upperArm, body.foreArm);
  j.frontLeg = chain({body.hipX, 0}, 0, pose.frontLeg, body.upperLeg, body.lowerLeg);
  j.backLeg = chain({-body.hipX, 0}, 0, pose.backLeg, body.upperLeg, body.lowerLeg);

  // Everything is solved around a pelvis at 0, then moved as one piece. With default proportions
  // and straight legs the sole lies at 22.5, so dy is 96 - 22.5 = 73.5.
  double lowest = std::max(soleY(j.frontLeg, body), soleY(j.backLeg, body));
  if (pose.support == Support::Seat) lowest = std::max(lowest, body.seat);
  const double dy = body.ground - pose.lift - lowest;
  for (Point* p : {&j.pelvis, &j.chest, &j.head}) shift(*p, dy);
  for (Chain* c : {&j.frontArm, &j.backArm, &j.frontLeg, &j.backLeg}) shift(*c, dy);
  return j;
}

}  // namespace pb::artbooks
