/*
 * Opens the file in binary mode and adds CR LF to each record itself, so line ends are the same on
 * every platform.
 */
#include "sim/spillway/listing.h"

namespace orvane::spillway {

bool Listing::create(const std::string& path) {
  close();
  f_ = std::fopen(path.c_str(), "wb");
  return f_ != nullptr;
}

void Listing::close() {
  if (f_) std::fclose(f_);
  f_ = nullptr;
}

void Listing::rec(std::string_view text) {
  if (!f_) return;
  std::fwrite(text.data(), 1, text.size(), f_);
  std::fwrite("\r\n", 1, 2, f_);
}

}  // namespace orvane::spillway
