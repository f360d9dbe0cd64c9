// Properties: the model properties page (the headcut model of the breach analysis and the
// soil properties it needs), bound to the project's Properties model.
#pragma once

#include "gui/pagekit/input_page.h"

class QButtonGroup;
class QGroupBox;
class QLabel;
class QLineEdit;
class QRadioButton;

namespace orvane::inputdam {

class PropertiesPage : public pagekit::InputPage {
 public:
  explicit PropertiesPage(gui::Platform& platform, QWidget* parent = nullptr);
  // The form name the page is registered under.
  static const char* FormName();

  QGroupBox *Frame1, *fraModel, *fraMaterial;
  QRadioButton *optHcModel1, *optHcModel2;  // elements 1 and 2 of optHcModel
  QLabel *labelKh, *labelKd, *labelShear, *labelStress;
  QLineEdit *txtHeadcutIndex, *txtBulkDensity, *txtKd, *txtUndrainedShear, *txtCriticalShearStress;

  void SyncFromModel();
  // The model switch: the boxes and captions of the selected model.
  void ApplyModelSwitch();

 protected:
  void Activated() override;
  void showEvent(QShowEvent* e) override;

 private:
  deck::Properties& form();
  QButtonGroup* model_;
  bool syncing_ = false;
};

}  // namespace orvane::inputdam
