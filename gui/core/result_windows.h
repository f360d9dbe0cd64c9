// What a build asks of the open result windows once a run has entered the run list. The
// summary table and the windows showing a run's outputs implement these; the build reaches them
// through the form registry, so neither side links the other.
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

// A window showing outputs of a run entry (the result graph window, the erosion results
// window, the text viewer, the summary graphs). After a build wrote outputs again, every such
// window reads what it shows again in place: the same run keeps its page, graph and zoom (a
// framed view frames the new data); the summary table's selection has already closed the
// windows of an entry that is no longer selected.
class RunOutputsWindow {
 public:
  virtual ~RunOutputsWindow() = default;
  virtual void ReadOutputsAgain() = 0;
};

}  // namespace orvane::core
