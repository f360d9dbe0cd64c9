/*
 * Builds the project information page and keeps it in step with the project's
 * frmProjectInformation model in both directions. User edits are written to the model from signal
 * handlers, and SyncFromModel writes the model into the controls when the page is built and each
 * time it is shown. The syncing_ flag separates the two directions, so that filling the text boxes
 * is not taken for an edit. The rating and protection chosen here are the inputs of
 * DamSurfaceFields.
 */
#include "gui/input_dam/project_info_page.h"

#include <QButtonGroup>
#include <QPlainTextEdit>
#include <QPushButton>

#include "gui/input_dam/page_switches.h"
#include "gui/pagekit/widgets.h"
#include "gui/platform/platform.h"

namespace orvane::inputdam {

namespace {

constexpr const char* kForm = "frmProjectInformation";

const pagekit::PageSpec kSpec{
    .form = kForm, .caption = "Project Information", .helpTopic = "html\\ProjectInformation.htm"};

using Info = deck::frmProjectInformation;

}  // namespace

ProjectInfoPage::ProjectInfoPage(gui::Platform& platform, QWidget* parent)
    : pagekit::InputPage(platform, kSpec, parent) {
  Label1 = pagekit::MakeLabel(this, "Label1", "Project ID:", 360, 240, 1200);
  txtWatershedID = pagekit::MakeBox(this, "txtWatershedID", 1560, 240, 6480);
  // Qt cuts longer text to 50 characters in the box. The syncing_ check in the handler keeps such
  // a cut from reaching the model while the page is only being filled.
  txtWatershedID->setMaxLength(50);
  fraComments = pagekit::MakeFrame(this, "fraComments", "Comments", 240, 720, 7920, 4500);
  txtComments = new QPlainTextEdit(fraComments);
  txtComments->setObjectName("txtComments");
  gui::SetGeometryTwips(txtComments, 120, 300, 7680, 1860);
  gui::GuardLatin1(txtComments);
  // Tab moves to the next control, as in every other box; it types no tab into the comment.
  txtComments->setTabChangesFocus(true);

  // The option frames are children of fraComments, so their places count from its corner.
  // Protection and breach stand side by side: 120 + 3780 = 3900, and the breach frame starts at
  // 4020, leaving a gap of 120 twips.
  fraRating = pagekit::MakeFrame(fraComments, "fraRating", "Overtopping Rating Option", 120, 2280,
                                 7680, 900);
  optUser = pagekit::MakeOption(fraRating, "optUser", "User Specified Discharge Coefficient", 240,
                                270, 5000);
  optSimple = pagekit::MakeOption(fraRating, "optSimple", "Simple Dam Cross Section Template", 240,
                                  570, 5000);
  fraProtection = pagekit::MakeFrame(fraComments, "fraProtection", "Dam Slope Protection", 120,
                                     3270, 3780, 1140);
  optEarth = pagekit::MakeOption(fraProtection, "optEarth", "Earth (Vegetated) Downstream Slope",
                                 240, 270, 3400);
  optRipRap =
      pagekit::MakeOption(fraProtection, "optRipRap", "Riprap Downstream Slope", 240, 540, 3400);
  optBare =
      pagekit::MakeOption(fraProtection, "optBare", "Bare Soil Downstream Slope", 240, 810, 3400);
  fraBreach =
      pagekit::MakeFrame(fraComments, "fraBreach", "Dam Breach Analysis", 4020, 3270, 3780, 1140);
  optBreachAnalysis = pagekit::MakeOption(fraBreach, "optBreachAnalysis", "Perform Breach Analysis",
                                          240, 270, 3400);
  optNoBreachAnalysis =
      pagekit::MakeOption(fraBreach, "optNoBreachAnalysis", "No Breach Analysis", 240, 540, 3400);

  // The ids are the model's enum values, which lets the handlers cast them back and ShowChoice
  // select by the stored value. Each frame has its own group, so the three choices are
  // independent.
  rating_ = new QButtonGroup(this);
  rating_->addButton(optUser, static_cast<int>(Info::Rating::optUser));
  rating_->addButton(optSimple, static_cast<int>(Info::Rating::optSimple));
  protection_ = new QButtonGroup(this);
  protection_->addButton(optEarth, static_cast<int>(Info::Protection::optEarth));
  protection_->addButton(optRipRap, static_cast<int>(Info::Protection::optRipRap));
  protection_->addButton(optBare, static_cast<int>(Info::Protection::optBare));
  breach_ = new QButtonGroup(this);
  breach_->addButton(optBreachAnalysis, static_cast<int>(Info::Breach::optBreachAnalysis));
  breach_->addButton(optNoBreachAnalysis, static_cast<int>(Info::Breach::optNoBreachAnalysis));

  SetTabOrder({txtWatershedID, txtComments, optUser, optSimple, optEarth, optRipRap, optBare,
               optBreachAnalysis, optNoBreachAnalysis, cmdNext, cmdPrev, cmdHome, cmdHelp});

  // Every edit reaches the model at once.
  connect(txtWatershedID, &QLineEdit::textChanged, this, [this](const QString& t) {
    if (!syncing_) form().txtWatershedID = gui::ToModel(t);
  });
  connect(txtComments, &QPlainTextEdit::textChanged, this, [this] {
    // The box separates lines with LF and the model with CR LF, so the whole text is converted at
    // each change. The flag matters here because setPlainText also emits textChanged, and the
    // conversion could alter line ends the user never touched.
    if (!syncing_) form().txtComments = CommentsToModel(gui::ToModel(txtComments->toPlainText()));
  });
  // The option handlers need no syncing_ check, since idClicked is emitted for user clicks and not
  // when SyncFromModel sets a button.
  connect(rating_, &QButtonGroup::idClicked, this,
          [this](int id) { form().rating = static_cast<Info::Rating>(id); });
  connect(protection_, &QButtonGroup::idClicked, this,
          [this](int id) { form().protection = static_cast<Info::Protection>(id); });
  connect(breach_, &QButtonGroup::idClicked, this,
          [this](int id) { form().breach = static_cast<Info::Breach>(id); });
  SyncFromModel();
}

// Looks the model up through the platform at each call, so the page keeps no pointer to a project.
deck::frmProjectInformation& ProjectInfoPage::form() {
  return platform().project().frmProjectInformation;
}

void ProjectInfoPage::SyncFromModel() {
  syncing_ = true;
  const auto& f = form();
  pagekit::ShowText(txtWatershedID, f.txtWatershedID);
  const QString comments = gui::FromModel(CommentsToBox(f.txtComments));
  // setPlainText resets the cursor and the undo history, so it is called only when the text
  // differs.
  if (txtComments->toPlainText() != comments) txtComments->setPlainText(comments);
  pagekit::ShowChoice(rating_, static_cast<int>(f.rating));
  pagekit::ShowChoice(protection_, static_cast<int>(f.protection));
  pagekit::ShowChoice(breach_, static_cast<int>(f.breach));
  // Must be cleared on every way out; if a return were added above and left it set, later typing
  // would no longer reach the model.
  syncing_ = false;
}

void ProjectInfoPage::showEvent(QShowEvent* e) {
  // The parser fills the model while the page is hidden.
  SyncFromModel();
  pagekit::InputPage::showEvent(e);
}

void ProjectInfoPage::Activated() {
  platform().project().InputModified = true;
}

const char* ProjectInfoPage::FormName() {
  return kForm;
}

namespace {
// Registers the page during static initialisation. The reset touches only the model, and the
// controls follow at the next SyncFromModel.
const gui::FormRegistration registration(
    kForm, {.create = [](gui::Platform& p) -> QWidget* { return new ProjectInfoPage(p); },
            .reset = [](gui::Platform& p) { p.project().frmProjectInformation.reset(); }});
}  // namespace

}  // namespace orvane::inputdam
