// Flow over the dam crest: unit discharge station by station (weir coefficient, or broad-crested
// weir with a backwater computation over the embankment section) and its integral along the crest.
//
// Sections are 1-based columns: points X(1..m), Z(1..m) along the flow, segment j from point j
// to j+1 with roughness value R(j) (Manning's n below 1, else a retardance curve index) and slope
// S(j) = (Z(j) - Z(j+1)) / (X(j+1) - X(j)), positive downhill.
#pragma once

#include <vector>

#include "sim/breach/model.h"

namespace orvane::breach {

// Friction slope of a wide section at depth y for the unit discharge q.
double ESLOPE(double q, double R, double y);
// Critical slope of the unit discharge q.
double CRITSLOPE(double q, double R);
// Normal depth of the unit discharge q on slope S.
double NORMALDEPTH(double q, double S, double R);
// First segment k >= kstart (k < m) steeper than its critical slope; m when none.
int HYDCNTLLOC(double q, const Column& R, const Column& S, int m, int kstart);
// Spreads points closer than 0.01 ft (in place), fills S(1..m-1) and finds the crest: the highest
// point, the last one of equal highest points.
void CRESTLOCATE(Column& X, const Column& Z, int m, Column& S, double& Zc, int& kc);
// Energy head above the crest Z(kc) at the upstream end of the section needed to pass q.
double UQHEAD(double q, const Column& X, const Column& Z, const Column& S, const Column& R, int m,
              int kc, double T);
// Unit discharge (cfs/ft) over one section at reservoir elevation E and tailwater T by
// broad-crested weir with backwater. Points closer than 0.01 ft are moved (in place).
double QBWC(Column& X, const Column& Z, const Column& R, int m, double E, double T);

// QBWC on 0-based vectors (point j at index j - 1, R with one value per segment), as the breach
// discharge takes it: m is X.size(); moved points are copied back into X.
double QBWCVector(std::vector<double>& X, std::vector<double>& Z, std::vector<double>& R, double E,
                  double T);

// Per-station unit discharges q(1..nsta), heads H(1..nsta) (E minus the section top, may be
// negative), station coefficients Cw(1..nsta) with q = Cw H^1.5, and the largest unit discharge
// (qmax in and out). Columns are grown to nsta + 1 when shorter. Sections moved by QBWC stay
// moved. lane chooses the caches (CrestSections::Caches): calls of different lanes may run at
// the same time once CrestLanesReady holds; lanes other than 0 move copies of the sections, never
// the sections themselves.
void QFLOW(Model& model, double E, Column& q, Column& H, Column& Cw, double& qmax, double T,
           int nsta, int m, int lane = 0);

// Total flow over the crest Q (cfs) and the largest unit discharge qmax (cfs/ft) at reservoir
// elevation E and tailwater T, by the overtopping method of the OPTION card; lane as for QFLOW.
void TOTALQ(Model& model, double E, double& Q, double& qmax, double T, int lane = 0);

// Lane 0 has located every crest section (each moved as QBWC moves it), so that other lanes can
// evaluate the crest flow while it does: none of them changes a section any more.
bool CrestLanesReady(const Model& model);

// Section point count of the overtopping method: the TEMPLATE rows for DETAILED, else 4.
int CrestSectionPoints(const Model& model);

}  // namespace orvane::breach
