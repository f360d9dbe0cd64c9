/*
 * Empties the open project in memory: windows are unloaded first, then screen models, records and
 * deck texts are cleared. ClearProjectData can also run alone, leaving the screen models,
 * AuxSpillwayCount and ControlDeckText as they are.
 */
#include "deck/project_reset.h"

namespace orvane::deck {

void ClearProjectData(Project& p) {
  for (AuxSpillwayRecord& rec : p.AuxSpillwayRecords) rec = AuxSpillwayRecord();
  p.MaterialRecords.Clear();
  p.ResetStartupValues();
  for (std::string& deck : p.SpillwayDeckTexts) deck.clear();
  p.HydrographDeckText.clear();
}

void ResetProjectForms(Project& p, UiPort& ui) {
  // The flag stays set until the data is cleared too, not just during the unloads.
  ui.SetAppClosing(true);
  for (const char* form : kProjectForms) ui.UnloadForm(form);
  ui.UnloadProjectWindows();
  // Unloading a screen returns its model to the load-time defaults.
  p.ResetInputScreens();
  ClearProjectData(p);
  p.AuxSpillwayCount = 0;
  p.CurrentSpillway = 0;
  p.ControlDeckText.clear();
  ui.SetAppClosing(false);
}

void HideInputForms(UiPort& ui) {
  for (const char* form : kInputForms) ui.HideForm(form);
}

void ResetFormView(UiPort& ui, const std::string& form) {
  ui.ResetFormView(form);
}

void NavigationHook() {}

}  // namespace orvane::deck
