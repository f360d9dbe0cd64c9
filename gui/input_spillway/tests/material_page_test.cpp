/*
 * Exercises the geology page through its button handlers and setters and checks the project
 * records behind it. Each test starts from five named materials with the two fill records directly
 * behind them, so adding, inserting or deleting a material must also shift the fills to count + 1
 * and count + 2. The tests type into the page, then navigate, and only then read the records,
 * because navigation is what stores the page. The last test carries the same edits on into a saved
 * control file and reads them back.
 */
#include "gui/input_spillway/material_page.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "deck/control_deck.h"
#include "deck/control_file.h"
#include "deck/control_parser.h"
#include "gui/input_spillway/aux_screens.h"
#include "testsupport/testsupport.h"

namespace orvane::inputspillway {
namespace {

using An = deck::frmAuxSpillways::Analysis;

// The page and the records are references into screen and p, so a test can change a record
// directly and the screen works on the same data.
class MaterialTest : public ::testing::Test {
 protected:
  // Must stay the first member: members are built in declaration order, screen takes p, and page
  // and recs then bind to parts of the two.
  deck::Project p;
  AuxProfileScreen screen{p};
  MaterialPage& page = screen.material;
  // Material m is recs[m], counted from 1. With 100 materials the fills reach recs[102].
  std::array<deck::MaterialRecord, deck::kMaterialRecords>& recs = p.MaterialRecords[1];

  // Spillway 2 (index 1) with n materials "M1".."Mn", each with one boundary
  // point, and the two external fills "TOP" and "GEN".
  void SetUp() override { Materials(5); }
  // Records past n + 2 are not rewritten: after SetUp's Materials(5), a call of Materials(1)
  // leaves "M4" in record 4.
  void Materials(int n) {
    p.AuxSpillwayCount = 2;
    p.CurrentSpillway = 1;
    p.frmAuxSpillways.analysis[1] = An::optVexa;
    p.MaterialCounts[1] = static_cast<int16_t>(n);
    for (int m = 1; m <= n; ++m) {
      recs[m].Description = "M" + std::to_string(m);
      // The values differ by material, so they show where a record went after a shift: M3 gets
      // index 13 and the boundary point 300, 597.
      recs[m].PlasticityIndex = std::to_string(10 + m);
      recs[m].BoundaryPoints[0][0] = std::to_string(m * 100);
      recs[m].BoundaryPoints[1][0] = std::to_string(600 - m);
    }
    recs[n + 1].Description = "TOP";
    recs[n + 2].Description = "GEN";
    // The project is filled before Load and Activate, so the screen opens on the finished records.
    screen.Load();
    screen.windowVisible = true;
    screen.Activate();
  }
  std::vector<std::string> Descriptions(int upTo) {
    std::vector<std::string> d;
    for (int m = 1; m <= upTo; ++m) d.push_back(recs[m].Description);
    return d;
  }
  // Only steps forward, storing each page it leaves. m must not exceed the count: Next on the last
  // material stays there, and the loop would not end.
  void Go(int m) {  // shows material m on the geology page
    screen.SetTab(2);
    while (page.Number() < m) page.cmdNextMaterial_Click();
  }
  const std::string& lblNo() { return p.frmAuxSpillwayProfile.lblNo; }
  using V = std::vector<std::string>;
};

TEST_F(MaterialTest, DistributionShowsPdfAndKeepsTheField) {
  recs[2].Props[0].Kind = 1;  // plasticity index sampled
  recs[2].PlasticityIndex = "12";
  Go(2);
  EXPECT_EQ(page.fields.box[0], "PDF");
  EXPECT_FALSE(page.fields.boxEnabled[0]);
  EXPECT_TRUE(page.fields.boxEnabled[1]);
  page.SetDescription("Silt");
  page.cmdNextMaterial_Click();
  // "PDF" is display text only. Storing the page must leave the number 12 in the record, while the
  // description typed on the same page is saved.
  EXPECT_EQ(recs[2].PlasticityIndex, "12");
  EXPECT_EQ(recs[2].Description, "Silt");
  EXPECT_TRUE(p.InputModified);
}

TEST_F(MaterialTest, PercentClayOrDetachmentRate) {
  recs[1].PercentClay = "25";
  recs[1].DetachmentRate = ".02";
  recs[2].PercentClay = "30";
  recs[2].DetachmentRate = ".05";
  Go(1);
  // Both boxes show this material's values.
  EXPECT_EQ(page.fields.box[2], "25");
  EXPECT_EQ(page.fields.box[3], ".02");
  // SetBox counts boxes from 1 but fields.box counts from 0, so SetBox(3, ...) changes box[2],
  // percent clay, and SetBox(4, ...) changes box[3], detachment rate.
  page.SetBox(3, "26");
  page.SetBox(4, ".03");
  page.cmdNextMaterial_Click();
  EXPECT_EQ(recs[1].PercentClay, "26");
  EXPECT_EQ(recs[1].DetachmentRate, ".02");  // not given: left alone
  EXPECT_EQ(page.fields.box[3], ".05");      // material 2's own
  // With the clay option off the roles swap: .06 is stored as the detachment rate, and the 99
  // typed into the clay box is dropped, so the record keeps 30.
  page.SetClayOption(false);
  page.SetBox(4, ".06");
  page.SetBox(3, "99");
  page.cmdPreMaterial_Click();
  EXPECT_TRUE(recs[2].DetachmentRateGiven);
  EXPECT_FALSE(recs[2].PercentClayGiven);
  EXPECT_EQ(recs[2].DetachmentRate, ".06");
  EXPECT_EQ(recs[2].PercentClay, "30");
}

TEST_F(MaterialTest, AddAndInsertOnMaterial3Of5) {
  recs[3].Props[4].Kind = 2;  // dry density sampled: "PDF"
  Go(3);
  page.SetDescription("Clay");
  // Add first stores "Clay" in record 3, then places the new material after the last one, at 6.
  // TOP moves from 6 to 7 and GEN from 7 to 8.
  page.cmdAddMaterial_Click();
  EXPECT_EQ(lblNo(), "6");
  EXPECT_EQ(p.MaterialCounts[1], 6);
  EXPECT_EQ(p.ProfileCount, 6);
  EXPECT_EQ(recs[3].Description, "Clay");
  EXPECT_EQ(page.fields, MaterialFields());  // empty, every box enabled
  EXPECT_EQ(Descriptions(8), (V{"M1", "M2", "Clay", "M4", "M5", "", "TOP", "GEN"}));
  EXPECT_FALSE(page.buttons.cmdNextMaterial);
  EXPECT_TRUE(page.buttons.cmdPreMaterial);

  // Runs the setup again for the second half. It does not itself clear Props, so the sampled
  // density set on record 3 is not undone here.
  SetUp();
  Go(3);
  page.SetDescription("Clay");
  // Insert opens the gap at the current number: records 3 to 7 move to 4 to 8, and the page stays
  // on 3, now empty.
  page.cmdInsertMaterial_Click();
  EXPECT_EQ(lblNo(), "3");
  EXPECT_EQ(Descriptions(8), (V{"M1", "M2", "", "Clay", "M4", "M5", "TOP", "GEN"}));
  EXPECT_EQ(recs[4].BoundaryPoints[0][0], "300");  // boundaries move with their material
  EXPECT_TRUE(page.buttons.cmdNextMaterial);
  EXPECT_EQ(page.fields, MaterialFields());
}

TEST_F(MaterialTest, DeleteTheLastAndTheSecond) {
  Go(5);
  // With no material behind it, the page falls back to number 4. Deleting in the middle, as below,
  // keeps the number and shows the material that moved up.
  page.cmdDeleteMaterial_Click();
  EXPECT_EQ(lblNo(), "4");
  EXPECT_EQ(page.fields.txtDescript, "M4");
  EXPECT_EQ(Descriptions(6), (V{"M1", "M2", "M3", "M4", "TOP", "GEN"}));
  // GEN moved from 7 to 6, and the record it left must be cleared, not kept as a second copy.
  EXPECT_EQ(recs[7].Description, "");

  SetUp();
  Go(2);
  // Text typed before Delete must vanish with its material. It must not end up in M3, which takes
  // over record 2.
  page.SetDescription("typed, then deleted");
  page.cmdDeleteMaterial_Click();
  EXPECT_EQ(lblNo(), "2");
  EXPECT_EQ(page.fields.txtDescript, "M3");
  EXPECT_EQ(Descriptions(6), (V{"M1", "M3", "M4", "M5", "TOP", "GEN"}));
  EXPECT_TRUE(page.buttons.cmdDeleteMaterial);
}

TEST_F(MaterialTest, DeletingTheOnlyMaterial) {
  Materials(1);
  auto focus = screen.SetTab(2);
  EXPECT_EQ(focus, ProfileFocus::txtDescript);
  // With no material left to edit, the handler sends the focus to Add.
  EXPECT_EQ(page.cmdDeleteMaterial_Click(), MaterialFocus::cmdAddMaterial);
  EXPECT_EQ(p.MaterialCounts[1], 0);
  EXPECT_EQ(lblNo(), "1");
  EXPECT_FALSE(page.editable());
  EXPECT_EQ(page.buttons, (MaterialButtons{false, false, true, true, false, false}));
  // The fills follow: records 1 and 2.
  EXPECT_EQ(Descriptions(3), (V{"TOP", "GEN", ""}));
  // The empty page stores nothing, not even into the topsoil fill.
  page.SetDescription("lost");
  // Leaving by tab and by Home are both tried. The page still says number 1, but record 1 now
  // holds the topsoil fill, so a store would rename TOP to "lost".
  screen.SetTab(1);
  screen.cmdHome_Click();
  EXPECT_EQ(recs[1].Description, "TOP");
  // Tab 2 again: the empty page, focus on Add.
  screen.Activate();
  EXPECT_EQ(screen.SetTab(2), ProfileFocus::cmdAddMaterial);
  // Next on the last and Previous on the first store and change nothing.
  page.cmdAddMaterial_Click();
  page.SetDescription("New");
  EXPECT_EQ(page.cmdNextMaterial_Click(), MaterialFocus::None);
  EXPECT_EQ(page.cmdPreMaterial_Click(), MaterialFocus::None);
  EXPECT_EQ(Descriptions(3), (V{"New", "TOP", "GEN"}));
}

TEST_F(MaterialTest, TheHundredthMaterial) {
  // One below the limit: TOP and GEN sit at 100 and 101, and the Add moves them to 101 and 102.
  Materials(99);
  Go(99);
  EXPECT_TRUE(page.buttons.cmdAddMaterial);
  page.cmdAddMaterial_Click();
  EXPECT_EQ(p.MaterialCounts[1], 100);
  EXPECT_FALSE(page.buttons.cmdAddMaterial);
  EXPECT_FALSE(page.buttons.cmdInsertMaterial);
  EXPECT_EQ(recs[101].Description, "TOP");
  EXPECT_EQ(recs[102].Description, "GEN");
  // At the limit a click only stores the page.
  page.SetDescription("Hundredth");
  // The handler is called although its button is disabled, so the limit has to hold in the handler
  // too.
  page.cmdInsertMaterial_Click();
  EXPECT_EQ(p.MaterialCounts[1], 100);
  EXPECT_EQ(recs[100].Description, "Hundredth");
  page.cmdDeleteMaterial_Click();
  EXPECT_TRUE(page.buttons.cmdAddMaterial);
  EXPECT_TRUE(page.buttons.cmdInsertMaterial);
  EXPECT_EQ(recs[100].Description, "TOP");
}

TEST_F(MaterialTest, FillTabsShowTheFillRecords) {
  p.AuxSpillwayRecords[1].FillExternal[0] = true;
  p.AuxSpillwayRecords[1].FillNone[0] = false;
  recs[6].PlasticityIndex = "4";
  // The flags were changed behind the screen's back; Activate runs again so that the tab's enabled
  // state follows them.
  screen.Activate();
  EXPECT_TRUE(screen.view.tabEnabled[4]);
  screen.SetTab(4);
  EXPECT_EQ(lblNo(), "6");
  EXPECT_EQ(page.fields.txtDescript, "TOP");
  EXPECT_EQ(page.fields.box[0], "4");
  page.SetBox(1, "5");
  // Changing tabs stores the fill page too: the 5 goes to record 6 (count + 1) before record 7
  // (count + 2) is shown.
  screen.SetTab(5);
  EXPECT_EQ(recs[6].PlasticityIndex, "5");
  EXPECT_EQ(lblNo(), "7");
  EXPECT_EQ(page.fields.txtDescript, "GEN");
}

TEST_F(MaterialTest, EditorStoreReachesThePageOnlyForItsMaterial) {
  // The page is shown before Kind changes, so it can learn of the new distribution only through
  // PropertyStored.
  Go(2);
  recs[2].Props[0].Kind = 1;
  page.PropertyStored(1, 2, 1);
  EXPECT_EQ(page.fields.box[0], "PDF");
  EXPECT_FALSE(page.fields.boxEnabled[0]);
  recs[3].Props[0].Kind = 1;
  page.PropertyStored(1, 3, 1);  // another material: the page keeps its box
  EXPECT_EQ(page.fields.box[1], recs[2].RepresentativeDiameter);
}

// After Insert, Delete and Add the saved deck lists the materials in page
// order with their own values and boundaries, the fills numbered count + 1
// and count + 2, and sampling rows that follow their materials.
TEST_F(MaterialTest, SavedDeckFollowsThePageOrder) {
  Materials(3);
  p.frmAuxSpillways.cmbAuxSpillways = "2";
  p.frmAuxSpillways.txtsway = {"EAST", "WEST", ""};
  for (auto& f : p.AuxSpillwayRecords[1].FillExternal) f = true;
  for (auto& f : p.AuxSpillwayRecords[1].FillNone) f = false;
  recs[4].PlasticityIndex = "44";  // topsoil fill
  recs[5].PlasticityIndex = "55";  // general fill
  // The sampling row belongs to M3. It moves to 4 with the insert and back to 3 when M1 is
  // deleted, so it must be found on material 3 after reloading.
  recs[3].Props[0] = {1, "IW(3)", "Normal", "13", "2", "", "", ""};
  p.AuxSpillwayRecords[1].Profile[0][0] = "0";
  p.AuxSpillwayRecords[1].Profile[1][0] = "600";
  screen.Activate();
  Go(2);
  page.cmdInsertMaterial_Click();  // new material 2: M1 new M2 M3
  page.SetDescription("New");
  page.SetBox(1, "99");
  // The grid's data cells start at row 1, column 1, while the record's points start at 0: this 5
  // is read back as BoundaryPoints[0][0].
  p.frmAuxSpillwayProfile.grdTable.Set(1, 1, "5");
  p.frmAuxSpillwayProfile.grdTable.Set(2, 1, "590");
  page.cmdPreMaterial_Click();     // stores New, shows M1
  page.cmdDeleteMaterial_Click();  // New M2 M3
  page.cmdNextMaterial_Click();
  page.cmdNextMaterial_Click();  // M3
  page.cmdAddMaterial_Click();   // New M2 M3 (empty)
  page.SetDescription("Last");
  screen.cmdHome_Click();

  testing::TempDir dir("material_order");
  const std::string path = (dir.path() / "P.OVC").string();
  deck::RecordingUi ui;
  ASSERT_TRUE(deck::BuildControlDeck(p, path, ui));
  ASSERT_TRUE(deck::WriteControlFile(p, path, ui));
  const std::string deckText = p.SpillwayDeckTexts[1];
  // Four materials remain, so the fills are numbered 5 and 6, although their values were entered
  // in records 4 and 5.
  EXPECT_NE(deckText.find("          5         44"), std::string::npos) << deckText;
  EXPECT_NE(deckText.find("          6         55"), std::string::npos) << deckText;
  EXPECT_NE(deckText.find("3    3    1         1"), std::string::npos) << deckText;

  // A fresh project is used, so what is checked below comes from the file and not from the edited
  // records.
  deck::Project back;
  ASSERT_TRUE(deck::OpenControlFile(back, path, ui));
  const auto& r = back.MaterialRecords[1];
  EXPECT_EQ(back.MaterialCounts[1], 4);
  EXPECT_EQ(r[1].Description, "New");
  EXPECT_EQ(r[1].PlasticityIndex, "99");
  EXPECT_EQ(r[1].BoundaryPoints[0][0], "5");
  EXPECT_EQ(r[2].Description, "M2");
  EXPECT_EQ(r[2].BoundaryPoints[0][0], "200");
  EXPECT_EQ(r[3].Description, "M3");
  EXPECT_EQ(r[3].Props[0].Kind, 1);
  EXPECT_EQ(r[3].Props[0].VarName, "IW(3)");
  EXPECT_EQ(r[4].Description, "Last");
  EXPECT_EQ(r[5].PlasticityIndex, "44");
  EXPECT_EQ(r[6].PlasticityIndex, "55");
}

}  // namespace
}  // namespace orvane::inputspillway
