// The field switch of the dam surface page and the model switch of the properties page.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>

#include "deck/control_deck.h"
#include "gui/input_dam/page_switches.h"

namespace orvane::inputdam {
namespace {

using Info = deck::frmProjectInformation;

// Equality on this set catches an extra control as well as a lacking one, but a hidden entry and
// an absent one look the same here.
std::set<std::string> VisibleOf(const pagekit::ControlViews& v) {
  std::set<std::string> out;
  for (const auto& [name, view] : v)
    if (view.visible) out.insert(name);
  return out;
}

// The rating picks one group of fields and the protection another; each expected page is the union
// of those two with the constant controls.
TEST(DamSurfaceSwitch, VisibleControlsAndCaptions) {
  const std::set<std::string> always = {
      "lblUpSlope",   "txtUpSlope",  "lblCrestWidth", "txtCrestWidth", "lblDownSlope",
      "txtDownSlope", "fraUpstream", "fraCrest",      "fraDownstream", "fraProfile"};
  const std::set<std::string> earth = {
      "lblDownVCF", "txtDownVCF",      "lblDownCode",     "txtDownCode", "lblPI",
      "txtDownPI",  "lblDownDiameter", "txtDownDiameter", "lblDownRCI",  "txtDownRCI"};
  const std::set<std::string> riprap = {"lblRiprapD50", "txtRiprapD50", "lblRiprapP", "txtRiprapP",
                                        "lblRiprapU",   "txtRiprapU",   "lblRiprapT", "txtRiprapT"};
  // The earth group holds this pair too: one box serves both faces, and only its caption tells a
  // retardance from a Manning's n.
  const std::set<std::string> bare = {"lblDownRCI", "txtDownRCI"};
  const std::set<std::string> coeff = {"lblCoeff", "txtCoeff"};
  const std::set<std::string> retard = {"lblUpRCI", "txtUpRCI", "lblCrestRCI", "txtCrestRCI"};
  struct Case {
    Info::Rating rating;
    Info::Protection protection;
    const std::set<std::string>* rating_fields;
    const std::set<std::string>* face;
    const char* downRciCaption;  // null when the switch leaves it
  };
  const Case cases[] = {
      {Info::Rating::optUser, Info::Protection::optEarth, &coeff, &earth, kRetardance},
      {Info::Rating::optUser, Info::Protection::optRipRap, &coeff, &riprap, nullptr},
      {Info::Rating::optUser, Info::Protection::optBare, &coeff, &bare, kManningsN},
      {Info::Rating::optSimple, Info::Protection::optEarth, &retard, &earth, kRetardance},
      {Info::Rating::optSimple, Info::Protection::optRipRap, &retard, &riprap, nullptr},
      {Info::Rating::optSimple, Info::Protection::optBare, &retard, &bare, kManningsN},
      // No rating selected (a detailed file) shows the retardance fields.
      {Info::Rating::NoneSelected, Info::Protection::optBare, &retard, &bare, kManningsN},
  };
  for (const Case& k : cases) {
    Info info;
    info.rating = k.rating;
    info.protection = k.protection;
    const pagekit::ControlViews v = DamSurfaceFields(info);
    // Starts afresh for each case so that groups do not add up. A user rating on a bare face wants
    // 10 + 2 + 2 = 14 names, a simple one on earth 10 + 4 + 10 = 24.
    std::set<std::string> want = always;
    want.insert(k.rating_fields->begin(), k.rating_fields->end());
    want.insert(k.face->begin(), k.face->end());
    const std::string where = std::to_string(static_cast<int>(k.rating)) + "/" +
                              std::to_string(static_cast<int>(k.protection));
    EXPECT_EQ(VisibleOf(v), want) << where;
    // Looking up with at needs an entry, so these two must be present and marked hidden, which the
    // set of visible names cannot prove.
    EXPECT_FALSE(v.at("txtCSS").visible) << where;
    EXPECT_FALSE(v.at("fraCrossSection").visible) << where;
    if (k.downRciCaption) {
      EXPECT_EQ(v.at("lblDownRCI").caption, k.downRciCaption) << where;
    }
    if (k.rating_fields == &retard) {
      EXPECT_EQ(v.at("lblUpRCI").caption, "Retardance Curve Index         (or Manning's n)");
      EXPECT_EQ(v.at("lblCrestRCI").caption, v.at("lblUpRCI").caption);
    }
    // The frames keep their places for every protection: the downstream one ends at 2160 + 1455 =
    // 3615, 105 twips above the profile frame.
    EXPECT_EQ(v.at("fraDownstream").top, 2160);
    EXPECT_EQ(v.at("fraDownstream").height, 1455);
    EXPECT_EQ(v.at("fraProfile").top, 3720);
  }
  // Three rows of pairs at 240, 600 and 960 twips, boxes at 1920 and 6000.
  const pagekit::ControlViews v = DamSurfaceFields(Info());
  // Earth and riprap boxes share spots, txtDownVCF and txtRiprapD50 both at 1920, 240, so the two
  // groups must not be visible together. One Info is enough here because hidden controls carry
  // their positions too.
  const std::pair<const char*, std::pair<double, double>> places[] = {
      {"txtDownVCF", {1920, 240}},      {"txtDownCode", {6000, 240}},  {"txtDownPI", {1920, 600}},
      {"txtDownDiameter", {6000, 600}}, {"txtDownSlope", {1920, 960}}, {"txtDownRCI", {6000, 960}},
      {"txtRiprapD50", {1920, 240}},    {"txtRiprapP", {6000, 240}},   {"txtRiprapU", {1920, 600}},
      {"txtRiprapT", {6000, 600}}};
  for (const auto& [box, at] : places) {
    EXPECT_EQ(v.at(box).left, at.first) << box;
    EXPECT_EQ(v.at(box).top, at.second) << box;
    // Skipping the three letters of "txt" gives the label's name, txtDownCode to lblDownCode; a
    // name without an entry falls back to lblPI, the label of txtDownPI.
    const std::string label = v.count(std::string("lbl") + (box + 3))
                                  ? std::string("lbl") + (box + 3)
                                  : std::string("lblPI");
    EXPECT_LT(*v.at(label).left + *v.at(label).width, at.first) << label;
  }
}

// labelKh stands beside txtBulkDensity in model 2 and beside txtHeadcutIndex in models 1 and 0, so
// its caption has to change together with the box.
TEST(ModelSwitch, BoxesAndCaptionOfEachModel) {
  const pagekit::ControlViews two = ModelFields(2);
  EXPECT_EQ(VisibleOf(two),
            (std::set<std::string>{"labelKh", "txtBulkDensity", "labelKd", "txtKd", "labelShear",
                                   "txtUndrainedShear", "labelStress", "txtCriticalShearStress"}));
  EXPECT_EQ(two.at("labelKh").caption, "Total Unit Weight (lb/ft^3)");
  for (int16_t model : {1, 0}) {
    const pagekit::ControlViews one = ModelFields(model);
    EXPECT_EQ(VisibleOf(one),
              (std::set<std::string>{"labelKh", "txtHeadcutIndex", "labelKd", "txtKd",
                                     "labelStress", "txtCriticalShearStress"}));
    EXPECT_EQ(one.at("labelKh").caption, "Adv Coef. (ft/h)/(ft/s^1/3)");
  }
}

// The box breaks lines with LF, the model with CR LF. A lone CR becomes LF in the box, so the way
// back cannot restore it.
TEST(Comments, LineBreaksBetweenModelAndBox) {
  EXPECT_EQ(CommentsToBox("one\r\ntwo\r\n"), "one\ntwo\n");
  EXPECT_EQ(CommentsToModel("one\ntwo\n"), "one\r\ntwo\r\n");
  EXPECT_EQ(CommentsToModel(CommentsToBox("a\r\n\r\nb")), "a\r\n\r\nb");
  EXPECT_EQ(CommentsToBox("lone\rcr"), "lone\ncr");
}

}  // namespace
}  // namespace orvane::inputdam

namespace orvane::inputdam {
namespace {

TEST(CrestProfile, PointsUpToTheFirstGapAreWritten) {
  deck::Project p;
  auto& g = p.frmDamSurface.grdTable;
  // Column 4 stays empty, which puts the point of column 5 behind a gap. Row 2 is the same
  // throughout, so row 1 tells the points apart: 300 is the last before the gap, 500 the one
  // after.
  for (int c : {1, 2, 3, 5}) {
    g.Set(1, c, std::to_string(c * 100));
    g.Set(2, c, "125.0");
  }
  deck::RecordingUi ui;
  ASSERT_TRUE(deck::BuildControlDeck(p, "/tmp/crest.OVC", ui, deck::ListingPlaceholder::Skip));
  const std::string& deck = p.ControlDeckText;
  const std::size_t at = deck.find("CRESTPRFL");
  ASSERT_NE(at, std::string::npos);
  // Searching from the card on skips the ENDTABLE of any earlier table; the slice stops before
  // that word, so its line adds no newline to the count.
  const std::size_t end = deck.find("ENDTABLE", at);
  const std::string table = deck.substr(at, end - at);
  EXPECT_NE(table.find("300"), std::string::npos);
  EXPECT_EQ(table.find("500"), std::string::npos);
  EXPECT_EQ(std::count(table.begin(), table.end(), '\n'), 4);  // the card and three points
}

}  // namespace
}  // namespace orvane::inputdam
