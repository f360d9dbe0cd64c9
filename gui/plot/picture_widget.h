// A graph picture on screen: shows the image its surface holds (graphs draw when a command
// runs, never while painting), maps the mouse through the user scale the picture holds after
// drawing, paints the rubber band over the image and shows the read-out box. A resize redraws
// once it has settled.
#pragma once

#include <QLabel>
#include <QTimer>
#include <QWidget>
#include <functional>

#include "gui/plot/image_surface.h"
#include "gui/plot/pointer_modes.h"

namespace orvane::plot {

class PictureWidget : public QWidget {
  Q_OBJECT
 public:
  explicit PictureWidget(QWidget* parent = nullptr);

  ImageSurface& Picture() { return picture_; }
  // The picture's image as it stands.
  const QImage& Image() { return picture_.Image(); }
  // Shows what was drawn.
  void Present() { update(); }

  void SetBand(double x1, double y1, double x2, double y2);
  void ClearBand();
  bool BandShown() const { return band_; }
  void ShowReadout(double X, double Y, const QString& text);
  void HideReadout();
  QLabel* Readout() const { return readout_; }
  void SetPointerShape(PointerShape shape);

  // Mouse events in picture (user) units; button 1 left, 2 right, 4 middle.
  std::function<void(int button, double X, double Y)> onPress, onMove, onRelease;
  std::function<void()> onDoubleClick;
  std::function<void(int key)> onKey;
  // The picture was resized to the widget's size; the owner redraws.
  std::function<void()> onResized;

  // Makes the picture the widget's size at once (tests and tools).
  void SettleSize();

 protected:
  void paintEvent(QPaintEvent*) override;
  void resizeEvent(QResizeEvent*) override;
  void mousePressEvent(QMouseEvent*) override;
  void mouseMoveEvent(QMouseEvent*) override;
  void mouseReleaseEvent(QMouseEvent*) override;
  void mouseDoubleClickEvent(QMouseEvent*) override;
  void keyPressEvent(QKeyEvent*) override;

 private:
  static int ButtonOf(Qt::MouseButton b);
  ImageSurface picture_;
  QTimer settle_;
  QLabel* readout_;
  bool band_ = false;
  double bx1_ = 0, by1_ = 0, bx2_ = 0, by2_ = 0;
};

}  // namespace orvane::plot
