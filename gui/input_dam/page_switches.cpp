/*
 * Computes, per control name, the visibility, captions and places for the pages whose fields
 * depend on a choice, and converts comment text between the model and a text box. DamSurfaceFields
 * and ModelFields build a fresh map from their argument and keep no state, so a page can apply the
 * result as often as it likes. Small helpers fill in the single views.
 */
#include "gui/input_dam/page_switches.h"

namespace orvane::inputdam {

namespace {

// Box and label of a pair in the downstream frame: three rows, left boxes at 1920 and right
// boxes at 6000 twips, each label left of its box.
constexpr double kRowTops[] = {240, 600, 960};
constexpr double kBoxWidth = 1215, kLabelWidth = 1800;

pagekit::ControlView Vis(bool visible, std::optional<std::string> caption = std::nullopt) {
  pagekit::ControlView v;
  v.visible = visible;
  v.caption = std::move(caption);
  return v;
}

pagekit::ControlView Place(bool visible, std::optional<double> left, std::optional<double> top,
                           std::optional<double> width, std::optional<double> height) {
  pagekit::ControlView v = Vis(visible);
  v.left = left;
  v.top = top;
  v.width = width;
  v.height = height;
  return v;
}

// The label ends 60 twips before its box: for a left box at 1920 it starts at 1920 - 1800 - 60 =
// 60 and ends at 1860. The row indexes kRowTops unchecked and must be 0 to 2.
void Pair(pagekit::ControlViews& v, const std::string& label, const std::string& box, int row,
          bool right, bool visible) {
  const double boxLeft = right ? 6000 : 1920;
  const double top = kRowTops[row];
  v[label] = Place(visible, boxLeft - kLabelWidth - 60, top, kLabelWidth, 285);
  v[box] = Place(visible, boxLeft, top, kBoxWidth, 285);
}

}  // namespace

pagekit::ControlViews DamSurfaceFields(const deck::frmProjectInformation& info) {
  using Rating = deck::frmProjectInformation::Rating;
  using Protection = deck::frmProjectInformation::Protection;
  // Every rating other than optUser, an unset one included, gets the curve index fields.
  const bool coeff = info.rating == Rating::optUser;
  const bool earth = info.protection == Protection::optEarth;
  const bool riprap = !earth && info.protection == Protection::optRipRap;
  // Bare soil is the fallback, so a protection that is neither earth nor riprap, such as none
  // chosen, shows the Manning's n box.
  const bool bare = !earth && !riprap;
  pagekit::ControlViews v;

  // Upstream and crest frames: the second pair at the right; txtCoeff shares the place of
  // txtCrestRCI.
  v["lblUpSlope"] = Vis(true);
  v["txtUpSlope"] = Vis(true);
  v["lblCrestWidth"] = Vis(true);
  v["txtCrestWidth"] = Vis(true);
  v["lblCoeff"] = Vis(coeff);
  v["txtCoeff"] = Vis(coeff);
  v["lblUpRCI"] = Vis(!coeff);
  v["txtUpRCI"] = Vis(!coeff);
  v["lblCrestRCI"] = Vis(!coeff);
  v["txtCrestRCI"] = Vis(!coeff);
  if (!coeff) {
    v["lblUpRCI"].caption = kRetardanceOrN;
    v["lblCrestRCI"].caption = kRetardanceOrN;
  }

  // Downstream frame.
  Pair(v, "lblDownVCF", "txtDownVCF", 0, false, earth);
  Pair(v, "lblDownCode", "txtDownCode", 0, true, earth);
  Pair(v, "lblPI", "txtDownPI", 1, false, earth);
  Pair(v, "lblDownDiameter", "txtDownDiameter", 1, true, earth);
  // The riprap pairs lie in the same places as the earth pairs of rows 0 and 1. At most one of the
  // two flags is true, so they are not shown on top of each other.
  Pair(v, "lblRiprapD50", "txtRiprapD50", 0, false, riprap);
  Pair(v, "lblRiprapP", "txtRiprapP", 0, true, riprap);
  Pair(v, "lblRiprapU", "txtRiprapU", 1, false, riprap);
  Pair(v, "lblRiprapT", "txtRiprapT", 1, true, riprap);
  Pair(v, "lblDownSlope", "txtDownSlope", 2, false, true);
  // One box serves two meanings, told apart by the caption set below; riprap hides it and needs no
  // caption.
  Pair(v, "lblDownRCI", "txtDownRCI", 2, true, !riprap);
  if (earth) v["lblDownRCI"].caption = kRetardance;
  if (bare) v["lblDownRCI"].caption = kManningsN;
  // The critical shear stress box is never shown.
  Pair(v, "lblCSS", "txtCSS", 1, true, false);

  v["fraUpstream"] = Vis(true);
  v["fraCrest"] = Vis(true);
  // The empty optionals give no value for left and width; only the top and height are set here.
  v["fraDownstream"] = Place(true, std::nullopt, 2160, std::nullopt, 1455);
  v["fraProfile"] = Place(true, std::nullopt, 3720, std::nullopt, std::nullopt);
  v["fraCrossSection"] = Vis(false);
  return v;
}

pagekit::ControlViews ModelFields(int16_t optHcModel) {
  // Any value but 2, also 0 for no choice, gives the headcut index layout.
  const bool stress = optHcModel == 2;
  pagekit::ControlViews v;
  v["labelKh"] = Vis(true, stress ? kTotalUnitWeight : kAdvanceCoefficient);
  v["txtBulkDensity"] = Vis(stress);
  v["txtHeadcutIndex"] = Vis(!stress);
  v["labelShear"] = Vis(stress);
  v["txtUndrainedShear"] = Vis(stress);
  v["labelKd"] = Vis(true);
  v["txtKd"] = Vis(true);
  v["labelStress"] = Vis(true);
  v["txtCriticalShearStress"] = Vis(true);
  return v;
}

std::string CommentsToBox(const std::string& model) {
  std::string out;
  out.reserve(model.size());
  for (std::size_t i = 0; i < model.size(); ++i) {
    if (model[i] == '\r') {
      out += '\n';
      // Takes CR LF as one line end, so "a\r\nb" becomes "a\nb". A lone CR also becomes a line
      // end, and the bounds check covers a CR as the last character.
      if (i + 1 < model.size() && model[i + 1] == '\n') ++i;
    } else {
      out += model[i];
    }
  }
  return out;
}

// Drops each CR and writes CR LF for each LF, so mixed line ends come out uniform: a lone CR in
// the model that went through CommentsToBox returns as CR LF.
std::string CommentsToModel(const std::string& box) {
  std::string out;
  // Allows for one added CR per 16 characters; this is only a starting capacity, and the string
  // grows if there are more lines.
  out.reserve(box.size() + box.size() / 16);
  for (char c : box) {
    if (c == '\n')
      out += "\r\n";
    else if (c != '\r')
      out += c;
  }
  return out;
}

}  // namespace orvane::inputdam
