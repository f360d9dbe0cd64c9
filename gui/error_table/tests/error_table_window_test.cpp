// The error table window under the offscreen platform: its layout, the double click through
// the form registry (with fake input screens of ours), its lifecycle and the home screen's
// Check File and Error Table commands.
#include <gtest/gtest.h>

#include <QAction>
#include <QCoreApplication>
#include <QEvent>
#include <QHeaderView>
#include <QMainWindow>
#include <QMdiSubWindow>
#include <QMenu>
#include <QStyle>
#include <QTabWidget>
#include <QTableView>
#include <QTest>
#include <QVBoxLayout>
#include <cstdlib>

#include "gui/core/project_folders.h"
#include "gui/core/save_rules.h"
#include "gui/core/startup.h"
#include "gui/error_table/error_table_window.h"
#include "gui/platform/geometry.h"
#include "gui/platform/help.h"
#include "gui/platform/program_folder.h"
#include "gui/platform/shell_ports.h"
#include "gui/platform/testing.h"
#include "gui/run/integrity_check.h"
#include "testsupport/testsupport.h"

namespace orvane::gui {
namespace {

namespace fs = std::filesystem;
using deck::MsgResult;
using orvane::testing::ReadFile;
using orvane::testing::TempDir;
using orvane::testing::WriteFile;

const fs::path kExamples = fs::path(ORVANE_SOURCE_DIR) / "examples";

// Stand-ins for input screens: the conduit screen (7) and the spillway properties (10) carry a
// tab control of three tabs; the dam surface (3) and the spillway list (9) none.
QWidget* FakeScreen(const char* name, int tabs) {
  auto* w = new QWidget;
  w->setObjectName(name);
  if (tabs > 0) {
    auto* t = new QTabWidget(w);
    t->setObjectName("SSTab1");
    for (int i = 0; i < tabs; ++i) t->addTab(new QWidget, QString("Tab %1").arg(i + 1));
  }
  return w;
}
FormRegistration fake3("frmDamSurface", {.create = [](Platform&) -> QWidget* {
                                           return FakeScreen("frmDamSurface", 0);
                                         },
                                         .reset = {}});
FormRegistration fake7("frmPSConduit", {.create = [](Platform&) -> QWidget* {
                                          return FakeScreen("frmPSConduit", 3);
                                        },
                                        .reset = {}});
FormRegistration fake9("frmAuxSpillways", {.create = [](Platform&) -> QWidget* {
                                             return FakeScreen("frmAuxSpillways", 0);
                                           },
                                           .reset = {}});
FormRegistration fake10("frmAuxSpillwayProfile", {.create = [](Platform&) -> QWidget* {
                                                    return FakeScreen("frmAuxSpillwayProfile", 3);
                                                  },
                                                  .reset = {}});

// Resizes the window's sub-window so that the window itself gets that size in twips.
void ResizeWindow(QWidget* w, double width, double height) {
  QWidget* sub = w->parentWidget();
  const QSize frame = sub->size() - w->size();
  sub->resize(QSize(TwipsToPixels(width, w), TwipsToPixels(height, w)) + frame);
}

run::CheckerList Findings(std::initializer_list<run::CheckerMessage> messages,
                          std::initializer_list<std::string> texts = {}) {
  run::CheckerList l;
  int k = 0;
  for (const auto& m : messages) {
    l.messages.push_back(m);
    run::ErrorTableRow row;
    row[0] = std::to_string(++k);
    l.rows.push_back(row);
  }
  k = 0;
  for (const auto& t : texts) l.rows[static_cast<std::size_t>(k++)][3] = t;
  return l;
}

run::CheckerMessage Finding(int screen, int tab, int spillway) {
  run::CheckerMessage m;
  m.screen = static_cast<int16_t>(screen);
  m.tab = static_cast<int16_t>(tab);
  m.spillway = static_cast<int16_t>(spillway);
  return m;
}

struct TableFixture : ::testing::Test {
  TableFixture() : cwd(fs::current_path()) {
    SetProgramFolder(ORVANE_BIN_DIR);
    frame = MakeFrame(t);
    EXPECT_TRUE(FrameOf(t)->Startup(""));
    project = (temp / "Lake").string();
    fs::create_directories(project);
    WriteFile(temp / "Lake/owner", core::kMarkerText);
    WriteFile(temp / "Lake/SUMMARY.IDE", core::InitialSummarySelection(40, 35));
    EXPECT_TRUE(FrameOf(t)->OpenProjectDirectory(project));
    home = t.forms().Find("frmOrvane");
  }
  ~TableFixture() override {
    delete frame;
    fs::current_path(cwd);
    SetProgramFolder({});
  }
  ErrorTableWindow* Table() { return t.forms().Get<ErrorTableWindow>("frmErrorTable"); }
  ErrorTableWindow* Shown(run::CheckerList&& findings) {
    ErrorTableWindow* w = Table();
    w->SetFindings(std::move(findings));
    t.forms().Show("frmErrorTable");
    return w;
  }
  std::vector<std::string> Messages() const {
    std::vector<std::string> m;
    for (const auto& s : t.messages.shown) m.push_back(s.text);
    return m;
  }
  // A project whose control file and spillway-2 deck are in the project folder.
  void WriteProject(const std::string& control, const std::string& deckText) {
    WriteFile(temp / "Lake/Dam.OVC", control);
    WriteFile(temp / "Lake/Dam.AS2", deckText);
    t.state().project.CurrentControlFile = project + "/Dam.OVC";
    // The input in the models stands for the file on disk: nothing is unsaved.
    if (auto* keeper = dynamic_cast<core::SavedInputKeeper*>(home))
      keeper->RecordSaved(project + "/Dam.OVC", std::nullopt);
  }
  fs::path cwd;
  TempDir temp{"orvane_errtable"};
  TestPlatform t;
  QMainWindow* frame;
  std::string project;
  QWidget* home = nullptr;
  // A command of the home screen's menus.
  QAction* HomeAction(const char* name) const { return home->findChild<QAction*>(name); }
};

TEST_F(TableFixture, LoadBuildsTheGridAndRegistersScreenSix) {
  frame->show();
  ErrorTableWindow* w = Table();
  ASSERT_NE(w, nullptr);
  t.forms().Show("frmErrorTable");
  EXPECT_EQ(w->windowTitle(), "Integrity Check");
  EXPECT_TRUE(t.state().ScreenOpen[6]);
  const QAbstractItemModel* m = w->errTable()->model();
  EXPECT_EQ(m->columnCount(), 7);
  EXPECT_EQ(m->rowCount(), 0);
  EXPECT_EQ(m->headerData(3, Qt::Horizontal).toString(), "Error/Warning Message");
  EXPECT_EQ(m->headerData(0, Qt::Horizontal).toString(), "Number");
  EXPECT_NEAR(PixelsToTwips(w->errTable()->horizontalHeader()->height(), w), 650, 15);
  EXPECT_NEAR(WidthTwips(w), t.state().ChildFormWidth, 15);
  EXPECT_NEAR(HeightTwips(w), t.state().ChildFormHeight, 15);
  for (int c = 0; c < 7; ++c)
    EXPECT_NEAR(w->ColumnWidthTwips(c), (std::array{800, 800, 1100, 2800, 1600, 1200, 1600})[c], 15)
        << c;
  // Menus.
  for (const char* name :
       {"mnuExit", "mnuElement", "mnuCascade", "mnuTileHorizontal", "mnuTileVertical", "mnuHelp"})
    EXPECT_NE(w->findChild<QAction*>(name), nullptr) << name;
  // Help opens the contents page.
  w->findChild<QAction*>("mnuHelp")->trigger();
  EXPECT_NE(HelpWindow(), nullptr);
  EXPECT_TRUE(t.messages.shown.empty());
  // File > Exit forgets screen 6 and unloads; the next use creates the window anew.
  w->findChild<QAction*>("mnuExit")->trigger();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_FALSE(t.state().ScreenOpen[6]);
  EXPECT_FALSE(t.forms().IsLoaded("frmErrorTable"));
  ErrorTableWindow* again = Table();
  EXPECT_TRUE(t.state().ScreenOpen[6]);
  // Closing the window does the same.
  again->parentWidget()->close();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_FALSE(t.state().ScreenOpen[6]);
  EXPECT_FALSE(t.forms().IsLoaded("frmErrorTable"));
}

TEST_F(TableFixture, RowHeightsFollowTheMessageColumn) {
  frame->show();
  const std::string sixty(60, 'x'), twentyFive(25, 'y');
  ErrorTableWindow* w = Shown(Findings({Finding(3, 0, 0), Finding(3, 0, 0)}, {sixty, twentyFive}));
  // At the start the listed rule, then the fitted one at 2800 twips: three lines and one.
  EXPECT_NEAR(w->RowHeightTwips(0), 675, 15);
  EXPECT_NEAR(w->RowHeightTwips(1), 225, 15);
  // Widening the window to 12,000 twips widens the message column and refits every row.
  ResizeWindow(w, 12000, 6600);
  EXPECT_NEAR(w->ColumnWidthTwips(3), 4060, 15);
  EXPECT_NEAR(w->RowHeightTwips(0), 450, 15);
  EXPECT_NEAR(w->RowHeightTwips(1), 225, 15);
  EXPECT_NEAR(WidthTwips(w->errTable()), 12000 - 360, 15);
  // Shrinking below the minimum snaps back and leaves the grid as it was.
  ResizeWindow(w, 9000, 7000);
  const QSize grid = w->errTable()->size();
  ResizeWindow(w, 1000, 1000);
  EXPECT_NEAR(WidthTwips(w), 2745, 15);
  EXPECT_NEAR(HeightTwips(w), 2160, 15);
  EXPECT_EQ(w->errTable()->size(), grid);
}

TEST_F(TableFixture, DoubleClickLeadsToTheScreenAndTab) {
  core::AppState& s = t.state();
  // Screens built before (the others are built when shown; screens 1 and 11 have no window in
  // this test).
  for (const char* name : {"frmDamSurface", "frmPSConduit", "frmAuxSpillways"})
    t.forms().Load(name);
  struct Case {
    const char* what;
    run::CheckerMessage finding;
    bool profileLoaded;
    const char* shown;  // the screen shown, empty for none
    int spillway;       // CurrentSpillway afterwards
    int tab;            // current tab of the screen shown, -1 for none
    bool message;
    bool tableHidden;
    int storedScreen;
  } cases[] = {
      {"conduit, second tab", Finding(7, 2, 0), false, "frmPSConduit", 0, 1, false, true, 7},
      {"control file on 10", Finding(10, 0, 0), true, "frmAuxSpillways", 0, -1, false, true, 9},
      {"control file on 11 (no window here)", Finding(11, 0, 0), true, "", 0, -1, true, true, 11},
      {"deck 2 on 9, properties loaded", Finding(9, 0, 2), true, "frmAuxSpillwayProfile", 1, -1,
       false, true, 10},
      {"deck 2 on 9, properties not built yet", Finding(9, 0, 2), false, "frmAuxSpillwayProfile", 1,
       -1, false, true, 10},
      {"dam surface with a tab", Finding(3, 1, 0), false, "frmDamSurface", 0, -1, true, false, 3},
      {"tab the screen lacks", Finding(7, 9, 0), false, "frmPSConduit", 0, -1, true, false, 7},
      {"screen 13", Finding(13, 0, 0), false, "", 0, -1, true, false, 13},
      {"screen without a window", Finding(1, 0, 0), false, "", 0, -1, true, true, 1},
  };
  for (const Case& c : cases) {
    if (c.profileLoaded)
      t.forms().Load("frmAuxSpillwayProfile");
    else
      t.forms().Unload("frmAuxSpillwayProfile");
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    for (const char* name : {"frmDamSurface", "frmPSConduit", "frmAuxSpillways"})
      t.forms().Hide(name);
    s.project.CurrentSpillway = 2;
    t.messages.shown.clear();
    ErrorTableWindow* w = Shown(Findings({Finding(3, 0, 0), c.finding}));
    w->Element(2);
    if (*c.shown) {
      EXPECT_TRUE(t.forms().IsVisible(c.shown)) << c.what;
      EXPECT_EQ(s.project.CurrentSpillway, c.spillway) << c.what;
      if (c.tab >= 0) {
        auto* tabs = t.forms().Find(c.shown)->findChild<QTabWidget*>("SSTab1");
        EXPECT_EQ(tabs->currentIndex(), c.tab) << c.what;
      }
    } else {
      EXPECT_EQ(s.project.CurrentSpillway, 2) << c.what;
    }
    EXPECT_EQ(Messages(), c.message ? std::vector<std::string>{"Screen Not Loaded -- Check "
                                                               "Input File."}
                                    : std::vector<std::string>{})
        << c.what;
    if (c.message) {
      EXPECT_EQ(t.messages.shown[0].title, "Error");
      EXPECT_EQ(t.messages.shown[0].icon, deck::MsgIcon::Exclamation);
    }
    EXPECT_EQ(t.forms().IsVisible("frmErrorTable"), !c.tableHidden) << c.what;
    // The rows stay, the changed screen number with them.
    EXPECT_EQ(w->model()->rowCount(), 2) << c.what;
    EXPECT_EQ(w->model()->findings().messages[1].screen, c.storedScreen) << c.what;
  }
  // The heading row and Edit > Element without a current row do nothing.
  t.messages.shown.clear();
  ErrorTableWindow* w = Shown(Findings({Finding(7, 2, 0)}));
  w->Element(0);
  w->errTable()->setCurrentIndex({});
  w->findChild<QAction*>("mnuElement")->trigger();
  EXPECT_TRUE(t.messages.shown.empty());
  EXPECT_TRUE(t.forms().IsVisible("frmErrorTable"));
  // Edit > Element on the current row follows it.
  w->errTable()->setCurrentIndex(w->model()->index(0, 3));
  w->findChild<QAction*>("mnuElement")->trigger();
  EXPECT_FALSE(t.forms().IsVisible("frmErrorTable"));
  EXPECT_EQ(t.forms().Find("frmPSConduit")->findChild<QTabWidget*>("SSTab1")->currentIndex(), 1);
}

TEST_F(TableFixture, HomeCommandsCheckAndList) {
  ASSERT_NE(home, nullptr);
  QAction* check = HomeAction("mnuCheckFile");
  QAction* errors = HomeAction("mnuErrorTable");
  ASSERT_TRUE(check->isEnabled());
  ASSERT_TRUE(errors->isEnabled());
  const std::string control = ReadFile(kExamples / "GravelPit" / "GravelPit.OVC");
  std::string deckText = ReadFile(kExamples / "SpillwayDecks" / "MillRun.AS2");
  // The hydrograph's time increment left blank: an error of the deck.
  const std::string step = "                    0.5       0.0       \r\n";
  deckText.replace(deckText.find(step), step.size(),
                   "                              0.0       \r\n");
  WriteProject(control, deckText);
  // Errors: both checkers run and the table opens at once.
  check->trigger();
  EXPECT_TRUE(Messages().empty());
  ErrorTableWindow* w = dynamic_cast<ErrorTableWindow*>(t.forms().Find("frmErrorTable"));
  ASSERT_NE(w, nullptr);
  EXPECT_TRUE(t.forms().IsVisible("frmErrorTable"));
  ASSERT_EQ(w->model()->rowCount(), 1);
  EXPECT_EQ(w->model()->data(w->model()->index(0, 4)).toString(), "Hydrograph Data Table");
  // View > Error Table lists the reports again, in a new window after it was closed.
  w->Exit();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  errors->trigger();
  w = dynamic_cast<ErrorTableWindow*>(t.forms().Find("frmErrorTable"));
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(w->model()->rowCount(), 1);
  // A check that finds nothing closes the open table.
  WriteProject(control, ReadFile(kExamples / "SpillwayDecks" / "MillRun.AS2"));
  check->trigger();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_EQ(Messages(), std::vector<std::string>{"No Errors or Warnings Found"});
  EXPECT_FALSE(t.forms().IsLoaded("frmErrorTable"));
  EXPECT_FALSE(t.state().ScreenOpen[6]);
  // Cancel on the save question starts no checker.
  fs::remove(temp / "Lake/Dam.ERR0");
  t.state().project.frmProjectInformation.txtWatershedID += "x";  // an edit not saved
  t.messages.shown.clear();
  t.messages.answers.push_back(MsgResult::Cancel);
  check->trigger();
  EXPECT_EQ(Messages(), std::vector<std::string>{
                            "Do you want to save changes to the current file before checking "
                            "integrity?"});
  EXPECT_FALSE(fs::exists(temp / "Lake/Dam.ERR0"));
}

// Every heading of the table opened by Run > Check File shows whole while the user selects a
// finding in its column: its text, in the font the header draws it with (bold where the header
// highlights the selected cell's column), wrapped at the column's width, fits the heading row.
TEST_F(TableFixture, EveryHeadingShowsWholeWhileItsColumnIsSelected) {
  frame->show();
  std::string deckText = ReadFile(kExamples / "SpillwayDecks" / "MillRun.AS2");
  const std::string step = "                    0.5       0.0       \r\n";
  deckText.replace(deckText.find(step), step.size(),
                   "                              0.0       \r\n");
  WriteProject(ReadFile(kExamples / "GravelPit" / "GravelPit.OVC"), deckText);
  HomeAction("mnuCheckFile")->trigger();
  ErrorTableWindow* w = dynamic_cast<ErrorTableWindow*>(t.forms().Find("frmErrorTable"));
  ASSERT_NE(w, nullptr);
  ASSERT_TRUE(t.forms().IsVisible("frmErrorTable"));
  QTableView* v = w->errTable();
  ASSERT_EQ(v->model()->rowCount(), 1);
  QHeaderView* header = v->horizontalHeader();
  const int margin = header->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, header);
  for (int c = 0; c < v->model()->columnCount(); ++c) {
    const QModelIndex cell = v->model()->index(0, c);
    v->scrollTo(cell);
    QTest::mouseClick(v->viewport(), Qt::LeftButton, {}, v->visualRect(cell).center());
    ASSERT_EQ(v->currentIndex(), cell) << c;
    QFont font = header->font();
    if (header->highlightSections() && v->selectionModel()->columnIntersectsSelection(c, {}))
      font.setBold(true);
    const QString text = v->model()->headerData(c, Qt::Horizontal).toString();
    const QRect room(0, 0, header->sectionSize(c) - 2 * margin, header->height() - 2 * margin);
    const QRect need = QFontMetrics(font).boundingRect(
        QRect(room.topLeft(), QSize(room.width(), 1 << 16)),
        static_cast<int>(header->defaultAlignment()) | Qt::TextWordWrap, text);
    EXPECT_LE(need.width(), room.width()) << text.toStdString();
    EXPECT_LE(need.height(), room.height()) << text.toStdString();
  }
}

// A project with one warning (its tailwater rating starts below the base of the dam), checked
// through Run > Check File: the question, Yes, "No Errors Found", then the table naming the
// screen that holds the tailwater rating.
TEST_F(TableFixture, OneWarningAskedThenListed) {
  std::string control = ReadFile(kExamples / "GravelPit" / "GravelPit.OVC");
  const std::string first = "          400.0     0.0       \r\n          401.0";
  control.replace(control.find(first), 15, "          399.0");
  WriteProject(control, ReadFile(kExamples / "SpillwayDecks" / "MillRun.AS2"));
  t.messages.answers.push_back(MsgResult::Yes);
  HomeAction("mnuCheckFile")->trigger();
  EXPECT_EQ(Messages(), (std::vector<std::string>{"Integrity check generated warnings. View?",
                                                  "No Errors Found"}));
  auto* w = dynamic_cast<ErrorTableWindow*>(t.forms().Find("frmErrorTable"));
  ASSERT_NE(w, nullptr);
  EXPECT_TRUE(t.forms().IsVisible("frmErrorTable"));
  ASSERT_EQ(w->model()->rowCount(), 1);
  const auto cell = [w](int c) { return w->model()->data(w->model()->index(0, c)).toString(); };
  EXPECT_EQ(cell(1), "Warning");
  EXPECT_EQ(cell(4), "Tailwater Rating Table");
  EXPECT_EQ(cell(6), "399.00, 400.00");
}

// Two findings on each of two cards, checked through Run > Check File: every row shows its own
// values, and a double click leads each finding on the principal spillway's inlet card to its
// own tab.
TEST_F(TableFixture, FindingsOfOneCardKeepTheirOwnValuesAndTabs) {
  std::string control = ReadFile(kExamples / "MapleRun" / "MapleRun.OVC");
  const auto replace = [&control](const std::string& from, const std::string& to) {
    const std::size_t at = control.find(from);
    ASSERT_NE(at, std::string::npos) << from;
    control.replace(at, from.size(), to);
  };
  // An upstream slope of 1.0 (below 2) with a Manning's n of 20.0 (outside 0.01 to 15); an
  // inlet whose high-stage crest 640 lies above the structure table's top 635 (tab 1) and whose
  // low-stage crest 640 is not below it (tab 3).
  replace("UPSTREAM  3.0       5.0", "UPSTREAM  1.0       20.0");
  replace("PSpINLET  0.5       14.0      618.0     612.0",
          "PSpINLET  0.5       14.0      640.0     640.0");
  WriteProject(control, ReadFile(kExamples / "SpillwayDecks" / "MillRun.AS2"));
  HomeAction("mnuCheckFile")->trigger();
  EXPECT_TRUE(Messages().empty());
  auto* w = dynamic_cast<ErrorTableWindow*>(t.forms().Find("frmErrorTable"));
  ASSERT_NE(w, nullptr);
  ASSERT_EQ(w->model()->rowCount(), 4);
  const auto cell = [w](int r, int c) {
    return w->model()->data(w->model()->index(r, c)).toString().toStdString();
  };
  EXPECT_EQ(cell(0, 6), "1.00, 2.00");
  EXPECT_EQ(cell(1, 6), "20.00, 0.01 to 15.00");
  EXPECT_EQ(cell(2, 6), "640.00, 635.00");
  EXPECT_EQ(cell(3, 6), "640.00, 640.00");
  for (int r = 0; r < 4; ++r) EXPECT_EQ(cell(r, 1), r < 3 ? "Error" : "Warning") << r;
  for (const auto& [row, tab] : {std::pair{3, 0}, std::pair{4, 2}}) {
    t.forms().Show("frmErrorTable");
    w->Element(row);
    EXPECT_TRUE(Messages().empty()) << row;
    ASSERT_TRUE(t.forms().IsVisible("frmPSConduit")) << row;
    EXPECT_EQ(t.forms().Find("frmPSConduit")->findChild<QTabWidget*>("SSTab1")->currentIndex(), tab)
        << row;
  }
}

// The reports of a project (written as the checkers write them) listed by View > Error Table in
// the shown frame. With ORVANE_SCREENSHOT set, the frame is saved there as a picture.
TEST_F(TableFixture, ErrorTableOfAProjectOnShow) {
  frame->showMaximized();
  t.state().project.CurrentControlFile = project + "/Dam.OVC";
  WriteFile(temp / "Lake/Dam.OVC", ReadFile(kExamples / "GravelPit" / "GravelPit.OVC"));
  WriteFile(temp / "Lake/Dam.ERR0",
            "    2    1\r\n"
            "F   12    0    0    1    1\r\n"
            "F    7    2    3    4   61    120.00     24.00\r\n"
            "W    3    0    2    2   20   1210.50   1200.00   1205.00\r\n");
  WriteFile(temp / "Lake/Dam.ERR2",
            "    1    1\r\n"
            "F    8    2    0    0    0   32\r\n"
            "W    8    3    1    0    5    7     70.00\r\n");
  HomeAction("mnuErrorTable")->trigger();
  auto* w = dynamic_cast<ErrorTableWindow*>(t.forms().Find("frmErrorTable"));
  ASSERT_NE(w, nullptr);
  EXPECT_TRUE(Messages().empty());
  ASSERT_EQ(w->model()->rowCount(), 5);
  const auto cell = [w](int r, int c) {
    return w->model()->data(w->model()->index(r, c)).toString();
  };
  EXPECT_EQ(cell(1, 3),
            "WARNING: Inlet weir length is greater than five times the conduit width or height.");
  EXPECT_EQ(cell(1, 4), "Principal Spillway Conduit");
  EXPECT_EQ(cell(2, 6), "1210.50, 1200.00 to 1205.00");
  EXPECT_EQ(cell(4, 4), "Auxiliary Spillway Properties");
  // The long message (82 characters) takes three lines or more, the short ones one.
  EXPECT_GE(w->RowHeightTwips(1), 675 - 15);
  EXPECT_NEAR(w->RowHeightTwips(0), 225, 15);
  if (const char* shot = std::getenv("ORVANE_SCREENSHOT")) {
    QCoreApplication::processEvents();
    frame->grab().save(shot);
    // Wide enough for every column.
    frame->resize(TwipsToPixels(13000, w), TwipsToPixels(8000, w));
    ResizeWindow(w, 12000, 6600);
    QCoreApplication::processEvents();
    w->grab().save(QString(shot) + ".wide.png");
  }
}

TEST_F(TableFixture, CheckFileDialogWithNoFileOpen) {
  const std::string control = ReadFile(kExamples / "GravelPit" / "GravelPit.OVC");
  WriteFile(temp / "Lake/Other.OVC", control.substr(0, control.find("\nHYD")) + "\nHXD" +
                                         control.substr(control.find("\nHYD") + 4));
  t.state().project.CurrentControlFile.clear();
  t.messages.answers.push_back(MsgResult::Yes);
  t.files->Answer(project + "/Other.OVC");
  HomeAction("mnuCheckFile")->trigger();
  ASSERT_EQ(t.files->calls.size(), 1u);
  const FileDialogRequest& r = t.files->calls[0].request;
  EXPECT_EQ(r.title, "Check File");
  EXPECT_EQ(r.folder, project);
  EXPECT_EQ(r.filterIndex, 1);
  EXPECT_EQ(FilterText(r.filters), "All Files (*.*);;Orvane OVC Files Only (*.OVC *.ovc)");
  ASSERT_FALSE(t.messages.shown.empty());
  EXPECT_EQ(t.messages.shown[0].text, "No file is opened or created, choose a file to check?");
  auto* w = dynamic_cast<ErrorTableWindow*>(t.forms().Find("frmErrorTable"));
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(w->model()->data(w->model()->index(0, 3)).toString(), "Invalid control word.");
}

}  // namespace
}  // namespace orvane::gui
