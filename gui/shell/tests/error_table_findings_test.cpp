// A finding leads the user to the field, in the whole program (every window library linked as
// OrvaneB links them): a project opened with File > Open Project and File > Open File, checked
// with Run > Check File or listed with View > Error Table, and a double click on a finding's
// row (or Edit > Element) shows the finding's screen, tab and grid cell at once, without a
// visit to the screen first.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QFileSystemModel>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <QTreeView>
#include <functional>

#include "gui/core/project_folders.h"
#include "gui/error_table/error_table_window.h"
#include "gui/platform/grid_view.h"
#include "gui/platform/program_folder.h"
#include "gui/platform/testing.h"
#include "gui/platform/testing_keys.h"
#include "gui/platform/text.h"
#include "gui/shell/frame.h"
#include "gui/shell/home.h"
#include "gui/shell/project_dialogs.h"
#include "testsupport/testsupport.h"

namespace orvane::gui {
namespace {

namespace fs = std::filesystem;
using orvane::testing::ReadFile;
using orvane::testing::Replaced;
using orvane::testing::TempDir;
using orvane::testing::WriteFile;

const fs::path kExamples = fs::path(ORVANE_SOURCE_DIR) / "examples";

// The example with two spillways (one by its surface, one by its rating) and a fault on each
// of its tables, its spillway deck among them: letters typed into numbers (the retardance class
// as a letter), a reach's retardance index above 15 in the deck.
std::string FaultyMapleRun() {
  std::string c = ReadFile(kExamples / "MapleRun" / "MapleRun.OVC");
  c = Replaced(c, "          45.0      621.0     5.0", "          45.0      621.0     C  ");
  c = Replaced(c, "          624.0     60.0", "          624.0     6O.0");
  c = Replaced(c, "          625.0     175.0", "          622.5     175.0");
  c = Replaced(c, "          592.0     180.0", "          59x.0     180.0");
  c = Replaced(c, "          520.0     628.0", "          520.0     62B.0");
  c = Replaced(c, "                    610.0               310.0",
               "                    610.0               31O.0");
  c = Replaced(c, "          3.0       520.0", "          3.0       52O.0");
  c = Replaced(c, "0.013     609.0", "0.0l3     609.0");
  c = Replaced(c, "          0.0       45.0      5.0", "          0.0       45.0      16.0");
  return c;
}

// The program's frame, a home folder of the test's own holding the project "Maple"; the
// working folder and HOME are restored afterwards.
struct Findings : ::testing::Test {
  Findings() : cwd(fs::current_path()), oldHome(qgetenv("HOME")) {
    SetProgramFolder(ORVANE_BIN_DIR);
    fs::create_directories(project);
    WriteFile(project / "owner", core::kMarkerText);
    WriteFile(project / "SUMMARY.IDE", core::InitialSummarySelection(40, 35));
    qputenv("HOME", QByteArray::fromStdString(home.string()));
    frame = new MainFrame(t);
    frame->Startup("");
    frame->resize(1400, 1000);
    frame->show();
    QApplication::setActiveWindow(frame);
  }
  ~Findings() override {
    delete frame;
    qputenv("HOME", oldHome);
    fs::current_path(cwd);
    SetProgramFolder({});
  }
  static void Settle() {
    for (int i = 0; i < 4; ++i) QApplication::processEvents();
  }
  HomeScreen* Home() { return dynamic_cast<HomeScreen*>(t.forms().Find("frmOrvane")); }
  ErrorTableWindow* Table() {
    return dynamic_cast<ErrorTableWindow*>(t.forms().Find("frmErrorTable"));
  }

  // File > Open Project: the project's folder clicked in the dialog's list, then OK.
  void OpenProject() {
    bool ran = false;
    QTimer::singleShot(0, frame, [&] {
      auto* d = dynamic_cast<OpenProjectDialog*>(QApplication::activeModalWidget());
      ASSERT_NE(d, nullptr);
      ran = true;
      auto* model = static_cast<QFileSystemModel*>(d->folderList()->model());
      const QModelIndex parent = model->index(PathToQt(home));
      ASSERT_TRUE(QTest::qWaitFor([&] { return model->rowCount(parent) == 1; }));
      const QModelIndex index = model->index(PathToQt(project));
      d->folderList()->scrollTo(index);
      QTest::mouseClick(d->folderList()->viewport(), Qt::LeftButton, {},
                        d->folderList()->visualRect(index).center());
      QTest::mouseClick(d->okButton(), Qt::LeftButton);
      if (d->isVisible()) d->reject();
    });
    frame->findChild<QAction*>("mnuOpenProject")->trigger();
    ASSERT_TRUE(ran);
    ASSERT_EQ(t.state().ProjectDirectory, project.string());
  }
  // File > Open File on the home screen, the file chosen in its dialog.
  void OpenFile(const fs::path& file) {
    t.files->Answer(file.string());
    Home()->action("mnuOpen")->trigger();
    Settle();
    ASSERT_EQ(t.project().CurrentControlFile, file.string());
  }
  // The ways to follow a finding: a double click on its row, or a click on it and then
  // Edit > Element, Enter or the keypad's Enter.
  enum class Way { DoubleClick, Element, Return, KeypadEnter };
  static const char* NameOf(Way way) {
    switch (way) {
      case Way::DoubleClick:
        return "double click";
      case Way::Element:
        return "Element";
      case Way::Return:
        return "Enter";
      case Way::KeypadEnter:
        return "keypad Enter";
    }
    return "";
  }
  // A finding's row of the table followed on its message cell.
  void Follow(int row, Way way) {
    QTableView* v = Table()->errTable();
    const QModelIndex cell = v->model()->index(row - 1, 3);
    v->scrollTo(cell);
    const QPoint at = v->visualRect(cell).center();
    // What the window system delivers for a double click: a press and its release, then the
    // double click.
    QTest::mouseClick(v->viewport(), Qt::LeftButton, {}, at);
    switch (way) {
      case Way::DoubleClick:
        QTest::mouseDClick(v->viewport(), Qt::LeftButton, {}, at);
        break;
      case Way::Element:
        Table()->findChild<QAction*>("mnuElement")->trigger();
        break;
      case Way::Return:
        QTest::keyClick(v, Qt::Key_Return);
        break;
      case Way::KeypadEnter:
        QTest::keyClick(v, Qt::Key_Enter, Qt::KeypadModifier);
        break;
    }
    Settle();
  }
  // A case's control file opened afresh (the previous case's correction not saved), checked by
  // Run > Check File, and the row of its first finding that `wanted` picks double clicked;
  // false when the table lists none.
  bool CheckAndFollow(const std::string& name, const std::string& control,
                      const std::function<bool(const run::CheckerMessage&)>& wanted) {
    const fs::path file = project / name;
    WriteFile(file, control);
    t.messages.answers = {deck::MsgResult::No};
    OpenFile(file);
    t.messages.answers.clear();
    t.forms().Show("frmOrvane");
    Home()->action("mnuCheckFile")->trigger();
    Settle();
    if (Table() == nullptr) return false;
    if (!t.forms().IsVisible("frmErrorTable")) {
      Home()->action("mnuErrorTable")->trigger();
      Settle();
    }
    const run::CheckerList& l = Table()->model()->findings();
    int row = 0;
    for (std::size_t k = 0; k < l.messages.size() && row == 0; ++k)
      if (wanted(l.messages[k])) row = static_cast<int>(k) + 1;
    if (row == 0) return false;
    t.messages.shown.clear();
    QApplication::setActiveWindow(frame);
    Follow(row, Way::DoubleClick);
    return true;
  }
  // The grid of the screen over `grid` and its current cell (grid row, column).
  static std::pair<int, int> CurrentCell(QWidget* screen, const deck::TextGrid* grid) {
    for (GridView* v : screen->findChildren<GridView*>())
      if (v->gridModel()->grid() == grid && v->isVisibleTo(screen)) {
        const QModelIndex i = v->currentIndex();
        return {v->gridModel()->GridRow(i), v->gridModel()->GridCol(i)};
      }
    return {-1, -1};
  }

  // After a run refused for a field and its message answered: the field's page is the active
  // window, the caret in the field's box with its text selected, and a character typed lands
  // there.
  void ExpectCaretIn(const char* form, const char* box, const std::string& text) {
    Settle();
    QWidget* page = t.forms().Find(form);
    ASSERT_NE(page, nullptr) << form;
    ASSERT_TRUE(t.forms().IsVisible(form)) << form;
    QMdiSubWindow* active = frame->area()->activeSubWindow();
    ASSERT_NE(active, nullptr);
    EXPECT_EQ(active->widget(), page) << active->widget()->objectName().toStdString();
    auto* focus = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    ASSERT_NE(focus, nullptr);
    EXPECT_EQ(focus->objectName().toStdString(), box);
    EXPECT_TRUE(page->isAncestorOf(focus));
    EXPECT_EQ(focus->text().toStdString(), text);
    EXPECT_EQ(focus->selectedText(), focus->text());
    QTest::keyClicks(QApplication::focusWidget(), "7");
    Settle();
    EXPECT_EQ(focus->text().toStdString(), "7");
  }

  fs::path cwd;
  QByteArray oldHome;
  TempDir temp{"orvane_findings"};
  fs::path home = temp / "home";
  fs::path project = home / "Maple";
  TestPlatform t;
  MainFrame* frame;
};

// Run > Check File on a freshly opened project, then each finding followed in turn, by a double
// click, by Edit > Element and by either Enter key: its screen comes up on the tab and cell of
// the finding, the caret in it.
TEST_F(Findings, EachFindingLeadsToItsCell) {
  const fs::path file = project / "Maple.OVC";
  WriteFile(file, FaultyMapleRun());
  OpenProject();
  OpenFile(file);
  Home()->action("mnuCheckFile")->trigger();
  Settle();
  ASSERT_NE(Table(), nullptr);
  ASSERT_TRUE(t.forms().IsVisible("frmErrorTable"));
  const deck::Project& p = t.project();

  struct Case {
    const char* what;
    int code, screen, row, place, spillway;  // the finding (place: card slot, or deck field)
    const char* form;                        // where it leads
    int currentSpillway, tab;                // tab -1: none asked
    const deck::TextGrid* grid;
    int gridRow, gridCol;
  } cases[] = {
      {"retardance class as a letter", 87, 10, 3, 3, 0, "frmAuxSpillwayProfile", 0, 0,
       &p.frmAuxSpillwayProfile.grdCond, 2, 3},
      {"rating discharge", 73, 11, 2, 2, 0, "frmAuxRatingTable", 1, -1,
       &p.frmAuxRatingTable.grdTable[1], 2, 2},
      {"rating elevation out of order", 23, 11, 3, 1, 0, "frmAuxRatingTable", 1, -1,
       &p.frmAuxRatingTable.grdTable[1], 3, 1},
      {"tailwater elevation", 73, 8, 3, 1, 0, "frmPSRatingTable", 0, -1,
       &p.frmPSRatingTable.grdTable, 3, 1},
      {"crest elevation", 73, 3, 4, 2, 0, "frmDamSurface", 0, -1, &p.frmDamSurface.grdTable, 2, 4},
      {"storage", 73, 4, 5, 3, 0, "frmStructureTable", 0, -1, &p.frmStructureTable.grdTable, 5, 3},
      {"inflow", 73, 5, 4, 2, 0, "frmHydrographData", 0, -1, &p.frmHydrographData.varTable, 4, 1},
      {"Manning's n of the conduit", 73, 7, 0, 5, 0, "frmPSConduit", 0, 1, nullptr, 0, 0},
      {"deck: retardance index of reach 2", 74, 10, 2, 3, 1, "frmAuxSpillwayProfile", 0, 0,
       &p.frmAuxSpillwayProfile.grdCond, 2, 2},
  };
  for (const Way way : {Way::DoubleClick, Way::Element, Way::Return, Way::KeypadEnter}) {
    for (const Case& c : cases) {
      const std::string how = std::string(c.what) + ", " + NameOf(way);
      // View > Error Table lists the reports again; the home screen holds the command.
      t.forms().Show("frmOrvane");
      Home()->action("mnuErrorTable")->trigger();
      Settle();
      ASSERT_TRUE(t.forms().IsVisible("frmErrorTable")) << how;
      const run::CheckerList& l = Table()->model()->findings();
      int row = 0;
      for (std::size_t k = 0; k < l.messages.size() && row == 0; ++k) {
        const run::CheckerMessage& f = l.messages[k];
        if (f.code == c.code && f.screen == c.screen && f.tableRow == c.row &&
            f.spillway == c.spillway && (c.spillway == 0 ? f.slot : f.field) == c.place)
          row = static_cast<int>(k) + 1;
      }
      ASSERT_NE(row, 0) << how << ": not listed";
      // The row names the field and shows its value.
      if (c.code == 23) {
        const QAbstractItemModel* m = Table()->model();
        EXPECT_EQ(m->data(m->index(row - 1, 3)).toString(),
                  "Values must increase. (row 3, Elevation)");
        EXPECT_EQ(m->data(m->index(row - 1, 4)).toString(), "Auxiliary Spillway Rating Table");
        EXPECT_EQ(m->data(m->index(row - 1, 6)).toString(), "622.50, 624.00");
      }
      t.messages.shown.clear();
      Follow(row, way);
      EXPECT_TRUE(t.messages.shown.empty()) << how << ": " << t.messages.shown.at(0).text;
      EXPECT_FALSE(t.forms().IsVisible("frmErrorTable")) << how;
      ASSERT_TRUE(t.forms().IsVisible(c.form)) << how;
      EXPECT_EQ(t.project().CurrentSpillway, c.currentSpillway) << how;
      QWidget* screen = t.forms().Find(c.form);
      if (c.tab >= 0) {
        auto* tabs = screen->findChild<QTabWidget*>();
        ASSERT_NE(tabs, nullptr) << how;
        EXPECT_EQ(tabs->currentIndex(), c.tab) << how;
      }
      if (c.grid != nullptr) {
        EXPECT_EQ(CurrentCell(screen, c.grid), std::make_pair(c.gridRow, c.gridCol)) << how;
      }
      // The caret waits on the screen, in the finding's grid or in a box whose text the next
      // key replaces.
      QWidget* focus = frame->focusWidget();
      ASSERT_NE(focus, nullptr) << how;
      EXPECT_TRUE(screen->isAncestorOf(focus)) << how << ": " << focus->objectName().toStdString();
      if (c.grid != nullptr) {
        auto* grid = dynamic_cast<GridView*>(focus);
        EXPECT_TRUE(grid != nullptr && grid->gridModel()->grid() == c.grid) << how;
      } else if (auto* box = dynamic_cast<QLineEdit*>(focus)) {
        EXPECT_EQ(box->selectedText(), box->text()) << how;
      }
      t.forms().Hide(c.form);
    }
  }
}

// Every screen number of both reports, listed by View > Error Table right after the project
// was opened (reports as the checkers write them): each finding's screen comes up, with no
// "Screen Not Loaded" and without a visit first. The project is opened anew before each.
TEST_F(Findings, EveryScreenOpensFromAFreshProject) {
  const fs::path file = project / "Maple.OVC";
  WriteFile(file, ReadFile(kExamples / "MapleRun" / "MapleRun.OVC"));
  std::string control = "   12    0\r\n";
  for (int s = 1; s <= 12; ++s) {
    char line[32];
    std::snprintf(line, sizeof line, "F%5d%5d%5d%5d%5d", s, 0, 0, 1, 5);
    control += std::string(line) + "\r\n";
  }
  WriteFile(project / "Maple.ERR0", control);
  // Deck 1: the hydrograph, the spillway's properties (reported as 8, its profile tab) and the
  // deck as a whole.
  WriteFile(project / "Maple.ERR1",
            "    3    0\r\n"
            "F    5    0    0    0    0   33\r\n"
            "F    8    1    0    0    0   70\r\n"
            "F    9    0    1    0    0   25\r\n");
  struct Expected {
    const char* form;
    int spillway;
  } expected[] = {
      {"frmProjectInformation", 0},
      {"Properties", 0},
      {"frmDamSurface", 0},
      {"frmStructureTable", 0},
      {"frmHydrographData", 0},
      {"frmPSType", 0},
      {"frmPSConduit", 0},
      {"frmPSRatingTable", 0},
      {"frmAuxSpillways", -1},  // the card of a spillway table: the list of spillways
      {"frmAuxSpillways", -1},
      {"frmAuxSpillways", -1},
      {"frmOrvane", 0},
      {"frmHydrographData", 0},
      {"frmAuxSpillwayProfile", 0},
      {"frmAuxSpillwayProfile", 0},
  };
  OpenProject();
  for (int row = 1; row <= 15; ++row) {
    const Expected& e = expected[row - 1];
    OpenFile(file);
    t.forms().Show("frmOrvane");
    Home()->action("mnuErrorTable")->trigger();
    Settle();
    ASSERT_NE(Table(), nullptr);
    ASSERT_EQ(Table()->model()->rowCount(), 15);
    const auto screenName = [&](int r) {
      return Table()->model()->data(Table()->model()->index(r - 1, 4)).toString();
    };
    EXPECT_EQ(screenName(2), "Model Properties");
    EXPECT_EQ(screenName(8), "Tailwater Rating Table");
    t.messages.shown.clear();
    Follow(row, row % 2 == 1 ? Way::DoubleClick : Way::Element);
    EXPECT_TRUE(t.messages.shown.empty()) << row << ": " << t.messages.shown.at(0).text;
    EXPECT_TRUE(t.forms().IsVisible(e.form)) << row << " " << e.form;
    if (e.spillway >= 0) {
      EXPECT_EQ(t.project().CurrentSpillway, e.spillway) << row;
    }
    if (row == 14) {
      auto* tabs = t.forms().Find(e.form)->findChild<QTabWidget*>();
      ASSERT_NE(tabs, nullptr);
      EXPECT_EQ(tabs->currentIndex(), 0);
    }
  }
}

// Each kind of finding, double clicked, puts the caret in its own field with the text selected:
// the correction typed at once replaces the faulty value there and nowhere else. A box, a
// grid row, a missing table, a material, a deck line, a box the conduit type hides.
TEST_F(Findings, TheCorrectionLandsInTheField) {
  const std::string sample = ReadFile(kExamples / "SampleDam" / "SampleDam.OVC");
  const std::string raven = ReadFile(kExamples / "RavenCreek" / "RavenCreek.OVC");
  using Text = std::function<std::string(const deck::Project&)>;
  struct Case {
    const char* what;
    std::string control;
    int code;
    const char* form;
    const char* focus;  // the control that takes the caret
    const char* typed;  // typed at once, then Enter in a grid; empty: Delete clears the box
    Text landed;        // where the typed text must be
    const char* reported = nullptr;  // the report's screen, when the box stands on another
    int spillway = 0;                // the spillway deck a deck checker's finding is on
  } cases[] = {
      {"a box: the crest width", Replaced(sample, "DAMCREST  14.0", "DAMCREST  -14.0"), 19,
       "frmDamSurface", "txtCrestWidth", "9",
       [](const deck::Project& p) { return p.frmDamSurface.txtCrestWidth; }},
      {"a box on a tab: the outlet elevation",
       Replaced(sample, "100.5     99.0      SC", "100.5     119.0     SC"), 54, "frmPSConduit",
       "txtInvertElevAtOutlet", "98",
       [](const deck::Project& p) { return p.frmPSConduit.txtInvertElevAtOutlet; }},
      {"a box of another screen's card: start routing",
       Replaced(ReadFile(kExamples / "GravelPit" / "GravelPit.OVC"), "STROUTE   410.0",
                "STROUTE   41x.0"),
       73, "frmStructureTable", "txtStartRouting", "410",
       [](const deck::Project& p) { return p.frmStructureTable.txtStartRouting; }},
      {"a grid row: a crest elevation", FaultyMapleRun(), 73, "frmDamSurface", "grdTable", "628",
       [](const deck::Project& p) { return p.frmDamSurface.grdTable.Get(2, 4); }},
      {"a missing table: the crest profile", orvane::testing::WithoutTable(sample, "CRESTPRFL"), 32,
       "frmDamSurface", "grdTable", "5",
       [](const deck::Project& p) { return p.frmDamSurface.grdTable.Get(1, 1); }},
      {"a box of another page: the drawdown percentage",
       Replaced(ReadFile(kExamples / "HeronLake" / "HeronLake.OVC"), "DRAWDOWN  15        PERCENT",
                "DRAWDOWN  150       PERCENT"),
       67, "frmHydrographData", "txtDrawdownElevation", "15",
       [](const deck::Project& p) { return p.frmHydrographData.txtDrawdownElevation; },
       "frmProjectInformation"},
      {"a blank box: the crest width", Replaced(sample, "DAMCREST  14.0", "DAMCREST      "), 28,
       "frmDamSurface", "txtCrestWidth", "14",
       [](const deck::Project& p) { return p.frmDamSurface.txtCrestWidth; }},
      {"a spillway card's box: the side slope",
       Replaced(ReadFile(kExamples / "MapleRun" / "MapleRun.OVC"), "ASSURFACE 1EAST     3.0 ",
                "ASSURFACE 1EAST     3.q "),
       73, "frmAuxSpillwayProfile", "txtSide", "3",
       [](const deck::Project& p) { return p.AuxSpillwayRecords[0].SideSlope; }, "frmAuxSpillways"},
      {"a box the conduit type hides: the fillet",
       Replaced(sample, "0.61      3.1       6.0", "0.61      3.1       -6.0"), 19, "frmPSConduit",
       "txtFilletSize", "", [](const deck::Project& p) { return p.frmPSConduit.txtFilletSize; }},
      // A value missing from a spillway deck: the box its message names, not the tab's first.
      {"a deck's missing value: the bottom width",
       Replaced(ReadFile(kExamples / "MapleRun" / "MapleRun.OVC"), "BTMWIDTH  FEET      60.0",
                "BTMWIDTH  FEET          "),
       32, "frmAuxSpillwayProfile", "txtBottom", "60",
       [](const deck::Project& p) { return p.AuxSpillwayRecords[0].BottomWidth; },
       "frmAuxSpillwayProfile", 1},
      {"a deck's missing value: the valley floor",
       Replaced(ReadFile(kExamples / "MapleRun" / "MapleRun.OVC"),
                "POOLDATA  ELEV                                              590.0     ",
                "POOLDATA  ELEV                                                        "),
       54, "frmAuxSpillwayProfile", "txtElevation", "590",
       [](const deck::Project& p) { return p.AuxSpillwayRecords[0].ValleyFloorElevation; },
       "frmAuxSpillwayProfile", 1},
      {"a deck's profile of one station: its first point",
       Replaced(ReadFile(kExamples / "MapleRun" / "MapleRun.OVC"),
                "          -90.0     619.0     0.0       621.0     45.0      621.0\r\n"
                "          130.0     617.0     280.0     602.0     380.0     591.0\r\n",
                "          -90.0     619.0\r\n"),
       43, "frmAuxSpillwayProfile", "grdProfile", "-95",
       [](const deck::Project& p) { return p.frmAuxSpillwayProfile.grdProfile.Get(1, 1); },
       "frmAuxSpillwayProfile", 1},
  };
  OpenProject();
  int n = 0;
  for (const Case& c : cases) {
    // A file of its own: the open may offer to save the previous case's correction.
    ASSERT_TRUE(CheckAndFollow(
        "Case" + std::to_string(++n) + ".OVC", c.control,
        [&](const run::CheckerMessage& f) {
          return f.code == c.code && f.spillway == c.spillway && f.screen >= 1 && f.screen <= 12 &&
                 t.state().InputScreenForms[static_cast<std::size_t>(f.screen)] ==
                     (c.reported != nullptr ? c.reported : c.form);
        }))
        << c.what << ": not listed";
    EXPECT_TRUE(t.messages.shown.empty()) << c.what << ": " << t.messages.shown.at(0).text;
    ASSERT_TRUE(t.forms().IsVisible(c.form)) << c.what;
    QWidget* focus = QApplication::focusWidget();
    ASSERT_NE(focus, nullptr) << c.what;
    EXPECT_EQ(focus->objectName().toStdString(), c.focus) << c.what;
    const std::string expected = c.typed;
    if (expected.empty()) {
      QTest::keyClick(focus, Qt::Key_Delete);
    } else {
      QTest::keyClicks(focus, c.typed);
      if (qobject_cast<QLineEdit*>(focus) == nullptr) QTest::keyClick(focus, Qt::Key_Return);
    }
    Settle();
    EXPECT_EQ(c.landed(t.project()), expected) << c.what;
    t.forms().Hide(c.form);
  }

  // An option: the routing's start given as an outflow leads to its unit's options. With a breach
  // analysis the page selects the elevation (the outflow is not offered), which takes the caret;
  // a typed character replaces no box.
  {
    ASSERT_TRUE(CheckAndFollow(
        "Case" + std::to_string(++n) + ".OVC",
        Replaced(sample, "STROUTE   115.0     100.0     FEET", "STROUTE   115.0     100.0     CFS"),
        [](const run::CheckerMessage& f) { return f.code == 75; }));
    EXPECT_TRUE(t.messages.shown.empty());
    ASSERT_TRUE(t.forms().IsVisible("frmStructureTable"));
    QWidget* focus = QApplication::focusWidget();
    ASSERT_NE(focus, nullptr);
    EXPECT_EQ(focus->objectName().toStdString(), "optFeet");
    QTest::keyClicks(focus, "7");
    Settle();
    EXPECT_EQ(t.project().frmStructureTable.txtStructureID, "SAMPLEDAM");
    EXPECT_EQ(t.project().frmStructureTable.txtStartRouting, "115.0");
    t.forms().Hide("frmStructureTable");
  }

  // The INTER card's step, which no page holds: the double click says so and opens no page, so
  // that nothing typed afterwards replaces the project's ID.
  {
    std::string inter = sample;
    inter.insert(inter.find("ENDRUN"), "INTER     0.0q\r\n");
    ASSERT_TRUE(CheckAndFollow("Case" + std::to_string(++n) + ".OVC", inter,
                               [](const run::CheckerMessage& f) { return f.code == 73; }));
    ASSERT_EQ(t.messages.shown.size(), 1u);
    EXPECT_EQ(t.messages.shown[0].text, run::kScreenNotLoaded);
    EXPECT_TRUE(t.forms().IsVisible("frmErrorTable"));
    const std::string id = t.project().frmProjectInformation.txtWatershedID;
    if (QWidget* focus = QApplication::focusWidget()) QTest::keyClicks(focus, "Z");
    Settle();
    EXPECT_EQ(t.project().frmProjectInformation.txtWatershedID, id);
    t.forms().Hide("frmErrorTable");
  }

  // A spillway's findings: a material's headcut index (material 3 of the four), a deck line
  // that is no data (the side slope), a material's blank percent clay and a reach's blank cover
  // factor (not a point of the profile), all on the spillway's properties screen.
  struct DeckCase {
    const char* what;
    std::string control;
    int code;
    const char* focus;
    const char* typed;
    const char* material;          // the material the screen shows, or null
    int tab;                       // the tab the screen shows (from 0)
    int gridRow = 0, gridCol = 0;  // the cell of the surface conditions grid, if a grid
  } deckCases[] = {
      {"a material's headcut index", Replaced(raven, "125       12.0", "125       -1.0"), 8,
       "propBox6", "12", "3", 2},
      {"a deck line: the side slope",
       Replaced(raven, "ASDATA    41                            3.0",
                "ASDATA    41                            3.q"),
       26, "txtSide", "3", nullptr, 1},
      {"a material's blank percent clay",
       Replaced(raven, "3         0         2.0       5         125",
                "3         0         2.0                 125"),
       42, "propBox3", "5", "3", 2},
      {"a reach's blank cover factor",
       Replaced(raven, "          380.0     400.0     5.0       0.85",
                "          380.0     400.0     5.0           "),
       94, "grdCond", "0.7", nullptr, 0, 3, 6},
  };
  for (const DeckCase& c : deckCases) {
    ASSERT_TRUE(CheckAndFollow(
        "Case" + std::to_string(++n) + ".OVC", c.control,
        [&](const run::CheckerMessage& f) { return f.code == c.code && f.spillway == 1; }))
        << c.what << ": not listed";
    EXPECT_TRUE(t.messages.shown.empty()) << c.what << ": " << t.messages.shown.at(0).text;
    ASSERT_TRUE(t.forms().IsVisible("frmAuxSpillwayProfile")) << c.what;
    QWidget* screen = t.forms().Find("frmAuxSpillwayProfile");
    EXPECT_EQ(screen->findChild<QTabWidget*>()->currentIndex(), c.tab) << c.what;
    ASSERT_NE(QApplication::focusWidget(), nullptr) << c.what;
    EXPECT_EQ(QApplication::focusWidget()->objectName().toStdString(), c.focus) << c.what;
    if (c.gridRow != 0) {
      const deck::TextGrid* cond = &t.project().frmAuxSpillwayProfile.grdCond;
      EXPECT_EQ(CurrentCell(screen, cond), std::make_pair(c.gridRow, c.gridCol)) << c.what;
      QTest::keyClicks(QApplication::focusWidget(), c.typed);
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
      Settle();
      EXPECT_EQ(cond->Get(c.gridRow, c.gridCol), c.typed) << c.what;
      t.forms().Hide("frmAuxSpillwayProfile");
      continue;
    }
    auto* focus = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    ASSERT_NE(focus, nullptr) << c.what;
    if (c.material != nullptr) {
      EXPECT_EQ(screen->findChild<QLabel*>("lblNo")->text().toStdString(), c.material) << c.what;
    }
    QTest::keyClicks(focus, c.typed);
    Settle();
    EXPECT_EQ(focus->text().toStdString(), c.typed) << c.what;
    t.forms().Hide("frmAuxSpillwayProfile");
  }
}

// A run refused for a blank box it needs: after OK the user is on the box's page, the caret in
// the box. A new file (File > New File) leaves the Model Properties' unit weight blank, and Run
// Simulation says so before asking for a name.
TEST_F(Findings, ARunRefusedForABlankBoxEndsInTheBox) {
  OpenProject();
  std::vector<std::string> shown;
  t.ui().SetMessageHook(FocusTakingMessages(shown));
  Home()->action("mnuNew")->trigger();
  Settle();
  ASSERT_TRUE(t.state().IsNewFile);
  ASSERT_TRUE(t.project().Properties.txtBulkDensity.empty());
  t.forms().Show("frmOrvane");
  Settle();
  Home()->action("mnuBuildFile")->trigger();
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0],
            "The run was not started: on the screen \"Model Properties\" the field \"Total Unit "
            "Weight (lb/ft^3)\" is blank, and the simulator needs its value. Enter its value, "
            "save and run again.");
  ExpectCaretIn("Properties", "txtBulkDensity", "");
  EXPECT_EQ(t.project().Properties.txtBulkDensity, "7");
  EXPECT_TRUE(t.state().IsNewFile);
}

// A run refused for a principal spillway elevation left blank (a riser's crest, a hood's outlet,
// which the rating would take as 0 ft): after OK the user is on the conduit page, on the tab of
// the box (Inlet; Conduit, where a hood's boxes are), the caret in it.
TEST_F(Findings, ARunRefusedForABlankSpillwayElevationEndsInTheBox) {
  OpenProject();
  std::vector<std::string> shown;
  t.ui().SetMessageHook(FocusTakingMessages(shown));
  const struct {
    const char *example, *from, *to, *field, *box;
    int tab;
  } cases[] = {
      {"SampleDam", "8.0       115.0", "8.0            ", "Crest Elevation, Feet",
       "txtHighStageCrest", 0},
      {"HeronLake", "708.0     700.5", "708.0          ", "Elevation at Outlet, Feet",
       "txtElevationAtOutlet", 1},
  };
  for (const auto& c : cases) {
    const fs::path file = project / (std::string(c.example) + ".OVC");
    WriteFile(file, Replaced(ReadFile(kExamples / c.example / (std::string(c.example) + ".OVC")),
                             c.from, c.to));
    // The 7 typed into the last case's box is not saved (the question answered No).
    t.messages.Install(t.ui());
    t.messages.answers = {deck::MsgResult::No};
    OpenFile(file);
    if (HasFatalFailure()) return;
    t.ui().SetMessageHook(FocusTakingMessages(shown));
    t.forms().Show("frmOrvane");
    Settle();
    shown.clear();
    Home()->action("mnuBuildFile")->trigger();
    ASSERT_EQ(shown.size(), 1u) << c.box;
    EXPECT_EQ(shown[0], "The run of " + file.filename().string() +
                            " was not started: on the screen \"Principal Spillway Conduit\" the "
                            "field \"" +
                            c.field +
                            "\" is blank, and the simulator needs its value. Enter its value, "
                            "save and run again.");
    EXPECT_FALSE(fs::exists(project / (std::string(c.example) + ".OUT"))) << c.box;
    auto* tabs = t.forms().Find("frmPSConduit")->findChild<QTabWidget*>("SSTab1");
    ASSERT_NE(tabs, nullptr);
    EXPECT_EQ(tabs->currentIndex(), c.tab) << c.box;
    ExpectCaretIn("frmPSConduit", c.box, "");
    t.forms().Hide("frmPSConduit");
  }
}

// A run refused for a number the simulator would misread, on a page other than the one the run
// was started from: Run Simulation of the last input page (the auxiliary spillways' Next), and
// Simulate All Files, where the open file's field is opened and the file stays open; another
// file's refusal opens nothing.
TEST_F(Findings, ARunRefusedForAMisreadNumberEndsInItsBox) {
  const std::string sample = ReadFile(kExamples / "SampleDam" / "SampleDam.OVC");
  const fs::path file = project / "Dam.OVC";
  WriteFile(file, Replaced(sample, "DAMCREST  14.0", "DAMCREST  1x4 "));
  OpenProject();
  std::vector<std::string> shown;
  t.ui().SetMessageHook(FocusTakingMessages(shown));
  const std::string said =
      "The run of Dam.OVC was not started: on the screen \"Dam Surface Description\" the field "
      "\"Dam Crest Width (ft)\" holds \"1x4\"";

  // The last page's Run Simulation.
  OpenFile(file);
  t.forms().Show("frmAuxSpillways");
  Settle();
  QWidget* last = t.forms().Find("frmAuxSpillways");
  ASSERT_NE(last, nullptr);
  auto* next = last->findChild<QPushButton*>("cmdNext");
  ASSERT_NE(next, nullptr);
  ASSERT_EQ(next->text(), "&Run Simulation");
  QTest::mouseClick(next, Qt::LeftButton);
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0].rfind(said, 0), 0u) << shown[0];
  EXPECT_FALSE(fs::exists(project / "Dam.OUT"));
  ExpectCaretIn("frmDamSurface", "txtCrestWidth", "1x4");
  t.forms().Hide("frmDamSurface");

  // Simulate All Files, with a file before it that is refused too.
  WriteFile(project / "Creek.OVC", Replaced(sample, "STROUTE   115.0", "STROUTE   11x.0"));
  // The file opened afresh, the typed 7 not saved (the question answered No).
  t.messages.Install(t.ui());
  t.messages.answers = {deck::MsgResult::No};
  OpenFile(file);
  ASSERT_EQ(t.project().frmDamSurface.txtCrestWidth, "1x4");
  t.ui().SetMessageHook(FocusTakingMessages(shown));
  shown.clear();
  t.forms().Show("frmOrvane");
  Settle();
  Home()->action("mnuRebuildAll")->trigger();
  ASSERT_EQ(shown.size(), 2u);
  EXPECT_EQ(shown[0].rfind("The run of Creek.OVC was not started", 0), 0u) << shown[0];
  EXPECT_EQ(shown[1].rfind(said, 0), 0u) << shown[1];
  EXPECT_EQ(t.project().CurrentControlFile, file.string());
  EXPECT_FALSE(t.forms().IsVisible("frmStructureTable"));
  ExpectCaretIn("frmDamSurface", "txtCrestWidth", "1x4");
}

// A spillway deck's finding about the job as a whole, double clicked after Run > Check File: the
// surface of spillway 3 ends above the valley floor at the last point of its top material's
// boundary line, whose elevation cell takes the keys (the material's name stays); lines out of
// order name a material but no box, and the keys go where typing replaces no value.
TEST_F(Findings, ASpillwayDeckFindingTakesTheKeysToItsValue) {
  const std::string north =
      ReadFile(fs::path(ORVANE_SOURCE_DIR) / "gui/run/tests/fixtures/NorthSpillway.OVC");
  OpenProject();
  ASSERT_TRUE(CheckAndFollow("North.OVC", north, [](const run::CheckerMessage& f) {
    return f.code == 68 && f.spillway == 3;
  })) << "not listed";
  EXPECT_TRUE(t.messages.shown.empty());
  ASSERT_TRUE(t.forms().IsVisible("frmAuxSpillwayProfile"));
  QWidget* screen = t.forms().Find("frmAuxSpillwayProfile");
  EXPECT_EQ(t.project().CurrentSpillway, 2);
  EXPECT_EQ(screen->findChild<QTabWidget*>()->currentIndex(), 2);
  EXPECT_EQ(screen->findChild<QLabel*>("lblNo")->text(), "1");
  const deck::TextGrid* boundary = &t.project().frmAuxSpillwayProfile.grdTable;
  auto* grid = dynamic_cast<GridView*>(QApplication::focusWidget());
  ASSERT_NE(grid, nullptr) << QApplication::focusWidget()->objectName().toStdString();
  EXPECT_EQ(grid->gridModel()->grid(), boundary);
  EXPECT_EQ(CurrentCell(screen, boundary), std::make_pair(2, 3));
  QTest::keyClicks(grid, "589");
  QTest::keyClick(grid, Qt::Key_Return);
  Settle();
  EXPECT_EQ(boundary->Get(2, 3), "589");
  EXPECT_EQ(screen->findChild<QLineEdit*>("txtDescript")->text(), "Clay top");
  t.forms().Hide("frmAuxSpillwayProfile");

  // The boundary lines numbered out of order: material 2's page, the keys off every box that
  // holds a value.
  const std::string swapped =
      Replaced(Replaced(north, "ASCOORD   1         Clay top", "ASCOORD   2         Clay top"),
               "ASCOORD   2         Shale", "ASCOORD   1         Shale");
  ASSERT_TRUE(CheckAndFollow("Swapped.OVC", swapped, [](const run::CheckerMessage& f) {
    return f.code == 72 && f.spillway == 3;
  })) << "not listed";
  EXPECT_TRUE(t.messages.shown.empty());
  ASSERT_TRUE(t.forms().IsVisible("frmAuxSpillwayProfile"));
  screen = t.forms().Find("frmAuxSpillwayProfile");
  EXPECT_EQ(screen->findChild<QTabWidget*>()->currentIndex(), 2);
  EXPECT_EQ(screen->findChild<QLabel*>("lblNo")->text(), "2");
  QWidget* focus = QApplication::focusWidget();
  ASSERT_NE(focus, nullptr);
  EXPECT_TRUE(screen->isAncestorOf(focus));
  if (auto* box = qobject_cast<QLineEdit*>(focus)) {
    EXPECT_TRUE(box->text().isEmpty());
  }
  EXPECT_EQ(dynamic_cast<GridView*>(focus), nullptr);
  const QString description = screen->findChild<QLineEdit*>("txtDescript")->text();
  EXPECT_FALSE(description.isEmpty());
  QTest::keyClicks(focus, "7");
  Settle();
  EXPECT_EQ(screen->findChild<QLineEdit*>("txtDescript")->text(), description);
  t.forms().Hide("frmAuxSpillwayProfile");
}

}  // namespace
}  // namespace orvane::gui
