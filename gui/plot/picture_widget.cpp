/*
 * Copies a finished graph image to the screen, lays the zoom band over it and hands mouse and key
 * input to whatever callbacks are set. Resize events only restart a timer; when it runs out, the
 * picture takes the widget's size, the owner redraws through onResized and a repaint follows. Band
 * corners are held in user units and turned into pixels at each paint, while mouse pixels go the
 * other way. Both directions use the scale picture_ holds at that moment, so a redraw with new
 * axes moves the band with the data.
 */
#include "gui/plot/picture_widget.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>

#include "gui/plot/colors.h"

namespace orvane::plot {

namespace {

// The four mode pointers: a magnifier with "+" or "-", an open hand for drag, a cross of
// arrows for pan.
QCursor ModeCursor(PointerShape shape) {
  QPixmap pm(32, 32);
  pm.fill(Qt::transparent);
  QPainter p(&pm);
  p.setRenderHint(QPainter::Antialiasing, true);
  QPen outline(Qt::black, 2);
  p.setPen(outline);
  int hx = 10, hy = 10;
  switch (shape) {
    case PointerShape::ZoomIn:
    case PointerShape::ZoomOut:
      p.setBrush(Qt::white);
      p.drawEllipse(QPointF(12, 12), 8, 8);
      p.drawLine(QPointF(18, 18), QPointF(28, 28));
      p.drawLine(QPointF(8, 12), QPointF(16, 12));
      if (shape == PointerShape::ZoomIn) p.drawLine(QPointF(12, 8), QPointF(12, 16));
      hx = 12;
      hy = 12;
      break;
    case PointerShape::Drag:
      p.setBrush(Qt::white);
      p.drawRoundedRect(QRectF(8, 12, 16, 14), 4, 4);
      // Four fingers rise from the palm's top edge at x = 10, 14, 18 and 22.
      for (int i = 0; i < 4; ++i) p.drawLine(QPointF(10 + 4 * i, 12), QPointF(10 + 4 * i, 5));
      hx = 16;
      hy = 16;
      break;
    case PointerShape::Pan:
      p.drawLine(QPointF(16, 3), QPointF(16, 29));
      p.drawLine(QPointF(3, 16), QPointF(29, 16));
      for (auto [ax, ay, bx, by] : {std::array<int, 4>{16, 3, 12, 8},
                                    {16, 3, 20, 8},
                                    {16, 29, 12, 24},
                                    {16, 29, 20, 24},
                                    {3, 16, 8, 12},
                                    {3, 16, 8, 20},
                                    {29, 16, 24, 12},
                                    {29, 16, 24, 20}}) {
        p.drawLine(QPointF(ax, ay), QPointF(bx, by));
      }
      hx = 16;
      hy = 16;
      break;
    case PointerShape::Default:
      break;
  }
  // The painter must let go of the pixmap before the cursor copies it.
  p.end();
  return QCursor(pm, hx, hy);
}

}  // namespace

PictureWidget::PictureWidget(QWidget* parent) : QWidget(parent), picture_(100, 100) {
  setFocusPolicy(Qt::StrongFocus);
  setMouseTracking(false);
  // Qt no longer erases the background, so paintEvent has to cover the whole widget itself.
  setAttribute(Qt::WA_OpaquePaintEvent);
  settle_.setSingleShot(true);
  settle_.setInterval(120);
  connect(&settle_, &QTimer::timeout, this, [this] { SettleSize(); });
  readout_ = new QLabel(this);
  readout_->setAutoFillBackground(true);
  readout_->setFrameShape(QFrame::Box);
  readout_->hide();
}

void PictureWidget::SettleSize() {
  // A direct call also cancels a pending timeout, which would otherwise repeat the check.
  settle_.stop();
  if (picture_.pixelWidth() == width() && picture_.pixelHeight() == height()) return;
  // Resizing clears the picture, so onResized must run before the repaint. The lower bound of 1
  // keeps the image from being empty when the widget has no width or height.
  picture_.Resize(std::max(1, width()), std::max(1, height()));
  if (onResized) onResized();
  update();
}

void PictureWidget::SetBand(double x1, double y1, double x2, double y2) {
  band_ = true;
  bx1_ = x1;
  by1_ = y1;
  bx2_ = x2;
  by2_ = y2;
  update();
}

void PictureWidget::ClearBand() {
  band_ = false;
  update();
}

void PictureWidget::ShowReadout(double X, double Y, const QString& text) {
  readout_->setText(text);
  QPalette pal = readout_->palette();
  pal.setColor(QPalette::WindowText, ToQColor(Lists().ColorList[1]));
  pal.setColor(QPalette::Window, Qt::white);
  readout_->setPalette(pal);
  // The label takes its new size first, because the move below uses its height to place the box
  // under the point.
  readout_->adjustSize();
  const int px = static_cast<int>(picture_.PxX(X)), py = static_cast<int>(picture_.PxY(Y));
  readout_->move(px, py + readout_->height());
  readout_->show();
  readout_->raise();
}

void PictureWidget::HideReadout() {
  readout_->hide();
}

void PictureWidget::SetPointerShape(PointerShape shape) {
  if (shape == PointerShape::Default) {
    unsetCursor();
  } else {
    setCursor(ModeCursor(shape));
  }
}

void PictureWidget::paintEvent(QPaintEvent*) {
  QPainter p(this);
  // Until a resize settles the image may be smaller than the widget; this fills the uncovered
  // strip.
  p.fillRect(rect(), ToQColor(picture_.BackColor));
  p.drawImage(0, 0, picture_.Image());
  if (band_) {
    QPen pen(QColor(255, 0, 0), 1, Qt::DotLine);
    p.setPen(pen);
    p.setBrush(Qt::NoBrush);
    const QPointF a(picture_.PxX(bx1_), picture_.PxY(by1_)),
        b(picture_.PxX(bx2_), picture_.PxY(by2_));
    // The corners come in any order, so a band dragged up or left would otherwise have negative
    // sides.
    p.drawRect(QRectF(a, b).normalized());
  }
}

void PictureWidget::resizeEvent(QResizeEvent*) {
  settle_.start();
}

int PictureWidget::ButtonOf(Qt::MouseButton b) {
  switch (b) {
    case Qt::LeftButton:
      return 1;
    case Qt::RightButton:
      return 2;
    case Qt::MiddleButton:
      return 4;
    default:
      return 0;
  }
}

void PictureWidget::mousePressEvent(QMouseEvent* e) {
  if (onPress) {
    onPress(ButtonOf(e->button()), picture_.UserX(e->position().x()),
            picture_.UserY(e->position().y()));
  }
}

void PictureWidget::mouseMoveEvent(QMouseEvent* e) {
  if (onMove) {
    // Qt names no button in a move event, so onMove gets 0 even during a drag.
    onMove(ButtonOf(e->button()), picture_.UserX(e->position().x()),
           picture_.UserY(e->position().y()));
  }
}

void PictureWidget::mouseReleaseEvent(QMouseEvent* e) {
  if (onRelease) {
    onRelease(ButtonOf(e->button()), picture_.UserX(e->position().x()),
              picture_.UserY(e->position().y()));
  }
}

// Qt sends this in place of the second press, so onPress runs once for a double click but
// onRelease twice.
void PictureWidget::mouseDoubleClickEvent(QMouseEvent*) {
  if (onDoubleClick) onDoubleClick();
}

void PictureWidget::keyPressEvent(QKeyEvent* e) {
  if (onKey) onKey(e->key());
}

}  // namespace orvane::plot
