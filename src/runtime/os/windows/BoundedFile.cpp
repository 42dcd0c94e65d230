// Bounded whole-file reads on Windows. The path is UTF-8 and opened as UTF-16, so folders named
// outside the local code page are reached; only disk files are read (a named pipe or a device
// standing where a file should be is refused, not waited on).
#include "runtime/storage/BoundedFile.h"

#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>

#include <algorithm>

#include "runtime/os/windows/Utf16.h"

namespace pb::runtime {
namespace {

FileReadResult result(FileRead status, std::string why) {
  return {status, std::move(why)};
}

// Closes the handle on every way out.
struct Handle {
  HANDLE h;
  ~Handle() {
    if (h != INVALID_HANDLE_VALUE) CloseHandle(h);
  }
};

}  // namespace

FileReadResult readBoundedFile(const std::string& path, std::size_t maxBytes, std::string& out) {
  out.clear();
  std::wstring wide = os::windows::widen(path);
  DWORD attributes = GetFileAttributesW(wide.c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES) {
    DWORD code = GetLastError();
    if (code == ERROR_FILE_NOT_FOUND || code == ERROR_PATH_NOT_FOUND)
      return result(FileRead::Missing, path + " does not exist");
  } else if (attributes & FILE_ATTRIBUTE_DIRECTORY) {
    return result(FileRead::NotRegular, path + " is not a regular file");
  }
  Handle file{CreateFileW(wide.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                          FILE_ATTRIBUTE_NORMAL, nullptr)};
  if (file.h == INVALID_HANDLE_VALUE) {
    DWORD code = GetLastError();
    if (code == ERROR_FILE_NOT_FOUND || code == ERROR_PATH_NOT_FOUND)
      return result(FileRead::Missing, path + " does not exist");
    return result(FileRead::Unreadable, "cannot open " + path + " (error " + std::to_string(code) + ")");
  }
  if (GetFileType(file.h) != FILE_TYPE_DISK)
    return result(FileRead::NotRegular, path + " is not a regular file");
  LARGE_INTEGER size{};
  if (!GetFileSizeEx(file.h, &size)) return result(FileRead::Unreadable, "cannot examine " + path);
  if (static_cast<unsigned long long>(size.QuadPart) > maxBytes)
    return result(FileRead::TooLarge, path + " is larger than " + std::to_string(maxBytes) + " bytes");
  out.resize(static_cast<std::size_t>(size.QuadPart));
  std::size_t got = 0;
  while (got < out.size()) {
    DWORD chunk = static_cast<DWORD>(std::min<std::size_t>(out.size() - got, 1u << 30));
    DWORD n = 0;
    if (!ReadFile(file.h, out.data() + got, chunk, &n, nullptr)) {
      out.clear();
      return result(FileRead::Unreadable, "cannot read " + path);
    }
    if (n == 0) break;  // the file shrank while being read
    got += n;
  }
  out.resize(got);
  // A file that grows while being read could otherwise slip past the limit.
  char extra = 0;
  DWORD n = 0;
  if (ReadFile(file.h, &extra, 1, &n, nullptr) && n > 0) {
    out.clear();
    return result(FileRead::Unreadable, path + " changed while it was read");
  }
  return result(FileRead::Ok, "");
}

}  // namespace pb::runtime
