// The painter that puts the display list on screen through SDL_Renderer: world-space
// triangles batched per texture and blend mode into SDL_RenderGeometry calls, premultiplied
// alpha, clip rectangles, a viewport with one uniform scale, render targets, frame capture
// and lost-device handling.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/render/Bitmap.h"
#include "engine/render/OffscreenFactory.h"
#include "engine/render/Painter.h"
#include "engine/render/TextureFactory.h"
#include "engine/render/TextureStore.h"

namespace pb::engine {

class DisplayObject;
class Stage;

class SdlRenderer : public Painter, public OffscreenFactory, public TextureFactory {
 public:
  struct Options {
    int windowWidth = 1280;  // physical pixels
    int windowHeight = 720;
    bool hidden = false;  // headless runs keep the window hidden
    bool resizable = true;
    std::string title = "";
    bool vsync = false;
  };

  // Opens a window and a GPU renderer on it (OpenGL, then OpenGL ES 2, then whatever SDL
  // offers that supports premultiplied blending). Null with a message on failure.
  static std::unique_ptr<SdlRenderer> create(const Options& options, std::string* error = nullptr);
  // Uses a window someone else created; the window is not destroyed with the renderer.
  static std::unique_ptr<SdlRenderer> createForWindow(SDL_Window* window, bool vsync,
                                                      std::string* error = nullptr);
  ~SdlRenderer() override;
  SdlRenderer(const SdlRenderer&) = delete;
  SdlRenderer& operator=(const SdlRenderer&) = delete;

  // Painter
  void drawTriangles(const Texture* texture, std::span<const Vertex> vertices, std::span<const int> indices,
                     BlendMode blend) override;
  void pushClipRect(const Rect& stageRect) override;
  void popClipRect() override;

  // Logical stage size in units; the viewport maps it onto the screen.
  void setStageSize(float width, float height);
  float stageWidth() const { return stageWidth_; }
  float stageHeight() const { return stageHeight_; }
  // Screen rectangle in physical pixels the stage is drawn into at one uniform scale (the
  // smaller of the two axis ratios); unset, it is the whole output.
  void setViewport(const Rect& physical);
  Rect viewport() const;
  // Physical pixels per stage unit.
  float contentScaleFactor() const;
  // Colour of the screen outside the viewport and of the stage background, 0xRRGGBB.
  void setLetterboxColor(std::uint32_t rgb) { letterbox_ = rgb; }
  void setBackgroundColor(std::uint32_t rgb) { background_ = rgb; }
  // Draws every frame into an offscreen picture of this size instead of the window: a hidden
  // window on an offscreen video driver keeps the surface it was made with, so a screen resized
  // later would be drawn into a surface of the old size. 0 x 0 draws to the window again.
  // False when the picture cannot be made (the window is used then).
  bool setOffscreenOutput(int width, int height);
  // Output size in physical pixels.
  int outputWidth() const;
  int outputHeight() const;

  // Draws the stage when it changed since the last drawing, or always when `force` is set.
  // Returns whether a frame was drawn; a drawn frame waits for present().
  bool drawStage(Stage& stage, bool force = false);
  // Manual frames, for callers without a stage: clear, then draw through the painter.
  void beginFrame();
  void endFrame();
  void present();
  // SDL_RenderGeometry calls of the last frame drawn (0 when the last drawStage skipped).
  int drawCalls() const { return drawCalls_; }
  // Pixels of the frame just drawn (before present), straight alpha.
  std::optional<Bitmap> captureFrame();
  bool saveScreenshot(const std::string& path);

  // Draws an object with its own transform (position, scale, rotation) into a new
  // transparent texture of width x height units at `pixelsPerUnit`. The object is kept as the
  // recipe a lost device draws the texture again with (after the textures it draws from are
  // back) and that its coverage is drawn with on the CPU, so nothing is read back and no pixels
  // are kept.
  std::shared_ptr<Texture> renderToTexture(std::shared_ptr<DisplayObject> object, float width, float height,
                                           float pixelsPerUnit = 1);

  // OffscreenFactory: surfaces are render targets, used last-made first-finished.
  std::unique_ptr<OffscreenSurface> createSurface(float width, float height, float scale) override;
  // TextureFactory
  std::shared_ptr<Texture> createTexture(Bitmap bitmap, float scale) override;
  bool updateTexture(const Texture& texture, const Bitmap& bitmap) override;
  // Kept pixels, or a render target read back from the GPU (which waits for the frames queued
  // so far: call it only where the pixels are needed on the CPU).
  std::optional<Bitmap> readPixels(const Texture& texture) override;
  // Kept coverage of a root: pixels or alpha kept on the CPU, or a composed texture's recipe
  // drawn on the CPU.
  std::shared_ptr<const AlphaPlane> coverage(const TextureRoot& root) override;
  // Render targets read back while a frame was being drawn, since the renderer was made: each
  // waited for the whole frame queued before it.
  int readsInFrame() const { return readsInFrame_; }

  // Reacts to SDL_RENDER_DEVICE_RESET and SDL_RENDER_TARGETS_RESET; true when it was one.
  bool handleEvent(const SDL_Event& event);

  // Told about failures while drawing (a refused draw call, a render target that could not be
  // made), each kind once until the next success; the engine has no log of its own.
  void setErrorHandler(std::function<void(const std::string&)> handler) { onError_ = std::move(handler); }

  TextureStore& textures() { return *textures_; }
  SDL_Renderer* sdl() const { return renderer_; }
  SDL_Window* window() const { return window_; }
  std::string rendererName() const;
  // Whether present() waits for the display's vertical blank.
  bool hasVsync() const;

 private:
  SdlRenderer(SDL_Window* window, bool ownsWindow, SDL_Renderer* renderer);
  struct Target {
    SDL_Texture* texture = nullptr;  // null: the screen
    float scale = 1;                 // pixels per stage unit
    float offsetX = 0, offsetY = 0;  // pixel position of stage (0, 0)
    SDL_Rect bounds{};               // the drawable pixel rectangle
    std::vector<SDL_Rect> clips;     // bounds first, then the pushed clip rectangles
  };
  class Surface;
  friend class Surface;
  void flush();
  void applyClip();
  void bindTarget(const Target& target);
  std::optional<Bitmap> readPixels(const SDL_Rect& rect, bool premultiplied);
  // Makes a root the drawing target, cleared to transparent.
  void pushClearedTarget(const TextureRoot& root);
  // Draws `object` again into a render target's root (after a lost device).
  bool redraw(TextureRoot& root, DisplayObject& object);
  Target screenTarget() const;
  void pushTarget(Target target);
  void popTarget(SDL_Texture* texture);
  // Binds the target on top of the stack again (the frame when the stack is empty).
  void bindTop();

  SDL_Window* window_;
  bool ownsWindow_;
  SDL_Renderer* renderer_;
  std::unique_ptr<TextureStore> textures_;
  float stageWidth_ = 0, stageHeight_ = 0;
  std::optional<Rect> viewport_;
  SDL_Texture* frame_ = nullptr;  // the offscreen output, when set
  int frameWidth_ = 0, frameHeight_ = 0;
  std::uint32_t letterbox_ = 0x000000, background_ = 0x000000;

  std::vector<Target> targets_;
  SDL_Texture* batchTexture_ = nullptr;
  BlendMode batchBlend_ = BlendMode::Normal;
  std::vector<SDL_Vertex> batchVertices_;
  std::vector<int> batchIndices_;
  int drawCalls_ = 0;
  int frameCalls_ = 0;
  bool framePending_ = false;
  bool drawing_ = false;  // between beginFrame() and endFrame()
  int readsInFrame_ = 0;
  std::function<void(const std::string&)> onError_;
  bool geometryFailed_ = false, surfaceFailed_ = false;
  void report(bool& latch, const std::string& what);
};

}  // namespace pb::engine
