// Segment clipping on the box 0..10 by 0..10: cuts at every edge, the run along the top of a
// filled segment and the fill.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "gui/plot/clip.h"

namespace orvane::plot {
namespace {

struct Seg {
  double x1, y1, x2, y2;
};

// The lines drawn, in data units (y mirrored back).
std::vector<Seg> Drawn(const RecordingSurface& pic) {
  std::vector<Seg> out;
  for (const DrawItem& it : pic.Items()) {
    if (it.kind != DrawItem::Line) continue;
    out.push_back(
        {pic.UserX(it.x1), 10 - pic.UserY(it.y1), pic.UserX(it.x2), 10 - pic.UserY(it.y2)});
  }
  return out;
}

RecordingSurface BoxSurface() {
  RecordingSurface pic(1000, 1000);
  pic.Scale(0, 0, 10, 10);
  return pic;
}

TEST(ClipSegment, CasesOfTheBox) {
  // A curve is cut at every edge: nothing of it is drawn above the top edge, a part lying on an
  // edge is drawn. A filled segment keeps the part above the top as a run along it (the area
  // below it fills the box's height there).
  const struct {
    const char* name;
    Seg in;
    std::vector<Seg> out;     // a curve
    std::vector<Seg> filled;  // the lines of a filled segment, before its fill
  } cases[] = {
      {"inside", {2, 2, 8, 5}, {{2, 2, 8, 5}}, {{2, 2, 8, 5}}},
      {"reversed", {8, 5, 2, 2}, {{2, 2, 8, 5}}, {{2, 2, 8, 5}}},
      {"from the left", {-2, 5, 4, 5}, {{0, 5, 4, 5}}, {{0, 5, 4, 5}}},
      {"up through the top", {2, 5, 6, 15}, {{2, 5, 4, 10}}, {{2, 5, 4, 10}, {4, 10, 6, 10}}},
      {"down through the top", {2, 15, 6, 5}, {{4, 10, 6, 5}}, {{2, 10, 4, 10}, {4, 10, 6, 5}}},
      {"from the top to the right",
       {7, 12, 13, 4},
       {{8.5, 10, 10, 8}},
       {{7, 10, 8.5, 10}, {8.5, 10, 10, 8}}},
      {"above the box", {2, 15, 12, 12}, {}, {{2, 10, 10, 10}}},
      {"on the top edge", {2, 10, 8, 10}, {{2, 10, 8, 10}}, {{2, 10, 8, 10}}},
      {"below the box", {2, -5, 8, -1}, {}, {}},
      {"left of the box", {-5, 5, -1, 6}, {}, {}},
      {"vertical", {5, 2, 5, 8}, {{5, 2, 5, 8}}, {{5, 2, 5, 8}}},
      {"through the bottom", {2, -2, 6, 6}, {{3, 0, 6, 6}}, {{3, 0, 6, 6}}},
      {"left to right", {-5, 5, 15, 5}, {{0, 5, 10, 5}}, {{0, 5, 10, 5}}},
      {"not finite", {NAN, 1, 2, 3}, {}, {}},
  };
  for (const auto& c : cases) {
    for (bool fill : {false, true}) {
      const ClipPieces r = ClipPiecesOf(c.in.x1, c.in.y1, c.in.x2, c.in.y2, 0, 0, 10, 10, fill);
      std::vector<Seg> got;
      if (r.draw) got.push_back({r.p1.x, r.p1.y, r.p2.x, r.p2.y});
      if (r.draw && r.topFound) got.push_back({r.p2.x, r.p2.y, r.q.x, r.q.y});
      if (!fill) {
        // The drawing on a surface draws the same pieces, mirrored about the box.
        RecordingSurface pic = BoxSurface();
        ClipSegment(c.in.x1, c.in.y1, c.in.x2, c.in.y2, 0, 0, 10, 10, pic, false);
        const auto drawn = Drawn(pic);
        ASSERT_EQ(drawn.size(), got.size()) << c.name;
        for (size_t i = 0; i < got.size(); ++i) {
          EXPECT_NEAR(drawn[i].y1, got[i].y1, 1e-6) << c.name;
          EXPECT_NEAR(drawn[i].y2, got[i].y2, 1e-6) << c.name;
        }
      }
      const auto& want = fill ? c.filled : c.out;
      ASSERT_EQ(got.size(), want.size()) << c.name << (fill ? " (filled)" : "");
      for (size_t i = 0; i < want.size(); ++i) {
        EXPECT_NEAR(got[i].x1, want[i].x1, 1e-6) << c.name;
        EXPECT_NEAR(got[i].y1, want[i].y1, 1e-6) << c.name;
        EXPECT_NEAR(got[i].x2, want[i].x2, 1e-6) << c.name;
        EXPECT_NEAR(got[i].y2, want[i].y2, 1e-6) << c.name;
      }
    }
  }
}

TEST(ClipSegment, FillBelowALevelPieceIsOneBox) {
  RecordingSurface pic = BoxSurface();
  ClipSegment(2, 4, 6, 4, 0, 0, 10, 10, pic, true);
  int lines = 0, boxes = 0;
  for (const DrawItem& it : pic.Items()) {
    lines += it.kind == DrawItem::Line;
    if (it.kind == DrawItem::FilledBox) {
      ++boxes;
      EXPECT_NEAR(pic.UserX(it.x1), 2, 1e-9);
      EXPECT_NEAR(pic.UserX(it.x2), 6, 1e-9);
      EXPECT_NEAR(10 - pic.UserY(it.y1), 4, 1e-9);
      EXPECT_NEAR(10 - pic.UserY(it.y2), 0, 1e-9);
    }
  }
  EXPECT_EQ(lines, 1);
  EXPECT_EQ(boxes, 1);
}

TEST(ClipSegment, FillBelowARisingPieceFansAndBoxes) {
  RecordingSurface pic = BoxSurface();
  ClipSegment(2, 2, 6, 6, 0, 0, 10, 10, pic, true);
  int fan = 0;
  const DrawItem* box = nullptr;
  for (const DrawItem& it : pic.Items()) {
    if (it.kind == DrawItem::Line) ++fan;
    if (it.kind == DrawItem::FilledBox) box = &it;
  }
  // The segment itself and one fan line per 1/400 of the box height between y = 6 and y = 2.
  EXPECT_GE(fan, 1 + 160);
  EXPECT_LE(fan, 1 + 162);
  ASSERT_NE(box, nullptr);
  EXPECT_NEAR(10 - pic.UserY(box->y1), 2, 1e-9);
  EXPECT_NEAR(10 - pic.UserY(box->y2), 0, 1e-9);
}

}  // namespace
}  // namespace orvane::plot
