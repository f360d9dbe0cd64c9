#include "gui/platform/geometry.h"

#include <QApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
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

namespace {

// The frame a window of its own has around its inside: its own once it has one, else that of
// a window of the program on screen (the same window system draws both), else none.
QMargins FrameMargins(const QWidget* window) {
  auto margins = [](const QWidget* w) {
    const QRect outer = w->frameGeometry(), inner = w->geometry();
    return QMargins(inner.left() - outer.left(), inner.top() - outer.top(),
                    outer.right() - inner.right(), outer.bottom() - inner.bottom());
  };
  if (window->testAttribute(Qt::WA_WState_Created) && window->isVisible()) return margins(window);
  for (const QWidget* w : QApplication::topLevelWidgets())
    if (w != window && w->isVisible() && w->testAttribute(Qt::WA_WState_Created)) return margins(w);
  return {};
}

constexpr char kFitWhenShown[] = "fitWhenShown";

// Holds a window of its own to its room once more as it shows, its frame known then.
class FitWhenShown : public QObject {
 public:
  explicit FitWhenShown(QWidget* window) : QObject(window) { window->installEventFilter(this); }
  bool eventFilter(QObject* watched, QEvent* e) override {
    if (e->type() == QEvent::Show && watched == parent()) {
      auto* window = static_cast<QWidget*>(watched);
      const QSize fitted = FitToRoom(window, window->size());
      if (fitted != window->size()) window->resize(fitted);
      window->removeEventFilter(this);
      window->setProperty(kFitWhenShown, QVariant());
      deleteLater();
    }
    return false;
  }
};

void FitOnceShown(QWidget* window) {
  if (!window->isWindow() || window->isVisible() || window->property(kFitWhenShown).isValid())
    return;
  window->setProperty(kFitWhenShown, true);
  new FitWhenShown(window);
}

}  // namespace

QSize WindowRoom(const QWidget* widget) {
  const QSize none(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
  // A child of the frame's area: the area's viewport less the sub-window's frame.
  if (auto* sub = qobject_cast<const QMdiSubWindow*>(widget->parentWidget())) {
    const QMdiArea* area = sub->mdiArea();
    if (area == nullptr || !area->isVisible()) return none;
    return area->viewport()->size().shrunkBy(sub->contentsMargins()).expandedTo(QSize(0, 0));
  }
  if (!widget->isWindow()) return none;
  const QScreen* screen = widget->screen();
  if (screen == nullptr) screen = QGuiApplication::primaryScreen();
  if (screen == nullptr) return none;
  return screen->availableSize().shrunkBy(FrameMargins(widget)).expandedTo(QSize(0, 0));
}

QSize FitToRoom(const QWidget* widget, QSize size) {
  return size.boundedTo(WindowRoom(widget));
}

void ResizeWithinRoom(QWidget* widget, QSize size) {
  // On a small screen (or with large scaling) a window's right and bottom edges, and what
  // stands there, stay within reach.
  const QSize fitted = FitToRoom(widget, size);
  // A window in a sub-window of the area takes its sub-window along.
  if (auto* sub = qobject_cast<QMdiSubWindow*>(widget->parentWidget()))
    sub->resize(fitted.grownBy(sub->contentsMargins()));
  widget->resize(fitted);
  FitOnceShown(widget);
}

void SetGeometryTwips(QWidget* widget, double left, double top, double width, double height) {
  const QRect r = TwipsRect(left, top, width, height, widget);
  widget->setGeometry(QRect(r.topLeft(), FitToRoom(widget, r.size())));
  FitOnceShown(widget);
}

void ResizeTwips(QWidget* widget, double width, double height) {
  ResizeWithinRoom(widget, QSize(TwipsToPixels(width, widget), TwipsToPixels(height, widget)));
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
  // A window not yet on screen counts the frame it will have, as its room does.
  const QSize size = window->size().grownBy(FrameMargins(window));
  const int left = size.width() >= area.width() ? 0 : (area.width() - size.width()) / 2;
  const int top = size.height() >= area.height() ? 0 : (area.height() - size.height()) / 2;
  window->move(area.left() + left, area.top() + top);
}

}  // namespace orvane::gui
