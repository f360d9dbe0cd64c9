// The erosion results window (form "frmGraph"): one auxiliary-spillway run in six graph tabs
// (geology, erosion, hydrograph, rating, rate, threshold) with the pointer modes, the erosion
// overlays, printing with the legend list, the print preview, saving and copying. The opener
// sets SpillwayDeckFile, ListingFile and OpenRatingTab, shows the window and asks for tab 1.
#pragma once

#include <QMainWindow>
#include <QPointer>
#include <array>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "gui/core/form_calls.h"
#include "gui/erosion_window/erosion_tabs.h"
#include "gui/plot/picture_widget.h"
#include "gui/plot/pointer_modes.h"

class QAction;
class QLabel;
class QTabWidget;
class QToolBar;

namespace orvane::graphs_spillway {
class MaterialLegendPanel;
}

namespace orvane::erosion_window {

// The print preview (frmGraphPP): the graph on a picture of the printer's page size and the
// legend list right below the graph. The main window stays disabled until it closes.
class ErosionPrintPreview : public QMainWindow {
  Q_OBJECT
 public:
  explicit ErosionPrintPreview(QWidget* parent = nullptr);
  ~ErosionPrintPreview() override;
  // init: builds and shows the preview; false (after the message) when it cannot. The main
  // window is disabled while the preview is open; once it closes, the box with the keys when
  // it opened (else `owner`, the graph window) takes them back.
  bool init(const QImage& graph, const QImage* legend, const QString& title, QWidget* mainWindow,
            QWidget* owner = nullptr);
  QLabel* GraphicsPicture() const { return graphics_; }
  QLabel* GraphicsPicture2() const { return graphics2_; }

 protected:
  void closeEvent(QCloseEvent* e) override;

 private:
  QLabel* graphics_;
  QLabel* graphics2_;
  QPointer<QWidget> mainWindow_;
};

class ErosionWindow : public QMainWindow, public plot::GraphViewHost, public core::GraphTabs {
  Q_OBJECT
  Q_PROPERTY(QString SpillwayDeckFile READ spillwayDeckFile WRITE setSpillwayDeckFile)
  Q_PROPERTY(QString ListingFile READ listingFile WRITE setListingFile)
  Q_PROPERTY(bool OpenRatingTab READ openRatingTab WRITE setOpenRatingTab)
  Q_PROPERTY(bool SpillwayAnalysed READ spillwayAnalysed WRITE setSpillwayAnalysed)

 public:
  explicit ErosionWindow(QWidget* parent = nullptr);
  ~ErosionWindow() override;

  QString spillwayDeckFile() const { return QString::fromStdString(data_.SpillwayDeckFile); }
  void setSpillwayDeckFile(const QString& s) { data_.SpillwayDeckFile = s.toStdString(); }
  QString listingFile() const { return QString::fromStdString(data_.ListingFile); }
  void setListingFile(const QString& s) { data_.ListingFile = s.toStdString(); }
  bool openRatingTab() const { return openRatingTab_; }
  void setOpenRatingTab(bool b) { openRatingTab_ = b; }
  bool spillwayAnalysed() const { return data_.SpillwayAnalysed; }
  void setSpillwayAnalysed(bool b) { data_.SpillwayAnalysed = b; }

  // The window's load (run at its first showing, once the opener has set the properties):
  // zoom armed, overlays ticked, views cleared, the deck read, then Pointer mode.
  void Load();
  bool Loaded() const { return loaded_; }
  // The activation: every tab enabled, the current tab redrawn; a run without hydrograph
  // file goes to the Rating tab with only tabs 2 and 3 offered, unless its spillway did not
  // flow (SpillwayDidNotFlow).
  void Activate();
  // What an activation of the window runs: Activate, except right after a message box shown
  // while drawing.
  void ActivationRule();
  // The View-menu command: tab `index` becomes current and is drawn in its stored view.
  void mnuGraph_Click(int index) override;
  // Whether tab `index` is enabled.
  bool TabAvailable(int index) const override;
  // The caption for the summary table's selection.
  Q_INVOKABLE void GetGraphToOpen();
  // The run's files written again: the deck and the tab on show read again, the tab in its own
  // view (a zoom or pan) or framed on the new data.
  void ReadFilesAgain();
  // The tab selection (the tab control raises it for every change of the current tab).
  void GraphTab_Click(int previousTab);
  // "Max. Erosion", "Mean Erosion", "Min. Erosion": the mark toggled; the Erosion tab redrawn
  // when current.
  void mnuGraphExt_Click(int index);

  void ReDrawGraph(int index) override;
  plot::PlotKit& ViewKit() override { return data_.kit; }
  int GraphOnShow() const override;
  std::string ReadoutText(int index, double X, double Y) override;
  void SetPointerShape(plot::PointerShape shape) override;
  void ShowReadout(int index, bool second, double X, double Y, const std::string& text) override;
  void HideReadout(int index) override;
  void ShowBand(int index, bool second, double x1, double y1, double x2, double y2) override;
  void HideBand(int index, bool second) override;

  plot::PointerModes& Modes() { return modes_; }
  ErosionWindowData& Data() { return data_; }
  QTabWidget* Tabs() const { return tabs_; }
  plot::PictureWidget* Picture(int tab) const { return pic_[tab]; }
  graphs_spillway::MaterialLegendPanel* LegendPanel(int j) const { return legend_[j]; }
  QAction* ViewEntry(int tab) const { return mnuGraph_[tab]; }
  QAction* OverlayEntry(int index) const { return mnuGraphExt_[index]; }
  QToolBar* ToolBar() const { return toolBar_; }
  QAction* ToolButton(const QString& key) const;
  QAction* MenuEntry(const QString& objectName) const;
  const std::vector<std::string>& Readouts() const { return readouts_; }
  ErosionPrintPreview* Preview() const { return preview_; }

  // The dump of the current tab as last drawn.
  std::vector<std::string> Dump() const;
  // What Print puts on the page: the graph, and on tabs 0 and 1 the legend list below it.
  QImage PrintImage();
  void Print(bool showDialog = true);
  void SaveAs();
  void CopyToClipboard();
  void PrintPreview();

 protected:
  bool event(QEvent* e) override;
  void showEvent(QShowEvent* e) override;
  // Tile (1) or cascade (0) of the main window's children.
  virtual void ArrangeChildren(int code);
  // The main window that the print preview disables.
  virtual QWidget* MainWindow();

 private:
  void Dispatch(int tab);
  void ButtonClick(const QString& key);
  void OpenSettings(bool colors);
  void Exit();

  ErosionWindowData data_;
  plot::PointerModes modes_;
  QTabWidget* tabs_ = nullptr;
  QToolBar* toolBar_ = nullptr;
  std::array<plot::PictureWidget*, kTabs> pic_{};
  std::array<graphs_spillway::MaterialLegendPanel*, 2> legend_{};
  std::array<QAction*, kTabs> mnuGraph_{};
  std::array<QAction*, 3> mnuGraphExt_{};
  std::vector<std::string> readouts_;
  QPointer<ErosionPrintPreview> preview_;
  QString lastSaveName_;
  int currentTab_ = 1;
  bool openRatingTab_ = false;
  bool loaded_ = false;
  bool activating_ = false;
  // A message box shown while drawing: the activation that follows its closing redraws nothing.
  bool skipActivation_ = false;
  // The messages said while the graph on show has been the same (title and text).
  std::set<std::string> said_;
};

}  // namespace orvane::erosion_window
