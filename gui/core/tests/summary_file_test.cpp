#include "gui/core/summary_file.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "gui/core/project_folders.h"
#include "gui/core/run_names.h"
#include "gui/core/startup.h"
#include "testsupport/testsupport.h"

namespace orvane::core {
namespace {

namespace fs = std::filesystem;
using orvane::testing::ReadFile;
using orvane::testing::TempDir;
using orvane::testing::WriteFile;

std::string Lines(const std::string& prefix, int n) {
  std::string text;
  for (int i = 1; i <= n; ++i) text += prefix + std::to_string(i) + "\r\n";
  return text;
}

// A project folder and a state whose first table has titleCount titles.
struct Fixture {
  explicit Fixture(int titleCount = 41) {
    s.ProjectDirectory = dir.path().string();
    s.SummaryFieldNameCounts = {static_cast<int16_t>(titleCount), 35};
  }
  void Write(const std::string& rel, const std::string& text) {
    fs::create_directories((dir / rel).parent_path());
    WriteFile(dir / rel, text);
  }
  std::vector<std::string> MessageTexts() const {
    std::vector<std::string> texts;
    for (const auto& m : s.recordingUi.messages) texts.push_back(m.text);
    return texts;
  }
  TempDir dir;
  AppState s;
};

TEST(EntryNames, RunNamesAndSummaryFiles) {
  struct Case {
    const char* entry;
    const char* run;
    const char* spillway;
    const char* dam;
  };
  for (const Case& c : {Case{"Run1", "Run1", "P/Run1/Run1.DIS", "P/Run1.DIS"},
                        Case{"Run12_3", "Run1", "P/Run1/Run12_3.DIS", "P/Run1.DIS"},
                        Case{"_x", "_x", "P/_x/_x.DIS", "P/_x.DIS"},
                        Case{"R1_0\\c", "R", "P/R/R1_0/c.DIS", "P/R.DIS"}}) {
    EXPECT_EQ(EntryRunName(c.entry), c.run) << c.entry;
    EntrySummaryFiles f = SummaryFilesOf("P", c.entry);
    EXPECT_EQ(f.spillway.generic_string(), c.spillway) << c.entry;
    EXPECT_EQ(f.dam.generic_string(), c.dam) << c.entry;
  }
}

TEST(EntryNames, RefusedNames) {
  for (const char* ok : {"Run1", "Run12_3", "_x", "R1_0\\c", "Dam,1", "My Dam 2"})
    EXPECT_TRUE(IsUsableRunName(ok)) << ok;
  for (const char* bad : {"", "/abs", "a/b", "..", "R..1", "C:run", "q\"x", "R1_0\\c\\d", "\\R1_0",
                          "R1_0\\", "R\\1_0", "a\x01z", "a\tb", "R*", "R?"})
    EXPECT_FALSE(IsUsableRunName(bad)) << bad;
}

// Run names are file names, and file names tell letter case apart: two names are one run only
// when they are the same text. The key of a name in an index follows the same rule.
TEST(RunNames, SameRunNameOnlyForTheSameText) {
  const struct {
    const char* a;
    const char* b;
    bool same;
  } cases[] = {
      {"VCrest", "VCrest", true},          {"VCrest", "vcrest", false},
      {"VCrest", "VCREST", false},         {"Dam11_0", "dam11_0", false},
      {"R1_0\\c", "R1_0\\C", false},       {"R1_0\\c", "R1_0\\c", true},
      {"My Dam", "My Dam ", false},        {"", "", true},
      {"R\xc3\xa9s", "R\xc3\x89s", false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(SameRunName(c.a, c.b), c.same) << c.a << " / " << c.b;
    EXPECT_EQ(SameRunName(c.b, c.a), c.same) << c.b << " / " << c.a;
    EXPECT_EQ(RunNameKey(c.a) == RunNameKey(c.b), c.same) << c.a << " / " << c.b;
  }
}

// Runs whose names differ only in letter case keep apart in every list operation: taking one
// run's entries out, finding which still has outputs, merging the list with another instance's,
// and reading a SUMMARY.IDE written earlier (its names as written, each with its own summary).
TEST(RunNames, RunsDifferingInLetterCaseStayApart) {
  Fixture f;
  f.Write("VCrest.DIS", "upper\r\n");
  f.Write("VCrest/VCrest1_0.DIS", "upper spillway\r\n");
  const std::vector<std::string> all = {"VCrest", "VCrest1_0", "vcrest", "vcrest1_0"};
  EXPECT_TRUE(EntryHasOutputs(f.dir.path(), "VCrest"));
  EXPECT_FALSE(EntryHasOutputs(f.dir.path(), "vcrest"));
  EXPECT_FALSE(EntryHasOutputs(f.dir.path(), "VCREST"));
  const auto withList = [&] {
    f.s.SummaryEntryNames = all;
    f.s.SummaryEntryValues.assign(all.size(), SummaryValues{});
    f.s.SummaryEntryCount = static_cast<int16_t>(all.size());
  };
  withList();
  EXPECT_TRUE(DropRunWithoutOutputs(f.s, "vcrest"));
  EXPECT_EQ(f.s.SummaryEntryNames, (std::vector<std::string>{"VCrest", "VCrest1_0"}));
  withList();
  EXPECT_TRUE(DropRun(f.s, "VCrest"));
  EXPECT_EQ(f.s.SummaryEntryNames, (std::vector<std::string>{"vcrest", "vcrest1_0"}));

  // Another instance registered "vcrest" meanwhile; this one has "VCrest": both stay.
  const SummaryFileContents base{{}, {"Old"}};
  const SummaryFileContents disk{{}, {"Old", "vcrest"}};
  const SummaryFileContents ours{{}, {"Old", "VCrest"}};
  EXPECT_EQ(MergeSummarySelection(ours, base, disk, nullptr).names,
            (std::vector<std::string>{"Old", "vcrest", "VCrest"}));
  // This instance took "VCrest" out; "vcrest" of the other instance stays.
  EXPECT_EQ(MergeSummarySelection({{}, {"Old"}}, SummaryFileContents{{}, {"Old", "VCrest"}},
                                  {{}, {"Old", "VCrest", "vcrest"}}, nullptr)
                .names,
            (std::vector<std::string>{"Old", "vcrest"}));

  // A file written earlier: names keep their case, each reads its own summary; a name whose
  // summary exists only in another letter case reads none, and that is said.
  f.Write("vcrest.DIS", "lower\r\n");
  f.Write("SUMMARY.IDE", "1\r\n0\r\n0\r\n\"VCrest\"\r\n\"vcrest\"\r\n\"VCREST\"\r\n");
  ASSERT_TRUE(LoadSummaryFile(f.s));
  EXPECT_EQ(f.s.SummaryEntryNames, (std::vector<std::string>{"VCrest", "vcrest", "VCREST"}));
  EXPECT_EQ(f.s.SummaryEntryValues[0][0], "upper");
  EXPECT_EQ(f.s.SummaryEntryValues[1][0], "lower");
  EXPECT_EQ(f.s.SummaryEntryValues[2][0], "");
  EXPECT_NE(std::find_if(f.s.SummaryDamage.begin(), f.s.SummaryDamage.end(),
                         [](const std::string& n) { return n.find("VCREST.DIS") != n.npos; }),
            f.s.SummaryDamage.end());
}

TEST(LoadSummaryFile, EmptyFile) {
  Fixture f;
  f.Write("SUMMARY.IDE", "");
  f.s.SummaryFieldCounts = {5, 6};
  f.s.SummaryEntryCount = 4;
  f.s.settings->SetValue("SummaryFields", "summaryOrder", "1");
  ASSERT_TRUE(LoadSummaryFile(f.s));
  EXPECT_EQ(f.s.SummaryFieldCounts, (std::array<int16_t, 2>{5, 6}));
  EXPECT_EQ(f.s.SummaryOrder, "1");
  EXPECT_EQ(f.s.SummaryEntryCount, 0);
  EXPECT_TRUE(f.s.recordingUi.messages.empty());
}

// The lines of a summary selection file with line n (1 on) replaced by `by`, or left out when
// `by` is nothing.
std::string WithLine(const std::string& text, std::size_t n, std::optional<std::string> by) {
  std::string out;
  std::size_t line = 1;
  for (std::size_t at = 0; at < text.size(); ++line) {
    const std::size_t end = text.find('\n', at) + 1;
    if (line != n)
      out += text.substr(at, end - at);
    else if (by)
      out += *by + "\r\n";
    at = end;
  }
  return out;
}

// A SUMMARY.IDE whose structure does not hold is said once, naming the file and what is wrong;
// the field lists are the defaults a new project gets, the names in quotes that could be read
// stay and no field number becomes a run. The file is left as it is until a save writes it whole.
TEST(LoadSummaryFile, DamagedFilesGiveTheDefaultFieldsAndOneMessage) {
  // Table 0: 9 8 7 6 5 (lines 1 to 6); table 1: 34 0 1 (lines 7 to 10); two runs.
  const std::string intact =
      "5\r\n9\r\n8\r\n7\r\n6\r\n5\r\n3\r\n34\r\n0\r\n1\r\n\"Run1\"\r\n\"Run2\"\r\n";
  const std::string walk =
      WithLine(InitialSummarySelection(40, 35), 6, std::nullopt) + "\"Dam\"\r\n\"Da?m\"\r\n";
  using Names = std::vector<std::string>;
  struct Case {
    const char* what;
    std::string text;
    std::string damage;
    Names names;
  } cases[] = {
      {"a field line removed",
       WithLine(intact, 4, std::nullopt),
       "the second table lists 2 field numbers where its count says 34 (line 10 holds "
       "\"\"Run1\"\" where a field number was expected)",
       {"Run1", "Run2"}},
      {"a field line removed near the top of a new project's file",
       walk,
       "the first table lists 39 field numbers where its count says 40 (line 41 holds \"32\", "
       "which it already lists at line 33)",
       {"Dam"}},
      {"a count too large",
       WithLine(intact, 7, "4"),
       "the second table lists 3 field numbers where its count says 4 (line 11 holds "
       "\"\"Run1\"\" where a field number was expected)",
       {"Run1", "Run2"}},
      {"a count beyond the table's fields",
       WithLine(intact, 1, "41"),
       "the count of the first table (line 1) says 41, more than its 40 fields",
       {"Run1", "Run2"}},
      {"a count too small",
       WithLine(intact, 7, "2"),
       "line 10 holds \"1\" where a run name in quotes was expected",
       {"Run1", "Run2"}},
      {"a field number out of range",
       WithLine(intact, 3, "40"),
       "line 3 gives the first table field number 40, outside its fields 0 to 39",
       {"Run1", "Run2"}},
      {"a duplicate",
       WithLine(intact, 5, " 9 "),
       "the first table lists 3 field numbers where its count says 5 (line 5 holds \"9\", which "
       "it already lists at line 2)",
       {"Run1", "Run2"}},
      {"a non-number",
       WithLine(intact, 9, "1.5"),
       "the second table lists 1 field number where its count says 3 (line 9 holds \"1.5\" where "
       "a field number was expected)",
       {"Run1", "Run2"}},
      {"a count not a number",
       WithLine(intact, 1, "x"),
       "line 1 holds \"x\" where the count of the first table was expected",
       {"Run1", "Run2"}},
      {"a negative count",
       "-1\r\n",
       "line 1 holds \"-1\" where the count of the first table was expected",
       {}},
      {"cut short inside the first table",
       orvane::testing::ThroughLine(intact, 5),
       "the first table lists 4 field numbers where its count says 5 (the file ends after line 5)",
       {}},
      {"cut short inside a number",
       orvane::testing::ThroughLine(intact, 2) + "1",
       "the first table lists 2 field numbers where its count says 5 (the file ends after line 3)",
       {}},
      {"cut short before the second table",
       orvane::testing::ThroughLine(intact, 6),
       "the file ends after line 6, where the count of the second table was expected",
       {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Fixture f(40);
    f.Write("SUMMARY.IDE", c.text);
    f.s.SummaryEntryNames = {"Old"};
    f.s.SummaryEntryValues.resize(1);
    f.s.SummaryEntryCount = 1;
    ASSERT_TRUE(LoadSummaryFile(f.s));
    const std::string file = (f.dir / "SUMMARY.IDE").string();
    std::string message = file + " is damaged: " + c.damage +
                          ". The default field lists are used; " +
                          (c.names.empty() ? "no run names could be read from it."
                                           : "the run names that could be read are kept.");
    if (c.text == walk)
      message += "\r\n\r\nThese run names of " + file +
                 " cannot be used and are left out of the run list:\r\nDa?m";
    EXPECT_EQ(f.MessageTexts(), Names{message});
    EXPECT_EQ(f.s.SummaryEntryNames, c.names);
    EXPECT_EQ(f.s.SummaryEntryCount, static_cast<int16_t>(c.names.size()));
    // The fields of a new project: 0 to 39, then 0 to 29, 33 and 34.
    EXPECT_EQ(f.s.SummaryFieldCounts, (std::array<int16_t, 2>{40, 32}));
    for (int i = 0; i < 40; ++i) EXPECT_EQ(f.s.SummarySelection[0][i], i) << i;
    EXPECT_EQ(f.s.SummarySelection[1][29], 29);
    EXPECT_EQ(f.s.SummarySelection[1][30], 33);
    EXPECT_EQ(f.s.SummarySelection[1][31], 34);
    EXPECT_TRUE(f.s.SummaryFieldShown[1][34]);
    EXPECT_FALSE(f.s.SummaryFieldShown[1][32]);
    EXPECT_EQ(ReadFile(f.dir / "SUMMARY.IDE"), c.text);

    // Read again in the same opening of the project: nothing more is said.
    ASSERT_TRUE(LoadSummaryFile(f.s));
    EXPECT_EQ(f.s.recordingUi.messages.size(), 1u);
    EXPECT_EQ(f.s.SummaryEntryNames, c.names);
  }

  // The intact file as it was written.
  Fixture f(40);
  f.Write("SUMMARY.IDE", intact);
  ASSERT_TRUE(LoadSummaryFile(f.s));
  EXPECT_TRUE(f.s.recordingUi.messages.empty());
  EXPECT_EQ(f.s.SummaryEntryNames, (Names{"Run1", "Run2"}));
  EXPECT_EQ(f.s.SummaryFieldCounts, (std::array<int16_t, 2>{5, 3}));
  EXPECT_EQ(f.s.SummarySelection[0][0], 9);
  EXPECT_EQ(f.s.SummarySelection[0][4], 5);
  EXPECT_EQ(f.s.SummarySelection[1][0], 34);
  EXPECT_EQ(f.s.SummarySelection[1][2], 1);
}

// After a damaged file was read, the next save writes it whole: the default fields and the runs
// kept. A project opened again says the damage again.
TEST(LoadSummaryFile, ASaveAfterDamageWritesTheFileWhole) {
  Fixture f(40);
  f.Write("SUMMARY.IDE",
          WithLine(InitialSummarySelection(40, 35), 6, std::nullopt) + "\"A\"\r\n\"B\"\r\n");
  ASSERT_TRUE(LoadSummaryFile(f.s));
  ASSERT_EQ(f.s.recordingUi.messages.size(), 1u);
  ASSERT_TRUE(DropRun(f.s, "A"));
  std::string error;
  ASSERT_TRUE(SaveSummaryOrder(f.s, SummarySelectionPath(f.s), &error)) << error;
  std::string whole = "40\r\n";
  for (int i = 0; i < 40; ++i) whole += std::to_string(i) + "\r\n";
  whole += "32\r\n";
  for (int i = 0; i < 30; ++i) whole += std::to_string(i) + "\r\n";
  EXPECT_EQ(ReadFile(f.dir / "SUMMARY.IDE"), whole + "33\r\n34\r\n\"B\"\r\n");
  ASSERT_TRUE(LoadSummaryFile(f.s));
  EXPECT_EQ(f.s.recordingUi.messages.size(), 1u);
  EXPECT_EQ(f.s.SummaryEntryNames, std::vector<std::string>{"B"});

  // Damaged again and the project opened again: said again.
  f.Write("SUMMARY.IDE", "x\r\n");
  ResetForProjectSwitch(f.s);
  ASSERT_TRUE(LoadSummaryFile(f.s));
  ASSERT_EQ(f.s.recordingUi.messages.size(), 2u);
  EXPECT_NE(f.s.recordingUi.messages[1].text.find("is damaged"), std::string::npos);
}

TEST(LoadSummaryFile, EntriesAndTheirSummaryFiles) {
  Fixture f;  // 41 titles: the spillway summary fills fields 25 to 40
  f.Write(
      "SUMMARY.IDE",
      " 2 \r\n 0 \r\n 39 \r\n 1 \r\n 34 \r\n\"Run1\"\r\n\"Run12_3\"\r\n\"_x\"\r\n\"R1_0\\c\"\r\n");
  f.Write("Run1.DIS", Lines("d", 40));
  f.Write("Run1/Run1.DIS", Lines("s", 35));
  f.Write("Run1/Run12_3.dis", Lines("t", 5));  // found whatever its extension's letter case
  f.Write("R/R1_0/c.DIS", Lines("c", 2));
  ASSERT_TRUE(LoadSummaryFile(f.s));
  EXPECT_TRUE(f.s.recordingUi.messages.empty());
  // Lines the short spillway summaries lack and that no dam summary replaces; an entry with
  // neither summary (its values all blank).
  EXPECT_EQ(f.s.SummaryDamage,
            (std::vector<std::string>{"Run12_3.DIS Damaged at Line 5", "_x.DIS not found",
                                      "c.DIS Damaged at Line 2"}));
  ASSERT_EQ(f.s.SummaryEntryCount, 4);
  EXPECT_EQ(f.s.SummaryEntryNames, (std::vector<std::string>{"Run1", "Run12_3", "_x", "R1_0\\c"}));
  EXPECT_EQ(f.s.SummaryFieldCounts, (std::array<int16_t, 2>{2, 1}));
  EXPECT_EQ(f.s.SummarySelection[0][1], 39);
  EXPECT_EQ(f.s.SummarySelection[1][0], 34);

  // Run1: a 40-line dam summary fills fields 0 to 39; field 40 keeps line 16 of
  // the spillway summary; 41 and 42 stay empty.
  const SummaryValues& run1 = f.s.SummaryEntryValues[0];
  EXPECT_EQ(run1[0], "d1");
  EXPECT_EQ(run1[39], "d40");
  EXPECT_EQ(run1[40], "s16");
  EXPECT_EQ(run1[41], "");
  EXPECT_EQ(run1[42], "");
  // Run12_3: its own short spillway summary, then the run's dam summary.
  const SummaryValues& inst = f.s.SummaryEntryValues[1];
  EXPECT_EQ(inst[0], "d1");
  EXPECT_EQ(inst[39], "d40");
  EXPECT_EQ(inst[40], "not read");  // the spillway summary ended at its line 5
  // _x: both summaries missing: fields 25 to 40 "N/A", the others empty.
  const SummaryValues& x = f.s.SummaryEntryValues[2];
  for (int k = 0; k < 43; ++k) EXPECT_EQ(x[k], k >= 25 && k <= 40 ? "N/A" : "") << k;
  // R1_0\c: the alternative's summary in its own folder, no dam summary R.DIS.
  const SummaryValues& alt = f.s.SummaryEntryValues[3];
  EXPECT_EQ(alt[25], "c1");
  EXPECT_EQ(alt[26], "c2");
  EXPECT_EQ(alt[27], "not read");
  EXPECT_EQ(alt[0], "");
}

TEST(LoadSummaryFile, BlanksOfSummaryLinesAreKept) {
  Fixture f(40);
  f.Write("SUMMARY.IDE", "0\r\n0\r\n\"Run1\"\r\n");
  f.Write("Run1.DIS", "  12.5  \r\nN/A\r\n" + Lines(" x", 38));
  ASSERT_TRUE(LoadSummaryFile(f.s));
  ASSERT_EQ(f.s.SummaryEntryCount, 1);
  EXPECT_EQ(f.s.SummaryEntryValues[0][0], "  12.5  ");
  EXPECT_EQ(f.s.SummaryEntryValues[0][1], "N/A");
  EXPECT_EQ(f.s.SummaryEntryValues[0][2], " x1");
  EXPECT_EQ(f.s.SummaryEntryValues[0][39], " x38");
  EXPECT_TRUE(f.s.SummaryDamage.empty());
}

// A dam run's summary (40 lines) cut short or damaged: each line it does not give whole reads
// "not read" in every entry of the run, never a part of a value ("6" of "62.35") or an empty
// value, and the file is named once for the run's three entries. The lines before the damage
// keep their values. A spillway summary cut short is named where its values show (field 40).
TEST(LoadSummaryFile, SummariesNotReadWholeReadNotReadAndAreNamed) {
  std::string dam = "Raven Cree\r\n";
  for (int i = 2; i <= 40; ++i) dam += (i == 12 ? "62.35" : std::to_string(i) + ".5") + "\r\n";
  auto through = [&](std::size_t n) { return orvane::testing::ThroughLine(dam, n); };
  std::string stars = dam, tab = dam;
  stars.replace(through(10).size(), 4, "****");
  tab.replace(0, 1, "\t");
  struct Case {
    const char* what;
    std::string text;
    std::size_t damaged;      // 0 for none
    std::size_t first, last;  // the lines that read "not read" (none when first is 0)
  } cases[] = {
      {"whole", dam, 0, 0, 0},
      {"cut inside line 12", through(11) + "6", 12, 12, 40},
      {"cut after line 20 (named by its last line)", through(20), 20, 21, 40},
      {"line 11 overflowed", stars, 11, 11, 11},
      {"a tab in the project ID", tab, 1, 1, 1},
      {"empty", "", 1, 1, 40},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Fixture f;
    f.Write("SUMMARY.IDE", "0\r\n0\r\n\"R\"\r\n\"R1_1\"\r\n\"R1_2\"\r\n");
    f.Write("R.DIS", c.text);
    f.Write("R/R1_1.DIS", Lines("s", 35));
    f.Write("R/R1_2.DIS", Lines("s", 16) + "s1");  // cut inside line 17
    ASSERT_TRUE(LoadSummaryFile(f.s));
    EXPECT_TRUE(f.s.recordingUi.messages.empty());  // the run table tells them
    std::vector<std::string> damage;
    if (c.damaged) damage.push_back("R.DIS Damaged at Line " + std::to_string(c.damaged));
    EXPECT_EQ(f.s.SummaryDamage, damage);
    ASSERT_EQ(f.s.SummaryEntryCount, 3);
    for (const SummaryValues& v : f.s.SummaryEntryValues) {
      for (std::size_t k = 0; k < 40; ++k) {
        const std::string expected = k == 0    ? "Raven Cree"
                                     : k == 11 ? "62.35"
                                               : std::to_string(k + 1) + ".5";
        const bool notRead = c.first != 0 && k + 1 >= c.first && k + 1 <= c.last;
        EXPECT_EQ(v[k], notRead ? std::string("not read") : expected) << k;
      }
    }
    EXPECT_EQ(f.s.SummaryEntryValues[0][40], "N/A");  // R has no spillway summary
    EXPECT_EQ(f.s.SummaryEntryValues[1][40], "s16");
    EXPECT_EQ(f.s.SummaryEntryValues[2][40], "s16");
  }
  // With a whole dam summary, the spillway summary whose line 17 (field 41) is cut is named.
  Fixture f(43);
  f.Write("SUMMARY.IDE", "0\r\n0\r\n\"R1_2\"\r\n");
  f.Write("R.DIS", dam);
  f.Write("R/R1_2.DIS", Lines("s", 16) + "s1");
  ASSERT_TRUE(LoadSummaryFile(f.s));
  EXPECT_EQ(f.s.SummaryEntryValues[0][40], "s16");
  EXPECT_EQ(f.s.SummaryEntryValues[0][41], "not read");
  EXPECT_EQ(f.s.SummaryDamage, std::vector<std::string>{"R1_2.DIS Damaged at Line 17"});
}

TEST(LoadSummaryFile, RefusedNamesAreLeftOutWithOneMessage) {
  Fixture f;
  f.Write("SUMMARY.IDE",
          "0\r\n0\r\n\"../outside\"\r\n\"Run1\"\r\n\"/etc/x\"\r\n\"a\\b\\c\"\r\n\r\n\"Run2\"\r\n");
  ASSERT_TRUE(LoadSummaryFile(f.s));
  EXPECT_EQ(f.s.SummaryEntryNames, (std::vector<std::string>{"Run1", "Run2"}));
  EXPECT_EQ(f.s.SummaryEntryCount, 2);
  ASSERT_EQ(f.s.recordingUi.messages.size(), 1u);
  const std::string& text = f.s.recordingUi.messages[0].text;
  for (const char* name : {"../outside", "/etc/x", "a\\b\\c"})
    EXPECT_NE(text.find(name), std::string::npos) << name;
  EXPECT_EQ(text.find("Run1"), std::string::npos);
}

TEST(LoadSummaryFile, FailuresKeepTheRunList) {
  struct Case {
    const char* name;
    const char* text;  // nullptr: no SUMMARY.IDE
  };
  // A damaged file is read with the default fields (DamagedFilesGiveTheDefaultFields...).
  for (const Case& c : {Case{"missing file", nullptr}}) {
    Fixture f;
    if (c.text) f.Write("SUMMARY.IDE", c.text);
    f.s.SummaryEntryNames = {"Old1", "Old2"};
    f.s.SummaryEntryValues.assign(2, SummaryValues{});
    f.s.SummaryEntryCount = 2;
    EXPECT_FALSE(LoadSummaryFile(f.s)) << c.name;
    EXPECT_EQ(f.MessageTexts(), std::vector<std::string>{"Unable to load Summary File"}) << c.name;
    EXPECT_EQ(f.s.recordingUi.messages[0].title, "Error Message");
    EXPECT_EQ(f.s.recordingUi.messages[0].icon, deck::MsgIcon::Exclamation);
    EXPECT_EQ(f.s.SummaryEntryCount, 2) << c.name;
    EXPECT_EQ(f.s.SummaryEntryNames.size(), 2u) << c.name;
  }
  AppState noProject;
  EXPECT_FALSE(LoadSummaryFile(noProject));
}

// After a rerun removed its outputs and ended early, the run's entries without outputs leave
// the list; entries of other runs stay, with or without their files.
TEST(DropRunWithoutOutputs, OnlyTheRunsEntriesWhoseSummariesAreGone) {
  struct Case {
    const char* name;
    std::vector<const char*> files;  // what is left on disk
    std::vector<std::string> kept;
  };
  const std::vector<std::string> all = {"Dam1", "Dam11_0", "Dam11_1", "Dam12_0\\c", "Dam10", "Old"};
  const Case cases[] = {
      {"everything removed", {}, {"Dam10", "Old"}},
      {"the dam summary written again", {"Dam1.DIS"}, all},
      {"one instance summary left, its extension in any letter case",
       {"Dam1/Dam11_1.dis"},
       {"Dam11_1", "Dam10", "Old"}},
      {"an alternative's summary left", {"Dam1/Dam12_0/c.DIS"}, {"Dam12_0\\c", "Dam10", "Old"}},
  };
  for (const Case& c : cases) {
    Fixture f;
    for (const char* file : c.files) f.Write(file, "1\r\n");
    f.s.SummaryEntryNames = all;
    f.s.SummaryEntryValues.assign(all.size(), SummaryValues{});
    for (size_t e = 0; e < all.size(); ++e) f.s.SummaryEntryValues[e][0] = all[e];
    f.s.SummaryEntryCount = static_cast<int16_t>(all.size());
    EXPECT_EQ(DropRunWithoutOutputs(f.s, "Dam1"), c.kept.size() != all.size()) << c.name;
    EXPECT_EQ(f.s.SummaryEntryNames, c.kept) << c.name;
    ASSERT_EQ(f.s.SummaryEntryCount, static_cast<int16_t>(c.kept.size())) << c.name;
    // Each value stays with its name.
    for (size_t e = 0; e < c.kept.size(); ++e)
      EXPECT_EQ(f.s.SummaryEntryValues[e][0], c.kept[e]) << c.name;
  }
}

// The clean-up of a run removes the folders of its design alternatives: their entries go, those
// of other runs, the run itself and its samples stay whatever is on disk.
TEST(DropRunAlternatives, OnlyTheRunsAlternatives) {
  const std::vector<std::string> all = {"Dam1",       "Dam11_0\\a", "Dam11_0",
                                        "Dam12_3\\b", "Dam10",      "Dam101_0\\a",
                                        "Dam_1\\a",   "Old1_0\\a",  "Dam11_1\\c"};
  const struct {
    const char* run;
    std::vector<std::string> kept;
  } cases[] = {
      {"Dam1", {"Dam1", "Dam11_0", "Dam10", "Dam101_0\\a", "Dam_1\\a", "Old1_0\\a"}},
      {"Dam10",
       {"Dam1", "Dam11_0\\a", "Dam11_0", "Dam12_3\\b", "Dam10", "Dam_1\\a", "Old1_0\\a",
        "Dam11_1\\c"}},
      {"Nothing", all},
  };
  for (const auto& c : cases) {
    Fixture f;
    f.Write("Dam1.DIS", "1\r\n");
    f.Write("Dam1/Dam11_0/a.DIS", "1\r\n");
    f.s.SummaryEntryNames = all;
    f.s.SummaryEntryValues.assign(all.size(), SummaryValues{});
    for (size_t e = 0; e < all.size(); ++e) f.s.SummaryEntryValues[e][0] = all[e];
    f.s.SummaryEntryCount = static_cast<int16_t>(all.size());
    EXPECT_EQ(DropRunAlternatives(f.s, c.run), c.kept.size() != all.size()) << c.run;
    EXPECT_EQ(f.s.SummaryEntryNames, c.kept) << c.run;
    ASSERT_EQ(f.s.SummaryEntryCount, static_cast<int16_t>(c.kept.size())) << c.run;
    for (size_t e = 0; e < c.kept.size(); ++e)
      EXPECT_EQ(f.s.SummaryEntryValues[e][0], c.kept[e]) << c.run;
  }
}

TEST(SaveSummaryOrder, RoundTripWithACommaInAName) {
  Fixture f;
  f.Write("SUMMARY.IDE", "3\r\n2\r\n0\r\n1\r\n2\r\n33\r\n34\r\n\"Dam,1\"\r\n\"Dam,12_1\"\r\n");
  ASSERT_TRUE(LoadSummaryFile(f.s));
  f.s.SummaryOrder = "1";
  std::string error;
  ASSERT_TRUE(SaveSummaryOrder(f.s, SummarySelectionPath(f.s), &error)) << error;
  EXPECT_EQ(ReadFile(f.dir / "SUMMARY.IDE"),
            "3\r\n2\r\n0\r\n1\r\n2\r\n33\r\n34\r\n\"Dam,1\"\r\n\"Dam,12_1\"\r\n");
  EXPECT_EQ(f.s.settings->Get("SummaryFields", "summaryOrder"), "1");
  // Nothing but the file itself is left in the folder.
  int files = 0;
  for ([[maybe_unused]] const auto& e : fs::directory_iterator(f.dir.path())) ++files;
  EXPECT_EQ(files, 1);

  AppState again;
  again.ProjectDirectory = f.s.ProjectDirectory;
  again.SummaryFieldNameCounts = f.s.SummaryFieldNameCounts;
  ASSERT_TRUE(LoadSummaryFile(again));
  EXPECT_EQ(again.SummaryEntryNames, f.s.SummaryEntryNames);
  EXPECT_EQ(again.SummaryFieldCounts, f.s.SummaryFieldCounts);
  EXPECT_EQ(again.SummarySelection, f.s.SummarySelection);
  EXPECT_EQ(again.SummaryFieldShown, f.s.SummaryFieldShown);
}

// The merge of a save with what another instance wrote since this one read the file.
TEST(MergeSummarySelection, KeepsTheOtherInstancesChanges) {
  using Names = std::vector<std::string>;
  using Fields = std::array<std::vector<int16_t>, kSummaryTables>;
  const Fields f0{{{0, 1}, {33}}}, f1{{{0, 1, 2}, {33}}}, f2{{{5}, {}}};
  struct Case {
    const char* name;
    Names base, ours, disk;
    Fields oursFields, diskFields;
    Names merged;
    Fields mergedFields;
    Names withOutputs = {};
  };
  const Case cases[] = {
      {"the other registered a run",
       {"A"},
       {"A", "Mine"},
       {"A", "Theirs"},
       f0,
       f0,
       {"A", "Theirs", "Mine"},
       f0},
      {"both registered the same run", {}, {"R"}, {"R"}, f0, f0, {"R"}, f0},
      {"this instance took one out", {"A", "B"}, {"B"}, {"A", "B", "C"}, f0, f0, {"B", "C"}, f0},
      {"the other took one out", {"A", "B"}, {"A", "B", "Mine"}, {"B"}, f0, f0, {"B", "Mine"}, f0},
      {"taken out by the other, run again here",
       {"A", "B"},
       {"A", "B"},
       {"B"},
       f0,
       f0,
       {"B", "A"},
       f0,
       {"A"}},
      {"the other chose fields, this one did not", {"A"}, {"A"}, {"A"}, f0, f1, {"A"}, f1},
      {"both chose fields: this one's", {"A"}, {"A"}, {"A"}, f2, f1, {"A"}, f2},
  };
  for (const Case& c : cases) {
    const SummaryFileContents base{f0, c.base}, ours{c.oursFields, c.ours},
        disk{c.diskFields, c.disk};
    const auto hasOutputs = [&c](const std::string& n) {
      return std::find(c.withOutputs.begin(), c.withOutputs.end(), n) != c.withOutputs.end();
    };
    const SummaryFileContents merged = MergeSummarySelection(ours, base, disk, hasOutputs);
    EXPECT_EQ(merged.names, c.merged) << c.name;
    EXPECT_EQ(merged.fields, c.mergedFields) << c.name;
  }
  // Nothing known of the file as it was read: nothing on disk is lost.
  const SummaryFileContents merged =
      MergeSummarySelection({f0, {"Mine"}}, std::nullopt, {f1, {"X", "Mine"}}, nullptr);
  EXPECT_EQ(merged.names, (Names{"X", "Mine"}));
  EXPECT_EQ(merged.fields, f0);
}

// Two instances on one project: a registration and the field choice dialog's Save As over the
// project's file each keep what the other wrote; the state takes the merged list with the
// values of the runs it gains.
TEST(SaveSummaryOrder, TwoInstancesOnOneFile) {
  Fixture a;
  a.Write("SUMMARY.IDE", "2\r\n0\r\n1\r\n1\r\n33\r\n\"Old\"\r\n");
  a.Write("Theirs.DIS", Lines("t", 43));
  AppState b;
  b.ProjectDirectory = a.s.ProjectDirectory;
  b.SummaryFieldNameCounts = a.s.SummaryFieldNameCounts;
  ASSERT_TRUE(LoadSummaryFile(a.s));
  ASSERT_TRUE(LoadSummaryFile(b));

  b.SummaryEntryNames.push_back("Theirs");
  b.SummaryEntryValues.emplace_back();
  ++b.SummaryEntryCount;
  b.SummaryFieldCounts[0] = 1;  // B shows one field
  ASSERT_TRUE(SaveSummaryOrder(b, SummarySelectionPath(b)));

  a.s.SummaryEntryNames.push_back("Mine");
  a.s.SummaryEntryValues.emplace_back();
  a.s.SummaryEntryValues.back()[0] = "mine";
  ++a.s.SummaryEntryCount;
  std::string error;
  ASSERT_TRUE(SaveSummaryOrder(a.s, SummarySelectionPath(a.s), &error)) << error;
  EXPECT_EQ(ReadFile(a.dir / "SUMMARY.IDE"),
            "1\r\n0\r\n1\r\n33\r\n\"Old\"\r\n\"Theirs\"\r\n\"Mine\"\r\n");
  EXPECT_EQ(a.s.SummaryEntryNames, (std::vector<std::string>{"Old", "Theirs", "Mine"}));
  EXPECT_EQ(a.s.SummaryEntryCount, 3);
  EXPECT_EQ(a.s.SummaryEntryValues[1][0], "t1");
  EXPECT_EQ(a.s.SummaryEntryValues[2][0], "mine");
  EXPECT_EQ(a.s.SummaryFieldCounts[0], 1);
  EXPECT_FALSE(a.s.SummaryFieldShown[0][1]);

  // B's dialog saves its field choice as the project's file: A's run stays.
  ASSERT_TRUE(
      WriteSummarySelection(b, (a.dir / "SUMMARY.IDE").string(), {{{2}, {33}}}, false, &error))
      << error;
  EXPECT_EQ(ReadFile(a.dir / "SUMMARY.IDE"),
            "1\r\n2\r\n1\r\n33\r\n\"Old\"\r\n\"Theirs\"\r\n\"Mine\"\r\n");
  // Another file is written as given.
  ASSERT_TRUE(WriteSummarySelection(b, (a.dir / "Copy.IDE").string(), {{{2}, {}}}, false, &error));
  EXPECT_EQ(ReadFile(a.dir / "Copy.IDE"), "1\r\n2\r\n0\r\n\"Old\"\r\n\"Theirs\"\r\n\"Mine\"\r\n");
}

TEST(SaveSummaryOrder, RefusedWithoutAProjectAndOnAFailedWrite) {
  AppState s;
  s.SummaryEntryNames = {"Run1"};
  s.SummaryEntryValues.resize(1);
  s.SummaryEntryCount = 1;
  std::string error;
  EXPECT_FALSE(SaveSummaryOrder(s, "/SUMMARY.IDE", &error));
  EXPECT_FALSE(error.empty());
  EXPECT_FALSE(s.settings->Value("SummaryFields", "summaryOrder"));

  TempDir dir;
  s.ProjectDirectory = dir.path().string();
  EXPECT_FALSE(SaveSummaryOrder(s, (dir / "gone" / "SUMMARY.IDE").string(), &error));
  EXPECT_FALSE(fs::exists(dir / "gone"));
}

TEST(ShellCtl, SummaryAndResaveOfANewProjectFile) {
  TempDir dir;
  const fs::path project = dir / "Maple Run";
  fs::create_directories(project / "Dam,1");
  // The New Project form: numbers between blanks; then a run with a comma.
  std::string ide = " 3 \r\n 0 \r\n 1 \r\n 39 \r\n 2 \r\n 0 \r\n 34 \r\n\"Dam,1\"\r\n";
  WriteFile(project / "SUMMARY.IDE", ide);
  WriteFile(project / "Dam,1.DIS", Lines("v", 40));
  const fs::path shellctl = fs::path(ORVANE_BIN_DIR) / "shellctl";

  orvane::testing::ProgramRun titles =
      orvane::testing::RunProgram(shellctl, {"titles", ORVANE_BIN_DIR}, dir.path());
  EXPECT_EQ(titles.status, 0);
  EXPECT_EQ(titles.output, "Summary.idt 40\nSummary.ids 35\n");

  orvane::testing::ProgramRun run =
      orvane::testing::RunProgram(shellctl, {"summary", project.string()}, dir.path());
  EXPECT_EQ(run.status, 0) << run.output;
  std::string expected = "C0 3: 0 1 39\nC1 2: 0 34\nDam,1";
  for (int k = 0; k < 43; ++k)
    expected += "\t" + (k < 40 ? "v" + std::to_string(k + 1) : std::string());
  EXPECT_EQ(run.output, expected + "\n");

  run = orvane::testing::RunProgram(shellctl, {"resave", project.string(), ORVANE_BIN_DIR},
                                    dir.path());
  EXPECT_EQ(run.status, 0) << run.output;
  EXPECT_EQ(run.output, "");
  EXPECT_EQ(ReadFile(project / "SUMMARY.IDE"),
            "3\r\n0\r\n1\r\n39\r\n2\r\n0\r\n34\r\n\"Dam,1\"\r\n");

  run = orvane::testing::RunProgram(shellctl, {"summary", (dir / "none").string()}, dir.path());
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.output, "Error Message: Unable to load Summary File\n");
  run = orvane::testing::RunProgram(shellctl, {"summary"}, dir.path());
  EXPECT_EQ(run.status, 2);
}

}  // namespace
}  // namespace orvane::core
