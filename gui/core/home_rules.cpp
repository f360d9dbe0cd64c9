/*
 * Centres the picture first, then moves it up if it would reach the button.
 */
#include "gui/core/home_rules.h"

#include <algorithm>
#include <cmath>

namespace orvane::core {

PicturePlace PlacePicture(double innerWidth, double innerHeight, double pictureWidth,
                          double pictureHeight, double buttonTop, double buttonRight) {
  PicturePlace p;
  if (innerWidth > pictureWidth) p.left = std::floor((innerWidth - pictureWidth) / 2);
  // Height 3000 in an inner height of 5000: 3600 < 5000, so top is floor(1400 / 2) = 700.
  if (pictureHeight + 600 < innerHeight)
    p.top = std::floor((innerHeight - pictureHeight - 600) / 2);
  if (buttonTop > 0 && p.left < buttonRight && p.top + pictureHeight > buttonTop)
    p.top = std::max(0.0, buttonTop - pictureHeight);
  return p;
}

}  // namespace orvane::core
