// A whole application on the headless runtime for the story tests: a virtual clock, a fresh
// settings record and content folder, optionally a picture loader the test drives itself, and
// helpers to make stand-in pictures and narration.
#pragma once

#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <vector>

#include "app/Main.h"
#include "app/MainApp.h"
#include "runtime/host/Host.h"
#include "runtime/image/FakeImageLoader.h"
#include "runtime/support/LogCapture.h"

namespace pb {
class ViewBook;
}  // namespace pb
namespace pb::runtime {
class HeadlessSoundMixer;
class SoundMixer;
}  // namespace pb::runtime

namespace pb::test {

struct HarnessOptions {
  int width = 2376;  // physical pixels of the emulated screen
  int height = 1080;
  std::string lang = "en";
  bool fakePictures = false;  // the test completes each picture request itself
  std::string contentDir;     // empty: a fresh folder of the harness
  // Sound channels (by their tag: "file1", "span", …) left out of the mixed output while the
  // application still sees their volumes, so two runs tell what those channels added.
  std::set<std::string> mutedSoundTags;
};

class BookHarness {
 public:
  explicit BookHarness(HarnessOptions options = {});
  ~BookHarness();

  // Runs frames until the home screen is up; false when it never came.
  bool startApp();
  // Advances the virtual clock by `seconds` (whole frames of 1/60 s).
  void advance(double seconds);
  // Runs frames until `done` holds or `limit` virtual seconds passed; true when it held.
  bool runUntil(const std::function<bool()>& done, double limit);
  double now();

  Main& main() { return *app_->main(); }
  runtime::Host& host() { return *host_; }
  runtime::FakeImageLoader& pictures() { return fake_; }
  // The virtual audio device, whose mixed output a test may capture.
  runtime::HeadlessSoundMixer& mixer() { return *headlessMixer_; }
  ViewBook* book(const std::string& name);
  std::string activeView() const { return app_->activeViewName(); }
  const std::string& contentDir() const { return contentDir_; }
  // The harness's own temporary folder (removed with it), for files a test writes.
  const std::string& root() const { return root_; }

  // The event log since the harness started (or since clearLog), for one kind ("trace",
  // "http", "view", …), with every field.
  std::vector<nlohmann::json> log(const std::string& kind) const;
  std::vector<std::string> traceLines() const;
  void clearLog();

  // A small WebP picture at content/<relative>.
  bool writePicture(const std::string& relative, int width = 8, int height = 4);
  // A silent MP3 of `seconds` at content/<relative>.
  bool writeSound(const std::string& relative, double seconds);
  // Links content/<relative> to an existing file of the content folder (cheap stand-ins).
  bool linkFile(const std::string& relative, const std::string& existingRelative);

 private:
  runtime::test::LogCapture capture_;  // before the host, which writes into it to the end
  std::string root_;
  std::string contentDir_;
  std::unique_ptr<runtime::Host> host_;
  std::unique_ptr<MainApp> app_;
  runtime::FakeImageLoader fake_;
  runtime::HeadlessSoundMixer* headlessMixer_ = nullptr;
  std::unique_ptr<runtime::SoundMixer> mutingMixer_;
};

}  // namespace pb::test
