// frmAuxSummaryTable: the spillway summary window of one dam run and one auxiliary spillway
// (screen 2 while open): the group view (metaSum) and the all-instances view (sumTable) of
// its spillway runs, their outputs, erosion graphs and the summary graphs, deletion with the
// output files, export and ruled printing.
#pragma once

#include <QWidget>
#include <array>
#include <string>

#include "gui/platform/forms.h"
#include "gui/shell/frame.h"
#include "gui/summary/grid_model.h"
#include "gui/summary/grid_view.h"

class QAction;
class QLabel;
class QPrinter;
class QPushButton;
class QTableView;

namespace orvane::gui {

class GridTableModel;

class AuxSummaryTable : public QWidget, public FormMenus, public UnloadAware {
 public:
  enum Grid { kSumTable = 0, kMetaSum = 1 };

  explicit AuxSummaryTable(Platform& platform);
  ~AuxSummaryTable() override;

  void ClickCell(Grid grid, int r, int c);
  void SelectRange(Grid grid, int row1, int col1, int row2, int col2);
  void GridClick(Grid grid);

  void GetFileToOpen();
  void ViewText();
  void ViewGraphs();
  void SummaryGraphs();
  void ViewAll();
  void ViewDam();
  void Delete();
  void DeleteAll();
  void Export();
  int Print(bool showDialog = true);
  int PrintOnto(QPrinter& printer);
  void Exit();

  int DisplayRowCount = 0;
  int LastSelectedLine = -1;
  // The selected entry (empty until a click selected a whole line).
  const std::string& selected() const { return selected_; }
  Grid gridInSight() const { return shown_; }
  const summary::GridModel& model(Grid g) const { return models_[g]; }
  QTableView* view(Grid g) const { return views_[g]; }
  QLabel* header() const { return header_; }
  std::string EnabledButtons() const;
  QPushButton* button(const std::string& name) const;

  QList<QMenu*> Menus() const override { return cmds_.menus.menus; }
  QSize sizeHint() const override { return hint_; }
  void FormUnloading() override;

 protected:
  void resizeEvent(QResizeEvent* e) override;
  void closeEvent(QCloseEvent* e) override;

 private:
  void BuildMenus();
  void Build(Grid g);
  void ShowGrid(Grid g);
  void DisableSummaryCommands();
  bool byColumn() const;
  void Release();

  Platform& platform_;
  std::array<summary::GridModel, 2> models_;
  std::array<QTableView*, 2> views_{};
  std::array<GridTableModel*, 2> tableModels_{};
  Grid shown_ = kMetaSum;
  std::string selected_;
  QLabel* header_;
  QPushButton *cmdSumGraph_, *cmdViewDam_, *cmdViewAll_;
  SummaryCommandSet cmds_;
  bool registered_ = false;
  bool exiting_ = false;
  QSize hint_;
};

}  // namespace orvane::gui
