// The device component of phones and tablets: locale, identifier, screen, cut-out insets and
// application-state events. Desktops have none (see NullDeviceInfo); callers then answer from
// the runtime.
#pragma once

#include <functional>
#include <string>

#include "runtime/host/Options.h"

namespace pb::runtime {

class DeviceInfo {
 public:
  virtual ~DeviceInfo() = default;

  // False where the platform has no device component; every other member is then empty or 0.
  virtual bool available() const = 0;
  // Safe-area insets left by a display cut-out, physical pixels; all 0 without a cut-out.
  virtual Insets insets() const = 0;
  // Locale language, two letters ("pl"); empty when unknown.
  virtual std::string language() const = 0;
  // Locale country, two letters ("PL"); empty when unknown.
  virtual std::string countryCode() const = 0;
  // The device's unique identifier; empty when unknown.
  virtual std::string deviceId() const = 0;
  // Physical screen size in pixels; 0 when unknown.
  virtual int screenWidth() const = 0;
  virtual int screenHeight() const = 0;

  // Application-state events of the component, on the main thread; never fired on a desktop.
  std::function<void()> onBackground;
  std::function<void()> onForeground;
};

}  // namespace pb::runtime
