/*
 * Turns a result field into its leading number through VbVal.
 */
#include "gui/graphs_shared/dam_files.h"

#include "deck/vbconv.h"

namespace orvane::graphs_shared {

double LeadingNumber(std::string_view field) {
  return deck::VbVal(field);
}

}  // namespace orvane::graphs_shared
