// The file name a graph is saved under as a bitmap.
#pragma once

#include <string>
#include <string_view>

namespace orvane::plot {

// The path as typed, with ".bmp" added when its file name has no extension (no "."); a path
// without a file name comes back unchanged.
std::string BitmapFileName(std::string_view typed);

}  // namespace orvane::plot
