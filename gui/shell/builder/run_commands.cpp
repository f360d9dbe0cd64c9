#include "gui/shell/builder/run_commands.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <stdexcept>

#include "deck/control_deck.h"
#include "deck/control_file.h"
#include "deck/control_parser.h"
#include "deck/helpers.h"
#include "deck/spillway_deck.h"
#include "deck/spillway_deck_builder.h"
#include "gui/core/file_rules.h"
#include "gui/core/save_rules.h"
#include "gui/core/startup.h"
#include "gui/core/topo_graph.h"
#include "gui/run/number_fields.h"
#include "gui/shell/builder/build_pipeline.h"

namespace orvane::build {

namespace fs = std::filesystem;
using deck::MsgButtons;
using deck::MsgIcon;
using deck::MsgResult;

namespace {

bool Blank(const std::string& text) {
  return std::all_of(text.begin(), text.end(), [](char c) { return c == ' ' || c == '\t'; });
}

// The one rule of the commands that run the open control file: without one (none named and
// none created) the command says so and runs nothing.
bool HasFileToRun(const core::AppState& app) {
  if (!Blank(app.project.CurrentControlFile) || app.IsNewFile) return true;
  app.ui->MessageBox(kNoFileToRun, kRunTitle, MsgIcon::Exclamation);
  return false;
}

// The folder commands' rule: a project folder without control files is said.
bool HasFilesToRun(const core::AppState& app, const std::vector<std::string>& files) {
  if (!files.empty()) return true;
  app.ui->MessageBox(kNoFilesInFolder, kRunTitle, MsgIcon::Exclamation);
  return false;
}

// The page committed and the input checked; false after saying why it cannot run, with the
// field that stopped it in `refused`.
bool InputRunnable(core::AppState& app, CommandHost& host, run::CheckerList& refused) {
  if (!host.CommitInput()) return false;
  bool told = false;
  const std::string refusal = InputRefusal(app, &told, &refused);
  // A build that failed and said why ends the command there: the save and the build would only
  // say it again.
  if (told) return false;
  if (refusal.empty()) return true;
  app.ui->MessageBox(refusal, "Error", MsgIcon::Critical);
  return false;
}

// The save a run asked for; false when it did not happen, with the table it refused (Save As
// said which) in `gap`.
bool SavedForRun(core::AppState& app, CommandHost& host, std::optional<deck::TableGap>& gap) {
  if (core::SavedForCommand(host.SaveAs(), "the run", *app.ui)) return true;
  gap = deck::FindTableGap(app.project);
  return false;
}

// Input that runs without a save is held to the rule of Save As: a table the decks would write
// shorter than shown, or with a gap, is said (a "Data Check" box) and not run.
bool TablesWholeForRun(core::AppState& app, std::optional<deck::TableGap>& gap) {
  gap = deck::FindTableGap(app.project);
  if (!gap) return true;
  app.ui->MessageBox(deck::TableGapMessage(*gap), "Data Check", MsgIcon::Exclamation);
  return false;
}

// The check, the save question and the build, as Run Simulation and the other screens ask
// them. The question comes only when the input differs from the file (from any screen: asked
// about changes never made, it reads as a fault). Escape (Cancel) at the question saves
// nothing and runs nothing.
bool AskSaveAndBuild(core::AppState& app, CommandHost& host, run::CheckerList& refused,
                     std::optional<deck::TableGap>& gap) {
  deck::Project& p = app.project;
  if (!InputRunnable(app, host, refused)) return false;
  if (!host.TakeChangeOnDisk()) return false;
  if (!deck::IsProjectUnchanged(p, *app.ui)) {
    switch (app.ui->MessageBox(kSaveBeforeBuilding, "Orvane Input", MsgIcon::Critical,
                               MsgButtons::YesNo)) {
      case MsgResult::Yes:
        if (!SavedForRun(app, host, gap)) return false;
        break;
      case MsgResult::No:
        break;
      default:
        return false;
    }
  }
  if (!TablesWholeForRun(app, gap)) return false;
  return host.Build(true);
}

// A file never saved has no name to run under: Save As gives it one first.
bool SaveNewAndBuild(core::AppState& app, CommandHost& host, run::CheckerList& refused,
                     std::optional<deck::TableGap>& gap) {
  if (!InputRunnable(app, host, refused)) return false;
  if (!SavedForRun(app, host, gap)) return false;
  return host.Build(true);
}

}  // namespace

std::vector<std::string> ControlFilesOf(const std::string& projectDirectory) {
  std::vector<std::string> names;
  std::error_code ec;
  for (fs::directory_iterator it(projectDirectory, ec), end; !ec && it != end; it.increment(ec)) {
    std::error_code ignored;
    if (!it->is_regular_file(ignored)) continue;
    const std::string name = it->path().filename().string();
    const std::size_t dot = name.rfind('.');
    if (dot == std::string::npos || name.size() - dot != 4) continue;
    std::string ext = name.substr(dot + 1);
    for (char& c : ext) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    if (ext == "OVC") names.push_back(name);
  }
  std::sort(names.begin(), names.end());
  return names;
}

std::string ConvertedFileName(const std::string& fileName) {
  return fileName.substr(0, fileName.find('.')) + "P.d2c";
}

std::string InputRefusal(core::AppState& app, bool* buildFailureTold, run::CheckerList* field) {
  deck::Project& p = app.project;
  // The deck of a file never saved is built under the name Save As offers.
  const std::string path = Blank(p.CurrentControlFile)
                               ? (fs::path(app.ProjectDirectory) / "Orvane.OVC").string()
                               : p.CurrentControlFile;
  // Input that builds no deck: a step that said why is noted, one that did not is left to the
  // save and the build, which say so.
  deck::MessageWatch watch(*app.ui);
  if (!deck::BuildControlDeck(p, path, watch, deck::ListingPlaceholder::Skip)) {
    if (buildFailureTold) *buildFailureTold = watch.said();
    return {};
  }
  const std::string text = deck::ComposeControlFile(p).control;
  const std::string refusal =
      run::RunRefusal(text, Blank(p.CurrentControlFile) ? "" : deck::FileNameOf(path));
  if (field != nullptr && !refusal.empty()) *field = run::RefusedFieldFinding(text);
  return refusal;
}

void RunSimulation(core::AppState& app, CommandHost& host) {
  if (app.BuildRunning) return;
  const bool named = !Blank(app.project.CurrentControlFile);
  run::CheckerList refused;
  std::optional<deck::TableGap> gap;
  if (HasFileToRun(app)) {
    const BuildRunningScope running(app);
    if (named ? AskSaveAndBuild(app, host, refused, gap)
              : SaveNewAndBuild(app, host, refused, gap)) {
      host.ShowSummaryTable();
      return;
    }
  }
  host.ShowHome();
  // The field that stopped the run: its page comes up with the caret in its box.
  if (!refused.messages.empty()) host.OpenField(refused);
  if (gap) host.OpenTableGap(*gap);
}

void BuildFromOtherScreen(core::AppState& app, CommandHost& host) {
  if (app.BuildRunning) return;
  const bool named = !Blank(app.project.CurrentControlFile);
  run::CheckerList refused;
  std::optional<deck::TableGap> gap;
  if (HasFileToRun(app)) {
    const BuildRunningScope running(app);
    named ? AskSaveAndBuild(app, host, refused, gap) : SaveNewAndBuild(app, host, refused, gap);
  }
  host.ShowHome();
  if (!refused.messages.empty()) host.OpenField(refused);
  if (gap) host.OpenTableGap(*gap);
}

namespace {
// Whether two paths name one file (the same text when either cannot be looked at).
bool SameFile(const std::string& a, const std::string& b) {
  std::error_code ec;
  const bool same = fs::equivalent(a, b, ec);
  return ec ? a == b : same;
}
}  // namespace

bool SimulateAll(core::AppState& app, CommandHost& host) {
  if (app.BuildRunning) return false;
  run::CheckerList refused;  // the field that stopped the run of the open file
  std::string open;
  {
    const BuildRunningScope running(app);
    deck::UiPort& ui = *app.ui;
    std::vector<std::string> files = ControlFilesOf(app.ProjectDirectory);
    if (HasFilesToRun(app, files)) {
      // The files run as they are on disk: input of the open file changed and not saved is
      // offered for saving first, as Run Simulation does, so that its run does not leave it out
      // unsaid. Escape (Cancel) runs nothing.
      if (!host.TakeChangeOnDisk()) return false;
      if (!Blank(app.project.CurrentControlFile) && !deck::IsProjectUnchanged(app.project, ui)) {
        switch (ui.MessageBox(kSaveBeforeBuilding, "Orvane Input", MsgIcon::Critical,
                              MsgButtons::YesNo)) {
          case MsgResult::Yes:
            if (!core::SavedForCommand(host.SaveAs(), "the run", ui)) return false;
            files = ControlFilesOf(app.ProjectDirectory);  // saved under a new name, perhaps
            break;
          case MsgResult::No:
            break;
          default:
            return false;
        }
      }
      open = app.project.CurrentControlFile;
      ui.ProgressShow(static_cast<int>(files.size()));
      ui.ProgressSet(0);
      int done = 0;
      for (const std::string& name : files) {
        const std::string path = (fs::path(app.ProjectDirectory) / name).string();
        app.project.CurrentControlFile = path;
        host.ShowHome();
        // The input in the screens is the open file's: only its field has a page to open.
        if (!host.Build(false) && !Blank(open) && SameFile(path, open))
          refused = host.RefusedField();
        ui.ProgressSet(++done);
        ui.HideInputForms();
        ui.HideForm("frmProjectInformation");
      }
      ui.ProgressClose();
    }
    ui.HideInputForms();
  }
  // No file is current afterwards, except the open file whose field is to be corrected on its
  // page: saving the correction writes that file.
  app.project.CurrentControlFile = open;
  host.ShowHome();
  const bool toField = !refused.messages.empty() && host.OpenField(refused);
  if (!toField) app.project.CurrentControlFile.clear();
  return toField;
}

namespace {
// A failure of the conversion that no message has told yet.
struct Unsaid : std::runtime_error {
  using std::runtime_error::runtime_error;
};
}  // namespace

bool ConvertAll(core::AppState& app, CommandHost& host) {
  if (app.BuildRunning) return false;
  const BuildRunningScope running(app);
  deck::UiPort& ui = *app.ui;
  deck::Project& p = app.project;
  std::vector<std::string> files = ControlFilesOf(app.ProjectDirectory);
  bool progressShown = false;
  bool replaced = false;
  // The cards each file's read could not take as they stand, and the files whose input Save As
  // refuses, said once the command ends.
  std::vector<std::string> unread, refused;
  try {
    if (!HasFilesToRun(app, files)) throw std::runtime_error("no control files");
    // An existing "New" folder ends the command before anything is converted, and so before
    // the input is touched; otherwise the files replace the open input, which is asked about
    // first (a Cancel leaves everything as it was, no folder made).
    const fs::path folder = fs::path(app.ProjectDirectory) / "New";
    std::error_code seen;
    if (!fs::exists(fs::symlink_status(folder, seen))) {
      if (!host.MayReplaceInput()) return false;
      files = ControlFilesOf(app.ProjectDirectory);  // with the file Yes saved
    }
    std::error_code made;
    if (!fs::create_directory(folder, made))
      throw Unsaid(made ? "cannot make the folder " + folder.string() + ": " + made.message()
                        : "the folder " + folder.string() + " already exists");
    ui.ProgressShow(static_cast<int>(files.size()));
    ui.ProgressSet(0);
    progressShown = true;
    int done = 0;
    for (const std::string& name : files) {
      p.CurrentControlFile = (fs::path(app.ProjectDirectory) / name).string();
      p.InstanceCount = "1";
      const std::string newPath = (folder / ConvertedFileName(name)).string();
      replaced = true;
      core::UnloadInputForms(app);
      ui.UnloadForm("frmOutput");
      ui.UnloadForm("frmProjectInformation");
      // Each file is read into freshly reset input, so nothing of the one before stays.
      std::string readError;
      std::vector<std::string> diagnostics;
      if (!deck::OpenControlFile(p, p.CurrentControlFile, ui, &diagnostics, &readError))
        throw Unsaid(readError);
      for (const std::string& line : diagnostics) unread.push_back(name + ", " + line);
      if (const auto gap = deck::FindTableGap(p))
        refused.push_back(name + ": " + deck::TableGapMessage(*gap));
      const std::string mainDeck = p.ControlDeckText;  // the scan works on its own copy
      core::GenerateTopoGraph(app, mainDeck, false);
      ui.HideForm("frmOutput");
      host.SetHomeCaption("ORVANE B ( Converting " + p.CurrentControlFile + " )");
      deck::WriteVexaHeader(p);
      if (!deck::WriteHydrographRecords(p, ui)) throw std::runtime_error("hydrograph");
      // Every spillway with an analysis gets its deck regenerated from the input.
      for (int i = 0; i < std::min<int>(p.AuxSpillwayCount, deck::kSpillways); ++i) {
        if (!p.frmAuxSpillways.optVexa(i) && !p.frmAuxSpillways.optStability(i)) continue;
        if (!deck::WriteSpillwayDeck(p, i, newPath, ui)) throw std::runtime_error("deck");
      }
      if (!deck::WriteControlFile(p, newPath, ui)) throw std::runtime_error("write");
      ui.ProgressSet(++done);
      host.PendingEvents();
    }
  } catch (const Unsaid& e) {
    // A failure that no step has told: the command ends saying what failed.
    if (progressShown) ui.ProgressClose();
    progressShown = false;
    std::string why = e.what();
    if (why.empty() || why.back() != '.') why += '.';
    ui.MessageBox("The conversion stopped: " + why, "Error Message", MsgIcon::Exclamation);
  } catch (const std::exception&) {
    // Ends the command at once, as its own end does (the step said why).
  }
  if (progressShown) ui.ProgressClose();
  const std::string unreadText = core::UnreadCardsText(core::kUnreadCardsOfFiles, unread);
  if (!unreadText.empty()) ui.MessageBox(unreadText, "Warning", MsgIcon::Exclamation);
  const std::string refusedText = core::UnreadCardsText(core::kRefusedInputOfFiles, refused);
  if (!refusedText.empty()) ui.MessageBox(refusedText, "Warning", MsgIcon::Exclamation);
  // Once a file has replaced the input, no file is current; a command that stopped before that
  // (no control files, the folder New already there) leaves the open file open, its edits with it.
  if (replaced) p.CurrentControlFile.clear();
  return replaced;
}

}  // namespace orvane::build
