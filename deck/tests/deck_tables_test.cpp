#include "deck/deck_tables.h"

#include <gtest/gtest.h>

#include <string>
#include <variant>
#include <vector>

namespace orvane::deck {
namespace {

// A card of fields: the control word in columns 1-10, then 10-column fields.
std::string Card(const std::string& word, std::initializer_list<std::string> fields) {
  std::string c = word;
  c.resize(10, ' ');
  for (const std::string& f : fields) {
    std::string g = f;
    g.resize(10, ' ');
    c += g;
  }
  while (!c.empty() && c.back() == ' ') c.pop_back();
  return c;
}

std::string Join(const std::vector<std::string>& cards, const std::string& end) {
  std::string t;
  for (const std::string& c : cards) t += c + end;
  return t;
}

const std::vector<std::string> kDeck = {
    "VEXA                Mill Run auxiliary",
    Card("ASSPRFL", {"", "1.5"}),
    Card("ASCOORD", {"1", "Clay", "", "150.0"}),
    Card("", {"0.0", "100.0", "50.0", "101.0"}),
    "   ",  // blanks only: no card
    Card("ENDTABLE", {}),
    Card("ASMATERIAL", {}),
    Card("", {"1", "", "", "", "", "0.5"}),
    Card("", {"2"}),
    Card("ENDTABLE", {}),
    Card("MORDU", {"90.0", "0.5", "-0.7"}),
    Card("ASEXIT", {"", "", "2.5"}),
};

TEST(SpillwayDeckTables, LineEndsAndByteOrderMarkGiveTheSameTables) {
  for (const std::string& text : {Join(kDeck, "\r\n"), Join(kDeck, "\n"), Join(kDeck, "\r"),
                                  "\xEF\xBB\xBF" + Join(kDeck, "\r\n"),
                                  Join(kDeck, "\r\n").substr(0, Join(kDeck, "\r\n").size() - 2)}) {
    const SpillwayDeckTables d = ReadSpillwayDeckTables(text);
    ASSERT_EQ(d.cards.size(), 11u);
    EXPECT_EQ(d.identifier, "Mill Run auxiliary");
    EXPECT_EQ(d.coordinateCards, 1);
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
    EXPECT_EQ(d.profileTopsoilDepth, "1.5");
    EXPECT_EQ(d.topsoilDepthText, "2.5");  // the last card decides
  }
}

TEST(SpillwayDeckTables, BlanksCutFilesAndCardHeads) {
  struct Case {
    const char* name;
    std::string text;
    std::optional<std::string> identifier, barrier;
    std::string topsoil;
    std::size_t sections, rows;  // rows of the first table
  };
  const Case cases[] = {
      {"empty file", "", std::nullopt, std::nullopt, "", 0, 0},
      // The identifier is that of the first line, even a blank one.
      {"blank first line", "\r\n" + Card("VEXA", {"", "Name"}) + "\r\n", "", std::nullopt, "", 0,
       0},
      {"short first line", "VEXA\r\n", "", std::nullopt, "", 0, 0},
      // A table cut off before its ENDTABLE ends with the text.
      {"cut table", Card("ASCOORD", {"3"}) + "\r\n" + Card("", {"1", "2"}) + "\r\n" + "          3",
       "", "", "", 1, 2},
      // Only the first coordinate head counts for the barrier, by its first 7 characters.
      {"barrier head",
       Card("ASCOORDX", {"1", "", "", "75"}) + "\n" + Card("ASCOORD", {"2", "", "", "80"}), "75",
       "75", "", 1, 0},
      {"structure empties the topsoil",
       Card("ASSPRFL", {"", "1.5"}) + "\n" + Card("STRUCTURE", {}) + "\n", "1.5", std::nullopt, "",
       0, 0},
  };
  for (const Case& c : cases) {
    const SpillwayDeckTables d = ReadSpillwayDeckTables(c.text);
    EXPECT_EQ(d.identifier, c.identifier) << c.name;
    EXPECT_EQ(d.barrierStation, c.barrier) << c.name;
    EXPECT_EQ(d.topsoilDepthText, c.topsoil) << c.name;
    ASSERT_EQ(d.sections.size(), c.sections) << c.name;
    if (c.sections > 0) {
      EXPECT_EQ(std::get<BoundaryTable>(d.sections[0]).rows.size(), c.rows) << c.name;
    }
  }
}

}  // namespace
}  // namespace orvane::deck
