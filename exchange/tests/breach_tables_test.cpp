// The breach tables (.HCT, .BRE) read from files with every line end, whole or cut short.
#include "exchange/breach_tables.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "exchange/text_input.h"
#include "testsupport/testsupport.h"

namespace orvane::exchange {
namespace {

using orvane::testing::TempDir;
using orvane::testing::WriteFile;

const char* const kHeading[] = {
    "                        Breach Progression Table", "              Water Surf.    Head Cut",
    "        Time   Elevation     Station", "       (hrs)      (feet)      (feet)"};
const std::string kRow1 =
    "        4.00      128.03       89.00      124.50       0          109.54";
const std::string kRow2 =
    "        4.25      128.05       88.50      121.83       1          109.60";

std::string Table(const std::string& end, const std::vector<std::string>& rows) {
  std::string text;
  for (const char* h : kHeading) text += std::string(h) + end;
  for (const std::string& r : rows) text += r + end;
  return text;
}

std::string WithoutLastEnd(const std::string& text) {
  return text.substr(0, text.size() - 2);
}

// The one set of rules every reader of a breach table gets: the line ends, the blank line that
// ends the rows (named when rows follow it) or is passed over, and the rows that cannot be read
// whole. Each case is read
// from a file by both typed readers; rows are the whole rows handed on, damaged the first line
// left out (0: none).
TEST(BreachTables, LineEndsBlanksAndDamagedRows) {
  struct Case {
    const char* what;
    std::string text;
    std::size_t rows;                  // up to the first blank line
    std::size_t damaged;               // the first line not read whole, or the blank line
                                       // that rows follow
    std::size_t passingBlanks = rows;  // reading on to the end of the file
  };
  const std::string bare = WithoutLastEnd(Table("\r\n", {kRow1, kRow2}));
  const std::vector<Case> cases = {
      {"CR LF", Table("\r\n", {kRow1, kRow2}), 2, 0},
      {"LF", Table("\n", {kRow1, kRow2}), 2, 0},
      {"lone CR", Table("\r", {kRow1, kRow2}), 2, 0},
      {"a byte-order mark", "\xEF\xBB\xBF" + Table("\r\n", {kRow1, kRow2}), 2, 0},
      // A whole last row that has lost only its line end gives the rows of the whole table.
      {"without the last line end", bare, 2, 0},
      // Cut in the middle of the last row, as a full disk leaves it: the rows before it.
      {"last row cut, with a line end", Table("\r\n", {kRow1, kRow2.substr(0, 40)}), 1, 6},
      {"last row cut", Table("\r\n", {kRow1}) + kRow2.substr(0, 40), 1, 6},
      {"last row cut at a field's end", Table("\r\n", {kRow1}) + kRow2.substr(0, 60), 1, 6},
      {"only row cut", Table("\r\n", {}) + kRow1.substr(0, 30), 0, 5},
      {"asterisks", Table("\r\n", {kRow1.substr(0, 24) + "************" + kRow1.substr(36), kRow2}),
       1, 5},
      {"tabs for blanks", Table("\r\n", {"\t4.00\t128.03\t89.00\t124.50\t0\t109.54", kRow2}), 1, 5},
      {"a time that is no number", Table("\r\n", {kRow1, "     4.25x" + kRow2.substr(10)}), 1, 6},
      // The simulator writes the headings with the first row: a table without a row was cut
      // short, at its first missing line.
      {"cut in the heading", "h1\r\nh2", 0, 3},
      // The simulator writes no blank line into the table: one with rows after it ends the rows
      // and is named (reading on, the rows after it are passed over to).
      {"a blank line ends the rows and is named", Table("\r\n", {kRow1, "  ", kRow2}), 1, 6, 2},
      {"a line of a tab is blank", Table("\r\n", {kRow1, " \t ", kRow2}), 1, 6, 2},
      {"more blank lines before the rows", Table("\r\n", {kRow1, "", "", kRow2}), 1, 6, 2},
      {"a cut row after the blank line is not read",
       Table("\r\n", {kRow1, "", kRow2.substr(0, 20)}), 1, 6, 1},
      {"blank lines with nothing after them", Table("\r\n", {kRow1, kRow2, "", " "}), 2, 0},
      {"text after a blank line", Table("\r\n", {kRow1, kRow2, "", "End of Run"}), 2, 0},
      {"the heading only", Table("\r\n", {}), 0, 5},
      {"heading cut at a line end", "h1\r\nh2\r\n", 0, 3},
      {"empty: no rows, as a drawdown run with a breach leaves it", "", 0, 0},
  };
  TempDir dir;
  for (const Case& c : cases) {
    WriteFile(dir / "run.HCT", c.text);
    const auto lines = ReadTextLines(dir / "run.HCT");
    ASSERT_TRUE(lines.has_value()) << c.what;
    const auto table = ReadProgressionFile(dir / "run.HCT");
    ASSERT_TRUE(table.has_value()) << c.what;
    EXPECT_EQ(table->rows.size(), c.rows) << c.what;
    EXPECT_EQ(table->damage.line, c.damaged) << c.what;
    EXPECT_EQ(ReadProgression(*lines, BlankLines::PassOver).rows.size(), c.passingBlanks) << c.what;
    for (const ProgressionRow& r : table->rows) EXPECT_GE(r.time, 4.0) << c.what;
  }
  // An erosion table (rows 96 wide) without its last line end: taken when the last row is whole.
  const std::string bre =
      "        4.00      100.00      110.00      105.00       10.00       2.500     250.000      "
      "124.00";
  ASSERT_EQ(bre.size(), kErosionRowWidth);
  WriteFile(dir / "run.BRE", Table("\r\n", {bre}) + bre);
  ASSERT_TRUE(ReadErosionFile(dir / "run.BRE").has_value());
  EXPECT_EQ(ReadErosionFile(dir / "run.BRE")->rows.size(), 2u);
  // Cut inside its last field: the unit discharge and the hydraulic control are not made 0.
  WriteFile(dir / "run.BRE", Table("\r\n", {bre}) + bre.substr(0, 90));
  EXPECT_EQ(ReadErosionFile(dir / "run.BRE")->rows.size(), 1u);
  EXPECT_EQ(ReadErosionFile(dir / "run.BRE")->damage.line, 6u);
  // A progression table read as an erosion table: no row is wide enough.
  WriteFile(dir / "run.BRE", Table("\r\n", {kRow1}));
  EXPECT_EQ(ReadErosionFile(dir / "run.BRE")->damage.line, 5u);
  // Missing, a folder.
  EXPECT_FALSE(ReadErosionFile(dir / "none.BRE").has_value());
  EXPECT_FALSE(ReadProgressionFile(dir.path()).has_value());
}

TEST(BreachTables, RowsByColumn) {
  const std::vector<std::string> hct = {"", "", "", "", kRow1, kRow2};
  const auto p = ReadProgression(hct).rows;
  ASSERT_EQ(p.size(), 2u);
  EXPECT_EQ(p[1].time, 4.25);
  EXPECT_EQ(p[1].waterSurface, 128.05);
  EXPECT_EQ(p[1].station, 88.5);
  EXPECT_EQ(p[1].baseElevation, 121.83);
  EXPECT_EQ(p[1].stability, 1);
  EXPECT_EQ(p[1].tailwater, 109.60);
  // Twelve columns a value.
  const std::vector<std::string> bre = {
      "", "", "", "",
      "        4.00      100.00      110.00      105.00       10.00       2.500     250.000      "
      "124.00"};
  const auto e = ReadErosion(bre).rows;
  ASSERT_EQ(e.size(), 1u);
  EXPECT_EQ(e[0].lowEdge, 100.0);
  EXPECT_EQ(e[0].highEdge, 110.0);
  EXPECT_EQ(e[0].centre, 105.0);
  EXPECT_EQ(e[0].width, 10.0);
  EXPECT_EQ(e[0].unitDischarge, 2.5);
  EXPECT_EQ(e[0].overtopDischarge, 250.0);
  EXPECT_EQ(e[0].controlElevation, 124.0);
}

// The fields of a row by the one number rule: an exponent; the stability code of any size kept
// within the int range. A field of asterisks (a value too wide for its field), a tab, inf, nan
// or a blank makes the row one that cannot be read whole.
TEST(BreachTables, FieldsByTheNumberRule) {
  struct Case {
    const char* what;
    std::string stability, tailwater;
    bool whole;
    int code = 0;
    double level = 0;
  };
  const std::vector<Case> cases = {
      {"plain", "       1", "      109.54", true, 1, 109.54},
      {"exponent", "  1.0E+1", "    1.0954E2", true, 10, 109.54},
      {"beyond int", " 1.0E+38", "      109.54", true, INT_MAX, 109.54},
      {"below int", "-1.0E+38", "      109.54", true, INT_MIN, 109.54},
      {"a tab in the field", "\t      0", "  109.54\t  ", false},
      {"asterisks", "********", "************", false},
      {"inf and nan are no numbers", "     inf", "         nan", false},
      {"blank", "        ", "            ", false},
  };
  for (const Case& c : cases) {
    const std::string row = kRow1.substr(0, 48) + c.stability + "    " + c.tailwater;
    const auto t = ReadProgression({"", "", "", "", row});
    ASSERT_EQ(t.rows.size(), c.whole ? 1u : 0u) << c.what;
    EXPECT_EQ(t.damage.line, c.whole ? 0u : 5u) << c.what;
    if (!c.whole) continue;
    EXPECT_EQ(t.rows[0].stability, c.code) << c.what;
    EXPECT_DOUBLE_EQ(t.rows[0].tailwater, c.level) << c.what;
    EXPECT_EQ(t.rows[0].station, 89.0) << c.what;
  }
}

}  // namespace
}  // namespace orvane::exchange
