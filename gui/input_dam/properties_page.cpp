/*
 * Builds the model properties page and binds its boxes and the headcut model choice to the
 * project's Properties model. Typing is stored at once through the handlers, and SyncFromModel
 * fills the controls with syncing_ set so that this is not taken for typing. Which fields are
 * visible is a separate step: ApplyModelSwitch asks ModelFields for the views and applies them by
 * control name. It has to run after each change of optHcModel, whether by a click or by outside
 * code filling the model.
 */
#include "gui/input_dam/properties_page.h"

#include <QButtonGroup>
#include <QPushButton>

#include "gui/input_dam/page_switches.h"
#include "gui/pagekit/widgets.h"
#include "gui/platform/number_box.h"
#include "gui/platform/platform.h"

namespace orvane::inputdam {

namespace {

constexpr const char* kForm = "Properties";

const pagekit::PageSpec kSpec{.form = kForm,
                              .caption = "Model Properties",
                              .helpTopic = "html\\ModelProperties.htm",
                              .homeUnloads = false,
                              .homeCaption = "&Home Screen"};

}  // namespace

PropertiesPage::PropertiesPage(gui::Platform& platform, QWidget* parent)
    : pagekit::InputPage(platform, kSpec, parent) {
  Frame1 = pagekit::MakeFrame(this, "Frame1", "", 240, 240, 7920, 4800);
  fraModel = pagekit::MakeFrame(Frame1, "fraModel", "Headcut Model", 480, 360, 6960, 1140);
  optHcModel1 =
      pagekit::MakeOption(fraModel, "optHcModel1", "Tessar/Halvik Energy Model", 480, 330, 5000);
  optHcModel2 =
      pagekit::MakeOption(fraModel, "optHcModel2", "Halvik/Rovanek Stress Model", 480, 690, 5000);
  fraMaterial =
      pagekit::MakeFrame(Frame1, "fraMaterial", "Material Properties", 480, 1740, 6960, 2760);
  // Four rows of label and box; the first row holds one of two boxes in the same place.
  labelKh = pagekit::MakeLabel(fraMaterial, "labelKh", kTotalUnitWeight, 480, 420, 3840);
  txtHeadcutIndex = pagekit::MakeBox(fraMaterial, "txtHeadcutIndex", 4560, 420, 1800);
  // Lies exactly over txtHeadcutIndex. ModelFields makes just one of the two visible, so a change
  // there must keep them opposite. Each has its own model field, so switching the model back and
  // forth loses neither value.
  txtBulkDensity = pagekit::MakeBox(fraMaterial, "txtBulkDensity", 4560, 420, 1800);
  labelKd = pagekit::MakeLabel(fraMaterial, "labelKd", "Erodibility (Kd)  (ft/h)/(lb/ft^2)", 480,
                               1020, 3840);
  txtKd = pagekit::MakeBox(fraMaterial, "txtKd", 4560, 1020, 1800);
  labelShear = pagekit::MakeLabel(fraMaterial, "labelShear", "Undrained Shear Strength  (lb/ft^2)",
                                  480, 1620, 3840);
  txtUndrainedShear = pagekit::MakeBox(fraMaterial, "txtUndrainedShear", 4560, 1620, 1800);
  labelStress = pagekit::MakeLabel(fraMaterial, "labelStress", "Critical Shear Stress  (lb/ft^2)",
                                   480, 2220, 3840);
  txtCriticalShearStress =
      pagekit::MakeBox(fraMaterial, "txtCriticalShearStress", 4560, 2220, 1800);

  model_ = new QButtonGroup(this);
  // The ids 1 and 2 are stored as optHcModel and tested by ModelFields, where 2 selects the stress
  // model. Renumbering them would change the meaning of stored projects.
  model_->addButton(optHcModel1, 1);
  model_->addButton(optHcModel2, 2);

  SetTabOrder({optHcModel1, optHcModel2, txtHeadcutIndex, txtBulkDensity, txtKd, txtUndrainedShear,
               txtCriticalShearStress, cmdNext, cmdPrev, cmdHome, cmdHelp});

  // Every box of the page holds a number.
  auto bind = [this](QLineEdit* box, std::string deck::Properties::*field) {
    gui::NumberBox(box);
    // The member pointer is captured by value because bind's parameter ends with the call, while
    // the connection lasts as long as the box.
    connect(box, &QLineEdit::textChanged, this, [this, field](const QString& t) {
      if (!syncing_) form().*field = gui::ToModel(t);
    });
  };
  bind(txtHeadcutIndex, &deck::Properties::txtHeadcutIndex);
  bind(txtBulkDensity, &deck::Properties::txtBulkDensity);
  bind(txtKd, &deck::Properties::txtKd);
  bind(txtUndrainedShear, &deck::Properties::txtUndrainedShear);
  bind(txtCriticalShearStress, &deck::Properties::txtCriticalShearStress);
  connect(model_, &QButtonGroup::idClicked, this, [this](int id) {
    form().optHcModel = static_cast<int16_t>(id);
    // The click changes only which fields apply, so the texts need no sync.
    ApplyModelSwitch();
  });
  // Fills in the values only; the field switch follows in showEvent, before the page is seen.
  SyncFromModel();
}

deck::Properties& PropertiesPage::form() {
  return platform().project().Properties;
}

void PropertiesPage::SyncFromModel() {
  syncing_ = true;
  const auto& f = form();
  pagekit::ShowText(txtHeadcutIndex, f.txtHeadcutIndex);
  pagekit::ShowText(txtBulkDensity, f.txtBulkDensity);
  pagekit::ShowText(txtKd, f.txtKd);
  pagekit::ShowText(txtUndrainedShear, f.txtUndrainedShear);
  pagekit::ShowText(txtCriticalShearStress, f.txtCriticalShearStress);
  // A value other than 1 or 2 matches no button of the group.
  pagekit::ShowChoice(model_, f.optHcModel);
  syncing_ = false;
}

void PropertiesPage::ApplyModelSwitch() {
  const pagekit::ControlViews views = ModelFields(form().optHcModel);
  for (const auto& [name, view] : views) {
    // The map keys must equal the object names given in the constructor. A name without a widget
    // is skipped silently, so a misspelt key shows up only as a field that does not switch.
    if (auto* w = findChild<QWidget*>(QString::fromLatin1(name.c_str())))
      pagekit::ApplyView(w, view);
  }
}

// The model can have changed while the page was hidden, so both values and visibility are renewed
// before the base class handles the event.
void PropertiesPage::showEvent(QShowEvent* e) {
  SyncFromModel();
  ApplyModelSwitch();
  pagekit::InputPage::showEvent(e);
}

// Applies the switch again for a page that is activated without being shown anew; the texts are
// not reread here.
void PropertiesPage::Activated() {
  ApplyModelSwitch();
}

const char* PropertiesPage::FormName() {
  return kForm;
}

namespace {
// Registers the page during static initialisation. The reset clears the Properties model, and an
// existing page picks that up the next time it is shown.
const gui::FormRegistration registration(
    kForm, {.create = [](gui::Platform& p) -> QWidget* { return new PropertiesPage(p); },
            .reset = [](gui::Platform& p) { p.project().Properties.reset(); }});
}  // namespace

}  // namespace orvane::inputdam
