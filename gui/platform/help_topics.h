// The help topics of the windows: every topic a Help command opens, with the title of its page
// (the window the page describes). Windows take their topic from here; the platform tests walk
// the table against the help folder, and every topic named anywhere in gui/ against the table.
#pragma once

#include <array>

namespace orvane::gui::help_topics {

// The contents page (help/index.htm).
inline constexpr const char* kContents = "";
// Topics are paths below help/ with their spaces kept, since HelpPagePath changes only
// backslashes: this one is help/New Project.htm. These three pages lie directly in help/, the ones
// after them in help/html/.
inline constexpr const char* kNewProject = "New Project.htm";
inline constexpr const char* kOpenProject = "Open Project.htm";
inline constexpr const char* kDeleteProject = "Delete Project.htm";
// The doubled backslash is one character in the string, which HelpPagePath turns into a slash,
// giving help/html/ProjectInformation.htm.
inline constexpr const char* kProjectInformation = "html\\ProjectInformation.htm";
inline constexpr const char* kModelProperties = "html\\ModelProperties.htm";
// The string alone decides which file opens. Where it differs from the constant's name, as here,
// renaming the constant is harmless but changing the string needs the page file renamed too.
inline constexpr const char* kDamSurface = "html\\DamSurfaceDescription.htm";
inline constexpr const char* kHydrograph = "html\\HydrographDataTable.htm";
inline constexpr const char* kStructureTable = "html\\StructureTable.htm";
inline constexpr const char* kPrincipalSpillwayType = "html\\PrincipalSpillwayType.htm";
// The conduit pages are split by inlet and by conduit shape: single and two stage inlets each have
// a circular and a rectangular page, the hood inlet a circular one.
inline constexpr const char* kConduitSingleCircular = "html\\SingleStageInletCircularConduit.htm";
inline constexpr const char* kConduitSingleRectangular =
    "html\\SingleStageInletRectangularConduit.htm";
inline constexpr const char* kConduitTwoCircular = "html\\TwoStageInletCircularConduit.htm";
inline constexpr const char* kConduitTwoRectangular = "html\\TwoStageInletRectangularConduit.htm";
inline constexpr const char* kConduitHood = "html\\HoodInletCircularConduit.htm";
inline constexpr const char* kTailwater = "html\\TailwaterRatingTable.htm";
// This topic and the next differ by one letter, in the constant and in the file name, yet open
// different pages: the spillways as a whole here, the properties of one spillway there.
inline constexpr const char* kAuxSpillways = "html\\AuxiliarySpillways.htm";
inline constexpr const char* kAuxSpillway = "html\\AuxiliarySpillway.htm";
inline constexpr const char* kAuxRatingTable = "html\\AuxiliarySpillwayRatingTable.htm";
// Easily confused with "Selections Screen.htm" of kGraphSelections, which has an extra s and a
// space and belongs to the summary graphs.
inline constexpr const char* kHeadcutSelection = "html\\SelectionScreen.htm";
// The file name does not tell the subject; the title in kAll does.
inline constexpr const char* kResultGraphs = "html\\Introduction.htm";
inline constexpr const char* kErosionResults = "html\\View Graphs.htm";
inline constexpr const char* kSummaryTable = "html\\Summary Table Interface.htm";
inline constexpr const char* kAuxSummaryTable = "html\\Aux Summary Table Interface.htm";
inline constexpr const char* kGraphSelections = "html\\Selections Screen.htm";
inline constexpr const char* kSummaryGraphics = "html\\Summary Graphics Screen.htm";
inline constexpr const char* kSummaryFields = "html\\Summary Fields.htm";
// The parentheses and the space are part of the file name. They need no escaping here, as the page
// is opened through a local file URL made from the path.
inline constexpr const char* kTextViewer = "html\\Edit Menu(Text).htm";

// Holds two pointers to string literals and owns nothing, which lets the whole table be a
// compile-time constant.
struct Topic {
  // Compare topics by their text: == on these pointers compares addresses, and a topic built at
  // run time would not match.
  const char* topic;
  const char* title;  // the title of the topic's page
};

// The array's length is deduced from the entries, so a new topic needs only its constant above and
// a line here. Each entry must spell out Topic, because the deduction cannot work from bare
// braces. The entries follow the order of the constants, which makes a forgotten one easy to spot.
inline constexpr std::array kAll = {
    Topic{kContents, "Orvane B Help"},
    Topic{kNewProject, "New Project"},
    Topic{kOpenProject, "Open Project"},
    Topic{kDeleteProject, "Delete Project"},
    Topic{kProjectInformation, "Project Information"},
    Topic{kModelProperties, "Model Properties"},
    Topic{kDamSurface, "Dam Surface Description"},
    Topic{kHydrograph, "Hydrograph Data Table"},
    Topic{kStructureTable, "Structure Table"},
    Topic{kPrincipalSpillwayType, "Principal Spillway Type"},
    Topic{kConduitSingleCircular, "Principal Spillway: Single Stage Inlet, Circular Conduit"},
    Topic{kConduitSingleRectangular, "Principal Spillway: Single Stage Inlet, Rectangular Conduit"},
    Topic{kConduitTwoCircular, "Principal Spillway: Two Stage Inlet, Circular Conduit"},
    Topic{kConduitTwoRectangular, "Principal Spillway: Two Stage Inlet, Rectangular Conduit"},
    Topic{kConduitHood, "Principal Spillway: Hood Inlet, Circular Conduit"},
    Topic{kTailwater, "Tailwater Rating Table"},
    Topic{kAuxSpillways, "Auxiliary Spillways"},
    Topic{kAuxSpillway, "Auxiliary Spillway Properties"},
    Topic{kAuxRatingTable, "Auxiliary Spillway Rating Table"},
    Topic{kHeadcutSelection, "Auxiliary Spillway Erosion Headcut Model Selection"},
    Topic{kResultGraphs, "Result Graphs"},
    Topic{kErosionResults, "Erosion Results"},
    Topic{kSummaryTable, "Summary Table"},
    Topic{kAuxSummaryTable, "Auxiliary Spillway Summary Table"},
    Topic{kGraphSelections, "Summary Graph Selections"},
    Topic{kSummaryGraphics, "Summary Graphics"},
    Topic{kSummaryFields, "Summary Fields"},
    Topic{kTextViewer, "Text Viewer"},
};

}  // namespace orvane::gui::help_topics
