// The root of the display list: a container with a logical size and a background colour, the entry
// point of pointer input, of the per-frame event and of redraw tracking.
//
// Stable: every public member below.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/display/DisplayObjectContainer.h"
#include "engine/touch/Touch.h"

namespace pb::engine {

class TouchProcessor;
class FontRegistry;
class StillChildrenCache;

// Own it through std::make_shared, like every display object: touch delivery keeps the objects it
// reaches alive through their shared ownership.
class Stage : public DisplayObjectContainer {
 public:
  // Logical size in stage units; colour as 0xRRGGBB (default black).
  Stage(float width, float height, std::uint32_t color = 0);
  ~Stage() override;

  float stageWidth() const { return stageWidth_; }
  float stageHeight() const { return stageHeight_; }
  void setStageSize(float width, float height);
  std::uint32_t color() const { return color_; }
  void setColor(std::uint32_t color);
  // Physical pixels per stage unit, set by whoever fits the stage to the screen; text fields
  // rasterise their glyphs at this resolution. Default 1.
  float contentScaleFactor() const { return contentScaleFactor_; }
  void setContentScaleFactor(float factor);
  // The fonts the text fields on this stage are laid out with, unless a field was given its
  // own; set by whoever creates the stage (null: the process's default registry).
  FontRegistry* fontRegistry() const { return fonts_; }
  void setFontRegistry(FontRegistry* fonts) { fonts_ = fonts; }

  // One phase of the single pointer at a stage position; `timestamp` in seconds. The target is
  // the topmost touchable object under the pointer at Began (the stage itself over empty
  // space); later phases go to that target.
  void handleTouch(TouchPhase phase, float stageX, float stageY, double timestamp);
  // Sends the enter-frame event to every listening object.
  void advanceTime(double seconds);
  // Draws the children into the state's painter and clears the change marks; a container's
  // still-children texture not drawn in the frame (its container hidden or gone) is released.
  void drawFrame(RenderState& state);
  // Counts the frames drawFrame() drew.
  std::uint64_t frameSerial() const { return frameSerial_; }
  // Has the cache released at the end of the first frame that does not draw it.
  void releaseWhenUndrawn(const std::shared_ptr<StillChildrenCache>& cache);

  // Nothing outside the stage takes touches; over empty space of the stage, the stage does.
  DisplayObject* hitTest(Point localPoint) override;
  // The stage's bounds are its logical rectangle.
  Rect getBounds(const DisplayObject* targetSpace) const override;

 private:
  float stageWidth_;
  float stageHeight_;
  std::uint32_t color_;
  float contentScaleFactor_ = 1;
  FontRegistry* fonts_ = nullptr;
  std::unique_ptr<TouchProcessor> touches_;
  std::uint64_t frameSerial_ = 0;
  std::vector<std::weak_ptr<StillChildrenCache>> caches_;
};

}  // namespace pb::engine
