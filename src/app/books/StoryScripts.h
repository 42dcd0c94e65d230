// The subtitle scripts of the seven books, read from the story texts built into the program.
// Each book keeps its scripts per language; the player appends "end" and "." itself.
#pragma once

#include <string>
#include <vector>

namespace pb {

namespace runtime {
class EventLog;
}

class StoryScripts {
 public:
  // The entries of `book` ("book1" …) in language `lng` (1 to 8), as stored: title, scenes,
  // pauses and scene breaks. Empty (with a trace line) when the book, the language or the
  // stored text is missing or malformed, or when an entry is not text; the trace goes to `log`.
  static std::vector<std::string> script(runtime::EventLog& log, const std::string& book, unsigned lng);
};

}  // namespace pb
