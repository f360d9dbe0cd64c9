// frmPSRatingTable: the tailwater rating page, bound to the project's frmPSRatingTable model.
#pragma once

#include "gui/pagekit/grid_page.h"

class QGroupBox;

namespace orvane::inputdam {

class TailwaterPage : public pagekit::GridPage {
 public:
  explicit TailwaterPage(gui::Platform& platform, QWidget* parent = nullptr);
  // The form name the page is registered under.
  static const char* FormName();

  QGroupBox* Frame2;

  void cmdPlot_Click() override;

  void setRowNum();
  void setRowHeight();
  void setColWidth();

 protected:
  void showEvent(QShowEvent* e) override;
};

}  // namespace orvane::inputdam
