// The one gate of the user's input, through the real program's windows under the offscreen
// platform: the example dam open in the frame, the pages reached as the user reaches them, keys
// and clicks on the real widgets.
#include <gtest/gtest.h>

#include <QAbstractScrollArea>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <functional>
#include <set>
#include <sstream>

#include "gui/core/project_folders.h"
#include "gui/input_dam/conduit_page.h"
#include "gui/input_spillway/aux_windows.h"
#include "gui/platform/grid_testing.h"
#include "gui/platform/program_folder.h"
#include "gui/platform/testing.h"
#include "gui/shell/frame.h"
#include "gui/shell/home.h"
#include "gui/uncertainty/dist_window.h"
#include "testsupport/testsupport.h"

namespace orvane::gui {
namespace {

namespace fs = std::filesystem;
using deck::MsgResult;
using orvane::testing::TempDir;
using orvane::testing::WriteFile;

const fs::path kExamples = fs::path(ORVANE_SOURCE_DIR) / "examples";

// The lines one fingerprint has and the other has not, for a failure's message.
std::string FingerprintDiff(const std::string& a, const std::string& b) {
  std::istringstream sa(a), sb(b);
  std::set<std::string> la, lb;
  for (std::string l; std::getline(sa, l);) la.insert(l);
  for (std::string l; std::getline(sb, l);) lb.insert(l);
  std::string diff;
  for (const auto& l : la)
    if (!lb.count(l)) diff += "- " + l + "\n";
  for (const auto& l : lb)
    if (!la.count(l)) diff += "+ " + l + "\n";
  return diff;
}

void Settle() {
  for (int i = 0; i < 4; ++i) QApplication::processEvents();
}

// The example dam open in the shown, active frame of a project "Lake".
struct Gate : ::testing::Test {
  void SetUp() override {
    SetProgramFolder(ORVANE_BIN_DIR);
    frame = new MainFrame(t);
    ASSERT_TRUE(frame->Startup(""));
    project = temp.path() / "Lake";
    fs::create_directories(project);
    WriteFile(project / "owner", core::kMarkerText);
    WriteFile(project / "SUMMARY.IDE", core::InitialSummarySelection(40, 35));
    ASSERT_TRUE(frame->OpenProjectDirectory(project.string()));
    home = dynamic_cast<HomeScreen*>(t.forms().Find("frmOrvane"));
    ASSERT_NE(home, nullptr);
    // The frame on show, as the program opens files in it.
    frame->resize(1300, 950);
    frame->show();
    QApplication::setActiveWindow(frame);
    ASSERT_TRUE(QTest::qWaitForWindowActive(frame));
    fs::copy_file(kExamples / "SampleDam/SampleDam.OVC", project / "SampleDam.OVC");
    t.files->Answer((project / "SampleDam.OVC").string());
    home->OpenFile();
    Settle();
    ASSERT_EQ(t.project().CurrentControlFile, (project / "SampleDam.OVC").string());
    opened = deck::InputFingerprint(t.project());
    t.forms().Hide("frmProjectInformation");
    t.forms().Show("frmOrvane");
    Settle();
    t.messages.shown.clear();
  }
  void TearDown() override {
    t.state().AppClosing = true;
    delete frame;
    fs::current_path(cwd);
    SetProgramFolder({});
  }

  // The page shown, as the error table and the wizard show it.
  QWidget* ShowPage(const std::string& form) {
    t.forms().Show(form);
    // The home screen hides as its Next and the error table's commands hide it.
    t.forms().Hide("frmOrvane");
    Settle();
    return t.forms().Find(form);
  }
  static void Click(QWidget* w) {
    QTest::mouseClick(w, Qt::LeftButton, {}, w->rect().center());
    Settle();
  }
  // A button pressed by its Alt key: clicked without taking the focus.
  static void Press(QPushButton* b) {
    b->click();
    Settle();
  }
  static void Key(QWidget* w, Qt::Key key, Qt::KeyboardModifiers mods = {}) {
    QTest::keyClick(w, key, mods);
    Settle();
  }
  // The box clicked (its text selected as the page does) and the text typed over it.
  static void TypeInto(QLineEdit* box, const char* text) {
    Click(box);
    box->selectAll();
    QTest::keyClicks(box, text);
    Settle();
  }
  // The principal spillway type page reached with Next from the hydrograph page's place in the
  // wizard, a type clicked, Next clicked: the conduit page as the user opens it.
  inputdam::ConduitPage* OpenConduit(const char* option) {
    QWidget* type = ShowPage("frmPSType");
    Click(type->findChild<QRadioButton*>(option));
    Click(type->findChild<QPushButton*>("cmdNext"));
    auto* page = dynamic_cast<inputdam::ConduitPage*>(t.forms().Find("frmPSConduit"));
    if (page == nullptr || !t.forms().IsVisible("frmPSConduit")) return nullptr;
    return page;
  }
  void SelectTab(QTabWidget* tabs, int index) {
    QTabBar* bar = tabs->tabBar();
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(index).center());
    Settle();
  }
  std::vector<std::string> Messages() const {
    std::vector<std::string> texts;
    for (const auto& m : t.messages.shown) texts.push_back(m.text);
    return texts;
  }
  // The first box of the page's tab order that is shown.
  static QLineEdit* FirstBox(QWidget* page) {
    for (QLineEdit* b : page->findChildren<QLineEdit*>())
      if (b->isVisible() && b->isEnabled()) return b;
    return nullptr;
  }
  // Another example opened in place of the sample dam (File > Open File of the home screen).
  void OpenExample(const std::string& name) {
    const fs::path file = project / (name + ".OVC");
    fs::copy_file(kExamples / name / (name + ".OVC"), file);
    t.messages.answers = {MsgResult::No};
    t.files->Answer(file.string());
    t.forms().Show("frmOrvane");
    home->OpenFile();
    Settle();
    t.messages.answers.clear();
    ASSERT_EQ(t.project().CurrentControlFile, file.string());
    for (const std::string& form : t.forms().LoadedNames())
      if (form != "frmOrvane") t.forms().Hide(form);
    t.forms().Show("frmOrvane");
    Settle();
    t.messages.shown.clear();
  }
  // The grid view of a page over `grid`.
  static GridView* GridOf(QWidget* page, const deck::TextGrid* grid) {
    for (GridView* v : page->findChildren<GridView*>())
      if (v->gridModel()->grid() == grid) return v;
    return nullptr;
  }
  static QAction* MenuAction(QMenu* menu, const char* name) {
    for (QAction* a : menu->actions())
      if (a->objectName() == name) return a;
    return nullptr;
  }

  fs::path cwd = fs::current_path();
  TempDir temp{"orvane_gate"};
  TestPlatform t;
  MainFrame* frame = nullptr;
  HomeScreen* home = nullptr;
  fs::path project;
  std::string opened;
};

// Every way out of a box or a page runs the box's check: the message shows once, the page stays,
// the refused box is emptied and keeps the focus (on its tab), and nothing of the value reaches
// the model. Both checks of the conduit page, on both of its tabs.
TEST_F(Gate, EveryWayOutOfTheConduitPageRunsTheBoxsCheck) {
  struct Value {
    const char* option;
    const char* box;
    int tab;
    const char* typed;
    const char* message;
    std::string deck::frmPSConduit::*field;
  };
  const Value values[] = {
      {"optSingleCir", "txtWeirLength", 0, "0", "Weir Length must be greater than 0.",
       &deck::frmPSConduit::txtWeirLength},
      {"optHood", "txtNumOfConduit", 1, "0.5", "Minimum Number Of Conduits is 1.",
       &deck::frmPSConduit::txtNumOfConduit},
  };
  using Page = inputdam::ConduitPage;
  struct Path {
    const char* name;
    std::function<void(Gate&, Page&, QLineEdit*)> leave;
  };
  const Path paths[] = {
      {"Enter", [](Gate&, Page&, QLineEdit* b) { Key(b, Qt::Key_Return); }},
      {"Tab", [](Gate&, Page&, QLineEdit* b) { Key(b, Qt::Key_Tab); }},
      {"click on another box",
       [](Gate&, Page& p, QLineEdit* b) {
         for (const char* other : {"txtManning", "txtHighStageCrest"})
           if (p.box(other)->isVisible() && p.box(other) != b) return Click(p.box(other));
       }},
      {"click on Next", [](Gate&, Page& p, QLineEdit*) { Click(p.cmdNext); }},
      // A button's Alt key presses it and leaves the focus in the box (the offscreen platform
      // matches no mnemonic of an MDI child, so the press is made directly).
      {"Alt+N", [](Gate&, Page& p, QLineEdit*) { Press(p.cmdNext); }},
      {"click on Previous", [](Gate&, Page& p, QLineEdit*) { Click(p.cmdPrev); }},
      {"Alt+P", [](Gate&, Page& p, QLineEdit*) { Press(p.cmdPrev); }},
      {"click on Home", [](Gate&, Page& p, QLineEdit*) { Click(p.cmdHome); }},
      {"Alt+M", [](Gate&, Page& p, QLineEdit*) { Press(p.cmdHome); }},
      {"the close box",
       [](Gate& g, Page&, QLineEdit*) {
         g.t.forms().SubWindow("frmPSConduit")->close();
         Settle();
       }},
      {"the frame's File > Exit",
       [](Gate& g, Page&, QLineEdit*) {
         MenuAction(g.frame->fileMenu(), "mnuExit")->trigger();
         Settle();
       }},
      {"a click in another window",
       [](Gate& g, Page&, QLineEdit*) {
         // The home screen shown beside the page (Tile), its file list clicked.
         g.t.forms().Find("frmOrvane")->parentWidget()->show();
         Click(g.t.forms().Find("frmOrvane")->findChild<QPushButton*>("cmdNext"));
       }},
  };
  for (const Value& v : values) {
    for (const Path& path : paths) {
      SCOPED_TRACE(std::string(v.box) + ", " + path.name);
      Page* page = OpenConduit(v.option);
      ASSERT_NE(page, nullptr);
      QLineEdit* box = page->box(v.box);
      SelectTab(page->SSTab1, v.tab);
      TypeInto(box, v.typed);
      ASSERT_EQ(box->text().toStdString(), v.typed);
      // The page's own tab moved away first for the paths that do not start in the box.
      t.messages.shown.clear();
      path.leave(*this, *page, box);
      EXPECT_EQ(Messages(), std::vector<std::string>{v.message});
      EXPECT_TRUE(t.forms().IsVisible("frmPSConduit"));
      EXPECT_TRUE(frame->isVisible());
      EXPECT_EQ(page->SSTab1->currentIndex(), v.tab);
      EXPECT_EQ(QApplication::focusWidget(), box);
      EXPECT_EQ(t.forms().area()->activeSubWindow(), t.forms().SubWindow("frmPSConduit"));
      EXPECT_EQ(box->text().toStdString(), "");
      EXPECT_EQ(t.project().frmPSConduit.*(v.field), "");
      // The emptied box passes: the page moves on at the next click.
      t.messages.shown.clear();
      Click(page->cmdNext);
      EXPECT_TRUE(Messages().empty());
      EXPECT_FALSE(t.forms().IsVisible("frmPSConduit"));
      for (const std::string& name : t.forms().LoadedNames())
        if (name != "frmOrvane") t.forms().Hide(name);
      t.forms().Show("frmOrvane");
      Settle();
    }
  }
}

// Leaving the box for another MDI child (a click on one of its controls or its title bar, or the
// area's Ctrl+Tab to the next child) runs the check once, and the refused box keeps the focus
// with its page the active child, as on every other way out.
TEST_F(Gate, LeavingForAnotherWindowGivesTheRefusedBoxTheFocusBack) {
  const auto clickOn = [](const char* name) {
    return [name](QWidget* other, QLineEdit*) {
      QWidget* w = other->findChild<QWidget*>(name);
      if (auto* grid = qobject_cast<QAbstractScrollArea*>(w)) w = grid->viewport();
      ASSERT_NE(w, nullptr);
      ASSERT_TRUE(w->isVisible());
      Click(w);
    };
  };
  struct Path {
    const char* form;
    const char* name;
    std::function<void(QWidget*, QLineEdit*)> leave;
    bool hydrograph = false;  // the refused box on the hydrograph page, not the conduit page
  };
  const Path paths[] = {
      {"frmOrvane", "a click on its Next", clickOn("cmdNext")},
      {"frmSummaryTable", "a click on its grid", clickOn("damSum")},
      {"frmSummaryTable", "a click on a button", clickOn("cmdSumGraph")},
      {"frmStructureTable", "a click on another page's box", clickOn("txtStartRouting")},
      {"frmSummaryTable", "a click on its title bar",
       [](QWidget* other, QLineEdit*) {
         QWidget* sub = other->parentWidget();
         QTest::mouseClick(sub, Qt::LeftButton, {},
                           QPoint(sub->width() / 2, sub->contentsMargins().top() / 2));
         Settle();
       }},
      // Ctrl+Tab: the area activates the next child when Ctrl is let go (the offscreen
      // platform does not deliver the area's key handling, so its command runs directly).
      {"frmSummaryTable", "Ctrl+Tab",
       [](QWidget* other, QLineEdit*) {
         auto* sub = static_cast<QMdiSubWindow*>(other->parentWidget());
         sub->mdiArea()->activateNextSubWindow();
         if (sub->mdiArea()->activeSubWindow() != sub) sub->mdiArea()->activateNextSubWindow();
         Settle();
       }},
  };
  const Path hydroPaths[] = {{paths[5].form, paths[5].name, paths[5].leave, true},
                             {paths[1].form, paths[1].name, paths[1].leave, true}};
  std::vector<const Path*> all;
  for (const Path& p : paths) all.push_back(&p);
  for (const Path& p : hydroPaths) all.push_back(&p);
  for (const Path* pp : all) {
    const Path& path = *pp;
    const char* form = path.hydrograph ? "frmHydrographData" : "frmPSConduit";
    SCOPED_TRACE(std::string(form) + " to " + path.form + ", " + path.name);
    // The other window shown first, then the page over it, both on show.
    t.forms().Show(path.form);
    Settle();
    QWidget* page = nullptr;
    QLineEdit* box = nullptr;
    const auto showOther = [&] {
      t.forms().SubWindow(path.form)->show();
      Settle();
    };
    if (path.hydrograph) {
      page = ShowPage(form);
      showOther();
      box = page->findChild<QLineEdit*>("txtConst");
    } else {
      auto* conduit = OpenConduit("optSingleCir");
      ASSERT_NE(conduit, nullptr);
      showOther();
      SelectTab(conduit->SSTab1, 0);
      page = conduit;
      box = conduit->box("txtWeirLength");
    }
    ASSERT_NE(box, nullptr);
    TypeInto(box, "0");
    t.messages.shown.clear();
    path.leave(t.forms().Find(path.form), box);
    EXPECT_EQ(Messages(), std::vector<std::string>{
                              path.hydrograph ? "Constant time increment must greater than 0."
                                              : "Weir Length must be greater than 0."});
    EXPECT_TRUE(t.forms().IsVisible(form));
    EXPECT_EQ(t.forms().area()->activeSubWindow(), t.forms().SubWindow(form));
    EXPECT_EQ(QApplication::focusWidget(), box);
    // The page's keys are its own again: Tab leaves the emptied box, which passes.
    t.messages.shown.clear();
    Key(box, Qt::Key_Tab);
    EXPECT_TRUE(Messages().empty());
    EXPECT_TRUE(page->isAncestorOf(QApplication::focusWidget()));
    for (const std::string& name : t.forms().LoadedNames())
      if (name != "frmOrvane") t.forms().Hide(name);
    t.forms().Show("frmOrvane");
    Settle();
  }
}

// A change of tab leaves the box too: its check runs, the refused value keeps the page on the
// box's tab with the focus in the box.
TEST_F(Gate, AChangeOfTabLeavesTheBox) {
  auto* page = OpenConduit("optSingleCir");
  ASSERT_NE(page, nullptr);
  QLineEdit* box = page->box("txtWeirLength");
  SelectTab(page->SSTab1, 0);
  TypeInto(box, "0");
  t.messages.shown.clear();
  SelectTab(page->SSTab1, 2);
  EXPECT_EQ(Messages(), std::vector<std::string>{"Weir Length must be greater than 0."});
  EXPECT_EQ(page->SSTab1->currentIndex(), 0);
  EXPECT_EQ(QApplication::focusWidget(), box);
  EXPECT_TRUE(t.forms().IsVisible("frmPSConduit"));
}

// An edit counts however the page was reached (the error table shows pages directly, not by
// Next) and whatever box it was in: File > Exit and Run > Check File of the home screen ask to
// save. Walking the pages without typing asks nothing.
TEST_F(Gate, AnEditOnAPageReachedDirectlyIsAChange) {
  struct Edit {
    const char* page;
    const char* box;
    const char* typed;
  };
  const Edit edits[] = {
      {"frmStructureTable", "txtStartRouting", "1020"},
      {"frmPSConduit", "txtWeirLength", "12"},
      {"Properties", nullptr, "7"},
  };
  const char* exitQuestion = "Do you want to save changes to the current file before exiting?";
  const char* checkQuestion =
      "Do you want to save changes to the current file before checking integrity?";
  // Every page shown and left untouched: no question.
  for (const char* form :
       {"frmProjectInformation", "Properties", "frmDamSurface", "frmStructureTable",
        "frmHydrographData", "frmPSType", "frmPSConduit", "frmPSRatingTable", "frmAuxSpillways"})
    ShowPage(form);
  t.forms().Show("frmOrvane");
  Settle();
  EXPECT_FALSE(home->HasUnsavedInput())
      << FingerprintDiff(opened, deck::InputFingerprint(t.project()));
  for (const Edit& e : edits) {
    SCOPED_TRACE(e.page);
    home->RecordSaved(t.project().CurrentControlFile, std::nullopt);
    QWidget* page = ShowPage(e.page);
    ASSERT_NE(page, nullptr);
    QLineEdit* box = e.box ? page->findChild<QLineEdit*>(e.box) : FirstBox(page);
    ASSERT_NE(box, nullptr);
    TypeInto(box, e.typed);
    Key(box, Qt::Key_Tab);
    Click(page->findChild<QPushButton*>("cmdHome"));
    ASSERT_TRUE(t.forms().IsVisible("frmOrvane"));
    t.messages.shown.clear();
    t.messages.answers = {MsgResult::Cancel, MsgResult::Cancel};
    home->action("mnuExit")->trigger();
    Settle();
    home->action("mnuCheckFile")->trigger();
    Settle();
    EXPECT_EQ(Messages(), (std::vector<std::string>{exitQuestion, checkQuestion}));
    EXPECT_TRUE(frame->isVisible());
  }
}

// Enter moves on as the pages say: on a type option to Next, and Enter on Next presses it; in
// the count of auxiliary spillways to the first label box.
TEST_F(Gate, EnterMovesOnAndPressesTheButtonItReached) {
  QWidget* type = ShowPage("frmPSType");
  auto* hood = type->findChild<QRadioButton*>("optHood");
  Click(hood);
  Key(hood, Qt::Key_Return);
  auto* next = type->findChild<QPushButton*>("cmdNext");
  EXPECT_EQ(QApplication::focusWidget(), next);
  Key(next, Qt::Key_Return);
  EXPECT_FALSE(t.forms().IsVisible("frmPSType"));
  EXPECT_TRUE(t.forms().IsVisible("frmPSConduit"));

  auto* aux = dynamic_cast<inputspillway::AuxSpillwaysWindow*>(ShowPage("frmAuxSpillways"));
  ASSERT_NE(aux, nullptr);
  Click(aux->cmbAuxSpillways);
  aux->cmbAuxSpillways->lineEdit()->selectAll();
  QTest::keyClicks(aux->cmbAuxSpillways, "2");
  Key(aux->cmbAuxSpillways, Qt::Key_Return);
  EXPECT_EQ(QApplication::focusWidget(), aux->txtsway[0]);
  QTest::keyClicks(QApplication::focusWidget(), "Main");
  EXPECT_EQ(aux->txtsway[0]->text().toStdString(), "Main");
  EXPECT_EQ(aux->cmbAuxSpillways->currentText().toStdString(), "2");
}

// An Alt+letter that nothing of the page answers never types into the box that has the focus.
TEST_F(Gate, AnAltLetterNobodyTakesTypesNothing) {
  struct Case {
    const char* page;
    std::function<QWidget*(QWidget*)> focus;
    Qt::Key key;
  };
  const Case cases[] = {
      {"Properties", [](QWidget* p) -> QWidget* { return FirstBox(p); }, Qt::Key_O},
      {"frmAuxSpillways",
       [](QWidget* p) {
         return static_cast<QWidget*>(
             static_cast<inputspillway::AuxSpillwaysWindow*>(p)->cmbAuxSpillways);
       },
       Qt::Key_Q},
      {"frmStructureTable", [](QWidget* p) { return p->findChild<QWidget*>("grdTable"); },
       Qt::Key_K},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.page);
    QWidget* page = ShowPage(c.page);
    QWidget* w = c.focus(page);
    ASSERT_NE(w, nullptr);
    Click(w);
    const std::string before = deck::InputFingerprint(t.project());
    Key(QApplication::focusWidget(), c.key, Qt::AltModifier);
    EXPECT_EQ(deck::InputFingerprint(t.project()), before);
    EXPECT_TRUE(t.forms().IsVisible(c.page));
  }
}

// A page reached from the error table (or any other way) has the focus, so that its keys (its
// buttons' Alt keys, which an MDI child answers only while the focus is in it) work at once.
TEST_F(Gate, APageReachedWithoutAClickHasTheFocusAndItsKeys) {
  // The error table's way: the page shown over the table, the table hidden after it.
  t.forms().Show("frmErrorTable");
  Settle();
  t.forms().Show("frmStructureTable");
  t.forms().Hide("frmErrorTable");
  Settle();
  QWidget* page = t.forms().Find("frmStructureTable");
  QWidget* focus = QApplication::focusWidget();
  ASSERT_NE(focus, nullptr);
  EXPECT_TRUE(page->isAncestorOf(focus));
  // Next reached the same way: its page has the focus too.
  Key(focus, Qt::Key_Tab);
  Press(page->findChild<QPushButton*>("cmdNext"));
  QWidget* next = t.forms().Find("frmHydrographData");
  ASSERT_TRUE(t.forms().IsVisible("frmHydrographData"));
  ASSERT_NE(QApplication::focusWidget(), nullptr);
  EXPECT_TRUE(next->isAncestorOf(QApplication::focusWidget()));
}

// A cell edit ends with its page, whichever way the page is left: the digit typed stays in the
// cell, and once the page is reached again (without a click) the next digit typed into the
// grid replaces the cell instead of being added to it. Every input grid of the pages (the
// spillway's on the example with two spillways), by Next, Previous and Home (clicked or by their
// Alt keys), the close box, and another window in front that shows the page again (the error
// table's and the Windows menu's way).
TEST_F(Gate, LeavingAPageEndsTheCellEdit) {
  OpenExample("MapleRun");
  deck::Project& p = t.project();
  // The spillway's profile is kept in its record while its page is away.
  const std::string* noRecord = nullptr;
  struct GridCase {
    const char* form;
    int spillway;
    deck::TextGrid* grid;
    const std::string* record;  // where the cell is kept while the page is away, if not the grid
  } grids[] = {
      {"frmPSRatingTable", 0, &p.frmPSRatingTable.grdTable, noRecord},
      {"frmStructureTable", 0, &p.frmStructureTable.grdTable, noRecord},
      {"frmDamSurface", 0, &p.frmDamSurface.grdTable, noRecord},
      {"frmHydrographData", 0,
       p.frmHydrographData.optConst() ? &p.frmHydrographData.grdTable
                                      : &p.frmHydrographData.varTable,
       noRecord},
      {"frmAuxRatingTable", 1, &p.frmAuxRatingTable.grdTable[1], noRecord},
      {"frmAuxSpillwayProfile", 0, &p.frmAuxSpillwayProfile.grdProfile,
       &p.AuxSpillwayRecords[0].Profile[0][0]},
  };
  struct Way {
    const char* name;
    std::function<void(pagekit::InputPage*)> leave;
  } ways[] = {
      {"Next clicked", [](pagekit::InputPage* pg) { Click(pg->cmdNext); }},
      {"Previous by its Alt key", [](pagekit::InputPage* pg) { Press(pg->cmdPrev); }},
      {"Home by its Alt key", [](pagekit::InputPage* pg) { Press(pg->cmdHome); }},
      {"Home clicked", [](pagekit::InputPage* pg) { Click(pg->cmdHome); }},
      {"the close box",
       [](pagekit::InputPage* pg) {
         pg->parentWidget()->close();
         Settle();
       }},
      {"another window in front",
       [this](pagekit::InputPage*) {
         t.forms().Show("frmErrorTable");
         Settle();
       }},
  };
  for (const GridCase& g : grids) {
    for (const Way& way : ways) {
      SCOPED_TRACE(std::string(g.form) + ", " + way.name);
      p.CurrentSpillway = static_cast<int16_t>(g.spillway);
      auto* page = dynamic_cast<pagekit::InputPage*>(ShowPage(g.form));
      ASSERT_NE(page, nullptr);
      GridView* view = GridOf(page, g.grid);
      ASSERT_NE(view, nullptr);
      ASSERT_TRUE(view->isVisible());
      ClickCell(view, 1, 1);
      ASSERT_TRUE(view->hasFocus());
      QTest::keyClicks(view, "7");
      Settle();
      ASSERT_EQ(g.grid->Get(1, 1), "7");
      way.leave(page);
      // Nothing typed is lost.
      EXPECT_EQ(g.record != nullptr && !t.forms().IsVisible(g.form) ? *g.record : g.grid->Get(1, 1),
                "7");
      // Reached again as the error table and the Windows menu reach it; the grid entered by
      // the keyboard where the page's caret is elsewhere.
      for (const std::string& form : t.forms().LoadedNames())
        if (form != "frmOrvane" && form != g.form) t.forms().Hide(form);
      p.CurrentSpillway = static_cast<int16_t>(g.spillway);
      ShowPage(g.form);
      ASSERT_TRUE(t.forms().IsVisible(g.form));
      if (QApplication::focusWidget() != view) view->setFocus(Qt::TabFocusReason);
      Settle();
      ASSERT_EQ(QApplication::focusWidget(), view);
      EXPECT_EQ(view->cursor().row, 1);
      EXPECT_EQ(view->cursor().col, 1);
      EXPECT_TRUE(CellLooksSelected(view, 1, 1));
      QTest::keyClicks(view, "5");
      Settle();
      EXPECT_EQ(g.grid->Get(1, 1), "5");
      t.forms().Hide(g.form);
      t.forms().Show("frmOrvane");
      Settle();
    }
  }
}

// The eroding spillway of the example and a second surface spillway "WEST" without an analysis,
// with a profile of its own, as the control file of the project "Lake".
void WriteTwoSpillwayFile(const fs::path& to) {
  std::string text = orvane::testing::ReadFile(kExamples / "RavenCreek/RavenCreek.OVC");
  const std::string east = "ASSURFACE 1EAST     3.0       60.0     11.0       280.0\r\n";
  const std::size_t at = text.find(east);
  ASSERT_NE(at, std::string::npos);
  const std::size_t end = text.find("ENDTABLE\r\n", at);
  ASSERT_NE(end, std::string::npos);
  const std::string west =
      "ASSURFACE 2WEST     3.0       40.0     01.0       200.0\r\n"
      "          -50.0     626.0     5.0       0.85      1                   \r\n"
      "          0.0       628.0     5.0       0.85      1                   \r\n"
      "          60.0      624.0     5.0       0.85      1                   \r\n"
      "          200.0     600.0                                             \r\n"
      "ENDTABLE\r\n";
  text.insert(end + 10, west);
  WriteFile(to, text);
}

// Walking the auxiliary spillway screens of every spillway, their material on show, changes
// no input: Home and New File ask nothing. An edit of a grid that shows a material's or a
// spillway's record is a change, whichever spillway's screen it was typed on.
TEST_F(Gate, WalkingTheSpillwayScreensIsNoChange) {
  const fs::path file = project / "TwoWays.OVC";
  WriteTwoSpillwayFile(file);
  fs::copy_file(kExamples / "RavenCreek/RavenCreek.AS1", project / "TwoWays.AS1");
  t.messages.answers = {MsgResult::No};
  t.files->Answer(file.string());
  home->OpenFile();
  Settle();
  t.messages.answers.clear();
  ASSERT_EQ(t.project().CurrentControlFile, file.string());
  ASSERT_EQ(t.project().AuxSpillwayCount, 2);
  // The screens of spillways 1 to last walked with Next, Home on the last one.
  auto walk = [this](int last, int editSpillway, int grid) {
    for (const std::string& form : t.forms().LoadedNames())
      if (form != "frmOrvane") t.forms().Hide(form);
    QWidget* aux = ShowPage("frmAuxSpillways");
    Click(aux->findChild<QPushButton*>("cmdNext"));
    for (int s = 0; s <= last; ++s) {
      auto* page =
          dynamic_cast<inputspillway::AuxProfileWindow*>(t.forms().Find("frmAuxSpillwayProfile"));
      ASSERT_NE(page, nullptr);
      ASSERT_TRUE(t.forms().IsVisible("frmAuxSpillwayProfile"));
      ASSERT_EQ(t.project().CurrentSpillway, s);
      if (s == 0) SelectTab(page->SSTab1, 2);  // the geology page: material 1 on show
      if (s == editSpillway) {
        GridView* view = grid == 3 ? page->grdTable : page->grdProfile;
        ASSERT_TRUE(view->isVisible());
        ClickCell(view, 2, 1);
        QTest::keyClicks(view, "631");
        Key(view, Qt::Key_Return);
      }
      if (s == 0) SelectTab(page->SSTab1, 0);
      Click(s < last ? page->cmdNext : page->cmdHome);
    }
    ASSERT_TRUE(t.forms().IsVisible("frmOrvane"));
  };
  const std::string opened = deck::InputFingerprint(t.project());
  for (int last : {0, 1}) {
    SCOPED_TRACE(last == 0 ? "Home from EAST" : "Home from WEST");
    walk(last, -1, 0);
    EXPECT_FALSE(home->HasUnsavedInput())
        << FingerprintDiff(opened, deck::InputFingerprint(t.project()));
  }
  t.messages.shown.clear();
  t.messages.answers = {MsgResult::No};
  home->action("mnuNew")->trigger();
  Settle();
  EXPECT_TRUE(Messages().empty());
  const struct {
    const char* what;
    int spillway, grid;
    std::function<std::string()> kept;
  } edits[] = {
      {"the boundary of material 1 of EAST", 0, 3,
       [this] { return t.project().MaterialRecords[0][1].BoundaryPoints[1][0]; }},
      {"the profile of WEST", 1, 2,
       [this] { return t.project().AuxSpillwayRecords[1].Profile[1][0]; }},
  };
  for (const auto& e : edits) {
    SCOPED_TRACE(e.what);
    t.messages.answers = {MsgResult::No};
    t.files->Answer(file.string());
    home->OpenFile();
    Settle();
    t.messages.answers.clear();
    walk(e.spillway, e.spillway, e.grid);
    EXPECT_EQ(e.kept(), "631");
    EXPECT_TRUE(home->HasUnsavedInput());
    t.messages.shown.clear();
    t.messages.answers = {MsgResult::No};
    home->action("mnuNew")->trigger();
    Settle();
    EXPECT_EQ(Messages(), (std::vector<std::string>{"Do you want to save changes to the current "
                                                    "file before creating a new file?"}));
  }
}

// An input graph shows the file it was plotted from: a new file or another file opened closes
// it with the file's pages, whichever page plotted it.
TEST_F(Gate, AnotherFileClosesTheInputGraphs) {
  fs::copy_file(kExamples / "RavenCreek/RavenCreek.AS1", project / "RavenCreek.AS1");
  OpenExample("RavenCreek");
  const fs::path other = project / "Other.OVC";
  fs::copy_file(kExamples / "SampleDam/SampleDam.OVC", other);
  const struct {
    const char* page;
    const char* graph;
  } plots[] = {
      {"frmDamSurface", "STRfrmGraph"},
      {"frmStructureTable", "STRfrmStructureGraph"},
      {"frmPSRatingTable", "STRfrmGraph"},
      {"frmAuxSpillwayProfile", "STRfrmGraph"},
  };
  const struct {
    const char* name;
    std::function<void()> go;
  } ways[] = {
      {"New File",
       [this] {
         t.messages.answers = {MsgResult::No};
         home->action("mnuNew")->trigger();
       }},
      {"Open File",
       [&, this] {
         t.messages.answers = {MsgResult::No};
         t.files->Answer(other.string());
         home->action("mnuOpen")->trigger();
       }},
  };
  for (const auto& way : ways) {
    for (const auto& plot : plots) {
      SCOPED_TRACE(std::string(way.name) + " after the plot of " + plot.page);
      t.messages.answers = {MsgResult::No};
      t.files->Answer((project / "RavenCreek.OVC").string());
      t.forms().Show("frmOrvane");
      home->OpenFile();
      Settle();
      t.project().CurrentSpillway = 0;
      auto* page = dynamic_cast<pagekit::InputPage*>(ShowPage(plot.page));
      ASSERT_NE(page, nullptr);
      Click(page->findChild<QPushButton*>("cmdPlot"));
      ASSERT_TRUE(t.forms().IsVisible(plot.graph));
      Click(page->cmdHome);
      ASSERT_TRUE(t.forms().IsVisible("frmOrvane"));
      way.go();
      Settle();
      t.messages.answers.clear();
      EXPECT_FALSE(t.forms().IsLoaded(plot.graph));
    }
  }
}

// The distribution editor edits the record of the material it was opened for: a material
// deleted under it closes it unstored, a material inserted before it moves it with its record.
TEST_F(Gate, TheDistributionEditorKeepsToItsMaterial) {
  fs::copy_file(kExamples / "RavenCreek/RavenCreek.AS1", project / "RavenCreek.AS1");
  for (bool deleting : {true, false}) {
    SCOPED_TRACE(deleting ? "Delete Material" : "Insert Material");
    if (deleting)
      OpenExample("RavenCreek");
    else {
      t.messages.answers = {MsgResult::No};
      t.files->Answer((project / "RavenCreek.OVC").string());
      t.forms().Show("frmOrvane");
      home->OpenFile();
      Settle();
      t.messages.answers.clear();
    }
    const auto& recs = t.project().MaterialRecords[0];  // the records the file was read into
    ASSERT_EQ(recs[2].Description, "Silt");
    ASSERT_EQ(recs[3].Description, "Shale");
    const std::string shalePI = recs[3].PlasticityIndex, clayPI = recs[1].PlasticityIndex;
    Click(ShowPage("frmAuxSpillways")->findChild<QPushButton*>("cmdNext"));
    auto* page =
        dynamic_cast<inputspillway::AuxProfileWindow*>(t.forms().Find("frmAuxSpillwayProfile"));
    ASSERT_NE(page, nullptr);
    SelectTab(page->SSTab1, 2);
    Click(page->cmdNextMaterial);
    ASSERT_EQ(page->txtDescript->text(), "Silt");
    Click(page->propButton[0]);  // the plasticity index's distribution
    auto* dist = dynamic_cast<uncertainty::DistWindow*>(t.forms().Find("frmDist"));
    ASSERT_NE(dist, nullptr);
    ASSERT_TRUE(t.forms().IsVisible("frmDist"));
    ASSERT_EQ(dist->txtParam[0]->text(), "8");
    // Back on the page, with the editor kept in sight.
    t.forms().Show("frmAuxSpillwayProfile");
    Settle();
    if (deleting) {
      Click(page->cmdDeleteMaterial);
      ASSERT_EQ(recs[2].Description, "Shale");
      EXPECT_FALSE(t.forms().IsVisible("frmDist"));
      EXPECT_EQ(recs[2].PlasticityIndex, shalePI);
      // Shown again without a property button, its OK and its close box store nothing: the
      // record it was opened for is gone, and no other material takes its place.
      std::vector<std::string> before;
      for (const auto& r : recs) before.push_back(r.PlasticityIndex);
      for (const bool closeBox : {false, true}) {
        t.forms().Show("frmDist");
        Settle();
        if (closeBox)
          dist->close();
        else
          Click(dist->cmdOK);
        Settle();
        EXPECT_FALSE(t.forms().IsVisible("frmDist"));
        std::vector<std::string> after;
        for (const auto& r : recs) after.push_back(r.PlasticityIndex);
        EXPECT_EQ(after, before) << (closeBox ? "close box" : "OK");
      }
    } else {
      Click(page->cmdPreMaterial);
      Click(page->cmdInsertMaterial);  // a new material 1: the others move up
      ASSERT_EQ(recs[2].Description, "Lean clay");
      ASSERT_EQ(recs[3].Description, "Silt");
      ASSERT_TRUE(t.forms().IsVisible("frmDist"));
      TypeInto(dist->txtParam[0], "12");
      Click(dist->cmdOK);
      EXPECT_FALSE(t.forms().IsVisible("frmDist"));
      EXPECT_EQ(recs[3].PlasticityIndex, "12");
      EXPECT_EQ(recs[2].PlasticityIndex, clayPI);
      EXPECT_EQ(recs[4].PlasticityIndex, shalePI);
    }
    t.forms().Hide("frmDist");
    Click(page->cmdHome);
  }
}

}  // namespace
}  // namespace orvane::gui
