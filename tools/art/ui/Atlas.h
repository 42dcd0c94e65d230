// Packs named pictures into one atlas picture and writes its map in the engine's XML format.
#pragma once

#include <string>
#include <vector>

#include "Picture.h"

namespace pb::artui {

struct Placed {
  std::string name;
  int x = 0, y = 0, w = 0, h = 0;
};

class Atlas {
 public:
  // Shelf packing with `padding` pixels between pictures, tallest first; tries widths up to
  // maxSize and keeps the squarest, then smallest, result (or uses exactly `width` when given).
  // False when the pictures do not fit maxSize x maxSize.
  bool pack(const std::vector<Picture>& pictures, int maxSize, int padding, int width = 0);
  int width() const { return w_; }
  int height() const { return h_; }
  const std::vector<Placed>& placed() const { return placed_; }

  // The atlas picture: every picture at its place on a transparent canvas.
  std::unique_ptr<art::Canvas> compose(const std::vector<Picture>& pictures) const;
  // <TextureAtlas imagePath="..."><SubTexture name=".." x=".." .../></TextureAtlas>
  std::string xml(const std::string& imagePath) const;
  // A preview for people: the atlas over a checkerboard with each name written on its picture.
  std::unique_ptr<art::Canvas> contactSheet(const art::Canvas& atlas, const art::Font* font) const;

 private:
  bool packWidth(const std::vector<Picture>& pictures, int width, int maxSize, int padding,
                 std::vector<Placed>& out, int& usedW, int& usedH) const;
  int w_ = 0, h_ = 0;
  std::vector<Placed> placed_;
};

}  // namespace pb::artui
