// The error table (frmErrorTable): the MDI child that lists the findings of the integrity
// checks, one row per finding, and leads from a finding to its input screen and tab.
#pragma once

#include <QAbstractTableModel>
#include <QWidget>

#include "gui/platform/forms.h"
#include "gui/platform/screen_window.h"
#include "gui/run/error_table.h"

class QTableView;

namespace orvane::gui {

class Platform;

// The findings as a table model: the headings, then one row per finding (no item per cell).
class ErrorTableModel : public QAbstractTableModel {
 public:
  explicit ErrorTableModel(QObject* parent = nullptr) : QAbstractTableModel(parent) {}

  void SetHeadings(const std::array<std::string, 7>& headings);
  void SetFindings(run::CheckerList&& findings);
  const run::CheckerList& findings() const { return list_; }
  run::CheckerList& findings() { return list_; }

  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
  QVariant headerData(int section, Qt::Orientation orientation,
                      int role = Qt::DisplayRole) const override;

 private:
  std::array<QString, run::kErrorTableColumns> headings_;
  run::CheckerList list_;
};

class ErrorTableWindow : public QWidget,
                         public FormMenus,
                         public UnloadAware,
                         public run::ErrorTableSink {
 public:
  explicit ErrorTableWindow(Platform& platform);
  ~ErrorTableWindow() override;

  QList<QMenu*> Menus() const override { return menus_; }
  // The size it loads with: the shell's child window size.
  QSize sizeHint() const override;
  void FormUnloading() override;
  // Replaces the rows; each row takes the height of its listed message text.
  void SetFindings(run::CheckerList&& findings) override;

  // The empty grid: 7 columns, the heading row 650 twips high, the headings.
  void BuildTable();
  // Keeps the window at its minimum size and fits the grid, its columns and its rows to it.
  void FitErrorTableToWindow();
  // A double click on grid row `row` (0 the headings, 1 the first finding).
  void Element(int row);
  // Edit > Element and Enter: Element of the current row (nothing without one).
  void ElementOfCurrent();
  // File > Exit and closing: the window list forgets screen 6 and the window unloads.
  void Exit();

  QTableView* errTable() const { return errTable_; }
  ErrorTableModel* model() const { return model_; }
  // Widths of the columns and heights of the rows in twips (for the window and its tests).
  int ColumnWidthTwips(int column) const;
  int RowHeightTwips(int row) const;

 protected:
  void resizeEvent(QResizeEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void BuildMenus();
  void Fail();

  Platform& platform_;
  QTableView* errTable_;
  ErrorTableModel* model_;
  QList<QMenu*> menus_;
  ScreenEntry entry_{platform_, 6};  // screen 6 of the window list
  bool fitting_ = false;
};

}  // namespace orvane::gui
