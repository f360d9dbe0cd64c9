// The input pages whose screens are not built yet, as bare pages: the button row and the
// wizard moves only, so the wizard can be walked end to end. Each is registered only when no
// other registration holds its form name, so a page's own registration replaces it whatever
// the order of static initialisation.
#include "gui/input_dam/bare_pages.h"

#include <functional>

#include "gui/input_dam/conduit_page.h"
#include "gui/input_dam/dam_surface_page.h"
#include "gui/input_dam/headcut_page.h"
#include "gui/input_dam/project_info_page.h"
#include "gui/input_dam/properties_page.h"
#include "gui/input_dam/ps_type_page.h"
#include "gui/input_dam/storage_page.h"
#include "gui/input_dam/tailwater_page.h"
#include "gui/pagekit/input_page.h"
#include "gui/platform/platform.h"

namespace orvane::inputdam {

namespace {

struct Bare {
  pagekit::PageSpec spec;
  std::function<void(deck::Project&)> reset;
};

const std::vector<Bare>& BarePages() {
  // Every input page has its own window now; a new page would start here.
  static const std::vector<Bare> pages = {};
  return pages;
}

const bool registered = [] {
  for (const Bare& b : BarePages()) {
    if (gui::FormRegistry::IsRegistered(b.spec.form)) continue;
    gui::FormRegistry::Register(
        b.spec.form, {.create = [spec = b.spec](gui::Platform& p) -> QWidget* {
                        return new pagekit::InputPage(p, spec);
                      },
                      .reset = [reset = b.reset](gui::Platform& p) { reset(p.project()); }});
  }
  return true;
}();

}  // namespace

bool BarePagesRegistered() {
  // Naming every page keeps its registration in a program that links the library plainly.
  const char* pages[] = {ProjectInfoPage::FormName(), PropertiesPage::FormName(),
                         DamSurfacePage::FormName(),  StoragePage::FormName(),
                         TailwaterPage::FormName(),   PSTypePage::FormName(),
                         ConduitPage::FormName(),     HeadcutPage::FormName()};
  for (const char* p : pages)
    if (!gui::FormRegistry::IsRegistered(p)) return false;
  return registered;
}

}  // namespace orvane::inputdam
