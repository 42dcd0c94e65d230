// The light particles of the shelf: 21 small lights rising from the bottom of the shelf to its
// top, drifting sideways, leaning the way they drift, shrinking, and fading out near the top;
// each starts again at the bottom when it arrives. The layer's origin lies near the bottom of
// the shelf, so local y 0 is the bottom and -T (T = the layer's y) the top.
#pragma once

#include <memory>
#include <vector>

#include "engine/display/DisplayObjectContainer.h"
#include "engine/display/Image.h"

namespace pb {

class Main;

class Skylights : public engine::DisplayObjectContainer {
 public:
  static constexpr int kParticles = 21;
  static constexpr double kEdge = 50;  // width of the edge strips a whole path may not keep to

  // `areaWidth`: the width the particles spread over (the shelf picture's).
  Skylights(Main& main, double areaWidth);
  ~Skylights() override;

  Main& m;
  std::vector<std::shared_ptr<engine::Image>> notes_array;

  void startAnim();
  void stopAnim();
  // One particle's flight from the bottom (or, with a delay, from a random height).
  void animNote(const std::shared_ptr<engine::Image>& note, double timeDelay = 0);
  // The particle's brightness now; it becomes its alpha once the particle is marked "showed".
  double getSetAlpha(engine::Image& note) const;

  // The rules of a flight, in the layer's coordinates (top = -T).
  static double brightness(double scale, double y, double T);
  static double driftRange(double startY, double T);
  static bool isEdgePath(double startX, double endX, double width);
  static double tiltDegrees(double dx, double range);
  static double riseDuration(double startY, double T, double scale);

 private:
  double top() const;
  double areaWidth_;
};

}  // namespace pb
