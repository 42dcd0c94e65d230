// The browser: the records in a folder kept in IndexedDB, links through window.open. Files are
// emscripten's POSIX files, so the bounded file read is the POSIX one.
#include "runtime/os/System.h"

#include <emscripten.h>
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "runtime/os/web/RecordsFolder.h"
#include "runtime/platform/LinkPolicy.h"

namespace pb::runtime::os {
namespace {

void setError(std::string* error, const std::string& text) {
  if (error) *error = text;
}

bool writeAll(int fd, const std::string& text) {
  const char* p = text.data();
  std::size_t left = text.size();
  while (left > 0) {
    ssize_t n = ::write(fd, p, left);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    p += n;
    left -= static_cast<std::size_t>(n);
  }
  return true;
}

}  // namespace

std::string userDataFolder(const std::string& organisation, const std::string& application,
                           std::string* error) {
  std::filesystem::path folder = std::filesystem::path(web::kRecordsMount) / organisation / application;
  std::error_code ec;
  std::filesystem::create_directories(folder, ec);
  if (ec) {
    setError(error, "cannot create " + folder.string() + ": " + ec.message());
    return {};
  }
  return folder.string() + "/";
}

bool openLink(const std::string& url, std::string* error) {
  if (!isOpenableLink(url)) {
    setError(error, "refused the link \"" + url + "\" (only https, http and mailto)");
    return false;
  }
  // noopener: the opened page gets no handle back to this one. The browser gives no answer
  // to read (with noopener window.open returns null either way), so a blocked pop-up is silent.
  MAIN_THREAD_EM_ASM({ window.open(UTF8ToString($0), '_blank', 'noopener'); }, url.c_str());
  return true;
}

// The same temporary-and-rename as on the desktops, in the file system kept in memory; the
// folder is then written to IndexedDB, which is what survives a reload or a closed tab.
bool replaceFileDurably(const std::string& path, const std::string& text, std::string* error) {
  std::string tmp = path + ".tmp-XXXXXX";
  int fd = ::mkstemp(tmp.data());
  if (fd < 0) {
    setError(error, std::string("cannot create a temporary file: ") + std::strerror(errno));
    return false;
  }
  bool ok = writeAll(fd, text);
  ok = (::close(fd) == 0) && ok;
  if (ok && ::rename(tmp.c_str(), path.c_str()) == 0) {
    web::persistRecords();
    return true;
  }
  setError(error, std::strerror(errno));
  ::unlink(tmp.c_str());
  return false;
}

// A page has one video driver, the canvas; a headless run uses it too.
const char* headlessVideoDriver() {
  return nullptr;
}

// The canvas fills the page, which the browser sizes to the screen or the window.
bool windowIsTheScreen() {
  return true;
}

// Measured by the page (device.pre.js) when its size or the insets change; read each frame.
bool safeAreaInsets(Insets& out) {
  int sides[4] = {};
  bool ok = MAIN_THREAD_EM_ASM_INT(
                {
                  var v = Module.pbInsets ? Module.pbInsets() : null;
                  if (!v) return 0;
                  for (var i = 0; i < 4; i++) HEAP32[($0 >> 2) + i] = v[i];
                  return 1;
                },
                sides) != 0;
  if (ok) out = {sides[0], sides[1], sides[2], sides[3]};
  return ok;
}

// A phone or tablet reports touch points or a coarse main pointer (a finger); a fine one alone
// (mouse, touchpad) is a desktop's. A laptop with a touch screen counts as a touch device.
bool hasTouchScreen() {
  return MAIN_THREAD_EM_ASM_INT({ return Module.pbHasTouchScreen && Module.pbHasTouchScreen() ? 1 : 0; }) !=
         0;
}

bool windowIsOnADesktop() {
  return !hasTouchScreen();
}

// The browser's audio writes nothing to a console of its own.
void quietSoundLibrary() {}

// The page keeps the state (gesture.pre.js): whether a touch or key has come since it opened.
bool soundAwaitsGesture() {
  return MAIN_THREAD_EM_ASM_INT(
             { return Module.pbSoundAwaitsGesture && Module.pbSoundAwaitsGesture() ? 1 : 0; }) != 0;
}

void askForGesture() {
  MAIN_THREAD_EM_ASM({
    if (Module.pbAskForGesture) Module.pbAskForGesture();
  });
}

// The system the browser runs on, from its user agent (device.pre.js).
std::string systemVersion() {
  char text[32] = {};
  MAIN_THREAD_EM_ASM({ stringToUTF8(Module.pbSystemVersion ? Module.pbSystemVersion() : 'WEB', $0, $1); },
                     text, sizeof text);
  return text[0] ? text : "WEB";
}

}  // namespace pb::runtime::os
