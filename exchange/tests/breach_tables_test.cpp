// The breach tables (.HCT, .BRE) read from files with every line end, whole or cut short.
#include "exchange/breach_tables.h"

#include <gtest/gtest.h>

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

// A lone CR ends a line as anywhere, but a table whose last line ends so is taken for cut short;
// a blank line ends the rows read by column and stays in the body.
TEST(BreachTables, LineEndsAndEdges) {
  struct Case {
    const char* what;
    std::string text;
    bool whole;                     // ReadBreachTableLines takes it
    std::vector<std::string> body;  // of the lines as read
    std::size_t rows;               // up to the first blank line
  };
  const std::vector<Case> cases = {
      {"CR LF", Table("\r\n", {kRow1, kRow2}), true, {kRow1, kRow2}, 2},
      {"LF", Table("\n", {kRow1, kRow2}), true, {kRow1, kRow2}, 2},
      {"lone CR", Table("\r", {kRow1, kRow2}), false, {kRow1, kRow2}, 2},
      {"without the last line end",
       WithoutLastEnd(Table("\r\n", {kRow1, kRow2})),
       false,
       {kRow1, kRow2},
       2},
      {"last row cut",
       Table("\r\n", {kRow1, kRow2.substr(0, 40)}),
       false,
       {kRow1, kRow2.substr(0, 40)},
       2},
      {"a blank line", Table("\r\n", {kRow1, "  ", kRow2}), true, {kRow1, "  ", kRow2}, 1},
      {"the heading only", Table("\r\n", {}), true, {}, 0},
      {"heading cut", "h1\r\nh2\r\n", true, {}, 0},
      {"empty", "", true, {}, 0},
  };
  TempDir dir;
  for (const Case& c : cases) {
    WriteFile(dir / "run.HCT", c.text);
    const auto whole = ReadBreachTableLines((dir / "run.HCT").string());
    EXPECT_EQ(whole.has_value(), c.whole) << c.what;
    // The rows of the lines as they stand (the headcut advance takes a cut table too).
    const auto lines = ReadTextLines(dir / "run.HCT");
    ASSERT_TRUE(lines.has_value()) << c.what;
    if (whole) {
      EXPECT_EQ(*whole, *lines) << c.what;
    }
    EXPECT_EQ(BreachTableBody(*lines), c.body) << c.what;
    EXPECT_EQ(ReadProgression(*lines).size(), c.rows) << c.what;
    EXPECT_EQ(ReadErosion(*lines).size(), c.rows) << c.what;
  }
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
}

}  // namespace
}  // namespace orvane::exchange
