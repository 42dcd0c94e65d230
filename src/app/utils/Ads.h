// The advert service. This build shows no adverts: every operation answers as if the advert
// network had declined, so the start-up and the views run on without waiting for one.
#pragma once

#include <functional>

namespace pb {

class Main;

class Ads {
 public:
  // `autoInit` (the consent state of the advertising id) is kept for the callers' sake only.
  Ads(Main* m, bool autoInit);

  Main* m = nullptr;

  // Would show the consent form; `functionAfterUMP` is never called.
  void showFormUMP(std::function<void()> functionAfterUMP = {});
  void initAll(bool showBannerAfterInit = true);
  void initBanner(bool showBannerAfterInit = false);
  void reloadBanner();
  void showBanner();
  void hideBanner();
  void reloadFull();
  void reloadOpener();
  void reloadRewarded();
  void reloadAll();
  // Would show a full-screen advert; false, and `functionAfterClose` is never called.
  bool showFull(std::function<void()> functionAfterClose = {});
  bool showOpener(std::function<void()> functionAfterClose = {});
  // Would show a rewarded advert; false, and `functionAfterWatching` is never called.
  bool showReward(std::function<void()> functionAfterWatching);

  bool isAds() const { return false; }
  // Height of the banner in stage units.
  double bannerHeight() const { return 0; }
  // Whether a consent form waits to be shown.
  bool isFormUMP() const { return false; }
  bool isRewardedReady() const { return false; }
};

}  // namespace pb
