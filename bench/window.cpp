// Processor cores of the idle home in a real window beside the headless run at the same size,
// and the floor of both: one plain full-stage copy a frame drawn by a minimal program.
//
// A headless run presents to an offscreen driver whose present flushes nothing, so a software
// GPU queues frame after frame and drops each one when the next one's background covers it:
// as the application runs it, headless, most frames are never drawn. The window's present
// draws every frame. So beside the headless run as it runs, the same run finishing every frame
// (one pixel read back, which draws what was queued) is the figure the window compares with.
//
// Each figure is the median over rounds, its spread printed, of one process's processor time
// (all its threads, the renderer's included) over a stretch of wall time at home, once its
// intro has passed. The window figures need a display (X11); without one they are skipped.
// `--size WxH` sets the size (2400x1080), `--rounds N` the rounds (3), `--suffix S` names the
// figures of a second run (two renderer threads).
#include <SDL.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "app/MainApp.h"
#include "engine/display/Image.h"
#include "engine/display/Stage.h"
#include "engine/render/SdlRenderer.h"
#include "engine/render/TextureStore.h"
#include "runtime/host/FramePacer.h"
#include "runtime/host/Host.h"
#include "support/Pictures.h"

extern char** environ;

namespace fs = std::filesystem;
using namespace pb;

namespace {

constexpr int kFramesPerSecond = 60;
constexpr double kSettleSeconds = 15;  // start-up and the home's intro scroll
constexpr double kMeasureSeconds = 6;

struct Size {
  int width = 2400, height = 1080;
  std::string text() const { return std::to_string(width) + "x" + std::to_string(height); }
};

// Processor seconds a process has used so far (user and system, all threads); negative when it
// is gone.
double processSeconds(pid_t pid) {
  std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // The command name may hold spaces: the fields counted start after its closing bracket.
  std::size_t close = text.rfind(')');
  if (close == std::string::npos) return -1;
  std::istringstream fields(text.substr(close + 2));
  std::string field;
  double utime = 0, stime = 0;
  for (int i = 3; i <= 15 && fields >> field; ++i) {
    if (i == 14) utime = std::stod(field);
    if (i == 15) stime = std::stod(field);
  }
  return (utime + stime) / static_cast<double>(sysconf(_SC_CLK_TCK));
}

pid_t spawn(const std::vector<std::string>& args) {
  std::vector<std::string> copy = args;
  std::vector<char*> argv;
  for (auto& a : copy) argv.push_back(a.data());
  argv.push_back(nullptr);
  pid_t pid = 0;
  if (posix_spawn(&pid, argv[0], nullptr, nullptr, argv.data(), environ) != 0) return -1;
  return pid;
}

// Asks the process to quit and waits for it; one that does not within seconds is killed.
void end(pid_t pid) {
  kill(pid, SIGTERM);
  int status = 0;
  for (int i = 0; i < 100; ++i) {
    if (waitpid(pid, &status, WNOHANG) == pid) return;
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  kill(pid, SIGKILL);
  waitpid(pid, &status, 0);
}

// Cores the process started with `args` uses at rest, then ends it; negative when it failed.
double restingCores(const std::vector<std::string>& args) {
  pid_t pid = spawn(args);
  if (pid <= 0) return -1;
  std::this_thread::sleep_for(std::chrono::duration<double>(kSettleSeconds));
  double cpu0 = processSeconds(pid);
  auto t0 = std::chrono::steady_clock::now();
  std::this_thread::sleep_for(std::chrono::duration<double>(kMeasureSeconds));
  double cpu1 = processSeconds(pid);
  double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
  end(pid);
  if (cpu0 < 0 || cpu1 < 0) return -1;
  return (cpu1 - cpu0) / wall;
}

// The idle home headless in real time, every frame finished before the next is made.
int homeFinished(const std::string& content, const std::string& data, const Size& size) {
  if (!std::getenv("SDL_VIDEODRIVER")) setenv("SDL_VIDEODRIVER", "offscreen", 0);
  runtime::Options options;
  options.headless = true;
  options.realtime = true;
  options.os = "wia";
  options.screenWidth = size.width;
  options.screenHeight = size.height;
  options.contentDir = content;
  options.dataDir = data;
  runtime::Host host(options);
  if (!host.open()) {
    std::fprintf(stderr, "bench_window: %s\n", host.error().c_str());
    return 1;
  }
  MainApp app(host.services());
  app.start();
  runtime::FramePacer pacer;
  // Until the parent ends it (SDL turns the signal into a request to quit).
  while (!host.services().platform->exitRequested()) {
    host.step(app);
    bench::finishFrame(*host.services().renderer);
    pacer.wait(kFramesPerSecond, false);
  }
  return 0;
}

// One plain copy of a full-stage picture a frame, in a window (presented as the application
// presents, with vertical sync asked for) or offscreen, finished every frame.
int copyFrames(bool inWindow, const Size& size) {
  if (inWindow)
    setenv("SDL_VIDEODRIVER", "x11", 1);
  else
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
  engine::SdlRenderer::Options o;
  o.windowWidth = size.width;
  o.windowHeight = size.height;
  o.hidden = !inWindow;
  o.resizable = false;
  o.vsync = inWindow;
  std::string error;
  auto r = engine::SdlRenderer::create(o, &error);
  if (!r) {
    std::fprintf(stderr, "bench_window: %s\n", error.c_str());
    return 1;
  }
  engine::Stage stage(static_cast<float>(size.width), static_cast<float>(size.height));
  stage.addChild(std::make_shared<engine::Image>(
      r->textures().fromBitmap(bench::gradient(size.width, size.height, false))));
  runtime::FramePacer pacer;
  // Until the parent ends it (SDL turns the signal into a request to quit).
  for (bool quit = false; !quit;) {
    for (SDL_Event event; SDL_PollEvent(&event);) quit = quit || event.type == SDL_QUIT;
    r->drawStage(stage, true);
    r->present();
    if (!inWindow) bench::finishFrame(*r);
    pacer.wait(kFramesPerSecond, inWindow && r->hasVsync());
  }
  return 0;
}

struct Figure {
  std::string name;
  std::vector<double> rounds = {};
};

void print(const Figure& f, const std::string& suffix) {
  std::vector<double> v = f.rounds;
  std::sort(v.begin(), v.end());
  std::printf("%s%s: %.2f cores (%.2f-%.2f over %zu rounds)\n", f.name.c_str(), suffix.c_str(),
              bench::median(v), v.front(), v.back(), v.size());
}

void printRatio(const std::string& name, const Figure& over, const Figure& under, const std::string& suffix) {
  double a = bench::median(over.rounds), b = bench::median(under.rounds);
  if (a > 0 && b > 0) std::printf("%s%s: %.2f ratio\n", name.c_str(), suffix.c_str(), a / b);
}

bool parseSize(const std::string& text, Size& size) {
  int w = 0, h = 0;
  if (std::sscanf(text.c_str(), "%dx%d", &w, &h) != 2 || w < 64 || h < 64) return false;
  size = {w, h};
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  std::string content = PB_CONTENT_DIR, suffix, child, data;
  Size size;
  int rounds = 3;
  for (int i = 1; i + 1 < argc; ++i) {
    std::string option = argv[i], value = argv[i + 1];
    if (option == "--content") content = value;
    if (option == "--suffix") suffix = value;
    if (option == "--child") child = value;
    if (option == "--data-dir") data = value;
    if (option == "--rounds") rounds = std::max(1, std::atoi(value.c_str()));
    if (option == "--size" && !parseSize(value, size)) {
      std::fprintf(stderr, "bench_window: --size wants WxH, at least 64x64\n");
      return 2;
    }
  }
  if (child == "home-finished") return homeFinished(content, data, size);
  if (child == "copy-window") return copyFrames(true, size);
  if (child == "copy-offscreen") return copyFrames(false, size);

  const std::string self = fs::read_symlink("/proc/self/exe").string();
  const std::string app = (fs::path(self).parent_path().parent_path() / "picturebook").string();
  data = (fs::temp_directory_path() / ("picturebook-bench-window-" + std::to_string(getpid()))).string();
  const std::vector<std::string> common = {"--content", content, "--screen", size.text(), "--data-dir", data};
  auto with = [](std::vector<std::string> head, const std::vector<std::string>& tail) {
    head.insert(head.end(), tail.begin(), tail.end());
    return head;
  };
  const bool display = std::getenv("DISPLAY") && *std::getenv("DISPLAY");
  // The window is the display's own: a driver named for the headless runs is not for it.
  unsetenv("SDL_VIDEODRIVER");
  Figure windowHome{"window_home_cores"}, headlessHome{"headless_home_cores"},
      headlessHomeFinished{"headless_home_finished_cores"}, windowCopy{"window_copy_cores"},
      headlessCopyFinished{"headless_copy_finished_cores"};
  for (int round = 0; round < rounds; ++round) {
    if (display) {
      windowHome.rounds.push_back(restingCores(with({app}, common)));
      windowCopy.rounds.push_back(restingCores({self, "--child", "copy-window", "--size", size.text()}));
    }
    headlessHome.rounds.push_back(
        restingCores(with({app, "--headless", "--realtime", "--os", "wia"}, common)));
    headlessHomeFinished.rounds.push_back(
        restingCores(with({self, "--child", "home-finished", "--size", size.text()}, common)));
    headlessCopyFinished.rounds.push_back(
        restingCores({self, "--child", "copy-offscreen", "--size", size.text()}));
  }
  fs::remove_all(data);
  if (display) {
    print(windowHome, suffix);
    print(windowCopy, suffix);
  } else {
    std::printf("window: skipped (no display)\n");
  }
  print(headlessHome, suffix);
  print(headlessHomeFinished, suffix);
  print(headlessCopyFinished, suffix);
  if (display) {
    printRatio("window_home_vs_headless_finished", windowHome, headlessHomeFinished, suffix);
    printRatio("window_home_vs_headless", windowHome, headlessHome, suffix);
    printRatio("window_home_vs_window_copy", windowHome, windowCopy, suffix);
    printRatio("window_copy_vs_headless_copy_finished", windowCopy, headlessCopyFinished, suffix);
  }
  printRatio("headless_home_finished_vs_copy", headlessHomeFinished, headlessCopyFinished, suffix);
  return 0;
}
