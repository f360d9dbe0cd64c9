// OrvaneB: the graphical program. Sets up the platform layer, shows the frame and opens the
// project of the control file named on the command line.
#include <QApplication>
#include <clocale>
#include <string>

#include "gui/platform/help.h"
#include "gui/platform/platform.h"
#include "gui/platform/qt_settings.h"
#include "gui/platform/shell_ports.h"
#include "gui/platform/window_list.h"
#include "gui/plot/colors.h"
#include "gui/plot/graph_output.h"
#include "gui/plot/settings_windows.h"
#include "gui/shell/stop_signals.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QApplication::setOrganizationName("Orvane");
  QApplication::setApplicationName("Orvane B");
  // File data never goes through the C library's number functions; keep them in "C" all the
  // same, whatever Qt set from the environment.
  std::setlocale(LC_NUMERIC, "C");
  // SIGTERM, SIGINT and SIGHUP end the child programs, then the program.
  orvane::gui::EndOnStopSignals();

  auto settings = std::make_unique<orvane::gui::QtSettingsStore>();
  orvane::gui::QtSettingsStore* settingsStore = settings.get();
  orvane::gui::Platform platform(orvane::core::App(), std::move(settings),
                                 std::make_unique<orvane::gui::QtFileDialogs>());
  settingsStore->OnWriteFailure([&platform](const std::string& file) {
    platform.ui().MessageBox("Unable to save the program's settings to " + file +
                                 ". Settings changed in this session are lost when the program "
                                 "ends.",
                             "Error Message", orvane::deck::MsgIcon::Exclamation);
  });
  // The graph colours, line styles and widths, before any window draws.
  orvane::plot::InitColorList(orvane::plot::ReaderOf(*orvane::core::App().settings));
  orvane::plot::InitLineLists(orvane::plot::ReaderOf(*orvane::core::App().settings));
  // The graph windows' Help and their way back to the home screen.
  orvane::plot::HelpHook() = [](QWidget* owner, const std::string& topic) {
    orvane::gui::ShowHelpTopic(owner, topic);
  };
  orvane::plot::HomeScreenHook() = [&platform] {
    orvane::gui::ShowWithKeys(platform, "frmOrvane");
  };
  std::string commandLine;
  for (int i = 1; i < argc; ++i) commandLine += (i > 1 ? " " : "") + std::string(argv[i]);

  // The shell's frame, registered by its library.
  QMainWindow* frame = orvane::gui::MakeFrame(platform);
  frame->setAttribute(Qt::WA_DeleteOnClose, false);
  frame->show();
  if (!orvane::gui::FrameOf(platform)->Startup(commandLine)) {
    delete frame;
    return orvane::gui::StopStatus() != 0 ? orvane::gui::StopStatus() : 1;
  }
  // A stop signal that came while the program started ends it before its event loop runs.
  const int status = orvane::gui::StopStatus() != 0 ? orvane::gui::StopStatus() : app.exec();
  delete frame;
  return status;
}
