/*
 * Runs ReadSpillwayDeckTables over decks built in memory and checks the scalars and typed sections
 * it returns. The first test feeds one deck through several line-end forms and expects identical
 * results. The second walks a table of small decks for blank, cut and oddly headed input. Sections
 * are a variant, so each check names the expected type with std::get, which throws if the section
 * holds another one.
 */
#include "deck/deck_tables.h"

#include <gtest/gtest.h>

#include "testsupport/testsupport.h"

#include <string>
#include <variant>
#include <vector>

namespace orvane::deck {
namespace {

using orvane::testing::CardOf;

// Puts the end after the last card too, so a text without a final line end has to be cut from the
// result.
std::string Join(const std::vector<std::string>& cards, const std::string& end) {
  std::string t;
  for (const std::string& c : cards) t += c + end;
  return t;
}

// Twelve entries give eleven cards, because the blank one isn't counted. Card indexes start at 0:
// VEXA is 0, ASSPRFL 1 and ASCOORD 2, the value expected in the boundary table's card member.
const std::vector<std::string> kDeck = {
    "VEXA                Mill Run auxiliary",
    CardOf("ASSPRFL", {"", "1.5"}),
    CardOf("ASCOORD", {"1", "Clay", "", "150.0"}),
    CardOf("", {"0.0", "100.0", "50.0", "101.0"}),
    "   ",  // blanks only: no card
    CardOf("ENDTABLE", {}),
    CardOf("ASMATERIAL", {}),
    CardOf("", {"1", "", "", "", "", "0.5"}),
    CardOf("", {"2"}),
    CardOf("ENDTABLE", {}),
    CardOf("MORDU", {"90.0", "0.5", "-0.7"}),
    CardOf("ASEXIT", {"", "", "2.5"}),
};

TEST(SpillwayDeckTables, LineEndsAndByteOrderMarkGiveTheSameTables) {
  // The last text drops its final two characters, "\r\n", so the ASEXIT card ends with the text
  // and must still be read.
  for (const std::string& text : {Join(kDeck, "\r\n"), Join(kDeck, "\n"), Join(kDeck, "\r"),
                                  "\xEF\xBB\xBF" + Join(kDeck, "\r\n"),
                                  Join(kDeck, "\r\n").substr(0, Join(kDeck, "\r\n").size() - 2)}) {
    const SpillwayDeckTables d = ReadSpillwayDeckTables(text);
    ASSERT_EQ(d.cards.size(), 11u);
    EXPECT_EQ(d.identifier, "Mill Run auxiliary");
    EXPECT_EQ(d.coordinateCards, 1);
    // Stops the test before the sections are indexed, since indexing past the end of a vector is
    // undefined.
    ASSERT_EQ(d.sections.size(), 3u);
    const auto& t = std::get<BoundaryTable>(d.sections[0]);
    EXPECT_EQ(t.card, 2u);
    EXPECT_EQ(t.material, "1");
    EXPECT_EQ(t.description, "Clay");
    ASSERT_EQ(t.rows.size(), 1u);
    EXPECT_EQ(t.rows[0].fields[0], "0.0");
    EXPECT_EQ(t.rows[0].fields[3], "101.0");
    EXPECT_FALSE(t.rows[0].fields[4].has_value());  // the card ends before column 51
    const auto& m = std::get<MaterialBlock>(d.sections[1]);
    ASSERT_EQ(m.rows.size(), 2u);
    EXPECT_EQ(m.rows[0].headcutIndex, "0.5");
    EXPECT_EQ(m.rows[1].material, "2");
    EXPECT_FALSE(m.rows[1].headcutIndex.has_value());
    const auto& u = std::get<MorduCard>(d.sections[2]);
    EXPECT_EQ(u.texts[2], "-0.7");
    EXPECT_FALSE(u.texts[3].has_value());
    EXPECT_EQ(d.barrierStation, "150.0");
    // ASSPRFL's 1.5 stays in profileTopsoilDepth even though ASEXIT later sets topsoilDepthText to
    // 2.5.
    EXPECT_EQ(d.profileTopsoilDepth, "1.5");
    EXPECT_EQ(d.topsoilDepthText, "2.5");  // the last card decides
  }
}

TEST(SpillwayDeckTables, BlanksCutFilesAndCardHeads) {
  struct Case {
    const char* name;
    std::string text;
    // For both optionals, nullopt and "" are different results: an empty file has no identifier, a
    // blank first line has an empty one. Likewise a deck without a coordinate head has no barrier,
    // while a head with that field blank gives "".
    std::optional<std::string> identifier, barrier;
    std::string topsoil;
    std::size_t sections, rows;  // rows of the first table
  };
  const Case cases[] = {
      {"empty file", "", std::nullopt, std::nullopt, "", 0, 0},
      // The identifier is that of the first line, even a blank one.
      {"blank first line", "\r\n" + CardOf("VEXA", {"", "Name"}) + "\r\n", "", std::nullopt, "", 0,
       0},
      {"short first line", "VEXA\r\n", "", std::nullopt, "", 0, 0},
      // A table cut off before its ENDTABLE ends with the text.
      {"cut table",
       CardOf("ASCOORD", {"3"}) + "\r\n" + CardOf("", {"1", "2"}) + "\r\n" + "          3", "", "",
       "", 1, 2},
      // Only the first coordinate head counts for the barrier, by its first 7 characters.
      {"barrier head",
       CardOf("ASCOORDX", {"1", "", "", "75"}) + "\n" + CardOf("ASCOORD", {"2", "", "", "80"}),
       "75", "75", "", 1, 0},
      {"structure empties the topsoil",
       CardOf("ASSPRFL", {"", "1.5"}) + "\n" + CardOf("STRUCTURE", {}) + "\n", "1.5", std::nullopt,
       "", 0, 0},
  };
  for (const Case& c : cases) {
    const SpillwayDeckTables d = ReadSpillwayDeckTables(c.text);
    EXPECT_EQ(d.identifier, c.identifier) << c.name;
    EXPECT_EQ(d.barrierStation, c.barrier) << c.name;
    EXPECT_EQ(d.topsoilDepthText, c.topsoil) << c.name;
    // A failed ASSERT leaves the whole test function, so the remaining cases don't run.
    ASSERT_EQ(d.sections.size(), c.sections) << c.name;
    if (c.sections > 0) {
      EXPECT_EQ(std::get<BoundaryTable>(d.sections[0]).rows.size(), c.rows) << c.name;
    }
  }
}

}  // namespace
}  // namespace orvane::deck
