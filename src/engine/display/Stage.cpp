// The root of the display list: size, colour, pointer entry, frame events and redraw marks.
#include "engine/display/Stage.h"

#include "engine/display/RenderState.h"
#include "engine/display/StillChildrenCache.h"
#include "engine/touch/TouchProcessor.h"

namespace pb::engine {

Stage::Stage(float width, float height, std::uint32_t color)
    : stageWidth_(width),
      stageHeight_(height),
      color_(color),
      touches_(std::make_unique<TouchProcessor>(*this)) {}

// Defined here because destroying the unique_ptr needs the complete TouchProcessor type, which the
// header only declares.
Stage::~Stage() = default;

void Stage::setStageSize(float width, float height) {
  if (width == stageWidth_ && height == stageHeight_) return;
  stageWidth_ = width;
  stageHeight_ = height;
  setRequiresRedraw();
}

void Stage::setColor(std::uint32_t color) {
  if (color == color_) return;
  color_ = color;
  setRequiresRedraw();
}

void Stage::setContentScaleFactor(float factor) {
  // A factor of zero or less is ignored and the previous one stays.
  if (factor <= 0 || factor == contentScaleFactor_) return;
  contentScaleFactor_ = factor;
  setRequiresRedraw();
}

void Stage::handleTouch(TouchPhase phase, float stageX, float stageY, double timestamp) {
  auto self = weak_from_this().lock();  // listeners may drop the last outside reference
  touches_->process(phase, stageX, stageY, timestamp);
}

void Stage::advanceTime(double seconds) {
  // Keeps the stage alive until the broadcast returns, even if a listener drops the last other
  // reference.
  auto self = weak_from_this().lock();
  EnterFrameEvent event(seconds);
  broadcastEvent(event);
}

void Stage::drawFrame(RenderState& state) {
  // Counted before drawing, so that the check below compares each cache with the number of this
  // frame.
  ++frameSerial_;
  render(state);
  clearChanged();
  // Example: a cache drawn in frame 7 but not in frame 8 is released at the end of frame 8 and
  // leaves the list; it must be registered again to be watched. Expired entries go too.
  std::erase_if(caches_, [this](const std::weak_ptr<StillChildrenCache>& weak) {
    auto cache = weak.lock();
    if (cache && cache->drawnFrame() == frameSerial_) return false;
    if (cache) cache->release();
    return true;
  });
}

void Stage::releaseWhenUndrawn(const std::shared_ptr<StillChildrenCache>& cache) {
  // Keeps one entry per cache, however often it is registered.
  for (const auto& held : caches_)
    if (held.lock() == cache) return;
  caches_.push_back(cache);
}

DisplayObject* Stage::hitTest(Point localPoint) {
  if (!visible() || !touchable() || isDisposed()) return nullptr;
  // Tested before the children, so parts of them beyond the stage can't be hit. The edges count as
  // inside: on a stage 800 wide, x = 800 still hits.
  if (localPoint.x < 0 || localPoint.y < 0 || localPoint.x > stageWidth_ || localPoint.y > stageHeight_) {
    return nullptr;
  }
  DisplayObject* hit = DisplayObjectContainer::hitTest(localPoint);
  return hit ? hit : this;
}

Rect Stage::getBounds(const DisplayObject* targetSpace) const {
  // Children reaching past the stage don't enlarge this rectangle.
  return getTransformationMatrix(targetSpace).transformRect({0, 0, stageWidth_, stageHeight_});
}

}  // namespace pb::engine
