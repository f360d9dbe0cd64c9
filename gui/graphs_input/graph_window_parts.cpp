/*
 * Builds the menus, tool bar and mouse wiring that the input graph windows have in common, and
 * passes on the messages of a drawing. AddPlotMenus calls the two tool bar helpers, so a pointer
 * command runs the same handler from menu and button. WirePointerModes joins picture and view both
 * ways: mouse events go in, while pointer shape, read-out and band come back.
 */
#include "gui/graphs_input/graph_window_parts.h"

#include <QAction>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QToolBar>
#include <algorithm>

#include "gui/platform/geometry.h"

namespace orvane::inputgraphs {

QToolBar* AddGraphToolBar(QMainWindow* window) {
  QToolBar* bar = window->addToolBar(QStringLiteral("Graph"));
  bar->setMovable(false);
  // Scaled with the window's resolution, but at least 24 pixels.
  bar->setFixedHeight(std::max(24, gui::TwipsToPixels(385, window)));
  return bar;
}

void AddModeCommands(QMenu* edit, QToolBar* bar, QObject* context,
                     std::initializer_list<ModeCommand> commands) {
  // Menu entry and button are two separate actions, so disabling or checking one does not affect
  // the other. Both connections end when context is destroyed.
  for (const ModeCommand& m : commands) {
    edit->addAction(QString::fromLatin1(m.caption), context, m.run);
    QAction* a = bar->addAction(QString::fromLatin1(m.key), context, m.run);
    // The name lets other code find the action by its key.
    a->setObjectName(QString::fromLatin1(m.key));
    a->setToolTip(QString::fromLatin1(m.tip));
  }
}

QToolBar* AddPlotMenus(QMainWindow* window, const PlotCommands& c) {
  QMenu* file = window->menuBar()->addMenu(QStringLiteral("&File"));
  file->addAction(QStringLiteral("&Print"), window, c.print);
  file->addSeparator();
  file->addAction(QStringLiteral("E&xit"), window, c.exit);
  QMenu* edit = window->menuBar()->addMenu(QStringLiteral("&Edit"));
  QToolBar* bar = AddGraphToolBar(window);
  AddModeCommands(edit, bar, window,
                  {{"&Frame", "Frame", "Frame Image", c.frame},
                   {"Zoom &In", "ZoomIn", "Zoom In", c.zoomIn},
                   {"Zoom &Out", "ZoomOut", "Zoom Out", c.zoomOut},
                   {"&Drag", "Drag", "Drag Image", c.drag},
                   {"&Pan", "Pan", "Pan Image", c.pan},
                   {"P&ointer", "Pointer", "Pointer", c.pointer}});
  edit->addSeparator();
  edit->addAction(QStringLiteral("&Copy To Clipboard"), window, c.copy);
  return bar;
}

void WirePointerModes(plot::PictureWidget* pic, KitView& view) {
  // The handlers hold a reference to the view's modes and the view's hooks hold the bare picture
  // pointer, so neither may be used after the other is gone.
  plot::PointerModes& modes = view.modes;
  pic->onPress = [&modes](int b, double x, double y) { modes.MouseDown(b, x, y, 0); };
  pic->onMove = [&modes](int b, double x, double y) { modes.MouseMove(b, x, y, 0); };
  pic->onRelease = [&modes](int b, double x, double y) { modes.MouseUp(b, x, y, 0); };
  view.onPointerShape = [pic](plot::PointerShape s) { pic->SetPointerShape(s); };
  ShowReadoutsOn(view, pic);
}

void LogMessage(plot::Surface& pic, std::string_view title, std::string_view text) {
  plot::PlotEvent e;
  e.kind = plot::PlotEvent::Message;
  e.text = std::string(title);
  e.text2 = std::string(text);
  pic.Log(e);
}

void ShowMessagesOnce(deck::UiPort& ui, std::vector<std::pair<std::string, std::string>>& pending) {
  std::vector<std::pair<std::string, std::string>> shown;
  // Taken over before the first box opens: a message added while a box is up waits in pending for
  // the next call and leaves this loop alone.
  std::swap(shown, pending);
  // Title and text must both match to count as a repeat, so A, B, A is shown as A, B.
  std::vector<std::pair<std::string, std::string>> once;
  for (const auto& m : shown)
    if (std::find(once.begin(), once.end(), m) == once.end()) once.push_back(m);
  for (const auto& [title, text] : once) ui.MessageBox(text, title, deck::MsgIcon::Exclamation);
}

}  // namespace orvane::inputgraphs
