/*
 * Checks how summary entries are gathered into groups and reduced to display rows. In-memory cases
 * first pin the group rule and the choice of maximum, mean and minimum on their own, then
 * ComputeTableValues, which combines them. The last test writes summary files to a temporary
 * folder and runs the same path from application state. Expected rows are pairs of an entry name
 * and a flag that is true for rows standing for a group.
 */
#include "gui/summary/grouping.h"

#include <gtest/gtest.h>

#include "testsupport/testsupport.h"

namespace orvane::summary {
namespace {

using orvane::testing::TempDir;
using orvane::testing::WriteFile;

// Owns the storage that the functions under test rearrange. The tests read names and values back
// after a call to see the new order, so a Table must outlive whatever entries() returned.
struct Table {
  explicit Table(std::vector<std::string> n) : names(std::move(n)) {
    // The fill loop indexes values by entry, so the size has to be set first.
    values.resize(names.size());
    // Every field carries its entry's name, so a move that loses a field shows.
    for (std::size_t e = 0; e < names.size(); ++e)
      for (int f = 0; f < core::kSummaryEntryFields; ++f)
        values[e][f] = names[e] + "." + std::to_string(f);
  }
  Entries entries() { return {names, values, static_cast<int>(names.size())}; }
  std::vector<std::string> names;
  std::vector<SummaryValues> values;
};

TEST(Grouping, GathersGroupsStablyWithWholeEntries) {
  Table t({"R1_1", "R2", "R1_2", "R3_1", "R1_3", "R3_2"});
  SortEnteries(TableKind::Run, t.entries());
  const std::vector<std::string> want = {"R1_1", "R1_2", "R1_3", "R2", "R3_1", "R3_2"};
  EXPECT_EQ(t.names, want);
  for (std::size_t e = 0; e < t.names.size(); ++e)
    for (int f = 0; f < core::kSummaryEntryFields; ++f)
      ASSERT_EQ(t.values[e][f], t.names[e] + "." + std::to_string(f));
  SortEnteries(TableKind::Run, t.entries());  // idempotent
  EXPECT_EQ(t.names, want);
}

// In the run table the text before "_" must match exactly, letter case included, and must not be
// empty: "R1" does not even group with itself. The spillway table accepts two names without "_" as
// equals, so "R1" and "R2" belong together there.
TEST(Grouping, WhoBelongsTogether) {
  struct Case {
    TableKind kind;
    const char* a;
    const char* b;
    bool same;
  };
  for (const Case& c :
       {Case{TableKind::Run, "R1_1", "R1_2", true}, Case{TableKind::Run, "R1_1", "R2_1", false},
        Case{TableKind::Run, "R1", "R1", false}, Case{TableKind::Run, "_7", "_8", false},
        Case{TableKind::Run, "r1_1", "R1_2", false}, Case{TableKind::Spillway, "R1", "R2", true},
        Case{TableKind::Spillway, "R1_1", "R1_9", true}})
    EXPECT_EQ(SameGroup(c.kind, c.a, c.b), c.same) << c.a << " " << c.b;
}

TEST(Grouping, ChoosersOverValidKeys) {
  struct Case {
    const char* name;
    std::vector<std::string> keys;
    int max, mean, min;
  };
  // Expected results are indexes into keys. The mean chooser picks the valid key nearest the
  // average, the earliest on a tie: "4" and "10" average 7, both lie 3 away, so index 0 wins. With
  // no valid key, all three fall back to the first index.
  const std::vector<Case> cases = {
      {"two members", {"4", "10"}, 1, 0, 0},
      {"all N/A", {"N/A", "N/A", "N/A"}, 0, 0, 0},
      {"negative keys", {"N/A", "-3", "-1"}, 2, 1, 1},
      {"empty first key", {"", "150", "200"}, 2, 1, 1},
      {"empty, 7, 150", {"", "7", "150"}, 2, 1, 1},
      {"mean of the valid keys", {"N/A", "10", "20"}, 2, 1, 1},
      {"blank keys are not valid", {"   ", "5", " N/A "}, 1, 1, 1},
      {"ties: the earliest", {"3", "7", "7", "3"}, 1, 0, 0},
      {"leading number", {"12.5%", "1e1", "-2abc"}, 0, 1, 2},
  };
  for (const Case& c : cases) {
    // The range includes its last index, hence the minus one.
    const int last = static_cast<int>(c.keys.size()) - 1;
    EXPECT_EQ(FindMaxFile(c.keys, 0, last), c.max) << c.name;
    EXPECT_EQ(FindMeanFile(c.keys, 0, last), c.mean) << c.name;
    EXPECT_EQ(FindMinFile(c.keys, 0, last), c.min) << c.name;
  }
  // A group within a longer list.
  const std::vector<std::string> keys = {"99", "2", "8", "5", "-99"};
  // Both bounds are inclusive and the result counts from the start of the whole list. Indexes 1 to
  // 3 hold 2, 8 and 5, whose average 5 is index 3; the 99 and -99 outside would win if the range
  // leaked.
  EXPECT_EQ(FindMaxFile(keys, 1, 3), 2);
  EXPECT_EQ(FindMinFile(keys, 1, 3), 1);
  EXPECT_EQ(FindMeanFile(keys, 1, 3), 3);
}

std::vector<std::pair<std::string, bool>> RowsOf(const DisplayRows& rows) {
  std::vector<std::pair<std::string, bool>> out;
  // Stops at count, because the row arrays may hold more elements than are in use.
  for (int r = 0; r < rows.count; ++r) out.emplace_back(rows.names[r], rows.isGroup[r]);
  return out;
}

TEST(ComputeTableValues, RowsOfBothTables) {
  using Rows = std::vector<std::pair<std::string, bool>>;
  // Keys by name.
  std::map<std::string, std::string> key = {{"R1_1", "4"}, {"R1_2", "10"}, {"R1_3", "N/A"},
                                            {"R2", "1"},   {"S1_1", "7"},  {"R1", "3"}};
  // The returned callable looks the name up at each call, so a key follows its entry when sorting
  // moves it. It holds references to the table and the map and must not outlive them.
  auto keyOf = [&](Table& t) { return [&t, &key](int e) { return key[t.names[e]]; }; };
  {
    Table t({"R1_1", "R2", "R1_2", "R1_3"});
    DisplayRows rows;
    ComputeTableValues(TableKind::Run, t.entries(), keyOf(t), rows);
    // Three members become maximum, mean and minimum rows. The valid keys 10 and 4 average 7, a
    // tie that goes to R1_1, which is also the minimum and so appears twice. R1_3 has no valid key
    // and gets no row.
    EXPECT_EQ(RowsOf(rows), (Rows{{"R1_2", true}, {"R1_1", true}, {"R1_1", true}, {"R2", false}}));
    EXPECT_EQ(t.names, (std::vector<std::string>{"R1_1", "R1_2", "R1_3", "R2"}));
    EXPECT_EQ(rows.values[0][7], "R1_2.7");
  }
  {
    Table t({"R1", "R1"});
    DisplayRows rows;
    ComputeTableValues(TableKind::Run, t.entries(), keyOf(t), rows);
    EXPECT_EQ(RowsOf(rows), (Rows{{"R1", false}, {"R1", false}}));
  }
  {
    // The spillway table never reorders: adjacent equal bases form the groups.
    Table t({"R1_1", "S1_1", "R1_2", "R1", "R2"});
    DisplayRows rows;
    ComputeTableValues(TableKind::Spillway, t.entries(), keyOf(t), rows);
    EXPECT_EQ(t.names, (std::vector<std::string>{"R1_1", "S1_1", "R1_2", "R1", "R2"}));
    // S1_1 separates R1_1 from R1_2, so each stays single. R1 and R2 have no "_" and form one
    // group with keys 3 and 1: R1 is the maximum, and wins the mean tie at 2, while R2 is the
    // minimum.
    EXPECT_EQ(RowsOf(rows), (Rows{{"R1_1", false},
                                  {"S1_1", false},
                                  {"R1_2", false},
                                  {"R1", true},
                                  {"R1", true},
                                  {"R2", true}}));
  }
  {
    Table one({"R1_1"});
    DisplayRows rows;
    ComputeTableValues(TableKind::Run, one.entries(), keyOf(one), rows);
    EXPECT_EQ(RowsOf(rows), (Rows{{"R1_1", false}}));
    // An empty table leaves the rows as they were.
    Table none({});
    // Reuses the rows filled just above, so a cleared or rewritten result would show.
    ComputeTableValues(TableKind::Run, none.entries(), keyOf(none), rows);
    EXPECT_EQ(RowsOf(rows), (Rows{{"R1_1", false}}));
  }
}

TEST(CollectInstances, ByTheSelectedBase) {
  Table t({"R1_1", "R2", "R1_2", "R1_3", "S", "_x"});
  DisplayRows rows;
  CollectInstances(t.entries(), "R1_2", rows);
  EXPECT_EQ(rows.count, 3);
  EXPECT_EQ(std::vector<std::string>(rows.names.begin(), rows.names.begin() + 3),
            (std::vector<std::string>{"R1_1", "R1_2", "R1_3"}));
  EXPECT_EQ(rows.values[2][0], "R1_3.0");
  // A name without "_" collects the entries without one (and "_x").
  CollectInstances(t.entries(), "R2", rows);
  EXPECT_EQ(std::vector<std::string>(rows.names.begin(), rows.names.begin() + rows.count),
            (std::vector<std::string>{"R2", "S", "_x"}));
  // No entry has the base "Q1", so the count must drop to 0 rather than keep the previous three
  // rows.
  CollectInstances(t.entries(), "Q1_1", rows);
  EXPECT_EQ(rows.count, 0);
}

std::string SummaryWithKey(const std::string& key) {
  std::string text;
  for (int k = 1; k <= 35; ++k) text += (k == 33 ? key : "L" + std::to_string(k)) + "\r\n";
  return text;
}

TEST(ComputeRunTableValues, KeyIsPercentErodedOfTheOwnSummary) {
  TempDir dir;
  std::filesystem::create_directories(dir / "R");
  WriteFile(dir / "R" / "R1_1.DIS", SummaryWithKey("12.5"));
  WriteFile(dir / "R" / "R1_2.dis", SummaryWithKey("40.0"));
  WriteFile(dir / "R" / "r1_2.DIS", SummaryWithKey("99.0"));  // another run's, "r"
  WriteFile(dir / "R" / "R1_3.DIS", SummaryWithKey("N/A"));
  core::AppState s;
  s.ProjectDirectory = dir.path().string();
  s.SummaryEntryNames = {"R1_1", "R", "R1_2", "R1_3", "R1_4"};  // R1_4 has no summary
  // Names, values and count are separate fields of the state and have to agree, here on five
  // entries.
  s.SummaryEntryValues.resize(5);
  s.SummaryEntryCount = 5;
  ComputeRunTableValues(s);
  using Rows = std::vector<std::pair<std::string, bool>>;
  // Keys 40.0 and 12.5 average 26.25, 13.75 from each, so the earlier R1_1 takes the mean row as
  // well as the minimum. R1_3 and R1_4 give no valid key, and R, without "_", stays a single row.
  EXPECT_EQ(RowsOf(s.SummaryRows),
            (Rows{{"R1_2", true}, {"R1_1", true}, {"R1_1", true}, {"R", false}}));
}

}  // namespace
}  // namespace orvane::summary
