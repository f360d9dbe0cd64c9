// summaryctl end to end: a fixture project of dam runs, instances and spillway
// summaries, and a copy of the MapleRun example after OrvaneSim.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cmath>
#include <filesystem>

#include "gui/core/startup.h"
#include "testsupport/testsupport.h"

namespace {

namespace fs = std::filesystem;
using orvane::testing::ProgramRun;
using orvane::testing::ReadLines;
using orvane::testing::RunProgram;
using orvane::testing::SplitLines;
using orvane::testing::TempDir;
using orvane::testing::WriteFile;

const fs::path kBin = ORVANE_BIN_DIR;

ProgramRun Ctl(const std::vector<std::string>& args, const fs::path& cwd) {
  return RunProgram(kBin / "summaryctl", args, cwd);
}

std::string Spillway(const std::string& name, const std::string& eroded) {
  std::string text = name + "\r\n";
  for (int k = 2; k <= 35; ++k) text += (k == 33 ? eroded : "s" + std::to_string(k)) + "\r\n";
  return text;
}

std::string Dam(const std::string& id) {
  std::string text = id + "\r\n";
  for (int k = 2; k <= 40; ++k) text += id + std::to_string(k) + "\r\n";
  return text;
}

// Dam runs A and B; A's spillway 1 has three instances, the second without a
// summary of its own; B is a single run with spillway 2 instance B2_1.
fs::path Fixture(const TempDir& dir) {
  const fs::path p = dir / "proj";
  fs::create_directories(p / "A");
  fs::create_directories(p / "B");
  WriteFile(p / "SUMMARY.IDE",
            "2\r\n0\r\n10\r\n2\r\n0\r\n32\r\n\"A\"\r\n\"A1_1\"\r\n\"B\"\r\n\"A1_2\"\r\n\"A1_3\"\r\n"
            "\"B2_1\"\r\n");
  WriteFile(p / "A.DIS", Dam("A"));
  WriteFile(p / "B.DIS", Dam("B"));
  WriteFile(p / "A" / "A1_1.DIS", Spillway("EAST", "10.0"));
  WriteFile(p / "A" / "A1_3.DIS", Spillway("EAST", "30.0"));
  WriteFile(p / "B" / "B2_1.DIS", Spillway("WEST", "N/A"));
  return p;
}

TEST(SummaryCtl, RowsOfTheRunTableAndOfASpillwayTable) {
  TempDir dir;
  const fs::path p = Fixture(dir);
  ProgramRun run = Ctl({"rows", p.string()}, dir.path());
  ASSERT_EQ(run.status, 0) << run.output;
  // A1_2 has no summary (key N/A): the mean of 10 and 30 is 20, both at 10; the earliest.
  EXPECT_EQ(run.output,
            "row\tSingle Instance\tA\n"
            "row\tMax.\tA1_3\n"
            "row\tMean\tA1_1\n"
            "row\tMin.\tA1_1\n"
            "row\tSingle Instance\tB\n"
            "row\tSingle Instance\tB2_1\n");
  run = Ctl({"rows", p.string(), "--spillway", "A", "1"}, dir.path());
  ASSERT_EQ(run.status, 0) << run.output;
  EXPECT_EQ(run.output, "row\tMax.\tA1_3\nrow\tMean\tA1_1\nrow\tMin.\tA1_1\n");
  run = Ctl({"rows", p.string(), "--spillway", "A", "2"}, dir.path());
  EXPECT_EQ(run.output, "");
}

TEST(SummaryCtl, TablesOfEachView) {
  TempDir dir;
  const fs::path p = Fixture(dir);
  const fs::path out = dir / "export.txt";

  ProgramRun run =
      Ctl({"table", p.string(), out.string(), "--layout", "1", "--view", "dams"}, dir.path());
  ASSERT_EQ(run.status, 0) << run.output;
  EXPECT_EQ(run.output, "grid\t3\t3\n");
  std::vector<std::string> lines = ReadLines(out);
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[1], "A\tA\tA11");
  EXPECT_EQ(lines[2], "B\tB\tB11");

  run = Ctl({"table", p.string(), out.string(), "--layout", "2", "--view", "groups"}, dir.path());
  ASSERT_EQ(run.status, 0) << run.output;
  EXPECT_EQ(run.output, "grid\t4\t7\n");
  lines = ReadLines(out);
  ASSERT_EQ(lines.size(), 4u);
  EXPECT_EQ(lines[0], "\tA\tA1_3\tA1_1\tA1_1\tB\tB2_1");
  EXPECT_EQ(lines[1].substr(0, 25), "Type\tSingle Instance\tMax.");

  run = Ctl({"table", p.string(), out.string(), "--layout", "1", "--view", "instances", "--entry",
             "A1_1"},
            dir.path());
  ASSERT_EQ(run.status, 0) << run.output;
  EXPECT_EQ(run.output, "grid\t4\t3\n");
  lines = ReadLines(out);
  ASSERT_EQ(lines.size(), 4u);
  // Under the titles of spillway fields 0 and 32, lines 1 and 33 of each instance's own
  // spillway summary, never its dam run's values; "N/A" for A1_2, which has none.
  EXPECT_EQ(lines[0], "\tSpillway Name\tEroded Area (%)");
  EXPECT_EQ(lines[1], "A1_1\tEAST\t10.0");
  EXPECT_EQ(lines[2], "A1_2\tN/A\tN/A");
  EXPECT_EQ(lines[3], "A1_3\tEAST\t30.0");

  // The dam run A: the spillway instances in its folder, each with its own summary.
  run = Ctl(
      {"table", p.string(), out.string(), "--layout", "1", "--view", "instances", "--entry", "A"},
      dir.path());
  ASSERT_EQ(run.status, 0) << run.output;
  EXPECT_EQ(ReadLines(out), (std::vector<std::string>{"\tSpillway Name\tEroded Area (%)",
                                                      "A1_1\tEAST\t10.0", "A1_3\tEAST\t30.0"}));
}

// A dam summary cut inside line 11 ("B11" cut to "B1"): the run table's views show "not read"
// for field 10 of the run and its instance, never the part "B1", and name the file on standard
// error.
TEST(SummaryCtl, ADamSummaryCutShortReadsNotReadAndIsNamed) {
  TempDir dir;
  const fs::path p = Fixture(dir);
  const std::string whole = Dam("B");
  WriteFile(p / "B.DIS", whole.substr(0, whole.find("B11\r\n") + 2));
  const fs::path out = dir / "export.txt";
  ProgramRun run =
      Ctl({"table", p.string(), out.string(), "--layout", "1", "--view", "dams"}, dir.path());
  ASSERT_EQ(run.status, 0) << run.output;
  EXPECT_NE(run.output.find("Summary File not read whole:"), std::string::npos) << run.output;
  EXPECT_NE(run.output.find("B.DIS Damaged at Line 11"), std::string::npos) << run.output;
  std::vector<std::string> lines = ReadLines(out);
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[1], "A\tA\tA11");
  EXPECT_EQ(lines[2], "B\tB\tnot read");
}

TEST(SummaryCtl, BadCommandLinesAndProjects) {
  TempDir dir;
  const fs::path p = Fixture(dir);
  struct Case {
    std::vector<std::string> args;
    const char* message;  // part of what goes to standard error
  };
  for (const Case& c : {Case{{}, "usage"}, Case{{"frobnicate"}, "unknown command"},
                        Case{{"table", p.string(), "x", "--layout", "3"}, "--layout"},
                        Case{{"table", p.string(), "x", "--view", "instances"}, "--entry"},
                        Case{{"rows", p.string(), "--spillway", "A", "4"}, "1, 2 or 3"},
                        Case{{"record", p.string(), "../A", "1"}, "not a run name"},
                        Case{{"rows", (dir / "none").string()}, "no project folder"},
                        Case{{"rows", dir.path().string()}, "SUMMARY.IDE does not exist"}}) {
    ProgramRun run = Ctl(c.args, dir.path());
    EXPECT_EQ(run.status, 2) << run.output;
    EXPECT_NE(run.output.find(c.message), std::string::npos) << run.output;
  }
  // A damaged file is said and read with no runs; one that cannot be read fails the load.
  WriteFile(p / "SUMMARY.IDE", "x\r\n");
  ProgramRun run = Ctl({"rows", p.string()}, dir.path());
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.output, "Error Message: " + (p / "SUMMARY.IDE").string() +
                            " is damaged: line 1 holds \"x\" where the count of the first table "
                            "was expected. The default field lists are used; no run names could "
                            "be read from it.\n");
  fs::remove(p / "SUMMARY.IDE");
  fs::create_directory(p / "SUMMARY.IDE");
  run = Ctl({"rows", p.string()}, dir.path());
  EXPECT_EQ(run.status, 2);
  EXPECT_EQ(run.output, "Error Message: Unable to load Summary File\n");
}

// The routing rows of a listing: time and the discharge of spillway n.
struct Flow {
  double time, q;
};
std::vector<Flow> RoutingRows(const std::vector<std::string>& listing, int n) {
  std::vector<Flow> rows;
  std::size_t i = 0;
  while (i < listing.size() && listing[i].find("(hr)") == std::string::npos) ++i;
  for (++i; i < listing.size() && listing[i].find_first_not_of(' ') != std::string::npos; ++i)
    rows.push_back(
        {std::stod(listing[i].substr(0, 10)), std::stod(listing[i].substr(10 * n + 20, 10))});
  return rows;
}

TEST(SummaryCtl, RecordsOfMapleRunAfterTheDamRun) {
  TempDir dir;
  const fs::path p = dir / "MapleRun";
  fs::copy(fs::path(ORVANE_SOURCE_DIR) / "examples" / "MapleRun", p);
  ProgramRun sim = RunProgram(kBin / "OrvaneSim", {"MapleRun.OVC"}, p);
  ASSERT_TRUE(fs::exists(p / "MapleRun.OUT")) << sim.output;
  fs::create_directories(p / "MapleRun");
  // The dam summary's values: line k holds k + 0.5.
  std::string dam = "m\r\n";
  for (int k = 2; k <= 40; ++k) dam += std::to_string(k) + ".5\r\n";
  WriteFile(p / "MapleRun.DIS", dam);
  const std::vector<std::string> listing = ReadLines(p / "MapleRun.OUT");

  // The spillways as the control file declares them: 1 by its surface, 2 by a rating.
  struct Case {
    int n;
    const char* label;
    const char* code;
  };
  for (const Case& c : {Case{1, "EAST", "60.0"}, Case{2, "WEST", "N/A"}}) {
    ProgramRun run = Ctl({"record", p.string(), "MapleRun", std::to_string(c.n)}, dir.path());
    ASSERT_EQ(run.status, 0) << run.output;
    const fs::path record = p / "MapleRun" / ("MapleRun" + std::to_string(c.n) + "_0.DIS");
    EXPECT_EQ(run.output, "record\t" + record.string() + "\n");
    std::vector<std::string> lines = ReadLines(record);
    ASSERT_EQ(lines.size(), 31u);
    EXPECT_EQ(lines[0], c.label);
    EXPECT_EQ(lines[1], std::to_string(13 + c.n) + ".5");
    EXPECT_EQ(lines[3], std::to_string(2 + c.n) + ".5");
    EXPECT_EQ(lines[4], c.code);

    // The duration worked out here: from the last dry row before the first
    // flow to the first dry row after the last flow.
    const std::vector<Flow> rows = RoutingRows(listing, c.n);
    ASSERT_FALSE(rows.empty());
    int first = -1, last = -1;
    for (int r = 0; r < static_cast<int>(rows.size()); ++r)
      if (rows[r].q > 0) {
        if (first < 0) first = r;
        last = r;
      }
    double expected = 0;
    if (first >= 0) {
      const double start = rows[first > 0 ? first - 1 : 0].time;
      const double end = rows[last + 1 < static_cast<int>(rows.size()) ? last + 1 : last].time;
      expected = end - start;
    }
    EXPECT_NEAR(std::stod(lines[2]), expected, 1e-9) << c.n;
    if (c.n == 1) {
      EXPECT_GT(expected, 0);
    }  // the east spillway flows in this flood
  }
}

// Dam runs A, B, C and D and an instance of A; field 8 (peak inflow) and
// field 11 (peak outflow) of their dam summaries.
fs::path GraphFixture(const TempDir& dir) {
  const fs::path p = dir / "graphs";
  fs::create_directories(p / "A");
  WriteFile(p / "SUMMARY.IDE",
            "2\r\n0\r\n8\r\n1\r\n0\r\n\"A\"\r\n\"A1_1\"\r\n\"B\"\r\n\"C\"\r\n\"D\"\r\n");
  auto dam = [&](const std::string& id, const std::string& inflow, const std::string& outflow) {
    std::string text;
    for (int k = 0; k < 12; ++k)
      text += (k == 0 ? id : k == 8 ? inflow : k == 11 ? outflow : "x") + "\r\n";
    WriteFile(p / (id + ".DIS"), text);
  };
  dam("A", "5", "100");
  dam("B", "2", "250");
  dam("C", "5", "N/A");
  dam("D", "BREACH", "40");
  WriteFile(p / "A" / "A1_1.DIS", Spillway("EAST", "12.5"));
  return p;
}

TEST(SummaryCtl, ScatterPlotAndLineGraph) {
  TempDir dir;
  const fs::path p = GraphFixture(dir);
  const fs::path bmp = dir / "scatter.bmp";
  ProgramRun run = Ctl({"graph", p.string(), "8", "11", "--bmp", bmp.string()}, dir.path());
  ASSERT_EQ(run.status, 0) << run.output;
  // C has no outflow; D's breach counts as 0. X from 0 to 5 has the step 0.5 (range 5: a
  // leading digit of 5 halves the power of ten); Y from 40 to 250: range 210, leading
  // digit 2 after the 0.001 cut gives 3, so the step is 50 from 0 up to 250.
  EXPECT_EQ(run.output, "caption\tSummary Graphics [ Scatter Plot ] ( file: " + bmp.string() +
                            " )\n"
                            "points\t4\n"
                            "order\tD\tB\tA1_1\tA\n"
                            "flat\t0\n"
                            "axes\t0\t5\t0\t250\t.5\t50\n"
                            "xlabels\t0\t.5\t1\t1.5\t2\t2.5\t3\t3.5\t4\t4.5\t5\n"
                            "ylabels\t250\t200\t150\t100\t50\t0\n");
  EXPECT_TRUE(fs::exists(bmp));
  EXPECT_EQ(orvane::testing::ReadFile(bmp).substr(0, 2), "BM");

  run = Ctl({"graph", p.string(), "11", "8", "--line"}, dir.path());
  ASSERT_EQ(run.status, 0) << run.output;
  EXPECT_EQ(run.output,
            "caption\tSummary Graphics [ Line Graph ]\n"
            "points\t4\n"
            "order\tD\tA1_1\tA\tB\n"
            "flat\t0\n"
            "axes\t0\t250\t0\t5\t50\t.5\n"
            "xlabels\t0\t50\t100\t150\t200\t250\n"
            "ylabels\t5\t4.5\t4\t3.5\t3\t2.5\t2\t1.5\t1\t.5\t0\n");

  // No usable entry: the message, once, and the no-data caption.
  WriteFile(p / "SUMMARY.IDE", "1\r\n0\r\n0\r\n\"C\"\r\n");
  run = Ctl({"graph", p.string(), "8", "11"}, dir.path());
  ASSERT_EQ(run.status, 0) << run.output;
  EXPECT_EQ(run.output,
            "caption\tSummary Graphics [ No Data ]\npoints\t0\norder\n"
            "message\tOrvane B\tCannot draw a summary graph\n");

  run = Ctl({"graph", (dir / "none").string(), "8", "11"}, dir.path());
  EXPECT_EQ(run.status, 2);
  EXPECT_NE(run.output.find("no project folder"), std::string::npos);
  run = Ctl({"graph", p.string(), "8", "43"}, dir.path());
  EXPECT_EQ(run.status, 2);
}

TEST(SummaryCtl, FieldsRewriteTheSelectionFileAndTheTable) {
  TempDir dir;
  const fs::path p = GraphFixture(dir);
  ProgramRun run = Ctl({"fields", p.string(), "0=11,8,0", "1=32", "--by-column"}, dir.path());
  ASSERT_EQ(run.status, 0) << run.output;
  EXPECT_EQ(run.output, "");
  EXPECT_EQ(orvane::testing::ReadFile(p / "SUMMARY.IDE"),
            "3\r\n11\r\n8\r\n0\r\n1\r\n32\r\n\"A\"\r\n\"A1_1\"\r\n\"B\"\r\n\"C\"\r\n"
            "\"D\"\r\n");
  const fs::path out = dir / "table.txt";
  run = Ctl({"table", p.string(), out.string(), "--layout", "1", "--view", "dams"}, dir.path());
  ASSERT_EQ(run.status, 0) << run.output;
  const std::vector<std::string> lines = ReadLines(out);
  ASSERT_GE(lines.size(), 5u);
  EXPECT_EQ(lines[1], "A\t100\t5\tA");
  EXPECT_EQ(lines[2], "B\t250\t2\tB");
  // Only the first table given: table 1 keeps its fields.
  run = Ctl({"fields", p.string(), "0=1"}, dir.path());
  ASSERT_EQ(run.status, 0) << run.output;
  EXPECT_EQ(orvane::testing::ReadFile(p / "SUMMARY.IDE").substr(0, 13), "1\r\n1\r\n1\r\n32\r\n");
  run = Ctl({"fields", p.string(), "0=99"}, dir.path());
  EXPECT_EQ(run.status, 2);
}

// Pages of a PDF file: its page objects.
int PdfPages(const fs::path& pdf) {
  const std::string text = orvane::testing::ReadFile(pdf);
  int pages = 0;
  for (size_t at = text.find("/Type /Page"); at != std::string::npos;
       at = text.find("/Type /Page", at + 1))
    if (text.compare(at, 12, "/Type /Pages") != 0) ++pages;
  return pages;
}

TEST(SummaryCtl, RunTableWindowExportDeleteAndPrint) {
  TempDir dir;
  const fs::path p = GraphFixture(dir);
  WriteFile(p / "A.OVC", "deck");
  WriteFile(p / "A.OUT", "listing");
  WriteFile(p / "A" / "A1_1.out", "spillway listing");
  const fs::path out = dir / "dams.txt", pdf = dir / "dams.pdf";
  ProgramRun run = Ctl({"window", p.string(), "--layout", "1", "--export", out.string(), "--click",
                        "A", "--export", out.string(), "--delete", "--pdf", pdf.string()},
                       dir.path());
  ASSERT_EQ(run.status, 0) << run.output;
  const std::vector<std::string> lines = SplitLines(run.output);
  ASSERT_EQ(lines.size(), 8u) << run.output;
  EXPECT_EQ(lines[0], "state\tdamSum\tSummary Table - Dams\t\tcmdSumGraph,cmdDelAll");
  EXPECT_EQ(lines[2],
            "state\tdamSum\tSummary Table - Dams\tA\t"
            "cmdGraph,cmdText,cmdSumGraph,cmdDelete,cmdDelAll,cmdViewAll");
  // Export leaves the selection alone: Delete removes A (A1_1 is of group A1) with the
  // files of its run folder.
  EXPECT_EQ(lines[4],
            "message\tDelete All\tDo you really want to delete the selected entry and all the "
            "corresponding files?");
  EXPECT_EQ(lines[5], "state\tdamSum\tSummary Table - Dams\t\tcmdSumGraph,cmdDelAll");
  // Fields 0 and 8 of the dam runs, byte for byte.
  EXPECT_EQ(orvane::testing::ReadFile(out),
            "\tProject ID\tPeak Inflow (cfs)\r\nA\tA\t5\r\nB\tB\t2\r\nC\tC\t5\r\n"
            "D\tD\tBREACH\r\n");
  EXPECT_EQ(orvane::testing::ReadFile(p / "SUMMARY.IDE"),
            "2\r\n0\r\n8\r\n1\r\n0\r\n\"A1_1\"\r\n\"B\"\r\n\"C\"\r\n\"D\"\r\n");
  EXPECT_FALSE(fs::exists(p / "A.OUT"));
  EXPECT_FALSE(fs::exists(p / "A.DIS"));
  EXPECT_FALSE(fs::exists(p / "A" / "A1_1.out"));
  EXPECT_TRUE(fs::exists(p / "A.OVC"));
  EXPECT_TRUE(fs::exists(p / "B.DIS"));
  // Three runs left, two fields: one page.
  EXPECT_EQ(lines[6].substr(0, 6), "pages\t");
  EXPECT_EQ(std::to_string(PdfPages(pdf)), lines[6].substr(6));
  EXPECT_EQ(lines[6], "pages\t1");
}

TEST(SummaryCtl, RunTableWindowOnMapleRunBuiltByTheRunManager) {
  TempDir dir;
  const fs::path p = dir / "MapleRun";
  fs::copy(fs::path(ORVANE_SOURCE_DIR) / "examples" / "MapleRun", p);
  const fs::path control = p / "MapleRun.OVC";
  RunProgram(kBin / "runctl", {"dam", control.string()}, dir.path());
  RunProgram(kBin / "runctl", {"summary", control.string()}, dir.path());
  ASSERT_TRUE(fs::exists(p / "MapleRun.DIS"));
  std::string ide = orvane::testing::ReadFile(p / "SUMMARY.IDE");
  ide += "\"MapleRun\"\r\n";
  WriteFile(p / "SUMMARY.IDE", ide);
  const std::vector<std::string> dis = ReadLines(p / "MapleRun.DIS");
  const fs::path out = dir / "maple.txt", pdf = dir / "maple.pdf";
  ProgramRun run = Ctl({"window", p.string(), "--layout", "2", "--click", "MapleRun", "--text",
                        "--export", out.string(), "--pdf", pdf.string(), "--delete-all"},
                       dir.path());
  ASSERT_EQ(run.status, 0) << run.output;
  // The dam listing in tab 3.
  EXPECT_NE(run.output.find("tab\t3\t" + (p / "MapleRun.OUT").string() + "\n"), std::string::npos)
      << run.output;
  // Layout "2": one line per chosen field, the run's value from its summary line.
  const std::vector<std::string> exported = ReadLines(out);
  ASSERT_GE(exported.size(), 2u);
  EXPECT_EQ(exported[0], "\tMapleRun");
  ASSERT_FALSE(dis.empty());
  EXPECT_EQ(exported[1].substr(exported[1].find('\t') + 1), dis[0]);
  const size_t pagesAt = run.output.find("pages\t");
  ASSERT_NE(pagesAt, std::string::npos);
  const int pages = std::stoi(run.output.substr(pagesAt + 6));
  EXPECT_EQ(pages, PdfPages(pdf));
  EXPECT_GE(pages, 1);
  // Delete All: the outputs go, the control file stays.
  EXPECT_FALSE(fs::exists(p / "MapleRun.OUT"));
  EXPECT_FALSE(fs::exists(p / "MapleRun.DIS"));
  EXPECT_TRUE(fs::exists(control));
  EXPECT_EQ(orvane::testing::ReadFile(p / "SUMMARY.IDE").find("MapleRun"), std::string::npos);
}

TEST(SummaryCtl, SpillwayWindowExportsOfBothViews) {
  TempDir dir;
  const fs::path p = dir / "aux";
  fs::create_directories(p / "R");
  WriteFile(p / "SUMMARY.IDE", "1\r\n0\r\n2\r\n0\r\n32\r\n\"R\"\r\n");
  std::string dam;
  // Spillway 1 has results (fields 2 and 13); spillways 2 and 3 none.
  for (int k = 0; k < 20; ++k)
    dam += (k == 0                                   ? std::string("R")
            : k == 3 || k == 4 || k == 14 || k == 15 ? std::string("N/A")
                                                     : std::to_string(k)) +
           "\r\n";
  WriteFile(p / "R.DIS", dam);
  WriteFile(p / "R.AS1", "deck");
  auto summary = [](const std::string& name, const std::string& eroded) {
    std::string text = name + "\r\n";
    for (int k = 2; k <= 35; ++k) text += (k == 33 ? eroded : "s") + std::string("\r\n");
    return text;
  };
  WriteFile(p / "R" / "R1_3.DIS", summary("R1_3", "3"));
  WriteFile(p / "R" / "R1_1.DIS", summary("R1_1", "12.5"));
  WriteFile(p / "R" / "R1_2.dis", summary("R1_2", "40"));
  const auto titles = orvane::core::ReadTitleFile(kBin / "Summary.ids");
  ASSERT_TRUE(titles && titles->size() > 32);
  const std::string t0 = (*titles)[0], t32 = (*titles)[32];
  const fs::path e1 = dir / "group.txt", e2 = dir / "all.txt", pdf = dir / "aux.pdf";
  ProgramRun run =
      Ctl({"window", p.string(), "--layout", "1", "--click", "R", "--aux", "1", "--click", "R1_2",
           "--export", e1.string(), "--view-all", "--export", e2.string(), "--pdf", pdf.string()},
          dir.path());
  ASSERT_EQ(run.status, 0) << run.output;
  const std::vector<std::string> lines = SplitLines(run.output);
  ASSERT_GE(lines.size(), 5u) << run.output;
  EXPECT_EQ(lines[2].rfind("state\tmetaSum\tSummary Table - Aux. Spillway\t", 0), 0u);
  EXPECT_EQ(lines[3],
            "state\tmetaSum\tSummary Table - Aux. Spillway\tR1_2\t"
            "cmdGraph,cmdText,cmdSumGraph,cmdDelete,cmdDelAll,cmdViewDam,cmdViewAll");
  EXPECT_EQ(orvane::testing::ReadFile(e1), "\tType\t" + t0 + "\t" + t32 +
                                               "\r\nR1_2\tMax.\tR1_2\t40\r\n"
                                               "R1_1\tMean\tR1_1\t12.5\r\nR1_3\tMin.\tR1_3\t3\r\n");
  EXPECT_EQ(orvane::testing::ReadFile(e2), "\t" + t0 + "\t" + t32 +
                                               "\r\nR1_1\tR1_1\t12.5\r\nR1_2\tR1_2\t40\r\n"
                                               "R1_3\tR1_3\t3\r\n");
  const size_t pagesAt = run.output.find("pages\t");
  ASSERT_NE(pagesAt, std::string::npos);
  EXPECT_EQ(std::stoi(run.output.substr(pagesAt + 6)), PdfPages(pdf));
  EXPECT_EQ(PdfPages(pdf), 1);

  // A summary that cannot be read (only an ordinary user lacks the right to read it).
  if (geteuid() != 0) {
    WriteFile(p / "R" / "R1_4.DIS", "x");
    fs::permissions(p / "R" / "R1_4.DIS", fs::perms::none);
    run = Ctl({"window", p.string(), "--layout", "1", "--click", "R", "--aux", "1"}, dir.path());
    EXPECT_NE(run.output.find("message\tError Message\tUnable to load Summary File"),
              std::string::npos)
        << run.output;
    fs::remove(p / "R" / "R1_4.DIS");
  }
  // A run folder without summaries of spillway 2: the empty grid; the opening enables
  // Summary Graphs and View All again.
  run = Ctl({"window", p.string(), "--layout", "1", "--click", "R", "--aux", "2", "--export",
             e1.string()},
            dir.path());
  ASSERT_EQ(run.status, 0) << run.output;
  EXPECT_EQ(SplitLines(run.output).back(), "state\tmetaSum\tSummary Table - Aux. Spillway\t" +
                                               (p / "R" / "R").string() +
                                               "\tcmdSumGraph,cmdViewDam,cmdViewAll");
  EXPECT_EQ(orvane::testing::ReadFile(e1), "\tType\t" + t0 + "\t" + t32 + "\r\n\t\t\t\r\n");
}

}  // namespace
