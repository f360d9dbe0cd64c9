#include "gui/run/aux_hydrograph.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "deck/helpers.h"
#include "testsupport/testsupport.h"

namespace orvane::run {
namespace {

namespace fs = std::filesystem;
using orvane::testing::ReadLines;
using orvane::testing::RunProgram;
using orvane::testing::SplitLines;
using orvane::testing::TempDir;
using orvane::testing::WriteFile;
using Lines = std::vector<std::string>;

std::string Fld(const std::string& v) {
  return std::string(10 - v.size(), ' ') + v;
}

// A routing table of rows (time, then the outflows of spillways 1 to 3), followed by `tail`;
// the overtopping and total discharges and the levels as every row of the simulator holds them.
std::string Listing(const std::vector<std::vector<std::string>>& rows, const std::string& tail) {
  std::string t =
      "heading\r\n                                  Hydrograph Routing\r\n"
      "  Time\r\n      (hr)     (cfs)\r\n";
  for (const auto& r : rows) {
    std::string line = Fld(r[0]) + Fld("1.0") + Fld("2.0");
    for (std::size_t i = 1; i <= 3; ++i)
      line += i >= r.size() || r[i].empty() ? std::string(10, ' ') : Fld(r[i]);
    t += line + Fld("0.0") + Fld("9.0") + Fld("600.00") + Fld("590.00") + "\r\n";
  }
  return t + tail;
}

struct Result {
  Lines records;
  deck::RecordingUi ui;
};

Lines Build(const std::string& listing, int spillway, deck::RecordingUi& ui) {
  const TempDir dir;
  WriteFile(dir / "Dam1.OUT", listing);
  RunContext ctx(ui);
  ctx.ProjectDirectory = dir.path().string();
  // The deck names the listing by a path of the machine that wrote it.
  return SplitLines(BuildAuxHydrograph(ctx, "C:\\old\\place\\Dam1", spillway));
}

TEST(BuildAuxHydrograph, RecordsFromTheRoutingTable) {
  deck::RecordingUi ui;
  std::vector<std::vector<std::string>> rows;
  for (int k = 0; k <= 20; ++k)
    rows.push_back(
        {deck::FormatValue(k * 0.5, 2), std::to_string(k) + ".5", "", "3" + std::to_string(k)});
  Lines r = Build(Listing(rows, "\r\nEnd of Run\r\n"), 1, ui);
  ASSERT_EQ(r.size(), 2u + 5u + 1u);
  EXPECT_EQ(r[0], "HYD       9                   C         Aux Hyd");
  EXPECT_EQ(r[1].substr(0, 30), std::string(20, ' ') + "0.5       ");
  EXPECT_EQ(r[1].substr(30), "0");
  EXPECT_EQ(r[2],
            std::string(20, ' ') + Fld("0.5") + Fld("1.5") + Fld("2.5") + Fld("3.5") + Fld("4.5"));
  EXPECT_EQ(r[6], std::string(20, ' ') + Fld("20.5"));
  EXPECT_EQ(r[7], "ENDTABLE");
  // Spillway 2's blank fields stay blank; spillway 3 takes columns 51-60.
  r = Build(Listing(rows, "\r\n"), 2, ui);
  EXPECT_EQ(r[2], std::string(70, ' '));
  r = Build(Listing(rows, "\r\n"), 3, ui);
  EXPECT_EQ(r[2].substr(20, 10), Fld("30"));
  EXPECT_TRUE(ui.messages.empty());

  // Twelve rows give cards of 5, 5 and 2 flows; a blank line ends the table, and the listing's
  // last line is never a row.
  rows.resize(12);
  r = Build(Listing(rows, "\r\nmore\r\n"), 1, ui);
  ASSERT_EQ(r.size(), 6u);
  EXPECT_EQ(r[4].size(), 40u);
  EXPECT_EQ(r[1].substr(20, 10), "0.5       ");
  r = Build(Listing(rows, ""), 1, ui);  // the twelfth row is the last line
  ASSERT_EQ(r.size(), 6u);
  EXPECT_EQ(r[4].size(), 30u);
  EXPECT_TRUE(ui.messages.empty());
}

TEST(BuildAuxHydrograph, FailuresAndMissingTables) {
  struct Case {
    std::string what, listing;
    bool message;
  };
  const Case cases[] = {
      {"no routing table", "just text\r\n", false},
      {"a single row", Listing({{"0.00", "1"}}, "\r\nend\r\n"), true},
      {"no row", Listing({}, "\r\nend\r\n"), true},
      {"a time that is not a number", Listing({{"0.00", "1"}, {"1.0x", "2"}}, "\r\nend\r\n"), true},
      // A row without its time, and a blank line that rows follow, are damage, never the
      // table's end with its last rows dropped.
      {"a row without its time",
       Listing({{"0.00", "1"}, {"0.50", "2"}, {"", "3"}, {"1.50", "4"}}, "\r\nend\r\n"), true},
      {"a blank line inside",
       Listing({{"0.00", "1"}, {"0.50", "2"}},
               "\r\n" + Fld("1.00") + Fld("1.0") + "\r\n\r\nend\r\n"),
       true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    deck::RecordingUi ui;
    EXPECT_TRUE(Build(c.listing, 1, ui).empty());
    ASSERT_EQ(ui.messages.size(), c.message ? 1u : 0u);
    if (c.message) {
      EXPECT_EQ(ui.messages[0].text, "Open Orvane Hydrograph File Error");
      EXPECT_EQ(ui.messages[0].title, "Error Message");
      EXPECT_EQ(ui.messages[0].icon, deck::MsgIcon::Exclamation);
    }
  }
  deck::RecordingUi ui;
  RunContext ctx(ui);
  const TempDir dir;
  ctx.ProjectDirectory = dir.path().string();
  EXPECT_EQ(BuildAuxHydrograph(ctx, "Missing.OUT", 1), "");
  EXPECT_EQ(ui.messages.size(), 1u);
}

TEST(RunctlAuxhyd, MapleRunSpillwayOne) {
  const TempDir dir;
  fs::copy(fs::path(ORVANE_SOURCE_DIR) / "examples" / "MapleRun", dir.path());
  RunProgram(fs::path(ORVANE_BIN_DIR) / "runctl", {"dam", "MapleRun.OVC"}, dir.path());
  const auto run = RunProgram(fs::path(ORVANE_BIN_DIR) / "runctl",
                              {"auxhyd", (dir / "MapleRun.OUT").string(), "1"}, "/");
  EXPECT_EQ(run.status, 0);
  const Lines r = SplitLines(run.output);
  // The routing rows of the listing.
  const Lines listing = ReadLines(dir / "MapleRun.OUT");
  std::size_t k = 0;
  while (listing[k].find("Hydrograph Routing") == std::string::npos) ++k;
  while (listing[k].find("(hr)") == std::string::npos) ++k;
  Lines rows;
  for (++k; k + 1 < listing.size() && !listing[k].substr(0, 10).empty() &&
            listing[k].substr(0, 10) != std::string(10, ' ');
       ++k)
    rows.push_back(listing[k]);
  ASSERT_GT(rows.size(), 2u);
  Lines fields;
  for (std::size_t i = 2; i + 1 < r.size(); ++i)
    for (std::size_t c = 20; c < r[i].size(); c += 10) fields.push_back(r[i].substr(c, 10));
  ASSERT_EQ(fields.size(), rows.size());
  for (std::size_t i = 0; i < rows.size(); ++i) EXPECT_EQ(fields[i], rows[i].substr(30, 10));
  const double first = std::stod(rows.front().substr(0, 10));
  const double last = std::stod(rows.back().substr(0, 10));
  const double step = std::stod(r[1].substr(20, 10));
  EXPECT_NEAR(step * static_cast<double>(rows.size() - 1), last - first, 0.0005 * rows.size());
  EXPECT_EQ(std::round(step * (rows.size() - 1) * 1000) / 1000,
            std::round((last - first) * 1000) / 1000);
  EXPECT_EQ(r.back(), "ENDTABLE");
}

}  // namespace
}  // namespace orvane::run
