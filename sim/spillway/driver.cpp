// The TarvoSim program: FILEOPEN, the job loop of VEXA, OUT, ROUTE_ESF, SAVHYD.

#include "sim/spillway/driver.h"

#include "sim/common/files.h"

#include "sim/spillway/graphfiles.h"

#include <algorithm>
#include <cmath>
#include <ctime>
#include <exception>
#include <filesystem>
#include <iostream>
#include <limits>

#include "sim/common/card_deck.h"
#include "sim/spillway/fmt.h"
#include "sim/spillway/loader.h"

namespace orvane::spillway {

namespace fs = std::filesystem;

int32_t IXLC(std::string_view name) {
  int32_t L = static_cast<int32_t>(name.size());
  while (L > 0 && name[L - 1] == ' ') --L;
  for (int32_t i = L; i >= 1; --i) {
    const char c = name[i - 1];
    if (c == '/') return L;
    if (c == '.') return i == 1 ? L : i - 1;
  }
  return L;
}

namespace {

bool contains(const std::string& line, const char* word) {
  return line.substr(0, 10).find(word) != std::string::npos;
}

// The file-name part of a base path ("G" when it is empty).
std::string fileNamePart(const std::string& base) {
  const auto p = base.rfind('/');
  std::string name = p == std::string::npos ? base : base.substr(p + 1);
  name = rtrim(name);
  return name.empty() ? "G" : name;
}

void notFound() {
  std::cout << "PROGRAM TERMINATED - INPUT FILE SPECIFIED NOT FOUND." << std::endl;
}

void cannotCreate(const std::string& path) {
  std::cout << "PROGRAM TERMINATED - CANNOT WRITE FILE " << path << std::endl;
}

void takeClock(Run& run) {
  const std::time_t now = std::time(nullptr);
  std::tm tm{};
  localtime_r(&now, &tm);
  run.RUNDATE = I(2, tm.tm_mon + 1) + "/" + I(2, tm.tm_mday) + "/" + I(4, tm.tm_year + 1900);
  run.RUNTIME = I(2, tm.tm_hour) + ":" + I(2, tm.tm_min) + ":" + I(2, tm.tm_sec);
  for (auto* s : {&run.RUNDATE, &run.RUNTIME})
    for (char& c : *s)
      if (c == ' ') c = '0';
}

}  // namespace

bool fitsStorage(const Counts& c) {
  constexpr long long kMaxPoints = 2000000, kMaxCells = 4000000;
  return static_cast<long long>(c.MAXPTS) * c.NMAT <= kMaxPoints && c.NPRFPTS <= kMaxPoints &&
         c.NWORKPTS <= kMaxPoints && c.NCELLS <= kMaxCells;
}

Counts countDeck(const std::vector<std::string>& lines) {
  Counts c;
  int32_t nsurfrows = 0, maxprfl = 0;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const std::string& line = lines[i];
    if (contains(line, "GRAPH")) {
      c.graph = true;
      continue;
    }
    const bool coord = contains(line, "ASCOORD");
    const bool surf = !coord && contains(line, "ASSURFACE");
    const bool prfl = !coord && !surf && contains(line, "ASSPRFL");
    if (!coord && !surf && !prfl) continue;
    if (coord) ++c.NMAT;
    int32_t count = 0;
    bool ended = false;
    while (++i < lines.size()) {
      ++count;
      if (contains(lines[i], "ENDTABLE")) {
        ended = true;
        break;
      }
    }
    if (!ended) break;  // the deck ends inside a table
    if (coord) c.MAXPTS = std::max(c.MAXPTS, 3 * count);
    if (surf) nsurfrows += count;
    if (prfl) maxprfl = std::max(maxprfl, 3 * count);
  }
  // Worked out in 64 bits and held to the 32-bit range: a deck too large for
  // its storage then fails to allocate instead of wrapping around.
  auto clamp = [](long long v) {
    return static_cast<int32_t>(std::min<long long>(v, std::numeric_limits<int32_t>::max()));
  };
  c.NSURFROWS = std::max(nsurfrows, 4);
  c.NLINECAP = c.NMAT + 2;
  // The profile and surface storage also holds the largest ASSPRFL table.
  c.NPRFPTS =
      clamp(std::max<long long>({static_cast<long long>(c.MAXPTS) * c.NLINECAP, maxprfl, 5}));
  c.MAXLINEPTS = clamp(2LL * c.MAXPTS + 10);
  c.NCELLS =
      clamp(static_cast<long long>(c.NMAT) * (static_cast<long long>(c.NSURFROWS) + c.NPRFPTS));
  c.NWORKPTS = clamp(static_cast<long long>(c.MAXPTS) + c.NPRFPTS);
  return c;
}

bool FILEOPEN(Sim& sim, int argc, const char* const* argv) {
  if (argc < 2 || argv[1] == nullptr || argv[1][0] == '\0') {
    notFound();
    return false;
  }
  const std::string deck = argv[1];
  std::error_code ec;
  simc::CardDeck cards;
  const simc::ReadStatus read = cards.read(deck);
  if (read == simc::ReadStatus::TooLarge) {
    std::cout << "PROGRAM TERMINATED - INPUT FILE LARGER THAN 64 MB." << std::endl;
    return false;
  }
  if (read != simc::ReadStatus::Ok) {
    notFound();
    return false;
  }
  if (cards.size() == 0) {
    // The file is there but holds no card: said as such, not as a file that is missing.
    std::cout << "PROGRAM TERMINATED - INPUT FILE " << deck << " IS EMPTY." << std::endl;
    return false;
  }
  Files& f = sim.files;
  f.deck = deck;
  f.base = deck.substr(0, static_cast<std::size_t>(IXLC(deck)));
  f.graphName = fileNamePart(f.base);
  sim.deckLines.clear();
  for (const simc::Card& c : cards.cards()) sim.deckLines.push_back(c.str());

  // Outputs of an earlier run of this deck go first, so none is left beside this run's.
  static constexpr std::string_view kOutputs[] = {".OUT", ".DHY", ".DIS"};
  simc::removeOutputs(f.base, kOutputs);
  if (f.base != rtrim(f.base)) simc::removeOutputs(rtrim(f.base), kOutputs);
  const std::string listing = f.base + ".OUT";
  if (!sim.listing.create(listing)) {
    cannotCreate(listing);
    sim.unwritable = listing;
    return false;
  }
  // Old graph files of this deck's name: beside the deck, and in the current
  // folder, where the graph files are written.
  for (int k = 1; k <= 6; ++k) {
    const std::string ext = ".DG" + std::to_string(k);
    for (const std::string& old : {rtrim(f.base) + ext, f.graphName + ext}) {
      if (!simc::removeOutput(old)) {
        // An old graph file left in place would pass for this run's: nothing of the run is
        // kept (the listing opened above is discarded) and the exit status says so.
        cannotCreate(old);
        sim.unwritable = old;
        return false;
      }
    }
  }

  sim.run.counts = countDeck(sim.deckLines);
  if (!fitsStorage(sim.run.counts)) {
    const std::string text = "PROGRAM TERMINATED - ASCOORD TABLES TOO LARGE FOR THE STORAGE.";
    std::cout << text << std::endl;
    sim.listing.rec(" " + text);
    return false;
  }
  if (sim.run.counts.graph) {
    f.dhy = rtrim(f.base) + ".DHY";
    f.dis = rtrim(f.base) + ".DIS";
    if (!sim.dhy.create(f.dhy)) {
      cannotCreate(f.dhy);
      sim.unwritable = f.dhy;
      return false;
    }
    if (!sim.dis.create(f.dis)) {
      cannotCreate(f.dis);
      sim.unwritable = f.dis;
      return false;
    }
  }
  sim.job.size(sim.run.counts);

  for (const char* ext : {".DWS", ".DSP"}) {
    const std::string old = f.base + ext;
    if (fs::exists(old, ec)) {
      Listing l;
      if (l.create(old)) l.rec("  ");
    }
  }
  return true;
}

void ROUTE_ESF(Sim& sim) {
  Job& job = sim.job;
  job.SPWQ.ensure(job.NHYDPT);
  for (int32_t k = 1; k <= job.NHYDPT; ++k) job.SPWQ(k) = job.HYDQ(k);
  int32_t i1 = job.NHYDPT + 1, i2 = 0;
  for (int32_t k = 1; k <= job.NHYDPT; ++k) {
    if (job.HYDQ(k) > 0.1f) {
      i1 = k;
      break;
    }
  }
  for (int32_t k = job.NHYDPT; k >= 1; --k) {
    if (job.HYDQ(k) > 0.0f) {
      i2 = k;
      break;
    }
  }
  // A span of significant flow: the clock time of the first ordinate has no part in it.
  sim.ana.FLOWDUR = static_cast<float>(i2 - i1 + 2) * job.HYDDT;
}

void SAVHYD(Sim& sim) {
  const Job& job = sim.job;
  float t = job.HYDT0 - job.HYDDT;
  for (int32_t k = 1; k <= job.NHYDPT; ++k) {
    t = t + job.HYDDT;
    sim.dhy.write("('5',4(1X,F10.2))", t, job.HYDQ(k), 0.0, 0.0);
  }
}

void OUT(Sim& sim, int option) {
  if (option == 11) {
    SAVHYD(sim);
    return;
  }
  if (option != 6) return;
  Job& job = sim.job;
  Listing& l = sim.listing;
  saveSurface(sim);
  if (job.NBTMWID == 0) {
    // Without a positive width there is nothing to analyse: said, rather than a job that
    // completes without a result.
    l.blank();
    l.rec(" ***** Error - No bottom width greater than zero on the BTMWIDTH card.");
    l.rec(X(19) + "No integrity analysis is made.");
  }
  for (int32_t i = 1; i <= job.NBTMWID; ++i) {
    ++sim.run.WIDTHSRUN;
    const float width = job.BTMWID[i];
    ROUTE_ESF(sim);
    GFILEOPEN(sim, 4, 0.0f, width, 0, width);
    const bool analysed = UNTSET(sim, width);
    const float dist = sim.ana.HEADCUTDIST;
    l.blank();
    l.rec(" " + X(23) + "  Duration    Dist. from most U/S");
    l.rec(X(11) + "                 Flow      Headcut to U/S edge");
    l.rec(X(11) + "Auxiliary         Hrs      Aux. Crest, ft ");
    if (!analysed) {
      // No analysis for this width (no significant flow, or it stopped): the duration stands,
      // and no headcut distance is given rather than the previous width's.
      l.rec(X(11) + "Spillway ---" + F(9, 1, sim.ana.FLOWDUR) + X(8) + "    N/A");
    } else if (dist >= 0.0f) {
      l.rec(X(11) + "Spillway ---" + F(9, 1, sim.ana.FLOWDUR) + X(8) + F(7, 1, dist));
    } else {
      l.rec(X(11) + "Spillway ---" + F(9, 1, sim.ana.FLOWDUR) + X(9) + ">>>BREACH<<<");
      l.rec(X(11) + "      Depth = " + F(6, 1, std::fabs(dist)) + " ft");
    }
  }
}

namespace {

void runJobs(Sim& sim) {
  Run& run = sim.run;
  Job& job = sim.job;
  for (;;) {
    LOAD1(sim);
    if (run.INPERR > 0 || run.JOBSTAT == 2) return;
    if (run.JOBSTAT == 1) continue;
    UNTYCK(sim);
    if (run.INPERR > 0) return;
    if (!(job.QPEAK > 0.0f)) {
      Listing& l = sim.listing;
      l.blank();
      l.blank();
      l.rec(" ***** Error - Hydrograph does not contain values greater than");
      l.rec(X(19) + "zero.  Cannot continue");
      run.JOBSTAT = 1;
      continue;
    }
    Listing& l = sim.listing;
    l.blank();
    l.rec(" VEXA Hydrograph provided.  Peak =" + F(10, 2, job.QPEAK) + " cfs at " +
          F(6, 2, job.TPEAK) + " hrs.");
    l.rec(X(1) + "Title = " + A(40, job.JOBTITLE));
    l.blank();
    SURFSUM(sim);
    OUT(sim, 11);
    OUT(sim, 6);
    OUT(sim, 11);
  }
}

}  // namespace

namespace {

// The exit status once the outputs are closed: a file that could not be written whole is said
// on the console and wins over the run's own status. A run in which no bottom width was run
// keeps its listing (which says why) and its graph files, but no hydrograph file or run summary
// that could pass for a result.
int finish(Sim& sim, int status) {
  const bool written = closeOutputs(sim);
  if (!written) {
    cannotCreate(sim.unwritable);
    return simc::kExitCannotWrite;
  }
  // A failed run whose run summary stayed empty (an analysis stopped on its first width) has
  // no result either.
  std::error_code ec;
  const bool noSummary = !sim.files.dis.empty() && fs::file_size(sim.files.dis, ec) == 0;
  if (sim.run.WIDTHSRUN == 0 || (status != simc::kExitDone && noSummary))
    for (const std::string& name : {sim.files.dhy, sim.files.dis})
      if (!name.empty()) simc::removeOutput(name);
  return status;
}

// A run has its results when no input error stopped it and a job ran a bottom width (a job
// whose hydrograph has no flow is given up before its widths; one may have no width to run).
bool resultsWritten(const Run& run) {
  return run.INPERR == 0 && run.WIDTHSRUN > 0;
}

}  // namespace

int32_t AnalysesStopped(const std::vector<std::string>& lines) {
  Sim sim;
  sim.writeGraphs = false;  // the listing, hydrograph file and run summary are never opened
  sim.deckLines = lines;
  sim.run.counts = countDeck(lines);
  if (!fitsStorage(sim.run.counts)) return 0;
  sim.job.size(sim.run.counts);
  try {
    runJobs(sim);
  } catch (const std::exception&) {
    // The program reports an internal fault as its own error, not as an analysis that stopped.
  }
  return sim.run.ANASTOPS;
}

int VEXA(int argc, const char* const* argv) {
  Sim sim;
  try {
    takeClock(sim.run);
    if (!FILEOPEN(sim, argc, argv)) {
      if (!sim.unwritable.empty()) {
        // Already said on the console; the outputs opened so far are removed, not kept empty.
        closeOutputs(sim);
        return simc::kExitCannotWrite;
      }
      return finish(sim, simc::kExitRunFailed);
    }
  } catch (const std::exception& e) {
    std::cout << "PROGRAM TERMINATED - " << e.what() << std::endl;
    return finish(sim, simc::kExitRunFailed);
  }
  sim.run.NCW = 0;
  sim.run.MATTITLE = std::string(30, ' ');
  try {
    runJobs(sim);
  } catch (const std::exception& e) {
    // An internal fault must not pass silently: the listing says where the run stopped.
    message(sim, {" ***** Error - The run stopped on an internal fault: " + std::string(e.what()) +
                  "."});
    errorExit(sim);
  }
  // A deck that reads whole but has no GO,HYD record analyses nothing: the listing says so
  // rather than ending without an error.
  if (sim.run.INPERR == 0 && sim.run.WIDTHSRUN == 0 &&
      std::none_of(sim.cards.begin(), sim.cards.end(),
                   [](const CardRec& c) { return c.num == kGOHYD; })) {
    message(sim, {" ***** Error - No GO,HYD record in the deck: no job is analysed."});
    errorExit(sim);
  }
  return finish(sim, resultsWritten(sim.run) ? simc::kExitDone : simc::kExitRunFailed);
}

}  // namespace orvane::spillway
