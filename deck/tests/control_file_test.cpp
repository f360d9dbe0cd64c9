#include "deck/control_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "deck/cards.h"
#include "deck/control_deck.h"
#include "deck/control_parser.h"
#include "deck/fields.h"
#include "deck/project.h"
#include "deck/project_reset.h"
#include "deck/ui_port.h"
#include "sim/common/card_deck.h"
#include "testsupport/testsupport.h"

namespace orvane::deck {
namespace {

namespace fs = std::filesystem;

using orvane::testing::ReadFile;
using orvane::testing::WriteFile;

std::set<std::string> Listing(const fs::path& dir) {
  std::set<std::string> names;
  for (const auto& e : fs::directory_iterator(dir)) names.insert(e.path().filename().string());
  return names;
}

// A scratch folder per test; it may be made read-only.
class TempDir : public ::testing::Test {
 protected:
  const orvane::testing::TempDir tmp_{"orvane_cf"};
  const fs::path dir_ = tmp_.path();
};

TEST(DeckLines, NextDeckLineAndSplitTabField) {
  DeckCursor c(std::string_view("A\r\nB"));
  EXPECT_EQ(NextDeckLine(c), "A");
  EXPECT_EQ(c.rest(), "B");
  EXPECT_EQ(NextDeckLine(c), "B");
  EXPECT_TRUE(c.empty());
  EXPECT_EQ(NextDeckLine(c), "");

  DeckCursor d(std::string_view("\nx\n\r\ny\nz\r"));
  EXPECT_EQ(NextDeckLine(d), "");   // a line feed at the front: an empty line
  EXPECT_EQ(NextDeckLine(d), "x");  // LF alone ends a line without losing a character
  EXPECT_EQ(NextDeckLine(d), "");
  EXPECT_EQ(NextDeckLine(d), "y");
  EXPECT_EQ(NextDeckLine(d), "z");  // a lone carriage return ends a line too
  EXPECT_TRUE(d.empty());

  std::string line = "x\ty\tz";
  EXPECT_EQ(SplitTabField(line), "x");
  EXPECT_EQ(line, "y\tz");
  line = "no tab";
  EXPECT_EQ(SplitTabField(line), "no tab");
  EXPECT_EQ(line, "");
  line = "\tlead";
  EXPECT_EQ(SplitTabField(line), "");
  EXPECT_EQ(line, "lead");
}

TEST(DeckLines, NextDeckLineIsLinear) {
  // 200000 lines: erasing from the front each time would take minutes.
  std::string text;
  for (int i = 0; i < 200000; ++i) text += "          1.0       2.0\r\n";
  DeckCursor c(text);
  int n = 0;
  while (!c.empty()) {
    NextDeckLine(c);
    ++n;
  }
  EXPECT_EQ(n, 200000);
}

TEST_F(TempDir, WriteDropsEmptyLinesAndWritesAnalysedSpillwayDecks) {
  Project p;
  p.ControlDeckText = "ORVANE    01/01/2009X\r\nHYD\r\nENDTABLE\r\n\r\nSTROUTE\r\nENDRUN";
  p.AuxSpillwayCount = 3;
  p.frmAuxSpillways.analysis[1] = frmAuxSpillways::Analysis::optVexa;
  p.frmAuxSpillways.analysis[2] = frmAuxSpillways::Analysis::optStability;
  p.SpillwayDeckTexts[0] = "STALE\r\nENDRUN\r\n";  // no analysis: not written
  p.SpillwayDeckTexts[1] = "VEXA      02/09/2002\r\n\r\nENDJOB\r\nENDRUN\r\n";
  p.SpillwayDeckTexts[2] = "VEXA3\nENDRUN";
  RecordingUi ui;
  const fs::path ovc = dir_ / "dam.OVC";
  ASSERT_TRUE(WriteControlFile(p, ovc.string(), ui));
  EXPECT_TRUE(ui.messages.empty());
  EXPECT_EQ(ReadFile(ovc),
            "ORVANE    01/01/2009X\r\nHYD\r\nENDTABLE\r\nSTROUTE\r\nENDRUN\r\n"
            "VEXA      02/09/2002\r\nENDJOB\r\nENDRUN\r\nVEXA3\r\nENDRUN\r\n");
  EXPECT_EQ(ReadFile(dir_ / "dam.AS2"), "VEXA      02/09/2002\r\nENDJOB\r\nENDRUN\r\n");
  EXPECT_EQ(ReadFile(dir_ / "dam.AS3"), "VEXA3\r\nENDRUN\r\n");
  EXPECT_EQ(Listing(dir_), (std::set<std::string>{"dam.OVC", "dam.AS2", "dam.AS3"}));

  // A spillway row beyond AuxSpillwayCount writes no deck even with an analysis.
  p.AuxSpillwayCount = 2;
  fs::remove(dir_ / "dam.AS3");
  ASSERT_TRUE(WriteControlFile(p, ovc.string(), ui));
  EXPECT_FALSE(fs::exists(dir_ / "dam.AS3"));
  EXPECT_EQ(ReadFile(ovc).find("VEXA3"), std::string::npos);
}

TEST_F(TempDir, FailedSaveLeavesTheOldFilesIntact) {
  Project p;
  p.ControlDeckText = "NEW\r\nENDRUN\r\n";
  p.AuxSpillwayCount = 1;
  p.frmAuxSpillways.analysis[0] = frmAuxSpillways::Analysis::optVexa;
  p.SpillwayDeckTexts[0] = "NEWDECK\r\nENDRUN\r\n";
  const fs::path ovc = dir_ / "dam.OVC";
  WriteFile(ovc, "OLD\r\nENDRUN\r\n");
  // The spillway file cannot be replaced: a folder stands in its place.
  fs::create_directories(dir_ / "dam.AS1" / "inner");
  RecordingUi ui;
  EXPECT_FALSE(WriteControlFile(p, ovc.string(), ui));
  ASSERT_EQ(ui.messages.size(), 1u);
  // The box says which file failed and why.
  EXPECT_EQ(ui.messages[0].text, SaveFailedMessage((dir_ / "dam.AS1").string() +
                                                   " is not a regular file; it is not replaced"));
  EXPECT_EQ(ui.messages[0].title, "File Error");
  EXPECT_EQ(ui.messages[0].icon, MsgIcon::Critical);
  EXPECT_EQ(ReadFile(ovc), "OLD\r\nENDRUN\r\n");
  EXPECT_EQ(Listing(dir_), (std::set<std::string>{"dam.OVC", "dam.AS1"}));  // no temporaries
}

// Links planted beside the control file never make a save write outside the project: one at
// a temporary name the save once used is not followed, one at a file the save would replace
// refuses the save (the message, no file renamed).
TEST_F(TempDir, SaveNeverWritesThroughPlantedLinks) {
  Project p;
  p.ControlDeckText = "NEW\r\nENDRUN\r\n";
  p.AuxSpillwayCount = 1;
  p.frmAuxSpillways.analysis[0] = frmAuxSpillways::Analysis::optVexa;
  p.SpillwayDeckTexts[0] = "NEWDECK\r\nENDRUN\r\n";
  const fs::path ovc = dir_ / "dam.OVC", as1 = dir_ / "dam.AS1";
  const fs::path outside = dir_ / "outside.txt";
  WriteFile(outside, "keep");
  fs::create_symlink(outside, ovc.string() + ".~orvane" + std::to_string(::getpid()));
  fs::create_symlink(outside, as1.string() + ".~orvane" + std::to_string(::getpid()));
  RecordingUi ui;
  ASSERT_TRUE(WriteControlFile(p, ovc.string(), ui));
  EXPECT_EQ(ReadFile(outside), "keep");
  EXPECT_FALSE(fs::is_symlink(ovc));
  EXPECT_EQ(ReadFile(ovc), "NEW\r\nENDRUN\r\nNEWDECK\r\nENDRUN\r\n");
  EXPECT_EQ(ReadFile(as1), "NEWDECK\r\nENDRUN\r\n");

  for (const fs::path& planted : {ovc, as1}) {
    SCOPED_TRACE(planted.string());
    WriteFile(ovc, "OLD\r\nENDRUN\r\n");
    WriteFile(as1, "OLDDECK\r\n");
    fs::remove(planted);
    fs::create_symlink(outside, planted);
    const std::set<std::string> before = Listing(dir_);
    RecordingUi refused;
    EXPECT_FALSE(WriteControlFile(p, ovc.string(), refused));
    ASSERT_EQ(refused.messages.size(), 1u);
    EXPECT_NE(refused.messages[0].text.find(planted.string() + " is not a regular file"),
              std::string::npos)
        << refused.messages[0].text;
    EXPECT_EQ(ReadFile(outside), "keep");
    EXPECT_TRUE(fs::is_symlink(planted));
    EXPECT_EQ(Listing(dir_), before);  // no temporaries left
    if (planted == as1) {
      EXPECT_EQ(ReadFile(ovc), "OLD\r\nENDRUN\r\n");
    }
    fs::remove(planted);
  }
}

// Every name that fits in a folder can be saved: the temporaries take a shortened name.
TEST_F(TempDir, LongestNamesCanBeSaved) {
  Project p;
  p.ControlDeckText = "ORVANE    01/01/2009\r\nENDRUN\r\n";
  p.AuxSpillwayCount = 1;
  p.frmAuxSpillways.analysis[0] = frmAuxSpillways::Analysis::optVexa;
  p.SpillwayDeckTexts[0] = "VEXA\r\nENDRUN\r\n";
  for (std::size_t length : {246, 250, 255}) {
    SCOPED_TRACE(length);
    const std::string stem(length - 4, 'n');
    RecordingUi ui;
    ASSERT_TRUE(WriteControlFile(p, (dir_ / (stem + ".OVC")).string(), ui));
    EXPECT_TRUE(ui.messages.empty());
    EXPECT_EQ(ReadFile(dir_ / (stem + ".AS1")), "VEXA\r\nENDRUN\r\n");
    EXPECT_EQ(Listing(dir_), (std::set<std::string>{stem + ".OVC", stem + ".AS1"}));
    fs::remove(dir_ / (stem + ".OVC"));
    fs::remove(dir_ / (stem + ".AS1"));
  }
}

TEST_F(TempDir, SaveIntoReadOnlyFolderReportsAndKeepsOldFile) {
  const fs::path ovc = dir_ / "dam.OVC";
  WriteFile(ovc, "OLD\r\nENDRUN\r\n");
  fs::permissions(dir_, fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                  fs::perm_options::remove);
  // The save; 0 when it reported exactly the expected failure.
  auto save = [&]() {
    Project p;
    p.ControlDeckText = "NEW\r\nENDRUN\r\n";
    RecordingUi ui;
    if (WriteControlFile(p, ovc.string(), ui)) return 1;
    if (ui.messages.size() != 1) return 2;
    if (ui.messages[0].text.find("cannot write " + ovc.string() + ": Permission denied") ==
        std::string::npos)
      return 3;
    return ui.messages[0].title == "File Error" ? 0 : 4;
  };
  if (::geteuid() != 0) {
    EXPECT_EQ(save(), 0);
  } else {
    // Folder permissions do not bind the superuser: save as an ordinary user.
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      if (::setgid(65534) != 0 || ::setuid(65534) != 0) ::_exit(10);
      ::_exit(save());
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
  }
  EXPECT_EQ(ReadFile(ovc), "OLD\r\nENDRUN\r\n");
  EXPECT_EQ(Listing(dir_), std::set<std::string>{"dam.OVC"});
}

// A control file or spillway deck marked read-only is kept, also for the superuser and although
// the folder may be written: the save says which file and why, and no file of the project
// changes, a spillway deck written before it included.
TEST_F(TempDir, SaveOverAReadOnlyFileReportsAndKeepsEveryFile) {
  const fs::path source = fs::path(ORVANE_SOURCE_DIR) / "examples" / "RavenCreek";
  for (const char* locked : {"RavenCreek.OVC", "RavenCreek.AS1"}) {
    SCOPED_TRACE(locked);
    for (const char* name : {"RavenCreek.OVC", "RavenCreek.AS1"}) {
      fs::remove(dir_ / name);
      fs::copy_file(source / name, dir_ / name);
    }
    const fs::path ovc = dir_ / "RavenCreek.OVC";
    Project p;
    RecordingUi ui;
    ASSERT_TRUE(OpenControlFile(p, ovc.string(), ui));
    const std::string ovcBefore = ReadFile(ovc), as1Before = ReadFile(dir_ / "RavenCreek.AS1");
    fs::permissions(dir_ / locked,
                    fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    ui.messages.clear();
    EXPECT_FALSE(WriteControlFile(p, ovc.string(), ui));
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0].title, "File Error");
    EXPECT_NE(ui.messages[0].text.find((dir_ / locked).string() + " is read-only"),
              std::string::npos)
        << ui.messages[0].text;
    EXPECT_EQ(ReadFile(ovc), ovcBefore);
    EXPECT_EQ(ReadFile(dir_ / "RavenCreek.AS1"), as1Before);
    EXPECT_EQ(Listing(dir_), (std::set<std::string>{"RavenCreek.AS1", "RavenCreek.OVC"}));
    fs::permissions(dir_ / locked, fs::perms::owner_write, fs::perm_options::add);
    // Writable again, the same save goes through.
    ui.messages.clear();
    EXPECT_TRUE(WriteControlFile(p, ovc.string(), ui));
    EXPECT_TRUE(ui.messages.empty());
  }
}

TEST_F(TempDir, ReadSplitsAtEndRun) {
  const fs::path ovc = dir_ / "two.OVC";
  // LF-only lines, a byte-order mark, "  ENDRUN" ends a deck, "endrun" does not.
  WriteFile(ovc,
            "\xEF\xBB\xBFORVANE    01/01/2009A\nOUTPUT    ALL\nENDRUN\n"
            "VEXA      02/09/2002         1\nendrun\n  ENDRUN\n"
            "VEXA      02/09/2002         2\r\nENDRUN\r\n");
  Project p;
  p.SpillwayDeckTexts[2] = "old";
  ASSERT_TRUE(ReadControlFile(p, ovc.string()));
  EXPECT_EQ(p.ControlDeckText, "ORVANE    01/01/2009A\r\nOUTPUT    ALL\r\nENDRUN\r\n");
  EXPECT_EQ(p.SpillwayDeckTexts[0], "VEXA      02/09/2002         1\r\nendrun\r\n  ENDRUN\r\n");
  EXPECT_EQ(p.SpillwayDeckTexts[1], "VEXA      02/09/2002         2\r\nENDRUN\r\n");
  EXPECT_EQ(p.SpillwayDeckTexts[2], "");

  std::string error;
  p.ControlDeckText = "kept";
  EXPECT_FALSE(ReadControlFile(p, (dir_ / "missing.OVC").string(), &error));
  EXPECT_FALSE(error.empty());
  EXPECT_EQ(p.ControlDeckText, "kept");
}

// An ENDRUN card before the end of the main deck: the records after it, up to the next ENDRUN,
// are the rest of the main deck (as the checker and the run's deck split judge them), not a
// spillway deck; opening the file says so, with the line of the first main-deck card. A deck
// with its VEXA card is a spillway deck whatever stray card it holds.
TEST_F(TempDir, EarlyEndRunRestIsNoSpillwayDeck) {
  const std::string tarvo = "TARVO\r\nOUTPUT    ALL\r\nENDRUN\r\n";
  const std::string vexa = "VEXA      02/09/20021         E\r\nCOMMENT   as built\r\nENDRUN\r\n";
  struct Case {
    const char* what;
    std::string after;         // the text after the main deck "OPTION" / "ENDRUN"
    std::string deck1, deck2;  // SpillwayDeckTexts[0] and [1]
    int rest;                  // the line of the rest's first main-deck card, 0 for none
  };
  const Case cases[] = {
      {"the rest, then a deck", "\r\nUPSTREAM  1\r\nOUTPUT    ALL\r\nENDRUN\r\n" + tarvo, tarvo, "",
       4},
      {"the rest alone, cut short", "UPSTREAM  1\r\nOUTPUT    ALL", "", "", 3},
      {"a deck with its VEXA card and a stray word, then one without", vexa + tarvo, vexa, tarvo,
       0},
      {"a deck without VEXA and no main-deck word", "TARVO\r\nENDRUN\r\n", "TARVO\r\nENDRUN\r\n",
       "", 0},
  };

  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Project p;
    EXPECT_EQ(SplitControlText(p, "OPTION\r\nENDRUN\r\n" + c.after), c.rest);
    EXPECT_EQ(p.ControlDeckText, "OPTION\r\nENDRUN\r\n");
    EXPECT_EQ(p.SpillwayDeckTexts[0], c.deck1);
    EXPECT_EQ(p.SpillwayDeckTexts[1], c.deck2);

    const fs::path ovc = dir_ / "early.OVC";
    WriteFile(ovc, "OPTION\r\nENDRUN\r\n" + c.after);
    RecordingUi ui;
    Project opened;
    std::vector<std::string> diagnostics;
    ASSERT_TRUE(ReadControlFile(opened, ovc.string(), ui, &diagnostics, nullptr));
    const std::string said =
        "line 2: ENDRUN ends the deck early; the simulator reads none of "
        "the records after it (from line " +
        std::to_string(c.rest) + "), and neither do the input screens";
    EXPECT_EQ(std::count(diagnostics.begin(), diagnostics.end(), said), c.rest > 0 ? 1 : 0);
  }
}

// Only regular files are read: a FIFO would block for ever and a device never ends.
TEST_F(TempDir, ReadRefusesWhatIsNotARegularFile) {
  const fs::path fifo = dir_ / "pipe.OVC";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  for (const std::string& path : {fifo.string(), std::string("/dev/zero"), dir_.string()}) {
    SCOPED_TRACE(path);
    Project p;
    std::string error;
    EXPECT_FALSE(ReadControlFile(p, path, &error));
    EXPECT_EQ(error, path + (path == dir_.string() ? " is a folder" : " is not a regular file"));
  }
}

// The reason of a file that cannot be read is kept for the message that says so.
TEST_F(TempDir, ReadSaysWhyAFileCannotBeRead) {
  const fs::path big = dir_ / "BIG.OVC";
  WriteFile(big, "");
  fs::resize_file(big, simc::kMaxInputFileBytes + 1);
  const fs::path locked = dir_ / "Locked.OVC";
  WriteFile(locked, "ORVANE    A\r\nENDRUN\r\n");
  fs::permissions(locked, fs::perms::none);
  struct Case {
    fs::path path;
    std::string why;
  };
  std::vector<Case> cases = {
      {big, big.string() + " is larger than 64 MB, far beyond any deck: it is not read."},
      {dir_ / "missing.OVC",
       "cannot open " + (dir_ / "missing.OVC").string() + ": No such file or directory"},
  };
  // A user who may read everything (root) reads it all the same.
  if (::geteuid() != 0)
    cases.push_back({locked, "cannot open " + locked.string() + ": Permission denied"});
  for (const Case& c : cases) {
    Project p;
    std::string error;
    EXPECT_FALSE(ReadControlFile(p, c.path.string(), &error)) << c.path;
    EXPECT_EQ(error, c.why);
  }
}

TEST_F(TempDir, SameDeckFiles) {
  const std::string base = "ORVANE    A\r\nMODIFIED  1/1/2020 1:00:00\r\nENDRUN\r\n";
  WriteFile(dir_ / "a", base);
  WriteFile(dir_ / "b", "ORVANE    A\r\nMODIFIED  2/2/2021 2:00:00\r\nENDRUN\r\n");
  EXPECT_TRUE(SameDeckFiles((dir_ / "a").string(), (dir_ / "b").string()));
  WriteFile(dir_ / "c", "ORVANE    B\r\nMODIFIED  1/1/2020 1:00:00\r\nENDRUN\r\n");
  EXPECT_FALSE(SameDeckFiles((dir_ / "a").string(), (dir_ / "c").string()));
  // Only a line of the first file starting with "MODIFIED" is skipped.
  WriteFile(dir_ / "d", "ORVANE    A\r\nXODIFIED  1/1/2020 1:00:00\r\nENDRUN\r\n");
  EXPECT_FALSE(SameDeckFiles((dir_ / "d").string(), (dir_ / "a").string()));
  EXPECT_TRUE(SameDeckFiles((dir_ / "a").string(), (dir_ / "d").string()));
  // A byte order mark before either file's first card is no difference.
  WriteFile(dir_ / "bom", "\xEF\xBB\xBF" + base);
  EXPECT_TRUE(SameDeckFiles((dir_ / "bom").string(), (dir_ / "a").string()));
  EXPECT_TRUE(SameDeckFiles((dir_ / "a").string(), (dir_ / "bom").string()));
  // The second file may hold one more short line.
  WriteFile(dir_ / "e", base + "X\r\n");
  EXPECT_TRUE(SameDeckFiles((dir_ / "a").string(), (dir_ / "e").string()));
  // 1000 and 1021 bytes: different without reading; an empty first file differs.
  WriteFile(dir_ / "f", std::string(998, 'x') + "\r\n");
  WriteFile(dir_ / "g", std::string(1019, 'x') + "\r\n");
  EXPECT_FALSE(SameDeckFiles((dir_ / "f").string(), (dir_ / "g").string()));
  WriteFile(dir_ / "h", std::string(1018, 'x') + "\r\n");
  EXPECT_FALSE(SameDeckFiles((dir_ / "f").string(), (dir_ / "h").string()));  // read: differ
  WriteFile(dir_ / "empty", "");
  EXPECT_FALSE(SameDeckFiles((dir_ / "empty").string(), (dir_ / "empty").string()));
  EXPECT_FALSE(SameDeckFiles((dir_ / "a").string(), (dir_ / "missing").string()));
}

TEST_F(TempDir, IsProjectUnchangedComparesInMemory) {
  Project p;
  p.frmProjectInformation.txtWatershedID = "Unchanged";
  p.frmStructureTable.grdTable.Set(1, 1, "100");
  p.frmStructureTable.grdTable.Set(1, 3, "0");
  p.frmStructureTable.grdTable.Set(2, 1, "105");
  p.frmStructureTable.grdTable.Set(2, 3, "40");
  p.CurrentControlFile = (dir_ / "dam.OVC").string();
  RecordingUi ui;
  ASSERT_TRUE(BuildControlDeck(p, p.CurrentControlFile, ui));
  ASSERT_TRUE(WriteControlFile(p, p.CurrentControlFile, ui));
  const auto before = Listing(dir_);
  const auto cwdBefore = Listing(fs::current_path());

  EXPECT_TRUE(IsProjectUnchanged(p, ui));
  p.frmStructureTable.grdTable.Set(2, 3, "41");
  EXPECT_FALSE(IsProjectUnchanged(p, ui));
  EXPECT_NE(p.ControlDeckText.find("41"), std::string::npos);  // the fresh deck is kept

  EXPECT_EQ(Listing(dir_), before);
  EXPECT_EQ(Listing(fs::current_path()), cwdBefore);
  EXPECT_FALSE(fs::exists("~temp.txt"));
  EXPECT_TRUE(ui.messages.empty());

  p.CurrentControlFile = (dir_ / "never-saved.OVC").string();
  EXPECT_FALSE(IsProjectUnchanged(p, ui));
}

// Every example, opened from a copy in a folder of its own and built again unchanged, holds
// the same input: the listing path of a spillway deck's ORVANE card (written without a folder
// in the examples, with the old folder in a moved project) is not the user's input. Its
// listing written since changes nothing either; a value changed on a page is still seen.
TEST_F(TempDir, EveryExampleOpenedAndBuiltUnchangedIsUnchanged) {
  for (const char* name : {"SampleDam", "MapleRun", "HeronLake", "GravelPit", "RavenCreek"}) {
    const fs::path folder = dir_ / "a folder long enough to pass twenty bytes" / name;
    fs::create_directories(folder);
    fs::copy(fs::path(ORVANE_SOURCE_DIR) / "examples" / name, folder, fs::copy_options::recursive);
    const fs::path file = folder / (std::string(name) + ".OVC");
    Project p;
    RecordingUi ui;
    ASSERT_TRUE(OpenControlFile(p, file.string(), ui)) << name;
    p.CurrentControlFile = file.string();
    EXPECT_TRUE(IsProjectUnchanged(p, ui)) << name;
    WriteFile(folder / (std::string(name) + ".OUT"), "results of a run\r\n");
    EXPECT_TRUE(IsProjectUnchanged(p, ui)) << name;
    p.frmProjectInformation.txtWatershedID += "x";
    EXPECT_FALSE(IsProjectUnchanged(p, ui)) << name;
  }
}

// A control file cut short is said once when it is opened: cut inside a table, the table that
// runs to the end of the file; cut between cards, the missing ENDRUN card; cut inside a line,
// that line as well, which is not read. The whole file, with CR LF or LF line ends, an
// end-of-file mark or words after its last ENDRUN, says nothing of the kind.
TEST_F(TempDir, AControlFileCutShortIsSaid) {
  const auto cutShort = [](const std::vector<std::string>& diagnostics) {
    int n = 0;
    for (const std::string& d : diagnostics) n += d.find("cut short") != std::string::npos;
    return n;
  };
  for (const char* name : {"SampleDam", "MapleRun", "HeronLake", "GravelPit", "RavenCreek"}) {
    SCOPED_TRACE(name);
    const std::string whole =
        ReadFile(fs::path(ORVANE_SOURCE_DIR) / "examples" / name / (std::string(name) + ".OVC"));
    const std::size_t endRun = whole.find("ENDRUN");
    ASSERT_NE(endRun, std::string::npos);
    std::string lf;
    for (const char c : whole)
      if (c != '\r') lf += c;
    const std::size_t table = whole.find("ENDTABLE");
    ASSERT_NE(table, std::string::npos);
    struct Case {
      const char* what;
      std::string text;
      int said;
    };
    // The last ENDRUN card as the simulators still read it whole: words after it, a tab, a DOS
    // end-of-file mark after the last line.
    const std::size_t lastEnd = whole.rfind("ENDRUN");
    std::vector<Case> cases = {
        {"whole", whole, 0},
        {"whole with LF line ends", lf, 0},
        {"whole with words after its ENDRUN",
         whole.substr(0, lastEnd) + "ENDRUN    end of the deck\r\n", 0},
        {"whole with a tab after its ENDRUN", whole.substr(0, lastEnd) + "ENDRUN\t\r\n", 0},
        {"whole with an end-of-file mark", whole + "\x1a", 0},
        {"cut inside the first table", whole.substr(0, table - 5), 1},
        {"cut after the first table's end", whole.substr(0, table + 10), 1},
        {"cut before the ENDRUN card", whole.substr(0, endRun), 1},
    };
    // A spillway deck after the main deck: cut inside its materials, or before its own ENDRUN.
    const std::size_t materials = whole.find("ASMATERIAL", endRun);
    if (materials != std::string::npos) {
      cases.push_back({"cut inside a spillway deck's table", whole.substr(0, materials + 40), 1});
      cases.push_back(
          {"cut before a spillway deck's ENDRUN", whole.substr(0, whole.rfind("ENDRUN")), 1});
    }
    for (const Case& c : cases) {
      const fs::path file = dir_ / (std::string(name) + ".OVC");
      WriteFile(file, c.text);
      Project p;
      RecordingUi ui;
      std::vector<std::string> diagnostics;
      ASSERT_TRUE(OpenControlFile(p, file.string(), ui, &diagnostics)) << c.what;
      EXPECT_EQ(cutShort(diagnostics), c.said)
          << c.what << ": " << (diagnostics.empty() ? "" : diagnostics.back());
      // Cut inside a line: that line, whose last field may be cut too, is said and read into no
      // deck.
      const std::size_t lastBreak = c.text.find_last_of("\r\n");
      const std::string part = c.text.substr(lastBreak == std::string::npos ? 0 : lastBreak + 1);
      const bool inside = c.said > 0 && part.find_first_not_of(' ') != std::string::npos;
      const std::string said = "line " +
                               std::to_string(std::count(c.text.begin(), c.text.end(), '\n') + 1) +
                               ": the file ends inside this line, without its line end: the "
                               "line is not read";
      EXPECT_EQ(std::count(diagnostics.begin(), diagnostics.end(), said), inside ? 1 : 0) << c.what;
      if (inside) {
        std::string decks = p.ControlDeckText;
        for (const std::string& d : p.SpillwayDeckTexts) decks += d;
        EXPECT_EQ(decks.find(part + "\r\n"), std::string::npos) << c.what << ": " << part;
      }
    }
  }
}

// The comments of a real project saved, opened and saved again: every line comes back, the empty
// ones and one that fills a card's 60 columns included, and the second save writes the same file.
TEST_F(TempDir, CommentsComeBackWholeFromTheFile) {
  fs::copy(fs::path(ORVANE_SOURCE_DIR) / "examples" / "GravelPit", dir_,
           fs::copy_options::recursive);
  const std::string l60(60, 'x');
  const struct {
    std::string typed, read;
  } cases[] = {
      {"first\r\n\r\nthird", "first\r\n\r\nthird\r\n"},
      {"\r\nafter an empty first line\r\n\r\n\r\nend",
       "\r\nafter an empty first line\r\n\r\n\r\nend\r\n"},
      {l60 + "\r\nnext", l60 + "\r\nnext\r\n"},
      {l60 + "\r\n\r\nnext", l60 + "\r\n\r\nnext\r\n"},
      {"  indented\r\n", "  indented\r\n"},
  };
  for (const auto& c : cases) {
    Project p;
    RecordingUi ui;
    const std::string file = (dir_ / "saved.OVC").string();
    ASSERT_TRUE(OpenControlFile(p, (dir_ / "GravelPit.OVC").string(), ui));
    p.frmProjectInformation.txtComments = c.typed;
    ASSERT_TRUE(BuildControlDeck(p, file, ui));
    ASSERT_TRUE(WriteControlFile(p, file, ui));
    const std::string saved = ReadFile(file);
    Project q;
    ASSERT_TRUE(OpenControlFile(q, file, ui));
    EXPECT_EQ(q.frmProjectInformation.txtComments, c.read) << c.typed;
    ASSERT_TRUE(BuildControlDeck(q, file, ui));
    ASSERT_TRUE(WriteControlFile(q, file, ui));
    EXPECT_EQ(ReadFile(file), saved) << c.typed;
  }
}

// Every field of a project but its comments and the deck texts, as "key=value" lines.
std::map<std::string, std::string> FieldsBesideComments(const Project& p) {
  std::map<std::string, std::string> out;
  ForEachChangedField(p, [&out](const std::string& key, const std::string& value) {
    if (key.find("txtComments") == std::string::npos && key.find("DeckText") == std::string::npos)
      out[key] = value;
  });
  return out;
}

// The lines of a comment text (each ends with CR LF).
std::vector<std::string> CommentLines(const std::string& comments) {
  std::vector<std::string> lines;
  std::size_t pos = 0;
  for (std::size_t end; (end = comments.find("\r\n", pos)) != std::string::npos; pos = end + 2)
    lines.push_back(comments.substr(pos, end - pos));
  EXPECT_EQ(pos, comments.size()) << "comments end without a line break";
  return lines;
}

// A comment card between the rows of a table is a line of the comments, never a row: in every
// table of the main decks and the spillway decks of the examples (and in a template table), a
// note and an empty comment card after the first row leave every field as the file without them
// gives, the notes join the comments in deck order, and a save and a reopen keep them and lose
// no row.
TEST_F(TempDir, CommentCardsAmongTableRowsAreCommentsAndNoRows) {
  const fs::path source(ORVANE_SOURCE_DIR);
  const fs::path files[] = {source / "examples" / "GravelPit" / "GravelPit.OVC",
                            source / "examples" / "MapleRun" / "MapleRun.OVC",
                            source / "examples" / "RavenCreek" / "RavenCreek.OVC",
                            source / "deck" / "tests" / "fixtures" / "parser" / "alternatives.OVC"};
  const std::set<std::string> tables = {"STRUCTURE",  "CRESTPRFL", "TAILWATER", "HYD",
                                        "TEMPLATE",   "ASSURFACE", "ASRATING",  "ASCOORD",
                                        "ASMATERIAL", "ASSPRFL",   "LHS"};
  std::set<std::string> seen;
  for (const fs::path& file : files) {
    SCOPED_TRACE(file.filename().string());
    const std::string text = ReadFile(file);
    std::vector<std::string> lines;
    DeckCursor cur(text);
    while (!cur.empty()) lines.push_back(NextDeckLine(cur));
    std::string commented;
    int notes = 0;
    for (std::size_t i = 0; i < lines.size(); ++i) {
      commented += lines[i] + "\r\n";
      const std::string word = ControlWord(lines[i]);
      if (tables.count(word) && i + 2 < lines.size() && !lines[i + 1].empty() &&
          ControlWord(lines[i + 1]) != "ENDTABLE") {
        seen.insert(word);
        commented += lines[++i] + "\r\n";
        commented += "*         note " + std::to_string(++notes) + "\r\n*\r\n";
      }
    }
    const fs::path plainFile = dir_ / "plain.OVC", commentedFile = dir_ / "noted.OVC";
    WriteFile(plainFile, text);
    WriteFile(commentedFile, commented);

    RecordingUi ui;
    Project p, q;
    ASSERT_TRUE(OpenControlFile(p, plainFile.string(), ui));
    ASSERT_TRUE(OpenControlFile(q, commentedFile.string(), ui));
    EXPECT_EQ(FieldsBesideComments(q), FieldsBesideComments(p));
    // The comments are the file's own with each note and its empty line where the deck has them.
    std::vector<std::string> rest = CommentLines(q.frmProjectInformation.txtComments);
    for (int n = 1; n <= notes; ++n) {
      const auto at = std::find(rest.begin(), rest.end(), "note " + std::to_string(n));
      ASSERT_TRUE(at != rest.end() && at + 1 != rest.end() && (at + 1)->empty()) << "note " << n;
      rest.erase(at, at + 2);
    }
    EXPECT_EQ(rest, CommentLines(p.frmProjectInformation.txtComments));

    // Saved and opened again: the notes stay among the comments and every row stays.
    for (auto [project, path] : {std::pair{&p, plainFile}, std::pair{&q, commentedFile}}) {
      ASSERT_TRUE(BuildControlDeck(*project, path.string(), ui));
      ASSERT_TRUE(WriteControlFile(*project, path.string(), ui));
    }
    Project p2, q2;
    ASSERT_TRUE(OpenControlFile(p2, plainFile.string(), ui));
    ASSERT_TRUE(OpenControlFile(q2, commentedFile.string(), ui));
    EXPECT_EQ(FieldsBesideComments(q2), FieldsBesideComments(p2));
    EXPECT_EQ(q2.frmProjectInformation.txtComments, q.frmProjectInformation.txtComments);
    fs::remove_all(dir_);
    fs::create_directories(dir_);
  }
  EXPECT_EQ(seen, tables);
}

TEST(DeckLines, OnlyTheSpillwayDecksListingPathLosesItsFolder) {
  const std::string text =
      "ORVANE    01/01/2009a/b\r\nENDRUN\r\nVEXA      02/09/20021\r\n"
      "ORVANE    1         /tmp/p/Dam.OUT\r\nORVANE    2         C:\\p\\Dam.OUT\r\n"
      "ORVANE    3\r\nENDRUN\r\n";
  EXPECT_EQ(WithListingNamesOnly(text),
            "ORVANE    01/01/2009a/b\r\nENDRUN\r\nVEXA      02/09/20021\r\n"
            "ORVANE    1         Dam.OUT\r\nORVANE    2         Dam.OUT\r\n"
            "ORVANE    3\r\nENDRUN\r\n");
}

TEST_F(TempDir, IsProjectUnchangedLeavesTheDamListingAlone) {
  Project p;
  p.AuxSpillwayCount = 1;
  p.frmAuxSpillways.analysis[0] = frmAuxSpillways::Analysis::optStability;
  p.AuxSpillwayRecords[0].Profile[0][0] = "0";
  p.AuxSpillwayRecords[0].Profile[1][0] = "100";
  p.CurrentControlFile = (dir_ / "dam.OVC").string();
  RecordingUi ui;
  ASSERT_TRUE(BuildControlDeck(p, p.CurrentControlFile, ui));
  ASSERT_TRUE(WriteControlFile(p, p.CurrentControlFile, ui));
  ASSERT_TRUE(fs::exists(dir_ / "dam.AS1"));
  // The dam simulator has run since: the listing holds its results.
  WriteFile(dir_ / "dam.OUT", "results of a run\r\n");
  const auto before = Listing(dir_);

  EXPECT_TRUE(IsProjectUnchanged(p, ui));
  EXPECT_EQ(ReadFile(dir_ / "dam.OUT"), "results of a run\r\n");
  p.AuxSpillwayRecords[0].Profile[1][0] = "101";
  EXPECT_FALSE(IsProjectUnchanged(p, ui));
  EXPECT_EQ(ReadFile(dir_ / "dam.OUT"), "results of a run\r\n");
  EXPECT_EQ(Listing(dir_), before);
  EXPECT_TRUE(ui.messages.empty());
}

TEST(ProjectReset, ClearProjectDataRestoresStartUpValues) {
  Project p;
  p.AuxSpillwayRecords[1].Profile[0][3] = "12";
  p.AuxSpillwayRecords[2].FillNone = {false, false};
  p.AuxSpillwayRecords[2].FillExternal = {true, true};
  p.AuxSpillwayRecords[0].CrestBarrier = 1;
  p.MaterialRecords[0][5].PercentClayGiven = false;
  p.MaterialRecords[0][5].DetachmentRateGiven = true;
  p.MaterialRecords[2][102].Props[3].Kind = 4;
  p.MaterialRecords[2][102].Props[3].Param1 = "1";
  p.MaterialCounts = {4, 0, 7};
  p.MaterialOrder[1][0] = 3;
  p.ProfileCount = 4;
  p.HydroDists[0].Kind = 2;
  p.InstanceCount = "50";
  p.SampleSeed = "77";
  p.LhsSampling = false;
  p.LhsPairing = false;
  p.SpillwayDeckTexts[1] = "deck";
  p.HydrographDeckText = "HYD";
  ClearProjectData(p);
  const Project fresh;
  for (int s = 0; s < kSpillways; ++s) {
    EXPECT_EQ(p.AuxSpillwayRecords[s], fresh.AuxSpillwayRecords[s]);
    for (int j = 0; j < 2; ++j) {
      EXPECT_TRUE(p.AuxSpillwayRecords[s].FillNone[j]);
      EXPECT_FALSE(p.AuxSpillwayRecords[s].FillInPlace[j]);
      EXPECT_FALSE(p.AuxSpillwayRecords[s].FillExternal[j]);
    }
    for (int m = 0; m < kMaterialRecords; ++m) {
      EXPECT_EQ(p.MaterialRecords[s][m], MaterialRecord());
      EXPECT_TRUE(p.MaterialRecords[s][m].PercentClayGiven);
    }
    EXPECT_EQ(p.SpillwayDeckTexts[s], "");
  }
  EXPECT_EQ(p.MaterialCounts, fresh.MaterialCounts);
  EXPECT_EQ(p.MaterialOrder, fresh.MaterialOrder);
  EXPECT_EQ(p.ProfileCount, 0);
  EXPECT_EQ(p.HydroDists, fresh.HydroDists);
  EXPECT_EQ(p.InstanceCount, "1");
  EXPECT_EQ(p.SampleSeed, "1");
  EXPECT_TRUE(p.LhsSampling);
  EXPECT_TRUE(p.LhsPairing);
  EXPECT_EQ(p.HydrographDeckText, "");
}

}  // namespace
}  // namespace orvane::deck
