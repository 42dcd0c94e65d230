// Lettering on pictures with the bundled WOFF fonts. cairo cannot read WOFF; FreeType can, so a
// face is opened from memory through FreeType and handed to cairo.
#pragma once

#include <cairo.h>

#include <memory>
#include <string>

#include "Color.h"

namespace pb::art {

class Font {
 public:
  // Loads a WOFF/TTF/OTF file; nullptr when it cannot be read or parsed.
  static std::shared_ptr<Font> load(const std::string& path);
  ~Font();
  Font(const Font&) = delete;
  Font& operator=(const Font&) = delete;
  cairo_font_face_t* face() const { return face_; }

 private:
  Font() = default;
  struct Impl;
  std::unique_ptr<Impl> impl_;
  cairo_font_face_t* face_ = nullptr;
};

// Ink width and height of text at the given size.
struct TextSize {
  double w = 0, h = 0;
};
TextSize measure(cairo_t* cr, const Font& font, const std::string& utf8, double size);
// Draws text centred on (cx, cy) (its ink box), filled with `fill` and outlined by `outline`
// pixels of a darker tone (0 none). No shaping: fine for Latin and isolated Arabic letters.
void textCentred(cairo_t* cr, const Font& font, const std::string& utf8, double cx, double cy, double size,
                 Rgb fill, double outline = 0, Rgb outlineColour = hex(0x000000));

}  // namespace pb::art
