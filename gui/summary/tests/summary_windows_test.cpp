// The summary graph window, its field chooser and the summary field dialog under the
// offscreen platform.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QImage>
#include <QLineEdit>
#include <QListWidget>
#include <QMainWindow>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <cmath>
#include <set>

#include "gui/core/startup.h"
#include "gui/platform/geometry.h"
#include "gui/platform/program_folder.h"
#include "gui/platform/testing.h"
#include "gui/plot/image_surface.h"
#include "gui/plot/picture_widget.h"
#include "gui/summary/summary_windows.h"
#include "testsupport/testsupport.h"

namespace orvane::gui {
namespace {

namespace fs = std::filesystem;
using orvane::testing::ReadFile;
using orvane::testing::TempDir;
using orvane::testing::WriteFile;

struct SummaryWindows : ::testing::Test {
  SummaryWindows() {
    fs::create_directories(bin);
    fs::create_directories(project);
    std::string idt, ids;
    for (int i = 0; i < 12; ++i) idt += "\"Title " + std::to_string(i) + "\"\r\n";
    for (int i = 0; i < 35; ++i) ids += "\"Line " + std::to_string(i) + "\"\r\n";
    WriteFile(bin / "Summary.idt", idt);
    WriteFile(bin / "Summary.ids", ids);
    SetProgramFolder(bin);
    core::InitializeGlobals(t.state(), bin);
    t.state().ProjectDirectory = project.string();
    frame = t.testFrame;
    frame->resize(1000, 700);
    AddRun("A", "1", "10");
    AddRun("B", "3", "30");
    AddRun("C", "2", "N/A");
  }
  ~SummaryWindows() override {
    t.forms().UnloadAll();
    QApplication::processEvents();
    SetProgramFolder({});
  }
  void AddRun(const std::string& name, const std::string& x, const std::string& y) {
    core::AppState& s = t.state();
    s.SummaryEntryNames.push_back(name);
    core::SummaryValues v;
    v.fill("N/A");
    v[1] = x;
    v[2] = y;
    s.SummaryEntryValues.push_back(v);
    s.SummaryEntryCount = static_cast<int16_t>(s.SummaryEntryNames.size());
  }
  SummaryGraphics* Graph() { return t.forms().Get<SummaryGraphics>("frmSummaryGraphics"); }

  TempDir dir{"summary_windows"};
  fs::path bin = dir / "bin";
  fs::path project = dir / "proj";
  TestPlatform t;
  QMainWindow* frame;
};

TEST_F(SummaryWindows, CaptionsAndTheSwitchButton) {
  SummaryGraphics* g = Graph();
  g->ShowScreen(1, 2, true);
  EXPECT_EQ(g->windowTitle().toStdString(), "Summary Graphics [ Scatter Plot ]");
  EXPECT_EQ(g->altButton()->text().toStdString(), "&Line Graph");
  EXPECT_EQ(g->graph().GraphPointCount, 2);  // C has no Y
  EXPECT_TRUE(t.state().ScreenOpen[5]);
  EXPECT_FALSE(g->picture(true)->isHidden());
  EXPECT_TRUE(g->picture(false)->isHidden());
  g->SwitchKind();
  EXPECT_EQ(g->windowTitle().toStdString(), "Summary Graphics [ Line Graph ]");
  EXPECT_EQ(g->altButton()->text().toStdString(), "Sca&tter Graph");
  // Every button keeps an Alt letter of its own (Alt+S is Selections').
  std::set<QChar> letters;
  for (const QAbstractButton* b : g->findChildren<QAbstractButton*>()) {
    const qsizetype amp = b->text().indexOf('&');
    if (amp >= 0 && amp + 1 < b->text().size()) {
      EXPECT_TRUE(letters.insert(b->text().at(amp + 1).toLower()).second)
          << b->text().toStdString();
    }
  }
  EXPECT_FALSE(g->picture(false)->isHidden());
  g->SwitchKind();
  EXPECT_TRUE(g->ShowScatter);
  EXPECT_EQ(g->altButton()->text().toStdString(), "&Line Graph");
  g->ShowScreen(1, 2, false);
  EXPECT_EQ(g->altButton()->text().toStdString(), "Sca&tter Graph");
  EXPECT_TRUE(t.messages.shown.empty());
  // Print and Print Preview change nothing.
  const QString caption = g->windowTitle();
  for (const char* name : {"mnuPrint", "mnuPrintPreview"}) g->findChild<QAction*>(name)->trigger();
  EXPECT_EQ(g->windowTitle(), caption);
  EXPECT_TRUE(t.messages.shown.empty());
}

// A build that ends reads the open summary graph again from the entries as they now are (the
// re-run's new values, an entry with a Y now), without the no-data message a command gives; a
// window whose graph has no data left says so in its caption only.
TEST_F(SummaryWindows, ABuildDrawsTheOpenGraphAgainFromTheNewValues) {
  SummaryGraphics* g = Graph();
  g->ShowScreen(1, 2, true);
  ASSERT_EQ(g->graph().GraphPointCount, 2);
  t.state().SummaryEntryValues[2][2] = "20";  // C re-run: now with a Y
  ReadRunOutputsAgain(t.forms());
  EXPECT_EQ(g->graph().GraphPointCount, 3);
  for (core::SummaryValues& v : t.state().SummaryEntryValues) v[2] = "N/A";
  ReadRunOutputsAgain(t.forms());
  EXPECT_EQ(g->windowTitle().toStdString(), summary::kNoDataCaption);
  EXPECT_EQ(g->noDataMessages(), 0);
  EXPECT_TRUE(t.messages.shown.empty());
}

TEST_F(SummaryWindows, SaveAsWritesABitmapThatReadsBack) {
  SummaryGraphics* g = Graph();
  g->ShowScreen(1, 2, true);
  const fs::path a = dir / "a.bmp", b = dir / "b.bmp";
  t.files->Answer(a.string());
  g->SaveAs();
  ASSERT_TRUE(fs::exists(a));
  QImage img(QString::fromStdString(a.string()));
  ASSERT_FALSE(img.isNull());
  EXPECT_EQ(img.size(), g->picture(true)->Image().size());
  EXPECT_EQ(t.files->calls.back().request.filterIndex, 1);
  t.files->Answer(b.string());
  g->SaveAs();
  EXPECT_EQ(g->windowTitle().toStdString(), "Summary Graphics [ Scatter Plot ] ( file: " +
                                                a.string() + " ) ( file: " + b.string() + " )");
  g->RedrawMe();
  EXPECT_EQ(g->windowTitle().toStdString(),
            "Summary Graphics [ Scatter Plot ] ( file: " + b.string() + " )");
  // An existing file and No: nothing is written.
  fs::remove(b);
  WriteFile(b, "keep");
  t.files->Answer(b.string());
  t.messages.answers.push_back(deck::MsgResult::No);
  g->SaveAs();
  EXPECT_EQ(ReadFile(b), "keep");
  ASSERT_EQ(t.messages.shown.size(), 1u);
  EXPECT_EQ(t.messages.shown[0].title, "Save As...");
  // Cancel changes nothing either.
  t.files->AnswerCancel();
  g->SaveAs();
  EXPECT_EQ(g->ScatterFile, b.string());
}

TEST_F(SummaryWindows, SaveAsAddsTheBitmapExtensionToANameWithout) {
  SummaryGraphics* g = Graph();
  g->ShowScreen(1, 2, false);
  const fs::path typed = dir / "graph", saved = dir / "graph.bmp";
  t.files->Answer(typed.string());
  g->findChild<QAction*>("mnuSaveAs")->trigger();
  EXPECT_FALSE(fs::exists(typed));
  ASSERT_TRUE(fs::exists(saved));
  EXPECT_EQ(ReadFile(saved).substr(0, 2), "BM");
  EXPECT_FALSE(QImage(QString::fromStdString(saved.string()), "BMP").isNull());
  EXPECT_EQ(g->LineFile, saved.string());
  EXPECT_EQ(g->windowTitle().toStdString(),
            "Summary Graphics [ Line Graph ] ( file: " + saved.string() + " )");
  // The same name again: the question names the file that would be replaced; No keeps it.
  WriteFile(saved, "keep");
  t.files->Answer(typed.string());
  t.messages.answers.push_back(deck::MsgResult::No);
  g->findChild<QAction*>("mnuSaveAs")->trigger();
  ASSERT_EQ(t.messages.shown.size(), 1u);
  EXPECT_EQ(t.messages.shown[0].text,
            "The file " + saved.string() + " already exists. Do you want to replace it?");
  EXPECT_EQ(ReadFile(saved), "keep");
  // A name with an extension of its own is kept as typed.
  const fs::path own = dir / "graph.dib";
  t.files->Answer(own.string());
  g->findChild<QAction*>("mnuSaveAs")->trigger();
  EXPECT_EQ(ReadFile(own).substr(0, 2), "BM");
  EXPECT_FALSE(fs::exists(dir / "graph.dib.bmp"));
  // A file that cannot be written (here, in a folder that does not exist) is said, naming it;
  // the title keeps the last file saved.
  const fs::path nowhere = dir / "missing" / "graph.bmp";
  const QString title = g->windowTitle();
  t.messages.shown.clear();
  t.files->Answer(nowhere.string());
  g->findChild<QAction*>("mnuSaveAs")->trigger();
  ASSERT_EQ(t.messages.shown.size(), 1u);
  EXPECT_EQ(t.messages.shown[0].text, "Unable to save the graph as \"" + nowhere.string() + "\".");
  EXPECT_FALSE(fs::exists(nowhere));
  EXPECT_EQ(g->windowTitle(), title);
}

// What a user sees of the graph on the window's picture: the points as marks of several pixels
// with a dark ring around the pale default point colour, and the Y label of a single run left
// of the Y axis.
TEST_F(SummaryWindows, PointsShowAndTheSingleRunLabelStaysLeftOfTheAxis) {
  AddRun("D", "2", "20");
  SummaryGraphics* g = Graph();
  g->ShowScreen(1, 2, true);
  plot::PictureWidget* pic = g->picture(true);
  QImage img = pic->Image().copy();
  plot::ImageSurface& surface = pic->Picture();
  const QColor back = img.pixelColor(2, 2);
  auto dark = [](QColor c) { return qGray(c.rgb()) < 96; };
  // D lies at the centre of the square (X 1 to 3, Y 10 to 30).
  const int cx = static_cast<int>(std::lround(surface.PxX(50)));
  const int cy = static_cast<int>(std::lround(surface.PxY(50)));
  const int reach = 2 * static_cast<int>(std::ceil(3.0 * pic->logicalDpiX() / 72));
  int marked = 0, ring = 0, left = cx, right = cx;
  for (int y = cy - reach; y <= cy + reach; ++y)
    for (int x = cx - reach; x <= cx + reach; ++x) {
      const QColor c = img.pixelColor(x, y);
      if (c == back) continue;
      ++marked;
      ring += dark(c);
      left = std::min(left, x);
      right = std::max(right, x);
    }
  const int diameter = 2 * static_cast<int>(std::lround(3.0 * pic->logicalDpiX() / 72));
  EXPECT_GE(right - left + 1, diameter - 1);
  EXPECT_GE(marked, diameter * diameter / 2);
  EXPECT_GE(ring, 3 * diameter / 2);

  // One run left, with a value of many digits: its label ends left of the axis line.
  for (auto& v : t.state().SummaryEntryValues) v[2] = "N/A";
  t.state().SummaryEntryValues.back()[2] = "1234.56789";
  g->RedrawMe();
  ASSERT_EQ(g->graph().FlatMode, 3);
  ASSERT_EQ(g->graph().YLabels, std::vector<std::string>{" 1234.56789"});
  img = pic->Image().copy();
  const int axis = static_cast<int>(std::lround(surface.PxX(0)));
  const int top = static_cast<int>(std::floor(surface.PxY(48)));
  const int bottom = static_cast<int>(
      std::ceil(surface.PxY(48) + surface.TextHeight("0") * (surface.PxY(1) - surface.PxY(0))));
  // No text on the columns beside the axis line (the tic's row aside), and the label is there.
  const int tic = static_cast<int>(std::lround(surface.PxY(50)));
  int beside = 0, label = 0;
  for (int y = top; y <= bottom; ++y) {
    for (int x = 0; x < cx - reach; ++x) {
      // The axis line itself is one of the columns next to its rounded place.
      if (std::abs(x - axis) <= 1 || !dark(img.pixelColor(x, y))) continue;
      ++label;
      if (std::abs(y - tic) > 1 && std::abs(x - axis) <= 3) ++beside;
    }
  }
  EXPECT_GT(label, 0);
  EXPECT_EQ(beside, 0);
}

TEST_F(SummaryWindows, NoDataShowsOneMessageAndSpringsBackToItsMinimum) {
  for (auto& v : t.state().SummaryEntryValues) v[2] = "N/A";
  SummaryGraphics* g = Graph();
  g->ShowScreen(1, 2, true);
  ASSERT_EQ(t.messages.shown.size(), 1u);
  EXPECT_EQ(t.messages.shown[0].text, "Cannot draw a summary graph");
  EXPECT_EQ(t.messages.shown[0].title, "Orvane B");
  EXPECT_EQ(g->windowTitle().toStdString(), "Summary Graphics [ No Data ]");
  // Resizing redraws without a new message.
  QMdiSubWindow* sub = t.forms().SubWindow("frmSummaryGraphics");
  ASSERT_NE(sub, nullptr);
  sub->resize(10, 10);
  QApplication::processEvents();
  for (auto* pic : {g->picture(true), g->picture(false)}) pic->SettleSize();
  EXPECT_EQ(t.messages.shown.size(), 1u);
  EXPECT_GE(g->width(), TwipsToPixels(1500, g));
  EXPECT_GE(g->height(), TwipsToPixels(1000, g));
}

// A run whose value is a text is not drawn at 0: the user who asked for the graph is told, once.
TEST_F(SummaryWindows, TextValuesAreLeftOutAndSaid) {
  SummaryGraphics* g = Graph();
  g->ShowScreen(1, 2, true);
  const int points = g->graph().GraphPointCount;
  ASSERT_GE(points, 2);
  EXPECT_TRUE(t.messages.shown.empty());
  t.state().SummaryEntryValues.front()[1] = "PMF";
  g->RedrawMe();
  EXPECT_EQ(g->graph().GraphPointCount, points - 1);
  ASSERT_EQ(t.messages.shown.size(), 1u);
  EXPECT_EQ(t.messages.shown[0].text.rfind("1 run is not plotted: the value of ", 0), 0u)
      << t.messages.shown[0].text;
  EXPECT_NE(t.messages.shown[0].text.find(" is not a number."), std::string::npos);
  // Resizing redraws without a new message.
  QMdiSubWindow* sub = t.forms().SubWindow("frmSummaryGraphics");
  ASSERT_NE(sub, nullptr);
  sub->resize(sub->width() + 40, sub->height() + 40);
  QApplication::processEvents();
  for (auto* pic : {g->picture(true), g->picture(false)}) pic->SettleSize();
  EXPECT_EQ(t.messages.shown.size(), 1u);
}

TEST_F(SummaryWindows, ClosingUnloadsTheChooser) {
  SummaryGraphics* g = Graph();
  g->ShowScreen(1, 2, true);
  g->Selections();
  ASSERT_TRUE(t.forms().IsLoaded("frmSummarySelections"));
  g->Exit();
  QApplication::processEvents();
  EXPECT_FALSE(t.forms().IsLoaded("frmSummarySelections"));
  EXPECT_FALSE(t.forms().IsLoaded("frmSummaryGraphics"));
  EXPECT_FALSE(t.state().ScreenOpen[5]);
  // The next use makes a new window with the initial state.
  EXPECT_FALSE(Graph()->GraphShown);
}

TEST_F(SummaryWindows, ChooserEdgeCases) {
  auto* c = t.forms().Get<SummarySelections>("frmSummarySelections");
  c->SetOptToShow(false);  // a chooser not shown before keeps Scatter Plot
  EXPECT_TRUE(c->scatterOption()->isChecked());
  EXPECT_FALSE(c->viewButton()->isEnabled());
  EXPECT_EQ(c->list()->count(), 12);
  auto pick = [&](int row, bool x) {
    c->list()->setCurrentRow(row);
    x ? c->ChooseX() : c->ChooseY();
  };
  pick(4, true);
  EXPECT_EQ(c->boxX()->text().toStdString(), "Title 4");
  EXPECT_FALSE(c->viewButton()->isEnabled());
  pick(4, false);
  EXPECT_FALSE(c->viewButton()->isEnabled());
  pick(5, false);
  EXPECT_TRUE(c->viewButton()->isEnabled());
  // View: the graph of fields 4 and 5 (no entry has both: the no-data road).
  c->lineOption()->setChecked(true);
  t.state().SummaryEntryValues[0][4] = "7";
  t.state().SummaryEntryValues[0][5] = "8";
  c->View();
  EXPECT_TRUE(c->isHidden());
  SummaryGraphics* g = Graph();
  EXPECT_EQ(g->XField, 4);
  EXPECT_EQ(g->YField, 5);
  EXPECT_FALSE(g->ShowScatter);
  EXPECT_EQ(g->graph().FlatMode, 3);
  // The boxes pass the focus on to the list.
  c->SetOptToShow(true);
  c->boxX()->setFocus();
  QApplication::processEvents();
  if (c->focusWidget() != nullptr) {
    EXPECT_NE(c->focusWidget(), c->boxX());
  }
  EXPECT_EQ(c->windowModality(), Qt::WindowModal);
}

// Cancel keeps the picks: the next opening from the graph's Selections button shows the
// applied fields in the boxes, and View plots the cancelled picks. Clicked as the user does.
TEST_F(SummaryWindows, ViewAfterCancelPlotsTheCancelledPicks) {
  t.forms().Show("frmSummarySelections");
  auto* c = t.forms().Get<SummarySelections>("frmSummarySelections");
  auto click = [](QWidget* w, const char* name) {
    auto* b = w->findChild<QPushButton*>(name);
    ASSERT_NE(b, nullptr) << name;
    ASSERT_TRUE(b->isVisibleTo(w) && b->isEnabled()) << name;
    QTest::mouseClick(b, Qt::LeftButton);
    QApplication::processEvents();
  };
  auto pick = [&](int row, const char* choose) {
    QListWidget* l = c->list();
    QTest::mouseClick(l->viewport(), Qt::LeftButton, {}, l->visualItemRect(l->item(row)).center());
    click(c, choose);
  };
  pick(8, "cmdChooseX");
  pick(10, "cmdChooseY");
  click(c, "cmdSumGraph");
  SummaryGraphics* g = Graph();
  ASSERT_TRUE(t.state().ScreenOpen[5]);
  EXPECT_EQ(std::pair(g->XField, g->YField), std::pair(8, 10));

  click(g, "cmdSel");
  ASSERT_TRUE(c->isVisible());
  pick(3, "cmdChooseX");
  EXPECT_EQ(c->boxX()->text().toStdString(), "Title 3");
  click(c, "cmdCancel");
  EXPECT_TRUE(c->isHidden());
  EXPECT_EQ(std::pair(g->XField, g->YField), std::pair(8, 10));

  click(g, "cmdSel");
  EXPECT_EQ(c->boxX()->text().toStdString(), "Title 8");
  EXPECT_EQ(c->boxY()->text().toStdString(), "Title 10");
  EXPECT_TRUE(c->viewButton()->isEnabled());
  click(c, "cmdSumGraph");
  EXPECT_EQ(std::pair(g->XField, g->YField), std::pair(3, 10));
}

// A run table stand-in that counts the rebuilds the field dialog asks for.
class FakeRunTable : public QWidget, public RunTableRebuild {
 public:
  void RebuildGroupTable() override { ++rebuilds; }
  int rebuilds = 0;
};

// OK refused because the project's SUMMARY.IDE cannot be written (a folder where it goes), then
// Cancel: the run table is not rebuilt and the shared state keeps the fields and the order the
// file and the settings hold.
TEST_F(SummaryWindows, ARefusedOkThenCancelChangesNothing) {
  WriteFile(project / "SUMMARY.IDE", "2\r\n5\r\n1\r\n1\r\n2\r\n\"A\"\r\n");
  core::AppState& s = t.state();
  t.memory->SetValue("SummaryFields", "summaryOrder", "2");
  s.SummaryOrder = "2";
  s.SummaryFieldCounts[0] = 2;
  s.SummarySelection[0][0] = 5;
  s.SummarySelection[0][1] = 1;
  s.SummaryFieldShown[0].fill(false);
  s.SummaryFieldShown[0][5] = s.SummaryFieldShown[0][1] = true;
  s.SummaryFieldCounts[1] = 1;
  s.SummarySelection[1][0] = 2;
  s.SummaryFieldShown[1].fill(false);
  s.SummaryFieldShown[1][2] = true;
  FormRegistration fake(
      "frmSummaryTable",
      {.create = [](Platform&) -> QWidget* { return new FakeRunTable; }, .reset = {}});
  auto* table = t.forms().Get<FakeRunTable>("frmSummaryTable");
  s.ScreenOpen[2] = true;
  auto* d = t.forms().Get<SummaryFields>("frmSummaryFields");
  ASSERT_NE(d, nullptr);
  d->selected(0)->item(0)->setSelected(true);  // Title 5
  d->Remove(0);
  d->columnOption()->setChecked(true);
  fs::remove(project / "SUMMARY.IDE");
  fs::create_directories(project / "SUMMARY.IDE");
  d->okButton()->click();
  QApplication::processEvents();
  ASSERT_EQ(t.messages.shown.size(), 1u);
  EXPECT_TRUE(t.forms().IsLoaded("frmSummaryFields"));
  EXPECT_EQ(table->rebuilds, 0);
  EXPECT_EQ(s.SummaryFieldCounts[0], 2);
  EXPECT_EQ(s.SummarySelection[0][0], 5);
  EXPECT_TRUE(s.SummaryFieldShown[0][5]);
  d->findChild<QPushButton*>("cmdCancel")->click();
  QApplication::processEvents();
  EXPECT_FALSE(t.forms().IsLoaded("frmSummaryFields"));
  EXPECT_EQ(s.SummaryOrder, "2");
  EXPECT_EQ(s.SummaryFieldCounts[0], 2);
  EXPECT_EQ(table->rebuilds, 0);
  s.ScreenOpen[2] = false;
}

// By Column / By Row take effect with OK only: a Save As writes the order into the settings, and
// a Cancel after it puts the order of the opening back there too (the tables read it when they
// load, and the cancelled order came back after the next run).
TEST_F(SummaryWindows, CancelAfterSaveAsKeepsTheOrderTheDialogFound) {
  WriteFile(project / "SUMMARY.IDE", "2\r\n5\r\n1\r\n1\r\n2\r\n\"A\"\r\n");
  core::AppState& s = t.state();
  t.memory->SetValue("SummaryFields", "summaryOrder", "2");
  s.SummaryOrder = "2";
  auto* d = t.forms().Get<SummaryFields>("frmSummaryFields");
  ASSERT_NE(d, nullptr);
  d->columnOption()->setChecked(true);
  t.files->Answer((project / "SUMMARY.IDE").string());
  d->findChild<QAction*>("mnuSummarySaveAs")->trigger();
  QApplication::processEvents();
  d->findChild<QPushButton*>("cmdCancel")->click();
  QApplication::processEvents();
  EXPECT_EQ(s.SummaryOrder, "2");
  EXPECT_EQ(t.memory->Value("SummaryFields", "summaryOrder"), std::optional<std::string>("2"));
}

TEST_F(SummaryWindows, FieldDialogEdgeCases) {
  WriteFile(project / "SUMMARY.IDE", "2\r\n5\r\n1\r\n1\r\n2\r\n\"A\"\r\n");
  auto* d = t.forms().Get<SummaryFields>("frmSummaryFields");
  ASSERT_NE(d, nullptr);
  // The fields in file order.
  ASSERT_EQ(d->selected(0)->count(), 2);
  EXPECT_EQ(d->selected(0)->item(0)->text().toStdString(), "Title 5");
  EXPECT_EQ(d->available(0)->count(), 10);
  EXPECT_TRUE(d->okButton()->isEnabled());
  // Removed fields go back in title order.
  d->selected(0)->item(0)->setSelected(true);
  d->selected(0)->item(1)->setSelected(true);
  d->Remove(0);
  EXPECT_EQ(d->available(0)->count(), 12);
  for (int i = 0; i < 12; ++i)
    EXPECT_EQ(d->available(0)->item(i)->text().toStdString(), "Title " + std::to_string(i));
  EXPECT_FALSE(d->okButton()->isEnabled());
  EXPECT_FALSE(d->deleteButton(0)->isEnabled());
  // Insert 3 then 6; Remove All on table 1 only.
  for (int f : {3, 6}) {
    d->available(0)->clearSelection();
    d->available(0)->item(f == 3 ? 3 : 5)->setSelected(true);
    d->Insert(0);
  }
  EXPECT_EQ(d->choice().tables[0].selected.numbers, (std::vector<int16_t>{3, 6}));
  d->RemoveAll(1);
  EXPECT_EQ(d->selected(1)->count(), 0);
  EXPECT_EQ(d->available(1)->count(), 35);
  EXPECT_EQ(d->selected(0)->count(), 2);
  d->available(1)->clearSelection();
  d->available(1)->item(2)->setSelected(true);
  d->Insert(1);
  // Save As then Open.
  const fs::path other = dir / "other.IDE";
  t.files->Answer(other.string());
  d->FileSaveAs();
  EXPECT_EQ(t.files->calls.back().request.fileName, (project / "SUMMARY.IDE").string());
  EXPECT_EQ(ReadFile(other), "2\r\n3\r\n6\r\n1\r\n2\r\n\"A\"\r\n\"B\"\r\n\"C\"\r\n");
  d->RemoveAll(0);
  t.files->Answer(other.string());
  d->FileOpen();
  EXPECT_EQ(d->selected(0)->count(), 2);
  EXPECT_EQ(d->selected(0)->item(1)->text().toStdString(), "Title 6");

  // OK with the run table open rebuilds it; After a pure reorder no rebuild.
  FormRegistration fake(
      "frmSummaryTable",
      {.create = [](Platform&) -> QWidget* { return new FakeRunTable; }, .reset = {}});
  auto* table = t.forms().Get<FakeRunTable>("frmSummaryTable");
  t.state().ScreenOpen[2] = true;
  d->columnOption()->setChecked(true);
  d->Ok();
  QApplication::processEvents();
  EXPECT_EQ(table->rebuilds, 2);
  EXPECT_EQ(t.state().SummaryOrder, "1");
  EXPECT_EQ(ReadFile(project / "SUMMARY.IDE"),
            "2\r\n3\r\n6\r\n1\r\n2\r\n\"A\"\r\n\"B\"\r\n\"C\"\r\n");
  EXPECT_FALSE(t.forms().IsLoaded("frmSummaryFields"));  // OK destroys the dialog

  d = t.forms().Get<SummaryFields>("frmSummaryFields");
  ASSERT_EQ(d->selected(0)->count(), 2);
  EXPECT_TRUE(d->columnOption()->isChecked());
  auto& sel = d->choice().tables[0].selected;
  std::swap(sel.numbers[0], sel.numbers[1]);
  std::swap(sel.titles[0], sel.titles[1]);
  d->Ok();
  EXPECT_EQ(table->rebuilds, 2);
  EXPECT_EQ(t.state().SummarySelection[0][0], 6);
  EXPECT_EQ(t.state().SummarySelection[0][1], 3);
  t.state().ScreenOpen[2] = false;
}

}  // namespace
}  // namespace orvane::gui
