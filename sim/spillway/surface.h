#pragma once
// Entry points of the spillway surface and layer builder. The builder turns a
// checked job into the spillway surface with its segment conditions, the
// existing ground and the layer lines, and writes the geology and profile graph
// blocks.

namespace orvane::spillway {

struct Sim;

// State of the surface builder for the current job (surface points, segment
// conditions, key points, layer lines).
struct Geometry {};

// Builds the surfaces of the current job (run once per job after LOAD1 returned
// it ready). Sets run.INPERR and run.JOBSTAT on a fatal input error.
void UNTYCK(Sim& sim);

// Writes the table of surface conditions of the built surface to the listing.
void SURFSUM(Sim& sim);

// Appends one block to the graph file of the given kind (1, 2, 4, 5 or 6).
void GFILEOPEN(Sim& sim, int kind, float a, float b, int c, float d);

}  // namespace orvane::spillway
