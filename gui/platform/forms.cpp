#include "gui/platform/forms.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QStyle>
#include <QVBoxLayout>
#include <algorithm>

#include "gui/core/result_windows.h"
#include "gui/platform/platform.h"
#include "gui/platform/text.h"
#include "gui/platform/window_list.h"

namespace orvane::gui {

namespace {
std::map<std::string, FormSpec>& Factories() {
  static std::map<std::string, FormSpec> factories;
  return factories;
}

int placeholders = 0;

// The property of a sub-window that holds its designed outer size (taken when it was loaded).
constexpr char kDesignedSize[] = "designedOuterSize";

// The size a window was designed at: the size it gave itself, else its size hint; never below
// its minimum size.
QSize DesignedSize(const QWidget* w) {
  QSize size = w->testAttribute(Qt::WA_Resized) ? w->size() : w->sizeHint();
  if (!size.isValid()) size = w->minimumSizeHint();
  return size.expandedTo(w->minimumSize()).boundedTo(w->maximumSize());
}

// The top-left corner of a window of that size at `at`, moved back inside an area of size `room`
// as far as needed to show it whole (to the area's top-left corner when it is larger).
QPoint InsideArea(QPoint at, QSize size, QSize room) {
  return {std::max(0, std::min(at.x(), room.width() - size.width())),
          std::max(0, std::min(at.y(), room.height() - size.height()))};
}

// Stands for a window that has no factory (a developer's aid).
QWidget* MakePlaceholder(const std::string& name) {
  ++placeholders;
  auto* w = new QWidget;
  w->setWindowTitle(QString::fromStdString(name));
  auto* layout = new QVBoxLayout(w);
  auto* label = new QLabel(QString::fromStdString(name) + " (not available yet)", w);
  label->setAlignment(Qt::AlignCenter);
  layout->addWidget(label);
  w->resize(400, 200);
  return w;
}
// The outer size a sub-window was designed at: the one taken when the registry loaded it, else
// its present size.
QSize DesignedOuterSize(const QMdiSubWindow* sub) {
  const QVariant v = sub->property(kDesignedSize);
  return v.isValid() ? v.toSize() : sub->size();
}

// The smallest outer size of a sub-window: the least size of its window that shows all its
// controls (its minimum size, and the minimum size hint of its layout or its own) plus the
// frame.
QSize MinimumOuterSize(const QMdiSubWindow* sub) {
  QSize inner(0, 0);
  if (const QWidget* w = sub->widget())
    inner = w->minimumSize().expandedTo(w->minimumSizeHint()).expandedTo(QSize(0, 0));
  return inner.grownBy(sub->contentsMargins())
      .expandedTo(sub->minimumSizeHint())
      .expandedTo(sub->minimumSize());
}
}  // namespace

namespace {

int Sum(const std::vector<int>& v) {
  int s = 0;
  for (int x : v) s += x;
  return s;
}

// Sizes along one line of a tiling: each child the larger of its least size and r times its
// weight, r the most the room allows (equal weights: equal shares, a child whose least size is
// more taking that and the others sharing the rest). Where the least sizes do not fit the room:
// each its least size (keepLeast), else shares of the room in proportion to the weights.
std::vector<int> ShareOut(int room, const std::vector<int>& least, const std::vector<int>& weight,
                          bool keepLeast) {
  const size_t n = least.size();
  std::vector<int> size(least);
  std::vector<bool> fixed(n, false);
  if (n == 0 || (keepLeast && Sum(least) > room)) return size;
  int left = std::max(0, room);
  if (Sum(least) <= room) {
    // The children whose least size is more than their share keep it; the rest share the rest.
    for (bool changed = true; changed;) {
      changed = false;
      long long weights = 0;
      for (size_t i = 0; i < n; ++i)
        if (!fixed[i]) weights += weight[i];
      for (size_t i = 0; i < n && weights > 0; ++i) {
        if (fixed[i] ||
            static_cast<long long>(least[i]) * weights <= static_cast<long long>(left) * weight[i])
          continue;
        fixed[i] = true;
        left -= least[i];
        changed = true;
        break;
      }
    }
  }
  long long weights = 0;
  for (size_t i = 0; i < n; ++i)
    if (!fixed[i]) weights += weight[i];
  if (weights <= 0) return size;
  // In proportion to the weights; the pixels left by the rounding go to the first children.
  int given = 0;
  for (size_t i = 0; i < n; ++i) {
    if (fixed[i]) continue;
    size[i] = static_cast<int>(static_cast<long long>(left) * weight[i] / weights);
    given += size[i];
  }
  for (size_t i = 0; i < n && given < left; ++i) {
    if (fixed[i]) continue;
    ++size[i];
    ++given;
  }
  return size;
}

// The step of a cascade or a stagger: a title bar and half the frame above it.
int TitleStep(const QMdiSubWindow* sub) {
  return sub->style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, sub) +
         sub->contentsMargins().top() / 2;
}

// The tilings of children in 1 to n lines, as PlanTiles and FairTiles lay them.
class Tiling {
 public:
  Tiling(bool sideBySide, TileSize room, const std::vector<TileSize>& least,
         const std::vector<TileSize>& wanted)
      : sideBySide_(sideBySide),
        n_(static_cast<int>(least.size())),
        least_(least),
        wanted_(wanted),
        roomAlong_(sideBySide ? room.width : room.height),
        roomAcross_(sideBySide ? room.height : room.width) {}

  // Along a line: widths side by side, heights one above the other; across: the other.
  int Along(const TileSize& s) const { return sideBySide_ ? s.width : s.height; }
  int Across(const TileSize& s) const { return sideBySide_ ? s.height : s.width; }
  // The weight of child i's share: its wanted size, else 1 (equal shares).
  TileSize Weight(int i) const {
    return wanted_.empty() ? TileSize{1, 1} : wanted_[static_cast<size_t>(i)];
  }

  // Children split into lines: each line the indexes of its children, in order.
  using Lines = std::vector<std::vector<int>>;

  // The ways to split the children into that many lines that PlanTiles and FairTiles weigh: in
  // their order (the first lines one more where they do not share out evenly); the largest
  // across together, so that few lines are thick; and the lines' lengths evened out (each child,
  // longest first, to the line shortest so far). Each line keeps its children in their order,
  // and the lines follow the order of their first children.
  std::vector<Lines> Splits(int lines) const {
    std::vector<Lines> splits;
    auto cut = [&](const std::vector<int>& order) {
      Lines out;
      size_t at = 0;
      for (int k = 0; k < lines; ++k) {
        const size_t count = static_cast<size_t>(n_ / lines + (k < n_ % lines ? 1 : 0));
        out.emplace_back(order.begin() + static_cast<std::ptrdiff_t>(at),
                         order.begin() + static_cast<std::ptrdiff_t>(at + count));
        at += count;
      }
      return out;
    };
    auto tidy = [](Lines out) {
      for (auto& line : out) std::sort(line.begin(), line.end());
      std::erase_if(out, [](const std::vector<int>& line) { return line.empty(); });
      std::sort(out.begin(), out.end());
      return out;
    };
    std::vector<int> order(static_cast<size_t>(n_));
    for (int i = 0; i < n_; ++i) order[static_cast<size_t>(i)] = i;
    splits.push_back(cut(order));
    std::vector<int> byAcross = order;
    std::stable_sort(byAcross.begin(), byAcross.end(), [&](int x, int y) {
      return Across(least_[static_cast<size_t>(x)]) > Across(least_[static_cast<size_t>(y)]);
    });
    splits.push_back(tidy(cut(byAcross)));
    std::vector<int> byAlong = order;
    std::stable_sort(byAlong.begin(), byAlong.end(), [&](int x, int y) {
      return Along(least_[static_cast<size_t>(x)]) > Along(least_[static_cast<size_t>(y)]);
    });
    Lines even(static_cast<size_t>(lines));
    std::vector<int> length(static_cast<size_t>(lines), 0);
    for (int i : byAlong) {
      const size_t k =
          static_cast<size_t>(std::min_element(length.begin(), length.end()) - length.begin());
      even[k].push_back(i);
      length[k] += Along(least_[static_cast<size_t>(i)]);
    }
    splits.push_back(tidy(even));
    return splits;
  }

  int Most(const std::vector<int>& line, bool least) const {
    int m = 0;
    for (int i : line)
      m = std::max(m, least ? Across(least_[static_cast<size_t>(i)]) : Across(Weight(i)));
    return m;
  }

  // How far the least sizes in those lines reach past the area, the larger of the two
  // directions as a share of the room (0: they fit).
  double Overflow(const Lines& lines) const {
    int alongMost = 0;
    std::vector<int> acrossLeast;
    for (const auto& line : lines) {
      int a = 0;
      for (int i : line) a += Along(least_[static_cast<size_t>(i)]);
      alongMost = std::max(alongMost, a);
      acrossLeast.push_back(Most(line, true));
    }
    return std::max(
        {0.0, static_cast<double>(alongMost - roomAlong_) / std::max(1, roomAlong_),
         static_cast<double>(Sum(acrossLeast) - roomAcross_) / std::max(1, roomAcross_)});
  }

  // The children in those lines: the lines share the room across them and the children of a
  // line the room along it (ShareOut); across its line a child takes the line's size, or its
  // own least size when more and keepLeast.
  std::vector<TileCell> Cells(const Lines& lines, bool keepLeast) const {
    std::vector<int> acrossLeast, acrossWeight;
    for (const auto& line : lines) {
      acrossLeast.push_back(Most(line, true));
      acrossWeight.push_back(Most(line, false));
    }
    const std::vector<int> lineSizes = ShareOut(roomAcross_, acrossLeast, acrossWeight, keepLeast);
    std::vector<TileCell> cells(static_cast<size_t>(n_));
    int lineAt = 0;
    for (size_t k = 0; k < lines.size(); ++k) {
      std::vector<int> a, w;
      for (int i : lines[k]) {
        a.push_back(Along(least_[static_cast<size_t>(i)]));
        w.push_back(Along(Weight(i)));
      }
      const std::vector<int> sizes = ShareOut(roomAlong_, a, w, keepLeast);
      int at = 0;
      for (size_t j = 0; j < lines[k].size(); ++j) {
        const int i = lines[k][j];
        const int own = Across(least_[static_cast<size_t>(i)]);
        const int thick = keepLeast ? std::max(lineSizes[k], own) : lineSizes[k];
        cells[static_cast<size_t>(i)] = sideBySide_ ? TileCell{at, lineAt, sizes[j], thick}
                                                    : TileCell{lineAt, at, thick, sizes[j]};
        at += sizes[j];
      }
      lineAt += lineSizes[k];
    }
    return cells;
  }

  // How near the smallest child comes to its wanted size: the least over the children of the
  // share of its wanted width and height that its cell gives, at most 4/5: a child at four
  // fifths of its wanted size is shown well enough, and of the tilings that show every child so,
  // the one with fewer lines (the arrangement asked for) is taken.
  double Score(const std::vector<TileCell>& cells) const {
    double score = 0.8;
    for (int i = 0; i < n_; ++i) {
      const TileSize w = Weight(i);
      const TileCell& c = cells[static_cast<size_t>(i)];
      score = std::min({score, static_cast<double>(c.width) / std::max(1, w.width),
                        static_cast<double>(c.height) / std::max(1, w.height)});
    }
    return score;
  }

  int count() const { return n_; }

 private:
  bool sideBySide_;
  int n_;
  const std::vector<TileSize>& least_;
  const std::vector<TileSize>& wanted_;
  int roomAlong_, roomAcross_;
};

}  // namespace

TilePlan PlanTiles(bool sideBySide, TileSize room, const std::vector<TileSize>& least,
                   const std::vector<TileSize>& wanted) {
  TilePlan plan;
  const Tiling tiling(sideBySide, room, least, wanted);
  const int n = tiling.count();
  if (n == 0) return plan;
  // Of the splits into lines in which every child has its least size, the one whose smallest
  // child comes nearest its wanted size (the fewest lines where several are alike); where none
  // holds them, the number of lines in order whose least sizes reach least past the area.
  Tiling::Lines lines;
  double bestScore = -1.0, bestOverflow = 0.0;
  for (int count = 1; count <= n; ++count) {
    const std::vector<Tiling::Lines> splits = tiling.Splits(count);
    for (const Tiling::Lines& split : splits) {
      if (tiling.Overflow(split) > 0) continue;
      const double score = tiling.Score(tiling.Cells(split, true));
      if (score > bestScore) {
        bestScore = score;
        lines = split;
      }
    }
    const double overflow = tiling.Overflow(splits.front());
    if (bestScore < 0 && overflow > 0 && (lines.empty() || overflow < bestOverflow)) {
      bestOverflow = overflow;
      lines = splits.front();
    }
  }
  plan.fits = bestScore >= 0;
  plan.cells = tiling.Cells(lines, true);
  return plan;
}

TilePlan FairTiles(bool sideBySide, TileSize room, const std::vector<TileSize>& least,
                   const std::vector<TileSize>& wanted, int step) {
  TilePlan plan;
  const Tiling tiling(sideBySide, room, least, wanted.empty() ? least : wanted);
  const int n = tiling.count();
  if (n == 0) return plan;
  double best = -1.0;
  for (int count = 1; count <= n; ++count) {
    for (const Tiling::Lines& split : tiling.Splits(count)) {
      std::vector<TileCell> cells = tiling.Cells(split, false);
      if (const double score = tiling.Score(cells); score > best) {
        best = score;
        plan.cells = std::move(cells);
      }
    }
  }
  // Usable: its least size, or where that is more, three title bars high and five wide.
  step = std::max(1, step);
  for (int i = 0; i < n && plan.fits; ++i) {
    const TileSize& l = least[static_cast<size_t>(i)];
    const TileCell& c = plan.cells[static_cast<size_t>(i)];
    plan.fits = c.width >= std::min(l.width, 5 * step) && c.height >= std::min(l.height, 3 * step);
  }
  return plan;
}

std::vector<TileCell> StaggerTiles(TileSize room, const std::vector<TileSize>& least, int step) {
  const int n = static_cast<int>(least.size());
  std::vector<TileCell> cells;
  if (n == 0) return cells;
  step = std::max(0, step);
  const int width = std::max(0, room.width - (n - 1) * step);
  const int height = std::max(0, room.height - (n - 1) * step);
  for (int k = 0; k < n; ++k) {
    const TileSize& l = least[static_cast<size_t>(k)];
    TileCell c{k * step, k * step, std::max(width, l.width), std::max(height, l.height)};
    c.x = std::max(0, std::min(c.x, room.width - c.width));
    c.y = std::max(0, std::min(c.y, room.height - c.height));
    cells.push_back(c);
  }
  return cells;
}

std::vector<TileCell> CascadeTiles(TileSize room, const std::vector<TileSize>& designed,
                                   const std::vector<TileSize>& least, int step) {
  std::vector<TileCell> cells;
  step = std::max(0, step);
  // At (x, y): the designed size as far as the area holds it there, never below the least size.
  auto fitted = [&](size_t i, int x, int y) {
    const TileSize& l = least[i];
    const TileSize& d = i < designed.size() ? designed[i] : l;
    return TileCell{x, y, std::max(l.width, std::min(d.width, room.width - x)),
                    std::max(l.height, std::min(d.height, room.height - y))};
  };
  // Each child a step right of the one before; down a step, or back at the top when its least
  // size no longer fits below, so that it covers only title bars' right ends.
  int y = 0;
  for (size_t i = 0; i < least.size(); ++i) {
    const int x = static_cast<int>(i) * step;
    TileCell c = fitted(i, x, y);
    if (i > 0 && (c.x + c.width > room.width || c.y + c.height > room.height)) {
      y = 0;
      c = fitted(i, x, 0);
    }
    y += step;
    c.x = std::max(0, std::min(c.x, room.width - c.width));
    c.y = std::max(0, std::min(c.y, room.height - c.height));
    cells.push_back(c);
  }
  return cells;
}

std::vector<TileCell> TilesThatDoNotFit(TileSize room, const TilePlan& plan,
                                        const std::vector<TileSize>& least, int step,
                                        bool* staggered) {
  std::vector<TileCell> cells = plan.cells;
  for (TileCell& c : cells) {
    c.x = std::max(0, std::min(c.x, room.width - c.width));
    c.y = std::max(0, std::min(c.y, room.height - c.height));
  }
  // Each title bar, along the middle of its height: the columns no later child covers.
  auto inSight = [&](size_t i) {
    const TileCell& a = cells[i];
    const int y = a.y + std::max(0, step) / 2;
    int shown = 0;
    for (int x = a.x; x < a.x + a.width; ++x) {
      bool covered = false;
      for (size_t j = i + 1; j < cells.size() && !covered; ++j) {
        const TileCell& b = cells[j];
        covered = x >= b.x && x < b.x + b.width && y >= b.y && y < b.y + b.height;
      }
      if (!covered) ++shown;
    }
    return 2 * shown >= a.width;
  };
  bool all = true;
  for (size_t i = 0; i < cells.size() && all; ++i) all = inSight(i);
  if (staggered) *staggered = !all;
  return all ? cells : StaggerTiles(room, least, step);
}

QList<QAction*> ChildMenuEntries(QWidget* child) {
  QList<QAction*> entries;
  if (child == nullptr) return entries;
  if (auto* own = dynamic_cast<FormMenus*>(child)) {
    for (QMenu* m : own->Menus()) entries.push_back(m->menuAction());
  } else if (auto* main = qobject_cast<QMainWindow*>(child)) {
    if (auto* bar = qobject_cast<QMenuBar*>(main->menuWidget())) entries = bar->actions();
  }
  return entries;
}

void ArrangeChildren(QMdiArea* area, int code) {
  if (area == nullptr) return;
  // Bottom first, so that the active child ends on top.
  QList<QMdiSubWindow*> subs;
  for (QMdiSubWindow* sub : area->subWindowList(QMdiArea::StackingOrder))
    if (!sub->isHidden() && !sub->isMinimized()) subs.push_back(sub);
  if (subs.isEmpty()) return;
  QMdiSubWindow* active = area->currentSubWindow();
  for (QMdiSubWindow* sub : subs)
    if (sub->isMaximized()) sub->showNormal();
  const QSize room = area->viewport()->size();
  const int n = static_cast<int>(subs.size());
  if (code == kCascade) {
    std::vector<TileSize> designed, least;
    for (QMdiSubWindow* sub : subs) {
      const QSize l = MinimumOuterSize(sub), d = DesignedOuterSize(sub);
      least.push_back({l.width(), l.height()});
      designed.push_back({d.width(), d.height()});
    }
    const std::vector<TileCell> cells =
        CascadeTiles({room.width(), room.height()}, designed, least, TitleStep(subs.front()));
    for (int i = 0; i < n; ++i) {
      const TileCell& c = cells[static_cast<size_t>(i)];
      subs[i]->setGeometry(QRect(c.x, c.y, c.width, c.height));
      subs[i]->raise();
    }
  } else if (code == kTileHorizontal || code == kTileVertical) {
    std::vector<TileSize> least, wanted;
    for (QMdiSubWindow* sub : subs) {
      const QSize l = MinimumOuterSize(sub), d = DesignedOuterSize(sub).expandedTo(l);
      least.push_back({l.width(), l.height()});
      wanted.push_back({d.width(), d.height()});
    }
    const bool sideBySide = code == kTileVertical;
    const TileSize area{room.width(), room.height()};
    const TilePlan plan = PlanTiles(sideBySide, area, least, wanted);
    // Where no tiling holds every child at its least size, they are tiled in shares of the area
    // all the same; only where that leaves a child too small to use are they moved back inside
    // the area, or staggered a title bar apart in their stacking order (the active one on top)
    // where that would hide one.
    const int step = TitleStep(subs.front());
    bool staggered = false;
    std::vector<TileCell> cells = plan.cells;
    if (!plan.fits) {
      const TilePlan fair = FairTiles(sideBySide, area, least, wanted, step);
      cells = fair.fits ? fair.cells : TilesThatDoNotFit(area, plan, least, step, &staggered);
    }
    for (int i = 0; i < n; ++i) {
      const TileCell& c = cells[static_cast<size_t>(i)];
      subs[i]->setGeometry(QRect(c.x, c.y, c.width, c.height));
      if (staggered) subs[i]->raise();
    }
  }
  if (active != nullptr && subs.contains(active)) {
    active->raise();
    area->setActiveSubWindow(active);
  }
}

FormRegistry::FormRegistry(Platform& platform)
    : platform_(platform), context_(std::make_unique<QObject>()) {}

FormRegistry::~FormRegistry() {
  for (auto& [name, e] : loaded_) {
    if (e.sub)
      delete e.sub.data();
    else if (e.widget)
      delete e.widget.data();
  }
}

void FormRegistry::Register(const std::string& name, FormSpec spec) {
  Factories()[name] = std::move(spec);
}

bool FormRegistry::IsRegistered(const std::string& name) {
  return Factories().count(name) > 0;
}

std::vector<std::string> FormRegistry::RegisteredNames() {
  std::vector<std::string> names;
  for (const auto& [name, spec] : Factories())
    if (spec.create) names.push_back(name);
  return names;
}

int FormRegistry::PlaceholdersBuilt() {
  return placeholders;
}

void FormRegistry::SetArea(QMdiArea* area) {
  if (area_) QObject::disconnect(area_, nullptr, context_.get(), nullptr);
  area_ = area;
  if (!area_) return;
  QObject::connect(area_, &QMdiArea::subWindowActivated, context_.get(),
                   [this](QMdiSubWindow* sub) { Activated(sub); });
  // After the area's own filter of the application's keys, so in front of it.
  if (!tabKeys_) tabKeys_ = std::make_unique<TabKeyGuard>();
  tabKeys_->Install();
}

void FormRegistry::Activated(QMdiSubWindow* sub) {
  if (sub == nullptr) return;
  QPointer<QWidget> widget = sub->widget();
  if (!widget || dynamic_cast<ActivationAware*>(widget.data()) == nullptr) return;
  // Like the original's activation, the rule runs after the opener's handler: the opener sets
  // the window's files between showing it and returning.
  QMetaObject::invokeMethod(
      widget,
      [widget, sub = QPointer<QMdiSubWindow>(sub)] {
        if (!widget || !sub || sub->isHidden() || sub->widget() != widget) return;
        if (sub->mdiArea() && sub->mdiArea()->currentSubWindow() != sub) return;
        if (auto* aware = dynamic_cast<ActivationAware*>(widget.data())) aware->FormActivated();
      },
      Qt::QueuedConnection);
}

FormRegistry::Entry* FormRegistry::Live(const std::string& name) {
  auto it = loaded_.find(name);
  if (it == loaded_.end()) return nullptr;
  if (!it->second.widget) {  // deleted behind our back
    loaded_.erase(it);
    return nullptr;
  }
  return &it->second;
}

const FormRegistry::Entry* FormRegistry::Live(const std::string& name) const {
  auto it = loaded_.find(name);
  if (it == loaded_.end() || !it->second.widget) return nullptr;
  return &it->second;
}

QWidget* FormRegistry::Find(const std::string& name) const {
  const Entry* e = Live(name);
  return e ? e->widget.data() : nullptr;
}

QMdiSubWindow* FormRegistry::SubWindow(const std::string& name) const {
  const Entry* e = Live(name);
  return e ? e->sub.data() : nullptr;
}

bool FormRegistry::IsVisible(const std::string& name) const {
  const Entry* e = Live(name);
  if (e == nullptr) return false;
  return e->sub ? !e->sub->isHidden() : !e->widget->isHidden();
}

std::vector<std::string> FormRegistry::LoadedNames() const {
  std::vector<std::string> names;
  for (const auto& [name, e] : loaded_)
    if (e.widget) names.push_back(name);
  return names;
}

std::string FormRegistry::NameOf(const QWidget* widget) const {
  for (const auto& [name, e] : loaded_)
    if (e.widget == widget || (e.sub && e.sub == widget)) return name;
  return {};
}

QWidget* FormRegistry::Load(const std::string& name) {
  if (Entry* e = Live(name)) return e->widget;
  auto it = Factories().find(name);
  const bool known = it != Factories().end() && it->second.create;
  QWidget* widget = known ? it->second.create(platform_) : MakePlaceholder(name);
  const bool mdi = !known || it->second.mdiChild;
  Entry entry;
  entry.widget = widget;
  if (mdi && area_) {
    // Taken before the sub-window takes the window in.
    const QSize designed = DesignedSize(widget);
    const bool placed = widget->testAttribute(Qt::WA_Moved);
    const QPoint place = widget->pos();
    auto* sub = new QMdiSubWindow;
    sub->setAttribute(Qt::WA_DeleteOnClose, false);
    sub->setWidget(widget);
    sub->setWindowTitle(widget->windowTitle());
    // The child's caption changes show in its sub-window.
    QObject::connect(widget, &QWidget::windowTitleChanged, sub, &QWidget::setWindowTitle);
    area_->addSubWindow(sub);
    // A child minimised (its "_" button, its system menu) gives its place as the active child,
    // with the keys, to the child in front; the area would keep the icon active.
    QObject::connect(sub, &QMdiSubWindow::windowStateChanged, context_.get(),
                     [this, sub](Qt::WindowStates was, Qt::WindowStates now) {
                       if (!(was & Qt::WindowMinimized) && (now & Qt::WindowMinimized))
                         LeaveMinimised(sub);
                     });
    // Ctrl+F4 is the frame's key for the window in front (MainFrame): the system menu keeps
    // its Close entry without the key, which would match beside the frame's.
    if (QMenu* menu = sub->systemMenu())
      for (QAction* a : menu->actions())
        if (a->shortcuts().contains(QKeySequence(Qt::CTRL | Qt::Key_F4))) a->setShortcuts({});
    // The designed size plus the sub-window's frame, at most the area's size (once the area
    // has one: it is shown).
    const QMargins frame = sub->contentsMargins();
    QSize outer = designed.grownBy(frame).expandedTo(sub->minimumSizeHint());
    const QSize room = area_->viewport()->size();
    if (area_->isVisible()) outer = outer.boundedTo(room);
    sub->setProperty(kDesignedSize, outer);
    sub->resize(outer);
    // Its own place, else the top left corner of the area (the program's windows all open
    // there, never where the area would put a new child), moved back inside the area as far
    // as needed to show it whole.
    const QPoint at = placed ? place : QPoint(0, 0);
    sub->move(area_->isVisible() ? InsideArea(at, outer, room) : at);
    sub->hide();
    entry.sub = sub;
  } else {
    QWidget* parent = area_ ? area_->window() : nullptr;
    if (parent != nullptr && widget->parentWidget() == nullptr)
      widget->setParent(parent, widget->windowFlags() | Qt::Window);
    widget->hide();
  }
  loaded_[name] = entry;
  return widget;
}

void FormRegistry::Show(const std::string& name) {
  Load(name);
  Entry* e = Live(name);
  if (e == nullptr) return;
  if (e->sub) {
    e->widget->show();
    e->sub->showNormal();
    if (!e->shown && area_ && area_->isVisible()) {
      // Placed by the area on its first showing: moved back inside it as far as needed.
      const QPoint at = InsideArea(e->sub->pos(), e->sub->size(), area_->viewport()->size());
      if (at != e->sub->pos()) e->sub->move(at);
    }
    e->shown = true;
    if (area_) area_->setActiveSubWindow(e->sub);
    e->sub->raise();
  } else {
    e->widget->showNormal();
    e->widget->raise();
    e->widget->activateWindow();
  }
}

namespace {

// A child that unloads stops being the area's active child, so that the menus the frame shows
// for the active child go with it: the most recently active shown child takes its place, as
// when a child closes, or none does.
// The most recently active child in sight other than `sub`, made the area's active one; null
// when there is none.
QMdiSubWindow* ActivateMostRecentShown(QMdiArea* area, const QMdiSubWindow* sub) {
  const QList<QMdiSubWindow*> order = area->subWindowList(QMdiArea::ActivationHistoryOrder);
  for (auto it = order.rbegin(); it != order.rend(); ++it)
    if (*it != sub && !(*it)->isHidden() && !(*it)->isMinimized()) {
      area->setActiveSubWindow(*it);
      return *it;
    }
  return nullptr;
}

void LeaveActive(QMdiArea* area, QMdiSubWindow* sub) {
  if (area == nullptr || sub == nullptr || area->activeSubWindow() != sub) return;
  if (ActivateMostRecentShown(area, sub) == nullptr) area->setActiveSubWindow(nullptr);
}

}  // namespace

void FormRegistry::Hide(const std::string& name) {
  Entry* e = Live(name);
  if (e == nullptr) return;
  if (e->sub)
    HideChild(e->sub);
  else
    e->widget->hide();
}

void FormRegistry::ResetView(const std::string& name) {
  Entry* e = Live(name);
  if (e == nullptr) return;
  if (e->sub) {
    e->sub->setWindowState(Qt::WindowNoState);
    HideChild(e->sub);
    return;
  }
  e->widget->setWindowState(Qt::WindowNoState);
  e->widget->hide();
}

void FormRegistry::HideChild(QMdiSubWindow* sub) {
  const bool wasActive = area_ != nullptr && area_->activeSubWindow() == sub;
  sub->hide();
  if (!wasActive) return;
  // A hidden child stays the area's active one: the keys and the menus would stay with a window
  // out of sight. Once the caller has shown the window it goes to, if any, the most recently
  // active child in sight takes its place with the keys, as when a child closes.
  QMetaObject::invokeMethod(
      context_.get(),
      [this, sub = QPointer<QMdiSubWindow>(sub)] {
        if (area_ == nullptr) return;
        QMdiSubWindow* active = area_->activeSubWindow();
        if (active != nullptr && active != sub) return;
        if (active != nullptr && !active->isHidden()) return;  // shown again meanwhile
        if (QMdiSubWindow* next = ActivateMostRecentShown(area_, sub))
          GiveKeys(platform_, NameOf(next->widget()));
      },
      Qt::QueuedConnection);
}

void FormRegistry::LeaveMinimised(QMdiSubWindow* sub) {
  // After the area has made the icon its active child again, which it does as it minimises one.
  QMetaObject::invokeMethod(
      context_.get(),
      [this, sub = QPointer<QMdiSubWindow>(sub)] {
        if (!sub || area_ == nullptr || !sub->isMinimized() || sub->isHidden()) return;
        QMdiSubWindow* current = area_->currentSubWindow();
        if (current != nullptr && current != sub) return;  // another was brought up meanwhile
        // The one in front: the top of the shown, not minimised children.
        QMdiSubWindow* front = nullptr;
        for (QMdiSubWindow* s : area_->subWindowList(QMdiArea::StackingOrder))
          if (s != sub && !s->isHidden() && !s->isMinimized()) front = s;
        if (front != nullptr) {
          area_->setActiveSubWindow(front);
          GiveKeys(platform_, NameOf(front->widget()));
          return;
        }
        // None: no child is active, and the icon keeps no keys.
        area_->setActiveSubWindow(nullptr);
        if (QWidget* keys = QApplication::focusWidget();
            keys != nullptr && (keys == sub || sub->isAncestorOf(keys)))
          keys->clearFocus();
      },
      Qt::QueuedConnection);
}

void FormRegistry::Unload(const std::string& name) {
  auto it = Factories().find(name);
  if (it != Factories().end() && it->second.reset) it->second.reset(platform_);
  Entry* e = Live(name);
  if (e == nullptr) return;
  Entry entry = *e;
  loaded_.erase(name);
  if (auto* aware = dynamic_cast<UnloadAware*>(entry.widget.data())) aware->FormUnloading();
  if (entry.sub) {
    LeaveActive(area_, entry.sub);
    entry.sub->hide();
    if (area_) area_->removeSubWindow(entry.sub);
    entry.sub->deleteLater();  // takes its child window with it
  } else if (entry.widget) {
    entry.widget->hide();
    entry.widget->deleteLater();
  }
}

void FormRegistry::UnloadAll() {
  for (const std::string& name : LoadedNames()) Unload(name);
}

void ReadRunOutputsAgain(const FormRegistry& forms) {
  for (const std::string& name : forms.LoadedNames())
    if (auto* w = dynamic_cast<core::RunOutputsWindow*>(forms.Find(name))) w->ReadOutputsAgain();
}

}  // namespace orvane::gui
