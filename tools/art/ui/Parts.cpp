// The covers and heroes drawn by the story-picture tool, taken from its part files. A missing
// part gets a simple stand-in of the right size so the build never breaks on it.
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <mutex>
#include <set>

#include "Character.h"
#include "Picture.h"
#include "Scenery.h"
#include "Shapes.h"

namespace pb::artui {

// Holds the part and shelf tables and paints one part at a time, from its PNG or as a simple
// drawing. drawPart tries the parts folder first; when nothing loads, the texture name decides
// between the cover painter and the hero painter. samplePictures walks partSizes to register the
// parts, and the shelf joins the two tables by texture name. The draw callbacks keep references to
// partSizes entries until worker threads run them, so that table is a function static whose
// entries must stay in place.
const std::vector<PartSize>& partSizes() {
  static const std::vector<PartSize> v = {
      {"book1", "cover_book1", kCoverWidth, kCoverHeight},
      {"book2", "cover_book2", kCoverWidth, kCoverHeight},
      {"book3", "cover_book3", kCoverWidth, kCoverHeight},
      {"book4", "cover_book4", kCoverWidth, kCoverHeight},
      {"book5", "cover_book5", kCoverWidth, kCoverHeight},
      {"book6", "cover_book6", kCoverWidth, kCoverHeight},
      {"book7", "cover_book7", kCoverWidth, kCoverHeight},
      {"h1e1", "h1e1", 200, 160},
      {"h1e2", "h1e2", 130, 150},
      {"h2e1", "h2e1", 120, 110},
      {"h2e2", "h2e2", 140, 130},
      {"h3e1", "h3e1", 150, 200},
      {"h4e1", "h4e1", 110, 160},
      {"h4e2", "h4e2", 190, 200},
      {"h5e1", "h5e1", 120, 140},
      {"h5e2", "h5e2", 140, 150},
      {"h6e1", "h6e1", 160, 120},
  };
  return v;
}

// Each name must equal a texture in partSizes, because the shelf looks its cover up by it and
// drawShelf fails when none matches. Boards start 388 below y and covers are 400 high: book5 at y
// 20 ends at 420, overlapping its board at 408 by 12.
const std::vector<BookPlace>& bookPlaces() {
  static const std::vector<BookPlace> v = {{"book5", 210, 20},   {"book6", 580, 488}, {"book4", 125, 890},
                                           {"book2", 600, 1197}, {"book1", 0, 1552},  {"book3", 644, 2240},
                                           {"book7", 29, 2436}};
  return v;
}

namespace {

uint32_t titleColour(int book) {
  // Books count from 1 and wrap after seven: book 1 takes entry 0, book 7 entry 6, and book 8
  // would take entry 0 again.
  const uint32_t c[] = {0xFE43FC, 0xC1EEFF, 0xFFA800, 0x47FF2E, 0xFF4E25, 0xFFE401, 0x2FA4FF};
  return c[(book - 1) % 7];
}

// A book standing on the shelf with a hero's face on its cover.
void standInCover(cairo_t* cr, int w, int h, int book) {
  art::Rgb c = art::mix(art::hex(titleColour(book)), art::hex(0x6a4aa0), 0.25);
  double line = 6;
  art::groundShadow(cr, w / 2.0, h - 14, w * 0.42, 14, 0.35);
  // The cream box goes first, slightly right of and below the cover, so only its edge shows as
  // pages once the coloured box is painted over it.
  art::box(cr, w * 0.12, 18, w * 0.76, h - 40, 22, art::hex(0xfff6e4), line);
  art::box(cr, w * 0.1, 10, w * 0.76, h - 40, 22, c, line);
  // The spine strip stays inside the cover's outline: at h 400 the cover spans 10 to 370 and the
  // strip 16 to 364.
  cairo_rectangle(cr, w * 0.1 + 26, 10 + line, 14, h - 40 - 2 * line);
  art::paintFlat(cr, art::darker(c, 0.85), 0.8);
  double cx = w * 0.5, cy = h * 0.45, r = h * 0.2;
  art::Face f;
  f.smile = 0.8;
  switch (book) {
    case 1:
      art::animalHead(cr, cx, cy, r, art::hex(0xb8b0c8), 0, f, art::hex(0x3b2b3f));
      break;
    case 2: {
      art::box(cr, cx - r, cy - r * 0.9, r * 2, r * 1.8, r * 0.35, art::hex(0xc8d4e0), 5);
      art::eye(cr, cx - r * 0.4, cy - r * 0.1, r * 0.25, 1, 0, 0, art::hex(0x2fa4ff));
      art::eye(cr, cx + r * 0.4, cy - r * 0.1, r * 0.25, 1, 0, 0, art::hex(0x2fa4ff));
      art::mouth(cr, cx, cy + r * 0.45, r * 0.6, 0.6, false, 5);
      cairo_move_to(cr, cx, cy - r * 0.9);
      cairo_line_to(cr, cx, cy - r * 1.3);
      art::strokeRound(cr, art::hex(0x5a6a7a), 5);
      art::blob(cr, cx, cy - r * 1.35, 10, 10, art::hex(0xff4e25), 4);
      break;
    }
    case 3:
      art::animalHead(cr, cx, cy, r, art::hex(0xd9a05b), 2, f, art::hex(0x3b2b3f));
      break;
    case 4: {
      art::Look a, b;
      a.hair = art::hex(0x6a3a1a);
      b.hair = art::hex(0xf0c040);
      art::head(cr, cx - r * 0.75, cy, r * 0.7, a, f, 0);
      art::head(cr, cx + r * 0.75, cy, r * 0.7, b, f, 2);
      break;
    }
    case 5:
      art::animalHead(cr, cx, cy, r, art::hex(0xf07a2a), 1, f, art::hex(0x3b2b3f));
      break;
    case 6: {
      art::Look g;
      g.skin = art::hex(0x9fd08a);
      g.hair = art::hex(0x6a4a2a);
      art::head(cr, cx, cy, r * 1.1, g, f, 0);
      break;
    }
    // Takes book 7, and also any number outside 1 to 6.
    default: {
      art::Look k;
      k.cloth = art::hex(0x9aa8b8);
      art::head(cr, cx, cy, r, k, f, 3);
      break;
    }
  }
  for (int i = 0; i < 3; ++i) art::star(cr, w * (0.28 + i * 0.22), h * 0.8, 12, art::hex(0xffe066), 3, i);
}

void standInHero(cairo_t* cr, int w, int h, const char* name) {
  art::Rgb fur[] = {art::hex(0xf07a2a), art::hex(0xb8b0c8), art::hex(0xd9a05b), art::hex(0x8ac46a)};
  // The digit after the "h" picks the fur, so both pictures of one hero match: "h2e1" and "h2e2"
  // give 1, while "h5e1" gives 4 % 4 = 0 and shares hero 1's colour.
  int k = (name[1] - '1') % 4;
  double r = std::min(w, h) * 0.3;
  art::Face f;
  art::body(cr, w / 2.0, h * 0.55, r * 1.4, h * 0.4, art::darker(fur[k], 0.9));
  art::animalHead(cr, w / 2.0, h * 0.38, r, fur[k], k % 3, f, art::hex(0x3b2b3f));
}

}  // namespace

bool drawPart(cairo_t* cr, const Inputs& in, const PartSize& part) {
  std::string path = in.partsDir + "/" + part.file + ".png";
  if (cairo_surface_t* s = std::filesystem::exists(path) ? art::loadPng(path) : nullptr) {
    int sw = cairo_image_surface_get_width(s), sh = cairo_image_surface_get_height(s);
    if (sw != part.w || sh != part.h)
      std::fprintf(stderr, "pb-art: warning: %s is %d x %d, expected %d x %d; scaled to fit\n", path.c_str(),
                   sw, sh, part.w, part.h);
    cairo_save(cr);
    // The scale must be set before the source, since cairo fixes a pattern to the transform in
    // force when it is set. A 216 x 200 file for a 432 x 400 cover is scaled by 2 both ways.
    cairo_scale(cr, static_cast<double>(part.w) / sw, static_cast<double>(part.h) / sh);
    cairo_set_source_surface(cr, s, 0, 0);
    cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_BEST);
    cairo_paint(cr);
    cairo_restore(cr);
    cairo_surface_destroy(s);
    return cairo_status(cr) == CAIRO_STATUS_SUCCESS;
  }
  {
    // The shelf draws the covers a second time; one warning per part is enough.
    static std::mutex mu;
    static std::set<std::string> warned;
    std::lock_guard<std::mutex> lock(mu);
    if (warned.insert(path).second)
      std::fprintf(stderr, "pb-art: warning: part %s missing; drawing a stand-in\n", path.c_str());
  }
  // The digit comes from the texture name, not the file name: "book3" gives 3, whereas
  // "cover_book3" would fail the prefix test.
  if (std::strncmp(part.texture, "book", 4) == 0)
    standInCover(cr, part.w, part.h, part.texture[4] - '0');
  else
    standInHero(cr, part.w, part.h, part.texture);
  return cairo_status(cr) == CAIRO_STATUS_SUCCESS;
}

}  // namespace pb::artui
