// Twips (1440 per inch at the logical DPI) and window placement in twips.
#pragma once

#include <QRect>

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

// Places and sizes a widget in twips (position relative to its parent).
void SetGeometryTwips(QWidget* widget, double left, double top, double width, double height);
// Sizes a widget in twips, keeping its position.
void ResizeTwips(QWidget* widget, double width, double height);
// Moves a widget, given in twips.
void MoveTwips(QWidget* widget, double left, double top);

// Width, height, left and top of a widget in twips (the frame included for top-level windows).
double WidthTwips(const QWidget* widget);
double HeightTwips(const QWidget* widget);

// Places a top-level window in the middle of its screen; on an axis where it is not smaller
// than the screen it goes to 0.
void CenterForm(QWidget* window);

}  // namespace orvane::gui
