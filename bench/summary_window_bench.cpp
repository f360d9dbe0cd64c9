// Times the summary windows offscreen on generated projects: the run table window loading a
// run list of 3000 entries (targets: load under 500 ms, a line click under 50 ms, Export under
// 200 ms) and the spillway window on 1000 instance summaries (open under 500 ms, View All under
// 200 ms, Delete of the 1000-member group under 1 s).
//
//   QT_QPA_PLATFORM=offscreen build/bin/summary_window_bench
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QMainWindow>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "bench/summary_project.h"
#include "gui/core/file_io.h"
#include "gui/core/startup.h"
#include "gui/core/summary_file.h"
#include "gui/platform/testing.h"
#include "gui/summary/aux_summary_window.h"
#include "gui/summary/spillway_table.h"
#include "gui/summary/summary_table_window.h"

namespace fs = std::filesystem;
using namespace orvane;

namespace {

// The prefix keeps these projects apart from those other callers of MakeSummaryProject name, and
// each benchmark passes its own name because it deletes its directory at the end.
fs::path MakeProject(const std::string& name, int runs, int instances) {
  return bench::MakeSummaryProject("window_" + name, runs, instances, true);
}

// Holds the test platform for one benchmark. The globals are set up first, then the project
// directory and the stored setting, and LoadSummaryFile runs last so that it finds all of them in
// place.
struct Session {
  gui::TestPlatform t;
  QMainWindow* frame;
  explicit Session(const fs::path& dir) {
    core::InitializeGlobals(t.state(), core::OwnProgramFolder());
    t.state().ProjectDirectory = dir.string();
    t.memory->SetValue("SummaryFields", "summaryOrder", "1");
    core::LoadSummaryFile(t.state());  // the field choice of both tables
    frame = t.testFrame;
  }
  // The body runs before the members are destroyed, so the windows close and their pending events
  // are handled while the platform still exists.
  ~Session() {
    t.forms().UnloadAll();
    QApplication::processEvents();
  }
};

void RunTableLoad3000(benchmark::State& state) {
  const fs::path dir = MakeProject("runs", 750, 3);
  Session session(dir);
  for (auto _ : state) {
    session.t.forms().Show("frmSummaryTable");
    benchmark::DoNotOptimize(session.t.forms().Find("frmSummaryTable"));
    // Closing is not timed, but it has to happen: with the window gone, the next pass measures a
    // Show that starts from no window.
    state.PauseTiming();
    session.t.forms().Unload("frmSummaryTable");
    QApplication::processEvents();
    state.ResumeTiming();
  }
  fs::remove_all(dir);
}
BENCHMARK(RunTableLoad3000)->Iterations(5)->Unit(benchmark::kMillisecond);

// Argument 0 times a line click and argument 1 an export. Both work on one window that is opened
// before the loop, so its loading is not in the result.
void RunTableClickAndExport3000(benchmark::State& state) {
  const fs::path dir = MakeProject("clicks", 750, 3);
  Session session(dir);
  session.t.forms().Show("frmSummaryTable");
  auto* w = session.t.forms().Get<gui::SummaryTable>("frmSummaryTable");
  int line = 1;
  const std::string out = (dir / "export.txt").string();
  const bool exportToo = state.range(0) == 1;
  for (auto _ : state) {
    if (exportToo) {
      // The path is queued before each Export that will ask for it. Every pass names the same
      // file.
      session.t.files->Answer(out);
      w->Export();
    } else {
      w->ClickCell(gui::SummaryTable::kDamSum, line, 0);
      line = line % 700 + 1;
    }
  }
  fs::remove_all(dir);
}
BENCHMARK(RunTableClickAndExport3000)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// The spillway window of run R0, spillway 1, over 1000 instances.
gui::AuxSummaryTable* OpenAux(Session& session) {
  // The entry is selected and its values computed before Show, so the window opens on a filled
  // table. All three steps count as the open time when the caller's timer is running.
  session.t.state().SelectedEntry = "R0";
  summary::ComputeAuxTableValues(session.t.state(), 1);
  session.t.forms().Show("frmAuxSummaryTable");
  return session.t.forms().Get<gui::AuxSummaryTable>("frmAuxSummaryTable");
}

void SpillwayWindow1000(benchmark::State& state) {
  const fs::path dir = MakeProject("aux", 1, 1000);
  Session session(dir);
  const int what = static_cast<int>(state.range(0));  // 0 open, 1 View All, 2 Delete
  for (auto _ : state) {
    state.PauseTiming();
    // Delete uses up the instances, so each pass needs a fresh project. It is rebuilt under the
    // same name because the session keeps the directory it was given at the start.
    if (what == 2) {
      fs::remove_all(dir);
      MakeProject("aux", 1, 1000);
    }
    // Closes the window left by the pass before, so that opening starts from nothing again. In the
    // first pass none is open yet.
    session.t.forms().Unload("frmAuxSummaryTable");
    QApplication::processEvents();
    gui::AuxSummaryTable* w = what == 0 ? nullptr : OpenAux(session);
    if (w) w->ClickCell(gui::AuxSummaryTable::kMetaSum, 1, 0);
    state.ResumeTiming();
    if (what == 0) OpenAux(session);
    if (what == 1) w->ViewAll();
    if (what == 2) {
      // The answer must be waiting before Delete asks for confirmation, since no user is there to
      // give it.
      session.t.messages.answers.push_back(deck::MsgResult::Yes);
      w->Delete();
      state.PauseTiming();
      // Each pass overwrites the counter, so the report shows the value of the last one.
      state.counters["left"] = session.t.state().auxTable.SpillwayEntryCount;  // 0: all deleted
      state.ResumeTiming();
    }
  }
  fs::remove_all(dir);
}
BENCHMARK(SpillwayWindow1000)->Arg(0)->Arg(1)->Arg(2)->Iterations(5)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  // Qt chooses its platform when the application object is created, so this has to come before
  // EnsureApplication. A value set by the user is kept.
  if (!getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
  gui::EnsureApplication();
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
