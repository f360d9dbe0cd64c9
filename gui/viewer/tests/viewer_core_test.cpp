// The viewer's rules: file lookup and reading, stored settings, availability, search, pages.
#include "gui/viewer/viewer_core.h"

#include <gtest/gtest.h>

#include "testsupport/testsupport.h"

namespace orvane::viewer {
namespace {

using orvane::testing::TempDir;
using orvane::testing::WriteFile;

TEST(ViewerFiles, FoundBySpellingThenAnyCaseAndReadAsBytes) {
  TempDir dir{"viewer_files"};
  WriteFile(dir.path() / "Dam.OUT", std::string("A\xE9\0B\r\n", 6));
  WriteFile(dir.path() / "empty.HCT", "");
  std::filesystem::create_directories(dir.path() / "folder.BRE");

  auto f = ReadTabFile((dir.path() / "Dam.OUT").string());
  ASSERT_TRUE(f.found && f.bytes);
  EXPECT_EQ(*f.bytes, std::string("A\xE9\0B\r\n", 6));  // every byte kept, NUL included
  f = ReadTabFile((dir.path() / "Dam.out").string());   // another spelling of its extension
  EXPECT_TRUE(f.found && f.bytes && f.bytes->size() == 6);
  EXPECT_FALSE(ReadTabFile((dir.path() / "dam.OUT").string()).found);  // another run's name
  f = ReadTabFile((dir.path() / "empty.hct").string());
  EXPECT_TRUE(f.found && f.bytes && f.bytes->empty());
  EXPECT_FALSE(ReadTabFile((dir.path() / "folder.BRE").string()).found);
  EXPECT_FALSE(ReadTabFile((dir.path() / "missing.OUT").string()).found);
  EXPECT_FALSE(ReadTabFile("").found);
  EXPECT_FALSE(TabFileExists((dir.path() / "nope").string()));
}

// What a tab holds after a summary gave it a path: the file whole, or nothing at all; never the
// file it held before.
TEST(ViewerFiles, TabContentIsTheFileOrNothing) {
  TempDir dir;
  WriteFile(dir.path() / "Dam.OUT", "listing\r\n");
  WriteFile(dir.path() / "empty.HCT", "");
  std::filesystem::create_directories(dir.path() / "folder.BRE");
  const std::string listing = (dir.path() / "Dam.OUT").string();
  EXPECT_EQ(ReadTabContent(listing), (TabContent{listing, "listing\r\n"}));
  for (const std::string& none :
       {std::string(), (dir.path() / "missing.OUT").string(), (dir.path() / "empty.HCT").string(),
        (dir.path() / "folder.BRE").string(), (dir.path() / ".LHI").string()})
    EXPECT_EQ(ReadTabContent(none), TabContent{}) << none;
}

// What a tab asked for a file says when the file gives it no text, naming the file as it lies
// on disk, else as the simulators write it.
TEST(ViewerFiles, TabNoticeNamesAMissingOrEmptyFile) {
  TempDir dir{"viewer_notice"};
  WriteFile(dir.path() / "Dam.OUT", "listing\r\n");
  WriteFile(dir.path() / "empty.HCT", "");
  WriteFile(dir.path() / "Blank.BRE", "   ");
  std::filesystem::create_directories(dir.path() / "folder.BRE");
  const auto path = [&](const char* name) { return (dir.path() / name).string(); };
  struct Case {
    std::string path;
    FileGap gap;
    std::string notice;
  };
  const Case cases[] = {
      {path("Dam.OUT"), FileGap::None, ""},
      {path("Dam.out"), FileGap::None, ""},  // its extension in another letter case
      {path("dam.OUT"), FileGap::Missing, "dam.OUT was not found."},  // another run's name
      {path("R1_4.out"), FileGap::Missing, "R1_4.OUT was not found."},
      {path("gone.OUT"), FileGap::Missing, "gone.OUT was not found."},
      {path("folder.BRE"), FileGap::Missing, "folder.BRE was not found."},
      {path("empty.hct"), FileGap::Empty, "empty.HCT is empty."},
      {path("Blank.BRE"), FileGap::Empty, "Blank.BRE is empty."},
      {path(".LHI"), FileGap::Missing, ""},  // names no file: the tab has none to ask for
      {"", FileGap::Missing, ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(GapOf(c.path), c.gap) << c.path;
    EXPECT_EQ(TabNotice(c.path), c.notice) << c.path;
  }
}

// A tab that shows a notice for its file stays available and, when current, current: the walk
// does not put another file's text in front of it.
TEST(ViewerAvailability, ATabWithANoticeStaysCurrent) {
  using Tabs = std::array<bool, kTabCount>;
  struct Case {
    Tabs nonEmpty;
    int current;
    Tabs noticed;
    Tabs available;
    int after;
  };
  const Case cases[] = {
      // The spillway listing asked for is missing beside the sampler files and the dam listing.
      {{0, 1, 1, 1, 1, 0}, 0, {1, 0, 0, 0, 0, 0}, {1, 1, 1, 0, 1, 0}, 0},
      // The dam listing asked for is missing or empty; the breach tables hold text.
      {{0, 0, 0, 0, 1, 1}, 3, {0, 0, 0, 1, 0, 0}, {0, 0, 0, 1, 1, 1}, 3},
      {{0, 0, 0, 0, 0, 0}, 3, {0, 0, 0, 1, 0, 0}, {0, 0, 0, 1, 0, 0}, 3},
      // The user went on to another tab: the noticed one stays available behind it.
      {{0, 1, 1, 1, 1, 0}, 1, {1, 0, 0, 0, 0, 0}, {1, 1, 1, 0, 1, 0}, 1},
      // No notice: the walk as before.
      {{1, 1, 1, 1, 0, 0}, 3, {0, 0, 0, 0, 0, 0}, {1, 1, 1, 0, 0, 0}, 0},
  };
  for (const Case& c : cases) {
    const auto a = Activate(c.nonEmpty, c.current, c.noticed);
    EXPECT_EQ(a.available, c.available) << c.current;
    EXPECT_EQ(a.current, c.after) << c.current;
  }
}

TEST(ViewerFiles, TabsOfFilesThatAreGone) {
  TempDir dir{"viewer_gone"};
  const auto path = [&](const char* name) { return (dir.path() / name).string(); };
  WriteFile(dir.path() / "Dam.OUT", "dam listing\r\n");
  WriteFile(dir.path() / "R1_3.out", "spillway listing\r\n");
  std::filesystem::create_directories(dir.path() / "R1.LHI");
  // Tab: 0 deleted run's listing, 1 a folder in its place, 2 empty (no file), 3 kept,
  // 4 kept with its extension in another letter case, 5 a deleted file of another folder.
  const std::array<std::string, kTabCount> names = {
      path("R1_3.DIS"), path("R1.LHI"),  "",
      path("Dam.OUT"),  path("Dam.out"), (dir.path() / "R" / "R1_3.out").string()};
  EXPECT_EQ(GoneTabs(names), (std::array<bool, kTabCount>{true, true, false, false, false, true}));
  std::filesystem::remove(dir.path() / "Dam.OUT");
  EXPECT_EQ(GoneTabs(names), (std::array<bool, kTabCount>{true, true, false, true, true, true}));
}

TEST(ViewerFiles, PathsThatNameNoFile) {
  EXPECT_TRUE(NamesNoFile("/proj/.LHI"));
  EXPECT_TRUE(NamesNoFile("/proj/"));
  EXPECT_TRUE(NamesNoFile(""));
  EXPECT_FALSE(NamesNoFile("/proj/run_1.LHI"));
  EXPECT_FALSE(NamesNoFile("/proj/DAM"));
}

TEST(ViewerSettings, DefaultsWithNothingStored) {
  core::MemorySettings s;
  for (int tab = 0; tab < kTabCount; ++tab) {
    const Look l = ReadLook(s, tab);
    EXPECT_EQ(l.fontSize, tab == 5 ? 9 : 10) << tab;
    EXPECT_EQ(l.fontName, "Courier New");
    EXPECT_FALSE(l.bold);
    EXPECT_FALSE(l.italic);
    EXPECT_EQ(l.textColor, 0u);
    EXPECT_EQ(l.backColor, 0xFFFFFFu);
  }
}

TEST(ViewerSettings, StoredValuesAndABadValueDoesNotStopTheOthers) {
  core::MemorySettings s;
  s.SetValue("Editor", "FontBold", "maybe");  // does not convert: default
  s.SetValue("Editor", "FontItalic", "True");
  s.SetValue("Editor", "FontName", "Arial");
  s.SetValue("Editor", "FontSize", "twelve");  // default
  s.SetValue("Editor", "SelColor", ColorText(255, 0, 0));
  s.SetValue("Editor", "BackColor", "&HFF0000");  // blue in the high byte
  const Look l = ReadLook(s, 5);
  EXPECT_FALSE(l.bold);
  EXPECT_TRUE(l.italic);
  EXPECT_EQ(l.fontName, "Arial");
  EXPECT_EQ(l.fontSize, 9);
  EXPECT_EQ(l.textColor, 255u);
  EXPECT_EQ(l.backColor, 0xFF0000u);
}

TEST(ViewerSettings, ValueForms) {
  EXPECT_EQ(ColorText(255, 255, 255), "16777215");
  EXPECT_EQ(ColorText(0, 128, 0), "32768");
  EXPECT_EQ(ColorText(1, 0, 2), "131073");
  EXPECT_EQ(SizeText(12), "12");
  EXPECT_EQ(SizeText(10.5), "10.5");
  core::MemorySettings s;
  StoreFont(s, true, false, "Arial", 12);
  EXPECT_EQ(s.Get("Editor", "FontBold"), "True");
  EXPECT_EQ(s.Get("Editor", "FontItalic"), "False");
  EXPECT_EQ(s.Get("Editor", "FontSize"), "12");
  const Look l = ReadLook(s, 0);
  EXPECT_TRUE(l.bold);
  EXPECT_EQ(l.fontName, "Arial");
  EXPECT_EQ(l.fontSize, 12);
  EXPECT_EQ(ParseColor("-1"), 0xFFFFFFu);
  EXPECT_FALSE(ParseColor("12x"));
  EXPECT_FALSE(ParseColor("99999999999"));
}

TEST(ViewerAvailability, ActivationWalk) {
  struct Case {
    std::array<bool, kTabCount> nonEmpty;
    int current;
    std::array<bool, kTabCount> available;
    int after;
  };
  const Case cases[] = {
      // Nothing loaded: tab 3 stays current, all unavailable.
      {{0, 0, 0, 0, 0, 0}, 3, {0, 0, 0, 0, 0, 0}, 3},
      // Dam outputs only.
      {{1, 0, 0, 1, 1, 1}, 3, {1, 0, 0, 1, 1, 1}, 3},
      // A sampler input makes tab 3 unavailable; the tab in front is never one the user cannot
      // pick: the dam listing made current gives way to the first available tab.
      {{1, 1, 1, 1, 0, 0}, 3, {1, 1, 1, 0, 0, 0}, 0},
      {{0, 1, 1, 1, 1, 0}, 3, {0, 1, 1, 0, 1, 0}, 1},
      // From an empty tab 0 on to 1, 2 and then 3.
      {{0, 0, 0, 1, 0, 0}, 0, {0, 0, 0, 1, 0, 0}, 3},
      // Tab 3 unavailable too: it becomes available and, tab 2 being unavailable, current.
      {{0, 0, 0, 0, 0, 0}, 0, {0, 0, 0, 1, 0, 0}, 3},
      // Only the breach tabs hold text: the empty tab 2 gives way to tab 4.
      {{0, 0, 0, 0, 1, 1}, 2, {0, 0, 0, 1, 1, 1}, 4},
      {{0, 0, 0, 0, 1, 1}, 5, {0, 0, 0, 0, 1, 1}, 5},
      // Tab 0 current with text, tab 2 empty, tab 1 available: on to tab 1.
      {{1, 1, 0, 0, 0, 0}, 0, {1, 1, 0, 0, 0, 0}, 1},
  };
  for (const auto& c : cases) {
    const auto a = Activate(c.nonEmpty, c.current);
    EXPECT_EQ(a.available, c.available);
    EXPECT_EQ(a.current, c.after);
  }
  EXPECT_FALSE(NonEmpty("   "));
  EXPECT_TRUE(NonEmpty(" x "));
}

TEST(ViewerFind, CaseInsensitiveRepeatedAndRestart) {
  const std::string text = "ERRORS: none\r\nterror error";
  FindState f;
  f.lastText = "error";
  EXPECT_EQ(f.Search(text), 0);
  EXPECT_EQ(f.Search(text), 15);  // inside a word
  EXPECT_EQ(f.Search(text), 21);
  EXPECT_EQ(f.Search(text), -1);
  EXPECT_EQ(f.position, -1);
  // A start outside the text searches from its beginning: after a search that found nothing
  // (No to "Continue searching?"), and past the end after a tab change.
  EXPECT_EQ(f.Search(text), 0);
  f.position = 1000;
  EXPECT_EQ(f.Search(text), 0);
  f.position = 1;                 // Yes to "Continue searching?"
  EXPECT_EQ(f.Search(text), 15);  // a match at the first character is not found again
  f.lastText = "xyzzy";
  EXPECT_EQ(f.Search(text), -1);
  EXPECT_EQ(FindText("\xC4rger", "\xE4", 0), 0);
  EXPECT_EQ(FindText("abc", "", 0), -1);
}

TEST(ViewerFind, BoxPositionsCountCrLfOnce) {
  const std::string text = "ab\r\ncd\nef";
  EXPECT_EQ(BoxPosition(text, 4), 3);
  EXPECT_EQ(BoxPosition(text, 7), 6);
  EXPECT_EQ(BytePosition(text, 3), 4);
  EXPECT_EQ(BytePosition(text, 6), 7);
}

TEST(ViewerPrint, LinesPerPageAndPages) {
  EXPECT_EQ(LinesPerPage(10), 18);   // 20 lines fit, two are kept free
  EXPECT_EQ(LinesPerPage(66.7), 0);  // two lines would fit: nothing printed
  EXPECT_EQ(LinesPerPage(66), 1);
  EXPECT_EQ(LinesPerPage(0), 0);

  std::string crlf, lf;
  for (int i = 1; i <= 3; ++i) {
    crlf += "line" + std::to_string(i) + "\r\n";
    lf += "line" + std::to_string(i) + "\n";
  }
  for (const std::string& text : {crlf, lf}) {
    auto pages = Paginate(text, 3);  // n lines ending with a line break: two pages
    ASSERT_EQ(pages.size(), 2u);
    EXPECT_EQ(PageLines(pages[0], false), (std::vector<std::string>{"line1", "line2", "line3"}));
    EXPECT_EQ(pages[1], "\n");
    pages = Paginate(text, 2);
    ASSERT_EQ(pages.size(), 2u);
    EXPECT_EQ(PageLines(pages[1], true), (std::vector<std::string>{"line3", ""}));
    std::string joined;
    for (const auto& p : Paginate(text, 1)) joined += p;
    EXPECT_EQ(joined, text);  // consecutive pieces of the text
  }
  EXPECT_EQ(Paginate("no break", 5).size(), 1u);
  EXPECT_TRUE(Paginate("", 5).empty());
}

}  // namespace
}  // namespace orvane::viewer
