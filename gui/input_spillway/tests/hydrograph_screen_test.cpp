#include "gui/input_spillway/hydrograph_screen.h"

#include <gtest/gtest.h>

#include <functional>

#include <string>
#include <vector>

#include "deck/project.h"

namespace orvane::inputspillway {
namespace {

using deck::frmHydrographData;
using Inc = frmHydrographData::Increment;

class HydroScreenTest : public ::testing::Test {
 protected:
  deck::Project p;
  HydrographScreen s{p};
  frmHydrographData& f = p.frmHydrographData;

  void SetConst(const std::string& inc, const std::vector<std::string>& q) {
    f.increment = Inc::optConst;
    f.txtConst = inc;
    for (std::size_t i = 0; i < q.size(); ++i) f.grdTable.Set(static_cast<int>(i) + 1, 1, q[i]);
  }
  void SetVar(const std::vector<std::pair<std::string, std::string>>& pts) {
    f.increment = Inc::optVariable;
    for (std::size_t i = 0; i < pts.size(); ++i) {
      f.varTable.Set(static_cast<int>(i) + 1, 0, pts[i].first);
      f.varTable.Set(static_cast<int>(i) + 1, 1, pts[i].second);
    }
  }
  std::vector<std::string> Column(const deck::TextGrid& g, int col, int from, int to) {
    std::vector<std::string> out;
    for (int r = from; r <= to; ++r) out.push_back(g.Get(r, col));
    return out;
  }
  using V = std::vector<std::string>;
};

TEST_F(HydroScreenTest, SetRowNumWritesTimeTexts) {
  s.setRowNum(0.25);
  EXPECT_EQ(Column(f.grdTable, 0, 1, 5), (V{"0", ".25", ".5", ".75", "1"}));
  EXPECT_EQ(f.grdTable.Get(5000, 0), "1249.75");
  EXPECT_EQ(f.grdTable.Get(0, 0), " Time, hrs");
  s.setRowNum(0.1);
  EXPECT_EQ(f.grdTable.Get(4, 0), ".3");  // computed as 3 x 0.1, written at 15 digits
  s.setRowNum(1e-5);
  EXPECT_EQ(f.grdTable.Get(2, 0), ".00001");
  EXPECT_EQ(f.grdTable.Get(5000, 0), ".04999");
}

TEST_F(HydroScreenTest, LoadTiQiArraysStopsAtTheFirstIncompleteRow) {
  SetVar({{"0", "1"}, {" 1.5 ", "2"}, {"3", " "}, {"4", "4"}});
  std::vector<double> T, Q;
  HydrographScreen::RowFault fault;
  EXPECT_EQ(HydrographScreen::loadTiQiArrays(T, Q, f.varTable, true, &fault), 2);
  EXPECT_EQ(T, (std::vector<double>{0, 1.5}));
  EXPECT_EQ(Q, (std::vector<double>{1, 2}));
  // Row 4's discharge would be left out: said.
  EXPECT_EQ(fault.row, 3);
  EXPECT_EQ(fault.text,
            "Row 3 of the table: the discharge is blank, and rows after it hold discharges up to "
            "row 4.");
  // A last row with a time only ends the hydrograph and leaves nothing out.
  f.varTable.Set(4, 1, "");
  EXPECT_EQ(HydrographScreen::loadTiQiArrays(T, Q, f.varTable, true, &fault), 2);
  EXPECT_EQ(fault.row, 0);
  deck::TextGrid empty = frmHydrographData().grdTable;
  EXPECT_EQ(HydrographScreen::loadTiQiArrays(T, Q, empty, false, &fault), 0);
  EXPECT_EQ(fault.row, 0);
}

// A time or discharge that is not a number, or a time not after the one before, is never read
// as some number: the conversion is refused, naming the row, and the screen stays as it was.
TEST_F(HydroScreenTest, ConvertRefusesAPointItCannotRead) {
  struct Case {
    std::vector<std::pair<std::string, std::string>> points;
    std::string message;
    int row;
  };
  const std::string tail = " The hydrograph was not converted.";
  const Case cases[] = {
      {{{"0", "0"}, {"1", "10"}, {"2.5", "25"}, {"abc", "7"}, {"4", "0"}},
       "Row 4 of the table: the time \"abc\" is not a number." + tail,
       4},
      {{{"0", "0"}, {"1", "7x"}},
       "Row 2 of the table: the discharge \"7x\" is not a number." + tail,
       2},
      {{{"0", "0"}, {" 1..5", "2"}},
       "Row 2 of the table: the time \"1..5\" is not a number." + tail,
       2},
      {{{"0", "0"}, {"1,5", "2"}},
       "Row 2 of the table: the time \"1,5\" is not a number." + tail,
       2},
      {{{"0", "0"}, {"2.5", "25"}, {"2", "7"}},
       "Row 3 of the table: the time 2 is not later than the time of row 2." + tail,
       3},
      {{{"0", "0"}, {"1", "5"}, {"1", "7"}},
       "Row 3 of the table: the time 1 is not later than the time of row 2." + tail,
       3},
      // An emptied row: the points after it, the peak among them, would be dropped.
      {{{"0", "12"}, {"0.25", "19"}, {"", ""}, {"1", "2080"}, {"2", "40"}},
       "Row 3 of the table: it is empty, and rows after it hold discharges up to row 5." + tail,
       3},
      {{{"0", "0"}, {"", "5"}}, "Row 2 of the table: the time is blank." + tail, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.message);
    f.varTable = frmHydrographData().varTable;
    f.grdTable = frmHydrographData().grdTable;
    SetVar(c.points);
    f.txtDesired = "1";
    f.txtConst = "0.5";
    f.grdTable.Set(1, 1, "keep");
    p.InputModified = false;
    ScreenOutcome out = s.cmdConvert_Click();
    ASSERT_TRUE(out.notice);
    EXPECT_EQ(out.notice->text, c.message);
    EXPECT_EQ(out.notice->title, "Data Check");
    EXPECT_TRUE(out.refused);
    EXPECT_EQ(out.focus, Focus::varTable);
    EXPECT_EQ(s.varCell, (CellPos{c.row, 0}));
    EXPECT_EQ(f.increment, Inc::optVariable);
    EXPECT_EQ(f.grdTable.Get(1, 1), "keep");
    EXPECT_EQ(f.txtConst, "0.5");
    EXPECT_FALSE(p.InputModified);
  }
}

// A discharge the resampling cannot read, or an emptied row that discharges follow, refuses
// the new increment: the step and the discharges stay, and the row is named.
TEST_F(HydroScreenTest, AChangedIncrementResamplesOnlyDischargesItCanRead) {
  struct Case {
    const char* third;
    std::string said;
  };
  const Case cases[] = {
      {"abc", "the discharge \"abc\" is not a number."},
      {"", "the discharge is blank, and rows after it hold discharges up to row 5."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.third);
    f.grdTable = frmHydrographData().grdTable;
    SetConst("1", {"0", "10", c.third, "5", "0"});
    s.PreviousIncrementText.clear();
    s.Activate();
    f.txtConst = "0.5";
    ScreenOutcome out = s.txtConst_Leave();
    ASSERT_TRUE(out.notice);
    EXPECT_EQ(out.notice->text,
              "Row 3 of the table: " + c.said + " The hydrograph was not resampled.");
    EXPECT_EQ(out.focus, Focus::grdTable);
    EXPECT_EQ(s.grdCell, (CellPos{3, 1}));
    // The step the times follow stays, and so do the discharges.
    EXPECT_EQ(f.txtConst, "1");
    EXPECT_EQ(Column(f.grdTable, 0, 1, 5), (V{"0", "1", "2", "3", "4"}));
    EXPECT_EQ(Column(f.grdTable, 1, 1, 6), (V{"0", "10", c.third, "5", "0", ""}));
  }
}

// Either grid's plot is refused at an emptied row that discharges follow, or a discharge that
// is not a number (drawn as 0 otherwise).
TEST_F(HydroScreenTest, PlotRefusesARowThatWouldLeaveDischargesOut) {
  struct Case {
    std::function<void()> fill;
    std::string said;
    Focus focus;
    CellPos cell;
  };
  const Case cases[] = {
      {[&] {
         SetConst("1", {"0", "10", "", "5", "0"});
         s.Activate();  // writes the time column
       },
       "Row 3 of the table: the discharge is blank, and rows after it hold discharges up to row 5.",
       Focus::grdTable, CellPos{3, 1}},
      {[&] {
         SetVar({{"0", "0"}, {"1", "n/a"}});
       },
       "Row 2 of the table: the discharge \"n/a\" is not a number.", Focus::varTable,
       CellPos{2, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.said);
    c.fill();
    const ScreenOutcome out = s.cmdPlot_Check();
    ASSERT_TRUE(out.notice);
    EXPECT_TRUE(out.refused);
    EXPECT_EQ(out.notice->text, c.said + " The hydrograph was not plotted.");
    EXPECT_EQ(out.focus, c.focus);
    EXPECT_EQ(c.focus == Focus::grdTable ? s.grdCell : s.varCell, c.cell);
  }
  // Whole tables plot.
  f.varTable.Set(2, 1, "7");
  EXPECT_FALSE(s.cmdPlot_Check().notice);
  f.increment = Inc::optConst;
  f.grdTable.Set(3, 1, "7");
  EXPECT_FALSE(s.cmdPlot_Check().notice);
}

TEST_F(HydroScreenTest, ConstantToVariableAndBack) {
  SetConst("1", {"0", "10", "0"});
  s.Activate();
  ScreenOutcome out = s.cmdConvert_Click();
  EXPECT_FALSE(out.notice);
  EXPECT_EQ(f.increment, Inc::optVariable);
  EXPECT_STREQ(s.convertCaption(), kConvertToConstant);
  EXPECT_EQ(f.txtDesired, "1");
  EXPECT_EQ(Column(f.varTable, 0, 1, 5), (V{"0", "1", "2", "3", "4"}));
  EXPECT_EQ(Column(f.varTable, 1, 1, 5), (V{"0", "10", "0", "", ""}));
  EXPECT_EQ(f.varTable.Get(5000, 0), "4999");
  EXPECT_TRUE(p.InputModified);

  f.txtDesired = "0.5";
  out = s.cmdConvert_Click();
  EXPECT_FALSE(out.notice);
  EXPECT_EQ(f.increment, Inc::optConst);
  EXPECT_STREQ(s.convertCaption(), kConvertToVariable);
  EXPECT_EQ(f.txtConst, "0.5");
  EXPECT_EQ(Column(f.grdTable, 0, 1, 5), (V{"0", ".5", "1", "1.5", "2"}));
  EXPECT_EQ(Column(f.grdTable, 1, 1, 6), (V{"0", "5", "10", "5", "0", ""}));
  // The variable grid keeps what it held.
  EXPECT_EQ(f.varTable.Get(2, 1), "10");
}

TEST_F(HydroScreenTest, VariableToConstantShiftsToZeroAndTruncatesAt5000) {
  SetVar({{"2", "0"}, {"3", "30"}, {"6", "0"}});
  f.txtDesired = "1";
  f.txtStartTime = "7";
  EXPECT_FALSE(s.cmdConvert_Click().notice);
  EXPECT_EQ(Column(f.grdTable, 0, 1, 5), (V{"0", "1", "2", "3", "4"}));
  EXPECT_EQ(Column(f.grdTable, 1, 1, 6), (V{"0", "30", "20", "10", "0", ""}));
  EXPECT_EQ(f.txtStartTime, "7");

  f.varTable = frmHydrographData().varTable;
  SetVar({{"0", "0"}, {"100", "100"}});
  f.txtDesired = "0.01";
  ScreenOutcome out = s.cmdConvert_Click();
  ASSERT_TRUE(out.notice);
  EXPECT_EQ(out.notice->text, "Too many points. Hydrograph truncated from  10001 to 5000 points.");
  EXPECT_EQ(out.notice->title, "Hydrograph Error");
  EXPECT_EQ(out.notice->icon, deck::MsgIcon::Exclamation);
  EXPECT_EQ(f.grdTable.Get(5000, 0), "49.99");
  EXPECT_EQ(f.grdTable.Get(5000, 1), "49.99");
  EXPECT_EQ(f.txtConst, "0.01");
}

// A conversion whose step misses the peak replaces the user's hydrograph with one that peaks
// lower: said, with both peaks (2500 x 6.5 / 6.6 = 2462.1 at 6.5 h) and both volumes.
TEST_F(HydroScreenTest, ConvertingSaysWhatTheStepCutOff) {
  SetVar({{"0", "0"}, {"6.6", "2500"}, {"12", "0"}});
  f.txtDesired = "0.25";
  ScreenOutcome out = s.cmdConvert_Click();
  ASSERT_TRUE(out.notice);
  EXPECT_EQ(out.notice->text,
            "The inflow hydrograph, resampled to an even time step of 0.25 hours on this screen, "
            "peaks at 2462.1 cfs at 6.50 hours and holds 1239 acre-feet; as given it peaks at "
            "2500.0 cfs at 6.60 hours and holds 1240 acre-feet. A smaller time step keeps more "
            "of its shape.");
  EXPECT_EQ(out.notice->icon, deck::MsgIcon::Information);
  EXPECT_EQ(f.grdTable.Get(27, 1), "2462.12121");
  // A step whose points hold the hydrograph's own says nothing.
  SetVar({{"0", "0"}, {"6.5", "2500"}, {"12", "0"}});
  EXPECT_FALSE(s.cmdConvert_Click().notice);
}

TEST_F(HydroScreenTest, ConvertEdgeCases) {
  // An empty variable grid gives one point of discharge 0 (row 1's time
  // "0" alone is no point).
  SetConst("", {"4", "5"});
  f.increment = Inc::optVariable;
  f.txtDesired = "2";
  EXPECT_FALSE(s.cmdConvert_Click().notice);
  EXPECT_EQ(Column(f.grdTable, 1, 1, 3), (V{"0", "", ""}));
  EXPECT_EQ(f.txtConst, "2");

  // One point stays that point.
  f.increment = Inc::optVariable;
  SetVar({{"0", "12.5"}});
  EXPECT_FALSE(s.cmdConvert_Click().notice);
  EXPECT_EQ(Column(f.grdTable, 1, 1, 2), (V{"12.5", ""}));

  // A blank, zero or non-numeric final increment converts nothing.
  for (const char* bad : {"", "0", ".", "-1", "x"}) {
    SCOPED_TRACE(bad);
    SetVar({{"0", "1"}, {"1", "2"}});
    f.txtDesired = bad;
    f.grdTable.Set(1, 1, "keep");
    p.InputModified = false;
    ScreenOutcome out = s.cmdConvert_Click();
    ASSERT_TRUE(out.notice);
    EXPECT_EQ(out.notice->text, "Time increment must greater than 0.");
    EXPECT_EQ(out.notice->title, "Data Check");
    EXPECT_EQ(f.increment, Inc::optVariable);
    EXPECT_EQ(f.grdTable.Get(1, 1), "keep");
    EXPECT_FALSE(p.InputModified);
  }

  // A step below the resampler's smallest is raised and shown.
  SetVar({{"0", "1"}, {"0.009", "2"}});
  f.txtDesired = "0.0001";
  EXPECT_FALSE(s.cmdConvert_Click().notice);
  EXPECT_EQ(f.txtConst, "0.0009");
  EXPECT_EQ(f.grdTable.Get(2, 0), ".0009");
}

TEST_F(HydroScreenTest, TrimKeepsOneZeroAfterTheLastFlow) {
  SetVar({{"0", "0"}, {"1", "5"}, {"2", "10"}, {"3", "3"}, {"4", "0"}, {"5", "0"}, {"6", "0"}});
  for (int r = 1; r <= 7; ++r) {
    f.grdTable.Set(r, 0, f.varTable.Get(r, 0));
    f.grdTable.Set(r, 1, f.varTable.Get(r, 1));
  }
  s.trimHydrographTable();
  EXPECT_EQ(Column(f.varTable, 1, 1, 7), (V{"0", "5", "10", "3", "0", "", ""}));
  EXPECT_EQ(Column(f.varTable, 0, 5, 7), (V{"4", "", ""}));
  EXPECT_EQ(Column(f.grdTable, 1, 1, 7), (V{"0", "5", "10", "3", "0", "", ""}));
  EXPECT_EQ(Column(f.grdTable, 0, 6, 7), (V{"", ""}));

  // No flow at all: every row down to the lowest zero is emptied.
  f.varTable = frmHydrographData().varTable;
  SetVar({{"0", "0"}, {"1", "0"}});
  s.trimHydrographTable();
  EXPECT_EQ(Column(f.varTable, 1, 1, 2), (V{"", ""}));
}

TEST_F(HydroScreenTest, IncrementEditRelabelsOrResamples) {
  SetConst("0.25", {"1", "2"});
  s.Activate();
  EXPECT_EQ(Column(f.grdTable, 0, 1, 4), (V{"0", ".25", ".5", ".75"}));
  EXPECT_EQ(s.PreviousIncrementText, "0.25");

  // First increment typed into an empty box: only the times are relabelled.
  SetConst("", {"0", "10", "0"});
  s.Activate();
  EXPECT_EQ(s.PreviousIncrementText, "");
  f.txtConst = "1";
  EXPECT_FALSE(s.txtConst_Leave().notice);
  EXPECT_EQ(Column(f.grdTable, 0, 1, 3), (V{"0", "1", "2"}));
  EXPECT_EQ(Column(f.grdTable, 1, 1, 4), (V{"0", "10", "0", ""}));

  // A changed increment resamples: 1 to 0.5 doubles the points.
  f.txtConst = "0.5";
  s.txtConst_Leave();
  EXPECT_EQ(Column(f.grdTable, 1, 1, 6), (V{"0", "5", "10", "5", "0", ""}));
  EXPECT_EQ(Column(f.grdTable, 0, 1, 5), (V{"0", ".5", "1", "1.5", "2"}));

  // Unchanged: no resampling (a hand edit survives).
  f.grdTable.Set(2, 1, "7");
  s.txtConst_Leave();
  EXPECT_EQ(f.grdTable.Get(2, 1), "7");

  // Changed back: resampled again.
  f.txtConst = "1";
  s.txtConst_Leave();
  EXPECT_EQ(Column(f.grdTable, 1, 1, 4), (V{"0", "10", "0", ""}));
  EXPECT_EQ(s.PreviousIncrementText, "1");
}

TEST_F(HydroScreenTest, TimeColumnFollowsTheIncrementAfterAConversion) {
  // After converting to constant steps the increment box and the time column
  // agree; typing the increment of the last activation again resamples.
  SetConst("1", {"0", "10", "0"});
  s.Activate();
  s.cmdConvert_Click();
  f.txtDesired = "0.5";
  s.cmdConvert_Click();
  f.txtConst = "1";
  s.txtConst_Leave();
  EXPECT_EQ(Column(f.grdTable, 1, 1, 4), (V{"0", "10", "0", ""}));
  EXPECT_EQ(Column(f.grdTable, 0, 1, 3), (V{"0", "1", "2"}));
}

TEST_F(HydroScreenTest, LeavingChecks) {
  struct Case {
    const char* text;
    const char* message;  // "" for none
    const char* after;
  };
  const Case incCases[] = {
      {"0", "Constant time increment must greater than 0.", ""},
      {"-", "Constant time increment must greater than 0.", ""},
      {"..", "Constant time increment must greater than 0.", ""},
      {"0.5", "", "0.5"},
      {"1.5x", "", "1.5x"},
      {"", "", ""},
  };
  for (const Case& c : incCases) {
    SCOPED_TRACE(c.text);
    f.txtConst = c.text;
    s.PreviousIncrementText.clear();
    ScreenOutcome out = s.txtConst_Leave();
    EXPECT_EQ(out.notice ? out.notice->text : "", c.message);
    if (out.notice) {
      EXPECT_EQ(out.notice->title, "Data Check");
    }
    EXPECT_EQ(f.txtConst, c.after);
  }
  EXPECT_EQ(f.grdTable.Get(2, 0), "1.5");  // the 1.5x increment labelled the times

  const Case desCases[] = {
      {"0", "Time increment must greater than 0.", ""},
      {"0.25", "", "0.25"},
      {"", "", ""},
  };
  for (const Case& c : desCases) {
    f.txtDesired = c.text;
    ScreenOutcome out = s.txtDesired_Leave();
    EXPECT_EQ(out.notice ? out.notice->text : "", c.message);
    EXPECT_EQ(f.txtDesired, c.after);
  }

  f.txtTitle = std::string(40, 'T');
  EXPECT_FALSE(s.txtTitle_Leave().notice);
  f.txtTitle = std::string(41, 'T');
  ScreenOutcome out = s.txtTitle_Leave();
  ASSERT_TRUE(out.notice);
  EXPECT_EQ(out.notice->text, "Title cannot exceed 40 characters.");
  EXPECT_EQ(f.txtTitle, "");
}

TEST_F(HydroScreenTest, EnterInTheBoxes) {
  SetConst("", {"1"});
  f.txtConst = "2";
  EXPECT_FALSE(s.IncrementBoxKey(13));
  EXPECT_TRUE(s.EnterPressed);
  ScreenOutcome out = s.txtConst_Leave();
  EXPECT_EQ(out.focus, Focus::grdTable);
  EXPECT_FALSE(s.EnterPressed);
  EXPECT_EQ(f.grdTable.Get(3, 0), "4");

  // A refused value keeps the focus in the box and does not relabel at 0.
  f.txtConst = "0";
  s.IncrementBoxKey(13);
  out = s.txtConst_Leave();
  EXPECT_TRUE(out.notice);
  EXPECT_EQ(out.focus, Focus::None);
  out = s.txtConst_Leave();  // the focus really leaves afterwards
  EXPECT_FALSE(out.notice);
  EXPECT_EQ(f.grdTable.Get(3, 0), "4");

  s.IncrementBoxKey(13);
  s.varCell = {7, 0};
  f.txtDesired = "1";
  out = s.txtDesired_Leave();
  EXPECT_EQ(out.focus, Focus::varTable);
  EXPECT_EQ(s.varCell, (CellPos{1, 1}));

  s.TitleKey(13, 0, 0);
  s.grdCell = {9, 1};
  out = s.txtTitle_Leave();
  EXPECT_EQ(out.focus, Focus::txtConst);
  EXPECT_EQ(s.grdCell, (CellPos{1, 1}));
  f.increment = Inc::optVariable;
  s.TitleKey(13, 0, 0);
  EXPECT_EQ(s.txtTitle_Leave().focus, Focus::txtDesired);
}

TEST_F(HydroScreenTest, KeyFiltersOfTheBoxes) {
  for (int k : {int('0'), int('9'), int('.'), 8}) EXPECT_TRUE(s.IncrementBoxKey(k)) << k;
  for (int k : {int('-'), int('e'), int(' '), int('+')}) EXPECT_FALSE(s.IncrementBoxKey(k)) << k;
  EXPECT_TRUE(s.TitleKey('a', 9, 0));
  EXPECT_FALSE(s.TitleKey('a', 10, 0));
  EXPECT_TRUE(s.TitleKey('a', 10, 3));
  EXPECT_TRUE(s.TitleKey(8, 40, 0));
  EXPECT_TRUE(p.InputModified);
}

TEST_F(HydroScreenTest, DrawdownFollowsTheBreachAnalysis) {
  using B = deck::frmProjectInformation::Breach;
  p.frmProjectInformation.breach = B::optBreachAnalysis;
  f.chk10daydrawdown = 1;
  s.Load();
  EXPECT_FALSE(s.drawdownVisible());
  EXPECT_EQ(f.chk10daydrawdown, 0);
  f.chk10daydrawdown = 1;
  s.Activate();
  EXPECT_EQ(f.chk10daydrawdown, 0);
  EXPECT_TRUE(p.InputModified);

  p.frmProjectInformation.breach = B::optNoBreachAnalysis;
  p.InputModified = false;
  s.chk10daydrawdown_Click(true);
  EXPECT_TRUE(p.InputModified);
  s.Activate();
  EXPECT_TRUE(s.drawdownVisible());
  EXPECT_TRUE(s.drawdownFieldsEnabled());
  s.chk10daydrawdown_Click(false);
  EXPECT_FALSE(s.drawdownFieldsEnabled());
}

TEST_F(HydroScreenTest, EditMenuRowsAndCells) {
  // Delete Row in a full variable grid: rows shift up to row 4999, row 5000 keeps its cells.
  f.increment = Inc::optVariable;
  for (int r = 1; r <= 5000; ++r) {
    f.varTable.Set(r, 0, "t" + std::to_string(r));
    f.varTable.Set(r, 1, "q" + std::to_string(r));
  }
  s.varCell = {2, 1};
  s.mnuDeleteRow_Click();
  EXPECT_EQ(Column(f.varTable, 0, 1, 3), (V{"t1", "t3", "t4"}));
  EXPECT_EQ(Column(f.varTable, 1, 1, 3), (V{"q1", "q3", "q4"}));
  EXPECT_EQ(Column(f.varTable, 0, 4998, 5000), (V{"t4999", "", "t5000"}));
  EXPECT_EQ(Column(f.varTable, 1, 4998, 5000), (V{"q4999", "", "q5000"}));
  EXPECT_TRUE(p.InputModified);

  // Insert Row pushes the row down; the text of row 4999 is lost.
  s.mnuInsertRow_Click();
  EXPECT_EQ(Column(f.varTable, 0, 1, 3), (V{"t1", "", "t3"}));
  EXPECT_EQ(Column(f.varTable, 1, 4999, 5000), (V{"q4999", "q5000"}));

  // Cells: the current column only.
  s.mnuDeleteCell_Click();
  EXPECT_EQ(Column(f.varTable, 1, 2, 3), (V{"q3", "q4"}));
  EXPECT_EQ(Column(f.varTable, 0, 2, 3), (V{"", "t3"}));
  s.mnuInsertCell_Click();
  EXPECT_EQ(Column(f.varTable, 1, 2, 3), (V{"", "q3"}));

  // Constant grid: column 1 only; the cell entries need the discharge column.
  SetConst("1", {"a", "b", "c"});
  s.setRowNum(1);
  s.grdCell = {1, 1};
  s.mnuDeleteRow_Click();
  EXPECT_EQ(Column(f.grdTable, 1, 1, 3), (V{"b", "c", ""}));
  EXPECT_EQ(Column(f.grdTable, 0, 1, 3), (V{"0", "1", "2"}));
  s.grdCell = {1, 0};
  s.mnuDeleteCell_Click();
  s.mnuInsertCell_Click();
  EXPECT_EQ(Column(f.grdTable, 1, 1, 2), (V{"b", "c"}));
  s.mnuInsertRow_Click();
  EXPECT_EQ(Column(f.grdTable, 1, 1, 3), (V{"", "b", "c"}));
}

TEST_F(HydroScreenTest, ModeButtons) {
  EXPECT_EQ(s.optVariable_Click(), Focus::txtDesired);
  EXPECT_TRUE(p.InputModified);
  EXPECT_STREQ(s.convertCaption(), kConvertToConstant);
  EXPECT_EQ(s.optConst_Click(), Focus::txtConst);
  EXPECT_STREQ(s.convertCaption(), kConvertToVariable);
}

}  // namespace
}  // namespace orvane::inputspillway
