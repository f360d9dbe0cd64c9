// The run entry whose outputs the result windows show (the graph windows, the erosion results,
// the text viewer), as a summary grid's click rule keeps it. A click on another line of the
// grid opens another entry's outputs: the windows showing the old ones close or load the new.
// A grid rebuilt under the selection (a run registered, the run list read again, a refresh
// after a build) is no new selection: the entry's line is found again by its name, and a
// build that registers the entry's own run again (the dam run, its spillway samples and their
// design alternatives) keeps the open outputs, which the windows then read again in place once
// the build has ended. While a build writes the outputs, an entry missing from a rebuilt grid
// (its summary not written yet) stays open, off the grid until its summary is back.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace orvane::core {

class OpenedEntry {
 public:
  // A click selected `entry` on grid line `line`: true when that opens other outputs than the
  // open ones (another line, or another entry on the line after the grid changed); the line and
  // the entry are kept.
  bool Select(int line, const std::string& entry);
  // The grid was rebuilt: the open entry's line in it, or none when it is not shown. An entry
  // not shown is no longer open, unless a build is writing the outputs (`writing`).
  void Rebuilt(std::optional<int> line, bool writing);
  // Whether a build that registered `entry` ran the run whose outputs are open.
  bool SameRun(std::string_view entry) const;
  void Clear();

  int line() const { return line_; }
  const std::string& entry() const { return entry_; }

 private:
  int line_ = -1;
  std::string entry_;
};

}  // namespace orvane::core
