// SIGTERM while a build waits for its dam simulator: the child is ended, the run it was
// redoing leaves the run list (its earlier outputs were removed first), another run stays, no
// later child starts and the event loop returns 128 + 15. The stop is for the whole program,
// so this test program holds nothing else.
#include <signal.h>
#include <sys/types.h>

#include <gtest/gtest.h>

#include <QApplication>
#include <QTimer>
#include <filesystem>
#include <string>

#include "gui/core/summary_file.h"
#include "gui/run/launcher.h"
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

TEST(StopSignals, SigtermDuringARunEndsTheChildAndListsOnlyWhatIsOnDisk) {
  int argc = 1;
  char name[] = "stop_signals_test";
  char* argv[] = {name, nullptr};
  QApplication app(argc, argv);
  EndOnStopSignals();
  // A save past a file-size limit fails and is said; the signal does not kill the program.
  struct sigaction xfsz {};
  ASSERT_EQ(::sigaction(SIGXFSZ, nullptr, &xfsz), 0);
  EXPECT_EQ(xfsz.sa_handler, SIG_IGN);

  buildtest::SigtermWhen windows;
  buildtest::StopProject p({{"OrvaneSim", FAKE_ORVANESIM}}, windows);
  const fs::path& project = p.project;
  core::AppState& s = p.s;
  build::BuildSetup& setup = p.setup;
  for (const char* stem : {"Dam2", "Dam1"}) {
    WriteFile(project / (std::string(stem) + ".OVC"), buildtest::TwoSpillwayControlText(stem, {}));
    s.project.CurrentControlFile = (project / (std::string(stem) + ".OVC")).string();
    ASSERT_TRUE(build::BuildMyFiles(s, setup, false)) << stem;
  }
  ASSERT_EQ(s.SummaryEntryNames, (std::vector<std::string>{"Dam2", "Dam1"}));

  // The rerun of Dam1 on a simulator that takes a minute; SIGTERM once it has started.
  std::string slow = buildtest::TwoSpillwayControlText("Dam1", {});
  slow.insert(slow.find("\r\n") + 2, "*FAKE slow\r\n");
  WriteFile(project / "Dam1.OVC", slow);
  windows.when = [&] { return fs::exists(project / "child.pid"); };
  bool built = true;
  QTimer::singleShot(0, [&] { built = build::BuildMyFiles(s, setup, false); });
  EXPECT_EQ(app.exec(), 128 + SIGTERM);
  EXPECT_TRUE(windows.raised);
  EXPECT_FALSE(built);

  const pid_t child = std::stoi(ReadLines(project / "child.pid").at(0));
  EXPECT_NE(::kill(child, 0), 0);  // ended and waited for
  for (const char* file : {"Dam1.OUT", "Dam1.DIS"})
    EXPECT_FALSE(fs::exists(project / file)) << file;
  EXPECT_TRUE(orvane::testing::TemporariesIn(project).empty());
  EXPECT_TRUE(fs::exists(project / "Dam2.DIS"));
  const std::string ide = ReadFile(project / "SUMMARY.IDE");
  EXPECT_EQ(ide.find("\"Dam1\""), std::string::npos) << ide;
  EXPECT_NE(ide.find("\"Dam2\""), std::string::npos) << ide;
  EXPECT_EQ(s.SummaryEntryNames, (std::vector<std::string>{"Dam2"}));

  // No child starts any more.
  EXPECT_EQ(run::ExecAndWait(FAKE_ORVANESIM, {"x.OVC"}, project.string()), -1);
  EXPECT_EQ(StopStatus(), 128 + SIGTERM);
}

}  // namespace
}  // namespace orvane::gui
