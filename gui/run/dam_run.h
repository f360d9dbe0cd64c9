// Running the dam simulator on a control file: as it stands, resampled to an even time step
// ("V" in column 42 of its hydrograph card), or repeated at halved steps until the peak pool
// level settles ("1" in column 41); and the hydrograph resampling the hydrograph screen shares.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "deck/run_cards.h"
#include "gui/run/run_context.h"

namespace orvane::run {

// Most points of a resampled hydrograph.
inline constexpr int kMaxResampledPoints = 17000;
// Smallest step the resampling takes (hours).
inline constexpr double kMinResampleStep = 0.0009;

// The ordinates of a hydrograph table read by deck::ReadHydrographTable, stored in times and
// flows; returns their number (at most 5000). Throws std::runtime_error when a time or flow of a
// one-a-row table is not a number.
int HydrographOrdinates(const deck::HydrographTable& table, std::vector<double>& times,
                        std::vector<double>& flows);

// Resamples the ordinates (times rising) at an even step. A step below 0.0009 is raised to it
// (also in `step`). The points run from the first time to the last at newStep = step, or, when
// that would give more than 17,000 points, at (last - first) / 16999 with exactly 17,000. A flow
// is interpolated linearly within its segment (extrapolated past the last time); negative flows
// become 0. No ordinate gives one point of flow 0; one ordinate gives that flow once.
void ResampleHydrograph(double& step, const std::vector<double>& times,
                        const std::vector<double>& flows, double& newStep,
                        std::vector<double>& newFlows);

// What resampling changed that the user would mind: when the resampled hydrograph's peak or
// volume differs from the given one's by more than 1 %, a sentence giving both (peak, its time
// and the volume in acre-feet), saying where it was resampled (`where`: "for the run", ...);
// empty otherwise.
std::string ResamplingNotice(const std::vector<double>& times, const std::vector<double>& flows,
                             double newStep, const std::vector<double>& newFlows,
                             std::string_view where);

// The time step of a hydrograph card as a run takes it: columns 21-30, 1 hour when blank or
// below 0.001. Throws std::runtime_error when the field is not a number.
double HydrographCardStep(const deck::HydrographCard& card);

// The files of a convergence pass with this many points: base.points.D2D and the outputs named
// after it. A control file's name holds a single "." (ControlFileNameRefusal), so no run's files
// can carry this name; removing the run's outputs (every base.* file) removes the passes too.
std::string ConvergencePassBase(const std::string& base, std::size_t points);

// The message that refuses a control file's name with more than one "." (NAME.81.OVC is the name
// a convergence pass of NAME.OVC takes); empty for a name with one "." or none. Runs refuse such
// a file, and the graphical program gives this reason when it refuses one.
std::string ControlFileNameRefusal(std::string_view fileName);
inline constexpr const char* kPassNameMessage =
    "Illegal FileName. File Name can contain only one point: the convergence passes of a run are "
    "named after its control file and a point, and would overwrite the outputs of this file.";

// Runs OrvaneSim on the control file as its hydrograph card asks (see above), in the project
// directory; the outputs always carry the control file's own name. With showProgress the
// progress gauge goes to 2 once the file is read. Failures are reported in message boxes
// ("Computation Error: ..." or "Failed to converge."). True when the simulator ran to its end
// (its listing then tells whether the run stopped on an error, see CheckDamRun); false, the
// user told, when the run has no results of its own: it was refused, it could not write its
// outputs, it could not be started or a signal ended it, or it did not settle. What is on disk
// under the run's names is then never read as this run's.
bool RunOrvaneSim(RunContext& ctx, const std::string& controlPath, bool showProgress);

}  // namespace orvane::run
