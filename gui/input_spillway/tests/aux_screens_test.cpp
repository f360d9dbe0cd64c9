/*
 * Drives the count, profile and rating screens of the auxiliary spillways without windows: a test
 * fills a deck::Project, calls the handlers a window would call, and reads back the screen's state
 * and the project. Load comes first; on the profile and rating screens Activate then shows the
 * current spillway. Grid cells are written straight into the project's grids, and GridEdited tells
 * the profile screen to store them in the record. Two tests also build the control deck, to check
 * that the project's state reaches its cards.
 */
#include "gui/input_spillway/aux_screens.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "deck/control_deck.h"
#include "deck/project.h"
#include "deck/ui_port.h"

namespace orvane::inputspillway {
namespace {

using Kinds = deck::frmAuxSpillways;
using In = Kinds::InputType;
using An = Kinds::Analysis;

// ---------------------------------------------------------------------------
// Count and kinds.

TEST(AuxCount, RowUpdateByComboText) {
  deck::Project p;
  AuxSpillwaysScreen s(p);
  s.Load();
  EXPECT_EQ(s.enabledRows, 0);
  EXPECT_EQ(s.nextCaption, kNextScreen);
  struct Case {
    const char* text;
    int rows;
    const char* caption;
  };
  const Case cases[] = {
      {"0", 0, "&Run Simulation"}, {"2", 2, "&Next Screen"}, {"3", 3, "&NextScreen"},
      {"7", 3, "&NextScreen"},  // any other text leaves rows and caption
      {"1", 1, "&Next Screen"},    {"", 1, "&Next Screen"},
  };
  // One screen runs through the cases in order, since some results depend on the case before: "7"
  // after "3" leaves 3 rows and "&NextScreen", and "" after "1" leaves 1 row and "&Next Screen".
  for (const Case& c : cases) {
    s.cmbAuxSpillways_Change(c.text);
    EXPECT_EQ(s.enabledRows, c.rows) << c.text;
    EXPECT_EQ(s.nextCaption, c.caption) << c.text;
  }
  s.cmbAuxSpillways_Change("0");
  EXPECT_FALSE(s.EnterGoesToLabel());
  s.cmbAuxSpillways_Change("1");
  EXPECT_TRUE(s.EnterGoesToLabel());
}

TEST(AuxCount, LoadShowsTheParsedCount) {
  deck::Project p;
  p.frmAuxSpillways.cmbAuxSpillways = "3";
  AuxSpillwaysScreen s(p);
  s.Load();
  EXPECT_EQ(s.enabledRows, 3);
  EXPECT_FALSE(p.InputModified);
}

// Next checks in a fixed order: the count text, then that the labels within the count are filled,
// and last that they differ. {"A", "A", ""} with a count of 3 therefore reports the empty label,
// not the equal pair. Case and blanks matter in the comparison, so "Main" differs from "main" and
// from "Main ".
TEST(AuxCount, CountAndLabelChecks) {
  struct Case {
    const char* count;
    std::vector<std::string> labels;
    const char* message;  // "" passes
    const char* title;
    int countAfter;  // AuxSpillwayCount after Next (-1 unchanged)
  };
  const Case cases[] = {
      {"Select", {"A"}, kSelectCount, kInputDataTitle, -1},
      {"4", {"A", "B", "C"}, kSelectCount, kInputDataTitle, -1},
      {"x", {"A"}, kSelectCount, kInputDataTitle, -1},
      {" 1", {"A"}, kSelectCount, kInputDataTitle, -1},
      {"0", {"", "", ""}, "", "", 0},
      {"1", {""}, kEnterLabel, kInputDataTitle, 1},
      {"1", {"", "", "C"}, kEnterLabel, kInputDataTitle, 1},
      {"1", {"Main", "", ""}, "", "", 1},
      {"2", {"Main", "main"}, "", "", 2},
      {"2", {"Main", "Main"}, kDistinctLabels, kInputErrorTitle, 2},
      {"2", {"Main", ""}, kEnterLabels, kInputDataTitle, 2},
      {"2", {"Main", "Main "}, "", "", 2},
      {"2", {"  ", "Main"}, "", "", 2},   // blanks are a label
      {"2", {"A", "B", "A"}, "", "", 2},  // label 3 beyond the count
      {"3", {"A", "B", "A"}, kDistinctLabels, kInputErrorTitle, 3},
      {"3", {"A", "A", ""}, kEnterLabels, kInputDataTitle, 3},
      {"3", {"A", "B", "B"}, kDistinctLabels, kInputErrorTitle, 3},
      {"3", {"A", "B", "C"}, "", "", 3},
  };
  for (const Case& c : cases) {
    deck::Project p;
    // Both start at 2 so that a refused Next can be told from one that moved on: a refusal leaves
    // CurrentSpillway at 2, while moving to the profile screen sets it to 0. A countAfter of -1
    // expects the count of 2 given here.
    p.AuxSpillwayCount = 2;
    p.CurrentSpillway = 2;
    AuxSpillwaysScreen s(p);
    s.Load();
    s.cmbAuxSpillways_Change(c.count);
    for (std::size_t i = 0; i < c.labels.size(); ++i) s.SetLabel(static_cast<int>(i), c.labels[i]);
    const CountNextOutcome out = s.cmdNext_Click();
    const std::string what = std::string(c.count) + " " + c.labels[0];
    if (*c.message) {
      ASSERT_TRUE(out.notice) << what;
      EXPECT_EQ(out.notice->text, c.message) << what;
      EXPECT_EQ(out.notice->title, c.title) << what;
      EXPECT_EQ(out.notice->icon, deck::MsgIcon::Exclamation);
      EXPECT_FALSE(out.step) << what;
      EXPECT_EQ(p.CurrentSpillway, 2) << what;
    } else {
      EXPECT_FALSE(out.notice) << what << ": " << out.notice->text;
      ASSERT_TRUE(out.step) << what;
      if (c.countAfter == 0) {
        EXPECT_EQ(out.step->screen, AuxScreen::Run);
      } else {
        EXPECT_EQ(out.step->screen, AuxScreen::Profile);
        EXPECT_EQ(p.CurrentSpillway, 0);
      }
    }
    EXPECT_EQ(p.AuxSpillwayCount, c.countAfter < 0 ? 2 : c.countAfter) << what;
  }
}

// The count the box shows is the project's at once, whichever way the page is left: the deck
// built then (saved, checked, run) holds that many spillways.
TEST(AuxCount, TheBoxSetsTheCountTheDeckHolds) {
  deck::Project p;
  p.AuxSpillwayCount = 2;
  p.frmAuxSpillways.cmbAuxSpillways = "2";
  p.frmAuxSpillways.txtsway = {"EAST", "WEST", ""};
  AuxSpillwaysScreen s(p);
  s.Load();
  // Rebuilds the deck from the project's present state and counts its ASSURFACE cards. The ++at
  // moves the search past the hit just counted; without it find would return the same position
  // forever.
  const auto spillwayCards = [&p] {
    deck::RecordingUi ui;
    EXPECT_TRUE(
        deck::BuildControlDeck(p, "/nonexistent/x.OVC", ui, deck::ListingPlaceholder::Skip));
    int n = 0;
    for (std::size_t at = 0; (at = p.ControlDeckText.find("ASSURFACE ", at)) != std::string::npos;
         ++at)
      ++n;
    return n;
  };
  ASSERT_EQ(spillwayCards(), 2);
  const struct {
    const char* text;
    int count;
  } cases[] = {{"1", 1}, {"Select", 1}, {"7", 1}, {"2", 2}, {"0", 0}};
  for (const auto& c : cases) {
    s.cmbAuxSpillways_Change(c.text);
    EXPECT_EQ(p.AuxSpillwayCount, c.count) << c.text;
    EXPECT_EQ(spillwayCards(), c.count) << c.text;
  }
}

TEST(AuxCount, ChangesMarkTheInputModified) {
  deck::Project p;
  AuxSpillwaysScreen s(p);
  s.Load();
  // These two calls give row 0 the values it already has, which is no edit. The later calls bring
  // real changes, with the flag cleared in between so that one setter cannot hide behind another.
  s.SetLabel(0, "");
  s.SetInputType(0, In::optProfile);
  EXPECT_FALSE(p.InputModified);
  s.SetAnalysis(1, An::optVexa);
  EXPECT_TRUE(p.InputModified);
  p.InputModified = false;
  s.SetInputType(2, In::optRating);
  EXPECT_TRUE(p.InputModified);
  p.InputModified = false;
  s.cmbAuxSpillways_Change("2");
  EXPECT_TRUE(p.InputModified);
  EXPECT_EQ(p.frmAuxSpillways.cmbAuxSpillwaysListIndex, 2);
}

// ---------------------------------------------------------------------------
// Profile screen.

class ProfileTest : public ::testing::Test {
 protected:
  // p is declared first because members are built in declaration order and both s and rec0 are
  // initialized from it. rec0 is an alias of the project's first record, so a test sees at once
  // what the screen stores.
  deck::Project p;
  AuxProfileScreen s{p};
  deck::AuxSpillwayRecord& rec0 = p.AuxSpillwayRecords[0];

  void SetUp() override {
    p.AuxSpillwayCount = 2;
    p.frmAuxSpillways.txtsway = {"EAST", "WEST", ""};
    p.frmAuxSpillways.analysis[0] = An::optVexa;
    s.Load();
    s.windowVisible = true;
  }
  // Both grids belong to the project, so a test can write a cell as the window's grid would.
  // GridEdited then reports the change to the screen, with 1 for the conditions grid and 2 for the
  // profile.
  const deck::TextGrid& cond() { return p.frmAuxSpillwayProfile.grdCond; }
  deck::TextGrid& prof() { return p.frmAuxSpillwayProfile.grdProfile; }
};

TEST_F(ProfileTest, ReachStationsFollowTheProfile) {
  // Reach c runs from station c to station c + 1, shown in rows 0 and 1 of column c. Stations 0,
  // 50 and 120 give 0 to 50 and 50 to 120; reach 3 has a start but no end, so both its cells stay
  // empty.
  rec0.Profile[0][0] = "0";
  rec0.Profile[0][1] = " 50";
  rec0.Profile[0][2] = "120";
  s.Activate();
  EXPECT_EQ(s.view.caption, "Auxiliary Spillway Properties: EAST");
  EXPECT_EQ(cond().Get(0, 1), "0");
  EXPECT_EQ(cond().Get(1, 1), "50");
  EXPECT_EQ(cond().Get(0, 2), " 50");  // untrimmed
  EXPECT_EQ(cond().Get(1, 2), "120");
  for (int c = 3; c <= 20; ++c) {
    EXPECT_EQ(cond().Get(0, c), "");
    EXPECT_EQ(cond().Get(1, c), "");
  }
  EXPECT_EQ(prof().Get(0, 21), "21");
  // Typing a fourth station shows reach 3 when the grid loses the focus.
  prof().Set(1, 4, "200");
  s.GridEdited(2);
  EXPECT_EQ(rec0.Profile[0][3], "200");
  s.grdProfile_LostFocus();
  EXPECT_EQ(cond().Get(0, 3), "120");
  EXPECT_EQ(cond().Get(1, 3), "200");
}

TEST_F(ProfileTest, ModeTable) {
  struct Case {
    An analysis;
    int rows, height;
    const char* topsoil;
    std::array<bool, 6> visible;
    bool barriers;
  };
  const Case cases[] = {
      {An::optVexa,
       6,
       1900,
       "Topsoil Fill Depth, Feet:",
       {true, true, true, true, true, true},
       true},
      {An::optStability,
       5,
       1660,
       "Diameter of Surface Material, In.:",
       {true, true, false, false, false, false},
       false},
      // None: captions and barrier frames keep what the previous mode gave.
      {An::optNone,
       3,
       1180,
       "Diameter of Surface Material, In.:",
       {true, true, false, false, false, false},
       false},
  };
  // The order of the cases is part of the test: optNone comes right after optStability, so the
  // topsoil caption and the hidden barrier frames expected of it are the ones left over from
  // there.
  for (const Case& c : cases) {
    p.frmAuxSpillways.analysis[0] = c.analysis;
    s.Activate();
    EXPECT_EQ(s.view.condRows, c.rows);
    EXPECT_EQ(s.view.condHeight, c.height);
    EXPECT_EQ(s.view.topsoilCaption, c.topsoil);
    EXPECT_EQ(s.view.tabVisible, c.visible);
    EXPECT_EQ(s.view.barrierFramesVisible, c.barriers);
    EXPECT_FALSE(s.view.materialGridVisible);
  }
  p.frmAuxSpillways.analysis[0] = An::optVexa;
  s.Activate();
  EXPECT_EQ(s.view.tabEnabled, (std::array<bool, 6>{true, true, true, true, false, false}));
  s.SetTab(2);
  EXPECT_TRUE(s.view.materialGridVisible);
  s.SetTab(1);
  EXPECT_FALSE(s.view.materialGridVisible);
}

TEST_F(ProfileTest, HiddenRowsAndPointsKeepTheirValues) {
  // Fills 100 points and reaches, far more than the 21 points and 20 reaches of the screen, with
  // condition texts that tell their own place: "3.19" is condition row 3 at index 19.
  for (int k = 0; k < 100; ++k) {
    rec0.Profile[0][k] = std::to_string(k * 10);
    rec0.Profile[1][k] = std::to_string(500 - k);
    for (int r = 0; r < 4; ++r) rec0.Conditions[r][k] = std::to_string(r) + "." + std::to_string(k);
  }
  const deck::AuxSpillwayRecord before = rec0;
  p.frmAuxSpillways.analysis[0] = An::optStability;  // root depths hidden
  s.Activate();
  prof().Set(2, 1, "499");
  s.GridEdited(2);
  p.frmAuxSpillwayProfile.grdCond.Set(5, 1, "typed into a hidden row");
  s.GridEdited(1);
  s.cmdHome_Click();  // stores and empties the window
  deck::AuxSpillwayRecord expect = before;
  // The one difference allowed is the cell typed in sight: grid row 2, column 1 is Profile[1][0].
  // Comparing whole records also covers points 22 to 100 and the hidden root depths.
  expect.Profile[1][0] = "499";
  EXPECT_EQ(rec0, expect);
  // Back to Integrity: the root depths reappear.
  p.frmAuxSpillways.analysis[0] = An::optVexa;
  s.Activate();
  // Condition row r sits in grid row r + 2, below the two reach headings, and index k in column k
  // + 1, so (5, 20) shows Conditions[3][19].
  EXPECT_EQ(cond().Get(5, 20), "3.19");
  EXPECT_EQ(prof().Get(1, 21), "200");
}

TEST_F(ProfileTest, InsertAndDeleteColumnOfAFullProfile) {
  for (int k = 0; k < 25; ++k) {
    rec0.Profile[0][k] = std::to_string(100 + k);
    rec0.Profile[1][k] = std::to_string(900 + k);
  }
  // Reach k's retardance "R k" and, hidden in the stability mode, its root depth "D k".
  for (int k = 0; k < 20; ++k) {
    rec0.Conditions[0][k] = "R" + std::to_string(k + 1);
    rec0.Conditions[3][k] = "D" + std::to_string(k + 1);
  }
  s.Activate();
  s.Grid_Click(2);
  s.profileCell = {2, 5};
  s.mnuInsertColumn_Click();
  for (int c = 1; c <= 21; ++c) {
    // Points 1 to 4 keep 100 to 103, column 5 is empty, and columns 6 to 21 hold 104 to 119.
    // Station 120, the last in sight before, is pushed out and does not move on to point 22.
    const std::string st = c < 5 ? std::to_string(99 + c) : c == 5 ? "" : std::to_string(98 + c);
    EXPECT_EQ(prof().Get(1, c), st) << c;
    const std::string el = c < 5 ? std::to_string(899 + c) : c == 5 ? "" : std::to_string(898 + c);
    EXPECT_EQ(prof().Get(2, c), el) << c;
  }
  // Reach 4 now ends at the empty point and stays empty; reach 5 starts
  // there and ends at the former point 5.
  EXPECT_EQ(cond().Get(1, 3), "103");
  EXPECT_EQ(cond().Get(0, 4), "");
  EXPECT_EQ(cond().Get(1, 4), "");
  EXPECT_EQ(cond().Get(0, 5), "");
  EXPECT_EQ(cond().Get(1, 5), "104");
  EXPECT_EQ(cond().Get(0, 6), "104");
  // The surface conditions go with their reaches: reach 5 is new and empty, the reaches after
  // it keep their own conditions (reach 6 holds what reach 5 held), every row alike.
  for (int c = 1; c <= 20; ++c) {
    const std::string k = c < 5 ? std::to_string(c) : c == 5 ? "" : std::to_string(c - 1);
    EXPECT_EQ(cond().Get(2, c), k.empty() ? "" : "R" + k) << c;
    EXPECT_EQ(cond().Get(5, c), k.empty() ? "" : "D" + k) << c;
  }
  // The record takes the 21 points at once; points 22 on are the deck's.
  EXPECT_EQ(rec0.Profile[0][20], "119");
  EXPECT_EQ(rec0.Profile[0][21], "121");
  EXPECT_TRUE(p.InputModified);

  // The selected cell is still in column 5, so this removes the empty point again. Columns 5 to 20
  // return to 104 to 119, but column 21 stays empty: the 120 pushed out by the insertion is not
  // brought back.
  s.mnuDeleteColumn_Click();
  for (int c = 1; c <= 20; ++c) EXPECT_EQ(prof().Get(1, c), std::to_string(99 + c));
  EXPECT_EQ(prof().Get(1, 21), "");
  // Deleting the point merges reach 5 into reach 4: the later reaches move back with it.
  for (int c = 1; c <= 19; ++c) EXPECT_EQ(cond().Get(2, c), "R" + std::to_string(c)) << c;

  // On the conditions grid the cell and column entries do nothing.
  s.Grid_Click(1);
  s.condCell = {2, 1};
  p.frmAuxSpillwayProfile.grdCond.Set(2, 1, "5.6");
  s.mnuInsertColumn_Click();
  s.mnuInsertCell_Click();
  EXPECT_EQ(cond().Get(2, 1), "5.6");
}

// The paste rule follows the key filter: digits and a decimal point pass, and so does an empty
// text, while a sign, a letter, an exponent, a blank or a line break makes the whole text fail.
TEST(ProfileSlopeBoxes, APastePassesWhenTypingItWould) {
  for (const char* text : {"", "3", "2.5", "0.75"})
    EXPECT_TRUE(AuxProfileScreen::SlopeBoxTakes(text)) << text;
  for (const char* text : {"-2", "abc", "1e5", " 3", "3\n"})
    EXPECT_FALSE(AuxProfileScreen::SlopeBoxTakes(text)) << text;
}

TEST_F(ProfileTest, SideSlopeAndBottomWidthChecks) {
  rec0.BottomWidth = "-2";  // read from a deck
  s.Activate();
  EXPECT_EQ(s.page.txtBottom, "-2");
  // "-" and Ctrl+V cannot be typed.
  for (int key : {int{'-'}, 22, int{'a'}, int{' '}}) {
    const auto k = s.SlopeKey(SlopeBox::txtBottom, key);
    EXPECT_FALSE(k.accepted);
    EXPECT_TRUE(k.beep);
  }
  EXPECT_FALSE(p.InputModified);
  const auto leave = s.Slope_Leave(SlopeBox::txtBottom);
  ASSERT_TRUE(leave.notice);
  EXPECT_EQ(leave.notice->text, "Bottom Width must be greater than or equal to 0.");
  EXPECT_EQ(leave.notice->title, "Data Check");
  EXPECT_EQ(s.page.txtBottom, "");
  EXPECT_EQ(rec0.BottomWidth, "");

  for (int key : {int{'1'}, int{'.'}, kKeyBackspace}) {
    const auto k = s.SlopeKey(SlopeBox::txtSide, key);
    EXPECT_TRUE(k.accepted);
    EXPECT_FALSE(k.beep);
  }
  EXPECT_TRUE(p.InputModified);

  // Enter runs the check at once and moves on.
  s.SetText(&ProfilePage::txtSide, "3");
  // Enter is not accepted as a character, but it does not beep either: it runs the leave check and
  // names the next stop, from txtSide to txtBottom and from there to cmdNext.
  auto k = s.SlopeKey(SlopeBox::txtSide, kKeyEnter);
  EXPECT_FALSE(k.accepted);
  EXPECT_FALSE(k.beep);
  EXPECT_FALSE(k.notice);
  EXPECT_EQ(k.focus, ProfileFocus::txtBottom);
  s.SetText(&ProfilePage::txtBottom, "60");
  k = s.SlopeKey(SlopeBox::txtBottom, kKeyEnter);
  EXPECT_EQ(k.focus, ProfileFocus::cmdNext);
  EXPECT_EQ(rec0.SideSlope, "3");
  EXPECT_EQ(rec0.BottomWidth, "60");
  // Enter on a negative value: the message, no move, and a later departure
  // of the focus moves nothing either.
  s.SetText(&ProfilePage::txtSide, "-.5");
  k = s.SlopeKey(SlopeBox::txtSide, kKeyEnter);
  ASSERT_TRUE(k.notice);
  EXPECT_EQ(k.notice->text, "Side Slope Ratio must be greater than or equal to 0.");
  EXPECT_EQ(k.focus, ProfileFocus::None);
  EXPECT_EQ(s.Slope_Leave(SlopeBox::txtSide).focus, ProfileFocus::None);
  // Text that does not begin with a number counts as 0.
  s.SetText(&ProfilePage::txtSide, "x-1");
  EXPECT_FALSE(s.Slope_Leave(SlopeBox::txtSide).notice);
}

TEST_F(ProfileTest, FillOptionsEnableTheirTabs) {
  s.Activate();
  s.FillOption_Click(0, FillChoice::External);
  EXPECT_TRUE(s.view.tabEnabled[4]);
  EXPECT_FALSE(s.view.tabEnabled[5]);
  EXPECT_TRUE(rec0.FillExternal[0]);
  EXPECT_FALSE(rec0.FillNone[0]);
  EXPECT_TRUE(p.InputModified);
  s.FillOption_Click(0, FillChoice::None);
  EXPECT_FALSE(s.view.tabEnabled[4]);
  EXPECT_TRUE(rec0.FillNone[0]);
  s.FillOption_Click(1, FillChoice::InPlace);
  s.SetMaterNum(1, "2");
  EXPECT_TRUE(rec0.FillInPlace[1]);
  EXPECT_EQ(rec0.FillMaterial[1], "2");
  // The record's external fill enables the tab at the next showing.
  p.AuxSpillwayRecords[1].FillExternal = {false, true};
  p.AuxSpillwayRecords[1].FillNone = {true, false};
  p.frmAuxSpillways.analysis[1] = An::optVexa;
  p.CurrentSpillway = 1;
  s.Activate();
  EXPECT_FALSE(s.view.tabEnabled[4]);
  EXPECT_TRUE(s.view.tabEnabled[5]);
}

TEST_F(ProfileTest, EditsReachTheRecordBeforeAnotherActivation) {
  s.Activate();
  // Activate fills the page from the record again, so an edit survives only if it was stored
  // before that. A text box, a check box and a grid cell are tried.
  s.SetText(&ProfilePage::txtElevation, "812.5");
  s.SetCheck(&ProfilePage::chkCrest, true);
  prof().Set(1, 1, "0");
  s.GridEdited(2);
  // Another window was active; this one is activated again.
  s.Activate();
  EXPECT_EQ(s.page.txtElevation, "812.5");
  EXPECT_EQ(s.page.chkCrest, 1);
  EXPECT_EQ(prof().Get(1, 1), "0");
  EXPECT_EQ(rec0.ValleyFloorElevation, "812.5");
  EXPECT_EQ(rec0.CrestBarrier, 1);
}

TEST_F(ProfileTest, NextAndPreviousMoveTheRecordBetweenSpillways) {
  p.frmAuxSpillways.inputType[1] = In::optProfile;
  rec0.SideSlope = "3";
  p.AuxSpillwayRecords[1].SideSlope = "4";
  s.Activate();
  EXPECT_EQ(s.view.nextCaption, kNextScreen);
  s.SetText(&ProfilePage::txtBottom, "60");
  const AuxStep next = s.cmdNext_Click();
  EXPECT_EQ(next, (AuxStep{AuxScreen::Profile, 1}));
  EXPECT_EQ(p.CurrentSpillway, 1);
  EXPECT_EQ(s.page.txtSide, "4");
  EXPECT_EQ(s.view.caption, "Auxiliary Spillway Properties: WEST");
  EXPECT_EQ(s.view.nextCaption, kNextScreen);  // Integrity on spillway 1
  EXPECT_EQ(s.view.tab, 0);
  EXPECT_EQ(rec0.BottomWidth, "60");
  const AuxStep back = s.cmdPrevious_Click();
  EXPECT_EQ(back, (AuxStep{AuxScreen::Profile, 0}));
  EXPECT_EQ(s.page.txtSide, "3");
  const AuxStep first = s.cmdPrevious_Click();
  EXPECT_EQ(first, (AuxStep{AuxScreen::AuxSpillways, 0}));
  EXPECT_EQ(s.page, ProfilePage());  // window emptied, record kept
  EXPECT_EQ(rec0.SideSlope, "3");
}

TEST_F(ProfileTest, NothingShownWithoutACount) {
  // With a count of 0 there is no spillway to show, so the page stays blank and what is typed is
  // not stored. Otherwise leaving the screen would put "5" in place of the record's "3".
  p.AuxSpillwayCount = 0;
  rec0.SideSlope = "3";
  s.Activate();
  EXPECT_EQ(s.page.txtSide, "");
  s.SetText(&ProfilePage::txtSide, "5");
  s.cmdHome_Click();
  EXPECT_EQ(rec0.SideSlope, "3");
}

// ---------------------------------------------------------------------------
// Rating screen.

class RatingTest : public ::testing::Test {
 protected:
  deck::Project p;
  AuxRatingScreen s{p};
  deck::TextGrid& g = p.frmAuxRatingTable.grdTable[0];
  // Fills the 50 rows with values that tell their place: row r holds elevation 100 + r and
  // discharge r * 10. A test also calls this itself to restore the full table after editing it.
  void SetUp() override {
    p.AuxSpillwayCount = 1;
    p.frmAuxSpillways.txtsway[0] = "WEST";
    p.frmAuxSpillways.inputType[0] = In::optRating;
    for (int r = 1; r <= 50; ++r) {
      g.Set(r, 1, std::to_string(100 + r));
      g.Set(r, 2, std::to_string(r * 10));
    }
    s.Load();
  }
};

TEST_F(RatingTest, CaptionsAndGrid) {
  EXPECT_EQ(s.caption, "Auxiliary Spillway: WEST");
  // Without a count set in the project, Activate shows no grid (-1) and leaves the caption from
  // Load; with a count it selects the spillway's grid and changes the caption.
  deck::Project none;
  none.frmAuxSpillways.txtsway[0] = "A";
  AuxRatingScreen before(none);
  before.Load();
  before.Activate();
  EXPECT_EQ(before.visibleGrid, -1);
  EXPECT_EQ(before.caption, "Auxiliary Spillway: A");
  s.Activate();
  EXPECT_EQ(s.visibleGrid, 0);
  EXPECT_EQ(s.caption, "Auxiliary Spillway Rating Table: WEST");
}

TEST_F(RatingTest, InsertAndDeleteRowsAndCells) {
  s.Activate();
  // The inserted row pushes rows 3 to 49 down by one, so row 50 takes the 490 of row 49 and the
  // former 500 is gone. The headings in row 0 and the numbers in column 0 stay in place.
  s.cell[0] = {3, 2};
  s.mnuInsertRow_Click();
  EXPECT_EQ(g.Get(3, 1), "");
  EXPECT_EQ(g.Get(3, 2), "");
  EXPECT_EQ(g.Get(4, 1), "103");
  EXPECT_EQ(g.Get(50, 2), "490");  // point 50 lost
  EXPECT_EQ(g.Get(0, 1), "Elevation, ft");
  EXPECT_EQ(g.Get(3, 0), "3");
  EXPECT_TRUE(p.InputModified);
  s.mnuDeleteRow_Click();
  EXPECT_EQ(g.Get(3, 1), "103");
  EXPECT_EQ(g.Get(49, 2), "490");
  EXPECT_EQ(g.Get(50, 1), "");

  SetUp();
  s.Activate();
  s.cell[0] = {3, 2};
  // A cell command shifts its own column only: the discharges from row 4 on move up, 40 into row
  // 3, while the elevations stay, so 103 is now paired with 40.
  s.mnuDeleteCell_Click();
  for (int r = 3; r <= 49; ++r) EXPECT_EQ(g.Get(r, 2), std::to_string((r + 1) * 10));
  EXPECT_EQ(g.Get(50, 2), "");
  EXPECT_EQ(g.Get(3, 1), "103");

  // Column 0 does nothing.
  SetUp();
  s.Activate();
  const deck::TextGrid before = g;
  s.cell[0] = {3, 0};
  s.mnuInsertCell_Click();
  s.mnuDeleteCell_Click();
  EXPECT_EQ(g, before);
}

TEST_F(RatingTest, PointCardsOfFilledRowsOnly) {
  deck::TextGrid& w = p.frmAuxRatingTable.grdTable[0];
  for (int r = 1; r <= 50; ++r) w.Set(r, 1, ""), w.Set(r, 2, "");
  // Row 3 has a discharge but no elevation and must give no card; row 4 has blanks around its
  // elevation, which the card drops.
  const char* rows[][2] = {{"100", "0"}, {"101", "50"}, {"", "75"}, {" 102.5 ", "120"}};
  for (int r = 0; r < 4; ++r) w.Set(r + 1, 1, rows[r][0]), w.Set(r + 1, 2, rows[r][1]);
  deck::RecordingUi ui;
  p.frmAuxSpillways.cmbAuxSpillways = "1";
  ASSERT_TRUE(deck::BuildControlDeck(p, "/tmp/x.OVC", ui));
  const std::string& t = p.ControlDeckText;
  const auto at = t.find("ASRATING  1WEST");
  ASSERT_NE(at, std::string::npos) << t;
  // Only the text from this table's heading to its ENDTABLE is searched, so that a 75 elsewhere in
  // the deck cannot upset the last check.
  const auto end = t.find("ENDTABLE", at);
  const std::string block = t.substr(at, end - at);
  EXPECT_NE(block.find("          100       0"), std::string::npos) << block;
  EXPECT_NE(block.find("          101       50"), std::string::npos) << block;
  EXPECT_NE(block.find("          102.5     120"), std::string::npos) << block;
  EXPECT_EQ(block.find("75"), std::string::npos) << block;
}

}  // namespace
}  // namespace orvane::inputspillway
