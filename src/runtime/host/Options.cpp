// Command-line parsing: every option takes its value as the next word.
#include "runtime/host/Options.h"

#include <charconv>
#include <filesystem>
#include <functional>
#include <map>

#include "runtime/host/Script.h"

namespace pb::runtime {

namespace {

// Turns the words of the command line into an Options record in one pass from left to right. Flags
// that stand alone are compared directly in parseOptions, while an option with a value is looked
// up in the table of valueOptions, whose setter both stores the value and says whether it is
// acceptable. The first word that is unknown, lacks its value or is refused ends the pass with a
// message in the result's error, and whatever was set before it stays in the options. The number
// parsers accept a text only when it is used up to its last character, so "12px" is no number.
bool parseInt(const std::string& s, int& out) {
  auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
  // from_chars skips no spaces and takes no plus sign, so " 5" and "+5" are refused, as are an
  // empty text and a number too large for an int.
  return ec == std::errc() && p == s.data() + s.size();
}

// Splits at the first 'x': "1080x2400" gives 1080 and 2400, while "1x2x3" fails because "2x3" is
// not wholly a number. A refused size may already have changed w or h.
bool parseSize(const std::string& s, int& w, int& h) {
  auto x = s.find('x');
  if (x == std::string::npos) return false;
  return parseInt(s.substr(0, x), w) && parseInt(s.substr(x + 1), h) && w > 0 && h > 0 && w <= 16384 &&
         h <= 16384;
}

// Reads top, bottom, left and right in that order and assigns them together at the end, so a
// refused text leaves the insets as they were.
bool parseInsets(const std::string& s, Insets& in) {
  int v[4];
  size_t start = 0;
  for (int i = 0; i < 4; ++i) {
    size_t end = s.find(',', start);
    // The first three numbers must be followed by a comma and the fourth must not: "1,2,3" fails
    // at the third number, "1,2,3,4,5" at the fourth.
    if ((i < 3) != (end != std::string::npos)) return false;
    if (!parseInt(s.substr(start, end == std::string::npos ? std::string::npos : end - start), v[i]) ||
        v[i] < 0)
      return false;
    // After the fourth number end is npos and this wraps to 0, which is harmless because the loop
    // is over.
    start = end + 1;
  }
  in = {v[0], v[1], v[2], v[3]};
  return true;
}

using Setter = std::function<bool(Options&, const std::string&)>;

// What a refused value of the options that name files and times should have been.
std::string valueHint(const std::string& option) {
  if (option == "--content") return " (not a folder)";
  if (option == "--script") return " (not a readable file)";
  if (option == "--pixel-density") return " (pixels per point, 1 to 4)";
  if (option == "--quit-after") return " (seconds, 0 to " + std::to_string(kScriptMaxSeconds) + ")";
  return "";
}

// The table is built at the first call and shared afterwards. Many setters store the value before
// testing it, so the options may hold a refused value and are meaningful only when parsing reports
// no error.
const std::map<std::string, Setter>& valueOptions() {
  static const std::map<std::string, Setter> table = {
      {"--screen",
       [](Options& o, const std::string& v) { return parseSize(v, o.screenWidth, o.screenHeight); }},
      {"--os",
       [](Options& o, const std::string& v) {
         o.os = v;
         return v == "and" || v == "ios" || v == "wia";
       }},
      {"--lang",
       [](Options& o, const std::string& v) {
         o.lang = v;
         // Only the length is checked, in bytes; whether such a language exists is not asked here.
         return !v.empty() && v.size() <= 16;
       }},
      {"--insets", [](Options& o, const std::string& v) { return parseInsets(v, o.insets); }},
      {"--pixel-density",
       [](Options& o, const std::string& v) {
         // The range is tested on the field just written, so the parse must come first: "0.5" is
         // stored and then refused.
         return parseScriptNumber(v, o.pixelDensity) && o.pixelDensity >= 1 && o.pixelDensity <= 4;
       }},
      {"--data-dir", [](Options& o, const std::string& v) { return !(o.dataDir = v).empty(); }},
      {"--content",
       [](Options& o, const std::string& v) {
         std::error_code ec;
         // The overload with an error code answers false for a path that cannot be examined, where
         // the other one would throw.
         return !(o.contentDir = v).empty() && std::filesystem::is_directory(v, ec);
       }},
      {"--server-url", [](Options& o, const std::string& v) { return !(o.serverUrl = v).empty(); }},
      {"--config", [](Options& o, const std::string& v) { return !(o.configPath = v).empty(); }},
      {"--script",
       [](Options& o, const std::string& v) {
         std::error_code ec;
         return !(o.scriptPath = v).empty() && std::filesystem::is_regular_file(v, ec);
       }},
      {"--log", [](Options& o, const std::string& v) { return !(o.logPath = v).empty(); }},
      {"--shots", [](Options& o, const std::string& v) { return !(o.shotsDir = v).empty(); }},
      {"--mic-file", [](Options& o, const std::string& v) { return !(o.micFile = v).empty(); }},
      {"--quit-after",
       [](Options& o, const std::string& v) {
         double d = 0;
         // Parsed into a local so that a refused value leaves quitAfter unset. An accepted 0 is a
         // set value and differs from no option at all.
         if (!parseScriptNumber(v, d) || d < 0 || d > kScriptMaxSeconds) return false;
         o.quitAfter = d;
         return true;
       }},
      {"--seed",
       [](Options& o, const std::string& v) {
         int n = 0;
         // Negative seeds are refused before the cast, which would turn -1 into a huge unsigned
         // number.
         if (!parseInt(v, n) || n < 0) return false;
         o.seed = static_cast<unsigned>(n);
         return true;
       }},
  };
  return table;
}

}  // namespace

// A repeated option overwrites the earlier one. "--help" and "--version" only set their flags, so
// a wrong word after them is still an error.
ParseResult parseOptions(const std::vector<std::string>& args) {
  ParseResult r;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    if (a == "--headless") {
      r.options.headless = true;
    } else if (a == "--realtime") {
      r.options.realtime = true;
    } else if (a == "--sound-after-touch") {
      r.options.soundAfterTouch = true;
    } else if (a == "--trace") {
      r.options.trace = true;
    } else if (a == "--help" || a == "-h") {
      r.options.help = true;
    } else if (a == "--version") {
      r.options.version = true;
    } else if (auto it = valueOptions().find(a); it != valueOptions().end()) {
      if (i + 1 >= args.size()) {
        r.error = a + " needs a value";
        return r;
      }
      // The next word is the value whatever it looks like: "--log --trace" logs to a file named
      // "--trace" and leaves tracing off. Advancing i here keeps the loop from reading the value
      // as an option.
      const std::string& v = args[++i];
      if (!it->second(r.options, v)) {
        r.error = "bad value for " + a + ": " + v + valueHint(a);
        return r;
      }
    } else {
      r.error = "unknown option: " + a;
      return r;
    }
  }
  return r;
}

// Written by hand rather than built from the table, so a new option needs its line here too.
std::string usageText() {
  return "usage: picturebook [options]\n"
         "  --headless            run without a window on a virtual clock\n"
         "  --realtime            headless: follow the wall clock and draw every frame\n"
         "  --screen WxH          screen or window in points (headless 1080x2400, window 1280x720)\n"
         "  --pixel-density D     headless: pixels per point of the emulated display (1 to 4)\n"
         "  --os and|ios|wia      emulated platform code\n"
         "  --sound-after-touch   headless: sound waits for the first touch or key, as in a browser\n"
         "  --lang CODE           device language code (pl, en, pt-BR, ar, ...)\n"
         "  --insets T,B,L,R      safe-area insets in pixels\n"
         "  --data-dir DIR        folder of the settings record\n"
         "  --content DIR         content folder (default: beside the program, or its installed data)\n"
         "  --server-url URL      statistics server's base address\n"
         "  --config FILE         JSON file of configuration values\n"
         "  --script FILE         timed input script\n"
         "  --log FILE            JSON lines of everything that leaves the application\n"
         "  --shots DIR           folder for the script's screenshots and dumps\n"
         "  --mic-file FILE.wav   hear the WAV file as the microphone (none: no microphone)\n"
         "  --trace               print trace lines to standard error\n"
         "  --quit-after SECONDS  quit after that many seconds on the application's clock\n"
         "  --seed N              seed every random draw\n"
         "  --help, --version\n";
}

}  // namespace pb::runtime
