// Text viewer timings on a 50 MB listing: open it into a tab, switch tabs away and back (the
// unchanged tab keeps its text), and find a word near its end.
// Run by hand: QT_QPA_PLATFORM=offscreen build/bin/viewer_bench
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QComboBox>
#include <QMainWindow>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <filesystem>
#include <fstream>
#include <string>

#include "gui/platform/testing.h"
#include "gui/viewer/editor.h"

namespace {

namespace fs = std::filesystem;
using namespace orvane::gui;

// A listing-like file of about 50 MB with one "BREACH" line near its end.
const fs::path& BigListing() {
  // The static is initialised on the first call only, so the listing is written once and later
  // calls just return its path. The first Viewer triggers this in its constructor, ahead of the
  // timed loop.
  static const fs::path path = [] {
    const fs::path p = fs::temp_directory_path() / "orvane_viewer_bench" / "BIG.OUT";
    fs::create_directories(p.parent_path());
    std::ofstream out(p, std::ios::binary);
    const std::string line =
        "     12.500    1034.217     2210.45     1980.33    0.0000     14.27   routing ok\r\n";
    // A line is 82 bytes with its CR LF, so 52428800 / 82 gives 639375 lines; the division drops
    // the remainder of 50 bytes.
    const std::size_t lines = 50u * 1024u * 1024u / line.size();
    for (std::size_t i = 0; i < lines; ++i) {
      if (i == lines - 20) out << " BREACH INITIATED AT HOUR 31.25\r\n";
      out << line;
    }
    return p;
  }();
  return path;
}

// Opens the editor with a tiny file in tab 4, which gives the benchmarks a cheap tab to leave for
// and return from. The listing itself goes into tab 3. The ed pointer is good only until the
// destructor unloads the forms.
struct Viewer {
  Viewer() {
    frame = platform.testFrame;
    platform.state().SummaryEntryCount = 1;
    platform.state().ProjectDirectory = BigListing().parent_path().string();
    platform.forms().Show("frmEditor");
    ed = platform.forms().Get<Editor>("frmEditor");
    const std::string small = (BigListing().parent_path() / "SMALL.HCT").string();
    // The temporary stream closes at the end of the statement, so the text is on disk before
    // OpenFile reads it.
    std::ofstream(small) << "progression\r\n";
    ed->OpenFile(small, 4);
  }
  ~Viewer() {
    platform.forms().UnloadAll();
    QApplication::processEvents();
  }
  TestPlatform platform;
  QMainWindow* frame;
  Editor* ed = nullptr;
};

void OpenListing(benchmark::State& state) {
  Viewer v;
  const std::string path = BigListing().string();
  for (auto _ : state) {
    // Going back to tab 4 is not timed; it makes the later switch to tab 3 a real change in every
    // pass.
    state.PauseTiming();
    v.ed->SetCurrentTab(4);
    QApplication::processEvents();
    state.ResumeTiming();
    v.ed->OpenFile(path, 3);  // read, then shown by the switch to its tab
    v.ed->SetCurrentTab(3);
    // Handling the events inside the timed part counts the work that the switch only posted, such
    // as layout and painting.
    QApplication::processEvents();
  }
  // With each CR LF counted as one character, 639375 lines of 81 make about 51.8 million, so a
  // complete listing clears this bound and a badly cut one does not.
  if (v.ed->box(3)->document()->characterCount() < 50'000'000)
    state.SkipWithError("the listing was not shown");
}
BENCHMARK(OpenListing)->Unit(benchmark::kMillisecond)->Iterations(3);

// One iteration is a round trip, so the reported time covers two switches. They go through the tab
// widget itself, as a user's click would.
void SwitchTabsAwayAndBack(benchmark::State& state) {
  Viewer v;
  v.ed->OpenFile(BigListing().string(), 3);
  v.ed->SetCurrentTab(3);
  QApplication::processEvents();
  for (auto _ : state) {
    v.ed->tabs()->setCurrentIndex(4);
    QApplication::processEvents();
    v.ed->tabs()->setCurrentIndex(3);
    QApplication::processEvents();
  }
}
BENCHMARK(SwitchTabsAwayAndBack)->Unit(benchmark::kMillisecond);

void FindNearTheEnd(benchmark::State& state) {
  Viewer v;
  v.ed->OpenFile(BigListing().string(), 3);
  v.ed->SetCurrentTab(3);
  QApplication::processEvents();
  // Replaces the dialog's interaction: it types the word and presses the next button. The listing
  // has the word in capitals, so a hit depends on a search that ignores case.
  v.ed->runFindDialog = [](FindDialog& d) {
    d.combo()->setEditText("breach");
    d.next()->click();
  };
  for (auto _ : state) {
    // Without the reset, a pass would start from the hit of the one before and skip the long scan
    // being measured.
    v.ed->findState().position = 0;
    v.platform.messages.answers.push_back(orvane::deck::MsgResult::No);  // a miss ends the loop
    v.ed->Find();
    // A hit leaves the queued answer unused; clearing it keeps answers from piling up over the
    // passes.
    v.platform.messages.answers.clear();
  }
  // Every pass starts at 0, so a position still at 0 means that the last search moved nowhere.
  if (v.ed->findState().position <= 0) state.SkipWithError("the word was not found");
}
BENCHMARK(FindNearTheEnd)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  // Takes the whole folder, so the small file written by Viewer goes with the listing.
  fs::remove_all(BigListing().parent_path());
  return 0;
}
