// The page border of a print: the rule on margins, and a PDF printer's printable area after it.
#include "gui/platform/printing.h"

#include <gtest/gtest.h>

#include <QPageLayout>
#include <QPrinter>

#include "gui/platform/testing.h"

namespace orvane::gui {
namespace {

constexpr double kB = kPrinterBorderMm;

void ExpectMargins(const QMarginsF& got, const QMarginsF& want, const char* what) {
  EXPECT_NEAR(got.left(), want.left(), 0.01) << what;
  EXPECT_NEAR(got.top(), want.top(), 0.01) << what;
  EXPECT_NEAR(got.right(), want.right(), 0.01) << what;
  EXPECT_NEAR(got.bottom(), want.bottom(), 0.01) << what;
}

TEST(PrinterBorder, MarginsOfEachKindOfOutput) {
  struct Case {
    const char* what;
    QMarginsF margins;
    bool pdf, chosen;
    QMarginsF want;
  };
  for (const Case& c : {
           Case{"PDF without margins", {}, true, false, {kB, kB, kB, kB}},
           Case{"printer without margins", {}, false, false, {kB, kB, kB, kB}},
           Case{"PDF's own 10 pt", {3.53, 3.53, 3.53, 3.53}, true, false, {kB, kB, kB, kB}},
           Case{"PDF, wider sides stay", {3, 20, 3, 10}, true, false, {kB, 20, kB, 10}},
           Case{"PDF, chosen in page setup", {3, 3, 3, 3}, true, true, {3, 3, 3, 3}},
           Case{"PDF, chosen as 0", {}, true, true, {kB, kB, kB, kB}},
           Case{"the printer's own border",
                {4.2, 4.2, 4.2, 4.2},
                false,
                false,
                {4.2, 4.2, 4.2, 4.2}},
       })
    ExpectMargins(PrinterBorderMargins(c.margins, c.pdf, c.chosen), c.want, c.what);
}

// A PDF printer paints from a quarter inch inside the page, also when it was set to paint
// from the paper's corner; margins the user set after the offered ones stay.
TEST(PrinterBorder, PdfPrinterPaintsInsideThePage) {
  EnsureApplication();
  QPrinter printer(QPrinter::HighResolution);
  printer.setOutputFormat(QPrinter::PdfFormat);
  printer.setPageSize(QPageSize(QPageSize::A4));
  printer.setPageMargins(QMarginsF(), QPageLayout::Millimeter);
  printer.setFullPage(true);
  KeepPrinterBorder(printer);
  EXPECT_FALSE(printer.fullPage());
  const QRectF area = printer.pageRect(QPrinter::Millimeter);
  EXPECT_NEAR(area.left(), kB, 0.01);
  EXPECT_NEAR(area.top(), kB, 0.01);
  EXPECT_NEAR(area.right(), 210 - kB, 0.01);
  EXPECT_NEAR(area.bottom(), 297 - kB, 0.01);

  const QMarginsF offered = PrinterMarginsMm(printer);
  printer.setPageMargins(QMarginsF(3, 12, 3, 12), QPageLayout::Millimeter);  // the page setup
  KeepPrinterBorder(printer, offered);
  ExpectMargins(PrinterMarginsMm(printer), {3, 12, 3, 12}, "chosen");
  // Left as offered: the border.
  printer.setPageMargins(QMarginsF(1, 1, 1, 1), QPageLayout::Millimeter);
  KeepPrinterBorder(printer, PrinterMarginsMm(printer));
  ExpectMargins(PrinterMarginsMm(printer), {kB, kB, kB, kB}, "offered");
}

}  // namespace
}  // namespace orvane::gui
