/*
 * The shared state is built at the first call of App().
 */
#include "gui/core/app_state.h"

namespace orvane::core {

AppState& App() {
  static AppState state;
  return state;
}

}  // namespace orvane::core
