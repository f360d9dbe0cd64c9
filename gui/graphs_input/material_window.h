// frmMaterialGraph: the geologic materials under an auxiliary spillway, in two views chosen in
// the View menu: the graph (with a scrolling legend box at its top right) and the full legend.
// A thin window over MaterialGraph (material_graph.h) with the shared pointer modes.
#pragma once

#include <QMainWindow>
#include <memory>
#include <string>
#include <vector>

#include "gui/core/form_calls.h"
#include "gui/graphs_input/input_view.h"
#include "gui/graphs_input/material_graph.h"
#include "gui/platform/forms.h"
#include "gui/plot/image_surface.h"
#include "gui/plot/picture_widget.h"

class QAction;
class QScrollBar;
class QStackedWidget;
class QToolBar;

namespace orvane::gui {
class Platform;
}

namespace orvane::inputgraphs {

inline constexpr const char* kMaterialForm = "frmMaterialGraph";

// The legend box of the graph view (BorderPic): the list picture (ScrollPic) shown from the
// scroll bar's position (VScroll1).
class MaterialLegendBox : public QWidget {
  Q_OBJECT
 public:
  explicit MaterialLegendBox(QWidget* graphPicture);
  plot::ImageSurface& List() { return list_; }
  QScrollBar* ScrollBar() const { return scroll_; }
  // Places the box, the list and the scroll bar for the picture's size and the material count.
  void Arrange(int materials, bool shown);
  const LegendPanelLayout& Layout() const { return layout_; }
  // The list's top in the box's units (0 down to the negative scroll maximum).
  int ListTop() const;

 protected:
  void paintEvent(QPaintEvent*) override;

 private:
  QScrollBar* scroll_;
  plot::ImageSurface list_;
  LegendPanelLayout layout_;
};

class MaterialGraphWindow : public QMainWindow,
                            public gui::UnloadAware,
                            public gui::ActivationAware,
                            public core::MaterialGraphLoad {
  Q_OBJECT
 public:
  explicit MaterialGraphWindow(gui::Platform& platform, QWidget* parent = nullptr);

  MaterialGraph& Kit() { return kit_; }
  KitView& View() { return *view_; }
  plot::PointerModes& Modes() { return view_->modes; }
  plot::PictureWidget* GraphPicture() const { return graphPic_; }
  plot::PictureWidget* LegendPicture() const { return legendPic_; }
  MaterialLegendBox* LegendBox() const { return box_; }
  QToolBar* ToolBar() const { return toolBar_; }
  QAction* ViewGraphItem() const { return viewGraph_; }
  QAction* ViewLegendItem() const { return viewLegend_; }
  bool LegendView() const;
  // The picture of the checked view.
  plot::PictureWidget* ShownPicture() const;
  std::vector<std::string> Dump() const;
  void FlushMessages();
  void FormUnloading() override;
  // Run by the form registry whenever the window becomes the active child.
  void FormActivated() override {
    if (loaded_) Activate();
  }
  void Print(bool showDialog = true);
  // The page printed: the graph with the legend picture below it.
  QImage PrintedPage();

 public slots:
  void LoadMaterialGraphData() override;
  // Form_Activate: the view is taken from the data again (graph view only).
  void Activate() { mnuFrame_Click(); }
  void mnuFrame_Click();
  void mnuZoomIn_Click();
  void mnuZoomOut_Click();
  void mnuDrag_Click();
  void mnuPan_Click();
  void mnuPointer_Click();
  void mnuViewGraph_Click();
  void mnuViewLegend_Click();
  void mnuSpecifyColors_Click();
  void mnuCopyToClipboard_Click();
  void mnuPrint_Click() { Print(true); }
  void mnuPreviousScreen_Click();

 protected:
  void closeEvent(QCloseEvent* e) override;
  void showEvent(QShowEvent* e) override;

 private:
  void Draw(bool command);
  void ArrangeBox();

  gui::Platform& platform_;
  MaterialGraph kit_;
  QStackedWidget* stack_ = nullptr;
  plot::PictureWidget* graphPic_ = nullptr;
  plot::PictureWidget* legendPic_ = nullptr;
  MaterialLegendBox* box_ = nullptr;
  std::unique_ptr<KitView> view_;
  QToolBar* toolBar_ = nullptr;
  QAction* viewGraph_ = nullptr;
  QAction* viewLegend_ = nullptr;
  std::vector<std::pair<std::string, std::string>> pending_;
  bool command_ = false;
  bool loaded_ = false;
  bool leaving_ = false;
  bool placed_ = false;
};

}  // namespace orvane::inputgraphs
