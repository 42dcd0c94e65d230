// The runtime host: creates the platform, the renderer, the stage, the schedulers and every
// platform service, runs the main loop (events, script, schedulers, sounds, network, decoded
// pictures, drawing) and, headless, executes the timed script.
#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <string>

#include "engine/geom/Geometry.h"
#include "engine/render/Bitmap.h"
#include "runtime/desktop/SdlPlatform.h"
#include "runtime/host/Clock.h"
#include "runtime/host/FramePacer.h"
#include "runtime/host/HeldPicture.h"
#include "runtime/host/Options.h"
#include "runtime/host/Script.h"
#include "runtime/host/Services.h"
#include "runtime/host/StepPhases.h"

namespace pb::engine {
class FontRegistry;
class Stage;
class Juggler;
class SdlRenderer;
}  // namespace pb::engine

namespace pb::runtime {

namespace os {
class InstanceLock;
}
class HostedApp;
class HeadlessSoundMixer;
class FakeDeviceInfo;
class FileMicrophone;
class ScriptRunner;
class EventLog;

class Host {
 public:
  // `log`: the run's event log, already opened by the caller (the command line opens it before
  // anything else, so a refusal reaches it); the host makes its own when given none.
  explicit Host(Options options, EventLog* log = nullptr);
  ~Host();
  Host(const Host&) = delete;
  Host& operator=(const Host&) = delete;

  // The window's first title, desktop id and icon; before open().
  void setWindowLook(WindowLook look) { look_ = std::move(look); }
  // Creates window, renderer and services; false with the reason in error().
  bool open();
  const std::string& error() const { return error_; }
  // After open() failed: what to tell the person when the start found a copy already running
  // on the same data folder and handed over to it (not an error); empty otherwise.
  const std::string& handedOver() const { return handedOver_; }
  Services& services() { return services_; }
  // The WAV file heard as the microphone (headless runs and --mic-file); null with the system's
  // microphone.
  FileMicrophone* fileMicrophone() { return fileMicrophone_; }
  EventLog& log() { return *log_; }

  // In the background the loop wakes for events at least this often (the network and the free
  // scheduler's timers keep their pace), instead of every frame.
  static constexpr double kAsleepWakeSeconds = 0.25;
  // A script of a long test run has a few thousand lines; a larger file is no script.
  static constexpr std::size_t kMaxScriptBytes = 16u << 20;
  // Loads and checks the script; false with the reason in error().
  bool loadScript(const std::string& path);
  // Runs the loop until the application or the script quits; returns the exit status
  // (0 ran through, 2 an expectation failed, 1 any other error). A log that could not be
  // written ends the run with 1 and the reason in error().
  int run(HostedApp& app);

  // Loop pieces, public for the script runner and tests.
  void step(HostedApp& app);
  // Where the last step's time went, for the frame benchmarks.
  const StepPhases& lastStepPhases() const { return phases_; }
  // Draws the frame and writes it as a PNG (a relative path below --shots); false, with the
  // reason in `why`, when it cannot, and then no file is left at the path.
  bool screenshot(const std::string& path, std::string* why = nullptr);
  // The frame as drawn now, for checks that read its pixels; nothing when it cannot be read.
  std::optional<engine::Bitmap> captureFrame();
  void pointer(int phase, float physicalX, float physicalY);
  // A wheel turned by `notches` at a point of the window (physical pixels), handed to the
  // application in stage units.
  void wheel(HostedApp& app, float physicalX, float physicalY, float notches);
  engine::Stage& stage() { return *stage_; }
  SdlPlatform& platform() { return *platform_; }
  Clock& clock() { return clock_; }
  std::string resolveOutput(const std::string& path) const;
  // The part of the stage the user sees (stage units): the stage less the safe-area insets.
  engine::Rect visibleStage() const;
  // A harness command given while running (a page's script hook): one script line without its
  // time, run from the next frame by a runner of its own that never ends the run; false with
  // the reason traced when it is no command.
  bool runCommand(const std::string& line);
  // The emulated device reports these safe-area insets from now on, as after a turn.
  void setInsets(const Insets& insets);
  // Fits the renderer to the physical screen and the viewport the application chose.
  void setViewport(double x, double y, double width, double height);

 private:
  bool openServices();
  void openRecordings();
  // A windowed run takes the data folder's lock; false when another copy holds it.
  bool takeInstanceLock();
  void fitOutput();
  // One frame of the loop run() drives; false when the loop is to end.
  bool loopFrame(HostedApp& app);
  // Waits for the next frame: its deadline while active, events while asleep.
  void paceFrame();
  int asleepWaitMilliseconds() const;
  // After the last frame: keeps the window's state, stops the sounds; the exit status.
  int finishLoop();
  // Draws the frame to capture.
  void drawForCapture();
  void setEngineRunning(bool running);
  void holdPicture(bool held);
  // The frame of this step: the held picture while there is one, else the stage when it changed.
  bool drawFrame(bool force);
  void settleWorkers();
  bool stageFromPhysical(float px, float py, float& sx, float& sy) const;

  Options options_;
  std::unique_ptr<EventLog> ownLog_;
  EventLog* log_;
  WindowLook look_;
  Clock clock_;
  std::string error_;
  std::string handedOver_;
  Services services_;
  // Released after everything that writes into the data folder is gone.
  std::unique_ptr<os::InstanceLock> instance_;
  std::unique_ptr<SdlPlatform> platform_;
  std::unique_ptr<engine::SdlRenderer> renderer_;
  std::unique_ptr<engine::FontRegistry> fonts_;
  std::unique_ptr<engine::Stage> stage_;
  std::unique_ptr<engine::Juggler> engineJuggler_;
  std::unique_ptr<engine::Juggler> freeJuggler_;
  struct Owned;
  std::unique_ptr<Owned> owned_;
  HeadlessSoundMixer* headlessMixer_ = nullptr;
  FakeDeviceInfo* fakeDevice_ = nullptr;      // the emulated device component, when there is one
  FileMicrophone* fileMicrophone_ = nullptr;  // the harness's microphone, when there is one
  std::unique_ptr<ScriptRunner> script_;
  std::unique_ptr<ScriptRunner> live_;  // the commands of runCommand
  bool engineRunning_ = true;
  int outputWidth_ = 0, outputHeight_ = 0;  // headless: the size of the offscreen output
  FramePacer pacer_;
  bool presented_ = false;  // whether the last step presented a frame
  HeldPicture held_;
  StepPhases phases_;
};

}  // namespace pb::runtime
