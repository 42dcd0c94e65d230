// Shelf packing of the interface pictures, composition and the XML map.
#include "Atlas.h"

#include <algorithm>
#include <numeric>
#include <sstream>

#include "Color.h"
#include "Shapes.h"

namespace pb::artui {

// Finds a shelf layout for named pictures and turns it into the atlas image, its XML map and a
// labelled preview. pack runs packWidth once per trial width and keeps the best result in placed_,
// w_ and h_, which the other methods only read, so pack has to succeed first. placed_ stays in
// input order: compose matches it to the pictures by index and needs the same vector that was
// packed. When no width fits, the earlier layout is left untouched.
bool Atlas::packWidth(const std::vector<Picture>& pictures, int width, int maxSize, int padding,
                      std::vector<Placed>& out, int& usedW, int& usedH) const {
  std::vector<size_t> order(pictures.size());
  std::iota(order.begin(), order.end(), 0);
  // Tallest first, then widest, then by name so the layout never depends on the input order.
  std::sort(order.begin(), order.end(), [&](size_t a, size_t b) {
    if (pictures[a].h != pictures[b].h) return pictures[a].h > pictures[b].h;
    if (pictures[a].w != pictures[b].w) return pictures[a].w > pictures[b].w;
    return pictures[a].name < pictures[b].name;
  });
  out.assign(pictures.size(), {});
  struct Shelf {
    int y, h, x;
  };
  std::vector<Shelf> shelves;
  usedW = 0;
  usedH = 0;
  for (size_t i : order) {
    const Picture& p = pictures[i];
    if (p.w > width) return false;
    Shelf* fit = nullptr;
    // The first shelf with room wins. s.x already includes the padding, so with width 256, padding
    // 2 and pictures 100 wide the places are x = 0 and 102, and the third (204 + 100 > 256) opens
    // a new shelf.
    for (auto& s : shelves)
      if (s.x + p.w <= width && p.h <= s.h) {
        fit = &s;
        break;
      }
    if (!fit) {
      int y = shelves.empty() ? 0 : shelves.back().y + shelves.back().h + padding;
      if (y + p.h > maxSize) return false;
      shelves.push_back({y, p.h, 0});
      // Taken after push_back, which may move the shelves in memory; the pointer is not kept past
      // this picture.
      fit = &shelves.back();
    }
    out[i] = {p.name, fit->x, fit->y, p.w, p.h};
    fit->x += p.w + padding;
    usedW = std::max(usedW, out[i].x + p.w);
    usedH = std::max(usedH, out[i].y + p.h);
  }
  return true;
}

bool Atlas::pack(const std::vector<Picture>& pictures, int maxSize, int padding, int onlyWidth) {
  bool found = false;
  long best = 0;
  // A given width makes the loop run once; otherwise 256, 320, 384 and so on are tried up to
  // maxSize.
  int from = onlyWidth > 0 ? onlyWidth : 256, to = onlyWidth > 0 ? onlyWidth : maxSize;
  for (int width = from; width <= to; width += 64) {
    std::vector<Placed> out;
    int uw = 0, uh = 0;
    if (!packWidth(pictures, width, maxSize, padding, out, uw, uh)) continue;
    // Even sizes keep the GPU upload and half-scale sampling simple.
    uw += uw % 2;
    uh += uh % 2;
    // Squarish first (smallest longer side), then the least area.
    long area = static_cast<long>(std::max(uw, uh)) * 100000000L + static_cast<long>(uw) * uh;
    // The strict comparison lets the narrower trial win a tie, as widths only grow.
    if (!found || area < best) {
      found = true;
      best = area;
      placed_ = out;
      w_ = uw;
      h_ = uh;
    }
  }
  return found;
}

std::unique_ptr<art::Canvas> Atlas::compose(const std::vector<Picture>& pictures) const {
  auto atlas = std::make_unique<art::Canvas>(w_, h_);
  cairo_t* cr = atlas->cr();
  for (size_t i = 0; i < pictures.size(); ++i) {
    cairo_set_source_surface(cr, pictures[i].canvas->surface(), placed_[i].x, placed_[i].y);
    // The source is shifted to the picture's place, and the rectangle keeps the fill inside its
    // own cell.
    cairo_rectangle(cr, placed_[i].x, placed_[i].y, placed_[i].w, placed_[i].h);
    cairo_fill(cr);
  }
  cairo_surface_flush(atlas->surface());
  return atlas;
}

std::string Atlas::xml(const std::string& imagePath) const {
  std::vector<const Placed*> rows;
  for (auto& p : placed_) rows.push_back(&p);
  // Sorts pointers, not placed_ itself, whose order compose depends on.
  std::sort(rows.begin(), rows.end(), [](auto a, auto b) { return a->name < b->name; });
  std::ostringstream o;
  o << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<TextureAtlas imagePath=\"" << imagePath << "\">\n";
  for (auto* p : rows)
    o << "  <SubTexture name=\"" << p->name << "\" x=\"" << p->x << "\" y=\"" << p->y << "\" width=\"" << p->w
      << "\" height=\"" << p->h << "\"/>\n";
  o << "</TextureAtlas>\n";
  return o.str();
}

std::unique_ptr<art::Canvas> Atlas::contactSheet(const art::Canvas& atlas, const art::Font* font) const {
  auto sheet = std::make_unique<art::Canvas>(w_, h_);
  cairo_t* cr = sheet->cr();
  for (int y = 0; y < h_; y += 32)
    for (int x = 0; x < w_; x += 32) {
      cairo_rectangle(cr, x, y, 32, 32);
      art::paintFlat(cr, ((x + y) / 32) % 2 ? art::hex(0x9a9a9a) : art::hex(0x6a6a6a));
    }
  cairo_set_source_surface(cr, atlas.surface(), 0, 0);
  cairo_paint(cr);
  for (auto& p : placed_) {
    // The half-pixel inset puts the 1-pixel line on whole pixels, just inside the picture's edge.
    cairo_rectangle(cr, p.x + 0.5, p.y + 0.5, p.w - 1, p.h - 1);
    art::strokeRound(cr, art::hex(0xff00ff), 1, 0.8);
    if (font) {
      // A picture 140 wide gets size 20; below 70 the size stays 10, above 196 it stays 28.
      double size = std::clamp(p.w / 7.0, 10.0, 28.0);
      art::textCentred(cr, *font, p.name, p.x + p.w / 2.0, p.y + p.h / 2.0, size, art::hex(0xffffff), 2.5,
                       art::hex(0x000000));
    }
  }
  return sheet;
}

}  // namespace pb::artui
