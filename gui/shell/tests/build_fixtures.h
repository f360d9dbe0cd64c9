// A control file of our own for the build tests: the RavenCreek example's main deck with a
// second spillway surface (WEST, erosion analysis) beside EAST, and one sampled spillway deck
// per spillway asked for.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "deck/ui_port.h"
#include "gui/core/app_state.h"
#include "gui/core/summary_file.h"
#include "gui/shell/builder/build_pipeline.h"
#include "testsupport/testsupport.h"

namespace orvane::buildtest {

// `instances[n - 1]` is the number of instances of spillway n's deck; no entry, no deck.
inline std::string TwoSpillwayControlText(const std::string& stem,
                                          const std::vector<int>& instances) {
  std::vector<std::string> main, deck;
  bool first = true;
  for (const std::string& l : orvane::testing::ReadLines(std::filesystem::path(EXAMPLES_DIR) /
                                                         "RavenCreek/RavenCreek.OVC")) {
    (first ? main : deck).push_back(l);
    if (l.rfind("ENDRUN", 0) == 0) first = false;
  }
  std::string out;
  for (const std::string& l : main) {
    if (l.rfind("OUTPUT", 0) == 0)
      out +=
          "ASSURFACE 2WEST     3.0       60.0     11.0       280.0\r\n"
          "          -90.0     619.0     5.0       0.85      1\r\n"
          "          380.0     591.0     5.0       0.85      1\r\n"
          "ENDTABLE\r\n";
    out += l + "\r\n";
  }
  for (std::size_t n = 1; n <= instances.size(); ++n) {
    for (std::string l : deck) {
      if (l.rfind("VEXA", 0) == 0)
        l = "VEXA      02/09/2002" + std::to_string(n) + "         " + (n == 1 ? "EAST" : "WEST");
      if (l.rfind("ORVANE", 0) == 0)
        l = "ORVANE    " + std::to_string(n) + "         " + stem + ".OUT";
      if (l.rfind("MODIFIED", 0) == 0) continue;  // a stand-in listing needs no refresh
      if (l.rfind("LHS ", 0) == 0) {
        const std::string count = std::to_string(instances[n - 1]);
        l = "LHS       " + count + std::string(10 - count.size(), ' ') + l.substr(20);
      }
      out += l + "\r\n";
    }
  }
  return out;
}

// A project folder "proj" with an empty run list saved, and a program folder "bin" holding the
// given programs under their names, set up for a build that reports to `ui` and `windows`.
struct StopProject {
  orvane::testing::TempDir dir{"orvane_stop"};
  std::filesystem::path project = dir / "proj";
  deck::RecordingUi ui;
  core::AppState s;
  build::BuildSetup setup;
  StopProject(const std::vector<std::pair<std::string, std::filesystem::path>>& programs,
              build::BuildWindows& windows) {
    std::filesystem::create_directories(project);
    std::filesystem::create_directories(dir / "bin");
    for (const auto& [name, program] : programs)
      std::filesystem::copy_file(program, dir / "bin" / name);
    s.ui = &ui;
    s.ProjectDirectory = project.string();
    s.SummaryFieldNameCounts = {40, 35};
    core::SaveSummaryOrder(s, core::SummarySelectionPath(s));
    setup.programFolder = (dir / "bin").string();
    setup.windows = &windows;
  }
};

}  // namespace orvane::buildtest
