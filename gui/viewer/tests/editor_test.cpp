// The viewer window under the offscreen platform: OpenFile, the tab switch, the key guard,
// the Edit, File and Settings commands, printing into a PDF file and the window list.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QFontMetricsF>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMainWindow>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QTextBlock>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTimer>

#include "gui/platform/printing.h"
#include "gui/platform/testing.h"
#include "gui/platform/window_list.h"
#include "gui/viewer/editor.h"
#include "testsupport/testsupport.h"

namespace orvane::gui {
namespace {

namespace fs = std::filesystem;
using orvane::testing::ReadFile;
using orvane::testing::TempDir;
using orvane::testing::WriteFile;

struct EditorFixture : ::testing::Test {
  EditorFixture() {
    frame = t.testFrame;
    t.state().SummaryEntryCount = 1;
    t.state().ProjectDirectory = dir.path().string();
    WriteFile(dir / "DAM.OUT", "Dam listing\r\nERROR one\r\nanother error\r\n");
    WriteFile(dir / "DAM.HCT", "progression\r\n");
    WriteFile(dir / "DAM.BRE", "details\r\n");
    WriteFile(dir / "EMPTY.OUT", "");
    t.forms().Show("frmEditor");
    ed = t.forms().Get<Editor>("frmEditor");
  }
  ~EditorFixture() override {
    t.forms().UnloadAll();
    QApplication::processEvents();
  }
  std::string P(const std::string& name) { return (dir / name).string(); }
  // The text as the file `name`, opened into tab 3 and shown; the printer prints into the PDF
  // file `pdf`.
  void OpenForPrint(const char* name, const std::string& text, QPrinter& printer, const char* pdf) {
    WriteFile(dir / name, text);
    ed->OpenFile(P(name), 3);
    ed->SetCurrentTab(3);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(QString::fromStdString(P(pdf)));
  }
  void LoadDamRun() {
    ed->OpenFile(P("x/.out"), 0);
    ed->OpenFile(P(".LHI"), 1);
    ed->OpenFile(P(".LSP"), 2);
    ed->OpenFile(P("DAM.OUT"), 3);
    ed->OpenFile(P("DAM.HCT"), 4);
    ed->OpenFile(P("DAM.BRE"), 5);
    ed->SetCurrentTab(3);
  }
  TempDir dir{"viewer_window"};
  TestPlatform t;
  QMainWindow* frame;
  Editor* ed = nullptr;
};

TEST_F(EditorFixture, OpenFileLoadsTheDamRunAndActivationMarksTabs) {
  ASSERT_NE(ed, nullptr);
  EXPECT_EQ(ed->tabs()->count(), 6);
  EXPECT_EQ(ed->currentTab(), 3);
  EXPECT_TRUE(t.state().ScreenOpen[4]);
  LoadDamRun();
  EXPECT_EQ(ed->windowTitle().toStdString(), "Text Editor: [ " + P("DAM.OUT") + " ]");
  EXPECT_EQ(ed->box(3)->toPlainText(), "Dam listing\nERROR one\nanother error\n");
  ed->ActivateTabs();
  for (int tab = 0; tab < 6; ++tab)
    EXPECT_EQ(ed->tabs()->tabBar()->tabTextColor(tab) ==
                  ed->palette().color(QPalette::Active, QPalette::WindowText),
              tab >= 3)
        << tab;
  // Another spelling of the extension is found in its folder; the given path is kept.
  ed->OpenFile(P("DAM.hct"), 4);
  EXPECT_EQ(ed->tabFileName(4), P("DAM.hct"));
  // A missing file or a folder keeps the tab; an empty file empties its name.
  ed->OpenFile(P("gone.OUT"), 3);
  ed->OpenFile(dir.path().string() + "/sub.OUT/", 3);
  EXPECT_EQ(ed->tabFileName(3), P("DAM.OUT"));
  ed->OpenFile(P("EMPTY.OUT"), 3);
  EXPECT_EQ(ed->tabFileName(3), "");
  ed->SetCurrentTab(3);
  EXPECT_EQ(ed->windowTitle(), "Text Editor: Untitled");
  EXPECT_EQ(ed->box(3)->toPlainText(), "");
}

// Files loaded while another window is in front (the spillway summary's selection refreshing
// the viewer tiled beside it): the tabs follow them as they do on activation, the sampler files
// found in another letter case among them.
TEST_F(EditorFixture, TabsFollowFilesLoadedWhileAnotherWindowIsInFront) {
  QApplication::processEvents();  // the activation of the empty viewer: no tab available
  auto available = [&](int tab) {
    return ed->tabs()->tabBar()->tabTextColor(tab) ==
           ed->palette().color(QPalette::Active, QPalette::WindowText);
  };
  ASSERT_FALSE(available(1));
  QMdiSubWindow* other = t.forms().area()->addSubWindow(new QWidget);
  other->show();
  t.forms().area()->setActiveSubWindow(other);
  QApplication::processEvents();
  fs::create_directories(dir / "DAM");
  WriteFile(dir / "DAM" / "DAM1_4.out", "spillway listing\r\n");
  WriteFile(dir / "DAM1.lhi", "sampler input\r\n");
  WriteFile(dir / "DAM1.LSP", "samples\r\n");
  ed->OpenFile(P("DAM/DAM1_4.out"), 0);
  ed->OpenFile(P("DAM1.LHI"), 1);
  ed->OpenFile(P("DAM1.LSP"), 2);
  ed->SetCurrentTab(0);
  QApplication::processEvents();
  EXPECT_NE(t.forms().area()->activeSubWindow(), t.forms().SubWindow("frmEditor"));
  for (int tab = 0; tab < 6; ++tab) EXPECT_EQ(available(tab), tab <= 2) << tab;
  EXPECT_EQ(ed->currentTab(), 0);
  // Emptied by Delete All, they go unavailable again.
  ed->ClearAll();
  QApplication::processEvents();
  for (int tab = 0; tab <= 2; ++tab) EXPECT_FALSE(available(tab)) << tab;
}

TEST_F(EditorFixture, WithoutRunsTabsZeroToTwoForgetTheirFiles) {
  ed->OpenFile(P("DAM.OUT"), 0);
  ed->OpenFile(P("DAM.OUT"), 3);
  t.state().SummaryEntryCount = 0;
  ed->OpenFile(P("DAM.HCT"), 4);
  EXPECT_EQ(ed->windowTitle(), "Text Editor: Untitled");
  EXPECT_EQ(ed->tabFileName(0), "");
  EXPECT_EQ(ed->tabFileName(3), P("DAM.OUT"));
  EXPECT_FALSE(ed->tabText(0).empty());  // texts are not touched
  EXPECT_EQ(ed->tabFileName(4), "");     // nothing read
}

TEST_F(EditorFixture, TypedKeysAreRefusedButArrowsAndCopyWork) {
  LoadDamRun();
  QPlainTextEdit* b = ed->box(3);
  QTest::keyClick(b, Qt::Key_A);
  ASSERT_EQ(t.messages.shown.size(), 1u);
  EXPECT_EQ(t.messages.shown[0].text, "Warning! You cannot change the Orvane .out files");
  EXPECT_EQ(t.messages.shown[0].title, "Edit");
  EXPECT_EQ(b->toPlainText(), "Dam listing\nERROR one\nanother error\n");
  QTest::keyClick(b, Qt::Key_Right, Qt::ShiftModifier);
  QTest::keyClick(b, Qt::Key_Right, Qt::ShiftModifier);
  EXPECT_EQ(b->textCursor().selectedText(), "Da");
  EXPECT_EQ(t.messages.shown.size(), 1u);
  QApplication::clipboard()->clear();
  QTest::keyClick(b, Qt::Key_C, Qt::ControlModifier);
  EXPECT_EQ(QApplication::clipboard()->text(), "Da");
  EXPECT_EQ(t.messages.shown.size(), 1u);
  // Copy is enabled only with a selection, as the Edit menu opens.
  emit ed->editMenu()->aboutToShow();
  EXPECT_TRUE(ed->copyAction()->isEnabled());
  QTextCursor c = b->textCursor();
  c.clearSelection();
  b->setTextCursor(c);
  emit ed->editMenu()->aboutToShow();
  EXPECT_FALSE(ed->copyAction()->isEnabled());
}

// The words typed are the words searched: the list's entries ("Hydrograph Routing") do not
// complete them.
TEST_F(EditorFixture, FindSearchesWhatIsTyped) {
  WriteFile(dir / "H.OUT", "Hydrograph ID=PMF\r\nHydrograph Routing\r\n");
  ed->OpenFile(P("H.OUT"), 3);
  ed->SetCurrentTab(3);
  t.messages.answers = {deck::MsgResult::No};  // should nothing be found
  QString typed;
  ed->runFindDialog = [&typed](FindDialog& d) {
    d.show();
    d.activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(&d));
    d.combo()->setFocus();
    QTest::keyClicks(d.combo()->lineEdit(), "Hydrograph");
    typed = d.combo()->currentText();
    d.next()->click();
  };
  ed->Find();
  EXPECT_EQ(typed, "Hydrograph");
  EXPECT_EQ(ed->box(3)->textCursor().selectionStart(), 0);
  EXPECT_EQ(ed->box(3)->textCursor().selectedText(), "Hydrograph");
}

TEST_F(EditorFixture, FindGoesOnAndRestartsAtTheFirstCharacter) {
  LoadDamRun();
  std::vector<QStringList> lists;
  std::string typed = "error";
  ed->runFindDialog = [&](FindDialog& d) {
    QStringList l;
    for (int i = 0; i < d.combo()->count(); ++i) l << d.combo()->itemText(i);
    lists.push_back(l);
    d.combo()->setEditText(QString::fromStdString(typed));
    d.next()->click();
  };
  const std::string& text = ed->tabText(3);
  // A Find keeps the window's state: normal stays normal, maximised stays maximised.
  QMdiSubWindow* sub = t.forms().SubWindow("frmEditor");
  ASSERT_NE(sub, nullptr);
  ASSERT_FALSE(sub->isMaximized());
  ed->Find();
  EXPECT_FALSE(sub->isMaximized());
  EXPECT_EQ(ed->findState().position - 5, static_cast<long long>(text.find("ERROR")));
  EXPECT_EQ(ed->box(3)->textCursor().selectedText(), "ERROR");
  ed->Find();
  EXPECT_EQ(ed->box(3)->textCursor().selectedText(), "error");
  t.messages.answers.push_back(deck::MsgResult::Yes);
  ed->Find();  // none after the last: Yes starts again from position 0
  ASSERT_EQ(t.messages.shown.size(), 1u);
  EXPECT_EQ(t.messages.shown[0].text, "Not found. Continue searching?");
  EXPECT_EQ(ed->box(3)->textCursor().selectionStart(), 12);  // ERROR again
  typed = "dam";
  t.messages.answers.push_back(deck::MsgResult::Yes);
  ed->Find();
  ed->Find();
  EXPECT_EQ(ed->box(3)->textCursor().selectionStart(), 0);  // a match at position 0
  ASSERT_GE(lists.size(), 2u);
  EXPECT_EQ(lists[0].size(), 10);
  EXPECT_EQ(lists[1].size(), 11);
  EXPECT_EQ(lists[1].back(), "error");
  EXPECT_EQ(lists.back().count("dam"), 1);
  sub->showMaximized();
  ed->Find();
  EXPECT_TRUE(sub->isMaximized());

  // Cancel searches for nothing: no question (Yes would ask again for ever), the selection and
  // the next start stay.
  ed->runFindDialog = [](FindDialog& d) { d.findChild<QPushButton*>("cmdCancel")->click(); };
  const long long position = ed->findState().position;
  const int selected = ed->box(3)->textCursor().selectionStart();
  t.messages.shown.clear();
  t.messages.answers = {deck::MsgResult::Yes, deck::MsgResult::Yes, deck::MsgResult::No};
  ed->Find();
  EXPECT_TRUE(t.messages.shown.empty());
  EXPECT_EQ(ed->findState().position, position);
  EXPECT_EQ(ed->box(3)->textCursor().selectionStart(), selected);
}

// File > Open into the tab the user picked, then Edit > Find: the match is selected on every
// tab, in a new viewer and in one showing a dam run, and the first Find asks nothing.
TEST_F(EditorFixture, FindAfterFileOpenSelectsTheMatchOnEveryTab) {
  const std::string listing =
      "ROUTING\r\n  Inflow peak 1200.0\r\n  Maximum pool 612.48 ft\r\nEND\r\n";
  WriteFile(dir / "RUN.OUT", listing);
  frame->show();
  QApplication::processEvents();
  for (bool damRun : {false, true}) {
    for (int tab = 0; tab < 6; ++tab) {
      SCOPED_TRACE(std::string(damRun ? "dam run shown, " : "new viewer, ") + "tab " +
                   std::to_string(tab));
      // A new viewer, as View Text opens it.
      ed->Exit();
      QApplication::processEvents();
      t.forms().Show("frmEditor");
      ed = t.forms().Get<Editor>("frmEditor");
      if (damRun) LoadDamRun();
      QTabBar* bar = ed->tabs()->tabBar();
      QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(tab).center());
      ASSERT_EQ(ed->currentTab(), tab);
      // The menu was opened from the frame's bar: no control of the viewer has the focus.
      if (QWidget* f = QApplication::focusWidget()) f->clearFocus();
      t.files->Answer(P("RUN.OUT"));
      ed->findChild<QAction*>("mnuFileItem1")->trigger();
      ASSERT_EQ(ed->tabText(tab), listing);
      int finds = 0;
      ed->runFindDialog = [&finds](FindDialog& d) {
        ++finds;
        d.combo()->setEditText("Maximum pool");
        d.next()->click();
      };
      t.messages.shown.clear();
      // Ctrl+F at once, where the keys now go.
      QApplication::setActiveWindow(frame);
      ASSERT_NE(QApplication::focusWidget(), nullptr);
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_F, Qt::ControlModifier);
      EXPECT_EQ(finds, 1);
      EXPECT_TRUE(t.messages.shown.empty());
      // The key delivered to the text box itself (as a window system may) finds too, and is
      // not refused as an edit of the file.
      // Its search goes on after the match, asks, and starts again at the top.
      t.messages.answers.push_back(deck::MsgResult::Yes);
      QKeyEvent ctrlF(QEvent::KeyPress, Qt::Key_F, Qt::ControlModifier, QString(QChar(6)));
      QApplication::sendEvent(ed->box(tab), &ctrlF);
      EXPECT_EQ(finds, 2);
      ASSERT_EQ(t.messages.shown.size(), 1u);
      EXPECT_EQ(t.messages.shown[0].text, "Not found. Continue searching?");
      QPlainTextEdit* b = ed->box(tab);
      EXPECT_EQ(b->textCursor().selectedText(), "Maximum pool");
      EXPECT_EQ(b->textCursor().selectionStart(),
                viewer::BoxPosition(listing, static_cast<long long>(listing.find("Maximum"))));
      EXPECT_EQ(b->toPlainText().toStdString(),
                "ROUTING\n  Inflow peak 1200.0\n  Maximum pool 612.48 ft\nEND\n");
    }
  }
}

// The box's selection with line ends as LF.
std::string SelectedLines(QPlainTextEdit* b) {
  QString s = b->textCursor().selectedText();
  s.replace(QChar::ParagraphSeparator, "\n").replace(QChar::LineSeparator, "\n");
  return s.toStdString();
}

// A listing of many lines with every kind of line end: the box shows it line for line, its
// scroll range spans every line, and selections, copies, saves and finds across many lines keep
// the bytes and positions of the file.
TEST_F(EditorFixture, LongListingKeepsLinesPositionsAndSelections) {
  std::string bytes, shown;
  std::vector<long long> starts;  // byte offset of each line
  const char* ends[] = {"\r\n", "\n", "\r", "\r\n\r\n"};
  for (int i = 0; i < 300; ++i) {
    const std::string line = i == 250 ? "  BREACH AT HOUR 31.25" : "  row " + std::to_string(i);
    starts.push_back(static_cast<long long>(bytes.size()));
    bytes += line + ends[i % 4];
    shown += line + (i % 4 == 3 ? "\n\n" : "\n");
    if (i % 4 == 3) starts.push_back(static_cast<long long>(bytes.size()) - 2);
  }
  bytes += "last line without end";
  shown += "last line without end";
  WriteFile(dir / "LONG.OUT", bytes);
  ed->resize(700, 500);
  ed->OpenFile(P("LONG.OUT"), 3);
  ed->SetCurrentTab(3);
  QApplication::processEvents();
  QPlainTextEdit* b = ed->box(3);
  EXPECT_EQ(b->toPlainText().toStdString(), shown);
  const int lines = static_cast<int>(std::count(shown.begin(), shown.end(), '\n')) + 1;
  EXPECT_EQ(b->document()->lineCount(), lines);
  b->resize(b->width() - 40, b->height());  // the box lays its text out afresh
  QApplication::processEvents();
  EXPECT_EQ(b->document()->lineCount(), lines);

  // Down arrows go line by line from the top.
  QTest::keyClick(b, Qt::Key_Home, Qt::ControlModifier);
  for (int i = 0; i < 100; ++i) QTest::keyClick(b, Qt::Key_Down);
  EXPECT_EQ(b->textCursor().position(), viewer::BoxPosition(bytes, starts[100]));

  // A selection from line 60 to line 140, copied by the menu and by the keys, and saved.
  const long long from = starts[60] + 2, to = starts[140] + 4;
  QTextCursor c = b->textCursor();
  c.setPosition(static_cast<int>(viewer::BoxPosition(bytes, from)));
  c.setPosition(static_cast<int>(viewer::BoxPosition(bytes, to)), QTextCursor::KeepAnchor);
  b->setTextCursor(c);
  std::string expected = bytes.substr(static_cast<size_t>(from), static_cast<size_t>(to - from));
  std::string withLf;
  for (size_t i = 0; i < expected.size(); ++i) {
    if (expected[i] == '\r' && i + 1 < expected.size() && expected[i + 1] == '\n') continue;
    withLf += expected[i] == '\r' ? '\n' : expected[i];
  }
  ed->Copy();
  EXPECT_EQ(QApplication::clipboard()->text().toStdString(), withLf);
  QApplication::clipboard()->clear();
  QTest::keyClick(b, Qt::Key_C, Qt::ControlModifier);
  EXPECT_EQ(QApplication::clipboard()->text().toStdString(), withLf);
  t.files->Answer(P("sel.txt"));
  ed->SaveSelectedAs();
  EXPECT_EQ(ReadFile(dir / "sel.txt"), expected + "\r\n");

  // A triple click selects the one line under the mouse with its line end.
  QTextCursor line = b->textCursor();
  line.setPosition(static_cast<int>(viewer::BoxPosition(bytes, starts[70])));
  b->setTextCursor(line);
  b->ensureCursorVisible();
  QApplication::processEvents();
  const QPoint at70 = b->cursorRect().center() + QPoint(12, 0);
  QTest::mouseDClick(b->viewport(), Qt::LeftButton, {}, at70);
  QTest::mousePress(b->viewport(), Qt::LeftButton, {}, at70);
  QTest::mouseRelease(b->viewport(), Qt::LeftButton, {}, at70);
  EXPECT_EQ(SelectedLines(b), "  row 56\n");

  // Find selects the word far down and shows its line.
  ed->runFindDialog = [](FindDialog& d) {
    d.combo()->setEditText("breach");
    d.next()->click();
  };
  ed->Find();
  const long long at = static_cast<long long>(bytes.find("BREACH"));
  EXPECT_EQ(b->textCursor().selectedText(), "BREACH");
  EXPECT_EQ(b->textCursor().selectionStart(), viewer::BoxPosition(bytes, at));
  const QRect caret = b->cursorRect();
  EXPECT_TRUE(b->viewport()->rect().contains(caret.center()));
}

TEST_F(EditorFixture, FontIsStoredAndUsedByTheNextOpenFile) {
  LoadDamRun();
  ed->chooseFont = [](QFont& f) {
    f = QFont("Arial", 12);
    f.setBold(true);
    return true;
  };
  ed->FontCommand();
  EXPECT_EQ(t.settings().Get("Editor", "FontBold"), "True");
  EXPECT_EQ(t.settings().Get("Editor", "FontSize"), "12");
  ed->OpenFile(P("DAM.BRE"), 5);
  EXPECT_TRUE(ed->box(5)->font().bold());
  EXPECT_EQ(ed->box(5)->font().pointSizeF(), 12);
  ed->chooseColor = [](QColor& c) {
    c = QColor(0, 0, 255);
    return true;
  };
  ed->Background();
  EXPECT_EQ(t.settings().Get("Editor", "BackColor"), "16711680");
  ed->chooseFont = [](QFont&) { return false; };  // cancelled: nothing changes
  t.settings().SetValue("Editor", "FontSize", "11");
  ed->FontCommand();
  EXPECT_EQ(t.settings().Get("Editor", "FontSize"), "11");
}

// Foreground and Font with a selection format the selected text only and leave the insertion
// point at its start; without one they set the whole text, over what a selection set before.
// The stored values serve the files loaded later either way.
TEST_F(EditorFixture, ColourAndFontFormatTheSelectionOnly) {
  WriteFile(dir / "R1.lhi",
            "LHSTITL  Sample Generation\r\nLHSOBS  4\r\nLHSSEED  0012\r\nLHSPVAL  1\r\n"
            "LHSOUT   R1.LSP\r\n");
  ed->OpenFile(P("R1.lhi"), 1);
  ed->SetCurrentTab(1);
  QPlainTextEdit* b = ed->box(1);
  ASSERT_EQ(b->toPlainText().split('\n').value(3), "LHSPVAL  1");
  // "SPVAL  1" on line 4, selected with the keys.
  b->setFocus();
  QTest::keyClick(b, Qt::Key_Home, Qt::ControlModifier);
  for (int i = 0; i < 3; ++i) QTest::keyClick(b, Qt::Key_Down);
  QTest::keyClick(b, Qt::Key_Right);
  QTest::keyClick(b, Qt::Key_Right);
  for (int i = 0; i < 8; ++i) QTest::keyClick(b, Qt::Key_Right, Qt::ShiftModifier);
  ASSERT_EQ(b->textCursor().selectedText(), "SPVAL  1");
  const int start = b->textCursor().selectionStart();
  const QColor before = b->palette().color(QPalette::Text);
  const QFont boxFont = b->font();
  // The colour and font that character k shows.
  auto colourAt = [&](int k) {
    QTextCursor c(b->document());
    c.setPosition(k + 1);
    const QTextCharFormat f = c.charFormat();
    return f.hasProperty(QTextFormat::ForegroundBrush) ? f.foreground().color()
                                                       : b->palette().color(QPalette::Text);
  };
  auto fontAt = [&](int k) {
    QTextCursor c(b->document());
    c.setPosition(k + 1);
    return c.charFormat().font().resolve(b->font());
  };
  auto trigger = [&](const char* name) {
    QAction* a = ed->findChild<QAction*>(name);
    ASSERT_NE(a, nullptr) << name;
    a->trigger();
  };

  ed->chooseColor = [](QColor& c) {
    c = QColor(255, 0, 0);
    return true;
  };
  trigger("mnuColorsItem1");
  EXPECT_EQ(t.settings().Get("Editor", "SelColor"), "255");
  for (int k = start; k < start + 8; ++k) EXPECT_EQ(colourAt(k), QColor(255, 0, 0)) << k;
  EXPECT_EQ(colourAt(start - 1), before);
  EXPECT_EQ(colourAt(start + 8), before);
  EXPECT_EQ(colourAt(0), before);
  EXPECT_EQ(b->palette().color(QPalette::Text), before);
  EXPECT_FALSE(b->textCursor().hasSelection());
  EXPECT_EQ(b->textCursor().position(), start);

  // Font: bold Arial 12 on "SPVAL  1" again; the dialog starts from the selection's font.
  for (int i = 0; i < 8; ++i) QTest::keyClick(b, Qt::Key_Right, Qt::ShiftModifier);
  QFont offered;
  ed->chooseFont = [&](QFont& f) {
    offered = f;
    f = QFont("Arial", 12);
    f.setBold(true);
    return true;
  };
  trigger("mnuSettingsItem1");
  EXPECT_EQ(offered.family(), boxFont.family());
  for (int k = start; k < start + 8; ++k) {
    EXPECT_TRUE(fontAt(k).bold()) << k;
    EXPECT_EQ(fontAt(k).pointSizeF(), 12) << k;
    EXPECT_EQ(fontAt(k).family(), "Arial") << k;
  }
  EXPECT_FALSE(fontAt(start + 8).bold());
  EXPECT_EQ(fontAt(0).pointSizeF(), boxFont.pointSizeF());
  EXPECT_EQ(b->font(), boxFont);
  EXPECT_FALSE(b->textCursor().hasSelection());
  EXPECT_EQ(b->textCursor().position(), start);
  EXPECT_EQ(t.settings().Get("Editor", "FontBold"), "True");
  EXPECT_EQ(t.settings().Get("Editor", "FontName"), "Arial");
  EXPECT_EQ(t.settings().Get("Editor", "FontSize"), "12");
  // A file loaded later gets the stored font and colour whole.
  ed->OpenFile(P("DAM.OUT"), 3);
  EXPECT_TRUE(ed->box(3)->font().bold());
  EXPECT_EQ(ed->box(3)->palette().color(QPalette::Text), QColor(255, 0, 0));

  // Without a selection: the whole text, the formatted part included.
  ed->chooseColor = [](QColor& c) {
    c = QColor(0, 0, 255);
    return true;
  };
  trigger("mnuColorsItem1");
  EXPECT_EQ(t.settings().Get("Editor", "SelColor"), "16711680");
  for (int k : {0, start, start + 7, start + 8}) EXPECT_EQ(colourAt(k), QColor(0, 0, 255)) << k;
  ed->chooseFont = [&](QFont& f) {
    offered = f;
    f = QFont("Courier New", 10);
    return true;
  };
  // The insertion point stands after the formatted "S": the dialog starts from its font.
  QTest::keyClick(b, Qt::Key_Right);
  trigger("mnuSettingsItem1");
  EXPECT_TRUE(offered.bold());
  EXPECT_EQ(offered.family(), "Arial");
  for (int k : {0, start, start + 7}) {
    EXPECT_FALSE(fontAt(k).bold()) << k;
    EXPECT_EQ(fontAt(k).pointSizeF(), 10) << k;
  }
  EXPECT_EQ(b->font().pointSizeF(), 10);
}

TEST_F(EditorFixture, SaveCommands) {
  LoadDamRun();
  // Nothing selected: Save Selected As says so, asks no name and writes nothing; Copy leaves
  // the clipboard as it was.
  ed->findChild<QAction*>("mnuFileItem3")->trigger();
  ASSERT_EQ(t.messages.shown.size(), 1u);
  EXPECT_EQ(t.messages.shown[0].text, "No text is selected.");
  EXPECT_TRUE(t.files->calls.empty());
  EXPECT_FALSE(fs::exists(dir / "sel.txt"));
  QApplication::clipboard()->setText("kept");
  ed->Copy();
  EXPECT_EQ(QApplication::clipboard()->text(), "kept");
  t.messages.shown.clear();
  // Save As copies the tab's file, asks before replacing, and never writes over the deck.
  t.files->Answer(P("copy.OUT"));
  ed->SaveAs();
  EXPECT_EQ(ReadFile(dir / "copy.OUT"), ReadFile(dir / "DAM.OUT"));
  t.messages.answers.push_back(deck::MsgResult::No);
  WriteFile(dir / "copy.OUT", "keep");
  t.files->Answer(P("copy.OUT"));
  ed->SaveAs();
  EXPECT_EQ(ReadFile(dir / "copy.OUT"), "keep");
  WriteFile(dir / "DAM.OVC", "deck");
  t.files->Answer(P("DAM.OVC"));
  ed->SaveAs();
  EXPECT_EQ(ReadFile(dir / "DAM.OVC"), "deck");
  ed->SetCurrentTab(0);
  t.messages.shown.clear();
  t.files->Answer(P("x.OUT"));
  ed->SaveAs();
  ASSERT_EQ(t.messages.shown.size(), 1u);
  EXPECT_EQ(t.messages.shown[0].text, "No file is opened to save");
}

// File > Print offers the whole text, and the selection when there is one, but no page range:
// the print follows no range. A PDF output prints within a usual printer's border.
TEST_F(EditorFixture, PrintDialogOffersWhatThePrintDoes) {
  LoadDamRun();
  for (const bool selected : {false, true}) {
    SCOPED_TRACE(selected);
    QTextCursor c = ed->box(3)->textCursor();
    c.setPosition(0);
    if (selected) c.setPosition(4, QTextCursor::KeepAnchor);
    ed->box(3)->setTextCursor(c);
    bool seen = false;
    QTimer::singleShot(0, [&] {
      auto* d = qobject_cast<QPrintDialog*>(QApplication::activeModalWidget());
      ASSERT_NE(d, nullptr);
      seen = true;
      EXPECT_FALSE(d->testOption(QAbstractPrintDialog::PrintPageRange));
      for (QRadioButton* r : d->findChildren<QRadioButton*>()) {
        if (r->text().startsWith("Pages")) {
          EXPECT_TRUE(r->isHidden()) << r->text().toStdString();
        }
      }
      EXPECT_EQ(d->testOption(QAbstractPrintDialog::PrintSelection), selected);
      QPrinter* p = d->printer();
      EXPECT_GE(p->pageRect(QPrinter::Millimeter).left(), kPrinterBorderMm - 0.01);
      EXPECT_GE(p->pageRect(QPrinter::Millimeter).top(), kPrinterBorderMm - 0.01);
      d->reject();
    });
    ed->findChild<QAction*>("mnuFileItem5")->trigger();
    EXPECT_TRUE(seen);
  }
}

TEST_F(EditorFixture, PrintIntoAPdfBreaksAtLines) {
  std::string text;
  for (int i = 0; i < 100; ++i) text += "line " + std::to_string(i) + "\n";
  QPrinter printer;
  OpenForPrint("LONG.OUT", text, printer, "out.pdf");
  int pages = 0;
  const int lines = ed->PrintOnto(printer, ed->tabText(3), 1, &pages);
  ASSERT_GT(lines, 0);
  EXPECT_EQ(pages, 100 / lines + 1);
  EXPECT_TRUE(fs::file_size(dir / "out.pdf") > 0);
  pages = 0;
  ed->PrintOnto(printer, ed->tabText(3), 3, &pages);  // three copies, each numbered from 1
  EXPECT_EQ(pages, 3 * (100 / lines + 1));
  pages = 0;
  EXPECT_EQ(ed->PrintOnto(printer, "", 1, &pages), 0);
  EXPECT_EQ(pages, 0);
}

// A line wider than the page goes to paper whole: the lines are drawn narrower to fit between
// the margins, keeping their height, so the pages break where they did.
TEST_F(EditorFixture, PrintedLinesWiderThanThePageAreNotCut) {
  const std::string narrow = "short line\r\n", wide = std::string(150, '8') + "<-SurfFail\r\n";
  std::string text;
  for (int i = 0; i < 100; ++i) text += i == 50 ? wide : narrow;
  QPrinter printer;
  OpenForPrint("WIDE.OUT", text, printer, "wide.pdf");
  EXPECT_EQ(ed->PrintSqueeze(printer, std::string(40, 'x')), 1.0);
  const double squeeze = ed->PrintSqueeze(printer, ed->tabText(3));
  ASSERT_LT(squeeze, 1.0);
  // The widest line, drawn narrower, ends inside the right margin (20 of 240 page-height units).
  const QFontMetricsF fm(ed->box(3)->font(), &printer);
  const double margin = 20.0 * printer.height() / 240.0;
  const double widest = fm.horizontalAdvance(QString::fromStdString(wide.substr(0, 160)));
  EXPECT_LE(margin + widest * squeeze, printer.width() - margin + 0.5);
  EXPECT_GT(margin + widest * squeeze, printer.width() - margin - 1.0);
  int pages = 0, plain = 0;
  const int lines = ed->PrintOnto(printer, ed->tabText(3), 1, &pages);
  ASSERT_GT(lines, 0);
  std::string narrowOnly;
  for (int i = 0; i < 100; ++i) narrowOnly += narrow;
  EXPECT_EQ(ed->PrintOnto(printer, narrowOnly, 1, &plain), lines);
  EXPECT_EQ(pages, plain);
}

TEST_F(EditorFixture, ClearAllEmptiesEveryTab) {
  LoadDamRun();
  ed->ClearAll();
  for (int tab = 0; tab < 6; ++tab) {
    EXPECT_EQ(ed->tabFileName(tab), "");
    EXPECT_EQ(ed->tabText(tab), "");
  }
  EXPECT_EQ(ed->box(3)->toPlainText(), "");
  EXPECT_EQ(ed->windowTitle(), "Text Editor: Untitled");
}

// A summary's View Text for an entry (the run table's: the dam listing first; the spillway
// table's: the instance's listing first, its sampler files beside it): the tab asked for stays
// in front whether its file is there, missing or empty, and when it gives no text its box names
// the file; another file's text never stands in for it.
TEST_F(EditorFixture, TheTabAskedForNamesItsMissingOrEmptyFile) {
  fs::create_directories(dir / "R");
  WriteFile(dir / "R1.LHI", "sampler input\r\n");
  WriteFile(dir / "R1.LSP", "samples\r\n");
  const viewer::EntryFiles runTable{
      {P("RUN/RUN.out"), "", "", P("RUN.OUT"), P("RUN.HCT"), P("RUN.BRE")}, 3};
  const viewer::EntryFiles spillwayTable{
      {P("R/R1_4.out"), P("R1.LHI"), P("R1.LSP"), P("DAM.OUT"), P("DAM.HCT"), P("DAM.BRE")}, 0};
  struct Case {
    const viewer::EntryFiles* entry;
    const char* onDisk;               // the file as the simulators write it
    std::optional<std::string> text;  // none: the file is missing
    std::string notice;
  };
  const Case cases[] = {
      {&runTable, "RUN.OUT", std::nullopt, "RUN.OUT was not found."},
      {&runTable, "RUN.OUT", "", "RUN.OUT is empty."},
      {&runTable, "RUN.OUT", "dam listing\r\n", ""},
      {&spillwayTable, "R/R1_4.OUT", std::nullopt, "R1_4.OUT was not found."},
      {&spillwayTable, "R/R1_4.OUT", "", "R1_4.OUT is empty."},
      {&spillwayTable, "R/R1_4.OUT", "spillway listing\r\n", ""},
  };
  for (const Case& c : cases) {
    const int tab = c.entry->shown;
    const std::string path = c.entry->paths[static_cast<size_t>(tab)];
    SCOPED_TRACE(path + " " + (c.text ? "\"" + *c.text + "\"" : "missing"));
    fs::remove(P(c.onDisk));
    if (c.text) WriteFile(P(c.onDisk), *c.text);
    ed->ClearAll();
    ed->ShowEntry(*c.entry);
    QApplication::processEvents();  // the walk queued by the loading
    EXPECT_EQ(ed->currentTab(), tab);
    EXPECT_TRUE(ed->tabAvailable(tab));
    EXPECT_EQ(ed->tabNotice(tab), c.notice);
    EXPECT_EQ(ed->box(tab)->placeholderText().toStdString(), c.notice);
    EXPECT_EQ(ed->tabText(tab), c.text.value_or(""));
    if (c.notice.empty()) {
      EXPECT_EQ(ed->windowTitle().toStdString(), "Text Editor: [ " + path + " ]");
      EXPECT_FALSE(ed->box(tab)->toPlainText().isEmpty());
    } else {
      EXPECT_EQ(ed->windowTitle().toStdString(), "Text Editor: Untitled");
      EXPECT_TRUE(ed->box(tab)->toPlainText().isEmpty());
    }
    for (int other = 0; other < viewer::kTabCount; ++other) {
      if (other == tab) continue;
      EXPECT_EQ(ed->tabNotice(other), "") << other;
    }
  }
}

// The entry on show shown again after its files were deleted: the tabs read them again, so no
// tab keeps the old text under the file's name, and the tab asked for names the missing file.
TEST_F(EditorFixture, TheEntryShownAgainForgetsDeletedFiles) {
  fs::create_directories(dir / "R");
  WriteFile(dir / "R" / "R1_4.OUT", "spillway listing\r\n");
  const viewer::EntryFiles entry{
      {P("R/R1_4.out"), P("R1.LHI"), P("R1.LSP"), P("DAM.OUT"), P("DAM.HCT"), P("DAM.BRE")}, 0};
  ed->ShowEntry(entry);
  QApplication::processEvents();
  ASSERT_EQ(ed->tabText(0), "spillway listing\r\n");
  ASSERT_EQ(ed->tabText(3), "Dam listing\r\nERROR one\r\nanother error\r\n");
  fs::remove(dir / "R" / "R1_4.OUT");
  fs::remove(dir / "DAM.OUT");
  ed->ShowEntry(entry);
  QApplication::processEvents();
  EXPECT_EQ(ed->currentTab(), 0);
  EXPECT_EQ(ed->tabNotice(0), "R1_4.OUT was not found.");
  EXPECT_TRUE(ed->box(0)->toPlainText().isEmpty());
  EXPECT_EQ(ed->windowTitle().toStdString(), "Text Editor: Untitled");
  for (int tab : {0, 3}) {
    EXPECT_EQ(ed->tabFileName(tab), "") << tab;
    EXPECT_EQ(ed->tabText(tab), "") << tab;
  }
  // The dam listing's tab, picked, shows nothing under no name.
  ed->tabs()->setCurrentIndex(3);
  EXPECT_TRUE(ed->box(3)->toPlainText().isEmpty());
  EXPECT_EQ(ed->windowTitle().toStdString(), "Text Editor: Untitled");
  ed->SetCurrentTab(0);
  // Written anew: the tab shows the new text, and says nothing more.
  WriteFile(dir / "R" / "R1_4.OUT", "new listing\r\n");
  ed->ShowEntry(entry);
  QApplication::processEvents();
  EXPECT_EQ(ed->tabText(0), "new listing\r\n");
  EXPECT_EQ(ed->box(0)->toPlainText(), "new listing\n");
  EXPECT_EQ(ed->tabNotice(0), "");
}

// The keys on an entry of the spillway summary without sampler files: the arrows on the tab bar
// and the tab keys anywhere in the viewer pass over the greyed tabs 1 and 2 to the tabs beyond,
// and a key typed in the box then shown meets that tab's warning.
TEST_F(EditorFixture, ArrowsAndTabKeysPassOverUnavailableTabs) {
  fs::create_directories(dir / "R");
  WriteFile(dir / "R" / "R1_4.OUT", "spillway listing\r\n");
  ed->ShowEntry(
      {{P("R/R1_4.out"), P("R1.LHI"), P("R1.LSP"), P("DAM.OUT"), P("DAM.HCT"), P("DAM.BRE")}, 0});
  frame->show();
  ASSERT_TRUE(QTest::qWaitForWindowActive(frame));
  ShowWithKeys(t, "frmEditor");
  QApplication::processEvents();
  for (int tab = 0; tab < viewer::kTabCount; ++tab)
    ASSERT_EQ(ed->tabAvailable(tab), tab != 1 && tab != 2) << tab;
  ASSERT_EQ(ed->currentTab(), 0);
  QTabBar* bar = ed->tabs()->tabBar();
  struct Case {
    bool onBar;  // else in the box of the current tab
    Qt::Key key;
    Qt::KeyboardModifiers mods;
    int to;
  };
  const Case cases[] = {
      {true, Qt::Key_Right, {}, 3},
      {true, Qt::Key_Left, {}, 0},
      {true, Qt::Key_Tab, Qt::ControlModifier, 3},
      {true, Qt::Key_PageUp, Qt::ControlModifier, 0},
      {false, Qt::Key_PageDown, Qt::ControlModifier, 3},
      {false, Qt::Key_Tab, Qt::ControlModifier, 4},
      {false, Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier, 3},
      {false, Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier, 0},
      {false, Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier, 5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "from " << ed->currentTab() << " key "
                                      << QKeySequence(c.key | c.mods).toString().toStdString()
                                      << (c.onBar ? " on the bar" : " in the box"));
    QWidget* focus = c.onBar ? static_cast<QWidget*>(bar) : ed->box(ed->currentTab());
    focus->setFocus(Qt::TabFocusReason);
    ASSERT_EQ(QApplication::focusWidget(), focus);
    if (c.mods & Qt::ControlModifier) QTest::keyPress(focus, Qt::Key_Control, Qt::ControlModifier);
    QTest::keyClick(QApplication::focusWidget(), c.key, c.mods);
    if (c.mods & Qt::ControlModifier)
      QTest::keyRelease(QApplication::focusWidget(), Qt::Key_Control, Qt::NoModifier);
    QApplication::processEvents();
    EXPECT_EQ(ed->currentTab(), c.to);
    EXPECT_EQ(t.forms().area()->activeSubWindow(), t.forms().SubWindow("frmEditor"));
    if (c.onBar) {
      EXPECT_EQ(QApplication::focusWidget(), bar);
      continue;
    }
    ASSERT_EQ(QApplication::focusWidget(), ed->box(c.to));
    t.messages.shown.clear();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_A);
    ASSERT_EQ(t.messages.shown.size(), 1u);
    EXPECT_EQ(t.messages.shown[0].text, viewer::kTabWarnings[static_cast<size_t>(c.to)]);
  }
  frame->hide();
}

TEST_F(EditorFixture, ExitDeregistersScreenFour) {
  ed->findState().lastText = "x";
  ed->Exit();
  QApplication::processEvents();
  EXPECT_FALSE(t.state().ScreenOpen[4]);
  EXPECT_FALSE(t.forms().IsLoaded("frmEditor"));
}

}  // namespace
}  // namespace orvane::gui
