// frmProjectInformation: the first page of the wizard (project ID, comments, the overtopping
// rating option, the slope protection and the breach analysis choice), bound to the
// project's frmProjectInformation model. Every activation marks the input modified.
#pragma once

#include "gui/pagekit/input_page.h"

class QButtonGroup;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QRadioButton;

namespace orvane::inputdam {

class ProjectInfoPage : public pagekit::InputPage {
 public:
  explicit ProjectInfoPage(gui::Platform& platform, QWidget* parent = nullptr);
  // The form name the page is registered under.
  static const char* FormName();

  QLabel* Label1;
  QLineEdit* txtWatershedID;
  QPlainTextEdit* txtComments;
  QGroupBox *fraComments, *fraRating, *fraProtection, *fraBreach;
  QRadioButton *optUser, *optSimple, *optEarth, *optRipRap, *optBare;
  QRadioButton *optBreachAnalysis, *optNoBreachAnalysis;

  // Shows the model.
  void SyncFromModel();

 protected:
  void Activated() override;
  void showEvent(QShowEvent* e) override;

 private:
  deck::frmProjectInformation& form();
  QButtonGroup *rating_, *protection_, *breach_;
  bool syncing_ = false;
};

}  // namespace orvane::inputdam
