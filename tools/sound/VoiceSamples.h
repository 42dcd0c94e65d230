// A few lines of every language spoken by the old voice (espeak-ng) and the new one (Pico where
// the language has it), kept out of the content, for a person to listen to side by side.
#pragma once

#include <string>
#include <vector>

#include "Pronunciations.h"
#include "StoryScripts.h"

namespace pb::sound {

// Writes <dir>/<book>-<language>-<line>-<voice>.mp3 for the first lines of book 1 of each
// language and prints a table of their pace and levels, and the time the word alignment took.
// Returns the process status: 0, or 1 when a line could not be spoken or written.
int writeVoiceSamples(const std::vector<SpokenLine>& lines, const Pronunciations& hints,
                      const std::string& dir);

}  // namespace pb::sound
