#include "gui/summary/summary_table_window.h"

#include <QAbstractTableModel>
#include <QBrush>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPrinter>
#include <QPushButton>
#include <QTableView>
#include <algorithm>
#include <filesystem>

#include "gui/core/file_io.h"
#include "gui/core/summary_file.h"
#include "gui/platform/geometry.h"
#include "gui/platform/help.h"
#include "gui/platform/help_topics.h"
#include "gui/platform/platform.h"
#include "gui/platform/project_forms.h"
#include "gui/platform/text.h"
#include "gui/platform/window_list.h"
#include "gui/plot/graph_output.h"
#include "gui/result_window/output_graph_window.h"
#include "gui/run/deck_split.h"
#include "gui/run/run_context.h"
#include "gui/summary/aux_summary_window.h"
#include "gui/summary/entry_paths.h"
#include "gui/summary/grid_view.h"
#include "gui/summary/grouping.h"
#include "gui/summary/spillway_table.h"
#include "gui/viewer/editor.h"
#include "sim/common/replace_file.h"

namespace orvane::gui {

namespace fs = std::filesystem;
using deck::MsgIcon;

namespace {

constexpr int kMinFormWidth = 2745, kMinFormHeight = 2160;
constexpr const char* kDamsHeader = "Summary Table - Dams";
constexpr const char* kAllInstances = "Summary Table - One Run - All Instances";

}  // namespace

SummaryTable::SummaryTable(Platform& platform) : SummaryGridWindow(platform) {
  setObjectName("frmSummaryTable");
  setWindowTitle("Summary Table");
  core::AppState& s = platform_.state();
  MakeHeader("Courier New", 12);
  static constexpr const char* kNames[3] = {"sumTable", "metaSum", "damSum"};
  MakeGrids(kNames, views_, tableModels_,
            [this](int g, int r, int c) { ClickCell(static_cast<Grid>(g), r, c); });
  for (QTableView* v : views_) v->hide();
  auto button = [this](const char* name, const char* caption, int left, int width) {
    auto* b = new QPushButton(caption, this);
    b->setObjectName(name);
    b->setFont(QFont("MS Sans Serif", 8));
    b->setStyleSheet("padding: 1px 4px");
    SetGeometryTwips(b, left, 5040, width, 495);
    return b;
  };
  cmds_.cmdGraph = button("cmdGraph", "View &Graphs", 120, 985);
  cmds_.cmdText = button("cmdText", "View &Text", 1270, 985);
  cmdSumGraph_ = button("cmdSumGraph", "&Summary Graphs", 2420, 985);
  cmds_.cmdDelete = button("cmdDelete", "&Delete", 3570, 985);
  cmds_.cmdDelAll = button("cmdDelAll", "Delete &All", 4720, 985);
  cmdViewAll_ = button("cmdViewAll", "View All", 5870, 855);
  cmdViewDam_ = button("cmdViewDam", "View Dam", 5870, 985);
  for (int n = 1; n <= 3; ++n) {
    const std::string name = "cmdView" + std::to_string(n);
    const std::string caption = "View Aux. Spillway " + std::to_string(n);
    cmdView_[n - 1] = button(name.c_str(), caption.c_str(), 7020 + (n - 1) * 1150, 985);
    connect(cmdView_[n - 1], &QPushButton::clicked, this, [this, n] { ViewSpillway(n); });
  }
  // Long captions wrap inside the narrow buttons.
  for (QPushButton* b : {cmdSumGraph_, cmdView_[0], cmdView_[1], cmdView_[2]}) {
    b->setText(b->text().replace("Summary ", "Summary\n").replace("Spillway ", "Spillway\n"));
  }
  // The grid shown, then the buttons as they stand from left to right.
  SetTabOrder({views_[kSumTable], views_[kMetaSum], views_[kDamSum], cmds_.cmdGraph, cmds_.cmdText,
               cmdSumGraph_, cmds_.cmdDelete, cmds_.cmdDelAll, cmdViewAll_, cmdViewDam_,
               cmdView_[0], cmdView_[1], cmdView_[2]});
  connect(cmdViewAll_, &QPushButton::clicked, this, [this] { ViewAll(); });
  connect(cmdViewDam_, &QPushButton::clicked, this, [this] { ViewDam(); });
  ConnectCommands(help_topics::kSummaryTable);

  // Load: the run list read again, the dam runs in damSum.
  std::error_code ec;
  if (!s.ProjectDirectory.empty() &&
      fs::exists(fs::path(s.ProjectDirectory) / core::kSummarySelectionFile, ec)) {
    if (core::LoadSummaryFile(s)) TellRunListDamage();
  } else {
    s.SummaryEntryCount = 0;
  }
  s.SelectedEntry.clear();
  s.GroupViewShown = false;
  RefreshDamSum();
  ShowGrid(kDamSum);
  for (auto* b : cmdView_) b->setEnabled(false);
  cmdViewDam_->setEnabled(false);
  header_->setText(kDamsHeader);
  setMinimumSize(TwipsToPixels(kMinFormWidth, this), TwipsToPixels(kMinFormHeight, this));
  ResizeTwips(this, s.ChildFormWidth, s.ChildFormHeight);
  // Wide enough for the whole button row on one line, as far as its room allows.
  if (width() < ButtonRowWidth()) ResizeWithinRoom(this, QSize(ButtonRowWidth(), height()));
  hint_ = size();
  cmds_.SetTextGraph(false);
  cmdSumGraph_->setEnabled(true);
  cmds_.menus.mnuSummaryGraphs->setEnabled(true);
  cmds_.SetDelete(false);
  cmds_.SetDeleteAll(true);
  cmdViewAll_->setEnabled(false);
  if (s.SummaryEntryCount == 0) DisableSummaryCommands();
  entry_.Register(this);
}

SummaryTable::~SummaryTable() {}

void SummaryTable::SetModel(Grid g, summary::GridModel m) {
  models_[g] = std::move(m);
  ShowGridModel(views_[g], tableModels_[g], &models_[g]);
}

void SummaryTable::ShowGrid(Grid g) {
  shown_ = g;
  for (int i = 0; i < 3; ++i) views_[i]->setVisible(i == g);
  // View All and View Dam share one place: the one that leaves the view in sight shows.
  cmdViewAll_->setVisible(g == kDamSum);
  cmdViewDam_->setVisible(g != kDamSum);
}

void SummaryTable::RefreshDamSum() {
  core::AppState& s = platform_.state();
  const std::string selected = s.SelectedEntry;
  // The dam runs: the entries without "_".
  s.SelectedEntry.clear();
  summary::ComputeRunSumTableValues(s);
  s.SelectedEntry = selected;
  summary::GridModel m = summary::BuildTable(s, false, false, GridTextMeasure(views_[kDamSum]));
  // No entry: a run of the open control file that stopped on an error is named, not a blank.
  if (s.SummaryEntryCount == 0)
    if (const auto stopped = summary::StoppedRunWithoutEntry(s))
      summary::NoteStoppedRun(m, *stopped, GridTextMeasure(views_[kDamSum]));
  SetModel(kDamSum, std::move(m));
}

summary::GridModel SummaryTable::AllInstancesGrid() {
  core::AppState& s = platform_.state();
  std::vector<core::SummaryValues> lines;
  std::vector<std::string> damaged;
  const bool complete = summary::CollectRunInstances(s, lines, &damaged);
  // Told once the grid shows the instances (TellInstancesDamage).
  instancesDamage_ = std::move(damaged);
  instancesFailure_ = complete ? std::string() : summary::kUnableToLoad;
  return summary::BuildAuxTable(s, lines, GridTextMeasure(views_[kSumTable]));
}

void SummaryTable::ApplyEnabling(const summary::GridEnabling& e) {
  if (e.deleteCmd) cmds_.SetDelete(*e.deleteCmd);
  if (e.deleteAll) cmds_.SetDeleteAll(*e.deleteAll);
  if (e.viewSpillway)
    for (auto* b : cmdView_) b->setEnabled(*e.viewSpillway);
  if (e.disableSummaryCommands) DisableSummaryCommands();
}

void SummaryTable::DisableSummaryCommands() {
  cmds_.SetTextGraph(false);
  for (QPushButton* b : {cmdSumGraph_, cmdViewAll_, cmdViewDam_}) b->setEnabled(false);
  for (auto* b : cmdView_) b->setEnabled(false);
}

std::string SummaryTable::EnabledButtons() const {
  return EnabledButtonNames(this, {"cmdGraph", "cmdText", "cmdSumGraph", "cmdDelete", "cmdDelAll",
                                   "cmdViewAll", "cmdViewDam", "cmdView1", "cmdView2", "cmdView3"});
}

// --- selection -------------------------------------------------------------------------------
void SummaryTable::ClickCell(Grid grid, int r, int c) {
  SelectRange(grid,
              summary::ClickRange(models_[grid], models_[grid].byColumn, Leading(grid), r, c));
}

void SummaryTable::SelectRange(Grid grid, const summary::CellRange& range) {
  SelectCells(views_[grid], range);
  GridClick(grid);
}

void SummaryTable::GridClick(Grid grid) {
  core::AppState& s = platform_.state();
  const summary::GridModel& g = models_[grid];
  const summary::CellRange range = SelectionBounds(views_[grid], true);
  DisableSummaryCommands();
  // Without an entry no line is one (the empty table's line may name a run that stopped).
  const auto line = range.row1 < 0 || s.SummaryEntryCount == 0
                        ? std::nullopt
                        : summary::WholeEntryLine(g, g.byColumn, Leading(grid), range);
  if (grid != kSumTable) {
    // Delete removes the selected entry's group: only with its line drawn selected, never the
    // entry of an earlier click while a single cell is selected.
    cmds_.SetDelete(line.has_value());
    cmds_.SetDeleteAll(true);
  }
  if (line) {
    const std::string name = summary::LineName(g, g.byColumn, *line);
    cmds_.SetTextGraph(true);
    const auto e = summary::EntryIndexOf(s, name);
    core::SummaryValues none;
    none.fill("");
    const core::SummaryValues& values = e ? s.SummaryEntryValues[static_cast<size_t>(*e)] : none;
    if (grid == kSumTable) {
      const auto on = summary::InstanceSpillwayButtons(values);
      for (int n = 0; n < 3; ++n) cmdView_[n]->setEnabled(on[n]);
    } else if (grid == kMetaSum) {
      for (auto* b : cmdView_) b->setEnabled(true);
      cmdViewDam_->setEnabled(true);
    } else {
      const auto results = summary::DamSpillwaysWithResults(s, values);
      const fs::path dir(s.ProjectDirectory);
      // The dam summary's damage, told once for all the spillways whose records it stops.
      std::vector<std::string> damaged;
      for (int n = 1; n <= 3; ++n) {
        QPushButton* b = cmdView_[n - 1];
        if (!results[n - 1] || !core::IsUsableRunName(name)) {
          b->setEnabled(false);
          continue;
        }
        std::error_code ec;
        const bool deck = fs::exists(summary::SpillwayDeckPath(dir, name, n), ec);
        if (g.byColumn) {
          b->setEnabled(deck);
          continue;
        }
        b->setEnabled(true);
        if (deck) continue;
        // A spillway routed without a deck of its own: a substitute summary and the
        // listing beside it, only inside an existing run folder.
        if (!fs::is_directory(dir / name, ec)) continue;
        std::string notice;
        summary::WriteAuxSpillwayRecord(n, dir / name, summary::SubstituteRecordPath(dir, name, n),
                                        &notice);
        if (!notice.empty() && std::find(damaged.begin(), damaged.end(), notice) == damaged.end())
          damaged.push_back(notice);
        const fs::path listing = summary::SubstituteListingPath(dir, name, n);
        const fs::path source = summary::EntryPaths::WithExtension(dir / name, ".OUT");
        if (!simc::copyFileReplacing(source, listing))
          platform_.ui().MessageBox("The listing " + source.string() + " could not be copied to " +
                                        listing.string() + ".",
                                    "Error Message", MsgIcon::Exclamation);
      }
      TellOverThis(std::move(damaged));
      cmdViewAll_->setEnabled(true);
    }
    s.SelectedEntry = name;
    const bool other = opened_.Select(*line, name);
    // The user's click hands the entry's files to the open viewer also on the line opened last:
    // the viewer may show the spillway summary's entry since; the entry it shows already stays
    // as it is. The line found again after a rebuild is no click.
    if (other || !reselecting_) GetFileToOpen();
    if (other && s.ScreenOpen[3]) platform_.forms().Unload("frmOutputGraph");
  }
  if (s.SummaryEntryCount != 0) {
    cmdSumGraph_->setEnabled(true);
  } else {
    DisableSummaryCommands();
  }
}

// --- commands --------------------------------------------------------------------------------
void SummaryTable::GetFileToOpen() {
  core::AppState& s = platform_.state();
  if (!s.ScreenOpen[4] || s.SelectedEntry.empty()) return;
  auto* ed = dynamic_cast<Editor*>(platform_.forms().Find("frmEditor"));
  if (ed == nullptr) return;
  if (const auto paths = summary::PathsOf(s.ProjectDirectory, s.SelectedEntry))
    ed->ShowEntry(summary::RunTableViewerFiles(*paths));
}

void SummaryTable::ViewGraphs() {
  core::AppState& s = platform_.state();
  const auto paths = summary::PathsOf(s.ProjectDirectory, s.SelectedEntry);
  if (!paths) return;
  platform_.forms().Unload("frmOutputGraph");
  QWidget* w = platform_.forms().Load("frmOutputGraph");
  if (auto* g = dynamic_cast<result_window::OutputGraphWindow*>(w)) {
    g->SpillwayMode = cmdViewDam_->isEnabled();
    g->SpillwayDeckFile = paths->InstanceDeck().string();
    g->ControlFilePath = paths->ControlFile().string();
    g->Load();
  }
  ShowWithKeys(platform_, "frmOutputGraph");
}

void SummaryTable::ViewSpillway(int n) {
  core::AppState& s = platform_.state();
  if (!summary::ComputeAuxTableValues(s, n)) return;
  // The spillway window stands in for this one until it closes.
  platform_.forms().Unload("frmAuxSummaryTable");
  platform_.forms().Hide("frmSummaryTable");
  ShowWithKeys(platform_, "frmAuxSummaryTable");
}

void SummaryTable::ViewAll() {
  core::AppState& s = platform_.state();
  if (s.SelectedEntry.empty()) return;
  setWindowTitle(kAllInstances);
  s.GroupViewShown = false;
  summary::GridModel m = AllInstancesGrid();
  const summary::GridEnabling e = m.enabling;
  SetModel(kSumTable, std::move(m));
  ShowGrid(kSumTable);
  ApplyEnabling(e);
  // The selected entry drawn on its line when the instances hold it; otherwise no line is
  // drawn and its commands are off until a click selects an instance.
  if (!KeepOpenedLine()) LineCommandsOff();
  cmdViewAll_->setEnabled(false);
  cmdViewDam_->setEnabled(false);
  cmds_.SetDelete(false);
  header_->setText(kAllInstances);
  // Over the instances in sight.
  TellInstancesDamage();
}

void SummaryTable::ViewDam() {
  // A new window: the load builds the dam-run view.
  platform_.forms().Unload("frmSummaryTable");
  ShowWithKeys(platform_, "frmSummaryTable");
}

void SummaryTable::TellInstancesDamage() {
  TellOverThis(std::move(instancesDamage_), std::move(instancesFailure_));
  instancesDamage_.clear();
  instancesFailure_.clear();
}

void SummaryTable::TellRunListDamage() {
  std::vector<std::string> untold;
  for (const std::string& notice : platform_.state().SummaryDamage)
    if (toldDamage_.insert(notice).second) untold.push_back(notice);
  TellOverThis(std::move(untold));
}

void SummaryTable::RebuildGrids() {
  core::AppState& s = platform_.state();
  summary::ComputeRunTableValues(s);
  SetModel(kMetaSum, summary::BuildTable(s, true, true, GridTextMeasure(views_[kMetaSum])));
  // The grid in sight shows the new field choice as well.
  if (shown_ == kDamSum) RefreshDamSum();
  if (shown_ == kSumTable) {
    SetModel(kSumTable, AllInstancesGrid());
    TellInstancesDamage();
  }
  // The run list read again since (a build, a spillway run): its summaries not read whole.
  TellRunListDamage();
}

void SummaryTable::RebuildGroupTable() {
  RebuildGrids();
  // The selected entry stays drawn on its line; the commands never act on a line not drawn.
  if (!KeepOpenedLine()) LineCommandsOff();
}

void SummaryTable::LineCommandsOff() {
  views_[shown_]->clearSelection();
  cmds_.SetTextGraph(false);
  cmds_.SetDelete(false);
  for (auto* b : cmdView_) b->setEnabled(false);
  cmdViewAll_->setEnabled(false);
  if (platform_.state().SummaryEntryCount == 0) DisableSummaryCommands();
}

void SummaryTable::Redisplay() {
  RebuildGrids();
  // A plain redisplay: the entry whose outputs are open stays selected on its line.
  if (!KeepOpenedLine()) {
    platform_.state().SelectedEntry.clear();
    LineCommandsOff();
  }
  RefreshSpillwayWindow();
}

void SummaryTable::ModifyTable(int16_t index) {
  core::AppState& s = platform_.state();
  if (index < 0 || index >= s.SummaryEntryCount ||
      index >= static_cast<int>(s.SummaryEntryNames.size()))
    return;
  const std::string name = s.SummaryEntryNames[static_cast<size_t>(index)];
  RebuildGrids();
  // A build of the run whose outputs are open (the run, its samples or their alternatives)
  // keeps them selected: its windows stay and read the new outputs. Any other entry is a new
  // selection, even on the line the open one had before the grid was rebuilt.
  if (opened_.SameRun(name)) {
    if (!KeepOpenedLine()) LineCommandsOff();
  } else {
    const summary::GridModel& g = models_[shown_];
    if (const auto line = summary::LineOf(g, g.byColumn, Leading(shown_), name))
      SelectRange(shown_, summary::LineRange(g, g.byColumn, Leading(shown_), *line));
  }
  RefreshSpillwayWindow();
}

bool SummaryTable::KeepOpenedLine() {
  const summary::GridModel& g = models_[shown_];
  const int lead = Leading(shown_);
  opened_.Rebuilt(opened_.entry().empty() ? std::nullopt
                                          : summary::LineOf(g, g.byColumn, lead, opened_.entry()),
                  platform_.state().BuildRunning);
  if (opened_.line() < 0) return false;
  reselecting_ = true;
  SelectRange(shown_, summary::LineRange(g, g.byColumn, lead, opened_.line()));
  reselecting_ = false;
  return true;
}

void SummaryTable::RefreshSpillwayWindow() {
  // The spillway summary window stands in for this one while it is open.
  if (auto* aux = dynamic_cast<AuxSummaryTable*>(platform_.forms().Find("frmAuxSummaryTable")))
    aux->Refresh();
}

bool SummaryTable::RemoveEntries(const std::vector<std::string>& names) {
  core::AppState& s = platform_.state();
  run::RunContext ctx(platform_.ui());
  ctx.ProjectDirectory = s.ProjectDirectory;
  const summary::EntryDeletion done = summary::DeleteRunEntries(
      s, names, [&](const std::string& name) { run::DeleteRunOutputs(ctx, name); });
  if (const std::string told = summary::DeletionNotice(done); !told.empty())
    platform_.ui().MessageBox(told, "Error Message", MsgIcon::Exclamation);
  return done.saved;
}

void SummaryTable::Delete() {
  core::AppState& s = platform_.state();
  if (shown_ == kSumTable || s.SelectedEntry.empty()) return;
  if (!AskDeletion(
          "Do you really want to delete the selected entry and all the corresponding files?"))
    return;
  if (!RemoveEntries(summary::EntriesDeletedWith(s, s.SelectedEntry))) return;
  ForgetDeletedRuns();
  s.SelectedEntry.clear();
  opened_.Clear();
  RefreshDamSum();
  summary::ComputeRunTableValues(s);
  if (s.ScreenOpen[3])
    if (auto* g = dynamic_cast<result_window::OutputGraphWindow*>(
            platform_.forms().Find("frmOutputGraph")))
      g->GetGraphToOpen();
  RedrawSummaryGraphics();
  RefreshSpillwayWindow();
  views_[shown_]->clearSelection();
  cmds_.SetTextGraph(false);
  for (auto* b : cmdView_) b->setEnabled(false);
  cmdViewAll_->setEnabled(false);
  cmds_.SetDelete(false);
  if (s.SummaryEntryCount == 0) DisableSummaryCommands();
}

void SummaryTable::DeleteAll() {
  core::AppState& s = platform_.state();
  if (s.SummaryEntryCount == 0) return;
  if (!AskDeletion("Do you really want to delete all entries and corresponding output files?"))
    return;
  const std::vector<std::string> names(s.SummaryEntryNames.begin(),
                                       s.SummaryEntryNames.begin() + s.SummaryEntryCount);
  if (!RemoveEntries(names)) return;
  ClearResultWindows("frmOutputGraph");
  s.SelectedEntry.clear();
  opened_.Clear();
  summary::ComputeRunTableValues(s);
  s.GroupViewShown = false;
  RefreshDamSum();
  SetModel(kSumTable, AllInstancesGrid());
  TellInstancesDamage();
  RefreshSpillwayWindow();
  views_[shown_]->clearSelection();
  for (auto* b : cmdView_) b->setEnabled(false);
  DisableSummaryCommands();
  cmds_.SetDelete(false);
  // Entries whose files could not go stay, and so does Delete All.
  cmds_.SetDeleteAll(s.SummaryEntryCount > 0);
  if (s.SummaryEntryCount > 0) {
    cmdSumGraph_->setEnabled(true);
    // From the instances, the way back to the dam runs that stayed.
    cmdViewDam_->setEnabled(shown_ != kDamSum);
  }
}

void SummaryTable::Export() {
  ExportSummaryGrid(this, platform_, models_[shown_]);
}

summary::SummaryPrintTable SummaryTable::PrintedTable() const {
  const core::AppState& s = platform_.state();
  summary::SummaryPrintTable t =
      summary::PrintTableOf(models_[shown_], summary::PrintWindow::RunTable,
                            models_[shown_].byColumn, shown_ == kMetaSum, s.SummaryEntryCount > 0);
  t.damSumVisible = shown_ == kDamSum;
  return t;
}

// --- layout and lifecycle --------------------------------------------------------------------
std::array<QPushButton*, 9> SummaryTable::RowButtons() const {
  // View Dam shares View All's place.
  return {cmds_.cmdGraph, cmds_.cmdText, cmdSumGraph_, cmds_.cmdDelete, cmds_.cmdDelAll,
          cmdViewAll_,    cmdView_[0],   cmdView_[1],  cmdView_[2]};
}

std::array<int, 9> SummaryTable::RowWidths() const {
  // A caption wider than its button's design width widens the button, so no caption is cut.
  std::array<int, 9> widths{};
  const auto row = RowButtons();
  for (size_t k = 0; k < row.size(); ++k)
    widths[k] = std::max(TwipsToPixels(985, this), row[k]->sizeHint().width());
  return widths;
}

void SummaryTable::ArrangeSummaryControls() {
  if (isMinimized()) return;
  if (auto* f = platform_.frame(); f != nullptr && f->isMinimized()) return;
  // The buttons keep their order and spacing, on as many lines as the width needs.
  const std::pair<QPushButton*, QPushButton*> sharing[] = {{cmdViewAll_, cmdViewDam_}};
  const int above = PlaceButtonRow(RowButtons(), RowWidths(), sharing);
  const int gridH = std::max(1, height() - TwipsToPixels(1150, this) - above);
  for (auto* v : views_) v->resize(width(), gridH);
}

int SummaryTable::ButtonRowWidth() const {
  int x = TwipsToPixels(120, this);
  for (const int w : RowWidths()) x += w + TwipsToPixels(165, this);
  return x;
}

QSize SummaryTable::minimumSizeHint() const {
  return LeastSizeForRow(RowWidths());
}

void SummaryTable::resizeEvent(QResizeEvent* e) {
  QWidget::resizeEvent(e);
  ArrangeSummaryControls();
}

void SummaryTable::Exit() {
  if (entry_.Unregister()) ShowWithKeys(platform_, "frmOrvane");
  if (platform_.forms().Find("frmSummaryTable") == this)
    platform_.forms().Unload("frmSummaryTable");
}

void SummaryTable::FormUnloading() {
  entry_.Unregister();
}

static ProjectFormRegistration projectData("frmSummaryTable");
static FormRegistration registration("frmSummaryTable", {.create = [](Platform& p) -> QWidget* {
                                                           return new SummaryTable(p);
                                                         },
                                                         .reset = {}});

}  // namespace orvane::gui
