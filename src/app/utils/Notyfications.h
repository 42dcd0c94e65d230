// Local notifications. This build has no native notification component: nothing is ever
// scheduled, and each operation only leaves a trace notice.
#pragma once

#include <chrono>
#include <string>

namespace pb {

class Main;

class Notyfications {
 public:
  explicit Notyfications(Main* m);

  Main* m = nullptr;

  void init(bool openDeviceSettings = false, bool requestAuthorisation = true);
  void clearAll();
  void add(std::chrono::system_clock::time_point fireDate, const std::string& title, const std::string& body,
           const std::string& largeIcon);
  // Writes the trace notice; false.
  bool isRegistered() const;
};

}  // namespace pb
