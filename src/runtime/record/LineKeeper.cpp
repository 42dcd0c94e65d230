// One job per line: the reference decoded, the take matched, saved, aligned, its words written.
#include "runtime/record/LineKeeper.h"

#include <chrono>
#include <cmath>
#include <nlohmann/json.hpp>

#include "runtime/core/EventLog.h"
#include "runtime/core/MainThreadQueue.h"
#include "runtime/record/LoudnessMatch.h"
#include "runtime/sound/AudioDecoder.h"
#include "runtime/speech/WordAligner.h"
#include "runtime/storage/BoundedFile.h"

namespace pb::runtime {

namespace {

// Turns a recorded take into a stored line on a worker and reports the result through the main
// thread's queue. keep() submits the job and keepNow() does the work: it decodes the built-in
// line, matches the take's loudness to it, saves the sound, then aligns the known words to the
// take and saves their new times. Saving the sound comes before aligning, so a line whose words
// cannot be placed is still kept, with `aligned` unset and the reason in `why`.
constexpr std::size_t kMaxWordsBytes = 64 * 1024;

// One row of the built-in words file, its times turned from milliseconds into seconds: [1500,
// 1900, 4, 5] becomes 1.5 to 1.9 s, first 4, count 5.
struct ReferenceWord {
  speech::WordTime time;
  int first = 0, count = 0;  // the subtitle's code points, carried over unchanged
};

struct Reference {
  std::vector<float> samples;  // mono
  int rate = 0;
  std::vector<ReferenceWord> words;
};

bool readReferenceWords(const std::string& path, std::vector<ReferenceWord>& out, std::string& why) {
  std::string text;
  const FileReadResult read = readBoundedFile(path, kMaxWordsBytes, text);
  if (!read.ok()) {
    why = "the built-in words: " + read.why;
    return false;
  }
  // Parsing with exceptions off yields a discarded value for malformed text, which fails the array
  // check below like any other non-array.
  const auto json = nlohmann::json::parse(text, nullptr, false);
  if (!json.is_array()) {
    why = "the built-in words are not a JSON array";
    return false;
  }
  for (const auto& e : json) {
    if (!e.is_array() || e.size() != 4 || !e[0].is_number_integer() || !e[1].is_number_integer() ||
        !e[2].is_number_integer() || !e[3].is_number_integer()) {
      why = "the built-in words are not [start, end, first, count] rows";
      return false;
    }
    ReferenceWord w;
    w.time = {e[0].get<int>() / 1000.0, e[1].get<int>() / 1000.0};
    w.first = e[2].get<int>();
    w.count = e[3].get<int>();
    out.push_back(w);
  }
  return true;
}

// Fills `ref` from the built-in sound and its words. An empty words path is a success with no
// words, while an unreadable words file fails the whole reference, so keepNow() then skips the
// loudness match too.
bool readReference(const LineToKeep& line, Reference& ref, std::string& why) {
  const DecodedSound decoded = AudioDecoder::decode(line.referenceSound);
  if (!decoded.buffer) {
    why = "the built-in line: " + decoded.error;
    return false;
  }
  const SoundBuffer& b = *decoded.buffer;
  ref.rate = SoundBuffer::kRate;
  ref.samples.resize(static_cast<std::size_t>(b.frames()));
  for (std::size_t i = 0; i < ref.samples.size(); ++i) {
    float sum = 0;
    for (int c = 0; c < b.channels; ++c)
      sum += b.samples[i * static_cast<std::size_t>(b.channels) + static_cast<std::size_t>(c)];
    // Averages the channels and scales to -1..1: a stereo frame of 16384 and 0 becomes 0.25.
    ref.samples[i] = sum / (32768.0f * static_cast<float>(b.channels));
  }
  return line.referenceWords.empty() || readReferenceWords(line.referenceWords, ref.words, why);
}

// The content's format; the times rounded to the millisecond, kept in order and each word at
// least a millisecond long, as the reader requires.
std::string wordsJson(const std::vector<ReferenceWord>& ref, const std::vector<speech::WordTime>& found) {
  nlohmann::json rows = nlohmann::json::array();
  long previousEnd = 0;
  for (std::size_t w = 0; w < found.size(); ++w) {
    // Rounding or overlap can put a start before the previous end, so it is pushed forward: after
    // a word ending at 250 ms, one found at 240 to 250 ms is written as 250 to 251.
    const long start = std::max(previousEnd, std::lround(found[w].start * 1000));
    const long end = std::max(start + 1, std::lround(found[w].end * 1000));
    rows.push_back({start, end, ref[w].first, ref[w].count});
    previousEnd = end;
  }
  return rows.dump();
}

}  // namespace

LineKeeper::LineKeeper(EventLog& log, MainThreadQueue& queue, RecordingStore& store)
    : log_(log), queue_(queue), store_(store), workers_(log, 1) {}

LineKeeper::~LineKeeper() {
  *alive_ = false;
}

void LineKeeper::keep(LineToKeep line, Done done) {
  auto shared = std::make_shared<LineToKeep>(std::move(line));
  // Runs on the worker and only posts the result. The posted function holds its own share of the
  // flag, which the destructor clears, so a result arriving after the keeper is gone is dropped
  // without calling `done`.
  auto report = [this, alive = alive_, done](KeptLine kept) {
    queue_.post([alive, done, kept = std::move(kept)] {
      if (*alive && done) done(kept);
    });
  };
  workers_.submit([this, shared, report] { report(keepNow(log_, store_, *shared)); },
                  [shared, report](const std::string& what) {
                    // A job that ends in an error still reports, with the line's key and the error
                    // text, so the caller is not left waiting.
                    KeptLine failed;
                    failed.key = shared->key;
                    failed.saved = {SaveOutcome::Failed, what};
                    report(failed);
                  });
}

KeptLine LineKeeper::keepNow(EventLog& log, RecordingStore& store, const LineToKeep& line) {
  const auto began = std::chrono::steady_clock::now();
  KeptLine kept;
  kept.key = line.key;
  kept.takeSeconds = line.take.seconds();
  Reference ref;
  std::string why;
  const bool haveReference = readReference(line, ref, why);
  // Without the built-in line the take is kept at its own level and lights nothing.
  const PcmMono take =
      haveReference ? matchLoudness(line.take, speechLevelDb(ref.samples, ref.rate)) : line.take;
  // A words file of an earlier take would light this one wrongly.
  store.removeWords(line.key);
  kept.saved = store.saveSound(line.key, take);
  // Without a saved sound there is nothing for word times to belong to, so aligning is skipped.
  if (!kept.saved.ok()) {
    kept.why = kept.saved.why;
    return kept;
  }
  if (!haveReference || ref.words.empty()) {
    kept.why = haveReference ? "the built-in line has no words" : why;
  } else {
    std::vector<speech::WordTime> known;
    for (const ReferenceWord& w : ref.words) known.push_back(w.time);
    const std::vector<float> said = toFloat(take.samples);
    const auto found = speech::WordAligner::align({ref.samples, ref.rate}, known, {said, take.rate}, why);
    // wordsJson() pairs both lists by index, so it may run only when each known word has a found
    // time.
    if (found.size() != known.size()) {
      kept.why = "not aligned: " + why;
    } else {
      const SaveResult words = store.saveWords(line.key, wordsJson(ref.words, found));
      kept.aligned = words.ok();
      if (!words.ok()) kept.why = "words not saved: " + words.why;
    }
  }
  // Measured from the start of the job, so it includes decoding, loudness matching and saving as
  // well as aligning.
  kept.alignSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
  if (!kept.why.empty()) log.trace("LineKeeper: " + store.soundPath(line.key) + ": " + kept.why);
  return kept;
}

}  // namespace pb::runtime
