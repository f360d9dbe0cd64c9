// End to end: deckctl nav walks the auxiliary-spillway screens of the example
// projects; the project saved after the walk equals the one saved without it.
// deckctl material and distribution edit the geology page and the
// distribution editor; the saved decks are read back.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "deck/control_deck.h"
#include "deck/control_file.h"
#include "deck/control_parser.h"
#include "deck/project.h"
#include "testsupport/testsupport.h"

namespace orvane::inputspillway {
namespace {

namespace fs = std::filesystem;
using testing::TempDir;

// Both roots come from macros that must be defined when this file is compiled. The tests only read
// from the examples folder; everything they write goes under a TempDir.
const fs::path kBin = ORVANE_BIN_DIR;
const fs::path kExamples = fs::path(ORVANE_SOURCE_DIR) / "examples";

// The file's lines without the MODIFIED cards (they carry the save time) and
// with the file's folder dropped from the listing names.
std::string Cards(const fs::path& path) {
  // Binary mode keeps line endings as they are, so a difference in them would show up in a
  // comparison. A file that cannot be opened yields an empty string.
  std::ifstream in(path, std::ios::binary);
  // The trailing slash goes with the folder, so /tmp/x/walked/P.OVC and /tmp/x/plain/P.OVC both
  // shrink to P.OVC.
  const std::string folder = path.parent_path().string() + "/";
  std::string line, out;
  while (std::getline(in, line)) {
    if (line.rfind("MODIFIED", 0) == 0) continue;
    // Each pass searches again from the start of the line. It ends because folder holds at least
    // the slash, so every erase shortens the line.
    for (auto at = line.find(folder); at != std::string::npos; at = line.find(folder))
      line.erase(at, folder.size());
    out += line + "\n";
  }
  return out;
}

// Opens and saves the project in-process, without any screen.
void SaveWithoutWalk(const fs::path& in, const fs::path& out) {
  // ASSERT_TRUE leaves only this helper, not the calling test, so a failure here is recorded and
  // the caller carries on with its comparisons.
  deck::Project p;
  deck::RecordingUi ui;
  ASSERT_TRUE(deck::OpenControlFile(p, in.string(), ui));
  // The project must carry the output path before the deck and the control file are built;
  // otherwise it would still hold the input's path.
  p.CurrentControlFile = out.string();
  ASSERT_TRUE(deck::BuildControlDeck(p, out.string(), ui));
  ASSERT_TRUE(deck::WriteControlFile(p, out.string(), ui));
}

// The project name serves as both folder and file stem under the examples. The lines are the
// expected printout of the walk in order, not input to it.
struct NavCase {
  const char* project;
  const char* lines;
};

TEST(DeckctlNav, WalksThereAndBackWithoutLosingAnything) {
  const NavCase cases[] = {
      {"MapleRun",
       "next frmAuxSpillwayProfile 1\n"
       "next frmAuxRatingTable 2\n"
       "next frmProjectInformation\n"
       "previous frmAuxSpillwayProfile 1\n"
       "previous frmAuxSpillways\n"},
      {"RavenCreek",
       "next frmAuxSpillwayProfile 1\n"
       "next frmHeadcut\n"
       "previous frmAuxSpillways\n"},
      {"SampleDam", "next run\n"},
  };
  for (const NavCase& c : cases) {
    TempDir dir(std::string("nav_") + c.project);
    const fs::path in = kExamples / c.project / (std::string(c.project) + ".OVC");
    // The same file name in two folders: the decks name their listing.
    fs::create_directories(dir.path() / "walked");
    fs::create_directories(dir.path() / "plain");
    // Both outputs share the stem P, so once Cards drops the folders, any difference left comes
    // from the walk itself.
    const fs::path walked = dir.path() / "walked" / "P.OVC";
    const fs::path plain = dir.path() / "plain" / "P.OVC";
    const auto run =
        testing::RunProgram(kBin / "deckctl", {"nav", in.string(), walked.string()}, dir.path());
    EXPECT_EQ(run.status, 0);
    // The whole output is compared, so an extra message or an additional screen fails the case as
    // surely as a missing one.
    EXPECT_EQ(run.output, std::string(c.lines) + "deckctl: wrote " + walked.string() + "\n")
        << c.project;
    SaveWithoutWalk(in, plain);
    EXPECT_EQ(Cards(walked), Cards(plain)) << c.project;
    int decks = 0;
    for (const char* ext : {".AS1", ".AS2", ".AS3"}) {
      const fs::path a = dir.path() / "walked" / (std::string("P") + ext);
      const fs::path b = dir.path() / "plain" / (std::string("P") + ext);
      // Existence is compared first, so a deck written on one side only is reported even though
      // the card comparison below is skipped when the walked one is absent.
      EXPECT_EQ(fs::exists(a), fs::exists(b)) << c.project << ext;
      if (fs::exists(a)) {
        EXPECT_EQ(Cards(a), Cards(b)) << c.project << ext;
        ++decks;
      }
    }
    // Guards against a pass in which neither side wrote a deck: MapleRun and RavenCreek must each
    // give exactly one, SampleDam none.
    EXPECT_EQ(decks, std::string(c.project) == "SampleDam" ? 0 : 1) << c.project;
  }
}

TEST(DeckctlNav, ACheckThatKeepsTheCountScreenEndsTheWalk) {
  TempDir dir("nav_check");
  const fs::path in = kExamples / "MapleRun" / "MapleRun.OVC";
  // The second label made equal to the first.
  std::ifstream src(in, std::ios::binary);
  std::stringstream text;
  text << src.rdbuf();
  std::string deck = text.str();
  const auto at = deck.find("ASRATING  2WEST");
  ASSERT_NE(at, std::string::npos);
  // The searched text is 15 characters long and so is its replacement, so later columns on the
  // card do not shift.
  deck.replace(at, 15, "ASRATING  2EAST");
  const fs::path same = dir.path() / "same.OVC";
  // The temporary stream is destroyed at the end of this statement, which flushes and closes the
  // file before deckctl opens it.
  std::ofstream(same, std::ios::binary) << deck;
  const auto run = testing::RunProgram(kBin / "deckctl", {"nav", same.string()}, dir.path());
  // The message is the entire output: no next line comes before it, so the walk stops before
  // leaving its first screen.
  EXPECT_EQ(run.output, "deckctl: [Input Error] Enter distinct labels for the spillways \n");
}

deck::Project ReadBack(const fs::path& path) {
  deck::Project p;
  deck::RecordingUi ui;
  // EXPECT is needed because gtest's ASSERT macros work only in functions returning void. After a
  // failed open the caller still receives the project as it stands.
  EXPECT_TRUE(deck::OpenControlFile(p, path.string(), ui)) << path;
  return p;
}

TEST(DeckctlMaterial, DeleteAndDistributionReadBack) {
  TempDir dir("material_cli");
  const fs::path in = kExamples / "RavenCreek" / "RavenCreek.OVC";
  const deck::Project before = ReadBack(in);
  // The indexes below rest on this count: records 1 to 3 are the materials and record 4 is the
  // topsoil fill. Deleting material 1 moves old 2, 3 and 4 down to 1, 2 and 3.
  ASSERT_EQ(before.MaterialCounts[0], 3);

  const fs::path deleted = dir.path() / "D.OVC";
  auto run = testing::RunProgram(kBin / "deckctl",
                                 {"material", in.string(), deleted.string(), "1", "delete", "1"},
                                 dir.path());
  EXPECT_EQ(run.status, 0) << run.output;
  const deck::Project d = ReadBack(deleted);
  EXPECT_EQ(d.MaterialCounts[0], 2);
  EXPECT_EQ(d.MaterialRecords[0][1].Description, before.MaterialRecords[0][2].Description);
  EXPECT_EQ(d.MaterialRecords[0][2].BoundaryPoints, before.MaterialRecords[0][3].BoundaryPoints);
  // The external topsoil fill follows the last material.
  EXPECT_EQ(d.MaterialRecords[0][3].PlasticityIndex, before.MaterialRecords[0][4].PlasticityIndex);
  // The sampled percent clay of material 2 is now material 1's.
  EXPECT_EQ(d.MaterialRecords[0][1].Props[2].Kind, before.MaterialRecords[0][2].Props[2].Kind);

  const fs::path sampled = dir.path() / "S.OVC";
  run = testing::RunProgram(
      kBin / "deckctl",
      {"distribution", in.string(), sampled.string(), "1", "3", "1", "2", "15", "3", ".1", ".9"},
      dir.path());
  EXPECT_EQ(run.output, "deckctl: wrote " + sampled.string() + "\n");
  const deck::Project s = ReadBack(sampled);
  const deck::DistributionRecord& r = s.MaterialRecords[0][3].Props[0];
  EXPECT_EQ(r.Kind, 2);
  EXPECT_EQ(r.VarName, "IW(3)");
  EXPECT_EQ(r.Param1, "15");
  // Parameters are compared as text, so .9 must come back without a leading zero.
  EXPECT_EQ(r.Param4, ".9");

  // Every refusal of the editor's checks exits with status 1 and writes nothing.
  const std::vector<std::pair<std::vector<std::string>, std::string>> refused = {
      {{"1", "15", "-3"}, "Please enter Positive value for Standard Deviation"},
      {{"11", "0", "10"}, "Please Enter Value for Lower EndPoint greater than 0"},
      {{"17", "1", "3"}, "Please Enter Value for Failure Probability less than 1"},
      {{"16", ".5", "2.5"}, "Please Enter a whole Number of Tests not greater than 1000000000"},
      {{"18", "50", "60", "10"},
       "Please Enter Value for Defective Items not greater than Total Population"},
      {{"18", "50", "5", "60"},
       "Please Enter Value for Sample Size not greater than Total Population"},
  };
  // One path serves all the cases, which works because none may create it; a file left by one
  // would also fail those after it.
  const fs::path refusedPath = dir.path() / "R.OVC";
  for (const auto& [kindAndParams, message] : refused) {
    std::vector<std::string> args = {
        "distribution", in.string(), refusedPath.string(), "1", "1", "1"};
    // Kinds take two or three parameters here, so they are appended to the fixed prefix for
    // spillway 1, material 1, property 1.
    args.insert(args.end(), kindAndParams.begin(), kindAndParams.end());
    run = testing::RunProgram(kBin / "deckctl", args, dir.path());
    EXPECT_EQ(run.status, 1) << message;
    EXPECT_EQ(run.output, "deckctl: [Data Check] " + message + "\n");
    EXPECT_FALSE(fs::exists(refusedPath)) << message;
  }
}

}  // namespace
}  // namespace orvane::inputspillway
