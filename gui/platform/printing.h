// The page border of a print: what a usual printer cannot print on, given to outputs that have
// no such border of their own (a PDF file), so that nothing printed at the corner of the
// printable area sits on the paper's edge.
#pragma once

#include <QMarginsF>

class QPrintDialog;
class QPrinter;

namespace orvane::gui {

// The unprintable border of a usual printer: a quarter inch on each side, in millimetres.
inline constexpr double kPrinterBorderMm = 6.35;

// The page margins (millimetres) a print gets. Margins all 0 are no border: each side gets
// the usual one. A PDF output has no border of its own either: its margins rise to the usual
// border unless the user changed them in the print dialog's page setup (`chosen`), and then
// they stay as chosen. A printer's own margins stay.
QMarginsF PrinterBorderMargins(const QMarginsF& margins, bool pdfOutput, bool chosen);

// Applies the border to a printer whose margins nobody chose (a new printer, or a print
// without a dialog) and paints from its printable area, not from the paper's corner.
void KeepPrinterBorder(QPrinter& printer);
// The same after a confirmed print dialog, which started with the margins `offered`: margins
// the user set in the page setup stay.
void KeepPrinterBorder(QPrinter& printer, const QMarginsF& offered);

// Whether the print dialog offers a page range. Off, the dialog's own page-range controls are
// hidden too: the window system's dialog keeps "Pages from .. to .." usable without the option.
void OfferPageRange(QPrintDialog& dialog, bool offer);

// The printer's page margins in millimetres.
QMarginsF PrinterMarginsMm(const QPrinter& printer);

}  // namespace orvane::gui
