#include "gui/graphs_spillway/legend.h"

#include <gtest/gtest.h>

#include "gui/plot/colors.h"
#include "gui/plot/plot_kit.h"

namespace orvane::graphs_spillway {
namespace {

TEST(LayoutLegend, HeightsRangesAndSteps) {
  struct Case {
    int rows, height, max, large, small;
    bool shown;
  };
  for (const Case& c : {Case{9, 550, 50, 6, 3, false}, Case{10, 600, 0, 0, 0, false},
                        Case{11, 650, -50, 6, 3, true}, Case{20, 1100, -500, 62, 31, true},
                        Case{0, 100, 500, 62, 31, false}}) {
    const LegendLayout l = LayoutLegend(c.rows);
    EXPECT_EQ(l.listHeight, c.height) << c.rows;
    EXPECT_EQ(l.scrollMax, c.max) << c.rows;
    EXPECT_EQ(l.largeChange, c.large) << c.rows;
    EXPECT_EQ(l.smallChange, c.small) << c.rows;
    EXPECT_EQ(l.scrollShown, c.shown) << c.rows;
  }
}

TEST(DrawMaterialLegend, RowsCopyColumnsAndColours) {
  EXPECT_DOUBLE_EQ(CopyRowPosition(1).x, 3);
  EXPECT_DOUBLE_EQ(CopyRowPosition(20).y, 12 + 5 * 19);
  EXPECT_DOUBLE_EQ(CopyRowPosition(21).x, 26);
  EXPECT_DOUBLE_EQ(CopyRowPosition(21).y, 12);
  EXPECT_EQ(LegendColorEntry(1), 14);
  EXPECT_EQ(LegendColorEntry(96), 109);
  EXPECT_EQ(LegendColorEntry(97), 14);

  plot::RecordingSurface copy, list, log;
  std::vector<std::string> names;
  for (int i = 1; i <= 21; ++i) names.push_back(std::to_string(i));
  DrawMaterialLegend(&copy, list, names, &log);
  std::vector<std::string> texts;
  for (const auto& it : list.Items()) {
    if (it.kind == plot::DrawItem::Text) texts.push_back(it.text);
  }
  ASSERT_EQ(texts.size(), 22u);
  EXPECT_EQ(texts[0], " Legend");
  EXPECT_EQ(texts[12], "12 ");  // a name followed by one blank
  EXPECT_EQ(log.Events().size(), 21u);
  // The 21st row of the copy starts the second column.
  const plot::DrawItem* last = nullptr;
  for (const auto& it : copy.Items()) {
    if (it.kind == plot::DrawItem::FilledBox) last = &it;
  }
  ASSERT_NE(last, nullptr);
  EXPECT_NEAR(copy.UserX(last->x1), 26, 1e-9);
  EXPECT_NEAR(copy.UserY(last->y1), 12, 1e-9);

  // No rows: the heading alone, an empty copy.
  plot::RecordingSurface c0, l0;
  DrawMaterialLegend(&c0, l0, {});
  int t0 = 0;
  for (const auto& it : l0.Items()) t0 += it.kind == plot::DrawItem::Text;
  EXPECT_EQ(t0, 1);
  for (const auto& it : c0.Items()) EXPECT_EQ(it.kind, plot::DrawItem::Clear);
}

// On a narrow panel the heading and the names end within the list picture: printed smaller,
// down to the least size, then shortened with an ellipsis; never cut at the edge unmarked. A
// panel wide enough prints them as they are.
TEST(DrawMaterialLegend, NamesFitANarrowPanel) {
  const std::vector<std::string> names = {"Lean clay", "Silt", "Weathered sandstone"};
  for (int width : {200, 60, 40}) {
    plot::RecordingSurface list(width, 100);
    DrawMaterialLegend(nullptr, list, names, nullptr, {10, 8, 6});  // the panel's on screen
    std::vector<std::string> texts;
    for (const auto& it : list.Items()) {
      if (it.kind != plot::DrawItem::Text) continue;
      texts.push_back(it.text);
      const double right =
          it.x1 + plot::RecordingSurface::CharWidthPx(it.fontSize) * plot::CharacterCount(it.text);
      // The trailing blank of a name is no part of what shows.
      const bool blank = !it.text.empty() && it.text.back() == ' ';
      EXPECT_LE(right - (blank ? plot::RecordingSurface::CharWidthPx(it.fontSize) : 0),
                width + 1e-6)
          << width << " \"" << it.text << "\"";
      EXPECT_GE(it.fontSize, plot::kMinFontSize - 1e-9) << width << " " << it.text;
    }
    ASSERT_EQ(texts.size(), 4u) << width;
    for (size_t i = 0; i < names.size(); ++i) {
      const std::string& t = texts[i + 1];
      const bool whole = t == names[i] + " ";
      const bool marked = t.size() > plot::kEllipsis.size() &&
                          t.substr(t.size() - plot::kEllipsis.size()) == plot::kEllipsis &&
                          names[i].rfind(t.substr(0, t.size() - plot::kEllipsis.size()), 0) == 0;
      EXPECT_TRUE(whole || marked) << width << " \"" << t << "\"";
      if (width == 200) {
        EXPECT_TRUE(whole) << t;
      }
    }
  }
}

}  // namespace
}  // namespace orvane::graphs_spillway
