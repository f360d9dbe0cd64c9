// graphdump on the example spillway decks: the erodibility graphs 16 and 15 with the deck's MORDU
// card (MillRun) and without one (OakRidge), read from the deck named on the command line.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <map>
#include <sstream>

#include "testsupport/testsupport.h"

namespace {

namespace fs = std::filesystem;
using orvane::testing::RunProgram;
using orvane::testing::SplitTabs;

// The dump's lines by their first field (the series lines in order).
std::multimap<std::string, std::vector<std::string>> Dump(const std::string& deck, int graph) {
  const fs::path dir = fs::path(ORVANE_SOURCE_DIR) / "examples" / "SpillwayDecks";
  const auto run = RunProgram(std::string(ORVANE_BIN_DIR) + "/graphdump",
                              {"--deck", (dir / deck).string(), "--graph", std::to_string(graph)},
                              fs::temp_directory_path());
  EXPECT_EQ(run.status, 0) << run.output;
  std::multimap<std::string, std::vector<std::string>> out;
  for (const std::string& l : orvane::testing::SplitLines(run.output)) {
    auto f = SplitTabs(l);
    if (!f.empty()) out.emplace(f[0], std::vector<std::string>(f.begin() + 1, f.end()));
  }
  return out;
}

std::vector<std::string> One(const std::multimap<std::string, std::vector<std::string>>& d,
                             const std::string& key) {
  auto it = d.find(key);
  return it == d.end() ? std::vector<std::string>{} : it->second;
}

std::vector<std::vector<std::string>> All(
    const std::multimap<std::string, std::vector<std::string>>& d, const std::string& key) {
  std::vector<std::vector<std::string>> out;
  for (auto [a, b] = d.equal_range(key); a != b; ++a) out.push_back(a->second);
  return out;
}

TEST(ErodibilityGraphdump, MillRunDrawsTheMorduRelationsOfItsCard) {
  // MORDU card: threshold 90 Kh^0.5; rate -0.7 ln Kh + 2.8 (form "0"), limit 0.01.
  const auto t = Dump("MillRun.AS2", 16);
  EXPECT_EQ(One(t, "graph"), std::vector<std::string>{"16"});
  EXPECT_EQ(One(t, "title"), std::vector<std::string>{"Threshold Graphs"});
  EXPECT_TRUE(t.find("message") == t.end());
  auto s = All(t, "series");
  ASSERT_EQ(s.size(), 2u);
  EXPECT_EQ(s[0][1], "KELM");
  EXPECT_EQ(s[1][1], "MORDU");
  EXPECT_EQ(s[1][2], "101");
  // first x, first y, last x, last y
  EXPECT_NEAR(std::stod(s[1][3]), 0.01, 1e-6);
  EXPECT_NEAR(std::stod(s[1][4]), 9, 1e-4);     // 90 * 0.01^0.5
  EXPECT_NEAR(std::stod(s[1][6]), 9000, 1e-2);  // 90 * 10000^0.5
  EXPECT_NEAR(std::stod(s[0][6]), 14994.82, 0.01);
  EXPECT_EQ(One(t, "legend"), (std::vector<std::string>{"KELM", "MORDU"}));
  EXPECT_EQ(One(t, "ylabels").front(), "10^.4");
  EXPECT_EQ(One(t, "ylabels").back(), "10^4.0");
  EXPECT_EQ(One(t, "xlabels").size(), 11u);

  const auto r = Dump("MillRun.AS2", 15);
  EXPECT_EQ(One(r, "title"), std::vector<std::string>{"Rate Graphs"});
  s = All(r, "series");
  ASSERT_EQ(s.size(), 2u);
  EXPECT_EQ(s[1][1], "MORDU");
  EXPECT_NEAR(std::stod(s[1][4]), -0.7 * std::log(0.01) + 2.8, 1e-5);
  EXPECT_NEAR(std::stod(s[1][6]), 0.01, 1e-6);  // raised to the limit
  EXPECT_EQ(One(r, "ylabels").back(), "6.7");   // KELM's 6.678 is the largest rate
  EXPECT_EQ(One(r, "ytitle"), std::vector<std::string>{"Rate Coefficient"});
}

TEST(ErodibilityGraphdump, OakRidgeHasTheBuiltInRelationsAlone) {
  for (int g : {16, 15}) {
    const auto d = Dump("OakRidge.AS1", g);
    EXPECT_EQ(One(d, "title"),
              std::vector<std::string>{g == 16 ? "Threshold Graph" : "Rate Graph"});
    const auto s = All(d, "series");
    ASSERT_EQ(s.size(), 1u);
    EXPECT_EQ(s[0][1], "KELM");
    EXPECT_EQ(One(d, "legend"), std::vector<std::string>{"KELM"});
    EXPECT_EQ(One(d, "xlabels").front(), "10^-2.0");
    EXPECT_EQ(One(d, "xlabels").back(), "10^4.0");
  }
}

}  // namespace
