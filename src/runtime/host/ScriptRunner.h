// Executes a harness script against the host: touches and gestures in window points, keys,
// screenshots, dumps of the display list, lifecycle and resize events, view expectations.
#pragma once

#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "runtime/host/Script.h"

namespace pb::engine {
class DisplayObject;
}

namespace pb::runtime {

class Host;
class HostedApp;
class SdlPlatform;

class ScriptRunner {
 public:
  ScriptRunner(Host& host, std::vector<ScriptCommand> commands);

  // More commands, due from their times on (a page's hook gives time 0: the next frame). Each
  // is on its own: a failure before them does not stop them.
  void add(std::vector<ScriptCommand> commands);
  // Runs every command due at the host's clock, and moves gestures in progress on.
  void runDue(HostedApp& app);
  bool finished() const { return quit_ || (next_ >= commands_.size() && !gesture_ && !pendingRelease_); }
  // 0 ran through, 2 an expectation failed, 1 another error.
  int exitStatus() const { return status_; }
  // Seconds of the host's clock until something of the script is due: 0 while a gesture or a
  // release is under way, infinity once every command has run.
  double secondsUntilDue() const;

  // The display list as JSON: class, name, global bounds (stage units), alpha, visible, text.
  static nlohmann::json dumpTree(engine::DisplayObject& root);
  // The window's state for a dump: full screen, size (physical pixels), title, foreground,
  // pointer, safe-area insets (physical pixels).
  static nlohmann::json windowDump(const SdlPlatform& platform);
  // The topmost visible, touchable object of that name (visible and touchable up the tree).
  static engine::DisplayObject* findTopmost(engine::DisplayObject& root, const std::string& name);

 private:
  struct Gesture {
    double startTime, duration;
    float x1, y1, x2, y2;
  };
  void execute(const ScriptCommand& c, HostedApp& app);
  void fail(int status, const std::string& message);
  // A "mic" command on the harness's microphone.
  void microphone(const ScriptCommand& c);
  void moveGesture();

  Host& host_;
  std::vector<ScriptCommand> commands_;
  size_t next_ = 0;
  std::optional<Gesture> gesture_;
  std::optional<std::pair<float, float>> pendingRelease_;
  bool quit_ = false;
  bool independent_ = false;  // given by add(): a failure stops no later command
  int status_ = 0;
};

}  // namespace pb::runtime
