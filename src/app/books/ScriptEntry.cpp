// The script grammar of the sequencer.
#include "app/books/ScriptEntry.h"

#include <cctype>

namespace pb {

ScriptEntry ScriptEntry::parse(const std::string& entry) {
  ScriptEntry e;
  std::size_t hash = entry.find('#');
  if (hash != std::string::npos) {
    std::string digits = entry.substr(0, hash);
    // Six digits at most keep std::stoi within an int, so it cannot throw: "1234567#a" stays
    // Unknown, with "a" as its text.
    bool plain = !digits.empty() && digits.size() <= 6;
    for (char c : digits) plain = plain && std::isdigit(static_cast<unsigned char>(c));
    std::size_t second = entry.find('#', hash + 1);
    // The text ends at a second "#" and the rest is dropped: "12#Hello#x" gives "Hello".
    e.text = entry.substr(hash + 1, second == std::string::npos ? std::string::npos : second - hash - 1);
    if (plain) {
      e.kind = Kind::Line;
      e.number = std::stoi(digits);
    }
    return e;
  }
  e.text = entry;
  if (entry == ",") {
    e.kind = Kind::SceneBreak;
  } else if (entry == "-" || entry == "--" || entry == "---") {
    e.kind = Kind::Pause;
    // One second for each dash, so "---" pauses for 3.
    e.pauseSeconds = static_cast<double>(entry.size());
  } else if (entry == "end") {
    e.kind = Kind::End;
  } else if (entry == ".") {
    e.kind = Kind::Home;
  }
  return e;
}

}  // namespace pb
