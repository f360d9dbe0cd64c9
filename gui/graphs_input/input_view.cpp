#include "gui/graphs_input/input_view.h"

namespace orvane::inputgraphs {

InputGraphView::InputGraphView(KitVariant variant, plot::Surface& picture)
    : kit(variant), modes(*this), pic_(picture) {}

void InputGraphView::Draw(bool command) {
  command_ = command;
  requested_ = {kit.XMin, kit.XMax, kit.YMin, kit.YMax};
  kit.DrawGenericGraph(pic_);
  command_ = false;
  SyncView();
  if (onDrawn) onDrawn(command);
}

void InputGraphView::SyncView() {
  plot::PlotKit& s = kit.Scaler();
  s.XMin = s.XMinView[0] = kit.XMin;
  s.XMax = s.XMaxView[0] = kit.XMax;
  s.YMin = s.YMinView[0] = kit.YMin;
  s.YMax = s.YMaxView[0] = kit.YMax;
}

void InputGraphView::ReDrawGraph(int index) {
  if (index != 0) return;
  const plot::PlotKit& s = kit.Scaler();
  kit.XMin = s.XMin;
  kit.XMax = s.XMax;
  kit.YMin = s.YMin;
  kit.YMax = s.YMax;
  Draw(true);
}

std::string InputGraphView::ReadoutText(int, double X, double Y) {
  return kit.ReadoutText(X, Y);
}

void InputGraphView::SetPointerShape(plot::PointerShape shape) {
  if (onPointerShape) onPointerShape(shape);
}

void InputGraphView::ShowReadout(int, bool, double X, double Y, const std::string& text) {
  readouts.push_back(text);
  if (onReadout) onReadout(X, Y, text);
}

void InputGraphView::HideReadout(int) {
  if (onHideReadout) onHideReadout();
}

void InputGraphView::ShowBand(int, bool, double x1, double y1, double x2, double y2) {
  if (onBand) onBand(x1, y1, x2, y2);
}

void InputGraphView::HideBand(int, bool) {
  if (onHideBand) onHideBand();
}

}  // namespace orvane::inputgraphs
