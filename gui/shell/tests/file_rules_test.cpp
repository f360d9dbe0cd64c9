// The home screen's file rules on temporary projects: save names and imports.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "deck/ui_port.h"
#include "gui/core/file_rules.h"
#include "gui/core/home_rules.h"
#include "gui/core/project_folders.h"
#include "testsupport/testsupport.h"

namespace orvane::core {
namespace {

namespace fs = std::filesystem;
using orvane::testing::ReadFile;
using orvane::testing::TempDir;
using orvane::testing::WriteFile;

TEST(SaveNames, TheRulesOfEverySave) {
  TempDir dir("orvane_names");
  fs::create_directories(dir / "Lake/my_dams");
  const std::string p = (dir / "Lake").string();
  struct Case {
    std::string chosen;
    bool ok;
    std::string result;  // the path, or the message
  };
  const Case cases[] = {
      {p + "/dam.OVC", true, p + "/dam.OVC"},
      {p + "/dam", true, p + "/dam.OVC"},
      {p + "/dam.ovc", true, p + "/dam.ovc"},
      {p + "/../Lake/dam.OVC", true, p + "/dam.OVC"},
      {p + "/dam_1.OVC", false,
       "Filenames cannot contain an underscore, _ , please enter a different filename."},
      {p + "/dam.v2.OVC", false,
       "Filenames can contain only one point, please enter a different filename."},
      {p + "/dam.txt", false, "Illegal FileName. File Name must end with .OVC extension"},
      {p + "/my_dams/dam.OVC", false, "Files can only be saved in the current project directory."},
      {(dir / "dam.OVC").string(), false,
       "Files can only be saved in the current project directory."},
  };
  for (const Case& c : cases) {
    const SaveNameCheck r = CheckSaveName(c.chosen, p);
    EXPECT_EQ(r.ok, c.ok) << c.chosen;
    EXPECT_EQ(r.ok ? r.path : r.message, c.result) << c.chosen;
  }
  // A project folder removed while the program runs: said, with the way to save again, also
  // when the working folder was that folder.
  const fs::path gone = dir / "Gone";
  fs::create_directories(gone);
  const fs::path working = fs::current_path();
  fs::current_path(gone);
  fs::remove(gone);
  const SaveNameCheck r = CheckSaveName((dir / "dam.OVC").string(), gone.string());
  fs::current_path(working);
  EXPECT_FALSE(r.ok);
  EXPECT_EQ(r.message, "The project folder " + gone.string() +
                           " no longer exists: it was moved, renamed or deleted. Create it again, "
                           "or move it back, to save the input there.");
  EXPECT_EQ(r.title, "Save As...");
  // The underscore rule looks at the file name only: a project under a folder with one.
  const std::string q = (dir / "Lake/my_dams").string();
  EXPECT_TRUE(CheckSaveName(q + "/dam.OVC", q).ok);
  EXPECT_EQ(CheckSaveName(p + "/dam_1.OVC", p).icon, deck::MsgIcon::Critical);
  EXPECT_EQ(CheckSaveName(p + "/dam.txt", p).title, "Error");
  EXPECT_EQ(CheckSaveName(p + "/dam.v2.OVC", p).title, "Save As...");
}

const char* kDeck =
    "ORVANE              Test dam\r\n"
    "OPTION    SIMPLE    EARTH\r\n"
    "ENDRUN\r\n";
const char* kSpillwayDeck =
    "VEXA      Lake spillway                                 1\r\n"
    "ORVANE             1/old/place/Lake.OUT\r\n"
    "ORVANE    short\r\n"
    "ENDRUN\r\n";

struct ImportFixture : ::testing::Test {
  ImportFixture() {
    fs::create_directories(dir / "Lake");
    fs::create_directories(dir / "src");
    project = (dir / "Lake").string();
    WriteFile(dir / "Lake/owner", kMarkerText);
    WriteFile(dir / "Lake/SUMMARY.IDE", InitialSummarySelection(40, 35));
  }
  TempDir dir{"orvane_import"};
  std::string project;
  deck::RecordingUi ui;
};

TEST_F(ImportFixture, TwoFilesAndASpillwayDeckReferencePointingIntoTheProject) {
  WriteFile(dir / "src/dam.OVC", kDeck);
  WriteFile(dir / "src/lake.OVC", kSpillwayDeck);
  ImportFiles({(dir / "src/dam.OVC").string(), (dir / "src/lake.OVC").string()}, project, ui);
  EXPECT_TRUE(ui.messages.empty());
  EXPECT_EQ(ReadFile(dir / "Lake/dam.OVC"), kDeck);
  EXPECT_EQ(ReadFile(dir / "Lake/lake.OVC"),
            std::string("VEXA      Lake spillway                                 1\r\n") +
                "ORVANE             1" + project + "/lake.OUT\r\n" + "ORVANE    short\r\n" +
                "ENDRUN\r\n");
}

TEST_F(ImportFixture, ReplacingRemovesOnlyTheOldFilesRunOutputs) {
  WriteFile(dir / "src/dam.OVC", kDeck);
  for (const char* f :
       {"dam.OVC", "dam.OUT", "dam.DIS", "dam.AS1", "dam.v2.OVC", "damage.OVC", "damage.OUT"})
    WriteFile(dir / "Lake" / f, "old");
  fs::create_directories(dir / "Lake/dam");
  WriteFile(dir / "Lake/dam/dam.OUT", "run folder");

  ui.answer = deck::MsgResult::No;
  ImportFiles({(dir / "src/dam.OVC").string()}, project, ui);
  EXPECT_EQ(ReadFile(dir / "Lake/dam.OVC"), "old");
  ASSERT_EQ(ui.messages.size(), 1u);
  EXPECT_EQ(ui.messages[0].text, "The file dam.OVC already exists. Do you want to replace it?");
  EXPECT_EQ(ui.messages[0].title, "Import Files");

  ui.answer = deck::MsgResult::Yes;
  ImportFiles({(dir / "src/dam.OVC").string()}, project, ui);
  EXPECT_EQ(ReadFile(dir / "Lake/dam.OVC"), kDeck);
  for (const char* gone : {"dam.OUT", "dam.DIS", "dam.AS1"})
    EXPECT_FALSE(fs::exists(dir / "Lake" / gone)) << gone;
  for (const char* kept :
       {"dam.v2.OVC", "damage.OVC", "damage.OUT", "owner", "SUMMARY.IDE", "dam/dam.OUT"})
    EXPECT_TRUE(fs::exists(dir / "Lake" / kept)) << kept;
}

TEST_F(ImportFixture, ANonDeckSourceLeavesTheOldFileAndNothingElse) {
  WriteFile(dir / "src/dam.OVC", "HYD       1\r\nENDTABLE\r\n");
  WriteFile(dir / "Lake/dam.OVC", kDeck);
  WriteFile(dir / "Lake/dam.OUT", "listing");
  ui.answer = deck::MsgResult::Yes;
  ImportFiles({(dir / "src/dam.OVC").string()}, project, ui);
  ASSERT_EQ(ui.messages.size(), 2u);
  EXPECT_EQ(ui.messages[1].text, "Invalid Import File");
  EXPECT_EQ(ui.messages[1].title, "Error Message");
  EXPECT_EQ(ReadFile(dir / "Lake/dam.OVC"), kDeck);  // byte-identical
  EXPECT_TRUE(fs::exists(dir / "Lake/dam.OUT"));
  size_t files = 0;
  for (const auto& e : fs::directory_iterator(dir / "Lake")) {
    (void)e;
    ++files;
  }
  EXPECT_EQ(files, 4u);  // owner, SUMMARY.IDE, dam.OVC, dam.OUT: no temporary left

  // A source that is its own destination, and a name the save rules refuse.
  ui.messages.clear();
  ImportFiles({(dir / "Lake/dam.OVC").string()}, project, ui);
  ASSERT_EQ(ui.messages.size(), 1u);
  EXPECT_EQ(ui.messages[0].text,
            "The selected file cannot be imported. The source file is the same as the "
            "destination file.");
  WriteFile(dir / "src/my_dam.OVC", kDeck);
  ImportFiles({(dir / "src/my_dam.OVC").string()}, project, ui);
  EXPECT_FALSE(fs::exists(dir / "Lake/my_dam.OVC"));
  EXPECT_EQ(ui.messages.back().text,
            "Filenames cannot contain an underscore, _ , please enter a different filename.");
}

// Only regular files are imported: a FIFO is refused without waiting for a writer and a device
// is not read without end; a link planted at a temporary name the import once used is not
// written through. Lone CR line ends are lines too.
TEST_F(ImportFixture, SpecialSourcesPlantedLinksAndCrLines) {
  const fs::path fifo = dir / "src/pipe.OVC";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  // Should the import open the FIFO, a writer comes and goes, so the test ends either way.
  std::atomic<bool> done{false};
  std::thread writer([&] {
    for (int i = 0; i < 500 && !done; ++i) {
      const int fd = ::open(fifo.c_str(), O_WRONLY | O_NONBLOCK);
      if (fd >= 0) {
        ::close(fd);
        return;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
  });
  fs::create_symlink("/dev/zero", dir / "src/zero.OVC");
  for (const char* name : {"pipe.OVC", "zero.OVC"}) {
    SCOPED_TRACE(name);
    ui.messages.clear();
    ImportFiles({(dir / "src" / name).string()}, project, ui);
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0].text,
              "File Import Error\n\n" + (dir / "src" / name).string() + " is not a regular file");
    EXPECT_FALSE(fs::exists(dir / "Lake" / name));
  }
  done = true;
  writer.join();

  WriteFile(dir / "outside.txt", "keep");
  fs::create_symlink(dir / "outside.txt", dir / "Lake/.lake.OVC.import");
  std::string crOnly = kSpillwayDeck;
  for (std::size_t at; (at = crOnly.find("\r\n")) != std::string::npos;) crOnly.erase(at + 1, 1);
  WriteFile(dir / "src/lake.OVC", crOnly);
  ui.messages.clear();
  ImportFiles({(dir / "src/lake.OVC").string()}, project, ui);
  EXPECT_TRUE(ui.messages.empty());
  EXPECT_EQ(ReadFile(dir / "outside.txt"), "keep");
  EXPECT_FALSE(fs::is_symlink(dir / "Lake/lake.OVC"));
  EXPECT_EQ(ReadFile(dir / "Lake/lake.OVC"),
            std::string("VEXA      Lake spillway                                 1\r") +
                "ORVANE             1" + project + "/lake.OUT\r" + "ORVANE    short\r" +
                "ENDRUN\r");
}

// The message of a control file that cannot be opened keeps the system's text and says why.
TEST(OpenFailure, TheSystemsTextAndTheReason) {
  orvane::testing::TempDir dir;
  const fs::path big = dir / "BIG.OVC", ok = dir / "Ok.OVC", locked = dir / "Locked.OVC";
  orvane::testing::WriteFile(big, "");
  fs::resize_file(big, 64 * 1024 * 1024 + 1);
  orvane::testing::WriteFile(ok, "ORVANE    A\r\nENDRUN\r\n");
  orvane::testing::WriteFile(locked, "ORVANE    A\r\nENDRUN\r\n");
  fs::permissions(locked, fs::perms::none);
  fs::create_directory(dir / "Folder.OVC");
  struct Case {
    fs::path path;
    std::string message;
  };
  std::vector<Case> cases = {
      {ok, ""},
      {dir / "Missing.OVC", "Invalid Filename"},
      {big, "File Open Error\n\n" + big.string() +
                " is larger than 64 MB, far beyond any deck: it is not read."},
      {dir / "Folder.OVC", "Invalid Filename\n\n" + (dir / "Folder.OVC").string() + " is a folder"},
  };
  if (::geteuid() != 0)  // root reads it all the same
    cases.push_back(
        {locked, "File Open Error\n\ncannot open " + locked.string() + ": Permission denied"});
  for (const Case& c : cases) EXPECT_EQ(ControlFileReadFailure(c.path.string()), c.message);
}

TEST(HomeLayout, PictureCentredOrAtTheLeft) {
  struct Case {
    double w, h, left, top;
  };
  // Picture 7800 x 4695.
  const Case cases[] = {{8450, 6600, 325, 652}, {8451, 6600, 325, 652}, {7800, 6600, 0, 652},
                        {5000, 5200, 0, 0},     {9000, 5295, 600, 0},   {9000, 5296, 600, 0}};
  for (const Case& c : cases) {
    const PicturePlace p = PlacePicture(c.w, c.h, 7800, 4695);
    EXPECT_EQ(p.left, c.left) << c.w;
    EXPECT_EQ(p.top, c.top) << c.h;
  }
  // With the Next Screen button at 5400, columns 360 to 1695: the design size keeps the
  // picture centred above it; a narrow, tall window (a tile) has it end at the button's top;
  // a window wide enough to hold the picture right of the button keeps it centred.
  const Case withButton[] = {
      {8450, 6600, 325, 652}, {3750, 8400, 0, 5400 - 4695}, {11200, 8400, 1700, 1552}};
  for (const Case& c : withButton) {
    const PicturePlace p = PlacePicture(c.w, c.h, 7800, 4695, 5400, 1695);
    EXPECT_EQ(p.left, c.left) << c.w;
    EXPECT_EQ(p.top, c.top) << c.w << " " << c.h;
    if (p.left < 1695) {
      EXPECT_LE(p.top + 4695, 5400) << c.w;
    }
  }
}

}  // namespace
}  // namespace orvane::core
