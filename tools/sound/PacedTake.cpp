// Lines inside the band keep the pace the language's setting gives them; a line outside it is
// spoken again, aimed a little inside its edge.
#include "PacedTake.h"

#include <algorithm>
#include <cmath>

#include "SpeechLevels.h"

namespace pb::sound {

namespace {

constexpr int kMinRate = 80, kMaxRate = 360;  // espeak-ng words a minute
constexpr double kGapUnitMs = 50;             // about one step of word gap at the slowest rate
constexpr int kAttempts = 6;

double miss(double pace) {
  return pace < PaceBand::kSlowest   ? PaceBand::kSlowest - pace
         : pace > PaceBand::kFastest ? pace - PaceBand::kFastest
                                     : 0.0;
}

double aim(double pace) {
  return pace < PaceBand::kSlowest ? PaceBand::kSlowest + 2 : PaceBand::kFastest - 2;
}

// Measures a fresh rendering into take; false with error set when it holds no sound.
bool measure(Take& take, size_t words, const char* library, std::string& error) {
  const int loud = levels::threshold(take.samples);
  if (!levels::audible(take.samples, loud, 0, take.samples.size(), take.first, take.last)) {
    error = std::string(library) + " produced no audible speech";
    return false;
  }
  take.pace = levels::speechPace(take.samples, words, take.first, take.last, take.rate);
  return true;
}

// Pico reads the pauses of the text from <break> marks and knows no other markup of it.
std::string picoText(const std::string& ssml) {
  std::string out = ssml;
  for (const char* tag : {"<speak>", "</speak>"})
    for (size_t at; (at = out.find(tag)) != std::string::npos;) out.erase(at, std::string(tag).size());
  const std::pair<const char*, const char*> entities[] = {{"&lt;", " "}, {"&gt;", " "}, {"&amp;", "&"}};
  for (const auto& [entity, plain] : entities)
    for (size_t at; (at = out.find(entity)) != std::string::npos;)
      out.replace(at, std::string(entity).size(), plain);
  return out;
}

void appendUtf8(std::string& out, char32_t c) {
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (c >> 18));
    out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
}

// The SSML of the line with a break after every word, so each word stands alone in silence.
std::string withWordBreaks(const SpeechText& text, int breakMs) {
  const std::vector<char32_t> cps = SpeechText::decode(text.ssml());
  const std::string mark = "<break time=\"" + std::to_string(breakMs) + "ms\"/>";
  std::string out;
  for (size_t p = 0; p < cps.size(); ++p) {
    appendUtf8(out, cps[p]);
    const int word = text.wordAt(p);
    if (word >= 0 && text.wordAt(p + 1) != word && static_cast<size_t>(word) + 1 < text.spans().size())
      out += mark;
  }
  return out;
}

}  // namespace

Take espeakTake(const SpeechText& text, const NarratorVoice& voice, std::string& error) {
  const size_t words = text.spans().size();
  Speaker& speaker = Speaker::instance();
  Take best;
  double bestMiss = 1e9;
  int rate = voice.rate, gap = 0, lastGap = 0;
  double lastMs = 0, unitMs = kGapUnitMs;
  for (int attempt = 0; attempt < kAttempts; ++attempt) {
    Utterance u = speaker.speak(text.ssml(), voice.voice, rate, gap, error);
    if (u.samples.empty()) return {};
    Take take{u.rate, std::move(u.samples), 0, 0, 0, rate, std::move(u.words)};
    if (!measure(take, words, "espeak-ng", error)) return {};
    const double pace = take.pace, off = miss(pace);
    const size_t length = take.last - take.first;
    if (off < bestMiss) {
      bestMiss = off;
      best = std::move(take);
    }
    if (off == 0.0) break;
    const int next = static_cast<int>(std::lround(rate * aim(pace) / pace));
    if (next >= kMinRate || rate > kMinRate) {
      if (std::clamp(next, kMinRate, kMaxRate) == rate) break;
      rate = std::clamp(next, kMinRate, kMaxRate);
    } else {
      // Slower than the library can speak: the rest of the time goes into pauses between words,
      // a step of which the library scales with the rate; learn its length from the last try.
      const double ms = static_cast<double>(length) * 1000.0 / best.rate;
      const double gaps = static_cast<double>(std::max<size_t>(1, words - 1));
      if (gap > lastGap && ms > lastMs) unitMs = (ms - lastMs) / (gap - lastGap) / gaps;
      lastGap = gap;
      lastMs = ms;
      gap += std::max(1, static_cast<int>(std::lround(ms * (pace / aim(pace) - 1.0) / unitMs / gaps)));
    }
  }
  return best;
}

Take picoTake(const SpeechText& text, const NarratorVoice& voice, std::string& error) {
  const size_t words = text.spans().size();
  const std::string input = picoText(text.ssml());
  Take best;
  double bestMiss = 1e9;
  int speed = voice.speed;
  for (int attempt = 0; attempt < kAttempts; ++attempt) {
    Take take;
    take.rate = PicoSpeaker::kRate;
    take.setting = speed;
    take.samples = PicoSpeaker::instance().speak(input, voice.pico, speed, error);
    if (take.samples.empty()) {
      if (error.empty()) error = "Pico produced no speech";
      return {};
    }
    if (!measure(take, words, "Pico", error)) return {};
    const double pace = take.pace, off = miss(pace);
    if (off < bestMiss) {
      bestMiss = off;
      best = std::move(take);
    }
    if (off == 0.0) break;
    // The speed level scales the speech and leaves the breaks as they are, as the pace does.
    const int next = std::clamp(static_cast<int>(std::lround(speed * aim(pace) / pace)),
                                PicoSpeaker::kSlowest, PicoSpeaker::kFastest);
    if (next == speed) break;
    speed = next;
  }
  return best;
}

Take picoWordByWord(const SpeechText& text, const NarratorVoice& voice, int speed, int breakMs,
                    std::string& error) {
  Take take;
  take.rate = PicoSpeaker::kRate;
  take.setting = speed;
  take.samples =
      PicoSpeaker::instance().speak(picoText(withWordBreaks(text, breakMs)), voice.pico, speed, error);
  if (take.samples.empty()) {
    if (error.empty()) error = "Pico produced no speech";
    return {};
  }
  if (!measure(take, text.spans().size(), "Pico", error)) return {};
  return take;
}

}  // namespace pb::sound
