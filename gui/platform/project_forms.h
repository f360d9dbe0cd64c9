// The windows that show the open project's data (its runs and their outputs, its input
// graphs). Each such window registers its form name here beside its FormRegistration; they
// are closed together when the project closes or another one opens.
//
//   static orvane::gui::ProjectFormRegistration projectForm("frmSummaryTable");
#pragma once

#include <string>

namespace orvane::gui {

class FormRegistry;

// Marks a form as showing project data, at static-initialisation time.
struct ProjectFormRegistration {
  explicit ProjectFormRegistration(const std::string& name);
};

bool ShowsProjectData(const std::string& name);

// Unloads every loaded form that shows project data.
void UnloadProjectForms(FormRegistry& forms);

}  // namespace orvane::gui
