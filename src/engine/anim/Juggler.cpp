// The scheduler: ids that are never reused, safe removal during an advance, adds that wait for the
// next advance, and removal by target, key or owner.
#include "engine/anim/Juggler.h"

#include <algorithm>
#include <atomic>

namespace pb::engine {

namespace {
// Shared by every scheduler, so an id names one object in the whole process.
std::atomic<AnimationId> gNextId{1};
}  // namespace

// Objects may be held elsewhere and outlive the scheduler, so their back pointers are cleared; a
// later add() to another scheduler would otherwise call remove() on this dead one.
Juggler::~Juggler() {
  for (auto& s : slots_) {
    if (s.object) {
      s.object->juggler_ = nullptr;
      s.object->id_ = 0;
    }
  }
}

AnimationId Juggler::add(const std::shared_ptr<Animatable>& object) {
  if (!object) return 0;
  if (object->juggler_ == this) return object->id_;
  // The object leaves its old scheduler first, so two schedulers never hold it at once; it then
  // gets a new id here.
  if (object->juggler_) object->juggler_->remove(object.get());
  AnimationId id = gNextId++;
  object->juggler_ = this;
  object->id_ = id;
  slots_.push_back({id, object});
  return id;
}

std::shared_ptr<Tween> Juggler::tween(const std::shared_ptr<void>& target, double duration,
                                      std::initializer_list<TweenGoal> goals, Ease ease) {
  auto t = std::make_shared<Tween>(target, duration, ease);
  for (const auto& g : goals) t->animate(g);
  // Scheduled before it is returned; setters chained on the result still act before its first
  // advance.
  add(t);
  return t;
}

AnimationId Juggler::delayedCall(std::function<void()> fn, double delay, CallKey key) {
  return repeatCall(std::move(fn), delay, 1, std::move(key));
}

AnimationId Juggler::repeatCall(std::function<void()> fn, double interval, int repeatCount, CallKey key) {
  if (!fn) return 0;
  auto call = std::make_shared<DelayedCall>(std::move(fn), interval, repeatCount);
  call->setKey(std::move(key));
  return add(call);
}

// The caller must hold its own reference: otherwise reset() could run the object's destructor
// before hasHoles_ is set. The slot itself stays, so the indexes of a running advance remain
// valid.
void Juggler::detach(Slot& slot) {
  slot.object->juggler_ = nullptr;
  slot.object->id_ = 0;
  slot.object.reset();
  hasHoles_ = true;
}

// Erasing shifts the later slots, so this runs only while no advance is walking them by index.
void Juggler::compact() {
  std::erase_if(slots_, [](const Slot& s) { return !s.object; });
  hasHoles_ = false;
}

template <class Pred>
int Juggler::removeIf(Pred pred) {
  int n = 0;
  // Index-based: a destructor run by detach() must not invalidate the walk.
  for (std::size_t i = 0; i < slots_.size(); ++i) {
    if (slots_[i].object && pred(*slots_[i].object)) {
      auto keep = slots_[i].object;  // destroyed after the slot is consistent again
      detach(slots_[i]);
      ++n;
    }
  }
  // With slots A, B and C, when A removes B during its advance, slot 1 is only emptied; C stays at
  // index 2 and still gets its time. The outermost advance compacts afterwards.
  if (advancing_ == 0 && hasHoles_) compact();
  return n;
}

bool Juggler::remove(const Animatable* object) {
  return object && removeIf([object](const Animatable& a) { return &a == object; }) > 0;
}

bool Juggler::removeByID(AnimationId id) {
  return id != 0 && removeIf([id](const Animatable& a) { return a.id_ == id; }) > 0;
}

bool Juggler::containsID(AnimationId id) const {
  return id != 0 &&
         std::any_of(slots_.begin(), slots_.end(), [id](const Slot& s) { return s.object && s.id == id; });
}

bool Juggler::contains(const Animatable* object) const {
  return object && std::any_of(slots_.begin(), slots_.end(),
                               [object](const Slot& s) { return s.object.get() == object; });
}

int Juggler::removeTweens(const std::weak_ptr<void>& target) {
  return removeIf([&](const Animatable& a) {
    auto* t = dynamic_cast<const Tween*>(&a);
    return t && t->isTarget(target);
  });
}

int Juggler::removeTweens(const void* address) {
  // Tweens without a target store a null address, so a null argument would match all of them.
  if (!address) return 0;
  return removeIf([&](const Animatable& a) {
    auto* t = dynamic_cast<const Tween*>(&a);
    return t && t->targetAddress() == address;
  });
}

bool Juggler::containsTweens(const std::weak_ptr<void>& target) const {
  return std::any_of(slots_.begin(), slots_.end(), [&](const Slot& s) {
    // Casting the null pointer of an emptied slot gives null, so holes need no test of their own.
    auto* t = dynamic_cast<const Tween*>(s.object.get());
    return t && t->isTarget(target);
  });
}

bool Juggler::containsTweens(const void* address) const {
  return address && std::any_of(slots_.begin(), slots_.end(), [&](const Slot& s) {
           auto* t = dynamic_cast<const Tween*>(s.object.get());
           return t && t->targetAddress() == address;
         });
}

int Juggler::removeDelayedCalls(const CallKey& key) {
  if (key.empty()) return 0;
  return removeIf(
      [&](const Animatable& a) { return dynamic_cast<const DelayedCall*>(&a) && a.key() == key; });
}

int Juggler::removeAll(const void* owner) {
  // Null would match every object whose key has a null owner.
  if (!owner) return 0;
  return removeIf([&](const Animatable& a) { return a.key().owner == owner; });
}

void Juggler::purge() {
  removeIf([](const Animatable&) { return true; });
}

void Juggler::advanceTime(double seconds) {
  // With a time scale of 2, 0.5 seconds advance everything by 1; with 0 nothing runs and elapsed_
  // stands still.
  double dt = seconds * timeScale_;
  if (dt <= 0) return;
  elapsed_ += dt;
  // A counter and not a flag, since a callback may advance this scheduler again; only the
  // outermost advance may compact.
  ++advancing_;
  // Objects added during this advance lie beyond `count` and start on the next one.
  std::size_t count = slots_.size();
  for (std::size_t i = 0; i < count; ++i) {
    std::shared_ptr<Animatable> object = slots_[i].object;  // alive while it runs, even if removed
    if (object) object->advanceTime(dt);
  }
  --advancing_;
  if (advancing_ == 0 && hasHoles_) compact();
}

int Juggler::size() const {
  return static_cast<int>(
      std::count_if(slots_.begin(), slots_.end(), [](const Slot& s) { return s.object != nullptr; }));
}

}  // namespace pb::engine
