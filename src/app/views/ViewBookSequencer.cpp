// The story view's sequencer: walks the script entry by entry at the pace of the narration,
// stages each scene through the book, shows the title, the subtitles and the end title.
#include "app/MK.h"
#include "app/Main.h"
#include "app/SO.h"
#include "app/books/RecordedNarration.h"
#include "app/books/ScriptEntry.h"
#include "app/books/StoryScripts.h"
#include "app/ui/Txt.h"
#include "app/utils/Audio.h"
#include "app/utils/RateApp.h"
#include "app/utils/ServerData.h"
#include "app/views/Content.h"
#include "app/views/ViewBook.h"
#include "engine/anim/Juggler.h"
#include "engine/display/Image.h"
#include "engine/display/Stage.h"
#include "engine/filters/ShadowFilter.h"
#include "engine/text/TextField.h"
#include "engine/text/TextPreparer.h"
#include "runtime/host/Services.h"

namespace pb {

namespace props = engine::props;

// Empties what an earlier opening left behind. appendScript() adds to the end of sub_array, so
// without this clearing a second opening would walk the old script first. The pictures' loader
// list is optional and is checked before use.
void ViewBook::prepareSub() {
  sub_array.clear();
  align_array.clear();
  if (pictures_.loaders_array) pictures_.loaders_array->clear();
}

void ViewBook::appendScript() {
  auto script = StoryScripts::script(m.log(), name(), m.lng());
  sub_array.insert(sub_array.end(), script.begin(), script.end());
  // The two closing entries are walked in this order: "end" shows the end title, and the nextSub()
  // it schedules moves on to ".", which goes home.
  sub_array.push_back("end");
  sub_array.push_back(".");
}

void ViewBook::playScene(int lineNumber) {
  unsigned commas = 0;
  for (const auto& entry : sub_array) {
    ScriptEntry e = ScriptEntry::parse(entry);
    if (e.kind == ScriptEntry::Kind::SceneBreak) {
      ++commas;
    } else if (e.kind == ScriptEntry::Kind::Line && e.number == lineNumber && lineNumber >= 0) {
      _currentScene = commas;
      return;
    }
  }
  _currentScene = commas;
}

// The reverse lookup of playScene(): the first line found after the given number of breaks. Gives
// -1 when that scene holds no line or does not exist.
int ViewBook::firstLineOfScene(unsigned scene) const {
  unsigned commas = 0;
  for (const auto& entry : sub_array) {
    ScriptEntry e = ScriptEntry::parse(entry);
    if (e.kind == ScriptEntry::Kind::SceneBreak) {
      ++commas;
    } else if (e.kind == ScriptEntry::Kind::Line && commas == scene) {
      return e.number;
    }
  }
  return -1;
}

// Needs a filled sub_array. With an empty one, showSub() appends "." at index 0 and goes straight
// home.
void ViewBook::start() {
  _subIndex = 0;
  showSub();
}

void ViewBook::showSub() {
  auto& j = m.juggler();
  if (_subIndex >= sub_array.size()) {
    // A script without its closing "." still returns home rather than standing still.
    MK::traceCS(m.log(), "ViewBook", MK::getFunctionName(), "script ended without a return");
    sub_array.push_back(".");
  }
  ScriptEntry e = ScriptEntry::parse(sub_array[_subIndex]);
  if (e.kind == ScriptEntry::Kind::Line && e.number >= 1 && imgIndex() < halfMark()) {
    j.delayedCall([this] { showSub(); }, 0.2, key("showSub"));
    return;
  }
  switch (e.kind) {
    case ScriptEntry::Kind::Pause:
      MK::traceCS(m.log(), "ViewBook", "PAUZA " + std::to_string(static_cast<int>(e.pauseSeconds)) + "s");
      ++_subIndex;
      j.delayedCall([this] { showSub(); }, e.pauseSeconds, key("showSub"));
      return;
    case ScriptEntry::Kind::SceneBreak:
      MK::traceCS(m.log(), "ViewBook", "NASTEPNY EKRAN");
      clearScene(false);
      ++_subIndex;
      // clearScene(false) darkens the screen for 1 second and only then empties the image slots.
      // The next entry must come later than that, or its new pictures would be removed with the
      // old ones.
      j.delayedCall([this] { showSub(); }, 1.1, key("showSub"));
      return;
    case ScriptEntry::Kind::Home:
      MK::traceCS(m.log(), "ViewBook", "POWROT");
      // Comes before the view change: it cancels this view's delayed calls and sets _subIndex back
      // to 0, so no pending step walks on behind the home screen.
      clearScene(true);
      if (m.content) m.content->changeView("home", "dontalign");
      if (m.rate) m.rate->show();
      return;
    case ScriptEntry::Kind::Unknown:
      MK::traceCS(m.log(), "ViewBook", MK::getFunctionName(), "entry skipped:", e.text);
      ++_subIndex;
      showSub();
      return;
    case ScriptEntry::Kind::End:
      // No line matches -1, so the end title gets the scene after the last break.
      playScene(-1);
      showEnd();
      return;
    case ScriptEntry::Kind::Line:
      playScene(e.number);
      if (e.number == 0) {
        showTitle(e.text);
      } else {
        showLine(e.number, e.text);
      }
      return;
  }
}

void ViewBook::showTitle(const std::string& text) {
  auto& j = m.juggler();
  // A curtain fade still running would go on changing the alpha set on the next line.
  if (btnBlack) j.removeTweens(btnBlack);
  raiseBlack(0);
  bg->setAlpha(0);
  // The cover is seen at full brightness while its title is read; the title's dark ring keeps
  // it legible over the picture.
  j.tween(bg, 1, {{props::alpha(bg), 1}});
  j.tween(bg, 5, {{props::y(bg), bg->y() - 100}});
  if (m.audio) m.audio->music(true, musicTrack);
  playNarration(0);
  setTitleText(text);
  prepareNextLine();
  tTitle->setPosition(static_cast<float>(centerX()), static_cast<float>(centerY()));
  tTitle->setScale(0.9f);
  tTitle->setAlpha(0);
  j.tween(tTitle, 1, {{props::alpha(tTitle), 1}});
  j.tween(tTitle, 5, {{props::scale(tTitle), 1.1}});
}

void ViewBook::showEnd() {
  auto& j = m.juggler();
  if (m.sd) m.sd->noctaBook(bookNumber(), "close");
  raiseBlack(0);
  if (m.audio) m.audio->music(false, "", 4);
  setTitleText(m.tpText("theEnd"));
  tTitle->setPosition(static_cast<float>(centerX()), static_cast<float>(centerY()));
  tTitle->setAlpha(0);
  j.tween(tTitle, 1, {{props::alpha(tTitle), 1}});
  // The end title has no narration whose end could move the script on, so a fixed 3 seconds does.
  j.delayedCall([this] { nextSub(); }, 3, key("nextSub"));
}

void ViewBook::showLine(int n, const std::string& text) {
  bg->setAlpha(1);
  // Started before the subtitle check, because the narration's end moves the story on even when no
  // text is shown.
  playNarration(n);
  if (!m.so || !m.so->readBool("isSub", true) || !tSub) return;
  auto it = align_array.find(n);
  tSub->setText(text);
  // The text must be set first: placing the label fits its rows to the field's content.
  placeSub(it == align_array.end() ? "" : it->second, text);
  tSub->setAlpha(0);
  addChild(tSub);
  m.juggler().tween(tSub, 1, {{props::alpha(tSub), 1}});
  if (auto recorded = recordedNarration(m.rt().recordings, name(), m.lng(), n)) {
    readAlong_.startWithWords(recorded->wordsPath, text);
  } else {
    readAlong_.start(narrationFile(n), text);
  }
  prepareNextLine();
}

void ViewBook::prepareNextLine() {
  auto* stage = m.rt().stage;
  if (!stage || !m.so || !m.so->readBool("isSub", true) || !tSub) return;
  for (std::size_t i = _subIndex + 1; i < sub_array.size(); ++i) {
    ScriptEntry e = ScriptEntry::parse(sub_array[i]);
    if (e.kind == ScriptEntry::Kind::End || e.kind == ScriptEntry::Kind::Home) return;
    if (e.kind != ScriptEntry::Kind::Line || e.number < 1) continue;
    if (!subNext_) subNext_ = makeSubLabel();
    subNext_->setText(e.text);
    const auto& field = subNext_->field();
    if (!field) return;
    // Laid out at the resolution the shown label has, before the rows are fitted to it.
    field->setDetachedResolution(stage->contentScaleFactor());
    auto code = align_array.find(e.number);
    fitSub(*subNext_, code == align_array.end() ? "" : code->second, e.text);
    m.textPreparer().prepare(*field, dynamic_cast<const engine::ShadowFilter*>(tSub->filter().get()));
    return;
  }
}

std::string ViewBook::narrationFile(int n) const {
  return name() + "/" + std::to_string(m.lng()) + "/" + std::to_string(n);
}

// Three things can end a line: the sound's callback, the fallback timer and the watch. They share
// narrationDone_, so whichever comes first advances the script and the others do nothing. The
// captured opening_ makes a callback from an earlier opening return without effect.
void ViewBook::playNarration(int n) {
  auto& j = m.juggler();
  j.removeDelayedCalls(key("narration"));
  narrationDone_ = false;
  unsigned opening = opening_;
  auto finished = [this, opening] {
    if (opening != opening_ || narrationDone_) return;
    narrationDone_ = true;
    m.juggler().removeDelayedCalls(key("narration"));
    nextSub();
  };
  std::string file = narrationFile(n);
  // With the narrator switched off the file still plays, at volume 0, so the lines keep their
  // timing.
  double volume = m.so && !m.so->readBool("isLector", true) ? 0 : 1;
  auto recorded = recordedNarration(m.rt().recordings, name(), m.lng(), n);
  bool asked = m.audio && (recorded ? m.audio->file1At(recorded->soundPath, volume, finished)
                                    : m.audio->file1(file, volume, finished));
  if (!asked) {
    MK::traceCS(m.log(), "ViewBook", MK::getFunctionName(), file, "not played");
    j.delayedCall(finished, narrationFallback, key("narration"));
    return;
  }
  watchNarration(opening);
}

void ViewBook::watchNarration(unsigned opening) {
  // The sound service only logs a file it cannot play and never reports its end; a channel
  // that is neither loading, playing nor paused while the line still waits has failed.
  m.juggler().repeatCall(
      [this, opening] {
        if (opening != opening_ || narrationDone_ || !m.audio) return;
        if (m.audio->isFileLoading(1) || m.audio->isFilePlaying(1) || m.audio->isFilePaused(1)) return;
        MK::traceCS(m.log(), "ViewBook", "watchNarration()", "narration failed at entry", _subIndex);
        unsigned again = opening_;
        // Ends this repeating check, so the failure is handled once. It must precede the new
        // delayed call, which uses the same key and would otherwise be removed too.
        m.juggler().removeDelayedCalls(key("narration"));
        m.juggler().delayedCall(
            [this, again] {
              if (again != opening_ || narrationDone_) return;
              narrationDone_ = true;
              nextSub();
            },
            narrationFallback, key("narration"));
      },
      0.25, 0, key("narration"));
}

void ViewBook::nextSub() {
  auto& j = m.juggler();
  readAlong_.stop();
  ++_subIndex;
  if (tTitle) j.tween(tTitle, 1, {{props::alpha(tTitle), 0}});
  if (tSub) {
    // A line shorter than its own fade-in must not leave two fades fighting over the label.
    j.removeTweens(tSub);
    // This fade carries the step to the next entry, also when the label is not on the stage.
    // Removing the label's tweens during this second stops the story, which is how
    // clearScene(true) halts it.
    j.tween(tSub, 1, {{props::alpha(tSub), 0}})->setOnComplete([this] { showSub(); });
  } else {
    // Without a label, a timer of the same length keeps the pace.
    j.delayedCall([this] { showSub(); }, 1, key("showSub"));
  }
}

}  // namespace pb
