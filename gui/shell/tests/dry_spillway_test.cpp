// A dam whose auxiliary spillway never flows during the flood (the example RavenCreek with its
// inflow divided by 20: the pool peaks below the spillway's crest), run and looked at as its
// user does: Run Simulation says once, in plain words, that the spillway did not flow, and the
// erosion results window says so on its tabs instead of naming the files such a run lacks.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QPushButton>
#include <QThread>
#include <charconv>
#include <filesystem>

#include "deck/cards.h"
#include "gui/erosion_window/erosion_window.h"
#include "gui/platform/testing.h"
#include "gui/shell/tests/project_frame.h"
#include "gui/summary/aux_summary_window.h"
#include "gui/summary/summary_table_window.h"
#include "testsupport/testsupport.h"

namespace orvane::gui {
namespace {

namespace fs = std::filesystem;

void Settle() {
  QElapsedTimer clock;
  clock.start();
  while (clock.elapsed() < 300) {
    QApplication::processEvents(QEventLoop::AllEvents, 20);
    QThread::msleep(5);
  }
}

// The example's control file with every discharge of its inflow hydrograph (the first table)
// divided by 20.
std::string DryControlFile(const fs::path& control) {
  std::string out;
  bool inflow = false, done = false;
  for (std::string line : orvane::testing::ReadLines(control)) {
    if (line.rfind("HYD", 0) == 0 && !done) {
      inflow = done = true;
    } else if (line.rfind("ENDTABLE", 0) == 0) {
      inflow = false;
    } else if (inflow) {
      const std::optional<double> q = deck::FieldNumber(deck::Columns(line, 21, 30));
      if (!q) ADD_FAILURE() << line;
      char text[10] = {};
      std::to_chars(std::begin(text), std::end(text), q.value_or(0) / 20, std::chars_format::fixed,
                    2);
      line = line.substr(0, 20) + deck::Fit(text, 10);
    }
    out += line + "\r\n";
  }
  return out;
}

TEST(DrySpillway, RunSimulationSaysOnceThatItDidNotFlowAndTheErosionWindowSaysWhy) {
  orvane::testing::TempDir temp{"orvane_dry_spillway"};
  const fs::path project = temp.path() / "Raven";
  fs::create_directories(project);
  const fs::path examples = fs::path(ORVANE_SOURCE_DIR) / "examples" / "RavenCreek";
  for (const auto& f : fs::directory_iterator(examples))
    fs::copy_file(f.path(), project / f.path().filename());
  orvane::testing::WriteFile(project / "RavenCreek.OVC",
                             DryControlFile(examples / "RavenCreek.OVC"));
  TestPlatform t;
  ProjectFrame opened;
  opened.Open(t, project, project / "RavenCreek.OVC");
  ASSERT_FALSE(::testing::Test::HasFatalFailure());
  opened.frame->resize(1280, 900);
  opened.frame->show();
  Settle();

  opened.home->action("mnuBuildFile")->trigger();
  Settle();
  // One notice, no error: the peak pool of the dam run against the spillway's crest.
  const std::vector<std::string> summary = orvane::testing::ReadLines(project / "RavenCreek.DIS");
  ASSERT_GE(summary.size(), 11u);
  ASSERT_EQ(t.messages.shown.size(), 1u) << t.messages.shown.at(0).text;
  const auto& notice = t.messages.shown[0];
  EXPECT_EQ(notice.icon, deck::MsgIcon::Information);
  EXPECT_EQ(notice.title, "Spillway Analysis");
  EXPECT_EQ(notice.text,
            "Auxiliary spillway 1 (EAST) did not flow during the flood: the peak pool, " +
                summary[10] +
                " ft, stayed below its crest, 621 ft.\nNo erosion analysis was made, as its "
                "inflow from the dam run has no discharge above zero (20 runs, RavenCreek1_0 to "
                "RavenCreek1_19).");

  // The first instance's graphs, from the spillway summary.
  auto* table = dynamic_cast<SummaryTable*>(t.forms().Find("frmSummaryTable"));
  ASSERT_NE(table, nullptr);
  ASSERT_TRUE(ClickEntry(table, SummaryTable::kDamSum, "RavenCreek"));
  table->findChild<QPushButton*>("cmdView1")->click();
  Settle();
  auto* aux = dynamic_cast<AuxSummaryTable*>(t.forms().Find("frmAuxSummaryTable"));
  ASSERT_NE(aux, nullptr);
  ASSERT_TRUE(ClickEntry(aux, AuxSummaryTable::kMetaSum, "RavenCreek1_0"));
  aux->findChild<QAction*>("mnuGraph")->trigger();
  Settle();
  auto* erosion = dynamic_cast<erosion_window::ErosionWindow*>(t.forms().Find("frmGraph"));
  ASSERT_NE(erosion, nullptr);
  // No box naming missing files; the erosion tab stays, the geology tab is offered, and each
  // tab says that the spillway did not flow.
  EXPECT_EQ(t.messages.shown.size(), 1u) << t.messages.shown.back().text;
  EXPECT_EQ(erosion->GraphOnShow(), 1);
  for (int tab = 0; tab < 4; ++tab) {
    ASSERT_TRUE(erosion->TabAvailable(tab)) << tab;
    erosion->ViewEntry(tab)->trigger();
    Settle();
    std::string drawn;
    for (const std::string& l : erosion->Dump()) drawn += l + "\n";
    EXPECT_NE(drawn.find("Auxiliary spillway 1 (EAST) did not flow during the flood"),
              std::string::npos)
        << tab << "\n"
        << drawn;
    EXPECT_EQ(drawn.find("not found"), std::string::npos) << tab << "\n" << drawn;
  }
  EXPECT_EQ(t.messages.shown.size(), 1u) << t.messages.shown.back().text;
  opened.Close();
}

}  // namespace
}  // namespace orvane::gui
