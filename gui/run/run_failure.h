// Runs that stop on an error: the error line the simulator left in its listing, and the
// messages that say which run failed and why, so that a failed run never passes for one
// that produced results.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "gui/run/launcher.h"
#include "gui/run/run_context.h"

namespace orvane::run {

// The error a simulator wrote in its listing when it stopped: the dam simulator's "Error -- ..."
// line, or the "Reason--..." line after its "Execution terminated.", or its drawdown refusal;
// the spillway simulator's "***** Error(n) - ..." record with its continuation lines joined.
// Blanks are squeezed to one. Nothing when the listing holds none or cannot be read.
std::optional<std::string> ListingErrorLine(const std::string& listingPath);

// After the dam run of a control file: whether it produced results. When its listing carries
// the simulator's error, or there is no listing, a message names the run and gives that line
// (for no listing, the line the simulator last printed, ctx.DamRunPrinted, when it printed one);
// false is returned and nothing of the run should be registered.
bool CheckDamRun(RunContext& ctx, const std::string& controlPath);

// After a spillway pass on `deckPath` for spillway n (1 to 3), named `runName`, whose simulator
// ended with `status`: when its listing carries the simulator's error, or the simulator ended
// with the status of a failed run, the failure is kept in ctx.SpillwayFailures (and true
// returned). A spillway analysed for stability (its results come from the dam run) is never
// noted.
bool NoteSpillwayFailure(RunContext& ctx, const std::string& deckPath, const std::string& runName,
                         int spillway, int status = 0);

// After a spillway pass as NoteSpillwayFailure, for every way the simulator can end without
// results, kept in ctx.SpillwayFailures with the one reason: it could not be started, a signal
// ended it or it ended with an unknown status (AbnormalEndReason), it could not write its
// outputs (status 2), its listing's error or status 1 (NoteSpillwayFailure's rule, with the line
// it last printed), or it wrote no summary `summaryPath` (named from the project directory).
// A pass stopped because its inflow had no discharge above zero (exchange::IsNoInflowStop) is
// no failure: the spillway did not flow; it is kept in ctx.DrySpillways instead. True when the
// pass has no results, either way.
bool NoteSpillwayPass(RunContext& ctx, const std::string& deckPath, const std::string& runName,
                      int spillway, const ChildEnd& end, const std::string& summaryPath);

// Whether a simulator that ended so left no outputs of this run at all (not started, killed, an
// unknown status, or outputs it could not write): whatever is on disk under its names is none
// of this run's.
bool LeftNoOutputs(const ChildEnd& end);

// The notice of the spillways that did not flow (ctx.DrySpillways), one paragraph a spillway in
// the order of their numbers: "Auxiliary spillway 1 (EAST) did not flow during the flood: the
// peak pool, 613.10 ft, stayed below its crest, 621 ft." with the dam run summary's maximum pool
// and that spillway's crest when both are numbers ("reached ..., its crest ..." when the pool
// was not below), then that no erosion analysis was made and for which runs ("run R1_0", "2
// runs, R1_0 and R1_1", "20 runs, R1_0 to R1_19"). Empty when there are none.
std::string NoFlowNotice(const std::vector<RunContext::DryPass>& passes,
                         const RunSummaryEntries& damRun);

// Says in one message which spillway passes failed (the run, the spillway, why: the listing's
// error line or how the simulator ended), the first few of them and how many more, and that
// View Text of the spillway summary shows the listing; then forgets them. The spillways that did
// not flow are said before it, in a notice of their own (NoFlowNotice), and forgotten too.
// Nothing when none failed and every spillway flowed.
void ReportSpillwayFailures(RunContext& ctx);

// After a child program ended with `status`: when that is the status of an output it could not
// write (a full disk, a folder that cannot be written), one message says so, naming `program`
// ("The dam simulation", ...) and the folder, followed by `consequence` when given; true then.
bool ReportOutputsNotWritten(RunContext& ctx, int status, const std::string& program,
                             const std::string& folder, const std::string& consequence = "");

// The one rule for a child program that ended without its results, in words that follow its
// name: "could not be started: /p/TarvoSim was not found" (or "is not executable (permission
// denied)", or the system's reason), "was ended by signal 9", "ended with status 3"; a status
// or signal end adds the last line the child printed ("; it last printed: \"...\""). Empty for
// the statuses the programs end with by themselves (0 to 2).
std::string AbnormalEndReason(const ChildEnd& end);

// "; it last printed: \"LINE\"" for a child that printed a line, empty otherwise.
std::string LastPrintedNote(const ChildEnd& end);

// After a child program ended: when it could not be started, a signal ended it or it ended with a
// status none of the programs exits with, one message says so (AbnormalEndReason), naming
// `program` ("The dam simulation of NAME", ...), followed by `consequence` when given; true then.
// Its outputs are then none of this run's.
bool ReportAbnormalEnd(RunContext& ctx, const ChildEnd& end, const std::string& program,
                       const std::string& consequence = "");

}  // namespace orvane::run
