// Windows: the roaming application-data folder from the shell, links through ShellExecuteW,
// files replaced with MoveFileExW. Paths are UTF-8 in our code and UTF-16 for Windows, so a
// user name outside ASCII (Łucja, Zoë) reaches the right folder.
#include "runtime/os/System.h"

#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>
// After windows.h, which they need.
#include <knownfolders.h>
#include <shellapi.h>
#include <shlobj.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>

#include "runtime/os/windows/Utf16.h"
#include "runtime/platform/LinkPolicy.h"

namespace pb::runtime::os {
namespace {

using windows::narrow;
using windows::widen;

void setError(std::string* error, const std::string& text) {
  if (error) *error = text;
}

std::string lastError(const char* what) {
  DWORD code = GetLastError();
  wchar_t* text = nullptr;
  FormatMessageW(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
                 nullptr, code, 0, reinterpret_cast<wchar_t*>(&text), 0, nullptr);
  std::string message = std::string(what) + " (error " + std::to_string(code) + ")";
  if (text) {
    std::string said = narrow(text);
    while (!said.empty() && (said.back() == '\n' || said.back() == '\r' || said.back() == ' '))
      said.pop_back();
    message += ": " + said;
    LocalFree(text);
  }
  return message;
}

// The roaming application-data folder of the user, %APPDATA% when the shell cannot say.
std::wstring roamingAppData() {
  PWSTR path = nullptr;
  std::wstring out;
  if (SUCCEEDED(SHGetKnownFolderPath(FOLDERID_RoamingAppData, KF_FLAG_CREATE, nullptr, &path)) && path)
    out = path;
  CoTaskMemFree(path);
  if (out.empty()) {
    if (const wchar_t* env = _wgetenv(L"APPDATA")) out = env;
  }
  return out;
}

bool writeAll(HANDLE file, const std::string& text) {
  std::size_t done = 0;
  while (done < text.size()) {
    DWORD chunk = static_cast<DWORD>(std::min<std::size_t>(text.size() - done, 1u << 30));
    DWORD written = 0;
    if (!WriteFile(file, text.data() + done, chunk, &written, nullptr) || written == 0) return false;
    done += written;
  }
  return true;
}

// A temporary file beside `target`, named as System.h says ("<target>.tmp-" and six letters or
// digits), opened for writing; INVALID_HANDLE_VALUE when none could be made.
HANDLE createTemporaryBeside(const std::wstring& target, std::wstring& tmp) {
  static const wchar_t kDigits[] = L"0123456789abcdefghijklmnopqrstuvwxyz";
  unsigned long long seed = (static_cast<unsigned long long>(GetCurrentProcessId()) << 32) ^ GetTickCount64();
  for (unsigned attempt = 0; attempt < 100; ++attempt) {
    unsigned long long value = seed + attempt * 7919ull;
    std::wstring suffix;
    for (int i = 0; i < 6; ++i, value /= 36) suffix += kDigits[value % 36];
    tmp = target + L".tmp-" + suffix;
    HANDLE h =
        CreateFileW(tmp.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (h != INVALID_HANDLE_VALUE || GetLastError() != ERROR_FILE_EXISTS) return h;
  }
  return INVALID_HANDLE_VALUE;
}

}  // namespace

std::string userDataFolder(const std::string& organisation, const std::string& application,
                           std::string* error) {
  std::wstring base = roamingAppData();
  if (base.empty()) {
    setError(error, "neither the shell nor %APPDATA% names the application-data folder");
    return {};
  }
  std::filesystem::path folder = std::filesystem::path(base) / widen(organisation) / widen(application);
  std::error_code ec;
  std::filesystem::create_directories(folder, ec);
  if (!std::filesystem::is_directory(folder, ec)) {
    setError(error, "cannot create " + narrow(folder.wstring()));
    return {};
  }
  return narrow(folder.wstring()) + "\\";
}

bool openLink(const std::string& url, std::string* error) {
  if (!isOpenableLink(url)) {
    setError(error, "refused the link \"" + url + "\" (only https, http and mailto)");
    return false;
  }
  // COM may be needed by the handler the shell starts.
  HRESULT com = CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED | COINIT_DISABLE_OLE1DDE);
  auto result = reinterpret_cast<INT_PTR>(
      ShellExecuteW(nullptr, L"open", widen(url).c_str(), nullptr, nullptr, SW_SHOWNORMAL));
  if (SUCCEEDED(com)) CoUninitialize();
  // ShellExecuteW reports success with a value above 32.
  if (result <= 32) {
    setError(error, "the shell could not open the link (code " + std::to_string(result) + ")");
    return false;
  }
  return true;
}

bool replaceFileDurably(const std::string& path, const std::string& text, std::string* error) {
  std::wstring target = widen(path);
  std::wstring tmp;
  HANDLE file = createTemporaryBeside(target, tmp);
  if (file == INVALID_HANDLE_VALUE) {
    setError(error, lastError("cannot create a temporary file"));
    return false;
  }
  bool ok = writeAll(file, text) && FlushFileBuffers(file);
  std::string why = ok ? "" : lastError("cannot write the temporary file");
  ok = CloseHandle(file) && ok;
  // MOVEFILE_WRITE_THROUGH returns only once the move is on the disk.
  if (ok && MoveFileExW(tmp.c_str(), target.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
    return true;
  setError(error, why.empty() ? lastError("cannot move the new file into place") : why);
  DeleteFileW(tmp.c_str());
  return false;
}

const char* headlessVideoDriver() {
  return nullptr;
}

bool windowIsTheScreen() {
  return false;
}

bool windowIsOnADesktop() {
  return true;
}

// A desktop's sound starts when the application asks.
bool soundAwaitsGesture() {
  return false;
}

void askForGesture() {}

bool safeAreaInsets(Insets&) {
  return false;
}

bool hasTouchScreen() {
  return false;
}

std::string systemVersion() {
  return "WIN 10";
}

}  // namespace pb::runtime::os
