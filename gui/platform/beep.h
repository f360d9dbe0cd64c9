// The beeper: a short sound for refused input.
#pragma once

#include <functional>

namespace orvane::gui {

void Beep();
// Tests replace the sound (an empty function restores it).
void SetBeepHook(std::function<void()> hook);

}  // namespace orvane::gui
