// The platform layer under the offscreen Qt platform: form registry, message boxes, file
// dialogs, help pages, twips, Latin-1 text and settings.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QFileDialog>
#include <QFontInfo>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextDocument>
#include <QTimer>
#include <QUrl>
#include <functional>
#include <set>

#include "deck/project_reset.h"
#include "gui/platform/beep.h"
#include "gui/platform/geometry.h"
#include "gui/platform/help.h"
#include "gui/platform/help_topics.h"
#include "gui/platform/menu_paste.h"
#include "gui/platform/modal.h"
#include "gui/platform/number_box.h"
#include "gui/platform/program_folder.h"
#include "gui/platform/qt_settings.h"
#include "gui/platform/send_keys.h"
#include "gui/platform/testing.h"
#include "gui/platform/text.h"
#include "gui/platform/window_list.h"
#include "testsupport/testsupport.h"

namespace orvane::gui {
namespace {

using deck::MsgButtons;
using deck::MsgIcon;
using deck::MsgResult;

// Types each character as a key press carrying its text, as a keyboard would.
void TypeText(QWidget* w, const QString& text) {
  for (QChar c : text) {
    QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
    QApplication::sendEvent(w, &press);
  }
}

void FlushDeletes() {
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// A window of the tests, with an unload hook.
class ProbeWindow : public QWidget, public UnloadAware {
 public:
  explicit ProbeWindow(int* unloads) : unloads_(unloads) { setWindowTitle("Probe Window"); }
  void FormUnloading() override { ++*unloads_; }

 private:
  int* unloads_;
};

int g_probeUnloads = 0;
FormRegistration probeReg("frmDamSurface",
                          {.create = [](Platform&) -> QWidget* {
                             return new ProbeWindow(&g_probeUnloads);
                           },
                           .reset = [](Platform& p) { p.project().frmDamSurface.reset(); }});

// Smooth scaling runs on Qt's pool; at a test program's exit its threads are stopped and gone
// (not only finished) before the leak check stops the program's threads.
TEST(TestPlatform, PooledThreadsAreGoneAfterTheStop) {
  EnsureApplication();
  QImage image(2000, 2000, QImage::Format_ARGB32);
  image.fill(Qt::red);
  EXPECT_EQ(image.scaled(1500, 1500, Qt::IgnoreAspectRatio, Qt::SmoothTransformation).width(),
            1500);
  StopPooledThreads();
  EXPECT_EQ(PooledThreads(), 0);
}

TEST(FormRegistry, UnregisteredNameGetsAPlaceholderCaptionedWithIt) {
  TestPlatform t;
  ASSERT_FALSE(FormRegistry::IsRegistered("frmNoSuchWindow"));
  t.forms().Show("frmNoSuchWindow");
  QMdiSubWindow* sub = t.forms().SubWindow("frmNoSuchWindow");
  ASSERT_NE(sub, nullptr);
  EXPECT_EQ(sub->windowTitle(), "frmNoSuchWindow");
  EXPECT_EQ(t.forms().Find("frmNoSuchWindow")->windowTitle(), "frmNoSuchWindow");
  EXPECT_TRUE(t.forms().IsVisible("frmNoSuchWindow"));
  EXPECT_EQ(t.testArea->subWindowList().size(), 1);
  EXPECT_EQ(t.testArea->activeSubWindow(), sub);
}

// Windows of the tests that size themselves as the program's windows do: a main window that
// gave itself a size but has a small size hint, one with a size hint only, one placed at a
// corner, and one with an activation rule that counts its runs and what its opener set.
class SizedWindow : public QMainWindow {
 public:
  SizedWindow() {
    setCentralWidget(new QWidget);  // no size hint of its own
    ResizeTwips(this, 10320, 6600);
  }
};
class HintedWindow : public QWidget {
 public:
  QSize sizeHint() const override { return {520, 410}; }
};
class PlacedWindow : public QMainWindow {
 public:
  PlacedWindow() {
    setCentralWidget(new QWidget);
    SetGeometryTwips(this, 300, 450, 6000, 4000);
  }
};
class ActivatedWindow : public QWidget, public ActivationAware {
 public:
  void FormActivated() override { seen.push_back(property("File").toString().toStdString()); }
  std::vector<std::string> seen;
};
FormRegistration sizedReg("frmTestSized",
                          {.create = [](Platform&) -> QWidget* { return new SizedWindow; },
                           .reset = {}});
FormRegistration hintedReg("frmTestHinted",
                           {.create = [](Platform&) -> QWidget* { return new HintedWindow; },
                            .reset = {}});
FormRegistration placedReg("frmTestPlaced",
                           {.create = [](Platform&) -> QWidget* { return new PlacedWindow; },
                            .reset = {}});
FormRegistration activatedReg("frmTestActivated",
                              {.create = [](Platform&) -> QWidget* { return new ActivatedWindow; },
                               .reset = {}});

// A child opens at the size it was designed at (not its size hint), at its own place when it
// placed itself (else at the top left corner), and no larger than the frame's area once the
// frame is on screen.
TEST(FormRegistry, ChildrenOpenAtTheirDesignedSizeAndPlace) {
  TestPlatform t;
  struct Case {
    const char* form;
    QSize size;
  } cases[] = {
      {"frmTestSized", QSize(TwipsToPixels(10320), TwipsToPixels(6600))},
      {"frmTestHinted", QSize(520, 410)},
      {"frmTestPlaced", QSize(TwipsToPixels(6000), TwipsToPixels(4000))},
  };
  for (const Case& c : cases) {
    t.forms().Show(c.form);
    QWidget* w = t.forms().Find(c.form);
    ASSERT_NE(w, nullptr) << c.form;
    EXPECT_GE(w->width(), c.size.width()) << c.form;
    EXPECT_GE(w->height(), c.size.height()) << c.form;
  }
  EXPECT_EQ(t.forms().SubWindow("frmTestPlaced")->pos(),
            QPoint(TwipsToPixels(300), TwipsToPixels(450)));
  t.forms().UnloadAll();
  FlushDeletes();

  // With the frame on screen, smaller than the window: the window takes the whole area.
  t.testFrame->resize(500, 400);
  t.testFrame->show();
  QApplication::processEvents();
  t.forms().Show("frmTestSized");
  const QSize area = t.testArea->viewport()->size();
  QMdiSubWindow* sub = t.forms().SubWindow("frmTestSized");
  EXPECT_LE(sub->width(), area.width());
  EXPECT_LE(sub->height(), area.height());
  EXPECT_GE(sub->width(), area.width() - 1);
  EXPECT_GE(sub->height(), area.height() - 1);
  // A window that did not place itself opens at the area's top left corner, over the open one,
  // not where the area would put a new child beside it.
  t.testFrame->resize(1200, 900);
  QApplication::processEvents();
  t.forms().Show("frmTestHinted");
  QApplication::processEvents();
  EXPECT_EQ(t.forms().SubWindow("frmTestHinted")->pos(), QPoint(0, 0));
  t.testFrame->hide();
}

// The activation rule runs each time the child becomes the active child, after the handler
// that showed it has returned (so it sees what the opener set after Show).
TEST(FormRegistry, ActivationRuleRunsWheneverTheChildBecomesActive) {
  TestPlatform t;
  auto* w = dynamic_cast<ActivatedWindow*>(t.forms().Load("frmTestActivated"));
  ASSERT_NE(w, nullptr);
  t.forms().Show("frmTestActivated");
  w->setProperty("File", "run1.OUT");
  EXPECT_TRUE(w->seen.empty());
  QApplication::processEvents();
  EXPECT_EQ(w->seen, (std::vector<std::string>{"run1.OUT"}));

  // Another child active, then this one again (as a click or the Windows menu does).
  t.forms().Show("frmTestHinted");
  QApplication::processEvents();
  EXPECT_EQ(w->seen.size(), 1u);
  t.testArea->setActiveSubWindow(t.forms().SubWindow("frmTestActivated"));
  QApplication::processEvents();
  EXPECT_EQ(w->seen.size(), 2u);
}

// A child that unloads takes its place as the active child (and so its menus in the frame) with
// it: the child active before it takes over, or none when no child is left in sight.
TEST(FormRegistry, AnUnloadedChildStopsBeingTheActiveOne) {
  TestPlatform t;
  t.testFrame->show();
  std::vector<QMdiSubWindow*> activated;
  QObject::connect(t.testArea, &QMdiArea::subWindowActivated,
                   [&](QMdiSubWindow* sub) { activated.push_back(sub); });
  t.forms().Show("frmTestSized");
  t.forms().Show("frmTestHinted");
  QMdiSubWindow* sized = t.forms().SubWindow("frmTestSized");
  ASSERT_EQ(t.testArea->activeSubWindow(), t.forms().SubWindow("frmTestHinted"));
  activated.clear();
  t.forms().Unload("frmTestHinted");
  EXPECT_EQ(t.testArea->activeSubWindow(), sized);
  EXPECT_EQ(activated, (std::vector<QMdiSubWindow*>{sized}));
  activated.clear();
  t.forms().Unload("frmTestSized");
  EXPECT_EQ(t.testArea->activeSubWindow(), nullptr);
  // (the area may tell "none" more than once; no child is made active)
  ASSERT_FALSE(activated.empty());
  for (QMdiSubWindow* a : activated) EXPECT_EQ(a, nullptr);
  FlushDeletes();
  t.testFrame->hide();
}

// Windows of the tests with a box that takes the keys: a page and an editor opened from it.
class BoxWindow : public QWidget {
 public:
  BoxWindow() : box(new QLineEdit(this)) {}
  QLineEdit* box;
};
FormSpec BoxWindowSpec() {
  FormSpec spec;
  spec.create = [](Platform&) -> QWidget* { return new BoxWindow; };
  return spec;
}
FormRegistration boxPageReg("frmTestPage", BoxWindowSpec());
FormRegistration boxEditorReg("frmTestEditor", BoxWindowSpec());

// A hidden child leaves its place as the active child (and so the menus and the keys) to the
// child in sight that was active before it, as an editor's OK or Cancel gives the keys back to
// the page it was opened from; shown again, it takes the keys. A window the caller shows at once
// keeps its place.
TEST(FormRegistry, AHiddenChildLeavesTheActivePlaceWithTheKeys) {
  TestPlatform t;
  t.testFrame->show();
  ASSERT_TRUE(QTest::qWaitForWindowActive(t.testFrame));
  ShowWithKeys(t, "frmTestPage");
  auto* page = dynamic_cast<BoxWindow*>(t.forms().Find("frmTestPage"));
  ASSERT_NE(page, nullptr);
  QMdiSubWindow* pageSub = t.forms().SubWindow("frmTestPage");
  for (int round = 0; round < 2; ++round) {
    SCOPED_TRACE(round);
    ShowWithKeys(t, "frmTestEditor");
    QApplication::processEvents();
    auto* editor = dynamic_cast<BoxWindow*>(t.forms().Find("frmTestEditor"));
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(QApplication::focusWidget(), editor->box);
    // OK or Cancel of the editor: it hides.
    t.forms().Hide("frmTestEditor");
    QApplication::processEvents();
    EXPECT_EQ(t.testArea->activeSubWindow(), pageSub);
    EXPECT_EQ(QApplication::focusWidget(), page->box);
    TypeText(QApplication::focusWidget(), "Q");
    EXPECT_EQ(page->box->text(), round == 0 ? "Q" : "QQ");
  }
  // Hidden by a step to the next window: that window stays in front.
  ShowWithKeys(t, "frmTestEditor");
  t.forms().Hide("frmTestPage");
  t.forms().Hide("frmTestEditor");
  ShowWithKeys(t, "frmTestPage");
  QApplication::processEvents();
  EXPECT_EQ(t.testArea->activeSubWindow(), pageSub);
  t.forms().Show("frmTestEditor");
  t.forms().Hide("frmTestPage");
  QApplication::processEvents();
  EXPECT_EQ(t.testArea->activeSubWindow(), t.forms().SubWindow("frmTestEditor"));
  t.forms().UnloadAll();
  FlushDeletes();
  t.testFrame->hide();
}

TEST(FormRegistry, HideKeepsTheWindowAndModelUnloadResetsTheModelAndDeletesTheWindow) {
  TestPlatform t;
  g_probeUnloads = 0;
  t.project().frmDamSurface.txtCrestWidth = "25";
  EXPECT_FALSE(t.forms().IsLoaded("frmDamSurface"));

  t.forms().Show("frmDamSurface");
  QPointer<QWidget> first = t.forms().Find("frmDamSurface");
  QPointer<QMdiSubWindow> sub = t.forms().SubWindow("frmDamSurface");
  ASSERT_TRUE(first && sub);
  EXPECT_FALSE(sub->testAttribute(Qt::WA_DeleteOnClose));
  EXPECT_EQ(sub->windowTitle(), "Probe Window");

  t.forms().Hide("frmDamSurface");
  FlushDeletes();
  EXPECT_FALSE(t.forms().IsVisible("frmDamSurface"));
  EXPECT_EQ(t.forms().Find("frmDamSurface"), first.data());
  EXPECT_EQ(t.project().frmDamSurface.txtCrestWidth, "25");

  // The close box hides: no deletion on close.
  t.forms().Show("frmDamSurface");
  sub->close();
  FlushDeletes();
  ASSERT_TRUE(first);
  EXPECT_EQ(t.forms().Find("frmDamSurface"), first.data());

  t.forms().Unload("frmDamSurface");
  EXPECT_EQ(g_probeUnloads, 1);
  EXPECT_FALSE(t.forms().IsLoaded("frmDamSurface"));
  EXPECT_EQ(t.project().frmDamSurface.txtCrestWidth, deck::frmDamSurface().txtCrestWidth);
  FlushDeletes();
  EXPECT_FALSE(first);
  EXPECT_FALSE(sub);

  // The next use makes a fresh window; a second Unload of an unloaded form only resets.
  t.forms().Show("frmDamSurface");
  EXPECT_NE(t.forms().Find("frmDamSurface"), nullptr);
  t.forms().Unload("frmDamSurface");
  t.project().frmDamSurface.txtCrestWidth = "30";
  t.forms().Unload("frmDamSurface");
  EXPECT_EQ(g_probeUnloads, 2);
  EXPECT_EQ(t.project().frmDamSurface.txtCrestWidth, deck::frmDamSurface().txtCrestWidth);
}

TEST(FormRegistry, ShowReturnsAMinimisedWindowToNormalAndResetViewHidesIt) {
  TestPlatform t;
  t.testFrame->show();
  t.forms().Show("frmA");
  t.forms().Show("frmB");
  QMdiSubWindow* a = t.forms().SubWindow("frmA");
  a->showMinimized();
  t.forms().Show("frmA");
  EXPECT_FALSE(a->isMinimized());
  EXPECT_EQ(t.testArea->activeSubWindow(), a);
  a->showMaximized();
  t.forms().ResetView("frmA");
  EXPECT_TRUE(a->isHidden());
  EXPECT_FALSE(a->isMaximized());
}

TEST(FormRegistry, DeckResetUnloadsTheProjectWindowsThroughTheUiPort) {
  TestPlatform t;
  t.forms().Show("frmDamSurface");
  t.forms().Show("frmSummaryTable");
  t.forms().Show("frmPSType");
  t.forms().Show("frmOrvane");
  t.project().frmDamSurface.txtCrestWidth = "12";
  bool closingSeen = false;
  deck::ResetProjectForms(t.project(), t.ui());
  (void)closingSeen;
  EXPECT_FALSE(t.state().AppClosing);
  EXPECT_FALSE(t.forms().IsLoaded("frmDamSurface"));
  EXPECT_FALSE(t.forms().IsLoaded("frmSummaryTable"));
  EXPECT_FALSE(t.forms().IsLoaded("frmPSType"));
  EXPECT_TRUE(t.forms().IsLoaded("frmOrvane"));  // the home screen is not a project window

  t.forms().Show("frmPSType");
  t.forms().Show("frmStructureTable");
  t.ui().HideInputForms();
  EXPECT_TRUE(t.forms().IsLoaded("frmPSType"));
  EXPECT_FALSE(t.forms().IsVisible("frmPSType"));
  EXPECT_FALSE(t.forms().IsVisible("frmStructureTable"));
  t.forms().Hide("frmOrvane");
  t.ui().ShowHome();
  EXPECT_TRUE(t.forms().IsVisible("frmOrvane"));
  t.ui().SetAppClosing(true);
  EXPECT_TRUE(t.state().AppClosing);
}

TEST(QtUi, EachIconAndButtonSetWithItsDefaultAndEscapeButtons) {
  EnsureApplication();
  struct Case {
    MsgButtons buttons;
    QMessageBox::StandardButtons shown;
    QMessageBox::StandardButton def, esc;
    MsgResult enter, escape;
  };
  const Case cases[] = {
      {MsgButtons::Ok, QMessageBox::Ok, QMessageBox::Ok, QMessageBox::Ok, MsgResult::Ok,
       MsgResult::Ok},
      {MsgButtons::OkCancel, QMessageBox::Ok | QMessageBox::Cancel, QMessageBox::Ok,
       QMessageBox::Cancel, MsgResult::Ok, MsgResult::Cancel},
      // Escape on a Yes/No question answers neither.
      {MsgButtons::YesNo, QMessageBox::Yes | QMessageBox::No, QMessageBox::Yes, QMessageBox::Cancel,
       MsgResult::Yes, MsgResult::Cancel},
      {MsgButtons::YesNoCancel, QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel,
       QMessageBox::Yes, QMessageBox::Cancel, MsgResult::Yes, MsgResult::Cancel},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.buttons));
    auto box = QtUi::BuildMessageBox("Text", "Title", MsgIcon::Question, c.buttons);
    QMessageBox::StandardButtons shown;
    box->show();
    for (QAbstractButton* b : box->buttons())
      if (b->isVisible()) shown |= box->standardButton(b);
    EXPECT_EQ(shown, c.shown);
    EXPECT_EQ(box->standardButton(box->defaultButton()), c.def);
    EXPECT_EQ(box->standardButton(box->escapeButton()), c.esc);
    box->show();
    QTest::keyClick(box.get(), Qt::Key_Escape);
    EXPECT_EQ(QtUi::ResultOf(*box), c.escape);
    auto box2 = QtUi::BuildMessageBox("Text", "Title", MsgIcon::Question, c.buttons);
    box2->show();
    QTest::keyClick(box2.get(), Qt::Key_Return);
    EXPECT_EQ(QtUi::ResultOf(*box2), c.enter);
  }
  const std::pair<MsgIcon, QMessageBox::Icon> icons[] = {
      {MsgIcon::None, QMessageBox::NoIcon},
      {MsgIcon::Critical, QMessageBox::Critical},
      {MsgIcon::Exclamation, QMessageBox::Warning},
      {MsgIcon::Information, QMessageBox::Information},
      {MsgIcon::Question, QMessageBox::Question}};
  for (auto [icon, qicon] : icons) {
    auto box = QtUi::BuildMessageBox("Text", "Title", icon, MsgButtons::Ok);
    EXPECT_EQ(box->icon(), qicon);
  }
}

TEST(QtUi, MessageBoxShowsTheExactTextAndTitleAndReturnsTheAnswer) {
  TestPlatform t;
  t.messages.answers = {MsgResult::No};
  const std::string text = "Do you really want to exit from this application?\n  two blanks";
  EXPECT_EQ(
      t.ui().MessageBox(text, "Orvane B [Project  /tmp/x]", MsgIcon::Question, MsgButtons::YesNo),
      MsgResult::No);
  // A UTF-8 file name and a Latin-1 deck text both come through.
  t.ui().MessageBox("Datei \xc3\xa4.OVC", "T", MsgIcon::Exclamation);
  t.ui().MessageBox("Card \xe4", "T", MsgIcon::Exclamation);
  ASSERT_EQ(t.messages.shown.size(), 3u);
  EXPECT_EQ(t.messages.shown[0].text, text);
  EXPECT_EQ(t.messages.shown[0].title, "Orvane B [Project  /tmp/x]");
  EXPECT_EQ(t.messages.shown[0].icon, MsgIcon::Question);
  EXPECT_EQ(t.messages.shown[0].buttons, MsgButtons::YesNo);
  EXPECT_EQ(t.messages.shown[1].text, "Datei \xc3\xa4.OVC");
  EXPECT_EQ(t.messages.shown[2].text, "Card \xc3\xa4");  // read back as UTF-8
  // The shared state's port is this platform's.
  EXPECT_EQ(t.state().ui, &t.ui());
}

TEST(FileDialogs, FiltersInBothLetterCasesAndTheDialogIsQtsOwn) {
  EXPECT_EQ(FilterText({{"Control Files", {"*.OVC"}}, {"All Files", {"*.*"}}}),
            "Control Files (*.OVC *.ovc);;All Files (*.*)");
  EXPECT_EQ(FilterText({{"Hydrographs", {"*.dat", "*.Hyd"}}}),
            "Hydrographs (*.dat *.DAT *.Hyd *.HYD *.hyd)");

  EnsureApplication();
  testing::TempDir dir("orvane_dialog");
  FileDialogRequest r;
  r.title = "Save File";
  r.folder = dir.path().string();
  r.fileName = "dam.OVC";
  r.filters = {{"Control Files", {"*.OVC"}}};
  auto save = QtFileDialogs::Build(r, QtFileDialogs::kSave);
  EXPECT_TRUE(save->testOption(QFileDialog::DontUseNativeDialog));
  EXPECT_TRUE(save->testOption(QFileDialog::DontConfirmOverwrite));
  EXPECT_EQ(save->acceptMode(), QFileDialog::AcceptSave);
  EXPECT_EQ(save->windowTitle(), "Save File");
  EXPECT_EQ(save->nameFilters(), QStringList{"Control Files (*.OVC *.ovc)"});
  EXPECT_EQ(PathFromQt(save->directory().absolutePath()), dir.path());
  // The type asked for first is the one shown, also where its description starts with a blank.
  FileDialogRequest typed = r;
  typed.filters = {{"All Files", {"*.*"}}, {" Text Files", {"*.txt"}}};
  typed.filterIndex = 1;
  EXPECT_EQ(QtFileDialogs::Build(typed, QtFileDialogs::kOpen)->selectedNameFilter(),
            "Text Files (*.txt *.TXT)");
  auto several = QtFileDialogs::Build(r, QtFileDialogs::kOpenSeveral);
  EXPECT_EQ(several->fileMode(), QFileDialog::ExistingFiles);
  EXPECT_EQ(several->acceptMode(), QFileDialog::AcceptOpen);

  // Cancel is an empty answer.
  auto open = QtFileDialogs::Build(r, QtFileDialogs::kOpen);
  QTimer::singleShot(0, open.get(), &QDialog::reject);
  EXPECT_EQ(open->exec(), QDialog::Rejected);
  EXPECT_TRUE(open->selectedFiles().isEmpty() || open->result() == QDialog::Rejected);

  ScriptedFileDialogs scripted;
  scripted.Answer("/p/dam.OVC");
  scripted.AnswerCancel();
  scripted.answers.push_back({"/p/a.OVC", "/p/b.OVC"});
  EXPECT_EQ(scripted.OpenFile(r), "/p/dam.OVC");
  EXPECT_EQ(scripted.SaveFile(r), "");
  EXPECT_EQ(scripted.OpenFiles(r), (std::vector<std::string>{"/p/a.OVC", "/p/b.OVC"}));
  EXPECT_EQ(scripted.OpenFile(r), "");  // script exhausted: cancelled
  ASSERT_EQ(scripted.calls.size(), 4u);
  EXPECT_EQ(scripted.calls[1].kind, QtFileDialogs::kSave);
  EXPECT_EQ(scripted.calls[1].request.title, "Save File");
}

TEST(Help, TopicsMapToPagesUnderHelpOfTheProgramFolder) {
  testing::TempDir dir("orvane_help");
  SetProgramFolder(dir.path());
  const std::pair<std::string, std::filesystem::path> cases[] = {
      {"", dir / "help/index.htm"},
      {"New Project.htm", dir / "help/New Project.htm"},
      {"html\\Dam Surface.htm", dir / "help/html/Dam Surface.htm"},
      {"html/Dam Surface.htm", dir / "help/html/Dam Surface.htm"},
      {"..\\..\\etc\\passwd", ""},
      {"/etc/passwd", ""},
  };
  for (const auto& [topic, page] : cases) EXPECT_EQ(HelpPagePath(topic), page) << topic;
  SetProgramFolder({});
}

TEST(Help, OneHelpWindowForEveryPageAndAMessageNamingAMissingOne) {
  TestPlatform t;
  testing::TempDir dir("orvane_help");
  SetProgramFolder(dir.path());
  std::filesystem::create_directories(dir / "help/html");
  testing::WriteFile(dir / "help/index.htm", "<html><body>Contents page</body></html>");
  testing::WriteFile(dir / "help/html/Dam.htm", "<html><body>Dam page</body></html>");

  ShowHelpTopic(t.testFrame, "");
  QWidget* window = HelpWindow();
  ASSERT_NE(window, nullptr);
  EXPECT_TRUE(window->isVisible());
  EXPECT_FALSE(window->isModal());
  auto* browser = window->findChild<QTextBrowser*>();
  EXPECT_TRUE(browser->toPlainText().contains("Contents page"));
  ShowHelpTopic(t.testFrame, "html\\Dam.htm");
  EXPECT_EQ(HelpWindow(), window);
  EXPECT_TRUE(browser->toPlainText().contains("Dam page"));
  EXPECT_TRUE(t.messages.shown.empty());

  ShowHelpTopic(t.testFrame, "html\\Missing.htm");
  ASSERT_EQ(t.messages.shown.size(), 1u);
  EXPECT_NE(t.messages.shown[0].text.find((dir / "help/html/Missing.htm").string()),
            std::string::npos);
  EXPECT_TRUE(browser->toPlainText().contains("Dam page"));  // the open page stays
  SetProgramFolder({});
  delete window;
}

// Back, Forward and Contents move through the pages seen, each enabled only where it leads
// somewhere; the keys start in the page, and Contents without its page says which file is
// missing.
TEST(Help, BackForwardAndContentsMoveThroughThePagesSeen) {
  TestPlatform t;
  testing::TempDir dir("orvane_help_nav");
  SetProgramFolder(dir.path());
  std::filesystem::create_directories(dir / "help/html");
  testing::WriteFile(dir / "help/index.htm", "<html><title>Contents</title></html>");
  testing::WriteFile(dir / "help/html/A.htm", "<html><title>A</title></html>");
  testing::WriteFile(dir / "help/html/B.htm", "<html><title>B</title></html>");
  t.testFrame->show();
  ShowHelpTopic(t.testFrame, "html\\A.htm");
  QPointer<QWidget> window = HelpWindow();
  ASSERT_TRUE(window);
  auto* browser = window->findChild<QTextBrowser*>();
  EXPECT_EQ(window->focusWidget(), browser);
  auto* back = window->findChild<QPushButton*>("cmdBack");
  auto* forward = window->findChild<QPushButton*>("cmdForward");
  auto* contents = window->findChild<QPushButton*>("cmdContents");
  ASSERT_TRUE(back && forward && contents);
  EXPECT_EQ(back->text(), "&Back");
  EXPECT_EQ(forward->text(), "&Forward");
  EXPECT_EQ(contents->text(), "&Contents");
  auto click = [](QPushButton* b) { QTest::mouseClick(b, Qt::LeftButton); };
  const struct {
    const char* step;
    std::function<void()> act;
    const char* title;
    bool back, forward;
  } steps[] = {
      {"first topic", [] {}, "A", false, false},
      {"second topic", [&] { ShowHelpTopic(t.testFrame, "html\\B.htm"); }, "B", true, false},
      {"Back", [&] { click(back); }, "A", false, true},
      {"Forward", [&] { click(forward); }, "B", true, false},
      {"Contents", [&] { click(contents); }, "Contents", true, false},
      {"Back from the contents", [&] { click(back); }, "B", true, true},
      {"Alt+Left", [&] { QTest::keyClick(browser, Qt::Key_Left, Qt::AltModifier); }, "A", false,
       true},
      {"Alt+Right", [&] { QTest::keyClick(browser, Qt::Key_Right, Qt::AltModifier); }, "B", true,
       true},
  };
  for (const auto& s : steps) {
    SCOPED_TRACE(s.step);
    s.act();
    EXPECT_EQ(browser->documentTitle().toStdString(), s.title);
    EXPECT_EQ(back->isEnabled(), s.back);
    EXPECT_EQ(forward->isEnabled(), s.forward);
  }
  EXPECT_TRUE(t.messages.shown.empty());
  std::filesystem::remove(dir / "help/index.htm");
  click(contents);
  ASSERT_EQ(t.messages.shown.size(), 1u);
  EXPECT_NE(t.messages.shown[0].text.find((dir / "help/index.htm").string()), std::string::npos);
  EXPECT_EQ(browser->documentTitle(), "B");
  SetProgramFolder({});
  delete window;
}

TEST(Help, TheShippedContentsPageIsInTheProgramFolder) {
  EXPECT_TRUE(
      std::filesystem::is_regular_file(std::filesystem::path(ORVANE_BIN_DIR) / "help/index.htm"));
}

// The contents page links every topic shipped under help/, each link leads to its page, and
// Esc closes the help window.
TEST(Help, TheContentsLinkEveryTopicAndEscClosesTheWindow) {
  TestPlatform t;
  const std::filesystem::path help = std::filesystem::path(ORVANE_BIN_DIR) / "help";
  SetProgramFolder(ORVANE_BIN_DIR);
  ShowHelpTopic(t.testFrame, "");
  QPointer<QWidget> window = HelpWindow();
  ASSERT_NE(window, nullptr);
  auto* browser = window->findChild<QTextBrowser*>();
  std::set<std::filesystem::path> linked;
  for (QTextBlock b = browser->document()->begin(); b.isValid(); b = b.next())
    for (auto it = b.begin(); !it.atEnd(); ++it)
      if (it.fragment().charFormat().isAnchor())
        linked.insert(
            std::filesystem::path(browser->source()
                                      .resolved(QUrl(it.fragment().charFormat().anchorHref()))
                                      .toLocalFile()
                                      .toStdString()));
  for (const auto& entry : std::filesystem::recursive_directory_iterator(help)) {
    if (entry.path().extension() != ".htm" || entry.path().filename() == "index.htm") continue;
    EXPECT_TRUE(linked.count(entry.path())) << entry.path() << " is not linked from the contents";
  }
  for (const auto& page : linked) EXPECT_TRUE(std::filesystem::is_regular_file(page)) << page;
  // A link followed shows its page.
  browser->setSource(
      QUrl::fromLocalFile(QString::fromStdString((help / "html/StructureTable.htm").string())));
  EXPECT_EQ(browser->documentTitle(), "Structure Table");
  ASSERT_TRUE(QTest::qWaitForWindowActive(window));
  QTest::keyClick(browser, Qt::Key_Escape);
  QApplication::processEvents();
  EXPECT_TRUE(window == nullptr || !window->isVisible());
  SetProgramFolder({});
  delete window;
}

// Every topic of the table opens its own page in the program folder (its title names the window
// it describes), and every topic that a window names anywhere in gui/ is in the table.
TEST(Help, EveryWindowsTopicOpensAPageAboutThatWindow) {
  TestPlatform t;
  SetProgramFolder(ORVANE_BIN_DIR);
  for (const help_topics::Topic& topic : help_topics::kAll) {
    SCOPED_TRACE(topic.topic);
    ShowHelpTopic(t.testFrame, topic.topic);
    EXPECT_TRUE(t.messages.shown.empty());
    t.messages.shown.clear();
    ASSERT_NE(HelpWindow(), nullptr);
    auto* browser = HelpWindow()->findChild<QTextBrowser*>();
    EXPECT_EQ(browser->documentTitle().toStdString(), topic.title);
    EXPECT_EQ(browser->source().toLocalFile().toStdString(), HelpPagePath(topic.topic).string());
  }
  std::set<std::string> known;
  for (const help_topics::Topic& topic : help_topics::kAll) known.insert(topic.topic);
  // A topic is a string literal ending in ".htm"; "\\\\" in the source is one backslash.
  int seen = 0;
  const std::filesystem::path gui = std::filesystem::path(ORVANE_SOURCE_DIR) / "gui";
  for (const auto& entry : std::filesystem::recursive_directory_iterator(gui)) {
    const std::string ext = entry.path().extension().string();
    if ((ext != ".cpp" && ext != ".h") ||
        entry.path().string().find("/tests/") != std::string::npos)
      continue;
    // The help layer itself names pages in its comments and its contents page.
    if (entry.path().parent_path().filename() == "platform" &&
        entry.path().filename().string().rfind("help", 0) == 0)
      continue;
    const std::string text = testing::ReadFile(entry.path());
    for (size_t i = 0; i < text.size(); ++i) {
      if (text[i] != '"') continue;
      std::string literal;
      size_t j = i + 1;
      for (; j < text.size() && text[j] != '"' && text[j] != '\n'; ++j)
        literal += text[j] == '\\' && j + 1 < text.size() ? text[++j] : text[j];
      i = j;
      if (literal.size() < 4 || literal.compare(literal.size() - 4, 4, ".htm") != 0) continue;
      ++seen;
      EXPECT_TRUE(known.count(literal))
          << entry.path() << " names the topic " << literal << " that the table does not hold";
    }
  }
  EXPECT_GT(seen, 0);
  SetProgramFolder({});
  delete HelpWindow();
}

TEST(Geometry, TwipsFollowTheLogicalDpi) {
  EnsureApplication();
  QWidget w;
  const double dpi = w.logicalDpiX();
  EXPECT_EQ(TwipsToPixels(1440, &w), static_cast<int>(std::lround(dpi)));
  EXPECT_NEAR(PixelsToTwips(TwipsToPixels(8450, &w), &w), 8450, 1440 / dpi);
  SetGeometryTwips(&w, 360, 5400, 1440, 720);
  EXPECT_EQ(w.geometry(), QRect(TwipsToPixels(360, &w), TwipsToPixels(5400, &w),
                                TwipsToPixels(1440, &w), TwipsToPixels(720, &w)));
}

// A window sized beyond its screen (a small screen, large scaling) is held to the screen's free
// area, so its edges stay within reach; a widget inside a window keeps the size asked for.
TEST(Geometry, AWindowNeverStartsLargerThanItsScreen) {
  EnsureApplication();
  QWidget w;
  const QSize free = w.screen()->availableSize();
  const double wide = PixelsToTwips(free.width() + 300, &w);
  const double tall = PixelsToTwips(free.height() + 200, &w);
  ResizeTwips(&w, wide, 1440);
  EXPECT_EQ(w.size(), QSize(free.width(), TwipsToPixels(1440, &w)));
  ResizeTwips(&w, 1440, tall);
  EXPECT_EQ(w.size(), QSize(TwipsToPixels(1440, &w), free.height()));
  QWidget* inner = new QWidget(&w);
  ResizeTwips(inner, wide, tall);
  EXPECT_EQ(inner->size(), QSize(TwipsToPixels(wide, inner), TwipsToPixels(tall, inner)));
}

// The Paste of a number box's context menu goes the way of the Paste keys: a number box in a
// decimal-comma language reads "8,5" as 8.5, and a box whose filter refuses a paste refuses the
// menu's too; a box not routed pastes as before.
TEST(MenuPaste, TheContextMenusPasteGoesThroughTheBoxsKeyFilters) {
  EnsureApplication();
  const QLocale before;
  QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
  const auto menuPaste = [](QLineEdit& box, const QString& clip) {
    QGuiApplication::clipboard()->setText(clip);
    box.clear();
    QContextMenuEvent open(QContextMenuEvent::Mouse, QPoint(2, 2), box.mapToGlobal(QPoint(2, 2)));
    QCoreApplication::sendEvent(&box, &open);
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    if (menu == nullptr) return false;
    QAction* paste = PasteAction(*menu);
    if (paste != nullptr) paste->trigger();
    menu->close();
    QCoreApplication::processEvents();
    return paste != nullptr;
  };
  QWidget window;
  auto* number = new QLineEdit(&window);
  NumberBox(number);
  // A box whose own filter takes every paste and refuses it.
  struct Refuse : QObject {
    int refused = 0;
    bool eventFilter(QObject*, QEvent* e) override {
      if (e->type() != QEvent::KeyPress ||
          !static_cast<QKeyEvent*>(e)->matches(QKeySequence::Paste))
        return false;
      ++refused;
      return true;
    }
  } refuse;
  auto* guarded = new QLineEdit(&window);
  guarded->installEventFilter(&refuse);
  RouteMenuPaste(guarded);
  auto* plain = new QLineEdit(&window);
  window.show();
  ASSERT_TRUE(menuPaste(*number, "8,5"));
  EXPECT_EQ(number->text(), "8.5");
  ASSERT_TRUE(menuPaste(*guarded, "abc"));
  EXPECT_EQ(guarded->text(), "");
  EXPECT_EQ(refuse.refused, 1);
  ASSERT_TRUE(menuPaste(*plain, "Dam, upper"));
  EXPECT_EQ(plain->text(), "Dam, upper");
  QLocale::setDefault(before);
}

// The frame counts: a window of its own on screen, sized beyond the screen, stands whole in the
// screen's free area, its frame included; a window in a sub-window of a shown area, sized beyond
// the area (now or at load), stands whole in its sub-window and the sub-window in the area; a
// window smaller than its room keeps the size asked for.
TEST(Geometry, AWindowAndItsFrameStayWithinItsRoom) {
  EnsureApplication();
  QMainWindow frame;
  auto* area = new QMdiArea(&frame);
  frame.setCentralWidget(area);
  frame.resize(500, 400);
  frame.show();
  QApplication::processEvents();
  const QRect free = frame.screen()->availableGeometry();
  const QRect room = area->viewport()->rect();
  struct Case {
    const char* what;
    bool child;
    int width, height;  // pixels beyond (+) or within (-) the room
  };
  for (const Case& c :
       {Case{"own, too wide", false, 300, -100}, Case{"own, too high", false, -100, 200},
        Case{"own, small", false, -300, -300}, Case{"child, too wide", true, 300, -150},
        Case{"child, too high", true, -150, 200}, Case{"child, small", true, -250, -250}}) {
    SCOPED_TRACE(c.what);
    auto* w = new QWidget;
    QMdiSubWindow* sub = nullptr;
    if (c.child) {
      sub = area->addSubWindow(w);
      sub->show();
      sub->move(0, 0);
    } else {
      w->show();
    }
    QApplication::processEvents();
    const QSize base = c.child ? room.size() : free.size();
    const QSize asked(base.width() + c.width, base.height() + c.height);
    ResizeTwips(w, PixelsToTwips(asked.width(), w), PixelsToTwips(asked.height(), w));
    QApplication::processEvents();
    if (c.child) {
      EXPECT_TRUE(sub->contentsRect().contains(w->geometry()));
      EXPECT_TRUE(room.contains(sub->geometry()));
    } else {
      EXPECT_TRUE(free.contains(w->frameGeometry()));
    }
    if (c.width < 0 && c.height < 0) {
      EXPECT_EQ(w->size(), asked);
    }
    delete (c.child ? static_cast<QWidget*>(sub) : w);
  }
}

TEST(Latin1, EveryByteRoundTripsAndOtherCharactersAreRefusedWhereTyped) {
  EnsureApplication();
  std::string all;
  for (int c = 1; c < 256; ++c) all.push_back(static_cast<char>(c));
  EXPECT_EQ(ToModel(FromModel(all)), all);
  EXPECT_EQ(FromModel("\xe9").at(0).unicode(), 0xE9);

  int beeps = 0;
  SetBeepHook([&beeps] { ++beeps; });
  QLineEdit line;
  line.setMaxLength(10);
  GuardLatin1(&line);
  TypeText(&line, QString::fromUtf8("a\xc3\xa9\xe2\x82\xac"
                                    "b"));  // a e-acute euro b
  EXPECT_EQ(ToModel(line.text()),
            "a\xe9"
            "b");
  line.insert(QString::fromUtf8("x\xe2\x82\xac"));  // a paste holding a euro sign: refused
  EXPECT_EQ(ToModel(line.text()),
            "a\xe9"
            "b");
  EXPECT_EQ(beeps, 2);

  QPlainTextEdit box;
  GuardLatin1(&box);
  box.insertPlainText(QString::fromUtf8("line \xe2\x82\xac one\nline \xf0\x9f\x98\x80 two"));
  EXPECT_EQ(ToModel(box.toPlainText()), "line  one\nline  two");
  EXPECT_EQ(beeps, 3);
  SetBeepHook({});
}

TEST(Settings, QSettingsStoreUnderOrvaneB) {
  EnsureApplication();
  QtSettingsStore program;
  // XDG_CONFIG_HOME is the test's own folder (see orvane_add_qtest).
  EXPECT_TRUE(program.qsettings().fileName().endsWith("/Orvane/Orvane B.conf"))
      << program.qsettings().fileName().toStdString();

  testing::TempDir dir("orvane_settings");
  const QString ini = PathToQt(dir / "s.ini");
  {
    QtSettingsStore s(ini);
    s.SetValue("ProjectHistory", "n", "2");
    s.SetValue("ProjectHistory", "Project1", "/data/Lake Dam");
    s.SetValue("ProjectHistory", "Project2", "/data/b");
    s.SetValue("SummaryFields", "summaryOrder", "1");
    s.Remove("ProjectHistory", "Project2");
  }
  QtSettingsStore s(ini);
  EXPECT_EQ(s.Get("ProjectHistory", "Project1"), "/data/Lake Dam");
  EXPECT_FALSE(s.Value("ProjectHistory", "Project2").has_value());
  EXPECT_EQ(s.Get("Missing", "n", "0"), "0");
  EXPECT_EQ(s.Keys("ProjectHistory"), (std::vector<std::string>{"Project1", "n"}));
  s.RemoveSection("ProjectHistory");
  EXPECT_TRUE(s.Keys("ProjectHistory").empty());
  EXPECT_EQ(s.Get("SummaryFields", "summaryOrder"), "1");
}

// Changes go to the file at the event loop's next turn; a file that cannot be written is said
// once, and the changes last for the session.
TEST(Settings, ChangesThatCannotBeWrittenAreSaidOnce) {
  EnsureApplication();
  testing::TempDir dir("orvane_settings");
  std::filesystem::create_directories(dir / "blocked.ini");  // a folder in the file's place
  for (const bool blocked : {false, true}) {
    const std::filesystem::path file = dir / (blocked ? "blocked.ini" : "s.ini");
    QtSettingsStore s(PathToQt(file));
    std::vector<std::string> told;
    s.OnWriteFailure([&](const std::string& path) { told.push_back(path); });
    s.SetValue("Colors", "n", "3");
    s.SetValue("Colors", "Color1", "255");
    QCoreApplication::processEvents();
    if (blocked) {
      EXPECT_EQ(told, (std::vector<std::string>{file.string()}));
    } else {
      EXPECT_TRUE(told.empty());
      EXPECT_NE(testing::ReadFile(file).find("Color1=255"), std::string::npos);
    }
    s.Remove("Colors", "n");
    QCoreApplication::processEvents();
    s.Sync();
    EXPECT_EQ(told.size(), blocked ? 1u : 0u);
    EXPECT_EQ(s.Get("Colors", "Color1"), "255");
  }
}

// A shown window with a line edit that has the keyboard.
struct ActiveEdit {
  QWidget window;
  QLineEdit* edit = new QLineEdit(&window);
  // True once the window is active with the edit focused.
  bool Show() {
    window.show();
    window.activateWindow();
    edit->setFocus();
    return QTest::qWaitForWindowActive(&window);
  }
};

TEST(SendKeys, KeysReachTheFocusWidgetAfterTheCallerReturns) {
  EnsureApplication();
  ActiveEdit active;
  QLineEdit* edit = active.edit;
  ASSERT_TRUE(active.Show());
  ASSERT_EQ(QApplication::focusWidget(), edit);

  SendKeysInput("Lake{LEFT 2}+x{end}~");
  EXPECT_EQ(edit->text(), "");  // nothing typed before the caller returns
  QCoreApplication::processEvents();
  EXPECT_EQ(edit->text(), "LaXke");
  EXPECT_EQ(edit->cursorPosition(), 5);

  // {TAB 3} gives three presses and releases; an empty string gives none.
  auto tabs = KeyEventsOf("{TAB 3}");
  ASSERT_EQ(tabs.size(), 6u);
  EXPECT_EQ(tabs[0]->key(), Qt::Key_Tab);
  EXPECT_EQ(tabs[0]->type(), QEvent::KeyPress);
  EXPECT_EQ(tabs[1]->type(), QEvent::KeyRelease);
  EXPECT_TRUE(KeyEventsOf("").empty());
  auto ctrl = KeyEventsOf("^(ac)");
  ASSERT_EQ(ctrl.size(), 4u);
  EXPECT_EQ(ctrl[0]->key(), Qt::Key_A);
  EXPECT_EQ(ctrl[0]->modifiers(), Qt::ControlModifier);
  EXPECT_EQ(ctrl[2]->key(), Qt::Key_C);
}

// A file dialog that closes gives the keyboard back to the window it stood
// over, also where the window system then activates no window (as a bare X server does): the
// window's shortcuts and Alt keys work again without a click.
TEST(ModalDialogs, TheWindowBeneathTakesTheKeyboardBack) {
  EnsureApplication();
  ActiveEdit active;
  QWidget& window = active.window;
  QLineEdit* edit = active.edit;
  ASSERT_TRUE(active.Show());
  // Closes the modal window up once it shows, and leaves no window active.
  const auto closeLeavingNoneActive = [] {
    QTimer::singleShot(0, [] {
      QWidget* modal = QApplication::activeModalWidget();
      ASSERT_NE(modal, nullptr);
      modal->close();
      QApplication::setActiveWindow(nullptr);
    });
  };
  FileDialogRequest r;
  r.owner = &window;
  r.title = "Save As";
  QtFileDialogs dialogs;
  closeLeavingNoneActive();
  EXPECT_EQ(dialogs.SaveFile(r), "");
  QCoreApplication::processEvents();
  EXPECT_EQ(QApplication::activeWindow(), &window);
  EXPECT_EQ(QApplication::focusWidget(), edit);

  QApplication::setActiveWindow(&window);
  closeLeavingNoneActive();
  EXPECT_EQ(dialogs.OpenFile(r), "");
  QCoreApplication::processEvents();
  EXPECT_EQ(QApplication::activeWindow(), &window);

  // The colour dialog of the graphs' settings windows and of the viewer.
  QApplication::setActiveWindow(&window);
  closeLeavingNoneActive();
  EXPECT_FALSE(AskColor(Qt::red, &window).isValid());  // cancelled
  QCoreApplication::processEvents();
  EXPECT_EQ(QApplication::activeWindow(), &window);
  EXPECT_EQ(QApplication::focusWidget(), edit);

  // The viewer's font dialog.
  QApplication::setActiveWindow(&window);
  closeLeavingNoneActive();
  QFont font = window.font();
  EXPECT_FALSE(AskFont(font, &window));  // cancelled
  QCoreApplication::processEvents();
  EXPECT_EQ(QApplication::activeWindow(), &window);
  EXPECT_EQ(QApplication::focusWidget(), edit);
}

// The font dialog starts on the font as drawn: accepted unchanged, a named font the system
// draws with another family (a fixed-pitch one, as the viewer's) stays that family, never the
// dialog's first entry.
TEST(ModalDialogs, TheFontDialogAcceptedUnchangedKeepsTheFont) {
  EnsureApplication();
  ActiveEdit active;
  ASSERT_TRUE(active.Show());
  for (const char* family : {"Courier New", "Arial", "MS Sans Serif"}) {
    SCOPED_TRACE(family);
    const QFont before(family, 10);
    QFont font = before;
    QTimer::singleShot(0, [] {
      auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
      ASSERT_NE(dialog, nullptr);
      dialog->accept();
    });
    ASSERT_TRUE(AskFont(font, &active.window));
    EXPECT_EQ(QFontInfo(font).family(), QFontInfo(before).family());
    EXPECT_EQ(QFontInfo(font).fixedPitch(), QFontInfo(before).fixedPitch());
    EXPECT_EQ(font.pointSizeF(), 10);
  }
}

// The help window, once closed (by Esc or its close box), gives the keys back to the window it
// stood over, also where the window system then activates no window.
TEST(Help, ClosedItGivesTheKeysBack) {
  EnsureApplication();
  testing::TempDir dir("orvane_help_keys");
  SetProgramFolder(dir.path());
  std::filesystem::create_directories(dir / "help");
  testing::WriteFile(dir / "help/index.htm", "<html><body>Contents page</body></html>");
  ActiveEdit active;
  ASSERT_TRUE(active.Show());
  ShowHelpTopic(active.edit, "");
  QPointer<QWidget> help = HelpWindow();
  ASSERT_TRUE(help);
  ASSERT_TRUE(QTest::qWaitForWindowActive(help));
  help->close();
  QApplication::setActiveWindow(nullptr);
  for (int i = 0; i < 10 && help; ++i) {
    FlushDeletes();
    QTest::qWait(10);
  }
  QCoreApplication::processEvents();
  EXPECT_FALSE(help);
  EXPECT_EQ(QApplication::activeWindow(), &active.window);
  EXPECT_EQ(QApplication::focusWidget(), active.edit);
  SetProgramFolder({});
}

// Tiling in a small area: children with large least sizes keep them and the others share
// the rest; children that cannot stand side by side go into rows (or columns), none over
// another; when no number of lines holds them, the plan says so.
TEST(Tiling, ChildrenKeepTheirLeastSizesWithoutCoveringEachOther) {
  auto apart = [](const TileCell& a, const TileCell& b) {
    return a.x + a.width <= b.x || b.x + b.width <= a.x || a.y + a.height <= b.y ||
           b.y + b.height <= a.y;
  };
  const struct {
    bool sideBySide;
    TileSize room;
    std::vector<TileSize> least;
    bool fits;
    int lines;  // rows side by side, columns one above the other
  } cases[] = {
      // Equal shares where every least size fits its share.
      {true, {1000, 600}, {{100, 100}, {100, 100}, {100, 100}, {100, 100}}, true, 1},
      // A wide text window takes its 670; the three others share the 330 left.
      {true, {1000, 600}, {{100, 100}, {670, 300}, {100, 100}, {100, 100}}, true, 1},
      // Five side by side need 1150: two rows.
      {true, {1000, 600}, {{150, 100}, {670, 200}, {110, 100}, {110, 100}, {110, 100}}, true, 2},
      // One above the other: heights 250 + 250 + 250 do not fit 600, two columns do.
      {false, {1000, 600}, {{300, 250}, {300, 250}, {300, 250}}, true, 2},
      // Nothing holds them: the least overflow, marked.
      {true, {500, 300}, {{400, 200}, {400, 200}, {400, 200}}, false, 0},
  };
  for (const auto& c : cases) {
    const TilePlan plan = PlanTiles(c.sideBySide, c.room, c.least);
    ASSERT_EQ(plan.cells.size(), c.least.size());
    EXPECT_EQ(plan.fits, c.fits);
    std::set<int> lines;
    for (size_t i = 0; i < plan.cells.size(); ++i) {
      const TileCell& a = plan.cells[i];
      EXPECT_GE(a.width, c.least[i].width) << i;
      EXPECT_GE(a.height, c.least[i].height) << i;
      if (c.fits) {
        EXPECT_TRUE(a.x >= 0 && a.y >= 0 && a.x + a.width <= c.room.width &&
                    a.y + a.height <= c.room.height)
            << i;
      }
      lines.insert(c.sideBySide ? a.y : a.x);
      for (size_t j = i + 1; j < plan.cells.size(); ++j)
        EXPECT_TRUE(apart(a, plan.cells[j])) << i << " and " << j;
    }
    if (c.lines > 0) {
      EXPECT_EQ(static_cast<int>(lines.size()), c.lines);
    }
  }
  // The shares: the wide window its least size, the others a third of the rest each.
  const TilePlan shared =
      PlanTiles(true, {1000, 600}, {{100, 100}, {670, 300}, {100, 100}, {100, 100}});
  EXPECT_EQ(shared.cells[1].width, 670);
  EXPECT_EQ(shared.cells[0].width, 110);
  EXPECT_EQ(shared.cells[3].x + shared.cells[3].width, 1000);
  EXPECT_EQ(shared.cells[2].height, 600);
}

// Where no tiling holds the children: staggered a title bar apart, each inside the area, and
// the title bar of each in sight above every child after it (none hidden), also for a child
// whose least size leaves no room for the stagger.
TEST(Tiling, StaggeredWhenNoTilingHoldsThem) {
  const struct {
    TileSize room;
    std::vector<TileSize> least;
    bool titlesInSight;
  } cases[] = {
      // Five windows of a run in a low frame: the text viewer's 670 x 300 leaves no tiling.
      {{800, 460}, {{120, 200}, {150, 150}, {670, 300}, {380, 200}, {150, 150}}, true},
      {{500, 300}, {{400, 200}, {400, 200}, {400, 200}}, true},
      // A child as large as the area: pushed back inside, over the title bars before it.
      {{500, 300}, {{100, 100}, {500, 300}}, false},
  };
  constexpr int kStep = 25;
  for (const auto& c : cases) {
    ASSERT_FALSE(PlanTiles(true, c.room, c.least).fits);
    const std::vector<TileCell> cells = StaggerTiles(c.room, c.least, kStep);
    ASSERT_EQ(cells.size(), c.least.size());
    for (size_t i = 0; i < cells.size(); ++i) {
      const TileCell& a = cells[i];
      EXPECT_GE(a.width, c.least[i].width) << i;
      EXPECT_GE(a.height, c.least[i].height) << i;
      EXPECT_TRUE(a.x >= 0 && a.y >= 0 && a.x + a.width <= c.room.width &&
                  a.y + a.height <= c.room.height)
          << i;
      // The title bar: the top kStep rows of the child; a child after it starts below them.
      bool inSight = true;
      for (size_t j = i + 1; j < cells.size(); ++j) inSight = inSight && cells[j].y >= a.y + kStep;
      if (c.titlesInSight) {
        EXPECT_TRUE(inSight) << i;
      }
    }
    if (!c.titlesInSight) {
      EXPECT_EQ(cells.back().y, 0);
    }
  }
  // Moved back inside where that keeps every title bar in sight, else staggered: a wide child
  // pushed in from past the right edge over a narrow one would cover its title bar whole.
  const struct {
    TileSize room;
    std::vector<TileSize> least;
    bool staggered;
  } fallbacks[] = {
      {{800, 460}, {{120, 200}, {150, 150}, {670, 300}, {380, 200}, {150, 150}}, true},
      {{500, 300}, {{450, 250}, {100, 100}}, false},
  };
  for (const auto& f : fallbacks) {
    const TilePlan plan = PlanTiles(true, f.room, f.least);
    ASSERT_FALSE(plan.fits);
    bool staggered = false;
    const std::vector<TileCell> cells = TilesThatDoNotFit(f.room, plan, f.least, kStep, &staggered);
    EXPECT_EQ(staggered, f.staggered);
    ASSERT_EQ(cells.size(), f.least.size());
    for (const TileCell& a : cells)
      EXPECT_TRUE(a.x >= 0 && a.y >= 0 && a.x + a.width <= f.room.width &&
                  a.y + a.height <= f.room.height);
  }
  // The area less the stagger of all: five children 4 steps apart fill 800 x 560 exactly.
  const std::vector<TileCell> five =
      StaggerTiles({800, 560}, {{120, 200}, {150, 150}, {670, 300}, {380, 200}, {150, 150}}, kStep);
  EXPECT_EQ(five[4].x + five[4].width, 800);
  EXPECT_EQ(five[4].y + five[4].height, 560);
  EXPECT_EQ(five[0].width, 700);
}

// Tiles in proportion to the children's designed sizes: the number of lines whose smallest
// child comes nearest its designed size, so that no child is squeezed into a narrow column
// while others keep their least sizes; where no tiling holds every least size (FairTiles), a
// line short of room shares it in proportion to the designed sizes, inside the area, none over
// another. The five windows of a run (least and designed outer sizes as they open) in frames
// from the default size up.
TEST(Tiling, EveryChildGetsAFairShareOfTheArea) {
  const std::vector<TileSize> least = {{145, 437}, {141, 161}, {676, 128}, {568, 421}, {321, 211}};
  const std::vector<TileSize> designed = {
      {571, 468}, {696, 468}, {676, 468}, {571, 468}, {647, 468}};
  constexpr int kStep = 36;
  const struct {
    bool sideBySide;
    TileSize room;
    bool fits;     // PlanTiles holds every least size
    int lines;     // rows side by side, columns one above the other
    double share;  // the least of each child's width and height over its designed one
  } cases[] = {
      {false, {1600, 981}, true, 3, 0.65}, {false, {1366, 721}, true, 3, 0.5},
      {true, {1366, 721}, true, 2, 0.6},   {false, {1024, 721}, false, 2, 0.5},
      {false, {773, 488}, false, 3, 0.35}, {true, {773, 488}, false, 2, 0.35},
  };
  for (const auto& c : cases) {
    const std::string where = std::to_string(c.room.width) + "x" + std::to_string(c.room.height) +
                              (c.sideBySide ? " side" : " above");
    const TilePlan plan = PlanTiles(c.sideBySide, c.room, least, designed);
    EXPECT_EQ(plan.fits, c.fits) << where;
    const TilePlan tiles = c.fits ? plan : FairTiles(c.sideBySide, c.room, least, designed, kStep);
    ASSERT_EQ(tiles.cells.size(), least.size()) << where;
    EXPECT_TRUE(tiles.fits) << where;
    std::set<int> lines;
    for (size_t i = 0; i < tiles.cells.size(); ++i) {
      const TileCell& a = tiles.cells[i];
      EXPECT_TRUE(a.x >= 0 && a.y >= 0 && a.x + a.width <= c.room.width &&
                  a.y + a.height <= c.room.height)
          << where << " " << i;
      EXPECT_GE(a.width, c.share * designed[i].width) << where << " " << i;
      EXPECT_GE(a.height, c.share * designed[i].height) << where << " " << i;
      lines.insert(c.sideBySide ? a.y : a.x);
      for (size_t j = i + 1; j < tiles.cells.size(); ++j) {
        const TileCell& b = tiles.cells[j];
        EXPECT_TRUE(a.x + a.width <= b.x || b.x + b.width <= a.x || a.y + a.height <= b.y ||
                    b.y + b.height <= a.y)
            << where << " " << i << " and " << j;
      }
    }
    EXPECT_EQ(static_cast<int>(lines.size()), c.lines) << where;
  }
  // The arrangement asked for where it shows every child near its designed size: two children
  // side by side at 386 of their 400, not one above the other at their whole width.
  const TilePlan two =
      PlanTiles(true, {773, 488}, {{150, 100}, {150, 100}}, {{400, 200}, {400, 200}});
  ASSERT_EQ(two.cells.size(), 2u);
  EXPECT_EQ(two.cells[0].y, two.cells[1].y);
  EXPECT_EQ(two.cells[1].x, 387);
  // A tiling that leaves a child less than three title bars high or five wide is no use: many
  // children in a small area are not tiled so (the caller staggers them).
  const std::vector<TileSize> many(14, TileSize{300, 200});
  EXPECT_FALSE(FairTiles(true, {800, 400}, many, many, kStep).fits);
}

// A cascade a title bar apart at the designed sizes as far as the area holds them; where a
// child's least size no longer fits at its place the cascade starts again at the top, a step
// right of the child before, so that the left end of every title bar stays in sight.
TEST(Tiling, CascadeStartsAgainRightOfTheTitleBarsItWouldCover) {
  constexpr int kStep = 25;
  const struct {
    TileSize room;
    int count;
    TileSize designed, least;
    std::vector<TileCell> expected;  // the places, worked out by hand; empty: not checked
  } cases[] = {
      // Room for all: 700 x 450 each, 25 apart.
      {{1000, 600},
       4,
       {700, 450},
       {300, 200},
       {{0, 0, 700, 450}, {25, 25, 700, 450}, {50, 50, 700, 450}, {75, 75, 700, 450}}},
      // The heights shrink to the room below each (325 at 75, 300 at 100); the sixth at 125
      // would reach 425 > 400: it starts again at the top a step right of the fifth, (125, 0),
      // the widths now the room to the right of each (475, 450, 425, 400).
      {{600, 400},
       9,
       {500, 350},
       {300, 300},
       {{0, 0, 500, 350},
        {25, 25, 500, 350},
        {50, 50, 500, 350},
        {75, 75, 500, 325},
        {100, 100, 500, 300},
        {125, 0, 475, 350},
        {150, 25, 450, 350},
        {175, 50, 425, 350},
        {200, 75, 400, 325}}},
      // Many small windows in a low frame: rounds of five.
      {{900, 300}, 14, {400, 250}, {200, 200}, {}},
  };
  for (const auto& c : cases) {
    const std::vector<TileSize> designed(static_cast<size_t>(c.count), c.designed);
    const std::vector<TileSize> least(static_cast<size_t>(c.count), c.least);
    const std::vector<TileCell> cells = CascadeTiles(c.room, designed, least, kStep);
    ASSERT_EQ(cells.size(), least.size());
    for (size_t i = 0; i < c.expected.size(); ++i) {
      const TileCell& e = c.expected[i];
      EXPECT_TRUE(cells[i].x == e.x && cells[i].y == e.y && cells[i].width == e.width &&
                  cells[i].height == e.height)
          << i << ": " << cells[i].x << "," << cells[i].y << " " << cells[i].width << "x"
          << cells[i].height;
    }
    for (size_t i = 0; i < cells.size(); ++i) {
      const TileCell& a = cells[i];
      EXPECT_GE(a.width, c.least.width) << i;
      EXPECT_GE(a.height, c.least.height) << i;
      EXPECT_TRUE(a.x >= 0 && a.y >= 0 && a.x + a.width <= c.room.width &&
                  a.y + a.height <= c.room.height)
          << i;
      // The left end of its title bar: under no child stacked after it.
      const int x = a.x + kStep / 2, y = a.y + kStep / 2;
      for (size_t j = i + 1; j < cells.size(); ++j) {
        const TileCell& b = cells[j];
        EXPECT_FALSE(x >= b.x && x < b.x + b.width && y >= b.y && y < b.y + b.height)
            << i << " under " << j;
      }
    }
  }
}

}  // namespace
}  // namespace orvane::gui
