// Font families registered under our own names, each an ordered list of font files held in
// memory. The web font packages split one typeface into files by Unicode range, so a family
// is a fallback chain: every code point takes the first file that has a glyph for it.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/text/FontFace.h"
#include "engine/text/TextCache.h"

typedef struct FT_LibraryRec_* FT_Library;

namespace pb::engine {

struct FontChain {
  std::vector<FontFace*> faces;  // in fallback order
  bool syntheticBold = false;    // bold asked for but the family has no bold files
};

class FontRegistry {
 public:
  FontRegistry();
  ~FontRegistry();
  FontRegistry(const FontRegistry&) = delete;
  FontRegistry& operator=(const FontRegistry&) = delete;

  // The registry of text fields given none and on a stage that has none: a default for tools,
  // benchmarks and tests that draw text without a host. A running application's fonts live in
  // the registry its host creates and hands to the stage.
  static FontRegistry& shared();

  // Adds font files (whole files, any format FreeType reads) to a family, regular or bold,
  // after those it already has. Files that cannot be opened are skipped; false when none
  // could, with the reason in `error`.
  bool registerFamily(const std::string& family, const std::vector<std::vector<std::uint8_t>>& files,
                      bool bold = false, std::string* error = nullptr);
  bool hasFamily(const std::string& family) const;
  // Families tried after a family's own files, for code points it lacks.
  void setFallbackFamilies(std::vector<std::string> families) {
    fallbacks_ = std::move(families);
    cache_.clear();
  }
  // The faces to try for a family, bold ones first when asked for, then the fallbacks;
  // empty when nothing is registered at all.
  FontChain chain(const std::string& family, bool bold) const;
  // Face for one code point: the first in the chain with a glyph, else the chain's first.
  static FontFace* faceFor(const FontChain& chain, char32_t codePoint);
  // Layouts shaped with these fonts, and texts prepared with them; emptied whenever a family or
  // the fallbacks change, since every layout may then differ.
  TextCache& cache() const { return cache_; }

 private:
  struct Family {
    std::vector<std::unique_ptr<FontFace>> regular, bold;
  };
  FT_Library library_ = nullptr;
  std::map<std::string, Family> families_;
  std::vector<std::string> fallbacks_;
  mutable TextCache cache_;
};

}  // namespace pb::engine
