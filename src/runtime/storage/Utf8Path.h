// Our paths are UTF-8 (as SDL and the command line give them); a plain std::string would be read
// in the local code page on Windows, and a folder named outside it would not be found.
#pragma once

#include <filesystem>
#include <string>

namespace pb::runtime {

inline std::filesystem::path utf8Path(const std::string& path) {
  return std::filesystem::path(std::u8string(path.begin(), path.end()));
}

inline std::string utf8String(const std::filesystem::path& path) {
  std::u8string text = path.u8string();
  return std::string(text.begin(), text.end());
}

}  // namespace pb::runtime
