// What the run table window and the spillway summary window share: the header label, the
// grids over their models, the command buttons with the summary menus, the text viewer and
// summary graph commands, printing and the questions and clean-up of deletion.
#pragma once

#include <QWidget>
#include <functional>
#include <initializer_list>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "gui/platform/forms.h"
#include "gui/platform/screen_window.h"
#include "gui/platform/window_list.h"
#include "gui/summary/grid_view.h"
#include "gui/summary/summary_print.h"

class QLabel;
class QPrinter;
class QPushButton;
class QTableView;

namespace orvane::gui {

class SummaryGridWindow : public QWidget, public FormMenus, public UnloadAware {
 public:
  // The selected entry's outputs into the open text viewer.
  virtual void GetFileToOpen() = 0;
  virtual void ViewGraphs() = 0;
  virtual void Delete() = 0;
  virtual void DeleteAll() = 0;
  virtual void Export() = 0;
  // The table the print draws: the grid in sight with its rows and titles.
  virtual summary::SummaryPrintTable PrintedTable() const = 0;
  // The ruled pages of PrintedTable on the printer; returns the pages printed.
  int PrintOnto(QPrinter& printer) { return PrintTable(printer, PrintedTable()); }
  virtual void Exit() = 0;

  // Shows the text viewer, then the selected entry's outputs in it.
  void ViewText();
  // The summary graph window when it is open, its field chooser otherwise.
  void SummaryGraphs();
  // Print: the print dialog (unless skipped), then the ruled pages of the grid in sight on
  // the program's printer; returns the pages printed.
  int Print(bool showDialog = true);

  QLabel* header() const { return header_; }
  QPushButton* button(const std::string& name) const;
  QList<QMenu*> Menus() const override { return cmds_.menus.menus; }
  QSize sizeHint() const override { return hint_; }

 protected:
  explicit SummaryGridWindow(Platform& platform) : platform_(platform) {}

  // The bold header label above the grids.
  void MakeHeader(const char* family, int points);
  // The grid views named names over their table models; a click on a cell calls
  // click(grid, row, column).
  void MakeGrids(std::span<const char* const> names, std::span<QTableView*> views,
                 std::span<GridTableModel*> models,
                 const std::function<void(int, int, int)>& click);
  // The clicks of the buttons Graph, Text, Summary Graphs, Delete and Delete All, then the
  // menus with Help on helpTopic.
  void ConnectCommands(const std::string& helpTopic);
  // The order in which Tab moves the focus through the window's controls (hidden and disabled
  // ones are passed over).
  void SetTabOrder(std::initializer_list<QWidget*> order);
  // Prints the table's pages; a page too narrow is reported in a message box.
  int PrintTable(QPrinter& printer, const summary::SummaryPrintTable& table);
  // The question before a deletion; true on Yes.
  bool AskDeletion(const std::string& question);
  // After Delete All: the open text viewer, graph window graphForm and summary graph window
  // show nothing.
  void ClearResultWindows(const std::string& graphForm);
  // After a deletion: the open summary graph window draws the entries left.
  void RedrawSummaryGraphics();
  // After a deletion: the open text viewer empties the tabs of the files that went with it.
  void ForgetDeletedRuns();
  void closeEvent(QCloseEvent* e) override;
  void showEvent(QShowEvent* e) override;

  // Tells what is wrong with the data this window shows (the damaged summaries, then `failure`
  // when not empty) over this window: at once when the window is in sight, else as soon as it
  // is shown, so that the message never stands over the window the user came from.
  void TellOverThis(std::vector<std::string> damaged, std::string failure = {});

  // The row of buttons at the bottom of the window, each button of its width in pixels (a
  // button that shares the place of one of them is placed with it), 120 twips from the left
  // and 165 twips apart, its bottom line 200 twips above the window's bottom. A window narrower
  // than the row wraps it onto lines above the bottom one, each button whole. Returns the height
  // the lines above the bottom one take (0 on one line), which the grids give up.
  int PlaceButtonRow(std::span<QPushButton* const> buttons, std::span<const int> widths,
                     std::span<const std::pair<QPushButton*, QPushButton*>> sharing = {});
  // The least size that shows the row of buttons of these widths on at most two lines, with
  // the grids at the window's minimum size.
  QSize LeastSizeForRow(std::span<const int> widths) const;

  Platform& platform_;
  QLabel* header_ = nullptr;
  QPushButton* cmdSumGraph_ = nullptr;
  SummaryCommandSet cmds_;
  ScreenEntry entry_{platform_, 2};
  QSize hint_;

 private:
  // Told once the window is shown.
  std::vector<std::string> untoldDamage_;
  std::string untoldFailure_;
};

}  // namespace orvane::gui
