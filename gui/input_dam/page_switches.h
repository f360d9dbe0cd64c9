// What the pages with switched fields show, as pure functions of the models: per control
// name, whether it is visible, its caption and its place (twips inside its frame or page).
// The windows only apply them, on activation and on the option clicks; hidden boxes keep
// their text.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>

#include "deck/models.h"
#include "gui/pagekit/control_view.h"

namespace orvane::inputdam {

// The dam surface page's field switch, from the rating option and the slope protection of
// the project information page. Covers every label, box and frame of the page.
pagekit::ControlViews DamSurfaceFields(const deck::frmProjectInformation& info);

// The model properties page's model switch, from the selected element of optHcModel.
pagekit::ControlViews ModelFields(int16_t optHcModel);

// Captions the switches use.
inline constexpr const char* kRetardanceOrN = "Retardance Curve Index         (or Manning's n)";
inline constexpr const char* kRetardance = "Retardance Curve Index";
inline constexpr const char* kManningsN = "     Manning's n";
inline constexpr const char* kTotalUnitWeight = "Total Unit Weight (lb/ft^3)";
inline constexpr const char* kAdvanceCoefficient = "Adv Coef. (ft/h)/(ft/s^1/3)";

// Comment text between the model (lines separated by CR LF) and a text box (LF).
std::string CommentsToBox(const std::string& model);
std::string CommentsToModel(const std::string& box);

}  // namespace orvane::inputdam
