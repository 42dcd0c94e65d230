// The desktop's answer to the device component: there is none, so every value is empty.
#pragma once

#include "runtime/platform/DeviceInfo.h"

namespace pb::runtime {

class NullDeviceInfo : public DeviceInfo {
 public:
  bool available() const override { return false; }
  Insets insets() const override { return {}; }
  std::string language() const override { return {}; }
  std::string countryCode() const override { return {}; }
  std::string deviceId() const override { return {}; }
  int screenWidth() const override { return 0; }
  int screenHeight() const override { return 0; }
};

}  // namespace pb::runtime
