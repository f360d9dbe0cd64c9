#include "gui/graphs_shared/profiles.h"

#include <gtest/gtest.h>

#include "testsupport/testsupport.h"

namespace orvane::graphs_shared {
namespace {

using orvane::testing::TempDir;
using orvane::testing::WriteFile;

using orvane::testing::CardOf;

struct DeckFixture : ::testing::Test {
  TempDir dir;
  ProfileSet lines;
  DeckValues values;
  int16_t count = -1, method = -1;
  std::string Write(const std::vector<std::string>& cards, const char* name = "Run.D2D") {
    std::string text;
    for (const auto& c : cards) text += c + "\r\n";
    WriteFile(dir / name, text);
    return (dir / name).string();
  }
};

TEST_F(DeckFixture, CoordinateTablesOfBothKindsCountAndFillTheirMaterials) {
  const auto path = Write({
      CardOf("VEXA", {"", "Test"}),
      CardOf("ASCOORD", {"1", "Clay", "", "150.0"}),
      CardOf("", {"0.0", "100.0", "50.0", "101.0"}),  // two points, nothing beyond
      CardOf("ENDTABLE", {}),
      "   ",  // a line of blanks is dropped
      CardOf("ESCOORD", {"5", "Rock"}),
      CardOf("", {"0", "90", "10", "91", "20", "92"}),
      CardOf("", {"30", "93"}),
      CardOf("ENDTABLE", {}),
      CardOf("ascoord", {"7", "lower"}),    // lower case: passed over
      CardOf("ASCOORDX", {"8", "Longer"}),  // only begins with the word
      CardOf("ASCOORD", {"2", "Silt"}),
      CardOf("", {"0", "95"}),
      CardOf("ENDTABLE", {}),
      CardOf("ASMATERIAL", {}),
      CardOf("", {"1", "", "", "", "", "0.5"}),
      CardOf("", {"5", "x"}),  // shorter than 61: index text kept
      CardOf("ENDTABLE", {}),
  });
  lines[5].ErodibilityIndexText = "kept";
  EXPECT_TRUE(ReadStructureData(*ReadDeckTables(path), lines, values, count, method));
  EXPECT_EQ(count, 3);
  EXPECT_EQ(method, 1);
  EXPECT_EQ(lines[1].MaterialName, "Clay");
  ASSERT_EQ(lines[1].PointCount, 2);
  EXPECT_DOUBLE_EQ(lines[1].X[1], 0.0);
  EXPECT_DOUBLE_EQ(lines[1].Y[1], 100.0);
  EXPECT_DOUBLE_EQ(lines[1].X[2], 50.0);
  EXPECT_DOUBLE_EQ(lines[1].Y[2], 101.0);
  EXPECT_EQ(lines[5].PointCount, 4);
  EXPECT_DOUBLE_EQ(lines[5].Y[4], 93.0);
  EXPECT_EQ(lines[7].PointCount, 0);
  EXPECT_EQ(lines[8].PointCount, 0);
  EXPECT_EQ(lines[2].PointCount, 1);
  EXPECT_EQ(lines[1].ErodibilityIndexText, "0.5");
  EXPECT_EQ(lines[5].ErodibilityIndexText, "kept");
  EXPECT_TRUE(values.DeckWorkText.empty());

  // The barrier station comes from the first card whose first 7 characters match.
  EXPECT_TRUE(ReadSpillwayCoordValue(*ReadDeckTables(path), values));
  EXPECT_TRUE(values.HasBarrier);
  EXPECT_DOUBLE_EQ(values.BarrierStation, 150.0);
}

TEST_F(DeckFixture, MorduCardSetsOnlyTheFieldsItReaches) {
  values.mordu.RateExponentText = "old exponent";
  values.mordu.RateLimitText = "old limit";
  values.mordu.RateFormText = "old form";
  const auto path = Write({CardOf("MORDU", {"90.0", "0.5", "-0.7", "2.8"}).substr(0, 40)});
  ASSERT_TRUE(ReadStructureData(*ReadDeckTables(path), lines, values, count, method));
  EXPECT_EQ(method, 2);
  EXPECT_EQ(values.mordu.ThresholdCoefficientText, "90.0");
  EXPECT_EQ(values.mordu.ThresholdExponentText, "0.5");
  EXPECT_EQ(values.mordu.RateCoefficientText, "-0.7");
  EXPECT_EQ(values.mordu.RateExponentText, "old exponent");  // column 41 not reached
  EXPECT_EQ(values.mordu.RateLimitText, "old limit");
  EXPECT_EQ(values.mordu.RateFormText, "old form");

  // A deck without the card: method 1, texts as they were.
  const auto plain = Write({CardOf("VEXA", {}), CardOf("ENDJOB", {})}, "Plain.D2D");
  ASSERT_TRUE(ReadStructureData(*ReadDeckTables(plain), lines, values, count, method));
  EXPECT_EQ(method, 1);
  EXPECT_EQ(values.mordu.ThresholdCoefficientText, "90.0");
}

TEST_F(DeckFixture, ErrorsKeepWhatWasReadAndAnOpenTableEndsWithTheDeck) {
  // A table without ENDTABLE ends at the end of the deck.
  const auto open = Write({CardOf("ASCOORD", {"3", "Sand"}), CardOf("", {"1", "2", "3", "4"})});
  EXPECT_TRUE(ReadStructureData(*ReadDeckTables(open), lines, values, count, method));
  EXPECT_EQ(lines[3].PointCount, 2);
  // A coordinate that is no number ends the reading; the point before it stays.
  const auto bad = Write({CardOf("ASCOORD", {"4", "Bad"}), CardOf("", {"1", "2", "x", "4"}),
                          CardOf("ENDTABLE", {}), CardOf("MORDU", {"9"})},
                         "Bad.D2D");
  EXPECT_FALSE(ReadStructureData(*ReadDeckTables(bad), lines, values, count, method));
  EXPECT_EQ(lines[4].PointCount, 1);
  EXPECT_EQ(method, 1);
  // A material number beyond the records is refused, never written.
  const auto far = Write({CardOf("ASCOORD", {"103", "Far"})}, "Far.D2D");
  EXPECT_FALSE(ReadStructureData(*ReadDeckTables(far), lines, values, count, method));
  // A missing deck changes nothing.
  count = 42;
  EXPECT_FALSE(ReadDeckTables((dir / "none.D2D").string()).has_value());
  EXPECT_EQ(count, 42);
  // The erosion window's set stops at record 101.
  ProfileSet small(ErosionWindowProfiles());
  const auto r102 = Write({CardOf("ASCOORD", {"102", "Edge"})}, "Edge.D2D");
  EXPECT_FALSE(ReadStructureData(*ReadDeckTables(r102), small, values, count, method));
  EXPECT_TRUE(ReadStructureData(*ReadDeckTables(r102), lines, values, count, method));
  EXPECT_EQ(lines[102].MaterialName, "Edge");
}

TEST_F(DeckFixture, TopsoilDepthCards) {
  const auto path = Write({CardOf("ASSPRFL", {"41", "1.5"}), CardOf("ASEXIT", {"", "", "2.5"})});
  ASSERT_TRUE(ReadSpillwayProfileValue(*ReadDeckTables(path), values));
  EXPECT_DOUBLE_EQ(values.TopsoilDepth, 1.5);
  EXPECT_EQ(ReadDeckTables(path)->topsoilDepthText, "2.5");  // the last card decides
  const auto emptied =
      Write({CardOf("ASSPRFL", {"41", "1.5"}), CardOf("STRUCTURE", {})}, "Emptied.D2D");
  EXPECT_EQ(ReadDeckTables(emptied)->topsoilDepthText, "");
}

TEST(SplitWords, Cases) {
  EXPECT_EQ(SplitWords("a  bc   d", 2), "bc");
  EXPECT_EQ(SplitWords("   a bc", 1), "a");
  EXPECT_EQ(SplitWords("one two", 5), "two");
  EXPECT_EQ(SplitWords("", 3), "");
  EXPECT_EQ(SplitWords("    ", 1), "");
  EXPECT_EQ(SplitWords("x y z", 3), "z");
  EXPECT_EQ(*ValleyFloorOf("N          0.00        230.00        700.00       1500.00"), 1500.0);
  EXPECT_FALSE(ValleyFloorOf("N 1 2 3 abc").has_value());
}

// A geology file of our own: headings, then blocks of count lines and point lines.
std::string Block(int n, const std::string& name, const std::vector<std::pair<double, double>>& p) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "%2d    %-10s", n, name.c_str());
  std::string s = buf;
  s += "\r\n";
  for (auto [x, y] : p) {
    std::snprintf(buf, sizeof buf, "%10.2f    %10.2f\r\n", x, y);
    s += buf;
  }
  return s;
}

TEST(ReadSpillwayProfiles, GeologyAndProfileFiles) {
  TempDir dir;
  const std::string deck = (dir / "Run.D2D").string();
  // Only the .DG2 is there: it is read; its heading announces 3 lines but holds 4 blocks.
  WriteFile(dir / "Run.DG2", "GRAPH 1\r\n1 id\r\nN   0.0  10.0  20.0  95.0   xx\r\n 3    id\r\n" +
                                 Block(2, "Sandy Silt", {{0, 100}, {10, 101}}) +
                                 Block(1, "Clay", {{0, 90}}) + Block(1, "Rock", {{0, 80}}) +
                                 Block(1, "Extra", {{0, 70}}));
  WriteFile(dir / "Run.DG5",
            "GRAPH 5\r\n1 id\r\nN        130.00        230.00        700.00       1500.00\r\n \r\n "
            "1\r\n      0.00       1.00\r\n"
            " 2\r\n      0.00       2.00\r\n      5.00       3.00\r\n");
  ProfileSet lines;
  PointCounts counts{};
  int16_t lineCount = 0;
  GeologyRead r = ReadSpillwayProfiles(deck, lines, counts, lineCount);
  EXPECT_TRUE(r.geologyRead);
  EXPECT_TRUE(r.profileRead);
  EXPECT_EQ(lineCount, 3);
  EXPECT_EQ(r.blocks, 6);
  EXPECT_EQ(lines[0].Name, "Sandy Silt");  // all ten letters
  EXPECT_EQ(lines[0].MaterialName, "Sandy Silt");
  EXPECT_EQ(counts[0], 2);
  EXPECT_DOUBLE_EQ(lines[0].X[1], 10.0);
  EXPECT_DOUBLE_EQ(lines[0].Y[1], 101.0);
  EXPECT_EQ(lines[3].Name, "Surface");  // the fourth block sits where the surface goes
  EXPECT_EQ(lines[4].Name, "AS Prof");
  EXPECT_EQ(counts[5], 2);
  EXPECT_EQ(r.StationLimitLowText, "130.00");
  EXPECT_EQ(r.StationLimitHighText, "700.00");
  EXPECT_EQ(*ValleyFloorOf(r.header[2]), 95.0);

  // With a .DG1 as well, the .DG1 is read.
  WriteFile(dir / "Run.DG1", "GRAPH 1\r\n1\r\nN 0 0 0 1\r\n 1\r\n" + Block(1, "Only", {{1, 2}}));
  r = ReadSpillwayProfiles(deck, lines, counts, lineCount);
  EXPECT_EQ(lineCount, 1);
  EXPECT_EQ(lines[0].Name, "Only");

  // A file that ends inside a block: the block is not stored (no announced points that were
  // never read), the reading ends and the file and line are named.
  WriteFile(dir / "Run.DG1",
            "GRAPH 1\r\n1\r\nN 0 0 0 1\r\n 1\r\n 5    Short\r\n      1.00          2.00\r\n");
  r = ReadSpillwayProfiles(deck, lines, counts, lineCount);
  EXPECT_TRUE(r.geologyRead);
  EXPECT_FALSE(r.profileRead);
  EXPECT_EQ(r.blocks, 0);
  EXPECT_EQ(r.damaged, std::vector<std::string>{"Run.DG1 Damaged at Line 6"});

  // A line count that overflowed its field: no material count of 0, the line named.
  lineCount = 9;
  WriteFile(dir / "Run.DG1", "GRAPH 1\r\n1\r\nN 0 0 0 1\r\n****\r\n" + Block(1, "Only", {{1, 2}}));
  r = ReadSpillwayProfiles(deck, lines, counts, lineCount);
  EXPECT_FALSE(r.geologyRead);
  EXPECT_EQ(lineCount, 9);
  EXPECT_EQ(r.damaged, std::vector<std::string>{"Run.DG1 Damaged at Line 4"});

  // No geology file: nothing read, the line count kept.
  lineCount = 9;
  r = ReadSpillwayProfiles((dir / "Other.D2D").string(), lines, counts, lineCount);
  EXPECT_FALSE(r.geologyRead);
  EXPECT_EQ(lineCount, 9);
}

TEST(ReadSpillwayProfiles, NeverWritesPastTheRecords) {
  TempDir dir;
  std::string text = "G\r\n1\r\nN 0 0 0 1\r\n200\r\n";
  for (int k = 0; k < 110; ++k) text += Block(2, "L", {{0, 1.0 * k}, {1, 1.0 * k}});
  // One block of 3,003 points.
  std::string big = "G\r\n1\r\nN 0 0 0 1\r\n 1\r\n3003    Big\r\n";
  for (int j = 0; j < 3003; ++j) big += "      1.00          2.00\r\n";
  WriteFile(dir / "A.DG1", text);
  WriteFile(dir / "B.DG1", big);
  ProfileSet lines;
  PointCounts counts{};
  int16_t n = 0;
  GeologyRead r = ReadSpillwayProfiles((dir / "A.D2D").string(), lines, counts, n);
  EXPECT_EQ(r.blocks, kProfileRecords);
  r = ReadSpillwayProfiles((dir / "B.D2D").string(), lines, counts, n);
  EXPECT_EQ(r.blocks, 0);
  EXPECT_LE(lines[0].X.size(), static_cast<size_t>(kRecordPoints));
}

}  // namespace
}  // namespace orvane::graphs_shared
