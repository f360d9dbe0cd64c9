// The input graph windows under the offscreen platform: registered form names, captions,
// toolbar, help topics, where Exit and the close box return, resizing, the fixed hydrograph
// frame, the colour settings round trip and printing.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QMdiSubWindow>
#include <QPointer>
#include <QPrinter>
#include <QTimer>
#include <QToolBar>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include "deck/control_parser.h"
#include "gui/graphs_input/input_graph_window.h"
#include "gui/platform/geometry.h"
#include "gui/platform/help.h"
#include "gui/platform/testing.h"
#include "gui/plot/graph_output.h"
#include "gui/plot/settings_windows.h"
#include "testsupport/testsupport.h"

namespace orvane::inputgraphs {
namespace {

namespace fs = std::filesystem;

const fs::path kExamples = fs::path(ORVANE_SOURCE_DIR) / "examples";

// Each test runs on its own TestPlatform with the MapleRun example open, so forms and project
// state do not carry over from one test to the next. Plot() takes a form through load, frame and
// show; the tests then drive the window's menu handlers directly and read the result from the form
// registry or from topics.
class InputWindows : public ::testing::Test {
 protected:
  void SetUp() override {
    gui::EnsureApplication();
    t.testFrame->resize(1000, 800);
    t.testFrame->show();
    deck::RecordingUi ui;
    // A fatal failure here makes gtest skip the test body, so no case runs against a project that
    // did not open; TearDown still runs.
    ASSERT_TRUE(
        deck::OpenControlFile(t.project(), (kExamples / "MapleRun" / "MapleRun.OVC").string(), ui));
    // The hook is global and the lambda captures this, so TearDown must put gui::ShowHelpTopic
    // back before the fixture is destroyed.
    plot::HelpHook() = [this](QWidget*, const std::string& topic) { topics.push_back(topic); };
  }
  void TearDown() override { plot::HelpHook() = gui::ShowHelpTopic; }

  // Opens a window as an input page's Plot command does.
  InputGraphWindow* Plot(const char* form, const char* loader, int spillway = -1) {
    auto* w = t.forms().Get<InputGraphWindow>(form);
    // ASSERT macros need a function returning void, so a missing form is handed back as null for
    // the caller to assert on.
    if (w == nullptr) return nullptr;
    // The loaders by the names the cases give them; an unknown name fails the test.
    static const std::map<std::string, void (InputGraphWindow::*)()> loaders = {
        {"LoadDamCrestProfileData", &InputGraphWindow::LoadDamCrestProfileData},
        {"LoadAuxSpillwayProfileData", &InputGraphWindow::LoadAuxSpillwayProfileData},
        {"LoadTailwaterRatingData", &InputGraphWindow::LoadTailwaterRatingData},
        {"LoadHydrographData", &InputGraphWindow::LoadHydrographData},
        {"LoadStructureData", &InputGraphWindow::LoadStructureData}};
    // LoadAuxRatingData takes the spillway number and so cannot sit in the table of loaders
    // without arguments; any number from 0 up selects it, and -1 selects the table.
    if (spillway >= 0) {
      EXPECT_STREQ(loader, "LoadAuxRatingData");
      w->LoadAuxRatingData(spillway);
    } else {
      (w->*loaders.at(loader))();
    }
    w->mnuFrame_Click();
    t.forms().Show(form);
    // Handles the events queued by showing the form before the caller looks at the window.
    QApplication::processEvents();
    return w;
  }

  gui::TestPlatform t;
  std::vector<std::string> topics;
};

TEST_F(InputWindows, CaptionToolbarAndHelpPerGraphKind) {
  // Five rows share kGenericForm with no Unload between them, so each loader must also replace the
  // caption and topic left by the row before. The two Hydrograph rows differ only in the form,
  // which shows that the topic depends on the form as well as on the data.
  struct Case {
    const char* form;
    const char* loader;
    int spillway;
    const char* caption;
    const char* topic;
  } cases[] = {
      {kGenericForm, "LoadDamCrestProfileData", -1, "Dam Crest Profile",
       "html\\DamSurfaceDescription.htm"},
      {kGenericForm, "LoadTailwaterRatingData", -1, "Tailwater Rating Table",
       "html\\TailwaterRatingTable.htm"},
      {kGenericForm, "LoadAuxRatingData", 1, "Aux Spillway Rating Table",
       "html\\AuxiliarySpillway.htm"},
      {kGenericForm, "LoadAuxSpillwayProfileData", -1, "Auxiliary Spillway Surface Profile",
       "html\\AuxiliarySpillway.htm"},
      {kGenericForm, "LoadHydrographData", -1, "Hydrograph", "html\\AuxiliarySpillway.htm"},
      {kHydroForm, "LoadHydrographData", -1, "Hydrograph", "html\\HydrographDataTable.htm"},
      {kStructureForm, "LoadStructureData", -1, "Structure Graphs", "html\\StructureTable.htm"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.caption);
    InputGraphWindow* w = Plot(c.form, c.loader, c.spillway);
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->windowTitle().toStdString(), c.caption);
    QStringList keys;
    for (QAction* a : w->ToolBar()->actions()) keys << a->objectName();
    // The whole list is compared, so order counts, and an unnamed action such as a separator would
    // show up as an empty string.
    EXPECT_EQ(keys, (QStringList{"Frame", "ZoomIn", "ZoomOut", "Drag", "Pan", "Pointer"}));
    EXPECT_EQ(w->ToolButton("Drag")->toolTip(), "Drag Image");
    // Emptied so that a size of 1 below means this one click asked for help exactly once.
    topics.clear();
    w->mnuHelp_Click();
    ASSERT_EQ(topics.size(), 1u);
    EXPECT_EQ(topics[0], c.topic);
    EXPECT_TRUE(w->Picture()->Picture().Drawn());
    if (c.form != std::string(kHydroForm)) w->parentWidget()->resize(640, 480);  // a fixed frame
    QApplication::processEvents();
    w->Picture()->SettleSize();
    EXPECT_TRUE(gui::SaveScreenshot(w, (std::string(c.form) + "_" + c.loader + ".png").c_str()));
  }
  // The Pointer button and the Edit menu's item have the same effect.
  auto* w = t.forms().Get<InputGraphWindow>(kGenericForm);
  w->ToolButton("Pointer")->trigger();
  EXPECT_EQ(w->Modes().PointerMode, 1);
  // PointerMode is already 1 from the toolbar button, so another mode is entered first; otherwise
  // the check after mnuPointer_Click would pass without the menu item doing anything.
  w->mnuZoomIn_Click();
  w->mnuPointer_Click();
  EXPECT_EQ(w->Modes().PointerMode, 1);
  EXPECT_FALSE(w->Modes().ZoomInMode);
}

TEST_F(InputWindows, ExitAndCloseBoxReturnToThePreviousPage) {
  struct Case {
    const char* form;
    const char* loader;
    const char* previous;  // empty: none
    bool closeBox;
  } cases[] = {
      {kGenericForm, "LoadDamCrestProfileData", "frmDamSurface", false},
      {kGenericForm, "LoadTailwaterRatingData", "frmPSRatingTable", true},
      {kGenericForm, "LoadAuxSpillwayProfileData", "frmAuxSpillwayProfile", true},
      {kGenericForm, "LoadHydrographData", "", false},
      {kHydroForm, "LoadHydrographData", "frmHydrographData", true},
      {kStructureForm, "LoadStructureData", "frmStructureTable", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.form) + " " + c.loader);
    // Pages brought back by an earlier row are unloaded first, so a page visible at the end was
    // shown by this row's exit.
    for (const char* f : {"frmDamSurface", "frmPSRatingTable", "frmAuxSpillwayProfile",
                          "frmHydrographData", "frmStructureTable"})
      t.forms().Unload(f);
    InputGraphWindow* w = Plot(c.form, c.loader);
    ASSERT_NE(w, nullptr);
    if (c.closeBox) {
      t.forms().SubWindow(c.form)->close();
    } else {
      w->mnuPreviousScreen_Click();
    }
    QApplication::processEvents();
    EXPECT_FALSE(t.forms().IsLoaded(c.form));
    // Leaving one graph must not be marked as the whole program closing.
    EXPECT_FALSE(t.state().AppClosing);
    std::vector<std::string> shown;
    for (const std::string& n : t.forms().LoadedNames())
      if (t.forms().IsVisible(n)) shown.push_back(n);
    // An empty name has the terminator as its first character, so that row expects no visible
    // form; the others expect exactly one, and a second visible form fails them too.
    if (*c.previous) {
      EXPECT_EQ(shown, std::vector<std::string>{c.previous});
    } else {
      EXPECT_TRUE(shown.empty());
    }
  }
}

TEST_F(InputWindows, UnloadedByOthers) {
  // A Home command unloads the hydrograph graph without AppClosing: its page comes back.
  Plot(kHydroForm, "LoadHydrographData");
  t.forms().Unload(kHydroForm);
  QApplication::processEvents();
  EXPECT_TRUE(t.forms().IsVisible("frmHydrographData"));
  // The program closing its windows: nothing is shown.
  t.forms().Unload("frmHydrographData");
  Plot(kHydroForm, "LoadHydrographData");
  t.state().AppClosing = true;
  t.forms().Unload(kHydroForm);
  t.state().AppClosing = false;
  QApplication::processEvents();
  EXPECT_FALSE(t.forms().IsLoaded("frmHydrographData"));
}

TEST_F(InputWindows, ResizeSnapsBackAndTheHydrographFrameIsFixed) {
  InputGraphWindow* w = Plot(kGenericForm, "LoadDamCrestProfileData");
  QMdiSubWindow* sub = t.forms().SubWindow(kGenericForm);
  ASSERT_NE(sub, nullptr);
  // Far below the limit checked next: at 96 dpi, 200 twips is about 13 pixels (200 / 1440 * 96).
  sub->resize(3, 3);
  QApplication::processEvents();
  EXPECT_GE(w->width(), gui::TwipsToPixels(200, w));
  EXPECT_GE(w->height(), gui::TwipsToPixels(200, w));

  InputGraphWindow* h = Plot(kHydroForm, "LoadHydrographData");
  QMdiSubWindow* hs = t.forms().SubWindow(kHydroForm);
  ASSERT_NE(hs, nullptr);
  EXPECT_FALSE(hs->windowFlags() & Qt::WindowMinimizeButtonHint);
  EXPECT_FALSE(hs->windowFlags() & Qt::WindowMaximizeButtonHint);
  // Equal minimum and maximum sizes are how Qt fixes a widget's size.
  EXPECT_EQ(h->minimumSize(), h->maximumSize());
  const QSize before = hs->size();
  hs->resize(before.width() + 100, before.height() + 100);
  EXPECT_EQ(hs->size(), before);
}

TEST_F(InputWindows, DoubleClickOpensTheColoursAndLeavingRedraws) {
  for (const char* form : {kGenericForm, kHydroForm, kStructureForm}) {
    SCOPED_TRACE(form);
    InputGraphWindow* w = Plot(form, form == std::string(kStructureForm) ? "LoadStructureData"
                                     : form == std::string(kHydroForm)   ? "LoadHydrographData"
                                                                       : "LoadDamCrestProfileData");
    ASSERT_NE(w, nullptr);
    w->Picture()->onDoubleClick();
    QApplication::processEvents();
    EXPECT_FALSE(t.forms().IsVisible(form));
    QPointer<plot::ColorSettingsWindow> colors;
    // All widgets are searched, not just top-level ones, so a window nested inside another is
    // found; the visibility test passes over a hidden one.
    for (QWidget* top : QApplication::allWidgets())
      if (auto* c = qobject_cast<plot::ColorSettingsWindow*>(top); c && c->isVisible()) colors = c;
    ASSERT_NE(colors, nullptr);
    EXPECT_EQ(colors->CallerName(), form);
    // Wiped before leaving, so that Drawn() below speaks for a new drawing and not for the one
    // Plot made.
    w->Picture()->Picture().Cls();
    colors->Exit();
    QApplication::processEvents();
    EXPECT_TRUE(t.forms().IsVisible(form));
    EXPECT_TRUE(w->Picture()->Picture().Drawn());
    QApplication::processEvents();
  }
}

// Counts page objects by searching the raw bytes, so it relies on the dictionaries being
// uncompressed and written with a single space. "/Type /Page" also matches the page tree node
// "/Type /Pages", which the 12-character comparison leaves out: a file with one of each gives two
// matches and a count of 1. A file that cannot be opened gives 0.
int PdfPages(const fs::path& pdf) {
  std::ifstream in(pdf, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  const std::string s = ss.str();
  int pages = 0;
  for (size_t at = s.find("/Type /Page"); at != std::string::npos;
       at = s.find("/Type /Page", at + 1))
    if (s.compare(at, 12, "/Type /Pages") != 0) ++pages;
  return pages;
}

TEST_F(InputWindows, PrintsOnePageAndNothingWhenCancelled) {
  testing::TempDir dir{"inputprint"};
  InputGraphWindow* w = Plot(kGenericForm, "LoadTailwaterRatingData");
  // Held by reference, so the format and file name set here are the ones in force when the window
  // prints.
  QPrinter& pr = plot::CurrentPrinter();
  pr.setOutputFormat(QPrinter::PdfFormat);
  const fs::path pdf = dir / "graph.pdf";
  pr.setOutputFileName(QString::fromStdString(pdf.string()));
  w->Print(false);
  ASSERT_TRUE(fs::exists(pdf));
  EXPECT_EQ(PdfPages(pdf), 1);
  EXPECT_GT(fs::file_size(pdf), 1000u);  // the picture is on it

  const fs::path none = dir / "cancelled.pdf";
  pr.setOutputFileName(QString::fromStdString(none.string()));
  // Queued before the click because a modal dialog blocks the call that opens it; the timer fires
  // inside the dialog's own event loop and rejects it there.
  QTimer::singleShot(0, [] {
    if (auto* d = qobject_cast<QDialog*>(QApplication::activeModalWidget())) d->reject();
  });
  w->mnuPrint_Click();
  EXPECT_FALSE(fs::exists(none));
}

}  // namespace
}  // namespace orvane::inputgraphs
