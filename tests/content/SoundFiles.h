// What the sound content tests share: decoding the generated files the way the player does, the
// narrated lines of the story scripts, the words of a subtitle, and level measurements.
#pragma once

#include <sndfile.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

namespace pb::content {

inline const std::string kContent = PB_CONTENT_DIR;
inline const std::string kSource = PB_SOURCE_DIR;

inline std::string soundPath(const std::string& name) {
  return kContent + "/sounds/" + name + ".mp3";
}

struct Decoded {
  int rate = 0;
  int channels = 0;
  int64_t frames = 0;          // decoded, or as the header says when only the header was read
  int64_t headerFrames = 0;    // as the header says
  std::vector<float> samples;  // interleaved; empty when only the header was read

  double seconds() const { return rate > 0 ? static_cast<double>(frames) / rate : 0.0; }
  float peak() const {
    float p = 0;
    for (float s : samples) p = std::max(p, std::fabs(s));
    return p;
  }
  // Over samples [from, from + count) of the interleaved data.
  double rms(size_t from = 0, size_t count = SIZE_MAX) const {
    const size_t end = std::min(samples.size(), count == SIZE_MAX ? samples.size() : from + count);
    double sum = 0;
    for (size_t i = from; i < end; ++i) sum += static_cast<double>(samples[i]) * samples[i];
    return end > from ? std::sqrt(sum / static_cast<double>(end - from)) : 0.0;
  }
};

inline std::optional<Decoded> decode(const std::string& path, bool samples) {
  SF_INFO info{};
  SNDFILE* f = sf_open(path.c_str(), SFM_READ, &info);
  if (!f) return std::nullopt;
  Decoded d;
  d.rate = info.samplerate;
  d.channels = info.channels;
  d.frames = d.headerFrames = info.frames;
  if (samples) {
    d.samples.resize(static_cast<size_t>(info.frames * info.channels));
    d.frames = sf_readf_float(f, d.samples.data(), info.frames);
    d.samples.resize(static_cast<size_t>(d.frames * info.channels));
  }
  sf_close(f);
  return d;
}

inline double decibels(double ratio) {
  return ratio > 0 ? 20.0 * std::log10(ratio) : -200.0;
}

// The audible part of a mono sound: from the first to the last sample above 1 % of its peak
// (-40 dB), which leaves out the silence at both ends.
struct Speech {
  size_t first = 0, last = 0;  // samples, last one past the end
  double seconds(int rate) const { return static_cast<double>(last - first) / rate; }
};
inline Speech speechOf(const Decoded& d) {
  const float threshold = d.peak() * 0.01f;
  Speech s;
  for (size_t i = 0; i < d.samples.size(); ++i)
    if (std::fabs(d.samples[i]) > threshold) {
      s.first = i;
      break;
    }
  for (size_t i = d.samples.size(); i > s.first; --i)
    if (std::fabs(d.samples[i - 1]) > threshold) {
      s.last = i;
      break;
    }
  return s;
}

// Pauses inside the speech: stretches of at least 150 ms in which no 10 ms frame rises above the
// threshold of speechOf. Shorter silences (a stop before its burst, the joint of two words) are
// part of speaking.
constexpr double kPauseSeconds = 0.15;
inline double pauseSeconds(const Decoded& d, const Speech& s) {
  const float threshold = d.peak() * 0.01f;
  const size_t frame = static_cast<size_t>(d.rate / 100);
  const size_t shortest = static_cast<size_t>(kPauseSeconds * d.rate);
  size_t quiet = 0, total = 0;
  for (size_t at = s.first; frame > 0 && at + frame <= s.last; at += frame) {
    bool heard = false;
    for (size_t i = at; i < at + frame && !heard; ++i) heard = std::fabs(d.samples[i]) > threshold;
    if (!heard) {
      quiet += frame;
      continue;
    }
    if (quiet >= shortest) total += quiet;
    quiet = 0;
  }
  return static_cast<double>(total) / d.rate;
}

inline std::vector<char32_t> codePoints(const std::string& s) {
  std::vector<char32_t> out;
  for (size_t i = 0; i < s.size();) {
    const unsigned char b = static_cast<unsigned char>(s[i]);
    const size_t n = b < 0x80 ? 1 : (b >> 5) == 6 ? 2 : (b >> 4) == 14 ? 3 : 4;
    char32_t c = n == 1 ? b : b & (0x7F >> n);
    for (size_t k = 1; k < n && i + k < s.size(); ++k)
      c = (c << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3F);
    out.push_back(c);
    i += n;
  }
  return out;
}

inline bool isSeparator(char32_t c) {
  return c == ' ' || c == '\n' || c == '\r' || c == '\t' || c == 0x00A0 || c == 0x202F || c == 0x2009;
}
// Letters, digits and combining marks: what a word is made of (the rest is punctuation).
inline bool isWordCharacter(char32_t c) {
  if (c < 0x80) return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
  if (c >= 0x00A1 && c <= 0x00BF) return false;
  if (c >= 0x2000 && c <= 0x206F) return false;
  return c != 0x00D7 && c != 0x00F7 && c != 0x060C && c != 0x061B && c != 0x061F && c != 0x06D4 &&
         !(c >= 0x066A && c <= 0x066D);
}

// The runs of a subtitle between spaces and line feeds that hold a word, in code points.
struct Token {
  size_t first = 0, count = 0;
};
inline std::vector<Token> wordTokens(const std::vector<char32_t>& text) {
  std::vector<Token> out;
  for (size_t i = 0; i < text.size();) {
    if (isSeparator(text[i])) {
      ++i;
      continue;
    }
    size_t end = i;
    bool word = false;
    while (end < text.size() && !isSeparator(text[end])) word |= isWordCharacter(text[end++]);
    if (word) out.push_back({i, end - i});
    i = end;
  }
  return out;
}

// One narrated line: a numbered line of a story script or a spoken prompt.
struct NarratedLine {
  std::string name;      // "book1/2/3" or "welcome2", the narration the application asks for
  std::string book;      // "book1" ... "book7", or "" for the prompts of the home screen
  int language = 0;      // 1..8
  std::string subtitle;  // the text exactly as the subtitle shows it
};

inline std::vector<NarratedLine> narratedLines(bool withPrompts) {
  std::vector<NarratedLine> lines;
  for (int b = 1; b <= 7; ++b) {
    const std::string book = "book" + std::to_string(b);
    std::ifstream in(kSource + "/data/stories/" + book + ".json");
    const nlohmann::json doc = nlohmann::json::parse(in, nullptr, false);
    if (doc.is_discarded() || !doc.contains("scripts")) continue;
    for (const auto& [language, script] : doc["scripts"].items())
      for (const auto& entry : script) {
        const std::string e = entry.get<std::string>();
        const auto hash = e.find('#');
        if (hash == std::string::npos) continue;
        const auto end = e.find('#', hash + 1);
        lines.push_back({book + "/" + language + "/" + e.substr(0, hash), book, std::stoi(language),
                         e.substr(hash + 1, end == std::string::npos ? std::string::npos : end - hash - 1)});
      }
  }
  if (withPrompts) {
    std::ifstream in(kSource + "/data/prompts.json");
    const nlohmann::json doc = nlohmann::json::parse(in, nullptr, false);
    for (const char* kind : {"welcome", "ask"})
      if (!doc.is_discarded() && doc.contains(kind))
        for (const auto& [language, text] : doc[kind].items())
          lines.push_back({kind + language, "", std::stoi(language), text.get<std::string>()});
  }
  return lines;
}

// One entry of a narration's word timings (N.words.json), in milliseconds and code points.
struct Timing {
  long start = 0, end = 0;
  size_t first = 0, count = 0;
};

// The entries of a timing file, or an explanation of why it is not one.
inline bool readTimings(const std::string& path, std::vector<Timing>& out, std::string& problem) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    problem = "missing";
    return false;
  }
  const nlohmann::json doc = nlohmann::json::parse(in, nullptr, false);
  if (!doc.is_array()) {
    problem = "not a JSON array";
    return false;
  }
  for (const auto& e : doc) {
    if (!e.is_array() || e.size() != 4) {
      problem = "an entry is not [startMs, endMs, firstCodePoint, codePointCount]";
      return false;
    }
    for (const auto& v : e)
      if (!v.is_number_integer() || v.get<long>() < 0) {
        problem = "an entry holds something other than whole numbers from 0";
        return false;
      }
    out.push_back({e[0].get<long>(), e[1].get<long>(), e[2].get<size_t>(), e[3].get<size_t>()});
  }
  return true;
}

}  // namespace pb::content
