// The kit's small host window: one graph of series read from a file, drawn as a dam graph is,
// with the view protocol of a graph window, the pointer modes and the output commands.
#pragma once

#include <QMainWindow>
#include <array>
#include <functional>
#include <string>
#include <vector>

#include "gui/plot/graph_dump.h"
#include "gui/plot/picture_widget.h"
#include "gui/plot/plot_kit.h"
#include "gui/plot/pointer_modes.h"

class QToolBar;

namespace orvane::plot {

class XyGraphWindow : public QMainWindow, public GraphViewHost {
  Q_OBJECT
 public:
  XyGraphWindow(std::vector<DumpSeries> series, std::string title, QWidget* parent = nullptr);

  // Draws the graph with FirstDraw set (the opening), then frames it (the activation).
  void Open();
  void ReDrawGraph(int index) override;
  // Redraws the graph in the view it was last drawn in (after the colours changed).
  void RedrawInView();
  PlotKit& ViewKit() override { return kit_; }
  int GraphOnShow() const override { return 0; }
  void SetPointerShape(PointerShape shape) override { picture_->SetPointerShape(shape); }
  void ShowReadout(int index, bool second, double X, double Y, const std::string& text) override;
  void HideReadout(int index) override;
  void ShowBand(int index, bool second, double x1, double y1, double x2, double y2) override;
  void HideBand(int index, bool second) override;

  PointerModes& Modes() { return modes_; }
  PictureWidget* Picture() const { return picture_; }
  QToolBar* ToolBar() const { return toolBar_; }
  // The extents the last drawing was asked to show (before its axes snapped them).
  std::array<double, 4> RequestedView() const { return requested_; }
  // The read-outs shown so far.
  const std::vector<std::string>& Readouts() const { return readouts_; }
  // The dump of the graph as last drawn.
  std::vector<std::string> Dump() const;
  // Replaces what a double click on the graph does (the colour settings window).
  std::function<void()> onDoubleClick;

  void Print(bool showDialog = true);
  void SaveAs();
  void CopyToClipboard();

 private:
  void Draw();
  PlotKit kit_;
  PointerModes modes_;
  std::vector<DumpSeries> data_;
  std::string title_;
  PictureWidget* picture_;
  QToolBar* toolBar_;
  std::vector<std::string> readouts_;
  std::array<double, 4> requested_{};
  QString lastSaveName_;
};

}  // namespace orvane::plot
