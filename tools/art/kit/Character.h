// Character parts for the story heroes: heads, bodies, eyes that can blink, limbs and faces, in the
// kit's outlined style. A blink is drawn by painting the same eye with a smaller `open`.
#pragma once

#include <cairo.h>

#include "Color.h"

namespace pb::art {

// How one character is coloured.
struct Look {
  Rgb skin = hex(0xf7c9a4);
  Rgb hair = hex(0x7a4a2a);
  Rgb cloth = hex(0x4d8fd6);
  Rgb trousers = hex(0x3f5a8a);
  Rgb shoes = hex(0x5a3b2a);
  Rgb iris = hex(0x4a3020);
  Rgb cheek = hex(0xf28c8c);
};

// Expression of a face.
struct Face {
  double eyeOpen = 1;  // 0 closed (a lid line) .. 1 open
  double gazeX = 0;    // -1 left .. 1 right
  double gazeY = 0;    // -1 up .. 1 down
  double smile = 0.6;  // -1 sad .. 1 broad
  bool mouthOpen = false;
  bool cheeks = true;
};

// An eye: white, iris, highlight; `open` 0 closed (a lid line) to 1; (lx, ly) gaze in -1..1;
// a half-open eye's upper lid in `lid` (skin, or the fur of an animal).
void eye(cairo_t* cr, double cx, double cy, double r, double open, double lx, double ly, Rgb iris,
         Rgb lid = hex(0xf2b995));

// What a face shows. Every hero can be happy, sad, scared, surprised or sleepy, so a picture can
// wear the feeling of the line it is read with.
enum class Mood { Happy, Sad, Scared, Surprised, Sleepy };

// Where the features of one face lie: the two eye centres, the eye radius, the mouth's centre and
// width, all in the units the face is drawn in.
struct FaceSpots {
  double lx, ly, rx, ry, r;
  double mx, my, mw;
};
// Eyes, brows and mouth in `mood`. The brows tell the mood at a glance even on a small figure:
// slanted up in the middle (sad, scared), arched high (surprised); the mouth turns down (sad), is
// a small tight wave (scared), a round O (surprised) or a soft line (sleepy); a cheerful mouth
// opens when `open`. `lid` colours half-closed lids; `line` is the outline width.
void moodFace(cairo_t* cr, const FaceSpots& f, Mood mood, double gazeX, double gazeY, Rgb iris, Rgb lid,
              double line, bool open = false);
// A face seen from the side: one eye at (ex, ey) of radius r, the nose on the side `forward`
// points to (+1 right, -1 left), the mouth centred at (mx, my) with width mw.
struct ProfileSpots {
  double ex, ey, r;
  int forward;
  double mx, my, mw;
};
// The same moods as moodFace, for a profile: one eye and its brow, and the mouth.
void profileMoodFace(cairo_t* cr, const ProfileSpots& f, Mood mood, double gazeX, double gazeY, Rgb iris,
                     Rgb lid, double line, bool open = false);
// A mouth of width w; curve -1 sad .. 1 broad smile.
void mouth(cairo_t* cr, double cx, double cy, double w, double curve, bool open, double line);
void smile(cairo_t* cr, double cx, double cy, double w, double line, bool open);
// A face (eyes, cheeks, mouth) on a head of radius r centred at (cx, cy).
void face(cairo_t* cr, double cx, double cy, double r, const Face& f, const Look& look);
// Round human head with hair and face. hairStyle 0 short, 1 long, 2 pigtails, 3 bald/cap.
void head(cairo_t* cr, double cx, double cy, double r, const Look& look, const Face& f, int hairStyle = 0);
// Animal head: round head with two ears; ears 0 round (bear), 1 pointed (cat/fox), 2 long (rabbit).
void animalHead(cairo_t* cr, double cx, double cy, double r, Rgb fur, int ears, const Face& f, Rgb iris);
// Rounded body (torso) with top-centre at (cx, y): width w, height h.
void body(cairo_t* cr, double cx, double y, double w, double h, Rgb cloth);
// A limb as a thick rounded stroke from (x0, y0) bending through (xm, ym) to (x1, y1), with a
// round end (hand or foot) of radius endR in endColour.
void limb(cairo_t* cr, double x0, double y0, double xm, double ym, double x1, double y1, double width, Rgb c,
          double endR, Rgb endColour);
// A whole standing child, feet on groundY, of the given height; armUp -1..1 lifts the arms.
void child(cairo_t* cr, double cx, double groundY, double height, const Look& look, const Face& f,
           int hairStyle = 0, double armUp = 0);

}  // namespace pb::art
