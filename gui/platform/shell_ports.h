// What the program, the windows and their tests ask of the frame (frmTopScreen) and of the
// home screen (frmOrvane) without knowing them: the shell implements these interfaces and
// registers its frame at start-up, so the windows stand on the platform, not on the shell.
//
// The frame is made through the registered maker (the shell's library linked whole, as in
// OrvaneB); the home screen is reached through the form registry as "frmOrvane".
#pragma once

#include <functional>
#include <string>

class QMainWindow;
class QMenu;
class QWidget;

namespace orvane::gui {

class Platform;

// The frame of the program.
class FramePort {
 public:
  virtual ~FramePort() = default;
  // The start-up after the window exists: shared globals, the recent list and the project of
  // the command line (the program's arguments joined by blanks). False when that project
  // cannot be opened: the message was shown and the program ends with status 1.
  virtual bool Startup(const std::string& commandLine) = 0;
  // Opens the folder as the project. False, after the message, when it is no project or
  // cannot be made current; the open project then stays.
  virtual bool OpenProjectDirectory(const std::string& folder) = 0;
  // The frame's own File and Help menus (mnuFile, mnuHelp), which a screen without menus of its
  // own shows.
  virtual QMenu* fileMenu() const = 0;
  virtual QMenu* helpMenu() const = 0;
};

// Registers the maker of the frame at static-initialisation time (the shell's frame).
struct FrameRegistration {
  explicit FrameRegistration(std::function<QMainWindow*(Platform&)> make);
};

// A new frame on the platform (it becomes the platform's frame), made by the registered
// maker; null when no frame is registered. The caller owns it.
QMainWindow* MakeFrame(Platform& platform);
// The platform's frame as a FramePort; null when the frame is none (a test's plain frame).
FramePort* FrameOf(Platform& platform);

// The home screen's commands that input screens start.
class HomeCommands {
 public:
  virtual ~HomeCommands() = default;
  // The build started from another screen: it always asks to save first, then shows the home
  // screen.
  virtual void mnuBuildFileFromOtherScreen_Click() = 0;
};

// The home screen of the form registry as HomeCommands: loaded when `load` is set, else only
// when already loaded; null when it is not there or not the shell's home screen.
HomeCommands* HomeCommandsOf(Platform& platform, bool load);

}  // namespace orvane::gui
