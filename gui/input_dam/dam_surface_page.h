// frmDamSurface: the dam surface page (upstream face, crest, downstream face and the crest
// profile grid), bound to the project's frmDamSurface model. The fields shown follow the
// rating option and the slope protection of the project information page (the field switch
// of page_switches.h); the crest profile grid's records are columns. The reach grid is model
// data only and is never shown.
#pragma once

#include <map>

#include "gui/pagekit/grid_page.h"

class QGroupBox;
class QLabel;
class QLineEdit;

namespace orvane::inputdam {

class DamSurfacePage : public pagekit::GridPage {
 public:
  explicit DamSurfacePage(gui::Platform& platform, QWidget* parent = nullptr);
  // The form name the page is registered under.
  static const char* FormName();

  QGroupBox *fraUpstream, *fraCrest, *fraDownstream, *fraProfile;
  // The boxes and labels by control name.
  QLineEdit* box(const std::string& name) const { return boxes_.at(name); }
  QLabel* label(const std::string& name) const { return labels_.at(name); }

  void cmdPlot_Click() override;
  // Insert and Delete Column: rows 1 and 2 at the current column; the current cell stays.
  void mnuInsertRow_Click() override;
  void mnuDeleteRow_Click() override;
  // Insert and Delete Cell: the current row only.
  void mnuInsertCell_Click() override;
  void mnuDeleteCell_Click() override;

  void SyncFromModel();
  void ApplyFieldSwitch();

 protected:
  void Activated() override;
  void showEvent(QShowEvent* e) override;

 private:
  deck::frmDamSurface& form();
  std::map<std::string, QLineEdit*> boxes_;
  std::map<std::string, QLabel*> labels_;
  bool syncing_ = false;
};

}  // namespace orvane::inputdam
