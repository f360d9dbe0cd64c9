/*
 * Moves fields between an available and a chosen list for each summary table, and carries the
 * choice to and from selection files and the shared state. Open and OpenFile fill the lists
 * through LoadSummaryFields, after which Insert, Remove and RemoveAll edit them and set the button
 * flags. Ok applies the choice before saving it, because the save writes from the shared state,
 * and takes it back when the write fails. Cancel puts back the summary order recorded by Open.
 * GraphChooser shares nothing with the lists: it keeps the fields being picked apart from those
 * last applied.
 */
#include "gui/summary/field_choice.h"

#include <algorithm>

#include "exchange/text_input.h"
#include "gui/core/file_io.h"
#include "gui/core/startup.h"
#include "gui/core/summary_file.h"

namespace orvane::summary {

namespace fs = std::filesystem;
using deck::MsgButtons;
using deck::MsgIcon;

// --- FieldList -------------------------------------------------------------------------------
void FieldList::Clear() {
  titles.clear();
  numbers.clear();
  highlighted.clear();
  current = -1;
}

// The three vectors are parallel and must change together. A position outside the list is moved to
// the nearest end, so count() appends.
void FieldList::InsertAt(int pos, std::string title, int16_t number) {
  pos = std::clamp(pos, 0, count());
  titles.insert(titles.begin() + pos, std::move(title));
  numbers.insert(numbers.begin() + pos, number);
  highlighted.insert(highlighted.begin() + pos, false);
  // Keeps current on the same entry: with current at 1, an insertion at 1 pushes that entry to 2
  // and current follows.
  if (current >= pos) ++current;
}

void FieldList::RemoveAt(int pos) {
  if (pos < 0 || pos >= count()) return;
  titles.erase(titles.begin() + pos);
  numbers.erase(numbers.begin() + pos);
  highlighted.erase(highlighted.begin() + pos);
  // Removing the current entry leaves none current until a caller highlights another. Removing
  // entry 1 while 3 is current makes it 2, which is still the same entry.
  if (current == pos)
    current = -1;
  else if (current > pos)
    --current;
}

void FieldList::HighlightOnly(int p) {
  // Clearing comes before the range check, so a position outside the list removes all highlighting
  // but leaves current alone.
  std::fill(highlighted.begin(), highlighted.end(), false);
  if (p < 0 || p >= count()) return;
  highlighted[static_cast<size_t>(p)] = true;
  current = p;
}

bool FieldList::Has(int16_t number) const {
  return std::find(numbers.begin(), numbers.end(), number) != numbers.end();
}

// --- FieldChoice -----------------------------------------------------------------------------
FieldChoice::FieldChoice(core::AppState& s, fs::path programFolder)
    : s_(s), programFolder_(std::move(programFolder)) {}

fs::path FieldChoice::ProjectFile() const {
  return fs::path(s_.ProjectDirectory) / core::kSummarySelectionFile;
}

int FieldChoice::Offered(int t) const {
  if (t == 1) return kSpillwayFieldTitles;
  return std::clamp<int>(s_.SummaryFieldNameCounts[0], 0, core::kSummaryFieldSlots);
}

void FieldChoice::Open() {
  // Must be taken before SetOrder runs below, since that overwrites the order Cancel has to
  // restore.
  orderAtOpen_ = s_.SummaryOrder;
  std::error_code ec;
  if (s_.ProjectDirectory.empty() || !fs::exists(ProjectFile(), ec)) {
    // No selection file: every field available, nothing chosen.
    for (auto& table : tables) {
      table.available.Clear();
      table.selected.Clear();
    }
    LoadAvailableFields(0);
    LoadAvailableFields(1);
    // Every stored value other than "1" is taken as "2".
    SetOrder(s_.settings->Get(core::kSummaryOrderSection, core::kSummaryOrderKey, "2") == "1"
                 ? "1"
                 : "2");
    for (int t = 0; t < core::kSummaryTables; ++t) UpdateTableEnabling(t);
    okEnabled = saveAsEnabled = false;
    return;
  }
  // Even when this fails it has filled both available lists, which SelectFields below needs for
  // its titles.
  if (!LoadSummaryFields(ProjectFile())) {
    // A damaged file was named when the project was opened, and the run table lists the
    // default fields since: the dialog offers the fields the table lists.
    okEnabled = saveAsEnabled = true;
    for (int t = 0; t < core::kSummaryTables; ++t) {
      const size_t ti = static_cast<size_t>(t);
      const int count = std::clamp<int>(s_.SummaryFieldCounts[ti], 0, core::kSummaryFieldSlots);
      SelectFields(t, std::vector<int16_t>(s_.SummarySelection[ti].begin(),
                                           s_.SummarySelection[ti].begin() + count));
      UpdateTableEnabling(t);
    }
  }
}

// Titles are appended, so the available list has to be empty beforehand; RemoveAll and OpenFile
// clear it first.
void FieldChoice::LoadAvailableFields(int t) {
  if (t == 1) s_.SummaryFieldNameCounts[1] = kSpillwayFieldTitles;
  const int want = Offered(t);
  const fs::path file = programFolder_ / (t == 0 ? core::kDamTitleFile : core::kSpillwayTitleFile);
  const auto items = core::ReadTitleFile(file);
  FieldList& a = tables[static_cast<size_t>(t)].available;
  const int have = items ? std::min<int>(want, static_cast<int>(items->size())) : 0;
  // The field number is the title's position in the file, so the list starts in ascending number
  // order. Remove depends on that order for its binary search.
  for (int i = 0; i < have; ++i) a.InsertAt(a.count(), (*items)[static_cast<size_t>(i)], i);
  if (!items) {
    s_.ui->MessageBox("The field title file " + file.string() + " cannot be read.", "Error Message",
                      MsgIcon::Exclamation);
  } else if (have < want) {
    s_.ui->MessageBox("The field title file " + file.string() + " holds " + std::to_string(have) +
                          " of the " + std::to_string(want) + " titles needed.",
                      "Error Message", MsgIcon::Exclamation);
  }
}

void FieldChoice::SetOrder(const std::string& order) {
  s_.SummaryOrder = order;
}

void FieldChoice::UpdateTableEnabling(int t) {
  FieldTable& tb = tables[static_cast<size_t>(t)];
  if (tb.selected.count() == 0) {
    tb.deleteEnabled = tb.clearEnabled = false;
    okEnabled = saveAsEnabled = false;
  } else {
    tb.deleteEnabled = tb.clearEnabled = true;
  }
  if (tb.available.count() > 0) {
    // Highlighting the first entry gives the next Insert something to move.
    tb.available.HighlightOnly(0);
    tb.transferEnabled = true;
  } else {
    tb.transferEnabled = false;
  }
}

void FieldChoice::SelectFields(int t, const std::vector<int16_t>& fields) {
  FieldTable& tb = tables[static_cast<size_t>(t)];
  for (const int16_t f : fields) {
    // Without its title (a title file shorter than the table) a field cannot be listed.
    const auto it = std::find(tb.available.numbers.begin(), tb.available.numbers.end(), f);
    // A chosen field leaves the available list, so a number that occurs twice is not found the
    // second time and is skipped: 4, 4, 7 selects 4 and 7. Fields beyond the slot limit are
    // skipped too and stay available.
    if (it == tb.available.numbers.end() || tb.selected.count() >= core::kSummaryFieldSlots)
      continue;
    const int p = static_cast<int>(it - tb.available.numbers.begin());
    std::string title = tb.available.titles[static_cast<size_t>(p)];
    tb.available.RemoveAt(p);
    tb.selected.InsertAt(tb.selected.count(), std::move(title), f);
  }
}

bool FieldChoice::LoadSummaryFields(const fs::path& path, std::string* damage) {
  LoadAvailableFields(0);
  LoadAvailableFields(1);
  const auto text = exchange::ReadTextFile(path);
  SetOrder(s_.settings->Get(core::kSummaryOrderSection, core::kSummaryOrderKey, "2") == "1" ? "1"
                                                                                            : "2");
  okEnabled = saveAsEnabled = true;
  // The summary table's own reading rule: a file whose structure does not hold gives nothing.
  std::array<int, core::kSummaryTables> ranges{};
  // A table with no offered count gets the full slot count as its range instead of 0.
  for (int t = 0; t < core::kSummaryTables; ++t)
    ranges[static_cast<size_t>(t)] = Offered(t) > 0 ? Offered(t) : core::kSummaryFieldSlots;
  const core::SummarySelectionRead read =
      text ? core::ReadSummarySelection(*text, ranges) : core::SummarySelectionRead{};
  const bool loaded = text && read.damage.empty();
  // For a file that could not be read this text is empty, which is how OpenFile tells that case
  // from a damaged file.
  if (!loaded && damage) *damage = read.damage;
  // A sound file without tables still counts as loaded. Nothing is chosen then, and
  // UpdateTableEnabling turns OK and Save As off.
  if (loaded && read.hasTables) {
    for (int t = 0; t < core::kSummaryTables; ++t) {
      const std::vector<int16_t>& fields = read.contents.fields[static_cast<size_t>(t)];
      s_.SummaryFieldCounts[static_cast<size_t>(t)] = static_cast<int16_t>(fields.size());
      SelectFields(t, fields);
    }
  }
  for (int t = 0; t < core::kSummaryTables; ++t) UpdateTableEnabling(t);
  return loaded;
}

namespace {

// Moves the highlighted entries of from, first to last, handing each title and field number to
// put, then highlights the entry now at the position of the last one moved (or the last entry).
template <class Put>
void MoveHighlighted(FieldList& from, Put put) {
  // The starting count bounds the loop while the list shrinks. After a removal the next entry
  // slides into the freed place, so c steps back to visit it. With B and C highlighted in A, B, C,
  // D, both are removed at position 1 and D, now at 1, is highlighted. With nothing highlighted p
  // stays 0 and the first entry is highlighted.
  const int n = from.count();
  int c = -1, p = 0;
  for (int rep = 0; rep < n; ++rep) {
    ++c;
    if (c >= from.count()) break;
    if (!from.highlighted[static_cast<size_t>(c)]) continue;
    p = c;
    --c;
    const int16_t f = from.numbers[static_cast<size_t>(p)];
    std::string title = from.titles[static_cast<size_t>(p)];
    from.RemoveAt(p);
    put(std::move(title), f);
  }
  // p equals the count when the last entry moved stood at the end of the list; the new last entry
  // is taken then, if there is one.
  if (p != from.count()) {
    from.HighlightOnly(p);
  } else if (from.count() > 0) {
    from.HighlightOnly(from.count() - 1);
  }
}

}  // namespace

void FieldChoice::Insert(int t) {
  FieldTable& tb = tables[static_cast<size_t>(t)];
  FieldList& a = tb.available;
  FieldList& sel = tb.selected;
  MoveHighlighted(a, [&](std::string title, int16_t f) {
    if (sel.count() > 0) {
      // Each field goes behind the current chosen entry and becomes current itself, which keeps
      // several moved fields in order. With 5, 8 chosen and 5 current, inserting 2 and 3 gives 5,
      // 2, 3, 8. With no current entry the position is 0, the front.
      const int pos = sel.current + 1;
      sel.InsertAt(pos, std::move(title), f);
      if (pos > 0) sel.highlighted[static_cast<size_t>(pos - 1)] = false;
      sel.highlighted[static_cast<size_t>(pos)] = true;
      sel.current = pos;
    } else {
      sel.InsertAt(0, std::move(title), f);
      sel.highlighted[0] = true;
      sel.current = 0;
    }
  });
  if (sel.count() > 0) {
    tb.deleteEnabled = tb.clearEnabled = true;
    okEnabled = saveAsEnabled = true;
  }
  if (a.count() == 0) tb.transferEnabled = false;
}

void FieldChoice::Remove(int t) {
  FieldTable& tb = tables[static_cast<size_t>(t)];
  FieldList& a = tb.available;
  FieldList& sel = tb.selected;
  MoveHighlighted(sel, [&](std::string title, int16_t f) {
    // Back to its title-file position.
    const auto it = std::lower_bound(a.numbers.begin(), a.numbers.end(), f);
    // The available numbers are ascending, so the first one not below f marks the place: with 0,
    // 1, 4 available, field 3 returns to position 2.
    const int pos = static_cast<int>(it - a.numbers.begin());
    a.InsertAt(pos, std::move(title), f);
    a.HighlightOnly(pos);
  });
  if (sel.count() == 0) {
    tb.deleteEnabled = tb.clearEnabled = false;
    okEnabled = saveAsEnabled = false;
  }
  if (a.count() > 0) tb.transferEnabled = true;
}

// Reads the title file again instead of moving entries back, so a message about a missing or short
// title file can appear here too.
void FieldChoice::RemoveAll(int t) {
  FieldTable& tb = tables[static_cast<size_t>(t)];
  tb.available.Clear();
  tb.selected.Clear();
  LoadAvailableFields(t);
  tb.transferEnabled = true;
  okEnabled = saveAsEnabled = false;
  tb.deleteEnabled = tb.clearEnabled = false;
}

void FieldChoice::OpenFile(const fs::path& path) {
  // A file that cannot be taken leaves the lists the user was working on.
  const auto kept = tables;
  const bool okKept = okEnabled, saveAsKept = saveAsEnabled;
  // The available lists are emptied as well, because LoadSummaryFields appends the titles to them.
  for (int t = 0; t < core::kSummaryTables; ++t) tables[static_cast<size_t>(t)].selected.Clear();
  for (int t = 0; t < core::kSummaryTables; ++t) tables[static_cast<size_t>(t)].available.Clear();
  std::string damage;
  if (LoadSummaryFields(path, &damage)) return;
  tables = kept;
  okEnabled = okKept;
  saveAsEnabled = saveAsKept;
  s_.ui->MessageBox(damage.empty() ? std::string("Open IDE File Error")
                                   : "Open IDE File Error\r\n\r\n" + path.string() +
                                         " is damaged: " + damage + ".",
                    "Error Message", MsgIcon::Exclamation);
}

bool FieldChoice::SaveSummaryFields(const fs::path& path, std::string* error) {
  std::array<std::vector<int16_t>, core::kSummaryTables> fields;
  for (int t = 0; t < core::kSummaryTables; ++t)
    fields[static_cast<size_t>(t)] = tables[static_cast<size_t>(t)].selected.numbers;
  // The project's own file merges what another instance wrote there since.
  if (!core::WriteSummarySelection(s_, path.string(), fields, false, error)) return false;
  // The setting is stored only once the file has been written, so a failed save leaves it alone.
  s_.settings->SetValue(core::kSummaryOrderSection, core::kSummaryOrderKey, s_.SummaryOrder);
  // Starts from true and lets a table without chosen fields turn both off, whatever the flags were
  // before.
  okEnabled = saveAsEnabled = true;
  for (int t = 0; t < core::kSummaryTables; ++t) {
    FieldTable& tb = tables[static_cast<size_t>(t)];
    if (tb.selected.count() == 0) {
      tb.deleteEnabled = tb.clearEnabled = false;
      okEnabled = saveAsEnabled = false;
    } else {
      tb.deleteEnabled = tb.clearEnabled = true;
    }
  }
  for (FieldTable& tb : tables) tb.transferEnabled = tb.available.count() > 0;
  return true;
}

void FieldChoice::ApplySummaryFields(const std::function<void()>& rebuild) {
  for (int t = 0; t < core::kSummaryTables; ++t) {
    const size_t ti = static_cast<size_t>(t);
    const FieldList& sel = tables[ti].selected;
    const int count = std::min(sel.count(), core::kSummaryFieldSlots);
    // An equal count with each chosen field already shown means the same set, as a field is listed
    // only once. With 2, 7 shown and 7, 2 chosen, only the order is copied and no rebuild runs. An
    // empty choice never takes this shortcut.
    bool unchanged = s_.SummaryFieldCounts[ti] == count && count > 0;
    for (int k = 0; unchanged && k < count; ++k)
      unchanged =
          s_.SummaryFieldShown[ti][static_cast<size_t>(sel.numbers[static_cast<size_t>(k)])];
    if (unchanged) {
      for (int k = 0; k < count; ++k)
        s_.SummarySelection[ti][static_cast<size_t>(k)] = sel.numbers[static_cast<size_t>(k)];
      continue;
    }
    s_.SummaryFieldCounts[ti] = static_cast<int16_t>(count);
    // Cleared first so that fields dropped from the choice do not stay marked as shown.
    s_.SummaryFieldShown[ti].fill(false);
    for (int k = 0; k < count; ++k) {
      const int16_t f = sel.numbers[static_cast<size_t>(k)];
      s_.SummarySelection[ti][static_cast<size_t>(k)] = f;
      s_.SummaryFieldShown[ti][static_cast<size_t>(f)] = true;
    }
    if (s_.ScreenOpen[2] && rebuild) rebuild();
  }
}

bool FieldChoice::Ok(const std::function<void()>& rebuild) {
  // The choice is saved before the run table changes: a file that cannot be written leaves the
  // shared state, and so the table, as the file holds them.
  const auto counts = s_.SummaryFieldCounts;
  const auto selection = s_.SummarySelection;
  const auto shown = s_.SummaryFieldShown;
  int changed = 0;
  // A counter stands in for rebuild, so the table is not touched before the file is written. It
  // counts only while screen 2 is open; otherwise changed stays 0 and nothing is rebuilt.
  ApplySummaryFields([&changed] { ++changed; });
  std::string error;
  if (!core::SaveSummaryOrder(s_, ProjectFile().string(), &error)) {
    // Only the three field arrays go back. The dialog's own lists keep the user's choice, so OK
    // can be tried again.
    s_.SummaryFieldCounts = counts;
    s_.SummarySelection = selection;
    s_.SummaryFieldShown = shown;
    s_.ui->MessageBox(error, "Error Message", MsgIcon::Exclamation);
    return false;
  }
  // An empty rebuild function is allowed; the loop is then skipped and the choice still counts as
  // saved.
  for (; rebuild && changed > 0; --changed) rebuild();
  return true;
}

void FieldChoice::Cancel() {
  // By Column and By Row take effect with OK only: also where a Save As wrote the order into the
  // settings, which the tables read when they load.
  if (orderAtOpen_.empty()) return;
  s_.SummaryOrder = orderAtOpen_;
  if (s_.settings->Value(core::kSummaryOrderSection, core::kSummaryOrderKey) != orderAtOpen_)
    s_.settings->SetValue(core::kSummaryOrderSection, core::kSummaryOrderKey, orderAtOpen_);
}

// --- GraphChooser ----------------------------------------------------------------------------
namespace {
std::string TitleAt(const std::vector<std::string>& titles, int pos) {
  return pos >= 0 && pos < static_cast<int>(titles.size()) ? titles[static_cast<size_t>(pos)] : "";
}
}  // namespace

// A position outside the titles is stored as -1 with an empty box text.
void GraphChooser::Choose(int axis, int pos, const std::vector<std::string>& titles) {
  if (pos < 0 || pos >= static_cast<int>(titles.size())) pos = -1;
  (axis == 0 ? PickedXField : PickedYField) = pos;
  (axis == 0 ? txtX : txtY) = TitleAt(titles, pos);
  if (!txtX.empty() && !txtY.empty()) viewEnabled = true;
  // Tested last so that it overrides the line above: the same position for both axes, such as 3
  // and 3, turns View off.
  if (PickedXField == PickedYField) viewEnabled = false;
}

void GraphChooser::Activate(const std::vector<std::string>& titles) {
  // The boxes and the kind only: the picks and View stay as the last choices left them.
  if (AppliedXField != -1) txtX = TitleAt(titles, AppliedXField);
  if (AppliedYField != -1) txtY = TitleAt(titles, AppliedYField);
  scatterSelected = AppliedScatter;
}

// The picks are copied here and nowhere else, which is why Activate can bring back the last viewed
// fields after other picks were made.
void GraphChooser::View(bool scatter) {
  AppliedXField = PickedXField;
  AppliedYField = PickedYField;
  AppliedScatter = scatter;
}

}  // namespace orvane::summary
