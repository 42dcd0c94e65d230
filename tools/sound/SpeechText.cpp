// Words are what a child would point at: runs of text between spaces and line feeds, with the
// quotes and punctuation around them left out, so "„Hello," lights up as "Hello".
#include "SpeechText.h"

#include <algorithm>

namespace pb::sound {

namespace {

// No-break, thin and zero-width spaces split words too, so a "!" set off by a no-break space is a
// run of its own and not part of the word before it.
bool isSpace(char32_t c) {
  return c == ' ' || c == '\n' || c == '\r' || c == '\t' || c == 0x00A0 || c == 0x2009 || c == 0x202F ||
         c == 0x200B;
}

bool isPunctuation(char32_t c) {
  if (c < 0x80)
    return (c >= 0x21 && c <= 0x2F) || (c >= 0x3A && c <= 0x40) || (c >= 0x5B && c <= 0x60) ||
           (c >= 0x7B && c <= 0x7E);
  // The three exceptions are letters (the ordinal signs and the micro sign), so they stay part of
  // a word.
  if (c >= 0x00A1 && c <= 0x00BF) return c != 0x00AA && c != 0x00B5 && c != 0x00BA;
  if (c == 0x00D7 || c == 0x00F7) return true;
  if (c >= 0x2010 && c <= 0x205E) return true;
  return c == 0x060C || c == 0x061B || c == 0x061F || (c >= 0x066A && c <= 0x066D) || c == 0x06D4;
}

bool endsSentence(char32_t c) {
  return c == '.' || c == '!' || c == '?' || c == 0x2026 || c == 0x061F || c == 0x06D4;
}
bool endsClause(char32_t c) {
  return c == ',' || c == ';' || c == ':' || c == 0x060C || c == 0x061B;
}
// Quotes and the dashes that open or close a spoken part.
bool marksDialogue(char32_t c) {
  // Apostrophes and single quotes are left out, so the ending of "dogs'" does not earn a dialogue
  // pause.
  return c == '"' || c == 0x00AB || c == 0x00BB || c == 0x201C || c == 0x201D || c == 0x201E || c == 0x2039 ||
         c == 0x203A || c == 0x2013 || c == 0x2014;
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

std::string utf8(const std::u32string& s) {
  std::string out;
  for (char32_t c : s) appendUtf8(out, c);
  return out;
}

// The spoken form of a word: its hint, also when an apostrophe ending follows ("Adaś's").
std::u32string spokenForm(const std::u32string& word, const std::map<std::string, std::string>& hints) {
  const std::string w = utf8(word);
  if (const auto it = hints.find(w); it != hints.end()) {
    const std::vector<char32_t> d = SpeechText::decode(it->second);
    return {d.begin(), d.end()};
  }
  for (size_t i = 1; i < word.size(); ++i) {
    if (word[i] != '\'' && word[i] != 0x2019) continue;
    const auto it = hints.find(utf8(word.substr(0, i)));
    if (it == hints.end()) continue;
    const std::vector<char32_t> d = SpeechText::decode(it->second);
    return std::u32string(d.begin(), d.end()) + word.substr(i);
  }
  return word;
}

}  // namespace

std::u32string SpeechText::shaddaFirst(std::u32string word) {
  // Unicode's canonical order puts a short vowel (or a doubled one) before the shadda, and the
  // texts are stored that way; espeak-ng reads the vowel only when the shadda comes first and
  // otherwise drops it ("?asssm'a:?u" for as-samaa'u). The swap keeps the length, so every
  // position the word timings rely on stays where it was.
  constexpr char32_t kShadda = 0x0651;
  for (size_t i = 0; i + 1 < word.size(); ++i) {
    const bool vowel = word[i] >= 0x064B && word[i] <= 0x0650;
    if (vowel && word[i + 1] == kShadda) std::swap(word[i], word[i + 1]);
  }
  return word;
}

std::vector<char32_t> SpeechText::decode(const std::string& s) {
  std::vector<char32_t> out;
  for (size_t i = 0; i < s.size();) {
    const unsigned char b = static_cast<unsigned char>(s[i]);
    const int extra = b < 0x80 ? 0 : (b >> 5) == 6 ? 1 : (b >> 4) == 14 ? 2 : (b >> 3) == 30 ? 3 : -1;
    // A stray continuation byte, an invalid lead byte or a sequence cut off by the end of the
    // string becomes one code point of the byte's own value, so decoding always moves forward and
    // drops nothing.
    if (extra < 0 || i + static_cast<size_t>(extra) >= s.size()) {
      out.push_back(b);
      ++i;
      continue;
    }
    // The mask keeps the payload bits of the lead byte: for C5 9B, 0xC5 & 0x1F is 5, and (5 << 6)
    // | 0x1B gives 0x15B.
    char32_t c = extra == 0 ? b : b & (0x3F >> extra);
    bool ok = true;
    for (int k = 1; k <= extra; ++k) {
      const unsigned char n = static_cast<unsigned char>(s[i + static_cast<size_t>(k)]);
      if ((n & 0xC0) != 0x80) ok = false;
      c = (c << 6) | (n & 0x3F);
    }
    if (!ok) {
      out.push_back(b);
      ++i;
      continue;
    }
    out.push_back(c);
    i += static_cast<size_t>(extra) + 1;
  }
  return out;
}

std::vector<WordSpan> SpeechText::words(const std::u32string& text) {
  std::vector<WordSpan> out;
  for (size_t i = 0; i < text.size();) {
    if (isSpace(text[i])) {
      ++i;
      continue;
    }
    size_t end = i;
    while (end < text.size() && !isSpace(text[end])) ++end;
    size_t a = i, b = end;
    while (a < b && isPunctuation(text[a])) ++a;
    while (b > a && isPunctuation(text[b - 1])) --b;
    // For „Hello," the run 0 to 8 shrinks to 1 to 6, giving the span {1, 5}. A run of punctuation
    // alone, such as a lone dash, gives no word and is left to the gap between its neighbours.
    if (b > a) out.push_back({a, b - a});
    i = end;
  }
  return out;
}

// _wordOf must gain one entry per code point of _ssml, so an escaped "&" adds five entries while
// _plain gets the single character.
void SpeechText::append(const std::u32string& text, int word) {
  for (char32_t c : text) {
    const char* entity = c == '&' ? "&amp;" : c == '<' ? "&lt;" : c == '>' ? "&gt;" : nullptr;
    if (entity) {
      for (const char* p = entity; *p; ++p) {
        _ssml += *p;
        _wordOf.push_back(word);
      }
    } else {
      appendUtf8(_ssml, c);
      _wordOf.push_back(word);
    }
    appendUtf8(_plain, c);
  }
}

SpeechText::SpeechText(const std::string& subtitle, const std::map<std::string, std::string>& hints,
                       const Pauses& pauses) {
  const std::vector<char32_t> decoded = decode(subtitle);
  const std::u32string text(decoded.begin(), decoded.end());
  _spans = words(text);
  auto brk = [&](int ms) {
    if (ms > 0) markup("<break time=\"" + std::to_string(ms) + "ms\"/>");
  };
  markup("<speak>");
  size_t pos = 0;
  for (size_t w = 0; w <= _spans.size(); ++w) {
    // The stretch between two words: spaces, line feeds and punctuation.
    const size_t until = w < _spans.size() ? _spans[w].first : text.size();
    int pause = 0;
    bool dialogue = false;
    for (size_t i = pos; i < until; ++i) {
      if (endsSentence(text[i])) pause = std::max(pause, pauses.sentence);
      if (endsClause(text[i])) pause = std::max(pause, pauses.comma);
      if (marksDialogue(text[i])) dialogue = true;
    }
    if (dialogue) pause = std::max(pause, pauses.dialogue);
    // The pause goes after the punctuation that closes the word before, so the synthesiser
    // still hears its comma or full stop and sets the melody of the phrase by it.
    std::u32string gap;
    for (size_t i = pos; i < until; ++i) gap += isSpace(text[i]) ? U' ' : text[i];
    const size_t space = gap.find(U' ');
    if (w > 0 && w < _spans.size() && space != std::u32string::npos) {
      append(gap.substr(0, space + 1), -1);
      brk(pause);
      append(gap.substr(space + 1), -1);
    } else {
      append(gap, -1);
    }
    if (w == _spans.size()) break;
    const WordSpan& s = _spans[w];
    const std::u32string said = shaddaFirst(spokenForm(text.substr(s.first, s.count), hints));
    _spoken.push_back(utf8(said));
    append(said, static_cast<int>(w));
    pos = s.first + s.count;
  }
  markup("</speak>");
}

// One entry is added per byte, which matches one per code point only while tags are plain ASCII.
void SpeechText::markup(const std::string& tag) {
  _ssml += tag;
  _wordOf.insert(_wordOf.end(), tag.size(), -1);
}

// Takes a code point position in the SSML, from 0. Markup, gaps and positions past the end all
// give -1, so check the result before using it as an index.
int SpeechText::wordAt(size_t position) const {
  return position < _wordOf.size() ? _wordOf[position] : -1;
}

}  // namespace pb::sound
