// The shelf parts: the seven book covers (book buttons on the shelf, and enlarged behind each
// story's title) and the ten small heroes that peek out between the books.
#include <cmath>

#include "Compose.h"

namespace pb::artbooks {

namespace {

// Frames an illustration as a book cover: rounded corners stay transparent.
PaintFn cover(Rgb frame, std::function<void(cairo_t*, double, double)> art) {
  // The returned painter runs after this call has ended, so it keeps its own copy of the frame
  // colour and takes over the art function instead of referring to the parameters.
  return [frame, art = std::move(art)](cairo_t* cr, double w, double h) {
    // The margin makes room for the outer half of the widest stroke: 14 wide means 7 pixels
    // outside the path, which leaves 1 of the 8 free at the edge.
    double r = 40, m = 8;
    cairo_save(cr);
    rrectPath(cr, m, m, w - 2 * m, h - 2 * m, r);
    cairo_clip(cr);
    art(cr, w, h);
    // Drawn over the art but before the frame, so the frame keeps its plain colour.
    vignette(cr, w, h, 0.25);
    cairo_restore(cr);
    // cairo_clip used up the first path, so it is built again. The restore before it must come
    // first, or the clip would cut off the outer half of both strokes.
    rrectPath(cr, m, m, w - 2 * m, h - 2 * m, r);
    setRgb(cr, darker(frame, 0.55));
    cairo_set_line_width(cr, 14);
    // Keeps the path for the second stroke. The 8 wide line on top of the 14 wide one leaves a
    // dark edge of 3 pixels on either side.
    cairo_stroke_preserve(cr);
    setRgb(cr, frame);
    cairo_set_line_width(cr, 8);
    cairo_stroke(cr);
  };
}

// Depth in the covers comes from call order alone, later calls lying over earlier ones. Positions
// are mostly shares of the canvas while figure boxes are in pixels, so a canvas of another size
// changes how large the figures look against the scene. Each seed is used once across the covers,
// so no two pieces repeat the same random shape.
void cover1(cairo_t* cr, double w, double h) {
  sky(cr, w, h, hex(0x6a4c9c), hex(0xffb3c7));
  starField(cr, w, h * 0.4, 20, 101, 0.8);
  fullMoon(cr, w * 0.8, h * 0.2, 34, true);
  hill(cr, w, h, h * 0.72, 16, hex(0x9b7bc4), 102, 0);
  hill(cr, w, h, h * 0.84, 12, hex(0x7fbf6a), 103, 3);
  owl(cr, {w * 0.62, h * 0.3, 120, 160}, Pose::Stand, -1);
  critter(cr, {w * 0.18, h * 0.38, 170, 220}, mouseLook(), Pose::Wave, 1);
  hedgehog(cr, {w * 0.55, h * 0.66, 150, 110}, Pose::Stand, -1);
  flowers(cr, 20, w - 20, h * 0.88, h * 0.95, 12, 104, 9);
}

void cover2(cairo_t* cr, double w, double h) {
  sky(cr, w, h, hex(0x13294b), hex(0x3f7fb0));
  starField(cr, w, h * 0.6, 40, 111, 1);
  fullMoon(cr, w * 0.82, h * 0.18, 30, false);
  hill(cr, w, h, h * 0.86, 10, hex(0x2a4a6a), 112, 3);
  robot(cr, {w * 0.2, h * 0.18, 260, 330}, RobotLook{}, Pose::Wave, 1);
  star(cr, w * 0.16, h * 0.3, 18, hex(0xfff08a), 3);
}

void cover3(cairo_t* cr, double w, double h) {
  sky(cr, w, h, hex(0xffb347), hex(0xffe6a8));
  sun(cr, w * 0.75, h * 0.3, 46, true);
  hill(cr, w, h, h * 0.78, 14, hex(0xe08a3a), 121, 3);
  hill(cr, w, h, h * 0.9, 8, hex(0xc9a04a), 122, 3);
  critter(cr, {w * 0.42, h * 0.3, 200, 260}, kangarooLook(true), Pose::Stand, -1);
  critter(cr, {w * 0.08, h * 0.5, 160, 170}, kangarooLook(false), Pose::Hop, 1);
}

void cover4(cairo_t* cr, double w, double h) {
  sky(cr, w, h, hex(0x7ac4f0), hex(0xe8fbd8));
  cloud(cr, w * 0.3, h * 0.16, 150, hex(0xffffff), 0.9);
  hill(cr, w, h, h * 0.8, 16, hex(0x6ed05a), 131, 3);
  // Adaś reaches for the kite above them, Maja cheers it on.
  kid(cr, {w * 0.16, h * 0.3, 120, 250}, adasLook(), Pose::Reach, 1);
  kid(cr, {w * 0.5, h * 0.33, 120, 240}, majaLook(), Pose::Cheer, -1);
  blob(cr, w * 0.47, h * 0.18, 30, 36, hex(0xff5a7a), 3);
  flowers(cr, 20, w - 20, h * 0.88, h * 0.95, 14, 132, 9);
}

void cover5(cairo_t* cr, double w, double h) {
  sky(cr, w, h, hex(0xff8a5c), hex(0xffe0b0));
  // Seeds 141 to 144 give four different trees; the hill below continues with 145.
  for (int i = 0; i < 4; i++) tree(cr, 30 + i * 130, h * 0.7, 220, hex(0xe8762c), hex(0x7a4a22), 141 + i);
  hill(cr, w, h, h * 0.86, 8, hex(0xc9783a), 145, 3);
  // The fox waves to the big dog walking up to him.
  critter(cr, {w * 0.08, h * 0.28, 220, 270}, foxLook(), Pose::Wave, 1);
  critter(cr, {w * 0.5, h * 0.38, 190, 230}, dogLook(), Pose::Walk, -1);
}

void cover6(cairo_t* cr, double w, double h) {
  sky(cr, w, h, hex(0x4a6a9e), hex(0xfff0a0));
  cloud(cr, w * 0.75, h * 0.14, 180, hex(0x6a7a9e), 0.9);
  bolt(cr, w * 0.82, h * 0.16, 90, 151, 3);
  mountain(cr, w * 0.25, h * 0.9, 300, 220, hex(0x8a9ab8), true);
  // Painted before the hill, which covers whatever of him reaches below its edge. The houses, at
  // most 70 pixels high against his 330 pixel box, make him look huge.
  kid(cr, {w * 0.3, h * 0.08, 220, 330}, giantLook(), Pose::Wave, 1);
  hill(cr, w, h, h * 0.88, 8, hex(0x7ab85a), 152, 3);
  house(cr, w * 0.08, h * 0.9, 60, 70, hex(0xfff0d8), hex(0xd8503a), true);
  house(cr, w * 0.78, h * 0.92, 56, 64, hex(0xfff0d8), hex(0x3a7ad8), true);
}

void cover7(cairo_t* cr, double w, double h) {
  sky(cr, w, h, hex(0x1f3a7a), hex(0x8fd0ff));
  starField(cr, w, h * 0.5, 25, 161, 0.9);
  // A castle on the hill behind the knight.
  for (int i = 0; i < 3; i++) {
    // Steps of 50 with a width of 44 leave 6 pixels between towers; the middle one is moved up by
    // 40.
    rrectPath(cr, w * 0.58 + i * 50, h * 0.38 - (i == 1 ? 40 : 0), 44, 160, 4);
    paint(cr, hex(0xb8c4d8), 3);
  }
  hill(cr, w, h, h * 0.84, 12, hex(0x4a8a5a), 162, 3);
  dragon(cr, {w * 0.45, h * 0.36, 200, 150}, Pose::Stand, -1, false);
  knight(cr, {w * 0.06, h * 0.24, 200, 280}, Pose::Cheer, 1, true);
}

// A stack of book spines, the cover the small heroes hide behind.
void bookStack(cairo_t* cr, double w, double h) {
  const uint32_t cols[] = {0xd8405a, 0x3a8ad8, 0xf2c14e, 0x5ab85a};
  // The stack grows upwards from the bottom edge. Four books of 0.22 h take 0.88 h, so the top 12%
  // stays empty.
  double y = h;
  for (int i = 0; i < 4; i++) {
    double bh = h * 0.22;
    double inset = (i % 2) * 8;
    // Odd books move in by 8 on the left and 4 on the right: x goes from 4 to 12 and the right
    // edge from w - 4 to w - 8, so the pile looks uneven.
    rrectPath(cr, 4 + inset, y - bh, w - 8 - inset * 1.5, bh - 2, 6);
    paint(cr, hex(cols[i]), 3);
    setRgb(cr, hex(0xfff6e0));
    cairo_rectangle(cr, 14 + inset, y - bh * 0.62, w - 30 - inset * 1.5, bh * 0.2);
    cairo_fill(cr);
    y -= bh;
  }
}

void plantPot(cairo_t* cr, double w, double h) {
  for (int i = 0; i < 7; i++) {
    // With the quarter turn added below, the leaves fan from about -1.03 to 1.13 radians, the
    // fourth (-1.52 + 1.57 = 0.05) almost upright.
    double a = -2.6 + i * 0.36;
    cairo_save(cr);
    cairo_translate(cr, w / 2, h * 0.62);
    cairo_rotate(cr, a + 1.57);
    // Centred one half-length above the pivot, so each leaf turns about its lower end. The pot and
    // its rim are painted later and hide where the leaves meet.
    blob(cr, 0, -h * 0.3, w * 0.12, h * 0.3, hex(0x5ab85a), 3);
    cairo_restore(cr);
  }
  cairo_move_to(cr, w * 0.2, h * 0.6);
  cairo_line_to(cr, w * 0.8, h * 0.6);
  cairo_line_to(cr, w * 0.72, h - 4);
  cairo_line_to(cr, w * 0.28, h - 4);
  cairo_close_path(cr);
  paint(cr, hex(0xd8703a), 4);
  rrectPath(cr, w * 0.16, h * 0.56, w * 0.68, h * 0.1, 6);
  paint(cr, hex(0xe8843a), 4);
}

void toyBox(cairo_t* cr, double w, double h) {
  rrectPath(cr, 4, h * 0.2, w - 8, h * 0.8 - 4, 10);
  paint(cr, hex(0x3a8ad8), 4);
  star(cr, w / 2, h * 0.6, w * 0.2, hex(0xf2c14e), 3);
  // The lid comes last to cover the top edge of the box: it reaches down to 0.28 h, the box starts
  // at 0.2 h.
  rrectPath(cr, 0, h * 0.14, w, h * 0.14, 8);
  paint(cr, hex(0xd8405a), 4);
}

}  // namespace

// The covers pass through the framing wrapper. The props take the canvas size and are registered
// directly, while the characters need a Box and go through figure().
void addShelfParts(Registry& r) {
  r.add("parts/cover_book1", cover(hex(0xfe43fc), cover1));
  r.add("parts/cover_book2", cover(hex(0xc1eeff), cover2));
  r.add("parts/cover_book3", cover(hex(0xffa800), cover3));
  r.add("parts/cover_book4", cover(hex(0x47ff2e), cover4));
  r.add("parts/cover_book5", cover(hex(0xff4e25), cover5));
  r.add("parts/cover_book6", cover(hex(0xffe401), cover6));
  r.add("parts/cover_book7", cover(hex(0x2fa4ff), cover7));
  r.add("parts/h1e1", figure([](cairo_t* cr, Box b) { owl(cr, b, Pose::Fly, 1); }));
  r.add("parts/h1e2", figure([](cairo_t* cr, Box b) { owl(cr, b, Pose::Stand, 1); }));
  r.add("parts/h2e1", figure([](cairo_t* cr, Box b) { critter(cr, b, mouseLook(), Pose::Wave, 1); }));
  r.add("parts/h2e2", bookStack);
  r.add("parts/h3e1",
        figure([](cairo_t* cr, Box b) { critter(cr, b, kangarooLook(false), Pose::Cheer, 1); }));
  r.add("parts/h4e1", figure([](cairo_t* cr, Box b) { critter(cr, b, foxLook(), Pose::Wave, -1); }));
  r.add("parts/h4e2", plantPot);
  r.add("parts/h5e1", figure([](cairo_t* cr, Box b) { robot(cr, b, RobotLook{}, Pose::Wave, 1); }));
  r.add("parts/h5e2", toyBox);
  r.add("parts/h6e1", figure([](cairo_t* cr, Box b) { dragon(cr, b, Pose::Sleep, 1, false); }));
}

}  // namespace pb::artbooks
