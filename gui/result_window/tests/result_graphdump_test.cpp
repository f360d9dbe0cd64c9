// graphdump on the result graph window: copies of the examples after OrvaneSim, the dump read
// back against the listing's own summary sentences.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "deck/vbconv.h"
#include "testsupport/sim_runs.h"
#include "testsupport/testsupport.h"

namespace {

using orvane::testing::ReadFile;
using orvane::testing::ReadLines;
using orvane::testing::RunProgram;
using orvane::testing::SplitLines;
using orvane::testing::TempDir;

// Runs the graphdump program on freshly simulated example dams and checks the tab-separated lines
// it prints against the listing (.OUT) and the .BRE file of the same run. The fixture makes a
// temporary folder for each test and its Run turns the program's output into a Dump, whose items
// are looked up by their first field. RunExample has to come before Run, because graphdump reads
// what the simulator left beside the control file. The later tests take listings away, pass views
// and pointer moves, and read the picture and PDF written to disk.
const std::string kTool = std::string(ORVANE_BIN_DIR) + "/graphdump";

// Empty pieces are kept, so "a", tab, tab, "b" gives three fields, and an empty line still gives
// one. No result is without a first field, which lets Of read i[0] unchecked.
std::vector<std::string> Fields(const std::string& line) {
  std::vector<std::string> out;
  size_t a = 0;
  for (;;) {
    const size_t t = line.find('\t', a);
    out.push_back(line.substr(a, t == std::string::npos ? std::string::npos : t - a));
    if (t == std::string::npos) break;
    a = t + 1;
  }
  return out;
}

struct Dump {
  int status = -1;
  std::vector<std::vector<std::string>> items;
  // Gives copies in printed order with the key still at index 0, so the first value is at [1]. A
  // key that was not printed gives an empty vector, hence the size checks before many of the
  // lookups.
  std::vector<std::vector<std::string>> Of(const std::string& key) const {
    std::vector<std::vector<std::string>> out;
    for (const auto& i : items) {
      if (i[0] == key) out.push_back(i);
    }
    return out;
  }
};

// The number after `key` in the listing's first line holding it.
double After(const std::vector<std::string>& lines, const std::string& key) {
  for (const auto& l : lines) {
    const size_t p = l.find(key);
    if (p != std::string::npos) return orvane::deck::VbVal(l.substr(p + key.size()));
  }
  // NAN marks a sentence the listing does not have. It compares false with every number, so a
  // check with EXPECT_NEAR fails on it, and callers for whom absence is normal must ask std::isnan
  // first.
  return NAN;
}

class ResultDump : public ::testing::Test {
 protected:
  void SetUp() override {
    // The offscreen platform lets Qt draw without a display, and the configuration folder inside
    // the temporary one keeps a user's own settings out of the results. Both must be set before
    // Run starts the program.
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    setenv("XDG_CONFIG_HOME", (dir / "config").c_str(), 1);
  }
  Dump Run(const std::vector<std::string>& args) {
    const auto run = RunProgram(kTool, args, dir.path());
    Dump d;
    d.status = run.status;
    for (const auto& l : SplitLines(run.output)) {
      const auto f = Fields(l);
      // Lines of a single field are dropped, apart from the word "empty", which stands alone and
      // is an item in its own right.
      if (f.size() >= 2 || l == "empty") d.items.push_back(f);
    }
    return d;
  }
  TempDir dir{"resultdump"};
};

TEST_F(ResultDump, GraphsMatchTheListingsSummary) {
  for (const char* name : {"SampleDam", "GravelPit", "HeronLake", "MapleRun"}) {
    const std::string control = orvane::testing::RunExample(dir, name);
    // Cutting three characters leaves the point in place, so "SampleDam.OVC" becomes
    // "SampleDam.OUT".
    const auto listing = ReadLines(control.substr(0, control.size() - 3) + "OUT");
    // Graph 0: the routing rows, from time 0; the inflow peak of the summary.
    const Dump g0 = Run({"--control", control, "--graph", "0"});
    ASSERT_EQ(g0.status, 0) << name;
    const auto s0 = g0.Of("series");
    ASSERT_EQ(s0.size(), 7u) << name;
    EXPECT_EQ(s0[0][2], "Inflow");
    EXPECT_EQ(s0[0][4], "0") << name;  // first time
    size_t rows = 0;
    bool heading = false, in = false;
    // The order of the tests matters: counting comes before the "(hr)" line switches it on, so
    // that line is not counted itself. Blank lines before it do no harm, since a blank ends the
    // loop only once counting has begun.
    for (const auto& l : listing) {
      const std::string t = orvane::deck::VbTrim(l);
      if (in && t.empty()) break;
      if (in) ++rows;
      if (t == "Hydrograph Routing") heading = true;
      if (heading && !in && t.rfind("(hr)", 0) == 0) in = true;
    }
    EXPECT_EQ(s0[0][3], std::to_string(rows)) << name;
    const std::string peakLine = "Inflow peaked at";
    double q = NAN;
    for (const auto& l : listing) {
      const size_t p = l.find(peakLine);
      // "with" is searched from the peak sentence onward, and the 4 steps over the word to the
      // number behind it.
      if (p != std::string::npos) q = orvane::deck::VbVal(l.substr(l.find("with", p) + 4));
    }
    // The tolerance grows with the flow: 0.001 up to a peak of 1, then a thousandth of it, so a
    // peak of 5000 may differ by 5.
    EXPECT_NEAR(std::stod(s0[0][11]), q, 1e-3 * std::max(1.0, q)) << name;
    // The legend names the curves drawn: the outlets the dam has.
    std::vector<std::string> legend{"legend"};
    // A curve without points still has a series line with count 0 but must not appear in the
    // legend. The expected list starts with the key because Of leaves it in.
    for (const auto& s : s0)
      if (s[3] != "0") legend.push_back(s[2]);
    EXPECT_EQ(g0.Of("legend")[0], legend) << name;

    // Graph 2: the pool maximum (drawdown points appended after the routing rows count too).
    const Dump g2 = Run({"--control", control, "--graph", "2"});
    ASSERT_EQ(g2.status, 0);
    const auto s2 = g2.Of("series");
    ASSERT_GE(s2.size(), 1u) << name;
    EXPECT_EQ(s2[0][2], "Level");
    EXPECT_NEAR(std::stod(s2[0][11]), After(listing, "Maximum pool elevation was"), 0.006) << name;

    // Graph 1: the overtopping head, where the run overtops.
    const double h = After(listing, "Maximum overtopping head was");
    const Dump g1 = Run({"--control", control, "--graph", "1"});
    ASSERT_EQ(g1.status, 0);
    // A dam that was not overtopped has no such sentence, so h is NAN and the series is not
    // checked. The caption below is checked either way.
    if (!std::isnan(h)) {
      const auto s1 = g1.Of("series");
      ASSERT_EQ(s1.size(), 1u) << name;
      EXPECT_EQ(s1[0][2], "Head");
      EXPECT_NEAR(std::stod(s1[0][11]), h, 0.006) << name;
    }
    const auto text = g1.Of("text");
    ASSERT_FALSE(text.empty());
    EXPECT_EQ(text.back()[1].rfind("FILE = " + std::string(name) + ".OVC,  PROJECT ID = ", 0), 0u)
        << text.back()[1];
  }
}

TEST_F(ResultDump, BreachAndDrawdownMarkers) {
  const std::string sample = orvane::testing::RunExample(dir, "SampleDam");
  const Dump d = Run({"--control", sample, "--graph", "2"});
  const auto s = d.Of("series");
  ASSERT_EQ(s.size(), 2u);
  EXPECT_EQ(s[1][2], "Hydraulic control");
  const auto bre = ReadLines(sample.substr(0, sample.size() - 3) + "BRE");
  // Four lines of the file are not points, so a file of 10 lines must give a curve of 6.
  EXPECT_EQ(s[1][3], std::to_string(bre.size() - 4));
  bool label = false;
  for (const auto& t : d.Of("text")) label = label || t[1] == "DAM CREST ELEVATION";
  EXPECT_TRUE(label);
  ASSERT_EQ(d.Of("marker").size(), 1u);
  EXPECT_EQ(d.Of("marker")[0][1], "crest");

  const std::string heron = orvane::testing::RunExample(dir, "HeronLake");
  const auto crosses = Run({"--control", heron, "--graph", "2"}).Of("marker");
  ASSERT_EQ(crosses.size(), 3u);
  for (const auto& c : crosses) EXPECT_EQ(c[1], "cross");
  // The tailwater graph draws no markers.
  EXPECT_TRUE(Run({"--control", heron, "--graph", "20"}).Of("marker").empty());
}

TEST_F(ResultDump, FolderNamesWithPointsAndMissingListings) {
  // The folder name itself holds ".ovc", so the program must take the extension from the end of
  // the path. Without --graph it must choose graph 0.
  const std::string control = orvane::testing::RunExample(dir, "SampleDam", "x.ovc.d");
  const Dump d = Run({"--control", control});
  ASSERT_EQ(d.status, 0);
  EXPECT_EQ(d.Of("graph")[0][1], "0");
  EXPECT_EQ(d.Of("series").size(), 7u);
  EXPECT_EQ(d.Of("text").back()[1].rfind("FILE = SampleDam.OVC,  PROJECT ID = Sample Dam", 0), 0u);

  // The listing goes only now, since the checks above needed it. The control file stays, so the
  // program still ends with status 0 and explains itself in notices.
  std::filesystem::remove(control.substr(0, control.size() - 3) + "OUT");
  const struct {
    const char* graph;
    const char* notice;
  } cases[] = {{"0", "Hydrograph Graph Not Available"},
               {"1", "Maximum Overtopping Head Graph Not Available"},
               {"2", "Reservoir Water Surface Graph Not Available"},
               {"20", "Tailwater Graph Not Available"}};
  for (const auto& c : cases) {
    const Dump n = Run({"--control", control, "--graph", c.graph});
    ASSERT_EQ(n.status, 0);
    ASSERT_EQ(n.Of("notice").size(), 2u) << c.graph;
    EXPECT_EQ(n.Of("notice")[0][1], c.notice);
    EXPECT_EQ(n.Of("notice")[1][1], "SampleDam.OUT not found");
    EXPECT_TRUE(n.Of("series").empty());
  }
  // The dam section without its listing shows its notice, naming the listing; a missing
  // control file is a command-line error.
  const Dump dam = Run({"--control", control, "--graph", "5"});
  ASSERT_EQ(dam.Of("notice").size(), 2u);
  EXPECT_EQ(dam.Of("notice")[0][1], "Dam Graph Not Available");
  EXPECT_EQ(dam.Of("notice")[1][1], "SampleDam.OUT not found");
  EXPECT_EQ(Run({"--control", "missing.OVC"}).status, 2);
  EXPECT_EQ(Run({"--control", control, "--graph", "12"}).status, 2);  // not offered
  EXPECT_EQ(Run({"--control", control, "--graph", "22"}).status, 2);
}

TEST_F(ResultDump, ViewMouseAndOutputs) {
  const std::string control = orvane::testing::RunExample(dir, "SampleDam");
  const Dump v = Run({"--control", control, "--graph", "1", "--view", "2", "6", "0", "2"});
  ASSERT_EQ(v.status, 0);
  EXPECT_EQ(v.Of("axes")[0][1], "2");
  EXPECT_EQ(v.Of("axes")[0][2], "6");
  // Pointer read-out at data (3.149, 1.5) in that view.
  const Dump p = Run({"--control", control, "--graph", "1", "--view", "2", "6", "0", "2", "--mouse",
                      "pointer", "3.149", "1.5", "3.149", "1.5"});
  ASSERT_EQ(p.Of("readout").size(), 1u);
  // The read-out cuts the decimals and does not round them: 3.149 shows as 3.14, where rounding
  // would give 3.15.
  EXPECT_EQ(p.Of("readout")[0][1], "( 3.14 , 1.5 )");
  // A drag from (3, 1) to (4, 1.5) moves the view 1 left and 0.5 down.
  const Dump dr = Run({"--control", control, "--graph", "1", "--view", "2", "6", "0", "2",
                       "--mouse", "drag", "3", "1", "4", "1.5"});
  EXPECT_EQ(dr.Of("axes")[0][1], "1");
  EXPECT_EQ(dr.Of("axes")[0][2], "5");

  const Dump out =
      Run({"--control", control, "--size", "700", "450", "--bmp", "graph0", "--pdf", "graph0.pdf"});
  ASSERT_EQ(out.status, 0);
  const std::string bmp = ReadFile(dir / "graph0");
  // The last header field read below takes bytes 22 to 25, so the file needs at least 26 bytes.
  ASSERT_GT(bmp.size(), 26u);
  EXPECT_EQ(bmp.substr(0, 2), "BM");
  // BMP numbers are stored low byte first. The casts to unsigned char keep a byte of 128 or more
  // from spreading its sign over the higher bits.
  auto le32 = [&](size_t at) {
    return static_cast<int>(static_cast<unsigned char>(bmp[at]) |
                            (static_cast<unsigned char>(bmp[at + 1]) << 8) |
                            (static_cast<unsigned char>(bmp[at + 2]) << 16) |
                            (static_cast<unsigned char>(bmp[at + 3]) << 24));
  };
  EXPECT_EQ(le32(18), 700);
  // A BMP may give its height as negative when its rows run from the top down, so only the size
  // counts.
  EXPECT_EQ(std::abs(le32(22)), 450);
  const std::string pdf = ReadFile(dir / "graph0.pdf");
  ASSERT_EQ(pdf.substr(0, 5), "%PDF-");
  size_t pages = 0;
  for (size_t at = pdf.find("/Type /Page"); at != std::string::npos;
       at = pdf.find("/Type /Page", at + 1)) {
    // The search text also matches the page tree's "/Type /Pages", which is not a page and must
    // not be counted.
    if (pdf.compare(at, 12, "/Type /Pages") != 0) ++pages;
  }
  EXPECT_EQ(pages, 1u);
}

}  // namespace
