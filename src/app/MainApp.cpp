// Glue between the runtime host and the main object.
#include "app/MainApp.h"

#include "app/Main.h"
#include "app/views/Content.h"

namespace pb {

MainApp::MainApp(runtime::Services& services) : services_(services) {}
MainApp::~MainApp() = default;

void MainApp::start() {
  main_ = std::make_unique<Main>(services_);
}

void MainApp::frame() {
  if (main_) main_->onFrame();
}

void MainApp::wheel(float stageX, float stageY, float notches) {
  if (main_) main_->onWheel({stageX, stageY}, notches);
}

std::string MainApp::activeViewName() const {
  return main_ && main_->content ? main_->content->activeViewName() : std::string();
}

bool MainApp::changeView(const std::string& name, const std::string& value) {
  if (!main_ || !main_->content || !main_->content->isInit()) return false;
  main_->content->changeView(name, value);
  return true;
}

}  // namespace pb
