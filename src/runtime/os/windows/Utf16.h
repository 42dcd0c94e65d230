// UTF-8 (our strings) to and from UTF-16 (Windows' wide API), for the Windows sources of this
// folder.
#pragma once

#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>

#include <string>

namespace pb::runtime::os::windows {

// Converts in two passes: the first API call has no output buffer and returns the needed length,
// the second fills a string of that size. Lengths are passed explicitly, so no terminator is
// counted.
inline std::wstring widen(const std::string& utf8) {
  // The API treats a zero length as an error, so empty input returns early.
  if (utf8.empty()) return {};
  // "Zoë" is 4 bytes in UTF-8 and gives n = 3.
  int n = MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), nullptr, 0);
  std::wstring out(static_cast<std::size_t>(n), L'\0');
  MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), out.data(), n);
  return out;
}

inline std::string narrow(const std::wstring& wide) {
  if (wide.empty()) return {};
  int n = WideCharToMultiByte(CP_UTF8, 0, wide.data(), static_cast<int>(wide.size()), nullptr, 0, nullptr,
                              nullptr);
  std::string out(static_cast<std::size_t>(n), '\0');
  WideCharToMultiByte(CP_UTF8, 0, wide.data(), static_cast<int>(wide.size()), out.data(), n, nullptr,
                      nullptr);
  return out;
}

}  // namespace pb::runtime::os::windows
