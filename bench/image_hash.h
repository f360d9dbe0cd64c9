// A hash of a picture's pixels, printed by the drawing benchmarks' --hash so that a speed-up can
// be checked to leave every picture as it was.
#pragma once

#include <cstdint>

#include "gui/plot/image_surface.h"

namespace orvane::bench {

// FNV-1a over the picture's pixels.
inline uint64_t HashOf(plot::ImageSurface& pic) {
  const QImage& img = pic.Image();
  uint64_t h = 1469598103934665603ull;
  for (int y = 0; y < img.height(); ++y) {
    const uchar* row = img.constScanLine(y);
    for (int x = 0; x < img.width() * 4; ++x) h = (h ^ row[x]) * 1099511628211ull;
  }
  return h;
}

}  // namespace orvane::bench
