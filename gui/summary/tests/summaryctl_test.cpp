// summaryctl end to end: a fixture project of dam runs, instances and spillway
// summaries, and a copy of the MapleRun example after OrvaneSim.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>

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
  // Spillway fields 0 (name) and 32 (line 33, percent eroded) of each instance.
  EXPECT_EQ(lines[1], "A1_1\tEAST\t10.0");
  EXPECT_EQ(lines[2], "A1_2\tN/A\tN/A");
  EXPECT_EQ(lines[3], "A1_3\tEAST\t30.0");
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
  WriteFile(p / "SUMMARY.IDE", "x\r\n");
  ProgramRun run = Ctl({"rows", p.string()}, dir.path());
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
  WriteFile(p / "MapleRun.DIS", Dam("m"));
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
    EXPECT_EQ(lines[1], "m" + std::to_string(13 + c.n));
    EXPECT_EQ(lines[3], "m" + std::to_string(2 + c.n));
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

}  // namespace
