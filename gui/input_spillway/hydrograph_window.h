// frmHydrographData: the reservoir inflow hydrograph page of the input wizard.
// An input page (button row, Next, Previous, Home, Help, the close box as
// Previous, the frame menus) over the project's frmHydrographData model: the
// logic lives in HydrographScreen (hydrograph_screen.h), the File menu in
// hydrograph_files.h and the grid keys in grid_keys.h.
#pragma once

#include <optional>
#include <string>

#include "gui/input_spillway/hydrograph_files.h"
#include "gui/input_spillway/hydrograph_screen.h"
#include "gui/pagekit/input_page.h"
#include "gui/platform/grid_view.h"

class QAction;
class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QRadioButton;

namespace orvane::gui {
class Platform;
}

namespace orvane::inputspillway {

class HydrographWindow : public pagekit::InputPage, public pagekit::GridEditMenu {
  Q_OBJECT
 public:
  explicit HydrographWindow(gui::Platform& platform, QWidget* parent = nullptr);
  ~HydrographWindow() override;

  HydrographScreen& logic() { return logic_; }

  // Every activation (the window made the active child).
  void Activate();
  // Shows the model: texts, mode, visible controls, captions, grid contents.
  void SyncFromModel();

  // The controls, named as on the form.
  QLineEdit *txtTitle, *txtStartTime, *txtConst, *txtDesired;
  QLineEdit *txtDrawdownElevation, *txtDrawdownTime;
  QRadioButton *optConst, *optVariable, *optPercent, *optFeet;
  QCheckBox *chkAdjustTimeIncrement, *chk10daydrawdown;
  QLabel* Label3;
  QGroupBox *Frame2, *Frame3;
  gui::GridView *grdTable, *varTable;
  QPushButton* cmdConvert;
  QMenu* mnuFile;
  QAction *mnuImportFendra, *mnuImportQuarnel, *mnuImportTarvo, *mnuImportLumis, *mnuImportTab;
  QAction *mnuExport, *mnuExportTab, *mnuExit;

  // The buttons and menu commands (Next, Previous, Home and Help are the page's).
  void cmdPlot_Click() override;
  void cmdConvert_Click();
  void RunFileCommand(HydroFileCommand command);

  // Tests answer the selection window here instead of showing it.
  HydrographChooser chooserForTests;

 protected:
  void Activated() override { Activate(); }
  bool eventFilter(QObject* watched, QEvent* event) override;
  bool CheckBox(QWidget* box) override;

 private:
  void Show(const std::optional<Notice>& notice);
  void RequestFocus(Focus focus);
  QWidget* FocusControl(Focus focus) const;
  // A box's check as it is left; false when it showed a message (the page stays).
  bool RunLeave(QLineEdit* box);
  bool IncrementKey(QLineEdit* box, QKeyEvent* key);
  gui::GridView::KeyUse GridKey(gui::GridView* view, int code);
  void GridFocusIn(gui::GridView* view);
  void CurrentCellChanged(gui::GridView* view);
  void Edit(void (HydrographScreen::*op)());
  void GridCopy(bool cut);
  void GridDelete();
  void GridPaste();
  gui::GridView* VisibleGrid() const;
  void BindText(QLineEdit* box, std::string deck::frmHydrographData::*field, bool marks);
  std::optional<int> Choose(const std::vector<std::string>& items, int selected);

  HydrographScreen logic_;
  bool inCheck_ = false;
  bool syncing_ = false;
  std::string dialogTitle_;  // the shared file dialog keeps its last title
  std::string dialogPath_;   // ... and its last path
};

}  // namespace orvane::inputspillway
