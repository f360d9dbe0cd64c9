// OrvaneSim end to end on the example projects and on decks built to break it: the listing, the
// breach progression table and the breach erosion details are read back and checked against
// continuity, the sum of the outflow components, monotone breach growth and the result
// sentences.
#include <gtest/gtest.h>
#include <sched.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "testsupport/testsupport.h"

namespace {

namespace fs = std::filesystem;
using Lines = std::vector<std::string>;
using orvane::testing::ReadFile;
using orvane::testing::ReadLines;
using orvane::testing::SplitLines;

const double kAcreFtPerCfsHour = 0.08264;

std::string Trim(std::string_view s) {
  size_t a = s.find_first_not_of(' ');
  if (a == std::string_view::npos) return "";
  size_t b = s.find_last_not_of(' ');
  return std::string(s.substr(a, b - a + 1));
}

// The number in columns [from, from + width) (1-based), or nullopt when blank or absent.
std::optional<double> Field(const std::string& line, int from, int width) {
  if (static_cast<int>(line.size()) < from) return std::nullopt;
  const std::string t = Trim(
      std::string_view(line).substr(static_cast<size_t>(from - 1), static_cast<size_t>(width)));
  if (t.empty()) return std::nullopt;
  double v = 0;
  const auto r = std::from_chars(t.data(), t.data() + t.size(), v);
  if (r.ec != std::errc() || r.ptr != t.data() + t.size()) return std::nullopt;
  return v;
}

double Num(const std::string& line, int from, int width) {
  const auto v = Field(line, from, width);
  EXPECT_TRUE(v.has_value()) << "no number at column " << from << " of: " << line;
  return v.value_or(std::nan(""));
}

// Number following `text` in a line (the value field sits directly after the text).
std::optional<double> After(const Lines& lines, const std::string& text, int width) {
  for (const auto& l : lines) {
    const size_t p = l.find(text);
    if (p == std::string::npos) continue;
    return Field(l, static_cast<int>(p + text.size()) + 1, width);
  }
  return std::nullopt;
}

bool Has(const Lines& lines, const std::string& text) {
  return std::any_of(lines.begin(), lines.end(),
                     [&](const std::string& l) { return l.find(text) != std::string::npos; });
}

int IndexOf(const Lines& lines, const std::string& text, int from = 0) {
  for (int i = from; i < static_cast<int>(lines.size()); ++i)
    if (lines[static_cast<size_t>(i)].find(text) != std::string::npos) return i;
  return -1;
}

struct SimRun {
  std::unique_ptr<orvane::testing::TempDir> dir;
  std::string name;
  Lines out, hct, bre;
  bool hasHct = false, hasBre = false;
};

// Runs OrvaneSim on a deck written into a fresh folder as NAME.OVC; `status` is the exit status
// the run must end with (1 for a run that stops on an error).
SimRun RunDeck(const std::string& name, const std::string& deck, int status = 0) {
  SimRun r;
  r.name = name;
  r.dir = std::make_unique<orvane::testing::TempDir>("orvane_route_e2e");
  const fs::path d = r.dir->path();
  orvane::testing::WriteFile(d / (name + ".OVC"), deck);
  const auto run =
      orvane::testing::RunProgram(fs::path(ORVANE_BIN_DIR) / "OrvaneSim", {name + ".OVC"}, d);
  EXPECT_EQ(run.status, status) << run.output;
  r.out = ReadLines(d / (name + ".OUT"));
  r.hasHct = fs::exists(d / (name + ".HCT"));
  r.hasBre = fs::exists(d / (name + ".BRE"));
  if (r.hasHct) r.hct = ReadLines(d / (name + ".HCT"));
  if (r.hasBre) r.bre = ReadLines(d / (name + ".BRE"));
  return r;
}

std::string ExampleDeck(const std::string& name) {
  return ReadFile(fs::path(ORVANE_SOURCE_DIR) / "examples" / name / (name + ".OVC"));
}

SimRun RunExample(const std::string& name) {
  return RunDeck(name, ExampleDeck(name));
}

// Replaces the first occurrence of `from` in a deck (the test fails when it is missing).
std::string Edit(std::string deck, const std::string& from, const std::string& to) {
  const size_t p = deck.find(from);
  EXPECT_NE(p, std::string::npos) << from;
  if (p != std::string::npos) deck.replace(p, from.size(), to);
  return deck;
}

// One row of the Hydrograph Routing table: ten 10-column fields (missing ones empty).
struct RoutingRow {
  std::string line;
  std::optional<double> f[11];  // f[1..10]
};

std::vector<RoutingRow> RoutingTable(const Lines& out) {
  std::vector<RoutingRow> rows;
  const int title = IndexOf(out, " Hydrograph Routing");
  if (title < 0) return rows;
  const int units = IndexOf(out, "(hr)", title);
  for (int i = units + 1; i < static_cast<int>(out.size()); ++i) {
    const std::string& l = out[static_cast<size_t>(i)];
    if (Trim(l).empty()) break;
    RoutingRow r;
    r.line = l;
    for (int k = 1; k <= 10; ++k) r.f[k] = Field(l, 10 * k - 9, 10);
    if (!r.f[1] || !r.f[2]) break;
    rows.push_back(r);
  }
  return rows;
}

// Pairs of a "Listing of Tabular Data-" table.
std::vector<std::pair<double, double>> Tabular(const Lines& out, const std::string& title) {
  std::vector<std::pair<double, double>> pairs;
  const int at = IndexOf(out, " Listing of Tabular Data-" + title);
  if (at < 0) return pairs;
  for (int i = at + 1; i < static_cast<int>(out.size()); ++i) {
    const std::string& l = out[static_cast<size_t>(i)];
    if (!Field(l, 2, 5)) break;
    for (int p = 0; p < 5; ++p) {
      const auto x = Field(l, 8 + 16 * p, 8), y = Field(l, 16 + 16 * p, 8);
      if (!x || !y) break;
      pairs.emplace_back(*x, *y);
    }
  }
  return pairs;
}

double InterpPairs(const std::vector<std::pair<double, double>>& t, double x) {
  for (size_t i = 1; i < t.size(); ++i) {
    if (t[i].first >= x) {
      const auto& a = t[i - 1];
      const auto& b = t[i];
      return a.second + (x - a.first) * (b.second - a.second) / (b.first - a.first);
    }
  }
  return std::nan("");
}

// Lowest crest elevation of the deck's CRESTPRFL rows.
double LowestCrest(const std::string& deck) {
  const Lines lines = SplitLines(deck);
  double low = 1e30;
  bool in = false;
  for (const auto& l : lines) {
    if (l.rfind("CRESTPRFL", 0) == 0) {
      in = true;
      continue;
    }
    if (in && l.rfind("ENDTABLE", 0) == 0) break;
    if (in) low = std::min(low, Num(l, 21, 10));
  }
  return low;
}

const char* kExamples[] = {"SampleDam", "MapleRun", "HeronLake", "GravelPit"};
const std::map<std::string, bool> kBreaches = {
    {"SampleDam", true}, {"MapleRun", false}, {"HeronLake", false}, {"GravelPit", true}};

TEST(OrvaneSimRun, EveryExampleRunsToTheEnd) {
  for (const char* name : kExamples) {
    SCOPED_TRACE(name);
    const SimRun r = RunExample(name);
    ASSERT_FALSE(r.out.empty());
    EXPECT_EQ(r.out.back(), "End of Run");
    EXPECT_EQ(r.out[r.out.size() - 2], "");
    EXPECT_EQ(r.out[r.out.size() - 3], "");
    EXPECT_FALSE(Has(r.out, "Fatal")) << name;
    EXPECT_FALSE(Has(r.out, "*****")) << name;  // no overflowing field, no fatal line
    const bool breach = kBreaches.at(name);
    EXPECT_EQ(r.hasHct, breach);
    EXPECT_EQ(r.hasBre, breach);
    EXPECT_EQ(Has(r.out, "Final breach width was"), breach);
  }
}

// Continuity through the routing table: the mean net inflow of every row, summed from the
// first row, equals the storage change read from the expanded volumes at the printed
// elevations.
TEST(OrvaneSimRun, RoutingTableConservesVolume) {
  for (const char* name : {"MapleRun", "HeronLake"}) {
    SCOPED_TRACE(name);
    const SimRun r = RunExample(name);
    ASSERT_FALSE(Has(r.out, "Numeric dampening"));
    const auto rows = RoutingTable(r.out);
    const auto vol = Tabular(r.out, "Expanded Volume");
    ASSERT_GT(rows.size(), 10u);
    ASSERT_GT(vol.size(), 10u);
    const double S0 = InterpPairs(vol, *rows[0].f[9]);
    double sum = 0;
    for (size_t i = 1; i < rows.size(); ++i) {
      const auto& a = rows[i - 1];
      const auto& b = rows[i];
      const double dt = *b.f[1] - *a.f[1];
      sum += (*a.f[2] + *b.f[2] - *a.f[8] - *b.f[8]) / 2 * dt * kAcreFtPerCfsHour;
      const double S = InterpPairs(vol, *b.f[9]);
      // Print rounding: 0.005 ft of elevation at both ends, at the pool's surface area.
      const double dz = 0.01;
      const double area =
          (InterpPairs(vol, *b.f[9] + dz) - InterpPairs(vol, *b.f[9] - dz)) / 2 / dz;
      const double area0 = (InterpPairs(vol, *rows[0].f[9] + dz) - S0) / dz;
      EXPECT_NEAR(S - S0, sum, 0.0051 * (area + area0) + 0.01 * i * 0.01 + 0.02)
          << "row " << i << ": " << b.line;
    }
  }
}

TEST(OrvaneSimRun, TotalOutflowIsTheSumOfItsParts) {
  for (const char* name : kExamples) {
    SCOPED_TRACE(name);
    const SimRun r = RunExample(name);
    const auto rows = RoutingTable(r.out);
    ASSERT_GT(rows.size(), 5u);
    double peakIn = 0, peakOut = 0;
    for (const auto& row : rows) {
      // Fields 3 to 7 are the principal spillway, the auxiliary spillways and the embankment.
      double parts = 0;
      int count = 0;
      for (int k = 3; k <= 7; ++k)
        if (row.f[k]) {
          parts += *row.f[k];
          ++count;
        }
      ASSERT_TRUE(row.f[8].has_value()) << row.line;
      // Four decimals or fewer are printed: half a unit of the last place per field.
      const double unit = 0.0001 * std::pow(10.0, 4 - 3);  // at most three decimals lost
      if (count > 0) {
        EXPECT_NEAR(parts, *row.f[8], 0.5 * unit * (count + 1)) << row.line;
      }
      peakIn = std::max(peakIn, *row.f[2]);
      peakOut = std::max(peakOut, *row.f[8]);
    }
    if (!kBreaches.at(name)) {
      EXPECT_LE(peakOut, peakIn);
    }
  }
}

// The note on a tailwater held at the table's top comes from the listed outflows, not from the
// bisection's trial elevations (a 100-hour step tries elevations whose outflow passes the
// table's 19,500 cfs while no step's does), and prints the table's top in full.
TEST(OrvaneSimRun, TailwaterNoteFollowsTheListedOutflows) {
  const std::string note = "NOTE: Discharge exceeded maximum Tailwater table value.";
  const std::string deck = ExampleDeck("SampleDam");
  const SimRun longStep =
      RunDeck("LongStep", Edit(deck, "HYD       PMF       0.25", "HYD       PMF       100.0"));
  double peak = 0;
  for (const auto& row : RoutingTable(longStep.out)) peak = std::max(peak, row.f[8].value_or(0));
  EXPECT_GT(peak, 5000);
  EXPECT_LT(peak, 19500);
  EXPECT_FALSE(Has(longStep.out, note));

  // The table cut at 11,000 cfs, below the run's peak outflow.
  const SimRun cut = RunDeck(
      "ShortTable",
      Edit(deck, "          114.0     15000.0   \r\n          116.0     19500.0   \r\n", ""));
  EXPECT_TRUE(Has(cut.out, note + " The maximum discharge (11000.0)"));
}

// A constant-step hydrograph whose step is blank, 0 or negative puts every ordinate at the start
// time: the run stops and names the field, instead of listing a flood without any outflow.
TEST(OrvaneSimRun, HydrographStepMustBeAboveZero) {
  const std::string deck = ExampleDeck("SampleDam");
  for (const char* step : {"          ", "0.0       ", "-0.25     "}) {
    SCOPED_TRACE(step);
    const SimRun r = RunDeck(
        "NoStep",
        Edit(deck, "HYD       PMF       0.25      ", "HYD       PMF       " + std::string(step)),
        1);
    EXPECT_TRUE(Has(r.out, " Reason--Required data is missing."));
    EXPECT_TRUE(Has(r.out, " Data----HYD: a time increment above zero (columns 21-30)."));
    EXPECT_TRUE(RoutingTable(r.out).empty());
  }
}

// A number field the card reader would take by its digits alone (a decimal comma "5,5" as 55, an
// exponent "1.5E3" as 1.53) stops the run naming the card and columns; a thousands separator
// reads as meant and runs.
TEST(OrvaneSimRun, FieldThatIsNotANumberStopsTheRun) {
  const std::string deck = ExampleDeck("SampleDam");
  const struct {
    std::string from, to, data;
  } cases[] = {
      {"0.1       5.0", "0.1       5,5", "card 4 (HCMODEL), columns 61-70: \"5,5\""},
      {"          1277.9    1887.2", "          1277.9    1.887E3",
       "card 7, row 2 of the HYD table, columns 31-40: \"1.887E3\""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.to);
    const SimRun r = RunDeck("Misread", Edit(deck, c.from, c.to), 1);
    EXPECT_TRUE(Has(r.out, " Reason--A number field does not hold a number."));
    EXPECT_TRUE(Has(r.out, " Data----" + c.data));
    EXPECT_TRUE(RoutingTable(r.out).empty());
  }
  const SimRun grouped = RunDeck(
      "Grouped", Edit(deck, "          1277.9    1887.2", "          1277.9    1,887.2"), 0);
  EXPECT_FALSE(RoutingTable(grouped.out).empty());

  // A spillway table given twice, a comment among the second one's rows: the row is named by its
  // table all the same.
  std::string maple = ExampleDeck("MapleRun");
  const std::size_t start = maple.find("ASSURFACE 1EAST");
  const std::size_t end = maple.find("ENDTABLE\r\n", start) + 10;
  const std::string first = "          -90.0     619.0     5.0       0.85      1";
  std::string again = maple.substr(start, end - start);
  again = Edit(again, first, first + "                   \r\n* a note");
  again = Edit(again, "          45.0      621.0", "          45,0      621.0");
  maple.insert(end, again);
  const SimRun repeated = RunDeck("Repeated", maple, 1);
  EXPECT_TRUE(
      Has(repeated.out, " Data----card 78, row 3 of the ASSURFACE table, columns 11-20: \"45,0\""));
}

// A principal spillway field the rating cannot use (a blank or zero count, length, diameter or
// n, a negative one, a box conduit without its height, a negative entrance loss) stops the run
// naming the card, the field and the value: the rating gave 0, negative or frictionless flows.
// So does a blank riser crest or hood outlet (taken as elevation 0), a low stage orifice crest
// below the riser invert, a fractional count, and a value no embankment or soil has (a negative
// slope, width, diameter, cover factor, erodibility or stress), by the same rule.
// A blank field with a default, and a zero or a large value where the model can use it, still
// run.
TEST(OrvaneSimRun, PrincipalSpillwayFieldOutOfRangeStopsTheRun) {
  const std::string sd = "PSpDATA   1    120  30                  0.013     100.5     99.0      SC";
  const std::string hl = "PSpDATA   1         24                  0.012     712.0     700.5     HD";
  const struct {
    const char* example;
    std::string from, to, reason, data;
  } cases[] = {
      {"SampleDam", sd, "PSpDATA   0    120  30                  0.013     100.5     99.0      SC",
       "A principal spillway value is out of range.",
       "PSpDATA: number of conduits \"0\" (columns 11-15) must be 1 or more."},
      {"SampleDam", sd, "PSpDATA        120  30                  0.013     100.5     99.0      SC",
       "Required data is missing.", "PSpDATA: number of conduits 1 or more."},
      {"SampleDam", sd, "PSpDATA   1    -100 30                  0.013     100.5     99.0      SC",
       "A principal spillway value is out of range.",
       "PSpDATA: conduit length \"-100\" (columns 16-20) must be above zero."},
      {"SampleDam", sd, "PSpDATA   1    120  0                   0.013     100.5     99.0      SC",
       "A principal spillway value is out of range.",
       "PSpDATA: conduit diameter \"0\" (columns 21-30) must be above zero."},
      {"SampleDam", sd, "PSpDATA   1    120  30                  -0.013    100.5     99.0      SC",
       "A principal spillway value is out of range.",
       "PSpDATA: conduit Manning's n \"-0.013\" (columns 41-50) must be above zero."},
      {"SampleDam", sd, "PSpDATA   1    120  2.5                 0.013     100.5     99.0      SR",
       "Required data is missing.", "PSpDATA: conduit height above zero."},
      {"SampleDam", "PSpINLET  0.5  ", "PSpINLET  -1.5 ",
       "A principal spillway value is out of range.",
       "PSpINLET: entrance loss coefficient \"-1.5\" (columns 11-20) must be 0 or more."},
      {"MapleRun", "1.5       3.0", "1.5       -3.0", "A principal spillway value is out of range.",
       "PSpINLET: low stage orifice width \"-3.0\" (columns 61-70) must be 0 or more."},
      {"HeronLake", hl, "PSpDATA   -1        24                  0.012     712.0     700.5     HD",
       "A principal spillway value is out of range.",
       "PSpDATA: number of conduits \"-1\" (columns 11-15) must be 1 or more."},
      {"HeronLake", hl, "PSpDATA   1         0                   0.012     712.0     700.5     HD",
       "A principal spillway value is out of range.",
       "PSpDATA: conduit diameter \"0\" (columns 21-30) must be above zero."},
      {"HeronLake", "1.0       0.9       B", "1.0       -2.5      B",
       "A principal spillway value is out of range.",
       "PSpHOOD: hood entrance loss coefficient \"-2.5\" (columns 61-70) must be 0 or more."},
      {"SampleDam", "8.0       115.0", "8.0            ", "Required data is missing.",
       "PSpINLET: crest elevation."},
      {"MapleRun", "618.0     612.0", "618.0     0    ",
       "A principal spillway value is out of range.",
       "PSpINLET: low stage orifice crest elevation \"0\" (columns 41-50) must be at or above "
       "the riser invert (609.00)."},
      {"SampleDam", "PSpDATA   1    ", "PSpDATA   1.5  ",
       "A principal spillway value is out of range.",
       "PSpDATA: number of conduits \"1.5\" (columns 11-15) must be a whole number."},
      {"HeronLake", "708.0     700.5", "708.0          ", "Required data is missing.",
       "PSpHOOD: outlet elevation."},
      // A hood's crest, its inlet invert: blank, it was the first structure elevation.
      {"HeronLake", "5.0       712.0", "5.0            ", "Required data is missing.",
       "PSpINLET: crest elevation."},
      {"HeronLake", "30.0      120.0", "30.0      -1   ",
       "A principal spillway value is out of range.",
       "PSpHOOD: length from bend to outlet \"-1\" (columns 21-30) must be 0 or more."},
      {"SampleDam", "UPSTREAM  3.0", "UPSTREAM  -1 ", "A data value is out of range.",
       "UPSTREAM: slope \"-1\" (columns 11-20) must be 0 or more."},
      {"SampleDam", "DAMCREST  14.0", "DAMCREST  -1  ", "A data value is out of range.",
       "DAMCREST: crest width \"-1\" (columns 11-20) must be 0 or more."},
      {"SampleDam", "DWNSTREAM 3.0", "DWNSTREAM -1 ", "A data value is out of range.",
       "DWNSTREAM: slope \"-1\" (columns 11-20) must be 0 or more."},
      {"SampleDam", "0.9       1", "-0.9      1", "A data value is out of range.",
       "DWNSTREAM: vegetal cover factor \"-0.9\" (columns 31-40) must be 0 or more."},
      {"SampleDam", "15        0.01", "15        -1  ", "A data value is out of range.",
       "DWNSTREAM: representative diameter \"-1\" (columns 61-70) must be 0 or more."},
      {"SampleDam", "1.0                 0.1       5.0", "-1.0                0.1       5.0",
       "A data value is out of range.",
       "HCMODEL: erodibility Kd \"-1.0\" (columns 31-40) must be 0 or more."},
      {"SampleDam", "0.1       5.0", "-0.1      5.0", "A data value is out of range.",
       "HCMODEL: critical shear stress \"-0.1\" (columns 51-60) must be 0 or more."},
      {"SampleDam", "0.1       5.0", "0.1       -5.0", "A data value is out of range.",
       "HCMODEL: advance coefficient \"-5.0\" (columns 61-70) must be 0 or more."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.to);
    const SimRun r = RunDeck("PsField", Edit(ExampleDeck(c.example), c.from, c.to), 1);
    std::string reason = " Reason--" + c.reason;
    reason.resize(59, ' ');
    EXPECT_TRUE(Has(r.out, reason));
    EXPECT_TRUE(Has(r.out, " Data----" + c.data));
    EXPECT_TRUE(RoutingTable(r.out).empty());
  }
  // Usable: no entrance loss, a blank one, a closed low stage orifice.
  for (const auto& [example, from, to] :
       {std::tuple{"SampleDam", "PSpINLET  0.5  ", "PSpINLET  0.0  "},
        std::tuple{"SampleDam", "PSpINLET  0.5  ", "PSpINLET       "},
        std::tuple{"MapleRun", "1.5       3.0", "1.5       0.0"},
        // A closed low stage orifice needs no crest above the invert; a straight hood (no
        // length from the bend); a blank hood weir coefficient (0.60); a sharp crest, a
        // non-erodible soil, bare ground; many conduits (the riser's weir controls them).
        std::tuple{"MapleRun", "612.0     1.5", "0         0.0"},
        std::tuple{"HeronLake", "30.0      120.0", "30.0      0    "},
        std::tuple{"HeronLake", "700.5     1.0", "700.5        "},
        std::tuple{"SampleDam", "DAMCREST  14.0", "DAMCREST  0   "},
        std::tuple{"SampleDam", "1.0                 0.1", "0                   0.1"},
        std::tuple{"SampleDam", "0.9       1", "0         1"},
        std::tuple{"SampleDam", "PSpDATA   1    ", "PSpDATA   99999"}}) {
    SCOPED_TRACE(to);
    const SimRun r = RunDeck("PsUsable", Edit(ExampleDeck(example), from, to), 0);
    EXPECT_FALSE(RoutingTable(r.out).empty());
  }
  // A hood's blank crest with the crest given on the STROUTE card: that crest is the inlet's.
  const SimRun stroute = RunDeck(
      "PsStroute",
      Edit(Edit(ExampleDeck("HeronLake"), "5.0       712.0", "5.0            "),
           "712.0     700.0     FEET", "712.0     700.0     712.0"),
      0);
  EXPECT_FALSE(RoutingTable(stroute.out).empty());
}

// A crest profile whose station goes back would count the segment between with a negative
// length and subtract its flow (a slip of 400 then 300 routes to the end with negative flow over
// the crest): the run stops when the profile is read and names the point. An auxiliary
// spillway's profile likewise (two stations swapped raised its rating by 62 %).
TEST(OrvaneSimRun, CrestStationsMustNotDecrease) {
  const struct {
    const char* example;
    const char* from;
    const char* to;
    const char* cause;
    const char* card = "CRESTPRFL";
  } cases[] = {
      {"MapleRun", "          0.0       621.0     5.0", "          50.0      621.0     5.0",
       "      ASSURFACE stations out of order: point     3 at      45.00 ft after      50.00 ft. "
       "The stations must increase.",
       "ASSURFACE"},
      {"SampleDam", "          510.0     125.4", "          300.0     125.4",
       "      CRESTPRFL stations out of order: point     6 at     300.00 ft after     400.00 ft. "
       "The stations must increase."},
      {"SampleDam", "          600.0     131.0", "          -600.0    131.0",
       "      CRESTPRFL stations out of order: point     8 at    -600.00 ft after     560.00 ft. "
       "The stations must increase."},
      {"GravelPit", "          400.0     422.0", "          -400.0    422.0",
       "      CRESTPRFL stations out of order: point     6 at    -400.00 ft after     360.00 ft. "
       "The stations must increase."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.example) + ": " + c.to);
    const SimRun r = RunDeck("Backwards", Edit(ExampleDeck(c.example), c.from, c.to), 1);
    EXPECT_TRUE(Has(r.out, c.cause));
    ASSERT_GE(r.out.size(), 1u);
    EXPECT_EQ(Trim(r.out.back()), "Reason--" + std::string(c.card) + " stations must increase.");
    EXPECT_TRUE(RoutingTable(r.out).empty());
  }
}

// A drawdown target the pool never reaches (below the principal spillway's crest) or that lies
// above the pool when the drawdown begins has no elapsed time: the listing says which, and gives
// no "Drawdown to elevation" line for the graph to draw (the end of the run, or a negative time,
// stood there).
TEST(OrvaneSimRun, DrawdownTargetNotReachedIsSaid) {
  const std::string deck = ExampleDeck("HeronLake");
  const std::string option = "DRAWDOWN  15        PERCENT   96";
  const struct {
    const char* to;
    const char* said;
  } cases[] = {
      {"DRAWDOWN  710       FEET      96",
       "The pool did not draw down to elevation   710.00 feet by the end of routing,"},
      {"DRAWDOWN  730       FEET      20",
       "The pool was already below elevation   730.00 feet when drawdown began."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.to);
    const SimRun r = RunDeck("Drawdown", Edit(deck, option, c.to));
    EXPECT_TRUE(Has(r.out, c.said));
    EXPECT_FALSE(Has(r.out, "Drawdown to elevation"));
    EXPECT_TRUE(Has(r.out, "Reservoir elevation of "));
  }
  // The example's own target is reached and timed.
  const SimRun example = RunExample("HeronLake");
  EXPECT_TRUE(Has(example.out, "Drawdown to elevation   715.69 feet"));
  // A percentage of 100 has the pool at its target at every step: the routing still goes on to
  // the pool's peak (it ended on the rising pool, at 720.48 ft, once the inflow had peaked).
  const SimRun all = RunDeck("Drawdown", Edit(deck, option, "DRAWDOWN  100       PERCENT   96"));
  for (const char* line : {"Maximum pool elevation was", "Outflow peaked at"}) {
    const auto at = [&](const Lines& out) {
      for (const std::string& l : out)
        if (l.find(line) != std::string::npos) return l;
      return std::string();
    };
    EXPECT_FALSE(at(all.out).empty()) << line;
    EXPECT_EQ(at(all.out), at(example.out));
  }
}

TEST(OrvaneSimRun, BreachFilesGrowMonotonically) {
  for (const char* name : {"SampleDam", "GravelPit"}) {
    SCOPED_TRACE(name);
    const SimRun r = RunExample(name);
    ASSERT_GT(r.hct.size(), 5u);
    ASSERT_GT(r.bre.size(), 5u);
    EXPECT_EQ(Trim(r.hct[0]), "Breach Progression Table");
    EXPECT_EQ(Trim(r.bre[0]), "Breach Erosion Details");
    double station = 1e30, base = 1e30;
    for (size_t i = 4; i < r.hct.size(); ++i) {
      const std::string& l = r.hct[i];
      const double s = Num(l, 25, 12), b = Num(l, 37, 12);
      EXPECT_LE(s, station) << l;
      EXPECT_LE(b, base) << l;
      const double code = Num(l, 49, 8);
      EXPECT_TRUE(code == 0 || code == 1) << l;
      EXPECT_EQ(l.substr(56, 4), "    ");
      station = s;
      base = b;
    }
    double width = -1;
    for (size_t i = 4; i < r.bre.size(); ++i) {
      const std::string& l = r.bre[i];
      const double lo = Num(l, 13, 12), hi = Num(l, 25, 12), center = Num(l, 37, 12),
                   w = Num(l, 49, 12);
      EXPECT_GE(w, width) << l;
      EXPECT_NEAR(hi - lo, w, 0.011) << l;
      EXPECT_NEAR((lo + hi) / 2, center, 0.011) << l;
      width = w;
    }
    // Both files start at the breach start, which the listing reports.
    EXPECT_EQ(r.bre[4].substr(0, 12), r.hct[4].substr(0, 12));
    const auto start = After(r.out, "exceeded 100% of allowable at", 10);
    ASSERT_TRUE(start.has_value());
    EXPECT_DOUBLE_EQ(*start, Num(r.hct[4], 1, 12));
    // The routing table marks the start row.
    const auto rows = RoutingTable(r.out);
    const auto it = std::find_if(rows.begin(), rows.end(), [](const RoutingRow& row) {
      return row.line.size() > 100 && row.line.substr(100) == "<-SurfFail";
    });
    ASSERT_NE(it, rows.end());
    EXPECT_DOUBLE_EQ(*it->f[1], *start);
  }
}

TEST(OrvaneSimRun, RatingTableTotalIsTheSumAndNeverFalls) {
  struct Case {
    const char* name;
    int first, last, total;  // 12-column fields summed, and the total's field
  };
  // SampleDam: elevation, principal spillway, overtop, total, tailwater.
  // MapleRun: elevation, principal spillway, two auxiliary spillways, blank, overtop, total, TW.
  for (const Case c :
       {Case{"SampleDam", 2, 3, 4}, Case{"MapleRun", 2, 6, 7}, Case{"GravelPit", 2, 3, 4}}) {
    SCOPED_TRACE(c.name);
    const SimRun r = RunExample(c.name);
    const int at = IndexOf(r.out, "Spillway and Overtop Discharge Rating");
    ASSERT_GE(at, 0);
    const int first = at + (std::string(c.name) == "MapleRun" ? 2 : 3);
    double prev = -1;
    int rows = 0;
    for (int i = first; i < static_cast<int>(r.out.size()); ++i) {
      const std::string& l = r.out[static_cast<size_t>(i)];
      if (!Field(l, 1, 12)) break;
      double parts = 0;
      int n = 0;
      for (int k = c.first; k <= c.last; ++k)
        if (const auto v = Field(l, 12 * k - 11, 12)) {
          parts += *v;
          ++n;
        }
      const double total = Num(l, 12 * c.total - 11, 12);
      EXPECT_NEAR(parts, total, 0.5e-3 * (n + 1)) << l;
      EXPECT_GE(total, prev) << l;
      prev = total;
      ++rows;
    }
    EXPECT_GT(rows, 100);
  }
}

TEST(OrvaneSimRun, ResultSentencesMatchTheTables) {
  for (const char* name : kExamples) {
    SCOPED_TRACE(name);
    const std::string deck = ExampleDeck(name);
    const SimRun r = RunDeck(name, deck);
    const auto rows = RoutingTable(r.out);
    ASSERT_FALSE(rows.empty());
    double maxE = -1e30, maxIn = 0, maxOut = 0, tIn = 0, tOut = 0, eOut = 0;
    for (const auto& row : rows) {
      maxE = std::max(maxE, *row.f[9]);
      if (*row.f[2] >= maxIn) {  // the last point of the largest flow
        maxIn = *row.f[2];
        tIn = *row.f[1];
      }
      if (*row.f[8] > maxOut) {  // the first of equal outflows
        maxOut = *row.f[8];
        tOut = *row.f[1];
        eOut = *row.f[9];
      }
    }
    EXPECT_EQ(After(r.out, "Maximum pool elevation was ", 10).value_or(-1), maxE);
    EXPECT_EQ(After(r.out, " Inflow peaked at ", 10).value_or(-1), tIn);
    const Lines::const_iterator inflow = std::find_if(
        r.out.begin(), r.out.end(), [](auto& l) { return l.rfind(" Inflow peaked at ", 0) == 0; });
    ASSERT_NE(inflow, r.out.end());
    EXPECT_NEAR(Num(*inflow, 41, 10), maxIn, 1e-9);
    const auto out = std::find_if(r.out.begin(), r.out.end(),
                                  [](auto& l) { return l.rfind("Outflow peaked at ", 0) == 0; });
    ASSERT_NE(out, r.out.end());
    EXPECT_EQ(Num(*out, 19, 10), tOut);
    EXPECT_NEAR(Num(*out, 41, 10), maxOut, 1e-9);
    EXPECT_EQ(Num(*out, 75, 10), eOut);
    const double crest = LowestCrest(deck);
    const auto head = After(r.out, "Maximum overtopping head was ", 10);
    EXPECT_EQ(head.has_value(), maxE > crest);
    if (head) {
      EXPECT_NEAR(*head, maxE - crest, 0.0051);
    }
    EXPECT_EQ(Has(r.out, "Total duration of flow over top of dam:"), maxE > crest);
  }
}

// A hydrograph with leading and trailing zeros on a dam that breaches: after the last positive
// ordinate the routing receives the 0 cfs the table lists, the volume balance of the whole run
// closes as on any other deck, and the run ends on its end test, long before the step capacity
// (ten steps per ordinate).
TEST(OrvaneSimRun, InflowAfterTheLastOrdinateIsTheListedZero) {
  std::string deck = ExampleDeck("SampleDam");
  const size_t from = deck.find("HYD       PMF");
  const size_t to = deck.find("ENDTABLE", from);
  ASSERT_NE(to, std::string::npos);
  const double flows[] = {0,    0,    0,    200, 700, 1800, 3600, 6000, 8400, 10000, 8400,
                          6000, 3600, 1800, 700, 300, 150,  75,   12,   0,    0};
  std::string table = "HYD       PMF       0.25      0.0       0C        \r\n";
  for (size_t k = 0; k < std::size(flows); k += 5) {
    std::string row(20, ' ');
    for (size_t j = k; j < std::min(k + 5, std::size(flows)); ++j) {
      std::string v = std::to_string(static_cast<int>(flows[j])) + ".0";
      row += v + std::string(10 - v.size(), ' ');
    }
    table += row + "\r\n";
  }
  deck.replace(from, to - from, table);
  const SimRun r = RunDeck("TrailingZeros", deck);
  ASSERT_TRUE(Has(r.out, "Final breach width was"));
  EXPECT_EQ(r.out.back(), "End of Run");
  const auto rows = RoutingTable(r.out);
  ASSERT_GT(rows.size(), 20u);
  EXPECT_LT(rows.size(), 10 * std::size(flows));

  // Every row after the one that lists 12 cfs lists 0 cfs.
  size_t last = 0;
  for (size_t i = 0; i < rows.size(); ++i)
    if (*rows[i].f[2] == 12) last = i;
  ASSERT_GT(last, 0u);
  for (size_t i = last + 1; i < rows.size(); ++i) EXPECT_EQ(*rows[i].f[2], 0) << rows[i].line;

  // Continuity over the whole run: inflow minus outflow volume against the storage change
  // read from the expanded table at the first and last elevations.
  ASSERT_FALSE(Has(r.out, "Numeric dampening"));
  const auto vol = Tabular(r.out, "Expanded Volume");
  ASSERT_GT(vol.size(), 10u);
  double sum = 0;
  for (size_t i = 1; i < rows.size(); ++i) {
    const auto& a = rows[i - 1];
    const auto& b = rows[i];
    sum += (*a.f[2] + *b.f[2] - *a.f[8] - *b.f[8]) / 2 * (*b.f[1] - *a.f[1]) * kAcreFtPerCfsHour;
  }
  const double zA = *rows.front().f[9], zB = *rows.back().f[9];
  const double dz = 0.01;
  const double areaA = (InterpPairs(vol, zA + dz) - InterpPairs(vol, zA)) / dz;
  const double areaB = (InterpPairs(vol, zB + dz) - InterpPairs(vol, zB - dz)) / 2 / dz;
  EXPECT_NEAR(InterpPairs(vol, zB) - InterpPairs(vol, zA), sum,
              0.0051 * (areaA + areaB) + 0.0001 * rows.size() + 0.02);
}

// A flood far beyond a storage table whose top rows hold the same volume: the bracket of the
// elevation search stays finite and the run ends normally.
TEST(OrvaneSimRun, FlatToppedStorageTableStillEnds) {
  std::string deck = ExampleDeck("MapleRun");
  deck = Edit(deck, "635.0               2000.0", "635.0               1530.0");
  deck = Edit(deck, "MR-100YR  0.25", "MR-100YR  0.25");
  for (const char* q : {"2010.0", "2080.0", "2040.0"})
    deck = Edit(deck, std::string(q) + "    ", "900000.0  ");
  const SimRun r = RunDeck("FlatTop", deck);
  ASSERT_FALSE(r.out.empty());
  EXPECT_EQ(r.out.back(), "End of Run");
}

// An auxiliary spillway whose surveyed profile defeats the water-surface profile iteration:
// the run ends with the convergence message, never hangs, and reports no results.
TEST(OrvaneSimRun, ProfileIterationFailureEndsWithTheConvergenceMessage) {
  const std::string deck =
      ReadFile(fs::path(ORVANE_SOURCE_DIR) / "sim/breach/tests/fixtures" / "spike_spillway.OVC");
  const SimRun r = RunDeck("Spike", deck, 1);
  ASSERT_GE(r.out.size(), 4u);
  EXPECT_EQ(r.out.back(),
            "***** Fatal Convergence Error in QHead routine (called by WspVrt in Route). *****");
  EXPECT_EQ(r.out[r.out.size() - 2], "");
  EXPECT_FALSE(Has(r.out, "End of Run"));
  EXPECT_FALSE(Has(r.out, "peaked at"));
}

// A routing that cannot converge because of the input names what the user can mend: a
// constant-step hydrograph marked as one time and flow a row takes its times from the first
// flow column, which falls after the fourth row (6930.7 then 6374.1 "hours"). (A crest profile
// whose stations go back stops the run when it is read: CrestStationsMustNotDecrease.)
TEST(OrvaneSimRun, ConvergenceStopNamesItsCause) {
  const SimRun r =
      RunDeck("Backwards", Edit(ExampleDeck("SampleDam"), "0.0       0C", "0.0       0V"), 1);
  ASSERT_GE(r.out.size(), 2u);
  EXPECT_EQ(r.out[r.out.size() - 2],
            "***** Fatal Convergence Error in QHead routine (called by WspVrt in Route). *****");
  EXPECT_EQ(
      r.out.back(),
      "      Hydrograph times go backwards: point     5 at   6374.100 hr after   6930.700 hr. "
      "The times must increase.");
}

// Drawdown on no inflow with a drawdown time shorter than one step: the elevation at the
// drawdown time is the first step's, never an unrouted element; a variable-increment deck
// without a nominal step takes 0.5 h for its end test and results.
TEST(OrvaneSimRun, DrawdownResultIndexStaysInsideTheRoutedSteps) {
  std::string deck;
  bool rows = false;
  for (const auto& l : SplitLines(ExampleDeck("HeronLake"))) {
    if (l.rfind("HYD", 0) == 0) rows = true;
    if (l.rfind("ENDTABLE", 0) == 0) rows = false;
    if (rows && l.rfind("HYD", 0) != 0) continue;  // no inflow
    deck += l + "\r\n";
  }
  deck = Edit(deck, "PERCENT   96", "PERCENT   0.2");
  deck = Edit(deck, "STROUTE   712.0", "STROUTE   726.0");
  const SimRun r = RunDeck("Short", deck);
  ASSERT_EQ(r.out.back(), "End of Run");
  const auto e = After(r.out, "Reservoir elevation of ", 8);
  ASSERT_TRUE(e.has_value());
  EXPECT_GT(*e, 700.0);
  EXPECT_LE(*e, 726.0);

  std::string v = ExampleDeck("HeronLake");
  v = Edit(v, "HL-25YR   1.0       0.0       0C", "HL-25YR             0.0       0V");
  // Turn the constant-step rows into time and flow pairs.
  const Lines lines = SplitLines(v);
  std::string rebuilt;
  bool in = false;
  int t = 0;
  for (const auto& l : lines) {
    if (l.rfind("HYD", 0) == 0) {
      in = true;
      rebuilt += l + "\r\n";
      continue;
    }
    if (in && l.rfind("ENDTABLE", 0) == 0) in = false;
    if (in) {
      for (int c = 21; c <= 61; c += 10) {
        const auto q = Field(l, c, 10);
        if (!q) continue;
        std::string time = std::to_string(t++) + ".0";
        time.resize(10, ' ');
        rebuilt += std::string(10, ' ') + time + l.substr(static_cast<size_t>(c - 1), 10) + "\r\n";
      }
      continue;
    }
    rebuilt += l + "\r\n";
  }
  const SimRun rv = RunDeck("NoStep", rebuilt);
  ASSERT_EQ(rv.out.back(), "End of Run");
  EXPECT_FALSE(Has(rv.out, "*****"));
  EXPECT_TRUE(Has(rv.out, "Drawdown to elevation "));
}

// A drawdown run whose control file has no HYD card at all routes the drawdown on zero inflow
// at the default step of 0.5 h, as with a HYD card without rows: the sample dam's pool, started
// 9 ft above the principal-spillway crest, falls through the spillway, and the volume that
// leaves it is the storage it loses.
TEST(OrvaneSimRun, DrawdownWithoutHydCardRoutesOnZeroInflow) {
  std::string deck;
  bool hyd = false;
  for (const auto& l : SplitLines(ExampleDeck("SampleDam"))) {
    if (l.rfind("HYD", 0) == 0) hyd = true;
    const bool skip = hyd || l.rfind("HCMODEL", 0) == 0;
    if (hyd && l.rfind("ENDTABLE", 0) == 0) hyd = false;
    if (!skip) deck += l + "\r\n";
  }
  deck = Edit(deck, "OPTION    SIMPLE    EARTH     ",
              "OPTION    SIMPLE    EARTH               DRAWDOWN  50        PERCENT");
  deck = Edit(deck, "STROUTE   115.0", "STROUTE   124.0");
  ASSERT_EQ(deck.find("HYD"), std::string::npos);
  const SimRun r = RunDeck("NoHyd", deck);
  ASSERT_FALSE(r.out.empty());
  EXPECT_EQ(r.out.back(), "End of Run");
  EXPECT_TRUE(
      Has(r.out, "^^^^^ Warning -- Hydrograph delta-T not given. Defaulting to   0.50 hour."));
  EXPECT_TRUE(Has(r.out, "Drawdown to elevation "));
  const auto rows = RoutingTable(r.out);
  ASSERT_GT(rows.size(), 10u);
  EXPECT_EQ(*rows.front().f[9], 124.0);
  for (size_t i = 0; i < rows.size(); ++i) {
    EXPECT_EQ(*rows[i].f[2], 0) << rows[i].line;
    if (i == 0) continue;
    EXPECT_LE(*rows[i].f[9], *rows[i - 1].f[9]) << rows[i].line;
    EXPECT_LE(*rows[i].f[8], *rows[i - 1].f[8]) << rows[i].line;
  }
  EXPECT_LT(*rows.back().f[9], 123.0);
  EXPECT_GT(*rows.back().f[9], 115.0);  // never below the spillway crest

  // Volume balance: the outflow volume is the storage lost between the first and last rows.
  ASSERT_FALSE(Has(r.out, "Numeric dampening"));
  const auto vol = Tabular(r.out, "Expanded Volume");
  ASSERT_GT(vol.size(), 10u);
  double released = 0;
  for (size_t i = 1; i < rows.size(); ++i) {
    const auto& a = rows[i - 1];
    const auto& b = rows[i];
    released += (*a.f[8] + *b.f[8]) / 2 * (*b.f[1] - *a.f[1]) * kAcreFtPerCfsHour;
  }
  const double zA = *rows.front().f[9], zB = *rows.back().f[9];
  const double dz = 0.01;
  const double areaA = (InterpPairs(vol, zA + dz) - InterpPairs(vol, zA - dz)) / 2 / dz;
  const double areaB = (InterpPairs(vol, zB + dz) - InterpPairs(vol, zB - dz)) / 2 / dz;
  ASSERT_GT(released, 100.0);
  EXPECT_NEAR(InterpPairs(vol, zA) - InterpPairs(vol, zB), released,
              0.0051 * (areaA + areaB) + 0.0001 * rows.size() + 0.02);

  // The same run with a HYD card and no rows routes the same table.
  const std::string withCard = Edit(deck, "STROUTE", "HYD       NONE\r\nENDTABLE\r\nSTROUTE");
  const SimRun c = RunDeck("EmptyHyd", withCard);
  const auto cardRows = RoutingTable(c.out);
  ASSERT_EQ(cardRows.size(), rows.size());
  for (size_t i = 0; i < rows.size(); ++i) EXPECT_EQ(cardRows[i].line, rows[i].line);
}

// The routing evaluates the coming passes of a step, and of the damping that may follow it, ahead
// on several threads: a run confined to one processor (every pass in turn) writes the same
// listing, digit for digit, as a run on all of them. The sample dam without its breach stays
// overtopped for hours; the drawdown of the heron lake under a steady 500 cfs settles where the
// outflow over the crest matches the inflow, and there one step in five is damped.
TEST(OrvaneSimRun, OneProcessorAndAllWriteTheSameListing) {
  cpu_set_t all;
  CPU_ZERO(&all);
  ASSERT_EQ(sched_getaffinity(0, sizeof all, &all), 0);
  if (CPU_COUNT(&all) < 2) GTEST_SKIP() << "a single processor";
  cpu_set_t one;
  CPU_ZERO(&one);
  for (int c = 0; c < CPU_SETSIZE; ++c) {
    if (CPU_ISSET(c, &all)) {
      CPU_SET(c, &one);
      break;
    }
  }
  std::string steady = ExampleDeck("HeronLake");
  {
    const std::size_t from = steady.find("\n", steady.find("HYD ")) + 1;
    const std::size_t to = steady.find("ENDTABLE", from);
    ASSERT_NE(to, std::string::npos);
    std::string cards;
    for (int i = 0; i < 30; ++i)
      cards += std::string(20, ' ') + "500.0     500.0     500.0     500.0     500.0     \r\n";
    steady.replace(from, to - from, cards);
  }
  const std::pair<std::string, std::string> decks[] = {
      {"Overtopped", Edit(ExampleDeck("SampleDam"), "OPTION    SIMPLE    EARTH     \r",
                          "OPTION    SIMPLE    EARTH               NOBREACH\r")},
      {"Steady", steady}};
  for (const auto& [name, deck] : decks) {
    const SimRun many = RunDeck(name, deck);
    ASSERT_EQ(sched_setaffinity(0, sizeof one, &one), 0);  // the child inherits it
    const SimRun single = RunDeck(name, deck);
    ASSERT_EQ(sched_setaffinity(0, sizeof all, &all), 0);
    EXPECT_TRUE(Has(many.out, "Maximum overtopping head was")) << name << ": not overtopped";
    ASSERT_EQ(many.out.size(), single.out.size()) << name;
    for (std::size_t i = 0; i < many.out.size(); ++i) {
      // The banner's date and time lines.
      if (i < 3 && (Has({many.out[i]}, "Execution Date-") || Has({many.out[i]}, "Time-"))) continue;
      EXPECT_EQ(many.out[i], single.out[i]) << name << " line " << i + 1;
    }
  }
}

}  // namespace
