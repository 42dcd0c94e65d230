// Anything a scheduler (Juggler) advances: tweens, delayed calls, or an object of the caller's.
// The scheduler tells it its id while it is scheduled, and it can take itself out, which is how
// a finished tween leaves before its completion callback runs.
//
// Stable: every public member below.
#pragma once

#include <cstdint>
#include <string>

namespace pb::engine {

class Juggler;

using AnimationId = std::uint64_t;

// Groups scheduled objects for removal: an owner (usually the object that scheduled them) and a
// tag (usually the name of the function a delayed call runs). An empty key groups nothing.
struct CallKey {
  const void* owner = nullptr;
  std::string tag;

  bool empty() const { return owner == nullptr && tag.empty(); }
  bool operator==(const CallKey&) const = default;
};

class Animatable {
 public:
  virtual ~Animatable() = default;
  // Advances by `seconds` of scheduler time (already scaled by its time scale).
  virtual void advanceTime(double seconds) = 0;

  // The id under which it is scheduled now; 0 when not scheduled.
  AnimationId id() const { return id_; }
  Juggler* juggler() const { return juggler_; }
  const CallKey& key() const { return key_; }
  void setKey(CallKey key) { key_ = std::move(key); }

 protected:
  // Leaves the scheduler at once; safe during an advance. Returns false when not scheduled.
  bool removeFromJuggler();

 private:
  friend class Juggler;
  Juggler* juggler_ = nullptr;
  AnimationId id_ = 0;
  CallKey key_;
};

}  // namespace pb::engine
