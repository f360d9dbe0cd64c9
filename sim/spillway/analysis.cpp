// The integrity analysis of one bottom width: UNTSET (hydrograph cut, reports,
// run summary block), D2INTEG (surface preparation, erosion integration,
// result selection) and QUNIT (unit discharges).

#include "sim/spillway/analysis.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "sim/common/constants.h"
#include "sim/common/hydraulics.h"
#include "sim/spillway/cinteg.h"
#include "sim/spillway/fmt.h"
#include "sim/spillway/geoadj.h"
#include "sim/spillway/sim.h"

namespace orvane::spillway {

namespace {

// One absolute tolerance for slopes, elevations, stations and cover values alike.
constexpr float kEps = 1.0e-6f;

}  // namespace

// Sizes every per-headcut array for n entries and clears the count; a negative n is taken as 0.
void Scenarios::reset(int32_t n) {
  NHC = 0;
  n = std::max<int32_t>(n, 0);
  for (auto* v : {&HCPOINT, &HCSTARTSTEP, &HCSTATE, &HCREACH1, &HCREACH2, &HCENDSTEP})
    v->assign(n, 0);
  for (auto* v : {&HCSTA0, &HCEL0, &HCDSURF, &HCSTA, &HCTOPEL, &HCBOTEL, &HCLAYEND, &HCCBHT,
                  &HCBARHTA, &HCBARHT})
    v->assign(n, 0.0f);
  // Step fields start at kNever rather than 0, so a headcut that never got to a barrier is passed
  // over when the summaries look for the earliest step.
  for (auto* v : {&HCCBSTEP, &HCCBXSTEP, &HCBARSTEP}) v->assign(n, kNever);
}

// Keeps what D2INTEG overwrites: it merges and adds surface points, and it replaces a crest
// barrier depth of 0 by a computed one. Without CBDEPTH and CBFLAG here, the second width would
// take the first width's computed depth as input.
void saveSurface(Sim& sim) {
  const Geometry& g = sim.geo;
  SavedSurface& s = sim.ana.saved;
  s.NSURF = g.NSURF;
  s.SURFSTA = g.SURFSTA;
  s.SURFELEV = g.SURFELEV;
  s.SURFCI = g.SURFCI;
  s.SURFCOVER = g.SURFCOVER;
  s.SURFMAINT = g.SURFMAINT;
  s.SURFROOT = g.SURFROOT;
  s.CBDEPTH = sim.job.CBDEPTH;
  s.CBFLAG = sim.job.CBFLAG;
  s.valid = true;
}

namespace {

// Every bottom width starts from the surface the builder made.
void restoreSurface(Sim& sim) {
  const SavedSurface& s = sim.ana.saved;
  if (!s.valid) return;
  Geometry& g = sim.geo;
  g.NSURF = s.NSURF;
  g.SURFSTA = s.SURFSTA;
  g.SURFELEV = s.SURFELEV;
  g.SURFCI = s.SURFCI;
  g.SURFCOVER = s.SURFCOVER;
  g.SURFMAINT = s.SURFMAINT;
  g.SURFROOT = s.SURFROOT;
  sim.job.CBDEPTH = s.CBDEPTH;
  sim.job.CBFLAG = s.CBFLAG;
}

// Removes point k of the analysed surface (reaches k-1 and k become one).
void removePoint(Geometry& g, Vec1<float>& slope, Vec1<int32_t>& mcode, int32_t k, int32_t& IEND,
                 int32_t& NSURF) {
  // Points run to IEND + 1 but reaches only to IEND, so this loop goes one entry further than the
  // next. Reach k-1 keeps its own cover, codes and slope; those of reach k are lost.
  for (int32_t j = k; j <= IEND; ++j) {
    g.SURFSTA(j) = g.SURFSTA(j + 1);
    g.SURFELEV(j) = g.SURFELEV(j + 1);
  }
  for (int32_t j = k; j <= IEND - 1; ++j) {
    g.SURFCI(j) = g.SURFCI(j + 1);
    g.SURFCOVER(j) = g.SURFCOVER(j + 1);
    g.SURFROOT(j) = g.SURFROOT(j + 1);
    g.SURFMAINT(j) = g.SURFMAINT(j + 1);
    mcode(j) = mcode(j + 1);
    slope(j) = slope(j + 1);
  }
  --IEND;
  --NSURF;
}

template <class T>
void grow(Vec1<T>& v, int32_t n) {
  v.ensure(n);
}

}  // namespace

// Fills UNITQ(1..n) from QSCEN. A larger flow goes through its critical depth yc, as q = sqrt(g
// yc^3); a tiny one is just divided by the width B + Z, without the critical depth solution. With
// B = 100 and Z = 3, a flow of 1 gives 0.0097 and takes the short way. B + Z must be positive,
// which UNTSET checks first.
void QUNIT(Sim& sim, int32_t n, float B, float Z) {
  Job& job = sim.job;
  job.UNITQ.ensure(n + 2);
  // Element 0 is no discharge: UNTSET puts the time step there, and it is passed on unchanged.
  job.UNITQ(0) = job.QSCEN(0);
  for (int32_t i = 1; i <= n; ++i) {
    const float q1 = job.QSCEN(i) / (B + Z);
    if (q1 <= 0.01f) {
      job.UNITQ(i) = q1;
    } else {
      const float yc = simc::DCRIT<float>(job.QSCEN(i), B, Z, 1.0f, simc::kDcritSpillway);
      job.UNITQ(i) = std::sqrt(simc::kGravitySpillway * (yc * yc * yc));
    }
  }
}

// Prepares the surface in place, integrates the erosion and picks the result headcuts.
// INTEGWARN[1] above 0 means it stopped early; the other entries are warnings. The steps depend on
// each other: reaches are merged before the crest is searched, and the crest must be known before
// the surface is cut at the valley floor. sim.geo is left changed, so each width needs
// restoreSurface first.
void D2INTEG(Sim& sim, float BW) {
  Job& job = sim.job;
  Geometry& g = sim.geo;
  Analysis& ana = sim.ana;
  auto& W = ana.INTEGWARN;
  W.fill(0);
  int32_t NSURF = g.NSURF;
  int32_t IEND = NSURF - 1;
  // The level reach in front of the crest and the assumed exit reach are written past the present
  // end, so the arrays are enlarged before any of them is used.
  const int32_t room = NSURF + 3;
  grow(g.SURFSTA, room);
  grow(g.SURFELEV, room);
  grow(g.SURFCI, room);
  grow(g.SURFCOVER, room);
  grow(g.SURFROOT, room);
  grow(g.SURFMAINT, room);
  Vec1<float> slope(room, 0.0f);
  Vec1<int32_t> mcode(room, 0);
  ana.STEPPCT.assign(room, 0.0f);
  for (int32_t k = 1; k <= IEND; ++k) {
    mcode(k) = g.SURFMAINT(k);
    // Code 1 counts as 2 when MAINTFLAG is 0, but only in this working copy; SURFMAINT keeps the
    // entered code for the run summary.
    if (mcode(k) == 1 && job.MAINTFLAG == 0) mcode(k) = 2;
  }

  const int32_t NQ = ana.NQ;
  QUNIT(sim, NQ, BW, job.SIDESLOPE);
  const float load = std::sqrt(job.LOADFAC);
  // Starts at 1 so that the time step in element 0 is not scaled with the discharges.
  for (int32_t i = 1; i <= NQ; ++i) job.UNITQ(i) = load * job.UNITQ(i);

  // Slopes are positive downhill. The least run of 0.001 keeps a vertical drop finite: 5 ft
  // without run gives 5000.
  for (int32_t k = 1; k <= IEND; ++k) {
    float run = g.SURFSTA(k + 1) - g.SURFSTA(k);
    if (run < 0.001f) run = 0.001f;
    slope(k) = (g.SURFELEV(k) - g.SURFELEV(k + 1)) / run;
  }
  // k moves on only when nothing was removed, because the point that slides into place k must be
  // compared with reach k-1 as well. Gentle reaches merge when slope and surface agree, steep ones
  // (50 or more) whenever they follow each other.
  for (int32_t k = 2; k <= IEND;) {
    if (slope(k) < 50.0f) {
      if (std::fabs(slope(k) - slope(k - 1)) <= kEps &&
          std::fabs(g.SURFCI(k) - g.SURFCI(k - 1)) <= kEps &&
          std::fabs(g.SURFCOVER(k) - g.SURFCOVER(k - 1)) <= kEps &&
          std::fabs(g.SURFROOT(k) - g.SURFROOT(k - 1)) <= kEps && mcode(k) == mcode(k - 1)) {
        removePoint(g, slope, mcode, k, IEND, NSURF);
        continue;
      }
    } else if (slope(k - 1) >= 50.0f) {
      // Two steep reaches become one drop at the station of their middle point, down to the
      // elevation of the third. Points (100, 50), (100, 45), (100.05, 40) turn into (100, 50),
      // (100, 40), which has no run and so gets the slope 1.0e6.
      const float keep = g.SURFSTA(k);
      removePoint(g, slope, mcode, k, IEND, NSURF);
      g.SURFSTA(k) = keep;
      const float run = g.SURFSTA(k) - g.SURFSTA(k - 1);
      const float drop = g.SURFELEV(k - 1) - g.SURFELEV(k);
      // A pair without horizontal run stays a vertical drop.
      slope(k - 1) = run > kEps ? drop / run : 1.0e6f;
      continue;
    }
    ++k;
  }

  // The crest is the last of equally high points, its downstream edge: elevations 98, 100, 100, 90
  // give ITOP = 3.
  int32_t ITOP = 1;
  for (int32_t i = 1; i <= NSURF; ++i)
    if (g.SURFELEV(ITOP) - g.SURFELEV(i) <= kEps) ITOP = i;
  if (ITOP == 1) {
    // The highest point comes first: a level reach of 1 ft is put in front of
    // it; every point and reach is kept.
    for (int32_t j = NSURF; j >= 1; --j) {
      // Runs from the back so that no value is overwritten before it has moved. The last point has
      // no reach of its own, hence the test on j.
      g.SURFSTA(j + 1) = g.SURFSTA(j);
      g.SURFELEV(j + 1) = g.SURFELEV(j);
      if (j < NSURF) {
        g.SURFCI(j + 1) = g.SURFCI(j);
        g.SURFCOVER(j + 1) = g.SURFCOVER(j);
        g.SURFROOT(j + 1) = g.SURFROOT(j);
        g.SURFMAINT(j + 1) = g.SURFMAINT(j);
        mcode(j + 1) = mcode(j);
        slope(j + 1) = slope(j);
      }
    }
    // Elevation and surface values of entry 1 were copied, not cleared, so the new reach is level
    // with the crest and has the cover of the old first reach. It also guarantees that a point
    // ITOP - 1 exists.
    g.SURFSTA(1) = g.SURFSTA(2) - 1.0f;
    slope(1) = 0.0f;
    ITOP = 2;
    ++NSURF;
    ++IEND;
  }
  // Stored before the assumed exit point is appended: NSURF counts the surface without that point,
  // and only IEND reaches as far as it.
  g.NSURF = NSURF;
  // The crest is the last point, so nothing leads down from it. A reach 0.01 ft long to the valley
  // floor is assumed: a crest at 100 over a floor at 80 gives a slope of about 2000, treated as
  // vertical.
  if (ITOP == NSURF) {
    W[3] = 1;
    ++IEND;
    g.SURFSTA(NSURF + 1) = g.SURFSTA(NSURF) + 0.01f;
    g.SURFELEV(NSURF + 1) = job.VALLEYELEV;
    slope(IEND) =
        (g.SURFELEV(IEND) - g.SURFELEV(IEND + 1)) / (g.SURFSTA(IEND + 1) - g.SURFSTA(IEND));
    g.SURFCI(IEND) = 0.02f;
    g.SURFCOVER(IEND) = 0.0f;
    g.SURFROOT(IEND) = 1.0f;
    g.SURFMAINT(IEND) = 3;
    mcode(IEND) = 3;
  }
  ana.IEND = IEND;

  ana.CRESTEL = g.SURFELEV(ITOP);
  // Needs ITOP to be at least 2, which the level reach added above ensures.
  ana.CBSTA = g.SURFSTA(ITOP - 1) + 0.1f;
  // A depth of 0 asks for the default, the crest height above the valley floor but at most 20 ft:
  // a crest at 112 over a floor at 80 gives 20, over a floor at 100 gives 12.
  if (job.CBDEPTH == 0.0f) {
    job.CBFLAG = true;
    job.CBDEPTH = std::min(ana.CRESTEL - job.VALLEYELEV, 20.0f);
  }
  if (ana.CRESTEL - job.VALLEYELEV <= 0.1f) {
    W[1] = 2;
    return;
  }
  // Goes upstream from the crest over falling and level reaches until one climbs; the point after
  // it is the upstream edge of the crest. With reach 1 climbing, reach 2 level and reach 3
  // falling, ITOP is 3 and ICRESTUP becomes 2. If none climbs, it is point 1.
  int32_t k = ITOP;
  while (k > 0 && slope(k) >= -kEps) --k;
  ana.ICRESTUP = k + 1;
  // Drops reaches that start below the valley floor, from the downstream end. A reach that crosses
  // the floor stays: with elevations 100, 90, 70, 60 and a floor at 80, IEND goes from 3 to 2.
  while (job.VALLEYELEV > g.SURFELEV(IEND)) {
    --IEND;
    if (IEND < ITOP) {
      W[1] = 2;
      return;
    }
  }
  ana.IEND = IEND;

  // The largest point count of the NCOORD material lines, which GEOADJ is given as a size.
  int32_t maxnpt = 0;
  for (int32_t m = 1; m <= job.NCOORD; ++m) maxnpt = std::max(maxnpt, job.NPTMAT(m));
  const Counts& c = sim.run.counts;
  int32_t NLAYLINE = 0;
  GEOADJ(job, g, job.NCOORD, IEND, job.TSDEPTH, g.IINLET, job.IEXITEND, job.VALLEYELEV, NLAYLINE,
         W[2], c.NMAT, c.MAXPTS, c.MAXLINEPTS, maxnpt);

  CintegArgs a;
  a.VALLEYELEV = job.VALLEYELEV;
  // These point at arrays local to this function, so the arguments must not be used after it
  // returns.
  a.REACHMCODE = &mcode;
  a.IEND = IEND;
  a.NLAYLINE = NLAYLINE;
  a.NQ = NQ;
  a.ITOP = ITOP;
  a.ICRESTUP = ana.ICRESTUP;
  a.REACHSLOPE = &slope;
  // With an assumed exit reach the last point is IEND + 1, one more than NSURF counts.
  a.NPT = std::max(NSURF, IEND + 1);
  a.NCELLS = c.NCELLS;
  CINTEG(sim, a, W);
  // The result fields below then still hold earlier values, so a caller has to test INTEGWARN[1]
  // before reading them.
  if (W[1] > 0) return;

  const Scenarios& sc = ana.sc;
  // Numbers of the headcuts chosen for the results; 0 means there is none.
  const int32_t u = a.kUp, d = a.kHigh, s = a.kAll;
  const float last = g.SURFSTA(NSURF);
  if (d > 0 && u > 0) {
    ana.UPHCHT = sc.HCTOPEL(u) - sc.HCBOTEL(u);
    ana.UPHCSTA0 = sc.HCSTA0(u);
    ana.UPHCSTA = sc.HCSTA(u);
    ana.DEEPHCHT = sc.HCTOPEL(d) - sc.HCBOTEL(d);
    ana.DEEPHCSTA0 = sc.HCSTA0(d);
    ana.DEEPHCSTA = sc.HCSTA(d);
  } else {
    // No headcut is expressed as height 0 at the end of the surface, so comparisons with stations
    // upstream need no special case.
    ana.UPHCHT = ana.DEEPHCHT = 0.0f;
    ana.UPHCSTA0 = ana.UPHCSTA = ana.DEEPHCSTA0 = ana.DEEPHCSTA = last;
  }
  ana.DAMAGESTA = s > 0 ? sc.HCSTA(s) : last;
  // A breach means that the most upstream headcut has come to the upstream edge of the crest; 0
  // stands for no breach.
  ana.BREACHSTEP = 0;
  if (u > 0 && sc.HCSTA(u) - g.SURFSTA(ana.ICRESTUP) <= kEps) ana.BREACHSTEP = sc.HCENDSTEP(u);

  ana.RS1 = ITOP;
  const int32_t nr = std::max(NSURF, IEND) + 1;
  // NQ + 1, one past the last step, marks a reach that has not failed.
  g.REACHFAIL.assign(nr, NQ + 1);
  g.REACHSTRESS.clear();
  g.REACHSTRESS.ensure(nr, 2);
  for (int32_t r = ana.RS1; r <= IEND; ++r) {
    // The sign tells two cases apart: a negative entry points to the stress percentages of a
    // reach, a positive one is the headcut that started there.
    const int32_t p = a.PTHEAD(r);
    if (p < 0) {
      g.REACHSTRESS(r, 1) = a.P1PCT(-p, 1);
      g.REACHSTRESS(r, 2) = a.P1PCT(-p, 2);
    } else if (p > 0) {
      // 101 is no measured stress: anything above 100 makes the listing report the reach as
      // failed, at the step its headcut started.
      g.REACHSTRESS(r, 1) = g.REACHSTRESS(r, 2) = 101;
      g.REACHFAIL(r) = sc.HCSTARTSTEP(p);
    }
  }
}

namespace {

// The listing, written with edit descriptors.
struct Out {
  Listing& l;
  template <class... Args>
  void operator()(std::string_view format, const Args&... args) {
    l.write(format, args...);
  }
};

// Steps count from 1: with HYDT0 = 2 and HYDDT = 0.1, step 11 is at 3.0 hours.
float stepTime(const Sim& sim, int32_t i) {
  return static_cast<float>(i - 1) * sim.job.HYDDT + sim.job.HYDT0;
}

// Lists why a width was given up and counts it as an error. Code 2 is set by D2INTEG's own crest
// check; a code without a case gets the message about missing reaches.
void errorReport(Sim& sim, int32_t code) {
  Out w{sim.listing};
  w("(/' ***** Error(111) - Integrity Analysis terminated.')");
  switch (code) {
    case 2:
      w("(/20X,'Auxiliary spillway crest at or below valley floor.')");
      break;
    case 3:
      w("(/20X,'Cannot locate intersection of eroded and original surfaces:'/20X,'logic "
        "error.')");
      break;
    case 4:
      w("(/20X,'Too many possible headcuts or too many points in eroded'/20X,'surface.  Program "
        "array Dimensions exceeded.')");
      break;
    case 5:
      w("(/20X,'Adverse slope reach or vertical with negligible drop'/20X,'Downstream of "
        "crest.')");
      break;
    default:
      w("(/20X,'Spillway has either no crest reach or no exit channel reach.')");
      break;
  }
  ++sim.run.NERROR;
  ++sim.run.ANASTOPS;
  sim.run.INPERR = 1;
}

// Stations grow downstream, so a barrier station above the headcut's means the headcut is already
// past it. The second test is for exact equality: a headcut that merely came close prints nothing.
void barrierLines(Sim& sim, float station) {
  Out w{sim.listing};
  if (!sim.job.BARFLAG) return;
  if (sim.job.BARSTA > station)
    w("(13X,'Headcut initiated at or upstream of barrier; Barrier ignored.')");
  else if (sim.job.BARSTA == station)
    w("(13X,'Upstream progress of Headcut stopped by Barrier.')");
}

// Filled only when a headcut got deeper than the crest barrier at the barrier; a time of 0 means
// that none did, and later code tests just that.
struct Exceed {
  float time = 0.0f, height = 0.0f, sta0 = 0.0f;
};

// Listing summaries of a completed width; returns the crest barrier exceedance.
Exceed summaries(Sim& sim, float BW) {
  Job& job = sim.job;
  Geometry& g = sim.geo;
  Analysis& ana = sim.ana;
  const Scenarios& sc = ana.sc;
  Out w{sim.listing};
  Exceed ex;

  w("(/11X,'Integrity Analysis - Reach Surface Performance Summary')");
  if (job.ALTREL) w("(6X,'(Note: Using Mordu Threshold and Rating values.)'/)");
  w("(/10X,' Aux. Spillway Crest -',F8.2,', Bottom Width -',F8.1/)", ana.CRESTEL, BW);
  // Flow is said to begin one step before the first discharge of 1.0e-6 or more: 0, 0, 5 gives f =
  // 3 and s = 2. The search stops at NQ even if there is no flow.
  int32_t f = 1;
  while (f < ana.NQ && !(job.QSCEN(f) >= 1.0e-6f)) ++f;
  const int32_t s = f - 1;
  int32_t p = 0;
  float qmax = 0.0f;
  for (int32_t i = std::max(s, 0); i <= ana.NQ; ++i) {
    // The strict comparison keeps the earliest of equal peaks.
    if (job.QSCEN(i) > qmax) {
      qmax = job.QSCEN(i);
      p = i;
    }
  }
  // Second line shared by three notes; each caller adds its own first line and the closing
  // bracket.
  const char* second = "6X,'may be larger than optimal for computation.'/";
  if (ana.ADVNOTE)
    w("(/6X,'***Note*** - Headcut advance distance of ',F8.2,' feet in a single time step'/" +
          std::string(second) + ")",
      ana.MAXADV);
  if (ana.DROPNOTE)
    w("(/6X,'***Note*** - Headcut depth change of ',F8.2,' feet in a single time step'/" +
          std::string(second) + ")",
      ana.MAXDROP);
  if (p > 0)
    w("(12X,'(The auxiliary spillway began flow at time',F7.2,' hours'/8X,' and peaked at "
      "time',F7.2,' hours with a discharge of ',F8.0,' cfs .)'/)",
      stepTime(sim, s), stepTime(sim, p), job.QPEAK);
  for (int32_t k = ana.RS1; k <= g.NSURF - 1; ++k) {
    // A failure step below 1 stands for a drop that was vertical from the start. It is left here,
    // before the division by a run that may be zero.
    if (g.REACHFAIL(k) < 1) {
      w("(13X,'Reach ',I3,':',F7.2,' ft Vertical at Station ',F7.0/)", k,
        g.SURFELEV(k) - g.SURFELEV(k + 1), g.SURFSTA(k));
      continue;
    }
    const float pct =
        100.0f * (g.SURFELEV(k) - g.SURFELEV(k + 1)) / (g.SURFSTA(k + 1) - g.SURFSTA(k));
    w("(/13X,'Reach ',I3,': from Station ',F7.0,' to ',F7.0,' on ',F6.1,'% slope.')", k,
      g.SURFSTA(k), g.SURFSTA(k + 1), pct);
    if (ana.STRESSNOTE && ana.STEPPCT(k) > 0.0f) {
      w("(/6X,'***Note*** - Stress time integral of ',F4.0,'% of allowable in a single time "
        "interval'/" +
            std::string(second) + ")",
        ana.STEPPCT(k));
      // Cleared after one use, so only the first reach with a STEPPCT above 0 gets the note.
      ana.STRESSNOTE = false;
    }
    if (g.REACHSTRESS(k, 1) <= 100) {
      w("(16X,'Surface unfailed: Stressed to ',I3,'% of allowable.'/)",
        std::max(g.REACHSTRESS(k, 1), g.REACHSTRESS(k, 2)));
    } else if (std::fabs(g.SURFROOT(k) - 0.499f) > 1.0e-6f || g.SURFCI(k) > 1.0f ||
               g.SURFCOVER(k) > 0.0f) {
      w("(16X,'Vegetal cover failed and concentrated flow developed '/16X,'at time =',F7.2,' "
        "hours.'/)",
        stepTime(sim, g.REACHFAIL(k)));
    } else {
      // Reached only by a failed reach with SURFROOT at 0.499, SURFCI of 1 or less and no cover.
      w("(16X,'Non-vegetated conditions implied: flow concentration'/16X,' assumed with minimal "
        "flow: Time =',F7.2,' hours.'/)",
        stepTime(sim, g.REACHFAIL(k)));
    }
  }

  w("(/11X,'Integrity Analysis - Headcut Erosion Damage Summary')");
  if (job.BARFLAG) w("(/13X,'Barrier placed at Station',F8.1/)", job.BARSTA);
  if (job.CBDEPTH > 0.5f)
    w("(13X,'Crest Barrier placed at Station ',F7.2,' with a depth of ',F8.2,' feet.')", ana.CBSTA,
      job.CBDEPTH);
  const auto damage = [&] {
    w("(/13X,'Surface (vegetal) damage with a computed depth',' of 0.5 ft or less'/13X,'occurred "
      "up to station ',F7.0)",
      ana.DAMAGESTA);
  };
  // Returns with an empty exceedance, so the run summary takes its ordinary form.
  if (ana.DEEPHCHT <= 1.0e-6f) {
    w("(/13X,'No headcut formed in the spillway.')");
    if (ana.DAMAGESTA < g.SURFSTA(g.NSURF)) damage();
    return ex;
  }
  // The barrier matters only if it is deeper than 0.5 ft and the most upstream headcut came as far
  // as its station; otherwise that headcut's own path is listed.
  if (job.CBDEPTH <= 0.5f || ana.UPHCSTA > ana.CBSTA) {
    w("(/13X,'The most upstream headcut began at station ',F7.2/13X,'and progressed upstream to "
      "station ',F7.2/13X,'The final height of the headcut was ',F7.2,' ft.')",
      ana.UPHCSTA0, ana.UPHCSTA, ana.UPHCHT);
  } else {
    const int32_t n = sc.capacity();
    const int32_t sentinel = ana.NQ + 1;
    int32_t first = 0;
    for (int32_t h = 1; h <= n; ++h) {
      const int32_t st = sc.HCCBSTEP(h);
      // Among headcuts that arrived, the earliest wins and the higher one breaks a tie: steps 40,
      // 35, 35 with heights 6, 4, 5 select the third.
      if (st >= sentinel) continue;
      if (first == 0 || st < sc.HCCBSTEP(first) ||
          (st == sc.HCCBSTEP(first) && sc.HCCBHT(h) > sc.HCCBHT(first)))
        first = h;
    }
    if (first > 0)
      w("(/13X,'The most upstream headcut(s) reached the crest barrier.'//17X,'The first headcut "
        "to reach the crest barrier began at station ',F7.2/17X,'and reached the barrier at ',F7.2,"
        "' hours with a height of ',F7.2,' ft.')",
        sc.HCSTA0(first), stepTime(sim, sc.HCCBSTEP(first)), sc.HCCBHT(first));
    int32_t exc = 0;
    for (int32_t h = 1; h <= n; ++h) {
      const int32_t st = sc.HCCBXSTEP(h);
      if (st >= sentinel) continue;
      // Here the earliest exceedance wins, and of equal ones the headcut that had reached the
      // barrier sooner.
      if (exc == 0 || st < sc.HCCBXSTEP(exc) ||
          (st == sc.HCCBXSTEP(exc) && sc.HCCBSTEP(h) < sc.HCCBSTEP(exc)))
        exc = h;
    }
    if (exc > 0) {
      ex.time = stepTime(sim, sc.HCCBXSTEP(exc));
      ex.height = sc.HCCBHT(exc);
      ex.sta0 = sc.HCSTA0(exc);
      w("(/17X,'The first headcut to exceed barrier depth at the crest barrier began at station ',"
        "F7.2/17X,'and reached the barrier at ',F7.2,' hours with a height of ',F7.2,' ft and "
        "reached a depth '/17X,'greater than the barrier at',F7.2,'hours'/17X,'Computations for "
        "this headcut terminated at that time.')",
        ex.sta0, stepTime(sim, sc.HCCBSTEP(exc)), ex.height, ex.time);
    }
    // Heights within 0.01 ft count as equal and the earlier arrival is preferred: 5.00 at hour 3
    // gives way to 5.005 at hour 2.
    int32_t high = 0;
    float height = 0.02f;
    for (int32_t h = 1; h <= n; ++h) {
      if (sc.HCCBSTEP(h) >= Scenarios::kNever) continue;
      const bool higher = sc.HCCBHT(h) > height + 0.01f;
      const bool earlier = high > 0 && std::fabs(sc.HCCBHT(h) - height) < 0.01f &&
                           stepTime(sim, sc.HCCBSTEP(h)) < stepTime(sim, sc.HCCBSTEP(high));
      if (higher || earlier) {
        high = h;
        height = sc.HCCBHT(h);
      }
    }
    if (high > 0)
      w("(/17X,'The headcut with the greatest height when first reaching the crest barrier "
        "began'/17X,'at station ',F7.2,' and reached the crest barrier at ',F7.2,' hours with a "
        "height of ',F7.2,' ft.')",
        sc.HCSTA0(high), stepTime(sim, sc.HCCBSTEP(high)), sc.HCCBHT(high));
  }
  // A headcut deeper than the crest barrier at the barrier has undermined it: the crest is
  // breached then, as the run summary reports it, at the time it got deeper.
  if (ana.BREACHSTEP < 1 && ex.time <= 0.0f) {
    if (ana.DAMAGESTA < ana.UPHCSTA) damage();
  } else {
    w("(/13X,'The headcut BREACHED the spillway crest at'/13X,'time equal approximately ',F7.2,' "
      "hours.'/13X,'Computations terminated at that point!')",
      ana.BREACHSTEP >= 1 ? stepTime(sim, ana.BREACHSTEP) : ex.time);
  }
  barrierLines(sim, ana.UPHCSTA);
  // Some other headcut is higher than the most upstream one; the small margin keeps rounding from
  // making two of one.
  if (ana.UPHCHT + 1.0e-6f < ana.DEEPHCHT) {
    w("(/13X,'The headcut having the maximum final overfall height began'/13X,'at station ',F7.2,"
      "' and progressed upstream to station',F7.2/13X,'The final height of the headcut was ',F6.1,"
      "' ft.')",
      ana.DEEPHCSTA0, ana.DEEPHCSTA, ana.DEEPHCHT);
    barrierLines(sim, ana.DEEPHCSTA);
  } else {
    w("(/13X,'The deepest headcut is also the furthest upstream.')");
  }
  w("(/11X,'***Note***: Each potential headcut scenario was evaluated as if it were '/13X,'the "
    "only headcut in the spillway at that time.')");
  return ex;
}

void warnings(Sim& sim) {
  const auto& W = sim.ana.INTEGWARN;
  Out w{sim.listing};
  // Entry 1 is the error code and entry 8 a reach number, so neither is counted. NWARN grows by
  // the number of kinds raised, not by the sum of their values.
  const int32_t idx[] = {2, 3, 4, 5, 6, 7, 9};
  int32_t sum = 0, positive = 0;
  for (int32_t i : idx) {
    sum += W[i];
    if (W[i] > 0) ++positive;
  }
  if (sum <= 0) return;
  w("(/' ***** Warning(s) from Integrity Analysis follow:')");
  sim.run.NWARN += positive;
  const char* w5 =
      "(15X,'Problem in identifying material at headcut:'/15X,'Check ','geologic material "
      "continuity.'/)";
  if (W[2] > 0)
    w("(15X,'Questionable line intersect during development of final'/15X,'geologic "
      "description.  Possible logic error.'/)");
  if (W[3] > 0)
    w("(15X,'No exit reach entered: vertical assumed from crest'/15X,'to valley floor.'/)");
  if (W[4] > 0)
    w("(15X,'Unresolved question in eroded surface following specified'/15X,' material: "
      "probable logic or coding error.'/)");
  if (W[5] > 0) w(w5);
  if (W[6] > 0) {
    // Values below 10 mean negligible flow depth; from 10 on, entry 6 reports the same material
    // problem as entry 5.
    if (W[6] < 10)
      w("(15X,'Phase 2 computations initiated with negligible flow'/15X,'concentration depth: "
        "unusual condition.'/)");
    else
      w(w5);
  }
  if (W[7] > 0)
    w("(15X,'Problem in identifying Downstream End of materials: coding'/15X,'or logic error "
      "implied.'/)");
  // Entry 9 holds how many reaches are concerned and entry 8 one of them: 3 and 5 print as 3
  // reaches, including reach 5.
  if (W[9] > 0) {
    if (W[9] == 1)
      w("(15X,'Vegetal cover over a surface material with a diameter greater'/15X,'than 12\" "
        "indicated in reach',I3,'.  Base (minimum)'/15X,'value of Manning`s \"n\" computed "
        "assuming 12\" material.'/)",
        W[8]);
    else
      w("(15X,'Vegetal cover over a surface material with a diameter greater'/15X,'than 12\" "
        "indicated in',I3,' reaches, including reach',I3,'.  Base'/15X,'(minimum) value of "
        "Manning`s \"n\" computed assuming 12\" material.'/)",
        W[9], W[8]);
  }
}

// One 33-line block of the run summary.
void summaryBlock(Sim& sim, float BW, const Exceed& ex) {
  const Job& job = sim.job;
  const Geometry& g = sim.geo;
  const Analysis& ana = sim.ana;
  const Scenarios& sc = ana.sc;
  // Every path must push the same number of lines, or later values slip out of place: 5 general
  // ones, 3 on progress, 9 on the headcuts and 16 to the end make 33.
  std::vector<std::string> L;
  const std::string na = "N/A";
  L.push_back(F(10, 0, job.QPEAK));
  L.push_back(F(10, 0, ana.FLOWDUR));
  L.push_back(F(10, 1, ana.CRESTEL));
  L.push_back(F(10, 1, BW));
  L.push_back(F(10, 0, ana.UPHCSTA));
  // When the crest barrier was exceeded, time, height and start station come from that headcut
  // instead of the most upstream one.
  const bool variantB = ex.time > 0.0f;
  if (variantB) {
    L.push_back("Breach");
    L.push_back(F(8, 2, ex.time));
    L.push_back(F(10, 1, ex.height));
  } else {
    // UNTSET must have set this before: a negative value is a breach, with the headcut height as
    // its size, so 7.5 ft is held as -7.5. Zero or more is the distance still left to the crest
    // edge.
    if (ana.HEADCUTDIST >= 0.0f) {
      L.push_back(F(10, 0, ana.HEADCUTDIST));
      L.push_back(na);
    } else {
      L.push_back("Breach");
      L.push_back(F(8, 2, stepTime(sim, ana.BREACHSTEP)));
    }
    L.push_back(F(10, 1, ana.UPHCHT));
  }
  if (!variantB && ana.UPHCHT <= 0.0f) {
    for (int i = 9; i <= 17; ++i) L.push_back(na);
  } else {
    const float start = variantB ? ex.sta0 : ana.UPHCSTA0;
    // Finds the first point at or past the start station and takes the reach beginning there:
    // stations 0, 100, 200, 300 and a start at 200 give p = 3. If none is found, p is NSURF + 1,
    // beyond IEND, and the reach values become N/A.
    int32_t p = 1;
    while (p <= g.NSURF && !(g.SURFSTA(p) >= start)) ++p;
    const bool reach = p <= ana.IEND;
    L.push_back(reach ? F(10, 2, stepTime(sim, g.REACHFAIL(p))) : na);
    L.push_back(F(10, 1, variantB ? job.BARSTA : ana.UPHCSTA0));
    if (reach) {
      L.push_back(F(
          10, 1, 100.0f * (g.SURFELEV(p) - g.SURFELEV(p + 1)) / (g.SURFSTA(p + 1) - g.SURFSTA(p))));
      L.push_back(F(10, 1, g.SURFCI(p)));
      L.push_back(F(10, 2, g.SURFCOVER(p)));
      L.push_back(I(10, g.SURFMAINT(p)));
      L.push_back(F(10, 1, g.SURFROOT(p)));
    } else {
      for (int i = 11; i <= 15; ++i) L.push_back(na);
    }
    L.push_back(F(10, 1, ana.DEEPHCSTA));
    L.push_back(F(10, 1, ana.DEEPHCHT));
  }
  L.push_back(F(10, 2, job.VALLEYELEV));
  if (job.BARFLAG) {
    L.push_back(F(10, 2, job.BARSTA));
    // Stays 0 if no headcut arrived at the barrier, so the line is a number whenever a barrier was
    // placed.
    float hmax = 0.0f;
    bool any = false;
    for (int32_t h = 1; h <= sc.capacity(); ++h) {
      if (sc.HCBARSTEP(h) >= Scenarios::kNever) continue;
      if (!any || sc.HCBARHT(h) > hmax) hmax = sc.HCBARHT(h);
      any = true;
    }
    L.push_back(F(10, 2, hmax));
  } else {
    L.push_back(na);
    L.push_back(na);
  }
  L.push_back(job.ALTREL ? F(10, 3, job.THRCOEF) : na);
  L.push_back(job.ALTREL ? F(10, 3, job.THREXP) : na);
  L.push_back(job.ALTREL ? F(10, 3, job.RATECOEF) : na);
  // RATEB fills one of two lines, chosen by SEMILOG, and the other gets N/A.
  L.push_back(job.ALTREL && !job.SEMILOG ? F(10, 3, job.RATEB) : na);
  L.push_back(job.ALTREL && job.SEMILOG ? F(10, 3, job.RATEB) : na);
  L.push_back(job.ALTREL ? F(10, 3, job.RATEMIN) : na);
  L.push_back(F(10, 2, ana.MAXDROP));
  L.push_back(F(10, 2, ana.MAXADV));
  L.push_back(F(10, 2, ana.ORIGAREA));
  L.push_back(F(10, 2, ana.ERODEDAREA));
  L.push_back(F(10, 2, ana.ERODEDPCT));
  L.push_back(I(10, sim.run.NERROR));
  L.push_back(I(10, sim.run.NWARN));
  for (const std::string& line : L) sim.dis.rec(line);
}

}  // namespace

// Runs one bottom width from restored surface to run summary. True means a complete analysis;
// false means that it was skipped or stopped, with the reason in the listing and no summary block
// written.
bool UNTSET(Sim& sim, float BW) {
  Job& job = sim.job;
  Geometry& g = sim.geo;
  Analysis& ana = sim.ana;
  Out w{sim.listing};
  restoreSurface(sim);

  ana.MAXDROP = ana.MAXADV = 0.0f;
  ana.ADVNOTE = ana.DROPNOTE = ana.STRESSNOTE = false;
  ana.INTEGWARN.fill(0);
  ana.sc.reset(sim.run.counts.NCELLS);
  job.QSCEN.ensure(job.NHYDPT + 4);
  // Clears values left by an earlier width and provides the zero flow that ends the shortened
  // hydrograph.
  for (int32_t i = 0; i < job.QSCEN.size(); ++i) job.QSCEN(i) = 0.0f;
  job.QPEAK = 0.0f;
  for (int32_t k = 1; k <= job.NHYDPT; ++k)
    if (job.SPWQ(k) > job.QPEAK) job.QPEAK = job.SPWQ(k);

  if (g.NSURF < 2) {
    w("(/' ***** Message - Integrity Computations skipped,'/17X,'No Auxiliary Spillway Inlet "
      "Profile given.'/)");
    return false;
  }
  // Written as a negation so that a NaN is turned away too.
  if (!(BW + job.SIDESLOPE > 0.0f)) {
    // No flow section: the unit discharges cannot be formed.
    w("(/' ***** Message - No Integrity Analysis, bottom width plus side slope'/17X,'is not "
      "positive.')");
    return false;
  }
  // The time step travels in element 0, through QUNIT into UNITQ(0).
  job.QSCEN(0) = job.HYDDT;
  // Finds the last flow above 0.99, below the final point.
  int32_t k = job.NHYDPT - 1;
  while (k >= 1 && !(job.SPWQ(k) > 0.99f)) --k;
  if (k < 1) {
    w("(/' ***** Message - No Integrity Analysis, hydrograph has no significant'/17X,'Auxiliary "
      "Spillway flow.')");
    return false;
  }
  int32_t i = 1;
  // Keeps three steps after the last significant flow and ends on a zero that is not copied: with
  // 50 points and k = 20, steps 1 to 23 are filled and NQ is 24.
  for (; i < job.NHYDPT && i <= k + 3; ++i) job.QSCEN(i) = job.SPWQ(i);
  ana.NQ = i;
  job.UNITQ.ensure(ana.NQ + 2);

  D2INTEG(sim, BW);
  if (ana.INTEGWARN[1] != 0) {
    errorReport(sim, ana.INTEGWARN[1]);
    return false;
  }
  GFILEOPEN(sim, 6, job.TIEINSTA, job.VALLEYELEV, 1, BW);
  const Exceed ex = summaries(sim, BW);
  // Comes before the summary block, whose last line prints the warning count including this
  // width's.
  warnings(sim);
  // The result line tells the summary's story: a breach of the crest, or of its barrier.
  if (ana.BREACHSTEP != 0)
    ana.HEADCUTDIST = -ana.UPHCHT;
  else if (ex.time > 0.0f)
    ana.HEADCUTDIST = -ex.height;
  else
    ana.HEADCUTDIST = ana.UPHCSTA - g.SURFSTA(ana.ICRESTUP);
  summaryBlock(sim, BW, ex);
  return true;
}

}  // namespace orvane::spillway
