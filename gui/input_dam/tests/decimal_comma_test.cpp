// A decimal comma typed or pasted into a number field under the offscreen platform: in a
// decimal-comma language it enters the file's point, in a '.' language the numeric filters
// keep dropping it, and a refused paste says why.
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <filesystem>

#include "deck/control_deck.h"
#include "deck/control_file.h"
#include "deck/control_parser.h"
#include "deck/vbconv.h"
#include "gui/input_dam/bare_pages.h"
#include "gui/input_dam/conduit_page.h"
#include "gui/input_dam/dam_surface_page.h"
#include "gui/input_dam/ps_type_page.h"
#include "gui/input_dam/tests/pages_fixture.h"
#include "gui/input_spillway/hydrograph_window.h"
#include "gui/platform/beep.h"
#include "gui/platform/grid_view.h"
#include "gui/platform/testing.h"
#include "testsupport/testsupport.h"

namespace orvane::inputdam {
namespace {

namespace fs = std::filesystem;
using gui::TestPlatform;

const fs::path kExamples = fs::path(ORVANE_SOURCE_DIR) / "examples";

class DecimalCommaTest : public PagesFixture {
 protected:
  void SetUp() override {
    PagesFixture::SetUp();
    deck::RecordingUi ui;
    ASSERT_TRUE(
        deck::OpenControlFile(t.project(), (kExamples / "MapleRun/MapleRun.OVC").string(), ui));
  }
  void TearDown() override {
    PagesFixture::TearDown();
    QLocale::setDefault(QLocale::c());
  }

  // The box's text replaced by what is typed, as the user does (the text selected first).
  void TypeInto(QLineEdit* box, const char* keys) {
    box->setFocus(Qt::TabFocusReason);
    box->selectAll();
    QTest::keyClicks(box, keys);
    QApplication::processEvents();
  }
  void PasteInto(QLineEdit* box, const char* text) {
    box->setFocus(Qt::TabFocusReason);
    box->selectAll();
    QApplication::clipboard()->setText(text);
    QTest::keySequence(box, QKeySequence::Paste);
    QApplication::processEvents();
  }
  void TypeInto(gui::GridView* grid, int row, int col, const char* keys) {
    grid->setFocus(Qt::TabFocusReason);
    grid->SetCurrent(row, col);
    QApplication::processEvents();
    QTest::keyClicks(grid, keys);
    QApplication::processEvents();
  }
  ConduitPage* Conduit() {
    t.forms().Show("frmPSType");
    QApplication::processEvents();
    t.forms().Get<PSTypePage>("frmPSType")->cmdNext->click();
    QApplication::processEvents();
    return t.forms().Get<ConduitPage>("frmPSConduit");
  }
  DamSurfacePage* Surface() {
    t.forms().Show("frmDamSurface");
    QApplication::processEvents();
    return t.forms().Get<DamSurfacePage>("frmDamSurface");
  }
  inputspillway::HydrographWindow* Hydrograph() {
    t.project().frmHydrographData.increment = deck::frmHydrographData::Increment::optConst;
    t.forms().Show("frmHydrographData");
    QApplication::processEvents();
    return t.forms().Get<inputspillway::HydrographWindow>("frmHydrographData");
  }
  // The project saved and read back, as the next session finds it.
  deck::Project SavedAndRead() {
    const fs::path file = temp.path() / "Comma.OVC";
    deck::RecordingUi ui;
    EXPECT_TRUE(deck::BuildControlDeck(t.project(), file.string(), ui));
    EXPECT_TRUE(deck::WriteControlFile(t.project(), file.string(), ui));
    deck::Project read;
    EXPECT_TRUE(deck::OpenControlFile(read, file.string(), ui));
    return read;
  }

  testing::TempDir temp;
};

TEST_F(DecimalCommaTest, ACommaTypedInACommaLanguageIsTheDecimalPoint) {
  QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
  // A grid cell (the crest profile) and a box without a key filter of its own.
  DamSurfacePage* surface = Surface();
  TypeInto(surface->grdTable, 2, 1, "40,5");
  EXPECT_EQ(t.project().frmDamSurface.grdTable.Get(2, 1), "40.5");
  TypeInto(surface->box("txtCrestWidth"), "12,5");
  EXPECT_EQ(surface->box("txtCrestWidth")->text(), "12.5");
  // A box with a numeric key filter, typed and pasted into.
  ConduitPage* conduit = Conduit();
  ASSERT_TRUE(t.forms().IsVisible("frmPSConduit"));
  QLineEdit* weir = conduit->box("txtWeirLength");
  conduit->SSTab1->setCurrentIndex(static_cast<int>(ConduitTabOf("txtWeirLength")));
  TypeInto(weir, "40,5");
  EXPECT_EQ(weir->text(), "40.5");
  QLineEdit* diameter = conduit->box("txtDiameterOfConduit");
  conduit->SSTab1->setCurrentIndex(static_cast<int>(ConduitTabOf("txtDiameterOfConduit")));
  PasteInto(diameter, "8,5");
  EXPECT_EQ(diameter->text(), "8.5");
  EXPECT_EQ(beeps, 0);
  EXPECT_TRUE(t.messages.shown.empty());

  const deck::Project read = SavedAndRead();
  EXPECT_EQ(read.frmDamSurface.grdTable.Get(2, 1), "40.5");
  EXPECT_EQ(deck::LeadingNumber(read.frmDamSurface.txtCrestWidth), 12.5);
  EXPECT_EQ(deck::LeadingNumber(read.frmPSConduit.txtWeirLength), 40.5);
  EXPECT_EQ(deck::LeadingNumber(read.frmPSConduit.txtDiameterOfConduit), 8.5);

  // The hydrograph's Constant Time Increment and its grid.
  auto* hydro = Hydrograph();
  TypeInto(hydro->txtConst, "0,5");
  EXPECT_EQ(t.project().frmHydrographData.txtConst, "0.5");
  TypeInto(hydro->grdTable, 1, 1, "1,25");
  EXPECT_EQ(t.project().frmHydrographData.grdTable.Get(1, 1), "1.25");
}

TEST_F(DecimalCommaTest, InADotLanguageTheFiltersDropACommaAndARefusedPasteSaysWhy) {
  QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
  DamSurfacePage* surface = Surface();
  TypeInto(surface->grdTable, 2, 1, "1,000");
  EXPECT_EQ(t.project().frmDamSurface.grdTable.Get(2, 1), "1000");
  // A box without a filter keeps what is typed (Check File reports it).
  TypeInto(surface->box("txtCrestWidth"), "12,5");
  EXPECT_EQ(surface->box("txtCrestWidth")->text(), "12,5");
  ConduitPage* conduit = Conduit();
  QLineEdit* weir = conduit->box("txtWeirLength");
  conduit->SSTab1->setCurrentIndex(static_cast<int>(ConduitTabOf("txtWeirLength")));
  TypeInto(weir, "1,000");
  EXPECT_EQ(weir->text(), "1000");
  t.messages.shown.clear();
  PasteInto(weir, "8,5");
  EXPECT_EQ(weir->text(), "1000");
  ASSERT_EQ(t.messages.shown.size(), 1u);
  EXPECT_EQ(t.messages.shown[0].title, "Data Check");
  EXPECT_EQ(t.messages.shown[0].text,
            "Pasted text \"8,5\" cannot be entered in this box: it takes a number, written with "
            "digits and \".\" as the decimal point. The box was left as it was.");
}

}  // namespace
}  // namespace orvane::inputdam
