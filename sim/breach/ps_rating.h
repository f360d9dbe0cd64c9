// Principal spillway rating: the riser inlet (crest weir and low-stage orifice), the conduit
// (entrance orifice and full-pipe flow), the hood inlet, and the rating table of the listing.
//
// Every discharge is in cfs, elevations and lengths in ft. The component laws return 0 for heads
// of 0 or less and never fail.
#pragma once

#include "sim/breach/model.h"
#include "sim/breach/ps_hood.h"
#include "sim/common/constants.h"
#include "sim/common/format.h"

namespace orvane::breach {

// Riser crest weir at reservoir elevation E and tailwater T: free C L h^1.5 while the tailwater
// stays below two thirds of the head, submerged above that (the branches meet at h2 = 2h/3).
double WEIRDISCHARGE(double E, double crest, double length, double Cw, double T);

// Low-stage orifice of sill zlow, height h and width B: the smaller of the orifice law and the
// weir law of its opening.
double ORIFICEDISCHARGE(double E, double zlow, double Cd, double Cw, double B, double h, double T);

// Conduit entrance as an orifice (riser invert zin, outlet invert zout, rise D, orifice area Ao,
// coefficient Co, diameter in inches Din; Din below 0.001 means a rectangular conduit).
double PIPEORIFICEDISCHARGE(double E, double zin, double zout, double D, double Ao, double Co,
                            double T, double Din);

// Conduit full flow A sqrt(2g H / (1 + Ke + Kp L)) with Kp = 29.16 n^2 / R^(4/3). zin is not used.
// A conduit without area or hydraulic radius passes 0.
double PIPEDISCHARGE(double E, double Ke, double D, double A, double R, double L, double n,
                     double zout, double zin, double T);

// Conduit geometry: rise D, total area A of N conduits, hydraulic radius R of one conduit.
// Circular when Din (inches) is above 0.000001, else rectangular W x H with fillets.
void PIPEGEOPROP(double& D, double Din, double W, double H, int N, double fillet, double& A,
                 double& R);

// Wetted area of a circular section of diameter D at depth y (0 for y <= 0 or D <= 0).
double WETAREA(double D, double y);

// The run's once-before-routing preparation of the conduit: Co defaults to 1/sqrt(1 + Ke) when it
// is exactly 0, then PIPEGEOPROP fills the derived conduit values of PS_PARAMETERS.
void PrepareConduit(PsParameters& ps);

// Riser inlet with conduit: Q at reservoir elevation E and tailwater T. Sets LastTailwater to T
// unless setTailwater is false. The first call corrects a missing or oversized conduit orifice
// area to the conduit area; later calls only read the model when setTailwater is false.
void PSDISCHARGE(Model& model, double E, double& Q, double T, bool setTailwater = true);

// The conduit orifice area is missing or larger than the conduit's: PSDISCHARGE corrects it.
inline bool OrificeAreaNeedsCorrection(const PsParameters& ps) {
  return ps.OrificeArea < simc::sp(0.00001f) || ps.OrificeArea > ps.ConduitArea;
}

// Rating table: QPS(i) and TW(i) at ELEV(i), i = 1..n (1-based columns), with the tailwater held
// at the first TAILWATER_TABLE elevation. Uses HOOD when a hood card was read, else PSDISCHARGE.
// Sets HoodSetupPending and clears HoodDetailsAllowed first, so the hood checks run again and the
// details section is not written twice. May throw HoodDataFatal (message already written).
void PSBUILD(Model& model, simc::Channel& out, const Column& ELEV, Column& QPS, int n, Column& TW);

}  // namespace orvane::breach
