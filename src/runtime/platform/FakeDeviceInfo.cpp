// Settable device component.
#include "runtime/platform/FakeDeviceInfo.h"

namespace pb::runtime {

// Stores the values that the getters answer with; the state callbacks fire only through the emit
// methods, not when a value is set.
void FakeDeviceInfo::setLocale(std::string language, std::string country) {
  language_ = std::move(language);
  country_ = std::move(country);
}

void FakeDeviceInfo::setScreenSize(int width, int height) {
  width_ = width;
  height_ = height;
}

void FakeDeviceInfo::emitBackground() {
  // Calling an empty std::function would throw.
  if (onBackground) onBackground();
}

void FakeDeviceInfo::emitForeground() {
  if (onForeground) onForeground();
}

}  // namespace pb::runtime
