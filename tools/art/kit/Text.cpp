// Fonts through FreeType (which reads WOFF) handed to cairo, and centred lettering.
#include "Text.h"

#include <cairo-ft.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <fstream>
#include <iterator>
#include <vector>

#include "Shapes.h"

namespace pb::art {

// Font keeps nothing of FreeType itself: cairo owns the face (see releaseImpl).
struct Font::Impl {};

namespace {

struct FtHolder {
  FT_Library lib = nullptr;
  FT_Face face = nullptr;
  std::vector<unsigned char> bytes;  // FreeType reads from here for the face's whole life
};

const cairo_user_data_key_t kFaceKey{};

// cairo may keep the font face beyond the Font object (its caches), so the FreeType face and
// library are released only when cairo drops the last reference.
void releaseImpl(void* p) {
  auto* impl = static_cast<FtHolder*>(p);
  if (impl->face) FT_Done_Face(impl->face);
  if (impl->lib) FT_Done_FreeType(impl->lib);
  delete impl;
}
}  // namespace

std::shared_ptr<Font> Font::load(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return nullptr;
  auto impl = std::make_unique<FtHolder>();
  impl->bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  if (impl->bytes.empty() || FT_Init_FreeType(&impl->lib) != 0) return nullptr;
  if (FT_New_Memory_Face(impl->lib, impl->bytes.data(), static_cast<FT_Long>(impl->bytes.size()), 0,
                         &impl->face) != 0) {
    FT_Done_FreeType(impl->lib);
    return nullptr;
  }
  cairo_font_face_t* cf = cairo_ft_font_face_create_for_ft_face(impl->face, 0);
  if (cairo_font_face_status(cf) != CAIRO_STATUS_SUCCESS) {
    cairo_font_face_destroy(cf);
    FT_Done_Face(impl->face);
    FT_Done_FreeType(impl->lib);
    return nullptr;
  }
  FtHolder* raw = impl.release();
  if (cairo_font_face_set_user_data(cf, &kFaceKey, raw, releaseImpl) != CAIRO_STATUS_SUCCESS) {
    cairo_font_face_destroy(cf);
    releaseImpl(raw);
    return nullptr;
  }
  std::shared_ptr<Font> f(new Font());
  f->face_ = cf;
  return f;
}

Font::~Font() {
  if (face_) cairo_font_face_destroy(face_);
}

TextSize measure(cairo_t* cr, const Font& font, const std::string& utf8, double size) {
  cairo_save(cr);
  cairo_set_font_face(cr, font.face());
  cairo_set_font_size(cr, size);
  cairo_text_extents_t e;
  cairo_text_extents(cr, utf8.c_str(), &e);
  cairo_restore(cr);
  return {e.width, e.height};
}

void textCentred(cairo_t* cr, const Font& font, const std::string& utf8, double cx, double cy, double size,
                 Rgb fill, double outline, Rgb outlineColour) {
  cairo_save(cr);
  cairo_set_font_face(cr, font.face());
  cairo_set_font_size(cr, size);
  cairo_text_extents_t e;
  cairo_text_extents(cr, utf8.c_str(), &e);
  cairo_move_to(cr, cx - e.width / 2 - e.x_bearing, cy - e.height / 2 - e.y_bearing);
  cairo_text_path(cr, utf8.c_str());
  if (outline > 0) {
    setRgb(cr, outlineColour);
    cairo_set_line_width(cr, outline * 2);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke_preserve(cr);
  }
  setRgb(cr, fill);
  cairo_fill(cr);
  cairo_restore(cr);
}

}  // namespace pb::art
