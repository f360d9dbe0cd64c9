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
// ends the rows, and the cut file. Each case is read from a file by both typed readers, whose
// rows must be those of the lines as read whenever the table is taken.
TEST(BreachTables, LineEndsBlanksAndCutFiles) {
  struct Case {
    const char* what;
    std::string text;
    bool whole;        // the readers take it
    std::size_t rows;  // up to the first blank line
  };
  const std::string bare = WithoutLastEnd(Table("\r\n", {kRow1, kRow2}));
  const std::vector<Case> cases = {
      {"CR LF", Table("\r\n", {kRow1, kRow2}), true, 2},
      {"LF", Table("\n", {kRow1, kRow2}), true, 2},
      {"lone CR", Table("\r", {kRow1, kRow2}), true, 2},
      {"a byte-order mark", "\xEF\xBB\xBF" + Table("\r\n", {kRow1, kRow2}), true, 2},
      // A whole last row that has lost only its line end gives the rows of the whole table.
      {"without the last line end", bare, true, 2},
      // Cut in the middle of the last row: the row is narrower than the first.
      {"last row cut, with a line end", Table("\r\n", {kRow1, kRow2.substr(0, 40)}), false, 2},
      {"last row cut", Table("\r\n", {kRow1}) + kRow2.substr(0, 40), false, 2},
      // Cut in the only row: nothing to compare it with but the table's width.
      {"only row cut", Table("\r\n", {}) + kRow1.substr(0, 30), false, 1},
      {"cut in the heading", "h1\r\nh2", false, 0},
      {"a blank line ends the rows", Table("\r\n", {kRow1, "  ", kRow2}), true, 1},
      {"a line of a tab is blank", Table("\r\n", {kRow1, " \t ", kRow2}), true, 1},
      {"a narrower row after the blank line is not read",
       Table("\r\n", {kRow1, "", kRow2.substr(0, 20)}), true, 1},
      {"the heading only", Table("\r\n", {}), true, 0},
      {"heading cut at a line end", "h1\r\nh2\r\n", true, 0},
      {"empty", "", true, 0},
  };
  TempDir dir;
  for (const Case& c : cases) {
    WriteFile(dir / "run.HCT", c.text);
    const auto lines = ReadTextLines(dir / "run.HCT");
    ASSERT_TRUE(lines.has_value()) << c.what;
    EXPECT_EQ(ReadProgression(*lines).size(), c.rows) << c.what;
    EXPECT_EQ(ReadErosion(*lines).size(), c.rows) << c.what;
    // The progression rows are 72 characters wide; as a .BRE (96) the same file is whole only
    // where every row ends with a line end.
    const auto progression = ReadProgressionFile(dir / "run.HCT");
    EXPECT_EQ(progression.has_value(), c.whole) << c.what;
    if (progression) {
      ASSERT_EQ(progression->size(), c.rows) << c.what;
      EXPECT_EQ(ReadBreachTableLines(dir / "run.HCT", kProgressionRowWidth), lines) << c.what;
    }
  }
  // An erosion table (rows 96 wide) without its last line end: taken when the last row is whole.
  const std::string bre =
      "        4.00      100.00      110.00      105.00       10.00       2.500     250.000      "
      "124.00";
  ASSERT_EQ(bre.size(), kErosionRowWidth);
  WriteFile(dir / "run.BRE", Table("\r\n", {bre}) + bre);
  ASSERT_TRUE(ReadErosionFile(dir / "run.BRE").has_value());
  EXPECT_EQ(ReadErosionFile(dir / "run.BRE")->size(), 2u);
  WriteFile(dir / "run.BRE", Table("\r\n", {bre}) + bre.substr(0, 90));
  EXPECT_FALSE(ReadErosionFile(dir / "run.BRE").has_value());
  // Missing, a folder.
  EXPECT_FALSE(ReadErosionFile(dir / "none.BRE").has_value());
  EXPECT_FALSE(ReadProgressionFile(dir.path()).has_value());
}

TEST(BreachTables, RowsByColumn) {
  const std::vector<std::string> hct = {"", "", "", "", kRow1, kRow2};
  const auto p = ReadProgression(hct);
  ASSERT_EQ(p.size(), 2u);
  EXPECT_EQ(p[1].time, 4.25);
  EXPECT_EQ(p[1].waterSurface, 128.05);
  EXPECT_EQ(p[1].station, 88.5);
  EXPECT_EQ(p[1].baseElevation, 121.83);
  EXPECT_EQ(p[1].stability, 1);
  EXPECT_EQ(p[1].tailwater, 109.60);
  EXPECT_TRUE(p[1].numeric);
  // Twelve columns a value; a row cut short reads 0 for what is missing.
  const std::vector<std::string> bre = {
      "",
      "",
      "",
      "",
      "        4.00      100.00      110.00      105.00       10.00       2.500     250.000      "
      "124.00",
      "        4.25      100.00"};
  const auto e = ReadErosion(bre);
  ASSERT_EQ(e.size(), 2u);
  EXPECT_EQ(e[0].centre, 105.0);
  EXPECT_EQ(e[0].width, 10.0);
  EXPECT_EQ(e[0].unitDischarge, 2.5);
  EXPECT_EQ(e[0].overtopDischarge, 250.0);
  EXPECT_EQ(e[0].controlElevation, 124.0);
  EXPECT_EQ(e[1].lowEdge, 100.0);
  EXPECT_EQ(e[1].highEdge, 0.0);
  EXPECT_TRUE(e[1].numeric);
}

// The fields of a row by the one number rule: asterisks (a value too wide for its field), a
// tab, an exponent; the stability code of any size kept within the int range.
TEST(BreachTables, FieldsByTheNumberRule) {
  struct Case {
    const char* what;
    std::string stability, tailwater;
    int code;
    double level;
    bool numeric;
  };
  const std::vector<Case> cases = {
      {"plain", "       1", "      109.54", 1, 109.54, true},
      {"a tab in the field", "\t      0", "  109.54\t  ", 0, 109.54, true},
      {"exponent", "  1.0E+1", "    1.0954E2", 10, 109.54, true},
      {"beyond int", " 1.0E+38", "      109.54", INT_MAX, 109.54, true},
      {"below int", "-1.0E+38", "      109.54", INT_MIN, 109.54, true},
      {"asterisks", "********", "************", 0, 0, false},
      {"inf and nan are no numbers", "     inf", "         nan", 0, 0, false},
      {"blank", "        ", "            ", 0, 0, true},
  };
  for (const Case& c : cases) {
    const std::string row = kRow1.substr(0, 48) + c.stability + "    " + c.tailwater;
    const auto p = ReadProgression({"", "", "", "", row});
    ASSERT_EQ(p.size(), 1u) << c.what;
    EXPECT_EQ(p[0].stability, c.code) << c.what;
    EXPECT_DOUBLE_EQ(p[0].tailwater, c.level) << c.what;
    EXPECT_EQ(p[0].numeric, c.numeric) << c.what;
    EXPECT_EQ(p[0].station, 89.0) << c.what;
  }
}

}  // namespace
}  // namespace orvane::exchange
