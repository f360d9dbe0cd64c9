// Cutting lines at the valley floor, raising them to it, and refining the
// spillway surface over its reaches.

#include <gtest/gtest.h>

#include <vector>

#include "sim/spillway/job.h"
#include "sim/spillway/surface.h"
#include "sim/spillway/surfcut.h"

namespace orvane::spillway {
namespace {

struct Pt {
  float x, y;
};
using Line = std::vector<Pt>;

// The count is compared first because the loop indexes both lines by it. The ASSERT leaves only
// this function, so the calling test carries on with its next case.
void expectLine(const Vec1<float>& X, const Vec1<float>& Y, int32_t n, const Line& want,
                const char* what, float tol = 1e-3f) {
  ASSERT_EQ(n, static_cast<int32_t>(want.size())) << what;
  for (int32_t i = 1; i <= n; ++i) {
    EXPECT_NEAR(X(i), want[static_cast<std::size_t>(i - 1)].x, tol) << what << " point " << i;
    EXPECT_NEAR(Y(i), want[static_cast<std::size_t>(i - 1)].y, tol) << what << " point " << i;
  }
}

// ierr is 1 if the cut lies above the highest point, and the line must then come back unchanged.
struct CutCase {
  const char* what;
  Line in;
  float ycut;
  int32_t ierr;
  Line out;
};

// VFCUT keeps the piece around the highest point and ends it where the line crosses ycut. In the
// first case the rise from 90 to 100 meets 95 at station 5, and the fall from 100 to 80 between 30
// and 40 meets it at 32.5.
TEST(VFCUT, Cases) {
  // Both humps stand above the cut at 95, but only the one with the top of 101 is kept. Its
  // crossings are 20 + 10 * 5 / 11 = 24.5455 and 30 + 10 * 6 / 11 = 35.4545.
  const Line humps = {{0, 90}, {10, 100}, {20, 90}, {30, 101}, {40, 90}};
  const CutCase cases[] = {
      {"both sides",
       {{0, 90}, {10, 100}, {20, 110}, {30, 100}, {40, 80}},
       95,
       0,
       {{5, 95}, {10, 100}, {20, 110}, {30, 100}, {32.5f, 95}}},
      {"points dropped upstream",
       {{0, 80}, {10, 85}, {20, 90}, {30, 100}, {40, 80}},
       95,
       0,
       {{25, 95}, {30, 100}, {32.5f, 95}}},
      {"above the highest point",
       {{0, 90}, {10, 100}, {20, 90}},
       100.5f,
       1,
       {{0, 90}, {10, 100}, {20, 90}}},
      {"below every point", {{0, 90}, {10, 100}, {20, 90}}, 50, 0, {{0, 90}, {10, 100}, {20, 90}}},
      // The upstream crossing at 9.995 lies within 0.01 ft of point 2: it takes its place.
      {"upstream crossing near the next point",
       {{0, 0}, {10, 100}, {20, 110}, {30, 50}},
       99.95f,
       0,
       {{9.995f, 99.95f}, {20, 110}, {21.675f, 99.95f}}},
      // The downstream crossing lies within 0.01 ft after point 3: it replaces it.
      {"downstream crossing near the point before",
       {{0, 90}, {10, 100}, {20, 95.0005f}, {30, 80}},
       95,
       0,
       {{5, 95}, {10, 100}, {20.0003f, 95}}},
      {"two humps: the higher one", humps, 95, 0, {{24.5455f, 95}, {30, 101}, {35.4545f, 95}}},
      {"two equal humps: the later one",
       {{0, 90}, {10, 100}, {20, 90}, {30, 100}, {40, 90}},
       95,
       0,
       {{25, 95}, {30, 100}, {35, 95}}},
      {"ends exactly on the cut",
       {{0, 50}, {100, 60}, {200, 40}},
       45,
       0,
       {{0, 50}, {100, 60}, {175, 45}}},
  };
  for (const auto& c : cases) {
    Vec1<float> X(static_cast<int>(c.in.size())), Y(static_cast<int>(c.in.size()));
    for (int i = 1; i <= X.size(); ++i) {
      X(i) = c.in[static_cast<std::size_t>(i - 1)].x;
      Y(i) = c.in[static_cast<std::size_t>(i - 1)].y;
    }
    // n goes in as the length of the line and comes back as the length of the cut one. ierr starts
    // at -1 so that a 0 has to be written by VFCUT.
    int32_t n = X.size(), ierr = -1;
    VFCUT(X, Y, n, c.ycut, ierr);
    EXPECT_EQ(ierr, c.ierr) << c.what;
    expectLine(X, Y, n, c.out, c.what);
  }
}

struct TrunCase {
  const char* what;
  Line in;
  float yt;
  Line out;
};

// VFTRUN lifts whatever lies below yt up to it. End points keep their stations, crossings are
// added and low points between them vanish: a dip to 5 at station 10 between two points at 15
// becomes crossings at 5 and 15.
TEST(VFTRUN, Cases) {
  const TrunCase cases[] = {
      {"dip at both ends",
       {{0, 5}, {10, 15}, {20, 5}},
       10,
       {{0, 10}, {5, 10}, {10, 15}, {15, 10}, {20, 10}}},
      {"dip in the middle",
       {{0, 15}, {10, 5}, {20, 15}},
       10,
       {{0, 15}, {5, 10}, {15, 10}, {20, 15}}},
      {"falls below at the end",
       {{0, 15}, {10, 15}, {20, 5}},
       10,
       {{0, 15}, {10, 15}, {15, 10}, {20, 10}}},
      {"wholly below", {{0, 5}, {10, 2}, {20, 8}, {30, 1}}, 10, {{0, 10}, {30, 10}}},
      // A segment that starts on the elevation and rises adds its crossing
      // 0.0001 ft after its start.
      {"starts on the elevation",
       {{0, 10}, {10, 10}, {20, 15}},
       10,
       {{0, 10}, {10, 10}, {10.0001f, 10}, {20, 15}}},
  };
  for (const auto& c : cases) {
    // Each column is a line of its own length, with its count in N. The source is column 2; column
    // 3 is not sized here, so VFTRUN has to do it.
    Cols1<float> X, Y;
    Vec1<int32_t> N(3);
    const int n = static_cast<int>(c.in.size());
    X.assignColumn(2, n);
    Y.assignColumn(2, n);
    for (int i = 1; i <= n; ++i) {
      X(i, 2) = c.in[static_cast<std::size_t>(i - 1)].x;
      Y(i, 2) = c.in[static_cast<std::size_t>(i - 1)].y;
    }
    N(2) = n;
    VFTRUN(X, Y, N, c.yt, 2, 3);
    EXPECT_EQ(N(2), n) << c.what;  // the source is left alone
    // The default tolerance of 0.001 would not notice a missing step of 0.0001 ft, so a tighter
    // one is passed.
    expectLine(X.column(3), Y.column(3), N(3), c.out, c.what, 2e-5f);
  }
}

// A job with the ASSPRFL profile and reach rows (beg, end, ci, cover, maint, root).
struct Reach {
  // The rows are written as plain lists of values, so the order of these fields must stay as it
  // is.
  float beg, end, ci, cover;
  int32_t maint;
  float root;
};

Job profileJob(const Line& profile, const std::vector<Reach>& reaches) {
  Job job;
  // With 'N' the surface is built from the profile; a test that wants the existing ground sets 'Y'
  // afterwards.
  job.SURFTYPE = 'N';
  job.NPRFL = static_cast<int32_t>(profile.size());
  job.PRFLSTA.assign(job.NPRFL);
  job.PRFLELEV.assign(job.NPRFL);
  for (int i = 1; i <= job.NPRFL; ++i) {
    job.PRFLSTA(i) = profile[static_cast<std::size_t>(i - 1)].x;
    job.PRFLELEV(i) = profile[static_cast<std::size_t>(i - 1)].y;
  }
  job.NREACH = static_cast<int32_t>(reaches.size());
  // These arrays get one entry more than there are reaches, whereas RCHMAINT below gets exactly
  // NREACH.
  for (auto* v : {&job.RCHBEG, &job.RCHEND, &job.RCHCI, &job.RCHCOVER, &job.RCHROOT})
    v->assign(job.NREACH + 1);
  job.RCHMAINT.assign(job.NREACH);
  for (int k = 1; k <= job.NREACH; ++k) {
    const Reach& r = reaches[static_cast<std::size_t>(k - 1)];
    job.RCHBEG(k) = r.beg;
    job.RCHEND(k) = r.end;
    job.RCHCI(k) = r.ci;
    job.RCHCOVER(k) = r.cover;
    job.RCHMAINT(k) = r.maint;
    job.RCHROOT(k) = r.root;
  }
  return job;
}

struct Refined {
  Geometry geo;
  int32_t ICREST = 0, IEXITEND = 0;
};

// The job is passed by reference because SRFRFN sorts its reach rows in place, and tests look at
// them afterwards. NSURF, IINLET and IHIGHPT are members of the same geo that is passed as a
// whole.
Refined refine(Job& job, float inletLen, float exitEnd, float valley) {
  Refined r;
  SRFRFN(job, r.geo, job.NEXIST, job.NPRFL, job.NREACH, inletLen, exitEnd, job.SURFTYPE, valley,
         r.geo.NSURF, r.ICREST, r.IEXITEND, r.geo.IINLET, r.geo.IHIGHPT);
  return r;
}

// Points where the slope does not change are dropped. Station 50 lies on a steady rise of 0.1 and
// station 200 on a steady fall of 0.2, so four of the six points remain.
TEST(SRFRFN, OneReachKeepsOnlySlopeChanges) {
  Job job = profileJob({{0, 100}, {50, 105}, {100, 110}, {150, 110}, {200, 100}, {300, 80}},
                       {{0, 300, 5.6f, 0.85f, 1, 1.5f}});
  Refined r = refine(job, 0, 300, 0);
  expectLine(r.geo.SURFSTA, r.geo.SURFELEV, r.geo.NSURF,
             {{0, 100}, {100, 110}, {150, 110}, {300, 80}}, "one reach");
  for (int32_t i = 1; i <= r.geo.NSURF - 1; ++i) {
    EXPECT_FLOAT_EQ(r.geo.SURFCI(i), 5.6f);
    EXPECT_FLOAT_EQ(r.geo.SURFCOVER(i), 0.85f);
    EXPECT_EQ(r.geo.SURFMAINT(i), 1);
    EXPECT_FLOAT_EQ(r.geo.SURFROOT(i), 1.5f);
  }
  // Stations 100 and 150 are both at 110: the high point is the first of them, the crest the last.
  EXPECT_EQ(r.geo.IHIGHPT, 2);
  EXPECT_EQ(r.ICREST, 3);
  EXPECT_EQ(r.IEXITEND, 4);
  EXPECT_EQ(r.geo.IINLET, 1);  // no inlet length
}

struct ReachCase {
  const char* what;
  float end2;             // end of reach 2
  Line surface;           // refined surface
  std::vector<float> ci;  // curve index per segment
};

// The inserted point takes its elevation from the line: from 100 at station 200 to 70 at 300 the
// fall is 0.3, so station 205 lies at 98.5. The segment from 200 to 205 then still belongs to
// reach 2 and keeps index 4.
TEST(SRFRFN, ReachBoundariesMovedOrInserted) {
  const Line profile = {{0, 100}, {100, 110}, {150, 110}, {200, 100}, {300, 70}};
  const ReachCase cases[] = {
      // Reach 1 ends 1.5 ft before point 2 (boundary moves there); reach 2 ends
      // 5 ft after point 4 and 95 ft before point 5: a point is inserted at 205.
      {"inserted",
       205,
       {{0, 100}, {100, 110}, {150, 110}, {200, 100}, {205, 98.5f}, {300, 70}},
       {5, 4, 4, 4, 3}},
      // Reach 2 ends 1 ft after point 4: point 4 itself becomes the boundary.
      {"point is the boundary",
       201,
       {{0, 100}, {100, 110}, {150, 110}, {200, 100}, {300, 70}},
       {5, 4, 4, 3}},
  };
  for (const auto& c : cases) {
    // Rows given out of order are sorted by their ending station.
    Job job = profileJob(profile, {{c.end2, 300, 3, 0.5f, 3, 1},
                                   {0, 98.5f, 5, 0.9f, 1, 2},
                                   {98.5f, c.end2, 4, 0.7f, 2, 1.5f}});
    Refined r = refine(job, 0, 300, 0);
    expectLine(r.geo.SURFSTA, r.geo.SURFELEV, r.geo.NSURF, c.surface, c.what);
    for (std::size_t i = 0; i < c.ci.size(); ++i)
      EXPECT_FLOAT_EQ(r.geo.SURFCI(static_cast<int>(i + 1)), c.ci[i])
          << c.what << " segment " << i + 1;
    // Sorting puts the row that ends at 98.5 first. The boundary moved to the point at 100, but
    // the station in the row itself stays as given.
    EXPECT_FLOAT_EQ(job.RCHEND(1), 98.5f) << c.what;
    EXPECT_FLOAT_EQ(job.RCHCOVER(2), 0.7f) << c.what;  // rows move whole
    EXPECT_EQ(job.RCHMAINT(3), 3) << c.what;
  }
}

// The inlet target is the crest station 150 less the inlet length, so 60 gives 90 and picks the
// point at 100. The slope changes at every inner point, which keeps all six and makes the expected
// indexes those of the profile.
TEST(SRFRFN, KeyPoints) {
  const Line profile = {{0, 100}, {100, 110}, {150, 110}, {200, 100}, {205, 98}, {300, 70}};
  struct Case {
    float inletLen, exitEnd;
    int32_t iinlet, iexitend;
  } cases[] = {
      {0, 300, 1, 6},   {140, 300, 1, 6},  // target station 10: point 1
      {60, 300, 2, 6},                     // target station 90: point 2
      {500, 300, 1, 6},                    // target before the surface: point 1
      {0, 1000, 1, 6},                     // far beyond the last point: NSURF
      {0, 215, 1, 5},                      // 10 ft beyond point 5: point 5
      {0, 216, 1, 6},                      // more than 10 ft beyond: the next point
      {0, 100, 1, 2},
  };
  for (const auto& c : cases) {
    Job job = profileJob(profile, {{0, 300, 3, 0.5f, 1, 1}});
    Refined r = refine(job, c.inletLen, c.exitEnd, 0);
    ASSERT_EQ(r.geo.NSURF, 6);
    EXPECT_EQ(r.geo.IINLET, c.iinlet) << c.inletLen;
    EXPECT_EQ(r.IEXITEND, c.iexitend) << c.exitEnd;
    // Crest and high point depend on the profile alone, so they are the same for each inlet length
    // and exit end.
    EXPECT_EQ(r.ICREST, 3);
    EXPECT_EQ(r.geo.IHIGHPT, 2);
  }
}

// With 'Y' the existing ground is used and the profile ignored. The ground falls from 60 to 40
// between stations 100 and 200 and meets the valley floor of 45 at 175, where the surface ends
// although the reach row runs to 300.
TEST(SRFRFN, ExistingSurfaceCutAtValleyFloorAndProfileSpacing) {
  Job job = profileJob({{0, 50}, {0, 52}, {100, 60}}, {{0, 300, 3, 0.5f, 1, 1}});
  job.SURFTYPE = 'Y';
  job.NEXIST = 3;
  job.EXSTA.assign(3);
  job.EXELEV.assign(3);
  const Line ex = {{0, 50}, {100, 60}, {200, 40}};
  for (int i = 1; i <= 3; ++i) {
    job.EXSTA(i) = ex[static_cast<std::size_t>(i - 1)].x;
    job.EXELEV(i) = ex[static_cast<std::size_t>(i - 1)].y;
  }
  Refined r = refine(job, 0, 300, 45);
  expectLine(r.geo.SURFSTA, r.geo.SURFELEV, r.geo.NSURF, {{0, 50}, {100, 60}, {175, 45}},
             "existing");
  // The profile's stations are spread to 0.01 ft.
  job.SURFTYPE = 'N';
  // The same job is used again, but refine starts from an empty Geometry, so nothing of the first
  // surface remains. The two profile points at station 0 must come out as 0 and 0.01.
  r = refine(job, 0, 300, 0);
  expectLine(r.geo.SURFSTA, r.geo.SURFELEV, r.geo.NSURF, {{0, 50}, {0.01f, 52}, {100, 60}},
             "profile", 1e-5f);
}

}  // namespace
}  // namespace orvane::spillway
