// frmHeadcutGraph: the headcut relations (threshold and rate graphs) of the headcut page's
// Plot, a thin window over HeadcutGraph (headcut_graph.h).
#pragma once

#include <QMainWindow>
#include <set>
#include <string>
#include <vector>

#include "gui/graphs_input/headcut_graph.h"
#include "gui/platform/forms.h"
#include "gui/plot/picture_widget.h"

class QAction;
class QToolBar;

namespace orvane::gui {
class Platform;
}

namespace orvane::inputgraphs {

inline constexpr const char* kHeadcutForm = "frmHeadcutGraph";

class HeadcutGraphWindow : public QMainWindow {
  Q_OBJECT
 public:
  explicit HeadcutGraphWindow(gui::Platform& platform, QWidget* parent = nullptr);

  HeadcutGraph& Kit() { return kit_; }
  plot::PictureWidget* Picture() const { return pic_; }
  QToolBar* ToolBar() const { return toolBar_; }
  QAction* ViewItem(int v) const { return v == kRateView ? viewRate_ : viewThreshold_; }
  std::vector<std::string> Dump() const;
  void FlushMessages();

 public slots:
  // The load (first show) or a later Plot: the relations of the project drawn at once.
  void Plot();
  void mnuViewThreshold_Click() {
    said_.clear();
    ViewCommand(kThresholdView);
  }
  void mnuViewRate_Click() {
    said_.clear();
    ViewCommand(kRateView);
  }
  void mnuFrame_Click();
  void mnuZoomIn_Click() { Mode(&HeadcutGraph::ZoomIn, plot::PointerShape::ZoomIn); }
  void mnuZoomOut_Click() { Mode(&HeadcutGraph::ZoomOut, plot::PointerShape::ZoomOut); }
  void mnuDrag_Click() { Mode(&HeadcutGraph::Drag, plot::PointerShape::Drag); }
  void mnuPointer_Click() { Mode(&HeadcutGraph::Pointer, plot::PointerShape::Default); }
  void mnuCopyToClipboard_Click();
  void mnuExit_Click();

 protected:
  void showEvent(QShowEvent* e) override;
  void closeEvent(QCloseEvent* e) override;

 private:
  void ViewCommand(int v);
  void Mode(void (HeadcutGraph::*mode)(), plot::PointerShape shape);
  // After a drawing: menu checks, the drawing scale kept for the pointer, messages queued.
  void Drawn();
  void SyncMenu();

  gui::Platform& platform_;
  HeadcutGraph kit_;
  plot::PictureWidget* pic_ = nullptr;
  QToolBar* toolBar_ = nullptr;
  QAction* viewThreshold_ = nullptr;
  QAction* viewRate_ = nullptr;
  std::vector<std::pair<std::string, std::string>> pending_;
  // The messages said since the last Plot or View command: the redraws in between (the window's
  // first layout, which may come while a message box stands, a resize) say none again.
  std::set<std::pair<std::string, std::string>> said_;
  bool loaded_ = false;
  bool placed_ = false;
  bool exiting_ = false;
};

}  // namespace orvane::inputgraphs
