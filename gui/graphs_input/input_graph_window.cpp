/*
 * One window class serves three kinds of input graph: a general one, the hydrograph in a frame of
 * fixed size, and the structure table with three curves to choose from. A loader fills view_->kit
 * from the project and the window then draws it; except for the structure table, the loader also
 * returns the caption that becomes the title. In the general window that title is also a key, from
 * which the help topic and the screen to return to are looked up. Leaving shows the previous
 * screen first and then unloads or hides the window, while leaving_ and AppClosing keep the
 * closing code from doing it twice.
 */
#include "gui/graphs_input/input_graph_window.h"

#include <QAction>
#include <QCloseEvent>
#include <QLabel>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QTimer>
#include <QToolBar>
#include <algorithm>

#include "gui/graphs_input/graph_window_parts.h"
#include "gui/platform/geometry.h"
#include "gui/platform/platform.h"
#include "gui/platform/project_forms.h"
#include "gui/plot/colors.h"
#include "gui/plot/graph_dump.h"
#include "gui/plot/graph_output.h"
#include "gui/plot/settings_windows.h"

namespace orvane::inputgraphs {

namespace {

const gui::ProjectFormRegistration projectData1(kGenericForm);
const gui::ProjectFormRegistration projectData2(kHydroForm);
const gui::ProjectFormRegistration projectData3(kStructureForm);
// The kind given here must agree with the name that FormName returns for it, because leaving the
// window uses that name to find and unload the form.
gui::FormRegistration regGeneric(kGenericForm, {.create = [](gui::Platform& p) -> QWidget* {
                                                  return new InputGraphWindow(
                                                      p, GraphWindowKind::Generic);
                                                },
                                                .reset = nullptr});
gui::FormRegistration regHydro(kHydroForm, {.create = [](gui::Platform& p) -> QWidget* {
                                              return new InputGraphWindow(
                                                  p, GraphWindowKind::Hydrograph);
                                            },
                                            .reset = nullptr});
gui::FormRegistration regStructure(kStructureForm, {.create = [](gui::Platform& p) -> QWidget* {
                                                      return new InputGraphWindow(
                                                          p, GraphWindowKind::Structure);
                                                    },
                                                    .reset = nullptr});

QColor ColorOf(plot::Color c) {
  return plot::ToQColor(c);
}

}  // namespace

InputGraphWindow::InputGraphWindow(gui::Platform& platform, GraphWindowKind kind, QWidget* parent)
    : QMainWindow(parent), platform_(platform), kind_(kind) {
  setWindowTitle(kind == GraphWindowKind::Structure ? QString::fromLatin1(kStructureCaption)
                                                    : QStringLiteral("Graph"));
  picture_ = new plot::PictureWidget(this);
  setCentralWidget(picture_);
  // The view is built on the picture's surface, so the picture has to be made first.
  view_ = std::make_unique<InputGraphView>(VariantOf(kind), picture_->Picture());
  InputGraphView& v = *view_;
  if (kind == GraphWindowKind::Structure) {
    // Gives each of the three View items a series to refer to before any data is loaded, all of
    // them hidden.
    v.kit.Series.assign(3, XYSeries{});
    v.kit.Shown.assign(3, false);
  }
  WirePointerModes(picture_, v);
  picture_->onDoubleClick = [this] { GraphPic_DblClick(); };
  picture_->onResized = [this] { Draw(false); };
  // Every message goes to the log, but it is queued for a message box only while DrawingCommand()
  // is true. The lambda reaches the view through this, since v is a local name.
  v.kit.Message = [this](std::string_view title, std::string_view text) {
    LogMessage(picture_->Picture(), title, text);
    if (view_->DrawingCommand()) pending_.emplace_back(std::string(title), std::string(text));
  };
  // Runs at the end of a drawing, whatever its result. The messages wait for a zero timer, so no
  // box opens while the drawing code is still on the stack.
  v.onDrawn = [this](bool) {
    picture_->Present();
    if (!pending_.empty()) QTimer::singleShot(0, this, [this] { FlushMessages(); });
  };
  toolBar_ = AddPlotMenus(this);

  // Only this kind fills viewItems_; code that touches them has to test the kind first.
  if (kind == GraphWindowKind::Structure) {
    QMenu* view = menuBar()->addMenu(QStringLiteral("&View"));
    for (int i = 0; i < 3; ++i) {
      viewItems_[i] = view->addAction(QString::fromLatin1(kStructureItems[i]));
      viewItems_[i]->setCheckable(true);
      // The lambda keeps its own copy of i, and the command counts from 1: the second item has i =
      // 1 and calls mnuGraph_Click(2).
      connect(viewItems_[i], &QAction::triggered, this, [this, i] { mnuGraph_Click(i + 1); });
    }
  }
  QAction* help = menuBar()->addAction(QStringLiteral("&Help"));
  connect(help, &QAction::triggered, this, [this] { mnuHelp_Click(); });

  const plot::ColorLists& lists = plot::Lists();
  QPalette pal = picture_->Readout()->palette();
  pal.setColor(QPalette::Window, ColorOf(lists.ColorList[0]));
  const plot::Color readout = v.kit.Variant().readoutColor;
  // A negative readoutColor means that the variant has no colour of its own, and the second entry
  // of the colour list is used instead.
  pal.setColor(QPalette::WindowText, ColorOf(readout >= 0 ? readout : lists.ColorList[1]));
  picture_->Readout()->setPalette(pal);
  // Qt does not paint a child widget's Window colour by itself; without this the background colour
  // set above would not show.
  picture_->Readout()->setAutoFillBackground(true);

  setMinimumSize(gui::TwipsToPixels(200, this), gui::TwipsToPixels(200, this));
  if (kind == GraphWindowKind::Hydrograph) {
    // A fixed dialog frame: 8450 by 6600 twips (at most its room), no sizing, no minimize or
    // maximize.
    setFixedSize(FixedDialogSize());
    // The hint is added first and the two button flags are then masked out, so the other flags
    // stay as they were.
    setWindowFlags((windowFlags() | Qt::MSWindowsFixedSizeDialogHint) &
                   ~(Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint));
  } else {
    gui::ResizeTwips(this, platform_.state().ChildFormWidth, platform_.state().ChildFormHeight);
  }
  // Brings the items in line with the starting state of menu_, before any structure data is
  // loaded.
  SyncViewMenu();
}

// A twip is 1/1440 inch, so at 96 dots per inch the wanted size is about 563 by 440 pixels, cut
// down by FitToRoom where there is less room. It is worked out again at the first showing in the
// frame, because the room can differ once the window has its parent.
QSize InputGraphWindow::FixedDialogSize() const {
  return gui::FitToRoom(this,
                        QSize(gui::TwipsToPixels(8450, this), gui::TwipsToPixels(6600, this)));
}

std::string InputGraphWindow::FormName() const {
  switch (kind_) {
    case GraphWindowKind::Hydrograph:
      return kHydroForm;
    case GraphWindowKind::Structure:
      return kStructureForm;
    default:
      return kGenericForm;
  }
}

// Finds the button by its object name, not its visible text, and returns null when no action has
// that name.
QAction* InputGraphWindow::ToolButton(const QString& key) const {
  for (QAction* a : toolBar_->actions())
    if (a->objectName() == key) return a;
  return nullptr;
}

std::string InputGraphWindow::HelpTopic() const {
  switch (kind_) {
    case GraphWindowKind::Hydrograph:
      return "html\\HydrographDataTable.htm";
    case GraphWindowKind::Structure:
      return "html\\StructureTable.htm";
    default:
      // The title is the key here and in PreviousScreen, so changing a loader's caption can also
      // change which help page and which return screen are found.
      return GenericKindOf(windowTitle().toStdString()).helpTopic;
  }
}

// The result may be empty; callers test for that and then show no other form.
std::string InputGraphWindow::PreviousScreen() const {
  switch (kind_) {
    case GraphWindowKind::Hydrograph:
      return "frmHydrographData";
    case GraphWindowKind::Structure:
      return "frmStructureTable";
    default:
      return GenericKindOf(windowTitle().toStdString()).previousScreen;
  }
}

void InputGraphWindow::showEvent(QShowEvent* e) {
  QMainWindow::showEvent(e);
  auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget());
  // Outside an MDI frame placed_ stays false, so a later showing inside one still gets its size
  // and position.
  if (sub == nullptr || placed_) return;
  // Set before the flags change below, because the show() there can bring this handler in again.
  placed_ = true;
  if (kind_ == GraphWindowKind::Hydrograph) {
    // Held to the frame's area, now that it is in it.
    setFixedSize(FixedDialogSize());
    // Replacing the flags leaves out the minimize and maximize buttons, and Qt hides a widget
    // whose flags change, hence the show() at the end. The frame is first fitted to the fixed
    // window inside it and then held at that size.
    sub->setWindowFlags(Qt::SubWindow | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                        Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    sub->adjustSize();
    sub->setFixedSize(sub->size());
    sub->show();
  }
  sub->move(0, 0);
}

// ---- drawing -------------------------------------------------------------------------------

void InputGraphWindow::FlushMessages() {
  ShowMessagesOnce(platform_.ui(), pending_);
}

void InputGraphWindow::SyncViewMenu() {
  // The other kinds have no View items, so their entries must not be used.
  if (kind_ != GraphWindowKind::Structure) return;
  for (int i = 0; i < 3; ++i) {
    viewItems_[i]->setEnabled(menu_.enabled[i]);
    viewItems_[i]->setChecked(menu_.checked[i]);
  }
}

// ---- pointer modes -------------------------------------------------------------------------

void InputGraphWindow::mnuFrame_Click() {
  view_->modes.Frame();
}
void InputGraphWindow::mnuZoomIn_Click() {
  view_->modes.ZoomIn();
}
void InputGraphWindow::mnuZoomOut_Click() {
  view_->modes.ZoomOut();
}
void InputGraphWindow::mnuDrag_Click() {
  view_->modes.Drag();
}
void InputGraphWindow::mnuPan_Click() {
  view_->modes.Pan();
}
void InputGraphWindow::mnuPointer_Click() {
  view_->modes.Pointer();
}

// ---- loaders -------------------------------------------------------------------------------

void InputGraphWindow::Loaded(const std::string& caption) {
  // The title is set before the drawing and stays until the next load; help, the return screen and
  // Dump read it later.
  setWindowTitle(QString::fromStdString(caption));
  Draw(true);
}

void InputGraphWindow::LoadDamCrestProfileData() {
  // The namespace is needed: inside the class the plain name means this member, which hides the
  // free function and takes no arguments. The other loaders do the same.
  Loaded(inputgraphs::LoadDamCrestProfileData(view_->kit, platform_.project().frmDamSurface));
}

void InputGraphWindow::LoadAuxSpillwayProfileData() {
  Loaded(inputgraphs::LoadAuxSpillwayProfileData(view_->kit,
                                                 platform_.project().frmAuxSpillwayProfile));
}

void InputGraphWindow::LoadTailwaterRatingData() {
  Loaded(inputgraphs::LoadTailwaterRatingData(view_->kit, platform_.project().frmPSRatingTable));
}

void InputGraphWindow::LoadAuxRatingData(int spillway) {
  Loaded(
      inputgraphs::LoadAuxRatingData(view_->kit, platform_.project().frmAuxRatingTable, spillway));
}

void InputGraphWindow::LoadHydrographData() {
  // Hydrograph data can be shown in the general window too; the last argument tells the loader
  // which of the two it is filling.
  Loaded(inputgraphs::LoadHydrographData(view_->kit, platform_.project().frmHydrographData,
                                         kind_ == GraphWindowKind::Hydrograph));
}

void InputGraphWindow::LoadStructureData() {
  if (kind_ != GraphWindowKind::Structure) return;
  // This loader also fills menu_, so the View menu is synchronized before the drawing. The title
  // stays as the constructor set it.
  inputgraphs::LoadStructureData(view_->kit, platform_.project().frmStructureTable, menu_);
  SyncViewMenu();
  Draw(true);
}

void InputGraphWindow::mnuGraph_Click(int index) {
  if (kind_ != GraphWindowKind::Structure) return;
  // index runs from 1 to 3. The choice changes the kit and menu_ together, and SyncViewMenu then
  // overrides the mark that Qt flipped at the click. The picture is brought up to date through the
  // Frame command, not through Draw.
  SelectStructureSeries(view_->kit, menu_, index);
  SyncViewMenu();
  mnuFrame_Click();
}

// ---- commands ------------------------------------------------------------------------------

void InputGraphWindow::Print(bool showDialog) {
  plot::PrintGraph(this, picture_->Image(), showDialog);
}

void InputGraphWindow::mnuCopyToClipboard_Click() {
  plot::CopyPictureToClipboard(picture_->Image());
}

void InputGraphWindow::mnuHelp_Click() {
  // Without an installed hook the command does nothing.
  if (plot::HelpHook()) plot::HelpHook()(this, HelpTopic());
}

void InputGraphWindow::GraphPic_DblClick() {
  plot::OpenColorSettings(this, FormName(), [this] {
    // Runs as the callback given to the colour settings. Messages are shown at once here, without
    // waiting for the timer.
    view_->ReDrawGraph(0);
    FlushMessages();
  });
}

void InputGraphWindow::mnuPreviousScreen_Click() {
  if (leaving_) return;
  // Set before anything is shown or unloaded, so that a close event or FormUnloading raised on the
  // way does not start leaving again.
  leaving_ = true;
  const std::string prev = PreviousScreen();
  if (!prev.empty()) platform_.forms().Show(prev);
  // AppClosing is true only around the unloading or hiding, after the previous screen is shown;
  // FormUnloading and closeEvent read it and then show nothing themselves.
  platform_.ui().SetAppClosing(true);
  if (platform_.forms().Find(FormName()) == this) {
    platform_.forms().Unload(FormName());
  } else if (auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget())) {
    // A window that is not the registered form is only hidden; inside an MDI frame the frame is
    // hidden, as hiding the content alone would leave an empty frame.
    sub->hide();
  } else {
    hide();
  }
  platform_.ui().SetAppClosing(false);
  leaving_ = false;
}

void InputGraphWindow::FormUnloading() {
  // Covers an unloading that did not start in mnuPreviousScreen_Click, which has already shown the
  // previous screen, and keeps quiet while the application closes.
  if (leaving_ || platform_.state().AppClosing) return;
  const std::string prev = PreviousScreen();
  if (!prev.empty()) platform_.forms().Show(prev);
}

void InputGraphWindow::closeEvent(QCloseEvent* e) {
  // The close box takes the same way out as the previous screen command, and the event is accepted
  // in either case.
  if (!platform_.state().AppClosing && !leaving_) mnuPreviousScreen_Click();
  e->accept();
}

std::vector<std::string> InputGraphWindow::Dump(const std::string& window) const {
  std::vector<plot::DumpSeries> series;
  for (size_t k = 0; k < view_->kit.Series.size(); ++k) {
    // Shown may be shorter than Series; a series without an entry counts as hidden and is left
    // out.
    if (k >= view_->kit.Shown.size() || !view_->kit.Shown[k]) continue;
    const XYSeries& s = view_->kit.Series[k];
    plot::DumpSeries d;
    // The structure window's title is the same for all its curves, so the X axis title names the
    // series instead.
    d.name =
        kind_ == GraphWindowKind::Structure ? view_->kit.XAxisTitle : windowTitle().toStdString();
    // Points count from 0 here, unlike the headcut curves.
    for (int i = 0; i < s.size(); ++i) {
      d.x.push_back(static_cast<float>(s.x[i]));
      d.y.push_back(static_cast<float>(s.y[i]));
    }
    series.push_back(std::move(d));
  }
  plot::Surface& pic = picture_->Picture();
  std::vector<std::string> lines =
      plot::DumpGraph({window, "", 0}, pic.Events(), pic.Drawn(), series, view_->readouts);
  lines.push_back("caption\t" + windowTitle().toStdString());
  return lines;
}

}  // namespace orvane::inputgraphs
