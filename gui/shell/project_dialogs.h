// The project dialogs of the frame's File menu: New Project, Open Project and Delete
// Project (modal). Each has the drive list (the mounted volumes, "/" first), a folder list
// that shows folders only, and OK (the default button, disabled at the start), Cancel and
// Help.
#pragma once

#include <QDialog>
#include <string>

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
  // Shows the folder in the folder list, as a click on it would.
  void ClickFolder(const std::string& folder);

 protected:
  ProjectDialogBase(Platform& platform, QWidget* parent, const char* name, const QString& caption,
                    const QString& listLabel, const char* helpTopic);
  // The folder list's folder was chosen (a click).
  virtual void FolderChosen(const std::string& folder) = 0;
  virtual void Ok() = 0;
  void SetRoot(const std::string& root);
  void Message(const std::string& text, const std::string& title);

  Platform& platform_;
  QComboBox* drives_;
  QTreeView* folders_;
  QFileSystemModel* model_;
  QPushButton* ok_;
  QPushButton* cancel_;
  QPushButton* help_;
};

class NewProjectDialog : public ProjectDialogBase {
 public:
  NewProjectDialog(Platform& platform, QWidget* parent);
  QLineEdit* nameBox() const { return name_; }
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

 private:
  std::string chosen_;
};

class DeleteProjectDialog : public ProjectDialogBase {
 public:
  DeleteProjectDialog(Platform& platform, QWidget* parent);

 protected:
  void FolderChosen(const std::string& folder) override;
  void Ok() override;

 private:
  std::string chosen_;
};

}  // namespace orvane::gui
