// Distribution kinds, the sampling group, the sampler input, the sample file and the sampled
// decks, with a fake sampler launcher.
#include <gtest/gtest.h>

#include <filesystem>

#include "deck/project.h"
#include "deck/ui_port.h"
#include "deck/vbconv.h"
#include "gui/uncertainty/distribution_kinds.h"
#include "gui/uncertainty/sampling_run.h"
#include "testsupport/testsupport.h"

namespace orvane::uncertainty {
namespace {

namespace fs = std::filesystem;
using deck::RecordingUi;
using orvane::testing::ReadFile;
using orvane::testing::ReadLines;
using orvane::testing::TempDir;
using orvane::testing::WriteFile;

// Fields padded to 10 columns each after a 10-column control word.
std::string Card(std::string word, std::initializer_list<std::string> fields = {}) {
  // resize cuts as well as pads, so each item takes exactly ten columns. Field k, counted from 1,
  // lies in columns 10k+1 to 10k+10: the fifth field of a HYD card is in 51-60 and the sixth in
  // 61-70.
  word.resize(10, ' ');
  for (const auto& f : fields) {
    std::string t = f;
    // Text longer than ten characters loses its end here. A date such as 02/09/2002 fits exactly
    // and leaves no blank before the next field.
    t.resize(10, ' ');
    word += t;
  }
  while (!word.empty() && word.back() == ' ') word.pop_back();
  // Blank fields at the end are gone by now, so a card can be shorter than its layout, and a card
  // of blanks alone is an empty line, which the deck readers take as a stop.
  return word;
}

// A row of the sampling group.
std::string LhsRow(const std::string& q, const std::string& m, const std::string& index,
                   const std::string& kind, std::initializer_list<std::string> params) {
  // The text is taken by value because it is resized in place. Like the fields of Card, it is cut
  // when it is wider than its column.
  auto pad = [](std::string t, size_t w) {
    t.resize(w, ' ');
    return t;
  };
  // The quantity is in columns 1-5, the material in 6-10, the index in 11-20 and the kind in
  // 21-30. Columns 31-40 stay blank, and the parameters start at 41, ten columns each. At least
  // one field must be non-blank, since the trimming below calls back() on the row without a test
  // for an empty one.
  std::string row = pad(q, 5) + pad(m, 5) + pad(index, 10) + pad(kind, 10) + pad("", 10);
  for (const auto& x : params) row += pad(x, 10);
  while (row.back() == ' ') row.pop_back();
  return row;
}

// Each line gets its CR LF, the last one too, so joined pieces can be appended to each other
// without a separator.
std::string Join(std::initializer_list<std::string> lines) {
  std::string t;
  for (const auto& l : lines) t += l + "\r\n";
  return t;
}

// The fourth field has two meanings: a plain number is the percent clay, and a number with a
// leading minus is a detachment rate. "-0.004" for material 2 therefore gives a rate of 0.004 and
// no percent clay.
std::string MaterialRowText(const std::string& m, const std::string& pi, const std::string& d,
                            const std::string& clay, const std::string& density,
                            const std::string& kh) {
  return Card("", {m, pi, d, clay, density, kh});
}

// A deck of three materials (the second gives its detachment rate) with the
// given sampling group rows; 8 flows, peak 800 at 2-hour steps from hour 3.
std::string Deck(std::initializer_list<std::string> lhsRows,
                 const std::string& lhsCard = "LHS       3         1         1         1") {
  // Later tests address this deck by line position: 1 is the HYD card, 2 the row with the time
  // step and the start hour, 3 and 4 the flows, 8 to 11 the material rows. A line added or removed
  // here shifts those checks. There are four material rows but three ASCOORD groups, and the tests
  // expect a material count of 3.
  std::string t = Join({
      Card("VEXA", {"02/09/2002", "1", "Test spillway"}),
      Card("HYD", {"", "", "Test inflo", "w", "1500", "24"}),
      Card("", {"", "2.0", "3.0"}),
      Card("", {"", "0", "100", "400", "800", "600"}),
      Card("", {"", "300", "100", "0"}),
      "ENDTABLE",
      Card("POOLDATA", {"ELEV", "", "", "", "", "1500.0"}),
      Card("ASMATERIAL", {"4"}),
      MaterialRowText("1", "18", "0.002", "30", "104", "0.5"),
      MaterialRowText("2", "6", "0.01", "-0.004", "112", "0.1"),
      MaterialRowText("3", "10", "0.005", "15", "108", "0.3"),
      MaterialRowText("4", "12", "0.003", "20", "98", "0.05"),
      "ENDTABLE",
      Card("ASCOORD", {"1", "Clay"}),
      Card("", {"0.0", "1534.0"}),
      "ENDTABLE",
      Card("ASCOORD", {"2", "Silt"}),
      Card("", {"0.0", "1530.0"}),
      "ENDTABLE",
      Card("ASCOORD", {"3", "Rock"}),
      Card("", {"0.0", "1520.0"}),
      "ENDTABLE",
      Card("GO,HYD", {"L", "", "", "1"}),
  });
  // Only an empty card text together with no rows leaves the group out. Deck({}) still writes the
  // default LHS card, directly followed by ENDTABLE, which is a group without data.
  if (lhsRows.size() > 0 || !lhsCard.empty()) {
    t += lhsCard + "\r\n";
    for (const auto& r : lhsRows) t += r + "\r\n";
    t += "ENDTABLE\r\n";
  }
  t += "ENDJOB\r\nENDRUN\r\n";
  return t;
}

// The plan comes from a default project at deck index 0 and gets nothing but its text from the
// caller. Counts, kinds and point values are not read from that text here: a test sets them itself
// or calls ParseLhsSection or ScanHydrographCard first.
SamplingPlan PlanOf(const std::string& deckText) {
  deck::Project p;
  SamplingPlan plan = PlanFromProject(p, 0);
  plan.SamplingDeckText = deckText;
  return plan;
}

// Keeps the order of the messages and drops their titles, so a test that cares about a title has
// to look at ui.messages itself.
std::vector<std::string> Messages(const RecordingUi& ui) {
  std::vector<std::string> m;
  for (const auto& x : ui.messages) m.push_back(x.text);
  return m;
}

// ---------------------------------------------------------------- kinds

TEST(DistributionKinds, ListNamesKeywordsAndCaptions) {
  EXPECT_STREQ(KindOf(0).listName, "CONSTANT");
  EXPECT_STREQ(KindOf(25).listName, "Normal-B");
  EXPECT_EQ(SamplerKeyword(1), "NORMAL");
  EXPECT_EQ(SamplerKeyword(12), "Triangular");
  // Kind 0 is a constant and has no sampler keyword, and 26 is one past the last kind. Both give
  // an empty text instead of an error.
  EXPECT_EQ(SamplerKeyword(0), "");
  EXPECT_EQ(SamplerKeyword(26), "");
  EXPECT_STREQ(KindOf(15).captions[0], "Probaility of Success");
  // The position in this table is the kind number: kind 12 takes 3 parameters and kind 13 takes 4.
  // A kind added without an entry here would be compared with 0, because the language fills
  // missing array elements with zero.
  const int counts[kDistributionKinds] = {1, 2, 4, 4, 2, 2, 4, 4, 4, 4, 2, 2, 3,
                                          4, 1, 1, 2, 2, 3, 1, 2, 2, 2, 3, 2, 2};
  for (int k = 0; k < kDistributionKinds; ++k) {
    EXPECT_EQ(ParameterCount(k), counts[k]) << k;
    // The way back from a list name to its kind has to be unambiguous, so two kinds sharing a list
    // name would fail here.
    EXPECT_EQ(KindOfListName(KindOf(k).listName), k);
  }
  // The two kinds of each pair ask for the same inputs under the same captions. Their list name,
  // description and keyword must differ, or one could not be told from the other.
  for (auto [a, b] : {std::pair{10, 11}, {20, 21}, {24, 25}}) {
    for (int i = 0; i < 4; ++i) {
      const char* ca = KindOf(a).captions[i];
      const char* cb = KindOf(b).captions[i];
      // A caption may be null. Both kinds must have their nulls at the same positions, and the
      // texts are compared only where both exist.
      EXPECT_EQ(ca == nullptr, cb == nullptr);
      if (ca && cb) {
        EXPECT_STREQ(ca, cb);
      }
    }
    EXPECT_STRNE(KindOf(a).listName, KindOf(b).listName);
    EXPECT_STRNE(KindOf(a).description, KindOf(b).description);
    EXPECT_NE(SamplerKeyword(a), SamplerKeyword(b));
  }
  EXPECT_STREQ(KindOf(23).operation, "SetupMaxEntropyDist");
}

TEST(DistributionKinds, ShowingAKindResetsTheBoxesAndShowsItsCaptions) {
  DistributionView v;
  ShowDistributionKind(v, 13);  // Beta: four parameters
  // All four boxes are filled, so the change to a kind with three parameters must also empty the
  // fourth box, which is then hidden. Text left there would come back with the next kind of four
  // parameters.
  for (auto& b : v.boxes) b.text = "typed";
  ShowDistributionKind(v, 12);  // Triangular: three
  EXPECT_EQ(v.labels[2].text, "Upper Bound (c)");
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(v.boxes[i].text, "");
    EXPECT_EQ(v.boxes[i].visible, i < 3);
    EXPECT_EQ(v.labels[i].enabled, i < 3);
  }
  EXPECT_TRUE(v.instanceBoxVisible && v.seedLabelVisible);
  ShowDistributionKind(v, 0);
  EXPECT_TRUE(v.boxes[0].visible && v.boxes[0].enabled);
  EXPECT_EQ(v.boxes[0].text, "");
  EXPECT_FALSE(v.boxes[1].visible);
  EXPECT_EQ(v.labels[0].text, "Constant Value");
  // rfind with start position 0 can match only at the very beginning, so this is a test for a
  // prefix and the rest of the text is left open.
  EXPECT_EQ(v.lblDist.rfind("CONSTANT is not a distribution", 0), 0u);
}

// ---------------------------------------------------------------- deck reading

TEST(DeckReading, HydrographCardPointValues) {
  SamplingPlan plan = PlanOf("");
  // A kind left from earlier use, which the scan has to put back to 0. Callers that want a sampled
  // peak must therefore set the kind after scanning, not before.
  plan.HydroDists[0].Kind = 4;
  // This card ends at column 31, before the peak in 51-60 and the duration in 61-70, so both point
  // values come out empty.
  ScanHydrographCard(plan, "HYD       9                   C\r\n");
  EXPECT_EQ(plan.HydroDists[0].Kind, 0);
  EXPECT_EQ(plan.HydroDists[0].PointValue, "");
  EXPECT_EQ(plan.HydroDists[1].PointValue, "");
  const std::string card55 = Card("HYD", {"", "", "title", "", ""}) + std::string(15, ' ');
  std::string c = Card("HYD", {"", "", "t"});
  // Filling to 50 columns puts the digits at column 51, where the peak starts. The line then ends
  // at column 55, which shows that a field cut short by the end of the line is still read.
  c.resize(50, ' ');
  c += "12345";
  ScanHydrographCard(plan, c + "\r\n");
  EXPECT_EQ(plan.HydroDists[0].PointValue, "12345");
  EXPECT_EQ(plan.HydroDists[1].PointValue, "");
  // The walk stops at a blank line.
  ScanHydrographCard(plan, "VEXA\r\n   \r\n" + c + "\r\n");
  // The peak found by the previous scan was 12345, so an empty value shows that the scan clears
  // old values even when it does not reach a HYD card.
  EXPECT_EQ(plan.HydroDists[0].PointValue, "");
  ScanHydrographCard(plan, Deck({}));
  EXPECT_EQ(plan.HydroDists[0].PointValue, "1500");
  EXPECT_EQ(plan.HydroDists[1].PointValue, "24");
}

TEST(DeckReading, SamplingGroupNeedsARowBeforeItsEnd) {
  struct Case {
    std::string text;
    bool expected;
  };
  // The group counts only when LHS starts a line and a row comes before ENDTABLE. LHS inside a
  // hydrograph title or right after ASMATERIAL is not a card, and a group without rows does not
  // hide a later one that has a row.
  const Case cases[] = {
      {"LHS       3\r\n3    1    1         1\r\nENDTABLE\r\n", true},
      {"LHS       3\r\nENDTABLE\r\n", false},
      {"LHS       3\r\n", false},
      {"HYD       LHS flood\r\nASMATERIALLHS clay\r\nENDJOB\r\n", false},
      {"LHS       3\r\nENDTABLE\r\nLHS       3\r\n1    0    1         1\r\nENDTABLE\r\n", true},
  };
  for (const auto& c : cases) EXPECT_EQ(HasLhsData(c.text), c.expected) << c.text;
}

TEST(DeckReading, LhsCardSettings) {
  struct Case {
    std::string card;
    std::string instances, seed;
    bool sampling, pairing;
    std::vector<std::string> messages;
  };
  // The card holds the instances, the seed, the sampling switch and the pairing switch in that
  // order. Blank fields keep the count and seed of the plan, and values that are not positive
  // become 1 with a message. Accepted texts are kept as typed, such as 25.7 and 0012. Among the
  // switches, 2 and -1 count as on, and 0.4 counts as off.
  const Case cases[] = {
      {"LHS", "5", "9", false, false, {}},
      {Card("LHS", {"0", "-4"}),
       "1",
       "1",
       false,
       false,
       {"Using default value for totalInstances", "Using default value for Seed"}},
      {Card("LHS", {"25.7", "0012", "0", "1"}), "25.7", "0012", false, true, {}},
      {Card("LHS", {"3", "1", "2", "-1"}), "3", "1", true, true, {}},
      {Card("LHS", {"3", "1", "0.4", "1"}), "3", "1", false, true, {}},
  };
  for (const auto& c : cases) {
    SamplingPlan plan =
        PlanOf(Join({c.card, LhsRow("1", "", "1", "1", {"800", "100"}), "ENDTABLE"}));
    // These differ from the default of 1, so the blank card shows that the existing settings stay
    // and are not replaced by defaults.
    plan.InstanceCount = "5";
    plan.SampleSeed = "9";
    plan.LhsSampling = plan.LhsPairing = false;
    RecordingUi ui;
    // The return value means failure. A replaced default is only reported, so the parse still
    // returns false.
    EXPECT_FALSE(ParseLhsSection(plan, 0, ui));
    EXPECT_EQ(plan.InstanceCount, c.instances) << c.card;
    EXPECT_EQ(plan.SampleSeed, c.seed) << c.card;
    EXPECT_EQ(plan.LhsSampling, c.sampling) << c.card;
    EXPECT_EQ(plan.LhsPairing, c.pairing) << c.card;
    EXPECT_EQ(Messages(ui), c.messages) << c.card;
  }
}

TEST(DeckReading, SamplingRowsAndTheirMessages) {
  // The first column picks the quantity: 1 is the hydrograph and 3 a material property. Good and
  // bad rows are mixed on purpose, since a bad row gives a message and the rows after it must
  // still be read.
  SamplingPlan plan = PlanOf(Deck({
      LhsRow("1", "", "1", "1", {"5000", "800"}),
      LhsRow("1", "", "3", "1", {"1", "2"}),
      LhsRow("3", "1", "0", "1", {"1", "2"}),
      LhsRow("3", "0", "1", "1", {"1", "2"}),
      LhsRow("3", "2", "4", "30", {"1", "2"}),
      LhsRow("3", "3", "1", "-2", {"7"}),
      LhsRow("3", "1", "3", "12", {"20", "30", "40"}),
      LhsRow("2", "1", "1", "1", {"1", "2"}),
      LhsRow("9", "", "1", "1", {"1", "2"}),
  }));
  plan.Materials[4].Props[0].Kind = 7;  // no row names it: its kind becomes 0
  plan.Materials[4].Props[0].Param1 = "kept";
  RecordingUi ui;
  // Five messages and still no failure: errors in sampling rows do not stop the parse, unlike a
  // bad material number under ASMATERIAL.
  ASSERT_FALSE(ParseLhsSection(plan, 0, ui));
  EXPECT_EQ(Messages(ui), (std::vector<std::string>{
                              "Invalid File Format with improper Probability Distribution "
                              "Information",
                              "Property 0 for Material 1 not recognized",
                              "Material 0 given for data generation for Probalbity distribution "
                              "not recognized",
                              "Using default value for distribution for material number 2",
                              "Invalid File Format with improper Probability Distribution "
                              "Information",
                          }));
  EXPECT_EQ(ui.messages[0].title, "Error");
  EXPECT_EQ(ui.messages[1].title, "warning");
  // Three ASCOORD groups make three materials, although the ASMATERIAL table has four rows.
  EXPECT_EQ(plan.MaterialCount, 3);
  EXPECT_EQ(plan.HydroDists[0].Kind, 1);
  EXPECT_EQ(plan.HydroDists[0].VarName, "PK");
  EXPECT_EQ(plan.HydroDists[0].Param2, "800");
  // Indexes in the deck start at 1 and Props starts at 0, so index 4 lands in Props[3]. Materials
  // uses the deck's number directly. Kind 30 is beyond the list and becomes 0, but the variable
  // name is still set.
  EXPECT_EQ(plan.Materials[2].Props[3].Kind, 0);
  EXPECT_EQ(plan.Materials[2].Props[3].VarName, "DR(2)");
  // A negative kind is stored as it stands, unlike the 30 above. SamplerInputText is the step that
  // refuses it later.
  EXPECT_EQ(plan.Materials[3].Props[0].Kind, -2);
  EXPECT_EQ(plan.Materials[1].Props[2].Kind, 12);
  EXPECT_EQ(plan.Materials[1].Props[2].Param3, "40");
  EXPECT_EQ(plan.Materials[4].Props[0].Kind, 0);
  EXPECT_EQ(plan.Materials[4].Props[0].Param1, "kept");
  // The minus sign in the clay field of material 2 decides this. The two flags tell the deck
  // writer which of the two values the field holds, and so which sampled value may go into it.
  EXPECT_TRUE(plan.Materials[2].DetachmentRateGiven);
  EXPECT_FALSE(plan.Materials[2].PercentClayGiven);
  EXPECT_TRUE(plan.Materials[1].PercentClayGiven);
}

TEST(DeckReading, MaterialCountAndBadMaterialRows) {
  std::string text;
  // Both kinds of coordinate group count towards the materials, 5 + 3 = 8, and no ASMATERIAL table
  // is needed for the count.
  for (int k = 0; k < 5; ++k) text += "ASCOORD   1\r\nENDTABLE\r\n";
  for (int k = 0; k < 3; ++k) text += "ESCOORD   1\r\nENDTABLE\r\n";
  SamplingPlan plan = PlanOf(text);
  RecordingUi ui;
  EXPECT_FALSE(ParseLhsSection(plan, 0, ui));
  EXPECT_EQ(plan.MaterialCount, 8);

  // The row "short" ends before the column of the material number, and the message then shows -1
  // as its number. Here the parse fails, where a bad sampling row would only be reported.
  plan = PlanOf(Join({"ASMATERIAL", "          1         18", "short", "ENDTABLE"}));
  EXPECT_TRUE(ParseLhsSection(plan, 0, ui));
  EXPECT_EQ(ui.messages.back().text, "Invalid material number -1 under ASMATERIAL keyword");
  plan = PlanOf(Join({"ASMATERIAL", Card("", {"103"}), "ENDTABLE"}));
  EXPECT_TRUE(ParseLhsSection(plan, 0, ui));
  EXPECT_EQ(ui.messages.back().text, "Invalid material number 103 under ASMATERIAL keyword");
}

TEST(DeckReading, TheProjectIsNeverChanged) {
  deck::Project p;
  // These values differ from what the deck below gives, 7 against 3 materials and 12 against 3
  // instances, so a plan that wrote through to the project would be noticed.
  p.MaterialRecords[0][1].Props[0].Kind = 4;
  p.MaterialCounts[0] = 7;
  p.InstanceCount = "12";
  const deck::Project before = p;
  SamplingPlan plan = PlanFromProject(p, 0);
  // The row names material 1, the same record that is compared with the saved copy at the end.
  plan.SamplingDeckText = Deck({LhsRow("3", "1", "2", "1", {"1", "2"})});
  RecordingUi ui;
  ParseLhsSection(plan, 0, ui);
  EXPECT_EQ(plan.MaterialCount, 3);
  EXPECT_EQ(plan.InstanceCount, "3");
  EXPECT_EQ(p.MaterialCounts[0], 7);
  EXPECT_EQ(p.InstanceCount, "12");
  EXPECT_TRUE(p.MaterialRecords[0][1] == before.MaterialRecords[0][1]);
}

TEST(DeckReading, HydrographCheck) {
  struct Case {
    int16_t peakKind, durationKind;
    std::string peakPoint, durationPoint;
    bool with, ok;
  };
  // A sampled peak needs a duration that is sampled or given, and the other way round. With
  // nothing sampled, both point values or neither are fine, and one alone is not. The flag for a
  // sampled hydrograph is expected only where something is sampled and its partner is known.
  const Case cases[] = {
      {1, 0, "", "24", true, true},  {1, 0, "", "", false, false},
      {0, 1, "900", "", true, true}, {0, 1, "", "", false, false},
      {1, 1, "", "", true, true},    {0, 0, "900", "", false, false},
      {0, 0, "", "", false, true},   {0, 0, "900", "24", false, true},
  };
  for (const auto& c : cases) {
    SamplingPlan plan = PlanOf("");
    plan.HydroDists[0].Kind = c.peakKind;
    plan.HydroDists[1].Kind = c.durationKind;
    plan.HydroDists[0].PointValue = c.peakPoint;
    plan.HydroDists[1].PointValue = c.durationPoint;
    bool with = false, ok = true;
    CheckHydrographDistribution(plan, with, ok);
    EXPECT_EQ(with, c.with) << c.peakKind << c.durationKind << c.peakPoint << c.durationPoint;
    EXPECT_EQ(ok, c.ok) << c.peakKind << c.durationKind << c.peakPoint << c.durationPoint;
  }
}

// ---------------------------------------------------------------- sampler input

TEST(SamplerInput, LinesOptionsAndDistributionLines) {
  deck::DistributionRecord pk;
  pk.Kind = 1;
  pk.VarName = "PK";
  pk.Param1 = "5000";
  pk.Param2 = "800";
  // NORMAL takes two parameters, so this third text must not reach the line. The number of
  // parameters of the kind decides what is written, not which texts are filled.
  pk.Param3 = "ignored";
  EXPECT_EQ(FormatLhsDistribution(pk), "PK     NORMAL     5000     800");
  pk.Kind = 12;
  pk.Param4 = "x";
  EXPECT_EQ(FormatLhsDistribution(pk), "PK     Triangular     5000     800     ignored");
  pk.Kind = 14;
  EXPECT_EQ(FormatLhsDistribution(pk), "PK     Poisson     5000");
  // A constant, a negative kind and a kind past the end of the list have no sampler keyword, so no
  // distribution line is made for them.
  for (int16_t k : {0, -2, 26}) {
    pk.Kind = k;
    EXPECT_EQ(FormatLhsDistribution(pk), "");
  }

  struct Case {
    bool sampling, pairing;
    std::string instances, lhsobs, options;
  };
  // Each switch that is off adds its RANDOM word, and with both on the options line is left out.
  // The counts show rounding with halves going to the even number: 25.5 gives 26 and 24.5 gives
  // 24.
  const Case cases[] = {
      {true, true, "7", "LHSOBS  7", ""},
      {false, false, "25.5", "LHSOBS  26", "LHSOPTS   RANDOM SAMPLE RANDOM PAIRING"},
      {false, true, "24.5", "LHSOBS  24", "LHSOPTS   RANDOM SAMPLE"},
      {true, false, "3", "LHSOBS  3", "LHSOPTS    RANDOM PAIRING"},
  };
  for (const auto& c : cases) {
    SamplingPlan plan = PlanOf("");
    plan.LhsSampling = c.sampling;
    plan.LhsPairing = c.pairing;
    plan.InstanceCount = c.instances;
    // The seed goes into the input as text, so its leading zeros must survive.
    plan.SampleSeed = "0012";
    // The record is filled by position: kind, variable name, one text left empty here, four
    // parameters and last the point value. A new member in the middle would shift the later ones.
    plan.HydroDists[1] = {5, "DU", "", "1", "0.2", "", "", ""};
    // A peak of kind 0 with a point value is not sampled, so it gets no line in the data set and
    // is not counted in ExpectedValues.
    plan.HydroDists[0] = {0, "PK", "", "", "", "", "", "900"};
    plan.MaterialCount = 1;
    plan.Materials[1].Props[1] = {10, "RD(1)", "", "0.1", "0.3", "", "", ""};
    RecordingUi ui;
    // Starts as true, so the call has to clear it on success and cannot just leave it alone.
    bool failed = true;
    const std::string text = SamplerInputText(plan, "Creek2", "/p/q r", true, 0, ui, failed);
    EXPECT_FALSE(failed);
    std::vector<std::string> want = {"LHSTITL  Sample Generation ", c.lhsobs, "LHSSEED  0012",
                                     "LHSPVAL  1"};
    if (!c.options.empty()) want.push_back(c.options);
    for (std::string l :
         {"LHSOUT   /p/q r/Creek2.LSP", "LHSPOST  /p/q r/Creek2.MSP", "LHSMSG   /p/q r/Creek2.LMO",
          "DATASET:", "DU     Lognormal-N     1     0.2", "RD(1)     Uniform     0.1     0.3"})
      want.push_back(l);
    EXPECT_EQ(orvane::testing::SplitLines(text), want);
    // One for the duration and one for material 1. ReadLhsSamples later holds the number of values
    // in each sample against this count.
    EXPECT_EQ(plan.ExpectedValues, 2);
  }
}

TEST(SamplerInput, HydrographLinesOnlyWhenSampledAndBadKindsStop) {
  SamplingPlan plan = PlanOf("");
  // Both hydrograph entries have a real kind, yet the flag passed below is false. Their lines must
  // then be missing, which is why KH(2) has to follow DATASET: directly.
  plan.HydroDists[0] = {3, "PK", "", "1", "2", "0", "5", ""};
  plan.HydroDists[1] = {3, "DU", "", "1", "2", "0", "5", ""};
  plan.MaterialCount = 4;
  plan.Materials[2].Props[5] = {1, "KH(2)", "", "1", "0.1", "", "", ""};
  // The negative kind that ParseLhsSection lets through ends here, with a message that names the
  // material and with failed set.
  plan.Materials[4].Props[0] = {-2, "IW(4)", "", "1", "", "", "", ""};
  RecordingUi ui;
  bool failed = false;
  const std::string text = SamplerInputText(plan, "N", "/d", false, 0, ui, failed);
  EXPECT_TRUE(failed);
  EXPECT_NE(text.find("DATASET:\r\nKH(2)     NORMAL     1     0.1\r\n"), std::string::npos);
  ASSERT_EQ(ui.messages.size(), 1u);
  EXPECT_EQ(ui.messages[0].text, "Unrecognized distribution for material 4");
  EXPECT_EQ(ui.messages[0].title, "Error");
}

// ---------------------------------------------------------------- sampler run

struct FakeSampler {
  // One entry per launch: the program, its arguments and last the working directory, all in one
  // flat list.
  std::vector<std::vector<std::string>> calls;
  // Stands for what the sampler does in its directory, such as writing files. It may stay empty,
  // and a test can replace it between runs because it is looked up at each call.
  std::function<void(const std::string& dir)> act;
  Launcher launcher() {
    // The launcher holds a pointer to this object, so the FakeSampler must outlive each launcher
    // it hands out.
    return [this](const std::string& program, const std::vector<std::string>& args,
                  const std::string& dir) {
      std::vector<std::string> call = {program};
      call.insert(call.end(), args.begin(), args.end());
      call.push_back(dir);
      calls.push_back(call);
      if (act) act(dir);
      // The exit status is 0 in each case, so a failing run can show itself only through the files
      // that act leaves.
      return 0;
    };
  }
};

TEST(SamplerRun, StaleFilesGoFirstAndTheErrorFileFailsTheRun) {
  TempDir tmp;
  const std::string dir = tmp.path().string();
  SamplingPlan plan = PlanOf("");
  plan.MaterialCount = 1;
  plan.Materials[1].Props[0] = {1, "IW(1)", "", "12", "2", "", "", ""};
  // Leftovers of an earlier run. An old LHS.ERR would make a good run look failed, and an old .LSP
  // could be read as the new samples.
  WriteFile(tmp / "LHS.ERR", "old");
  WriteFile(tmp / "Creek2.LSP", "old samples");
  WriteFile(tmp / "Creek2.LMO", "old messages");
  FakeSampler fake;
  // Starts as true and is set only inside the launch, so the check also fails when the sampler was
  // not started.
  bool staleSeen = true;
  fake.act = [&](const std::string&) {
    // Looked at while the fake sampler runs, since the files must be gone before the start and not
    // just after it.
    staleSeen = fs::exists(tmp / "LHS.ERR") || fs::exists(tmp / "Creek2.LSP") ||
                fs::exists(tmp / "Creek2.LMO");
  };
  RecordingUi ui;
  EXPECT_FALSE(
      RunLhsSampler(plan, "Creek2", dir, false, 0, "/bin/QuintraLHS", fake.launcher(), ui));
  EXPECT_FALSE(staleSeen);
  ASSERT_EQ(fake.calls.size(), 1u);
  EXPECT_EQ(fake.calls[0], (std::vector<std::string>{"/bin/QuintraLHS", dir + "/Creek2.lhi", dir}));
  EXPECT_TRUE(ui.messages.empty());
  // Without a sample file the reader reports it; an old one is not used.
  EXPECT_TRUE(ReadLhsSamples(plan, "Creek2", dir, ui));
  EXPECT_EQ(ui.messages.back().text, "Random numbers not generated");

  // The launch still returns 0, so the error file alone makes this run fail.
  fake.act = [&](const std::string& d) { WriteFile(fs::path(d) / "LHS.ERR", "bad"); };
  EXPECT_TRUE(RunLhsSampler(plan, "Creek2", dir, false, 0, "/bin/QuintraLHS", fake.launcher(), ui));
  EXPECT_EQ(ui.messages.back().text,
            "Random numbers could not be generated.\r\nPlease check the input distribution "
            "parameters.See the file Creek2.LMO for more details.");
  // The error file is removed once it has been reported, so it does not stay behind beside the
  // deck.
  EXPECT_FALSE(fs::exists(tmp / "LHS.ERR"));

  // Too many instances: refused before the sampler starts.
  plan.InstanceCount = "32767.6";
  // Emptied so that the check below sees only this run. The count 32767.6 is above the limit only
  // after rounding, to 32768; cutting off its decimals would give 32767 and let it pass.
  fake.calls.clear();
  EXPECT_TRUE(RunLhsSampler(plan, "Creek2", dir, false, 0, "/bin/QuintraLHS", fake.launcher(), ui));
  EXPECT_TRUE(fake.calls.empty());
  EXPECT_NE(ui.messages.back().text.find("32767"), std::string::npos);
}

// ---------------------------------------------------------------- sample file

std::string Head(int number, int n) {
  // Two numbers right-aligned in 12 columns each and two blanks make 26 columns, so the first
  // value starts at offset 26. The tests that cut values out with substr rely on this.
  std::string a = std::to_string(number), b = std::to_string(n);
  return std::string(12 - a.size(), ' ') + a + std::string(12 - b.size(), ' ') + b + "  ";
}
// Right-aligned in 22 columns. The text must not be longer than that, as the subtraction is
// unsigned and would wrap to a huge length.
std::string Val(const std::string& v) {
  return std::string(22 - v.size(), ' ') + v;
}

TEST(SampleFile, FieldsAreNormalisedAndSpreadOverLines) {
  std::string sample;
  // The flag marks the first line of a sample, which starts with the 26-column head. Continuation
  // lines have no head and add to the same text. The return value counts the values of this line
  // only: 3 here and 4 for the next one.
  EXPECT_EQ(SplitSampleFields(
                Head(1, 7) + Val("5.0E+03") + "  " + Val("1.25E+03") + "  " + Val("3.0E-01"), true,
                sample),
            3);
  EXPECT_EQ(SplitSampleFields("   " + Val("-1.23456789012345E-01") + "  " + Val("7") + "  " +
                                  Val("1E20") + "  " + Val("8"),
                              false, sample),
            4);
  // The head is kept and each of the 3 + 4 values takes 16 columns, left-aligned. Value k, counted
  // from 0, starts at 26 + 16k, so the sixth is at 106.
  ASSERT_EQ(sample.size(), 26u + 7 * 16);
  EXPECT_EQ(sample.substr(26, 16), "5000            ");
  EXPECT_EQ(sample.substr(42, 16), "1250            ");
  EXPECT_EQ(sample.substr(58, 16), "0.3             ");
  EXPECT_EQ(sample.substr(74, 16), "-0.1234567890123");   // decimals dropped, never cut
  EXPECT_EQ(sample.substr(106, 16), "#               ");  // whole part too wide
  // The # of a value that is too wide does not make the line invalid, unlike the asterisks and the
  // broken number below.
  EXPECT_TRUE(SampleLineIsValid(sample));

  std::string marked;
  SplitSampleFields(Head(2, 2) + Val("1.0E+00") + "  " + Val("**********************"), true,
                    marked);
  EXPECT_FALSE(SampleLineIsValid(marked));
  std::string notNumber;
  SplitSampleFields(Head(2, 1) + Val("12abc"), true, notNumber);
  EXPECT_FALSE(SampleLineIsValid(notNumber));
  std::string zero;
  // The head announces no values, so the sample is refused although a value follows.
  SplitSampleFields(Head(3, 0) + Val("1"), true, zero);
  EXPECT_FALSE(SampleLineIsValid(zero));
  EXPECT_FALSE(SampleLineIsValid(""));
}

struct SampleFileCase {
  std::string marker;
  std::vector<std::string> samples;  // head lines with one value each
  std::string instances;
  int expectedValues;
  bool failed;
  std::vector<std::string> kept;  // first values of the accepted samples
};

TEST(SampleFile, AcceptedSamplesAndFailures) {
  // The sample number and the value are given apart, so a test can tell which samples were kept.
  auto s = [](int k, const std::string& v) { return Head(k, 1) + Val(v); };
  // The marker is found in lower case too, but not with a trailing blank. A bad sample is skipped
  // and the next good one takes its place, so 1, 3 and 4 are kept for three instances. Reading
  // stops once enough are found. Too few good samples or too few values per sample fail the run,
  // and 2.5 instances round to 2.
  const SampleFileCase cases[] = {
      {"@sampledata",
       {s(1, "1"), s(2, "2"), s(3, "3"), s(4, "4"), s(5, "5")},
       "3",
       1,
       false,
       {"1", "2", "3"}},
      {"@SAMPLEDATA ", {s(1, "1"), s(2, "2"), s(3, "3")}, "3", 1, true, {}},
      {"@SAMPLEDATA",
       {s(1, "1"), s(2, "**********"), s(3, "3"), s(4, "4")},
       "3",
       1,
       false,
       {"1", "3", "4"}},
      {"@SAMPLEDATA", {s(1, "1"), s(2, "**********"), s(3, "3")}, "3", 1, true, {"1", "3"}},
      {"@SAMPLEDATA", {s(1, "1"), s(2, "2"), s(3, "3")}, "3", 2, true, {}},  // too few values
      {"@SAMPLEDATA", {s(1, "1"), s(2, "2"), s(3, "3")}, "2.5", 1, false, {"1", "2"}},
  };
  for (const auto& c : cases) {
    // A directory for each case, so no case can read the sample file of another.
    TempDir tmp;
    std::string file = "Sample Generation\r\n" + c.marker + "\r\n";
    for (const auto& l : c.samples) file += l + "\r\n";
    WriteFile(tmp / "Creek2.LSP", file);
    SamplingPlan plan = PlanOf("");
    plan.InstanceCount = c.instances;
    plan.ExpectedValues = c.expectedValues;
    RecordingUi ui;
    EXPECT_EQ(ReadLhsSamples(plan, "Creek2", tmp.path().string(), ui), c.failed) << c.marker;
    std::vector<std::string> kept;
    for (const auto& line : orvane::testing::SplitLines(plan.SampleText))
      kept.push_back(deck::VbTrim(line.substr(26, 16)));
    // Checked for failed cases too: samples accepted before the failure stay in the plan, as with
    // 1 and 3 in the fourth case.
    EXPECT_EQ(kept, c.kept) << c.marker;
    if (c.failed) {
      EXPECT_EQ(ui.messages.back().text,
                "Random Numbers generation failure for file Creek2.D2C. Please check the "
                "distribution parameters.");
    }
  }
}

// ---------------------------------------------------------------- sampled decks

TEST(SampledHydrograph, ScaledFlowsTimeStepAndHeader) {
  // Twelve flows with a peak of 800. For a sampled peak of 2000 each flow is multiplied by 2000 /
  // 800 = 2.5, so 100 becomes 250 and 50 becomes 125.
  std::vector<std::string> rows = {Card("HYD", {"", "", "t"}),
                                   Card("", {"", "1.0", "5.5"}),
                                   Card("", {"", "0", "100", "200", "400", "800"}),
                                   Card("", {"", "600", "400", "300", "200", "100"}),
                                   Card("", {"", "50", "0"}),
                                   "ENDTABLE"};
  std::string deckText;
  for (const auto& r : rows) deckText += r + "\r\n";
  const SampledHydrograph h = BuildSampledHydrograph(deckText, "2000", "6");
  const auto lines = orvane::testing::SplitLines(h.text);
  // The header row, three rows of flows and ENDTABLE. The HYD card itself is not part of the built
  // text.
  ASSERT_EQ(lines.size(), 5u);
  // dt = 6 / 11 rounded into 10 columns; the start time stays in 31-40.
  EXPECT_EQ(lines[0], std::string(20, ' ') + "0.54545455" + "5.5       " + "2000      6");
  EXPECT_EQ(lines[1], std::string(20, ' ') + " 0        " + " 250      " + " 500      " +
                          " 1000     " + " 2000");
  EXPECT_EQ(lines[2], std::string(20, ' ') + " 1500      1000      750       500       250");
  EXPECT_EQ(lines[3], std::string(20, ' ') + " 125       0");
  EXPECT_EQ(lines[4], "ENDTABLE");

  // All flows 0 stay 0; one flow gives the step 0; both texts empty copy the table.
  const std::string zeros =
      Join({"HYD", Card("", {"", "1", "0"}), Card("", {"", "0", "0"}), "ENDTABLE"});
  // With a highest flow of 0 there is no factor to scale by, so the flows stay 0 and nothing is
  // divided by zero.
  EXPECT_EQ(orvane::testing::SplitLines(BuildSampledHydrograph(zeros, "900", "4").text)[1],
            std::string(20, ' ') + " 0         0");
  const std::string one = Join({"HYD", Card("", {"", "1", "0"}), Card("", {"", "70"}), "ENDTABLE"});
  // One flow has no interval to divide the duration by, so the step is written as 0.
  EXPECT_EQ(orvane::testing::SplitLines(BuildSampledHydrograph(one, "900", "4").text)[0],
            std::string(20, ' ') + "0         0         900       4");
  EXPECT_EQ(BuildSampledHydrograph(one, "", "").text,
            Card("", {"", "1", "0"}) + "\r\n" + Card("", {"", "70"}) + "\r\nENDTABLE\r\n");

  // More than 5000 flows are refused; a flow whose whole part does not fit is reported.
  std::string big = "HYD\r\n" + Card("", {"", "1", "0"}) + "\r\n";
  // 1001 rows of five flows make 5005, just past the limit of 5000.
  for (int r = 0; r < 1001; ++r) big += Card("", {"", "1", "2", "3", "4", "5"}) + "\r\n";
  EXPECT_TRUE(BuildSampledHydrograph(big + "ENDTABLE\r\n", "10", "5").tooManyFlows);
  // The single flow is scaled to the peak itself. Its ten digits with the leading blank seen in
  // the rows above need eleven columns, and dropping decimals cannot help a whole number.
  EXPECT_FALSE(BuildSampledHydrograph(one, "5000000000", "4").unfit.empty());
}

// The samples as the reader stores them.
std::string SampleLine(int k, std::initializer_list<std::string> values) {
  // The head must state the real number of values, so it is taken from the list and not passed in.
  std::string line = Head(k, static_cast<int>(values.size()));
  for (const auto& v : values) {
    std::string t = v;
    t.resize(16, ' ');
    line += t;
  }
  return line + "\r\n";
}

TEST(SampledDecks, OneDeckPerInstanceWithSampledValuesInTheirFields) {
  TempDir tmp;
  const std::string prefix = (tmp / "Creek1").string();
  // The order of these rows matches the order of the values in each sample below: the peak, then
  // two properties and a detachment rate for material 1, the rate of material 2 and the density of
  // material 3.
  SamplingPlan plan = PlanOf(Deck({
      LhsRow("1", "", "1", "1", {"1500", "200"}),
      LhsRow("3", "1", "1", "1", {"18", "2"}),
      LhsRow("3", "1", "3", "10", {"20", "40"}),
      LhsRow("3", "1", "4", "10", {"0.001", "0.01"}),  // material 1 gives its percent clay
      LhsRow("3", "2", "4", "10", {"0.001", "0.01"}),
      LhsRow("3", "3", "5", "1", {"108", "5"}),
  }));
  RecordingUi ui;
  ASSERT_FALSE(ParseLhsSection(plan, 0, ui));
  ScanHydrographCard(plan, plan.SamplingDeckText);
  // Must come after the scan, which puts the kind back to 0 and would make the peak count as
  // given.
  plan.HydroDists[0].Kind = 1;
  // Sample numbers start at 1 and deck numbers at 0. The first sample is good; the second has a
  // negative peak, the third a negative detachment rate for material 2 and the fourth a negative
  // percent clay for material 1.
  plan.SampleText = SampleLine(1, {"2000", "17.25", "31.5", "0.5", "0.0042", "110.123456789"}) +
                    SampleLine(2, {"-350", "1", "2", "3", "0.004", "100"}) +
                    SampleLine(3, {"1600", "19", "22", "0.1", "-0.001", "101"}) +
                    // A negative percent clay would read as a detachment rate.
                    SampleLine(4, {"1600", "19", "-2.5", "0.1", "0.004", "101"});
  plan.InstanceCount = "4";
  // Skipped instances are not a failure: the call returns false as long as the run can go on with
  // the decks it has.
  ASSERT_FALSE(WriteSampledDecks(plan, prefix, true, true, true, 0, ui));
  // One message for every instance without a deck.
  EXPECT_EQ(Messages(ui),
            (std::vector<std::string>{
                "3 sampled instances have no deck:\n\n"
                "Peak value for Hydrograph must be greater than zero\n"
                "Sampled detachment rate -0.001 of material 2 must be greater than zero; no deck "
                "is written for instance 2\n"
                "Sampled percent clay -2.5 of material 1 must not be negative; no deck is written "
                "for instance 3"}));
  EXPECT_TRUE(fs::exists(prefix + "_0.D2D"));
  EXPECT_FALSE(fs::exists(prefix + "_1.D2D"));
  EXPECT_FALSE(fs::exists(prefix + "_2.D2D"));
  EXPECT_FALSE(fs::exists(prefix + "_3.D2D"));
  // A single reason stands alone without the heading. Of several, the first three are listed and
  // the rest are only counted, which keeps the message short in a large run.
  EXPECT_EQ(SkippedInstancesText({"a"}), "a");
  EXPECT_EQ(SkippedInstancesText({"a", "b", "c", "d", "e"}),
            "5 sampled instances have no deck:\n\na\nb\nc\n... and 2 more.");

  const auto lines = ReadLines(prefix + "_0.D2D");
  const std::string text = ReadFile(prefix + "_0.D2D");
  EXPECT_EQ(text.find("LHS"), std::string::npos);
  // The card keeps the template's peak of 1500. The sampled peak of 2000 goes into the header row
  // below it.
  EXPECT_EQ(lines[1], Card("HYD", {"", "", "Test inflo", "w", "1500", "24"}));
  // 8 flows over 24 hours from hour 3: step 24 / 7, peak 2000.
  EXPECT_EQ(lines[2], std::string(20, ' ') + "3.42857143" + "3.0       " + "2000      24");
  // Scaled by 2000 / 800 = 2.5: the template's 100, 400, 800 and 600 become 250, 1000, 2000 and
  // 1500.
  EXPECT_EQ(lines[3], std::string(20, ' ') + " 0         250       1000      2000      1500");
  // Material 1: plasticity index and percent clay sampled; its detachment-rate
  // value has no field and is consumed.
  EXPECT_EQ(lines[8], Card("", {"1", "17.25", "0.002", "31.5", "104", "0.5"}));
  // The sampled rate 0.0042 is positive and gets its minus sign on writing, because a plain number
  // in this field would be read as percent clay.
  EXPECT_EQ(lines[9], Card("", {"2", "6", "0.01", "-0.0042", "112", "0.1"}));
  // Dry density too long for its field loses decimals.
  EXPECT_EQ(lines[10], Card("", {"3", "10", "0.005", "15", "110.123457", "0.3"}));
  // The fourth row has no sampled value and must come through unchanged.
  EXPECT_EQ(lines[11], Card("", {"4", "12", "0.003", "20", "98", "0.05"}));
  int endjob = 0, endrun = 0;
  for (const auto& l : lines) {
    endjob += l == "ENDJOB";
    endrun += l == "ENDRUN";
  }
  EXPECT_EQ(endjob, 1);
  EXPECT_EQ(endrun, 1);
  EXPECT_EQ(lines.back(), "ENDRUN");
}

// Asked to stop while the decks are written (a logout during a long sampled run): the writing
// ends at once, quietly, and the decks already written go, as none of them will run.
TEST(SampledDecks, AStopEndsTheWritingAndLeavesNoDeck) {
  TempDir tmp;
  const std::string prefix = (tmp / "Creek1").string();
  SamplingPlan plan = PlanOf(Deck({LhsRow("3", "1", "1", "1", {"18", "2"})}));
  RecordingUi ui;
  ASSERT_FALSE(ParseLhsSection(plan, 0, ui));
  plan.InstanceCount = "50";
  // A full set of 50 samples, so the writing ends because of the stop and not for lack of data.
  for (int k = 1; k <= 50; ++k) plan.SampleText += SampleLine(k, {std::to_string(10 + k % 7)});
  int asked = 0;
  // The stop function says no five times and yes the sixth time. The call returns true as for a
  // failure, but without a message.
  EXPECT_TRUE(
      WriteSampledDecks(plan, prefix, true, false, false, 0, ui, [&] { return ++asked > 5; }));
  // Exactly six: once told to stop, the writer does not ask again or go on to another instance.
  EXPECT_EQ(asked, 6);
  EXPECT_TRUE(ui.messages.empty());
  EXPECT_TRUE(fs::is_empty(tmp.path()));
}

TEST(SampledDecks, WithoutASamplingGroupTheDeckIsInstanceZero) {
  TempDir tmp;
  const std::string prefix = (tmp / "Creek1").string();
  const std::string deckText = Deck({}, "");
  SamplingPlan plan = PlanOf(deckText);
  ScanHydrographCard(plan, deckText);
  // Must have no effect: without a sampling group there is nothing to vary, so a single deck
  // numbered 0 is written.
  plan.InstanceCount = "5";
  RecordingUi ui;
  ASSERT_FALSE(WriteSampledDecks(plan, prefix, false, true, false, 0, ui));
  EXPECT_TRUE(ui.messages.empty());
  EXPECT_FALSE(fs::exists(prefix + "_1.D2D"));
  const auto lines = ReadLines(prefix + "_0.D2D");
  // The peak and the duration come from the HYD card, and the step is again 24 / 7. The peak
  // equals the card's 1500, not the 800 of the table.
  EXPECT_EQ(lines[2], std::string(20, ' ') + "3.42857143" + "3.0       " + "1500      24");
  EXPECT_EQ(lines.back(), "ENDRUN");

  // ENDTABLE cards with trailing blanks do not end the table.
  std::string blanks = deckText;
  // The position is not moved on after a replacement. The search still ends, because the new text
  // has blanks before its line end and no longer matches.
  for (size_t at = blanks.find("ENDTABLE\r\n"); at != std::string::npos;
       at = blanks.find("ENDTABLE\r\n", at))
    blanks.replace(at, 10, "ENDTABLE  \r\n");
  plan = PlanOf(blanks);
  ScanHydrographCard(plan, blanks);
  EXPECT_TRUE(WriteSampledDecks(plan, prefix, false, true, false, 0, ui));
  EXPECT_EQ(ui.messages.back().text, "Invalid Input File Format");

  // A blank line after the hydrograph table ends the deck there.
  std::string gap = deckText;
  gap.insert(gap.find("POOLDATA"), "\r\n");
  plan = PlanOf(gap);
  ScanHydrographCard(plan, gap);
  ASSERT_FALSE(WriteSampledDecks(plan, prefix, false, true, false, 0, ui));
  // No ENDJOB or ENDRUN is added on this path, in contrast to a deck with a sampling group.
  EXPECT_EQ(ReadLines(prefix + "_0.D2D").back(), "ENDTABLE");
}

TEST(SampledDecks, BlankLinesAndMissingCards) {
  TempDir tmp;
  const std::string prefix = (tmp / "C1").string();
  const std::string base = Deck({LhsRow("3", "1", "1", "1", {"18", "2"})});
  RecordingUi ui;
  // A blank line between the hydrograph table and the material card.
  std::string gap = base;
  // The copy ends at the blank line, so the ASMATERIAL card behind it is not found and the write
  // fails.
  gap.insert(gap.find("POOLDATA"), "\r\n");
  SamplingPlan plan = PlanOf(gap);
  ParseLhsSection(plan, 0, ui);
  plan.SampleText = SampleLine(1, {"17"});
  plan.InstanceCount = "1";
  EXPECT_TRUE(WriteSampledDecks(plan, prefix, true, true, false, 0, ui));
  EXPECT_EQ(ui.messages.back().text, "File Format Error: Keyword ASMATERIAL not present");

  // A blank line after the material rows ends the copy; ENDJOB and ENDRUN follow.
  std::string after = base;
  after.insert(after.find("ASCOORD"), "\r\n");
  plan = PlanOf(after);
  ParseLhsSection(plan, 0, ui);
  // Set by hand, so the result does not hang on what the reader counted around the blank line.
  plan.MaterialCount = 3;
  plan.SampleText = SampleLine(1, {"17"});
  plan.InstanceCount = "1";
  ASSERT_FALSE(WriteSampledDecks(plan, prefix, true, true, false, 0, ui));
  const auto lines = ReadLines(prefix + "_0.D2D");
  ASSERT_GE(lines.size(), 3u);
  // The last line copied is the ENDTABLE of the material rows. The coordinate groups after the
  // blank line are left out.
  EXPECT_EQ(lines[lines.size() - 3], "ENDTABLE");
  EXPECT_EQ(lines[lines.size() - 2], "ENDJOB");

  // ASMATERIAL is there but HYD is not, so the message must name the hydrograph card.
  plan = PlanOf("VEXA\r\nASMATERIAL\r\n");
  plan.SampleText = SampleLine(1, {"17"});
  EXPECT_TRUE(WriteSampledDecks(plan, prefix, true, true, false, 0, ui));
  EXPECT_EQ(ui.messages.back().text, "File Format Error: Keyword HYD not present");
}

}  // namespace
}  // namespace orvane::uncertainty
