// The recording session: the book's lines from its script, takes through the line capture,
// keeping through the line keeper, every step said as a phrase key and a log entry.
#include "app/books/BookRecorder.h"

#include <algorithm>

#include "app/Main.h"
#include "app/books/ScriptEntry.h"
#include "app/books/StoryScripts.h"
#include "app/utils/Audio.h"
#include "runtime/core/EventLog.h"
#include "runtime/host/Services.h"
#include "runtime/record/RecordingStore.h"

namespace pb {

namespace {

// The scene is the number of breaks passed so far: lines before the first break belong to scene 0,
// those after it to scene 1. Entries with a negative number are left out, since the number is what
// a recording is filed under.
std::vector<BookRecorder::Line> scriptLines(runtime::EventLog& log, const std::string& book, unsigned lng) {
  std::vector<BookRecorder::Line> lines;
  int scene = 0;
  for (const std::string& entry : StoryScripts::script(log, book, lng)) {
    const ScriptEntry e = ScriptEntry::parse(entry);
    if (e.kind == ScriptEntry::Kind::SceneBreak) ++scene;
    if (e.kind == ScriptEntry::Kind::Line && e.number >= 0) lines.push_back({e.number, scene, e.text});
  }
  return lines;
}

}  // namespace

// noMicrophone_ gives capture_ something to refer to where the host has no microphone. The keeper
// needs both the store and the queue; without it a take can be made, but keepTake() answers
// "recordNotSaved".
BookRecorder::BookRecorder(Main& main)
    : m(main),
      noMicrophone_("", [] { return 0.0; }),
      capture_(main.rt().microphone ? *main.rt().microphone : noMicrophone_) {
  if (main.rt().recordings && main.rt().queue)
    keeper_ = std::make_unique<runtime::LineKeeper>(main.log(), *main.rt().queue, *main.rt().recordings);
}

// A take still running is thrown away, not kept.
BookRecorder::~BookRecorder() {
  capture_.cancel();
}

// The language is fixed here for the whole session, so a later change of the program's language
// does not redirect takes to other keys. A book without recordable lines returns false and leaves
// no book open, the earlier one being closed already.
bool BookRecorder::open(const std::string& book) {
  close();
  language_ = m.lng();
  lines_ = scriptLines(m.log(), book, language_);
  if (lines_.empty()) return false;
  book_ = book;
  current_ = 0;
  message_.clear();
  m.log().write("recorder", {{"op", "open"}, {"book", book_}, {"lng", language_}, {"lines", lines_.size()}});
  return true;
}

// Lines already handed to the keeper are not called back: onKept() still logs them, and says
// nothing on screen because book_ no longer matches.
void BookRecorder::close() {
  capture_.cancel();
  if (m.audio) m.audio->stopFile1();
  lines_.clear();
  book_.clear();
  current_ = 0;
}

// Points into lines_, so it must not be held across open() or close().
const BookRecorder::Line* BookRecorder::currentLine() const {
  if (current_ < 0 || current_ >= static_cast<int>(lines_.size())) return nullptr;
  return &lines_[static_cast<std::size_t>(current_)];
}

// Out-of-range indexes stop at the ends: with 12 lines, 12 gives 11 and -1 gives 0. The empty
// check comes first because clamp needs a lower bound not above the upper one. A running take is
// dropped, as it belonged to the line being left.
void BookRecorder::select(int index) {
  if (lines_.empty()) return;
  capture_.cancel();
  if (m.audio) m.audio->stopFile1();
  current_ = std::clamp(index, 0, static_cast<int>(lines_.size()) - 1);
  message_.clear();
}

// Uses the session's language, whereas state() and deleteBook() use the program's current one.
runtime::RecordedLine BookRecorder::key(int number) const {
  return {book_, static_cast<int>(language_), number};
}

// Sets the phrase key for the screen and logs the same step, with the line number only when there
// is a current line.
void BookRecorder::say(const std::string& message, const std::string& op) {
  message_ = message;
  nlohmann::json fields = {{"op", op}, {"message", message}};
  if (const Line* line = currentLine()) fields["line"] = line->number;
  m.log().write("recorder", std::move(fields));
}

bool BookRecorder::start() {
  const Line* line = currentLine();
  if (!line) return false;
  // Silence comes before the capture starts, so the take does not pick up the program's own sound.
  // bringMusicBack() undoes it for the music, also after a failed start.
  quiet();
  std::string why;
  if (!capture_.start(why)) {
    m.log().trace("BookRecorder: " + why);
    say("recordNoMic", "start");
    return false;
  }
  say("recordRecording", "start");
  return true;
}

void BookRecorder::stop() {
  // AtLimit counts too, for a take that is full but not yet collected. In other states this does
  // nothing, so a second stop is harmless.
  if (capture_.state() != runtime::LineCapture::State::Recording &&
      capture_.state() != runtime::LineCapture::State::AtLimit)
    return;
  runtime::PcmMono take = capture_.finish();
  if (take.samples.empty()) {
    say("recordNothingHeard", "stop");
    return;
  }
  keepTake(std::move(take));
}

void BookRecorder::keepTake(runtime::PcmMono take) {
  const Line* line = currentLine();
  if (!keeper_ || !line) {
    say("recordNotSaved", "stop");
    return;
  }
  const std::string builtIn = m.rt().contentDir + "sounds/" + book_ + "/" + std::to_string(language_) + "/" +
                              std::to_string(line->number);
  // Said before the hand-over, so the outcome said by onKept() is not overwritten by it.
  say("recordKeeping", "stop");
  // Remembered so that onKept() can tell whether the line or its book was deleted while the take
  // was being kept.
  const unsigned before = erasures(key(line->number));
  keeper_->keep({key(line->number), std::move(take), builtIn + ".mp3", builtIn + ".words.json"},
                [this, before](const runtime::KeptLine& kept) { onKept(kept, before); });
}

namespace {

std::string bookKey(const runtime::RecordedLine& line) {
  return line.book + "/" + std::to_string(line.language);
}

// One level deeper than a book key ("book2/1/7" against "book2/1"), so both kinds share the
// erased_ table.
std::string lineKey(const runtime::RecordedLine& line) {
  return bookKey(line) + "/" + std::to_string(line.line);
}

}  // namespace

// Adds the deletions of the whole book and of this line. The counts only rise, so an unchanged sum
// means neither was deleted in between; one of each gives 2.
unsigned BookRecorder::erasures(const runtime::RecordedLine& line) const {
  unsigned n = 0;
  for (const std::string& k : {bookKey(line), lineKey(line)})
    if (auto it = erased_.find(k); it != erased_.end()) n += it->second;
  return n;
}

void BookRecorder::onKept(const runtime::KeptLine& kept, unsigned erasuresBefore) {
  // The deletion wins over the take that was under way: count 0 at the hand-over and 1 now means
  // that what the keeper has just saved is removed again.
  if (erasures(kept.key) != erasuresBefore) {
    if (m.rt().recordings) m.rt().recordings->removeLine(kept.key);
    m.log().write("recorder", {{"op", "discarded"}, {"line", kept.key.line}});
    return;
  }
  nlohmann::json fields = {{"op", "kept"},
                           {"line", kept.key.line},
                           {"saved", kept.saved.ok()},
                           {"aligned", kept.aligned},
                           {"seconds", kept.takeSeconds},
                           {"alignSeconds", kept.alignSeconds}};
  std::string message = "recordKept";
  if (kept.saved.outcome == runtime::SaveOutcome::Full) message = "recordFull";
  if (kept.saved.outcome == runtime::SaveOutcome::Failed) message = "recordNotSaved";
  fields["message"] = message;
  m.log().write("recorder", std::move(fields));
  // A line kept after the parent moved on says nothing over the line now shown.
  const Line* line = currentLine();
  if (kept.key.book != book_ || !line || line->number != kept.key.line) return;
  // The minute's limit is still what the parent needs to read once the line is kept.
  if (!(message == "recordKept" && message_ == "recordLimit")) message_ = message;
}

// Stops the music and every channel that audible() checks. The music's name is read before
// stopping it, and only while it plays, so a repeated call does not lose the name to bring back.
void BookRecorder::quiet() {
  if (!m.audio) return;
  if (m.audio->isMusicPlaying()) {
    silencedMusic_ = m.audio->musicName();
    m.audio->music(false, "", 0);
  }
  m.audio->stopSpan();
  m.audio->stopFile1();
  m.audio->stopFile2();
  m.audio->stopFile3();
}

// Loading counts as audible, which lets frame() stop a sound before it starts.
bool BookRecorder::audible() const {
  if (!m.audio) return false;
  if (m.audio->isMusicPlaying() || m.audio->isSpanPlaying()) return true;
  for (int k = 1; k <= 3; ++k)
    if (m.audio->isFilePlaying(k) || m.audio->isFileLoading(k)) return true;
  return false;
}

// Forgetting the name makes a second call do nothing; without audio the name stays.
void BookRecorder::bringMusicBack() {
  if (silencedMusic_.empty() || !m.audio) return;
  m.audio->music(true, silencedMusic_);
  silencedMusic_.clear();
}

void BookRecorder::frame() {
  // A sound asked for during the take (the home's welcome on its timer) is stopped while it is
  // still loading, before the mixer plays any of it.
  if (recording() && audible()) quiet();
  // The states before and after the step are compared so that the end of a take is handled once,
  // in the frame where it leaves Recording.
  const auto before = capture_.state();
  capture_.step();
  const auto now = capture_.state();
  if (before != runtime::LineCapture::State::Recording || now == before) return;
  if (now == runtime::LineCapture::State::AtLimit) {
    runtime::PcmMono take = capture_.finish();
    if (take.samples.empty()) {
      say("recordNothingHeard", "limit");
      return;
    }
    keepTake(std::move(take));
    // Must follow keepTake(), whose own "recordKeeping" would otherwise replace it. onKept() looks
    // for this message and leaves it standing when the line was kept.
    say("recordLimit", "limit");
  } else if (now == runtime::LineCapture::State::Lost) {
    // What was heard up to the loss is discarded; no partial take is kept.
    capture_.cancel();
    say("recordLost", "lost");
  }
}

// Refused during a take, which would record the playback. It plays on channel 1, the one select(),
// close() and deleteLine() stop.
bool BookRecorder::listen() {
  const Line* line = currentLine();
  if (!line || !m.rt().recordings || !m.audio || recording()) return false;
  auto sound = m.rt().recordings->usableSound(key(line->number));
  if (!sound) return false;
  return m.audio->file1At(*sound);
}

void BookRecorder::deleteLine() {
  const Line* line = currentLine();
  if (!line || !m.rt().recordings) return;
  if (m.audio) m.audio->stopFile1();
  // Counted even if nothing is stored yet: a take of this line still with the keeper then finds
  // the count changed and is discarded on arrival.
  ++erased_[lineKey(key(line->number))];
  m.rt().recordings->removeLine(key(line->number));
  say("recordDeleted", "delete");
}

bool BookRecorder::lineRecorded() const {
  const Line* line = currentLine();
  if (!line || !m.rt().recordings) return false;
  for (int n : m.rt().recordings->recordedLines(book_, static_cast<int>(language_)))
    if (n == line->number) return true;
  return false;
}

BookRecorder::BookState BookRecorder::state(const std::string& book) const {
  if (!m.rt().recordings) return BookState::None;
  const auto recorded = m.rt().recordings->recordedLines(book, static_cast<int>(m.lng()));
  if (recorded.empty()) return BookState::None;
  for (const Line& line : scriptLines(m.log(), book, m.lng())) {
    if (std::find(recorded.begin(), recorded.end(), line.number) == recorded.end()) return BookState::Partial;
  }
  return BookState::Complete;
}

void BookRecorder::deleteBook(const std::string& book) {
  if (!m.rt().recordings) return;
  if (book == book_) capture_.cancel();
  // The line number 0 is only a filler, as bookKey() does not use it. This one count covers the
  // takes of every line of the book still being kept.
  ++erased_[bookKey({book, static_cast<int>(m.lng()), 0})];
  m.rt().recordings->removeBook(book, static_cast<int>(m.lng()));
  m.log().write("recorder", {{"op", "deleteBook"}, {"book", book}, {"lng", m.lng()}});
}

// Without a keeper nothing can be pending, so the answer is true at once.
bool BookRecorder::waitForKeeping(int timeoutMs) {
  return !keeper_ || keeper_->waitIdle(timeoutMs);
}

// Runs one scripted step. False with `why` filled means the command could not be carried out or is
// unknown; for start, stop, listen and the other steps in the last chain, true means only that the
// step was called, and how it went is in the message and the log.
bool BookRecorder::command(const std::vector<std::string>& words, std::string& why) {
  const std::string& op = words.empty() ? std::string() : words[0];
  const std::string arg = words.size() > 1 ? words[1] : std::string();
  if (op == "open") {
    if (open(arg)) return true;
    why = "no book named '" + arg + "'";
    return false;
  }
  if (op == "delete-book") {
    // Without an argument the open book is meant.
    deleteBook(arg.empty() ? book_ : arg);
    return true;
  }
  if (op == "wait") {
    if (waitForKeeping(60000)) return true;
    why = "the lines were not kept within a minute";
    return false;
  }
  // The commands above work without an open book; those below act on its lines.
  if (!isOpen()) {
    why = "no book is open for recording";
    return false;
  }
  if (op == "line") {
    for (std::size_t i = 0; i < lines_.size(); ++i) {
      if (std::to_string(lines_[i].number) == arg) {
        select(static_cast<int>(i));
        return true;
      }
    }
    why = "the book has no line " + arg;
    return false;
  }
  if (op == "next")
    next();
  else if (op == "previous")
    previous();
  else if (op == "start")
    start();
  else if (op == "stop")
    stop();
  else if (op == "listen")
    listen();
  else if (op == "delete")
    deleteLine();
  else if (op == "close") {
    // The script's session ends as the recording screens close.
    close();
    // close() leaves the music silent, so it is brought back separately.
    bringMusicBack();
  } else {
    why = "unknown: open BOOK, line N, next, previous, start, stop, listen, delete, delete-book, wait, close";
    return false;
  }
  return true;
}

}  // namespace pb
