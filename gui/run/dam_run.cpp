/*
 * Runs the dam simulator on a control file and sees to it that only this run's results end up
 * under the file's name. The hydrograph card picks one of three courses: the file as it stands, a
 * copy with an evenly spaced hydrograph, or up to ten copies at ever smaller steps until the pool
 * value settles. Each copy is built from the deck's text around the hydrograph, written as a .D2D
 * file and handed to the simulator. Passes share state through the run context, whose summary must
 * be rebuilt from a pass's listing before the crests are read from it. Failures travel as
 * exceptions to the outermost function, which shows a message unless the user has already been
 * told.
 */
#include "gui/run/dam_run.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <stdexcept>

#include "deck/cards.h"
#include "deck/control_file.h"
#include "deck/helpers.h"
#include "deck/run_cards.h"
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

double NumberOrThrow(std::string_view text, const std::string& what) {
  const auto v = deck::FieldNumber(text);
  if (!v) throw std::runtime_error(what + " \"" + Trim(text) + "\" is not a number");
  return *v;
}

std::string Field10(std::string_view text) {
  return deck::Fit(text, 10);
}

}  // namespace

double HydrographCardStep(const deck::HydrographCard& card) {
  if (card.stepText.empty()) return 1.0;
  if (!card.step)
    throw std::runtime_error("the time step \"" + card.stepText + "\" is not a number");
  // Zero and negative steps take the default too: 0.0005 gives 1 hour, while 0.001 stays as typed.
  return *card.step < 0.001 ? 1.0 : *card.step;
}

int HydrographOrdinates(const deck::HydrographTable& table, std::vector<double>& times,
                        std::vector<double>& flows) {
  // Checked before the outputs are touched, so a throw leaves the caller's vectors as they were.
  if (table.misread)
    throw std::runtime_error(std::string(table.misread->flow ? "the flow" : "the time") + " \"" +
                             table.misread->text + "\" is not a number");
  times = table.times;
  flows = table.flows;
  return static_cast<int>(flows.size());
}

namespace {

// The hydrograph goes in verbatim, so it has to end in CR LF, or the first card after it would run
// onto its last line.
std::string DeckText(const deck::RunControlDeck& d, const std::string& hydrograph) {
  return JoinCrLf(d.before) + hydrograph + JoinCrLf(d.after);
}

// Throwing here keeps the simulator from being started on a deck that was not written.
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
  // A damaged table is refused before any row is used, since a peak taken from part of it could
  // pass for the real one.
  if (table.damage) {
    throw std::runtime_error("the routing table's line " + std::to_string(table.damage.line) +
                             " cannot be read whole");
  }
  // The peak search starts from 0, so an empty table, or one with only negative levels, gives 0.
  double value = 0;
  for (std::size_t r = 0; r < table.values.size(); ++r) {
    const exchange::RoutingRow& row = table.values[r];
    // A row too short to reach 81 counts as level 0; only a field that is there but unreadable
    // throws.
    const double level = row.Reaches(81) ? number(row.Level(), "the routing table's level") : 0.0;
    if (!drawdown) {
      value = std::max(value, level);
    } else if (number(row.Time(), "the routing table's time") >= threshold) {
      // The threshold moves to the time of the row found, and the caller keeps it for the next
      // pass. With a threshold of 100 and rows at 99.8 and 100.3, the level at 100.3 is returned
      // and the next pass looks for its first row at or after 100.3.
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
  // The copy has to stand first in this condition: with `required` in front, optional files would
  // never be copied. A failed optional copy is passed over in silence.
  if (!simc::copyFileReplacing(source, to, &why) && required)
    throw std::runtime_error("cannot copy " + from + ": " + why);
}

// Thrown once the user has been told that the simulator left no results: it could not write
// them, it could not be started, or a signal ended it. What is on disk under the run's names is
// then no output of this run (an earlier listing that could not be removed, say).
struct NoResults {};

void RunPlain(RunContext& ctx, const std::string& path) {
  const ChildEnd end =
      RunChild(ctx.ProgramPath("OrvaneSim"), {path}, ctx.ProjectDirectory, ctx.WaitHook);
  ctx.DamRunPrinted = end.lastLine;
  // The clean-up comes before the two reports because either of them can leave by throwing.
  RemoveChildTemporaries(end.status, simc::outputStem(path).value_or(""), {"OUT", "HCT", "BRE"});
  if (ReportOutputsNotWritten(ctx, end.status, "The dam simulation", ctx.ProjectDirectory,
                              "The run has no results."))
    throw NoResults{};
  if (ReportAbnormalEnd(ctx, end, "The dam simulation of " + deck::FileNameOf(path),
                        "The run has no results."))
    throw NoResults{};
}

}  // namespace

void ResampleHydrograph(double& step, const std::vector<double>& times,
                        const std::vector<double>& flows, double& newStep,
                        std::vector<double>& newFlows) {
  // Written as a negated comparison so that a step that is not a number is raised to the smallest
  // one as well.
  if (!(step >= kMinResampleStep)) step = kMinResampleStep;
  // Times and flows are used in pairs; what the longer vector has beyond the shorter is ignored.
  const std::size_t count = std::min(times.size(), flows.size());
  newStep = step;
  newFlows.clear();
  if (count < 2) {
    newFlows.push_back(count == 1 ? std::max(0.0, flows[0]) : 0.0);
    return;
  }
  // The intervals are span / step rounded to a whole number, a half going up. A span of 10 hours
  // at step 3 gives 4 points, the last at 9 hours; at step 4 it also gives 4, the last at 12
  // hours, beyond the given times.
  const double span = times[count - 1] - times[0];
  // The count is formed wide and capped afterwards.
  const double wanted = std::floor(span / step + 0.51) + 1;
  // One point remains when the span is zero or shorter than about half a step; it then takes the
  // flow at the first time.
  int64_t n = 1;
  if (wanted > kMaxResampledPoints) {
    // 17,000 points enclose 16,999 intervals, so the widened step still ends on the last time. A
    // span of 34 hours at step 0.001 would want 34,001 points and gets a step of about 0.0020001
    // instead.
    newStep = span / (kMaxResampledPoints - 1);
    n = kMaxResampledPoints;
  } else if (wanted > 1) {
    n = static_cast<int64_t>(wanted);
  }
  newFlows.resize(static_cast<std::size_t>(n));
  // Index of the segment holding the current point. It stops at the last segment, so times[j + 1]
  // exists and later points are extrapolated from that segment.
  std::size_t j = 0;
  for (int64_t k = 0; k < n; ++k) {
    // Formed from k each time instead of by adding steps, so rounding errors do not pile up over
    // thousands of points.
    const double t = static_cast<double>(k) * newStep + times[0];
    while (j + 2 < count && t > times[j + 1]) ++j;  // the bracket only moves forward
    const double len = times[j + 1] - times[j];
    double q;
    // The length test also keeps two ordinates at the same time from causing a division by zero
    // below.
    if (std::fabs(t - times[j]) < 1e-6 || len < 1e-6) {
      q = flows[j];
    } else if (std::fabs(t - times[j + 1]) < 1e-6) {
      q = flows[j + 1];
    } else {
      // Between 100 cfs at 2 hours and 300 cfs at 4 hours, the point at 2.5 hours gets 100 + 200 *
      // 0.5 / 2 = 150 cfs.
      q = flows[j] + (flows[j + 1] - flows[j]) * (t - times[j]) / len;
    }
    newFlows[static_cast<std::size_t>(k)] = q < 0 ? 0.0 : q;
  }
}

std::string ResamplingNotice(const std::vector<double>& times, const std::vector<double>& flows,
                             double newStep, const std::vector<double>& newFlows,
                             std::string_view where) {
  const std::size_t count = std::min(times.size(), flows.size());
  if (count < 2 || newFlows.size() < 2) return "";
  // The peak and the volume (trapezoids, acre-feet) of the hydrograph as given and as resampled.
  constexpr double kAcreFtPerCfsHour = 3600.0 / 43560.0;
  double peak = 0, peakTime = times[0], volume = 0;
  for (std::size_t k = 0; k < count; ++k) {
    // Negative flows count as 0, as they do in the resampling, so that this clipping alone is not
    // reported as a change.
    const double q = std::max(0.0, flows[k]);
    if (q > peak) {
      peak = q;
      peakTime = times[k];
    }
    if (k > 0) volume += (times[k] - times[k - 1]) * (std::max(0.0, flows[k - 1]) + q) / 2;
  }
  double newPeak = 0, newPeakTime = times[0], newVolume = 0;
  for (std::size_t k = 0; k < newFlows.size(); ++k) {
    if (newFlows[k] > newPeak) {
      newPeak = newFlows[k];
      newPeakTime = times[0] + static_cast<double>(k) * newStep;
    }
    if (k > 0) newVolume += newStep * (newFlows[k - 1] + newFlows[k]) / 2;
  }
  // The sums so far are in cfs-hours; 100 cfs held for 10 hours is 1000 of them, about 82.6
  // acre-feet.
  volume *= kAcreFtPerCfsHour;
  newVolume *= kAcreFtPerCfsHour;
  // The 1 % is of the given value: for a peak of 1000 cfs, a resampled 985 is reported and 995 is
  // not.
  const bool peakCut = std::fabs(newPeak - peak) > 0.01 * peak;
  const bool volumeChanged = std::fabs(newVolume - volume) > 0.01 * volume;
  if (!peakCut && !volumeChanged) return "";
  const auto fixed = [](double v, int decimals) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.*f", decimals, v);
    return std::string(buf);
  };
  char step[32];
  std::snprintf(step, sizeof step, "%g", newStep);
  return "The inflow hydrograph, resampled to an even time step of " + std::string(step) +
         " hours " + std::string(where) + ", peaks at " + fixed(newPeak, 1) + " cfs at " +
         fixed(newPeakTime, 2) + " hours and holds " + fixed(newVolume, 0) +
         " acre-feet; as given it peaks at " + fixed(peak, 1) + " cfs at " + fixed(peakTime, 2) +
         " hours and holds " + fixed(volume, 0) +
         " acre-feet. A smaller time step keeps more of its shape.";
}

namespace {

// The hydrograph of a resampled deck: the card with the title and start time of the card as
// read and the new step, five flows a row, "ENDTABLE"; each line ending in CR LF.
std::string ResampledText(const deck::HydrographCard& card, double newStep,
                          const std::vector<double>& newFlows) {
  // Four fields of ten columns, so the new card ends at column 40. The marks in columns 41 and 42
  // are left behind, and the copy does not itself ask for resampling or convergence.
  std::string text = "HYD       " + Field10(card.titleColumns) +
                     Field10(deck::CardNumber(newStep)) + Field10(card.startColumns) + "\r\n";
  std::string row;
  for (std::size_t k = 0; k < newFlows.size(); ++k) {
    // Flows start at column 21 of a row, after two blank fields.
    if (row.empty()) row = std::string(20, ' ');
    row += Field10(deck::CardNumber(newFlows[k]));
    // A row closes at its fifth flow or at the last one, so seven flows make a row of five and a
    // row of two.
    if (k % 5 == 4 || k + 1 == newFlows.size()) {
      text += row + "\r\n";
      row.clear();
    }
  }
  return text + "ENDTABLE\r\n";
}

}  // namespace

std::string ConvergencePassBase(const std::string& base, std::size_t points) {
  return base + "." + std::to_string(points);
}

std::string ControlFileNameRefusal(std::string_view fileName) {
  // Only a second point matters: NAME.OVC passes and NAME.81.OVC is refused.
  const std::size_t dot = fileName.find('.');
  if (dot == std::string_view::npos || fileName.find('.', dot + 1) == std::string_view::npos)
    return {};
  return kPassNameMessage;
}

namespace {

// Says what the resampling changed of the hydrograph the run routes, when it matters.
void TellResampling(RunContext& ctx, const std::vector<double>& times,
                    const std::vector<double>& flows, double newStep,
                    const std::vector<double>& newFlows) {
  const std::string notice = ResamplingNotice(times, flows, newStep, newFlows, "for the run");
  if (!notice.empty()) ctx.Ui.MessageBox(notice, deck::kAppTitle, deck::MsgIcon::Information);
}

}  // namespace

bool RunOrvaneSim(RunContext& ctx, const std::string& controlPathIn, bool showProgress) {
  // Only the file name is tested; points in directory names do no harm.
  const std::string refusal = ControlFileNameRefusal(deck::FileNameOf(controlPathIn));
  if (!refusal.empty()) {
    ctx.Ui.MessageBox(refusal, "Error", deck::MsgIcon::Critical);
    return false;
  }
  // Cleared before anything can fail, so that a run that never starts does not show the last line
  // of an earlier one.
  ctx.DamRunPrinted.clear();
  try {
    std::error_code ec;
    const std::string controlPath = fs::absolute(controlPathIn, ec).string();
    // A field the simulator would misread starts nothing, and keeps the earlier outputs.
    if (!NumberFieldsReadable(ctx, controlPath)) return false;
    // The deck is read before the old outputs are removed, so a file that cannot be opened leaves
    // them in place.
    const std::optional<std::vector<std::string>> lines = exchange::ReadTextLines(controlPath);
    if (!lines) throw std::runtime_error("cannot open " + controlPathIn);
    const deck::RunControlDeck d = deck::ReadRunControlDeck(*lines);
    if (showProgress) ctx.Ui.ProgressSet(2);
    const std::string base = deck::StripExtension(controlPath);
    // The outputs of an earlier run go first, so that none is left to pass as this run's.
    for (const char* ext : {".OUT", ".HCT", ".BRE"}) fs::remove(base + ext, ec);

    // With neither mark the simulator reads the user's own file. When both are set, the
    // convergence run takes precedence over the single resampling.
    if (!d.settleStep && !d.resample) {
      RunPlain(ctx, controlPath);
      return true;
    }
    const double cardStep = HydrographCardStep(d.hydrograph.card);
    std::vector<double> times, flows, newFlows;
    HydrographOrdinates(d.hydrograph, times, flows);
    double newStep = 0;

    if (!d.settleStep) {
      // A copy, because the resampling may raise the step it is given.
      double step = cardStep;
      ResampleHydrograph(step, times, flows, newStep, newFlows);
      // With fewer than two points there is no series to write, so the card goes back as read,
      // over an empty table.
      const std::string hydrograph = newFlows.size() < 2
                                         ? d.hydrograph.card.text + "\r\nENDTABLE\r\n"
                                         : ResampledText(d.hydrograph.card, newStep, newFlows);
      WriteDeck(base + ".D2D", DeckText(d, hydrograph));
      RunPlain(ctx, base + ".D2D");
      // Told only after the run, which throws when it leaves no results, so a failed run brings no
      // notice.
      TellResampling(ctx, times, flows, newStep, newFlows);
      return true;
    }

    double divisor = 1, previous = 0, threshold = 100, lastStep = 0;
    for (int pass = 1; pass <= 10; ++pass) {
      // Each pass divides the card's own step, by 1, 2, 4 and so on up to 512, so a step raised or
      // widened in one pass does not carry into the next.
      double step = cardStep / divisor;
      ResampleHydrograph(step, times, flows, newStep, newFlows);
      // The smallest step ends the halving too. For a 10-hour hydrograph with a card step of
      // 0.001, the second pass runs at 0.0009, and the third gets 0.0009 again and stops here.
      if (pass > 1 && !(newStep < lastStep)) {
        // At the most points a run takes the step no longer halves: the next pass would repeat
        // the last one and pass for settled.
        char smallest[32];
        std::snprintf(smallest, sizeof smallest, "%g", newStep);
        ctx.Ui.MessageBox("Failed to converge.\r\n\r\nThe time step cannot be made smaller than " +
                              std::string(smallest) + " hours: a run takes at most " +
                              std::to_string(kMaxResampledPoints) + " hydrograph points.",
                          deck::kAppTitle, deck::MsgIcon::None);
        return false;
      }
      lastStep = newStep;
      const std::string passBase = ConvergencePassBase(base, newFlows.size());
      WriteDeck(passBase + ".D2D",
                DeckText(d, ResampledText(d.hydrograph.card, newStep, newFlows)));
      RunPlain(ctx, passBase + ".D2D");
      BuildRunSummary(ctx, passBase + ".OUT");
      // The lowest crest of the principal and auxiliary spillways that the run has;
      // without a spillway, the lowest crest of the dam, so that the test means the
      // same on every dam.
      double lowest = 0;
      bool any = false;
      for (int e = 2; e <= 5; ++e) {
        // A blank entry means that the run lacks this spillway. One that is filled but not a
        // number throws.
        if (Trim(ctx.RunSummary[e]).empty()) continue;
        const double crest = NumberOrThrow(ctx.RunSummary[e], "the spillway crest");
        // The flag, not a zero in `lowest`, marks the first crest; a minimum taken with the
        // starting 0 would hide every crest above it.
        lowest = any ? std::min(lowest, crest) : crest;
        any = true;
      }
      if (!any) {
        // An unreadable dam crest does not throw: `lowest` stays 0 and the head is then the full
        // level.
        if (const auto damCrest = deck::FieldNumber(ctx.RunSummary[6])) lowest = *damCrest;
      }
      const double value = PoolValue(passBase + ".OUT", d.drawdown, threshold);
      const double head = value - lowest;
      // A pool no higher than the crest has no head to compare, so the run counts as settled; this
      // also keeps the division below from meeting a zero head.
      bool settled = head <= 0.001 || value <= 0.001;
      // The change is measured against the head, not the elevation. With the crest at 100, going
      // from 110.00 to 110.05 is 0.05 / 10.05, about 0.5 %, and settles; going from 109.80 is
      // about 2.5 % and does not.
      if (!settled) settled = std::fabs(value - previous) / head < 0.01;
      if (settled) {
        // The settled pass is copied to the control file's own name. The listing goes first and
        // must succeed; the other two are copied if present.
        CopyIfPresent(passBase + ".OUT", base + ".OUT", true);
        CopyIfPresent(passBase + ".BRE", base + ".BRE", false);
        CopyIfPresent(passBase + ".HCT", base + ".HCT", false);
        TellResampling(ctx, times, flows, newStep, newFlows);
        return true;
      }
      previous = value;
      divisor *= 2;
    }
    // Reached after ten passes without settling; nothing has then been copied to the run's own
    // name.
    ctx.Ui.MessageBox("Failed to converge.", deck::kAppTitle, deck::MsgIcon::None);
  } catch (const NoResults&) {
    // Already told.
  } catch (const std::exception& e) {
    ctx.Ui.MessageBox(std::string("Computation Error: ") + e.what(), "Error",
                      deck::MsgIcon::Critical);
  }
  return false;
}

}  // namespace orvane::run
