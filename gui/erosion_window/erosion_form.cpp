// The erosion results window as the program's form "frmGraph": a child of the main window,
// unloaded when closed (the next opening starts from its load again), arranging the main
// window's children through the frame. Like the result graph window it stands as screen 3
// ("Graphics") of the window list while it is loaded, and its Windows menu lists the others.
#include <QCloseEvent>
#include <QMenu>

#include "gui/core/result_windows.h"
#include "gui/erosion_window/erosion_window.h"
#include "gui/platform/forms.h"
#include "gui/platform/platform.h"
#include "gui/platform/project_forms.h"
#include "gui/platform/screen_window.h"
#include "gui/platform/window_list.h"

namespace orvane::gui {
namespace {

class ErosionForm : public erosion_window::ErosionWindow,
                    public ActivationAware,
                    public UnloadAware,
                    public core::RunOutputsWindow {
 public:
  explicit ErosionForm(Platform& platform) : platform_(platform) {
    entry_.Register(this);
    ListOpenScreens(platform_, findChild<QMenu*>("mnuGraphWindows"), this, 3);
  }
  void FormActivated() override { ActivationRule(); }
  void FormUnloading() override { entry_.Unregister(); }
  void ReadOutputsAgain() override { ReadFilesAgain(); }

 protected:
  void closeEvent(QCloseEvent* e) override {
    e->accept();
    entry_.Unregister();
    if (platform_.forms().Find("frmGraph") == this) platform_.forms().Unload("frmGraph");
  }
  void ArrangeChildren(int code) override { platform_.windows().Arrange(code); }

 private:
  Platform& platform_;
  ScreenEntry entry_{platform_, 3};
};

ProjectFormRegistration projectData("frmGraph");
FormRegistration registration("frmGraph", {
                                              .create = [](Platform& p) -> QWidget* {
                                                return new ErosionForm(p);
                                              },
                                              .reset = [](Platform&) {},
                                          });

}  // namespace
}  // namespace orvane::gui
