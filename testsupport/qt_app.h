// One QApplication for the window tests.
#pragma once

#include <QApplication>
#include <QColor>
#include <QImage>
#include <QWidget>

namespace orvane::testing {

// Created once and never destroyed: destroying it at exit, after Qt's own statics, crashes.
inline QApplication& App() {
  static int argc = 1;
  static char name[] = "window_tests";
  static char* argv[] = {name, nullptr};
  static QApplication* app = new QApplication(argc, argv);
  return *app;
}

// How many pixels of the widget, rendered as it is on screen, have the colour.
inline int PixelsOf(QWidget* widget, const QColor& color) {
  const QImage shot = widget->grab().toImage().convertToFormat(QImage::Format_RGB32);
  const QRgb want = color.rgb() & 0xFFFFFF;
  int n = 0;
  for (int y = 0; y < shot.height(); ++y)
    for (int x = 0; x < shot.width(); ++x) n += (shot.pixel(x, y) & 0xFFFFFF) == want;
  return n;
}

}  // namespace orvane::testing
