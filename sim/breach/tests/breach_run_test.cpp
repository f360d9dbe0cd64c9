// The breach on a loaded control file: the section the loading builds, the start, erosion steps
// with the crest flow of the same run, and the breach discharge.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "sim/breach/breach_inputs.h"
#include "sim/breach/crest_flow.h"
#include "sim/breach/load.h"
#include "sim/breach/stress.h"
#include "sim/common/card_deck.h"

namespace orvane::breach {
namespace {

// Lays out one card in ten-column fields. resize pads short text with blanks and cuts longer text,
// so an empty string gives a blank field and keeps the ones after it in their columns.
std::string Card(const std::string& word, const std::vector<std::string>& fields = {}) {
  std::string s = word;
  s.resize(10, ' ');
  for (std::string f : fields) {
    f.resize(10, ' ');
    s += f;
  }
  return s;
}

// A 10 ft embankment (crest 110, base 100, slopes 3 and 2.5, crest width 12) whose crest is low
// from station 300 to 700 of a 1000 ft profile.
std::string Deck(const std::string& method, const std::string& surface) {
  // Only the OPTION card depends on the arguments, so every method and surface runs on the same
  // dam and the same flow data. Cards with an empty first word are the rows of the table opened
  // above them, up to ENDTABLE.
  std::vector<std::string> d = {
      Card("ORVANE", {"01/01/2009", "Breach test"}),
      Card("OPTION", {method, surface}),
      Card("HCMODEL", {"1", "", "1.0", "", "0.1", "5.0"}),
      Card("HYD", {"TEST", "1.0", "0.0", "0C"}),
      Card("", {"", "10.0", "500.0", "800.0", "20.0", "5.0"}),
      Card("ENDTABLE"),
      Card("STROUTE", {"105.0", "100.0", "FEET"}),
      Card("STRUCTURE", {"TEST"}),
      Card("", {"", "100.0", "", "0.0", "0.0"}),
      Card("", {"", "110.0", "", "100.0", "20.0"}),
      Card("", {"", "120.0", "", "300.0", "20.0"}),
      Card("ENDTABLE"),
      Card("UPSTREAM", {"3.0", "0.035"}),
      Card("DAMCREST", {"12.0", "0.035", "3.0"}),
      Card("DWNSTREAM", {"2.5", "0.035", "0.9", "1", "15", "0.01"}),
      Card("CRESTPRFL"),
      Card("", {"0.0", "112.0"}),
      Card("", {"300.0", "110.0"}),
      Card("", {"700.0", "110.0"}),
      Card("", {"1000.0", "112.0"}),
      Card("ENDTABLE"),
      Card("PSpINLET", {"0.5", "8.0", "105.0"}),
      "PSpDATA   1    120  30                  0.013     100.5     99.0      SC",
      Card("TAILWATER"),
      Card("", {"99.0", "0.0"}),
      Card("", {"101.0", "500.0"}),
      Card("ENDTABLE"),
      Card("ENDRUN"),
  };
  std::string text;
  for (const std::string& l : d) text += l + "\r\n";
  return text;
}

// LOAD_DATA runs only if SET_MAX left Status at 0. A failure stays in the returned model, which is
// why the tests assert on Status before using anything else. The listing goes to memory and is
// dropped on return.
Model Load(const std::string& text) {
  simc::CardDeck deck = simc::CardDeck::fromText(text);
  simc::Channel listing = simc::Channel::memory();
  Model m;
  SET_MAX(m, deck);
  if (m.Status == 0) LOAD_DATA(m, deck, listing);
  return m;
}

TEST(BreachRun, StartsOnTheLoadedSectionAtTheDownstreamCrestEdge) {
  for (const char* method : {"COEFF", "SIMPLE"}) {
    SCOPED_TRACE(method);
    Model m = Load(Deck(method, "EARTH"));
    ASSERT_EQ(m.Status, 0);
    const BreachSection sec = BreachSectionOf(m);
    ASSERT_EQ(sec.m(), 4);
    EXPECT_EQ(sec.js, 3);
    // Follows from the cards: a 10 ft rise at slope 3 ends at 30, the 12 ft crest at 42, and the
    // fall at slope 2.5 takes another 25 ft to 67.
    const double X[] = {0, 30, 42, 67}, Z[] = {100, 110, 110, 100};
    for (int j = 0; j < 4; ++j) {
      EXPECT_NEAR(sec.X[j], X[j], 1e-9) << j;
      EXPECT_NEAR(sec.Z[j], Z[j], 1e-9) << j;
    }
    BREACH_STATE st;
    simc::Channel u8 = simc::Channel::memory(), u9 = simc::Channel::memory();
    BREACHINITIALIZE(BreachSectionOf(m), InitialCoverThickness(m), m.BareSoilSurface,
                     CrestProfileOf(m), st);
    EXPECT_EQ(st.Xh, 42);
    EXPECT_EQ(st.Zf, 110);
    EXPECT_DOUBLE_EQ(st.Zb, 110 - static_cast<double>(0.5f));
    EXPECT_EQ(st.ju, 2);
    EXPECT_EQ(st.jd, 3);
    // About 0.7 ft: 1.4 times the 0.5 ft starting height, with the single-precision 1.4 that the
    // exact comparison needs.
    const double w = static_cast<double>(1.4f) * static_cast<double>(0.5f);
    EXPECT_DOUBLE_EQ(st.W, w);
    // The low stretch spans the middle of the profile: centred on the middle.
    EXPECT_NEAR(st.XL, 500 - w / 2, 1e-9);
    EXPECT_NEAR(st.XR, 500 + w / 2, 1e-9);
  }
}

TEST(BreachRun, ErodesAndPassesAtLeastTheCrestFlow) {
  for (const char* method : {"COEFF", "SIMPLE"}) {
    for (const char* surface : {"EARTH", "BARESOIL"}) {
      SCOPED_TRACE(testing::Message() << method << " " << surface);
      Model m = Load(Deck(method, surface));
      ASSERT_EQ(m.Status, 0);
      BREACH_STATE st;
      BREACHINITIALIZE(BreachSectionOf(m), InitialCoverThickness(m), m.BareSoilSurface,
                       CrestProfileOf(m), st);
      const std::vector<double> R = BreachRoughnessOf(m);
      // The pool stands 1.5 ft above the low crest, and the tailwater of 99.5 stays below the base
      // at 100, so it cannot stall the breach.
      const double E = 111.5, T = 99.5, dt = 0.05;
      double Q = 0, qmax = 0;
      // Supplies qmax, the crest flow that QBREACH takes as a lower bound. Pool and tailwater stay
      // fixed, so one value serves the whole run.
      TOTALQ(m, E, Q, qmax, T);
      ASSERT_GT(qmax, 0);
      double zctl = 0;
      // Needed before the loop because each erosion step uses the discharge found for the state
      // before it; the loop then recomputes qB from the eroded state.
      double qB = QBREACH(m, st, R, E, T, qmax, zctl);
      for (int k = 0; k < 4000 && st.BreachCompletionTime == 0; ++k) {
        const BREACH_STATE before = st;
        BREACHEROSION(m, st, T, k * dt, dt, qB, E);
        ASSERT_LE(st.Xh, before.Xh);
        ASSERT_LE(st.Zb, before.Zb);
        ASSERT_GE(st.W, before.W);
        qB = QBREACH(m, st, R, E, T, qmax, zctl);
        ASSERT_TRUE(std::isfinite(qB));
        ASSERT_GE(qB, qmax);
        // The 0.1 ft margin also takes in states just short of the upstream edge at 30.
        if (st.Xh <= 30 + 0.1) {
          // Past the upstream crest edge: critical flow at the control.
          const double h = E - zctl;
          // 3.0876 is sqrt(32.174) * (2/3)^1.5, the coefficient of critical flow per foot of
          // width. A head of 1.5 ft gives about 5.67.
          ASSERT_NEAR(qB, 3.0876 * std::pow(h, 1.5), 1e-4 * qB);
        }
      }
      EXPECT_GT(st.BreachInitiationTime, 0);
      // Also fails if the loop ran out of steps, since the completion time would still be 0 and
      // lie before the initiation time.
      EXPECT_GE(st.BreachCompletionTime, st.BreachInitiationTime);
      EXPECT_EQ(st.Zf, 100);
      // The completed breach passes critical flow over the base of the dam.
      EXPECT_NEAR(qB, 3.0876 * std::pow(E - 100, 1.5), 1e-3 * qB);
    }
  }
}

}  // namespace
}  // namespace orvane::breach
