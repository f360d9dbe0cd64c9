#include "gui/run/dam_run.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "deck/run_cards.h"
#include "deck/vbconv.h"
#include "gui/run/error_table.h"
#include "gui/run/number_fields.h"
#include "sim/common/card.h"
#include "testsupport/testsupport.h"

namespace orvane::run {
namespace {

namespace fs = std::filesystem;
using orvane::testing::ReadFile;
using orvane::testing::ReadLines;
using orvane::testing::RunProgram;
using orvane::testing::TempDir;
using orvane::testing::WriteFile;
using Lines = std::vector<std::string>;

std::vector<double> Range(double from, double to, double step) {
  std::vector<double> v;
  for (int k = 0; from + k * step <= to + 1e-9; ++k) v.push_back(from + k * step);
  return v;
}

TEST(ResampleHydrograph, PointCountsAndSteps) {
  std::vector<double> flows;
  double step = 0.25, newStep = 0;
  std::vector<double> out;
  const auto t10 = Range(0, 10, 0.5);
  flows.assign(t10.size(), 5.0);
  ResampleHydrograph(step, t10, flows, newStep, out);
  EXPECT_EQ(out.size(), 41u);
  EXPECT_EQ(newStep, 0.25);  // points at 0, 0.25, ..., 10: exact multiples

  // A step below 0.0009 is raised to it, also for the caller.
  step = 0.0005;
  ResampleHydrograph(step, t10, flows, newStep, out);
  EXPECT_EQ(step, 0.0009);
  EXPECT_EQ(newStep, 0.0009);
  EXPECT_EQ(out.size(), 11112u);  // 10 / 0.0009 + 0.51, plus 1

  // 0 to 100 hours at 0.002 would need 50,001 points: 17,000 at 100 / 16999.
  const std::vector<double> t100 = {0, 40, 100};
  step = 0.002;
  ResampleHydrograph(step, t100, {1, 2, 3}, newStep, out);
  EXPECT_EQ(out.size(), 17000u);
  EXPECT_DOUBLE_EQ(newStep, 100.0 / 16999);
  EXPECT_NEAR(out.back(), 3, 1e-9);

  // One ordinate gives it once; none gives one point of flow 0.
  step = 1;
  ResampleHydrograph(step, {2.0}, {7.5}, newStep, out);
  EXPECT_EQ(out, std::vector<double>{7.5});
  ResampleHydrograph(step, {}, {}, newStep, out);
  EXPECT_EQ(out, std::vector<double>{0.0});

  // Negative interpolations (and extrapolations past the last time) are 0.
  ResampleHydrograph(step, {0, 2, 3}, {10, -10, -20}, newStep, out);
  EXPECT_EQ(out, (std::vector<double>{10, 0, 0, 0}));
  step = 1;
  ResampleHydrograph(step, {0, 2.4}, {0, 24}, newStep, out);
  EXPECT_EQ(out, (std::vector<double>{0, 10, 20}));  // 2.4 hours at 1: three points
}

TEST(ResampleHydrograph, KeepsTheOrdinatesAndTheVolume) {
  // Irregular times that are multiples of 0.125, flows rising and falling.
  const std::vector<double> times = {0, 0.5, 1.25, 2, 3.5, 4, 6.25, 9};
  const std::vector<double> flows = {10, 80, 400, 950, 600, 420, 90, 12};
  for (double s : {0.125, 0.25}) {
    SCOPED_TRACE(s);
    double step = s, newStep = 0;
    std::vector<double> out;
    ResampleHydrograph(step, times, flows, newStep, out);
    for (std::size_t i = 0; i < times.size(); ++i) {
      const double k = times[i] / newStep;
      if (k != std::floor(k)) continue;  // an input time between two points
      EXPECT_DOUBLE_EQ(out[static_cast<std::size_t>(k)], flows[i]) << times[i];
    }
    if (s == 0.125) {
      double in = 0, res = 0;
      for (std::size_t i = 1; i < times.size(); ++i)
        in += (times[i] - times[i - 1]) * (flows[i] + flows[i - 1]) / 2;
      for (std::size_t k = 1; k < out.size(); ++k) res += newStep * (out[k] + out[k - 1]) / 2;
      EXPECT_NEAR(res, in, 1e-9 * in);
    }
  }
}

// A resampling that cuts the peak or changes the volume by more than 1 % is said with both
// hydrographs' peaks and volumes; one that keeps them says nothing.
TEST(ResamplingNotice, PeakAndVolumeAsGivenAndAsRouted) {
  const struct {
    std::vector<double> times, flows;
    double step;
    std::string notice;
  } cases[] = {
      // Points on the grid: nothing changes.
      {{0, 4, 10}, {10, 90, 20}, 1.0, ""},
      // A peak of 2500 cfs at 6.6 h between the 0.25-h points 6.5 and 6.75: 2500 x 6.5 / 6.6 =
      // 2462.1 at 6.5 h (1.5 % cut). Volumes by hand: 12 x 2500 / 2 = 15000 cfs-h = 1239.7 ac-ft;
      // resampled, less the tip above the chord 6.5-6.75, 0.25 x (2500 - 2449.5) / 2 = 6.3
      // cfs-h: 1239.2 ac-ft.
      {{0, 6.6, 12},
       {0, 2500, 0},
       0.25,
       "The inflow hydrograph, resampled to an even time step of 0.25 hours for the run, peaks "
       "at 2462.1 cfs at 6.50 hours and holds 1239 acre-feet; as given it peaks at 2500.0 cfs at "
       "6.60 hours and holds 1240 acre-feet. A smaller time step keeps more of its shape."},
      // A spike 0.04 h wide on a 1-hour grid: its peak lands on a point and counts for 2 hours.
      // By hand: 1200 + 0.04 x 19900 / 2 = 1598 cfs-h = 132 ac-ft given; 1200 + 19900 = 21100
      // cfs-h = 1744 ac-ft resampled.
      {{0, 5.98, 6, 6.02, 12},
       {100, 100, 20000, 100, 100},
       1.0,
       "The inflow hydrograph, resampled to an even time step of 1 hours for the run, peaks at "
       "20000.0 cfs at 6.00 hours and holds 1744 acre-feet; as given it peaks at 20000.0 cfs at "
       "6.00 hours and holds 132 acre-feet. A smaller time step keeps more of its shape."},
  };
  for (const auto& c : cases) {
    double step = c.step, newStep = 0;
    std::vector<double> out;
    ResampleHydrograph(step, c.times, c.flows, newStep, out);
    EXPECT_EQ(ResamplingNotice(c.times, c.flows, newStep, out, "for the run"), c.notice);
  }
}

TEST(HydrographCard, StepsAndTables) {
  struct StepCase {
    std::string card;
    double step;
  };
  for (const StepCase& c : std::vector<StepCase>{{"HYD       X", 1.0},
                                                 {"HYD       X                   0.0", 1.0},
                                                 {"HYD       X         0         0.0", 1.0},
                                                 {"HYD       X         0.0005    0.0", 1.0},
                                                 {"HYD       X         0.002     0.0", 0.002},
                                                 {"HYD       X         0.25      0.0", 0.25}}) {
    SCOPED_TRACE(c.card);
    EXPECT_EQ(HydrographCardStep(deck::ReadHydrographCard(c.card)), c.step);
  }
  try {
    HydrographCardStep(deck::ReadHydrographCard("HYD       X         1,5"));
    ADD_FAILURE() << "a step with a comma was taken";
  } catch (const std::runtime_error& e) {
    EXPECT_STREQ(e.what(), "the time step \"1,5\" is not a number");
  }

  std::vector<double> times, flows;
  // Constant layout: five flows a row, commas removed, the leading-number rule.
  EXPECT_EQ(
      HydrographOrdinates(deck::ReadHydrographTable("HYD       T         0.5       1.0       0C\r\n"
                                                    "                    1,000     2         3x\r\n"
                                                    "                              4\r\n"
                                                    "ENDTABLE\r\n"
                                                    "                    99\r\n"),
                          times, flows),
      4);
  EXPECT_EQ(flows, (std::vector<double>{1000, 2, 3, 4}));
  EXPECT_EQ(times, (std::vector<double>{1, 1.5, 2, 2.5}));
  // One ordinate a row; a row of 20 characters or fewer ends the table.
  EXPECT_EQ(HydrographOrdinates(deck::ReadHydrographTable("HYD       T         1\n"
                                                          "          0         5\n"
                                                          "          1,000     7.5\n"
                                                          "                    \n"
                                                          "          3         9\n"),
                                times, flows),
            2);
  EXPECT_EQ(times, (std::vector<double>{0, 1000}));
  // The first field that is no number stops the run, named in its message.
  struct Refused {
    std::string table, message;
  };
  for (const Refused& r :
       std::vector<Refused>{{"HYD\n          x         5\n", "the time \"x\" is not a number"},
                            {"HYD\n          1         5\n          2         5,x\n",
                             "the flow \"5x\" is not a number"}}) {
    SCOPED_TRACE(r.table);
    try {
      HydrographOrdinates(deck::ReadHydrographTable(r.table), times, flows);
      ADD_FAILURE() << "the table was taken";
    } catch (const std::runtime_error& e) {
      EXPECT_EQ(e.what(), r.message);
    }
  }
  // The constant layout stops at 5000 values, counted value by value.
  std::string big = "HYD       T         1         0         0C\n";
  for (int r = 0; r < 1001; ++r) big += std::string(20, ' ') + "1         2         3\n";
  EXPECT_EQ(HydrographOrdinates(deck::ReadHydrographTable(big), times, flows), 3003);
  big = "HYD       T         1         0         0C\n";
  for (int r = 0; r < 1001; ++r)
    big += std::string(20, ' ') + "1         2         3         4         5\n";
  EXPECT_EQ(HydrographOrdinates(deck::ReadHydrographTable(big), times, flows), 5000);
  EXPECT_EQ(times.back(), 4999);
}

TEST(CardNumber, PlainTextThatFitsAndReadsBack) {
  // Blanks, then digits and points, then blanks: no sign, exponent or other letters.
  const auto plain = [](const std::string& f) {
    const std::size_t a = f.find_first_not_of(' ');
    if (a == std::string::npos) return false;
    const std::size_t b = f.find_last_not_of(' ');
    return f.substr(a, b - a + 1).find_first_not_of("0123456789.") == std::string::npos;
  };
  for (double v : {1e-5, 1.953125e-4, 0.00048828125, 123456.789, 99999999.9, 0.0, 0.1, 2080.0,
                   284.375, 9.999999999, 1e-12}) {
    SCOPED_TRACE(v);
    const std::string t = deck::CardNumber(v);
    std::string field = t;
    field.resize(10, ' ');
    EXPECT_TRUE(plain(field)) << t;
    EXPECT_LE(t.size(), 10u);
    const std::size_t point = t.find('.');
    const int decimals = point == std::string::npos ? 0 : static_cast<int>(t.size() - point - 1);
    EXPECT_LE(std::fabs(simc::XGET(field, 1, 10) - v), 0.5 * std::pow(10.0, -decimals) * 1.0001)
        << t;
  }
  EXPECT_EQ(deck::CardNumber(1e-5), "0.00001");
  EXPECT_EQ(deck::CardNumber(1e-12), "0");
  EXPECT_EQ(deck::CardNumber(9.999999999), "10");
  EXPECT_EQ(deck::CardNumber(-2.5), "-2.5");
  EXPECT_EQ(deck::CardNumber(12345678901.0), "12345678901");  // leading digits are kept
}

// A project folder with the stand-in simulator as the program folder's OrvaneSim.
struct StandIn {
  TempDir dir;
  deck::RecordingUi ui;
  RunContext ctx{ui};
  StandIn() {
    fs::create_directories(dir / "bin");
    fs::copy_file(FAKE_ORVANESIM, dir / "bin" / "OrvaneSim");
    fs::create_directories(dir / "p");
    ctx.ProgramFolder = (dir / "bin").string();
    ctx.ProjectDirectory = (dir / "p").string();
  }
  Lines Passes() { return ReadLines(dir / "p" / "passes.log"); }
};

std::string Deck(const std::string& mode, const std::string& columns4142) {
  return "ORVANE    01/01/2009Stand-in\r\n*FAKE " + mode +
         "\r\nHYD       T         1.0       0.0       " + columns4142 +
         "\r\n          0.0       10\r\n          4.0       90\r\n          10.0      20\r\n"
         "ENDTABLE\r\nPSpINLET  0.5       14.0      100.0\r\nENDRUN\r\nVEXA      x         1\r\n"
         "HYD       9                   C\r\nENDTABLE\r\nENDRUN\r\n";
}

TEST(RunOrvaneSim, ConvergenceHalvesTheStepUntilThePoolSettles) {
  StandIn s;
  WriteFile(s.dir / "p" / "Dam1.OVC", Deck("settle", "1V"));
  RunOrvaneSim(s.ctx, (s.dir / "p" / "Dam1.OVC").string(), true);
  EXPECT_TRUE(s.ui.messages.empty());
  EXPECT_EQ(s.ui.events.front(), "progress:2");
  const Lines passes = s.Passes();
  // 114, 112, 111, 110.5, ...: the change falls below 1 % of the head at the 7th pass.
  ASSERT_EQ(passes.size(), 7u);
  for (std::size_t i = 0; i < passes.size(); ++i) {
    const double step = std::stod(passes[i]);
    EXPECT_DOUBLE_EQ(step, 1.0 / std::pow(2.0, static_cast<double>(i)));
    // The pass base: the control file's base, a "." and the point count.
    EXPECT_EQ(passes[i].substr(passes[i].find(' ') + 1),
              "Dam1." + std::to_string(static_cast<int>(10 / step + 0.51) + 1) + ".D2D");
  }
  const std::string last = passes.back().substr(passes.back().find(' ') + 1, 8);  // Dam1.641
  EXPECT_EQ(ReadFile(s.dir / "p" / "Dam1.OUT"), ReadFile(s.dir / "p" / (last + ".OUT")));
  EXPECT_EQ(ReadFile(s.dir / "p" / "Dam1.BRE"), ReadFile(s.dir / "p" / (last + ".BRE")));
  EXPECT_EQ(ReadFile(s.dir / "p" / "Dam1.HCT"), ReadFile(s.dir / "p" / (last + ".HCT")));
  EXPECT_TRUE(fs::exists(s.dir / "p" / (last + ".DIS")));
  // The spillway deck after the main deck passes through unchanged; no deck files beside.
  const Lines d2d = ReadLines(s.dir / "p" / (last + ".D2D"));
  EXPECT_EQ(
      Lines(d2d.end() - 4, d2d.end()),
      (Lines{"VEXA      x         1", "HYD       9                   C", "ENDTABLE", "ENDRUN"}));
  EXPECT_FALSE(fs::exists(s.dir / "p" / (last + ".AS1")));
}

TEST(RunOrvaneSim, APoolThatNeverSettlesFailsAfterTenPasses) {
  StandIn s;
  WriteFile(s.dir / "p" / "Dam1.OVC", Deck("never", "1 "));
  RunOrvaneSim(s.ctx, (s.dir / "p" / "Dam1.OVC").string(), false);
  EXPECT_EQ(s.Passes().size(), 10u);
  ASSERT_EQ(s.ui.messages.size(), 1u);
  EXPECT_EQ(s.ui.messages[0].text, "Failed to converge.");
  EXPECT_EQ(s.ui.messages[0].title, deck::kAppTitle);
  EXPECT_FALSE(fs::exists(s.dir / "p" / "Dam1.OUT"));
}

// Past the most points a run takes, halving the step no longer shortens it: the next pass
// would repeat the last and pass for settled. The run fails instead, saying why.
TEST(RunOrvaneSim, AStepThatCanNoLongerHalveFailsToConverge) {
  StandIn s;
  std::string deck = Deck("settle", "1 ");
  deck.replace(deck.find("          10.0      20\r\n"), 24, "          20000.0   20\r\n");
  WriteFile(s.dir / "p" / "Dam1.OVC", deck);
  RunOrvaneSim(s.ctx, (s.dir / "p" / "Dam1.OVC").string(), false);
  EXPECT_EQ(s.Passes().size(), 1u);
  ASSERT_EQ(s.ui.messages.size(), 1u);
  EXPECT_EQ(s.ui.messages[0].text,
            "Failed to converge.\r\n\r\nThe time step cannot be made smaller than 1.17654 hours: "
            "a run takes at most 17000 hydrograph points.");
  EXPECT_FALSE(fs::exists(s.dir / "p" / "Dam1.OUT"));
}

TEST(RunOrvaneSim, APoolBelowTheLowestCrestSettlesAtOnce) {
  StandIn s;
  // No principal spillway: the auxiliary crest (entry 3, 95) is the lowest.
  std::string deck = Deck("low", "1 ");
  deck.replace(deck.find("PSpINLET  0.5       14.0      100.0\r\n"), 37,
               "ASSURFACE 1A\r\n          0.0       95.0\r\nENDTABLE\r\n");
  WriteFile(s.dir / "p" / "Dam1.OVC", deck);
  RunOrvaneSim(s.ctx, (s.dir / "p" / "Dam1.OVC").string(), false);
  EXPECT_EQ(s.Passes().size(), 1u);
  EXPECT_TRUE(s.ui.messages.empty());
  EXPECT_TRUE(fs::exists(s.dir / "p" / "Dam1.OUT"));
}

TEST(RunOrvaneSim, WithoutASpillwayTheDamCrestIsTheReference) {
  StandIn s;
  // No spillway; the crest profile's lowest point is 100. Peaks 114, 112, 111, ... over a head
  // of about 10 settle at the 7th pass, as over a spillway crest of 100; against elevation 0
  // the change of 1 in 111 would have passed for settled at the 3rd.
  std::string deck = Deck("settle", "1 ");
  deck.replace(deck.find("PSpINLET  0.5       14.0      100.0\r\n"), 37,
               "CRESTPRFL\r\n          0.0       101.0\r\n          50.0      100.0\r\n"
               "          100.0     102.0\r\nENDTABLE\r\n");
  WriteFile(s.dir / "p" / "Dam1.OVC", deck);
  RunOrvaneSim(s.ctx, (s.dir / "p" / "Dam1.OVC").string(), false);
  EXPECT_TRUE(s.ui.messages.empty());
  EXPECT_EQ(s.Passes().size(), 7u);
  EXPECT_TRUE(fs::exists(s.dir / "p" / "Dam1.OUT"));

  // A crest profile without rows gives no reference: elevation 0 as before.
  deck = Deck("settle", "1 ");
  deck.replace(deck.find("PSpINLET  0.5       14.0      100.0\r\n"), 37,
               "CRESTPRFL\r\nENDTABLE\r\n");
  WriteFile(s.dir / "p" / "Dam2.OVC", deck);
  fs::remove(s.dir / "p" / "passes.log");
  RunOrvaneSim(s.ctx, (s.dir / "p" / "Dam2.OVC").string(), false);
  EXPECT_TRUE(s.ui.messages.empty());
  EXPECT_EQ(s.Passes().size(), 3u);
}

// The outputs of an earlier run go before the simulator starts, and a simulator that could not
// write its outputs is reported in the program's own words.
TEST(RunOrvaneSim, EarlierOutputsGoAndAWriteFailureIsReported) {
  StandIn s;
  for (const char* ext : {".OUT", ".HCT", ".BRE"})
    WriteFile(s.dir / "p" / ("Dam1" + std::string(ext)), "earlier");
  WriteFile(s.dir / "p" / "Dam1.OVC", Deck("full", "  "));
  RunOrvaneSim(s.ctx, (s.dir / "p" / "Dam1.OVC").string(), false);
  for (const char* ext : {".OUT", ".HCT", ".BRE"})
    EXPECT_FALSE(fs::exists(s.dir / "p" / ("Dam1" + std::string(ext)))) << ext;
  ASSERT_EQ(s.ui.messages.size(), 1u);
  EXPECT_EQ(s.ui.messages[0].text.rfind("The dam simulation could not write its results in ", 0),
            0u)
      << s.ui.messages[0].text;
  EXPECT_EQ(s.ui.messages[0].icon, deck::MsgIcon::Critical);
}

// A simulator killed part way leaves no partial outputs in the project: its temporaries go.
TEST(RunOrvaneSim, AKilledRunLeavesNoTemporaries) {
  StandIn s;
  WriteFile(s.dir / "p" / "Dam1.OVC", Deck("killed", "  "));
  RunOrvaneSim(s.ctx, (s.dir / "p" / "Dam1.OVC").string(), false);
  std::vector<std::string> names;
  for (const auto& e : fs::directory_iterator(s.dir / "p")) names.push_back(e.path().filename());
  EXPECT_EQ(names, std::vector<std::string>{"Dam1.OVC"});
}

TEST(RunOrvaneSim, PlainAndResampledRuns) {
  StandIn s;
  WriteFile(s.dir / "p" / "Dam1.OVC", Deck("settle", "  "));
  RunOrvaneSim(s.ctx, (s.dir / "p" / "Dam1.OVC").string(), false);
  EXPECT_EQ(s.Passes(), Lines{"1 Dam1.OVC"});
  EXPECT_FALSE(fs::exists(s.dir / "p" / "Dam1.D2D"));

  WriteFile(s.dir / "p" / "Dam2.OVC", Deck("settle", " V"));
  RunOrvaneSim(s.ctx, (s.dir / "p" / "Dam2.OVC").string(), false);
  EXPECT_EQ(s.Passes().back(), "1 Dam2.D2D");
  const Lines d2d = ReadLines(s.dir / "p" / "Dam2.D2D");
  EXPECT_EQ(d2d[2], "HYD       T         1         0.0       ");
  EXPECT_EQ(d2d[3], "                    10        30        50        70        90        ");
  EXPECT_EQ(d2d[5], "                    20        ");
  EXPECT_EQ(d2d[6], "ENDTABLE");

  // A file that cannot be read, and a time that is not a number (refused before the run, with
  // its place on the hydrograph screen).
  RunOrvaneSim(s.ctx, (s.dir / "p" / "Gone.OVC").string(), false);
  std::string bad = Deck("settle", " V");
  bad.replace(bad.find("4.0 "), 4, "4x0 ");
  WriteFile(s.dir / "p" / "Dam3.OVC", bad);
  RunOrvaneSim(s.ctx, (s.dir / "p" / "Dam3.OVC").string(), false);
  ASSERT_EQ(s.ui.messages.size(), 2u);
  EXPECT_EQ(s.ui.messages[0].text.rfind("Computation Error: ", 0), 0u) << s.ui.messages[0].text;
  EXPECT_EQ(s.ui.messages[1].text,
            MisreadNumberMessage({"Hydrograph Data Table", "row 2, Time", "4x0"}, "Dam3.OVC"));
  EXPECT_EQ(s.ui.messages[1].text.rfind("The run of Dam3.OVC was not started: on the screen ", 0),
            0u);
  for (const auto& m : s.ui.messages) {
    EXPECT_EQ(m.title, "Error");
    EXPECT_EQ(m.icon, deck::MsgIcon::Critical);
  }
  EXPECT_FALSE(fs::exists(s.dir / "p" / "Dam3.D2D"));
}

const fs::path kRunctl = fs::path(ORVANE_BIN_DIR) / "runctl";

// A dam run that stops on an error has no results: runctl dam says so from the listing, as the
// build does, and exits 1.
TEST(RunctlDam, ARunThatStopsOnAnErrorExitsOne) {
  const TempDir dir;
  std::string control = ReadFile(fs::path(ORVANE_SOURCE_DIR) / "examples/GravelPit/GravelPit.OVC");
  const auto hyd = control.find("HYD       ");
  ASSERT_NE(hyd, std::string::npos);
  control.erase(hyd, control.find("ENDTABLE\r\n", hyd) + 10 - hyd);
  WriteFile(dir / "Pit.OVC", control);
  const auto run = RunProgram(kRunctl, {"dam", "Pit.OVC"}, dir.path());
  EXPECT_EQ(run.status, 1);
  EXPECT_NE(run.output.find("The dam run Pit stopped on an error, so it has no results"),
            std::string::npos)
      << run.output;
}

TEST(RunctlDam, MapleRunResampledEndToEnd) {
  const TempDir dir;
  fs::copy(fs::path(ORVANE_SOURCE_DIR) / "examples" / "MapleRun", dir.path());
  const auto run = RunProgram(kRunctl, {"dam", (dir / "MapleRun.OVC").string()}, "/");
  EXPECT_EQ(run.status, 0);
  const Lines control = ReadLines(dir / "MapleRun.OVC");
  const Lines d2d = ReadLines(dir / "MapleRun.D2D");
  EXPECT_FALSE(fs::exists(dir / "MapleRun.AS1"));
  const Lines listing = ReadLines(dir / "MapleRun.OUT");
  ASSERT_FALSE(listing.empty());
  EXPECT_EQ(listing.back(), "End of Run");

  // The control file's hydrograph: one time and flow a row.
  std::size_t hyd = 0;
  while (control[hyd].rfind("HYD", 0) != 0) ++hyd;
  std::vector<std::pair<double, double>> input;
  std::size_t after = hyd + 1;
  for (; control[after] != "ENDTABLE"; ++after)
    input.emplace_back(std::stod(control[after].substr(10, 10)),
                       std::stod(control[after].substr(20, 10)));
  ASSERT_EQ(d2d[hyd].substr(0, 3), "HYD");
  EXPECT_EQ(d2d[hyd].substr(20, 10), "0.25      ");
  EXPECT_EQ(d2d[hyd].substr(40), "");  // columns 41 and 42 blank (nothing after column 40)
  std::vector<double> out;
  std::size_t k = hyd + 1;
  for (; d2d[k] != "ENDTABLE"; ++k) {
    EXPECT_EQ(d2d[k].substr(0, 20), std::string(20, ' '));
    const std::size_t fields = (d2d[k].size() - 20) / 10;
    EXPECT_TRUE(fields == 5 || d2d[k + 1] == "ENDTABLE");
    for (std::size_t f = 0; f < fields; ++f)
      out.push_back(std::stod(d2d[k].substr(20 + 10 * f, 10)));
  }
  ASSERT_EQ(out.size(), 145u);
  for (const auto& [t, q] : input)
    EXPECT_DOUBLE_EQ(out[static_cast<std::size_t>(t / 0.25)], q) << t;
  // Everything after the hydrograph is the control file's, line for line.
  EXPECT_EQ(Lines(d2d.begin() + static_cast<long>(k), d2d.end()),
            Lines(control.begin() + static_cast<long>(after), control.end()));
  EXPECT_EQ(Lines(d2d.begin(), d2d.begin() + static_cast<long>(hyd)),
            Lines(control.begin(), control.begin() + static_cast<long>(hyd)));
}

// The SampleDam example copied into dir with the convergence switch (column 41 of its HYD card)
// set.
void CopySampleDamWithConvergence(const TempDir& dir) {
  fs::copy(fs::path(ORVANE_SOURCE_DIR) / "examples" / "SampleDam", dir.path());
  Lines control = ReadLines(dir / "SampleDam.OVC");
  for (auto& l : control)
    if (l.rfind("HYD ", 0) == 0) {
      l.resize(42, ' ');
      l[40] = '1';
    }
  std::string text;
  for (const auto& l : control) text += l + "\r\n";
  WriteFile(dir / "SampleDam.OVC", text);
}

TEST(RunctlDam, SampleDamConvergenceEndToEnd) {
  const TempDir dir;
  CopySampleDamWithConvergence(dir);
  const auto run = RunProgram(kRunctl, {"dam", "SampleDam.OVC"}, dir.path());
  EXPECT_EQ(run.status, 0);
  // The pass decks, in the order their step halves: more points each time.
  std::vector<int> counts;
  for (const auto& e : fs::directory_iterator(dir.path())) {
    const std::string n = e.path().filename().string();
    if (n.size() > 14 && n.rfind("SampleDam.", 0) == 0 && e.path().extension() == ".D2D")
      counts.push_back(std::stoi(n.substr(10)));
  }
  std::sort(counts.begin(), counts.end());
  ASSERT_FALSE(counts.empty());
  EXPECT_LE(counts.size(), 10u);
  if (run.output.find("Failed to converge.") == std::string::npos) {
    const std::string last = "SampleDam." + std::to_string(counts.back());
    EXPECT_EQ(ReadFile(dir / "SampleDam.OUT"), ReadFile(dir / (last + ".OUT")));
    if (fs::exists(dir / (last + ".BRE"))) {
      EXPECT_EQ(ReadFile(dir / "SampleDam.BRE"), ReadFile(dir / (last + ".BRE")));
    }
  } else {
    EXPECT_EQ(counts.size(), 10u);
    EXPECT_FALSE(fs::exists(dir / "SampleDam.OUT"));
  }
}

// Another dam's control file named like a convergence pass of SampleDam (base plus the 81
// points of its first pass) keeps its outputs, and the run list entry they give, when
// SampleDam converges; the passes go when SampleDam's outputs are cleaned.
TEST(RunctlDam, ConvergencePassesNeverTouchAnotherRun) {
  const TempDir dir;
  CopySampleDamWithConvergence(dir);
  fs::copy_file(fs::path(ORVANE_SOURCE_DIR) / "examples" / "GravelPit" / "GravelPit.OVC",
                dir / "SampleDam81.OVC");

  ASSERT_EQ(RunProgram(kRunctl, {"dam", "SampleDam81.OVC"}, dir.path()).status, 0);
  ASSERT_EQ(RunProgram(kRunctl, {"summary", "SampleDam81.OVC"}, dir.path()).status, 0);
  const std::string listing = ReadFile(dir / "SampleDam81.OUT");
  const std::string summary = ReadFile(dir / "SampleDam81.DIS");
  ASSERT_NE(listing.find("Gravel Pit Dam"), std::string::npos);
  ASSERT_FALSE(summary.empty());

  ASSERT_EQ(RunProgram(kRunctl, {"dam", "SampleDam.OVC"}, dir.path()).status, 0);
  EXPECT_TRUE(fs::exists(dir / "SampleDam.81.D2D"));
  EXPECT_TRUE(fs::exists(dir / "SampleDam.81.OUT"));
  EXPECT_TRUE(fs::exists(dir / "SampleDam.81.DIS"));
  EXPECT_EQ(ReadFile(dir / "SampleDam81.OUT"), listing);
  EXPECT_EQ(ReadFile(dir / "SampleDam81.DIS"), summary);
  EXPECT_TRUE(fs::exists(dir / "SampleDam.OUT"));

  ASSERT_EQ(RunProgram(kRunctl, {"clean", "SampleDam"}, dir.path()).status, 0);
  EXPECT_FALSE(fs::exists(dir / "SampleDam.81.D2D"));
  EXPECT_FALSE(fs::exists(dir / "SampleDam.81.OUT"));
  EXPECT_FALSE(fs::exists(dir / "SampleDam.OUT"));
  EXPECT_TRUE(fs::exists(dir / "SampleDam.OVC"));
  EXPECT_EQ(ReadFile(dir / "SampleDam81.OUT"), listing);
  EXPECT_EQ(ReadFile(dir / "SampleDam81.DIS"), summary);
}

// Replaces columns first..last (1-based) of the first line of text that starts with `word`
// (or of the n-th line after it) by `value`, padded with blanks.
std::string WithField(std::string text, const std::string& word, int after, int first, int last,
                      const std::string& value) {
  std::size_t at = text.find("\n" + word);
  EXPECT_NE(at, std::string::npos) << word;
  ++at;
  for (int k = 0; k < after; ++k) at = text.find('\n', at) + 1;
  std::string v = value;
  v.resize(static_cast<std::size_t>(last - first + 1), ' ');
  const std::size_t end = text.find('\r', at);
  std::string line = text.substr(at, end - at);
  if (line.size() < static_cast<std::size_t>(last))
    line.resize(static_cast<std::size_t>(last), ' ');
  line.replace(static_cast<std::size_t>(first - 1), v.size(), v);
  return text.replace(at, end - at, line);
}

// Where the field of a refused run is opened: the error table's target of its finding (screen
// number, tab, the box's control or the grid and cell) for the input of an empty project.
struct FieldPlace {
  int screen = 0, tab = -1;
  std::string control;
  const deck::TextGrid* grid = nullptr;
  int gridRow = 0, gridCol = 0;
};
FieldPlace PlaceOfRefusedField(std::string_view text, const deck::Project& p) {
  const FindingTarget t =
      TargetOfFinding(RefusedFieldFinding(text), 1, p, [](int) { return true; });
  EXPECT_EQ(t.outcome, FindingTarget::Outcome::Show);
  return {t.screen, t.tabIndex, t.controls.empty() ? std::string() : t.controls.front(),
          t.grid,   t.gridRow,  t.gridCol};
}

TEST(MisreadNumbers, NamesTheScreenAndFieldTheUserKnows) {
  const std::string sample =
      ReadFile(fs::path(ORVANE_SOURCE_DIR) / "examples" / "SampleDam" / "SampleDam.OVC");
  EXPECT_FALSE(FirstMisreadNumber(sample));
  EXPECT_TRUE(RefusedFieldFinding(sample).messages.empty());
  const deck::Project p;
  struct Case {
    std::string word;
    int after, first, last;
    std::string value, screen, field;
    FieldPlace place;  // where the field is opened
  };
  const Case cases[] = {
      {"PSpDATA",
       0,
       41,
       50,
       "0.01.3",
       "Principal Spillway Conduit",
       "Conduit Manning's \"n\" Value",
       {7, 1, "txtManning"}},
      {"PSpDATA",
       0,
       11,
       15,
       "1O",
       "Principal Spillway Conduit",
       "Number of Conduits",
       {7, 1, "txtNumOfConduit"}},
      {"DWNSTREAM",
       0,
       41,
       50,
       "1a",
       "Dam Surface Description",
       "Downstream Maintenance Code",
       {3, -1, "txtDownCode"}},
      {"STRUCTURE",
       2,
       31,
       40,
       "2O.0",
       "Structure Table",
       "row 2, column 2",
       {4, -1, "", &p.frmStructureTable.grdTable, 2, 2}},
      // The hydrograph's second card of five discharges holds rows 6 to 10 of its grid; the
      // crest profile's points are its grid's columns.
      {"HYD",
       2,
       51,
       60,
       "34A5.2",
       "Hydrograph Data Table",
       "row 9, Discharge",
       {5, -1, "", &p.frmHydrographData.grdTable, 9, 1}},
      {"CRESTPRFL",
       3,
       21,
       30,
       "12S.4",
       "Dam Surface Description",
       "point 3, Elevation",
       {3, -1, "", &p.frmDamSurface.grdTable, 2, 3}},
      {"STROUTE",
       0,
       11,
       20,
       "1.5E3",
       "Structure Table",
       "Start Routing, ft",
       {4, -1, "txtStartRouting"}},
      {"HCMODEL",
       0,
       31,
       40,
       "l.0",
       "Model Properties",
       "Erodibility (Kd)  (ft/h)/(lb/ft^2)",
       {2, -1, "txtKd"}},
  };
  const auto expectPlace = [](const FieldPlace& got, const FieldPlace& want,
                              const std::string& what) {
    EXPECT_EQ(got.screen, want.screen) << what;
    EXPECT_EQ(got.tab, want.tab) << what;
    EXPECT_EQ(got.control, want.control) << what;
    EXPECT_EQ(got.grid, want.grid) << what;
    EXPECT_EQ(std::make_pair(got.gridRow, got.gridCol), std::make_pair(want.gridRow, want.gridCol))
        << what;
  };
  for (const Case& c : cases) {
    const std::string text = WithField(sample, c.word, c.after, c.first, c.last, c.value);
    const auto f = FirstMisreadNumber(text);
    ASSERT_TRUE(f) << c.value;
    EXPECT_EQ(f->screen, c.screen) << c.value;
    EXPECT_EQ(f->field, c.field) << c.value;
    EXPECT_EQ(f->text, c.value);
    expectPlace(PlaceOfRefusedField(text, p), c.place, c.value);
  }
  // A spillway's surface card: its second field is the side slope, on the dimensions tab of the
  // spillway's page.
  const std::string maple =
      ReadFile(fs::path(ORVANE_SOURCE_DIR) / "examples" / "MapleRun" / "MapleRun.OVC");
  const std::string slopeText = WithField(maple, "ASSURFACE", 0, 21, 30, "3:1");
  const auto slope = FirstMisreadNumber(slopeText);
  ASSERT_TRUE(slope);
  EXPECT_EQ(slope->field, "Side Slope");
  EXPECT_EQ(slope->text, "3:1");
  expectPlace(PlaceOfRefusedField(slopeText, p), {10, 1, "txtSide"}, "side slope");
  // What reads as the number it shows passes: thousands separators, a sign, blanks around.
  for (const char* ok : {"1,250.0", "-3.5", "  12  "})
    EXPECT_FALSE(FirstMisreadNumber(WithField(sample, "STROUTE", 0, 11, 20, ok))) << ok;
}

// A breach run with its Dam Base Elevation blank would breach down to elevation 0: refused with
// the box named; without a breach the box is not needed. runctl dam refuses it too.
TEST(BlankRequired, TheDamBaseOfABreachRun) {
  const TempDir dir;
  fs::copy(fs::path(ORVANE_SOURCE_DIR) / "examples" / "GravelPit", dir.path());
  const std::string gravel = ReadFile(dir / "GravelPit.OVC");
  const std::string blank = WithField(gravel, "STROUTE", 0, 21, 30, "");
  EXPECT_EQ(RunRefusal(gravel), "");
  EXPECT_EQ(
      RunRefusal(blank),
      "The run was not started: on the screen \"Structure Table\" the field \"Dam Base "
      "Elevation, ft\" is blank, and the simulator needs its value. Enter its value, save and "
      "run again.");
  EXPECT_EQ(RunRefusal(WithField(blank, "OPTION", 0, 41, 48, "NOBREACH")), "");
  // The box is opened on its page; so is the first blank soil property of the headcut model.
  const deck::Project p;
  const FieldPlace base = PlaceOfRefusedField(blank, p);
  EXPECT_EQ(std::make_pair(base.screen, base.control),
            std::make_pair(4, std::string("txtValleyFloor")));
  const std::string unitWeight = WithField(gravel, "HCMODEL", 0, 11, 40, "2");
  ASSERT_NE(RunRefusal(unitWeight).find("\"Total Unit Weight (lb/ft^3)\" is blank"),
            std::string::npos)
      << RunRefusal(unitWeight);
  const FieldPlace weight = PlaceOfRefusedField(unitWeight, p);
  EXPECT_EQ(std::make_pair(weight.screen, weight.control),
            std::make_pair(2, std::string("txtBulkDensity")));

  WriteFile(dir / "GravelPit.OVC", blank);
  WriteFile(dir / "GravelPit.OUT", "earlier listing\r\n");
  const auto run = RunProgram(kRunctl, {"dam", (dir / "GravelPit.OVC").string()}, "/");
  EXPECT_EQ(run.status, 1);
  EXPECT_NE(run.output.find("\"Dam Base Elevation, ft\" is blank"), std::string::npos)
      << run.output;
  EXPECT_EQ(ReadFile(dir / "GravelPit.OUT"), "earlier listing\r\n");
}

// A principal spillway the run rates would take a riser's blank crest or a hood's blank outlet
// as elevation 0, a hood's blank crest as the first structure elevation: refused with the box
// named by the page's own label (the crest is the "High Stage" one on a two-stage riser only),
// and opened on the conduit page; a deck without a principal spillway (NOPS) does not read them.
TEST(BlankRequired, TheElevationsOfARatedPrincipalSpillway) {
  const deck::Project p;
  const struct {
    const char *example, *word;
    int first, last;
    const char *field, *control;
  } cases[] = {
      {"SampleDam", "PSpINLET", 31, 40, "Crest Elevation, Feet", "txtHighStageCrest"},
      {"MapleRun", "PSpINLET", 31, 40, "High Stage Crest Elevation, Feet", "txtHighStageCrest"},
      {"HeronLake", "PSpHOOD", 41, 50, "Elevation at Outlet, Feet", "txtElevationAtOutlet"},
      // A hood's crest is its inlet invert.
      {"HeronLake", "PSpINLET", 31, 40, "Crest Elevation, Feet", "txtHighStageCrest"},
  };
  for (const auto& c : cases) {
    const std::string deck = ReadFile(fs::path(ORVANE_SOURCE_DIR) / "examples" / c.example /
                                      (std::string(c.example) + ".OVC"));
    EXPECT_EQ(RunRefusal(deck), "") << c.example;
    const std::string blank = WithField(deck, c.word, 0, c.first, c.last, "");
    EXPECT_EQ(RunRefusal(blank),
              "The run was not started: on the screen \"Principal Spillway "
              "Conduit\" the field \"" +
                  std::string(c.field) +
                  "\" is blank, and the simulator needs its value. Enter its "
                  "value, save and run again.");
    const FieldPlace place = PlaceOfRefusedField(blank, p);
    EXPECT_EQ(std::make_pair(place.screen, place.control),
              std::make_pair(7, std::string(c.control)));
    EXPECT_EQ(RunRefusal(WithField(blank, "OPTION", 0, 31, 40, "NOPS")), "") << c.example;
  }
}

// runctl dam goes through the same guard: nothing runs, the earlier listing stays.
TEST(RunctlDam, AMisreadNumberStartsNothing) {
  const TempDir dir;
  fs::copy(fs::path(ORVANE_SOURCE_DIR) / "examples" / "SampleDam", dir.path());
  const std::string sample = ReadFile(dir / "SampleDam.OVC");
  WriteFile(dir / "SampleDam.OVC", WithField(sample, "PSpDATA", 0, 41, 50, "0.01.3"));
  WriteFile(dir / "SampleDam.OUT", "earlier listing\r\n");
  const auto run = RunProgram(kRunctl, {"dam", (dir / "SampleDam.OVC").string()}, "/");
  EXPECT_EQ(run.status, 1);
  EXPECT_NE(run.output.find("Conduit Manning's \"n\" Value"), std::string::npos) << run.output;
  EXPECT_EQ(ReadFile(dir / "SampleDam.OUT"), "earlier listing\r\n");
}

// A control file named like a convergence pass of another (SampleDam.81.OVC beside
// SampleDam.OVC, whose first pass has 81 points) is refused with the reason, and nothing of its
// name is written; SampleDam's passes then take that name without touching a run of it.
TEST(RunctlDam, AControlFileNamedLikeAConvergencePassIsRefused) {
  const TempDir dir;
  CopySampleDamWithConvergence(dir);
  fs::copy_file(fs::path(ORVANE_SOURCE_DIR) / "examples" / "GravelPit" / "GravelPit.OVC",
                dir / "SampleDam.81.OVC");
  const auto run = RunProgram(kRunctl, {"dam", "SampleDam.81.OVC"}, dir.path());
  EXPECT_EQ(run.status, 1);
  EXPECT_NE(run.output.find(kPassNameMessage), std::string::npos) << run.output;
  for (const char* ext : {".OUT", ".HCT", ".BRE", ".D2D"})
    EXPECT_FALSE(fs::exists(dir / ("SampleDam.81" + std::string(ext)))) << ext;

  ASSERT_EQ(RunProgram(kRunctl, {"dam", "SampleDam.OVC"}, dir.path()).status, 0);
  EXPECT_TRUE(fs::exists(dir / "SampleDam.81.D2D"));
  // Cleaning SampleDam's outputs takes its passes, never the other control file.
  ASSERT_EQ(RunProgram(kRunctl, {"clean", "SampleDam"}, dir.path()).status, 0);
  EXPECT_FALSE(fs::exists(dir / "SampleDam.81.D2D"));
  EXPECT_TRUE(fs::exists(dir / "SampleDam.81.OVC"));
}

TEST(ControlFileNameRefusal, OnePointOrNone) {
  for (const char* name : {"Dam.OVC", "Dam81.OVC", "Dam.ovc", "Dam", "Dam_1.OVC"})
    EXPECT_EQ(ControlFileNameRefusal(name), "") << name;
  for (const char* name : {"Dam.81.OVC", "Dam.v2.OVC", "a.b.c", "Dam..OVC", ".Dam.OVC"})
    EXPECT_EQ(ControlFileNameRefusal(name), kPassNameMessage) << name;
}

// runctl ends with status 1 when a message told of a failure, 2 on a wrong command line.
TEST(RunctlStatus, FailuresAndWrongCommandLines) {
  const TempDir dir;
  EXPECT_EQ(RunProgram(kRunctl, {"dam", "Gone.OVC"}, dir.path()).status, 1);
  // A control file that cannot be read, said on the standard error without a message box.
  EXPECT_EQ(RunProgram(kRunctl, {"resample", "Gone.OVC"}, dir.path()).status, 1);
  EXPECT_EQ(RunProgram(kRunctl, {"spillway", "Gone.OVC", "Gone.D2D", "1"}, dir.path()).status, 1);
  EXPECT_EQ(RunProgram(kRunctl, {"nosuchcommand", "x"}, dir.path()).status, 2);
}

TEST(RunctlResample, PrintsThePoints) {
  const TempDir dir;
  WriteFile(dir / "R.OVC",
            "HYD       T         0.5\r\n          0         10\r\n"
            "          1         -10\r\nENDTABLE\r\nENDRUN\r\n");
  auto run = RunProgram(kRunctl, {"resample", "R.OVC"}, dir.path());
  EXPECT_EQ(run.output, "points 3 step 0.5\n0 10\n0.5 0\n1 0\n");
  run = RunProgram(kRunctl, {"resample", "R.OVC", "0.25"}, dir.path());
  EXPECT_EQ(run.output, "points 5 step 0.25\n0 10\n0.25 5\n0.5 0\n0.75 0\n1 0\n");
}

}  // namespace
}  // namespace orvane::run
