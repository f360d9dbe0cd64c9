// frmPSConduit: the principal spillway conduit page, bound to the project's frmPSConduit
// model. Its layout by inlet type and the rules of its numeric entry family are Qt-free
// (conduit_rules.h); the page applies them. A box's check runs at Enter and, through the page
// kit's gate, at every way out of the box or the page.
#pragma once

#include <map>
#include <string>

#include "gui/input_dam/conduit_rules.h"
#include "gui/pagekit/input_page.h"

class QGroupBox;
class QLabel;
class QLineEdit;
class QRadioButton;
class QTabWidget;

namespace orvane::inputdam {

class ConduitPage : public pagekit::InputPage {
 public:
  explicit ConduitPage(gui::Platform& platform, QWidget* parent = nullptr);
  static const char* FormName();

  QTabWidget* SSTab1;
  QGroupBox *Frame3, *Frame4a, *Frame4b, *Frame4c;
  QRadioButton *optBendInPipe, *optStraightPipe;
  QLineEdit* box(const std::string& name) const { return boxes_.at(name); }
  QLabel* label(int index) const { return labels_.at(index); }
  // Any control of the page by name (boxes, labels "Label0" to "Label24", frames, options).
  QWidget* control(const std::string& name) const;

  // Lays the page out for an inlet type (1 to 5); clears no text.
  void Initialize(int inletType);
  // The layout applied last.
  const ConduitLayout& layout() const { return layout_; }

  // Set by Enter in a family box, consumed by the focus move that follows.
  bool EnterPending = false;

  void cmdHelp_Click() override;
  void SyncFromModel();

 protected:
  void Activated() override;
  bool eventFilter(QObject* watched, QEvent* event) override;
  bool CheckBox(QWidget* box) override;
  // A finding's box that the inlet type hides but that holds a value is shown (with its label)
  // until the next layout, so that the user can clear it.
  bool AimAt(const gui::CaretAim& aim) override;
  void showEvent(QShowEvent* e) override;

 private:
  void ApplyBendRule();
  // The box's check and, after Enter, its move; false when the value was refused.
  bool Leave(QLineEdit* box);
  void FocusControl(const std::string& name);
  int RuleType() const;
  deck::frmPSConduit* platform_model() const;

  std::map<std::string, QLineEdit*> boxes_;
  std::map<int, QLabel*> labels_;
  ConduitLayout layout_;
  bool syncing_ = false;
  bool inLeave_ = false;
};

}  // namespace orvane::inputdam
