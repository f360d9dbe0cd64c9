// shellctl: the application's shared state (gui/core) without a display.
//   shellctl titles DIR                  field-title counts read from DIR
//   shellctl summary PROJECT [PROGDIR]   the field choice and run list of a project
//   shellctl resave PROJECT [PROGDIR]    loads, then rewrites SUMMARY.IDE
// PROGDIR holds "Summary.idt" and "Summary.ids" (default: this program's folder).
// Messages go to standard error.
#include <algorithm>
#include <filesystem>
#include <iostream>
#include <string>

#include "gui/core/app_state.h"
#include "gui/core/console_ui.h"
#include "gui/core/file_io.h"
#include "gui/core/startup.h"
#include "gui/core/summary_file.h"

namespace {

using namespace orvane::core;

int Usage() {
  std::cerr << "usage: shellctl titles DIR\n"
               "       shellctl summary PROJECT [PROGDIR]\n"
               "       shellctl resave PROJECT [PROGDIR]\n";
  return 2;
}

// The project folder as given, without trailing separators.
std::string ProjectFolder(std::string dir) {
  while (dir.size() > 1 && dir.back() == '/') dir.pop_back();
  return dir;
}

void PrintSummary(const AppState& s) {
  for (int t = 0; t < kSummaryTables; ++t) {
    std::cout << "C" << t << " " << s.SummaryFieldCounts[t] << ":";
    const int count = std::clamp<int>(s.SummaryFieldCounts[t], 0, kSummaryFieldSlots);
    for (int i = 0; i < count; ++i) std::cout << " " << s.SummarySelection[t][i];
    std::cout << "\n";
  }
  for (int e = 0; e < s.SummaryEntryCount; ++e) {
    std::cout << s.SummaryEntryNames[e];
    for (const std::string& v : s.SummaryEntryValues[e]) std::cout << "\t" << v;
    std::cout << "\n";
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) return Usage();
  const std::string command = argv[1];
  ConsoleUi ui;
  AppState s;
  s.ui = &ui;

  if (command == "titles") {
    if (argc != 3) return Usage();
    InitializeGlobals(s, argv[2]);
    std::cout << kDamTitleFile << " " << s.SummaryFieldNameCounts[0] << "\n"
              << kSpillwayTitleFile << " " << s.SummaryFieldNameCounts[1] << "\n";
    return 0;
  }
  if (command != "summary" && command != "resave") return Usage();
  if (argc > 4) return Usage();
  InitializeGlobals(s, argc == 4 ? std::filesystem::path(argv[3]) : OwnProgramFolder());
  s.ProjectDirectory = ProjectFolder(argv[2]);
  if (!LoadSummaryFile(s)) return 1;
  if (command == "summary") {
    PrintSummary(s);
    return 0;
  }
  std::string error;
  if (!SaveSummaryOrder(s, SummarySelectionPath(s), &error)) {
    std::cerr << "shellctl: " << error << "\n";
    return 1;
  }
  return 0;
}
