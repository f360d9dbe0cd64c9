// The result graph window: one run of a project as 22 graphs, one at a time, chosen from the
// View menu, with the pointer modes, printing, copying, saving and the colour settings.
#pragma once

#include <QImage>
#include <QMainWindow>
#include <array>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "gui/graphs_spillway/erodibility_graphs.h"
#include "gui/graphs_spillway/generic_graph.h"
#include "gui/graphs_spillway/headcut_advance.h"
#include "gui/graphs_spillway/spillway_graphs.h"
#include "gui/plot/picture_widget.h"
#include "gui/plot/plot_kit.h"
#include "gui/plot/pointer_modes.h"

class QAction;
class QLabel;
class QTimer;
class QSlider;
class QStackedWidget;
class QToolBar;
class QMdiArea;

namespace orvane::graphs_spillway {
class MaterialLegendPanel;
}

namespace orvane::result_window {

using plot::GraphViewHost;
using plot::PictureWidget;
using plot::PlotKit;
using plot::PointerModes;
using plot::PointerShape;

constexpr int kGraphs = 22;
constexpr int kGraphMenuEntries = 26;

// The View menu captions of graphs 0 to 21.
extern const std::array<const char*, kGraphs> kGraphCaptions;

class OutputGraphWindow : public QMainWindow, public GraphViewHost {
  Q_OBJECT
 public:
  explicit OutputGraphWindow(QWidget* parent = nullptr);

  // Set by the opener before Load (and before GetGraphToOpen on a loaded window).
  std::string ControlFilePath;
  std::string SpillwayDeckFile;
  bool SpillwayMode = false;

  // The window's load: menus offered by SpillwayMode, views cleared, then GetGraphToOpen.
  void Load();
  // Caption "Graphics [ path ]" and the first graph (12 in spillway mode, else 0); for the run
  // already open, the graph on show read afresh in its view.
  void GetGraphToOpen();
  // The activation: frames the first graph while it is the graph on show.
  void Activate();
  // A View-menu entry (its position 0 to 25).
  void mnuGraph_Click(int index);
  void ReDrawGraph(int index) override;

  PlotKit& ViewKit() override { return kit_; }
  int GraphOnShow() const override;
  std::string ReadoutText(int index, double X, double Y) override;
  void SetPointerShape(PointerShape shape) override;
  void ShowReadout(int index, bool second, double X, double Y, const std::string& text) override;
  void HideReadout(int index) override;
  void ShowBand(int index, bool second, double x1, double y1, double x2, double y2) override;
  void HideBand(int index, bool second) override;

  PointerModes& Modes() { return modes_; }
  PictureWidget* Picture(int g) const { return pic_[g]; }
  PictureWidget* SecondPicture() const { return pic17a_; }
  QAction* GraphMenuEntry(int index) const { return mnuGraph_[index]; }
  int GraphMenuMap(int index) const { return map_[index]; }
  // The menu position of graph g, or -1.
  int MenuPositionOf(int g) const;
  QToolBar* ToolBar() const { return toolBar_; }
  QAction* ToolButton(const QString& key) const;
  QStackedWidget* Stack() const { return stack_; }
  const std::vector<std::string>& Readouts() const { return readouts_; }
  // The material legend panels of graphs 12 (0) and 13 (1).
  graphs_spillway::MaterialLegendPanel* LegendPanel(int j) const { return legend_[j]; }
  QAction* OverlayEntry(int group, int index) const {
    return group == 0 ? mnuGraphExt_[index] : mnuGraphExt2_[index];
  }
  // The headcut advance (graph 17): its animation, slider, time text and play timer.
  graphs_spillway::HeadcutAnimation& Animation() { return anim_; }
  QSlider* Slider() const { return slider_; }
  QLabel* SliderText() const { return sliderText_; }
  QTimer* PlayTimer() const { return playTimer_; }
  // A transport command (0 Rewind ... 5 Play, 6 Pause): a run that replaces the one playing.
  void StepHeadcutAnimation(int index);
  // The generic x-y graph of GenericPoints on the picture of graph 17 (no command calls it).
  graphs_spillway::GenericGraph& Generic() { return generic_; }
  void ShowGenericGraph();
  // Sets the slider to step s (as far as its range allows) and redraws graph 17 there.
  void SetSliderStep(int s);
  // The dump of the graph on show as last drawn.
  std::vector<std::string> Dump() const;

  void Print(bool showDialog = true);
  void SaveAs();
  void CopyToClipboard();
  // The picture that Print, Save As and Copy take: the graph on show as the window shows it
  // (the headcut advance: its upper and lower pictures stacked, the step's time below them).
  QImage GraphImage() const;
  // Page Down (+1) and Page Up (-1): the next or previous offered View-menu entry.
  void StepGraph(int direction);

 protected:
  bool event(QEvent* e) override;

 private:
  void Dispatch(int g);
  void DrawErodibilityGraph(int g);
  graphs_spillway::HeadcutTarget HeadcutTargetOf();
  // Starts a run of the animation: its first step now, the others on the play timer.
  void StartPlay();
  void PlayTick();
  void StopPlay();
  void SyncSlider();
  void SliderMoved(int v);
  void ShowAnimationButtons(bool shown);
  void ShowGraph(int g);
  // After a picture of graph g took a new size (which clears it): g drawn again when on show.
  void RedrawResized(int g);
  void ButtonClick(const QString& key);
  void OpenColors();

  PlotKit kit_;
  graphs_spillway::SpillwayGraphState spill_;
  graphs_shared::ProfileSet damSection_;
  graphs_spillway::ErodibilityFields erod_;
  graphs_shared::MorduTexts morduTexts_;
  graphs_spillway::HeadcutAnimation anim_;
  graphs_spillway::GenericGraph generic_;
  QLabel* sliderText_ = nullptr;
  QTimer* playTimer_ = nullptr;
  bool settingSlider_ = false;
  std::array<graphs_spillway::MaterialLegendPanel*, 2> legend_{};
  // The overlay entries of the View menu: "Max/Mean/Min Erosion", "Max/Mean/Min Hydrograph".
  std::array<QAction*, 3> mnuGraphExt_{}, mnuGraphExt2_{};
  std::vector<QAction*> overlayEntries_;
  PointerModes modes_;
  std::array<PictureWidget*, kGraphs> pic_{};
  PictureWidget* pic17a_ = nullptr;
  QSlider* slider_ = nullptr;
  QAction* zoomIn_ = nullptr;
  QAction* pointer_ = nullptr;
  QStackedWidget* stack_ = nullptr;
  QToolBar* toolBar_ = nullptr;
  std::array<QAction*, kGraphMenuEntries> mnuGraph_{};
  std::array<int, kGraphMenuEntries> map_{};
  std::vector<QAction*> animButtons_;
  std::vector<std::string> readouts_;
  QString lastSaveName_;
  bool loaded_ = false;
  bool settling_ = false;
  // The run GetGraphToOpen opened (control file and deck) and its mode: asked again for the
  // same run, the window reads the graph on show afresh instead of opening the first graph.
  bool opened_ = false;
  std::string openedRun_;
  bool openedSpillwayMode_ = false;
  // The messages shown by the View-menu choice under way (inCommand_).
  std::vector<std::pair<std::string, std::string>> commandMessages_;
  bool inCommand_ = false;
};

}  // namespace orvane::result_window
