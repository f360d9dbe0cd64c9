// The input graph windows: STRfrmGraph (crest and spillway profiles, ratings), frmHydroGraph
// (the inflow hydrograph) and STRfrmStructureGraph (the storage table). One window class of
// which the three are variants: the kit's options, the caption's help topic and previous
// screen, the View menu of the structure graph and the fixed frame of the hydrograph window.
// The input pages reach the loaders and the Frame command through the form registry
// (core::InputGraphLoads).
#pragma once

#include <QMainWindow>
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "gui/core/form_calls.h"
#include "gui/graphs_input/input_kit.h"
#include "gui/graphs_input/input_loaders.h"
#include "gui/graphs_input/input_view.h"
#include "gui/platform/forms.h"
#include "gui/plot/picture_widget.h"
#include "gui/plot/pointer_modes.h"

class QAction;
class QToolBar;

namespace orvane::gui {
class Platform;
}

namespace orvane::inputgraphs {

inline constexpr const char* kGenericForm = "STRfrmGraph";
inline constexpr const char* kHydroForm = "frmHydroGraph";
inline constexpr const char* kStructureForm = "STRfrmStructureGraph";

class InputGraphWindow : public QMainWindow, public gui::UnloadAware, public core::InputGraphLoads {
  Q_OBJECT
 public:
  InputGraphWindow(gui::Platform& platform, GraphWindowKind kind, QWidget* parent = nullptr);

  GraphWindowKind Kind() const { return kind_; }
  // The form name the window is registered under.
  std::string FormName() const;
  InputGraphKit& Kit() { return view_->kit; }
  InputGraphView& View() { return *view_; }
  plot::PointerModes& Modes() { return view_->modes; }
  plot::PictureWidget* Picture() const { return picture_; }
  QToolBar* ToolBar() const { return toolBar_; }
  QAction* ToolButton(const QString& key) const;
  QAction* ViewItem(int item) const {
    return item >= 1 && item <= 3 ? viewItems_[item - 1] : nullptr;
  }
  const StructureMenu& Menu() const { return menu_; }
  // The help topic and the screen Exit returns to, by the caption.
  std::string HelpTopic() const;
  std::string PreviousScreen() const;
  const std::vector<std::string>& Readouts() const { return view_->readouts; }
  // The dump of the graph as last drawn, with the caption; `window` names the graph kind.
  std::vector<std::string> Dump(const std::string& window) const;
  // Messages shown by commands, waiting to be shown (they are shown when control returns to
  // the event loop, once each).
  void FlushMessages();

  // UnloadAware: unloaded by another window while the program is not closing, the window
  // returns to its previous screen as its Exit does.
  void FormUnloading() override;

  void Print(bool showDialog = true);

 public slots:
  void mnuFrame_Click() override;
  void mnuZoomIn_Click();
  void mnuZoomOut_Click();
  void mnuDrag_Click();
  void mnuPan_Click();
  void mnuPointer_Click();
  void mnuPrint_Click() { Print(true); }
  void mnuCopyToClipboard_Click();
  void mnuHelp_Click();
  void mnuPreviousScreen_Click();
  void GraphPic_DblClick();
  // Loaders of the input pages' Plot commands (each draws).
  void LoadDamCrestProfileData() override;
  void LoadAuxSpillwayProfileData() override;
  void LoadTailwaterRatingData() override;
  void LoadAuxRatingData(int spillway) override;
  void LoadHydrographData() override;
  void LoadStructureData() override;
  // View item 1 to 3 of the structure graph.
  void mnuGraph_Click(int index);

 protected:
  void closeEvent(QCloseEvent* e) override;
  void showEvent(QShowEvent* e) override;

 private:
  // The hydrograph's fixed size: 8450 by 6600 twips, held to the window's room.
  QSize FixedDialogSize() const;
  void Loaded(const std::string& caption);
  // Draws in the current view; messages of a command are queued for showing, those of a
  // repaint (resize) are dropped.
  void Draw(bool command) { view_->Draw(command); }
  void SyncViewMenu();

  gui::Platform& platform_;
  GraphWindowKind kind_;
  plot::PictureWidget* picture_ = nullptr;
  std::unique_ptr<InputGraphView> view_;
  QToolBar* toolBar_ = nullptr;
  std::array<QAction*, 3> viewItems_{};
  StructureMenu menu_;
  std::vector<std::pair<std::string, std::string>> pending_;
  bool placed_ = false;
  bool leaving_ = false;
};

}  // namespace orvane::inputgraphs
