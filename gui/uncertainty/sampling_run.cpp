/*
 * Turns the deck of one spillway into a deck for each sampled instance. SampleSpillwayDeck runs
 * the steps in order: load the template text, read its hydrograph card and LHS group into a
 * SamplingPlan, write the sampler's input and start it, read the samples back, and copy the
 * template once per instance with sampled values in place of its own. The plan is the state the
 * steps share, so each relies on what earlier ones left in it. Sampled values carry no names on
 * the way back: they are matched by order alone, so the input writer and the deck writer must walk
 * the variables in the same sequence.
 */
#include "gui/uncertainty/sampling_run.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <optional>
#include <stdexcept>
#include <system_error>

#include "deck/cards.h"
#include "deck/control_file.h"
#include "deck/helpers.h"
#include "deck/sampling_row.h"
#include "deck/spillway_deck_builder.h"
#include "deck/vbconv.h"
#include "exchange/sampler_files.h"
#include "gui/uncertainty/distribution_kinds.h"
#include "sim/common/card_deck.h"
#include "sim/common/replace_file.h"
#include "sim/common/text_lines.h"

namespace orvane::uncertainty {

namespace fs = std::filesystem;
using deck::Columns;
using deck::ControlWord;
using deck::DeckCursor;
using deck::DistributionRecord;
using deck::Field;
using deck::MsgIcon;
using deck::NextDeckLine;

namespace {

constexpr const char* kCrLf = "\r\n";
// What a sample line holds for a value whose whole part is too wide to store.
constexpr char kTooWide = '#';

// An integer field: the leading number rounded to the nearest integer, halves
// to even, kept wide so a huge value is refused by the range checks.
long long IntValue(std::string_view text) {
  double v = std::nearbyint(deck::LeadingNumber(text));
  // The test is negated so that a NaN, which fails every comparison, also ends up at the lower
  // limit. Both limits come before the cast because converting a double outside the range of long
  // long is undefined.
  if (!(v >= -1e15)) v = -1e15;
  if (v > 1e15) v = 1e15;
  return static_cast<long long>(v);
}

// The whole text as one number, "+" and an exponent allowed.
std::optional<double> WholeTextNumber(std::string_view text) {
  return deck::FieldNumber(text);
}

// Accepts either kind of slash at the end of the folder and adds one only when there is none. An
// empty folder gives the bare name, not a path from the root.
std::string JoinPath(const std::string& dir, const std::string& name) {
  if (dir.empty()) return name;
  if (dir.back() == '/' || dir.back() == '\\') return dir + name;
  return dir + "/" + name;
}

// The value of field j (from 1) of a sample line, trimmed.
std::string SampleValue(std::string_view sample, int j) {
  // Stored samples have a head of 26 columns and then fields of 16. Value 1 is in columns 27 to
  // 42, value 2 in 43 to 58. SplitSampleFields writes this layout, so the two must change
  // together.
  const size_t a = 27 + 16 * static_cast<size_t>(j - 1);
  return Field(sample, a, a + 15).value_or("");
}

int SampleCount(std::string_view sample) {
  // The count stands in columns 13 to 24 of the head, in the sampler's line as well as in the
  // stored sample. Limiting it first keeps the narrowing to int within range.
  return static_cast<int>(std::clamp<long long>(IntValue(Columns(sample, 13, 24)), -1, 1 << 30));
}

bool IsHydrographCard(std::string_view line) {
  return ControlWord(line) == "HYD";
}

}  // namespace

// Writes a number in at most width characters, giving up decimals before giving up the value. A
// result is empty when the number is not finite or cannot be made to fit; digits of the whole part
// are never cut off, since that would store a different number.
std::optional<std::string> FitNumber(double value, size_t width) {
  if (!std::isfinite(value)) return std::nullopt;
  std::string s = deck::PlainDecimal(value);
  if (s.size() <= width) return s;
  const size_t point = s.find('.');
  const size_t whole = point == std::string::npos ? s.size() : point;
  // The whole part includes a minus sign. When it alone is wider than the field, no rounding of
  // the decimals can help.
  if (whole > width) return std::nullopt;
  // Starts with the most decimals the field has room for, one place being taken by the point. With
  // 123.456789 in 9 columns the whole part takes 3, which leaves 5 decimals and gives "123.45679".
  for (int decimals = static_cast<int>(width) - static_cast<int>(whole) - 1; decimals >= 0;
       --decimals) {
    char buf[400];
    auto [ptr, ec] =
        std::to_chars(buf, buf + sizeof buf, value, std::chars_format::fixed, decimals);
    if (ec != std::errc()) return std::nullopt;
    std::string t(buf, ptr);
    // Zeros are stripped only behind a decimal point. Without this test a value written with no
    // decimals, such as 100, would shrink to 1.
    if (t.find('.') != std::string::npos) {
      while (t.back() == '0') t.pop_back();
      if (t.back() == '.') t.pop_back();
    }
    // A small negative value can round to zero and keep its sign, as -0.00001 does with three
    // decimals; it is stored as a plain zero.
    if (t == "-0") t = "0";
    if (t.size() <= width) return t;
  }
  return std::nullopt;
}

// Fills the plan with the project's values as a starting point. ParseLhsSection later replaces
// only what the deck's cards carry, so a field left out of the deck keeps the value set here.
SamplingPlan PlanFromProject(const deck::Project& p, int s) {
  SamplingPlan plan;
  plan.HydroDists = p.HydroDists;
  // Materials are numbered from 1 in the decks and in the plan, so record 0 is left out.
  for (int r = 1; r < deck::kMaterialRecords; ++r) {
    const deck::MaterialRecord& m = p.MaterialRecords[s][r];
    plan.Materials[r].Props = m.Props;
    plan.Materials[r].PercentClayGiven = m.PercentClayGiven;
    plan.Materials[r].DetachmentRateGiven = m.DetachmentRateGiven;
  }
  plan.MaterialCount = p.MaterialCounts[s];
  plan.InstanceCount = p.InstanceCount;
  plan.SampleSeed = p.SampleSeed;
  plan.LhsSampling = p.LhsSampling;
  plan.LhsPairing = p.LhsPairing;
  return plan;
}

// Empty when the number cannot be converted, which lets RunLhsSampler refuse it. Later steps fall
// back to 0 instances with value_or instead.
std::optional<int> WholeInstanceCount(const std::string& instanceCount) {
  const auto v = deck::VbCInt(deck::LeadingNumber(instanceCount));
  if (!v) return std::nullopt;
  return *v;
}

bool LoadControlText(SamplingPlan& plan, const std::string& path) {
  // A regular file of at most the input limit: a FIFO or a device is refused unread.
  std::string raw;
  if (simc::readInputFile(path, raw) != simc::ReadStatus::Ok) return false;
  const std::string_view text = simc::withoutByteOrderMark(raw);
  plan.SamplingDeckText.clear();
  // The extra fortieth leaves room for the carriage returns added to a text whose lines end in a
  // bare line feed, about one per 40 characters. It only saves reallocations; the text may still
  // grow beyond it.
  plan.SamplingDeckText.reserve(text.size() + text.size() / 40);
  DeckCursor cur(text);
  while (!cur.empty()) {
    plan.SamplingDeckText += NextDeckLine(cur);
    plan.SamplingDeckText += kCrLf;
  }
  return true;
}

// Reads the point values of peak and duration from the HYD card. It also sets both kinds back to
// constant, so it has to run before ParseLhsSection, which sets them again from the LHS rows; the
// other way round the sampled kinds would be lost.
void ScanHydrographCard(SamplingPlan& plan, std::string_view text) {
  for (auto& d : plan.HydroDists) {
    d.Kind = 0;
    d.PointValue.clear();
  }
  DeckCursor cur(text);
  while (!cur.empty()) {
    const std::string line = NextDeckLine(cur);
    if (deck::VbTrim(line).empty()) break;
    if (!IsHydrographCard(line)) continue;
    // Peak is in columns 51 to 60 and duration in 61 to 70, and each is taken only when the line
    // reaches its first column. A card of 55 characters therefore gives a peak and leaves the
    // duration empty.
    if (line.size() >= 51) plan.HydroDists[0].PointValue = *Field(line, 51, 60);
    if (line.size() >= 61) plan.HydroDists[1].PointValue = *Field(line, 61, 70);
  }
}

// An LHS card alone is not enough: a group without rows is passed over and the search goes on
// behind its ENDTABLE. The answer decides whether the sampler is started at all.
bool HasLhsData(std::string_view text) {
  DeckCursor cur(text);
  while (!cur.empty()) {
    if (ControlWord(NextDeckLine(cur)) != "LHS") continue;
    // A row before the group's ENDTABLE card makes the group worth sampling.
    while (!cur.empty()) {
      const std::string row = NextDeckLine(cur);
      if (ControlWord(row) == "ENDTABLE") break;
      if (!deck::VbTrim(row).empty()) return true;
    }
  }
  return false;
}

// Reads material flags, sampling settings and distributions from the template into the plan. True
// means the build must stop, and only a bad number in a material table causes that. Bad
// distribution rows are reported and then skipped or given a default, so one of them does not end
// the scan.
bool ParseLhsSection(SamplingPlan& plan, int s, deck::UiPort& ui) {
  (void)s;  // the plan holds spillway s's records
  for (int m = 1; m <= 101; ++m)
    for (auto& d : plan.Materials[m].Props) d.Kind = 0;
  plan.MaterialCount = 0;

  DeckCursor cur(plan.SamplingDeckText);
  while (!cur.empty()) {
    const std::string line = NextDeckLine(cur);
    if (line.empty()) break;
    const std::string word = ControlWord(line);
    if (word == "ASCOORD" || word == "ESCOORD") {
      // Materials are counted by their coordinate cards, one for each, not by the rows of the
      // material table. The sum limits how many materials are sampled and written later.
      ++plan.MaterialCount;
    } else if (word == "ASMATERIAL" || word == "ESMATERIAL") {
      while (!cur.empty()) {
        const std::string row = NextDeckLine(cur);
        if (ControlWord(row) == "ENDTABLE") break;
        // A row too short to hold a number becomes -1 and is refused by the range check below, so
        // it cannot be used as an index.
        const long long m = row.size() < 11 ? -1 : IntValue(*Field(row, 11, 20));
        if (m < 1 || m > 102) {
          ui.MessageBox(
              "Invalid material number " + std::to_string(m) + " under ASMATERIAL keyword", "Error",
              MsgIcon::Critical);
          return true;
        }
        if (row.size() >= 41) {
          // Percent clay and detachment rate share the field that starts at column 41, and a minus
          // sign in its first column marks a rate. Exactly one of the flags is set here. A shorter
          // row leaves both as the project had them.
          const bool rate = row[40] == '-';
          plan.Materials[m].DetachmentRateGiven = rate;
          plan.Materials[m].PercentClayGiven = !rate;
        }
      }
    } else if (word == "LHS") {
      // Each setting is optional. A field beyond the end of the card keeps the project's value,
      // while a field that is present but not above zero is reported and replaced by "1".
      if (auto f = Field(line, 11, 20)) {
        plan.InstanceCount = *f;
        if (deck::LeadingNumber(*f) <= 0) {
          ui.MessageBox("Using default value for totalInstances", "Warning", MsgIcon::Information);
          plan.InstanceCount = "1";
        }
      }
      if (auto f = Field(line, 21, 30)) {
        plan.SampleSeed = *f;
        if (deck::LeadingNumber(*f) <= 0) {
          ui.MessageBox("Using default value for Seed", "Warning", MsgIcon::Information);
          plan.SampleSeed = "1";
        }
      }
      if (auto f = Field(line, 31, 40)) plan.LhsSampling = IntValue(*f) != 0;
      if (auto f = Field(line, 41, 50)) plan.LhsPairing = IntValue(*f) != 0;

      static const char kBadFormat[] =
          "Invalid File Format with improper Probability Distribution Information";
      while (!cur.empty()) {
        const std::string row = NextDeckLine(cur);
        if (ControlWord(row) == "ENDTABLE") break;
        // A blank row inside the group is skipped, whereas a blank line between cards ends the
        // whole scan.
        if (row.empty()) continue;
        const deck::SamplingRowFields f = deck::SplitSamplingRow(row);
        const long long q = IntValue(f.quantity.value_or(""));
        if (q < 1 || q > 3) {
          ui.MessageBox(kBadFormat, "Error", MsgIcon::Critical);
          continue;
        }
        long long m = 0;
        // The material stays 0 for a hydrograph row and for a row too short to name one. The check
        // before the record is chosen turns away a material row in that state.
        if (q == 3 && f.material) {
          m = IntValue(*f.material);
          if (m < 1 || m > 102) {
            ui.MessageBox("Material " + std::to_string(m) +
                              " given for data generation for Probalbity distribution not "
                              "recognized",
                          "warning", MsgIcon::Information);
            continue;
          }
        }
        if (q == 2) continue;  // passes the quantity check and changes nothing
        long long index = 0;
        if (f.index) {
          index = IntValue(*f.index);
          // For quantity 3 the index is a property from 1 to 6. For quantity 1 it is 1 for the
          // peak or 2 for the duration.
          if (q == 3 && (index < 1 || index > 6)) {
            ui.MessageBox("Property " + std::to_string(index) + " for Material " +
                              std::to_string(m) + " not recognized",
                          "warning", MsgIcon::Information);
            continue;
          }
          if (q == 1 && index != 1 && index != 2) {
            ui.MessageBox(kBadFormat, "Error", MsgIcon::Critical);
            continue;
          }
        }
        // A row that names no record (too short for its material or index)
        // has nowhere to go.
        if ((q == 3 && (m < 1 || index < 1)) || (q == 1 && index < 1)) continue;
        // Both lists count from 0 while the deck counts from 1: material 2 with index 3 goes to
        // Materials[2].Props[2]. The checks above have to come first, as this line indexes without
        // one.
        DistributionRecord& d =
            q == 3 ? plan.Materials[m].Props[index - 1] : plan.HydroDists[index - 1];
        if (f.kind) {
          long long kind = IntValue(*f.kind);
          // Only kinds above 25 fall back to a constant here. A negative kind of a material is
          // kept, and SamplerInputText later stops the run over it.
          if (q == 3 && kind > 25) {
            ui.MessageBox(
                "Using default value for distribution for material number " + std::to_string(m),
                "warning", MsgIcon::Information);
            kind = 0;
          }
          if (q == 1 && (kind < 0 || kind > 25)) {
            ui.MessageBox("Using default value for distribution for Hydrograph Data ", "warning",
                          MsgIcon::Information);
            kind = 0;
          }
          // A very large negative number is limited before the cast, so that it cannot wrap into a
          // valid kind.
          d.Kind = static_cast<int16_t>(std::max<long long>(kind, -32768));
        }
        std::string* params[] = {&d.Param1, &d.Param2, &d.Param3, &d.Param4};
        // A parameter the row does not carry keeps its value from the project instead of being
        // emptied.
        for (int k = 0; k < 4; ++k)
          if (f.params[k]) *params[k] = *f.params[k];
        d.VarName = deck::LhsVariableName(static_cast<int16_t>(q), static_cast<int16_t>(index),
                                          static_cast<int16_t>(m));
      }
    }
  }
  return false;
}

// Decides whether the hydrograph takes part in sampling and whether its data can be used. A
// sampled peak needs a duration and a sampled duration needs a peak, either sampled too or given
// as a point value. With peak of kind 1 and a constant duration of "12" both results are true;
// with an empty duration ok is false and withHydrograph keeps what the caller had in it.
void CheckHydrographDistribution(const SamplingPlan& plan, bool& withHydrograph, bool& ok) {
  const DistributionRecord& peak = plan.HydroDists[0];
  const DistributionRecord& duration = plan.HydroDists[1];
  if (peak.Kind != 0 && duration.Kind == 0) {
    ok = !duration.PointValue.empty();
    if (ok) withHydrograph = true;
  } else if (duration.Kind != 0 && peak.Kind == 0) {
    ok = !peak.PointValue.empty();
    if (ok) withHydrograph = true;
  } else if (peak.Kind != 0 && duration.Kind != 0) {
    withHydrograph = true;
    ok = true;
  } else if (peak.PointValue.empty() != duration.PointValue.empty()) {
    // Two constants must be given together or not at all, since one alone cannot define a new
    // hydrograph.
    ok = false;
  } else {
    withHydrograph = false;
    ok = true;
  }
}

// Builds one variable's line for the sampler. A Normal named X with parameters 10 and 2 becomes X,
// NORMAL, 10 and 2 with five spaces between them. Empty text stands for a constant as well as for
// an unknown kind, so callers test for kind 0 first to tell the two apart.
std::string FormatLhsDistribution(const DistributionRecord& record) {
  if (record.Kind < 1 || record.Kind > 25) return "";
  std::string line = record.VarName + "     " + SamplerKeyword(record.Kind);
  const std::string* params[] = {&record.Param1, &record.Param2, &record.Param3, &record.Param4};
  for (int k = 0; k < ParameterCount(record.Kind); ++k) line += "     " + *params[k];
  return line;
}

// Builds the whole input text and counts its variables in ExpectedValues, which ReadLhsSamples
// needs afterwards. The order is peak, duration, then each material with its properties from 1 to
// 6; InstanceWriter takes the sampled values back in exactly this order.
std::string SamplerInputText(SamplingPlan& plan, const std::string& name, const std::string& dir,
                             bool withHydrograph, int s, deck::UiPort& ui, bool& failed) {
  (void)s;
  failed = false;
  const std::string base = JoinPath(dir, name);
  const auto count = WholeInstanceCount(plan.InstanceCount);
  std::string t = "LHSTITL  Sample Generation \r\n";
  t += "LHSOBS  " + std::to_string(count.value_or(0)) + kCrLf;
  t += "LHSSEED  " + plan.SampleSeed + kCrLf;
  t += "LHSPVAL  1\r\n";
  // The options name only what departs from Latin hypercube sampling with its pairing; when both
  // are on, no LHSOPTS line is written.
  if (!plan.LhsSampling && !plan.LhsPairing) t += "LHSOPTS   RANDOM SAMPLE RANDOM PAIRING\r\n";
  if (!plan.LhsSampling && plan.LhsPairing) t += "LHSOPTS   RANDOM SAMPLE\r\n";
  if (plan.LhsSampling && !plan.LhsPairing) t += "LHSOPTS    RANDOM PAIRING\r\n";
  t += "LHSOUT   " + base + ".LSP" + kCrLf;
  t += "LHSPOST  " + base + ".MSP" + kCrLf;
  t += "LHSMSG   " + base + ".LMO" + kCrLf;
  t += "DATASET:\r\n";
  plan.ExpectedValues = 0;
  if (withHydrograph) {
    for (const auto& d : plan.HydroDists) {
      if (d.Kind == 0) continue;
      const std::string line = FormatLhsDistribution(d);
      if (line.empty()) continue;
      t += line + kCrLf;
      ++plan.ExpectedValues;
    }
  }
  // The count comes from the cards in the deck and could exceed the records there are, so it is
  // held to the last record.
  const int materials = std::min(plan.MaterialCount, deck::kMaterialRecords - 1);
  for (int m = 1; m <= materials; ++m) {
    for (const auto& d : plan.Materials[m].Props) {
      if (d.Kind == 0) continue;
      const std::string line = FormatLhsDistribution(d);
      // Constants have been passed over already, so an empty line here can only mean a kind
      // outside 1 to 25. The text returned is incomplete and failed tells the caller not to use it
      // for a run.
      if (line.empty()) {
        ui.MessageBox("Unrecognized distribution for material " + std::to_string(m), "Error",
                      MsgIcon::Critical);
        failed = true;
        return t;
      }
      t += line + kCrLf;
      ++plan.ExpectedValues;
    }
  }
  return t;
}

// Writes the input file, starts the sampler and judges its outcome; true means no samples may be
// read. Files that cannot be written or deleted raise an exception, which SampleSpillwayDeck turns
// into an error result.
bool RunLhsSampler(SamplingPlan& plan, const std::string& name, const std::string& dir,
                   bool withHydrograph, int s, const std::string& samplerProgram,
                   const Launcher& launch, deck::UiPort& ui) {
  const auto count = WholeInstanceCount(plan.InstanceCount);
  // Checked before anything is written, so a refused count leaves the files of an earlier run as
  // they were.
  if (!count || *count > kMaxInstances) {
    ui.MessageBox("The number of instances " + plan.InstanceCount + " exceeds the limit of " +
                      std::to_string(kMaxInstances) + ".",
                  "Error", MsgIcon::Critical);
    return true;
  }
  bool failed = false;
  const std::string input = SamplerInputText(plan, name, dir, withHydrograph, s, ui, failed);
  const std::string lhi = JoinPath(dir, name + ".lhi");
  {
    std::string why;
    if (!simc::replaceFileText(lhi, input, &why)) throw std::runtime_error(why);
  }
  // The input file is on disk by now even when a distribution was refused, but the sampler is not
  // started with it.
  if (failed) return true;

  // No error file, and no samples or messages of an earlier run, before the start.
  const std::string err = JoinPath(dir, "LHS.ERR");
  for (const std::string& stale :
       {err, JoinPath(dir, name + ".LSP"), JoinPath(dir, name + ".LMO")}) {
    // The result of the removal itself is ignored, because a file that was not there is fine. What
    // counts is that none is left afterwards: old samples could otherwise pass for those of this
    // run.
    std::error_code ec;
    fs::remove(stale, ec);
    if (fs::exists(stale, ec)) throw std::runtime_error("cannot delete " + stale);
  }
  const int status = launch(samplerProgram, {lhi}, dir);
  // Not started, killed or without its outputs: the launcher said why, and nothing of it is read.
  if (status != 0 && status != 1) return true;

  std::error_code ec;
  // An exit status of 1 alone is not taken as a failure. The presence of the error file decides,
  // which is why it had to be gone before the start.
  if (fs::exists(err, ec)) {
    ui.MessageBox(std::string("Random numbers could not be generated.") + kCrLf +
                      "Please check the input distribution parameters." + "See the file " + name +
                      ".LMO for more details.",
                  "Error", MsgIcon::Critical);
    fs::remove(err, ec);
    return true;
  }
  return false;
}

// Repacks the values of one sampler line into the 16-column fields of a stored sample and returns
// how many it added. A head line starts the sample anew; a continuation line appends to it, so the
// head must come first.
int SplitSampleFields(std::string_view line, bool isHead, std::string& sample) {
  size_t at = 4;
  if (isHead) {
    sample.assign(line.substr(0, std::min<size_t>(26, line.size())));
    at = 27;
  }
  int appended = 0;
  // Input fields are 22 columns wide and 24 apart, and the first empty one ends the line. The
  // second value of a head line is read from columns 51 to 72 and lands in columns 43 to 58 of the
  // sample.
  for (;; at += 24) {
    const std::string field = Field(line, at, at + 21).value_or("");
    if (field.empty()) break;
    std::string value;
    if (field.find('*') != std::string::npos) {
      value = "*";  // the sampler's mark of a value too wide for its field
    } else if (const auto v = WholeTextNumber(field)) {
      // A readable number that cannot be stored is marked differently from an asterisk: the sample
      // stays accepted, and only an instance that needs this value is skipped later.
      value = FitNumber(*v, 16).value_or(std::string(1, kTooWide));
    } else {
      value = "*";  // not a number: the sample is dropped like a marked one
    }
    // A head line shorter than 26 columns still puts its values at column 27.
    if (sample.size() < 26 && isHead) sample.resize(26, ' ');
    sample += deck::Fit(value, 16);
    ++appended;
  }
  return appended;
}

// Checks just the values the head announces. An asterisk in one of them rejects the sample; the
// mark of a value too wide to store does not, because that sample still has to supply its
// instance.
bool SampleLineIsValid(std::string_view sample) {
  if (sample.empty()) return false;
  const int n = SampleCount(sample);
  if (n == 0) return false;
  for (int j = 1; j <= n; ++j)
    if (SampleValue(sample, j).find('*') != std::string::npos) return false;
  return true;
}

bool ReadLhsSamples(SamplingPlan& plan, const std::string& name, const std::string& dir,
                    deck::UiPort& ui) {
  // Text and read position belong together and are reset together, otherwise the first instance
  // would start in the middle of the new samples.
  plan.SampleText.clear();
  plan.SampleTextRead = 0;
  const std::string path = JoinPath(dir, name + ".LSP");
  // A regular file of at most the input limit: a FIFO or a device is refused unread.
  const std::optional<exchange::SamplerOutput> file = exchange::ReadSamplerOutput(path);
  if (!file) {
    ui.MessageBox("Random numbers not generated", "Error", MsgIcon::Critical);
    return true;
  }
  const int count = WholeInstanceCount(plan.InstanceCount).value_or(0);
  std::string line;
  std::size_t pos = 0;
  auto next = [&]() -> bool {
    if (pos >= file->sampleLines.size()) return false;
    line = file->sampleLines[pos++];
    return true;
  };
  const bool marker = file->hasSampleData;
  int accepted = 0;
  std::string sample;
  while (marker && accepted < count && next()) {
    // The head says how many values the sample has, and following lines are read until that many
    // are in. With 5 announced and 3 on the head line, the next line is taken as a continuation,
    // not as a new sample.
    const int n = SampleCount(line);
    int read = SplitSampleFields(line, true, sample);
    while (read < n && next()) read += SplitSampleFields(line, false, sample);
    // A sample must carry a value for every distribution line of the input.
    const bool complete = n >= plan.ExpectedValues && read >= plan.ExpectedValues;
    // A rejected sample has used up its lines but not its turn: the loop goes on to the next one
    // until enough are accepted. Each accepted sample becomes one line, which WriteSampledDecks
    // later hands to one instance.
    if (complete && SampleLineIsValid(sample)) {
      plan.SampleText += sample;
      plan.SampleText += kCrLf;
      ++accepted;
    }
  }
  // Too few samples fail the whole run, since each instance needs a line of its own.
  if (accepted < count) {
    ui.MessageBox("Random Numbers generation failure for file " + name +
                      ".D2C. Please check the distribution parameters.",
                  "Error", MsgIcon::Critical);
    return true;
  }
  return false;
}

// Builds the table that follows the HYD card, scaled to a new peak and duration. The caller must
// look at tooManyFlows and unfit before using the text: after the first it is unfinished, after
// the second it has blank fields.
SampledHydrograph BuildSampledHydrograph(std::string_view templateDeck, const std::string& peak,
                                         const std::string& duration) {
  SampledHydrograph out;
  DeckCursor cur(templateDeck);
  bool found = false;
  while (!cur.empty() && !found) found = IsHydrographCard(NextDeckLine(cur));
  // With neither value given there is nothing to scale, so the template's rows are passed on
  // unchanged up to the end of the table.
  if (peak.empty() && duration.empty()) {
    while (found && !cur.empty()) {
      const std::string row = NextDeckLine(cur);
      if (ControlWord(row) == "ENDTABLE") break;
      out.text += row + kCrLf;
    }
    out.text += "ENDTABLE\r\n";
    return out;
  }

  std::string header;
  std::vector<double> flows;
  if (found && !cur.empty()) header = NextDeckLine(cur);
  // When the table is empty, the row read as its header is really its end. Clearing it keeps the
  // loop below from reading on into the next table.
  if (found && ControlWord(header) == "ENDTABLE") header.clear();
  while (found && !header.empty() && !cur.empty()) {
    const std::string row = NextDeckLine(cur);
    if (ControlWord(row) == "ENDTABLE") break;
    // Flows stand five to a row in columns 21 to 70. Empty fields are skipped and do not count as
    // zero flows.
    for (size_t a = 21; a <= 61; a += 10) {
      const std::string f = Field(row, a, a + 9).value_or("");
      if (f.empty()) continue;
      if (static_cast<int>(flows.size()) == kMaxFlows) {
        out.tooManyFlows = true;
        return out;
      }
      flows.push_back(deck::SafeVal(f));
    }
  }
  double qmax = 0;
  for (double q : flows) qmax = std::max(qmax, q);
  // Scales the flows so that the highest equals the wanted peak: 10, 40 and 20 with a peak of 80
  // become 20, 80 and 40. When no flow is above zero they stay as they are, which avoids a
  // division by zero.
  if (qmax > 0) {
    const double p = deck::SafeVal(peak);
    for (double& q : flows) q = p * q / qmax;
  }
  double dt = 0;
  // The duration is split over the gaps between flows, one fewer than the flows: 5 flows over 12
  // give steps of 3. A single flow has no gap and keeps a step of 0.
  if (flows.size() != 1)
    dt = deck::LeadingNumber(duration) / (static_cast<double>(flows.size()) - 1);

  // Keeps the first value that does not fit and carries on with a blank, so the message can name
  // the value that caused the refusal.
  auto fit = [&](double v, size_t width) -> std::string {
    if (auto t = FitNumber(v, width)) return *t;
    if (out.unfit.empty()) out.unfit = deck::PlainDecimal(v);
    return "";
  };
  auto fitText = [&](const std::string& t) -> std::string {
    // A text that fits is used exactly as written. Only a longer one is read as a number and
    // rounded.
    if (t.size() <= 10) return t;
    if (auto v = WholeTextNumber(t)) return fit(*v, 10);
    if (out.unfit.empty()) out.unfit = t;
    return "";
  };
  // The template's start time stays in columns 31-40, where the simulator
  // reads it; the sampled peak and duration follow it.
  out.text += std::string(20, ' ') + deck::Fit(fit(dt, 10), 10) +
              deck::Fit(Columns(header, 31, 40), 10) + deck::Fit(fitText(peak), 10) +
              deck::Fit(fitText(duration), 10);
  while (!out.text.empty() && out.text.back() == ' ') out.text.pop_back();
  out.text += kCrLf;
  // Writes the flows back in the columns they were read from. Each takes a space and 9 columns, so
  // two full-width numbers cannot run into each other.
  for (size_t k = 0; k < flows.size(); k += 5) {
    std::string row(20, ' ');
    for (size_t j = k; j < std::min(flows.size(), k + 5); ++j)
      row += " " + deck::Fit(fit(flows[j], 9), 9);
    while (!row.empty() && row.back() == ' ') row.pop_back();
    out.text += row + kCrLf;
  }
  out.text += "ENDTABLE\r\n";
  return out;
}

// Writes the lines with uniform line ends and leaves out the empty ones. A failed write is raised
// as an exception, so no caller can take the file for written.
void SaveTextToFile(std::string_view text, const std::string& path) {
  std::string out;
  out.reserve(text.size() + 64);
  DeckCursor cur(text);
  while (!cur.empty()) {
    const std::string line = NextDeckLine(cur);
    if (line.empty()) continue;
    out += line;
    out += kCrLf;
  }
  std::string why;
  if (!simc::replaceFileText(path, out, &why, false)) throw std::runtime_error(why);
}

std::string SkippedInstancesText(const std::vector<std::string>& reasons) {
  if (reasons.size() == 1) return reasons.front();
  return deck::ListedLines(std::to_string(reasons.size()) + " sampled instances have no deck:\n",
                           reasons, 3);
}

namespace {

// One instance's deck from the template: the deck text, or why it is not written.
class InstanceWriter {
 public:
  // Makes a writer for a single instance: its cursor starts at the top of the template and its
  // value counter at zero, and neither is ever put back. It refers to the plan and to the sample's
  // text without owning them, so both have to outlive it unchanged.
  InstanceWriter(SamplingPlan& plan, std::string_view sample, bool withHydrograph,
                 bool hydrographChecked, deck::UiPort& ui)
      : plan_(plan),
        sample_(sample),
        n_(SampleCount(sample)),
        withHydrograph_(withHydrograph),
        hydrographChecked_(hydrographChecked),
        ui_(ui),
        cur_(plan.SamplingDeckText) {}

  // Skipped concerns this instance alone and the others go on. Failed means the template itself
  // cannot be used, which would be the same for each instance, so the run ends.
  enum class Result { Written, Skipped, Failed };

  // Why the last Build wrote no deck (Skipped).
  const std::string& SkipReason() const { return skipReason_; }

  // Copies the template from top to bottom and swaps in sampled values at two places, the
  // hydrograph table and the material rows. The cursor and the value counter move forward
  // together, so the steps cannot change places. The caller's text is set only when the result is
  // Written.
  Result Build(std::string& deckOut, int instance) {
    deck_.clear();
    if (!CopyUpTo({"HYD"}, false)) {
      Error("File Format Error: Keyword HYD not present");
      return Result::Failed;
    }
    if (!hydrographChecked_) {
      CopyTable();
    } else {
      // Works on copies of the point values. A sampled value written into the plan itself would
      // become the constant of later instances.
      std::string p = plan_.HydroDists[0].PointValue, d = plan_.HydroDists[1].PointValue;
      if (withHydrograph_) {
        // Peak before duration, as in the sampler's input. A constant one takes no value from the
        // sample, so the next value then belongs to the next variable.
        if (plan_.HydroDists[0].Kind != 0 && !NextValue(p)) return Unfit(instance, "PK");
        if (plan_.HydroDists[1].Kind != 0 && !NextValue(d)) return Unfit(instance, "DU");
      }
      if (!p.empty() && deck::LeadingNumber(p) <= 0)
        return Skip("Peak value for Hydrograph must be greater than zero");
      if (!d.empty() && deck::LeadingNumber(d) <= 0)
        return Skip("Duration value for Hydrograph must be greater than zero");
      // A new table needs both values. If they are empty, the template's own table is copied
      // instead.
      if (!p.empty() && !d.empty()) {
        const SampledHydrograph h = BuildSampledHydrograph(plan_.SamplingDeckText, p, d);
        if (h.tooManyFlows) {
          Error("Invalid Input File Format");
          return Result::Failed;
        }
        if (!h.unfit.empty()) return Unfit(instance, "", h.unfit);
        deck_ += h.text;
        // The new table brings its own ENDTABLE, so the template's rows are passed over up to and
        // including theirs; otherwise the deck would hold both tables.
        SkipTable();
      } else {
        CopyTable();
      }
    }
    if (!CopyUpTo({"ASMATERIAL", "ESMATERIAL"}, true)) {
      Error("File Format Error: Keyword ASMATERIAL not present");
      return Result::Failed;
    }
    const int materials = std::min(plan_.MaterialCount, deck::kMaterialRecords - 1);
    // The rows are matched to materials by position: the first takes the values of material 1, the
    // second those of material 2. The number written in the row is not looked at here.
    for (int m = 1; m <= materials; ++m) {
      if (cur_.empty()) break;
      // The rows of the table end at its ENDTABLE card (or a blank line).
      const std::string_view rest = cur_.rest();
      // Looks at the next line without moving the cursor, so that the ENDTABLE card is left for
      // the copying loop below.
      const std::string_view peek = rest.substr(0, rest.find_first_of("\r\n"));
      if (ControlWord(peek) == "ENDTABLE" || deck::VbTrim(peek).empty()) break;
      const std::string row = NextDeckLine(cur_);
      const Result r = MaterialRow(row, m, instance);
      if (r != Result::Written) return r;
    }
    // Copying ends before the LHS group, so the finished deck holds values and no distributions.
    // The template's own closing cards may lie behind that group, hence the two appended ones.
    while (!cur_.empty()) {
      const std::string line = NextDeckLine(cur_);
      if (line.empty() || ControlWord(line) == "LHS") break;
      Append(line);
    }
    Append("ENDJOB");
    Append("ENDRUN");
    deckOut = std::move(deck_);
    return Result::Written;
  }

 private:
  void Append(std::string_view line) {
    deck_ += line;
    deck_ += kCrLf;
  }

  void Error(const std::string& text) { ui_.MessageBox(text, "Error", MsgIcon::Critical); }

  // An instance without a deck: why, for the one message after all instances.
  Result Skip(std::string why) {
    skipReason_ = std::move(why);
    return Result::Skipped;
  }

  Result Unfit(int instance, const std::string& var, const std::string& value = "") {
    std::string text = "Sampled value ";
    text += value.empty() ? "" : value + " ";
    if (!var.empty()) text += "of " + var + " ";
    text += "does not fit its field in the deck; no deck is written for instance " +
            std::to_string(instance);
    return Skip(std::move(text));
  }

  // Copies lines up to and including the first card with one of the control
  // words; false when there is none (or, with stopAtBlank, an empty line comes
  // first).
  bool CopyUpTo(std::initializer_list<const char*> words, bool stopAtBlank) {
    // Lines are added to the deck while searching, so a failed search leaves a partly filled text.
    // Build gives it up in that case.
    while (!cur_.empty()) {
      const std::string line = NextDeckLine(cur_);
      if (line.empty() && stopAtBlank) return false;
      Append(line);
      const std::string word = ControlWord(line);
      for (const char* w : words)
        if (word == w) return true;
    }
    return false;
  }

  void CopyTable() {
    while (!cur_.empty()) {
      const std::string line = NextDeckLine(cur_);
      Append(line);
      if (ControlWord(line) == "ENDTABLE") break;
    }
  }

  void SkipTable() {
    while (!cur_.empty())
      if (ControlWord(NextDeckLine(cur_)) == "ENDTABLE") break;
  }

  // The next sampled value as stored; false when the sample has no more values
  // or the value was too wide to store.
  bool NextValue(std::string& value) {
    // Counts before reading, so the first call takes value 1. The counter moves even when the
    // value turns out unusable, which keeps later values with their own variables.
    ++next_;
    if (next_ > n_) {
      value.clear();
      return false;
    }
    value = SampleValue(sample_, next_);
    return !value.empty() && value[0] != kTooWide;
  }

  // Rewrites one material row, property by property, taking one value from the sample for each
  // property that has a distribution. Constants keep the text of their field in the template.
  Result MaterialRow(const std::string& row, int m, int instance) {
    const MaterialSampling& mat = plan_.Materials[m];
    std::string out = deck::Fit(row, 20);
    // The column moves on only for properties that have a field. Percent clay and detachment rate
    // share one: with clay given, property 3 uses columns 41 to 50, property 4 none, and property
    // 5 starts at 51.
    size_t column = 21;
    for (int prop = 1; prop <= 6; ++prop) {
      const DistributionRecord& d = mat.Props[prop - 1];
      const bool hasField =
          (prop != 3 || mat.PercentClayGiven) && (prop != 4 || mat.DetachmentRateGiven);
      if (!hasField) {
        // Its value was sampled all the same: consume it so later values stay in line.
        if (d.Kind != 0) {
          std::string ignored;
          NextValue(ignored);
        }
        continue;
      }
      if (d.Kind == 0) {
        out += deck::Fit(Columns(row, column, column + 9), 10);
      } else {
        std::string value;
        if (!NextValue(value)) return Unfit(instance, d.VarName);
        const auto v = WholeTextNumber(value);
        const bool rate = prop == 4 && !mat.PercentClayGiven;
        // The sign is already used to mark a rate, so a sampled rate of zero or below could not be
        // told apart in the deck, and the instance is skipped.
        if (rate && (!v || *v <= 0))
          return Skip("Sampled detachment rate " + value + " of material " + std::to_string(m) +
                      " must be greater than zero; no deck is written for instance " +
                      std::to_string(instance));
        // A minus sign in the percent clay's field says "detachment rate" to the simulator.
        if (prop == 3 && v && *v < 0)
          return Skip("Sampled percent clay " + value + " of material " + std::to_string(m) +
                      " must not be negative; no deck is written for instance " +
                      std::to_string(instance));
        // A rate gets 9 columns because the minus sign put in front of it takes the tenth: 0.25 is
        // written as -0.25. Too wide a value leaves the text empty and the instance is skipped.
        const auto text = v ? FitNumber(*v, rate ? 9 : 10) : std::nullopt;
        if (!text) return Unfit(instance, d.VarName, value);
        out += deck::Fit(rate ? "-" + *text : *text, 10);
      }
      column += 10;
    }
    while (!out.empty() && out.back() == ' ') out.pop_back();
    Append(out);
    return Result::Written;
  }

  SamplingPlan& plan_;
  std::string skipReason_;
  std::string_view sample_;
  int n_;
  // Number of values taken from the sample so far, including those consumed for properties without
  // a field.
  int next_ = 0;
  bool withHydrograph_, hydrographChecked_;
  deck::UiPort& ui_;
  DeckCursor cur_;
  std::string deck_;
};

// Writes the single deck of a template without distributions, numbered 0. The hydrograph may still
// be rebuilt from its point values. True means a message was shown and nothing was written.
bool WriteUnsampledDeck(SamplingPlan& plan, const std::string& prefix, bool hydrographChecked,
                        deck::UiPort& ui) {
  // Returns true so that each check can report and leave in one statement.
  auto error = [&](const char* text) {
    ui.MessageBox(text, "Error", MsgIcon::Critical);
    return true;
  };
  std::string out;
  DeckCursor cur(plan.SamplingDeckText);
  bool found = false;
  while (!cur.empty() && !found) {
    const std::string line = NextDeckLine(cur);
    out += line + kCrLf;
    const std::string word = ControlWord(line);
    found = word == "HYD" || word == "ORVANE";
  }
  if (!found) return error("File Format Error: Keyword HYD not present");
  if (!hydrographChecked) {
    while (!cur.empty()) {
      const std::string line = NextDeckLine(cur);
      out += line + kCrLf;
      if (ControlWord(line) == "ENDTABLE") break;
    }
  } else {
    const std::string& p = plan.HydroDists[0].PointValue;
    const std::string& d = plan.HydroDists[1].PointValue;
    if (!p.empty() && deck::LeadingNumber(p) <= 0)
      return error("Peak value for Hydrograph must be greater than zero");
    if (!d.empty() && deck::LeadingNumber(d) <= 0)
      return error("Duration value for Hydrograph must be greater than zero");
    // The returned text already holds the table to its end, so the loop after it only moves the
    // cursor past the template's rows. A template whose table has no end is refused.
    const SampledHydrograph h = BuildSampledHydrograph(plan.SamplingDeckText, p, d);
    if (h.tooManyFlows) return error("Invalid Input File Format");
    if (!h.unfit.empty()) {
      ui.MessageBox("Value " + h.unfit + " of the hydrograph does not fit its field in the deck",
                    "Error", MsgIcon::Critical);
      return true;
    }
    out += h.text;
    bool end = false;
    while (!cur.empty() && !end) end = NextDeckLine(cur) == "ENDTABLE";
    if (!end) return error("Invalid Input File Format");
  }
  while (!cur.empty()) {
    const std::string line = NextDeckLine(cur);
    if (line.empty()) break;
    // An LHS group can still be present here when it has no rows. It is cut off and the closing
    // cards are put in its place; without such a group the template's own ending is copied.
    if (line.compare(0, 3, "LHS") == 0) {
      out += "ENDJOB\r\nENDRUN\r\n";
      break;
    }
    out += line + kCrLf;
  }
  SaveTextToFile(out, SampledDeckPath(prefix, 0));
  return false;
}

}  // namespace

// The number counts from 0: prefix "run/dam1" with 2 gives "run/dam1_2.D2D".
std::string SampledDeckPath(const std::string& deckPrefix, int k) {
  return deckPrefix + "_" + std::to_string(k) + ".D2D";
}

// Takes the samples in order, one line for each instance, and saves a deck for each that can be
// built. True means the build stopped, either by request or because the template failed.
bool WriteSampledDecks(SamplingPlan& plan, const std::string& deckPrefix, bool hasSamplingGroup,
                       bool hydrographChecked, bool withHydrograph, int s, deck::UiPort& ui,
                       const std::function<bool()>& stopped) {
  (void)s;
  if (!hasSamplingGroup) return WriteUnsampledDeck(plan, deckPrefix, hydrographChecked, ui);
  const int count = std::min(WholeInstanceCount(plan.InstanceCount).value_or(0), kMaxInstances);
  std::string deckText;
  // The instances without a deck, said in one message once all are written (or the build
  // stops), not one message for each.
  std::vector<std::string> skipped;
  const auto saySkipped = [&] {
    if (!skipped.empty()) ui.MessageBox(SkippedInstancesText(skipped), "Error", MsgIcon::Critical);
  };
  for (int k = 0; k < count; ++k) {
    // Asked before each instance, so a request to stop takes effect after at most one more deck.
    if (stopped && stopped()) {
      // None of these decks will run: none stays behind.
      for (int j = 0; j < k; ++j) {
        std::error_code ec;
        fs::remove(SampledDeckPath(deckPrefix, j), ec);
      }
      return true;
    }
    // Each instance takes one line of the samples, also when it writes no deck.
    std::string_view rest = std::string_view(plan.SampleText)
                                .substr(std::min(plan.SampleTextRead, plan.SampleText.size()));
    std::size_t used = 0;
    // This view points into SampleText, which therefore must not change until the writer below is
    // done with it.
    std::string_view sample;
    simc::nextLine(rest, used, sample);
    plan.SampleTextRead += used;

    InstanceWriter writer(plan, sample, withHydrograph, hydrographChecked, ui);
    const auto r = writer.Build(deckText, k);
    // Reasons gathered so far are shown before leaving. Decks already saved for earlier instances
    // stay on disk, unlike after a stop.
    if (r == InstanceWriter::Result::Failed) {
      saySkipped();
      return true;
    }
    if (r == InstanceWriter::Result::Skipped) skipped.push_back(writer.SkipReason());
    if (r == InstanceWriter::Result::Written)
      SaveTextToFile(deckText, SampledDeckPath(deckPrefix, k));
  }
  saySkipped();
  return false;
}

// Runs the whole sequence for spillway i, counted from 1, while the project's records count from
// 0. An ordinary failure has already shown its message and returns with an empty error text; an
// exception comes back as text for the caller to show.
DeckSampling SampleSpillwayDeck(const deck::Project& p, int i, const DeckSamplingPaths& paths,
                                const Launcher& launch, deck::UiPort& ui) {
  DeckSampling result;
  const std::string deckFile = deck::SpillwayDeckPath(paths.controlFile, i - 1);
  std::error_code ec;
  // A spillway without a deck file is not an error: the untouched result is returned.
  if (!fs::is_regular_file(deckFile, ec)) return result;
  const int s = i - 1;
  std::string name = deck::FileNameOf(paths.controlFile);
  // The name is cut at its first dot and the spillway's number added: "dam.ctl" with spillway 2
  // gives "dam2". Sampler files and decks carry this name, which keeps those of several spillways
  // apart.
  name = name.substr(0, name.find('.')) + std::to_string(i);
  const std::string dir = deck::ValidFolderOrDefault(paths.controlFile, ui);
  const std::string prefix = JoinPath(paths.runFolder, name);

  try {
    SamplingPlan plan = PlanFromProject(p, s);
    if (!LoadControlText(plan, deckFile)) throw std::runtime_error("cannot read " + deckFile);
    ScanHydrographCard(plan, plan.SamplingDeckText);
    const bool group = HasLhsData(plan.SamplingDeckText);
    bool withHydrograph = false, ok = false;
    // Relies on the kinds in the plan, so with an LHS group it may run only after ParseLhsSection.
    // Refused hydrograph data does not end the build: the hydrograph is left out of the sampling
    // and its table is copied from the template.
    auto check = [&] {
      CheckHydrographDistribution(plan, withHydrograph, ok);
      if (!ok) {
        ui.MessageBox("Invalid Data for the HydroGraph Probability Distribution", deck::kAppTitle,
                      MsgIcon::None);
        withHydrograph = false;
      }
    };
    if (group) {
      if (ParseLhsSection(plan, s, ui)) return {true, 0, {}};
      withHydrograph = true;
      check();
      if (RunLhsSampler(plan, name, dir, withHydrograph, s, paths.samplerProgram, launch, ui))
        return {true, 0, {}};
      // The sampler can take a while, so a stop request is looked for again before its output is
      // read.
      if (paths.stopped && paths.stopped()) return {true, 0, {}};
      if (ReadLhsSamples(plan, name, dir, ui)) return {true, 0, {}};
    } else {
      check();
    }
    if (WriteSampledDecks(plan, prefix, group, ok, withHydrograph, s, ui, paths.stopped))
      return {true, 0, {}};
    // This is the number of instances asked for, not of decks written. A skipped instance still
    // counts and leaves a gap in the numbered files, which the caller has to expect.
    result.instances = group ? WholeInstanceCount(plan.InstanceCount).value_or(0) : 1;
  } catch (const std::exception& e) {
    // A file that cannot be read, written or deleted ends the build; the caller reports it.
    return {true, 0, e.what()};
  }
  return result;
}

}  // namespace orvane::uncertainty
