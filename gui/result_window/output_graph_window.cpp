/*
 * Runs the result window: a stack of graph pages, a menu and toolbar to choose and handle them,
 * and a stepwise animation for graph 17. A choice, a resize or a new build ends in Dispatch, which
 * draws one graph number through the shared plot kit onto that graph's picture and presents it.
 * Because the graphs share the kit, its extents are set for the graph in question before a redraw.
 * Load must come after construction, since resizes and activations are ignored until it has run.
 * The animation is driven by a one-shot timer, and its state, not the slider widget, holds the
 * current step.
 */
#include "gui/result_window/output_graph_window.h"

#include <QAction>
#include <QApplication>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QPainter>
#include <QSlider>
#include <QStackedWidget>
#include <QTimer>
#include <QToolBar>
#include <QVBoxLayout>
#include <algorithm>
#include <utility>

#include "gui/core/app_state.h"
#include "gui/graphs_dam/dam_graphs.h"
#include "gui/graphs_dam/dam_section.h"
#include "gui/graphs_dam/result_graphs.h"
#include "gui/graphs_spillway/erosion_graphs.h"
#include "gui/graphs_spillway/legend_panel.h"
#include "gui/platform/forms.h"
#include "gui/platform/geometry.h"
#include "gui/platform/screen_window.h"
#include "gui/plot/colors.h"
#include "gui/plot/graph_dump.h"
#include "gui/plot/graph_output.h"
#include "gui/plot/settings_windows.h"

namespace orvane::result_window {

using namespace orvane::plot;

// Indexed by graph number, not by menu position. The first menu entry maps to graph 19, for
// example, and so reads "Headcut/Breach Width".
const std::array<const char*, kGraphs> kGraphCaptions = {"Hydrographs",
                                                         "Maximum Overtopping Head",
                                                         "Reservoir Water Surface",
                                                         "Dam Crest Profile",
                                                         "Overtopping Stress",
                                                         "Dam Cross-Section",
                                                         "Reservoir Surface Area",
                                                         "Reservoir Storage Volume",
                                                         "Principal Spillway Rating",
                                                         "Auxiliary Spillway Ratings",
                                                         "All Discharge Ratings",
                                                         "Max Overtopping/Breach Discharge",
                                                         "Auxiliary Spillway Geology",
                                                         "Auxiliary Spillway Erosion",
                                                         "Auxiliary Spillway Hydrograph",
                                                         "Rate Graph",
                                                         "Threshold Graph",
                                                         "Headcut Advance",
                                                         "Headcut Position",
                                                         "Headcut/Breach Width",
                                                         "Tailwater Elevation",
                                                         "Tailwater Rating"};

namespace {

// Menu position -> graph; positions 3, 6, 11 and 15 are separators.
constexpr std::array<int, kGraphMenuEntries> kGraphMenuMap = {
    19, 5, 3, 0, 17, 18, 0, 0, 6, 7, 2, 0, 11, 1, 4, 0, 10, 9, 8, 20, 21, 12, 13, 14, 15, 16};

// Separators hold 0 in the menu map, which is also the number of a real graph (position 7). Ask
// this before using a map entry as a graph.
bool IsSeparator(int index) {
  return index == 3 || index == 6 || index == 11 || index == 15;
}

// The captions of the animation buttons: transport symbols, so that all thirteen buttons fit
// the window's designed width; the keys are their names and tips.
const char* AnimationCaption(const QString& key) {
  if (key == "Rewind") return "|<<";
  if (key == "Play") return ">";
  if (key == "Jump Back") return "<<";
  if (key == "Step Back") return "<|";
  if (key == "Jump Forward") return ">>";
  if (key == "Step Forward") return "|>";
  if (key == "Pause") return "||";
  return "";
}

}  // namespace

OutputGraphWindow::OutputGraphWindow(QWidget* parent) : QMainWindow(parent), modes_(*this) {
  setWindowTitle(QStringLiteral("Graphs"));
  stack_ = new QStackedWidget(this);
  setCentralWidget(stack_);
  // Pages are added in the order of their graph numbers, so that stack index and graph number are
  // the same. ShowGraph and GraphOnShow rely on it.
  for (int g = 0; g < kGraphs; ++g) {
    auto* pic = new PictureWidget();
    pic->setObjectName(QStringLiteral("Pic1_%1").arg(g));
    pic_[g] = pic;
    pic->onPress = [this, g](int b, double x, double y) { modes_.MouseDown(b, x, y, g); };
    pic->onMove = [this, g](int b, double x, double y) { modes_.MouseMove(b, x, y, g); };
    pic->onRelease = [this, g](int b, double x, double y) { modes_.MouseUp(b, x, y, g); };
    pic->onDoubleClick = [this] { OpenColors(); };
    pic->onKey = [this](int key) {
      if (key == Qt::Key_PageDown) StepGraph(1);
      if (key == Qt::Key_PageUp) StepGraph(-1);
    };
    pic->onResized = [this, g] { RedrawResized(g); };
    // The legend panel is created on the picture of its graph: graph 12 gets slot 0 and graph 13
    // slot 1.
    if (g == 12 || g == 13) {
      legend_[g - 12] = new graphs_spillway::MaterialLegendPanel(pic);
      legend_[g - 12]->setObjectName(QStringLiteral("BorderPic_%1").arg(g - 12));
    }
    if (g != 17) {
      stack_->addWidget(pic);
      continue;
    }
    // Graph 17 holds two pictures, one above the other, and the animation slider.
    auto* page = new QWidget();
    auto* box = new QVBoxLayout(page);
    box->setContentsMargins(0, 0, 0, 0);
    box->setSpacing(0);
    pic17a_ = new PictureWidget();
    pic17a_->setObjectName(QStringLiteral("Pic1A_17"));
    pic17a_->onPress = [this](int b, double x, double y) { modes_.MouseDown(b, x, y, 17, true); };
    pic17a_->onMove = [this](int b, double x, double y) { modes_.MouseMove(b, x, y, 17, true); };
    pic17a_->onRelease = [this](int b, double x, double y) { modes_.MouseUp(b, x, y, 17, true); };
    pic17a_->onDoubleClick = [this] { OpenColors(); };
    // A resize of either picture (the slider's strip shown or hidden resizes both) clears it:
    // the graph is drawn again on both.
    pic17a_->onResized = [this] { RedrawResized(17); };
    // The step's time and the slider in a strip below the lower picture.
    auto* strip = new QWidget();
    strip->setObjectName(QStringLiteral("SliderStrip"));
    strip->setAutoFillBackground(true);
    auto* row = new QHBoxLayout(strip);
    row->setContentsMargins(6, 2, 6, 2);
    sliderText_ = new QLabel(QStringLiteral("1"));
    sliderText_->setObjectName(QStringLiteral("SliderText"));
    sliderText_->setMinimumWidth(gui::TwipsToPixels(700));
    slider_ = new QSlider(Qt::Horizontal);
    slider_->setObjectName(QStringLiteral("Slider"));
    slider_->setMaximum(0);
    row->addWidget(sliderText_);
    row->addWidget(slider_, 1);
    // The second picture goes on top and the ordinary picture of graph 17 below it. GraphImage
    // joins them in the same order.
    box->addWidget(pic17a_, 1);
    box->addWidget(pic, 1);
    box->addWidget(strip);
    stack_->addWidget(page);
    connect(slider_, &QSlider::valueChanged, this, [this](int v) { SliderMoved(v); });
  }
  playTimer_ = new QTimer(this);
  // One shot at a time: PlayTick starts the timer again after a step is drawn, so slow drawing
  // cannot pile up ticks. The pause it passes replaces this interval.
  playTimer_->setSingleShot(true);
  playTimer_->setInterval(10);
  connect(playTimer_, &QTimer::timeout, this, [this] { PlayTick(); });
  kit_.PageCurrent = [this](int g) {
    if (g >= 0 && g < kGraphs) ShowGraph(g);
  };
  kit_.Message = [this](std::string_view t, std::string_view m) {
    PlotEvent e;
    e.kind = PlotEvent::Message;
    e.text = std::string(t);
    e.text2 = std::string(m);
    // Logged before the duplicate check, so a repeated message is still recorded on the picture
    // although it is shown once.
    pic_[GraphOnShow()]->Picture().Log(e);
    if (inCommand_) {
      // A command that draws its graph twice (drawn, then framed) shows a message once.
      std::pair<std::string, std::string> key{std::string(t), std::string(m)};
      if (std::find(commandMessages_.begin(), commandMessages_.end(), key) !=
          commandMessages_.end())
        return;
      commandMessages_.push_back(std::move(key));
    }
    GraphMessage(this, t, m);
  };

  // Toolbar: six mode buttons and seven animation buttons.
  toolBar_ = addToolBar(QStringLiteral("GraphToolBar"));
  toolBar_->setMovable(false);
  for (const char* key : {"Frame", "ZoomIn", "ZoomOut", "Drag", "Pan", "Pointer", "Rewind", "Play",
                          "Jump Back", "Step Back", "Jump Forward", "Step Forward", "Pause"}) {
    const QString k = QString::fromLatin1(key);
    QAction* a = toolBar_->addAction(k, this, [this, k] { ButtonClick(k); });
    a->setObjectName(k);
    // The count includes the button just added. The first six, Frame to Pointer, keep their key as
    // text; from the seventh, Rewind, on they get a symbol and a tip and join the animation
    // buttons.
    if (toolBar_->actions().size() <= 6) continue;
    a->setText(QString::fromLatin1(AnimationCaption(k)));
    a->setToolTip(k);
    animButtons_.push_back(a);
  }

  QMenu* file = menuBar()->addMenu(QStringLiteral("&File"));
  file->addAction(QStringLiteral("Save &As..."), this, [this] { SaveAs(); });
  file->addAction(QStringLiteral("&Print..."), this, [this] { Print(); });
  file->addSeparator();
  file->addAction(QStringLiteral("E&xit"), this, [this] {
    // Inside the MDI area the surrounding subwindow has to be closed, as closing this widget alone
    // would not close its frame.
    if (auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget())) {
      sub->close();
    } else {
      close();
    }
  });
  QMenu* edit = menuBar()->addMenu(QStringLiteral("&Edit"));
  edit->addAction(QStringLiteral("&Frame"), this, [this] { modes_.Frame(); });
  zoomIn_ = edit->addAction(QStringLiteral("Zoom &In"), this, [this] { modes_.ZoomIn(); });
  zoomIn_->setObjectName(QStringLiteral("mnuZoomIn"));
  // Marked at load; the mode commands leave the marks as they are.
  zoomIn_->setCheckable(true);
  edit->addAction(QStringLiteral("Zoom &Out"), this, [this] { modes_.ZoomOut(); });
  edit->addAction(QStringLiteral("&Drag"), this, [this] { modes_.Drag(); });
  edit->addAction(QStringLiteral("&Pan"), this, [this] { modes_.Pan(); });
  pointer_ = edit->addAction(QStringLiteral("P&ointer"), this, [this] { modes_.Pointer(); });
  pointer_->setObjectName(QStringLiteral("mnuPointer"));
  pointer_->setCheckable(true);
  edit->addSeparator();
  edit->addAction(QStringLiteral("&Copy To Clipboard"), this, [this] { CopyToClipboard(); });
  QMenu* view = menuBar()->addMenu(QStringLiteral("&View"));
  map_ = kGraphMenuMap;
  for (int i = 0; i < kGraphMenuEntries; ++i) {
    QAction* a = view->addAction(QString());
    if (IsSeparator(i)) {
      a->setSeparator(true);
    } else {
      a->setText(QString::fromLatin1(kGraphCaptions[map_[i]]));
      // The menu position is captured, not the graph number; mnuGraph_Click does the mapping.
      connect(a, &QAction::triggered, this, [this, i] { mnuGraph_Click(i); });
    }
    mnuGraph_[i] = a;
  }
  // The overlay entries of the spillway graphs (offered in spillway mode), all ticked at first;
  // a click toggles its tick and redraws its graph when it is on show.
  overlayEntries_.clear();
  // Counts the real entries, as separators skip the increment. "Min Hydrograph" comes with n = 5,
  // so group 1 and index 2, which is mnuGraphExt2_[2].
  int n = 0;
  for (const char* c : {"-", "Max Erosion", "Mean Erosion", "Min Erosion", "-", "Max Hydrograph",
                        "Mean Hydrograph", "Min Hydrograph"}) {
    QAction* a = view->addAction(QString::fromLatin1(c));
    if (c[0] == '-') a->setSeparator(true);
    a->setCheckable(c[0] != '-');
    a->setChecked(true);
    a->setVisible(false);
    overlayEntries_.push_back(a);
    if (c[0] == '-') continue;
    const int group = n / 3, index = n % 3;
    (group == 0 ? mnuGraphExt_ : mnuGraphExt2_)[index] = a;
    a->setObjectName(group == 0 ? QStringLiteral("mnuGraphExt_%1").arg(index)
                                : QStringLiteral("mnuGraphExt2_%1").arg(index));
    // Qt flips the tick before it emits triggered, so the redraw already reads the new state.
    connect(a, &QAction::triggered, this, [this, group] {
      const int g = group == 0 ? 13 : 14;
      if (GraphOnShow() == g) ReDrawGraph(g);
    });
    ++n;
  }
  QMenu* windows = menuBar()->addMenu(QStringLiteral("&Windows"));
  // Tile as the home screen's: side by side.
  windows
      ->addAction(QStringLiteral("&Tile"), this,
                  [this] {
                    if (auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget()))
                      gui::ArrangeChildren(sub->mdiArea(), gui::kTileVertical);
                  })
      ->setObjectName(QStringLiteral("mnuTile"));
  windows
      ->addAction(QStringLiteral("&Cascade"), this,
                  [this] {
                    if (auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget()))
                      gui::ArrangeChildren(sub->mdiArea(), gui::kCascade);
                  })
      ->setObjectName(QStringLiteral("mnuCascade"));
  windows->addSeparator();
  // The form derived from this window finds the menu by this name to list the open screens in it.
  windows->setObjectName(QStringLiteral("mnuGraphWindows"));
  // Screens 1 to 5; the program's form raises them and shows only the open ones.
  gui::AddScreenEntries(windows, true);
  QAction* help = menuBar()->addAction(QStringLiteral("&Help"));
  connect(help, &QAction::triggered, this, [this] {
    if (HelpHook()) HelpHook()(this, "html\\Introduction.htm");
  });

  setMinimumSize(gui::TwipsToPixels(2000), gui::TwipsToPixels(2000));
  // At the top left corner of the frame's area; the form registry keeps a window's own place.
  gui::SetGeometryTwips(this, 0, 0, 10320, 6600);
}

// Puts the window into its opening state and draws the first graph. It can be run again on a
// loaded window, as after a colour change, and then discards the stored views.
void OutputGraphWindow::Load() {
  ShowAnimationButtons(false);
  modes_.Reset();
  zoomIn_->setChecked(true);
  pointer_->setChecked(false);
  for (int i = 0; i < kGraphMenuEntries; ++i) {
    // Positions 21 to 25 are graphs 12 to 16, which are offered in spillway mode alone.
    mnuGraph_[i]->setVisible(IsSeparator(i) || i <= 20 || SpillwayMode);
  }
  for (QAction* a : overlayEntries_) a->setVisible(SpillwayMode);
  kit_.FirstDraw = true;
  for (int g = 0; g < kGraphSlots; ++g) {
    kit_.XMinView[g] = kit_.XMaxView[g] = kit_.YMinView[g] = kit_.YMaxView[g] = 0;
  }
  kit_.XMin = kit_.XMax = kit_.YMin = kit_.YMax = 0;
  const Color back = Lists().ColorList[0];
  for (PictureWidget* p : pic_) p->Picture().BackColor = back;
  pic17a_->Picture().BackColor = back;
  // The strip is an ordinary widget, not a picture, so it takes the graph colours through its
  // palette.
  QWidget* strip = slider_->parentWidget();
  QPalette pal = strip->palette();
  pal.setColor(QPalette::Window, ToQColor(back));
  pal.setColor(QPalette::WindowText, ToQColor(Lists().ColorList[1]));
  strip->setPalette(pal);
  for (PictureWidget* p : pic_) p->SettleSize();
  pic17a_->SettleSize();
  // Set after the pictures have settled, so that on a first load their resizes draw nothing. With
  // opened_ cleared, the call below takes the path of a fresh opening even for the same run.
  loaded_ = true;
  opened_ = false;
  GetGraphToOpen();
}

void OutputGraphWindow::GetGraphToOpen() {
  setWindowTitle(QString::fromStdString("Graphics [ " + ControlFilePath + " ]"));
  StopPlay();
  // The line break keeps the two names apart; without it "a" with "bc" and "ab" with "c" would
  // give the same key.
  const std::string run = ControlFilePath + '\n' + SpillwayDeckFile;
  if (opened_ && run == openedRun_ && SpillwayMode == openedSpillwayMode_) {
    // The run shown again (after it ran anew or a run was deleted): the graph on show reads
    // its files afresh in the view it had; a zoomed or panned view stays, a framed one frames
    // the new data.
    const int g = GraphOnShow();
    // Has to come before the redraw, which draws with the extents it finds in the kit.
    modes_.ExtentsForReread(g);
    ReDrawGraph(g);
    return;
  }
  opened_ = true;
  openedRun_ = run;
  openedSpillwayMode_ = SpillwayMode;
  kit_.FirstDraw = true;
  // Graph 12 is the first graph in spillway mode and graph 0 otherwise. Activate makes the same
  // choice and must stay in step with this one.
  const int g = SpillwayMode ? 12 : 0;
  modes_.OwnView[g] = false;
  ShowGraph(g);
  pic_[g]->Picture().Cls();
  Dispatch(g);
}

// Frames the opening graph and gives its picture the keyboard focus, so that Page Up and Page Down
// reach the picture's key handler.
void OutputGraphWindow::Activate() {
  if (!loaded_) return;
  const int first = SpillwayMode ? 12 : 0;
  if (GraphOnShow() != first) return;  // another graph on show stays as it is
  pic_[first]->setFocus();
  modes_.Frame();
}

bool OutputGraphWindow::event(QEvent* e) {
  const bool r = QMainWindow::event(e);
  // A window of its own is activated with its window; a child of the MDI area by the area
  // (through the form registry).
  if (e->type() == QEvent::WindowActivate && loaded_ &&
      !qobject_cast<QMdiSubWindow*>(parentWidget()))
    Activate();
  return r;
}

int OutputGraphWindow::GraphOnShow() const {
  // An empty stack has index -1; the clamp makes it 0, so the result can index the pictures
  // directly.
  return std::clamp(stack_->currentIndex(), 0, 21);
}

// Gives -1 for a graph that is not in the menu. Separators are skipped because their 0 would match
// graph 0 at position 3 instead of its real position 7.
int OutputGraphWindow::MenuPositionOf(int g) const {
  for (int i = 0; i < kGraphMenuEntries; ++i) {
    if (!IsSeparator(i) && map_[i] == g) return i;
  }
  return -1;
}

// Searches by object name, since the animation buttons show symbols instead of their keys. Null
// when no button has the key.
QAction* OutputGraphWindow::ToolButton(const QString& key) const {
  for (QAction* a : toolBar_->actions()) {
    if (a->objectName() == key) return a;
  }
  return nullptr;
}

void OutputGraphWindow::ShowAnimationButtons(bool shown) {
  for (QAction* a : animButtons_) a->setVisible(shown);
}

void OutputGraphWindow::ShowGraph(int g) {
  stack_->setCurrentIndex(g);
  // The page on show takes the stack's size at once, so the picture is drawn at its size.
  QWidget* page = stack_->currentWidget();
  if (page->size() != stack_->size()) page->resize(stack_->size());
  if (page->layout() != nullptr) page->layout()->activate();
  // Settling may resize the pictures, and RedrawResized returns at once while this is set.
  // GetGraphToOpen and mnuGraph_Click draw the graph themselves after showing it.
  settling_ = true;
  pic_[g]->SettleSize();
  if (g == 17) pic17a_->SettleSize();
  settling_ = false;
}

void OutputGraphWindow::RedrawResized(int g) {
  // A resize redraws the graph on show in its stored view.
  if (!loaded_ || settling_ || GraphOnShow() != g) return;
  // Tested before the ordinary redraw, because ReDrawGraph stops the play of graph 17.
  if (g == 17 && anim_.Running()) {
    // The headcut advance in play: the step on show at the new size; the play goes on.
    graphs_spillway::HeadcutTarget t = HeadcutTargetOf();
    anim_.RedrawStep(t);
    pic_[17]->Present();
    pic17a_->Present();
    return;
  }
  modes_.ExtentsOfShownView(g);
  ReDrawGraph(g);
}

// Each key goes to the pointer modes and is then looked up among the transport keys. The place in
// this list is the number the animation expects, and it differs from the toolbar order: Play is 5
// here though it is the second animation button.
void OutputGraphWindow::ButtonClick(const QString& key) {
  modes_.Command(key.toStdString());
  const char* transport[] = {"Rewind",       "Jump Back", "Step Back", "Jump Forward",
                             "Step Forward", "Play",      "Pause"};
  for (int i = 0; i < 7; ++i) {
    if (key == transport[i]) StepHeadcutAnimation(i);
  }
}

// Takes a menu position, not a graph number; positions out of range and separators are ignored.
void OutputGraphWindow::mnuGraph_Click(int index) {
  if (index < 0 || index >= kGraphMenuEntries || IsSeparator(index)) return;
  const int g = map_[index];
  struct Command {  // the messages of this choice, each shown once
    OutputGraphWindow& w;
    explicit Command(OutputGraphWindow& win) : w(win) {
      w.commandMessages_.clear();
      w.inCommand_ = true;
    }
    ~Command() {
      w.inCommand_ = false;
      // Runs on leaving the function, after both the drawing and the framing, so messages from
      // later redraws are shown again.
      w.commandMessages_.clear();
    }
  } command(*this);
  StopPlay();
  ShowAnimationButtons(false);
  // The headcut advance captions the window by its own name while on show; any other graph
  // shows the run's caption again.
  if (g != 17) setWindowTitle(QString::fromStdString("Graphics [ " + ControlFilePath + " ]"));
  ShowGraph(g);
  // The kit still holds the extents of the graph drawn before, so those stored for this graph
  // replace them. After Load they are zero until the graph has been drawn.
  kit_.XMin = kit_.XMinView[g];
  kit_.XMax = kit_.XMaxView[g];
  kit_.YMin = kit_.YMinView[g];
  kit_.YMax = kit_.YMaxView[g];
  pic_[g]->Picture().Cls();
  if (g == 17) {
    ShowAnimationButtons(true);
    StopPlay();
    anim_.AnimFrom = 0;
    anim_.AnimTo = 1;
    anim_.ResetRunFlags();
    pic17a_->setVisible(true);
  }
  Dispatch(g);
  modes_.Frame();
}

// Draws a graph again with the extents now in the kit, which the caller has to set beforehand.
void OutputGraphWindow::ReDrawGraph(int index) {
  if (index < 0 || index >= kGraphs) return;
  if (index == 17) {
    // The step under the slider, once; a run in play is replaced.
    StopPlay();
    // Start and end are the same step: with the slider at 7 the run goes from 7 to 7 and leaves
    // the animation there.
    anim_.AnimFrom = anim_.AnimTo = anim_.slider.value;
    anim_.ResetRunFlags();
  }
  pic_[index]->Picture().Cls();
  kit_.FirstDraw = true;
  Dispatch(index);
}

// Draws graph g and presents it. It neither changes the page on show nor chooses a view; callers
// do both first.
void OutputGraphWindow::Dispatch(int g) {
  PictureWidget* pw = pic_[g];
  pw->Picture().BackColor = Lists().ColorList[0];
  graphs_dam::DamGraphTarget t{kit_, pw->Picture(), ControlFilePath, nullptr};
  switch (g) {
    case 0:
      graphs_dam::DrawHydrographs(t);
      break;
    case 1:
      graphs_dam::DrawHeadGraph(t, 1, 8, "Time (hr)", "Head (ft)", kGraphCaptions[1]);
      break;
    case 2:
      graphs_dam::DrawHydrograph(t, 2, 9, "Time (hr)", "Elevation (ft) ",
                                 "Reservoir Water Surface");
      break;
    case 20:
      graphs_dam::DrawHydrograph(t, 20, 10, "Time (hr)", "Elevation (ft) ", "Tailwater");
      break;
    case 3:
      graphs_dam::DrawProfileGraph(t);
      break;
    case 5:
      graphs_dam::DrawDamGraph(t, damSection_);
      break;
    case 12: {
      graphs_spillway::SpillwayGraphTarget st{
          kit_, pw->Picture(), spill_, SpillwayDeckFile, ControlFilePath, nullptr, nullptr};
      st.legend = [this](const std::vector<std::string>& names) { legend_[0]->SetRows(names); };
      graphs_spillway::DrawASGeologyGraph(st);
      break;
    }
    case 13:
    case 14: {
      graphs_spillway::SpillwayGraphTarget st{
          kit_, pw->Picture(), spill_, SpillwayDeckFile, ControlFilePath, nullptr, nullptr};
      st.legend = [this](const std::vector<std::string>& names) { legend_[1]->SetRows(names); };
      graphs_spillway::OverlayChoice chosen{};
      for (int i = 0; i < 3; ++i) {
        // The order is that of the menu entries: maximum, mean, minimum. With just the mean ticked
        // the choice is false, true, false.
        chosen[i] = (g == 13 ? mnuGraphExt_ : mnuGraphExt2_)[i]->isChecked();
      }
      if (g == 13) {
        graphs_spillway::DrawASErosionGraph(st, chosen);
      } else {
        graphs_spillway::DrawAuxHydrograph(st, chosen);
      }
      break;
    }
    case 15:
    case 16:
      DrawErodibilityGraph(g);
      break;
    case 17: {
      graphs_spillway::HeadcutTarget ht = HeadcutTargetOf();
      anim_.NewDrawing();
      anim_.RunAll(ht);
      // The run changes the animation's own slider state, so the widgets are brought in line
      // afterwards.
      SyncSlider();
      break;
    }
    case 4:
      graphs_dam::DrawStressGraph(t, 4, "Time (hr)", "% of Allowable");
      break;
    case 6:
      graphs_dam::DrawStructureGraph(t, 0, 6, 4, "Area (acres)", "Elevation (ft)",
                                     "Reservoir Surface Area");
      break;
    case 7:
      graphs_dam::DrawStructureGraph(t, 0, 7, 3, "Volume (acre ft.)", "Elevation (ft)",
                                     "Reservoir Storage Volume");
      break;
    case 8:
      graphs_dam::DrawRatingGraph(t, 8, 2, "Discharge (cfs)", "Elevation (ft)",
                                  "Principal Spillway Rating");
      break;
    case 9:
      graphs_dam::DrawAuxRatingGraph(t, 9, "Discharge (cfs)", "Elevation (ft)",
                                     "Auxiliary Spillway Ratings");
      break;
    case 10:
      graphs_dam::DrawAllRatingGraph(t, 10, "Discharge (cfs)", "Elevation (ft)",
                                     "Discharge Ratings");
      break;
    case 11:
      graphs_dam::DrawDischargeGraph(t, 11, "Time (hr)", "Unit Discharge (cfs/ft)",
                                     "Max Overtopping/Breach Discharge");
      break;
    case 18:
      graphs_dam::DrawHCTgraph(t);
      break;
    case 19:
      graphs_dam::DrawBREgraph(t);
      break;
    case 21:
      graphs_dam::DrawRatingGraph(t, 21, 8, "Discharge (cfs)", "Elevation (ft)",
                                  "Tailwater Rating");
      break;
    default:
      break;  // graphs of later work draw nothing yet
  }
  // Presented after the drawing in each case, including a number that draws nothing. Graph 17 has
  // a second picture to present.
  pw->Present();
  if (g == 17) pic17a_->Present();
}

void OutputGraphWindow::DrawErodibilityGraph(int g) {
  // The deck of the run shown is read first, so that the MORDU curves come from its card.
  deck::Project& shared = core::App().project;
  graphs_spillway::ReadErodibilityDeck(SpillwayDeckFile, morduTexts_, shared.ErodibilityMethod);
  graphs_spillway::ErodibilityTarget t{kit_, pic_[g]->Picture(), shared, morduTexts_, erod_};
  // The curves go into the list Dump reads for these graphs, while erod_ is kept for ReadoutText.
  // Both therefore describe the last drawing of graph 15 or 16.
  t.drawn = &spill_.drawn;
  if (g == 16) {
    graphs_spillway::DrawThresholdGraph(t);
  } else {
    graphs_spillway::DrawRateGraph(t);
  }
}

// Built anew for each use; the upper picture comes first, then the lower. Messages go through the
// kit's handler, so the rule of showing each once per command holds for them too.
graphs_spillway::HeadcutTarget OutputGraphWindow::HeadcutTargetOf() {
  graphs_spillway::HeadcutTarget t{kit_, pic17a_->Picture(), pic_[17]->Picture(), ControlFilePath};
  t.message = [this](std::string_view title, std::string_view text) {
    if (kit_.Message) kit_.Message(title, text);
  };
  t.caption = [this](const std::string& c) { setWindowTitle(QString::fromStdString(c)); };
  return t;
}

void OutputGraphWindow::StepHeadcutAnimation(int index) {
  // A graph with nothing to play (its notice on show) takes no transport command.
  if (!anim_.Playable()) return;
  // Stops the timer first, so that a tick still waiting cannot add a step to this command.
  StopPlay();
  // False means the command ends here with no run to start, so just the slider is updated. True
  // goes on to play.
  if (!anim_.StepHeadcutAnimation(index)) {
    SyncSlider();
    return;
  }
  StartPlay();
}

void OutputGraphWindow::ShowGenericGraph() {
  // The extents are worked out first, as the drawing uses the same kit.
  generic_.FindArrayExtents(kit_);
  generic_.DrawGenericGraph(kit_, pic_[17]->Picture(), kit_.Message,
                            [] { QApplication::processEvents(); });
  pic_[17]->Present();
}

void OutputGraphWindow::SetSliderStep(int s) {
  // The inner maximum keeps the upper bound from falling below 0, which std::clamp does not allow.
  // With a maximum of 40 a step of 55 becomes 40; with -1 it becomes 0. ReDrawGraph then reads the
  // step from here.
  anim_.slider.value = std::clamp(s, 0, std::max(0, anim_.slider.maximum));
  SyncSlider();
  ReDrawGraph(17);
}

void OutputGraphWindow::StartPlay() {
  graphs_spillway::HeadcutTarget t = HeadcutTargetOf();
  pic_[17]->Picture().BackColor = Lists().ColorList[0];
  pic17a_->Picture().BackColor = Lists().ColorList[0];
  // When no run starts, the pictures are still presented and the timer stays off.
  if (!anim_.StartRun(t)) {
    SyncSlider();
    pic_[17]->Present();
    pic17a_->Present();
    return;
  }
  // The first step is drawn at once; the timer paces the ones after it.
  PlayTick();
}

void OutputGraphWindow::PlayTick() {
  graphs_spillway::HeadcutTarget t = HeadcutTargetOf();
  const bool more = anim_.NextStep(t);
  SyncSlider();
  pic_[17]->Present();
  pic17a_->Present();
  // Each step stays on screen for a moment; Pause, Step and Rewind stop the timer.
  if (more) playTimer_->start(anim_.StepPauseMs());
}

// Stops both the timer and the animation's run. Stopping the timer alone would leave the run
// marked as going on, and RedrawResized would keep treating it as in play.
void OutputGraphWindow::StopPlay() {
  playTimer_->stop();
  anim_.StopRun();
}

void OutputGraphWindow::SyncSlider() {
  // Changing the range or value can emit valueChanged. Without this flag SliderMoved would take
  // that for the user's hand, stop the run and start another.
  settingSlider_ = true;
  // The maximum goes before the value, because a slider cuts its value to its range: with the old
  // maximum at 0, a value of 12 would end up as 0.
  slider_->setMaximum(std::max(0, anim_.slider.maximum));
  slider_->setValue(anim_.slider.value);
  settingSlider_ = false;
  sliderText_->setText(QString::fromStdString(anim_.slider.text));
  slider_->setVisible(anim_.slider.visible);
  sliderText_->setVisible(anim_.slider.visible);
  for (QAction* a : animButtons_) a->setEnabled(anim_.Playable());
}

void OutputGraphWindow::SliderMoved(int v) {
  // Past this point the slider was moved from outside SyncSlider, and the play starts again from
  // the new position.
  if (settingSlider_) return;
  StopPlay();
  anim_.SliderScroll(v);
  anim_.ResetRunFlags();
  StartPlay();
}

// Graphs 15 and 16 are read off from the state of their last drawing; the other graphs use the
// host's usual text.
std::string OutputGraphWindow::ReadoutText(int index, double X, double Y) {
  if (index == 15 || index == 16)
    return graphs_spillway::ErodibilityReadout(erod_, index == 16, X, Y);
  return GraphViewHost::ReadoutText(index, X, Y);
}

void OutputGraphWindow::SetPointerShape(PointerShape shape) {
  for (PictureWidget* p : pic_) p->SetPointerShape(shape);
}

void OutputGraphWindow::ShowReadout(int index, bool second, double X, double Y,
                                    const std::string& text) {
  // Kept for the dump and not cleared when a read-out is hidden.
  readouts_.push_back(text);
  PictureWidget* p = second ? pic17a_ : pic_[index];
  p->ShowReadout(X, Y, QString::fromStdString(text));
}

void OutputGraphWindow::HideReadout(int index) {
  pic_[index]->HideReadout();
  // The call does not say which picture shows the read-out, so both pictures of graph 17 are
  // cleared.
  if (index == 17) pic17a_->HideReadout();
}

void OutputGraphWindow::ShowBand(int index, bool second, double x1, double y1, double x2,
                                 double y2) {
  (second ? pic17a_ : pic_[index])->SetBand(x1, y1, x2, y2);
}

void OutputGraphWindow::HideBand(int index, bool second) {
  (second ? pic17a_ : pic_[index])->ClearBand();
}

std::vector<std::string> OutputGraphWindow::Dump() const {
  const int g = GraphOnShow();
  if (g == 17) return anim_.Dump(readouts_);
  Surface& pic = pic_[g]->Picture();
  bool curves = false;
  // Without an axes event on the picture, as when a notice stands in place of the graph, the
  // series stay empty. Graphs 15 and 16 do not depend on this.
  for (const PlotEvent& e : pic.Events()) curves = curves || e.kind == PlotEvent::Axes;
  DumpHeader h{"result", "graph", g};
  std::vector<DumpSeries> series;
  if (g == 15 || g == 16) {
    series = spill_.drawn;
  } else if (curves) {
    if (g == 5) {
      const graphs_shared::ProfileLine& l = damSection_[0];
      DumpSeries d;
      d.name = "Dam";
      // Limits the count to the x values present and to no less than 0: a count of 12 with 10
      // values gives 10, a negative count gives 0.
      const int n = std::max(0, std::min<int>(l.PointCount, static_cast<int>(l.X.size())));
      for (int j = 0; j < n; ++j) {
        d.x.push_back(static_cast<float>(l.X[j]));
        d.y.push_back(static_cast<float>(l.Y[j]));
      }
      series.push_back(std::move(d));
    } else if (g >= 12 && g <= 17) {
      series = spill_.drawn;
    } else {
      series = graphs_dam::DrawnSeries(g, kit_);
    }
  }
  return DumpGraph(h, pic.Events(), pic.Drawn(), series, readouts_);
}

// Supplies the picture for printing, saving and copying. For graph 17 it joins both pictures and
// the time of the step into one image; the slider itself is left out.
QImage OutputGraphWindow::GraphImage() const {
  const int g = GraphOnShow();
  if (g != 17) return pic_[g]->Image();
  const QImage& upper = pic17a_->Image();
  const QImage& lower = pic_[17]->Image();
  // The step's time as the strip below the pictures shows it, when it does.
  const bool time = anim_.slider.visible;
  const QWidget* strip = sliderText_->parentWidget();
  const int stripHeight = time ? strip->height() : 0;
  // As wide as the wider picture and as high as everything stacked: heights of 200 and 220 with a
  // strip of 24 give 444. The fill below covers what the pictures leave free.
  QImage out(std::max(upper.width(), lower.width()), upper.height() + lower.height() + stripHeight,
             QImage::Format_RGB32);
  out.fill(ToQColor(Lists().ColorList[0]));
  QPainter p(&out);
  p.drawImage(0, 0, upper);
  p.drawImage(0, upper.height(), lower);
  if (time) {
    p.setPen(ToQColor(Lists().ColorList[1]));
    p.setFont(sliderText_->font());
    // The label's place is relative to the strip, so it is moved down by the height of both
    // pictures, 420 in that example.
    const QRect at = sliderText_->geometry().translated(0, upper.height() + lower.height());
    p.drawText(at, static_cast<int>(sliderText_->alignment()), sliderText_->text());
  }
  return out;
}

void OutputGraphWindow::Print(bool showDialog) {
  PrintGraph(this, GraphImage(), showDialog);
}

void OutputGraphWindow::SaveAs() {
  SaveGraphAs(this, GraphImage(), lastSaveName_);
}

void OutputGraphWindow::CopyToClipboard() {
  CopyPictureToClipboard(GraphImage());
}

// Moves to the next or previous graph in menu order, over the entries now visible, and wraps at
// both ends. Going through mnuGraph_Click gives it the same effect as a menu choice.
void OutputGraphWindow::StepGraph(int direction) {
  std::vector<int> offered;
  for (int i = 0; i < kGraphMenuEntries; ++i) {
    if (!IsSeparator(i) && mnuGraph_[i]->isVisible()) offered.push_back(i);
  }
  if (offered.empty()) return;
  const int here = MenuPositionOf(GraphOnShow());
  auto it = std::find(offered.begin(), offered.end(), here);
  int k = it == offered.end() ? 0 : static_cast<int>(it - offered.begin());
  const int n = static_cast<int>(offered.size());
  // The remainder of a negative number is negative in C++, hence the added n. With five entries,
  // one step back from 0 gives (-1 + 5) % 5 = 4, the last one.
  k = ((k + direction) % n + n) % n;
  mnuGraph_Click(offered[k]);
  // The focus moves to the new picture, so that the next Page Up or Page Down arrives there.
  pic_[map_[offered[k]]]->setFocus();
}

void OutputGraphWindow::OpenColors() {
  OpenColorSettings(this, "frmOutputGraph", [this] {
    // Reopened as on any opening: the first graph drawn again in the new colours.
    Load();
    // Comes after Load, which has put the first graph on show; Activate does nothing for any other
    // graph.
    Activate();
  });
}

}  // namespace orvane::result_window
