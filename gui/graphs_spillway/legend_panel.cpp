/*
 * Shows the legend as a child widget of a graph picture, with the list drawn once into an image
 * and scrolled by painting that image higher or lower. SetRows and a resize of the picture both go
 * through LayoutPanel, which places the frame, measures the text, sets the scroll range and ends
 * in Redraw. Scroll values are in frame units, and FramePx turns them into pixels at paint time.
 */
#include "gui/graphs_spillway/legend_panel.h"

#include <QEvent>
#include <QPainter>
#include <QScrollBar>
#include <cmath>

#include "gui/plot/colors.h"

namespace orvane::graphs_spillway {

MaterialLegendPanel::MaterialLegendPanel(QWidget* graphPicture, const LegendGeometry& geometry,
                                         const LegendStyle& style)
    : QWidget(graphPicture), g_(geometry), style_(style), list_(10, 10), copy_(240, 250) {
  setObjectName(QStringLiteral("BorderPic"));
  // The bar is a child of the picture, not of the panel, so it needs its own placing, showing and
  // raising in LayoutPanel.
  scroll_ = new QScrollBar(Qt::Vertical, graphPicture);
  scroll_->setObjectName(QStringLiteral("VScroll1"));
  scroll_->hide();
  connect(scroll_, &QScrollBar::valueChanged, this, [this] { update(); });
  if (graphPicture != nullptr) graphPicture->installEventFilter(this);
  layout_ = LayoutLegend(0, g_);
  LayoutPanel();
}

double MaterialLegendPanel::FramePx() const {
  return g_.frameUnits > 0 ? height() / static_cast<double>(g_.frameUnits) : 0;
}

int MaterialLegendPanel::ScrollValue() const {
  return -scroll_->value();
}

void MaterialLegendPanel::SetRows(const std::vector<std::string>& names) {
  rows_ = names;
  LayoutPanel();
}

void MaterialLegendPanel::LayoutPanel() {
  QWidget* p = parentWidget();
  // Without a parent there is no size to lay out from; rows given to SetRows are then stored but
  // not drawn.
  if (p == nullptr) return;
  const double W = p->width() / 1000.0, H = p->height() / 1000.0;
  const int fx = static_cast<int>(std::lround(g_.left * W));
  const int fy = static_cast<int>(std::lround(g_.top * H));
  const int fw = std::max(1, static_cast<int>(std::lround(g_.width * W)));
  const int fh = std::max(1, static_cast<int>(std::lround(g_.height * H)));
  setGeometry(fx, fy, fw, fh);
  const int sw = std::max(1, static_cast<int>(std::lround(g_.scrollWidth * W)));
  scroll_->setGeometry(fx + fw - sw, fy, sw, fh);
  // Rows a text line apart at the least: on a low picture the list grows and scrolls rather
  // than printing its names over each other.
  const LegendTextPx text = MeasureLegendText(list_, style_.rowFont, style_.headingFont);
  // One list unit is ten frame units.
  const double unitPx = g_.frameUnits > 0 ? 10.0 * fh / g_.frameUnits : 0;
  layout_ = LayoutLegend(static_cast<int>(rows_.size()), g_,
                         LegendStretch(unitPx, text.row, text.heading));
  // The bar runs from 0 to the part of the list that does not fit: a scrollMax of -50 gives 0 to
  // 50, and a list that fits gives 0 to 0.
  const int span = std::abs(std::min(0, layout_.scrollMax));
  scroll_->setRange(0, span);
  if (layout_.largeChange > 0) scroll_->setPageStep(layout_.largeChange);
  if (layout_.smallChange > 0) scroll_->setSingleStep(layout_.smallChange);
  scroll_->setVisible(layout_.scrollShown);
  if (layout_.scrollShown) scroll_->raise();
  Redraw();
}

void MaterialLegendPanel::Redraw() {
  const int w = std::max(1, width());
  // A list of 650 units in a frame 300 px high for 600 units becomes 325 px, the same scale that
  // paintEvent scrolls by.
  const int h = std::max(1, static_cast<int>(std::lround(layout_.listHeight * FramePx())));
  const plot::Color back = plot::Lists().ColorList[0];
  list_.BackColor = back;
  copy_.BackColor = back;
  list_.Resize(w, h);
  DrawMaterialLegend(&copy_, list_, rows_, nullptr, style_);
  update();
}

bool MaterialLegendPanel::eventFilter(QObject* watched, QEvent* event) {
  // Qt sends the resize event after the new size is set, so LayoutPanel already reads it from the
  // parent.
  if (watched == parentWidget() && event->type() == QEvent::Resize) LayoutPanel();
  return QWidget::eventFilter(watched, event);
}

void MaterialLegendPanel::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.fillRect(rect(), plot::ToQColor(plot::Lists().ColorList[0]));
  // Zero or negative: a scroll value of 50 at 0.5 px a unit draws the image from 25 px above the
  // frame.
  const int top = static_cast<int>(std::lround(ScrollValue() * FramePx()));
  p.drawImage(0, top, list_.Image());
}

}  // namespace orvane::graphs_spillway
