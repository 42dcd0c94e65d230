// Entry point: parses the command line, finds the content, starts the runtime host and runs the
// application.
#include <cstdio>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "app/Config.h"
#include "app/EmbeddedAssets.h"
#include "app/MainApp.h"
#include "runtime/core/EventLog.h"
#include "runtime/desktop/SdlPlatform.h"
#include "runtime/host/ContentLocator.h"
#include "runtime/host/Host.h"
#include "runtime/os/Process.h"

namespace {

// One line on standard error and in the log; a windowed run, started from a menu with no
// terminal to read, also shows it in a message box.
int failStart(pb::runtime::EventLog& log, const pb::runtime::Options& options, const std::string& line) {
  pb::runtime::os::useParentConsole();
  std::fprintf(stderr, "picturebook: %s\n", line.c_str());
  log.write("trace", {{"line", "picturebook: " + line}});
  if (!options.headless) pb::runtime::SdlPlatform::showErrorBox("Picture Books", line);
  return 1;
}

// The desktop's view of the application: its id, its name and its icon, all built in.
pb::runtime::WindowLook windowLook() {
  pb::runtime::WindowLook look;
  nlohmann::json d = nlohmann::json::parse(pb::EmbeddedAssets::text("data/app.json"), nullptr, false);
  if (d.is_object()) {
    look.appId = d.value("id", "");
    const auto& names = d.value("names", nlohmann::json::array());
    if (!names.empty() && names[0].is_object()) look.title = names[0].value("name", "");
  }
  look.iconPng = pb::EmbeddedAssets::copy("icon/128.png");
  return look;
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  pb::runtime::ParseResult parsed = pb::runtime::parseOptions(args);
  if (!parsed.error.empty() || parsed.options.help || parsed.options.version)
    pb::runtime::os::useParentConsole();
  if (!parsed.error.empty()) {
    std::fprintf(stderr, "picturebook: %s\n%s", parsed.error.c_str(), pb::runtime::usageText().c_str());
    return 1;
  }
  pb::runtime::Options options = parsed.options;
  if (options.help) {
    std::fputs(pb::runtime::usageText().c_str(), stdout);
    return 0;
  }
  if (options.version) {
    std::puts("picturebook 1.0.0");
    return 0;
  }
  pb::runtime::os::markRunning();
  // The log is open before anything is checked, so a refusal reaches it as well as the terminal.
  pb::runtime::EventLog log;
  if (!options.logPath.empty() && !log.open(options.logPath)) {
    return failStart(log, options, "cannot write the log " + options.logPath);
  }
  pb::Config config(&log);
  std::string why;
  if (!options.configPath.empty() && !config.loadFile(options.configPath, &why)) {
    return failStart(log, options, "cannot use the configuration " + options.configPath + ": " + why);
  }
  if (!options.serverUrl.empty()) {
    if (!config.setServerUrl(options.serverUrl)) {
      return failStart(
          log, options,
          "refused statistics address " + options.serverUrl + " (https, or http on a loopback host)");
    }
  }
  const pb::runtime::ContentLocator locator(pb::runtime::ContentLocator::executableFolder());
  const pb::runtime::ContentSearch content = locator.locate(options.contentDir);
  if (content.folder.empty())
    return failStart(log, options, pb::runtime::ContentLocator::missingMessage(content));
  options.contentDir = content.folder;
  pb::runtime::Host host(options, &log);
  host.setWindowLook(windowLook());
  if (!host.open()) {
    if (host.handedOver().empty()) return failStart(log, options, host.error());
    pb::runtime::os::useParentConsole();
    std::puts(host.handedOver().c_str());
    return 0;
  }
  if (!options.scriptPath.empty() && !host.loadScript(options.scriptPath)) {
    return failStart(log, options, host.error());
  }
  pb::MainApp app(host.services(), config);
  const int status = host.run(app);
  if (!host.error().empty()) {
    std::fprintf(stderr, "picturebook: %s\n", host.error().c_str());
    return 1;
  }
  return status;
}
