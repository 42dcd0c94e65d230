// The command line of the application binary.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace pb::runtime {

struct Insets {
  int top = 0, bottom = 0, left = 0, right = 0;
};

struct Options {
  bool headless = false;
  bool realtime = false;  // headless: follow the wall clock, draw every frame (a window always does)
  int screenWidth = 0;    // window points (pixels at density 1); 0 = default for the mode
  int screenHeight = 0;
  double pixelDensity = 1;          // headless: emulated pixels per window point (a scaled display)
  bool soundAfterTouch = false;     // headless: sound waits for the first touch or key, as in a browser
  std::string os;                   // emulated platform code: "and", "ios", "wia"; empty = this one
  std::string lang;                 // device language code, e.g. "pl", "pt-BR"; empty = system
  Insets insets;                    // safe-area insets in physical pixels
  std::string dataDir;              // settings record folder; empty = per-application folder
  std::string contentDir;           // content folder; empty = looked for beside the binary
  std::string serverUrl;            // statistics server's base address; empty = configured one
  std::string configPath;           // JSON file of configuration values (store links, addresses)
  std::string scriptPath;           // timed input
  std::string logPath;              // JSON-lines log of outgoing actions
  std::string shotsDir;             // folder for relative screenshot and dump paths
  std::string micFile;              // WAV heard as the microphone, "none" for none; empty = the system's
  bool trace = false;               // trace lines to standard error
  std::optional<double> quitAfter;  // seconds on the application's clock
  std::optional<unsigned> seed;     // seeds every random draw
  bool help = false;
  bool version = false;

  int effectiveWidth() const { return screenWidth > 0 ? screenWidth : (headless ? 1080 : 1280); }
  int effectiveHeight() const { return screenHeight > 0 ? screenHeight : (headless ? 2400 : 720); }
};

struct ParseResult {
  Options options;
  std::string error;  // empty when the command line was understood
};

ParseResult parseOptions(const std::vector<std::string>& args);
std::string usageText();

}  // namespace pb::runtime
