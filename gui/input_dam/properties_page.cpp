#include "gui/input_dam/properties_page.h"

#include <QButtonGroup>
#include <QPushButton>

#include "gui/input_dam/widgets.h"
#include "gui/platform/platform.h"

namespace orvane::inputdam {

namespace {

constexpr const char* kForm = "Properties";

const PageSpec kSpec{.form = kForm,
                     .caption = "Model Properties",
                     .helpTopic = "html\\ModelProperties.htm",
                     .homeUnloads = false,
                     .homeCaption = "&Home Screen"};

}  // namespace

PropertiesPage::PropertiesPage(gui::Platform& platform, QWidget* parent)
    : InputPage(platform, kSpec, parent) {
  Frame1 = MakeFrame(this, "Frame1", "", 240, 240, 7920, 4800);
  fraModel = MakeFrame(Frame1, "fraModel", "Headcut Model", 480, 360, 6960, 1140);
  optHcModel1 = MakeOption(fraModel, "optHcModel1", "Tessar/Halvik Energy Model", 480, 330, 5000);
  optHcModel2 = MakeOption(fraModel, "optHcModel2", "Halvik/Rovanek Stress Model", 480, 690, 5000);
  fraMaterial = MakeFrame(Frame1, "fraMaterial", "Material Properties", 480, 1740, 6960, 2760);
  // Four rows of label and box; the first row holds one of two boxes in the same place.
  labelKh = MakeLabel(fraMaterial, "labelKh", kTotalUnitWeight, 480, 420, 3840);
  txtHeadcutIndex = MakeBox(fraMaterial, "txtHeadcutIndex", 4560, 420, 1800);
  txtBulkDensity = MakeBox(fraMaterial, "txtBulkDensity", 4560, 420, 1800);
  labelKd =
      MakeLabel(fraMaterial, "labelKd", "Erodibility (Kd)  (ft/h)/(lb/ft^2)", 480, 1020, 3840);
  txtKd = MakeBox(fraMaterial, "txtKd", 4560, 1020, 1800);
  labelShear =
      MakeLabel(fraMaterial, "labelShear", "Undrained Shear Strength  (lb/ft^2)", 480, 1620, 3840);
  txtUndrainedShear = MakeBox(fraMaterial, "txtUndrainedShear", 4560, 1620, 1800);
  labelStress =
      MakeLabel(fraMaterial, "labelStress", "Critical Shear Stress  (lb/ft^2)", 480, 2220, 3840);
  txtCriticalShearStress = MakeBox(fraMaterial, "txtCriticalShearStress", 4560, 2220, 1800);

  model_ = new QButtonGroup(this);
  model_->addButton(optHcModel1, 1);
  model_->addButton(optHcModel2, 2);

  SetTabOrder({optHcModel1, optHcModel2, txtHeadcutIndex, txtBulkDensity, txtKd, txtUndrainedShear,
               txtCriticalShearStress, cmdNext, cmdPrev, cmdHome, cmdHelp});

  auto bind = [this](QLineEdit* box, std::string deck::Properties::*field) {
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
    ApplyModelSwitch();
  });
  SyncFromModel();
}

deck::Properties& PropertiesPage::form() {
  return platform().project().Properties;
}

void PropertiesPage::SyncFromModel() {
  syncing_ = true;
  const auto& f = form();
  ShowText(txtHeadcutIndex, f.txtHeadcutIndex);
  ShowText(txtBulkDensity, f.txtBulkDensity);
  ShowText(txtKd, f.txtKd);
  ShowText(txtUndrainedShear, f.txtUndrainedShear);
  ShowText(txtCriticalShearStress, f.txtCriticalShearStress);
  ShowChoice(model_, f.optHcModel);
  syncing_ = false;
}

void PropertiesPage::ApplyModelSwitch() {
  const ControlViews views = ModelFields(form().optHcModel);
  for (const auto& [name, view] : views) {
    if (auto* w = findChild<QWidget*>(QString::fromLatin1(name.c_str()))) ApplyView(w, view);
  }
}

void PropertiesPage::showEvent(QShowEvent* e) {
  SyncFromModel();
  ApplyModelSwitch();
  InputPage::showEvent(e);
}

void PropertiesPage::Activated() {
  ApplyModelSwitch();
}

const char* PropertiesPage::FormName() {
  return kForm;
}

namespace {
const gui::FormRegistration registration(
    kForm, {.create = [](gui::Platform& p) -> QWidget* { return new PropertiesPage(p); },
            .reset = [](gui::Platform& p) { p.project().Properties.reset(); }});
}  // namespace

}  // namespace orvane::inputdam
