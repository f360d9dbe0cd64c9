// The spillway simulator's graph files as one block reader reads them: line ends, a file that
// ends inside a block or without a last line end, a count that is no number, the eroded-profile
// file's skipped title line.
#include "exchange/spillway_results.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "testsupport/testsupport.h"

namespace orvane::exchange {
namespace {

std::string Join(const std::vector<std::string>& lines, const std::string& end, bool lastEnd) {
  std::string t;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    t += lines[i];
    if (i + 1 < lines.size() || lastEnd) t += end;
  }
  return t;
}

// A point line: station in 1-10, elevation in 15-24.
std::string Point(const std::string& x, const std::string& y) {
  std::string l = x;
  l.resize(14, ' ');
  return l + y;
}

std::vector<double> Stations(const GraphBlock& b) {
  std::vector<double> v;
  for (const GraphPoint& p : b.points) v.push_back(p.station);
  return v;
}

TEST(SpillwayGraphFiles, BlocksUnderEveryLineEndAndEdge) {
  const std::vector<std::string> head = {"TITLE", "second", "third 1 2 3 4", "   2"};
  const std::vector<std::string> two = {"   2ROCK A", Point("10.0", "100.5"), Point("20.0", "99.0"),
                                        "   1", Point("30.0", "98.0")};
  struct Case {
    const char* what;
    std::vector<std::string> body;
    std::size_t blocks;
    bool complete;
    std::vector<std::size_t> points;  // points read of each block
  };
  const std::vector<Case> cases = {
      {"two whole blocks", two, 2, true, {2, 1}},
      {"the file ends inside the second block",
       {"   2ROCK A", Point("10.0", "100.5"), Point("20.0", "99.0"), "   3", Point("30.0", "98")},
       1,
       false,
       {2}},
      {"asterisks in a point end the reading before its block",
       {"   1", Point("10.0", "1"), "   2", Point("5", "5"), Point("*******", "6"), "   1",
        Point("7", "7")},
       1,
       false,
       {1}},
      {"a tab in a point", {"   1", "      10.0\t100.5"}, 0, false, {}},
      {"a count beyond a whole number ends the reading",
       {"   1", Point("10.0", "1"), "1E10", "   1", Point("5", "5")},
       1,
       false,
       {1}},
      {"a negative count ends the reading", {"  -1", Point("1", "1")}, 0, false, {}},
      {"a count rounded half to even", {" 1.5", Point("1", "1"), Point("2", "2")}, 1, true, {2}},
      {"no blocks", {}, 0, true, {}},
  };
  for (const char* end : {"\r\n", "\n", "\r"}) {
    for (bool lastEnd : {true, false}) {
      for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.what) + (lastEnd ? "" : ", no last line end") + ", end " +
                     (end[0] == '\n' ? "LF"
                      : end[1]       ? "CR LF"
                                     : "CR"));
        testing::TempDir dir;
        std::vector<std::string> lines = head;
        lines.insert(lines.end(), c.body.begin(), c.body.end());
        testing::WriteFile(dir.path() / "R.DG1", Join(lines, end, lastEnd));
        const auto f = ReadProfileGraphFile(dir.path() / "R.DG1", true);
        ASSERT_TRUE(f.has_value());
        EXPECT_EQ(f->headings, head);
        EXPECT_EQ(f->complete, c.complete);
        ASSERT_EQ(f->blocks.size(), c.blocks);
        for (std::size_t b = 0; b < c.blocks; ++b)
          EXPECT_EQ(f->blocks[b].points.size(), c.points[b]) << "block " << b;
      }
    }
  }
  // The first case's values: the name of 5-16, the station of 1-10, the elevation of 15-24.
  testing::TempDir dir;
  std::vector<std::string> lines = head;
  lines.insert(lines.end(), two.begin(), two.end());
  // The existing-profile file's line 4 holds the first material's name, no count: no damage.
  lines[3] = "Fat Clay";
  testing::WriteFile(dir.path() / "R.DG5", Join(lines, "\r\n", true));
  const auto f = ReadProfileGraphFile(dir.path() / "R.DG5", false);
  ASSERT_TRUE(f.has_value());
  EXPECT_FALSE(f->damage);
  testing::WriteFile(dir.path() / "T.DG1", Join(lines, "\r\n", true));
  EXPECT_EQ(ReadProfileGraphFile(dir.path() / "T.DG1", true)->damage.line, 4u);
  EXPECT_EQ(f->blocks[0].name, "ROCK A");
  EXPECT_EQ(f->blocks[0].count, 2);
  EXPECT_EQ(Stations(f->blocks[0]), (std::vector<double>{10.0, 20.0}));
  EXPECT_EQ(f->blocks[0].points[0].elevation, 100.5);
  EXPECT_EQ(f->blocks[1].points[0].elevation, 98.0);
  // Fewer than four lines: no file; a missing file: none either.
  testing::WriteFile(dir.path() / "S.DG1", "a\r\nb\r\nc\r\n");
  EXPECT_FALSE(ReadProfileGraphFile(dir.path() / "S.DG1", true).has_value());
  EXPECT_FALSE(ReadProfileGraphFile(dir.path() / "missing.DG1", true).has_value());
}

TEST(SpillwayGraphFiles, ErodedProfilesSkipTheThirdHeadAndReadTheLastTenCharacters) {
  testing::TempDir dir;
  // Three headings, two blocks, the title line, a third block; elevations end the lines.
  testing::WriteFile(dir.path() / "R.DG6",
                     "H1\nH2\nH3\n   1\n      10.0        5.0     101.25\n   1\n"
                     "      20.0     102.5\nGEOLOGY TITLE\n   2\n      30.0\n      40.0");
  const auto f = ReadErodedProfileFile(dir.path() / "R.DG6");
  ASSERT_TRUE(f.has_value());
  EXPECT_EQ(f->headings, (std::vector<std::string>{"H1", "H2", "H3"}));
  ASSERT_EQ(f->blocks.size(), 3u);
  EXPECT_TRUE(f->complete);
  EXPECT_EQ(f->blocks[0].points[0].station, 10.0);
  EXPECT_EQ(f->blocks[0].points[0].elevation, 101.25);
  EXPECT_EQ(f->blocks[1].points[0].elevation, 102.5);
  // A line of ten characters or fewer is its own elevation.
  EXPECT_EQ(Stations(f->blocks[2]), (std::vector<double>{30.0, 40.0}));
  EXPECT_EQ(f->blocks[2].points[1].elevation, 40.0);
  // Cut short before both surfaces are whole: inside the headings, right after them, between
  // the surfaces; the file's last line is named.
  struct Cut {
    const char* text;
    std::size_t headings, blocks, damaged;
  } cuts[] = {
      {"", 0, 0, 1},
      {"H1\r\nH2\r\n", 2, 0, 2},
      {"H1\r\nH2\r\nH3\r\n", 3, 0, 3},
      {"H1\r\nH2\r\nH3\r\n   1\r\n      10.0     101.25\r\n", 3, 1, 5},
      // A head cut to its blanks.
      {"H1\r\nH2\r\nH3\r\n ", 3, 0, 4},
  };
  for (const Cut& c : cuts) {
    testing::WriteFile(dir.path() / "S.DG6", c.text);
    const auto g = ReadErodedProfileFile(dir.path() / "S.DG6");
    ASSERT_TRUE(g.has_value()) << c.text;
    EXPECT_EQ(g->headings.size(), c.headings) << c.text;
    EXPECT_EQ(g->blocks.size(), c.blocks) << c.text;
    EXPECT_FALSE(g->complete) << c.text;
    EXPECT_EQ(g->damage.line, c.damaged) << c.text;
  }
}

TEST(SpillwayGraphFiles, HydrographOrdinatesAndSummaryLayout) {
  testing::TempDir dir;
  // Line 5: step 0.25 in 1-8, count 3 in 13-15; a blank line ends the ordinates early.
  testing::WriteFile(dir.path() / "R.DG4",
                     "a\r\nb\r\nc\r\nd\r\n    0.25      3\r\n     12.5\r\n     14.0\r\n\r\n 9\r\n");
  const Hydrograph h = ReadHydrographFile(dir.path() / "R.DG4");
  EXPECT_TRUE(h.read);
  EXPECT_EQ(h.step, 0.25);
  EXPECT_EQ(h.time, (std::vector<double>{0.0, 0.25}));
  EXPECT_EQ(h.discharge, (std::vector<double>{12.5, 14.0}));
  EXPECT_EQ(ReadHydrographFile(dir.path() / "R.DG4", 1).discharge.size(), 1u);
  // Cut short before line 5: no hydrograph, the file's last line named (line 1 when empty).
  for (const auto& [text, line] :
       {std::pair<std::string, std::size_t>{"a\nb\nc\nd", 4}, {"a\r\nb\r\n", 2}, {"", 1}}) {
    testing::WriteFile(dir.path() / "S.DG4", text);
    const Hydrograph s = ReadHydrographFile(dir.path() / "S.DG4");
    EXPECT_FALSE(s.read) << text;
    EXPECT_EQ(s.damage.line, line) << text;
  }
  EXPECT_FALSE(ReadHydrographFile(dir.path() / "none.DG4").damage);
  // A count beyond any integer ("9E9") is kept in range; a line of a tab is blank.
  testing::WriteFile(dir.path() / "T.DG4", "a\nb\nc\nd\n    0.25    9E9\n     12.5\n\t\n 9\n");
  EXPECT_EQ(ReadHydrographFile(dir.path() / "T.DG4").discharge, (std::vector<double>{12.5}));
  // Ordinates that cannot be read whole end the hydrograph there and are named by their line:
  // the file cut after three of four ordinates (its last line perhaps inside a number), an
  // overflowed ordinate, a tab.
  struct Case {
    const char* what;
    std::string ordinates;
    std::vector<double> discharge;
    std::size_t damaged;
  };
  for (const Case& c : std::vector<Case>{
           {"whole", "     12.5\r\n     14.0\r\n     15.0\r\n      9.0\r\n", {12.5, 14, 15, 9}, 0},
           {"cut", "     12.5\r\n     14.0\r\n     1", {12.5, 14}, 8},
           {"cut at a line end", "     12.5\r\n     14.0\r\n     1\r\n", {12.5, 14}, 8},
           {"cut in the blanks of a line", "     12.5\r\n     14.0\r\n   ", {12.5, 14}, 8},
           {"asterisks", "     12.5\r\n**********\r\n     15.0\r\n      9.0\r\n", {12.5}, 7},
           {"a tab", "     12.5\r\n     14.0\r\n\t15.0\r\n      9.0\r\n", {12.5, 14}, 8},
           // A blank line that more ordinates follow still ends them, and is named.
           {"a blank line inside", "     12.50\r\n\r\n     15.00\r\n      9.00\r\n", {12.5}, 7},
       }) {
    testing::WriteFile(dir.path() / "U.DG4",
                       "a\r\nb\r\nc\r\nd\r\n     1.0      4\r\n" + c.ordinates);
    const Hydrograph u = ReadHydrographFile(dir.path() / "U.DG4");
    EXPECT_EQ(u.discharge, c.discharge) << c.what;
    EXPECT_EQ(u.damage.line, c.damaged) << c.what;
  }

  EXPECT_FALSE(SummaryRewritten({"  1400.", "24."}));
  EXPECT_TRUE(SummaryRewritten({"EAST", "  1400."}));
  EXPECT_FALSE(SummaryRewritten({}));
}

// A value of the run summary by its line: the whole line's number or "N/A", never a part of a
// line cut short, and the line it could not be read from.
TEST(SpillwaySummary, ValuesReadWholeOrNamedAsDamaged) {
  const testing::TempDir dir("spillway_summary");
  const std::string whole = "     1400.\r\n       24.\r\n    1533.0\r\n      80.0\r\n";
  struct Case {
    const char* what;
    std::string text;
    std::size_t line;
    std::optional<std::string> value;
    std::size_t damaged;
  } cases[] = {
      {"whole", whole, 3, "1533.0", 0},
      {"last line whole", whole, 4, "80.0", 0},
      {"the last line without its end", whole.substr(0, whole.size() - 2), 4, std::nullopt, 4},
      {"cut inside the line (\"    153\")", whole.substr(0, 31), 3, std::nullopt, 3},
      {"a line before the cut", whole.substr(0, 31), 2, "24.", 0},
      {"cut before the line: the file's last line", whole.substr(0, 20), 3, std::nullopt, 2},
      {"ends after a whole line", whole.substr(0, 24), 4, std::nullopt, 2},
      {"an empty file", "", 3, std::nullopt, 1},
      {"asterisks", "     1400.\r\n       24.\r\n**********\r\n", 3, std::nullopt, 3},
      {"a blank line", "     1400.\r\n       24.\r\n          \r\n", 3, std::nullopt, 3},
      {"a tab", "     1400.\r\n       24.\r\n\t1533.0\r\n", 3, std::nullopt, 3},
      {"N/A", "     1400.\r\n       24.\r\nN/A\r\n", 3, "N/A", 0},
      {"a lone CR ends the line", "     1400.\r       24.\r    1533.0\r", 3, "1533.0", 0},
  };
  for (const Case& c : cases) {
    testing::WriteFile(dir.path() / "R.DIS", c.text);
    const std::optional<SpillwaySummaryFile> f = ReadSpillwaySummaryFile(dir.path() / "R.DIS");
    ASSERT_TRUE(f) << c.what;
    Damage damage;
    const std::optional<std::string> v = SummaryValue(*f, c.line, damage);
    EXPECT_EQ(v, c.value) << c.what;
    EXPECT_EQ(damage.line, c.damaged) << c.what;
  }
  EXPECT_FALSE(ReadSpillwaySummaryFile(dir.path() / "none.DIS"));
}

// A text line of a summary (a project ID, a hydrograph title, a spillway's name) by the same
// rule: taken whole, trimmed, with an asterisk among its letters; never a line cut short, a
// field of asterisks alone, a tab or a blank line.
TEST(SpillwaySummary, TextsReadWholeOrNamedAsDamaged) {
  const std::string whole = "Raven Cree\r\n  1533.0\r\n Dam *A*  \r\nN/A\r\n";
  struct Case {
    const char* what;
    std::string text;
    std::size_t line;
    bool blankTaken;
    std::optional<std::string> value;
    std::size_t damaged;
  } cases[] = {
      {"a text", whole, 1, false, "Raven Cree", 0},
      {"a number", whole, 2, false, "1533.0", 0},
      {"a text with asterisks", whole, 3, false, "Dam *A*", 0},
      {"N/A", whole, 4, false, "N/A", 0},
      {"a text cut short", whole.substr(0, 6), 1, false, std::nullopt, 1},
      {"cut before the line: the file's last line", whole.substr(0, 12), 3, false, std::nullopt, 1},
      {"asterisks alone", "Dam\r\n  ******\r\n", 2, false, std::nullopt, 2},
      {"a tab", "Dam\r\nEast\tWest\r\n", 2, false, std::nullopt, 2},
      {"a blank line", "Dam\r\n   \r\n", 2, false, std::nullopt, 2},
      {"a blank line taken", "   \r\nDam\r\n", 1, true, "", 0},
      {"line 0", whole, 0, false, std::nullopt, 0},
  };
  for (const Case& c : cases) {
    Damage damage;
    EXPECT_EQ(SummaryText(SpillwaySummaryFromText(c.text), c.line, damage, c.blankTaken), c.value)
        << c.what;
    EXPECT_EQ(damage.line, c.damaged) << c.what;
  }
}

}  // namespace
}  // namespace orvane::exchange
