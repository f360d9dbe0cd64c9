#include "sim/common/format.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <limits>
#include <stdexcept>
#include <vector>

#include "testsupport/testsupport.h"

namespace orvane::simc {
namespace {

struct Case {
  const char* format;
  std::vector<FormatItem> items;
  const char* expected;  // records joined with "\n"
};

std::string run(const Case& c) {
  const auto r = formatRecords(c.format, c.items);
  std::string out;
  for (std::size_t i = 0; i < r.records.size(); ++i) {
    if (i) out += '\n';
    out += r.records[i];
  }
  return out;
}

TEST(Format, RealEdits) {
  const double inf = std::numeric_limits<double>::infinity();
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const std::vector<Case> cases = {
      // The exact binary value is rounded: 0.105 is stored just below .105, 1.005 below 1.005.
      {"(F10.2)", {0.105}, "      0.10"},
      {"(F10.2)", {1.005}, "      1.00"},
      {"(F10.2)", {0.115}, "      0.12"},  // stored just above .115
      // Exact ties round away from zero.
      {"(F4.1)", {0.25}, " 0.3"},
      {"(F4.1)", {-0.25}, "-0.3"},
      {"(F4.1)", {0.75}, " 0.8"},
      {"(F3.0)", {2.5}, " 3."},
      {"(F3.0)", {0.5}, " 1."},
      {"(F6.3)", {1.0625}, " 1.063"},
      // Not a tie in binary: 0.35 is stored below .35.
      {"(F4.1)", {0.35}, " 0.3"},
      // A negative value rounding to zero keeps its sign; zero has none.
      {"(F5.2)", {-0.001}, "-0.00"},
      {"(F4.2)", {-0.001}, "-.00"},
      {"(F3.2)", {-0.001}, "***"},
      {"(F5.2)", {-0.0}, " 0.00"},
      {"(F5.2)", {0.0}, " 0.00"},
      // The leading zero is dropped only when the field has no room for it.
      {"(F4.2)", {0.25}, "0.25"},
      {"(F3.2)", {0.25}, ".25"},
      {"(F2.2)", {0.25}, "**"},
      {"(F5.2)", {-0.25}, "-0.25"},
      {"(F4.2)", {-0.25}, "-.25"},
      {"(F5.0)", {0.4}, "   0."},
      {"(F6.0)", {-3.0}, "   -3."},
      // Too wide, NaN and infinities: asterisks.
      {"(F8.2)", {1e7}, "********"},
      {"(F8.2)", {99999.994}, "99999.99"},
      {"(F8.2)", {99999.996}, "********"},  // rounds up to 100000.00
      {"(F8.2)", {-9999.99}, "-9999.99"},
      {"(F8.2)", {-10000.0}, "********"},
      {"(F6.1)", {nan}, "******"},
      {"(F6.1)", {inf}, "******"},
      {"(F6.1)", {-inf}, "******"},
      {"(F8.2)", {1e300}, "********"},
      // Up to eight decimals and more; floats are widened exactly; integers are written as reals.
      {"(F10.8)", {1.0 / 3.0}, "0.33333333"},
      {"(F12.8)", {-2.0 / 3.0}, " -0.66666667"},
      {"(F13.10)", {0.1f}, " 0.1000000015"},
      {"(F8.2)", {5}, "    5.00"},
      {"(F10.3)", {12345.6789}, " 12345.679"},
      {"(f6.2)", {1.5}, "  1.50"},
  };
  for (const auto& c : cases) EXPECT_EQ(run(c), c.expected) << c.format;
}

TEST(Format, IntegerAndTextEdits) {
  const std::string text = "abc def  ";
  const std::vector<Case> cases = {
      {"(I5)", {42}, "   42"},
      {"(I2)", {100}, "**"},
      {"(I3)", {-5}, " -5"},
      {"(I2)", {-10}, "**"},
      {"(I1)", {0}, "0"},
      {"(I5.3)", {7}, "  007"},
      {"(I5.3)", {-7}, " -007"},
      {"(I3.0)", {0}, "   "},
      {"(I6)", {short{-32768}}, "-32768"},
      {"(I20)", {std::numeric_limits<long long>::min()}, "-9223372036854775808"},
      // Aw: right-justified when shorter, the first w characters when longer.
      {"(A9)", {"SPW"}, "      SPW"},
      {"(A2)", {"SPW"}, "SP"},
      {"(A)", {"SPW"}, "SPW"},
      {"(A3)", {""}, "   "},
      {"(A)", {text}, "abc def  "},
  };
  for (const auto& c : cases) EXPECT_EQ(run(c), c.expected) << c.format;
}

TEST(Format, LayoutEdits) {
  const std::vector<Case> cases = {
      {"(1X,A3)", {"ab"}, "  ab"},
      {"(0X,I2)", {5}, " 5"},
      {"(A,3X,A)", {"ab", "cd"}, "ab   cd"},
      {"(A,3X)", {"ab"}, "ab"},  // blanks that only X produced do not end a record
      {"(A,T10,A)", {"ab", "cd"}, "ab       cd"},
      {"('abcdef',TL3,'X')", {}, "abcXef"},
      {"('ab',TR2,'c')", {}, "ab  c"},
      {"(A,/,A)", {"x", "y"}, "x\ny"},
      {"('a'/'b')", {}, "a\nb"},
      {"('a',/)", {}, "a\n"},
      {"(//)", {}, "\n\n"},
      {"('a',2/,'b')", {}, "a\n\nb"},
      {"()", {}, ""},
      {"('It''s')", {}, "It's"},
      {"(\"Manning's \"\"n\"\"\")", {}, "Manning's \"n\""},
      {"(' Value', F5.1, ' ft')", {2.0}, " Value  2.0 ft"},
      {"  ( 1X , F 6 . 2 ) ", {1.5}, "   1.50"},
      {"1X,I3", {7}, "   7"},
      // Repeat counts on edits and groups.
      {"(3I3)", {1, 2, 3}, "  1  2  3"},
      {"(2(I2,'x'))", {1, 2}, " 1x 2x"},
      {"(1X,2(F4.1,1X),A)", {1.0, 2.0, "z"}, "  1.0  2.0 z"},
      {"(1X,79('*'))",
       {},
       " *******************************************************************************"},
      // The record ends when the items run out: texts before the next data edit are written.
      {"(3I3)", {1}, "  1"},
      {"('T=',F5.1,' end')", {}, "T="},
      {"(I2,' and',I2,' end')", {1}, " 1 and"},
      {"(I2,:,' and',I2)", {1}, " 1"},
      // Items beyond the format: new record, again from the last top-level group.
      {"(2I3)", {1, 2, 3, 4, 5}, "  1  2\n  3  4\n  5"},
      {"(' H',2(I2))", {1, 2, 3, 4, 5}, " H 1 2\n 3 4\n 5"},
  };
  for (const auto& c : cases) EXPECT_EQ(run(c), c.expected) << c.format;
}

TEST(Format, TypedApiAndRanges) {
  EXPECT_EQ(formatText("(1X,F10.2,I5)", 3.14159, 12), "       3.14   12");
  EXPECT_EQ(formatText("(F6.2,I3,A4)", 1.0f, short{3}, std::string_view("ab")), "  1.00  3  ab");
  const std::vector<double> v = {1, 2, 3};
  const std::array<int, 2> n = {7, 8};
  EXPECT_EQ(formatText("(3F4.1,2I2)", v, n), " 1.0 2.0 3.0 7 8");
  EXPECT_EQ(formatText("(5F4.1)", std::vector<double>{}), "");
  EXPECT_EQ(formatF(2.5, 5, 0), "   3.");
  EXPECT_EQ(formatI(12, 4, 3), " 012");
  EXPECT_EQ(formatA("abc", 5), "  abc");
  const auto items = makeItems("x", 3, 2.5);
  EXPECT_EQ(formatFree(items), " x 3 2.5");
}

TEST(Format, ErrorsAreProgrammingErrors) {
  EXPECT_THROW(formatText("(F10)", 1.0), std::invalid_argument);
  EXPECT_THROW(formatText("(I5)", 1.0), std::invalid_argument);
  EXPECT_THROW(formatText("(A)", 5), std::invalid_argument);
  EXPECT_THROW(formatText("(F5.1)", "x"), std::invalid_argument);
  EXPECT_THROW(formatText("(Q5)", 1), std::invalid_argument);
  EXPECT_THROW(formatText("('abc)"), std::invalid_argument);
  EXPECT_THROW(formatText("(I5"), std::invalid_argument);
  EXPECT_THROW(formatText("(I5))"), std::invalid_argument);
  EXPECT_THROW(formatText("('x')", 5), std::invalid_argument);  // no data edit for the item
  EXPECT_THROW(formatText("(I99999)", 5), std::invalid_argument);
}

TEST(Channel, PendingRecordAndCrLf) {
  Channel ch = Channel::memory();
  ch.write("(' Enter',$)");
  EXPECT_TRUE(ch.hasPending());
  EXPECT_EQ(ch.captured(), "");
  ch.write("(I3)", 5);
  ch.write("('a',/,'b',2X,$)");
  ch.write("(A)", "c");
  ch.writeLine("line");
  ch.write("('open',$)");
  ch.writeLine(" end");
  ch.write("('tail',$)");
  ch.close();
  EXPECT_EQ(ch.captured(), " Enter  5\r\na\r\nb  c\r\nline\r\nopen end\r\ntail\r\n");
}

TEST(Channel, FileChannelWritesCrLfRecords) {
  const orvane::testing::TempDir tmp("orvane_channel");
  const auto path = tmp.path() / "channel.txt";
  {
    Channel ch;
    EXPECT_TRUE(ch.isConsole());
    ASSERT_TRUE(ch.openReplacing(path));
    EXPECT_TRUE(ch.isFile());
    ch.write("(1X,A80)", std::string(80, 'x'));
    ch.write("(2I3)", 1, 2, 3);
  }
  ASSERT_TRUE(std::filesystem::exists(path));
  EXPECT_EQ(orvane::testing::ReadFile(path), " " + std::string(80, 'x') + "\r\n  1  2\r\n  3\r\n");
  Channel bad;
  EXPECT_FALSE(bad.openReplacing("/nonexistent-folder/x/y.OUT"));
  EXPECT_TRUE(bad.isConsole());
}

}  // namespace
}  // namespace orvane::simc
