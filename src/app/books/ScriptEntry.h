// One entry of a subtitle script, taken apart: a numbered line ("12#text"), a scene break
// (","), a pause ("-", "--", "---"), the end title ("end"), the return home (".") or something
// the scripts never hold.
#pragma once

#include <string>

namespace pb {

struct ScriptEntry {
  enum class Kind { Line, SceneBreak, Pause, End, Home, Unknown };

  Kind kind = Kind::Unknown;
  int number = -1;   // line number, -1 for every entry that is not a line
  std::string text;  // the subtitle text (rows split by line feeds), or the entry itself
  double pauseSeconds = 0;

  // Reads an entry. A "#" entry whose number is not a plain decimal is Unknown.
  static ScriptEntry parse(const std::string& entry);
};

}  // namespace pb
