/*
 * Checks the values the application state holds after a start and the partial reset made when the
 * input forms are unloaded. Title files are first read on their own as lists of items;
 * InitializeGlobals then puts the items of Summary.idt into table 0 and those of Summary.ids into
 * table 1. Problems with these files show up as recorded messages, and the remaining start values
 * are still set. Most tests write their files into a temporary folder, while one reads the shipped
 * files.
 */
#include "gui/core/startup.h"

#include <gtest/gtest.h>

#include "testsupport/testsupport.h"

namespace orvane::core {
namespace {

using orvane::testing::TempDir;
using orvane::testing::WriteFile;

TEST(TitleReader, ItemsInListInputForm) {
  struct Case {
    const char* name;
    std::string text;
    std::vector<std::string> items;
  };
  // Leading blanks of an unquoted item are dropped but trailing ones stay, so "A,B , C" gives "B "
  // and "C". Inside quotes a comma or line end is part of the item. The line end after the last
  // item adds no empty item.
  const std::vector<Case> cases = {
      {"one per line", "\"A\"\r\n\"B\"\r\n", {"A", "B"}},
      {"LF line ends", "\"A\"\n\"B\"\n", {"A", "B"}},
      {"commas separate", "A,B , C\r\n", {"A", "B ", "C"}},
      {"quoted comma", "\"Stress, % of Allowable\",\"x\"\r\n", {"Stress, % of Allowable", "x"}},
      {"quoted line end", "\"two\r\nlines\"\r\nnext\r\n", {"two\r\nlines", "next"}},
      {"leading blanks skipped", "   \"A\"\r\n\t B\r\n", {"A", "B"}},
      {"text after the quote dropped", "\"A\" junk,B\r\n", {"A", "B"}},
      {"no line end at the end", "A\r\nB", {"A", "B"}},
      {"byte-order mark", "\xEF\xBB\xBF\"A\"\r\n", {"A"}},
      {"empty line is an empty item", "A\r\n\r\nB\r\n", {"A", "", "B"}},
      {"empty file", "", {}},
  };
  TempDir dir;
  for (const Case& c : cases) {
    WriteFile(dir / "t", c.text);
    std::optional<std::vector<std::string>> items = ReadTitleFile(dir / "t");
    // An empty file still gives a list, one without items; no value at all is the answer for a
    // missing file, checked after the loop.
    ASSERT_TRUE(items) << c.name;
    EXPECT_EQ(*items, c.items) << c.name;
  }
  EXPECT_FALSE(ReadTitleFile(dir / "missing"));
}

// Each title has a comma inside its quotes, so splitting there would give two items per line.
// Numbering starts at 0, which makes "Title 40, x" the last of 41.
std::string Titles(int n) {
  std::string text;
  for (int i = 0; i < n; ++i) text += "\"Title " + std::to_string(i) + ", x\"\r\n";
  return text;
}

TEST(InitializeGlobals, TitlesOfBothFiles) {
  TempDir dir;
  WriteFile(dir / "Summary.idt", Titles(41));
  WriteFile(dir / "Summary.ids", Titles(3));
  AppState s;
  InitializeGlobals(s, dir.path());
  EXPECT_TRUE(s.recordingUi.messages.empty());
  EXPECT_EQ(s.SummaryFieldNameCounts[0], 41);
  EXPECT_EQ(s.SummaryFieldNames[0][0], "Title 0, x");
  EXPECT_EQ(s.SummaryFieldNames[0][40], "Title 40, x");
  EXPECT_EQ(s.SummaryFieldNameCounts[1], 3);
  EXPECT_EQ(s.SummaryFieldNames[1][2], "Title 2, x");
  // The slot just past the count stays empty.
  EXPECT_EQ(s.SummaryFieldNames[1][3], "");
}

TEST(InitializeGlobals, MissingAndOverlongTitleFiles) {
  TempDir dir;
  // Four titles more than the first table takes: indexes 0 to 40 are filled, the rest is dropped
  // and a message says so. The absent second file leaves its count at 0 and adds a message with
  // its full path.
  WriteFile(dir / "Summary.idt", Titles(45));
  AppState s;
  InitializeGlobals(s, dir.path());
  EXPECT_EQ(s.SummaryFieldNameCounts[0], 41);
  EXPECT_EQ(s.SummaryFieldNames[0][40], "Title 40, x");
  EXPECT_EQ(s.SummaryFieldNameCounts[1], 0);
  ASSERT_EQ(s.recordingUi.messages.size(), 2u);
  EXPECT_NE(s.recordingUi.messages[0].text.find("Summary.idt"), std::string::npos);
  EXPECT_NE(s.recordingUi.messages[0].text.find("first 41"), std::string::npos);
  EXPECT_NE(s.recordingUi.messages[1].text.find((dir / "Summary.ids").string()), std::string::npos);
  // The start goes on: the rest of the start values are set.
  EXPECT_EQ(s.InputScreenForms[12], "frmOrvane");
}

TEST(InitializeGlobals, ShippedTitleFiles) {
  AppState s;
  InitializeGlobals(s, ORVANE_BIN_DIR);
  EXPECT_TRUE(s.recordingUi.messages.empty());
  // These counts are tied to the shipped files, so adding or removing a title there means changing
  // them here.
  EXPECT_EQ(s.SummaryFieldNameCounts[0], 40);
  EXPECT_EQ(s.SummaryFieldNameCounts[1], 35);
  for (int t = 0; t < 2; ++t)
    for (int k = 0; k < s.SummaryFieldNameCounts[t]; ++k)
      EXPECT_FALSE(s.SummaryFieldNames[t][k].empty()) << t << " " << k;
}

TEST(InitializeGlobals, StartValuesAndScreenTable) {
  TempDir dir;
  AppState s;
  // Values other than the start values are put in first, so the checks below show that
  // InitializeGlobals writes them and not merely that a new AppState already has them.
  s.SummaryFieldShown[1][5] = true;
  s.project.MaterialCounts = {4, 5, 6};
  s.project.MaterialOrder[2][0] = 9;
  s.project.MaterialRecords[1][102].Props[3].Kind = 7;
  s.project.MaterialRecords[1][102].PercentClayGiven = false;
  s.project.MaterialRecords[0][0].Props[0].Kind = 3;  // record 0 is not touched
  s.CurrentInputScreen = 2;
  InitializeGlobals(s, dir.path());
  EXPECT_EQ(s.ChildFormWidth, 8450);
  EXPECT_EQ(s.ChildFormHeight, 6600);
  EXPECT_FALSE(s.SummaryFieldShown[1][5]);
  EXPECT_EQ(s.ErrorTableHeadings[3], "Error/Warning Message");
  EXPECT_EQ(s.ErrorTableHeadings[6], "Current Value(s)");
  EXPECT_EQ(s.CurrentInputScreen, 7);
  EXPECT_EQ(s.project.MaterialCounts, (std::array<int16_t, 3>{1, 1, 1}));
  // The order array is indexed from 0 but holds record numbers from 1: index 0 holds 1 and index
  // 101 holds 102.
  EXPECT_EQ(s.project.MaterialOrder[2][0], 1);
  EXPECT_EQ(s.project.MaterialOrder[2][101], 102);
  EXPECT_EQ(s.project.MaterialRecords[1][102].Props[3].Kind, 0);
  EXPECT_TRUE(s.project.MaterialRecords[1][102].PercentClayGiven);
  EXPECT_EQ(s.project.MaterialRecords[0][0].Props[0].Kind, 3);

  struct Row {
    int k;
    const char* form;
    const char* name;
  };
  // The error table names a screen as the window the double click opens is captioned.
  for (const Row& r :
       {Row{1, "frmProjectInformation", "Project Information"},
        Row{2, "Properties", "Model Properties"}, Row{4, "frmStructureTable", "Structure Table"},
        Row{7, "frmPSConduit", "Principal Spillway Conduit"},
        Row{8, "frmPSRatingTable", "Tailwater Rating Table"},
        Row{10, "frmAuxSpillwayProfile", "Auxiliary Spillway Properties"},
        Row{12, "frmOrvane", "Home Screen"}}) {
    EXPECT_EQ(s.InputScreenForms[r.k], r.form);
    EXPECT_EQ(s.InputScreenNames[r.k], r.name);
  }
  // The screen order starts with each screen in its own place, counted from 1.
  for (int k = 1; k <= kInputScreens; ++k) EXPECT_EQ(s.InputScreenOrder[k], k);
}

TEST(UnloadInputForms, SecondSpillwayCurrent) {
  AppState s;
  deck::Project& p = s.project;
  // Spillways count from 0 here, so 1 is the second. Only its material count goes back to 1,
  // turning {4, 5, 6} into {4, 1, 6}, whereas the deck texts of all three are emptied.
  p.CurrentSpillway = 1;
  p.MaterialCounts = {4, 5, 6};
  p.ProfileCount = 7;
  p.frmProjectInformation.txtWatershedID = "Maple Run";
  p.frmDamSurface.txtCrestWidth = "20";
  p.ControlDeckText = "ORVANE\r\n";
  p.SpillwayDeckTexts = {"a", "b", "c"};
  p.HydrographDeckText = "HYD\r\n";
  UnloadInputForms(s);
  EXPECT_EQ(p.MaterialCounts, (std::array<int16_t, 3>{4, 1, 6}));
  EXPECT_EQ(p.ProfileCount, 1);
  EXPECT_EQ(s.SpillwayOptionCode, "L");
  EXPECT_EQ(p.SpillwayDeckTexts, (std::array<std::string, 3>{"", "", ""}));
  EXPECT_EQ(p.ControlDeckText, "");
  EXPECT_EQ(p.frmProjectInformation.txtWatershedID, "");
  // Other screens keep their input; the hydrograph deck is not part of the reset.
  EXPECT_EQ(p.frmDamSurface.txtCrestWidth, "20");
  EXPECT_EQ(p.HydrographDeckText, "HYD\r\n");
  EXPECT_FALSE(s.AppClosing);
  // AppClosing is false again at the end, so only the order of events shows that the flag was
  // raised before the two forms were unloaded and lowered after them.
  EXPECT_EQ(s.recordingUi.events,
            (std::vector<std::string>{"app-closing:1", "unload:frmProjectInformation",
                                      "unload:frmHeadcut", "app-closing:0"}));
}

}  // namespace
}  // namespace orvane::core
