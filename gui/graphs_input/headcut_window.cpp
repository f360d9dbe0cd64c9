/*
 * Shows the headcut relation graphs in a Qt window: pointer events and menu commands go to kit_,
 * which draws on the picture held by pic_. Each showing reads the relations from the project; the
 * first draws them through Load, later ones through the kit's ViewCommand. The drawing paths end
 * in Drawn, which sets the scale again, matches the View menu to the kit, presents the picture and
 * queues waiting messages. said_ keeps a message from being queued twice until a Plot or a View
 * menu command clears it.
 */
#include "gui/graphs_input/headcut_window.h"

#include <QAction>
#include <QCloseEvent>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QTimer>
#include <QToolBar>
#include <algorithm>

#include "gui/graphs_input/graph_window_parts.h"
#include "gui/platform/geometry.h"
#include "gui/platform/platform.h"
#include "gui/platform/project_forms.h"
#include "gui/plot/graph_dump.h"
#include "gui/plot/graph_output.h"
#include "gui/plot/surface.h"

namespace orvane::inputgraphs {

namespace {

const gui::ProjectFormRegistration projectData(kHeadcutForm);
// The registration is made while static objects are built, before any window exists, so create is
// handed the platform as an argument instead of capturing one.
gui::FormRegistration reg(kHeadcutForm, {.create = [](gui::Platform& p) -> QWidget* {
                                           return new HeadcutGraphWindow(p);
                                         },
                                         .reset = nullptr});

}  // namespace

HeadcutGraphWindow::HeadcutGraphWindow(gui::Platform& platform, QWidget* parent)
    : QMainWindow(parent), platform_(platform) {
  setWindowTitle(QStringLiteral("Headcut Model Graphs"));
  pic_ = new plot::PictureWidget(this);
  setCentralWidget(pic_);
  pic_->onPress = [this](int b, double x, double y) { kit_.MouseDown(b, x, y); };
  pic_->onMove = [this](int b, double x, double y) { kit_.MouseMove(b, x, y); };
  // Only the release can redraw, as in ending a zoom box, so it alone passes the picture and is
  // followed by Drawn.
  pic_->onRelease = [this](int b, double x, double y) {
    kit_.MouseUp(b, x, y, pic_->Picture());
    Drawn();
  };
  // A resize runs the checked View command again (the range is reset).
  pic_->onResized = [this] {
    // Before the first Plot the kit holds no relations from the project, so an early resize must
    // not draw.
    if (loaded_) ViewCommand(kit_.view);
  };
  // The log gets the message at each drawing, the queue only the first time. The text is copied
  // into strings because the views need not outlive this call.
  kit_.Message = [this](std::string_view title, std::string_view text) {
    LogMessage(pic_->Picture(), title, text);
    std::pair<std::string, std::string> message{std::string(title), std::string(text)};
    if (said_.insert(message).second) pending_.push_back(std::move(message));
  };
  ShowReadoutsOn(kit_, pic_);

  QMenu* file = menuBar()->addMenu(QStringLiteral("&File"));
  file->addAction(QStringLiteral("E&xit"), this, [this] { mnuExit_Click(); });
  QMenu* edit = menuBar()->addMenu(QStringLiteral("&Edit"));
  toolBar_ = AddGraphToolBar(this);
  AddModeCommands(edit, toolBar_, this,
                  {{"Frame", "Frame", "Frame Image", [this] { mnuFrame_Click(); }},
                   {"Zoom In", "ZoomIn", "Zoom In", [this] { mnuZoomIn_Click(); }},
                   {"Zoom Out", "ZoomOut", "Zoom Out", [this] { mnuZoomOut_Click(); }},
                   {"Drag", "Drag", "Drag Image", [this] { mnuDrag_Click(); }},
                   {"Pointer", "Pointer", "Pointer", [this] { mnuPointer_Click(); }}});
  edit->addSeparator();
  edit->addAction(QStringLiteral("Copy To Clipboard"), this,
                  [this] { mnuCopyToClipboard_Click(); });
  QMenu* view = menuBar()->addMenu(QStringLiteral("&View"));
  viewThreshold_ = view->addAction(QStringLiteral("&Threshold Equations"), this,
                                   [this] { mnuViewThreshold_Click(); });
  viewRate_ =
      view->addAction(QStringLiteral("&Rate Equations"), this, [this] { mnuViewRate_Click(); });
  // Qt flips a checkable item's mark at each click, so choosing the view already shown would clear
  // it. SyncMenu, run after the drawing, sets both marks again from kit_.view.
  viewThreshold_->setCheckable(true);
  viewRate_->setCheckable(true);

  setMinimumSize(gui::TwipsToPixels(200, this), gui::TwipsToPixels(200, this));
  gui::ResizeTwips(this, platform_.state().ChildFormWidth, platform_.state().ChildFormHeight);
}

void HeadcutGraphWindow::showEvent(QShowEvent* e) {
  QMainWindow::showEvent(e);
  // placed_ limits the move to the first showing inside an MDI frame, so a place the user chose
  // later is kept.
  if (auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget()); sub && !placed_) {
    placed_ = true;
    sub->move(0, 0);
  }
  // The headcut page's Plot hides and shows the window: each showing draws its relations.
  Plot();
}

void HeadcutGraphWindow::Plot() {
  said_.clear();
  // Comes after said_ is cleared and before loaded_ is set: a resize raised here draws nothing at
  // the first showing, and at a later one shares its messages with the drawing below.
  pic_->SettleSize();
  const HeadcutRelations r = RelationsOf(platform_.project());
  if (!loaded_) {
    loaded_ = true;
    kit_.Load(r, pic_->Picture());
  } else {
    // The relation count is read at the load only; the values are redrawn at once.
    const int count = kit_.rel.HeadcutRelationCount;
    // The assignment replaces the whole struct, so the count is saved first and put back: a window
    // loaded with 1 keeps 1 even if the project now says 3.
    kit_.rel = r;
    kit_.rel.HeadcutRelationCount = count;
    kit_.ViewCommand(kit_.view, pic_->Picture());
  }
  Drawn();
}

void HeadcutGraphWindow::ViewCommand(int v) {
  // enabled[0] belongs to the threshold graph and enabled[1] to the rate graph; a disabled view
  // leaves the picture as it is.
  if (!kit_.enabled[v == kRateView ? 1 : 0]) return;
  // Only semiLog is read afresh; the coefficients, the rate limit and the fault texts stay as the
  // last Plot set them.
  kit_.rel.semiLog = RelationsOf(platform_.project()).semiLog;
  kit_.ViewCommand(v, pic_->Picture());
  Drawn();
}

void HeadcutGraphWindow::mnuFrame_Click() {
  pic_->SetPointerShape(plot::PointerShape::Default);
  kit_.Frame(pic_->Picture());
  Drawn();
}

// Changes how the next pointer events are taken and draws nothing, so Drawn is not needed.
void HeadcutGraphWindow::Mode(void (HeadcutGraph::*mode)(), plot::PointerShape shape) {
  (kit_.*mode)();
  pic_->SetPointerShape(shape);
}

void HeadcutGraphWindow::Drawn() {
  // Pointer positions are read in this scale, so it must hold after each drawing: x runs from -25
  // to 1000, which puts the middle of the width at 487.5.
  HeadcutScale(pic_->Picture());
  SyncMenu();
  pic_->Present();
  // The zero timer lets the current resize, mouse or show handler return before a message box
  // opens its own event loop. With this as context, Qt drops the call if the window is gone.
  if (!pending_.empty()) QTimer::singleShot(0, this, [this] { FlushMessages(); });
}

void HeadcutGraphWindow::SyncMenu() {
  viewThreshold_->setChecked(kit_.view == kThresholdView);
  viewRate_->setChecked(kit_.view == kRateView);
  viewThreshold_->setEnabled(kit_.enabled[0]);
  viewRate_->setEnabled(kit_.enabled[1]);
}

void HeadcutGraphWindow::FlushMessages() {
  ShowMessagesOnce(platform_.ui(), pending_);
}

void HeadcutGraphWindow::mnuCopyToClipboard_Click() {
  plot::CopyPictureToClipboard(pic_->Image());
}

void HeadcutGraphWindow::mnuExit_Click() {
  // Set before the unloading, so that a close event raised by it finds the flag and does not
  // unload again.
  exiting_ = true;
  platform_.forms().Show("frmHeadcut");
  if (platform_.forms().Find(kHeadcutForm) == this) {
    platform_.forms().Unload(kHeadcutForm);
  } else {
    hide();
  }
}

void HeadcutGraphWindow::closeEvent(QCloseEvent* e) {
  // The close box unloads the window without showing the headcut page.
  e->accept();
  if (exiting_) return;
  exiting_ = true;
  if (platform_.forms().Find(kHeadcutForm) == this) platform_.forms().Unload(kHeadcutForm);
}

std::vector<std::string> HeadcutGraphWindow::Dump() const {
  std::vector<plot::DumpSeries> series;
  const bool threshold = kit_.view == kThresholdView;
  auto add = [&](const char* name, const std::vector<double>& kh, const std::vector<double>& v) {
    plot::DumpSeries d;
    d.name = name;
    // Curve points are counted from 1 and element 0 is skipped: with PointCount 101 and 102
    // elements, points 1 to 101 are written, and an empty vector gives none. v is read at the same
    // index, so it must be as long as kh.
    for (int i = 1; i <= kit_.PointCount && i < static_cast<int>(kh.size()); ++i) {
      d.x.push_back(static_cast<float>(kh[i]));
      d.y.push_back(static_cast<float>(v[i]));
    }
    series.push_back(std::move(d));
  };
  add("KELM", threshold ? kit_.ThresholdCurveKh : kit_.RateCurveKh,
      threshold ? kit_.ThresholdCurveValue : kit_.RateCurveValue);
  // drawnPoints[1] tells whether the last drawing drew the entered curve; the vectors alone would
  // not show that.
  if (kit_.drawnPoints[1] > 0)
    add("MORDU", threshold ? kit_.UserThresholdKh : kit_.UserRateKh,
        threshold ? kit_.UserThresholdValue : kit_.UserRateValue);
  plot::Surface& pic = pic_->Picture();
  std::vector<std::string> lines =
      plot::DumpGraph({"headcut", "", 0}, pic.Events(), pic.Drawn(), series, kit_.readouts);
  lines.push_back("caption\t" + windowTitle().toStdString());
  lines.push_back("range\t" + plot::ShortestText(kit_.KhLogStart) + "\t" +
                  plot::ShortestText(threshold ? kit_.ThresholdKhStep : kit_.RateKhStep) + "\t" +
                  plot::ShortestText(kit_.YAxisMin) + "\t" +
                  plot::ShortestText(threshold ? kit_.ThresholdYStep : kit_.RateYStep));
  lines.push_back(std::string("view\t") + (threshold ? "threshold" : "rate"));
  return lines;
}

}  // namespace orvane::inputgraphs
