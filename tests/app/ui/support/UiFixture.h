// A main object for widget tests: an emulated screen, a stage, both schedulers, an in-memory
// settings record, a fake text entry and picture loader, and start-up run through step 9 (the
// message overlay and the text stage exist; the views are not built). Touches go through the
// engine stage, so buttons and the main object's touch tracker see them as on a device.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "app/Main.h"
#include "app/SO.h"
#include "app/views/Content.h"
#include "engine/anim/Juggler.h"
#include "engine/display/DisplayObjectContainer.h"
#include "engine/display/Quad.h"
#include "engine/display/Stage.h"
#include "engine/render/Texture.h"
#include "runtime/core/EventLog.h"
#include "runtime/host/Clock.h"
#include "runtime/host/Platform.h"
#include "runtime/host/Services.h"
#include "runtime/image/FakeImageLoader.h"
#include "runtime/platform/FakeTextEntry.h"
#include "runtime/storage/MemoryRecordStore.h"

namespace pb::test {

class UiPlatform : public runtime::Platform {
 public:
  UiPlatform(int width, int height) : width_(width), height_(height) {}
  std::string versionString() const override { return "LNX 6"; }
  std::string languageCode() const override { return "en"; }
  int stageWidth() const override { return width_; }
  int stageHeight() const override { return height_; }
  void setWindowBounds(int, int, int, int) override {}
  void setKeepAwake(bool) override {}
  void setFrameRate(int) override {}
  void exit() override { exited_ = true; }
  bool exitRequested() const override { return exited_; }

 private:
  int width_, height_;
  bool exited_ = false;
};

class UiFixture {
 public:
  // Screen in physical pixels; the shorter side 1080 gives one pixel per stage unit.
  explicit UiFixture(int width = 1920, int height = 1080) : platform(width, height) {
    stage = std::make_shared<engine::Stage>(static_cast<float>(width), static_cast<float>(height));
    services.log = &log;
    services.platform = &platform;
    services.records = &records;
    services.textEntry = &textEntry;
    services.images = &images;
    services.clock = &clock;
    services.stage = stage.get();
    services.engineJuggler = &juggler;
    services.freeJuggler = &freeJuggler;
    services.contentDir = "content/";
    m = std::make_unique<Main>(services);
    // Steps follow one another 0.01 s apart; stop before step 10 builds the views.
    for (int i = 0; i < 2000 && !m->msg; ++i) freeJuggler.advanceTime(0.01);
    freeJuggler.removeDelayedCalls({m.get(), "nextInit"});
    // Not a first run: the touch tracker follows touches.
    m->so->write("initStart", true);
  }
  ~UiFixture() { m.reset(); }

  // A texture of the given size registered in the main object's registry under `name` (the
  // registry caches a composed container under the container's name).
  std::shared_ptr<engine::Texture> addTexture(const std::string& name, float width, float height) {
    auto c = std::make_shared<engine::DisplayObjectContainer>();
    c->setName(name);
    c->addChild(std::make_shared<engine::Quad>(width, height));
    return m->createTexture(c);
  }

  // One phase of the pointer at stage coordinates.
  void touch(engine::TouchPhase phase, float x, float y) { stage->handleTouch(phase, x, y, time_ += 0.01); }
  void tap(float x, float y) {
    touch(engine::TouchPhase::Began, x, y);
    touch(engine::TouchPhase::Ended, x, y);
  }
  // Advances the engine scheduler in frames of 1/60 s.
  void advance(double seconds) {
    const double frame = 1.0 / 60;
    for (double t = 0; t < seconds - 1e-9; t += frame) juggler.advanceTime(std::min(frame, seconds - t));
  }

  UiPlatform platform;
  runtime::EventLog log;
  runtime::MemoryRecordStore records{log};
  runtime::FakeTextEntry textEntry;
  runtime::FakeImageLoader images;
  runtime::Clock clock{true};
  std::shared_ptr<engine::Stage> stage;
  engine::Juggler juggler, freeJuggler;
  runtime::Services services;
  std::unique_ptr<Main> m;

 private:
  double time_ = 0;
};

}  // namespace pb::test
