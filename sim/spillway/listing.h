#pragma once
// An output file of the simulator: records written as text lines ending in
// CR LF. A channel that is not open swallows its records (the hydrograph file
// and run summary of a deck without a GRAPH card).

#include <cstdio>
#include <string>
#include <string_view>

namespace orvane::spillway {

class Listing {
 public:
  Listing() = default;
  Listing(const Listing&) = delete;
  Listing& operator=(const Listing&) = delete;
  ~Listing() { close(); }

  // Creates (or empties) the file. Returns false when it cannot be written.
  bool create(const std::string& path);
  void close();
  bool isOpen() const { return f_ != nullptr; }

  // Writes one record.
  void rec(std::string_view text);
  // Writes an empty record.
  void blank() { rec(""); }

 private:
  std::FILE* f_ = nullptr;
};

}  // namespace orvane::spillway
