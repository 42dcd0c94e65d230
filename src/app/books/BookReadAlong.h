// Read-along: with subtitles on, the word the narrator is speaking is lit in the subtitle,
// following the narration channel's real position, so it stays right through a pause, the
// background, a slow device or a muted narrator. While the story is paused, a tap on a word
// plays that word alone from the line's sound.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "app/books/WordTimings.h"
#include "engine/anim/Animatable.h"

namespace pb::engine {
class DisplayObjectContainer;
class Touch;
}  // namespace pb::engine

namespace pb {

class Main;
class Txt;
struct BtnEvent;

class BookReadAlong {
 public:
  // `label` is the story's subtitle slot, read at each step since every opening makes its label
  // anew; `view` is what the label is shown on. The per-frame follow is a delayed call keyed on
  // `owner`, so cancelling the owner's calls stops it too.
  BookReadAlong(Main& main, engine::DisplayObjectContainer& view, const std::shared_ptr<Txt>& label,
                const void* owner);
  BookReadAlong(const BookReadAlong&) = delete;
  BookReadAlong& operator=(const BookReadAlong&) = delete;

  // Follows the narration of the line `text` with the timings of content/sounds/<file>.words.json;
  // a missing or unfitting file lights nothing and says why in the trace log.
  void start(const std::string& file, const std::string& text);
  // The same with the timings of a words file anywhere (a parent's recorded line).
  void startWithWords(const std::string& wordsPath, const std::string& text);
  // Lights nothing more and stops a tapped word's sound.
  void stop();
  // A touch on the paused story's black layer: one that began there and ends there plays the word
  // under it.
  void onPausedTouch(const BtnEvent& e);
  // Puts the subtitle above the black layer while its words can be tapped.
  void liftSubAbovePause();

  // The word lit now, -1 for none.
  int litWord() const { return litWord_; }
  bool following() const { return words_.has_value(); }

 private:
  void followNarration();
  void lightWord(int index);
  void playTappedWord(const engine::Touch& touch);
  engine::CallKey key(const std::string& tag) const { return {owner_, tag}; }

  Main& m;
  engine::DisplayObjectContainer& view_;
  const std::shared_ptr<Txt>& tSub;
  const void* owner_;
  // When each word of the current line is spoken, the word lit now, and whether the touch in
  // progress began on the paused overlay (only such a touch may pick a word).
  std::optional<WordTimings> words_;
  int litWord_ = -1;
  bool wordTouch_ = false;
};

}  // namespace pb
