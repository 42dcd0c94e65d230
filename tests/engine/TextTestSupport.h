// Registers the bundled test fonts under the family names the application uses.
#pragma once

#include <string>
#include <vector>

#include "engine/render/ImageCodec.h"
#include "engine/text/FontRegistry.h"

namespace pb::engine::testing {

inline std::vector<std::uint8_t> fontFile(const std::string& name) {
  auto bytes = ImageCodec::readFile(std::string(PB_FONTS_DIR) + "/" + name);
  return bytes ? *bytes : std::vector<std::uint8_t>{};
}

// "PoppinsSB", "Gluten" and "Arial" (Noto Sans Arabic, Poppins for Latin letters).
inline FontRegistry& testFonts() {
  static FontRegistry* fonts = [] {
    auto* r = new FontRegistry();
    auto poppins = fontFile("poppins-latin-600-normal.woff");
    auto poppinsExt = fontFile("poppins-latin-ext-600-normal.woff");
    r->registerFamily("PoppinsSB", {poppins, poppinsExt});
    r->registerFamily(
        "Gluten", {fontFile("gluten-latin-400-normal.woff"), fontFile("gluten-latin-ext-400-normal.woff")});
    r->registerFamily("Arial", {fontFile("noto-sans-arabic-arabic-400-normal.woff"), poppins, poppinsExt});
    r->registerFamily("Arial", {fontFile("noto-sans-arabic-arabic-700-normal.woff")}, true);
    r->setFallbackFamilies({"PoppinsSB", "Arial"});
    return r;
  }();
  return *fonts;
}

}  // namespace pb::engine::testing
