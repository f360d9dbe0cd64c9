/*
 * Shows one graph of given series in a plain window and lets the user zoom, pan, read off, print,
 * save and copy it. Mouse events go from the picture to the pointer modes, which act on the plot
 * kit and call back here to redraw or to show read-outs and bands. The drawing itself loads the
 * series into the kit, draws axes and legend and presents the picture. The kit's extents carry the
 * wanted view, so whoever asks for a drawing sets them first; zero x extents ask for no particular
 * view.
 */
#include "gui/plot/xy_graph_window.h"

#include <QAction>
#include <QMenuBar>
#include <QToolBar>

#include "gui/platform/geometry.h"
#include "gui/plot/colors.h"
#include "gui/plot/graph_output.h"
#include "gui/plot/settings_windows.h"

namespace orvane::plot {

XyGraphWindow::XyGraphWindow(std::vector<DumpSeries> series, std::string title, QWidget* parent)
    : QMainWindow(parent), modes_(*this), data_(std::move(series)), title_(std::move(title)) {
  // The parameter title has been moved from by now, so the member is read.
  setWindowTitle(QString::fromStdString("Graph [ " + title_ + " ]"));
  picture_ = new PictureWidget(this);
  setCentralWidget(picture_);
  picture_->onPress = [this](int b, double x, double y) { modes_.MouseDown(b, x, y, 0); };
  picture_->onMove = [this](int b, double x, double y) { modes_.MouseMove(b, x, y, 0); };
  picture_->onRelease = [this](int b, double x, double y) { modes_.MouseUp(b, x, y, 0); };
  picture_->onResized = [this] { ReDrawGraph(0); };
  // The handler is looked up at each double click, so it can be set or replaced after the window
  // is built.
  picture_->onDoubleClick = [this] {
    if (onDoubleClick) {
      onDoubleClick();
      return;
    }
    OpenColorSettings(this, "frmXyGraph", [this] { RedrawInView(); });
  };
  kit_.Message = [this](std::string_view t, std::string_view m) {
    PlotEvent e;
    e.kind = PlotEvent::Message;
    e.text = std::string(t);
    e.text2 = std::string(m);
    picture_->Picture().Log(e);
    GraphMessage(this, t, m);
  };

  QMenu* file = menuBar()->addMenu(QStringLiteral("&File"));
  file->addAction(QStringLiteral("Save &As..."), this, [this] { SaveAs(); });
  file->addAction(QStringLiteral("&Print..."), this, [this] { Print(); });
  file->addSeparator();
  file->addAction(QStringLiteral("E&xit"), this, [this] { close(); });
  QMenu* edit = menuBar()->addMenu(QStringLiteral("&Edit"));
  toolBar_ = addToolBar(QStringLiteral("Graph"));
  toolBar_->setMovable(false);
  const struct {
    const char* caption;
    const char* key;
    std::function<void()> run;
  } modes[] = {{"&Frame", "Frame", [this] { modes_.Frame(); }},
               {"Zoom &In", "ZoomIn", [this] { modes_.ZoomIn(); }},
               {"Zoom &Out", "ZoomOut", [this] { modes_.ZoomOut(); }},
               {"&Drag", "Drag", [this] { modes_.Drag(); }},
               {"&Pan", "Pan", [this] { modes_.Pan(); }},
               {"P&ointer", "Pointer", [this] { modes_.Pointer(); }}};
  // The table is local to the constructor. Each action keeps its own copy of the function, which
  // captures just the window.
  for (const auto& m : modes) {
    edit->addAction(QString::fromLatin1(m.caption), this, m.run);
    QAction* a = toolBar_->addAction(QString::fromLatin1(m.key), this, m.run);
    a->setObjectName(QString::fromLatin1(m.key));
  }
  edit->addSeparator();
  edit->addAction(QStringLiteral("&Copy To Clipboard"), this, [this] { CopyToClipboard(); });
  gui::ResizeWithinRoom(this, QSize(900, 640));
}

void XyGraphWindow::Open() {
  picture_->SettleSize();
  // Zero extents tell Draw that no view is requested, so it keeps those the kit has after sorting
  // the series.
  kit_.XMin = kit_.XMax = kit_.YMin = kit_.YMax = 0;
  kit_.FirstDraw = true;
  Draw();
  modes_.Frame();
}

void XyGraphWindow::RedrawInView() {
  kit_.XMin = kit_.XMinView[0];
  kit_.XMax = kit_.XMaxView[0];
  kit_.YMin = kit_.YMinView[0];
  kit_.YMax = kit_.YMaxView[0];
  ReDrawGraph(0);
}

// The window has a single graph, number 0; any other index is ignored. The extents must already be
// in the kit.
void XyGraphWindow::ReDrawGraph(int index) {
  if (index != 0) return;
  kit_.FirstDraw = true;
  Draw();
}

void XyGraphWindow::Draw() {
  Surface& pic = picture_->Picture();
  // Taken before the series are loaded and sorted, because the requested view is put back over the
  // kit's extents further down.
  const double rx0 = kit_.XMin, rx1 = kit_.XMax, ry0 = kit_.YMin, ry1 = kit_.YMax;
  requested_ = {rx0, rx1, ry0, ry1};
  kit_.PlotKind = 1;
  kit_.SeriesCount = static_cast<int>(std::min<size_t>(data_.size(), kMaxSeries));
  for (int i = 0; i < kit_.SeriesCount; ++i) {
    SeriesEntry& s = kit_.Series[i];
    s.Name = data_[i].name;
    s.PointCount = 0;
    // The count grows only when the kit takes a point; the first refusal drops the rest of that
    // series. Each series needs at least as many y values as x values.
    for (size_t k = 0; k < data_[i].x.size(); ++k) {
      if (!s.Set(s.PointCount, data_[i].x[k], data_[i].y[k])) break;
      ++s.PointCount;
    }
  }
  const bool ok = kit_.SortMaterial(0);
  pic.BackColor = Lists().ColorList[0];
  pic.DrawStyle = 0;
  pic.Cls();
  // Leaves before the view is stored, so a failed drawing does not call StoreViewAndRestore.
  if (!ok) {
    kit_.DrawNotAvailable(pic, title_ + " Graph Not Available");
    picture_->Present();
    return;
  }
  // The x pair alone decides. A request of 0 to 5 is put back with its y extents, while 0 to 0
  // leaves the kit's own extents in place.
  if (rx0 != 0 || rx1 != 0) {
    kit_.XMin = rx0;
    kit_.XMax = rx1;
    kit_.YMin = ry0;
    kit_.YMax = ry1;
  }
  kit_.DrawNotAvailable(pic, title_);
  double xs = 0, ys = 0;
  kit_.DrawAxis(xs, ys, pic);
  kit_.DrawTic(xs, ys, pic);
  kit_.DrawLabel(pic, "X", "Y");
  kit_.DrawLegend(pic);
  kit_.SetAxisScale(pic);
  kit_.StoreViewAndRestore(0);
  picture_->Present();
}

void XyGraphWindow::ShowReadout(int, bool, double X, double Y, const std::string& text) {
  // The list is never cleared here, so a dump carries the read-outs of the window's whole life.
  readouts_.push_back(text);
  picture_->ShowReadout(X, Y, QString::fromStdString(text));
}

void XyGraphWindow::HideReadout(int) {
  picture_->HideReadout();
}

void XyGraphWindow::ShowBand(int, bool, double x1, double y1, double x2, double y2) {
  picture_->SetBand(x1, y1, x2, y2);
}

void XyGraphWindow::HideBand(int, bool) {
  picture_->ClearBand();
}

std::vector<std::string> XyGraphWindow::Dump() const {
  DumpHeader h{"xy", "", 0};
  Surface& pic = picture_->Picture();
  return DumpGraph(h, pic.Events(), pic.Drawn(), SeriesOfKit(kit_), readouts_);
}

void XyGraphWindow::Print(bool showDialog) {
  PrintGraph(this, picture_->Image(), showDialog);
}

void XyGraphWindow::SaveAs() {
  SaveGraphAs(this, picture_->Image(), lastSaveName_);
}

void XyGraphWindow::CopyToClipboard() {
  CopyPictureToClipboard(picture_->Image());
}

}  // namespace orvane::plot
