// frmHeadcut: the headcut relations page, the last page of the wizard. KELM or MORDU, and with
// MORDU the coefficients of the user's threshold and rate relations; Plot shows them in the
// headcut relations graph, Next ("&Run Simulation") builds and runs the project.
#pragma once

#include "gui/pagekit/input_page.h"

class QButtonGroup;
class QGroupBox;
class QLabel;
class QLineEdit;
class QRadioButton;

namespace orvane::inputdam {

class HeadcutPage : public pagekit::InputPage {
 public:
  explicit HeadcutPage(gui::Platform& platform, QWidget* parent = nullptr);
  static const char* FormName();

  QGroupBox *Frame1, *Frame2;
  QRadioButton *optKELM, *optMORDU, *optSemiLog, *optLogLog;
  QLabel *lblThreshold, *lblCoeff1, *lblExp1, *lblRate, *lblCoeff2, *lblExp2, *lblLimit;
  QLineEdit *txta1, *txtb1, *txta2, *txtb2, *txtc2;

  void cmdNext_Click() override;
  void cmdPlot_Click() override;
  // The controls re-derived from the project's frmHeadcut model.
  void SyncFromModel();

 protected:
  void showEvent(QShowEvent* e) override;

 private:
  QButtonGroup *method_, *rateForm_;
};

}  // namespace orvane::inputdam
