// The project information, model properties, dam surface, principal spillway type and
// conduit pages under the offscreen platform, and whole projects walked through them.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>
#include <cstdlib>
#include <filesystem>
#include <string_view>

#include "deck/control_deck.h"
#include "deck/control_file.h"
#include "deck/control_parser.h"
#include "gui/input_dam/bare_pages.h"
#include "gui/input_dam/conduit_page.h"
#include "gui/input_dam/dam_surface_page.h"
#include "gui/input_dam/page_switches.h"
#include "gui/input_dam/project_info_page.h"
#include "gui/input_dam/properties_page.h"
#include "gui/input_dam/ps_type_page.h"
#include "gui/input_dam/tailwater_page.h"
#include "gui/input_dam/tests/pages_fixture.h"
#include "gui/input_spillway/hydrograph_window.h"
#include "gui/platform/beep.h"
#include "gui/platform/geometry.h"
#include "gui/platform/grid_testing.h"
#include "gui/platform/testing.h"
#include "gui/platform/testing_keys.h"
#include "testsupport/testsupport.h"

namespace orvane::inputdam {
namespace {

namespace fs = std::filesystem;
using gui::TestPlatform;

const fs::path kExamples = fs::path(ORVANE_SOURCE_DIR) / "examples";

class DamPagesTest : public PagesFixture {
 protected:
  template <class T>
  T* Show(const char* form) {
    t.forms().Show(form);
    QApplication::processEvents();
    return t.forms().Get<T>(form);
  }
  std::string Visible() {
    std::string shown;
    for (const std::string& name : t.forms().LoadedNames())
      if (t.forms().IsVisible(name)) shown += (shown.empty() ? "" : ",") + name;
    return shown;
  }
  void Open(const fs::path& file) {
    deck::RecordingUi ui;
    ASSERT_TRUE(deck::OpenControlFile(t.project(), file.string(), ui));
  }
  void Screenshot(QWidget* w, const std::string& name) {
    if (const char* dir = std::getenv("ORVANE_SCREENSHOT_DIR")) {
      QApplication::processEvents();
      EXPECT_TRUE(w->grab().save(QString(dir) + "/" + QString::fromStdString(name))) << name;
    }
  }
  void Key(QWidget* w, const QString& keys) {
    QTest::keyClicks(w, keys);
    QApplication::processEvents();
  }
  void Enter(QWidget* w) {
    QTest::keyClick(w, Qt::Key_Return);
    QApplication::processEvents();
  }
  std::vector<std::string> Messages() {
    std::vector<std::string> out;
    for (const auto& m : t.messages.shown) {
      EXPECT_EQ(m.title, "Data Check");
      out.push_back(m.text);
    }
    t.messages.shown.clear();
    return out;
  }
};

TEST_F(DamPagesTest, ProjectInformationMarksTheInputOnEveryActivation) {
  auto* p = Show<ProjectInfoPage>("frmProjectInformation");
  ASSERT_NE(p, nullptr);
  EXPECT_TRUE(t.project().InputModified);
  t.project().InputModified = false;
  t.forms().Show("frmOrvane");
  t.forms().Show("frmProjectInformation");
  EXPECT_TRUE(t.project().InputModified);
  // A 51st character cannot be typed.
  p->txtWatershedID->setFocus();
  Key(p->txtWatershedID, QString(60, 'A'));
  EXPECT_EQ(t.project().frmProjectInformation.txtWatershedID, std::string(50, 'A'));
  // Comments reach the model with its line breaks.
  p->txtComments->setPlainText("first\nsecond");
  EXPECT_EQ(t.project().frmProjectInformation.txtComments, "first\r\nsecond");
  p->optRipRap->click();
  EXPECT_EQ(t.project().frmProjectInformation.protection,
            deck::frmProjectInformation::Protection::optRipRap);
  Screenshot(p, "project_information.png");
  // The close box goes home, as Home does.
  t.forms().Hide("frmOrvane");
  t.forms().Load("frmEditor");
  t.forms().SubWindow("frmProjectInformation")->close();
  QApplication::processEvents();
  EXPECT_EQ(Visible(), "frmOrvane");
  EXPECT_FALSE(t.forms().IsLoaded("frmEditor"));
}

// Tab leaves the comments box for the next control and Shift+Tab comes back, as in every box:
// the keys type no tab into the comment. A tab pasted into it stays.
TEST_F(DamPagesTest, TabLeavesTheCommentsBox) {
  Open(kExamples / "MapleRun/MapleRun.OVC");
  const std::string comments = t.project().frmProjectInformation.txtComments;
  auto* p = Show<ProjectInfoPage>("frmProjectInformation");
  const auto press = [](Qt::KeyboardModifiers mods = Qt::NoModifier) {
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab, mods);
    QApplication::processEvents();
    return QApplication::focusWidget();
  };
  ASSERT_EQ(QApplication::focusWidget(), p->txtWatershedID);
  EXPECT_EQ(press(), p->txtComments);
  QWidget* next = press();
  EXPECT_TRUE(next != nullptr && p->fraRating->isAncestorOf(next));
  EXPECT_EQ(press(Qt::ShiftModifier), p->txtComments);
  EXPECT_EQ(press(Qt::ShiftModifier), p->txtWatershedID);
  EXPECT_EQ(t.project().frmProjectInformation.txtComments, comments);
  EXPECT_EQ(p->txtComments->toPlainText().indexOf('\t'), -1);
  // A pasted tab is the user's text.
  p->txtComments->setFocus(Qt::TabFocusReason);
  QTest::keyClick(p->txtComments, Qt::Key_End, Qt::ControlModifier);
  QApplication::clipboard()->setText("a\tb");
  QTest::keySequence(p->txtComments, QKeySequence::Paste);
  EXPECT_EQ(t.project().frmProjectInformation.txtComments, comments + "a\tb");
}

TEST_F(DamPagesTest, WithoutBreachAnalysisPropertiesIsSkippedBothWays) {
  auto* p = Show<ProjectInfoPage>("frmProjectInformation");
  p->optNoBreachAnalysis->click();
  p->cmdNext->click();
  QApplication::processEvents();
  EXPECT_EQ(Visible(), "frmDamSurface");
  t.forms().Get<DamSurfacePage>("frmDamSurface")->cmdPrev->click();
  QApplication::processEvents();
  EXPECT_EQ(Visible(), "frmProjectInformation");
  // No HCMODEL card is written without a breach analysis.
  deck::RecordingUi ui;
  ASSERT_TRUE(
      deck::BuildControlDeck(t.project(), "/tmp/none.OVC", ui, deck::ListingPlaceholder::Skip));
  EXPECT_EQ(t.project().ControlDeckText.find("HCMODEL"), std::string::npos);
  p->optBreachAnalysis->click();
  ASSERT_TRUE(
      deck::BuildControlDeck(t.project(), "/tmp/none.OVC", ui, deck::ListingPlaceholder::Skip));
  EXPECT_NE(t.project().ControlDeckText.find("HCMODEL"), std::string::npos);
}

TEST_F(DamPagesTest, ModelSwitchKeepsTheTexts) {
  auto* p = Show<PropertiesPage>("Properties");
  ASSERT_NE(p, nullptr);
  // A new project shows model 2.
  EXPECT_TRUE(p->optHcModel2->isChecked());
  EXPECT_TRUE(p->txtBulkDensity->isVisible());
  EXPECT_FALSE(p->txtHeadcutIndex->isVisible());
  EXPECT_EQ(p->labelKh->text(), "Total Unit Weight (lb/ft^3)");
  p->txtBulkDensity->setText("110");
  p->txtUndrainedShear->setText("250");
  Screenshot(p, "properties_model2.png");
  p->optHcModel1->click();
  EXPECT_EQ(t.project().Properties.optHcModel, 1);
  EXPECT_FALSE(p->txtBulkDensity->isVisible());
  EXPECT_FALSE(p->txtUndrainedShear->isVisible());
  EXPECT_TRUE(p->txtHeadcutIndex->isVisible());
  EXPECT_EQ(p->labelKh->text(), "Adv Coef. (ft/h)/(ft/s^1/3)");
  p->txtHeadcutIndex->setText("5.0");
  Screenshot(p, "properties_model1.png");
  p->optHcModel2->click();
  EXPECT_EQ(p->txtBulkDensity->text(), "110");
  EXPECT_EQ(p->txtUndrainedShear->text(), "250");
  EXPECT_EQ(t.project().Properties.txtHeadcutIndex, "5.0");
  EXPECT_EQ(p->cmdHome->text(), "&Home Screen");
}

TEST_F(DamPagesTest, DamSurfaceFieldsFollowTheProjectInformation) {
  using Info = deck::frmProjectInformation;
  auto& info = t.project().frmProjectInformation;
  struct Case {
    Info::Protection protection;
    const char* name;
    std::vector<const char*> shown, hidden;
  };
  const Case cases[] = {
      {Info::Protection::optEarth,
       "earth",
       {"txtDownVCF", "txtDownCode", "txtDownPI", "txtDownDiameter", "txtDownRCI", "txtDownSlope"},
       {"txtRiprapD50", "txtCSS"}},
      {Info::Protection::optRipRap,
       "riprap",
       {"txtRiprapD50", "txtRiprapP", "txtRiprapU", "txtRiprapT", "txtDownSlope"},
       {"txtDownRCI", "txtDownVCF", "txtCSS"}},
      {Info::Protection::optBare,
       "bare",
       {"txtDownRCI", "txtDownSlope"},
       {"txtDownVCF", "txtRiprapD50", "txtCSS"}},
  };
  DamSurfacePage* p = nullptr;
  for (const Case& k : cases) {
    info.protection = k.protection;
    p = Show<DamSurfacePage>("frmDamSurface");
    for (const char* b : k.shown) EXPECT_TRUE(p->box(b)->isVisible()) << k.name << " " << b;
    for (const char* b : k.hidden) EXPECT_FALSE(p->box(b)->isVisible()) << k.name << " " << b;
    EXPECT_EQ(p->fraDownstream->geometry(), gui::TwipsRect(120, 2160, 8040, 1455, p)) << k.name;
    EXPECT_EQ(p->fraProfile->y(), gui::TwipsToPixels(3720, p));
    if (k.protection == Info::Protection::optBare) {
      EXPECT_EQ(p->label("lblDownRCI")->text(), "     Manning's n");
    }
    Screenshot(p, std::string("dam_surface_") + k.name + ".png");
    t.forms().Hide("frmDamSurface");
  }
  // The crest grid's titles; the focus enters it at row 1, column 1.
  auto* m = p->grdTable->model();
  EXPECT_EQ(m->columnCount(), 101);
  EXPECT_EQ(m->headerData(0, Qt::Horizontal, Qt::DisplayRole).toString(), "1");
  EXPECT_EQ(m->headerData(100, Qt::Horizontal, Qt::DisplayRole).toString(), "101");
  EXPECT_EQ(m->headerData(0, Qt::Vertical, Qt::DisplayRole).toString(), "  Station (ft)");
  EXPECT_EQ(m->headerData(1, Qt::Vertical, Qt::DisplayRole).toString(), "  Elev (ft)");
  EXPECT_EQ(p->mnuDeleteRow->text(), "Delete Column");
  EXPECT_EQ(p->mnuDelete->shortcut(), QKeySequence("Shift+Del"));
}

TEST_F(DamPagesTest, CrestProfileColumnsAndEntry) {
  auto& g = t.project().frmDamSurface.grdTable;
  for (int c = 1; c <= 101; ++c) {
    g.Set(1, c, std::to_string(c * 10));
    g.Set(2, c, std::to_string(100 + c));
  }
  auto* p = Show<DamSurfacePage>("frmDamSurface");
  p->grdTable->setFocus(Qt::TabFocusReason);
  EXPECT_EQ(p->grdTable->cursor(), (core::GridCursor{1, 1, 1, 1, 1}));
  // Delete Column on column 2: points 3 to 101 move left, column 101 empties.
  p->grdTable->SetCurrent(2, 2);
  QTest::keySequence(p->grdTable, QKeySequence("Ctrl+D"));
  EXPECT_EQ(g.Get(1, 2), "30");
  EXPECT_EQ(g.Get(2, 2), "103");
  EXPECT_EQ(g.Get(1, 101), "");
  EXPECT_EQ(g.Get(2, 101), "");
  EXPECT_EQ(p->grdTable->cursor().col, 2);
  // Insert Column on column 2 empties it and drops the point in column 101.
  g.Set(1, 101, "dropped");
  QTest::keySequence(p->grdTable, QKeySequence("Ctrl+I"));
  EXPECT_EQ(g.Get(1, 2), "");
  EXPECT_EQ(g.Get(2, 2), "");
  EXPECT_EQ(g.Get(1, 3), "30");
  EXPECT_EQ(g.Get(1, 101), "1010");
  // 100 then 90: the second station is refused and emptied.
  p->grdTable->SetCurrent(1, 2);
  Key(p->grdTable, "5");
  Enter(p->grdTable);
  EXPECT_EQ(Messages(), std::vector<std::string>{"Values must be increasing."});
  EXPECT_EQ(g.Get(1, 2), "");
  Key(p->grdTable, "15");
  Enter(p->grdTable);
  EXPECT_EQ(p->grdTable->cursor().row, 2);
  EXPECT_TRUE(Messages().empty());
  // Plot hands the profile to the input graph window; the page stays.
  p->cmdPlot->click();
  EXPECT_TRUE(t.forms().IsVisible("STRfrmGraph"));
  EXPECT_TRUE(t.forms().IsVisible("frmDamSurface"));
}

// A click on a point of the scrolled crest grid edits that point, also when the click brings
// the focus to the grid.
TEST_F(DamPagesTest, AClickOnTheScrolledCrestGridEditsTheClickedPoint) {
  auto& g = t.project().frmDamSurface.grdTable;
  for (int c = 1; c <= 12; ++c) {
    g.Set(1, c, std::to_string(c * 10));
    g.Set(2, c, std::to_string(510 + c) + ".5");
  }
  auto* p = Show<DamSurfacePage>("frmDamSurface");
  ASSERT_FALSE(p->grdTable->hasFocus());
  gui::ScrollGrid(p->grdTable, 1, 5);
  ASSERT_TRUE(gui::CellShown(p->grdTable, 2, 7));
  ASSERT_FALSE(gui::CellShown(p->grdTable, 1, 1));
  gui::ClickCell(p->grdTable, 2, 7);
  EXPECT_TRUE(p->grdTable->hasFocus());
  Key(p->grdTable, "525");
  EXPECT_EQ(g.Get(2, 7), "525");
  EXPECT_EQ(g.Get(2, 4), "514.5");
  EXPECT_EQ(g.Get(2, 1), "511.5");
  Enter(p->grdTable);  // on to the next point's station
  EXPECT_EQ(p->grdTable->cursor().row, 1);
  EXPECT_EQ(p->grdTable->cursor().col, 8);
  EXPECT_TRUE(gui::CellShown(p->grdTable, 2, 7));
  Screenshot(p, "frmDamSurface_scrolled_click.png");
}

TEST_F(DamPagesTest, PagesTakeEveryValueFromTheParsedModel) {
  Open(kExamples / "GravelPit/GravelPit.OVC");
  const deck::Project before = t.project();
  Show<ProjectInfoPage>("frmProjectInformation");
  t.forms().Get<ProjectInfoPage>("frmProjectInformation")->cmdNext->click();
  QApplication::processEvents();
  auto* props = t.forms().Get<PropertiesPage>("Properties");
  EXPECT_EQ(props->txtKd->text().toStdString(), t.project().Properties.txtKd);
  props->cmdNext->click();
  QApplication::processEvents();
  auto* dam = t.forms().Get<DamSurfacePage>("frmDamSurface");
  ASSERT_NE(dam, nullptr);
  EXPECT_TRUE(dam->box("txtCoeff")->isVisible());  // COEFF
  EXPECT_FALSE(dam->box("txtCrestRCI")->isVisible());
  EXPECT_EQ(dam->label("lblDownRCI")->text(), "     Manning's n");  // bare soil
  dam->cmdHome->click();
  EXPECT_EQ(t.project().frmDamSurface, before.frmDamSurface);
  EXPECT_EQ(t.project().Properties, before.Properties);
  EXPECT_EQ(t.project().frmProjectInformation, before.frmProjectInformation);
}

// deckctl dump of a control file.
std::string Dump(const fs::path& file, const fs::path& dir) {
  const auto run =
      testing::RunProgram(fs::path(ORVANE_BIN_DIR) / "deckctl", {"dump", file.string()}, dir);
  EXPECT_EQ(run.status, 0);
  return run.output;
}

// Each example opened, walked through the dam pages (or the principal spillway pages),
// saved under a new name: the dump of the new file equals that of the original.
TEST_F(DamPagesTest, ExamplesWalkedThroughThePagesSaveUnchanged) {
  testing::TempDir temp;
  static_cast<void>(t.forms().Get<inputspillway::HydrographWindow>("frmHydrographData"));
  int done = 0;
  for (const auto& e : fs::directory_iterator(kExamples)) {
    for (const auto& f : fs::directory_iterator(e.path())) {
      if (f.path().extension() != ".OVC") continue;
      const fs::path original = temp.path() / f.path().filename();
      fs::copy_file(f.path(), original, fs::copy_options::overwrite_existing);
      Open(original);
      for (const std::string& name : t.forms().LoadedNames()) t.forms().Hide(name);
      // Project information, (properties,) dam surface with Next, then Home.
      t.forms().Show("frmProjectInformation");
      QApplication::processEvents();
      for (int i = 0; i < 3 && !t.forms().IsVisible("frmStructureTable"); ++i) {
        for (const std::string& name : t.forms().LoadedNames()) {
          if (!t.forms().IsVisible(name)) continue;
          if (auto* page = dynamic_cast<pagekit::InputPage*>(t.forms().Find(name))) {
            page->cmdNext->click();
            break;
          }
        }
        QApplication::processEvents();
      }
      t.forms().Get<pagekit::InputPage>("frmStructureTable")->cmdHome->click();
      // The principal spillway type and conduit pages.
      t.forms().Hide("frmOrvane");
      auto* type = Show<PSTypePage>("frmPSType");
      type->cmdNext->click();
      QApplication::processEvents();
      if (auto* conduit = t.forms().Get<ConduitPage>("frmPSConduit");
          t.forms().IsVisible("frmPSConduit")) {
        for (int tab = 0; tab < 3; ++tab) conduit->SSTab1->setCurrentIndex(tab);
        conduit->cmdNext->click();
        QApplication::processEvents();
      }
      t.forms().Get<pagekit::InputPage>("frmPSRatingTable")->cmdHome->click();
      const fs::path saved = temp.path() / ("Saved" + std::to_string(done) + ".OVC");
      deck::RecordingUi ui;
      ASSERT_TRUE(deck::BuildControlDeck(t.project(), saved.string(), ui)) << original;
      ASSERT_TRUE(deck::WriteControlFile(t.project(), saved.string(), ui)) << original;
      const std::string a = Dump(original, temp.path());
      EXPECT_FALSE(a.empty());
      EXPECT_EQ(a, Dump(saved, temp.path())) << original;
      ++done;
    }
  }
  EXPECT_GE(done, 5);
}

// A page reached without a click (Next, Previous, Home's commands, the Windows menu) gives its
// first box the focus with its text selected, as Tab does: what the user types at once
// replaces the value, never appends to it.
TEST_F(DamPagesTest, APageReachedWithoutAClickSelectsItsFirstBox) {
  testing::TempDir temp;
  const fs::path file = temp.path() / "SampleDam.OVC";
  fs::copy_file(kExamples / "SampleDam" / "SampleDam.OVC", file);
  Open(file);
  const auto typed = [](const char* keys) {
    QWidget* focus = QApplication::focusWidget();
    EXPECT_NE(focus, nullptr);
    if (focus == nullptr) return std::string();
    QTest::keyClicks(focus, keys);
    QApplication::processEvents();
    return focus->objectName().toStdString();
  };
  // Shown by a command (as the home screen and the Windows menu show it).
  Show<ProjectInfoPage>("frmProjectInformation");
  EXPECT_EQ(typed("NEWID"), "txtWatershedID");
  EXPECT_EQ(t.project().frmProjectInformation.txtWatershedID, "NEWID");
  // Next (by its Alt key: no click moves the focus): the model properties' first box, below
  // the model options, which take no typing.
  auto* info = t.forms().Get<pagekit::InputPage>("frmProjectInformation");
  info->cmdNext->click();
  QApplication::processEvents();
  ASSERT_TRUE(t.forms().IsVisible("Properties"));
  EXPECT_EQ(typed("9"), "txtHeadcutIndex");
  EXPECT_EQ(t.project().Properties.txtHeadcutIndex, "9");
  auto* properties = t.forms().Get<pagekit::InputPage>("Properties");
  properties->cmdNext->click();
  QApplication::processEvents();
  ASSERT_TRUE(t.forms().IsVisible("frmDamSurface"));
  EXPECT_EQ(typed("4"), "txtUpSlope");
  EXPECT_EQ(t.project().frmDamSurface.txtUpSlope, "4");
  auto* surface = t.forms().Get<DamSurfacePage>("frmDamSurface");
  surface->findChild<QLineEdit*>("txtCrestWidth")->setFocus();
  surface->cmdNext->click();
  QApplication::processEvents();
  ASSERT_TRUE(t.forms().IsVisible("frmStructureTable"));
  EXPECT_EQ(typed("DAM2"), "txtStructureID");
  EXPECT_EQ(t.project().frmStructureTable.txtStructureID, "DAM2");
  // Previous: back on the dam surface, its first box again.
  t.forms().Get<pagekit::InputPage>("frmStructureTable")->cmdPrev->click();
  QApplication::processEvents();
  ASSERT_TRUE(t.forms().IsVisible("frmDamSurface"));
  EXPECT_EQ(typed("3"), "txtUpSlope");
  EXPECT_EQ(t.project().frmDamSurface.txtUpSlope, "3");
  // Previous to the model properties, and its Previous and Next back: its first box each time.
  t.forms().Get<pagekit::InputPage>("frmDamSurface")->cmdPrev->click();
  QApplication::processEvents();
  ASSERT_TRUE(t.forms().IsVisible("Properties"));
  EXPECT_EQ(typed("8"), "txtHeadcutIndex");
  EXPECT_EQ(t.project().Properties.txtHeadcutIndex, "8");
  properties->cmdPrev->click();
  QApplication::processEvents();
  info->cmdNext->click();
  QApplication::processEvents();
  EXPECT_EQ(typed("7"), "txtHeadcutIndex");
  EXPECT_EQ(t.project().Properties.txtHeadcutIndex, "7");
  properties->cmdNext->click();
  QApplication::processEvents();
  // The headcut page (the rate method with its boxes): its first box below its method options.
  t.forms().Get<pagekit::InputPage>("frmDamSurface")->cmdHome->click();
  t.project().frmHeadcut.method = deck::frmHeadcut::Method::optMORDU;
  t.project().frmHeadcut.txta1 = "0.5";
  Show<pagekit::InputPage>("frmHeadcut");
  EXPECT_EQ(typed("2"), "txta1");
  EXPECT_EQ(t.project().frmHeadcut.txta1, "2");
  t.forms().Get<pagekit::InputPage>("frmHeadcut")->cmdHome->click();
  // The auxiliary spillways page: its count box.
  surface->cmdHome->click();
  Show<pagekit::InputPage>("frmAuxSpillways");
  auto* count = t.forms().Find("frmAuxSpillways")->findChild<QComboBox*>();
  ASSERT_NE(count, nullptr);
  typed("1");
  EXPECT_EQ(count->currentText(), "1");
}

TEST_F(DamPagesTest, TypePageNextPreviousAndKeys) {
  // No option selected: Next lays the conduit page out as a hood.
  auto* type = Show<PSTypePage>("frmPSType");
  ASSERT_NE(type, nullptr);
  EXPECT_FALSE(type->optSingleCir->isChecked() || type->optHood->isChecked() ||
               type->optNone->isChecked());
  Screenshot(type, "ps_type.png");
  type->cmdNext->click();
  QApplication::processEvents();
  auto* conduit = t.forms().Get<ConduitPage>("frmPSConduit");
  EXPECT_EQ(Visible(), "frmPSConduit");
  EXPECT_EQ(conduit->windowTitle(), "Principal Spillway: Hood Inlet");
  conduit->cmdPrev->click();
  QApplication::processEvents();
  EXPECT_EQ(Visible(), "frmPSType");
  // No principal spillway: Next goes to the tailwater page, whose Previous comes back.
  type->optNone->click();
  type->cmdNext->click();
  QApplication::processEvents();
  EXPECT_EQ(Visible(), "frmPSRatingTable");
  t.forms().Get<TailwaterPage>("frmPSRatingTable")->cmdPrev->click();
  QApplication::processEvents();
  EXPECT_EQ(Visible(), "frmPSType");
  // Enter on a type option focuses Next; on "No Principal Spillway" it does nothing.
  type->optTwoCir->setFocus();
  Enter(type->optTwoCir);
  EXPECT_TRUE(type->cmdNext->hasFocus());
  EXPECT_EQ(Visible(), "frmPSType");
  type->optNone->setFocus();
  Enter(type->optNone);
  EXPECT_TRUE(type->optNone->hasFocus());
  EXPECT_EQ(Visible(), "frmPSType");
  // Esc is Previous.
  QTest::keyClick(type->optNone, Qt::Key_Escape);
  QApplication::processEvents();
  EXPECT_EQ(Visible(), "frmHydrographData");
}

TEST_F(DamPagesTest, ConduitActivationBendAndLayoutSwitches) {
  auto& c = t.project().frmPSConduit;
  c.txtHeight = "4.5";
  c.txtHorizBenToOut = "80";
  t.project().frmPSType.type = deck::frmPSType::Type::optTwoRec;
  auto* p = Show<ConduitPage>("frmPSConduit");
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(p->SSTab1->currentIndex(), 0);
  EXPECT_TRUE(p->box("txtLowStageCrest")->hasFocus());
  EXPECT_EQ(p->windowTitle(), "Principal Spillway: Two Stage Inlet, Rectangular Conduit");
  // Rectangular, circular, rectangular: the rows move back, the height text stays.
  const int rectRow = p->box("txtManning")->y();
  p->Initialize(3);
  EXPECT_TRUE(p->box("txtHeight")->isHidden());
  EXPECT_LT(p->box("txtManning")->y(), rectRow);
  p->Initialize(4);
  EXPECT_FALSE(p->box("txtHeight")->isHidden());
  EXPECT_EQ(p->box("txtManning")->y(), rectRow);
  EXPECT_EQ(p->box("txtHeight")->text(), "4.5");
  // Screenshots of each tab of each type.
  for (int type = 1; type <= 5; ++type) {
    for (bool straight : {false, true}) {
      if (type < 5 && straight) continue;
      (straight ? p->optStraightPipe : p->optBendInPipe)->setChecked(true);
      p->Initialize(type);
      for (int tab = 0; tab < 3; ++tab) {
        p->SSTab1->setCurrentIndex(tab);
        Screenshot(p, "conduit_" + std::to_string(type) + (straight ? "s" : "") + "_tab" +
                          std::to_string(tab) + ".png");
      }
    }
  }
  // The bend options retitle and hide, keeping the hidden texts.
  t.project().frmPSType.type = deck::frmPSType::Type::optHood;
  p->optBendInPipe->click();
  p->Initialize(5);
  p->optStraightPipe->click();
  EXPECT_EQ(c.pipe, deck::frmPSConduit::Pipe::optStraightPipe);
  EXPECT_EQ(p->label(13)->text(), "Horiz. Distance, Inlet to Outlet, Feet:");
  EXPECT_TRUE(p->box("txtHorizBenToOut")->isHidden());
  EXPECT_TRUE(p->box("txtElevationAtBend")->isHidden());
  p->optBendInPipe->click();
  EXPECT_EQ(p->label(13)->text(), "Horiz. Distance, Inlet to Bend, Feet:");
  EXPECT_FALSE(p->box("txtHorizBenToOut")->isHidden());
  EXPECT_EQ(p->box("txtHorizBenToOut")->text(), "80");
  // Activation lays out by the rule and selects the Inlet tab.
  p->SSTab1->setCurrentIndex(2);
  t.forms().Hide("frmPSConduit");
  p = Show<ConduitPage>("frmPSConduit");
  EXPECT_EQ(p->SSTab1->currentIndex(), 0);
  EXPECT_TRUE(p->box("txtHighStageCrest")->hasFocus());
}

// A box takes no more characters than its deck field keeps: 5 for the number and the length of
// the conduits, 10 for the others.
TEST_F(DamPagesTest, ConduitBoxesTakeWhatTheDeckKeeps) {
  t.project().frmPSType.type = deck::frmPSType::Type::optSingleCir;
  auto* p = Show<ConduitPage>("frmPSConduit");
  const std::pair<const char*, const char*> cases[] = {
      {"txtNumOfConduit", "0.012"},
      {"txtLengthOfConduit", "0.012"},
      {"txtManning", "0.01234567"},
      {"txtHighStageCrest", "0.01234567"},
  };
  for (const auto& [name, kept] : cases) {
    QLineEdit* box = p->box(name);
    p->SSTab1->setCurrentIndex(static_cast<int>(ConduitTabOf(name)));
    box->setFocus(Qt::TabFocusReason);
    box->clear();
    Key(box, "0.0123456789");
    EXPECT_EQ(box->text().toStdString(), kept) << name;
  }
}

// The editing shortcuts work in the conduit boxes, on the Inlet and the Conduit tab, as in every
// box; the key filter still refuses a letter, typed or pasted.
TEST_F(DamPagesTest, ConduitBoxesTakeTheEditingShortcuts) {
  Open(kExamples / "MapleRun/MapleRun.OVC");
  // As the user comes: the principal spillway type page, then Next.
  Show<PSTypePage>("frmPSType")->cmdNext->click();
  QApplication::processEvents();
  ASSERT_TRUE(t.forms().IsVisible("frmPSConduit"));
  auto* p = t.forms().Get<ConduitPage>("frmPSConduit");
  ASSERT_EQ(p->windowTitle(), "Principal Spillway: Two Stage Inlet, Circular Conduit");
  const gui::BoxKeyStep steps[] = {
      {"9", nullptr, "9", 0},  // the text was selected on arrival
      {"Ctrl+Z", nullptr, nullptr, 0},
      {"Ctrl+A", nullptr, nullptr, 0},
      {"7", nullptr, "7", 0},
      {"Ctrl+A", "", "7", 0},
      {"Ctrl+C", nullptr, "7", 0},
      {"Ctrl+V", nullptr, "7", 0},  // what Ctrl+C copied over the selection
      {"Ctrl+A", nullptr, "7", 0},
      {"Ctrl+X", nullptr, "", 0},
      {"Ctrl+V", nullptr, "7", 0},
      {"a", nullptr, "7", 1},     // a letter cannot be typed
      {"Ctrl+V", "1e5", "7", 1},  // nor pasted
      {"Ctrl+A", nullptr, "7", 0},
      {"Ctrl+V", "2.5", "2.5", 0},
  };
  const std::pair<const char*, std::string deck::frmPSConduit::*> boxes[] = {
      {"txtWeirLength", &deck::frmPSConduit::txtWeirLength},
      {"txtDiameterOfConduit", &deck::frmPSConduit::txtDiameterOfConduit}};
  for (const auto& [name, field] : boxes) {
    QLineEdit* box = p->box(name);
    p->SSTab1->setCurrentIndex(static_cast<int>(ConduitTabOf(name)));
    gui::PlayBoxKeySteps(box, steps, beeps);
    EXPECT_EQ(t.project().frmPSConduit.*field, "2.5");
  }
}

// A paste goes into a conduit box when typing it would, within the box's length: a paste the
// box cannot hold whole is refused and says so (it was cut to the box's length without a word).
TEST_F(DamPagesTest, APasteLongerThanTheConduitBoxIsRefusedAndSaid) {
  Open(kExamples / "MapleRun/MapleRun.OVC");
  Show<PSTypePage>("frmPSType")->cmdNext->click();
  QApplication::processEvents();
  auto* p = t.forms().Get<ConduitPage>("frmPSConduit");
  ASSERT_TRUE(t.forms().IsVisible("frmPSConduit"));
  struct Case {
    const char* box;
    const char* clip;
    const char* text;  // the box afterwards
    int length;        // the length the message names; 0: no message
  };
  const Case cases[] = {
      {"txtNumOfConduit", "123456", "3", 5},
      {"txtNumOfConduit", "12345", "12345", 0},
      {"txtManning", "0.01234567", "0.01234567", 0},
      {"txtManning", "0.012345678", "3", 10},
  };
  for (const Case& c : cases) {
    QLineEdit* box = p->box(c.box);
    p->SSTab1->setCurrentIndex(static_cast<int>(ConduitTabOf(c.box)));
    box->setFocus(Qt::TabFocusReason);
    box->setText("3");
    box->selectAll();
    t.messages.shown.clear();
    QApplication::clipboard()->setText(c.clip);
    QTest::keySequence(box, QKeySequence::Paste);
    EXPECT_EQ(box->text().toStdString(), c.text) << c.box << " " << c.clip;
    if (c.length == 0) {
      EXPECT_TRUE(t.messages.shown.empty()) << c.box << " " << c.clip;
      continue;
    }
    ASSERT_EQ(t.messages.shown.size(), 1u) << c.box << " " << c.clip;
    EXPECT_NE(
        t.messages.shown[0].text.find("holds at most " + std::to_string(c.length) + " characters"),
        std::string::npos)
        << t.messages.shown[0].text;
  }
}

TEST_F(DamPagesTest, ConduitEntryFamilyGivesOneMessagePerFailedCheck) {
  t.project().frmPSType.type = deck::frmPSType::Type::optSingleCir;
  auto* p = Show<ConduitPage>("frmPSConduit");
  QLineEdit* weir = p->box("txtWeirLength");
  weir->setFocus(Qt::TabFocusReason);
  QApplication::processEvents();
  Key(weir, "-0");
  EXPECT_EQ(beeps, 1);  // minus cannot be typed
  QTest::keyClick(weir, Qt::Key_C, Qt::ControlModifier);
  EXPECT_EQ(beeps, 1);  // Ctrl+C copies: it types nothing
  EXPECT_EQ(weir->text(), "0");
  Enter(weir);
  EXPECT_EQ(Messages(), std::vector<std::string>{"Weir Length must be greater than 0."});
  EXPECT_EQ(weir->text(), "");
  EXPECT_TRUE(weir->hasFocus());
  EXPECT_TRUE(p->EnterPending);
  // Leaving by mouse goes to the box's Enter target, with no second message.
  p->box("txtHighStageCrest")->setFocus(Qt::MouseFocusReason);
  QApplication::processEvents();
  QApplication::processEvents();
  EXPECT_TRUE(Messages().empty());
  EXPECT_EQ(p->SSTab1->currentIndex(), 1);
  EXPECT_TRUE(p->box("txtNumOfConduit")->hasFocus());
  EXPECT_FALSE(p->EnterPending);
  // A valid weir length and Enter: the Conduit tab and the number of conduits.
  p->SSTab1->setCurrentIndex(0);
  weir->setFocus(Qt::TabFocusReason);
  Key(weir, "12");
  Enter(weir);
  EXPECT_TRUE(Messages().empty());
  EXPECT_EQ(p->SSTab1->currentIndex(), 1);
  EXPECT_TRUE(p->box("txtNumOfConduit")->hasFocus());
  // 0.5 conduits left by Tab: one message, only that box emptied.
  QLineEdit* count = p->box("txtNumOfConduit");
  Key(count, "0.5");
  p->box("txtDiameterOfConduit")->setFocus(Qt::TabFocusReason);
  QApplication::processEvents();
  QApplication::processEvents();
  EXPECT_EQ(Messages(), std::vector<std::string>{"Minimum Number Of Conduits is 1."});
  EXPECT_EQ(count->text(), "");
  EXPECT_EQ(weir->text(), "12");
  // Enter in Manning's n leaves the focus where it is; an empty box says nothing.
  QLineEdit* n = p->box("txtManning");
  n->setFocus(Qt::TabFocusReason);
  Key(n, "0.013");
  Enter(n);
  EXPECT_TRUE(n->hasFocus());
  n->clear();
  p->box("txtDiameterOfConduit")->setFocus(Qt::TabFocusReason);
  QApplication::processEvents();
  EXPECT_TRUE(Messages().empty());
  EXPECT_FALSE(t.project().InputModified);  // the page never marks the input
}

}  // namespace
}  // namespace orvane::inputdam
