// The New, Open and Delete Project dialogs opened from the frame's File menu, as a user does:
// where their folder lists start, where the keyboard focus is, and which folder OK takes
// when the highlight was moved with the mouse or the keys. Also the recent list written by
// two instances of the program.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QFileSystemModel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QTreeView>
#include <algorithm>
#include <functional>

#include "gui/core/project_folders.h"
#include "gui/platform/program_folder.h"
#include "gui/platform/qt_settings.h"
#include "gui/platform/testing.h"
#include "gui/platform/text.h"
#include "gui/shell/frame.h"
#include "gui/shell/project_dialogs.h"
#include "testsupport/testsupport.h"

namespace orvane::gui {
namespace {

namespace fs = std::filesystem;
using deck::MsgResult;
using orvane::testing::ReadFile;
using orvane::testing::TempDir;
using orvane::testing::WriteFile;

// The real frame, a home folder of the test's own and a folder "work" for projects; the
// working folder and HOME are restored afterwards.
struct DialogFixture : ::testing::Test {
  DialogFixture() : cwd(fs::current_path()), oldHome(qgetenv("HOME")) {
    SetProgramFolder(ORVANE_BIN_DIR);
    fs::create_directories(home);
    fs::create_directories(work);
    qputenv("HOME", QByteArray::fromStdString(home.string()));
    frame = new MainFrame(t);
    frame->Startup("");
  }
  ~DialogFixture() override {
    delete frame;
    qputenv("HOME", oldHome);
    fs::current_path(cwd);
    SetProgramFolder({});
  }
  std::string MakeProject(const std::string& name) {
    const fs::path dir = work / name;
    fs::create_directories(dir);
    WriteFile(dir / "owner", core::kMarkerText);
    WriteFile(dir / "SUMMARY.IDE", core::InitialSummarySelection(40, 35));
    return dir.string();
  }

  // Chooses the menu command and runs body on the modal dialog it opens; a dialog still
  // open afterwards is cancelled.
  template <class D>
  void FromMenu(const char* action, const std::function<void(D&)>& body) {
    bool ran = false;
    QTimer::singleShot(0, frame, [&] {
      auto* d = dynamic_cast<D*>(QApplication::activeModalWidget());
      if (d == nullptr) {
        ADD_FAILURE() << action << " opened no dialog of the expected kind";
        if (QWidget* w = QApplication::activeModalWidget()) w->close();
        return;
      }
      ran = true;
      EXPECT_TRUE(QTest::qWaitForWindowActive(d));
      body(*d);
      if (d->isVisible()) d->reject();
    });
    frame->findChild<QAction*>(action)->trigger();
    EXPECT_TRUE(ran) << action;
  }

  fs::path cwd;
  QByteArray oldHome;
  TempDir temp{"orvane_dialogs"};
  fs::path home = temp / "home";
  fs::path work = temp / "work";
  TestPlatform t;
  MainFrame* frame;
};

QFileSystemModel* Model(ProjectDialogBase& d) {
  return static_cast<QFileSystemModel*>(d.folderList()->model());
}

// Waits until the list shows these subfolders of folder, in this order.
void WaitForFolders(ProjectDialogBase& d, const fs::path& folder,
                    const std::vector<std::string>& names) {
  QFileSystemModel* m = Model(d);
  const QModelIndex parent = m->index(PathToQt(folder));
  const bool shown = QTest::qWaitFor([&] {
    if (m->rowCount(parent) != static_cast<int>(names.size())) return false;
    for (int r = 0; r < m->rowCount(parent); ++r)
      if (m->index(r, 0, parent).data().toString().toStdString() != names[r]) return false;
    return true;
  });
  ASSERT_TRUE(shown) << folder;
}

void ClickFolderRow(ProjectDialogBase& d, const fs::path& folder) {
  QTreeView* tree = d.folderList();
  const QModelIndex index = Model(d)->index(PathToQt(folder));
  tree->scrollTo(index);
  QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, tree->visualRect(index).center());
}

// A key pressed where the keyboard focus is.
void Key(Qt::Key key) {
  QTest::keyClick(QApplication::focusWidget(), key);
}

TEST_F(DialogFixture, EachListStartsBesideTheOpenProjectOrAtHome) {
  const char* actions[] = {"mnuNewProject", "mnuOpenProject", "mnuDeleteProject"};
  // Before any project, with one open, and after the home screen's Exit closed it (its
  // folder stays the current folder).
  for (int stage : {0, 1, 2}) {
    if (stage == 1) {
      ASSERT_TRUE(frame->OpenProjectDirectory(MakeProject("Lake")));
    } else if (stage == 2) {
      t.state().ProjectDirectory.clear();  // as the home screen's Exit leaves it
    }
    const std::string start = stage == 0 ? home.string() : work.string();
    for (const char* action : actions) {
      SCOPED_TRACE(std::string(action) + " at stage " + std::to_string(stage));
      FromMenu<ProjectDialogBase>(action, [&](ProjectDialogBase& d) {
        if (stage == 1) {
          WaitForFolders(d, work, {"Lake"});
          SaveScreenshot(&d, (std::string(action) + ".png").c_str());
        }
        EXPECT_EQ(d.HighlightedFolder(), start);
        EXPECT_TRUE(d.folderList()->isExpanded(d.folderList()->currentIndex()));
        EXPECT_FALSE(d.okButton()->isEnabled());
        if (auto* n = dynamic_cast<NewProjectDialog*>(&d)) {
          EXPECT_EQ(n->nameBox()->text().toStdString(), start + "/");
        }
      });
    }
  }
}

TEST_F(DialogFixture, NewProjectTakesANameTypedAtOnce) {
  FromMenu<NewProjectDialog>("mnuNewProject", [&](NewProjectDialog& d) {
    QLineEdit* box = d.nameBox();
    ASSERT_EQ(QApplication::focusWidget(), box);
    EXPECT_EQ(box->cursorPosition(), box->text().size());
    EXPECT_FALSE(box->hasSelectedText());
    QTest::keyClicks(QApplication::focusWidget(), "Lake");
    EXPECT_EQ(box->text().toStdString(), (home / "Lake").string());
    EXPECT_TRUE(d.okButton()->isEnabled());

    // The labels' mnemonics lead to their lists.
    QTest::keyClick(&d, Qt::Key_V, Qt::AltModifier);
    EXPECT_EQ(QApplication::focusWidget(), d.driveList());
    QTest::keyClick(&d, Qt::Key_I, Qt::AltModifier);
    EXPECT_EQ(QApplication::focusWidget(), d.folderList());

    box->setFocus();
    QTest::keyClick(box, Qt::Key_Return);
    EXPECT_EQ(d.result(), QDialog::Accepted);
  });
  EXPECT_EQ(t.state().ProjectDirectory, (home / "Lake").string());
  EXPECT_TRUE(core::HasProjectMarker(home / "Lake"));
}

TEST_F(DialogFixture, OpenProjectOpensTheHighlightedFolder) {
  const std::string a = MakeProject("A");
  const std::string b = MakeProject("B");
  fs::create_directories(work / "plain");
  ASSERT_TRUE(frame->OpenProjectDirectory(a));
  FromMenu<OpenProjectDialog>("mnuOpenProject", [&](OpenProjectDialog& d) {
    ASSERT_EQ(QApplication::focusWidget(), d.folderList());
    WaitForFolders(d, work, {"A", "B", "plain"});
    // Keys alone: down into the list to "plain", which is no project.
    for (int i = 0; i < 3; ++i) Key(Qt::Key_Down);
    EXPECT_EQ(d.HighlightedFolder(), (work / "plain").string());
    EXPECT_TRUE(d.okButton()->isEnabled());
    Key(Qt::Key_Return);
    EXPECT_EQ(t.messages.shown.back().text, "This is not a valid Vexa project directory!");
    EXPECT_FALSE(d.okButton()->isEnabled());

    // A click on A, then the arrow key to B: OK opens B.
    ClickFolderRow(d, a);
    EXPECT_TRUE(d.okButton()->isEnabled());
    Key(Qt::Key_Down);
    Key(Qt::Key_Return);
    EXPECT_EQ(d.result(), QDialog::Accepted);
  });
  EXPECT_EQ(t.state().ProjectDirectory, b);
  EXPECT_EQ(fs::current_path().string(), b);
  EXPECT_EQ(frame->recent().entries(), (std::vector<std::string>{b, a}));
}

// A project whose SUMMARY.IDE lost a line is said once when it is opened, not again at each
// View > Summary Table; its field numbers never become runs.
TEST_F(DialogFixture, ADamagedRunListIsSaidOncePerOpening) {
  const std::string dir = MakeProject("Lake");
  std::string ide = core::InitialSummarySelection(40, 35);
  ide.erase(ide.find(" 4 \r\n"), 5);  // the line of field 4
  WriteFile(fs::path(dir) / "SUMMARY.IDE", ide + "\"Dam\"\r\n");
  auto damageTold = [&] {
    return std::count_if(t.messages.shown.begin(), t.messages.shown.end(), [](const auto& m) {
      return m.text.find("SUMMARY.IDE is damaged") != std::string::npos;
    });
  };
  ASSERT_TRUE(frame->OpenProjectDirectory(MakeProject("A")));  // the list starts beside it
  FromMenu<OpenProjectDialog>("mnuOpenProject", [&](OpenProjectDialog& d) {
    WaitForFolders(d, work, {"A", "Lake"});
    ClickFolderRow(d, dir);
    Key(Qt::Key_Return);
  });
  ASSERT_EQ(t.state().ProjectDirectory, dir);
  EXPECT_EQ(damageTold(), 1);
  for (int i = 0; i < 2; ++i) {
    t.forms().Find("frmOrvane")->findChild<QAction*>("mnuSummaryTable")->trigger();
    QApplication::processEvents();
    ASSERT_TRUE(t.forms().IsVisible("frmSummaryTable"));
    t.forms().Unload("frmSummaryTable");
    QApplication::processEvents();
  }
  EXPECT_EQ(damageTold(), 1);
  EXPECT_EQ(t.state().SummaryEntryNames, std::vector<std::string>{"Dam"});
  EXPECT_EQ(t.state().SummaryFieldCounts[0], 40);
  EXPECT_EQ(ReadFile(fs::path(dir) / "SUMMARY.IDE"), ide + "\"Dam\"\r\n");  // not rewritten
}

TEST_F(DialogFixture, DeleteProjectTakesTheHighlightedFolder) {
  const std::string a = MakeProject("A");
  const std::string b = MakeProject("B");
  const std::string c = MakeProject("C");
  for (const std::string& p : {c, b, a}) ASSERT_TRUE(frame->OpenProjectDirectory(p));
  FromMenu<DeleteProjectDialog>("mnuDeleteProject", [&](DeleteProjectDialog& d) {
    WaitForFolders(d, work, {"A", "B", "C"});
    // A click on C, then the arrow key up to B.
    ClickFolderRow(d, c);
    Key(Qt::Key_Up);
    t.messages.answers = {MsgResult::Yes};
    Key(Qt::Key_Return);
    EXPECT_EQ(t.messages.shown.back().text,
              "Do you really want to remove the Vexa project " + b + " ?");
    // The highlight is back on the list's folder; OK waits for the next choice.
    EXPECT_EQ(d.HighlightedFolder(), work.string());
    EXPECT_FALSE(d.okButton()->isEnabled());
  });
  EXPECT_EQ(frame->recent().entries(), (std::vector<std::string>{a, c}));
  EXPECT_TRUE(fs::exists(fs::path(b) / "owner"));  // only the list forgets it
}

// OK clicked on a folder the dialog refuses: after the message the keys move the highlight
// again, with no click on the list first.
TEST_F(DialogFixture, AfterARefusalTheKeysGoOnInTheList) {
  const std::string a = MakeProject("A");
  MakeProject("B");
  fs::create_directories(work / "plain");
  ASSERT_TRUE(frame->OpenProjectDirectory(a));
  const struct {
    const char* folder;
    const char* message;
  } refusals[] = {{"plain", "This is not a valid Vexa project directory!"},
                  {"A", "This project is already open."}};
  FromMenu<OpenProjectDialog>("mnuOpenProject", [&](OpenProjectDialog& d) {
    WaitForFolders(d, work, {"A", "B", "plain"});
    for (const auto& r : refusals) {
      ClickFolderRow(d, work / r.folder);
      QTest::mouseClick(d.okButton(), Qt::LeftButton);
      EXPECT_EQ(t.messages.shown.back().text, r.message);
      EXPECT_FALSE(d.okButton()->isEnabled());
      EXPECT_EQ(QApplication::focusWidget(), d.folderList()) << r.folder;
      Key(r.folder == std::string("A") ? Qt::Key_Down : Qt::Key_Up);
      EXPECT_EQ(d.HighlightedFolder(), (work / "B").string()) << r.folder;
      EXPECT_TRUE(d.okButton()->isEnabled()) << r.folder;
    }
  });
  FromMenu<DeleteProjectDialog>("mnuDeleteProject", [&](DeleteProjectDialog& d) {
    WaitForFolders(d, work, {"A", "B", "plain"});
    ClickFolderRow(d, work / "plain");
    QTest::mouseClick(d.okButton(), Qt::LeftButton);
    EXPECT_EQ(QApplication::focusWidget(), d.folderList());
    Key(Qt::Key_Up);
    EXPECT_EQ(d.HighlightedFolder(), (work / "B").string());
  });
}

// A project opened through a link to its folder is listed once in the recent projects.
TEST_F(DialogFixture, AProjectOpenedThroughALinkIsListedOnce) {
  const std::string a = MakeProject("A");
  const std::string b = MakeProject("B");
  const std::string link = (work / "ALink").string();
  fs::create_directory_symlink(a, link);
  ASSERT_TRUE(frame->OpenProjectDirectory(a));
  ASSERT_TRUE(frame->OpenProjectDirectory(b));
  FromMenu<OpenProjectDialog>("mnuOpenProject", [&](OpenProjectDialog& d) {
    WaitForFolders(d, work, {"A", "ALink", "B"});
    ClickFolderRow(d, link);
    QTest::mouseClick(d.okButton(), Qt::LeftButton);
    EXPECT_EQ(d.result(), QDialog::Accepted);
  });
  EXPECT_EQ(t.state().ProjectDirectory, link);
  EXPECT_EQ(frame->recent().entries(), (std::vector<std::string>{link, b}));
}

// Another instance rewrote the settings file after this one read it (and spelled one folder
// differently): this instance's exit keeps the other's entries and lists each folder once.
TEST(RecentThroughIni, AnotherInstancesEntriesSurviveAndNoFolderIsListedTwice) {
  EnsureApplication();
  TempDir dir("orvane_ini");
  const fs::path file = dir / "Orvane B.conf";
  WriteFile(file, "[ProjectHistory]\nn=1\nProject1=/data/Old\n");
  QtSettingsStore s(PathToQt(file));
  core::RecentProjects mine;
  mine.Load(s);
  mine.Update("/data/Lake");

  WriteFile(file,
            "[ProjectHistory]\nn=3\nProject1=/data/Dam\nProject2=/data/Lake/\n"
            "Project3=/data/Old\n");
  // A later modification time, as another program's write leaves it.
  fs::last_write_time(file, fs::last_write_time(file) + std::chrono::seconds(2));
  mine.Save(s);

  const std::vector<std::string> expected = {"/data/Lake", "/data/Dam", "/data/Old"};
  EXPECT_EQ(mine.entries(), expected);
  const std::string text = ReadFile(file);
  for (const char* line :
       {"n=3\n", "Project1=/data/Lake\n", "Project2=/data/Dam\n", "Project3=/data/Old\n"})
    EXPECT_NE(text.find(line), std::string::npos) << line << " in\n" << text;
}

}  // namespace
// Each project dialog, cancelled, gives the keys back to the frame, also where the window system
// then activates no window (a bare X server): the frame's Alt keys work again without a click.
TEST_F(DialogFixture, ACancelledDialogGivesTheKeysBack) {
  frame->show();
  ASSERT_TRUE(QTest::qWaitForWindowActive(frame));
  for (const char* action : {"mnuNewProject", "mnuOpenProject", "mnuDeleteProject"}) {
    SCOPED_TRACE(action);
    FromMenu<ProjectDialogBase>(action, [](ProjectDialogBase& d) {
      d.reject();
      QApplication::setActiveWindow(nullptr);
    });
    QApplication::processEvents();
    EXPECT_EQ(QApplication::activeWindow(), frame);
  }
}

// The bundled example projects carry the marker a new project gets: Open, the recent list and
// Delete all take them.
TEST(ExampleProjects, CarryTheMarkerOfANewProject) {
  int projects = 0;
  for (const auto& entry :
       std::filesystem::directory_iterator(std::filesystem::path(ORVANE_SOURCE_DIR) / "examples")) {
    if (!core::HasProjectMarker(entry.path())) continue;
    ++projects;
    EXPECT_TRUE(core::MarkerNamesOwner(entry.path())) << entry.path();
    EXPECT_EQ(testing::ReadFile(entry.path() / core::kMarkerFileName), core::kMarkerText)
        << entry.path();
  }
  EXPECT_GE(projects, 5);
}

}  // namespace orvane::gui
