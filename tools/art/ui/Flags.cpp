// Round language badges: the flags of the seven European languages (Portuguese under Brazil's,
// the Portuguese the application speaks) and, for Arabic, a badge with
// the word "عربي" in Arabic script, since the language belongs to no single country.
#include <cmath>

#include "Drawings.h"
#include "Shapes.h"

namespace pb::artui {

namespace {

void bands(cairo_t* cr, double x, double y, double w, double h, bool vertical,
           std::initializer_list<uint32_t> cols, std::initializer_list<double> parts) {
  double total = 0;
  for (double p : parts) total += p;
  double pos = 0;
  auto c = cols.begin();
  for (double p : parts) {
    double a = pos / total, b = (pos + p) / total;
    if (vertical)
      cairo_rectangle(cr, x + w * a, y, w * (b - a) + 0.5, h);
    else
      cairo_rectangle(cr, x, y + h * a, w, h * (b - a) + 0.5);
    art::paintFlat(cr, art::hex(*c++));
    pos += p;
  }
}

void unionFlag(cairo_t* cr, double x, double y, double w, double h) {
  cairo_rectangle(cr, x, y, w, h);
  art::paintFlat(cr, art::hex(0x012169));
  for (int pass = 0; pass < 2; ++pass) {
    cairo_move_to(cr, x, y);
    cairo_line_to(cr, x + w, y + h);
    cairo_move_to(cr, x + w, y);
    cairo_line_to(cr, x, y + h);
    art::setRgb(cr, pass ? art::hex(0xc8102e) : art::hex(0xffffff));
    cairo_set_line_width(cr, pass ? h * 0.08 : h * 0.22);
    cairo_stroke(cr);
  }
  for (int pass = 0; pass < 2; ++pass) {
    double t = pass ? h * 0.18 : h * 0.3;
    cairo_rectangle(cr, x, y + h / 2 - t / 2, w, t);
    cairo_rectangle(cr, x + w / 2 - t / 2, y, t, h);
    art::paintFlat(cr, pass ? art::hex(0xc8102e) : art::hex(0xffffff));
  }
}

// Green field, yellow rhombus, the blue globe with its white band and a few white stars; drawn
// to read at the size of a round badge rather than to the flag's exact star chart.
void brazilFlag(cairo_t* cr, double x, double y, double w, double h) {
  cairo_rectangle(cr, x, y, w, h);
  art::paintFlat(cr, art::hex(0x009c3b));
  double cx = x + w / 2, cy = y + h / 2, dx = w * 0.42, dy = h * 0.4;
  cairo_move_to(cr, cx - dx, cy);
  cairo_line_to(cr, cx, cy - dy);
  cairo_line_to(cr, cx + dx, cy);
  cairo_line_to(cr, cx, cy + dy);
  cairo_close_path(cr);
  art::paintFlat(cr, art::hex(0xffdf00));
  double r = h * 0.25;
  cairo_arc(cr, cx, cy, r, 0, 2 * M_PI);
  art::paintFlat(cr, art::hex(0x002776));
  // The band crosses the globe in a gentle arc, rising to the right.
  cairo_save(cr);
  cairo_arc(cr, cx, cy, r, 0, 2 * M_PI);
  cairo_clip(cr);
  cairo_arc(cr, cx - r * 0.35, cy + r * 2.2, r * 2.45, 0, 2 * M_PI);
  cairo_arc_negative(cr, cx - r * 0.35, cy + r * 2.2, r * 2.2, 2 * M_PI, 0);
  art::paintFlat(cr, art::hex(0xffffff));
  const double stars[][3] = {{0.1, 0.45, 0.09}, {-0.35, 0.35, 0.07}, {0.45, 0.3, 0.07},
                             {-0.1, 0.7, 0.06}, {0.3, 0.62, 0.06},   {-0.5, -0.05, 0.06}};
  for (const auto& st : stars) {
    art::starPath(cr, cx + st[0] * r, cy + st[1] * r, st[2] * r * 1.6);
    art::paintFlat(cr, art::hex(0xffffff));
  }
  cairo_restore(cr);
}

// True when every character of the text has a glyph in the font.
bool hasGlyphs(cairo_t* cr, const art::Font& font, const std::string& utf8) {
  cairo_save(cr);
  cairo_set_font_face(cr, font.face());
  cairo_set_font_size(cr, 40);
  cairo_scaled_font_t* sf = cairo_get_scaled_font(cr);
  cairo_glyph_t* glyphs = nullptr;
  int n = 0;
  bool ok = cairo_scaled_font_text_to_glyphs(sf, 0, 0, utf8.c_str(), -1, &glyphs, &n, nullptr, nullptr,
                                             nullptr) == CAIRO_STATUS_SUCCESS;
  for (int i = 0; ok && i < n; ++i) ok = glyphs[i].index != 0;
  cairo_glyph_free(glyphs);
  cairo_restore(cr);
  return ok && n > 0;
}

void arabicBadge(cairo_t* cr, double w, double h, const Inputs& in) {
  cairo_rectangle(cr, 0, 0, w, h);
  art::paintRadial(cr, w * 0.4, h * 0.35, w * 0.7, art::hex(0x2fb56a), art::hex(0x0f7a44));
  // The word in its joined (presentation) forms, left to right as it appears: yeh final, beh
  // initial, reh final, ain initial. Drawing glyphs in visual order needs no shaping engine.
  const std::string word = "\xEF\xBB\xB2\xEF\xBA\x91\xEF\xBA\xAE\xEF\xBB\x8B";
  const std::string ain = "\xD8\xB9";
  if (in.arabic && hasGlyphs(cr, *in.arabic, word)) {
    art::textCentred(cr, *in.arabic, word, w / 2, h * 0.5, h * 0.36, art::hex(0xffffff), 3,
                     art::hex(0x0a5030));
  } else if (in.arabic && hasGlyphs(cr, *in.arabic, ain)) {
    art::textCentred(cr, *in.arabic, ain, w / 2, h * 0.48, h * 0.55, art::hex(0xffffff), 3,
                     art::hex(0x0a5030));
  } else {
    // Shapes only: an ain-like hook with a dot, should the font be missing.
    cairo_arc(cr, w * 0.5, h * 0.38, h * 0.12, M_PI * 0.2, M_PI * 1.6);
    cairo_curve_to(cr, w * 0.3, h * 0.6, w * 0.45, h * 0.78, w * 0.7, h * 0.72);
    art::strokeRound(cr, art::hex(0xffffff), h * 0.07);
  }
}

}  // namespace

bool drawLanguageBadge(cairo_t* cr, int wi, int hi, int lng, const Inputs& in) {
  double w = wi, h = hi, line = std::max(4.0, w * 0.04);
  double cx = w / 2, cy = h / 2, r = std::min(w, h) / 2 - line;
  art::groundShadow(cr, cx, cy + r * 0.95, r * 0.8, r * 0.12, 0.3);
  cairo_save(cr);
  cairo_arc(cr, cx, cy, r, 0, 2 * M_PI);
  cairo_clip(cr);
  // Flag proportions are kept inside the circle: the flag is drawn 1.5 times as wide as high,
  // centred, and the circle shows its middle.
  double fh = 2 * r, fw = fh * 1.5, fx = cx - fw / 2, fy = cy - r;
  switch (lng) {
    case 1:
      bands(cr, fx, fy, fw, fh, false, {0xffffff, 0xdc143c}, {1, 1});
      break;
    case 2:
      unionFlag(cr, cx - fh, fy, fh * 2, fh);
      break;
    case 3:
      bands(cr, fx, fy, fw, fh, false, {0xc60b1e, 0xffc400, 0xc60b1e}, {1, 2, 1});
      break;
    case 4:
      bands(cr, cx - fh * 0.75, fy, fh * 1.5, fh, true, {0x0055a4, 0xffffff, 0xef4135}, {1, 1, 1});
      break;
    case 5:
      // Portuguese as the application speaks it, Brazilian: Brazil's flag.
      brazilFlag(cr, fx, fy, fw, fh);
      break;
    case 6:
      bands(cr, fx, fy, fw, fh, false, {0x000000, 0xdd0000, 0xffce00}, {1, 1, 1});
      break;
    case 7:
      bands(cr, cx - fh * 0.75, fy, fh * 1.5, fh, true, {0x009246, 0xffffff, 0xce2b37}, {1, 1, 1});
      break;
    default:
      arabicBadge(cr, w, h, in);
      break;
  }
  // Soft top light over the flag, like the other round controls.
  {
    art::ellipsePath(cr, cx - r * 0.25, cy - r * 0.5, r * 0.55, r * 0.28);
    art::paintFlat(cr, art::hex(0xffffff), 0.22);
  }
  cairo_restore(cr);
  cairo_arc(cr, cx, cy, r, 0, 2 * M_PI);
  art::strokeRound(cr, art::hex(0xffffff), line * 1.2);
  cairo_arc(cr, cx, cy, r + line * 0.6, 0, 2 * M_PI);
  art::strokeRound(cr, art::hex(0x3b2b3f), line * 0.4, 0.7);
  return true;
}

}  // namespace pb::artui
