// The application as the runtime host runs it: creates the main object when the host starts.
#pragma once

#include <memory>

#include "app/Config.h"
#include "runtime/host/HostedApp.h"
#include "runtime/host/Services.h"

namespace pb {

class Main;

class MainApp : public runtime::HostedApp {
 public:
  // `config`: the configuration this application runs with (the defaults when none is given).
  explicit MainApp(runtime::Services& services, Config config = Config());
  ~MainApp() override;

  void start() override;
  void frame() override;
  void wheel(float stageX, float stageY, float notches) override;
  std::string activeViewName() const override;
  bool changeView(const std::string& name, const std::string& value) override;
  bool scriptCommand(const std::vector<std::string>& words, std::string& why) override;
  Main* main() const { return main_.get(); }

 private:
  runtime::Services& services_;
  Config config_;
  std::unique_ptr<Main> main_;
};

}  // namespace pb
