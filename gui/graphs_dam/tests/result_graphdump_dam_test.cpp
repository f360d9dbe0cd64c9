// graphdump on copies of the examples after OrvaneSim: the rating, breach, unit discharge,
// stress, crest and storage graphs against the listing's own text.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "deck/vbconv.h"
#include "testsupport/sim_runs.h"
#include "testsupport/testsupport.h"

namespace {

using orvane::testing::ReadLines;
using orvane::testing::RunProgram;
using orvane::testing::SplitLines;
using orvane::testing::TempDir;

// The dump's lines of one kind, split at tabs.
std::vector<std::vector<std::string>> Items(const std::string& output, const std::string& key) {
  // Tabs at the ends count too, so a line always yields at least one field and f[0] can be read
  // even for an empty line. The key stays in field 0, so "series<tab>1<tab>Width" gives three
  // fields with the name at index 2.
  std::vector<std::vector<std::string>> out;
  for (const auto& l : SplitLines(output)) {
    std::vector<std::string> f;
    size_t a = 0;
    for (;;) {
      const size_t t = l.find('\t', a);
      f.push_back(l.substr(a, t == std::string::npos ? std::string::npos : t - a));
      if (t == std::string::npos) break;
      a = t + 1;
    }
    if (f[0] == key) out.push_back(f);
  }
  return out;
}

// Takes the number that follows the key in the first line that holds it. A key that is nowhere in
// the listing gives -1, so a comparison with a positive graph value then fails instead of passing
// by chance.
double After(const std::vector<std::string>& lines, const std::string& key) {
  for (const auto& l : lines) {
    const size_t p = l.find(key);
    if (p != std::string::npos) return orvane::deck::VbVal(l.substr(p + key.size()));
  }
  return -1;
}

class DamDump : public ::testing::Test {
 protected:
  void SetUp() override {
    // Set before a test starts a program, so that Qt needs no display and settings are looked up
    // under the temporary directory; the 1 replaces a value already set.
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    setenv("XDG_CONFIG_HOME", (dir / "config").c_str(), 1);
  }
  std::string Run(const std::string& control, int graph) {
    const auto run =
        RunProgram(std::string(ORVANE_BIN_DIR) + "/graphdump",
                   {"--control", control, "--graph", std::to_string(graph)}, dir.path());
    // An ASSERT cannot be used in a function that returns a value, so a bad exit status is
    // recorded here with the graph's number and the test goes on.
    EXPECT_EQ(run.status, 0) << graph;
    return run.output;
  }
  // Each test gets its own, as gtest builds a new fixture object per test.
  TempDir dir{"damdump"};
};

// series: index, name, count, first x, first y, last x, last y, x min, x max, y min, y max.
TEST_F(DamDump, SampleDamGraphsAgreeWithTheListing) {
  const std::string control = orvane::testing::RunExample(dir, "SampleDam");
  // The listing lies beside the control file under the same name: the last three characters of the
  // path give way to OUT.
  const auto listing = ReadLines(control.substr(0, control.size() - 3) + "OUT");
  const auto g19 = Items(Run(control, 19), "series");
  ASSERT_EQ(g19.size(), 1u);
  EXPECT_EQ(g19[0][2], "Width");
  // Field 7 is the last y, so this is the width at the final point of the curve.
  EXPECT_NEAR(std::stod(g19[0][7]), After(listing, "Final breach width was"), 0.005);
  const auto g11 = Items(Run(control, 11), "series");
  ASSERT_EQ(g11.size(), 1u);
  EXPECT_NEAR(std::stod(g11[0][11]),
              After(listing, "Maximum unit discharge, low point or breach, was"), 0.001);
  const auto g10 = Items(Run(control, 10), "series");
  ASSERT_EQ(g10.size(), 6u);
  // Field 10 is y min. A stray point at 0 would pull it below 100.
  for (const auto& s : g10) EXPECT_EQ(s[10], "100") << s[2];  // no point at elevation 0
  EXPECT_EQ(Items(Run(control, 9), "notice")[0][1],
            "Auxiliary Spillway Ratings Graph Not Available");
  const auto g8 = Items(Run(control, 8), "series");
  ASSERT_EQ(g8.size(), 1u);
  EXPECT_EQ(g8[0][4], "0");
  EXPECT_EQ(g8[0][5], "100");  // the first row's elevation
  const auto g21 = Items(Run(control, 21), "series");
  ASSERT_EQ(g21.size(), 1u);
  EXPECT_EQ(g21[0][5], "99");
  const auto g3 = Items(Run(control, 3), "series");
  ASSERT_EQ(g3.size(), 1u);
  EXPECT_EQ(g3[0][2], "Crest");
  EXPECT_EQ(g3[0][3], "8");
  for (int g : {6, 7}) {
    const auto s = Items(Run(control, g), "series");
    ASSERT_EQ(s.size(), 1u);
    EXPECT_EQ(s[0][3], "8");
    EXPECT_EQ(s[0][11], "135");
  }
  const auto g4 = Items(Run(control, 4), "series");
  ASSERT_EQ(g4.size(), 2u);
  EXPECT_EQ(g4[1][2], "Effective*t");
  EXPECT_EQ(g4[1][6], "3.75");  // the first stress row of 100 % or more
}

TEST_F(DamDump, MapleRunRatingsAndNoHeadcut) {
  const std::string control = orvane::testing::RunExample(dir, "MapleRun");
  const auto g10 = Items(Run(control, 10), "series");
  ASSERT_EQ(g10.size(), 6u);
  EXPECT_EQ(g10[1][2], "AS 1");
  // Field 9 is x max. All six series are listed even where one of them never leaves 0, as the
  // fourth shows.
  EXPECT_GT(std::stod(g10[1][9]), 0);
  EXPECT_GT(std::stod(g10[2][9]), 0);
  EXPECT_EQ(g10[3][9], "0");
  EXPECT_EQ(Items(Run(control, 18), "notice")[0][1], "No Headcut Formed");
}

}  // namespace
