// The main loop and the services it owns.
#include "runtime/host/Host.h"

#include <SDL.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/anim/Juggler.h"
#include "engine/display/Stage.h"
#include "engine/render/SdlRenderer.h"
#include "runtime/core/EventLog.h"
#include "runtime/core/MainThreadQueue.h"
#include "runtime/desktop/SdlPlatform.h"
#include "runtime/host/ContentFolder.h"
#include "runtime/host/HostedApp.h"
#include "runtime/host/ScriptRunner.h"
#include "runtime/image/WebpImageLoader.h"
#include "runtime/net/CurlHttpClient.h"
#include "runtime/platform/FakeDeviceInfo.h"
#include "runtime/platform/FakeTextEntry.h"
#include "runtime/platform/LoggingAnalytics.h"
#include "runtime/platform/LoggingRating.h"
#include "runtime/platform/LoggingShare.h"
#include "runtime/platform/NullDeviceInfo.h"
#include "runtime/platform/RecordingUrlOpener.h"
#include "runtime/platform/SdlTextEntry.h"
#include "runtime/platform/SystemUrlOpener.h"
#include "runtime/sound/HeadlessSoundMixer.h"
#include "runtime/sound/SdlSoundMixer.h"
#include "runtime/storage/FileRecordStore.h"

namespace pb::runtime {

struct Host::Owned {
  MainThreadQueue queue;
  std::unique_ptr<RecordStore> records;
  std::unique_ptr<SoundMixer> mixer;
  std::unique_ptr<ImageLoader> images;
  std::unique_ptr<HttpClient> http;
  std::unique_ptr<UrlOpener> urls;
  std::unique_ptr<DeviceInfo> device;
  std::unique_ptr<TextEntry> textEntry;
  std::unique_ptr<Analytics> analytics;
  std::unique_ptr<Rating> rating;
  std::unique_ptr<Share> share;
};

Host::Host(Options options) : options_(std::move(options)), clock_(options_.headless && !options_.realtime) {}

Host::~Host() {
  script_.reset();
  if (owned_ && owned_->mixer) owned_->mixer->stopAll();
  EventLog::instance().setClock({});
}

bool Host::open() {
  auto& log = EventLog::instance();
  log.setClock([this] { return clock_.now(); });
  log.setTraceToStderr(options_.trace);
  if (!options_.logPath.empty() && !log.open(options_.logPath)) {
    error_ = "cannot write the log " + options_.logPath;
    return false;
  }
  platform_ = std::make_unique<SdlPlatform>(options_);
  if (!platform_->open()) {
    error_ = platform_->error();
    return false;
  }
  std::string why;
  renderer_ = engine::SdlRenderer::createForWindow(platform_->window(), !options_.headless, &why);
  if (!renderer_) {
    error_ = "cannot draw: " + why;
    return false;
  }
  platform_->onDeviceReset = [this](bool targetsOnly) {
    SDL_Event e{};
    e.type = targetsOnly ? SDL_RENDER_TARGETS_RESET : SDL_RENDER_DEVICE_RESET;
    renderer_->handleEvent(e);
    stage_->setRequiresRedraw();
  };
  stage_ = std::make_unique<engine::Stage>(static_cast<float>(platform_->stageWidth()),
                                           static_cast<float>(platform_->stageHeight()));
  engineJuggler_ = std::make_unique<engine::Juggler>();
  freeJuggler_ = std::make_unique<engine::Juggler>();
  return openServices();
}

bool Host::openServices() {
  owned_ = std::make_unique<Owned>();
  Owned& o = *owned_;
  // The platform code the services follow: the emulated one, or Windows when running there.
  std::string os = options_.os.empty() && platform_->versionString().starts_with("WIN") ? "wia" : options_.os;
  o.records = std::make_unique<FileRecordStore>(options_.dataDir, "moonfolio", "picturebooks");
  if (options_.headless) {
    auto mixer = std::make_unique<HeadlessSoundMixer>(o.queue);
    headlessMixer_ = mixer.get();
    o.mixer = std::move(mixer);
  } else {
    auto mixer = std::make_unique<SdlSoundMixer>(o.queue);
    if (mixer->open()) {
      o.mixer = std::move(mixer);
    } else {
      EventLog::instance().trace("no audio device (" + mixer->error() + "): sounds are mixed silently");
      auto silent = std::make_unique<HeadlessSoundMixer>(o.queue);
      headlessMixer_ = silent.get();
      o.mixer = std::move(silent);
    }
  }
  o.images = std::make_unique<WebpImageLoader>(o.queue);
  o.http = std::make_unique<CurlHttpClient>();
  if (options_.headless) {
    o.urls = std::make_unique<RecordingUrlOpener>();
    o.textEntry = std::make_unique<FakeTextEntry>();
  } else {
    o.urls = std::make_unique<SystemUrlOpener>();
    auto entry = std::make_unique<SdlTextEntry>();
    SdlTextEntry* raw = entry.get();
    platform_->eventFilter = [raw](const SDL_Event& e) { return raw->handleEvent(e); };
    o.textEntry = std::move(entry);
  }
  // A headless run emulates a phone or tablet, which has the device component; the Windows
  // desktop and a desktop window have none.
  if (options_.headless && os != "wia") {
    auto device = std::make_unique<FakeDeviceInfo>();
    device->setInsets(options_.insets);
    std::string lang = platform_->languageCode();
    std::string language = lang.substr(0, 2);
    std::string country = lang.size() > 3 ? lang.substr(3) : "";
    device->setLocale(language, country);
    device->setDeviceId("headless-device");
    device->setScreenSize(platform_->stageWidth(), platform_->stageHeight());
    o.device = std::move(device);
  } else {
    o.device = std::make_unique<NullDeviceInfo>();
  }
  o.analytics = std::make_unique<LoggingAnalytics>(os != "wia");
  o.rating = std::make_unique<LoggingRating>(false);
  o.share = std::make_unique<LoggingShare>(os != "wia");

  Services& s = services_;
  s.options = options_;
  s.platform = platform_.get();
  s.queue = &o.queue;
  s.records = o.records.get();
  s.mixer = o.mixer.get();
  s.images = o.images.get();
  s.http = o.http.get();
  s.urls = o.urls.get();
  s.device = o.device.get();
  s.textEntry = o.textEntry.get();
  s.analytics = o.analytics.get();
  s.rating = o.rating.get();
  s.share = o.share.get();
  s.clock = &clock_;
  s.stage = stage_.get();
  s.renderer = renderer_.get();
  s.engineJuggler = engineJuggler_.get();
  s.freeJuggler = freeJuggler_.get();
  s.setEngineRunning = [this](bool running) { setEngineRunning(running); };
  s.engineRunning = [this] { return engineRunning_; };
  s.setViewport = [this](double x, double y, double w, double h) { setViewport(x, y, w, h); };
  s.contentDir = findContentFolder(options_.contentDir);
  EventLog::instance().setContentRoot(s.contentDir);
  return true;
}

bool Host::loadScript(const std::string& path) {
  std::ifstream in(path);
  if (!in) {
    error_ = "cannot read the script " + path;
    return false;
  }
  std::stringstream text;
  text << in.rdbuf();
  ScriptParse parsed = parseScript(text.str());
  if (!parsed.error.empty()) {
    error_ = path + ": " + parsed.error;
    return false;
  }
  script_ = std::make_unique<ScriptRunner>(*this, std::move(parsed.commands));
  return true;
}

void Host::setEngineRunning(bool running) {
  engineRunning_ = running;
}

void Host::setViewport(double x, double y, double width, double height) {
  renderer_->setStageSize(stage_->stageWidth(), stage_->stageHeight());
  renderer_->setViewport(
      {static_cast<float>(x), static_cast<float>(y), static_cast<float>(width), static_cast<float>(height)});
  stage_->setContentScaleFactor(static_cast<float>(width / stage_->stageWidth()));
  stage_->setRequiresRedraw();
}

std::string Host::resolveOutput(const std::string& path) const {
  if (options_.shotsDir.empty() || std::filesystem::path(path).is_absolute()) return path;
  std::filesystem::create_directories(options_.shotsDir);
  return (std::filesystem::path(options_.shotsDir) / path).string();
}

void Host::pointer(int phase, float physicalX, float physicalY) {
  engine::Rect vp = renderer_->viewport();
  if (vp.width <= 0 || vp.height <= 0) return;
  float sx = (physicalX - vp.x) * stage_->stageWidth() / vp.width;
  float sy = (physicalY - vp.y) * stage_->stageHeight() / vp.height;
  static const engine::TouchPhase phases[] = {engine::TouchPhase::Began, engine::TouchPhase::Moved,
                                              engine::TouchPhase::Ended, engine::TouchPhase::Hover};
  stage_->handleTouch(phases[phase], sx, sy, clock_.now());
}

bool Host::screenshot(const std::string& path) {
  renderer_->drawStage(*stage_, true);
  bool ok = renderer_->saveScreenshot(resolveOutput(path));
  renderer_->present();
  if (!ok) EventLog::instance().trace("screenshot failed: " + path);
  return ok;
}

void Host::settleWorkers() {
  // On the virtual clock decoding takes no virtual time: wait for the workers so every run of
  // the same script sees its pictures and sounds arrive in the same frame.
  owned_->images->waitIdle(2000);
  owned_->mixer->waitForLoads(2000);
}

void Host::step(HostedApp& app) {
  platform_->pumpEvents(0);
  if (script_) script_->runDue(app);
  double dt = clock_.tick();
  app.frame();
  freeJuggler_->advanceTime(dt);
  if (engineRunning_) {
    engineJuggler_->advanceTime(dt);
    stage_->advanceTime(dt);
  }
  if (headlessMixer_) headlessMixer_->advance(dt);
  owned_->http->poll();
  if (clock_.isVirtual()) settleWorkers();
  owned_->queue.drain();
  if (!clock_.isVirtual() && engineRunning_ && renderer_->drawStage(*stage_)) renderer_->present();
}

int Host::run(HostedApp& app) {
  app.start();
  platform_->onPointer = [this](PointerPhase phase, float x, float y) {
    pointer(static_cast<int>(phase), x, y);
  };
  while (!platform_->exitRequested()) {
    step(app);
    if (script_ && script_->finished()) break;
    if (options_.quitAfter && clock_.now() >= *options_.quitAfter) break;
    if (!clock_.isVirtual()) {
      // Frames are paced by the display's vertical sync on a window; headless real time sleeps.
      if (options_.headless) SDL_Delay(static_cast<Uint32>(1000 / std::max(1, platform_->frameRate())));
    }
  }
  owned_->mixer->stopAll();
  return script_ ? script_->exitStatus() : 0;
}

}  // namespace pb::runtime
