// The run table's rules: whole entry lines, group members, removal of entries and the
// spillway buttons.
#include "gui/summary/run_table.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include <unistd.h>

#include "deck/ui_port.h"
#include "gui/run/deck_split.h"
#include "gui/run/run_context.h"
#include "gui/summary/entry_paths.h"
#include "testsupport/testsupport.h"

namespace {

using namespace orvane::summary;
namespace fs = std::filesystem;
using orvane::testing::TempDir;
using orvane::testing::WriteFile;

GridModel Grid(int rows, int cols, int fixedRows, int fixedCols) {
  GridModel g;
  g.Resize(rows, cols);
  g.fixedRows = fixedRows;
  g.fixedCols = fixedCols;
  return g;
}

TEST(RunTable, WholeEntryLines) {
  // Fields as columns: 4 rows (header + 3 entries), 5 columns; the group grid has a Type column.
  const GridModel byCol = Grid(4, 5, 1, 1);
  struct Case {
    CellRange sel;
    int leading;
    std::optional<int> line;
  };
  for (const Case& c : {Case{{2, 1, 2, 4}, 1, 2},             // the data part of row 2
                        Case{{2, 4, 2, 1}, 1, 2},             // dragged backwards
                        Case{{2, 2, 2, 2}, 1, std::nullopt},  // one cell
                        Case{{1, 1, 2, 4}, 1, std::nullopt},  // two lines
                        Case{{2, 1, 2, 3}, 1, std::nullopt},  // part of a line
                        Case{{0, 1, 0, 4}, 1, std::nullopt},  // the title row
                        Case{{3, 2, 3, 4}, 2, 3}}) {          // group grid
    EXPECT_EQ(WholeEntryLine(byCol, true, c.leading, c.sel), c.line)
        << c.sel.row1 << "," << c.sel.col1 << "-" << c.sel.row2 << "," << c.sel.col2;
  }
  // Fields as rows: entries are columns.
  const GridModel byRow = Grid(5, 4, 1, 1);
  EXPECT_EQ(WholeEntryLine(byRow, false, 1, {1, 2, 4, 2}), 2);
  EXPECT_EQ(WholeEntryLine(byRow, false, 1, {1, 2, 4, 3}), std::nullopt);
  const CellRange r = LineRange(byRow, false, 2, 3);
  EXPECT_EQ(r.row1, 2);
  EXPECT_EQ(r.row2, 4);
  EXPECT_EQ(r.col1, 3);
}

TEST(RunTable, ClickedCells) {
  // 4 rows and 5 columns, one fixed row and one fixed column.
  const GridModel g = Grid(4, 5, 1, 1);
  struct Case {
    bool byColumn;
    int leading, r, c;
    CellRange range;
  };
  for (const Case& c : {Case{true, 1, 2, 0, {2, 1, 2, 4}},   // an entry row's name cell
                        Case{true, 2, 3, 0, {3, 2, 3, 4}},   // after a Type column
                        Case{true, 1, 0, 0, {0, 0, 0, 0}},   // the corner
                        Case{true, 1, 0, 3, {0, 3, 0, 3}},   // a title cell
                        Case{true, 1, 2, 3, {2, 3, 2, 3}},   // a data cell
                        Case{false, 1, 0, 2, {1, 2, 3, 2}},  // an entry column's name cell
                        Case{false, 2, 0, 4, {2, 4, 3, 4}},  // after a Type row
                        Case{false, 1, 2, 0, {2, 0, 2, 0}},  // a title cell
                        Case{false, 1, 3, 1, {3, 1, 3, 1}}}) {
    const CellRange r = ClickRange(g, c.byColumn, c.leading, c.r, c.c);
    EXPECT_EQ((std::array{r.row1, r.col1, r.row2, r.col2}),
              (std::array{c.range.row1, c.range.col1, c.range.row2, c.range.col2}))
        << c.byColumn << " " << c.r << "," << c.c;
  }
}

TEST(RunTable, GroupMembersAndRemoval) {
  orvane::core::AppState s;
  s.SummaryEntryNames = {"Dam", "Dam_2", "Dam1_0", "Other", "DAM", "dam_1", "Dam", "stale"};
  s.SummaryEntryValues.resize(8);
  for (size_t i = 0; i < 8; ++i) s.SummaryEntryValues[i][0] = std::to_string(i);
  s.SummaryEntryCount = 7;  // "stale" lies past the count
  // "DAM" and "dam" are other runs than "Dam" (other control files): groups of their own.
  EXPECT_EQ(GroupMembers(s, "Dam"), (std::vector<std::string>{"Dam", "Dam_2", "Dam"}));
  EXPECT_EQ(GroupMembers(s, "dam_3"), std::vector<std::string>{"dam_1"});
  EXPECT_EQ(GroupMembers(s, "DAM"), std::vector<std::string>{"DAM"});
  EXPECT_EQ(GroupMembers(s, "Dam1_7"), std::vector<std::string>{"Dam1_0"});
  EXPECT_EQ(GroupNameOf("Dam1_0"), "Dam1");
  // Only the first exact match goes, with its values.
  EXPECT_TRUE(DiscardEntryOfSameType(s, "Dam"));
  EXPECT_EQ(s.SummaryEntryCount, 6);
  EXPECT_EQ(s.SummaryEntryNames[0], "Dam_2");
  EXPECT_EQ(s.SummaryEntryValues[0][0], "1");
  EXPECT_EQ(s.SummaryEntryNames[5], "Dam");
  EXPECT_FALSE(DiscardEntryOfSameType(s, "dam"));
  EXPECT_FALSE(DiscardEntryOfSameType(s, "stale"));
  EXPECT_EQ(s.SummaryEntryCount, 6);
  // Many at once: the first match of each name, nothing past the count.
  DiscardEntries(s, {"Dam", "Other", "stale", "nothing"});
  EXPECT_EQ(s.SummaryEntryNames,
            (std::vector<std::string>{"Dam_2", "Dam1_0", "DAM", "dam_1", "stale"}));
  EXPECT_EQ(s.SummaryEntryCount, 4);
  EXPECT_EQ(s.SummaryEntryValues[0][0], "1");
  EXPECT_EQ(s.SummaryEntryValues[4][0], "7");
}

// A deletion saves the run list before any file goes: a list that cannot be written (here a
// folder stands where the file goes) keeps every entry, in the file and in the table alike.
TEST(RunTable, ADeletionWhoseRunListCannotBeSavedKeepsTheEntries) {
  for (const bool blocked : {false, true}) {
    TempDir dir;
    orvane::core::AppState s;
    s.ProjectDirectory = dir.path().string();
    s.SummaryEntryNames = {"Dam", "Other", "Dam1_1"};
    s.SummaryEntryValues.resize(3);
    s.SummaryEntryValues[1][0] = "kept";
    s.SummaryEntryCount = 3;
    if (blocked) std::filesystem::create_directories(dir / "SUMMARY.IDE");
    std::string error;
    EXPECT_EQ(DiscardAndSaveEntries(s, {"Dam", "Dam1_1"}, &error), !blocked);
    if (blocked) {
      EXPECT_FALSE(error.empty());
      EXPECT_EQ(s.SummaryEntryNames, (std::vector<std::string>{"Dam", "Other", "Dam1_1"}));
      EXPECT_EQ(s.SummaryEntryCount, 3);
      EXPECT_EQ(s.SummaryEntryValues[1][0], "kept");
    } else {
      EXPECT_EQ(s.SummaryEntryNames, std::vector<std::string>{"Other"});
      EXPECT_EQ(s.SummaryEntryCount, 1);
      EXPECT_NE(orvane::testing::ReadFile(dir / "SUMMARY.IDE").find("\"Other\""),
                std::string::npos);
      EXPECT_EQ(orvane::testing::ReadFile(dir / "SUMMARY.IDE").find("\"Dam\""), std::string::npos);
    }
  }
}

// Delete of a dam run takes its design alternatives (R n "_" k "\" c) with it; of another
// entry, its group alone.
TEST(RunTable, DeletingADamRunTakesItsAlternatives) {
  orvane::core::AppState s;
  // "dam" is another run than "Dam" (another control file): it never goes with it.
  s.SummaryEntryNames = {"Dam",   "Dam1_0\\a", "Dam", "Dam2_3\\b", "Dam1",    "Dam11_0\\a",
                         "Other", "Dam1_0\\c", "dam", "dam1_0\\a", "stale\\x"};
  s.SummaryEntryValues.resize(s.SummaryEntryNames.size());
  s.SummaryEntryCount = 10;  // "stale\x" lies past the count
  using Names = std::vector<std::string>;
  const struct {
    const char* selected;
    Names deleted;
  } cases[] = {
      {"Dam", {"Dam", "Dam", "Dam1_0\\a", "Dam2_3\\b", "Dam1_0\\c"}},
      // The group of dam run Dam1 holds the alternatives of Dam's spillway 1 as before.
      {"Dam1", {"Dam1_0\\a", "Dam1", "Dam1_0\\c", "Dam11_0\\a"}},
      {"Other", {"Other"}},
      {"Dam2_3\\b", {"Dam2_3\\b"}},
      {"dam", {"dam", "dam1_0\\a"}},
  };
  for (const auto& c : cases) EXPECT_EQ(EntriesDeletedWith(s, c.selected), c.deleted) << c.selected;
}

// Deleting spillway entries in the spillway table: a design alternative's files go from its
// folder but its deck; the folder goes once no alternative's summary is left in it. A sample's
// own outputs go as before (its sampled deck too).
TEST(RunTable, DeletingAlternativesEmptiesTheirFolders) {
  TempDir dir;
  const fs::path run = dir / "R";
  for (const char* f : {"R1_0/a.DIS",  "R1_0/a.DIS~", "R1_0/a.OUT",  "R1_0/a.DG1", "R1_0/a.d2c",
                        "R1_0/A.DIS",  "R1_0/A.OUT",  "R1_0/b.DIS",  "r1_2.DIS",   "r1_2.OUT",
                        "R1_0/b.d2c",  "R1_0/ab.OUT", "R1_0/ASFILE", "R1_1/a.DIS", "R1_1/a.d2c",
                        "R1_1/ASFILE", "R1_2.DIS",    "R1_2.D2D",    "R1_3/a.DIS", "notes.txt"}) {
    fs::create_directories((run / f).parent_path());
    WriteFile(run / f, "x");
  }
  fs::create_directories(dir / "outside");
  WriteFile(dir / "outside" / "keep", "x");
  fs::create_symlink(dir / "outside", run / "R1_1" / "link");
  // Letter case counts: "A" and "r1_2" are other entries than "a" and "R1_2"; their files stay.
  DeleteEntriesFiles(run, {"R1_0\\a", "R1_1\\a", "R1_2", "R1_9\\a", "../R1_3\\a"});
  std::vector<std::string> left;
  for (const auto& e : fs::recursive_directory_iterator(run))
    left.push_back(fs::relative(e.path(), run).string());
  std::sort(left.begin(), left.end());
  EXPECT_EQ(left,
            (std::vector<std::string>{"R1_0", "R1_0/A.DIS", "R1_0/A.OUT", "R1_0/ASFILE",
                                      "R1_0/a.d2c", "R1_0/ab.OUT", "R1_0/b.DIS", "R1_0/b.d2c",
                                      "R1_3", "R1_3/a.DIS", "notes.txt", "r1_2.DIS", "r1_2.OUT"}));
  EXPECT_TRUE(fs::exists(dir / "outside" / "keep"));
}

// The spillway table's deletion saves the run list before any file goes, and keeps in the table
// (and the run list) what its folder still holds: a run list that cannot be written (a folder
// where the file goes) deletes nothing; a run folder that cannot be written (skipped as root,
// who writes it all the same) keeps its entries.
TEST(RunTable, ASpillwayDeletionKeepsWhatCannotGo) {
  enum class Block { None, RunList, RunFolder };
  for (const Block block : {Block::None, Block::RunList, Block::RunFolder}) {
    if (block == Block::RunFolder && ::geteuid() == 0) continue;
    TempDir dir;
    const fs::path run = dir / "R";
    fs::create_directories(run / "R1_2");
    WriteFile(run / "R1_1.DIS", "summary\r\n");
    WriteFile(run / "R1_1.out", "listing\r\n");
    WriteFile(run / "R1_2" / "a.DIS", "summary\r\n");
    orvane::core::AppState s;
    s.ProjectDirectory = dir.path().string();
    s.SummaryEntryNames = {"R", "R1_2\\a"};
    s.SummaryEntryValues.resize(2);
    s.SummaryEntryValues[1][25] = "alternative";
    s.SummaryEntryCount = 2;
    s.auxTable.RunFolder = run.string();
    s.auxTable.SpillwayEntryNames = {"R1_1", "R1_2\\a"};
    s.auxTable.SpillwaySummaryLines.resize(2);
    s.auxTable.SpillwayEntryCount = 2;
    if (block == Block::RunList) fs::create_directories(dir / "SUMMARY.IDE");
    if (block == Block::RunFolder)
      for (const fs::path& folder : {run, run / "R1_2"})
        fs::permissions(folder, fs::perms::owner_write, fs::perm_options::remove);
    const SpillwayDeletion done = DeleteSpillwayEntries(s, {"R1_1", "R1_2\\a"});
    const bool deleted = block == Block::None;
    EXPECT_EQ(done.saved, block != Block::RunList);
    EXPECT_EQ(done.error.empty(), block != Block::RunList);
    EXPECT_EQ(fs::exists(run / "R1_1.DIS"), !deleted);
    EXPECT_EQ(fs::exists(run / "R1_1.out"), !deleted);
    EXPECT_EQ(fs::exists(run / "R1_2" / "a.DIS"), !deleted);
    EXPECT_EQ(done.kept.size(), block == Block::RunFolder ? 2u : 0u);
    EXPECT_EQ(s.auxTable.SpillwayEntryCount, deleted ? 0 : 2);
    EXPECT_EQ(s.auxTable.SpillwayEntryNames.size(), deleted ? 0u : 2u);
    EXPECT_EQ(s.SummaryEntryCount, deleted ? 1 : 2);
    EXPECT_EQ(EntryIndexOf(s, "R1_2\\a").has_value(), !deleted);
    if (!deleted) {
      EXPECT_EQ(s.SummaryEntryValues[static_cast<size_t>(*EntryIndexOf(s, "R1_2\\a"))][25],
                "alternative");
    }
    if (block != Block::RunList) {
      EXPECT_EQ(orvane::testing::ReadFile(dir / "SUMMARY.IDE").find("R1_2\\a") == std::string::npos,
                deleted);
    }
    for (const fs::path& folder : {run, run / "R1_2"}) {
      std::error_code ec;  // the folder of alternatives goes with its last summary
      fs::permissions(folder, fs::perms::owner_write, fs::perm_options::add, ec);
    }
  }
}

// The run table's deletion keeps in the run list, at their places and with their values, the
// entries whose files stay, and names each with a summary that stayed. Here the run folder is
// reached through a link, which the clean-up never follows (as with a folder it cannot write,
// the files behind it stay, and this holds for root too).
TEST(RunTable, ARunDeletionKeepsTheEntriesWhoseFilesStay) {
  struct Case {
    const char* what;
    bool linked;                       // the run folder Dam is a link
    bool spillwayUnder;                // Dam/Dam1_0.DIS: a spillway instance of the dam run
    std::vector<std::string> kept;     // the entries named as kept
    std::vector<std::string> entries;  // the run list afterwards
  };
  const Case cases[] = {
      {"all can go", false, true, {}, {"Other"}},
      {"instances behind a link", true, false, {"Dam_2"}, {"Dam_2", "Other"}},
      {"a dam run's spillway results stay",
       true,
       true,
       {"Dam", "Dam_2"},
       {"Dam", "Dam_2", "Other"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TempDir dir;
    const fs::path folder = c.linked ? dir / "elsewhere" : dir / "Dam";
    fs::create_directories(folder);
    if (c.linked) fs::create_directory_symlink(folder, dir / "Dam");
    for (const char* f : {"Dam.DIS", "Dam.OUT", "Other.DIS"}) WriteFile(dir / f, "x\r\n");
    WriteFile(folder / "Dam_2.DIS", "x\r\n");
    WriteFile(folder / "Dam_2.OUT", "x\r\n");
    if (c.spillwayUnder) WriteFile(folder / "Dam1_0.DIS", "x\r\n");
    orvane::core::AppState s;
    s.ProjectDirectory = dir.path().string();
    s.SummaryEntryNames = {"Dam", "Dam_2", "Other"};
    s.SummaryEntryValues.resize(3);
    s.SummaryEntryValues[1][0] = "instance";
    s.SummaryEntryCount = 3;
    orvane::deck::RecordingUi ui;
    orvane::run::RunContext ctx(ui);
    ctx.ProjectDirectory = s.ProjectDirectory;
    const EntryDeletion done = DeleteRunEntries(
        s, {"Dam", "Dam_2"}, [&](const std::string& n) { orvane::run::DeleteRunOutputs(ctx, n); });
    EXPECT_TRUE(done.saved);
    EXPECT_EQ(done.error, "");
    // The clean-up goes on past what stays: the dam run's own outputs are gone.
    EXPECT_FALSE(fs::exists(dir / "Dam.OUT"));
    std::vector<std::string> kept;
    for (const EntryDeletion::Kept& k : done.kept) {
      kept.push_back(k.name);
      EXPECT_TRUE(fs::is_regular_file(k.summary)) << k.summary;
    }
    EXPECT_EQ(kept, c.kept);
    EXPECT_EQ(std::vector<std::string>(s.SummaryEntryNames.begin(),
                                       s.SummaryEntryNames.begin() + s.SummaryEntryCount),
              c.entries);
    if (const auto e = EntryIndexOf(s, "Dam_2")) {
      EXPECT_EQ(s.SummaryEntryValues[static_cast<size_t>(*e)][0], "instance");
    }
    const std::string saved = orvane::testing::ReadFile(dir / "SUMMARY.IDE");
    for (const std::string name : {"Dam", "Dam_2", "Other"})
      EXPECT_EQ(saved.find("\"" + name + "\"") != std::string::npos,
                std::find(c.entries.begin(), c.entries.end(), name) != c.entries.end())
          << name;
    // One message names every entry kept with its summary.
    const std::string told = DeletionNotice(done);
    EXPECT_EQ(told.empty(), c.kept.empty());
    for (const EntryDeletion::Kept& k : done.kept) {
      EXPECT_NE(told.find(k.name + ": " + k.summary.string()), std::string::npos) << told;
    }
  }
}

TEST(RunTable, SpillwayButtons) {
  orvane::core::SummaryValues v;
  v.fill("");
  v[40] = "1";
  v[41] = "0";
  v[42] = "x";
  EXPECT_EQ(InstanceSpillwayButtons(v), (std::array<bool, 3>{true, false, false}));
  v[41] = " 1.0 ";
  EXPECT_EQ(InstanceSpillwayButtons(v), (std::array<bool, 3>{true, true, false}));

  orvane::core::AppState s;
  orvane::core::SummaryValues first, run;
  first.fill("5");
  first[4] = "";  // spillway 3 has no field in the first entry
  run.fill("N/A");
  run[2] = "7";   // spillway 1: its crest
  run[14] = "3";  // spillway 2: its peak flow
  s.SummaryEntryValues = {first, run};
  s.SummaryEntryCount = 2;
  EXPECT_EQ(DamSpillwaysWithResults(s, run), (std::array<bool, 3>{true, true, false}));
  // A run whose summary is missing (its values blank) shows no spillway's results.
  orvane::core::SummaryValues blank;
  blank.fill("");
  EXPECT_EQ(DamSpillwaysWithResults(s, blank), (std::array<bool, 3>{false, false, false}));
}

// The dam simulator's listing of a run that stopped on an input error, and of one that ended.
const char* kStoppedListing =
    " ENDRUN\r\n\r\n\r\n Execution terminated.\r\n"
    " Reason--Must have Elev. to Start Routing.                 \r\n";
const char* kStoppedNotice =
    "R.OUT: the run stopped on an error: Must have Elev. to Start Routing.";

// The open control file's run that stopped on an error and has no entry left (its summary was
// removed before the run) is named by the empty table, in either layout; a run with an entry, a
// run that ended and a run without a listing are not.
TEST(RunTable, AStoppedRunWithoutEntryNamesTheEmptyTable) {
  struct Case {
    const char* what;
    const char* listing;  // nullptr: none
    std::vector<std::string> entries;
    bool named;
  } cases[] = {
      {"stopped, no entry", kStoppedListing, {}, true},
      {"stopped, its entry kept", kStoppedListing, {"R"}, false},
      {"stopped, an instance of it kept", kStoppedListing, {"R1_2"}, false},
      {"stopped, another run's entry", kStoppedListing, {"Other"}, true},
      {"ended", "  Hydrograph Routing\r\n\r\n End of Run\r\n", {}, false},
      {"no listing", nullptr, {}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TempDir dir;
    WriteFile(dir / "R.OVC", "ENDRUN\r\n");
    if (c.listing) WriteFile(dir / "R.OUT", c.listing);
    orvane::core::AppState s;
    s.ProjectDirectory = dir.path().string();
    s.project.CurrentControlFile = (dir / "R.OVC").string();
    s.SummaryEntryNames = c.entries;
    s.SummaryEntryValues.resize(c.entries.size());
    s.SummaryEntryCount = static_cast<int16_t>(c.entries.size());
    const std::optional<StoppedRun> run = StoppedRunWithoutEntry(s);
    ASSERT_EQ(run.has_value(), c.named);
    if (!run) continue;
    EXPECT_EQ(run->name, "R");
    EXPECT_EQ(run->notice, kStoppedNotice);
  }
  orvane::core::AppState none;
  EXPECT_FALSE(StoppedRunWithoutEntry(none));

  // The empty grid's one line names the run, the notice its first value, wide enough for it.
  orvane::core::AppState s;
  s.SummaryFieldNames[0][0] = "Project ID";
  s.SummaryFieldNames[0][5] = "Peak";
  s.SummaryFieldCounts = {2, 0};
  s.SummarySelection[0][0] = 0;
  s.SummarySelection[0][1] = 5;
  s.SummaryEntryCount = 0;
  const StoppedRun run{"R", kStoppedNotice};
  for (const char* order : {"1", "2"}) {
    SCOPED_TRACE(order);
    s.SummaryOrder = order;
    GridModel g = BuildTable(s, false, false, ApproximateTextWidth);
    NoteStoppedRun(g, run, ApproximateTextWidth);
    const double wide = ApproximateTextWidth(kStoppedNotice, GridFont::NameFont);
    if (std::string(order) == "1") {
      EXPECT_EQ(g.Cell(1, 0), "R");
      EXPECT_EQ(g.Cell(1, 1), kStoppedNotice);
      EXPECT_NE(g.rowHeight[1], 1);
      EXPECT_GT(g.colWidth[1], wide);
    } else {
      EXPECT_EQ(g.Cell(0, 1), "R");
      EXPECT_EQ(g.Cell(1, 1), kStoppedNotice);
      EXPECT_GT(g.colWidth[1], wide);
    }
    // The table stays empty: its commands stay off.
    EXPECT_TRUE(g.enabling.disableSummaryCommands);
  }
}

// A spillway has an erosion run of its own (deck and graph files) only when its deck exists and
// the run's control file does not mark it analysed for stability ("2" in column 40 of its
// ASSURFACE card, column 21 of its ASRATING card).
TEST(RunTable, ASpillwayHasAnErosionRunOfItsOwn) {
  const std::string surface1 = "ASSURFACE 1EAST     3.0       60.0     ";
  struct Case {
    const char* what;
    std::string control;
    bool deck;
    bool analysed;
  } cases[] = {
      {"deck, analysed for erosion", surface1 + "11.0       280.0\r\n", true, true},
      {"deck, analysed for stability", surface1 + "21.0       280.0\r\n", true, false},
      {"deck, rating for stability", "ASRATING  1WEST     2\r\n", true, false},
      {"deck, no control file", "", true, true},
      {"no deck (routed by its rating)", surface1 + "11.0       280.0\r\n", false, false},
  };
  for (const Case& c : cases) {
    TempDir dir;
    if (!c.control.empty()) WriteFile(dir / "R.OVC", c.control);
    if (c.deck) WriteFile(dir / "R.AS1", "deck\r\n");
    EXPECT_EQ(SpillwayHasErosionRun(dir.path(), "R", 1), c.analysed) << c.what;
  }
}

}  // namespace
