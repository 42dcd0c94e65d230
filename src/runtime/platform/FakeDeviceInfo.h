// A device component whose answers a test or the headless device emulation sets.
#pragma once

#include "runtime/platform/DeviceInfo.h"

namespace pb::runtime {

class FakeDeviceInfo : public DeviceInfo {
 public:
  bool available() const override { return available_; }
  Insets insets() const override { return insets_; }
  std::string language() const override { return language_; }
  std::string countryCode() const override { return country_; }
  std::string deviceId() const override { return deviceId_; }
  int screenWidth() const override { return width_; }
  int screenHeight() const override { return height_; }

  // Setters for the values above; defaults: available, no insets, empty texts, 0 size.
  void setAvailable(bool on) { available_ = on; }
  void setInsets(Insets insets) { insets_ = insets; }
  void setLocale(std::string language, std::string country);
  void setDeviceId(std::string id) { deviceId_ = std::move(id); }
  void setScreenSize(int width, int height);
  // Fires the application-state events as the component would.
  void emitBackground();
  void emitForeground();

 private:
  bool available_ = true;
  Insets insets_;
  std::string language_, country_, deviceId_;
  int width_ = 0, height_ = 0;
};

}  // namespace pb::runtime
