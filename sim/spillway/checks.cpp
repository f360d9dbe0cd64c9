// Job cross-checks at GO,HYD (LOADCK) and the reach checks (SURFCK).

#include <cmath>
#include <vector>

#include "sim/spillway/fmt.h"
#include "sim/spillway/geology.h"
#include "sim/spillway/loader.h"

namespace orvane::spillway {

namespace {
// A resistance below this counts as not given. The crest search uses 1000 times it, 0.001 ft.
constexpr float TOL = 1.0e-6f;
}

// Mode 1 checks the ASSURFACE reaches; other modes check the inlet and exit resistances of ASDATA.
// Both copy their values to a work list, run the same range tests on it and write the corrected
// values back. Mode 1 needs reach arrays of at least NREACH elements.
void SURFCK(Sim& sim, int mode) {
  Job& job = sim.job;
  const std::string label = mode == 1 ? "ASSURFACE" : " ASDATA  ";

  if (mode == 1) {
    for (int32_t k = 1; k <= job.NREACH; ++k) {
      if (job.RCHMAINT(k) < 1 || job.RCHMAINT(k) > 3) {
        warning(sim, true,
                {" ***** Warning - Maintenance Code for ASSURFACE Reach record " + I(2, k),
                 X(17) + "is out of range 1-3, value of " + I(1, 3) + " used."});
        job.RCHMAINT(k) = 3;
      }
      // A resistance below 1 is a Manning's n. With zero cover, a rooting depth above 0 is warned
      // about but kept, and a depth of 0 takes the default.
      if (job.RCHCI(k) < 1.0f && job.RCHCOVER(k) == 0.0f) {
        message(sim, {" ***** Message - Values from ASSURFACE, Reach " + I(2, k) +
                          " imply a vegetal cover with",
                      X(17) + "\"n\" of " + F(5, 3, job.RCHCI(k)) + "."});
        if (job.RCHROOT(k) > 0.0f)
          warning(sim, true,
                  {" ***** Warning - Rooting Depth of" + F(5, 1, job.RCHROOT(k)) +
                   " not appropriate: ASSURFACE Reach " + I(2, k) + "."});
        else if (job.RCHROOT(k) == 0.0f)
          job.RCHROOT(k) = 0.499f;
      } else if (job.RCHROOT(k) == 0.0f) {
        // The default sits just under 0.5, the limit of the rock tests below. A reach without
        // cover and with a defaulted depth therefore does not set off the test for depths above
        // 0.5.
        job.RCHROOT(k) = 0.499f;
        message(sim, {" ***** Message - ASSURFACE Reach " + I(2, k) +
                      ": Zero Rooting Depth is defaulted to O.5 Ft."});
      }
    }
  }

  std::vector<float> work;
  if (mode == 1) {
    for (int32_t k = 1; k <= job.NREACH; ++k) work.push_back(job.RCHCI(k));
  } else {
    // A resistance that was not given falls back to the class index. If that is 0 too, the default
    // n of 0.04 is put in below.
    work.push_back(job.INLETRES >= TOL ? job.INLETRES : job.CLASSCI);
    work.push_back(job.EXITRES >= TOL ? job.EXITRES : job.CLASSCI);
  }

  for (int32_t k = 1; k <= static_cast<int32_t>(work.size()); ++k) {
    // A reference, so the corrections below land in work and reach the job in the write-back at
    // the end.
    float& x = work[k - 1];
    // Indexes above 10 and up to 15 are kept with a warning; above 15 is an error. The loop does
    // not stop after errorExit returns, so the remaining tests and reaches are still gone through.
    if (x > 10.0f) {
      if (x <= 15.0f) {
        warning(sim, true,
                {" ***** Warning - Vegetal Retardance Curve Index exceeded 10.0 on" + label,
                 X(17) + "Reach " + I(2, k) + "."});
      } else {
        message(sim, {" ***** Error(114) - Vegetal Retardance Curve Index of " + F(5, 1, x) +
                          " on " + A(9, label),
                      X(20) + "Reach " + I(2, k) + " is out of range."});
        errorExit(sim);
      }
    }
    if (x < 0.01f) {
      // The entered value is saved because x is overwritten before the messages quote it.
      const float given = x;
      // A small positive value is raised to the minimum, so 0.004 becomes 0.01. Zero or a negative
      // value means nothing usable was given and becomes 0.04.
      if (x > 0.0f) {
        x = 0.01f;
        warning(sim, true,
                {" ***** Warning - Minimum Manning's \"n\" of " + F(5, 3, x) +
                     " used in place of given Vegetal",
                 X(17) + "Retardamce Curve Index of " + F(6, 4, given) + " on " + A(9, label) +
                     " Reach " + I(2, k) + "."});
      } else {
        x = 0.04f;
        message(sim, {" ***** Message - Default Manning's \"n\" of " + F(4, 2, x) +
                          " used in place of given Vegetal",
                      X(17) + "Retardance Curve Index of " + F(6, 4, given) + " on " + A(9, label) +
                          " Reach " + I(2, k) + "."});
      }
    }
    if (x >= 0.2f && x < 1.0f)
      warning(sim, true,
              {" ***** Warning - Manning's \"n\" of " + F(5, 3, x) +
                   " entered as Vegetal Retardance Curve",
               X(17) + "Index on " + A(9, label) + " Reach " + I(2, k) +
                   " seems high, needs verification."});
    if (mode == 1) {
      const float c = job.RCHCOVER(k), d = job.RCHROOT(k);
      // The limit is slightly above 0.9 so that an entered 0.9 passes without a warning.
      if (c > 0.9001f && c < 1.0f)
        warning(sim, true,
                {" ***** Warning - Vegetal Cover Factor exceeded 0.9 on " + A(9, label) +
                 " Reach " + I(2, k) + "."});
      if (c < 0.0f || c > 1.0f) {
        message(sim, {" ***** Error(113) - Vegetal Cover Factor of " + F(5, 1, c) + " on " +
                          A(9, label) + " Reach " + I(2, k),
                      X(20) + "is out of range."});
        errorExit(sim);
      }
      const std::string rock = " ***** Warning - Reach " + I(2, k) + ", " + A(9, label) +
                               " values are not consistent for rock.";
      // These tests see the corrected x. A defaulted n of 0.04 is not below 0.04, so it does not
      // raise the rock warnings, whereas a value raised to 0.01 can.
      if (x < 0.04f && d < 0.5f && c > 0.0f) warning(sim, true, {rock});
      if (x < 0.04f && c <= 0.0f && d > 0.5f) warning(sim, true, {rock});
      if (c > 0.0f && x <= 0.02f)
        warning(sim, true,
                {" ***** Warning - Reach " + I(2, k) + ", " + A(9, label) +
                 " values are not consistent for soil."});
    }
  }

  if (mode == 1) {
    for (int32_t k = 1; k <= job.NREACH; ++k) job.RCHCI(k) = work[k - 1];
  } else {
    job.INLETRES = work[0];
    job.EXITRES = work[1];
  }
}

namespace {

// The materials the analysis will use must have properties it can compute with.
bool materialPropertiesUsable(Sim& sim) {
  Job& job = sim.job;
  const int32_t nmat = sim.run.counts.NMAT;
  std::vector<int32_t> used;
  // Materials 1 to NCOORD are checked in every case, as is the general fill in row NMAT + 2. The
  // topsoil in row NMAT + 1 is added only when it has thickness.
  for (int32_t m = 1; m <= job.NCOORD; ++m) used.push_back(m);
  if (job.TSDEPTH > 0.0f) used.push_back(nmat + 1);  // the topsoil fill has thickness
  used.push_back(nmat + 2);
  for (int32_t m : used) {
    const std::string name = m == nmat + 1   ? "Topsoil Fill material"
                             : m == nmat + 2 ? "General Fill material"
                                             : "Material " + I(2, m);
    // Tested before PROPSET so that a topsoil number naming no row is reported by that number, not
    // as a plain missing row.
    if (m == nmat + 1 && job.TSNOROW != 0)
      return fatal(sim, {" ***** Error - Topsoil Fill material number " + I(2, job.TSNOROW) +
                             " on the ASMATERIAL record names no",
                         X(19) + "row of the ASMATERIAL table."});
    if (!job.PROPSET(m))
      return fatal(sim, {" ***** Error - " + name + " has no row in the ASMATERIAL table."});
    // A PCLAY of 0 counts as given, with a little room for rounding. A clearly negative one means
    // no percent clay, and the density is then not tested.
    if (job.PCLAY(m) > -0.00001f && job.DENSITY(m) <= 0.0f)
      return fatal(sim, {" ***** Error - Density value of " + F(6, 0, job.DENSITY(m)) +
                             " lb/ft^3 for " + name + " cannot be used",
                         X(19) + "with a Percent Clay; it must be greater than 0."});
  }
  return true;
}

}  // namespace

// Cross-checks the job and fills in what the cards left out: reaches, resistances, crest station,
// exit slope and inlet profile. The first refusal ends it, leaving the later steps undone. The
// order matters, since the resistance messages compare the reaches with the ASDATA values before
// these are overwritten.
void LOADCK(Sim& sim) {
  Job& job = sim.job;

  // 1-2. The crest tie-in and the surface the ASSURFACE table belongs to.
  if (job.PRFLFLAG != 1 && !(job.TIEINSTA > 0.0f) && job.SURFTYPE == 'N') {
    fatal(sim, {" ***** Error(43) - Tie-in station for the downstream edge of the Auxiliary",
                X(19) + "Spillway Crest is required input on ASDATA record."});
    return;
  }
  if (job.SURFFLAG == 1 && job.SURFTYPE != 'Y' && job.PRFLFLAG != 1) {
    fatal(sim, {" ***** Error(122) - ASSURFACE Table should be used only with ASSPRF or",
                X(20) + "with a Spillway Surface defined by the ASCOORD Tables."});
    return;
  }

  // 3-15. With a spillway surface: crest, reach resistances, inlet and exit values.
  int32_t differing = 0;
  if (job.SURFTYPE == 'Y' || job.PRFLFLAG == 1) {
    float XC, X1, XN, YC;
    std::string source;
    if (job.SURFTYPE == 'Y') {
      int32_t status = 0, ipt = 0, iter = 0, n = 0;
      float val = 0.0f;
      GCHEXS(job, job.NCOORD, status, ipt, val, n, iter, job.NREACH);
      job.NEXIST = n;
      // At least two points are needed, since the first and last stations bound the reaches set up
      // below.
      if (status != 0 || n < 2) {
        fatal(sim,
              {" ***** Error(102) - Auxiliary Spillway Surface not computed from ASCOORD Tables.",
               X(20) + " Unable to reorder materials (see Error 98);",
               X(20) + " or distances not increasing '(see Error 99);",
               X(20) + "or less than 2 points on the surface (see Error 109)."});
        return;
      }
      // Finds the highest point and, on a level crest, its downstream end: a later point replaces
      // the pick if it is higher or no more than 0.001 ft lower. Elevations 100, 102, 102, 99 move
      // the pick to point 2, then 3, and leave it there.
      job.ICREST = 1;
      for (int32_t k = 2; k <= n; ++k)
        if (job.EXELEV(job.ICREST) - job.EXELEV(k) <= 1000.0f * TOL) job.ICREST = k;
      XC = job.EXSTA(job.ICREST);
      X1 = job.EXSTA(1);
      XN = job.EXSTA(n);
      YC = job.EXELEV(job.ICREST);
      source = "ASCOORD";
    } else {
      XC = job.PRFLSTA(job.ICREST);
      X1 = job.PRFLSTA(1);
      XN = job.PRFLSTA(job.NPRFL);
      YC = job.PRFLELEV(job.ICREST);
      source = "ASSPRFL";
      // A tie-in station given with the profile that names no point of it: the crest station
      // would replace it without a word.
      if (job.TIEGIVEN && tieInOutsideProfile(job.TIEINSTA, X1, XN)) {
        fatal(sim, {" ***** Error - Tie-in station " + F(7, 1, job.TIEINSTA) +
                        " on the ASDATA record is outside of the",
                    X(19) + "ASSPRFL stations, " + F(7, 1, X1) + " to " + F(7, 1, XN) + " ft."});
        return;
      }
      // The reaches must cover the profile from its first point: the stretch before the first
      // reach would take that reach's surface.
      if (job.SURFFLAG == 1 && job.NREACH >= 1 && firstReachLate(job.RCHBEG(1), X1)) {
        fatal(sim, {" ***** Error - Reach Beginning station " + F(7, 1, job.RCHBEG(1)) +
                        " of the first ASSURFACE reach is not",
                    X(19) + "the first ASSPRFL station " + F(7, 1, X1) + ".  Check record  1."});
        return;
      }
    }

    // 5. Reach values.
    if (job.NREACH == 0) {
      // Without reach records the surface is split at the crest into an inlet reach and an exit
      // reach. The arrays are sized first because Vec1 throws on an index beyond its extent. Each
      // reach starts with the class index, which the inlet or exit resistance replaces where
      // given.
      job.NREACH = 2;
      job.RCHBEG.assign(3, 0.0f);
      job.RCHEND.assign(3, 0.0f);
      job.RCHCI.assign(2, 0.0f);
      job.RCHCOVER.assign(2, 0.0f);
      job.RCHROOT.assign(2, 0.0f);
      job.RCHMAINT.assign(2, 0);
      job.RCHBEG(1) = X1;
      job.RCHEND(1) = XC;
      job.RCHBEG(2) = XC;
      job.RCHEND(2) = XN;
      job.RCHCI(1) = job.CLASSCI;
      job.RCHCI(2) = job.CLASSCI;
      if (job.INLETRES >= TOL) job.RCHCI(1) = job.INLETRES;
      if (job.EXITRES >= TOL) job.RCHCI(2) = job.EXITRES;
    } else {
      for (int32_t k = 1; k <= job.NREACH; ++k) {
        // Only reaches without a resistance of their own are filled; entered values win over those
        // of ASDATA.
        if (job.RCHCI(k) < TOL) {
          job.RCHCI(k) = job.CLASSCI;
          // A reach counts as exit when it begins less than 2 ft upstream of the crest, or further
          // downstream. With the crest at 100, a beginning at 98.5 is exit and one at 98 is still
          // inlet.
          if (job.RCHBEG(k) > XC - 2.0f) {
            if (job.EXITRES >= TOL) job.RCHCI(k) = job.EXITRES;
          } else {
            if (job.INLETRES >= TOL) job.RCHCI(k) = job.INLETRES;
          }
        }
      }
    }

    // 6. Default roughness.
    int32_t defaulted = 0;
    // Catches the reaches that neither the class nor the ASDATA resistances could fill.
    for (int32_t k = 1; k <= job.NREACH; ++k) {
      if (job.RCHCI(k) < TOL) {
        job.RCHCI(k) = 0.04f;
        ++defaulted;
      }
    }
    if (defaulted > 0)
      message(sim, {" ***** Message - Default Roughness of 0.04 used in " + I(2, defaulted) +
                    " of the " + I(2, job.NREACH) + " input reaches."});

    // 7-8. Inlet reach.
    int32_t KI = job.NREACH;
    for (int32_t k = 1; k <= job.NREACH - 1; ++k) {
      if (job.RCHEND(k) >= XC - 2.0f) {
        KI = k;
        break;
      }
    }
    // The reach at the crest stands for the whole inlet: its value becomes INLETRES below, and
    // differing counts the inlet reaches that depart from it.
    float CIIN = job.RCHCI(KI);
    for (int32_t j = 1; j <= KI; ++j) {
      const float ci = job.RCHCI(j);
      if (std::fabs(ci - CIIN) > TOL) ++differing;
      // INLETRES still holds the ASDATA value here. Without one, the reaches are compared with the
      // class index, if there is one.
      if (!(job.INLETRES > TOL)) {
        if (job.CLASSCI >= TOL && std::fabs(job.CLASSCI - ci) > TOL)
          message(sim, {" ***** Message - Flow Retardance entry on ASDATA overridden by later Flow",
                        X(17) + "Resistance entry of " + F(7, 3, ci) +
                            " for part or all of the Inlet."});
      } else if (std::fabs(job.INLETRES - ci) > TOL) {
        message(sim, {" ***** Message - Inlet Flow Resistance value of" + F(7, 3, job.INLETRES) +
                          " from ASDATA overridden",
                      X(17) + "by entry of " + F(7, 3, ci) + " from ASSURFACE records."});
      }
    }

    // 9-10. Exit reach.
    int32_t KE = job.NREACH;
    for (int32_t k = KI; k <= job.NREACH - 1; ++k) {
      if (job.RCHEND(k) >= XC + 2.0f) {
        KE = k;
        break;
      }
    }
    float CIEX = job.RCHCI(KE);
    for (int32_t j = KE; j <= job.NREACH; ++j) {
      const float ci = job.RCHCI(j);
      // As for the inlet, this compares with the ASDATA exit value, or with the class index where
      // none was given.
      if (job.EXITRES < TOL) {
        if (job.CLASSCI >= TOL && std::fabs(job.CLASSCI - ci) > TOL)
          message(sim,
                  {" ***** Message - Flow Retardance entry on ASDATA overridden by later Flow",
                   X(17) + "Resistance entry of " + F(7, 3, ci) + " for part or all of the Exit."});
      } else if (std::fabs(job.EXITRES - ci) > TOL) {
        message(sim, {" ***** Message - Exit Flow Resistance value of" + F(7, 3, job.EXITRES) +
                          " from ASDATA overridden",
                      X(17) + "by entry of " + F(7, 3, ci) + " from ASSURFACE records."});
      }
    }

    // 11. Minimum n.
    bool raised = false;
    // Comes after the override messages, so those quote the resistances before they are raised.
    for (int32_t k = 1; k <= job.NREACH; ++k) {
      if (job.RCHCI(k) < 0.01f) {
        job.RCHCI(k) = 0.01f;
        raised = true;
      }
    }
    if (raised) {
      warning(
          sim, true,
          {" ***** Warning - Manning's \"n\" values below 0.01 adjust to program minimum (0.01)."});
      // CIIN and CIEX were copied before the reaches were raised, so they need the same minimum
      // here to stay in step with them.
      if (CIIN < 0.01f) CIIN = 0.01f;
      if (CIEX < 0.01f) CIEX = 0.01f;
    }

    // 12-13. Inlet and exit values, backwater.
    job.INLETRES = CIIN;
    // From here INLETRES and EXITRES hold the values of the reaches at the crest, no longer those
    // of the ASDATA card.
    job.EXITRES = CIEX;
    // One n then stands for an inlet whose reaches differ, hence the warning. From 1 up the value
    // is a curve index and is not reported here.
    if (job.INLETRES < 1.0f && differing > 0)
      warning(
          sim, true,
          {" ***** Warning - Auxiliary Spillway Backwater computations based on Manning's \"n\"" +
           X(17) + "of" + F(7, 3, job.INLETRES) + " for Inlet Channel."});

    // 14. Crest.
    message(sim, {" ***** Message - Auxiliary Spillway Crest elevation is set to " + F(8, 2, YC) +
                      " from the",
                  X(17) + A(7, source) + " records."});
    // Must come before the assignment below, which overwrites the entered station that the warning
    // quotes.
    if (job.TIEGIVEN && job.SURFTYPE != 'Y' && job.TIEINSTA != XC)
      warning(sim, true,
              {" ***** Warning - Tie-in station " + F(7, 1, job.TIEINSTA) +
                   " on the ASDATA record is replaced by",
               X(17) + "the crest station " + F(7, 1, XC) + " of the ASSPRFL records."});
    job.TIEINSTA = XC;

    // 15. Reach rows.
    if (job.SURFFLAG == 1) SURFCK(sim, 1);
  }
  // Without a spillway surface the surface builder refuses the job; no
  // resistance defaults are worked out for it here.

  // 16. Exit slope.
  const bool fromCoord = job.SURFTYPE == 'Y' && job.COORDFLAG == 1;
  // The 0.04 default applies only when no profile or coordinate surface describes the exit. A
  // surface of type Y counts only together with the ASCOORD tables.
  if (!(job.EXITSLOPE > 0.0f || job.PRFLFLAG == 1 || fromCoord)) {
    job.EXITSLOPE = 0.04f;
    message(sim, {" ***** Message - No Exit Slope given: a default slope of " +
                  F(4, 2, job.EXITSLOPE) + " ft/ft is used."});
  }
  // 17. Inlet profile.
  if (!((job.PROFNO >= 1 && job.PROFNO <= 29) || job.PRFLFLAG == 1 || fromCoord)) {
    job.PROFNO = 1;
    warning(sim, true,
            {" ***** Warning - No Inlet Slope data given in the input: assuming level crest",
             X(17) + "with Profile Reference Number 1."});
  }

  // 18. What the integrity analysis requires.
  if (!(job.VALLEYELEV > 0.0f)) {
    fatal(sim, {" ***** Error(46) - Valley Floor Elevation is required input on POOLDATA",
                X(19) + "record with Integrity Analysis."});
    return;
  }
  if (job.COORDFLAG == 0 || job.MATFLAG != 1) {
    fatal(sim, {" ***** Error(125) - ASCOORD and ASMATERIAL Tables are required for an Integrity "
                "Analysis."});
    return;
  }
  if (job.SURFTYPE == 'Y') {
    if (job.SURFFLAG != 1) {
      fatal(sim,
            {" ***** Error(126) - ASSURFACE Table is required with existing site for Integrity "
             "Analysis."});
      return;
    }
    // The depth must be set to 0 before the material check at the end, which would otherwise
    // demand properties for a topsoil that is not used.
    if (job.TSDEPTH > 0.0f) {
      warning(sim, true,
              {" ***** Warning - Constructed Topsoil depth of " + F(4, 1, job.TSDEPTH) +
                   " ft. notused with existing",
               X(17) + "site; depth reset to 0.0 ft."});
      job.TSDEPTH = 0.0f;
    }
  } else if (job.PRFLFLAG == 1 && job.SURFFLAG != 1) {
    fatal(sim, {" ***** Error(127) - ASSURFACE Table is required in combination with an",
                X(20) + "ASSPRFL Table."});
    return;
  }
  // Runs last because it relies on the final TSDEPTH. Its result can be ignored, as it reports a
  // refusal itself and nothing follows.
  materialPropertiesUsable(sim);
}

}  // namespace orvane::spillway
