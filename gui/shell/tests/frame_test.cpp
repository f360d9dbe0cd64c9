// The frame under the offscreen platform: exit, window list, progress, About, project
// opening and the project dialogs.
#include <gtest/gtest.h>
#include <unistd.h>

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include "gui/core/project_folders.h"
#include "gui/platform/geometry.h"
#include "gui/platform/program_folder.h"
#include "gui/platform/qt_settings.h"
#include "gui/platform/testing.h"
#include "gui/platform/text.h"
#include "gui/platform/window_list.h"
#include "gui/shell/about.h"
#include "gui/shell/frame.h"
#include "gui/shell/project_dialogs.h"
#include "testsupport/testsupport.h"

namespace orvane::gui {
namespace {

namespace fs = std::filesystem;
using deck::MsgButtons;
using deck::MsgIcon;
using deck::MsgResult;
using orvane::testing::ReadFile;
using orvane::testing::ReadLines;
using orvane::testing::TempDir;
using orvane::testing::WriteFile;

// A platform with the real frame; the working folder is restored afterwards.
struct FrameFixture : ::testing::Test {
  FrameFixture() : cwd(fs::current_path()) {
    SetProgramFolder(ORVANE_BIN_DIR);
    frame = new MainFrame(t);
  }
  ~FrameFixture() override {
    delete frame;
    fs::current_path(cwd);
    SetProgramFolder({});
  }
  // A project folder of ours with a copy of an example's control file.
  std::string MakeProject(const std::string& name) {
    const fs::path dir = temp / name;
    fs::create_directories(dir);
    WriteFile(dir / "owner", core::kMarkerText);
    WriteFile(dir / "SUMMARY.IDE", core::InitialSummarySelection(40, 35));
    return dir.string();
  }
  fs::path cwd;
  TempDir temp{"orvane_frame"};
  TestPlatform t;
  MainFrame* frame;
};

bool CloseFrame(MainFrame* frame) {
  QCloseEvent e;
  QApplication::sendEvent(frame, &e);
  return e.isAccepted();
}

TEST_F(FrameFixture, FileExitWithUnchangedInputAsksNothingAndSavesAnEmptyHistory) {
  ASSERT_TRUE(frame->Startup(""));
  EXPECT_EQ(frame->windowTitle(), "MDIForm1");
  EXPECT_EQ(t.state().SummaryFieldNameCounts[0], 40);  // the shipped titles were read
  frame->clickedFileExit = true;
  EXPECT_TRUE(CloseFrame(frame));
  EXPECT_TRUE(t.messages.shown.empty());
  EXPECT_EQ(t.settings().Get("ProjectHistory", "n"), "0");
}

TEST_F(FrameFixture, TheCloseBoxAsksUnderTheCaptionAndNoChangesNothing) {
  ASSERT_TRUE(frame->Startup(""));
  frame->setWindowTitle("Orvane B [Project  /x]");
  t.messages.answers = {MsgResult::No};
  EXPECT_FALSE(CloseFrame(frame));
  ASSERT_EQ(t.messages.shown.size(), 1u);
  EXPECT_EQ(t.messages.shown[0].text, "Do you really want to exit from this application?");
  EXPECT_EQ(t.messages.shown[0].title, "Orvane B [Project  /x]");
  EXPECT_EQ(t.messages.shown[0].icon, MsgIcon::Question);
  EXPECT_EQ(t.messages.shown[0].buttons, MsgButtons::YesNo);
  EXPECT_FALSE(t.state().AppClosing);
  EXPECT_FALSE(t.settings().Value("ProjectHistory", "n").has_value());

  // File > Exit with changed input (input that differs from what the home screen last opened
  // or saved) offers to save it instead; No leaves without saving.
  t.forms().Load("frmOrvane");
  t.project().frmDamSurface.txtCrestWidth = "99";
  frame->clickedFileExit = true;
  t.messages.answers = {MsgResult::No};
  EXPECT_TRUE(CloseFrame(frame));
  ASSERT_EQ(t.messages.shown.size(), 2u);
  EXPECT_EQ(t.messages.shown[1].text,
            "Do you want to save changes to the current file before exiting?");
  EXPECT_EQ(t.messages.shown[1].buttons, MsgButtons::YesNoCancel);
  EXPECT_EQ(t.settings().Get("ProjectHistory", "n"), "0");
}

// A screen window of the tests with its own Windows menu.
struct Screen {
  Screen(Platform& p, MainFrame* frame, int n) : window(new QWidget) {
    menu = new WindowsMenu(p, n, window.get());
    frame->windows().ScreenForms[static_cast<size_t>(n)] = window.get();
  }
  std::unique_ptr<QWidget> window;
  WindowsMenu* menu;
  std::vector<bool> Shown() const {
    std::vector<bool> v;
    for (int i = 1; i <= 5; ++i) v.push_back(menu->element(i)->isVisible());
    return v;
  }
  std::vector<bool> Checked() const {
    std::vector<bool> v;
    for (int i = 1; i <= 5; ++i) v.push_back(menu->element(i)->isChecked());
    return v;
  }
};

TEST_F(FrameFixture, WindowMenusFollowTheRegister) {
  ASSERT_TRUE(frame->Startup(""));
  WindowList& w = frame->windows();
  Screen home(t, frame, 1), summary(t, frame, 2);
  w.AddData(1);
  w.FindFormToBuildItems();
  EXPECT_EQ(home.Shown(), (std::vector<bool>{true, false, false, false, false}));
  EXPECT_EQ(home.Checked(), (std::vector<bool>{true, false, false, false, false}));

  w.AddData(2);
  w.FindFormToBuildItems();
  EXPECT_EQ(home.Shown(), (std::vector<bool>{true, true, false, false, false}));
  EXPECT_EQ(summary.Shown(), (std::vector<bool>{true, true, false, false, false}));
  EXPECT_EQ(summary.Checked(), (std::vector<bool>{false, true, false, false, false}));
  EXPECT_EQ(home.Checked(), (std::vector<bool>{true, false, false, false, false}));
  EXPECT_EQ(w.openCount(), 2);

  w.RemoveData(2);
  w.FindFormToBuildItems();
  EXPECT_EQ(home.Shown(), (std::vector<bool>{true, false, false, false, false}));

  // "&Input Interface" raises the current input screen, the conduit page.
  EXPECT_EQ(home.menu->element(1)->text(), "&Input Interface");
  home.menu->element(1)->trigger();
  EXPECT_TRUE(t.forms().IsVisible("frmPSConduit"));
  EXPECT_TRUE(home.menu->element(1)->isChecked());  // a click keeps the mark
  // A project without a conduit (its discharges in the storage table, or no principal
  // spillway): the home screen, from which its pages are reached.
  t.forms().Hide("frmPSConduit");
  for (bool storage : {true, false}) {
    t.project().frmStructureTable.grdTable.Set(1, 2, storage ? "12.5" : "");
    t.project().frmPSType.type =
        storage ? deck::frmPSType::Type::optSingleCir : deck::frmPSType::Type::optNone;
    home.menu->element(1)->trigger();
    EXPECT_TRUE(t.forms().IsVisible("frmOrvane")) << storage;
    EXPECT_FALSE(t.forms().IsVisible("frmPSConduit")) << storage;
    t.forms().Hide("frmOrvane");
  }
  t.project().frmPSType.type = deck::frmPSType::Type::optSingleCir;
  t.forms().Unload("frmOrvane");
  w.AddData(1);
  w.RaiseScreen(6);  // nothing
  EXPECT_FALSE(t.forms().IsLoaded("frmErrorTable"));

  // LoadOrUnload with the home screen registered does not show it, but closes 2 to 6.
  t.forms().Show("frmEditor");
  w.AddData(4);
  w.LoadOrUnload();
  EXPECT_FALSE(t.forms().IsLoaded("frmEditor"));
  EXPECT_FALSE(w.IsAvailable(4));
  EXPECT_FALSE(t.forms().IsLoaded("frmOrvane"));
}

// Each screen window holds its own element of the register: its registration reaches its own
// menu, and every open screen's menu stays current as screens come and go.
TEST_F(FrameFixture, RegisterAndUnregisterAScreenWindow) {
  ASSERT_TRUE(frame->Startup(""));
  WindowList& w = frame->windows();
  QWidget homeWindow, table, editor;
  auto* homeMenu = new WindowsMenu(t, 1, &homeWindow);
  auto* tableMenu = new WindowsMenu(t, 2, &table);
  auto* editorMenu = new WindowsMenu(t, 4, &editor);
  auto shown = [](WindowsMenu* m) {
    std::vector<bool> v;
    for (int i = 1; i <= 5; ++i) v.push_back(m->element(i)->isVisible());
    return v;
  };
  w.Register(1, &homeWindow);
  w.Register(2, &table);
  EXPECT_EQ(w.ScreenForms[1], &homeWindow);
  EXPECT_EQ(w.ScreenForms[2], &table);
  EXPECT_EQ(shown(tableMenu), (std::vector<bool>{true, true, false, false, false}));
  EXPECT_TRUE(tableMenu->element(2)->isChecked());

  w.Register(4, &editor);
  for (WindowsMenu* m : {homeMenu, tableMenu, editorMenu})
    EXPECT_EQ(shown(m), (std::vector<bool>{true, true, false, true, false}));
  EXPECT_TRUE(editorMenu->element(4)->isChecked());
  EXPECT_FALSE(editorMenu->element(1)->isChecked());
  EXPECT_EQ(w.openCount(), 3);

  // An element taken over by another window stays with it.
  QWidget otherTable;
  w.ScreenForms[2] = &otherTable;
  w.Unregister(2, &table);
  EXPECT_EQ(w.ScreenForms[2], &otherTable);
  EXPECT_EQ(shown(homeMenu), (std::vector<bool>{true, false, false, true, false}));
  w.Unregister(4, &editor);
  EXPECT_EQ(w.ScreenForms[4], nullptr);
  EXPECT_EQ(shown(homeMenu), (std::vector<bool>{true, false, false, false, false}));
  EXPECT_EQ(w.openCount(), 1);
}

// The run table and the spillway summary table both hold screen 2: whichever closes first, the
// other keeps "&Summary Table" in every menu and holds the element; it goes with the last one.
TEST_F(FrameFixture, TwoWindowsOfOneScreenKeepItsEntryUntilBothClose) {
  ASSERT_TRUE(frame->Startup(""));
  WindowList& w = frame->windows();
  QWidget homeWindow, table, spillwayTable;
  auto* homeMenu = new WindowsMenu(t, 1, &homeWindow);
  w.Register(1, &homeWindow);
  for (bool tableFirst : {true, false}) {
    w.Register(2, &table);
    w.Register(2, &spillwayTable);
    QWidget* first = tableFirst ? &table : &spillwayTable;
    QWidget* last = tableFirst ? &spillwayTable : &table;
    w.Unregister(2, first);
    EXPECT_TRUE(homeMenu->element(2)->isVisible()) << tableFirst;
    EXPECT_TRUE(w.IsAvailable(2)) << tableFirst;
    EXPECT_EQ(w.ScreenForms[2], last) << tableFirst;
    w.Unregister(2, last);
    EXPECT_FALSE(homeMenu->element(2)->isVisible()) << tableFirst;
    EXPECT_EQ(w.ScreenForms[2], nullptr) << tableFirst;
  }
}

// Two windows standing as one screen (the result graphs and the erosion results as the
// graphics; the run table and the spillway summary that hid it): the screen's entry brings back
// the one in sight that the user had in front last, neither the screen's own window nor the
// one opened last.
TEST_F(FrameFixture, AScreensEntryRaisesItsWindowInSightThatWasInFrontLast) {
  ASSERT_TRUE(frame->Startup(""));
  frame->show();
  auto graphics = [](Platform& p) -> QWidget* {
    auto* window = new QWidget;
    p.windows().Register(3, window);
    return window;
  };
  static FormRegistration graphs("frmTestGraphs", {.create = graphics, .reset = {}});
  static FormRegistration erosion("frmTestErosion", {.create = graphics, .reset = {}});
  WindowList& w = frame->windows();
  QMdiArea* area = t.forms().area();
  ASSERT_NE(area, nullptr);
  t.forms().Show("frmTestGraphs");
  t.forms().Show("frmTestErosion");
  area->setActiveSubWindow(t.forms().SubWindow("frmTestGraphs"));
  t.forms().Show("frmA");
  w.RaiseScreen(3);
  EXPECT_EQ(area->activeSubWindow(), t.forms().SubWindow("frmTestGraphs"));
  // The one in front last hidden, as the run table behind the spillway summary: the other one.
  t.forms().Show("frmA");
  t.forms().Hide("frmTestGraphs");
  w.RaiseScreen(3);
  EXPECT_EQ(area->activeSubWindow(), t.forms().SubWindow("frmTestErosion"));
  EXPECT_FALSE(t.forms().IsVisible("frmTestGraphs"));
  for (const char* name : {"frmTestGraphs", "frmTestErosion", "frmA"}) t.forms().Unload(name);
}

// Ctrl+F4 closes the window in front, as its close button does; the others stay.
TEST_F(FrameFixture, CtrlF4ClosesTheWindowInFront) {
  ASSERT_TRUE(frame->Startup(""));
  frame->show();
  QApplication::setActiveWindow(frame);
  ASSERT_TRUE(QTest::qWaitForWindowActive(frame));
  auto plain = [](Platform&) -> QWidget* { return new QLineEdit; };
  static FormRegistration first("frmTestFirst", {.create = plain, .reset = {}});
  static FormRegistration second("frmTestSecond", {.create = plain, .reset = {}});
  QMdiArea* area = t.forms().area();
  ASSERT_NE(area, nullptr);
  t.forms().Show("frmTestFirst");
  t.forms().Show("frmTestSecond");
  t.forms().Show("frmOrvane");
  t.forms().Hide("frmOrvane");
  t.forms().Show("frmTestSecond");
  QApplication::processEvents();
  ASSERT_EQ(area->activeSubWindow(), t.forms().SubWindow("frmTestSecond"));
  QWidget* box = t.forms().Find("frmTestSecond");
  box->setFocus();
  QTest::keyClick(box, Qt::Key_F4, Qt::ControlModifier);
  QApplication::processEvents();
  EXPECT_FALSE(t.forms().IsVisible("frmTestSecond"));
  EXPECT_TRUE(t.forms().IsVisible("frmTestFirst"));
  for (const char* name : {"frmTestFirst", "frmTestSecond"}) t.forms().Unload(name);

  // A window with menus of its own, opened through the home screen's View menu.
  ASSERT_TRUE(frame->OpenProjectDirectory(MakeProject("Lake")));
  t.forms().Show("frmOrvane");
  QApplication::processEvents();
  QAction* table = t.forms().Find("frmOrvane")->findChild<QAction*>("mnuSummaryTable");
  ASSERT_NE(table, nullptr);
  table->trigger();
  QApplication::processEvents();
  ASSERT_TRUE(t.forms().IsVisible("frmSummaryTable"));
  QWidget* focus = QApplication::focusWidget();
  ASSERT_NE(focus, nullptr);
  QTest::keyClick(focus, Qt::Key_F4, Qt::ControlModifier);
  QApplication::processEvents();
  EXPECT_FALSE(t.forms().IsVisible("frmSummaryTable"));
}

TEST_F(FrameFixture, ArrangeCodesAndTheProgressWindow) {
  frame->show();
  t.forms().Show("frmA");
  t.forms().Show("frmB");
  QMdiSubWindow* a = t.forms().SubWindow("frmA");
  QMdiSubWindow* b = t.forms().SubWindow("frmB");
  frame->windows().Arrange(2);  // side by side
  EXPECT_EQ(a->y(), b->y());
  EXPECT_NE(a->x(), b->x());
  EXPECT_EQ(a->height(), b->height());
  frame->windows().Arrange(1);  // one above the other
  EXPECT_EQ(a->x(), b->x());
  EXPECT_NE(a->y(), b->y());

  t.ui().ProgressShow(8);
  t.ui().ProgressSet(0.4);
  QWidget* p = frame->progressWindow();
  ASSERT_NE(p, nullptr);
  EXPECT_TRUE(p->isVisible());
  EXPECT_NEAR(PixelsToTwips(p->width(), frame), WidthTwips(frame) - 300, 30);
  EXPECT_NEAR(PixelsToTwips(p->height(), frame), 1250, 30);
  auto* bar = p->findChild<QProgressBar*>("Gauge");
  EXPECT_EQ(bar->value(), 400);
  t.ui().ProgressClose();
  EXPECT_FALSE(p->isVisible());
}

TEST_F(FrameFixture, AboutThenDisclaimer) {
  std::vector<std::pair<std::string, std::string>> seen;
  auto readAndClose = [&seen] {
    QWidget* box = QApplication::activeModalWidget();
    if (box == nullptr) return;
    auto* text = box->findChild<QPlainTextEdit*>("RichTextBox");
    seen.push_back({box->windowTitle().toStdString(), text->toPlainText().toStdString()});
    box->findChild<QPushButton*>("cmdAbout")->click();
  };
  QTimer::singleShot(0, readAndClose);
  frame->ShowAbout();
  QTimer::singleShot(0, readAndClose);
  frame->ShowDisclaimer();
  ASSERT_EQ(seen.size(), 2u);
  EXPECT_EQ(seen[0].first, "About Orvane B");
  EXPECT_EQ(seen[0].second, AboutText());
  EXPECT_EQ(seen[0].second.substr(0, 2 + 17 + 8), " \n                 Orvane B");
  EXPECT_EQ(seen[1].first, "Orvane B Disclaimer");
  EXPECT_EQ(seen[1].second, DisclaimerText());
}

TEST_F(FrameFixture, OpeningAProjectFolder) {
  ASSERT_TRUE(frame->Startup(""));
  const std::string good = MakeProject("Lake");
  const std::string bare = (temp / "bare").string();
  fs::create_directories(bare);

  // No marker: the message, nothing changes.
  EXPECT_FALSE(frame->OpenProjectDirectory(bare));
  ASSERT_EQ(t.messages.shown.size(), 1u);
  EXPECT_EQ(t.messages.shown[0].text, "This is not a valid Orvane B project directory!");
  EXPECT_EQ(t.messages.shown[0].title, "Open Project");
  EXPECT_EQ(frame->windowTitle(), "MDIForm1");
  EXPECT_EQ(t.state().ProjectDirectory, "");

  t.project().CurrentControlFile = "/old/dam.OVC";
  t.project().InputModified = true;
  t.state().FileHasName = true;
  // A folder given with a trailing separator and ".." is cleaned first.
  EXPECT_TRUE(frame->OpenProjectDirectory(good + "/../Lake/"));
  EXPECT_EQ(t.state().ProjectDirectory, good);
  EXPECT_EQ(fs::current_path().string(), good);
  // The home screen was not loaded yet: its load sets the caption again.
  EXPECT_EQ(frame->windowTitle().toStdString(), "Orvane B [ Project: " + good + " ] ");
  EXPECT_EQ(t.project().CurrentControlFile, "");
  EXPECT_FALSE(t.project().InputModified);
  EXPECT_FALSE(t.state().FileHasName);
  EXPECT_TRUE(t.forms().IsVisible("frmOrvane"));
  EXPECT_EQ(t.forms().Find("frmOrvane")->windowTitle(), "Orvane B");
  EXPECT_EQ(t.state().SummaryFieldCounts[1], 32);  // SUMMARY.IDE was read
  EXPECT_EQ(frame->recent().entries(), std::vector<std::string>{good});

  // The recent entry carries its folder in its data, "&" shown as it is.
  auto* entry = frame->fileMenu()->findChild<QAction*>("mnuRecentProject1");
  ASSERT_NE(entry, nullptr);
  EXPECT_TRUE(entry->isVisible());
  EXPECT_EQ(PathFromQt(entry->data().toString()).string(), good);
  const std::string amp = MakeProject("R&D");
  EXPECT_TRUE(frame->OpenProjectDirectory(amp));
  EXPECT_EQ(entry->text().toStdString(), "&1 " + (temp / "R&&D").string());
  entry->trigger();
  EXPECT_EQ(t.state().ProjectDirectory, amp);
  frame->findChild<QAction*>("mnuRecentProject2")->trigger();
  EXPECT_EQ(t.state().ProjectDirectory, good);

  // An entry whose folder was renamed since: said, the open project kept, the entry gone.
  fs::rename(amp, temp / "Renamed");
  t.messages.shown.clear();
  frame->findChild<QAction*>("mnuRecentProject2")->trigger();
  ASSERT_EQ(t.messages.shown.size(), 1u);
  EXPECT_EQ(
      t.messages.shown[0].text,
      "The project folder " + amp + " was not found. It is taken off the list of recent projects.");
  EXPECT_EQ(t.state().ProjectDirectory, good);
  EXPECT_EQ(frame->recent().entries(), std::vector<std::string>{good});
}

TEST_F(FrameFixture, StartingOnAControlFile) {
  const std::string dir = MakeProject("Sample");
  fs::copy_file(fs::path(ORVANE_SOURCE_DIR) / "examples/SampleDam/SampleDam.OVC",
                fs::path(dir) / "SampleDam.OVC");
  ASSERT_TRUE(frame->Startup("\"" + dir + "/SampleDam.OVC\""));
  EXPECT_EQ(t.state().ProjectDirectory, dir);
  EXPECT_EQ(t.project().CurrentControlFile, dir + "/SampleDam.OVC");
  EXPECT_FALSE(t.project().InputModified);
  EXPECT_FALSE(t.project().ControlDeckText.empty());
  EXPECT_EQ(t.forms().Find("frmOrvane")->windowTitle().toStdString(),
            "Orvane B ( " + dir + "/SampleDam.OVC )");
  EXPECT_TRUE(t.messages.shown.empty());
}

// A start-up file with cards that cannot be read as they stand: the warning says so with the
// gauge gone, and the home screen then has the keys.
TEST_F(FrameFixture, StartingOnAControlFileWithUnreadCards) {
  const std::string dir = MakeProject("Sample");
  std::vector<std::string> lines =
      ReadLines(fs::path(ORVANE_SOURCE_DIR) / "examples/SampleDam/SampleDam.OVC");
  lines.insert(lines.begin() + 34, "ENDRUN");
  std::string text;
  for (const std::string& l : lines) text += l + "\r\n";
  WriteFile(fs::path(dir) / "Early.OVC", text);
  bool gaugeShown = true;
  t.messages.onShow = [&] { gaugeShown = frame->progressWindow()->isVisible(); };
  frame->show();  // as the program starts
  ASSERT_TRUE(frame->Startup(dir + "/Early.OVC"));
  for (int i = 0; i < 3; ++i) QApplication::processEvents();
  ASSERT_EQ(t.messages.shown.size(), 1u);
  EXPECT_EQ(t.messages.shown[0].text.rfind(
                "Some cards of the file could not be read as they stand:\nline 35: ENDRUN ends "
                "the deck early",
                0),
            0u)
      << t.messages.shown[0].text;
  EXPECT_FALSE(gaugeShown);
  EXPECT_FALSE(frame->progressWindow()->isVisible());
  EXPECT_EQ(t.project().CurrentControlFile, dir + "/Early.OVC");
  // The home screen in front, a character typed now going to one of its controls.
  QWidget* home = t.forms().Find("frmOrvane");
  ASSERT_NE(home, nullptr);
  EXPECT_EQ(t.forms().area()->activeSubWindow(), t.forms().SubWindow("frmOrvane"));
  QWidget* keys = QApplication::focusWidget();
  EXPECT_TRUE(keys != nullptr && keys != home && home->isAncestorOf(keys))
      << (keys ? keys->objectName().toStdString() : std::string("no keys"));
}

TEST_F(FrameFixture, AMissingControlFileInAProjectAndAFolderWithoutMarker) {
  const std::string dir = MakeProject("Sample");
  ASSERT_TRUE(frame->Startup(dir + "/Missing.OVC"));
  ASSERT_EQ(t.messages.shown.size(), 1u);
  EXPECT_EQ(t.messages.shown[0].text, "Invalid Filename");
  EXPECT_EQ(t.messages.shown[0].title, "Error Message");
  EXPECT_EQ(t.state().ProjectDirectory, dir);
  EXPECT_EQ(t.project().CurrentControlFile, "");

  MainFrame second(t);
  fs::create_directories(temp / "bare");
  EXPECT_FALSE(second.Startup((temp / "bare/dam.OVC").string()));
  EXPECT_EQ(t.messages.shown.back().text, "This is not a valid Orvane B project directory!");
}

// A control file that is there but cannot be read: the message says why, not that the name
// is wrong.
TEST_F(FrameFixture, AControlFileTooLargeToReadSaysSo) {
  const std::string dir = MakeProject("Sample");
  const fs::path big = fs::path(dir) / "BIG.OVC";
  WriteFile(big, "ORVANE    01/01/2009Big\r\n");
  fs::resize_file(big, 64 * 1024 * 1024 + 1);
  ASSERT_TRUE(frame->Startup(big.string()));
  ASSERT_EQ(t.messages.shown.size(), 1u);
  EXPECT_EQ(t.messages.shown[0].text,
            "File Open Error\n\n" + big.string() +
                " is larger than 64 MB, far beyond any deck: it is not read.");
  EXPECT_EQ(t.messages.shown[0].title, "Error Message");
  EXPECT_EQ(t.project().CurrentControlFile, "");
}

TEST_F(FrameFixture, NewProjectDialog) {
  ASSERT_TRUE(frame->Startup(""));
  t.state().SummaryFieldNameCounts = {40, 35};
  NewProjectDialog d(t, frame);
  QLineEdit* box = d.nameBox();
  EXPECT_TRUE(box->text().endsWith("/"));  // the list's folder, ready for a name
  EXPECT_EQ(box->cursorPosition(), box->text().size());
  EXPECT_FALSE(d.okButton()->isEnabled());
  EXPECT_TRUE(d.okButton()->isDefault());

  // The folder list's path is not filtered; typing is.
  const std::string base = temp.path().string();
  d.ClickFolder(base);
  EXPECT_EQ(box->text().toStdString(), base + "/");
  box->end(false);
  QTest::keyClicks(box, "Lake 2.x:y\\z");
  EXPECT_EQ(box->text().toStdString(), base + "/Lake2xy/z");
  EXPECT_TRUE(d.okButton()->isEnabled());
  box->setText(PathToQt(base + "/Lake"));
  box->end(false);
  box->insert("-New\\Dam");  // a paste the rule does not take whole is refused whole
  EXPECT_EQ(box->text().toStdString(), base + "/Lake");
  box->insert("New\\Dam");  // one it takes
  EXPECT_EQ(box->text().toStdString(), base + "/LakeNew/Dam");

  // A name that exists as a file is refused and its last part selected.
  WriteFile(temp / "Taken", "x");
  box->setText(PathToQt(base + "/Taken"));
  QTest::keyClick(box, Qt::Key_End);
  d.okButton()->click();
  EXPECT_EQ(t.messages.shown.back().text,
            "Project directory already exists, please try another name.");
  EXPECT_EQ(t.messages.shown.back().title, "New Project");
  EXPECT_EQ(box->selectedText(), "Taken");
  EXPECT_FALSE(d.okButton()->isEnabled());

  const std::string outer = MakeProject("Outer");
  box->setText(PathToQt(outer + "/Inner"));
  QTest::keyClick(box, Qt::Key_End);  // any key enables OK again
  EXPECT_TRUE(d.okButton()->isEnabled());
  d.okButton()->click();
  EXPECT_EQ(t.messages.shown.back().text, "Vexa project directories cannot be nested!");
  EXPECT_EQ(box->selectedText(), "Outer/Inner");

  box->setText("abc");
  QTest::keyClick(box, Qt::Key_End);
  d.okButton()->click();
  EXPECT_EQ(t.messages.shown.back().text, "You have given an invalid directory name!");

  box->setText(PathToQt(base + "/Fresh"));
  QTest::keyClick(box, Qt::Key_End);
  d.okButton()->click();
  EXPECT_EQ(d.result(), QDialog::Accepted);
  const std::string fresh = base + "/Fresh";
  EXPECT_EQ(t.state().ProjectDirectory, fresh);
  EXPECT_EQ(fs::current_path().string(), fresh);
  // The home screen was not loaded yet: its load sets the caption again.
  EXPECT_EQ(frame->windowTitle().toStdString(), "Orvane B [ Project: " + fresh + " ] ");
  EXPECT_EQ(t.forms().Find("frmOrvane")->windowTitle(), "Orvane B - Input Interface");
  EXPECT_TRUE(core::HasProjectMarker(fresh));
  EXPECT_EQ(t.state().SummaryFieldCounts[0], 40);
  EXPECT_EQ(frame->recent().entries().front(), fresh);
}

TEST_F(FrameFixture, NewProjectThatCannotBeCreatedKeepsTheOpenProject) {
  ASSERT_TRUE(frame->Startup(""));
  const std::string open = MakeProject("Open");
  ASSERT_TRUE(frame->OpenProjectDirectory(open));
  NewProjectDialog d(t, frame);
  d.show();
  d.nameBox()->setText(PathToQt((temp / "no/such/place").string()));
  QTest::keyClick(d.nameBox(), Qt::Key_End);
  d.okButton()->setFocus();
  QTest::keyClick(d.okButton(), Qt::Key_Space);  // OK by the keyboard
  EXPECT_EQ(t.messages.shown.back().text, "Cannot create the Vexa project directory!");
  EXPECT_EQ(t.state().ProjectDirectory, open);
  EXPECT_EQ(fs::current_path().string(), open);
  // The keys are back in the path, at its end, to mend it.
  EXPECT_EQ(d.focusWidget(), d.nameBox());
  QTest::keyClick(d.nameBox(), Qt::Key_X);
  EXPECT_EQ(d.nameBox()->text().toStdString(), (temp / "no/such/placex").string());
}

TEST_F(FrameFixture, OpenAndDeleteProjectDialogs) {
  ASSERT_TRUE(frame->Startup(""));
  const std::string a = MakeProject("A");
  const std::string b = MakeProject("B");
  fs::create_directories(temp / "plain");
  {
    OpenProjectDialog d(t, frame);
    EXPECT_FALSE(d.okButton()->isEnabled());
    d.ClickFolder((temp / "plain").string());
    EXPECT_TRUE(d.okButton()->isEnabled());
    d.okButton()->click();
    EXPECT_EQ(t.messages.shown.back().text, "This is not a valid Vexa project directory!");
    EXPECT_FALSE(d.okButton()->isEnabled());
    d.ClickFolder(a);
    d.okButton()->click();
    EXPECT_EQ(d.result(), QDialog::Accepted);
    EXPECT_EQ(t.state().ProjectDirectory, a);
    EXPECT_EQ(frame->windowTitle().toStdString(), "Orvane B [ Project: " + a + " ] ");
  }
  {
    OpenProjectDialog d(t, frame);
    d.ClickFolder(a);
    d.okButton()->click();
    EXPECT_EQ(t.messages.shown.back().text, "This project is already open.");
  }
  frame->UpdateRecentProjects(b);
  const auto snapshot = [this] {
    std::map<std::string, std::string> files;
    for (const auto& e : fs::recursive_directory_iterator(temp.path()))
      files[e.path().string()] = e.is_regular_file() ? ReadFile(e.path()) : "<dir>";
    return files;
  };
  const auto before = snapshot();
  {
    DeleteProjectDialog d(t, frame);
    d.ClickFolder(a);
    d.okButton()->click();
    EXPECT_EQ(t.messages.shown.back().text,
              "Close this project first (File, Exit on the home screen).");
    EXPECT_EQ(t.messages.shown.back().title, "Delete Project");
    d.ClickFolder(b);
    t.messages.answers = {MsgResult::Yes};
    d.okButton()->click();
    EXPECT_EQ(t.messages.shown.back().text,
              "Do you really want to remove the Vexa project " + b + " ?");
  }
  EXPECT_EQ(frame->recent().entries(), std::vector<std::string>{a});
  EXPECT_EQ(snapshot(), before);  // no file or folder removed
  EXPECT_EQ(fs::current_path().string(), a);
}

TEST_F(FrameFixture, TheActiveChildsMenusReplaceTheFramesOwn) {
  struct MenuWindow : QWidget, FormMenus {
    MenuWindow() : menu(new QMenu("&Child", this)) {}
    QList<QMenu*> Menus() const override { return {menu}; }
    QMenu* menu;
  };
  static MenuWindow* made = nullptr;
  static FormRegistration reg(
      "frmMenuTest",
      {.create = [](Platform&) -> QWidget* { return made = new MenuWindow; }, .reset = {}});
  frame->show();
  QMenuBar* bar = frame->menuBar();
  ASSERT_EQ(bar->actions().size(), 2);
  t.forms().Show("frmMenuTest");
  ASSERT_NE(made, nullptr);
  EXPECT_EQ(bar->actions(), QList<QAction*>{made->menu->menuAction()});
  t.forms().Show("frmOther");  // a child without menus of its own
  EXPECT_EQ(bar->actions().size(), 2);
  EXPECT_EQ(bar->actions()[0], frame->fileMenu()->menuAction());
  frame->SetOwnMenusVisible(false);
  EXPECT_FALSE(frame->fileMenu()->menuAction()->isVisible());
  frame->SetOwnMenusVisible(true);
  EXPECT_TRUE(frame->helpMenu()->menuAction()->isVisible());
}

TEST_F(FrameFixture, EveryExampleProjectHoldsTheSummarySelectionOfANewProject) {
  ASSERT_TRUE(frame->Startup(""));
  const std::string expected = core::InitialSummarySelection(t.state().SummaryFieldNameCounts[0],
                                                             t.state().SummaryFieldNameCounts[1]);
  int projects = 0;
  for (const auto& e : fs::directory_iterator(fs::path(ORVANE_SOURCE_DIR) / "examples")) {
    if (!fs::exists(e.path() / "owner")) continue;
    ++projects;
    EXPECT_EQ(ReadFile(e.path() / "SUMMARY.IDE"), expected) << e.path();
    // Opening it raises no message.
    EXPECT_TRUE(frame->OpenProjectDirectory(e.path().string()));
    EXPECT_TRUE(t.messages.shown.empty()) << e.path();
  }
  EXPECT_GE(projects, 4);
}

TEST(RecentThroughIni, SettingsFileKeepsTheList) {
  EnsureApplication();
  TempDir dir("orvane_ini");
  const QString ini = PathToQt(dir / "Orvane B.conf");
  {
    QtSettingsStore s(ini);
    core::RecentProjects r;
    r.Update("/data/b");
    r.Update("/data/a");
    r.Save(s);
  }
  const std::string text = ReadFile(dir / "Orvane B.conf");
  EXPECT_NE(text.find("[ProjectHistory]"), std::string::npos);
  EXPECT_NE(text.find("n=2"), std::string::npos);
  QtSettingsStore s(ini);
  core::RecentProjects r;
  r.Load(s);
  EXPECT_EQ(r.entries(), (std::vector<std::string>{"/data/a", "/data/b"}));
}

}  // namespace
}  // namespace orvane::gui
