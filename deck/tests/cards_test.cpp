// The one rule for a number in a field, the one trim of a field and the safe conversion of a
// number read from a file to an int.
#include "deck/cards.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

namespace orvane::deck {
namespace {

TEST(Cards, NumberInAField) {
  struct Case {
    std::string text;
    std::optional<double> value;
  };
  const std::vector<Case> cases = {
      {"12.5", 12.5},
      {"  12.5  ", 12.5},
      {"\t12.5\t", 12.5},
      {" \t -0.25\t ", -0.25},
      {"+3", 3},
      {".5", 0.5},
      {"5.", 5},
      {"-.5", -0.5},
      {"1.0E+38", 1e38},
      {"2e-3", 0.002},
      {"1E5", 1e5},
      {"0", 0},
      {"", std::nullopt},
      {"   ", std::nullopt},
      {"\t", std::nullopt},
      {".", std::nullopt},
      {"-", std::nullopt},
      {"+", std::nullopt},
      {"1.5x", std::nullopt},
      {"1..5", std::nullopt},
      {"1 5", std::nullopt},
      {"1,5", std::nullopt},
      {"1D3", std::nullopt},
      {"1e", std::nullopt},
      {"1e+", std::nullopt},
      {"e5", std::nullopt},
      {"inf", std::nullopt},
      {"-inf", std::nullopt},
      {"nan", std::nullopt},
      {"infinity", std::nullopt},
      {"0x10", std::nullopt},
      {"++1", std::nullopt},
      {"1e400", std::nullopt},
      {"-1e400", std::nullopt},
      {"*****", std::nullopt},
      {"12.5\r", std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(FieldNumber(c.text), c.value) << "[" << c.text << "]";
}

// The field rule with the Fortran exponent letter: "D" or "d" stands for "E", once, in the
// exponent's place only; everything else as the field rule.
TEST(Cards, FortranFieldNumber) {
  struct Case {
    const char* text;
    std::optional<double> value;
  };
  const std::vector<Case> cases = {
      {"1D3", 1000},
      {" 1.5D+02 ", 150},
      {"\t-2.5d-1\t", -0.25},
      {"2E2", 200},
      {"1.5", 1.5},
      {"1D", std::nullopt},
      {"D5", std::nullopt},
      {"1D3D", std::nullopt},
      {"1E3D", std::nullopt},
      {"1.5x", std::nullopt},
      {"1D400", std::nullopt},
      {"", std::nullopt},
      {".", std::nullopt},
      {"nan", std::nullopt},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(FortranFieldNumber(c.text), c.value) << "[" << c.text << "]";
  }
}

TEST(Cards, TrimOfAField) {
  EXPECT_EQ(TrimField(" \tENDTABLE\t "), "ENDTABLE");
  EXPECT_EQ(TrimField("a b"), "a b");
  EXPECT_EQ(TrimField(" \t "), "");
  EXPECT_EQ(Field("CARD      5.0\t    ", 11, 20), "5.0");
  EXPECT_EQ(ControlWord("ENDTABLE\t"), "ENDTABLE");
  EXPECT_EQ(Field("short", 11, 20), std::nullopt);
}

TEST(Cards, NumberToIntIsDefinedForEveryValue) {
  struct Case {
    double value;
    int expected;
  };
  const std::vector<Case> cases = {
      {0, 0},
      {1.9, 1},
      {-1.9, -1},
      {1e38, INT_MAX},
      {-1e38, INT_MIN},
      {2147483647.0, INT_MAX},
      {2147483648.0, INT_MAX},
      {-2147483649.0, INT_MIN},
      {HUGE_VAL, INT_MAX},
      {-HUGE_VAL, INT_MIN},
      {std::nan(""), 0},
  };
  for (const Case& c : cases) EXPECT_EQ(ToIntSaturated(c.value), c.expected) << c.value;
}

}  // namespace
}  // namespace orvane::deck
