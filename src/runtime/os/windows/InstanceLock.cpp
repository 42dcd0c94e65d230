// Windows: the running copy keeps `instance.lock` in the data folder open for writing and lets
// others only read it; the system closes it with the process, so the file left after a crash
// locks nothing. In it the running copy names its window. A later start cannot open the file for
// writing, reads the window from it and brings it forward itself: the starting process is the
// one the person just launched, which Windows lets put a window in the foreground.
#include "runtime/os/InstanceLock.h"

#include <cstdlib>
#include <filesystem>
#include <string>

#include "runtime/os/windows/Utf16.h"

namespace pb::runtime::os {
namespace {

using windows::widen;

std::wstring lockPath(const std::string& folder) {
  return (std::filesystem::path(widen(folder)) / L"instance.lock").wstring();
}

// The window named in the lock file of a running copy; null when it names none that exists.
HWND announcedWindow(const std::wstring& path) {
  HANDLE file = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                            OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return nullptr;
  char text[32] = {};
  DWORD got = 0;
  const BOOL read = ReadFile(file, text, sizeof text - 1, &got, nullptr);
  CloseHandle(file);
  if (!read || got == 0) return nullptr;
  char* end = nullptr;
  const unsigned long long value = std::strtoull(text, &end, 10);
  HWND window = reinterpret_cast<HWND>(static_cast<std::uintptr_t>(value));
  return end != text && IsWindow(window) ? window : nullptr;
}

class FileLock : public InstanceLock {
 public:
  explicit FileLock(const std::string& folder) {
    std::error_code ec;
    std::filesystem::create_directories(std::filesystem::path(widen(folder)), ec);
    const std::wstring path = lockPath(folder);
    file_ = CreateFileW(path.c_str(), GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ, nullptr, OPEN_ALWAYS,
                        FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file_ != INVALID_HANDLE_VALUE) {
      outcome_ = Outcome::First;
    } else if (GetLastError() == ERROR_SHARING_VIOLATION) {
      outcome_ = Outcome::AlreadyRunning;
      reached_ = bringForward(announcedWindow(path));
    } else {
      error_ = "cannot open the lock file (error " + std::to_string(GetLastError()) + ")";
    }
  }

  ~FileLock() override {
    if (file_ != INVALID_HANDLE_VALUE) CloseHandle(file_);
  }

  void announceWindow(std::uintptr_t nativeWindow) override {
    if (file_ == INVALID_HANDLE_VALUE) return;
    const std::string text = std::to_string(nativeWindow) + "\n";
    DWORD written = 0;
    SetFilePointer(file_, 0, nullptr, FILE_BEGIN);
    WriteFile(file_, text.data(), static_cast<DWORD>(text.size()), &written, nullptr);
    SetEndOfFile(file_);
    FlushFileBuffers(file_);
  }

 private:
  static bool bringForward(HWND window) {
    if (!window) return false;
    if (IsIconic(window)) ShowWindow(window, SW_RESTORE);
    SetForegroundWindow(window);
    return true;
  }

  HANDLE file_ = INVALID_HANDLE_VALUE;
};

}  // namespace

std::unique_ptr<InstanceLock> InstanceLock::take(const std::string& folder) {
  return std::make_unique<FileLock>(folder);
}

}  // namespace pb::runtime::os
