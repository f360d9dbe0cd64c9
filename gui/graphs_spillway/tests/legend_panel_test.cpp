// The legend panel widget in a graph picture: placed from the picture's size, the scroll bar
// only when the rows do not fit, scrolling moves the list.
#include "gui/graphs_spillway/legend_panel.h"

#include <gtest/gtest.h>
#include <QApplication>
#include <QFont>
#include <QFontMetrics>
#include <QScrollBar>

#include "testsupport/qt_app.h"

namespace orvane::graphs_spillway {
namespace {

// The one application of this test program (the window tests share it).
QApplication& App() {
  return orvane::testing::App();
}

std::vector<std::string> Rows(int n) {
  std::vector<std::string> r;
  for (int i = 1; i <= n; ++i) r.push_back("Material " + std::to_string(i));
  return r;
}

TEST(MaterialLegendPanel, LayoutFromThePictureAndScrolling) {
  App();
  QWidget picture;
  picture.resize(1000, 500);
  MaterialLegendPanel panel(&picture);
  picture.show();
  panel.SetRows(Rows(9));
  EXPECT_EQ(panel.geometry(), QRect(870, 60, 130, 300));
  EXPECT_FALSE(panel.ScrollBar()->isVisible());
  EXPECT_EQ(panel.ListImage().height(), 275);  // 550 of 600 frame units

  panel.SetRows(Rows(20));
  EXPECT_TRUE(panel.ScrollBar()->isVisible());
  EXPECT_EQ(panel.ScrollBar()->geometry(), QRect(975, 60, 25, 300));
  EXPECT_EQ(panel.ScrollBar()->maximum(), 500);
  EXPECT_EQ(panel.ScrollBar()->pageStep(), 62);
  EXPECT_EQ(panel.ScrollBar()->singleStep(), 31);
  panel.ScrollBar()->setValue(500);
  EXPECT_EQ(panel.ScrollValue(), -500);  // the list bottom at the frame bottom

  // A resize lays the panel out again.
  picture.resize(2000, 1000);
  EXPECT_EQ(panel.geometry(), QRect(1740, 120, 260, 600));
  EXPECT_EQ(panel.ListImage().height(), 1100);
}

// On a low picture the rows stay a text line apart: the list grows past the frame and the
// scroll bar reaches its end; where the rows fit, the rows keep their usual places.
TEST(MaterialLegendPanel, RowsOfALowPictureStayApart) {
  App();
  const int rowPx = QFontMetrics([] {
                      QFont f(QStringLiteral("Sans Serif"));
                      f.setPointSizeF(MaterialLegendPanel::ScreenStyle().rowFont);
                      return f;
                    }())
                        .height();
  for (int height : {1000, 500, 250, 170, 120}) {
    for (int rows : {3, 9, 20}) {
      QWidget picture;
      picture.resize(1000, height);
      MaterialLegendPanel panel(&picture);
      picture.show();
      panel.SetRows(Rows(rows));
      const double rowStep = panel.ListImage().height() * 5.0 / (rows * 5 + 10);
      EXPECT_GE(rowStep + 0.5, rowPx) << height << " " << rows;
      const int frame = panel.height();
      EXPECT_EQ(panel.ScrollBar()->isVisible(), panel.ListImage().height() > frame + 1)
          << height << " " << rows;
      // Scrolled to its end, the list's bottom meets the frame's bottom.
      panel.ScrollBar()->setValue(panel.ScrollBar()->maximum());
      const double bottom = panel.ScrollValue() * frame / 600.0 + panel.ListImage().height();
      if (panel.ScrollBar()->isVisible()) {
        EXPECT_NEAR(bottom, frame, 2) << height << " " << rows;
      }
      if (height >= 500 && rows <= 9) {
        EXPECT_FALSE(panel.ScrollBar()->isVisible());
      }
    }
  }
}

}  // namespace
}  // namespace orvane::graphs_spillway
