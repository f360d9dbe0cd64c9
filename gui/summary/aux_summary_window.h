// frmAuxSummaryTable: the spillway summary window of one dam run and one auxiliary spillway
// (screen 2 while open): the group view (metaSum) and the all-instances view (sumTable) of
// its spillway runs, their outputs, erosion graphs and the summary graphs, deletion with the
// output files, export and ruled printing.
#pragma once

#include <QWidget>
#include <array>
#include <string>
#include <vector>

#include "gui/core/opened_entry.h"
#include "gui/summary/grid_model.h"
#include "gui/summary/grid_view.h"
#include "gui/summary/summary_grid_window.h"

class QAction;
class QLabel;
class QPrinter;
class QPushButton;
class QTableView;

namespace orvane::gui {

class GridTableModel;

class AuxSummaryTable : public SummaryGridWindow {
 public:
  enum Grid { kSumTable = 0, kMetaSum = 1 };

  explicit AuxSummaryTable(Platform& platform);
  ~AuxSummaryTable() override;

  void ClickCell(Grid grid, int r, int c);
  void SelectRange(Grid grid, int row1, int col1, int row2, int col2);
  void GridClick(Grid grid);

  void GetFileToOpen() override;
  void ViewGraphs() override;
  void ViewAll();
  void ViewDam();
  void Delete() override;
  void DeleteAll() override;
  void Export() override;
  summary::SummaryPrintTable PrintedTable() const override;
  void Exit() override;
  // After a build: the run's spillway summaries read again into the grid in sight; the
  // selected entry stays selected (its new outputs in the open text viewer) while it exists.
  void Refresh();

  int DisplayRowCount = 0;
  // The selected entry (empty until a click selected a whole line).
  const std::string& selected() const { return selected_; }
  // The entry whose outputs were opened last and its line (LastSelectedLine).
  const core::OpenedEntry& opened() const { return opened_; }
  Grid gridInSight() const { return shown_; }
  const summary::GridModel& model(Grid g) const { return models_[g]; }
  QTableView* view(Grid g) const { return views_[g]; }
  std::string EnabledButtons() const;
  void FormUnloading() override;
  // Wide and high enough for the row of buttons on two lines (what Tile and Cascade keep it
  // at). From the width at which every caption fits its stretched button the buttons stretch
  // with the width; below it the row wraps.
  QSize minimumSizeHint() const override;

 protected:
  void resizeEvent(QResizeEvent* e) override;

 private:
  // The spillway summaries of the run read again (LoadAuxSumDISFiles); what could not be read
  // is told over this window.
  void LoadSummaries();
  void Build(Grid g);
  // After View All: the selected entry drawn on its line in the all-instances view, or no line
  // and the line commands off.
  void KeepSelectedLine();
  // The fixed cells of an entry line of the grid in sight.
  int Lead() const { return shown_ == kMetaSum ? 2 : 1; }
  void ShowGrid(Grid g);
  void DisableSummaryCommands();
  // Delete and Delete All: the entries' files and table lines (summary::DeleteSpillwayEntries),
  // what stayed said; false, said, when the run list cannot be saved (nothing is deleted then).
  bool RemoveEntries(const std::vector<std::string>& names);
  void Release();
  // The width from which the stretched buttons show their whole captions.
  int StretchWidth() const;
  // The buttons' widths when the row wraps.
  std::array<int, 7> RowWidths() const;

  std::array<summary::GridModel, 2> models_;
  std::array<QTableView*, 2> views_{};
  std::array<GridTableModel*, 2> tableModels_{};
  Grid shown_ = kMetaSum;
  std::string selected_;
  core::OpenedEntry opened_;
  // Set while the selected entry's line is selected again after a rebuild.
  bool reselecting_ = false;
  // The dam run's prefix the window was opened with (RunFilePrefix moves with the selection).
  std::string runPrefix_;
  QPushButton *cmdViewDam_, *cmdViewAll_;
  bool exiting_ = false;
};

}  // namespace orvane::gui
