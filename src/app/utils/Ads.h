// The advert service. This build shows no adverts: it answers as if the advert network had
// declined, so the start-up runs on without waiting for one. Only what the start-up calls is
// here; a build with an advert network adds what its views call.
#pragma once

#include <functional>

namespace pb {

class Ads {
 public:
  // Would start the advert network once the consent question is settled.
  void initAll() {}
  // Whether a consent form waits to be shown; never in this build.
  bool isFormUMP() const { return false; }
  // Would show the consent form, then call `functionAfterUMP`; never called in this build,
  // since no form ever waits.
  void showFormUMP(std::function<void()> functionAfterUMP) { (void)functionAfterUMP; }
};

}  // namespace pb
