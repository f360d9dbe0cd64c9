// The whole program's windows opened the way a user opens them, under the offscreen platform:
// through the form registry and the menus, never by sizing or activating a window directly.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QListWidget>
#include <QMainWindow>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QTabBar>
#include <QTabWidget>
#include <QTimer>
#include <functional>
#include <map>
#include <set>

#include "gui/core/project_folders.h"
#include "gui/platform/geometry.h"
#include "gui/platform/program_folder.h"
#include "gui/platform/testing.h"
#include "gui/plot/settings_windows.h"
#include "gui/shell/frame.h"
#include "gui/shell/home.h"
#include "gui/shell/window_list.h"
#include "gui/summary/aux_summary_window.h"
#include "gui/summary/summary_table_window.h"
#include "gui/summary/summary_windows.h"
#include "gui/viewer/editor.h"
#include "testsupport/testsupport.h"

namespace orvane::gui {
namespace {

namespace fs = std::filesystem;
using orvane::testing::TempDir;
using orvane::testing::WriteFile;

const fs::path kExamples = fs::path(ORVANE_SOURCE_DIR) / "examples";

// A project "Lake" open in the frame with the example dam's control file, the program folder
// the build's own.
struct Opening : ::testing::Test {
  void SetUp() override {
    SetProgramFolder(ORVANE_BIN_DIR);
    plot::HomeScreenHook() = [this] { t.forms().Show("frmOrvane"); };
    frame = new MainFrame(t);
    ASSERT_TRUE(frame->Startup(""));
    project = temp.path() / "Lake";
    fs::create_directories(project);
    WriteFile(project / "owner", shell::kMarkerText);
    WriteFile(project / "SUMMARY.IDE", shell::InitialSummarySelection(40, 35));
    ASSERT_TRUE(frame->OpenProjectDirectory(project.string()));
    home = dynamic_cast<HomeScreen*>(t.forms().Find("frmOrvane"));
    ASSERT_NE(home, nullptr);
    fs::copy_file(kExamples / "SampleDam/SampleDam.OVC", project / "SampleDam.OVC");
    t.files->Answer((project / "SampleDam.OVC").string());
    home->OpenFile();
    ASSERT_EQ(t.project().CurrentControlFile, (project / "SampleDam.OVC").string());
    // A modal dialog that a command opens is cancelled as soon as it shows.
    closer = new QTimer;
    QObject::connect(closer, &QTimer::timeout, [] {
      if (QWidget* m = QApplication::activeModalWidget()) m->close();
    });
    closer->start(20);
  }
  void TearDown() override {
    delete closer;
    delete frame;
    plot::HomeScreenHook() = nullptr;
    fs::current_path(cwd);
    SetProgramFolder({});
  }
  static void Settle() {
    for (int i = 0; i < 3; ++i) QApplication::processEvents();
  }
  // The visible entries 1 to 5 of a screen window's Windows menu.
  static std::vector<bool> Listed(QWidget* window) {
    std::vector<bool> v;
    auto* menu = window ? window->findChild<WindowsMenu*>("mnuWindows") : nullptr;
    if (menu == nullptr) return v;
    for (int i = 1; i <= 5; ++i) v.push_back(menu->element(i)->isVisible());
    return v;
  }

  fs::path cwd = fs::current_path();
  TempDir temp{"orvane_opening"};
  TestPlatform t;
  MainFrame* frame = nullptr;
  HomeScreen* home = nullptr;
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

// Options > Specify Colors / Specify Lines open the settings windows and leave for the home
// screen.
TEST_F(Opening, SettingsWindowsOfTheHomeScreenReturnToIt) {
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
  // The walk reached the windows with menus of their own.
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

// The first cell whose text begins with prefix, as (row, column); (-1, -1) when none does.
std::pair<int, int> CellStartingWith(const summary::GridModel& g, const std::string& prefix) {
  for (int r = 0; r < g.rows; ++r)
    for (int c = 0; c < g.cols; ++c)
      if (g.cells[r][c].rfind(prefix, 0) == 0) return {r, c};
  return {-1, -1};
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
  WriteFile(other / "owner", shell::kMarkerText);
  WriteFile(other / "SUMMARY.IDE", shell::InitialSummarySelection(40, 35));
  for (const char* f : {"RavenCreek.OVC", "RavenCreek.AS1"})
    fs::copy_file(kExamples / "RavenCreek" / f, project / f);
  // The example dam's file is not saved first; the sampled example is built as it stands.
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
    auto* h = dynamic_cast<HomeScreen*>(t.forms().Find("frmOrvane"));
    ASSERT_NE(h, nullptr);
    h->action("mnuSummaryTable")->trigger();
    Settle();
    auto* table = dynamic_cast<SummaryTable*>(t.forms().Find("frmSummaryTable"));
    ASSERT_NE(table, nullptr);
    const auto [row, col] = CellStartingWith(table->model(SummaryTable::kDamSum), "RavenCreek");
    ASSERT_GE(row, 0);
    table->ClickCell(SummaryTable::kDamSum, row, col);
    ASSERT_TRUE(table->button("cmdView1")->isEnabled())
        << row << "," << col << " " << t.state().SelectedEntry << " "
        << table->model(SummaryTable::kDamSum).cells[row][col];
    table->button("cmdView1")->click();
    Settle();
    auto* aux = dynamic_cast<AuxSummaryTable*>(t.forms().Find("frmAuxSummaryTable"));
    ASSERT_NE(aux, nullptr);
    const auto [r, c] = CellStartingWith(aux->model(AuxSummaryTable::kMetaSum), "RavenCreek1_");
    ASSERT_GE(r, 0);
    aux->ClickCell(AuxSummaryTable::kMetaSum, r, c);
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

}  // namespace
}  // namespace orvane::gui
