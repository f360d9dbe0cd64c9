// The result graph window as the program's form "frmOutputGraph": screen 3 of the window list
// while it is loaded, and refreshed by a build through the result-window interface.
#include <QCloseEvent>
#include <QMenu>

#include "gui/core/result_windows.h"
#include "gui/platform/forms.h"
#include "gui/platform/platform.h"
#include "gui/platform/project_forms.h"
#include "gui/platform/screen_window.h"
#include "gui/result_window/output_graph_window.h"

namespace orvane::result_window {
namespace {

using gui::ActivationAware;
using gui::FormRegistration;
using gui::Platform;
using gui::ProjectFormRegistration;
using gui::UnloadAware;

class OutputGraphForm : public OutputGraphWindow,
                        public core::RunOutputsWindow,
                        public UnloadAware,
                        public ActivationAware {
 public:
  explicit OutputGraphForm(Platform& platform) : platform_(platform) {
    entry_.Register(this);
    gui::ListOpenScreens(platform_, findChild<QMenu*>("mnuGraphWindows"), this, 3);
  }
  // After a build: the run on show read again (another run set on the window opens anew).
  void ReadOutputsAgain() override { GetGraphToOpen(); }
  void FormUnloading() override { Deregister(); }
  // The window's activation rule runs whenever it becomes the active child.
  void FormActivated() override { Activate(); }

 protected:
  void closeEvent(QCloseEvent* e) override {
    e->accept();
    Deregister();
    if (platform_.forms().Find("frmOutputGraph") == this)
      platform_.forms().Unload("frmOutputGraph");
  }

 private:
  void Deregister() { entry_.Unregister(); }

  Platform& platform_;
  gui::ScreenEntry entry_{platform_, 3};
};

ProjectFormRegistration projectData("frmOutputGraph");
FormRegistration registration("frmOutputGraph", {
                                                    .create = [](Platform& p) -> QWidget* {
                                                      return new OutputGraphForm(p);
                                                    },
                                                    .reset = [](Platform&) {},
                                                });

}  // namespace
}  // namespace orvane::result_window
