/*
 * Writes a small hydrograph file with three blocks, imports it and lets a callback stand in for
 * the user at the selection dialog. The callback's returned row decides which block reaches the
 * project's grid. The first import takes a row; the second reuses the same project and screen, so
 * its checks depend on what the first left there.
 */
#include "gui/input_spillway/hydrograph_select.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <cstdlib>

#include "deck/project.h"
#include "gui/input_spillway/hydrograph_files.h"
#include "gui/platform/testing.h"
#include "testsupport/testsupport.h"

namespace orvane::inputspillway {
namespace {

// Must run before a widget is built: Qt aborts without a QApplication.
void App() {
  gui::EnsureApplication();
}

// Builds one block whose header is "3" plus code. Pass q right-aligned to ten characters so it
// lines up with the 20.00 below it.
std::string Dhy(const char* code, const char* q) {
  return std::string("3") + code + "\r\n    start  0.0\r\n5       0.00 " + q +
         "\r\n5       1.00      20.00\r\n";
}

TEST(HydrographSelect, TarvoListOrderAndSelection) {
  App();
  testing::TempDir dir("hydro_select");
  const auto path = dir / "k.DHY";
  testing::WriteFile(path,
                     Dhy("1", "     10.00") + Dhy("9", "     90.00") + Dhy("3", "     30.00"));
  deck::Project p;
  HydrographScreen screen(p);
  deck::RecordingUi ui;
  int shown = 0;
  auto choose = [&](const std::vector<std::string>& items, int selected) -> std::optional<int> {
    ++shown;
    HydrographSelectDialog dialog(items, selected);
    dialog.show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    EXPECT_EQ(dialog.windowTitle(), "Select Hydrograph");
    EXPECT_EQ(dialog.cmdOK()->text(), "&OK");
    QListWidget* list = dialog.List1();
    EXPECT_EQ(list->count(), 3);
    // item() gives null past the end, and a failed EXPECT does not stop the lambda.
    if (list->count() == 3) {
      EXPECT_EQ(list->item(0)->text(), "PSH Inflow Hydrograph");
      EXPECT_EQ(list->item(1)->text(), "SDH Inflow Hydrograph");
      EXPECT_EQ(list->item(2)->text(), "Single Event Hydrograph");
    }
    EXPECT_EQ(list->currentRow(), 0);
    if (const char* shot = std::getenv("ORVANE_SCREENSHOT_DIR")) {
      dialog.grab().save(QString(shot) + "/frmHydrographSelect.png");
    }
    // The file holds codes 1, 9, 3 but the list runs 1, 3, 9, so row 1 must yield 30.00, not
    // 90.00.
    list->setCurrentRow(1);  // SDH
    QTest::mouseClick(dialog.cmdOK(), Qt::LeftButton);
    return dialog.chosen();
  };
  mnuImportTarvo_Click(screen, path.string(), choose, ui);
  // Without this, a callback that never ran would skip its expectations unnoticed.
  EXPECT_EQ(shown, 1);
  EXPECT_EQ(screen.SelectedHydrograph, "3");
  EXPECT_EQ(p.frmHydrographData.grdTable.Get(1, 1), "30.00");

  // Closed with its close box: no choice, no import.
  auto close = [&](const std::vector<std::string>& items, int selected) -> std::optional<int> {
    HydrographSelectDialog dialog(items, selected);
    dialog.show();
    dialog.close();
    return dialog.chosen();
  };
  const deck::frmHydrographData before = p.frmHydrographData;
  mnuImportTarvo_Click(screen, path.string(), close, ui);
  EXPECT_TRUE(p.frmHydrographData == before);
  EXPECT_EQ(screen.SelectedHydrograph, "3");

  // OK with nothing selected gives -1.
  HydrographSelectDialog none({"a", "b"}, -1);
  QTest::mouseClick(none.cmdOK(), Qt::LeftButton);
  EXPECT_EQ(none.chosen(), -1);
}

}  // namespace
}  // namespace orvane::inputspillway
