// The field dialog's lists, selection files and apply step, and the graph
// field chooser, without a window.
#include "gui/summary/field_choice.h"

#include <gtest/gtest.h>

#include "gui/core/summary_file.h"
#include "testsupport/testsupport.h"

namespace {

namespace fs = std::filesystem;
using namespace orvane::summary;
using orvane::testing::ReadFile;
using orvane::testing::TempDir;
using orvane::testing::WriteFile;

struct Fixture {
  TempDir dir;
  orvane::core::AppState s;
  fs::path program = dir / "bin";
  fs::path project = dir / "proj";

  Fixture() {
    fs::create_directories(program);
    fs::create_directories(project);
    std::string idt, ids;
    for (int i = 0; i < 10; ++i) idt += "\"T" + std::to_string(i) + "\"\r\n";
    for (int i = 0; i < 40; ++i) ids += "\"S" + std::to_string(i) + "\"\r\n";
    WriteFile(program / "Summary.idt", idt);
    WriteFile(program / "Summary.ids", ids);
    s.SummaryFieldNameCounts = {10, 40};
    s.ProjectDirectory = project.string();
    s.SummaryEntryNames = {"A", "A1_1", "gone"};
    s.SummaryEntryCount = 2;
  }
  std::vector<std::string> Titles(const FieldList& l) { return l.titles; }
};

TEST(FieldChoice, OpeningReadsTheProjectFile) {
  Fixture f;
  WriteFile(f.project / "SUMMARY.IDE", "3\r\n3\r\n7\r\n5\r\n1\r\n34\r\n\"A\"\r\n");
  f.s.settings->SetValue("SummaryFields", "summaryOrder", "1");
  FieldChoice c(f.s, f.program);
  c.Open();
  EXPECT_EQ(f.Titles(c.tables[0].selected), (std::vector<std::string>{"T3", "T7", "T5"}));
  EXPECT_EQ(c.tables[0].selected.numbers, (std::vector<int16_t>{3, 7, 5}));
  EXPECT_EQ(c.tables[0].available.numbers, (std::vector<int16_t>{0, 1, 2, 4, 6, 8, 9}));
  EXPECT_EQ(c.tables[1].selected.numbers, (std::vector<int16_t>{34}));
  EXPECT_EQ(c.tables[1].available.count(), 34);  // only 35 titles are offered
  EXPECT_EQ(f.s.SummaryFieldNameCounts[1], 35);
  EXPECT_EQ(f.s.SummaryOrder, "1");
  EXPECT_TRUE(c.okEnabled);
  EXPECT_TRUE(c.tables[0].transferEnabled);
  EXPECT_TRUE(c.tables[0].available.highlighted[0]);
  EXPECT_TRUE(f.s.recordingUi.messages.empty());
}

// A damaged selection file is read by the run table's rule, never in part: the project's own
// file offers the fields the run table lists (its opening named the damage), a file opened from
// the dialog is refused naming what is wrong.
TEST(FieldChoice, DamagedSelectionFilesAreNotReadInPart) {
  const struct {
    const char* text;
    const char* damage;
  } cases[] = {
      {"6\r\n3\r\n7\r\n3\r\n77\r\n-1\r\n5\r\n2\r\n34\r\n35\r\n\"A\"\r\n",
       "already lists at line 2"},
      {"2\r\n3\r\n77\r\n0\r\n", "field number 77, outside its fields 0 to 9"},
      {"2\r\n3\r\nx\r\n0\r\n", "holds \"x\" where a field number"},
      {"1\r\n3\r\n1\r\n35\r\n", "field number 35, outside its fields 0 to 34"},
      {"1\r\n3\r\n", "where the count of the second table was expected"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    Fixture f;
    WriteFile(f.project / "SUMMARY.IDE", c.text);
    // The run table's fields as the project's opening left them.
    f.s.SummaryFieldCounts = {2, 1};
    f.s.SummarySelection[0][0] = 4;
    f.s.SummarySelection[0][1] = 1;
    f.s.SummarySelection[1][0] = 2;
    FieldChoice choice(f.s, f.program);
    choice.Open();
    EXPECT_EQ(choice.tables[0].selected.numbers, (std::vector<int16_t>{4, 1}));
    EXPECT_EQ(choice.tables[0].available.numbers, (std::vector<int16_t>{0, 2, 3, 5, 6, 7, 8, 9}));
    EXPECT_EQ(choice.tables[1].selected.numbers, (std::vector<int16_t>{2}));
    EXPECT_EQ(f.s.SummaryFieldCounts[0], 2);
    EXPECT_TRUE(choice.okEnabled);
    EXPECT_TRUE(f.s.recordingUi.messages.empty());

    const fs::path other = f.dir / "other.ide";
    WriteFile(other, c.text);
    choice.OpenFile(other);
    ASSERT_EQ(f.s.recordingUi.messages.size(), 1u);
    const std::string& message = f.s.recordingUi.messages[0].text;
    EXPECT_EQ(message.rfind("Open IDE File Error\r\n\r\n" + other.string() + " is damaged: ", 0),
              0u)
        << message;
    EXPECT_NE(message.find(c.damage), std::string::npos) << message;
    // The lists the user was working on stay.
    EXPECT_EQ(choice.tables[0].selected.numbers, (std::vector<int16_t>{4, 1}));
    EXPECT_EQ(choice.tables[1].selected.numbers, (std::vector<int16_t>{2}));
    EXPECT_EQ(choice.tables[0].available.count(), 8);
    EXPECT_TRUE(choice.okEnabled);
    EXPECT_EQ(f.s.SummaryFieldCounts[0], 2);  // the run table's fields keep their count
  }
}

TEST(FieldChoice, MissingProjectFileAndTitleFiles) {
  Fixture f;
  {
    FieldChoice c(f.s, f.program);
    c.Open();  // no SUMMARY.IDE
    EXPECT_EQ(c.tables[0].selected.count(), 0);
    EXPECT_EQ(c.tables[0].available.count(), 10);
    EXPECT_FALSE(c.okEnabled);
    EXPECT_FALSE(c.saveAsEnabled);
    EXPECT_FALSE(c.tables[1].deleteEnabled);
    EXPECT_EQ(f.s.SummaryOrder, "2");
  }
  fs::remove(f.program / "Summary.ids");
  WriteFile(f.program / "Summary.idt", "\"T0\",\"T1\"\r\n");
  FieldChoice c(f.s, f.program);
  c.Open();
  EXPECT_EQ(c.tables[0].available.count(), 2);
  EXPECT_EQ(c.tables[1].available.count(), 0);
  ASSERT_EQ(f.s.recordingUi.messages.size(), 2u);
  EXPECT_NE(f.s.recordingUi.messages[0].text.find("holds 2 of the 10"), std::string::npos);
  EXPECT_NE(f.s.recordingUi.messages[1].text.find("Summary.ids cannot be read"), std::string::npos);
}

TEST(FieldChoice, InsertRemoveAndRemoveAll) {
  Fixture f;
  FieldChoice c(f.s, f.program);
  c.Open();
  FieldTable& t0 = c.tables[0];
  // Nothing highlighted: nothing moves, the first available entry is highlighted.
  std::fill(t0.available.highlighted.begin(), t0.available.highlighted.end(), false);
  c.Insert(0);
  EXPECT_EQ(t0.selected.count(), 0);
  EXPECT_TRUE(t0.available.highlighted[0]);
  // Insert 8, 2 and 5 (one at a time: each goes after the current chosen entry).
  for (int number : {8, 2, 5}) {
    t0.available.HighlightOnly(static_cast<int>(
        std::find(t0.available.numbers.begin(), t0.available.numbers.end(), number) -
        t0.available.numbers.begin()));
    c.Insert(0);
  }
  EXPECT_EQ(t0.selected.numbers, (std::vector<int16_t>{8, 2, 5}));
  EXPECT_TRUE(c.okEnabled);
  // No current chosen entry: the next goes to the top.
  t0.selected.current = -1;
  t0.available.HighlightOnly(0);
  c.Insert(0);
  EXPECT_EQ(t0.selected.numbers, (std::vector<int16_t>{0, 8, 2, 5}));
  // Several highlighted at once go in their list order.
  t0.available.HighlightOnly(0);
  t0.available.highlighted[2] = true;  // numbers 1 and 4
  c.Insert(0);
  EXPECT_EQ(t0.selected.numbers, (std::vector<int16_t>{0, 1, 4, 8, 2, 5}));
  // Removed fields go back to their title-file place.
  t0.selected.HighlightOnly(3);
  t0.selected.highlighted[0] = true;  // 0 and 8
  c.Remove(0);
  EXPECT_EQ(t0.selected.numbers, (std::vector<int16_t>{1, 4, 2, 5}));
  EXPECT_EQ(t0.available.numbers, (std::vector<int16_t>{0, 3, 6, 7, 8, 9}));
  // Remove All on table 0 only.
  c.tables[1].available.HighlightOnly(0);
  c.Insert(1);
  c.RemoveAll(0);
  EXPECT_EQ(t0.selected.count(), 0);
  EXPECT_EQ(t0.available.count(), 10);
  EXPECT_EQ(c.tables[1].selected.numbers, (std::vector<int16_t>{0}));
  EXPECT_FALSE(c.okEnabled);
  EXPECT_FALSE(t0.deleteEnabled);
  // Every field chosen: Insert disabled.
  for (int i = 0; i < 10; ++i) {
    t0.available.HighlightOnly(0);
    c.Insert(0);
  }
  EXPECT_EQ(t0.available.count(), 0);
  EXPECT_FALSE(t0.transferEnabled);
}

TEST(FieldChoice, SaveAsThenOpenAndApply) {
  Fixture f;
  FieldChoice c(f.s, f.program);
  c.Open();
  for (int t = 0; t < 2; ++t)
    for (int k : {3, 1}) {
      c.tables[t].available.HighlightOnly(k);
      c.Insert(t);
    }
  EXPECT_EQ(c.tables[0].selected.numbers, (std::vector<int16_t>{3, 1}));
  const fs::path file = f.dir / "other.ide";
  ASSERT_TRUE(c.SaveSummaryFields(file));
  EXPECT_EQ(ReadFile(file), "2\r\n3\r\n1\r\n2\r\n3\r\n1\r\n\"A\"\r\n\"A1_1\"\r\n");
  EXPECT_EQ(f.s.settings->Get("SummaryFields", "summaryOrder", ""), "2");

  FieldChoice d(f.s, f.program);
  d.Open();
  d.OpenFile(file);
  EXPECT_EQ(d.tables[1].selected.numbers, (std::vector<int16_t>{3, 1}));
  EXPECT_EQ(f.s.SummaryFieldCounts[0], 2);  // read at once
  d.OpenFile(f.dir / "missing.ide");
  ASSERT_EQ(f.s.recordingUi.messages.size(), 1u);
  EXPECT_EQ(f.s.recordingUi.messages[0].text, "Open IDE File Error");
  EXPECT_EQ(d.tables[1].selected.numbers, (std::vector<int16_t>{3, 1}));  // kept
  d.OpenFile(file);

  // OK: a changed table rebuilds the open run table, a reorder only updates.
  f.s.ScreenOpen[2] = true;
  int rebuilds = 0;
  ASSERT_TRUE(d.Ok([&] { ++rebuilds; }));
  EXPECT_EQ(rebuilds, 2);
  EXPECT_EQ(f.s.SummarySelection[0][0], 3);
  EXPECT_TRUE(f.s.SummaryFieldShown[0][1]);
  EXPECT_FALSE(f.s.SummaryFieldShown[0][0]);
  EXPECT_EQ(ReadFile(f.project / "SUMMARY.IDE"),
            "2\r\n3\r\n1\r\n2\r\n3\r\n1\r\n\"A\"\r\n\"A1_1\"\r\n");
  std::swap(d.tables[0].selected.numbers[0], d.tables[0].selected.numbers[1]);
  ASSERT_TRUE(d.Ok([&] { ++rebuilds; }));
  EXPECT_EQ(rebuilds, 2);
  EXPECT_EQ(f.s.SummarySelection[0][0], 1);
  // Closed run table: no rebuild.
  f.s.ScreenOpen[2] = false;
  d.RemoveAll(1);
  d.tables[1].available.HighlightOnly(5);
  d.Insert(1);
  ASSERT_TRUE(d.Ok([&] { ++rebuilds; }));
  EXPECT_EQ(rebuilds, 2);
  EXPECT_EQ(f.s.SummaryFieldCounts[1], 1);
}

TEST(GraphChooser, ViewEnablingAndCancelledPicks) {
  const std::vector<std::string> titles{"a", "b", "c", "d", "e", "f"};
  GraphChooser g;
  g.Choose(0, 4, titles);
  EXPECT_FALSE(g.viewEnabled);
  g.Choose(1, 4, titles);
  EXPECT_FALSE(g.viewEnabled);  // the same field twice
  g.Choose(1, 5, titles);
  EXPECT_TRUE(g.viewEnabled);
  g.View(false);
  EXPECT_EQ(g.AppliedXField, 4);
  EXPECT_FALSE(g.AppliedScatter);
  // Cancel after new picks: the next opening shows the applied fields, while the picks
  // keep the cancelled choice, and View plots that.
  g.Choose(0, 1, titles);
  g.Choose(1, 2, titles);
  g.Activate(titles);
  EXPECT_EQ(g.txtX, "e");
  EXPECT_EQ(g.txtY, "f");
  EXPECT_FALSE(g.scatterSelected);
  EXPECT_TRUE(g.viewEnabled);
  g.View(true);
  EXPECT_EQ(g.AppliedXField, 1);
  EXPECT_EQ(g.AppliedYField, 2);
  // A cancelled pick of one field for both axes disabled View; the opening keeps it so.
  g.Choose(0, 2, titles);
  g.Activate(titles);
  EXPECT_EQ(g.txtX, "b");
  EXPECT_FALSE(g.viewEnabled);
  g.Choose(0, 4, titles);
  EXPECT_TRUE(g.viewEnabled);
  // No item selected: the box empties, View stays as it was.
  g.Choose(0, -1, titles);
  EXPECT_EQ(g.txtX, "");
  EXPECT_EQ(g.PickedXField, -1);
  EXPECT_TRUE(g.viewEnabled);
}

}  // namespace
