// One named picture of the interface: its size and how to draw it. The generator draws every
// picture on its own canvas (in parallel) before the atlases are packed.
#pragma once

#include <cairo.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Canvas.h"
#include "Text.h"

namespace pb::artui {

// Shared inputs of the drawings: fonts, the folder of pre-drawn parts and the store link.
struct Inputs {
  std::shared_ptr<art::Font> poppins;
  std::shared_ptr<art::Font> gluten;
  std::shared_ptr<art::Font> arabic;
  std::string partsDir;
  std::string storeLink;
};

struct Picture {
  std::string name;
  int w = 0, h = 0;
  // Draws onto a transparent w x h canvas; returns false on failure (the name is reported).
  std::function<bool(cairo_t*, int w, int h)> draw;
  std::unique_ptr<art::Canvas> canvas;  // filled by the generator
};

// The pictures of the transparent atlas "samples".
std::vector<Picture> samplePictures(const Inputs& in);
// The pictures of the opaque atlas "home": the shelf and its top strip.
std::vector<Picture> homePictures(const Inputs& in);

// Sizes of the pre-drawn parts (covers and heroes) as the story-picture tool draws them.
struct PartSize {
  const char* texture;  // name in the atlas
  const char* file;     // file name without ".png" under the parts folder
  int w, h;
};
const std::vector<PartSize>& partSizes();
// The shelf places of the seven books, top-left corners in shelf units, in slot order 1..7.
struct BookPlace {
  const char* book;
  int x, y;
};
const std::vector<BookPlace>& bookPlaces();
constexpr int kShelfWidth = 1080;
constexpr int kShelfHeight = 3100;
constexpr int kShelfTopHeight = 120;
constexpr int kCoverWidth = 432;
constexpr int kCoverHeight = 400;

// Draws a part from its file, scaled into w x h; when the file is missing or unreadable draws a
// stand-in and prints a warning. Returns false only when cairo fails.
bool drawPart(cairo_t* cr, const Inputs& in, const PartSize& part);

}  // namespace pb::artui
