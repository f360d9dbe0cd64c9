// frmDist: the distribution editor window, a thin window over
// DistributionEditor (distribution_editor.h). Modeless; OK, Cancel and the
// close box hide it. Registered by form name; the geology page reaches it
// through the form registry.
#pragma once

#include <QWidget>
#include <array>

#include "gui/core/form_calls.h"
#include "gui/uncertainty/distribution_editor.h"

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace orvane::gui {
class Platform;
}

namespace orvane::uncertainty {

class DistWindow : public QWidget, public core::DistributionOpen {
  Q_OBJECT
 public:
  explicit DistWindow(gui::Platform& platform);
  DistributionEditor& logic() { return logic_; }
  void MaterialsMoved(int s, const std::function<int(int)>& newIndexOf) override;
  QSize sizeHint() const override { return size(); }

  // A property button of the geology page: property p of material m of spillway s.
  void Open(int s, int m, int p) override;
  void Activate();
  void SyncFromLogic();
  void cmdOK_Click();
  // The widget of a box of the editor.
  QLineEdit* BoxOf(DistBox box) const;

  QLabel *lblInstance, *lblSeed, *lblSampleMethod, *lblDist;
  QLineEdit *txtInstance, *txtSeed;
  QRadioButton *optRandomSample, *optLatinHypercube;
  QComboBox *Combo1, *cmbDist;
  std::array<QLabel*, 4> lblParam;
  std::array<QLineEdit*, 4> txtParam;
  QPushButton *cmdOK, *cmdCancel;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void showEvent(QShowEvent* event) override;

 private:
  // Every way the window closes: the editor forgets its record, the window hides.
  void Close();

  gui::Platform& platform_;
  DistributionEditor logic_;
  bool syncing_ = false;
  bool placed_ = false;
};

}  // namespace orvane::uncertainty
