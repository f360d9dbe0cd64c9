// The routing table of the listing, as read from files with every line end, at the end of the
// file, and with its titles or rows cut.
#include "exchange/listing.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "exchange/text_input.h"
#include "testsupport/testsupport.h"

namespace orvane::exchange {
namespace {

using orvane::testing::TempDir;
using orvane::testing::WriteFile;

// A listing with the table's heading, titles and units line as the simulator writes them for a
// dam without auxiliary spillways (two blank lines after the heading), then `rest`.
std::string Table(const std::string& end, const std::string& rest) {
  const std::vector<std::string> lines = {
      " Echo of the input",
      "                                  Hydrograph Routing",
      "",
      "",
      "                        P.Spw.                                 OverTop    Total",
      "      Time    Inflow   Outflow                                 Outflow   Outflow",
      "      (hr)     (cfs)     (cfs)                                   (cfs)     (cfs)"};
  std::string text;
  for (const std::string& l : lines) text += l + end;
  return text + rest;
}

TEST(ListingRoutingTable, LineEndsAndEdges) {
  const std::string row1 = "      0.00    20.000     0.000";
  const std::string row2 = "      0.25    50.800     0.078";
  struct Case {
    const char* what;
    std::string text;
    bool headingFound, unitsFound;
    std::vector<std::string> rows;
  };
  const std::vector<Case> cases = {
      {"CR LF, a blank line ends the rows",
       Table("\r\n", row1 + "\r\n" + row2 + "\r\n\r\n1\r\n"),
       true,
       true,
       {row1, row2}},
      {"LF", Table("\n", row1 + "\n" + row2 + "\n\nafter\n"), true, true, {row1, row2}},
      {"lone CR", Table("\r", row1 + "\r" + row2 + "\r\rafter\r"), true, true, {row1, row2}},
      {"at the end, with its last line end",
       Table("\r\n", row1 + "\r\n" + row2 + "\r\n"),
       true,
       true,
       {row1, row2}},
      {"at the end, without it", Table("\r\n", row1 + "\r\n" + row2), true, true, {row1, row2}},
      {"a truncated row is a row",
       Table("\r\n", row1 + "\r\n      0.2"),
       true,
       true,
       {row1, "      0.2"}},
      {"the rating title ends the rows",
       Table("\r\n", row1 + "\r\n  Spillway and Overtop Discharge Rating\r\n" + row2 + "\r\n"),
       true,
       true,
       {row1}},
      {"no units line", "Hydrograph Routing\r\n      Time\r\n" + row1 + "\r\n", true, false, {}},
      {"units line farther than eleven lines",
       "Hydrograph Routing\r\n" + std::string(11 * 2, '\n') + "(hr)\r\n" + row1 + "\r\n",
       true,
       false,
       {}},
      {"the titles only", Table("\r\n", ""), true, true, {}},
      {"no heading", "  Hydrograph\r\n(hr)\r\n" + row1 + "\r\n", false, false, {}},
  };
  TempDir dir;
  for (const Case& c : cases) {
    WriteFile(dir / "run.OUT", c.text);
    const auto lines = ReadTextLines(dir / "run.OUT");
    ASSERT_TRUE(lines.has_value()) << c.what;
    const RoutingTable t = ReadRoutingTable(*lines);
    EXPECT_EQ(t.headingFound, c.headingFound) << c.what;
    EXPECT_EQ(t.unitsFound, c.unitsFound) << c.what;
    EXPECT_EQ(t.rows, c.rows) << c.what;
    if (c.unitsFound) {
      EXPECT_EQ(t.end, 7 + c.rows.size()) << c.what;  // the line after the last row
    }
  }
}

// Each table of a listing in turn, from the line after the one before.
TEST(ListingRoutingTable, FromALine) {
  const std::vector<std::string> lines = {"Hydrograph Routing", "(hr)", "1", "",
                                          "Hydrograph Routing", "(hr)", "2", "3"};
  const RoutingTable first = ReadRoutingTable(lines);
  EXPECT_EQ(first.heading, 0u);
  EXPECT_EQ(first.end, 3u);
  const RoutingTable second = ReadRoutingTable(lines, first.end);
  EXPECT_EQ(second.heading, 4u);
  EXPECT_EQ(second.rows, (std::vector<std::string>{"2", "3"}));
  EXPECT_EQ(second.end, lines.size());
  EXPECT_FALSE(ReadRoutingTable(lines, second.end).headingFound);
  EXPECT_FALSE(ReadRoutingTable(lines, 99).headingFound);
}

}  // namespace
}  // namespace orvane::exchange
