// Returning the project to a clean slate between projects, and the small
// window procedures of the input screens.
#pragma once

#include <array>
#include <string>

#include "deck/project.h"
#include "deck/ui_port.h"

namespace orvane::deck {

// The windows that hold project input or results, in the order they are
// unloaded when a project is closed.
inline constexpr std::array<const char*, 23> kProjectForms = {"frmAuxRatingTable",
                                                              "frmAuxSpillwayProfile",
                                                              "frmAuxSpillways",
                                                              "frmDamSurface",
                                                              "frmDist",
                                                              "frmEditor",
                                                              "frmErrorTable",
                                                              "frmHeadcut",
                                                              "frmHeadcutGraph",
                                                              "frmHydroGraph",
                                                              "frmHydrographData",
                                                              "frmMaterialGraph",
                                                              "frmOutput",
                                                              "frmOutputGraph",
                                                              "frmProjectInformation",
                                                              "frmPSConduit",
                                                              "frmPSRatingTable",
                                                              "frmPSType",
                                                              "frmStructureTable",
                                                              "frmSummaryGraphics",
                                                              "frmSummaryTable",
                                                              "frmUpdateColors",
                                                              "Properties"};

// The input screens, in the order they are hidden.
inline constexpr std::array<const char*, 10> kInputForms = {
    "frmAuxRatingTable", "frmAuxSpillwayProfile",
    "frmAuxSpillways",   "frmDamSurface",
    "frmHydrographData", "frmPSConduit",
    "frmPSRatingTable",  "frmPSType",
    "frmStructureTable", "Properties"};

// Clears the records of the auxiliary spillways and their materials, restores
// the start-up values of the material counts and order, the profile count, the
// hydrograph distributions and the sampling settings, and empties the spillway
// and hydrograph deck texts, so a new project inherits nothing of the last.
void ClearProjectData(Project& p);

// Ends the open project in memory: with AppClosing set, unloads every project
// window (each input screen's model back to its load-time defaults, form-level
// state such as frmDamSurface.ReachColumn included), clears the records with
// ClearProjectData and the module data (AuxSpillwayCount, the spillway shown,
// the main deck text); then clears AppClosing. Afterwards every field equals
// that of a fresh project, except CurrentControlFile and InputModified, which
// belong to the commands.
void ResetProjectForms(Project& p, UiPort& ui);

// Hides the input screens without unloading them; their models are untouched.
void HideInputForms(UiPort& ui);

// Hides one window and returns it to its normal size state.
void ResetFormView(UiPort& ui, const std::string& form);

// Called first by the navigation buttons of the hydrograph and storage-table
// screens; does nothing.
void NavigationHook();

}  // namespace orvane::deck
