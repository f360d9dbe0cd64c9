// frmStructureTable: the storage table page (reservoir stage-storage table and, optionally,
// the principal spillway's rating as a table), bound to the project's frmStructureTable model.
#pragma once

#include "gui/pagekit/grid_page.h"

class QLabel;
class QLineEdit;
class QRadioButton;

namespace orvane::inputdam {

class StoragePage : public pagekit::GridPage {
 public:
  explicit StoragePage(gui::Platform& platform, QWidget* parent = nullptr);
  // The form name the page is registered under.
  static const char* FormName();

  QLabel *Label1, *Label2, *Label3, *Label4;
  QLineEdit *txtStructureID, *txtStartRouting, *txtValleyFloor;
  QRadioButton *optFeet, *optCFS;

  void cmdNext_Click() override;
  void cmdPrev_Click() override;
  void cmdPlot_Click() override;

  // Shows the model: texts, the unit choice and the grid.
  void SyncFromModel();
  // Row numbers centred, row heights, column widths.
  void setRowNum();
  void setRowHeight();
  void setColWidth();

 protected:
  void Activated() override;
  void showEvent(QShowEvent* e) override;

 private:
  deck::frmStructureTable& form();
  bool syncing_ = false;
};

}  // namespace orvane::inputdam
