// The held picture is a render target of the stage's own drawing, so taking it reads nothing
// back from the GPU, and drawing it each frame costs one textured quad.
#include "runtime/host/HeldPicture.h"

#include <algorithm>
#include <array>

#include "engine/display/RenderState.h"
#include "engine/display/Stage.h"
#include "engine/render/SdlRenderer.h"
#include "engine/render/Texture.h"

namespace pb::runtime {

bool HeldPicture::take(engine::SdlRenderer& renderer, engine::Stage& stage) {
  if (held()) return true;
  const float width = stage.stageWidth(), height = stage.stageHeight();
  const float scale = renderer.contentScaleFactor();
  // Written as negated comparisons so that a NaN is refused along with zero and negative sizes.
  if (!(width > 0) || !(height > 0) || !(scale > 0)) return false;
  engine::RenderState state(renderer, &renderer);
  texture_ = state.renderToTexture(stage, {}, width, height, scale);
  // No real output is 0x0, so the next draw() paints the new picture even if the window has not
  // changed size.
  drawnWidth_ = drawnHeight_ = 0;
  width_ = width;
  height_ = height;
  return held();
}

void HeldPicture::release() {
  texture_.reset();
}

engine::Rect HeldPicture::placement(int outputWidth, int outputHeight) const {
  if (!(width_ > 0) || !(height_ > 0)) return {};
  const float w = static_cast<float>(outputWidth), h = static_cast<float>(outputHeight);
  // The smaller ratio keeps the whole picture visible. A 1024x768 layout on a 1920x1080 output
  // scales by 1.40625 to 1440x1080, with 240 pixels free on the left and right.
  const float scale = std::min(w / width_, h / height_);
  return {(w - width_ * scale) / 2, (h - height_ * scale) / 2, width_ * scale, height_ * scale};
}

bool HeldPicture::draw(engine::SdlRenderer& renderer, bool force) {
  if (!held()) return false;
  const int outputWidth = renderer.outputWidth(), outputHeight = renderer.outputHeight();
  if (!force && outputWidth == drawnWidth_ && outputHeight == drawnHeight_) return false;
  drawnWidth_ = outputWidth;
  drawnHeight_ = outputHeight;
  const engine::Rect viewport = renderer.viewport();
  const float stageWidth = renderer.stageWidth(), stageHeight = renderer.stageHeight();
  // The corners below are in the units of the layout the picture was taken from, which may differ
  // from the stage size the renderer holds now. With this size set, they fill the placement
  // exactly.
  renderer.setStageSize(width_, height_);
  renderer.setViewport(placement(outputWidth, outputHeight));
  renderer.beginFrame();
  const engine::Rect uv = texture_->uvRect();
  const std::array<engine::Vertex, 4> corners{{{0, 0, 255, 255, 255, 255, uv.x, uv.y},
                                               {width_, 0, 255, 255, 255, 255, uv.right(), uv.y},
                                               {width_, height_, 255, 255, 255, 255, uv.right(), uv.bottom()},
                                               {0, height_, 255, 255, 255, 255, uv.x, uv.bottom()}}};
  // Two triangles sharing the diagonal from the top left corner to the bottom right.
  const std::array<int, 6> triangles{0, 1, 2, 0, 2, 3};
  renderer.drawTriangles(texture_.get(), corners, triangles, engine::BlendMode::Normal);
  renderer.endFrame();
  // Put back only after the frame has ended. Host sets the stage size and viewport when the layout
  // changes, not for each frame, so later stage drawing and pointer mapping rely on finding them
  // unchanged.
  renderer.setStageSize(stageWidth, stageHeight);
  renderer.setViewport(viewport);
  return true;
}

}  // namespace pb::runtime
