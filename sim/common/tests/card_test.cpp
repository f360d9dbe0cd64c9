#include "sim/common/card.h"

#include <gtest/gtest.h>

#include <vector>

namespace orvane::simc {
namespace {

TEST(Card, PadsCutsAndAddressesColumnsFromOne) {
  Card c("ABC");
  EXPECT_EQ(c.view().size(), 80u);
  EXPECT_EQ(c(1), 'A');
  EXPECT_EQ(c(4), ' ');
  EXPECT_EQ(c.cols(2, 3), "BC");
  EXPECT_EQ(c.cols(79, 90), "  ");
  EXPECT_EQ(c.cols(5, 4), "");
  Card longCard(std::string(79, '-') + "XYZ");
  EXPECT_EQ(longCard(80), 'X');
}

TEST(Card, Xget) {
  struct Case {
    const char* text;
    int first, last;
    double expected;
  };
  const std::vector<Case> cases = {
      {"   12.5   ", 1, 10, 12.5}, {"-3", 1, 10, -3},
      {"3-", 1, 10, -3},           {"1,234", 1, 10, 1234},
      {"1.5E3", 1, 10, 1.53},      {"1.2.3", 1, 10, 1.5},
      {"          ", 1, 10, 0},    {"", 1, 10, 0},
      {"+-5", 1, 10, -5},          {"-5+", 1, 10, 5},
      {".5", 1, 10, 0.5},          {"abc", 1, 3, 0},
      {"12345", 2, 3, 23},         {"HYD  1.5 2.5", 6, 8, 1.5},
      {"0.25", 1, 80, 0.25},       {"7", 0, 80, 7},  // columns outside the text are blanks
  };
  for (const auto& c : cases) {
    EXPECT_DOUBLE_EQ(XGET(c.text, c.first, c.last), c.expected) << c.text;
  }
  // The working type is the caller's: single precision builds the value in floats.
  EXPECT_EQ(XGET<float>("0.1", 1, 10), 0.1f);
  EXPECT_EQ(XGET<float>("123.456", 1, 10), 123.0f + 4.0f / 10 + 5.0f / 100 + 6.0f / 1000);
  EXPECT_EQ(XGET("0.1", 1, 10), 0.1);
  Card card("STRUCTURE  1500.25");
  EXPECT_DOUBLE_EQ(XGET(card, 11, 20), 1500.25);
}

TEST(Card, AllblankAndUppercase) {
  EXPECT_TRUE(ALLBLANK("   ", 3));
  EXPECT_FALSE(ALLBLANK("  x", 3));
  EXPECT_TRUE(ALLBLANK("  x", 2));
  EXPECT_TRUE(ALLBLANK("abc", 0));
  EXPECT_TRUE(ALLBLANK("abc", -2));
  EXPECT_TRUE(ALLBLANK("  ", 10));  // past the end of the text: blanks

  std::string s = "abc{z`9";
  UPPERCASE(s, 1, 7);
  EXPECT_EQ(s, "ABC{Z`9");
  std::string t = "abcdef";
  UPPERCASE(t, 2, 3);
  EXPECT_EQ(t, "aBCdef");
  UPPERCASE(t, 5, 99);
  EXPECT_EQ(t, "aBCdEF");
  Card c("hyd       pmf");
  UPPERCASE(c, 1, 10);
  EXPECT_EQ(c.cols(1, 13), "HYD       pmf");
}

TEST(Card, Control) {
  struct Case {
    const char* card;
    int number;
    const char* cols1to10;
  };
  const std::vector<Case> cases = {
      {"  output  ALL", 10, "OUTPUT    "},
      {"HYDRO", 0, "HYDRO     "},  // "HYD" needs blanks in columns 4 and 5
      {"HYD       PMF", 3, "HYD       "},
      {"   hyd", 3, "HYD       "},
      {"*comment", 0, "*COMMENT  "},  // a comment needs blanks after its "*"
      {"*    text", 7, "*    TEXT "},
      {"*         text", 7, "*         "},
      {"STRUCTURE", 2, "STRUCTURE "},
      {"STRUC", 2, "STRUC     "},
      {"STROUTING", 5, "STROUTING "},
      {"PSpINLET", 18, "PSPINLET  "},
      {"ENDRUN", 24, "ENDRUN    "},
      {"", 0, "          "},
      {"          xyz", 0, "          "},
  };
  for (const auto& c : cases) {
    Card card(c.card);
    const Card before = card;
    int number = -1;
    CONTROL(number, card, CONTROL_WORDS);
    EXPECT_EQ(number, c.number) << c.card;
    EXPECT_EQ(card.cols(1, 10), c.cols1to10) << c.card;
    EXPECT_EQ(card.cols(11, 80), before.cols(11, 80)) << c.card;
  }
  // Every prefix of the table is its own number; the first equal entry wins.
  for (std::size_t i = 0; i < CONTROL_WORDS.size(); ++i) {
    Card card(CONTROL_WORDS[i]);
    int number = 0;
    CONTROL(number, card, CONTROL_WORDS);
    EXPECT_EQ(number, static_cast<int>(i) + 1) << CONTROL_WORDS[i];
  }
  const std::string_view words[] = {"ABC  ", "ABC  "};
  Card card("abc");
  int number = 0;
  CONTROL(number, card, words);
  EXPECT_EQ(number, 1);
}

TEST(Card, Setdp) {
  struct Case {
    const char* field;
    double timeStep;
    int points;
    char digit;
  };
  const std::vector<Case> cases = {
      {"0.25", 0.25, 100, '2'},
      {"1", 1, 100, '2'},  // no point
      {"1.", 1, 100, '0'},
      {"0.5", 0.5, 100, '1'},
      {"0.1234", 0.1234, 100, '4'},
      {"0.25 x", 0.25, 100, '2'},  // the count stops at the first blank
      // Five or more decimals: t = 3 x points x step = 37.035, k = 2, p = 3: 10 - 5.
      {"0.12345", 0.12345, 100, '5'},
      // t = 0.3 below 1: k = 0, p = 3.
      {"0.123456", 0.1, 1, '7'},
      // t = 3000: k = 3, p = 5.
      {"  1.234567", 1, 1000, '2'},
      // 10 - (k + p) below 0 is kept at 0: t = 3e10 gives k = 5, p = 6.
      {"    .12345", 10000, 1000000, '0'},
  };
  for (const auto& c : cases) {
    char digit = 'x';
    SETDP(c.field, 1, 10, digit, c.timeStep, c.points);
    EXPECT_EQ(digit, c.digit) << c.field;
  }
  Card hyd("HYD       PMF       0.5       0.0       0C");
  char digit = 'x';
  SETDP(hyd.cols(21, 30), 1, 10, digit, 0.5, 40);
  EXPECT_EQ(digit, '1');
}

}  // namespace
}  // namespace orvane::simc
