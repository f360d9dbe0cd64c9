// The wizard order of the input pages: where Next and Previous lead from each page, as one
// pure function of the project, and the inlet type rule of the principal spillway type
// page. The pages only go where these functions say.
#pragma once

#include <string>
#include <string_view>

#include "deck/models.h"
#include "deck/project.h"

namespace orvane::pagekit {

// The home screen's form name.
inline constexpr const char* kHome = "frmOrvane";

// What the order depends on.
struct WizardFacts {
  // optNoBreachAnalysis of the project information page is not set.
  bool breachAnalysis = true;
  // Any of rows 1 to 50 of the storage table's discharge column holds a non-blank text.
  bool structureDischarges = false;
  deck::frmPSType::Type psType = deck::frmPSType::Type::NoneSelected;
  // The last auxiliary spillway has an erosion or stability analysis or is described by its
  // profile (the headcut page's Previous shows the profile page, else the rating page).
  bool lastSpillwayProfile = true;
};

WizardFacts FactsOf(const deck::Project& p);

// The page that Next and Previous of a page show; the home screen's name for the ends of the
// wizard. Empty for a form that is not an input page.
std::string WizardNext(std::string_view page, const WizardFacts& facts);
std::string WizardPrevious(std::string_view page, const WizardFacts& facts);

// The inlet type rule: 1 single-stage circular, 2 single-stage rectangular, 3 two-stage
// circular, 4 two-stage rectangular, else 5 (hood, also with no option selected).
int InletType(deck::frmPSType::Type type);

}  // namespace orvane::pagekit
