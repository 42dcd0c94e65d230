// How long the main thread holds a frame. Every figure is a whole main-loop step (events,
// schedulers, decoded pictures, drawing) timed on the wall clock:
// - the longest step from the first frame to the home screen, headless in real time;
// - the longest step while each of the seven books opens and plays its title and first lines,
//   in real time, worst book printed;
// - the longest step in which a subtitle changes (and the two after it, where the new text is
//   first drawn), over the first forty seconds of book 1 in real time;
// - the steps a second that the real-time loop of the host runs.
// `--only startup|subtitles|loop` runs one part, `--lang CODE` plays in another language. `--suffix S` names
// the figures of a second run (scripts/bench.sh runs it with two renderer threads and the suffix _2threads).
#include <SDL.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <thread>

#include "app/Main.h"
#include "app/MainApp.h"
#include "app/SO.h"
#include "app/ui/Txt.h"
#include "app/views/Content.h"
#include "app/views/ViewBook.h"
#include "engine/filters/ShadowFilter.h"
#include "engine/render/SdlRenderer.h"
#include "engine/text/TextField.h"
#include "runtime/host/Host.h"

namespace fs = std::filesystem;
using namespace pb;
using steady = std::chrono::steady_clock;

namespace {

std::string gContent = PB_CONTENT_DIR;
std::string gSuffix;
std::string gRoot;
std::string gLang = "en";

double msSince(steady::time_point t0) {
  return std::chrono::duration<double, std::milli>(steady::now() - t0).count();
}

void print(const char* name, double value, const char* unit) {
  std::printf("%s%s: %.2f %s\n", name, gSuffix.c_str(), value, unit);
  std::fflush(stdout);
}

// Where the longest step of a figure went, beside it on standard error.
void printPhases(const char* name, runtime::StepPhases& phases) {
  std::fprintf(stderr, "%s%s phases: %s\n", name, gSuffix.c_str(), phases.describe().c_str());
  phases = {};
}

runtime::Options options(bool realtime, const std::string& data) {
  runtime::Options o;
  o.headless = true;
  o.realtime = realtime;
  o.lang = gLang;
  o.contentDir = gContent;
  o.dataDir = gRoot + "/" + data;
  fs::remove_all(o.dataDir);
  return o;
}

// The application on a host, stepped one frame at a time at the display's pace of 60 a second.
struct Paced {
  std::unique_ptr<runtime::Host> host;
  std::unique_ptr<MainApp> app;
  steady::time_point deadline = steady::now();
  // The phases of the longest step since the last report, for tracing where it went.
  runtime::StepPhases longestPhases;

  explicit Paced(const runtime::Options& o) : host(std::make_unique<runtime::Host>(o)) {
    if (!host->open()) {
      std::fprintf(stderr, "bench_steps: %s\n", host->error().c_str());
      std::exit(1);
    }
    app = std::make_unique<MainApp>(host->services());
  }
  Main& m() { return *app->main(); }
  // One step; returns its milliseconds and sleeps out the rest of the frame.
  double step() {
    auto t0 = steady::now();
    host->step(*app);
    double ms = msSince(t0);
    if (ms > longestPhases.total()) longestPhases = host->lastStepPhases();
    deadline += std::chrono::microseconds(16667);
    if (deadline < steady::now()) deadline = steady::now();
    std::this_thread::sleep_until(deadline);
    return ms;
  }
  // Longest step until `done` holds (at most `frames` steps); negative when it never did.
  double longestUntil(const std::function<bool()>& done, int frames) {
    double longest = 0;
    for (int i = 0; i < frames; ++i) {
      longest = std::max(longest, step());
      if (done()) return longest;
    }
    return -1;
  }
  double longestFor(int frames) {
    double longest = 0;
    for (int i = 0; i < frames; ++i) longest = std::max(longest, step());
    return longest;
  }
};

void startupAndBooks() {
  Paced a(options(true, "data-rt"));
  a.app->start();
  // Until the home screen shows, then the first second of it: its views are built by then.
  double startup = a.longestUntil([&] { return a.app->activeViewName() == "home"; }, 60 * 30);
  if (startup < 0) {
    std::fprintf(stderr, "bench_steps: the home screen never came\n");
    std::exit(1);
  }
  startup = std::max(startup, a.longestFor(60));
  print("startup_longest_step", startup, "ms");
  printPhases("startup_longest_step", a.longestPhases);
  a.longestFor(60 * 4);  // the home screen's opening scroll

  double worst = 0;
  std::string worstBook;
  for (int b = 1; b <= 7; ++b) {
    std::string name = "book" + std::to_string(b);
    auto t0 = steady::now();
    a.longestPhases = {};
    a.m().content->changeView(name);
    double change = msSince(t0);
    double longest = change + a.step();
    // The title, the first pictures and the first lines of the story.
    longest = std::max(longest, a.longestFor(60 * 7));
    std::printf("book_open_longest_step_%s%s: %.2f ms\n", name.c_str(), gSuffix.c_str(), longest);
    std::fprintf(stderr, "book_open_%s change of view %.1f ms\n", name.c_str(), change);
    printPhases(("book_open_longest_step_" + name).c_str(), a.longestPhases);
    if (longest > worst) worst = longest, worstBook = name;
    a.m().content->changeView("home", "dontalign");
    a.longestFor(60);
  }
  print("book_open_longest_step", worst, "ms");
}

void subtitleChanges() {
  Paced a(options(true, "data-subs"));
  a.app->start();
  if (a.longestUntil([&] { return a.app->activeViewName() == "home"; }, 60 * 30) < 0) return;
  a.m().so->write("isSub", true);
  a.longestFor(60 * 3);
  auto* book = dynamic_cast<ViewBook*>(a.m().content->view("book1"));
  a.m().content->changeView("book1");
  double longest = 0;
  int changes = 0, left = 0;
  runtime::StepPhases phases;
  // Forty seconds of the story in real time; a new subtitle is laid out, rasterised and given
  // its glow in the frames after its text changes, once it starts to fade in.
  for (int i = 0; i < 60 * 40 && a.app->activeViewName() == "book1"; ++i) {
    std::string before = book->tSub ? book->tSub->text() : "";
    double ms = a.step();
    std::string after = book->tSub ? book->tSub->text() : "";
    if (after != before && !after.empty()) left = 3, ++changes;
    if (left > 0) {
      --left;
      if (ms > longest) longest = ms, phases = a.host->lastStepPhases();
      std::fprintf(stderr, "subtitle step %d: %.1f ms (%s)\n", 3 - left, ms,
                   a.host->lastStepPhases().describe().c_str());
    }
  }
  print("subtitle_change_step", changes ? longest : -1, "ms");
  if (book->tSub && book->tSub->field()) {
    auto* glow = dynamic_cast<engine::ShadowFilter*>(book->tSub->filter().get());
    std::fprintf(stderr, "subtitles prepared ahead: %d texts and %d glows of %d changes\n",
                 book->tSub->field()->preparedCount(), glow ? glow->preparedCount() : 0, changes);
  }
  printPhases("subtitle_change_step", phases);
  std::printf("subtitle_changes_seen%s: %d count\n", gSuffix.c_str(), changes);
}

// Counts the frames the host's own loop runs.
class Counting : public runtime::HostedApp {
 public:
  explicit Counting(runtime::HostedApp& inner) : inner_(inner) {}
  void start() override { inner_.start(); }
  void frame() override {
    ++frames;
    inner_.frame();
  }
  std::string activeViewName() const override { return inner_.activeViewName(); }
  bool changeView(const std::string& n, const std::string& v) override { return inner_.changeView(n, v); }
  long frames = 0;

 private:
  runtime::HostedApp& inner_;
};

void realtimeLoop() {
  runtime::Options o = options(true, "data-loop");
  const double seconds = 8;
  o.quitAfter = seconds;
  runtime::Host host(o);
  if (!host.open()) return;
  MainApp app(host.services());
  Counting counting(app);
  auto t0 = steady::now();
  host.run(counting);
  double wall = msSince(t0) / 1000;
  // The clock starts with the first step; the first frames of start-up count as well.
  print("realtime_steps_per_second", static_cast<double>(counting.frames) / wall, "steps/s");
}

}  // namespace

int main(int argc, char** argv) {
  if (!std::getenv("SDL_AUDIODRIVER")) setenv("SDL_AUDIODRIVER", "dummy", 0);
  // `--only startup|subtitles|loop` runs one part, for looking at it alone.
  std::string only;
  for (int i = 1; i + 1 < argc; ++i) {
    std::string arg = argv[i];
    if (arg == "--content") gContent = argv[i + 1];
    if (arg == "--suffix") gSuffix = argv[i + 1];
    if (arg == "--only") only = argv[i + 1];
    if (arg == "--lang") gLang = argv[i + 1];
  }
  gRoot = (fs::temp_directory_path() / ("pb-bench-steps-" + std::to_string(::getpid()))).string();
  fs::create_directories(gRoot);
  if (only.empty() || only == "startup") startupAndBooks();
  if (only.empty() || only == "subtitles") subtitleChanges();
  if (only.empty() || only == "loop") realtimeLoop();
  std::error_code ec;
  fs::remove_all(gRoot, ec);
  return 0;
}
