// The loading-screen pictures. The circle is only ever seen within 300 units of its centre,
// through the pie segments of the loading ring, while it spins; its outer band carries the
// colour, the calm middle sits under the logo.
#include "Loading.h"

#include <cmath>

#include "Character.h"
#include "Random.h"
#include "Scenery.h"
#include "Shapes.h"

namespace pb::artui {

namespace {

// Describes, draws and saves the pictures of the loading screen. loadingPictures only returns
// names, sizes and drawing callbacks with no canvas yet; each callback has to be run onto a canvas
// before saveLoadingPictures writes the files. The circle is painted in layers from the black
// ground outwards to the rim, with fixed radii that belong to its 600 x 600 size.
bool drawCircle(cairo_t* cr, int w, int h) {
  double cx = w / 2.0, cy = h / 2.0, R = w / 2.0;
  cairo_rectangle(cr, 0, 0, w, h);
  art::paintFlat(cr, art::hex(0x000000));
  // A night-sky disc: deep blue middle, a rainbow-tinted band of clouds and stars at the rim.
  cairo_arc(cr, cx, cy, R, 0, 2 * M_PI);
  art::paintRadial(cr, cx, cy, R, art::hex(0x1c2466), art::hex(0x3b2f7a));
  const uint32_t band[] = {0xff7eb6, 0xffb35c, 0xffe066, 0x8fe07a, 0x6cc6ff, 0xa98bff};
  // 36 ring pieces between radius 232 and 300, six for each step from one band colour to the next.
  // Piece 8 mixes colours 1 and 2 at 2/6, and the last six lead back to colour 0, so the ring
  // closes without a jump.
  for (int i = 0; i < 36; ++i) {
    double a0 = i * 2 * M_PI / 36, a1 = (i + 1) * 2 * M_PI / 36;
    cairo_move_to(cr, cx + std::cos(a0) * 232, cy + std::sin(a0) * 232);
    // The extra 0.002 radians lets neighbouring pieces overlap, which hides hairline gaps between
    // them.
    cairo_arc(cr, cx, cy, 300, a0, a1 + 0.002);
    cairo_arc_negative(cr, cx, cy, 232, a1 + 0.002, a0);
    cairo_close_path(cr);
    art::Rgb c = art::mix(art::hex(band[(i / 6) % 6]), art::hex(band[(i / 6 + 1) % 6]), (i % 6) / 6.0);
    art::paintFlat(cr, c, 0.9);
  }
  // A fixed seed gives the same picture on every run. The loops below share this generator, so
  // adding or moving a draw changes everything after it.
  art::Rng rng(7);
  for (int i = 0; i < 14; ++i) {
    double a = i * 2 * M_PI / 14 + rng.range(-0.1, 0.1);
    art::cloud(cr, cx + std::cos(a) * 268, cy + std::sin(a) * 268, 70, art::hex(0xffffff), 0.85);
  }
  for (int i = 0; i < 18; ++i) {
    // Even the largest star, 15 at radius 215, ends at 230, just inside the coloured band.
    double a = i * 2 * M_PI / 18 + 0.17, r = rng.range(170, 215);
    art::star(cr, cx + std::cos(a) * r, cy + std::sin(a) * r, rng.range(9, 15), art::hex(0xffe066), 2, a);
  }
  for (int i = 0; i < 60; ++i) {
    double a = rng.range(0, 2 * M_PI), r = rng.range(40, 200);
    cairo_arc(cr, cx + std::cos(a) * r, cy + std::sin(a) * r, rng.range(1, 2.6), 0, 2 * M_PI);
    art::paintFlat(cr, art::hex(0xfff6d0), rng.range(0.4, 0.9));
  }
  cairo_arc(cr, cx, cy, R - 2, 0, 2 * M_PI);
  art::strokeRound(cr, art::hex(0xffffff), 4, 0.6);
  return true;
}

bool drawDot(cairo_t* cr, int w, int h, art::Rgb c) {
  // At 48 pixels r is 21 and the body 16.8, which leaves a margin for the glow.
  double r = w / 2.0 - 3;
  art::glow(cr, w / 2.0, h / 2.0, w / 2.0, art::lighter(c, 0.5), 0.25);
  art::blob(cr, w / 2.0, h / 2.0, r * 0.8, r * 0.8, c, 3);
  art::shine(cr, w / 2.0, h / 2.0, r * 0.8, 0.5);
  return true;
}

// The maker's mark: a crescent moon reading an open book, and the name below.
bool drawLogo(cairo_t* cr, int w, int h, const Inputs& in) {
  // Moon, book and stars use fixed pixel positions around cx; only the name line follows h, so a
  // new picture size moves the parts without scaling them.
  double cx = w / 2.0;
  art::Rgb cream = art::hex(0xfff4d6), moonC = art::hex(0xffd95a);
  art::glow(cr, cx, 105, 120, art::hex(0xfff0a0), 0.25);
  art::crescent(cr, cx - 10, 100, 78, 38, -22, 66, moonC, 5);
  art::eye(cr, cx - 52, 92, 8, 0.05, 0, 0, art::hex(0x3b2b3f));
  art::mouth(cr, cx - 46, 122, 18, 0.7, false, 3.5);
  // Open book resting in the crescent.
  double by = 150;
  // s mirrors the page about the spine: -1 draws the left one, 1 the right.
  for (int s = -1; s <= 1; s += 2) {
    cairo_move_to(cr, cx, by + 6);
    cairo_curve_to(cr, cx + s * 30, by - 10, cx + s * 60, by - 8, cx + s * 78, by);
    cairo_line_to(cr, cx + s * 78, by + 34);
    cairo_curve_to(cr, cx + s * 60, by + 26, cx + s * 30, by + 26, cx, by + 40);
    cairo_close_path(cr);
    art::paint(cr, cream, 4, 0.15);
    for (int l = 0; l < 3; ++l) {
      cairo_move_to(cr, cx + s * 14, by + 10 + l * 8);
      cairo_curve_to(cr, cx + s * 30, by + 2 + l * 8, cx + s * 50, by + 2 + l * 8, cx + s * 64,
                     by + 8 + l * 8);
      art::strokeRound(cr, art::hex(0xc9a97a), 2.5);
    }
  }
  art::star(cr, cx + 92, 42, 16, moonC, 3, 0.2);
  art::star(cr, cx + 118, 96, 9, moonC, 2, 0.5);
  art::star(cr, cx - 118, 40, 10, moonC, 2, 0.1);
  if (in.gluten) {
    art::textCentred(cr, *in.gluten, "moonfolio", cx, h - 42, 64, cream, 3, art::hex(0x3b2f7a));
  } else {
    // Without the font, nine blobs, one for each letter, hold the place of the name from cx - 120
    // to cx + 120.
    for (int i = 0; i < 9; ++i) art::blob(cr, cx - 120 + i * 30, h - 42, 11, 14, cream, 3);
  }
  return true;
}

}  // namespace

std::vector<Picture> loadingPictures(const Inputs& in) {
  std::vector<Picture> v;
  v.push_back({"circle", 600, 600, drawCircle, nullptr});
  v.push_back({"dot_black", 40, 40,
               [](cairo_t* cr, int w, int h) { return drawDot(cr, w, h, art::hex(0x1e1a2a)); }, nullptr});
  v.push_back({"dot_red", 48, 48,
               [](cairo_t* cr, int w, int h) { return drawDot(cr, w, h, art::hex(0xff3b4e)); }, nullptr});
  // The callback keeps a reference to `in`, so the Inputs must outlive the returned list.
  v.push_back(
      {"logo", 360, 300, [&in](cairo_t* cr, int w, int h) { return drawLogo(cr, w, h, in); }, nullptr});
  return v;
}

std::string saveLoadingPictures(const std::vector<Picture>& pics, const std::string& dir) {
  for (auto& p : pics) {
    // The circle is opaque because of its black ground, so JPEG can hold it; the others need PNG
    // for their transparency.
    bool ok = p.name == "circle" ? p.canvas->saveJpeg(dir + "/circle.jpg", 90)
                                 : p.canvas->savePng(dir + "/" + p.name + ".png");
    // Stops at the first failure and returns that picture's name; an empty string means all were
    // written.
    if (!ok) return "loading/" + p.name;
  }
  return "";
}

}  // namespace pb::artui
