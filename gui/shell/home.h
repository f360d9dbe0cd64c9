// The home screen (frmOrvane): the MDI child that stands for the open project, with its
// picture, Next Screen and the menus of the project's control files.
#pragma once

#include <QWidget>
#include <memory>
#include <optional>
#include <string>

#include "deck/saved_state.h"
#include "gui/core/save_rules.h"
#include "gui/platform/forms.h"
#include "gui/platform/shell_ports.h"
#include "gui/shell/frame.h"

class QPushButton;

namespace orvane::gui {

class Platform;
class BuildHost;

// The question of a save over a control file changed on disk since this instance read or
// wrote it: Yes replaces it, No reloads it, Cancel saves nothing.
std::string ChangedOnDiskQuestion(const std::string& path);
// What is said when the open file is read again before a run or check (TakeChangeOnDisk).
std::string ChangedOnDiskNotice(const std::string& path);

class HomeScreen : public QWidget,
                   public FormMenus,
                   public HomeCommands,
                   public UnloadAware,
                   public core::SavedInputKeeper {
  Q_OBJECT
 public:
  explicit HomeScreen(Platform& platform);
  ~HomeScreen() override;

  QList<QMenu*> Menus() const override { return menus_; }
  // 8450 x 6600 twips.
  QSize sizeHint() const override;
  // Down to its Next Screen button (the picture moves with the size): what Tile keeps it at.
  QSize minimumSizeHint() const override;
  void FormUnloading() override;

  // Save As (mnuSaveAs_Click), also the save of the save-changes question and of the run and
  // check commands: asks for a name in the project folder until one passes the rules, builds
  // and writes the control file. Stopped or Failed leave everything as it was; a failure has
  // shown one message, the one that says why.
  core::SaveEnd SaveAs();
  // Save As is offered while there is something to save: a file read or made new, or input
  // typed into the pages (each activation and each opening of the File menu).
  void UpdateSaveAs();
  // The save-changes question of Exit (Yes saves first); false when the user stays (Cancel, or
  // the save did not happen).
  bool AskToSaveBeforeExit();
  // The save-changes question of opening another file, before the frame opens another project
  // (Yes saves first); false when the user stays.
  bool AskToSaveBeforeOpening();
  // The same question before Convert All reads every control file into the input.
  bool AskToSaveBeforeConverting();

  // The Run menu: Run Simulation, Simulate All Files, Convert All; and the build started from
  // another screen (it always asks to save first, then shows the home screen).
  void mnuBuildFile_Click();
  void mnuRebuildAll_Click();
  void mnuConvertAll_Click();
  // The input screens of other libraries reach it as HomeCommands through the form registry.
  void mnuBuildFileFromOtherScreen_Click() override;

  // The commands of the menus.
  void NewFile();
  void OpenFile();
  void ImportFile();
  void Exit();
  void Activate();
  // Run > Check File and View > Error Table: the integrity check of the open control file (or
  // of a picked one) and the list of its findings in the error table.
  void CheckFile();
  void ErrorTable();

  // The input and control file as now opened or saved (path empty: none; stamp taken when the
  // file was read or written); and whether the input holds changes not saved since.
  void RecordSaved(const std::string& path, std::optional<deck::FileStamp> stamp) override;
  bool HasUnsavedInput() const;
  // When another program or instance changed the open control file on disk since this window
  // read or saved it, and the input holds no change of its own, the file is read again, which
  // is said: a run or check then takes what the screens show, not the other's input behind
  // them. False when the file could not be read (said) and the command ends.
  bool TakeChangeOnDisk();

  QWidget* picture() const { return picture_; }
  QPushButton* nextButton() const { return next_; }
  QAction* action(const char* name) const;

 protected:
  void closeEvent(QCloseEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  enum class Question { Exit, New, Open, Convert };
  // The save-changes question; false when the command is to end.
  bool AskToSave(Question q);
  // Reads the control file at path into the input screens (Open File once the file passed
  // its checks, and the reload of a file changed on disk).
  void LoadControlFile(const std::string& path);
  void BuildMenus();
  // With no current control file (after Simulate All Files or Convert All) the caption names
  // none; false, the caption unchanged, while one is current.
  bool NameNoCurrentFile();

  Platform& platform_;
  QList<QMenu*> menus_;
  QWidget* picture_;
  QPushButton* next_;
  std::unique_ptr<BuildHost> build_;
  deck::SavedState saved_;
};

}  // namespace orvane::gui
