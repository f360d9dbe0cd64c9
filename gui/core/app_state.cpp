#include "gui/core/app_state.h"

namespace orvane::shell {

AppState& App() {
  static AppState state;
  return state;
}

}  // namespace orvane::shell
