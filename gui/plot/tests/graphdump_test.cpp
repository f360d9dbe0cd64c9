// graphdump end to end: the series file host window and the colour lists, read back from the
// tool's output.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "testsupport/testsupport.h"

namespace {

using orvane::testing::ReadFile;
using orvane::testing::RunProgram;
using orvane::testing::SplitLines;
using orvane::testing::TempDir;
using orvane::testing::WriteFile;

const std::string kTool = std::string(ORVANE_BIN_DIR) + "/graphdump";

// Lines of the dump by their first field (the noise Qt writes on standard error is skipped).
std::multimap<std::string, std::string> Items(const std::string& output) {
  // A multimap because keys such as "series" and "color" occur once per entry. Equal keys keep
  // their insertion order, so the order of the dump survives, and the tests below rely on it.
  std::multimap<std::string, std::string> out;
  for (const std::string& l : SplitLines(output)) {
    const size_t tab = l.find('\t');
    if (tab == std::string::npos) {
      if (l == "empty") out.emplace(l, "");
      continue;
    }
    // Only the first tab splits the line; the value keeps its other tabs, so "axes" holds all its
    // numbers in one string.
    out.emplace(l.substr(0, tab), l.substr(tab + 1));
  }
  return out;
}

std::string One(const std::multimap<std::string, std::string>& items, const std::string& key) {
  auto r = items.equal_range(key);
  if (r.first == r.second) return "<none>";
  EXPECT_EQ(std::distance(r.first, r.second), 1) << key;
  return r.first->second;
}

class GraphDump : public ::testing::Test {
 protected:
  // The offscreen platform lets Qt run without a display. The configuration directory is moved
  // into the temporary one, so the user's own settings can't change the results and a test can
  // supply its own settings file.
  void SetUp() override {
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    setenv("XDG_CONFIG_HOME", (dir / "config").c_str(), 1);
  }
  // The test's directory goes along with the call, so args can name files such as two.xy without a
  // path.
  orvane::testing::ProgramRun Run(const std::vector<std::string>& args) {
    return RunProgram(kTool, args, dir.path());
  }
  TempDir dir{"graphdump"};
};

TEST_F(GraphDump, SeriesFileDrawsAxesLabelsAndLegend) {
  // A "#" line names the series whose points follow, and a blank line parts the two series. The
  // CRLF line ends must not end up in the names or numbers.
  WriteFile(dir / "two.xy",
            "# Rising\r\n0.5 1\r\n1 2\r\n1.8 3\r\n\r\n# Falling\r\n0.5 3\r\n1.8 0.5\r\n");
  const auto run = Run({"--xy", "two.xy", "--size", "800", "500", "--png", "two.png"});
  ASSERT_EQ(run.status, 0) << run.output;
  const auto items = Items(run.output);
  EXPECT_EQ(One(items, "window"), "xy");
  EXPECT_EQ(One(items, "title"), "two.xy");
  // x 0.5 .. 1.8 (range 1.3, step 0.2) snaps to 0.4 .. 1.8; y 0.5 .. 3 (step 0.5) stays.
  const std::string axes = One(items, "axes");
  EXPECT_EQ(axes.substr(0, 4), "0.4\t") << axes;
  // The fields run x minimum, x maximum, y minimum, y maximum, x step, y step, so this piece
  // covers the y range 0.5 to 3 and the steps 0.2 and 0.5.
  EXPECT_NE(axes.find("\t0.5\t3\t0.2\t0.5"), std::string::npos) << axes;
  // Labels drop the zero before the point, unlike the numbers of the axes line. From 0.4 to 1.8 in
  // steps of 0.2 there are 7 steps and so 8 labels.
  EXPECT_EQ(One(items, "xlabels"), ".4\t.6\t.8\t1\t1.2\t1.4\t1.6\t1.8");
  EXPECT_EQ(One(items, "ylabels"), ".5\t1\t1.5\t2\t2.5\t3");
  EXPECT_EQ(One(items, "xtitle"), "X");
  EXPECT_EQ(One(items, "ytitle"), "Y");
  EXPECT_EQ(One(items, "legend"), "Rising\tFalling");
  auto s = items.equal_range("series");
  std::vector<std::string> series;
  for (auto it = s.first; it != s.second; ++it) series.push_back(it->second);
  ASSERT_EQ(series.size(), 2u);
  // After index, name and point count come the first point (0.5, 1), the last point (1.8, 3), the
  // x range 0.5 to 1.8 and the y range 1 to 3. In the falling series the last y, 0.5, is also the
  // lowest, which tells last point and maximum apart.
  EXPECT_EQ(series[0], "0\tRising\t3\t0.5\t1\t1.8\t3\t0.5\t1.8\t1\t3");
  EXPECT_EQ(series[1], "1\tFalling\t2\t0.5\t3\t1.8\t0.5\t0.5\t1.8\t0.5\t3");
  const std::string png = ReadFile(dir / "two.png");
  // Stops before the substr below, which would throw on an empty file. A PNG file starts with an
  // eight-byte signature whose letters stand at bytes 1 to 3.
  ASSERT_GT(png.size(), 8u);
  EXPECT_EQ(png.substr(1, 3), "PNG");
}

TEST_F(GraphDump, OneSeriesHasNoLegend) {
  WriteFile(dir / "one.xy", "0 0\n10 37\n");
  const auto run = Run({"--xy", "one.xy"});
  ASSERT_EQ(run.status, 0) << run.output;
  const auto items = Items(run.output);
  EXPECT_EQ(items.count("legend"), 0u);
  // The highest y, 37, is no multiple of the step 5, so the axis is extended to 40; x already ends
  // on a multiple of its step 2.
  EXPECT_EQ(One(items, "axes"), "0\t10\t0\t40\t2\t5");
}

TEST_F(GraphDump, BadFilesAndCommandLinesGiveStatusTwo) {
  WriteFile(dir / "bad.xy", "1 2\n3 x\n");
  WriteFile(dir / "empty.xy", "\n# only a name\n");
  const std::vector<std::vector<std::string>> cases = {
      {"--xy", "missing.xy"},
      {"--xy", "bad.xy"},
      {"--xy"},
      {"--bogus"},
      {"--xy", "bad.xy", "--size", "0", "5"},
      {"--window", "erosion", "--deck", "x.AS1"},
  };
  for (const auto& args : cases) {
    const auto run = Run(args);
    EXPECT_EQ(run.status, 2) << args[0] << " " << run.output;
    EXPECT_NE(run.output.find("graphdump"), std::string::npos) << run.output;
  }
  // A name without any points is refused just like an unreadable number.
  const auto run = Run({"--xy", "empty.xy"});
  EXPECT_EQ(run.status, 2);
}

TEST_F(GraphDump, NonFiniteValuesNeitherCrashNorHang) {
  // These values parse as numbers, so unlike "3 x" they must not be refused. The fourth file spans
  // 2e38, close to the limit of a float, and the last repeats one point, so both its ranges are
  // zero.
  const std::vector<std::string> files = {"0 nan\n1 2\n", "0 1\ninf 2\n", "nan nan\n",
                                          "0 1e38\n1 -1e38\n2 3\n", "0 1\n0 1\n"};
  for (size_t i = 0; i < files.size(); ++i) {
    const std::string name = "f" + std::to_string(i) + ".xy";
    WriteFile(dir / name, files[i]);
    const auto run = Run({"--xy", name});
    EXPECT_EQ(run.status, 0) << files[i] << run.output;
    EXPECT_NE(run.output.find("window\txy"), std::string::npos) << files[i];
  }
}

TEST_F(GraphDump, ColoursFromAnEmptyStoreAndStoredValues) {
  const auto run = Run({"--colors"});
  ASSERT_EQ(run.status, 0) << run.output;
  const auto items = Items(run.output);
  std::map<std::string, std::string> colors;
  for (auto [k, v] : items) {
    if (k == "color") colors[v.substr(0, v.find('\t'))] = v.substr(v.find('\t') + 1);
  }
  // Entries 0 to 109: the 26 fixed colours and the 84 generated ones.
  ASSERT_EQ(colors.size(), 110u);
  EXPECT_EQ(colors["0"], "9426414");
  EXPECT_EQ(colors["1"], "0");
  EXPECT_EQ(colors["2"], "255");
  EXPECT_EQ(colors["20"], "0");
  std::string widths, styles;
  for (auto [k, v] : items) {
    if (k == "width") widths += v.substr(v.find('\t') + 1) + ",";
    if (k == "style") styles += v.substr(v.find('\t') + 1) + ",";
  }
  EXPECT_EQ(widths, "2,2,2,2,2,2,1,2,2,2,1,1,1,");
  EXPECT_EQ(styles, "0,0,0,0,0,0,0,0,0,0,0,0,0,");
  // The same on a second run.
  EXPECT_EQ(Run({"--colors"}).output, run.output);

  // Qt keeps an application's settings under XDG_CONFIG_HOME, which SetUp points at this config
  // directory. Each bracketed group is a section and each number in it the entry to replace.
  std::filesystem::create_directories(dir / "config/Orvane");
  WriteFile(dir / "config/Orvane/Orvane B.conf",
            "[ColorList]\n30=255\n2=red\n\n[WidthList]\n5=3\n6=0\n\n[ComboList]\n1=9\n");
  const auto stored = Items(Run({"--colors"}).output);
  std::map<std::string, std::string> c2, w2, s2;
  for (auto [k, v] : stored) {
    auto& m = k == "color" ? c2 : k == "width" ? w2 : s2;
    m[v.substr(0, v.find('\t'))] = v.substr(v.find('\t') + 1);
  }
  EXPECT_EQ(c2["30"], "255");
  EXPECT_EQ(c2["2"], "255");  // unusable: the default
  // A stored entry 30 leaves its neighbour as it was in the run without a store.
  EXPECT_EQ(c2["31"], colors["31"]);
  EXPECT_EQ(w2["5"], "3");
  EXPECT_EQ(w2["6"], "2");
  // The stored 9 is outside the styles accepted, so the default 0 stays.
  EXPECT_EQ(s2["1"], "0");
}

}  // namespace
