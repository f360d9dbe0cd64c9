// The dam graphs drawn from the listing's rating tables and the breach tables: graphs 8 and 21
// (principal-spillway and tailwater ratings), 9 (auxiliary spillway ratings), 10 (all
// discharge ratings), 18 (headcut position, .HCT) and 19 (headcut / breach width, .BRE).
#pragma once

#include <string>

#include "gui/graphs_dam/dam_graphs.h"

namespace orvane::graphs_dam {

// Graph 8 (column 2, the principal spillway) or graph 21 (column 8, the tailwater rating).
void DrawRatingGraph(DamGraphTarget& t, int graph, int column, const std::string& xTitle,
                     const std::string& yTitle, const std::string& title);
// Graph 9: one curve per auxiliary spillway; the notice when the run has none.
void DrawAuxRatingGraph(DamGraphTarget& t, int graph, const std::string& xTitle,
                        const std::string& yTitle, const std::string& title);
// Graph 10: PS, AS 1 to AS 3, Overtop and Total (a spillway the run lacks plots at 0).
void DrawAllRatingGraph(DamGraphTarget& t, int graph, const std::string& xTitle,
                        const std::string& yTitle, const std::string& title);
// Graph 3: the crest profile the listing echoes (station, elevation).
void DrawProfileGraph(DamGraphTarget& t);
// Graph 4: gross stress and the effective stress integral in percent of allowable ("Overtopping
// Stress"), or on a riprap slope the discharge in percent of allowable ("Overtopping Unit
// Discharge"), on the routing times.
void DrawStressGraph(DamGraphTarget& t, int graph, const std::string& xTitle,
                     const std::string& yTitle);
// Graph 11: the overtopping unit discharge (stress table or riprap flow table) on the routing
// times, followed by the unit discharge through the breach (.BRE).
void DrawDischargeGraph(DamGraphTarget& t, int graph, const std::string& xTitle,
                        const std::string& yTitle, const std::string& title);
// Graphs 6 (column 4, area) and 7 (column 3, volume) from the echoed STRUCTURE table, or the
// generated volume table when the column has fewer than two values; pass 1 (graph 7 whose
// first data cannot be scaled) reads the expanded volume table.
void DrawStructureGraph(DamGraphTarget& t, int pass, int graph, int column,
                        const std::string& xTitle, const std::string& yTitle,
                        const std::string& title);
// Graph 18: the headcut station of the breach progression table ("No Headcut Formed" without
// one).
void DrawHCTgraph(DamGraphTarget& t);
// Graph 19: the width of the breach erosion details.
void DrawBREgraph(DamGraphTarget& t);

}  // namespace orvane::graphs_dam
