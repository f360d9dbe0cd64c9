// What the input graph windows share around their pictures: the graph tool bar, the pointer
// commands of the Edit menu and the tool bar, the mouse and the read-out of a picture wired
// to the pointer modes, and the messages of a drawing shown once each.
#pragma once

#include <QString>
#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "deck/ui_port.h"
#include "gui/graphs_input/input_view.h"
#include "gui/plot/picture_widget.h"
#include "gui/plot/surface.h"

class QMainWindow;
class QMenu;
class QObject;
class QToolBar;

namespace orvane::inputgraphs {

// One pointer command: its Edit menu caption, its tool button's name (also its text) and tip.
struct ModeCommand {
  const char* caption;
  const char* key;
  const char* tip;
  std::function<void()> run;
};

// The window's graph tool bar: fixed in place, 385 twips high.
QToolBar* AddGraphToolBar(QMainWindow* window);
// Adds each command to the Edit menu and as a tool button named by its key.
void AddModeCommands(QMenu* edit, QToolBar* bar, QObject* context,
                     std::initializer_list<ModeCommand> commands);

// The commands of the File and Edit menus of a plotted input graph (the structure table, the
// profiles, ratings and hydrograph, the materials).
struct PlotCommands {
  std::function<void()> print, exit, frame, zoomIn, zoomOut, drag, pan, pointer, copy;
};
// The File menu (Print, Exit) and the Edit menu (the six pointer commands, Copy To Clipboard)
// in the window's menu bar, the pointer commands also on the graph tool bar, which it returns.
QToolBar* AddPlotMenus(QMainWindow* window, const PlotCommands& c);
// The same for a window with the commands' handlers under their menu names.
template <class Window>
QToolBar* AddPlotMenus(Window* w) {
  return AddPlotMenus(w, {.print = [w] { w->mnuPrint_Click(); },
                          .exit = [w] { w->mnuPreviousScreen_Click(); },
                          .frame = [w] { w->mnuFrame_Click(); },
                          .zoomIn = [w] { w->mnuZoomIn_Click(); },
                          .zoomOut = [w] { w->mnuZoomOut_Click(); },
                          .drag = [w] { w->mnuDrag_Click(); },
                          .pan = [w] { w->mnuPan_Click(); },
                          .pointer = [w] { w->mnuPointer_Click(); },
                          .copy = [w] { w->mnuCopyToClipboard_Click(); }});
}

// The read-out box and the rubber band of a view (a KitView or a kit with the same hooks)
// shown on its picture.
template <class View>
void ShowReadoutsOn(View& view, plot::PictureWidget* pic) {
  view.onReadout = [pic](double X, double Y, const std::string& text) {
    pic->ShowReadout(X, Y, QString::fromStdString(text));
  };
  view.onHideReadout = [pic] { pic->HideReadout(); };
  view.onBand = [pic](double x1, double y1, double x2, double y2) { pic->SetBand(x1, y1, x2, y2); };
  view.onHideBand = [pic] { pic->ClearBand(); };
}

// The picture's mouse to the pointer modes of graph 0, and the view's pointer shape,
// read-out and band back on the picture.
void WirePointerModes(plot::PictureWidget* pic, KitView& view);

// A message of the kit logged on the picture (the graph dump lists it).
void LogMessage(plot::Surface& pic, std::string_view title, std::string_view text);

// The messages collected while drawing, each (title, text) once in the order first met, as
// exclamation boxes; the list is emptied first.
void ShowMessagesOnce(deck::UiPort& ui, std::vector<std::pair<std::string, std::string>>& pending);

}  // namespace orvane::inputgraphs
