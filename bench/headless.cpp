// Speed of the headless virtual clock on an empty scene: virtual seconds per wall second, with
// every loop step the real application has (events, schedulers, mixer, network, workers).
#include <chrono>
#include <cstdio>
#include <filesystem>

#include "runtime/host/Host.h"
#include "runtime/host/HostedApp.h"

namespace {

class EmptyScene : public pb::runtime::HostedApp {
 public:
  void start() override {}
  void frame() override {}
  std::string activeViewName() const override { return "empty"; }
  bool changeView(const std::string&, const std::string&) override { return false; }
};

}  // namespace

int main() {
  pb::runtime::Options options;
  options.headless = true;
  auto data = std::filesystem::temp_directory_path() / "picturebook-bench-headless";
  options.dataDir = data.string();
  pb::runtime::Host host(options);
  if (!host.open()) {
    std::fprintf(stderr, "bench_headless: %s\n", host.error().c_str());
    return 1;
  }
  EmptyScene scene;
  const double virtualSeconds = 600;
  auto t0 = std::chrono::steady_clock::now();
  while (host.clock().now() < virtualSeconds) host.step(scene);
  double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
  std::printf("headless_speed: %.0f x\n", virtualSeconds / wall);
  std::filesystem::remove_all(data);
  return 0;
}
