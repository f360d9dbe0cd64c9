/*
 * Pins the exact results of the number and text conversions, mostly through tables of input and
 * expected value. The tests share no state, so each can change alone. Text results are compared
 * character by character, which makes the leading blank, the missing 0 before the point and the
 * two-digit exponent part of the contract.
 */
#include "deck/vbconv.h"

#include <gtest/gtest.h>

#include <string>

namespace orvane::deck {
namespace {

// Blanks vanish before parsing, so " 1 2 3" reads as 123, while "--5" has no digit after its one
// allowed sign and gives 0.
TEST(VbVal, LeadingNumberRule) {
  struct Case {
    const char* text;
    double want;
  } cases[] = {
      {"", 0.0},         {"abc", 0.0},    {"  12.5abc", 12.5}, {" 1 2 3", 123.0}, {"-.5", -0.5},
      {"+7", 7.0},       {"1e3", 1000.0}, {"1e", 1.0},         {"1D2", 100.0},    {"1.2.3", 1.2},
      {"--5", 0.0},      {"1e999", 0.0},  {"\t3\n", 3.0},      {".", 0.0},        {"-", 0.0},
      {"2.5E-1x", 0.25}, {"12x34", 12.0}, {"0000.125", 0.125},
  };
  // The quotes in the failure text make blank, tab and empty inputs visible.
  for (const auto& c : cases) EXPECT_DOUBLE_EQ(VbVal(c.text), c.want) << '"' << c.text << '"';
}

TEST(VbCInt, RoundsTiesToEvenAndReportsOverflow) {
  EXPECT_EQ(VbCInt(2.5), 2);
  EXPECT_EQ(VbCInt(3.5), 4);
  EXPECT_EQ(VbCInt(-2.5), -2);
  EXPECT_EQ(VbCInt(-3.5), -4);
  EXPECT_EQ(VbCInt(2.4999), 2);
  EXPECT_EQ(VbCInt(32767.4), 32767);
  // A tie at the lower limit goes to the even -32768 and still fits, whereas 32767.5 goes to 32768
  // and is refused.
  EXPECT_EQ(VbCInt(-32768.5), -32768);
  EXPECT_FALSE(VbCInt(32767.5).has_value());
  EXPECT_FALSE(VbCInt(-32769.0).has_value());
  EXPECT_FALSE(VbCInt(1e300).has_value());
  EXPECT_EQ(VbValInt(" 3 abc"), 3);
  EXPECT_EQ(VbValInt("x"), 0);
  // Text that parses but exceeds 16 bits has no value, unlike "x", which gives 0.
  EXPECT_FALSE(VbValInt("70000").has_value());
}

// 1E+15 and 1E-05 lie just past the switch to exponent form; 123456789012345 and .0001 are still
// written out.
TEST(VbStr, NumberText) {
  struct Case {
    double v;
    const char* str;
  } cases[] = {
      {0.25, " .25"},
      {-0.25, "-.25"},
      {3.0, " 3"},
      {0.0, " 0"},
      {-12.5, "-12.5"},
      {1e15, " 1E+15"},
      {123456789012345.0, " 123456789012345"},
      {0.0001, " .0001"},
      {0.00001, " 1E-05"},
      {0.1 + 0.2, " .3"},
      {1.0 / 3.0, " .333333333333333"},
      {2.5e-7, " 2.5E-07"},
      {1200.0, " 1200"},
  };
  for (const auto& c : cases) EXPECT_EQ(VbStr(c.v), c.str) << c.v;
  EXPECT_EQ(VbNumText(0.25), ".25");
  EXPECT_EQ(VbNumText(-0.25), "-.25");
}

// Unlike in VbVal, a blank or an exponent letter ends the number here: "1 2" and "1e3" both give
// 1.
TEST(LeadingNumber, SignDigitsOnePointNoExponent) {
  struct Case {
    const char* text;
    double want;
  } cases[] = {
      {"", 0.0},    {"1.5x", 1.5},    {"1..5", 1.0},     {"-", 0.0},       {".", 0.0},
      {"-.", 0.0},  {"  0.25", 0.25}, {"\t7", 7.0},      {"+3", 3.0},      {"-2.5", -2.5},
      {".5", 0.5},  {"5.", 5.0},      {"1e3", 1.0},      {"1 2", 1.0},     {"abc1", 0.0},
      {"- 1", 0.0}, {"--1", 0.0},     {"0.00001", 1e-5}, {"12.5.1", 12.5}, {"00010", 10.0},
  };
  for (const auto& c : cases)
    EXPECT_DOUBLE_EQ(LeadingNumber(c.text), c.want) << '"' << c.text << '"';
  EXPECT_EQ(LeadingNumber(std::string(400, '9')), 0.0);  // beyond the double range
}

TEST(PlainDecimal, FifteenDigitsNoExponentZeroBeforePoint) {
  struct Case {
    double v;
    const char* text;
  } cases[] = {
      {0.0, "0"},           {-0.0, "0"},
      {0.25, "0.25"},       {-0.25, "-0.25"},
      {0.00001, "0.00001"}, {2.5e-7, "0.00000025"},
      {12.5, "12.5"},       {1e20, "100000000000000000000"},
      {0.1 + 0.2, "0.3"},   {1.0 / 3.0, "0.333333333333333"},
      {3.0 * 0.1, "0.3"},   {1234.5678, "1234.5678"},
  };
  for (const auto& c : cases) EXPECT_EQ(PlainDecimal(c.v), c.text) << c.v;
}

// The leading blank counts towards the ten, so a third keeps eight decimals, and 1e-10 is cut to
// zeros.
TEST(TimeText, BlankPaddedCutToTenAndTrimmed) {
  struct Case {
    double v;
    const char* text;
  } cases[] = {
      {0.0, "0"},
      {0.25, ".25"},
      {0.5, ".5"},
      {12.5, "12.5"},
      {0.00001, ".00001"},
      {3 * 0.1, ".3"},
      {1.0 / 3.0, ".33333333"},
      {-0.5, "-.5"},
      {4999.0, "4999"},
      {123456789.5, "123456789"},
      {1e-10, ".00000000"},
  };
  for (const auto& c : cases) EXPECT_EQ(TimeText(c.v), c.text) << c.v;
}

TEST(VbTrim, SpacesOnly) {
  EXPECT_EQ(VbTrim("  a b  "), "a b");
  EXPECT_EQ(VbTrim("\tx "), "\tx");
  EXPECT_EQ(VbTrim("   "), "");
}

}  // namespace
}  // namespace orvane::deck
