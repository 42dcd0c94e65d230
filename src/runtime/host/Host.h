// The runtime host: creates the platform, the renderer, the stage, the schedulers and every
// platform service, runs the main loop (events, script, schedulers, sounds, network, decoded
// pictures, drawing) and, headless, executes the timed script.
#pragma once

#include <memory>
#include <string>

#include "runtime/host/Clock.h"
#include "runtime/host/FramePacer.h"
#include "runtime/host/Options.h"
#include "runtime/host/Script.h"
#include "runtime/host/Services.h"

namespace pb::engine {
class Stage;
class Juggler;
class SdlRenderer;
}  // namespace pb::engine

namespace pb::runtime {

class HostedApp;
class SdlPlatform;
class HeadlessSoundMixer;
class ScriptRunner;

class Host {
 public:
  explicit Host(Options options);
  ~Host();
  Host(const Host&) = delete;
  Host& operator=(const Host&) = delete;

  // Creates window, renderer and services; false with the reason in error().
  bool open();
  const std::string& error() const { return error_; }
  Services& services() { return services_; }

  // Loads and checks the script; false with the reason in error().
  bool loadScript(const std::string& path);
  // Runs the loop until the application or the script quits; returns the exit status
  // (0 ran through, 2 an expectation failed, 1 any other error).
  int run(HostedApp& app);

  // Loop pieces, public for the script runner and tests.
  void step(HostedApp& app);
  bool screenshot(const std::string& path);
  void pointer(int phase, float physicalX, float physicalY);
  engine::Stage& stage() { return *stage_; }
  SdlPlatform& platform() { return *platform_; }
  Clock& clock() { return clock_; }
  std::string resolveOutput(const std::string& path) const;
  // Fits the renderer to the physical screen and the viewport the application chose.
  void setViewport(double x, double y, double width, double height);

 private:
  bool openServices();
  void setEngineRunning(bool running);
  void settleWorkers();

  Options options_;
  Clock clock_;
  std::string error_;
  Services services_;
  std::unique_ptr<SdlPlatform> platform_;
  std::unique_ptr<engine::SdlRenderer> renderer_;
  std::unique_ptr<engine::Stage> stage_;
  std::unique_ptr<engine::Juggler> engineJuggler_;
  std::unique_ptr<engine::Juggler> freeJuggler_;
  struct Owned;
  std::unique_ptr<Owned> owned_;
  HeadlessSoundMixer* headlessMixer_ = nullptr;
  std::unique_ptr<ScriptRunner> script_;
  bool engineRunning_ = true;
  FramePacer pacer_;
  bool presented_ = false;  // whether the last step presented a frame
};

}  // namespace pb::runtime
