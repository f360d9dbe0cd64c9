/*
 * Checks how a dam cross-section is read from a text listing and drawn. Each test writes a small
 * .OUT listing into a temporary directory, then passes the reader the .OVC path of the same base
 * name, which is never created. The reader fills a profile set and returns a section, and the
 * drawing test hands that same profile set on to the graph.
 */
#include "gui/graphs_dam/dam_section.h"

#include <gtest/gtest.h>

#include "gui/plot/colors.h"
#include "testsupport/testsupport.h"

namespace orvane::graphs_dam {
namespace {

using orvane::testing::TempDir;
using orvane::testing::WriteFile;

// An echoed card: one blank, then the card's columns.
std::string Echo(const std::string& word, std::initializer_list<std::string> fields) {
  std::string c = word;
  // resize pads a short word and cuts a long one, so the first field starts at column 12 and the
  // second at column 22.
  c.resize(10, ' ');
  for (const std::string& f : fields) {
    std::string g = f;
    g.resize(10, ' ');
    c += g;
  }
  return " " + c;
}

TEST(ReadDamData, TrapezoidOfTheEchoedCards) {
  TempDir dir;
  WriteFile(dir / "Dam.OUT", Echo("STROUTE", {"115.0", "100.0"}) + "\n" +
                                 Echo("UPSTREAM", {"3.0"}) + "\n" + Echo("DAMCREST", {"10.0"}) +
                                 "\n" + Echo("DWNSTREAM", {"2.5"}) + "\n" + Echo("CRESTPRFL", {}) +
                                 "\n" + Echo("", {"0", "120.5"}) + "\n" +
                                 Echo("", {"50", "121.0"}) + "\n" + Echo("", {"90", "120.2"}) +
                                 "\n" + Echo("", {"95", "0"}) + "\n" + Echo("ENDTABLE", {}) + "\n");
  graphs_shared::ProfileSet lines;
  const graphs_shared::DamSection s = graphs_shared::ReadDamData((dir / "Dam.OVC").string(), lines);
  ASSERT_TRUE(s.listingRead);
  EXPECT_FALSE(s.fromTemplate);
  ASSERT_TRUE(s.valleyFloor.has_value());
  EXPECT_DOUBLE_EQ(*s.valleyFloor, 100.0);
  ASSERT_EQ(lines[0].PointCount, 4);
  // The crest is the lowest profile elevation, 120.2; the row with elevation 0 does not count. The
  // height is 120.2 - 100 = 20.2, so the upstream face ends at 3 * 20.2 = 60.6, the 10 wide crest
  // at 70.6 and the downstream face at 70.6 + 2.5 * 20.2 = 121.1.
  const double want[4][2] = {{0, 100}, {60.6, 120.2}, {70.6, 120.2}, {121.1, 100}};
  for (int j = 0; j < 4; ++j) {
    EXPECT_NEAR(lines[0].X[j], want[j][0], 1e-9) << j;
    EXPECT_NEAR(lines[0].Y[j], want[j][1], 1e-9) << j;
  }

  // A downstream slope of 0 leaves no points, and the graph shows its notice.
  WriteFile(dir / "Flat.OUT", Echo("STROUTE", {"1", "100"}) + "\n" + Echo("UPSTREAM", {"3"}) +
                                  "\n" + Echo("DWNSTREAM", {"0"}) + "\n");
  EXPECT_TRUE(graphs_shared::ReadDamData((dir / "Flat.OVC").string(), lines).listingRead);
  // The set still held the four points of the first listing, so 0 also shows that a new read
  // clears them.
  EXPECT_EQ(lines[0].PointCount, 0);
  plot::PlotKit kit;
  plot::RecordingSurface pic;
  DamGraphTarget t{kit, pic, (dir / "Flat.OVC").string(), nullptr};
  DrawDamGraph(t, lines);
  bool notice = false;
  for (const auto& e : pic.Events()) {
    notice = notice || (e.kind == plot::PlotEvent::Notice && e.text == "Dam Graph Not Available");
  }
  EXPECT_TRUE(notice);
}

TEST(ReadDamData, TemplateRowsUpTo3002) {
  TempDir dir;
  std::string text = Echo("STROUTE", {"1", "90"}) + "\n" + Echo("TEMPLATE", {}) + "\n";
  for (int j = 0; j < 3100; ++j) text += Echo("", {std::to_string(j), "100"}) + "\n";
  text += " short\n" + Echo("ENDTABLE", {}) + "\n";
  WriteFile(dir / "T.OUT", text);
  graphs_shared::ProfileSet lines;
  const graphs_shared::DamSection s = graphs_shared::ReadDamData((dir / "T.OVC").string(), lines);
  EXPECT_TRUE(s.fromTemplate);
  EXPECT_EQ(lines[0].PointCount, 3002);
  // Stations count from 0, so the last of the 3002 kept rows has station 3001; the later rows, the
  // short one included, are dropped.
  EXPECT_DOUBLE_EQ(lines[0].X[3001], 3001);
  EXPECT_DOUBLE_EQ(*s.valleyFloor, 90);
}

}  // namespace
}  // namespace orvane::graphs_dam
