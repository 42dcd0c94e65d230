// Harness scripts and the command line: the parsers take any text; every command they accept
// carries finite numbers within the script limits, and a run of accepted commands is sorted.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>

#include "runtime/host/Options.h"
#include "runtime/host/Script.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace pb::runtime;
  std::string text(reinterpret_cast<const char*>(data), size);
  ScriptParse parsed = parseScript(text);
  double last = 0;
  for (const auto& c : parsed.commands) {
    if (!std::isfinite(c.time) || c.time < last || c.time > kScriptMaxSeconds) std::abort();
    last = c.time;
    for (double v : c.numbers) {
      if (!std::isfinite(v) || std::fabs(v) > kScriptMaxCoordinate) std::abort();
    }
  }
  // The same bytes as a command line, one word a whitespace-separated token.
  std::vector<std::string> args;
  std::istringstream words(text);
  for (std::string w; words >> w && args.size() < 32;) args.push_back(w);
  ParseResult options = parseOptions(args);
  if (options.error.empty() && options.options.quitAfter &&
      !(std::isfinite(*options.options.quitAfter) && *options.options.quitAfter >= 0))
    std::abort();
  return 0;
}
