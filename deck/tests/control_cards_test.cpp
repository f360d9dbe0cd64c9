#include "deck/control_cards.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "sim/common/text_lines.h"

namespace orvane::deck {
namespace {

// The same lines with each kind of line end, and without a final one.
std::vector<std::pair<std::string, std::string>> Texts(const std::vector<std::string>& lines) {
  std::vector<std::pair<std::string, std::string>> out;
  for (const char* end : {"\r\n", "\n", "\r"}) {
    std::string t;
    for (const std::string& l : lines) t += l + end;
    out.push_back({end, t});
    out.push_back(
        {std::string(end) + ", no final line end", t.substr(0, t.size() - 1 - (end[1] ? 1 : 0))});
  }
  return out;
}

using K = RunTextCard::Kind;

// Each kind of card with its fields; the same cards whatever the line ends, the scan ending at
// the first blank line.
TEST(ReadRunText, CardsAndFieldsByLineEnd) {
  const std::vector<std::string> lines = {
      "  TARVO               Maple spillway   ",  // first line: spaces around it dropped
      "SAVMOV    0",
      "STRUCTURE NAME1",
      "/*/ STR comment",
      "/*/ XYZ comment",
      "SAVMOV              2",
      "SAVMOV               \t3\t",  // tabs around the number are blanks
      "ADDMOV    1 0",               // blanks inside are taken out: 10
      "ADDMOV",                      // cut short: no field
      "ADDMOV    x5",
      "SAVMOV              -1",
      "SAVMOV    31",
      "ORVANE    1",
      "   ",
      "SAVMOV              9",  // after the blank line: not read
  };
  for (const auto& [what, text] : Texts(lines)) {
    const std::vector<RunTextCard> c = ReadRunText(text);
    ASSERT_EQ(c.size(), 13u) << what;
    EXPECT_EQ(c[0].kind, K::Job) << what;
    EXPECT_EQ(c[0].text, "TARVO               Maple spillway") << what;
    EXPECT_EQ(c[0].projectId, "Maple spillway") << what;
    EXPECT_EQ(c[1].kind, K::StartElements) << what;
    EXPECT_EQ(c[2].kind, K::Other) << what;
    EXPECT_EQ(c[2].text, "STRUCTURE NAME1") << what;
    EXPECT_EQ(c[3].kind, K::Comment) << what;
    EXPECT_EQ(c[3].marker, "STR") << what;
    EXPECT_EQ(c[4].marker, "XYZ") << what;
    EXPECT_EQ(c[5].kind, K::SaveMove) << what;
    EXPECT_EQ(c[5].element, 2) << what;
    EXPECT_EQ(c[6].element, 3) << what;
    EXPECT_EQ(c[7].kind, K::AddMove) << what;
    EXPECT_EQ(c[7].element, 10) << what;
    EXPECT_TRUE(c[8].elementBlank) << what;
    EXPECT_FALSE(c[8].element) << what;
    EXPECT_FALSE(c[9].elementBlank) << what;  // not a number: neither blank nor a number
    EXPECT_FALSE(c[9].element) << what;
    EXPECT_EQ(c[10].element, -1) << what;  // a whole int; the range is the caller's
    EXPECT_EQ(c[11].kind, K::ResetBlock) << what;
    EXPECT_EQ(c[12].kind, K::Header) << what;
  }
}

TEST(ReadRunText, JobCardsAndEdges) {
  struct Case {
    std::string text;
    std::size_t cards;
    std::optional<std::string> projectId;
  };
  const std::vector<Case> cases = {
      {"VEXA      ", 1, std::nullopt},       // ten characters: no ID
      {"PELT2      x", 1, std::string("")},  // longer, but short of column 21
      {"TARVO" + std::string(15, ' ') + std::string(55, 'W'), 1, std::string(50, 'W')},
      {"", 0, std::nullopt},
      {"\r\nTARVO", 0, std::nullopt},  // a blank first line ends the text at once
  };
  for (const Case& c : cases) {
    const std::vector<RunTextCard> cards = ReadRunText(c.text);
    ASSERT_EQ(cards.size(), c.cards) << c.text;
    if (c.cards) {
      EXPECT_EQ(cards[0].projectId, c.projectId) << c.text;
    }
  }
}

// The dam section of SampleDam's control file, checked against the file by hand: the crest
// profile's lowest elevation is 125.0 over the valley floor 100.0, a 25 ft dam.
TEST(ReadDamSectionCards, SampleDam) {
  std::string text;
  {
    FILE* f = std::fopen(ORVANE_SOURCE_DIR "/examples/SampleDam/SampleDam.OVC", "rb");
    ASSERT_NE(f, nullptr);
    char buf[4096];
    for (std::size_t n; (n = std::fread(buf, 1, sizeof buf, f)) > 0;) text.append(buf, n);
    std::fclose(f);
  }
  const DamSectionCards d = ReadDamSectionCards(simc::splitLines(text));
  EXPECT_EQ(d.crestElevation, 125.0);
  EXPECT_EQ(d.valleyFloor, 100.0);
  EXPECT_EQ(d.crestWidth, 14.0);
  EXPECT_EQ(d.upstreamSlope, 3.0);
  EXPECT_EQ(d.downstreamSlope, 3.0);
}

TEST(ReadDamSectionCards, FieldsByLineEnd) {
  const std::vector<std::string> lines = {
      "UPSTREAM\t  2.5",  // tab after the control word
      "CRESTPRFL",
      "          0.0       131.0",
      "          40.0      0.0",        // zero: not an elevation
      "          90.0      x",          // no number
      "          100.0     \t128.5\t",  // tabs around the value
      "ENDTABLE\t",
      "DAMCREST  \t1,200.5\t",  // group separator, tabs around the value
      "STROUTE   115.0",        // cut short of its field: 0
      "",
      "DWNSTREAM abc",  // no number: 0
  };
  for (const auto& [what, text] : Texts(lines)) {
    const DamSectionCards d = ReadDamSectionCards(simc::splitLines(text));
    EXPECT_EQ(d.upstreamSlope, 2.5) << what;
    EXPECT_EQ(d.crestElevation, 128.5) << what;
    EXPECT_EQ(d.crestWidth, 1200.5) << what;
    EXPECT_EQ(d.valleyFloor, 0.0) << what;
    EXPECT_EQ(d.downstreamSlope, 0.0) << what;
  }
}

TEST(ReadDamSectionCards, AbsentAndCutShortCards) {
  struct Case {
    const char* what;
    std::vector<std::string> lines;
    std::optional<double> upstream, crest;
  };
  const std::vector<Case> cases = {
      {"no cards", {"ORVANE    1"}, std::nullopt, std::nullopt},
      {"UPSTREAM of ten characters", {"UPSTREAM  "}, std::nullopt, std::nullopt},
      {"a table cut by the end of the file",
       {"CRESTPRFL", "          0.0       131.0", "          9.0       127.0"},
       std::nullopt,
       127.0},
      {"a table without a positive elevation", {"CRESTPRFL", "ENDTABLE"}, std::nullopt, 0.0},
      {"the last card counts",
       {"UPSTREAM  2", "CRESTPRFL", "          0.0       131.0", "ENDTABLE", "UPSTREAM  4",
        "CRESTPRFL", "          0.0       140.0", "ENDTABLE"},
       4.0,
       140.0},
      // As the simulator reads a table that lacks its ENDTABLE: the next record ends it.
      {"an UPSTREAM card ends a table without its ENDTABLE",
       {"CRESTPRFL", "          0.0       131.0", "UPSTREAM  2         120.0", "DAMCREST  9"},
       2.0,
       131.0},
  };
  for (const Case& c : cases) {
    const DamSectionCards d = ReadDamSectionCards(c.lines);
    EXPECT_EQ(d.upstreamSlope, c.upstream) << c.what;
    EXPECT_EQ(d.crestElevation, c.crest) << c.what;
  }
}

}  // namespace
}  // namespace orvane::deck
