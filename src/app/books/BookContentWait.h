// A book's files before its opening reads them: asks the runtime for the book's content package
// and goes on once it is there, at once where the content ships with the program. A package that
// cannot be had is written to the trace log and the opening goes on all the same: its files are
// then missing, as a missing file of a shipped book is, and the story plays through without them.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/anim/Animatable.h"

namespace pb::engine {
class Juggler;
}
namespace pb::runtime {
class ContentPackages;
class EventLog;
}  // namespace pb::runtime

namespace pb {

class BookContentWait {
 public:
  using ProgressFn = std::function<void(double fraction)>;
  // Seconds between two looks at a package on its way: every frame, so a story starts in the
  // frame after its package is in, on the virtual clock as on the real one.
  static constexpr double kCheckInterval = 1.0 / 60;

  BookContentWait() = default;
  ~BookContentWait();
  BookContentWait(const BookContentWait&) = delete;
  BookContentWait& operator=(const BookContentWait&) = delete;

  // Asks for package `name` and calls `then` once it is ready or has failed: at once when it is
  // ready now (null `packages`: all content ships), otherwise from `juggler` under `key`,
  // reporting `progress` (0 to 1) at each look meanwhile; a failure is traced to `log`. Cancels
  // a wait still going.
  void begin(runtime::EventLog& log, runtime::ContentPackages* packages, engine::Juggler& juggler,
             engine::CallKey key, const std::string& name, ProgressFn progress, std::function<void()> then);
  // Nothing more is called for the wait going on.
  void cancel();
  bool waiting() const;

 private:
  struct Pending;
  std::shared_ptr<Pending> pending_;
};

}  // namespace pb
