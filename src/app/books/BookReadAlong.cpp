// Read-along: the lit word follows the narration channel's real position; a tapped word plays
// its own span of the line's sound.
#include "app/books/BookReadAlong.h"

#include "app/MK.h"
#include "app/Main.h"
#include "app/ui/Btn.h"
#include "app/ui/Txt.h"
#include "app/utils/Audio.h"
#include "engine/anim/Juggler.h"
#include "engine/text/TextLayout.h"
#include "engine/touch/Touch.h"
#include "runtime/host/Services.h"

namespace pb {

namespace {

// Played around a tapped word's span, so its first and last sounds are not clipped.
constexpr double kWordMarginMs = 40;

}  // namespace

BookReadAlong::BookReadAlong(Main& main, engine::DisplayObjectContainer& view,
                             const std::shared_ptr<Txt>& label, const void* owner)
    : m(main), view_(view), tSub(label), owner_(owner) {}

void BookReadAlong::start(const std::string& file, const std::string& text) {
  startWithWords(m.rt().contentDir + "sounds/" + file + ".words.json", text);
}

void BookReadAlong::startWithWords(const std::string& wordsPath, const std::string& text) {
  stop();
  if (!tSub) return;
  std::string error;
  const int codePoints = static_cast<int>(engine::TextLayout::decodeUtf8(text).size());
  words_ = WordTimings::load(wordsPath, codePoints, error);
  if (!words_) {
    MK::traceCS(m.log(), "ViewBook", MK::getFunctionName(), wordsPath, error);
    return;
  }
  // Every frame of the engine's clock: it stands still while the story is paused, and so does
  // the narration.
  m.juggler().repeatCall([this] { followNarration(); }, 1.0 / 60, 0, key("readAlong"));
}

void BookReadAlong::stop() {
  m.juggler().removeDelayedCalls(key("readAlong"));
  if (m.audio) m.audio->stopSpan();
  words_.reset();
  lightWord(-1);
  wordTouch_ = false;
}

void BookReadAlong::followNarration() {
  if (!words_ || !m.audio) return;
  double at = m.audio->filePositionMs(1);
  lightWord(at < 0 ? -1 : words_->wordAt(at));
}

void BookReadAlong::lightWord(int index) {
  litWord_ = index;
  if (!tSub) return;
  if (!words_ || index < 0 || index >= static_cast<int>(words_->words().size())) {
    tSub->setHighlight(0, 0);
    return;
  }
  const SpokenWord& w = words_->words()[static_cast<std::size_t>(index)];
  tSub->setHighlight(w.first, w.count);
}

void BookReadAlong::onPausedTouch(const BtnEvent& e) {
  // The touch that paused the story reports again here; only one that began on the paused
  // screen may play a word.
  if (e.type == Btn::TOUCH_DOWN) {
    wordTouch_ = true;
  } else if (e.type == Btn::TOUCH_UP && wordTouch_) {
    wordTouch_ = false;
    playTappedWord(e.touch);
  } else if (e.type == Btn::TOUCH_UP_OUT) {
    wordTouch_ = false;
  }
}

void BookReadAlong::playTappedWord(const engine::Touch& touch) {
  if (!words_ || !m.audio || !tSub || tSub->parent() != &view_ || tSub->alpha() <= 0 || !tSub->field())
    return;
  const auto& field = tSub->field();
  int codePoint = field->codePointAt(field->globalToLocal({touch.globalX(), touch.globalY()}));
  int index = words_->wordWithCodePoint(codePoint);
  if (index < 0) return;
  const SpokenWord& w = words_->words()[static_cast<std::size_t>(index)];
  bool played =
      m.audio->playSpan(1, w.startMs - kWordMarginMs, w.endMs + kWordMarginMs, [this] { followNarration(); });
  if (played) lightWord(index);
}

void BookReadAlong::liftSubAbovePause() {
  // Readable and tappable over the dimmed story: the words sit above the black layer, below
  // the buttons.
  if (words_ && tSub && tSub->parent() == &view_) view_.addChild(tSub);
}

}  // namespace pb
