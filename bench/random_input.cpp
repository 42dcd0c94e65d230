// Peak memory of random-input runs: the same seeded kind of script (taps, drags, keys, turns,
// deactivations) for a short and a long run, each in a child process of its own so that each
// peak is its own. A long run whose peak grows past the short one's means something is kept
// that should have been released.
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "app/Config.h"
#include "app/MainApp.h"
#include "runtime/host/Host.h"
#include "runtime/host/RandomScript.h"

namespace fs = std::filesystem;

namespace {

int runOnce(const std::string& root, unsigned seed, int events) {
  pb::runtime::RandomScriptOptions script;
  script.seed = seed;
  script.events = events;
  std::string path = root + "/random.script";
  std::ofstream(path) << pb::runtime::randomScript(script);
  pb::Config config;
  config.setServerUrl("http://127.0.0.1:9/");
  pb::runtime::Options o;
  o.headless = true;
  o.screenWidth = script.width;
  o.screenHeight = script.height;
  o.lang = "en";
  o.dataDir = root + "/data";
  o.contentDir = PB_CONTENT_DIR;
  o.seed = seed;
  pb::runtime::Host host(o);
  if (!host.open() || !host.loadScript(path)) return 1;
  pb::MainApp app(host.services(), config);
  return host.run(app);
}

// Peak resident memory of one run in megabytes; negative when the run failed.
double peakMb(unsigned seed, int events) {
  char pattern[] = "/tmp/pb-bench-random-XXXXXX";
  if (!mkdtemp(pattern)) return -1;
  std::string root = pattern;
  pid_t child = fork();
  if (child == 0) _exit(runOnce(root, seed, events));
  int status = 0;
  rusage usage{};
  wait4(child, &status, 0, &usage);
  std::error_code ec;
  fs::remove_all(root, ec);
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return -1;
  return usage.ru_maxrss / 1024.0;
}

}  // namespace

int main() {
  const unsigned seed = 3;
  double shortRun = peakMb(seed, 1500);
  double longRun = peakMb(seed, 10000);
  if (shortRun <= 0 || longRun <= 0) {
    std::fprintf(stderr, "a random-input run failed\n");
    return 1;
  }
  std::printf("random_input_peak_rss_1500_events: %.0f MB\n", shortRun);
  std::printf("random_input_peak_rss_10000_events: %.0f MB\n", longRun);
  std::printf("random_input_peak_growth: %.1f %%\n", (longRun / shortRun - 1) * 100);
  return 0;
}
