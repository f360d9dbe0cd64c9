// End to end: deckctl drives the hydrograph screen on the example projects;
// the saved control files are read back and, for one, run by OrvaneSim.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "deck/control_parser.h"
#include "deck/project.h"
#include "deck/vbconv.h"
#include "testsupport/testsupport.h"

namespace orvane::inputspillway {
namespace {

namespace fs = std::filesystem;
using testing::TempDir;

const fs::path kBin = ORVANE_BIN_DIR;
const fs::path kExamples = fs::path(ORVANE_SOURCE_DIR) / "examples";

// Runs deckctl in the test's folder and hands back what it printed. The status check is an EXPECT,
// so after a failed run the caller still gets the output and goes on. Use it for commands that
// must exit with 0; the refusal test calls RunProgram itself.
std::string Deckctl(const std::vector<std::string>& args, const fs::path& dir) {
  const auto run = testing::RunProgram(kBin / "deckctl", args, dir);
  EXPECT_EQ(run.status, 0) << run.output;
  return run.output;
}

// Loads a control file into a fresh project, so a test compares what was saved and not what is in
// memory. A file that fails to open marks the test failed, yet the project is still returned and
// the caller goes on with whatever it holds.
deck::Project Read(const fs::path& path) {
  deck::Project p;
  deck::RecordingUi ui;
  EXPECT_TRUE(deck::OpenControlFile(p, path.string(), ui)) << path;
  return p;
}

struct Points {
  std::vector<double> t, q;
};

// Row 0 is skipped and reading ends at the first row whose time or discharge is blank after
// trimming, so t and q have equal length. With rows (0, 10), (1, 20), (2, blank), (3, 40) the
// result has two points; the row behind the gap is not reached.
Points VariablePoints(const deck::frmHydrographData& f) {
  Points pts;
  for (int r = 1; r < f.varTable.Rows(); ++r) {
    if (deck::VbTrim(f.varTable.Get(r, 0)).empty() || deck::VbTrim(f.varTable.Get(r, 1)).empty())
      break;
    pts.t.push_back(deck::LeadingNumber(f.varTable.Get(r, 0)));
    pts.q.push_back(deck::LeadingNumber(f.varTable.Get(r, 1)));
  }
  return pts;
}

// Reads down to the first empty discharge cell. Row r becomes index r - 1, so the value at index i
// belongs to time i times the increment, which the comparisons below rely on.
std::vector<double> Discharges(const deck::frmHydrographData& f) {
  std::vector<double> q;
  for (int r = 1; r < f.grdTable.Rows() && !f.grdTable.Get(r, 1).empty(); ++r)
    q.push_back(deck::LeadingNumber(f.grdTable.Get(r, 1)));
  return q;
}

TEST(DeckctlHydro, MapleRunToHalfHourStepsRunsToTheEnd) {
  TempDir dir("hydro_maple");
  const fs::path in = kExamples / "MapleRun/MapleRun.OVC";
  const fs::path out = dir / "Maple.OVC";
  const std::string log =
      Deckctl({"hydro", "convert", in.string(), out.string(), "0.5"}, dir.path());
  // A refused value is reported in the form "deckctl: [title] text" while the exit status stays 0,
  // so the status check in Deckctl alone would not notice it.
  EXPECT_EQ(log.find("deckctl: ["), std::string::npos) << log;

  const Points src = VariablePoints(Read(in).frmHydrographData);
  // Fatal checks, because the loop below indexes src.t[j + 1] and the expected times start at 0,
  // like the first row of the constant-step table.
  ASSERT_GT(src.t.size(), 10u);
  ASSERT_EQ(src.t.front(), 0.0);
  const deck::Project p = Read(out);
  const auto& f = p.frmHydrographData;
  EXPECT_TRUE(f.optConst());
  EXPECT_EQ(f.txtConst, "0.5");
  const std::vector<double> q = Discharges(f);
  // Steps up to the last input time, plus one for the row at time 0. The 0.5 added before the cast
  // rounds to the nearest whole number: a last time of 20 gives 40.5, cut to 40, so 41 discharges.
  ASSERT_EQ(q.size(), static_cast<std::size_t>(src.t.back() / 0.5 + 0.5) + 1);
  // Start of the input segment that holds t. It moves forward only, as t grows, and stops at the
  // last but one point so that j + 1 stays a valid index.
  std::size_t j = 0;
  int onStep = 0;
  for (std::size_t i = 0; i < q.size(); ++i) {
    // Multiples of 0.5 have no rounding error in a double, which is what makes the == tests
    // against the input times usable.
    const double t = 0.5 * static_cast<double>(i);
    while (j + 2 < src.t.size() && t > src.t[j + 1]) ++j;
    double want;
    // Met for the first point alone: at a later point t equals src.t[j + 1], and j moves on only
    // when t has passed it. Each input point is therefore counted once in onStep.
    if (t == src.t[j]) {
      want = src.q[j], ++onStep;
    } else if (t == src.t[j + 1]) {
      want = src.q[j + 1], ++onStep;
    } else {
      // Linear interpolation between the two neighbouring points. From 10 at time 1 to 30 at time
      // 2, the value at 1.5 is 10 + 20 * 0.5 / 1 = 20.
      want = src.q[j] + (src.q[j + 1] - src.q[j]) * (t - src.t[j]) / (src.t[j + 1] - src.t[j]);
    }
    // The deck field holds at most 10 characters of the value.
    EXPECT_NEAR(q[i], want, 1e-5 * std::max(1.0, want)) << "t=" << t;
  }
  EXPECT_EQ(onStep, static_cast<int>(src.t.size()));  // every input point lies on the half hour

  // The converted deck must also be usable as simulator input. The listing takes the deck's name,
  // Maple.OUT, and its closing text is looked for besides the exit status.
  const auto run = testing::RunProgram(kBin / "OrvaneSim", {out.string()}, dir.path());
  EXPECT_EQ(run.status, 0) << run.output;
  EXPECT_NE(testing::ReadFile(dir / "Maple.OUT").find("End of Run"), std::string::npos);
}

TEST(DeckctlHydro, SampleDamKeepsItsDischargesAtTheirTimes) {
  TempDir dir("hydro_sample");
  const fs::path in = kExamples / "SampleDam/SampleDam.OVC";
  const deck::Project src = Read(in);
  const std::vector<double> q0 = Discharges(src.frmHydrographData);
  // The deck's own increment, from which the expected times and the doubled increment below are
  // derived.
  const double step = deck::LeadingNumber(src.frmHydrographData.txtConst);
  ASSERT_GT(q0.size(), 10u);

  // To variable steps: each discharge at its time.
  Deckctl({"hydro", "convert", in.string(), (dir / "V.OVC").string()}, dir.path());
  const Points v = VariablePoints(Read(dir / "V.OVC").frmHydrographData);
  // Exact equality, since a change of table must not alter a discharge. It is fatal because the
  // loop below takes the number of times from this result.
  ASSERT_EQ(v.q, q0);
  for (std::size_t i = 0; i < v.t.size(); ++i) EXPECT_DOUBLE_EQ(v.t[i], step * i);

  // And back at the same step: the same discharges.
  Deckctl({"hydro", "convert", (dir / "V.OVC").string(), (dir / "C.OVC").string()}, dir.path());
  const deck::Project back = Read(dir / "C.OVC");
  EXPECT_TRUE(back.frmHydrographData.optConst());
  EXPECT_EQ(Discharges(back.frmHydrographData), q0);

  // The increment doubled: every other discharge.
  Deckctl(
      {"hydro", "increment", in.string(), (dir / "D.OVC").string(), deck::PlainDecimal(2 * step)},
      dir.path());
  const std::vector<double> q2 = Discharges(Read(dir / "D.OVC").frmHydrographData);
  // Indexes 0, 2, 4 and so on survive, so an odd count rounds up: 11 discharges leave 6, and 12
  // leave 6 as well.
  ASSERT_EQ(q2.size(), (q0.size() + 1) / 2);
  // Row i now stands at time i * 2 * step, which is where the source had row 2 * i.
  for (std::size_t i = 0; i < q2.size(); ++i) EXPECT_DOUBLE_EQ(q2[i], q0[2 * i]);
}

TEST(DeckctlHydro, BadValuesLeaveTheHydrograph) {
  TempDir dir("hydro_bad");
  const fs::path sample = kExamples / "SampleDam/SampleDam.OVC";
  const fs::path maple = kExamples / "MapleRun/MapleRun.OVC";
  struct Case {
    fs::path in;
    const char* mode;
    const char* value;
    const char* message;
  } cases[] = {
      {sample, "convert", "0",
       "deckctl: [Data Check] Constant time increment must greater than 0."},
      {sample, "increment", "0.0",
       "deckctl: [Data Check] Constant time increment must greater than 0."},
      {maple, "convert", "0", "deckctl: [Data Check] Time increment must greater than 0."},
      {maple, "convert", "..", "deckctl: [Data Check] Time increment must greater than 0."},
  };
  // A refused value is a message and not a failure: deckctl exits with 0 and still writes the
  // output project, which is why the result can be read back and compared.
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.mode) + " " + c.value);
    const fs::path out = dir / "Out.OVC";
    const std::string log =
        Deckctl({"hydro", c.mode, c.in.string(), out.string(), c.value}, dir.path());
    EXPECT_NE(log.find(c.message), std::string::npos) << log;
    const auto before = Read(c.in).frmHydrographData;
    const auto after = Read(out).frmHydrographData;
    // The mode is compared along with both tables, as a conversion that stopped halfway could
    // leave the discharges alone and still switch the mode.
    EXPECT_EQ(after.increment, before.increment);
    EXPECT_EQ(Discharges(after), Discharges(before));
    EXPECT_EQ(VariablePoints(after).q, VariablePoints(before).q);
  }
}

TEST(DeckctlHydro, ExportAndImportThroughTheMenuCommands) {
  TempDir dir("hydro_files_e2e");
  const fs::path sample = kExamples / "SampleDam/SampleDam.OVC";
  const fs::path maple = kExamples / "MapleRun/MapleRun.OVC";
  // The ".SHY" export of SampleDam imported into HeronLake: SampleDam's hydrograph.
  const fs::path heron = kExamples / "HeronLake/HeronLake.OVC";
  // The argument order differs between the two commands: export takes the project and then the
  // hydrograph file, import takes the hydrograph file, the project to change and the project to
  // write.
  Deckctl({"hydro", "export", "shy", sample.string(), (dir / "s.SHY").string()}, dir.path());
  std::string log = Deckctl({"hydro", "import", "tarvo", (dir / "s.SHY").string(), heron.string(),
                             (dir / "H1.OVC").string()},
                            dir.path());
  EXPECT_NE(log.find("deckctl: wrote"), std::string::npos) << log;
  const auto src = Read(sample).frmHydrographData;
  const auto h1 = Read(dir / "H1.OVC").frmHydrographData;
  EXPECT_EQ(h1.txtTitle, src.txtTitle);
  EXPECT_EQ(h1.txtConst, src.txtConst);
  EXPECT_EQ(Discharges(h1), Discharges(src));

  // A tab export of MapleRun's variable hydrograph into SampleDam: the same points.
  Deckctl({"hydro", "export", "tab", maple.string(), (dir / "m.txt").string()}, dir.path());
  Deckctl({"hydro", "import", "tab", (dir / "m.txt").string(), sample.string(),
           (dir / "S1.OVC").string()},
          dir.path());
  const Points mp = VariablePoints(Read(maple).frmHydrographData);
  const Points sp = VariablePoints(Read(dir / "S1.OVC").frmHydrographData);
  // Times and discharges are compared exactly, so the text file in between must carry the numbers
  // without loss.
  EXPECT_EQ(sp.t, mp.t);
  EXPECT_EQ(sp.q, mp.q);

  // A file of 5001 points: the first 5000 imported, the rest said to be left out.
  std::string big;
  // Points 0 to 5000 are 5001 lines, one more than the table takes, so exactly the last is left
  // out.
  for (int k = 0; k < 5001; ++k) big += std::to_string(k) + "\t" + std::to_string(10 + k) + "\n";
  testing::WriteFile(dir / "big.txt", big);
  log = Deckctl({"hydro", "import", "tab", (dir / "big.txt").string(), sample.string(),
                 (dir / "S4.OVC").string()},
                dir.path());
  EXPECT_NE(log.find("the first 5000 were loaded, the rest left out."), std::string::npos) << log;
  EXPECT_TRUE(fs::exists(dir / "S4.OVC"));

  // The selection window: an item chosen, or closed without OK.
  testing::WriteFile(
      dir / "two.DHY",
      "31\r\n    start  0.0\r\n5       0.00      10.00\r\n5       1.00      20.00\r\n"
      "39\r\n    start  0.0\r\n5       0.00      90.00\r\n5       2.00      80.00\r\n");
  // The last argument answers the selection window: a number picks that item, "close" shuts the
  // window.
  log = Deckctl({"hydro", "import", "tarvo", (dir / "two.DHY").string(), sample.string(),
                 (dir / "S2.OVC").string(), "1"},
                dir.path());
  EXPECT_NE(log.find("selection window: 0* PSH Inflow Hydrograph, 1 Single Event Hydrograph"),
            std::string::npos)
      << log;
  const auto s2 = Read(dir / "S2.OVC").frmHydrographData;
  // Item 1 is the second hydrograph of the file. Its times 0 and 2 give the increment 2, where the
  // first one would have given 1.
  EXPECT_EQ(Discharges(s2), (std::vector<double>{90, 80}));
  EXPECT_EQ(s2.txtConst, "2");
  Deckctl({"hydro", "import", "tarvo", (dir / "two.DHY").string(), sample.string(),
           (dir / "S3.OVC").string(), "close"},
          dir.path());
  // Closing the window is no failure: the project is still written, with SampleDam's own
  // discharges in it.
  EXPECT_EQ(Discharges(Read(dir / "S3.OVC").frmHydrographData), Discharges(src));
}

// An import that refuses its file or an export that cannot write fails (status 1); an import
// then saves nothing.
TEST(DeckctlHydro, RefusedImportOrExportExitsOne) {
  TempDir dir("hydro_refused");
  const std::string sample = (kExamples / "SampleDam/SampleDam.OVC").string();
  testing::WriteFile(dir / "junk.txt", "no hydrograph here\r\n");
  // A text that is no hydrograph of the format (any text is a tab-delimited table: a file that
  // cannot be read is the refusal there).
  const std::pair<const char*, const char*> imports[] = {
      {"quarnel", "junk.txt"}, {"fendra", "junk.txt"}, {"tarvo", "junk.txt"},
      {"lumis", "junk.txt"},   {"tab", "gone.txt"},
  };
  for (const auto& [format, file] : imports) {
    // One output name per format, so a project saved for one of them cannot be mistaken for
    // another's.
    const fs::path out = dir / (std::string(format) + ".OVC");
    const auto run = testing::RunProgram(
        kBin / "deckctl", {"hydro", "import", format, (dir / file).string(), sample, out.string()},
        dir.path());
    EXPECT_EQ(run.status, 1) << format << ": " << run.output;
    EXPECT_FALSE(fs::exists(out)) << format;
  }
  for (const char* format : {"shy", "tab"}) {
    // The folder "none" is not there, so the target cannot be created.
    const auto run = testing::RunProgram(
        kBin / "deckctl", {"hydro", "export", format, sample, (dir / "none" / "h.txt").string()},
        dir.path());
    EXPECT_EQ(run.status, 1) << format << ": " << run.output;
  }
}

}  // namespace
}  // namespace orvane::inputspillway
