// How a page shows one control: whether it is visible, its caption and its place (twips inside
// its frame or page). Pure data: the pages' switches compute it, the pages apply it.
#pragma once

#include <map>
#include <optional>
#include <string>

namespace orvane::pagekit {

struct ControlView {
  bool visible = true;
  std::optional<std::string> caption;  // set where the switch sets the caption
  std::optional<double> left, top, width, height;
  bool operator==(const ControlView&) const = default;
};
using ControlViews = std::map<std::string, ControlView>;

}  // namespace orvane::pagekit
