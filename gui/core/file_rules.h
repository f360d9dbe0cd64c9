// The home screen's file rules without windows: where and under which name a control file
// may be saved, and the import of control files into the project folder.
#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "deck/ui_port.h"

namespace orvane::core {

struct SaveNameCheck {
  bool ok = false;
  std::string path;  // the path to save to (".OVC" added to a name without extension)
  std::string message, title;
  deck::MsgIcon icon = deck::MsgIcon::Exclamation;
};

// When the project folder no longer exists (moved, renamed or deleted while the program runs):
// the message that says so and how to save the input again; empty otherwise.
std::string MissingProjectFolderMessage(const std::string& projectDirectory);

// The save rules, in order: the folder must be the project folder; the file name may hold
// no "_", at most one "."; a name without extension gets ".OVC"; any other extension than
// OVC (any letter case) is refused.
SaveNameCheck CheckSaveName(const std::string& chosen, const std::string& projectDirectory);

// Whether the line is a deck header: columns 1 to 10 without blanks are "TARVO", "PELT2",
// "VEXA" or "ORVANE".
bool IsDeckHeader(const std::string& line);

// The files a replacing import removes: the regular files of the folder named
// "<stem>.<anything>" (stem: the file name up to its first "."; exact comparison), never
// "owner", "SUMMARY.IDE", a control file (".OVC" in any letter case) or a folder.
std::vector<std::filesystem::path> FilesToReplace(const std::filesystem::path& folder,
                                                  const std::string& fileName);

// The message of a control file that cannot be opened, from the reader's reason: "Invalid
// Filename" alone when nothing is at path; else "Invalid Filename" (no regular file there) or
// "File Open Error" (too large, not readable, ...), followed by the reason.
std::string OpenFailureMessage(const std::string& path, const std::string& reason);

// The warning of cards a read of control files could not take as they stand: the header, then
// the parser's lines (at most 20, then how many more). Empty for no lines.
inline constexpr const char* kUnreadCardsOfFile =
    "Some cards of the file could not be read as they stand:";
inline constexpr const char* kUnreadCardsOfFiles =
    "Some cards of these files could not be read as they stand:";
// The warning of converted files whose input Save As refuses (a table with a gap, an unusable
// fill), written as they stand.
inline constexpr const char* kRefusedInputOfFiles =
    "These files were converted as they stand, though Save As refuses their input; complete "
    "each before it is run:";
std::string UnreadCardsText(const std::string& header, const std::vector<std::string>& lines);

// Empty when the control file at path can be read (it is read whole, as the open reads it);
// else its OpenFailureMessage.
std::string ControlFileReadFailure(const std::string& path);

enum class CopyStatus { Ok, InvalidHeader, Failed };
// Copies a deck to dest through a temporary in dest's folder, renamed over dest when
// complete. The first line must be a deck header (else nothing is written). A line whose
// columns 1 to 10 without blanks are "ORVANE" and that is longer than 20 characters becomes
// its first 20 characters, dest without extension and ".OUT". On a failure the reason goes to
// *why when given.
CopyStatus CopyDeckInto(const std::filesystem::path& source, const std::filesystem::path& dest,
                        std::string* why = nullptr);

// Imports the chosen files into the project folder, asking through the UI port. Stops at a
// file that is no deck ("Invalid Import File"); files imported before it stay.
void ImportFiles(const std::vector<std::string>& sources, const std::string& projectDirectory,
                 deck::UiPort& ui);

}  // namespace orvane::core
