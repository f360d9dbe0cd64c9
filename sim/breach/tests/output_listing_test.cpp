// Tabular data listing: heading, five pairs to a line, value edits of the three kinds.
#include "sim/breach/output_listing.h"

#include <gtest/gtest.h>

#include <string>

namespace orvane::breach {
namespace {

// Columns are read from index 1, so element 0 is a filler zero and the size is n + 1. Seq(7,
// 100.0, 0.5) holds 100.0 at index 1 and 103.0 at index 7.
Column Seq(int n, double first, double step) {
  Column c(static_cast<std::size_t>(n) + 1, 0.0);
  for (int i = 1; i <= n; ++i) c[static_cast<std::size_t>(i)] = first + (i - 1) * step;
  return c;
}

std::string List(const Column& x, const Column& y, int n, int kind) {
  simc::Channel out = simc::Channel::memory();
  OUTPUT(x, y, n, out, "Expanded Volume", kind);
  return out.captured();
}

const std::string kHeading = "\r\n\r\n Listing of Tabular Data-Expanded Volume\r\n";

TEST(OutputListing, SevenPairsMakeTwoLines) {
  const Column x = Seq(7, 100.0, 0.5), y = Seq(7, 0.0, 12.345);
  // The number that starts a line is the index of its first pair, so the second line begins with 6
  // and carries the two pairs left over.
  EXPECT_EQ(List(x, y, 7, 1),
            kHeading +
                "     1   100.00    0.00  100.50   12.35  101.00   24.69  101.50   37.04  102.00"
                "   49.38\r\n"
                "     6   102.50   61.73  103.00   74.07\r\n");
}

TEST(OutputListing, KindsAndFieldOverflow) {
  const Column x = Seq(2, 100.0, 1.0);
  Column y = {0, 0.123456, 15000.4};
  EXPECT_EQ(List(x, y, 2, 0), kHeading + "     1   100.00      0.  101.00  15000.\r\n");
  // Kind 2 prints five decimals: 15000.40000 needs 11 characters, so the 8-wide field fills with
  // asterisks while its neighbours keep their columns.
  EXPECT_EQ(List(x, y, 2, 2), kHeading + "     1   100.00 0.12346  101.00********\r\n");
  y[2] = 1.0e7;  // does not fit F8.0
  EXPECT_EQ(List(x, y, 2, 0), kHeading + "     1   100.00      0.  101.00********\r\n");
  y[2] = 100000.0;  // does not fit F8.2
  EXPECT_EQ(List(x, y, 2, 1), kHeading + "     1   100.00    0.12  101.00********\r\n");
}

TEST(OutputListing, HeadingOnly) {
  const Column x = Seq(3, 100.0, 1.0), y = Seq(3, 1.0, 1.0);
  EXPECT_EQ(List(x, y, 0, 1), kHeading);
  // A kind outside 0 to 2 lists no rows, even with three pairs to print.
  EXPECT_EQ(List(x, y, 3, 3), kHeading);
  EXPECT_EQ(List(x, y, 3, -1), kHeading);
}

TEST(OutputListing, KindOfTheMainProgram) {
  // The limit is inclusive: 10000.0 still gets two decimals, and only a larger value switches to
  // whole numbers.
  EXPECT_EQ(OutputKind(Column{0, 5.0, 10000.0}, 2), 1);
  EXPECT_EQ(OutputKind(Column{0, 5.0, 10000.5}, 2), 0);
}

}  // namespace
}  // namespace orvane::breach
