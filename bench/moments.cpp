// The longest main-loop step at the moments a person touches outside the stories, headless in
// real time with every frame drawn, the keys given as a remote gives them: opening and closing
// the settings panel, opening the language picker and changing the language (which rebuilds
// home), a turn (the whole relayout), and coming back home from a story. Every moment
// happens once a round, over `--rounds` rounds (at least 5) in one application; each figure is
// the median of its rounds, its spread (slowest less fastest round) printed beside it, and the
// phases of its slowest step on standard error. `--suffix S` names the figures of a second run
// (scripts/bench.sh runs it with two renderer threads and the suffix _2threads). `--steps FILE`
// writes every step of the first round after start-up to FILE, one line each: its time on the
// application's clock, the moment it falls in, its length and its phases.
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "app/Main.h"
#include "app/MainApp.h"
#include "app/views/Content.h"
#include "app/views/ViewHome.h"
#include "runtime/desktop/SdlPlatform.h"
#include "runtime/host/Host.h"
#include "runtime/host/Script.h"

namespace fs = std::filesystem;
using namespace pb;
using steady = std::chrono::steady_clock;

namespace {

// A moment: what is done at `at` seconds into a round, and how long after it the steps count
// towards the moment's figure.
struct Moment {
  const char* figure;
  double at, span;
  std::function<void(int round)> act;
};

constexpr double kFirstRound = 14;  // after start-up and the first start's intro scroll
constexpr double kRound = 17;

// A round as a remote or a keyboard plays it, so that every moment also draws a new focus glow:
// from the settings button, Enter opens the panel and Back closes it; Left goes to the language
// button, Enter opens the picker, Down or Up and Enter change the language (English and Spanish
// by turns); the screen turns; a story opens and home comes back as its home button brings it.
std::vector<Moment> moments(runtime::Host& host, MainApp& app) {
  auto key = [&host](const char* name) {
    return [&host, name](int) { host.platform().deliverKey(runtime::scriptKeyCode(name)); };
  };
  return {
      {"focus_on_settings", -1.5, 0,
       [&app](int) {
         if (auto* home = dynamic_cast<ViewHome*>(app.main()->content->view("home"))) home->setOverBtnNr(-1);
       }},
      {"settings_open_longest_step", 0, 1.5, key("enter")},
      {"settings_close_longest_step", 2, 1.5, key("back")},
      {"focus_on_language", 4, 0, key("left")},
      {"picker_open_longest_step", 4.5, 1.5, key("enter")},
      {"picker_choice", 6.2, 0, [key](int r) { key(r % 2 ? "up" : "down")(r); }},
      {"language_change_longest_step", 6.5, 2, key("enter")},
      {"turn_longest_step", 9, 2,
       [&host](int r) { host.platform().emulateResize(r % 2 ? 1080 : 2400, r % 2 ? 2400 : 1080); }},
      {"story", 11.5, 0, [&app](int) { app.changeView("book1", ""); }},
      {"return_home_longest_step", 14.5, 2, [&app](int) { app.changeView("home", "dontalign"); }},
  };
}

struct Longest {
  double ms = 0;
  double input = 0;  // handling the moment's key or change of view
  runtime::StepPhases phases;
};

double median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
  if (!std::getenv("SDL_AUDIODRIVER")) setenv("SDL_AUDIODRIVER", "dummy", 0);
  std::string content = PB_CONTENT_DIR, suffix, stepsPath;
  int rounds = 5;
  for (int i = 1; i + 1 < argc; ++i) {
    std::string arg = argv[i];
    if (arg == "--content") content = argv[i + 1];
    if (arg == "--suffix") suffix = argv[i + 1];
    if (arg == "--steps") stepsPath = argv[i + 1];
    if (arg == "--rounds") rounds = std::max(5, std::atoi(argv[i + 1]));
  }
  fs::path root = fs::temp_directory_path() / ("pb-bench-moments-" + std::to_string(::getpid()));
  fs::create_directories(root);

  runtime::Options o;
  o.headless = true;
  o.realtime = true;
  o.lang = "en";
  o.contentDir = content;
  o.dataDir = (root / "data").string();
  runtime::Host host(o);
  if (!host.open()) {
    std::fprintf(stderr, "bench_moments: %s\n", host.error().c_str());
    return 1;
  }
  MainApp app(host.services());
  app.start();
  const std::vector<Moment> all = moments(host, app);

  // Longest step of each moment in each round, found by the application's clock.
  std::map<std::string, std::vector<Longest>> seen;
  for (const Moment& m : all) seen[m.figure].resize(static_cast<std::size_t>(rounds));
  const double end = kFirstRound + rounds * kRound;
  std::size_t next = 0;  // the next action, in time order
  std::vector<std::pair<double, std::pair<const Moment*, int>>> timeline;
  for (int r = 0; r < rounds; ++r)
    for (const Moment& m : all) timeline.push_back({kFirstRound + r * kRound + m.at, {&m, r}});
  std::sort(timeline.begin(), timeline.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  std::FILE* steps = stepsPath.empty() ? nullptr : std::fopen(stepsPath.c_str(), "w");
  if (!stepsPath.empty() && !steps)
    std::fprintf(stderr, "bench_moments: cannot write %s\n", stepsPath.c_str());
  auto deadline = steady::now();
  while (host.clock().now() < end) {
    const double before = host.clock().now();
    auto t0 = steady::now();
    while (next < timeline.size() && timeline[next].first <= before) {
      timeline[next].second.first->act(timeline[next].second.second);
      ++next;
    }
    // A key is handled as it is delivered, ahead of the host's step: part of the step still.
    const double input = std::chrono::duration<double, std::milli>(steady::now() - t0).count();
    host.step(app);
    double ms = std::chrono::duration<double, std::milli>(steady::now() - t0).count();
    for (int r = 0; r < rounds; ++r) {
      double base = kFirstRound + r * kRound;
      for (const Moment& m : all) {
        if (m.span <= 0 || before < base + m.at || before >= base + m.at + m.span) continue;
        Longest& l = seen[m.figure][static_cast<std::size_t>(r)];
        if (ms > l.ms) l = {ms, input, host.lastStepPhases()};
      }
    }
    if (steps && before >= kFirstRound && before < kFirstRound + kRound) {
      const char* now = "";
      for (const Moment& m : all)
        if (before >= kFirstRound + m.at) now = m.figure;
      std::fprintf(steps, "%.3f s  %-30s %6.2f ms  input %.1f, %s\n", before, now, ms, input,
                   host.lastStepPhases().describe().c_str());
    }
    deadline += std::chrono::microseconds(16667);
    if (deadline < steady::now()) deadline = steady::now();
    std::this_thread::sleep_until(deadline);
  }

  for (const Moment& m : all) {
    if (m.span <= 0) continue;
    std::vector<double> ms;
    const Longest* slowest = nullptr;
    for (const Longest& l : seen[m.figure]) {
      ms.push_back(l.ms);
      if (!slowest || l.ms > slowest->ms) slowest = &l;
      std::fprintf(stderr, "%s%s round: %.1f ms (input %.1f, %s)\n", m.figure, suffix.c_str(), l.ms, l.input,
                   l.phases.describe().c_str());
    }
    auto [lo, hi] = std::minmax_element(ms.begin(), ms.end());
    std::printf("%s%s: %.2f ms\n", m.figure, suffix.c_str(), median(ms));
    std::printf("%s_spread%s: %.2f ms\n", m.figure, suffix.c_str(), *hi - *lo);
    std::fprintf(stderr, "%s%s slowest phases: input %.1f, %s\n", m.figure, suffix.c_str(), slowest->input,
                 slowest->phases.describe().c_str());
  }
  if (steps) std::fclose(steps);
  std::error_code ec;
  fs::remove_all(root, ec);
  return 0;
}
