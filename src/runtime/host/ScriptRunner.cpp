// Script execution for headless runs.
#include "runtime/host/ScriptRunner.h"

#include <cxxabi.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <typeinfo>

#include "engine/display/DisplayObjectContainer.h"
#include "engine/display/Stage.h"
#include "engine/render/SdlRenderer.h"
#include "engine/text/TextField.h"
#include "runtime/core/EventLog.h"
#include "runtime/desktop/SdlPlatform.h"
#include "runtime/host/Host.h"
#include "runtime/host/HostedApp.h"
#include "runtime/host/LayoutCheck.h"
#include "runtime/host/OutputFiles.h"
#include "runtime/record/FileMicrophone.h"

namespace pb::runtime {

namespace {

// Plays timed commands against a running Host and its application. Each call of runDue first
// carries on what an earlier call began, a tap's release or a drag's next step, and then executes
// the commands whose time has come, with next_ marking the first one not yet run. secondsUntilDue
// tells how long nothing will be due. Commands act through the Host, its platform or the
// application, and tap-on and dump walk the display tree. Failures go through fail, which keeps
// the first status and ends a script, but not commands handed over by add.
enum Phase { kDown = 0, kMove = 1, kUp = 2, kHover = 3 };

// Gives the object's dynamic type without its namespaces, so "a::b::TextField" becomes
// "TextField". If demangling fails, the raw type name is used.
std::string className(const engine::DisplayObject& o) {
  int status = 0;
  const char* mangled = typeid(o).name();
  char* demangled = abi::__cxa_demangle(mangled, nullptr, nullptr, &status);
  std::string name = status == 0 && demangled ? demangled : mangled;
  // The demangler allocates its result with malloc, so it is released with free, after the copy
  // into name; a null pointer is fine here.
  std::free(demangled);
  if (auto p = name.rfind("::"); p != std::string::npos) name = name.substr(p + 2);
  return name;
}

nlohmann::json insetsDump(const Insets& in) {
  return {{"top", in.top}, {"bottom", in.bottom}, {"left", in.left}, {"right", in.right}};
}

// A hidden or untouchable ancestor rules the object out, even when its own flags are set.
bool visibleAndTouchableUpwards(const engine::DisplayObject& o) {
  for (const engine::DisplayObject* p = &o; p; p = p->parent()) {
    if (!p->visible() || !p->touchable()) return false;
  }
  return true;
}

}  // namespace

// The commands must be sorted by time, as parseScript returns them, because runDue looks only at
// the next one.
ScriptRunner::ScriptRunner(Host& host, std::vector<ScriptCommand> commands)
    : host_(host), commands_(std::move(commands)) {}

void ScriptRunner::fail(int status, const std::string& message) {
  std::fprintf(stderr, "script: %s\n", message.c_str());
  host_.log().trace("script: " + message);
  // Later failures do not replace the first status. Callers here pass 2 for an unmet expectation
  // and 1 for a command that could not be carried out.
  if (status_ == 0) status_ = status;
  // A script ends at its first failure; commands given one by one stand each on their own.
  if (!independent_) quit_ = true;
}

// Appends without sorting, so a command with an early time still waits for those ahead of it.
// Clearing quit_ lets the list go on after a quit or a failure.
void ScriptRunner::add(std::vector<ScriptCommand> commands) {
  commands_.insert(commands_.end(), std::make_move_iterator(commands.begin()),
                   std::make_move_iterator(commands.end()));
  independent_ = true;
  quit_ = false;
}

void ScriptRunner::runDue(HostedApp& app) {
  // A tap's release is sent by a later call than its press, so the application has a chance to see
  // the pointer down in between. It goes out before new commands, which may press again.
  if (pendingRelease_) {
    host_.pointer(kUp, pendingRelease_->first, pendingRelease_->second);
    pendingRelease_.reset();
  }
  moveGesture();
  double now = host_.clock().now();
  // One reading of the clock decides for the whole call. The small tolerance keeps a rounding
  // error in the clock from putting a command off to the next call, and the quit_ test stops
  // commands that share their time with a quit.
  while (!quit_ && next_ < commands_.size() && commands_[next_].time <= now + 1e-9) {
    // next_ moves on before the command runs, so a failed command is not tried again.
    execute(commands_[next_++], app);
  }
}

double ScriptRunner::secondsUntilDue() const {
  // An open drag or tap needs the next call without delay, whatever the time of the next command.
  if (gesture_ || pendingRelease_) return 0;
  if (quit_ || next_ >= commands_.size()) return std::numeric_limits<double>::infinity();
  // An overdue command gives 0 and not a negative wait.
  return std::max(0.0, commands_[next_].time - host_.clock().now());
}

void ScriptRunner::moveGesture() {
  if (!gesture_) return;
  // The share of the drag that has passed: from x 100 to x 300 in 0.5 s, begun at 2.0, the clock
  // at 2.1 gives t = 0.2 and x = 140.
  double t = (host_.clock().now() - gesture_->startTime) / gesture_->duration;
  // A late call would otherwise carry the pointer beyond the end point.
  if (t > 1) t = 1;
  float x = static_cast<float>(gesture_->x1 + (gesture_->x2 - gesture_->x1) * t);
  float y = static_cast<float>(gesture_->y1 + (gesture_->y2 - gesture_->y1) * t);
  host_.pointer(kMove, x, y);
  // The last call sends the move to the end point before the release, so the pointer arrives there
  // even if a single call covers the whole drag.
  if (t >= 1) {
    host_.pointer(kUp, x, y);
    gesture_.reset();
  }
}

void ScriptRunner::execute(const ScriptCommand& c, HostedApp& app) {
  auto n = [&](int i) { return static_cast<float>(c.numbers[i]); };
  // Scripted positions are window points, as the system reports a pointer: pixels of the stage
  // once the display's density is applied.
  auto at = [&](int i) {
    std::pair<float, float> p{n(i), n(i + 1)};
    host_.platform().toPixels(p.first, p.second);
    return p;
  };
  switch (c.op) {
    case ScriptOp::Tap: {
      auto [x, y] = at(0);
      host_.pointer(kDown, x, y);
      // Kept for the next runDue, which sends the release at the same point.
      pendingRelease_ = {x, y};
      break;
    }
    case ScriptOp::Press:
      host_.pointer(kDown, at(0).first, at(0).second);
      break;
    case ScriptOp::Move:
      host_.pointer(kMove, at(0).first, at(0).second);
      break;
    case ScriptOp::Hover:
      host_.pointer(kHover, at(0).first, at(0).second);
      break;
    case ScriptOp::Release:
      host_.pointer(kUp, at(0).first, at(0).second);
      break;
    case ScriptOp::Drag: {
      auto [x1, y1] = at(0);
      auto [x2, y2] = at(2);
      host_.pointer(kDown, x1, y1);
      // Starts from the clock and not from the command's own time, so a command run late still
      // takes its full duration. The points are stored as pixels already; the moves come from
      // moveGesture in later calls.
      gesture_ = Gesture{host_.clock().now(), c.numbers[4], x1, y1, x2, y2};
      break;
    }
    case ScriptOp::Wheel:
      // Only the position is converted to pixels; the notches are passed as written.
      host_.wheel(app, at(0).first, at(0).second, n(2));
      break;
    case ScriptOp::TapOn: {
      engine::DisplayObject* target = findTopmost(host_.stage(), c.words[0]);
      if (!target) {
        fail(1, "line " + std::to_string(c.line) + ": nothing visible and touchable is named " + c.words[0]);
        return;
      }
      engine::Rect b = target->getBounds(nullptr);
      engine::Rect vp = host_.services().renderer->viewport();
      // Aims at the middle of the bounds and maps it from stage units to pixels of the viewport.
      // With a stage 800 wide and a viewport at x 40 that is 1600 wide, a middle at 200 gives 40 +
      // 200 * 1600 / 800 = 440. The result is in pixels, so it must not go through at() again.
      float sx = b.x + b.width / 2, sy = b.y + b.height / 2;
      float px = vp.x + sx * vp.width / host_.stage().stageWidth();
      float py = vp.y + sy * vp.height / host_.stage().stageHeight();
      host_.pointer(kDown, px, py);
      pendingRelease_ = {px, py};
      break;
    }
    case ScriptOp::Key:
      // Window keys have no code of their own, so they must be sorted out before scriptKeyCode,
      // which would give 0.
      if (isWindowKey(c.words[0])) {
        host_.platform().toggleFullscreen();
      } else {
        host_.platform().deliverKey(scriptKeyCode(c.words[0]));
      }
      break;
    case ScriptOp::Screenshot: {
      std::string why;
      if (!host_.screenshot(c.words[0], &why))
        fail(1, "line " + std::to_string(c.line) + ": cannot write " + c.words[0] + ": " + why);
      break;
    }
    case ScriptOp::Dump: {
      // The root's node doubles as the top of the file: window, clock and viewport are added
      // beside its own entries.
      nlohmann::json tree = dumpTree(host_.stage());
      tree["window"] = windowDump(host_.platform());
      // The program's own seconds: a driver outside tells a still screen from a slow frame rate.
      tree["clock"] = host_.clock().now();
      // Where the stage lies on the screen, so that a driver outside finds a named object's
      // pixels (a browser test touching it as a finger would).
      {
        engine::Rect vp = host_.services().renderer->viewport();
        tree["viewport"] = {{"x", vp.x},
                            {"y", vp.y},
                            {"width", vp.width},
                            {"height", vp.height},
                            {"stageWidth", host_.stage().stageWidth()},
                            {"stageHeight", host_.stage().stageHeight()}};
      }
      std::string why;
      if (!writeOutputFile(host_.resolveOutput(c.words[0]), tree.dump(1) + "\n", why))
        fail(1, "line " + std::to_string(c.line) + ": cannot write " + c.words[0] + ": " + why);
      break;
    }
    case ScriptOp::Deactivate:
      host_.platform().emulateDeactivate();
      break;
    case ScriptOp::Activate:
      host_.platform().emulateActivate();
      break;
    case ScriptOp::Resize: {
      // The size is converted from window points like a position, then rounded. The lower bound of
      // 1 holds even if the converted side rounds to 0.
      auto [w, h] = at(0);
      host_.platform().emulateResize(std::max(1, static_cast<int>(std::lround(w))),
                                     std::max(1, static_cast<int>(std::lround(h))));
      break;
    }
    case ScriptOp::Insets:
      // Unlike a resize, insets are physical pixels and are not converted. The order is top,
      // bottom, left, right, and the casts lose nothing because the parser accepts whole numbers
      // only.
      host_.setInsets({static_cast<int>(c.numbers[0]), static_cast<int>(c.numbers[1]),
                       static_cast<int>(c.numbers[2]), static_cast<int>(c.numbers[3])});
      break;
    case ScriptOp::ExpectView:
      if (app.activeViewName() != c.words[0]) {
        fail(2, "line " + std::to_string(c.line) + ": expected view " + c.words[0] +
                    " but the active view is '" + app.activeViewName() + "'");
      }
      break;
    case ScriptOp::ChangeView:
      if (!app.changeView(c.words[0], c.words.size() > 1 ? c.words[1] : "")) {
        fail(1, "line " + std::to_string(c.line) + ": cannot change to view " + c.words[0] + " yet");
      }
      break;
    case ScriptOp::CheckLayout:
      // Layout problems are only logged; they neither end the script nor change its status.
      host_.log().write(
          "layout",
          {{"view", app.activeViewName()},
           {"problems", LayoutCheck::run(host_.stage(), host_.visibleStage(),
                                         {0, 0, host_.stage().stageWidth(), host_.stage().stageHeight()})}});
      break;
    case ScriptOp::Mic:
      microphone(c);
      break;
    case ScriptOp::Record: {
      std::string why;
      if (!app.scriptCommand(c.words, why))
        fail(1, "line " + std::to_string(c.line) + ": " + c.text + ": " + why);
      break;
    }
    case ScriptOp::Quit:
      // Only raises the flag: the loop in runDue then stops, and the status stays as it was.
      quit_ = true;
      break;
  }
}

void ScriptRunner::microphone(const ScriptCommand& c) {
  FileMicrophone* mic = host_.fileMicrophone();
  if (!mic) {
    fail(1, "line " + std::to_string(c.line) + ": the system's microphone is in use, not a file");
    return;
  }
  if (c.words[0] == "file") {
    mic->setFile(c.words[1]);
  } else if (c.words[0] == "none") {
    mic->setFile("");
  } else {
    // Reached for "lose" alone, as the parser refuses other words.
    mic->loseDevice();
  }
}

nlohmann::json ScriptRunner::windowDump(const SdlPlatform& platform) {
  return {{"fullscreen", platform.fullscreen()},
          {"width", platform.stageWidth()},
          {"height", platform.stageHeight()},
          {"title", platform.title()},
          {"active", platform.active()},
          {"cursor", platform.pointerCursor() == PointerCursor::Hand ? "hand" : "arrow"},
          {"insets", insetsDump(platform.safeInsets())}};
}

// Writes the object and then, by recursion, its children in the container's order. The entries
// "text" and "highlight" exist only for text fields and "children" only for containers, so a
// reader must expect them to be absent.
nlohmann::json ScriptRunner::dumpTree(engine::DisplayObject& root) {
  nlohmann::json node;
  node["class"] = className(root);
  node["name"] = root.name();
  engine::Rect b = root.getBounds(nullptr);
  node["bounds"] = {b.x, b.y, b.width, b.height};
  node["alpha"] = root.alpha();
  node["visible"] = root.visible();
  if (auto* text = dynamic_cast<engine::TextField*>(&root)) {
    node["text"] = text->text();
    node["highlight"] = {text->highlightStart(), text->highlightCount()};
  }
  if (auto* container = dynamic_cast<engine::DisplayObjectContainer*>(&root)) {
    nlohmann::json children = nlohmann::json::array();
    for (const auto& child : container->children()) children.push_back(dumpTree(*child));
    node["children"] = std::move(children);
  }
  return node;
}

// Searches depth first, children before their parent, and returns null when nothing fits. A match
// that is hidden or untouchable is passed over, and the search goes on to others of the same name.
engine::DisplayObject* ScriptRunner::findTopmost(engine::DisplayObject& root, const std::string& name) {
  if (auto* container = dynamic_cast<engine::DisplayObjectContainer*>(&root)) {
    const auto& kids = container->children();
    // Goes backwards because later children lie above earlier ones: of two siblings with the same
    // name, the last is found first.
    for (auto it = kids.rbegin(); it != kids.rend(); ++it) {
      if (auto* found = findTopmost(**it, name)) return found;
    }
  }
  if (root.name() == name && visibleAndTouchableUpwards(root)) return &root;
  return nullptr;
}

}  // namespace pb::runtime
