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

// The rows of a table as text again: their fields joined.
std::vector<std::string> RowTexts(const RoutingTable& t) {
  std::vector<std::string> rows;
  for (const RoutingRow& r : t.values) {
    std::string text;
    for (const RoutingField& f : r.fields) text += f.text;
    rows.push_back(text);
  }
  return rows;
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
    EXPECT_EQ(RowTexts(t), c.rows) << c.what;
    if (c.unitsFound) {
      EXPECT_EQ(t.end, 7 + c.rows.size()) << c.what;  // the line after the last row
    }
  }
}

// Each row read once into its ten fields: the time, the seven discharges, the reservoir and
// tailwater levels; a blank field, a field the row does not reach and a field that is no
// number told apart; the rows the end of the listing leaves whole.
TEST(ListingRoutingTable, RowsByField) {
  const std::string full =
      "      1.50    20.000     0.500    11.250     0.000    -2.500     0.125    31.875   1252.30"
      "   1180.05";
  const std::vector<std::string> lines = {"Hydrograph Routing", "(hr)", full,
                                          "      1.75\t   21.0\t     *****", "      2.00    19.5"};
  const RoutingTable t = ReadRoutingTable(lines);
  ASSERT_EQ(t.values.size(), 3u);
  const RoutingRow& r = t.values[0];
  EXPECT_EQ(r.width, 100u);
  const double expected[RoutingRow::kFields] = {1.5,  20,    0.5,    11.25,  0,
                                                -2.5, 0.125, 31.875, 1252.3, 1180.05};
  for (int k = 1; k <= RoutingRow::kFields; ++k) {
    EXPECT_FALSE(r.Field(k).blank) << k;
    EXPECT_EQ(r.Field(k).number, expected[k - 1]) << k;
    EXPECT_EQ(r.Field(k).text, full.substr(10 * (k - 1), 10)) << k;
  }
  EXPECT_EQ(r.Time().number, 1.5);
  EXPECT_EQ(r.Spillway(1).number, 11.25);
  EXPECT_EQ(r.Spillway(3).number, -2.5);
  EXPECT_EQ(r.Level().number, 1252.3);
  EXPECT_EQ(r.Tailwater().number, 1180.05);
  // Tabs are blanks; asterisks (a value too wide for its field) are no number.
  const RoutingRow& tabs = t.values[1];
  EXPECT_EQ(tabs.Time().number, 1.75);
  EXPECT_EQ(tabs.Field(2).number, 21.0);
  EXPECT_FALSE(tabs.Field(3).blank);
  EXPECT_FALSE(tabs.Field(3).number.has_value());
  EXPECT_EQ(tabs.Field(3).Or0(), 0.0);
  // A short row: the fields beyond it are blank and the row does not reach their columns.
  const RoutingRow& cut = t.values[2];
  EXPECT_EQ(cut.Field(2).number, 19.5);
  EXPECT_TRUE(cut.Level().blank);
  EXPECT_FALSE(cut.Reaches(21));
  // The last line of the listing is never a whole row; a blank line before it ends the table.
  EXPECT_TRUE(t.endsListing);
  EXPECT_EQ(t.WholeRows(), 2u);
  std::vector<std::string> ended = lines;
  ended.push_back("");
  EXPECT_EQ(ReadRoutingTable(ended).WholeRows(), 3u);
}

// The run summary's scan trims every field and line by the one rule: a tab after an echoed
// card value, after ENDTABLE or around a routing field reads as a blank.
TEST(ListingSummaryScan, TabsAreBlanks) {
  const std::vector<std::string> plain = {
      " PSpINLET  1         1         5.0",
      " ASSURFACE 1A",
      "           0.0       1252.5",
      " ENDTABLE",
      " CRESTPRFL",
      "           0.0       1253.0",
      " ENDTABLE",
      "Hydrograph Routing",
      "      (hr)",
      "      0.00       1.0       2.5     4.125",
      "      1.00       1.0       3.2       5.5",
      "",
      "Outflow peaked at      10.00 hours with  1193.6715 cfs at an elevation of    1252.30 feet.",
  };
  std::vector<std::string> tabbed = plain;
  tabbed[0] += "\t";
  tabbed[2] += "\t";
  tabbed[3] += "\t";
  tabbed[6] = " ENDTABLE\t\t";
  tabbed[10] = "      1.00\t      1.0       3.2       5.5\t";
  DamSummaryEntries a, b;
  double ma = 0, mb = 0;
  ASSERT_TRUE(ScanListingSummary(plain, a, ma));
  ASSERT_TRUE(ScanListingSummary(tabbed, b, mb));
  EXPECT_EQ(a, b);
  EXPECT_EQ(b[2], "5.0");
  EXPECT_EQ(b[3], "1252.5");
  EXPECT_EQ(b[6], "1253.0");
  EXPECT_EQ(b[14], "5.5");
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
  EXPECT_EQ(RowTexts(second), (std::vector<std::string>{"2", "3"}));
  EXPECT_EQ(second.end, lines.size());
  EXPECT_FALSE(ReadRoutingTable(lines, second.end).headingFound);
  EXPECT_FALSE(ReadRoutingTable(lines, 99).headingFound);
}

}  // namespace
}  // namespace orvane::exchange
