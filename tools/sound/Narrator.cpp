// espeak-ng says where each word it reads begins; Pico says nothing of the kind through its
// interface (its text marks never leave the engine), so a Pico line is timed by a reference whose
// word times are known: the same voice saying each word alone between breaks (read off its
// silences, then closed up), or, where those silences do not part the words, espeak-ng's
// rendering of the line. The two are aligned on their spectra and the word times carried across.
#include "Narrator.h"

#include <algorithm>
#include <chrono>
#include <cmath>

#include "Dsp.h"
#include "PacedTake.h"
#include "SpeechLevels.h"
#include "runtime/speech/RateConverter.h"
#include "runtime/speech/WordAligner.h"

namespace pb::sound {

namespace {

constexpr double kSpeechRms = 0.15;  // about -16.5 dBFS over the speech of a line
constexpr float kCeiling = 0.8f;     // peaks, with room for the encoder's overshoot (up to 1 dB)
constexpr double kLead = 0.12, kTail = 0.3, kShortest = 1.05;  // seconds
constexpr int kOutputRate = 44100;
constexpr int kWordBreakMs = 400;      // between the words of a Pico reference
constexpr double kWordGapMs = 300;     // what of it is surely silence (a stop's closure is shorter)
constexpr double kWordSilenceDb = 30;  // under the loudest 10 ms, as the aligner has it
constexpr double kJoinMs = 60;         // of silence between two words of the closed-up reference

// Female voices with a breathy, rounded tone; espeak-ng's pitch a little lower than the library's
// default and the melody a little wider, as a grown-up reads to a child. Pico's voices are its
// own recordings of women reading; their speed levels start each language near the band.
const NarratorVoice kVoices[] = {
    {{"pl+f2", 42, 64}, {300, 550, 400}, 169, {}, 100},
    {{"en+f2", 40, 66}, {300, 550, 400}, 102, {"en-US", "lh0"}, 59},
    {{"es+f2", 42, 64}, {300, 550, 400}, 115, {"es-ES", "zl0"}, 69},
    {{"fr+f2", 42, 62}, {300, 550, 400}, 102, {"fr-FR", "nk0"}, 52},
    {{"pt-BR+f2", 42, 64}, {300, 550, 400}, 124, {}, 100},
    {{"de+f2", 40, 64}, {300, 550, 400}, 118, {"de-DE", "gl0"}, 67},
    {{"it+f2", 42, 66}, {300, 550, 400}, 130, {"it-IT", "cm0"}, 72},
    {{"ar+f2", 40, 60}, {300, 550, 400}, 181, {}, 100},
};

struct Range {
  size_t from, to;  // library samples, to one past the end
};

// Where each word of the subtitle sounds in an espeak-ng take. The library reports the start of
// each word it reads; it may read two short words as one ("na nim"), so a word without an event
// shares the sound of the word it was read with, in proportion to their letters.
std::vector<Range> espeakRanges(const Take& take, const SpeechText& text) {
  const std::vector<WordSpan>& spans = text.spans();
  const size_t n = spans.size();
  const size_t unknown = static_cast<size_t>(-1);
  std::vector<size_t> start(n, unknown);
  for (const Utterance::Word& w : take.events) {
    for (size_t p = w.position; p < w.position + std::max<size_t>(1, w.length); ++p) {
      const int index = text.wordAt(p);
      if (index < 0) continue;
      size_t& s = start[static_cast<size_t>(index)];
      s = std::min(s, w.sample);
      break;
    }
  }
  // Groups of words read as one: a word with an event and the event-less words after it (the
  // ones before the first event join the first group).
  std::vector<size_t> heads;
  for (size_t w = 0; w < n; ++w)
    if (start[w] != unknown && (heads.empty() || start[w] >= start[heads.back()])) heads.push_back(w);
  if (heads.empty()) {
    heads.push_back(0);
    start[0] = take.first;
  }
  const int loud = levels::threshold(take.samples);
  std::vector<Range> out(n);
  for (size_t g = 0; g < heads.size(); ++g) {
    const size_t begin = g == 0 ? 0 : heads[g], end = g + 1 < heads.size() ? heads[g + 1] : n;
    const size_t from = std::max(start[heads[g]], take.first);
    const size_t to =
        std::max(from + 1, g + 1 < heads.size() ? std::min(start[heads[g + 1]], take.last) : take.last);
    size_t a = from, b = to;
    levels::audible(take.samples, loud, from, to, a, b);
    size_t letters = 0;
    for (size_t w = begin; w < end; ++w) letters += spans[w].count;
    size_t at = a, done = 0;
    for (size_t w = begin; w < end; ++w) {
      done += spans[w].count;
      const size_t next = w + 1 == end ? b : a + (b - a) * done / std::max<size_t>(1, letters);
      out[w] = {at, std::max(next, at + 1)};
      at = out[w].to;
    }
  }
  return out;
}

// The words of a take said one by one with breaks between them: the stretches of sound between
// the silences of kWordGapMs or more. Empty when there are not as many stretches as words (a
// word that holds such a silence itself, or two that ran together).
std::vector<Range> wordsBySilence(const Take& take, size_t words) {
  const size_t frame = static_cast<size_t>(take.rate / 100);
  const size_t frames = take.samples.size() / frame;
  std::vector<double> db(frames);
  for (size_t f = 0; f < frames; ++f) {
    double sum = 0;
    for (size_t i = f * frame; i < (f + 1) * frame; ++i)
      sum += static_cast<double>(take.samples[i]) * take.samples[i];
    db[f] = 10.0 * std::log10(sum / static_cast<double>(frame) / (32768.0 * 32768.0) + 1e-12);
  }
  if (frames == 0) return {};
  const double silence = *std::max_element(db.begin(), db.end()) - kWordSilenceDb;
  const size_t first = take.first / frame, last = std::min(frames, take.last / frame + 1);
  const size_t shortest = static_cast<size_t>(kWordGapMs / 10);
  std::vector<std::pair<size_t, size_t>> gaps;  // samples
  for (size_t f = first; f < last;) {
    if (db[f] > silence) {
      ++f;
      continue;
    }
    size_t g = f;
    while (g < last && db[g] <= silence) ++g;
    if (g - f >= shortest && g < last) gaps.emplace_back(f * frame, g * frame);
    f = g;
  }
  if (gaps.size() + 1 != words) return {};
  const int loud = levels::threshold(take.samples);
  std::vector<Range> out;
  for (size_t w = 0; w < words; ++w) {
    size_t from = w == 0 ? take.first : gaps[w - 1].second, to = w + 1 == words ? take.last : gaps[w].first;
    size_t a = from, b = to;
    if (levels::audible(take.samples, loud, from, to, a, b)) {
      from = a;
      to = b;
    }
    out.push_back({from, std::max(to, from + 1)});
  }
  return out;
}

// The words said one by one, moved close together: each break cut to kJoinMs of silence, so
// the reference runs on as the line does and only the line's own pauses are left to the warp.
// The ranges follow the words.
Take closeUp(const Take& take, std::vector<Range>& words) {
  Take out;
  out.rate = take.rate;
  out.setting = take.setting;
  const size_t join = static_cast<size_t>(take.rate * kJoinMs / 1000);
  const size_t margin = join / 2;
  out.samples.assign(join, 0);
  for (Range& w : words) {
    const size_t from = w.from > margin ? w.from - margin : 0,
                 to = std::min(take.samples.size(), w.to + margin);
    const size_t at = out.samples.size() + (w.from - from);
    out.samples.insert(out.samples.end(), take.samples.begin() + static_cast<long>(from),
                       take.samples.begin() + static_cast<long>(to));
    w = {at, at + (w.to - w.from)};
  }
  out.samples.insert(out.samples.end(), join, 0);
  out.first = words.front().from;
  out.last = words.back().to;
  return out;
}

std::vector<float> toFloat(const std::vector<short>& s, size_t from = 0, size_t to = SIZE_MAX) {
  to = std::min(to, s.size());
  std::vector<float> out;
  out.reserve(to > from ? to - from : 0);
  for (size_t i = from; i < to; ++i) out.push_back(static_cast<float>(s[i]) / 32768.0f);
  return out;
}

// The words of the reference carried onto the take, each trimmed to where the take sounds.
std::vector<Range> alignedRanges(const Take& reference, const std::vector<Range>& words, const Take& take,
                                 std::string& error) {
  namespace speech = runtime::speech;
  std::vector<speech::WordTime> known;
  for (const Range& r : words)
    known.push_back(
        {static_cast<double>(r.from) / reference.rate, static_cast<double>(r.to) / reference.rate});
  const std::vector<float> ref = toFloat(reference.samples), said = toFloat(take.samples);
  const std::vector<speech::WordTime> found =
      speech::WordAligner::align({ref, reference.rate}, known, {said, take.rate}, error);
  if (found.size() != words.size()) return {};
  const int loud = levels::threshold(take.samples);
  std::vector<Range> out;
  size_t floor = take.first;
  for (const speech::WordTime& t : found) {
    size_t from = std::max(floor, static_cast<size_t>(std::lround(t.start * take.rate)));
    size_t to = std::min(take.last, static_cast<size_t>(std::lround(t.end * take.rate)));
    to = std::max(to, from + 1);
    size_t a = from, b = to;
    if (levels::audible(take.samples, loud, from, to, a, b)) {
      from = a;
      to = b;
    }
    out.push_back({from, to});
    floor = to;
  }
  // The line's first word begins where its sound does and the last ends where it falls silent,
  // as in a voice that times its own words.
  if (!out.empty()) {
    out.front().from = std::min(take.first, out.front().to - 1);
    out.back().to = std::max(take.last, out.back().from + 1);
  }
  return out;
}

// The speech of a take at the shipped rate and level, with its short silences at both ends, and
// its word ranges in milliseconds of that file.
void finish(const Take& take, const std::vector<Range>& ranges, const SpeechText& text, Narration& out) {
  // Keep a margin, so the soft start of a fricative or the fade of a vowel is not cut.
  const size_t margin = static_cast<size_t>(take.rate / 40);
  const size_t cutFirst = take.first - std::min(margin, take.first);
  const size_t cutLast = std::min(take.samples.size(), take.last + margin);
  AudioBuffer& sound = out.sound;
  sound.rate = kOutputRate;
  sound.channels = 1;
  sound.samples = runtime::speech::RateConverter(take.rate, kOutputRate)
                      .convert(toFloat(take.samples, cutFirst, cutLast));
  // A steady loudness line after line: gain to the target, then the few loud syllables limited.
  for (int pass = 0; pass < 2; ++pass) {
    const double r = sound.rms();
    if (r > 0)
      for (float& s : sound.samples) s = static_cast<float>(s * kSpeechRms / r);
    dsp::limit(sound.samples, kCeiling, static_cast<size_t>(0.002 * sound.rate), 0.06, sound.rate);
  }
  sound.fadeEdges(0.004, 0.01);
  const size_t lead = static_cast<size_t>(kLead * sound.rate);
  size_t tail = static_cast<size_t>(kTail * sound.rate);
  const size_t shortest = static_cast<size_t>(kShortest * sound.rate);
  if (sound.frames() + lead + tail < shortest) tail = shortest - sound.frames() - lead;
  sound.samples.insert(sound.samples.begin(), lead, 0.0f);
  sound.samples.insert(sound.samples.end(), tail, 0.0f);

  // Library samples to milliseconds of the finished file: the cut, the rate, the lead.
  auto ms = [&](size_t librarySample) {
    const double seconds = kLead + static_cast<double>(librarySample - cutFirst) / take.rate;
    return std::lround(seconds * 1000.0);
  };
  for (size_t w = 0; w < ranges.size(); ++w) {
    WordTiming t;
    t.startMs = ms(ranges[w].from);
    t.endMs = std::max(t.startMs + 1, ms(ranges[w].to));
    t.span = text.spans()[w];
    out.words.push_back(t);
  }
}

}  // namespace

const NarratorVoice& Narrator::voiceOf(int language) {
  return kVoices[language >= 1 && language <= 8 ? language - 1 : 1];
}

Narrator::Narrator(int language, std::map<std::string, std::string> hints)
    : _voice(voiceOf(language)), _hints(std::move(hints)) {}

Narrator::Narrator(NarratorVoice voice, std::map<std::string, std::string> hints)
    : _voice(std::move(voice)), _hints(std::move(hints)) {}

Narration Narrator::narrate(const std::string& subtitle, std::string& error) const {
  Narration out;
  const SpeechText text(subtitle, _hints, _voice.pauses);
  const size_t wordCount = text.spans().size();
  if (wordCount == 0) {
    error = "the line has no words to speak";
    return out;
  }
  Speaker& speaker = Speaker::instance();

  // A name the library takes for another language's word is read in that language's voice.
  const std::string phonemes = speaker.phonemes(text.plain(), _voice.voice, error);
  if (phonemes.find('(') != std::string::npos) {
    std::string words;
    for (size_t w = 0; w < wordCount; ++w)
      if (speaker.phonemes(text.spoken(w), _voice.voice, error).find('(') != std::string::npos)
        words += (words.empty() ? "\"" : ", \"") + text.spoken(w) + "\"";
    error = "the voice " + _voice.voice.name + " would switch language for " +
            (words.empty() ? std::string("a word") : words) + " (" + phonemes +
            "); give it a pronunciation hint";
    return out;
  }

  if (!_voice.usesPico()) {
    const Take take = espeakTake(text, _voice, error);
    if (take.samples.empty()) return out;
    out.wordsPerMinute = take.pace;
    out.rate = take.setting;
    finish(take, espeakRanges(take, text), text, out);
    return out;
  }
  const Take take = picoTake(text, _voice, error);
  if (take.samples.empty()) return out;
  const auto started = std::chrono::steady_clock::now();
  // The reference is the same voice saying each word alone, which differs from the line only in
  // its pauses; where its silences do not part the words as they should, espeak-ng's rendering,
  // which reports its words, is the reference instead.
  Take reference = picoWordByWord(text, _voice, take.setting, kWordBreakMs, error);
  std::vector<Range> known =
      reference.samples.empty() ? std::vector<Range>{} : wordsBySilence(reference, wordCount);
  if (!known.empty()) reference = closeUp(reference, known);
  if (known.empty()) {
    reference = espeakTake(text, _voice, error);
    if (reference.samples.empty()) return out;
    known = espeakRanges(reference, text);
  }
  std::vector<Range> ranges = alignedRanges(reference, known, take, error);
  out.alignSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
  if (ranges.size() != wordCount) {
    if (error.empty()) error = "the words could not be aligned";
    return out;
  }
  out.wordsPerMinute = take.pace;
  out.rate = take.setting;
  finish(take, ranges, text, out);
  return out;
}

std::string Narrator::timingsJson(const std::vector<WordTiming>& words) {
  std::string out = "[";
  for (size_t i = 0; i < words.size(); ++i) {
    const WordTiming& w = words[i];
    out += (i ? ",[" : "[") + std::to_string(w.startMs) + "," + std::to_string(w.endMs) + "," +
           std::to_string(w.span.first) + "," + std::to_string(w.span.count) + "]";
  }
  return out + "]\n";
}

}  // namespace pb::sound
