/*
 * Checks the small functions that split paths, read and format numbers, look for filled structure
 * rows and convert file times. The tests share no state; most feed literal inputs and compare the
 * results. The folder and file-time tests also work in a temporary folder, because their results
 * depend on what is on disk, and RecordingUi keeps the messages a helper shows so that they can be
 * counted.
 */
#include "deck/helpers.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <string>

#include "deck/models.h"
#include "deck/ui_port.h"
#include "testsupport/testsupport.h"

namespace orvane::deck {
namespace {

namespace fs = std::filesystem;

TEST(PathHelpers, FileNameStripOut) {
  // Both kinds of slash separate folders, and a path that ends in one has an empty file name.
  EXPECT_EQ(FileNameOf("C:\\Dam\\run1.OUT"), "run1.OUT");
  EXPECT_EQ(FileNameOf("run1.OUT"), "run1.OUT");
  EXPECT_EQ(FileNameOf("C:\\a\\b\\"), "");
  EXPECT_EQ(FileNameOf(""), "");
  EXPECT_EQ(FileNameOf("/home/x/dam.OVC"), "dam.OVC");

  // A dot counts only after the last separator, so Dam.old\Dam1 stays whole, while "Dam1." loses a
  // dot with nothing behind it. Outer blanks are trimmed as well.
  EXPECT_EQ(StripExtension("C:\\Dam\\Dam1.OVC"), "C:\\Dam\\Dam1");
  EXPECT_EQ(StripExtension("C:\\Dam.old\\Dam1"), "C:\\Dam.old\\Dam1");
  EXPECT_EQ(StripExtension("Dam1."), "Dam1");
  EXPECT_EQ(StripExtension(".OVC"), "");
  EXPECT_EQ(StripExtension("  C:\\x\\deck.ovc "), "C:\\x\\deck");
  EXPECT_EQ(StripExtension("C:\\x.y\\deck"), "C:\\x.y\\deck");
  EXPECT_EQ(StripExtension("/p/a.b/deck"), "/p/a.b/deck");
  EXPECT_EQ(StripExtension("/p/a.b/deck.OVC"), "/p/a.b/deck");

  // ".OUT" is added when the name has no extension of its own: run1 becomes run1.OUT, but run1.txt
  // stays as it is.
  EXPECT_EQ(OutFileName("C:\\Dam\\run1"), "run1.OUT");
  EXPECT_EQ(OutFileName("C:\\Dam\\run1.txt"), "run1.txt");
  EXPECT_EQ(OutFileName("C:\\Dam.old\\run1"), "run1.OUT");
  EXPECT_EQ(OutFileName("run1"), "run1.OUT");
  EXPECT_EQ(OutFileName("C:\\p\\run1.DIS"), "run1.DIS");
  EXPECT_EQ(OutFileName(" /p.q/run1 "), "run1.OUT");
}

TEST(PathHelpers, ValidFolderOrDefault) {
  RecordingUi ui;
  EXPECT_EQ(ValidFolderOrDefault("", ui), "");
  // The assert stops the test before messages[0] could index an empty vector. The same ui serves
  // the later calls, so a second warning would raise this count.
  ASSERT_EQ(ui.messages.size(), 1u);
  EXPECT_EQ(ui.messages[0].text, "The entered File is not in valid Path");
  EXPECT_EQ(ui.messages[0].title, "Warning");
  EXPECT_EQ(ui.messages[0].icon, MsgIcon::Critical);

  EXPECT_EQ(ValidFolderOrDefault("C:\\file.txt", ui), "C:");
  EXPECT_EQ(ui.messages.size(), 1u);  // only the empty path warns

  const orvane::testing::TempDir base("orvane_vfd_test");
  fs::create_directories(base / "Data" / "Dam1");
  const std::string b = base.path().string();
  // Existing folders keep their stored spelling; the last component is not looked up.
  EXPECT_EQ(ValidFolderOrDefault(b + "/Data/Dam1/dam1.ovc", ui), b + "/Data/Dam1");
  // Folders are matched without regard to letter case.
  EXPECT_EQ(ValidFolderOrDefault(b + "/data/dam1/dam1.ovc", ui), b + "/Data/Dam1");
  // A missing folder ends the result with a separator.
  EXPECT_EQ(ValidFolderOrDefault(b + "/Data/Nope/x/dam1.ovc", ui), b + "/Data/");
}

TEST(TextHelpers, UnderscoreAndRemoveChar) {
  // Positions count from 1, so the underscore after "Run3" is at 5. Text without one also gives 1,
  // which a caller cannot tell from a leading underscore.
  EXPECT_EQ(LastUnderscorePos("Run3_12"), 5);
  EXPECT_EQ(LastUnderscorePos("Run3"), 1);
  EXPECT_EQ(LastUnderscorePos("_x"), 1);
  EXPECT_EQ(LastUnderscorePos(""), 1);
  EXPECT_EQ(LastUnderscorePos("a_b_c"), 4);

  EXPECT_EQ(RemoveChar("1,234,5", ","), "12345");
  // An empty or two-character second argument leaves the text unchanged.
  EXPECT_EQ(RemoveChar("1,234", ""), "1,234");
  EXPECT_EQ(RemoveChar("1,234", ",,"), "1,234");
  EXPECT_EQ(RemoveChar("", ","), "");
}

TEST(NumberHelpers, SafeVal) {
  // The whole text has to be a number: "12x" gives 0, not 12. Commas are dropped first, and a
  // value too large for a double, 1e999, gives 0 instead of infinity. A result of 0 therefore does
  // not tell a real zero from bad input.
  EXPECT_EQ(SafeVal(""), 0.0);
  EXPECT_EQ(SafeVal("   "), 0.0);
  EXPECT_EQ(SafeVal("abc"), 0.0);
  EXPECT_EQ(SafeVal("12x"), 0.0);
  EXPECT_EQ(SafeVal(" 3.5 "), 3.5);
  EXPECT_EQ(SafeVal("-2e3"), -2000.0);
  EXPECT_EQ(SafeVal("+4"), 4.0);
  EXPECT_EQ(SafeVal("1,234.5"), 1234.5);
  EXPECT_EQ(SafeVal("1e999"), 0.0);
  EXPECT_EQ(SafeVal("1.2.3"), 0.0);
  EXPECT_EQ(SafeVal("+-4"), 0.0);
}

TEST(NumberHelpers, RoundToAndFormatValue) {
  // Halves go to the even neighbour here, unlike in FormatValue below, so the two cannot be
  // swapped.
  EXPECT_EQ(RoundTo(2.5, 0), 2.0);
  EXPECT_EQ(RoundTo(3.5, 0), 4.0);
  EXPECT_EQ(RoundTo(-2.5, 0), -2.0);
  EXPECT_DOUBLE_EQ(RoundTo(1.23456, 2), 1.23);

  // FormatValue rounds halves away from zero and works on the decimal value: 1.005 is stored
  // slightly below that in binary, yet gives "1.01". The zero before the point is left out, and
  // -0.04 loses its sign because it rounds to zero.
  struct Case {
    double v;
    int16_t n;
    const char* want;
  } cases[] = {
      {2, 2, "2.00"},      {2.345, 2, "2.35"}, {12.34, 1, "12.3"},     {0.04, 1, ".0"},
      {1.005, 2, "1.01"},  {0.5, 1, ".5"},     {1234.56, 1, "1234.6"}, {0.25, 1, ".3"},
      {-1.35, 1, "-1.4"},  {-1.34, 1, "-1.3"}, {-0.04, 1, ".0"},       {-2, 2, "-2.00"},
      {99.96, 1, "100.0"}, {0.0, 3, ".000"},
  };
  for (const auto& c : cases) EXPECT_EQ(FormatValue(c.v, c.n), c.want) << c.v << " " << c.n;

  // The value as its text shows it: what the hydrograph cards and summaries take.
  EXPECT_DOUBLE_EQ(ValueAsFormatted(2.3456, 3), 2.346);
  // Rounding this half to even would give 0.012.
  EXPECT_DOUBLE_EQ(ValueAsFormatted(0.0125, 3), 0.013);
  EXPECT_DOUBLE_EQ(ValueAsFormatted(-1.35, 1), -1.4);
  EXPECT_EQ(ValueAsFormatted(-0.0004, 3), 0.0);
}

TEST(NumberHelpers, Log10) {
  EXPECT_NEAR(Log10(1000.0), 3.0, 1e-12);
  EXPECT_NEAR(Log10(0.01), -2.0, 1e-12);
}

TEST(StructureRows, OnlyColumnTwoRowsOneToFifty) {
  frmStructureTable t;
  EXPECT_FALSE(HasStructureRows(t));
  // None of these entries counts: two are in other columns, and the one in column 2 is blank.
  t.grdTable.Set(5, 1, "100");
  t.grdTable.Set(5, 3, "20");
  t.grdTable.Set(7, 2, "   ");
  EXPECT_FALSE(HasStructureRows(t));
  EXPECT_FALSE(t.grdTable.Set(51, 2, "12"));  // no row 51: refused
  EXPECT_FALSE(HasStructureRows(t));
  // Row 50 is the last row of the grid, so this covers the upper end of the search.
  t.grdTable.Set(50, 2, " 12 ");
  EXPECT_TRUE(HasStructureRows(t));
}

TEST(FileTimes, DatesAndMissingFile) {
  // 7 March 2009, 9:05:00 is date value 39879 + 9:05 of a day.
  SystemTime st;
  st.wYear = 2009;
  st.wMonth = 3;
  st.wDay = 7;
  st.wHour = 9;
  st.wMinute = 5;
  EXPECT_DOUBLE_EQ(SystemTimeToDate(st), 39879.0 + (9 * 3600 + 5 * 60) / 86400.0);
  // A month that does not exist gives 0 rather than a carry into the next year.
  st.wMonth = 13;
  EXPECT_EQ(SystemTimeToDate(st), 0.0);

  // 1 January 1970 00:00:00 UTC as a file time; date value 25569.
  const FileTime unixEpoch = 11644473600LL * 10000000LL;
  EXPECT_DOUBLE_EQ(FileTimeToDate(unixEpoch), 25569.0);
  // A file time counts steps of 100 ns, so 12345 steps are 0.0012345 s and the text needs seven
  // decimals.
  EXPECT_EQ(FileTimeText(unixEpoch + 12345), "1/1/1970 0:00:00.0012345");
  EXPECT_EQ(FileTimeToSystemTime(unixEpoch).wDayOfWeek, 4);  // a Thursday

  // Preset values show that a failed call leaves its outputs untouched.
  double c = 1, a = 2, w = 3;
  EXPECT_FALSE(GetFileTimes("/nonexistent/orvane/file", c, a, w, true));
  EXPECT_EQ(c, 1);
  EXPECT_EQ(a, 2);
  EXPECT_EQ(w, 3);

  const orvane::testing::TempDir dir("orvane_filetimes");
  const fs::path f = dir / "orvane_filetimes.txt";
  orvane::testing::WriteFile(f, "x");
  struct stat sb {};
  ASSERT_EQ(stat(f.c_str(), &sb), 0);
  FileTime fc, fa, fw;
  ASSERT_TRUE(GetFileTimeStamps(f.string(), fc, fa, fw, false));
  // The nanoseconds are divided by 100 to give whole steps, matching the resolution of a file
  // time.
  EXPECT_EQ(fw, (static_cast<int64_t>(sb.st_mtim.tv_sec) + 11644473600LL) * 10000000LL +
                    sb.st_mtim.tv_nsec / 100);
  ASSERT_TRUE(GetFileTimes(f.string(), c, a, w, false));
  // The expected value leaves out the fraction of the second, hence a tolerance of one second,
  // 1/86400 of a day.
  EXPECT_NEAR(w, 25569.0 + static_cast<double>(sb.st_mtim.tv_sec) / 86400.0, 1.0 / 86400.0);
}

}  // namespace
}  // namespace orvane::deck
