/*
 * Reaches the frame and the home screen through interfaces: a registered maker builds the frame,
 * and dynamic_cast yields null for a window that lacks the interface.
 */
#include "gui/platform/shell_ports.h"

#include <QMainWindow>

#include "gui/platform/platform.h"

namespace orvane::gui {

namespace {
// A function-local static exists on first use, whatever order the static registrations run in.
std::function<QMainWindow*(Platform&)>& FrameMaker() {
  static std::function<QMainWindow*(Platform&)> make;
  return make;
}
}  // namespace

FrameRegistration::FrameRegistration(std::function<QMainWindow*(Platform&)> make) {
  FrameMaker() = std::move(make);
}

QMainWindow* MakeFrame(Platform& platform) {
  return FrameMaker() ? FrameMaker()(platform) : nullptr;
}

FramePort* FrameOf(Platform& platform) {
  return dynamic_cast<FramePort*>(platform.frame());
}

HomeCommands* HomeCommandsOf(Platform& platform, bool load) {
  FormRegistry& forms = platform.forms();
  return dynamic_cast<HomeCommands*>(load ? forms.Load("frmOrvane") : forms.Find("frmOrvane"));
}

}  // namespace orvane::gui
