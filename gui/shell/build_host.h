// The windows' part of a build and of the Run menu commands: the home screen's Save As, the
// repaints while children run (with the user's input held off), the home screen, the summary
// table and the refresh of the open result windows through the form registry.
#pragma once

#include <QObject>
#include <string>

#include "gui/shell/builder/build_pipeline.h"
#include "gui/shell/builder/run_commands.h"

namespace orvane::gui {

class Platform;
class HomeScreen;

// While it lives, the program takes no mouse, key or close input except in a modal window
// (a message box shown by the build); painting goes on.
class InputBlocker : public QObject {
 public:
  InputBlocker();
  ~InputBlocker() override;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
};

class BuildHost : public build::CommandHost, public build::BuildWindows {
 public:
  BuildHost(Platform& platform, HomeScreen& home);

  // CommandHost.
  core::SaveEnd SaveAs() override;
  bool Build(bool showProgress) override;
  void ShowHome() override;
  void ShowSummaryTable() override;
  void SetHomeCaption(const std::string& caption) override;
  void PendingEvents() override;
  bool CommitInput() override;
  bool MayReplaceInput() override;
  bool TakeChangeOnDisk() override;
  bool OpenField(const run::CheckerList& field) override;
  bool OpenTableGap(const deck::TableGap& gap) override;
  run::CheckerList RefusedField() override { return refused_; }

  // BuildWindows.
  void HomeToBack() override;
  void RunRegistered(int index) override;
  void RunListReloaded() override;
  void RunRefused(const run::CheckerList& field) override { refused_ = field; }

 private:
  Platform& platform_;
  HomeScreen& home_;
  run::CheckerList refused_;  // the field that stopped the last build
};

}  // namespace orvane::gui
