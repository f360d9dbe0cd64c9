// Reading the main deck of an opened control file back into the input models
// and the records of the auxiliary spillways.
#pragma once

#include <string>
#include <vector>

#include "deck/project.h"
#include "deck/ui_port.h"

namespace orvane::deck {

// Fills the input models, AuxSpillwayRecords and AuxSpillwayCount from
// ControlDeckText, then reads each non-empty item of SpillwayDeckTexts with
// ReadSpillwayDeck, and shows the home screen. The deck texts are left
// unchanged. Bad input never ends the parse: a card that cannot be read (a
// spillway number that is no digit from 1 to 3, a headcut model other than 1
// or 2, a row beyond its grid) is skipped and every other card is still read.
// Returns one diagnostic per skipped or doubtful card, each naming its line
// ("line N: ..."; lines of the main deck counted from 1), followed by those of
// the spillway decks ("spillway deck N: ...").
std::vector<std::string> ParseControlDeck(Project& p, UiPort& ui);

// Reads a control file into ControlDeckText and SpillwayDeckTexts (each
// spillway deck placed by its spillway number) and parses it. False, with the
// reason in *error and nothing parsed, when the file cannot be read. The
// parser's diagnostics go to *diagnostics when given.
bool ReadControlFile(Project& p, const std::string& path, UiPort& ui,
                     std::vector<std::string>* diagnostics, std::string* error = nullptr);

// The open path of a project: ResetProjectForms, then ReadControlFile with
// the parse. On a file that cannot be read the project is left reset.
bool OpenControlFile(Project& p, const std::string& path, UiPort& ui,
                     std::vector<std::string>* diagnostics = nullptr, std::string* error = nullptr);

}  // namespace orvane::deck
