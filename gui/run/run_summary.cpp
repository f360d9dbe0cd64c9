#include "gui/run/run_summary.h"

#include <algorithm>
#include <filesystem>
#include <vector>

#include "deck/cards.h"
#include "deck/helpers.h"
#include "deck/vbconv.h"
#include "exchange/breach_tables.h"
#include "exchange/listing.h"
#include "exchange/text_input.h"
#include "gui/run/text_files.h"
#include "sim/common/files.h"

namespace orvane::run {

namespace {

// A failure of the scan: the steps still to come are skipped and the file is written from what
// was gathered.
struct ScanFailure {};

// A file of the run named like `path`: the simulators' output stem (the path through the last
// "." of its file name) followed by ext; without such a "." the last three characters of the
// path give way to ext.
std::string WithLastThree(const std::string& path, const char* ext) {
  if (const auto stem = simc::outputStem(path)) return *stem + ext;
  return (path.size() >= 3 ? path.substr(0, path.size() - 3) : std::string()) + ext;
}

double Number(std::string_view text) {
  const auto v = ReadNumber(text);
  if (!v) throw ScanFailure{};
  return *v;
}

std::string Rounded(double value, int decimals) {
  return deck::PlainDecimal(deck::RoundTo(value, static_cast<int16_t>(decimals)));
}

bool Contains(std::string_view text, std::string_view word) {
  return text.find(word) != std::string_view::npos;
}

bool StartsWith(std::string_view text, std::string_view word) {
  return text.substr(0, word.size()) == word;
}

// Positions from..to of the line equal the text (the line must reach them all).
bool At(std::string_view line, std::size_t from, std::string_view text) {
  return line.size() >= from - 1 + text.size() && line.substr(from - 1, text.size()) == text;
}

class SummaryScan {
 public:
  SummaryScan(const std::vector<std::string>& lines, RunSummaryEntries& e) : lines_(lines), e_(e) {}

  // Steps 2 to 4 over the listing; throws ScanFailure.
  void Run() {
    while (next_ < lines_.size()) {
      line_ = &lines_[next_++];
      const std::string& line = *line_;
      std::string key;
      if (line.size() > 1) {
        key = line.substr(0, 11);
        if (Contains(line, "ERROR") || Contains(line, "Error")) ++errors_;
        if (Contains(line, "WARNING") || Contains(line, "Warning")) ++warnings_;
        if (errors_ > 32767 || warnings_ > 32767) throw ScanFailure{};
      }
      CardRules(key);
      TextRules();
    }
    // Step 3. An entry 6 of "N/A" (a crest profile without rows) gives no depth over the crest,
    // yet the spillway peaks are still taken.
    if (!Trim(e_[11]).empty() && !Trim(e_[6]).empty()) {
      if (e_[6] != "N/A") e_[18] = Rounded(Number(e_[11]) - Number(e_[6]), 2);
      for (int n = 1; n <= 3; ++n)
        e_[13 + n] = spillway_[n - 1] ? Rounded(routeMax_[3 + n], 2) : "N/A";
    }
    e_[39] = std::to_string(errors_);
    e_[40] = std::to_string(warnings_);
  }

  double unitDischargeMax = 0;

 private:
  // The card columns of the current line: the listing repeats a card behind one blank.
  std::string Card(std::size_t from, std::size_t to) const {
    return std::string(deck::Columns(*line_, from + 1, to + 1));
  }
  bool Reaches(std::size_t cardColumn) const { return line_->size() >= cardColumn + 1; }
  std::string CardTrim(std::size_t from, std::size_t to) const { return Trim(Card(from, to)); }

  // Reads the next line; the end of the listing is a failure.
  void Consume() {
    if (next_ >= lines_.size()) throw ScanFailure{};
    line_ = &lines_[next_++];
  }
  bool HasMore() const { return next_ < lines_.size(); }
  std::string_view Trimmed() const { return TrimView(*line_); }

  void ConsumeToEndTable() {
    do Consume();
    while (Trimmed() != "ENDTABLE");
  }

  int SpillwayNumber() const {
    const auto v = ReadNumber(Card(11, 11));
    if (!v || (*v != 1 && *v != 2 && *v != 3)) throw ScanFailure{};
    return static_cast<int>(*v);
  }

  void CardRules(const std::string& key) {
    // R1
    if (Contains(key, "ORVANE") && e_[1].empty() && Reaches(21)) e_[1] = CardTrim(21, 70);
    // R2
    if (Contains(key, "OPTION") && Reaches(21) && Card(21, 26) == "RIPRAP") riprap_ = true;
    // R3
    if (Contains(key, "HCMODEL") && Reaches(11)) {
      const char model = (*line_)[11];
      auto take = [&](int entry, std::size_t from) {
        if (Reaches(from)) e_[entry] = CardTrim(from, from + 9);
      };
      if (model == '1') {
        e_[30] = "Tessar/Halvik";
        take(32, 31);
        take(34, 51);
        take(35, 61);
      } else if (model == '2') {
        e_[30] = "Halvik/Rovanek";
        take(31, 21);
        take(32, 31);
        take(33, 41);
        take(34, 51);
      }
    }
    // R4
    if (Contains(key, "DWNSTREAM")) {
      auto take = [&](int entry, std::size_t from) {
        if (Reaches(from)) e_[entry] = CardTrim(from, from + 9);
      };
      if (riprap_) {
        take(24, 31);
      } else {
        take(21, 21);
        take(22, 31);
        take(23, 41);
      }
    }
    // R5
    if (Contains(key, "HYD") && e_[8].empty()) {
      if (Reaches(11)) e_[8] = CardTrim(11, 20);
      double peak = 0;
      for (Consume(); Trimmed() != "ENDTABLE"; Consume()) {
        for (std::size_t c = 21; c <= 61; c += 10) {
          const std::string_view f = TrimView(deck::Columns(*line_, c + 1, c + 10));
          if (!f.empty()) peak = std::max(peak, Number(f));
        }
      }
      e_[9] = Rounded(peak, 1);
    }
    // R6
    if (Contains(key, "STROUTE") && e_[10].empty() && Reaches(11)) e_[10] = CardTrim(11, 20);
    // R7
    if (Contains(key, "STRUCTURE")) ConsumeToEndTable();
    // R8
    if (Contains(key, "CRESTPRFL") && e_[6].empty()) {
      e_[6] = "N/A";
      double first = 0, last = 0, lowest = 0;
      Consume();
      if (Trimmed() != "ENDTABLE") {
        if (Reaches(21)) {
          first = last = Number(Card(11, 20));
          lowest = Number(Card(21, 30));
          e_[6] = Rounded(lowest, 2);
        }
        for (Consume(); Trimmed() != "ENDTABLE"; Consume()) {
          if (!Reaches(21)) continue;
          last = Number(Card(11, 20));
          lowest = std::min(lowest, Number(Card(21, 30)));
        }
      }
      if (e_[6] != "N/A") {
        e_[6] = Rounded(lowest, 2);
        if (e_[6].find('.') == std::string::npos) e_[6] += ".0";
      }
      e_[7] = deck::PlainDecimal(last - first).substr(0, 10);
    }
    // R9
    if (Contains(key, "PSpINLET") && Reaches(31)) {
      Number(Card(31, 40));
      e_[2] = CardTrim(31, 40);
    }
    // R10
    if (Contains(key, "ASSURFACE")) {
      const int n = SpillwayNumber();
      spillway_[n - 1] = true;
      double highest = 0;
      for (Consume(); Trimmed() != "ENDTABLE"; Consume())
        if (Reaches(21)) highest = std::max(highest, Number(Card(21, 30)));
      e_[n + 2] = deck::PlainDecimal(highest);
    }
    // R11
    if (Contains(key, "ASRATING")) {
      const int n = SpillwayNumber();
      spillway_[n - 1] = true;
      for (Consume(); Trimmed() != "ENDTABLE"; Consume()) {
        if (!Reaches(21) || Number(Card(21, 30)) != 0) continue;
        Number(Card(11, 20));
        e_[n + 2] = CardTrim(11, 20);
      }
    }
  }

  void TextRules() {
    // R12
    if (StartsWith(*line_, "Outflow peaked at") && e_[12].empty()) {
      const std::string& l = *line_;
      const std::size_t with = l.find("with");
      if (with != std::string::npos) {
        const std::size_t p = with + 4;
        const std::size_t cfs = l.find("cfs");
        if (cfs != std::string::npos && cfs > p) e_[12] = Trim(l.substr(p, cfs - p));
      }
      if (l.size() < 16) throw ScanFailure{};
      e_[11] = Trim(l.substr(l.size() - 16, 10));
      Number(e_[11]);
    }
    // R13
    if (StartsWith(*line_, "Maximum pool elevation was")) {
      const std::size_t f = line_->find("feet");
      if (f != std::string::npos && f + 1 > 27) e_[11] = Trim(line_->substr(26, f - 26));
    }
    // R14
    if (Trimmed() == "Hydrograph Routing") {
      const exchange::RoutingTable table = exchange::ReadRoutingTable(lines_, next_ - 1);
      routeMax_[3] = routeMax_[7] = 0;
      for (const std::string& row : table.rows) {
        for (int f = 3; f <= 7; ++f) {
          const std::string_view t = TrimView(deck::Columns(row, 10 * f - 9, 10 * f));
          if (!t.empty()) routeMax_[f] = std::max(routeMax_[f], Number(t));
        }
      }
      // On at the line that ends the table; a listing that ends inside the table is cut short.
      next_ = table.end;
      Consume();
      e_[13] = Rounded(routeMax_[3], 1);
      e_[17] = routeMax_[7] == 0 ? "0.0" : Rounded(routeMax_[7], 1);
    }
    // R15
    if (At(*line_, 20, "Stress on Vegetated Embankment Slope")) {
      for (int i = 0; i < 4; ++i) Consume();
      while (!Trimmed().empty() && HasMore()) {
        auto keep = [&](double& max, std::size_t from, std::size_t to) {
          const std::string t = Trim(deck::Columns(*line_, from, to));
          if (!t.empty()) max = std::max(max, Number(t));
        };
        keep(unitDischargeMax, 13, 24);
        keep(grossMax_, 25, 36);
        keep(grossPctMax_, 37, 48);
        keep(effectivePctMax_, 74, 85);
        Consume();
      }
      e_[20] = Rounded(unitDischargeMax, 1);
      e_[25] = Rounded(grossMax_, 2);
      e_[26] = Rounded(grossPctMax_, 1);
      e_[27] = Rounded(effectivePctMax_, 2);
    }
    // R16
    if (At(*line_, 10, "Flow on Riprapped Embankment Slope")) {
      for (int i = 0; i < 4; ++i) Consume();
      while (!Trimmed().empty()) {
        unitDischargeMax = std::max(unitDischargeMax, Number(deck::Columns(*line_, 13, 30)));
        riprapPctMax_ = std::max(riprapPctMax_, Number(deck::Columns(*line_, 31, 50)));
        Consume();
      }
      e_[20] = Rounded(unitDischargeMax, 1);
      e_[28] = deck::PlainDecimal(riprapPctMax_).substr(0, 10);
    }
    // R17 to R21
    if (At(*line_, 1, "Total duration of flow over top of dam:"))
      e_[19] = Trim(deck::Columns(*line_, 40, 49));
    if (At(*line_, 1, "Embankment slope stress or discharge exceeded 100% of allowable at"))
      e_[29] = Trim(deck::Columns(*line_, 67, 76));
    if (At(*line_, 1, "Embankment breach initiated at"))
      e_[36] = Trim(deck::Columns(*line_, 32, 41));
    if (At(*line_, 1, "Embankment breach completed at"))
      e_[37] = Trim(deck::Columns(*line_, 32, 41));
    if (At(*line_, 1, "Final breach width was")) e_[38] = Trim(deck::Columns(*line_, 24, 31));
  }

  const std::vector<std::string>& lines_;
  RunSummaryEntries& e_;
  std::size_t next_ = 0;
  const std::string* line_ = nullptr;
  int errors_ = 0, warnings_ = 0;
  bool riprap_ = false;
  bool spillway_[3] = {false, false, false};
  double routeMax_[8] = {0, 0, 0, 0, 0, 0, 0, 0};
  double grossMax_ = 0, grossPctMax_ = 0, effectivePctMax_ = 0, riprapPctMax_ = 0;
};

// Step 5: the largest unit discharge of the breach erosion details (positions 61-72 of its
// rows).
void ScanBreachErosion(const std::string& path, double& unitDischargeMax, std::string& entry20) {
  std::error_code ec;
  if (!std::filesystem::is_regular_file(path, ec)) return;
  const std::optional<std::vector<std::string>> lines = exchange::ReadTextLines(path);
  if (!lines) return;
  for (const std::string& row : exchange::BreachTableBody(*lines)) {
    const std::string t = Trim(deck::Columns(row, 61, 72));
    if (t.empty()) continue;
    const auto v = ReadNumber(t);
    if (!v) return;
    unitDischargeMax = std::max(unitDischargeMax, *v);
  }
  entry20 = Rounded(unitDischargeMax, 1);
}

}  // namespace

std::string DamSummaryFile(const std::string& path) {
  return WithLastThree(path, "DIS");
}

bool BuildRunSummary(RunContext& ctx, const std::string& path, std::string* error,
                     bool* listingRead) {
  RunSummaryEntries& e = ctx.RunSummary;
  e = RunSummaryEntries{};
  if (listingRead) *listingRead = false;
  if (path.empty()) return true;
  const std::optional<std::vector<std::string>> file =
      exchange::ReadTextLines(FindFileAnyCase(WithLastThree(path, "OUT")));
  const bool read = file.has_value();
  const std::vector<std::string> listing = file.value_or(std::vector<std::string>{});
  if (listingRead) *listingRead = read;
  if (read) {
    SummaryScan scan(listing, e);
    bool scanned = true;
    try {
      scan.Run();
    } catch (const ScanFailure&) {
      scanned = false;
    }
    if (scanned)
      ScanBreachErosion(FindFileAnyCase(WithLastThree(path, "BRE")), scan.unitDischargeMax, e[20]);
  }
  std::string text;
  for (int i = 1; i <= kRunSummaryEntries; ++i) {
    text += Trim(e[i]).empty() ? std::string("N/A") : e[i].substr(0, 10);
    text += "\r\n";
  }
  return WriteFileAtomically(DamSummaryFile(path), text, error, /*sync=*/false);
}

}  // namespace orvane::run
