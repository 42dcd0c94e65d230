// Start-up time: from the process's first frame to the home view shown, headless on the real
// clock, split into the atlas loading and the rest. The ring's 100 segments, one per frame, set
// the floor (about 1.7 s at 60 frames a second).
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <thread>

#include "app/Main.h"
#include "app/MainApp.h"
#include "app/views/Content.h"
#include "runtime/host/Host.h"

int main(int argc, char** argv) {
  using clock = std::chrono::steady_clock;
  auto t0 = clock::now();
  pb::runtime::Options options;
  options.headless = true;
  options.realtime = true;
  for (int i = 1; i + 1 < argc; ++i) {
    if (std::string(argv[i]) == "--content") options.contentDir = argv[i + 1];
  }
  auto data = std::filesystem::temp_directory_path() / "picturebook-bench-startup";
  std::filesystem::remove_all(data);
  options.dataDir = data.string();
  pb::runtime::Host host(options);
  if (!host.open()) {
    std::fprintf(stderr, "bench_startup: %s\n", host.error().c_str());
    return 1;
  }
  auto opened = clock::now();
  pb::MainApp app(host.services());
  app.start();
  double atlases = -1;
  auto nextFrame = clock::now();
  while (app.activeViewName() != "home") {
    // Frames at 60 a second, as a display would pace them.
    nextFrame += std::chrono::microseconds(16667);
    host.step(app);
    std::this_thread::sleep_until(nextFrame);
    if (atlases < 0 && app.main()->atlasesLoaded()) {
      atlases = std::chrono::duration<double>(clock::now() - opened).count();
    }
    if (std::chrono::duration<double>(clock::now() - t0).count() > 30) {
      std::fprintf(stderr, "bench_startup: the home view never came\n");
      return 1;
    }
  }
  double total = std::chrono::duration<double>(clock::now() - t0).count();
  double window = std::chrono::duration<double>(opened - t0).count();
  std::printf("startup_to_home: %.3f s\n", total);
  std::printf("startup_window_and_renderer: %.3f s\n", window);
  std::printf("startup_atlas_loading: %.3f s\n", atlases);
  std::printf("startup_rest: %.3f s\n", total - window - atlases);
  std::filesystem::remove_all(data);
  return 0;
}
