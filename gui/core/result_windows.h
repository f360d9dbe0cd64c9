// What a build asks of the open result windows once a run has entered the run list. The
// summary table and the result graph window implement these; the build reaches them through
// the form registry ("frmSummaryTable", "frmOutputGraph"), so neither side links the other.
#pragma once

#include <cstdint>

namespace orvane::core {

// The summary table window (frmSummaryTable).
class SummaryTableRefresh {
 public:
  virtual ~SummaryTableRefresh() = default;
  // A run was stored as entry `index` of the run list: its row is added and selected.
  virtual void ModifyTable(int16_t index) = 0;
  // Opens the selected run's output files in the text viewer when that viewer is open.
  virtual void GetFileToOpen() = 0;
  // The run list was reloaded: a plain redisplay.
  virtual void Redisplay() = 0;
};

// The result graph window (frmOutputGraph).
class GraphWindowRefresh {
 public:
  virtual ~GraphWindowRefresh() = default;
  // Sets the caption for the current run and opens its first graph.
  virtual void GetGraphToOpen() = 0;
};

}  // namespace orvane::core
