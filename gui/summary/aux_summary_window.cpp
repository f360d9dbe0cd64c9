#include "gui/summary/aux_summary_window.h"

#include <QApplication>
#include <QItemSelectionModel>
#include <QLabel>
#include <QMenu>
#include <QMetaObject>
#include <QPrinter>
#include <QPushButton>
#include <QTableView>
#include <cmath>
#include <filesystem>

#include "deck/cards.h"
#include "gui/core/file_io.h"
#include "gui/core/form_calls.h"
#include "gui/core/run_names.h"
#include "gui/core/summary_file.h"
#include "gui/platform/geometry.h"
#include "gui/platform/help.h"
#include "gui/platform/help_topics.h"
#include "gui/platform/platform.h"
#include "gui/platform/project_forms.h"
#include "gui/platform/window_list.h"
#include "gui/plot/graph_output.h"
#include "gui/summary/entry_paths.h"
#include "gui/summary/grid_view.h"
#include "gui/summary/grouping.h"
#include "gui/summary/run_table.h"
#include "gui/summary/spillway_table.h"
#include "gui/summary/summary_print.h"
#include "gui/summary/summary_windows.h"
#include "gui/viewer/editor.h"

namespace orvane::gui {

namespace fs = std::filesystem;
using deck::MsgIcon;

namespace {
constexpr int kMinWidth = 2745, kMinHeight = 2160, kDesignWidth = 8655;
constexpr const char* kGroupHeader = "Summary Table - Aux. Spillway";
constexpr const char* kAllHeader = "Summary Table - Aux. Spillway, One Run - All Instances";

struct Place {
  const char* name;
  const char* caption;
  int left, width;
};
constexpr Place kButtons[] = {
    {"cmdGraph", "View &Graphs", 120, 985},         {"cmdText", "View &Text", 1270, 985},
    {"cmdSumGraph", "&Summary\nGraphs", 2420, 985}, {"cmdDelete", "&Delete", 3570, 985},
    {"cmdDelAll", "Delete &All", 4720, 985},        {"cmdViewDam", "View Dam", 5870, 985},
    {"cmdViewAll", "View All", 7020, 985}};
}  // namespace

AuxSummaryTable::AuxSummaryTable(Platform& platform) : SummaryGridWindow(platform) {
  setObjectName("frmAuxSummaryTable");
  setWindowTitle("Auxiliary Summary Table");
  core::AppState& s = platform_.state();
  MakeHeader("MS Sans Serif", 10);
  static constexpr const char* kNames[2] = {"sumTable", "metaSum"};
  MakeGrids(kNames, views_, tableModels_,
            [this](int g, int r, int c) { ClickCell(static_cast<Grid>(g), r, c); });
  std::array<QPushButton*, 7> buttons{};
  for (size_t i = 0; i < 7; ++i) {
    auto* b = new QPushButton(kButtons[i].caption, this);
    b->setObjectName(kButtons[i].name);
    b->setFont(QFont("MS Sans Serif", 8));
    b->setStyleSheet("padding: 1px");
    SetGeometryTwips(b, kButtons[i].left, 5040, kButtons[i].width, 495);
    buttons[i] = b;
  }
  cmds_.cmdGraph = buttons[0];
  cmds_.cmdText = buttons[1];
  cmdSumGraph_ = buttons[2];
  cmds_.cmdDelete = buttons[3];
  cmds_.cmdDelAll = buttons[4];
  cmdViewDam_ = buttons[5];
  cmdViewAll_ = buttons[6];
  connect(cmdViewDam_, &QPushButton::clicked, this, [this] { ViewDam(); });
  connect(cmdViewAll_, &QPushButton::clicked, this, [this] { ViewAll(); });
  ConnectCommands(help_topics::kAuxSummaryTable);
  // The list's "Summary Table" is the run table, not this window: it carries no check mark here
  // (the mark names the window in front).
  if (auto* list = findChild<WindowsMenu*>("mnuWindows")) {
    list->SetMarksOwn(false);
    list->element(2)->setCheckable(false);
  }
  // The grid shown, then the buttons as they stand from left to right.
  SetTabOrder({views_[kSumTable], views_[kMetaSum], cmds_.cmdGraph, cmds_.cmdText, cmdSumGraph_,
               cmds_.cmdDelete, cmds_.cmdDelAll, cmdViewDam_, cmdViewAll_});

  // Load: the run's spillway summaries, their group rows in metaSum.
  s.auxTable.SpillwayLineCount = 35;
  s.auxTable.SpillwayEntryNames.clear();
  s.auxTable.SpillwaySummaryLines.clear();
  s.auxTable.SpillwayEntryCount = 0;
  runPrefix_ = s.auxTable.RunFilePrefix;
  LoadSummaries();
  summary::ComputeSpillwayTableValues(s);
  s.GroupViewShown = true;
  cmds_.SetDeleteAll(true);
  Build(kMetaSum);
  ShowGrid(kMetaSum);
  header_->setText(kGroupHeader);
  setMinimumSize(TwipsToPixels(kMinWidth, this), TwipsToPixels(kMinHeight, this));
  ResizeTwips(this, s.ChildFormWidth, s.ChildFormHeight);
  // The buttons stretch with the width: start wide enough for every caption, as far as its
  // room allows.
  if (width() < StretchWidth()) ResizeWithinRoom(this, QSize(StretchWidth(), height()));
  hint_ = size();
  cmds_.SetTextGraph(false);
  cmdSumGraph_->setEnabled(true);
  cmds_.menus.mnuSummaryGraphs->setEnabled(true);
  cmds_.SetDelete(false);
  cmdViewDam_->setEnabled(true);
  cmdViewAll_->setEnabled(true);
  entry_.Register(this);
}

AuxSummaryTable::~AuxSummaryTable() = default;

void AuxSummaryTable::LoadSummaries() {
  std::vector<std::string> damaged;
  const bool complete = summary::LoadAuxSumDISFiles(platform_.state(), &damaged);
  if (auto missing = summary::MissingSpillwaySummaries(platform_.state()))
    damaged.push_back(std::move(*missing));
  TellOverThis(std::move(damaged), complete ? std::string() : summary::kUnableToLoad);
}

void AuxSummaryTable::Build(Grid g) {
  core::AppState& s = platform_.state();
  if (s.auxTable.SpillwayEntryCount == 0) {
    // No summary left: no display rows either.
    s.auxTable.SpillwayRows.count = 0;
    s.auxTable.SpillwayInstanceRows.count = 0;
  }
  const bool group = g == kMetaSum;
  const core::DisplayRows& rows = group ? s.auxTable.SpillwayRows : s.auxTable.SpillwayInstanceRows;
  DisplayRowCount = rows.count;
  if (!group) {
    cmds_.SetDeleteAll(false);
    cmds_.SetDelete(false);
  }
  models_[g] = summary::BuildSpillwayTable(s, group, GridTextMeasure(views_[g]));
  ShowGridModel(views_[g], tableModels_[g], &models_[g]);
  if (s.auxTable.SpillwayEntryCount == 0) {
    DisableSummaryCommands();
  } else if (DisplayRowCount == 0) {
    cmds_.SetDelete(false);
    cmds_.SetDeleteAll(false);
  }
}

void AuxSummaryTable::ShowGrid(Grid g) {
  shown_ = g;
  views_[kSumTable]->setVisible(g == kSumTable);
  views_[kMetaSum]->setVisible(g == kMetaSum);
}

void AuxSummaryTable::DisableSummaryCommands() {
  cmds_.SetDelete(false);
  cmds_.SetTextGraph(false);
  cmdSumGraph_->setEnabled(false);
  cmdViewAll_->setEnabled(false);
  cmds_.SetDeleteAll(false);
}

std::string AuxSummaryTable::EnabledButtons() const {
  std::vector<std::string> names;
  for (const Place& p : kButtons) names.push_back(p.name);
  return EnabledButtonNames(this, names);
}

// --- selection -------------------------------------------------------------------------------
void AuxSummaryTable::ClickCell(Grid grid, int r, int c) {
  const int lead = grid == kMetaSum ? 2 : 1;
  const summary::CellRange range =
      summary::ClickRange(models_[grid], models_[grid].byColumn, lead, r, c);
  SelectRange(grid, range.row1, range.col1, range.row2, range.col2);
}

void AuxSummaryTable::SelectRange(Grid grid, int row1, int col1, int row2, int col2) {
  SelectCells(views_[grid], {row1, col1, row2, col2});
  GridClick(grid);
}

void AuxSummaryTable::GridClick(Grid grid) {
  core::AppState& s = platform_.state();
  const summary::GridModel& g = models_[grid];
  const int lead = grid == kMetaSum ? 2 : 1;
  const summary::CellRange range = SelectionBounds(views_[grid], false);
  DisableSummaryCommands();
  const auto line =
      range.row1 < 0 ? std::nullopt : summary::WholeEntryLine(g, g.byColumn, lead, range);
  if (grid == kMetaSum) {
    // Delete removes the selected entry's group: only with its line drawn selected, never the
    // entry of an earlier click while a single cell is selected.
    cmds_.SetDelete(line.has_value());
    cmds_.SetDeleteAll(true);
  }
  if (line) {
    cmds_.SetTextGraph(true);
    if (grid == kMetaSum) cmdViewAll_->setEnabled(true);
    selected_ = summary::LineName(g, g.byColumn, *line);
    s.auxTable.RunFilePrefix = selected_;
    const bool other = opened_.Select(*line, selected_);
    // As in the run table: a click hands the entry's files to the viewer even on the line
    // opened last (the run table may have loaded another entry since).
    if (other || !reselecting_) GetFileToOpen();
    if (other) platform_.forms().Unload("frmGraph");
  }
  if (s.auxTable.SpillwayEntryCount == 0) {
    DisableSummaryCommands();
  } else {
    cmdSumGraph_->setEnabled(true);
  }
}

// --- commands --------------------------------------------------------------------------------
void AuxSummaryTable::GetFileToOpen() {
  core::AppState& s = platform_.state();
  if (!s.ScreenOpen[4] || selected_.empty()) return;
  auto* ed = dynamic_cast<Editor*>(platform_.forms().Find("frmEditor"));
  if (ed == nullptr) return;
  if (const auto paths = summary::PathsOf(s.ProjectDirectory, selected_))
    ed->ShowEntry(summary::SpillwayTableViewerFiles(*paths));
}

void AuxSummaryTable::ViewGraphs() {
  core::AppState& s = platform_.state();
  const auto paths = summary::PathsOf(s.ProjectDirectory, selected_);
  if (!paths) return;
  platform_.forms().Unload("frmGraph");
  QWidget* w = platform_.forms().Load("frmGraph");
  std::error_code ec;
  const bool hydrographs = fs::exists(summary::FindOutput(paths->InstanceHydrographs()), ec);
  // The erosion results window takes its files as properties and draws tab 1 on request.
  w->setProperty("SpillwayDeckFile",
                 QString::fromStdString(summary::FindOutput(paths->InstanceDeck()).string()));
  w->setProperty("ListingFile",
                 QString::fromStdString(summary::FindOutput(paths->DamListing()).string()));
  w->setProperty("OpenRatingTab", !hydrographs);
  // A spillway routed by its rating (no deck of its own) or analysed for stability has no
  // erosion outputs: its results come from the dam run.
  const std::optional<double> n = deck::FieldNumber(paths->name.spillway);
  w->setProperty("SpillwayAnalysed",
                 !n || summary::SpillwayHasErosionRun(s.ProjectDirectory, paths->name.run,
                                                      static_cast<int>(*n)));
  ShowWithKeys(platform_, "frmGraph");
  QApplication::processEvents();
  if (auto* tabs = dynamic_cast<core::GraphTabs*>(w))
    if (tabs->TabAvailable(1)) tabs->mnuGraph_Click(1);
}

void AuxSummaryTable::ViewAll() {
  core::AppState& s = platform_.state();
  // The instances of the selected run (of the first group row without a selection).
  if (!selected_.empty()) s.auxTable.RunFilePrefix = selected_;
  summary::ComputeSpillwaySumTableValues(s);
  s.GroupViewShown = false;
  Build(kSumTable);
  ShowGrid(kSumTable);
  KeepSelectedLine();
  cmdViewAll_->setEnabled(false);
  cmds_.SetDeleteAll(false);
  cmds_.SetDelete(false);
  header_->setText(kAllHeader);
}

void AuxSummaryTable::KeepSelectedLine() {
  const auto line = selected_.empty() ? std::nullopt
                                      : summary::LineOf(models_[shown_], models_[shown_].byColumn,
                                                        Lead(), selected_);
  if (!line) {
    // No line drawn: nothing for the line commands to act on.
    views_[shown_]->clearSelection();
    cmds_.SetTextGraph(false);
    return;
  }
  // The same entry on its line in the other view: no new selection, its windows stay.
  if (core::SameRunName(opened_.entry(), selected_)) opened_.Rebuilt(line, false);
  const summary::CellRange r =
      summary::LineRange(models_[shown_], models_[shown_].byColumn, Lead(), *line);
  reselecting_ = true;
  SelectRange(shown_, r.row1, r.col1, r.row2, r.col2);
  reselecting_ = false;
}

void AuxSummaryTable::Delete() {
  core::AppState& s = platform_.state();
  if (shown_ != kMetaSum) {
    platform_.ui().MessageBox(
        "In order to delete this file, click on View Summary button and select this file for "
        "deletion",
        "Vexa IDE", MsgIcon::Information);
    return;
  }
  if (selected_.empty()) return;
  if (!AskDeletion(
          "Do you really want to delete the selected entry and all the corresponding files?"))
    return;
  core::SpillwayTableState& t = s.auxTable;
  const std::string group = summary::GroupNameOf(selected_);
  const std::vector<std::string> names(
      t.SpillwayEntryNames.begin(),
      t.SpillwayEntryNames.begin() +
          std::min<int>(t.SpillwayEntryCount, static_cast<int>(t.SpillwayEntryNames.size())));
  std::vector<std::string> members;
  for (const std::string& name : names)
    if (core::SameRunName(summary::GroupNameOf(name), group)) members.push_back(name);
  if (!RemoveEntries(members)) return;
  selected_.clear();
  opened_.Clear();
  summary::ComputeSpillwaySumTableValues(s);
  Build(kSumTable);
  summary::ComputeSpillwayTableValues(s);
  s.GroupViewShown = true;
  Build(kMetaSum);
  ForgetDeletedRuns();
  RedrawSummaryGraphics();
  views_[kMetaSum]->clearSelection();
  if (t.SpillwayEntryCount > 0) cmdViewDam_->setEnabled(true);
  cmds_.SetTextGraph(false);
  cmds_.SetDelete(false);
  if (t.SpillwayEntryCount > 0) {
    cmds_.SetDeleteAll(true);
    cmdSumGraph_->setEnabled(true);
  }
}

bool AuxSummaryTable::RemoveEntries(const std::vector<std::string>& names) {
  const summary::SpillwayDeletion done = summary::DeleteSpillwayEntries(platform_.state(), names);
  if (const std::string told = summary::DeletionNotice(done); !told.empty())
    platform_.ui().MessageBox(told, "Error Message", MsgIcon::Exclamation);
  return done.saved;
}

void AuxSummaryTable::DeleteAll() {
  core::AppState& s = platform_.state();
  core::SpillwayTableState& t = s.auxTable;
  if (t.SpillwayEntryCount == 0) return;
  if (shown_ != kMetaSum) {
    platform_.ui().MessageBox(
        "In order to delete all enteries, click on View Summary button and click Delete All button",
        "Vexa IDE", MsgIcon::Information);
    return;
  }
  if (!AskDeletion("Do you really want to delete all entries and corresponding output files?"))
    return;
  const std::vector<std::string> names(
      t.SpillwayEntryNames.begin(),
      t.SpillwayEntryNames.begin() +
          std::min<int>(t.SpillwayEntryCount, static_cast<int>(t.SpillwayEntryNames.size())));
  if (!RemoveEntries(names)) return;
  ClearResultWindows("frmGraph");
  selected_.clear();
  opened_.Clear();
  summary::ComputeSpillwayTableValues(s);
  summary::ComputeSpillwaySumTableValues(s);
  Build(kSumTable);
  // The group view stays in sight and usable.
  s.GroupViewShown = true;
  Build(kMetaSum);
  ShowGrid(kMetaSum);
  // Entries whose files could not go stay, and so does Delete All.
  views_[kMetaSum]->clearSelection();
  cmds_.SetTextGraph(false);
  cmds_.SetDelete(false);
  if (t.SpillwayEntryCount > 0) {
    cmds_.SetDeleteAll(true);
    cmdSumGraph_->setEnabled(true);
    cmdViewAll_->setEnabled(true);
  }
}

void AuxSummaryTable::Refresh() {
  core::AppState& s = platform_.state();
  core::SpillwayTableState& t = s.auxTable;
  const std::string keep = selected_;
  // The all-instances view goes on showing the instances of the same run.
  const std::string instancesOf =
      t.SpillwayInstanceRows.count > 0 ? t.SpillwayInstanceRows.names[0] : t.RunFilePrefix;
  t.RunFilePrefix = runPrefix_;
  LoadSummaries();
  summary::ComputeSpillwayTableValues(s);
  if (shown_ == kSumTable) {
    t.RunFilePrefix = instancesOf;
    summary::ComputeSpillwaySumTableValues(s);
  }
  Build(shown_);
  selected_.clear();
  views_[shown_]->clearSelection();
  const int lead = shown_ == kMetaSum ? 2 : 1;
  const auto line = keep.empty()
                        ? std::nullopt
                        : summary::LineOf(models_[shown_], models_[shown_].byColumn, lead, keep);
  // The entry whose results are open, found again on its line, is no new selection: the
  // erosion results window stays and reads its files again.
  if (core::SameRunName(opened_.entry(), keep)) {
    opened_.Rebuilt(line, s.BuildRunning);
  } else {
    opened_.Clear();
  }
  if (line) {
    const summary::CellRange r =
        summary::LineRange(models_[shown_], models_[shown_].byColumn, lead, *line);
    reselecting_ = true;
    SelectRange(shown_, r.row1, r.col1, r.row2, r.col2);
    reselecting_ = false;
    return;
  }
  // A build writing the entry's outputs again: its summary is not back yet.
  if (!keep.empty() && core::SameRunName(opened_.entry(), keep)) selected_ = keep;
  // The entry shown in the erosion results is gone: its window goes as a new selection's does.
  if (!keep.empty() && opened_.entry().empty()) platform_.forms().Unload("frmGraph");
  cmds_.SetTextGraph(false);
  cmds_.SetDelete(false);
  if (t.SpillwayEntryCount > 0) {
    cmdSumGraph_->setEnabled(true);
    if (shown_ == kMetaSum) {
      cmds_.SetDeleteAll(true);
      cmdViewAll_->setEnabled(true);
    }
  }
}

void AuxSummaryTable::Export() {
  ExportSummaryGrid(this, platform_, models_[shown_]);
}

summary::SummaryPrintTable AuxSummaryTable::PrintedTable() const {
  return summary::PrintTableOf(models_[shown_], summary::PrintWindow::SpillwayTable,
                               models_[shown_].byColumn, shown_ == kMetaSum,
                               platform_.state().auxTable.SpillwayEntryCount > 0);
}

// --- layout and lifecycle --------------------------------------------------------------------
int AuxSummaryTable::StretchWidth() const {
  // Each button is its design width scaled by width / design width: the width at which each
  // caption fits.
  int least = minimumWidth();
  for (const Place& p : kButtons)
    least = std::max(least, static_cast<int>(std::ceil(
                                static_cast<double>(button(p.name)->sizeHint().width()) *
                                TwipsToPixels(kDesignWidth, this) / TwipsToPixels(p.width, this))));
  return least;
}

std::array<int, 7> AuxSummaryTable::RowWidths() const {
  // Unstretched: a caption wider than its button's design width widens the button.
  std::array<int, 7> widths{};
  for (size_t k = 0; k < widths.size(); ++k)
    widths[k] = std::max(TwipsToPixels(kButtons[k].width, this),
                         button(kButtons[k].name)->sizeHint().width());
  return widths;
}

QSize AuxSummaryTable::minimumSizeHint() const {
  return LeastSizeForRow(RowWidths());
}

void AuxSummaryTable::resizeEvent(QResizeEvent* e) {
  QWidget::resizeEvent(e);
  if (isMinimized()) return;
  if (auto* f = platform_.frame(); f != nullptr && f->isMinimized()) return;
  // Horizontal places stretch with the width; vertical ones stay in twips.
  const double sx = static_cast<double>(width()) / TwipsToPixels(kDesignWidth, this);
  auto x = [&](int twips) {
    return static_cast<int>(std::lround(TwipsToPixels(twips, this) * sx));
  };
  header_->setGeometry(0, 0, x(8655), TwipsToPixels(375, this));
  int above = 0;
  if (width() >= StretchWidth()) {
    const int bh = TwipsToPixels(495, this);
    const int top = height() - bh - TwipsToPixels(200, this);
    for (const Place& p : kButtons)
      button(p.name)->setGeometry(x(p.left), top, std::max(1, x(p.width)), bh);
  } else {
    // Too narrow for every caption at the stretched widths: the row wraps, each button whole.
    std::array<QPushButton*, 7> row{};
    for (size_t k = 0; k < row.size(); ++k) row[k] = button(kButtons[k].name);
    above = PlaceButtonRow(row, RowWidths());
  }
  const int gridH = std::max(1, height() - TwipsToPixels(1150, this) - above);
  for (auto* v : views_) v->setGeometry(0, TwipsToPixels(360, this), width(), gridH);
}

void AuxSummaryTable::Release() {
  if (entry_.Unregister()) platform_.forms().Unload("frmSummarySelections");
}

void AuxSummaryTable::ViewDam() {
  Exit();
}

void AuxSummaryTable::Exit() {
  if (exiting_) return;
  exiting_ = true;
  Release();
  // The run table comes back freshly loaded.
  platform_.forms().Unload("frmSummaryTable");
  ShowWithKeys(platform_, "frmSummaryTable");
  if (platform_.forms().Find("frmAuxSummaryTable") == this)
    platform_.forms().Unload("frmAuxSummaryTable");
}

void AuxSummaryTable::FormUnloading() {
  Release();
}

static ProjectFormRegistration projectData("frmAuxSummaryTable");
static FormRegistration registration("frmAuxSummaryTable", {.create = [](Platform& p) -> QWidget* {
                                                              return new AuxSummaryTable(p);
                                                            },
                                                            .reset = {}});

}  // namespace orvane::gui
