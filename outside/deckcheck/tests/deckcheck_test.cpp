// Vettor on decks derived from a clean deck of ours, one change each, and as a program on the
// example decks.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include "outside/deckcheck/deckcheck.h"
#include "testsupport/testsupport.h"

namespace {

namespace fs = std::filesystem;
using orvane::deckcheck::checkDeck;
using orvane::deckcheck::reportLines;
using orvane::testing::ReadFile;
using orvane::testing::ReadLines;
using orvane::testing::RunProgram;
using orvane::testing::TempDir;
using orvane::testing::WriteFile;

const fs::path kVettor = fs::path(ORVANE_BIN_DIR) / "Vettor";

// A card with texts placed at their columns (1-based).
std::string Card(std::initializer_list<std::pair<int, std::string>> parts) {
  std::string s;
  for (const auto& [col, text] : parts) {
    if (s.size() < static_cast<std::size_t>(col - 1)) s.resize(col - 1, ' ');
    s.replace(col - 1, text.size(), text);
  }
  return s;
}

// A clean deck as the graphical program writes it for spillway 2, with the cards the simulator
// never sees: the link to the dam listing, its time stamp and a sampling group.
std::vector<std::string> CleanDeck() {
  return {
      Card({{1, "VEXA"}, {11, "02/09/2002"}, {21, "2"}, {31, "Creek spillway"}}),  // 1
      Card({{1, "HYD"}, {11, "9"}, {31, "C"}}),                                    // 2
      Card({{11, "1"}}),                                                           // 3
      "ENDTABLE",                                                                  // 4
      Card({{1, "POOLDATA"}, {11, "ELEV"}, {61, "1000.0"}}),                       // 5
      Card({{1, "ASSPRFL"}, {11, "41"}, {21, "0.5"}, {41, "Creek spillway"}}),     // 6
      Card({{11, "0.0"},
            {21, "1010.0"},
            {31, "100.0"},
            {41, "1012.0"},
            {51, "200.0"},
            {61, "1012.0"}}),                               // 7
      Card({{11, "400.0"}, {21, "1000.0"}}),                // 8
      "ENDTABLE",                                           // 9
      Card({{1, "ASSURFACE"}, {11, "41"}, {21, "400.0"}}),  // 10
      Card({{11, "0.0"}, {21, "100.0"}, {31, "5.60"}, {41, "0.85"}, {51, "1"}, {61, "1.5"}}),
      Card({{11, "100.0"}, {21, "400.0"}, {31, "5.60"}, {41, "0.85"}, {51, "1"}, {61, "1.5"}}),
      "ENDTABLE",                                         // 13
      Card({{1, "ASDATA"}, {11, "41"}, {41, "3.0"}}),     // 14
      Card({{1, "BTMWIDTH"}, {11, "FEET"}, {21, "50"}}),  // 15
      "ASMATERIAL",                                       // 16
      Card({{11, "1"}, {21, "15"}, {31, "0.002"}, {41, "25"}, {51, "102"}, {61, "0.4"}}),
      Card({{11, "2"}, {21, "0"}, {31, "0.01"}, {41, "-0.5"}, {51, "112"}, {61, "0.08"}}),
      "ENDTABLE",                                                             // 19
      Card({{1, "ASCOORD"}, {11, "1"}, {21, "Clay"}, {31, "N"}, {61, "N"}}),  // 20
      Card({{11, "0.0"},
            {21, "1015.0"},
            {31, "200.0"},
            {41, "1016.0"},
            {51, "400.0"},
            {61, "1000.0"}}),                                                   // 21
      "ENDTABLE",                                                               // 22
      Card({{1, "ASCOORD"}, {11, "2"}, {21, "Sand"}}),                          // 23
      Card({{11, "0.0"}, {21, "1008.0"}, {31, "400.0"}, {41, "998.0"}}),        // 24
      "ENDTABLE",                                                               // 25
      "GRAPHICS  I",                                                            // 26
      Card({{1, "GO,HYD"}, {11, "L"}, {41, "1"}}),                              // 27
      Card({{1, "ORVANE"}, {11, "2"}, {21, "/projects/Creek/Creek.OUT"}}),      // 28
      "MODIFIED  12/14/2026 3:04:05 PM",                                        // 29
      Card({{1, "LHS"}, {11, "10"}, {21, "123"}, {31, "1"}, {41, "1"}}),        // 30
      Card({{1, "1"}, {11, "1"}, {21, "2"}, {41, "800"}, {51, "100"}}),         // 31
      Card({{1, "3"}, {6, "1"}, {11, "1"}, {21, "1"}, {41, "12"}, {51, "2"}}),  // 32
      "ENDTABLE  ",                                                             // 33
      "ENDJOB",                                                                 // 34
      "ENDRUN",                                                                 // 35
  };
}

std::string Joined(const std::vector<std::string>& lines, const std::string& end) {
  std::string s;
  for (const auto& l : lines) s += l + end;
  return s;
}

TEST(Vettor, CleanDeckHasNoFindings) {
  EXPECT_EQ(reportLines(checkDeck(CleanDeck())), std::vector<std::string>{"    0    0"});
}

// Counts beyond a 16-bit number (the graphical program reads them as such) are written as
// 32767; every finding keeps its line.
TEST(Vettor, CountsBeyond32767AreWrittenAs32767) {
  std::vector<orvane::deckcheck::Finding> findings(33000);
  for (std::size_t k = 0; k < 100; ++k) findings[k].kind = 'W';
  const std::vector<std::string> lines = reportLines(findings);
  ASSERT_EQ(lines.size(), 33001u);
  EXPECT_EQ(lines[0], "32767  100");
}

// Each change of the clean deck gives exactly its finding line.
TEST(Vettor, EachFaultGivesItsFindingLine) {
  using Deck = std::vector<std::string>;
  const auto set = [](int card, std::string text) {
    return [card, text](Deck& d) { d[card - 1] = text; };
  };
  const auto erase = [](int first, int last) {
    return [first, last](Deck& d) { d.erase(d.begin() + first - 1, d.begin() + last); };
  };
  // Material row 1 with one value changed (the other values as in the clean deck).
  const auto material = [](int col, std::string value) {
    return
        [col, value](Deck& d) { d[16].replace(col - 1, 10, (value + "          ").substr(0, 10)); };
  };
  struct Case {
    const char* what;
    std::function<void(Deck&)> change;
    const char* heading;
    const char* line;
  } cases[] = {
      // The line's text at fault stands in the first value's ten columns.
      {"deck date", set(1, Card({{1, "VEXA"}, {11, "01/01/2009"}, {21, "2"}})), "    1    0",
       "F    9    0    1    0    0   2501/01/2009"},
      // A retardance class letter in a reach's curve index: the index of its class.
      {"retardance class letter",
       set(11, Card({{11, "0.0"}, {21, "100.0"}, {31, "c"}, {41, "0.85"}, {51, "1"}, {61, "1.5"}})),
       "    1    0", "F    8    1    1    0    3   87      5.60"},
      // The simulator runs a deck without its header card, or with it out of its place.
      {"no VEXA card at all", set(1, "TITLE     Creek"), "    0    1",
       "W    9    0    1    0    0   85"},
      {"VEXA card not first", [](Deck& d) { std::swap(d[0], d[4]); }, "    0    1",
       "W    9    0    1    0    0   85"},
      {"unknown control word", set(26, "GRAFX     I"), "    1    0",
       "F    9    0   26    0    0   26     GRAFX"},
      {"letter in a number", set(14, Card({{1, "ASDATA"}, {11, "41"}, {41, "3.O"}})), "    1    0",
       "F    9    0   14    0    5   26       3.O"},
      {"letter in a table row", set(21, Card({{11, "0.0"}, {21, "1015.0"}, {31, "2OO"}})),
       "    1    0", "F    9    0   21    0    3   26       2OO"},
      {"table without its end", erase(33, 35), "    1    0",
       "F    9    0   30    0    0   26       LHS"},
      {"GO,HYD without HYD", erase(2, 4), "    1    0", "F    5    0    0    0    0   33"},
      {"flows without a step",
       [](Deck& d) {
         d.insert(d.begin() + 3, Card({{21, "0"}, {31, "100"}, {41, "50"}}));
       },
       "    1    0", "F    5    0    1    0    1   67"},
      // The simulator stops on a deck without a positive bottom width: it has nothing to analyse.
      {"no BTMWIDTH", erase(15, 15), "    1    0", "F    8    2    0    0    0   32"},
      {"zero width", set(15, Card({{1, "BTMWIDTH"}, {11, "FEET"}, {21, "0"}})), "    1    0",
       "F    8    2    0    0    0   32"},
      {"no POOLDATA", erase(5, 5), "    1    0", "F    8    2    0    0    0   54"},
      {"blank valley floor", set(5, Card({{1, "POOLDATA"}, {11, "ELEV"}})), "    1    0",
       "F    8    2    0    0    0   54"},
      {"one profile station", erase(7, 7), "    1    0",
       "F    8    1    0    0    0   43      1.00"},
      {"ASCOORD without rows", erase(24, 24), "    1    0",
       "F    8    3    0    0    0   34      2.00"},
      // The ground the material lines form ends 5 ft above the valley floor: the simulator's
      // Error(105) stops the pass.
      {"surface above the valley floor",
       set(21, Card({{11, "0.0"},
                     {21, "1015.0"},
                     {31, "200.0"},
                     {41, "1016.0"},
                     {51, "400.0"},
                     {61, "1005.0"}})),
       "    1    0", "F    8    3    0    0    0   68   1005.00   1000.00"},
      // A valley floor above the ground's end: the ground is cut where it crosses the floor.
      {"valley floor above the surface's end",
       set(5, Card({{1, "POOLDATA"}, {11, "ELEV"}, {61, "1002.0"}})), "    0    0", nullptr},
      {"stations decreasing",
       set(24, Card({{11, "500.0"}, {21, "1008.0"}, {31, "400.0"}, {41, "998.0"}})), "    1    0",
       "F    8    3    1    0    3   35    500.00    400.00"},
      {"plasticity index", material(21, "-1"), "    1    0",
       "F    8    3    1    0    2   37     -1.00"},
      {"diameter", material(31, "0"), "    1    0", "F    8    3    1    0    3   38      0.00"},
      {"percent clay", material(41, "101"), "    1    0",
       "F    8    3    1    0    4   39    101.00"},
      {"density", material(51, "70"), "    0    1", "W    8    3    1    0    5    7     70.00"},
      {"headcut index", material(61, "200000"), "    0    1",
       "W    8    3    1    0    6    8 200000.00"},
      {"large diameter", material(31, "150"), "    0    1",
       "W    8    3    1    0    3    9    150.00"},
      {"detachment rate", material(41, "-12"), "    0    1",
       "W    8    3    1    0    4   10    -12.00"},
  };
  for (const Case& c : cases) {
    Deck deck = CleanDeck();
    c.change(deck);
    std::vector<std::string> expected{c.heading};
    if (c.line != nullptr) expected.push_back(c.line);
    EXPECT_EQ(reportLines(checkDeck(deck)), expected) << c.what;
  }
}

// The deck as the run manager hands it to the simulator: its placeholder hydrograph replaced by
// one from the dam run, without the cards the simulator never sees (the link to the dam
// listing, its time stamp and the sampling group).
std::vector<std::string> SimulatorDeck(std::vector<std::string> deck) {
  std::vector<std::string> out;
  bool sampling = false;
  for (std::size_t i = 0; i < deck.size(); ++i) {
    const std::string& l = deck[i];
    const std::string word = l.substr(0, std::min<std::size_t>(l.size(), 6));
    if (l.rfind("HYD       9", 0) == 0 && i + 2 < deck.size() && deck[i + 2] == "ENDTABLE") {
      for (const char* h : {"HYD                           Aux Hyd", "                    1.0",
                            "                    0         200       400       100       0"})
        out.push_back(h);
      i += 1;  // the placeholder's row; its ENDTABLE follows
      continue;
    }
    if (word.rfind("LHS", 0) == 0) sampling = true;
    const bool skip = sampling || word == "ORVANE" || word.rfind("MODIF", 0) == 0;
    if (sampling && l.rfind("ENDTABLE", 0) == 0) sampling = false;
    if (!skip) out.push_back(l);
  }
  return out;
}

// Every input error on which the spillway simulator stops has its finding: each change of the
// clean deck gives its finding lines, and the simulator on the same deck ends on an input error
// (status 1, its listing says which) where it runs the clean deck through (status 0).
TEST(Vettor, EachSimulatorStopHasItsFinding) {
  using Deck = std::vector<std::string>;
  const auto set = [](int card, std::string text) {
    return [card, text](Deck& d) { d[card - 1] = text; };
  };
  const auto erase = [](int first, int last) {
    return [first, last](Deck& d) { d.erase(d.begin() + first - 1, d.begin() + last); };
  };
  const auto both = [](std::function<void(Deck&)> a, std::function<void(Deck&)> b) {
    return [a, b](Deck& d) {
      b(d);
      a(d);
    };
  };
  // A value of a card changed (the card's other columns as they were).
  const auto field = [](int card, int col, std::string value) {
    return [card, col, value](Deck& d) {
      std::string& l = d[card - 1];
      if (l.size() < static_cast<std::size_t>(col + 9)) l.resize(col + 9, ' ');
      l.replace(col - 1, 10, (value + "          ").substr(0, 10));
    };
  };
  const auto profile = [](std::string row1, std::string row2) {
    return [row1, row2](Deck& d) {
      d[6] = row1;
      d[7] = row2;
    };
  };
  // The placeholder hydrograph replaced by a time-step row of the deck's own, and the link to a
  // dam run removed.
  const auto ownHydrograph = [](Deck& d) {
    d[1] = Card({{1, "HYD"}, {31, "Own inflow"}});
    d[2] = Card({{21, "1.0"}});
    std::erase_if(d, [](const std::string& l) {
      return l.rfind("ORVANE", 0) == 0 || l.rfind("MODIF", 0) == 0;
    });
  };
  const auto pts = [](std::initializer_list<std::pair<const char*, const char*>> p) {
    std::string s;
    int col = 11;
    for (const auto& [x, y] : p) {
      s = Card({{1, s}, {col, x}, {col + 10, y}});
      col += 20;
    }
    return s;
  };
  // The clean deck's ASDATA card with the tie-in station given.
  const std::string noProfileTieIn = Card({{1, "ASDATA"}, {11, "41"}, {14, "200.0"}, {41, "3.0"}});
  struct Case {
    const char* what;
    const char* stop;  // what the simulator's listing says
    std::function<void(Deck&)> change;
    std::vector<std::string> report;
  } cases[] = {
      {"profile stations out of order",
       "Error(29)",
       profile(pts({{"0.0", "1010.0"}, {"100.0", "1012.0"}, {"200.0", "1012.0"}}),
               pts({{"150.0", "1000.0"}})),
       {"    1    0", "F    8    1    2    0    1   71    200.00    150.00"}},
      {"profile of points at 0",
       "Error(30)",
       profile(pts({{"0", "0"}, {"0", "0"}}), pts({})),
       {"    1    0", "F    8    1    0    0    0   43      0.00"}},
      {"ASSPRFL profile number",
       "Error(44)",
       field(6, 11, "40"),
       {"    1    0", "F    9    0    6    0    1   69     40.00"}},
      {"negative topsoil fill depth",
       "Topsoil Fill Depth  -1.0 cannot be negative",
       field(6, 21, "-1.0"),
       {"    1    0", "F    8    2    0    0    0   90     -1.00"}},
      {"valley floor at the crest",
       "Error(111)",
       field(5, 61, "1012.0"),
       {"    1    0", "F    8    2    0    0    0   82   1012.00   1012.00"}},
      {"reach beginning before the last one's",
       "Reach Beginning stations in ASSURFACE",
       field(12, 11, "-50.0"),
       {"    1    0", "F    8    1    2    0    1   45      0.00    -50.00"}},
      {"reach ending before the last one's",
       "Reach Ending stations in ASSURFACE",
       field(12, 21, "80.0"),
       {"    1    0", "F    8    1    2    0    2   46    100.00     80.00"}},
      {"ASSURFACE without reaches",
       "Error(33)",
       erase(11, 12),
       {"    1    0", "F    8    1    0    0    0   70"}},
      {"ASDATA profile reference",
       "Error(36)",
       field(14, 11, "60"),
       {"    1    0", "F    8    2    0    0    1   31     60.00"}},
      {"ASCOORD tables out of order",
       "Error(20)",
       field(23, 11, "1"),
       {"    1    0", "F    8    3    0    0    0   72      1.00"}},
      {"ASCOORD points at 0",
       "Error(20)",
       set(24, pts({{"0", "0"}, {"0", "0"}})),
       {"    1    0", "F    8    3    0    0    0   34      2.00"}},
      {"material number of no table",
       "Error(25)",
       field(17, 11, "5"),
       {"    1    0", "F    8    3    1    0    1   73      5.00"}},
      {"exit retardance above 15",
       "Error(114)",
       field(14, 51, "20.0"),
       {"    1    0", "F    8    2    0    0    6   74     20.00"}},
      {"reach retardance above 15",
       "Error(114)",
       field(11, 31, "20.0"),
       {"    1    0", "F    8    1    1    0    3   74     20.00"}},
      {"cover factor above 1",
       "Error(113)",
       field(12, 41, "1.5"),
       {"    1    0", "F    8    1    2    0    4   75      1.50"}},
      {"negative cover factor",
       "Error(113)",
       field(12, 41, "-0.1"),
       {"    1    0", "F    8    1    2    0    4   48     -0.10"}},
      {"no tie-in without a profile",
       "Error(43)",
       erase(6, 9),
       {"    1    0", "F    8    2    0    0    0   56"}},
      {"ASSURFACE without a surface",
       "Error(122)",
       both(erase(6, 9), set(14, noProfileTieIn)),
       {"    1    0", "F    8    1    0    0    0   76"}},
      {"no surface at all",
       "Error(73)",
       both(erase(6, 13), set(14, noProfileTieIn)),
       {"    1    0", "F    8    1    0    0    0   81"}},
      {"valley floor at 0",
       "Error(46)",
       field(5, 61, "0.0"),
       {"    1    0", "F    8    2    0    0    0   54      0.00"}},
      {"no ASMATERIAL",
       "Error(125)",
       erase(16, 19),
       {"    1    0", "F    8    3    0    0    0   55"}},
      // Material 1's row gives the general fill.
      {"no ASCOORD",
       "Error(125)",
       both(erase(18, 18), erase(20, 25)),
       {"    1    0", "F    8    3    0    0    0   79"}},
      {"profile without ASSURFACE",
       "Error(127)",
       erase(10, 13),
       {"    1    0", "F    8    1    0    0    0   65"}},
      {"existing site without ASSURFACE",
       "Error(126)",
       both(erase(10, 13), field(20, 31, "Y")),
       {"    1    0", "F    8    1    0    0    0   65"}},
      {"material without properties",
       "has no row",
       erase(18, 18),
       {"    1    0", "F    8    3    0    0    0   80      2.00"}},
      // Material 1 gives the general fill; its density of 0 goes with a percent clay.
      {"density 0 with a percent clay",
       "Density value",
       field(17, 51, "0"),
       {"    1    1", "W    8    3    1    0    5    7      0.00",
        "F    8    3    1    0    5   41      0.00"}},
      // Material 2 rises from 1008 to 1025 ft while material 1 falls from 1015 to 1000 ft: at
      // station 200 (1016 ft on material 1) material 2 is at 1016.5 ft, above material 1.
      {"material lines that cross",
       "Error(98)",
       set(24, pts({{"0.0", "1008.0"}, {"400.0", "1025.0"}})),
       {"    1    0", "F    8    3    0    0    0   77      2.00      1.00    200.00"}},
      // The ground's highest point is 1016 ft.
      {"valley floor above the ground",
       "Error(101)",
       field(5, 61, "1020.0"),
       {"    1    0", "F    8    2    0    0    0   82   1020.00   1016.00"}},
      // The profile's crest ends at station 700, the ground at 400.
      {"crest beyond the ground",
       "Error(104)",
       profile(pts({{"500.0", "1010.0"}, {"600.0", "1012.0"}, {"700.0", "1012.0"}}),
               pts({{"900.0", "1000.0"}})),
       {"    1    0", "F    8    2    0    0    0   57    700.00      0.00    400.00"}},
      // Down to 1000 ft at station 300, then up again to 1001 ft.
      {"exit channel rising",
       "Error(103)",
       profile(pts({{"0.0", "1010.0"}, {"100.0", "1012.0"}, {"200.0", "1012.0"}}),
               pts({{"300.0", "1000.0"}, {"400.0", "1001.0"}})),
       {"    1    0", "F    8    1    0    0    0   83    300.00   1000.00   1001.00"}},
      // The profile stops at 1012 ft, above the valley floor at 1000 ft, and the analysis on the
      // dam run's hydrograph stops; the checker, which has not got that hydrograph, warns.
      {"profile above the valley floor",
       "Error(111)",
       profile(pts({{"0.0", "1010.0"}, {"100.0", "1012.0"}, {"200.0", "1012.0"}}),
               Card({{11, "210.0"}, {21, "1012.0"}})),
       {"    0    1", "W    8    1    0    0    0   68   1012.00   1000.00"}},
      // A deck run on its own (no link to a dam run, whose hydrograph the run manager would
      // write) with a hydrograph that has no flow.
      {"hydrograph without flow",
       "Cannot continue",
       both(ownHydrograph,
            [](Deck& d) {
              d.insert(d.begin() + 3, Card({{21, "0"}, {31, "0"}, {41, "0"}}));
            }),
       {"    1    0", "F    5    0    1    0    0   86"}},
      {"hydrograph of its time step alone",
       "Cannot continue",
       ownHydrograph,
       {"    1    0", "F    5    0    1    0    0   86"}},
      // Flows a step apart of 0 hours, or of -0.5 hours, would all fall at one time or run
      // backwards: the simulator names the field.
      {"flows without a time increment",
       "time increment in columns 21-30",
       [](Deck& d) {
         d.insert(d.begin() + 3, Card({{21, "0"}, {31, "100"}, {41, "50"}}));
       },
       {"    1    0", "F    5    0    1    0    1   67"}},
      {"negative time increment",
       "must be greater than 0 hours: '-0.5'",
       both(set(3, Card({{21, "-0.5"}})),
            [](Deck& d) {
              d.insert(d.begin() + 3, Card({{21, "0"}, {31, "100"}, {41, "50"}}));
            }),
       {"    1    0", "F    5    0    1    0    1   67"}},
      // Values the simulator would misread: a reach ending above its beginning (the stations
      // still increase from row to row), a table numbered past the material lines, a blank
      // elevation, a last point left out.
      {"reach ending above its beginning",
       "is upstream of its Beginning station",
       field(12, 11, "450.0"),
       {"    1    0", "F    8    1    2    0    2   91    450.00    400.00"}},
      {"ASCOORD material number past the tables",
       "on the ASCOORD record is outside of range",
       field(23, 11, "9"),
       {"    1    0", "F    8    3    0    0    1   72      9.00"}},
      {"profile station without its elevation",
       "of the ASSPRFL table has a station",
       field(8, 21, ""),
       {"    1    0", "F    8    1    2    0    2   44"}},
      {"ASCOORD distance without its elevation",
       "ASCOORD material  2 table has a station",
       field(24, 41, ""),
       {"    1    0", "F    8    3    1    0    4   92      2.00"}},
      {"ASCOORD last point at a negative elevation",
       "table is left out",
       field(21, 61, "-1000.0"),
       {"    1    0", "F    8    3    1    0    5   93    400.00  -1000.00"}},
      // Reaches that leave a gap or overlap (the simulator keys each reach on its end), a
      // profile point past the last one taken, a negative rooting depth, a width that is none.
      {"reach beginning past the end of the one before",
       "is not the Ending station",
       field(12, 11, "150.0"),
       {"    1    0", "F    8    1    2    0    1   47    100.00    150.00"}},
      {"reach beginning inside the one before",
       "is not the Ending station",
       field(12, 11, "50.0"),
       {"    1    0", "F    8    1    2    0    1   47    100.00     50.00"}},
      {"profile point after the last one taken",
       "of the ASSPRFL table is left out",
       set(8, pts({{"400.0", "1000.0"}, {"0", "-5.0"}})),
       {"    1    0", "F    8    1    2    0    3   95      0.00     -5.00"}},
      {"negative rooting depth",
       "cannot be negative",
       field(11, 61, "-1.5"),
       {"    1    0", "F    8    1    1    0    6   52     -1.50"}},
      {"second bottom width at 0",
       "of the BTMWIDTH record must be",
       set(15, Card({{1, "BTMWIDTH"}, {11, "FEET"}, {21, "50"}, {31, "0"}})),
       {"    1    0", "F    8    2    0    0    2   97      0.00"}},
      {"bottom width blank before a later one",
       "of the BTMWIDTH record must be",
       set(15, Card({{1, "BTMWIDTH"}, {11, "FEET"}, {21, "50"}, {41, "40"}})),
       {"    1    0", "F    8    2    0    0    2   97"}},
      // Values the simulator would replace or use as given: a tie-in station outside the
      // profile or a sign in the class letter's column before it, a negative side slope, a
      // negative width before the last one, a first reach that begins past the profile's first
      // point, a topsoil number that names no row (the row after the materials was taken).
      {"tie-in station outside the profile",
       "on the ASDATA record is outside of the",
       field(14, 11, "41 900.0"),
       {"    1    0", "F    8    2    0    0    2   98    900.00      0.00    400.00"}},
      {"minus sign in the class letter's column",
       "Column 13 of the ASDATA record holds '-'",
       field(14, 11, "41-200.0"),
       {"    1    0", "F    9    0   14    0    2   26    -200.0"}},
      {"negative side slope",
       "of the ASDATA record cannot be negative",
       field(14, 41, "-3.0"),
       {"    1    0", "F    8    2    0    0    5  100     -3.00"}},
      {"negative bottom width before the last one",
       "of the BTMWIDTH record cannot",
       set(15, Card({{1, "BTMWIDTH"}, {11, "FEET"}, {21, "-40"}, {31, "50"}})),
       {"    1    0", "F    8    2    0    0    1  101    -40.00"}},
      {"first reach beginning past the first profile point",
       "of the first ASSURFACE reach is not",
       field(11, 11, "50.0"),
       {"    1    0", "F    8    1    1    0    1   61     50.00      0.00"}},
      {"topsoil number naming no row",
       "on the ASMATERIAL record names no",
       both(
           set(16, Card({{1, "ASMATERIAL"}, {11, "4"}})),
           [](Deck& d) {
             d.insert(
                 d.begin() + 18,
                 Card(
                     {{11, "3"}, {21, "10"}, {31, "0.005"}, {41, "15"}, {51, "100"}, {61, "0.3"}}));
           }),
       {"    1    0", "F    8    3    0    0    1   58      4.00"}},
      {"unknown card after ENDRUN",
       "Control Word is invalid",
       [](Deck& d) { d.push_back("BOGUS"); },
       {"    1    0", "F    9    0   36    0    0   26     BOGUS"}},
  };
  TempDir tmp;
  const fs::path tarvo = fs::path(ORVANE_BIN_DIR) / "TarvoSim";
  WriteFile(tmp / "Clean.AS2", Joined(SimulatorDeck(CleanDeck()), "\r\n"));
  EXPECT_EQ(RunProgram(tarvo, {(tmp / "Clean.AS2").string()}, tmp.path()).status, 0);
  for (const Case& c : cases) {
    Deck deck = CleanDeck();
    c.change(deck);
    EXPECT_EQ(reportLines(checkDeck(deck)), c.report) << c.what;
    WriteFile(tmp / "Case.AS2", Joined(SimulatorDeck(deck), "\r\n"));
    EXPECT_EQ(RunProgram(tarvo, {(tmp / "Case.AS2").string()}, tmp.path()).status, 1) << c.what;
    EXPECT_NE(ReadFile(tmp / "Case.OUT").find(c.stop), std::string::npos) << c.what;
  }
}

// A blank field where the deck's writer always gives a number reads as 0, a legal value: the
// simulator runs the deck and warns, naming the field, and the checker warns on the same row.
TEST(Vettor, EachSimulatorBlankFieldWarningHasItsFinding) {
  using Deck = std::vector<std::string>;
  const auto blankField = [](int card, int col) {
    return [card, col](Deck& d) { d[card - 1].replace(col - 1, 10, std::string(10, ' ')); };
  };
  struct Case {
    const char* what;
    const char* warning;  // what the simulator's listing says
    std::function<void(Deck&)> change;
    std::vector<std::string> report;
  } cases[] = {
      {"blank percent clay",
       "Percent Clay left blank in columns 41-50",
       blankField(17, 41),
       {"    0    1", "W    8    3    1    0    4   42"}},
      {"blank vegetal cover factor",
       "Vegetal Cover Factor left blank in columns 41-50",
       blankField(11, 41),
       {"    0    1", "W    8    1    1    0    4   94"}},
      // The simulator reads a blank maintenance code as 0 and, as for any code out of 1-3,
      // warns and uses 3.
      {"blank maintenance code",
       "Maintenance Code for ASSURFACE Reach record  1",
       blankField(11, 51),
       {"    0    1", "W    8    1    1    0    5   50"}},
      {"maintenance code out of 1-3",
       "Maintenance Code for ASSURFACE Reach record  2",
       [](Deck& d) { d[11].replace(50, 10, "9         "); },
       {"    0    1", "W    8    1    2    0    5   51      9.00"}},
      // A deck's own hydrograph with a flow left blank between two flows; a blank before the
      // tail's zeros reads as meant.
      // A tie-in station inside the profile but not at its crest: the crest station is taken.
      {"tie-in station off the crest",
       "Tie-in station   100.0 on the ASDATA record is replaced by",
       [](Deck& d) { d[13].replace(10, 10, "41 100.0  "); },
       {"    0    1", "W    8    2    0    0    2   99    100.00    200.00"}},
      {"blank flow between two flows",
       "Flow left blank in columns 31-40 of",
       [](Deck& d) {
         d[1] = Card({{1, "HYD"}, {31, "Own inflow"}});
         d[2] = Card({{21, "1.0"}});
         d.insert(d.begin() + 3, Card({{21, "0"}, {41, "300"}, {51, "100"}, {61, "0"}}));
         d.insert(d.begin() + 4, Card({{21, "0"}}));
         d.insert(d.begin() + 5, Card({{21, "0"}}));
         std::erase_if(d, [](const std::string& l) {
           return l.rfind("ORVANE", 0) == 0 || l.rfind("MODIF", 0) == 0;
         });
       },
       {"    0    1", "W    5    0    2    0    2   96"}},
  };
  TempDir tmp;
  const fs::path tarvo = fs::path(ORVANE_BIN_DIR) / "TarvoSim";
  for (const Case& c : cases) {
    Deck deck = CleanDeck();
    c.change(deck);
    EXPECT_EQ(reportLines(checkDeck(deck)), c.report) << c.what;
    WriteFile(tmp / "Case.AS2", Joined(SimulatorDeck(deck), "\r\n"));
    EXPECT_EQ(RunProgram(tarvo, {(tmp / "Case.AS2").string()}, tmp.path()).status, 0) << c.what;
    EXPECT_NE(ReadFile(tmp / "Case.OUT").find(c.warning), std::string::npos) << c.what;
  }
}

TEST(Vettor, ProgramWritesTheReportBesideTheDeckWithEitherLineEnd) {
  TempDir tmp;
  for (const std::string end : {"\r\n", "\n"}) {
    const fs::path deck = tmp / "Creek.v2.AS2";
    WriteFile(deck, Joined(CleanDeck(), end));
    const auto run = RunProgram(kVettor, {deck.string()}, tmp.path());
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.output, "");
    // Named after the deck up to the last "." of its file name.
    EXPECT_EQ(ReadFile(tmp / "Creek.v2.ER1"), "    0    0\r\n");
  }
  // A finding line, with CR LF as every report.
  std::vector<std::string> faulty = CleanDeck();
  faulty.erase(faulty.begin() + 14);
  WriteFile(tmp / "Creek.AS2", Joined(faulty, "\r\n"));
  RunProgram(kVettor, {(tmp / "Creek.AS2").string()}, tmp.path());
  EXPECT_EQ(ReadFile(tmp / "Creek.ER1"), "    1    0\r\nF    8    2    0    0    0   32\r\n");
}

// A full disk (a file-size limit the report outgrows): status 2, the console says so and the
// earlier report stays as it was.
TEST(Vettor, FullDiskKeepsTheEarlierReport) {
  TempDir tmp;
  std::vector<std::string> faulty = CleanDeck();
  faulty.erase(faulty.begin() + 14);
  WriteFile(tmp / "Creek.AS2", Joined(faulty, "\r\n"));
  WriteFile(tmp / "Creek.ER1", "earlier\r\n");
  orvane::testing::ProgramRun run;
  {
    const orvane::testing::ScopedFileSizeLimit limit(20);
    run = RunProgram(kVettor, {(tmp / "Creek.AS2").string()}, tmp.path());
  }
  EXPECT_EQ(run.status, 2);
  EXPECT_EQ(run.output.rfind(" Error--cannot write", 0), 0u) << run.output;
  EXPECT_EQ(ReadFile(tmp / "Creek.ER1"), "earlier\r\n");
  EXPECT_TRUE(orvane::testing::TemporariesIn(tmp.path()).empty());
}

TEST(Vettor, RefusalsPrintOneLineAndWriteNoReport) {
  TempDir tmp;
  const auto none = RunProgram(kVettor, {}, tmp.path());
  EXPECT_EQ(none.status, 1);
  EXPECT_EQ(none.output, " Error opening file.  Check spelling.\n");
  const auto missing = RunProgram(kVettor, {(tmp / "Gone.AS1").string()}, tmp.path());
  EXPECT_EQ(missing.output, " Error opening file.  Check spelling.\n");
  EXPECT_FALSE(fs::exists(tmp / "Gone.ER1"));
  fs::create_directory(tmp / "Folder.AS1");
  const auto folder = RunProgram(kVettor, {(tmp / "Folder.AS1").string()}, tmp.path());
  EXPECT_EQ(folder.output, " Error opening file.  Check spelling.\n");
  EXPECT_FALSE(fs::exists(tmp / "Folder.ER1"));
}

TEST(Vettor, ExampleDecksHaveNoErrors) {
  TempDir tmp;
  const fs::path examples = fs::path(ORVANE_SOURCE_DIR) / "examples" / "SpillwayDecks";
  int decks = 0;
  for (const auto& entry : fs::directory_iterator(examples)) {
    const fs::path copy = tmp / entry.path().filename();
    fs::copy_file(entry.path(), copy);
    RunProgram(kVettor, {copy.string()}, tmp.path());
    const auto report = ReadLines(fs::path(copy).replace_extension(".ER1"));
    ASSERT_FALSE(report.empty()) << entry.path();
    EXPECT_EQ(report[0].substr(0, 5), "    0") << entry.path();
    for (std::size_t k = 1; k < report.size(); ++k)
      EXPECT_NE(report[k][0], 'F') << entry.path() << ": " << report[k];
    ++decks;
  }
  EXPECT_GE(decks, 5);
}

}  // namespace

namespace {

using Deck = std::vector<std::string>;

// An example deck with one change, checked by Vettor and run by TarvoSim in a folder of its own:
// the report and the simulator's exit status.
struct Judged {
  std::vector<std::string> report;
  int status;
};
Judged judgeExample(const std::string& name, const std::function<void(Deck&)>& change) {
  Deck deck = ReadLines(fs::path(ORVANE_SOURCE_DIR) / "examples/SpillwayDecks" / name);
  change(deck);
  TempDir tmp;
  std::string text;
  for (const std::string& l : deck) text += l + "\r\n";
  WriteFile(tmp / "Birch.AS1", text);
  RunProgram(kVettor, {"Birch.AS1"}, tmp.path());
  const fs::path tarvo = fs::path(ORVANE_BIN_DIR) / "TarvoSim";
  const int status = RunProgram(tarvo, {"Birch.AS1"}, tmp.path()).status;
  return {ReadLines(tmp / "Birch.ER1"), status};
}

}  // namespace

// Vettor finds what TarvoSim stops on and nothing it runs: a designed profile that stops short of
// the valley floor after coming down from its crest runs (the floor is 700.0 ft); one that ends
// at its crest gets a vertical drop to the floor, on which Birch Hollow's analysis stops and Cedar
// Creek's and Sandy Fork's run; a deck without GO,HYD analyses nothing (exit status 1), nor one
// without a bottom width (exit status 1, as the simulator says it has nothing to analyse); flows
// without a positive time increment stop the run.
TEST(Vettor, FollowsTheSpillwaySimulatorOnTheExampleDecks) {
  const auto lastPoint = [](const char* elevation) {
    return [=](Deck& d) {
      for (std::string& l : d)
        if (l.rfind("          200.0     718.0     560.0", 0) == 0) l.replace(60, 10, elevation);
    };
  };
  const auto dropCard = [](std::string word) -> std::function<void(Deck&)> {
    return [word](Deck& d) {
      for (std::size_t k = 0; k < d.size(); ++k)
        if (d[k].rfind(word, 0) == 0) d.erase(d.begin() + static_cast<long>(k));
    };
  };
  // The first row of the hydrograph table with its time increment.
  const auto timeStep = [](const char* step) {
    return [=](Deck& d) { d[2].replace(20, 10, step); };
  };
  const auto dropLine = [](long line) { return [=](Deck& d) { d.erase(d.begin() + line - 1); }; };
  const char* birch = "BirchHollow.AS1";
  const struct {
    const char* deck;
    const char* what;
    std::function<void(Deck&)> change;
    std::vector<std::string> report;
    int status;
  } cases[] = {
      {birch, "as it is", [](Deck&) {}, {"    0    0"}, 0},
      {birch, "last point 5 ft above the floor", lastPoint("705.0     "), {"    0    0"}, 0},
      {birch, "last point 7 ft above the floor", lastPoint("707.0     "), {"    0    0"}, 0},
      // (Its tie-in station 200.0 is left out with the profile's points past 110.0.)
      {birch,
       "profile ends at its crest",
       [=](Deck& d) {
         dropLine(12)(d);
         for (std::string& l : d)
           if (l.rfind("ASDATA", 0) == 0) l.replace(13, 7, std::string(7, ' '));
       },
       {"    1    0", "F    8    1    0    0    0   68    718.00    700.00"},
       1},
      {"CedarCreek.AS1", "profile ends at its crest", dropLine(14), {"    0    0"}, 0},
      {"SandyFork.AS1", "profile ends at its crest", dropLine(14), {"    0    0"}, 0},
      {birch,
       "no GO,HYD",
       [](Deck& d) { std::erase_if(d, [](auto& l) { return l.rfind("GO,HYD", 0) == 0; }); },
       {"    1    0", "F    9    0    0    0    0   88"},
       1},
      {birch,
       "no bottom width",
       dropCard("BTMWIDTH"),
       {"    1    0", "F    8    2    0    0    0   32"},
       1},
      // The simulator reads a comment inside the hydrograph as a row of five flows of 0.
      {birch,
       "comment inside the hydrograph",
       [](Deck& d) { d.insert(d.begin() + 4, "*         note"); },
       {"    0    1", "W    9    0    5    0    0   89         *"},
       0},
      {birch,
       "time increment blank",
       timeStep("          "),
       {"    1    0", "F    5    0    1    0    1   67"},
       1},
      {birch,
       "time increment 0",
       timeStep("0.0       "),
       {"    1    0", "F    5    0    1    0    1   67"},
       1},
      {birch,
       "time increment -0.5",
       timeStep("-0.5      "),
       {"    1    0", "F    5    0    1    0    1   67"},
       1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.deck) + ": " + c.what);
    const Judged j = judgeExample(c.deck, c.change);
    EXPECT_EQ(j.report, c.report);
    EXPECT_EQ(j.status, c.status);
  }
}
