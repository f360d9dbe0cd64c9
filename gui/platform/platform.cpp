/*
 * Lends the shared state this platform's UI and settings and keeps the pointer behind
 * Platform::Current. Platforms nest like a stack, so they are to be destroyed in reverse order of
 * making.
 */
#include "gui/platform/platform.h"

#include <QMainWindow>

namespace orvane::gui {

namespace {
Platform*& CurrentSlot() {
  static Platform* current = nullptr;
  return current;
}
}  // namespace

Platform::Platform(core::AppState& state, std::unique_ptr<core::SettingsStore> settings,
                   std::unique_ptr<FileDialogs> dialogs)
    : state_(state),
      settings_(std::move(settings)),
      dialogs_(std::move(dialogs)),
      ui_(*this),
      forms_(*this),
      windows_(*this) {
  state_.ui = &ui_;
  state_.settings = settings_.get();
  previous_ = CurrentSlot();
  CurrentSlot() = this;
}

Platform::~Platform() {
  state_.ui = &state_.recordingUi;
  state_.settings = &state_.memorySettings;
  if (CurrentSlot() == this) CurrentSlot() = previous_;
}

Platform* Platform::Current() {
  return CurrentSlot();
}

void Platform::SetFrame(QMainWindow* frame, QMdiArea* area) {
  frame_ = frame;
  forms_.SetArea(area);
}

}  // namespace orvane::gui
