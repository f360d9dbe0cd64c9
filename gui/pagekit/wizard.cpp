/*
 * Reduces a project to the few facts the page order depends on, then answers from those facts
 * alone where Next and Previous lead. FactsOf reads the project; WizardNext and WizardPrevious
 * compare the page's name and keep no state, so the facts must be taken again after the project
 * changes. The two mirror each other from frmProjectInformation to frmAuxSpillways: a page skipped
 * in one direction must be skipped in the other on the same condition. InletType stands apart and
 * maps a spillway type to its number.
 */
#include "gui/pagekit/wizard.h"

#include "deck/helpers.h"

namespace orvane::pagekit {

using Type = deck::frmPSType::Type;

WizardFacts FactsOf(const deck::Project& p) {
  WizardFacts f;
  f.breachAnalysis = !p.frmProjectInformation.optNoBreachAnalysis();
  f.structureDischarges = deck::HasStructureRows(p.frmStructureTable);
  f.psType = p.frmPSType.type;
  const int last = p.AuxSpillwayCount - 1;
  // Without spillways last is -1, and a count above kSpillways would index past the arrays. In
  // both cases lastSpillwayProfile keeps its default, true, and frmHeadcut goes back to the
  // profile page.
  if (last >= 0 && last < deck::kSpillways) {
    const auto& a = p.frmAuxSpillways;
    f.lastSpillwayProfile = a.optVexa(last) || a.optStability(last) || a.optProfile(last);
  }
  return f;
}

std::string WizardNext(std::string_view page, const WizardFacts& f) {
  if (page == "frmProjectInformation") return f.breachAnalysis ? "Properties" : "frmDamSurface";
  if (page == "Properties") return "frmDamSurface";
  if (page == "frmDamSurface") return "frmStructureTable";
  if (page == "frmStructureTable") return "frmHydrographData";
  if (page == "frmHydrographData") return f.structureDischarges ? "frmPSRatingTable" : "frmPSType";
  if (page == "frmPSType") return f.psType == Type::optNone ? "frmPSRatingTable" : "frmPSConduit";
  if (page == "frmPSConduit") return "frmPSRatingTable";
  if (page == "frmPSRatingTable") return "frmAuxSpillways";
  // The auxiliary spillway pages lead on to the home screen until their own screens
  // take over the order between them.
  if (page == "frmAuxSpillways") return kHome;
  if (page == "frmAuxSpillwayProfile" || page == "frmAuxRatingTable") return "frmHeadcut";
  if (page == "frmHeadcut") return kHome;
  // An unknown name gives an empty string, which differs from kHome, the answer at the ends of the
  // wizard.
  return {};
}

std::string WizardPrevious(std::string_view page, const WizardFacts& f) {
  if (page == "frmProjectInformation") return kHome;
  if (page == "Properties") return "frmProjectInformation";
  if (page == "frmDamSurface") return f.breachAnalysis ? "Properties" : "frmProjectInformation";
  if (page == "frmStructureTable") return "frmDamSurface";
  if (page == "frmHydrographData") return "frmStructureTable";
  if (page == "frmPSType") return "frmHydrographData";
  if (page == "frmPSConduit") return "frmPSType";
  if (page == "frmPSRatingTable") {
    // Must come before the type test: with discharges Next never passed through the type pages,
    // whatever type is still stored.
    if (f.structureDischarges) return "frmHydrographData";
    return f.psType == Type::optNone ? "frmPSType" : "frmPSConduit";
  }
  if (page == "frmAuxSpillways") return "frmPSRatingTable";
  if (page == "frmAuxSpillwayProfile" || page == "frmAuxRatingTable") return "frmAuxSpillways";
  if (page == "frmHeadcut")
    return f.lastSpillwayProfile ? "frmAuxSpillwayProfile" : "frmAuxRatingTable";
  return {};
}

int InletType(Type type) {
  switch (type) {
    case Type::optSingleCir:
      return 1;
    case Type::optSingleRec:
      return 2;
    case Type::optTwoCir:
      return 3;
    case Type::optTwoRec:
      return 4;
    // Takes in optHood, NoneSelected and optNone alike.
    default:
      return 5;
  }
}

}  // namespace orvane::pagekit
