// The device and application-state service: safe-area margins, device language and country,
// screen size and identifier, background state. Answers from the runtime where the platform has
// no device component (the Windows desktop).
#pragma once

#include <string>

#include "runtime/host/Options.h"

namespace pb {

class Main;

class App {
 public:
  explicit App(Main* m);

  Main* m;

  // The safe-area insets as the device reports them now: a turn moves a cut-out to another side.
  unsigned marginTop() const;
  unsigned marginBottom() const;
  unsigned marginLeft() const;
  unsigned marginRight() const;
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
  runtime::Insets insets() const;
  bool available_ = false;
  std::string displayMode_ = "immersive";
  bool inBackground_ = false;
  bool showOpenerAfterBack_ = true;
};

}  // namespace pb
