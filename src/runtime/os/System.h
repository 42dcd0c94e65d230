// What the operating systems do differently, behind one set of functions: the per-user data
// folder, opening a link, replacing a file durably, how a headless run gets its window and
// whether the window is the screen. Each has one implementation in os/posix, os/windows and
// os/web; the build picks the folder. The
// bounded file read of storage/BoundedFile.h is implemented there too.
#pragma once

#include <cstddef>
#include <string>

#include "runtime/host/Options.h"

namespace pb::runtime::os {

// The per-user folder of application data for this organisation and application, created
// when missing, with a trailing separator: ~/.local/share/ORG/APP/ on Linux,
// %APPDATA%\ORG\APP\ on Windows. Empty (with the reason in `error`) when there is none.
std::string userDataFolder(const std::string& organisation, const std::string& application,
                           std::string* error);

// Hands a web or mail link to the system's handler. Only links that pass isOpenableLink
// (platform/LinkPolicy.h) are passed on, so a configured "link" can never start a program.
// False with the reason in `error` when refused or when the system could not open it.
bool openLink(const std::string& url, std::string* error);

// Replaces the file at `path` with `text` so that, whenever the process or the machine stops,
// the file holds either the old text or the new one: a temporary file beside it is written,
// flushed to the disk and moved over the old one. False with the reason in `error`.
// The temporary is named `path` followed by ".tmp-" and six letters or digits, so what a write
// cut short leaves behind can be recognised and removed.
constexpr std::size_t kDurableTemporarySuffixLength = 11;
bool replaceFileDurably(const std::string& path, const std::string& text, std::string* error);

// SDL's video driver for headless runs: "offscreen" where it brings its own OpenGL (Mesa's EGL
// on Linux); null where a hidden window of the normal driver is the way to a GPU renderer
// (Windows, whose offscreen driver has none).
const char* headlessVideoDriver();

// Whether the window is the whole screen and follows it, as a page in the browser is: the
// desktops' rules for a window the user sizes (a smallest size) do not apply to it.
bool windowIsTheScreen();

// Whether the window is a desktop's, which the person sizes and which is never turned with the
// device: every window on the desktops; in the browser, a page on a device whose main pointer is
// a mouse or touchpad (a phone's or tablet's page keeps the quarter turn of a story).
bool windowIsOnADesktop();

// Keeps the system sound library's own error lines off standard error (ALSA on Linux writes
// several when there is no sound card); SDL's report of the failure is traced instead. Called
// before SDL opens its audio; nothing where the library is absent or writes no such lines.
void quietSoundLibrary();

// Whether the system starts sound only after the person's first touch or key on the application
// (a browser's rule for pages), and that touch has not come yet. False where sound starts freely.
bool soundAwaitsGesture();
// Shows the sign that asks for that first touch (a big play button over the loading screen);
// nothing where no touch is awaited.
void askForGesture();

// The safe-area insets the system reports for the window (a phone's notch, rounded corners and
// bars, in the browser from CSS), in pixels of the stage; false where the system reports none
// (the desktops' windows), which keep the insets they were given.
bool safeAreaInsets(Insets& out);

// Whether the device's main pointer is a finger: a touch screen reported by the system. The
// desktops' windows answer false, as their pointer is a mouse.
bool hasTouchScreen();

// The system and its version as the application reports it ("LNX 6", "WIN 10"; in the browser
// the system the browser runs on: "AND 14", "IOS 17", or "WEB" when it is neither).
std::string systemVersion();

}  // namespace pb::runtime::os
