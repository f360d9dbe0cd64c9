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
      // A listing that ends inside its routing table was cut short: its last line is no row.
      {"at the end, with its last line end",
       Table("\r\n", row1 + "\r\n" + row2 + "\r\n"),
       true,
       true,
       {row1}},
      {"at the end, without it", Table("\r\n", row1 + "\r\n" + row2), true, true, {row1}},
      {"a truncated row is no row", Table("\r\n", row1 + "\r\n      0.2"), true, true, {row1}},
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
      // The line after the last row; a damaged row left out is still passed.
      EXPECT_EQ(t.end, 7 + c.rows.size() + (t.damage ? 1 : 0)) << c.what;
    }
  }
}

// Each row read once into its ten fields: the time, the seven discharges, the reservoir and
// tailwater levels; a blank field and a field the row does not reach told apart. Only whole
// rows are handed on: a row with tabs in place of its blanks or asterisks in a field, and the
// listing's last line when the rows run to it, are left out and the first such line noted.
TEST(ListingRoutingTable, RowsByField) {
  const std::string full =
      "      1.50    20.000     0.500    11.250     0.000    -2.500     0.125    31.875   1252.30"
      "   1180.05";
  const std::vector<std::string> lines = {"Hydrograph Routing",
                                          "(hr)",
                                          full,
                                          "      1.75\t   21.0\t     40.0",
                                          "      1.90    21.0    ******",
                                          "      2.00    19.5",
                                          "      2.25    19.0"};
  const RoutingTable t = ReadRoutingTable(lines);
  ASSERT_EQ(t.values.size(), 2u);
  EXPECT_EQ(t.damage.line, 4u);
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
  // A short row (a listing without tailwater): the fields beyond it are blank and the row does
  // not reach their columns.
  const RoutingRow& shorter = t.values[1];
  EXPECT_EQ(shorter.Field(2).number, 19.5);
  EXPECT_TRUE(shorter.Level().blank);
  EXPECT_FALSE(shorter.Reaches(21));
  // The last line of the listing is never a whole row; a blank line before it ends the table.
  EXPECT_TRUE(t.endsListing);
  std::vector<std::string> ended = lines;
  ended.push_back("");
  EXPECT_EQ(ReadRoutingTable(ended).values.size(), 3u);
  EXPECT_EQ(ReadRoutingTable(ended).damage.line, 4u);
  ended.erase(ended.begin() + 3, ended.begin() + 5);
  EXPECT_FALSE(ReadRoutingTable(ended).damage);
}

// The run summary's scan trims every field and line by the one rule: a tab after an echoed
// card value or after ENDTABLE reads as a blank. A routing row, which the simulator writes with
// blanks only, is not whole with a tab in it: the scan stops there.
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
  DamSummaryEntries a, b;
  double ma = 0, mb = 0;
  ASSERT_TRUE(ScanListingSummary(plain, a, ma));
  ASSERT_TRUE(ScanListingSummary(tabbed, b, mb));
  EXPECT_EQ(a, b);
  EXPECT_EQ(b[2], "5.0");
  EXPECT_EQ(b[3], "1252.5");
  EXPECT_EQ(b[6], "1253.0");
  EXPECT_EQ(b[14], "5.5");
  tabbed[10] = "      1.00\t      1.0       3.2       5.5\t";
  DamSummaryEntries c;
  EXPECT_FALSE(ScanListingSummary(tabbed, c, mb));
  EXPECT_TRUE(c[14].empty());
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
  EXPECT_EQ(RowTexts(second), (std::vector<std::string>{"2"}));  // "3" ends the listing
  EXPECT_EQ(second.damage.line, lines.size());
  EXPECT_EQ(second.end, lines.size());
  EXPECT_FALSE(ReadRoutingTable(lines, second.end).headingFound);
  EXPECT_FALSE(ReadRoutingTable(lines, 99).headingFound);
}

}  // namespace
}  // namespace orvane::exchange
