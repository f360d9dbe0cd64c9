#pragma once
// An output file of the simulator: records written as text lines ending in
// CR LF. A file that is not open swallows its records (the hydrograph file
// and run summary of a deck without a GRAPH card).

#include <string>
#include <string_view>

#include "sim/common/format.h"

namespace orvane::spillway {

class Listing {
 public:
  // Creates the file, written whole or not at all: its records go to a temporary that close()
  // (or the destructor) renames over the file. Returns false when it cannot be written.
  bool create(const std::string& path) {
    open_ = ch_.openReplacing(path);
    return open_;
  }
  // false when a record could not be written (the file is then left as it was).
  bool close() {
    const bool ok = !open_ || ch_.close();
    open_ = false;
    return ok;
  }
  bool isOpen() const { return open_; }
  // The file name given to create(), empty when not open.
  std::string path() const { return open_ ? ch_.path().string() : std::string(); }

  // Writes one record.
  void rec(std::string_view text) {
    if (open_) ch_.writeLine(text);
  }
  // Writes an empty record.
  void blank() { rec(""); }

  // A formatted write (FORMAT text and items), for writers that use edit descriptors.
  template <class... Args>
  void write(std::string_view format, const Args&... args) {
    if (open_) ch_.write(format, args...);
  }
  // A free-form record.
  template <class... Args>
  void writeFree(const Args&... args) {
    if (open_) ch_.writeFree(args...);
  }

 private:
  simc::Channel ch_;
  bool open_ = false;
};

}  // namespace orvane::spillway
