// The look at the package, every kCheckInterval seconds on the engine's scheduler: a story
// paused or sent to the background waits with it.
#include "app/books/BookContentWait.h"

#include "app/MK.h"
#include "engine/anim/Juggler.h"
#include "runtime/content/ContentPackages.h"
#include "runtime/core/EventLog.h"

namespace pb {

using runtime::ContentPackages;

struct BookContentWait::Pending {
  runtime::EventLog* log = nullptr;
  ContentPackages* packages = nullptr;
  engine::Juggler* juggler = nullptr;
  engine::CallKey key;
  std::string name;
  ProgressFn progress;
  std::function<void()> then;
  bool active = true;

  // True once the package is ready or has failed; reports the progress while it is on its way.
  bool settled() {
    ContentPackages::Status s = packages->status(name);
    if (s.state == ContentPackages::State::Loading) {
      if (progress) progress(s.fraction);
      return false;
    }
    if (s.state == ContentPackages::State::Failed) {
      MK::traceCS(*log, "ViewBook", "content package", name, "not had:", s.why);
    }
    return true;
  }
  void finish() {
    active = false;
    if (then) then();
  }
};

BookContentWait::~BookContentWait() {
  // The scheduler may outlive this; its call finds the wait inactive and ends itself.
  if (pending_) pending_->active = false;
}

void BookContentWait::begin(runtime::EventLog& log, runtime::ContentPackages* packages,
                            engine::Juggler& juggler, engine::CallKey key, const std::string& name,
                            ProgressFn progress, std::function<void()> then) {
  cancel();
  if (!packages) {
    if (then) then();
    return;
  }
  packages->request(name);
  auto pending = std::make_shared<Pending>();
  *pending = {&log, packages, &juggler, key, name, std::move(progress), std::move(then), true};
  pending_ = pending;
  if (pending->settled()) {
    pending->finish();
    return;
  }
  juggler.repeatCall(
      [pending] {
        if (pending->active && !pending->settled()) return;
        // Gone before `then`, which may begin another wait under the same key.
        pending->juggler->removeDelayedCalls(pending->key);
        if (pending->active) pending->finish();
      },
      kCheckInterval, 0, key);
}

void BookContentWait::cancel() {
  if (!pending_) return;
  if (pending_->active) {
    pending_->active = false;
    pending_->juggler->removeDelayedCalls(pending_->key);
  }
  pending_.reset();
}

bool BookContentWait::waiting() const {
  return pending_ && pending_->active;
}

}  // namespace pb
