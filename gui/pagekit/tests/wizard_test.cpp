// The wizard order of the input pages over the project's choices.
#include "gui/pagekit/wizard.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace orvane::pagekit {
namespace {

using Type = deck::frmPSType::Type;

// The dam pages and the hydrograph page, in wizard order.
const std::vector<std::string> kPages = {
    "frmProjectInformation", "Properties",        "frmDamSurface",
    "frmStructureTable",     "frmHydrographData", "frmPSType",
    "frmPSConduit",          "frmPSRatingTable",  "frmAuxSpillways"};

// Checks each of the nine pages against a table written out by hand for 16 projects: breach or
// not, discharges or not, and four spillway types. Pages that a project skips are checked too,
// since they must still lead somewhere when shown.
TEST(Wizard, NextAndPreviousOfEveryPage) {
  struct Case {
    bool breach, discharges;
    Type type;
    // Next and Previous of each page of kPages.
    std::map<std::string, std::pair<std::string, std::string>> moves;
  };
  // The moves that never depend on the project.
  auto base = [] {
    // Each pair is Next, then Previous. The entry of frmPSType is only a start: its Next is
    // replaced below for optNone.
    return std::map<std::string, std::pair<std::string, std::string>>{
        {"Properties", {"frmDamSurface", "frmProjectInformation"}},
        {"frmStructureTable", {"frmHydrographData", "frmDamSurface"}},
        {"frmPSType", {"frmPSConduit", "frmHydrographData"}},
        {"frmPSConduit", {"frmPSRatingTable", "frmPSType"}},
        {"frmAuxSpillways", {"frmOrvane", "frmPSRatingTable"}},
    };
  };
  std::vector<Case> cases;
  for (bool breach : {true, false}) {
    for (bool discharges : {false, true}) {
      for (Type type : {Type::NoneSelected, Type::optSingleCir, Type::optHood, Type::optNone}) {
        Case c{breach, discharges, type, base()};
        c.moves["frmProjectInformation"] = {breach ? "Properties" : "frmDamSurface", "frmOrvane"};
        c.moves["frmDamSurface"] = {"frmStructureTable",
                                    breach ? "Properties" : "frmProjectInformation"};
        // Discharges in the storage table skip both frmPSType and frmPSConduit.
        c.moves["frmHydrographData"] = {discharges ? "frmPSRatingTable" : "frmPSType",
                                        "frmStructureTable"};
        if (type == Type::optNone) c.moves["frmPSType"].first = "frmPSRatingTable";
        // Discharges are looked at before the type: a project with discharges and optNone goes
        // back to frmHydrographData, not to frmPSType.
        c.moves["frmPSRatingTable"] = {"frmAuxSpillways", discharges ? "frmHydrographData"
                                                          : type == Type::optNone ? "frmPSType"
                                                                                  : "frmPSConduit"};
        cases.push_back(c);
      }
    }
  }
  for (const Case& c : cases) {
    WizardFacts f;
    f.breachAnalysis = c.breach;
    f.structureDischarges = c.discharges;
    f.psType = c.type;
    for (const std::string& page : kPages) {
      // at() throws for a page without an entry, so a page added to kPages cannot go unchecked.
      const auto& [next, prev] = c.moves.at(page);
      const std::string where = page + " breach=" + std::to_string(c.breach) +
                                " discharges=" + std::to_string(c.discharges) +
                                " type=" + std::to_string(static_cast<int>(c.type));
      EXPECT_EQ(WizardNext(page, f), next) << where;
      EXPECT_EQ(WizardPrevious(page, f), prev) << where;
    }
  }
}

// Follows Next from page to page and requires Previous to retrace each step, which catches a
// change made to one direction only.
TEST(Wizard, PreviousUndoesNextAlongTheWalk) {
  for (bool breach : {true, false}) {
    for (bool discharges : {false, true}) {
      for (Type type : {Type::NoneSelected, Type::optTwoRec, Type::optNone}) {
        // The last value, lastSpillwayProfile, plays no part here: only frmHeadcut reads it, and
        // the walk ends before that page.
        WizardFacts f{breach, discharges, type, true};
        // Walk from the first page to the auxiliary spillways page.
        std::vector<std::string> walk = {"frmProjectInformation"};
        while (walk.back() != "frmAuxSpillways") {
          walk.push_back(WizardNext(walk.back(), f));
          // The longest walk has nine pages. The limit ends the loop if Next ever runs in a circle
          // or returns an empty name, which would repeat without end.
          ASSERT_LT(walk.size(), 12u);
        }
        for (std::size_t i = 1; i < walk.size(); ++i)
          EXPECT_EQ(WizardPrevious(walk[i], f), walk[i - 1]) << walk[i];
        // The pages skipped in both directions.
        auto on = [&](const char* p) {
          return std::find(walk.begin(), walk.end(), p) != walk.end();
        };
        EXPECT_EQ(on("Properties"), breach);
        EXPECT_EQ(on("frmPSType"), !discharges);
        // The conduit page needs both conditions: discharges skip it together with the type page,
        // and optNone skips it alone.
        EXPECT_EQ(on("frmPSConduit"), !discharges && type != Type::optNone);
      }
    }
  }
}

TEST(Wizard, FactsOfTheProject) {
  deck::Project p;
  // A new project counts as having a breach analysis, because the fact is true unless
  // optNoBreachAnalysis is chosen.
  WizardFacts f = FactsOf(p);
  EXPECT_TRUE(f.breachAnalysis);
  EXPECT_FALSE(f.structureDischarges);
  EXPECT_EQ(f.psType, Type::NoneSelected);
  p.frmProjectInformation.breach = deck::frmProjectInformation::Breach::optNoBreachAnalysis;
  // Row 50 is the last row the rule looks at, so this also checks the end of its range.
  p.frmStructureTable.grdTable.Set(50, 2, " ");
  EXPECT_FALSE(FactsOf(p).breachAnalysis);
  EXPECT_FALSE(FactsOf(p).structureDischarges);  // blanks are no discharge
  p.frmStructureTable.grdTable.Set(50, 2, " 3");
  EXPECT_TRUE(FactsOf(p).structureDischarges);
  // The headcut page goes back to the last spillway's profile or rating page.
  p.AuxSpillwayCount = 2;
  // Index 1 is the second of the two spillways. Spillways count from 0, so the last one is
  // AuxSpillwayCount - 1.
  p.frmAuxSpillways.inputType[1] = deck::frmAuxSpillways::InputType::optRating;
  EXPECT_EQ(WizardPrevious("frmHeadcut", FactsOf(p)), "frmAuxRatingTable");
  // The input type is still optRating here: a stability analysis alone is enough to lead back to
  // the profile page.
  p.frmAuxSpillways.analysis[1] = deck::frmAuxSpillways::Analysis::optStability;
  EXPECT_EQ(WizardPrevious("frmHeadcut", FactsOf(p)), "frmAuxSpillwayProfile");
}

TEST(Wizard, InletTypeRule) {
  EXPECT_EQ(InletType(Type::optSingleCir), 1);
  EXPECT_EQ(InletType(Type::optSingleRec), 2);
  EXPECT_EQ(InletType(Type::optTwoCir), 3);
  EXPECT_EQ(InletType(Type::optTwoRec), 4);
  EXPECT_EQ(InletType(Type::optHood), 5);
  // No selection shares the answer of optHood, so a caller cannot tell the two apart by this
  // number.
  EXPECT_EQ(InletType(Type::NoneSelected), 5);
}

}  // namespace
}  // namespace orvane::pagekit
