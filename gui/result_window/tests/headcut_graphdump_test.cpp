// graphdump on the example dams after OrvaneSim ran on them: graph 17 at several steps against
// the breach progression (.HCT) and breach erosion (.BRE) files, and the notice of a run
// without a headcut.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <map>
#include <sstream>

#include "testsupport/sim_runs.h"
#include "testsupport/testsupport.h"

namespace {

namespace fs = std::filesystem;
using orvane::testing::RunProgram;
using orvane::testing::SplitTabs;

// The dump by pane: lines before the first pane go to "".
struct Panes {
  std::map<std::string, std::vector<std::vector<std::string>>> lines;
  std::vector<std::string> Find(const std::string& pane, const std::string& key) const {
    auto it = lines.find(pane);
    if (it == lines.end()) return {};
    for (const auto& f : it->second)
      if (!f.empty() && f[0] == key) return f;
    return {};
  }
};

Panes Graph17(const std::string& control, std::vector<std::string> extra) {
  std::vector<std::string> args = {"--control", control, "--graph", "17"};
  args.insert(args.end(), extra.begin(), extra.end());
  const auto run =
      RunProgram(std::string(ORVANE_BIN_DIR) + "/graphdump", args, fs::path(control).parent_path());
  EXPECT_EQ(run.status, 0) << run.output;
  Panes p;
  std::string pane;
  for (const std::string& l : orvane::testing::SplitLines(run.output)) {
    auto f = SplitTabs(l);
    if (f.size() == 2 && f[0] == "pane") pane = f[1];
    p.lines[pane].push_back(f);
  }
  return p;
}

// Column c (1-based) of a line, 12 wide, as a number.
double Col(const std::string& line, size_t c) {
  return std::stod(line.substr(c - 1, 12));
}

class HeadcutGraphdump : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { dir = new orvane::testing::TempDir("headcut_dump"); }
  static void TearDownTestSuite() { delete dir; }
  static orvane::testing::TempDir* dir;
};
orvane::testing::TempDir* HeadcutGraphdump::dir = nullptr;

TEST_F(HeadcutGraphdump, StepsFollowTheProgressionAndErosionFiles) {
  for (const char* name : {"SampleDam", "GravelPit"}) {
    SCOPED_TRACE(name);
    const std::string control = orvane::testing::RunExample(*dir, name);
    const fs::path stem = fs::path(control).replace_extension();
    const auto hct = orvane::testing::ReadLines(stem.string() + ".HCT");
    const auto bre = orvane::testing::ReadLines(stem.string() + ".BRE");
    const int steps = static_cast<int>(hct.size()) - 4;
    ASSERT_GT(steps, 10);
    for (int s : {1, steps / 3, steps / 2, steps}) {
      SCOPED_TRACE(s);
      const Panes p = Graph17(control, {"--step", std::to_string(s)});
      const auto slider = p.Find("lower", "slider");
      ASSERT_EQ(slider.size(), 4u);
      EXPECT_EQ(slider[1], std::to_string(s));
      EXPECT_EQ(slider[2], std::to_string(steps));
      EXPECT_DOUBLE_EQ(std::stod(slider[3]), Col(hct[3 + s], 1));
      EXPECT_EQ(p.Find("upper", "series")[2], "Template");
      const auto outline = p.Find("lower", "series");
      const double lo = Col(bre[3 + s], 13), hi = Col(bre[3 + s], 25);
      if (Col(hct[3 + s], 25) == 0 && s <= 1) {
        EXPECT_TRUE(outline.empty());
        continue;
      }
      ASSERT_EQ(outline.size(), 12u);
      EXPECT_EQ(outline[2], "Breach outline");
      EXPECT_EQ(outline[3], "4");
      EXPECT_NEAR(std::stod(outline[10]), lo, 1e-4);  // ymin: the low edge
      EXPECT_NEAR(std::stod(outline[11]), hi, 1e-4);  // ymax: the high edge
      // The eroded profile and the water line are drawn over the template.
      bool eroded = false, water = false;
      for (const auto& f : p.lines.at("upper")) {
        eroded = eroded || (f.size() > 2 && f[0] == "series" && f[2] == "Eroded profile");
        water = water || (f.size() > 2 && f[0] == "series" && f[2] == "Water line");
      }
      EXPECT_TRUE(eroded);
      EXPECT_TRUE(water);
    }
  }
}

// A routing row of the listing whose reservoir level overflowed its field: the water line is
// drawn from the whole rows and the upper picture names the listing and the row's line.
TEST_F(HeadcutGraphdump, DamagedRoutingRowIsNamed) {
  const std::string control = orvane::testing::RunExample(*dir, "SampleDam", "DamagedListing");
  const std::string out = fs::path(control).replace_extension(".OUT").string();
  std::vector<std::string> lines = orvane::testing::ReadLines(out);
  size_t units = 0;
  while (units < lines.size() && lines[units].find("Hydrograph Routing") == std::string::npos)
    ++units;
  while (units < lines.size() && lines[units].find("(hr)") == std::string::npos) ++units;
  const size_t row = units + 5;
  ASSERT_LT(row, lines.size());
  ASSERT_GE(lines[row].size(), 90u);
  lines[row].replace(80, 10, "**********");
  std::string text;
  for (const std::string& l : lines) text += l + "\r\n";
  orvane::testing::WriteFile(out, text);
  const std::string named = "SampleDam.OUT Damaged at Line " + std::to_string(row + 1);
  for (const char* step : {"1", "20"}) {
    SCOPED_TRACE(step);
    const Panes p = Graph17(control, {"--step", step});
    EXPECT_EQ(p.Find("upper", "notice"), (std::vector<std::string>{"notice", named}));
    bool water = false;
    for (const auto& f : p.lines.at("upper"))
      water = water || (f.size() > 2 && f[0] == "series" && f[2] == "Water line");
    EXPECT_TRUE(water);
  }
}

TEST_F(HeadcutGraphdump, NoHeadcutFormed) {
  const std::string control = orvane::testing::RunExample(*dir, "MapleRun");
  const Panes p = Graph17(control, {});
  EXPECT_EQ(p.Find("upper", "notice"), (std::vector<std::string>{"notice", "No Headcut Formed"}));
  EXPECT_TRUE(p.Find("lower", "slider").empty());
}

// A breach table missing while the listing says a breach started is named: the run is not
// taken for one without a headcut.
TEST_F(HeadcutGraphdump, MissingBreachTableOfABreachRunIsNamed) {
  const std::string control = orvane::testing::RunExample(*dir, "SampleDam", "MissingTable");
  for (const char* ext : {".BRE", ".HCT"}) {
    SCOPED_TRACE(ext);
    fs::remove(fs::path(control).replace_extension(ext));
    const Panes p = Graph17(control, {});
    const auto& upper = p.lines.at("upper");
    std::vector<std::string> notices;
    for (const auto& f : upper)
      if (f.size() > 1 && f[0] == "notice") notices.push_back(f[1]);
    std::vector<std::string> expected{"Headcut Advance Graph Not Available"};
    if (std::string(ext) == ".HCT") expected.push_back("SampleDam.HCT not found");
    expected.push_back("SampleDam.BRE not found");
    EXPECT_EQ(notices, expected);
    EXPECT_TRUE(p.Find("lower", "slider").empty());
  }
}

}  // namespace
