// Layout rules of the home screen, in twips.
#pragma once

namespace orvane::core {

struct PicturePlace {
  double left = 0, top = 0;
};

// The picture is centred across an inner width larger than it (whole part of half the
// difference), else at the left; vertically 600 twips stay for the button below: centred in
// what is left when the picture fits, else at the top. A picture that would reach over the
// button (its top and right edge given, 0 for none: a narrow, tall window) ends above it.
PicturePlace PlacePicture(double innerWidth, double innerHeight, double pictureWidth,
                          double pictureHeight, double buttonTop = 0, double buttonRight = 0);

}  // namespace orvane::core
