// The home shelf: one tall picture of a cosy night-time library wall with a shelf board under each
// of the seven books, the hooks the lamps hang from, ledges the heroes stand on, windows onto the
// night sky and a floor at the bottom that one hero pops up from. Everything is placed in the
// shelf's own units, the same ones the home view positions its books, lamps and heroes in.
#include <cmath>

#include "Character.h"
#include "Drawings.h"
#include "Random.h"
#include "Scenery.h"
#include "Shapes.h"

namespace pb::artui {

namespace {

const art::Rgb kWood = art::hex(0xb9804f);
const art::Rgb kWallTop = art::hex(0x3d2f5e);
const art::Rgb kWallBottom = art::hex(0x6a3f4a);

void wall(cairo_t* cr, double w, double h) {
  cairo_rectangle(cr, 0, 0, w, h);
  art::paintVertical(cr, 0, kWallTop, h, kWallBottom);
  // Wide vertical planks with a soft seam and the odd knot: warm wood under the night light.
  art::Rng rng(11);
  for (double x = 0; x < w; x += 135) {
    cairo_rectangle(cr, x, 0, 135, h);
    art::paintFlat(cr, art::hex(0xffffff), rng.range(0.0, 0.035));
    cairo_move_to(cr, x, 0);
    cairo_line_to(cr, x, h);
    art::strokeRound(cr, art::hex(0x1e1430), 3, 0.35);
    for (int k = 0; k < 4; ++k) {
      double ky = rng.range(0, h), kx = x + rng.range(30, 105);
      art::ellipsePath(cr, kx, ky, 9, 5);
      art::strokeRound(cr, art::hex(0x1e1430), 2, 0.25);
    }
  }
}

// A pool of warm light on the wall around a lamp.
void lampGlow(cairo_t* cr, double x, double y, double r) {
  art::glow(cr, x, y, r, art::hex(0xffc878), 0.22);
}

void board(cairo_t* cr, double x, double y, double w) {
  art::shelfBoard(cr, x, y, w, 30, kWood);
  // Brackets under the board.
  for (double bx : {x + 40, x + w - 70}) {
    cairo_move_to(cr, bx, y + 30);
    cairo_line_to(cr, bx + 30, y + 30);
    cairo_line_to(cr, bx + 30, y + 80);
    cairo_curve_to(cr, bx + 20, y + 60, bx + 8, y + 42, bx, y + 30);
    cairo_close_path(cr);
    art::paint(cr, art::darker(kWood, 0.85), 3);
  }
}

void hook(cairo_t* cr, double x, double y) {
  art::blob(cr, x, y - 4, 10, 7, art::hex(0xd9a93a), 3);
}

void roundWindow(cairo_t* cr, double cx, double cy, double r, uint64_t seed) {
  art::glow(cr, cx, cy, r * 1.6, art::hex(0x8fb0ff), 0.18);
  cairo_save(cr);
  cairo_arc(cr, cx, cy, r, 0, 2 * M_PI);
  cairo_clip(cr);
  cairo_rectangle(cr, cx - r, cy - r, 2 * r, 2 * r);
  art::paintVertical(cr, cy - r, art::hex(0x1a2260), cy + r, art::hex(0x4a4aa0));
  cairo_translate(cr, cx - r, cy - r);
  art::starField(cr, 2 * r, 2 * r, static_cast<int>(r * 0.5), seed);
  art::moon(cr, r * 1.3, r * 0.7, r * 0.28, true);
  art::cloud(cr, r * 0.6, r * 1.45, r * 0.9, art::hex(0x8a86c8), 0.8);
  cairo_restore(cr);
  cairo_arc(cr, cx, cy, r, 0, 2 * M_PI);
  art::strokeRound(cr, art::darker(kWood, 0.8), 22);
  cairo_arc(cr, cx, cy, r, 0, 2 * M_PI);
  art::strokeRound(cr, kWood, 14);
  cairo_move_to(cr, cx - r, cy);
  cairo_line_to(cr, cx + r, cy);
  cairo_move_to(cr, cx, cy - r);
  cairo_line_to(cr, cx, cy + r);
  art::strokeRound(cr, kWood, 9);
}

void archWindow(cairo_t* cr, double x, double y, double w, double h, uint64_t seed) {
  auto path = [&] {
    cairo_move_to(cr, x, y + h);
    cairo_line_to(cr, x, y + w / 2);
    cairo_arc(cr, x + w / 2, y + w / 2, w / 2, M_PI, 2 * M_PI);
    cairo_line_to(cr, x + w, y + h);
    cairo_close_path(cr);
  };
  art::glow(cr, x + w / 2, y + h / 2, h, art::hex(0x8fb0ff), 0.15);
  cairo_save(cr);
  path();
  cairo_clip(cr);
  cairo_rectangle(cr, x, y, w, h);
  art::paintVertical(cr, y, art::hex(0x162058), y + h, art::hex(0x5a4a9a));
  cairo_translate(cr, x, y);
  art::starField(cr, w, h, 40, seed);
  art::hill(cr, w, h, h * 0.82, h * 0.05, art::hex(0x2c3a66), seed, 0);
  art::pine(cr, w * 0.25, h * 0.86, h * 0.3, art::hex(0x24504a));
  art::pine(cr, w * 0.7, h * 0.88, h * 0.22, art::hex(0x24504a));
  art::house(cr, w * 0.42, h * 0.9, w * 0.22, h * 0.16, art::hex(0x8b86b8), art::hex(0x7a3c5a), true);
  cairo_restore(cr);
  path();
  art::strokeRound(cr, art::darker(kWood, 0.8), 22);
  path();
  art::strokeRound(cr, kWood, 14);
  cairo_move_to(cr, x + w / 2, y + 8);
  cairo_line_to(cr, x + w / 2, y + h);
  cairo_move_to(cr, x, y + h * 0.55);
  cairo_line_to(cr, x + w, y + h * 0.55);
  art::strokeRound(cr, kWood, 9);
  // Sill.
  art::box(cr, x - 20, y + h - 4, w + 40, 24, 8, kWood, 4);
}

// A framed night painting; in landscape the QR card covers it.
void painting(cairo_t* cr, double x, double y, double w, double h) {
  art::box(cr, x - 16, y - 16, w + 32, h + 32, 10, art::hex(0xd9a93a), 5);
  cairo_save(cr);
  cairo_rectangle(cr, x, y, w, h);
  cairo_clip(cr);
  cairo_translate(cr, x, y);
  art::sky(cr, w, h, art::hex(0x2a3a8a), art::hex(0xf7a46b));
  art::hill(cr, w, h, h * 0.75, h * 0.06, art::hex(0x5d9a5a), 3, 3);
  art::tree(cr, w * 0.3, h * 0.78, h * 0.4, art::hex(0x4a8a52), art::hex(0x8a5a3a), 4);
  art::rainbow(cr, w * 0.62, h * 0.75, w * 0.36, w * 0.035, 0.8);
  art::cloud(cr, w * 0.7, h * 0.25, w * 0.35, art::hex(0xffffff), 0.9);
  cairo_restore(cr);
  cairo_rectangle(cr, x, y, w, h);
  art::strokeRound(cr, art::darker(art::hex(0xd9a93a), 0.6), 4);
}

void plantPot(cairo_t* cr, double cx, double baseY, double s, uint64_t seed) {
  art::Rng rng(seed);
  for (int i = 0; i < 7; ++i) {
    double a = -M_PI / 2 + rng.range(-1.0, 1.0), len = s * rng.range(0.9, 1.6);
    double ex = cx + std::cos(a) * len * 0.6, ey = baseY - s * 0.6 + std::sin(a) * len;
    cairo_move_to(cr, cx, baseY - s * 0.5);
    cairo_curve_to(cr, cx, ey + len * 0.3, ex, ey + len * 0.2, ex, ey);
    art::strokeRound(cr, art::hex(0x2f6e3a), s * 0.05);
    art::ellipsePath(cr, ex, ey, s * 0.16, s * 0.3);
    art::paint(cr, art::hex(0x5cb85a), s * 0.04);
  }
  cairo_move_to(cr, cx - s * 0.45, baseY - s * 0.6);
  cairo_line_to(cr, cx + s * 0.45, baseY - s * 0.6);
  cairo_line_to(cr, cx + s * 0.34, baseY);
  cairo_line_to(cr, cx - s * 0.34, baseY);
  cairo_close_path(cr);
  art::paint(cr, art::hex(0xd9704a), s * 0.05);
}

void starJar(cairo_t* cr, double cx, double baseY, double s, uint64_t seed) {
  art::glow(cr, cx, baseY - s * 0.5, s * 1.1, art::hex(0xfff0a0), 0.35);
  art::rrectPath(cr, cx - s * 0.4, baseY - s, s * 0.8, s, s * 0.18);
  art::paintFlat(cr, art::hex(0xbfe8ff), 0.35);
  art::Rng rng(seed);
  for (int i = 0; i < 6; ++i)
    art::star(cr, cx + rng.range(-s * 0.25, s * 0.25), baseY - rng.range(s * 0.15, s * 0.75), s * 0.1,
              art::hex(0xffe066), 1.5, rng.range(0, 3));
  art::rrectPath(cr, cx - s * 0.4, baseY - s, s * 0.8, s, s * 0.18);
  art::strokeRound(cr, art::hex(0xe8f6ff), s * 0.04, 0.8);
  art::box(cr, cx - s * 0.3, baseY - s * 1.1, s * 0.6, s * 0.14, s * 0.04, art::hex(0xc98a4a), s * 0.03);
}

void blocks(cairo_t* cr, double x, double baseY, double s) {
  const uint32_t cols[] = {0xff6f61, 0x4aa8e8, 0xffc94a};
  for (int i = 0; i < 3; ++i) {
    double bx = x + (i == 2 ? s * 0.5 : i * s * 1.05), by = baseY - s - (i == 2 ? s : 0);
    art::box(cr, bx, by, s, s, s * 0.12, art::hex(cols[i]), s * 0.06);
    art::rrectPath(cr, bx + s * 0.18, by + s * 0.18, s * 0.64, s * 0.64, s * 0.08);
    art::strokeRound(cr, art::hex(0xffffff), s * 0.05, 0.8);
  }
}

void ball(cairo_t* cr, double cx, double cy, double r) {
  art::groundShadow(cr, cx, cy + r, r, r * 0.2, 0.3);
  art::blob(cr, cx, cy, r, r, art::hex(0xff6f91), r * 0.08);
  cairo_save(cr);
  cairo_arc(cr, cx, cy, r, 0, 2 * M_PI);
  cairo_clip(cr);
  cairo_rectangle(cr, cx - r, cy - r * 0.2, 2 * r, r * 0.4);
  art::paintFlat(cr, art::hex(0xffe066));
  cairo_restore(cr);
  cairo_arc(cr, cx, cy, r, 0, 2 * M_PI);
  art::strokeRound(cr, art::darker(art::hex(0xff6f91)), r * 0.08);
  art::shine(cr, cx, cy, r);
}

void vine(cairo_t* cr, double x, double y0, double y1, uint64_t seed) {
  art::Rng rng(seed);
  cairo_move_to(cr, x, y0);
  double yy = y0;
  while (yy < y1) {
    double ny = yy + 80;
    cairo_curve_to(cr, x + 30, yy + 25, x - 30, yy + 55, x, ny);
    yy = ny;
  }
  art::strokeRound(cr, art::hex(0x2f6e3a), 6);
  for (double ly = y0 + 30; ly < y1; ly += 45) {
    double side = (static_cast<int>(ly / 45) % 2) ? 1 : -1;
    art::ellipsePath(cr, x + side * 24, ly, 20, 11);
    art::paint(cr, art::mix(art::hex(0x5cb85a), art::hex(0x8ad06a), rng.next()), 3);
  }
}

void rug(cairo_t* cr, double cx, double cy, double rx, double ry) {
  art::ellipsePath(cr, cx, cy, rx, ry);
  art::paint(cr, art::hex(0xd9574a), 5, 0.2);
  art::ellipsePath(cr, cx, cy, rx * 0.78, ry * 0.7);
  art::strokeRound(cr, art::hex(0xffc94a), 8);
  art::ellipsePath(cr, cx, cy, rx * 0.5, ry * 0.42);
  art::strokeRound(cr, art::hex(0x4aa8e8), 8);
}

// A book cover in its place on the shelf, a little dimmed: the book button shows the same
// cover at full light over it when pressed, focused or flashing.
bool placeCover(cairo_t* cr, const Inputs& in, const BookPlace& place) {
  for (auto& part : partSizes()) {
    if (std::string(part.texture) != place.book) continue;
    cairo_push_group(cr);
    cairo_translate(cr, place.x, place.y);
    bool ok = drawPart(cr, in, part);
    cairo_pop_group_to_source(cr);
    cairo_paint(cr);
    // Dim only where the cover has paint.
    cairo_push_group(cr);
    cairo_translate(cr, place.x, place.y);
    drawPart(cr, in, part);
    cairo_pattern_t* mask = cairo_pop_group(cr);
    art::setRgb(cr, art::hex(0x2a1840), 0.28);
    cairo_mask(cr, mask);
    cairo_pattern_destroy(mask);
    return ok;
  }
  return false;
}

}  // namespace

bool drawShelf(cairo_t* cr, int wi, int hi, const Inputs& in) {
  double w = wi, h = hi;
  wall(cr, w, h);
  // Lamp light pools first, so everything stands in them.
  const double lamps[][2] = {{699, 346},  {228, 505},  {856, 1054}, {384, 2116},
                             {177, 2817}, {817, 2709}, {756, 1884}};
  for (auto& l : lamps) lampGlow(cr, l[0], l[1] + 160, 330);

  vine(cr, 60, 0, 470, 5);
  roundWindow(cr, 110, 700, 85, 21);
  painting(cr, 800, 170, 220, 200);
  archWindow(cr, 660, 1660, 230, 200, 31);

  // Shelf boards under the books, in slot order.
  for (auto& p : bookPlaces()) board(cr, p.x - 24, p.y + 388, kCoverWidth + 48);
  // Ledges the heroes stand and walk on.
  board(cr, 96, 508, 240);    // hero 1 and lamp 1's hook
  board(cr, 110, 2282, 330);  // hero 2's walk
  board(cr, 660, 2134, 300);  // hero 4's perch
  board(cr, 404, 2046, 230);  // hero 6's seat
  board(cr, 790, 1040, 170);  // lamp 2's beam

  // Small things, each on a board of its own or on a ledge the heroes leave free.
  board(cr, 8, 1242, 104);
  starJar(cr, 60, 1242, 55, 12);
  starJar(cr, 930, 1040, 58, 9);
  plantPot(cr, 690, 1858, 58, 8);
  blocks(cr, 884, 2134, 30);
  board(cr, 330, 2112, 110);  // lamp 3's beam

  // Floor at the bottom, with room in the middle for the hero that pops up from below.
  cairo_rectangle(cr, 0, 2880, w, h - 2880);
  art::paintVertical(cr, 2880, art::hex(0x8a5a3a), h, art::hex(0x5a3424));
  for (double x = -40; x < w; x += 120) {
    cairo_move_to(cr, x, 2880);
    cairo_line_to(cr, x + 30, h);
    art::strokeRound(cr, art::hex(0x3a2018), 3, 0.5);
  }
  cairo_rectangle(cr, 0, 2866, w, 20);
  art::paint(cr, art::hex(0x6a3f2a), 3);
  rug(cr, 640, 3030, 330, 55);
  ball(cr, 130, 3010, 42);
  blocks(cr, 300, 3060, 40);
  plantPot(cr, 880, 2930, 70, 15);

  for (auto& p : bookPlaces())
    if (!placeCover(cr, in, p)) return false;
  // Hooks for the lamps with their own pictures; the others are painted whole.
  // Lamp 0 hangs from an iron arm fixed to the painting's frame, lamp 5 on a chain under the
  // book 6 board.
  cairo_move_to(cr, 786, 346);
  cairo_line_to(cr, 699, 346);
  art::strokeRound(cr, art::hex(0x2a1e2a), 7);
  cairo_move_to(cr, 786, 300);
  cairo_curve_to(cr, 760, 306, 736, 324, 726, 346);
  art::strokeRound(cr, art::hex(0x2a1e2a), 5);
  cairo_move_to(cr, 817, 2658);
  cairo_line_to(cr, 817, 2709);
  art::strokeRound(cr, art::hex(0x2a1e2a), 4);
  hook(cr, 228, 505);
  hook(cr, 856, 1054);
  hook(cr, 384, 2116);
  for (int nr : {0, 4, 5, 6}) paintShelfLamp(cr, lamps[nr][0], lamps[nr][1], nr);
  art::vignette(cr, w, h, 0.35);
  return cairo_status(cr) == CAIRO_STATUS_SUCCESS;
}

bool drawShelfTop(cairo_t* cr, int wi, int hi) {
  double w = wi, h = hi;
  // The crown of the bookcase, seen above the shelf on screens with a notch or status bar.
  cairo_rectangle(cr, 0, 0, w, h);
  art::paintVertical(cr, 0, art::hex(0x1e1838), h, kWallTop);
  art::starField(cr, w, h * 0.8, 40, 77);
  cairo_rectangle(cr, 0, h - 26, w, 26);
  art::paint(cr, art::darker(kWood, 0.8), 4);
  for (double x = 20; x < w; x += 60) {
    cairo_arc(cr, x, h - 26, 14, M_PI, 2 * M_PI);
    art::paint(cr, kWood, 3);
  }
  return cairo_status(cr) == CAIRO_STATUS_SUCCESS;
}

}  // namespace pb::artui
