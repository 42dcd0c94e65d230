// Frame cost of the home screen with every decoration running (21 rising lights, seven lamps,
// the heroes, the shelf scrolled into view) against one plain copy of a full-stage texture, on
// the same renderer in the same run. A home frame is a whole main-loop step of the host (events,
// schedulers, sounds, decoded pictures) plus the drawing; the copy frame is the drawing alone.
// Prints, as medians over rounds: the loop as the application runs it (frames queued and
// presented, no read-back; wall and whole-process processor time per frame, and the processor
// time against the copy's), the same with a read-back finishing every frame (wall and processor
// time), and the draw calls; `--suffix S` names the figures of a second run (two renderer
// threads). A software GPU queued frames it is never made to finish drops each one the next
// one's background covers, so the pipelined processor time counts drawing that never happens;
// the read-back figures count every frame drawn, as a window's present does.
#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <vector>

#include "app/Main.h"
#include "app/MainApp.h"
#include "app/views/Content.h"
#include "engine/display/Image.h"
#include "engine/display/Stage.h"
#include "engine/render/Bitmap.h"
#include "engine/render/SdlRenderer.h"
#include "engine/render/TextureStore.h"
#include "runtime/host/Host.h"
#include "support/Pictures.h"

using namespace pb;

int main(int argc, char** argv) {
  if (!std::getenv("SDL_VIDEODRIVER")) setenv("SDL_VIDEODRIVER", "offscreen", 0);
  if (!std::getenv("SDL_AUDIODRIVER")) setenv("SDL_AUDIODRIVER", "dummy", 0);
  runtime::Options options;
  options.headless = true;
  options.contentDir = PB_CONTENT_DIR;
  std::string suffix;
  for (int i = 1; i + 1 < argc; ++i) {
    if (std::string(argv[i]) == "--content") options.contentDir = argv[i + 1];
    if (std::string(argv[i]) == "--suffix") suffix = argv[i + 1];
  }
  auto data = std::filesystem::temp_directory_path() / "picturebook-bench-home";
  std::filesystem::remove_all(data);
  options.dataDir = data.string();
  runtime::Host host(options);
  if (!host.open()) {
    std::fprintf(stderr, "bench_home: %s\n", host.error().c_str());
    return 1;
  }
  MainApp app(host.services());
  app.start();
  // Past the intro scroll: lamps swing, lights rise, heroes take turns.
  while (host.clock().now() < 14) host.step(app);
  if (app.activeViewName() != "home") {
    std::fprintf(stderr, "bench_home: the home view never came\n");
    return 1;
  }
  auto& r = *host.services().renderer;
  engine::Stage& homeStage = host.stage();
  int W = static_cast<int>(homeStage.stageWidth()), H = static_cast<int>(homeStage.stageHeight());
  engine::Stage copy(static_cast<float>(W), static_cast<float>(H));
  copy.addChild(std::make_shared<engine::Image>(r.textures().fromBitmap(bench::gradient(W, H, false))));

  auto step = [&host, &app] { host.step(app); };
  bench::frameMs(r, homeStage, 5, step);  // warm-up: shaders, texture residency, glyphs
  bench::frameMs(r, copy, 5);
  std::vector<double> ratios, homes, copies, homeCpus, copyCpus;
  for (int round = 0; round < 7; ++round) {
    double cpu0 = bench::processCpuMs();
    double h = bench::frameMs(r, homeStage, 30, step);
    double cpu1 = bench::processCpuMs();
    double c = bench::frameMs(r, copy, 30);
    homeCpus.push_back((cpu1 - cpu0) / 30), copyCpus.push_back((bench::processCpuMs() - cpu1) / 30);
    ratios.push_back(h / c), homes.push_back(h), copies.push_back(c);
  }
  std::vector<double> loopWall, loopCpu, copyWall, copyCpu, cpuRatios;
  for (int round = 0; round < 7; ++round) {
    bench::FrameCost h = bench::pipelinedFrame(r, homeStage, 30, step),
                     c = bench::pipelinedFrame(r, copy, 30);
    loopWall.push_back(h.wallMs), loopCpu.push_back(h.cpuMs);
    copyWall.push_back(c.wallMs), copyCpu.push_back(c.cpuMs), cpuRatios.push_back(h.cpuMs / c.cpuMs);
  }
  r.drawStage(homeStage, true);
  int calls = r.drawCalls();
  r.present();
  const char* s = suffix.c_str();
  std::printf("home_frame_ms%s: %.2f ms\n", s, bench::median(loopWall));
  std::printf("home_frame_cpu_ms%s: %.2f ms\n", s, bench::median(loopCpu));
  std::printf("home_copy_ms%s: %.2f ms\n", s, bench::median(copyWall));
  std::printf("home_copy_cpu_ms%s: %.2f ms\n", s, bench::median(copyCpu));
  std::printf("home_frame_cpu_vs_copy%s: %.2f ratio\n", s, bench::median(cpuRatios));
  std::printf("home_frame_readback_ms%s: %.2f ms\n", s, bench::median(homes));
  std::printf("home_copy_readback_ms%s: %.2f ms\n", s, bench::median(copies));
  std::printf("home_frame_vs_copy%s: %.2f ratio\n", s, bench::median(ratios));
  std::printf("home_frame_readback_cpu_ms%s: %.2f ms\n", s, bench::median(homeCpus));
  std::printf("home_copy_readback_cpu_ms%s: %.2f ms\n", s, bench::median(copyCpus));
  std::printf("home_frame_draw_calls%s: %d calls\n", s, calls);
  std::filesystem::remove_all(data);
  return 0;
}
