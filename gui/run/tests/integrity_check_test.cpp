// The Check and Error Table commands with the real checkers on projects of ours, through a
// recording UiPort.
#include <gtest/gtest.h>

#include <algorithm>

#include <deque>

#include "deck/control_parser.h"
#include "deck/vbconv.h"
#include "gui/core/save_rules.h"
#include "gui/core/startup.h"
#include "gui/run/error_table.h"
#include "gui/run/integrity_check.h"
#include "sim/checker/checker.h"
#include "testsupport/testsupport.h"

namespace {

namespace fs = std::filesystem;
using namespace orvane;
using orvane::testing::ReadFile;
using orvane::testing::Replaced;
using orvane::testing::RunProgram;
using orvane::testing::TempDir;
using orvane::testing::WriteFile;

const fs::path kExamples = fs::path(ORVANE_SOURCE_DIR) / "examples";

// Answers the questions in turn (Yes when the script runs out).
class ScriptedUi : public deck::RecordingUi {
 public:
  deck::MsgResult MessageBox(const std::string& text, const std::string& title, deck::MsgIcon icon,
                             deck::MsgButtons buttons) override {
    RecordingUi::MessageBox(text, title, icon, buttons);
    if (buttons == deck::MsgButtons::Ok) return deck::MsgResult::Ok;
    if (script.empty()) return deck::MsgResult::Yes;
    const deck::MsgResult r = script.front();
    script.pop_front();
    return r;
  }
  std::deque<deck::MsgResult> script;
};

// A project of ours: a clean control file and the deck of spillway 2.
struct Project {
  TempDir dir{"orvane-check"};
  ScriptedUi ui;
  run::RunContext ctx{ui};
  core::AppState app;
  run::CheckHooks hooks;
  std::vector<run::CheckerList> shown;
  int saves = 0;
  core::SaveEnd saveEnd = core::SaveEnd::Saved;  // how the save asked for ends
  std::string control = (dir / "Dam.OVC").string();

  Project(const std::string& controlText = ReadFile(kExamples / "GravelPit" / "GravelPit.OVC"),
          const std::string& deckText = ReadFile(kExamples / "SpillwayDecks" / "MillRun.AS2")) {
    WriteFile(control, controlText);
    if (!deckText.empty()) WriteFile(dir / "Dam.AS2", deckText);
    ctx.ProgramFolder = ORVANE_BIN_DIR;
    ctx.ProjectDirectory = dir.path().string();
    app.ProjectDirectory = dir.path().string();
    app.project.CurrentControlFile = control;
    core::InitScreenNames(app);
    hooks.saveAs = [this] {
      ++saves;
      return saveEnd;
    };
    hooks.showErrorTable = [this](run::CheckerList&& l) { shown.push_back(std::move(l)); };
  }
  run::CheckOutcome Check() { return run::CheckFileCommand(ctx, app, hooks); }
  std::vector<std::string> Texts() const {
    std::vector<std::string> t;
    for (const auto& m : ui.messages) t.push_back(m.text);
    return t;
  }
};

std::string MillRun() {
  return ReadFile(kExamples / "SpillwayDecks" / "MillRun.AS2");
}

// The Mill Run deck with an error: its hydrograph's time increment left blank.
std::string MillRunWithoutTimeStep() {
  return Replaced(MillRun(), "                    0.5       0.0       \r\n",
                  "                              0.0       \r\n");
}

TEST(IntegrityCheck, ErrorsOpenTheTableAtOnce) {
  // The control file's "HYD" word misspelt; in the deck a density that is unusually small and
  // the "BTMWIDTH" card removed (the simulator has no width to analyse: an error).
  std::string deckText = Replaced(MillRun(), "BTMWIDTH  FEET      80        120       \r\n", "");
  deckText = Replaced(deckText, "104       0.3", "70        0.3");
  Project p(
      Replaced(ReadFile(kExamples / "GravelPit" / "GravelPit.OVC"), "\nHYD       ", "\nHXD       "),
      deckText);
  const run::CheckOutcome outcome = p.Check();
  EXPECT_TRUE(outcome.checked);
  EXPECT_EQ(outcome.result, 2);
  EXPECT_EQ(outcome.warnings, 1);
  EXPECT_TRUE(p.ui.messages.empty());  // no question
  ASSERT_EQ(p.shown.size(), 1u);
  const run::CheckerList& l = p.shown[0];
  ASSERT_EQ(l.count(), 3);
  EXPECT_EQ(l.rows[0], (run::ErrorTableRow{"1", "Error", "1", "Invalid control word.",
                                           "Home Screen", "0", "HXD"}));
  EXPECT_EQ(l.rows[1][2], "7");
  EXPECT_EQ(l.rows[1][1], "Warning");
  EXPECT_EQ(l.rows[2],
            (run::ErrorTableRow{"3", "Error", "32", "Aux. Spillway must have a bottom width value.",
                                "Auxiliary Spillway Properties", "2", ""}));
  EXPECT_EQ(l.messages[2].spillway, 2);
  // The report copies stay; the deck checker's own report was taken away.
  EXPECT_TRUE(fs::exists(p.dir / "Dam.ERR0"));
  EXPECT_TRUE(fs::exists(p.dir / "Dam.ERR2"));
  EXPECT_FALSE(fs::exists(p.dir / "Dam.ER1"));
}

TEST(IntegrityCheck, WarningsOnlyAsk) {
  const std::string deckText = Replaced(MillRun(), "104       0.3", "70        0.3");
  for (const deck::MsgResult answer : {deck::MsgResult::Yes, deck::MsgResult::No}) {
    Project p(ReadFile(kExamples / "GravelPit" / "GravelPit.OVC"), deckText);
    p.ui.script = {answer};
    // What had been said when the table came.
    std::vector<std::string> saidBeforeTable;
    p.hooks.showErrorTable = [&](run::CheckerList&& l) {
      saidBeforeTable = p.Texts();
      p.shown.push_back(std::move(l));
    };
    const run::CheckOutcome outcome = p.Check();
    EXPECT_EQ(outcome.result, -1);
    EXPECT_EQ(outcome.warnings, 1);
    ASSERT_GE(p.ui.messages.size(), 1u);
    EXPECT_EQ(p.ui.messages[0].text, "Integrity check generated warnings. View?");
    EXPECT_EQ(p.ui.messages[0].title, "Integrity Check");
    EXPECT_EQ(p.ui.messages[0].buttons, deck::MsgButtons::YesNo);
    if (answer == deck::MsgResult::Yes) {
      // No error: said first, then the table of the warning.
      const std::vector<std::string> said = {"Integrity check generated warnings. View?",
                                             "No Errors Found"};
      EXPECT_EQ(p.Texts(), said);
      EXPECT_EQ(saidBeforeTable, said);
      EXPECT_EQ(p.ui.messages[1].title, "Error Table");
      ASSERT_EQ(p.shown.size(), 1u);
      EXPECT_EQ(p.shown[0].count(), 1);
    } else {
      EXPECT_TRUE(p.shown.empty());
      EXPECT_EQ(p.ui.events.back(), "show-home");
      EXPECT_EQ(p.ui.events[p.ui.events.size() - 2], "unload:frmErrorTable");
    }
  }
}

// One warning of the control file (a tailwater rating that starts below the base of the dam):
// the question, then the table with that warning under the screen that holds the tailwater
// rating; the Error Table command lists it the same way.
TEST(IntegrityCheck, OneWarningOneAnswerAndItsScreen) {
  Project p(Replaced(ReadFile(kExamples / "GravelPit" / "GravelPit.OVC"),
                     "          400.0     0.0       \r\n          401.0",
                     "          399.0     0.0       \r\n          401.0"),
            "");
  const run::CheckOutcome outcome = p.Check();
  EXPECT_EQ(outcome.result, -1);
  EXPECT_EQ(p.Texts(), (std::vector<std::string>{"Integrity check generated warnings. View?",
                                                 "No Errors Found"}));
  ASSERT_EQ(p.shown.size(), 1u);
  const run::ErrorTableRow expected{"1",
                                    "Warning",
                                    "30",
                                    "Elevation is below Valley Floor. (row 1, Tailwater Elevation)",
                                    "Tailwater Rating Table",
                                    "0",
                                    "399.00, 400.00"};
  ASSERT_EQ(p.shown[0].count(), 1);
  EXPECT_EQ(p.shown[0].rows[0], expected);
  EXPECT_EQ(p.shown[0].messages[0].screen, 8);
  EXPECT_EQ(p.app.InputScreenForms[8], "frmPSRatingTable");
  p.ui.messages.clear();
  run::ErrorTableCommand(p.ctx, p.app, p.hooks);
  EXPECT_EQ(p.Texts(), std::vector<std::string>{"No Errors Found"});
  ASSERT_EQ(p.shown.size(), 2u);
  EXPECT_EQ(p.shown[1].rows, p.shown[0].rows);
}

// The findings the simulators would otherwise meet first: letters in a number of the Model
// Properties and a control file without an inflow hydrograph, each under its screen.
TEST(IntegrityCheck, MisreadNumbersAndAMissingHydrograph) {
  std::string control =
      Replaced(ReadFile(kExamples / "GravelPit" / "GravelPit.OVC"),
               "HCMODEL   2         110.0     ", "HCMODEL   2         abc12x0   ");
  const auto hyd = control.find("HYD       ");
  const auto end = control.find("ENDTABLE\r\n", hyd) + 10;
  control.erase(hyd, end - hyd);
  Project p(control, "");
  EXPECT_EQ(p.Check().result, 2);
  ASSERT_EQ(p.shown.size(), 1u);
  const run::CheckerList& l = p.shown[0];
  ASSERT_EQ(l.count(), 2);
  EXPECT_EQ(l.rows[0], (run::ErrorTableRow{"1", "Error", "73",
                                           "Value is not a number. (Total Unit Weight (lb/ft^3))",
                                           "Model Properties", "0", "abc12x0"}));
  EXPECT_EQ(l.rows[1], (run::ErrorTableRow{"2", "Error", "74",
                                           "Inflow hydrograph required unless Drawdown is used.",
                                           "Hydrograph Data Table", "0", ""}));
}

// A breach run with its Dam Base Elevation left blank would breach down to elevation 0: Check
// File names the box, on the page that holds it.
TEST(IntegrityCheck, ABlankDamBaseOfABreachRunIsNamed) {
  Project p(Replaced(ReadFile(kExamples / "GravelPit" / "GravelPit.OVC"),
                     "STROUTE   410.0     400.0     FEET", "STROUTE   410.0               FEET"),
            "");
  EXPECT_EQ(p.Check().result, 1);
  ASSERT_EQ(p.shown.size(), 1u);
  ASSERT_EQ(p.shown[0].count(), 1);
  const run::ErrorTableRow expected{
      "1", "Error", "28", "Field may not be blank. (Dam Base Elevation, ft)", "Structure Table",
      "0", "blank"};
  EXPECT_EQ(p.shown[0].rows[0], expected);
}

TEST(IntegrityCheck, NothingFoundClosesTheTable) {
  Project p;
  const run::CheckOutcome outcome = p.Check();
  EXPECT_TRUE(outcome.checked);
  EXPECT_EQ(outcome.result, 0);
  EXPECT_EQ(outcome.warnings, 0);
  EXPECT_EQ(p.Texts(), std::vector<std::string>{"No Errors or Warnings Found"});
  EXPECT_EQ(p.ui.messages[0].title, "Integrity Check");
  EXPECT_EQ(p.ui.events,
            (std::vector<std::string>{"unload:frmErrorTable", "message:No Errors or Warnings Found",
                                      "show-home"}));
  EXPECT_TRUE(p.shown.empty());
}

// The Error Table command over reports it cannot read (no check has run, or a report is
// damaged) says so and lists what it could read, never "No Errors Found" after it.
TEST(IntegrityCheck, AnUnreadReportIsNoCleanResult) {
  Project p;
  run::ErrorTableCommand(p.ctx, p.app, p.hooks);
  EXPECT_EQ(p.Texts(), std::vector<std::string>{"Unable to load Error File"});
  EXPECT_TRUE(p.shown.empty());
  // A clean check, then the deck's report damaged: its failure said, no clean result.
  EXPECT_EQ(p.Check().result, 0);
  WriteFile(p.dir / "Dam.ERR2", "  abc    0\r\n");
  p.ui.messages.clear();
  run::ErrorTableCommand(p.ctx, p.app, p.hooks);
  EXPECT_EQ(p.Texts(), std::vector<std::string>{"Unable to load Tarvo Error File"});
  // Both read and clean: the clean result is said.
  std::filesystem::remove(p.dir / "Dam.ERR2");
  p.ui.messages.clear();
  run::ErrorTableCommand(p.ctx, p.app, p.hooks);
  EXPECT_EQ(p.Texts(), std::vector<std::string>{"No Errors Found"});
}

TEST(IntegrityCheck, SaveQuestion) {
  // Cancel runs no checker.
  {
    Project p;
    p.app.project.InputModified = true;
    p.ui.script = {deck::MsgResult::Cancel};
    EXPECT_FALSE(p.Check().checked);
    EXPECT_EQ(p.Texts(), std::vector<std::string>{
                             "Do you want to save changes to the current file before checking "
                             "integrity?"});
    EXPECT_EQ(p.ui.messages[0].buttons, deck::MsgButtons::YesNoCancel);
    EXPECT_FALSE(fs::exists(p.dir / "Dam.ERR"));
    EXPECT_EQ(p.saves, 0);
  }
  // Yes saves, No does not; both go on to the check.
  for (const deck::MsgResult answer : {deck::MsgResult::Yes, deck::MsgResult::No}) {
    Project p;
    p.app.project.InputModified = true;
    p.ui.script = {answer};
    EXPECT_TRUE(p.Check().checked);
    EXPECT_EQ(p.saves, answer == deck::MsgResult::Yes ? 1 : 0);
  }
  // A save that did not happen leaves the older file on disk: it is not checked. A save the user
  // stopped is told here; a failed one (a table the save would cut short, a failed write) has
  // already said why, and nothing more is shown.
  for (const core::SaveEnd end : {core::SaveEnd::Stopped, core::SaveEnd::Failed}) {
    Project p;
    p.app.project.InputModified = true;
    p.saveEnd = end;
    p.ui.script = {deck::MsgResult::Yes};
    EXPECT_FALSE(p.Check().checked);
    EXPECT_EQ(p.saves, 1);
    if (end == core::SaveEnd::Stopped) {
      ASSERT_EQ(p.ui.messages.size(), 2u);
      EXPECT_EQ(p.ui.messages[1].text, core::NotSavedMessage("the check"));
    } else {
      EXPECT_EQ(p.ui.messages.size(), 1u);
    }
    EXPECT_FALSE(fs::exists(p.dir / "Dam.ERR"));
  }
}

TEST(IntegrityCheck, MissingCheckerGivesItsMessageAndNoRows) {
  Project p;
  TempDir empty;
  p.ctx.ProgramFolder = empty.path().string();
  // A report of an earlier check is no finding of this one.
  WriteFile(p.dir / "Dam.ERR", "    1    0\r\nF   12    0    0    1    1\r\n");
  WriteFile(p.dir / "Dam.ERR0", "    1    0\r\nF   12    0    0    1    1\r\n");
  EXPECT_FALSE(p.Check().checked);
  // The checker's path and why it did not start.
  EXPECT_EQ(p.Texts(), std::vector<std::string>{
                           "Dam.OVC was not checked: the integrity checker OrvaneVettor could not "
                           "be started: " +
                           (empty / "OrvaneVettor").string() + " was not found."});
  EXPECT_EQ(p.ui.messages[0].title, "Integrity Check");
  EXPECT_EQ(p.ui.messages[0].icon, deck::MsgIcon::Exclamation);
  EXPECT_TRUE(p.shown.empty());
  EXPECT_FALSE(fs::exists(p.dir / "Dam.ERR0"));
}

// A checker that dies, ends with a failure, or writes no report or a cut one has checked
// nothing: Check File (and runctl check) names the file and the checker and never says that
// nothing was found. The deck has an error the real checker finds (a bottom width removed), so a
// clean result would hide it.
TEST(IntegrityCheck, ACheckerThatFailsIsNoCleanCheck) {
  struct Case {
    const char* program;  // the checker replaced
    const char* script;   // what stands in its place ($1: the file to check)
    std::string message;  // "BIN": the folder of the checkers
    bool executable;
    std::string printed;  // what the checker prints on the console
  };
  const std::string deckNotChecked = "Dam.AS2 was not checked: the spillway deck checker Vettor ";
  const std::string controlNotChecked =
      "Dam.OVC was not checked: the integrity checker OrvaneVettor ";
  const Case cases[] = {
      {"Vettor", "kill -SEGV $$", deckNotChecked + "was ended by signal 11.", true, ""},
      {"Vettor", "exit 0", deckNotChecked + "wrote no report.", true, ""},
      {"Vettor", "exit 1", deckNotChecked + "ended with status 1 and wrote no report.", true, ""},
      // Its last printed line tells why; a checker that cannot run says which file and why.
      {"Vettor", "echo 'checking'; echo ' Vettor: out of memory ' >&2; echo; exit 3",
       deckNotChecked +
           "ended with status 3 and wrote no report; it last printed: \"Vettor: out of memory\".",
       true, "checking\n Vettor: out of memory \n\n"},
      {"Vettor", "exit 0",
       deckNotChecked + "could not be started: BIN/Vettor is not executable (permission denied).",
       false, ""},
      {"OrvaneVettor", "echo 'Cannot read the file' ; exit 1",
       controlNotChecked +
           "ended with status 1 and wrote no report; it last printed: \"Cannot read the file\".",
       true, "Cannot read the file\n"},
      // A report whose heading counts a finding it does not hold.
      {"Vettor", "printf '    1    0\r\n' > \"${1%.*}.ER1\"",
       deckNotChecked + "wrote a report that is cut short or unreadable.", true, ""},
      {"OrvaneVettor", "kill -SEGV $$", controlNotChecked + "was ended by signal 11.", true, ""},
      {"OrvaneVettor", "exit 0", controlNotChecked + "wrote no report.", true, ""},
      {"OrvaneVettor", "printf '    0    2\r\nW   12\r\n' > \"${1%.*}.ERR\"",
       controlNotChecked + "wrote a report that is cut short or unreadable.", true, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.program) + ": " + c.script);
    Project p(ReadFile(kExamples / "GravelPit" / "GravelPit.OVC"),
              Replaced(MillRun(), "BTMWIDTH  FEET      80        120       \r\n", ""));
    TempDir bin("orvane-checkers");
    for (const char* program : {"OrvaneVettor", "Vettor"})
      fs::create_symlink(fs::path(ORVANE_BIN_DIR) / program, bin / program);
    fs::remove(bin / c.program);
    WriteFile(bin / c.program, std::string("#!/bin/sh\n") + c.script + "\n");
    fs::permissions(bin / c.program, c.executable ? fs::perms::owner_all
                                                  : fs::perms::owner_read | fs::perms::owner_write);
    p.ctx.ProgramFolder = bin.path().string();
    std::string message = c.message;
    if (const std::size_t at = message.find("BIN"); at != std::string::npos)
      message.replace(at, 3, bin.path().string());
    EXPECT_FALSE(p.Check().checked);
    EXPECT_EQ(p.Texts(), std::vector<std::string>{message});
    EXPECT_TRUE(p.shown.empty());

    const auto run =
        RunProgram(fs::path(ORVANE_BIN_DIR) / "runctl",
                   {"check", p.control, "--programs", bin.path().string()}, p.dir.path());
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.output, c.printed + "[Integrity Check] " + message + "\n");
  }
}

// A control file deleted, or its project folder renamed, since it was opened: the check says
// which is gone, and runs nothing.
TEST(IntegrityCheck, AFileOrFolderThatIsGoneIsNamed) {
  {
    Project p;
    fs::remove(p.control);
    EXPECT_FALSE(p.Check().checked);
    EXPECT_EQ(p.Texts(),
              std::vector<std::string>{"Dam.OVC cannot be checked: the file is no "
                                       "longer in " +
                                       p.dir.path().string() + " (deleted, renamed or moved)."});
  }
  {
    Project p;
    const fs::path moved = p.dir.path().string() + "-moved";
    fs::rename(p.dir.path(), moved);
    EXPECT_FALSE(p.Check().checked);
    fs::rename(moved, p.dir.path());
    EXPECT_EQ(p.Texts(), std::vector<std::string>{"Dam.OVC cannot be checked: the folder " +
                                                  p.dir.path().string() +
                                                  " is gone (renamed, moved or deleted)."});
    EXPECT_TRUE(p.shown.empty());
  }
}

// A control file named like a report is never deleted nor overwritten.
TEST(IntegrityCheck, ControlFileNamedLikeAReport) {
  for (const char* name : {"Dam.ERR", "Dam.ERR0", "Dam.ERR2"}) {
    Project p;
    const std::string text = ReadFile(p.control);
    p.control = (p.dir / name).string();
    WriteFile(p.control, text);
    p.app.project.CurrentControlFile = p.control;
    p.Check();
    EXPECT_EQ(ReadFile(p.control), text) << name;
  }
}

// A report copy that cannot be made ends the check with a message saying which and why, in
// the window and from runctl: a folder in the way of NAME.ERR0 or NAME.ERR2, a name one
// character too long for NAME.ERR0.
TEST(IntegrityCheck, AReportThatCannotBeCopiedSaysWhy) {
  const std::string longStem(251, 'R');
  struct Case {
    std::string stem, folder, copy, why;
  };
  const Case cases[] = {
      {"Dam", "Dam.ERR0/sub", "Dam.ERR0", "is not a regular file"},
      {"Dam", "Dam.ERR2/sub", "Dam.ERR2", "is not a regular file"},
      {longStem, "", longStem + ".ERR0", "File name too long"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.copy);
    Project p;
    const fs::path control = p.dir / (c.stem + ".OVC");
    if (c.stem != "Dam") {
      fs::rename(p.control, control);
      fs::rename(p.dir / "Dam.AS2", p.dir / (c.stem + ".AS2"));
      p.control = control.string();
      p.app.project.CurrentControlFile = p.control;
    }
    if (!c.folder.empty()) fs::create_directories(p.dir / c.folder);
    EXPECT_FALSE(p.Check().checked);
    ASSERT_EQ(p.ui.messages.size(), 1u);
    const std::string& text = p.ui.messages[0].text;
    EXPECT_EQ(text.rfind("The integrity check of " + c.stem +
                             ".OVC stopped: its report could not be copied (",
                         0),
              0u)
        << text;
    EXPECT_NE(text.find((p.dir / c.copy).string()), std::string::npos) << text;
    EXPECT_NE(text.find(c.why), std::string::npos) << text;
    EXPECT_EQ(p.ui.messages[0].title, "Integrity Check");
    EXPECT_TRUE(p.shown.empty());

    const auto run =
        RunProgram(fs::path(ORVANE_BIN_DIR) / "runctl", {"check", p.control}, p.dir.path());
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.output, "[Integrity Check] " + text + "\n");
  }
}

TEST(IntegrityCheck, DeletedDeckLeavesNoFindings) {
  Project p(ReadFile(kExamples / "GravelPit" / "GravelPit.OVC"), MillRunWithoutTimeStep());
  EXPECT_EQ(p.Check().result, 1);
  ASSERT_EQ(p.shown.size(), 1u);
  EXPECT_EQ(p.shown[0].count(), 1);
  fs::remove(p.dir / "Dam.AS2");
  p.ui.messages.clear();
  EXPECT_EQ(p.Check().result, 0);
  EXPECT_EQ(p.Texts(), std::vector<std::string>{"No Errors or Warnings Found"});
  EXPECT_FALSE(fs::exists(p.dir / "Dam.ERR2"));
  // The Error Table command alone now lists nothing either.
  p.ui.messages.clear();
  run::ErrorTableCommand(p.ctx, p.app, p.hooks);
  EXPECT_EQ(p.Texts(), std::vector<std::string>{"No Errors Found"});
  EXPECT_EQ(p.shown.size(), 1u);
}

TEST(IntegrityCheck, PickedFileWithNoProjectOpen) {
  Project p(
      Replaced(ReadFile(kExamples / "GravelPit" / "GravelPit.OVC"), "\nHYD       ", "\nHXD       "),
      "");
  p.app.project.CurrentControlFile.clear();
  std::string folderAsked;
  p.hooks.chooseFile = [&](const std::string& folder) -> std::optional<std::string> {
    folderAsked = folder;
    return p.control;
  };
  // Not Yes ends the command before the dialog.
  p.ui.script = {deck::MsgResult::No};
  EXPECT_FALSE(p.Check().checked);
  EXPECT_TRUE(folderAsked.empty());
  p.ui.script = {deck::MsgResult::Yes};
  EXPECT_EQ(p.Check().result, 1);
  EXPECT_EQ(folderAsked, p.dir.path().string());
  EXPECT_EQ(p.ui.messages.back().text, "No file is opened or created, choose a file to check?");
  EXPECT_EQ(p.ui.messages.back().title, "Build");
  ASSERT_EQ(p.shown.size(), 1u);
  EXPECT_EQ(p.shown[0].rows[0][3], "Invalid control word.");
  EXPECT_TRUE(p.app.project.CurrentControlFile.empty());
  // A cancelled dialog ends the command.
  p.hooks.chooseFile = [](const std::string&) { return std::optional<std::string>(); };
  EXPECT_FALSE(p.Check().checked);
}

// A control file whose spillway deck has never been split out: the check splits it first and
// Vettor checks it. MapleRun's deck of spillway 1 has no ASCOORD or ASMATERIAL tables: its
// spillway is analysed for stability (type 2 on the main deck's ASSURFACE card), which needs
// none, so it checks clean; switched to an integrity analysis the same deck lacks them (79).
// runctl check and the Check command take the same path.
TEST(IntegrityCheck, DecksAreSplitOutBeforeTheyAreChecked) {
  const fs::path runctl = fs::path(ORVANE_BIN_DIR) / "runctl";
  const std::string maple = ReadFile(kExamples / "MapleRun" / "MapleRun.OVC");
  const std::string integrity = Replaced(maple, "ASSURFACE 1EAST     3.0       60.0     2",
                                         "ASSURFACE 1EAST     3.0       60.0     1");
  const std::string row =
      "1\tError\t79\tIntegrity Analysis requires ASCOORD records.\tAuxiliary Spillway "
      "Properties\t3\t\t1\n";
  {
    Project p(maple, "");
    ASSERT_FALSE(fs::exists(p.dir / "Dam.AS1"));
    const auto run = RunProgram(runctl, {"check", p.control}, p.dir.path());
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.output, "[Integrity Check] No Errors or Warnings Found\nresult 0 warnings 0\n");
    EXPECT_TRUE(fs::exists(p.dir / "Dam.AS1"));
    // A control file the checker cannot read is not checked: status 1.
    EXPECT_EQ(RunProgram(runctl, {"check", (p.dir / "Gone.OVC").string()}, p.dir.path()).status, 1);
  }
  {
    Project p(integrity, "");
    const auto run = RunProgram(runctl, {"check", p.control}, p.dir.path());
    EXPECT_EQ(run.output, "result 1 warnings 0\n" + row);
    EXPECT_TRUE(fs::exists(p.dir / "Dam.AS1"));
  }
  {
    Project p(maple, "");
    EXPECT_EQ(p.Check().result, 0);
    EXPECT_TRUE(p.shown.empty());
    EXPECT_TRUE(fs::exists(p.dir / "Dam.AS1"));
  }
  Project p(integrity, "");
  EXPECT_EQ(p.Check().result, 1);
  ASSERT_EQ(p.shown.size(), 1u);
  ASSERT_EQ(p.shown[0].count(), 1);
  EXPECT_EQ(p.shown[0].rows[0][2], "79");
  EXPECT_EQ(p.shown[0].messages[0].spillway, 1);
}

// A finding on a row far beyond 32767 (a deck far beyond the card limit) keeps both reports
// readable: the row is written as 32767 ("32767 or more"), the 16-bit number the reports hold.
TEST(IntegrityCheck, AFindingBeyondRow32767KeepsTheReportReadable) {
  // The control file's tailwater table: 33000 rising rows, then one whose elevation falls.
  std::string rows;
  for (int k = 0; k < 33000; ++k)
    rows += "          " + std::to_string(100 + k) + ".0" + std::string(4, ' ') + "1.0\r\n";
  rows += "          50.0      2.0\r\nENDTABLE";
  std::string control = ReadFile(kExamples / "SampleDam" / "SampleDam.OVC");
  const std::size_t tail = control.find("TAILWATER\r\n") + 11;
  control.replace(tail, control.find("ENDTABLE", tail) + 8 - tail, rows);
  // The deck: an invalid line beyond line 33000.
  std::string deckText = MillRun();
  const std::size_t job = deckText.find("ENDJOB");
  std::string filler;
  for (int k = 0; k < 33000; ++k) filler += "*         filler\r\n";
  deckText.insert(job, filler + "BOGUS     1\r\n");
  Project p(control, deckText);
  const run::CheckOutcome outcome = p.Check();
  EXPECT_TRUE(outcome.checked);
  EXPECT_GT(outcome.result, 0);
  EXPECT_EQ(p.Texts(), std::vector<std::string>{});  // no report refused
  ASSERT_EQ(p.shown.size(), 1u);
  int beyond = 0;
  bool bogus = false;
  for (const run::CheckerMessage& m : p.shown[0].messages) {
    if (m.tableRow == 32767) ++beyond;
    if (m.spillway == 2 && m.code == 26) bogus = m.tableRow == 32767 && m.value1 == "BOGUS";
  }
  EXPECT_GE(beyond, 2);
  EXPECT_TRUE(bogus);
}

// A control file that ends twice (its ENDRUN card repeated) has no spillway deck after its main
// deck: the split writes none, so no phantom deck is checked; OrvaneSim stops at the first
// ENDRUN as the checker does.
TEST(IntegrityCheck, AControlFileThatEndsTwiceHasNoPhantomDeck) {
  const fs::path runctl = fs::path(ORVANE_BIN_DIR) / "runctl";
  Project p(ReadFile(kExamples / "GravelPit" / "GravelPit.OVC") + "ENDRUN\r\n", "");
  const auto run = RunProgram(runctl, {"check", p.control}, p.dir.path());
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.output, "[Integrity Check] No Errors or Warnings Found\nresult 0 warnings 0\n");
  for (const char* deck : {"Dam.AS1", "Dam.AS2", "Dam.AS3"}) EXPECT_FALSE(fs::exists(p.dir / deck));
}

// An ENDRUN card in the middle of the main deck: the rest of the main deck is no spillway deck,
// so it is not split out and checked as one (a dozen findings on the spillway screen, with lines
// of a deck file the user never wrote); the check names the ENDRUN's first unread line once.
// A spillway deck after the main deck's own ENDRUN is still split out and checked.
TEST(IntegrityCheck, AnEarlyEndrunIsOneFindingAndNoSpillwayDeck) {
  const std::string gravel = ReadFile(kExamples / "GravelPit" / "GravelPit.OVC");
  const std::size_t upstream = gravel.find("\r\nUPSTREAM") + 2;
  int line = 1;
  for (std::size_t k = 0; k < upstream; ++k) line += gravel[k] == '\n';
  for (const bool withDeck : {false, true}) {
    SCOPED_TRACE(withDeck ? "with a spillway deck" : "alone");
    std::string control = gravel;
    control.insert(upstream, "ENDRUN\r\n");
    if (withDeck) control += MillRun();
    Project p(control, "");
    const run::CheckOutcome outcome = p.Check();
    EXPECT_TRUE(outcome.checked);
    ASSERT_EQ(p.shown.size(), 1u);
    int early = 0;
    for (std::size_t k = 0; k < p.shown[0].messages.size(); ++k) {
      const run::CheckerMessage& m = p.shown[0].messages[k];
      if (m.code == checker::kMsgMainDeckAfterEndRun) {
        ++early;
        EXPECT_EQ(p.shown[0].rows[k][6], "line " + std::to_string(line + 1));
      }
      // Only the real deck's findings lie on a spillway.
      if (!withDeck) {
        EXPECT_EQ(m.spillway, 0) << p.shown[0].rows[k][3];
      }
    }
    EXPECT_EQ(early, 1);
    int decks = 0;
    for (const char* name : {"Dam.AS1", "Dam.AS2", "Dam.AS3"}) decks += fs::exists(p.dir / name);
    EXPECT_EQ(decks, withDeck ? 1 : 0);
  }
}

// A stray main-deck card in a spillway deck (one with its VEXA card) is that deck's finding, not
// an early ENDRUN: the deck is still split out and checked. A control file whose only cards after
// the ENDRUN are the main deck's rest keeps the user's deck file beside it.
TEST(IntegrityCheck, AStrayMainDeckCardInASpillwayDeckIsTheDecksFinding) {
  const std::string gravel = ReadFile(kExamples / "GravelPit" / "GravelPit.OVC");
  const std::string mill = MillRun();
  const std::size_t title = mill.find("\r\n") + 2;
  const std::string stray =
      mill.substr(0, title) + "COMMENT   left spillway, as built\r\n" + mill.substr(title);
  for (const bool first : {true, false}) {
    SCOPED_TRACE(first ? "the first deck" : "deck 2");
    Project p(
        gravel + (first ? "" : ReadFile(kExamples / "SpillwayDecks" / "OakRidge.AS1")) + stray, "");
    p.Check();
    ASSERT_EQ(p.shown.size(), 1u);
    int early = 0, stray26 = 0;
    for (const run::CheckerMessage& m : p.shown[0].messages) {
      early += m.code == checker::kMsgMainDeckAfterEndRun;
      stray26 += m.spillway == 2 && m.code == 26;
    }
    EXPECT_EQ(early, 0);
    EXPECT_EQ(stray26, 1);
    EXPECT_EQ(ReadFile(p.dir / "Dam.AS2"), stray);
  }

  std::string early = gravel;
  early.insert(early.find("\r\nUPSTREAM") + 2, "ENDRUN\r\n");
  Project p(early, "");
  WriteFile(p.dir / "Dam.AS1", mill);
  p.Check();
  ASSERT_EQ(p.shown.size(), 1u);
  int found = 0;
  for (const run::CheckerMessage& m : p.shown[0].messages)
    found += m.code == checker::kMsgMainDeckAfterEndRun;
  EXPECT_EQ(found, 1);
  EXPECT_EQ(ReadFile(p.dir / "Dam.AS1"), mill);
}

// The decks already split out beside a control file without decks of its own: the main deck's
// stability flags still decide, and only the geology findings go; the deck's other errors stay.
TEST(IntegrityCheck, StabilitySpillwayKeepsItsOtherFindings) {
  const std::string maple = ReadFile(kExamples / "MapleRun" / "MapleRun.OVC");
  const std::string mainDeck = maple.substr(0, maple.find("ENDRUN\r\n") + 8);
  std::string deck = maple.substr(mainDeck.size());
  // Reach 3's cover factor above 1.
  deck = Replaced(deck, "          45.0      130.0     5.0       0.85",
                  "          45.0      130.0     5.0       1.5 ");
  for (const char type : {'2', '1'}) {
    SCOPED_TRACE(type);
    Project p(Replaced(mainDeck, "ASSURFACE 1EAST     3.0       60.0     2",
                       std::string("ASSURFACE 1EAST     3.0       60.0     ") + type),
              "");
    WriteFile(p.dir / "Dam.AS1", deck);
    p.Check();
    ASSERT_EQ(p.shown.size(), 1u);
    std::vector<std::string> codes;
    for (const auto& r : p.shown[0].rows) codes.push_back(r[2]);
    if (type == '2')
      EXPECT_EQ(codes, (std::vector<std::string>{"75"}));
    else
      EXPECT_EQ(codes, (std::vector<std::string>{"75", "79"}));
  }
}

TEST(IntegrityCheck, RunctlCheckAndErrors) {
  const fs::path runctl = fs::path(ORVANE_BIN_DIR) / "runctl";
  {
    Project p;
    const auto run = RunProgram(runctl, {"check", p.control}, p.dir.path());
    EXPECT_EQ(run.status, 0);
    // The message box goes to the standard error at once, the result when runctl ends.
    EXPECT_EQ(run.output, "[Integrity Check] No Errors or Warnings Found\nresult 0 warnings 0\n");
  }
  Project p(
      Replaced(ReadFile(kExamples / "GravelPit" / "GravelPit.OVC"), "\nHYD       ", "\nHXD       "),
      Replaced(MillRun(), "BTMWIDTH  FEET      80        120       \r\n", ""));
  const auto run = RunProgram(runctl, {"check", p.control}, p.dir.path());
  EXPECT_EQ(run.output,
            "result 2 warnings 0\n"
            "1\tError\t1\tInvalid control word.\tHome Screen\t0\tHXD\t0\n"
            "2\tError\t32\tAux. Spillway must have a bottom width value.\t"
            "Auxiliary Spillway Properties\t2\t\t2\n");
  const auto errors = RunProgram(runctl, {"errors", p.control}, p.dir.path());
  EXPECT_EQ(errors.output,
            "1\tError\t1\tInvalid control word.\tHome Screen\t0\tHXD\t0\n"
            "2\tError\t32\tAux. Spillway must have a bottom width value.\t"
            "Auxiliary Spillway Properties\t2\t\t2\n");
}

// Check File on the project, its file then read into the input: the one list it shows.
const run::CheckerList& CheckAndOpen(Project& p) {
  EXPECT_GT(p.Check().result, 0);
  EXPECT_EQ(p.shown.size(), 1u);
  EXPECT_TRUE(deck::OpenControlFile(p.app.project, p.control, p.ui));
  return p.shown.at(0);
}

// The row (from 1) of the first finding with this code; 0 when none.
int RowOfCode(const run::CheckerList& l, int code) {
  for (std::size_t k = 0; k < l.messages.size(); ++k)
    if (l.messages[k].code == code) return static_cast<int>(k) + 1;
  return 0;
}

// Where a double click leads, for findings of both checkers on every table of the input: the
// example with two spillways given by their surface, one fault a table (letters in a number, a
// station that goes back, a retardance index above 15 in the spillway deck), checked and listed
// as Check File does, each finding led to its screen, spillway, tab and grid cell.
TEST(IntegrityCheck, FindingsLeadToTheirCells) {
  const std::string maple = ReadFile(kExamples / "MapleRun" / "MapleRun.OVC");
  // Spillway 2 by its surface too: the rows of spillway 1, 2 ft higher.
  std::string second = "ASSURFACE 2WEST     3.0       40.0     0\r\n";
  for (const char* station : {"-90.0", "0.0", "45.0", "130.0", "280.0", "380.0"})
    second += "          " + std::string(station) +
              std::string(10 - std::string(station).size(), ' ') +
              "625.0     5.0       0.85      1\r\n";
  const auto rating = maple.find("ASRATING  2WEST");
  const auto ratingEnd = maple.find("ENDTABLE\r\n", rating);
  std::string control = maple.substr(0, rating) + second + maple.substr(ratingEnd);
  // Spillway 2, row 3: the retardance class typed as a letter (spillway 1's row 3 is sound).
  control =
      Replaced(control, "          45.0      625.0     5.0", "          45.0      625.0     C  ");
  // Spillway 1, row 2: a station that goes back.
  control =
      Replaced(control, "          0.0       621.0     5.0", "          -95.0     621.0     5.0");
  control =
      Replaced(control, "          592.0     180.0", "          59x.0     180.0");  // tailwater
  control = Replaced(control, "          520.0     628.0", "          520.0     62B.0");  // crest
  control = Replaced(control, "                    610.0               310.0",
                     "                    610.0               31O.0");  // storage, row 5
  control = Replaced(control, "          3.0       520.0", "          3.0       52O.0");  // inflow
  control =
      Replaced(control, "ASSURFACE 2WEST     3.0 ", "ASSURFACE 2WEST     3.x ");  // side slope
  // The deck of spillway 1: reach 2's retardance index above 15.
  control =
      Replaced(control, "          0.0       45.0      5.0", "          0.0       45.0      16.0");
  Project p(control, "");
  const run::CheckerList& l = CheckAndOpen(p);
  const deck::Project& m = p.app.project;

  struct Case {
    const char* what;
    int code, reported, row, place, spillway;  // the report's finding (place: slot or field)
    int screen, currentSpillway, tab;          // where it leads
    const deck::TextGrid* grid;
    int gridRow, gridCol;
  } cases[] = {
      {"retardance class of spillway 2", 87, 10, 3, 3, 0, 10, 1, 0,
       &m.frmAuxSpillwayProfile.grdCond, 2, 3},
      {"station of spillway 1", 23, 10, 2, 1, 0, 10, 0, 0, &m.frmAuxSpillwayProfile.grdProfile, 1,
       2},
      {"side slope of spillway 2", 73, 9, 0, 2, 0, 10, 1, 1, nullptr, 0, 0},
      {"tailwater elevation", 73, 8, 3, 1, 0, 8, 0, -1, &m.frmPSRatingTable.grdTable, 3, 1},
      {"crest elevation", 73, 3, 4, 2, 0, 3, 0, -1, &m.frmDamSurface.grdTable, 2, 4},
      {"storage", 73, 4, 5, 3, 0, 4, 0, -1, &m.frmStructureTable.grdTable, 5, 3},
      {"inflow", 73, 5, 4, 2, 0, 5, 0, -1, &m.frmHydrographData.varTable, 4, 1},
      {"deck: retardance index of reach 2", 74, 10, 2, 3, 1, 10, 0, 0,
       &m.frmAuxSpillwayProfile.grdCond, 2, 2},
  };
  for (const Case& c : cases) {
    int row = 0;
    for (std::size_t k = 0; k < l.messages.size() && row == 0; ++k) {
      const run::CheckerMessage& f = l.messages[k];
      if (f.code == c.code && f.screen == c.reported && f.tableRow == c.row &&
          (c.spillway == 0 ? f.slot : f.field) == c.place && f.spillway == c.spillway)
        row = static_cast<int>(k) + 1;
    }
    ASSERT_NE(row, 0) << c.what << " is not listed";
    const run::FindingTarget t = run::TargetOfFinding(l, row, m, [](int) { return true; });
    EXPECT_EQ(t.outcome, run::FindingTarget::Outcome::Show) << c.what;
    EXPECT_EQ(t.screen, c.screen) << c.what;
    EXPECT_EQ(t.currentSpillway, c.currentSpillway) << c.what;
    EXPECT_EQ(t.tabIndex, c.tab) << c.what;
    EXPECT_FALSE(t.tabFails) << c.what;
    EXPECT_EQ(t.grid, c.grid) << c.what;
    if (c.grid != nullptr) {
      EXPECT_EQ(t.gridRow, c.gridRow) << c.what;
      EXPECT_EQ(t.gridCol, c.gridCol) << c.what;
    }
  }
}

// A finding on the storage table's closing card (the zero storage above the base of the dam and
// the tailwater) leads to the table's last row, not to the empty row after it.
TEST(IntegrityCheck, AFindingOnTheStorageTablesEndLeadsToItsLastRow) {
  const std::string sample = ReadFile(kExamples / "SampleDam" / "SampleDam.OVC");
  Project p(Replaced(sample, "STROUTE   115.0     100.0", "STROUTE   115.0     90.0 "), "");
  const run::CheckerList& l = CheckAndOpen(p);
  const int row = RowOfCode(l, 69);
  ASSERT_NE(row, 0);
  const deck::TextGrid& g = p.app.project.frmStructureTable.grdTable;
  int last = 0;
  while (last + 1 < g.Rows() && !deck::VbTrim(g.Get(last + 1, 1)).empty()) ++last;
  ASSERT_GT(last, 1);
  const run::FindingTarget t =
      run::TargetOfFinding(l, row, p.app.project, [](int) { return true; });
  EXPECT_EQ(t.screen, 4);
  EXPECT_EQ(t.grid, &g);
  EXPECT_EQ(t.gridRow, last);
  EXPECT_EQ(t.gridCol, 3);  // the storage
}

// The findings of spillway 2's surface table lead to spillway 2 when spillway 1's table, first
// in the deck and sound, would fit them as well: a stability analysis without its exit channel
// station, and rows without a retardance index.
TEST(IntegrityCheck, FindingsOfTheSecondSurfaceTableLeadToIt) {
  const std::string maple = ReadFile(kExamples / "MapleRun" / "MapleRun.OVC");
  const auto rating = maple.find("ASRATING  2WEST");
  const auto ratingEnd = maple.find("ENDTABLE\r\n", rating);
  const std::string control = maple.substr(0, rating) +
                              "ASSURFACE 2WEST     3.0       60.0     2\r\n"
                              "          0.0       600.0     \r\n"
                              "          100.0     595.0     \r\n"
                              "          200.0     590.0     \r\n" +
                              maple.substr(ratingEnd);
  Project p(control, "");
  const run::CheckerList& l = CheckAndOpen(p);
  const deck::Project& m = p.app.project;
  ASSERT_EQ(l.messages.size(), 3u);
  for (int row = 1; row <= 3; ++row) {
    SCOPED_TRACE(row);
    const run::FindingTarget t = run::TargetOfFinding(l, row, m, [](int) { return true; });
    EXPECT_EQ(t.screen, 10);
    EXPECT_EQ(t.currentSpillway, 1);
  }
  // The exit channel station is blank on spillway 2's card (spillway 1's reads 280.0).
  EXPECT_EQ(l.messages[0].code, 72);
  EXPECT_EQ(l.rows[0][6], "blank");  // the values column
  const run::FindingTarget reach = run::TargetOfFinding(l, 2, m, [](int) { return true; });
  EXPECT_EQ(reach.grid, &m.frmAuxSpillwayProfile.grdCond);
  EXPECT_EQ(reach.gridCol, 1);
}

// A spillway given by its rating: a finding on a rating row leads to that spillway's rating
// grid; the table's card to the list of spillways.
TEST(IntegrityCheck, RatingFindingsLeadToTheRatingGrid) {
  std::string control = ReadFile(kExamples / "MapleRun" / "MapleRun.OVC");
  control = Replaced(control, "          624.0     60.0", "          624.0     6O.0");
  control = Replaced(control, "ASRATING  2WEST     0", "ASRATING  7WEST     0");
  Project p(control, "");
  EXPECT_GT(p.Check().result, 0);
  ASSERT_EQ(p.shown.size(), 1u);
  const run::CheckerList& l = p.shown[0];
  ASSERT_TRUE(deck::OpenControlFile(p.app.project, p.control, p.ui));
  int rating = 0, card = 0;
  for (std::size_t k = 0; k < l.messages.size(); ++k) {
    if (l.messages[k].code == 73 && l.messages[k].tableRow == 2) rating = static_cast<int>(k) + 1;
    if (l.messages[k].code == 33) card = static_cast<int>(k) + 1;
  }
  ASSERT_NE(rating, 0);
  ASSERT_NE(card, 0);
  const auto all = [](int) { return true; };
  // The card names spillway 7, which does not exist: no spillway table is found, and the
  // finding on its row leads to the list of spillways, as does the card's.
  EXPECT_EQ(run::TargetOfFinding(l, card, p.app.project, all).screen, 9);
  EXPECT_EQ(run::TargetOfFinding(l, rating, p.app.project, all).screen, 9);

  Project q(Replaced(ReadFile(kExamples / "MapleRun" / "MapleRun.OVC"), "          624.0     60.0",
                     "          624.0     6O.0"),
            "");
  EXPECT_GT(q.Check().result, 0);
  ASSERT_TRUE(deck::OpenControlFile(q.app.project, q.control, q.ui));
  const run::CheckerList& r = q.shown.at(0);
  ASSERT_EQ(r.messages.at(0).code, 73);
  const run::FindingTarget t = run::TargetOfFinding(r, 1, q.app.project, all);
  EXPECT_EQ(t.screen, 11);
  EXPECT_EQ(t.currentSpillway, 1);
  EXPECT_EQ(t.grid, &q.app.project.frmAuxRatingTable.grdTable[1]);
  EXPECT_EQ(t.gridRow, 2);
  EXPECT_EQ(t.gridCol, 2);
}

// Check File's rows name the field and the value: a crest width that is no number, a line of
// the spillway deck that is no data (its field's text), a rating row out of order (its row and
// column, on the rating table's screen, where a double click selects the cell).
TEST(IntegrityCheck, FindingsNameTheirFieldAndValue) {
  Project p(Replaced(ReadFile(kExamples / "GravelPit" / "GravelPit.OVC"), "DAMCREST  12.0      ",
                     "DAMCREST  1z.0      "),
            Replaced(MillRun(), "ASDATA    41D180.0                      2.5 ",
                     "ASDATA    41D180.0                      2.q "));
  EXPECT_GT(p.Check().result, 0);
  ASSERT_EQ(p.shown.size(), 1u);
  const run::CheckerList& l = p.shown[0];
  const auto rowOf = [&l](int code) -> const run::ErrorTableRow* {
    for (std::size_t k = 0; k < l.messages.size(); ++k)
      if (l.messages[k].code == code) return &l.rows[k];
    return nullptr;
  };
  const run::ErrorTableRow* crest = rowOf(73);
  ASSERT_NE(crest, nullptr);
  EXPECT_EQ((*crest)[3], "Value is not a number. (Dam Crest Width (ft))");
  EXPECT_EQ((*crest)[4], "Dam Surface Description");
  EXPECT_EQ((*crest)[6], "1z.0");
  // The deck's ASDATA card is its 17th line; 2.q stands in its side slope (41-50), named as the
  // spillway's screen names it.
  const run::ErrorTableRow* line = rowOf(26);
  ASSERT_NE(line, nullptr);
  EXPECT_EQ((*line)[3], "The above line of data is invalid. (Side Slope Ratio)");
  EXPECT_EQ((*line)[6], "2.q");

  Project q(Replaced(ReadFile(kExamples / "MapleRun" / "MapleRun.OVC"), "          625.0     175.0",
                     "          622.5     175.0"),
            "");
  EXPECT_GT(q.Check().result, 0);
  ASSERT_TRUE(deck::OpenControlFile(q.app.project, q.control, q.ui));
  const run::CheckerList& r = q.shown.at(0);
  ASSERT_EQ(r.count(), 1);
  EXPECT_EQ(r.rows[0][3], "Values must increase. (row 3, Elevation)");
  EXPECT_EQ(r.rows[0][4], "Auxiliary Spillway Rating Table");
  EXPECT_EQ(r.rows[0][6], "622.50, 624.00");
  EXPECT_EQ(r.messages[0].screen, 11);
  const run::FindingTarget t = run::TargetOfFinding(r, 1, q.app.project, [](int) { return true; });
  EXPECT_EQ(t.screen, 11);
  EXPECT_EQ(t.currentSpillway, 1);
  EXPECT_EQ(t.grid, &q.app.project.frmAuxRatingTable.grdTable[1]);
  EXPECT_EQ(t.gridRow, 3);
  EXPECT_EQ(t.gridCol, 1);
}

}  // namespace

namespace {

// A finding names its field as the screen does and leads to that field's own box (or cell, or
// material): the faults of the examples typed into their control files and decks, checked by
// the real checkers and listed as Check File lists them.
TEST(IntegrityCheck, FindingsNameAndLeadToTheirBox) {
  const std::string sample = ReadFile(kExamples / "SampleDam" / "SampleDam.OVC");
  const std::string gravel = ReadFile(kExamples / "GravelPit" / "GravelPit.OVC");
  const std::string raven = ReadFile(kExamples / "RavenCreek" / "RavenCreek.AS1");
  const std::string maple = ReadFile(kExamples / "MapleRun" / "MapleRun.OVC");
  const std::string surface = "ASSURFACE 1EAST     3.0       60.0     21.0";
  const std::string pspdata =
      "PSpDATA   1    120  30                  0.013     100.5     99.0      SC";
  struct Case {
    const char* what;
    std::string control, deck;
    int code;
    std::string message;  // the row's text
    int screen, tab;      // where it leads (tab from 0, -1 none)
    std::vector<std::string> controls;
    int material;
    int gridRow, gridCol;  // 0: no cell
  } cases[] = {
      {"crest width below its minimum",
       Replaced(sample, "DAMCREST  14.0", "DAMCREST  -14.0"),
       "",
       19,
       "Value is below minimum allowed. (Dam Crest Width (ft))",
       3,
       -1,
       {"txtCrestWidth"},
       0,
       0,
       0},
      // A spillway card's dimensions, on their tab of the spillway's page.
      {"a spillway's side slope not a number",
       Replaced(maple, surface, "ASSURFACE 1EAST     3.q       60.0     21.0"),
       "",
       73,
       "Value is not a number. (Side Slope)",
       10,
       1,
       {"txtSide"},
       0,
       0,
       0},
      {"a spillway without its bottom width",
       Replaced(maple, surface, "ASSURFACE 1EAST     3.0       0.0      21.0"),
       "",
       17,
       "",
       10,
       1,
       {"txtBottom"},
       0,
       0,
       0},
      {"a blank crest width",
       Replaced(sample, "DAMCREST  14.0", "DAMCREST      "),
       "",
       28,
       "Field may not be blank. (Dam Crest Width (ft))",
       3,
       -1,
       {"txtCrestWidth"},
       0,
       0,
       0},
      {"outlet at the crest",
       Replaced(sample, pspdata,
                "PSpDATA   1    120  30                  0.013     100.5     119.0     SC"),
       "",
       54,
       "Outlet elevation is equal to or greater than PS crest. (Conduit Invert Elevation at "
       "Outlet, Feet)",
       7,
       1,
       {"txtInvertElevAtOutlet"},
       0,
       0,
       0},
      {"outlet above the riser invert (the warning twin)",
       Replaced(sample, pspdata,
                "PSpDATA   1    120  30                  0.013     100.5     119.0     SC"),
       "",
       53,
       "Outlet elevation is greater than the riser invert. (Conduit Invert Elevation at Outlet, "
       "Feet)",
       7,
       1,
       {"txtInvertElevAtOutlet"},
       0,
       0,
       0},
      {"a blank Manning's n",
       Replaced(sample, pspdata,
                "PSpDATA   1    120  30                            100.5     99.0      SC"),
       "",
       21,
       "Value is outside the permitted range. (Conduit Manning's \"n\" Value)",
       7,
       1,
       {"txtManning"},
       0,
       0,
       0},
      {"a fillet of a circular conduit",
       Replaced(sample, "0.61      3.1       6.0", "0.61      3.1       -6.0"),
       "",
       19,
       "Value is below minimum allowed. (Rectangular Conduit Fillet (inches), shown for a "
       "rectangular conduit (Principal Spillway Type))",
       7,
       2,
       {"txtFilletSize"},
       0,
       0,
       0},
      {"start routing not a number",
       Replaced(gravel, "STROUTE   410.0", "STROUTE   41x.0"),
       "",
       73,
       "Value is not a number. (Start Routing, ft)",
       4,
       -1,
       {"txtStartRouting"},
       0,
       0,
       0},
      {"dam base elevation not a number",
       Replaced(gravel, "STROUTE   410.0     400.0", "STROUTE   410.0     4O0.0"),
       "",
       73,
       "Value is not a number. (Dam Base Elevation, ft)",
       4,
       -1,
       {"txtValleyFloor"},
       0,
       0,
       0},
      {"a deck line: the side slope",
       gravel,
       Replaced(MillRun(), "ASDATA    41D180.0                      2.5 ",
                "ASDATA    41D180.0                      2.q "),
       26,
       "The above line of data is invalid. (Side Slope Ratio)",
       10,
       1,
       {"txtSide"},
       0,
       0,
       0},
      {"a deck line: a material's density",
       gravel,
       Replaced(raven, "          2         8         0.05      -.02      110",
                "          2         8         0.05      -.02      11O"),
       26,
       "The above line of data is invalid. (material 2, Dry Density)",
       10,
       2,
       {"propBox5"},
       2,
       0,
       0},
      {"a material's headcut index",
       gravel,
       Replaced(raven, "125       12.0", "125       -1.0"),
       8,
       "Headcut Erodability is outside recommended limits. (row 3, Headcut Index)",
       10,
       2,
       {"propBox6"},
       3,
       0,
       0},
      {"a boundary line's stations",
       gravel,
       Replaced(raven, "          -90.0     614.0     0.0       616.0     130.0",
                "          -90.0     614.0     0.0       616.0     -5.0 "),
       35,
       "ASCOORD-stations must increase. (material 2, point 3, Station)",
       10,
       2,
       {},
       2,
       1,
       3},
  };
  // The fields whose box stands on another page than the report's screen, or is an option.
  const std::string heron = ReadFile(kExamples / "HeronLake" / "HeronLake.OVC");
  const std::string drawdown = "DRAWDOWN  15        PERCENT   96";
  const Case elsewhere[] = {
      {"a drawdown percentage above 100",
       Replaced(heron, drawdown, "DRAWDOWN  150       PERCENT   96"),
       "",
       67,
       "",
       5,
       -1,
       {"txtDrawdownElevation"},
       0,
       0,
       0},
      {"a drawdown time not a number",
       Replaced(heron, drawdown, "DRAWDOWN  15        PERCENT   9x"),
       "",
       73,
       "",
       5,
       -1,
       {"txtDrawdownTime"},
       0,
       0,
       0},
      {"an unknown rating method",
       Replaced(gravel, "OPTION    COEFF", "OPTION    COEFX"),
       "",
       9,
       "",
       1,
       -1,
       {"optUser"},
       0,
       0,
       0},
      // The rating option group, by the template card the finding lies on (the caret goes to
      // the group's selected option).
      {"a template without the detailed method",
       Replaced(gravel, "OPTION    COEFF     BARESOIL  \r\n",
                "OPTION    COEFF     BARESOIL  \r\nTEMPLATE  10.0\r\n          0.0       400.0     "
                "3.0\r\nENDTABLE\r\n"),
       "",
       25,
       "",
       1,
       -1,
       {"optSimple"},
       0,
       0,
       0},
      {"a deck line: the rate coefficient of the headcut page",
       gravel,
       Replaced(MillRun(), "MORDU     90.0      0.5       -0.7",
                "MORDU     90.0      0.5       -0.q"),
       26,
       "The above line of data is invalid. (Rate Coefficient (ft/h) / (ft^3 / s)^1/3)",
       10,
       -1,
       {"txta2"},
       0,
       0,
       0},
      // The template's slope station stands for the simple cross section's option.
      {"a template slope station not in the template",
       Replaced(gravel, "OPTION    COEFF     BARESOIL  \r\n",
                "OPTION    DETAILED  BARESOIL  \r\nTEMPLATE  55.0\r\n          0.0       400.0     "
                "3.0\r\n          10.0      410.0     3.0\r\n          20.0      410.0     3.0\r\n"
                "          30.0      400.0\r\nENDTABLE\r\n"),
       "",
       14,
       "",
       1,
       -1,
       {"optSimple"},
       0,
       0,
       0},
      {"an unknown headcut model",
       Replaced(gravel, "HCMODEL   2 ", "HCMODEL   3 "),
       "",
       16,
       "",
       2,
       -1,
       {"optHcModel1"},
       0,
       0,
       0},
      // A finding of the whole deck: the dam's top not above the valley floor names the base.
      {"a valley floor above the top of the dam",
       Replaced(sample, "STROUTE   115.0     100.0", "STROUTE   115.0     660.0"),
       "",
       7,
       "",
       4,
       -1,
       {"txtValleyFloor"},
       0,
       0,
       0},
      // The routing's start as an outflow: the option of its unit.
      {"routing started from an outflow",
       Replaced(sample, "STROUTE   115.0     100.0     FEET", "STROUTE   115.0     100.0     CFS"),
       "",
       75,
       "",
       4,
       -1,
       {"optFeet"},
       0,
       0,
       0},
  };
  std::vector<Case> all(std::begin(cases), std::end(cases));
  all.insert(all.end(), std::begin(elsewhere), std::end(elsewhere));
  for (const Case& c : all) {
    Project p(c.control, c.deck);
    p.Check();
    ASSERT_EQ(p.shown.size(), 1u) << c.what;
    const run::CheckerList& l = p.shown[0];
    int row = 0;
    for (std::size_t k = 0; k < l.messages.size() && row == 0; ++k)
      if (l.messages[k].code == c.code) row = static_cast<int>(k) + 1;
    ASSERT_NE(row, 0) << c.what << " is not listed";
    if (!c.message.empty()) {
      EXPECT_EQ(l.rows[static_cast<std::size_t>(row - 1)][3], c.message) << c.what;
    }
    // The row names the screen its double click opens.
    EXPECT_EQ(l.rows[static_cast<std::size_t>(row - 1)][4],
              c.controls == std::vector<std::string>{"txta2"}
                  ? std::string(run::kHeadcutTitle)
                  : p.app.InputScreenNames[static_cast<std::size_t>(c.screen)])
        << c.what;
    ASSERT_TRUE(deck::OpenControlFile(p.app.project, p.control, p.ui)) << c.what;
    const run::FindingTarget t =
        run::TargetOfFinding(l, row, p.app.project, [](int) { return true; });
    EXPECT_EQ(t.outcome, run::FindingTarget::Outcome::Show) << c.what;
    EXPECT_EQ(t.screen, c.screen) << c.what;
    EXPECT_EQ(t.tabIndex, c.tab) << c.what;
    EXPECT_EQ(t.controls, c.controls) << c.what;
    EXPECT_EQ(t.form, c.controls == std::vector<std::string>{"txta2"} ? run::kHeadcutForm : "")
        << c.what;
    EXPECT_EQ(t.material, c.material) << c.what;
    if (c.gridRow != 0) {
      EXPECT_EQ(t.grid, &p.app.project.frmAuxSpillwayProfile.grdTable) << c.what;
      EXPECT_EQ(std::make_pair(t.gridRow, t.gridCol), std::make_pair(c.gridRow, c.gridCol))
          << c.what;
    }
  }

  // A boundary point is the n-th filled column of its material's grid: with a blank column
  // before its points (left by an edit on the screen), point 3 of material 2 is column 4.
  {
    Project q(gravel, Replaced(raven, "          -90.0     614.0     0.0       616.0     130.0",
                               "          -90.0     614.0     0.0       616.0     -5.0 "));
    q.Check();
    ASSERT_EQ(q.shown.size(), 1u);
    const run::CheckerList& l = q.shown[0];
    const int row = RowOfCode(l, 35);
    ASSERT_NE(row, 0);
    ASSERT_TRUE(deck::OpenControlFile(q.app.project, q.control, q.ui));
    // Material 2 as the screen holds it: its first column blank, its points after it.
    deck::Project& pr = q.app.project;
    pr.MaterialOrder[1][1] = 2;
    auto& points = pr.MaterialRecords[1][2].BoundaryPoints;
    for (int j = 1; j <= 4; ++j) {
      points[0][static_cast<std::size_t>(j)] = std::to_string(10 * j);
      points[1][static_cast<std::size_t>(j)] = "600";
    }
    const run::FindingTarget t = run::TargetOfFinding(l, row, pr, [](int) { return true; });
    EXPECT_EQ(t.material, 2);
    EXPECT_EQ(t.grid, &pr.frmAuxSpillwayProfile.grdTable);
    EXPECT_EQ(std::make_pair(t.gridRow, t.gridCol), std::make_pair(1, 4));
  }

  // A missing crest profile: the first cell of the crest grid.
  Project p(orvane::testing::WithoutTable(sample, "CRESTPRFL"), "");
  p.Check();
  ASSERT_EQ(p.shown.size(), 1u);
  const run::CheckerList& l = p.shown[0];
  int row = 0;
  for (std::size_t k = 0; k < l.messages.size() && row == 0; ++k)
    if (l.messages[k].code == 32 && l.messages[k].slot == 4) row = static_cast<int>(k) + 1;
  ASSERT_NE(row, 0);
  ASSERT_TRUE(deck::OpenControlFile(p.app.project, p.control, p.ui));
  const run::FindingTarget t =
      run::TargetOfFinding(l, row, p.app.project, [](int) { return true; });
  EXPECT_EQ(t.screen, 3);
  EXPECT_EQ(t.grid, &p.app.project.frmDamSurface.grdTable);
  EXPECT_EQ(std::make_pair(t.gridRow, t.gridCol), std::make_pair(1, 1));
}

}  // namespace

namespace {

// Maple Run with a third spillway, North, given by its profile and analysed for its integrity
// (its surface table on the control file's main deck, its deck after the others'), with
// `changes` (text, replacement) made to North's deck.
std::string NorthControl(const std::vector<std::pair<std::string, std::string>>& changes) {
  const std::string control =
      ReadFile(fs::path(ORVANE_SOURCE_DIR) / "gui/run/tests/fixtures/NorthSpillway.OVC");
  const std::size_t at = control.find("VEXA      02/09/20023");
  std::string north = control.substr(at);
  for (const auto& [text, replacement] : changes) north = Replaced(north, text, replacement);
  return control.substr(0, at) + north;
}

// Each finding of the spillway deck's checker about the job as a whole leads to the box or cell
// where its value is typed, for its material, on its tab; one without a single box names none
// (the page then keeps the keys off every box holding another value). Faults typed into the
// deck of spillway 3, checked and listed as Check File does.
TEST(IntegrityCheck, SpillwayDeckFindingsLeadToTheBoxOfTheirValue) {
  const std::string lastBoundary = "300.0     594.0     ";
  const std::pair<std::string, std::string> reachesFloor = {lastBoundary, "300.0     589.0     "};
  struct Case {
    const char* what;
    std::vector<std::pair<std::string, std::string>> changes;
    int code;
    int tab;  // from 0
    std::vector<std::string> controls;
    int material;
    int grid;  // 0 none, 1 profile, 2 conditions, 3 boundary
    int gridRow, gridCol;
    const char* message = nullptr;  // the row's message with its place, when given
  } cases[] = {
      {"the ground ends above the valley floor: the last elevation of its line",
       {},
       68,
       2,
       {},
       1,
       3,
       2,
       3},
      {"the lower line ends the ground: its last elevation",
       {{lastBoundary, "250.0     600.0     "}, {"300.0     588.0     ", "300.0     594.0     "}},
       68,
       2,
       {},
       2,
       3,
       2,
       3},
      {"a designed profile that ends above the floor at its crest: its last elevation",
       {reachesFloor,
        {"          0.0       625.0     50.0      625.0     150.0     615.0\r\n"
         "          300.0     595.0 ",
         "          0.0       600.0     50.0      610.0     150.0     620.0\r\n"
         "          250.0     625.0 "}},
       68,
       0,
       {},
       0,
       1,
       2,
       4},
      {"the valley floor above the surface: the valley floor's box",
       {{"590.0     \r\nASSPRFL", "630.0     \r\nASSPRFL"}},
       82,
       1,
       {"txtElevation"},
       0,
       0,
       0,
       0},
      {"the crest outside the ground: the crest's station",
       {reachesFloor,
        {"150.0     615.0\r\n", "400.0     630.0\r\n"},
        {"300.0     595.0 ", "450.0     595.0 "}},
       57,
       0,
       {},
       0,
       1,
       1,
       3},
      {"the exit channel rising: the elevation of the point after the low one",
       {reachesFloor, {"300.0     595.0 ", "300.0     618.0 "}},
       83,
       0,
       {},
       0,
       1,
       2,
       4},
      {"a material without its properties: its first property",
       {{"          2         10        3.0       -0.02     120       60\r\n", ""}},
       80,
       2,
       {"propBox1"},
       2,
       0,
       0,
       0},
      {"the lines out of order: the material, no box",
       {{"ASCOORD   1         Clay top", "ASCOORD   2         Clay top"},
        {"ASCOORD   2         Shale", "ASCOORD   1         Shale"}},
       72,
       2,
       {},
       2,
       0,
       0,
       0},
      {"a material row's number: the material, no box",
       {{"          2         10        3.0", "          9         10        3.0"}},
       73,
       2,
       {},
       2,
       0,
       0,
       0},
      {"no surface conditions: the first reach's retardance index",
       {{"ASSURFACE 41        200.0     \r\n"
         "          0.0       50.0      4.0       0.9       2         1.0\r\n"
         "          50.0      150.0     4.0       0.9       2         1.0\r\n"
         "          150.0     300.0     4.0       0.9       2         1.0\r\n"
         "ENDTABLE\r\n",
         ""}},
       65,
       0,
       {},
       0,
       2,
       2,
       1},
      {"the external topsoil's row: its property on the topsoil's tab",
       {{"ASMATERIAL1\r\n", "ASMATERIAL3\r\n"},
        {"-0.02     120       60\r\n",
         "-0.02     120       60\r\n          3         10        0.5       20        70        "
         "25\r\n"}},
       7,
       4,
       {"propBox5"},
       0,
       0,
       0,
       0},
      {"a blank cover factor: the reach's cell, not a profile point",
       {{"          50.0      150.0     4.0       0.9       2",
         "          50.0      150.0     4.0                 2"}},
       94,
       0,
       {},
       0,
       2,
       3,
       2,
       "Vegetal Cover Factor must be entered. (row 2, Vegetal Cover Factor)"},
      {"a reach ending upstream of its beginning: the station of its end on the profile",
       {{"          0.0       50.0      4.0", "          0.0       -10.0     4.0"}},
       91,
       0,
       {},
       0,
       1,
       1,
       2,
       "Reach Ending station is upstream of its Beginning. (row 1, Reach Ending Station)"},
      {"a material's blank percent clay: its box, not a boundary point",
       {{"          2         10        3.0       -0.02     120",
         "          2         10        3.0                 120"}},
       42,
       2,
       {"propBox3", "propBox4"},
       2,
       0,
       0,
       0,
       "Percent Clay/Detachment Rate must be given. (row 2, Percent Clay)"},
      {"the external topsoil's blank percent clay: its box on the topsoil's tab",
       {{"ASMATERIAL1\r\n", "ASMATERIAL3\r\n"},
        {"-0.02     120       60\r\n",
         "-0.02     120       60\r\n          3         10        0.5                 70        "
         "25\r\n"}},
       42,
       4,
       {"propBox3", "propBox4"},
       0,
       0,
       0,
       0},
      {"a station without its elevation on a boundary line: the material's cell",
       {{"150.0     608.0     300.0", "150.0               300.0"}},
       92,
       2,
       {},
       2,
       3,
       2,
       2,
       "ASCOORD-requires each station have an elevation. (material 2, point 2, Elevation)"},
      {"a boundary point after the last one taken: the material's cell",
       {{"300.0     588.0     \r\n", "300.0     588.0     \r\n          400.0     0.0\r\n"}},
       93,
       2,
       {},
       2,
       3,
       1,
       4,
       "ASCOORD-last point needs distance and elevation above 0. (material 2, point 4, Station)"},
      {"a negative topsoil fill depth: its box",
       {{"ASSPRFL   41        0.5 ", "ASSPRFL   41        -0.5"}},
       90,
       1,
       {"txtTopsoil"},
       0,
       0,
       0,
       0},
      {"a bottom width after the last one: the bottom width's box",
       {{"BTMWIDTH  FEET      40.0", "BTMWIDTH  FEET      40.0      0.0"}},
       97,
       1,
       {"txtBottom"},
       0,
       0,
       0,
       0},
      {"a negative bottom width before the last: the bottom width's box",
       {{"BTMWIDTH  FEET      40.0", "BTMWIDTH  FEET      -5.0      40.0"}},
       101,
       1,
       {"txtBottom"},
       0,
       0,
       0,
       0},
      {"a negative side slope: the side slope's box",
       {{"ASDATA    41                            2.5 ",
         "ASDATA    41                            -2.5"}},
       100,
       1,
       {"txtSide"},
       0,
       0,
       0,
       0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Project p(NorthControl(c.changes), "");
    // Checked as Check File checks the open file.
    ASSERT_TRUE(deck::OpenControlFile(p.app.project, p.control, p.ui));
    p.Check();
    ASSERT_EQ(p.shown.size(), 1u);
    const run::CheckerList& l = p.shown[0];
    int row = 0;
    for (std::size_t k = 0; k < l.messages.size() && row == 0; ++k)
      if (l.messages[k].code == c.code && l.messages[k].spillway == 3)
        row = static_cast<int>(k) + 1;
    ASSERT_NE(row, 0) << "not listed";
    const deck::Project& m = p.app.project;
    const run::FindingTarget t = run::TargetOfFinding(l, row, m, [](int) { return true; });
    const deck::TextGrid* grids[] = {nullptr, &m.frmAuxSpillwayProfile.grdProfile,
                                     &m.frmAuxSpillwayProfile.grdCond,
                                     &m.frmAuxSpillwayProfile.grdTable};
    EXPECT_EQ(t.outcome, run::FindingTarget::Outcome::Show);
    EXPECT_EQ(t.screen, 10);
    EXPECT_EQ(t.currentSpillway, 2);
    EXPECT_EQ(t.tabIndex, c.tab);
    EXPECT_EQ(t.controls, c.controls);
    EXPECT_EQ(t.material, c.material);
    EXPECT_EQ(t.grid, grids[c.grid]);
    EXPECT_EQ(std::make_pair(t.gridRow, t.gridCol), std::make_pair(c.gridRow, c.gridCol));
    // The row names the tab it opens, and the place of the finding when the case gives it.
    const run::ErrorTableRow& cells = l.rows[static_cast<std::size_t>(row - 1)];
    EXPECT_EQ(cells[5], std::to_string(c.tab + 1));
    if (c.message != nullptr) {
      EXPECT_EQ(cells[3], c.message);
    }
  }
}

}  // namespace
