#include "gui/run/dam_run.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <stdexcept>

#include "deck/cards.h"
#include "deck/control_file.h"
#include "deck/helpers.h"
#include "deck/vbconv.h"
#include "exchange/listing.h"
#include "exchange/text_input.h"
#include "gui/run/launcher.h"
#include "gui/run/number_fields.h"
#include "gui/run/run_failure.h"
#include "gui/run/run_summary.h"
#include "gui/run/text_files.h"
#include "sim/common/files.h"
#include "sim/common/replace_file.h"

namespace orvane::run {

namespace fs = std::filesystem;

namespace {

bool IsHydrographCard(std::string_view line) {
  const std::string w = deck::ControlWord(line);
  return w == "HYD" || w == "HYDROGRAPH";
}

double NumberOrThrow(std::string_view text, const std::string& what) {
  const auto v = ReadNumber(text);
  if (!v) throw std::runtime_error(what + " \"" + Trim(text) + "\" is not a number");
  return *v;
}

std::string Field10(const std::string& text) {
  return deck::Fit(text, 10);
}

// The control file sorted around the main deck's hydrograph.
struct SortedDeck {
  std::vector<std::string> before, after;
  std::string hydrograph;  // the card, its rows and "ENDTABLE", CR LF lines
  std::string card;        // the first hydrograph card as read
  bool converge = false, resample = false, drawdown = false;
};

SortedDeck SortControlFile(const std::vector<std::string>& lines) {
  SortedDeck d;
  enum { Before, Table, After } where = Before;
  bool mainDeck = true;
  for (const std::string& line : lines) {
    const std::string word = deck::ControlWord(line);
    const bool hyd = mainDeck && IsHydrographCard(line);
    if (mainDeck && hyd) {
      if (line.size() > 40 && line[40] == '1') d.converge = true;
      if (line.size() > 41 && line[41] == 'V') d.resample = true;
    }
    if (mainDeck && word == "OPTION") {
      const std::string test = Trim(deck::Columns(line, 41, 50));
      d.drawdown = test == "DRAWDOWN";
    }
    if (where == Before && hyd) {
      where = Table;
      d.card = line;
    }
    if (where == Before) {
      d.before.push_back(line);
    } else if (where == Table) {
      d.hydrograph += line + "\r\n";
      if (word == "ENDTABLE") where = After;
    } else {
      d.after.push_back(line);
    }
    if (line.size() > 1 && word == "ENDRUN") mainDeck = false;
  }
  return d;
}

}  // namespace

std::string MainDeckHydrograph(const std::vector<std::string>& controlLines) {
  return SortControlFile(controlLines).hydrograph;
}

double HydrographCardStep(const std::string& card) {
  if (card.size() < 21 || Trim(deck::Columns(card, 21, 30)).empty()) return 1.0;
  const double step = NumberOrThrow(deck::Columns(card, 21, 30), "the time step");
  return step < 0.001 ? 1.0 : step;
}

namespace {

std::string DeckText(const SortedDeck& d, const std::string& hydrograph) {
  return JoinCrLf(d.before) + hydrograph + JoinCrLf(d.after);
}

void WriteDeck(const std::string& path, const std::string& text) {
  std::string error;
  if (!WriteFileAtomically(path, text, &error)) throw std::runtime_error(error);
}

// The peak (or, for the drawdown test, the level at the threshold time) of the reservoir
// surface in the routing table of a pass listing.
double PoolValue(const std::string& listing, bool drawdown, double& threshold) {
  const std::optional<std::vector<std::string>> file =
      exchange::ReadTextLines(FindFileAnyCase(listing));
  if (!file) throw std::runtime_error("cannot open " + listing);
  const std::vector<std::string>& lines = *file;
  const exchange::RoutingTable table = exchange::ReadRoutingTable(lines);
  auto number = [](const exchange::RoutingField& f, const std::string& what) {
    if (!f.number) throw std::runtime_error(what + " \"" + Trim(f.text) + "\" is not a number");
    return *f.number;
  };
  double value = 0;
  for (std::size_t r = 0; r < table.WholeRows(); ++r) {
    const exchange::RoutingRow& row = table.values[r];
    const double level = row.Reaches(81) ? number(row.Level(), "the routing table's level") : 0.0;
    if (!drawdown) {
      value = std::max(value, level);
    } else if (number(row.Time(), "the routing table's time") >= threshold) {
      threshold = *row.Time().number;
      return level;
    }
  }
  return value;
}

void CopyIfPresent(const std::string& from, const std::string& to, bool required) {
  std::error_code ec;
  const std::string source = FindFileAnyCase(from);
  if (!required && !fs::is_regular_file(source, ec)) return;
  std::string why;
  if (!simc::copyFileReplacing(source, to, &why) && required)
    throw std::runtime_error("cannot copy " + from + ": " + why);
}

// Thrown once the user has been told that the simulator could not write its outputs.
struct OutputsNotWritten {};

void RunPlain(RunContext& ctx, const std::string& path) {
  const int status =
      ExecAndWait(ctx.ProgramPath("OrvaneSim"), {path}, ctx.ProjectDirectory, ctx.WaitHook);
  RemoveChildTemporaries(status, simc::outputStem(path).value_or(""), {"OUT", "HCT", "BRE"});
  if (ReportOutputsNotWritten(ctx, status, "The dam simulation", ctx.ProjectDirectory,
                              "The run has no results."))
    throw OutputsNotWritten{};
}

}  // namespace

int ParseHydrographCard(std::vector<double>& times, std::vector<double>& flows,
                        std::string_view hydrographText) {
  times.clear();
  flows.clear();
  deck::DeckCursor cur(hydrographText);
  const std::string card = deck::NextDeckLine(cur);
  auto numberOf = [](std::string_view field) {
    return deck::VbVal(deck::RemoveChar(Trim(field), ","));
  };
  if (card.size() > 41 && card[41] == 'C') {
    const double step = numberOf(deck::Columns(card, 21, 30));
    const double start = numberOf(deck::Columns(card, 31, 40));
    while (!cur.empty() && static_cast<int>(flows.size()) < kMaxHydrographOrdinates) {
      const std::string row = deck::NextDeckLine(cur);
      if (row.empty() || deck::ControlWord(row) == "ENDTABLE") break;
      for (std::size_t c = 21; c <= 61; c += 10) {
        const std::string f = deck::RemoveChar(Trim(deck::Columns(row, c, c + 9)), ",");
        if (f.empty()) continue;
        if (static_cast<int>(flows.size()) >= kMaxHydrographOrdinates) break;
        times.push_back(start + static_cast<double>(flows.size()) * step);
        flows.push_back(deck::VbVal(f));
      }
    }
  } else {
    for (int rows = 0; rows < kMaxHydrographOrdinates && !cur.empty(); ++rows) {
      const std::string row = deck::NextDeckLine(cur);
      if (deck::ControlWord(row) == "ENDTABLE" || row.size() <= 20) break;
      times.push_back(NumberOrThrow(deck::RemoveChar(deck::Columns(row, 11, 20), ","), "the time"));
      flows.push_back(NumberOrThrow(deck::RemoveChar(deck::Columns(row, 21, 30), ","), "the flow"));
    }
  }
  return static_cast<int>(flows.size());
}

void ResampleHydrograph(double& step, const std::vector<double>& times,
                        const std::vector<double>& flows, double& newStep,
                        std::vector<double>& newFlows) {
  if (!(step >= kMinResampleStep)) step = kMinResampleStep;
  const std::size_t count = std::min(times.size(), flows.size());
  newStep = step;
  newFlows.clear();
  if (count < 2) {
    newFlows.push_back(count == 1 ? std::max(0.0, flows[0]) : 0.0);
    return;
  }
  const double span = times[count - 1] - times[0];
  // The count is formed wide and capped afterwards.
  const double wanted = std::floor(span / step + 0.51) + 1;
  int64_t n = 1;
  if (wanted > kMaxResampledPoints) {
    newStep = span / (kMaxResampledPoints - 1);
    n = kMaxResampledPoints;
  } else if (wanted > 1) {
    n = static_cast<int64_t>(wanted);
  }
  newFlows.resize(static_cast<std::size_t>(n));
  std::size_t j = 0;
  for (int64_t k = 0; k < n; ++k) {
    const double t = static_cast<double>(k) * newStep + times[0];
    while (j + 2 < count && t > times[j + 1]) ++j;  // the bracket only moves forward
    const double len = times[j + 1] - times[j];
    double q;
    if (std::fabs(t - times[j]) < 1e-6 || len < 1e-6) {
      q = flows[j];
    } else if (std::fabs(t - times[j + 1]) < 1e-6) {
      q = flows[j + 1];
    } else {
      q = flows[j] + (flows[j + 1] - flows[j]) * (t - times[j]) / len;
    }
    newFlows[static_cast<std::size_t>(k)] = q < 0 ? 0.0 : q;
  }
}

std::string ResampledHydrographText(std::string_view hydrographCard, double newStep,
                                    const std::vector<double>& newFlows) {
  const std::string card(hydrographCard);
  std::string text = "HYD       " + Field10(std::string(deck::Columns(card, 11, 20))) +
                     Field10(deck::CardNumber(newStep)) +
                     (card.size() <= 30 ? std::string(10, ' ')
                                        : Field10(std::string(deck::Columns(card, 31, 40)))) +
                     "\r\n";
  std::string row;
  for (std::size_t k = 0; k < newFlows.size(); ++k) {
    if (row.empty()) row = std::string(20, ' ');
    row += Field10(deck::CardNumber(newFlows[k]));
    if (k % 5 == 4 || k + 1 == newFlows.size()) {
      text += row + "\r\n";
      row.clear();
    }
  }
  return text + "ENDTABLE\r\n";
}

std::string ConvergencePassBase(const std::string& base, std::size_t points) {
  return base + "." + std::to_string(points);
}

std::string ControlFileNameRefusal(std::string_view fileName) {
  const std::size_t dot = fileName.find('.');
  if (dot == std::string_view::npos || fileName.find('.', dot + 1) == std::string_view::npos)
    return {};
  return kPassNameMessage;
}

void RunOrvaneSim(RunContext& ctx, const std::string& controlPathIn, bool showProgress) {
  const std::string refusal = ControlFileNameRefusal(deck::FileNameOf(controlPathIn));
  if (!refusal.empty()) {
    ctx.Ui.MessageBox(refusal, "Error", deck::MsgIcon::Critical);
    return;
  }
  try {
    std::error_code ec;
    const std::string controlPath = fs::absolute(controlPathIn, ec).string();
    // A field the simulator would misread starts nothing, and keeps the earlier outputs.
    if (!NumberFieldsReadable(ctx, controlPath)) return;
    const std::optional<std::vector<std::string>> lines = exchange::ReadTextLines(controlPath);
    if (!lines) throw std::runtime_error("cannot open " + controlPathIn);
    const SortedDeck d = SortControlFile(*lines);
    if (showProgress) ctx.Ui.ProgressSet(2);
    const std::string base = deck::StripExtension(controlPath);
    // The outputs of an earlier run go first, so that none is left to pass as this run's.
    for (const char* ext : {".OUT", ".HCT", ".BRE"}) fs::remove(base + ext, ec);

    if (!d.converge && !d.resample) {
      RunPlain(ctx, controlPath);
      return;
    }
    const double cardStep = HydrographCardStep(d.card);
    std::vector<double> times, flows, newFlows;
    ParseHydrographCard(times, flows, d.hydrograph);
    double newStep = 0;

    if (!d.converge) {
      double step = cardStep;
      ResampleHydrograph(step, times, flows, newStep, newFlows);
      const std::string hydrograph = newFlows.size() < 2
                                         ? d.card + "\r\nENDTABLE\r\n"
                                         : ResampledHydrographText(d.card, newStep, newFlows);
      WriteDeck(base + ".D2D", DeckText(d, hydrograph));
      RunPlain(ctx, base + ".D2D");
      return;
    }

    double divisor = 1, previous = 0, threshold = 100;
    for (int pass = 1; pass <= 10; ++pass) {
      double step = cardStep / divisor;
      ResampleHydrograph(step, times, flows, newStep, newFlows);
      const std::string passBase = ConvergencePassBase(base, newFlows.size());
      WriteDeck(passBase + ".D2D", DeckText(d, ResampledHydrographText(d.card, newStep, newFlows)));
      RunPlain(ctx, passBase + ".D2D");
      BuildRunSummary(ctx, passBase + ".OUT");
      // The lowest crest of the principal and auxiliary spillways that the run has;
      // without a spillway, the lowest crest of the dam, so that the test means the
      // same on every dam.
      double lowest = 0;
      bool any = false;
      for (int e = 2; e <= 5; ++e) {
        if (Trim(ctx.RunSummary[e]).empty()) continue;
        const double crest = NumberOrThrow(ctx.RunSummary[e], "the spillway crest");
        lowest = any ? std::min(lowest, crest) : crest;
        any = true;
      }
      if (!any) {
        if (const auto damCrest = ReadNumber(ctx.RunSummary[6])) lowest = *damCrest;
      }
      const double value = PoolValue(passBase + ".OUT", d.drawdown, threshold);
      const double head = value - lowest;
      bool settled = head <= 0.001 || value <= 0.001;
      if (!settled) settled = std::fabs(value - previous) / head < 0.01;
      if (settled) {
        CopyIfPresent(passBase + ".OUT", base + ".OUT", true);
        CopyIfPresent(passBase + ".BRE", base + ".BRE", false);
        CopyIfPresent(passBase + ".HCT", base + ".HCT", false);
        return;
      }
      previous = value;
      divisor *= 2;
    }
    ctx.Ui.MessageBox("Failed to converge.", deck::kAppTitle, deck::MsgIcon::None);
  } catch (const OutputsNotWritten&) {
    // Already told.
  } catch (const std::exception& e) {
    ctx.Ui.MessageBox(std::string("Computation Error: ") + e.what(), "Error",
                      deck::MsgIcon::Critical);
  }
}

}  // namespace orvane::run
