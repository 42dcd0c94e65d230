// The device and application-state service: safe-area margins, device language and country,
// screen size and identifier, background state. Answers from the runtime where the platform has
// no device component (the Windows desktop).
#pragma once

#include <string>

namespace pb {

class Main;

class App {
 public:
  explicit App(Main* m);

  Main* m;

  unsigned marginTop() const { return margin(marginTop_); }
  unsigned marginBottom() const { return margin(marginBottom_); }
  unsigned marginLeft() const { return margin(marginLeft_); }
  unsigned marginRight() const { return margin(marginRight_); }
  // Two-letter language code of the device.
  std::string language() const;
  // Two-letter country code of the device; empty when unknown.
  std::string countryCode() const;
  int deviceWidth() const;
  int deviceHeight() const;
  std::string deviceID() const;
  bool inBackground() const { return inBackground_; }
  bool showOpenerAfterBack() const { return showOpenerAfterBack_; }
  void setShowOpenerAfterBack(bool value) { showOpenerAfterBack_ = value; }
  const std::string& displayModeName() const { return displayMode_; }
  // Changes the component's display mode; nothing without the component. No caller uses it.
  void displayMode(const std::string& dm, bool useNotche);
  // Start at boot follows the setting `autoRun`; platforms without the component offer none.
  void setAutostart(bool showPermissionInfo = false);
  bool isAutoStart() const { return false; }

  // Application-state events of the device component.
  void onBackground();
  void onForeground();

  // Country for a language code without a device component ("pt-BR" gives "BR").
  static std::string countryFromLanguageCode(const std::string& code);

 private:
  unsigned margin(unsigned stored) const { return stored; }
  bool available_ = false;
  std::string displayMode_ = "immersive";
  unsigned marginTop_ = 0, marginBottom_ = 0, marginLeft_ = 0, marginRight_ = 0;
  bool inBackground_ = false;
  bool showOpenerAfterBack_ = true;
};

}  // namespace pb
