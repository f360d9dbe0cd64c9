// summaryctl: the run summary tables without a display. Output lines hold
// TAB-separated fields; a bad command line or an unreadable project gives a
// message on standard error and status 2.
//   summaryctl table PROJECTDIR OUT [--layout 1|2] [--view dams|groups|instances] [--entry NAME]
//   summaryctl rows PROJECTDIR [--spillway RUN N]
//   summaryctl record PROJECTDIR RUN N
//   summaryctl graph PROJECTDIR XFIELD YFIELD [--line] [--png FILE] [--bmp FILE]
//   summaryctl fields PROJECTDIR [T=F,F,...]... [--by-column|--by-row]
//   summaryctl window PROJECTDIR [--layout 1|2] ACTION...
//     ACTION: --click NAME, --view-all, --text, --delete, --delete-all, --export FILE,
//             --pdf FILE, --png FILE, --aux N (the spillway window of the selected run; the
//             actions after it act on that window); questions are answered Yes.
// graph and fields run the windows in an offscreen main window; message boxes are
// answered with their first button and printed as "message TITLE TEXT".
#include <QApplication>
#include <QLabel>
#include <QListWidget>
#include <QMdiSubWindow>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <map>
#include <string>
#include <vector>

#include "deck/vbconv.h"
#include "gui/core/app_state.h"
#include "gui/core/console_ui.h"
#include "gui/core/file_io.h"
#include "gui/core/run_names.h"
#include "gui/core/startup.h"
#include "gui/core/summary_file.h"
#include "gui/platform/program_folder.h"
#include "gui/platform/shell_ports.h"
#include "gui/platform/testing.h"
#include "gui/plot/picture_widget.h"
#include "gui/summary/aux_summary_window.h"
#include "gui/summary/entry_paths.h"
#include "gui/summary/grid_model.h"
#include "gui/summary/grouping.h"
#include "gui/summary/spillway_table.h"
#include "gui/summary/summary_table_window.h"
#include "gui/summary/summary_windows.h"
#include "gui/viewer/editor.h"

namespace {

namespace fs = std::filesystem;
using namespace orvane;
using namespace orvane::summary;

// Returns the status of a bad command line, so a command can end with `return Usage(...)`. An
// empty reason prints the usage text alone, which is how the commands answer a wrong argument
// count.
int Usage(const std::string& why = "") {
  if (!why.empty()) std::cerr << "summaryctl: " << why << "\n";
  std::cerr
      << "usage: summaryctl table PROJECTDIR OUT [--layout 1|2] "
         "[--view dams|groups|instances] [--entry NAME]\n"
         "       summaryctl rows PROJECTDIR [--spillway RUN N]\n"
         "       summaryctl record PROJECTDIR RUN N\n"
         "       summaryctl graph PROJECTDIR XFIELD YFIELD [--line] [--png FILE] [--bmp FILE]\n"
         "       summaryctl fields PROJECTDIR [T=F,F,...]... [--by-column|--by-row]\n";
  return 2;
}

// Options after the positional arguments: --name value pairs.
bool ParseOptions(int argc, char** argv, int first,
                  std::map<std::string, std::vector<std::string>>& opts) {
  // Stores each option's values under its name; an option given twice keeps the later values. The
  // values themselves are not checked here, so each command tests their range and refuses the
  // options it has no use for.
  for (int i = first; i < argc; ++i) {
    const std::string o = argv[i];
    const int values = o == "--spillway" ? 2 : 1;
    if (o != "--layout" && o != "--view" && o != "--entry" && o != "--spillway") return false;
    // The last value must still be inside argv. With argc 6, "--layout" at index 5 gives 5 + 1 > 5
    // and is refused, while at index 4 its value is argv[5] and passes.
    if (i + values > argc - 1) return false;
    std::vector<std::string> v;
    for (int k = 1; k <= values; ++k) v.push_back(argv[i + k]);
    opts[o] = v;
    i += values;
  }
  return true;
}

// Drops trailing slashes so that paths joined to the folder have one form. The size test leaves
// "/" itself intact and also covers an empty string, for which back() is not allowed.
std::string Folder(std::string dir) {
  while (dir.size() > 1 && dir.back() == '/') dir.pop_back();
  return dir;
}

// Loads the project's run list as the run table's load does. False after a
// message when the project or its selection file cannot be read.
bool LoadProject(core::AppState& s, const std::string& dir) {
  std::error_code ec;
  if (!fs::is_directory(dir, ec)) {
    std::cerr << "summaryctl: no project folder " << dir << "\n";
    return false;
  }
  core::InitializeGlobals(s, core::OwnProgramFolder());
  s.ProjectDirectory = Folder(dir);
  // A missing selection file is an error for the table and rows commands, whereas Session::Open
  // accepts a project without one.
  if (!fs::exists(fs::path(s.ProjectDirectory) / core::kSummarySelectionFile, ec)) {
    std::cerr << "summaryctl: "
              << (fs::path(s.ProjectDirectory) / core::kSummarySelectionFile).string()
              << " does not exist\n";
    return false;
  }
  return core::LoadSummaryFile(s);
}

// Accepts exactly one character from 1 to 3, so "02", " 2" and "" give no number. For "2" the
// subtraction of '0' yields 2.
std::optional<int> SpillwayNumber(const std::string& text) {
  if (text.size() != 1 || text[0] < '1' || text[0] > '3') return std::nullopt;
  return text[0] - '0';
}

// A dam run's name: usable as a path and with no design-alternative part.
bool IsDamRunName(const std::string& run) {
  // The name becomes part of file paths, as in Record's folder / run, so it is tested before such
  // a path is built.
  return core::IsUsableRunName(run) && run.find('\\') == std::string::npos;
}

int Table(int argc, char** argv) {
  if (argc < 4) return Usage();
  std::map<std::string, std::vector<std::string>> opts;
  // The options start at index 4, after the command, PROJECTDIR and OUT.
  if (!ParseOptions(argc, argv, 4, opts)) return Usage("bad option");
  // An empty layout means the option was not given, and the order already held in the state then
  // stays in force.
  const std::string layout = opts.count("--layout") ? opts["--layout"][0] : "";
  const std::string view = opts.count("--view") ? opts["--view"][0] : "groups";
  if (!layout.empty() && layout != "1" && layout != "2") return Usage("--layout is 1 or 2");
  if (view != "dams" && view != "groups" && view != "instances")
    return Usage("unknown view " + view);
  // The instances view lists the runs of one entry, so it has no meaning without a name. This is
  // checked before the project is loaded.
  if (view == "instances" && !opts.count("--entry")) return Usage("--view instances needs --entry");

  core::ConsoleUi ui;
  core::AppState s;
  s.ui = &ui;
  if (!LoadProject(s, argv[2])) return 2;
  // The override has to come after LoadProject, which initializes the state, and before the table
  // is built from it.
  if (!layout.empty()) s.SummaryOrder = layout;
  GridModel grid;
  // The run list's summaries not read whole, as the run table names them.
  if (view != "instances") TellDamagedSummaries(ui, s.SummaryDamage);
  if (view == "dams") {
    // The dams view covers the whole project, so no entry is selected while its values are
    // computed.
    s.SelectedEntry.clear();
    ComputeRunSumTableValues(s);
    grid = BuildTable(s, false, false, ApproximateTextWidth);
  } else if (view == "groups") {
    ComputeRunTableValues(s);
    grid = BuildTable(s, true, true, ApproximateTextWidth);
  } else {
    s.SelectedEntry = opts["--entry"][0];
    std::vector<core::SummaryValues> lines;
    std::vector<std::string> damaged;
    // A false result does not stop the command: the lines collected so far are still laid out and
    // written, and the user gets a message. The damaged summaries found on the way are named
    // first.
    const bool complete = CollectRunInstances(s, lines, &damaged);
    TellDamagedSummaries(ui, damaged);
    if (!complete) std::cerr << "summaryctl: Unable to load Summary File\n";
    grid = BuildAuxTable(s, lines, ApproximateTextWidth);
  }
  std::string error;
  // OUT is written only after the whole grid exists, so an earlier error return leaves a previous
  // file as it was.
  if (!core::ReplaceFile(argv[3], GridExportText(grid), &error)) {
    std::cerr << "summaryctl: " << error << "\n";
    return 2;
  }
  std::cout << "grid\t" << grid.rows << "\t" << grid.cols << "\n";
  return 0;
}

int Rows(int argc, char** argv) {
  if (argc < 3) return Usage();
  std::map<std::string, std::vector<std::string>> opts;
  // The parser knows the options of both commands, so those that belong to table alone are turned
  // away here.
  if (!ParseOptions(argc, argv, 3, opts) || opts.count("--layout") || opts.count("--view") ||
      opts.count("--entry"))
    return Usage("bad option");
  core::ConsoleUi ui;
  core::AppState s;
  s.ui = &ui;
  if (!LoadProject(s, argv[2])) return 2;
  // Points at the list to print: the project's rows by default, or the spillway rows once that
  // branch has filled them. Both lie inside s, so the pointer stays valid until the function
  // returns.
  const core::DisplayRows* rows = &s.SummaryRows;
  if (opts.count("--spillway")) {
    const std::string run = opts["--spillway"][0];
    const std::optional<int> n = SpillwayNumber(opts["--spillway"][1]);
    if (!n) return Usage("the spillway is 1, 2 or 3");
    if (!IsDamRunName(run)) return Usage("not a run name: " + run);
    // The selected entry is set first because the three calls below work on the state and are not
    // given the run name. They then run in sequence: the values for the spillway, its files, and
    // finally the rows printed below. If the files cannot be loaded, nothing is printed and the
    // status is 2.
    s.SelectedEntry = run;
    ComputeAuxTableValues(s, *n);
    if (!LoadAuxSumDISFiles(s)) return 2;
    ComputeSpillwayTableValues(s);
    rows = &s.auxTable.SpillwayRows;
  } else {
    ComputeRunTableValues(s);
  }
  // One labeler serves the whole loop and is given the group flag of each row in list order.
  // Creating it inside the loop would lose whatever it keeps from row to row.
  TypeLabeler types;
  for (int r = 0; r < rows->count; ++r)
    std::cout << "row\t" << types.Next(rows->isGroup[r]) << "\t" << rows->names[r] << "\n";
  return 0;
}

// Works from the folder and the run name alone. It does not load the run list, so neither the
// selection file nor the application state is needed.
int Record(int argc, char** argv) {
  if (argc != 5) return Usage();
  const std::string dir = Folder(argv[2]);
  const std::string run = argv[3];
  const std::optional<int> n = SpillwayNumber(argv[4]);
  if (!n) return Usage("the spillway is 1, 2 or 3");
  if (!IsDamRunName(run)) return Usage("not a run name: " + run);
  std::error_code ec;
  if (!fs::is_directory(dir, ec)) {
    std::cerr << "summaryctl: no project folder " << dir << "\n";
    return 2;
  }
  const fs::path record = SubstituteRecordPath(dir, run, *n);
  // An incomplete record is only reported: its path is still printed and the status stays 0. A
  // script that needs a complete record has to watch standard error.
  if (!WriteAuxSpillwayRecord(*n, fs::path(dir) / run, record))
    std::cerr << "summaryctl: the record of spillway " << *n << " of " << run << " is incomplete\n";
  std::cout << "record\t" << record.string() << "\n";
  return 0;
}

// Reads digits only, so signs, blanks and an empty text give no number. "42" goes through 4 and
// then 4 * 10 + 2 = 42, and leading zeros are allowed, so "007" is 7. The limit of six characters
// keeps the value at 999999 or less, which fits an int before the range is tested.
std::optional<int> WholeNumber(const std::string& text, int lo, int hi) {
  if (text.empty() || text.size() > 6) return std::nullopt;
  int v = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return std::nullopt;
    v = v * 10 + (c - '0');
  }
  if (v < lo || v > hi) return std::nullopt;
  return v;
}

// The windows' session: an offscreen main window over the project's run list.
struct Session {
  // Declared before the frame and destroyed after the destructor body has run, so the platform
  // outlives the window that was made over it.
  gui::TestPlatform t;
  QMainWindow* frame = nullptr;

  // False after a message when the project cannot be read.
  bool Open(const std::string& dir) {
    std::error_code ec;
    if (!fs::is_directory(dir, ec)) {
      std::cerr << "summaryctl: no project folder " << dir << "\n";
      return false;
    }
    gui::SetProgramFolder(core::OwnProgramFolder());
    core::InitializeGlobals(t.state(), core::OwnProgramFolder());
    t.state().ProjectDirectory = Folder(dir);
    // Without a selection file the windows open over a run list that was not loaded. The result of
    // the load is not tested either, so a failed load does not stop the session.
    if (fs::exists(fs::path(t.state().ProjectDirectory) / core::kSummarySelectionFile, ec))
      core::LoadSummaryFile(t.state());
    frame = gui::MakeFrame(t);
    frame->resize(1100, 760);
    frame->show();
    return true;
  }
  // Prints the messages from index `from` onward. The window command passes the count already
  // printed, so each message appears once; the others print the full list at the end.
  void PrintMessages(size_t from = 0) {
    for (size_t i = from; i < t.messages.shown.size(); ++i)
      std::cout << "message\t" << t.messages.shown[i].title << "\t" << t.messages.shown[i].text
                << "\n";
  }
  ~Session() {
    // The forms go first, then the events that their closing left pending are handled, and only
    // then is the frame deleted. When Open failed, the frame is still null and the delete does
    // nothing.
    t.forms().UnloadAll();
    QApplication::processEvents();
    delete frame;
  }
};

// Qt reads QT_QPA_PLATFORM when the application object is created, so this has to run before a
// Session is built. A value already in the environment is kept, and a true `picture` leaves the
// platform unset.
void Offscreen(bool picture) {
  if (!getenv("QT_QPA_PLATFORM") && !picture) setenv("QT_QPA_PLATFORM", "offscreen", 1);
  // The toolkit's own notes (runtime folder, offscreen plugin) would mix with the output.
  qInstallMessageHandler([](QtMsgType type, const QMessageLogContext&, const QString& msg) {
    // Debug, info and warning messages are dropped; critical and fatal ones go to standard error,
    // away from the TAB-separated output.
    if (type == QtCriticalMsg || type == QtFatalMsg)
      std::cerr << "summaryctl: " << msg.toStdString() << "\n";
  });
}

int Graph(int argc, char** argv) {
  if (argc < 5) return Usage();
  // The upper limit comes from the size of an entry's field list, so an accepted number can be
  // used as an index into it.
  const auto x = WholeNumber(argv[3], 0, core::kSummaryEntryFields - 1);
  const auto y = WholeNumber(argv[4], 0, core::kSummaryEntryFields - 1);
  if (!x || !y) return Usage("a field is a number from 0 to 42");
  bool line = false;
  std::string png, bmp;
  for (int i = 5; i < argc; ++i) {
    const std::string a = argv[i];
    if (a == "--line") {
      // The index test on the options below makes a trailing "--png" or "--bmp" without a file
      // name fall through to the "bad option" answer.
      line = true;
    } else if (a == "--png" && i + 1 < argc) {
      png = argv[++i];
    } else if (a == "--bmp" && i + 1 < argc) {
      bmp = argv[++i];
    } else {
      return Usage("bad option " + a);
    }
  }
  Offscreen(false);
  Session session;
  if (!session.Open(argv[2])) return 2;
  core::AppState& s = session.t.state();
  auto* g = session.t.forms().Get<gui::SummaryGraphics>("frmSummaryGraphics");
  if (auto* sub = session.t.forms().SubWindow("frmSummaryGraphics")) sub->resize(820, 640);
  // Lets the resize above take effect before the graph is drawn, so the drawing uses the final
  // window size.
  QApplication::processEvents();
  g->ShowScreen(*x, *y, !line);
  if (!bmp.empty()) {
    // The file name is queued before SaveAs asks for one; the other way round, the dialog would
    // find no answer waiting.
    session.t.files->Answer(bmp);
    g->SaveAs();
  }
  const SummaryGraphState& st = g->graph();
  std::cout << "caption\t" << g->windowTitle().toStdString() << "\n";
  std::cout << "points\t" << st.GraphPointCount << "\n";
  std::cout << "order";
  // The lookup has two steps: the order holds point numbers, and PointEntry turns a point into its
  // place in the run list. If the order starts with 2 and PointEntry[2] is 5, the first name
  // printed is that of entry 5.
  for (int i : st.GraphOrder) std::cout << "\t" << s.SummaryEntryNames[st.PointEntry[i]];
  std::cout << "\n";
  // The axis and label lines are left out for a graph without points, so a reader of the output
  // must not expect them.
  if (st.GraphPointCount > 0) {
    std::cout << "flat\t" << st.FlatMode << "\n";
    std::cout << "axes\t" << deck::VbNumText(st.AxisXLow) << "\t" << deck::VbNumText(st.AxisXHigh)
              << "\t" << deck::VbNumText(st.AxisYLow) << "\t" << deck::VbNumText(st.AxisYHigh)
              << "\t" << deck::VbNumText(st.XStep) << "\t" << deck::VbNumText(st.YStep) << "\n";
    auto labels = [](const char* what, const std::vector<std::string>& v) {
      std::cout << what;
      for (const auto& l : v) {
        // Removes the leading padding of a label: "  12" is printed as "12". A label of blanks
        // alone gives an empty field, so the number of fields still matches the number of labels.
        const size_t b = l.find_first_not_of(' ');
        std::cout << "\t" << (b == std::string::npos ? "" : l.substr(b));
      }
      std::cout << "\n";
    };
    labels("xlabels", st.XLabels);
    labels("ylabels", st.YLabels);
  }
  session.PrintMessages();
  if (!png.empty()) {
    // Handles pending paint events first, so that the grabbed picture shows the current window.
    QApplication::processEvents();
    session.frame->grab().save(QString::fromStdString(png));
  }
  return 0;
}

// T=F,F,...: table 0 or 1 and its field numbers in order.
bool ParseTable(const std::string& a, int& t, std::vector<int>& fields) {
  // "0=3,7" gives table 0 with fields 3 and 7. "1=" is also valid and gives an empty list, which
  // makes Fields clear that table.
  if (a.size() < 2 || (a[0] != '0' && a[0] != '1') || a[1] != '=') return false;
  t = a[0] - '0';
  fields.clear();
  std::string rest = a.substr(2);
  size_t start = 0;
  // The comparison includes the end of the text so that a trailing comma is noticed. For "0=3,"
  // the rest is "3,", the next start is 2, equal to its size, and the empty item there is refused
  // by WholeNumber.
  while (start <= rest.size() && !rest.empty()) {
    const size_t comma = rest.find(',', start);
    const std::string item =
        rest.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
    const auto f = WholeNumber(item, 0, core::kSummaryFieldSlots - 1);
    if (!f) return false;
    fields.push_back(*f);
    if (comma == std::string::npos) break;
    start = comma + 1;
  }
  return true;
}

int Fields(int argc, char** argv) {
  if (argc < 3) return Usage();
  std::vector<std::pair<int, std::vector<int>>> tables;
  std::string order;
  // The whole command line is read before a window opens, so a bad argument changes nothing. Of
  // several order options the last one counts.
  for (int i = 3; i < argc; ++i) {
    const std::string a = argv[i];
    int t = 0;
    std::vector<int> f;
    if (a == "--by-column") {
      order = "1";
    } else if (a == "--by-row") {
      order = "2";
    } else if (ParseTable(a, t, f)) {
      tables.emplace_back(t, f);
    } else {
      return Usage("bad argument " + a);
    }
  }
  Offscreen(false);
  Session session;
  if (!session.Open(argv[2])) return 2;
  auto* d = session.t.forms().Get<gui::SummaryFields>("frmSummaryFields");
  for (const auto& [t, fields] : tables) {
    // The table is emptied first, so the fields given replace the earlier choice. Naming the same
    // table twice therefore leaves the later list.
    d->RemoveAll(t);
    for (int f : fields) {
      QListWidget* avail = d->available(t);
      const auto& numbers = d->choice().tables[static_cast<size_t>(t)].available.numbers;
      // The position in the number list is used as the row in the list widget, so the two must
      // stay parallel. It is looked up again for each field because Insert works on these lists.
      const auto it = std::find(numbers.begin(), numbers.end(), f);
      if (it == numbers.end()) {
        std::cerr << "summaryctl: field " << f << " of table " << t << " is not available\n";
        // Leaves before OK is pressed, so a list with one unavailable field is not confirmed in
        // part. The session's destructor still closes the windows.
        return 2;
      }
      avail->clearSelection();
      avail->item(static_cast<int>(it - numbers.begin()))->setSelected(true);
      // After the last chosen entry, so the fields keep the order given.
      QListWidget* sel = d->selected(t);
      // NoUpdate moves the current row without changing what is selected in the list.
      if (sel->count() > 0) sel->setCurrentRow(sel->count() - 1, QItemSelectionModel::NoUpdate);
      d->Insert(t);
    }
  }
  if (order == "1") d->columnOption()->click();
  if (order == "2") d->rowOption()->click();
  // Ok is called directly and not through a click, so the button's state has to be tested here to
  // respect a choice that the dialog does not accept.
  if (d->okButton()->isEnabled()) {
    d->Ok();
  } else {
    std::cerr << "summaryctl: OK is disabled: both tables need a field\n";
  }
  session.PrintMessages();
  return 0;
}

// The grid in sight by control name.
const char* GridName(gui::SummaryTable::Grid g) {
  switch (g) {
    case gui::SummaryTable::kSumTable:
      return "sumTable";
    case gui::SummaryTable::kMetaSum:
      return "metaSum";
    default:
      return "damSum";
  }
}

int Window(int argc, char** argv) {
  if (argc < 3) return Usage();
  std::string layout;
  std::vector<std::pair<std::string, std::string>> actions;
  // The actions are collected first and run later. A mistake at the end of the line is thus found
  // before an earlier --delete has touched the project.
  for (int i = 3; i < argc; ++i) {
    const std::string a = argv[i];
    const bool takesValue = a == "--click" || a == "--export" || a == "--pdf" || a == "--png" ||
                            a == "--layout" || a == "--aux";
    const bool plain = a == "--view-all" || a == "--text" || a == "--delete" || a == "--delete-all";
    if (!takesValue && !plain) return Usage("bad argument " + a);
    if (takesValue && i + 1 >= argc) return Usage(a + " needs a value");
    const std::string value = takesValue ? argv[++i] : "";
    if (a == "--aux" && value != "1" && value != "2" && value != "3")
      return Usage("the spillway is 1, 2 or 3");
    // The layout is a setting and not an action: it applies from the start wherever it stands on
    // the line, and the last one given counts.
    if (a == "--layout") {
      if (value != "1" && value != "2") return Usage("--layout is 1 or 2");
      layout = value;
    } else {
      actions.emplace_back(a, value);
    }
  }
  Offscreen(false);
  Session session;
  gui::TestPlatform& t = session.t;
  // Stored before Open sets up the state and before the table window is created, so both start
  // with this value in place.
  if (!layout.empty())
    t.memory->SetValue(core::kSummaryOrderSection, core::kSummaryOrderKey, layout);
  if (!session.Open(argv[2])) return 2;
  size_t messages = 0;
  t.forms().Show("frmSummaryTable");
  auto* w = t.forms().Get<gui::SummaryTable>("frmSummaryTable");
  gui::AuxSummaryTable* aux = nullptr;
  // Prints the messages added since the last call and then one state line for the window that the
  // actions currently address. Once aux is set, that is the spillway window.
  auto state = [&] {
    session.PrintMessages(messages);
    messages = t.messages.shown.size();
    if (aux != nullptr) {
      std::cout << "state\t"
                << (aux->gridInSight() == gui::AuxSummaryTable::kMetaSum ? "metaSum" : "sumTable")
                << "\t" << aux->header()->text().toStdString() << "\t"
                << t.state().auxTable.RunFilePrefix << "\t" << aux->EnabledButtons() << "\n";
      return;
    }
    std::cout << "state\t" << GridName(w->gridInSight()) << "\t"
              << w->header()->text().toStdString() << "\t" << t.state().SelectedEntry << "\t"
              << w->EnabledButtons() << "\n";
  };
  auto printOnto = [&](QPrinter& printer) {
    return aux != nullptr ? aux->PrintOnto(printer) : w->PrintOnto(printer);
  };
  state();
  for (const auto& [a, value] : actions) {
    if (a == "--aux") {
      // The value was limited to one digit from 1 to 3 while parsing, so "2" becomes 2 here. The
      // pointer is fetched after the window has been opened, and from then on it redirects the
      // later actions.
      w->ViewSpillway(value[0] - '0');
      QApplication::processEvents();
      aux = t.forms().Get<gui::AuxSummaryTable>("frmAuxSummaryTable");
    } else if (a == "--click") {
      const bool byCol = t.state().SummaryOrder == "1";
      if (aux != nullptr) {
        const auto grid = aux->gridInSight();
        const auto& g = aux->model(grid);
        // Finds the line that carries the name in the grid in sight. In layout 1 that line is the
        // first cell index of the click and 0 the second; otherwise they change places. An unknown
        // name gives a message and no click.
        if (const auto line = summary::LineOf(g, byCol, 1, value)) {
          byCol ? aux->ClickCell(grid, *line, 0) : aux->ClickCell(grid, 0, *line);
        } else {
          std::cerr << "summaryctl: no line of " << value << " in sight\n";
        }
        // Prints the state itself because `continue` skips the call at the end of the loop; each
        // action still gives one state line.
        state();
        continue;
      }
      const auto& g = w->model(w->gridInSight());
      if (const auto line = summary::LineOf(g, byCol, 1, value)) {
        byCol ? w->ClickCell(w->gridInSight(), *line, 0) : w->ClickCell(w->gridInSight(), 0, *line);
      } else {
        std::cerr << "summaryctl: no line of " << value << " in sight\n";
      }
    } else if (a == "--view-all") {
      aux != nullptr ? aux->ViewAll() : w->ViewAll();
    } else if (a == "--text") {
      aux != nullptr ? aux->ViewText() : w->ViewText();
      // Lists the viewer's six tabs and their files, which shows what the action opened. If there
      // is no editor form, nothing is listed.
      if (auto* ed = t.forms().Get<gui::Editor>("frmEditor"))
        for (int tab = 0; tab < 6; ++tab)
          std::cout << "tab\t" << tab << "\t" << ed->tabFileName(tab) << "\n";
    } else if (a == "--delete") {
      aux != nullptr ? aux->Delete() : w->Delete();
    } else if (a == "--delete-all") {
      aux != nullptr ? aux->DeleteAll() : w->DeleteAll();
    } else if (a == "--export") {
      // As with the graph's picture, the file name must be waiting before the export asks for it.
      t.files->Answer(value);
      aux != nullptr ? aux->Export() : w->Export();
    } else if (a == "--pdf") {
      QPrinter printer;
      printer.setOutputFormat(QPrinter::PdfFormat);
      printer.setOutputFileName(QString::fromStdString(value));
      printer.setPageSize(QPageSize(QPageSize::Letter));
      printer.setPageOrientation(QPageLayout::Portrait);
      // The printer is fully set up by now; format, file, page size and orientation have to be
      // fixed before printing starts.
      std::cout << "pages\t" << printOnto(printer) << "\n";
    } else if (a == "--png") {
      QApplication::processEvents();
      session.frame->grab().save(QString::fromStdString(value));
    }
    state();
  }
  return 0;
}

}  // namespace

// Only the command word is checked here. Each command tests its own argument count before it reads
// argv[2] and beyond.
int main(int argc, char** argv) {
  if (argc < 2) return Usage();
  const std::string command = argv[1];
  if (command == "table") return Table(argc, argv);
  if (command == "rows") return Rows(argc, argv);
  if (command == "record") return Record(argc, argv);
  if (command == "graph") return Graph(argc, argv);
  if (command == "fields") return Fields(argc, argv);
  if (command == "window") return Window(argc, argv);
  return Usage("unknown command " + command);
}
