#include "gui/shell/build_host.h"

#include <QApplication>
#include <QCoreApplication>
#include <QEvent>
#include <QMdiSubWindow>
#include <QWidget>

#include "gui/core/result_windows.h"
#include "gui/error_table/finding_page.h"
#include "gui/platform/forms.h"
#include "gui/platform/input_gate.h"
#include "gui/platform/platform.h"
#include "gui/platform/program_folder.h"
#include "gui/platform/text.h"
#include "gui/platform/window_list.h"
#include "gui/shell/home.h"

namespace orvane::gui {

InputBlocker::InputBlocker() {
  if (qApp != nullptr) qApp->installEventFilter(this);
}

InputBlocker::~InputBlocker() {
  if (qApp != nullptr) qApp->removeEventFilter(this);
}

bool InputBlocker::eventFilter(QObject* watched, QEvent* event) {
  switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::Wheel:
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::Shortcut:
    case QEvent::ShortcutOverride:
    case QEvent::ContextMenu:
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
    case QEvent::Drop:
    case QEvent::Close:
      break;
    default:
      return false;
  }
  auto* widget = qobject_cast<QWidget*>(watched);
  if (widget == nullptr) return false;  // the widgets get the event next, and are filtered then
  const QWidget* modal = QApplication::activeModalWidget();
  if (modal != nullptr && widget->window() == modal) return false;
  if (event->type() == QEvent::Close) event->ignore();
  return true;
}

BuildHost::BuildHost(Platform& platform, HomeScreen& home) : platform_(platform), home_(home) {}

// The pages' input gate: the value being edited is checked and handed to the models.
bool BuildHost::CommitInput() {
  return PassInputGate(platform_);
}

core::SaveEnd BuildHost::SaveAs() {
  return home_.SaveAs();
}

bool BuildHost::MayReplaceInput() {
  return home_.AskToSaveBeforeConverting();
}

bool BuildHost::TakeChangeOnDisk() {
  return home_.TakeChangeOnDisk();
}

bool BuildHost::OpenField(const run::CheckerList& field) {
  const run::FindingTarget target = FindingTargetOf(platform_, field, 1);
  return target.outcome == run::FindingTarget::Outcome::Show && ShowFindingPage(platform_, target);
}

bool BuildHost::OpenTableGap(const deck::TableGap& gap) {
  return ShowTableGap(platform_, gap);
}

bool BuildHost::Build(bool showProgress) {
  refused_ = {};
  build::BuildSetup setup;
  setup.programFolder = ProgramFolder().string();
  setup.windows = this;
  const bool built = build::BuildMyFiles(platform_.state(), setup, showProgress);
  // Once the run's outputs are all written (or removed by a build that stopped), every window
  // showing outputs reads them again in place.
  ReadRunOutputsAgain(platform_.forms());
  return built;
}

void BuildHost::ShowHome() {
  ShowWithKeys(platform_, "frmOrvane");
}

void BuildHost::ShowSummaryTable() {
  ShowWithKeys(platform_, "frmSummaryTable");
}

void BuildHost::SetHomeCaption(const std::string& caption) {
  home_.setWindowTitle(MessageText(caption));
}

void BuildHost::PendingEvents() {
  QCoreApplication::processEvents();
}

void BuildHost::HomeToBack() {
  if (QMdiSubWindow* sub = platform_.forms().SubWindow("frmOrvane")) {
    sub->lower();
    sub->show();
  }
  home_.show();
}

void BuildHost::RunRegistered(int index) {
  // The run table selects the run; a re-run of the run whose outputs are open keeps them open
  // (the windows read them again when the build ends).
  if (auto* table =
          dynamic_cast<core::SummaryTableRefresh*>(platform_.forms().Find("frmSummaryTable")))
    table->ModifyTable(static_cast<int16_t>(index));
}

void BuildHost::RunListReloaded() {
  if (auto* table =
          dynamic_cast<core::SummaryTableRefresh*>(platform_.forms().Find("frmSummaryTable")))
    table->Redisplay();
}

}  // namespace orvane::gui
