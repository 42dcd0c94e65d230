// Listener bookkeeping of display objects.
#include "engine/touch/EventListeners.h"

#include <algorithm>
#include <atomic>

namespace pb::engine {

namespace {
// Shared by all EventListeners objects; it starts at 1 because add() returns 0 for an empty
// function.
std::atomic<ListenerId> gNextListenerId{1};
}

ListenerId EventListeners::add(std::string_view type, EventListener listener, const void* owner) {
  if (!listener) return 0;
  ListenerId id = gNextListenerId++;
  entries_.push_back(std::make_shared<Entry>(Entry{id, std::string(type), owner, std::move(listener)}));
  return id;
}

// Flags the entry before erasing it: an invoke() under way holds its own pointers to the entries,
// so erasing alone would not keep this listener from being called.
bool EventListeners::remove(ListenerId id) {
  auto it = std::find_if(entries_.begin(), entries_.end(), [id](const auto& e) { return e->id == id; });
  if (it == entries_.end()) return false;
  (*it)->removed = true;
  entries_.erase(it);
  return true;
}

// A null owner matches the listeners that were added without one.
int EventListeners::removeOwner(const void* owner) {
  int n = 0;
  std::erase_if(entries_, [&](const auto& e) {
    if (e->owner != owner) return false;
    e->removed = true;
    ++n;
    return true;
  });
  return n;
}

int EventListeners::removeType(std::string_view type) {
  int n = 0;
  std::erase_if(entries_, [&](const auto& e) {
    if (e->type != type) return false;
    e->removed = true;
    ++n;
    return true;
  });
  return n;
}

void EventListeners::clear() {
  // The flags must be set before the list is emptied, as a running invoke() reads them from its
  // snapshot.
  for (auto& e : entries_) e->removed = true;
  entries_.clear();
}

bool EventListeners::has(std::string_view type) const {
  return std::any_of(entries_.begin(), entries_.end(), [&](const auto& e) { return e->type == type; });
}

void EventListeners::invoke(Event& event) {
  // A snapshot, so listeners may change the list; entries stay alive until the delivery ends.
  std::vector<std::shared_ptr<Entry>> snapshot;
  for (auto& e : entries_) {
    if (e->type == event.type()) snapshot.push_back(e);
  }
  for (auto& e : snapshot) {
    // With A, B and C in the snapshot, A removing B leaves the calls A, C.
    if (e->removed) continue;
    e->fn(event);
    // stopPropagation() alone does not end this loop.
    if (event.stopsImmediatePropagation()) break;
  }
}

}  // namespace pb::engine
