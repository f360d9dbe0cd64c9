/*
 * Shows the findings of the integrity checks as a table and leads from a finding to its input
 * page. A list of findings is moved into the model, which serves the grid's cells, while the
 * window sets the row heights and refits columns and rows at each resize. A double click, Enter
 * and Edit > Element all end in Element, which resolves the row to a target, shows that page and
 * hides the table. Exit takes the window off the window list before unloading it, whichever way it
 * is closed.
 */
#include "gui/error_table/error_table_window.h"

#include <QCloseEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMdiSubWindow>
#include <QMenu>
#include <QTableView>

#include "gui/error_table/finding_page.h"
#include "gui/platform/geometry.h"
#include "gui/platform/grid_view.h"
#include "gui/platform/help.h"
#include "gui/platform/input_gate.h"
#include "gui/platform/platform.h"
#include "gui/platform/project_forms.h"
#include "gui/platform/screen_window.h"
#include "gui/run/integrity_check.h"

namespace orvane::gui {

namespace {

// Report texts are single-byte: one character a column.
QString Text(const std::string& s) {
  return QString::fromLatin1(s.data(), static_cast<qsizetype>(s.size()));
}

// The header writes the same number out where it builds entry_, so the two must change together.
constexpr int kScreen = 6;  // the error table's screen in the window list

}  // namespace

// --- Model ---------------------------------------------------------------------------------

void ErrorTableModel::SetHeadings(const std::array<std::string, 7>& headings) {
  for (std::size_t c = 0; c < headings_.size(); ++c) headings_[c] = Text(headings[c]);
  // The last section is inclusive, hence the column count less one.
  emit headerDataChanged(Qt::Horizontal, 0, run::kErrorTableColumns - 1);
}

void ErrorTableModel::SetFindings(run::CheckerList&& findings) {
  // The reset makes the view drop its current cell, so Edit > Element does nothing until a finding
  // is picked again.
  beginResetModel();
  list_ = std::move(findings);
  endResetModel();
}

int ErrorTableModel::rowCount(const QModelIndex& parent) const {
  // A valid parent is a cell, and cells of a flat table have no children.
  return parent.isValid() ? 0 : list_.count();
}

int ErrorTableModel::columnCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : run::kErrorTableColumns;
}

QVariant ErrorTableModel::data(const QModelIndex& index, int role) const {
  // isValid already rules out negative rows and columns, so only the upper bounds are left to
  // test.
  if (!index.isValid() || index.row() >= list_.count() || index.column() >= run::kErrorTableColumns)
    return {};
  if (role == Qt::DisplayRole)
    return Text(list_.rows[static_cast<std::size_t>(index.row())]
                          [static_cast<std::size_t>(index.column())]);
  if (role == Qt::TextAlignmentRole) return QVariant::fromValue(Qt::AlignLeft | Qt::AlignBottom);
  return {};
}

QVariant ErrorTableModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (orientation != Qt::Horizontal || section < 0 || section >= run::kErrorTableColumns) return {};
  if (role == Qt::DisplayRole) return headings_[static_cast<std::size_t>(section)];
  if (role == Qt::TextAlignmentRole)
    return QVariant::fromValue(Qt::AlignLeft | Qt::AlignBottom | Qt::TextWordWrap);
  return {};
}

// --- Window --------------------------------------------------------------------------------

ErrorTableWindow::ErrorTableWindow(Platform& platform)
    : platform_(platform), errTable_(new QTableView(this)), model_(new ErrorTableModel(this)) {
  setObjectName("frmErrorTable");
  setWindowTitle("Integrity Check");
  errTable_->setObjectName("errTable");
  errTable_->setModel(model_);
  errTable_->verticalHeader()->hide();
  errTable_->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  // The style's own minimum could be taller than a one-line row: 225 twips are only 15 pixels at
  // 96 dpi.
  errTable_->verticalHeader()->setMinimumSectionSize(1);
  errTable_->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  errTable_->horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignBottom);
  // As the input grids: the heading of the selected cell's column is not drawn in bold, which
  // would need more room than its column gives.
  errTable_->horizontalHeader()->setHighlightSections(false);
  errTable_->setWordWrap(true);
  errTable_->setSelectionBehavior(QAbstractItemView::SelectItems);
  errTable_->setSelectionMode(QAbstractItemView::SingleSelection);
  errTable_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  // Model rows count from 0 but Element counts the headings as row 0, so the first finding is
  // passed as 1.
  connect(errTable_, &QTableView::doubleClicked, this,
          [this](const QModelIndex& index) { Element(index.row() + 1); });
  // Enter (either key) on the selected finding follows it as a double click does.
  errTable_->installEventFilter(this);
  BuildMenus();

  // Load.
  const core::AppState& s = platform_.state();
  MoveTwips(this, 0, 0);
  ResizeTwips(this, s.ChildFormWidth, s.ChildFormHeight);
  BuildTable();
  setMinimumSize(TwipsToPixels(run::kErrorTableMinWidth, this),
                 TwipsToPixels(run::kErrorTableMinHeight, this));
  // The font is set before the fit below, which measures the headings in the header's font.
  QFont font = errTable_->font();
  font.setPointSize(8);
  errTable_->setFont(font);
  errTable_->horizontalHeader()->setFont(font);
  // Called directly because a widget that is not yet shown gets its resize event only when it is.
  FitErrorTableToWindow();
  entry_.Register(this);
}

ErrorTableWindow::~ErrorTableWindow() = default;

QSize ErrorTableWindow::sizeHint() const {
  const core::AppState& s = platform_.state();
  return QSize(TwipsToPixels(s.ChildFormWidth, this), TwipsToPixels(s.ChildFormHeight, this));
}

void ErrorTableWindow::BuildMenus() {
  // The object name lets findChild reach the action from the window, through the menu that owns
  // it.
  auto add = [this](QMenu* m, const char* caption, const char* name, auto slot) {
    QAction* a = m->addAction(caption);
    a->setObjectName(name);
    connect(a, &QAction::triggered, this, slot);
    return a;
  };
  auto* file = new QMenu("&File", this);
  file->setObjectName("mnuFile");
  add(file, "E&xit", "mnuExit", [this] { Exit(); });

  auto* edit = new QMenu("&Edit", this);
  edit->setObjectName("mnuEdit");
  add(edit, "&Element", "mnuElement", [this] { ElementOfCurrent(); });

  auto* windows = MakeWindowsMenu(platform_, kScreen, this,
                                  {{"&Cascade", "mnuCascade", kCascade},
                                   {"Tile &Horizontal", "mnuTileHorizontal", kTileHorizontal},
                                   {"Tile &Vertical", "mnuTileVertical", kTileVertical}});

  auto* help = new QMenu("&Help", this);
  help->setObjectName("mnuHelpMenu");
  // The contents page of the help pages.
  add(help, "&Contents", "mnuHelp", [this] { ShowHelpTopic(this, ""); });
  menus_ = {file, edit, windows, help};
}

void ErrorTableWindow::BuildTable() {
  model_->SetHeadings(platform_.state().ErrorTableHeadings);
  model_->SetFindings({});
  errTable_->horizontalHeader()->setFixedHeight(TwipsToPixels(run::kErrorTableHeadingHeight, this));
}

void ErrorTableWindow::SetFindings(run::CheckerList&& findings) {
  model_->SetFindings(std::move(findings));
  QHeaderView* rows = errTable_->verticalHeader();
  // Read back from the model, since the argument has been moved from. The heights set here last
  // until the next fit, which works them out from the real column widths.
  const run::CheckerList& list = model_->findings();
  for (int r = 0; r < list.count(); ++r)
    rows->resizeSection(
        r, TwipsToPixels(run::RowHeightListed(list.rows[static_cast<std::size_t>(r)]), this));
}

int ErrorTableWindow::ColumnWidthTwips(int column) const {
  // Adding 0.5 makes the cast round to the nearest twip. The result follows whole pixels, so a
  // column asked to be 800 twips wide can read 795 (53 pixels at 96 dpi).
  return static_cast<int>(PixelsToTwips(errTable_->columnWidth(column), this) + 0.5);
}

int ErrorTableWindow::RowHeightTwips(int row) const {
  return static_cast<int>(PixelsToTwips(errTable_->rowHeight(row), this) + 0.5);
}

void ErrorTableWindow::FitErrorTableToWindow() {
  // Resizing the window below can bring resizeEvent, and so this method, back in before it ends.
  // The nested call returns at once and the outer one finishes with the size it has already
  // settled.
  if (fitting_) return;
  fitting_ = true;
  // Inside the MDI area the sub-window carries the minimized or maximized state. Without one, as
  // during construction, the window is asked itself.
  auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget());
  const QWidget* framed = sub != nullptr ? static_cast<const QWidget*>(sub) : this;
  const run::WindowState state = framed->isMinimized()   ? run::WindowState::Minimized
                                 : framed->isMaximized() ? run::WindowState::Maximized
                                                         : run::WindowState::Normal;
  const int width = static_cast<int>(WidthTwips(this) + 0.5);
  const int height = static_cast<int>(HeightTwips(this) + 0.5);
  const run::ErrorTableFit fit = run::FitErrorTable(width, height, state);
  if (fit.windowWidth != width || fit.windowHeight != height)
    ResizeTwips(this, fit.windowWidth, fit.windowHeight);
  // Without resizeGrid the grid keeps its size and is only put back at the margin, as when a
  // window shrunk below its minimum snaps back.
  if (fit.resizeGrid)
    SetGeometryTwips(errTable_, run::kErrorTableMargin, run::kErrorTableMargin, fit.gridWidth,
                     fit.gridHeight);
  else
    MoveTwips(errTable_, run::kErrorTableMargin, run::kErrorTableMargin);
  // Taken from the fitted width, not the measured one, and needed before the headings and rows,
  // whose wrapping depends on it. A 60-character message takes three lines (675 twips) in a
  // 2800-twip column and two (450) in one of about 4060.
  const auto widths = run::ErrorTableColumnWidths(fit.windowWidth);
  for (int c = 0; c < run::kErrorTableColumns; ++c)
    errTable_->setColumnWidth(c, TwipsToPixels(widths[static_cast<std::size_t>(c)], this));
  // Every heading shows whole, in the header's font.
  FitHeadingsToText(errTable_, TwipsToPixels(run::kErrorTableHeadingHeight, this));
  const run::CheckerList& list = model_->findings();
  QHeaderView* rows = errTable_->verticalHeader();
  for (int r = 0; r < list.count(); ++r)
    rows->resizeSection(
        r,
        TwipsToPixels(run::RowHeightFitted(list.rows[static_cast<std::size_t>(r)], widths), this));
  fitting_ = false;
}

void ErrorTableWindow::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  FitErrorTableToWindow();
}

void ErrorTableWindow::Fail() {
  platform_.ui().MessageBox(run::kScreenNotLoaded, "Error", deck::MsgIcon::Exclamation);
}

void ErrorTableWindow::Element(int row) {
  // Row 0 is the heading row, and also what ElementOfCurrent passes when no cell is current.
  if (row < 1) return;
  // The page shown beside the table may hold a box being edited: it passes the gate first.
  if (!PassInputGate(platform_)) return;
  run::CheckerList& list = model_->findings();
  const run::FindingTarget target = FindingTargetOf(platform_, list, row);
  switch (target.outcome) {
    case run::FindingTarget::Outcome::Invalid:
      Fail();
      return;
    // Unlike an invalid target, one whose screen has no window hides the table after the message.
    case run::FindingTarget::Outcome::NotLoaded:
      Fail();
      platform_.forms().Hide("frmErrorTable");
      return;
    case run::FindingTarget::Outcome::Show:
      break;
  }
  // The resolved screen is kept in the list even if showing the page fails, so the next try on
  // this row starts from it. A finding on screen 9 for spillway 2 becomes 10, for example.
  list.messages[static_cast<std::size_t>(row - 1)].screen = static_cast<int16_t>(target.screen);
  // On failure the table stays up, though the page may already be on show and the current spillway
  // changed.
  if (!ShowFindingPage(platform_, target)) {
    Fail();
    return;
  }
  // Hidden, not unloaded, so the rows are still there when the table is shown again.
  platform_.forms().Hide("frmErrorTable");
}

void ErrorTableWindow::ElementOfCurrent() {
  const QModelIndex current = errTable_->currentIndex();
  Element(current.isValid() ? current.row() + 1 : 0);
}

bool ErrorTableWindow::eventFilter(QObject* watched, QEvent* event) {
  if (watched == errTable_ && event->type() == QEvent::KeyPress) {
    const auto* key = static_cast<QKeyEvent*>(event);
    // The keypad's Enter carries KeypadModifier, which is masked out so that it counts as plain.
    // Enter with Shift, Ctrl or Alt goes on to the grid.
    const Qt::KeyboardModifiers mods = key->modifiers() & ~Qt::KeypadModifier;
    if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) && mods == Qt::NoModifier) {
      ElementOfCurrent();
      return true;
    }
  }
  return QWidget::eventFilter(watched, event);
}

void ErrorTableWindow::Exit() {
  // Unregistering comes first because FormUnloading tests the entry: should unloading call it, it
  // finds nothing registered and does not enter Exit again.
  entry_.Unregister();
  // Unload goes by name, so it runs only while that name still stands for this window.
  if (platform_.forms().Find("frmErrorTable") == this) platform_.forms().Unload("frmErrorTable");
}

void ErrorTableWindow::FormUnloading() {
  // Covers an unload begun elsewhere, where Exit has not yet run and the window list still holds
  // the screen.
  if (entry_.registered()) Exit();
}

void ErrorTableWindow::closeEvent(QCloseEvent* event) {
  event->accept();
  Exit();
}

static ProjectFormRegistration projectData("frmErrorTable");
// The name must match the one used in the Find, Hide and Unload calls above. The window is created
// without a parent, and reset has nothing to do.
static FormRegistration registration("frmErrorTable", {
                                                          .create = [](Platform& p) -> QWidget* {
                                                            return new ErrorTableWindow(p);
                                                          },
                                                          .reset = [](Platform&) {},
                                                      });

}  // namespace orvane::gui
