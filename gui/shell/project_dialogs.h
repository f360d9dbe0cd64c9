// The project dialogs of the frame's File menu: New Project, Open Project and Delete
// Project (modal). Each has the drive list (the mounted volumes, "/" first), a folder list
// that shows folders only, and OK (the default button, disabled at the start), Cancel and
// Help. The folder list opens at the parent of the open project (the home folder while none
// is open), that folder highlighted and its subfolders shown.
#pragma once

#include <QDialog>
#include <string>
#include <vector>

class QComboBox;
class QFileSystemModel;
class QLineEdit;
class QPushButton;
class QTreeView;

namespace orvane::gui {

class Platform;

// The drive list's entries: the roots of the mounted volumes, "/" first.
std::vector<std::string> DriveRoots();

class ProjectDialogBase : public QDialog {
 public:
  QComboBox* driveList() const { return drives_; }
  QTreeView* folderList() const { return folders_; }
  QPushButton* okButton() const { return ok_; }
  // The folder the list opened at (or the drive root after a drive change).
  const std::string& listFolder() const { return listFolder_; }
  // The folder highlighted in the list (its current item), empty when none is.
  std::string HighlightedFolder() const;
  // Highlights the folder in the folder list as a click on it does.
  void ClickFolder(const std::string& folder);

 protected:
  ProjectDialogBase(Platform& platform, QWidget* parent, const char* name, const QString& caption,
                    const QString& listLabel, const char* helpTopic);
  // The user highlighted this folder in the list, with the mouse or the keys; empty when
  // the highlight went away (a drive change).
  virtual void FolderChosen(const std::string& folder) = 0;
  virtual void Ok() = 0;
  // Shows the drive root in the list, no folder highlighted.
  void SetRoot(const std::string& root);
  // Highlights the folder without counting it as the user's choice: the folders above it
  // are opened and it is scrolled into view; expand also shows its subfolders.
  void ShowFolder(const std::string& folder, bool expand);
  void Message(const std::string& text, const std::string& title);
  // OK waits for another choice; the folder list takes the keys again.
  void RefuseChoice();
  void showEvent(QShowEvent* event) override;

  Platform& platform_;
  QComboBox* drives_;
  QTreeView* folders_;
  QFileSystemModel* model_;
  QPushButton* ok_;
  QPushButton* cancel_;
  QPushButton* help_;

 private:
  void ScrollToHighlight();

  std::string listFolder_;
  bool quiet_ = false;    // the highlight is being set by the dialog itself
  bool touched_ = false;  // the user moved the highlight or changed the drive
};

class NewProjectDialog : public ProjectDialogBase {
 public:
  NewProjectDialog(Platform& platform, QWidget* parent);
  QLineEdit* nameBox() const { return name_; }
  void setVisible(bool visible) override;
  // After a refusal: selects the name box's text behind the kept prefix.
  void SelectTypedName();

 protected:
  void FolderChosen(const std::string& folder) override;
  void Ok() override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QLineEdit* name_;
  QString last_;
  int prefix_ = 0;
  bool refused_ = false;
};

class OpenProjectDialog : public ProjectDialogBase {
 public:
  OpenProjectDialog(Platform& platform, QWidget* parent);

 protected:
  void FolderChosen(const std::string& folder) override;
  void Ok() override;
};

class DeleteProjectDialog : public ProjectDialogBase {
 public:
  DeleteProjectDialog(Platform& platform, QWidget* parent);

 protected:
  void FolderChosen(const std::string& folder) override;
  void Ok() override;
};

}  // namespace orvane::gui
