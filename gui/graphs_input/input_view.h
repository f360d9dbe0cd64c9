// The view side of an input graph window without Qt: the kit drawing on the window's picture,
// the shared pointer modes acting on the kit's view, and the read-outs shown. The window plugs
// in what it shows on screen through the hooks.
#pragma once

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "gui/graphs_input/input_kit.h"
#include "gui/plot/pointer_modes.h"

namespace orvane::inputgraphs {

// The pointer modes over any view kit and its picture.
class KitView : public plot::GraphViewHost {
 public:
  KitView(inputgraphs::ViewKit& kit, plot::Surface& picture);

  plot::PointerModes modes;
  // Read-outs shown so far.
  std::vector<std::string> readouts;

  // After every drawing (command: drawn by a command, not by a repaint).
  std::function<void(bool command)> onDrawn;
  std::function<void(plot::PointerShape)> onPointerShape;
  std::function<void(double X, double Y, const std::string& text)> onReadout;
  std::function<void()> onHideReadout;
  std::function<void(double x1, double y1, double x2, double y2)> onBand;
  std::function<void()> onHideBand;

  // Draws the graph in the kit's current view.
  void Draw(bool command);
  // Whether the drawing in progress was started by a command.
  bool DrawingCommand() const { return command_; }
  plot::Surface& Picture() { return pic_; }
  // The view the last drawing was asked to show (before it snapped to whole steps).
  const std::array<double, 4>& RequestedView() const { return requested_; }

  // GraphViewHost
  plot::PlotKit& ViewKit() override { return viewKit_.Scaler(); }
  void ReDrawGraph(int index) override;
  int GraphOnShow() const override { return 0; }
  std::string ReadoutText(int index, double X, double Y) override;
  void SetPointerShape(plot::PointerShape shape) override;
  void ShowReadout(int index, bool second, double X, double Y, const std::string& text) override;
  void HideReadout(int index) override;
  void ShowBand(int index, bool second, double x1, double y1, double x2, double y2) override;
  void HideBand(int index, bool second) override;

 private:
  // The pointer modes work on the scaler's extents and views: kept equal to the kit's view.
  void SyncView();
  inputgraphs::ViewKit& viewKit_;
  plot::Surface& pic_;
  bool command_ = false;
  std::array<double, 4> requested_{};
};

namespace detail {
struct InputKitHolder {
  explicit InputKitHolder(KitVariant variant) : kit(variant) {}
  InputGraphKit kit;
};
}  // namespace detail

// The input graph kit with its pointer modes.
class InputGraphView : public detail::InputKitHolder, public KitView {
 public:
  InputGraphView(KitVariant variant, plot::Surface& picture)
      : detail::InputKitHolder(variant), KitView(kit, picture) {}
};

}  // namespace orvane::inputgraphs
