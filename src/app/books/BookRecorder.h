// A parent recording a book: the book's lines in the current language one at a time, a take of
// the line from the microphone (start, stop, at most a minute), kept on a worker with its word
// times, listened back, recorded again or deleted. What happens is said in `message()` (a key
// of the phrase table) and in the event log as "recorder" entries, which name lines and
// outcomes only: a recording never leaves the device.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "runtime/record/FileMicrophone.h"
#include "runtime/record/LineCapture.h"
#include "runtime/record/LineKeeper.h"

namespace pb {

class Main;

class BookRecorder {
 public:
  enum class BookState { None, Partial, Complete };

  struct Line {
    int number = 0;  // the script's line number (0: the title)
    int scene = 0;   // the scene it is shown in (0: the cover)
    std::string text;
  };

  explicit BookRecorder(Main& main);
  ~BookRecorder();
  BookRecorder(const BookRecorder&) = delete;
  BookRecorder& operator=(const BookRecorder&) = delete;

  // Opens `book` ("book1" ...) in the current language at its first line; false for a book
  // with no script.
  bool open(const std::string& book);
  void close();
  bool isOpen() const { return !lines_.empty(); }
  const std::string& book() const { return book_; }
  const std::vector<Line>& lines() const { return lines_; }
  int current() const { return current_; }
  const Line* currentLine() const;
  void select(int index);
  void next() { select(current_ + 1); }
  void previous() { select(current_ - 1); }

  // Starts a take of the current line; false (with the message) when there is no microphone.
  bool start();
  // Ends the take and keeps it; a take of silence only is not kept.
  void stop();
  bool recording() const { return capture_.state() == runtime::LineCapture::State::Recording; }
  double level() const { return capture_.level(); }
  double seconds() const { return capture_.seconds(); }
  // Plays the current line's recording; false when it has none.
  bool listen();
  // Deletes the current line's recording.
  void deleteLine();

  // Whether the current line has a recording, and how far each book is in the current language.
  bool lineRecorded() const;
  BookState state(const std::string& book) const;
  void deleteBook(const std::string& book);

  // Lines being kept; waitForKeeping blocks until they are (the harness's "record wait").
  std::size_t keeping() const { return keeper_ ? keeper_->busy() : 0; }
  bool waitForKeeping(int timeoutMs);

  // The phrase key of what happened last ("recordKept", "recordNoMic" ...), empty for nothing.
  const std::string& message() const { return message_; }

  // Once a frame: follows the take, its limit and the device.
  void frame();
  // The music a take silenced starts again (the recording screens closed); nothing when no
  // take silenced it.
  void bringMusicBack();
  // The harness's "record ..." commands; false with the reason when not understood.
  bool command(const std::vector<std::string>& words, std::string& why);

 private:
  runtime::RecordedLine key(int number) const;
  void say(const std::string& message, const std::string& op);
  void keepTake(runtime::PcmMono take);
  // `erasuresBefore`: the line's erasures when it was queued; one since means the parent
  // deleted it while it was being kept, and the kept files go too.
  void onKept(const runtime::KeptLine& kept, unsigned erasuresBefore);
  unsigned erasures(const runtime::RecordedLine& line) const;
  // Nothing of the application's own may sound into the microphone: the music, the welcome
  // and gate voices, scene sounds and a held span stop at once.
  void quiet();
  bool audible() const;

  Main& m;
  // Heard when the services bring no microphone (a test's bare services): none at all.
  runtime::FileMicrophone noMicrophone_;
  runtime::LineCapture capture_;
  std::unique_ptr<runtime::LineKeeper> keeper_;
  std::string book_;
  unsigned language_ = 0;
  std::vector<Line> lines_;
  int current_ = 0;
  std::string message_;
  std::string silencedMusic_;  // the track a take stopped, until it is brought back
  // Deletions so far, by "book/language" and "book/language/line".
  std::map<std::string, unsigned> erased_;
};

}  // namespace pb
