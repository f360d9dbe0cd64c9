// The home screen under the offscreen platform, with scripted file dialogs and messages.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>

#include "deck/control_file.h"
#include "gui/core/project_folders.h"
#include "gui/platform/geometry.h"
#include "gui/platform/program_folder.h"
#include "gui/platform/testing.h"
#include "gui/shell/frame.h"
#include "gui/shell/home.h"
#include "testsupport/testsupport.h"

namespace orvane::gui {
namespace {

namespace fs = std::filesystem;
using deck::MsgResult;
using orvane::testing::ReadFile;
using orvane::testing::TempDir;
using orvane::testing::WriteFile;

const fs::path kExamples = fs::path(ORVANE_SOURCE_DIR) / "examples";

// Each test runs the real MainFrame on a TestPlatform, with a project folder of its own named
// Lake. File dialogs take the answers queued in t.files, and every message raised is kept in
// t.messages.shown, so a test scripts the user beforehand and reads afterwards what the user would
// have seen.
struct HomeFixture : ::testing::Test {
  // The current directory is taken first, so that the destructor can put back the one the test
  // started with.
  HomeFixture() : cwd(fs::current_path()) {
    SetProgramFolder(ORVANE_BIN_DIR);
    frame = new MainFrame(t);
    // EXPECT and not ASSERT, because gtest's ASSERT macros cannot be used in a constructor. A
    // failure here is recorded and the test body still runs.
    EXPECT_TRUE(frame->Startup(""));
    project = (temp / "Lake").string();
    fs::create_directories(project);
    // The marker and the summary selection must be in the folder before OpenProjectDirectory is
    // called on it.
    WriteFile(temp / "Lake/owner", core::kMarkerText);
    WriteFile(temp / "Lake/SUMMARY.IDE", core::InitialSummarySelection(40, 35));
    fs::copy_file(kExamples / "SampleDam/SampleDam.OVC", temp / "Lake/SampleDam.OVC");
    EXPECT_TRUE(frame->OpenProjectDirectory(project));
    home = dynamic_cast<HomeScreen*>(t.forms().Find("frmOrvane"));
  }
  ~HomeFixture() override {
    // The frame is deleted here by hand because it was built on t: the members, t among them, are
    // destroyed only after this body has run.
    delete frame;
    fs::current_path(cwd);
    SetProgramFolder({});
  }
  // The answer is queued before OpenFile, which asks its dialog during the call. Call this only
  // while InputModified is false; otherwise OpenFile first asks whether to save, and that question
  // needs an answer of its own.
  void OpenSample() {
    t.files->Answer(project + "/SampleDam.OVC");
    home->OpenFile();
  }
  fs::path cwd;
  TempDir temp{"orvane_home"};
  TestPlatform t;
  MainFrame* frame;
  std::string project;
  // Found among the platform's forms and not owned by the fixture. Exit unloads the form, so the
  // pointer must not be used after that.
  HomeScreen* home = nullptr;
};

TEST_F(HomeFixture, LoadCaptionsMenusAndLayout) {
  ASSERT_NE(home, nullptr);
  // The expected title ends in a space after the bracket, and the comparison is exact.
  EXPECT_EQ(frame->windowTitle().toStdString(), "Orvane B [ Project: " + project + " ] ");
  EXPECT_EQ(home->windowTitle(), "Orvane B");
  EXPECT_TRUE(t.state().ScreenOpen[1]);
  for (const char* on : {"mnuNew", "mnuOpen", "mnuImport", "mnuSpecifySum", "mnuBuildFile",
                         "mnuRebuildAll", "mnuConvertAll", "mnuCheckFile", "mnuErrorTable"})
    EXPECT_TRUE(home->action(on)->isEnabled()) << on;
  EXPECT_FALSE(home->action("mnuKeyboard")->isVisible());
  // The Windows menu: Tile, Cascade, the separator and its own checked entry.
  auto* windows = home->findChild<WindowsMenu*>("mnuWindows");
  ASSERT_NE(windows, nullptr);
  EXPECT_TRUE(windows->element(1)->isVisible());
  EXPECT_TRUE(windows->element(1)->isChecked());
  EXPECT_FALSE(windows->element(2)->isVisible());

  // 8450 x 6600 twips, Next Screen at 360, 5400; the picture centred.
  frame->show();
  // The form is shown and its events are processed before anything is measured, so that the sizes
  // and positions below are those of a finished layout.
  t.forms().Show("frmOrvane");
  QApplication::processEvents();
  // Positions are whole pixels, so a value in twips cannot come back exactly. At 96 dots per inch
  // a pixel is 1440 / 96 = 15 twips, and a tolerance of 20 forgives one pixel of rounding.
  EXPECT_NEAR(WidthTwips(home), 8450, 20);
  EXPECT_NEAR(HeightTwips(home), 6600, 20);
  EXPECT_EQ(home->nextButton()->text(), "&Next Screen");
  EXPECT_NEAR(PixelsToTwips(home->nextButton()->x(), home), 360, 20);
  EXPECT_NEAR(PixelsToTwips(home->nextButton()->y(), home), 5400, 20);
  EXPECT_NEAR(PixelsToTwips(home->picture()->x(), home), 325, 20);
  // A picture centred at 325 in a width of 8450 is about 8450 - 2 * 325 = 7800 twips wide. In 6000
  // twips centring would put it at (6000 - 7800) / 2 = -900; its left edge is held at 0 instead,
  // so the start of the picture stays in sight.
  home->resize(TwipsToPixels(6000, home), home->height());
  EXPECT_EQ(home->picture()->x(), 0);

  // While the home screen is active its menus are the frame's.
  ASSERT_EQ(frame->menuBar()->actions().size(), 6);
  EXPECT_EQ(frame->menuBar()->actions()[0]->text(), "&File");
  EXPECT_FALSE(frame->ownMenusVisible());
}

TEST_F(HomeFixture, TheCloseBoxDoesNothing) {
  QMdiSubWindow* sub = t.forms().SubWindow("frmOrvane");
  // close() sends its close event at once; the events are then processed so that anything it
  // queued has its effect before the checks.
  sub->close();
  QApplication::processEvents();
  EXPECT_TRUE(t.forms().IsLoaded("frmOrvane"));
  EXPECT_TRUE(t.forms().IsVisible("frmOrvane"));
}

TEST_F(HomeFixture, OpenFileCaptionsAndRefusalsThatChangeNothing) {
  // 99 is a marker value that the sample deck does not hold, as the last part of this test
  // confirms. Any refusal that loaded even part of a file would overwrite it.
  t.project().frmDamSurface.txtCrestWidth = "99";
  // Kept as saved: the refusals below ask no save question.
  home->RecordSaved("", std::nullopt);
  t.files->AnswerCancel();
  home->OpenFile();
  EXPECT_EQ(t.project().frmDamSurface.txtCrestWidth, "99");

  // The same deck under the same name, but outside the project folder: only its place can be the
  // reason for the refusal.
  fs::create_directories(temp / "other");
  fs::copy_file(kExamples / "SampleDam/SampleDam.OVC", temp / "other/SampleDam.OVC");
  t.files->Answer((temp / "other/SampleDam.OVC").string());
  home->OpenFile();
  EXPECT_EQ(t.messages.shown.back().text,
            "First, you must import the file into the current Vexa project directory.");
  EXPECT_EQ(t.messages.shown.back().title, "Warning");
  EXPECT_EQ(t.project().frmDamSurface.txtCrestWidth, "99");

  t.files->Answer(project + "/Missing.OVC");
  home->OpenFile();
  EXPECT_EQ(t.messages.shown.back().text, "Invalid Filename");
  EXPECT_EQ(t.project().frmDamSurface.txtCrestWidth, "99");
  // Still empty, since no open has succeeded so far in this test.
  EXPECT_EQ(t.project().CurrentControlFile, "");
  // A file that is there but cannot be read: the reason follows the system's text.
  const fs::path big = fs::path(project) / "BIG.OVC";
  WriteFile(big, "ORVANE    01/01/2009Big\r\n");
  // One byte over the limit: 64 * 1024 * 1024 + 1 = 67108865. The file is stretched after a short
  // header is written, so its size is what gets it refused.
  fs::resize_file(big, 64 * 1024 * 1024 + 1);
  t.files->Answer(big.string());
  home->OpenFile();
  EXPECT_EQ(t.messages.shown.back().text,
            "File Open Error\n\n" + big.string() +
                " is larger than 64 MB, far beyond any deck: it is not read.");
  EXPECT_EQ(t.messages.shown.back().title, "Error Message");
  EXPECT_EQ(t.project().frmDamSurface.txtCrestWidth, "99");
  fs::remove(big);

  // The count is kept to show that a successful open adds no message to those of the refusals
  // above.
  const size_t before = t.messages.shown.size();
  OpenSample();
  EXPECT_EQ(t.messages.shown.size(), before);
  EXPECT_EQ(t.project().CurrentControlFile, project + "/SampleDam.OVC");
  EXPECT_TRUE(t.state().FileHasName);
  EXPECT_FALSE(t.project().InputModified);
  EXPECT_NE(t.project().frmDamSurface.txtCrestWidth, "99");
  EXPECT_EQ(home->windowTitle(), "Orvane B ( SampleDam.OVC )");
  EXPECT_TRUE(t.forms().IsVisible("frmProjectInformation"));
  ASSERT_FALSE(t.files->calls.empty());
  EXPECT_EQ(t.files->calls.back().request.title, "Open File");
  EXPECT_EQ(t.files->calls.back().request.folder, project);
}

TEST_F(HomeFixture, SaveAsWritesAnUnchangedNewFileAndRefusesBadNames) {
  home->NewFile();
  EXPECT_EQ(home->windowTitle(), "Orvane B - Input Interface (New File)");
  EXPECT_TRUE(t.state().IsNewFile);
  EXPECT_EQ(t.project().frmPSType.type, deck::frmPSType::Type::optSingleCir);
  // These values come from NewFile itself, as no deck has been opened in this test.
  const auto& c = t.project().frmPSConduit;
  EXPECT_EQ(c.txtEntranceLossCoefficient, "0.7");
  EXPECT_EQ(c.txtWeirInletCoefficient, "3.1");
  EXPECT_EQ(c.txtHighStageWeirCoefficient, "3.1");
  EXPECT_EQ(c.txtHoodWeirInletCoefficient, "0.6");
  EXPECT_EQ(c.txtConduitOrificeDischargeCoefficient, "0.61");
  EXPECT_EQ(c.txtFilletSize, "6");
  EXPECT_FALSE(t.forms().IsVisible("frmOrvane"));

  // An underscore, then a name without extension: the dialog comes back after the refusal.
  t.files->Answer(project + "/new_1.OVC");
  // Both answers are taken by the single SaveAs below: the first is refused, the dialog is asked
  // again, and the second goes through. That is why two calls are counted, and why the file on
  // disk has the .OVC that the answer lacked.
  t.files->Answer(project + "/Fresh");
  EXPECT_EQ(home->SaveAs(), core::SaveEnd::Saved);
  EXPECT_EQ(t.messages.shown.back().text,
            "Filenames cannot contain an underscore, _ , please enter a different filename.");
  EXPECT_EQ(t.files->calls.size(), 2u);
  EXPECT_EQ(t.files->calls[0].request.fileName, "Orvane.OVC");
  EXPECT_EQ(t.files->calls[0].request.title, "Save File");
  EXPECT_TRUE(fs::exists(temp / "Lake/Fresh.OVC"));
  EXPECT_FALSE(fs::exists(temp / "Lake/new_1.OVC"));
  EXPECT_EQ(t.project().CurrentControlFile, project + "/Fresh.OVC");
  EXPECT_EQ(home->windowTitle().toStdString(), "Orvane B [ " + project + "/Fresh.OVC ]");
  EXPECT_FALSE(t.state().IsNewFile);
  EXPECT_TRUE(t.state().FileHasName);
  EXPECT_TRUE(t.forms().IsVisible("frmOrvane"));
}

TEST_F(HomeFixture, AFailedBuildKeepsTheInputMarkedAndTheCaption) {
  OpenSample();
  // Set by hand, because the test changes the project's data directly and not through an input
  // form.
  t.project().InputModified = true;
  t.project().AuxSpillwayCount = 7;  // no deck can be built
  const QString caption = home->windowTitle();
  t.files->Answer(project + "/Other.OVC");
  EXPECT_EQ(home->SaveAs(), core::SaveEnd::Failed);
  EXPECT_EQ(t.messages.shown.back().text, "Unable to generate file, check input forms");
  EXPECT_TRUE(t.project().InputModified);
  EXPECT_EQ(home->windowTitle(), caption);
  // A failed save does not move the project over to the chosen name: a later save still belongs to
  // SampleDam.OVC.
  EXPECT_EQ(t.project().CurrentControlFile, project + "/SampleDam.OVC");
  EXPECT_FALSE(fs::exists(temp / "Lake/Other.OVC"));
}

// A save that cannot write one of its files says which file and why, in one message, and
// leaves the input marked as not saved: the listing placeholder of a spillway deck (here a
// folder stands where it would go), and the control file itself.
TEST_F(HomeFixture, AFailedWriteSaysWhyInOneMessage) {
  fs::copy_file(kExamples / "RavenCreek/RavenCreek.OVC", temp / "Lake/RavenCreek.OVC");
  t.files->Answer(project + "/RavenCreek.OVC");
  home->OpenFile();
  // The cases below need a deck for the first auxiliary spillway, index 0 here and number 1 in the
  // message. The test stops if the example has neither option set.
  ASSERT_TRUE(t.project().frmAuxSpillways.optVexa(0) ||
              t.project().frmAuxSpillways.optStability(0));
  struct Case {
    const char* blocked;  // made a folder
    std::string message;
  };
  const Case cases[] = {
      {"Other.OUT", "Error\n\nThe deck of auxiliary spillway 1 was not made: " + project +
                        "/Other.OUT is not a regular file; it is not replaced."},
      {"Other.AS1",
       deck::SaveFailedMessage(project + "/Other.AS1 is not a regular file; it is not replaced")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.blocked);
    // A folder under the name of an output file makes that one write fail, while the rest of the
    // project folder stays writable.
    fs::create_directory(temp / "Lake" / c.blocked);
    t.project().InputModified = true;
    // Cleared in each pass, so that the count of one below covers this save alone.
    t.messages.shown.clear();
    t.files->Answer(project + "/Other.OVC");
    EXPECT_EQ(home->SaveAs(), core::SaveEnd::Failed);
    ASSERT_EQ(t.messages.shown.size(), 1u) << t.messages.shown.back().text;
    EXPECT_EQ(t.messages.shown[0].text, c.message);
    EXPECT_FALSE(fs::exists(temp / "Lake/Other.OVC"));
    EXPECT_TRUE(t.project().InputModified);
    EXPECT_EQ(t.project().CurrentControlFile, project + "/RavenCreek.OVC");
    // The folder has to go before the next case, or Other.OUT would still block the save when
    // Other.AS1 is meant to.
    fs::remove(temp / "Lake" / c.blocked);
  }
}

// A crest station emptied over a middle point: the save names the table and point and writes
// nothing, so the saved profile keeps all its points; once the point is mended it saves whole.
TEST_F(HomeFixture, ATableWithAHoleIsNotSavedShorter) {
  OpenSample();
  const std::string before = ReadFile(temp / "Lake/SampleDam.OVC");
  t.project().frmDamSurface.grdTable.Set(1, 3, "");
  t.project().InputModified = true;
  const size_t dialogs = t.files->calls.size();
  // The refused save never reaches its dialog, so this answer stays queued and is used by the
  // second SaveAs, after the point is mended.
  t.files->Answer(project + "/SampleDam.OVC");
  EXPECT_EQ(home->SaveAs(), core::SaveEnd::Failed);
  ASSERT_FALSE(t.messages.shown.empty());
  EXPECT_EQ(t.messages.shown.back().text,
            "The Dam Crest Profile ends at point 3, which is incomplete: points 3 to 8 would not "
            "be saved. Complete or delete point 3, then save again.");
  EXPECT_EQ(t.messages.shown.back().title, "Data Check");
  EXPECT_EQ(t.files->calls.size(), dialogs);  // no save dialog
  EXPECT_EQ(ReadFile(temp / "Lake/SampleDam.OVC"), before);
  EXPECT_TRUE(t.project().InputModified);

  t.project().frmDamSurface.grdTable.Set(1, 3, "90.0");
  EXPECT_EQ(home->SaveAs(), core::SaveEnd::Saved);
  const std::string saved = ReadFile(temp / "Lake/SampleDam.OVC");
  // The first search finds the mended point, the second the last point standing directly before
  // ENDTABLE. Together they show that the table was not cut off at point 3.
  EXPECT_NE(saved.find("\r\n          90.0      125.4     \r\n"), std::string::npos);
  EXPECT_NE(saved.find("\r\n          600.0     131.0     \r\nENDTABLE"), std::string::npos);
  EXPECT_FALSE(t.project().InputModified);
}

TEST_F(HomeFixture, TheSaveChangesQuestions) {
  OpenSample();
  // Exit, Cancel: nothing happens.
  t.project().InputModified = true;
  t.project().frmPSConduit.txtManning = "0.03";
  // Cancel and No both leave InputModified set, so each of the three steps in this test meets the
  // save question again without marking the input anew.
  t.messages.answers = {MsgResult::Cancel};
  home->Exit();
  EXPECT_EQ(t.messages.shown.back().text,
            "Do you want to save changes to the current file before exiting?");
  EXPECT_EQ(t.messages.shown.back().buttons, deck::MsgButtons::YesNoCancel);
  EXPECT_TRUE(t.forms().IsLoaded("frmOrvane"));
  EXPECT_EQ(t.state().ProjectDirectory, project);

  // Open, No: goes on to the dialog without saving.
  t.messages.answers = {MsgResult::No};
  t.files->AnswerCancel();
  const size_t calls = t.files->calls.size();
  home->OpenFile();
  EXPECT_EQ(t.messages.shown.back().text,
            "Do you want to save changes before opening another file?");
  // Exactly one more dialog, the one for opening: after No, no save dialog comes before it.
  EXPECT_EQ(t.files->calls.size(), calls + 1);
  EXPECT_EQ(t.files->calls.back().request.title, "Open File");
  EXPECT_TRUE(t.project().InputModified);

  // New, Yes: saved first under the chosen name.
  t.messages.answers = {MsgResult::Yes};
  t.files->Answer(project + "/Saved.OVC");
  home->NewFile();
  EXPECT_EQ(t.messages.shown.back().text,
            "Do you want to save changes to the current file before creating a new file?");
  EXPECT_EQ(t.messages.shown.back().buttons, deck::MsgButtons::YesNo);
  EXPECT_TRUE(fs::exists(temp / "Lake/Saved.OVC"));
  EXPECT_TRUE(t.state().IsNewFile);
  // The name Saved.OVC belonged to the input just saved; the new file starts without one.
  EXPECT_EQ(t.project().CurrentControlFile, "");
}

TEST_F(HomeFixture, ExitGivesBackTheFramesMenus) {
  frame->show();
  t.forms().Show("frmOrvane");
  QApplication::processEvents();
  EXPECT_FALSE(frame->ownMenusVisible());
  home->Exit();
  // processEvents does not reliably deliver deferred deletions outside a running event loop, so
  // they are sent explicitly here. The checks below then see the form really gone.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_EQ(frame->windowTitle(), "Orvane B (Version 1.1)");
  EXPECT_FALSE(t.forms().IsLoaded("frmOrvane"));
  EXPECT_TRUE(frame->ownMenusVisible());
  EXPECT_EQ(frame->menuBar()->actions().size(), 2);
  EXPECT_TRUE(frame->fileMenu()->menuAction()->isVisible());
  EXPECT_EQ(t.state().ProjectDirectory, "");
  EXPECT_FALSE(t.state().ScreenOpen[1]);
}

// Each deck is opened, saved under another name, and both files are dumped by the deckctl program.
// Comparing dumps checks what the decks say when read back, not that their bytes are equal.
TEST_F(HomeFixture, EveryExampleOpenedAndSavedUnderANewNameReadsBackTheSame) {
  const fs::path deckctl = fs::path(ORVANE_BIN_DIR) / "deckctl";
  int done = 0;
  for (const auto& e : fs::directory_iterator(kExamples)) {
    // Only example folders holding the owner file, the marker of a project, take part.
    if (!fs::exists(e.path() / "owner")) continue;
    for (const auto& f : fs::directory_iterator(e.path())) {
      if (f.path().extension() != ".OVC") continue;
      const std::string name = f.path().filename().string();
      // Overwriting is needed because the fixture has already put SampleDam.OVC into the project
      // folder.
      fs::copy_file(f.path(), temp / "Lake" / name, fs::copy_options::overwrite_existing);
      t.files->Answer(project + "/" + name);
      home->OpenFile();
      ASSERT_EQ(t.project().CurrentControlFile, project + "/" + name) << name;
      t.files->Answer(project + "/Copy" + std::to_string(done) + ".OVC");
      ASSERT_EQ(home->SaveAs(), core::SaveEnd::Saved) << name;
      // The dump is taken from the file in the examples folder, not from the copy that was opened,
      // so a change made to that copy could not hide a difference.
      const auto a = orvane::testing::RunProgram(deckctl, {"dump", f.path().string()}, temp.path());
      const auto b = orvane::testing::RunProgram(
          deckctl, {"dump", project + "/Copy" + std::to_string(done) + ".OVC"}, temp.path());
      EXPECT_EQ(a.status, 0);
      // Two empty dumps would compare equal and prove nothing.
      EXPECT_FALSE(a.output.empty());
      EXPECT_EQ(a.output, b.output) << name;
      // The count also numbers the copies, Copy0.OVC, Copy1.OVC and so on, so no save lands on an
      // earlier one.
      ++done;
    }
  }
  // Guards against a loop that finds few or no decks and so passes without testing anything.
  EXPECT_GE(done, 4);
}

}  // namespace
}  // namespace orvane::gui
