// What the synthesiser is given for one subtitle line: the words of the line as the subtitle
// shows them, and the SSML that speaks them with the pauses of the text and the pronunciation
// hints, with a map back from every position of the SSML to the word it says.
#pragma once

#include <cstddef>
#include <map>
#include <string>
#include <vector>

namespace pb::sound {

// One word of a subtitle, in code points of its text: the letters (with their marks and inner
// apostrophes or hyphens), without the quotes and punctuation around them.
struct WordSpan {
  size_t first = 0;
  size_t count = 0;
};

// Pauses added to those the synthesiser makes itself, in milliseconds at its own scale.
struct Pauses {
  int comma = 0;     // after , ; :
  int sentence = 0;  // after . ! ? …
  int dialogue = 0;  // before an opening and after a closing quote or dialogue dash
};

class SpeechText {
 public:
  // Code points of UTF-8 text; invalid bytes count as one code point each.
  static std::vector<char32_t> decode(const std::string& utf8);

  // A word as the synthesiser must get it: each Arabic short vowel that stands before its
  // shadda moved after it. Same length as the word.
  static std::u32string shaddaFirst(std::u32string word);

  // The words of a subtitle text, in order.
  static std::vector<WordSpan> words(const std::u32string& text);

  // Builds the SSML for a subtitle text: hints maps a word as written to how it is spoken.
  SpeechText(const std::string& subtitle, const std::map<std::string, std::string>& hints,
             const Pauses& pauses);

  const std::string& ssml() const { return _ssml; }
  const std::vector<WordSpan>& spans() const { return _spans; }
  // The plain text that is spoken (hints applied, no markup), to check the pronunciation.
  const std::string& plain() const { return _plain; }
  // How word w is spoken: its text, or its hint.
  const std::string& spoken(size_t w) const { return _spoken[w]; }
  // The word index spoken at a code-point position of the SSML (0-based), or -1 for markup,
  // spaces and punctuation.
  int wordAt(size_t ssmlPosition) const;

 private:
  // Spoken text (escaped for SSML) and markup, which the plain text leaves out.
  void append(const std::u32string& text, int word);
  void markup(const std::string& ascii);

  std::string _ssml, _plain;
  std::vector<int> _wordOf;  // per code point of the SSML
  std::vector<WordSpan> _spans;
  std::vector<std::string> _spoken;  // per word
};

}  // namespace pb::sound
