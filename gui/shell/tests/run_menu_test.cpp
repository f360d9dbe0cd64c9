// The Run menu of the home screen under the offscreen platform: scripted answers, stand-in
// simulators for the command tests, the real programs for the end-to-end builds.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QProgressBar>
#include <QTimer>
#include <functional>
#include <map>

#include "gui/core/project_folders.h"
#include "gui/platform/program_folder.h"
#include "gui/platform/testing.h"
#include "gui/shell/build_host.h"
#include "gui/shell/frame.h"
#include "gui/shell/home.h"
#include "gui/shell/tests/build_fixtures.h"
#include "testsupport/testsupport.h"

namespace orvane::gui {
namespace {

namespace fs = std::filesystem;
using deck::MsgResult;
using orvane::testing::ReadFile;
using orvane::testing::ReadLines;
using orvane::testing::TempDir;
using orvane::testing::WriteFile;
using Lines = std::vector<std::string>;

const fs::path kExamples = fs::path(ORVANE_SOURCE_DIR) / "examples";

// Records the progress window's values and passes them on to the frame's bar.
struct ProgressRecorder : ProgressSink {
  ProgressSink* next = nullptr;
  Lines events;
  void ProgressShow(int maximum) override {
    events.push_back("show " + std::to_string(maximum));
    next->ProgressShow(maximum);
  }
  void ProgressSet(double value) override {
    events.push_back(std::to_string(static_cast<int>(value * 10 + 0.5)));  // tenths
    next->ProgressSet(value);
  }
  void ProgressClose() override {
    events.push_back("close");
    next->ProgressClose();
  }
};

std::map<std::string, std::string> TreeListing(const fs::path& root) {
  std::map<std::string, std::string> files;
  for (const auto& e : fs::recursive_directory_iterator(root))
    files[fs::relative(e.path(), root).string()] = e.is_regular_file() ? ReadFile(e.path()) : "";
  return files;
}

// A project "Lake" opened in the frame. With stand-ins, the program folder holds the fake
// simulators and the field-title files; otherwise it is the build's own program folder.
struct RunMenu : ::testing::Test {
  void Open(bool standIns) {
    fs::path bin = ORVANE_BIN_DIR;
    if (standIns) {
      bin = temp / "bin";
      fs::create_directories(bin);
      fs::copy_file(FAKE_ORVANESIM, bin / "OrvaneSim");
      fs::copy_file(FAKE_TARVOSIM, bin / "TarvoSim");
      fs::copy_file(fs::path(ORVANE_BIN_DIR) / "QuintraLHS", bin / "QuintraLHS");
      for (const char* f : {"Summary.idt", "Summary.ids"})
        fs::copy_file(fs::path(ORVANE_BIN_DIR) / f, bin / f);
    }
    SetProgramFolder(bin);
    frame = new MainFrame(t);
    EXPECT_TRUE(frame->Startup(""));
    project = temp / "Lake";
    fs::create_directories(project);
    WriteFile(project / "owner", core::kMarkerText);
    WriteFile(project / "SUMMARY.IDE", core::InitialSummarySelection(40, 35));
    EXPECT_TRUE(frame->OpenProjectDirectory(project.string()));
    home = dynamic_cast<HomeScreen*>(t.forms().Find("frmOrvane"));
    recorder.next = t.ui().progressSink();
    t.ui().SetProgressSink(&recorder);
  }
  ~RunMenu() override {
    t.ui().SetProgressSink(recorder.next);
    delete frame;
    fs::current_path(cwd);
    SetProgramFolder({});
  }
  void Copy(const fs::path& from, const std::string& name) {
    fs::copy_file(from, project / name, fs::copy_options::overwrite_existing);
  }
  void OpenFile(const std::string& name) {
    t.files->Answer((project / name).string());
    home->OpenFile();
    ASSERT_EQ(t.project().CurrentControlFile, (project / name).string());
  }
  void Trigger(const char* action) { home->action(action)->trigger(); }
  int SummaryMentions(const std::string& name) const {
    const Lines l = ReadLines(project / "SUMMARY.IDE");
    return static_cast<int>(std::count(l.begin(), l.end(), "\"" + name + "\""));
  }

  fs::path cwd = fs::current_path();
  TempDir temp{"orvane_runmenu"};
  TestPlatform t;
  MainFrame* frame = nullptr;
  fs::path project;
  HomeScreen* home = nullptr;
  ProgressRecorder recorder;
};

TEST_F(RunMenu, RunSimulationAsksOnlyAboutChangedInputFromEveryScreen) {
  Open(true);
  Copy(kExamples / "SampleDam/SampleDam.OVC", "SampleDam.OVC");
  OpenFile("SampleDam.OVC");
  const std::size_t before = t.messages.shown.size();
  Trigger("mnuBuildFile");
  EXPECT_EQ(t.messages.shown.size(), before);  // unchanged input: no question
  EXPECT_TRUE(fs::is_regular_file(project / "SampleDam.DIS"));
  EXPECT_TRUE(fs::is_directory(project / "SampleDam"));
  EXPECT_TRUE(t.forms().IsVisible("frmSummaryTable"));  // a build that ended shows the table
  EXPECT_EQ(recorder.events.front(), "show 8");
  EXPECT_EQ(recorder.events.back(), "close");
  EXPECT_FALSE(t.state().BuildRunning);

  // From another screen: unchanged input builds without a question too.
  t.forms().Hide("frmOrvane");
  // Reached through the form registry's interface, as the screens of other libraries call it.
  auto* fromOther = gui::HomeCommandsOf(t, false);
  ASSERT_NE(fromOther, nullptr);
  fromOther->mnuBuildFileFromOtherScreen_Click();
  EXPECT_EQ(t.messages.shown.size(), before);
  EXPECT_TRUE(t.forms().IsVisible("frmOrvane"));
  EXPECT_EQ(SummaryMentions("SampleDam"), 1);

  // Changed input from another screen: the question; No builds the file as it stands.
  t.project().frmProjectInformation.txtWatershedID = "Changed on a page";
  t.forms().Hide("frmOrvane");
  t.messages.answers = {MsgResult::No};
  fromOther->mnuBuildFileFromOtherScreen_Click();
  ASSERT_EQ(t.messages.shown.size(), before + 1);
  EXPECT_EQ(t.messages.shown.back().text, "Do you want to save changes before building?");
  EXPECT_EQ(t.messages.shown.back().title, "Orvane Input");
  EXPECT_EQ(t.messages.shown.back().icon, deck::MsgIcon::Critical);
  EXPECT_EQ(t.messages.shown.back().buttons, deck::MsgButtons::YesNo);
  EXPECT_TRUE(t.forms().IsVisible("frmOrvane"));
  EXPECT_EQ(SummaryMentions("SampleDam"), 1);

  // Changed input: Run Simulation asks too; Yes goes through Save As.
  t.project().frmProjectInformation.txtWatershedID = "Changed";
  t.messages.answers = {MsgResult::Yes};
  t.files->Answer((project / "Saved.OVC").string());
  Trigger("mnuBuildFile");
  EXPECT_EQ(t.messages.shown.back().text, "Do you want to save changes before building?");
  EXPECT_EQ(t.project().CurrentControlFile, (project / "Saved.OVC").string());
  EXPECT_TRUE(fs::is_regular_file(project / "Saved.DIS"));
  EXPECT_EQ(SummaryMentions("Saved"), 1);
}

// Every path that runs the open control file says so when none is open or created, and runs
// nothing; the folder commands say so when the project folder holds no control file. The home
// screen comes back after the run commands. Check File asks for a file to check instead.
TEST_F(RunMenu, EveryRunPathWithoutAFileSaysSoAndRunsNothing) {
  Open(true);
  ASSERT_TRUE(t.project().CurrentControlFile.empty());
  ASSERT_FALSE(t.state().IsNewFile);
  const std::string noFile =
      "No file is opened or created. Open or create a control file to run a simulation.";
  const std::string noFiles = "No control files (*.OVC) found in the project folder.";
  struct Case {
    const char* path;
    std::function<void()> run;
    std::string text;
    bool showsHome;
  };
  const Case cases[] = {
      {"Run Simulation", [this] { Trigger("mnuBuildFile"); }, noFile, true},
      {"another screen's build",
       [this] { HomeCommandsOf(t, false)->mnuBuildFileFromOtherScreen_Click(); }, noFile, true},
      {"Simulate All Files", [this] { Trigger("mnuRebuildAll"); }, noFiles, true},
      {"Convert All", [this] { Trigger("mnuConvertAll"); }, noFiles, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    if (c.showsHome) t.forms().Hide("frmOrvane");
    t.messages.shown.clear();
    c.run();
    ASSERT_EQ(t.messages.shown.size(), 1u);
    EXPECT_EQ(t.messages.shown[0].text, c.text);
    EXPECT_EQ(t.messages.shown[0].title, "Build");
    EXPECT_EQ(t.messages.shown[0].icon, deck::MsgIcon::Exclamation);
    EXPECT_TRUE(t.forms().IsVisible("frmOrvane"));
    EXPECT_TRUE(recorder.events.empty());
    EXPECT_FALSE(t.state().BuildRunning);
  }
  EXPECT_FALSE(fs::exists(project / "New"));
  EXPECT_FALSE(fs::exists(project / "Orvane.OVC"));

  // Check File asks for a file to check; No ends it.
  t.messages.shown.clear();
  t.messages.answers = {MsgResult::No};
  Trigger("mnuCheckFile");
  ASSERT_EQ(t.messages.shown.size(), 1u);
  EXPECT_EQ(t.messages.shown[0].text, "No file is opened or created, choose a file to check?");
  EXPECT_EQ(t.messages.shown[0].title, "Build");
}

TEST_F(RunMenu, SimulateAllCountsTheFilesAndEndsWithoutACurrentFile) {
  Open(true);
  for (const char* name : {"A.OVC", "b.ovc", "C.OVC"})
    Copy(kExamples / "SampleDam/SampleDam.OVC", name);
  OpenFile("A.OVC");
  recorder.events.clear();
  Trigger("mnuRebuildAll");
  EXPECT_EQ(recorder.events, (Lines{"show 3", "0", "10", "20", "30", "close"}));
  EXPECT_EQ(t.project().CurrentControlFile, "");
  for (const char* run : {"A", "b", "C"}) {
    EXPECT_EQ(SummaryMentions(run), 1) << run;
    EXPECT_TRUE(fs::is_directory(project / run)) << run;
  }
  EXPECT_TRUE(t.forms().IsVisible("frmOrvane"));
  // The caption names no file, and the input, as read from A.OVC, is not taken for a change.
  EXPECT_EQ(home->windowTitle().toStdString(), "Orvane B");
  EXPECT_FALSE(home->HasUnsavedInput());
  // The next Run Simulation runs nothing: it says that no file is open.
  recorder.events.clear();
  t.messages.shown.clear();
  Trigger("mnuBuildFile");
  EXPECT_TRUE(recorder.events.empty());
  ASSERT_EQ(t.messages.shown.size(), 1u);
  EXPECT_EQ(t.messages.shown[0].title, "Build");

  // Input typed before Simulate All is offered for saving first; No runs the files as on disk
  // and the typed input stays unsaved.
  OpenFile("A.OVC");
  t.project().frmProjectInformation.txtWatershedID = "Typed on the page";
  t.messages.shown.clear();
  t.messages.answers = {MsgResult::No};
  recorder.events.clear();
  Trigger("mnuRebuildAll");
  ASSERT_EQ(t.messages.shown.size(), 1u);
  EXPECT_EQ(t.messages.shown[0].text, "Do you want to save changes before building?");
  EXPECT_EQ(recorder.events.front(), "show 3");
  EXPECT_EQ(t.project().frmProjectInformation.txtWatershedID, "Typed on the page");
  EXPECT_TRUE(home->HasUnsavedInput());
  // Yes saves it (Save As) before the files run: its run has the typed input.
  OpenFile("A.OVC");
  t.project().frmProjectInformation.txtWatershedID = "Saved first";
  t.messages.answers = {MsgResult::Yes};
  t.files->Answer((project / "A.OVC").string());
  Trigger("mnuRebuildAll");
  EXPECT_NE(orvane::testing::ReadFile(project / "A.OVC").find("Saved first"), std::string::npos);
  EXPECT_NE(orvane::testing::ReadFile(project / "A.OUT").find("Saved first"), std::string::npos);
  // Escape at the question runs nothing.
  OpenFile("A.OVC");
  t.project().frmProjectInformation.txtWatershedID = "Not run";
  t.messages.answers = {MsgResult::Cancel};
  recorder.events.clear();
  Trigger("mnuRebuildAll");
  EXPECT_TRUE(recorder.events.empty());
  EXPECT_EQ(t.project().CurrentControlFile, (project / "A.OVC").string());
}

TEST_F(RunMenu, ConvertAllWritesTheMainDeckAsReadWithEveryAnalysedSpillwayDeck) {
  Open(true);
  // Two analysed spillways, each with its deck.
  const std::string text = buildtest::TwoSpillwayControlText("Dam1", {2, 2});
  WriteFile(project / "Dam1.OVC", text);
  Lines main;
  for (const std::string& l : orvane::testing::SplitLines(text)) {
    main.push_back(l);
    if (l.rfind("ENDRUN", 0) == 0) break;
  }
  OpenFile("Dam1.OVC");
  ASSERT_EQ(t.project().AuxSpillwayCount, 2);
  ASSERT_TRUE(t.project().frmAuxSpillways.optVexa(1));
  t.project().CurrentControlFile.clear();

  // The current file cleared counts as a change: No at the save-changes question converts.
  t.messages.answers = {MsgResult::No};
  Trigger("mnuConvertAll");
  const Lines out = ReadLines(project / "New" / "Dam1P.d2c");
  ASSERT_GT(out.size(), main.size());
  // The main deck as read: its lines in order (a blank line is not kept).
  Lines mainCards;
  for (const std::string& l : main)
    if (!l.empty()) mainCards.push_back(l);
  EXPECT_EQ(Lines(out.begin(), out.begin() + static_cast<long>(mainCards.size())), mainCards);
  EXPECT_EQ(std::count_if(out.begin(), out.end(),
                          [](const std::string& l) { return l.rfind("ENDRUN", 0) == 0; }),
            3);
  for (const char* d : {"Dam1P.AS1", "Dam1P.AS2"}) {
    const std::string deck = ReadFile(project / "New" / d);
    EXPECT_NE(deck.find("ASMATERIAL"), std::string::npos) << d;  // built from the input
    EXPECT_NE(deck.find("LHS"), std::string::npos) << d;
  }
  // Once it has ended no file is current and nothing is converting: the caption says neither.
  EXPECT_EQ(home->windowTitle().toStdString(), "Orvane B");
  EXPECT_EQ(t.project().CurrentControlFile, "");
  // Reading the file moves the progress window too; the command's own values follow.
  const auto own = std::find(recorder.events.begin(), recorder.events.end(), "show 1");
  ASSERT_NE(own, recorder.events.end());
  EXPECT_EQ(own[1], "0");
  EXPECT_EQ(Lines(recorder.events.end() - 2, recorder.events.end()), (Lines{"10", "close"}));

  // A second Convert All: the folder exists, nothing changes, the open file stays open.
  const auto before = TreeListing(project);
  t.project().CurrentControlFile = (project / "Dam1.OVC").string();
  recorder.events.clear();
  Trigger("mnuConvertAll");
  EXPECT_EQ(TreeListing(project), before);
  EXPECT_EQ(t.project().CurrentControlFile, (project / "Dam1.OVC").string());
  EXPECT_TRUE(recorder.events.empty());
}

// Convert All reads every control file into the input: typed input is asked about first, with
// the question and rule of Open File; Cancel stops the command before anything is made.
TEST_F(RunMenu, ConvertAllAsksBeforeTheFilesReplaceTypedInput) {
  Open(true);
  Copy(kExamples / "SampleDam/SampleDam.OVC", "Dam1.OVC");
  const std::string asRead = "Sample Dam - 25 ft vegetated earth embankment";
  const std::string typed = "Typed on the page";
  const std::string question =
      "Do you want to save changes to the current file before converting all files?";
  struct Case {
    const char* answer;
    std::vector<MsgResult> answers;
    bool converts;
    std::string savedAs;  // Yes: the name given to Save As
  };
  const Case cases[] = {
      {"Cancel", {MsgResult::Cancel}, false, ""},
      {"No", {MsgResult::No}, true, ""},
      {"Yes", {MsgResult::Yes}, true, "Kept.OVC"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.answer);
    fs::remove_all(project / "New");
    t.messages.answers = {MsgResult::No};  // Open File's own question, when the input is typed
    OpenFile("Dam1.OVC");
    t.project().frmProjectInformation.txtWatershedID = typed;
    ASSERT_TRUE(home->HasUnsavedInput());
    t.messages.shown.clear();
    t.messages.answers.assign(c.answers.begin(), c.answers.end());
    if (!c.savedAs.empty()) t.files->Answer((project / c.savedAs).string());
    Trigger("mnuConvertAll");
    ASSERT_FALSE(t.messages.shown.empty());
    EXPECT_EQ(t.messages.shown[0].text, question);
    EXPECT_EQ(t.messages.shown[0].title, "Warning");
    EXPECT_EQ(t.messages.shown[0].icon, deck::MsgIcon::Exclamation);
    EXPECT_EQ(t.messages.shown[0].buttons, deck::MsgButtons::YesNoCancel);
    EXPECT_EQ(fs::is_regular_file(project / "New" / "Dam1P.d2c"), c.converts);
    if (!c.converts) {
      // Nothing made, nothing read: the typed input and the open file stay.
      EXPECT_FALSE(fs::exists(project / "New"));
      EXPECT_EQ(t.project().frmProjectInformation.txtWatershedID, typed);
      EXPECT_EQ(t.project().CurrentControlFile, (project / "Dam1.OVC").string());
      EXPECT_TRUE(home->HasUnsavedInput());
      continue;
    }
    if (!c.savedAs.empty()) {
      // The typed input was saved first, so it is converted too.
      EXPECT_NE(ReadFile(project / c.savedAs).find(typed), std::string::npos);
      const std::string converted = ReadFile(project / "New" / "KeptP.d2c");
      EXPECT_NE(converted.find(typed), std::string::npos);
    } else {
      EXPECT_EQ(t.project().frmProjectInformation.txtWatershedID, asRead);  // the file's own
    }
    EXPECT_EQ(ReadFile(project / "New" / "Dam1P.d2c").find(typed), std::string::npos);
    // The input is the last file as read from disk: nothing of it is unsaved, so the next
    // Open File asks nothing.
    EXPECT_FALSE(home->HasUnsavedInput());
  }
  EXPECT_EQ(t.project().frmProjectInformation.txtWatershedID, typed);  // Kept.OVC, read last

  // With the folder "New" there already nothing is read, so typed input is not asked about
  // and stays.
  OpenFile("Dam1.OVC");
  t.project().frmProjectInformation.txtWatershedID = typed;
  t.messages.shown.clear();
  Trigger("mnuConvertAll");
  ASSERT_EQ(t.messages.shown.size(), 1u);
  EXPECT_NE(t.messages.shown[0].text.find("already exists"), std::string::npos);
  EXPECT_EQ(t.project().frmProjectInformation.txtWatershedID, typed);
  EXPECT_TRUE(home->HasUnsavedInput());
}

TEST_F(RunMenu, WhileABuildRunsTheFrameTakesNoInputAndDoesNotClose) {
  Open(true);
  frame->show();
  auto* edit = new QLineEdit(frame);
  edit->show();
  edit->setFocus();
  {
    const InputBlocker blocker;
    t.state().BuildRunning = true;
    QKeyEvent key(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, "a");
    QApplication::sendEvent(edit, &key);
    EXPECT_EQ(edit->text(), "");
    frame->close();
    EXPECT_TRUE(frame->isVisible());
    t.state().BuildRunning = false;
  }
  QKeyEvent key(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, "a");
  QApplication::sendEvent(edit, &key);
  EXPECT_EQ(edit->text(), "a");
}

// Check File waits for the checkers as Run Simulation waits for the simulators: the windows go
// on painting (a timer fires while the slow checker runs), no key, click or close is taken
// meanwhile, and the check ends as it always does.
TEST_F(RunMenu, CheckFileKeepsTheWindowsLiveAndTakesNoInputWhileTheCheckerRuns) {
  Open(true);
  const fs::path bin = temp / "bin";
  WriteFile(bin / "OrvaneVettor", "#!/bin/sh\nsleep 0.6\nexec '" +
                                      (fs::path(ORVANE_BIN_DIR) / "OrvaneVettor").string() +
                                      "' \"$@\"\n");
  fs::permissions(bin / "OrvaneVettor", fs::perms::owner_all);
  fs::create_symlink(fs::path(ORVANE_BIN_DIR) / "Vettor", bin / "Vettor");
  Copy(kExamples / "SampleDam/SampleDam.OVC", "SampleDam.OVC");
  OpenFile("SampleDam.OVC");
  frame->show();
  auto* edit = new QLineEdit(frame);
  edit->show();
  bool fired = false, stayedOpen = false;
  QTimer::singleShot(150, frame, [&] {
    fired = true;
    QKeyEvent key(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, "a");
    QApplication::sendEvent(edit, &key);
    frame->close();
    stayedOpen = frame->isVisible();
  });
  t.messages.shown.clear();
  t.messages.answers = {MsgResult::No};
  Trigger("mnuCheckFile");
  EXPECT_TRUE(fired);
  EXPECT_EQ(edit->text(), "");
  EXPECT_TRUE(stayedOpen);
  // SampleDam's one warning: the question as ever.
  ASSERT_EQ(t.messages.shown.size(), 1u);
  EXPECT_EQ(t.messages.shown[0].text, "Integrity check generated warnings. View?");
  // Input is taken again once the check has ended.
  QKeyEvent key(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, "a");
  QApplication::sendEvent(edit, &key);
  EXPECT_EQ(edit->text(), "a");
}

// The real simulators on the examples, built from the Run menu.
TEST_F(RunMenu, ExamplesBuiltFromTheRunMenu) {
  Open(false);
  Copy(kExamples / "SampleDam/SampleDam.OVC", "SampleDam.OVC");
  OpenFile("SampleDam.OVC");
  Trigger("mnuBuildFile");
  Trigger("mnuBuildFile");
  for (const char* f : {"SampleDam.OUT", "SampleDam.DIS"})
    EXPECT_TRUE(fs::is_regular_file(project / f)) << f;
  EXPECT_TRUE(fs::is_directory(project / "SampleDam"));
  EXPECT_EQ(SummaryMentions("SampleDam"), 1);
  // The summary holds the run's numbers, not the "N/A" of a missing listing.
  EXPECT_NE(ReadLines(project / "SampleDam.DIS").at(0), "N/A");

  EXPECT_TRUE(t.messages.shown.empty());

  // Every other example, opened and run unchanged, asks nothing either, although its
  // spillway decks name their listing without a folder (the program writes its own folder).
  for (const char* name : {"MapleRun", "RavenCreek", "HeronLake", "GravelPit"}) {
    for (const auto& e : fs::directory_iterator(kExamples / name))
      if (e.path().filename() != "owner" && e.path().filename() != "SUMMARY.IDE")
        Copy(e.path(), e.path().filename().string());
    OpenFile(std::string(name) + ".OVC");
    Trigger("mnuBuildFile");
    EXPECT_TRUE(fs::is_regular_file(project / (std::string(name) + ".OUT"))) << name;
    EXPECT_EQ(SummaryMentions(name), 1) << name;
  }
  EXPECT_TRUE(fs::is_regular_file(project / "MapleRun" / "MapleRun1_0.D2D"));
  EXPECT_TRUE(fs::is_regular_file(project / "MapleRun" / "MapleRun1_0.OUT"));
  for (const auto& m : t.messages.shown) ADD_FAILURE() << m.title << ": " << m.text;
}

}  // namespace
}  // namespace orvane::gui
