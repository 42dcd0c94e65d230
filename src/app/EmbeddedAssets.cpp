// Access to the embedded blobs and registration of the embedded fonts.
#include "app/EmbeddedAssets.h"

#include "embedded/EmbeddedIndex.h"
#include "engine/text/FontRegistry.h"
#include "runtime/core/EventLog.h"

namespace pb {

// Looks up files built into the program by name and hands them out as a view, a string or an owned
// vector, all through the one lookup in bytes. Font registration builds on the owned copies: it
// walks a table of families, gathers each chain of files and passes it to the font registry once
// per weight. A failure is traced and turns the result false, but the remaining families are still
// tried.
std::span<const std::uint8_t> EmbeddedAssets::bytes(const std::string& name) {
  return embedded::find(name);
}

std::string EmbeddedAssets::text(const std::string& name) {
  auto b = bytes(name);
  return {reinterpret_cast<const char*>(b.data()), b.size()};
}

std::vector<std::uint8_t> EmbeddedAssets::copy(const std::string& name) {
  auto b = bytes(name);
  return {b.begin(), b.end()};
}

bool EmbeddedAssets::registerFonts(engine::FontRegistry& fonts, runtime::EventLog& log) {
  struct Family {
    const char* name;
    std::vector<const char*> regular;
    std::vector<const char*> bold;
  };
  // The fonts come split by script range, so each family is an ordered chain of files. Arabic
  // text is set in "Arial", which maps to the bundled Arabic face.
  const Family families[] = {
      {"PoppinsSB",
       {"fonts/poppins-latin-600-normal.woff", "fonts/poppins-latin-ext-600-normal.woff",
        "fonts/noto-sans-arabic-arabic-400-normal.woff"},
       {}},
      {"Gluten",
       {"fonts/gluten-latin-400-normal.woff", "fonts/gluten-latin-ext-400-normal.woff",
        "fonts/noto-sans-arabic-arabic-400-normal.woff"},
       {}},
      {"Arial",
       {"fonts/noto-sans-arabic-arabic-400-normal.woff", "fonts/poppins-latin-600-normal.woff",
        "fonts/poppins-latin-ext-600-normal.woff"},
       {"fonts/noto-sans-arabic-arabic-700-normal.woff", "fonts/poppins-latin-600-normal.woff",
        "fonts/poppins-latin-ext-600-normal.woff"}},
  };
  bool ok = true;
  for (const Family& f : families) {
    for (int bold = 0; bold < 2; ++bold) {
      const auto& names = bold ? f.bold : f.regular;
      // Only "Arial" lists bold files; the empty bold chain of the other families is skipped
      // without counting as a failure.
      if (names.empty()) continue;
      std::vector<std::vector<std::uint8_t>> files;
      for (const char* n : names) {
        auto data = copy(n);
        // An empty copy marks an absent file. It is left out while the rest of the chain keeps its
        // order, so the family can still be registered although the result is false.
        if (data.empty()) {
          log.trace(std::string("font missing from the build: ") + n);
          ok = false;
          continue;
        }
        files.push_back(std::move(data));
      }
      std::string error;
      if (files.empty() || !fonts.registerFamily(f.name, files, bold != 0, &error)) {
        log.trace(std::string("cannot register font ") + f.name + ": " + error);
        ok = false;
      }
    }
  }
  return ok;
}

}  // namespace pb
