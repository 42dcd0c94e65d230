// Keeps a recorded line off the main thread: the take is brought to the built-in narrator's
// loudness and saved, then aligned to the built-in line of the same text, whose word times are
// known, and its words file written beside it in the content's format. The outcome comes back
// on the main thread.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "runtime/core/WorkerPool.h"
#include "runtime/record/RecordingStore.h"

namespace pb::runtime {

class MainThreadQueue;

struct LineToKeep {
  RecordedLine key;
  PcmMono take;                // trimmed
  std::string referenceSound;  // the built-in line's sound file
  std::string referenceWords;  // its words file; empty when the line has none (its title)
};

struct KeptLine {
  RecordedLine key;
  SaveResult saved;      // the sound
  bool aligned = false;  // and its words file written
  std::string why;       // why not, for the trace log
  double takeSeconds = 0;
  double alignSeconds = 0;  // the worker's time for decoding, aligning and writing the words
};

class LineKeeper {
 public:
  using Done = std::function<void(const KeptLine&)>;

  LineKeeper(EventLog& log, MainThreadQueue& queue, RecordingStore& store);
  // Finishes the line being kept; lines still queued are dropped (they were never reported kept).
  ~LineKeeper();

  // Queues the line; `done` runs on the main thread once it is kept or failed.
  void keep(LineToKeep line, Done done);
  // Lines queued or being kept.
  std::size_t busy() const { return workers_.busy(); }
  bool waitIdle(int timeoutMs) const { return workers_.waitIdle(timeoutMs); }

  // The whole keeping of one line, on the calling thread (the worker's job; tests call it too).
  static KeptLine keepNow(EventLog& log, RecordingStore& store, const LineToKeep& line);

 private:
  EventLog& log_;
  MainThreadQueue& queue_;
  RecordingStore& store_;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
  WorkerPool workers_;
};

}  // namespace pb::runtime
