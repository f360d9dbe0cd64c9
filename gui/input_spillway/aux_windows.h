// The auxiliary-spillway windows: frmAuxSpillways (count and kinds),
// frmAuxSpillwayProfile (profile, parameters, geology, fills) and
// frmAuxRatingTable (rating tables). Thin windows over the logic of
// aux_screens.h; registered by form name.
#pragma once

#include <QWidget>
#include <array>
#include <functional>
#include <optional>

#include "gui/core/form_calls.h"
#include "gui/input_spillway/aux_screens.h"
#include "gui/pagekit/input_page.h"
#include "gui/platform/grid_view.h"

class QAction;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QRadioButton;
class QTabWidget;

namespace orvane::gui {
class Platform;
}

namespace orvane::inputspillway {

class GridBinding;

// Shows the screen a move reached from a screen, and hides the screen left.
void ShowAuxStep(gui::Platform& platform, AuxScreen from, const AuxStep& to);

// Entries for other windows: the profile screen for spillway s (0 to 2) on
// tab `tab`, the rating screen for spillway s. They set CurrentSpillway.
void ShowAuxProfile(gui::Platform& platform, int spillway, int tab = 0);
void ShowAuxRating(gui::Platform& platform, int spillway);

// Base of the three windows: an input page (frame, button row, Home, Help, the
// close box as Previous) whose activation and Previous are the screen's own.
class AuxWindowBase : public pagekit::InputPage {
  Q_OBJECT
 public:
  AuxWindowBase(gui::Platform& platform, const pagekit::PageSpec& spec);
  virtual void Activate() = 0;
  // Previous, also the close box and File > Exit.
  virtual void Previous() = 0;
  void cmdPrev_Click() override { Previous(); }

 protected:
  void Activated() override { Activate(); }
  // Edit > Copy, Cut, Delete, Paste and Select All (items in that order) act on the grid
  // binding that active gives; nothing happens while it gives none.
  void ConnectClipboardItems(const std::array<QAction*, 5>& items,
                             const std::function<GridBinding*()>& active);
  gui::Platform& platform_;
  const char* form_;
  bool activating_ = false;
};

// ---------------------------------------------------------------------------

class AuxSpillwaysWindow : public AuxWindowBase {
  Q_OBJECT
 public:
  explicit AuxSpillwaysWindow(gui::Platform& platform);
  AuxSpillwaysScreen& logic() { return logic_; }

  void Activate() override;
  void Previous() override;
  void SyncFromModel();

  QComboBox* cmbAuxSpillways;
  std::array<QLabel*, 3> lblsway;
  std::array<QLineEdit*, 3> txtsway;
  std::array<QRadioButton*, 3> optProfile, optRating, optNone, optStability, optVexa;

  void cmdNext_Click() override;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  AuxSpillwaysScreen logic_;
  bool syncing_ = false;
};

// ---------------------------------------------------------------------------

class AuxRatingWindow : public AuxWindowBase, public pagekit::GridEditMenu {
  Q_OBJECT
 public:
  explicit AuxRatingWindow(gui::Platform& platform);
  ~AuxRatingWindow() override;
  AuxRatingScreen& logic() { return logic_; }

  void Activate() override;
  void Previous() override;
  void SyncFromModel();

  QGroupBox* Frame2;
  std::array<gui::GridView*, 3> grdTable;
  QMenu* mnuFile;
  QAction* mnuExit;

  void cmdNext_Click() override;
  void cmdPlot_Click() override;
  GridBinding* binding(int k) const { return bindings_[k]; }

 private:
  AuxRatingScreen logic_;
  std::array<GridBinding*, 3> bindings_{};
};

// ---------------------------------------------------------------------------

class AuxProfileWindow : public AuxWindowBase,
                         public pagekit::GridEditMenu,
                         public core::PropertyStoredSink {
  Q_OBJECT
 public:
  explicit AuxProfileWindow(gui::Platform& platform);
  ~AuxProfileWindow() override;
  AuxProfileScreen& logic() { return logic_; }

  void Activate() override;
  void Previous() override;
  // Shows the logic's page, view and grids.
  void SyncFromModel();
  // The hand-over from another screen.
  void HandOver();
  // Sets the tab as a program does (the tab switching runs).
  void SetTab(int tab);

  QTabWidget* SSTab1;
  QGroupBox *frameCond, *frameProfile;
  gui::GridView *grdCond, *grdProfile, *grdTable;
  QLineEdit *txtSide, *txtBottom, *txtElevation, *txtTopsoil, *txtEnd, *txtBreachDepth, *txtBarrier;
  QLabel *lblElevation, *lblTopsoil, *lblEnd;
  QCheckBox *chkCrest, *chkBarrier;
  QGroupBox *frameCrest, *frameBarrier;
  std::array<QRadioButton*, 2> optFillNone, optIn, optExternal;
  std::array<QLineEdit*, 2> materNum;
  // Geology page.
  QLabel* lblNo;
  QLineEdit* txtDescript;
  // Property boxes and buttons, element p - 1 for property p.
  std::array<QLineEdit*, 6> propBox;
  std::array<QPushButton*, 6> propButton;
  QRadioButton *optPercent, *optDetach;
  QPushButton *cmdPreMaterial, *cmdNextMaterial, *cmdAddMaterial, *cmdInsertMaterial,
      *cmdDeleteMaterial;
  QGroupBox *frameClay, *frameIndex, *frameDiameter;
  QWidget* materialHeader;  // lblNo and the description
  QMenu *mnuFile, *mnuHelp;
  QAction *mnuExit, *mnuHelpTopic;
  // The Edit menu's row entries are this page's column entries.
  QAction*& mnuInsertColumn = mnuInsertRow;
  QAction*& mnuDeleteColumn = mnuDeleteRow;

  void cmdNext_Click() override;
  void cmdHome_Click() override;
  void cmdPlot_Click() override;
  // The property button of property p (1 to 6): the distribution editor.
  void PropertyButton(int p);
  // The distribution editor stored property p of material m of spillway s.
  void PropertyStored(int s, int m, int p) override;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  bool CheckBox(QWidget* box) override;
  // A finding on a material shows that material on the material tab first.
  bool AimAt(const gui::CaretAim& aim) override;

 private:
  void Focus(ProfileFocus focus);
  void Focus(MaterialFocus focus);
  void SyncMaterial();
  void TabChanged(int tab);
  bool SlopeLeave(QLineEdit* box);
  void PlaceMaterialFields(int tab);
  GridBinding* ActiveBinding() const;
  void BindText(QLineEdit* box, std::string ProfilePage::*field);

  AuxProfileScreen logic_;
  GridBinding *condBinding_, *profileBinding_, *tableBinding_;
  std::array<QWidget*, 6> pages_{};
  bool syncing_ = false;
  bool inCheck_ = false;
  int shownTab_ = 0;
};

}  // namespace orvane::inputspillway
