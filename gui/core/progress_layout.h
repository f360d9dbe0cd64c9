// Placement of the progress window along the bottom of the frame, in twips.
#pragma once

namespace orvane::core {

struct ProgressLayout {
  double left = 0, top = 0, width = 0, height = 0;
  double barWidth = 0;
};

// For a frame of that size: width = frame width - 300 (600 when the frame is 300 wide or
// less), height 1250, left 0, top = frame height - 2180; the bar frame width - 840 (60 when
// the frame is 840 wide or less).
ProgressLayout ProgressSizing(double frameWidth, double frameHeight);

}  // namespace orvane::core
