// The whole program's windows opened the way a user opens them, under the offscreen platform:
// through the form registry and the menus, never by sizing or activating a window directly.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QMainWindow>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRegion>
#include <QStyle>
#include <QStyleOptionTitleBar>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <array>
#include <functional>
#include <map>
#include <set>
#include <tuple>

#include "deck/control_deck.h"
#include "deck/control_file.h"
#include "deck/control_parser.h"
#include "deck/vbconv.h"
#include "gui/core/project_folders.h"
#include "gui/core/save_rules.h"
#include "gui/pagekit/wizard.h"
#include "gui/platform/geometry.h"
#include "gui/platform/grid_testing.h"
#include "gui/platform/program_folder.h"
#include "gui/platform/shell_ports.h"
#include "gui/platform/testing.h"
#include "gui/platform/window_list.h"
#include "gui/plot/settings_windows.h"
#include "gui/result_window/output_graph_window.h"
#include "gui/shell/frame.h"
#include "gui/shell/home.h"
#include "gui/shell/tests/project_frame.h"
#include "gui/summary/aux_summary_window.h"
#include "gui/summary/summary_table_window.h"
#include "gui/summary/summary_windows.h"
#include "gui/viewer/editor.h"
#include "testsupport/testsupport.h"

namespace orvane::gui {
namespace {

namespace fs = std::filesystem;
using deck::MsgResult;
using orvane::testing::ReadFile;
using orvane::testing::TempDir;
using orvane::testing::WriteFile;

const fs::path kExamples = fs::path(ORVANE_SOURCE_DIR) / "examples";

// A project "Lake" open in the frame with the example dam's control file, the program folder
// the build's own.
struct Opening : ::testing::Test {
  void SetUp() override {
    project = temp.path() / "Lake";
    fs::create_directories(project);
    WriteFile(project / "owner", core::kMarkerText);
    WriteFile(project / "SUMMARY.IDE", core::InitialSummarySelection(40, 35));
    fs::copy_file(kExamples / "SampleDam/SampleDam.OVC", project / "SampleDam.OVC");
    opened.Open(t, project, project / "SampleDam.OVC");
    ASSERT_FALSE(HasFatalFailure());
    frame = opened.frame;
    home = opened.home;
    closer = opened.closer;
  }
  void TearDown() override { opened.Close(); }
  static void Settle() {
    for (int i = 0; i < 3; ++i) QApplication::processEvents();
  }
  // Run Simulation, the run's name cell clicked in the summary table, View Graphs: the result
  // graph window as its user opens it.
  result_window::OutputGraphWindow* ViewGraphs() {
    // The frame on screen, as the program shows it.
    frame->show();
    Settle();
    home->action("mnuBuildFile")->trigger();
    Settle();
    table = dynamic_cast<SummaryTable*>(t.forms().Find("frmSummaryTable"));
    if (table == nullptr) return nullptr;
    const auto& g = table->model(SummaryTable::kDamSum);
    for (int r = 0; r < g.rows; ++r)
      for (int c = 0; c < g.cols; ++c)
        if (g.cells[r][c] == "SampleDam" && t.state().SelectedEntry != "SampleDam")
          table->ClickCell(SummaryTable::kDamSum, r, c);
    if (t.state().SelectedEntry != "SampleDam") return nullptr;
    table->findChild<QAction*>("mnuGraph")->trigger();
    Settle();
    return dynamic_cast<result_window::OutputGraphWindow*>(t.forms().Find("frmOutputGraph"));
  }
  // View Text of the summary table: the text viewer.
  void ViewText() {
    table->findChild<QAction*>("mnuText")->trigger();
    Settle();
  }
  // The sampled example (a dam with one auxiliary spillway) opened from the project folder and
  // built, its file not saved first.
  void BuildSampledExample() {
    for (const char* f : {"RavenCreek.OVC", "RavenCreek.AS1"})
      fs::copy_file(kExamples / "RavenCreek" / f, project / f);
    t.messages.answers = {deck::MsgResult::No};
    t.files->Answer((project / "RavenCreek.OVC").string());
    home->OpenFile();
    ASSERT_EQ(t.project().CurrentControlFile, (project / "RavenCreek.OVC").string());
    t.messages.answers = {deck::MsgResult::No};
    home->action("mnuBuildFile")->trigger();
    Settle();
    ASSERT_TRUE(fs::exists(project / "RavenCreek.DIS"));
    ASSERT_TRUE(fs::exists(project / "RavenCreek" / "RavenCreek1_0.DIS"))
        << (t.messages.shown.empty() ? "" : t.messages.shown.back().text);
  }
  // View > Summary Table of the home screen, the built dam run clicked, View Aux. Spillway 1,
  // its first instance clicked: the spillway summary as its user opens it.
  AuxSummaryTable* SpillwaySummary();
  // The sampled example built, then its run's graphs and text from the run table, the spillway
  // summary and its erosion results: the windows of a spillway run, opened the user's way.
  void OpenSpillwayRunWindows();
  // `from` shown in front, then entry `entry` of its Windows menu chosen with the mouse: the
  // menu, or null (the failure said) when the window, its menu or the entry is missing.
  QMenu* ChooseFromWindowsMenu(const std::string& from, int entry) {
    t.forms().Show(from);
    Settle();
    QWidget* window = t.forms().Find(from);
    if (window == nullptr) {
      ADD_FAILURE() << from << " not loaded";
      return nullptr;
    }
    EXPECT_EQ(t.forms().area()->activeSubWindow(), t.forms().SubWindow(from)) << from;
    QMenu* menu = nullptr;
    for (QMenu* m : window->findChildren<QMenu*>())
      if (m->title() == "&Windows") menu = m;
    QAction* command =
        menu ? menu->findChild<QAction*>(QString("mnuWindowsArray%1").arg(entry)) : nullptr;
    if (command == nullptr || !RunMenuCommand(frame, window, menu, command, MenuPath::Mouse)) {
      ADD_FAILURE() << from << ": no Windows entry " << entry;
      return nullptr;
    }
    Settle();
    return menu;
  }
  // The window of `form` stands in front after `after`: the area's active child, on top of the
  // others (a window of its own: the active window), and a character typed now goes to a
  // control inside it.
  void ExpectInFrontWithKeys(const std::string& form, const std::string& after) {
    QWidget* window = t.forms().Find(form);
    ASSERT_NE(window, nullptr) << after << ": " << form;
    EXPECT_TRUE(window->isVisible()) << after << ": " << form;
    if (window->isWindow()) {
      EXPECT_EQ(QApplication::activeWindow(), window) << after << ": " << form;
    } else {
      QMdiSubWindow* sub = t.forms().SubWindow(form);
      ASSERT_NE(sub, nullptr) << after << ": " << form;
      QMdiArea* area = t.forms().area();
      EXPECT_EQ(area->activeSubWindow(), sub) << after << ": " << form;
      EXPECT_EQ(area->subWindowList(QMdiArea::StackingOrder).back(), sub) << after << ": " << form;
    }
    // In one of its controls: not the frame of the child nor the window itself, which take
    // no characters.
    QWidget* keys = QApplication::focusWidget();
    EXPECT_TRUE(keys != nullptr && keys != window && window->isAncestorOf(keys))
        << after << ": the keys in "
        << (keys ? t.forms().NameOf(keys->window()) + " " + keys->objectName().toStdString()
                 : std::string("no window"))
        << ", not in " << form;
  }
  // What the user does, and the window that should then stand in front with the keys.
  using Step = std::tuple<std::string, std::function<void()>, const std::string*>;
  // The steps in turn, each from where the one before left off; stops at a fatal failure.
  void TakeSteps(const std::vector<Step>& steps) {
    for (const auto& [how, go, form] : steps) {
      SCOPED_TRACE(how);
      go();
      if (HasFatalFailure()) return;
      Settle();
      ExpectInFrontWithKeys(*form, how);
    }
  }
  // The shown children of the area.
  std::vector<QMdiSubWindow*> ShownChildren() {
    std::vector<QMdiSubWindow*> subs;
    for (QMdiSubWindow* sub : t.forms().area()->subWindowList())
      if (!sub->isHidden()) subs.push_back(sub);
    return subs;
  }
  // The visible entries 1 to 5 of a screen window's Windows menu.
  static std::vector<bool> Listed(QWidget* window) {
    std::vector<bool> v;
    auto* menu = window ? window->findChild<WindowsMenu*>("mnuWindows") : nullptr;
    if (menu == nullptr) return v;
    for (int i = 1; i <= 5; ++i) v.push_back(menu->element(i)->isVisible());
    return v;
  }

  TempDir temp{"orvane_opening"};
  TestPlatform t;
  ProjectFrame opened;
  MainFrame* frame = nullptr;
  HomeScreen* home = nullptr;
  SummaryTable* table = nullptr;
  fs::path project;
  QTimer* closer = nullptr;
};

// Every registered form opens through the registry at least at its designed size: the twips
// the window gives itself, else at least what its contents need.
TEST_F(Opening, EveryRegisteredFormOpensAtItsDesignedSize) {
  const int childW = t.state().ChildFormWidth, childH = t.state().ChildFormHeight;
  const std::map<std::string, std::pair<int, int>> designed = {
      {"frmOutputGraph", {10320, 6600}}, {"frmGraph", {8450, 6600}},
      {"STRfrmGraph", {childW, childH}}, {"frmSummaryTable", {childW, childH}},
      {"frmEditor", {childW, childH}},   {"frmSummaryGraphics", {childW, childH}},
      {"frmOrvane", {8450, 6600}}};
  const int placeholders = FormRegistry::PlaceholdersBuilt();
  for (const std::string& name : FormRegistry::RegisteredNames()) {
    t.forms().Show(name);
    Settle();
    QWidget* w = t.forms().Find(name);
    if (w == nullptr) continue;  // a form that declines to open without its opener
    if (auto it = designed.find(name); it != designed.end()) {
      EXPECT_GE(w->width(), TwipsToPixels(it->second.first, w) - 1) << name;
      EXPECT_GE(w->height(), TwipsToPixels(it->second.second, w) - 1) << name;
    }
    const QSize need = w->minimumSizeHint();
    if (need.isValid()) {
      EXPECT_GE(w->width(), need.width()) << name;
      EXPECT_GE(w->height(), need.height()) << name;
    }
    if (name != "frmOrvane") t.forms().Unload(name);
    Settle();
  }
  EXPECT_EQ(FormRegistry::PlaceholdersBuilt(), placeholders);
}

// Every child window opens at the top left corner of the frame's area, as the windows place
// themselves at load, never where the area would put a new child beside the home screen.
TEST_F(Opening, EveryChildOpensAtTheTopLeftCorner) {
  frame->show();
  Settle();
  ASSERT_TRUE(t.forms().IsVisible("frmOrvane"));
  for (const std::string& name : FormRegistry::RegisteredNames()) {
    if (name == "frmOrvane") continue;
    t.forms().Show(name);
    Settle();
    QMdiSubWindow* sub = t.forms().SubWindow(name);
    if (sub == nullptr || sub->isHidden() || sub->isMaximized()) {
      if (t.forms().IsLoaded(name)) t.forms().Unload(name);
      Settle();
      continue;  // a dialog, a window that declines to open without its opener, or maximised
    }
    EXPECT_EQ(sub->pos(), QPoint(0, 0)) << name;
    t.forms().Unload(name);
    Settle();
  }
}

// Options > Specify Colors / Specify Lines open the settings windows and leave for the home
// screen.
TEST_F(Opening, SettingsWindowsOfTheHomeScreenReturnToIt) {
  frame->show();
  ASSERT_TRUE(QTest::qWaitForWindowActive(frame));
  const struct {
    const char *action, *form, *caption;
  } cases[] = {{"mnuColors", "frmUpdateColors", "Update Colors"},
               {"mnuSpecifyLines", "frmUpdateLines", "Update Lines"}};
  for (const auto& c : cases) {
    const int placeholders = FormRegistry::PlaceholdersBuilt();
    home->action(c.action)->trigger();
    Settle();
    EXPECT_EQ(FormRegistry::PlaceholdersBuilt(), placeholders) << c.form;
    auto* w = dynamic_cast<plot::SettingsWindowBase*>(t.forms().Find(c.form));
    ASSERT_NE(w, nullptr) << c.form;
    EXPECT_EQ(w->windowTitle().toStdString(), c.caption);
    EXPECT_EQ(w->CallerName(), "frmOrvane");
    EXPECT_TRUE(t.forms().IsVisible(c.form));
    EXPECT_FALSE(t.forms().IsVisible("frmOrvane"));
    // Update Lines has boxes: the first width selector takes what is typed at once.
    ExpectInFrontWithKeys(c.form, c.action);
    if (std::string(c.form) == "frmUpdateLines") {
      EXPECT_EQ(QApplication::focusWidget()->objectName().toStdString(), "widthCombo1");
    }
    w->Exit();
    Settle();
    EXPECT_TRUE(t.forms().IsVisible("frmOrvane")) << c.form;
    EXPECT_FALSE(t.forms().IsLoaded(c.form)) << c.form;
  }
}

// The leaf commands of a window's menus: its own (FormMenus) or its menu bar's.
std::vector<QAction*> MenuCommands(QWidget* window) {
  std::vector<QAction*> actions;
  std::function<void(const QList<QAction*>&)> collect = [&](const QList<QAction*>& list) {
    for (QAction* a : list) {
      if (a->menu() != nullptr)
        collect(a->menu()->actions());
      else if (!a->isSeparator())
        actions.push_back(a);
    }
  };
  if (auto* own = dynamic_cast<FormMenus*>(window)) {
    for (QMenu* m : own->Menus()) collect(m->actions());
  } else if (auto* main = qobject_cast<QMainWindow*>(window)) {
    if (main->menuWidget() != nullptr) collect(main->menuBar()->actions());
  }
  return actions;
}

// Every menu command of every window opens a real window, never a placeholder. The program
// has a run (so that the result windows' commands are enabled). Left out: the commands that
// start the simulators, the file commands of the home screen and its Exit, which ends the
// program (walked by their own tests), printing, and the viewer's search (a box that asks
// to search on, answered yes here, would search for ever).
TEST_F(Opening, NoMenuCommandOfAnyWindowReachesAPlaceholder) {
  home->action("mnuBuildFile")->trigger();
  Settle();
  ASSERT_TRUE(t.forms().IsVisible("frmSummaryTable"));
  auto skipped = [](const std::string& form, const std::string& name, QString text) {
    text.remove('&');
    if (text.startsWith("Find") || text.startsWith("Print")) return true;
    for (const char* word : {"Build", "Rebuild", "Convert", "Run", "Print"})
      if (name.find(word) != std::string::npos) return true;
    const std::set<std::string> homeFile = {"mnuNew",  "mnuOpen",   "mnuImport",
                                            "mnuSave", "mnuSaveAs", "mnuExit"};
    return form == "frmOrvane" && homeFile.count(name);
  };
  const int placeholders = FormRegistry::PlaceholdersBuilt();
  std::set<std::string> windows;
  for (const std::string& form : FormRegistry::RegisteredNames()) {
    t.forms().Show(form);
    Settle();
    QWidget* window = t.forms().Find(form);
    if (window == nullptr) continue;
    const std::vector<QAction*> commands = MenuCommands(window);
    for (size_t i = 0; i < commands.size(); ++i) {
      // The window again as its user sees it before each command.
      t.forms().Show(form);
      Settle();
      window = t.forms().Find(form);
      if (window == nullptr) break;
      const std::vector<QAction*> now = MenuCommands(window);
      if (i >= now.size()) break;
      QAction* a = now[i];
      const std::string name = a->objectName().toStdString();
      if (skipped(form, name, a->text()) || !a->isEnabled()) continue;
      a->trigger();
      Settle();
      windows.insert(form);
      EXPECT_EQ(FormRegistry::PlaceholdersBuilt(), placeholders)
          << form << ": " << name << " " << a->text().toStdString();
      for (const std::string& other : t.forms().LoadedNames())
        if (other != "frmOrvane" && other != "frmSummaryTable" && other != form)
          t.forms().Unload(other);
    }
    if (form != "frmOrvane" && form != "frmSummaryTable") t.forms().Unload(form);
    Settle();
  }
  // Every window with a menu of its own was reached.
  for (const char* form : {"frmOrvane", "frmSummaryTable", "frmEditor", "frmOutputGraph"})
    EXPECT_TRUE(windows.count(form)) << form;
}

// Run Simulation, the run selected in the summary table, View Text: the Windows menus of the
// three screens list all three, and the viewer offers the breach tabs of the breaching dam.
TEST_F(Opening, WindowsMenusListTheOpenScreensAfterRunSelectAndViewText) {
  home->action("mnuBuildFile")->trigger();
  Settle();
  auto* table = dynamic_cast<SummaryTable*>(t.forms().Find("frmSummaryTable"));
  ASSERT_NE(table, nullptr);
  ASSERT_TRUE(t.forms().IsVisible("frmSummaryTable"));
  // The run's name cell selects it.
  const auto& g = table->model(SummaryTable::kDamSum);
  int row = -1, col = -1;
  for (int r = 0; r < g.rows && row < 0; ++r)
    for (int c = 0; c < g.cols; ++c)
      if (g.cells[r][c] == "SampleDam") {
        row = r;
        col = c;
        break;
      }
  ASSERT_GE(row, 0);
  table->ClickCell(SummaryTable::kDamSum, row, col);
  ASSERT_EQ(t.state().SelectedEntry, "SampleDam");
  QAction* viewText = table->findChild<QAction*>("mnuText");
  ASSERT_NE(viewText, nullptr);
  ASSERT_TRUE(viewText->isEnabled());
  viewText->trigger();
  Settle();
  auto* editor = dynamic_cast<Editor*>(t.forms().Find("frmEditor"));
  ASSERT_NE(editor, nullptr);
  const std::vector<bool> listed{true, true, false, true, false};
  EXPECT_EQ(Listed(home), listed);
  EXPECT_EQ(Listed(table), listed);
  EXPECT_EQ(Listed(editor), listed);

  // The viewer's activation ran after the files were read: the dam's output and its breach
  // tabs are offered (not greyed), the sampler's are not (no sampling here).
  const QColor grey = editor->palette().color(QPalette::Disabled, QPalette::WindowText);
  QTabBar* bar = editor->tabs()->tabBar();
  for (int tab : {3, 4, 5}) EXPECT_NE(bar->tabTextColor(tab), grey) << tab;
  for (int tab : {1, 2}) EXPECT_EQ(bar->tabTextColor(tab), grey) << tab;

  // Closing the viewer takes it off every remaining menu.
  editor->findChild<QAction*>("mnuExit")->trigger();
  Settle();
  EXPECT_EQ(Listed(home), (std::vector<bool>{true, true, false, false, false}));
  EXPECT_EQ(Listed(table), (std::vector<bool>{true, true, false, false, false}));
}

// View Graphs opens the result graph window with its first graph framed by its activation, so
// that no pointer mode is active: a click only redraws. Zoom In carries its mark from the load.
// A zoom is framed away when the window becomes active again from another window's Windows
// menu.
TEST_F(Opening, ResultGraphWindowFramesItsFirstGraphOnEveryActivation) {
  result_window::OutputGraphWindow* graphs = ViewGraphs();
  ASSERT_NE(graphs, nullptr);
  QAction* zoomIn = graphs->findChild<QAction*>("mnuZoomIn");
  QAction* pointer = graphs->findChild<QAction*>("mnuPointer");
  ASSERT_TRUE(zoomIn != nullptr && pointer != nullptr);
  EXPECT_TRUE(zoomIn->isChecked());
  EXPECT_FALSE(pointer->isChecked());
  EXPECT_FALSE(graphs->Modes().ZoomInMode);
  auto view = [graphs] {
    const plot::PlotKit& k = graphs->ViewKit();
    return std::array<double, 4>{k.XMinView[0], k.XMaxView[0], k.YMinView[0], k.YMaxView[0]};
  };
  const std::array<double, 4> framed = view();
  ASSERT_LT(framed[0], framed[1]);
  plot::PictureWidget* pic = graphs->Picture(0);
  QTest::mouseClick(pic, Qt::LeftButton, {}, pic->rect().center());
  Settle();
  EXPECT_EQ(view(), framed);

  // Zoom In and a click: the view narrows to about half (then snapped out to whole ticks).
  zoomIn->trigger();
  QTest::mouseClick(pic, Qt::LeftButton, {}, pic->rect().center());
  Settle();
  const std::array<double, 4> zoomed = view();
  EXPECT_LT(zoomed[1] - zoomed[0], 0.75 * (framed[1] - framed[0]));
  EXPECT_LT(zoomed[3] - zoomed[2], 0.75 * (framed[3] - framed[2]));

  // The summary table, then the graphs again from its Windows menu.
  t.forms().Show("frmSummaryTable");
  Settle();
  table->findChild<WindowsMenu*>("mnuWindows")->element(3)->trigger();
  Settle();
  EXPECT_EQ(t.forms().area()->activeSubWindow(), t.forms().SubWindow("frmOutputGraph"));
  EXPECT_EQ(view(), framed);
}

// Run Simulation again while the run's graphs are open: the graph window stays, on the graph
// chosen and in its zoom, and reads the new outputs; choosing another run closes it.
TEST_F(Opening, RunSimulationAgainKeepsTheOpenGraphWindow) {
  result_window::OutputGraphWindow* graphs = ViewGraphs();
  ASSERT_NE(graphs, nullptr);
  graphs->GraphMenuEntry(graphs->MenuPositionOf(2))->trigger();
  Settle();
  graphs->findChild<QAction*>("mnuZoomIn")->trigger();
  plot::PictureWidget* pic = graphs->Picture(2);
  QTest::mouseClick(pic, Qt::LeftButton, {}, pic->rect().center());
  Settle();
  auto view = [graphs] {
    const plot::PlotKit& k = graphs->ViewKit();
    return std::array<double, 4>{k.XMinView[2], k.XMaxView[2], k.YMinView[2], k.YMaxView[2]};
  };
  const std::array<double, 4> zoomed = view();

  home->action("mnuBuildFile")->trigger();
  Settle();
  EXPECT_EQ(t.forms().Find("frmOutputGraph"), graphs);
  EXPECT_EQ(graphs->GraphOnShow(), 2);
  EXPECT_EQ(view(), zoomed);
  EXPECT_EQ(t.state().SelectedEntry, "SampleDam");
}

// The result graph window at its designed width shows all its toolbar buttons, the headcut
// animation's included, without an overflow arrow.
TEST_F(Opening, ResultGraphToolbarShowsEveryButtonAtItsDesignedWidth) {
  result_window::OutputGraphWindow* graphs = ViewGraphs();
  ASSERT_NE(graphs, nullptr);
  graphs->GraphMenuEntry(graphs->MenuPositionOf(17))->trigger();
  Settle();
  ASSERT_LE(graphs->width(), TwipsToPixels(10320, graphs) + 1);
  QToolBar* bar = graphs->ToolBar();
  ASSERT_EQ(bar->actions().size(), 13);
  for (QAction* a : bar->actions()) {
    QWidget* button = bar->widgetForAction(a);
    ASSERT_NE(button, nullptr) << a->objectName().toStdString();
    EXPECT_TRUE(button->isVisible()) << a->objectName().toStdString();
  }
  auto* more = bar->findChild<QToolButton*>("qt_toolbar_ext_button");
  EXPECT_TRUE(more == nullptr || !more->isVisible());
}

// In the frame at its default size, narrower than the run table's row of buttons on one line,
// every button of both summary tables is whole inside the window and the area, with room for
// its caption and clear of the others and of the grid: the row wraps. Windows > Tile keeps it
// so. Captions and Alt keys stay as they are.
TEST_F(Opening, TheSummaryTablesButtonsAreWholeInTheDefaultFrame) {
  frame->show();
  Settle();
  home->action("mnuBuildFile")->trigger();
  Settle();
  auto* run = dynamic_cast<SummaryTable*>(t.forms().Find("frmSummaryTable"));
  ASSERT_NE(run, nullptr);
  ASSERT_TRUE(t.forms().IsVisible("frmSummaryTable"));
  const QWidget* viewport = t.forms().area()->viewport();
  const std::vector<std::string> runCaptions = {"View &Graphs",
                                                "View &Text",
                                                "&Summary\nGraphs",
                                                "&Delete",
                                                "Delete &All",
                                                "View All",
                                                "View Dam",
                                                "View Aux. Spillway\n1",
                                                "View Aux. Spillway\n2",
                                                "View Aux. Spillway\n3"};
  // The one-line row (120 twips margins, 165 twips between buttons) does not fit the area: the
  // case in point.
  int oneLine = 2 * TwipsToPixels(120, run) + 8 * TwipsToPixels(165, run);
  for (const char* name : {"cmdGraph", "cmdText", "cmdSumGraph", "cmdDelete", "cmdDelAll",
                           "cmdViewAll", "cmdView1", "cmdView2", "cmdView3"})
    oneLine += run->button(name)->width();
  ASSERT_GT(oneLine, viewport->width());

  const auto expectWhole = [&](QWidget* w, const std::string& what) {
    const QRect area = viewport->rect();
    QRect grid;
    for (const QTableView* v : w->findChildren<QTableView*>())
      if (v->isVisibleTo(w)) grid = QRect(v->mapTo(w, QPoint(0, 0)), v->size());
    std::vector<QRect> placed;
    for (const QPushButton* b : w->findChildren<QPushButton*>()) {
      if (!b->isVisibleTo(w)) continue;
      const std::string name = what + ": " + b->text().toStdString();
      const QRect at(b->mapTo(w, QPoint(0, 0)), b->size());
      EXPECT_TRUE(w->rect().contains(at)) << name;
      EXPECT_TRUE(area.contains(QRect(b->mapTo(viewport, QPoint(0, 0)), b->size()))) << name;
      EXPECT_GE(b->width(), b->sizeHint().width()) << name;
      EXPECT_FALSE(at.intersects(grid)) << name;
      for (const QRect& other : placed) EXPECT_FALSE(at.intersects(other)) << name;
      placed.push_back(at);
    }
  };
  const auto captions = [](QWidget* w) {
    std::vector<std::string> texts;
    for (const QPushButton* b : w->findChildren<QPushButton*>())
      texts.push_back(b->text().toStdString());
    return texts;
  };
  expectWhole(run, "Summary Table");
  EXPECT_EQ(captions(run), runCaptions);
  run->findChild<QAction*>("mnuTile")->trigger();
  Settle();
  expectWhole(run, "Summary Table, tiled");

  // The spillway summary table shown in its place, as View Aux. Spillway shows it.
  t.forms().Hide("frmSummaryTable");
  t.forms().Show("frmAuxSummaryTable");
  Settle();
  QWidget* aux = t.forms().Find("frmAuxSummaryTable");
  ASSERT_NE(aux, nullptr);
  expectWhole(aux, "spillway summary");
  EXPECT_EQ(captions(aux),
            (std::vector<std::string>{"View &Graphs", "View &Text", "&Summary\nGraphs", "&Delete",
                                      "Delete &All", "View Dam", "View All"}));
  aux->findChild<QAction*>("mnuTile")->trigger();
  Settle();
  expectWhole(aux, "spillway summary, tiled");
}

// The Cascade and Tile commands of every Windows menu leave each child usable: tiled, each is
// at least its minimum size; cascaded, each keeps its designed size; always inside the area.
TEST_F(Opening, WindowsMenusArrangeTheChildrenAtUsableSizes) {
  ASSERT_NE(ViewGraphs(), nullptr);
  ViewText();
  ASSERT_GE(ShownChildren().size(), 4u);
  const int childW = t.state().ChildFormWidth, childH = t.state().ChildFormHeight;
  const std::map<std::string, std::pair<int, int>> designed = {
      {"frmOutputGraph", {10320, 6600}},
      {"frmOrvane", {8450, 6600}},
      {"frmSummaryTable", {childW, childH}},
      {"frmEditor", {childW, childH}}};
  const struct {
    const char *form, *action;
    bool cascade;
  } cases[] = {{"frmOrvane", "mnuTile", false},           {"frmSummaryTable", "mnuTile", false},
               {"frmEditor", "mnuTileHorizontal", false}, {"frmOutputGraph", "mnuTile", false},
               {"frmOrvane", "mnuCascade", true},         {"frmOutputGraph", "mnuCascade", true},
               {"frmSummaryTable", "mnuCascade", true}};
  for (const auto& c : cases) {
    // A cascade keeps the designed sizes in an area that holds them; a tile shows every
    // child's controls in an area wide enough for the widest row of them.
    frame->resize(c.cascade ? 1400 : 1500, 1000);
    t.forms().Show(c.form);
    Settle();
    QAction* command = t.forms().Find(c.form)->findChild<QAction*>(c.action);
    ASSERT_NE(command, nullptr) << c.form << " " << c.action;
    command->trigger();
    Settle();
    const QRect room = t.forms().area()->viewport()->rect();
    for (QMdiSubWindow* sub : ShownChildren()) {
      const std::string name = t.forms().NameOf(sub);
      const QWidget* w = sub->widget();
      const std::string what = std::string(c.form) + " " + c.action + ": " + name;
      // The sub-window shows its window whole.
      const QSize inside = sub->contentsRect().size();
      EXPECT_TRUE(room.contains(sub->geometry())) << what;
      EXPECT_GE(inside.width(), w->minimumWidth()) << what;
      EXPECT_GE(inside.height(), w->minimumHeight()) << what;
      // Every button it shows can be reached: none lies past the window's edge (the summary
      // table's row of buttons is wider than its minimum size).
      for (const QPushButton* b : w->findChildren<QPushButton*>()) {
        if (!b->isVisibleTo(w)) continue;
        const QRect at(b->mapTo(w, QPoint(0, 0)), b->size());
        EXPECT_TRUE(w->rect().contains(at)) << what << ": " << b->text().toStdString() << " at "
                                            << at.x() << "+" << at.width() << " of " << w->width();
      }
      if (!c.cascade) continue;
      const auto it = designed.find(name);
      if (it == designed.end()) continue;
      const auto [dw, dh] = it->second;
      EXPECT_GE(inside.width(), TwipsToPixels(dw, w) - 1) << what;
      EXPECT_GE(inside.height(), TwipsToPixels(dh, w) - 1) << what;
    }
  }
}

// The logged texts of a picture's drawing (titles, tick values, axis titles, legend names):
// none over another, every one within the picture. The failures name the texts.
void ExpectTextsApartAndInside(plot::PictureWidget* picture, const std::string& where) {
  const plot::Surface& pic = picture->Picture();
  std::vector<const plot::PlotEvent*> texts;
  for (const plot::PlotEvent& e : pic.Events()) {
    const bool printed = e.kind == plot::PlotEvent::Title || e.kind == plot::PlotEvent::Notice ||
                         e.kind == plot::PlotEvent::XLabel || e.kind == plot::PlotEvent::YLabel ||
                         e.kind == plot::PlotEvent::XTitle || e.kind == plot::PlotEvent::Legend ||
                         e.kind == plot::PlotEvent::Text;
    if (printed && !e.text.empty() && e.v[2] > e.v[0]) texts.push_back(&e);
  }
  EXPECT_FALSE(texts.empty()) << where;
  constexpr double kSlack = 0.5;  // a pixel's rounding
  for (size_t i = 0; i < texts.size(); ++i) {
    const double* a = texts[i]->v;
    EXPECT_TRUE(a[0] >= -kSlack && a[1] >= -kSlack && a[2] <= pic.pixelWidth() + kSlack &&
                a[3] <= pic.pixelHeight() + kSlack)
        << where << ": \"" << texts[i]->text << "\" outside " << pic.pixelWidth() << "x"
        << pic.pixelHeight();
    for (size_t j = i + 1; j < texts.size(); ++j) {
      const double* b = texts[j]->v;
      const bool apart = a[2] <= b[0] + kSlack || b[2] <= a[0] + kSlack || a[3] <= b[1] + kSlack ||
                         b[3] <= a[1] + kSlack;
      EXPECT_TRUE(apart) << where << ": \"" << texts[i]->text << "\" over \"" << texts[j]->text
                         << "\""
                         << " " << pic.pixelWidth() << "x" << pic.pixelHeight() << " " << a[0]
                         << "," << a[1] << "," << a[2] << "," << a[3] << " / " << b[0] << ","
                         << b[1] << "," << b[2] << "," << b[3];
    }
  }
}

// In a frame smaller than the windows' designed sizes, Cascade still shows the title bar and
// left edge of every window below the top one, also where it starts again at the top; the result
// graph window tiled low keeps its title whole at the top of its picture and its legend entries
// apart.
TEST_F(Opening, SmallFramesKeepCascadedEdgesAndALowGraphReadable) {
  result_window::OutputGraphWindow* graphs = ViewGraphs();
  ASSERT_NE(graphs, nullptr);
  ViewText();
  ASSERT_GE(ShownChildren().size(), 4u);
  frame->resize(1000, 620);
  Settle();
  graphs->findChild<QAction*>("mnuCascade")->trigger();
  Settle();
  const QList<QMdiSubWindow*> stack = t.forms().area()->subWindowList(QMdiArea::StackingOrder);
  const QRect room = t.forms().area()->viewport()->rect();
  const QMdiSubWindow* below = nullptr;
  for (QMdiSubWindow* sub : stack) {
    if (sub->isHidden() || sub->isMinimized()) continue;
    const std::string name = t.forms().NameOf(sub);
    EXPECT_TRUE(room.contains(sub->geometry())) << name;
    if (below != nullptr) {
      EXPECT_GT(sub->x(), below->x()) << name << " over " << t.forms().NameOf(below);
      EXPECT_GT(sub->y(), below->y()) << name << " over " << t.forms().NameOf(below);
    }
    below = sub;
  }

  // A frame too low for one round (the smallest the frame takes): the cascade starts again at
  // the top, right of the title bars it would cover; the left end of every title bar stays
  // under no later window.
  for (const QSize size : {QSize(1000, 470), QSize(900, 280)}) {
    frame->resize(size);
    Settle();
    graphs->findChild<QAction*>("mnuCascade")->trigger();
    Settle();
    const QRect area = t.forms().area()->viewport()->rect();
    std::vector<QMdiSubWindow*> shown;
    for (QMdiSubWindow* sub : t.forms().area()->subWindowList(QMdiArea::StackingOrder))
      if (!sub->isHidden() && !sub->isMinimized()) shown.push_back(sub);
    bool again = false;
    for (size_t i = 0; i < shown.size(); ++i) {
      const std::string name = t.forms().NameOf(shown[i]);
      EXPECT_TRUE(area.contains(shown[i]->geometry())) << name;
      if (i > 0 && shown[i]->y() <= shown[i - 1]->y()) again = true;
      const QPoint titleEnd = shown[i]->geometry().topLeft() + QPoint(8, 8);
      for (size_t j = i + 1; j < shown.size(); ++j)
        EXPECT_FALSE(shown[j]->geometry().contains(titleEnd))
            << size.height() << ": the title bar of " << name << " under "
            << t.forms().NameOf(shown[j]);
    }
    std::string places;
    for (QMdiSubWindow* sub : shown)
      places += " " + std::to_string(sub->x()) + "," + std::to_string(sub->y()) + " " +
                std::to_string(sub->width()) + "x" + std::to_string(sub->height());
    EXPECT_TRUE(again) << size.height() << ": the cascade held in one round:" << places;
  }

  frame->resize(1500, 620);
  Settle();
  t.forms().Find("frmEditor")->findChild<QAction*>("mnuTileHorizontal")->trigger();
  QTest::qWait(400);  // a picture settles its size a moment after the last resize
  Settle();
  plot::PictureWidget* pic = graphs->Picture(0);
  ExpectTextsApartAndInside(pic, "tiled one above the other");
  const plot::PlotEvent* title = nullptr;
  std::vector<const plot::PlotEvent*> legend;
  for (const plot::PlotEvent& e : pic->Picture().Events()) {
    if (e.kind == plot::PlotEvent::Title && e.text == "Hydrographs") title = &e;
    if (e.kind == plot::PlotEvent::Legend) legend.push_back(&e);
  }
  ASSERT_NE(title, nullptr);
  EXPECT_GE(title->v[1], 0);     // its top
  ASSERT_EQ(legend.size(), 4u);  // inflow, principal spillway, overtopping, total
  for (size_t i = 1; i < legend.size(); ++i)
    EXPECT_GE(legend[i]->v[1], legend[i - 1]->v[3] - 0.5) << legend[i]->text;
}

// The settings windows open through the form registry at their designed size from a graph
// window too; the colour window, maximised by its activation, can be restored; leaving makes
// the opener the active child again, not maximised.
TEST_F(Opening, SettingsWindowsFromGraphWindowsOpenWholeAndGiveTheOpenerBack) {
  result_window::OutputGraphWindow* graphs = ViewGraphs();
  ASSERT_NE(graphs, nullptr);
  QMdiArea* area = t.forms().area();
  const int childW = t.state().ChildFormWidth, childH = t.state().ChildFormHeight;
  plot::PictureWidget* pic = graphs->Picture(0);
  QTest::mouseDClick(pic, Qt::LeftButton, {}, pic->rect().center());
  Settle();
  auto* colors = dynamic_cast<plot::ColorSettingsWindow*>(t.forms().Find("frmUpdateColors"));
  ASSERT_NE(colors, nullptr);
  EXPECT_EQ(colors->CallerName(), "frmOutputGraph");
  EXPECT_FALSE(t.forms().IsVisible("frmOutputGraph"));
  QMdiSubWindow* sub = t.forms().SubWindow("frmUpdateColors");
  EXPECT_EQ(area->activeSubWindow(), sub);
  EXPECT_TRUE(sub->isMaximized());
  sub->showNormal();  // its restore button
  Settle();
  EXPECT_FALSE(sub->isMaximized());
  EXPECT_GE(colors->width(), std::min(TwipsToPixels(childW, colors) - 1, area->width() - 20));
  EXPECT_GE(colors->height(), std::min(TwipsToPixels(childH, colors) - 1, area->height() - 40));
  sub->showMaximized();
  Settle();
  colors->Exit();
  Settle();
  EXPECT_FALSE(t.forms().IsLoaded("frmUpdateColors"));
  EXPECT_EQ(area->activeSubWindow(), t.forms().SubWindow("frmOutputGraph"));
  EXPECT_FALSE(t.forms().SubWindow("frmOutputGraph")->isMaximized());
  // Its menus are the frame's again.
  const QList<QAction*> graphMenus = ChildMenuEntries(graphs);
  EXPECT_EQ(frame->menuBar()->actions(), graphMenus);

  // Options > Specify Lines of the erosion results window.
  t.forms().Show("frmGraph");
  Settle();
  QWidget* erosion = t.forms().Find("frmGraph");
  ASSERT_NE(erosion, nullptr);
  erosion->findChild<QAction*>("mnuSpecifyLines")->trigger();
  Settle();
  auto* lines = dynamic_cast<plot::LineSettingsWindow*>(t.forms().Find("frmUpdateLines"));
  ASSERT_NE(lines, nullptr);
  EXPECT_EQ(lines->CallerName(), "frmGraph");
  EXPECT_GE(lines->width(), std::min(TwipsToPixels(childW, lines) - 1, area->width() - 20));
  EXPECT_GE(lines->height(), std::min(TwipsToPixels(childH, lines) - 1, area->height() - 40));
  EXPECT_EQ(lines->WidthCombo(1)->count(), 4);
  lines->Exit();
  Settle();
  EXPECT_FALSE(t.forms().IsLoaded("frmUpdateLines"));
  EXPECT_EQ(area->activeSubWindow(), t.forms().SubWindow("frmGraph"));
}

// The active child's menus are the frame's: no child shows a menu bar of its own, and the
// area keeps its place at every switch, also when no child is active.
TEST_F(Opening, ActiveChildMenusAreTheFramesAndTheAreaStays) {
  ASSERT_NE(ViewGraphs(), nullptr);
  ViewText();
  QMdiArea* area = t.forms().area();
  const QRect place = area->geometry();
  auto captions = [this] {
    std::vector<std::string> v;
    for (QAction* a : frame->menuBar()->actions())
      if (a->isVisible()) v.push_back(a->text().toStdString());
    return v;
  };
  const std::vector<std::string> graphMenus = {"&File", "&Edit", "&View", "&Windows", "&Help"};
  for (const char* form :
       {"frmOutputGraph", "frmOrvane", "frmSummaryTable", "frmOutputGraph", "frmEditor"}) {
    t.forms().Show(form);
    Settle();
    QWidget* w = t.forms().Find(form);
    EXPECT_FALSE(captions().empty()) << form;
    if (auto* main = qobject_cast<QMainWindow*>(w); main && main->menuWidget()) {
      EXPECT_FALSE(main->menuWidget()->isVisible()) << form;
    }
    if (std::string(form) == "frmOutputGraph") {
      EXPECT_EQ(captions(), graphMenus);
    }
    EXPECT_EQ(area->geometry(), place) << form;
  }
  for (QMdiSubWindow* sub : ShownChildren()) t.forms().Hide(t.forms().NameOf(sub));
  Settle();
  EXPECT_EQ(area->geometry(), place);
}

// The captions of the visible entries of the frame's menu bar.
std::vector<std::string> BarCaptions(QMainWindow* frame) {
  std::vector<std::string> v;
  for (QAction* a : frame->menuBar()->actions())
    if (a->isVisible()) v.push_back(a->text().toStdString());
  return v;
}

// The action of that object name among a menu's entries; null when it has none.
QAction* EntryNamed(QMenu* menu, const QString& name) {
  for (QAction* a : menu->actions())
    if (a->objectName() == name) return a;
  return nullptr;
}

// Every page of the wizard, reached by Next Screen from the home screen (and the spillway and
// headcut pages shown by the registry), shows menus in the frame's bar: its own where it has
// them, else the frame's File and Help. The frame's commands that leave the project ask first
// to save unsaved input of a page; Cancel keeps the project and the input.
TEST_F(Opening, EveryPageShowsItsMenusAndTheFramesKeepItsInput) {
  frame->show();
  Settle();
  const std::vector<std::string> frameMenus = {"&File", "&Help"};
  std::set<std::string> visited;
  auto expectMenus = [&](const std::string& form) {
    QWidget* page = t.forms().Find(form);
    ASSERT_NE(page, nullptr) << form;
    ASSERT_EQ(t.forms().area()->activeSubWindow(), t.forms().SubWindow(form)) << form;
    std::vector<std::string> want;
    for (QAction* a : ChildMenuEntries(page)) want.push_back(a->text().toStdString());
    if (want == frameMenus) {
      EXPECT_EQ(ChildMenuEntries(page).front(), frame->fileMenu()->menuAction()) << form;
    }
    EXPECT_FALSE(want.empty()) << form;
    EXPECT_EQ(BarCaptions(frame), want) << form;
    visited.insert(form);
  };
  home->nextButton()->click();
  Settle();
  for (int step = 0; step < 9; ++step) {
    const std::string form = t.forms().NameOf(t.forms().area()->activeSubWindow()->widget());
    expectMenus(form);
    auto* next = t.forms().Find(form)->findChild<QPushButton*>("cmdNext");
    ASSERT_NE(next, nullptr) << form;
    if (form == "frmAuxSpillways") break;
    next->click();
    Settle();
  }
  for (const char* form : {"frmAuxSpillwayProfile", "frmAuxRatingTable", "frmHeadcut"}) {
    t.forms().Show(form);
    Settle();
    expectMenus(form);
  }
  for (const char* form :
       {"frmProjectInformation", "Properties", "frmDamSurface", "frmStructureTable",
        "frmHydrographData", "frmPSType", "frmPSConduit", "frmPSRatingTable", "frmAuxSpillways"})
    EXPECT_TRUE(visited.count(form)) << form;

  // Unsaved input on the project information page: the frame's File menu there.
  t.forms().Show("frmProjectInformation");
  Settle();
  ASSERT_EQ(BarCaptions(frame), frameMenus);
  auto* id = t.forms().Find("frmProjectInformation")->findChild<QLineEdit*>("txtWatershedID");
  ASSERT_NE(id, nullptr);
  id->setFocus();
  id->selectAll();
  QTest::keyClicks(id, "Renamed");
  Settle();
  const std::vector<QString> leaving = {"mnuOpenProject", "mnuNewProject", "mnuRecentProject1"};
  for (const QString& name : leaving) {
    QAction* command = EntryNamed(frame->fileMenu(), name);
    ASSERT_NE(command, nullptr) << name.toStdString();
    ASSERT_TRUE(command->isVisible()) << name.toStdString();
    t.messages.shown.clear();
    t.messages.answers = {MsgResult::Cancel};
    ASSERT_TRUE(RunMenuCommand(frame, id, frame->fileMenu(), command, MenuPath::Mouse))
        << name.toStdString();
    Settle();
    ASSERT_EQ(t.messages.shown.size(), 1u) << name.toStdString();
    EXPECT_EQ(t.messages.shown[0].text, "Do you want to save changes before opening another file?");
    EXPECT_EQ(t.messages.shown[0].buttons, deck::MsgButtons::YesNoCancel);
    EXPECT_EQ(t.project().frmProjectInformation.txtWatershedID, "Renamed") << name.toStdString();
    EXPECT_EQ(t.project().CurrentControlFile, (project / "SampleDam.OVC").string());
  }
  // No leaves the input for the project chosen again.
  t.messages.shown.clear();
  t.messages.answers = {MsgResult::No};
  ASSERT_TRUE(RunMenuCommand(frame, id, frame->fileMenu(),
                             EntryNamed(frame->fileMenu(), "mnuRecentProject1"), MenuPath::Mouse));
  Settle();
  EXPECT_EQ(t.project().frmProjectInformation.txtWatershedID, "");
  EXPECT_EQ(t.forms().area()->activeSubWindow(), t.forms().SubWindow("frmOrvane"));
}

// Every entry of the Windows menu of every open screen shows its window in front and active,
// with the keys:
// the input interface (the principal spillway conduit page), the run table, the result graphs
// and the text viewer, chosen with the mouse from each of them.
TEST_F(Opening, EveryWindowsMenuEntryBringsItsWindowToTheFront) {
  ASSERT_NE(ViewGraphs(), nullptr);
  ViewText();
  const std::map<int, std::string> screens = {
      {1, "frmOrvane"}, {2, "frmSummaryTable"}, {3, "frmOutputGraph"}, {4, "frmEditor"}};
  const std::map<int, std::string> raised = {
      {1, "frmPSConduit"}, {2, "frmSummaryTable"}, {3, "frmOutputGraph"}, {4, "frmEditor"}};
  for (const auto& [own, from] : screens) {
    for (const auto& [entry, to] : raised) {
      if (entry == own) continue;
      ASSERT_NE(ChooseFromWindowsMenu(from, entry), nullptr);
      ExpectInFrontWithKeys(to, from + " -> Windows " + std::to_string(entry));
    }
  }
}

// Every command that brings a summary window to the front leaves it in front with the keys,
// the window the user came from behind it: the end of a run, View > Summary Table of the home
// screen (the run table loaded and hidden behind the home screen, then loaded anew after its
// Exit), the run table's View Aux. Spillway and the spillway summary's View Dam.
TEST_F(Opening, SummaryWindowsComeToTheFrontWithTheKeys) {
  frame->show();
  Settle();
  BuildSampledExample();
  ASSERT_FALSE(HasFatalFailure());
  ExpectInFrontWithKeys("frmSummaryTable", "Run Simulation");
  auto viewSummaryTable = [&](const std::string& after) {
    t.forms().Show("frmOrvane");
    Settle();
    ASSERT_EQ(t.forms().area()->activeSubWindow(), t.forms().SubWindow("frmOrvane")) << after;
    home->action("mnuSummaryTable")->trigger();
    Settle();
    ExpectInFrontWithKeys("frmSummaryTable", after + ", View > Summary Table");
  };
  viewSummaryTable("the run table loaded");
  t.forms().Find("frmSummaryTable")->findChild<QAction*>("mnuExit")->trigger();
  Settle();
  ASSERT_FALSE(t.forms().IsLoaded("frmSummaryTable"));
  viewSummaryTable("the run table closed");
  // The spillway summary, and the run table again from it.
  AuxSummaryTable* aux = SpillwaySummary();
  ASSERT_NE(aux, nullptr);
  ExpectInFrontWithKeys("frmAuxSummaryTable", "View Aux. Spillway 1");
  aux->button("cmdViewDam")->click();
  Settle();
  ExpectInFrontWithKeys("frmSummaryTable", "View Dam");
}

// Every other command that brings a window up leaves it in front with the keys, taken in turn
// as the user would from where the one before left off: the run table's Summary Graphs (its
// field chooser, a window of its own) and the graph's Selections, the input pages' Home,
// Next and Previous, the home screen's Next Screen, and a project opened from the File menu's
// recent list, with the home screen open and after it closed.
TEST_F(Opening, EveryOtherWayUpGivesTheWindowTheKeys) {
  closer->stop();  // the chooser is modal to the frame while it shows
  const fs::path other = temp.path() / "Other";
  fs::create_directories(other);
  WriteFile(other / "owner", core::kMarkerText);
  WriteFile(other / "SUMMARY.IDE", core::InitialSummarySelection(40, 35));
  // The other project opened before this one: entry 2 of the recent list, this one entry 1.
  ASSERT_TRUE(frame->OpenProjectDirectory(other.string()));
  ASSERT_TRUE(frame->OpenProjectDirectory(project.string()));
  frame->show();
  Settle();
  BuildSampledExample();
  ASSERT_FALSE(HasFatalFailure());
  auto recent = [&](int n) {
    return frame->findChild<QAction*>(QString("mnuRecentProject%1").arg(n));
  };
  auto click = [&](const std::string& form, const char* button) {
    QWidget* w = t.forms().Find(form);
    auto* b = w ? w->findChild<QPushButton*>(button) : nullptr;
    ASSERT_NE(b, nullptr) << form << " " << button;
    ASSERT_TRUE(b->isVisible() && b->isEnabled()) << form << " " << button;
    // With the mouse: the button takes the keys first, as a click gives them.
    QTest::mouseClick(b, Qt::LeftButton);
  };
  auto chooser = [&] {
    return dynamic_cast<SummarySelections*>(t.forms().Find("frmSummarySelections"));
  };
  auto homeScreen = [&] { return dynamic_cast<HomeScreen*>(t.forms().Find("frmOrvane")); };
  const std::string firstPage = "frmProjectInformation";
  const std::string secondPage = pagekit::WizardNext(firstPage, pagekit::FactsOf(t.project()));
  // The input screen the Windows menu raises, whichever page of the file's that is.
  std::string raised;
  auto raise = [&] {
    ASSERT_NE(ChooseFromWindowsMenu("frmSummaryTable", 1), nullptr);
    QMdiSubWindow* sub = t.forms().area()->activeSubWindow();
    ASSERT_TRUE(sub != nullptr && sub->widget() != nullptr);
    raised = sub->widget()->objectName().toStdString();
  };
  // Each step: what the user does, and the window that should then stand in front.
  const std::string selections = "frmSummarySelections", graphics = "frmSummaryGraphics",
                    runs = "frmSummaryTable", home = "frmOrvane";
  // Each step: what the user does, and the window that should then stand in front.
  const std::vector<Step> steps = {
      {"Summary Graphs of the run table", [&] { click(runs, "cmdSumGraph"); }, &selections},
      {"View of the chooser",
       [&] {
         ASSERT_NE(chooser(), nullptr);
         chooser()->list()->setCurrentRow(0);
         chooser()->ChooseX();
         chooser()->list()->setCurrentRow(1);
         chooser()->ChooseY();
         click(selections, "cmdSumGraph");
       },
       &graphics},
      {"Selections of the summary graph", [&] { click(graphics, "cmdSel"); }, &selections},
      // Where the window system then activates no window (a bare X server).
      {"Cancel of the chooser",
       [&] {
         click(selections, "cmdCancel");
         QApplication::setActiveWindow(nullptr);
       },
       &graphics},
      {"Selections of the summary graph again", [&] { click(graphics, "cmdSel"); }, &selections},
      {"Cancel of the chooser, the run table from the graph's Windows menu",
       [&] {
         click(selections, "cmdCancel");
         Settle();
         ASSERT_NE(ChooseFromWindowsMenu(graphics, 2), nullptr);
       },
       &runs},
      {"Input Interface from the run table's Windows menu", raise, &raised},
      {"Home Screen of that page", [&] { click(raised, "cmdHome"); }, &home},
      {"Next Screen of the home screen", [&] { click(home, "cmdNext"); }, &firstPage},
      {"Next Screen of the first page", [&] { click(firstPage, "cmdNext"); }, &secondPage},
      {"Previous Screen of the second page", [&] { click(secondPage, "cmdPrev"); }, &firstPage},
      {"Previous Screen of the first page", [&] { click(firstPage, "cmdPrev"); }, &home},
      {"View > Summary Table, another project from the recent list",
       [&] {
         homeScreen()->action("mnuSummaryTable")->trigger();
         Settle();
         recent(2)->trigger();
       },
       &home},
      {"the home screen closed, this project from the recent list",
       [&] {
         homeScreen()->action("mnuExit")->trigger();
         Settle();
         ASSERT_FALSE(t.forms().IsLoaded(home));
         recent(2)->trigger();
       },
       &home},
  };
  TakeSteps(steps);
  EXPECT_EQ(t.state().ProjectDirectory, project.string());
}

// The home screen's File commands, chosen with the mouse, leave the window they bring up in front
// with the keys: Open File and New File the first input page, Save As the home screen; so does
// the run table's way home after a run. Each from the window the step before left in front.
TEST_F(Opening, HomeFileCommandsGiveTheirWindowTheKeys) {
  frame->show();
  Settle();
  auto* file = home->findChild<QMenu*>("mnuFile");
  ASSERT_NE(file, nullptr);
  const auto choose = [&](const char* command) {
    t.forms().Show("frmOrvane");
    Settle();
    ASSERT_TRUE(RunMenuCommand(frame, home, file, home->action(command), MenuPath::Mouse))
        << command;
  };
  const auto goHome = [&](const std::string& from) {
    QWidget* w = t.forms().Find(from);
    auto* b = w ? w->findChild<QPushButton*>("cmdHome") : nullptr;
    ASSERT_NE(b, nullptr) << from;
    QTest::mouseClick(b, Qt::LeftButton);
  };
  const std::string firstPage = "frmProjectInformation", homeScreen = "frmOrvane";
  const std::vector<Step> steps = {
      {"Open File",
       [&] {
         t.messages.answers = {deck::MsgResult::No};
         t.files->Answer((project / "SampleDam.OVC").string());
         choose("mnuOpen");
       },
       &firstPage},
      {"Home Screen of the first page", [&] { goHome(firstPage); }, &homeScreen},
      {"Save As",
       [&] {
         t.files->Answer((project / "Copy.OVC").string());
         choose("mnuSaveAs");
       },
       &homeScreen},
      {"New File",
       [&] {
         t.messages.answers = {deck::MsgResult::No};
         choose("mnuNew");
       },
       &firstPage},
  };
  TakeSteps(steps);
  EXPECT_TRUE(fs::is_regular_file(project / "Copy.OVC"));
}

// Check File of the example (one warning): not viewing the warnings leaves the home screen in
// front with the keys; viewing them, the error table.
TEST_F(Opening, CheckFileLeavesItsWindowWithTheKeys) {
  frame->show();
  Settle();
  auto* run = home->findChild<QMenu*>("mnuBuild");
  ASSERT_NE(run, nullptr);
  const auto check = [&](deck::MsgResult view) {
    t.forms().Show("frmProjectInformation");  // where the open left the user
    t.forms().Show("frmOrvane");
    Settle();
    t.messages.shown.clear();
    t.messages.answers = {view};
    ASSERT_TRUE(RunMenuCommand(frame, home, run, home->action("mnuCheckFile"), MenuPath::Mouse));
    Settle();
    ASSERT_FALSE(t.messages.shown.empty());
    EXPECT_EQ(t.messages.shown[0].text, "Integrity check generated warnings. View?");
  };
  const std::string homeScreen = "frmOrvane", errorTable = "frmErrorTable";
  TakeSteps({{"Check File, warnings not viewed", [&] { check(deck::MsgResult::No); }, &homeScreen},
             {"Check File, warnings viewed", [&] { check(deck::MsgResult::Yes); }, &errorTable}});
}

// The first cell whose text begins with prefix, as (row, column); (-1, -1) when none does.
std::pair<int, int> CellStartingWith(const summary::GridModel& g, const std::string& prefix) {
  for (int r = 0; r < g.rows; ++r)
    for (int c = 0; c < g.cols; ++c)
      if (g.cells[r][c].rfind(prefix, 0) == 0) return {r, c};
  return {-1, -1};
}

// Clicks the first cell of `grid` of a summary window whose text begins with `prefix`; false
// when none does.
template <typename Window>
bool ClickCellStartingWith(Window* window, typename Window::Grid grid, const std::string& prefix) {
  const auto [r, c] = CellStartingWith(window->model(grid), prefix);
  if (r < 0) return false;
  window->ClickCell(grid, r, c);
  return true;
}

AuxSummaryTable* Opening::SpillwaySummary() {
  auto* h = dynamic_cast<HomeScreen*>(t.forms().Find("frmOrvane"));
  if (h == nullptr) return nullptr;
  h->action("mnuSummaryTable")->trigger();
  Settle();
  auto* runs = dynamic_cast<SummaryTable*>(t.forms().Find("frmSummaryTable"));
  if (runs == nullptr || !ClickCellStartingWith(runs, SummaryTable::kDamSum, "RavenCreek") ||
      !runs->button("cmdView1")->isEnabled())
    return nullptr;
  runs->button("cmdView1")->click();
  Settle();
  auto* aux = dynamic_cast<AuxSummaryTable*>(t.forms().Find("frmAuxSummaryTable"));
  if (aux == nullptr || !ClickCellStartingWith(aux, AuxSummaryTable::kMetaSum, "RavenCreek1_"))
    return nullptr;
  return aux;
}

void Opening::OpenSpillwayRunWindows() {
  BuildSampledExample();
  if (HasFatalFailure()) return;
  auto* runs = dynamic_cast<SummaryTable*>(t.forms().Find("frmSummaryTable"));
  ASSERT_NE(runs, nullptr);
  ASSERT_TRUE(ClickCellStartingWith(runs, SummaryTable::kDamSum, "RavenCreek"));
  for (const char* command : {"mnuGraph", "mnuText"}) {
    runs->findChild<QAction*>(command)->trigger();
    Settle();
  }
  ASSERT_TRUE(t.forms().IsVisible("frmOutputGraph"));
  AuxSummaryTable* aux = SpillwaySummary();
  ASSERT_NE(aux, nullptr);
  aux->button("cmdGraph")->click();
  Settle();
  ASSERT_TRUE(t.forms().IsVisible("frmGraph"));
}

// The erosion results of a spillway run stand in the Windows menus as the graphics, as the
// result graph window does: listed in the menus of the other open windows (the spillway
// summary, the run table behind it, the home screen, the text viewer) and raised from them by
// mouse, and its own menu lists the other open windows, its own entry marked, and raises each
// of them; Summary Table brings back the spillway summary in sight, not the run table it hid.
// Closing it takes its entry out again.
TEST_F(Opening, TheErosionResultsStandInTheWindowsMenusAsTheGraphics) {
  frame->show();
  Settle();
  BuildSampledExample();
  if (HasFatalFailure()) return;
  AuxSummaryTable* aux = SpillwaySummary();
  ASSERT_NE(aux, nullptr);
  for (const char* b : {"cmdText", "cmdGraph"}) {
    ASSERT_TRUE(aux->button(b)->isEnabled()) << b;
    aux->button(b)->click();
    Settle();
  }
  ASSERT_TRUE(t.forms().IsVisible("frmGraph"));
  ASSERT_FALSE(t.forms().IsLoaded("frmOutputGraph"));
  EXPECT_TRUE(t.state().ScreenOpen[3]);
  // The open screens: the input (the home screen), the spillway summary standing for the run
  // table, the erosion results, the text viewer.
  const std::map<int, std::string> shown = {
      {1, "frmOrvane"}, {2, "frmAuxSummaryTable"}, {3, "frmGraph"}, {4, "frmEditor"}};
  // What the entries raise: the windows in sight, Summary Table the spillway summary and not
  // the run table it hid.
  const std::map<int, std::string>& raised = shown;
  QMdiArea* area = t.forms().area();
  // Each window with a Windows menu; the run table hidden behind the spillway summary last, as
  // showing it brings it back in sight.
  const std::vector<std::pair<int, std::string>> sources = {{1, "frmOrvane"},
                                                            {2, "frmAuxSummaryTable"},
                                                            {3, "frmGraph"},
                                                            {4, "frmEditor"},
                                                            {2, "frmSummaryTable"}};
  for (const auto& [own, from] : sources) {
    for (const auto& [entry, to] : raised) {
      if (entry == own || entry == 1) continue;  // Input Interface: the other walk's
      QMenu* menu = ChooseFromWindowsMenu(from, entry);
      ASSERT_NE(menu, nullptr);
      // The menu listed every open screen, marking the window's own; the spillway summary is
      // not the run table that "Summary Table" names, so its list marks none.
      const bool marks = std::string(from) != "frmAuxSummaryTable";
      for (const auto& [n, name] : shown) {
        auto* listed = menu->findChild<QAction*>(QString("mnuWindowsArray%1").arg(n));
        ASSERT_NE(listed, nullptr) << from << " " << n;
        EXPECT_TRUE(listed->isVisible()) << from << " lists " << name;
        EXPECT_EQ(listed->isChecked(), marks && n == own) << from << " marks " << name;
        // The other entries carry no mark at all, not an empty box.
        EXPECT_EQ(listed->isCheckable(), marks && n == own) << from << " boxes " << name;
      }
      QMdiSubWindow* sub = t.forms().SubWindow(to);
      ASSERT_NE(sub, nullptr) << to;
      EXPECT_TRUE(sub->isVisible()) << from << " -> " << to;
      EXPECT_EQ(area->activeSubWindow(), sub) << from << " -> " << to;
    }
  }
  // Closed by its close box, it leaves the menus; the others stay listed.
  t.forms().SubWindow("frmGraph")->close();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  Settle();
  EXPECT_FALSE(t.forms().IsLoaded("frmGraph"));
  EXPECT_FALSE(t.state().ScreenOpen[3]);
  auto* viewerMenu = t.forms().Find("frmEditor")->findChild<WindowsMenu*>("mnuWindows");
  ASSERT_NE(viewerMenu, nullptr);
  EXPECT_FALSE(viewerMenu->element(3)->isVisible());
  EXPECT_TRUE(viewerMenu->element(2)->isVisible());
}

// The five windows of a spillway run opened the user's way (the run table's graphs and text,
// the spillway summary, its erosion results): the result graphs and the erosion results both
// stand as "Graphics", and every Windows menu lists each of them, so that each can be brought
// to the front by mouse. Tile from the erosion results' menu in an 800 x 600 frame, where no
// tiling holds them all, leaves no window hidden behind another: each keeps its title bar in
// sight.
TEST_F(Opening, BothGraphWindowsAreListedAndTileHidesNoWindow) {
  frame->show();
  Settle();
  OpenSpillwayRunWindows();
  if (HasFatalFailure()) return;
  QMdiArea* area = t.forms().area();

  // Opens the Windows menu of `from` by mouse and picks the entry that brings `to` to the front.
  auto pick = [&](const std::string& from, const std::string& to) {
    t.forms().Show(from);
    Settle();
    QWidget* window = t.forms().Find(from);
    QMenu* menu = nullptr;
    for (QMenu* m : window->findChildren<QMenu*>())
      if (m->title() == "&Windows") menu = m;
    if (menu == nullptr) return std::string("no Windows menu");
    QMenuBar* bar = frame->menuBar();
    if (!bar->actions().contains(menu->menuAction())) return std::string("menu not in the bar");
    QApplication::setActiveWindow(frame);
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(menu->menuAction()).center());
    QApplication::processEvents();
    if (!menu->isVisible()) return std::string("menu did not open");
    // The graph entries in sight, by the windows they name.
    std::vector<QAction*> graphs;
    for (QAction* a : menu->actions())
      if (a->isVisible() && a->text().remove('&').startsWith("Graphics")) graphs.push_back(a);
    QAction* entry = nullptr;
    for (QAction* a : graphs)
      if (a->data().toString().toStdString() == to) entry = a;
    if (graphs.size() != 2 || entry == nullptr) {
      menu->hide();
      return std::to_string(graphs.size()) + " graph entries";
    }
    // Only the window's own entry is marked.
    for (QAction* a : graphs)
      if (a->isChecked() != (a->data().toString().toStdString() == from))
        return "mark on " + a->text().toStdString();
    QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(entry).center());
    QApplication::processEvents();
    Settle();
    if (area->activeSubWindow() != t.forms().SubWindow(to)) return "not raised: " + to;
    return std::string();
  };
  for (const char* from :
       {"frmOrvane", "frmAuxSummaryTable", "frmEditor", "frmGraph", "frmOutputGraph"})
    for (const char* to : {"frmOutputGraph", "frmGraph"})
      EXPECT_EQ(pick(from, to), "") << from << " -> " << to;

  frame->resize(800, 600);
  Settle();
  t.forms().Show("frmGraph");
  Settle();
  QWidget* erosion = t.forms().Find("frmGraph");
  QMenu* windows = erosion->findChild<QMenu*>("mnuGraphWindows");
  ASSERT_NE(windows, nullptr);
  ASSERT_TRUE(RunMenuCommand(frame, erosion, windows, windows->findChild<QAction*>("mnuTile"),
                             MenuPath::Mouse));
  Settle();
  const QRect room = area->viewport()->rect();
  const std::vector<QMdiSubWindow*> subs = ShownChildren();
  ASSERT_GE(subs.size(), 5u);
  const QList<QMdiSubWindow*> stack = area->subWindowList(QMdiArea::StackingOrder);
  for (QMdiSubWindow* sub : subs) {
    const std::string name = t.forms().NameOf(sub);
    EXPECT_TRUE(room.contains(sub->geometry())) << name;
    // Its title bar, less what the windows above it cover, still shows a good part.
    const int titleHeight = sub->style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, sub);
    QRegion title(QRect(sub->x(), sub->y(), sub->width(), titleHeight));
    for (qsizetype k = stack.indexOf(sub) + 1; k < stack.size(); ++k)
      if (!stack[k]->isHidden()) title -= stack[k]->geometry();
    qint64 shown = 0;
    for (const QRect& r : title) shown += qint64(r.width()) * r.height();
    EXPECT_GE(2 * shown, qint64(sub->width()) * titleHeight) << name;
  }
}

// The example run, its graphs and text opened from the run table, then Tile from the Windows
// menus of the run table and the home screen in small frames: no window covers another (each
// keeps at least its least size, in rows or columns where one line cannot hold them), the
// graph's texts stay apart and inside its picture, and the home screen's Next Screen stays
// clear of its picture.
TEST_F(Opening, TileInASmallFrameCoversNoWindowAndKeepsTheGraphReadable) {
  result_window::OutputGraphWindow* graphs = ViewGraphs();
  ASSERT_NE(graphs, nullptr);
  ViewText();
  ASSERT_TRUE(t.forms().IsVisible("frmEditor"));
  // The input page the opening showed, closed by its close box, as a user closes it.
  if (QMdiSubWindow* page = t.forms().SubWindow("frmProjectInformation")) page->close();
  Settle();
  ASSERT_GE(ShownChildren().size(), 3u);
  const struct {
    int width, height;
    const char* from;
  } cases[] = {{1000, 620, "frmSummaryTable"},
               {1000, 620, "frmOrvane"},
               {800, 600, "frmSummaryTable"},
               {800, 600, "frmOrvane"}};
  for (const auto& c : cases) {
    const std::string where =
        std::to_string(c.width) + "x" + std::to_string(c.height) + " " + c.from;
    frame->resize(c.width, c.height);
    t.forms().Show(c.from);
    Settle();
    QAction* tile = t.forms().Find(c.from)->findChild<QAction*>("mnuTile");
    ASSERT_NE(tile, nullptr) << where;
    tile->trigger();
    QTest::qWait(400);  // a picture settles its size a moment after the last resize
    Settle();
    const QRect room = t.forms().area()->viewport()->rect();
    const std::vector<QMdiSubWindow*> subs = ShownChildren();
    for (size_t i = 0; i < subs.size(); ++i) {
      const std::string name = t.forms().NameOf(subs[i]);
      const QWidget* w = subs[i]->widget();
      EXPECT_TRUE(room.contains(subs[i]->geometry())) << where << " " << name;
      EXPECT_GE(subs[i]->contentsRect().width(), w->minimumWidth()) << where << " " << name;
      EXPECT_GE(subs[i]->contentsRect().height(), w->minimumHeight()) << where << " " << name;
      for (size_t j = i + 1; j < subs.size(); ++j)
        EXPECT_FALSE(subs[i]->geometry().intersects(subs[j]->geometry()))
            << where << ": " << name << " over " << t.forms().NameOf(subs[j]);
    }
    ExpectTextsApartAndInside(graphs->Picture(0), where + " hydrographs");
    EXPECT_FALSE(home->nextButton()->geometry().intersects(home->picture()->geometry())) << where;
  }
}

// The five windows of a spillway run opened the user's way (the first input page, reached by
// the home screen's Next Screen, the run table's graphs and text, the spillway summary and its
// erosion results), then
// each Windows menu's Tile chosen by mouse in frames from the default size up: the windows are
// tiled, none over another and none staggered, every one inside the area, a fair share of it
// (none squeezed to a narrow column or a low strip while others keep their least size) and
// never too small to use (five title bars wide, three high).
TEST_F(Opening, TileGivesEveryWindowAFairShareOfTheFrame) {
  frame->show();
  Settle();
  OpenSpillwayRunWindows();
  if (HasFatalFailure()) return;
  t.forms().Show("frmOrvane");
  Settle();
  home->nextButton()->click();
  Settle();
  QMdiArea* area = t.forms().area();
  // Next Screen put the input page in the home screen's place: five windows.
  const size_t count = ShownChildren().size();
  ASSERT_EQ(count, 5u);
  const struct {
    int width, height;
    const char *from, *menu, *command;
  } cases[] = {
      {1366, 740, "frmAuxSummaryTable", "mnuWindows", "mnuTile"},
      {1366, 740, "frmEditor", "mnuWindows", "mnuTileHorizontal"},
      {1366, 740, "frmEditor", "mnuWindows", "mnuTileVertical"},
      {1024, 740, "frmEditor", "mnuWindows", "mnuTileHorizontal"},
      {773, 507, "frmGraph", "mnuGraphWindows", "mnuTile"},
      {773, 507, "frmEditor", "mnuWindows", "mnuTileVertical"},
      {773, 507, "frmAuxSummaryTable", "mnuWindows", "mnuTile"},
  };
  for (const auto& c : cases) {
    const std::string where =
        std::to_string(c.width) + "x" + std::to_string(c.height) + " " + c.from + " " + c.command;
    frame->resize(c.width, c.height);
    t.forms().Show(c.from);
    Settle();
    QWidget* window = t.forms().Find(c.from);
    ASSERT_NE(window, nullptr) << where;
    auto* menu = window->findChild<QMenu*>(c.menu);
    ASSERT_NE(menu, nullptr) << where;
    ASSERT_TRUE(RunMenuCommand(frame, QApplication::focusWidget(), menu,
                               menu->findChild<QAction*>(c.command), MenuPath::Mouse))
        << where;
    Settle();
    const QRect room = area->viewport()->rect();
    const std::vector<QMdiSubWindow*> subs = ShownChildren();
    ASSERT_EQ(subs.size(), count) << where;
    const qint64 share = qint64(room.width()) * room.height() / qint64(subs.size());
    const int bar =
        subs.front()->style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, subs.front());
    for (size_t i = 0; i < subs.size(); ++i) {
      const std::string name = where + ": " + t.forms().NameOf(subs[i]);
      const QRect g = subs[i]->geometry();
      EXPECT_TRUE(room.contains(g)) << name;
      EXPECT_GE(2 * qint64(g.width()) * g.height(), share)
          << name << " " << g.width() << "x" << g.height() << " of " << room.width() << "x"
          << room.height();
      EXPECT_GE(g.width(), 5 * bar) << name;
      EXPECT_GE(g.height(), 3 * bar) << name;
      for (size_t j = i + 1; j < subs.size(); ++j)
        EXPECT_FALSE(g.intersects(subs[j]->geometry()))
            << name << " over " << t.forms().NameOf(subs[j]);
    }
  }
}

// A window minimised with its "_" button or its system menu's Minimize stops being the active
// one: the window in front takes its place with the keys and its menus, so that a character
// typed next lands there, never in the icon; with no other window in sight none is active and
// the icon keeps no keys. Each window opened the user's way (the run table's graphs and text,
// the home screen's Next Screen, the Windows menus).
TEST_F(Opening, AMinimisedWindowLeavesTheKeysToTheWindowInFront) {
  ASSERT_NE(ViewGraphs(), nullptr);
  ViewText();
  t.forms().Show("frmOrvane");
  Settle();
  home->nextButton()->click();
  Settle();
  ASSERT_NE(t.forms().area()->activeSubWindow(), nullptr);
  const std::string page = t.forms().NameOf(t.forms().area()->activeSubWindow()->widget());
  ASSERT_FALSE(page.empty());
  ASSERT_NE(dynamic_cast<QLineEdit*>(QApplication::focusWidget()), nullptr) << page;
  QMdiArea* area = t.forms().area();
  // The "_" button of a child's title bar, clicked; or its system menu's Minimize.
  const auto byButton = [](QMdiSubWindow* sub) {
    QStyle* style = sub->style();
    const int border = style->pixelMetric(QStyle::PM_MdiSubWindowFrameWidth, nullptr, sub);
    QStyleOptionTitleBar o;
    o.initFrom(sub);
    o.rect = QRect(border, border, sub->width() - 2 * border,
                   style->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, sub));
    o.subControls = QStyle::SC_All;
    o.titleBarFlags = sub->windowFlags();
    o.titleBarState = sub->windowState();
    o.state |= QStyle::State_Active;
    const QPoint at =
        style->subControlRect(QStyle::CC_TitleBar, &o, QStyle::SC_TitleBarMinButton, sub).center();
    // The pointer comes over the button, then presses and lets go on it.
    QTest::mouseMove(sub, at);
    QApplication::processEvents();
    QTest::mouseClick(sub, Qt::LeftButton, {}, at);
  };
  const auto byMenu = [](QMdiSubWindow* sub) {
    for (QAction* a : sub->systemMenu()->actions())
      if (a->text().remove('&') == "Minimize") a->trigger();
  };
  // Each step minimises the window in front; the one left in front (top of the others) takes
  // the keys.
  const struct {
    const char* how;
    std::function<void(QMdiSubWindow*)> minimise;
    std::string minimised, front;
  } steps[] = {
      {"the text viewer's _ button", byButton, "frmEditor", "frmOutputGraph"},
      {"the result graphs' Minimize", byMenu, "frmOutputGraph", page},
      {"the input page's _ button", byButton, page, "frmSummaryTable"},
  };
  // The text viewer brought up from the result graphs' Windows menu: the graphs behind it.
  ASSERT_NE(ChooseFromWindowsMenu("frmOutputGraph", 4), nullptr);
  for (const auto& s : steps) {
    SCOPED_TRACE(s.how);
    QMdiSubWindow* active = area->activeSubWindow();
    ASSERT_EQ(active, t.forms().SubWindow(s.minimised));
    s.minimise(active);
    Settle();
    ASSERT_TRUE(active->isMinimized());
    ExpectInFrontWithKeys(s.front, s.how);
    // The front window's menus in the bar, none of the icon's.
    for (QAction* a : ChildMenuEntries(active->widget()))
      EXPECT_FALSE(frame->menuBar()->actions().contains(a)) << a->text().toStdString();
    if (s.front == page) {
      // A character typed now lands in the input page's box.
      auto* box = dynamic_cast<QLineEdit*>(QApplication::focusWidget());
      ASSERT_NE(box, nullptr);
      box->selectAll();
      QTest::keyClicks(box, "7");
      EXPECT_EQ(box->text(), "7");
      EXPECT_TRUE(t.forms().Find(page)->isAncestorOf(box));
    }
  }
  // The last window in sight minimised: none is active, and the icon keeps no keys.
  QMdiSubWindow* last = area->activeSubWindow();
  ASSERT_EQ(last, t.forms().SubWindow("frmSummaryTable"));
  byButton(last);
  Settle();
  ASSERT_TRUE(last->isMinimized());
  EXPECT_EQ(area->activeSubWindow(), nullptr);
  QWidget* keys = QApplication::focusWidget();
  EXPECT_TRUE(keys == nullptr || (keys != last && !last->isAncestorOf(keys)))
      << keys->objectName().toStdString();
}

// A project's windows close with it: the run table, the spillway summary that stands in for
// it, the erosion results of a spillway run, the text viewer, the summary graph and its
// chooser, opened the way the user opens them. Closing the project (the home screen's
// File > Exit) leaves the frame alone with its own menus; opening another project (a
// recent-projects entry) leaves its home screen alone.
TEST_F(Opening, AProjectsWindowsCloseWithIt) {
  closer->stop();  // the summary graph's chooser stays open beside its graph
  const fs::path other = temp.path() / "Other";
  fs::create_directories(other);
  WriteFile(other / "owner", core::kMarkerText);
  WriteFile(other / "SUMMARY.IDE", core::InitialSummarySelection(40, 35));
  BuildSampledExample();
  if (HasFatalFailure()) return;
  // The other project was opened before this one: entry 2 of the recent list.
  auto recent = [&](int n) {
    return frame->findChild<QAction*>(QString("mnuRecentProject%1").arg(n));
  };
  ASSERT_TRUE(frame->OpenProjectDirectory(other.string()));
  recent(2)->trigger();
  Settle();
  ASSERT_EQ(t.state().ProjectDirectory, project.string());

  const std::vector<std::string> windows = {"frmSummaryTable",    "frmAuxSummaryTable",
                                            "frmGraph",           "frmEditor",
                                            "frmSummaryGraphics", "frmSummarySelections"};
  auto openWindows = [&] {
    AuxSummaryTable* aux = SpillwaySummary();
    ASSERT_NE(aux, nullptr);
    for (const char* b : {"cmdGraph", "cmdText", "cmdSumGraph"}) {
      ASSERT_TRUE(aux->button(b)->isEnabled()) << b;
      aux->button(b)->click();
      Settle();
    }
    auto* chooser = dynamic_cast<SummarySelections*>(t.forms().Find("frmSummarySelections"));
    ASSERT_NE(chooser, nullptr);
    chooser->list()->setCurrentRow(0);
    chooser->ChooseX();
    chooser->list()->setCurrentRow(1);
    chooser->ChooseY();
    chooser->View();
    chooser->show();  // the chooser again, beside the graph
    Settle();
    // The run table stays loaded behind the spillway summary, which stands in for it.
    for (const std::string& w : windows)
      ASSERT_TRUE(w == "frmSummaryTable" ? t.forms().IsLoaded(w) : t.forms().IsVisible(w)) << w;
  };
  auto noWindowLeft = [&](const char* how) {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    Settle();
    for (const std::string& w : windows) EXPECT_FALSE(t.forms().IsLoaded(w)) << how << " " << w;
    for (int n = 2; n <= 6; ++n) EXPECT_FALSE(t.state().ScreenOpen[n]) << how << " " << n;
    for (QMdiSubWindow* sub : frame->area()->subWindowList()) {
      if (sub->isHidden()) continue;
      EXPECT_EQ(sub->widget(), t.forms().Find("frmOrvane"))
          << how << " " << sub->windowTitle().toStdString();
    }
  };

  openWindows();
  if (HasFatalFailure()) return;
  dynamic_cast<HomeScreen*>(t.forms().Find("frmOrvane"))->action("mnuExit")->trigger();
  noWindowLeft("exit");
  EXPECT_FALSE(t.forms().IsLoaded("frmOrvane"));
  EXPECT_TRUE(frame->ownMenusVisible());
  EXPECT_EQ(frame->windowTitle(), "Orvane B (Version 1.1)");

  recent(1)->trigger();  // this project again
  Settle();
  ASSERT_EQ(t.state().ProjectDirectory, project.string());
  openWindows();
  if (HasFatalFailure()) return;
  recent(2)->trigger();  // the other project
  noWindowLeft("another project");
  EXPECT_EQ(t.state().ProjectDirectory, other.string());
  EXPECT_TRUE(t.forms().IsVisible("frmOrvane"));
}

// A number the simulator would misread (Manning's n with two points would run as about 0.31,
// "12O5x" as 125) or a box it needs left blank (it would run as 0) is refused before the save
// question: the screen and the field are named, and the control file and the earlier outputs
// stay as they were.
TEST_F(Opening, ANumberTheSimulatorWouldMisreadOrABlankRequiredBoxStartsNoRun) {
  const struct {
    const char *form, *box, *typed, *field, *screen;
  } cases[] = {
      {"frmPSConduit", "txtManning", "0.01.3", "\"Conduit Manning's \"n\" Value\" holds \"0.01.3\"",
       "\"Principal Spillway Conduit\""},
      {"Properties", "txtKd", "12O5x", "\"Erodibility (Kd)  (ft/h)/(lb/ft^2)\" holds \"12O5x\"",
       "\"Model Properties\""},
      {"Properties", "txtHeadcutIndex", "5.0e1", "\"Adv Coef. (ft/h)/(ft/s^1/3)\" holds \"5.0e1\"",
       "\"Model Properties\""},
      {"Properties", "txtCriticalShearStress", "", "\"Critical Shear Stress  (lb/ft^2)\" is blank",
       "\"Model Properties\""},
      // The breach would erode the embankment down to elevation 0.
      {"frmStructureTable", "txtValleyFloor", "", "\"Dam Base Elevation, ft\" is blank",
       "\"Structure Table\""},
  };
  const std::string saved = ReadFile(project / "SampleDam.OVC");
  WriteFile(project / "SampleDam.OUT", "the listing of an earlier run\r\n");
  for (const auto& c : cases) {
    t.forms().Show(c.form);
    Settle();
    auto* box = t.forms().Find(c.form)->findChild<QLineEdit*>(c.box);
    ASSERT_NE(box, nullptr) << c.box;
    const QString before = box->text();
    box->setFocus();
    box->selectAll();
    if (*c.typed == '\0')
      QTest::keyClick(box, Qt::Key_Backspace);
    else
      QTest::keyClicks(box, c.typed);
    Settle();
    ASSERT_EQ(box->text().toStdString(), c.typed);

    t.messages.shown.clear();
    t.messages.answers = {MsgResult::Yes};  // would save, were the question asked
    home->action("mnuBuildFile")->trigger();
    Settle();
    ASSERT_EQ(t.messages.shown.size(), 1u) << c.box;
    EXPECT_EQ(t.messages.shown[0].title, "Error") << c.box;
    const std::string said = t.messages.shown[0].text;
    EXPECT_NE(said.find(c.field), std::string::npos) << said;
    EXPECT_NE(said.find(c.screen), std::string::npos) << said;
    EXPECT_EQ(ReadFile(project / "SampleDam.OVC"), saved) << c.box;
    EXPECT_EQ(ReadFile(project / "SampleDam.OUT"), "the listing of an earlier run\r\n") << c.box;
    EXPECT_FALSE(fs::exists(project / "SampleDam.DIS")) << c.box;
    EXPECT_FALSE(fs::exists(project / "SampleDam")) << c.box;
    t.messages.answers.clear();
    t.forms().Show(c.form);
    Settle();
    box->setText(before);
    Settle();
  }
}

// Escape at "save changes before building?" cancels the command: nothing saved, nothing run.
// (Yes and No go on, as RunMenu's tests show.)
TEST_F(Opening, EscapeAtTheSaveQuestionSavesNothingAndRunsNothing) {
  const std::string saved = ReadFile(project / "SampleDam.OVC");
  t.project().frmProjectInformation.txtWatershedID = "Changed";
  for (const char* command : {"mnuBuildFile", "other screen"}) {
    t.messages.shown.clear();
    t.messages.answers = {MsgResult::Cancel};  // what Escape gives (see QtUi's tests)
    t.files->Answer((project / "Other.OVC").string());
    const std::size_t dialogs = t.files->calls.size();
    if (command == std::string("mnuBuildFile"))
      home->action(command)->trigger();
    else
      HomeCommandsOf(t, false)->mnuBuildFileFromOtherScreen_Click();
    Settle();
    ASSERT_EQ(t.messages.shown.size(), 1u) << command;
    EXPECT_EQ(t.messages.shown[0].text, "Do you want to save changes before building?");
    EXPECT_EQ(ReadFile(project / "SampleDam.OVC"), saved) << command;
    for (const char* output : {"Other.OVC", "SampleDam.OUT", "SampleDam.DIS", "SampleDam"})
      EXPECT_FALSE(fs::exists(project / output)) << command << " " << output;
    EXPECT_EQ(t.project().CurrentControlFile, (project / "SampleDam.OVC").string());
    EXPECT_EQ(t.files->calls.size(), dialogs) << command;  // no Save As
    t.files->answers.clear();
  }
}

// Run Simulation on a file never saved asks for its name (Save As), then runs it; a cancelled
// Save As says why nothing ran.
TEST_F(Opening, RunSimulationOnAFileNeverSavedAsksForItsName) {
  {
    deck::RecordingUi ui;
    ASSERT_TRUE(
        deck::OpenControlFile(t.project(), (kExamples / "SampleDam/SampleDam.OVC").string(), ui));
  }
  // The New command's state: input held, no file.
  t.project().CurrentControlFile.clear();
  t.state().IsNewFile = true;
  t.state().FileHasName = false;
  t.messages.shown.clear();
  t.files->AnswerCancel();  // Save As cancelled
  const std::size_t dialogs = t.files->calls.size();
  home->action("mnuBuildFile")->trigger();
  Settle();
  ASSERT_EQ(t.files->calls.size(), dialogs + 1);
  EXPECT_EQ(t.files->calls.back().request.title, "Save File");
  ASSERT_EQ(t.messages.shown.size(), 1u);
  EXPECT_EQ(t.messages.shown[0].text, core::NotSavedMessage("the run"));
  EXPECT_FALSE(fs::exists(project / "Orvane.OVC"));

  t.messages.shown.clear();
  t.files->Answer((project / "Fresh.OVC").string());
  home->action("mnuBuildFile")->trigger();
  Settle();
  EXPECT_TRUE(t.messages.shown.empty()) << t.messages.shown.front().text;
  EXPECT_EQ(t.project().CurrentControlFile, (project / "Fresh.OVC").string());
  EXPECT_TRUE(fs::is_regular_file(project / "Fresh.OUT"));
  EXPECT_TRUE(fs::is_regular_file(project / "Fresh.DIS"));
  EXPECT_TRUE(t.forms().IsVisible("frmSummaryTable"));
}

// A save that the run or the check asked for and that was refused (a crest profile with a hole)
// or failed (a control file that is read-only) leaves the older file on disk: neither the run
// nor the check goes on with it, and the user gets one message, the one that says why.
TEST_F(Opening, ARefusedOrFailedSaveStartsNoRunAndNoCheckAndSaysWhyOnce) {
  const std::string control = (project / "SampleDam.OVC").string();
  for (const bool readOnly : {false, true}) {
    for (const char* command : {"mnuBuildFile", "mnuCheckFile"}) {
      SCOPED_TRACE(std::string(command) + (readOnly ? ", read-only file" : ", table hole"));
      t.project().frmDamSurface.grdTable.Set(1, 3, readOnly ? "91.0" : "");
      t.project().InputModified = true;
      fs::permissions(control, readOnly ? fs::perms::owner_read : fs::perms::owner_all);
      t.messages.shown.clear();
      t.messages.answers = {MsgResult::Yes, MsgResult::Yes};  // save first; replace the file
      t.files->Answer(control);
      home->action(command)->trigger();
      Settle();
      t.files->answers.clear();
      std::vector<std::string> texts;
      for (const auto& m : t.messages.shown) texts.push_back(m.text);
      // The save question, the replace question of the dialog, and the one reason.
      ASSERT_EQ(texts.size(), readOnly ? 3u : 2u) << ::testing::PrintToString(texts);
      if (readOnly) {
        EXPECT_EQ(texts[1], "The file SampleDam.OVC already exists. Do you want to replace it?");
        EXPECT_EQ(texts[2], deck::SaveFailedMessage(control + " is read-only; it is not replaced"));
        EXPECT_EQ(t.messages.shown[2].title, "File Error");
      } else {
        EXPECT_EQ(t.messages.shown[1].title, "Data Check");
      }
    }
  }
  fs::permissions(control, fs::perms::owner_all);
  EXPECT_EQ(ReadFile(project / "SampleDam.OVC"), ReadFile(kExamples / "SampleDam/SampleDam.OVC"));
  for (const char* output : {"SampleDam.OUT", "SampleDam.DIS", "SampleDam.ERR", "SampleDam"})
    EXPECT_FALSE(fs::exists(project / output)) << output;
}

// After a project is opened the home screen holds an untitled blank file: walking its pages
// changes nothing, so opening another file asks no save question. A Save As onto an existing
// control file asks before replacing it.
TEST_F(Opening, WalkingTheBlankFileAsksNoSaveQuestion) {
  const fs::path other = temp.path() / "Pond";
  fs::create_directories(other);
  WriteFile(other / "owner", core::kMarkerText);
  WriteFile(other / "SUMMARY.IDE", core::InitialSummarySelection(40, 35));
  fs::copy_file(kExamples / "SampleDam/SampleDam.OVC", other / "SampleDam.OVC");
  ASSERT_TRUE(frame->OpenProjectDirectory(other.string()));
  t.messages.shown.clear();
  home->nextButton()->click();
  Settle();
  // Next Screen on every page that shows one, as far as it leads.
  for (int step = 0; step < 12; ++step) {
    QPushButton* next = nullptr;
    for (QPushButton* b : frame->findChildren<QPushButton*>("cmdNext"))
      if (b->isVisibleTo(frame) && b != home->nextButton()) next = b;
    if (next == nullptr) break;
    next->click();
    Settle();
  }
  EXPECT_TRUE(t.project().InputModified);  // the pages mark it as they show their defaults
  t.forms().Show("frmOrvane");
  Settle();
  t.files->AnswerCancel();
  const std::size_t dialogs = t.files->calls.size();
  home->action("mnuOpen")->trigger();
  for (const auto& m : t.messages.shown)
    EXPECT_EQ(m.text.find("save changes"), std::string::npos) << m.text;
  EXPECT_EQ(t.files->calls.size(), dialogs + 1);

  const std::string real = ReadFile(other / "SampleDam.OVC");
  t.messages.answers = {MsgResult::No};
  t.files->Answer((other / "SampleDam.OVC").string());
  EXPECT_EQ(home->SaveAs(), core::SaveEnd::Stopped);
  EXPECT_EQ(t.messages.shown.back().text,
            "The file SampleDam.OVC already exists. Do you want to replace it?");
  EXPECT_EQ(ReadFile(other / "SampleDam.OVC"), real);
}

// File > Open on a control file cut short inside a table says so, with its line, in one
// warning; the pages show what the file holds.
TEST_F(Opening, OpeningAFileCutShortSaysSo) {
  const std::string whole = ReadFile(kExamples / "SampleDam/SampleDam.OVC");
  const std::size_t table = whole.find("ENDTABLE");
  ASSERT_NE(table, std::string::npos);
  WriteFile(project / "Cut.OVC", whole.substr(0, table - 3));
  t.messages.shown.clear();
  t.messages.answers = {MsgResult::No};
  t.files->Answer((project / "Cut.OVC").string());
  home->action("mnuOpen")->trigger();
  Settle();
  ASSERT_EQ(t.project().CurrentControlFile, (project / "Cut.OVC").string());
  std::vector<std::string> warnings;
  for (const auto& m : t.messages.shown)
    if (m.title == "Warning") warnings.push_back(m.text);
  ASSERT_EQ(warnings.size(), 1u);
  EXPECT_NE(warnings[0].find("the table ends with the file, without its ENDTABLE card"),
            std::string::npos)
      << warnings[0];
  // One cause, said once: not also as a main deck without its ENDRUN card.
  EXPECT_EQ(warnings[0].find("the main deck ends without its ENDRUN card"), std::string::npos)
      << warnings[0];
}

// File > Open on an empty file, or on one whose crest profile lacks its ENDTABLE, says so in one
// warning; the table ends at the next record, as the simulator reads it.
TEST_F(Opening, OpeningAnEmptyFileOrATableWithoutItsEndSaysSo) {
  const std::string whole = ReadFile(kExamples / "SampleDam/SampleDam.OVC");
  const std::size_t crest = whole.find("CRESTPRFL");
  ASSERT_NE(crest, std::string::npos);
  const std::size_t end = whole.find("ENDTABLE\r\n", crest);
  ASSERT_NE(end, std::string::npos);
  struct Case {
    const char* file;
    std::string text;
    std::string said;
  };
  const Case cases[] = {
      {"Empty.OVC", "", "line 1: the file holds no cards"},
      {"NoEnd.OVC", whole.substr(0, end) + whole.substr(end + 10),
       "has no ENDTABLE card; it ends here, at the PSpINLET record"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    WriteFile(project / c.file, c.text);
    t.messages.shown.clear();
    t.messages.answers = {MsgResult::No};
    t.files->Answer((project / c.file).string());
    home->action("mnuOpen")->trigger();
    Settle();
    ASSERT_EQ(t.project().CurrentControlFile, (project / c.file).string());
    std::vector<std::string> warnings;
    for (const auto& m : t.messages.shown)
      if (m.title == "Warning") warnings.push_back(m.text);
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_NE(warnings[0].find(c.said), std::string::npos) << warnings[0];
  }
  // The crest profile holds its own points only; the tailwater table after it is read.
  const deck::TextGrid& crestGrid = t.project().frmDamSurface.grdTable;
  int points = 0;
  while (points + 1 < crestGrid.Cols() && !deck::VbTrim(crestGrid.Get(1, points + 1)).empty())
    ++points;
  EXPECT_EQ(points, 8);
  EXPECT_FALSE(deck::VbTrim(t.project().frmPSRatingTable.grdTable.Get(1, 1)).empty());
}

// A project opened from the recent list has no file yet: Save As waits until one is read (or the
// pages hold typed input); Save As onto the open file asks before replacing it, as for every file.
TEST_F(Opening, SaveAsWaitsForAFileAndAsksBeforeReplacingTheOpenOne) {
  const fs::path other = temp.path() / "Pond";
  fs::create_directories(other);
  WriteFile(other / "owner", core::kMarkerText);
  WriteFile(other / "SUMMARY.IDE", core::InitialSummarySelection(40, 35));
  ASSERT_TRUE(frame->OpenProjectDirectory(other.string()));
  Settle();
  QAction* saveAs = home->action("mnuSaveAs");
  EXPECT_FALSE(saveAs->isEnabled());
  frame->findChild<QAction*>("mnuRecentProject2")->trigger();  // Lake, no file read
  Settle();
  ASSERT_EQ(t.state().ProjectDirectory, project.string());
  EXPECT_TRUE(t.project().CurrentControlFile.empty());
  EXPECT_FALSE(saveAs->isEnabled());
  auto* file = qobject_cast<QMenu*>(home->Menus().at(0));
  ASSERT_NE(file, nullptr);
  emit file->aboutToShow();
  EXPECT_FALSE(saveAs->isEnabled());
  // Typed into a page: there is something to save.
  home->nextButton()->click();
  Settle();
  auto* id = t.forms().Find("frmProjectInformation")->findChild<QLineEdit*>("txtWatershedID");
  ASSERT_NE(id, nullptr);
  QTest::keyClicks(id, "POND");
  Settle();
  t.forms().Find("frmProjectInformation")->findChild<QPushButton*>("cmdHome")->click();
  Settle();
  emit file->aboutToShow();
  EXPECT_TRUE(saveAs->isEnabled());

  // Open File reads the example: Save As is offered; onto the open file it asks first.
  t.messages.answers = {MsgResult::No};  // the typed ID is not saved
  t.files->Answer((project / "SampleDam.OVC").string());
  home->action("mnuOpen")->trigger();
  Settle();
  ASSERT_EQ(t.project().CurrentControlFile, (project / "SampleDam.OVC").string());
  EXPECT_TRUE(saveAs->isEnabled());
  const std::string path = (project / "SampleDam.OVC").string();
  const std::string before = ReadFile(path);
  t.project().frmProjectInformation.txtWatershedID = "REPLACED";
  for (const MsgResult answer : {MsgResult::No, MsgResult::Yes}) {
    t.messages.shown.clear();
    t.messages.answers = {answer};
    t.files->Answer(path);
    saveAs->trigger();
    Settle();
    ASSERT_EQ(t.messages.shown.size(), 1u);
    EXPECT_EQ(t.messages.shown[0].text,
              "The file SampleDam.OVC already exists. Do you want to replace it?");
    EXPECT_EQ(t.messages.shown[0].title, "Save As...");
    EXPECT_EQ(t.messages.shown[0].buttons, deck::MsgButtons::YesNo);
    if (answer == MsgResult::No) {
      EXPECT_EQ(ReadFile(path), before);
      EXPECT_TRUE(home->HasUnsavedInput());
    } else {
      EXPECT_NE(ReadFile(path).find("REPLACED"), std::string::npos);
      EXPECT_FALSE(home->HasUnsavedInput());
    }
  }
}

// An edit not saved (Weir Length 12) is offered to be saved on every way out of the program:
// File > Exit of the frame, the close box and the window manager's close. Cancel keeps the
// program and the edit; Yes saves it (onto the open file, asked first) and the program ends.
TEST_F(Opening, EveryWayOutOffersToSaveUnsavedInput) {
  const std::string path = (project / "SampleDam.OVC").string();
  const std::string before = ReadFile(path);
  t.forms().Show("frmPSConduit");
  Settle();
  auto* weir = t.forms().Find("frmPSConduit")->findChild<QLineEdit*>("txtWeirLength");
  ASSERT_NE(weir, nullptr);
  ASSERT_TRUE(weir->isVisibleTo(weir->window()));
  weir->setFocus();
  weir->selectAll();
  QTest::keyClicks(weir, "12");
  Settle();
  QAction* fileExit = nullptr;
  for (QAction* a : frame->fileMenu()->actions())
    if (a->objectName() == "mnuExit") fileExit = a;
  ASSERT_NE(fileExit, nullptr);
  const std::vector<std::pair<const char*, std::function<bool()>>> ways = {
      {"File > Exit",
       [&] {
         fileExit->trigger();
         return t.forms().IsLoaded("frmOrvane");
       }},
      {"close box", [&] { return !frame->close(); }},
      {"window manager",
       [&] {
         QCloseEvent e;
         QApplication::sendEvent(frame, &e);
         return !e.isAccepted();
       }},
  };
  for (const auto& [way, leave] : ways) {
    t.messages.shown.clear();
    t.messages.answers = {MsgResult::Cancel};
    EXPECT_TRUE(leave()) << way << ": the program stays";
    Settle();
    ASSERT_EQ(t.messages.shown.size(), 1u) << way;
    EXPECT_EQ(t.messages.shown[0].text,
              "Do you want to save changes to the current file before exiting?");
    EXPECT_EQ(t.messages.shown[0].title, "Warning");
    EXPECT_EQ(t.messages.shown[0].buttons, deck::MsgButtons::YesNoCancel);
    EXPECT_FALSE(t.state().AppClosing) << way;
    EXPECT_EQ(ReadFile(path), before) << way;
    EXPECT_EQ(t.project().frmPSConduit.txtWeirLength, "12") << way;
  }
  t.messages.shown.clear();
  t.messages.answers = {MsgResult::Yes, MsgResult::Yes};  // save, and replace the open file
  t.files->Answer(path);
  EXPECT_TRUE(frame->close());
  deck::Project saved;
  deck::RecordingUi ui;
  ASSERT_TRUE(deck::OpenControlFile(saved, path, ui));
  EXPECT_EQ(saved.frmPSConduit.txtWeirLength, "12");
}

// A value typed on a page, then the Home Screen button and Run > Convert All chosen with the
// mouse: the save-changes question comes before any file is read into the input. Cancel keeps
// the typed value and makes nothing; No converts and reads the files in place of the input.
TEST_F(Opening, ConvertAllFromTheMenuAsksBeforeTypedInputIsReplaced) {
  frame->show();
  Settle();
  t.forms().Show("frmPSConduit");
  Settle();
  QWidget* page = t.forms().Find("frmPSConduit");
  auto* weir = page->findChild<QLineEdit*>("txtWeirLength");
  ASSERT_NE(weir, nullptr);
  const std::string asRead = t.project().frmPSConduit.txtWeirLength;
  ASSERT_NE(asRead, "12");
  weir->setFocus();
  weir->selectAll();
  QTest::keyClicks(weir, "12");
  Settle();
  page->findChild<QPushButton*>("cmdHome")->click();
  Settle();
  ASSERT_EQ(t.forms().area()->activeSubWindow(), t.forms().SubWindow("frmOrvane"));
  auto* run = home->findChild<QMenu*>("mnuBuild");
  ASSERT_NE(run, nullptr);
  const auto convertAll = [&] {
    ASSERT_TRUE(RunMenuCommand(frame, home, run, home->action("mnuConvertAll"), MenuPath::Mouse));
    Settle();
  };
  for (const MsgResult answer : {MsgResult::Cancel, MsgResult::No}) {
    t.messages.shown.clear();
    t.messages.answers = {answer};
    convertAll();
    ASSERT_FALSE(t.messages.shown.empty());
    EXPECT_EQ(t.messages.shown[0].text,
              "Do you want to save changes to the current file before converting all files?");
    EXPECT_EQ(t.messages.shown[0].buttons, deck::MsgButtons::YesNoCancel);
    const bool cancelled = answer == MsgResult::Cancel;
    EXPECT_EQ(fs::exists(project / "New"), !cancelled);
    EXPECT_EQ(t.project().frmPSConduit.txtWeirLength, cancelled ? "12" : asRead);
  }
  EXPECT_TRUE(fs::is_regular_file(project / "New" / "SampleDamP.d2c"));
}

// With the hydrograph graph open (Plot on the Hydrograph Data Table), another page reached as the
// error table or the Windows menu reaches it, then its Home Screen: the graph closes and the home
// screen stays in front, the hydrograph page hidden behind it.
TEST_F(Opening, HomeFromAnotherPageClosesTheHydrographGraphBehindIt) {
  frame->show();
  Settle();
  // The example's first page, shown by Open File, goes home first.
  t.forms().Find("frmProjectInformation")->findChild<QPushButton*>("cmdHome")->click();
  Settle();
  const std::vector<std::pair<const char*, std::function<void()>>> reach = {
      {"the error table", [&] { t.forms().Show("frmDamSurface"); }},
      {"the Windows menu", [&] { t.windows().RaiseScreen(1); }},
  };
  for (const auto& [how, go] : reach) {
    SCOPED_TRACE(how);
    t.forms().Show("frmHydrographData");
    Settle();
    t.forms().Find("frmHydrographData")->findChild<QPushButton*>("cmdPlot")->click();
    Settle();
    ASSERT_TRUE(t.forms().IsVisible("frmHydroGraph"));
    ASSERT_FALSE(t.forms().IsVisible("frmHydrographData"));
    go();
    Settle();
    QPushButton* homeButton = nullptr;
    for (QMdiSubWindow* sub : ShownChildren())
      if (sub->widget() != nullptr && sub->widget()->objectName() != "frmHydroGraph")
        if (auto* b = sub->widget()->findChild<QPushButton*>("cmdHome")) homeButton = b;
    ASSERT_NE(homeButton, nullptr);
    homeButton->click();
    Settle();
    EXPECT_FALSE(t.forms().IsLoaded("frmHydroGraph"));
    EXPECT_FALSE(t.forms().IsVisible("frmHydrographData"));
    EXPECT_EQ(t.forms().area()->activeSubWindow(), t.forms().SubWindow("frmOrvane"));
    std::vector<std::string> shown;
    for (QMdiSubWindow* sub : ShownChildren())
      shown.push_back(sub->widget()->objectName().toStdString());
    EXPECT_EQ(shown, std::vector<std::string>{"frmOrvane"});
  }
}

// Two instances on one file: the other one saves after this one read the file. This one's save
// asks first; Cancel keeps the other's file, No reloads it, Yes replaces it.
TEST_F(Opening, ASaveOverAFileChangedOnDiskAsksFirst) {
  const std::string path = (project / "SampleDam.OVC").string();
  const auto saveFromOther = [&](const std::string& id) {
    deck::Project other;  // the other instance's input, with windows of its own
    deck::RecordingUi ui;
    ASSERT_TRUE(deck::OpenControlFile(other, path, ui));
    other.frmProjectInformation.txtWatershedID = id;
    ASSERT_TRUE(deck::BuildControlDeck(other, path, ui));
    ASSERT_TRUE(deck::WriteControlFile(other, path, ui));
  };
  // Yes to replacing the open file, then the answer to the question about the change on disk.
  const auto saveHere = [&](MsgResult answer) {
    t.messages.shown.clear();
    t.messages.answers = {MsgResult::Yes, answer};
    t.files->Answer(path);
    home->action("mnuSaveAs")->trigger();
    Settle();
    ASSERT_FALSE(t.messages.shown.empty());
    EXPECT_EQ(t.messages.shown[0].text,
              "The file SampleDam.OVC already exists. Do you want to replace it?");
    t.messages.shown.erase(t.messages.shown.begin());
  };
  saveFromOther("EDITED BY A");
  t.project().frmProjectInformation.txtComments = "COMMENT BY B";
  t.project().InputModified = true;

  saveHere(MsgResult::Cancel);
  ASSERT_FALSE(t.messages.shown.empty());
  EXPECT_EQ(t.messages.shown[0].text, ChangedOnDiskQuestion(path));
  EXPECT_EQ(t.messages.shown[0].buttons, deck::MsgButtons::YesNoCancel);
  EXPECT_NE(ReadFile(path).find("EDITED BY A"), std::string::npos);
  EXPECT_EQ(ReadFile(path).find("COMMENT BY B"), std::string::npos);

  saveHere(MsgResult::No);  // reloads: the other's change is here now, this one's is dropped
  EXPECT_EQ(t.project().frmProjectInformation.txtWatershedID.substr(0, 11), "EDITED BY A");
  EXPECT_EQ(ReadFile(path).find("COMMENT BY B"), std::string::npos);

  // Saved over the file as reloaded: no question.
  t.project().frmProjectInformation.txtComments = "COMMENT BY B";
  saveHere(MsgResult::Cancel);
  EXPECT_TRUE(t.messages.shown.empty());
  EXPECT_NE(ReadFile(path).find("EDITED BY A"), std::string::npos);
  EXPECT_NE(ReadFile(path).find("COMMENT BY B"), std::string::npos);

  saveFromOther("EDITED AGAIN");
  saveHere(MsgResult::Yes);
  ASSERT_FALSE(t.messages.shown.empty());
  EXPECT_EQ(t.messages.shown[0].text, ChangedOnDiskQuestion(path));
  EXPECT_EQ(ReadFile(path).find("EDITED AGAIN"), std::string::npos);
  EXPECT_NE(ReadFile(path).find("COMMENT BY B"), std::string::npos);
}

// Two instances on one file, this one without changes of its own: before Run Simulation or
// Check File it reads again what the other one saved, and says so, so that the run's results
// and the check's findings belong to the input its screens show. With changes of its own it asks
// to save them first, as before.
TEST_F(Opening, RunOrCheckAfterAnotherInstanceSavedReadsTheFileAgain) {
  const std::string path = (project / "SampleDam.OVC").string();
  const auto saveFromOther = [&](const std::string& id) {
    deck::Project other;
    deck::RecordingUi ui;
    ASSERT_TRUE(deck::OpenControlFile(other, path, ui));
    other.frmProjectInformation.txtWatershedID = id;
    ASSERT_TRUE(deck::BuildControlDeck(other, path, ui));
    ASSERT_TRUE(deck::WriteControlFile(other, path, ui));
  };
  for (const char* command : {"mnuBuildFile", "mnuCheckFile"}) {
    SCOPED_TRACE(command);
    saveFromOther(std::string("OTHER ") + command);
    t.messages.shown.clear();
    t.messages.answers = {MsgResult::No};  // "View?" of the check's warnings, if asked
    home->action(command)->trigger();
    Settle();
    ASSERT_FALSE(t.messages.shown.empty());
    EXPECT_EQ(t.messages.shown[0].text, ChangedOnDiskNotice(path));
    for (const auto& m : t.messages.shown)
      EXPECT_NE(m.text, "Do you want to save changes before building?");
    EXPECT_EQ(t.project().frmProjectInformation.txtWatershedID.substr(0, 6), "OTHER ");
    EXPECT_EQ(t.project().CurrentControlFile, path);
  }
  EXPECT_NE(ReadFile(project / "SampleDam.OUT").find("OTHER mnuBuildFile"), std::string::npos);

  // Changes of its own: the save question, not a silent reload that would drop them.
  saveFromOther("OTHER AGAIN");
  t.project().frmProjectInformation.txtComments = "MINE";
  t.messages.shown.clear();
  t.messages.answers = {MsgResult::Cancel};
  home->action("mnuBuildFile")->trigger();
  Settle();
  ASSERT_EQ(t.messages.shown.size(), 1u);
  EXPECT_EQ(t.messages.shown[0].text, "Do you want to save changes before building?");
  EXPECT_EQ(t.project().frmProjectInformation.txtComments, "MINE");
}

}  // namespace
}  // namespace orvane::gui
