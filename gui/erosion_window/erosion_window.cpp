/*
 * Puts the erosion graphs on screen with their tool bar, menus, tabs and print preview, and turns
 * user actions into drawings. Mouse events and view commands go to modes_, which answers through
 * the host methods for read-outs, bands and the pointer shape. Every drawing ends in Dispatch,
 * which takes the current settings into data_ and calls the tab's draw function. One plot kit
 * serves all tabs, so the extents wanted must be in it before Dispatch runs. Load has to come
 * before the first drawing; showing or activating the window sees to that through loaded_.
 */
#include "gui/erosion_window/erosion_window.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QLabel>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QPainter>
#include <QPrinter>
#include <QScreen>
#include <QScrollArea>
#include <QTabBar>
#include <QTabWidget>
#include <QToolBar>

#include "gui/core/app_state.h"
#include "gui/graphs_spillway/legend_panel.h"
#include "gui/platform/forms.h"
#include "gui/platform/geometry.h"
#include "gui/platform/modal.h"
#include "gui/platform/screen_window.h"
#include "gui/plot/colors.h"
#include "gui/plot/graph_dump.h"
#include "gui/plot/graph_output.h"
#include "gui/plot/settings_windows.h"

namespace orvane::erosion_window {

namespace {

// Pixels per inch of the main screen, or 96 when there is no screen to ask.
double Dpi() {
  if (QScreen* s = QGuiApplication::primaryScreen()) return s->logicalDotsPerInch();
  return 96;
}

}  // namespace

// ---- Print preview ------------------------------------------------------------------------

ErosionPrintPreview::ErosionPrintPreview(QWidget* parent) : QMainWindow(parent) {
  setWindowTitle(QStringLiteral("Print Preview"));
  // Qt deletes the preview once it is closed, so after a successful init no one else may delete
  // it.
  setAttribute(Qt::WA_DeleteOnClose);
  auto* scroll = new QScrollArea(this);
  auto* page = new QWidget();
  graphics_ = new QLabel(page);
  graphics_->setObjectName(QStringLiteral("GraphicsPicture"));
  // The filled white background stands for the paper wherever the graph does not cover the page.
  graphics_->setAutoFillBackground(true);
  QPalette pal = graphics_->palette();
  pal.setColor(QPalette::Window, Qt::white);
  graphics_->setPalette(pal);
  graphics_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  graphics2_ = new QLabel(page);
  graphics2_->setObjectName(QStringLiteral("GraphicsPicture2"));
  graphics2_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  scroll->setWidget(page);
  setCentralWidget(scroll);
  QMenu* file = menuBar()->addMenu(QStringLiteral("&File"));
  QAction* exit = file->addAction(QStringLiteral("E&xit"), this, [this] { close(); });
  exit->setObjectName(QStringLiteral("mnuExit"));
}

ErosionPrintPreview::~ErosionPrintPreview() {
  // This covers a preview destroyed without a close event; after a close the pointer is already
  // null.
  if (mainWindow_) mainWindow_->setEnabled(true);
}

bool ErosionPrintPreview::init(const QImage& graph, const QImage* legend, const QString& title,
                               QWidget* mainWindow, QWidget* owner) {
  // The test comes before the main window is disabled, so a failed preview leaves nothing to undo.
  if (graph.isNull()) {
    plot::GraphMessage(mainWindow, "Error Message", "Unable to generate print preview.");
    return false;
  }
  setWindowTitle(title + QStringLiteral(" Print Preview"));
  // The page of the current printer, in screen pixels.
  const QRectF pt = plot::CurrentPrinter().pageLayout().fullRect(QPageLayout::Point);
  // Points are 72 to the inch: a page 612 by 792 points at 96 pixels per inch becomes 816 by 1056
  // pixels. The lower bound of 1 keeps the label from having no size.
  const int pw = std::max(1, static_cast<int>(std::lround(pt.width() * Dpi() / 72.0)));
  const int ph = std::max(1, static_cast<int>(std::lround(pt.height() * Dpi() / 72.0)));
  graphics_->setGeometry(0, 0, pw, ph);
  graphics_->setPixmap(QPixmap::fromImage(graph));
  // The legend list right below the graph, as wide as the page and as high as the list.
  const int legendHeight = legend != nullptr && !legend->isNull() ? legend->height() : 0;
  graphics2_->setGeometry(0, graph.height(), pw, std::max(1, legendHeight));
  if (legendHeight > 0) graphics2_->setPixmap(QPixmap::fromImage(*legend));
  // The graph's label is as high as the paper, so it can reach under the legend; raising the
  // legend keeps it in front.
  graphics2_->raise();
  QWidget* page = graphics_->parentWidget();
  // The page grows when graph and legend exceed the paper: with 1056 for the paper, 900 for the
  // graph and 300 for the legend it is 1200 high, and the scroll area reaches the rest.
  page->resize(pw, std::max(ph, graph.height() + legendHeight));
  // 360 twips higher and 80 wider than the page, within the screen (its frame included), centred.
  gui::ResizeWithinRoom(this, QSize(pw + gui::TwipsToPixels(80), ph + gui::TwipsToPixels(360)));
  gui::CenterForm(this);
  mainWindow_ = mainWindow;
  // Once closed, the box that has the keys now takes them back, in its child of the main
  // window's area: the main window, disabled meanwhile, keeps none.
  gui::ReturnKeysWhenHidden(this, owner != nullptr ? owner : mainWindow);
  // The main window is disabled only after the box holding the keys has been noted above, because
  // disabling takes the keys from it.
  if (mainWindow_) mainWindow_->setEnabled(false);
  show();
  // The only window the user can work in takes the keys (a bare window system gives them to
  // none).
  raise();
  activateWindow();
  return true;
}

void ErosionPrintPreview::closeEvent(QCloseEvent* e) {
  // The main window is enabled while the preview is still up, so that it can take the keys as soon
  // as the preview goes. Clearing the pointer keeps the destructor from enabling it a second time,
  // perhaps while another preview is open.
  if (mainWindow_) mainWindow_->setEnabled(true);
  mainWindow_ = nullptr;
  QMainWindow::closeEvent(e);
}

// ---- The window ---------------------------------------------------------------------------

ErosionWindow::ErosionWindow(QWidget* parent) : QMainWindow(parent), modes_(*this) {
  setWindowTitle(QStringLiteral("Graphs"));
  toolBar_ = addToolBar(QStringLiteral("GraphToolBar"));
  toolBar_->setMovable(false);
  const char* keys[6] = {"Frame", "ZoomIn", "ZoomOut", "Drag", "Pan", "Pointer"};
  const char* tips[6] = {"Frame Image", "Zoom In",   "Zoom Out",
                         "Drag Image",  "Pan Image", "Pointer"};
  for (int i = 0; i < 6; ++i) {
    // The key does three jobs: it is the action's text, the object name that ToolButton looks for
    // and the command passed to modes_. A renamed key must stay one that modes_.Command knows.
    const QString k = QString::fromLatin1(keys[i]);
    QAction* a = toolBar_->addAction(k, this, [this, k] { ButtonClick(k); });
    a->setObjectName(k);
    a->setToolTip(QString::fromLatin1(tips[i]));
  }

  tabs_ = new QTabWidget(this);
  tabs_->setObjectName(QStringLiteral("GraphTab"));
  setCentralWidget(tabs_);
  for (int t = 0; t < kTabs; ++t) {
    auto* pic = new plot::PictureWidget();
    pic->setObjectName(QStringLiteral("GraphPic_%1").arg(t));
    pic_[t] = pic;
    // Each picture hands on its own tab number, captured by value, since these functions are
    // called long after the loop has ended.
    pic->onPress = [this, t](int b, double x, double y) { modes_.MouseDown(b, x, y, t); };
    pic->onMove = [this, t](int b, double x, double y) { modes_.MouseMove(b, x, y, t); };
    pic->onRelease = [this, t](int b, double x, double y) { modes_.MouseUp(b, x, y, t); };
    pic->onResized = [this, t] {
      // A layout pass redraws the current tab in the view it was drawn in (a zoom stays).
      if (!loaded_ || GraphOnShow() != t) return;
      // After a drawing the kit is back at the full data extents, so the view on show must be
      // fetched again or a resize would undo a zoom.
      modes_.ExtentsOfShownView(t);
      ReDrawGraph(t);
    };
    // Only tabs 0 and 1 have a legend panel; code that uses legend_ must keep its index to these
    // two.
    if (t <= 1) {
      legend_[t] = new graphs_spillway::MaterialLegendPanel(pic);
      legend_[t]->setObjectName(QStringLiteral("BorderPic_%1").arg(t));
    }
    tabs_->addTab(pic, QString::fromLatin1(kTabCaptions[t]));
  }
  // The erosion tab is chosen before the signal is connected, so no drawing starts during
  // construction, and currentTab_ is set by hand to match.
  tabs_->setCurrentIndex(1);
  currentTab_ = 1;
  connect(tabs_, &QTabWidget::currentChanged, this, [this](int index) {
    const int previous = currentTab_;
    currentTab_ = index;
    if (loaded_ && index != previous) {
      said_.clear();  // another graph: its messages are its own
      GraphTab_Click(previous);
    }
  });

  data_.kit.Message = [this](std::string_view t, std::string_view m) {
    // The message enters the picture's log before the test for repeats, so Dump finds it after
    // every redraw even when no box was shown again.
    plot::PlotEvent e;
    e.kind = plot::PlotEvent::Message;
    e.text = std::string(t);
    e.text2 = std::string(m);
    pic_[GraphOnShow()]->Picture().Log(e);
    // The redraws of the graph on show (its first layout, the window active again once the box
    // closes, a zoom) say a message once.
    if (!said_.insert(e.text + '\n' + e.text2).second) return;
    // With a hook no box opens and no activation follows, so the flag must stay false or it would
    // swallow the next real one.
    skipActivation_ = !plot::MessageHook();  // a box on screen re-activates the window
    plot::GraphMessage(this, t, m);
  };

  auto named = [](QAction* a, const char* name) {
    a->setObjectName(QString::fromLatin1(name));
    return a;
  };
  QMenu* file = menuBar()->addMenu(QStringLiteral("&File"));
  named(file->addAction(QStringLiteral("Save &As..."), this, [this] { SaveAs(); }), "mnuSaveAs");
  named(file->addAction(QStringLiteral("Print Pre&view ..."), this, [this] { PrintPreview(); }),
        "mnuPP");
  named(file->addAction(QStringLiteral("&Print..."), this, [this] { Print(); }), "mnuPrint");
  file->addSeparator();
  named(file->addAction(QStringLiteral("E&xit"), this, [this] { Exit(); }), "mnuExit");
  QMenu* edit = menuBar()->addMenu(QStringLiteral("&Edit"));
  named(edit->addAction(QStringLiteral("&Frame"), this, [this] { modes_.Frame(); }), "mnuFrame");
  QAction* zoomIn = named(
      edit->addAction(QStringLiteral("Zoom &In"), this, [this] { modes_.ZoomIn(); }), "mnuZoomIn");
  // The marks of the load stay as they are: the mode commands do not change them.
  zoomIn->setCheckable(true);
  zoomIn->setChecked(true);
  // Qt flips the mark of a checkable action before it sends triggered, so this handler only has to
  // set it again.
  connect(zoomIn, &QAction::triggered, zoomIn, [zoomIn] { zoomIn->setChecked(true); });
  named(edit->addAction(QStringLiteral("Zoom &Out"), this, [this] { modes_.ZoomOut(); }),
        "mnuZoomOut");
  named(edit->addAction(QStringLiteral("&Drag"), this, [this] { modes_.Drag(); }), "mnuDrag");
  named(edit->addAction(QStringLiteral("&Pan"), this, [this] { modes_.Pan(); }), "mnuPan");
  named(edit->addAction(QStringLiteral("P&ointer"), this, [this] { modes_.Pointer(); }),
        "mnuPointer");
  edit->addSeparator();
  named(edit->addAction(QStringLiteral("&Copy To Clipboard"), this, [this] { CopyToClipboard(); }),
        "mnuCopyToClipboard");
  QMenu* view = menuBar()->addMenu(QStringLiteral("&View"));
  for (int t = 0; t < kTabs; ++t) {
    mnuGraph_[t] = view->addAction(QString::fromLatin1(kViewCaptions[t]), this,
                                   [this, t] { mnuGraph_Click(t); });
    mnuGraph_[t]->setObjectName(QStringLiteral("mnuGraph_%1").arg(t));
  }
  view->addSeparator();
  const char* overlays[3] = {"Max. Erosion", "Mean Erosion", "Min. Erosion"};
  for (int i = 0; i < 3; ++i) {
    QAction* a = view->addAction(QString::fromLatin1(overlays[i]));
    a->setObjectName(QStringLiteral("mnuGraphExt_%1").arg(i));
    a->setCheckable(true);
    a->setChecked(true);
    // The action inverts its own mark; the handler redraws.
    connect(a, &QAction::triggered, this, [this, i] { mnuGraphExt_Click(i); });
    mnuGraphExt_[i] = a;
  }
  QMenu* options = menuBar()->addMenu(QStringLiteral("&Options"));
  named(options->addAction(QStringLiteral("Specify &Colors"), this, [this] { OpenSettings(true); }),
        "mnuSpecifyColors");
  named(options->addAction(QStringLiteral("Specify &Lines"), this, [this] { OpenSettings(false); }),
        "mnuSpecifyLines");
  QMenu* windows = menuBar()->addMenu(QStringLiteral("&Windows"));
  // ArrangeChildren is virtual and called at the click, so a derived form can send the command to
  // its own frame.
  named(windows->addAction(QStringLiteral("&Tile"), this,
                           [this] { ArrangeChildren(gui::kTileVertical); }),
        "mnuTile");
  named(windows->addAction(QStringLiteral("&Cascade"), this,
                           [this] { ArrangeChildren(gui::kCascade); }),
        "mnuCascade");
  windows->addSeparator();
  // The name must be given within this constructor: ErosionForm looks the menu up by it in its own
  // constructor, which runs right after this one.
  windows->setObjectName(QStringLiteral("mnuGraphWindows"));
  // Screens 1 to 5; the program's form raises them and shows only the open ones.
  gui::AddScreenEntries(windows, false);
  QAction* help = named(menuBar()->addAction(QStringLiteral("&Help")), "mnuHelp");
  connect(help, &QAction::triggered, this, [this] {
    // The hook is tested first, since help can be asked for when none is set.
    if (plot::HelpHook()) plot::HelpHook()(this, "html\\View Graphs.htm");
  });

  // A twip is 1/1440 inch, so 2000 twips are about 133 pixels at 96 pixels per inch.
  setMinimumSize(gui::TwipsToPixels(2000), gui::TwipsToPixels(2000));
  // At the top left corner of the frame's area; the form registry keeps a window's own place.
  const core::AppState& app = core::App();
  gui::SetGeometryTwips(this, 0, 0, app.ChildFormWidth, app.ChildFormHeight);
}

ErosionWindow::~ErosionWindow() {
  // The preview is created without a parent, so Qt would not take it down with this window.
  // Closing it also enables the main window again.
  if (preview_) preview_->close();
}

void ErosionWindow::Load() {
  // Override cursors are stacked, so this call needs its matching restore below; a return put in
  // between would leave the wait cursor on.
  QApplication::setOverrideCursor(Qt::WaitCursor);
  said_.clear();
  modes_.Reset();
  for (QAction* a : mnuGraphExt_) {
    a->setEnabled(true);
  }
  plot::PlotKit& k = data_.kit;
  // Views of zero width tell the drawings that nothing was kept, so each tab opens on the extents
  // of its data.
  for (int t = 0; t < plot::kGraphSlots; ++t) {
    k.XMinView[t] = k.XMaxView[t] = k.YMinView[t] = k.YMaxView[t] = 0;
  }
  k.XMin = k.XMax = k.YMin = k.YMax = 0;
  k.Cache = {};
  const plot::Color back = plot::Lists().ColorList[0];
  for (plot::PictureWidget* p : pic_) {
    p->Picture().BackColor = back;
    p->SettleSize();
  }
  LoadDeck(data_);
  // The flag is set once the views, picture sizes and deck values are ready. Until then the resize
  // handler draws nothing, even if settling a picture's size calls it.
  loaded_ = true;
  QApplication::restoreOverrideCursor();
  modes_.Pointer();
}

void ErosionWindow::showEvent(QShowEvent* e) {
  QMainWindow::showEvent(e);
  // Load only prepares the data; the drawing follows with the activation or the next layout of the
  // picture.
  if (!loaded_) Load();
}

bool ErosionWindow::event(QEvent* e) {
  const bool r = QMainWindow::event(e);
  // A window of its own is activated with its window; a child of the MDI area by the area
  // (ActivationRule, through the form registry).
  if (e->type() == QEvent::WindowActivate && loaded_ &&
      !qobject_cast<QMdiSubWindow*>(parentWidget()))
    ActivationRule();
  return r;
}

void ErosionWindow::ActivationRule() {
  // The flag holds for one activation only, the one that follows a closed message box, which would
  // otherwise redraw the graph and could bring up its messages again.
  if (skipActivation_) {
    skipActivation_ = false;
  } else {
    Activate();
  }
}

void ErosionWindow::Activate() {
  // Changing tabs or showing a message below can activate the window again; the flag stops that
  // from starting a second pass inside the first.
  if (activating_) return;
  if (!loaded_) Load();
  activating_ = true;
  for (int t = 0; t < kTabs; ++t) tabs_->setTabEnabled(t, true);
  const int cur = tabs_->currentIndex();
  ReDrawGraph(cur >= 0 ? cur : 1);
  // A run whose spillway did not flow has no hydrograph file either, but its geology and
  // profile are there: every tab stays offered, each saying that it did not flow.
  if (openRatingTab_ && !SpillwayDidNotFlow(data_)) {
    // The rating tab is selected before the others are disabled, because the tab widget moves the
    // selection itself when its current page is disabled.
    tabs_->setCurrentIndex(3);
    // This drawing is needed when tab 3 was already current: the selection then does not change
    // and no signal starts one.
    ReDrawGraph(3);
    for (int t = 0; t < kTabs; ++t) {
      const bool offered = t == 2 || t == 3;
      tabs_->setTabEnabled(t, offered);
      mnuGraph_[t]->setVisible(offered);
    }
  }
  activating_ = false;
}

bool ErosionWindow::TabAvailable(int index) const {
  return index >= 0 && index < kTabs && tabs_->isTabEnabled(index);
}

int ErosionWindow::GraphOnShow() const {
  // The tab widget reports -1 without a current page; the clamp turns that into tab 0, so the
  // result is always a valid index.
  return std::clamp(tabs_->currentIndex(), 0, kTabs - 1);
}

void ErosionWindow::GraphTab_Click(int previousTab) {
  (void)previousTab;  // the tab control shows one page at a time
  const int t = GraphOnShow();
  plot::PlotKit& k = data_.kit;
  // The tab's own stored view goes into the shared kit, which still holds the extents of the tab
  // left. A tab not drawn since the load has zeros here and so opens on its full data.
  k.XMin = k.XMinView[t];
  k.XMax = k.XMaxView[t];
  k.YMin = k.YMinView[t];
  k.YMax = k.YMaxView[t];
  // A page that has just come to the front may not have its final size yet, and the drawing needs
  // that size.
  pic_[t]->SettleSize();
  pic_[t]->Picture().Cls();
  Dispatch(t);
  modes_.Frame();
}

void ErosionWindow::mnuGraph_Click(int index) {
  // A menu entry can name a tab that Activate has disabled, and such a choice is ignored.
  if (index < 0 || index >= kTabs || !tabs_->isTabEnabled(index)) return;
  if (!loaded_) Load();
  // A change of tab already runs GraphTab_Click through the signal. The steps below also serve the
  // tab that is on show already, for which no signal comes.
  tabs_->setCurrentIndex(index);
  plot::PlotKit& k = data_.kit;
  k.XMin = k.XMinView[index];
  k.XMax = k.XMaxView[index];
  k.YMin = k.YMinView[index];
  k.YMax = k.YMaxView[index];
  pic_[index]->SettleSize();
  pic_[index]->Picture().Cls();
  Dispatch(index);
}

void ErosionWindow::mnuGraphExt_Click(int index) {
  (void)index;  // the action has inverted its mark
  // The overlays appear on the erosion tab alone. On another tab the new mark takes effect later,
  // as Dispatch reads the marks at each drawing.
  if (GraphOnShow() == 1) ReDrawGraph(1);
}

void ErosionWindow::ReDrawGraph(int index) {
  if (index < 0 || index >= kTabs) return;
  // The kit's extents are used as they stand, so a caller who wants a certain view must set it
  // before this call.
  pic_[index]->Picture().Cls();
  Dispatch(index);
}

void ErosionWindow::Dispatch(int tab) {
  plot::PictureWidget* pw = pic_[tab];
  plot::Surface& pic = pw->Picture();
  // The background is read from the colour list at each drawing, so a change in the colour
  // settings shows at the next redraw.
  pic.BackColor = plot::Lists().ColorList[0];
  const graphs_spillway::RunSummaryValues run = graphs_spillway::RunSummary();
  // A number outside 1 to 3 becomes 1, so 0 and 4 both draw the first spillway. The clamp in the
  // table readers would turn 4 into 3, but it never sees it from here.
  data_.SpillwayNumber =
      run.SpillwayNumber >= 1 && run.SpillwayNumber <= 3 ? run.SpillwayNumber : 1;
  for (int i = 0; i < 3; ++i) data_.overlays[i] = mnuGraphExt_[i]->isChecked();
  switch (tab) {
    case 0:
      DrawASGeologyGraph(data_, pic, [this](const std::vector<std::string>& names) {
        legend_[0]->SetRows(names);
      });
      break;
    case 1:
      DrawASErosionGraph(data_, pic, [this](const std::vector<std::string>& names) {
        legend_[1]->SetRows(names);
      });
      break;
    case 2:
      DrawAuxHydrograph(data_, pic);
      break;
    case 3:
      DrawSpillwayRatingGraph(data_, pic);
      break;
    case 4:
      DrawRateTab(data_, pic);
      break;
    case 5:
      DrawThresholdTab(data_, pic);
      break;
    default:
      break;
  }
  // The picture is brought to the screen once, after the whole tab has been drawn.
  pw->Present();
}

std::string ErosionWindow::ReadoutText(int index, double X, double Y) {
  // The equation tabs have a fixed frame of their own, so the general conversion by the kit's
  // extents does not suit them.
  if (index == 4 || index == 5) return EquationReadout(data_, index, X, Y);
  return GraphViewHost::ReadoutText(index, X, Y);
}

void ErosionWindow::SetPointerShape(plot::PointerShape shape) {
  for (plot::PictureWidget* p : pic_) p->SetPointerShape(shape);
}

void ErosionWindow::ShowReadout(int index, bool, double X, double Y, const std::string& text) {
  // The text is also kept in order for Dump, which writes out the read-outs with the graph.
  readouts_.push_back(text);
  pic_[index]->ShowReadout(X, Y, QString::fromStdString(text));
}

void ErosionWindow::HideReadout(int index) {
  pic_[index]->HideReadout();
}

void ErosionWindow::ShowBand(int index, bool, double x1, double y1, double x2, double y2) {
  pic_[index]->SetBand(x1, y1, x2, y2);
}

void ErosionWindow::HideBand(int index, bool) {
  pic_[index]->ClearBand();
}

QAction* ErosionWindow::ToolButton(const QString& key) const {
  for (QAction* a : toolBar_->actions()) {
    if (a->objectName() == key) return a;
  }
  return nullptr;
}

QAction* ErosionWindow::MenuEntry(const QString& objectName) const {
  // The search goes through all descendants and gives null for an unknown name, so callers must
  // test the result.
  return findChild<QAction*>(objectName);
}

void ErosionWindow::ButtonClick(const QString& key) {
  modes_.Command(key.toStdString());
}

void ErosionWindow::GetGraphToOpen() {
  const core::AppState& a = core::App();
  // Besides giving the caption, the call may store the default deck path in data_, which the
  // drawings then use.
  setWindowTitle(QString::fromStdString(GraphToOpenCaption(
      data_.SpillwayDeckFile, a.SummaryEntryCount, a.ProjectDirectory, a.SelectedEntry)));
}

void ErosionWindow::ReadFilesAgain() {
  // Before the load there is nothing to refresh, as Load will read the files as they are then.
  if (!loaded_) return;
  // The files may have changed, so a message shown for the earlier ones may be shown again.
  said_.clear();
  LoadDeck(data_);
  const int t = GraphOnShow();
  // The extents are set between the reading and the drawing, because ReDrawGraph takes them as
  // they are.
  modes_.ExtentsForReread(t);
  ReDrawGraph(t);
}

std::vector<std::string> ErosionWindow::Dump() const {
  const int t = GraphOnShow();
  plot::Surface& pic = pic_[t]->Picture();
  bool curves = false;
  // An axes event in the log shows that the tab got beyond its notice; without one the dump lists
  // no curves for tabs 0 to 3.
  for (const plot::PlotEvent& e : pic.Events()) curves = curves || e.kind == plot::PlotEvent::Axes;
  const plot::DumpHeader h{"erosion", "tab", t};
  std::vector<plot::DumpSeries> series;
  // The relation tabs draw in their fixed frame, without the kit's axes.
  if (curves || t >= 4) series = data_.drawn[t];
  return plot::DumpGraph(h, pic.Events(), pic.Drawn(), series, readouts_);
}

QImage ErosionWindow::PrintImage() {
  const int t = GraphOnShow();
  const QImage graph = pic_[t]->Image();
  if (t > 1) return graph;
  const QImage& list = legend_[t]->ListImage();
  if (list.isNull()) return graph;
  // The legend goes below the graph on one page: a graph of 800 by 600 with a list of 500 by 200
  // gives 800 by 800.
  QImage page(std::max(graph.width(), list.width()), graph.height() + list.height(),
              QImage::Format_RGB32);
  // The graph's resolution is carried over, so that the joined page keeps the same physical scale
  // as the graph alone.
  page.setDotsPerMeterX(graph.dotsPerMeterX());
  page.setDotsPerMeterY(graph.dotsPerMeterY());
  page.fill(Qt::white);
  QPainter p(&page);
  p.drawImage(0, 0, graph);
  p.drawImage(0, graph.height(), list);
  // The painter has to let go of the image before it is returned.
  p.end();
  return page;
}

void ErosionWindow::Print(bool showDialog) {
  plot::PrintGraph(this, PrintImage(), showDialog);
}

void ErosionWindow::SaveAs() {
  // Only the picture is saved, as it is for the clipboard; the legend list is joined to it just
  // for printing and the preview.
  plot::SaveGraphAs(this, pic_[GraphOnShow()]->Image(), lastSaveName_);
}

void ErosionWindow::CopyToClipboard() {
  plot::CopyPictureToClipboard(pic_[GraphOnShow()]->Image());
}

void ErosionWindow::PrintPreview() {
  const int t = GraphOnShow();
  // The old preview must close before the new one opens: its closing enables the main window,
  // which would otherwise happen while the new preview needs it disabled.
  if (preview_) preview_->close();
  auto* pp = new ErosionPrintPreview();
  // The pointer refers to the panel's own image, which is enough because init copies it into a
  // pixmap before it returns.
  const QImage* legend = t <= 1 ? &legend_[t]->ListImage() : nullptr;
  if (!pp->init(pic_[t]->Image(), legend, QString::fromLatin1(kTabCaptions[t]), MainWindow(),
                this)) {
    // A refused preview was never shown, so no close event will delete it.
    delete pp;
    return;
  }
  preview_ = pp;
}

QWidget* ErosionWindow::MainWindow() {
  // For a child in the MDI area this is the frame around it, so the preview disables the whole
  // program window and not just this graph.
  return window();
}

void ErosionWindow::ArrangeChildren(int code) {
  auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget());
  // A window standing on its own has no area to arrange, and the command then does nothing.
  if (sub != nullptr) gui::ArrangeChildren(sub->mdiArea(), code);
}

void ErosionWindow::OpenSettings(bool colors) {
  // The settings window brings this window back and redraws its current tab when it closes.
  auto refresh = [this] {
    show();
    // Dispatch takes the background from the colour list again, so a plain redraw of the tab
    // applies the new settings.
    ReDrawGraph(GraphOnShow());
  };
  if (colors) {
    plot::OpenColorSettings(this, "frmGraph", refresh);
  } else {
    plot::OpenLineSettings(this, "frmGraph", refresh);
  }
}

void ErosionWindow::Exit() {
  if (auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget())) {
    // The MDI frame passes the close on to the widget inside it, so closeEvent still runs and the
    // frame goes too.
    sub->close();
  } else {
    close();
  }
}

}  // namespace orvane::erosion_window
