// The input pages whose screens are not built yet, as bare pages: the button row and the
// wizard moves only, so the wizard can be walked end to end. Each is registered only when no
// other registration holds its form name, so a page's own registration replaces it whatever
// the order of static initialisation.
#include <functional>

#include "gui/input_dam/headcut_page.h"
#include "gui/input_dam/input_page.h"
#include "gui/platform/platform.h"

namespace orvane::inputdam {

namespace {

std::string ConduitTopic(const deck::Project& p) {
  switch (InletType(p.frmPSType.type)) {
    case 1:
      return "html\\SingleStageInletCircularConduit.htm";
    case 2:
      return "html\\SingleStageInletRectangularConduit.htm";
    case 3:
      return "html\\TwoStageInletCircularConduit.htm";
    case 4:
      return "html\\TwoStageInletRectangularConduit.htm";
    default:
      return "html\\HoodInletCircularConduit.htm";
  }
}

struct Bare {
  PageSpec spec;
  std::function<void(deck::Project&)> reset;
};

const std::vector<Bare>& BarePages() {
  static const std::vector<Bare> pages = {
      {{.form = "frmProjectInformation",
        .caption = "Project Information",
        .helpTopic = "html\\ProjectInformation.htm"},
       [](deck::Project& p) { p.frmProjectInformation.reset(); }},
      {{.form = "Properties",
        .caption = "Model Properties",
        .helpTopic = "html\\ModelProperties.htm",
        .homeUnloads = false,
        .homeCaption = "&Home Screen"},
       [](deck::Project& p) { p.Properties.reset(); }},
      {{.form = "frmDamSurface",
        .caption = "Dam Surface Description",
        .helpTopic = "html\\DamSurfaceDescription.htm",
        .plot = true},
       [](deck::Project& p) { p.frmDamSurface.reset(); }},
      {{.form = "frmStructureTable",
        .caption = "Structure Table",
        .helpTopic = "html\\StructureTable.htm",
        .plot = true},
       [](deck::Project& p) { p.frmStructureTable.reset(); }},
      {{.form = "frmPSRatingTable",
        .caption = "Tailwater Rating Table",
        .helpTopic = "html\\TailwaterRatingTable.htm",
        .plot = true,
        .prevIsCancel = true,
        .prevName = "cmdPrevious"},
       [](deck::Project& p) { p.frmPSRatingTable.reset(); }},
      {{.form = "frmPSType",
        .caption = "Principal Spillway Type",
        .helpTopic = "html\\PrincipalSpillwayType.htm",
        .prevIsCancel = true,
        .prevName = "cmdPrevious"},
       [](deck::Project& p) { p.frmPSType.reset(); }},
      {{.form = "frmPSConduit",
        .caption = "Principal Spillway",
        .helpTopic = "",
        .prevName = "cmdPrevious",
        .topicOf = &ConduitTopic},
       [](deck::Project& p) { p.frmPSConduit.reset(); }},
      {{.form = "frmAuxSpillways",
        .caption = "Auxiliary Spillways",
        .helpTopic = "html\\AuxiliarySpillways.htm",
        .prevName = "cmdPrevious"},
       [](deck::Project& p) { p.frmAuxSpillways.reset(); }},
      {{.form = "frmAuxSpillwayProfile",
        .caption = "Auxiliary Spillway",
        .helpTopic = "html\\AuxiliarySpillway.htm",
        .prevName = "cmdPrevious"},
       [](deck::Project& p) { p.frmAuxSpillwayProfile.reset(); }},
      {{.form = "frmAuxRatingTable",
        .caption = "Auxiliary Spillway Rating Table",
        .helpTopic = "html\\AuxiliarySpillwayRatingTable.htm",
        .prevName = "cmdPrevious"},
       [](deck::Project& p) { p.frmAuxRatingTable.reset(); }},
  };
  return pages;
}

const bool registered = [] {
  for (const Bare& b : BarePages()) {
    if (gui::FormRegistry::IsRegistered(b.spec.form)) continue;
    gui::FormRegistry::Register(
        b.spec.form,
        {.create = [spec = b.spec](gui::Platform& p) -> QWidget* { return new InputPage(p, spec); },
         .reset = [reset = b.reset](gui::Platform& p) { reset(p.project()); }});
  }
  return true;
}();

}  // namespace

// Whether the bare pages registered themselves (keeps the registration in the link).
bool BarePagesRegistered() {
  // Naming the pages of their own keeps their registrations in a plain link too.
  return registered && gui::FormRegistry::IsRegistered(HeadcutPage::FormName());
}

}  // namespace orvane::inputdam
