// The pointer modes of a graph window: zoom in and out by box or click, pan, view drag and the
// coordinate read-out, with the Frame command. A graph window plugs in its own views, redraw,
// read-out text and band overlay through GraphViewHost; the modes keep the state.
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "gui/plot/plot_kit.h"

namespace orvane::plot {

enum class PointerShape { Default = 0, Drag = 10, ZoomIn = 11, ZoomOut = 12, Pan = 13 };

class GraphViewHost {
 public:
  virtual ~GraphViewHost() = default;
  // The kit whose current extents and per-graph views the modes change.
  virtual PlotKit& ViewKit() = 0;
  // Redraws graph `index` in the current extents.
  virtual void ReDrawGraph(int index) = 0;
  // The graph on show (the Frame command redraws it).
  virtual int GraphOnShow() const = 0;
  // The read-out text of picture point (X, Y) of graph `index`.
  virtual std::string ReadoutText(int index, double X, double Y);
  virtual void SetPointerShape(PointerShape shape) = 0;
  // Read-out box at picture point (X, Y), one box height below it.
  virtual void ShowReadout(int index, bool second, double X, double Y, const std::string& text) = 0;
  virtual void HideReadout(int index) = 0;
  // The rubber band between two picture points, painted over the picture; hidden on release.
  virtual void ShowBand(int index, bool second, double x1, double y1, double x2, double y2) = 0;
  virtual void HideBand(int index, bool second) = 0;
};

class PointerModes {
 public:
  explicit PointerModes(GraphViewHost& host) : host_(host) {}

  bool ZoomInMode = true;
  int ZoomOutMode = 0;
  int MouseState = 0;
  int PanMode = 0;
  int DragMode = 0;
  int PointerMode = 0;
  std::array<double, kGraphSlots> ZoomX1{}, ZoomY1{}, ZoomX2{}, ZoomY2{};
  double DragStartX = 0, DragStartY = 0;
  double BandCornerX = 0, BandCornerY = 0, BandCornerXA = 0, BandCornerYA = 0;
  // Whether each graph is shown in a view of its own (a zoom, pan or drag), not framed. When
  // its files are read again such a view stays and a framed one frames the new data.
  std::array<bool, kGraphSlots> OwnView{};

  // The state after a window's load: zoom armed, no other mode.
  void Reset() {
    ZoomInMode = true;
    ZoomOutMode = MouseState = PanMode = DragMode = PointerMode = 0;
    OwnView.fill(false);
  }
  // Sets the current extents for graph `index` drawn again from its files read anew: its own
  // view, or 0 (framed).
  void ExtentsForReread(int index);
  // Sets the current extents to the view graph `index` was last drawn in (a resize redraws
  // the graph as it was).
  void ExtentsOfShownView(int index);

  void ZoomIn();
  void ZoomOut();
  void Drag();
  void Pan();
  void Pointer();
  void Frame();
  // Runs the mode command of a tool-bar key ("Frame", "ZoomIn", "ZoomOut", "Drag", "Pan",
  // "Pointer"); false for any other key.
  bool Command(std::string_view key);

  // Mouse events on a picture in picture (user) units; button 1 is the left button. `second`
  // is the second picture of a graph (the upper half of the headcut advance).
  void MouseDown(int button, double X, double Y, int index, bool second = false);
  void MouseMove(int button, double X, double Y, int index, bool second = false);
  void MouseUp(int button, double X, double Y, int index, bool second = false);

 private:
  GraphViewHost& host_;
};

}  // namespace orvane::plot
