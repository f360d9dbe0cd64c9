// End to end: the dam simulator run on a copy of the sample project, its outputs shown by
// viewerctl, checked against the files and a search and page count worked out here.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <sstream>

#include "gui/viewer/viewer_core.h"
#include "testsupport/testsupport.h"

namespace orvane::viewer {
namespace {

namespace fs = std::filesystem;
using orvane::testing::ReadFile;
using orvane::testing::RunProgram;
using orvane::testing::TempDir;

// The program's tab-separated rows are parsed first, then compared with the listing read straight
// from disk and with FindState run on the same bytes. ASSERT guards each count before rows are
// indexed.
TEST(Viewerctl, SampleDamOutputsOpenFindAndPrint) {
  TempDir tmp{"viewerctl"};
  const fs::path dir = tmp / "SampleDam";
  // With no copy options, copying a directory takes the files directly inside it and leaves its
  // subfolders behind.
  fs::copy(fs::path(ORVANE_SOURCE_DIR) / "examples/SampleDam", dir);
  const fs::path bin(ORVANE_BIN_DIR);
  auto sim = RunProgram(bin / "OrvaneSim", {"SampleDam.OVC"}, dir);
  ASSERT_EQ(sim.status, 0) << sim.output;
  {  // the run table lists the run after it
    std::ofstream(dir / "SUMMARY.IDE", std::ios::app) << "\"SampleDam\"\r\n";
  }
  const std::string d = dir.string();
  const std::string listing = ReadFile(dir / "SampleDam.OUT");
  const std::string word = "endtable";
  // The first three paths have an extension but no stem, so tabs 0 to 2 are expected to end
  // without a file. The folder itself and none.OUT come after good paths for tabs 5 and 4, which
  // are expected to keep their earlier file.
  std::vector<std::string> args = {d,
                                   "--open",
                                   d + "/.out",
                                   "0",
                                   "--open",
                                   d + "/.LHI",
                                   "1",
                                   "--open",
                                   d + "/.LSP",
                                   "2",
                                   "--open",
                                   d + "/SampleDam.OUT",
                                   "3",
                                   "--open",
                                   d + "/SampleDam.hct",
                                   "4",
                                   "--open",
                                   d + "/SampleDam.BRE",
                                   "5",
                                   "--open",
                                   d,
                                   "5",
                                   "--open",
                                   d + "/none.OUT",
                                   "4",
                                   "--find",
                                   word,
                                   "--find",
                                   word,
                                   "--pdf",
                                   (tmp / "p.pdf").string()};
  auto run = RunProgram(bin / "viewerctl", args, dir);
  ASSERT_EQ(run.status, 0) << run.output;
  std::istringstream out(run.output);
  std::vector<std::vector<std::string>> lines;
  for (std::string line; std::getline(out, line);) {
    const std::string key = line.substr(0, line.find('\t'));
    if (key != "caption" && key != "current" && key != "tab" && key != "found" && key != "print")
      continue;  // Qt's own remarks on standard error
    std::vector<std::string> f;
    std::istringstream ls(line);
    // An empty field between two tabs is kept, but one after a final tab would be dropped; tab
    // rows end with a size, so they still give five fields.
    for (std::string x; std::getline(ls, x, '\t');) f.push_back(x);
    lines.push_back(f);
  }
  // One caption, one current, six tab, two found and one print row: 1 + 1 + 6 + 2 + 1 = 11. The
  // fixed indexes below depend on this order.
  ASSERT_EQ(lines.size(), 11u) << run.output;
  EXPECT_EQ(lines[0][1], "Text Editor: [ " + d + "/SampleDam.OUT ]");
  EXPECT_EQ(lines[1][1], "3");
  const std::string files[6] = {
      "", "", "", d + "/SampleDam.OUT", d + "/SampleDam.hct", d + "/SampleDam.BRE"};
  for (int t = 0; t < 6; ++t) {
    const auto& f = lines[2 + static_cast<size_t>(t)];
    ASSERT_EQ(f.size(), 5u) << run.output;
    EXPECT_EQ(f[2], t >= 3 ? "1" : "0") << t;
    EXPECT_EQ(f[3], files[t]);
  }
  // Tab rows start at index 2, so row 5 is tab 3; its last field is the length in bytes, with CR
  // LF counted as two.
  EXPECT_EQ(lines[5][4], std::to_string(listing.size()));
  FindState find;
  find.lastText = word;
  // The same FindState serves both calls, so the second continues from the first match, as the
  // second --find must.
  EXPECT_EQ(lines[8][1], std::to_string(find.Search(listing)));
  EXPECT_EQ(lines[9][1], std::to_string(find.Search(listing)));
  EXPECT_NE(lines[8][1], "-1");
  ASSERT_EQ(lines[10][0], "print");
  const int perPage = std::stoi(lines[10][1]);
  ASSERT_GT(perPage, 0);
  const auto breaks = std::count(listing.begin(), listing.end(), '\n');
  // Whatever follows the last full page is a page too, even when no text is left: 120 breaks at 50
  // a page give 120 / 50 + 1 = 3, and 100 breaks also give 3.
  EXPECT_EQ(lines[10][2], std::to_string(breaks / perPage + 1));
  // The PDF holds as many pages.
  const std::string pdf = ReadFile(tmp / "p.pdf");
  size_t pages = 0;
  // The shorter pattern also matches the page tree's "/Type /Pages" node, so the twelve-character
  // comparison leaves that out of the count.
  for (size_t at = pdf.find("/Type /Page"); at != std::string::npos;
       at = pdf.find("/Type /Page", at + 1))
    if (pdf.compare(at, 12, "/Type /Pages") != 0) ++pages;
  EXPECT_EQ(std::to_string(pages), lines[10][2]);

  // Tabs run from 0 to 5, so 9 is refused with status 2, the same status as a call without
  // arguments.
  EXPECT_EQ(RunProgram(bin / "viewerctl", {d, "--tab", "9"}, dir).status, 2);
  EXPECT_EQ(RunProgram(bin / "viewerctl", {}, dir).status, 2);
}

}  // namespace
}  // namespace orvane::viewer
