// viewerctl PROJECTDIR [--open FILE TAB]... [--tab N] [--find TEXT]... [--pdf FILE] [--png FILE]
//
// Loads the project's run list, shows the text viewer in an offscreen main window, opens the
// files into their tabs in order, selects tab N (default 3), activates the window and prints
// TAB-separated lines: "caption TEXT", "current N", per tab "tab T AVAILABLE FILE CHARS";
// per --find "found POS"; with --pdf "print LINESPERPAGE PAGES".
#include <QApplication>
#include <QComboBox>
#include <QMdiArea>
#include <QPrinter>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

#include "gui/core/file_io.h"
#include "gui/core/startup.h"
#include "gui/core/summary_file.h"
#include "gui/platform/shell_ports.h"
#include "gui/platform/testing.h"
#include "gui/viewer/editor.h"

namespace fs = std::filesystem;
using namespace orvane;

namespace {

// Unlike a run that fails later with status 1, a bad command line or a missing project folder
// gives 2.
int Usage(const std::string& why) {
  std::cerr << "viewerctl: " << why << "\n"
            << "usage: viewerctl PROJECTDIR [--open FILE TAB]... [--tab N] [--find TEXT]... "
               "[--pdf FILE] [--png FILE]\n";
  return 2;
}

// Accepts what strtol does, so a sign or leading blanks are allowed, but the text must end with
// the number: "3x" fails. A value too large for long comes back as its limit and fails the range
// test. The empty text is tested separately because strtol would read it as 0. On failure *out
// keeps its old value.
bool ParseInt(const std::string& s, int lo, int hi, int* out) {
  char* end = nullptr;
  const long v = std::strtol(s.c_str(), &end, 10);
  if (s.empty() || *end != '\0' || v < lo || v > hi) return false;
  *out = static_cast<int>(v);
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) return Usage("no project folder");
  std::string project = argv[1];
  std::vector<std::pair<std::string, int>> opens;
  std::vector<std::string> finds;
  std::string pdf, png;
  int tab = 3;
  for (int i = 2; i < argc; ++i) {
    const std::string a = argv[i];
    if (a == "--open" && i + 2 < argc) {
      int t = 0;
      // Any number in this range is passed on for OpenFile to deal with, while --tab is held to
      // the six tabs, 0 to 5.
      if (!ParseInt(argv[i + 2], -32768, 32767, &t))
        return Usage("bad tab " + std::string(argv[i + 2]));
      opens.emplace_back(argv[i + 1], t);
      i += 2;
    } else if (a == "--tab" && i + 1 < argc) {
      // The index moves to the value inside the call, so argv[i] in the message is the text that
      // was refused.
      if (!ParseInt(argv[++i], 0, 5, &tab)) return Usage("bad tab " + std::string(argv[i]));
    } else if (a == "--find" && i + 1 < argc) {
      finds.emplace_back(argv[++i]);
    } else if (a == "--pdf" && i + 1 < argc) {
      pdf = argv[++i];
    } else if (a == "--png" && i + 1 < argc) {
      png = argv[++i];
    } else {
      return Usage("bad argument " + a);
    }
  }
  std::error_code ec;
  if (!fs::is_directory(project, ec)) return Usage("no project folder " + project);
  while (project.size() > 1 && project.back() == '/') project.pop_back();

  // Must come before the platform object is created. With --png the platform is left to the
  // environment.
  if (!getenv("QT_QPA_PLATFORM") && png.empty()) setenv("QT_QPA_PLATFORM", "offscreen", 1);
  gui::TestPlatform t;
  core::InitializeGlobals(t.state(), core::OwnProgramFolder());
  t.state().ProjectDirectory = project;
  if (fs::exists(fs::path(project) / core::kSummarySelectionFile, ec))
    core::LoadSummaryFile(t.state());
  QMainWindow* frame = gui::MakeFrame(t);
  frame->resize(1100, 760);
  frame->show();
  t.forms().Show("frmEditor");
  auto* ed = t.forms().Get<gui::Editor>("frmEditor");
  // Files are opened in the order given, and the tab is selected afterwards so that --tab decides
  // which one is current.
  for (const auto& [file, t2] : opens) ed->OpenFile(file, t2);
  ed->SetCurrentTab(tab);
  ed->ActivateTabs();
  QApplication::processEvents();

  std::cout << "caption\t" << ed->windowTitle().toStdString() << "\n";
  std::cout << "current\t" << ed->currentTab() << "\n";
  // A tab counts as available when its text has the normal window colour; any other colour is
  // printed as 0.
  const QColor normal = ed->palette().color(QPalette::Active, QPalette::WindowText);
  for (int i = 0; i < 6; ++i)
    std::cout << "tab\t" << i << "\t" << (ed->tabs()->tabBar()->tabTextColor(i) == normal ? 1 : 0)
              << "\t" << ed->tabFileName(i) << "\t" << ed->tabText(i).size() << "\n";

  // The picture shows the window as loaded, before a Find maximizes it.
  int status = 0;
  if (!png.empty()) {
    QApplication::processEvents();
    // A picture that cannot be written sets the status to 1, but the searches and the PDF are
    // still carried out.
    if (!frame->grab().save(QString::fromStdString(png))) {
      std::cerr << "viewerctl: cannot write " << png << "\n";
      status = 1;
    }
  }
  for (const auto& f : finds) {
    // Stands in for the user in the Find dialog: it enters the text and presses Next. fromLatin1
    // turns each byte into one character, so the text has as many characters as the argument has
    // bytes.
    ed->runFindDialog = [&f](gui::FindDialog& d) {
      d.combo()->setEditText(QString::fromLatin1(f.data(), static_cast<qsizetype>(f.size())));
      d.next()->click();
    };
    // The answers are set again for each search, so one search cannot use up those of the next.
    t.messages.answers = {deck::MsgResult::Yes, deck::MsgResult::No};
    ed->Find();
    // The stored position lies behind the match, so the length of the text is taken off: position
    // 15 with a text of 5 prints 10. A negative position prints -1. The cast keeps the subtraction
    // signed.
    const auto& st = ed->findState();
    std::cout << "found\t"
              << (st.position < 0 ? -1 : st.position - static_cast<long long>(st.lastText.size()))
              << "\n";
  }
  if (!pdf.empty()) {
    QPrinter printer;
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(QString::fromStdString(pdf));
    int pages = 0;
    // The call returns the lines per page and delivers the page count through the pointer.
    const int lines = ed->PrintOnto(printer, ed->tabText(ed->currentTab()), 1, &pages);
    std::cout << "print\t" << lines << "\t" << pages << "\n";
  }
  // Forms are unloaded and their pending events handled before the frame that holds them is
  // deleted.
  t.forms().UnloadAll();
  QApplication::processEvents();
  delete frame;
  return status;
}
