#include "gui/graphs_shared/layers.h"

#include <gtest/gtest.h>

namespace orvane::graphs_shared {
namespace {

LayerLine Line(std::vector<double> x, std::vector<double> y) {
  LayerLine l;
  l.x = std::move(x);
  l.y = std::move(y);
  return l;
}

TEST(YINT, BracketsAndOutside) {
  const std::vector<LayerLine> L = {
      Line({0, 10, 20}, {5, 6, 7}),
      Line({0, 10, 10, 30}, {100, 110, 120, 140}),
  };
  // Point 1 of layer 1 (station 0) lies at the first point of layer 2: bracket 1-2.
  EXPECT_DOUBLE_EQ(YINT(L, 1, 1, 2), 100.0);
  // Station 20: beyond the repeated station 10 the bracket is points 3-4.
  EXPECT_DOUBLE_EQ(YINT(L, 1, 3, 2), 130.0);
  // Station 10: two points of layer 2 at one station give the second of them.
  EXPECT_DOUBLE_EQ(YINT(L, 1, 2, 2), 110.0);
  EXPECT_DOUBLE_EQ(YINT(L, 2, 4, 1), -1.0);  // station 30 beyond layer 1
  const std::vector<LayerLine> M = {Line({-5}, {1}), Line({0, 10}, {0, 10})};
  EXPECT_DOUBLE_EQ(YINT(M, 1, 1, 2), -1.0);  // before the first station
  EXPECT_DOUBLE_EQ(YINT(M, 3, 1, 2), -1.0);  // no such layer
  const std::vector<LayerLine> S = {Line({5}, {1}), Line({0, 10}, {0, 10})};
  EXPECT_DOUBLE_EQ(YINT(S, 1, 1, 2, {true, 0}), 5.0);
}

TEST(STORDER, OrdersTopToBottom) {
  // The second line lies wholly above the first: it comes first.
  std::vector<LayerLine> L = {Line({0, 10}, {1, 1}), Line({0, 10}, {5, 5})};
  auto o = STORDER(L);
  EXPECT_EQ(o[1], 2);
  EXPECT_EQ(o[2], 1);
  // Touching lines (within 0.0001 ft) keep their order.
  L = {Line({0, 10}, {1, 1}), Line({0, 10}, {1.00005, 1.00005})};
  o = STORDER(L);
  EXPECT_EQ(o[1], 1);
  EXPECT_EQ(o[2], 2);
  // Five flat lines in reverse order.
  L.clear();
  for (int k = 0; k < 5; ++k) L.push_back(Line({0, 10}, {1.0 * k, 1.0 * k}));
  o = STORDER(L);
  for (int i = 1; i <= 5; ++i) EXPECT_EQ(o[i], 6 - i);
}

TEST(STORDER, SinglePassDoesNotRecompareAfterAnExchange) {
  // Line 3 lies above line 1, line 2 above line 3; lines 1 and 2 do not overlap. Restarting
  // after 3 moves to the top brings 2 above it; the single pass goes on to the next pair.
  const std::vector<LayerLine> L = {Line({0, 10}, {0, 0}), Line({20, 30}, {10, 10}),
                                    Line({0, 30}, {5, 5})};
  auto o = STORDER(L);
  EXPECT_EQ((std::vector<int>{o[1], o[2], o[3]}), (std::vector<int>{2, 3, 1}));
  o = STORDER(L, {.singlePass = true});
  EXPECT_EQ((std::vector<int>{o[1], o[2], o[3]}), (std::vector<int>{3, 2, 1}));
}

TEST(STORDER, CrossingLinesEnd) {
  // Each is above the other somewhere: there is no order, the scan must still end.
  const std::vector<LayerLine> L = {Line({0, 10}, {0, 10}), Line({0, 10}, {10, 0}),
                                    Line({0, 10}, {5, 5})};
  const auto o = STORDER(L);
  std::vector<int> seen(o.begin() + 1, o.begin() + 4);
  std::sort(seen.begin(), seen.end());
  EXPECT_EQ(seen, (std::vector<int>{1, 2, 3}));
}

TEST(SortVexaMaterial, ExtentsTableAndManyLayers) {
  ProfileSet lines;
  PointCounts counts{};
  plot::PlotKit kit;
  LayerTable table;
  // Lines with no extent are refused.
  lines.Set(0, 0, 5, 1);
  lines.Set(0, 1, 5, 2);
  lines[0].PointCount = 2;
  counts[0] = 2;
  EXPECT_FALSE(SortVexaMaterial(lines, 1, 12, counts, false, kit, table));
  EXPECT_FALSE(SortVexaMaterial(lines, 0, 12, counts, false, kit, table));
  // 40 flat layers given bottom first come out top first (more than 18 rows).
  for (int k = 0; k < 40; ++k) {
    lines.Set(k, 0, 0, k);
    lines.Set(k, 1, 100, k);
    lines[k].PointCount = 2;
    counts[k] = 2;
  }
  ASSERT_TRUE(SortVexaMaterial(lines, 40, 12, counts, false, kit, table));
  EXPECT_DOUBLE_EQ(kit.XMinInit[12], 0);
  EXPECT_DOUBLE_EQ(kit.XMaxInit[12], 100);
  EXPECT_DOUBLE_EQ(kit.YMaxInit[12], 39);
  ASSERT_EQ(table.count, 40);
  EXPECT_EQ(table.order[40], 39);  // the top row draws the highest line
  EXPECT_EQ(table.order[1], 0);
  // Kept order: row 1 (the bottom) is the last record, the top row record 0.
  ASSERT_TRUE(SortVexaMaterial(lines, 2, 5, counts, true, kit, table));
  EXPECT_EQ(table.order[1], 1);
  EXPECT_EQ(table.order[2], 0);
}

TEST(DrawVexaGraph, ValleyFloorMarkerOnlyAboveTheBottom) {
  ProfileSet lines;
  PointCounts counts{};
  plot::PlotKit kit;
  LayerTable table;
  lines.Set(0, 0, 0, 100);
  lines.Set(0, 1, 50, 110);
  lines[0].PointCount = 2;
  counts[0] = 2;
  ASSERT_TRUE(SortVexaMaterial(lines, 1, 12, counts, false, kit, table));
  plot::RecordingSurface pic;
  kit.SetAxisScale(pic);
  DrawVexaGraph(pic, lines, table, kit, 104.0);
  int markers = 0;
  for (const auto& e : pic.Events()) markers += e.kind == plot::PlotEvent::Marker;
  EXPECT_EQ(markers, 1);
  EXPECT_EQ(lines[0].DrawOrder, 1);
  plot::RecordingSurface pic2;
  DrawVexaGraph(pic2, lines, table, kit, 100.0);  // at YMin: no marker
  for (const auto& e : pic2.Events()) EXPECT_NE(e.kind, plot::PlotEvent::Marker);
}

}  // namespace
}  // namespace orvane::graphs_shared
