#include "deck/saved_state.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "deck/project.h"
#include "testsupport/testsupport.h"

namespace orvane::deck {
namespace {

namespace fs = std::filesystem;
using orvane::testing::TempDir;
using orvane::testing::WriteFile;

TEST(FileStamp, AChangeOfAnyPartIsAChangeOnDisk) {
  const FileStamp read{10, 20, 3005, 1700000000, 123456789};
  struct Case {
    const char* what;
    std::optional<FileStamp> recorded, now;
    bool changed;
  };
  FileStamp otherInode = read, otherSize = read, otherSecond = read, otherNanosecond = read;
  otherInode.inode = 21;  // replaced by a rename, as every save replaces it
  otherSize.size = 3006;
  otherSecond.modifiedSeconds += 1;
  otherNanosecond.modifiedNanoseconds += 1;  // written within the same second
  const Case cases[] = {
      {"unchanged", read, read, false},
      {"replaced", read, otherInode, true},
      {"grown", read, otherSize, true},
      {"written a second later", read, otherSecond, true},
      {"written within the second", read, otherNanosecond, true},
      {"gone since", read, std::nullopt, false},
      {"never read here", std::nullopt, read, false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(ChangedSinceRecorded(c.recorded, c.now), c.changed) << c.what;
}

TEST(SavedState, ChangedOnDiskOnlyForTheRecordedPath) {
  const TempDir dir;
  const std::string path = (dir / "Dam.OVC").string(), other = (dir / "Other.OVC").string();
  WriteFile(path, "first\r\n");
  WriteFile(other, "other\r\n");
  const Project p;
  SavedState saved;
  saved.Record(p, path, ReadFileStamp(path));
  EXPECT_FALSE(saved.ChangedOnDisk(path));
  // Another writer replaces the file with one of the same size.
  WriteFile(dir / "Dam.tmp", "fresh\r\n");
  fs::rename(dir / "Dam.tmp", path);
  EXPECT_TRUE(saved.ChangedOnDisk(path));
  EXPECT_FALSE(saved.ChangedOnDisk(other));    // a file never read here: the replace question
  saved.Record(p, path, ReadFileStamp(path));  // read or written again here
  EXPECT_FALSE(saved.ChangedOnDisk(path));
  fs::remove(path);
  EXPECT_FALSE(saved.ChangedOnDisk(path));
}

TEST(SavedState, OnlyAChangedValueIsUnsaved) {
  Project p;
  SavedState saved;
  EXPECT_FALSE(saved.Unsaved(p));
  p.InputModified = true;  // a screen marked it while showing what was there
  p.ProfileCount = 1;      // and kept its own showing
  p.CurrentSpillway = 2;
  EXPECT_FALSE(saved.Unsaved(p));
  p.frmPSConduit.txtManning = "0.013";
  EXPECT_TRUE(saved.Unsaved(p));
  saved.Record(p, "", std::nullopt);
  EXPECT_FALSE(saved.Unsaved(p));
  p.frmPSConduit.txtManning = "0.014";
  EXPECT_TRUE(saved.Unsaved(p));
  p.frmPSConduit.txtManning = "0.013";  // set back
  EXPECT_FALSE(saved.Unsaved(p));
  p.InputModified = false;
  p.frmPSConduit.txtManning = "0.02";  // typed on a page that marks nothing: a change too
  EXPECT_TRUE(saved.Unsaved(p));
  saved.Record(p, "", std::nullopt);
  p.frmHydrographData.grdTable.Set(1000, 0, "249.75");  // a time label the page derived
  EXPECT_FALSE(saved.Unsaved(p));
  p.frmHydrographData.grdTable.Set(1000, 1, "12");  // a discharge typed
  EXPECT_TRUE(saved.Unsaved(p));
}

}  // namespace
}  // namespace orvane::deck
