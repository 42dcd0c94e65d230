// Analytics events handed to the platform's analytics client: the application's start and each
// story played.
#pragma once

#include <string>
#include <vector>

namespace pb {

class Main;

class FirebaseAnalytics {
 public:
  explicit FirebaseAnalytics(Main* m);

  Main* m;

  // "app_open" (no arguments) or "story_played" (the story's analytics name).
  void addEvent(const std::string& type, const std::vector<std::string>& args = {});
  bool isAvailable() const { return available_; }

 private:
  bool available_ = false;
};

}  // namespace pb
