// The hydrograph files the hydrograph screen imports, read into typed lines: every line end,
// a last line without its end, blank and short lines, a block cut off before its ENDTABLE.
#include "exchange/hydrograph_files.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "testsupport/testsupport.h"

namespace orvane::exchange {
namespace {

using orvane::testing::TempDir;
using orvane::testing::WriteFile;

std::string Join(const std::vector<std::string>& lines, const std::string& end, bool lastEnd) {
  std::string t;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    t += lines[i];
    if (i + 1 < lines.size() || lastEnd) t += end;
  }
  return t;
}

struct Ending {
  const char* end;
  bool lastEnd;
};
const Ending kEndings[] = {{"\r\n", true}, {"\n", true}, {"\r", true}, {"\r\n", false}};

TEST(ShyBlock, LineEndsShortCardsAndACutBlock) {
  const std::vector<std::string> block = {
      "HYD                           Storm of 1998",
      "                    0.5",
      "                    1.0       2.0       3.0       4.0       5.0",
      "                    6.0",  // a short card reaches one field
      "ENDTABLE",
      "                    99",  // after the block: not read
  };
  for (const Ending& e : kEndings) {
    const ShyBlock b = ReadShyBlock(Join(block, e.end, e.lastEnd));
    EXPECT_EQ(b.title, "Storm of 1998");
    EXPECT_EQ(b.increment, "0.5");
    ASSERT_EQ(b.discharges.size(), 10u);
    EXPECT_EQ(b.discharges[4], "5.0");
    EXPECT_EQ(b.discharges[5], "6.0");
    EXPECT_FALSE(b.discharges[6].has_value());  // beyond the short card
  }
  // Cut before its ENDTABLE: the block ends with the text. A blank title field gives no title,
  // a second card short of column 21 no increment.
  const ShyBlock cut = ReadShyBlock("HYD\r\n   \r\n                    7.0       8.0");
  EXPECT_FALSE(cut.title.has_value());
  EXPECT_FALSE(cut.increment.has_value());
  ASSERT_EQ(cut.discharges.size(), 5u);
  EXPECT_EQ(cut.discharges[1], "8.0");
  EXPECT_TRUE(ReadShyBlock("").discharges.empty());
}

TEST(TarvoHydrographFile, FieldsOfHeadersAndOrdinates) {
  TempDir dir;
  const std::vector<std::string> file = {
      "3 5  PSH   inflow", "           12.5", "5  0.00      100.0", "",
      "3          ",  // blank columns 2-12: no header
  };
  for (const Ending& e : kEndings) {
    WriteFile(dir / "a.DHY", Join(file, e.end, e.lastEnd));
    const auto lines = ReadTarvoHydrographFile(dir / "a.DHY");
    ASSERT_TRUE(lines.has_value());
    ASSERT_EQ(lines->size(), 5u);
    EXPECT_TRUE((*lines)[0].header);
    EXPECT_EQ((*lines)[0].code, "5");
    EXPECT_EQ((*lines)[1].startTime, "12.5");
    EXPECT_TRUE((*lines)[2].continued);
    EXPECT_EQ((*lines)[2].time, "0.00");
    EXPECT_EQ((*lines)[2].discharge, "100.0");
    EXPECT_FALSE((*lines)[3].continued);
    EXPECT_FALSE((*lines)[4].header);
  }
  EXPECT_FALSE(ReadTarvoHydrographFile(dir / "none.DHY").has_value());
}

TEST(LumisHydrographFile, HeadsDischargesAndTheAddedFlow) {
  TempDir dir;
  std::string head = "HYD 1     Storm     ";
  head.resize(40, ' ');
  head += "0.0       0.5";
  std::string added = head;
  added.resize(70, ' ');
  added += "  2.5";
  WriteFile(dir / "a.hyd", "INPUT HYDROGRAPH:\r\n" + head + "\r\n" + added + "\r\n" +
                               std::string(20, ' ') + "1.0       2.0\r\n");
  const auto lines = ReadLumisHydrographFile(dir / "a.hyd");
  ASSERT_TRUE(lines.has_value());
  ASSERT_EQ(lines->size(), 4u);
  EXPECT_EQ((*lines)[0].head, "INPUT HYDROGRAPH:");
  EXPECT_EQ((*lines)[1].name, "HYD 1     Storm");
  EXPECT_EQ((*lines)[1].title, "Storm");
  EXPECT_EQ((*lines)[1].startTime, "0.0");
  EXPECT_EQ((*lines)[1].increment, "0.5");
  EXPECT_FALSE((*lines)[1].added.has_value());  // no longer than 70 characters
  EXPECT_EQ((*lines)[2].added, "2.5");
  EXPECT_TRUE((*lines)[3].head.empty());
  EXPECT_EQ((*lines)[3].discharges[1], "2.0");
  EXPECT_EQ((*lines)[3].discharges[2], "");
}

TEST(TabTables, TimesOfDay) {
  struct Case {
    const char* line;
    bool quarnel;
    std::optional<double> time;
    const char* discharge;
  };
  const Case cases[] = {
      {"1\t05/01/2004 1430\tx\t12.5", true, 14.5, "12.5"},
      {"1\t05/01/2004 14:30\tx\t12.5", true, std::nullopt, ""},  // ":" in the last four
      {"05/01/2004 09:45\t7", false, 9.75, "7"},
      {"05/01/2004 9:45\t7", false, std::nullopt, ""},  // characters 12-13 are "9:"
  };
  for (const Case& c : cases) {
    const auto p = c.quarnel ? ReadQuarnelPoint(c.line) : ReadFendraPoint(c.line);
    ASSERT_EQ(p.has_value(), c.time.has_value()) << c.line;
    if (!p) continue;
    EXPECT_DOUBLE_EQ(p->timeOfDay, *c.time) << c.line;
    EXPECT_EQ(p->discharge, c.discharge) << c.line;
  }
}

}  // namespace
}  // namespace orvane::exchange
