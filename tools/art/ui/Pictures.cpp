// The table of interface pictures: every name the application asks the texture registry for,
// with the size it is drawn at. Sizes follow where each picture is shown: icons drawn at half
// scale are twice their on-screen size, frames match the boxes they outline.
#include <string>

#include "Drawings.h"
#include "Picture.h"

namespace pb::artui {

namespace {

using Draw = std::function<bool(cairo_t*, int, int)>;

void add(std::vector<Picture>& v, std::string name, int w, int h, Draw d) {
  v.push_back({std::move(name), w, h, std::move(d), nullptr});
}

void strip(std::vector<Picture>& v, const std::string& base, int cap, int centre, int h, uint32_t fill) {
  for (char s : {'L', 'C', 'R'}) {
    int w = s == 'C' ? centre : cap;
    add(v, base + s, w, h,
        [=](cairo_t* cr, int ww, int hh) { return drawStripSlice(cr, ww, hh, s, cap, fill); });
  }
}

}  // namespace

std::vector<Picture> samplePictures(const Inputs& in) {
  std::vector<Picture> v;
  // Button strips. btn3 with no centre piece is a round 180 x 180 button (the gate's digits).
  strip(v, "btn3", 90, 20, 180, 0xfff3c4);
  strip(v, "btn4", 60, 20, 120, 0x4cbf5a);

  for (const char* n : {"btnSettings", "btnInfo"})
    add(v, n, 240, 240, [n](cairo_t* cr, int w, int h) { return drawRoundIcon(cr, w, h, n); });
  for (const char* n : {"btnBack", "btnHome", "btnResume"})
    add(v, n, 200, 200, [n](cairo_t* cr, int w, int h) { return drawRoundIcon(cr, w, h, n); });
  add(v, "btnAsk", 110, 110, drawAskIcon);

  add(v, "squareOver", 500, 500, [](cairo_t* cr, int w, int h) { return drawFocusFrame(cr, w, h, 40, 8); });
  add(v, "lngNameOver", 300, 68, [](cairo_t* cr, int w, int h) { return drawFocusFrame(cr, w, h, 14, 3.5); });
  for (int l = 1; l <= 8; ++l)
    add(v, "lng" + std::to_string(l), 136, 136,
        [&in, l](cairo_t* cr, int w, int h) { return drawLanguageBadge(cr, w, h, l, in); });

  add(v, "osBgOff", 150, 60, [](cairo_t* cr, int w, int h) { return drawSwitchTrack(cr, w, h, false); });
  add(v, "osBgOn", 150, 60, [](cairo_t* cr, int w, int h) { return drawSwitchTrack(cr, w, h, true); });
  add(v, "osFgOff", 84, 92, [](cairo_t* cr, int w, int h) { return drawSwitchKnob(cr, w, h, false); });
  add(v, "osFgOn", 84, 92, [](cairo_t* cr, int w, int h) { return drawSwitchKnob(cr, w, h, true); });
  add(v, "iconShare", 80, 80, drawShareIcon);
  add(v, "iconNext", 60, 60, drawNextIcon);
  add(v, "empty80", 80, 80, [](cairo_t*, int, int) { return true; });
  add(v, "star_off", 84, 84, [](cairo_t* cr, int w, int h) { return drawStar(cr, w, h, false); });
  add(v, "star_on", 84, 84, [](cairo_t* cr, int w, int h) { return drawStar(cr, w, h, true); });
  add(v, "alignLeft", 100, 100, [](cairo_t* cr, int w, int h) { return drawAlignIcon(cr, w, h, 0); });
  add(v, "alignCenter", 100, 100, [](cairo_t* cr, int w, int h) { return drawAlignIcon(cr, w, h, 1); });
  add(v, "alignRight", 100, 100, [](cairo_t* cr, int w, int h) { return drawAlignIcon(cr, w, h, 2); });

  add(v, "qr", 240, 240, [&in](cairo_t* cr, int w, int h) { return drawQr(cr, w, h, in.storeLink); });

  // Lamps: bodies hang from their top centre; lights are placed below them (lamp 1 at 389,
  // lamp 3 at 133) or at the hanging point of the lamps painted into the shelf.
  add(v, "lamp1", 140, 392, [](cairo_t* cr, int w, int h) { return drawLampBody(cr, w, h, 1); });
  add(v, "lamp2", 260, 300, [](cairo_t* cr, int w, int h) { return drawLampBody(cr, w, h, 2); });
  add(v, "lamp3", 100, 140, [](cairo_t* cr, int w, int h) { return drawLampBody(cr, w, h, 3); });
  add(v, "lamp1on", 360, 420, [](cairo_t* cr, int w, int h) { return drawLampLight(cr, w, h, 1); });
  add(v, "lamp3on", 280, 300, [](cairo_t* cr, int w, int h) { return drawLampLight(cr, w, h, 3); });
  for (int nr : {0, 4, 5, 6})
    add(v, "lamp" + std::to_string(nr) + "on", 300, 340,
        [nr](cairo_t* cr, int w, int h) { return drawLampLight(cr, w, h, nr); });
  add(v, "skylight1", 64, 64, [](cairo_t* cr, int w, int h) { return drawSkylight(cr, w, h, 1); });
  add(v, "skylight2", 56, 72, [](cairo_t* cr, int w, int h) { return drawSkylight(cr, w, h, 2); });

  // Covers and heroes come from the story-picture tool.
  for (auto& p : partSizes())
    add(v, p.texture, p.w, p.h, [&in, &p](cairo_t* cr, int, int) { return drawPart(cr, in, p); });
  return v;
}

std::vector<Picture> homePictures(const Inputs& in) {
  std::vector<Picture> v;
  add(v, "bgHome", kShelfWidth, kShelfHeight,
      [&in](cairo_t* cr, int w, int h) { return drawShelf(cr, w, h, in); });
  add(v, "bgHomeTop", kShelfWidth, kShelfTopHeight, drawShelfTop);
  return v;
}

}  // namespace pb::artui
