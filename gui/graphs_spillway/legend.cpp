/*
 * Works out the height and scroll steps of a material legend and draws its heading and rows. Pixel
 * heights from MeasureLegendText feed LegendStretch, whose factor lets LayoutLegend lengthen the
 * list. DrawMaterialLegend scales the list picture to 5 units a row plus 10, a tenth of the
 * unstretched frame units in LayoutLegend, so the two formulas must change together. Nothing is
 * kept between calls except what is left on the surfaces passed in.
 */
#include "gui/graphs_spillway/legend.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "gui/plot/colors.h"
#include "gui/plot/plot_kit.h"

namespace orvane::graphs_spillway {

// In the default frame of 600 units without stretch, 10 rows take exactly 600 and need no scroll
// bar; 11 rows take 650, giving scrollMax -50 and steps of 6 and 3.
LegendLayout LayoutLegend(int rows, const LegendGeometry& g, double stretch) {
  LegendLayout l;
  l.listHeight = StretchedUnits(std::max(0, rows) * 50 + 100, stretch);
  l.scrollMax = g.frameUnits - l.listHeight;
  const double a = std::abs(l.scrollMax);
  l.largeChange = static_cast<int>(std::nearbyint(a / 8));
  l.smallChange = static_cast<int>(std::nearbyint(a / 16));
  l.scrollShown = g.frameUnits < l.listHeight;
  return l;
}

double LegendStretch(double unitPx, double rowPx, double headingPx) {
  // Written as a negated test so that NaN is caught along with zero and negative heights, before
  // the divisions below.
  if (!(unitPx > 0)) return 1;
  // At 2 px a unit, a 12 px row needs 12 / 5 / 2 = 1.2 and an 18 px heading 18 / 6 / 2 = 1.5, so
  // 1.5 wins; the 1.0 keeps the list from shrinking.
  return std::max({1.0, rowPx / 5 / unitPx, headingPx / 6 / unitPx});
}

int StretchedUnits(int units, double stretch) {
  return stretch > 1 ? static_cast<int>(std::ceil(units * stretch)) : units;
}

LegendTextPx MeasureLegendText(plot::Surface& pic, double rowFont, double headingFont) {
  pic.ScalePixels();
  pic.FontBold = false;
  pic.FontSize = rowFont;
  LegendTextPx px;
  px.row = pic.TextHeight("Xg");
  pic.FontBold = true;
  pic.FontSize = headingFont;
  px.heading = pic.TextHeight(" Legend");
  return px;
}

// Row 20 lands at (3, 107); row 21 opens the second column at (26, 12).
CopyCell CopyRowPosition(int i) {
  const int c = (i - 1) / 20, r = (i - 1) % 20;
  return {3.0 + 23.0 * c, 12.0 + 5.0 * r};
}

int LegendColorEntry(int i) {
  return 14 + (std::max(1, i) - 1) % 96;
}

void KeepLegendPanelArea(plot::Surface& graphPic, const LegendGeometry& g) {
  const double w = graphPic.pixelWidth() / 1000.0, h = graphPic.pixelHeight() / 1000.0;
  graphPic.KeepPanel(g.left * w, g.top * h, (g.top + g.height) * h);
}

void DrawMaterialLegend(plot::Surface* copyPic, plot::Surface& listPic,
                        const std::vector<std::string>& names, plot::Surface* log,
                        const LegendStyle& style) {
  const plot::ColorLists& L = plot::Lists();
  const int n = static_cast<int>(names.size());
  if (copyPic != nullptr) {
    copyPic->DrawStyle = 0;
    copyPic->Cls();
    copyPic->DrawWidth = 1;
    copyPic->Scale(0, 0, 120, 125);
  }
  listPic.Cls();
  listPic.Scale(0, 0, 120, n * 5.0 + 10);
  const double copyFont = copyPic != nullptr ? copyPic->FontSize : 0;
  listPic.CurrentX = 12;
  listPic.CurrentY = 1;
  listPic.FontSize = style.headingFont;
  listPic.FontBold = true;
  listPic.ForeColor = L.ColorList[1];
  listPic.SetRole(plot::Role::Unlogged);
  // The list's texts end within its width: a narrow panel prints them smaller, then shortened.
  const double right = listPic.ScaleLeft() + listPic.ScaleWidth();
  listPic.Print(plot::FitTextWidth(listPic, " Legend", right - listPic.CurrentX));
  listPic.FontSize = style.rowFont;
  listPic.FontBold = false;
  for (int i = 1; i <= n; ++i) {
    const plot::Color c = L.ColorList[LegendColorEntry(i)];
    const std::string text = names[i - 1] + " ";
    if (copyPic != nullptr) {
      const CopyCell cell = CopyRowPosition(i);
      copyPic->ForeColor = c;
      copyPic->Box(cell.x, cell.y, cell.x + 2, cell.y + 4, true);
      copyPic->CurrentX = cell.x + 2;
      copyPic->CurrentY = cell.y + 0.5;
      copyPic->ForeColor = L.ColorList[1];
      copyPic->FontSize = style.copyFont;
      copyPic->SetRole(plot::Role::Unlogged);
      copyPic->Print(text);
    }
    const double top = 7 + 5.0 * (i - 1);
    listPic.ForeColor = c;
    listPic.Box(4, top, 12, top + 4, true);
    // A unit past the swatch, so the name does not touch it.
    listPic.CurrentX = 14;
    listPic.CurrentY = top + 0.5;
    listPic.ForeColor = L.ColorList[1];
    listPic.SetRole(plot::Role::Unlogged);
    // Fitting a long name can leave a smaller font behind, so the full size is set again before
    // this name is measured.
    listPic.FontSize = style.rowFont;
    const std::string fitted = plot::FitTextWidth(listPic, names[i - 1], right - 14);
    listPic.Print(fitted == names[i - 1] ? text : fitted);
    if (log != nullptr) {
      plot::PlotEvent e;
      e.kind = plot::PlotEvent::Legend;
      e.text = names[i - 1];
      log->Log(e);
    }
  }
  // The rows changed the copy picture's font size, so the caller's value goes back; the list
  // picture's font is left as drawn.
  if (copyPic != nullptr) copyPic->FontSize = copyFont;
}

}  // namespace orvane::graphs_spillway
