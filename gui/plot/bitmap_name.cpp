/*
 * Tests only the name part for a dot but extends the whole path: "run1" becomes "run1.bmp",
 * "run1.png" stays.
 */
#include "gui/plot/bitmap_name.h"

#include "deck/helpers.h"

namespace orvane::plot {

std::string BitmapFileName(std::string_view typed) {
  const std::string name = deck::FileNameOf(typed);
  if (name.empty() || name.find('.') != std::string::npos) return std::string(typed);
  return std::string(typed) + ".bmp";
}

}  // namespace orvane::plot
