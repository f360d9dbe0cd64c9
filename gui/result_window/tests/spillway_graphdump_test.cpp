// graphdump on the spillway example decks after TarvoSim ran on them: graph 12 against the
// blocks of the geology file, a geology file of our own given bottom first, and graph 5 of
// SampleDam against its echoed cards.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <sstream>

#include "gui/core/app_state.h"
#include "gui/plot/graph_output.h"
#include "gui/result_window/output_graph_window.h"
#include "testsupport/qt_app.h"
#include "testsupport/testsupport.h"

namespace {

namespace fs = std::filesystem;
using orvane::testing::ReadFile;
using orvane::testing::ReadLines;
using orvane::testing::RunProgram;
using orvane::testing::SplitTabs;
using orvane::testing::TempDir;
using orvane::testing::WriteFile;

// Checks the spillway graphs and the dam section that graphdump prints against the simulators' own
// files, which small readers here take apart by column. Graphdump runs the program and sorts its
// lines into a Dump; ReadGeology and ReadDg6 give the expected values, and Named finds a curve by
// its legend name. The spillway tests share one folder in which the simulator ran once, and put
// files of their own in subfolders. One test drives the graph window within this process instead,
// through the shared application state and the message hook, and restores both at its end.
struct Dump {
  std::vector<std::vector<std::string>> series, markers;
  std::vector<std::string> legend, notices, titles;
};

Dump Graphdump(const std::vector<std::string>& args, const fs::path& dir) {
  const auto run = RunProgram(std::string(ORVANE_BIN_DIR) + "/graphdump", args, dir);
  // An EXPECT, because an ASSERT returns without a value and so cannot stand in a function that
  // returns a Dump. After a failure the output is still sorted, and the caller's own checks go on.
  EXPECT_EQ(run.status, 0) << run.output;
  Dump d;
  for (const std::string& l : orvane::testing::SplitLines(run.output)) {
    auto f = SplitTabs(l);
    if (f.empty()) continue;
    // Series and marker lines keep their key at index 0, so a series has its name at [2] and its
    // point count at [3]. The legend drops the key, which makes legend entry i belong to series i.
    if (f[0] == "series") d.series.push_back(f);
    if (f[0] == "marker") d.markers.push_back(f);
    if (f[0] == "legend") d.legend.assign(f.begin() + 1, f.end());
    if (f[0] == "notice") d.notices.push_back(f[1]);
    if (f[0] == "title") d.titles.push_back(f[1]);
  }
  return d;
}

// The blocks of a geology file: name and point count, in file order; the valley floor word.
struct Blocks {
  std::vector<std::pair<std::string, int>> lines;
  std::string valley;
};

Blocks ReadGeology(const fs::path& file) {
  const auto L = ReadLines(file);
  Blocks b;
  std::stringstream words(L.at(2));
  // Each read overwrites the last, so the fifth word of the third line remains: "N 0.00 0.00
  // 100.00 95.00" gives "95.00".
  for (int i = 0; i < 5; ++i) words >> b.valley;
  // Blocks start at the fifth line. Each has a heading, with the point count in columns 1-4 and
  // the name in columns 5-16, and then one line for each point.
  for (size_t i = 4; i < L.size();) {
    const int n = std::stoi(L[i].substr(0, 4));
    std::string name = L[i].substr(4, 12);
    name.erase(0, name.find_first_not_of(' '));
    // A name of blanks alone is already empty here; npos + 1 then wraps to 0 and the erase does
    // nothing.
    name.erase(name.find_last_not_of(' ') + 1);
    b.lines.push_back({name, n});
    // Steps over the heading and its points: a block of 2 points at index 4 puts the next heading
    // at index 7.
    i += 1 + n;
  }
  return b;
}

class SpillwayExamples : public ::testing::Test {
 protected:
  // Runs once for all tests of the suite, as the simulator's output files are only read
  // afterwards. A test that needs other files must write them to a subfolder, or it changes what
  // the tests after it see.
  static void SetUpTestSuite() {
    dir_ = new TempDir("spillway_graphs");
    fs::copy(fs::path(ORVANE_SOURCE_DIR) / "examples" / "SpillwayDecks", dir_->path(),
             fs::copy_options::recursive);
    // OakRidge with its hydrograph starting at 2.5 h.
    WriteFile(dir_->path() / "OakLate.AS1",
              orvane::testing::Replaced(ReadFile(dir_->path() / "OakRidge.AS1"),
                                        "\r\n                    1.0       0.0\r\n",
                                        "\r\n                    1.0       2.5\r\n"));
    // OakLate.AS1 has to be written before this loop, which runs it like the copied decks.
    for (const char* deck : {"OakRidge.AS1", "MillRun.AS2", "CedarCreek.AS1", "OakLate.AS1"}) {
      RunProgram(std::string(ORVANE_BIN_DIR) + "/TarvoSim", {deck}, dir_->path());
    }
  }
  static void TearDownTestSuite() {
    delete dir_;
    dir_ = nullptr;
  }
  static TempDir* dir_;
};
TempDir* SpillwayExamples::dir_ = nullptr;

double Num(const std::string& s) {
  return std::stod(s);
}

TEST_F(SpillwayExamples, Graph12HasTheGeologyBlocksTopFirst) {
  struct Case {
    const char* deck;
    const char* geology;
  };
  for (const Case& c : {Case{"OakRidge.AS1", "OakRidge.DG1"}, Case{"MillRun.AS2", "MillRun.DG2"},
                        Case{"CedarCreek.AS1", "CedarCreek.DG1"}}) {
    ASSERT_TRUE(fs::exists(dir_->path() / c.geology)) << c.geology;
    const Blocks b = ReadGeology(dir_->path() / c.geology);
    const Dump d = Graphdump({"--deck", c.deck}, dir_->path());
    ASSERT_EQ(d.titles.size(), 1u) << c.deck;
    EXPECT_EQ(d.titles[0], "Spillway Geology");
    // The counts must agree before the loop below, which uses one index for both lists.
    ASSERT_EQ(d.series.size(), b.lines.size()) << c.deck;
    // The example decks list their layers from the top down.
    for (size_t i = 0; i < b.lines.size(); ++i) {
      EXPECT_EQ(d.series[i][2], b.lines[i].first) << c.deck;
      EXPECT_EQ(std::stoi(d.series[i][3]), b.lines[i].second) << c.deck;
      EXPECT_EQ(d.legend.at(i), b.lines[i].first) << c.deck;
    }
    ASSERT_EQ(d.markers.size(), 1u) << c.deck;
    EXPECT_EQ(d.markers[0][1], "valley");
    // A marker line has its kind at [1] and then x and y, so [3] is the elevation of the valley
    // floor.
    EXPECT_DOUBLE_EQ(Num(d.markers[0][3]), Num(b.valley)) << c.deck;
  }
}

TEST_F(SpillwayExamples, OwnGeologyGivenBottomFirstIsDrawnTopFirst) {
  const fs::path own = dir_->path() / "own";
  fs::create_directories(own);
  // The simulator does not run on this deck. The geology file beside it is found by the shared
  // name "Own", so its order of layers is entirely this test's choice.
  WriteFile(own / "Own.D2D", "VEXA\r\n");
  std::string g = "GRAPH 1\r\n1 own\r\nN 0.00 0.00 100.00 95.00\r\n 3    own\r\n";
  const char* names[3] = {"Bedrock", "Gravel", "Topsoil"};
  // Writes the layers from the bottom up, each with two points, at x 0 and 100. Their left ends
  // stand at 90, 95 and 100, so the drawn order must be the reverse of the file's.
  for (int k = 0; k < 3; ++k) {
    char buf[128];
    std::snprintf(buf, sizeof buf, " 2    %-10s\r\n%10.2f    %10.2f\r\n%10.2f    %10.2f\r\n",
                  names[k], 0.0, 90.0 + 5 * k, 100.0, 91.0 + 5 * k);
    g += buf;
  }
  WriteFile(own / "Own.DG1", g);
  const Dump d = Graphdump({"--deck", "Own.D2D"}, own);
  ASSERT_EQ(d.series.size(), 3u);
  EXPECT_EQ(d.series[0][2], "Topsoil");
  EXPECT_EQ(d.series[1][2], "Gravel");
  EXPECT_EQ(d.series[2][2], "Bedrock");
  EXPECT_DOUBLE_EQ(Num(d.markers.at(0)[3]), 95.0);

  // Without a geology file: the notice.
  WriteFile(own / "None.D2D", "VEXA\r\n");
  // A graph without data is not a program error: Graphdump still expects status 0, and the notice
  // takes the place of the curves.
  const Dump n = Graphdump({"--deck", "None.D2D"}, own);
  ASSERT_EQ(n.notices.size(), 1u);
  EXPECT_EQ(n.notices[0], "Spillway Geology Graph Not Available");
  EXPECT_TRUE(n.series.empty());
}

// The blocks of an eroded-profile file: point count, first and last point of the first two.
struct ErodedBlocks {
  int n[2] = {0, 0};
  double first[2][2], last[2][2];
};

ErodedBlocks ReadDg6(const fs::path& file) {
  const auto L = ReadLines(file);
  ErodedBlocks b;
  // The first block's count stands on the fourth line. With 2 points there, the first point is at
  // index 4, the last at 5 and the next block's count at 6.
  size_t i = 3;
  for (int k = 0; k < 2; ++k) {
    b.n[k] = std::stoi(L.at(i).substr(0, 4));
    const std::string& f = L.at(i + 1);
    const std::string& l = L.at(i + b.n[k]);
    b.first[k][0] = std::stod(f.substr(0, 10));
    // The elevation is taken from the last ten characters, so the width of the gap between the two
    // columns does not matter.
    b.first[k][1] = std::stod(f.substr(f.size() - 10));
    b.last[k][0] = std::stod(l.substr(0, 10));
    b.last[k][1] = std::stod(l.substr(l.size() - 10));
    i += 1 + b.n[k];
  }
  return b;
}

// Returns the first match as a pointer into d.series, or null when no curve has the name. The Dump
// must outlive the pointer, so callers keep it in a variable and do not pass a temporary.
const std::vector<std::string>* Named(const Dump& d, const std::string& name) {
  for (const auto& s : d.series) {
    if (s[2] == name) return &s;
  }
  return nullptr;
}

TEST_F(SpillwayExamples, Graph13HasTheErodedBlocksAndTheBarrier) {
  const ErodedBlocks b = ReadDg6(dir_->path() / "OakRidge.DG6");
  const Dump d = Graphdump({"--deck", "OakRidge.AS1", "--graph", "13"}, dir_->path());
  EXPECT_EQ(d.titles.at(0), "Spillway Erosion");
  const char* names[2] = {"Surface before erosion", "Eroded surface"};
  for (int k = 0; k < 2; ++k) {
    const auto* s = Named(d, names[k]);
    ASSERT_NE(s, nullptr) << names[k];
    // The names above stand in the order of the file's blocks, so one k serves both: block 0 is
    // the surface before erosion, block 1 the eroded one.
    EXPECT_EQ(std::stoi((*s)[3]), b.n[k]);
    EXPECT_NEAR(Num((*s)[4]), b.first[k][0], 1e-3);
    EXPECT_NEAR(Num((*s)[5]), b.first[k][1], 1e-3);
    EXPECT_NEAR(Num((*s)[6]), b.last[k][0], 1e-3);
    EXPECT_NEAR(Num((*s)[7]), b.last[k][1], 1e-3);
  }
  ASSERT_NE(Named(d, "AS Prof"), nullptr);
  EXPECT_EQ(d.series.at(0)[2], "Lean Clay");  // the material lines first, top down

  // MillRun's barrier stands at the station of its first ASCOORD card (columns 41-50).
  double station = 0;
  for (const std::string& l : ReadLines(dir_->path() / "MillRun.AS2")) {
    if (l.rfind("ASCOORD", 0) == 0) {
      station = std::stod(l.substr(40, 10));
      break;
    }
  }
  const Dump m = Graphdump({"--deck", "MillRun.AS2", "--graph", "13"}, dir_->path());
  int barriers = 0;
  for (const auto& f : m.markers) {
    if (f[1] != "barrier") continue;
    ++barriers;
    // Fields 2 and 4 are the x of the line's two ends; both at the station means the barrier is
    // drawn upright.
    EXPECT_DOUBLE_EQ(Num(f[2]), station);
    EXPECT_DOUBLE_EQ(Num(f[4]), station);
  }
  EXPECT_EQ(barriers, 1);
  EXPECT_EQ(Named(m, "AS Prof"), nullptr);  // MillRun has no existing-profile file
}

TEST_F(SpillwayExamples, Graph14HasTheFirstHydrographBlockAtTheDecksTimes) {
  // The two decks differ only in the hydrograph's starting time, so a graph that ignored the deck
  // and began at 0 would pass for OakRidge and fail for OakLate.
  for (const auto& [run, start] : {std::pair{"OakRidge", 0.0}, std::pair{"OakLate", 2.5}}) {
    const auto L = ReadLines(dir_->path() / (std::string(run) + ".DG4"));
    // The fifth line holds the time step in columns 1-8 and the number of ordinates in columns
    // 13-15. The ordinates follow from index 5, so the last is at 5 + n - 1.
    const double step = std::stod(L.at(4).substr(0, 8));
    const int n = std::stoi(L.at(4).substr(12, 3));
    const Dump d = Graphdump({"--deck", std::string(run) + ".AS1", "--graph", "14"}, dir_->path());
    EXPECT_EQ(d.titles.at(0), "Auxiliary Spillway Hydrograph");
    const auto* s = Named(d, "Inflow");
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(std::stoi((*s)[3]), n);
    // The spillway simulator times ordinate k at the deck's start + k steps.
    EXPECT_DOUBLE_EQ(Num((*s)[4]), start) << run;
    // There is one step fewer than ordinates: 5 ordinates at 0.5 h from 2.5 h would end at 2.5 + 4
    // * 0.5 = 4.5 h.
    EXPECT_NEAR(Num((*s)[6]), start + (n - 1) * step, 1e-4) << run;
    EXPECT_NEAR(Num((*s)[7]), std::stod(L.at(5 + n - 1).substr(0, 10)), 1e-3);
  }
}

// An eroded-profile file of our own whose eroded block has n points.
std::string OwnDg6(int n) {
  std::string s = "GRAPH 6\r\n1 own\r\nN 130.00 230.00 700.00 1500.00\r\n 2\r\n";
  s += "      0.00       1531.00\r\n    700.00       1500.00\r\n";
  s += std::to_string(n) + "\r\n";
  for (int j = 0; j < n; ++j) {
    char buf[64];
    // Spreads the points evenly from x 0 to 700, dropping 1 at each: n = 5 gives x 0, 175, 350,
    // 525, 700 and elevations 1530 down to 1526. It divides by n - 1, so n must be at least 2.
    std::snprintf(buf, sizeof buf, "%10.2f    %10.2f\r\n", 700.0 * j / (n - 1), 1530.0 - j);
    s += buf;
  }
  return s + " 0 geology\r\n";
}

TEST_F(SpillwayExamples, SampleOverlaysFromTheProjectFolder) {
  const fs::path project = dir_->path() / "project";
  fs::create_directories(project / "Run");
  // Each file has its own number of points, so the count of a drawn curve tells which file it came
  // from.
  WriteFile(project / "Run" / "Run1_1.DG6", OwnDg6(5));
  WriteFile(project / "Run" / "Run1_2.DG6", OwnDg6(7));
  WriteFile(project / "Run" / "Run1_3.DG6", OwnDg6(9));
  const std::vector<std::string> args = {"--deck",    "OakRidge.AS1",        "--graph",    "13",
                                         "--project", project.string(),      "--selected", "Run1_2",
                                         "--rows",    "Run1_3,Run1_1,Run1_2"};
  Dump d = Graphdump(args, dir_->path());
  const char* names[3] = {"Max Erosion", "Mean Erosion", "Min Erosion"};
  // The order of --rows decides the roles, not the numbers in the run names: Run1_3 is Max with 9
  // points, Run1_1 Mean with 5 and Run1_2 Min with 7.
  const int counts[3] = {9, 5, 7};
  for (int k = 0; k < 3; ++k) {
    const auto* s = Named(d, names[k]);
    ASSERT_NE(s, nullptr) << names[k];
    EXPECT_EQ(std::stoi((*s)[3]), counts[k]);
  }
  fs::remove(project / "Run" / "Run1_1.DG6");
  // Started directly, because a Dump has no place for the message lines this part is about.
  const auto run = RunProgram(std::string(ORVANE_BIN_DIR) + "/graphdump", args, dir_->path());
  int messages = 0;
  for (const std::string& l : orvane::testing::SplitLines(run.output)) {
    if (l.rfind("message", 0) != 0) continue;
    ++messages;
    const std::string tail = " pertaining to Mean is not present";
    EXPECT_EQ(l.substr(l.size() - tail.size()), tail);
  }
  EXPECT_EQ(messages, 1);
  // The overlays are taken in the order Max, Mean, Min and stop at the first missing file. Min is
  // therefore absent although its own file exists, while Max, which comes before the gap, stays.
  EXPECT_EQ(run.output.find("Min Erosion"), std::string::npos);
  EXPECT_NE(run.output.find("Max Erosion"), std::string::npos);
}

// The spillway hydrograph of a sampled run with its Max, Mean and Min instances: the axes take in
// every curve drawn, a Max instance peaking above the run's own hydrograph included.
TEST_F(SpillwayExamples, Graph14AxesTakeInTheInstancesHydrographs) {
  const fs::path project = dir_->path() / "project14";
  fs::create_directories(project / "Run");
  const auto dg4 = ReadLines(dir_->path() / "OakRidge.DG4");
  const int n = std::stoi(dg4.at(4).substr(12, 3));
  std::string tripled;
  for (std::size_t i = 0; i < dg4.size(); ++i) {
    std::string line = dg4[i];
    // Only the first block's ordinates are tripled; the heading lines and whatever follows the
    // block are copied as they are.
    if (i >= 5 && i < 5 + static_cast<std::size_t>(n)) {
      char buf[32];
      std::snprintf(buf, sizeof buf, "%10.2f", 3 * std::stod(line));
      line = buf;
    }
    tripled += line + "\r\n";
  }
  const std::string deck = ReadFile(dir_->path() / "OakRidge.AS1");
  // Run1_3 stands first in --rows and so is the Max instance. It gets the tripled hydrograph, and
  // the other two get the run's own.
  for (const char* run : {"Run1_1", "Run1_2", "Run1_3"}) {
    WriteFile(project / "Run" / (std::string(run) + ".D2D"), deck);
    WriteFile(project / "Run" / (std::string(run) + ".DG4"),
              std::string(run) == "Run1_3" ? tripled : ReadFile(dir_->path() / "OakRidge.DG4"));
  }
  const auto out =
      RunProgram(std::string(ORVANE_BIN_DIR) + "/graphdump",
                 {"--deck", "OakRidge.AS1", "--graph", "14", "--project", project.string(),
                  "--selected", "Run1_2", "--rows", "Run1_3,Run1_1,Run1_2"},
                 dir_->path());
  ASSERT_EQ(out.status, 0) << out.output;
  std::vector<std::string> axes;
  std::vector<std::vector<std::string>> series;
  for (const std::string& l : orvane::testing::SplitLines(out.output)) {
    if (l.rfind("axes\t", 0) == 0) axes = SplitTabs(l);
    if (l.rfind("series\t", 0) == 0) series.push_back(SplitTabs(l));
  }
  ASSERT_GE(axes.size(), 5u);
  bool max = false;
  // series, index, name, count, first x y, last x y, then x from-to and y from-to.
  for (const auto& f : series) {
    ASSERT_GE(f.size(), 12u);
    max = max || f[2] == "Max Hydrograph";
    // Axes fields 2 and 4 are the upper ends of x and y, and series fields 9 and 11 the largest x
    // and y. If the run's own peak were 100, the Max curve would reach 300 and the axis must reach
    // at least that.
    EXPECT_GE(Num(axes[4]), Num(f[11])) << f[2];
    EXPECT_GE(Num(axes[2]), Num(f[9])) << f[2];
  }
  // Without this the loop would also pass if the Max curve had not been drawn at all.
  EXPECT_TRUE(max);
}

// In the program, a View-menu choice draws its graph and then frames it (a second drawing):
// a missing overlay file is still reported once per choice.
TEST_F(SpillwayExamples, ViewMenuChoiceShowsAMissingOverlayOnce) {
  // The window lives in this process, and Qt needs its application object before the first widget
  // is made.
  orvane::testing::App();
  const fs::path project = dir_->path() / "project_once";
  fs::create_directories(project / "Run");
  WriteFile(project / "Run" / "Run1_2.DG6", OwnDg6(7));
  WriteFile(project / "Run" / "Run1_3.DG6", OwnDg6(9));
  auto& app = orvane::core::App();
  app.ProjectDirectory = project.string();
  app.SelectedEntry = "Run1_2";
  const std::vector<std::string> rows = {"Run1_3", "Run1_1", "Run1_2"};
  // Run1_1 is second in the rows and so the Mean instance; its file is the one not written above.
  // The count has to be set along with the names.
  app.SummaryRows.names = app.auxTable.SpillwayRows.names = rows;
  app.SummaryRows.count = app.auxTable.SpillwayRows.count = 3;
  std::vector<std::string> shown;
  orvane::plot::MessageHook() = [&](std::string_view, std::string_view m) {
    shown.emplace_back(m);
  };
  {
    orvane::result_window::OutputGraphWindow w;
    w.SpillwayDeckFile = (dir_->path() / "OakRidge.AS1").string();
    w.SpillwayMode = true;
    w.show();
    w.Load();
    // Loading opens on another graph and must not report anything, so the counts below come from
    // the menu choices alone.
    ASSERT_TRUE(shown.empty());
    const int pos = w.MenuPositionOf(13);
    ASSERT_GE(pos, 0);
    w.mnuGraph_Click(pos);
    ASSERT_EQ(shown.size(), 1u);
    const std::string tail = " pertaining to Mean is not present";
    EXPECT_EQ(shown[0].substr(shown[0].size() - tail.size()), tail);
    // Each choice is a command of its own: chosen again, the message comes again, once.
    w.mnuGraph_Click(pos);
    EXPECT_EQ(shown.size(), 2u);
  }
  // The hook refers to the local list of messages, so it must be cleared before the test ends. The
  // window is already gone by then, closed by the inner block. The application state is shared by
  // the whole process and is emptied too, so that no later test sees these rows.
  orvane::plot::MessageHook() = nullptr;
  app.SummaryRows = {};
  app.auxTable.SpillwayRows = {};
  app.SelectedEntry.clear();
  app.ProjectDirectory.clear();
}

TEST(DamSection, Graph5OfSampleDamIsTheTrapezoidOfItsCards) {
  TempDir dir("dam_section");
  fs::copy(fs::path(ORVANE_SOURCE_DIR) / "examples" / "SampleDam" / "SampleDam.OVC", dir.path());
  RunProgram(std::string(ORVANE_BIN_DIR) + "/OrvaneSim", {"SampleDam.OVC"}, dir.path());
  // The echoed cards, read here by hand.
  std::map<std::string, std::string> card;
  double crest = 0;
  bool inCrest = false;
  for (const std::string& l : ReadLines(dir / "SampleDam.OUT")) {
    std::string w = l.substr(0, std::min<size_t>(11, l.size()));
    w.erase(0, w.find_first_not_of(' '));
    w.erase(w.find_last_not_of(' ') + 1);
    if (inCrest) {
      if (w == "ENDTABLE") {
        inCrest = false;
      } else if (l.size() > 21) {
        const double e = std::atof(l.substr(20, 10).c_str());
        // The crest is the lowest positive elevation in the table, read from columns 21-30. Zero
        // means none found yet: rows of 0, 812.5 and 810 leave 810.
        if (e > 0 && (crest == 0 || e < crest)) crest = e;
      }
      continue;
    }
    if (w == "CRESTPRFL") inCrest = true;
    // The first line with a given name is kept, so later lines that start with the same word do
    // not replace the card.
    if (!card.count(w)) card[w] = l;
  }
  // Must hold before the reads below: looking up a missing name in the map would insert an empty
  // string, and substr(20, 10) on that throws.
  ASSERT_TRUE(card.count("STROUTE") && card.count("UPSTREAM") && card.count("DAMCREST") &&
              card.count("DWNSTREAM"));
  const double valley = std::atof(card["STROUTE"].substr(20, 10).c_str());
  const double up = std::atof(card["UPSTREAM"].substr(11, 10).c_str());
  const double width = std::atof(card["DAMCREST"].substr(11, 10).c_str());
  const double down = std::atof(card["DWNSTREAM"].substr(11, 10).c_str());
  // The slopes are horizontal distance per unit of height. With H = 30, slopes of 3 and 2 and a
  // crest width of 14, the base is 30 * 3 + 14 + 30 * 2 = 164 long.
  const double H = crest - valley;
  const Dump d = Graphdump({"--control", "SampleDam.OVC", "--graph", "5"}, dir.path());
  ASSERT_EQ(d.titles.at(0), "Dam");
  ASSERT_EQ(d.series.size(), 1u);
  const auto& s = d.series[0];
  EXPECT_EQ(s[2], "Dam");
  // The upstream toe, the two ends of the crest and the downstream toe.
  EXPECT_EQ(s[3], "4");
  EXPECT_NEAR(Num(s[4]), 0, 1e-3);
  EXPECT_NEAR(Num(s[5]), valley, 1e-3);
  EXPECT_NEAR(Num(s[6]), H * up + width + H * down, 1e-3);  // the downstream toe
  EXPECT_NEAR(Num(s[11]), crest, 1e-3);                     // the highest point
  std::map<std::string, std::vector<std::string>> m;
  for (const auto& f : d.markers) m[f[1]] = f;
  ASSERT_TRUE(m.count("valley"));
  EXPECT_NEAR(Num(m["valley"][3]), valley, 1e-6);
  ASSERT_TRUE(m.count("ground"));
  EXPECT_NEAR(Num(m["ground"][3]), valley, 1e-6);
}

}  // namespace
