/*
 * Checks how a run's input deck is opened and how its listing begins. The path given as first
 * argument is cut after the last point of its file name, and the resulting stem names the listing
 * beside the deck. FILE_OPEN reports the outcome through a status and, on success, fills one
 * SimFiles with the deck's lines, the stem and the open listing. The banner and echo tests write
 * to a memory channel instead, so their text is compared without touching the disk.
 */
#include "sim/common/files.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

#include "testsupport/testsupport.h"

namespace orvane::simc {
namespace {

namespace fs = std::filesystem;

using orvane::testing::ReadFile;
using orvane::testing::WriteFile;

class FilesTest : public ::testing::Test {
 protected:
  // Must stay declared before dir_, which is initialised from it.
  const orvane::testing::TempDir tmp_{"orvane_files"};
  const fs::path dir_ = tmp_.path();
};

TEST(OutputStem, PointOfTheFileNameOnly) {
  struct Case {
    const char* path;
    std::optional<std::string> stem;
  };
  // The stem keeps the point, so an extension can be appended directly. A point in a folder name
  // does not count: "a.b/deck" has no stem, while "x/.OVC" gives "x/.".
  const std::vector<Case> cases = {
      {"run1.OVC", "run1."},      {"/a/b.c/run1.OVC", "/a/b.c/run1."},
      {"a.b.c", "a.b."},          {"x/.OVC", "x/."},
      {"a.b/deck", std::nullopt}, {"deck", std::nullopt},
      {"dir.d/", std::nullopt},   {"", std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(outputStem(c.path), c.stem) << c.path;
}

TEST_F(FilesTest, FileOpenStatuses) {
  {
    SimFiles files;
    int status = 0;
    FILE_OPEN(status, {}, files);
    EXPECT_EQ(status, 1);
  }
  {
    SimFiles files;
    int status = 0;
    const std::vector<std::string> args = {(dir_ / "missing.OVC").string()};
    FILE_OPEN(status, args, files);
    EXPECT_EQ(status, 2);
  }
  {
    // The path exists here, yet a folder gets the same status as a missing file.
    SimFiles files;
    int status = 0;
    const std::vector<std::string> args = {dir_.string()};  // a folder
    FILE_OPEN(status, args, files);
    EXPECT_EQ(status, 2);
  }
  {
    fs::create_directories(dir_ / "a.b");
    // The deck exists, so status 3 comes from its name alone. Cutting at the last point of the
    // whole path would give the stem "a." and create a.OUT outside the folder, hence the two
    // checks on the disk below.
    WriteFile(dir_ / "a.b" / "deck", "ORVANE\r\n");
    SimFiles files;
    int status = 0;
    const std::vector<std::string> args = {(dir_ / "a.b" / "deck").string()};
    FILE_OPEN(status, args, files);
    EXPECT_EQ(status, 3);
    EXPECT_FALSE(files.unit6.isFile());
    EXPECT_FALSE(fs::exists(dir_ / "a.OUT"));
    EXPECT_EQ(std::distance(fs::directory_iterator(dir_ / "a.b"), fs::directory_iterator()), 1);
  }
}

TEST_F(FilesTest, FileOpenCreatesOrEmptiesTheListing) {
  WriteFile(dir_ / "run1.OVC", "ORVANE    x\r\nENDRUN\r\n");
  // Longer than the new text, so a listing overwritten without being emptied would show a leftover
  // tail.
  WriteFile(dir_ / "run1.OUT", "old listing that is longer than the new one\r\n");
  SimFiles files;
  int status = 0;
  const std::vector<std::string> args = {(dir_ / "run1.OVC").string(), "ignored"};
  FILE_OPEN(status, args, files);
  ASSERT_EQ(status, 0);
  EXPECT_EQ(files.unit5.size(), 2u);
  EXPECT_EQ(files.stem, (dir_ / "run1.").string());
  EXPECT_TRUE(files.unit6.isFile());
  files.unit6.writeLine("new");
  // Closed before reading back, so that the record has reached the file.
  files.unit6.close();
  EXPECT_EQ(ReadFile(dir_ / "run1.OUT"), "new\r\n");
}

TEST_F(FilesTest, LongPathsAreNotCut) {
  fs::path deep = dir_;
  // Five names of 60 characters pass 256 in total while each stays short enough for a single
  // folder name.
  for (int i = 0; i < 5; ++i) deep /= std::string(60, static_cast<char>('a' + i));
  fs::create_directories(deep);
  const fs::path input = deep / "long.OVC";
  ASSERT_GT(input.string().size(), 256u);
  WriteFile(input, "ORVANE\r\n");
  SimFiles files;
  int status = 0;
  const std::vector<std::string> args = {input.string()};
  FILE_OPEN(status, args, files);
  EXPECT_EQ(status, 0);
  files.unit6.close();
  EXPECT_TRUE(fs::exists(deep / "long.OUT"));
}

TEST(ListData, BannerOnceThenEchoLines) {
  Channel ch = Channel::memory();
  // Any start value other than 55 shows that the first call sets the count; the second call must
  // then leave it alone.
  int lineCount = -100;
  std::string title(50, ' ');
  const Card first("ORVANE    01/01/2009My Project Title");
  const Card second("  hyd  lower case stays");
  LIST_DATA(ch, lineCount, "01/01/2009", "2008.01.01", title, first);
  EXPECT_EQ(lineCount, 55);
  EXPECT_EQ(title, std::string(first.cols(21, 70)));
  LIST_DATA(ch, lineCount, "01/01/2009", "2008.01.01", title, second);
  EXPECT_EQ(lineCount, 55);

  // Date and time digits vary: compare with every digit of them masked.
  std::string masked = ch.captured();
  // The first "Date-" belongs to the execution date, the only date that varies. Separators are not
  // masked, so their places are still compared.
  const std::size_t date = masked.find("Date-") + 5;
  const std::size_t time = masked.find("Time-") + 5;
  for (std::size_t i = 0; i < 10; ++i) {
    if (masked[date + i] >= '0' && masked[date + i] <= '9') masked[date + i] = '9';
  }
  for (std::size_t i = 0; i < 8; ++i) {
    if (masked[time + i] >= '0' && masked[time + i] <= '9') masked[time + i] = '9';
  }
  // The 16-character title is padded to its 50 columns by 34 blanks. Each echo is one blank plus
  // the card padded to 80 columns: 20 + 16 + 44 for the first, 23 + 57 for the second.
  EXPECT_EQ(masked, "Orvane Analysis Program" + std::string(20, ' ') +
                        "Execution Date-99/99/9999\r\n Program Date-01/01/2009" +
                        std::string(13, ' ') + "Version Date-2008.01.01" + std::string(12, ' ') +
                        "Time-99:99:99\r\n\r\n Listing of Input Data-" + std::string(10, ' ') +
                        "My Project Title" + std::string(34, ' ') + "\r\n ORVANE    01/01/2009" +
                        "My Project Title" + std::string(44, ' ') + "\r\n   hyd  lower case stays" +
                        std::string(57, ' ') + "\r\n");
}

TEST(ListData, BannerLayout) {
  Channel ch = Channel::memory();
  writeBanner(ch, "12/31/2026", "01/01/2009", "2008.01.01", "23:59:58", "T");
  // The title is right-justified in 60 columns: 59 blanks before "T", but 10 before a full
  // 50-column title.
  EXPECT_EQ(ch.captured(), "Orvane Analysis Program" + std::string(20, ' ') +
                               "Execution Date-12/31/2026\r\n" + " Program Date-01/01/2009" +
                               std::string(13, ' ') + "Version Date-2008.01.01" +
                               std::string(12, ' ') + "Time-23:59:58\r\n\r\n" +
                               " Listing of Input Data-" + std::string(59, ' ') + "T\r\n");
}

}  // namespace
}  // namespace orvane::simc
