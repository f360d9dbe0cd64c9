// The geology page of an auxiliary spillway and its Material Graph together: a plot and every
// way back to the page leave the page on the material the user was on.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "deck/control_parser.h"
#include "gui/graphs_input/material_window.h"
#include "gui/input_spillway/aux_windows.h"
#include "gui/platform/testing.h"
#include "testsupport/testsupport.h"

namespace orvane::inputgraphs {
namespace {

namespace fs = std::filesystem;
using inputspillway::AuxProfileWindow;

const fs::path kExamples = fs::path(ORVANE_SOURCE_DIR) / "examples";
constexpr const char* kProfileForm = "frmAuxSpillwayProfile";

// RavenCreek open in a fresh program, its first spillway's profile page on the geology tab,
// reached as the user does (the page shown, the tab clicked).
struct Session {
  gui::TestPlatform t;
  AuxProfileWindow* page = nullptr;

  Session() {
    t.testFrame->resize(1100, 850);
    t.testFrame->show();
    deck::RecordingUi ui;
    if (!deck::OpenControlFile(t.project(), (kExamples / "RavenCreek/RavenCreek.OVC").string(), ui))
      return;
    inputspillway::ShowAuxProfile(t, 0, 0);
    page = t.forms().Get<AuxProfileWindow>(kProfileForm);
    if (page) page->SSTab1->setCurrentIndex(2);
  }
  MaterialGraphWindow* Graph() { return t.forms().Get<MaterialGraphWindow>(kMaterialForm); }
  std::string Description(int record) { return t.project().MaterialRecords[0][record].Description; }
  void Plot() {
    page->cmdPlot->click();
    QApplication::processEvents();
  }
};

class MaterialPlotPage : public ::testing::Test {
 protected:
  void SetUp() override { gui::EnsureApplication(); }
};

// Material 3 (stepped to) and a material added as the fourth stay on the page after the
// Material Graph opened and went away by each of its ways back, and Delete then takes that
// material alone.
TEST_F(MaterialPlotPage, PlotAndEveryWayBackKeepTheMaterial) {
  struct Case {
    const char* name;
    bool add;  // a material made with Add Material, else material 3 reached with Next Material
    std::function<void(Session&)> back;
  } cases[] = {
      {"File Exit", false, [](Session& s) { s.Graph()->mnuPreviousScreen_Click(); }},
      {"close box", false, [](Session& s) { s.t.forms().SubWindow(kMaterialForm)->close(); }},
      {"the page raised over the graph", true, [](Session& s) { s.t.forms().Show(kProfileForm); }},
      {"graph unloaded by another window", true,
       [](Session& s) { s.t.forms().Unload(kMaterialForm); }},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    auto s = std::make_unique<Session>();
    AuxProfileWindow* page = s->page;
    ASSERT_NE(page, nullptr);
    ASSERT_EQ(page->lblNo->text(), "1");
    const int count = s->t.project().MaterialCounts[0];
    ASSERT_GE(count, 3);
    int at = 3;
    if (k.add) {
      page->cmdAddMaterial->click();
      at = count + 1;
      page->txtDescript->setFocus();
      QTest::keyClicks(page->txtDescript, "Added");
    } else {
      page->cmdNextMaterial->click();
      page->cmdNextMaterial->click();
    }
    ASSERT_EQ(page->lblNo->text(), QString::number(at));
    const std::string kept = page->txtDescript->text().toStdString();
    const std::string first = s->Description(1);
    ASSERT_NE(kept, first);

    s->Plot();
    ASSERT_TRUE(s->t.forms().IsVisible(kMaterialForm));
    k.back(*s);
    QApplication::processEvents();
    ASSERT_TRUE(s->t.forms().IsVisible(kProfileForm));
    EXPECT_EQ(page->SSTab1->currentIndex(), 2);
    EXPECT_EQ(page->lblNo->text(), QString::number(at));
    EXPECT_EQ(page->txtDescript->text().toStdString(), kept);

    const int before = s->t.project().MaterialCounts[0];
    page->cmdDeleteMaterial->click();
    EXPECT_EQ(s->t.project().MaterialCounts[0], before - 1);
    EXPECT_EQ(s->Description(1), first);  // material 1 is still there
    for (int m = 1; m <= before - 1; ++m) EXPECT_NE(s->Description(m), kept) << m;
  }
}

// Plots from material 2, one after the other with the page raised between them, leave the page
// on material 2.
TEST_F(MaterialPlotPage, APlotAgainStaysWhereThePageIs) {
  Session s;
  ASSERT_NE(s.page, nullptr);
  s.page->cmdNextMaterial->click();
  s.Plot();
  EXPECT_EQ(s.page->lblNo->text(), "2");
  s.t.forms().Show(kProfileForm);
  s.Plot();
  s.Graph()->mnuPreviousScreen_Click();
  EXPECT_EQ(s.page->lblNo->text(), "2");
  EXPECT_EQ(s.page->txtDescript->text().toStdString(), s.Description(2));
}

}  // namespace
}  // namespace orvane::inputgraphs
