/*
 * Turns mode commands and mouse events into new extents for a graph. Commands set the mode flags;
 * a press records where the gesture began, moves stretch the zoom band, and the release works out
 * the extents, stores them as the graph's view and has it redrawn. The kit's current extents are
 * shared by the graphs, so the release first loads those of its own graph. Picture Y runs against
 * the graph's y, which the release has to undo.
 */
#include "gui/plot/pointer_modes.h"

#include <utility>

namespace orvane::plot {

std::string GraphViewHost::ReadoutText(int index, double X, double Y) {
  PlotKit& k = ViewKit();
  if (index < 0 || index >= kGraphSlots) return {};
  return plot::ReadoutText(X, Y, k.YMinView[index], k.YMaxView[index]);
}

void PointerModes::ZoomIn() {
  ZoomInMode = true;
  ZoomOutMode = 0;
  MouseState = 0;
  PanMode = DragMode = PointerMode = 0;
  host_.SetPointerShape(PointerShape::ZoomIn);
}

void PointerModes::ZoomOut() {
  host_.SetPointerShape(PointerShape::Default);
  // True for zooming out as well: this flag arms the next press, and ZoomOutMode picks the
  // direction on release.
  ZoomInMode = true;
  ZoomOutMode = 1;
  MouseState = 0;
  PanMode = DragMode = PointerMode = 0;
  host_.SetPointerShape(PointerShape::ZoomOut);
}

void PointerModes::Drag() {
  host_.SetPointerShape(PointerShape::Default);
  // With zoom disarmed a press leaves MouseState at 0, so MouseUp passes its zoom branch and
  // reaches the drag one.
  ZoomInMode = false;
  MouseState = 0;
  PanMode = 0;
  DragMode = 1;
  PointerMode = 0;
  host_.SetPointerShape(PointerShape::Drag);
}

void PointerModes::Pan() {
  host_.SetPointerShape(PointerShape::Default);
  ZoomInMode = false;
  MouseState = 0;
  PanMode = 1;
  DragMode = 0;
  PointerMode = 0;
  host_.SetPointerShape(PointerShape::Pan);
}

void PointerModes::Pointer() {
  host_.SetPointerShape(PointerShape::Default);
  ZoomInMode = false;
  ZoomOutMode = 0;
  MouseState = 0;
  PanMode = DragMode = 0;
  PointerMode = 1;
}

bool PointerModes::Command(std::string_view key) {
  if (key == "Frame")
    Frame();
  else if (key == "ZoomIn")
    ZoomIn();
  else if (key == "ZoomOut")
    ZoomOut();
  else if (key == "Drag")
    Drag();
  else if (key == "Pan")
    Pan();
  else if (key == "Pointer")
    Pointer();
  else
    return false;
  return true;
}

void PointerModes::Frame() {
  host_.SetPointerShape(PointerShape::Default);
  ZoomInMode = false;
  MouseState = 0;
  PanMode = DragMode = 0;
  PlotKit& k = host_.ViewKit();
  k.XMin = k.XMax = k.YMin = k.YMax = 0;
  const int g = host_.GraphOnShow();
  // Cleared so that a later reread frames the new data instead of restoring the old view.
  if (g >= 0 && g < kGraphSlots) OwnView[g] = false;
  host_.ReDrawGraph(g);
}

void PointerModes::ExtentsForReread(int index) {
  PlotKit& k = host_.ViewKit();
  if (index >= 0 && index < kGraphSlots && OwnView[index]) {
    ExtentsOfShownView(index);
  } else {
    k.XMin = k.XMax = k.YMin = k.YMax = 0;
  }
}

void PointerModes::ExtentsOfShownView(int index) {
  if (index < 0 || index >= kGraphSlots) return;
  PlotKit& k = host_.ViewKit();
  k.XMin = k.XMinView[index];
  k.XMax = k.XMaxView[index];
  k.YMin = k.YMinView[index];
  k.YMax = k.YMaxView[index];
}

void PointerModes::MouseDown(int button, double X, double Y, int index, bool second) {
  if (index < 0 || index >= kGraphSlots) return;
  if (ZoomInMode) {
    // Disarmed during the gesture, because MouseMove ignores moves while this is set; MouseUp arms
    // it again. MouseState is 1 after the press, 2 from the first move and 0 after release.
    ZoomInMode = false;
    MouseState = 1;
    ZoomX1[index] = X;
    ZoomY1[index] = Y;
  }
  if (DragMode == 1) {
    DragStartX = X;
    DragStartY = Y;
  }
  if (button == 1 && PointerMode == 1) {
    host_.ShowReadout(index, second, X, Y, host_.ReadoutText(index, X, Y));
  }
}

void PointerModes::MouseMove(int, double X, double Y, int index, bool second) {
  if (index < 0 || index >= kGraphSlots || ZoomInMode) return;
  if (MouseState == 1) MouseState = 2;
  if (MouseState == 2) {
    if (second) {
      BandCornerXA = X;
      BandCornerYA = Y;
    } else {
      BandCornerX = X;
      BandCornerY = Y;
    }
    host_.ShowBand(index, second, ZoomX1[index], ZoomY1[index], X, Y);
  }
}

void PointerModes::MouseUp(int, double X, double Y, int index, bool second) {
  if (index < 0 || index >= kGraphSlots) return;
  PlotKit& k = host_.ViewKit();
  ZoomX2[index] = X;
  ZoomY2[index] = Y;
  if (PointerMode == 1) host_.HideReadout(index);
  // The band may be pulled in either direction; sorted corners keep each minimum at or below its
  // maximum.
  if (ZoomX1[index] > ZoomX2[index]) std::swap(ZoomX1[index], ZoomX2[index]);
  if (ZoomY1[index] > ZoomY2[index]) std::swap(ZoomY1[index], ZoomY2[index]);
  if (MouseState == 2) host_.HideBand(index, second);
  k.XMin = k.XMinView[index];
  k.YMin = k.YMinView[index];
  k.XMax = k.XMaxView[index];
  k.YMax = k.YMaxView[index];
  auto store = [&]() {
    k.XMinView[index] = k.XMin;
    k.XMaxView[index] = k.XMax;
    k.YMinView[index] = k.YMin;
    k.YMaxView[index] = k.YMax;
    OwnView[index] = true;
  };
  if (MouseState > 0) {
    ZoomInMode = true;
    MouseState = 0;
    // Taken before the extents are overwritten. S mirrors Y: in a view of 10 to 30, S is 40 and a
    // band from 12 to 18 becomes 22 to 28.
    const double dx = k.XMax - k.XMin, dy = k.YMax - k.YMin, S = k.YMin + k.YMax;
    k.XMin = ZoomX1[index];
    k.XMax = ZoomX2[index];
    k.YMin = S - ZoomY2[index];
    k.YMax = S - ZoomY1[index];
    const double cx = k.XMin + (k.XMax - k.XMin) / 2, cy = k.YMin + (k.YMax - k.YMin) / 2;
    if (ZoomOutMode != 0) {
      // Only the box's centre counts, and the span doubles: 0 to 100 around 30 gives -70 to 130.
      k.XMin = cx - dx;
      k.XMax = cx + dx;
      k.YMin = cy - dy;
      k.YMax = cy + dy;
    } else if (k.XMax == k.XMin || k.YMax == k.YMin) {
      // A click or a flat box has no usable area, so the span is halved around it: 0 to 100 at 30
      // gives 5 to 55.
      k.XMin = cx - 0.25 * dx;
      k.XMax = cx + 0.25 * dx;
      k.YMin = cy - 0.25 * dy;
      k.YMax = cy + 0.25 * dy;
    }
    store();
  } else if (PanMode == 1) {
    const double dx = k.XMax - k.XMin, dy = k.YMax - k.YMin;
    const double cx = k.XMin + dx / 2, cy = k.YMin + dy / 2;
    // Moves the clicked point to the centre; the y shift has the opposite sign because of the
    // mirroring.
    k.XMin += X - cx;
    k.XMax += X - cx;
    k.YMin += cy - Y;
    k.YMax += cy - Y;
    store();
  } else if (DragMode == 1) {
    // Keeps the grabbed point under the pointer: dragging from 40 to 55 shifts the x extents by
    // -15.
    k.XMin += DragStartX - X;
    k.XMax += DragStartX - X;
    k.YMin += Y - DragStartY;
    k.YMax += Y - DragStartY;
    store();
  }
  host_.ReDrawGraph(index);
}

}  // namespace orvane::plot
