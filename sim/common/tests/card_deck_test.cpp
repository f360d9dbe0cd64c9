/*
 * Checks how text is cut into 80-column cards, how the read position moves, and what a load leaves
 * in the deck. The same text goes through splitLines and fromText, which must agree line by line.
 * The reading test is one sequence: each step starts from the position and end-of-file state the
 * one before left.
 */
#include "sim/common/card_deck.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "testsupport/testsupport.h"

namespace orvane::simc {
namespace {

TEST(CardDeck, LineRules) {
  struct Case {
    std::string text;
    std::vector<std::string> lines;
  };
  // The byte order mark is a literal of its own because the A after it would be read as another
  // hex digit of \xBF.
  const std::vector<Case> cases = {
      {"A\r\nB\r\n", {"A", "B"}},
      {"A\nB\n", {"A", "B"}},
      {"A\nB", {"A", "B"}},  // last line without a line end
      {"\xEF\xBB\xBF"
       "A\r\n",
       {"A"}},
      {"A\r\r\n", {"A", ""}},  // a lone CR ends a line
      {"A\rB\r", {"A", "B"}},  // CR-only line ends
      {"", {}},
      {"\n", {""}},
      {"\r\n\r\nX", {"", "", "X"}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(CardDeck::splitLines(c.text), c.lines) << c.text;
    const CardDeck deck = CardDeck::fromText(c.text);
    // Ends the test on a wrong count, since the loop below indexes c.lines by the deck's size.
    ASSERT_EQ(deck.size(), c.lines.size());
    for (std::size_t i = 0; i < deck.size(); ++i) EXPECT_EQ(deck[i], Card(c.lines[i]));
  }
  const std::string longLine = std::string(85, 'x');
  const CardDeck deck = CardDeck::fromText("short\r\n" + longLine + "\r\n");
  EXPECT_EQ(deck[0].view(), "short" + std::string(75, ' '));
  EXPECT_EQ(deck[1].view(), std::string(80, 'x'));
}

TEST(CardDeck, NextBackspaceRewind) {
  CardDeck deck = CardDeck::fromText("ONE\nTWO\nTHREE\n");
  Card c;
  ASSERT_TRUE(deck.next(c));
  EXPECT_EQ(c.cols(1, 3), "ONE");
  ASSERT_TRUE(deck.next(c));
  deck.backspace();
  ASSERT_TRUE(deck.next(c));
  EXPECT_EQ(c.cols(1, 3), "TWO");
  ASSERT_TRUE(deck.next(c));
  EXPECT_FALSE(deck.endOfFile());
  EXPECT_FALSE(deck.next(c));
  EXPECT_TRUE(deck.endOfFile());
  EXPECT_EQ(c.cols(1, 5), "THREE");  // unchanged at the end
  // After the end was met, the first step back only leaves the end-of-file state.
  deck.backspace();
  EXPECT_FALSE(deck.endOfFile());
  EXPECT_FALSE(deck.next(c));
  // The failed read set the end-of-file state again: one step clears it, the second goes from
  // position 3 to 2, before THREE.
  deck.backspace(2);
  ASSERT_TRUE(deck.next(c));
  EXPECT_EQ(c.cols(1, 5), "THREE");
  // Going back further than was read stops at 0.
  deck.backspace(10);
  EXPECT_EQ(deck.position(), 0u);
  deck.rewind();
  ASSERT_TRUE(deck.next(c));
  EXPECT_EQ(c.cols(1, 3), "ONE");
}

TEST(CardDeck, LoadFile) {
  const orvane::testing::TempDir tmp("orvane_deck_load");
  const auto dir = tmp.path();
  const auto path = dir / "x.OVC";
  ASSERT_NO_THROW(orvane::testing::WriteFile(path, "\xEF\xBB\xBFORVANE\r\nENDRUN"));
  CardDeck deck;
  ASSERT_TRUE(deck.load(path));
  ASSERT_EQ(deck.size(), 2u);
  EXPECT_EQ(deck[0].cols(1, 7), "ORVANE ");
  EXPECT_EQ(deck[1].cols(1, 6), "ENDRUN");
  // A failed load must also drop the two cards held before.
  EXPECT_FALSE(deck.load(dir / "missing.OVC"));
  EXPECT_EQ(deck.size(), 0u);
  EXPECT_FALSE(deck.load(dir));  // a folder
}

}  // namespace
}  // namespace orvane::simc
