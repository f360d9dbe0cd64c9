// frmPSType: the principal spillway type page (five inlet and conduit arrangements or no
// principal spillway), bound to the project's frmPSType model; nothing selected is possible.
#pragma once

#include "gui/pagekit/input_page.h"

class QButtonGroup;
class QGroupBox;
class QRadioButton;

namespace orvane::inputdam {

class PSTypePage : public pagekit::InputPage {
 public:
  explicit PSTypePage(gui::Platform& platform, QWidget* parent = nullptr);
  static const char* FormName();

  QGroupBox* Frame6;
  QRadioButton *optSingleCir, *optSingleRec, *optTwoCir, *optTwoRec, *optHood, *optNone;

  // Next lays the conduit page out for the inlet type before showing it.
  void cmdNext_Click() override;
  void SyncFromModel();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void showEvent(QShowEvent* e) override;

 private:
  QButtonGroup* group_;
};

}  // namespace orvane::inputdam
