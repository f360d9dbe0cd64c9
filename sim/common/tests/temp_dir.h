// The scratch folder of the shared test helpers, under the name some tests still use.
#pragma once

#include "testsupport/testsupport.h"

namespace orvane::simc::testing {

using TempDir = orvane::testing::TempDir;

}  // namespace orvane::simc::testing
