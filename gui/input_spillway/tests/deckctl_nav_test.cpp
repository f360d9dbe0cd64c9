// End to end: deckctl nav walks the auxiliary-spillway screens of the example
// projects; the project saved after the walk equals the one saved without it.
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

const fs::path kBin = ORVANE_BIN_DIR;
const fs::path kExamples = fs::path(ORVANE_SOURCE_DIR) / "examples";

// The file's lines without the MODIFIED cards (they carry the save time) and
// with the file's folder dropped from the listing names.
std::string Cards(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  const std::string folder = path.parent_path().string() + "/";
  std::string line, out;
  while (std::getline(in, line)) {
    if (line.rfind("MODIFIED", 0) == 0) continue;
    for (auto at = line.find(folder); at != std::string::npos; at = line.find(folder))
      line.erase(at, folder.size());
    out += line + "\n";
  }
  return out;
}

// Opens and saves the project in-process, without any screen.
void SaveWithoutWalk(const fs::path& in, const fs::path& out) {
  deck::Project p;
  deck::RecordingUi ui;
  ASSERT_TRUE(deck::OpenControlFile(p, in.string(), ui));
  p.CurrentControlFile = out.string();
  ASSERT_TRUE(deck::BuildControlDeck(p, out.string(), ui));
  ASSERT_TRUE(deck::WriteControlFile(p, out.string(), ui));
}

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
    const fs::path walked = dir.path() / "walked" / "P.OVC";
    const fs::path plain = dir.path() / "plain" / "P.OVC";
    const auto run =
        testing::RunProgram(kBin / "deckctl", {"nav", in.string(), walked.string()}, dir.path());
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.output, std::string(c.lines) + "deckctl: wrote " + walked.string() + "\n")
        << c.project;
    SaveWithoutWalk(in, plain);
    EXPECT_EQ(Cards(walked), Cards(plain)) << c.project;
    int decks = 0;
    for (const char* ext : {".AS1", ".AS2", ".AS3"}) {
      const fs::path a = dir.path() / "walked" / (std::string("P") + ext);
      const fs::path b = dir.path() / "plain" / (std::string("P") + ext);
      EXPECT_EQ(fs::exists(a), fs::exists(b)) << c.project << ext;
      if (fs::exists(a)) {
        EXPECT_EQ(Cards(a), Cards(b)) << c.project << ext;
        ++decks;
      }
    }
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
  deck.replace(at, 15, "ASRATING  2EAST");
  const fs::path same = dir.path() / "same.OVC";
  std::ofstream(same, std::ios::binary) << deck;
  const auto run = testing::RunProgram(kBin / "deckctl", {"nav", same.string()}, dir.path());
  EXPECT_EQ(run.output, "deckctl: [Input Error] Enter distinct labels for the spillways \n");
}

}  // namespace
}  // namespace orvane::inputspillway
