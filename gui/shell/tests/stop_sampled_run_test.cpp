// SIGTERM during the spillway runs of a sampled build: the run is not registered (it was not let
// finish; one an earlier build registered leaves the list), the decks of the instances never run do
// not stay behind, no later child starts and the event loop returns 128 + 15. The stop holds for
// the whole program: a test program of its own.
#include <signal.h>

#include <gtest/gtest.h>

#include <QApplication>
#include <QTimer>
#include <algorithm>
#include <filesystem>
#include <string>

#include "gui/core/summary_file.h"
#include "gui/shell/builder/build_pipeline.h"
#include "gui/shell/stop_signals.h"
#include "gui/shell/tests/build_fixtures.h"
#include "gui/shell/tests/stop_fixtures.h"
#include "testsupport/testsupport.h"

namespace orvane::gui {
namespace {

namespace fs = std::filesystem;
using orvane::testing::ReadFile;
using orvane::testing::ReadLines;
using orvane::testing::WriteFile;

TEST(StopSignals, SigtermDuringTheSampledRunsRegistersNothing) {
  int argc = 1;
  char name[] = "stop_sampled_run_test";
  char* argv[] = {name, nullptr};
  QApplication app(argc, argv);
  EndOnStopSignals();

  buildtest::SigtermWhen windows;
  buildtest::StopProject p(
      {{"OrvaneSim", FAKE_ORVANESIM}, {"TarvoSim", FAKE_TARVOSIM}, {"QuintraLHS", QUINTRALHS}},
      windows);
  const fs::path& project = p.project;
  core::AppState& s = p.s;
  build::BuildSetup& setup = p.setup;
  // Once the spillway simulator has run 5 instances (the stand-in's record of its runs).
  const fs::path log = project / "tarvo.log";
  windows.when = [&] { return fs::exists(log) && ReadLines(log).size() >= 5; };
  WriteFile(project / "Dam1.OVC", buildtest::TwoSpillwayControlText("Dam1", {20}));
  s.project.CurrentControlFile = (project / "Dam1.OVC").string();
  // An earlier build that finished registered the run; the one stopped below rewrites its
  // outputs (the dam run's before the spillway runs), so it must not stay listed with them.
  const auto waitFor = windows.when;
  windows.when = nullptr;
  ASSERT_TRUE(build::BuildMyFiles(s, setup, false));
  ASSERT_NE(ReadFile(project / "SUMMARY.IDE").find("\"Dam1\""), std::string::npos);
  fs::remove(log);
  windows.when = waitFor;
  WriteFile(project / "slow.txt", "");

  bool built = true;
  QTimer::singleShot(0, [&] {
    built = build::BuildMyFiles(s, setup, false);
    if (!windows.raised) QCoreApplication::exit(1);  // the signal never came: no endless loop
  });
  EXPECT_EQ(app.exec(), 128 + SIGTERM);
  EXPECT_TRUE(windows.raised);
  EXPECT_FALSE(built);

  EXPECT_EQ(ReadFile(project / "SUMMARY.IDE").find("\"Dam1\""), std::string::npos);
  EXPECT_TRUE(s.SummaryEntryNames.empty());
  // The instances that ran keep their decks; the others have none.
  const std::size_t ran = ReadLines(project / "tarvo.log").size();
  EXPECT_GE(ran, 5u);
  EXPECT_LT(ran, 20u);
  std::size_t decks = 0;
  for (const auto& e : fs::directory_iterator(project / "Dam1"))
    decks += e.path().extension() == ".D2D";
  EXPECT_EQ(decks, ran);
}

}  // namespace
}  // namespace orvane::gui
