#include "gui/core/home_rules.h"

#include <cmath>

namespace orvane::core {

PicturePlace PlacePicture(double innerWidth, double innerHeight, double pictureWidth,
                          double pictureHeight) {
  PicturePlace p;
  if (innerWidth > pictureWidth) p.left = std::floor((innerWidth - pictureWidth) / 2);
  if (pictureHeight + 600 < innerHeight)
    p.top = std::floor((innerHeight - pictureHeight - 600) / 2);
  return p;
}

}  // namespace orvane::core
