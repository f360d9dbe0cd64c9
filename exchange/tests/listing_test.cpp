// The routing table of the listing, as read from files with every line end, at the end of the
// file, and with its titles or rows cut.
#include "exchange/listing.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "exchange/text_input.h"
#include "testsupport/testsupport.h"

namespace orvane::exchange {
namespace {

using orvane::testing::RoutingRowOf;
using orvane::testing::TempDir;
using orvane::testing::WriteFile;

// The routing table's heading, titles and units line as the simulator writes them for a dam
// with a principal spillway and no auxiliary one (two blank lines after the heading).
const std::vector<std::string> kRoutingHeading = {
    "                                  Hydrograph Routing",
    "",
    "",
    "                        P.Spw.                                 OverTop    Total   Res. Surf "
    "Tailwater",
    "      Time    Inflow   Outflow                                 Outflow   Outflow  Elevation "
    "Elevation ",
    "      (hr)     (cfs)     (cfs)                                   (cfs)     (cfs)    (feet)    "
    "(feet)"};

// Two rows of that table as the simulator writes them: time, inflow, principal spillway,
// overtopping and total discharges, reservoir and tailwater levels.
const std::string kRow1 =
    "      0.00    20.000     0.000                                   0.000     0.000    115.00"
    "     99.00";
const std::string kRow2 =
    "      0.25    50.800     0.078                                   0.000     0.078    115.02"
    "     99.00";

// A listing with that heading after one line of echo, then `rest`.
std::string Table(const std::string& end, const std::string& rest) {
  std::string text = " Echo of the input" + end;
  for (const std::string& l : kRoutingHeading) text += l + end;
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
  const std::string& row1 = kRow1;
  const std::string& row2 = kRow2;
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

// The listing's tables end at a blank line, as the simulator ends them; what it writes after
// one is a heading or a sentence. A blank line (or a routing row without its time) that rows of
// the same table follow stands inside the table: the rows before it are read, and its line is
// named rather than the rows after it dropped unseen. Tables as the simulator writes them: the
// routing table of a dam with a principal spillway, the rating table, the stress table, the
// riprap flow table and the listed volume table.
TEST(ListingTables, ABlankLineInsideATableIsNamed) {
  const std::string& route1 = kRow1;
  const std::string& route2 = kRow2;
  const std::vector<std::string>& routing = kRoutingHeading;
  const std::vector<std::string> rating = {
      "            Spillway and Overtop Discharge Rating",
      "                Prin Spw    Overtop      Total     Tailwater",
      "   Elevation   Discharge   Discharge   Discharge   Elevation"};
  const std::string rate1 = "      100.00       0.000       0.000       0.000      100.00";
  const std::string rate2 = "      100.10       0.100       0.000       0.100      100.00";
  const std::vector<std::string> stress = {
      "                   Stress on Vegetated Embankment Slope (3.00H:1V)",
      "        Time        Max           Gross Stress              Effective Stress",
      "                   Disch      Value      % Allow       Value   Time Intgrl    % Allow",
      "        (hr)     (cfs/ft)     lb/sqft    (Percent)    lb/sqft   lb/sqft-hr   (Percent)"};
  const std::string stress1 =
      "        0.25        0.50      0.1000        10.0       0.1000      0.0100         1.0 ";
  const std::string stress2 =
      "        0.50        0.75      0.2000        20.0       0.2000      0.0300         3.0 ";
  const std::vector<std::string> riprap = {"         Flow on Riprapped Embankment Slope (3.00H:1V)",
                                           "                        Max.",
                                           "        Time         Discharge            Allowable",
                                           "        (hr)          (cfs/ft)            (percent)"};
  const std::string rip1 = "        0.25             0.500                10.0";
  const std::string rip2 = "        0.50             0.750                20.0";
  const std::vector<std::string> volume = {" Listing of Tabular Data-Expanded Volume"};
  const std::string vol1 =
      "     1   100.00    0.00  100.10    0.01  100.20    0.03  100.30    0.07  100.40    0.13";
  const std::string vol2 = "     6   100.50    0.20  100.60    0.29";
  using Lines = std::vector<std::string>;
  struct Reader {
    const char* what;
    Lines heading;
    std::string row1, row2;
    // The rows read and the damaged line.
    std::function<std::pair<std::size_t, std::size_t>(const Lines&)> read;
  };
  const std::vector<Reader> readers = {
      {"routing", routing, route1, route2,
       [](const Lines& l) {
         const RoutingTable t = ReadRoutingTable(l);
         return std::pair{t.values.size(), t.damage.line};
       }},
      {"rating", rating, rate1, rate2,
       [](const Lines& l) {
         const RatingTable t = ReadRatingTable(l);
         return std::pair{t.rows.size(), t.damage.line};
       }},
      {"stress", stress, stress1, stress2,
       [](const Lines& l) {
         const StressTable t = ReadStressTable(l);
         const OvertopFlow f = ReadOvertopFlow(l);
         EXPECT_EQ(f.time.size(), t.time.size());
         EXPECT_EQ(f.damage.line, t.damage.line);
         return std::pair{t.time.size(), t.damage.line};
       }},
      {"riprap", riprap, rip1, rip2,
       [](const Lines& l) {
         const RiprapTable t = ReadRiprapTable(l);
         const OvertopFlow f = ReadOvertopFlow(l);
         EXPECT_TRUE(f.riprap);
         EXPECT_EQ(f.time.size(), t.time.size());
         EXPECT_EQ(f.damage.line, t.damage.line);
         return std::pair{t.time.size(), t.damage.line};
       }},
      {"volume", volume, vol1, vol2,
       [](const Lines& l) {
         const ElevationPoints p = ReadVolumeTable(l, true);
         return std::pair{(p.value.size() + 4) / 5, p.damage.line};  // five pairs a row
       }},
  };
  for (const Reader& r : readers) {
    Lines head = {" OPTION    SIMPLE    " +
                  std::string(r.what == std::string("riprap") ? "RIPRAP" : "EARTH")};
    head.insert(head.end(), r.heading.begin(), r.heading.end());
    const std::size_t blank = head.size() + 2;  // the line of the blank after the first row
    struct Case {
      const char* what;
      Lines after;                // after the first row
      std::size_t rows, damaged;  // 0: none
    };
    const std::vector<Case> cases = {
        {"whole, ended as the simulator ends it", {r.row2, "", "", "End of Run"}, 2, 0},
        {"a blank line inside", {"", r.row2, "", "End of Run"}, 1, blank},
        {"two blank lines inside", {"", "  ", r.row2, "", "End of Run"}, 1, blank},
        {"a heading after the blank line", {"", rating[0], rate1, "", "End of Run"}, 1, 0},
    };
    for (const Case& c : cases) {
      Lines lines = head;
      lines.push_back(r.row1);
      lines.insert(lines.end(), c.after.begin(), c.after.end());
      const auto [rows, damaged] = r.read(lines);
      EXPECT_EQ(rows, c.rows) << r.what << ": " << c.what;
      EXPECT_EQ(damaged, c.damaged) << r.what << ": " << c.what;
    }
  }
  // A routing row without its time is a row that cannot be read whole: named, and the rows
  // after it still read.
  Lines lines = routing;
  lines.push_back(route1);
  lines.push_back(std::string(10, ' ') + route2.substr(10));
  lines.push_back(route2);
  lines.push_back("");
  const RoutingTable t = ReadRoutingTable(lines);
  EXPECT_EQ(RowTexts(t), (std::vector<std::string>{route1, route2}));
  EXPECT_EQ(t.damage.line, routing.size() + 2);
}

// Each row read once into its ten fields: the time, the seven discharges, the reservoir and
// tailwater levels; a blank field and a field the row does not reach told apart. Only whole
// rows are handed on: a row with tabs in place of its blanks or asterisks in a field, and the
// listing's last line when the rows run to it, are left out and the first such line noted.
TEST(ListingRoutingTable, RowsByField) {
  const std::string full =
      "      1.50    20.000     0.500    11.250     0.000    -2.500     0.125    31.875   1252.30"
      "   1180.05";
  const std::string rest = full.substr(30);  // the fields after the principal spillway's
  const std::vector<std::string> lines = {
      "Hydrograph Routing", "(hr)", full, "      1.75\t   21.000     0.600" + rest,
      "      1.90    21.000**********" + rest,
      // A table-rated principal spillway before the breach: no tailwater.
      "      2.00    19.500     0.400    11.250     0.000    -2.500     0.125    31.875   1252.10",
      "      2.25    19.000     0.300" + rest};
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
  // A row that ends after its level (a listing without tailwater): the tailwater is blank and
  // the row does not reach its columns.
  const RoutingRow& shorter = t.values[1];
  EXPECT_EQ(shorter.Field(2).number, 19.5);
  EXPECT_EQ(shorter.Level().number, 1252.1);
  EXPECT_TRUE(shorter.Tailwater().blank);
  EXPECT_TRUE(shorter.Reaches(90));
  EXPECT_FALSE(shorter.Reaches(91));
  // The last line of the listing is never a whole row; a blank line before it ends the table.
  EXPECT_TRUE(t.endsListing);
  std::vector<std::string> ended = lines;
  ended.push_back("");
  EXPECT_EQ(ReadRoutingTable(ended).values.size(), 3u);
  EXPECT_EQ(ReadRoutingTable(ended).damage.line, 4u);
  ended.erase(ended.begin() + 3, ended.begin() + 5);
  EXPECT_FALSE(ReadRoutingTable(ended).damage);
}

// A row the simulator always writes whole (time, inflow, total discharge and reservoir level in
// every row; a field, once begun, to its tenth column) that a listing holds cut short, or with
// one of those fields blank, is named and left out, and the rows after it read: no value of it
// is handed on, neither a blank read as 0 nor what is left of a field. The fields a real row may
// leave blank (a spillway the dam lacks, the tailwater of a table-rated principal spillway
// before the breach) and the breach marker after the fields keep a row whole.
TEST(ListingRoutingTable, ARowCutShortIsNamedAndLeftOut) {
  const std::string row =
      "      0.10    30.000     0.020                                   0.000     0.020    115.01"
      "     99.00";
  struct Case {
    const char* what;
    std::string text;
    bool whole;
  };
  const std::vector<Case> cases = {
      {"cut in the middle of the level", row.substr(0, 85), false},
      {"cut at the start of the level", row.substr(0, 80), false},
      {"cut in the middle of the total discharge", row.substr(0, 76), false},
      {"cut in the middle of the inflow", row.substr(0, 16), false},
      {"only its time", row.substr(0, 10), false},
      {"cut in the middle of the tailwater, at a digit", row.substr(0, 97), false},
      {"cut in the middle of the tailwater, at a blank", row.substr(0, 93), false},
      {"its level blank",
       RoutingRowOf({"0.10", "30.000", "0.020", "", "", "", "0.000", "0.020", "", "99.00"}), false},
      {"its total discharge blank",
       RoutingRowOf({"0.10", "30.000", "0.020", "", "", "", "0.000", "", "115.01", "99.00"}),
       false},
      {"a full row", row, true},
      {"three auxiliary spillways",
       RoutingRowOf(
           {"0.10", "30.000", "0.020", "1.5", "2.5", "3.5", "0.000", "7.520", "115.01", "99.00"}),
       true},
      {"no tailwater (a table-rated principal spillway)", row.substr(0, 90), true},
      {"no spillway: the spillways' and the overtopping fields blank",
       RoutingRowOf({"0.10", "30.000", "", "", "", "", "", "0.020", "115.01", "99.00"}), true},
      {"after the breach began, with its marker", row + "<-BrchInit", true},
      {"after the breach began, with a blank marker", row + std::string(10, ' '), true},
  };
  const std::size_t line = kRoutingHeading.size() + 2;  // the line of the case's row, from 1
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<std::string> lines = kRoutingHeading;
    lines.insert(lines.end(), {kRow1, c.text, kRow2, "", "End of Run"});
    const RoutingTable t = ReadRoutingTable(lines);
    EXPECT_EQ(t.damage.line, c.whole ? 0u : line);
    std::vector<double> times, levels;
    for (const RoutingRow& r : t.values) {
      times.push_back(r.Time().number.value_or(-1));
      levels.push_back(r.Level().number.value_or(-1));
    }
    if (c.whole) {
      EXPECT_EQ(times, (std::vector<double>{0.0, 0.1, 0.25}));
      EXPECT_EQ(levels, (std::vector<double>{115.0, 115.01, 115.02}));
    } else {
      EXPECT_EQ(times, (std::vector<double>{0.0, 0.25}));
      EXPECT_EQ(levels, (std::vector<double>{115.0, 115.02}));
    }
    EXPECT_EQ(t.end, lines.size() - 2);
  }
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
      "      0.00       1.0       2.5     4.125                           0.0     6.625   1252.00"
      "   1180.00",
      "      1.00       1.0       3.2       5.5                           0.0       8.7   1252.30"
      "   1180.00",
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
  tabbed[10] = plain[10].substr(0, 10) + "\t" + plain[10].substr(10) + "\t";
  DamSummaryEntries c;
  EXPECT_FALSE(ScanListingSummary(tabbed, c, mb));
  EXPECT_TRUE(c[14].empty());
}

// The scan's maxima of the slope tables and the routing table come from whole tables: a blank
// line that more rows follow stops the scan, the maxima unknown rather than those of the rows
// before it.
TEST(ListingSummaryScan, ABlankLineInsideATableStopsTheScan) {
  const std::vector<std::string> stress = {
      "                   Stress on Vegetated Embankment Slope (3.00H:1V)",
      "        Time        Max           Gross Stress              Effective Stress",
      "                   Disch      Value      % Allow       Value   Time Intgrl    % Allow",
      "        (hr)     (cfs/ft)     lb/sqft    (Percent)    lb/sqft   lb/sqft-hr   (Percent)",
      "        0.25        0.50      0.1000        10.0       0.1000      0.0100         1.0 ",
      "        0.50        0.75      0.2000        20.0       0.2000      0.0300         3.0 ",
      "",
      "Footnotes: * -- Maximum Gross Stress."};
  const std::vector<std::string> riprap = {"         Flow on Riprapped Embankment Slope (3.00H:1V)",
                                           "                        Max.",
                                           "        Time         Discharge            Allowable",
                                           "        (hr)          (cfs/ft)            (percent)",
                                           "        0.25             0.500                10.0",
                                           "        0.50             0.750                20.0",
                                           "",
                                           "End of Run"};
  std::vector<std::string> routing = kRoutingHeading;
  routing.insert(routing.end(), {kRow1, kRow2, "", "End of Run"});
  for (const auto& [what, whole, firstRow] :
       {std::tuple{"stress", stress, 4}, std::tuple{"riprap", riprap, 4},
        std::tuple{"routing", routing, 6}}) {
    DamSummaryEntries e;
    double max = 0;
    EXPECT_TRUE(ScanListingSummary(whole, e, max)) << what;
    std::vector<std::string> parted = whole;
    parted.insert(parted.begin() + firstRow + 1, "");
    EXPECT_FALSE(ScanListingSummary(parted, e, max)) << what;
  }
}

// An echoed inlet card with its crest blank leaves the crest N/A and the results after it read;
// a crest that is no number still stops the scan.
TEST(ListingSummaryScan, ABlankCrestLeavesTheResultsRead) {
  for (const auto& [crest, read] :
       {std::pair{"          ", true}, std::pair{"11x.0     ", false}}) {
    const std::vector<std::string> listing = {
        std::string(" PSpINLET  0.5       8.0       ") + crest,
        "Outflow peaked at       6.00 hours with  13285.032 cfs at an elevation of     124.60 "
        "feet.",
        "Maximum pool elevation was     127.92 feet."};
    DamSummaryEntries e;
    double max = 0;
    EXPECT_EQ(ScanListingSummary(listing, e, max), read) << crest;
    EXPECT_EQ(e[2], "") << crest;
    EXPECT_EQ(e[11], read ? "127.92" : "") << crest;
    if (read) {
      EXPECT_EQ(e[12], "13285.032");
    }
  }
}

// The listed volume table as the simulator writes it (I5 count, then pairs of F8.2 elevation and
// F8.2 volume): a row that cannot be read whole (asterisks where a value overflowed, letters, a
// tab, a field cut short, a row that is only its count, the listing's last line) is named and
// left out; the rows after it are read. No pair of a damaged row is taken, least of all as 0.
TEST(ListingVolumeTable, ADamagedRowIsNamedAndLeftOut) {
  const std::string heading = " Listing of Tabular Data-Expanded Volume";
  const std::string row1 =
      "     1   700.00    0.00  700.10    0.16  700.20    0.32  700.30    0.48  700.40    0.64";
  const std::string row3 = "    11   701.00    1.60  701.10    1.76";
  using Lines = std::vector<std::string>;
  struct Case {
    const char* what;
    std::string row2;
  };
  const std::vector<Case> cases = {
      {"a volume overflowed",
       "     6   700.50    0.80  700.60********  700.70    1.12  700.80    1.28  700.90    1.44"},
      {"an elevation that is no number",
       "     6   700.50    0.80  700.60    0.96  7OO.70    1.12  700.80    1.28  700.90    1.44"},
      {"a blank volume", "     6   700.50    0.80  700.60            700.70    1.12"},
      {"a tab in place of blanks", "     6\t700.50    0.80  700.60    0.96"},
      {"cut inside a volume", "     6   700.50    0.80  700.60    0."},
      {"cut inside an elevation", "     6   700.50    0.80  700"},
      {"its count alone", "     6"},
      {"a count that is no number", "     x   700.50    0.80  700.60    0.96"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const Lines lines = {"echo", heading, row1, c.row2, row3, "", "", "End of Run"};
    const ElevationPoints p = ReadVolumeTable(lines, true);
    EXPECT_TRUE(p.found);
    EXPECT_EQ(p.damage.line, 4u);
    EXPECT_EQ(p.elevation, (std::vector<double>{700.0, 700.1, 700.2, 700.3, 700.4, 701.0, 701.1}));
    EXPECT_EQ(p.value, (std::vector<double>{0.0, 0.16, 0.32, 0.48, 0.64, 1.6, 1.76}));
  }
  // Whole rows; the same rows with the listing ending on the last one, which is cut short.
  const Lines whole = {"echo", heading, row1, row3, "", "", "End of Run"};
  const ElevationPoints p = ReadVolumeTable(whole, true);
  EXPECT_FALSE(p.damage);
  EXPECT_EQ(p.value.size(), 7u);
  const ElevationPoints cut = ReadVolumeTable(Lines(whole.begin(), whole.begin() + 4), true);
  EXPECT_EQ(cut.damage.line, 4u);
  EXPECT_EQ(cut.value.size(), 5u);
}

// With a hood inlet the simulator sets the inlet up again for the rating table and writes its
// warnings right after the routing rows, before the blank line (as a run of HeronLake with the
// pipe's n below 0.005, or with its outlet above the inlet, writes them). A warning is no row: it
// ends the table without a notice. A row in its place that cannot be read whole is still named, as
// are rows after the warning and a warning that ends the listing (cut short).
TEST(ListingRoutingTable, AWarningAfterTheRowsEndsTheTable) {
  const std::string row1 =
      "     109.0    2.0000    3.0798                                  0.0000    3.0798    712.86"
      "    700.12";
  const std::string row2 =
      "     110.0    2.0000    3.0309                                  0.0000    3.0309    712.85"
      "    700.12";
  const std::vector<std::string> warning = {
      "^^^^^ Warning -- Principal Spillway pipe Manning's \"n\" of 0.004",
      "                 is less than 0.005.  Verification suggested."};
  const std::vector<std::string> rating = {
      "",
      "            Spillway and Overtop Discharge Rating",
      "                Prin Spw    Overtop      Total     Tailwater",
      "   Elevation   Discharge   Discharge   Discharge   Elevation",
      "      700.00      0.0000      0.0000      0.0000      700.00",
      ""};
  using Lines = std::vector<std::string>;
  const std::size_t first = kRoutingHeading.size() + 1;  // the line of row1, from 1
  struct Case {
    const char* what;
    Lines after;                     // after row1
    std::size_t rows, damaged, end;  // the line numbers from 1, the end from 0
  };
  const std::vector<Case> cases = {
      {"the warning after the rows", {row2, warning[0], warning[1]}, 2, 0, first + 1},
      {"a row overflowed in the warning's place",
       {row2, "     111.0    2.0000********", warning[0], warning[1]},
       2,
       first + 2,
       first + 2},
      {"a row without its time in the warning's place",
       {row2, "               2.0000    3.0000", warning[0], warning[1]},
       2,
       first + 2,
       first + 2},
      {"the inlet's range warning and its sentence",
       {row2, "^^^^^ Warning -- Hood Inlet data outside normal range:.",
        "                 Top of pipe elevation at outlet of     713.0 is greater than inlet "
        "invert,    712.0.",
        "", "  Hood Inlet Rating approximate for conditions less than full pipe flow."},
       2,
       0,
       first + 1},
      {"rows after the warning", {warning[0], warning[1], row2}, 1, first + 1, first},
      {"rows after the warning and a blank line",
       {warning[0], warning[1], "", row2},
       1,
       first + 1,
       first},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Lines lines = kRoutingHeading;
    lines.push_back(row1);
    lines.insert(lines.end(), c.after.begin(), c.after.end());
    lines.insert(lines.end(), rating.begin(), rating.end());
    const RoutingTable t = ReadRoutingTable(lines);
    EXPECT_EQ(t.values.size(), c.rows);
    EXPECT_EQ(t.damage.line, c.damaged);
    EXPECT_EQ(t.end, c.end);
    EXPECT_EQ(ReadRatingTable(lines).rows.size(), 1u);
  }
  Lines cut = kRoutingHeading;
  cut.insert(cut.end(), {row1, row2, warning[0]});
  EXPECT_EQ(ReadRoutingTable(cut).damage.line, cut.size());

  // The run summary's scan takes the table's maxima and counts the warning as a warning line.
  Lines listing = {"Warning: Elevation (  700.00) of zero storage"};
  listing.insert(listing.end(), kRoutingHeading.begin(), kRoutingHeading.end());
  listing.insert(listing.end(), {row1, row2, warning[0], warning[1]});
  listing.insert(listing.end(), rating.begin(), rating.end());
  listing.insert(listing.end(), {"", "End of Run"});
  DamSummaryEntries e;
  double max = 0;
  ASSERT_TRUE(ScanListingSummary(listing, e, max));
  EXPECT_EQ(e[13], "3.1");
  EXPECT_EQ(e[40], "2");
}

// Each table of a listing in turn, from the line after the one before.
TEST(ListingRoutingTable, FromALine) {
  const std::string row1 = RoutingRowOf({"1.00", "5.0", "", "", "", "", "", "5.0", "100.00"});
  const std::string row2 = RoutingRowOf({"2.00", "6.0", "", "", "", "", "", "6.0", "100.10"});
  const std::vector<std::string> lines = {"Hydrograph Routing", "(hr)", row1, "",
                                          "Hydrograph Routing", "(hr)", row2, row2};
  const RoutingTable first = ReadRoutingTable(lines);
  EXPECT_EQ(first.heading, 0u);
  EXPECT_EQ(first.end, 3u);
  const RoutingTable second = ReadRoutingTable(lines, first.end);
  EXPECT_EQ(second.heading, 4u);
  EXPECT_EQ(RowTexts(second), (std::vector<std::string>{row2}));  // the last ends the listing
  EXPECT_EQ(second.damage.line, lines.size());
  EXPECT_EQ(second.end, lines.size());
  EXPECT_FALSE(ReadRoutingTable(lines, second.end).headingFound);
  EXPECT_FALSE(ReadRoutingTable(lines, 99).headingFound);
}

// A listing that holds the simulator's error is the end of a run that stopped: whoever names it
// as damaged says so instead, with the error; any other file, and a listing cut short without
// an error, stays "Damaged at Line N".
TEST(StoppedRunNotice, AListingOfAStoppedRunIsNotDamaged) {
  const std::string inputError =
      " STROUTE             590.0     FEET\r\n ENDRUN\r\n\r\n\r\n Execution terminated.\r\n"
      " Reason--Must have Elev. to Start Routing.                 \r\n";
  const std::string spillwayError =
      " ASDATA    41\r\n\r\n ***** Error(105) - Last surface point did not reach\r\n"
      "          the Valley Floor.  Pass  Stopped.\r\n\r\n";
  const std::string cut = "  Hydrograph Routing\r\n  (hr)\r\n     1.00     5.0\r\n";
  struct Case {
    const char* file;
    std::string text;  // none: the file is not there
    std::string notice;
  } cases[] = {
      {"Run.OUT", inputError,
       "Run.OUT: the run stopped on an error: Must have Elev. to Start Routing."},
      {"Run.out", inputError,
       "Run.out: the run stopped on an error: Must have Elev. to Start Routing."},
      {"Run1_1.OUT", spillwayError,
       "Run1_1.OUT: the run stopped on an error: ***** Error(105) - Last surface point did not "
       "reach the Valley Floor. Pass Stopped."},
      {"Run.OUT", cut, "Run.OUT Damaged at Line 6"},
      {"Run.DG4", inputError, "Run.DG4 Damaged at Line 6"},
      {"Gone.OUT", "", "Gone.OUT Damaged at Line 6"},
  };
  for (const Case& c : cases) {
    TempDir dir;
    if (!c.text.empty()) WriteFile(dir / c.file, c.text);
    EXPECT_EQ(DamageNotice(dir / c.file, 6), c.notice) << c.file << " " << c.text;
  }
  // By the run's input file, as the graphs that read no listing of their own ask.
  TempDir dir;
  EXPECT_EQ(RunStoppedNotice((dir / "Run.OVC").string()), std::nullopt);
  WriteFile(dir / "Run.OUT", cut);
  EXPECT_EQ(RunStoppedNotice((dir / "Run.OVC").string()), std::nullopt);
  WriteFile(dir / "Run.OUT", inputError);
  EXPECT_EQ(RunStoppedNotice((dir / "Run.OVC").string()),
            "Run.OUT: the run stopped on an error: Must have Elev. to Start Routing.");
}

// The spillway simulator's stop on an inflow without discharge is told from its other stops:
// the spillway did not flow, by the listing of the deck's run.
TEST(SpillwayRunHadNoInflow, OnlyTheStopOnAnInflowWithoutDischarge) {
  const std::string noInflow =
      " ***** Message - ASSURFACE Reach  6: Zero Rooting Depth is defaulted to O.5 Ft.\r\n\r\n"
      "\r\n ***** Error - Hydrograph does not contain values greater than\r\n"
      "                   zero.  Cannot continue\r\n\r\n1VEXA.....Job Complete.\r\n";
  const std::string otherStop =
      " ***** Error(105) - Last surface point did not reach\r\n"
      "          the Valley Floor.  Pass  Stopped.\r\n\r\n";
  const std::string flowed = " VEXA Hydrograph provided.  Peak =     88.00 cfs at   6.50 hrs.\r\n";
  struct Case {
    std::string listing;  // empty: none
    bool noInflow;
  } cases[] = {{noInflow, true}, {otherStop, false}, {flowed, false}, {"", false}};
  for (const Case& c : cases) {
    TempDir dir;
    if (!c.listing.empty()) WriteFile(dir / "Run1_0.OUT", c.listing);
    EXPECT_EQ(SpillwayRunHadNoInflow((dir / "Run1_0.D2D").string()), c.noInflow) << c.listing;
  }
  EXPECT_FALSE(
      IsNoInflowStop("***** Error - No bottom width greater than zero on the BTMWIDTH "
                     "card. No integrity analysis is made."));
}

}  // namespace
}  // namespace orvane::exchange
