// Returning the project records to a clean slate between projects.
#pragma once

#include "deck/project.h"

namespace orvane::deck {

// Clears the records of the auxiliary spillways and their materials, restores
// the start-up values of the material counts and order, the profile count, the
// hydrograph distributions and the sampling settings, and empties the spillway
// and hydrograph deck texts, so a new project inherits nothing of the last.
void ClearProjectData(Project& p);

}  // namespace orvane::deck
