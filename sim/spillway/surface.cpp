// The spillway surface and layer builder (UNTYCK), its slope-pattern check
// (ADVSLCK) and the table of surface conditions (SURFSUM).

#include "sim/spillway/surface.h"

#include <algorithm>
#include <cmath>

#include "sim/spillway/fmt.h"
#include "sim/spillway/geology.h"
#include "sim/spillway/loader.h"
#include "sim/spillway/sim.h"
#include "sim/spillway/surfcut.h"

namespace orvane::spillway {

namespace {
// Elevations this close count as equal when ADVSLCK looks for the crest, and a segment shorter
// than this gives no exit slope.
constexpr float TOL = 1.0e-6f;
}

// Locates both ends of the crest, then scans the ground on either side of it. For 10, 12, 11, 15,
// 15, 9, 10 the crest runs from point 4 to 5, IDOWN is 2 (12 falls to 11) and IUP is 6 (9 rises to
// 10).
void ADVSLCK(const Vec1<float>& Y, int32_t N, int32_t& IDOWN, int32_t& IUP) {
  IDOWN = 0;
  IUP = 0;
  N = std::min(N, Y.size());
  if (N < 1) return;
  int32_t IMAX = 1;
  // Only a clear rise moves IMAX, so ties keep the first highest point; the next loop accepts ties
  // and ends on the last one.
  for (int32_t I = 2; I <= N; ++I)
    if (Y(I) - Y(IMAX) > TOL) IMAX = I;
  int32_t ILAST = 1;
  for (int32_t I = 2; I <= N; ++I)
    if (Y(ILAST) - Y(I) <= TOL) ILAST = I;
  // Later hits overwrite earlier ones. This comparison uses no tolerance, so even a tiny fall
  // counts.
  for (int32_t I = 1; I <= IMAX - 1; ++I)
    if (Y(I) > Y(I + 1)) IDOWN = I;
  for (int32_t I = ILAST; I <= N - 1; ++I)
    if (Y(I + 1) > Y(I)) IUP = I;
}

// The order matters: GCHEXS gives the existing surface's point count, VFCUT cuts that surface at
// the valley floor, the checks read the cut result, and SRFRFN then builds the spillway surface
// whose NSURF and key points the last steps use. A fatal error returns at once, leaving the later
// steps undone, while a warning lets the build go on.
void UNTYCK(Sim& sim) {
  Job& job = sim.job;
  Geometry& geo = sim.geo;

  // 1. Geology block.
  GFILEOPEN(sim, job.SURFTYPE == 'Y' ? 2 : 1, job.TIEINSTA, job.VALLEYELEV, 0, 0.0f);

  // 2. A spillway surface is required.
  if (job.SURFTYPE != 'Y' && job.PRFLFLAG != 1) {
    fatal(sim, {" ***** Error(73) - Analysis requires an ASEXSURF Table for entry of CF and MC",
                X(19) + "Exit Channel values.  The  CI (\"n\") may be on the ASDATA record."});
    return;
  }

  // 3. The valley floor against the lowest material.
  if (job.NCOORD >= 1 && job.NCOORD <= job.NPTMAT.size() && job.NCOORD <= job.YMAT.columns()) {
    const int32_t m = job.NCOORD;
    // The smaller of the declared count and the stored rows keeps the scan inside the table.
    const int32_t n = std::min(job.NPTMAT(m), job.YMAT.rows(m));
    if (n >= 1) {
      float H = job.YMAT(1, m);
      for (int32_t i = 2; i <= n; ++i) H = std::max(H, job.YMAT(i, m));
      if (job.VALLEYELEV > H && H > TOL)
        warning(sim, true,
                {" ***** Warning - Elevation of Valley Floor, " + F(8, 2, job.VALLEYELEV) +
                     ", is higher than highest point",
                 X(17) + F(8, 2, H) + " on lowest material in the ASCOORD Table."});
    }
  }

  // 4. Material order and the existing surface.
  int32_t STATUS = 0, IPT = 0, ITER = -1, NEXIST = 0;
  float VAL = 0.0f;
  // The sign of STATUS decides what the other outputs mean. Positive: STATUS and IPT are two
  // materials that cannot be ordered, near X-distance VAL. Negative: -STATUS is a material whose
  // points IPT - 1 and IPT do not increase in X. Zero: a nonzero VAL marks a gap at the surface
  // involving IPT points.
  GCHEXS(job, job.NCOORD, STATUS, IPT, VAL, NEXIST, ITER, job.NREACH);
  job.NEXIST = NEXIST;
  if (STATUS > 0) {
    fatal(sim, {" ***** Error(98) - Unable to re-order materials so no lower numbered material",
                X(19) + "is below a higher one.  Problem appears to involve Materials",
                X(19) + "No. " + I(2, STATUS) + " and " + I(2, IPT) +
                    " in the vicinity of X-distance " + F(6, 0, VAL) + ";",
                X(19) + "attempted " + I(3, ITER) + " re-ordering trials before exiting."});
    return;
  }
  if (STATUS < 0) {
    fatal(sim, {" ***** Error(99) - Points " + I(2, IPT - 1) + " and " + I(2, IPT) +
                    " of Material No. " + I(2, -STATUS) + " do not satisfy",
                X(19) + "requirements for increasing X-distance."});
    return;
  }
  if (job.NEXIST < 2) {
    fatal(sim, {" ***** Error(109) - Spillway Surface has " + I(2, job.NEXIST) +
                " point(s). Run Stopped."});
    return;
  }
  // VAL can be read as a gap position only here, after both error cases have returned.
  if (std::fabs(VAL) > TOL)
    warning(sim, true,
            {" ***** Warning - Gap found between materials at surface, " + I(2, IPT) +
                 " points involved",
             X(17) + "including X-distance " + F(8, 2, VAL) + ".  Standard fixup made.",
             X(17) + "Check results," + " Processing continued."});

  // 5. Height of the surface above the valley floor.
  float T = job.EXELEV(1);
  // Taken before the cut, so Error(101) can still quote the maximum of the uncut surface.
  for (int32_t i = 2; i <= job.NEXIST; ++i) T = std::max(T, job.EXELEV(i));
  if (T - job.VALLEYELEV > 10000.0f)
    warning(sim, true,
            {" ***** Warning - Elevation difference between Top Surface and Valley Floor",
             X(17) + "excees 10,000 ft.  Check Input!"});

  // 6. Cut the existing surface at the valley floor.
  int32_t IERR = 0;
  VFCUT(job.EXSTA, job.EXELEV, job.NEXIST, job.VALLEYELEV, IERR);
  if (IERR >= 1) {
    fatal(sim, {" ***** Error(101) - Elevation of Valley Floor " + F(8, 2, job.VALLEYELEV) +
                    " is higher than maximum",
                X(20) + "point of the existing surface " + F(8, 2, T) + "."});
    return;
  }
  // The last point may stand up to 0.005 ft above the floor: with a floor at 100, 100.004 passes
  // and 100.01 stops the job.
  if (job.EXELEV(job.NEXIST) > job.VALLEYELEV + 0.005f) {
    fatal(sim,
          {" ***** Error(105) - Last surface point, Elevation " + F(7, 1, job.EXELEV(job.NEXIST)) +
               " did not reach",
           X(20) + "the Valley Floor elevation " + F(7, 1, job.VALLEYELEV) + ".  Pass  Stopped."});
    return;
  }

  // 7. The crest tie-in lies on the existing surface.
  if (job.TIEINSTA != 0.0f &&
      (job.TIEINSTA < job.EXSTA(1) || job.TIEINSTA > job.EXSTA(job.NEXIST))) {
    // A tie-in station of exactly 0 skips this check.
    fatal(sim, {" ***** Error(104) - Tie-in Station " + F(6, 0, job.TIEINSTA) +
                    " is outside of existing surface range",
                X(20) + "of X-distances, " + F(7, 0, job.EXSTA(1)) + " and " +
                    F(7, 0, job.EXSTA(job.NEXIST)) + " ft."});
    return;
  }

  // 8. The surface rises to its crest, then only falls.
  {
    const bool existing = job.SURFTYPE == 'Y';
    // The profile checked is the one the job supplies, existing surface or profile table, because
    // SRFRFN has not run yet.
    const Vec1<float>& Xs = existing ? job.EXSTA : job.PRFLSTA;
    const Vec1<float>& Ys = existing ? job.EXELEV : job.PRFLELEV;
    const int32_t N = std::min({existing ? job.NEXIST : job.NPRFL, Xs.size(), Ys.size()});
    int32_t IDOWN = 0, IUP = 0;
    ADVSLCK(Ys, N, IDOWN, IUP);
    // A fall before the crest is only reported, whereas a rise after it stops the job. IDOWN and
    // IUP are at most N - 1, so reading the next point stays in range.
    if (IDOWN > 0)
      warning(sim, true,
              {" ***** Warning - Downward slope found in Inlet Channel of existing Aux. Spillway",
               X(17) + "starting at X =" + F(6, 0, Xs(IDOWN)) + ", Y =" + F(8, 2, Ys(IDOWN)) +
                   "; Next Y =" + F(8, 2, Ys(IDOWN + 1)) + "."});
    if (IUP > 0) {
      fatal(
          sim,
          {" ***** Error(103) - Adverse slope found in Exit Channel of existing Aux. Spillway", "",
           X(20) + "starting at X =" + F(6, 0, Xs(IUP)) + ", Y =" + F(8, 2, Ys(IUP)) +
               ";  Next Y =" + F(8, 2, Ys(IUP + 1)) + "."});
      return;
    }
  }

  // 9. The spillway surface, its segment conditions and key points.
  SRFRFN(job, geo, job.NEXIST, job.NPRFL, job.NREACH, static_cast<float>(job.INLETLEN), job.EXITEND,
         job.SURFTYPE, job.VALLEYELEV, geo.NSURF, job.ICREST, job.IEXITEND, geo.IINLET,
         geo.IHIGHPT);

  // 10. Result tables of the integrity analysis.
  geo.REACHFAIL.assign(geo.NSURF, 0);
  // Sized by NSURF, so this must follow SRFRFN. Clearing first keeps percentages of an earlier job
  // out of the new table.
  geo.REACHSTRESS.clear();
  geo.REACHSTRESS.ensure(geo.NSURF, 2);
  for (int32_t j = 1; j <= 2; ++j) geo.REACHSTRESS.assignColumn(j, geo.NSURF);

  // 11. Exit slope from the segment below the crest.
  const int32_t ic = job.ICREST;
  // Guards the division against a missing crest, a crest at the last point, or two points at one
  // station. A fall from 100 to 98 over 50 ft gives an exit slope of 0.04.
  if (ic >= 1 && ic < geo.NSURF && geo.SURFSTA(ic + 1) - geo.SURFSTA(ic) >= TOL) {
    job.EXITSLOPE =
        (geo.SURFELEV(ic) - geo.SURFELEV(ic + 1)) / (geo.SURFSTA(ic + 1) - geo.SURFSTA(ic));
  } else {
    // EXITSLOPE keeps the value it already had; the elevation is needed just for the message and
    // reads 0 when the crest index is out of range.
    const float crestElev = ic >= 1 && ic <= geo.NSURF ? geo.SURFELEV(ic) : 0.0f;
    warning(
        sim, true,
        {" ***** Warning - Exit Slope not input downstream of crest at elevation " +
             F(8, 1, crestElev) + ".",
         X(17) + "Used Exit Slope of " + F(5, 3, job.EXITSLOPE) + " for velocity computations."});
  }

  // 12. Existing-profile block (natural ground only).
  if (job.SURFTYPE != 'Y' && ic >= 1 && ic <= geo.NSURF)
    GFILEOPEN(sim, 5, geo.SURFSTA(ic), job.VALLEYELEV, 0, geo.SURFELEV(ic));

  // 13. Inlet length from the surface when none was given.
  if (job.INLETLEN <= 0 && ic >= 1 && ic <= geo.NSURF)
    job.INLETLEN = wholePart(geo.SURFSTA(ic) - geo.SURFSTA(1));
}

void SURFSUM(Sim& sim) {
  const Job& job = sim.job;
  const Geometry& geo = sim.geo;
  Listing& l = sim.listing;
  const std::string stars = " " + std::string(75, '*');
  // There is one segment fewer than points, and the shortest condition array limits the count
  // further.
  const int32_t nseg = std::min({geo.NSURF - 1, geo.SURFCI.size(), geo.SURFCOVER.size(),
                                 geo.SURFMAINT.size(), geo.SURFROOT.size()});
  // Found in a pass of its own because the heading, printed before the rows, needs it.
  bool nValues = false;
  for (int32_t k = 1; k <= nseg; ++k)
    if (geo.SURFCI(k) < 1.0f) nValues = true;

  l.writeFree(stars);
  l.blank();
  l.rec(" Summary of Auxiliary Spillway Surface Conditions used in Computations by Reach");
  l.blank();
  l.rec(" Reach  from     to   Slope  Retardance  Vegetal  Maint. Rooting  Reach");
  l.rec("        Sta     Sta            Curve      Cover    Code   Depth  Location");
  std::string units = "        (ft)    (ft)   (%)     INDEX      FACTOR          (ft)     *       ";
  // Puts the mark in the blank right after INDEX, pointing to the footnote at the end.
  if (nValues) units[36] = '@';
  l.rec(A(75, units));
  l.writeFree("-----  ----    ----  ------ ----------  -------  -----  ------- --------");

  // Declared outside the loop so that a falling segment ahead of the crest, which matches no case
  // below, repeats the label of the row before it.
  std::string label(6, ' ');
  for (int32_t k = 1; k <= nseg; ++k) {
    const float dx = geo.SURFSTA(k + 1) - geo.SURFSTA(k);
    // A segment no longer than 0.01 ft keeps 50 and prints as vertical, which also avoids dividing
    // by a near-zero length. Otherwise a 2 ft drop over 40 ft gives 0.05, shown as 5.0 percent.
    float S = 50.0f;
    if (dx > 0.01f) S = (geo.SURFELEV(k) - geo.SURFELEV(k + 1)) / dx;
    std::string row = I(4, k) + F(8, 0, geo.SURFSTA(k)) + F(8, 0, geo.SURFSTA(k + 1));
    row += S >= 50.0f ? "  vert." : F(7, 1, 100.0f * S);
    const float ci = geo.SURFCI(k);
    // Both forms fill ten columns, so the later columns stay aligned whichever kind of value is
    // shown.
    row += ci <= 1.0f ? F(10, 3, ci) : F(8, 1, ci) + X(2);
    row += X(1) + F(8, 2, geo.SURFCOVER(k)) + I(8, geo.SURFMAINT(k));
    // The default depth is left blank only where the segment also has no cover and no curve index
    // above 1; elsewhere 0.499 prints as a number.
    const bool defaultRoot =
        std::fabs(geo.SURFROOT(k) - 0.499f) <= 1.0e-4f && ci <= 1.0f && geo.SURFCOVER(k) <= 0.0f;
    row += defaultRoot ? X(8) : F(8, 1, geo.SURFROOT(k));
    // A rising segment is labelled as inlet wherever it lies. Lower case marks the parts outside
    // the channel proper: ahead of IINLET, or from IEXITEND on.
    if (S < 0.0f) {
      label = k < geo.IINLET ? "inlet " : "INLET ";
    } else if (S == 0.0f) {
      label = "CREST ";
    } else if (k >= job.ICREST) {
      label = k >= job.IEXITEND ? "exit  " : "EXIT  ";
    }
    row += X(4) + A(6, label);
    l.rec(row);
  }
  l.writeFree(" ");
  if (nValues) {
    l.rec("  @ The program interprets retardance curve index entries of less than 1 as");
    l.rec(X(3) + " Manning's \"n\" values.");
  }
  l.writeFree(stars);
}

}  // namespace orvane::spillway
