// The colour and line settings windows: hits on the legends, storing at once, leaving to the
// opener, and the line window's selectors.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QTest>
#include <cstdlib>

#include "gui/core/app_state.h"
#include "gui/plot/color_legend.h"
#include "gui/plot/colors.h"
#include "gui/plot/settings_windows.h"
#include "testsupport/qt_app.h"

namespace orvane::plot {
namespace {

// Opens the colour and line settings windows over a throwaway opener widget and checks what they
// store, draw and hand back on leaving. Hooks stand in for the colour dialog and the home screen:
// one records the colour it was offered and returns a preset answer, the other counts calls.
// Settings go to an in-memory store that is emptied before each test, along with fresh colour and
// line lists, because all of these are shared by the whole process. Leaving a window leads either
// to the opener's refresh callback or to the home screen.
class SettingsWindows : public ::testing::Test {
 protected:
  void SetUp() override {
    testing::App();
    InitColorList(nullptr);
    InitLineLists(nullptr);
    core::App().memorySettings = core::MemorySettings();
    core::App().settings = &core::App().memorySettings;
    core::App().AppClosing = false;
    SelectColorHook() = [this](Color c) {
      asked.push_back(c);
      return answer;
    };
    HomeScreenHook() = [this] { ++homeShown; };
    opener = new QWidget();
    opener->show();
  }
  void TearDown() override {
    // The hooks capture this fixture, which is destroyed after each test, so they must be cleared
    // before it goes.
    SelectColorHook() = nullptr;
    HomeScreenHook() = nullptr;
    delete opener;
  }
  // A press and double click at legend units (x, y).
  void DoubleClickAt(SettingsWindowBase* win, double x, double y) {
    ImageSurface& pic = win->Legend()->Picture();
    // The cast drops the fraction of a pixel, so the hit can land slightly left of and above (x,
    // y). Points meant to hit a swatch should not sit exactly on its edge.
    const QPoint p(static_cast<int>(pic.PxX(x)), static_cast<int>(pic.PxY(y)));
    QTest::mousePress(win->Legend(), Qt::LeftButton, {}, p);
    QTest::mouseRelease(win->Legend(), Qt::LeftButton, {}, p);
    QTest::mouseDClick(win->Legend(), Qt::LeftButton, {}, p);
  }
  std::optional<std::string> Stored(const char* section, const char* key) {
    return core::App().settings->Value(section, key);
  }
  std::vector<Color> asked;
  Color answer = 0x123456;
  int homeShown = 0;
  int refreshed = 0;
  QWidget* opener = nullptr;
};

TEST_F(SettingsWindows, LegendHitsTable) {
  const struct {
    double x;
    long y;
    int entry;
  } cases[] = {{3, 6, 0},    {20, 10, 0},     {27, 47, 30},  {21, 47, -1}, {25.9, 47, -1},
               {27, 5, -1},  {4, 115, 21},    {4, 116, -1},  {95, 56, 98}, {95, 66, 100},
               {95, 61, 99}, {112.5, 60, -1}, {93, 111, -1}, {4, 11, 1}};
  // The expected entries fit columns of 22 with rows 5 units apart from y = 6: (27, 47) lies in
  // the second column, row (47 - 6) / 5 = 8, so entry 22 + 8 = 30. The last column ends at entry
  // 100, which is why (93, 111) misses.
  for (const auto& c : cases) EXPECT_EQ(ColorEntryAt(c.x, c.y), c.entry) << c.x << " " << c.y;
  const struct {
    double x;
    long y;
    int row;
  } rows[] = {{8, 16, 1},    {20, 20, 1},   {10, 21, -1},  {10, 23, -1}, {10, 24, 2},
              {10, 112, 13}, {10, 116, 13}, {10, 117, -1}, {21, 16, -1}, {7.9, 16, -1}};
  // Rows are 5 units high and start every 8 units from 16, so row 1 covers 16..20 and row 2 starts
  // at 24. Both x edges, 8 and 20, count as hits.
  for (const auto& r : rows) EXPECT_EQ(LineRowAt(r.x, r.y), r.row) << r.x << " " << r.y;
}

TEST_F(SettingsWindows, DoubleClickOnASwatchStoresTheColourAtOnce) {
  auto* win = OpenColorSettings(opener, "frmTest", [this] { ++refreshed; });
  QApplication::processEvents();
  EXPECT_FALSE(opener->isVisible());
  EXPECT_EQ(win->windowTitle().toStdString(), "Update Colors");
  const Color before = Lists().ColorList[30];
  DoubleClickAt(win, 27, 47.2);
  // One whole press and double click sequence must ask only once. The assertion also stops the
  // test before asked[0] would be read from an empty list.
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_EQ(asked[0], before);
  EXPECT_EQ(Lists().ColorList[30], 0x123456);
  // Colours are stored as decimal text: 0x123456 is 1193046.
  EXPECT_EQ(Stored("ColorList", "30"), std::optional<std::string>("1193046"));
  // Between columns and below the last row of column 4: nothing at all.
  DoubleClickAt(win, 22.5, 47.2);
  DoubleClickAt(win, 96, 122);
  EXPECT_EQ(asked.size(), 1u);
  // Cancel stores nothing; black is a choice.
  answer = -1;
  DoubleClickAt(win, 4, 7);
  EXPECT_EQ(Lists().ColorList[0], 9426414);
  answer = 0;
  DoubleClickAt(win, 4, 7);
  EXPECT_EQ(Stored("ColorList", "0"), std::optional<std::string>("0"));
  // The close box acts as Exit: the opener is refreshed and shown again.
  win->close();
  QApplication::processEvents();
  EXPECT_EQ(refreshed, 1);
  EXPECT_TRUE(opener->isVisible());
  EXPECT_EQ(homeShown, 0);
}

TEST_F(SettingsWindows, ClosingWhileTheProgramClosesRefreshesNothing) {
  auto* win = OpenColorSettings(opener, "frmTest", [this] { ++refreshed; });
  core::App().AppClosing = true;
  win->close();
  // The flag is cleared before events are processed, so it only covers the close call itself.
  core::App().AppClosing = false;
  QApplication::processEvents();
  EXPECT_EQ(refreshed, 0);
  EXPECT_FALSE(opener->isVisible());
}

TEST_F(SettingsWindows, HomeScreenForTheHomeScreenAndForAGoneOpener) {
  // The opener name frmOrvane alone sends Exit to the home screen, although the opener widget is
  // alive and a refresh callback was given.
  auto* win = OpenColorSettings(opener, "frmOrvane", [this] { ++refreshed; });
  win->Exit();
  EXPECT_EQ(homeShown, 1);
  EXPECT_EQ(refreshed, 0);
  auto* gone = new QWidget();
  auto* win2 = OpenLineSettings(gone, "frmGraph", [this] { ++refreshed; });
  // The opener dies while the window is open, so Exit must notice that instead of using the old
  // pointer, and must not call the refresh either.
  delete gone;
  win2->Exit();
  EXPECT_EQ(homeShown, 2);
  EXPECT_EQ(refreshed, 0);
  QApplication::processEvents();
}

TEST_F(SettingsWindows, WidthSelectorStoresAndDrawsTheSampleLine) {
  // Both values are planted before opening: the window resets the style index in ComboList to 0
  // but leaves a width it cannot offer as it is.
  Lists().ComboList[3] = 2;
  Lists().WidthList[9] = 7;
  auto* win = OpenLineSettings(opener, "frmTest", [this] { ++refreshed; });
  QApplication::processEvents();
  EXPECT_EQ(win->windowTitle().toStdString(), "Update Lines");
  for (int i = 1; i <= 13; ++i) {
    EXPECT_EQ(Lists().ComboList[i], 0) << i;
    EXPECT_EQ(win->WidthCombo(i)->count(), 4) << i;
    EXPECT_FALSE(win->StyleCombo(i)->isVisible());
  }
  EXPECT_EQ(win->WidthCombo(9)->currentIndex(), -1);  // width 7 has no entry
  EXPECT_EQ(win->WidthCombo(7)->currentText().toStdString(), "1");
  EXPECT_FALSE(Stored("ComboList", "3").has_value());  // the reset stays in memory

  // Changing the index fires the selector's signal, as a user's choice would. Index 2 is the third
  // entry, width 3.
  win->WidthCombo(5)->setCurrentIndex(2);  // "3"
  EXPECT_EQ(Lists().WidthList[5], 3);
  EXPECT_EQ(Stored("WidthList", "5"), std::optional<std::string>("3"));
  // The sample line of row 5 is three pixels thick.
  ImageSurface& pic = win->Legend()->Picture();
  const QImage& img = pic.Image();
  const int x = static_cast<int>(pic.PxX(80));
  // A row is 5 units high, so its top plus 2 is the middle, where the sample line runs.
  const int yc = static_cast<int>(pic.PxY(LineRowTop(5) + 2));
  const QRgb red = qRgb(255, 0, 0);
  int thick = 0;
  // Counts pure red pixels in a 13 pixel strip across the line, wide enough to catch a line that
  // is too thick or a little off centre.
  for (int y = yc - 6; y <= yc + 6; ++y) thick += img.pixel(x, y) == red;
  EXPECT_EQ(thick, 3);

  // Activating again keeps four entries and the chosen width.
  win->Activate();
  EXPECT_EQ(win->WidthCombo(5)->count(), 4);
  EXPECT_EQ(win->WidthCombo(5)->currentText().toStdString(), "3");
  win->Exit();
  QApplication::processEvents();
  EXPECT_EQ(refreshed, 1);
  EXPECT_TRUE(opener->isVisible());
}

}  // namespace
}  // namespace orvane::plot

namespace orvane::plot {
namespace {

// With ORVANE_SCREENSHOT_DIR set, both windows are grabbed there for a look.
TEST_F(SettingsWindows, ScreenshotsWhenAsked) {
  const char* out = std::getenv("ORVANE_SCREENSHOT_DIR");
  // Skipped in ordinary runs, since it only writes pictures and asserts nothing. The directory
  // must already exist, as saving an image does not create it.
  if (out == nullptr) GTEST_SKIP() << "ORVANE_SCREENSHOT_DIR not set";
  auto* colors = OpenColorSettings(opener, "frmTest", nullptr);
  colors->resize(1000, 760);
  QApplication::processEvents();
  // The new size has to reach the legend before it is drawn again, otherwise the grab would show a
  // picture made for the old size.
  colors->Legend()->SettleSize();
  colors->DrawLegend();
  colors->grab().save(QString::fromLatin1(out) + "/colors.png");
  auto* lines = OpenLineSettings(opener, "frmTest", nullptr);
  lines->resize(760, 620);
  QApplication::processEvents();
  lines->Legend()->SettleSize();
  lines->DrawLegend();
  lines->grab().save(QString::fromLatin1(out) + "/lines.png");
  colors->Exit();
  lines->Exit();
}

}  // namespace
}  // namespace orvane::plot
