// FreeType faces opened from memory, shaped through hb_ft so WOFF files work.
#include "engine/text/FontRegistry.h"

#include <ft2build.h>
#include FT_FREETYPE_H

namespace pb::engine {

// Opens font files held in memory as faces, files them under a family name as regular or bold, and
// turns a name into an ordered chain from which one face is picked per code point. The registry
// owns the faces and a chain only points at them, so a chain must not outlive it.
FontRegistry::FontRegistry() {
  FT_Init_FreeType(&library_);
}

FontRegistry::~FontRegistry() {
  // Faces go before the library: FT_Done_FreeType also frees faces still open, and ~FontFace would
  // then free them again.
  families_.clear();
  if (library_) FT_Done_FreeType(library_);
}

FontRegistry& FontRegistry::shared() {
  static FontRegistry registry;
  return registry;
}

bool FontRegistry::registerFamily(const std::string& family,
                                  const std::vector<std::vector<std::uint8_t>>& files, bool bold,
                                  std::string* error) {
  if (!library_) {
    if (error) *error = "FreeType unavailable";
    return false;
  }
  // Cached layouts are keyed on the registry's address, not its fonts, so old ones would still
  // match.
  cache_.clear();
  auto& list = bold ? families_[family].bold : families_[family].regular;
  int added = 0;
  for (const auto& file : files) {
    // FreeType reads from this buffer for the face's whole life without copying it, so the face
    // shares ownership.
    auto bytes = std::make_shared<const std::vector<std::uint8_t>>(file);
    FT_Face face = nullptr;
    if (bytes->empty() ||
        FT_New_Memory_Face(library_, bytes->data(), static_cast<FT_Long>(bytes->size()), 0, &face))
      continue;
    if (!FT_IS_SCALABLE(face)) {
      FT_Done_Face(face);
      continue;
    }
    list.push_back(std::make_unique<FontFace>(face, std::move(bytes)));
    ++added;
  }
  if (added == 0) {
    if (error) *error = "no readable font file for " + family;
    // The lookup above created the family even if nothing opened; an empty one is removed so
    // hasFamily() stays false.
    auto& f = families_[family];
    if (f.regular.empty() && f.bold.empty()) families_.erase(family);
    return false;
  }
  return true;
}

bool FontRegistry::hasFamily(const std::string& family) const {
  return families_.count(family) > 0;
}

FontChain FontRegistry::chain(const std::string& family, bool bold) const {
  FontChain out;
  auto add = [&out](const std::string& name, const std::map<std::string, Family>& fams, bool wantBold,
                    bool primary) {
    auto it = fams.find(name);
    if (it == fams.end()) return;
    if (wantBold && !it->second.bold.empty()) {
      for (auto& f : it->second.bold) out.faces.push_back(f.get());
    } else if (wantBold && primary) {
      out.syntheticBold = true;
    }
    // Regular files follow the bold ones, covering code points those lack.
    for (auto& f : it->second.regular) out.faces.push_back(f.get());
  };
  add(family, families_, bold, true);
  for (auto& fb : fallbacks_)
    if (fb != family) add(fb, families_, bold, false);
  if (out.faces.empty() && !families_.empty()) add(families_.begin()->first, families_, bold, true);
  return out;
}

FontFace* FontRegistry::faceFor(const FontChain& chain, char32_t cp) {
  for (FontFace* f : chain.faces)
    if (f->hasGlyph(cp)) return f;
  return chain.faces.empty() ? nullptr : chain.faces.front();
}

}  // namespace pb::engine
