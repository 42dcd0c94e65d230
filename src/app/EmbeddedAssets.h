// What is built into the program: the two atlases with their maps, the loading-screen
// pictures, the fonts and the story texts.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace pb::engine {
class FontRegistry;
}
namespace pb::runtime {
class EventLog;
}

namespace pb {

class EmbeddedAssets {
 public:
  static std::span<const std::uint8_t> samples() { return bytes("samples.png"); }
  static std::string samples_xml() { return text("samples.xml"); }
  static std::span<const std::uint8_t> home() { return bytes("home.jpg"); }
  static std::string home_xml() { return text("home.xml"); }
  static std::span<const std::uint8_t> loadingCircle() { return bytes("loading/circle.jpg"); }
  static std::span<const std::uint8_t> dotBlack() { return bytes("loading/dot_black.png"); }
  static std::span<const std::uint8_t> dotRed() { return bytes("loading/dot_red.png"); }
  static std::span<const std::uint8_t> logo() { return bytes("loading/logo.png"); }

  // Any embedded file by name; empty when absent.
  static std::span<const std::uint8_t> bytes(const std::string& name);
  static std::string text(const std::string& name);
  static std::vector<std::uint8_t> copy(const std::string& name);
  // Registers the font families "PoppinsSB", "Gluten" and "Arial" (the Arabic-capable face)
  // with `fonts`; false, with a trace line in `log`, when a font is missing.
  static bool registerFonts(engine::FontRegistry& fonts, runtime::EventLog& log);
};

}  // namespace pb
