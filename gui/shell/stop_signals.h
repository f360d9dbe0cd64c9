// SIGXFSZ is ignored, so a write past a file-size limit fails as on a full disk.
// SIGTERM, SIGINT and SIGHUP (a logout, a shutdown, Ctrl+C in the terminal) end the program
// through its event loop: the running child programs are ended (gui/run/process.h), the build
// that waited for them takes its failure path, which leaves the run list as it leaves it after
// a killed child, and then the event loop returns 128 + the signal number.
#pragma once

namespace orvane::gui {

// Installs the handlers and a notifier on the application's event loop. Call once, after the
// QApplication is made.
void EndOnStopSignals();

// The status the program ends with after a stop signal (128 + its number); 0 while none came.
int StopStatus();

}  // namespace orvane::gui
