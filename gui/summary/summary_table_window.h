// frmSummaryTable: the run table window (screen 2). Its three grids (sumTable all
// instances, metaSum groups, damSum dam runs) show the grid models of the summary data; a
// click on a line's fixed cell selects the whole entry line, and the commands act on the
// stored selection: outputs in the text viewer, result graphs, spillway summaries, summary
// graphs, deletion with the output files, and export.
#pragma once

#include <QWidget>
#include <array>
#include <set>
#include <string>
#include <vector>

#include "gui/core/opened_entry.h"
#include "gui/core/result_windows.h"
#include "gui/summary/grid_model.h"
#include "gui/summary/grid_view.h"
#include "gui/summary/run_table.h"
#include "gui/summary/summary_grid_window.h"
#include "gui/summary/summary_windows.h"

class QAction;
class QPrinter;
class QLabel;
class QPushButton;
class QTableView;

namespace orvane::gui {

class GridTableModel;

class SummaryTable : public SummaryGridWindow,
                     public RunTableRebuild,
                     public core::SummaryTableRefresh {
 public:
  enum Grid { kSumTable = 0, kMetaSum = 1, kDamSum = 2 };

  explicit SummaryTable(Platform& platform);
  ~SummaryTable() override;

  // The click of a grid, on the selection it now holds.
  void GridClick(Grid grid);
  // A click on cell (r, c): a fixed cell of an entry line selects that line.
  void ClickCell(Grid grid, int r, int c);
  // Selects a range of cells as the user would and runs the click.
  void SelectRange(Grid grid, const summary::CellRange& range);

  void ViewGraphs() override;
  void ViewSpillway(int n);
  void ViewAll();
  void ViewDam();
  void Delete() override;
  void DeleteAll() override;
  void Export() override;
  summary::SummaryPrintTable PrintedTable() const override;
  void Exit() override;
  // After a build stored or updated entry index: rebuilds the grid in sight and selects it.
  void ModifyTable(int16_t index) override;
  // The selected entry's six outputs into the open text viewer.
  void GetFileToOpen() override;
  // The run list was reloaded: the grid in sight shows it, nothing selected.
  void Redisplay() override;
  void RebuildGroupTable() override;

  Grid gridInSight() const { return shown_; }
  const summary::GridModel& model(Grid g) const { return models_[g]; }
  QTableView* view(Grid g) const { return views_[g]; }
  // The entry whose outputs were opened last and its line (LastOpenedLine).
  const core::OpenedEntry& opened() const { return opened_; }
  // The enabled buttons by control name (cmdView1 to cmdView3), comma-separated.
  std::string EnabledButtons() const;
  void FormUnloading() override;
  // Wide and high enough for the row of buttons on two lines (what Tile and Cascade keep it
  // at); narrower, the row wraps further.
  QSize minimumSizeHint() const override;

 protected:
  void resizeEvent(QResizeEvent* e) override;

 private:
  void ArrangeSummaryControls();
  // The width of the whole row of buttons on one line.
  int ButtonRowWidth() const;
  // The row of buttons in order (View Dam shares View All's place) and their widths.
  std::array<QPushButton*, 9> RowButtons() const;
  std::array<int, 9> RowWidths() const;
  void DisableSummaryCommands();
  void SetModel(Grid g, summary::GridModel m);
  void ShowGrid(Grid g);
  void ApplyEnabling(const summary::GridEnabling& e);
  void RefreshDamSum();
  // The instances of the selected entry, each with its own spillway summary; what could not be
  // read is kept for TellInstancesDamage, which tells it over this window once the grid is in
  // sight.
  summary::GridModel AllInstancesGrid();
  void TellInstancesDamage();
  // After a build: the open spillway summary window reads its summaries again.
  void RefreshSpillwayWindow();
  // Delete and Delete All: the entries and their files (summary::DeleteRunEntries), what stayed
  // said; false, said, when the run list cannot be saved (nothing is deleted then).
  bool RemoveEntries(const std::vector<std::string>& names);
  // The grid in sight was rebuilt: the entry whose outputs are open selected again on its
  // line; false when it is not shown.
  bool KeepOpenedLine();
  // No line drawn selected: the commands that act on the selected line are off.
  void LineCommandsOff();
  // The grids rebuilt from the run list and the field choice.
  void RebuildGrids();
  // The run list's damaged summaries (SummaryDamage) that this window has not told yet, told
  // over it.
  void TellRunListDamage();
  int Leading(Grid g) const { return g == kMetaSum ? 2 : 1; }

  std::array<summary::GridModel, 3> models_;
  std::array<QTableView*, 3> views_{};
  std::array<GridTableModel*, 3> tableModels_{};
  Grid shown_ = kDamSum;
  core::OpenedEntry opened_;
  // Set while the line of the open entry is selected again after a rebuild.
  bool reselecting_ = false;
  QPushButton *cmdViewAll_, *cmdViewDam_;
  std::array<QPushButton*, 3> cmdView_{};
  // The damage notices of the run list told by this window.
  std::set<std::string> toldDamage_;
  // What the last all-instances grid could not read, still to be told.
  std::vector<std::string> instancesDamage_;
  std::string instancesFailure_;
};

}  // namespace orvane::gui
