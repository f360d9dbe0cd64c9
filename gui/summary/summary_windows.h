// The summary graph window frmSummaryGraphics (screen 5), its field chooser
// frmSummarySelections and the summary field dialog frmSummaryFields.
#pragma once

#include <QDialog>
#include <QWidget>
#include <functional>
#include <memory>
#include <string>

#include "gui/core/result_windows.h"
#include "gui/platform/forms.h"
#include "gui/platform/screen_window.h"
#include "gui/summary/field_choice.h"
#include "gui/summary/summary_graph.h"
#include "gui/summary/summary_print.h"

class QImage;
class QPrinter;

class QLineEdit;
class QListWidget;
class QMenu;
class QMenuBar;
class QPushButton;
class QRadioButton;

namespace orvane::plot {
class PictureWidget;
}

namespace orvane::gui {

class Platform;
class WindowsMenu;

// Prints a summary table's pages on the printer (the whole page, its width and height in
// twips deciding the plan); returns the pages printed. A page too narrow prints nothing and
// gives the reason in *refusal.
int PrintSummaryTable(QPrinter& printer, const summary::SummaryPrintTable& table,
                      std::string* refusal = nullptr);
// The resolution a summary page is drawn at, in pixels per inch.
inline constexpr double kSummaryPageDpi = 150;
// The plan of a print on a page of W by H twips, its labels measured in the print font on
// such a page (the label column as wide as the widest label, rows as high as the font).
summary::SummaryPrintPlan PlanPrintedSummary(const summary::SummaryPrintTable& table,
                                             double pageWidthTwips, double pageHeightTwips);
// One page of a print plan as the printer gets it: the whole page of W by H twips drawn at
// kSummaryPageDpi, its texts at their printed point sizes.
QImage DrawSummaryPage(const summary::SummaryPrintTable& table,
                       const summary::SummaryPrintPlan& plan, const summary::PrintPage& page,
                       double pageWidthTwips, double pageHeightTwips);

// What the summary field dialog asks of an open run table window.
class RunTableRebuild {
 public:
  virtual ~RunTableRebuild() = default;
  // ComputeTableValues, then BuildTable of the group grid.
  virtual void RebuildGroupTable() = 0;
};

class SummaryGraphics : public QWidget,
                        public FormMenus,
                        public UnloadAware,
                        public core::RunOutputsWindow {
 public:
  explicit SummaryGraphics(Platform& platform);
  ~SummaryGraphics() override;

  // Plots field x against field y as a scatter plot or a line graph.
  void ShowScreen(int x, int y, bool scatter);
  // Erases and draws again from the entries as they are now.
  void RedrawMe();
  // After a build: the graph on show drawn again from the entries as they are now, without
  // the no-data message a command gives.
  void ReadOutputsAgain() override;
  // Erases both pictures.
  void clear();
  // The switch button.
  void SwitchKind();
  // The Selections button: the chooser with the current kind.
  void Selections();
  // Save As: the file dialog, then the shown picture as a bitmap.
  void SaveAs();
  void CopyToClipboard();
  void Exit();

  bool ShowScatter = false;
  int XField = 0, YField = 0;
  std::string ScatterFile, LineFile;
  bool GraphShown = false;

  const summary::SummaryGraphState& graph() const { return graph_; }
  plot::PictureWidget* picture(bool scatter) const { return scatter ? picScatter_ : picLine_; }
  QPushButton* altButton() const { return cmdAlt_; }
  // How many times the no-data message was shown.
  int noDataMessages() const { return noDataMessages_; }

  QList<QMenu*> Menus() const override { return menus_; }
  QSize sizeHint() const override { return hint_; }
  void FormUnloading() override;

 protected:
  void resizeEvent(QResizeEvent* e) override;
  void closeEvent(QCloseEvent* e) override;

 private:
  // Draws the graph of the current kind; report: the no-data message may show.
  void Draw(bool report);
  void Layout();
  void BuildMenus();

  Platform& platform_;
  plot::PictureWidget* picScatter_;
  plot::PictureWidget* picLine_;
  QPushButton* cmdSel_;
  QPushButton* cmdAlt_;
  QPushButton* cmdCancel_;
  QPushButton* cmdHelp_;
  QList<QMenu*> menus_;
  WindowsMenu* windowsMenu_ = nullptr;
  summary::SummaryGraphState graph_;
  ScreenEntry entry_{platform_, 5};
  bool drawing_ = false;
  int noDataMessages_ = 0;
  QSize hint_;
};

class SummarySelections : public QDialog {
 public:
  explicit SummarySelections(Platform& platform);

  // Shows the chooser with a graph kind to preselect.
  void SetOptToShow(bool showScatter);
  void ChooseX();
  void ChooseY();
  void View();
  void Cancel();

  summary::GraphChooser chooser;
  QListWidget* list() const { return lstSumFields_; }
  QLineEdit* boxX() const { return txtX_; }
  QLineEdit* boxY() const { return txtY_; }
  QRadioButton* scatterOption() const { return optScatter_; }
  QRadioButton* lineOption() const { return optLine_; }
  QPushButton* viewButton() const { return cmdSumGraph_; }

 protected:
  bool event(QEvent* e) override;
  bool eventFilter(QObject* watched, QEvent* e) override;
  void closeEvent(QCloseEvent* e) override;

 private:
  void Activate();
  void Sync();
  std::vector<std::string> titles_;
  Platform& platform_;
  QListWidget* lstSumFields_;
  QLineEdit* txtX_;
  QLineEdit* txtY_;
  QRadioButton* optScatter_;
  QRadioButton* optLine_;
  QPushButton* cmdSumGraph_;
  bool shownOnce_ = false;
};

class SummaryFields : public QDialog {
 public:
  explicit SummaryFields(Platform& platform);
  ~SummaryFields() override;

  void Insert(int t);
  void Remove(int t);
  void RemoveAll(int t);
  void FileOpen();
  void FileSaveAs();
  void Ok();

  summary::FieldChoice& choice() { return *choice_; }
  QListWidget* available(int t) const { return available_[t]; }
  QListWidget* selected(int t) const { return selected_[t]; }
  QPushButton* transferButton(int t) const { return transfer_[t]; }
  QPushButton* deleteButton(int t) const { return delete_[t]; }
  QPushButton* clearButton(int t) const { return clear_[t]; }
  QPushButton* okButton() const { return ok_; }
  QAction* saveAsAction() const { return saveAs_; }
  QRadioButton* columnOption() const { return optColumn_; }
  QRadioButton* rowOption() const { return optRow_; }

  // Closing the dialog destroys it: the next opening reads the project's file again.
  void done(int result) override;

 private:
  // The lists' highlights and current entries into the choice, and back.
  void ReadSelection();
  void Show();
  Platform& platform_;
  std::unique_ptr<summary::FieldChoice> choice_;
  QListWidget* available_[2];
  QListWidget* selected_[2];
  QPushButton* transfer_[2];
  QPushButton* delete_[2];
  QPushButton* clear_[2];
  QPushButton* ok_;
  QAction* saveAs_;
  QRadioButton* optColumn_;
  QRadioButton* optRow_;
  bool syncing_ = false;
};

}  // namespace orvane::gui
