// The root of the display list. First the loading screen (the maker's logo over a ring that
// fills segment by segment with the atlas loading), then the view manager: the background
// layer, the eight views, exactly one active, every change through `changeView`.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/views/BuildQueue.h"
#include "engine/display/DisplayObjectContainer.h"
#include "engine/display/Image.h"
#include "engine/display/Mesh.h"

namespace pb {

class Main;
class View;
class Bg;

class Content : public engine::DisplayObjectContainer {
 public:
  Content() = default;
  ~Content() override;

  Main* m = nullptr;
  std::shared_ptr<Bg> bg;

  // Loading progress 0..100 from the texture registry.
  void updatePercent(unsigned percent);
  // Closes the loading screen and builds the views (start-up step 10).
  void init(Main* main = nullptr, int step = 1);
  void changeView(const std::string& name, const std::string& value = "");
  void afterStart();
  void afterTrackInfo();
  bool checkFormUMP();
  void resized(bool onlyLogo = false);
  void hide();
  void show();
  // The per-frame step of the loading ring and of the screens built a piece a frame; true when
  // a piece was built in this frame.
  bool onFrame();

  View* activeView() const { return active_; }
  const std::string& activeViewName() const { return activeName_; }
  bool isInit() const { return initialised_; }
  View* view(const std::string& name) const;
  unsigned percent() const { return percent_; }
  std::size_t segments() const { return segments_.size(); }
  bool ringShown() const { return mask_ != nullptr; }

 private:
  // Queues the loading screen's pictures, one a frame, then shows it.
  void createLoadingScreen();
  void showLoadingScreen();
  void addSegment();
  void placeDot(engine::Image& dot, double angle, double radius);
  void placeDots();
  void releaseLoadingScreen();
  void buildViewsAhead();
  void createViews();

  std::map<std::string, std::shared_ptr<View>> views_;
  BuildQueue building_;                       // the loading screen's and the views' build, a piece a frame
  std::vector<std::shared_ptr<View>> built_;  // views built ahead, not yet on the display list
  View* active_ = nullptr;
  std::string activeName_;
  bool initialised_ = false;
  bool loadingStarted_ = false;
  bool hiding_ = false;
  bool dotsFaded_ = false;
  bool ringRunning_ = false;
  unsigned percent_ = 0;
  unsigned consentPolls_ = 0;
  std::shared_ptr<engine::Image> circle_, dot1_, dot2_, redDot_, logo_;
  std::shared_ptr<engine::DisplayObjectContainer> mask_;
  std::vector<std::shared_ptr<engine::Mesh>> segments_;
};

}  // namespace pb
