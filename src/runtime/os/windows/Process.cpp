// Windows: the parent's console through AttachConsole, and the mutex the installer script
// (packaging/windows/installer.nsi) names.
#include "runtime/os/Process.h"

#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>

#include <cstdio>

namespace pb::runtime::os {
namespace {

bool goesSomewhere(DWORD which) {
  HANDLE h = GetStdHandle(which);
  return h && h != INVALID_HANDLE_VALUE && GetFileType(h) != FILE_TYPE_UNKNOWN;
}

}  // namespace

void useParentConsole() {
  const bool out = goesSomewhere(STD_OUTPUT_HANDLE), err = goesSomewhere(STD_ERROR_HANDLE);
  if ((out && err) || !AttachConsole(ATTACH_PARENT_PROCESS)) return;
  if (!out && std::freopen("CONOUT$", "w", stdout)) std::setvbuf(stdout, nullptr, _IONBF, 0);
  if (!err) std::freopen("CONOUT$", "w", stderr);
}

void markRunning() {
  // Kept until the process ends, when the system closes it.
  static HANDLE running = CreateMutexW(nullptr, FALSE, L"moonfolio.picturebooks.running");
  (void)running;
}

}  // namespace pb::runtime::os
