// Entry point: parses the command line, starts the runtime host and runs the application.
#include <cstdio>
#include <string>
#include <vector>

#include "app/CONST.h"
#include "app/Config.h"
#include "app/MK.h"
#include "app/MainApp.h"
#include "runtime/host/Host.h"

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  pb::runtime::ParseResult parsed = pb::runtime::parseOptions(args);
  if (!parsed.error.empty()) {
    std::fprintf(stderr, "picturebook: %s\n%s", parsed.error.c_str(), pb::runtime::usageText().c_str());
    return 1;
  }
  const pb::runtime::Options& options = parsed.options;
  if (options.help) {
    std::fputs(pb::runtime::usageText().c_str(), stdout);
    return 0;
  }
  if (options.version) {
    std::puts("picturebook 1.0.0");
    return 0;
  }
  if (options.seed) pb::MK::seed(*options.seed);
  pb::Config config = pb::CONST::config();
  if (!options.configPath.empty() && !config.loadFile(options.configPath)) {
    std::fprintf(stderr, "picturebook: cannot use the configuration %s\n", options.configPath.c_str());
    return 1;
  }
  if (!options.serverUrl.empty()) {
    if (!config.setServerUrl(options.serverUrl)) {
      std::fprintf(stderr, "picturebook: refused statistics address %s (https, or http on a loopback host)\n",
                   options.serverUrl.c_str());
      return 1;
    }
  }
  pb::CONST::use(config);
  pb::runtime::Host host(options);
  if (!host.open()) {
    std::fprintf(stderr, "picturebook: %s\n", host.error().c_str());
    return 1;
  }
  if (!options.scriptPath.empty() && !host.loadScript(options.scriptPath)) {
    std::fprintf(stderr, "picturebook: %s\n", host.error().c_str());
    return 1;
  }
  pb::MainApp app(host.services());
  return host.run(app);
}
