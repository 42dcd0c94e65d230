// What the host runs: the application, started once the runtime is up and driven every frame.
#pragma once

#include <string>
#include <vector>

namespace pb::runtime {

class HostedApp {
 public:
  virtual ~HostedApp() = default;
  // Called once, after every runtime service exists.
  virtual void start() = 0;
  // Called every frame before the schedulers advance.
  virtual void frame() = 0;
  // A mouse wheel or touchpad scroll at a point of the stage (stage units): notches with SDL's
  // sign, positive away from the user.
  virtual void wheel(float stageX, float stageY, float notches) {
    (void)stageX;
    (void)stageY;
    (void)notches;
  }
  // Name of the active view ("home", "book1" …), empty before the views exist.
  virtual std::string activeViewName() const = 0;
  // Switches views as the application itself would; false when the application cannot yet.
  virtual bool changeView(const std::string& name, const std::string& value) = 0;
  // A script's "record ..." command, its words after "record"; false with the reason when the
  // application does not know it or cannot do it now.
  virtual bool scriptCommand(const std::vector<std::string>& words, std::string& why) {
    (void)words;
    why = "not understood here";
    return false;
  }
};

}  // namespace pb::runtime
