// Twips (1440 per inch at the logical DPI) and window placement in twips.
#pragma once

#include <QRect>
#include <QSize>

class QWidget;

namespace orvane::gui {

inline constexpr int kTwipsPerInch = 1440;

// Logical dots per inch of the widget's screen (of the primary screen when null).
double LogicalDpi(const QWidget* widget = nullptr);

// Pixels for a length in twips, rounded to the nearest pixel, and back.
int TwipsToPixels(double twips, const QWidget* widget = nullptr);
double PixelsToTwips(int pixels, const QWidget* widget = nullptr);

// A rectangle given in twips, in pixels.
QRect TwipsRect(double left, double top, double width, double height,
                const QWidget* widget = nullptr);

// The largest size the inside of a window may take so that the window, its frame included, stays
// whole in its room: the free area of its screen for a window of its own, the area's viewport
// for a child in a sub-window of an area. A widget inside a window has no limit (QWIDGETSIZE_MAX).
QSize WindowRoom(const QWidget* widget);
// A size in pixels for the inside of the widget, held to its room (WindowRoom).
QSize FitToRoom(const QWidget* widget, QSize size);
// Sizes a widget in pixels, a window held to its room; a window of its own not yet on screen is
// held to it once more when it shows, as its frame is known only then.
void ResizeWithinRoom(QWidget* widget, QSize size);

// Places and sizes a widget in twips (position relative to its parent), a window held to its
// room as ResizeWithinRoom does.
void SetGeometryTwips(QWidget* widget, double left, double top, double width, double height);
// Sizes a widget in twips, keeping its position, a window held to its room as ResizeWithinRoom
// does.
void ResizeTwips(QWidget* widget, double width, double height);
// Moves a widget, given in twips.
void MoveTwips(QWidget* widget, double left, double top);

// Width, height, left and top of a widget in twips (the frame included for top-level windows).
double WidthTwips(const QWidget* widget);
double HeightTwips(const QWidget* widget);

// Places a top-level window in the middle of its screen; on an axis where it is not smaller
// than the screen it goes to 0. A window not yet on screen counts the frame it will have.
void CenterForm(QWidget* window);

}  // namespace orvane::gui
