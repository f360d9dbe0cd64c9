// The dam-file readers on listings that OrvaneSim writes for the examples, and on small
// hand-made fixtures for their edge cases.
#include <gtest/gtest.h>

#include <cmath>

#include "deck/cards.h"
#include "deck/vbconv.h"
#include "exchange/breach_tables.h"
#include "exchange/listing.h"
#include "exchange/result_files.h"
#include "exchange/text_input.h"
#include "testsupport/sim_runs.h"

namespace orvane::graphs_shared {
namespace {

using orvane::testing::TempDir;
using orvane::testing::WriteFile;

// A missing file is recorded as a failure but does not stop the test; the caller gets an empty
// list, so it must check sizes before indexing rows.
std::vector<std::string> Listing(const std::string& control, const char* ext = "OUT") {
  const auto path = exchange::ResultFilePath(control, ext);
  EXPECT_TRUE(path.has_value()) << control << " " << ext;
  if (!path) return {};
  return exchange::ReadTextLines(*path).value_or(std::vector<std::string>{});
}

TEST(DamFiles, RoutingRowsOfEveryExampleStartAtTimeZero) {
  TempDir dir;
  for (const char* name : {"SampleDam", "HeronLake", "MapleRun", "GravelPit"}) {
    const auto lines = Listing(testing::RunExample(dir, name));
    const exchange::RoutingTable t = exchange::ReadRoutingTable(lines);
    // These two are assertions because values[0] is read next; a failure here ends the test for
    // the remaining examples as well.
    ASSERT_TRUE(t.headingFound) << name;
    ASSERT_GT(t.values.size(), 10u) << name;
    EXPECT_EQ(t.values[0].Time().number, 0.0) << name;
    // Time grows row by row and the inflow peak stated in the summary is in the table.
    double peak = 0;
    for (size_t i = 0; i < t.values.size(); ++i) {
      if (i > 0) {
        EXPECT_GT(t.values[i].Time().Or0(), t.values[i - 1].Time().Or0()) << name << " row " << i;
      }
      // Field 2 is the column held against the inflow peak of the summary below.
      peak = std::max(peak, t.values[i].Field(2).Or0());
    }
    const std::string inflow = "Inflow peaked at";
    for (const auto& l : lines) {
      const size_t p = l.find(inflow);
      if (p == std::string::npos) continue;
      // The search starts at the phrase so that an earlier "with" on the line is not taken; the 4
      // added below is the length of that word.
      const size_t w = l.find("with", p);
      ASSERT_NE(w, std::string::npos);
      EXPECT_NEAR(peak, deck::VbVal(l.substr(w + 4)), 1e-3) << name;
    }
  }
}

TEST(DamFiles, HeronLakeHasThreeDrawdownEvents) {
  TempDir dir;
  const auto lines = Listing(testing::RunExample(dir, "HeronLake"));
  const exchange::DrawdownEvents d = exchange::ReadDrawdown(lines);
  EXPECT_DOUBLE_EQ(d.time[0], 15.0);
  EXPECT_DOUBLE_EQ(d.level[0], 728.09);
  // The listing gives the later events as time elapsed since drawdown began, and the reader adds
  // the start: 15 + 62 = 77 hours, then 15 + 96 = 111.
  EXPECT_DOUBLE_EQ(d.time[1], 15.0 + 62.0);
  EXPECT_DOUBLE_EQ(d.level[1], 715.69);
  EXPECT_DOUBLE_EQ(d.time[2], 15.0 + 96.0);
  EXPECT_DOUBLE_EQ(d.level[2], 713.05);
  // Runs without drawdown have none.
  const exchange::DrawdownEvents none =
      exchange::ReadDrawdown(Listing(testing::RunExample(dir, "SampleDam")));
  // A time of -1 marks an event that did not occur.
  for (double t : none.time) EXPECT_EQ(t, -1);
}

TEST(DamFiles, BreachFilesOfSampleDam) {
  TempDir dir;
  const std::string control = testing::RunExample(dir, "SampleDam");
  const auto bre = Listing(control, "BRE");
  const auto table = exchange::ReadErosion(bre);
  EXPECT_FALSE(table.damage);
  const auto& rows = table.rows;
  // Each line after the four heading lines must have become a row, so a silently skipped line
  // shows up as a wrong count.
  ASSERT_EQ(rows.size(), bre.size() - 4);
  EXPECT_DOUBLE_EQ(rows[0].time, 4.0);
  EXPECT_DOUBLE_EQ(rows[0].controlElevation, 125.0);
  EXPECT_DOUBLE_EQ(rows[0].width, 0.70);
  for (size_t i = 1; i < rows.size(); ++i) EXPECT_GT(rows[i].time, rows[i - 1].time);
  const auto hct = Listing(control, "HCT");
  const auto prog = exchange::ReadProgression(hct).rows;
  ASSERT_EQ(prog.size(), hct.size() - 4);
  EXPECT_DOUBLE_EQ(prog[0].waterSurface, 128.03);
  EXPECT_DOUBLE_EQ(prog[0].tailwater, 109.54);
  // The lowest crest in the main listing agrees with the control elevation of the first erosion
  // row, 125.0.
  EXPECT_DOUBLE_EQ(*exchange::LowestCrestElevation(Listing(control)), 125.0);
}

// A breach table cut short by a full disk at 4096 bytes gives the rows before the cut and the
// line of the cut row; the whole one is read, and so is one that has lost only its last line
// end (its last row is whole).
TEST(DamFiles, CutBreachTableGivesItsWholeRows) {
  TempDir dir;
  const std::string control = testing::RunExample(dir, "SampleDam");
  for (const char* ext : {"HCT", "BRE"}) {
    const std::string path = *exchange::ResultFilePath(control, ext);
    // The full text stays in memory because the file is overwritten twice, and both cuts are taken
    // from this copy.
    const std::string whole = orvane::testing::ReadFile(path);
    // With a shorter file the cut at 4096 would remove nothing.
    ASSERT_GT(whole.size(), 4096u) << ext;
    const std::size_t width =
        ext == std::string("HCT") ? exchange::kProgressionRowWidth : exchange::kErosionRowWidth;
    // Reads the file afresh on each call, so it sees whatever was written last. Both readers are
    // run on the path, but only the result of the one that fits the extension is returned.
    auto rows = [&]() {
      const auto erosion = exchange::ReadErosionFile(path);
      const auto progression = exchange::ReadProgressionFile(path);
      EXPECT_TRUE(erosion && progression);
      return ext == std::string("HCT") ? std::pair{progression->rows.size(), progression->damage}
                                       : std::pair{erosion->rows.size(), erosion->damage};
    };
    const auto [all, none] = rows();
    EXPECT_EQ(all, Listing(control, ext).size() - 4) << ext;
    EXPECT_FALSE(none) << ext;
    WriteFile(path, whole.substr(0, 4096));
    // Rows of width + CR LF after four heading lines: the cut one is the last line of the file.
    const auto [before, cut] = rows();
    const std::size_t lines = Listing(control, ext).size();
    EXPECT_EQ(cut.line, lines) << ext;
    EXPECT_EQ(before, lines - 5) << ext;
    // The whole rows, each with its two line-end bytes, must fit into what was kept.
    EXPECT_LT(before * (width + 2), 4096u) << ext;
    // Dropping two bytes takes away just the final CR LF and leaves the last row at full width.
    WriteFile(path, whole.substr(0, whole.size() - 2));
    const auto [bare, unharmed] = rows();
    EXPECT_EQ(bare, all) << ext;
    EXPECT_FALSE(unharmed) << ext;
  }
}

TEST(DamFiles, FixturesOfTheEdgeCases) {
  // Crest rows 0, 1250, 1248: the zero is replaced; elevation in card columns 21-30.
  auto row = [](const char* station, const char* elevation) {
    // The leading blank shifts the card by one, so card column 1 is the second character of the
    // line. The text is 31 characters long and fits the buffer with its terminator.
    char card[64];
    std::snprintf(card, sizeof card, " %10s%10s%10s", "", station, elevation);
    return std::string(card);
  };
  // The row after ENDTABLE holds 1.0, which would be the lowest elevation if reading went on past
  // the end of the table.
  const std::vector<std::string> crest = {" crestprfl",         row("0.0", "0.0"),
                                          row("1.0", "1250.0"), row("2.0", "1248.0"),
                                          " ENDTABLE",          row("3.0", "1.0")};
  EXPECT_DOUBLE_EQ(*exchange::LowestCrestElevation(crest), 1248.0);
  EXPECT_FALSE(exchange::LowestCrestElevation({" OPTION", "  CRESTPRFL"}).has_value());
  // A drawdown field that is no number drops that event only.
  const std::string s1 =
      "Drawdown computations began at       15.0 hours at a reservoir elevation of   728.09 feet.";
  const std::vector<std::string> dd = {
      s1, "", "Drawdown to elevation   7x5.69 feet in an elapsed time of       62.0 hours.", "",
      "Reservoir elevation of   713.05 feet at an elapsed time of       96.0 hours."};
  const exchange::DrawdownEvents d = exchange::ReadDrawdown(dd);
  EXPECT_EQ(d.time[0], 15.0);
  EXPECT_EQ(d.time[1], -1);
  // The third event is still counted from the start, 15 + 96 = 111, although the second was
  // dropped.
  EXPECT_EQ(d.time[2], 111.0);
  // Routing rows after the units line; a table that is only its titles has none.
  const std::vector<std::string> r1 = {
      "  Hydrograph Routing",
      "  Time",
      "  (hr) (cfs)",
      testing::RoutingRowOf({"0.00", "1.000", "", "", "", "", "", "1.000", "100.00"}),
      testing::RoutingRowOf({"1.00", "2.000", "", "", "", "", "", "2.000", "100.10"}),
      "",
      testing::RoutingRowOf({"9.00", "9.000", "", "", "", "", "", "9.000", "100.90"})};
  // The blank line ends the table, so the row at 9.00 is not counted.
  EXPECT_EQ(exchange::ReadRoutingTable(r1).values.size(), 2u);
  const std::vector<std::string> r2 = {"Hydrograph Routing",
                                       "",
                                       "",
                                       "x",
                                       "y",
                                       "(hr)",
                                       "  Spillway and Overtop Discharge Rating",
                                       " 1 2"};
  // Finding the heading and finding rows are separate results. Here the title of the next table
  // follows the units line, and its numbers must not be taken for routing rows.
  EXPECT_TRUE(exchange::ReadRoutingTable(r2).headingFound);
  EXPECT_TRUE(exchange::ReadRoutingTable(r2).values.empty());
  EXPECT_FALSE(exchange::ReadRoutingTable({"Routing"}).headingFound);
  // Columns count from 1 with both ends included, and a text that stops early gives what it has,
  // down to an empty string.
  EXPECT_EQ(deck::Columns("abc", 2, 11), "bc");
  EXPECT_EQ(deck::Columns("abc", 4, 13), "");
  EXPECT_EQ(deck::FieldNumber(" 12.5 "), std::optional<double>(12.5));
  // One stray letter refuses the whole field; the 12.5 before it is not used.
  EXPECT_FALSE(deck::FieldNumber("12.5x").has_value());
}

TEST(DamFiles, ResultFileLookup) {
  TempDir dir;
  namespace fs = std::filesystem;
  // The directory name contains dots and the control file's own extension, so the lookup has to
  // change the ending of the file name alone.
  fs::create_directories(dir / "x.ovc.d");
  WriteFile(dir / "x.ovc.d" / "run.OUT", "exact");
  WriteFile(dir / "x.ovc.d" / "run.bre", "lower");
  const std::string control = (dir / "x.ovc.d" / "run.ovc").string();
  EXPECT_EQ(exchange::ResultFilePath(control, "OUT"), (dir / "x.ovc.d" / "run.OUT").string());
  // The extension is asked for in capitals, but the file is found under its lower-case name, and
  // the path returned is the one on disk.
  EXPECT_EQ(exchange::ResultFilePath(control, "BRE"), (dir / "x.ovc.d" / "run.bre").string());
  EXPECT_FALSE(exchange::ResultFilePath(control, "HCT").has_value());
  // A control name without an extension gives nothing, even though run.OUT lies beside it and the
  // directory name has dots.
  EXPECT_FALSE(exchange::ResultFilePath((dir / "x.ovc.d" / "run").string(), "OUT").has_value());
  // A path that ends in a slash has no file name to work from.
  EXPECT_FALSE(exchange::ResultFilePath((dir / "x.ovc.d").string() + "/", "OUT").has_value());
}

}  // namespace
}  // namespace orvane::graphs_shared
