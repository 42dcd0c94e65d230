// Events dispatched on display objects: the base record with its type and bubbling state, and the
// type names the engine itself sends.
//
// Stable: everything declared here.
#pragma once

#include <string>
#include <string_view>

namespace pb::engine {

class DisplayObject;

// Type names of the events the engine dispatches.
struct EventType {
  static constexpr std::string_view Touch = "touch";                        // TouchEvent, bubbles
  static constexpr std::string_view EnterFrame = "enterFrame";              // EnterFrameEvent, broadcast
  static constexpr std::string_view Added = "added";                        // to the object added, bubbles
  static constexpr std::string_view Removed = "removed";                    // to the object removed, bubbles
  static constexpr std::string_view AddedToStage = "addedToStage";          // to every object of the subtree
  static constexpr std::string_view RemovedFromStage = "removedFromStage";  // to every object of the subtree
};

class Event {
 public:
  explicit Event(std::string type, bool bubbles = false) : type_(std::move(type)), bubbles_(bubbles) {}
  virtual ~Event() = default;

  const std::string& type() const { return type_; }
  bool bubbles() const { return bubbles_; }
  // The object the event was dispatched on; null before dispatch.
  DisplayObject* target() const { return target_; }
  // The object whose listeners run now (the target or one of its ancestors while bubbling).
  DisplayObject* currentTarget() const { return currentTarget_; }
  // Listeners of the current object still run, but the event goes no further up.
  void stopPropagation() { stopsPropagation_ = true; }
  // No further listener runs, not even on the current object.
  void stopImmediatePropagation() { stopsPropagation_ = stopsImmediately_ = true; }
  bool stopsPropagation() const { return stopsPropagation_; }
  bool stopsImmediatePropagation() const { return stopsImmediately_; }

  // Set by the dispatching code.
  void resetPropagation() { stopsPropagation_ = stopsImmediately_ = false; }
  void setTarget(DisplayObject* target) { target_ = target; }
  void setCurrentTarget(DisplayObject* current) { currentTarget_ = current; }

 private:
  std::string type_;
  bool bubbles_;
  bool stopsPropagation_ = false;
  bool stopsImmediately_ = false;
  DisplayObject* target_ = nullptr;
  DisplayObject* currentTarget_ = nullptr;
};

// Sent once per frame to every object that listens for it, with the frame's time.
class EnterFrameEvent : public Event {
 public:
  explicit EnterFrameEvent(double passedTime)
      : Event(std::string(EventType::EnterFrame)), passedTime_(passedTime) {}
  // Seconds since the previous frame.
  double passedTime() const { return passedTime_; }

 private:
  double passedTime_;
};

}  // namespace pb::engine
