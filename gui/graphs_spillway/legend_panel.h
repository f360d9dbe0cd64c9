// The material legend panel as a widget: a frame placed in a graph picture (at the geometry's
// place in a 0..1000 scale of the picture), the list of rows inside it and a vertical scroll
// bar over the frame's right edge, shown only when the rows do not fit. Lays itself out again
// whenever the graph picture is resized.
#pragma once

#include <QImage>
#include <QWidget>
#include <string>
#include <vector>

#include "gui/graphs_spillway/legend.h"
#include "gui/plot/image_surface.h"

class QScrollBar;

namespace orvane::graphs_spillway {

class MaterialLegendPanel : public QWidget {
  Q_OBJECT
 public:
  // The panel becomes a child of the graph picture.
  explicit MaterialLegendPanel(QWidget* graphPicture, const LegendGeometry& geometry = {},
                               const LegendStyle& style = ScreenStyle());

  // The row sizes that stay legible on screen (the heading as specified, rows at 8 points).
  static LegendStyle ScreenStyle() { return {10, 8, 6}; }

  // Draws the rows (DrawMaterialLegend) and lays the panel out for them.
  void SetRows(const std::vector<std::string>& names);
  const std::vector<std::string>& Rows() const { return rows_; }
  // LayoutLegendPanel: frame, list and scroll bar placed from the picture's size.
  void LayoutPanel();
  LegendLayout Layout() const { return layout_; }

  QScrollBar* ScrollBar() const { return scroll_; }
  // The scroll position as the list's top in frame units (0 down to the negative maximum).
  int ScrollValue() const;
  // The list picture (ScrollPic) and the hidden copy in columns (LegendPic).
  const QImage& ListImage() { return list_.Image(); }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void paintEvent(QPaintEvent*) override;

 private:
  void Redraw();
  double FramePx() const;  // pixels per frame unit, down
  LegendGeometry g_;
  LegendStyle style_;
  std::vector<std::string> rows_;
  LegendLayout layout_;
  QScrollBar* scroll_;
  plot::ImageSurface list_, copy_;
};

}  // namespace orvane::graphs_spillway
