// The registrations of the dam and principal-spillway input pages.
#pragma once

namespace orvane::inputdam {

// True once the input pages and the bare pages registered themselves; a program or test that
// links the library plainly calls it so that the linker keeps every registration.
bool BarePagesRegistered();

}  // namespace orvane::inputdam
