#include <QPageLayout>
#include <QPainter>
#include <QPrinter>
#include <cmath>

#include "gui/plot/image_surface.h"
#include "gui/summary/summary_windows.h"

namespace orvane::gui {

namespace {
// Pages are drawn at this resolution, then onto the printer's page.
constexpr double kPageDpi = 150;
}  // namespace

int PrintSummaryTable(QPrinter& printer, const summary::SummaryPrintTable& table,
                      std::string* refusal) {
  printer.setFullPage(true);
  const QRectF inches = printer.pageLayout().fullRect(QPageLayout::Inch);
  const double W = inches.width() * 1440, H = inches.height() * 1440;
  const summary::SummaryPrintPlan plan = summary::PlanSummaryPrint(table, W, H);
  if (!plan.refusal.empty()) {
    if (refusal) *refusal = plan.refusal;
    return 0;
  }
  QPainter painter;
  if (!painter.begin(&printer)) return 0;
  const int pw = static_cast<int>(std::lround(inches.width() * kPageDpi));
  const int ph = static_cast<int>(std::lround(inches.height() * kPageDpi));
  const QRect target(0, 0, printer.width(), printer.height());
  int printed = 0;
  for (const summary::PrintPage& p : plan.pages) {
    if (printed > 0 && !printer.newPage()) break;
    plot::ImageSurface page(pw, ph);
    page.Cls();
    summary::SetSummaryPrintFont(page, plan, W, H);
    summary::PrintSummaryPage(page, table, plan, p);
    painter.drawImage(target, page.Image());
    ++printed;
  }
  painter.end();
  return printed;
}

}  // namespace orvane::gui
