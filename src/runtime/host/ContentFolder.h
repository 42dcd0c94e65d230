// Finds the content folder: a relative folder is looked for in the working folder first and
// then beside the executable, so a program started from the Start menu, from Explorer or from
// another folder finds the content it was shipped with.
#pragma once

#include <string>

namespace pb::runtime {

// The folder to read content from, with a trailing slash; `requested` as given when it is
// absolute or when neither place holds it (the load errors then name it).
std::string findContentFolder(const std::string& requested);

}  // namespace pb::runtime
