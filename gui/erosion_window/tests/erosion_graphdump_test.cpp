// graphdump --window erosion after TarvoSim and OrvaneSim: the hydrograph tab from the .DG4 at
// the listing's start, a run without result files on its Rating tab with the listing's
// routing and rating columns, the caption from the raw and the rewritten run summary, and the
// printed page.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <sstream>

#include "testsupport/testsupport.h"

namespace {

namespace fs = std::filesystem;
using orvane::testing::ReadFile;
using orvane::testing::ReadLines;
using orvane::testing::RunProgram;
using orvane::testing::SplitTabs;
using orvane::testing::TempDir;
using orvane::testing::WriteFile;

struct Dump {
  std::vector<std::string> lines;
  std::vector<std::vector<std::string>> series;
  std::vector<std::string> texts, titles, notices;
  int tab = -1;
  bool disabled = false;
};

class ErosionGraphdump : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    dir = new TempDir("erosion_graphdump");
    const fs::path src = fs::path(ORVANE_SOURCE_DIR) / "examples";
    for (const char* deck : {"OakRidge.AS1", "MillRun.AS2"}) {
      fs::copy(src / "SpillwayDecks" / deck, dir->path());
      RunProgram(std::string(ORVANE_BIN_DIR) + "/TarvoSim", {deck}, dir->path());
    }
    for (const char* name : {"SampleDam", "MapleRun"}) {
      fs::copy(src / name / (std::string(name) + ".OVC"), dir->path());
      RunProgram(std::string(ORVANE_BIN_DIR) + "/OrvaneSim", {std::string(name) + ".OVC"},
                 dir->path());
    }
    // The same deck with its hydrograph starting at 2.5 h.
    WriteFile(dir->path() / "OakLate.AS1",
              orvane::testing::Replaced(ReadFile(dir->path() / "OakRidge.AS1"),
                                        "\r\n                    1.0       0.0\r\n",
                                        "\r\n                    1.0       2.5\r\n"));
    RunProgram(std::string(ORVANE_BIN_DIR) + "/TarvoSim", {"OakLate.AS1"}, dir->path());
    fs::copy(dir->path() / "OakRidge.AS1", dir->path() / "Bare.D2D");
    // One material added with a level top: its geology is a single flat line at 590 ft.
    for (const char* run : {"Flat", "FlatNoProfile"}) {
      const std::string deck = std::string(run) + ".AS1";
      fs::copy(fs::path(ORVANE_SOURCE_DIR) / "gui/erosion_window/tests/fixtures/FlatGeology.AS1",
               dir->path() / deck);
      RunProgram(std::string(ORVANE_BIN_DIR) + "/TarvoSim", {deck}, dir->path());
    }
    fs::remove(dir->path() / "FlatNoProfile.DG5");
    // Its top material (Lean Clay, 1534-1535 ft) deleted: the spillway surface (up to 1533 ft)
    // stands above the highest material boundary left (Sandy Silt, 1530 ft).
    std::string top = ReadFile(dir->path() / "OakRidge.AS1");
    const std::size_t from = top.find("ASCOORD   1"), to = top.find("ASCOORD   2");
    top.erase(from, to - from);
    for (const char* n : {"2", "3", "4"}) {
      const std::string before = n;
      const std::string after = std::to_string(std::stoi(before) - 1);
      top = orvane::testing::Replaced(top, "ASCOORD   " + before, "ASCOORD   " + after);
    }
    WriteFile(dir->path() / "OakTop.AS1", top);
    RunProgram(std::string(ORVANE_BIN_DIR) + "/TarvoSim", {"OakTop.AS1"}, dir->path());
  }
  static void TearDownTestSuite() {
    delete dir;
    dir = nullptr;
  }
  static Dump Graphdump(std::vector<std::string> args) {
    args.insert(args.begin(), {"--window", "erosion"});
    const auto run = RunProgram(std::string(ORVANE_BIN_DIR) + "/graphdump", args, dir->path());
    EXPECT_EQ(run.status, 0) << run.output;
    Dump d;
    for (const std::string& l : orvane::testing::SplitLines(run.output)) {
      const auto f = SplitTabs(l);
      if (f.empty()) continue;
      d.lines.push_back(l);
      if (f[0] == "series") d.series.push_back(f);
      if (f[0] == "text") d.texts.push_back(f.at(1));
      if (f[0] == "title") d.titles.push_back(f.at(1));
      if (f[0] == "notice") d.notices.push_back(f.at(1));
      if (f[0] == "tab") d.tab = std::stoi(f.at(1));
      if (f[0] == "disabled") d.disabled = true;
    }
    return d;
  }
  static TempDir* dir;
};
TempDir* ErosionGraphdump::dir = nullptr;

double Num(const std::string& s) {
  return std::stod(s);
}

// The time of the peak inflow the spillway simulator's listing gives ("Peak = Q cfs at T hrs").
double ListedPeakTime(const fs::path& listing) {
  for (const std::string& l : ReadLines(listing)) {
    const std::size_t at = l.find(" cfs at ");
    if (l.find("Peak =") != std::string::npos && at != std::string::npos) {
      return std::stod(l.substr(at + 8));
    }
  }
  ADD_FAILURE() << "no peak in " << listing;
  return -1;
}

TEST_F(ErosionGraphdump, HydrographAtTheSpillwaySimulatorsTimes) {
  for (const auto& [run, start] : {std::pair{"OakRidge", 0.0}, std::pair{"OakLate", 2.5}}) {
    // Line 5 of the .DG4: the step in characters 1-8, the ordinate count in 13-15.
    const auto dg4 = ReadLines(dir->path() / (std::string(run) + ".DG4"));
    ASSERT_GE(dg4.size(), 6u);
    const double step = std::stod(dg4[4].substr(0, 8));
    const int n = std::stoi(dg4[4].substr(12, 3));
    // The dam listing's HYD card (step 0.25, start 0.0) does not move it.
    const Dump d = Graphdump(
        {"--deck", std::string(run) + ".AS1", "--listing", "SampleDam.OUT", "--tab", "2"});
    EXPECT_EQ(d.tab, 2);
    ASSERT_EQ(d.series.size(), 1u);
    const auto& s = d.series[0];
    EXPECT_EQ(s[2], "Inflow");
    EXPECT_EQ(std::stoi(s[3]), n);
    EXPECT_DOUBLE_EQ(Num(s[4]), start) << run;
    EXPECT_NEAR(Num(s[6]), start + (n - 1) * step, 1e-4) << run;
    EXPECT_DOUBLE_EQ(Num(s[5]), std::stod(dg4[5].substr(0, 10)));
    // The ordinates stand one step apart from the first, so the peak ordinate stands where the
    // spillway simulator's listing puts the peak.
    int peak = 0;
    for (int k = 1; k < n; ++k) {
      if (std::stod(dg4[5 + k].substr(0, 10)) > std::stod(dg4[5 + peak].substr(0, 10))) peak = k;
    }
    EXPECT_NEAR(Num(s[4]) + peak * step, ListedPeakTime(dir->path() / (std::string(run) + ".OUT")),
                1e-4)
        << run;
  }
}

TEST_F(ErosionGraphdump, RunWithoutResultFilesOpensOnRatingFromTheListing) {
  const Dump open = Graphdump({"--deck", "Bare.D2D", "--listing", "MapleRun.OUT"});
  EXPECT_EQ(open.tab, 3);
  EXPECT_EQ(open.titles, std::vector<std::string>{"Auxiliary Spillway Rating"});
  for (const char* tab : {"0", "1", "4", "5"}) {
    EXPECT_TRUE(
        Graphdump({"--deck", "Bare.D2D", "--listing", "MapleRun.OUT", "--tab", tab}).disabled)
        << tab;
  }
  // The listing's tables, read here by their headings.
  const auto L = ReadLines(dir->path() / "MapleRun.OUT");
  std::vector<std::pair<double, double>> routing, rating;
  for (size_t i = 0; i < L.size(); ++i) {
    if (L[i].find("Hydrograph Routing") != std::string::npos && routing.empty()) {
      size_t r = i + 1;
      while (L[r].find("(hr)") == std::string::npos) ++r;
      for (++r; r < L.size() && L[r].find_first_not_of(' ') != std::string::npos; ++r) {
        routing.push_back({std::stod(L[r].substr(0, 10)), std::stod(L[r].substr(30, 10))});
      }
    }
    if (L[i].find("Spillway and Overtop Discharge Rating") != std::string::npos) {
      for (size_t r = i + 2; r < L.size() && L[r].find_first_not_of(' ') != std::string::npos;
           ++r) {
        rating.push_back({std::stod(L[r].substr(36, 12)), std::stod(L[r].substr(0, 12))});
      }
    }
  }
  ASSERT_GT(routing.size(), 2u);
  ASSERT_GT(rating.size(), 2u);
  // Tab 2: spillway 1's routing column from time 0. MapleRun analyses that spillway for
  // stability: it has no erosion run, and no file of one is named missing (as in the window).
  const Dump hyd = Graphdump({"--deck", "Bare.D2D", "--listing", "MapleRun.OUT", "--tab", "2"});
  EXPECT_TRUE(hyd.notices.empty()) << hyd.notices.front();
  ASSERT_EQ(hyd.series.size(), 1u);
  EXPECT_EQ(std::stoi(hyd.series[0][3]), static_cast<int>(routing.size()));
  EXPECT_DOUBLE_EQ(Num(hyd.series[0][4]), routing.front().first);
  EXPECT_FLOAT_EQ(static_cast<float>(Num(hyd.series[0][5])),
                  static_cast<float>(routing.front().second));
  EXPECT_FLOAT_EQ(static_cast<float>(Num(hyd.series[0][6])),
                  static_cast<float>(routing.back().first));
  double most = 0;
  for (const auto& r : routing) most = std::max(most, r.second);
  EXPECT_FLOAT_EQ(static_cast<float>(Num(hyd.series[0][11])), static_cast<float>(most));
  // Tab 3 with --spillway 2: its rating column (characters 37-48) against the elevation.
  const Dump rat = Graphdump(
      {"--deck", "Bare.D2D", "--listing", "MapleRun.OUT", "--tab", "3", "--spillway", "2"});
  ASSERT_EQ(rat.series.size(), 1u);
  EXPECT_EQ(std::stoi(rat.series[0][3]), static_cast<int>(rating.size()));
  EXPECT_FLOAT_EQ(static_cast<float>(Num(rat.series[0][6])),
                  static_cast<float>(rating.back().first));
  EXPECT_FLOAT_EQ(static_cast<float>(Num(rat.series[0][7])),
                  static_cast<float>(rating.back().second));
}

TEST_F(ErosionGraphdump, ErosionCaptionFromTheRawAndTheRewrittenSummary) {
  const std::string caption = "Crest = 1533.0,   BW = 80.0,   FILE = OakRidge";
  const Dump raw = Graphdump({"--deck", "OakRidge.AS1", "--listing", "SampleDam.OUT"});
  EXPECT_EQ(raw.tab, 1);
  EXPECT_EQ(raw.titles, std::vector<std::string>{"Spillway Erosion"});
  ASSERT_FALSE(raw.texts.empty());
  EXPECT_EQ(raw.texts[0], caption);
  // The topsoil line is drawn twice, under and over the layers.
  // Between the station limits of the .DG5's third line: 130 and 700, the third number read
  // whole (characters 33-42 would give 700.0 without its last digit, 70).
  int topsoil = 0;
  for (const auto& s : raw.series) {
    if (s[2] != "Topsoil") continue;
    ++topsoil;
    EXPECT_DOUBLE_EQ(Num(s[8]), 130);
    EXPECT_DOUBLE_EQ(Num(s[9]), 700);
  }
  EXPECT_EQ(topsoil, 2);
  // The run manager's layout: the spillway's name first and "N/A" as line 6.
  const fs::path dis = dir->path() / "OakRidge.DIS";
  const std::string before = ReadFile(dis);
  const auto L = ReadLines(dis);
  std::string rewritten = "AS1 OakRidge\r\n";
  for (size_t i = 0; i < L.size(); ++i) {
    rewritten += L[i] + "\r\n";
    if (i == 3) rewritten += "N/A\r\n";
  }
  WriteFile(dis, rewritten);
  const Dump rew = Graphdump({"--deck", "OakRidge.AS1", "--listing", "SampleDam.OUT"});
  WriteFile(dis, before);
  ASSERT_FALSE(rew.texts.empty());
  EXPECT_EQ(rew.texts[0], caption);
}

// A run summary cut short (a full disk, a stopped run) or holding a value that overflowed its
// field: the caption never shows an empty value, a part of one or an earlier one; the values
// it lacks read "not read" and the window's notice names the summary and its damaged line, on
// the erosion tab and on the hydrograph tab (whose caption the rating tab shares).
TEST_F(ErosionGraphdump, CaptionOfASummaryCutShortSaysSo) {
  const fs::path dis = dir->path() / "OakRidge.DIS";
  const std::string before = ReadFile(dis);
  // The simulator's lines: 1 peak flow, 2 duration, 3 crest (F10.1), 4 bottom width (F10.1).
  ASSERT_EQ(before.substr(0, 48), "     1400.\r\n       24.\r\n    1533.0\r\n      80.0\r\n");
  struct Case {
    const char* what;
    std::string text;
    const char* caption;
    const char* notice;  // empty for none
  } cases[] = {
      {"whole", before, "Crest = 1533.0,   BW = 80.0,   FILE = OakRidge", ""},
      {"empty", "", "Crest = not read,   BW = not read,   FILE = OakRidge",
       "OakRidge.DIS Damaged at Line 1"},
      {"cut inside line 2", before.substr(0, 20),
       "Crest = not read,   BW = not read,   FILE = OakRidge", "OakRidge.DIS Damaged at Line 2"},
      {"cut inside the crest", before.substr(0, 31),
       "Crest = not read,   BW = not read,   FILE = OakRidge", "OakRidge.DIS Damaged at Line 3"},
      {"cut inside the bottom width", before.substr(0, 40),
       "Crest = 1533.0,   BW = not read,   FILE = OakRidge", "OakRidge.DIS Damaged at Line 4"},
      {"crest overflowed", before.substr(0, 24) + "**********\r\n" + before.substr(36),
       "Crest = not read,   BW = 80.0,   FILE = OakRidge", "OakRidge.DIS Damaged at Line 3"},
  };
  for (const Case& c : cases) {
    WriteFile(dis, c.text);
    for (const char* tab : {"1", "2"}) {
      const Dump d =
          Graphdump({"--deck", "OakRidge.AS1", "--listing", "SampleDam.OUT", "--tab", tab});
      ASSERT_FALSE(d.texts.empty()) << c.what << " tab " << tab;
      EXPECT_EQ(d.texts[0], c.caption) << c.what << " tab " << tab;
      const auto named = std::count(d.notices.begin(), d.notices.end(), c.notice);
      EXPECT_EQ(named, *c.notice ? 1 : 0) << c.what << " tab " << tab;
      if (!*c.notice) {
        EXPECT_TRUE(d.notices.empty()) << c.what << " tab " << tab;
      }
    }
  }
  WriteFile(dis, before);
}

TEST_F(ErosionGraphdump, RelationTabsSingularWithoutMorduPluralWithIt) {
  struct Case {
    const char* deck;
    const char* rate;
    const char* threshold;
  };
  for (const Case& c : {Case{"OakRidge.AS1", "Rate Equation", "Threshold Equation"},
                        Case{"MillRun.AS2", "Rate Equations", "Threshold Equations"}}) {
    const Dump rate = Graphdump({"--deck", c.deck, "--listing", "SampleDam.OUT", "--tab", "4"});
    EXPECT_EQ(rate.titles, std::vector<std::string>{c.rate}) << c.deck;
    const Dump thr = Graphdump({"--deck", c.deck, "--listing", "SampleDam.OUT", "--tab", "5"});
    EXPECT_EQ(thr.titles, std::vector<std::string>{c.threshold}) << c.deck;
    EXPECT_EQ(thr.series.size(), std::string(c.deck) == "MillRun.AS2" ? 2u : 1u) << c.deck;
  }
}

// A geology of one level line has no height of its own: the spillway profile (.DG5) frames it,
// in both windows. Without the profile the tabs say why they are empty.
TEST_F(ErosionGraphdump, FlatGeologyIsFramedByTheProfileOrGivesANotice) {
  auto names = [](const Dump& d) {
    std::vector<std::string> n;
    for (const auto& s : d.series) n.push_back(s.at(2));
    return n;
  };
  const Dump geology = Graphdump({"--deck", "Flat.AS1", "--tab", "0"});
  EXPECT_EQ(geology.titles, std::vector<std::string>{"Spillway Geology"});
  EXPECT_EQ(names(geology), std::vector<std::string>{"Lean clay"});
  const Dump erosion = Graphdump({"--deck", "Flat.AS1", "--tab", "1"});
  EXPECT_EQ(erosion.titles, std::vector<std::string>{"Spillway Erosion"});
  const std::vector<std::string> n = names(erosion);
  EXPECT_NE(std::find(n.begin(), n.end(), "Eroded surface"), n.end());
  EXPECT_NE(std::find(n.begin(), n.end(), "Lean clay"), n.end());
  for (const Dump* d : {&geology, &erosion}) {
    // The y axis spans the spillway surface (590 to 621 ft), not the flat line alone.
    std::vector<std::string> axes;
    for (const std::string& l : d->lines)
      if (l.rfind("axes\t", 0) == 0) axes = SplitTabs(l);
    ASSERT_GE(axes.size(), 5u);
    EXPECT_LE(Num(axes[3]), 590);
    EXPECT_GE(Num(axes[4]), 621);
  }
  // The result graph window draws the same two graphs.
  for (const char* g : {"12", "13"}) {
    const auto run = RunProgram(std::string(ORVANE_BIN_DIR) + "/graphdump",
                                {"--deck", "Flat.AS1", "--graph", g}, dir->path());
    EXPECT_EQ(run.output.find("notice"), std::string::npos) << g << run.output;
    EXPECT_NE(run.output.find("Lean clay"), std::string::npos) << g;
  }

  struct Case {
    const char* tab;
    const char* notice;
  };
  for (const Case& c : {Case{"0", "Spillway Geology Graph Not Available"},
                        Case{"1", "Spillway Erosion Graph Not Available"}}) {
    const Dump d = Graphdump({"--deck", "FlatNoProfile.AS1", "--tab", c.tab});
    // The notice names the profile the tab lacks.
    EXPECT_EQ(d.notices, (std::vector<std::string>{c.notice, "FlatNoProfile.DG5 not found"}))
        << c.tab;
    EXPECT_TRUE(d.series.empty()) << c.tab;
  }
}

// A spillway surface above the highest material boundary: the axes of the erosion graph take in
// every line drawn, the surface's crest and the eroded surface with the layers, in the erosion
// results window as it opens (its first drawing and the redraws of its opening) and in the result
// graph window.
TEST_F(ErosionGraphdump, TheAxesTakeInASurfaceAboveTheMaterials) {
  auto axesOf = [](const std::vector<std::string>& lines) {
    std::vector<std::string> axes;
    for (const std::string& l : lines)
      if (l.rfind("axes\t", 0) == 0) axes = SplitTabs(l);
    return axes;
  };
  const auto graph13 = RunProgram(std::string(ORVANE_BIN_DIR) + "/graphdump",
                                  {"--deck", "OakTop.AS1", "--graph", "13"}, dir->path());
  ASSERT_EQ(graph13.status, 0) << graph13.output;
  Dump result;
  for (const std::string& l : orvane::testing::SplitLines(graph13.output)) {
    result.lines.push_back(l);
    if (l.rfind("series\t", 0) == 0) result.series.push_back(SplitTabs(l));
  }
  const Dump window = Graphdump({"--deck", "OakTop.AS1", "--tab", "1"});
  const Dump* both[] = {&window, &result};
  for (const Dump* d : both) {
    SCOPED_TRACE(d == &window ? "erosion results window" : "result graph window");
    const std::vector<std::string> axes = axesOf(d->lines);
    ASSERT_GE(axes.size(), 5u);
    bool crest = false;
    // series, index, name, count, first x y, last x y, then x from-to and y from-to.
    for (const auto& s : d->series) {
      ASSERT_GE(s.size(), 12u);
      EXPECT_LE(Num(axes[1]), Num(s[8])) << s[2];
      EXPECT_GE(Num(axes[2]), Num(s[9])) << s[2];
      EXPECT_LE(Num(axes[3]), Num(s[10])) << s[2];
      EXPECT_GE(Num(axes[4]), Num(s[11])) << s[2];
      crest = crest || (s[2] == "AS Prof" && Num(s[11]) == 1533);
    }
    EXPECT_TRUE(crest);
    EXPECT_GE(Num(axes[4]), 1533);
  }
}

TEST_F(ErosionGraphdump, PrintOfTheErosionTabIsOnePage) {
  const fs::path pdf = dir->path() / "erosion.pdf";
  Graphdump({"--deck", "OakRidge.AS1", "--listing", "SampleDam.OUT", "--tab", "1", "--pdf",
             pdf.string()});
  const std::string bytes = ReadFile(pdf);
  ASSERT_FALSE(bytes.empty());
  // Page objects: "/Type /Page" (the page tree is "/Type /Pages").
  int n = 0;
  for (size_t p = bytes.find("/Type"); p != std::string::npos; p = bytes.find("/Type", p + 1)) {
    size_t q = p + 5;
    while (q < bytes.size() && (bytes[q] == ' ' || bytes[q] == '\n' || bytes[q] == '\r')) ++q;
    if (bytes.compare(q, 5, "/Page") == 0 && (q + 5 >= bytes.size() || bytes[q + 5] != 's')) ++n;
  }
  EXPECT_EQ(n, 1);
}

// A run's graph files cut as a full disk leaves them: the eroded surface (.DG6) inside its
// second block, the hydrograph (.DG4) inside its eleventh ordinate, the geology (.DG1) inside
// its second material. Each tab draws what is whole, never a point at 0 in place of the lost
// ones, and names each damaged file and line.
TEST_F(ErosionGraphdump, CutGraphFilesAreNamedAndDrawnAsFarAsWhole) {
  const fs::path d = dir->path();
  fs::copy_file(d / "OakRidge.AS1", d / "Cut.AS1", fs::copy_options::overwrite_existing);
  for (const char* ext : {"DG5", "DIS", "OUT"})
    fs::copy_file(d / ("OakRidge." + std::string(ext)), d / ("Cut." + std::string(ext)),
                  fs::copy_options::overwrite_existing);
  // Keeps the lines before `line` (from 0) and `chars` characters of it; its number from 1.
  auto cut = [&](const char* ext, std::size_t line, std::size_t chars) {
    const std::vector<std::string> lines = ReadLines(d / ("OakRidge." + std::string(ext)));
    std::string text;
    for (std::size_t i = 0; i < line; ++i) text += lines[i] + "\r\n";
    WriteFile(d / ("Cut." + std::string(ext)), text + lines[line].substr(0, chars));
    return line + 1;
  };
  const auto dg6 = ReadLines(d / "OakRidge.DG6");
  const auto dg1 = ReadLines(d / "OakRidge.DG1");
  const std::size_t eroded = 4 + std::stoul(dg6[3]);  // the head of the eroded surface
  ASSERT_GT(std::stoi(dg6[eroded]), 6);
  const std::size_t second = 5 + std::stoul(dg1[4].substr(0, 4));  // the second material
  const std::string dg6Line = std::to_string(cut("DG6", eroded + 6, 8));
  const std::string dg4Line = std::to_string(cut("DG4", 5 + 10, 8));
  const std::string dg1Line = std::to_string(cut("DG1", second + 2, 9));

  auto noZero = [](const Dump& dump) {
    for (const auto& s : dump.series) {
      if (std::stoi(s[3]) > 0) {
        EXPECT_GT(Num(s[10]), 1400.0) << s[2];  // the lowest y
      }
    }
  };
  const Dump erosion = Graphdump({"--deck", "Cut.AS1", "--tab", "1"});
  EXPECT_EQ(erosion.notices, (std::vector<std::string>{"Cut.DG1 Damaged at Line " + dg1Line,
                                                       "Cut.DG6 Damaged at Line " + dg6Line}));
  for (const auto& s : erosion.series) {
    if (s[2] == "Eroded surface") {
      EXPECT_EQ(s[3], "0");
    }
  }
  noZero(erosion);
  const Dump geology = Graphdump({"--deck", "Cut.AS1", "--tab", "0"});
  EXPECT_EQ(geology.notices, std::vector<std::string>{"Cut.DG1 Damaged at Line " + dg1Line});
  ASSERT_FALSE(geology.series.empty());
  EXPECT_EQ(geology.series[0][3], std::to_string(std::stoi(dg1[4].substr(0, 4))));
  noZero(geology);
  // The material legend of the result window's geology and erosion graphs lists the materials
  // read whole: the first one, not the cut one nor any after it.
  std::string first = dg1[4].substr(4, 12);
  first.erase(first.find_last_not_of(' ') + 1);
  first.erase(0, first.find_first_not_of(' '));
  for (const char* g : {"12", "13"}) {
    const auto run = RunProgram(std::string(ORVANE_BIN_DIR) + "/graphdump",
                                {"--deck", "Cut.AS1", "--graph", g}, d);
    std::string legend;
    for (const std::string& l : orvane::testing::SplitLines(run.output))
      if (l.rfind("legend\t", 0) == 0) legend = l;
    EXPECT_EQ(legend, "legend\t" + first) << g;
  }
  // The hydrograph starts where the dam listing says: drawn only with the listing.
  const Dump hydrograph =
      Graphdump({"--deck", "Cut.AS1", "--listing", "SampleDam.OUT", "--tab", "2"});
  EXPECT_EQ(hydrograph.notices, std::vector<std::string>{"Cut.DG4 Damaged at Line " + dg4Line});
  ASSERT_EQ(hydrograph.series.size(), 1u);
  EXPECT_EQ(hydrograph.series[0][3], "10");  // the ordinates before the cut one
}

}  // namespace
