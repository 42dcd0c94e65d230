// The main loop and the services it owns.
#include "runtime/host/Host.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <filesystem>

#include "engine/anim/Juggler.h"
#include "engine/display/Stage.h"
#include "engine/render/ImageCodec.h"
#include "engine/render/SdlRenderer.h"
#include "engine/text/FontRegistry.h"
#include "runtime/content/ContentPackages.h"
#include "runtime/core/EventLog.h"
#include "runtime/core/MainThreadQueue.h"
#include "runtime/core/MemoryRelease.h"
#include "runtime/desktop/SdlPlatform.h"
#include "runtime/host/HostedApp.h"
#include "runtime/host/OutputFiles.h"
#include "runtime/host/ScriptRunner.h"
#include "runtime/image/WebpImageLoader.h"
#include "runtime/os/ContentSource.h"
#include "runtime/os/InstanceLock.h"
#include "runtime/os/MainLoop.h"
#include "runtime/os/Network.h"
#include "runtime/os/ShareSheet.h"
#include "runtime/os/System.h"
#include "runtime/platform/ClipboardShare.h"
#include "runtime/platform/FakeDeviceInfo.h"
#include "runtime/platform/FakeTextEntry.h"
#include "runtime/platform/LoggingAnalytics.h"
#include "runtime/platform/LoggingRating.h"
#include "runtime/platform/LoggingShare.h"
#include "runtime/platform/NullDeviceInfo.h"
#include "runtime/platform/RecordingUrlOpener.h"
#include "runtime/platform/SdlTextEntry.h"
#include "runtime/platform/SystemUrlOpener.h"
#include "runtime/record/FileMicrophone.h"
#include "runtime/record/RecordingStore.h"
#include "runtime/record/SdlMicrophone.h"
#include "runtime/sound/HeadlessSoundMixer.h"
#include "runtime/sound/SdlSoundMixer.h"
#include "runtime/storage/BoundedFile.h"
#include "runtime/storage/FileRecordStore.h"

namespace pb::runtime {

struct Host::Owned {
  MemoryRelease memory;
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
  std::unique_ptr<ContentPackages> packages;
  std::unique_ptr<RecordingStore> recordings;
  std::unique_ptr<Microphone> microphone;
};

Host::Host(Options options, EventLog* log)
    : options_(std::move(options)),
      ownLog_(log ? nullptr : std::make_unique<EventLog>()),
      log_(log ? log : ownLog_.get()),
      clock_(options_.headless && !options_.realtime) {}

Host::~Host() {
  script_.reset();
  live_.reset();
  if (owned_ && owned_->mixer) owned_->mixer->stopAll();
  log_->setClock({});
}

bool Host::open() {
  // Before any worker allocates: the decoders and the mixer share one arena besides the main
  // thread's, and every buffer of 256 KiB or more is mapped on its own, so what they allocate
  // and the main thread frees goes back to the system (glibc would otherwise raise that
  // threshold after each large free and serve later pictures from fragmented heaps).
  MemoryRelease::configure(2, 256 * 1024);
  auto& log = *log_;
  log.setClock([this] { return clock_.now(); });
  log.setTraceToStderr(options_.trace);
  if (!options_.logPath.empty() && log.path() != options_.logPath && !log.open(options_.logPath)) {
    error_ = "cannot write the log " + options_.logPath;
    return false;
  }
  std::string why;
  if (!options_.shotsDir.empty() && !prepareOutputFolder(options_.shotsDir, why)) {
    error_ = "cannot write into the --shots folder " + options_.shotsDir + ": " + why;
    return false;
  }
  // Before the records: a second copy must not even clean up the first's temporary files.
  if (!options_.headless && !takeInstanceLock()) return false;
  owned_ = std::make_unique<Owned>();
  // The records exist before the window: the window's kept state lives beside the settings.
  owned_->records = std::make_unique<FileRecordStore>(*log_, options_.dataDir, "moonfolio", "picturebooks");
  platform_ = std::make_unique<SdlPlatform>(*log_, options_, owned_->records.get(), look_);
  if (!platform_->open()) {
    error_ = platform_->error();
    return false;
  }
  if (instance_) instance_->announceWindow(platform_->nativeWindow());
  renderer_ = engine::SdlRenderer::createForWindow(platform_->window(), !options_.headless, &why);
  if (!renderer_) {
    error_ = "cannot draw: " + why;
    return false;
  }
  platform_->onDeviceReset = [this](bool targetsOnly) {
    SDL_Event e{};
    e.type = targetsOnly ? SDL_RENDER_TARGETS_RESET : SDL_RENDER_DEVICE_RESET;
    renderer_->handleEvent(e);
    // The held picture was a render target: it is gone with them.
    held_.release();
    stage_->setRequiresRedraw();
  };
  stage_ = std::make_unique<engine::Stage>(static_cast<float>(platform_->stageWidth()),
                                           static_cast<float>(platform_->stageHeight()));
  fonts_ = std::make_unique<engine::FontRegistry>();
  stage_->setFontRegistry(fonts_.get());
  fitOutput();
  engineJuggler_ = std::make_unique<engine::Juggler>();
  freeJuggler_ = std::make_unique<engine::Juggler>();
  return openServices();
}

bool Host::takeInstanceLock() {
  auto& log = *log_;
  std::string why;
  const std::string folder =
      options_.dataDir.empty() ? os::userDataFolder("moonfolio", "picturebooks", &why) : options_.dataDir;
  if (folder.empty()) return true;  // the records find no folder either, and say so
  instance_ = os::InstanceLock::take(folder);
  switch (instance_->outcome()) {
    case os::InstanceLock::Outcome::First:
      if (!instance_->error().empty())
        log.trace("a later start cannot call this window: " + instance_->error());
      return true;
    case os::InstanceLock::Outcome::AlreadyRunning:
      handedOver_ = instance_->reachedTheRunningCopy()
                        ? "Picture Books is already open; its window was brought to the front."
                        : "Picture Books is already open on the data folder " + folder + ".";
      log.trace("already running on " + folder + ": " + handedOver_);
      instance_.reset();
      return false;
    case os::InstanceLock::Outcome::Unknown:
      break;
  }
  log.trace("no lock on the data folder (" + instance_->error() + "): another copy may write it too");
  instance_.reset();
  return true;
}

bool Host::openServices() {
  Owned& o = *owned_;
  // The platform code the services follow: the emulated one, or Windows when running there.
  std::string os = options_.os.empty() && platform_->versionString().starts_with("WIN") ? "wia" : options_.os;
  if (options_.headless) {
    auto mixer = std::make_unique<HeadlessSoundMixer>(*log_, o.queue);
    headlessMixer_ = mixer.get();
    o.mixer = std::move(mixer);
  } else {
    auto mixer = std::make_unique<SdlSoundMixer>(*log_, o.queue);
    if (mixer->open()) {
      o.mixer = std::move(mixer);
    } else {
      log_->trace("no audio device (" + mixer->error() + "): sounds are mixed silently");
      auto silent = std::make_unique<HeadlessSoundMixer>(*log_, o.queue);
      headlessMixer_ = silent.get();
      o.mixer = std::move(silent);
    }
  }
  o.images = std::make_unique<WebpImageLoader>(*log_, o.queue);
  o.http = os::systemHttpClient(*log_);
  o.packages = os::systemContentPackages(*log_);
  if (options_.headless) {
    o.urls = std::make_unique<RecordingUrlOpener>(*log_);
    o.textEntry = std::make_unique<FakeTextEntry>();
  } else {
    o.urls = std::make_unique<SystemUrlOpener>(*log_);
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
    fakeDevice_ = device.get();
    device->setScreenSize(platform_->stageWidth(), platform_->stageHeight());
    o.device = std::move(device);
  } else {
    o.device = std::make_unique<NullDeviceInfo>();
  }
  openRecordings();
  o.analytics = std::make_unique<LoggingAnalytics>(*log_, os != "wia");
  o.rating = std::make_unique<LoggingRating>(*log_, false);
  if (!options_.headless) {
    o.share = os::systemShare(*log_);
  } else if (platform_->isDesktopWindow()) {
    o.share = std::make_unique<ClipboardShare>(*log_, false);
  } else {
    o.share = std::make_unique<LoggingShare>(*log_, true);
  }

  Services& s = services_;
  s.options = options_;
  s.log = log_;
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
  s.packages = o.packages.get();
  s.recordings = o.recordings.get();
  s.microphone = o.microphone.get();
  s.stage = stage_.get();
  s.fonts = fonts_.get();
  s.renderer = renderer_.get();
  s.engineJuggler = engineJuggler_.get();
  s.freeJuggler = freeJuggler_.get();
  s.setEngineRunning = [this](bool running) { setEngineRunning(running); };
  s.engineRunning = [this] { return engineRunning_; };
  s.setViewport = [this](double x, double y, double w, double h) { setViewport(x, y, w, h); };
  s.holdPicture = [this](bool held) { holdPicture(held); };
  s.releaseMemory = [this] {
    // Spare textures kept for the next picture of a story go back with the rest.
    renderer_->textures().dropSpares();
    owned_->memory.trimSoon();
  };
  s.contentDir = options_.contentDir.empty() ? std::string("content/") : options_.contentDir;
  if (!s.contentDir.ends_with('/')) s.contentDir += '/';
  log_->setContentRoot(s.contentDir);
  return true;
}

// The recordings live beside the settings record; a headless run hears a file or nothing, so
// no test ever opens the machine's microphone.
void Host::openRecordings() {
  Owned& o = *owned_;
  auto* records = dynamic_cast<FileRecordStore*>(o.records.get());
  o.recordings = std::make_unique<RecordingStore>(*log_, records ? records->folder() : std::string());
  if (options_.headless || !options_.micFile.empty()) {
    const std::string file = options_.micFile == "none" ? std::string() : options_.micFile;
    auto mic = std::make_unique<FileMicrophone>(file, [this] { return clock_.now(); });
    fileMicrophone_ = mic.get();
    o.microphone = std::move(mic);
  } else {
    o.microphone = std::make_unique<SdlMicrophone>(*log_);
  }
}

bool Host::loadScript(const std::string& path) {
  std::string text;
  const FileReadResult read = readBoundedFile(path, kMaxScriptBytes, text);
  if (!read.ok()) {
    error_ = "cannot read the script: " + read.why;
    return false;
  }
  ScriptParse parsed = parseScript(text);
  if (!parsed.error.empty()) {
    error_ = path + ": " + parsed.error;
    return false;
  }
  script_ = std::make_unique<ScriptRunner>(*this, std::move(parsed.commands));
  return true;
}

bool Host::runCommand(const std::string& line) {
  ScriptParse parsed = parseScript("0 " + line);
  if (!parsed.error.empty() || parsed.commands.empty()) {
    log_->trace("command refused: " + line + (parsed.error.empty() ? "" : ": " + parsed.error));
    return false;
  }
  if (!live_) live_ = std::make_unique<ScriptRunner>(*this, std::vector<ScriptCommand>{});
  live_->add(std::move(parsed.commands));
  return true;
}

// While this is off, step() neither advances the engine juggler and the stage nor draws. The free
// juggler, the sounds, the network and the queue carry on.
void Host::setEngineRunning(bool running) {
  engineRunning_ = running;
}

void Host::holdPicture(bool held) {
  if (!held) {
    held_.release();
    stage_->setRequiresRedraw();
  } else if (!held_.take(*renderer_, *stage_)) {
    log_->trace("the picture could not be kept while the window changes size");
  }
}

bool Host::drawFrame(bool force) {
  if (held_.held()) return held_.draw(*renderer_, force);
  return renderer_->drawStage(*stage_, force);
}

void Host::setViewport(double x, double y, double width, double height) {
  renderer_->setStageSize(stage_->stageWidth(), stage_->stageHeight());
  renderer_->setViewport(
      {static_cast<float>(x), static_cast<float>(y), static_cast<float>(width), static_cast<float>(height)});
  // The scale comes from the width alone: a stage 480 units wide in a viewport of 960 pixels gets
  // 2.
  stage_->setContentScaleFactor(static_cast<float>(width / stage_->stageWidth()));
  stage_->setRequiresRedraw();
}

void Host::setInsets(const Insets& insets) {
  // The device component first: the refit the platform's report starts reads it.
  if (fakeDevice_) fakeDevice_->setInsets(insets);
  platform_->emulateInsets(insets);
}

// Maps the inset edges of the screen back into stage units. With a 480-unit stage in a 960-pixel
// viewport starting at 0, a left inset of 88 pixels becomes 44 units. Where the viewport leaves
// bars, the screen's edges fall outside the stage, and the final intersection cuts them off.
engine::Rect Host::visibleStage() const {
  float w = stage_->stageWidth(), h = stage_->stageHeight();
  engine::Rect vp = renderer_->viewport();
  // Without a usable viewport the whole stage counts as visible; the mapping below would divide by
  // zero.
  if (vp.width <= 0 || vp.height <= 0) return {0, 0, w, h};
  Insets in = platform_->safeInsets();
  // The screen less the insets, in stage units through the viewport's mapping.
  auto toStageX = [&](float px) { return (px - vp.x) * w / vp.width; };
  auto toStageY = [&](float py) { return (py - vp.y) * h / vp.height; };
  float left = toStageX(static_cast<float>(in.left));
  float right = toStageX(static_cast<float>(platform_->stageWidth() - in.right));
  float top = toStageY(static_cast<float>(in.top));
  float bottom = toStageY(static_cast<float>(platform_->stageHeight() - in.bottom));
  engine::Rect safe{left, top, right - left, bottom - top};
  return safe.intersection({0, 0, w, h});
}

std::string Host::resolveOutput(const std::string& path) const {
  // The folder itself is made and checked at start; one below it comes with the file.
  if (options_.shotsDir.empty() || std::filesystem::path(path).is_absolute()) return path;
  return (std::filesystem::path(options_.shotsDir) / path).string();
}

bool Host::stageFromPhysical(float px, float py, float& sx, float& sy) const {
  // The pointer acts on what the person sees: the held picture, while there is one.
  engine::Rect vp = held_.held() ? held_.placement(renderer_->outputWidth(), renderer_->outputHeight())
                                 : renderer_->viewport();
  if (vp.width <= 0 || vp.height <= 0) return false;
  sx = (px - vp.x) * stage_->stageWidth() / vp.width;
  sy = (py - vp.y) * stage_->stageHeight() / vp.height;
  return true;
}

void Host::wheel(HostedApp& app, float physicalX, float physicalY, float notches) {
  float sx = 0, sy = 0;
  if (stageFromPhysical(physicalX, physicalY, sx, sy)) app.wheel(sx, sy, notches);
}

void Host::pointer(int phase, float physicalX, float physicalY) {
  float sx = 0, sy = 0;
  if (phase == 0) platform_->noteGesture();
  if (!stageFromPhysical(physicalX, physicalY, sx, sy)) return;
  static const engine::TouchPhase phases[] = {engine::TouchPhase::Began, engine::TouchPhase::Moved,
                                              engine::TouchPhase::Ended, engine::TouchPhase::Hover};
  stage_->handleTouch(phases[phase], sx, sy, clock_.now());
}

void Host::drawForCapture() {
  if (held_.held()) {
    held_.draw(*renderer_, true);
    return;
  }
  renderer_->drawStage(*stage_, true);
}

bool Host::screenshot(const std::string& path, std::string* why) {
  fitOutput();
  drawForCapture();
  auto frame = renderer_->captureFrame();
  renderer_->present();
  std::string reason = "the frame could not be read";
  bool ok = false;
  if (frame) {
    const std::vector<std::uint8_t> png = engine::ImageCodec::encodePng(*frame);
    reason = "the frame could not be encoded";
    ok = !png.empty() &&
         writeOutputFile(resolveOutput(path),
                         std::string_view(reinterpret_cast<const char*>(png.data()), png.size()), reason);
  }
  if (!ok) log_->trace("screenshot failed: " + path + ": " + reason);
  if (!ok && why) *why = reason;
  return ok;
}

std::optional<engine::Bitmap> Host::captureFrame() {
  drawForCapture();
  auto frame = renderer_->captureFrame();
  renderer_->present();
  return frame;
}

void Host::settleWorkers() {
  // On the virtual clock decoding takes no virtual time: wait for the workers so every run of
  // the same script sees its pictures and sounds arrive in the same frame.
  owned_->images->waitIdle(2000);
  owned_->mixer->waitForLoads(2000);
}

void Host::fitOutput() {
  // Headless, the hidden window keeps its first surface: frames go to a picture of the
  // emulated screen's current size instead, so nothing of an earlier size stays on screen.
  if (!options_.headless) return;
  int w = platform_->stageWidth(), h = platform_->stageHeight();
  if (w == outputWidth_ && h == outputHeight_) return;
  outputWidth_ = w;
  outputHeight_ = h;
  if (!renderer_->setOffscreenOutput(w, h))
    log_->trace("no offscreen output: " + std::string(SDL_GetError()));
  stage_->setRequiresRedraw();
}

void Host::step(HostedApp& app) {
  PhaseTimer timer(phases_);
  platform_->pumpEvents(0);
  if (instance_ && instance_->raiseAsked()) platform_->raiseWindow();
  fitOutput();
  timer.mark(StepPhases::Events);
  // On the virtual clock a package on its way takes no time, as decoding takes none: the clock,
  // the script and the schedulers wait for it, so a run in a page plays as one where every file
  // ships with the program.
  if (clock_.isVirtual() && services_.packages && services_.packages->anyLoading()) {
    owned_->queue.drain();
    return;
  }
  if (script_) script_->runDue(app);
  if (live_) live_->runDue(app);
  timer.mark(StepPhases::Script);
  double dt = clock_.tick();
  app.frame();
  timer.mark(StepPhases::App);
  freeJuggler_->advanceTime(dt);
  if (engineRunning_) {
    engineJuggler_->advanceTime(dt);
    stage_->advanceTime(dt);
  }
  if (headlessMixer_) headlessMixer_->advance(dt);
  owned_->http->poll();
  timer.mark(StepPhases::Schedulers);
  if (clock_.isVirtual()) settleWorkers();
  owned_->queue.drain();
  timer.mark(StepPhases::Workers);
  renderer_->textures().pumpUploads();
  timer.mark(StepPhases::Uploads);
  presented_ = !clock_.isVirtual() && engineRunning_ && drawFrame(false);
  timer.mark(StepPhases::Draw);
  if (presented_) renderer_->present();
  timer.mark(StepPhases::Present);
}

int Host::run(HostedApp& app) {
  app.start();
  platform_->onPointer = [this](PointerPhase phase, float x, float y) {
    pointer(static_cast<int>(phase), x, y);
  };
  platform_->onWheel = [this, &app](float x, float y, float notches) { wheel(app, x, y, notches); };
  os::FrameLoop loop;
  loop.frame = [this, &app] { return loopFrame(app); };
  // Up to the next frame's deadline: what the step took is part of the frame, not added to it.
  loop.pace = [this] { paceFrame(); };
  loop.finish = [this] { return finishLoop(); };
  loop.command = [this](const std::string& line) { return runCommand(line); };
  return os::runFrames(std::move(loop));
}

bool Host::loopFrame(HostedApp& app) {
  if (platform_->exitRequested()) return false;
  step(app);
  if (script_ && script_->finished()) return false;
  // What the run is for (the record of what left the application) is being lost.
  if (!options_.logPath.empty() && !log_->failure().empty()) return false;
  return !(options_.quitAfter && clock_.now() >= *options_.quitAfter);
}

void Host::paceFrame() {
  if (clock_.isVirtual()) return;
  if (platform_->active()) {
    pacer_.wait(platform_->frameRate(), presented_ && renderer_->hasVsync());
    return;
  }
  // Hidden or in the background nothing is drawn and the engine is stopped: the loop sleeps
  // until an event, its next scripted command or the wake-up the timers need.
  platform_->pumpEvents(asleepWaitMilliseconds());
}

int Host::asleepWaitMilliseconds() const {
  double seconds = kAsleepWakeSeconds;
  if (script_) seconds = std::min(seconds, script_->secondsUntilDue());
  return std::max(1, static_cast<int>(std::ceil(seconds * 1000)));
}

int Host::finishLoop() {
  auto& log = *log_;
  platform_->onWheel = nullptr;
  platform_->saveWindowState();
  owned_->mixer->stopAll();
  if (!options_.logPath.empty() && !log.failure().empty()) {
    error_ = log.failure();
    return 1;
  }
  return script_ ? script_->exitStatus() : 0;
}

}  // namespace pb::runtime
