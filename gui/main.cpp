// OrvaneB: the graphical program. Sets up the platform layer and shows the MDI frame.
#include <QApplication>
#include <QMainWindow>
#include <QMdiArea>
#include <clocale>

#include "gui/platform/geometry.h"
#include "gui/platform/platform.h"
#include "gui/platform/qt_settings.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QApplication::setOrganizationName("Orvane");
  QApplication::setApplicationName("Orvane B");
  // File data never goes through the C library's number functions; keep them in "C" all the
  // same, whatever Qt set from the environment.
  std::setlocale(LC_NUMERIC, "C");

  orvane::gui::Platform platform(orvane::shell::App(),
                                 std::make_unique<orvane::gui::QtSettingsStore>(),
                                 std::make_unique<orvane::gui::QtFileDialogs>());
  QMainWindow frame;
  frame.setWindowTitle("MDIForm1");
  auto* area = new QMdiArea(&frame);
  frame.setCentralWidget(area);
  platform.SetFrame(&frame, area);
  orvane::gui::ResizeTwips(&frame, 11600, 7605);
  orvane::gui::CenterForm(&frame);
  frame.show();
  return app.exec();
}
