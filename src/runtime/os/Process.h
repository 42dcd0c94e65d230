// What the running program tells its system about itself: where its printed lines go, and that
// it is running (for an installer that must not replace or remove its files meanwhile). Only
// Windows needs either; os/posix (which the web build shares) does nothing.
#pragma once

namespace pb::runtime::os {

// A Windows program with a window has no console of its own: started from a console (cmd,
// PowerShell), its standard output and error go to that console from now on, unless they
// already go somewhere (a pipe, a file). Call before printing.
void useParentConsole();

// Marks the process as a running copy of the application for as long as it lives (a named
// mutex on Windows, which the installer and uninstaller look for).
void markRunning();

}  // namespace pb::runtime::os
