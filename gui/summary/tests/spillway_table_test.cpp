#include "gui/summary/spillway_table.h"

#include <gtest/gtest.h>

#include "gui/summary/entry_paths.h"
#include "gui/summary/grouping.h"
#include "testsupport/testsupport.h"

namespace orvane::summary {
namespace {

namespace fs = std::filesystem;
using orvane::testing::ReadLines;
using orvane::testing::RunProgram;
using orvane::testing::TempDir;
using orvane::testing::WriteFile;

std::string Lines(const std::string& prefix, int n) {
  std::string text;
  for (int i = 1; i <= n; ++i) text += prefix + std::to_string(i) + "\r\n";
  return text;
}

// Loads the spillway table of run R, spillway 1, of the project in `project`, as the run
// table's View Aux. Spillway 1 does.
void LoadTableOfR(core::AppState& s, const fs::path& project) {
  s.ProjectDirectory = project.string();
  s.SelectedEntry = "R";
  ASSERT_TRUE(ComputeAuxTableValues(s, 1));
  ASSERT_TRUE(LoadAuxSumDISFiles(s));
}
TEST(EntryPaths, OutputsOfAnEntry) {
  auto p = PathsOf("/P", "Base3_12");
  ASSERT_TRUE(p);
  EXPECT_EQ(p->name.run, "Base");
  EXPECT_EQ(p->name.spillway, "3");
  EXPECT_EQ(p->name.instance, "12");
  EXPECT_EQ(p->InstanceListing(), "/P/Base/Base3_12.out");
  EXPECT_EQ(p->InstanceDeck(), "/P/Base/Base3_12.D2D");
  EXPECT_EQ(p->InstanceHydrographs(), "/P/Base/Base3_12.DG4");
  EXPECT_EQ(*p->SamplerInput(), "/P/Base3.LHI");
  EXPECT_EQ(*p->SamplerOutput(), "/P/Base3.LSP");
  EXPECT_EQ(p->DamListing(), "/P/Base.OUT");
  EXPECT_EQ(p->BreachProgression(), "/P/Base.HCT");
  EXPECT_EQ(p->BreachDetails(), "/P/Base.BRE");
  EXPECT_EQ(p->ControlFile(), "/P/Base.OVC");

  auto dam = PathsOf("/P", "Dam");
  ASSERT_TRUE(dam);
  EXPECT_EQ(dam->InstanceListing(), "/P/Dam/Dam.out");
  EXPECT_FALSE(dam->SamplerInput());  // no name part before the extension
  EXPECT_EQ(dam->DamListing(), "/P/Dam.OUT");

  // The viewer gets a path for every tab: a dam run leaves the sampler tabs empty, so no
  // instance's sampler files stay beside its listing.
  using Tabs = std::array<std::string, viewer::kTabCount>;
  EXPECT_EQ(RunTableViewerFiles(*dam).paths,
            (Tabs{"/P/Dam/Dam.out", "", "", "/P/Dam.OUT", "/P/Dam.HCT", "/P/Dam.BRE"}));
  EXPECT_EQ(RunTableViewerFiles(*dam).shown, 3);
  EXPECT_EQ(RunTableViewerFiles(*p).paths,
            (Tabs{"/P/Base/Base3_12.out", "/P/Base3.LHI", "/P/Base3.LSP", "/P/Base.OUT",
                  "/P/Base.HCT", "/P/Base.BRE"}));
  EXPECT_EQ(SpillwayTableViewerFiles(*p).paths, RunTableViewerFiles(*p).paths);
  EXPECT_EQ(SpillwayTableViewerFiles(*p).shown, 0);

  auto alt = PathsOf("/P", "R1_0\\c");
  ASSERT_TRUE(alt);
  EXPECT_EQ(alt->InstanceSummary(), "/P/R/R1_0/c.DIS");

  for (const char* bad : {"../R1_1", "/etc/R1_1", "R1_1/x", "R*_1", "R\x01", ""})
    EXPECT_FALSE(PathsOf("/P", bad)) << bad;
  EXPECT_FALSE(PathsOf("", "R1_1"));
  EXPECT_EQ(SubstituteRecordPath("/P", "R", 2), "/P/R/R2_0.DIS");
  EXPECT_EQ(SubstituteListingPath("/P", "R", 2), "/P/R/R2_0.OUT");
  EXPECT_EQ(SpillwayDeckPath("/P", "R", 2), "/P/R.AS2");
}

// The run's name is matched as written (file names tell case apart: "r" is another run); the
// extension in any letter case.
TEST(LoadAuxSumDISFiles, MatchesPrefixAndDigitAndTheExtensionInAnyCase) {
  TempDir dir;
  fs::create_directories(dir / "R");
  // Created in shuffled order; the directory order is arbitrary.
  WriteFile(dir / "R" / "R2_1.Dis", Lines("b", 35));
  WriteFile(dir / "R" / "R1_2.dis", Lines("a", 40));
  WriteFile(dir / "R" / "r1_3.DIS", Lines("y", 3));   // another run's, "r"
  WriteFile(dir / "R" / "R10_1.DIS", Lines("x", 3));  // another run's spillway 0
  WriteFile(dir / "R" / "R1_1.DIS", Lines("c", 20));
  WriteFile(dir / "R" / "R1_1.D2D", "deck");
  WriteFile(dir / "R" / "R1.DIS", Lines("x", 3));
  fs::create_directories(dir / "R" / "R1_9.dis");  // a folder is no summary

  core::AppState s;
  s.ProjectDirectory = dir.path().string();
  s.SummaryFieldNameCounts = {40, 35};
  s.SummaryFieldShown[0][3] = true;
  s.settings->SetValue("SummaryFields", "summaryOrder", "1");
  s.SelectedEntry = "R";
  ASSERT_TRUE(ComputeAuxTableValues(s, 1));
  EXPECT_EQ(s.auxTable.RunFolder, (dir / "R").string());
  EXPECT_EQ(s.auxTable.RunFilePrefix, (dir / "R" / "R").string());
  ASSERT_TRUE(LoadAuxSumDISFiles(s));
  const core::SpillwayTableState& t = s.auxTable;
  ASSERT_EQ(t.SpillwayEntryCount, 2);
  EXPECT_EQ(t.SpillwayEntryNames, (std::vector<std::string>{"R1_1", "R1_2"}));
  EXPECT_EQ(t.SpillwaySummaryLines[0][19], "c20");
  // A summary of 20 lines is one cut short: lines 21 on are not read, and the file is named.
  EXPECT_EQ(t.SpillwaySummaryLines[0][20], "not read");
  EXPECT_EQ(t.SpillwaySummaryLines[1][34], "a35");
  EXPECT_EQ(t.SpillwaySummaryLines[1][35], "");  // line 36 on is not read
  EXPECT_FALSE(s.SummaryFieldShown[0][3]);
  EXPECT_EQ(s.SummaryOrder, "1");
  ASSERT_EQ(s.recordingUi.messages.size(), 1u);
  EXPECT_EQ(s.recordingUi.messages[0].text,
            "Summary File not read whole:\r\nR1_1.DIS Damaged at Line 20");
  s.recordingUi.messages.clear();

  ASSERT_TRUE(ComputeAuxTableValues(s, 2));
  ASSERT_TRUE(LoadAuxSumDISFiles(s));
  EXPECT_EQ(s.auxTable.SpillwayEntryNames, (std::vector<std::string>{"R2_1"}));

  // No run folder: no entries, no error.
  s.SelectedEntry = "Q";
  ASSERT_TRUE(ComputeAuxTableValues(s, 1));
  ASSERT_TRUE(LoadAuxSumDISFiles(s));
  EXPECT_EQ(s.auxTable.SpillwayEntryCount, 0);
  EXPECT_TRUE(s.recordingUi.messages.empty());
  // But when the run's summary shows the spillway's results, the summaries it lacks (deleted)
  // are named by the window.
  core::SummaryValues q;
  q.fill("N/A");
  q[2] = "621";  // spillway 1's crest
  s.SummaryEntryNames = {"Q"};
  s.SummaryEntryValues = {q};
  s.SummaryEntryCount = 1;
  ASSERT_TRUE(LoadAuxSumDISFiles(s));
  EXPECT_EQ(MissingSpillwaySummaries(s), "Q1_*.DIS not found");
  ASSERT_TRUE(ComputeAuxTableValues(s, 2));  // spillway 2: no results in the run's summary
  ASSERT_TRUE(LoadAuxSumDISFiles(s));
  EXPECT_FALSE(MissingSpillwaySummaries(s));

  s.SelectedEntry = "../R";
  EXPECT_FALSE(ComputeAuxTableValues(s, 1));
}

TEST(InstanceNameLess, SampledInstancesByTheirNumber) {
  // Each list is in order: every name comes before every later one, never after.
  const std::vector<std::vector<std::string>> ordered = {
      {"R1_0", "R1_1", "R1_2", "R1_9", "R1_10", "R1_11", "R1_19", "R1_20", "R1_100"},
      {"r1_1", "R1_2", "r1_10"},                    // letter case does not count
      {"R1_007", "R1_7", "r1_7", "R1_8"},           // equal numbers: by name, then as spelled
      {"R1_2", "R1_99999999999999999999", "R1_x"},  // numbers of any length; no number last
      {"A1_10", "B1_2"},                            // the run's base name comes first
      {"Dam", "Dam_1", "Dam_2", "Dam_10"},
      // An instance's own summary, then its design alternatives by letter, then the next.
      {"R1_0", "R1_0\\a", "r1_0\\B", "R1_0\\c", "R1_1\\a", "R1_2", "R1_10\\a", "R1_x"},
  };
  for (const auto& list : ordered)
    for (size_t i = 0; i < list.size(); ++i)
      for (size_t j = 0; j < list.size(); ++j) {
        EXPECT_EQ(InstanceNameLess(list[i], list[j]), i < j) << list[i] << " " << list[j];
      }
}

TEST(LoadAuxSumDISFiles, TwoDigitInstancesInNumberOrder) {
  TempDir dir;
  fs::create_directories(dir / "R");
  for (int k : {10, 2, 0, 11, 1, 19, 9})
    WriteFile(dir / "R" / ("R1_" + std::to_string(k) + ".DIS"), Lines("k" + std::to_string(k), 3));
  core::AppState s;
  LoadTableOfR(s, dir.path());
  const core::SpillwayTableState& t = s.auxTable;
  EXPECT_EQ(t.SpillwayEntryNames,
            (std::vector<std::string>{"R1_0", "R1_1", "R1_2", "R1_9", "R1_10", "R1_11", "R1_19"}));
  // Each entry keeps the lines of its own file.
  EXPECT_EQ(t.SpillwaySummaryLines[4][0], "k101");
  // The all-instances rows follow the same order.
  ComputeSpillwayTableValues(s);
  s.auxTable.RunFilePrefix = "R1_2";
  ComputeSpillwaySumTableValues(s);
  const core::DisplayRows& rows = s.auxTable.SpillwayInstanceRows;
  EXPECT_EQ(std::vector<std::string>(rows.names.begin(), rows.names.begin() + rows.count),
            t.SpillwayEntryNames);
}

// A run whose spillway deck ran as design alternatives: each sample's alternatives summaries
// "c.DIS" in a folder R n "_" k are entries "R n _k\c" beside the samples' own summaries, in
// instance then letter order; their files open from the alternative's folder.
TEST(LoadAuxSumDISFiles, DesignAlternativesAreEntriesOfTheirInstance) {
  TempDir dir;
  for (const char* folder : {"R/R1_0", "R/R1_1", "R/R2_0", "R/R1_x", "R/Q1_0", "R/R1_2.dis"})
    fs::create_directories(dir / folder);
  WriteFile(dir / "R" / "R1_0" / "b.DIS", Lines("b", 35));
  WriteFile(dir / "R" / "R1_0" / "a.DIS", Lines("a", 35));
  WriteFile(dir / "R" / "R1_0" / "c.dis", Lines("c", 35));
  WriteFile(dir / "R" / "R1_0" / "a.DIS~", Lines("x", 35));  // the simulator's own, kept aside
  WriteFile(dir / "R" / "R1_0" / "ab.DIS", Lines("x", 35));  // no alternative's name
  WriteFile(dir / "R" / "R1_0" / "1.DIS", Lines("x", 35));   // no letter
  WriteFile(dir / "R" / "R1_2.dis" / "a.DIS", Lines("x", 35));
  WriteFile(dir / "R" / "R1_1" / "a.DIS", Lines("d", 35));
  WriteFile(dir / "R" / "R1_1.DIS", Lines("e", 35));        // a sample's own summary as well
  WriteFile(dir / "R" / "R2_0" / "a.DIS", Lines("x", 35));  // spillway 2
  WriteFile(dir / "R" / "Q1_0" / "a.DIS", Lines("x", 35));  // another run's
  WriteFile(dir / "R" / "R1_x" / "a.DIS", Lines("x", 35));  // no instance number
  fs::create_symlink(dir / "R" / "R1_0" / "a.DIS", dir / "R" / "R1_1" / "b.DIS");

  core::AppState s;
  s.SummaryFieldNameCounts = {40, 35};
  LoadTableOfR(s, dir.path());
  const core::SpillwayTableState& t = s.auxTable;
  EXPECT_EQ(t.SpillwayEntryNames,
            (std::vector<std::string>{"R1_0\\a", "R1_0\\b", "R1_0\\c", "R1_1", "R1_1\\a"}));
  ASSERT_EQ(t.SpillwayEntryCount, 5);
  for (const auto& [entry, line] : std::vector<std::pair<int, std::string>>{
           {0, "a5"}, {1, "b5"}, {2, "c5"}, {3, "e5"}, {4, "d5"}})
    EXPECT_EQ(t.SpillwaySummaryLines[static_cast<size_t>(entry)][4], line) << entry;
  EXPECT_TRUE(s.recordingUi.messages.empty());
  EXPECT_FALSE(MissingSpillwaySummaries(s));

  // One group of the spillway's runs (max, mean, min); View All on an alternative shows them all.
  ComputeSpillwayTableValues(s);
  EXPECT_EQ(s.auxTable.SpillwayRows.count, 3);
  s.auxTable.RunFilePrefix = "R1_0\\b";
  ComputeSpillwaySumTableValues(s);
  const core::DisplayRows& rows = s.auxTable.SpillwayInstanceRows;
  EXPECT_EQ(std::vector<std::string>(rows.names.begin(), rows.names.begin() + rows.count),
            t.SpillwayEntryNames);

  // The run table's instances of the run read the samples' own summaries alone.
  EXPECT_EQ(ReadInstanceSummaries(dir / "R" / "R", {1, 2, 3}).names,
            (std::vector<std::string>{"R1_1"}));

  // An alternative's outputs are its own files in its folder, its deck the ".d2c" there.
  const auto paths = PathsOf(s.ProjectDirectory, "R1_0\\b");
  ASSERT_TRUE(paths);
  EXPECT_EQ(paths->InstanceListing(), dir / "R" / "R1_0" / "b.out");
  EXPECT_EQ(paths->InstanceDeck(), dir / "R" / "R1_0" / "b.d2c");
  EXPECT_EQ(paths->InstanceHydrographs(), dir / "R" / "R1_0" / "b.DG4");
  EXPECT_EQ(paths->DamListing(), dir / "R.OUT");
}

TEST(SpillwayTable, GroupAndInstanceRows) {
  TempDir dir;
  fs::create_directories(dir / "R");
  auto summary = [](const std::string& key) {
    std::string text;
    for (int k = 1; k <= 35; ++k) text += (k == 33 ? key : "v") + std::string("\r\n");
    return text;
  };
  WriteFile(dir / "R" / "R1_1.DIS", summary("5"));
  WriteFile(dir / "R" / "R1_2.DIS", summary("25"));
  WriteFile(dir / "R" / "R1_3.DIS", summary("10"));
  core::AppState s;
  LoadTableOfR(s, dir.path());
  ComputeSpillwayTableValues(s);
  const DisplayRows& rows = s.auxTable.SpillwayRows;
  ASSERT_EQ(rows.count, 3);
  EXPECT_EQ(rows.names[0], "R1_2");  // max 25
  EXPECT_EQ(rows.names[1], "R1_3");  // mean 13.3: 10 is nearest
  EXPECT_EQ(rows.names[2], "R1_1");  // min 5
  // The prefix names the dam run: the instances of the first group row.
  ComputeSpillwaySumTableValues(s);
  EXPECT_EQ(s.auxTable.RunFilePrefix, "R1_2");
  EXPECT_EQ(s.auxTable.SpillwayInstanceRows.count, 3);
}

TEST(FlowDuration, FromTheRoutingRows) {
  auto rows = [](std::vector<double> q) {
    std::vector<RoutingRow> r;
    for (std::size_t i = 0; i < q.size(); ++i) r.push_back({double(i), q[i]});
    return r;
  };
  EXPECT_EQ(FlowDuration(rows({0, 0, 5, 12, 3, 0, 0})), 4);
  EXPECT_EQ(FlowDuration(rows({0, 0, 5, 8, 0, 0})), 3);
  EXPECT_EQ(FlowDuration(rows({0, 0, 0})), 0);
  EXPECT_EQ(FlowDuration(rows({})), 0);
  EXPECT_EQ(FlowDuration(rows({0, 3, 3})), 2);           // flows to the end
  EXPECT_EQ(FlowDuration(rows({0, 5, 0, 0, 5, 0})), 5);  // two periods: first start to last end
  // Flow in the first row starts the duration at that row's time.
  std::vector<RoutingRow> early = {{2.0, 5.0}, {3.0, 5.0}, {4.0, 0.0}};
  EXPECT_EQ(FlowDuration(early), 2);
  // Blank fields keep the last values.
  std::vector<RoutingRow> blanks = {
      {0.0, 0.0}, {1.0, 4.0}, {std::nullopt, std::nullopt}, {3.0, 0.0}};
  EXPECT_EQ(FlowDuration(blanks), 3);
}

// A dam run's listing with the cards echoed behind a blank and the routing
// table of OrvaneSim's layout.
std::string Listing(const std::vector<std::array<double, 4>>& routing) {
  std::string text =
      " ORVANE    1         Dam, East\r\n"
      " ASSURFACE 1EAST     3.0       60.0     21.0\r\n"
      "   1.0 2.0\r\n"
      " ASRATING  2WEST     0\r\n"
      "\r\n"
      "                                  Hydrograph Routing\r\n"
      "                        P.Spw.      EAST      WEST\r\n"
      "      Time    Inflow   Outflow   Outflow   Outflow             Outflow\r\n"
      "      (hr)     (cfs)     (cfs)     (cfs)     (cfs)               (cfs)\r\n";
  auto field = [](double v) {
    std::string s = std::to_string(v).substr(0, 8);
    return std::string(10 - s.size(), ' ') + s;
  };
  // Then the overtopping and total discharges and the levels, which every row holds.
  for (const auto& row : routing)
    text += field(row[0]) + field(100) + field(row[1]) + field(row[2]) + field(row[3]) + field(0) +
            field(0) + field(row[1] + row[2] + row[3]) + field(600) + field(590) + "\r\n";
  return text + "\r\n Run complete\r\n";
}

TEST(WriteAuxSpillwayRecord, RecordOfEachSpillway) {
  TempDir dir;
  fs::create_directories(dir / "R");
  std::string dam = "Dam, East\r\n";  // a comma in the project ID shifts nothing
  for (int i = 2; i <= 40; ++i) dam += std::to_string(i) + ".5\r\n";
  WriteFile(dir / "R.DIS", dam);
  // Times 0..6: spillway 1 discharges 0, 0, 5, 12, 3, 0, 0; spillway 2: 0, 0, 5, 8, 0, 0, 0.
  WriteFile(dir / "R.OUT", Listing({{0, 1, 0, 0},
                                    {1, 1, 0, 0},
                                    {2, 1, 5, 5},
                                    {3, 1, 12, 8},
                                    {4, 1, 3, 0},
                                    {5, 1, 0, 0},
                                    {6, 1, 0, 0}}));
  struct Case {
    int n;
    std::vector<std::string> head;
  };
  for (const Case& c :
       {Case{1, {"EAST", "14.5", "4", "3.5", "60.0"}}, Case{2, {"WEST", "15.5", "3", "4.5", "N/A"}},
        Case{3, {"", "16.5", "0", "5.5", "N/F"}}}) {
    const fs::path record = SubstituteRecordPath(dir.path(), "R", c.n);
    ASSERT_TRUE(WriteAuxSpillwayRecord(c.n, dir / "R", record)) << c.n;
    std::vector<std::string> lines = ReadLines(record);
    ASSERT_EQ(lines.size(), 31u) << c.n;
    EXPECT_EQ(std::vector<std::string>(lines.begin(), lines.begin() + 5), c.head) << c.n;
    for (int k = 5; k < 31; ++k) EXPECT_EQ(lines[k], "N/A");
  }
}

TEST(WriteAuxSpillwayRecord, MissingFilesAndBadFields) {
  TempDir dir;
  fs::create_directories(dir / "R");
  const fs::path record = dir / "R" / "R1_0.DIS";
  // No dam summary: nothing is written.
  EXPECT_FALSE(WriteAuxSpillwayRecord(1, dir / "R", record));
  EXPECT_FALSE(fs::exists(record));
  // No listing: the record is cut short (empty).
  WriteFile(dir / "R.DIS", Lines("d", 40));
  EXPECT_FALSE(WriteAuxSpillwayRecord(1, dir / "R", record));
  EXPECT_TRUE(fs::exists(record));
  EXPECT_TRUE(ReadLines(record).empty());
  // A discharge that is no number ends it the same way.
  std::string listing = Listing({{0, 1, 0, 0}, {1, 1, 4, 0}});
  listing.replace(listing.find("  4.000000"), 10, "    ******");
  WriteFile(dir / "R.OUT", listing);
  EXPECT_FALSE(WriteAuxSpillwayRecord(1, dir / "R", record));
  EXPECT_TRUE(ReadLines(record).empty());
  // A short dam summary, too.
  WriteFile(dir / "R.OUT", Listing({{0, 1, 0, 0}}));
  WriteFile(dir / "R.DIS", Lines("d", 10));
  EXPECT_FALSE(WriteAuxSpillwayRecord(1, dir / "R", record));
}

// The spillway summary of a real TarvoSim run (OakRidge, two bottom widths) as the run manager
// leaves it: the spillway's name, the simulator's lines 1 to 4, "N/A", its lines from 5 on.
std::string OakRidgeSummary(const TempDir& dir) {
  fs::copy(fs::path(ORVANE_SOURCE_DIR) / "examples" / "SpillwayDecks" / "OakRidge.AS1",
           dir / "OakRidge.AS1");
  RunProgram(fs::path(ORVANE_BIN_DIR) / "TarvoSim", {"OakRidge.AS1"}, dir.path());
  const std::vector<std::string> lines = ReadLines(dir / "OakRidge.DIS");
  std::string text = "EAST\r\n";
  for (std::size_t i = 0; i < lines.size(); ++i) {
    text += lines[i] + "\r\n";
    if (i == 3) text += "N/A\r\n";
  }
  return text;
}

// A summary cut short (a full disk, a stopped run) or holding a value that overflowed its field
// or a tab: no cell shows a part of a value, an empty or a made-up one; each value the file
// does not give whole is "not read", the file and its damaged line are named, and a key that
// is not read takes no part in the maximum, mean and minimum.
TEST(LoadAuxSumDISFiles, ASummaryCutShortShowsNotReadAndIsNamed) {
  TempDir dir;
  const std::string whole = OakRidgeSummary(dir);
  // Line 4 the crest (F10.1), line 5 the bottom width, line 33 percent eroded, line 35 the
  // warning count, as the deck gives them (crest 1533, first bottom width 80 ft).
  const std::size_t crest = whole.find("    1533.0\r\n");
  ASSERT_EQ(whole.substr(0, crest), "EAST\r\n     1400.\r\n       24.\r\n");
  const std::vector<std::string> wholeLines = orvane::testing::SplitLines(whole);
  ASSERT_GE(wholeLines.size(), 35u);
  ASSERT_EQ(wholeLines[4], "      80.0");
  ASSERT_EQ(wholeLines[32], "     20.43");
  auto upTo = [&](std::size_t n) { return orvane::testing::ThroughLine(whole, n); };
  std::string overflow = whole, tab = whole;
  overflow.replace(upTo(32).size(), 10, "**********");
  tab.replace(upTo(4).size(), 10, "\t80.0");
  struct Case {
    const char* what;
    std::string text;
    std::vector<std::string> crestWidthKey;  // lines 4, 5 and 33
    std::size_t damaged;                     // 0 for none
  } cases[] = {
      {"whole", whole, {"1533.0", "80.0", "20.43"}, 0},
      {"cut inside the crest", whole.substr(0, crest + 6), {"not read", "not read", "not read"}, 4},
      {"cut after line 20", upTo(20), {"1533.0", "80.0", "not read"}, 20},
      {"cut inside the key", upTo(32) + "     2", {"1533.0", "80.0", "not read"}, 33},
      {"key overflowed", overflow, {"1533.0", "80.0", "not read"}, 33},
      {"tab in the bottom width", tab, {"1533.0", "not read", "20.43"}, 5},
      {"empty", "", {"not read", "not read", "not read"}, 1},
  };
  fs::create_directories(dir / "R");
  WriteFile(dir / "R" / "R1_1.DIS", whole);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    WriteFile(dir / "R" / "R1_2.DIS", c.text);
    core::AppState s;
    s.SummaryFieldNameCounts = {40, 35};
    LoadTableOfR(s, dir.path());
    const core::SpillwayTableState& t = s.auxTable;
    ASSERT_EQ(t.SpillwayEntryNames, (std::vector<std::string>{"R1_1", "R1_2"}));
    for (int e : {0, 1}) {
      const core::SummaryValues& v = t.SpillwaySummaryLines[static_cast<std::size_t>(e)];
      const auto expected =
          e == 0 ? std::vector<std::string>{"1533.0", "80.0", "20.43"} : c.crestWidthKey;
      EXPECT_EQ((std::vector<std::string>{v[3], v[4], v[32]}), expected) << e;
      for (std::size_t k = 0; k < kSummaryFileLines; ++k) EXPECT_FALSE(v[k].empty()) << e << k;
    }
    if (c.damaged == 0) {
      EXPECT_TRUE(s.recordingUi.messages.empty());
    } else {
      ASSERT_EQ(s.recordingUi.messages.size(), 1u);
      EXPECT_EQ(
          s.recordingUi.messages[0].text,
          "Summary File not read whole:\r\nR1_2.DIS Damaged at Line " + std::to_string(c.damaged));
      EXPECT_EQ(s.recordingUi.messages[0].title, "Error Message");
    }
    // The group's maximum, mean and minimum: R1_2 only with its key read whole (20.43 each,
    // the earliest wins).
    ComputeSpillwayTableValues(s);
    ASSERT_EQ(t.SpillwayRows.count, 3);
    for (int r = 0; r < 3; ++r) EXPECT_EQ(t.SpillwayRows.names[r], "R1_1") << r;
  }
}

// The substitute record takes the crest (item 2 + n) and the peak (item 13 + n) of the dam run's
// summary only as whole values: a summary cut inside or before them, or holding asterisks
// there, leaves the record empty and names the dam summary's damaged line.
TEST(WriteAuxSpillwayRecord, ADamSummaryNotWholeAtItsValuesIsNamed) {
  TempDir dir;
  fs::create_directories(dir / "R");
  std::string dam = "Dam\r\n";
  for (int i = 2; i <= 40; ++i) dam += "   " + std::to_string(i * 10) + ".5\r\n";
  WriteFile(dir / "R.OUT", Listing({{0, 1, 0, 0}, {1, 1, 4, 0}, {2, 1, 0, 0}}));
  auto through = [&](std::size_t n) { return orvane::testing::ThroughLine(dam, n); };
  std::string stars = dam;
  stars.replace(through(13).size(), 8, "********");
  struct Case {
    const char* what;
    std::string text;
    std::size_t damaged;
  } cases[] = {
      {"cut inside the crest", through(2) + "   3", 3},
      {"cut before the peak", through(12), 12},
      {"cut inside the peak", through(13) + "   14", 14},
      {"peak overflowed", stars, 14},
  };
  const fs::path record = SubstituteRecordPath(dir.path(), "R", 1);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    WriteFile(dir / "R.DIS", c.text);
    std::string damaged;
    EXPECT_FALSE(WriteAuxSpillwayRecord(1, dir / "R", record, &damaged));
    EXPECT_TRUE(ReadLines(record).empty());
    EXPECT_EQ(damaged, "R.DIS Damaged at Line " + std::to_string(c.damaged));
  }
  WriteFile(dir / "R.DIS", dam);
  std::string damaged;
  ASSERT_TRUE(WriteAuxSpillwayRecord(1, dir / "R", record, &damaged));
  EXPECT_EQ(damaged, "");
  const std::vector<std::string> lines = ReadLines(record);
  ASSERT_EQ(lines.size(), 31u);
  EXPECT_EQ(lines[1], "140.5");  // the peak, trimmed
  EXPECT_EQ(lines[2], "2");      // flows from hour 0 to hour 2
  EXPECT_EQ(lines[3], "30.5");   // the crest
}

}  // namespace
}  // namespace orvane::summary
