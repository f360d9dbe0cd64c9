// The summary grids on screen: a QTableView over a grid model, every cell (fixed lines
// included) a cell of the view, the fixed cells shaded, widths and heights in twips.
#pragma once

#include <QAbstractTableModel>
#include <QAction>
#include <QList>
#include <QMenu>
#include <QPushButton>
#include <QStyleOptionViewItem>
#include <QTableView>
#include <functional>
#include <string>
#include <vector>

#include "gui/summary/grid_model.h"
#include "gui/summary/run_table.h"

namespace orvane::gui {

class GridTableModel : public QAbstractTableModel {
 public:
  explicit GridTableModel(QObject* parent) : QAbstractTableModel(parent) {}
  void Set(const summary::GridModel* g);
  int rowCount(const QModelIndex& = {}) const override { return g_ ? g_->rows : 0; }
  int columnCount(const QModelIndex& = {}) const override { return g_ ? g_->cols : 0; }
  QVariant data(const QModelIndex& i, int role) const override;

 private:
  const summary::GridModel* g_ = nullptr;
};

// Whether the text of a cell, drawn in its cell as the option gives it (font, rectangle, word
// wrap), is cut: a line wider than the cell, or more lines than its height holds. The view
// draws such a text with "…" where it is cut.
bool CellTextCut(const QStyleOptionViewItem& option, const QWidget* widget);

// A grid view without headers of its own, read-only, at the summary grids' place. A cell or
// heading whose text is cut (CellTextCut), or that stands partly out of sight (at the grid's
// edge, under its fixed lines), shows the whole text as its tooltip. A key that
// moves its current cell calls keyMoved with the new cell, so the keyboard can select as a
// click does; Tab and Shift+Tab move the focus to the next or previous control instead.
QTableView* MakeGridView(QWidget* parent, const char* name,
                         std::function<void(const QModelIndex&)> keyMoved = {});
// The widths of texts as the view shows them: entry names in the view's own font at its dpi
// (in twips); field titles by the fixed-pitch approximation of their window font.
summary::TextMeasure GridTextMeasure(const QWidget* view);
// Shows the model in the view with its column widths and row heights.
void ShowGridModel(QTableView* view, GridTableModel* model, const summary::GridModel* g);

class Platform;

// The commands behind the menus of both summary tables.
struct SummaryMenuCommands {
  std::function<void()> Delete, DeleteAll, Export, Print, Exit, ViewGraphs, ViewText, SummaryGraphs;
};
// The menus of a summary table (File, View, Windows as screen 2, Help on its topic).
struct SummaryMenus {
  QAction *mnuDelete = nullptr, *mnuDeleteAll = nullptr, *mnuGraph = nullptr, *mnuText = nullptr,
          *mnuSummaryGraphs = nullptr;
  QList<QMenu*> menus;
};
SummaryMenus BuildSummaryMenus(QWidget* owner, Platform& platform, const SummaryMenuCommands& c,
                               const std::string& helpTopic);

// The commands of a summary table that are enabled together with their menu entries.
struct SummaryCommandSet {
  SummaryMenus menus;
  QPushButton *cmdDelete = nullptr, *cmdDelAll = nullptr, *cmdText = nullptr, *cmdGraph = nullptr;
  void SetDelete(bool on) const;
  void SetDeleteAll(bool on) const;
  void SetTextGraph(bool on) const;
};
// The rectangle around the selected cells; when nothing is selected, the current cell if
// currentWhenEmpty is set; all -1 otherwise.
summary::CellRange SelectionBounds(const QTableView* view, bool currentWhenEmpty);
// Selects the cells of the range alone.
void SelectCells(QTableView* view, const summary::CellRange& range);
// The names of the enabled buttons among names, comma-separated.
std::string EnabledButtonNames(const QWidget* owner, const std::vector<std::string>& names);

// Export: asks for a file in the project folder and writes the grid's export text there; a
// cancelled dialog ends the command.
void ExportSummaryGrid(QWidget* owner, Platform& platform, const summary::GridModel& grid);
// The print dialog of both summary tables, without a page range (every page is printed);
// false when cancelled.
bool AskSummaryPrinter(QWidget* owner);

}  // namespace orvane::gui
