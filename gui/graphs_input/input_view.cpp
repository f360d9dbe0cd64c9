/*
 * Keeps two copies of the view in step: the kit's, which drawing uses, and the scaler's, which the
 * pointer modes change. A drawing ends by copying the kit's view to the scaler; a redraw from the
 * pointer modes copies the scaler's extents back first, then draws as a command. The remaining
 * overrides forward to hooks, and an unset hook is skipped.
 */
#include "gui/graphs_input/input_view.h"

namespace orvane::inputgraphs {

KitView::KitView(inputgraphs::ViewKit& kit, plot::Surface& picture)
    : modes(*this), viewKit_(kit), pic_(picture) {}

void KitView::Draw(bool command) {
  command_ = command;
  requested_ = {viewKit_.XMin, viewKit_.XMax, viewKit_.YMin, viewKit_.YMax};
  viewKit_.DrawGenericGraph(pic_);
  // Cleared before onDrawn runs, so the hook has to use its argument: DrawingCommand() is false
  // again by then.
  command_ = false;
  SyncView();
  if (onDrawn) onDrawn(command);
}

void KitView::SyncView() {
  plot::PlotKit& s = viewKit_.Scaler();
  s.XMin = s.XMinView[0] = viewKit_.XMin;
  s.XMax = s.XMaxView[0] = viewKit_.XMax;
  s.YMin = s.YMinView[0] = viewKit_.YMin;
  s.YMax = s.YMaxView[0] = viewKit_.YMax;
}

void KitView::ReDrawGraph(int index) {
  if (index != 0) return;
  const plot::PlotKit& s = viewKit_.Scaler();
  viewKit_.XMin = s.XMin;
  viewKit_.XMax = s.XMax;
  viewKit_.YMin = s.YMin;
  viewKit_.YMax = s.YMax;
  Draw(true);
}

std::string KitView::ReadoutText(int, double X, double Y) {
  return viewKit_.ReadoutText(X, Y);
}

void KitView::SetPointerShape(plot::PointerShape shape) {
  if (onPointerShape) onPointerShape(shape);
}

void KitView::ShowReadout(int, bool, double X, double Y, const std::string& text) {
  readouts.push_back(text);
  if (onReadout) onReadout(X, Y, text);
}

void KitView::HideReadout(int) {
  if (onHideReadout) onHideReadout();
}

void KitView::ShowBand(int, bool, double x1, double y1, double x2, double y2) {
  if (onBand) onBand(x1, y1, x2, y2);
}

void KitView::HideBand(int, bool) {
  if (onHideBand) onHideBand();
}

}  // namespace orvane::inputgraphs
