#include <QPageLayout>
#include <QPainter>
#include <QPrinter>
#include <cmath>

#include "gui/plot/image_surface.h"
#include "gui/summary/summary_windows.h"

namespace orvane::gui {

namespace {

// A page of W by H twips at the page's own resolution: the screen's has nothing to do with
// the printed sizes.
plot::ImageSurface PageSurface(double pageWidthTwips, double pageHeightTwips) {
  const int pw = static_cast<int>(std::lround(pageWidthTwips / 1440 * kSummaryPageDpi));
  const int ph = static_cast<int>(std::lround(pageHeightTwips / 1440 * kSummaryPageDpi));
  return plot::ImageSurface(pw, ph, kSummaryPageDpi);
}

}  // namespace

summary::SummaryPrintPlan PlanPrintedSummary(const summary::SummaryPrintTable& table,
                                             double pageWidthTwips, double pageHeightTwips) {
  plot::ImageSurface fontPage = PageSurface(pageWidthTwips, pageHeightTwips);
  return summary::PlanSummaryPrint(table, pageWidthTwips, pageHeightTwips, &fontPage);
}

QImage DrawSummaryPage(const summary::SummaryPrintTable& table,
                       const summary::SummaryPrintPlan& plan, const summary::PrintPage& page,
                       double pageWidthTwips, double pageHeightTwips) {
  plot::ImageSurface surface = PageSurface(pageWidthTwips, pageHeightTwips);
  surface.Cls();
  summary::SetSummaryPrintFont(surface, plan, pageWidthTwips, pageHeightTwips);
  summary::PrintSummaryPage(surface, table, plan, page);
  return surface.Image();
}

int PrintSummaryTable(QPrinter& printer, const summary::SummaryPrintTable& table,
                      std::string* refusal) {
  const QRectF inches = printer.pageLayout().fullRect(QPageLayout::Inch);
  const double W = inches.width() * 1440, H = inches.height() * 1440;
  const summary::SummaryPrintPlan plan = PlanPrintedSummary(table, W, H);
  if (!plan.refusal.empty()) {
    if (refusal) *refusal = plan.refusal;
    return 0;
  }
  // The table's pages keep margins of their own over the whole sheet; the printer goes back
  // to its printable area for the prints that follow (the graphs print at its corner).
  const bool fullPage = printer.fullPage();
  printer.setFullPage(true);
  struct Restore {
    QPrinter& printer;
    bool fullPage;
    ~Restore() { printer.setFullPage(fullPage); }
  } restore{printer, fullPage};
  QPainter painter;
  if (!painter.begin(&printer)) return 0;
  const QRect target(0, 0, printer.width(), printer.height());
  int printed = 0;
  for (const summary::PrintPage& p : plan.pages) {
    if (printed > 0 && !printer.newPage()) break;
    painter.drawImage(target, DrawSummaryPage(table, plan, p, W, H));
    ++printed;
  }
  painter.end();
  return printed;
}

}  // namespace orvane::gui
