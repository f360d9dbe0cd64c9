/*
 * Tests the import and export commands of the hydrograph screen by writing small files, running a
 * command on them and comparing the form, the messages and the returned focus. The fixture keeps
 * one project, its screen and a recording message sink, and a Chooser stands in for the selection
 * window. The formats come in turn: fixed-column blocks, tab-delimited text, the Quarnel and
 * Fendra tables, Tarvo records and Lumis files. Form contents and messages stay from one command
 * to the next within a test, so many checks depend on the calls before them.
 */
#include "gui/input_spillway/hydrograph_files.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "deck/project.h"
#include "testsupport/testsupport.h"

namespace orvane::inputspillway {
namespace {

using deck::frmHydrographData;
using Inc = frmHydrographData::Increment;
using testing::TempDir;
using V = std::vector<std::string>;

// A chooser that records what the selection window was shown and answers.
struct Chooser {
  std::optional<int> answer;  // no value: closed without OK; -2: OK on its own selection
  // Stays 0 when a command did not ask for a selection.
  int calls = 0;
  V items;
  // Starts at a value no window would use, since -1 is a real answer: nothing preselected.
  int preselected = -99;
  // The returned function keeps a pointer to this object, so the Chooser must outlive the command
  // it is passed to. The answer is read at the time of the call and may be changed between two
  // commands.
  HydrographChooser fn() {
    return [this](const V& list, int selected) -> std::optional<int> {
      ++calls;
      items = list;
      preselected = selected;
      if (answer && *answer == -2) return selected;
      return answer;
    };
  }
};

// The screen works on the project and f is a reference into it, so p has to be declared before
// both. What a command does to the project shows in f at once.
class HydroFilesTest : public ::testing::Test {
 protected:
  TempDir dir{"hydro_files"};
  deck::Project p;
  HydrographScreen s{p};
  frmHydrographData& f = p.frmHydrographData;
  deck::RecordingUi ui;

  // Writes the text into the test's folder and returns the path, so it can be used directly as an
  // argument. A name used again is written over.
  std::string File(const std::string& name, const std::string& text) {
    const std::string path = (dir / name).string();
    testing::WriteFile(path, text);
    return path;
  }
  // Cells of one column from row "from" to row "to", both included. Asking for one row beyond the
  // data shows that nothing follows it.
  V Column(const deck::TextGrid& g, int col, int from, int to) {
    V out;
    for (int r = from; r <= to; ++r) out.push_back(g.Get(r, col));
    return out;
  }
  // All messages since the last clear, in order, one line each. Tests that go on after an expected
  // message clear the list first, or it would be counted again.
  std::string Messages() {
    std::string out;
    for (const auto& m : ui.messages) out += "[" + m.title + "] " + m.text + "\n";
    return out;
  }
};

// ---- ".SHY" blocks ----------------------------------------------------------

TEST_F(HydroFilesTest, ShyLayout) {
  f.txtTitle = "Test Hyd";
  f.txtConst = "0.5";
  // With no discharges the block is the title line, the increment line and the end mark. The title
  // starts in column 31 and the increment in column 21.
  EXPECT_EQ(*ComposeHydrographDataFile(f),
            "HYD                           Test Hyd\r\n"
            "                    0.5\r\n"
            "ENDTABLE\r\n");
  // Row 6 empty: one discharge line; the empty cell inside it stays a blank field.
  const V q = {"1", "22", "", "4444", "5"};
  for (int r = 1; r <= 5; ++r) f.grdTable.Set(r, 1, q[r - 1]);
  // Behind the empty row 6, with which a second line of five would begin, so 99 must not be
  // written. The empty row 3 lies inside the first line and costs just its ten blanks.
  f.grdTable.Set(7, 1, "99");
  f.txtTitle.clear();
  EXPECT_EQ(*ComposeHydrographDataFile(f),
            "HYD                           \r\n"
            "                    0.5\r\n"
            "                    1         22                  "
            "4444      5\r\n"
            "ENDTABLE\r\n");
  // Read back: the empty cell stays empty, the empty title keeps the screen's.
  const std::string path = File("a.SHY", *ComposeHydrographDataFile(f));
  f.txtTitle = "Kept";
  // A value where the file has a blank: the import has to empty the cell and not pass over it.
  f.grdTable.Set(3, 1, "junk");
  Chooser c;
  mnuImportTarvo_Click(s, path, c.fn(), ui);
  EXPECT_EQ(c.calls, 0);
  EXPECT_EQ(f.txtTitle, "Kept");
  EXPECT_EQ(Column(f.grdTable, 1, 1, 7), (V{"1", "22", "", "4444", "5", "", ""}));
  // Times are rebuilt from the increment 0.5 and written without a zero in front of the point.
  EXPECT_EQ(Column(f.grdTable, 0, 1, 3), (V{"0", ".5", "1"}));
  EXPECT_TRUE(p.InputModified);
  EXPECT_EQ(Messages(), "");
}

TEST_F(HydroFilesTest, ShyLongDischargesKeepTheirColumns) {
  f.txtConst = "1";
  const V q = {"1234.567891", "  12.5      ", "0.1234567891", "-123456789.4", "7"};
  for (int r = 1; r <= 5; ++r) f.grdTable.Set(r, 1, q[r - 1]);
  std::string text = *ComposeHydrographDataFile(f);
  // Fields are 10 characters wide, so decimals are dropped until the number fits: 0.1234567891 is
  // rounded to 0.12345679, and -123456789.4 loses its fraction altogether. Blanks around 12.5 are
  // removed before it is padded again.
  EXPECT_NE(text.find("                    1234.56789"
                      "12.5      "
                      "0.12345679"
                      "-123456789"
                      "7\r\n"),
            std::string::npos)
      << text;

  // A number whose whole part does not fit: refused, the old file untouched.
  const std::string path = File("b.SHY", "old");
  // Eleven digits before the point: no dropping of decimals makes this fit, and cutting digits
  // would change the value.
  f.grdTable.Set(2, 1, "12345678901");
  std::string error;
  EXPECT_FALSE(SaveTable(f, path, &error));
  EXPECT_NE(error.find("row 2"), std::string::npos);
  mnuExport_Click(s, path, ui);
  EXPECT_EQ(Messages(), "[Error Message] Save File Error\n");
  // A refused export must not cost the user the file that was there before.
  EXPECT_EQ(testing::ReadFile(path), "old");
  f.grdTable.Set(2, 1, "not a number");
  EXPECT_FALSE(ComposeHydrographDataFile(f));
}

TEST_F(HydroFilesTest, ShyRoundTripOfAFullGrid) {
  f.txtTitle = "Full";
  f.txtConst = "0.25";
  // Values change from row to row, so a discharge read into the wrong row would show in the
  // comparison.
  for (int r = 1; r <= 5000; ++r) f.grdTable.Set(r, 1, std::to_string(r % 977) + ".5");
  // The time column is compared as well, so it has to hold what the import will write for this
  // increment.
  s.setRowNum(0.25);
  const frmHydrographData before = f;
  const std::string path = (dir / "full.SHY").string();
  mnuExport_Click(s, path, ui);
  EXPECT_EQ(testing::ReadLines(path).size(), 1003u);  // 2 + 1000 + ENDTABLE

  // Emptied first, so that whatever equals the old form afterwards must have come from the file.
  f.reset();
  Chooser c;
  mnuImportTarvo_Click(s, path, c.fn(), ui);
  EXPECT_EQ(Messages(), "");
  EXPECT_TRUE(f == before);
}

TEST_F(HydroFilesTest, LoadHydrographFormsEdges) {
  f.txtConst = "9";
  f.txtTitle = "Old";
  // Increment line shorter than 21 characters: empty increment.
  EXPECT_TRUE(LoadHydrographForms(s,
                                  "HYD\r\n          2.0\r\n"
                                  "                    1\r\nENDTABLE\r\n"));
  // The 2.0 stands in columns 11 to 13, left of the increment field. The old 9 is replaced by an
  // empty text, while the missing title leaves "Old" in place.
  EXPECT_EQ(f.txtConst, "");
  EXPECT_EQ(f.txtTitle, "Old");
  EXPECT_EQ(f.grdTable.Get(1, 1), "1");

  // A title of up to 40 characters from columns 31-70.
  std::string block =
      "HYD" + std::string(27, ' ') + std::string(45, 'T') + "\r\n" + std::string(20, ' ') + "1\r\n";
  // More discharges than rows: refused at row 5001, rows before kept.
  for (int line = 0; line < 1001; ++line) block += std::string(20, ' ') + "1         2\r\n";
  block += "ENDTABLE\r\n";
  EXPECT_FALSE(LoadHydrographForms(s, block));
  EXPECT_EQ(f.txtTitle, std::string(40, 'T'));
  EXPECT_EQ(f.grdTable.Get(4996, 1), "1");
  EXPECT_EQ(f.grdTable.Get(4997, 1), "2");
  EXPECT_EQ(f.grdTable.Get(4998, 1), "");

  // Through the import: the Tarvo error, what was written stays.
  const std::string path = File("big.SHY", block);
  Chooser c;
  mnuImportTarvo_Click(s, path, c.fn(), ui);
  EXPECT_EQ(Messages(), "[Error Message] Open Tarvo Hydrograph File Error\n");
  // The error does not roll back: rows written before it stay in the grid.
  EXPECT_EQ(f.grdTable.Get(4996, 1), "1");

  // A block without "ENDTABLE" in memory ends at its last line.
  EXPECT_TRUE(LoadHydrographForms(s, "HYD\r\n\r\n                    3\r\n"));
  EXPECT_EQ(f.grdTable.Get(1, 1), "3");
  // An empty block only clears.
  EXPECT_TRUE(LoadHydrographForms(s, ""));
  EXPECT_EQ(f.grdTable.Get(1, 1), "");
}

// ---- tab-delimited text ------------------------------------------------------

TEST_F(HydroFilesTest, TabExportStopsAtTheFirstIncompleteRow) {
  f.increment = Inc::optVariable;
  // Row 4 has a discharge but no time. The export ends there, so the complete row 5 behind it is
  // not written either.
  const V t = {"0", " 1.5 ", "3", "", "5"};
  const V q = {"10", "20", " 30", "40", "50"};
  for (int r = 1; r <= 5; ++r) {
    f.varTable.Set(r, 0, t[r - 1]);
    f.varTable.Set(r, 1, q[r - 1]);
  }
  const std::string path = (dir / "v.txt").string();
  mnuExportTab_Click(s, path, ui);
  // Blanks around " 1.5 " and " 30" are gone from the file; the numbers are otherwise written as
  // entered.
  EXPECT_EQ(testing::ReadFile(path), "0\t10\r\n1.5\t20\r\n3\t30\r\n");

  // Into another project: the same points, variable mode, no title.
  deck::Project other;
  // The format has no room for a title, and an import clears the old one so that it does not label
  // the new points.
  other.frmHydrographData.txtTitle = "Gone";
  HydrographScreen s2(other);
  EXPECT_EQ(mnuImportTab_Click(s2, path, ui), Focus::txtDesired);
  auto& g = other.frmHydrographData;
  EXPECT_EQ(g.increment, Inc::optVariable);
  EXPECT_EQ(Column(g.varTable, 0, 1, 4), (V{"0", "1.5", "3", ""}));
  EXPECT_EQ(Column(g.varTable, 1, 1, 4), (V{"10", "20", "30", ""}));
  EXPECT_EQ(g.txtTitle, "");
  EXPECT_TRUE(other.InputModified);

  // An unwritable path: both messages.
  mnuExportTab_Click(s, (dir / "no" / "x.txt").string(), ui);
  // The failure gives two messages, so text and title are checked one by one here.
  ASSERT_EQ(ui.messages.size(), 2u);
  EXPECT_EQ(ui.messages[0].text, "Export File Error");
  EXPECT_EQ(ui.messages[0].title, "Save File");
  EXPECT_EQ(ui.messages[1].title, deck::kAppTitle);
}

TEST_F(HydroFilesTest, TabImportLinesAsTheyStand) {
  // The empty second line takes a row of its own, a third column is dropped, and a line without a
  // tab gives a time with no discharge. Four lines stand before the counted ones, so row 5000
  // holds number 4995.
  std::string text = "0\t1\n\n2 \t 3\textra\r\nno tab\n";
  for (int i = 0; i < 5100; ++i) text += std::to_string(i) + "\t7\n";
  const std::string path = File("t.txt", text);
  mnuImportTab_Click(s, path, ui);
  EXPECT_EQ(Column(f.varTable, 0, 1, 4), (V{"0", "", "2 ", "no tab"}));
  EXPECT_EQ(Column(f.varTable, 1, 1, 4), (V{"1", "", " 3", ""}));
  EXPECT_EQ(f.varTable.Get(5000, 0), "4995");
  // The cursor of the variable table is put back on its first cell.
  EXPECT_EQ(s.varCell, (CellPos{1, 0}));
  EXPECT_EQ(Messages(),
            "[Open File] The file holds more than 5000 points: the first 5000 were loaded, the "
            "rest left out.\n");
  ui.messages.clear();

  // Numbers are read as a paste reads them, by the user's decimal separator.
  const std::string numbers = File("n.txt", "0,5\t1.250,75\n1\t1,115.5\n");
  // With a decimal comma "0,5" is 0.5 and "1.250,75" is 1250.75, the point being a thousands mark.
  // "1,115.5" is no number in that notation and stays as it is.
  mnuImportTab_Click(s, numbers, ui, ',');
  EXPECT_EQ(Column(f.varTable, 0, 1, 2), (V{"0.5", "1"}));
  EXPECT_EQ(Column(f.varTable, 1, 1, 2), (V{"1250.75", "1,115.5"}));
  // The same file with a decimal point: now "1,115.5" becomes 1115.5 and the two texts with a
  // decimal comma stay untouched.
  mnuImportTab_Click(s, numbers, ui, '.');
  EXPECT_EQ(Column(f.varTable, 0, 1, 2), (V{"0,5", "1"}));
  EXPECT_EQ(Column(f.varTable, 1, 1, 2), (V{"1.250,75", "1115.5"}));
  ui.messages.clear();

  mnuImportTab_Click(s, (dir / "missing.txt").string(), ui);
  EXPECT_EQ(Messages(), "[Open File] Import Tab-delimited Text File Error\n");
  // A cancelled dialog: nothing at all.
  ui.messages.clear();
  mnuImportTab_Click(s, "", ui);
  mnuExportTab_Click(s, "", ui);
  mnuExport_Click(s, "", ui);
  EXPECT_EQ(Messages(), "");
}

// ---- Quarnel and Fendra ------------------------------------------------------

std::string Quarnel(const V& hhmm, const std::string& title = "River\tflow") {
  // Two heading lines, then numbered rows with flows 100, 101 and so on. The date is the same in
  // all rows, so a day can be told only from the time of day. The tab in the default title shows
  // that the title ends at the first tab.
  std::string out = title + "\r\nrow\tdate\tstage\tflow\r\n";
  for (std::size_t i = 0; i < hhmm.size(); ++i)
    out += std::to_string(i + 1) + "\t01JAN2001 " + hhmm[i] + "\t1.0\t" + std::to_string(100 + i) +
           "\r\n";
  return out;
}

TEST_F(HydroFilesTest, QuarnelTimesOfDay) {
  // Hours count from the first row, and a time of day that is not later than the one before starts
  // a new day. For 2300, 2400, 0100 the hours are 0, 24 - 23 = 1 and 1 + 24 - 23 = 2. A repeated
  // 1200 is a full day later and gives 24.
  struct Case {
    V hhmm;
    V hours;
  } cases[] = {
      {{"0000", "0015", "0030", "0045", "0100"}, {"0", "0.25", "0.5", "0.75", "1"}},
      {{"0030", "0100", "0130", "0200"}, {"0", "0.5", "1", "1.5"}},
      {{"2300", "2400", "0100"}, {"0", "1", "2"}},
      {{"1200", "1200", "1300"}, {"0", "24", "25"}},
      {{"0800", "1600", "0000", "0800", "0900"}, {"0", "8", "16", "24", "25"}},
  };
  for (const Case& c : cases) {
    // A leftover from an earlier use, which the import has to empty.
    f.txtDesired = "9";
    const std::string path = File("q.txt", Quarnel(c.hhmm));
    EXPECT_EQ(mnuImportQuarnel_Click(s, path, ui), Focus::txtDesired);
    EXPECT_EQ(Column(f.varTable, 0, 1, static_cast<int>(c.hours.size())), c.hours);
    // The cases run on the same form, and some are shorter than the one before, so this also shows
    // that old rows are cleared.
    EXPECT_EQ(f.varTable.Get(static_cast<int>(c.hours.size()) + 1, 0), "");
    EXPECT_EQ(f.varTable.Get(2, 1), "101");
    EXPECT_EQ(f.increment, Inc::optVariable);
    EXPECT_EQ(f.txtTitle, "River");
    EXPECT_EQ(f.txtStartTime, "0.0");
    EXPECT_EQ(f.txtDesired, "");
  }
  EXPECT_EQ(Messages(), "");
}

TEST_F(HydroFilesTest, QuarnelFailures) {
  // A title longer than 40 characters is cut; a short last line gives an empty discharge.
  std::string text = Quarnel({"0000", "0100"}, std::string(50, 'x')) + "3\t01JAN2001 0200\r\n";
  mnuImportQuarnel_Click(s, File("q1.txt", text), ui);
  EXPECT_EQ(f.txtTitle, std::string(40, 'x'));
  EXPECT_EQ(Column(f.varTable, 1, 1, 3), (V{"100", "101", ""}));
  // The row without a flow still counts as a point in time: 0200 gives hour 2.
  EXPECT_EQ(f.varTable.Get(3, 0), "2");

  // A trailing empty line: the error, rows kept, title and start time not set.
  f.txtTitle = "T";
  f.txtStartTime = "S";
  mnuImportQuarnel_Click(s, File("q2.txt", Quarnel({"0000", "0100", "0200"}, "New") + "\r\n"), ui);
  EXPECT_EQ(Messages(), "[Open File] Import Quarnel File Error\n");
  EXPECT_EQ(Column(f.varTable, 0, 1, 3), (V{"0", "1", "2"}));
  // The rows were already stored when the empty line raised the error, but title and start time
  // had not been set yet.
  EXPECT_EQ(f.txtTitle, "T");
  EXPECT_EQ(f.txtStartTime, "S");

  // No data line, or a single one: message, screen unchanged.
  ui.messages.clear();
  // Copy for the comparison after the three bad files. The modified mark is lowered too, as a
  // refused import must not raise it.
  const frmHydrographData before = f;
  p.InputModified = false;
  mnuImportQuarnel_Click(s, File("q3.txt", "title\r\nnothing\r\n"), ui);
  mnuImportQuarnel_Click(s, File("q4.txt", Quarnel({"0000"})), ui);
  mnuImportQuarnel_Click(s, File("q5.txt", ""), ui);
  // A file with no data line, or an empty one, is called invalid; one with a single data line gets
  // the general import error.
  EXPECT_EQ(Messages(),
            "[File Import Error] Invalid tab-delimited Quarnel File\n"
            "[Open File] Import Quarnel File Error\n"
            "[File Import Error] Invalid tab-delimited Quarnel File\n");
  EXPECT_TRUE(f == before);
  EXPECT_FALSE(p.InputModified);
}

// Title, column names and a line of dashes, then one stamp and flow per line, the flows being
// 50.0, 51.0 and so on. The dashes mark where the data begins: the failure cases below leave out
// the dashes or the data behind them.
std::string Fendra(const V& stamps) {
  std::string out = "Watershed\tx\r\nDate\tFlow\r\n----------  ------\r\n";
  for (std::size_t i = 0; i < stamps.size(); ++i)
    out += stamps[i] + "\t" + std::to_string(50 + i) + ".0\r\n";
  return out;
}

TEST_F(HydroFilesTest, FendraTimesAndFailures) {
  EXPECT_EQ(
      mnuImportFendra_Click(
          s, File("f.txt", Fendra({"01/01/2001 23:00", "01/02/2001 00:00", "01/02/2001 01:00"})),
          ui),
      Focus::txtDesired);
  EXPECT_EQ(Column(f.varTable, 0, 1, 3), (V{"0", "1", "2"}));
  EXPECT_EQ(Column(f.varTable, 1, 1, 3), (V{"50.0", "51.0", "52.0"}));
  EXPECT_EQ(f.txtTitle, "Watershed");

  // A span past a day keeps counting days.
  mnuImportFendra_Click(s,
                        File("f2.txt", Fendra({"01/01/2001 10:00", "01/01/2001 22:30",
                                               "01/02/2001 10:00", "01/02/2001 10:15"})),
                        ui);
  // The third stamp has the same time of day as the first and counts as 24 hours, so a quarter of
  // an hour later is 24.25.
  EXPECT_EQ(Column(f.varTable, 0, 1, 4), (V{"0", "12.5", "24", "24.25"}));

  // More data lines than rows: rows 1 to 5000, the rest left out and said; exactly 5000 lines
  // say nothing.
  const std::string leftOut =
      "[Open File] The file holds more than 5000 points: the first 5000 were loaded, the rest "
      "left out.\n";
  V many;
  for (int i = 0; i < 5100; ++i)
    many.push_back("01/01/2001 " + std::string(i % 24 < 10 ? "0" : "") + std::to_string(i % 24) +
                   ":00");
  mnuImportFendra_Click(s, File("f3.txt", Fendra(many)), ui);
  // All stamps bear one date, so days are counted from the time of day falling back to 00:00.
  // Stamp 5000 reads 07:00 after 208 such steps: 208 * 24 + 7 = 4999.
  EXPECT_EQ(f.varTable.Get(5000, 0), "4999");
  EXPECT_EQ(Messages(), leftOut);
  ui.messages.clear();
  many.resize(5000);
  mnuImportFendra_Click(s, File("f3b.txt", Fendra(many)), ui);
  EXPECT_EQ(f.varTable.Get(5000, 0), "4999");
  EXPECT_EQ(Messages(), "");

  const frmHydrographData before = f;
  mnuImportFendra_Click(s, File("f4.txt", "Title\r\n01/01/2001 10:00\t5\r\n"), ui);
  mnuImportFendra_Click(s, File("f5.txt", "Title\r\n----------\r\n"), ui);
  // Without the dashes the file is called invalid; with dashes but no data behind them it gets the
  // general import error.
  EXPECT_EQ(Messages(),
            "[File Import Error] Invalid tab-delimited Fendra File\n"
            "[Open File] Import Fendra File Error\n");
  EXPECT_TRUE(f == before);
}

// ---- Tarvo ".DHY" ------------------------------------------------------------

// A header record, its start-time line and data lines (time, discharge).
std::string DhyHydrograph(const std::string& code, double start,
                          const std::vector<std::pair<double, double>>& pts,
                          bool firstWithFive = true) {
  char buf[128];
  // The record opens with a 3 directly followed by the kind code, so code "9" gives "39". The code
  // is padded to four characters.
  std::string out = "3" + code + std::string(4 - code.size(), ' ') + "   hydrograph\r\n";
  std::snprintf(buf, sizeof buf, "    start  %11.2f\r\n", start);
  out += buf;
  for (std::size_t i = 0; i < pts.size(); ++i) {
    // Data lines begin with a 5; firstWithFive = false puts a 7 on the first one instead. The last
    // column is a constant 0.
    std::snprintf(buf, sizeof buf, "%s %10.2f %10.2f %10.2f\r\n",
                  i == 0 && !firstWithFive ? "7" : "5", pts[i].first, pts[i].second, 0.0);
    out += buf;
  }
  return out;
}

TEST_F(HydroFilesTest, TarvoSelectionList) {
  // The kinds stand in the file as 1, 9, 3, so the order in the window can be told from the order
  // in the file.
  const std::string path = File("k.DHY", DhyHydrograph("1", 0, {{0, 1}, {1, 2}}) +
                                             DhyHydrograph("9", 0, {{0, 9}, {2, 8}}) +
                                             DhyHydrograph("3", 0, {{0, 3}, {1, 4}}));
  Chooser c;
  c.answer = -2;  // OK on the window's own selection
  EXPECT_EQ(mnuImportTarvo_Click(s, path, c.fn(), ui), Focus::txtConst);
  // The window lists the kinds as 1, 3, 9 and not in file order. Item 2 is therefore kind 9,
  // although that hydrograph comes second in the file.
  EXPECT_EQ(c.items,
            (V{"PSH Inflow Hydrograph", "SDH Inflow Hydrograph", "Single Event Hydrograph"}));
  EXPECT_EQ(c.preselected, 0);
  EXPECT_EQ(s.SelectedHydrograph, "1");
  // Discharges keep the file's text with its two decimals.
  EXPECT_EQ(Column(f.grdTable, 1, 1, 2), (V{"1.00", "2.00"}));

  c.answer = 2;
  mnuImportTarvo_Click(s, path, c.fn(), ui);
  EXPECT_EQ(s.SelectedHydrograph, "9");
  EXPECT_EQ(Column(f.varTable, 1, 1, 2), (V{"9.00", "8.00"}));
  // The increment comes from the first two times, 0 and 2, and is also put into txtDesired.
  EXPECT_EQ(f.txtConst, "2");
  EXPECT_EQ(f.txtDesired, "2");

  // Closed without OK: nothing is imported.
  const frmHydrographData before = f;
  c.answer.reset();
  mnuImportTarvo_Click(s, path, c.fn(), ui);
  EXPECT_TRUE(f == before);
  // The selection made before stays as well, since no answer was given.
  EXPECT_EQ(s.SelectedHydrograph, "9");
  // OK with nothing selected: no hydrograph of kind "-1".
  c.answer = -1;
  mnuImportTarvo_Click(s, path, c.fn(), ui);
  EXPECT_TRUE(f == before);
  EXPECT_EQ(Messages(), "");
}

TEST_F(HydroFilesTest, TarvoHydrographRules) {
  // One hydrograph: no window. Start 2.0 and times 2, 2.5, 3: grid times 0, 0.5, 1.
  // The first data line needs no "5"; trailing zeros keep one.
  f.txtTitle = "Old";
  // Set to the other mode, so that the switch to a constant increment is visible.
  f.increment = Inc::optVariable;
  // A mark in the time column below the data. It must survive, as times are written just for the
  // rows that were read.
  f.grdTable.Set(9, 0, "keep");
  const std::string path = File(
      "one.DHY",
      "other text\r\n" +
          DhyHydrograph("5", 2.0, {{2, 0}, {2.5, 10}, {3, 20}, {3.5, 5}, {4, 0}, {4.5, 0}, {5, 0}},
                        false));
  Chooser c;
  mnuImportTarvo_Click(s, path, c.fn(), ui);
  EXPECT_EQ(c.calls, 0);
  EXPECT_EQ(s.SelectedHydrograph, "5");
  EXPECT_EQ(f.increment, Inc::optConst);
  // The start time 2 is taken off each time: 2, 2.5 and 3 become 0, 0.5 and 1. Of the zero
  // discharges at 4, 4.5 and 5 the first is kept, so the list ends at 2.
  EXPECT_EQ(Column(f.varTable, 0, 1, 7), (V{"0", "0.5", "1", "1.5", "2", "", ""}));
  EXPECT_EQ(Column(f.grdTable, 1, 1, 7), (V{"0.00", "10.00", "20.00", "5.00", "0.00", "", ""}));
  EXPECT_EQ(Column(f.grdTable, 0, 1, 2), (V{"0", "0.5"}));
  EXPECT_EQ(f.grdTable.Get(9, 0), "keep");
  EXPECT_EQ(f.txtStartTime, "2.00");
  EXPECT_EQ(f.txtConst, "0.5");
  EXPECT_EQ(f.txtTitle, "");
  EXPECT_TRUE(p.InputModified);

  // A time that does not increase ends the hydrograph; the last line of the file is kept.
  mnuImportTarvo_Click(s, File("dec.DHY", DhyHydrograph("7", 0, {{0, 1}, {1, 2}, {1, 3}, {2, 4}})),
                       c.fn(), ui);
  // The third line repeats time 1 and ends the reading, so the line after it is not used although
  // its time is larger again.
  EXPECT_EQ(Column(f.varTable, 1, 1, 3), (V{"1.00", "2.00", ""}));
  mnuImportTarvo_Click(s, File("last.DHY", DhyHydrograph("7", 0, {{0, 1}, {1, 2}, {2, 3}})), c.fn(),
                       ui);
  EXPECT_EQ(Column(f.varTable, 1, 1, 3), (V{"1.00", "2.00", "3.00"}));
  EXPECT_EQ(Messages(), "");

  // A single data line gives no step: the error, never a step of 0.
  f.txtConst = "1";
  mnuImportTarvo_Click(s, File("single.DHY", DhyHydrograph("1", 0, {{0, 4}})), c.fn(), ui);
  EXPECT_EQ(Messages(), "[Error Message] Open Tarvo Hydrograph File Error\n");
  // The old increment stays in place when none can be worked out.
  EXPECT_EQ(f.txtConst, "1");

  // A "HYD" block after header records is read as a block.
  ui.messages.clear();
  f.increment = Inc::optVariable;
  mnuImportTarvo_Click(s,
                       File("blk.DHY", DhyHydrograph("1", 0, {{0, 1}, {1, 2}}) +
                                           "HYD                           Block\r\n"
                                           "                    2\r\n"
                                           "                    5         6\r\n"
                                           "ENDTABLE\r\n"),
                       c.fn(), ui);
  // The block is taken without a selection window, although a header record with its own
  // hydrograph comes first.
  EXPECT_EQ(c.calls, 0);
  EXPECT_EQ(f.increment, Inc::optVariable);  // the mode stays
  EXPECT_EQ(f.txtTitle, "Block");
  EXPECT_EQ(Column(f.grdTable, 1, 1, 3), (V{"5", "6", ""}));
  EXPECT_EQ(Column(f.grdTable, 0, 1, 2), (V{"0", "2"}));

  // A "HYD" block without "ENDTABLE": the error, the screen unchanged.
  const frmHydrographData before = f;
  mnuImportTarvo_Click(s, File("open.DHY", "HYD       x\r\n     1\r\n"), c.fn(), ui);
  EXPECT_EQ(Messages(), "[Error Message] Open Tarvo Hydrograph File Error\n");
  EXPECT_TRUE(f == before);
}

// The hydrograph file the spillway simulator writes for an example deck holds
// no header record; with one in front of the same records it imports the
// deck's hydrograph.
TEST_F(HydroFilesTest, TarvoSimHydrographFile) {
  const std::filesystem::path deckSrc =
      std::filesystem::path(ORVANE_SOURCE_DIR) / "examples/SpillwayDecks/OakRidge.AS1";
  std::string deckText = testing::ReadFile(deckSrc);
  // Fatal checks here and below: with no deck or no simulator output the imports would have
  // nothing to work on.
  ASSERT_FALSE(deckText.empty());
  const std::filesystem::path deckPath = dir / "OakRidge.AS1";
  // The simulator runs on a copy, as it writes its output next to the deck and the example folder
  // must stay as it is.
  testing::WriteFile(deckPath, deckText);
  const auto run = testing::RunProgram(std::filesystem::path(ORVANE_BIN_DIR) / "TarvoSim",
                                       {deckPath.string()}, dir.path());
  ASSERT_EQ(run.status, 0) << run.output;
  const std::string dhy = testing::ReadFile(dir / "OakRidge.DHY");
  ASSERT_FALSE(dhy.empty()) << run.output;

  const frmHydrographData before = f;
  Chooser c;
  mnuImportTarvo_Click(s, (dir / "OakRidge.DHY").string(), c.fn(), ui);
  // With no header record there is nothing to choose or import: no window, no message and an
  // unchanged form.
  EXPECT_TRUE(f == before);
  EXPECT_EQ(c.calls, 0);
  EXPECT_EQ(Messages(), "");

  // The added header is of kind 1, followed by a start time of 0.0, so the simulator's times are
  // used without a shift.
  const std::string path =
      File("withHeader.DHY", "31   Oak Ridge\r\n    start        0.0\r\n" + dhy);
  mnuImportTarvo_Click(s, path, c.fn(), ui);
  EXPECT_EQ(Messages(), "");
  // The deck's hydrograph: increment 1.0, discharges 0, 40, 150, 380, 720, 1080, ...
  EXPECT_EQ(f.txtConst, "1");
  EXPECT_EQ(Column(f.grdTable, 1, 1, 7),
            (V{"0.00", "40.00", "150.00", "380.00", "720.00", "1080.00", "1320.00"}));
  EXPECT_EQ(Column(f.varTable, 0, 1, 3), (V{"0", "1", "2"}));
}

// ---- Lumis ".hyd" ------------------------------------------------------------

std::string LumisHeader(const std::string& name, const std::string& title, const std::string& start,
                        const std::string& step, const std::string& added = "") {
  // Fills with blanks up to the width and cuts what is longer, so the fields after it keep their
  // columns.
  auto pad = [](std::string t, std::size_t w) {
    t.resize(w, ' ');
    return t;
  };
  // Name in columns 1 to 10, title to 40, start time to 50 and increment to 60. An added flow
  // starts in column 71; when it is empty the line simply ends earlier.
  std::string h = pad(pad(name, 10) + title, 40) + pad(start, 10) + pad(step, 10);
  if (!added.empty()) h = pad(h, 70) + added;
  return h + "\r\n";
}
std::string LumisData(const V& q) {
  // Twenty blanks, then fields of ten characters. An empty value becomes a blank field and so
  // keeps its place in the line.
  std::string out(20, ' ');
  for (const auto& v : q) {
    std::string f = v;
    f.resize(10, ' ');
    out += f;
  }
  return out + "\r\n";
}

TEST_F(HydroFilesTest, LumisChoiceAndAddedFlow) {
  // The 999 stands before the marker and must not be read as a discharge. The three hydrographs
  // behind it cover a second data line, a blank field, and an added flow with an empty line
  // between the data.
  const std::string text =
      "LUMIS output\r\n" + LumisData({"999"}) + "   INPUT HYDROGRAPH:\r\n" +
      LumisHeader("AREA 1", "First", "0", "1") + LumisData({"1", "2", "3", "4", "5"}) +
      LumisData({"6"}) + LumisHeader("AREA 2", "Second", "1", "0.5", "") +
      LumisData({"7", "", "8"}) + LumisHeader("AREA 3", "Third", "2", "0.25", "10.0") +
      LumisData({"1", "2"}) + "\r\n" + LumisData({"3"});
  const std::string path = File("l.hyd", text);
  Chooser c;
  c.answer = 2;
  EXPECT_EQ(mnuImportLumis_Click(s, path, c.fn(), ui), Focus::txtConst);
  EXPECT_EQ(c.items, (V{"AREA 1    First", "AREA 2    Second", "AREA 3    Third"}));
  // No item is preselected here, unlike in the Tarvo window.
  EXPECT_EQ(c.preselected, -1);
  // These items are no known kinds, so the selection is kept as the position in the list.
  EXPECT_EQ(s.SelectedHydrograph, "2");
  EXPECT_EQ(f.txtTitle, "Third");
  EXPECT_EQ(f.txtStartTime, "2");
  EXPECT_EQ(f.txtConst, "0.25");
  // The added flow of 10 is put on top of each discharge, 1, 2 and 3 giving 11, 12 and 13. The
  // empty line between them neither ends the hydrograph nor takes up a row.
  EXPECT_EQ(Column(f.grdTable, 1, 1, 4), (V{"11", "12", "13", ""}));
  EXPECT_EQ(Column(f.grdTable, 0, 1, 3), (V{"0", ".25", ".5"}));
  EXPECT_EQ(f.increment, Inc::optConst);

  // A blank discharge before a later one of its line is a missing value: skipped, the later
  // discharges would fall a step early; the import stops and names the line.
  c.answer = 1;
  EXPECT_EQ(mnuImportLumis_Click(s, path, c.fn(), ui), Focus::None);
  // The title was already set when the blank field stopped the import, so the form is partly
  // changed at this point.
  EXPECT_EQ(f.txtTitle, "Second");
  EXPECT_EQ(Messages(),
            "[Error Message] Open Lumis Hydrograph File Error\n\nLine 8 has a blank discharge "
            "before a later one: the discharges after it would fall a time step early. Fill in "
            "the missing discharge.\n");
  ui.messages.clear();

  // Blank fields after the line's last discharge end it.
  {
    Chooser last;
    last.answer = 0;
    mnuImportLumis_Click(s,
                         File("end.hyd", "INPUT HYDROGRAPH:\r\n" + LumisHeader("A", "B", "0", "1") +
                                             LumisData({"1", "2"}) + LumisData({"3", "", ""})),
                         last.fn(), ui);
    // The two blank fields after 3 take up no rows and raise no error.
    EXPECT_EQ(Column(f.grdTable, 1, 1, 4), (V{"1", "2", "3", ""}));
    EXPECT_EQ(Messages(), "");
  }

  // OK with nothing selected imports the first.
  c.answer = -1;
  mnuImportLumis_Click(s, path, c.fn(), ui);
  // The answer -1 is kept as it was given, although the first hydrograph is the one imported.
  EXPECT_EQ(s.SelectedHydrograph, "-1");
  EXPECT_EQ(Column(f.grdTable, 1, 1, 7), (V{"1", "2", "3", "4", "5", "6", ""}));
  EXPECT_EQ(Messages(), "");

  // Closed without OK: nothing changes.
  const frmHydrographData before = f;
  c.answer.reset();
  mnuImportLumis_Click(s, path, c.fn(), ui);
  EXPECT_TRUE(f == before);
  // No marker: an empty list, then nothing.
  c.answer = -1;
  mnuImportLumis_Click(s, File("n.hyd", LumisHeader("A", "B", "0", "1") + LumisData({"1"})), c.fn(),
                       ui);
  // The window is still shown, with nothing in it; the header and data lines count for nothing
  // without the marker.
  EXPECT_TRUE(c.items.empty());
  EXPECT_TRUE(f == before);
  // A discharge that is not a number.
  mnuImportLumis_Click(
      s,
      File("bad.hyd", "INPUT HYDROGRAPH:\r\n" + LumisHeader("A", "B", "0", "1") + LumisData({"x"})),
      c.fn(), ui);
  EXPECT_EQ(Messages(), "[Error Message] Open Lumis Hydrograph File Error\n");
}

TEST_F(HydroFilesTest, LumisKeepsTheFirst5000Discharges) {
  std::string text = "INPUT HYDROGRAPH:\r\n" + LumisHeader("BIG", "Big", "0", "0.1");
  for (int i = 0; i < 1010; ++i) text += LumisData({"1", "2", "3", "4", std::to_string(i)});
  Chooser c;
  c.answer = 0;
  mnuImportLumis_Click(s, File("big.hyd", text), c.fn(), ui);
  EXPECT_EQ(f.grdTable.Get(5000, 1), "999");
  EXPECT_EQ(f.grdTable.Get(4999, 1), "4");
  EXPECT_EQ(Messages(),
            "[Open File] The file holds more than 5000 points: the first 5000 were loaded, the "
            "rest left out.\n");
}

TEST(SelectedHydrographFor, KindCodeOrPosition) {
  // A known description gives its kind code wherever it stands in the list: "SDH Inflow
  // Hydrograph" at position 0 gives "3". Other names give their position as text. With no
  // selection, or an empty list, the result is "-1".
  const V items = {"SDH Inflow Hydrograph", "AREA 1", "Single Event Hydrograph"};
  EXPECT_EQ(SelectedHydrographFor(items, 0), "3");
  EXPECT_EQ(SelectedHydrographFor(items, 1), "1");
  EXPECT_EQ(SelectedHydrographFor(items, 2), "9");
  EXPECT_EQ(SelectedHydrographFor(items, -1), "-1");
  EXPECT_EQ(SelectedHydrographFor({}, 0), "-1");
}

TEST(DialogFor, TitlesFiltersAndFirstFilter) {
  const FileDialogSpec tarvo = DialogFor(HydroFileCommand::ImportTarvo);
  EXPECT_STREQ(tarvo.title, "Open File");
  // A filter is a label and its pattern divided by a bar, one pair after the other, so the text
  // holds two filters.
  EXPECT_STREQ(tarvo.filter, "All Files (*.*)|*.*| Hydrograph Files (*.DHY)|*.DHY");
  EXPECT_EQ(tarvo.firstFilter, 1);
  const FileDialogSpec exp = DialogFor(HydroFileCommand::ExportTarvo);
  EXPECT_STREQ(exp.title, "");
  EXPECT_EQ(exp.firstFilter, 2);
  EXPECT_TRUE(exp.save);
}

}  // namespace
}  // namespace orvane::inputspillway
