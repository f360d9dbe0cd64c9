/*
 * Shows a material graph window whose drawing is done by a kit object into pictures owned by the
 * window's widgets. Loading reads the project into the kit, and the result decides whether to
 * draw, blank the pictures or leave them. A draw first brings both pictures and the legend box to
 * size, then runs the view, whose onDrawn callback presents the result. Messages raised while a
 * command runs are queued and shown later from the event loop. The check marks of the View menu
 * hold the current view, so other methods ask them which picture is on show.
 */
#include "gui/graphs_input/material_window.h"

#include <QAction>
#include <QCloseEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QPainter>
#include <QScrollBar>
#include <QStackedWidget>
#include <QTimer>
#include <QToolBar>
#include <algorithm>
#include <cmath>

#include "gui/graphs_input/graph_window_parts.h"
#include "gui/graphs_spillway/legend.h"
#include "gui/platform/geometry.h"
#include "gui/platform/platform.h"
#include "gui/platform/project_forms.h"
#include "gui/plot/colors.h"
#include "gui/plot/graph_dump.h"
#include "gui/plot/graph_output.h"
#include "gui/plot/settings_windows.h"

namespace orvane::inputgraphs {

namespace {

const gui::ProjectFormRegistration projectData(kMaterialForm);
// Constructing this object at namespace scope registers the form, so the platform can create the
// window by name alone.
gui::FormRegistration reg(kMaterialForm, {.create = [](gui::Platform& p) -> QWidget* {
                                            return new MaterialGraphWindow(p);
                                          },
                                          .reset = nullptr});

}  // namespace

// ---- legend box ----------------------------------------------------------------------------

MaterialLegendBox::MaterialLegendBox(QWidget* graphPicture) : QWidget(graphPicture), list_(10, 10) {
  setObjectName(QStringLiteral("BorderPic"));
  // The scroll bar is a child of the graph picture, not of this box. It is therefore a sibling
  // that has to be placed, shown, hidden and raised separately.
  scroll_ = new QScrollBar(Qt::Vertical, graphPicture);
  scroll_->setObjectName(QStringLiteral("VScroll1"));
  scroll_->hide();
  // VScroll1_Change: the list moves inside the box.
  connect(scroll_, &QScrollBar::valueChanged, this, [this] { update(); });
  hide();
}

int MaterialLegendBox::ListTop() const {
  // The bar counts from 0 upwards while the list moves up, hence the sign: a bar value of 120 puts
  // the list's top at -120.
  return -scroll_->value();
}

void MaterialLegendBox::Arrange(int materials, bool shown) {
  QWidget* p = parentWidget();
  if (p == nullptr) return;
  // Placed in the graph picture's layout scale (0, 0)-(1000, 1000).
  const double W = p->width() / 1000.0, H = p->height() / 1000.0;
  // On a picture of 500 by 400 pixels the box gets x 400, y 48, width 95 and height 240. The
  // scroll bar is 13 wide and starts at 482, flush with the box's right edge.
  const int fx = static_cast<int>(std::lround(800 * W)),
            fy = static_cast<int>(std::lround(120 * H));
  const int fw = std::max(1, static_cast<int>(std::lround(190 * W)));
  const int fh = std::max(1, static_cast<int>(std::lround(600 * H)));
  setGeometry(fx, fy, fw, fh);
  const int sw = std::max(1, static_cast<int>(std::lround(25 * W)));
  scroll_->setGeometry(fx + fw - sw, fy, sw, fh);
  // Rows a text line apart at the least (the rule of the spillway graphs' legend): on a low
  // picture the list grows and scrolls. The list's 5 n + 11 units span its 50 n + 75 box units.
  const graphs_spillway::LegendTextPx text =
      graphs_spillway::MeasureLegendText(list_, kMaterialLegendRowFont, kMaterialLegendHeadingFont);
  const int n = std::max(0, materials);
  // Pixels for one list unit before stretching. With 4 materials and a box 600 pixels high this is
  // 275 / 31, about 8.9; LegendStretch weighs it against the measured text heights.
  const double unitPx = (fh / 600.0) * (n * 50 + 75) / (5.0 * n + 11);
  layout_ = LayoutMaterialLegend(materials,
                                 graphs_spillway::LegendStretch(unitPx, text.row, text.heading));
  // A negative scrollMax is how far the list's top may rise: -120 gives the range 0 to 120. Zero
  // or a positive value gives 0 to 0, so the list stays at the top.
  scroll_->setRange(0, std::abs(std::min(0, layout_.scrollMax)));
  scroll_->setPageStep(std::max(1, layout_.largeChange));
  scroll_->setSingleStep(std::max(1, layout_.smallChange));
  // The list picture: as wide as the box, its height in the box's units (600 = the box).
  const int lh = std::max(1, static_cast<int>(std::lround(layout_.listHeight * fh / 600.0)));
  list_.BackColor = plot::Lists().ColorList[0];
  list_.Resize(fw, lh);
  setVisible(shown);
  scroll_->setVisible(shown && layout_.scrollShown);
  if (shown) {
    // The box goes up first and the bar second; the other way round the box would cover the bar,
    // as they overlap at the right edge.
    raise();
    scroll_->raise();
  }
  update();
}

void MaterialLegendBox::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.fillRect(rect(), plot::ToQColor(plot::Lists().ColorList[0]));
  // Converts box units to pixels: in a box 240 pixels high a unit is 0.4 pixel, so a list top of
  // -120 is drawn at -48.
  const double px = height() / 600.0;
  p.drawImage(QPointF(0, ListTop() * px), list_.Image());
  p.setPen(Qt::black);
  // An outline drawn on the full rectangle would put its right and bottom lines one pixel outside
  // the widget, where they are clipped.
  p.drawRect(rect().adjusted(0, 0, -1, -1));
}

// ---- window --------------------------------------------------------------------------------

MaterialGraphWindow::MaterialGraphWindow(gui::Platform& platform, QWidget* parent)
    : QMainWindow(parent), platform_(platform) {
  setWindowTitle(QStringLiteral("Material Graph"));
  stack_ = new QStackedWidget(this);
  setCentralWidget(stack_);
  graphPic_ = new plot::PictureWidget(stack_);
  legendPic_ = new plot::PictureWidget(stack_);
  stack_->addWidget(graphPic_);
  stack_->addWidget(legendPic_);
  box_ = new MaterialLegendBox(graphPic_);
  // The kit keeps pointers to pictures that belong to the widgets, so the widgets and the legend
  // box must be created before this point.
  kit_.legendPic = &legendPic_->Picture();
  kit_.panelPic = &box_->List();
  view_ = std::make_unique<KitView>(kit_, graphPic_->Picture());
  KitView& v = *view_;
  WirePointerModes(graphPic_, v);
  graphPic_->onDoubleClick = [this] { mnuSpecifyColors_Click(); };
  legendPic_->onPress = [this](int, double, double) { mnuSpecifyColors_Click(); };
  // A resize redraws what has been drawn (the pictures are cleared by their new size).
  graphPic_->onResized = [this] {
    ArrangeBox();
    if (kit_.GraphReady || (loaded_ && !kit_.materialMode)) Draw(false);
  };
  legendPic_->onResized = [this] {
    if (kit_.GraphReady) Draw(false);
  };
  kit_.Message = [this](std::string_view title, std::string_view text) {
    LogMessage(graphPic_->Picture(), title, text);
    // Every message is logged on the graph picture, but only those raised during a load or a
    // drawing command are queued for display. A redraw after a resize thus does not bring up
    // message boxes.
    if (command_ || view_->DrawingCommand())
      pending_.emplace_back(std::string(title), std::string(text));
  };
  v.onDrawn = [this](bool) {
    graphPic_->Present();
    legendPic_->Present();
    box_->update();
    // The zero timer lets the drawing return to the event loop before messages appear. With this
    // window as context, the call is dropped if the window is destroyed first.
    if (!pending_.empty()) QTimer::singleShot(0, this, [this] { FlushMessages(); });
  };

  toolBar_ = AddPlotMenus(this);
  QMenu* viewMenu = menuBar()->addMenu(QStringLiteral("&View"));
  viewGraph_ =
      viewMenu->addAction(QStringLiteral("&Graph"), this, [this] { mnuViewGraph_Click(); });
  viewLegend_ =
      viewMenu->addAction(QStringLiteral("&Legend"), this, [this] { mnuViewLegend_Click(); });
  viewGraph_->setCheckable(true);
  viewLegend_->setCheckable(true);
  viewGraph_->setChecked(true);
  QMenu* options = menuBar()->addMenu(QStringLiteral("&Options"));
  options->addAction(QStringLiteral("Specify &Colors"), this, [this] { mnuSpecifyColors_Click(); });
  menuBar()->addAction(QStringLiteral("&Help"));  // no command

  setMinimumSize(gui::TwipsToPixels(200, this), gui::TwipsToPixels(200, this));
  gui::ResizeTwips(this, platform_.state().ChildFormWidth, platform_.state().ChildFormHeight);
}

bool MaterialGraphWindow::LegendView() const {
  return viewLegend_->isChecked();
}

plot::PictureWidget* MaterialGraphWindow::ShownPicture() const {
  return LegendView() ? legendPic_ : graphPic_;
}

void MaterialGraphWindow::showEvent(QShowEvent* e) {
  QMainWindow::showEvent(e);
  auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget());
  // Without an MDI parent placed_ stays false, so a later show inside a subwindow still places it.
  // After that the user's own position is kept.
  if (sub == nullptr || placed_) return;
  placed_ = true;
  sub->move(0, 0);
}

void MaterialGraphWindow::ArrangeBox() {
  box_->Arrange(kit_.materialCount, kit_.materialMode && loaded_);
}

void MaterialGraphWindow::Draw(bool command) {
  // Both pictures take their widgets' sizes first; the hidden view has the size of the one
  // on show (the stack lays out only its current page).
  plot::PictureWidget* shown = ShownPicture();
  plot::PictureWidget* hidden = shown == graphPic_ ? legendPic_ : graphPic_;
  if (hidden->size() != shown->size()) hidden->resize(shown->size());
  for (plot::PictureWidget* w : {graphPic_, legendPic_}) {
    plot::ImageSurface& s = w->Picture();
    if (s.pixelWidth() != w->width() || s.pixelHeight() != w->height())
      s.Resize(std::max(1, w->width()), std::max(1, w->height()));
  }
  // Must come before the view draws, because it sizes the list picture that the kit draws the
  // legend into.
  ArrangeBox();
  view_->Draw(command);
  // A redraw shows the picture of the checked view only.
  stack_->setCurrentWidget(ShownPicture());
}

void MaterialGraphWindow::FlushMessages() {
  ShowMessagesOnce(platform_.ui(), pending_);
}

void MaterialGraphWindow::LoadMaterialGraphData() {
  // Marks the load as a command so that messages raised inside Load are queued; Draw relies on the
  // view's own DrawingCommand instead.
  command_ = true;
  const MaterialLoad r = kit_.Load(platform_.project());
  command_ = false;
  // Set before Draw, since ArrangeBox shows the legend box only once data is loaded.
  loaded_ = true;
  setWindowTitle(QString::fromStdString(kit_.Caption));
  switch (r) {
    case MaterialLoad::Draw:
      Draw(true);
      break;
    case MaterialLoad::ClearAndHide:
      graphPic_->Picture().BackColor = plot::Lists().ColorList[0];
      graphPic_->Picture().Cls();
      legendPic_->Picture().Cls();
      box_->Arrange(kit_.materialCount, false);
      graphPic_->Present();
      legendPic_->Present();
      break;
    case MaterialLoad::Keep:
      break;
  }
  // Load can queue messages even when nothing is drawn and onDrawn never runs, so they are
  // scheduled here too.
  if (!pending_.empty()) QTimer::singleShot(0, this, [this] { FlushMessages(); });
}

void MaterialGraphWindow::mnuFrame_Click() {
  // The pointer modes act on the graph picture only, so these commands do nothing while the legend
  // is on show.
  if (!LegendView()) view_->modes.Frame();
}
void MaterialGraphWindow::mnuZoomIn_Click() {
  if (!LegendView()) view_->modes.ZoomIn();
}
void MaterialGraphWindow::mnuZoomOut_Click() {
  if (!LegendView()) view_->modes.ZoomOut();
}
void MaterialGraphWindow::mnuDrag_Click() {
  if (!LegendView()) view_->modes.Drag();
}
void MaterialGraphWindow::mnuPan_Click() {
  if (!LegendView()) view_->modes.Pan();
}
void MaterialGraphWindow::mnuPointer_Click() {
  if (!LegendView()) view_->modes.Pointer();
}

void MaterialGraphWindow::mnuViewGraph_Click() {
  if (LegendView()) {
    viewLegend_->setChecked(false);
    viewGraph_->setChecked(true);
    stack_->setCurrentWidget(graphPic_);
    view_->ReDrawGraph(0);
  } else {
    // Qt toggles a checkable item before its handler runs. Choosing Graph while it is already on
    // would clear its mark, so it is set again.
    viewGraph_->setChecked(true);
  }
  stack_->setCurrentWidget(graphPic_);
}

void MaterialGraphWindow::mnuViewLegend_Click() {
  viewGraph_->setChecked(false);
  viewLegend_->setChecked(true);
  stack_->setCurrentWidget(legendPic_);
  view_->ReDrawGraph(0);
}

void MaterialGraphWindow::mnuSpecifyColors_Click() {
  plot::OpenColorSettings(this, kMaterialForm, [this] { LoadMaterialGraphData(); });
}

void MaterialGraphWindow::mnuCopyToClipboard_Click() {
  plot::CopyPictureToClipboard(graphPic_->Image());
}

QImage MaterialGraphWindow::PrintedPage() {
  const QImage& g = graphPic_->Image();
  const QImage& l = legendPic_->Image();
  // The page is as wide as the wider picture and as high as both together: two pictures of 800 by
  // 600 give 800 by 1200.
  QImage page(std::max(g.width(), l.width()), g.height() + l.height(), QImage::Format_RGB32);
  page.setDotsPerMeterX(g.dotsPerMeterX());
  page.setDotsPerMeterY(g.dotsPerMeterY());
  page.fill(Qt::white);
  QPainter p(&page);
  p.drawImage(0, 0, g);
  p.drawImage(0, g.height(), l);
  p.end();
  return page;
}

void MaterialGraphWindow::Print(bool showDialog) {
  plot::PrintGraph(this, PrintedPage(), showDialog);
}

void MaterialGraphWindow::mnuPreviousScreen_Click() {
  // Unloading can lead back here through closeEvent or FormUnloading; the flag stops the profile
  // page from being shown twice.
  if (leaving_) return;
  leaving_ = true;
  platform_.forms().Show("frmAuxSpillwayProfile");
  if (platform_.forms().Find(kMaterialForm) == this) {
    platform_.forms().Unload(kMaterialForm);
  } else if (auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget())) {
    sub->hide();
  } else {
    hide();
  }
  leaving_ = false;
}

void MaterialGraphWindow::FormUnloading() {
  // Unloaded by another window: the profile page comes back, unless the program is closing.
  if (leaving_ || platform_.state().AppClosing) return;
  // Stays set, so a close event during the unloading does not start mnuPreviousScreen_Click again.
  leaving_ = true;
  platform_.forms().Show("frmAuxSpillwayProfile");
}

void MaterialGraphWindow::closeEvent(QCloseEvent* e) {
  if (!leaving_) mnuPreviousScreen_Click();
  e->accept();
}

std::vector<std::string> MaterialGraphWindow::Dump() const {
  std::vector<plot::DumpSeries> series;
  for (size_t L = 0; L < kit_.lines.size(); ++L) {
    plot::DumpSeries d;
    d.name = static_cast<int>(L) < kit_.materialCount ? kit_.materialNames[L] : "Surface";
    for (int p = 0; p < kit_.lines[L].count(); ++p) {
      d.x.push_back(static_cast<float>(kit_.lines[L].x[p]));
      d.y.push_back(static_cast<float>(kit_.lines[L].y[p]));
    }
    series.push_back(std::move(d));
  }
  plot::Surface& pic = graphPic_->Picture();
  std::vector<std::string> lines =
      plot::DumpGraph({"material", "", 0}, pic.Events(), pic.Drawn(), series, view_->readouts);
  lines.push_back("caption\t" + windowTitle().toStdString());
  std::string order = "order";
  // The order array is read from index 1 to materialCount, unlike the names and lines, which start
  // at 0.
  for (int k = 1; k <= kit_.materialCount; ++k) order += "\t" + std::to_string(kit_.order[k]);
  lines.push_back(order);
  lines.push_back(std::string("view\t") + (LegendView() ? "legend" : "graph"));
  return lines;
}

}  // namespace orvane::inputgraphs
