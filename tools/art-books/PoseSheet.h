// A sheet of the shared pose set worn by characters of different species, for looking at the
// poses side by side; it is no picture of the books.
#pragma once

#include <string>

namespace pb::artbooks {

// Writes the sheet as a PNG at `path`: each character's poses in the order of
// kAllPoses over lines of ten, each figure on a ground line. False when the file cannot be written.
bool writePoseSheet(const std::string& path);

}  // namespace pb::artbooks
