#include "gui/viewer/editor.h"

#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QComboBox>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPlainTextDocumentLayout>
#include <QPlainTextEdit>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QScrollBar>
#include <QTabBar>
#include <QTabWidget>
#include <QTextBlock>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextDocument>
#include <QVBoxLayout>
#include <filesystem>
#include <fstream>
#include <vector>

#include "gui/core/file_io.h"
#include "gui/platform/geometry.h"
#include "gui/platform/help.h"
#include "gui/platform/help_topics.h"
#include "gui/platform/modal.h"
#include "gui/platform/platform.h"
#include "gui/platform/printing.h"
#include "gui/platform/project_forms.h"
#include "gui/platform/screen_window.h"
#include "gui/platform/text.h"
#include "gui/platform/window_list.h"
#include "sim/common/replace_file.h"

namespace orvane::gui {

namespace fs = std::filesystem;
using deck::MsgButtons;
using deck::MsgIcon;
using deck::MsgResult;

namespace {

constexpr const char* kUntitled = "Text Editor: Untitled";
constexpr const char* kIdeTitle = "Vexa IDE";

QColor FromRgbNumber(uint32_t c) {
  return QColor(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF);
}

std::string Lower(std::string s) {
  return core::LowerAscii(std::move(s));
}

// Whether a save would write over the open project's control file or one of its decks.
bool ProtectedTarget(Platform& p, const fs::path& target) {
  std::error_code ec;
  const auto& cf = p.project().CurrentControlFile;
  if (!cf.empty() && fs::equivalent(target, fs::path(cf), ec)) return true;
  const std::string dir = p.state().ProjectDirectory;
  if (dir.empty()) return false;
  const fs::path folder = fs::weakly_canonical(fs::path(dir), ec);
  const fs::path tf = fs::weakly_canonical(target, ec);
  return tf.parent_path() == folder && Lower(tf.extension().string()) == ".ovc";
}

// The file dialog of the File menu's commands: the project folder, all files or output files.
FileDialogRequest TextFileRequest(QWidget* owner, Platform& p, const char* title) {
  FileDialogRequest r;
  r.owner = owner;
  r.title = title;
  r.folder = p.state().ProjectDirectory;
  r.filters = {{"All Files", {"*.*"}}, {"Vexa Output Files", {"*.out"}}};
  r.filterIndex = 1;
  return r;
}

}  // namespace

// ---------------------------------------------------------------------------------------------
FindDialog::FindDialog(const std::string& lastText, QWidget* parent) : QDialog(parent) {
  setObjectName("frmFind");
  setWindowTitle("Find");
  auto* label = new QLabel("Find What:", this);
  label->setObjectName("Label1");
  combo_ = new QComboBox(this);
  combo_->setObjectName("cmblText");
  combo_->setEditable(true);
  combo_->setInsertPolicy(QComboBox::NoInsert);
  // What is typed is what is searched: no entry of the list completes it.
  combo_->setCompleter(nullptr);
  for (const char* w : viewer::kPresetWords) combo_->addItem(w);
  if (!lastText.empty()) combo_->addItem(FromModel(lastText));
  combo_->setCurrentIndex(-1);
  combo_->setEditText("");
  next_ = new QPushButton("Find &Next", this);
  next_->setObjectName("cmdNext");
  cancel_ = new QPushButton("&Cancel", this);
  cancel_->setObjectName("cmdCancel");
  SetGeometryTwips(label, 540, 180, 5055, 285);
  SetGeometryTwips(combo_, 540, 480, 5055, 315);
  SetGeometryTwips(next_, 720, 1080, 1275, 435);
  SetGeometryTwips(cancel_, 2460, 1080, 1275, 435);
  ResizeTwips(this, 6060, 1890);
  setFixedSize(size());
  setTabOrder(next_, cancel_);
  setTabOrder(cancel_, combo_);
  next_->setDefault(true);
  connect(combo_, qOverload<int>(&QComboBox::activated), this, [this] { next_->setEnabled(true); });
  connect(combo_, &QComboBox::editTextChanged, this,
          [this](const QString& t) { next_->setEnabled(!t.isEmpty()); });
  connect(next_, &QPushButton::clicked, this, [this] {
    answered = true;
    findText = ToModel(combo_->currentText());
    accept();
  });
  connect(cancel_, &QPushButton::clicked, this, [this] {
    answered = true;
    findText.clear();
    reject();
  });
}

namespace {

// A tab's box. Its blocks hold many lines each (see ShowText), so a triple click selects the
// line under the mouse with its line end here, as it would with one block a line, and not the
// whole block.
class ListingBox : public QPlainTextEdit {
 public:
  using QPlainTextEdit::QPlainTextEdit;

 protected:
  void mouseDoubleClickEvent(QMouseEvent* e) override {
    QPlainTextEdit::mouseDoubleClickEvent(e);
    sinceDoubleClick_.start();
    doubleClickAt_ = e->position().toPoint();
  }
  void mousePressEvent(QMouseEvent* e) override {
    const bool triple = e->button() == Qt::LeftButton && sinceDoubleClick_.isValid() &&
                        sinceDoubleClick_.elapsed() < QApplication::doubleClickInterval() &&
                        (e->position().toPoint() - doubleClickAt_).manhattanLength() <
                            QApplication::startDragDistance();
    sinceDoubleClick_.invalidate();
    if (!triple) {
      QPlainTextEdit::mousePressEvent(e);
      return;
    }
    QTextCursor c = cursorForPosition(e->position().toPoint());
    c.movePosition(QTextCursor::StartOfLine);
    c.movePosition(QTextCursor::EndOfLine, QTextCursor::KeepAnchor);
    c.movePosition(QTextCursor::NextCharacter, QTextCursor::KeepAnchor);
    setTextCursor(c);
    e->accept();
  }

 private:
  QElapsedTimer sinceDoubleClick_;
  QPoint doubleClickAt_;
};

}  // namespace

// ---------------------------------------------------------------------------------------------
Editor::Editor(Platform& platform) : platform_(platform) {
  setObjectName("frmEditor");
  setWindowTitle(kUntitled);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  tabs_ = new QTabWidget(this);
  tabs_->setObjectName("tbEditor");
  tabs_->setUsesScrollButtons(false);
  tabs_->tabBar()->setExpanding(false);
  layout->addWidget(tabs_);
  static const char* names[viewer::kTabCount] = {"txtOutEditor",    "txtLHIEditor", "txtLSPEditor",
                                                 "txtOrvaneEditor", "txtHCTEditor", "txtBREEditor"};
  for (int t = 0; t < viewer::kTabCount; ++t) {
    auto* b = new ListingBox(tabs_);
    b->setObjectName(names[t]);
    b->setReadOnly(true);
    b->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    b->setLineWrapMode(QPlainTextEdit::NoWrap);
    b->setUndoRedoEnabled(false);
    QFont f("Courier New", 9);
    f.setStyleHint(QFont::TypeWriter);
    f.setFixedPitch(true);
    b->setFont(f);
    b->installEventFilter(this);
    boxes_[static_cast<size_t>(t)] = b;
    tabs_->addTab(b, viewer::kTabCaptions[static_cast<size_t>(t)]);
  }
  available_.fill(true);
  programmatic_ = true;
  tabs_->setCurrentIndex(3);
  programmatic_ = false;
  connect(tabs_, &QTabWidget::currentChanged, this, [this](int index) {
    if (!programmatic_ && index >= 0 && !available_[static_cast<size_t>(index)]) {
      // An unavailable tab cannot be picked: go back to the previous one.
      programmatic_ = true;
      tabs_->setCurrentIndex(previous_);
      programmatic_ = false;
      return;
    }
    const int prev = previous_;
    previous_ = index;
    TabClick(prev);
  });
  ResizeTwips(this, platform_.state().ChildFormWidth, platform_.state().ChildFormHeight);
  hint_ = size();

  BuildMenus();

  entry_.Register(this);
}

Editor::~Editor() = default;

void Editor::BuildMenus() {
  auto* file = new QMenu("&File", this);
  file->setObjectName("mnuFile");
  auto add = [](QMenu* m, const char* caption, const char* name, auto slot) {
    QAction* a = m->addAction(caption);
    a->setObjectName(name);
    QObject::connect(a, &QAction::triggered, m, slot);
    return a;
  };
  add(file, "&Open...", "mnuFileItem1", [this] { FileOpen(); });
  add(file, "Save &As...", "mnuFileItem2", [this] { SaveAs(); });
  add(file, "Save &Selected As...", "mnuFileItem3", [this] { SaveSelectedAs(); });
  file->addSeparator();
  add(file, "&Print...", "mnuFileItem5", [this] { Print(); });
  file->addSeparator();
  add(file, "E&xit", "mnuExit", [this] { Exit(); });

  editMenu_ = new QMenu("&Edit", this);
  editMenu_->setObjectName("mnuEdit");
  copy_ = add(editMenu_, "C&opy", "mnuEditItem1", [this] { Copy(); });
  copy_->setShortcut(QKeySequence("Ctrl+C"));
  copy_->setShortcutContext(Qt::WidgetWithChildrenShortcut);
  addAction(copy_);
  editMenu_->addSeparator();
  QAction* find = add(editMenu_, "&Find...", "mnuEditItem4", [this] { Find(); });
  find->setShortcut(QKeySequence("Ctrl+F"));
  find->setShortcutContext(Qt::WidgetWithChildrenShortcut);
  addAction(find);
  connect(editMenu_, &QMenu::aboutToShow, this,
          [this] { copy_->setEnabled(box(currentTab())->textCursor().hasSelection()); });

  auto* settings = new QMenu("&Settings", this);
  settings->setObjectName("mnuSettings");
  auto* colors = settings->addMenu("&Colors");
  colors->setObjectName("mnuSettingsItem0");
  add(colors, "&Background", "mnuColorsItem0", [this] { Background(); });
  add(colors, "&Foreground", "mnuColorsItem1", [this] { Foreground(); });
  add(settings, "&Font", "mnuSettingsItem1", [this] { FontCommand(); });

  windowsMenu_ = MakeWindowsMenu(platform_, 4, this,
                                 {{"&Cascade", "mnuCascade", kCascade},
                                  {"Tile &Horizontal", "mnuTileHorizontal", kTileHorizontal},
                                  {"Tile &Vertical", "mnuTileVertical", kTileVertical}});

  auto* help = new QMenu("&Help", this);
  help->setObjectName("mnuAbout");
  add(help, "Text Viewer &Help", "mnuAboutItem",
      [this] { ShowHelpTopic(this, help_topics::kTextViewer); });

  menus_ = {file, editMenu_, settings, windowsMenu_, help};
}

int Editor::currentTab() const {
  return tabs_->currentIndex();
}

void Editor::SetCurrentTab(int tab) {
  if (tab < 0 || tab >= viewer::kTabCount) return;
  if (tab == tabs_->currentIndex()) {
    TabClick(tab);
    return;
  }
  programmatic_ = true;
  tabs_->setCurrentIndex(tab);
  programmatic_ = false;
}

void Editor::SetCaption(const std::string& text) {
  setWindowTitle(MessageText(text));
  if (auto* sub = platform_.forms().SubWindow("frmEditor"); sub && sub->widget() == this)
    sub->setWindowTitle(windowTitle());
}

void Editor::ApplyLook(int tab, const viewer::Look& look) {
  QPlainTextEdit* b = box(tab);
  QFont f(QString::fromStdString(look.fontName));
  f.setStyleHint(QFont::TypeWriter);
  f.setPointSizeF(look.fontSize);
  f.setBold(look.bold);
  f.setItalic(look.italic);
  b->setFont(f);
  QPalette pal = b->palette();
  pal.setColor(QPalette::Text, FromRgbNumber(look.textColor));
  pal.setColor(QPalette::Base, FromRgbNumber(look.backColor));
  b->setPalette(pal);
}

void Editor::OpenFile(const std::string& path, int tab) {
  if (viewer::NamesNoFile(path)) return;
  if (platform_.state().SummaryEntryCount == 0) {
    SetCaption(kUntitled);
    for (size_t t = 0; t < 3; ++t) {
      sources_[t].clear();  // not read again by a later run's refresh
      fileNames_[t].clear();
    }
    return;
  }
  if (tab < 0 || tab >= viewer::kTabCount) return;
  auto file = viewer::ReadTabFile(path);
  if (!file.found || !file.bytes) return;
  const auto t = static_cast<size_t>(tab);
  sources_[t] = path;
  fileNames_[t] = file.bytes->empty() ? std::string() : path;
  texts_[t] = std::move(*file.bytes);
  ++version_[t];
  ApplyLook(tab, viewer::ReadLook(platform_.settings(), tab));
  UpdateNotices();
  if (tab == 2) TabClick(2);
  TextsChanged();
}

void Editor::SetTab(int tab, viewer::TabContent content) {
  const auto t = static_cast<size_t>(tab);
  fileNames_[t] = std::move(content.fileName);
  texts_[t] = std::move(content.text);
  ++version_[t];
  ApplyLook(tab, viewer::ReadLook(platform_.settings(), tab));
}

void Editor::ShowEntry(const viewer::EntryFiles& files) {
  const bool shownAlready = files.paths == sources_;
  sources_ = files.paths;
  asked_ = files.shown;
  bool changed = false;
  for (int t = 0; t < viewer::kTabCount; ++t) {
    const auto i = static_cast<size_t>(t);
    viewer::TabContent c = viewer::ReadTabContent(files.paths[i]);
    // The entry shown already keeps the boxes of its unchanged files as they are.
    if (shownAlready && c.fileName == fileNames_[i] && c.text == texts_[i]) continue;
    SetTab(t, std::move(c));
    changed = true;
  }
  changed = UpdateNotices() || changed;
  if (!shownAlready) {
    SetCurrentTab(files.shown);
  } else if (changed) {
    TabClick(currentTab());
  } else {
    return;
  }
  ActivateTabs();
}

bool Editor::UpdateNotices() {
  bool changed = false;
  for (int t = 0; t < viewer::kTabCount; ++t) {
    const auto i = static_cast<size_t>(t);
    std::string notice;
    if (t == asked_ && texts_[i].empty()) notice = viewer::TabNotice(sources_[i]);
    if (notice == notices_[i]) continue;
    notices_[i] = std::move(notice);
    box(t)->setPlaceholderText(QString::fromStdString(notices_[i]));
    changed = true;
  }
  return changed;
}

void Editor::TextsChanged() {
  if (walkQueued_) return;
  walkQueued_ = true;
  QMetaObject::invokeMethod(
      this,
      [this] {
        walkQueued_ = false;
        if (isVisibleTo(window())) ActivateTabs();
      },
      Qt::QueuedConnection);
}

void Editor::ClearAll() {
  for (size_t t = 0; t < viewer::kTabCount; ++t) {
    sources_[t].clear();
    fileNames_[t].clear();
    texts_[t].clear();
    ++version_[t];
  }
  asked_ = -1;
  UpdateNotices();
  TabClick(currentTab());
  TextsChanged();
}

void Editor::ForgetGoneFiles() {
  const auto gone = viewer::GoneTabs(fileNames_);
  bool any = false;
  for (size_t t = 0; t < viewer::kTabCount; ++t) {
    if (!gone[t]) continue;
    fileNames_[t].clear();
    texts_[t].clear();
    ++version_[t];
    any = true;
  }
  if (!any) return;
  TabClick(currentTab());
  ActivateTabs();
}

void Editor::ReadOutputsAgain() {
  const int current = currentTab();
  QScrollBar* bar = current >= 0 ? box(current)->verticalScrollBar() : nullptr;
  const int place = bar ? bar->value() : 0;
  for (int t = 0; t < viewer::kTabCount; ++t) {
    const std::string& path = sources_[static_cast<size_t>(t)];
    if (path.empty()) continue;
    viewer::TabContent c = viewer::ReadTabContent(path);
    // An unchanged file keeps its box as it is.
    if (c.fileName == fileNames_[static_cast<size_t>(t)] &&
        c.text == texts_[static_cast<size_t>(t)])
      continue;
    SetTab(t, std::move(c));
  }
  UpdateNotices();
  TabClick(current);
  ActivateTabs();
  if (bar) bar->setValue(place);
}

namespace {

// Lines a block of the box holds. One block per line makes a long listing slow to load and to
// lay out again (the box visits every block when its width changes); the lines of a block are
// joined by line separators, which break lines as line ends do.
constexpr int kLinesPerBlock = 64;

// The box's layout for such blocks: a block not laid out yet counts with all its lines, so the
// scroll bar spans the whole text from the start (the plain layout counts it as one line).
class ListingLayout : public QPlainTextDocumentLayout {
 public:
  explicit ListingLayout(QTextDocument* doc) : QPlainTextDocumentLayout(doc) {
    connect(this, &QAbstractTextDocumentLayout::update, this, [this] { CountLines(); });
  }

 private:
  void CountLines() {
    QTextDocument* doc = document();
    const QTextBlock last = doc->lastBlock();
    for (QTextBlock b = doc->firstBlock(); b.isValid(); b = b.next()) {
      if (b.layout()->lineCount() > 0) continue;  // laid out: its count is exact
      int lines = kLinesPerBlock;
      if (b == last) lines = 1 + static_cast<int>(b.text().count(QChar::LineSeparator));
      if (b.lineCount() != lines) b.setLineCount(lines);
    }
  }
};

// Puts the bytes into the box as Latin-1 text, one character a byte; CR LF, LF and CR each end
// a line and count as one character (the positions of viewer::BoxPosition). The document is
// filled while no view watches it, in pieces, then the box takes it.
void ShowText(QPlainTextEdit* box, const std::string& bytes) {
  auto* doc = new QTextDocument(box);  // the box deletes its previous child document
  doc->setDocumentLayout(new ListingLayout(doc));
  doc->setUndoRedoEnabled(false);
  doc->setDefaultFont(box->font());
  QTextCursor cursor(doc);
  cursor.beginEditBlock();
  constexpr qsizetype kPiece = 65536;
  std::vector<char16_t> piece(kPiece);
  qsizetype n = 0;
  auto flush = [&] {
    if (n > 0)
      cursor.insertText(QString::fromRawData(reinterpret_cast<const QChar*>(piece.data()), n));
    n = 0;
  };
  long long lineEnds = 0;
  const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
  const auto* end = p + bytes.size();
  while (p < end) {
    const unsigned char c = *p++;
    if (c == '\r' || c == '\n') {
      if (c == '\r' && p < end && *p == '\n') ++p;
      if (++lineEnds % kLinesPerBlock == 0) {
        piece[static_cast<size_t>(n++)] = QChar::ParagraphSeparator;
        flush();
        continue;
      }
      piece[static_cast<size_t>(n++)] = QChar::LineSeparator;
    } else {
      piece[static_cast<size_t>(n++)] = c;
    }
    if (n == kPiece) flush();
  }
  flush();
  cursor.endEditBlock();
  box->setDocument(doc);
}

// The selected text with each line end written as `lineEnd`.
QString SelectionText(const QTextCursor& c, const QString& lineEnd) {
  QString s = c.selectedText();
  s.replace(QChar::ParagraphSeparator, lineEnd);
  s.replace(QChar::LineSeparator, lineEnd);
  return s;
}

}  // namespace

void Editor::ShowTabText(int tab) {
  const auto t = static_cast<size_t>(tab);
  if (shownVersion_[t] == version_[t]) return;
  ShowText(box(tab), texts_[t]);
  shownVersion_[t] = version_[t];
}

void Editor::TabClick(int /*previousTab*/) {
  const int tab = currentTab();
  if (tab < 0 || tab >= viewer::kTabCount) return;
  const auto t = static_cast<size_t>(tab);
  if (!fileNames_[t].empty() && viewer::TabFileExists(fileNames_[t])) {
    ShowTabText(tab);
    SetCaption("Text Editor: [ " + fileNames_[t] + " ]");
  } else {
    fileNames_[t].clear();
    box(tab)->clear();
    shownVersion_[t] = ~version_[t];
    SetCaption(kUntitled);
  }
}

void Editor::ActivateTabs() {
  std::array<bool, viewer::kTabCount> nonEmpty{};
  for (size_t t = 0; t < viewer::kTabCount; ++t) nonEmpty[t] = viewer::NonEmpty(texts_[t]);
  std::array<bool, viewer::kTabCount> noticed{};
  for (size_t t = 0; t < viewer::kTabCount; ++t) noticed[t] = !notices_[t].empty();
  const auto a = viewer::Activate(nonEmpty, currentTab(), noticed);
  available_ = a.available;
  // An unavailable tab is a disabled one of the tab bar, so that the arrow keys and the tab keys
  // pass over it (its page stays enabled: with no tab available the current one still shows
  // its box). The tabs that become available are enabled before the new current tab is picked
  // and the others disabled after, so the bar never moves the current tab by itself.
  QTabBar* bar = tabs_->tabBar();
  const QColor grey = palette().color(QPalette::Disabled, QPalette::WindowText);
  const QColor normal = palette().color(QPalette::Active, QPalette::WindowText);
  for (int t = 0; t < viewer::kTabCount; ++t) {
    const bool on = available_[static_cast<size_t>(t)];
    bar->setTabTextColor(t, on ? normal : grey);
    if (on) bar->setTabEnabled(t, true);
  }
  if (a.current != currentTab()) SetCurrentTab(a.current);
  for (int t = 0; t < viewer::kTabCount; ++t)
    if (!available_[static_cast<size_t>(t)]) bar->setTabEnabled(t, false);
}

bool Editor::event(QEvent* e) {
  if (e->type() == QEvent::WindowActivate && !platform_.forms().area()) ActivateTabs();
  return QWidget::event(e);
}

bool Editor::eventFilter(QObject* watched, QEvent* e) {
  if (e->type() == QEvent::KeyPress) {
    for (int t = 0; t < viewer::kTabCount; ++t) {
      if (watched != boxes_[static_cast<size_t>(t)]) continue;
      auto* k = static_cast<QKeyEvent*>(e);
      if (k->matches(QKeySequence::Copy) || k->matches(QKeySequence::SelectAll)) return false;
      // Edit > Find's key, wherever the text box's own handling took it before the menu's.
      if (QKeySequence(k->keyCombination()) == QKeySequence("Ctrl+F")) {
        Find();
        return true;
      }
      if (k->text().isEmpty()) return false;
      platform_.ui().MessageBox(viewer::kTabWarnings[static_cast<size_t>(t)], "Edit",
                                MsgIcon::Exclamation, MsgButtons::Ok);
      return true;
    }
  }
  return QWidget::eventFilter(watched, e);
}

// --- File menu -------------------------------------------------------------------------------
void Editor::FileOpen() {
  const std::string path = platform_.dialogs().OpenFile(TextFileRequest(this, platform_, "Open"));
  const int t = currentTab();
  // Once the dialog has closed, the keys go to the viewer again (Ctrl+F at once finds).
  if (t >= 0) box(t)->setFocus(Qt::OtherFocusReason);
  if (path.empty()) return;
  const auto file = viewer::ReadTabFile(path);
  if (file.found) {
    if (file.bytes && t >= 0) {
      fileNames_[static_cast<size_t>(t)] = path;
      texts_[static_cast<size_t>(t)] = *file.bytes;
      ++version_[static_cast<size_t>(t)];
      SetCurrentTab(t);
    }
  } else {
    platform_.ui().MessageBox("No such File", kIdeTitle, MsgIcon::Information, MsgButtons::Ok);
  }
  OpenFile(path, t);
}

namespace {

// Asks before replacing a file and refuses the project's own input; true when the save may go on.
bool MayWrite(Platform& p, const std::string& target) {
  std::error_code ec;
  const fs::path tp(target);
  if (ProtectedTarget(p, tp)) {
    p.ui().MessageBox("The project's input files cannot be replaced:\n" + target, kIdeTitle,
                      MsgIcon::Exclamation, MsgButtons::Ok);
    return false;
  }
  if (fs::exists(tp, ec)) {
    if (fs::is_directory(tp, ec)) return false;
    return p.ui().MessageBox(target + " already exists.\nDo you want to replace it?", kIdeTitle,
                             MsgIcon::Exclamation, MsgButtons::YesNo) == MsgResult::Yes;
  }
  return true;
}

}  // namespace

void Editor::SaveAs() {
  const std::string target =
      platform_.dialogs().SaveFile(TextFileRequest(this, platform_, "Save As"));
  if (target.empty()) return;
  const int t = currentTab();
  if (t < 0) return;
  const std::string& source = fileNames_[static_cast<size_t>(t)];
  if (source.empty()) {
    platform_.ui().MessageBox("No file is opened to save", kIdeTitle, MsgIcon::Information,
                              MsgButtons::Ok);
    return;
  }
  std::error_code ec;
  if (fs::equivalent(fs::path(source), fs::path(target), ec)) return;
  if (!MayWrite(platform_, target)) return;
  std::string why;
  if (!simc::copyFileReplacing(source, target, &why))
    platform_.ui().MessageBox(why, kIdeTitle, MsgIcon::Exclamation, MsgButtons::Ok);
}

void Editor::SaveSelectedAs() {
  // Nothing selected: nothing to write, and said before a name is asked for.
  const int t = currentTab();
  if (t < 0 || !box(t)->textCursor().hasSelection()) {
    platform_.ui().MessageBox("No text is selected.", kIdeTitle, MsgIcon::Information,
                              MsgButtons::Ok);
    return;
  }
  const std::string target =
      platform_.dialogs().SaveFile(TextFileRequest(this, platform_, "Save Selected As"));
  if (target.empty() || !MayWrite(platform_, target)) return;
  const QTextCursor c = box(t)->textCursor();
  const std::string& text = texts_[static_cast<size_t>(t)];
  std::string selected;
  if (shownVersion_[static_cast<size_t>(t)] == version_[static_cast<size_t>(t)]) {
    const auto b = viewer::BytePosition(text, c.selectionStart());
    const auto e = viewer::BytePosition(text, c.selectionEnd());
    selected = text.substr(static_cast<size_t>(b), static_cast<size_t>(e - b));
  } else {
    selected = ToModel(SelectionText(c, "\r\n"));
  }
  std::string why;
  if (!simc::replaceFileText(target, selected + "\r\n", &why))
    platform_.ui().MessageBox(why, kIdeTitle, MsgIcon::Exclamation, MsgButtons::Ok);
}

void Editor::Exit() {
  entry_.Unregister();
  find_ = {};
  FindText.clear();
  if (platform_.forms().Find("frmEditor") == this) platform_.forms().Unload("frmEditor");
}

void Editor::FormUnloading() {
  if (entry_.registered()) Exit();
}

void Editor::closeEvent(QCloseEvent* e) {
  e->accept();
  Exit();
}

// --- Edit menu -------------------------------------------------------------------------------
void Editor::Copy() {
  // Nothing selected: the clipboard keeps what it holds.
  const int t = currentTab();
  if (t < 0 || !box(t)->textCursor().hasSelection()) return;
  QClipboard* cb = QApplication::clipboard();
  cb->clear();
  cb->setText(SelectionText(box(t)->textCursor(), "\n"));
}

void Editor::Find() {
  {
    FindDialog dialog(find_.lastText, this);
    if (runFindDialog)
      runFindDialog(dialog);
    else
      ExecModal(dialog, this);
    if (dialog.answered) FindText = dialog.findText;
  }
  find_.lastText = FindText;
  // Nothing to search for (the dialog cancelled): nothing to find, nothing to ask.
  if (find_.lastText.empty()) return;
  for (;;) {
    QApplication::processEvents();
    // The viewer is shown for the search; its window keeps the state the user gave it.
    if (auto* sub = platform_.forms().SubWindow("frmEditor");
        sub && sub->widget() == this && (sub->isHidden() || sub->isMinimized()))
      sub->showNormal();
    const int t = currentTab();
    if (t < 0) return;
    const std::string& text = texts_[static_cast<size_t>(t)];
    const long long at = find_.Search(text);
    if (at >= 0) {
      // The box shows the text searched, however the text reached the tab (a summary table,
      // File > Open), so the match is what gets selected.
      ShowTabText(t);
      QTextCursor c = box(t)->textCursor();
      const auto b = viewer::BoxPosition(text, at);
      const auto e = viewer::BoxPosition(text, at + static_cast<long long>(find_.lastText.size()));
      c.setPosition(static_cast<int>(b));
      c.setPosition(static_cast<int>(e), QTextCursor::KeepAnchor);
      box(t)->setTextCursor(c);
      box(t)->ensureCursorVisible();
      box(t)->setFocus();
      return;
    }
    if (platform_.ui().MessageBox("Not found. Continue searching?", deck::kAppTitle, MsgIcon::None,
                                  MsgButtons::YesNo) != MsgResult::Yes)
      return;
    find_.position = 0;
  }
}

// --- Settings menu ---------------------------------------------------------------------------
void Editor::Background() {
  ChooseColor(QPalette::Base, "BackColor");
}

void Editor::Foreground() {
  ChooseColor(QPalette::Text, "SelColor");
}

namespace {

// Removes the given character properties from every piece of the box's text, so that the
// whole text shows the box's own font and colours for them.
void ClearCharProperties(QPlainTextEdit* box, std::initializer_list<int> properties) {
  struct Piece {
    int position, length;
    QTextCharFormat format;
  };
  // The pieces are gathered first: changing a format merges pieces as it goes.
  std::vector<Piece> pieces;
  QTextDocument* doc = box->document();
  for (QTextBlock b = doc->firstBlock(); b.isValid(); b = b.next()) {
    for (auto it = b.begin(); !it.atEnd(); ++it) {
      const QTextFragment f = it.fragment();
      QTextCharFormat fmt = f.charFormat();
      bool any = false;
      for (int p : properties) {
        if (!fmt.hasProperty(p)) continue;
        fmt.clearProperty(p);
        any = true;
      }
      if (any) pieces.push_back({f.position(), f.length(), fmt});
    }
  }
  for (const Piece& piece : pieces) {
    QTextCursor c(doc);
    c.setPosition(piece.position);
    c.setPosition(piece.position + piece.length, QTextCursor::KeepAnchor);
    c.setCharFormat(piece.format);
  }
}

// Gives the selected text the format, then leaves the insertion point at the selection's start.
void FormatSelection(QPlainTextEdit* box, const QTextCharFormat& fmt) {
  QTextCursor c = box->textCursor();
  c.mergeCharFormat(fmt);
  c.setPosition(c.selectionStart());
  box->setTextCursor(c);
}

}  // namespace

// Lets the user pick the current box's colour of `role`, stored under `key` and applied: the
// text colour to the selected text only when there is a selection.
void Editor::ChooseColor(QPalette::ColorRole role, const char* key) {
  QPlainTextEdit* b = box(currentTab());
  const bool selection = role == QPalette::Text && b->textCursor().hasSelection();
  QColor c = b->palette().color(role);
  const bool ok = chooseColor ? chooseColor(c) : [&] {
    const QColor r = AskColor(c, this);
    if (r.isValid()) c = r;
    return r.isValid();
  }();
  if (!ok) return;
  platform_.settings().SetValue(viewer::kSection, key,
                                viewer::ColorText(c.red(), c.green(), c.blue()));
  if (selection) {
    QTextCharFormat fmt;
    fmt.setForeground(c);
    FormatSelection(b, fmt);
    return;
  }
  QPalette pal = b->palette();
  pal.setColor(role, c);
  b->setPalette(pal);
  if (role == QPalette::Text) ClearCharProperties(b, {QTextFormat::ForegroundBrush});
}

// Font: the dialog starts from the font of the selection's first character (of the character
// before the insertion point without a selection); the chosen font goes to the selected text
// only when there is a selection, and is stored for the files loaded later.
void Editor::FontCommand() {
  QPlainTextEdit* b = box(currentTab());
  QTextCursor at = b->textCursor();
  const bool selection = at.hasSelection();
  if (selection) at.setPosition(std::min(at.selectionStart() + 1, at.selectionEnd()));
  QFont f = at.charFormat().font().resolve(b->font());
  bool ok = false;
  if (chooseFont) {
    ok = chooseFont(f);
  } else {
    ok = AskFont(f, this);
  }
  if (!ok) return;
  if (selection) {
    QTextCharFormat fmt;
    fmt.setFontWeight(f.bold() ? QFont::Bold : QFont::Normal);
    fmt.setFontItalic(f.italic());
    fmt.setFontFamilies({f.family()});
    if (f.pointSizeF() > 0) fmt.setFontPointSize(f.pointSizeF());
    FormatSelection(b, fmt);
  } else {
    b->setFont(f);
    ClearCharProperties(
        b, {QTextFormat::FontWeight, QTextFormat::FontItalic, QTextFormat::FontFamilies,
            QTextFormat::FontPointSize, QTextFormat::FontPixelSize});
  }
  viewer::StoreFont(platform_.settings(), f.bold(), f.italic(), f.family().toStdString(),
                    f.pointSizeF() > 0 ? f.pointSizeF() : 10);
}

// --- Print -----------------------------------------------------------------------------------
void Editor::Print() {
  const int t = currentTab();
  if (t < 0) return;
  QPrinter printer;
  KeepPrinterBorder(printer);
  QPrintDialog dialog(&printer, this);
  const QTextCursor c = box(t)->textCursor();
  // The whole text or the selection: no page range, which the print would not follow.
  OfferPageRange(dialog, false);
  dialog.setOption(QAbstractPrintDialog::PrintSelection, c.hasSelection());
  if (c.hasSelection()) printer.setPrintRange(QPrinter::Selection);
  const QMarginsF offered = PrinterMarginsMm(printer);
  if (ExecModal(dialog, this) != QDialog::Accepted) return;
  KeepPrinterBorder(printer, offered);
  std::string text = texts_[static_cast<size_t>(t)];
  if (printer.printRange() == QPrinter::Selection) text = ToModel(SelectionText(c, "\r\n"));
  const int copies = std::max(1, printer.copyCount());
  printer.setCopyCount(1);
  int pages = 0;
  PrintOnto(printer, text, copies, &pages);
}

namespace {

// The printed page's size in device pixels (the device's, else its page layout's); a page is
// 240 units high, a unit as long across as down.
QSizeF PagePixels(const QPagedPaintDevice& device) {
  const QRect page = device.pageLayout().fullRectPixels(device.logicalDpiX());
  return {device.width() > 0 ? static_cast<double>(device.width()) : page.width(),
          device.height() > 0 ? static_cast<double>(device.height()) : page.height()};
}

}  // namespace

double Editor::PrintSqueeze(const QPagedPaintDevice& device, const std::string& text) const {
  const QFontMetricsF fm(box(currentTab())->font(), const_cast<QPagedPaintDevice*>(&device));
  const QSizeF page = PagePixels(device);
  const double margin = 20 * page.height() / 240.0;  // x 0 lies 20 units inside the left edge
  const double room = page.width() - 2 * margin;
  double widest = 0;
  for (const std::string& line : viewer::PageLines(text, false))
    widest = std::max(widest, fm.horizontalAdvance(QString::fromLatin1(
                                  line.data(), static_cast<qsizetype>(line.size()))));
  return widest > room && room > 0 ? room / widest : 1.0;
}

int Editor::PrintOnto(QPagedPaintDevice& device, const std::string& text, int copies, int* pages) {
  if (pages) *pages = 0;
  const QFont font = box(currentTab())->font();
  const double scale = PagePixels(device).height() / 240.0;  // pixels per page unit
  const QFontMetricsF fm(font, &device);
  const int lines = viewer::LinesPerPage(fm.boundingRect("This is the test").height() / scale);
  if (text.empty() || lines <= 0) return 0;
  const auto plan = viewer::Paginate(text, lines);
  // Every line goes to paper whole: lines wider than the page are drawn narrower, never cut.
  const double squeeze = PrintSqueeze(device, text);
  // Into a file every copy goes into the one document; a printer gets one job per copy.
  auto* printer = dynamic_cast<QPrinter*>(&device);
  const bool oneDocument = !printer || printer->outputFormat() == QPrinter::PdfFormat;
  QPainter painter;
  for (int copy = 1; copy <= copies; ++copy) {
    if (!painter.isActive() && !painter.begin(&device)) return lines;
    for (size_t i = 0; i < plan.size(); ++i) {
      if (i > 0 || (oneDocument && copy > 1)) device.newPage();
      painter.setFont(font);
      painter.setPen(Qt::black);
      const auto pl = viewer::PageLines(plan[i], i > 0);
      const double x0 = 20 * scale;
      painter.save();
      painter.scale(squeeze, 1.0);
      for (size_t k = 0; k < pl.size(); ++k)
        painter.drawText(
            QPointF(x0 / squeeze, 20 * scale + static_cast<double>(k) * fm.height() + fm.ascent()),
            QString::fromLatin1(pl[k].data(), static_cast<qsizetype>(pl[k].size())));
      painter.restore();
      painter.drawText(QPointF(x0, (205 + 20) * scale + fm.ascent()),
                       QString("Page %1").arg(i + 1));
      if (pages) ++*pages;
    }
    if (!oneDocument) painter.end();
  }
  if (painter.isActive()) painter.end();
  return lines;
}

// ---------------------------------------------------------------------------------------------
static ProjectFormRegistration projectData("frmEditor");
static FormRegistration registration("frmEditor", {
                                                      .create = [](Platform& p) -> QWidget* {
                                                        return new Editor(p);
                                                      },
                                                      .reset = [](Platform&) {},
                                                  });

}  // namespace orvane::gui
