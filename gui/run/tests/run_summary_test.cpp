/*
 * Checks how a dam run's printed listing is condensed into a summary of 40 entries, and how the
 * command-line tool reports that work. Small helpers lay out synthetic listing text in fixed
 * columns. Build writes it to a temporary folder, calls BuildRunSummary and hands back both the
 * entries in memory and the lines of the .DIS file. Entries count from 1 and hold whole texts,
 * while the file lines are cut to ten characters and show N/A for an empty entry. The later tests
 * start runctl, and two of them first run the simulator on example decks, so files pass from one
 * program to the next in one folder.
 */
#include "gui/run/run_summary.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "deck/helpers.h"
#include "testsupport/testsupport.h"

namespace orvane::run {
namespace {

namespace fs = std::filesystem;
using orvane::testing::ReadFile;
using orvane::testing::ReadLines;
using orvane::testing::RunProgram;
using orvane::testing::TempDir;
using orvane::testing::WriteFile;

using Lines = std::vector<std::string>;

// A card as the listing repeats it: behind one blank.
std::string Echo(const std::string& card) {
  return " " + card;
}

// Ten-column right-aligned fields (blank for an empty text).
std::string Row(const std::vector<std::string>& fields) {
  // Each text may have at most ten characters. With a longer one, 10 - f.size() wraps around as an
  // unsigned number and the string constructor throws.
  std::string r;
  for (const auto& f : fields) r += std::string(10 - f.size(), ' ') + f;
  return r;
}

// A routing table: time, inflow, principal spillway, spillways 1 to 3, overtopping; then the
// total discharge and the levels every row of the simulator holds.
Lines Routing(const std::vector<std::vector<std::string>>& rows) {
  // A title and three heading lines come before the first row, the same shape as the slope tables
  // further down.
  Lines l = {"                                  Hydrograph Routing", "   heading",
             "      Time    Inflow", "      (hr)     (cfs)     (cfs)"};
  for (auto r : rows) {
    // The row is a copy, so it can be padded. Seven fields must stand before the fixed ones,
    // otherwise the total discharge and levels would slide into the spillway columns.
    r.resize(7);
    r.insert(r.end(), {"9.9", "1250.00", "1240.00"});
    l.push_back(Row(r));
  }
  l.push_back("");
  return l;
}

// The parts keep their order, which matters wherever a later sentence replaces an earlier one.
Lines Join(std::initializer_list<Lines> parts) {
  Lines all;
  for (const auto& p : parts) all.insert(all.end(), p.begin(), p.end());
  return all;
}

// Station and elevation start at positions 11 and 21 of the card, the columns the end-to-end test
// reads from a real deck. The blank put in front by Echo shifts both by one in the listing. No
// rows at all gives a heading directly followed by ENDTABLE.
Lines Crest(const std::vector<std::pair<std::string, std::string>>& rows) {
  Lines l = {Echo("CRESTPRFL ")};
  for (const auto& [station, elevation] : rows)
    l.push_back(
        Echo(std::string(10, ' ') + station + std::string(10 - station.size(), ' ') + elevation));
  l.push_back(Echo("ENDTABLE"));
  return l;
}

// The same result in two forms with different first indexes: entries[n] belongs to file[n - 1].
struct Built {
  RunSummaryEntries entries;
  Lines file;
};

// Writes R.OUT with CR LF line ends and, if breach is given, R.BRE with plain LF. R.OVC itself is
// not created: its path serves to find the files beside it. Both results are returned by value, so
// they do not depend on the temporary folder.
Built Build(const Lines& listing, const Lines* breach = nullptr) {
  const TempDir dir;
  std::string text;
  for (const auto& l : listing) text += l + "\r\n";
  WriteFile(dir / "R.OUT", text);
  if (breach) {
    std::string b;
    for (const auto& l : *breach) b += l + "\n";
    WriteFile(dir / "R.BRE", b);
  }
  deck::RecordingUi ui;
  RunContext ctx(ui);
  EXPECT_TRUE(BuildRunSummary(ctx, (dir / "R.OVC").string()));
  // Two line ends in a row would be an empty line, which an entry without a value must not leave
  // behind: it is written as N/A.
  EXPECT_EQ(ReadFile(dir / "R.DIS").find("\r\n\r\n"), std::string::npos);
  return {ctx.RunSummary, ReadLines(dir / "R.DIS")};
}

const Lines kPool = {
    "Outflow peaked at      10.00 hours with  1193.6715 cfs at an elevation of"
    "    1252.30 feet.",
    "Maximum pool elevation was    1252.30 feet."};

// Each case names just the summary lines it is about; the others are not compared.
TEST(BuildRunSummary, EdgeCasesOfTheListing) {
  struct Case {
    std::string what;
    Lines listing;
    std::map<int, std::string> lines;  // expected lines of the summary file
  };
  // The peaks lie in different rows, so each column needs its own maximum: spillway 1 peaks at 5.5
  // in the second row, spillway 3 at 7 in the first. The principal spillway's 3.25 is an exact tie
  // and becomes 3.2.
  const Lines routing3 = Routing(
      {{"0.00", "1", "2.5", "4.125", "0", "7", "0"}, {"1.00", "1", "3.25", "5.5", "0", "6", "0"}});
  // Declares three spillways. For the two ASSURFACE tables the expected crest is the elevation in
  // the row at 0.0, here 1252.5 and 1251. For the ASRATING table it is the last elevation still
  // without flow, 1250.70 and not 1250.40. The first five lines form the whole table 1A, which a
  // case below cuts out by count.
  const Lines surfaces = {Echo("ASSURFACE 1A"),
                          Echo("          -9.0      1240"),
                          Echo("          0.0       1252.5"),
                          Echo("          5.0       1248"),
                          Echo("ENDTABLE"),
                          Echo("ASSURFACE 2B"),
                          Echo("          0.0       1251"),
                          Echo("ENDTABLE"),
                          Echo("ASRATING  3C"),
                          Echo("          1250.40   0.0"),
                          Echo("          1250.70   0"),
                          Echo("          1251.00   5.0"),
                          Echo("ENDTABLE")};
  const Case cases[] = {
      {"no pool sentences",
       Join({Crest({{"0.0", "1253.0"}}), routing3}),
       {{11, "N/A"},
        {12, "N/A"},
        {14, "N/A"},
        {15, "N/A"},
        {16, "N/A"},
        {18, "N/A"},
        {6, "1253.0"},
        {13, "3.2"},
        {17, "0.0"}}},
      {"the later pool sentence counts",
       Join({Crest({{"0.0", "1253.0"}}),
             {"Maximum pool elevation was    1250.00 feet.", kPool[0], kPool[1],
              "Maximum pool elevation was    1251.75 feet."}}),
       {{11, "1251.75"}, {12, "1193.6715"}, {18, "-1.25"}}},
      {"project ID of 30 characters",
       {Echo("ORVANE    01/01/2009" + std::string("ABCDEFGHIJKLMNOPQRSTUVWXYZ1234")),
        Echo("ORVANE    01/01/2009second")},
       {{1, "ABCDEFGHIJ"}}},
      {"headcut model 1",
       {Echo("HCMODEL   1                   1.0                 0.1       5.0")},
       {{30, "Tessar/Hal"}, {31, "N/A"}, {32, "1.0"}, {33, "N/A"}, {34, "0.1"}, {35, "5.0"}}},
      {"headcut model 2",
       {Echo("HCMODEL   2         120       1.5       400       0.2")},
       {{30, "Halvik/Rov"}, {31, "120"}, {32, "1.5"}, {33, "400"}, {34, "0.2"}, {35, "N/A"}}},
      {"whole lowest crest",
       Join({Crest({{"0.0", "1252"}, {"80.5", "1250"}}), kPool}),
       {{6, "1250.0"}, {7, "80.5"}, {18, "2.3"}}},
      {"crest rounded", Crest({{"0.0", "1250.456"}, {"10", "1251"}}), {{6, "1250.46"}, {7, "10"}}},
      {"crest tie to even", Crest({{"0.0", "1250.125"}}), {{6, "1250.12"}, {7, "0"}}},
      {"pool below the crest", Join({Crest({{"0.0", "1253.0"}}), kPool}), {{18, "-0.7"}}},
      {"three spillways",
       Join({Crest({{"0.0", "1253.0"}}), surfaces, routing3, kPool}),
       {{3, "1252.5"}, {4, "1251"}, {5, "1250.70"}, {14, "5.5"}, {15, "0"}, {16, "7"}}},
      {"spillways not declared give N/A",
       Join({Crest({{"0.0", "1253.0"}}), routing3, kPool}),
       {{3, "N/A"}, {14, "N/A"}, {15, "N/A"}, {16, "N/A"}}},
      {"a crest profile without rows still gives the spillway peaks",
       Join({Crest({}),
             {surfaces.begin(), surfaces.begin() + 5},
             routing3,
             kPool,
             {"Warning: one"}}),
       {{6, "N/A"}, {7, "0"}, {14, "5.5"}, {15, "N/A"}, {18, "N/A"}, {39, "0"}, {40, "1"}}},
      {"hydrograph, warnings and errors",
       {Echo("HYD       PMF       0.25      0.0       0C"),
        Echo("                    20.0      50.8      81.6"),
        Echo("          Warning   7040.04   12"), Echo("ENDTABLE"), "Warning: outside a table",
        "An Error and a Warning", "ERROR", "x", "WARNING WARNING"},
       {{8, "PMF"}, {9, "7040"}, {39, "2"}, {40, "3"}}},
      {"the routing table holds overtopping",
       Routing({{"0.00", "1", "2", "", "", "", "0.04"}, {"1.00", "1", "2", "", "", "", "3.15"}}),
       {{17, "3.2"}, {13, "2"}}},
      {"riprap face",
       {Echo("OPTION    SIMPLE    RIPRAP"), Echo("DWNSTREAM 2.5       1.2       0.75      1.5")},
       {{21, "N/A"}, {24, "0.75"}}},
      {"vegetated face",
       {Echo("OPTION    SIMPLE    EARTH"), Echo("DWNSTREAM 2.5       5.0       0.85      1")},
       {{21, "5.0"}, {22, "0.85"}, {23, "1"}, {24, "N/A"}}},
      {"sentences",
       {"Total duration of flow over top of dam:     3.50 hours",
        "Embankment slope stress or discharge exceeded 100% of allowable at      2.25 hours",
        "Embankment breach initiated at     4.125 hours", "Embankment breach completed at      6.5",
        "Final breach width was  123.45 feet", "Outflow peaked at 9 hours with no flow feet."},
       {{19, "3.50"}, {29, "2.25"}, {36, "4.125"}, {37, "6.5"}, {38, "123.45"}, {12, "N/A"}}},
      {"a field that is not a number ends the scan",
       Join({{"Warning 1"}, Crest({{"0.0", "12x"}}), {"Maximum pool elevation was 5 feet."}}),
       {{6, "N/A"}, {11, "N/A"}, {39, "N/A"}, {40, "N/A"}}},
      {"a tab after an echoed value or an ENDTABLE is a blank",
       Join({{Echo("PSpINLET  1         1         5.0\t"), Echo("STROUTE   1250.0\t")},
             {Echo("ASSURFACE 1A"), Echo("          0.0       1252.5\t"), Echo("ENDTABLE\t")},
             Crest({{"0.0", "1253.0"}}),
             routing3,
             kPool}),
       {{2, "5.0"}, {3, "1252.5"}, {6, "1253.0"}, {10, "1250.0"}, {14, "5.5"}, {18, "-0.7"}}},
      {"a table without its end ends the scan",
       {Echo("ORVANE    01/01/2009Dam"), Echo("STRUCTURE X"), Echo("            1 2 3")},
       {{1, "Dam"}, {39, "N/A"}}},
      // The simulator ends a table that lacks its ENDTABLE at the next record, and so does the
      // scan: the crest profile's rows are its own, and the cards after it are read.
      {"a record ends a table without its ENDTABLE",
       {Echo("ORVANE    01/01/2009Dam"), Echo("CRESTPRFL"), Echo("          0.0       422.0"),
        Echo("          40.0      418.6"), Echo("STROUTE   410.0"), Echo("OUTPUT    ALL")},
       {{1, "Dam"}, {6, "418.6"}, {7, "40"}, {10, "410.0"}, {39, "0"}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const Built b = Build(c.listing);
    // A fatal check, because the loop below indexes the file by line number and would read past
    // the end of a shorter one.
    ASSERT_EQ(b.file.size(), 40u);
    for (const auto& [line, text] : c.lines) EXPECT_EQ(b.file[line - 1], text) << "line " << line;
  }
  // The entries keep the whole texts.
  EXPECT_EQ(Build(cases[2].listing).entries[1], "ABCDEFGHIJKLMNOPQRSTUVWXYZ1234");
  // Both lookups go by position in the array, so a new case must not be put in front of these two.
  // The full model name has 13 characters, of which the file keeps the ten in Tessar/Hal.
  EXPECT_EQ(Build(cases[3].listing).entries[30], "Tessar/Halvik");
}

TEST(BuildRunSummary, SlopeTablesAndBreachErosionDetails) {
  const std::string veg = std::string(19, ' ') + "Stress on Vegetated Embankment Slope";
  // Fields 2, 3, 4 and 7: positions 13-24, 25-36, 37-48 and 74-85.
  auto vegRow = [](const std::string& q, const std::string& g, const std::string& gp,
                   const std::string& ep) {
    // The first field stays blank; the 12 blanks stand for its full width.
    std::string r = std::string(12, ' ');
    // Right-aligns a value so that it ends one position before the end of its 12-wide field. For
    // position 12 and "1.25" the text goes to offsets 19 to 22, the last being position 23 of the
    // field 13-24.
    auto put = [&](std::size_t pos, const std::string& v) {
      // Grows the row and never shortens it, so a field already placed is kept.
      if (r.size() < pos + 11) r.resize(pos + 11, ' ');
      r.replace(pos + 11 - v.size(), v.size(), v);
    };
    put(12, q);
    put(24, g);
    put(36, gp);
    put(73, ep);
    return r;
  };
  // The largest values are spread over both rows: the first row holds the last field's maximum,
  // 2.345, the second row the other three. The empty line closes the table before "end".
  const Lines listing = {veg,
                         "h1",
                         "h2",
                         "h3",
                         vegRow("1.25", "0.125", "10.05", "2.345"),
                         vegRow("3.04", "0.375", "12.25", "1.5"),
                         "",
                         "end"};
  const Built slopes = Build(listing);
  EXPECT_EQ(slopes.file[19], "3");     // 3.04 to one decimal
  EXPECT_EQ(slopes.file[24], "0.38");  // 0.375: the tie goes to the even digit
  // 12.25 is an exact tie as well, and to one decimal the even digit is below it.
  EXPECT_EQ(slopes.file[25], "12.2");
  EXPECT_EQ(slopes.file[26], "2.35");  // 2.345 is stored just above the tie

  // Breach erosion details: four heading lines, then unit discharges at positions 61-72.
  auto bre = [](const std::string& unit) {
    return "        4.00      299.65      300.35      300.00        0.70" + unit +
           "    6778.485      125.00";
  };
  const Lines breach = {
      "h", "h", "h", "h", bre("        7.46"), bre("       0.000"), bre("         2.0")};
  EXPECT_EQ(Build(listing, &breach).file[19], "7.5");
  const Lines small = {"h", "h", "h", "h", bre("         0.5")};
  EXPECT_EQ(Build(listing, &small).file[19], "3");
  EXPECT_EQ(Build({}, &breach).file[19], "7.5");
  // A table cut short leaves the entry unknown rather than the largest of what is left; a row
  // that has lost only its line end counts.
  const std::string row = bre("        7.46");
  const TempDir dir;
  WriteFile(dir / "R.OUT", "\r\n");
  // The details are named for the caller to say so; whole details and none at all are not.
  const struct {
    std::string bre;
    const char* entry;
    const char* notice;
  } cut[] = {
      {"h\nh\nh\nh\n" + row + "\n" + row.substr(0, 66), "N/A", "R.BRE Damaged at Line 6"},
      {"h\nh\nh\nh\n" + row + "\n" + row, "7.5", ""},
      {"h\nh\nh\nh\n" + row.substr(0, 66), "N/A", "R.BRE Damaged at Line 5"},
      {"", "N/A", "R.BRE is a folder"},
      {"", "N/A", ""},
  };
  for (const auto& c : cut) {
    SCOPED_TRACE(c.notice);
    // The path may hold a file or a folder from the case before, and the last case needs it to be
    // absent.
    fs::remove_all(dir / "R.BRE");
    // An empty text stands for two situations, told apart by the notice: with one, a folder takes
    // the file's place; without one, nothing is created.
    if (c.bre.empty() && *c.notice != '\0')
      fs::create_directories(dir / "R.BRE");
    else if (!c.bre.empty())
      WriteFile(dir / "R.BRE", c.bre);
    deck::RecordingUi ui;
    RunContext ctx(ui);
    // Starts with a leftover text, so the cases without damage also prove that the call clears it.
    std::string damaged = "earlier";
    // Damaged breach details do not make the call fail. The result stays true and the last
    // argument alone carries the notice.
    EXPECT_TRUE(BuildRunSummary(ctx, (dir / "R.OVC").string(), nullptr, nullptr, &damaged));
    EXPECT_EQ(ReadLines(dir / "R.DIS")[19], c.entry);
    EXPECT_EQ(damaged, c.notice);
  }
  // runctl summary says so and exits 1, the entries printed all the same.
  WriteFile(dir / "R.BRE", "h\nh\nh\nh\n" + row.substr(0, 66));
  const auto run =
      RunProgram(fs::path(ORVANE_BIN_DIR) / "runctl", {"summary", "R.OVC"}, dir.path());
  EXPECT_EQ(run.status, 1);
  EXPECT_NE(run.output.find("The breach erosion details were not read whole (R.BRE Damaged at "
                            "Line 5): the run summary leaves the largest unit discharge N/A."),
            std::string::npos)
      << run.output;
  // The number 40 at the start of a line shows that the printout reached its last entry.
  EXPECT_NE(run.output.find("\n40 "), std::string::npos);

  const std::string rip = std::string(9, ' ') + "Flow on Riprapped Embankment Slope";
  const Lines riprap = {rip,
                        "h1",
                        "h2",
                        "h3",
                        std::string(12, ' ') + "             4.125      12.3456789012345",
                        std::string(12, ' ') + "             1.000             3.0",
                        " ",
                        "end"};
  const Built r = Build(riprap);
  // 4.125 is rounded to one decimal and is no tie there, unlike 12.25 above.
  EXPECT_EQ(r.file[19], "4.1");
  EXPECT_EQ(r.file[27], "12.3456789");
  // Here the entry in memory is already limited to ten characters, unlike the project ID, which is
  // cut for the file alone.
  EXPECT_EQ(r.entries[28], "12.3456789");
}

// A missing listing and an empty path both count as success; a summary file that cannot be written
// does not.
TEST(BuildRunSummary, MissingListingEmptyPathAndUnwritableFolder) {
  const TempDir dir;
  deck::RecordingUi ui;
  RunContext ctx(ui);
  // A value from an earlier run, which must not survive a run without a listing. Afterwards the
  // entry is empty in memory, while the file shows N/A in its place.
  ctx.RunSummary[5] = "old";
  EXPECT_TRUE(BuildRunSummary(ctx, (dir / "Gone.OVC").string()));
  EXPECT_EQ(ReadLines(dir / "Gone.DIS"), Lines(40, "N/A"));
  EXPECT_EQ(ctx.RunSummary[5], "");

  // An empty path gives no place to write to, so the folder still yields Gone.DIS from the call
  // before.
  EXPECT_TRUE(BuildRunSummary(ctx, ""));
  EXPECT_EQ(fs::directory_iterator(dir.path())->path().filename(), "Gone.DIS");

  fs::create_directories(dir / "ro");
  // The listing has to be written before the folder loses its write permission. Reading it stays
  // possible under mode 0555, so the failure comes from creating R.DIS.
  WriteFile(dir / "ro" / "R.OUT", "x\r\n");
  ::chmod((dir / "ro").c_str(), 0555);
  if (::access((dir / "ro").c_str(), W_OK) != 0) {  // not when running with full rights
    std::string error;
    EXPECT_FALSE(BuildRunSummary(ctx, (dir / "ro" / "R.OVC").string(), &error));
    EXPECT_NE(error.find("R.DIS"), std::string::npos);
    const auto run = RunProgram(fs::path(ORVANE_BIN_DIR) / "runctl",
                                {"summary", (dir / "ro" / "R.OVC").string()}, dir.path());
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.output.find("R.DIS"), std::string::npos);
  }
}

// runctl summary says and exits 1 when it cannot do its work: a listing it cannot read (none, a
// folder) or a summary file it cannot write (a folder in its place); the entries are printed.
TEST(RunctlSummary, RefusedInputOrOutputExitsOne) {
  // BuildRunSummary itself returns true for a missing listing, as the test above shows, whereas
  // the command reports it with exit status 1.
  const TempDir dir;
  fs::create_directories(dir / "Folder.OUT");
  WriteFile(dir / "Blocked.OUT", "x\r\n");
  // A folder with the summary file's name keeps that file from being opened for writing, whatever
  // rights the test runs with.
  fs::create_directories(dir / "Blocked.DIS");
  const struct {
    const char* control;
    const char* said;
  } cases[] = {
      {"Gone.OVC", "cannot read the listing"},
      {"Folder.OVC", "cannot read the listing"},
      {"Blocked.OVC", "Blocked.DIS"},
  };
  for (const auto& c : cases) {
    const auto run =
        RunProgram(fs::path(ORVANE_BIN_DIR) / "runctl", {"summary", c.control}, dir.path());
    EXPECT_EQ(run.status, 1) << c.control;
    EXPECT_NE(run.output.find(c.said), std::string::npos) << c.control << ": " << run.output;
    EXPECT_NE(run.output.find("\n40 "), std::string::npos) << c.control;
  }
}

// A tab after each ENDTABLE of the control file: the simulator reads it as before and the
// summary scan takes the echoed cards as before, so all 40 entries stay.
TEST(RunctlSummary, TabAfterEndTableChangesNoEntry) {
  std::vector<std::string> summaries;
  // The first round runs the deck unchanged, the second with tabs. Each has its own folder, so no
  // output of one can be taken for the other's.
  for (const bool tabs : {false, true}) {
    const TempDir dir;
    fs::copy(fs::path(ORVANE_SOURCE_DIR) / "examples" / "SampleDam", dir.path());
    if (tabs) {
      std::string text = ReadFile(dir / "SampleDam.OVC");
      std::size_t n = 0;
      for (std::size_t p = 0; (p = text.find("ENDTABLE", p)) != std::string::npos; ++n) {
        // Steps over the eight letters before inserting, so the next search starts at the tab.
        // Without the step the same word would be found again without end.
        p += 8;
        text.insert(p, "\t");
      }
      // Makes sure the deck really was changed in several places; with no match the two rounds
      // would agree without testing anything.
      ASSERT_GT(n, 3u);
      WriteFile(dir / "SampleDam.OVC", text);
    }
    EXPECT_EQ(
        RunProgram(fs::path(ORVANE_BIN_DIR) / "OrvaneSim", {"SampleDam.OVC"}, dir.path()).status,
        0);
    const auto run =
        RunProgram(fs::path(ORVANE_BIN_DIR) / "runctl", {"summary", "SampleDam.OVC"}, dir.path());
    EXPECT_EQ(run.status, 0);
    summaries.push_back(ReadFile(dir / "SampleDam.DIS"));
  }
  EXPECT_EQ(summaries[0], summaries[1]);
  // Equal summaries could still both contain a tab, so its absence is checked separately.
  EXPECT_EQ(std::count(summaries[1].begin(), summaries[1].end(), '\t'), 0);
}

// The examples run through the dam simulator, then runctl summary.
TEST(RunctlSummary, EveryExampleEndToEnd) {
  for (const char* name : {"MapleRun", "SampleDam", "HeronLake", "GravelPit"}) {
    SCOPED_TRACE(name);
    const TempDir dir;
    // Without a recursive option the copy takes the example's files but not the contents of its
    // subfolders. The programs then write into the copy and leave the source tree alone.
    fs::copy(fs::path(ORVANE_SOURCE_DIR) / "examples" / name, dir.path());
    const std::string control = std::string(name) + ".OVC";
    RunProgram(fs::path(ORVANE_BIN_DIR) / "OrvaneSim", {control}, dir.path());
    const auto run =
        RunProgram(fs::path(ORVANE_BIN_DIR) / "runctl", {"summary", control}, dir.path());
    EXPECT_EQ(run.status, 0);
    const std::string text = ReadFile(dir / (std::string(name) + ".DIS"));
    const Lines lines = ReadLines(dir / (std::string(name) + ".DIS"));
    ASSERT_EQ(lines.size(), 40u);
    // Counted in the raw text, because split lines no longer show how each one ended. 40 pairs for
    // 40 lines mean that the last line is terminated too.
    std::size_t crlf = 0;
    for (std::size_t p = 0; (p = text.find("\r\n", p)) != std::string::npos; p += 2) ++crlf;
    EXPECT_EQ(crlf, 40u);
    for (const auto& l : lines) EXPECT_TRUE(!l.empty() && l.size() <= 10) << l;
    // runctl prints the entries at full length.
    const Lines printed = orvane::testing::SplitLines(run.output);
    ASSERT_EQ(printed.size(), 40u);
    // Each printed line is the entry number, one blank and the entry. An entry that is empty or
    // all blanks must appear as N/A in the file, and a longer one as its first ten characters.
    for (int i = 0; i < 40; ++i) {
      const std::string prefix = std::to_string(i + 1) + " ";
      ASSERT_EQ(printed[i].substr(0, prefix.size()), prefix);
      const std::string entry = printed[i].substr(prefix.size());
      EXPECT_EQ(lines[i],
                entry.find_first_not_of(' ') == std::string::npos ? "N/A" : entry.substr(0, 10));
    }

    // Line 11: the last "Maximum pool elevation was" value; line 6: the lowest crest.
    const Lines listing = ReadLines(dir / (std::string(name) + ".OUT"));
    std::string pool;
    int errors = 0, warnings = 0;
    for (const auto& l : listing) {
      if (l.rfind("Maximum pool elevation was", 0) == 0) {
        // The sentence start is 26 characters long, so this takes the text between it and "feet".
        // The blanks on both sides are trimmed next, and each later match overwrites pool, which
        // leaves the last one.
        std::string v = l.substr(26, l.find("feet") - 26);
        pool = v.substr(v.find_first_not_of(' '));
        pool = pool.substr(0, pool.find_last_not_of(' ') + 1);
      }
      if (l.size() > 1) {
        // The condition adds 0 or 1, so a line with both spellings counts once.
        errors += l.find("ERROR") != std::string::npos || l.find("Error") != std::string::npos;
        warnings +=
            l.find("WARNING") != std::string::npos || l.find("Warning") != std::string::npos;
      }
    }
    EXPECT_EQ(lines[10], pool.substr(0, 10));
    const Lines deck = ReadLines(dir / control);
    // Starts above any real elevation, so the first row read replaces it.
    double lowest = 1e300;
    for (std::size_t i = 0; i < deck.size(); ++i) {
      if (deck[i].rfind("CRESTPRFL", 0) != 0) continue;
      // The elevation is read from columns 21-30 of the control file, not from the echoed cards,
      // so the expected value does not rest on the text the summary scan reads.
      for (std::size_t k = i + 1; k < deck.size() && deck[k].rfind("ENDTABLE", 0) != 0; ++k)
        lowest = std::min(lowest, std::stod(deck[k].substr(20, 10)));
      // The first crest profile is enough; later cards are not searched.
      break;
    }
    EXPECT_DOUBLE_EQ(std::stod(lines[5]), lowest);
    // Line 18: line 11 minus the lowest crest, to 2 decimals (ties to even).
    EXPECT_NEAR(std::stod(lines[17]), std::nearbyint((std::stod(lines[10]) - lowest) * 100) / 100,
                1e-9);
    EXPECT_EQ(lines[38], std::to_string(errors));
    EXPECT_EQ(lines[39], std::to_string(warnings));
    if (std::string(name) == "MapleRun") {
      EXPECT_EQ(lines[2], "621");
      EXPECT_EQ(lines[3], "623.0");
      EXPECT_EQ(lines[4], "N/A");
      EXPECT_EQ(lines[15], "N/A");
    }
  }
}

}  // namespace
}  // namespace orvane::run
