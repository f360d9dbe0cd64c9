// One QApplication for the window tests.
#pragma once

#include <QApplication>

namespace orvane::testing {

// Created once and never destroyed: destroying it at exit, after Qt's own statics, crashes.
inline QApplication& App() {
  static int argc = 1;
  static char name[] = "window_tests";
  static char* argv[] = {name, nullptr};
  static QApplication* app = new QApplication(argc, argv);
  return *app;
}

}  // namespace orvane::testing
