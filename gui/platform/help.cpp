/*
 * Turns a topic into a page path under help/ and shows it in one browser window shared by every
 * call. ShowHelpTopic resolves and checks the page first, so a bad topic ends in a message and
 * leaves an open help window as it was. Otherwise it builds the window if there is none, loads the
 * page and brings the window to the front. The shared pointer behind Window() clears itself when
 * the window is closed and deleted, and the next call then builds a new one.
 */
#include "gui/platform/help.h"

#include <QHBoxLayout>
#include <QPointer>
#include <QPushButton>
#include <QShortcut>
#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>
#include <QWidget>

#include "gui/platform/geometry.h"
#include "gui/platform/modal.h"
#include "gui/platform/platform.h"
#include "gui/platform/program_folder.h"
#include "gui/platform/text.h"

namespace orvane::gui {

namespace {
// Returned by reference so that ShowHelpTopic can store the window it makes. The QPointer becomes
// null when the widget is destroyed, whether by closing or along with its parent.
QPointer<QWidget>& Window() {
  static QPointer<QWidget> window;
  return window;
}
}  // namespace

// For example "html\TextPage.htm" becomes help/html/TextPage.htm under the program folder. Only
// the form of the topic is checked here, not whether the file exists.
std::filesystem::path HelpPagePath(const std::string& topic) {
  std::string t = topic;
  for (char& c : t)
    if (c == '\\') c = '/';
  if (t.empty()) t = "index.htm";
  const std::filesystem::path rel(t);
  // On Windows "D:page.htm" is not absolute but has a root name, and joining it could drop the
  // program folder.
  if (rel.is_absolute() || rel.has_root_name()) return {};
  // Whole path parts are compared, so "html/../x.htm" is rejected while a name such as "a..b.htm"
  // passes.
  for (const auto& part : rel)
    if (part == "..") return {};
  return ProgramFolder() / "help" / rel;
}

QWidget* HelpWindow() {
  return Window();
}

void ShowHelpTopic(QWidget* owner, const std::string& topic) {
  const std::filesystem::path page = HelpPagePath(topic);
  std::error_code ec;
  // The error_code overload reports a failed lookup as false instead of throwing.
  if (page.empty() || !std::filesystem::is_regular_file(page, ec)) {
    // A rejected topic has no path to show, so the message names the topic as it was given.
    const std::string shown = page.empty() ? topic : page.string();
    const std::string text = "The help page " + shown + " cannot be found.";
    if (Platform* p = Platform::Current())
      p->ui().MessageBox(text, deck::kAppTitle, deck::MsgIcon::Exclamation);
    else
      ExecModal(*QtUi::BuildMessageBox(text, deck::kAppTitle, deck::MsgIcon::Exclamation,
                                       deck::MsgButtons::Ok, owner),
                owner);
    return;
  }
  QPointer<QWidget>& window = Window();
  if (!window) {
    // The parent is the owner's top-level window, so the help window is destroyed with it. It is
    // chosen only when the window is made; a later call from another owner keeps the first parent.
    QWidget* parent = owner != nullptr ? owner->window() : nullptr;
    window = new QWidget(parent, Qt::Window);
    window->setAttribute(Qt::WA_DeleteOnClose, true);
    window->setWindowTitle("Orvane B Help");
    auto* layout = new QVBoxLayout(window);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    // Back, Forward and Contents above the page, each enabled when it can go somewhere.
    auto* bar = new QHBoxLayout;
    bar->setContentsMargins(4, 4, 4, 4);
    auto button = [window, bar](const char* name, const char* text) {
      auto* b = new QPushButton(QString::fromLatin1(text), window);
      b->setObjectName(QString::fromLatin1(name));
      b->setAutoDefault(false);
      bar->addWidget(b);
      return b;
    };
    QPushButton* back = button("cmdBack", "&Back");
    QPushButton* forward = button("cmdForward", "&Forward");
    QPushButton* contents = button("cmdContents", "&Contents");
    bar->addStretch(1);
    layout->addLayout(bar);
    auto* browser = new QTextBrowser(window);
    browser->setObjectName("helpBrowser");
    browser->setOpenExternalLinks(false);
    layout->addWidget(browser);
    // There is no history yet; the browser's signals enable the buttons as pages are visited.
    back->setEnabled(false);
    forward->setEnabled(false);
    QObject::connect(browser, &QTextBrowser::backwardAvailable, back, &QWidget::setEnabled);
    QObject::connect(browser, &QTextBrowser::forwardAvailable, forward, &QWidget::setEnabled);
    QObject::connect(back, &QPushButton::clicked, browser, &QTextBrowser::backward);
    QObject::connect(forward, &QPushButton::clicked, browser, &QTextBrowser::forward);
    QObject::connect(contents, &QPushButton::clicked, browser, [browser] {
      // Checked before loading, so a missing contents page leaves the current page on show.
      const std::filesystem::path index = HelpPagePath("");
      std::error_code ec;
      if (std::filesystem::is_regular_file(index, ec))
        browser->setSource(QUrl::fromLocalFile(PathToQt(index)));
      else
        ShowHelpTopic(browser, "");  // says which file is missing
    });
    // The keys start in the page (arrows and Page keys scroll it), not on a button.
    browser->setFocus();
    ResizeTwips(window, 9000, 7000);
    // Esc closes the window, wherever its focus is.
    auto* esc = new QShortcut(QKeySequence(Qt::Key_Escape), window);
    esc->setContext(Qt::WindowShortcut);
    QObject::connect(esc, &QShortcut::activated, window, &QWidget::close);
  }
  // Looked up by name because the window may come from an earlier call; the name must match the
  // one set when it was built.
  auto* browser = window->findChild<QTextBrowser*>("helpBrowser");
  browser->setSource(QUrl::fromLocalFile(PathToQt(page)));
  // Once it is gone, the window it stood over takes the keys back if no other window did, as
  // after a modal window (a bare window system activates none).
  ReturnKeysWhenHidden(window, owner);
  window->show();
  // A reused window may lie behind others, where show() alone changes nothing.
  window->raise();
  window->activateWindow();
}

}  // namespace orvane::gui
