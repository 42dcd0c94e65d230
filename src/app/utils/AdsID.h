// The advertising-identifier consent service. This build has no native consent component:
// consent is never asked, and the caller is told at once so the start-up goes on.
#pragma once

#include <functional>

namespace pb {

class Main;

class AdsID {
 public:
  explicit AdsID(Main* m);

  Main* m = nullptr;

  // Writes the trace notice, then calls `returnFunction` at once.
  void checkAuth(const std::function<void()>& returnFunction);
};

}  // namespace pb
