// Turns the phases of the single pointer into touch events on the display list: the target is hit
// tested only at Began (and for Hover) and remembered with its chain of ancestors; later phases go
// to that target even after the finger left it. A target released or disposed meanwhile is
// skipped and its remembered ancestors still get the touch, so every began touch ends somewhere.
//
// Stable: every public member below.
#pragma once

#include <memory>
#include <vector>

#include "engine/touch/Touch.h"

namespace pb::engine {

class DisplayObject;
class Stage;

class TouchProcessor {
 public:
  explicit TouchProcessor(Stage& stage) : stage_(stage) {}

  // One pointer phase at a stage position, `timestamp` in seconds.
  void process(TouchPhase phase, float stageX, float stageY, double timestamp);
  // True between Began and Ended.
  bool isTouching() const { return active_; }

 private:
  void begin(float x, float y, double timestamp);
  void hover(float x, float y, double timestamp);
  void deliver(TouchPhase phase, float x, float y, double timestamp);
  void rememberChain(DisplayObject* target);
  std::vector<std::shared_ptr<DisplayObject>> liveChain() const;

  Stage& stage_;
  bool active_ = false;
  int nextId_ = 0;
  int touchId_ = 0;
  int tapCount_ = 0;
  float lastX_ = 0, lastY_ = 0;
  float lastTapX_ = 0, lastTapY_ = 0;
  double lastTapTime_ = -1;
  std::vector<std::weak_ptr<DisplayObject>> chain_;  // target first, then its ancestors
};

}  // namespace pb::engine
