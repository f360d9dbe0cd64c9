#include "gui/platform/project_forms.h"

#include <set>

#include "gui/platform/forms.h"

namespace orvane::gui {

namespace {
std::set<std::string>& ProjectForms() {
  static std::set<std::string> names;
  return names;
}
}  // namespace

ProjectFormRegistration::ProjectFormRegistration(const std::string& name) {
  ProjectForms().insert(name);
}

bool ShowsProjectData(const std::string& name) {
  return ProjectForms().count(name) > 0;
}

void UnloadProjectForms(FormRegistry& forms) {
  // A window's unloading may unload others: each one is looked up again.
  for (const std::string& name : forms.LoadedNames())
    if (ShowsProjectData(name) && forms.IsLoaded(name)) forms.Unload(name);
}

}  // namespace orvane::gui
