// SendKeysInput: types a key string ({DOWN}, +{TAB}, ^(ac), {end}, ~) into the widget that
// has the keyboard focus. The key events are posted, so they arrive after the caller's
// handler returns, as typed keys would.
#pragma once

#include <QKeyEvent>
#include <memory>
#include <string>
#include <vector>

namespace orvane::gui {

// The key events (press and release per stroke and repeat) of a key string, in order.
std::vector<std::unique_ptr<QKeyEvent>> KeyEventsOf(const std::string& keys);

// Posts the key events to the focus widget (nothing when no widget has the focus). The flag
// has no effect; callers pass false.
void SendKeysInput(const std::string& keys, bool unused = false);

}  // namespace orvane::gui
