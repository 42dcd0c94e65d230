// Which narration a story line plays: a parent's recording of it in the current language when
// one is kept and reads as a sound, else the built-in line. A damaged recording is passed over
// with a trace line, so the built-in narrator reads that line.
#pragma once

#include <optional>
#include <string>

namespace pb::runtime {
class RecordingStore;
}

namespace pb {

struct RecordedNarration {
  std::string soundPath;
  std::string wordsPath;  // may be missing (a take that could not be aligned lights nothing)
};

// The recording of line `line` of `book` in language `language`, when there is a usable one.
std::optional<RecordedNarration> recordedNarration(runtime::RecordingStore* store, const std::string& book,
                                                   unsigned language, int line);

}  // namespace pb
