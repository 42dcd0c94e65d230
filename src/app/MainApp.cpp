// Glue between the runtime host and the main object.
#include "app/MainApp.h"

#include "app/Main.h"
#include "app/books/BookRecorder.h"
#include "app/views/Content.h"
#include "app/views/ViewBook.h"

namespace pb {

MainApp::MainApp(runtime::Services& services, Config config)
    : services_(services), config_(std::move(config)) {}
MainApp::~MainApp() = default;

void MainApp::start() {
  main_ = std::make_unique<Main>(services_, config_);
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

bool MainApp::scriptCommand(const std::vector<std::string>& words, std::string& why) {
  if (!main_) {
    why = "the application has not started";
    return false;
  }
  return main_->recorder().command(words, why);
}

bool MainApp::changeView(const std::string& name, const std::string& value) {
  if (!main_ || !main_->content || !main_->content->isInit()) return false;
  Content& content = *main_->content;
  // A story left from outside is left the way its Home button leaves it, or it would play on
  // (narration, sequencer, pictures) behind the next view.
  if (content.activeViewName() != name && content.view(name)) {
    if (auto* book = dynamic_cast<ViewBook*>(content.activeView())) book->leaveStory();
  }
  content.changeView(name, value);
  return true;
}

}  // namespace pb
