// The checkers' reports as typed findings: the control report's field slot and the message
// number of a line, read by the report's columns.
#include "exchange/check_reports.h"

#include <gtest/gtest.h>

#include "testsupport/testsupport.h"

namespace orvane::exchange {
namespace {

using orvane::testing::TempDir;
using orvane::testing::WriteFile;

TEST(CheckReports, ControlReportGivesTheSlotAndTheTextOfAValue) {
  TempDir tmp;
  WriteFile(tmp / "R.ERR",
            "    3    0\r\n"
            "F    3    0    0    4   73      1x.0\r\n"
            "F    4    0    0    6   32      0.00      0.00\r\n"
            // A slot that is no number reads 0; the line is read on.
            "F    4    0    2   xx   23      8.00     10.00\r\n");
  const auto report = ReadCheckReport(tmp / "R.ERR", kControlReport);
  ASSERT_TRUE(report);
  ASSERT_EQ(report->findings.size(), 3u);
  EXPECT_EQ(report->findings[0].slot, 4);
  EXPECT_EQ(report->findings[0].code, 73);
  EXPECT_EQ(report->findings[0].value1, "1x.0");
  EXPECT_FALSE(report->findings[0].hasValue2);
  EXPECT_EQ(report->findings[1].slot, 6);
  EXPECT_EQ(report->findings[2].slot, 0);
  EXPECT_EQ(report->findings[2].tableRow, 2);
  // A deck report has no slot: its columns 17-21 are not read.
  WriteFile(tmp / "R.ER1", "    1    0\r\nF    9    0   12    0    3   26       2.x\r\n");
  const auto deck = ReadCheckReport(tmp / "R.ER1", kDeckReport);
  ASSERT_TRUE(deck);
  EXPECT_EQ(deck->findings.at(0).slot, 0);
  EXPECT_EQ(deck->findings.at(0).field, 3);
  EXPECT_EQ(deck->findings.at(0).value1, "2.x");
}

TEST(CheckReports, MessageNumberOfALine) {
  struct Case {
    const char* line;
    const ReportLayout* layout;
    std::optional<int16_t> code;
  } cases[] = {
      {"F    8    3    0    0    0   79", &kDeckReport, 79},
      {"W    8    3    1    0    5    7     70.00", &kDeckReport, 7},
      {"F    8    3    0    0    0", &kDeckReport, std::nullopt},  // ends before the number
      {"F    8    3    0    0    0   7x", &kDeckReport, std::nullopt},
      {"F    3    0    0    1   28", &kControlReport, 28},
      {"F    3    0    0    1   28", &kDeckReport, std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(ReportLineCode(c.line, *c.layout), c.code) << c.line;
}

}  // namespace
}  // namespace orvane::exchange
