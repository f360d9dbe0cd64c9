#include "sim/breach/run.h"

#include <vector>

#include "sim/breach/load.h"
#include "sim/breach/run_sequence.h"
#include "sim/breach/storage.h"
#include "sim/common/card.h"
#include "sim/common/files.h"
#include "sim/common/format.h"

namespace orvane::breach {

void WriteEarlyEnd(const Model& m, simc::Channel& out) {
  const int status = m.Status;
  if ((status >= 1 && status <= 18) || status == kStatusTablesTooLarge ||
      status == kStatusStationsDecrease || status == kStatusNotANumber ||
      status == kStatusPsValue) {
    std::string reason = status == kStatusTablesTooLarge ? std::string(kTablesTooLargeMessage)
                         : status == kStatusStationsDecrease
                             ? m.StationsCard + " stations must increase."
                         : status == kStatusNotANumber ? std::string(kNotANumberMessage)
                         : status == kStatusPsValue
                             ? std::string(m.ValueOfSpillway ? kPsValueMessage : kValueMessage)
                             : std::string(ERROR_MESSAGES[status]);
    reason.resize(50, ' ');
    out.write("(/,/,' Execution terminated.',/,' Reason--',A50)", reason);
    // Which data: the reason alone does not lead the user to the card.
    if (status == 5 && !m.MissingWhat.empty()) out.write("(' Data----',A)", m.MissingWhat);
    if (status == kStatusNotANumber) out.write("(' Data----',A)", m.MisreadWhat);
    if (status == kStatusPsValue) out.write("(' Data----',A)", m.PsValueWhat);
  } else if (status == 19) {
    out.write(
        "('A riprap D50 of greater than two feet is outside of the primary data ',/,"
        "'base for the relations used to compute allowable discharge.')");
  } else if (status < 0) {
    out.writeLine("Drawdown Option: Values are not in permitted range.");
  } else if (status == 99) {
    out.write(m.HydrographWithoutFlow
                  ? "(/,/,5X,'Error -- Only with the Drawdown option can the hydrograph be "
                    "omitted. The HYD table holds no flow above zero.')"
                  : "(/,/,5X,'Error -- Only with the Drawdown option can the hydrograph be "
                    "omitted.')");
  }
}

void AllocateRoutingSeries(Model& m) {
  const size_t n = static_cast<size_t>(m.StepCapacity) + 1;
  RoutingSeries& r = m.ROUTING_SERIES;
  for (Column* c : {&r.Time,
                    &r.Outflow,
                    &r.Elevation,
                    &r.ControlElevation,
                    &r.GrossStress,
                    &r.EffectiveStress,
                    &r.StressIntegral,
                    &r.QPS,
                    &r.QOT,
                    &r.qOT,
                    &r.qD,
                    &r.QD,
                    &r.TW,
                    &r.HeadcutStation,
                    &r.BreachWidth,
                    &r.BreachFloor,
                    &r.HeadcutBase,
                    &r.LowEdge,
                    &r.HighEdge,
                    &r.GrossPercent,
                    &r.IntegralPercent}) {
    c->assign(n, 0.0);
  }
  r.QA.assign(static_cast<size_t>(m.AUX_SPILLWAY_DATA.Count) + 1, Column(n, 0.0));
}

namespace {

// Closes the listing; a listing that could not be written whole is said on the console and
// turns the status into kExitCannotWrite.
int CloseListing(simc::SimFiles& files, int status) {
  const bool isFile = files.unit6.isFile();
  if (!files.unit6.close() || (!isFile && !files.stem.empty())) {
    if (isFile) simc::reportUnwritable(files.stem + "OUT");
    return simc::kExitCannotWrite;
  }
  return status;
}

}  // namespace

int run(std::span<const std::string> args) {
  using namespace orvane::simc;
  Model model;
  SimFiles files;
  FILE_OPEN(model.Status, args, files);
  if (model.Status != 0) {
    // Written to the console and then to unit 6, which is not connected to a file and so reaches
    // the console too.
    console().writeLine(kFileOpenMessages[model.Status]);
    files.unit6.writeLine(kFileOpenMessages[model.Status]);
    console().writeLine(kExecutionTerminated);
    files.unit6.writeLine(kExecutionTerminated);
    files.unit6.close();
    console().flush();
    return kExitRunFailed;
  }

  // Two passes over the control file: sizes, then the data.
  SET_MAX(model, files.unit5);
  if (model.Status == 0) LOAD_DATA(model, files.unit5, files.unit6);
  // A misread number is the cause of whatever else the loading found.
  CheckNumberFields(model, files.unit5);
  if (model.Status != 0) {
    WriteEarlyEnd(model, files.unit6);
    return CloseListing(files, kExitRunFailed);
  }

  AllocateRoutingSeries(model);
  if (!PrepareStorage(model, files.unit6)) {
    WriteEarlyEnd(model, files.unit6);
    return CloseListing(files, kExitRunFailed);
  }

  const int status = CloseListing(files, RunRouting(model, files.unit6, files.stem));
  // The run's files are kept all together or not at all.
  if (status == kExitCannotWrite) {
    static constexpr std::string_view kOutputs[] = {"OUT", "HCT", "BRE"};
    removeOutputs(files.stem, kOutputs);
  }
  return status;
}

int run(int argc, char** argv) {
  std::vector<std::string> args;
  for (int i = 1; i < argc; ++i) args.emplace_back(argv[i]);
  return run(args);
}

}  // namespace orvane::breach
