/*
 * Works out a print's margins in millimetres and sets them on the printer. Both KeepPrinterBorder
 * forms read the current margins, let PrinterBorderMargins decide and hand the result to Apply;
 * they differ only in how they know whether the user chose the margins.
 */
#include "gui/platform/printing.h"

#include <QPageLayout>
#include <QPrintDialog>
#include <QPrinter>
#include <algorithm>
#include <cmath>

namespace orvane::gui {

namespace {

// Millimetres closer than this are the same margin (the dialog rounds what it shows).
constexpr double kSameMm = 0.01;

bool Same(const QMarginsF& a, const QMarginsF& b) {
  return std::abs(a.left() - b.left()) < kSameMm && std::abs(a.top() - b.top()) < kSameMm &&
         std::abs(a.right() - b.right()) < kSameMm && std::abs(a.bottom() - b.bottom()) < kSameMm;
}

void Apply(QPrinter& printer, const QMarginsF& margins) {
  // Outside full-page mode the painter's origin is the corner of the printable area, so the
  // margins shift what is drawn.
  printer.setFullPage(false);
  if (!Same(PrinterMarginsMm(printer), margins))
    printer.setPageMargins(margins, QPageLayout::Millimeter);
}

}  // namespace

QMarginsF PrinterBorderMargins(const QMarginsF& margins, bool pdfOutput, bool chosen) {
  const double b = kPrinterBorderMm;
  // Tested first, so zero margins get the border even when chosen. Below, an unchosen PDF margin
  // of 3 mm rises to 6.35, while one of 10 mm stays.
  if (Same(margins, QMarginsF())) return {b, b, b, b};
  if (!pdfOutput || chosen) return margins;
  return {std::max(margins.left(), b), std::max(margins.top(), b), std::max(margins.right(), b),
          std::max(margins.bottom(), b)};
}

void OfferPageRange(QPrintDialog& dialog, bool offer) {
  dialog.setOption(QAbstractPrintDialog::PrintPageRange, offer);
  if (offer) return;
  // The range choices of the dialog and their boxes ("Pages from", "to", "Pages").
  for (const char* name :
       {"printRange", "from", "label_3", "to", "pagesRadioButton", "pagesLineEdit"})
    for (QWidget* w : dialog.findChildren<QWidget*>(QString::fromLatin1(name))) w->hide();
}

QMarginsF PrinterMarginsMm(const QPrinter& printer) {
  return printer.pageLayout().margins(QPageLayout::Millimeter);
}

void KeepPrinterBorder(QPrinter& printer) {
  Apply(printer, PrinterBorderMargins(PrinterMarginsMm(printer),
                                      printer.outputFormat() == QPrinter::PdfFormat, false));
}

void KeepPrinterBorder(QPrinter& printer, const QMarginsF& offered) {
  // A choice shows only as a difference from the offered margins: 10 mm turned into 10.004 by
  // rounding counts as untouched, 10.5 as chosen.
  const QMarginsF now = PrinterMarginsMm(printer);
  Apply(printer, PrinterBorderMargins(now, printer.outputFormat() == QPrinter::PdfFormat,
                                      !Same(now, offered)));
}

}  // namespace orvane::gui
