/*
 * Fills the shared AppState at start-up and puts part of it back before another project's input
 * comes in. InitializeGlobals loads the field titles of both summary tables through one helper,
 * which reports trouble through s.ui, so s.ui must be set before the call. One caption table
 * serves both InputScreenTitle and InitScreenNames, which keeps the two in agreement.
 * UnloadInputForms works later on the same state and leaves the titles and screen tables alone.
 */
#include "gui/core/startup.h"

#include "exchange/text_input.h"
#include "gui/core/file_io.h"
#include "gui/core/list_input.h"

namespace orvane::core {

std::optional<std::vector<std::string>> ReadTitleFile(const std::filesystem::path& path) {
  std::optional<std::string> text = exchange::ReadTextFile(path);
  if (!text) return std::nullopt;
  std::vector<std::string> items;
  ListInputReader in(*text);
  while (!in.AtEnd()) items.push_back(in.NextItem());
  return items;
}

namespace {

// Names and count are cleared before the file is read, so a failed read leaves count 0 and no
// titles from an earlier load. FieldRanges takes a count of 0 as no limit from titles and allows
// all kSummaryFieldSlots fields.
void LoadTitles(AppState& s, const std::filesystem::path& programFolder, const char* file,
                int table) {
  auto& names = s.SummaryFieldNames[table];
  names.fill("");
  s.SummaryFieldNameCounts[table] = 0;
  const std::filesystem::path path = programFolder / file;
  std::optional<std::vector<std::string>> items = ReadTitleFile(path);
  if (!items) {
    s.ui->MessageBox("The summary field titles file " + path.string() +
                         " could not be read; its summary table has no field titles.",
                     "Error Message", deck::MsgIcon::Exclamation);
    return;
  }
  // The copy below indexes names without a check, so the list must be cut first. The message is
  // built before the cut because it reports the full size: 45 items are reported as 45, then 41
  // are kept.
  if (items->size() > static_cast<std::size_t>(kSummaryFieldSlots)) {
    s.ui->MessageBox("The summary field titles file " + path.string() + " holds " +
                         std::to_string(items->size()) + " titles; only the first " +
                         std::to_string(kSummaryFieldSlots) + " are used.",
                     "Error Message", deck::MsgIcon::Exclamation);
    items->resize(kSummaryFieldSlots);
  }
  for (std::size_t k = 0; k < items->size(); ++k) names[k] = (*items)[k];
  s.SummaryFieldNameCounts[table] = static_cast<int16_t>(items->size());
}

}  // namespace

void InitializeGlobals(AppState& s, const std::filesystem::path& programFolder) {
  s.ChildFormWidth = 8450;
  s.ChildFormHeight = 6600;
  LoadTitles(s, programFolder, kDamTitleFile, 0);
  LoadTitles(s, programFolder, kSpillwayTitleFile, 1);
  for (auto& shown : s.SummaryFieldShown) shown.fill(false);
  s.ErrorTableHeadings = {
      "Number",      "Error or Warning", "Error/Warning Code", "Error/Warning Message",
      "Screen Name", "Tab Number",       "Current Value(s)"};
  InitScreenNames(s);
  s.CurrentInputScreen = 7;
  s.project.ResetStartupValues();
  // Comes after ResetStartupValues, so these values are the ones that stand. Counting starts at 1;
  // record 0 of each spillway is not touched here.
  for (auto& spillway : s.project.MaterialRecords)
    for (int m = 1; m < deck::kMaterialRecords; ++m) {
      deck::MaterialRecord& r = spillway[m];
      for (deck::DistributionRecord& d : r.Props) d.Kind = 0;
      r.PercentClayGiven = true;
      r.DetachmentRateGiven = false;
    }
}

namespace {
// The input screens by number, named as their windows are captioned: the error table names the
// screen that a double click on a finding opens.
constexpr const char* kScreenTitles[kInputScreens] = {"Project Information",
                                                      "Model Properties",
                                                      "Dam Surface Description",
                                                      "Structure Table",
                                                      "Hydrograph Data Table",
                                                      "Principal Spillway Type",
                                                      "Principal Spillway Conduit",
                                                      "Tailwater Rating Table",
                                                      "Auxiliary Spillways",
                                                      "Auxiliary Spillway Properties",
                                                      "Auxiliary Spillway Rating Table",
                                                      "Home Screen"};
}  // namespace

std::string InputScreenTitle(int k) {
  if (k < 1 || k > kInputScreens) return "";
  // Screens count from 1 and the table from 0: k = 12 reads element 11, "Home Screen", while 0 and
  // 13 have already returned empty.
  return kScreenTitles[k - 1];
}

void InitScreenNames(AppState& s) {
  // Must keep the order of kScreenTitles, since both are read with the same index. An entry left
  // out would be a null pointer, which must not be assigned to a string.
  static constexpr const char* kForms[kInputScreens] = {
      "frmProjectInformation", "Properties",        "frmDamSurface",
      "frmStructureTable",     "frmHydrographData", "frmPSType",
      "frmPSConduit",          "frmPSRatingTable",  "frmAuxSpillways",
      "frmAuxSpillwayProfile", "frmAuxRatingTable", "frmOrvane"};
  // Slot 0 stays blank so that a screen number indexes these arrays directly.
  s.InputScreenForms[0].clear();
  s.InputScreenNames[0].clear();
  s.InputScreenOrder[0] = 0;
  for (int k = 1; k <= kInputScreens; ++k) {
    s.InputScreenForms[k] = kForms[k - 1];
    s.InputScreenNames[k] = kScreenTitles[k - 1];
    s.InputScreenOrder[k] = static_cast<int16_t>(k);
  }
}

void UnloadInputForms(AppState& s) {
  // The flag is held both in the state and in the UI; the two are set together before the first
  // unload and cleared together after the last.
  s.AppClosing = true;
  s.ui->SetAppClosing(true);
  s.ui->UnloadForm("frmProjectInformation");
  // Reset after the unload, so anything the form writes to its model while closing is discarded
  // too.
  s.project.frmProjectInformation.reset();
  s.ui->UnloadForm("frmHeadcut");
  s.project.frmHeadcut.reset();
  s.AppClosing = false;
  s.ui->SetAppClosing(false);

  deck::Project& p = s.project;
  // With no valid spillway selected, such as -1, no material count changes; otherwise the other
  // spillways keep theirs.
  if (p.CurrentSpillway >= 0 && p.CurrentSpillway < deck::kSpillways)
    p.MaterialCounts[p.CurrentSpillway] = 1;
  p.ProfileCount = 1;
  s.SpillwayOptionCode = "L";
  for (std::string& text : p.SpillwayDeckTexts) text.clear();
  p.ControlDeckText.clear();
}

}  // namespace orvane::core
