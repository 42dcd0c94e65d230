// Adverts, absent from this build.
#include "app/utils/Ads.h"

namespace pb {

Ads::Ads(Main* main, bool autoInit) : m(main) {
  (void)autoInit;
}

// The callback is dropped, not deferred, so a caller cannot hang a needed step on it; isFormUMP()
// tells beforehand that no form is waiting.
void Ads::showFormUMP(std::function<void()> functionAfterUMP) {
  (void)functionAfterUMP;
}
void Ads::initAll(bool showBannerAfterInit) {
  (void)showBannerAfterInit;
}
void Ads::initBanner(bool showBannerAfterInit) {
  (void)showBannerAfterInit;
}
void Ads::reloadBanner() {}
void Ads::showBanner() {}
void Ads::hideBanner() {}
void Ads::reloadFull() {}
void Ads::reloadOpener() {}
void Ads::reloadRewarded() {}
void Ads::reloadAll() {}

bool Ads::showFull(std::function<void()> functionAfterClose) {
  (void)functionAfterClose;
  // False tells the caller to carry on by itself, because the function it passed is neither stored
  // nor run.
  return false;
}

bool Ads::showOpener(std::function<void()> functionAfterClose) {
  (void)functionAfterClose;
  return false;
}

bool Ads::showReward(std::function<void()> functionAfterWatching) {
  (void)functionAfterWatching;
  return false;
}

}  // namespace pb
