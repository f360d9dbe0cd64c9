// File dialogs behind one interface: open one file, open several, save. The program uses
// Qt's own dialog (never the platform's native one); tests script the answers.
#pragma once

#include <deque>
#include <memory>
#include <string>
#include <vector>

class QWidget;
class QFileDialog;

namespace orvane::gui {

// One line of the dialog's type list: "Control Files" with {"*.OVC"}. Each pattern is
// offered in both letter cases ("*.OVC *.ovc").
struct FileFilter {
  std::string description;
  std::vector<std::string> patterns;
};

struct FileDialogRequest {
  QWidget* owner = nullptr;
  std::string title;
  std::string folder;    // where the dialog starts; empty: the current folder
  std::string fileName;  // proposed file name
  std::vector<FileFilter> filters;
  int filterIndex = 0;  // the type selected at the start, from 0
};

// Qt's filter text of a list of filters, each pattern in both letter cases.
std::string FilterText(const std::vector<FileFilter>& filters);

class FileDialogs {
 public:
  virtual ~FileDialogs() = default;
  // The chosen path; empty on Cancel.
  virtual std::string OpenFile(const FileDialogRequest& request) = 0;
  // The chosen paths; none on Cancel.
  virtual std::vector<std::string> OpenFiles(const FileDialogRequest& request) = 0;
  // The chosen path; empty on Cancel. Never asks about overwriting: the caller does.
  virtual std::string SaveFile(const FileDialogRequest& request) = 0;
};

// The program's dialogs: a non-native QFileDialog, modal to the owner.
class QtFileDialogs : public FileDialogs {
 public:
  std::string OpenFile(const FileDialogRequest& request) override;
  std::vector<std::string> OpenFiles(const FileDialogRequest& request) override;
  std::string SaveFile(const FileDialogRequest& request) override;

  // The dialog as the calls above set it up (tests inspect it).
  static std::unique_ptr<QFileDialog> Build(const FileDialogRequest& request, int kind);
  enum Kind { kOpen = 0, kOpenSeveral = 1, kSave = 2 };
};

// Answers from a script, in order; records every request. When the script is empty the
// dialog counts as cancelled.
class ScriptedFileDialogs : public FileDialogs {
 public:
  struct Call {
    int kind;  // QtFileDialogs::Kind
    FileDialogRequest request;
  };
  std::string OpenFile(const FileDialogRequest& request) override;
  std::vector<std::string> OpenFiles(const FileDialogRequest& request) override;
  std::string SaveFile(const FileDialogRequest& request) override;

  // Each answer serves one call; an empty answer is Cancel.
  std::deque<std::vector<std::string>> answers;
  std::vector<Call> calls;

  void Answer(std::string path) { answers.push_back({std::move(path)}); }
  void AnswerCancel() { answers.push_back({}); }

 private:
  std::vector<std::string> Next(int kind, const FileDialogRequest& request);
};

}  // namespace orvane::gui
