// Auxiliary spillway rating: the water-surface profile against critical flow of the trapezoid,
// the search codes, the moved stations, low flows, and the listing section.
#include "sim/breach/auxspw_rating.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace orvane::breach {
namespace {

constexpr double g = 32.174;

// Critical (largest) discharge of a trapezoid B, Z with specific energy H: the maximum over the
// depth y of A(y) sqrt(2 g (H - y)).
double CriticalFlow(double H, double B, double Z) {
  double best = 0;
  for (int i = 1; i < 20000; ++i) {
    const double y = H * i / 20000.0;
    best = std::max(best, (B + Z * y) * y * std::sqrt(2 * g * (H - y)));
  }
  return best;
}

// A grassed spillway: a 100-ft approach rising 1 ft to a 20-ft level control section at 100.0,
// then an exit channel falling 6 ft over 280 ft.
AuxSpillway Spillway(double ci) {
  AuxSpillway s;
  s.Number = 2;
  s.Label = "  EAST SP";
  s.BottomWidth = 20.0;
  s.SideSlope = 3.0;
  s.ProfileCount = 4;
  s.Station = {0, 0.0, 100.0, 120.0, 400.0};
  s.BedElevation = {0, 99.0, 100.0, 100.0, 94.0};
  s.Retardance = {0, ci, ci, ci, ci};
  s.CrestElevation = 100.0;
  return s;
}

double Rate(AuxSpillway& s, double E, int& code, double TW = 90.0) {
  double q = -1;
  int fail = 0;
  WSPVRT(0.02, s.Station, s.BedElevation, s.Retardance, s.ProfileCount, s.BottomWidth, s.SideSlope,
         q, E, s.CrestElevation, TW, code, fail);
  EXPECT_EQ(fail, 0);
  return q;
}

TEST(AuxRating, NeverAboveCriticalFlowAndNonDecreasing) {
  for (double ci : {0.035, 4.0, 8.0}) {
    SCOPED_TRACE(ci);
    AuxSpillway s = Spillway(ci);
    int code = -1;
    EXPECT_EQ(Rate(s, 100.0, code), 0.0);  // at the crest: no head
    EXPECT_EQ(code, 1);
    double previous = 0;
    for (double E = 100.1; E <= 106.0; E += 0.1) {
      const double q = Rate(s, E, code);
      EXPECT_EQ(code, 0);
      ASSERT_TRUE(std::isfinite(q)) << E;
      EXPECT_GT(q, 0.0) << E;
      EXPECT_GE(q, previous) << E;
      previous = q;
      // Above the low-flow range (Q / (B + Z) of 0.2 cfs/ft and more, where the profile is
      // computed at the discharge itself), never above critical flow at the head over the
      // crest, within the 0.005 ft elevation tolerance of the search.
      if (q >= 0.2 * (s.BottomWidth + s.SideSlope)) {
        EXPECT_LE(q, CriticalFlow(E - 100.0 + 0.005, s.BottomWidth, s.SideSlope)) << E;
      }
    }
  }
}

TEST(AuxRating, CodesAndMovedStations) {
  AuxSpillway s = Spillway(0.035);
  int code = -1;
  // The given crest lies 0.5 ft above the profile's high point: code 10, discharge not to count.
  s.CrestElevation = 100.5;
  Rate(s, 102.0, code);
  EXPECT_EQ(code, 10);
  Rate(s, 100.3, code);  // below the given crest as well: no head
  EXPECT_EQ(code, 11);
  // Points 0.0005 ft apart are moved to 0.001 ft apart and stay moved.
  s = Spillway(0.035);
  s.Station[3] = 100.0005;
  Rate(s, 101.0, code);
  EXPECT_NEAR(s.Station[3] - s.Station[2], 0.001, 1e-9);
  EXPECT_EQ(s.Station[4], 400.0);
}

// Segment slopes and control index as WSPVRT derives them.
void Derive(const AuxSpillway& s, Column& S, int& c) {
  S.assign(s.ProfileCount + 1, 0.0);
  c = 0;
  for (int i = 1; i < s.ProfileCount; ++i) {
    S[i] = (s.BedElevation[i] - s.BedElevation[i + 1]) / (s.Station[i + 1] - s.Station[i]);
    if (s.BedElevation[i + 1] + 0.001 >= s.BedElevation[c + 1]) c = i;
  }
}

TEST(AuxProfile, LowFlowIsScaledLinearly) {
  AuxSpillway s = Spillway(0.035);
  Column S;
  int c;
  Derive(s, S, c);
  EXPECT_EQ(c, 2);
  int fail = 0;
  const double width = s.BottomWidth + s.SideSlope;
  const auto head = [&](double Q) {
    return QHEAD(Q, s.Station, s.BedElevation, 3, s.Retardance, S, 0.02, s.BottomWidth, s.SideSlope,
                 c, 90.0, fail);
  };
  const double at02 = head(0.19999999494757503 * width) - 100.0;
  const double at01 = head(0.1 * width) - 100.0;
  EXPECT_GT(at02, 0.0);
  EXPECT_NEAR(at01, at02 * 0.1 / 0.19999999494757503, 1e-12);
  EXPECT_EQ(head(0.000001 * width), 100.0);  // no flow: the crest point
  EXPECT_EQ(fail, 0);
}

TEST(AuxProfile, TailwaterAboveCriticalRaisesTheProfile) {
  // All segments mild: the control is at the last point; a tailwater above its critical water
  // surface starts the profile at the tailwater depth.
  AuxSpillway s = Spillway(0.035);
  s.BedElevation = {0, 99.0, 100.0, 100.0, 99.9};
  Column S;
  int c;
  Derive(s, S, c);
  int fail = 0;
  const double Q = 200.0;
  const double low = QHEAD(Q, s.Station, s.BedElevation, 3, s.Retardance, S, 0.02, s.BottomWidth,
                           s.SideSlope, c, 90.0, fail);
  const double high = QHEAD(Q, s.Station, s.BedElevation, 3, s.Retardance, S, 0.02, s.BottomWidth,
                            s.SideSlope, c, 103.0, fail);
  EXPECT_EQ(fail, 0);
  EXPECT_GT(high, 103.0);
  EXPECT_GT(high, low);
  // Still never below the critical energy over the crest point.
  const double yc = 1.0;  // bound: critical energy of 200 cfs in 20 ft exceeds 1 ft
  EXPECT_GT(low, 100.0 + yc);
}

Model WithSpillways() {
  Model m;
  m.BaseOfDamElevation = 90.0;
  m.AUX_SPILLWAY_DATA.Count = 2;
  m.AUX_SPILLWAY_DATA.Spillway.resize(3);
  AuxSpillway rating;  // a rating-table spillway: not listed
  rating.Rating = true;
  rating.CrestElevation = 99.0;
  rating.RatingCount = 2;
  rating.RatingElevation = {0, 99.0, 101.0};
  rating.RatingDischarge = {0, 0.0, 100.0};
  m.AUX_SPILLWAY_DATA.Spillway[1] = rating;
  m.AUX_SPILLWAY_DATA.Spillway[2] = Spillway(0.035);
  return m;
}

TEST(AuxListing, ElevenRowsFromTheCrestUp) {
  Model m = WithSpillways();
  simc::Channel out = simc::Channel::memory();
  AUXSPWCOMPUTE(m, out, 101.0);
  const std::string text = out.captured();
  const std::string heading =
      "\r\n\r\n\r\n  Aux. Spillway Discharge (WspVrt)\r\n"
      "Spillway Reference -  2, ID -   EAST SP\r\n"
      "     Elevation      Discharge\r\n"
      "       100.00          0.00\r\n";
  ASSERT_EQ(text.substr(0, heading.size()), heading);
  int rows = 0;
  std::size_t pos = heading.size() - std::string("       100.00          0.00\r\n").size();
  double previous = -1;
  for (int k = 0; k < 11; ++k) {
    const std::size_t end = text.find("\r\n", pos);
    ASSERT_NE(end, std::string::npos);
    const std::string line = text.substr(pos, end - pos);
    ASSERT_EQ(line.size(), 27u) << line;
    EXPECT_EQ(std::stod(line.substr(4, 9)), 100.0 + 0.1 * k) << line;
    const double q = std::stod(line.substr(13));
    EXPECT_GE(q, previous);
    previous = q;
    pos = end + 2;
    ++rows;
  }
  EXPECT_EQ(pos, text.size());
  EXPECT_EQ(rows, 11);
  // The routing's view: the rating table of spillway 1, the profile of spillway 2.
  int fail = 0;
  EXPECT_NEAR(AuxSpillwayDischarge(m, 1, 100.0, 90.0, fail), 50.0, 1e-9);
  EXPECT_EQ(AuxSpillwayDischarge(m, 2, 100.0, 90.0, fail), 0.0);
  EXPECT_NEAR(AuxSpillwayDischarge(m, 2, 101.0, 90.0, fail), previous, 0.006);
  EXPECT_EQ(fail, 0);
}

// A spike-shaped profile whose final-step iteration fails at high pools under a tailwater of 202.
AuxSpillway Spike() {
  AuxSpillway s;
  s.Number = 1;
  s.Label = "SPIKE";
  s.BottomWidth = 57.0;
  s.SideSlope = 2.5;
  s.ProfileCount = 4;
  s.Station = {0, 0.0, 0.8, 7.2, 35.8};
  s.BedElevation = {0, 54.0, 194.5, 11.0, 200.0};
  s.Retardance = {0, 9.3, 0.07, 0.04, 6.9};
  s.CrestElevation = 200.0;
  return s;
}

TEST(AuxRating, ProfileFailureWritesNoDischarge) {
  AuxSpillway s = Spike();
  double q = -1;
  int code = 0, fail = 0;
  WSPVRT(0.02, s.Station, s.BedElevation, s.Retardance, 4, 57.0, 2.5, q, 214.0, 200.0, 202.0, code,
         fail);
  EXPECT_EQ(fail, 1);
  EXPECT_EQ(q, -1.0);  // not written
  // Every later call that shares the flag gives up as well.
  WSPVRT(0.02, s.Station, s.BedElevation, s.Retardance, 4, 57.0, 2.5, q, 201.0, 200.0, 202.0, code,
         fail);
  EXPECT_EQ(q, -1.0);
  // The routing's view: no discharge, the flag raised for the caller to stop the run.
  Model m;
  m.AUX_SPILLWAY_DATA.Count = 1;
  m.AUX_SPILLWAY_DATA.Spillway = {AuxSpillway{}, Spike()};
  fail = 0;
  EXPECT_EQ(AuxSpillwayDischarge(m, 1, 214.0, 202.0, fail), 0.0);
  EXPECT_EQ(fail, 1);
}

TEST(AuxListing, RowsAfterAProfileFailureShowZero) {
  Model m;
  m.BaseOfDamElevation = 202.0;
  m.AUX_SPILLWAY_DATA.Count = 1;
  m.AUX_SPILLWAY_DATA.Spillway = {AuxSpillway{}, Spike()};
  simc::Channel out = simc::Channel::memory();
  AUXSPWCOMPUTE(m, out, 216.0);
  const std::string text = out.captured();
  const std::string head = "     Elevation      Discharge\r\n";
  std::size_t pos = text.find(head);
  ASSERT_NE(pos, std::string::npos);
  pos += head.size();
  std::vector<double> q;
  while (pos < text.size()) {
    const std::size_t end = text.find("\r\n", pos);
    q.push_back(std::stod(text.substr(pos + 13, end - pos - 13)));
    pos = end + 2;
  }
  ASSERT_EQ(q.size(), 161u);
  // Positive discharges up to the failure, then 0.00 on every later row (never a stale value).
  std::size_t first = 1;
  while (first < q.size() && q[first] > 0) ++first;
  ASSERT_GT(first, 10u);
  ASSERT_LT(first, q.size());
  for (std::size_t k = first; k < q.size(); ++k) EXPECT_EQ(q[k], 0.0) << k;
}

}  // namespace
}  // namespace orvane::breach
