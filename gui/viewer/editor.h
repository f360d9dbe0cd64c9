// frmEditor: the read-only viewer of a run's text outputs, one tab per file (spillway
// listing, sampler input and samples, dam listing, breach progression, breach details),
// screen 4 of the window list, with copy, find, save-as, print and the user's font and
// colours.
#pragma once

#include <QDialog>
#include <QWidget>
#include <array>
#include <functional>
#include <string>
#include "gui/core/result_windows.h"

#include "gui/platform/forms.h"
#include "gui/platform/screen_window.h"
#include "gui/viewer/viewer_core.h"

class QComboBox;
class QMenu;
class QPagedPaintDevice;
class QPlainTextEdit;
class QPrinter;
class QPushButton;
class QTabWidget;

namespace orvane::gui {

class Platform;
class WindowsMenu;

// frmFind: the modal dialog that asks for the search text.
class FindDialog : public QDialog {
 public:
  FindDialog(const std::string& lastText, QWidget* parent);
  QComboBox* combo() const { return combo_; }
  QPushButton* next() const { return next_; }
  QPushButton* cancel() const { return cancel_; }
  // Set by the buttons: the typed text, or empty on Cancel; unset when closed otherwise.
  bool answered = false;
  std::string findText;

 private:
  QComboBox* combo_;
  QPushButton* next_;
  QPushButton* cancel_;
};

class Editor : public QWidget,
               public FormMenus,
               public UnloadAware,
               public ActivationAware,
               public core::RunOutputsWindow {
 public:
  explicit Editor(Platform& platform);
  ~Editor() override;

  // Loads a file into a tab and gives the tab the stored font and colours.
  void OpenFile(const std::string& path, int tab);
  // The files of the entry a summary selected, all six tabs at once, then the entry's first tab.
  // That tab stays current when its file is missing or empty, and its box says so
  // (viewer::TabNotice); no other file's text is shown in its place. The entry shown already
  // leaves the tabs as they are, but for files deleted, emptied or written anew since, which
  // are read again: no tab shows a file's old text.
  void ShowEntry(const viewer::EntryFiles& files);
  // Empties all six tabs with their file names (Delete All of the summary tables).
  void ClearAll();
  // Empties the tabs whose file is gone (after a deletion of runs); the current tab shows
  // "Text Editor: Untitled" when its file went.
  void ForgetGoneFiles();
  // After a build: the files the tabs stand for read again (a file gone empties its tab, one
  // written anew fills it); the tab on show stays, at the place in its text it showed.
  void ReadOutputsAgain() override;
  // The tab switch, from the tab that was current before.
  void TabClick(int previousTab);
  // The availability walk run on every activation.
  void ActivateTabs();
  // The activation rule: the tabs' availability from their texts.
  void FormActivated() override { ActivateTabs(); }

  // Commands of the menus.
  void FileOpen();
  void SaveAs();
  // The selection into a file; nothing selected is said, and nothing is written.
  void SaveSelectedAs();
  void Exit();
  // The selection onto the clipboard; nothing selected leaves the clipboard as it is.
  void Copy();
  void Find();
  void Background();
  void Foreground();
  void FontCommand();
  // Print: the print dialog (the whole text or the selection, no page range), then the pages
  // within the printer's page border (KeepPrinterBorder).
  void Print();
  // Prints text onto a paged device; returns the lines per page (0: nothing printed) and the
  // page count in *pages.
  int PrintOnto(QPagedPaintDevice& device, const std::string& text, int copies, int* pages);
  // The factor (at most 1) by which the printed lines are drawn narrower so that the widest
  // line of `text` in the current tab's font fits between the page's side margins; the lines
  // keep their height, and so the lines per page.
  double PrintSqueeze(const QPagedPaintDevice& device, const std::string& text) const;

  std::string FindText;
  viewer::FindState& findState() { return find_; }
  // Runs the Find dialog (tests replace it): returns after the dialog closed.
  std::function<void(FindDialog&)> runFindDialog;
  // Chooses a colour / a font (tests replace them); false on Cancel.
  std::function<bool(QColor&)> chooseColor;
  std::function<bool(QFont&)> chooseFont;

  int currentTab() const;
  void SetCurrentTab(int tab);
  QTabWidget* tabs() const { return tabs_; }
  QPlainTextEdit* box(int tab) const { return boxes_[static_cast<size_t>(tab)]; }
  const std::string& tabFileName(int t) const { return fileNames_[static_cast<size_t>(t)]; }
  const std::string& tabText(int t) const { return texts_[static_cast<size_t>(t)]; }
  // What tab t says in place of the file it was asked for (empty: nothing to say).
  const std::string& tabNotice(int t) const { return notices_[static_cast<size_t>(t)]; }
  // Whether the user may pick tab t (as the last availability walk left it).
  bool tabAvailable(int t) const { return available_[static_cast<size_t>(t)]; }
  QMenu* editMenu() const { return editMenu_; }
  QAction* copyAction() const { return copy_; }

  QList<QMenu*> Menus() const override { return menus_; }
  // The child window size of the shell (ChildFormWidth by ChildFormHeight).
  QSize sizeHint() const override { return hint_; }
  void FormUnloading() override;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  bool event(QEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

 private:
  // Background and Foreground: a colour of the current box, chosen, stored and applied.
  void ChooseColor(QPalette::ColorRole role, const char* key);
  void BuildMenus();
  void ApplyLook(int tab, const viewer::Look& look);
  // Puts a tab's new content in place with the stored font and colours.
  void SetTab(int tab, viewer::TabContent content);
  // The notice of the entry's first tab (asked_) from its file, shown in its box when the box
  // holds no text; the other tabs say nothing. True when a notice changed.
  bool UpdateNotices();
  // Puts the tab's text into its box unless the box shows it already.
  void ShowTabText(int tab);
  void SetCaption(const std::string& text);
  // The tabs' texts changed while the window may be in sight behind another (a summary table
  // in front loads them): the availability walk runs once the loading caller has returned, so
  // the tabs follow their files as they do on activation.
  void TextsChanged();

  Platform& platform_;
  QTabWidget* tabs_;
  std::array<QPlainTextEdit*, viewer::kTabCount> boxes_{};
  std::array<std::string, viewer::kTabCount> fileNames_;
  std::array<std::string, viewer::kTabCount> texts_;
  // The path each tab stands for (given by a summary or File > Open), also while its file is
  // missing; a build's outputs are read again from them.
  std::array<std::string, viewer::kTabCount> sources_;
  // The text each box shows, so a switch back to an unchanged tab keeps it.
  std::array<unsigned, viewer::kTabCount> version_{};
  std::array<unsigned, viewer::kTabCount> shownVersion_{};
  std::array<bool, viewer::kTabCount> available_{};
  std::array<std::string, viewer::kTabCount> notices_;
  // The tab a summary asked to show first (EntryFiles::shown); -1 without an entry.
  int asked_ = -1;
  viewer::FindState find_;
  QList<QMenu*> menus_;
  QMenu* editMenu_ = nullptr;
  QAction* copy_ = nullptr;
  WindowsMenu* windowsMenu_ = nullptr;
  int previous_ = 3;
  ScreenEntry entry_{platform_, 4};
  bool programmatic_ = false;
  bool walkQueued_ = false;
  QSize hint_;
};

}  // namespace orvane::gui
