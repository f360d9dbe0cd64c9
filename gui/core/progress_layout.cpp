/*
 * Computes the window's placement; each fixed width takes over where the subtraction would give
 * zero or less.
 */
#include "gui/core/progress_layout.h"

namespace orvane::core {

ProgressLayout ProgressSizing(double frameWidth, double frameHeight) {
  ProgressLayout l;
  l.width = frameWidth <= 300 ? 600 : frameWidth - 300;
  l.barWidth = frameWidth <= 840 ? 60 : frameWidth - 840;
  l.left = 0;
  l.height = 1250;
  l.top = frameHeight - 2180;
  return l;
}

}  // namespace orvane::core
