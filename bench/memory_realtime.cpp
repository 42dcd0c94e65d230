// Resident memory as a person's session leaves it, in real time with every frame drawn, so the
// renderer's and the decoders' memory is in the figure: at home before any story, after book 1
// played to its end and back home, and after ten quick openings and closings of a book.
#include <SDL.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "app/Main.h"
#include "app/MainApp.h"
#include "app/views/Content.h"
#include "runtime/host/Host.h"
#include "runtime/host/KeyCodes.h"
#include "support/Memory.h"

namespace fs = std::filesystem;
using namespace pb;
using pb::bench::rssMb;

namespace {

struct RealTimeApp {
  std::unique_ptr<runtime::Host> host;
  std::unique_ptr<MainApp> app;

  // One frame at the display's pace: the step, then the rest of the 1/60 s slept out.
  void frame() {
    auto t0 = std::chrono::steady_clock::now();
    host->step(*app);
    double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
    if (ms < 16.6) SDL_Delay(static_cast<Uint32>(16.6 - ms));
  }
  bool runUntil(const std::function<bool()>& done, double seconds) {
    auto start = std::chrono::steady_clock::now();
    while (!done()) {
      if (std::chrono::steady_clock::now() - start > std::chrono::duration<double>(seconds)) return false;
      frame();
    }
    return true;
  }
  void runFor(double seconds) {
    runUntil([] { return false; }, seconds);
  }
  std::string view() const { return app->activeViewName(); }
};

RealTimeApp open(const std::string& dataDir) {
  runtime::Options o;
  o.headless = true;
  o.realtime = true;
  o.screenWidth = 2400;
  o.screenHeight = 1080;
  o.lang = "en";
  o.dataDir = dataDir;
  o.contentDir = PB_CONTENT_DIR;
  RealTimeApp a;
  a.host = std::make_unique<runtime::Host>(o);
  if (!a.host->open()) {
    std::fprintf(stderr, "host: %s\n", a.host->error().c_str());
    std::exit(1);
  }
  a.app = std::make_unique<MainApp>(a.host->services());
  a.app->start();
  if (!a.runUntil([&] { return a.view() == "home"; }, 60)) {
    std::fprintf(stderr, "the home screen never came\n");
    std::exit(1);
  }
  return a;
}

}  // namespace

int main() {
  if (!fs::exists(std::string(PB_CONTENT_DIR) + "/book1/1_bg.webp")) {
    std::printf("memory_realtime: skipped (no generated content)\n");
    return 0;
  }
  std::string dataDir = (fs::temp_directory_path() / ("pb-bench-rss-" + std::to_string(::getpid()))).string();
  RealTimeApp a = open(dataDir);
  Main& m = *a.app->main();
  a.runFor(8);  // the first start's shelf tour and highlights
  double before = rssMb();

  auto started = std::chrono::steady_clock::now();
  m.content->changeView("book1");
  bool ended = a.runUntil([&] { return a.view() == "home"; }, 600);
  double storySeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
  a.runFor(3);
  double afterStory = rssMb();

  for (int i = 0; i < 10; ++i) {
    m.content->changeView("book1");
    a.runFor(4);
    // Closed as a person closes it: back pauses the story, Enter on the home button leaves.
    a.host->platform().deliverKey(runtime::keys::kBack);
    a.runFor(0.5);
    a.host->platform().deliverKey(runtime::keys::kEnter);
    a.runUntil([&] { return a.view() == "home"; }, 5);
    a.runFor(1.5);
  }
  a.runFor(3);
  double afterCycles = rssMb();

  std::printf("rss_realtime_book1_played: %d bool (%.0f s)\n", ended ? 1 : 0, storySeconds);
  std::printf("rss_realtime_home_before_books: %.1f MB\n", before);
  std::printf("rss_realtime_home_after_book1: %.1f MB\n", afterStory);
  std::printf("rss_realtime_home_after_book1_vs_before: %.3f ratio\n", afterStory / before);
  std::printf("rss_realtime_home_after_10_openings: %.1f MB\n", afterCycles);
  std::printf("rss_realtime_home_after_10_openings_vs_before: %.3f ratio\n", afterCycles / before);
  std::error_code ec;
  fs::remove_all(dataDir, ec);
  return 0;
}
