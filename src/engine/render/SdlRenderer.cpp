// SDL_Renderer back end of the painter. Vertices arrive in stage units and are mapped to the
// pixels of the current target here, so the display list never knows about the viewport.
#include "engine/render/SdlRenderer.h"

#include <algorithm>
#include <cmath>

#include "engine/display/DisplayObject.h"
#include "engine/display/RenderState.h"
#include "engine/display/Stage.h"
#include "engine/render/CoveragePainter.h"
#include "engine/render/ImageCodec.h"

namespace pb::engine {

namespace {

// Builds the blend equations for premultiplied colours, where the source is added as it stands.
// Normal keeps (1 - source alpha) of the destination: half-transparent red (128, 0, 0, 128) over
// white gives red 128 + 127 = 255 and green 0 + 127 = 127. Add keeps the whole destination.
SDL_BlendMode blendFor(BlendMode mode) {
  if (mode == BlendMode::Add)
    return SDL_ComposeCustomBlendMode(SDL_BLENDFACTOR_ONE, SDL_BLENDFACTOR_ONE, SDL_BLENDOPERATION_ADD,
                                      SDL_BLENDFACTOR_ONE, SDL_BLENDFACTOR_ONE, SDL_BLENDOPERATION_ADD);
  return SDL_ComposeCustomBlendMode(SDL_BLENDFACTOR_ONE, SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA,
                                    SDL_BLENDOPERATION_ADD, SDL_BLENDFACTOR_ONE,
                                    SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA, SDL_BLENDOPERATION_ADD);
}

// A renderer is usable only if it takes the custom blend mode premultiplied alpha needs;
// SDL's software renderer does not.
bool supportsPremultiplied(SDL_Renderer* r) {
  // The probe is the call itself: SDL returns non-zero for a mode the driver cannot do. The mode
  // stays set afterwards, which does no harm because flush() and the clears set their own.
  return SDL_SetRenderDrawBlendMode(r, blendFor(BlendMode::Normal)) == 0;
}

// Tries each driver in turn and returns the first renderer that is not software and accepts the
// premultiplied blend mode, or null. The caller owns the result.
SDL_Renderer* openRenderer(SDL_Window* window, bool vsync) {
  Uint32 flags = SDL_RENDERER_ACCELERATED | (vsync ? SDL_RENDERER_PRESENTVSYNC : 0);
  for (const char* name : {"opengl", "opengles2", ""}) {
    int index = -1;
    // The empty name skips the search and leaves index at -1, which lets SDL pick the first driver
    // that fits the flags. A named driver SDL was not built with is passed over.
    if (*name) {
      for (int i = 0; i < SDL_GetNumRenderDrivers(); ++i) {
        SDL_RendererInfo info;
        if (SDL_GetRenderDriverInfo(i, &info) == 0 && SDL_strcmp(info.name, name) == 0) index = i;
      }
      if (index < 0) continue;
    }
    SDL_Renderer* r = SDL_CreateRenderer(window, index, flags);
    if (!r) continue;
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(r, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) == 0 &&
        supportsPremultiplied(r))
      return r;
    // A window can have only one renderer, so the rejected one must go before the next attempt.
    SDL_DestroyRenderer(r);
  }
  return nullptr;
}

SDL_Rect intersect(const SDL_Rect& a, const SDL_Rect& b) {
  SDL_Rect out{};
  // Without overlap the result keeps a's corner with zero size, so later intersections stay empty
  // and applyClip() still has a position to work with.
  if (!SDL_IntersectRect(&a, &b, &out)) out = {a.x, a.y, 0, 0};
  return out;
}

}  // namespace

// Sets up video, window and renderer in that order. A failure at any step returns null, and a
// window already opened is destroyed again.
std::unique_ptr<SdlRenderer> SdlRenderer::create(const Options& o, std::string* error) {
  if (!SDL_WasInit(SDL_INIT_VIDEO) && SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    if (error) *error = std::string("SDL video: ") + SDL_GetError();
    return nullptr;
  }
  // Selecting a driver by name switches SDL's command batching off unless asked for.
  SDL_SetHint(SDL_HINT_RENDER_BATCHING, "1");
  Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI |
                 (o.hidden ? SDL_WINDOW_HIDDEN : SDL_WINDOW_SHOWN) | (o.resizable ? SDL_WINDOW_RESIZABLE : 0);
  SDL_Window* window = SDL_CreateWindow(o.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                        o.windowWidth, o.windowHeight, flags);
  if (!window) {
    if (error) *error = std::string("SDL window: ") + SDL_GetError();
    return nullptr;
  }
  SDL_Renderer* r = openRenderer(window, o.vsync);
  if (!r) {
    // The message is taken before the window is destroyed, since later SDL calls may replace the
    // error text.
    if (error) *error = std::string("no GPU renderer with premultiplied blending: ") + SDL_GetError();
    SDL_DestroyWindow(window);
    return nullptr;
  }
  // The flag hands the window to the renderer, whose destructor then destroys it;
  // createForWindow() passes false.
  return std::unique_ptr<SdlRenderer>(new SdlRenderer(window, true, r));
}

std::unique_ptr<SdlRenderer> SdlRenderer::createForWindow(SDL_Window* window, bool vsync,
                                                          std::string* error) {
  SDL_SetHint(SDL_HINT_RENDER_BATCHING, "1");
  SDL_Renderer* r = window ? openRenderer(window, vsync) : nullptr;
  if (!r) {
    if (error) *error = std::string("no GPU renderer with premultiplied blending: ") + SDL_GetError();
    return nullptr;
  }
  return std::unique_ptr<SdlRenderer>(new SdlRenderer(window, false, r));
}

SdlRenderer::SdlRenderer(SDL_Window* window, bool ownsWindow, SDL_Renderer* renderer)
    : window_(window),
      ownsWindow_(ownsWindow),
      renderer_(renderer),
      textures_(std::make_unique<TextureStore>(renderer)) {
  // Until setStageSize() is called one stage unit is one output pixel. frame_ is still null here,
  // so the size is that of the window's output.
  stageWidth_ = static_cast<float>(outputWidth());
  stageHeight_ = static_cast<float>(outputHeight());
}

// The order matters: textures belong to the SDL renderer and the renderer to the window, so they
// go in that sequence. A borrowed window is left open.
SdlRenderer::~SdlRenderer() {
  textures_.reset();
  if (frame_) SDL_DestroyTexture(frame_);
  SDL_DestroyRenderer(renderer_);
  if (ownsWindow_) SDL_DestroyWindow(window_);
}

// Asks the renderer that was made, not the option that was requested, because a driver may not
// grant vsync.
bool SdlRenderer::hasVsync() const {
  SDL_RendererInfo info{};
  return renderer_ && SDL_GetRendererInfo(renderer_, &info) == 0 && (info.flags & SDL_RENDERER_PRESENTVSYNC);
}

std::string SdlRenderer::rendererName() const {
  SDL_RendererInfo info;
  return SDL_GetRendererInfo(renderer_, &info) == 0 ? info.name : "";
}

// Replaces the offscreen frame. The same size again keeps the existing texture, and a width or
// height of zero or less returns to the window and counts as success.
bool SdlRenderer::setOffscreenOutput(int width, int height) {
  if (frame_ && width == frameWidth_ && height == frameHeight_) return true;
  // Queued triangles were meant for the old output, so they are drawn before its texture is
  // destroyed.
  flush();
  if (frame_) SDL_DestroyTexture(frame_);
  frame_ = nullptr;
  // The sizes are cleared along with the texture and set again only once the new one exists, so a
  // failed creation leaves the window as the output.
  frameWidth_ = frameHeight_ = 0;
  if (width <= 0 || height <= 0) return true;
  frame_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, width, height);
  if (!frame_) return false;
  SDL_SetTextureBlendMode(frame_, SDL_BLENDMODE_NONE);
  frameWidth_ = width;
  frameHeight_ = height;
  return true;
}

int SdlRenderer::outputWidth() const {
  if (frame_) return frameWidth_;
  int w = 0, h = 0;
  SDL_GetRendererOutputSize(renderer_, &w, &h);
  return w;
}

int SdlRenderer::outputHeight() const {
  if (frame_) return frameHeight_;
  int w = 0, h = 0;
  SDL_GetRendererOutputSize(renderer_, &w, &h);
  return h;
}

void SdlRenderer::setStageSize(float width, float height) {
  // At least one unit per side, so contentScaleFactor() never divides by zero or by a negative
  // size.
  stageWidth_ = std::max(1.0f, width);
  stageHeight_ = std::max(1.0f, height);
}

// Nothing is redrawn here. The screen target is worked out in beginFrame(), so a change during a
// frame shows in the next one.
void SdlRenderer::setViewport(const Rect& physical) {
  viewport_ = physical;
}

Rect SdlRenderer::viewport() const {
  if (viewport_) return *viewport_;
  return {0, 0, static_cast<float>(outputWidth()), static_cast<float>(outputHeight())};
}

float SdlRenderer::contentScaleFactor() const {
  Rect vp = viewport();
  return std::min(vp.width / stageWidth_, vp.height / stageHeight_);
}

// Computes how stage units map to output pixels. A stage of 800 x 600 in a viewport of 1920 x 1080
// gets scale min(2.4, 1.8) = 1.8, is 1440 pixels wide, and so starts at x = (1920 - 1440) / 2 =
// 240, y = 0.
SdlRenderer::Target SdlRenderer::screenTarget() const {
  Rect vp = viewport();
  float s = contentScaleFactor();
  Target t;
  t.texture = frame_;
  // The stage sits centred in the viewport when its ratio differs.
  t.scale = s;
  t.offsetX = vp.x + (vp.width - stageWidth_ * s) / 2;
  t.offsetY = vp.y + (vp.height - stageHeight_ * s) / 2;
  // Rounds outwards, so pixels the stage only partly covers belong to the bounds too.
  int x0 = static_cast<int>(std::floor(t.offsetX)), y0 = static_cast<int>(std::floor(t.offsetY));
  int x1 = static_cast<int>(std::ceil(t.offsetX + stageWidth_ * s));
  int y1 = static_cast<int>(std::ceil(t.offsetY + stageHeight_ * s));
  // A viewport reaching past the output is cut to it; the offsets stay uncut, so the picture keeps
  // its place.
  t.bounds = intersect({x0, y0, x1 - x0, y1 - y0}, {0, 0, outputWidth(), outputHeight()});
  return t;
}

// Callers flush first, because queued triangles go to whatever target is bound when they are
// drawn. Viewport and clip follow the target switch, since SDL changes both with the target.
void SdlRenderer::bindTarget(const Target& t) {
  SDL_SetRenderTarget(renderer_, t.texture);
  SDL_RenderSetViewport(renderer_, nullptr);
  applyClip();
}

void SdlRenderer::applyClip() {
  if (targets_.empty() || targets_.back().clips.empty()) {
    SDL_RenderSetClipRect(renderer_, nullptr);
    return;
  }
  SDL_Rect r = targets_.back().clips.back();
  // Only the local copy is enlarged. The stored clip stays empty, so clips nested in it remain
  // empty as well.
  if (r.w <= 0 || r.h <= 0) r = {r.x, r.y, 1, 1};  // SDL treats an empty rectangle as no clip
  SDL_RenderSetClipRect(renderer_, &r);
}

// Starts a frame with a fresh target stack holding just the screen. The whole output is cleared to
// the letterbox colour first, then the stage's bounds are filled with the background, which leaves
// the bars around it.
void SdlRenderer::beginFrame() {
  // Leftover triangles are drawn while their own target is still bound, and before frameCalls_ is
  // reset, so they do not count towards this frame.
  flush();
  drawing_ = true;
  targets_.assign(1, screenTarget());
  SDL_SetRenderTarget(renderer_, frame_);
  SDL_RenderSetViewport(renderer_, nullptr);
  SDL_RenderSetClipRect(renderer_, nullptr);
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
  // Unpacks 0xRRGGBB: 0x102030 gives red 16, green 32 and blue 48.
  SDL_SetRenderDrawColor(renderer_, (letterbox_ >> 16) & 255, (letterbox_ >> 8) & 255, letterbox_ & 255, 255);
  SDL_RenderClear(renderer_);
  Target& t = targets_.back();
  SDL_SetRenderDrawColor(renderer_, (background_ >> 16) & 255, (background_ >> 8) & 255, background_ & 255,
                         255);
  SDL_RenderFillRect(renderer_, &t.bounds);
  t.clips.assign(1, t.bounds);
  applyClip();
  frameCalls_ = 0;
}

// The flush comes first so that the last batch is both drawn and counted.
void SdlRenderer::endFrame() {
  flush();
  drawCalls_ = frameCalls_;
  framePending_ = true;
  drawing_ = false;
}

// Shows a finished frame once; further calls do nothing until endFrame() marks another, so a
// skipped drawStage() can be followed by present() without harm.
void SdlRenderer::present() {
  if (!framePending_) return;
  framePending_ = false;
  SDL_RenderPresent(renderer_);
}

// Appends to the current batch and draws nothing itself unless the texture or blend mode changes.
// Without a target on the stack, as before the first frame, the call is ignored.
void SdlRenderer::drawTriangles(const Texture* texture, std::span<const Vertex> vertices,
                                std::span<const int> indices, BlendMode blend) {
  if (vertices.empty() || indices.empty() || targets_.empty()) return;
  SDL_Texture* native =
      texture && texture->root() ? static_cast<SDL_Texture*>(texture->root()->native()) : nullptr;
  // A placeholder without a picture, or a picture lost and not restored: nothing to show
  // (drawing it untextured would put white boxes on screen).
  if (texture && !native) return;
  // One SDL call takes one texture and one blend mode, so a change of either draws what is queued
  // first. This also keeps the painting order.
  if (native != batchTexture_ || blend != batchBlend_) {
    flush();
    batchTexture_ = native;
    batchBlend_ = blend;
  }
  const Target& t = targets_.back();
  // Incoming indices count from this call's first vertex, while the batch has one shared array.
  // With 4 vertices queued, indices 0, 1, 2 become 4, 5, 6.
  int base = static_cast<int>(batchVertices_.size());
  for (const Vertex& v : vertices) {
    SDL_Vertex sv;
    // Mapped when queued, with the target on top at that moment: at offset 240 and scale 1.8, x =
    // 100 lands on pixel 420.
    sv.position = {t.offsetX + v.x * t.scale, t.offsetY + v.y * t.scale};
    sv.color = {v.r, v.g, v.b, v.a};
    // SDL refuses a whole batch when one coordinate leaves 0..1, rounding included.
    sv.tex_coord = {std::clamp(v.u, 0.0f, 1.0f), std::clamp(v.v, 0.0f, 1.0f)};
    batchVertices_.push_back(sv);
  }
  int count = static_cast<int>(vertices.size());
  for (int i : indices) {
    // An index outside this call's vertices would reach another call's vertices in the shared
    // batch.
    if (i < 0 || i >= count) continue;
    batchIndices_.push_back(base + i);
  }
  // Keep whole triangles only, in case an out-of-range index was dropped.
  batchIndices_.resize(batchIndices_.size() - (batchIndices_.size() % 3));
}

// Draws the queued batch with the target and clip SDL has at this moment. Anything that changes
// target, clip, texture or blend mode must therefore call it beforehand.
void SdlRenderer::flush() {
  if (batchIndices_.empty()) {
    // Vertices can be left without indices when every index was dropped; they are cleared so they
    // do not pile up.
    batchVertices_.clear();
    return;
  }
  // SDL takes the blend mode from the texture when there is one and from the renderer's draw mode
  // otherwise.
  if (batchTexture_)
    SDL_SetTextureBlendMode(batchTexture_, blendFor(batchBlend_));
  else
    SDL_SetRenderDrawBlendMode(renderer_, blendFor(batchBlend_));
  if (SDL_RenderGeometry(renderer_, batchTexture_, batchVertices_.data(),
                         static_cast<int>(batchVertices_.size()), batchIndices_.data(),
                         static_cast<int>(batchIndices_.size())) != 0)
    report(geometryFailed_, std::string("draw call refused: ") + SDL_GetError());
  else
    geometryFailed_ = false;
  // Refused calls are counted too, and their batch is dropped like a drawn one, so it is not tried
  // again.
  ++frameCalls_;
  batchVertices_.clear();
  batchIndices_.clear();
}

void SdlRenderer::pushClipRect(const Rect& r) {
  if (targets_.empty()) return;
  flush();
  Target& t = targets_.back();
  // Rounds outwards to whole pixels so that edge pixels are not lost: at scale 1.5 and offset 0, x
  // from 1 to 4 becomes 1.5 to 6, which gives pixels 1 to 6.
  int x0 = static_cast<int>(std::floor(t.offsetX + r.x * t.scale));
  int y0 = static_cast<int>(std::floor(t.offsetY + r.y * t.scale));
  int x1 = static_cast<int>(std::ceil(t.offsetX + r.right() * t.scale));
  int y1 = static_cast<int>(std::ceil(t.offsetY + r.bottom() * t.scale));
  SDL_Rect px{x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
  // Each entry is already cut by the one below it, so only the top entry matters and a pop simply
  // uncovers the previous clip.
  t.clips.push_back(intersect(t.clips.empty() ? t.bounds : t.clips.back(), px));
  applyClip();
}

void SdlRenderer::popClipRect() {
  // Queued triangles still belong to the clip being removed.
  flush();
  // The target's own bounds at the bottom of the stack are never popped.
  if (!targets_.empty() && targets_.back().clips.size() > 1) targets_.back().clips.pop_back();
  applyClip();
}

// Reads from the target that is bound, so callers flush and bind it first. The result has straight
// alpha, either recovered from premultiplied colours or set to opaque.
std::optional<Bitmap> SdlRenderer::readPixels(const SDL_Rect& rect, bool premultipliedSource) {
  if (rect.w <= 0 || rect.h <= 0) return std::nullopt;
  Bitmap bmp;
  bmp.width = rect.w;
  bmp.height = rect.h;
  bmp.rgba.resize(static_cast<std::size_t>(rect.w) * rect.h * 4);
  // RGBA32 names the byte order in memory, so the bytes come as red, green, blue, alpha on every
  // platform.
  if (SDL_RenderReadPixels(renderer_, &rect, SDL_PIXELFORMAT_RGBA32, bmp.rgba.data(), rect.w * 4) != 0)
    return std::nullopt;
  if (premultipliedSource) {
    for (std::size_t i = 0; i < bmp.rgba.size(); i += 4) {
      unsigned a = bmp.rgba[i + 3];
      // At alpha 0 there is no colour to recover and the division would fail; at 255 the values
      // are already right.
      if (a == 0 || a == 255) continue;
      for (int c = 0; c < 3; ++c)
        bmp.rgba[i + c] = static_cast<std::uint8_t>(std::min(255u, (bmp.rgba[i + c] * 255u + a / 2) / a));
    }
  } else {
    // The finished frame counts as opaque, whatever alpha blending left in the target.
    for (std::size_t i = 3; i < bmp.rgba.size(); i += 4) bmp.rgba[i] = 255;
  }
  return bmp;
}

// Reads the whole output, letterbox included, then binds the top target again with its clip so
// that drawing can go on.
std::optional<Bitmap> SdlRenderer::captureFrame() {
  flush();
  SDL_SetRenderTarget(renderer_, frame_);
  SDL_RenderSetClipRect(renderer_, nullptr);
  auto bmp = readPixels({0, 0, outputWidth(), outputHeight()}, false);
  if (!targets_.empty()) bindTarget(targets_.back());
  return bmp;
}

bool SdlRenderer::saveScreenshot(const std::string& path) {
  auto bmp = captureFrame();
  return bmp && ImageCodec::writePng(*bmp, path);
}

// The latch holds back repeats of one kind of failure. flush() and createSurface() reset theirs on
// the next success, so a call refused in every frame is reported once.
void SdlRenderer::report(bool& latch, const std::string& what) {
  if (latch) return;
  latch = true;
  if (onError_) onError_(what);
}

// Other events return false untouched. A targets reset means only render targets lost their
// contents, while a device reset affects all textures, and restore() is told which one it was.
bool SdlRenderer::handleEvent(const SDL_Event& event) {
  if (event.type != SDL_RENDER_DEVICE_RESET && event.type != SDL_RENDER_TARGETS_RESET) return false;
  flush();
  textures_->restore(event.type == SDL_RENDER_TARGETS_RESET);
  return true;
}

// A render target on the target stack. Its painter is the renderer itself, which draws into
// whatever target is on top; surfaces are finished in the reverse order of their making.
class SdlRenderer::Surface : public OffscreenSurface {
 public:
  Surface(SdlRenderer& r, std::shared_ptr<TextureRoot> root) : r_(r), root_(std::move(root)) {}
  ~Surface() override {
    // A surface dropped without finish() still takes its target off the stack; otherwise later
    // drawing would keep going into it. The renderer must outlive the surface.
    if (!finished_) r_.popTarget(static_cast<SDL_Texture*>(root_->native()));
  }
  Painter& painter() override { return r_; }
  std::shared_ptr<Texture> finish() override {
    // A second call gives null and must not pop again.
    if (finished_) return nullptr;
    finished_ = true;
    // Nothing is read back here: that would wait for every frame still queued on a software
    // GPU. readPixels() reads a target when asked; a restore draws it again from its recipe.
    r_.popTarget(static_cast<SDL_Texture*>(root_->native()));
    return std::make_shared<Texture>(root_);
  }

 private:
  SdlRenderer& r_;
  std::shared_ptr<TextureRoot> root_;
  bool finished_ = false;
};

void SdlRenderer::pushTarget(Target target) {
  // What is queued belongs to the target below, so it is drawn before the new one is bound.
  flush();
  targets_.push_back(std::move(target));
  bindTarget(targets_.back());
}

// Searches from the top for the newest entry with this texture, so a surface finished out of turn
// removes its own entry and not another's. If beginFrame() has already reset the stack, nothing
// matches and nothing is removed.
void SdlRenderer::popTarget(SDL_Texture* texture) {
  flush();
  for (auto it = targets_.end(); it != targets_.begin();) {
    --it;
    if (it->texture == texture) {
      targets_.erase(it);
      break;
    }
  }
  bindTop();
}

void SdlRenderer::bindTop() {
  if (targets_.empty()) {
    SDL_SetRenderTarget(renderer_, frame_);
    SDL_RenderSetClipRect(renderer_, nullptr);
  } else {
    bindTarget(targets_.back());
  }
}

std::unique_ptr<OffscreenSurface> SdlRenderer::createSurface(float width, float height, float scale) {
  // Written as negated comparisons so that NaN is refused along with zero and negative values.
  if (!(scale > 0) || !(width > 0) || !(height > 0)) return nullptr;
  // Rounds up to whole pixels, but forgives float error: 110.0005 gives 110 instead of 111, while
  // 110.2 still gives 111.
  int pw = static_cast<int>(std::ceil(width * scale - 0.001f));
  int ph = static_cast<int>(std::ceil(height * scale - 0.001f));
  SDL_RendererInfo info;
  // A reported limit of 0 means the driver names none, so the check is skipped.
  if (SDL_GetRendererInfo(renderer_, &info) == 0 && info.max_texture_width > 0 &&
      (pw > info.max_texture_width || ph > info.max_texture_height)) {
    report(surfaceFailed_,
           "render target " + std::to_string(pw) + "x" + std::to_string(ph) + " exceeds the GPU's limit");
    return nullptr;
  }
  auto root = textures_->createTarget(pw, ph, scale);
  if (!root) {
    report(surfaceFailed_,
           "render target " + std::to_string(pw) + "x" + std::to_string(ph) + ": " + SDL_GetError());
    return nullptr;
  }
  surfaceFailed_ = false;
  // The target goes on the stack before the Surface exists, because the Surface's destructor or
  // finish() takes it off again.
  pushClearedTarget(*root);
  return std::make_unique<Surface>(*this, std::move(root));
}

// The offsets stay 0, so the surface's (0, 0) is its top left pixel, and the root's scale turns
// units into pixels.
void SdlRenderer::pushClearedTarget(const TextureRoot& root) {
  Target t;
  t.texture = static_cast<SDL_Texture*>(root.native());
  t.scale = root.scale();
  t.bounds = {0, 0, root.pixelWidth(), root.pixelHeight()};
  t.clips.assign(1, t.bounds);
  pushTarget(std::move(t));
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
  SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 0);
  SDL_RenderSetClipRect(renderer_, nullptr);
  SDL_RenderClear(renderer_);
  // The clear ran without a clip; this puts back the one pushed with the target.
  applyClip();
}

// Draws the object as it is now, with its present transform, which may differ from the first
// drawing. Returns false if the root has no native texture to draw into.
bool SdlRenderer::redraw(TextureRoot& root, DisplayObject& object) {
  if (!root.native()) return false;
  pushClearedTarget(root);
  {
    RenderState state(*this, this, object.transformationMatrix());
    object.render(state);
  }
  popTarget(static_cast<SDL_Texture*>(root.native()));
  return true;
}

std::shared_ptr<Texture> SdlRenderer::createTexture(Bitmap bitmap, float scale) {
  return textures_->fromBitmap(std::move(bitmap), scale);
}

bool SdlRenderer::updateTexture(const Texture& texture, const Bitmap& bitmap) {
  return texture.root() && textures_->update(*texture.root(), bitmap);
}

std::optional<Bitmap> SdlRenderer::readPixels(const Texture& texture) {
  const auto& root = texture.root();
  if (!root || !root->native()) return std::nullopt;
  // Pixels kept on the CPU are returned as a copy, without touching the GPU. Only a render target
  // is read back; any other root without kept pixels gives nothing.
  if (const Bitmap* kept = textures_->source(*root)) return *kept;
  if (!textures_->isTarget(*root)) return std::nullopt;
  // Counted only between beginFrame() and endFrame(), where the wait holds up the frame being
  // drawn.
  if (drawing_) ++readsInFrame_;
  flush();
  SDL_SetRenderTarget(renderer_, static_cast<SDL_Texture*>(root->native()));
  SDL_RenderSetClipRect(renderer_, nullptr);
  auto pixels = readPixels({0, 0, root->pixelWidth(), root->pixelHeight()}, true);
  // The read switched the target and removed the clip; both are put back so that a frame in
  // progress continues correctly.
  bindTop();
  return pixels;
}

std::shared_ptr<const AlphaPlane> SdlRenderer::coverage(const TextureRoot& root) {
  return textures_->alpha(root);
}

// Draws the object once, then attaches two recipes to the new root: one to draw it again on the
// GPU, one to work out its coverage on the CPU.
std::shared_ptr<Texture> SdlRenderer::renderToTexture(std::shared_ptr<DisplayObject> object, float width,
                                                      float height, float pixelsPerUnit) {
  if (!object) return nullptr;
  RenderState state(*this, this);
  auto texture = state.renderToTexture(*object, object->transformationMatrix(), width, height, pixelsPerUnit);
  if (texture && texture->root()) {
    TextureRoot& root = *texture->root();
    // This recipe holds the object by shared_ptr, so it stays alive for as long as the recipe
    // does. The renderer is captured as a plain pointer and must outlive both recipes.
    textures_->setRedraw(root, [this, object](TextureRoot& r) { return redraw(r, *object); });
    // Size and scale are copied into the coverage recipe, so it needs no reference to the root.
    const int w = root.pixelWidth(), h = root.pixelHeight();
    const float scale = root.scale();
    // Weak: the recipe lives as long as the texture's entry, which it must not keep alive.
    std::weak_ptr<DisplayObject> weak = object;
    textures_->setAlphaSource(root, [this, weak, w, h, scale]() -> std::shared_ptr<const AlphaPlane> {
      auto o = weak.lock();
      // Once the object is gone there is nothing to draw the coverage from, so the answer is null.
      if (!o) return nullptr;
      auto alpha = CoveragePainter::of(*o, o->transformationMatrix(), w, h, scale, this,
                                       [this](const TextureRoot& r) { return coverage(r); });
      if (!alpha) return nullptr;
      auto bytes = std::make_shared<const std::vector<std::uint8_t>>(std::move(*alpha));
      return AlphaPlane::fromBytes(w, h, bytes, bytes->data());
    });
  }
  return texture;
}

// An unchanged stage is skipped unless forced, and drawCalls() then reports 0.
bool SdlRenderer::drawStage(Stage& stage, bool force) {
  if (!force && !stage.isChanged()) {
    drawCalls_ = 0;
    return false;
  }
  // Size, colour and scale are set before beginFrame(), which computes the screen target and
  // paints the background from them.
  setStageSize(stage.stageWidth(), stage.stageHeight());
  setBackgroundColor(stage.color());
  float csf = contentScaleFactor();
  // Set only when it differs, so an unchanged scale does not touch the stage.
  if (stage.contentScaleFactor() != csf) stage.setContentScaleFactor(csf);
  beginFrame();
  {
    RenderState state(*this, this);
    stage.drawFrame(state);
  }
  endFrame();
  return true;
}

}  // namespace pb::engine
