// Reads what the narrator has to say: the numbered lines and titles of the story scripts and
// the two spoken prompts of the home screen, each with the file it is spoken into.
#pragma once

#include <string>
#include <vector>

namespace pb::sound {

struct SpokenLine {
  std::string output;  // path under the content folder, "sounds/book1/2/3.mp3"
  std::string text;    // what is said, exactly as the subtitle shows it (line feeds included)
  int language = 0;    // 1..8
};

class StoryScripts {
 public:
  // Appends every numbered line of one book file; false with a message on malformed input.
  static bool readBook(const std::string& path, std::vector<SpokenLine>& lines, std::string& error);

  // Appends the "welcome" and "ask" prompts of every language; false with a message when the
  // file is missing or malformed.
  static bool readPrompts(const std::string& path, std::vector<SpokenLine>& lines, std::string& error);
};

}  // namespace pb::sound
