// graphdump: draws a graph window headless and prints what it drew, one item a line.
//   graphdump --colors
//   graphdump --xy FILE [options]
//   graphdump [--control FILE] [--deck FILE] [--graph N] [options]
//   graphdump --window erosion --deck FILE [--tab T] [--listing FILE] [--spillway N] [options]
//   graphdump --window KIND --control FILE [--spillway N] [--series K] [options]
//     KIND: crest, tailwater, auxprofile, auxrating, hydrograph, structure
//   graphdump --window material --control FILE --spillway N [--legend] [options]
//   graphdump --window headcut --control FILE [--series K] [options]
// options: [--view XMIN XMAX YMIN YMAX] [--mouse MODE X1 Y1 X2 Y2] [--step S] [--project DIR]
//          [--selected NAME] [--rows NAME,...] [--size W H] [--png FILE] [--screenshot FILE]
//          [--bmp FILE] [--pdf FILE]
#include <QApplication>
#include <QMessageBox>
#include <QPixmap>
#include <QPrinter>
#include <QScreen>
#include <QStackedWidget>
#include <QTabWidget>
#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "deck/cards.h"
#include "deck/control_parser.h"
#include "deck/helpers.h"
#include "deck/vbconv.h"
#include "exchange/result_files.h"
#include "gui/core/app_state.h"
#include "gui/core/settings.h"
#include "gui/erosion_window/erosion_window.h"
#include "gui/graphs_input/headcut_window.h"
#include "gui/graphs_input/input_graph_window.h"
#include "gui/graphs_input/material_window.h"
#include "gui/input_dam/headcut_rules.h"
#include "gui/input_spillway/hydrograph_screen.h"
#include "gui/platform/platform.h"
#include "gui/platform/qt_settings.h"
#include "gui/plot/colors.h"
#include "gui/plot/graph_output.h"
#include "gui/plot/xy_file.h"
#include "gui/plot/xy_graph_window.h"
#include "gui/result_window/output_graph_window.h"

namespace {

using namespace orvane;

// Draws one graph window per run and prints its dump as text lines. main turns the arguments into
// one Options, loads the colour and line lists, then picks a path by the window kind. Each path
// reads its input, shows the window, sizes its picture before the load, plot or open call, and
// collects message texts through a hook. The paths end in Finish, which applies the view and the
// pointer gesture, writes the output files and prints the lines; headcut does its own gesture and
// output. The exit status is 2 for a refused command line, an unreadable input or an image that
// could not be saved.
constexpr const char* kUsage =
    "usage: graphdump --colors\n"
    "       graphdump --xy FILE\n"
    "       graphdump [--control FILE] [--deck FILE] [--graph N]\n"
    "       graphdump --window erosion --deck FILE [--tab T] [--listing FILE] [--spillway N]\n"
    "       graphdump --window KIND --control FILE [--spillway N] [--series K]\n"
    "         KIND: crest tailwater auxprofile auxrating hydrograph structure\n"
    "       graphdump --window material --control FILE --spillway N [--legend]\n"
    "       graphdump --window headcut --control FILE [--series K]\n"
    "  each with [--view XMIN XMAX YMIN YMAX] [--mouse MODE X1 Y1 X2 Y2] [--step S]\n"
    "  [--project DIR] [--selected NAME] [--rows NAME,...] [--size W H] [--png FILE]\n"
    "  [--screenshot FILE] [--bmp FILE] [--pdf FILE]\n";

// Returns the exit status, so a caller can write return Usage(...). The text goes to the standard
// error, which keeps the standard output for the dump.
int Usage(const std::string& why) {
  if (!why.empty()) std::cerr << "graphdump: " << why << "\n";
  std::cerr << kUsage;
  return 2;
}

// On text that is not a number v keeps its old value and the result is false.
bool ToDouble(const std::string& t, double& v) {
  const std::optional<double> n = deck::FieldNumber(t);
  if (n) v = *n;
  return n.has_value();
}

// The whole text must be used up: "12" gives 12, while "12x" stops at the x and fails, as do "+5",
// an empty text and a number too large for int. In the "12x" case v has already become 12, so a
// caller may use v only when the result is true.
bool ToInt(const std::string& t, int& v) {
  auto [p, ec] = std::from_chars(t.data(), t.data() + t.size(), v);
  return ec == std::errc() && p == t.data() + t.size();
}

// An empty string or an empty optional means the option was not given. The numbers are optionals
// because 0 and negative values must still reach the range checks. The mouse coordinates count
// only when mouseMode is not empty.
struct Options {
  bool colors = false;
  bool legend = false;
  std::string xy, control, deck, window, listing, project, selected, rows;
  std::optional<int> graph, tab, spillway, step, series;
  std::optional<std::array<double, 4>> view;
  std::string mouseMode;
  std::array<double, 4> mouse{};
  int width = 900, height = 600;
  std::string png, screenshot, bmp, pdf;
};

// Places the window so that its picture is W x H pixels and lays it out.
void SizePicture(QMainWindow& w, QWidget& picture, int W, int H) {
  // The window has to be shown and its events processed first, since the layout that gives the
  // picture its real size happens only then.
  w.show();
  QApplication::processEvents();
  // What the window needs around its picture. For example, a 640x520 window with a 600x440 picture
  // has 40x80 extra, so a 900x600 picture asks for a 940x680 window.
  const QSize extra = w.size() - picture.size();
  w.resize(W + extra.width(), H + extra.height());
  QApplication::processEvents();
  // The layout may not give the picture exactly the space asked for. A fixed size then forces it,
  // so that the drawing does not depend on the window's surroundings.
  if (picture.width() != W || picture.height() != H) picture.setFixedSize(W, H);
  QApplication::processEvents();
}

void Print(const std::vector<std::string>& lines) {
  for (const std::string& l : lines) std::cout << l << "\n";
}

// Opens the file as well as looking at it, because a regular file may still deny reading. A folder
// or a missing path gives false, and the error_code form keeps a failed lookup from throwing.
bool Readable(const std::string& path) {
  std::error_code ec;
  if (!std::filesystem::is_regular_file(path, ec)) return false;
  FILE* f = std::fopen(path.c_str(), "rb");
  if (f == nullptr) return false;
  std::fclose(f);
  return true;
}

// The view, pointer gesture and outputs of a drawn graph window; the dump printed.
template <class Window>
int Finish(Window& w, int g, QWidget* picture, const Options& o,
           const std::vector<std::string>& messages) {
  // Sets both the limits stored for graph g and the current ones before the redraw. This comes
  // ahead of the gesture, which therefore works on the requested view.
  if (o.view) {
    plot::PlotKit& k = w.ViewKit();
    const auto& v = *o.view;
    k.XMinView[g] = k.XMin = v[0];
    k.XMaxView[g] = k.XMax = v[1];
    k.YMinView[g] = k.YMin = v[2];
    k.YMaxView[g] = k.YMax = v[3];
    w.ReDrawGraph(g);
  }
  if (!o.mouseMode.empty()) {
    // The mode is armed before the button goes down. The command line lets through only these five
    // names, so exactly one of the tests holds.
    plot::PointerModes& m = w.Modes();
    if (o.mouseMode == "zoomin") m.ZoomIn();
    if (o.mouseMode == "zoomout") m.ZoomOut();
    if (o.mouseMode == "pan") m.Pan();
    if (o.mouseMode == "drag") m.Drag();
    if (o.mouseMode == "pointer") m.Pointer();
    const plot::PlotKit& k = w.ViewKit();
    // The pointer modes are handed y mirrored about the middle of the view. With a view from 10 to
    // 50, S is 60 and a y of 20 is passed on as 40. S is taken after --view has been applied, so
    // it fits the limits in force.
    const double S = k.YMinView[g] + k.YMaxView[g];
    // A full press, move and release with button 1. The first move stays on the starting point,
    // the second goes to the end point, where the button is released.
    m.MouseDown(1, o.mouse[0], S - o.mouse[1], g);
    m.MouseMove(1, o.mouse[0], S - o.mouse[1], g);
    m.MouseMove(1, o.mouse[2], S - o.mouse[3], g);
    m.MouseUp(1, o.mouse[2], S - o.mouse[3], g);
  }
  // Taken after the view and the gesture but before any file is written, so printing to PDF cannot
  // change the lines.
  std::vector<std::string> lines = w.Dump();
  int status = 0;
  // The cast is unchecked: a caller must pass a picture that really is a PictureWidget.
  plot::PictureWidget* pic = static_cast<plot::PictureWidget*>(picture);
  // A failed save sets the status and carries on, so the other files and the dump still come out.
  if (!o.png.empty() && !pic->Image().save(QString::fromStdString(o.png), "PNG")) {
    std::cerr << "graphdump: cannot write " << o.png << "\n";
    status = 2;
  }
  if (!o.bmp.empty() && !plot::SaveBitmap(pic->Image(), QString::fromStdString(o.bmp))) {
    std::cerr << "graphdump: cannot write " << o.bmp << "\n";
    status = 2;
  }
  if (!o.pdf.empty()) {
    // The printer is shared, so its format and file name must be set before Print. The false asks
    // for no print dialog.
    QPrinter& pr = plot::CurrentPrinter();
    pr.setOutputFormat(QPrinter::PdfFormat);
    pr.setOutputFileName(QString::fromStdString(o.pdf));
    w.Print(false);
  }
  if (!o.screenshot.empty()) {
    // The screenshot grabs the whole window, unlike the PNG and BMP, which hold the picture alone.
    // Pending events are processed first so that the window is up to date.
    w.raise();
    QApplication::processEvents();
    if (!w.grab().save(QString::fromStdString(o.screenshot), "PNG")) {
      std::cerr << "graphdump: cannot write " << o.screenshot << "\n";
      status = 2;
    }
  }
  // A message the drawing logged, or one a redraw of the same command raised again, is
  // printed once.
  for (const std::string& m : messages) {
    if (std::find(lines.begin(), lines.end(), m) == lines.end()) lines.push_back(m);
  }
  Print(lines);
  return status;
}

// The run-summary values the spillway graphs read: the project folder (default the folder of
// the control file, or of the deck), the selected entry and the summary's row names.
void SetRunSummary(const Options& o) {
  // Writes to the shared application state, so it has to run before the window that reads these
  // values is built.
  core::AppState& a = core::App();
  std::string project = o.project;
  if (project.empty()) {
    const std::string& from = !o.control.empty() ? o.control : o.deck;
    if (!from.empty()) {
      // The path is made absolute first, because a bare file name has an empty parent path. It
      // then yields the current folder.
      project = std::filesystem::absolute(from).parent_path().string();
    }
  }
  a.ProjectDirectory = project;
  a.SelectedEntry = o.selected;
  std::vector<std::string> rows;
  if (!o.rows.empty()) {
    std::string cur;
    // The added comma closes the last name: "A,B" is read as "A,B," and gives A and B. An empty
    // name between two commas is kept, so the names after it hold their row positions.
    for (char c : o.rows + ",") {
      if (c == ',') {
        rows.push_back(cur);
        cur.clear();
      } else {
        cur += c;
      }
    }
  }
  // The count is 16 bits wide, so it is capped at 32767 before the cast to keep it from wrapping.
  // The list of names itself is not cut.
  const auto count = static_cast<int16_t>(std::min<size_t>(rows.size(), 32767));
  a.SummaryRows.names = rows;
  a.SummaryRows.count = count;
  a.auxTable.SpillwayRows.names = rows;
  a.auxTable.SpillwayRows.count = count;
}

// --step S: graph 17 only, a step of 0 or more.
bool StepOffered(const Options& o) {
  // Reads *o.step without a test, so call it only when --step was given.
  return o.graph && *o.graph == 17 && *o.step >= 0;
}

// Once graph 17 is chosen, its slider is set to the step and the graph redrawn there.
void SetHeadcutStep(result_window::OutputGraphWindow& w, int step) {
  w.SetSliderStep(step);
  QApplication::processEvents();
}

// An input graph window as Finish sees it.
struct InputWindowAdapter {
  // Held by reference, so the window must outlive the adapter. Finish is a template and needs only
  // these member names: the drawing calls go to the window's View, and Dump gets the kind that
  // Finish does not know.
  inputgraphs::InputGraphWindow& w;
  std::string kind;
  plot::PlotKit& ViewKit() { return w.View().ViewKit(); }
  void ReDrawGraph(int g) { w.View().ReDrawGraph(g); }
  plot::PointerModes& Modes() { return w.Modes(); }
  std::vector<std::string> Dump() const { return w.Dump(kind); }
  void Print(bool showDialog) { w.Print(showDialog); }
  void raise() { w.raise(); }
  QPixmap grab() { return w.grab(); }
};

// RunInputWindow chooses its form and its load call by these same names. A kind added only here
// would open the generic form with no data loaded.
bool IsInputKind(const std::string& kind) {
  return kind == "crest" || kind == "tailwater" || kind == "auxprofile" || kind == "auxrating" ||
         kind == "hydrograph" || kind == "structure";
}

// The input graph windows, opened on a control file as the input pages' Plot commands open
// them.
int RunInputWindow(const Options& o) {
  if (o.control.empty()) return Usage("--window " + o.window + " needs --control FILE");
  const bool perSpillway = o.window == "auxprofile" || o.window == "auxrating";
  // Only the two auxiliary kinds take a spillway; for the others the option is refused rather than
  // ignored.
  if (o.spillway && (!perSpillway || *o.spillway < 1 || *o.spillway > 3))
    return Usage("bad value for --spillway");
  if (o.series && (o.window != "structure" || *o.series < 1 || *o.series > 3))
    return Usage("bad value for --series");
  if (!Readable(o.control)) {
    std::cerr << "graphdump: cannot read " << o.control << "\n";
    return 2;
  }
  core::AppState state;
  // A platform for this run alone, with settings in memory and scripted file dialogs. The state is
  // declared first because the platform is built on it and must be destroyed before it.
  gui::Platform platform(state, std::make_unique<core::MemorySettings>(),
                         std::make_unique<gui::ScriptedFileDialogs>());
  std::vector<std::string> shown;
  // Answers every message box with Ok, so none waits for a click in a headless run. Each one is
  // kept as a tab-separated line in the form the dump prints.
  platform.ui().SetMessageHook([&](QMessageBox& box) {
    shown.push_back("message\t" + box.windowTitle().toStdString() + "\t" +
                    box.text().toStdString());
    return deck::MsgResult::Ok;
  });
  deck::Project& p = platform.project();
  std::string error;
  if (!deck::OpenControlFile(p, o.control, platform.ui(), nullptr, &error)) {
    std::cerr << "graphdump: cannot read " << o.control << (error.empty() ? "" : ": " + error)
              << "\n";
    return 2;
  }
  shown.clear();  // what the parse reported is not the graph's
  // The option counts from 1 and the records from 0: --spillway 2 gives s = 1, and no option gives
  // 0.
  const int s = o.spillway.value_or(1) - 1;
  p.CurrentSpillway = static_cast<int16_t>(s);
  // The profile page shows the current spillway's profile in its grid.
  deck::TextGrid& g = p.frmAuxSpillwayProfile.grdProfile;
  // Grid cells count from 1 and the profile arrays from 0, so cell (2, 5) takes Profile[1][4]. The
  // loop stops at the grid's last column or at 100, whichever comes first. The profile load below
  // takes no spillway number, so the grid and the current spillway must be set before it.
  for (int r = 1; r <= 2; ++r)
    for (int c = 1; c < g.Cols() && c <= 100; ++c)
      g.Set(r, c, p.AuxSpillwayRecords[s].Profile[r - 1][c - 1]);
  // The hydrograph page writes the times of a constant increment.
  deck::frmHydrographData& h = p.frmHydrographData;
  if (h.optConst() && !h.txtConst.empty())
    inputspillway::HydrographScreen(p).setRowNum(deck::LeadingNumber(h.txtConst));

  // Hydrograph and structure have forms of their own; the other four kinds share the generic one
  // and differ only in the load call.
  const char* form = o.window == "hydrograph"  ? inputgraphs::kHydroForm
                     : o.window == "structure" ? inputgraphs::kStructureForm
                                               : inputgraphs::kGenericForm;
  auto* w = platform.forms().Get<inputgraphs::InputGraphWindow>(form);
  if (w == nullptr) {
    std::cerr << "graphdump: no window " << form << "\n";
    return 2;
  }
  // Lifts the form's own size limits, which could otherwise keep the window from reaching the size
  // --size needs.
  w->setMinimumSize(0, 0);
  w->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
  SizePicture(*w, *w->Picture(), o.width, o.height);
  w->Picture()->SettleSize();
  if (o.window == "crest") w->LoadDamCrestProfileData();
  if (o.window == "tailwater") w->LoadTailwaterRatingData();
  if (o.window == "auxprofile") w->LoadAuxSpillwayProfileData();
  if (o.window == "auxrating") w->LoadAuxRatingData(s);
  if (o.window == "hydrograph") w->LoadHydrographData();
  if (o.window == "structure") w->LoadStructureData();
  w->mnuFrame_Click();
  if (o.series) {
    // The flags count from 0 and the menu from 1, so series 3 tests enabled[2]. A disabled series
    // is refused before the click.
    if (!w->Menu().enabled[*o.series - 1]) {
      std::cerr << "graphdump: series " << *o.series << " is not offered in this window\n";
      return 2;
    }
    w->mnuGraph_Click(*o.series);
  }
  QApplication::processEvents();
  // Messages still held back are brought out before the dump is compared with them.
  w->FlushMessages();
  std::vector<std::string> messages;
  InputWindowAdapter a{*w, o.window};
  // Filters against the dump as it stands before the view and the gesture; Finish filters again on
  // the later one. A message that the first drawing logged and a redraw then cleared is thus not
  // brought back.
  const std::vector<std::string> dump = w->Dump(o.window);
  for (const std::string& m : shown)
    if (std::find(dump.begin(), dump.end(), m) == dump.end()) messages.push_back(m);
  return Finish(a, 0, w->Picture(), o, messages);
}

// The material graph window as Finish sees it.
struct MaterialAdapter {
  inputgraphs::MaterialGraphWindow& w;
  plot::PlotKit& ViewKit() { return w.View().ViewKit(); }
  void ReDrawGraph(int g) { w.View().ReDrawGraph(g); }
  plot::PointerModes& Modes() { return w.Modes(); }
  std::vector<std::string> Dump() const { return w.Dump(); }
  void Print(bool showDialog) { w.Print(showDialog); }
  void raise() { w.raise(); }
  QPixmap grab() { return w.grab(); }
};

// Opens the project of a control file on a platform of the tool's own; false after a message.
bool OpenProject(gui::Platform& platform, const Options& o, std::vector<std::string>& shown) {
  // The hook stays in place after the return and writes into the caller's vector, so messages from
  // the later drawing arrive there too. It is set before the file is opened because the parse may
  // raise boxes of its own.
  platform.ui().SetMessageHook([&](QMessageBox& box) {
    shown.push_back("message\t" + box.windowTitle().toStdString() + "\t" +
                    box.text().toStdString());
    return deck::MsgResult::Ok;
  });
  if (!Readable(o.control)) {
    std::cerr << "graphdump: cannot read " << o.control << "\n";
    return false;
  }
  std::string error;
  if (!deck::OpenControlFile(platform.project(), o.control, platform.ui(), nullptr, &error)) {
    std::cerr << "graphdump: cannot read " << o.control << (error.empty() ? "" : ": " + error)
              << "\n";
    return false;
  }
  shown.clear();  // what the parse reported is not the graph's
  return true;
}

// The profile page shows the current spillway's profile in its grid.
void ShowProfile(deck::Project& p, int s) {
  // Here s counts from 0, so callers pass the option less 1. Call this before the material data is
  // loaded.
  p.CurrentSpillway = static_cast<int16_t>(s);
  deck::TextGrid& g = p.frmAuxSpillwayProfile.grdProfile;
  for (int r = 1; r <= 2; ++r)
    for (int c = 1; c < g.Cols() && c <= 100; ++c)
      g.Set(r, c, p.AuxSpillwayRecords[s].Profile[r - 1][c - 1]);
}

int RunMaterialWindow(const Options& o) {
  // The missing option is caught here first, which is what allows *o.spillway to be read in the
  // next test.
  if (o.control.empty() || !o.spillway)
    return Usage("--window material needs --control and --spillway");
  if (*o.spillway < 1 || *o.spillway > 3) return Usage("bad value for --spillway");
  core::AppState state;
  gui::Platform platform(state, std::make_unique<core::MemorySettings>(),
                         std::make_unique<gui::ScriptedFileDialogs>());
  std::vector<std::string> shown;
  if (!OpenProject(platform, o, shown)) return 2;
  ShowProfile(platform.project(), *o.spillway - 1);
  auto* w = platform.forms().Get<inputgraphs::MaterialGraphWindow>(inputgraphs::kMaterialForm);
  SizePicture(*w, *w->GraphPicture(), o.width, o.height);
  w->LoadMaterialGraphData();
  w->Activate();
  if (o.legend) w->mnuViewLegend_Click();
  QApplication::processEvents();
  w->FlushMessages();
  const std::vector<std::string> dump = w->Dump();
  std::vector<std::string> messages;
  for (const std::string& m : shown)
    if (std::find(dump.begin(), dump.end(), m) == dump.end()) messages.push_back(m);
  MaterialAdapter a{*w};
  // The shown picture is asked for after the legend click, so the saved images follow what the
  // window displays by then. The size was set on the graph picture.
  return Finish(a, 0, w->ShownPicture(), o, messages);
}

int RunHeadcutWindow(const Options& o) {
  if (o.control.empty()) return Usage("--window headcut needs --control FILE");
  if (o.series && (*o.series < 1 || *o.series > 2)) return Usage("bad value for --series");
  core::AppState state;
  gui::Platform platform(state, std::make_unique<core::MemorySettings>(),
                         std::make_unique<gui::ScriptedFileDialogs>());
  std::vector<std::string> shown;
  if (!OpenProject(platform, o, shown)) return 2;
  deck::Project& p = platform.project();
  // The relation values as the headcut page's Plot sets them.
  if (inputdam::PlotHeadcut(p).insufficient) {
    // Without the required values there is nothing to plot, so the run ends before a window is
    // opened.
    std::cerr << "graphdump: " << inputdam::kRequiredValues << "\n";
    return 2;
  }
  auto* w = platform.forms().Get<inputgraphs::HeadcutGraphWindow>(inputgraphs::kHeadcutForm);
  SizePicture(*w, *w->Picture(), o.width, o.height);
  // Plot comes after PlotHeadcut has set the relation values and after the picture has its final
  // size.
  w->Plot();
  if (o.series) {
    if (!w->Kit().enabled[*o.series - 1]) {
      std::cerr << "graphdump: series " << *o.series << " is not offered in this window\n";
      return 2;
    }
    if (*o.series == 1) w->mnuViewThreshold_Click();
    if (*o.series == 2) w->mnuViewRate_Click();
  }
  // The pointer gesture in picture units.
  if (!o.mouseMode.empty()) {
    // The command line accepts pan for every window, so it has to be turned down here.
    if (o.mouseMode == "pan") return Usage("the headcut graphs have no pan mode");
    if (o.mouseMode == "zoomin") w->mnuZoomIn_Click();
    if (o.mouseMode == "zoomout") w->mnuZoomOut_Click();
    if (o.mouseMode == "drag") w->mnuDrag_Click();
    if (o.mouseMode == "pointer") w->mnuPointer_Click();
    inputgraphs::HeadcutGraph& k = w->Kit();
    plot::Surface& pic = w->Picture()->Picture();
    // The same press, move and release as in Finish, but y is passed as given, not mirrored, and
    // the release also takes the surface to draw on.
    k.MouseDown(1, o.mouse[0], o.mouse[1]);
    k.MouseMove(1, o.mouse[0], o.mouse[1]);
    k.MouseMove(1, o.mouse[2], o.mouse[3]);
    k.MouseUp(1, o.mouse[2], o.mouse[3], pic);
    inputgraphs::HeadcutScale(pic);
  }
  QApplication::processEvents();
  w->FlushMessages();
  std::vector<std::string> lines = w->Dump();
  for (const std::string& m : shown)
    if (std::find(lines.begin(), lines.end(), m) == lines.end()) lines.push_back(m);
  int status = 0;
  if (!o.png.empty() && !w->Picture()->Image().save(QString::fromStdString(o.png), "PNG")) {
    std::cerr << "graphdump: cannot write " << o.png << "\n";
    status = 2;
  }
  if (!o.screenshot.empty() && !w->grab().save(QString::fromStdString(o.screenshot), "PNG")) {
    std::cerr << "graphdump: cannot write " << o.screenshot << "\n";
    status = 2;
  }
  Print(lines);
  return status;
}

// The erosion results window, opened as the spillway summary table opens it: the deck, the
// dam run's listing, the rating tab when the run has no hydrograph file, then tab 1 when it is
// offered; --tab clicks a tab.
int RunErosionWindow(const Options& o) {
  if (o.deck.empty()) return Usage("--window erosion needs --deck FILE");
  if (!o.control.empty() || o.graph || !o.xy.empty() || o.step || o.series)
    return Usage("option not offered with --window erosion");
  if (o.spillway && (*o.spillway < 1 || *o.spillway > 3)) return Usage("bad value for --spillway");
  if (o.tab && (*o.tab < 0 || *o.tab >= erosion_window::kTabs)) return Usage("bad value for --tab");
  if (!Readable(o.deck)) {
    std::cerr << "graphdump: cannot read " << o.deck << "\n";
    return 2;
  }
  SetRunSummary(o);
  // This number counts from 1, unlike the project's CurrentSpillway. It is set before the window
  // is built.
  core::App().auxTable.SpillwayNumber = static_cast<int16_t>(o.spillway.value_or(1));
  std::vector<std::string> messages;
  // Installed before the window exists, so messages raised while it is built and opened are
  // collected too.
  plot::MessageHook() = [&](std::string_view t, std::string_view m) {
    messages.push_back("message\t" + std::string(t) + "\t" + std::string(m));
  };
  erosion_window::ErosionWindow w;
  w.setSpillwayDeckFile(QString::fromStdString(o.deck));
  w.setListingFile(QString::fromStdString(o.listing));
  w.setOpenRatingTab(!exchange::ResultFilePath(o.deck, "DG4").has_value());
  // As the spillway summary opens it: a spillway the dam run analyses for stability has no
  // erosion run, and the window names none of its files.
  if (!o.listing.empty() && exchange::StabilitySpillway(o.listing, o.spillway.value_or(1)))
    w.setSpillwayAnalysed(false);
  // The window is sized by the picture of tab 1, then the picture of each tab settles, so a later
  // switch of tab does not meet an unsettled size.
  SizePicture(w, *w.Picture(1), o.width, o.height);
  for (int t = 0; t < erosion_window::kTabs; ++t) w.Picture(t)->SettleSize();
  w.Activate();
  QApplication::processEvents();
  if (w.TabAvailable(1)) w.mnuGraph_Click(1);
  if (o.tab) {
    // A tab that is not offered is a valid answer, not an error: three lines ending in "disabled"
    // are printed with status 0, and no output file is written.
    if (!w.TabAvailable(*o.tab)) {
      Print({"window\terosion", "tab\t" + std::to_string(*o.tab), "disabled"});
      return 0;
    }
    w.Tabs()->setCurrentIndex(*o.tab);
  }
  // Asked after the tab switch, so the view, the gesture and the images apply to the graph now on
  // show.
  const int t = w.GraphOnShow();
  return Finish(w, t, w.Picture(t), o, messages);
}

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  // Set before the settings store is built, since Qt's default settings location depends on these
  // two names.
  QApplication::setOrganizationName("Orvane");
  QApplication::setApplicationName("Orvane B");

  // QApplication has by now removed the options Qt itself understands from argc and argv, so only
  // the tool's own arguments are left.
  std::vector<std::string> a(argv + 1, argv + argc);
  Options o;
  for (size_t i = 0; i < a.size(); ++i) {
    // A reference to the option's own element, which stays valid as i moves on. The "bad value"
    // message below therefore still names the option and not its value.
    const std::string& k = a[i];
    // True when n more arguments follow. With three arguments and i = 1, need(1) holds and need(2)
    // does not.
    auto need = [&](size_t n) { return i + n < a.size(); };
    auto text = [&](std::string& out) {
      if (!need(1)) return false;
      out = a[++i];
      return true;
    };
    // Parses into a local first, so the option stays unset when the text is not a whole number.
    auto whole = [&](std::optional<int>& out) {
      int v = 0;
      if (!need(1) || !ToInt(a[i + 1], v)) return false;
      out = v;
      ++i;
      return true;
    };
    bool ok = true;
    if (k == "--colors") {
      o.colors = true;
    } else if (k == "--legend") {
      o.legend = true;
    } else if (k == "--xy") {
      ok = text(o.xy);
    } else if (k == "--control") {
      ok = text(o.control);
    } else if (k == "--deck") {
      ok = text(o.deck);
    } else if (k == "--window") {
      ok = text(o.window);
    } else if (k == "--listing") {
      ok = text(o.listing);
    } else if (k == "--project") {
      ok = text(o.project);
    } else if (k == "--selected") {
      ok = text(o.selected);
    } else if (k == "--rows") {
      ok = text(o.rows);
    } else if (k == "--graph") {
      ok = whole(o.graph);
    } else if (k == "--tab") {
      ok = whole(o.tab);
    } else if (k == "--spillway") {
      ok = whole(o.spillway);
    } else if (k == "--series") {
      ok = whole(o.series);
    } else if (k == "--step") {
      ok = whole(o.step);
    } else if (k == "--view") {
      std::array<double, 4> v{};
      ok = need(4);
      // Stops at the first bad number. The view is stored, and i moved past the four values, only
      // when all of them were read.
      for (int q = 0; ok && q < 4; ++q) ok = ToDouble(a[i + 1 + q], v[q]);
      if (ok) {
        o.view = v;
        i += 4;
      }
    } else if (k == "--mouse") {
      ok = need(5);
      if (ok) {
        o.mouseMode = a[i + 1];
        for (int q = 0; ok && q < 4; ++q) ok = ToDouble(a[i + 2 + q], o.mouse[q]);
        ok = ok && (o.mouseMode == "zoomin" || o.mouseMode == "zoomout" || o.mouseMode == "pan" ||
                    o.mouseMode == "drag" || o.mouseMode == "pointer");
        // Moving on is harmless even after a bad value or too few arguments, because the test
        // below the chain returns before i is used again. The same holds for --size.
        i += 5;
      }
    } else if (k == "--size") {
      // need(2) is tested first, so neither value is read past the end. Each side must lie between
      // 1 and 10000 pixels.
      ok = need(2) && ToInt(a[i + 1], o.width) && ToInt(a[i + 2], o.height) && o.width > 0 &&
           o.height > 0 && o.width <= 10000 && o.height <= 10000;
      i += 2;
    } else if (k == "--png") {
      ok = text(o.png);
    } else if (k == "--screenshot") {
      ok = text(o.screenshot);
    } else if (k == "--bmp") {
      ok = text(o.bmp);
    } else if (k == "--pdf") {
      ok = text(o.pdf);
    } else {
      return Usage("unknown argument " + k);
    }
    if (!ok) return Usage("bad value for " + k);
  }

  gui::QtSettingsStore store;
  // Both lists are filled before any branch, as --colors prints them.
  plot::InitColorList(plot::ReaderOf(store));
  plot::InitLineLists(plot::ReaderOf(store));

  if (o.colors) {
    const plot::ColorLists& L = plot::Lists();
    for (int i = 0; i < 110; ++i) std::cout << "color\t" << i << "\t" << L.ColorList[i] << "\n";
    for (int i = 1; i <= 13; ++i) std::cout << "style\t" << i << "\t" << L.ComboList[i] << "\n";
    for (int i = 1; i <= 13; ++i) std::cout << "width\t" << i << "\t" << L.WidthList[i] << "\n";
    return 0;
  }
  if (o.window == "material" || o.window == "headcut") {
    // Options these windows do not use are refused, not silently dropped. The size, the gesture
    // and the output files are left for the runner.
    if (o.step || !o.project.empty() || !o.selected.empty() || !o.rows.empty() || o.tab ||
        !o.listing.empty() || !o.deck.empty() || o.graph || !o.xy.empty() || o.view ||
        (o.window == "headcut" && o.spillway) || (o.window == "material" && o.series))
      return Usage("option not offered with --window " + o.window);
    return o.window == "material" ? RunMaterialWindow(o) : RunHeadcutWindow(o);
  }
  if (o.legend) return Usage("--legend goes with --window material");
  if (IsInputKind(o.window)) {
    if (o.step || !o.project.empty() || !o.selected.empty() || !o.rows.empty() || o.tab ||
        !o.listing.empty() || !o.deck.empty() || o.graph || !o.xy.empty())
      return Usage("option not offered with --window " + o.window);
    return RunInputWindow(o);
  }
  if (o.window == "erosion") return RunErosionWindow(o);
  // Reached by a window name that no branch above took, and by options that belong to a named
  // window when none was given.
  if (!o.window.empty() || o.tab || !o.listing.empty() || o.spillway || o.series) {
    return Usage("this graph window is not available yet");
  }
  SetRunSummary(o);
  std::vector<std::string> messages;
  plot::MessageHook() = [&](std::string_view t, std::string_view m) {
    messages.push_back("message\t" + std::string(t) + "\t" + std::string(m));
  };

  if (o.xy.empty()) {
    // The result graph window, opened as the run summary table opens it.
    if (!o.control.empty() && !Readable(o.control)) {
      std::cerr << "graphdump: cannot read " << o.control << "\n";
      return 2;
    }
    if (!o.deck.empty() && !Readable(o.deck)) {
      std::cerr << "graphdump: cannot read " << o.deck << "\n";
      return 2;
    }
    if (o.graph && (*o.graph < 0 || *o.graph >= result_window::kGraphs))
      return Usage("no graph " + std::to_string(*o.graph));
    // The step is tested before StepOffered is called, which relies on it being set.
    if (o.step && !StepOffered(o))
      return Usage("--step goes with --graph 17 and a step of 0 or more");
    result_window::OutputGraphWindow w;
    w.ControlFilePath = o.control;
    w.SpillwayDeckFile = o.deck;
    // Giving a deck is what puts the window in spillway mode.
    w.SpillwayMode = !o.deck.empty();
    SizePicture(w, *w.Stack(), o.width, o.height);
    w.Load();
    w.Activate();
    if (o.graph) {
      // The menu click takes a position, not a graph number. A graph without a position, or with a
      // hidden entry, is refused.
      const int pos = w.MenuPositionOf(*o.graph);
      if (pos < 0 || !w.GraphMenuEntry(pos)->isVisible()) {
        std::cerr << "graphdump: graph " << *o.graph << " is not offered in this window\n";
        return 2;
      }
      w.mnuGraph_Click(pos);
    }
    // Must follow the menu click, because the slider step is meant for graph 17 once it is on
    // show.
    if (o.step) SetHeadcutStep(w, *o.step);
    // Without --graph this is the graph the window chose by itself on opening.
    const int g = w.GraphOnShow();
    return Finish(w, g, w.Picture(g), o, messages);
  }

  const plot::XyFile file = plot::ReadXyFile(o.xy);
  // The reader reports a failure as text in the result, so it must be tested before the series are
  // used.
  if (!file.error.empty()) {
    std::cerr << "graphdump: " << file.error << "\n";
    return 2;
  }
  plot::XyGraphWindow w(file.series, deck::FileNameOf(o.xy));
  SizePicture(w, *w.Picture(), o.width, o.height);
  w.Open();
  // This window has a single graph, hence index 0.
  return Finish(w, 0, w.Picture(), o, messages);
}
