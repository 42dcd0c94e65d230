// The listeners one display object holds: functions by event type, each under an id that is never
// reused and an optional owner key, so a listener can be removed although std::function cannot be
// compared. Listeners may add or remove listeners while an event is being delivered.
//
// Stable: everything public.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/touch/Event.h"

namespace pb::engine {

using ListenerId = std::uint64_t;
using EventListener = std::function<void(Event&)>;

class EventListeners {
 public:
  // Adds a listener for `type`; `owner` (any pointer, may be null) groups listeners for removal.
  // Returns an id greater than 0, never given out twice in the process.
  ListenerId add(std::string_view type, EventListener listener, const void* owner = nullptr);
  // Returns false when no listener has this id.
  bool remove(ListenerId id);
  // Removes every listener added with this owner; returns how many were removed.
  int removeOwner(const void* owner);
  // Removes every listener of one type; returns how many were removed.
  int removeType(std::string_view type);
  void clear();
  bool has(std::string_view type) const;
  bool empty() const { return entries_.empty(); }
  // Calls the listeners of the event's type in the order they were added. A listener removed
  // during the delivery is not called afterwards; one added during it waits for the next event.
  void invoke(Event& event);

 private:
  struct Entry {
    ListenerId id;
    std::string type;
    const void* owner;
    EventListener fn;
    bool removed = false;
  };
  std::vector<std::shared_ptr<Entry>> entries_;
};

}  // namespace pb::engine
