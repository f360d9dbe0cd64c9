// The listing's discharge rating table and the tables echoed or listed beside it, where the dam
// graphs and the erosion results window find them: read in the file library.
#pragma once

#include "exchange/listing.h"

namespace orvane::graphs_dam {

using exchange::CrestProfile;
using exchange::EchoedAuxCount;
using exchange::EchoedOptions;
using exchange::ElevationPoints;
using exchange::OvertopFlow;
using exchange::RatingRow;
using exchange::RatingTable;
using exchange::ReadCrestProfile;
using exchange::ReadEchoedOptions;
using exchange::ReadOvertopFlow;
using exchange::ReadRatingTable;
using exchange::ReadRiprapTable;
using exchange::ReadStressTable;
using exchange::ReadStructureColumn;
using exchange::ReadTailwaterRating;
using exchange::ReadVolumeTable;
using exchange::RiprapTable;
using exchange::StressTable;
using exchange::TailwaterRating;

}  // namespace orvane::graphs_dam
