// Copies of the example projects with OrvaneSim run on them, shared by the tests of the graph
// families and the result graph window.
#pragma once

#include <filesystem>
#include <string>

#include "testsupport/testsupport.h"

namespace orvane::testing {

// A scratch copy of examples/NAME with OrvaneSim run on NAME.OVC; the control file's path.
inline std::string RunExample(const TempDir& dir, const std::string& name,
                              const std::string& folder = "") {
  namespace fs = std::filesystem;
  const fs::path target = dir / (folder.empty() ? name : folder);
  fs::create_directories(target);
  fs::copy(fs::path(ORVANE_SOURCE_DIR) / "examples" / name / (name + ".OVC"), target,
           fs::copy_options::overwrite_existing);
  const auto run = RunProgram(std::string(ORVANE_BIN_DIR) + "/OrvaneSim", {name + ".OVC"}, target);
  (void)run;
  return (target / (name + ".OVC")).string();
}

}  // namespace orvane::testing
