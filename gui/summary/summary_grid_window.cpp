/*
 * Supplies the common behaviour of the summary grid windows, while derived classes fill in the
 * pure virtual commands such as Delete, Export and GetFileToOpen. Buttons and menus lead to the
 * same methods, which reach the viewer and graph windows through the platform's forms and its
 * ScreenOpen flags. Messages about damaged data are held back while the window is out of sight and
 * told from showEvent. The command buttons must exist before ConnectCommands, which connects to
 * them directly.
 */
#include "gui/summary/summary_grid_window.h"

#include <QCloseEvent>
#include <QLabel>
#include <QMetaObject>
#include <QPushButton>
#include <QTableView>

#include "gui/platform/geometry.h"
#include "gui/platform/platform.h"
#include "gui/plot/graph_output.h"
#include "gui/summary/button_row.h"
#include "gui/summary/grouping.h"
#include "gui/summary/summary_windows.h"
#include "gui/viewer/editor.h"

namespace orvane::gui {

using deck::MsgButtons;
using deck::MsgIcon;
using deck::MsgResult;

void SummaryGridWindow::MakeHeader(const char* family, int points) {
  header_ = new QLabel(this);
  header_->setObjectName("lbl_Header");
  QFont hf(family, points);
  hf.setBold(true);
  header_->setFont(hf);
  SetGeometryTwips(header_, 0, 0, 8655, 375);
}

// The three spans run in parallel: views and models need at least as many places as there are
// names. Each handler holds its own copy of click, so the caller's function object need not
// outlive the call.
void SummaryGridWindow::MakeGrids(std::span<const char* const> names, std::span<QTableView*> views,
                                  std::span<GridTableModel*> models,
                                  const std::function<void(int, int, int)>& click) {
  for (size_t g = 0; g < names.size(); ++g) {
    // A cell reached with the keys selects as a click on it does.
    auto select = [click, g](const QModelIndex& i) {
      click(static_cast<int>(g), i.row(), i.column());
    };
    QTableView* v = MakeGridView(this, names[g], select);
    // The view is the model's parent, so Qt deletes the model together with it.
    models[g] = new GridTableModel(v);
    v->setModel(models[g]);
    connect(v, &QTableView::clicked, this, select);
    views[g] = v;
  }
}

void SummaryGridWindow::ConnectCommands(const std::string& helpTopic) {
  connect(cmds_.cmdGraph, &QPushButton::clicked, this, [this] { ViewGraphs(); });
  connect(cmds_.cmdText, &QPushButton::clicked, this, [this] { ViewText(); });
  connect(cmdSumGraph_, &QPushButton::clicked, this, [this] { SummaryGraphs(); });
  connect(cmds_.cmdDelete, &QPushButton::clicked, this, [this] { Delete(); });
  connect(cmds_.cmdDelAll, &QPushButton::clicked, this, [this] { DeleteAll(); });
  // The handlers are passed by position, so their order has to match what BuildSummaryMenus takes.
  // They call virtual methods and thus reach the derived window's version when triggered.
  cmds_.menus =
      BuildSummaryMenus(this, platform_,
                        {[this] { Delete(); }, [this] { DeleteAll(); }, [this] { Export(); },
                         [this] { Print(); }, [this] { Exit(); }, [this] { ViewGraphs(); },
                         [this] { ViewText(); }, [this] { SummaryGraphs(); }},
                        helpTopic);
}

// Qt takes the order in pairs: for A, B, C it is told A to B, then B to C.
void SummaryGridWindow::SetTabOrder(std::initializer_list<QWidget*> order) {
  QWidget* previous = nullptr;
  for (QWidget* w : order) {
    if (previous) setTabOrder(previous, w);
    previous = w;
  }
}

// Searches by object name, also in nested children, and gives null when no button has that name.
QPushButton* SummaryGridWindow::button(const std::string& name) const {
  return findChild<QPushButton*>(QString::fromStdString(name));
}

void SummaryGridWindow::ViewText() {
  // The viewer has to be open before GetFileToOpen puts the outputs into it.
  platform_.forms().Show("frmEditor");
  GetFileToOpen();
  // After the files: they may put another tab, with its own text box, in front.
  GiveKeys(platform_, "frmEditor");
}

void SummaryGridWindow::SummaryGraphs() {
  if (platform_.state().ScreenOpen[5]) {
    ShowWithKeys(platform_, "frmSummaryGraphics");
    return;
  }
  ShowWithKeys(platform_, "frmSummarySelections");
}

int SummaryGridWindow::Print(bool showDialog) {
  // A cancelled dialog gives 0, the same count as when no page was printed.
  if (showDialog && !AskSummaryPrinter(this)) return 0;
  return PrintOnto(plot::CurrentPrinter());
}

int SummaryGridWindow::PrintTable(QPrinter& printer, const summary::SummaryPrintTable& table) {
  std::string refusal;
  const int pages = PrintSummaryTable(printer, table, &refusal);
  if (!refusal.empty()) platform_.ui().MessageBox(refusal, "Print", MsgIcon::Exclamation);
  return pages;
}

bool SummaryGridWindow::AskDeletion(const std::string& question) {
  return platform_.ui().MessageBox(question, "Delete All", MsgIcon::Exclamation,
                                   MsgButtons::YesNo) == MsgResult::Yes;
}

// A window is touched only when its ScreenOpen flag is set and the form is found; the casts give
// null for a form of another type.
void SummaryGridWindow::ClearResultWindows(const std::string& graphForm) {
  const core::AppState& s = platform_.state();
  if (s.ScreenOpen[4])
    if (auto* ed = dynamic_cast<Editor*>(platform_.forms().Find("frmEditor"))) {
      ed->ClearAll();
      ed->setWindowTitle("Text Editor: Untitled");
    }
  if (s.ScreenOpen[3])
    if (QWidget* g = platform_.forms().Find(graphForm)) g->setWindowTitle("Graphics [ Untitled ]");
  if (s.ScreenOpen[5])
    if (auto* g = dynamic_cast<SummaryGraphics*>(platform_.forms().Find("frmSummaryGraphics"))) {
      g->setWindowTitle(summary::kNoDataCaption);
      g->clear();
    }
}

// Goes through RedrawMe, so the user is told when the entries left give no graph.
void SummaryGridWindow::RedrawSummaryGraphics() {
  if (platform_.state().ScreenOpen[5])
    if (auto* g = dynamic_cast<SummaryGraphics*>(platform_.forms().Find("frmSummaryGraphics")))
      g->RedrawMe();
}

void SummaryGridWindow::ForgetDeletedRuns() {
  if (auto* ed = dynamic_cast<Editor*>(platform_.forms().Find("frmEditor"))) ed->ForgetGoneFiles();
}

namespace {
// The row's margin and spacing and the space between two of its lines, in twips.
constexpr int kRowLeft = 120, kRowGap = 165, kRowBottom = 200, kLineGap = 95, kButtonHeight = 495;
}  // namespace

int SummaryGridWindow::PlaceButtonRow(
    std::span<QPushButton* const> buttons, std::span<const int> widths,
    std::span<const std::pair<QPushButton*, QPushButton*>> sharing) {
  const int left = TwipsToPixels(kRowLeft, this), bh = TwipsToPixels(kButtonHeight, this);
  const int step = bh + TwipsToPixels(kLineGap, this);
  const std::vector<summary::RowPlace> places =
      summary::WrapRow(widths, left, TwipsToPixels(kRowGap, this), width() - left);
  const int lines = summary::LineCount(places);
  const int bottom = height() - bh - TwipsToPixels(kRowBottom, this);
  for (size_t k = 0; k < places.size() && k < buttons.size(); ++k) {
    const QRect at(places[k].left, bottom - (lines - 1 - places[k].line) * step, widths[k], bh);
    buttons[k]->setGeometry(at);
    for (const auto& [owner, other] : sharing)
      if (owner == buttons[k]) other->setGeometry(at);
  }
  return lines > 1 ? (lines - 1) * step : 0;
}

// Builds on the present minimum height. If the result is set as the minimum and the method is
// called again, another line is added, so it should be asked once per minimum.
QSize SummaryGridWindow::LeastSizeForRow(std::span<const int> widths) const {
  const int left = TwipsToPixels(kRowLeft, this);
  const int right = summary::LeastRightFor(widths, left, TwipsToPixels(kRowGap, this), 2);
  const int step = TwipsToPixels(kButtonHeight, this) + TwipsToPixels(kLineGap, this);
  return {std::max(minimumWidth(), right + left), minimumHeight() + step};
}

void SummaryGridWindow::closeEvent(QCloseEvent* e) {
  e->accept();
  Exit();
}

void SummaryGridWindow::TellOverThis(std::vector<std::string> damaged, std::string failure) {
  // In sight: shown inside its frame (the frame itself may be out of sight, as in tests).
  if (!isVisibleTo(window()) || isHidden()) {
    // Damaged summaries pile up over several calls, while a newer failure text replaces the older
    // one; an empty one leaves it.
    untoldDamage_.insert(untoldDamage_.end(), damaged.begin(), damaged.end());
    if (!failure.empty()) untoldFailure_ = std::move(failure);
    return;
  }
  summary::TellDamagedSummaries(platform_.ui(), damaged);
  if (!failure.empty()) platform_.ui().MessageBox(failure, "Error Message", MsgIcon::Exclamation);
}

void SummaryGridWindow::showEvent(QShowEvent* e) {
  QWidget::showEvent(e);
  if (untoldDamage_.empty() && untoldFailure_.empty()) return;
  // After the show has been handled to its end: the window stands in front, then the message.
  QMetaObject::invokeMethod(
      this,
      [this] {
        // Emptied before telling: if the window is hidden again by now, TellOverThis stores the
        // texts anew for the next show, and clearing later would lose them.
        std::vector<std::string> damaged = std::move(untoldDamage_);
        std::string failure = std::move(untoldFailure_);
        untoldDamage_.clear();
        untoldFailure_.clear();
        // The keys in this window first: when the message closes they come back here, and the
        // window the user came from does not come back in front of it.
        if (isVisibleTo(window())) GiveKeys(platform_, objectName().toStdString());
        TellOverThis(std::move(damaged), std::move(failure));
      },
      Qt::QueuedConnection);
}

}  // namespace orvane::gui
