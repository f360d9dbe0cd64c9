// Project folders: the marker file "owner" and the rules of the New, Open and Delete
// Project dialogs, without windows.
#pragma once

#include <filesystem>
#include <string>

#include "gui/core/app_state.h"

namespace orvane::core {

inline constexpr const char* kMarkerFileName = "owner";
// The marker's two lines, each ended by CR LF.
inline constexpr const char* kMarkerText =
    "This is the flag file of a valid Vexa project directory, the owner is\r\nTARVO\r\n";
inline constexpr const char* kSummarySelectionFileName = "SUMMARY.IDE";

// Whether the folder holds a file "owner" (what Open and the recent list test).
bool HasProjectMarker(const std::filesystem::path& folder);
// Whether the folder's marker reads as a project of ours: its third comma- or
// line-separated item is "TARVO" exactly (what Delete tests).
bool MarkerNamesOwner(const std::filesystem::path& folder);

// The initial "SUMMARY.IDE" of a new project, from the numbers of field titles f0 and f1:
// the first table lists fields 0 to f0 - 1; the second fields 0 to f1 - 6, then f1 - 2 and
// f1 - 1; every number written " n "; no run names.
std::string InitialSummarySelection(int f0, int f1);

enum class NewProjectCheck { Ok, InvalidName, Nested, Exists };

// The checks of the New Project dialog on the typed path (after CleanFolder): a path without
// a parent folder is invalid; a parent holding "owner" is refused as nested (the immediate
// parent only); anything already at the path (folder or file) exists.
NewProjectCheck CheckNewProject(const std::string& typedPath);

// Creates the project folder with "SUMMARY.IDE" (from the state's title counts) and the
// marker (mode 0444). False, with whatever was made removed again, when any step fails;
// nothing is written outside the new folder.
bool CreateProjectFolder(const std::string& folder, const AppState& state);

enum class OpenProjectCheck { Ok, NoMarker, AlreadyOpen };
OpenProjectCheck CheckOpenProject(const std::string& folder, const std::string& openProject);

enum class DeleteProjectCheck { Ask, NotAProject, IsOpen };
DeleteProjectCheck CheckDeleteProject(const std::string& folder, const std::string& openProject);

// Where the folder lists of the New, Open and Delete Project dialogs start: the parent of
// the open project (so that the next project is found or made beside it); while none is
// open, the parent of the current folder when that is a project (the project last closed
// stays the current folder), else the home folder. All made absolute and clean; a folder
// that is missing gives way to the nearest existing folder above it, and "/" is the last
// resort.
std::string ProjectDialogStartFolder(const std::string& openProject,
                                     const std::string& currentFolder, const std::string& home);

// What typed or pasted text may bring into the New Project name box: letters A to Z and a
// to z, digits and "/"; a "\" becomes "/"; everything else (":" included: there are no
// drives) is dropped.
std::string FilterProjectNameInput(const std::string& typed);

// Messages of the dialogs.
inline constexpr const char* kMsgInvalidDirectory = "You have given an invalid directory name!";
inline constexpr const char* kMsgNested = "Vexa project directories cannot be nested!";
inline constexpr const char* kMsgExists =
    "Project directory already exists, please try another name.";
inline constexpr const char* kMsgCannotCreate = "Cannot create the Vexa project directory!";
inline constexpr const char* kMsgNotVexaProject = "This is not a valid Vexa project directory!";
inline constexpr const char* kMsgAlreadyOpen = "This project is already open.";
inline constexpr const char* kMsgNotProject = "This is not a valid project directory!";
inline constexpr const char* kMsgCloseFirst =
    "Close this project first (File, Exit on the home screen).";
inline constexpr const char* kMsgNotOrvaneProject =
    "This is not a valid Orvane B project directory!";
inline constexpr const char* kMsgUnableToOpen = "Unable to open project directory!";

// "Do you really want to remove the Vexa project <folder> ?"
std::string DeleteQuestion(const std::string& folder);

// The rule of a run folder (where a build or the sampling step writes a run's files): a folder
// of its own, made (with its parents) when missing; never a link, which would carry the writes
// to wherever it points, nor a file. Empty when the folder can be used, else why not.
std::string MakeRunFolder(const std::filesystem::path& folder);

// The start of every project switch: the project's windows unloaded and its input reset
// (ResetProjectForms), the open file forgotten: CurrentControlFile, FileHasName, IsNewFile
// and InputModified cleared; what was said about the previous project's SUMMARY.IDE forgotten.
void ResetForProjectSwitch(AppState& state);

}  // namespace orvane::core
