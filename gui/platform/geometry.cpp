#include "gui/platform/geometry.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <cmath>

namespace orvane::gui {

double LogicalDpi(const QWidget* widget) {
  if (widget != nullptr) return widget->logicalDpiX();
  if (QScreen* screen = QGuiApplication::primaryScreen()) return screen->logicalDotsPerInchX();
  return 96.0;
}

int TwipsToPixels(double twips, const QWidget* widget) {
  return static_cast<int>(std::lround(twips * LogicalDpi(widget) / kTwipsPerInch));
}

double PixelsToTwips(int pixels, const QWidget* widget) {
  return pixels * kTwipsPerInch / LogicalDpi(widget);
}

QRect TwipsRect(double left, double top, double width, double height, const QWidget* widget) {
  return QRect(TwipsToPixels(left, widget), TwipsToPixels(top, widget),
               TwipsToPixels(width, widget), TwipsToPixels(height, widget));
}

void SetGeometryTwips(QWidget* widget, double left, double top, double width, double height) {
  widget->setGeometry(TwipsRect(left, top, width, height, widget));
}

void ResizeTwips(QWidget* widget, double width, double height) {
  QSize size(TwipsToPixels(width, widget), TwipsToPixels(height, widget));
  // A window is never made larger than its screen's free area: on a small screen (or large
  // scaling) its right and bottom edges, and what stands there, stay within reach.
  if (widget->isWindow()) {
    if (const QScreen* screen = widget->screen()) size = size.boundedTo(screen->availableSize());
  }
  widget->resize(size);
}

void MoveTwips(QWidget* widget, double left, double top) {
  widget->move(TwipsToPixels(left, widget), TwipsToPixels(top, widget));
}

double WidthTwips(const QWidget* widget) {
  return PixelsToTwips(widget->width(), widget);
}
double HeightTwips(const QWidget* widget) {
  return PixelsToTwips(widget->height(), widget);
}

void CenterForm(QWidget* window) {
  QScreen* screen = window->screen();
  if (screen == nullptr) screen = QGuiApplication::primaryScreen();
  if (screen == nullptr) return;
  const QRect area = screen->availableGeometry();
  const QSize size = window->frameGeometry().size();
  const int left = size.width() >= area.width() ? 0 : (area.width() - size.width()) / 2;
  const int top = size.height() >= area.height() ? 0 : (area.height() - size.height()) / 2;
  window->move(area.left() + left, area.top() + top);
}

}  // namespace orvane::gui
