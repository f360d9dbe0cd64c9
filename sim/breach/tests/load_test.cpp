// Loading the control file: sizing pass, loading pass, table records and the checks after
// "ENDRUN", on small decks.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "sim/breach/load.h"
#include "sim/common/card_deck.h"
#include "sim/common/constants.h"
#include "sim/common/format.h"
#include "testsupport/testsupport.h"

namespace orvane::breach {
namespace {

using simc::sp;
using Lines = std::vector<std::string>;

// A card: the word in columns 1-10, then 10-column fields.
std::string C(const std::string& word, const std::vector<std::string>& fields = {}) {
  // Both the word and the fields are resized in place, so a short text is padded with blanks and a
  // long one loses its tail. Either way what follows stays in its own columns: with a 10-column
  // word, field k begins at column 10k + 1. A text of exactly ten characters, such as the date,
  // touches its neighbour with no blank between.
  std::string s = word;
  s.resize(10, ' ');
  for (const auto& f : fields) {
    std::string x = f;
    x.resize(10, ' ');
    s += x;
  }
  return s;
}
// A row card: columns 1-10 blank, then 10-column fields from column 11.
std::string R(const std::vector<std::string>& fields) {
  // The empty word becomes ten blanks, so the first field starts at column 11, the same place as
  // the first field of a worded card.
  return C("", fields);
}
// A structure row: elevation, discharge, volume, area in columns 21-60.
std::string S(const std::string& e, const std::string& q, const std::string& v,
              const std::string& a) {
  // The empty first field fills columns 11-20. An empty argument leaves its columns blank, which a
  // test uses for a column that the table does not give, whereas "0" gives a zero.
  return R({"", e, q, v, a});
}

// A small valid deck: SIMPLE overtopping, vegetated earth, breach analysis with headcut model 1.
Lines BaseDeck() {
  // The tests edit this deck by word and by row offset, so the order and number of cards matter.
  // Numbers they lean on: base of dam 100, crest low point 114 at the second station, inlet crest
  // 105, conduit outlet 99, and a peak inflow of 80 as the third flow at a 1-hour step. A change
  // here moves expected values in many tests.
  return {
      C("ORVANE", {"01/01/2009", "Test dam"}),
      C("OPTION", {"SIMPLE", "EARTH"}),
      C("HCMODEL", {"1", "", "1.0", "", "0.1", "5.0"}),
      C("HYD", {"TEST", "1.0", "0.0", "0C"}),
      R({"", "10.0", "50.0", "80.0", "20.0", "5.0"}),
      C("ENDTABLE"),
      C("STROUTE", {"105.0", "100.0", "FEET"}),
      C("STRUCTURE", {"TEST"}),
      S("100.0", "", "0.0", "0.0"),
      S("110.0", "", "100.0", "20.0"),
      S("120.0", "", "300.0", "20.0"),
      C("ENDTABLE"),
      C("UPSTREAM", {"3.0", "5.0"}),
      C("DAMCREST", {"12.0", "5.0"}),
      C("DWNSTREAM", {"2.5", "5.0", "0.9", "1", "15", "0.01"}),
      C("CRESTPRFL"),
      R({"0.0", "116.0"}),
      R({"100.0", "114.0"}),
      R({"200.0", "116.0"}),
      C("ENDTABLE"),
      C("PSpINLET", {"0.5", "8.0", "105.0"}),
      "PSpDATA   1    120  30                  0.013     100.5     99.0      SC",
      C("TAILWATER"),
      R({"100.0", "0.0"}),
      R({"101.0", "50.0"}),
      C("ENDTABLE"),
      C("OUTPUT", {"ALL"}),
      C("ENDRUN"),
  };
}

// Index of the first line that begins with `word`.
size_t Find(const Lines& d, const std::string& word) {
  // The match is a prefix match from column 1, so row cards, which begin with blanks, are not
  // found by a word, and the first of several cards with the same word is the one returned.
  for (size_t i = 0; i < d.size(); ++i)
    if (d[i].compare(0, word.size(), word) == 0) return i;
  // ADD_FAILURE marks the test failed but lets it run on. The 0 returned afterwards is a valid
  // index, so the caller then works on the first card of the deck.
  ADD_FAILURE() << "no card " << word;
  return 0;
}
// Changes the first matching card in place and keeps the number of lines, so row offsets counted
// from other cards stay valid.
void Replace(Lines& d, const std::string& word, const std::string& card) {
  d[Find(d, word)] = card;
}
// Takes out one card. For a table header its rows would stay behind, so whole tables go through
// ReplaceTable instead.
void Remove(Lines& d, const std::string& word) {
  d.erase(d.begin() + Find(d, word));
}
// Inserts cards before the first card beginning with `word`.
void InsertBefore(Lines& d, const std::string& word, const Lines& cards) {
  // New cards land directly in front of the word, behind any put there earlier. Repeated calls
  // with the same word therefore keep their calling order, which the tests with several spillway
  // tables need.
  d.insert(d.begin() + Find(d, word), cards.begin(), cards.end());
}
// Replaces a table (header through its ENDTABLE) by the given cards.
void ReplaceTable(Lines& d, const std::string& word, const Lines& cards) {
  // The table must be closed by its ENDTABLE, because the erased range runs one line past the
  // place where the search stops. Empty cards remove the table altogether, which is how the tests
  // drop a whole record.
  const size_t a = Find(d, word);
  size_t b = a + 1;
  while (b < d.size() && d[b].compare(0, 8, "ENDTABLE") != 0) ++b;
  d.erase(d.begin() + a, d.begin() + b + 1);
  d.insert(d.begin() + a, cards.begin(), cards.end());
}

// The result of one loading: the model as the two passes left it, whatever its status, and the
// listing split into lines without their trailing blanks. Expected lines must be written without
// trailing blanks too, while leading blanks count.
struct Loaded {
  Model m;
  Lines out;  // listing lines
  // Index of the listing line that echoes the card beginning with `text`.
  size_t Echo(std::string text) const {
    while (!text.empty() && text.back() == ' ') text.pop_back();
    // An echo is the card behind one blank. The comparison covers the blank and the trimmed text,
    // so the start of a card is enough to find it; a word that occurs several times, such as
    // ENDTABLE, gives its first echo.
    for (size_t i = 0; i < out.size(); ++i)
      if (out[i].compare(0, text.size() + 1, " " + text) == 0) return i;
    ADD_FAILURE() << "no echo of " << text;
    return 0;
  }
  // Compares whole lines, unlike Echo, so a message must be given in full with its number
  // formatting.
  bool Has(const std::string& line) const {
    return std::find(out.begin(), out.end(), line) != out.end();
  }
  // The use of at() matters when the echo is the last line of the listing: it throws and the test
  // fails, where an unchecked index would read past the end.
  std::string After(const std::string& text) const { return out.at(Echo(text) + 1); }
};

// Runs the loading on text in memory: the lines are joined with CR LF, the sizing pass SET_MAX
// runs first, and LOAD_DATA follows on the same model and deck if the sizing left status 0. A
// nonzero status is returned to the test and not treated as a failure here.
Loaded Load(const Lines& deckLines) {
  std::string text;
  for (const auto& l : deckLines) text += l + "\r\n";
  simc::CardDeck deck = simc::CardDeck::fromText(text);
  simc::Channel listing = simc::Channel::memory();
  Loaded r;
  SET_MAX(r.m, deck);
  if (r.m.Status == 0) LOAD_DATA(r.m, deck, listing);
  // The listing is closed before its captured text is read.
  listing.close();
  // The line is taken by value because the trimming changes it before it is stored.
  for (std::string line : orvane::testing::SplitLines(listing.captured())) {
    while (!line.empty() && line.back() == ' ') line.pop_back();
    r.out.push_back(line);
  }
  return r;
}

// The reference for the other tests: it shows that the unedited deck gives status 0, so that a
// status seen after an edit comes from that edit.
TEST(Load, BaseDeckLoadsCleanAndEchoesEveryCard) {
  const Lines d = BaseDeck();
  const Loaded r = Load(d);
  EXPECT_EQ(r.m.Status, 0);
  // Banner (4 lines), then every card in order.
  ASSERT_GE(r.out.size(), 4 + d.size());
  for (size_t i = 0; i < d.size(); ++i) {
    // The expected echo is built like the listing lines: one blank in front and trailing blanks
    // cut. Without the cut the padded cards would not match.
    std::string want = " " + d[i];
    while (!want.empty() && want.back() == ' ') want.pop_back();
    EXPECT_EQ(r.out[4 + i], want);
  }
  EXPECT_EQ(r.m.ListingTitle.substr(0, 8), "Test dam");
  EXPECT_EQ(r.m.OvertoppingMethod, kMethodSimple);
  EXPECT_TRUE(r.m.BreachAnalysis);
  EXPECT_EQ(r.m.HeadcutModel, 1);
  EXPECT_DOUBLE_EQ(r.m.DetachmentCoefficient, 1.0);
  EXPECT_DOUBLE_EQ(r.m.CriticalShearStress, 0.1);
  EXPECT_DOUBLE_EQ(r.m.HeadcutRateCoefficient, 5.0);
  // Three row cards give a count of 4, because the table holds its first row twice. Tests that
  // count rows have to allow for this.
  EXPECT_EQ(r.m.STRUCTURE_TABLE.Count, 4);
  EXPECT_DOUBLE_EQ(r.m.STRUCTURE_TABLE.Elevation[1], 100.0);
  EXPECT_TRUE(r.m.TableVolume);
  EXPECT_TRUE(r.m.TableArea);
  // The discharge fields of the structure rows are blank, so that column does not count as given,
  // while volume and area do.
  EXPECT_FALSE(r.m.TablePSDischarge);
  EXPECT_DOUBLE_EQ(r.m.LowestCrestElevation, 114.0);
  // Station 2 holds the lowest crest, 114 between two points at 116.
  EXPECT_EQ(r.m.BreachStation, 2);
  EXPECT_EQ(r.m.HydrographCount, 5);
  EXPECT_DOUBLE_EQ(r.m.PeakInflow, 80.0);
  // The times start at 0 with a step of 1 hour: 10, 50 and 80 fall at 0, 1 and 2.
  EXPECT_DOUBLE_EQ(r.m.PeakInflowTime, 2.0);
  EXPECT_DOUBLE_EQ(r.m.LastInflow, 5.0);
  EXPECT_EQ(r.m.StepCapacity, 5000);
  EXPECT_TRUE(r.m.HasInlet);
  EXPECT_TRUE(r.m.HasConduit);
  EXPECT_EQ(r.m.PS_PARAMETERS.ConduitCount, 1);
  EXPECT_DOUBLE_EQ(r.m.PS_PARAMETERS.ConduitLength, 120.0);
  EXPECT_DOUBLE_EQ(r.m.PS_PARAMETERS.ConduitDiameter, 30.0);
  EXPECT_DOUBLE_EQ(r.m.PS_PARAMETERS.InvertAtOutlet, 99.0);
  // No PSpCOEFFS card: Co and Ao stay 0, the other coefficients keep their defaults.
  EXPECT_EQ(r.m.PS_PARAMETERS.OrificeCoefficient, 0.0);
  EXPECT_EQ(r.m.PS_PARAMETERS.LowStageWeirCoefficient, sp(3.1f));
  EXPECT_EQ(r.m.PS_PARAMETERS.FilletSize, 6.0);
  EXPECT_TRUE(r.m.OUTPUT_OPTIONS.VOL && r.m.OUTPUT_OPTIONS.ARE && r.m.OUTPUT_OPTIONS.AUX &&
              r.m.OUTPUT_OPTIONS.PS && r.m.OUTPUT_OPTIONS.HYD && r.m.OUTPUT_OPTIONS.HOOD);
  EXPECT_EQ(r.m.LowestAuxCrest, 100.0);  // no auxiliary spillway: the first structure elevation
  // Allowables: vegetated face.
  EXPECT_EQ(r.m.AllowableGrossStress, sp(13.5f));
  // The 15 is the fifth field of the DWNSTREAM card, so the expected value is about 1.04 + 0.188 *
  // 15 = 3.86. Changing that field in the base deck changes this value.
  EXPECT_EQ(r.m.AllowableStressIntegral, sp(1.04f) + sp(0.188f) * 15);
}

// Every status of the loading, each from one change of the base deck.
TEST(Load, StatusesAndTheirLines) {
  struct Case {
    const char* name;
    // A plain function pointer is enough because the lambdas capture nothing. Each edit gets the
    // deck by reference and changes it in place.
    void (*edit)(Lines&);
    int status;
    const char* echoed;  // card whose echo the line follows ("" none)
    const char* line;
  };
  // The cases with an empty echo text check the status alone. A case that expects 0 stands beside
  // the refused ones to show where the limit lies, as the older program date does.
  const Case cases[] = {
      {"invalid word", [](Lines& d) { InsertBefore(d, "OUTPUT", {C("BOGUS", {"1"})}); }, 1, "BOGUS",
       "***** The above Control Word is invalid."},
      {"comment without blanks after the star",
       [](Lines& d) { InsertBefore(d, "OUTPUT", {"*comment"}); }, 1, "*comment",
       "***** The above Control Word is invalid."},
      {"date",
       [](Lines& d) {
         Replace(d, "ORVANE", C("ORVANE", {"02/02/2002", "x"}));
       },
       2, "ORVANE", "***** Program date does not match 01/01/2004 or 01/01/2009"},
      {"older date accepted",
       [](Lines& d) {
         Replace(d, "ORVANE", C("ORVANE", {"01/01/2004", "x"}));
       },
       0, "", ""},
      {"start elevation 0",
       [](Lines& d) {
         // The start elevation is left blank and read as 0, which is refused with the same status
         // as a start value given in CFS.
         Replace(d, "STROUTE", C("STROUTE", {"", "100.0"}));
       },
       3, "", ""},
      {"start value given as an outflow",
       [](Lines& d) {
         Replace(d, "STROUTE", C("STROUTE", {"105.0", "100.0", "CFS"}));
       },
       3, "", ""},
      {"structure decreases",
       [](Lines& d) { d[Find(d, "STRUCTURE") + 2] = S("99.5", "", "100.0", "20.0"); }, 4, "", ""},
      {"crest profile of one point",
       [](Lines& d) {
         ReplaceTable(d, "CRESTPRFL", {C("CRESTPRFL"), R({"0", "116"}), C("ENDTABLE")});
       },
       6, "", ""},
      {"top of dam at the base",
       [](Lines& d) {
         // The base of dam is raised to 114, equal to the lowest crest point. Equality is already
         // refused, since the dam would have no height there.
         Replace(d, "STROUTE", C("STROUTE", {"105", "114"}));
       },
       7, "", ""},
      {"method in lower case",
       [](Lines& d) {
         Replace(d, "OPTION", C("OPTION", {"simple", "EARTH"}));
       },
       9, "", ""},
      {"unknown surface",
       [](Lines& d) {
         Replace(d, "OPTION", C("OPTION", {"SIMPLE", "GRASS"}));
       },
       10, "", ""},
      {"coefficient missing",
       [](Lines& d) {
         // The coefficient would be the third field of DAMCREST, which the base deck leaves out
         // because the SIMPLE method does without it.
         Replace(d, "OPTION", C("OPTION", {"COEFF", "EARTH"}));
       },
       15, "", ""},
      {"headcut model 3",
       [](Lines& d) {
         Replace(d, "HCMODEL", C("HCMODEL", {"3", "", "1.0"}));
       },
       16, "", ""},
      {"tailwater decreases",
       [](Lines& d) {
         // Offset 2 is the second tailwater row. Its elevation drops from 101 to 99, below the 100
         // of the row before, while the discharge still rises.
         d[Find(d, "TAILWATER") + 2] = R({"99.0", "50.0"});
       },
       18, "", ""},
      {"hydrograph of zeros",
       [](Lines& d) {
         d[Find(d, "HYD") + 1] = R({"", "0", "0"});
       },
       99, "", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Every case starts from a new base deck, so the edits do not add up.
    Lines d = BaseDeck();
    c.edit(d);
    const Loaded r = Load(d);
    EXPECT_EQ(r.m.Status, c.status);
    // Tests the first character, which is the terminating zero for an empty text. The cases
    // without an echo text skip the comparison.
    if (*c.echoed) {
      EXPECT_EQ(r.After(c.echoed), c.line);
    }
  }
}

TEST(Load, RiprapChecksLastOneWins) {
  struct Case {
    const char* d50;
    const char* thickness;
    int status;
  };
  // A thickness of 0.8 is 1.6 times the stone size 0.5 and is refused, while 1.0, exactly twice
  // the size, passes. The pair 2.5 and 4.0 has the same ratio of 1.6 as the refused one but ends
  // with 19 and not 13: a later check overwrites the status of an earlier one.
  const Case cases[] = {{"0", "2.0", 11},
                        {"0.5", "0", 12},
                        {"0.5", "0.8", 13},
                        {"2.5", "4.0", 19},
                        {"0.5", "1.0", 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.d50) + " " + c.thickness);
    Lines d = BaseDeck();
    Replace(d, "OPTION", C("OPTION", {"SIMPLE", "RIPRAP"}));
    // With a RIPRAP surface the third and fourth fields of this card are the stone size and the
    // layer thickness. On the earth surface of the base deck the same columns hold 0.9 and 1.
    Replace(d, "DWNSTREAM", C("DWNSTREAM", {"2.5", "", c.d50, c.thickness}));
    const Loaded r = Load(d);
    EXPECT_EQ(r.m.Status, c.status);
    EXPECT_TRUE(r.m.RiprapSurface);
    // The uniformity and porosity fields are blank on the card, so these are defaults. They are
    // set for the refused cases as well.
    EXPECT_EQ(r.m.RiprapUniformity, sp(1.7f));
    EXPECT_EQ(r.m.RiprapPorosity, sp(0.4f));
  }
  // Manning's n of the riprap face and the note on a slope between 2:1 and 2.5:1.
  Lines d = BaseDeck();
  Replace(d, "OPTION", C("OPTION", {"SIMPLE", "RIPRAP"}));
  Replace(d, "DWNSTREAM", C("DWNSTREAM", {"2.2", "", "0.5", "1.0"}));
  const Loaded r = Load(d);
  EXPECT_EQ(r.m.Status, 0);
  // With stone size 0.5 and slope 2.2 the formula gives 0.067 * 0.2273^0.147, about 0.0539. The
  // value is computed from the slope, so another slope on the card needs another expectation.
  EXPECT_NEAR(r.m.DownstreamRetardance, 0.067 * std::pow(0.5 / 2.2, 0.147), 1e-7);
  EXPECT_TRUE(r.Has("##### NOTE -- Downstream slope ( 2.200) is steeper than 2.5:1."));
  EXPECT_TRUE(
      r.Has("                 The capacity of flow through the riprap assumed to control "
            "allowable discharge."));
  // Steeper than 2:1: the riprap procedure does not apply.
  Replace(d, "DWNSTREAM", C("DWNSTREAM", {"1.5", "", "0.5", "1.0"}));
  // The same deck with only the slope changed, from 2.2 to 1.5, so the different message comes
  // from the slope alone.
  const Loaded s = Load(d);
  EXPECT_TRUE(s.Has("^^^^^ Warning -- Downstream slope ( 1.500) is steeper than 2:1."));
  EXPECT_TRUE(
      s.Has("                 Riprap stability procedure not intended for use on these slopes."));
}

TEST(Load, HeadcutModelThreeEndsTheLoadingAtOnce) {
  Lines d = BaseDeck();
  Replace(d, "HCMODEL", C("HCMODEL", {"3"}));
  // The missing card would give status 5 if the later checks ran. Status 16 together with the
  // absent message shows that they did not.
  Remove(d, "DAMCREST");  // would be reported by the checks after ENDRUN
  const Loaded r = Load(d);
  EXPECT_EQ(r.m.Status, 16);
  // The card is padded to 20 columns while the listing lines are trimmed, so it is cut to 11
  // columns, just up to the model number, before the comparison.
  EXPECT_EQ(r.out.back(), " " + C("HCMODEL", {"3"}).substr(0, 11));  // nothing echoed after it
  EXPECT_FALSE(r.Has("***** Insufficient data to construct cross-sections."));
}

TEST(Load, HeadcutModelTwoFields) {
  Lines d = BaseDeck();
  // The model number 2.7 must come out as 2, so the fraction is dropped and not rounded to the
  // refused model 3. The second and fourth fields, blank in the base deck, are given here because
  // model 2 takes them.
  Replace(d, "HCMODEL", C("HCMODEL", {"2.7", "120", "1.5", "300", "0.2", "9"}));
  const Loaded r = Load(d);
  EXPECT_EQ(r.m.Status, 0);
  EXPECT_EQ(r.m.HeadcutModel, 2);
  EXPECT_EQ(r.m.UnitWeight, 120);
  EXPECT_EQ(r.m.DetachmentCoefficient, 1.5);
  EXPECT_EQ(r.m.UndrainedShearStrength, 300);
  EXPECT_DOUBLE_EQ(r.m.CriticalShearStress, 0.2);
  EXPECT_EQ(r.m.HeadcutRateCoefficient, 0);  // model 1 only
}

TEST(Load, MissingEmbankmentRecordsAreNamed) {
  Lines d = BaseDeck();
  Remove(d, "DAMCREST");
  const Loaded r = Load(d);
  EXPECT_EQ(r.m.Status, 5);
  // The checks run once ENDRUN is read, so their messages stand directly behind its echo and can
  // be addressed by offset.
  const size_t i = r.Echo("ENDRUN");
  EXPECT_EQ(r.out.at(i + 1), "***** Insufficient data to construct cross-sections.");
  EXPECT_EQ(r.out.at(i + 2), "               Please check data -- DAMCREST    .");
  // The first crest point is at 116, 16 ft above the base, so a built section would have 16 * 3 =
  // 48 here. The 0 shows that the arrays were sized but left unfilled.
  EXPECT_EQ(r.m.CREST_SECTIONS.Station[1][2], 0.0);  // sections not built
}

TEST(Load, OptionCard) {
  struct Case {
    const char* card;
    double fraction, elevation, time, endFlow;
    bool drawdown, breach, nops;
  };
  // The cards are written out whole because the fields reach past column 60 and the blanks between
  // them matter. A level of 50 percent becomes the fraction 0.5, 0 percent falls back to 0.15, and
  // a level in feet sets the elevation; -1 marks the form not used. A blank time becomes 240. An
  // end flow of 5 is taken as a percentage, 0.05, while 0.002 stays as it is. The word nops counts
  // in lower case too.
  const Case cases[] = {
      {"OPTION    SIMPLE    EARTH               DRAWDOWN  50        PERCENT   ", 0.5, -1, 240,
       sp(0.001f), true, false, false},
      {"OPTION    SIMPLE    EARTH               DRAWDOWN  112       FEET      48", -1, 112, 48,
       sp(0.001f), true, false, false},
      {"OPTION    SIMPLE    EARTH               DRAWDOWN  0         PERCENT   ", sp(0.15f), -1, 240,
       sp(0.001f), true, false, false},
      {"OPTION    SIMPLE    EARTH     nops      NOBREACH  5", 0, 0, 0, 0.05, false, false, true},
      {"OPTION    SIMPLE    EARTH                         0.002", 0, 0, 0, 0.002, false, true,
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.card);
    Lines d = BaseDeck();
    Replace(d, "OPTION", c.card);
    // The headcut card belongs to a breach analysis, so it goes out of the deck when the case has
    // none.
    if (!c.breach) Remove(d, "HCMODEL");
    const Loaded r = Load(d);
    EXPECT_EQ(r.m.DrawdownRun, c.drawdown);
    EXPECT_EQ(r.m.BreachAnalysis, c.breach);
    EXPECT_EQ(r.m.NoPrincipalSpillway, c.nops);
    // The three drawdown values are compared for drawdown cases alone; the zeros in the other
    // cases just fill the fields.
    if (c.drawdown) {
      EXPECT_DOUBLE_EQ(r.m.DrawdownFraction, c.fraction);
      EXPECT_DOUBLE_EQ(r.m.DrawdownElevation, c.elevation);
      EXPECT_DOUBLE_EQ(r.m.DrawdownTime, c.time);
    }
    EXPECT_DOUBLE_EQ(r.m.EndFlowFraction, c.endFlow);
  }
}

TEST(Load, DrawdownLimitsAndOmittedHydrograph) {
  // Level in feet below the principal-spillway crest: out of limits.
  Lines d = BaseDeck();
  Remove(d, "HCMODEL");
  // The level 95 lies below both the inlet crest at 105 and the base of dam at 100.
  Replace(d, "OPTION", "OPTION    SIMPLE    EARTH               DRAWDOWN  95        FEET");
  Loaded r = Load(d);
  EXPECT_EQ(r.m.Status, -1);
  EXPECT_TRUE(r.Has("Drawdown reference elevation outside limits."));

  // Percentage above 100.
  Replace(d, "OPTION", "OPTION    SIMPLE    EARTH               DRAWDOWN  15000     PERCENT");
  r = Load(d);
  EXPECT_EQ(r.m.Status, -1);
  EXPECT_TRUE(r.Has("Drawdown reference percentage must be in the range of 0.0 to 100."));

  // No hydrograph values and no time step: 0.5 h steps over 5000 points.
  Replace(d, "OPTION", "OPTION    SIMPLE    EARTH               DRAWDOWN  50        PERCENT");
  // The header is followed directly by ENDTABLE, and its step field is blank, so both the flows
  // and the step have to be supplied by the loading.
  ReplaceTable(d, "HYD", {C("HYD", {"NONE", "", "", "0C"}), C("ENDTABLE")});
  r = Load(d);
  EXPECT_EQ(r.m.Status, 0);
  EXPECT_TRUE(r.m.HydrographOmitted);
  EXPECT_EQ(r.m.HydrographCount, 5);
  EXPECT_EQ(r.m.LastStep, 5000);
  EXPECT_TRUE(r.Has("^^^^^ Warning -- Hydrograph delta-T not given. Defaulting to   0.50 hour."));
  // The arrays count from 1 and element 0 is unused, so 5000 points need 5001 elements. This is
  // asserted because the lines below index up to 5000.
  ASSERT_EQ(r.m.INFLOW_HYDROGRAPH.Time.size(), 5001u);
  EXPECT_EQ(r.m.INFLOW_HYDROGRAPH.Time[1], 0.0);
  EXPECT_DOUBLE_EQ(r.m.INFLOW_HYDROGRAPH.Time[3], 1.0);
  EXPECT_DOUBLE_EQ(r.m.INFLOW_HYDROGRAPH.Time[5000], 4999 * 0.5);
  EXPECT_TRUE(r.Echo("ENDTABLE") > 0);  // the closing card reached the main loop
}

TEST(Load, OutputCardAndOtherOneCardRecords) {
  Lines d = BaseDeck();
  // Lower case is accepted on this card. The second OUTPUT card inserted below adds to the choice
  // and does not replace it: HYD from the first card is still set beside PS and VOL.
  Replace(d, "OUTPUT", C("OUTPUT", {"hydrograph"}));
  InsertBefore(d, "ENDRUN", {C("OUTPUT", {"PS,VOL"})});
  InsertBefore(d, "ENDRUN", {C("INTERVAL", {"0.5"})});
  Replace(d, "DAMCREST", C("DAMCREST", {"12.0", "5.0", "2.8"}));
  // Two dimensions and the ending SR describe a rectangular conduit, so width and height are set
  // and the diameter is 0. The base deck's single dimension with SC gives a diameter.
  Replace(d, "PSpDATA", "PSpDATA   2    80   4.0       3.0       0.013     100.5     99.0      SR");
  // Blank fields on this card keep their defaults, such as 3.1 and 6.0. The orifice area is the
  // exception: blank here gives a large negative mark, while without the card it is 0.
  InsertBefore(d, "TAILWATER", {C("PSpCOEFFS", {"0.7", "", "", "0.55", "3.0", ""})});
  const Loaded r = Load(d);
  EXPECT_EQ(r.m.Status, 0);
  const OutputOptions& o = r.m.OUTPUT_OPTIONS;
  EXPECT_TRUE(o.HYD && o.PS && o.VOL);
  EXPECT_FALSE(o.ARE || o.AUX || o.HOOD);
  EXPECT_EQ(r.m.ExpansionStep, 0.5);
  EXPECT_EQ(r.m.CrestDischargeCoefficient, 0.0);  // SIMPLE method: not kept
  const PsParameters& p = r.m.PS_PARAMETERS;
  EXPECT_EQ(p.ConduitCount, 2);
  EXPECT_EQ(p.ConduitWidth, 4.0);
  EXPECT_EQ(p.ConduitHeight, 3.0);
  EXPECT_EQ(p.ConduitDiameter, 0.0);
  EXPECT_DOUBLE_EQ(p.OrificeCoefficient, 0.7);
  // The float literal widened to double is 100000002004087734272 and not 1e20, so the exact
  // comparison would fail against a plain double 1e20.
  EXPECT_EQ(p.OrificeArea, -static_cast<double>(1e20f));
  EXPECT_EQ(p.LowStageWeirCoefficient, sp(3.1f));
  EXPECT_DOUBLE_EQ(p.LowStageOrificeCoefficient, 0.55);
  EXPECT_EQ(p.HighStageWeirCoefficient, 3.0);
  EXPECT_EQ(p.FilletSize, 6.0);
}

TEST(Load, HoodInletTakesTheConduitInvertFromTheInletCrest) {
  Lines d = BaseDeck();
  // The PSpINLET card stays in the deck. The hood card takes over: the inlet flag ends up false,
  // yet the crest of 105 from that inlet card is still used.
  InsertBefore(d, "TAILWATER", {C("PSpHOOD", {"40", "80", "101", "99.5"})});
  const Loaded r = Load(d);
  EXPECT_EQ(r.m.Status, 0);
  EXPECT_TRUE(r.m.HasHood);
  EXPECT_FALSE(r.m.HasInlet);
  // The PSpDATA card gives 100.5 as the upstream invert, and the inlet crest overrides it.
  EXPECT_EQ(r.m.PS_PARAMETERS.InvertAtRiser, 105.0);
  EXPECT_EQ(r.m.PS_PARAMETERS.HoodWeirCoefficient, sp(0.6f));
  EXPECT_EQ(r.m.PS_PARAMETERS.HoodPipeCoefficient, sp(0.6f));
}

TEST(Load, SlopeWarningAndSteepRiprap) {
  Lines d = BaseDeck();
  // A slope of exactly 2.0 draws the warning, so the limit itself is included.
  Replace(d, "DWNSTREAM", C("DWNSTREAM", {"2.0", "5.0", "0.9", "1", "15", "0.01"}));
  const Loaded r = Load(d);
  EXPECT_EQ(r.After("DWNSTREAM"),
            "^^^^^ Warning -- Downstream slope is steeper than 2:1.  Please check and verify.");
}

// ---- Table records ----------------------------------------------------------------------

TEST(Tables, StructureDecreaseLineFollowsTheFirstDecreasingRow) {
  Lines d = BaseDeck();
  // Both 99.5 and 99.0 lie below the row before them, so two decreases compete for the message.
  // The count of 1 below shows that it is printed at the first of them and not again.
  ReplaceTable(d, "STRUCTURE",
               {C("STRUCTURE", {"T"}), S("100.0", "", "0", "0"), S("99.5", "", "10", "5"),
                S("99.0", "", "20", "6"), S("120.0", "", "30", "7"), C("ENDTABLE")});
  const Loaded r = Load(d);
  EXPECT_EQ(r.m.Status, 4);
  const size_t row = r.Echo(S("99.5", "", "10", "5"));
  EXPECT_EQ(r.out.at(row + 1), "***** Values decrease between last two records.");
  EXPECT_EQ(
      std::count(r.out.begin(), r.out.end(), "***** Values decrease between last two records."), 1);
}

TEST(Tables, StructureColumnsCheckedOnlyWhenGiven) {
  // Areas fall, but the last row has no area: areas are not a column of this table.
  Lines d = BaseDeck();
  // The two equal elevations of 100 also pass: a structure column may stay level, it just may not
  // fall.
  ReplaceTable(d, "STRUCTURE",
               {C("STRUCTURE", {"T"}), S("100.0", "", "0", "9"), S("100.0", "", "10", "5"),
                S("120.0", "", "30", ""), C("ENDTABLE")});
  Loaded r = Load(d);
  EXPECT_EQ(r.m.Status, 0);
  EXPECT_FALSE(r.m.TableArea);
  // Twelve row cards give thirteen rows.
  Lines rows = {C("STRUCTURE", {"T"})};
  // The elevations run from 100 to 122 in steps of 2. With the first row held twice, card k lands
  // at index k + 1, and the last card, 122, at index 13.
  for (int i = 0; i < 12; ++i)
    rows.push_back(S(std::to_string(100 + 2 * i), "", std::to_string(10 * i), ""));
  rows.push_back(C("ENDTABLE"));
  ReplaceTable(d, "STRUCTURE", rows);
  r = Load(d);
  EXPECT_EQ(r.m.STRUCTURE_TABLE.Count, 13);
  EXPECT_EQ(r.m.STRUCTURE_TABLE.Elevation[1], r.m.STRUCTURE_TABLE.Elevation[2]);
  EXPECT_EQ(r.m.STRUCTURE_TABLE.Elevation[13], 122.0);
}

// Wraps row cards into a closed hydrograph table. The default header has a step of 1 hour, a start
// at 0 and the code 0C for a constant step, so times in the cases are simply the positions of the
// flows counted from 0.
Lines Hyd(const Lines& rows, const std::string& header = C("HYD", {"H", "1", "0", "0C"})) {
  Lines h = {header};
  h.insert(h.end(), rows.begin(), rows.end());
  h.push_back(C("ENDTABLE"));
  return h;
}

TEST(Tables, HydrographTrimming) {
  struct Case {
    const char* name;
    Lines rows;
    std::vector<double> flows, times;
    double start, peak, peakTime;
  };
  // In the first case the flows 0 0 0 5 20 10 0 0 stand at hours 0 to 7. One zero is kept on
  // either side of the positive part, so hours 2 to 6 remain. The points keep their original times
  // and are not shifted back to 0, hence the start time 2 and the peak time 4.
  const Case cases[] = {
      // The closing zero moves along: the inflow after the last point is the 0 the listing shows.
      {"leading and trailing zeros",
       {R({"", "0", "0", "0", "5", "20"}), R({"", "10", "0", "0"})},
       {0, 5, 20, 10, 0},
       {2, 3, 4, 5, 6},
       2,
       20,
       4},
      {"one leading zero stays",
       {R({"", "0", "5", "20", "10"})},
       {0, 5, 20, 10},
       {0, 1, 2, 3},
       0,
       20,
       2},
      {"peak tie: the later point",
       {R({"", "10", "20", "20", "5"})},
       {10, 20, 20, 5},
       {0, 1, 2, 3},
       0,
       20,
       2},
      {"a positive last point survives the move",
       {R({"", "0", "0", "5", "20", "10"})},
       {0, 5, 20, 10},
       {1, 2, 3, 4},
       1,
       20,
       3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Lines d = BaseDeck();
    ReplaceTable(d, "HYD", Hyd(c.rows));
    const Loaded r = Load(d);
    EXPECT_EQ(r.m.Status, 0);
    // Asserted and not just expected, since the loop below indexes the model by the length of the
    // expected list.
    ASSERT_EQ(r.m.HydrographCount, static_cast<int>(c.flows.size()));
    for (size_t k = 0; k < c.flows.size(); ++k) {
      EXPECT_EQ(r.m.INFLOW_HYDROGRAPH.Flow[k + 1], c.flows[k]) << k;
      EXPECT_EQ(r.m.INFLOW_HYDROGRAPH.Time[k + 1], c.times[k]) << k;
    }
    EXPECT_EQ(r.m.HydrographStartTime, c.start);
    EXPECT_EQ(r.m.PeakInflow, c.peak);
    EXPECT_EQ(r.m.PeakInflowTime, c.peakTime);
  }
}

TEST(Tables, HydrographCountsAndCapacity) {
  auto rowsOf = [](int points) {
    Lines rows;
    // Writes five flows to a card, the last card taking what is left over: 11 points give two full
    // cards and one with a single flow. The leading empty field keeps columns 11-20 free, where a
    // variable-step table has its times.
    for (int k = 0; k < points; k += 5) {
      std::vector<std::string> f = {""};
      for (int j = k; j < std::min(points, k + 5); ++j) f.push_back("10");
      rows.push_back(R(f));
    }
    return rows;
  };
  struct Case {
    int points, capacity;
  };
  // The cases lie on both sides of the limits. Up to 10 points the capacity is 5000; 11 and 50
  // points give ten times their number, 110 and 500; 20000 points would give 200000 and are held
  // at 100000.
  for (const Case c :
       {Case{3, 5000}, Case{10, 5000}, Case{11, 110}, Case{50, 500}, Case{20000, 100000}}) {
    SCOPED_TRACE(c.points);
    Lines d = BaseDeck();
    ReplaceTable(d, "HYD", Hyd(rowsOf(c.points)));
    const Loaded r = Load(d);
    EXPECT_EQ(r.m.HydrographCount, c.points);
    EXPECT_EQ(r.m.StepCapacity, c.capacity);
  }
  // A last row card with all five fields blank is not a point.
  Lines d = BaseDeck();
  ReplaceTable(d, "HYD", Hyd({R({"", "1", "2", "3", "4", "5"}), R({""})}));
  // The blank card would bring the count above 5 if cards were counted and not filled fields.
  EXPECT_EQ(Load(d).m.HydrographCount, 5);
  // Variable step, times in columns 11-20.
  ReplaceTable(d, "HYD",
               Hyd({R({"0.0", "5"}), R({"0.5", "40"}), R({"2.0", "10"})},
                   C("HYD", {"V", "0.5", "0", "0V"})));
  const Loaded r = Load(d);
  EXPECT_EQ(r.m.Status, 0);
  EXPECT_EQ(r.m.HydrographCount, 3);
  // The third time is 2.0 as typed on its card. Reckoned from the header step of 0.5 it would be
  // 1.0.
  EXPECT_EQ(r.m.INFLOW_HYDROGRAPH.Time[3], 2.0);
  EXPECT_EQ(r.m.INFLOW_HYDROGRAPH.Flow[2], 40.0);
}

TEST(Tables, TimeDecimalsFromTheStepAsTyped) {
  struct Case {
    const char* step;
    int digit;
  };
  // The number of decimals follows the typed text and not the value: "1" and "1." are the same
  // step, yet the first gives 2 decimals, the setting without a point, and the second gives 0.
  for (const Case c : {Case{"0.25", 2}, Case{"1", 2}, Case{"1.", 0}, Case{"0.5", 1}}) {
    SCOPED_TRACE(c.step);
    Lines d = BaseDeck();
    Replace(d, "HYD", C("HYD", {"H", c.step, "0", "0C"}));
    EXPECT_EQ(Load(d).m.TimeDecimals, c.digit);
  }
}

TEST(Tables, TailwaterDecreaseLinesFollowEveryLaterRow) {
  Lines d = BaseDeck();
  // The row 102, 120 is higher than every row before it and still gets the message. Once a
  // decrease has been found, the rows after it are marked as well.
  ReplaceTable(d, "TAILWATER",
               {C("TAILWATER"), R({"100", "0"}), R({"101", "50"}), R({"100.5", "80"}),
                R({"102", "120"}), C("ENDTABLE")});
  const Loaded r = Load(d);
  EXPECT_EQ(r.m.Status, 18);
  const std::string msg = "Tailwater elevation and/or discharge must increase.";
  EXPECT_NE(r.After(R({"101", "50"})), msg);
  EXPECT_EQ(r.After(R({"100.5", "80"})), msg);
  EXPECT_EQ(r.After(R({"102", "120"})), msg);
  EXPECT_EQ(std::count(r.out.begin(), r.out.end(), msg), 2);
}

TEST(Tables, NoTailwaterRows) {
  Lines d = BaseDeck();
  ReplaceTable(d, "TAILWATER", {C("TAILWATER"), C("ENDTABLE")});
  Loaded r = Load(d);
  EXPECT_EQ(r.m.Status, 0);
  // An empty table is given one point, so code that reads the table finds at least one elevation.
  // With a conduit that point lies 0.01 below its outlet invert of 99.
  EXPECT_EQ(r.m.TAILWATER_TABLE.Count, 1);
  EXPECT_DOUBLE_EQ(r.m.TAILWATER_TABLE.Elevation[1], 99.0 - sp(0.01f));  // below the outlet
  // Without a conduit and without principal spillway: the base of dam.
  Replace(d, "OPTION", C("OPTION", {"SIMPLE", "EARTH", "NOPS"}));
  // Both conduit cards go, since an inlet card without PSpDATA would end the loading with status
  // 5.
  Remove(d, "PSpINLET");
  Remove(d, "PSpDATA");
  r = Load(d);
  EXPECT_EQ(r.m.Status, 0);
  EXPECT_EQ(r.m.TAILWATER_TABLE.Elevation[1], 100.0);
}

Lines Template(const std::string& slopeStation) {
  // Four points bound three segments, and a segment value stands on the row where its segment
  // begins, so the last row has none. The three values differ so that a test can tell which
  // segment a roughness came from.
  return {C("TEMPLATE", {slopeStation}), R({"0", "100", "5"}), R({"30", "112", "6"}),
          R({"42", "112", "7"}),         R({"67", "100", ""}), C("ENDTABLE")};
}

TEST(Tables, DetailedTemplate) {
  Lines d = BaseDeck();
  Replace(d, "OPTION", C("OPTION", {"DETAILED", "EARTH"}));
  InsertBefore(d, "DWNSTREAM", Template("42"));
  Loaded r = Load(d);
  EXPECT_EQ(r.m.Status, 0);
  EXPECT_EQ(r.m.TEMPLATE_TABLE.Count, 4);
  // The slope station 42 is the third row, the downstream crest edge, where the downstream face
  // begins.
  EXPECT_EQ(r.m.TEMPLATE_TABLE.SlopeRow, 3);
  // From row 3 to row 4 the station grows by 67 - 42 = 25 while the elevation falls by 112 - 100 =
  // 12. The card's own slope would be 2.5.
  EXPECT_DOUBLE_EQ(r.m.DownstreamSlope, 25.0 / 12.0);  // from the template, not DWNSTREAM
  EXPECT_EQ(r.m.TEMPLATE_TABLE.LargestElevation, 112);
  // Sections: the template's top moved to each crest point, its ends kept.
  const CrestSections& cs = r.m.CREST_SECTIONS;
  EXPECT_EQ(cs.Vertices, 4);
  EXPECT_EQ(cs.DownstreamStart, 3);
  EXPECT_EQ(cs.Elevation[1][1], 100);
  // The template top of 112 is raised by 4 to the crest of 116 at the first station and by 2 to
  // 114 at the second.
  EXPECT_EQ(cs.Elevation[1][2], 116);
  EXPECT_EQ(cs.Elevation[2][3], 114);
  EXPECT_EQ(cs.Elevation[2][4], 100);
  // Roughness: faces from the first and last segment values, crest from the middle one.
  EXPECT_EQ(r.m.CrestRetardance, 6);
  EXPECT_EQ(r.m.SECTION_ROUGHNESS(1, 1, 1), 5);
  EXPECT_EQ(r.m.SECTION_ROUGHNESS(2, 2, 1), 6);
  EXPECT_EQ(r.m.SECTION_ROUGHNESS(3, 2, 1), 7);
  // The second roughness value of the downstream face still comes from the DWNSTREAM card, while
  // its first is the 7 of the template.
  EXPECT_DOUBLE_EQ(r.m.SECTION_ROUGHNESS(3, 2, 2), 0.9);

  EXPECT_FALSE(r.Has(
      "^^^^^ Warning -- Crest Profile has an elevation difference greater than 10 feet. Please "
      "check."));
  // A crest point more than 10 ft above the lowest one.
  Lines f = d;
  // The third profile point is raised to 10.5 ft above the lowest crest of 114. It remains a
  // warning, with status 0.
  f[Find(f, "CRESTPRFL") + 3] = R({"200.0", "124.5"});
  r = Load(f);
  EXPECT_EQ(r.m.Status, 0);
  EXPECT_EQ(r.out.at(r.Echo("ENDRUN") + 1),
            "^^^^^ Warning -- Crest Profile has an elevation difference greater than 10 feet. "
            "Please check.");

  // A slope station that matches no row, or only the last one.
  for (const char* station : {"41", "67"}) {
    // Station 41 lies between two rows and the nearest row is not taken. Station 67 does match,
    // but no segment follows it from which a slope could be worked out.
    Lines e = BaseDeck();
    Replace(e, "OPTION", C("OPTION", {"DETAILED", "EARTH"}));
    InsertBefore(e, "DWNSTREAM", Template(station));
    EXPECT_EQ(Load(e).m.Status, 14) << station;
  }
}

TEST(Tables, TemplateNotRequiredIsSkippedWithoutEcho) {
  Lines d = BaseDeck();
  InsertBefore(d, "DWNSTREAM", Template("42"));
  const Loaded r = Load(d);
  EXPECT_EQ(r.m.Status, 0);
  EXPECT_EQ(r.After("TEMPLATE"), "^^^^^ Warning -- TEMPLATE records not required for this run.");
  // The rows and their ENDTABLE are not echoed: the next echo is the DWNSTREAM card.
  EXPECT_EQ(r.out.at(r.Echo("TEMPLATE") + 2).substr(0, 10), " DWNSTREAM");
}

TEST(Tables, TwoTemplateTablesAddUpInTheSizingPass) {
  Lines d = BaseDeck();
  InsertBefore(d, "DWNSTREAM", Template("42"));
  InsertBefore(d, "DWNSTREAM", Template("42"));
  Replace(d, "OPTION", C("OPTION", {"DETAILED", "EARTH"}));
  // SET_MAX is called directly, without Load, because the expected counts are those of the sizing
  // pass alone and the loading could change them. The vertices follow the summed template count, 2
  // * 4 = 8.
  simc::CardDeck deck;
  std::string text;
  for (const auto& l : d) text += l + "\n";
  deck = simc::CardDeck::fromText(text);
  Model m;
  SET_MAX(m, deck);
  EXPECT_EQ(m.TEMPLATE_TABLE.Count, 8);
  EXPECT_EQ(m.CREST_SECTIONS.Vertices, 8);
}

// Builds the header by columns, because its fields are not all ten wide: the spillway number in
// column 11, the label in 12-20, side slope in 21-30, width in 31-39, the analysis code in column
// 40 and a fill depth from 41. The three profile rows follow without an ENDTABLE, so the caller
// decides whether the table is closed.
Lines Surface(const std::string& k, const std::string& side, const std::string& width) {
  std::string h = C("ASSURFACE") + k;
  h += "Spw      ";  // label 12-20
  std::string s = side, w = width;
  s.resize(10, ' ');
  w.resize(9, ' ');
  h += s + w + "1" + "0.5";
  return {h, R({"0", "110", "5"}), R({"50", "111.5", "5"}), R({"120", "105", "5"})};
}

TEST(Tables, AuxiliarySpillways) {
  Lines d = BaseDeck();
  Lines t = Surface("1", "3", "20");
  t.push_back(C("ENDTABLE"));
  // The rating header follows the same layout up to the label and has its code in column 21.
  t.push_back(C("ASRATING") + "2" + "Rated    " + "0");
  t.push_back(R({"112", "0"}));
  t.push_back(R({"113", "150"}));
  t.push_back(C("ENDTABLE"));
  InsertBefore(d, "OUTPUT", t);
  Loaded r = Load(d);
  EXPECT_EQ(r.m.Status, 0);
  const AuxSpillwayData& a = r.m.AUX_SPILLWAY_DATA;
  ASSERT_EQ(a.Count, 2);
  // The label is typed at the left of its nine columns and comes back moved to the right.
  EXPECT_EQ(a.Spillway[1].Label, "      Spw");
  EXPECT_EQ(a.Spillway[1].ProfileCount, 3);
  EXPECT_EQ(a.Spillway[1].CrestElevation, 111.5);  // highest profile point
  EXPECT_EQ(a.Spillway[1].AnalysisCode, 1);
  // The depth typed once in the header is found at a profile point, whose own row gives no such
  // value.
  EXPECT_EQ(a.Spillway[1].ProfileFillDepth[2], 0.5);
  EXPECT_TRUE(a.Spillway[2].Rating);
  EXPECT_EQ(a.Spillway[2].AnalysisCode, 0);
  EXPECT_EQ(a.Spillway[2].CrestElevation, 112);  // code in column 21: the first rating elevation
  EXPECT_EQ(a.Spillway[2].RatingCount, 2);
  // The lower of the two crests, 111.5 and 112.
  EXPECT_EQ(r.m.LowestAuxCrest, 111.5);

  // Code "2" in column 21 is a code, not a 2-ft crest; a crest written in full is a crest.
  Lines e = d;
  Replace(e, "ASRATING", C("ASRATING") + "2" + "Rated    " + "2");
  r = Load(e);
  EXPECT_EQ(r.m.AUX_SPILLWAY_DATA.Spillway[2].AnalysisCode, 2);
  EXPECT_EQ(r.m.AUX_SPILLWAY_DATA.Spillway[2].CrestElevation, 112);
  Replace(e, "ASRATING", C("ASRATING") + "2" + "Rated    " + "112.5");
  r = Load(e);
  EXPECT_EQ(r.m.AUX_SPILLWAY_DATA.Spillway[2].CrestElevation, 112.5);

  // A surface table followed directly by the rating header: that header ends it and is lost.
  Lines u = BaseDeck();
  Lines v = Surface("1", "3", "20");
  v.push_back(C("ASRATING") + "2" + "Rated    " + "0");
  v.push_back(R({"112", "0"}));
  v.push_back(C("ENDTABLE"));
  InsertBefore(u, "OUTPUT", v);
  r = Load(u);
  EXPECT_EQ(r.m.AUX_SPILLWAY_DATA.Spillway[1].ProfileCount, 3);
  EXPECT_EQ(r.m.AUX_SPILLWAY_DATA.Spillway[2].RatingCount, 0);
  EXPECT_EQ(r.m.Status, 5);  // spillway 2 never described

  // Status 17 (a width or side slope of 0 or below) and 8.
  for (const auto& [slope, width] : std::vector<std::pair<std::string, std::string>>{
           {"3", "0"}, {"3", "-10"}, {"-3", "20"}, {"0", "20"}}) {
    // Zero and negative values are tried for the width and for the side slope in turn, with the
    // other one left valid, so either alone must bring the status.
    Lines w = BaseDeck();
    Lines x = Surface("1", slope, width);
    x.push_back(C("ENDTABLE"));
    InsertBefore(w, "OUTPUT", x);
    EXPECT_EQ(Load(w).m.Status, 17) << slope << " " << width;
  }
  Lines y = BaseDeck();
  Lines z = Surface("1", "3", "20");
  // Index 0 is the header, so index 2 is the middle profile row, the highest point and thus the
  // crest. At 114 it equals the lowest point of the dam, which is already refused.
  z[2] = R({"50", "114", "5"});  // crest at the dam's lowest point
  z.push_back(C("ENDTABLE"));
  InsertBefore(y, "OUTPUT", z);
  EXPECT_EQ(Load(y).m.Status, 8);
}

TEST(Tables, EndRunInsideAnUnclosedSpillwayTableEndsTheLoading) {
  Lines d = BaseDeck();
  Remove(d, "OUTPUT");
  // The table is left open on purpose, so ENDRUN is the card that ends the table as well as the
  // deck.
  InsertBefore(d, "ENDRUN", Surface("1", "3", "20"));
  const Loaded r = Load(d);
  EXPECT_EQ(r.m.Status, 0);
  EXPECT_EQ(r.m.AUX_SPILLWAY_DATA.Spillway[1].ProfileCount, 3);
  EXPECT_EQ(r.m.LowestAuxCrest, 111.5);  // the checks after ENDRUN ran
}

TEST(Tables, MethodWordBeyondColumnEleven) {
  // The sizing pass reads the method from column 11 only; the loading finds the word anywhere.
  Lines d = BaseDeck();
  Replace(d, "OPTION", C("OPTION", {"D-COEFF", "EARTH"}));
  // The method found is the coefficient method, which ends with status 15 unless this third field
  // is given.
  Replace(d, "DAMCREST", C("DAMCREST", {"12.0", "5.0", "2.8"}));
  const Loaded r = Load(d);
  EXPECT_EQ(r.m.Status, 0);
  EXPECT_EQ(r.m.OvertoppingMethod, kMethodCoeff);
  EXPECT_EQ(r.m.CREST_SECTIONS.Vertices, 4);
  // The second crest point is 14 ft above the base: 14 * 3 = 42 for the upstream face, 12 for the
  // crest and 14 * 2.5 = 35 for the downstream face, 89 in all.
  EXPECT_DOUBLE_EQ(r.m.CREST_SECTIONS.Station[2][4], 14 * 3.0 + 12.0 + 14 * 2.5);
}

TEST(Tables, UnclosedStructureTableEndsAtTheNextWord) {
  Lines d = BaseDeck();
  // The header is at offset 0 and the three rows at 1 to 3. Another row in the base deck would
  // shift the ENDTABLE away from offset 4.
  d.erase(d.begin() + static_cast<long>(Find(d, "STRUCTURE") + 4));  // its ENDTABLE
  const Loaded r = Load(d);
  EXPECT_EQ(r.m.Status, 0);
  EXPECT_EQ(r.m.STRUCTURE_TABLE.Count, 4);
  // The card that ends the open table is handed on. A rating header that ends an open surface
  // table, by contrast, is lost.
  EXPECT_EQ(r.m.UpstreamSlope, 3.0);  // UPSTREAM still read by the main loop
}

// ---- Mends: missing records end the run with status 5 ----------------------------------

TEST(Mends, MissingRecordsGiveStatusFive) {
  struct Case {
    const char* name;
    void (*edit)(Lines&);
    int status;
    const char* what = "";  // the start of the data the listing names as missing
  };
  // Each edit takes away or spoils one thing the run needs. The cases that expect 0 or 99 mark the
  // limits of status 5: a drawdown run may do without a hydrograph, and other runs report a wholly
  // missing one with 99.
  const Case cases[] = {
      {"no ENDRUN", [](Lines& d) { d.pop_back(); }, 5, "ENDRUN"},
      {"no STRUCTURE rows",
       [](Lines& d) {
         ReplaceTable(d, "STRUCTURE", {C("STRUCTURE"), C("ENDTABLE")});
       },
       5, "STRUCTURE"},
      {"no STRUCTURE card", [](Lines& d) { ReplaceTable(d, "STRUCTURE", {}); }, 5, "STRUCTURE"},
      {"no HYD card", [](Lines& d) { ReplaceTable(d, "HYD", {}); }, 99},
      {"no HYD card in a drawdown run",
       [](Lines& d) {
         ReplaceTable(d, "HYD", {});
         Remove(d, "HCMODEL");
         Replace(d, "OPTION",
                 "OPTION    SIMPLE    EARTH               DRAWDOWN  50        PERCENT");
       },
       0},
      {"zeros around one positive point leave two points",
       [](Lines& d) {
         d[Find(d, "HYD") + 1] = R({"", "0", "0", "30", "0"});
       },
       0},
      {"single positive point",
       [](Lines& d) {
         // One flow leaves a single point, too few for a hydrograph, although the flow itself is
         // positive.
         d[Find(d, "HYD") + 1] = R({"", "30"});
       },
       5, "HYD"},
      {"PSpINLET without PSpDATA", [](Lines& d) { Remove(d, "PSpDATA"); }, 5, "PSpDATA"},
      {"breach analysis without HCMODEL", [](Lines& d) { Remove(d, "HCMODEL"); }, 5, "HCMODEL"},
      {"model 2 without unit weight",
       [](Lines& d) {
         Replace(d, "HCMODEL", C("HCMODEL", {"2", "", "1.0", "300", "0.1"}));
       },
       5, "HCMODEL"},
      {"detailed with three template rows",
       [](Lines& d) {
         Replace(d, "OPTION", C("OPTION", {"DETAILED", "EARTH"}));
         // Three points are one too few for a detailed section. The slope station 30 matches the
         // second row, so the status does not come from the station.
         InsertBefore(d, "DWNSTREAM",
                      {C("TEMPLATE", {"30"}), R({"0", "100", "5"}), R({"30", "112", "6"}),
                       R({"60", "100"}), C("ENDTABLE")});
       },
       5, "TEMPLATE"},
      {"spillway number 0",
       [](Lines& d) {
         Lines s = Surface("0", "3", "20");
         s.push_back(C("ENDTABLE"));
         InsertBefore(d, "OUTPUT", s);
       },
       5, "ASSURFACE or ASRATING"},
      {"spillway number above the count",
       [](Lines& d) {
         // There is one spillway table, so the count is 1 and the number 2 lies outside it.
         Lines s = Surface("2", "3", "20");
         s.push_back(C("ENDTABLE"));
         InsertBefore(d, "OUTPUT", s);
       },
       5, "ASSURFACE or ASRATING"},
      {"spillway number 4",
       [](Lines& d) {
         // The numbers 1 to 4 agree with the count of four tables, so the refusal here comes from
         // the upper limit on spillways and not from a gap in the numbering.
         for (const char* k : {"1", "2", "3", "4"}) {
           Lines s = Surface(k, "3", "20");
           s.push_back(C("ENDTABLE"));
           InsertBefore(d, "OUTPUT", s);
         }
       },
       5, "ASSURFACE or ASRATING"},
      {"upstream slope 0",
       [](Lines& d) {
         Replace(d, "UPSTREAM", C("UPSTREAM", {"0", "5"}));
       },
       5, "UPSTREAM"},
      {"downstream slope 0",
       [](Lines& d) {
         Replace(d, "DWNSTREAM", C("DWNSTREAM", {"0", "5.0", "0.9", "1"}));
       },
       5, "DWNSTREAM"},
      {"crest width blank",
       [](Lines& d) {
         Replace(d, "DAMCREST", C("DAMCREST", {"", "5"}));
       },
       5, "DAMCREST: crest width"},
      {"expansion step below 0.01 ft",
       [](Lines& d) { InsertBefore(d, "ENDRUN", {C("INTER", {"0.001"})}); }, 5, "INTER"},
      {"variable-step hydrograph whose flows are all 0",
       [](Lines& d) {
         // The zeros of a variable-step table end with status 5, whereas the same zeros at a
         // constant step end with 99.
         ReplaceTable(d, "HYD",
                      {C("HYD", {"TEST", "1.0", "0.0", " V"}), R({"0", "0"}), R({"1", "0"}),
                       R({"2", "0"}), C("ENDTABLE")});
       },
       5, "HYD"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Lines d = BaseDeck();
    c.edit(d);
    const Loaded l = Load(d);
    EXPECT_EQ(l.m.Status, c.status);
    // Compares as many characters as the case gives. A case without a name compares two empty
    // texts, which passes, so there the status is the whole test.
    EXPECT_EQ(l.m.MissingWhat.substr(0, std::string(c.what).size()), c.what);
  }
}

// ---- Checks and derived data after ENDRUN ------------------------------------------------

TEST(Checks, SectionsOfTheSimpleMethod) {
  Lines d = BaseDeck();
  ReplaceTable(d, "CRESTPRFL", {C("CRESTPRFL"), R({"0", "110"}), R({"100", "112"}), C("ENDTABLE")});
  Replace(d, "STROUTE", C("STROUTE", {"105.0", "100.0"}));
  // The crest gets the value 4 while both faces keep 5, so a crest roughness taken from the wrong
  // card would show.
  Replace(d, "DAMCREST", C("DAMCREST", {"12", "4"}));
  Replace(d, "OPTION", C("OPTION", {"SIMPLE", "EARTH"}));
  const Loaded r = Load(d);
  ASSERT_EQ(r.m.Status, 0);
  const CrestSections& cs = r.m.CREST_SECTIONS;
  // At the first station the crest is 10 ft above the base: 10 * 3 = 30, then 30 + 12 = 42, then
  // 42 + 10 * 2.5 = 67. These arrays count from 0 and the model's from 1, hence the j - 1.
  const double x[] = {0, 30, 42, 67}, z[] = {100, 110, 110, 100};
  for (int j = 1; j <= 4; ++j) {
    EXPECT_DOUBLE_EQ(cs.Station[1][j], x[j - 1]) << j;
    EXPECT_DOUBLE_EQ(cs.Elevation[1][j], z[j - 1]) << j;
  }
  EXPECT_EQ(cs.DownstreamStart, 3);
  EXPECT_EQ(r.m.SECTION_ROUGHNESS(1, 1, 1), 5);
  EXPECT_EQ(r.m.SECTION_ROUGHNESS(2, 1, 1), 4);
  EXPECT_EQ(r.m.SECTION_ROUGHNESS(3, 1, 3), 1);
  EXPECT_EQ(r.m.BreachStation, 1);
  // For the grain size 0.01 the first term is about 0.464 / 39 = 0.0119, below 0.0156, so the
  // lower limit is the value tested here.
  EXPECT_DOUBLE_EQ(r.m.GrainRoughness, std::max(std::pow(0.01, sp(0.1667f)) / 39, sp(0.0156f)));
}

TEST(Checks, Warnings) {
  Lines d = BaseDeck();
  // The points in the first message are numbered by row card, so point 2 is 100 and point 3 is
  // 125, although the stored table repeats its first row. The wider gap from 125 to 180 has no
  // line among those expected.
  ReplaceTable(d, "STRUCTURE",
               {C("STRUCTURE"), S("95", "", "0", "0"), S("100", "", "10", "5"),
                S("125", "", "200", "10"), S("180", "", "900", "20"), C("ENDTABLE")});
  Replace(d, "STROUTE", C("STROUTE", {"99.0", "100.0"}));
  // The single elevation of 40 sets off two warnings: it is 55 ft below the first structure
  // elevation of 95, over the limit of 50, and it lies below the base of dam at 100.
  ReplaceTable(d, "TAILWATER", {C("TAILWATER"), R({"40", "0"}), C("ENDTABLE")});
  Replace(d, "PSpINLET", C("PSpINLET", {"0.5", "8.0", "115.0"}));
  const Loaded r = Load(d);
  EXPECT_EQ(r.m.Status, 0);
  const size_t e = r.Echo("ENDRUN");
  const Lines want = {
      "^^^^^ Warning -- Structure elevation difference between point   2 (    100.00) and   3 "
      "(    125.00)",
      "                 is 25 feet or greater. Please check.",
      "^^^^^ Warning -- First elevation in Structure Table (   95.00) is less than the base of "
      "dam (  100.00).",
      "                 Please check.",
      "^^^^^ Warning -- First elevation in Structure Table (   95.00) is 50 feet or more above "
      "the first Tailwater elevation (   40.00).",
      "                 Please check.",
      "^^^^^ Warning -- Base of dam elevation (  100.00) is above the first  Tailwater elevation "
      "(   40.00).",
      "                 Please check.",
      "^^^^^ Warning -- Base of dam elevation (  100.00) is above Elevation  to Start Routing "
      "(   99.00).",
      "                 Please check.",
      // No auxiliary spillway: no warning about its low point (95.00 is the table's first
      // elevation, named above).
      "^^^^^ Warning -- Prin. Spw. Crest (  115.00) is above low point on dam profile (  114.00).",
      "                 Please check.",
  };
  ASSERT_GE(r.out.size(), e + 1 + want.size());
  // The lines are compared by position right after the ENDRUN echo, so the order of the checks is
  // part of the test. Lines after the last expected one are not looked at.
  for (size_t i = 0; i < want.size(); ++i) EXPECT_EQ(r.out[e + 1 + i], want[i]) << i;
}

// An auxiliary spillway whose crest lies below the base of the dam is named in a warning.
TEST(Checks, AuxiliarySpillwayBelowTheBaseOfTheDam) {
  Lines d = BaseDeck();
  InsertBefore(
      d, "OUTPUT",
      {C("ASRATING") + "1" + "Rated    " + "0", R({"95", "0"}), R({"113", "150"}), C("ENDTABLE")});
  const Loaded r = Load(d);
  ASSERT_EQ(r.m.AUX_SPILLWAY_DATA.Count, 1);
  bool warned = false;
  for (const std::string& line : r.out)
    warned = warned || line.find(
                           "^^^^^ Warning -- Base of dam elevation (  100.00) is above Aux. "
                           "Spillway  low point (   95.00).") == 0;
  EXPECT_TRUE(warned);
}

TEST(Checks, PrincipalSpillwayCrestWithoutInletCard) {
  Lines d = BaseDeck();
  // With both cards gone there is no conduit and no inlet crest to read, so the crest has to come
  // from elsewhere.
  Remove(d, "PSpINLET");
  Remove(d, "PSpDATA");
  Loaded r = Load(d);
  EXPECT_EQ(r.m.Status, 0);
  EXPECT_EQ(r.m.PS_PARAMETERS.HighStageCrest, 100.0);  // first structure elevation
  // A number in the third field of STROUTE takes precedence over the first structure elevation.
  // The base deck has the unit FEET in that field, which does not count as a crest.
  Replace(d, "STROUTE", C("STROUTE", {"105.0", "100.0", "104.5"}));
  r = Load(d);
  EXPECT_EQ(r.m.PS_PARAMETERS.HighStageCrest, 104.5);
}

}  // namespace
}  // namespace orvane::breach
