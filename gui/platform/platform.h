// The platform layer as one object: the shared state, the UI port, the form registry, the
// window list, the file dialogs and the settings, plus the frame once it exists. The program
// makes one in main(); a test makes a TestPlatform (gui/platform/testing.h). Windows receive it
// from their factory and reach everything through it.
#pragma once

#include <QPointer>
#include <memory>

#include "gui/core/app_state.h"
#include "gui/platform/file_dialogs.h"
#include "gui/platform/forms.h"
#include "gui/platform/ui.h"
#include "gui/platform/window_list.h"

#include <QMainWindow>

namespace orvane::gui {

class Platform {
 public:
  // Binds state.ui and state.settings to this platform's UI and settings until destroyed.
  Platform(core::AppState& state, std::unique_ptr<core::SettingsStore> settings,
           std::unique_ptr<FileDialogs> dialogs);
  virtual ~Platform();
  Platform(const Platform&) = delete;
  Platform& operator=(const Platform&) = delete;

  // The platform in use (the last one made and not yet destroyed); null before.
  static Platform* Current();

  core::AppState& state() { return state_; }
  deck::Project& project() { return state_.project; }
  QtUi& ui() { return ui_; }
  FormRegistry& forms() { return forms_; }
  // The register of open screens and their Windows menus.
  WindowList& windows() { return windows_; }
  FileDialogs& dialogs() { return *dialogs_; }
  core::SettingsStore& settings() { return *settings_; }

  // The frame window and its MDI area (the form registry's children go there).
  void SetFrame(QMainWindow* frame, QMdiArea* area);
  QMainWindow* frame() const { return frame_; }

 private:
  core::AppState& state_;
  std::unique_ptr<core::SettingsStore> settings_;
  std::unique_ptr<FileDialogs> dialogs_;
  QtUi ui_;
  FormRegistry forms_;
  WindowList windows_;
  QPointer<QMainWindow> frame_;
  Platform* previous_ = nullptr;
};

}  // namespace orvane::gui
