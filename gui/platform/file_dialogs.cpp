/*
 * Shows Qt's file dialogs and returns the chosen paths as strings, or hands out prepared answers
 * in their place. The three calls of QtFileDialogs differ only in the kind they pass to Build,
 * which sets up the dialog; Run then shows it and collects the paths. ScriptedFileDialogs sends
 * its three calls through Next, which records the request and takes the next answer. In both, an
 * empty result stands for Cancel.
 */
#include "gui/platform/file_dialogs.h"

#include <QFileDialog>

#include "gui/platform/modal.h"
#include "gui/platform/text.h"

namespace orvane::gui {

namespace {
std::string Lower(std::string s) {
  // Changes the letters A to Z only, so the bytes of other characters stay whole.
  for (char& c : s)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return s;
}
std::string Upper(std::string s) {
  for (char& c : s)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return s;
}
}  // namespace

std::string FilterText(const std::vector<FileFilter>& filters) {
  std::string text;
  for (const FileFilter& f : filters) {
    std::vector<std::string> patterns;
    // Skips a pattern already in the list: "*.*" is the same in both cases and appears once.
    auto add = [&patterns](const std::string& p) {
      for (const std::string& q : patterns)
        if (q == p) return;
      patterns.push_back(p);
    };
    // The pattern as given comes first: "*.OVC" yields "*.OVC *.ovc", while a mixed "*.Txt" yields
    // three entries.
    for (const std::string& p : f.patterns) {
      add(p);
      add(Upper(p));
      add(Lower(p));
    }
    if (!text.empty()) text += ";;";
    text += f.description + " (";
    for (size_t i = 0; i < patterns.size(); ++i) text += (i ? " " : "") + patterns[i];
    text += ")";
  }
  return text;
}

std::unique_ptr<QFileDialog> QtFileDialogs::Build(const FileDialogRequest& request, int kind) {
  auto dialog = std::make_unique<QFileDialog>(request.owner, MessageText(request.title));
  dialog->setOption(QFileDialog::DontUseNativeDialog, true);
  dialog->setOption(QFileDialog::DontConfirmOverwrite, true);
  dialog->setAcceptMode(kind == kSave ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
  dialog->setFileMode(kind == kSave          ? QFileDialog::AnyFile
                      : kind == kOpenSeveral ? QFileDialog::ExistingFiles
                                             : QFileDialog::ExistingFile);
  if (!request.folder.empty()) dialog->setDirectory(PathToQt(request.folder));
  if (!request.filters.empty()) {
    // FilterText puts ";;" between filters, so the split gives one entry per filter, in the order
    // filterIndex counts.
    const QStringList names = QString::fromStdString(FilterText(request.filters)).split(";;");
    dialog->setNameFilters(names);
    // Selected as the dialog keeps it: it drops the blanks around a filter (" Text Files").
    const QStringList kept = dialog->nameFilters();
    // An index outside the list leaves the dialog's own choice standing.
    if (request.filterIndex >= 0 && request.filterIndex < kept.size())
      dialog->selectNameFilter(kept[request.filterIndex]);
  }
  // Comes after setDirectory, because a full path here can move the dialog to that file's folder.
  if (!request.fileName.empty()) dialog->selectFile(PathToQt(request.fileName));
  return dialog;
}

namespace {
std::vector<std::string> Run(QFileDialog& dialog) {
  std::vector<std::string> out;
  // Returns before selectedFiles is read, so a cancelled dialog never passes on a name that was
  // merely highlighted or proposed.
  if (ExecModal(dialog) != QDialog::Accepted) return out;
  for (const QString& f : dialog.selectedFiles()) out.push_back(PathFromQt(f).string());
  return out;
}
}  // namespace

std::string QtFileDialogs::OpenFile(const FileDialogRequest& request) {
  // The dialog is destroyed at the end of this statement; the paths are copies and outlive it.
  auto files = Run(*Build(request, kOpen));
  return files.empty() ? std::string() : files.front();
}

std::vector<std::string> QtFileDialogs::OpenFiles(const FileDialogRequest& request) {
  return Run(*Build(request, kOpenSeveral));
}

std::string QtFileDialogs::SaveFile(const FileDialogRequest& request) {
  auto files = Run(*Build(request, kSave));
  return files.empty() ? std::string() : files.front();
}

std::vector<std::string> ScriptedFileDialogs::Next(int kind, const FileDialogRequest& request) {
  // Recorded before the script is looked at, so a call that ends as cancelled is in the list as
  // well.
  calls.push_back({kind, request});
  if (answers.empty()) return {};
  // Answers are used up strictly in order, whatever the kind of call; kind is only recorded.
  std::vector<std::string> answer = std::move(answers.front());
  answers.pop_front();
  return answer;
}

std::string ScriptedFileDialogs::OpenFile(const FileDialogRequest& request) {
  auto a = Next(QtFileDialogs::kOpen, request);
  // Of an answer with several paths only the first is used, and the rest are dropped with it.
  return a.empty() ? std::string() : a.front();
}

std::vector<std::string> ScriptedFileDialogs::OpenFiles(const FileDialogRequest& request) {
  return Next(QtFileDialogs::kOpenSeveral, request);
}

std::string ScriptedFileDialogs::SaveFile(const FileDialogRequest& request) {
  auto a = Next(QtFileDialogs::kSave, request);
  return a.empty() ? std::string() : a.front();
}

}  // namespace orvane::gui
