// summaryctl: the run summary tables without a display. Output lines hold
// TAB-separated fields; a bad command line or an unreadable project gives a
// message on standard error and status 2.
//   summaryctl table PROJECTDIR OUT [--layout 1|2] [--view dams|groups|instances] [--entry NAME]
//   summaryctl rows PROJECTDIR [--spillway RUN N]
//   summaryctl record PROJECTDIR RUN N
#include <filesystem>
#include <iostream>
#include <map>
#include <string>
#include <vector>

#include "gui/shell/core/app_state.h"
#include "gui/shell/core/console_ui.h"
#include "gui/shell/core/file_io.h"
#include "gui/shell/core/run_names.h"
#include "gui/shell/core/startup.h"
#include "gui/shell/core/summary_file.h"
#include "gui/summary/entry_paths.h"
#include "gui/summary/grid_model.h"
#include "gui/summary/grouping.h"
#include "gui/summary/spillway_table.h"

namespace {

namespace fs = std::filesystem;
using namespace orvane;
using namespace orvane::summary;

int Usage(const std::string& why = "") {
  if (!why.empty()) std::cerr << "summaryctl: " << why << "\n";
  std::cerr << "usage: summaryctl table PROJECTDIR OUT [--layout 1|2] "
               "[--view dams|groups|instances] [--entry NAME]\n"
               "       summaryctl rows PROJECTDIR [--spillway RUN N]\n"
               "       summaryctl record PROJECTDIR RUN N\n";
  return 2;
}

// Options after the positional arguments: --name value pairs.
bool ParseOptions(int argc, char** argv, int first,
                  std::map<std::string, std::vector<std::string>>& opts) {
  for (int i = first; i < argc; ++i) {
    const std::string o = argv[i];
    const int values = o == "--spillway" ? 2 : 1;
    if (o != "--layout" && o != "--view" && o != "--entry" && o != "--spillway") return false;
    if (i + values > argc - 1) return false;
    std::vector<std::string> v;
    for (int k = 1; k <= values; ++k) v.push_back(argv[i + k]);
    opts[o] = v;
    i += values;
  }
  return true;
}

std::string Folder(std::string dir) {
  while (dir.size() > 1 && dir.back() == '/') dir.pop_back();
  return dir;
}

// Loads the project's run list as the run table's load does. False after a
// message when the project or its selection file cannot be read.
bool LoadProject(shell::AppState& s, const std::string& dir) {
  std::error_code ec;
  if (!fs::is_directory(dir, ec)) {
    std::cerr << "summaryctl: no project folder " << dir << "\n";
    return false;
  }
  shell::InitializeGlobals(s, shell::OwnProgramFolder());
  s.ProjectDirectory = Folder(dir);
  if (!fs::exists(fs::path(s.ProjectDirectory) / shell::kSummarySelectionFile, ec)) {
    std::cerr << "summaryctl: "
              << (fs::path(s.ProjectDirectory) / shell::kSummarySelectionFile).string()
              << " does not exist\n";
    return false;
  }
  return shell::LoadSummaryFile(s);
}

std::optional<int> SpillwayNumber(const std::string& text) {
  if (text.size() != 1 || text[0] < '1' || text[0] > '3') return std::nullopt;
  return text[0] - '0';
}

// A dam run's name: usable as a path and with no design-alternative part.
bool IsDamRunName(const std::string& run) {
  return shell::IsUsableRunName(run) && run.find('\\') == std::string::npos;
}

int Table(int argc, char** argv) {
  if (argc < 4) return Usage();
  std::map<std::string, std::vector<std::string>> opts;
  if (!ParseOptions(argc, argv, 4, opts)) return Usage("bad option");
  const std::string layout = opts.count("--layout") ? opts["--layout"][0] : "";
  const std::string view = opts.count("--view") ? opts["--view"][0] : "groups";
  if (!layout.empty() && layout != "1" && layout != "2") return Usage("--layout is 1 or 2");
  if (view != "dams" && view != "groups" && view != "instances")
    return Usage("unknown view " + view);
  if (view == "instances" && !opts.count("--entry")) return Usage("--view instances needs --entry");

  shell::ConsoleUi ui;
  shell::AppState s;
  s.ui = &ui;
  if (!LoadProject(s, argv[2])) return 2;
  if (!layout.empty()) s.SummaryOrder = layout;
  GridModel grid;
  if (view == "dams") {
    s.SelectedEntry.clear();
    ComputeRunSumTableValues(s);
    grid = BuildTable(s, false, false, ApproximateTextWidth);
  } else if (view == "groups") {
    ComputeRunTableValues(s);
    grid = BuildTable(s, true, true, ApproximateTextWidth);
  } else {
    s.SelectedEntry = opts["--entry"][0];
    ComputeRunSumTableValues(s);
    grid = BuildAuxTable(s, ApproximateTextWidth);
  }
  std::string error;
  if (!shell::ReplaceFile(argv[3], GridExportText(grid), &error)) {
    std::cerr << "summaryctl: " << error << "\n";
    return 2;
  }
  std::cout << "grid\t" << grid.rows << "\t" << grid.cols << "\n";
  return 0;
}

int Rows(int argc, char** argv) {
  if (argc < 3) return Usage();
  std::map<std::string, std::vector<std::string>> opts;
  if (!ParseOptions(argc, argv, 3, opts) || opts.count("--layout") || opts.count("--view") ||
      opts.count("--entry"))
    return Usage("bad option");
  shell::ConsoleUi ui;
  shell::AppState s;
  s.ui = &ui;
  if (!LoadProject(s, argv[2])) return 2;
  const shell::DisplayRows* rows = &s.SummaryRows;
  if (opts.count("--spillway")) {
    const std::string run = opts["--spillway"][0];
    const std::optional<int> n = SpillwayNumber(opts["--spillway"][1]);
    if (!n) return Usage("the spillway is 1, 2 or 3");
    if (!IsDamRunName(run)) return Usage("not a run name: " + run);
    s.SelectedEntry = run;
    ComputeAuxTableValues(s, *n);
    if (!LoadAuxSumDISFiles(s)) return 2;
    ComputeSpillwayTableValues(s);
    rows = &s.auxTable.SpillwayRows;
  } else {
    ComputeRunTableValues(s);
  }
  TypeLabeler types;
  for (int r = 0; r < rows->count; ++r)
    std::cout << "row\t" << types.Next(rows->isGroup[r]) << "\t" << rows->names[r] << "\n";
  return 0;
}

int Record(int argc, char** argv) {
  if (argc != 5) return Usage();
  const std::string dir = Folder(argv[2]);
  const std::string run = argv[3];
  const std::optional<int> n = SpillwayNumber(argv[4]);
  if (!n) return Usage("the spillway is 1, 2 or 3");
  if (!IsDamRunName(run)) return Usage("not a run name: " + run);
  std::error_code ec;
  if (!fs::is_directory(dir, ec)) {
    std::cerr << "summaryctl: no project folder " << dir << "\n";
    return 2;
  }
  const fs::path record = SubstituteRecordPath(dir, run, *n);
  if (!WriteAuxSpillwayRecord(*n, fs::path(dir) / run, record))
    std::cerr << "summaryctl: the record of spillway " << *n << " of " << run << " is incomplete\n";
  std::cout << "record\t" << record.string() << "\n";
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) return Usage();
  const std::string command = argv[1];
  if (command == "table") return Table(argc, argv);
  if (command == "rows") return Rows(argc, argv);
  if (command == "record") return Record(argc, argv);
  return Usage("unknown command " + command);
}
