/*
 * Checks access to Project members through textual paths such as
 * "AuxSpillwayRecords(2).Conditions[3][99]". The first test sets single fields and tries paths and
 * values that must be refused. The second makes a round trip: it changes a project, lists the
 * changed fields as key=value lines, applies those lines to a fresh project and compares the two.
 */
#include "deck/fields.h"

#include <gtest/gtest.h>

#include <string>

#include "deck/project.h"
#include "testsupport/testsupport.h"

namespace orvane::deck {
namespace {

TEST(Fields, SetAndRefuse) {
  Project p;
  std::string error;
  EXPECT_TRUE(SetField(p, "frmDamSurface.txtCrestWidth", " 14.0", &error));
  EXPECT_EQ(p.frmDamSurface.txtCrestWidth, " 14.0");  // as typed
  EXPECT_TRUE(SetField(p, "frmPSType.optHood", "1", &error));
  EXPECT_TRUE(p.frmPSType.optHood());
  EXPECT_TRUE(SetField(p, "frmPSType.optNone", "0", &error));  // not selected: no change
  EXPECT_TRUE(p.frmPSType.optHood());
  // Clearing the selected option leaves the group with none selected, unlike the 0 written to
  // optNone above, which left optHood chosen.
  EXPECT_TRUE(SetField(p, "frmPSType.optHood", "0", &error));
  EXPECT_EQ(p.frmPSType.type, frmPSType::Type::NoneSelected);
  EXPECT_TRUE(SetField(p, "frmAuxSpillways.optVexa(2)", "1", &error));
  EXPECT_TRUE(p.frmAuxSpillways.optVexa(2));
  EXPECT_FALSE(p.frmAuxSpillways.optNone(2));
  EXPECT_TRUE(SetField(p, "frmAuxRatingTable.grdTable(1)[50][2]", "7", &error));
  EXPECT_EQ(p.frmAuxRatingTable.grdTable[1].Get(50, 2), "7");
  EXPECT_TRUE(SetField(p, "AuxSpillwayRecords(2).Conditions[3][99]", "r", &error));
  EXPECT_EQ(p.AuxSpillwayRecords[2].Conditions[3][99], "r");
  EXPECT_TRUE(SetField(p, "MaterialRecords(1,102).Props(5).Kind", "3", &error));
  EXPECT_EQ(p.MaterialRecords[1][102].Props[5].Kind, 3);
  EXPECT_TRUE(SetField(p, "AuxSpillwayCount", "2", &error));
  EXPECT_EQ(p.AuxSpillwayCount, 2);
  EXPECT_TRUE(SetField(p, "MaterialOrder(2,101)", "5", &error));
  EXPECT_EQ(p.MaterialOrder[2][101], 5);

  // Several entries sit just past an index accepted above: grid row 51 after 50, spillway record 3
  // after 2, material 103 after 102. Others lack the second grid index or carry a value the field
  // can't take.
  const char* bad[][2] = {
      {"frmDamSurface.txtNope", "1"},
      {"frmStructureTable.grdTable[51][1]", "1"},
      {"frmStructureTable.grdTable[1][5]", "1"},
      {"frmStructureTable.grdTable[1]", "1"},
      {"AuxSpillwayRecords(0).Profile[2][0]", "1"},
      {"AuxSpillwayRecords(3).SideSlope", "1"},
      {"MaterialRecords(0,103).Description", "x"},
      {"AuxSpillwayCount", "two"},
      {"AuxSpillwayCount", "40000"},
      {"frmPSType.optHood", "yes"},
      {"Nothing", "1"},
  };
  for (const auto& b : bad) {
    // Emptied for each entry, so that a message left by an earlier refusal can't satisfy the check
    // below.
    error.clear();
    EXPECT_FALSE(SetField(p, b[0], b[1], &error)) << b[0];
    EXPECT_FALSE(error.empty());
  }
}

TEST(Fields, ChangedFieldsReproduceTheProject) {
  const std::string fields =
      orvane::testing::ReadFile(ORVANE_SOURCE_DIR "/deck/tests/fixtures/table_ps_no_breach.fields");
  Project p;
  std::string error;
  ASSERT_TRUE(ApplyFieldLines(p, fields, &error)) << error;
  // A raw line break here would split the key=value line in two, so the value must survive
  // EscapeFieldValue and be restored by ApplyFieldLines.
  p.frmProjectInformation.txtComments = "line one\r\nback\\slash\tand tab";
  p.MaterialRecords[0][3].BoundaryPoints[1][7] = "99";
  p.LhsPairing = false;

  std::string lines;
  ForEachChangedField(p, [&](const std::string& k, const std::string& v) {
    lines += k + "=" + EscapeFieldValue(v) + "\n";
  });
  // Changing an option group reports both the option now selected and the one that lost the
  // selection. Replaying them works in either order: a 0 for an unselected option changes nothing,
  // and a 0 that comes first is followed by the 1.
  EXPECT_NE(lines.find("frmProjectInformation.optNoBreachAnalysis=1\n"), std::string::npos);
  EXPECT_NE(lines.find("frmProjectInformation.optBreachAnalysis=0\n"), std::string::npos);
  // The leading blank is part of the value, since text is kept as typed.
  EXPECT_NE(lines.find("frmStructureTable.grdTable[3][1]= 105.0\n"), std::string::npos);

  Project q;
  ASSERT_TRUE(ApplyFieldLines(q, lines, &error)) << error;
  EXPECT_EQ(q.frmProjectInformation, p.frmProjectInformation);
  EXPECT_EQ(q.frmStructureTable, p.frmStructureTable);
  EXPECT_EQ(q.frmDamSurface, p.frmDamSurface);
  EXPECT_EQ(q.frmHydrographData, p.frmHydrographData);
  EXPECT_EQ(q.MaterialRecords, p.MaterialRecords);
  EXPECT_EQ(q.LhsPairing, false);

  // The comment and the empty line are accepted but still counted, which makes the line without
  // "=" number 4.
  EXPECT_FALSE(ApplyFieldLines(q, "# ok\n\nfrmPSType.optHood=1\nbroken line\n", &error));
  EXPECT_EQ(error.substr(0, 7), "line 4:");
}

}  // namespace
}  // namespace orvane::deck
