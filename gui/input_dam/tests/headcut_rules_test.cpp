// The relation values that the headcut page's Plot sets, as a table of coefficient texts.
#include "gui/input_dam/headcut_rules.h"

#include <gtest/gtest.h>

namespace orvane::inputdam {
namespace {

using Method = deck::frmHeadcut::Method;

// The headcut page with the MORDU relations' five boxes as typed.
deck::Project MorduInput(const char* a1, const char* b1, const char* a2, const char* b2,
                         const char* c2) {
  deck::Project p;
  p.frmHeadcut.method = Method::optMORDU;
  p.frmHeadcut.txta1 = a1;
  p.frmHeadcut.txtb1 = b1;
  p.frmHeadcut.txta2 = a2;
  p.frmHeadcut.txtb2 = b2;
  p.frmHeadcut.txtc2 = c2;
  return p;
}

TEST(PlotHeadcut, RelationValuesFromTheGivenCoefficients) {
  struct Case {
    const char *a1, *b1, *a2, *b2, *c2;
    bool shown;
    int count;
    double threshold[2], rate[3];
  };
  const Case cases[] = {
      {"2.5", "0.4", "", "", "", true, 1, {2.5, 0.4}, {0, 0, 0}},
      {"", "", "0.7", "1.2", "0.05", true, 2, {0, 0}, {0.7, 1.2, 0.05}},
      // A complete threshold pair takes the rate relation without its limit.
      {"2.5", "0.4", "0.7", "1.2", "", true, 3, {2.5, 0.4}, {0.7, 1.2, 0}},
      {"2.5", "0.4", "0.7", "1.2", "0.05", true, 3, {2.5, 0.4}, {0.7, 1.2, 0.05}},
      // Incomplete: the message, everything at 0.
      {"", "", "0.7", "1.2", "", false, 0, {0, 0}, {0, 0, 0}},
      {"2.5", "", "", "", "", false, 0, {0, 0}, {0, 0, 0}},
      {"  ", " ", "", "", "", false, 0, {0, 0}, {0, 0, 0}},
      // Blanks around a value are no part of it; a number ends where it cannot go on (no
      // exponent), a text without one reads 0.
      {" 3 ", " 1e-1 ", " x", "2ft", " .5", true, 3, {3, 1}, {0, 2, 0.5}},
  };
  for (const Case& c : cases) {
    deck::Project p = MorduInput(c.a1, c.b1, c.a2, c.b2, c.c2);
    p.ErodibilityMethod = 1;
    p.RateLimit = 9;  // a value of an earlier Plot
    const HeadcutPlot r = PlotHeadcut(p);
    const std::string what = std::string(c.a1) + "|" + c.b1 + "|" + c.a2 + "|" + c.b2 + "|" + c.c2;
    EXPECT_EQ(r.showGraph, c.shown) << what;
    EXPECT_EQ(r.insufficient, !c.shown) << what;
    EXPECT_EQ(p.ErodibilityMethod, c.shown ? 2 : 1) << what;
    EXPECT_EQ(p.HeadcutRelationCount, c.count) << what;
    EXPECT_DOUBLE_EQ(p.ThresholdCoefficient, c.threshold[0]) << what;
    EXPECT_DOUBLE_EQ(p.ThresholdExponent, c.threshold[1]) << what;
    EXPECT_DOUBLE_EQ(p.RateCoefficient, c.rate[0]) << what;
    EXPECT_DOUBLE_EQ(p.RateExponent, c.rate[1]) << what;
    EXPECT_DOUBLE_EQ(p.RateLimit, c.rate[2]) << what;
    for (const std::string* box : {&p.frmHeadcut.txta1, &p.frmHeadcut.txtb1, &p.frmHeadcut.txta2,
                                   &p.frmHeadcut.txtb2, &p.frmHeadcut.txtc2}) {
      EXPECT_TRUE(box->empty() || (box->front() != ' ' && box->back() != ' ')) << what;
    }
  }
  // KELM: the method only.
  deck::Project p;
  p.RateCoefficient = 4;
  p.frmHeadcut.txta1 = " 1 ";
  EXPECT_TRUE(PlotHeadcut(p).showGraph);
  EXPECT_EQ(p.ErodibilityMethod, 1);
  EXPECT_EQ(p.RateCoefficient, 4);
  EXPECT_EQ(p.frmHeadcut.txta1, " 1 ");
}

// An incomplete relation names the box to fill: the rate relation's when only it was begun,
// else the threshold pair's.
TEST(PlotHeadcut, AnIncompleteRelationNamesTheBoxToFill) {
  struct Case {
    const char *a1, *b1, *a2, *b2, *c2, *missing;
  };
  const Case cases[] = {
      {"", "", "", "", "", "txta1"},          {"2.5", "", "", "", "", "txtb1"},
      {"", "0.4", "", "", "", "txta1"},       {"", "", "0.7", "1.2", "", "txtc2"},
      {"", "", "", "1.2", "", "txta2"},       {"", "", "0.7", "", "0.05", "txtb2"},
      {"2.5", "", "0.7", "1.2", "", "txtb1"}, {" ", " ", " ", "", "", "txta1"},
  };
  for (const Case& c : cases) {
    deck::Project p = MorduInput(c.a1, c.b1, c.a2, c.b2, c.c2);
    const HeadcutPlot r = PlotHeadcut(p);
    const std::string what = std::string(c.a1) + "|" + c.b1 + "|" + c.a2 + "|" + c.b2 + "|" + c.c2;
    EXPECT_TRUE(r.insufficient) << what;
    EXPECT_EQ(r.missing, c.missing) << what;
  }
}

}  // namespace
}  // namespace orvane::inputdam
