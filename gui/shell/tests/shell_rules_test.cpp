// The shell's rules without windows: recent projects, paths, project folders, progress
// placement.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include "gui/core/app_state.h"
#include "gui/core/paths.h"
#include "gui/core/progress_layout.h"
#include "gui/core/project_folders.h"
#include "gui/core/recent.h"
#include "testsupport/testsupport.h"

namespace orvane::core {
namespace {

namespace fs = std::filesystem;
using orvane::testing::ReadFile;
using orvane::testing::ReadLines;
using orvane::testing::TempDir;
using orvane::testing::WriteFile;

// Drives the core functions directly and compares their answers with literal expected values, so
// no window or stored user setting takes part. Recent-project lists are built through Update, or
// loaded from a MemorySettings store that Save writes back to, which lets a test read the saved
// values or load them into a second list. Tests that depend on what is on disk build their own
// folders, links and marker files in a TempDir first. The path, name-filter and progress rules run
// from tables that pair each input with its result.
RecentProjects ListOf(int n) {
  RecentProjects r;
  // Counting down matters because Update puts its folder on top: for n = 3 the calls are /p/3,
  // /p/2, /p/1, which leaves /p/1 first and /p/3 as the oldest entry.
  for (int i = n; i >= 1; --i) r.Update("/p/" + std::to_string(i));
  return r;
}

// Uses the same "/p/" prefix as ListOf, so an expected order can be written as bare numbers.
std::vector<std::string> Folders(std::initializer_list<int> ids) {
  std::vector<std::string> v;
  for (int i : ids) v.push_back("/p/" + std::to_string(i));
  return v;
}

TEST(RecentProjects, UpdateMovesToTheTopAndTheEleventhPushesTheTenthOut) {
  RecentProjects r = ListOf(8);
  EXPECT_EQ(r.entries(), Folders({1, 2, 3, 4, 5, 6, 7, 8}));
  // Entry 4 leaves its old place, so 1 to 3 move down by one while 5 to 8 stay where they were.
  r.Update("/p/4");
  EXPECT_EQ(r.entries(), Folders({4, 1, 2, 3, 5, 6, 7, 8}));
  r.Update("/p/4");  // already first: no change
  EXPECT_EQ(r.entries(), Folders({4, 1, 2, 3, 5, 6, 7, 8}));
  EXPECT_TRUE(r.separatorVisible());

  RecentProjects full = ListOf(10);
  // The list holds at most ten folders: 11 goes on top, 1 to 9 move down, and /p/10, the oldest,
  // drops out.
  full.Update("/p/11");
  EXPECT_EQ(full.entries(), Folders({11, 1, 2, 3, 4, 5, 6, 7, 8, 9}));

  // Another letter case is another folder.
  RecentProjects c;
  c.Update("/data/Lake");
  c.Update("/data/lake");
  EXPECT_EQ(c.entries(), (std::vector<std::string>{"/data/lake", "/data/Lake"}));
}

TEST(RecentProjects, RemoveClosesTheGapAndTheSeparatorGoesWithTheLastEntry) {
  RecentProjects r = ListOf(8);
  r.Remove("/p/3");
  EXPECT_EQ(r.entries(), Folders({1, 2, 4, 5, 6, 7, 8}));
  EXPECT_TRUE(r.separatorVisible());
  RecentProjects full = ListOf(10);
  // The last place of a full list has nothing below it to move up; the nine entries above must
  // stay as they are.
  full.Remove("/p/10");
  EXPECT_EQ(full.entries(), Folders({1, 2, 3, 4, 5, 6, 7, 8, 9}));
  RecentProjects one = ListOf(1);
  one.Remove("/p/1");
  EXPECT_TRUE(one.entries().empty());
  EXPECT_FALSE(one.separatorVisible());
  RecentProjects other = ListOf(2);
  other.Remove("/p/9");  // not listed: nothing removed
  EXPECT_EQ(other.entries(), Folders({1, 2}));
}

// The ProjectHistory section holds the count under "n" and the folders under "Project1",
// "Project2" and so on, with the most recent first.
TEST(RecentProjects, LoadAndSaveThroughTheSettings) {
  struct Case {
    std::string n;
    std::vector<std::string> expected;
  };
  // A count that cannot be right loads nothing at all: 11 is over the limit of ten and is not cut
  // down to it, and "2x" is not read as 2. Blanks around a number do no harm, so " 2 " loads two
  // folders.
  const Case cases[] = {
      {"3", {"/a", "/b", "/c"}}, {"11", {}}, {"0", {}}, {"x", {}}, {"2x", {}},
      {" 2 ", {"/a", "/b"}},
  };
  for (const Case& c : cases) {
    MemorySettings s;
    s.SetValue("ProjectHistory", "n", c.n);
    s.SetValue("ProjectHistory", "Project1", "/a");
    s.SetValue("ProjectHistory", "Project2", "/b");
    s.SetValue("ProjectHistory", "Project3", "/c");
    RecentProjects r;
    r.Load(s);
    EXPECT_EQ(r.entries(), c.expected) << c.n;
    EXPECT_EQ(r.separatorVisible(), !c.expected.empty());
    // Save writes n from the entries held, so a bad count such as "x" becomes "0". With " 2 " the
    // value Project3 is left over past the count, and Load does not take it up.
    r.Save(s);
    EXPECT_EQ(s.Get("ProjectHistory", "n"), std::to_string(c.expected.size())) << c.n;
    EXPECT_EQ(s.Get("ProjectHistory", "Project3"), "/c");  // no other value is deleted
  }

  // Project2 missing: the entry shows its prefix only and is not written back.
  MemorySettings s;
  s.SetValue("ProjectHistory", "n", "3");
  s.SetValue("ProjectHistory", "Project1", "/a");
  s.SetValue("ProjectHistory", "Project3", "/c");
  RecentProjects r;
  r.Load(s);
  EXPECT_EQ(r.entries(), (std::vector<std::string>{"/a", "", "/c"}));
  // The empty entry keeps its place while the list is in memory, so /c is still number 3 in the
  // menu and the caption of number 2 ends after its blank.
  EXPECT_EQ(RecentProjects::Caption(2, r.entries()[1]), "&2 ");
  // Saving skips the empty entry and closes up the numbering: /c moves from Project3 to Project2
  // and n falls from 3 to 2.
  r.Save(s);
  EXPECT_EQ(s.Get("ProjectHistory", "n"), "2");
  EXPECT_EQ(s.Get("ProjectHistory", "Project1"), "/a");
  EXPECT_EQ(s.Get("ProjectHistory", "Project2"), "/c");

  MemorySettings empty;
  RecentProjects none;
  none.Load(empty);
  // Saving an empty list still writes the count, so n exists as "0" afterwards even though the
  // store held nothing before.
  none.Save(empty);
  EXPECT_EQ(empty.Get("ProjectHistory", "n"), "0");
}

TEST(RecentProjects, OneFolderIsListedOnceHoweverItIsSpelled) {
  RecentProjects r;
  r.Update("/data/Lake");
  r.Update("/data/Dam");
  // Each spelling reduces to /data/Lake, and the entry shows that cleaned form, not the text
  // passed in.
  for (const char* spelling : {"/data/Lake/", "/data/./Lake", "/data/x/../Lake", "//data/Lake"}) {
    r.Update(spelling);
    EXPECT_EQ(r.entries(), (std::vector<std::string>{"/data/Lake", "/data/Dam"})) << spelling;
    // Puts Dam back on top, so the next spelling has to find Lake in second place and move it.
    // Without this, Lake would already be first and the move would go untested from the second
    // spelling on.
    r.Update("/data/Dam");
  }
  r.Remove("/data/Lake//");
  EXPECT_EQ(r.entries(), std::vector<std::string>{"/data/Dam"});
  // A relative folder is taken in the working folder.
  r.Update("sub/..");
  // "sub/.." reduces to the working folder itself and is stored as a full path, so the entry does
  // not depend on where the program runs later.
  EXPECT_EQ(r.entries().front(), fs::current_path().string());

  // A stored list with one folder spelled twice loads it once, at its first place.
  MemorySettings s;
  s.SetValue("ProjectHistory", "n", "3");
  s.SetValue("ProjectHistory", "Project1", "/a/");
  s.SetValue("ProjectHistory", "Project2", "/b");
  s.SetValue("ProjectHistory", "Project3", "/a");
  RecentProjects loaded;
  loaded.Load(s);
  EXPECT_EQ(loaded.entries(), (std::vector<std::string>{"/a", "/b"}));
}

// A project opened through a link to its folder is the project it links to: listed once (as
// last opened), and taken out whichever way it is named.
TEST(RecentProjects, AFolderReachedThroughALinkIsListedOnce) {
  // Real folders and a real link are needed here: the names Lake and LakeLink share no spelling
  // that cleaning the text could bring together, so the match has to come from the disk.
  TempDir dir;
  const std::string lake = (dir / "Lake").string(), dam = (dir / "Dam").string();
  const std::string link = (dir / "LakeLink").string();
  fs::create_directories(lake);
  fs::create_directories(dam);
  fs::create_directory_symlink(lake, link);
  RecentProjects r;
  r.Update(lake);
  r.Update(dam);
  // The link matches the entry for Lake, and its name replaces that entry on top. The Update with
  // the folder's own name below swaps it back.
  r.Update(link);
  EXPECT_EQ(r.entries(), (std::vector<std::string>{link, dam}));
  r.Update(lake);
  EXPECT_EQ(r.entries(), (std::vector<std::string>{lake, dam}));
  r.Remove(link);
  EXPECT_EQ(r.entries(), std::vector<std::string>{dam});

  // A stored list that holds both names loads one entry.
  MemorySettings s;
  s.SetValue("ProjectHistory", "n", "3");
  s.SetValue("ProjectHistory", "Project1", link);
  s.SetValue("ProjectHistory", "Project2", dam);
  s.SetValue("ProjectHistory", "Project3", lake);
  RecentProjects loaded;
  loaded.Load(s);
  EXPECT_EQ(loaded.entries(), (std::vector<std::string>{link, dam}));
}

// Two instances of the program load the same list; each opens and deletes projects, then
// both exit. The second exit keeps what the first wrote unless it changed that folder itself.
TEST(RecentProjects, TwoInstancesKeepEachOthersChanges) {
  MemorySettings s;
  s.SetValue("ProjectHistory", "n", "3");
  s.SetValue("ProjectHistory", "Project1", "/p/a");
  s.SetValue("ProjectHistory", "Project2", "/p/b");
  s.SetValue("ProjectHistory", "Project3", "/p/c");
  RecentProjects one, two;
  one.Load(s);
  // Both must load before either saves, so that each starts from a, b, c and its changes are
  // measured against that same list.
  two.Load(s);
  one.Update("/p/lake");
  one.Remove("/p/c");
  two.Update("/p/dam");
  two.Update("/p/lake/");  // the same folder as the first instance's
  // Before any save, the first instance holds lake, a, b and the second holds lake, dam, b, c.
  two.Remove("/p/a");
  one.Save(s);
  EXPECT_EQ(s.Get("ProjectHistory", "n"), "3");
  // The store now holds lake, a, b. The second instance puts its own additions lake and dam on
  // top, then keeps what is stored except the a it removed, which gives lake, dam, b. Its own list
  // still had c, but it never changed c, so the first instance's removal stands.
  two.Save(s);
  const std::vector<std::string> expected = {"/p/lake", "/p/dam", "/p/b"};
  // Save also brings the instance's own list up to date with the merged result: c is gone from it
  // as well.
  EXPECT_EQ(two.entries(), expected);
  RecentProjects stored;
  stored.Load(s);
  EXPECT_EQ(stored.entries(), expected);
  EXPECT_EQ(s.Get("ProjectHistory", "n"), "3");

  // The first instance saving again (nothing changed since) does not bring back what the
  // second removed.
  one.Save(s);
  stored.Load(s);
  EXPECT_EQ(stored.entries(), expected);

  // A full list: an instance's new folder still comes first, the oldest drops out.
  MemorySettings full;
  full.SetValue("ProjectHistory", "n", "10");
  for (int i = 1; i <= 10; ++i)
    full.SetValue("ProjectHistory", "Project" + std::to_string(i), "/p/" + std::to_string(i));
  RecentProjects x, y;
  x.Load(full);
  y.Load(full);
  x.Update("/p/x");
  y.Update("/p/y");
  x.Save(full);
  // The first save leaves x, 1 to 9 in the store. This one puts y on top of that, which makes
  // eleven, so /p/9 drops out after /p/10 and the list ends at /p/8.
  y.Save(full);
  EXPECT_EQ(y.entries(), (std::vector<std::string>{"/p/y", "/p/x", "/p/1", "/p/2", "/p/3", "/p/4",
                                                   "/p/5", "/p/6", "/p/7", "/p/8"}));
}

TEST(ProjectFolders, TheDialogsStartBesideTheOpenProjectOrAtHome) {
  TempDir t("orvane_start");
  fs::create_directories(t / "work/Lake");
  fs::create_directories(t / "other/Dam");
  fs::create_directories(t / "home");
  // Only other/Dam gets a marker, so as current folder it counts as a project while work/Lake does
  // not.
  WriteFile(t / "other/Dam/owner", kMarkerText);
  const std::string work = (t / "work").string(), home = (t / "home").string();
  const std::string other = (t / "other").string();
  struct Case {
    std::string open, current, home, start;
  };
  // An open project decides first: its parent is the start even when the current folder is another
  // project, and its marker is not asked for, as work/Lake has none. With none open, the parent of
  // the current folder serves if that folder is a project, then the home folder, then "/". For
  // work/gone/Lake the parent work/gone is missing, so the answer climbs to work.
  const Case cases[] = {
      {work + "/Lake", other + "/Dam", home, work},
      {work + "/Lake/", "", home, work},
      {work + "/./Lake", "", "", work},
      {"", "", home, home},
      {"", "", home + "/", home},
      // No project open: the project last closed is still the current folder.
      {"", other + "/Dam", home, other},
      {"", work + "/Lake", home, home},  // a folder that is no project
      // Folders that are gone give way to the nearest one above them.
      {work + "/gone/Lake", "", home, work},
      {"", "", home + "/gone", home},
      {"", "", "", "/"},
      {"/Lake", "", home, "/"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(ProjectDialogStartFolder(c.open, c.current, c.home), c.start)
        << "'" << c.open << "' '" << c.current << "' '" << c.home << "'";
}

// A single ampersand in a menu caption marks the access key, so one inside a folder name is
// doubled to show as itself. The one before the number stays single.
TEST(RecentProjects, CaptionsEscapeAmpersands) {
  EXPECT_EQ(RecentProjects::Caption(1, "/data/Lake"), "&1 /data/Lake");
  EXPECT_EQ(RecentProjects::Caption(10, "/data/R&D dams"), "&10 /data/R&&D dams");
}

TEST(Paths, ParsePathNameSplitParentAndTheCommandLine) {
  // The last separator of either kind is cut off with the file name. A file directly under "/"
  // therefore gives the same empty result as a name without a folder.
  const std::pair<std::string, std::string> parse[] = {
      {"C:\\Dams\\Lake\\dam.OVC", "C:\\Dams\\Lake"},
      {"/data/Lake/dam.OVC", "/data/Lake"},
      {"dam.OVC", ""},
      {"/dam.OVC", ""}};
  for (const auto& [in, out] : parse) EXPECT_EQ(ParsePathName(in), out) << in;

  // Unlike ParsePathName, the result keeps its closing separator, and one at the end of the input
  // is ignored. "/" and "abc" have no parent to give; CheckNewProject answers InvalidName for
  // these same two.
  const std::pair<std::string, std::string> split[] = {{"/data/new", "/data/"},
                                                       {"/data/new/", "/data/"},
                                                       {"/data", "/"},
                                                       {"/", ""},
                                                       {"abc", ""},
                                                       {"C:\\Dams\\New", "C:\\Dams\\"}};
  for (const auto& [in, out] : split) EXPECT_EQ(SplitParentDirectory(in), out) << in;

  // Fewer than three characters name no file, so "ab" gives nothing while "abc" passes. A leading
  // quote alone makes both end characters go, whatever the last one is.
  const std::pair<std::string, std::string> cmd[] = {
      {"", ""},
      {"ab", ""},
      {"\"/data/Lake Dam/dam.OVC\"", "/data/Lake Dam/dam.OVC"},
      {"\"/data/dam.OVC", "/data/dam.OV"},  // loses its last character all the same
      {"/data/dam.OVC", "/data/dam.OVC"},
      {"abc", "abc"}};
  for (const auto& [in, out] : cmd) EXPECT_EQ(CommandLineControlFile(in), out) << in;

  // Relative input is joined to the second argument, and empty input yields that folder itself. A
  // closing slash goes, except where it is the whole path.
  const std::pair<std::string, std::string> clean[] = {{"/data/Lake/", "/data/Lake"},
                                                       {"/data/x/../Lake", "/data/Lake"},
                                                       {"/", "/"},
                                                       {"Lake", "/work/Lake"},
                                                       {"", "/work"},
                                                       {"./a/./b//", "/work/a/b"}};
  for (const auto& [in, out] : clean) EXPECT_EQ(CleanFolder(in, "/work"), out) << in;
  // A command-line file without a folder lies in the working folder, never in "/".
  EXPECT_EQ(CleanFolder(ParsePathName("dam.OVC"), "/work/Lake"), "/work/Lake");
}

TEST(ProjectFolders, NewProjectChecks) {
  TempDir dir("orvane_newproj");
  fs::create_directories(dir / "outer/inner");
  // The content "x" is enough to make outer a project for the nesting check: the marker's presence
  // counts here, not its text.
  WriteFile(dir / "outer/owner", "x");
  WriteFile(dir / "file", "x");
  const std::string root = dir.path().string();
  EXPECT_EQ(CheckNewProject("abc"), NewProjectCheck::InvalidName);
  EXPECT_EQ(CheckNewProject("/"), NewProjectCheck::InvalidName);
  EXPECT_EQ(CheckNewProject(root + "/outer/new"), NewProjectCheck::Nested);
  // Only the immediate parent counts: a project two levels up does not block.
  EXPECT_EQ(CheckNewProject(root + "/outer/inner/new"), NewProjectCheck::Ok);
  // A plain file blocks the name just as an existing folder does.
  EXPECT_EQ(CheckNewProject(root + "/file"), NewProjectCheck::Exists);
  EXPECT_EQ(CheckNewProject(root + "/outer"), NewProjectCheck::Exists);
  EXPECT_EQ(CheckNewProject(root + "/fresh"), NewProjectCheck::Ok);
}

TEST(ProjectFolders, ANewProjectHoldsTheMarkerAndTheInitialSummarySelection) {
  TempDir dir("orvane_newproj");
  AppState s;
  // The two counts are the numbers of field names in the two summary lists, and the block lengths
  // expected below depend on them.
  s.SummaryFieldNameCounts = {40, 35};
  const std::string folder = (dir / "Lake").string();
  ASSERT_TRUE(CreateProjectFolder(folder, s));
  std::vector<std::string> names;
  for (const auto& e : fs::directory_iterator(dir.path()))
    names.push_back(e.path().filename().string());
  EXPECT_EQ(names, std::vector<std::string>{"Lake"});  // nothing beside the new folder
  names.clear();
  for (const auto& e : fs::directory_iterator(folder)) names.push_back(e.path().filename());
  // A directory is listed in no fixed order, so the names are sorted before comparing. Capitals
  // sort ahead of small letters, which puts SUMMARY.IDE first.
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{"SUMMARY.IDE", "owner"}));

  // The marker is spelled out here instead of using kMarkerText, so a change to that constant
  // shows up as a failure.
  EXPECT_EQ(ReadFile(dir / "Lake/owner"),
            "This is the flag file of a valid Vexa project directory, the owner is\r\nTARVO\r\n");
  struct stat st {};
  ASSERT_EQ(::stat((dir / "Lake/owner").c_str(), &st), 0);
  // The mask drops the file type bits and leaves the permissions: readable by all, writable by
  // none.
  EXPECT_EQ(st.st_mode & 0777, 0444u);
  EXPECT_TRUE(HasProjectMarker(folder));
  EXPECT_TRUE(MarkerNamesOwner(folder));

  // 40, fields 0 to 39, 32, fields 0 to 29, 33, 34; each " n " with CR LF.
  const std::string text = ReadFile(dir / "Lake/SUMMARY.IDE");
  std::vector<std::string> expected = {" 40 "};
  for (int i = 0; i < 40; ++i) expected.push_back(" " + std::to_string(i) + " ");
  // The number ahead of each block counts the fields that follow it: 0 to 29 make 30, and 33 and
  // 34 make 32. Fields 30 to 32 of the 35 are left out. With the first block the file has 1 + 40 +
  // 1 + 32 = 74 lines.
  expected.push_back(" 32 ");
  for (int i = 0; i <= 29; ++i) expected.push_back(" " + std::to_string(i) + " ");
  expected.push_back(" 33 ");
  expected.push_back(" 34 ");
  EXPECT_EQ(ReadLines(dir / "Lake/SUMMARY.IDE"), expected);
  EXPECT_EQ(expected.size(), 74u);
  // ReadLines hands back lines without their line ends, so the carriage returns are counted in the
  // raw text, one for each line.
  EXPECT_EQ(std::count(text.begin(), text.end(), '\r'), 74);

  // A second creation at the same place fails and leaves the first intact.
  EXPECT_FALSE(CreateProjectFolder(folder, s));
  EXPECT_EQ(ReadFile(dir / "Lake/SUMMARY.IDE"), text);
  // A folder whose parent is missing cannot be made.
  EXPECT_FALSE(CreateProjectFolder((dir / "no/such").string(), s));
  // Only the last folder of the path is ever made; the failed call must not leave the missing
  // parent behind.
  EXPECT_FALSE(fs::exists(dir / "no"));
}

TEST(ProjectFolders, OpenAndDeleteChecks) {
  TempDir dir("orvane_proj");
  fs::create_directories(dir / "good");
  fs::create_directories(dir / "lower");
  fs::create_directories(dir / "bare");
  fs::create_directories(dir / "short");
  WriteFile(dir / "good/owner", kMarkerText);
  // Differs from the real marker only in the letter case of the owner's name, which is enough to
  // let the project open but not be deleted.
  WriteFile(dir / "lower/owner",
            "This is the flag file of a valid Vexa project directory, the owner is\r\ntarvo\r\n");
  // The owner's name belongs on the second line, and this marker has none.
  WriteFile(dir / "short/owner", "one line only\r\n");
  const std::string good = (dir / "good").string();
  const std::string lower = (dir / "lower").string();

  EXPECT_EQ(CheckOpenProject(good, ""), OpenProjectCheck::Ok);
  // The second argument is the folder of the project now open, empty when there is none.
  EXPECT_EQ(CheckOpenProject(good, good), OpenProjectCheck::AlreadyOpen);
  EXPECT_EQ(CheckOpenProject((dir / "bare").string(), ""), OpenProjectCheck::NoMarker);
  EXPECT_EQ(CheckOpenProject(lower, ""), OpenProjectCheck::Ok);  // any marker opens

  EXPECT_EQ(CheckDeleteProject(good, ""), DeleteProjectCheck::Ask);
  EXPECT_EQ(CheckDeleteProject(good, good), DeleteProjectCheck::IsOpen);
  // Deleting asks for more than opening: the marker must name the owner exactly, so a folder that
  // merely holds some file called owner is not offered for removal.
  EXPECT_EQ(CheckDeleteProject(lower, ""), DeleteProjectCheck::NotAProject);
  EXPECT_EQ(CheckDeleteProject((dir / "short").string(), ""), DeleteProjectCheck::NotAProject);
  EXPECT_EQ(CheckDeleteProject((dir / "bare").string(), ""), DeleteProjectCheck::NotAProject);
  EXPECT_EQ(CheckDeleteProject("/", ""), DeleteProjectCheck::NotAProject);
  EXPECT_EQ(DeleteQuestion(good), "Do you really want to remove the Vexa project " + good + " ?");
}

TEST(ProjectFolders, TheNameBoxTakesLettersDigitsAndSlashes) {
  // A backslash becomes a slash, and other characters outside the allowed set are dropped without
  // a substitute. Bytes beyond ASCII go too, even where they stand for letters: of "\xe9t\xe9"
  // only the t is left.
  const std::pair<std::string, std::string> cases[] = {
      {"Lake2", "Lake2"}, {"a b", "ab"},   {"x.y", "xy"},    {"a-b", "ab"},
      {"C:", "C"},        {"a\\b", "a/b"}, {"/d/e", "/d/e"}, {"\xe9t\xe9", "t"}};
  for (const auto& [in, out] : cases) EXPECT_EQ(FilterProjectNameInput(in), out) << in;
}

TEST(ProjectFolders, ASwitchForgetsTheOpenFile) {
  AppState s;
  // Each value is set to something other than what the reset should leave, so that a field it
  // misses fails the checks below.
  s.project.CurrentControlFile = "/p/dam.OVC";
  s.project.InputModified = true;
  s.project.frmDamSurface.txtCrestWidth = "20";
  s.FileHasName = true;
  s.IsNewFile = true;
  ResetForProjectSwitch(s);
  EXPECT_EQ(s.project.CurrentControlFile, "");
  EXPECT_FALSE(s.project.InputModified);
  EXPECT_FALSE(s.FileHasName);
  EXPECT_FALSE(s.IsNewFile);
  // Compared with a freshly made form instead of a literal, so the check holds whatever the
  // default crest width is.
  EXPECT_EQ(s.project.frmDamSurface.txtCrestWidth, deck::frmDamSurface().txtCrestWidth);
  EXPECT_FALSE(s.AppClosing);
}

TEST(Progress, SizingAlongTheBottomOfTheFrame) {
  struct Case {
    double fw, fh;
    double width, top, bar;
  };
  // The width is the frame's less 300, or 600 when nothing is left: 800 gives 500, while 300 gives
  // 0 and so 600. The 600 is thus a fallback, not a minimum. The bar is the width less 540, or 60
  // when that is not above zero: 9700 gives 9160, and 500 gives -40 and so 60. The top is the
  // frame's height less 2180, so 7000 gives 4820.
  const Case cases[] = {{10000, 7000, 9700, 4820, 9160},
                        {800, 7000, 500, 4820, 60},
                        {200, 7000, 600, 4820, 60},
                        {300, 3000, 600, 820, 60},
                        {840, 3000, 540, 820, 60}};
  for (const Case& c : cases) {
    const ProgressLayout l = ProgressSizing(c.fw, c.fh);
    EXPECT_EQ(l.width, c.width) << c.fw;
    EXPECT_EQ(l.barWidth, c.bar) << c.fw;
    EXPECT_EQ(l.top, c.top);
    EXPECT_EQ(l.height, 1250);
    EXPECT_EQ(l.left, 0);
  }
}

}  // namespace
}  // namespace orvane::core
