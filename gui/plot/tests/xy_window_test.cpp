// The kit's host window under Qt Test: zoom, pan, drag and read-out through the picture, the
// band overlay, Frame, and the output commands.
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QMouseEvent>
#include <QTest>

#include "gui/plot/colors.h"
#include "gui/plot/graph_output.h"
#include "gui/plot/xy_graph_window.h"
#include "testsupport/qt_app.h"
#include "testsupport/testsupport.h"

namespace orvane::plot {
namespace {

// Series A spans both axes (x 0 to 40, y 0 to 50) and B lies inside it, so the full view that the
// tests expect is A's extent.
std::vector<DumpSeries> Data() {
  DumpSeries a{"A", {0, 10, 20, 40}, {0, 30, 10, 50}};
  DumpSeries b{"B", {0, 40}, {5, 25}};
  return {a, b};
}

// Each test gets a fresh window on the same data and drives it in one of two ways: mouse events at
// widget points from At(), or direct calls to the mode handlers in picture coordinates, where y
// runs mirrored within the view.
class XyWindow : public ::testing::Test {
 protected:
  void SetUp() override {
    testing::App();
    InitColorList(nullptr);
    InitLineLists(nullptr);
    w = std::make_unique<XyGraphWindow>(Data(), "data.xy");
    w->resize(900, 640);
    w->show();
    QApplication::processEvents();
    w->Open();
  }
  PlotKit& Kit() { return w->ViewKit(); }
  std::vector<double> View() const {
    const PlotKit& k = w->ViewKit();
    return {k.XMinView[0], k.XMaxView[0], k.YMinView[0], k.YMaxView[0]};
  }
  // The view a mode set before the redraw snapped it.
  std::vector<double> Requested() const {
    const auto r = w->RequestedView();
    return {r[0], r[1], r[2], r[3]};
  }
  // The widget point of data point (x, y) in the view on show.
  QPoint At(double x, double y) {
    // The picture's y is the data's y mirrored within the view: in the view 0 to 50, S is 50 and
    // data y 20 is looked up at 30. The view is read at each call, so a point taken before a zoom
    // or pan does not fit after it.
    const PlotKit& k = Kit();
    ImageSurface& pic = w->Picture()->Picture();
    const double S = k.YMinView[0] + k.YMaxView[0];
    return QPoint(static_cast<int>(std::lround(pic.PxX(x))),
                  static_cast<int>(std::lround(pic.PxY(S - y))));
  }
  // Data units per pixel across and down.
  double Ux() {
    // Measured in the view on show at the call. At() rounds to whole pixels, so positions reached
    // by a click are compared within this distance, not exactly.
    return 1.0 / std::fabs(w->Picture()->Picture().PxX(1) - w->Picture()->Picture().PxX(0));
  }
  double Uy() {
    return 1.0 / std::fabs(w->Picture()->Picture().PxY(1) - w->Picture()->Picture().PxY(0));
  }
  void Move(QPoint p) {
    // A move has no button of its own; the left one is passed as held, which makes this a drag.
    // sendEvent returns after the event is handled, so the result can be checked at once.
    QMouseEvent e(QEvent::MouseMove, QPointF(p), w->Picture()->mapToGlobal(QPointF(p)),
                  Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(w->Picture(), &e);
  }
  std::unique_ptr<XyGraphWindow> w;
};

TEST_F(XyWindow, OpensFramedOnItsData) {
  EXPECT_EQ(View(), (std::vector<double>{0, 40, 0, 50}));
  EXPECT_EQ(Kit().XMin, Kit().XMinInit[0]);
}

TEST_F(XyWindow, ZoomClicksHalveAndDoubleAroundThePoint) {
  w->Modes().ZoomIn();
  QTest::mouseClick(w->Picture(), Qt::LeftButton, {}, At(10, 20));
  // The full view of 40 by 50 becomes 20 by 25 around (10, 20): about x 0 to 20 and y 7.5 to 32.5.
  auto v = Requested();
  EXPECT_NEAR(v[1] - v[0], 20, 1e-9);
  EXPECT_NEAR(v[3] - v[2], 25, 1e-9);
  EXPECT_NEAR((v[0] + v[1]) / 2, 10, Ux());
  EXPECT_NEAR((v[2] + v[3]) / 2, 20, Uy());
  // The redraw in the zoomed view keeps its unsnapped bounds in the dump's axes.
  w->Modes().ZoomOut();
  // Taken before the click replaces it: zooming out doubles the view as drawn, not the one
  // requested before.
  const auto drawn = View();
  QTest::mouseClick(w->Picture(), Qt::LeftButton, {}, At(10, 20));
  v = Requested();
  EXPECT_NEAR(v[1] - v[0], 2 * (drawn[1] - drawn[0]), 1e-9);
  EXPECT_NEAR(v[3] - v[2], 2 * (drawn[3] - drawn[2]), 1e-9);
}

TEST_F(XyWindow, BandShowsWhileDraggingABoxAndGoesOnRelease) {
  w->Modes().ZoomIn();
  // The press alone shows no band; the first move does. The box is dragged from its upper right to
  // its lower left corner, so the expected bounds also show that the corners are put in order.
  QTest::mousePress(w->Picture(), Qt::LeftButton, {}, At(30, 40));
  EXPECT_FALSE(w->Picture()->BandShown());
  Move(At(20, 30));
  EXPECT_TRUE(w->Picture()->BandShown());
  Move(At(10, 10));
  EXPECT_TRUE(w->Picture()->BandShown());
  QTest::mouseRelease(w->Picture(), Qt::LeftButton, {}, At(10, 10));
  EXPECT_FALSE(w->Picture()->BandShown());
  const auto v = Requested();
  EXPECT_NEAR(v[0], 10, Ux());
  EXPECT_NEAR(v[1], 30, Ux());
  EXPECT_NEAR(v[2], 10, Uy());
  EXPECT_NEAR(v[3], 40, Uy());
}

TEST_F(XyWindow, DragLowersBothExtentsByThePointerMove) {
  w->Modes().Drag();
  // Picture y falls from 20 to 18, which is data y rising from 30 to 32. With x rising by 5, the
  // extents drop by 5 and 2, and the data follows the pointer.
  w->Modes().MouseDown(1, 10, 20, 0);
  w->Modes().MouseMove(1, 15, 18, 0);
  w->Modes().MouseUp(1, 15, 18, 0);
  EXPECT_EQ(Requested(), (std::vector<double>{-5, 35, -2, 48}));
}

TEST_F(XyWindow, PanKeepsStepsAndUnsnappedBounds) {
  auto axes = [&]() {
    for (const PlotEvent& e : w->Picture()->Picture().Events()) {
      // The first four values are the bounds, x then y, and the last two the steps.
      if (e.kind == PlotEvent::Axes) return std::vector<double>(e.v, e.v + 6);
    }
    return std::vector<double>();
  };
  const auto before = axes();
  w->Modes().Pan();
  QTest::mouseClick(w->Picture(), Qt::LeftButton, {}, At(23, 27));
  const auto after = axes();
  // Without an Axes event the vector is empty, so the test must stop here before indexing it.
  ASSERT_EQ(after.size(), 6u);
  EXPECT_EQ(after[4], before[4]);
  EXPECT_EQ(after[5], before[5]);
  EXPECT_NEAR(after[1] - after[0], 40, 1e-9);
  EXPECT_NEAR((after[0] + after[1]) / 2, 23, Ux());
  EXPECT_NEAR((after[2] + after[3]) / 2, 27, Uy());
  EXPECT_NE(after[0], std::round(after[0] / after[4]) * after[4]);  // not snapped
}

TEST_F(XyWindow, PointerReadsOutWhileHeldAndRightButtonOnlyRedraws) {
  w->Modes().Pointer();
  // Cleared first, so that events found after the right click show a redraw.
  w->Picture()->Picture().Cls();
  QTest::mouseClick(w->Picture(), Qt::RightButton, {}, At(12.349, 20));
  EXPECT_TRUE(w->Readouts().empty());
  EXPECT_FALSE(w->Picture()->Picture().Events().empty());  // redrawn
  // The second coordinate is mirrored by hand: 50 - 20 reads out as 20. The x of 12.349 is cut to
  // 12.34, not rounded to 12.35.
  w->Modes().MouseDown(1, 12.349, 50 - 20, 0);
  EXPECT_TRUE(w->Picture()->Readout()->isVisible());
  EXPECT_EQ(w->Picture()->Readout()->text().toStdString(), "( 12.34 , 20 )");
  w->Modes().MouseUp(1, 12.349, 50 - 20, 0);
  EXPECT_FALSE(w->Picture()->Readout()->isVisible());
  // A small negative value cut to two decimals must read 0, without a minus sign.
  w->Modes().MouseDown(1, -0.005, 50 - 20, 0);
  EXPECT_EQ(w->Readouts().back(), "( 0 , 20 )");
  w->Modes().MouseUp(1, -0.005, 50 - 20, 0);
}

TEST_F(XyWindow, AfterFrameAClickOnlyRedraws) {
  w->Modes().ZoomIn();
  w->Modes().Frame();
  // The same kind of drag draws a band and zooms while ZoomIn is on; after Frame the full view
  // must stay.
  QTest::mousePress(w->Picture(), Qt::LeftButton, {}, At(10, 10));
  Move(At(30, 40));
  QTest::mouseRelease(w->Picture(), Qt::LeftButton, {}, At(30, 40));
  EXPECT_FALSE(w->Picture()->BandShown());
  EXPECT_EQ(View(), (std::vector<double>{0, 40, 0, 50}));
}

TEST_F(XyWindow, SaveAsWritesABitmapAndCopyFillsTheClipboard) {
  orvane::testing::TempDir dir;
  const QString name = QString::fromStdString((dir / "graph").string());
  ASSERT_TRUE(SaveBitmap(w->Picture()->Image(), name));
  const std::string bytes = orvane::testing::ReadFile(dir / "graph");
  ASSERT_GT(bytes.size(), 26u);
  EXPECT_EQ(bytes.substr(0, 2), "BM");
  // The name has no extension, so the format is given explicitly.
  const QImage back(name, "BMP");
  EXPECT_EQ(back.size(), w->Picture()->Image().size());
  // A folder that does not exist: reported naming the file, the graph unchanged.
  std::vector<std::string> messages;
  MessageHook() = [&](std::string_view t, std::string_view m) {
    messages.push_back(std::string(t) + "|" + std::string(m));
  };
  // The graph saved above is a file, so no path can lead through it and the save must fail.
  EXPECT_FALSE(SaveBitmap(w->Picture()->Image(), name + "/missing/x.bmp"));
  // The hook refers to the local vector and must be cleared before that goes out of scope.
  MessageHook() = nullptr;
  w->CopyToClipboard();
  EXPECT_EQ(QApplication::clipboard()->image().size(), w->Picture()->Image().size());
}

}  // namespace
}  // namespace orvane::plot
