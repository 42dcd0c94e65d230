// The pace is measured over the speech alone: words of the subtitle over the time from the first
// to the last sound, less the pauses between phrases. The synthesiser's own rate setting only steers
// towards it (pauses and long words make the two differ), so a line is spoken again with a
// corrected rate until its pace lies in the band.
#include "Narrator.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "Dsp.h"

namespace pb::sound {

namespace {

constexpr int kQuietest = 200;                // library samples (of 32768) that always count as silence
constexpr int kMinRate = 80, kMaxRate = 360;  // library words a minute
constexpr double kGapUnitMs = 50;             // about one step of word gap at the slowest rate
constexpr int kAttempts = 6;
constexpr double kSpeechRms = 0.15;  // about -16.5 dBFS over the speech of a line
constexpr float kCeiling = 0.8f;     // peaks, with room for the encoder's overshoot (up to 1 dB)
constexpr double kLead = 0.12, kTail = 0.3, kShortest = 1.05;  // seconds

// Female variants with a breathy, rounded tone; the pitch a little lower than the library's
// default and the melody a little wider, as a grown-up reads to a child.
const NarratorVoice kVoices[] = {
    {{"pl+f2", 42, 64}, {300, 550, 400}, 169},    {{"en+f2", 40, 66}, {300, 550, 400}, 102},
    {{"es+f2", 42, 64}, {300, 550, 400}, 115},    {{"fr+f2", 42, 62}, {300, 550, 400}, 102},
    {{"pt-BR+f2", 42, 64}, {300, 550, 400}, 124}, {{"de+f2", 40, 64}, {300, 550, 400}, 118},
    {{"it+f2", 42, 66}, {300, 550, 400}, 130},    {{"ar+f2", 40, 60}, {300, 550, 400}, 181},
};

// What counts as sound: above 1 % of the utterance's peak (-40 dB), as a listener's meter would
// have it, so the faint echo of the voice after its last word is not taken for speech.
int threshold(const std::vector<short>& s) {
  int peak = 0;
  for (short v : s) peak = std::max(peak, std::abs(static_cast<int>(v)));
  return std::max(kQuietest, peak / 100);
}

// First and one past the last audible sample of [from, to); false when all of it is quiet.
bool audible(const std::vector<short>& s, int loud, size_t from, size_t to, size_t& first, size_t& last) {
  to = std::min(to, s.size());
  auto heard = [&](short v) { return std::abs(static_cast<int>(v)) > loud; };
  size_t a = from;
  while (a < to && !heard(s[a])) ++a;
  if (a >= to) return false;
  size_t b = to;
  while (b > a && !heard(s[b - 1])) --b;
  first = a;
  last = b;
  return true;
}

// Samples of [from, to) that lie in pauses: runs of at least 150 ms in which no 10 ms frame is
// heard. A shorter silence (a stop before its burst, the joint of two words) belongs to speaking;
// a longer one is a pause between phrases, which the pace leaves out, so a line of dialogue is not
// read faster to pay for the pauses its punctuation asks for.
size_t pauseSamples(const std::vector<short>& s, int loud, size_t from, size_t to, int rate) {
  const size_t frame = static_cast<size_t>(rate / 100);
  const size_t shortest = static_cast<size_t>(rate * 0.15);
  size_t quiet = 0, total = 0;
  for (size_t at = from; frame > 0 && at + frame <= std::min(to, s.size()); at += frame) {
    bool heard = false;
    for (size_t i = at; i < at + frame && !heard; ++i) heard = std::abs(static_cast<int>(s[i])) > loud;
    if (!heard) {
      quiet += frame;
      continue;
    }
    if (quiet >= shortest) total += quiet;
    quiet = 0;
  }
  return total;
}

double paceOf(size_t words, size_t samples, int rate) {
  return samples > 0 ? static_cast<double>(words) * 60.0 * rate / static_cast<double>(samples) : 0.0;
}

struct Range {
  size_t from, to;  // library samples, to one past the end
};

// Where each word of the subtitle sounds, in library samples. The library reports the start of
// each word it reads; it may read two short words as one ("na nim"), so a word without an event
// shares the sound of the word it was read with, in proportion to their letters.
std::vector<Range> wordRanges(const Utterance& u, const SpeechText& text, size_t first, size_t last) {
  const std::vector<WordSpan>& spans = text.spans();
  const size_t n = spans.size();
  const size_t unknown = static_cast<size_t>(-1);
  std::vector<size_t> start(n, unknown);
  for (const Utterance::Word& w : u.words) {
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
    start[0] = first;
  }
  const int loud = threshold(u.samples);
  std::vector<Range> out(n);
  for (size_t g = 0; g < heads.size(); ++g) {
    const size_t begin = g == 0 ? 0 : heads[g], end = g + 1 < heads.size() ? heads[g + 1] : n;
    const size_t from = std::max(start[heads[g]], first);
    const size_t to = std::max(from + 1, g + 1 < heads.size() ? std::min(start[heads[g + 1]], last) : last);
    size_t a = from, b = to;
    audible(u.samples, loud, from, to, a, b);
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

}  // namespace

const NarratorVoice& Narrator::voiceOf(int language) {
  return kVoices[language >= 1 && language <= 8 ? language - 1 : 1];
}

Narrator::Narrator(int language, std::map<std::string, std::string> hints)
    : _voice(voiceOf(language)), _hints(std::move(hints)) {}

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

  // Lines inside the band keep the pace the language's rate gives them, so the narrator does
  // not sound metronomic; a line outside it is spoken again, aimed a little inside its edge.
  Utterance best;
  size_t first = 0, last = 0;
  double bestMiss = 1e9;
  int rate = _voice.rate, gap = 0, lastGap = 0;
  double lastMs = 0, unitMs = kGapUnitMs;
  for (int attempt = 0; attempt < kAttempts; ++attempt) {
    Utterance u = speaker.speak(text.ssml(), _voice.voice, rate, gap, error);
    if (u.samples.empty()) return out;
    size_t a = 0, b = 0;
    const int loud = threshold(u.samples);
    if (!audible(u.samples, loud, 0, u.samples.size(), a, b)) {
      error = "espeak-ng produced no audible speech";
      return out;
    }
    const double pace = paceOf(wordCount, b - a - pauseSamples(u.samples, loud, a, b, u.rate), u.rate);
    const double miss = pace < kSlowest ? kSlowest - pace : pace > kFastest ? pace - kFastest : 0.0;
    if (miss < bestMiss) {
      bestMiss = miss;
      best = std::move(u);
      first = a;
      last = b;
      out.wordsPerMinute = pace;
      out.rate = rate;
    }
    if (miss == 0.0) break;
    const double aim = pace < kSlowest ? kSlowest + 2 : kFastest - 2;
    const int next = static_cast<int>(std::lround(rate * aim / pace));
    if (next >= kMinRate || rate > kMinRate) {
      if (std::clamp(next, kMinRate, kMaxRate) == rate) break;
      rate = std::clamp(next, kMinRate, kMaxRate);
    } else {
      // Slower than the library can speak: the rest of the time goes into pauses between words,
      // a step of which the library scales with the rate; learn its length from the last try.
      const double ms = static_cast<double>(b - a) * 1000.0 / u.rate;
      const double gaps = static_cast<double>(std::max<size_t>(1, wordCount - 1));
      if (gap > lastGap && ms > lastMs) unitMs = (ms - lastMs) / (gap - lastGap) / gaps;
      lastGap = gap;
      lastMs = ms;
      gap += std::max(1, static_cast<int>(std::lround(ms * (pace / aim - 1.0) / unitMs / gaps)));
    }
  }

  // Word times in library samples, each trimmed to where it sounds.
  const std::vector<Range> ranges = wordRanges(best, text, first, last);

  // Keep a margin, so the soft start of a fricative or the fade of a vowel is not cut.
  const size_t margin = static_cast<size_t>(best.rate / 40);
  const size_t cutFirst = first - std::min(margin, first);
  const size_t cutLast = std::min(best.samples.size(), last + margin);
  std::vector<float> speech;
  speech.reserve(cutLast - cutFirst);
  for (size_t i = cutFirst; i < cutLast; ++i)
    speech.push_back(static_cast<float>(best.samples[i]) / 32768.0f);

  AudioBuffer& sound = out.sound;
  sound.rate = best.rate * 2;
  sound.channels = 1;
  sound.samples = dsp::upsample2x(speech);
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

  // Library samples to milliseconds of the finished file: the cut, the doubled rate, the lead.
  auto ms = [&](size_t librarySample) {
    const double frame = static_cast<double>(lead) + 2.0 * static_cast<double>(librarySample - cutFirst);
    return std::lround(frame * 1000.0 / sound.rate);
  };
  for (size_t w = 0; w < wordCount; ++w) {
    WordTiming t;
    t.startMs = ms(ranges[w].from);
    t.endMs = std::max(t.startMs + 1, ms(ranges[w].to));
    t.span = text.spans()[w];
    out.words.push_back(t);
  }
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
