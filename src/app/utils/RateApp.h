// The store's review prompt at fixed moments (the 2nd, 5th, 7th and 20th of every 51 finished
// stories) and the store's rating page.
#pragma once

#include <string>

namespace pb {

class Main;

class RateApp {
 public:
  explicit RateApp(Main* m);

  Main* m;

  // Counts a prompt moment; true when this one asks for the review prompt.
  bool show();
  // Opens the rating page, falling back on the store link for `forceStore` (or the platform).
  void gotoShop(const std::string& forceStore = "");
};

}  // namespace pb
