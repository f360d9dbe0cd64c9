// The cards the runs read: the hydrograph card and table, the main deck sorted around it, the
// spillway analysis cards, the headcut model card and a spillway deck's run values.
#include "deck/run_cards.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "deck/cards.h"
#include "sim/common/text_lines.h"

namespace orvane::deck {
namespace {

// A card of ten-column fields; the last one as it stands.
std::string Card(const std::vector<std::string>& fields) {
  std::string card;
  for (std::size_t k = 0; k + 1 < fields.size(); ++k) card += Fit(fields[k], 10);
  return card + fields.back();
}

// The lines joined with each line end the readers meet, the last line with and without one.
std::vector<std::string> WithEveryLineEnd(const std::vector<std::string>& lines) {
  std::vector<std::string> texts;
  for (const char* end : {"\r\n", "\n", "\r"}) {
    std::string text;
    for (const std::string& l : lines) text += l + end;
    texts.push_back(text);
    texts.push_back(text.substr(0, text.size() - std::string(end).size()));
  }
  return texts;
}

TEST(RunCards, NumberRulesWithoutCommas) {
  struct Case {
    std::string text;
    std::optional<double> field;  // FieldNumberWithoutCommas
    double leading;               // LeadingNumberWithoutCommas
  };
  const std::vector<Case> cases = {
      {"1,000", 1000, 1000},
      {" \t1,000.5\t ", 1000.5, 1000.5},
      {",", std::nullopt, 0},
      {" , ", std::nullopt, 0},
      {"", std::nullopt, 0},
      {"1 000", std::nullopt, 1000},  // the leading-number rule skips inner blanks
      {"3x", std::nullopt, 3},
      {"x", std::nullopt, 0},
      {"2E3", 2000, 2000},
      {"1D3", std::nullopt, 1000},
      {"inf", std::nullopt, 0},
      {"-1,5", -15, -15},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(FieldNumberWithoutCommas(c.text), c.field);
    EXPECT_EQ(LeadingNumberWithoutCommas(c.text), c.leading);
  }
}

TEST(RunCards, HydrographCard) {
  const HydrographCard full = ReadHydrographCard(Card({"HYD", "Storm 1", "\t0.25\t", "1,5", "1C"}));
  EXPECT_TRUE(full.settleStep);
  EXPECT_TRUE(full.evenTable);
  EXPECT_FALSE(full.resample);
  EXPECT_EQ(full.titleColumns, "Storm 1   ");
  EXPECT_EQ(full.startColumns, "1,5       ");
  EXPECT_EQ(full.stepText, "0.25");
  EXPECT_EQ(full.step, 0.25);
  EXPECT_EQ(full.evenStep, 0.25);
  EXPECT_EQ(full.evenStart, 15);

  // A card that ends inside or before a field: the field is what the card holds, or empty.
  const HydrographCard shortCard = ReadHydrographCard(Card({"HYD", "T", "0.5"}));
  EXPECT_EQ(shortCard.titleColumns, "T         ");
  EXPECT_EQ(shortCard.stepText, "0.5");
  EXPECT_EQ(shortCard.startColumns, "");
  EXPECT_EQ(shortCard.evenStart, 0);
  EXPECT_FALSE(shortCard.settleStep || shortCard.resample || shortCard.evenTable);

  const HydrographCard blank = ReadHydrographCard(Card({"HYD", "T", "", "", "0V"}));
  EXPECT_TRUE(blank.resample);
  EXPECT_EQ(blank.stepText, "");
  EXPECT_EQ(blank.step, std::nullopt);

  const HydrographCard word = ReadHydrographCard(Card({"HYD", "T", "half"}));
  EXPECT_EQ(word.stepText, "half");
  EXPECT_EQ(word.step, std::nullopt);
  EXPECT_EQ(word.evenStep, 0);
}

TEST(RunCards, EvenHydrographTable) {
  // Start 1 h, step 0.5 h: the times are 1, 1.5, 2, ... whatever the line ends.
  const std::vector<std::string> lines = {
      Card({"HYD", "T", "0.5", "1.0", "0C"}),
      Card({"", "", "1,000", "\t2\t", "", "3x"}),  // a blank field is passed over
      std::string(25, ' '),                        // blank fields only: no flows
      Card({"", "", "", "4"}),
      "ENDTABLE\t",  // a tab after the word still ends the table
      "                    99",
  };
  for (const std::string& text : WithEveryLineEnd(lines)) {
    SCOPED_TRACE(text);
    const HydrographTable t = ReadHydrographTable(text);
    EXPECT_EQ(t.flows, (std::vector<double>{1000, 2, 3, 4}));
    EXPECT_EQ(t.times, (std::vector<double>{1, 1.5, 2, 2.5}));
    EXPECT_FALSE(t.misread);
  }
  // An empty line ends the table too; the lines as given read as the text does.
  const std::vector<std::string> empty = {Card({"HYD", "T", "1", "0", "0C"}), Card({"", "", "5"}),
                                          "", Card({"", "", "6"})};
  EXPECT_EQ(ReadHydrographTable(empty).flows, (std::vector<double>{5}));
  // Commas around an inner blank leave a field that reads as 0; a field of commas alone is none.
  EXPECT_EQ(ReadHydrographTable(std::vector<std::string>{Card({"HYD", "T", "1", "0", "0C"}),
                                                         Card({"", "", " ,", ", ,", "7"})})
                .flows,
            (std::vector<double>{0, 7}));
  // At most 5000 ordinates, counted flow by flow.
  std::vector<std::string> big = {Card({"HYD", "T", "1", "0", "0C"})};
  for (int r = 0; r < 1001; ++r)
    big.push_back(std::string(20, ' ') + "1         2         3         4         5");
  const HydrographTable capped = ReadHydrographTable(big);
  EXPECT_EQ(capped.flows.size(), kMostHydrographOrdinates);
  EXPECT_EQ(capped.times.back(), 4999);
}

TEST(RunCards, OneOrdinateARowTable) {
  const std::vector<std::string> lines = {
      Card({"HYD", "T", "1", "", "1V"}),
      Card({"", "0", "5"}),
      Card({"", "\t1,000\t", "7.5"}),
      "\tENDTABLE" + std::string(16, ' '),  // a row-long card, yet the table's end
      "          3         9",
  };
  for (const std::string& text : WithEveryLineEnd(lines)) {
    SCOPED_TRACE(text);
    const HydrographTable t = ReadHydrographTable(text);
    EXPECT_EQ(t.times, (std::vector<double>{0, 1000}));
    EXPECT_EQ(t.flows, (std::vector<double>{5, 7.5}));
    EXPECT_FALSE(t.misread);
  }
  struct Case {
    std::string row;
    std::size_t ordinates;
    std::optional<HydrographTable::Misread> misread;
  };
  const std::vector<Case> cases = {
      {"          2         8", 3, std::nullopt},
      {"                    ", 1, std::nullopt},  // 20 columns: the table ends
      {"          2", 1, std::nullopt},           // shorter than the flow field: ends too
      {"                    8", 1, HydrographTable::Misread{false, ""}},  // blank time
      {"          2         ", 1, std::nullopt},  // 20 columns, flow field not reached
      {"          2          ", 1, HydrographTable::Misread{true, ""}},     // blank flow
      {"          2,x       8", 1, HydrographTable::Misread{false, "2x"}},  // not a number
      {"          2         \t8 m", 1, HydrographTable::Misread{true, "8 m"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.row);
    const HydrographTable t = ReadHydrographTable("HYD       T         1\n          1         4\n" +
                                                  c.row + "\n          3         9\n");
    EXPECT_EQ(t.flows.size(), c.ordinates);
    ASSERT_EQ(t.misread.has_value(), c.misread.has_value());
    if (c.misread) {
      EXPECT_EQ(t.misread->flow, c.misread->flow);
      EXPECT_EQ(t.misread->text, c.misread->text);
    }
  }
}

TEST(RunCards, ControlDeckAroundItsHydrograph) {
  const std::vector<std::string> lines = {
      "ORVANE    Dam",
      Card({"OPTION", "SIMPLE", "EARTH", "", "DRAWDOWN\t"}),
      Card({"HYD", "T", "0.5", "", "0C"}),
      Card({"", "", "1", "2"}),
      "ENDTABLE \t",  // blanks after the word still end the table
      "ENDRUN",
      "VEXA      Spillway  1",
      Card({"OPTION", "", "", "", "NOBA"}),
      Card({"HYD", "S", "1", "", "1V"}),
      "ENDTABLE",
  };
  for (const std::string& text : WithEveryLineEnd(lines)) {
    SCOPED_TRACE(text);
    const RunControlDeck d = ReadRunControlDeck(simc::splitLines(text));
    EXPECT_EQ(d.before, (std::vector<std::string>{lines[0], lines[1]}));
    EXPECT_EQ(d.table, (std::vector<std::string>{lines[2], lines[3], lines[4]}));
    EXPECT_EQ(d.after.size(), 5u);
    EXPECT_TRUE(d.drawdown);     // the spillway deck's OPTION card is not the main deck's
    EXPECT_FALSE(d.settleStep);  // nor is its hydrograph card
    EXPECT_FALSE(d.resample);
    EXPECT_EQ(d.hydrograph.flows, (std::vector<double>{1, 2}));
  }
  // A second hydrograph card of the main deck sets the flags; without "ENDTABLE" the table
  // runs to the end; no hydrograph card leaves every line before it.
  const RunControlDeck two = ReadRunControlDeck(
      {Card({"HYD", "A", "1"}), Card({"", "0", "1"}), Card({"HYD", "B", "1", "0", "1V"})});
  EXPECT_TRUE(two.settleStep && two.resample);
  EXPECT_EQ(two.table.size(), 3u);
  EXPECT_EQ(two.hydrograph.card.titleColumns, "A         ");
  const RunControlDeck none = ReadRunControlDeck({"ORVANE", "OPTION"});
  EXPECT_EQ(none.before.size(), 2u);
  EXPECT_TRUE(none.table.empty());
  EXPECT_FALSE(none.drawdown);
}

TEST(RunCards, SpillwayAnalyses) {
  struct Case {
    std::string card;
    int spillway;  // 0: nothing noted
    std::string name;
    bool stability, rating;
  };
  const std::string pad19(19, ' ');
  const std::vector<Case> cases = {
      {"ASSURFACE 1NAME     " + pad19, 0, "", false, false},  // 39 columns: no analysis column
      {"ASSURFACE 1NAME     " + pad19 + "2", 1, "NAME", true, false},
      {"ASSURFACE 1\tNAME\t   " + pad19 + "2", 1, "NAME", true, false},
      {"ASSURFACE 2NAME     " + pad19 + "1", 2, "NAME", false, false},
      {"ASSURFACE 4NAME     " + pad19 + "2", 0, "", false, false},
      {"ASSURFACE  NAME     " + pad19 + "2", 0, "", false, false},
      {"ASRATING  3ROCK     2", 3, "ROCK", true, true},
      {"ASRATING  3ROCK     0", 3, "ROCK", false, false},
      {"ASRATING  3ROCK", 0, "", false, false},
      {"ASRATING  3", 0, "", false, false},
  };
  for (const Case& c : cases) {
    for (const std::string& text : WithEveryLineEnd({c.card, "ENDRUN", c.card})) {
      SCOPED_TRACE(text);
      const auto read = ReadSpillwayAnalyses(text);
      for (int i = 0; i < 3; ++i) {
        const bool here = c.spillway == i + 1;
        EXPECT_EQ(read[i].name, here ? c.name : "");
        EXPECT_EQ(read[i].stability, here && c.stability);
        EXPECT_EQ(read[i].rating, here && c.rating);
      }
    }
  }
}

TEST(RunCards, HeadcutModelCard) {
  const HeadcutModelCard c = ReadHeadcutModelCard(Card({"HCMODEL", "1", "\t120\t", "", "0.5"}));
  EXPECT_EQ(c.Field(1), "1");
  EXPECT_EQ(c.Field(2), "120");
  EXPECT_EQ(c.Field(3), "");
  EXPECT_EQ(c.Field(4), "0.5");
  EXPECT_EQ(c.Field(5), "");  // the card ends before it
  EXPECT_EQ(c.Field(7), "");
}

TEST(RunCards, SpillwayRunDeck) {
  const std::vector<std::string> lines = {
      Card({"VEXA", "Spill", "2", "", "", "", "", "L8"}),
      Card({"ORVANE", "2.7", "\tRUN1.OUT\t"}),
      "MODIFIED  \t6/1/2026 10:00:00.1234567 ",
      Card({"BTMWIDTH", "FT", "10"}),
      "HYD       T",
      "ENDTABLE",
      "SAVMOV    31",
      Card({"BTMWIDTH", "M", "20", "\t30\t", "", "40"}),
      Card({"ASCREST", "FT", "100", "101", "102", "103", "104"}),
      Card({"BTMWIDTH", "CM", "50", "60", "70"}),
      "ENDRUN",
  };
  for (const std::string& text : WithEveryLineEnd(lines)) {
    SCOPED_TRACE(text);
    const SpillwayRunDeck d = ReadSpillwayRunDeck(simc::splitLines(text));
    EXPECT_EQ(d.spillway, 2);
    EXPECT_EQ(d.listing, "RUN1.OUT");
    EXPECT_EQ(d.modified, "6/1/2026 10:00:00.1234567");
    EXPECT_EQ(d.hydrographLine, 4u);
    EXPECT_TRUE(d.cleanListing);
    EXPECT_TRUE(d.padSummary);
    // The widths after the marker, five at most over its cards; every card is counted.
    EXPECT_EQ(d.widths.cards, 3);
    EXPECT_EQ(d.widths.lastLine, 9u);
    EXPECT_EQ(d.widths.values, (std::vector<std::string>{"20", "30", "40", "50", "60"}));
    EXPECT_EQ(d.widths.firstField, "CM");
    EXPECT_EQ(d.crests.cards, 1);
    EXPECT_EQ(d.crests.values.size(), 5u);
    EXPECT_EQ(d.crests.firstField, "FT");
  }
  // The ORVANE card's spillway: the field rule, the whole part, 0 below 1 or for no number; a
  // card of 20 columns or fewer is passed over.
  struct Case {
    std::string field;
    int spillway;
  };
  for (const Case& c : std::vector<Case>{
           {"3", 3}, {"\t1\t", 1}, {"0.5", 0}, {"-2", 0}, {"x", 0}, {"", 0}, {"1e9", 1000000000}}) {
    SCOPED_TRACE(c.field);
    EXPECT_EQ(ReadSpillwayRunDeck({"ORVANE    " + Fit(c.field, 10) + "R.OUT"}).spillway,
              c.spillway);
  }
  EXPECT_EQ(ReadSpillwayRunDeck({"ORVANE    2         "}).spillway, 0);
  // Without a marker every card gives values; a header without its columns asks for nothing.
  const SpillwayRunDeck plain =
      ReadSpillwayRunDeck({"TARVO     X", "ASCREST   FT        \t", "ASCREST   FT        7"});
  EXPECT_FALSE(plain.cleanListing || plain.padSummary);
  EXPECT_EQ(plain.crests.values, (std::vector<std::string>{"7"}));
  EXPECT_EQ(plain.crests.lastLine, 2u);
  EXPECT_FALSE(plain.widths.lastLine);
  EXPECT_FALSE(plain.hydrographLine);
}

}  // namespace
}  // namespace orvane::deck
