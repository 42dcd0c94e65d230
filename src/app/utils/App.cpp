// Device service over the runtime's device component.
#include "app/utils/App.h"

#include <algorithm>
#include <map>

#include "app/MK.h"
#include "app/Main.h"
#include "runtime/host/Platform.h"
#include "runtime/host/Services.h"
#include "runtime/platform/DeviceInfo.h"

namespace pb {

// Answers questions about the device from the native component when it is available, and otherwise
// from the platform or the main object. That choice is made once, in the constructor, and the
// other methods follow the stored flag. The background and foreground callbacks are connected only
// with a component; without one the state they keep is not updated from here.
App::App(Main* main) : m(main) {
  runtime::DeviceInfo* device = m->rt().device;
  available_ = device && device->available();
  if (!available_) {
    MK::traceCS(m->log(), this, "App: no device component; answering from the runtime");
    return;
  }
  device->onBackground = [this] { onBackground(); };
  device->onForeground = [this] { onForeground(); };
  runtime::Insets in = insets();
  MK::traceCS(m->log(), this, "margins", in.top, in.bottom, in.left, in.right);
}

// Read afresh on each call, so a changed report shows at the next question. With neither a device
// nor a platform all four sides stay as a new Insets has them, apart from the limit at zero.
runtime::Insets App::insets() const {
  runtime::Insets in;
  if (available_) {
    in = m->rt().device->insets();
  } else if (m->rt().platform) {
    // Without a device component the window's own report stands (a page in a phone's browser).
    in = m->rt().platform->safeInsets();
  }
  // A negative report is no inset.
  for (int* side : {&in.top, &in.bottom, &in.left, &in.right}) *side = std::max(0, *side);
  return in;
}

// The cast relies on insets having raised negative values to 0; a -1 would otherwise become a huge
// unsigned margin.
unsigned App::marginTop() const {
  return static_cast<unsigned>(insets().top);
}
unsigned App::marginBottom() const {
  return static_cast<unsigned>(insets().bottom);
}
unsigned App::marginLeft() const {
  return static_cast<unsigned>(insets().left);
}
unsigned App::marginRight() const {
  return static_cast<unsigned>(insets().right);
}

// The fallback keeps the first two characters, so "pt-BR" becomes "pt"; the device's own answer is
// passed on uncut.
std::string App::language() const {
  if (available_) return m->rt().device->language();
  std::string code = m->rt().platform ? m->rt().platform->languageCode() : "en";
  std::string two = code.substr(0, 2);
  return two == "xu" ? "en" : two;
}

// A region in the code wins over the table: "pt-BR" gives "BR", while plain "pt" gives "PT". A
// code without a dash that the table lacks gives an empty string, which callers must expect.
std::string App::countryFromLanguageCode(const std::string& code) {
  if (auto dash = code.find('-'); dash != std::string::npos) return code.substr(dash + 1);
  static const std::map<std::string, std::string> table = {
      {"cs", "CZ"}, {"da", "DK"}, {"nl", "NL"}, {"en", "US"}, {"fi", "FI"}, {"fr", "FR"}, {"de", "DE"},
      {"hu", "HU"}, {"it", "IT"}, {"ja", "JP"}, {"ko", "KR"}, {"nb", "NO"}, {"xu", "US"}, {"pl", "PL"},
      {"pt", "PT"}, {"ru", "RU"}, {"es", "ES"}, {"sv", "SE"}, {"tr", "TR"},
  };
  auto it = table.find(code);
  return it == table.end() ? "" : it->second;
}

std::string App::countryCode() const {
  if (available_) return m->rt().device->countryCode();
  return countryFromLanguageCode(m->rt().platform ? m->rt().platform->languageCode() : "en");
}

int App::deviceWidth() const {
  return available_ ? m->rt().device->screenWidth() : m->screenWidth();
}
int App::deviceHeight() const {
  return available_ ? m->rt().device->screenHeight() : m->screenHeight();
}
std::string App::deviceID() const {
  return available_ ? m->rt().device->deviceId() : m->os();
}

void App::displayMode(const std::string& dm, bool useNotche) {
  if (!available_) return;
  MK::traceCS(m->log(), this, "displayMode", dm, useNotche);
}

void App::setAutostart(bool showPermissionInfo) {
  (void)showPermissionInfo;
}

void App::onBackground() {
  inBackground_ = true;
}

// The opener flag is raised on each return and left standing when the application goes to the
// background again.
void App::onForeground() {
  inBackground_ = false;
  showOpenerAfterBack_ = true;
}

}  // namespace pb
