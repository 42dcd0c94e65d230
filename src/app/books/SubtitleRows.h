// How the rows of a subtitle stand in its box: at the label's size in every language, evenly
// spaced, with room for the three rows a line may have. Vowelled Arabic needs more room between
// rows than Latin, for the marks above and below its letters, but far less than the Arabic
// face's own line height (2.1 font sizes), which spreads the rows apart and pushes a three-row
// subtitle out of its box, where auto-scale would shrink it below every other language's size.
#pragma once

namespace pb::engine {
class TextField;
}

namespace pb {

class SubtitleRows {
 public:
  // The box that holds three rows of Latin text at the largest subtitle size.
  static constexpr float kBoxHeight = 360;
  // Baseline to baseline of Arabic rows, in font sizes: the tallest stack of marks in the stories
  // (a lam with shadda and damma under a letter with kasra) stays clear of the row above.
  static constexpr float kArabicRowPitch = 1.7f;

  // Spaces the rows of the text the field holds (its format already applied) and sizes its box:
  // Arabic rows kArabicRowPitch sizes apart at the size the field ends up with, and a box tall
  // enough for all of them at the label's full size, so only a row too wide shrinks the text.
  // Other scripts keep their face's spacing and the box of kBoxHeight. Returns the box height.
  static float fit(engine::TextField& field, bool arabic);
};

}  // namespace pb
