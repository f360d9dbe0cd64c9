// End-to-end tests of OrvaneVettor: the program is run on control files written to a scratch
// folder and its report is read back.
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <iterator>
#include <map>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "sim/checker/checker.h"
#include "testsupport/testsupport.h"

namespace {

namespace fs = std::filesystem;
using Deck = std::vector<std::string>;

const fs::path kFixtures = fs::path(ORVANE_SOURCE_DIR) / "sim/checker/tests/fixtures";
const fs::path kProgram = fs::path(ORVANE_BIN_DIR) / "OrvaneVettor";

using orvane::testing::ReadFile;
using orvane::testing::ReadLines;
using orvane::testing::WriteFile;

void writeDeck(const fs::path& path, const Deck& deck) {
  std::string text;
  for (const auto& line : deck) text += line + "\r\n";
  WriteFile(path, text);
}

// A fresh scratch folder per test, with an empty folder "cwd" to run the program in.
class Scratch {
 public:
  Scratch() { fs::create_directories(dir_ / "cwd"); }
  const fs::path& root() const { return dir_.path(); }

 private:
  orvane::testing::TempDir dir_{"orvane-vettor"};
};

struct RunResult {
  int status = -1;
  std::string console;
};

// Runs OrvaneVettor with the arguments, in the folder cwd, capturing its console output.
RunResult runOrvaneVettor(const std::vector<std::string>& args, const fs::path& cwd) {
  const auto run = orvane::testing::RunProgram(kProgram, args, cwd);
  return {run.status, run.output};
}

// Checks the deck as a file NAME.OVC and returns the report lines of NAME.ERR.
Deck checkFile(const Scratch& scratch, const Deck& deck) {
  const fs::path path = scratch.root() / "deck.OVC";
  writeDeck(path, deck);
  const RunResult run = runOrvaneVettor({path.string()}, scratch.root() / "cwd");
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.console, "");
  EXPECT_TRUE(fs::exists(scratch.root() / "deck.ERR"));
  return ReadLines(scratch.root() / "deck.ERR");
}

// Whether the report holds the line after its heading; the failure shows the report.
::testing::AssertionResult reportHas(const Deck& report, const std::string& line) {
  if (!report.empty() && std::find(report.begin() + 1, report.end(), line) != report.end())
    return ::testing::AssertionSuccess();
  std::string text;
  for (const auto& l : report) text += l + "\n";
  return ::testing::AssertionFailure() << "no line \"" << line << "\" in the report:\n" << text;
}

// --- building cards and expected report lines ---------------------------------------------

std::string fit(std::string text, std::size_t width) {
  text.resize(width, ' ');
  return text;
}

// A card: the word in columns 1-10, then ten-column fields.
std::string card(const std::string& word, const std::vector<std::string>& fields = {}) {
  std::string s = fit(word, 10);
  for (const auto& f : fields) s += fit(f, 10);
  return s;
}
// A table row with its values from column 11 (STRUCTURE rows: from column 21).
std::string row(const std::vector<std::string>& values) {
  return card("", values);
}
std::string srow(const std::vector<std::string>& values) {
  return fit("", 20) + card("", values).substr(10);
}

std::string counts(int errors, int warnings) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%5d%5d", errors, warnings);
  return buf;
}

// A finding line: kind, category, tab, row, slot, message, values with two decimals.
std::string L(char kind, int cat, int tab, int rowNo, int slot, int msg,
              std::initializer_list<float> values = {}) {
  char buf[128];
  std::snprintf(buf, sizeof buf, "%c%5d%5d%5d%5d%5d", kind, cat, tab, rowNo, slot, msg);
  std::string s = buf;
  for (float v : values) {
    std::snprintf(buf, sizeof buf, "%10.2f", static_cast<double>(v));
    s += buf;
  }
  return s;
}

// --- editing a deck ----------------------------------------------------------------------

// Index of the first line starting with prefix, searching after the first line starting with
// `after` (from the top when empty). Throws when there is none, so a stale anchor fails loudly.
std::size_t at(const Deck& d, std::string_view prefix, std::string_view after = {}) {
  std::size_t i = 0;
  if (!after.empty()) i = at(d, after) + 1;
  for (; i < d.size(); ++i) {
    if (d[i].starts_with(prefix)) return i;
  }
  throw std::runtime_error("no card starting with \"" + std::string(prefix) + "\"");
}
void set(Deck& d, std::string_view prefix, const std::string& line, std::string_view after = {}) {
  d[at(d, prefix, after)] = line;
}
void insertBefore(Deck& d, std::string_view prefix, const Deck& lines) {
  const auto i = at(d, prefix);
  d.insert(d.begin() + static_cast<long>(i), lines.begin(), lines.end());
}
void insertAfter(Deck& d, std::string_view prefix, const Deck& lines, std::string_view after = {}) {
  const auto i = at(d, prefix, after);
  d.insert(d.begin() + static_cast<long>(i) + 1, lines.begin(), lines.end());
}
void eraseCard(Deck& d, std::string_view prefix, std::string_view after = {}) {
  d.erase(d.begin() + static_cast<long>(at(d, prefix, after)));
}
// Replaces the rows of the table whose header starts with `header`.
void setRows(Deck& d, std::string_view header, const Deck& rows) {
  const auto h = at(d, header);
  const auto end = at(d, "ENDTABLE", header);
  d.erase(d.begin() + static_cast<long>(h) + 1, d.begin() + static_cast<long>(end));
  d.insert(d.begin() + static_cast<long>(h) + 1, rows.begin(), rows.end());
}
// Removes a whole table: header, rows and ENDTABLE.
void eraseTable(Deck& d, std::string_view header) {
  const auto h = at(d, header);
  const auto end = at(d, "ENDTABLE", header);
  d.erase(d.begin() + static_cast<long>(h), d.begin() + static_cast<long>(end) + 1);
}

Deck fixture(const std::string& name) {
  return ReadLines(kFixtures / (name + ".OVC"));
}

// A structure table from the valley floor `base` up in 5-ft steps, with principal-spillway
// discharges in columns 31-40 starting at firstQ.
Deck structureWithDischarges(float base, float firstQ) {
  const float stor[] = {0, 10, 58, 180, 290, 375, 630, 985, 1440, 2010, 2700, 3520};
  Deck rows;
  for (int k = 0; k < 12; ++k) {
    rows.push_back(srow({std::to_string(base + 5.0f * k), std::to_string(firstQ + 40.0f * k),
                         std::to_string(stor[k]), std::to_string(10.0f * k + 5)}));
  }
  return rows;
}

}  // namespace

// ---------------------------------------------------------------------------------------------

TEST(Vettor, CleanDecksGiveAnEmptyReport) {
  for (const char* name : {"clean-hood", "clean-twostage"}) {
    SCOPED_TRACE(name);
    Scratch scratch;
    const fs::path path = scratch.root() / (std::string(name) + ".OVC");
    fs::copy_file(kFixtures / (std::string(name) + ".OVC"), path);
    const RunResult run = runOrvaneVettor({path.string()}, scratch.root() / "cwd");
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.console, "");
    EXPECT_EQ(ReadFile(scratch.root() / (std::string(name) + ".ERR")), "    0    0\r\n");
    EXPECT_TRUE(fs::is_empty(scratch.root() / "cwd"));
  }
}

TEST(Vettor, NoArgumentPrintsTheErrorLine) {
  Scratch scratch;
  const RunResult run = runOrvaneVettor({}, scratch.root() / "cwd");
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.console, " Error opening file.  Check spelling.\n");
  EXPECT_TRUE(fs::is_empty(scratch.root() / "cwd"));
}

TEST(Vettor, EmptyFileReportsAllSixEssentialRecordsMissing) {
  Scratch scratch;
  WriteFile(scratch.root() / "empty.OVC", "");
  const RunResult run =
      runOrvaneVettor({(scratch.root() / "empty.OVC").string()}, scratch.root() / "cwd");
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(ReadFile(scratch.root() / "empty.ERR"),
            "    6\r\n"
            "F    3    0    0    1   32      0.00      0.00\r\n"
            "F    3    0    0    2   32      0.00      0.00\r\n"
            "F    3    0    0    3   32      0.00      0.00\r\n"
            "F    3    0    0    4   32      0.00      0.00\r\n"
            "F    2    0    0    5   32      0.00      0.00\r\n"
            "F    4    0    0    6   32      0.00      0.00\r\n");
}

// More findings than a 16-bit count holds, in a deck within the card limit: the heading counts
// 32767 (the graphical program reads the counts as 16-bit numbers and cannot read a larger
// one), and every finding still has its line.
TEST(Vettor, CountsBeyond32767AreWrittenAs32767) {
  Scratch scratch;
  Deck d = fixture("clean-hood");
  // 11100 structure rows whose elevation, storage and area all fall: three errors of message 23
  // on every row after the first, 33297 in all.
  Deck rows;
  for (int k = 0; k < 11100; ++k) {
    const std::string fall = std::to_string(40000 - 3 * k) + ".0";
    rows.push_back(srow({std::to_string(30000 - 2 * k) + ".0", "", fall, fall}));
  }
  setRows(d, "STRUCTURE", rows);
  ASSERT_LT(d.size(), 32767u);
  const Deck report = checkFile(scratch, d);
  ASSERT_FALSE(report.empty());
  EXPECT_EQ(report[0].substr(0, 5), "32767");
  EXPECT_GE(report.size(), 1u + 33297u);
  EXPECT_TRUE(reportHas(report, L('F', 4, 0, 2, 1, 23, {29998.0f, 30000.0f})));
  EXPECT_TRUE(reportHas(report, L('F', 4, 0, 11100, 4, 23, {6703.0f, 6706.0f})));
}

// A full disk (a file-size limit the report outgrows): status 2, the console says so and the
// earlier report stays as it was.
TEST(Vettor, FullDiskKeepsTheEarlierReport) {
  Scratch scratch;
  WriteFile(scratch.root() / "empty.OVC", "");
  WriteFile(scratch.root() / "empty.ERR", "earlier\r\n");
  RunResult run;
  {
    const orvane::testing::ScopedFileSizeLimit limit(100);
    run = runOrvaneVettor({(scratch.root() / "empty.OVC").string()}, scratch.root() / "cwd");
  }
  EXPECT_EQ(run.status, 2);
  EXPECT_EQ(run.console.rfind(" Error--cannot write file ", 0), 0u) << run.console;
  EXPECT_EQ(ReadFile(scratch.root() / "empty.ERR"), "earlier\r\n");
  EXPECT_TRUE(orvane::testing::TemporariesIn(scratch.root()).empty());
}

// The report sits beside the control file, named from the last "." of the file name.
TEST(Vettor, ReportNameAndRefusedPaths) {
  Scratch scratch;
  const Deck clean = fixture("clean-hood");
  const fs::path cwd = scratch.root() / "cwd";

  // A "." in a folder name never makes the stem: the file name has none, so it is refused.
  fs::create_directories(scratch.root() / "dam.old");
  writeDeck(scratch.root() / "dam.old" / "case", clean);
  RunResult run = runOrvaneVettor({(scratch.root() / "dam.old" / "case").string()}, cwd);
  EXPECT_EQ(run.console, " Error opening file.  Check spelling.\n");
  EXPECT_FALSE(fs::exists(scratch.root() / "dam.ERR"));
  EXPECT_EQ(
      std::distance(fs::directory_iterator(scratch.root() / "dam.old"), fs::directory_iterator()),
      1);

  // Several points: the last one counts.
  writeDeck(scratch.root() / "a.b.OVC", clean);
  run = runOrvaneVettor({(scratch.root() / "a.b.OVC").string()}, cwd);
  EXPECT_EQ(run.console, "");
  EXPECT_EQ(ReadFile(scratch.root() / "a.b.ERR"), "    0    0\r\n");

  // A relative path is taken from the current folder.
  run = runOrvaneVettor({"../a.b.OVC"}, cwd);
  EXPECT_EQ(run.console, "");
  EXPECT_TRUE(fs::is_empty(cwd));

  // A control file named like its own report is never overwritten.
  writeDeck(scratch.root() / "deck.ERR", clean);
  const std::string before = ReadFile(scratch.root() / "deck.ERR");
  run = runOrvaneVettor({(scratch.root() / "deck.ERR").string()}, cwd);
  EXPECT_EQ(run.status, 1);
  EXPECT_NE(run.console, "");
  EXPECT_EQ(ReadFile(scratch.root() / "deck.ERR"), before);

  // A link planted under a temporary-like name that points at the control file is never written
  // through: the report gets a temporary of its own.
  writeDeck(scratch.root() / "linked.OVC", clean);
  fs::create_symlink(scratch.root() / "linked.OVC", scratch.root() / "linked.ERR.tmp");
  run = runOrvaneVettor({(scratch.root() / "linked.OVC").string()}, cwd);
  EXPECT_EQ(ReadLines(scratch.root() / "linked.OVC"), clean);
  EXPECT_EQ(ReadFile(scratch.root() / "linked.ERR"), "    0    0\r\n");

  // Missing file and a folder: refused.
  run = runOrvaneVettor({(scratch.root() / "none.OVC").string()}, cwd);
  EXPECT_EQ(run.console, " Error opening file.  Check spelling.\n");
  fs::create_directories(scratch.root() / "folder.OVC");
  run = runOrvaneVettor({(scratch.root() / "folder.OVC").string()}, cwd);
  EXPECT_EQ(run.console, " Error opening file.  Check spelling.\n");
  EXPECT_FALSE(fs::exists(scratch.root() / "folder.ERR"));

  // A path longer than 256 characters is used whole.
  fs::path deep = scratch.root();
  for (int k = 0; k < 6; ++k) deep /= std::string(50, char('a' + k));
  fs::create_directories(deep);
  ASSERT_GT(deep.string().size(), 300u);
  writeDeck(deep / "long.OVC", clean);
  run = runOrvaneVettor({(deep / "long.OVC").string()}, cwd);
  EXPECT_EQ(run.console, "");
  EXPECT_EQ(ReadFile(deep / "long.ERR"), "    0    0\r\n");

  // An old, longer report is replaced whole.
  WriteFile(scratch.root() / "a.b.ERR", std::string(500, 'x'));
  runOrvaneVettor({(scratch.root() / "a.b.OVC").string()}, cwd);
  EXPECT_EQ(ReadFile(scratch.root() / "a.b.ERR"), "    0    0\r\n");
}

// ---------------------------------------------------------------------------------------------
// One deck per rule, derived from a clean deck by one mutation.

namespace {

struct Mutation {
  const char* name;
  const char* base;
  std::function<void(Deck&)> edit;
  Deck report;
};

const std::string kDetailed = card("OPTION", {"DETAILED", "EARTH"});
const Deck kTemplate = {card("TEMPLATE"),
                        row({"0.0", "862.0", "3.0"}),
                        row({"10.0", "866.0", "5.0"}),
                        row({"20.0", "866.0", "5.0"}),
                        row({"30.0", "862.0"}),
                        "ENDTABLE"};

// The two-stage deck's PSpDATA, PSpINLET and PSpCOEFFS cards with changed fields.
std::string pspdata(const std::string& count, const std::string& length, const std::string& p3,
                    const std::string& p4, const std::string& n, const std::string& riser,
                    const std::string& outlet, const std::string& type) {
  return card("PSpDATA") + fit(count, 5) + fit(length, 5) + fit(p3, 10) + fit(p4, 10) + fit(n, 10) +
         fit(riser, 10) + fit(outlet, 10) + type;
}
std::string pspdataT(const std::string& p3 = "30", const std::string& p4 = "",
                     const std::string& n = "0.013", const std::string& riser = "833.0",
                     const std::string& outlet = "822.5", const std::string& type = "TC") {
  return pspdata("1", "180", p3, p4, n, riser, outlet, type);
}
std::string pspinletT(const std::string& i3 = "845.0", const std::string& i4 = "836.0",
                      const std::string& i5 = "1.0") {
  return card("PSpINLET", {"0.5", "12.0", i3, i4, i5, "2.0"});
}
std::string pspcoeffsT(const std::string& c2 = "2.0", const std::string& c3 = "3.1",
                       const std::string& c4 = "0.6", const std::string& c5 = "3.1",
                       const std::string& c6 = "0.0") {
  return card("PSpCOEFFS", {"0.6", c2, c3, c4, c5, c6});
}
std::string psphoodH(const std::string& h1 = "40.0", const std::string& h3 = "834.0",
                     const std::string& h4 = "821.0", const std::string& h5 = "1.0",
                     const std::string& h6 = "0.9", const std::string& shape = "B") {
  return card("PSpHOOD", {h1, "170.0", h3, h4, h5, h6}) + shape;
}
std::string hcmodel2(const std::string& m2 = "115.0", const std::string& m3 = "1.5",
                     const std::string& m4 = "600.0", const std::string& m5 = "0.15") {
  return card("HCMODEL", {"2", m2, m3, m4, m5});
}
std::string dwnstreamH(const std::string& f1 = "2.5", const std::string& f2 = "5.0",
                       const std::string& f3 = "0.8", const std::string& f4 = "1",
                       const std::string& f5 = "20", const std::string& f6 = "0.02") {
  return card("DWNSTREAM", {f1, f2, f3, f4, f5, f6});
}
std::string optionT(const std::string& level, const std::string& unit,
                    const std::string& nops = "") {
  return card("OPTION", {"COEFF", "RIPRAP", nops, "DRAWDOWN", level, unit}) + "240";
}

const std::vector<Mutation>& mutations() {
  static const std::vector<Mutation> cases = {
      // --- control words and the card pass
      {"LowerCaseAndIndentedWordsAreRecognised", "clean-hood",
       [](Deck& d) {
         d[at(d, "HYD")].replace(0, 10, "  hyd     ");
         d[at(d, "STRUCTURE")].replace(0, 10, "STRUCT    ");
         d[at(d, "TAILWATER")] = "TAILW";
       },
       {counts(0, 0)}},
      {"CommentsBlankCardsAndPassiveWordsAreAccepted", "clean-hood",
       [](Deck& d) {
         insertAfter(d, "ENDTABLE", {"", "*    text from column 6", "COMMENT   dam raised 1998",
                                     "INTER", "ENDTABLE"},
                     "STRUCTURE");
       },
       {counts(0, 0)}},
      {"UnknownWordStopsThePass", "clean-hood",
       [](Deck& d) {
         insertAfter(d, "HCMODEL", {"HYDROGRAPH"});
         set(d, "DAMCREST", card("DAMCREST", {"16.0", "0.5", "0.0"}));  // never reached
       },
       {counts(1, 0), L('F', 12, 0, 0, 1, 1)}},
      {"StarNeedsFourBlanks", "clean-hood",
       [](Deck& d) { insertAfter(d, "OPTION", {"*note"}); },
       {counts(1, 0), L('F', 12, 0, 0, 1, 1)}},
      {"CardsAfterLowerCaseEndrunAreNotChecked", "clean-hood",
       [](Deck& d) {
         set(d, "ENDRUN", "endrun");
         d.push_back("VEXA      02/09/2002spillway deck follows");
         d.push_back("ENDRUN");
       },
       {counts(0, 0)}},
      {"SpillwayDecksAfterEndrunAreNotRead", "clean-hood",
       [](Deck& d) {
         d.push_back("VEXA      02/09/2002spillway deck follows");
         d.push_back("ENDRUN");
       },
       {counts(0, 0)}},
      // --- ORVANE
      {"WrongProgramDate", "clean-hood",
       [](Deck& d) { d[0].replace(10, 10, "02/09/2002"); }, {counts(1, 0), L('F', 12, 0, 0, 1, 2)}},
      {"HeaderNotFirst", "clean-hood", [](Deck& d) { insertBefore(d, "ORVANE", {"*"}); },
       {counts(0, 1), L('W', 12, 0, 0, 1, 65)}},
      {"LastFindingInASlotWins", "clean-hood",
       [](Deck& d) {
         d[0].replace(10, 10, "01/01/1999");
         insertBefore(d, "ORVANE", {"*"});
       },
       // The replaced warning is neither shown nor counted: the counts are those of the lines.
       {counts(1, 0), L('F', 12, 0, 0, 1, 2)}},
      // --- STRUCTURE
      {"StructureOneRow", "clean-hood",
       [](Deck& d) { setRows(d, "STRUCTURE", {srow({"870.0", "", "3520.0", "178.0"})}); },
       {counts(1, 1), L('F', 4, 0, 2, 1, 38), L('W', 11, 0, 0, 1, 22)}},
      // The warning that the table's top lies below the crest never hides the error of its slot.
      {"StructureOneRowBelowTheCrest", "clean-hood",
       [](Deck& d) { setRows(d, "STRUCTURE", {srow({"840.0", "", "500.0", "50.0"})}); },
       {counts(1, 1), L('F', 4, 0, 2, 1, 38), L('W', 11, 0, 0, 1, 63, {868.0f, 840.0f, 0.0f})}},
      {"StructureWithoutStorageOrArea", "clean-hood",
       [](Deck& d) { setRows(d, "STRUCTURE", {srow({"820.0"}), srow({"870.0"})}); },
       {counts(1, 0), L('F', 4, 0, 3, 1, 40)}},
      {"StructureElevationsMustIncrease", "clean-hood",
       [](Deck& d) { set(d, srow({"830.0"}).substr(0, 25), srow({"824.0", "", "58.0", "14.0"})); },
       {counts(1, 0), L('F', 4, 0, 3, 1, 23, {824.0f, 825.0f})}},
      // The simulator takes the storage column when the last row gives a storage, and then
      // refuses a decrease; otherwise it takes the areas and the storages may fall.
      {"StructureStorageMustIncrease", "clean-hood",
       [](Deck& d) { set(d, srow({"830.0"}).substr(0, 25), srow({"830.0", "", "8.0", "14.0"})); },
       {counts(1, 0), L('F', 4, 0, 3, 3, 23, {8.0f, 10.0f})}},
      {"StructureStorageMayDecreaseWhenTheAreasGiveIt", "clean-hood",
       [](Deck& d) {
         setRows(d, "STRUCTURE",
                 {srow({"820.0", "", "0.0", "5.0"}), srow({"825.0", "", "10.0", "5.5"}),
                  srow({"830.0", "", "8.0", "14.0"}), srow({"870.0", "", "", "178.0"})});
       },
       {counts(0, 0)}},
      {"StructureAreaMustIncrease", "clean-hood",
       [](Deck& d) { set(d, srow({"830.0"}).substr(0, 25), srow({"830.0", "", "58.0", "5.0"})); },
       {counts(1, 0), L('F', 4, 0, 3, 4, 23, {5.0f, 5.5f})}},
      {"StructureNegativeValue", "clean-hood",
       [](Deck& d) { set(d, srow({"825.0"}).substr(0, 25), srow({"825.0", "", "-10.0", "5.5"})); },
       {counts(1, 0), L('F', 4, 0, 2, 3, 39, {-10.0f})}},
      {"StructureFirstDischargeMustBeZero", "clean-hood",
       [](Deck& d) { setRows(d, "STRUCTURE", structureWithDischarges(820.0f, 5.0f)); },
       {counts(1, 0), L('F', 4, 0, 1, 2, 34)}},
      {"ZeroStorageAboveBaseAndTailwater", "clean-hood",
       [](Deck& d) {
         // A tailwater table read before the routing and structure records.
         insertAfter(d, "HCMODEL", {"TAILWATER", row({"819.0", "0.0"}), "ENDTABLE"});
         set(d, "STROUTE", card("STROUTE", {"838.0", "818.0"}) + "FEET");
       },
       {counts(1, 0), L('F', 4, 0, 13, 3, 69, {820.0f, 818.0f, 819.0f})}},
      {"ZeroStorageIsNotComparedWithABlankBase", "clean-hood",
       [](Deck& d) {
         set(d, row({"820.0", "0.0"}), row({"819.0", "0.0"}));
         set(d, "STROUTE", card("STROUTE", {"838.0", ""}) + "FEET");
       },
       {counts(1, 0), L('F', 4, 0, 0, 2, 28)}},  // the blank base alone
      {"ZeroStorageWithTailwaterInTheBuildersOrder", "clean-hood",
       [](Deck& d) {
         // STROUTE, STRUCTURE, then TAILWATER: the test runs once the third has been read and
         // records on the STRUCTURE table as before.
         set(d, row({"820.0", "0.0"}), row({"819.0", "0.0"}));
         set(d, "STROUTE", card("STROUTE", {"838.0", "818.0"}) + "FEET");
       },
       {counts(1, 0), L('F', 4, 0, 13, 3, 69, {820.0f, 818.0f, 819.0f})}},
      // --- HYD
      {"VariableHydrographTimesMustIncrease", "clean-hood",
       [](Deck& d) { set(d, row({"2.0", "410.0"}), row({"0.5", "410.0"})); },
       {counts(1, 0), L('F', 5, 0, 3, 1, 23, {0.5f, 1.0f})}},
      {"ConstantHydrographRowsAreNotChecked", "clean-hood",
       [](Deck& d) {
         d[at(d, "HYD")].replace(40, 2, "0C");
         set(d, row({"2.0", "410.0"}), row({"0.5", "410.0"}));
       },
       {counts(0, 0)}},
      // A table ends where the simulator ends it: at the next card with a control word, whether
      // its ENDTABLE card is typed in lower case or missing.
      {"LowerCaseEndtableEndsTheTable", "clean-hood",
       [](Deck& d) { set(d, "ENDTABLE", "endtable"); }, {counts(0, 0)}},
      {"MissingEndtableEndsTheTableAtTheNextWord", "clean-hood",
       [](Deck& d) {
         for (const char* word : {"HYD", "CRESTPRFL", "STRUCTURE"}) {
           std::size_t e = at(d, word);
           while (d[e].rfind("ENDTABLE", 0) != 0) ++e;
           d.erase(d.begin() + static_cast<long>(e));
         }
       },
       // Each table ends at the next record (the line it names), on its last row.
       {counts(0, 3), "W    5    0   21    1   89        28",
        "W    4    0   12    1   89        42", "W    3    0    6    1   89        52"}},
      // --- ASSURFACE
      {"SurfaceReferenceBlank", "clean-hood",
       [](Deck& d) { d[at(d, "ASSURFACE")][10] = ' '; }, {counts(1, 0), L('F', 9, 0, 0, 1, 33)}},
      {"SurfaceReferenceAboveThree", "clean-hood",
       [](Deck& d) { d[at(d, "ASSURFACE")][10] = '4'; }, {counts(1, 0), L('F', 9, 0, 0, 1, 33)}},
      {"SurfaceSideSlopeMissing", "clean-hood",
       [](Deck& d) { d[at(d, "ASSURFACE")].replace(20, 10, "          "); },
       {counts(1, 0), L('F', 9, 0, 0, 1, 17)}},
      {"StabilityAnalysisNeedsParticleDiameter", "clean-hood",
       [](Deck& d) { d[at(d, "ASSURFACE")].replace(39, 11, "2          "); },
       {counts(1, 0), L('F', 9, 0, 0, 1, 71)}},
      {"StabilityAnalysisNeedsExitStation", "clean-hood",
       [](Deck& d) {
         std::string& c = d[at(d, "ASSURFACE")];
         c[39] = '2';
         c.resize(50);
       },
       {counts(1, 0), L('F', 9, 0, 0, 1, 72)}},
      {"SurfaceStationsMustIncrease", "clean-hood",
       [](Deck& d) {
         set(d, row({"40.0", "855.0"}).substr(0, 30),
             row({"-20.0", "855.0", "5.0", "0.8", "1", "1.0"}));
       },
       {counts(1, 0), L('F', 10, 0, 3, 1, 23, {-20.0f, 0.0f})}},
      {"SurfaceCrestBelowBaseOfDam", "clean-hood",
       [](Deck& d) {
         setRows(d, "ASSURFACE", {row({"0.0", "818.0", "5.0"}), row({"40.0", "818.0", "5.0"}),
                                  row({"120.0", "815.0"})});
       },
       {counts(1, 0), L('F', 10, 0, 4, 1, 4, {818.0f})}},
      // --- STROUTE
      {"RoutingStartBelowBase", "clean-hood",
       [](Deck& d) { set(d, "STROUTE", card("STROUTE", {"815.0", "820.0"}) + "FEET"); },
       {counts(1, 0), L('F', 4, 0, 0, 1, 31, {815.0f, 820.0f})}},
      // A breach run needs the base of the dam; a run without a breach does not.
      {"DamBaseBlankInABreachRun", "clean-hood",
       [](Deck& d) { set(d, "STROUTE", card("STROUTE", {"838.0", ""}) + "FEET"); },
       {counts(1, 0), L('F', 4, 0, 0, 2, 28)}},
      {"DamBaseBlankWithoutABreach", "clean-hood",
       [](Deck& d) {
         set(d, "OPTION", card("OPTION", {"SIMPLE", "EARTH", "", "NOBREACH"}));
         set(d, "STROUTE", card("STROUTE", {"838.0", ""}) + "FEET");
       },
       {counts(0, 0)}},
      // --- ASRATING
      {"RatingReferenceBlank", "clean-hood",
       [](Deck& d) { d[at(d, "ASRATING")][10] = ' '; }, {counts(1, 0), L('F', 11, 0, 0, 1, 33)}},
      {"RatingFirstDischargeNotZero", "clean-hood",
       [](Deck& d) { set(d, row({"857.0", "0.0"}), row({"857.0", "10.0"})); },
       {counts(1, 0), L('F', 11, 0, 1, 2, 64)}},
      {"RatingDischargesMustIncrease", "clean-hood",
       [](Deck& d) { set(d, row({"859.0", "270.0"}), row({"859.0", "80.0"})); },
       {counts(1, 0), L('F', 11, 0, 3, 2, 23, {80.0f, 95.0f})}},
      {"RatingCrestFromFirstRowWhenColumn21HoldsTheAnalysisCode", "clean-hood",
       [](Deck& d) {
         eraseTable(d, "ASSURFACE");
         set(d, "ASRATING", "ASRATING  1WEST     1");
         setRows(d, "ASRATING", {row({"863.0", "0.0"}), row({"865.0", "300.0"})});
       },
       {counts(1, 0), L('F', 10, 0, 0, 1, 8, {862.0f, 863.0f})}},
      {"RatingCrestFromHeader", "clean-hood",
       [](Deck& d) {
         eraseTable(d, "ASSURFACE");
         set(d, "ASRATING", "ASRATING  1WEST     864.0");
       },
       {counts(1, 0), L('F', 10, 0, 0, 1, 8, {862.0f, 864.0f})}},
      {"RatingStartsBelowStructureTable", "clean-hood",
       [](Deck& d) { set(d, row({"857.0", "0.0"}), row({"815.0", "0.0"})); },
       {counts(0, 1), L('W', 11, 0, 0, 1, 22)}},
      {"RatingEndsAboveStructureTable", "clean-hood",
       [](Deck& d) { insertAfter(d, row({"868.0"}).substr(0, 15), {row({"875.0", "4700.0"})}); },
       {counts(0, 1), L('W', 11, 0, 0, 1, 63, {875.0f, 870.0f, 0.0f})}},
      // --- DWNSTREAM
      {"DownstreamSlopeNegative", "clean-hood", [](Deck& d) { set(d, "DWNSTREAM", dwnstreamH("-1.0")); },
       {counts(1, 0), L('F', 3, 0, 0, 1, 19, {-1.0f, 0.0f})}},
      {"DownstreamSlopeFlat", "clean-hood", [](Deck& d) { set(d, "DWNSTREAM", dwnstreamH("25.0")); },
       {counts(0, 1), L('W', 3, 0, 0, 1, 20, {25.0f, 20.0f})}},
      {"DownstreamRoughnessInDoubtfulBand", "clean-hood",
       [](Deck& d) { set(d, "DWNSTREAM", dwnstreamH("2.5", "0.5")); },
       {counts(0, 1), L('W', 3, 0, 0, 2, 21, {0.5f, 0.1f, 2.0f})}},
      {"CoverFactorHigh", "clean-hood",
       [](Deck& d) { set(d, "DWNSTREAM", dwnstreamH("2.5", "5.0", "0.95")); },
       {counts(0, 1), L('W', 3, 0, 0, 3, 20, {0.95f, 0.9f})}},
      {"CoverFactorAboveOne", "clean-hood",
       [](Deck& d) { set(d, "DWNSTREAM", dwnstreamH("2.5", "5.0", "1.2")); },
       {counts(1, 0), L('F', 3, 0, 0, 3, 21, {1.2f, 0.0f, 1.0f})}},
      {"MaintenanceCode", "clean-hood",
       [](Deck& d) { set(d, "DWNSTREAM", dwnstreamH("2.5", "5.0", "0.8", "4")); },
       {counts(1, 0), L('F', 3, 0, 0, 4, 21, {4.0f, 0.0f, 3.0f})}},
      {"PlasticityIndexNegative", "clean-hood",
       [](Deck& d) { set(d, "DWNSTREAM", dwnstreamH("2.5", "5.0", "0.8", "1", "-5")); },
       {counts(0, 1), L('W', 3, 0, 0, 5, 19, {-5.0f, 0.0f})}},
      {"PlasticityIndexHigh", "clean-hood",
       [](Deck& d) { set(d, "DWNSTREAM", dwnstreamH("2.5", "5.0", "0.8", "1", "70")); },
       {counts(0, 1), L('W', 3, 0, 0, 5, 20, {70.0f, 60.0f})}},
      {"ParticleDiameterNegative", "clean-hood",
       [](Deck& d) { set(d, "DWNSTREAM", dwnstreamH("2.5", "5.0", "0.8", "1", "20", "-0.1")); },
       {counts(1, 0), L('F', 3, 0, 0, 6, 19, {-0.1f, 0.0f})}},
      {"ParticleDiameterLarge", "clean-hood",
       [](Deck& d) { set(d, "DWNSTREAM", dwnstreamH("2.5", "5.0", "0.8", "1", "20", "3")); },
       {counts(0, 1), L('W', 3, 0, 0, 6, 20, {3.0f, 2.0f})}},
      {"DownstreamBeforeOptionUsesNoSurface", "clean-hood",
       [](Deck& d) { insertAfter(d, "ORVANE", {dwnstreamH("-1.0", "5.0", "1.2")}); },
       {counts(1, 0), L('F', 3, 0, 0, 1, 19, {-1.0f, 0.0f})}},
      // --- CRESTPRFL
      {"CrestProfileOneRow", "clean-hood",
       [](Deck& d) { setRows(d, "CRESTPRFL", {row({"0.0", "862.0"})}); },
       {counts(1, 0), L('F', 3, 0, 2, 1, 6)}},
      {"CrestStationsMustIncrease", "clean-hood",
       [](Deck& d) { set(d, row({"150.0", "862.0"}), row({"50.0", "862.0"})); },
       {counts(1, 0), L('F', 3, 0, 3, 1, 23, {50.0f, 60.0f})}},
      // --- OPTION
      {"UnknownUpstreamMethod", "clean-hood",
       [](Deck& d) { set(d, "OPTION", card("OPTION", {"SLOPE", "EARTH"})); },
       {counts(1, 0), L('F', 1, 0, 0, 1, 9)}},
      {"UnknownSurface", "clean-hood",
       [](Deck& d) { set(d, "OPTION", card("OPTION", {"SIMPLE", "GRASS"})); },
       {counts(1, 0), L('F', 1, 0, 0, 2, 10)}},
      {"NoBreachNeedsNoHeadcutModel", "clean-hood",
       [](Deck& d) {
         set(d, "OPTION", card("OPTION", {"SIMPLE", "EARTH", "", "NOBREACH"}));
         eraseCard(d, "HCMODEL");
       },
       {counts(0, 0)}},
      {"DrawdownInFeetNeedsALevel", "clean-twostage",
       [](Deck& d) { set(d, "OPTION", optionT("", "FEET")); }, {counts(1, 0), L('F', 1, 0, 0, 5, 66)}},
      {"DrawdownPercentAboveHundred", "clean-twostage",
       [](Deck& d) { set(d, "OPTION", optionT("150", "PERCENT")); },
       {counts(1, 0), L('F', 1, 0, 0, 5, 67)}},
      {"DrawdownFractionIsAPercentage", "clean-twostage",
       [](Deck& d) { set(d, "OPTION", optionT("0.25", "PERCENT")); }, {counts(0, 0)}},
      {"DrawdownLevelNearLowCrest", "clean-twostage",
       // 98.96 percent of the structure table's top, 865 ft, is 856.004 ft: 0.004 ft above the
       // low point of the dam crest.
       [](Deck& d) { set(d, "OPTION", optionT("98.96", "PERCENT")); },
       {counts(0, 1), L('W', 1, 0, 0, 5, 70)}},
      {"DrawdownLevelClearOfLowCrest", "clean-twostage",
       // 98.96 of 865 ft less 0.02 ft.
       [](Deck& d) { set(d, "OPTION", optionT("98.9577", "PERCENT")); },
       {counts(0, 0)}},
      // A hydrograph of constant step with ordinates needs its increment in a drawdown run as in
      // a flood (the simulator stops without one); only an omitted hydrograph takes a default.
      {"DrawdownNeedsTimeIncrement", "clean-twostage",
       [](Deck& d) { d[at(d, "HYD")].replace(20, 10, "          "); },
       {counts(1, 0), L('F', 5, 0, 0, 1, 35)}},
      {"FloodNeedsTimeIncrementAboveZero", "clean-hood",
       [](Deck& d) {
         set(d, "HYD", card("HYD", {"SDH-100YR", "-0.25", "0.0", "0C"}));
         setRows(d, "HYD", {srow({"0.0", "500.0", "900.0", "300.0", "0.0"})});
       },
       {counts(1, 0), L('F', 5, 0, 0, 1, 35)}},
      // A variable step's times come with its ordinates.
      {"VariableStepTakesNoIncrementFinding", "clean-hood",
       [](Deck& d) { d[at(d, "HYD")].replace(20, 10, "0.0       "); }, {counts(0, 0)}},
      {"DrawdownElevationGivenSkipsLevelChecks", "clean-twostage",
       [](Deck& d) { set(d, "OPTION", optionT("850.0", "FEET")); }, {counts(0, 0)}},
      // --- TEMPLATE
      {"TemplateWithDetailedMethodIsClean", "clean-hood",
       [](Deck& d) {
         set(d, "OPTION", kDetailed);
         insertAfter(d, "ENDTABLE", kTemplate, "CRESTPRFL");
       },
       {counts(0, 0)}},
      // Not essential records with a template, but the simulator refuses a deck without them.
      {"TemplateWithoutUpstreamAndDamcrest", "clean-hood",
       [](Deck& d) {
         set(d, "OPTION", kDetailed);
         insertAfter(d, "ENDTABLE", kTemplate, "CRESTPRFL");
         eraseCard(d, "UPSTREAM");
         eraseCard(d, "DAMCREST");
       },
       {counts(2, 0), L('F', 3, 0, 0, 1, 32), L('F', 3, 0, 0, 2, 32)}},
      {"TemplateWithoutDetailedMethod", "clean-hood",
       [](Deck& d) { insertAfter(d, "ENDTABLE", kTemplate, "CRESTPRFL"); },
       {counts(0, 1), L('W', 1, 0, 0, 1, 25)}},
      {"TemplateStationsMustIncrease", "clean-hood",
       [](Deck& d) {
         set(d, "OPTION", kDetailed);
         Deck t = kTemplate;
         t[3] = row({"5.0", "866.0", "5.0"});
         insertAfter(d, "ENDTABLE", t, "CRESTPRFL");
       },
       {counts(1, 0), L('F', 3, 0, 3, 1, 23, {5.0f, 10.0f})}},
      {"TemplateNeedsThreeRows", "clean-hood",
       [](Deck& d) {
         set(d, "OPTION", kDetailed);
         insertAfter(d, "ENDTABLE", {card("TEMPLATE"), kTemplate[1], kTemplate[4], "ENDTABLE"},
                     "CRESTPRFL");
       },
       {counts(2, 0), L('F', 3, 0, 0, 1, 79), L('F', 3, 0, 3, 1, 27)}},
      {"TemplateRowsCountOverAllTables", "clean-hood",
       [](Deck& d) {
         set(d, "OPTION", kDetailed);
         const Deck two = {card("TEMPLATE"), kTemplate[1], kTemplate[4], "ENDTABLE"};
         insertAfter(d, "ENDTABLE", two, "CRESTPRFL");
         insertAfter(d, "ENDTABLE", two, "TEMPLATE");
       },
       {counts(3, 0), L('F', 3, 0, 0, 1, 79), L('F', 3, 0, 3, 1, 27), L('F', 3, 0, 0, 1, 79)}},
      {"TemplateElevationAboveCrest", "clean-hood",
       [](Deck& d) {
         set(d, "OPTION", kDetailed);
         Deck t = kTemplate;
         t[2] = row({"10.0", "870.0", "5.0"});
         insertAfter(d, "ENDTABLE", t, "CRESTPRFL");
       },
       {counts(0, 1), L('W', 3, 0, 2, 2, 20, {870.0f, 868.0f})}},
      {"TemplateElevationBelowCrest", "clean-hood",
       [](Deck& d) {
         set(d, "OPTION", kDetailed);
         Deck t = kTemplate;
         t[1] = row({"0.0", "855.0", "3.0"});
         insertAfter(d, "ENDTABLE", t, "CRESTPRFL");
       },
       {counts(0, 1), L('W', 3, 0, 1, 2, 19, {855.0f, 862.0f})}},
      {"TemplateSegmentValues", "clean-hood",
       [](Deck& d) {
         set(d, "OPTION", kDetailed);
         insertAfter(d, "ENDTABLE",
                     {card("TEMPLATE"), row({"0.0", "862.0", "0.005"}),
                      row({"10.0", "866.0", "20.0"}), row({"20.0", "866.0", "0.012"}),
                      row({"30.0", "866.0", "12.0"}), row({"40.0", "866.0", "0.5"}),
                      row({"50.0", "862.0"}), "ENDTABLE"},
                     "CRESTPRFL");
       },
       {counts(2, 3), L('F', 3, 0, 1, 3, 19, {0.005f, 0.01f}), L('F', 3, 0, 2, 3, 20, {20.0f, 15.0f}),
        L('W', 3, 0, 3, 3, 19, {0.012f, 0.015f}), L('W', 3, 0, 4, 3, 20, {12.0f, 10.0f}),
        L('W', 3, 0, 5, 3, 21, {0.5f, 0.1f, 2.0f})}},
      // --- TAILWATER
      {"TailwaterStartsBelowBase", "clean-hood",
       [](Deck& d) { set(d, row({"820.0", "0.0"}), row({"819.0", "5.0"}), "TAILWATER"); },
       {counts(0, 1), L('W', 8, 0, 1, 1, 30, {819.0f, 820.0f})}},
      {"TailwaterFirstOutflowNotZero", "clean-hood",
       [](Deck& d) { set(d, row({"820.0", "0.0"}), row({"820.0", "5.0"}), "TAILWATER"); },
       {counts(0, 1), L('W', 8, 0, 1, 2, 44, {5.0f})}},
      {"TailwaterElevationsMustIncrease", "clean-hood",
       [](Deck& d) { set(d, row({"822.0", "240.0"}), row({"820.5", "240.0"})); },
       {counts(1, 0), L('F', 8, 0, 3, 1, 23, {820.5f, 821.0f})}},
      {"TailwaterOutflowsMustIncrease", "clean-hood",
       [](Deck& d) { set(d, row({"822.0", "240.0"}), row({"822.0", "50.0"})); },
       {counts(1, 0), L('F', 8, 0, 3, 2, 23, {50.0f, 60.0f})}},
      // --- dam crest and upstream face (after the pass, on the ENDRUN card)
      {"CrestRoughnessInDoubtfulBand", "clean-hood",
       [](Deck& d) { set(d, "DAMCREST", card("DAMCREST", {"16.0", "0.5", "0.0"})); },
       {counts(0, 1), L('W', 3, 0, 0, 2, 21, {0.5f, 0.1f, 2.0f})}},
      {"CrestRoughnessHigh", "clean-hood",
       [](Deck& d) { set(d, "DAMCREST", card("DAMCREST", {"16.0", "12", "0.0"})); },
       {counts(0, 1), L('W', 3, 0, 0, 2, 21, {12.0f, 0.015f, 10.0f})}},
      {"CrestRoughnessOutOfRange", "clean-hood",
       [](Deck& d) { set(d, "DAMCREST", card("DAMCREST", {"16.0", "20", "0.0"})); },
       {counts(1, 0), L('F', 3, 0, 0, 2, 21, {20.0f, 0.01f, 15.0f})}},
      {"CrestWidthNegative", "clean-hood",
       [](Deck& d) { set(d, "DAMCREST", card("DAMCREST", {"-1.0", "5.0", "0.0"})); },
       {counts(1, 0), L('F', 3, 0, 0, 1, 19, {-1.0f, 0.0f})}},
      {"CrestWidthLarge", "clean-hood",
       [](Deck& d) { set(d, "DAMCREST", card("DAMCREST", {"120.0", "5.0", "0.0"})); },
       {counts(0, 1), L('W', 3, 0, 0, 1, 20, {120.0f, 100.0f})}},
      {"CrestCoefficientWithCoeffMethod", "clean-twostage",
       [](Deck& d) { set(d, "DAMCREST", card("DAMCREST", {"14.0", "4.0", "0.0"})); },
       {counts(1, 0), L('F', 3, 0, 0, 3, 21, {0.0f, 0.0f, 6.0f})}},
      {"UpstreamSlopeSteep", "clean-hood",
       [](Deck& d) { set(d, "UPSTREAM", card("UPSTREAM", {"1.5"}) + "5.0"); },
       {counts(1, 0), L('F', 3, 0, 0, 1, 19, {1.5f, 2.0f})}},
      {"UpstreamRoughnessOutOfRange", "clean-hood",
       [](Deck& d) { set(d, "UPSTREAM", card("UPSTREAM", {"3.0"}) + "16"); },
       {counts(1, 0), L('F', 3, 0, 0, 2, 21, {16.0f, 0.01f, 15.0f})}},
      {"UpstreamAndCrestFindingsOnTheirOwnCards", "clean-hood",
       [](Deck& d) {
         set(d, "DAMCREST", card("DAMCREST", {"120.0", "5.0", "0.0"}));
         set(d, "UPSTREAM", card("UPSTREAM", {"1.5"}) + "5.0");
       },
       {counts(1, 1), L('F', 3, 0, 0, 1, 19, {1.5f, 2.0f}), L('W', 3, 0, 0, 1, 20, {120.0f, 100.0f})}},
      {"UpstreamAndCrestLinesShowTheirOwnValues", "clean-hood",
       [](Deck& d) {
         set(d, "DAMCREST", card("DAMCREST", {"16.0", "0.5", "0.0"}));
         set(d, "UPSTREAM", card("UPSTREAM", {"1.5"}) + "5.0");
       },
       {counts(1, 1), L('F', 3, 0, 0, 1, 19, {1.5f, 2.0f}),
        L('W', 3, 0, 0, 2, 21, {0.5f, 0.1f, 2.0f})}},
      // Two findings on one card: each line keeps the category, tab and values it was found
      // with, never those of the card's later finding.
      {"TwoFindingsOnOneCardKeepTheirOwnValues", "clean-hood",
       // A slope of 1.0 is below 2 (message 19: 1.0, 2); a Manning's n of 20.0 lies outside
       // 0.01 to 15 (message 21, found after it).
       [](Deck& d) { set(d, "UPSTREAM", card("UPSTREAM", {"1.0", "20.0"})); },
       {counts(2, 0), L('F', 3, 0, 0, 1, 19, {1.0f, 2.0f}),
        L('F', 3, 0, 0, 2, 21, {20.0f, 0.01f, 15.0f})}},
      {"TwoFindingsOnOneCardKeepTheirOwnTabs", "clean-twostage",
       // The high-stage crest 870 lies above the structure table's top 865 (tab 1 of the
       // principal spillway); the low-stage crest 870 is not below it (tab 3, found after it).
       [](Deck& d) { set(d, "PSpINLET", pspinletT("870.0", "870.0")); },
       {counts(1, 1), L('F', 7, 1, 0, 3, 20, {870.0f, 865.0f}),
        L('W', 7, 3, 0, 4, 50, {870.0f, 870.0f})}},
      // --- headcut model
      {"HeadcutModelNumber", "clean-hood", [](Deck& d) { set(d, "HCMODEL", card("HCMODEL", {"3", "115.0", "1.5", "600.0", "0.15"})); },
       {counts(1, 0), L('F', 2, 0, 0, 1, 16)}},
      {"HeadcutUnitWeight", "clean-hood", [](Deck& d) { set(d, "HCMODEL", hcmodel2("65")); },
       {counts(1, 0), L('F', 2, 0, 0, 2, 21, {65.0f, 70.0f, 140.0f})}},
      {"HeadcutDetachmentCoefficient", "clean-hood",
       [](Deck& d) { set(d, "HCMODEL", hcmodel2("115.0", "")); },
       {counts(1, 0), L('F', 2, 0, 0, 3, 21, {0.0f, 0.01f, 100.0f})}},
      {"HeadcutUndrainedShear", "clean-hood",
       [](Deck& d) { set(d, "HCMODEL", hcmodel2("115.0", "1.5", "50")); },
       {counts(1, 0), L('F', 2, 0, 0, 4, 21, {50.0f, 100.0f, 5000.0f})}},
      {"HeadcutCriticalShear", "clean-hood",
       [](Deck& d) { set(d, "HCMODEL", hcmodel2("115.0", "1.5", "600.0", "1.5")); },
       {counts(1, 0), L('F', 2, 0, 0, 5, 21, {1.5f, 0.0f, 1.0f})}},
      {"HeadcutAdvanceCoefficientModel1", "clean-hood",
       [](Deck& d) { set(d, "HCMODEL", card("HCMODEL", {"1", "", "1.5", "", "0.15", "60"})); },
       {counts(1, 0), L('F', 2, 0, 0, 6, 21, {60.0f, 0.001f, 50.0f})}},
      // --- hood inlet
      {"HoodWeirCoefficient", "clean-hood",
       [](Deck& d) { set(d, "PSpCOEFFS", card("PSpCOEFFS", {"0.6", "7.07", "3.1", "0.6", "3.1", "0.0"})); },
       {counts(0, 1), L('W', 7, 3, 0, 5, 21, {3.1f, 0.5f, 1.4f})}},
      {"HoodDistanceNegative", "clean-hood", [](Deck& d) { set(d, "PSpHOOD", psphoodH("-40.0")); },
       {counts(1, 0), L('F', 7, 4, 0, 1, 19, {-40.0f, 0.1f})}},
      // The simulator's hood set-up stops on a pipe Manning's n that is blank, 0 or negative.
      {"HoodPipeRoughnessBlank", "clean-hood",
       [](Deck& d) { d[at(d, "PSpDATA")].replace(40, 10, std::string(10, ' ')); },
       {counts(1, 0), L('F', 7, 2, 0, 5, 28)}},
      {"HoodPipeRoughnessNegative", "clean-hood",
       [](Deck& d) { d[at(d, "PSpDATA")].replace(40, 10, "-0.01     "); },
       {counts(1, 0), L('F', 7, 2, 0, 5, 19, {-0.01f, 0.0f})}},
      // A retardance class letter in a reach of an auxiliary spillway: the finding names the
      // field's row and slot and the index the class stands for.
      {"RetardanceClassLetter", "clean-hood",
       [](Deck& d) { d[at(d, "ASSURFACE") + 1].replace(30, 10, "C         "); },
       {counts(1, 0), L('F', 10, 0, 1, 3, 87, {5.6f})}},
      // A variable-step hydrograph whose flows are all 0 leaves one point to route.
      {"VariableHydrographWithoutFlow", "clean-hood",
       [](Deck& d) {
         setRows(d, "HYD", {row({"0.0", "0"}), row({"1.0", "0"}), row({"2.0", "0"})});
       },
       {counts(1, 0), L('F', 5, 0, 0, 1, 86)}},
      // The simulator's hood set-up stops on an inlet-to-bend length of 0.1 ft or less.
      {"HoodDistanceZero", "clean-hood", [](Deck& d) { set(d, "PSpHOOD", psphoodH("0.0")); },
       {counts(1, 0), L('F', 7, 4, 0, 1, 19, {0.0f, 0.1f})}},
      {"HoodBendBelowOutlet", "clean-hood",
       [](Deck& d) { set(d, "PSpHOOD", psphoodH("40.0", "820.0")); },
       {counts(1, 0), L('F', 7, 4, 0, 3, 47, {820.0f, 821.0f})}},
      {"HoodBendAboveInlet", "clean-hood",
       [](Deck& d) { set(d, "PSpHOOD", psphoodH("40.0", "840.0")); },
       {counts(1, 0), L('F', 7, 4, 0, 3, 49, {840.0f, 838.0f})}},
      {"HoodOutletAboveInlet", "clean-hood",
       [](Deck& d) { set(d, "PSpHOOD", psphoodH("40.0", "834.0", "839.0")); },
       // Bend 834 below the outlet 839; the outlet 839 at or above the inlet crest 838.
       {counts(2, 0), L('F', 7, 4, 0, 3, 47, {834.0f, 839.0f}),
        L('F', 7, 4, 0, 4, 48, {839.0f, 838.0f})}},
      {"HoodCoefficients", "clean-hood",
       [](Deck& d) { set(d, "PSpHOOD", psphoodH("40.0", "834.0", "821.0", "2.0", "0.3")); },
       {counts(0, 2), L('W', 7, 4, 0, 5, 21, {2.0f, 0.5f, 1.4f}),
        L('W', 7, 4, 0, 6, 21, {0.3f, 0.6f, 1.1f})}},
      {"StraightHoodSkipsBendChecks", "clean-hood",
       [](Deck& d) {
         set(d, "PSpHOOD", card("PSpHOOD", {"210.0", "", "", "821.0", "2.0", "0.3"}) + "S");
       },
       {counts(0, 0)}},
      // --- conduit principal spillway
      {"ConduitCountMissing", "clean-twostage",
       [](Deck& d) { set(d, "PSpDATA", pspdata("", "180", "30", "", "0.013", "833.0", "822.5", "TC")); },
       {counts(1, 0), L('F', 7, 2, 0, 1, 51)}},
      {"ConduitLengthMissing", "clean-twostage",
       [](Deck& d) { set(d, "PSpDATA", pspdata("1", "", "30", "", "0.013", "833.0", "822.5", "TC")); },
       {counts(1, 0), L('F', 7, 2, 0, 2, 52)}},
      {"CoefficientsCardMissing", "clean-twostage", [](Deck& d) { eraseCard(d, "PSpCOEFFS"); },
       {counts(1, 0), L('F', 7, 3, 0, 1, 45)}},
      {"OrificeLargerThanConduit", "clean-twostage",
       // A 30-inch conduit has 3.1416 * 1.25^2 = 4.91 square feet.
       [](Deck& d) { set(d, "PSpCOEFFS", pspcoeffsT("6.0")); },
       {counts(1, 0), L('F', 7, 3, 0, 2, 46, {6.0f, 4.90875f})}},
      // The area is the entrance of all conduits: two of them have 9.82 square feet.
      {"OrificeWithinTwoConduits", "clean-twostage",
       [](Deck& d) {
         set(d, "PSpDATA", pspdata("2", "180", "30", "", "0.013", "833.0", "822.5", "TC"));
         set(d, "PSpCOEFFS", pspcoeffsT("6.0"));
       },
       {counts(0, 0)}},
      {"OrificeLargerThanTwoConduits", "clean-twostage",
       [](Deck& d) {
         set(d, "PSpDATA", pspdata("2", "180", "30", "", "0.013", "833.0", "822.5", "TC"));
         set(d, "PSpCOEFFS", pspcoeffsT("10.0"));
       },
       {counts(1, 0), L('F', 7, 3, 0, 2, 46, {10.0f, 9.8175f})}},
      {"LowStageCoefficients", "clean-twostage",
       [](Deck& d) { set(d, "PSpCOEFFS", pspcoeffsT("2.0", "5.0", "1.2")); },
       {counts(0, 2), L('W', 7, 3, 0, 3, 21, {5.0f, 2.0f, 4.5f}),
        L('W', 7, 3, 0, 4, 21, {1.2f, 0.2f, 1.0f})}},
      {"LowStageCrestMissing", "clean-twostage",
       [](Deck& d) { set(d, "PSpINLET", pspinletT("845.0", "")); },
       {counts(1, 0), L('F', 7, 3, 0, 4, 28)}},
      // A closed orifice (no height) has no crest the simulator reads: blank or low, it passes.
      {"LowStageCrestOfAClosedOrifice", "clean-twostage",
       [](Deck& d) { set(d, "PSpINLET", pspinletT("845.0", "", "0.0")); },
       {counts(0, 0)}},
      {"LowStageCrestBelowTheInvertOfAClosedOrifice", "clean-twostage",
       [](Deck& d) { set(d, "PSpINLET", pspinletT("845.0", "830.0", "")); },
       {counts(0, 0)}},
      // The orifice crest below the riser invert 833: the conduit passes nothing below it.
      {"LowStageCrestBelowRiserInvert", "clean-twostage",
       [](Deck& d) { set(d, "PSpINLET", pspinletT("845.0", "830.0")); },
       {counts(1, 0), L('F', 7, 3, 0, 4, 19, {830.0f, 833.0f})}},
      {"HighStageCrestAboveStructureTable", "clean-twostage",
       [](Deck& d) { set(d, "PSpINLET", pspinletT("870.0")); },
       {counts(1, 0), L('F', 7, 1, 0, 3, 20, {870.0f, 865.0f})}},
      {"LowStageCrestAtHighStageCrest", "clean-twostage",
       [](Deck& d) { set(d, "PSpINLET", pspinletT("845.0", "845.0")); },
       {counts(0, 1), L('W', 7, 3, 0, 4, 50, {845.0f, 845.0f})}},
      {"OrificeHeightNegative", "clean-twostage",
       [](Deck& d) { set(d, "PSpINLET", pspinletT("845.0", "836.0", "-1.0")); },
       {counts(1, 0), L('F', 7, 3, 0, 5, 19, {-1.0f, 0.0f})}},
      {"ConduitDiameterMissing", "clean-twostage",
       [](Deck& d) { set(d, "PSpDATA", pspdataT("")); }, {counts(1, 0), L('F', 7, 2, 0, 3, 59)}},
      {"RectangularConduitHeightMissing", "clean-twostage",
       [](Deck& d) { set(d, "PSpDATA", pspdataT("3.0", "", "0.013", "833.0", "822.5", "TR")); },
       {counts(1, 0), L('F', 7, 2, 0, 4, 58)}},
      {"RectangularConduitWidthZero", "clean-twostage",
       [](Deck& d) { set(d, "PSpDATA", pspdataT("0", "3.0", "0.013", "833.0", "822.5", "TR")); },
       {counts(1, 0), L('F', 7, 2, 0, 3, 57)}},
      // The input page takes 1 conduit or more; the simulator runs any number of them.
      {"FourConduits", "clean-twostage",
       [](Deck& d) { set(d, "PSpDATA", pspdata("4", "180", "30", "", "0.013", "833.0", "822.5", "TC")); },
       {counts(0, 0)}},
      {"ConduitCountNegative", "clean-twostage",
       [](Deck& d) { set(d, "PSpDATA", pspdata("-1", "180", "30", "", "0.013", "833.0", "822.5", "TC")); },
       {counts(1, 0), L('F', 7, 2, 0, 1, 19, {-1.0f, 1.0f})}},
      // Values the simulator refuses: a negative entrance loss, a Manning's n of 0.
      {"EntranceLossNegative", "clean-twostage",
       [](Deck& d) { set(d, "PSpINLET", card("PSpINLET", {"-2.5", "12.0", "845.0", "836.0", "1.0", "2.0"})); },
       {counts(1, 0), L('F', 7, 3, 0, 1, 19, {-2.5f, 0.0f})}},
      {"ConduitManningNZero", "clean-twostage",
       [](Deck& d) { set(d, "PSpDATA", pspdataT("30", "", "0")); },
       {counts(1, 0), L('F', 7, 2, 0, 5, 21, {0.0f, 0.01f, 0.1f})}},
      // A hood's conduit count and diameter: the simulator ran 0 conduits as one and rated a
      // diameter of 0 at 0 cfs.
      {"HoodConduitCountZero", "clean-hood",
       [](Deck& d) { d[at(d, "PSpDATA")].replace(10, 5, "0    "); },
       {counts(1, 0), L('F', 7, 2, 0, 1, 19, {0.0f, 1.0f})}},
      {"HoodDiameterZero", "clean-hood",
       [](Deck& d) { d[at(d, "PSpDATA")].replace(20, 10, "0         "); },
       {counts(1, 0), L('F', 7, 2, 0, 3, 59)}},
      // Blanks the simulator stops on: a riser's crest (it named the outlet against a crest of
      // 0), a hood's outlet elevation; a count of conduits is whole.
      {"RiserCrestBlank", "clean-twostage",
       [](Deck& d) { set(d, "PSpINLET", pspinletT("", "836.0")); },
       {counts(1, 0), L('F', 7, 1, 0, 3, 28)}},
      // A hood's crest is its inlet invert: blank, the simulator stops on it (the bend and
      // outlet are not compared with a made-up crest), unless the STROUTE card gives the crest.
      {"HoodCrestBlank", "clean-hood",
       [](Deck& d) { set(d, "PSpINLET", card("PSpINLET", {"0.9", "6.0", ""})); },
       {counts(1, 0), L('F', 7, 1, 0, 3, 28)}},
      {"HoodCrestBlankWithTheStrouteCrest", "clean-hood",
       [](Deck& d) {
         set(d, "PSpINLET", card("PSpINLET", {"0.9", "6.0", ""}));
         set(d, "STROUTE", card("STROUTE", {"838.0", "820.0", "838.0"}));
       },
       {counts(0, 0)}},
      {"HoodOutletBlank", "clean-hood",
       [](Deck& d) { set(d, "PSpHOOD", psphoodH("40.0", "834.0", "")); },
       {counts(1, 0), L('F', 7, 4, 0, 4, 28)}},
      {"HoodBendToOutletNegativeInAStraightHood", "clean-hood",
       [](Deck& d) { d[at(d, "PSpHOOD")].replace(20, 10, "-1        ").back() = 'S'; },
       {counts(1, 0), L('F', 7, 4, 0, 2, 19, {-1.0f, 0.0f})}},
      {"ConduitCountFractional", "clean-twostage",
       [](Deck& d) { set(d, "PSpDATA", pspdata("1.5", "180", "30", "", "0.013", "833.0", "822.5", "TC")); },
       {counts(1, 0), L('F', 7, 2, 0, 1, 21, {1.5f, 0.0f, 0.0f})}},
      {"HoodEntranceLossNegative", "clean-hood",
       [](Deck& d) { set(d, "PSpHOOD", psphoodH("40.0", "834.0", "821.0", "1.0", "-2.5")); },
       {counts(1, 0), L('F', 7, 4, 0, 6, 19, {-2.5f, 0.0f})}},
      {"RectangularRiserAboveCrests", "clean-twostage",
       [](Deck& d) { set(d, "PSpDATA", pspdataT("3.0", "2.5", "0.013", "846.0", "822.5", "SR")); },
       {counts(1, 0), L('F', 7, 2, 0, 5, 56, {846.0f, 836.0f})}},
      {"HighStageWeirCoefficient", "clean-twostage",
       [](Deck& d) { set(d, "PSpCOEFFS", pspcoeffsT("2.0", "3.1", "0.6", "5.0")); },
       {counts(0, 1), L('W', 7, 3, 0, 5, 21, {5.0f, 2.0f, 4.5f})}},
      {"FilletNegative", "clean-twostage",
       [](Deck& d) { set(d, "PSpCOEFFS", pspcoeffsT("2.0", "3.1", "0.6", "3.1", "-1")); },
       {counts(1, 0), L('F', 7, 3, 0, 6, 19, {-1.0f, 0.0f})}},
      {"ConduitManningN", "clean-twostage",
       [](Deck& d) { set(d, "PSpDATA", pspdataT("30", "", "0.2")); },
       {counts(0, 1), L('W', 7, 2, 0, 5, 21, {0.2f, 0.01f, 0.1f})}},
      {"OutletAboveRiserInvert", "clean-twostage",
       [](Deck& d) { set(d, "PSpDATA", pspdataT("30", "", "0.013", "833.0", "834.0")); },
       {counts(0, 1), L('W', 7, 2, 0, 5, 53, {834.0f, 833.0f})}},
      {"OutletAbovePrincipalSpillwayCrest", "clean-twostage",
       [](Deck& d) { set(d, "PSpDATA", pspdataT("30", "", "0.013", "833.0", "846.0")); },
       // The outlet 846 above the riser invert 833 and at or above the inlet crest 845.
       {counts(1, 1), L('W', 7, 2, 0, 5, 53, {846.0f, 833.0f}),
        L('F', 7, 2, 0, 6, 54, {846.0f, 845.0f})}},
      {"NoPrincipalSpillwayWithInvalidType", "clean-twostage",
       [](Deck& d) {
         set(d, "OPTION", optionT("50", "PERCENT", "NOPS"));
         set(d, "PSpDATA", pspdataT("30", "", "0.013", "833.0", "822.5", "XY"));
         setRows(d, "STRUCTURE", structureWithDischarges(822.0f, 0.0f));
       },
       {counts(1, 0), L('F', 6, 0, 0, 7, 43)}},
      {"NoPrincipalSpillwayWithBlankType", "clean-twostage",
       [](Deck& d) {
         set(d, "OPTION", optionT("50", "PERCENT", "NOPS"));
         set(d, "PSpDATA", pspdataT("30", "", "0.013", "833.0", "822.5", ""));
         setRows(d, "STRUCTURE", structureWithDischarges(822.0f, 0.0f));
       },
       {counts(1, 0), L('F', 4, 0, 0, 1, 42)}},
      // --- structure, routing, crest and spillways
      {"StructureStartsBelowBase", "clean-hood",
       [](Deck& d) { set(d, "STROUTE", card("STROUTE", {"838.0", "821.0"}) + "FEET"); },
       {counts(1, 1), L('F', 4, 0, 1, 1, 30, {820.0f, 821.0f}),
        L('W', 8, 0, 1, 1, 30, {820.0f, 821.0f})}},
      {"RoutingStartAboveStructureTable", "clean-hood",
       [](Deck& d) { set(d, "STROUTE", card("STROUTE", {"875.0", "820.0"}) + "FEET"); },
       {counts(1, 0), L('F', 4, 0, 13, 1, 41, {875.0f, 870.0f})}},
      {"StructureTableBelowCrestTop", "clean-hood",
       [](Deck& d) { set(d, row({"0.0", "868.0"}), row({"0.0", "872.0"})); },
       {counts(0, 1), L('W', 4, 0, 13, 1, 37, {870.0f, 872.0f})}},
      {"TopOfDamBelowSpillwayCrest", "clean-hood",
       [](Deck& d) { set(d, row({"150.0", "862.0"}), row({"150.0", "854.0"})); },
       {counts(1, 0), L('F', 10, 0, 0, 1, 8, {854.0f, 855.0f})}},
      {"TopOfDamBelowBase", "clean-hood",
       [](Deck& d) { set(d, row({"150.0", "862.0"}), row({"150.0", "815.0"})); },
       // Both on the ENDRUN card: the top below the spillway crest leads to the spillway's
       // properties, the top below the base of dam to the structure table.
       {counts(2, 0), L('F', 10, 0, 0, 1, 8, {815.0f, 855.0f}), L('F', 4, 0, 0, 2, 7, {815.0f})}},
      // --- essential records
      {"RoutingRecordMissing", "clean-hood", [](Deck& d) { eraseCard(d, "STROUTE"); },
       {"    1", L('F', 4, 0, 0, 6, 32, {0.0f, 0.0f})}},
      {"HeadcutModelMissingWithBreach", "clean-hood", [](Deck& d) { eraseCard(d, "HCMODEL"); },
       {"    1", L('F', 2, 0, 0, 5, 32, {0.0f, 0.0f})}},
      {"UpstreamAndCrestMissing", "clean-hood",
       [](Deck& d) {
         eraseCard(d, "UPSTREAM");
         eraseCard(d, "DAMCREST");
       },
       {"    2", L('F', 3, 0, 0, 1, 32, {0.0f, 0.0f}), L('F', 3, 0, 0, 2, 32, {0.0f, 0.0f})}},
      // --- decks that end early
      {"WithoutEndrunFindingsGoOnTheLastCard", "clean-hood",
       [](Deck& d) {
         eraseCard(d, "ENDRUN");
         set(d, "DAMCREST", card("DAMCREST", {"16.0", "0.5", "0.0"}));
       },
       {counts(1, 1), L('W', 3, 0, 0, 2, 21, {0.5f, 0.1f, 2.0f}), L('F', 1, 0, 0, 1, 76)}},
      {"DeckLongerThan32767CardsIsCheckedWhole", "clean-hood",
       [](Deck& d) {
         insertAfter(d, "OPTION", Deck(33000, "*         project note"));
         set(d, "DAMCREST", card("DAMCREST", {"16.0", "0.5", "0.0"}));
       },
       {counts(0, 1), L('W', 3, 0, 0, 2, 21, {0.5f, 0.1f, 2.0f})}},
      // --- fields the simulator reads as numbers: its reader skips any other character
      {"LettersInTheTotalUnitWeight", "clean-hood",
       [](Deck& d) {
         set(d, "HCMODEL", card("HCMODEL", {"2", "abc12x0", "1.5", "600.0", "0.15"}));
       },
       {counts(1, 0), "F    2    0    0    2   73   abc12x0"}},
      {"HydrographDischargeNotANumber", "clean-hood",
       [](Deck& d) { set(d, row({"1.0", "85.0"}), row({"1.0", "abc"})); },
       {counts(1, 0), "F    5    0    2    2   73       abc"}},
      // "1.5E3" would run as 153; a second point, a sign after the digits and a lone sign
      // are misread too. The finding takes the slot of the range finding of the misread value.
      {"ExponentsSignsAndPointsAreNotNumbers", "clean-hood",
       [](Deck& d) {
         set(d, "DAMCREST", card("DAMCREST", {"1.6E1", "5.0", "-"}));
         set(d, row({"821.0", "60.0"}), row({"8.1.0", "5-"}));
       },
       {counts(4, 0), "F    3    0    0    1   73     1.6E1", "F    3    0    0    3   73         -",
        "F    8    0    2    1   73     8.1.0", "F    8    0    2    2   73        5-"}},
      // --- the inflow hydrograph: only a drawdown run may go without one
      {"NoHydrographWithoutDrawdown", "clean-hood", [](Deck& d) { eraseTable(d, "HYD"); },
       {counts(1, 0), L('F', 5, 0, 0, 1, 74)}},
      // Five flows a row, all zero. (In a table of one time and flow a row the simulator counts
      // the times too, so only a table of zero times and flows would be omitted.)
      {"HydrographWithoutInflowWithoutDrawdown", "clean-hood",
       [](Deck& d) {
         set(d, "HYD", card("HYD", {"SDH-100YR", "0.25", "0.0", "0C"}));
         setRows(d, "HYD", {srow({"0.0", "0.0", "0.0", "0.0", "0.0"}), srow({"0.0", "0.0"})});
       },
       {counts(1, 0), L('F', 5, 0, 0, 1, 74)}},
      {"DrawdownMayOmitTheHydrograph", "clean-hood",
       [](Deck& d) {
         eraseTable(d, "HYD");
         set(d, "OPTION", card("OPTION", {"SIMPLE", "EARTH", "", "DRAWDOWN", "845.0", "FEET"}));
       },
       {counts(0, 1), L('W', 5, 0, 0, 1, 35)}},
      {"UnclosedLastTableEndsAtTheLastCard", "clean-hood",
       [](Deck& d) {
         d.resize(d.size() - 3);  // no ENDTABLE, OUTPUT or ENDRUN after the rating rows
         set(d, "DAMCREST", card("DAMCREST", {"16.0", "0.5", "0.0"}));
       },
       {counts(1, 1), L('W', 3, 0, 0, 2, 21, {0.5f, 0.1f, 2.0f}), L('F', 1, 0, 8, 1, 76)}},
  };
  return cases;
}

class Mutations : public ::testing::TestWithParam<std::size_t> {};

}  // namespace

TEST_P(Mutations, ReportLines) {
  const Mutation& m = mutations()[GetParam()];
  SCOPED_TRACE(m.name);
  Deck deck = fixture(m.base);
  m.edit(deck);
  Scratch scratch;
  const std::vector<std::string> report = checkFile(scratch, deck);
  EXPECT_EQ(report, m.report);
  // The heading counts the lines that follow, by kind (the error table trusts it); the
  // missing-record report has a heading of its own.
  ASSERT_FALSE(report.empty());
  if (report[0].size() != 10) return;
  const auto lines = [&](char kind) {
    return std::count_if(report.begin() + 1, report.end(),
                         [&](const std::string& l) { return !l.empty() && l[0] == kind; });
  };
  char heading[16];
  std::snprintf(heading, sizeof heading, "%5d%5d", static_cast<int>(lines('F')),
                static_cast<int>(lines('W')));
  EXPECT_EQ(report[0], heading);
}

INSTANTIATE_TEST_SUITE_P(Rules, Mutations, ::testing::Range<std::size_t>(0, mutations().size()),
                         [](const ::testing::TestParamInfo<std::size_t>& info) {
                           return std::string(mutations()[info.param].name);
                         });

// ---------------------------------------------------------------------------------------------
// Every reason for which the dam simulator's loading ends a run, as far as the file alone decides
// it: the checker reports it, and the simulator stops on the same file.

namespace {

const fs::path kSimulator = fs::path(ORVANE_BIN_DIR) / "OrvaneSim";

Deck sampleDam() {
  return ReadLines(fs::path(ORVANE_SOURCE_DIR) / "examples/SampleDam/SampleDam.OVC");
}

// The sample dam's crest profile as a DETAILED template: the slope station 30 begins the
// downstream face at the row after it.
const Deck kSampleTemplate = {card("TEMPLATE", {"30.0"}),    row({"0.0", "100.0", "5.0"}),
                              row({"20.0", "131.0", "5.0"}), row({"30.0", "131.0", "5.0"}),
                              row({"100.0", "100.0"}),       "ENDTABLE"};

Deck spillway(const std::string& ref, const Deck& rows) {
  Deck t = {card("ASSURFACE", {ref + "Aux", "3.0", "20.0"})};
  t.insert(t.end(), rows.begin(), rows.end());
  t.push_back("ENDTABLE");
  return t;
}
const Deck kSpillwayRows = {row({"0.0", "124.0", "5.0", "0.9", "1"}),
                            row({"50.0", "122.0", "5.0", "0.9", "1"}),
                            row({"100.0", "118.0", "5.0", "0.9", "1"})};

struct Stop {
  const char* name;
  std::function<void(Deck&)> edit;
  std::string finding;  // a line the report must hold
};

std::vector<Stop> stops() {
  const auto riprap = [](const std::string& d50, const std::string& thickness) {
    return [=](Deck& d) {
      set(d, "OPTION", card("OPTION", {"SIMPLE", "RIPRAP"}));
      set(d, "DWNSTREAM", card("DWNSTREAM", {"3.0", "1.7", d50, thickness, "0.4"}));
    };
  };
  return {
      // The sizing of the tables.
      {"StructureTableMissing", [](Deck& d) { eraseTable(d, "STRUCTURE"); },
       L('F', 4, 0, 0, 1, 38)},
      {"StructureTableWithoutRows", [](Deck& d) { setRows(d, "STRUCTURE", {}); },
       L('F', 4, 0, 1, 1, 38)},
      {"TablesLargerThanTheProgramHolds",
       [](Deck& d) {
         set(d, "OPTION", card("OPTION", {"DETAILED", "EARTH"}));
         Deck crest, templ = {card("TEMPLATE", {"0.0"})};
         for (int k = 0; k < 2001; ++k) crest.push_back(row({std::to_string(k), "125.0"}));
         for (int k = 0; k < 2000; ++k)
           templ.push_back(row({std::to_string(k), k == 1000 ? "125.0" : "110.0", "5.0"}));
         templ.push_back("ENDTABLE");
         setRows(d, "CRESTPRFL", crest);
         insertBefore(d, "PSpINLET", templ);
       },
       L('F', 1, 0, 0, 5, 84)},
      {"OnePointHydrograph", [](Deck& d) { setRows(d, "HYD", {srow({"20.0"})}); },
       L('F', 5, 0, 0, 1, 77)},
      // One-card records.
      {"RoutingStartsAtZero",
       [](Deck& d) {
         set(d, "STROUTE", card("STROUTE", {"0.0", "100.0", "FEET"}));
       },
       L('F', 4, 0, 0, 1, 75)},
      {"RoutingStartsFromAnOutflow",
       [](Deck& d) {
         set(d, "STROUTE", card("STROUTE", {"115.0", "100.0", "CFS"}));
       },
       L('F', 4, 0, 0, 3, 75)},
      {"MethodWordInLowerCase",
       [](Deck& d) {
         set(d, "OPTION", card("OPTION", {"simple", "EARTH"}));
       },
       L('F', 1, 0, 0, 1, 9)},
      {"SurfaceWordInLowerCase",
       [](Deck& d) {
         set(d, "OPTION", card("OPTION", {"SIMPLE", "earth"}));
       },
       L('F', 1, 0, 0, 2, 10)},
      {"ExpansionStepBelowAHundredthOfAFoot",
       [](Deck& d) { insertBefore(d, "ENDRUN", {card("INTER", {"0.004"})}); },
       L('F', 1, 0, 0, 1, 19, {0.004f, 0.01f})},
      {"HeadcutModelThreeWithoutBreach",
       [](Deck& d) {
         set(d, "OPTION", card("OPTION", {"SIMPLE", "EARTH", "", "NOBREACH"}));
         set(d, "HCMODEL", card("HCMODEL", {"3", "", "1.0", "", "0.1", "5.0"}));
       },
       L('F', 2, 0, 0, 1, 16)},
      {"HeadcutModelTwoWithoutUnitWeightWithoutBreach",
       [](Deck& d) {
         set(d, "OPTION", card("OPTION", {"SIMPLE", "EARTH", "", "NOBREACH"}));
         set(d, "HCMODEL", card("HCMODEL", {"2", "", "1.0", "600.0", "0.1"}));
       },
       L('F', 2, 0, 0, 2, 21, {0.0f, 70.0f, 140.0f})},
      {"DownstreamSlopeBlank",
       [](Deck& d) {
         set(d, "DWNSTREAM", card("DWNSTREAM", {"", "5.0", "0.9", "1", "15", "0.01"}));
       },
       L('F', 3, 0, 0, 1, 28)},
      {"CrestWidthBlank",
       [](Deck& d) {
         set(d, "DAMCREST", card("DAMCREST", {"", "5.0", "0.0"}));
       },
       L('F', 3, 0, 0, 1, 28)},
      {"CrestWidthBlankWithTheCoefficientMethod",
       [](Deck& d) {
         set(d, "OPTION", card("OPTION", {"COEFF", "EARTH"}));
         set(d, "DAMCREST", card("DAMCREST", {"", "5.0", "3.0"}));
       },
       L('F', 3, 0, 0, 1, 28)},
      {"WeirLengthBlank",
       [](Deck& d) {
         set(d, "PSpINLET", card("PSpINLET", {"0.5", "", "115.0"}));
       },
       L('F', 7, 1, 0, 2, 28)},
      {"WeirLengthZero",
       [](Deck& d) {
         set(d, "PSpINLET", card("PSpINLET", {"0.5", "0.0", "115.0"}));
       },
       L('F', 7, 1, 0, 2, 19, {0.0f, 0.0f})},
      {"RiprapWithoutD50", riprap("", "2.0"), L('F', 3, 0, 0, 3, 11)},
      {"RiprapWithoutThickness", riprap("0.5", ""), L('F', 3, 0, 0, 4, 12)},
      {"RiprapThinnerThanTwiceD50", riprap("0.5", "0.9"), L('F', 3, 0, 0, 4, 13, {0.9f, 1.0f})},
      {"RiprapD50AboveTwoFeet", riprap("2.5", "6.0"), L('F', 3, 0, 0, 3, 20, {2.5f, 2.0f})},
      // Storage.
      {"StorageDecreases",
       [](Deck& d) {
         set(d, srow({"115.0", "", "225.0", "34.0"}), srow({"115.0", "", "80.0", "34.0"}));
       },
       L('F', 4, 0, 4, 3, 23, {80.0f, 90.0f})},
      {"LastStructureRowWithoutStorageOrArea",
       [](Deck& d) {
         set(d, srow({"135.0", "", "1485.0", "94.0"}), srow({"135.0", "", "0.0", "0.0"}));
       },
       L('F', 4, 0, 9, 1, 40)},
      {"StorageTableTooTallForItsIncrement",
       [](Deck& d) {
         insertBefore(d, "ENDRUN", {card("INTER", {"0.01"})});
         insertAfter(d, srow({"135.0", "", "1485.0", "94.0"}),
                     {srow({"20200.0", "", "990000.0", "999.0"})});
       },
       L('F', 4, 0, 10, 1, 85)},
      // The embankment.
      {"TopOfDamAtItsBase",
       [](Deck& d) {
         set(d, "STROUTE", card("STROUTE", {"125.0", "125.0", "FEET"}));
       },
       L('F', 4, 0, 0, 2, 7, {125.0f})},
      {"DetailedWithoutTemplate",
       [](Deck& d) {
         set(d, "OPTION", card("OPTION", {"DETAILED", "EARTH"}));
       },
       L('F', 3, 0, 0, 1, 78)},
      {"DetailedWithoutUpstreamCard",
       [](Deck& d) {
         set(d, "OPTION", card("OPTION", {"DETAILED", "EARTH"}));
         insertBefore(d, "PSpINLET", kSampleTemplate);
         eraseCard(d, "UPSTREAM");
       },
       L('F', 3, 0, 0, 1, 32)},
      {"DetailedWithoutUpstreamSlope",
       [](Deck& d) {
         set(d, "OPTION", card("OPTION", {"DETAILED", "EARTH"}));
         insertBefore(d, "PSpINLET", kSampleTemplate);
         set(d, "UPSTREAM", card("UPSTREAM", {"", "5.0"}));
       },
       L('F', 3, 0, 0, 1, 28)},
      {"ThreeTemplateRows",
       [](Deck& d) {
         set(d, "OPTION", card("OPTION", {"DETAILED", "EARTH"}));
         Deck t = kSampleTemplate;
         t.erase(t.begin() + 2);
         insertBefore(d, "PSpINLET", t);
       },
       L('F', 3, 0, 4, 1, 78)},
      {"TemplateSlopeStationNotInTable",
       [](Deck& d) {
         set(d, "OPTION", card("OPTION", {"DETAILED", "EARTH"}));
         Deck t = kSampleTemplate;
         t[0] = card("TEMPLATE", {"35.0"});
         insertBefore(d, "PSpINLET", t);
       },
       L('F', 3, 0, 0, 1, 14, {35.0f, 100.0f})},
      {"TemplateSlopeStationIsTheLastRow",
       [](Deck& d) {
         set(d, "OPTION", card("OPTION", {"DETAILED", "EARTH"}));
         Deck t = kSampleTemplate;
         t[0] = card("TEMPLATE", {"100.0"});
         insertBefore(d, "PSpINLET", t);
       },
       L('F', 3, 0, 0, 1, 14, {100.0f, 100.0f})},
      {"TemplateLevelAtTheSlopeStation",
       [](Deck& d) {
         set(d, "OPTION", card("OPTION", {"DETAILED", "EARTH"}));
         Deck t = kSampleTemplate;
         t[0] = card("TEMPLATE", {"20.0"});
         insertBefore(d, "PSpINLET", t);
       },
       L('F', 3, 0, 0, 1, 79)},
      {"CrossSectionWiderThanAnyEmbankment",
       [](Deck& d) {
         set(d, "UPSTREAM", card("UPSTREAM", {"900.0", "5.0"}));
       },
       L('F', 3, 0, 0, 4, 82, {28007.0f})},
      // Spillways.
      {"InletWithoutConduit", [](Deck& d) { eraseCard(d, "PSpDATA"); }, L('F', 7, 2, 0, 1, 80)},
      {"SpillwayNumberAboveTheCount",
       [](Deck& d) { insertBefore(d, "TAILWATER", spillway("2", kSpillwayRows)); },
       L('F', 9, 0, 0, 1, 3)},
      {"TwoSpillwaysOfOneNumber",
       [](Deck& d) {
         insertBefore(d, "TAILWATER", spillway("1", kSpillwayRows));
         insertBefore(d, "TAILWATER", spillway("1", kSpillwayRows));
       },
       L('F', 9, 0, 0, 1, 3)},
      {"SpillwayTableOfOneRow",
       [](Deck& d) { insertBefore(d, "TAILWATER", spillway("1", {kSpillwayRows[0]})); },
       L('F', 10, 0, 2, 1, 81)},
      {"SpillwayCrestAtTheTopOfDam",
       [](Deck& d) {
         insertBefore(d, "TAILWATER", spillway("1", kSpillwayRows));
         Deck high = kSpillwayRows;
         high[0] = row({"0.0", "125.0", "5.0", "0.9", "1"});
         insertBefore(d, "TAILWATER", spillway("2", high));
       },
       L('F', 10, 0, 0, 1, 8, {125.0f, 125.0f})},
      // Drawdown.
      {"DrawdownElevationAboveTheStructureTable",
       [](Deck& d) {
         eraseCard(d, "HCMODEL");
         set(d, "OPTION", card("OPTION", {"SIMPLE", "EARTH", "", "DRAWDOWN", "140.0", "FEET"}));
       },
       L('F', 1, 0, 0, 5, 83, {140.0f, 100.0f, 135.0f})},
      {"DrawdownPercentageTypedWithAnotherUnit",
       [](Deck& d) {
         eraseCard(d, "HCMODEL");
         set(d, "OPTION", card("OPTION", {"SIMPLE", "EARTH", "", "DRAWDOWN", "120.0", "FT"}));
       },
       L('F', 1, 0, 0, 5, 67)},
      // The end of the deck.
      {"EndrunMissing", [](Deck& d) { eraseCard(d, "ENDRUN"); }, L('F', 1, 0, 0, 1, 76)},
      // A constant-step table marked as one time and flow a row: the times come from columns
      // 21-30 (the first row's 11-20 are blank), and they go back after the fourth row.
      {"VariableStepTimesGoBackwards", [](Deck& d) { d[at(d, "HYD")][41] = 'V'; },
       L('F', 5, 0, 5, 1, 23, {6374.1f, 6930.7f})},
      // A spillway reach with a negative retardance curve index: the routing cannot converge.
      {"SpillwayReachRetardanceNegative",
       [](Deck& d) {
         Deck rows = kSpillwayRows;
         rows[1] = row({"50.0", "122.0", "-5.0", "0.9", "1"});
         insertBefore(d, "TAILWATER", spillway("1", rows));
       },
       L('F', 10, 0, 2, 3, 21, {-5.0f, 0.01f, 15.0f})},
      // A spillway table without ENDTABLE uses up the next spillway's card: that spillway has no
      // rows. The finding is on the first table's last row and names the line used up.
      {"SpillwayTableWithoutEndtable",
       [](Deck& d) {
         Deck first = spillway("1", kSpillwayRows);
         first.pop_back();
         insertBefore(d, "TAILWATER", first);
         insertBefore(d, "TAILWATER", spillway("2", kSpillwayRows));
       },
       "F   10    0    3    1   90        55"},
  };
}

class SimulatorStops : public ::testing::TestWithParam<std::size_t> {};

}  // namespace

TEST_P(SimulatorStops, CheckerReportsWhatTheSimulatorStopsOn) {
  const std::vector<Stop> all = stops();
  const Stop& s = all[GetParam()];
  Deck deck = sampleDam();
  s.edit(deck);
  Scratch scratch;
  const Deck report = checkFile(scratch, deck);
  ASSERT_FALSE(report.empty());
  EXPECT_TRUE(reportHas(report, s.finding));
  // The simulator ends the run on the same file without its results.
  const auto run = orvane::testing::RunProgram(kSimulator, {"deck.OVC"}, scratch.root());
  EXPECT_EQ(run.status, 1) << run.output;
  const fs::path listing = scratch.root() / "deck.OUT";
  if (fs::exists(listing)) {
    const Deck out = ReadLines(listing);
    EXPECT_TRUE(out.empty() || out.back() != "End of Run");
  }
}

INSTANTIATE_TEST_SUITE_P(Simulator, SimulatorStops,
                         ::testing::Range<std::size_t>(0, stops().size()),
                         [](const ::testing::TestParamInfo<std::size_t>& info) {
                           return std::string(stops()[info.param].name);
                         });

// Tables that do not end at their own ENDTABLE, in the sample dam: each finding lies on the last
// row the simulator reads (the table's card when none), names the line where the table ends,
// and says what becomes of what follows: rows skipped, a record used up, or the next record
// read as usual. A table that ends at its ENDTABLE, typed in lower case or after a blank, has
// none.
TEST(SimulatorStops, TablesEndingBeforeTheirEndtable) {
  const auto insertAt = [](std::size_t line, const std::string& card) {
    return [=](Deck& d) { d.insert(d.begin() + static_cast<long>(line - 1), card); };
  };
  const auto replaceAt = [](std::size_t line, const std::string& card) {
    return [=](Deck& d) { d[line - 1] = card; };
  };
  const struct {
    const char* name;
    std::function<void(Deck&)> edit;
    std::vector<std::string> lines;  // the table-end lines of the report
  } cases[] = {
      {"CommentBeforeTheFifthStructureRow",
       insertAt(30, "*         note"),
       {"F    4    0    4    2   88        30"}},
      {"OutputCardInsideTheTailwater",
       insertAt(57, "OUTPUT    ALL"),
       {"F    8    0    5    1   88        57"}},
      {"CommentInsideTheCrestProfile",
       insertAt(42, "*         note"),
       {"F    3    0    3    1   88        42"}},
      {"CommentInsideTheHydrograph",
       insertAt(10, "*         note"),
       {"F    5    0    4    1   88        10"}},
      {"StructureWithoutEndtable",
       [](Deck& d) { d.erase(d.begin() + 33); },
       {"W    4    0    8    1   89        34"}},
      {"CommentBeforeTheEndtable",
       insertAt(34, "*         note"),
       {"W    4    0    8    1   89        34"}},
      {"EndtableAfterABlank", replaceAt(34, " ENDTABLE"), {}},
      {"EndtableInLowerCase", replaceAt(34, "endtable"), {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Deck deck = sampleDam();
    c.edit(deck);
    Scratch scratch;
    std::vector<std::string> ends;
    for (const std::string& l : checkFile(scratch, deck)) {
      const std::string msg = l.size() >= 26 ? l.substr(21, 5) : "";
      if (msg == "   88" || msg == "   89" || msg == "   90") ends.push_back(l);
    }
    EXPECT_EQ(ends, c.lines);
  }
}

// An ENDRUN card before the end of the main deck (as the simulator reads it, in upper case or
// not, indented or not) is reported on that card with the line of the first record it leaves
// unread; an ENDRUN followed by a spillway deck or by nothing is no such finding.
TEST(SimulatorStops, AnEarlyEndrunNamesTheFirstRecordItLeavesUnread) {
  const Deck sample = sampleDam();
  const auto lineOf = [&](const std::string& word) {
    const auto it = std::find_if(sample.begin(), sample.end(),
                                 [&](const std::string& l) { return l.rfind(word, 0) == 0; });
    return static_cast<int>(it - sample.begin()) + 1;
  };
  const int upstream = lineOf("UPSTREAM"), tailwater = lineOf("TAILWATER");
  const auto endRunBefore = [](int line, std::string card) {
    return [=](Deck& d) { d.insert(d.begin() + line - 1, card); };
  };
  const auto finding = [](int line) {
    std::string l = "F    1    0    0    7   91";
    const std::string n = std::to_string(line);
    return l + std::string(10 - n.size(), ' ') + n;
  };
  const struct {
    const char* name;
    std::function<void(Deck&)> edit;
    std::vector<std::string> lines;
  } cases[] = {
      {"BeforeUpstream", endRunBefore(upstream, "ENDRUN"), {finding(upstream + 1)}},
      {"IndentedBeforeUpstream", endRunBefore(upstream, "  ENDRUN"), {finding(upstream + 1)}},
      {"LowerCaseBeforeTailwater", endRunBefore(tailwater, "endrun"), {finding(tailwater + 1)}},
      {"RepeatedAtTheEnd", [](Deck& d) { d.push_back("ENDRUN"); }, {}},
      {"SpillwayDeckAfter",
       [](Deck& d) {
         for (const char* card : {"VEXA      01/01/2009Spillway 1", "HYD       PMF", "ENDTABLE",
                                  "GO,HYD", "ENDJOB", "ENDRUN"})
           d.push_back(card);
       },
       {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Deck deck = sample;
    c.edit(deck);
    Scratch scratch;
    std::vector<std::string> early;
    for (const std::string& l : checkFile(scratch, deck))
      if (l.size() >= 26 && l.substr(21, 5) == "   91") early.push_back(l);
    EXPECT_EQ(early, c.lines);
  }
}

// A blank riser weir length, or one not above zero, is refused by both programs where the riser
// is used (a two-stage inlet too); a hood inlet has no riser crest, and its deck's weir length
// goes unused.
TEST(SimulatorStops, WeirLengthRefusedOnlyWhenBlankForARiser) {
  for (const auto& [name, refused] : {std::pair{"MapleRun", true}, std::pair{"HeronLake", false}})
    for (const char* length : {"          ", "0.0       "}) {
      SCOPED_TRACE(std::string(name) + " [" + length + "]");
      Deck deck =
          ReadLines(fs::path(ORVANE_SOURCE_DIR) / "examples" / name / (std::string(name) + ".OVC"));
      std::string& inlet = deck[at(deck, "PSpINLET")];
      inlet.replace(20, 10, length);
      Scratch scratch;
      const std::string finding =
          length[0] == ' ' ? L('F', 7, 1, 0, 2, 28) : L('F', 7, 1, 0, 2, 19, {0.0f, 0.0f});
      EXPECT_EQ(reportHas(checkFile(scratch, deck), finding), refused);
      const auto run = orvane::testing::RunProgram(kSimulator, {"deck.OVC"}, scratch.root());
      EXPECT_EQ(run.status, refused ? 1 : 0) << run.output;
      if (refused) {
        EXPECT_NE(
            orvane::testing::ReadFile(scratch.root() / "deck.OUT").find("PSpINLET: weir length"),
            std::string::npos);
      }
    }
}

// Single edits of the other examples on which the checker once stayed silent: each report holds
// its finding, and the simulator stops (status 1) where the edit stops it, or runs on without
// what the table lost (status 0).
TEST(SimulatorStops, NearMissesOfTheExamples) {
  const auto example = [](const std::string& name) {
    return ReadLines(fs::path(ORVANE_SOURCE_DIR) / "examples" / name / (name + ".OVC"));
  };
  const auto dropLine = [](long line) { return [=](Deck& d) { d.erase(d.begin() + line - 1); }; };
  const auto blankBefore = [](long line) {
    return [=](Deck& d) { d[static_cast<std::size_t>(line - 1)].insert(0, " "); };
  };
  const struct {
    const char* name;
    const char* example;
    std::function<void(Deck&)> edit;
    std::string finding;
    int status;
  } cases[] = {
      // The simulator takes the OUTPUT card as the table's end: no routing tables are listed.
      {"SpillwayTableWithoutEndtable", "RavenCreek", dropLine(73),
       "F   10    0    7    1   90        73", 0},
      {"SpillwayEndtableAfterABlank", "RavenCreek", blankBefore(73),
       "F   10    0    7    1   90        74", 0},
      // The second spillway's ASRATING card is used up: it has no rows.
      {"SpillwayTableWithoutEndtableBeforeTheNextSpillway", "MapleRun", dropLine(73),
       "F   10    0    6    1   90        73", 1},
      {"RatingEndtableAfterABlank", "MapleRun", blankBefore(83),
       "F   11    0    8    1   90        84", 0},
      // A TEMPLATE table outside the detailed method is not read; the CRESTPRFL card that ends
      // it is used up.
      {"TemplateWithoutEndtableUnderSimple", "SampleDam",
       [](Deck& d) {
         insertBefore(d, "CRESTPRFL", Deck(kSampleTemplate.begin(), kSampleTemplate.end() - 1));
       },
       "F    3    0    4    1   90        43", 1},
      // Times of a constant-step table marked V come from the first flow column.
      {"VariableStepTimesGoBackwards", "GravelPit", [](Deck& d) { d[at(d, "HYD")][41] = 'V'; },
       "F    5    0    3    1   23   2700.00   3700.00", 1},
      // A spillway reach's retardance curve index typed negative (row 4).
      {"SpillwayReachRetardanceNegative", "MapleRun",
       [](Deck& d) { d[69].replace(30, 10, "-5.0      "); },
       "F   10    0    4    3   21     -5.00      0.01     15.00", 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Deck deck = example(c.example);
    c.edit(deck);
    Scratch scratch;
    EXPECT_TRUE(reportHas(checkFile(scratch, deck), c.finding));
    const auto run = orvane::testing::RunProgram(kSimulator, {"deck.OVC"}, scratch.root());
    EXPECT_EQ(run.status, c.status) << run.output;
  }
}

// A crest width typed as 0 is a width, and a detailed deck takes its sections from the template:
// neither is refused for its crest width, by the checker or the simulator.
TEST(SimulatorStops, CrestWidthRefusedOnlyWhenBlankAndUsed) {
  const struct {
    const char* name;
    std::function<void(Deck&)> edit;
  } cases[] = {
      {"WidthZero",
       [](Deck& d) {
         set(d, "DAMCREST", card("DAMCREST", {"0.0", "5.0", "0.0"}));
       }},
      {"BlankUnderATemplate",
       [](Deck& d) {
         set(d, "OPTION", card("OPTION", {"DETAILED", "EARTH"}));
         insertBefore(d, "PSpINLET", kSampleTemplate);
         set(d, "DAMCREST", card("DAMCREST", {"", "5.0", "0.0"}));
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Deck deck = sampleDam();
    c.edit(deck);
    Scratch scratch;
    EXPECT_FALSE(reportHas(checkFile(scratch, deck), L('F', 3, 0, 0, 1, 28)));
    const auto run = orvane::testing::RunProgram(kSimulator, {"deck.OVC"}, scratch.root());
    EXPECT_EQ(run.status, 0) << run.output;
  }
}

// A file without an essential record gets the short report of its missing records, which goes on
// with the tables that do not end at their own ENDTABLE (the file's structure); a warning among
// them gives the heading its count of warnings.
TEST(SimulatorStops, ShortReportListsTheTableEnds) {
  const auto dropDownstream = [](Deck& d) {
    d.erase(std::find_if(d.begin(), d.end(),
                         [](const std::string& l) { return l.rfind("DWNSTREAM", 0) == 0; }));
  };
  const std::string missing = "F    3    0    0    3   32      0.00      0.00";
  const struct {
    const char* name;
    std::function<void(Deck&)> edit;
    std::vector<std::string> report;
  } cases[] = {
      {"DownstreamMissing", [](Deck&) {}, {"    1", missing}},
      {"AndACommentInTheStructureTable",
       [](Deck& d) { d.insert(d.begin() + 29, "*         note"); },
       {"    2", missing, "F    4    0    4    1   88        30"}},
      {"AndTheStructureWithoutEndtable",
       [](Deck& d) { d.erase(d.begin() + 33); },
       {"    1    1", missing, "W    4    0    8    1   89        34"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Deck deck = sampleDam();
    c.edit(deck);
    dropDownstream(deck);
    Scratch scratch;
    EXPECT_EQ(checkFile(scratch, deck), c.report);
  }
}

// The simulator passes over a comment inside an auxiliary spillway's table and reads the rows
// after it as far as the largest table of its kind has room (here the second spillway's three
// rows): a field there that is no number is found, on its row among the rows read.
TEST(SimulatorStops, SpillwayRowAfterACommentIsScannedForNumbers) {
  Deck deck = sampleDam();
  Deck rows = kSpillwayRows;
  rows[2] = row({"100.0", "118.0", "5.O", "0.9", "1"});
  rows.insert(rows.begin() + 1, "*         note");
  insertBefore(deck, "TAILWATER", spillway("1", rows));
  insertBefore(deck, "TAILWATER", spillway("2", kSpillwayRows));
  Scratch scratch;
  EXPECT_TRUE(reportHas(checkFile(scratch, deck), "F   10    0    3    3   73       5.O"));
}

// The sample dam checks clean and runs: the edits above are the only faults of their files.
TEST(SimulatorStops, TheSampleDamRuns) {
  Scratch scratch;
  const Deck report = checkFile(scratch, sampleDam());
  ASSERT_FALSE(report.empty());
  EXPECT_EQ(report[0].substr(0, 5), "    0");
  const auto run = orvane::testing::RunProgram(kSimulator, {"deck.OVC"}, scratch.root());
  EXPECT_EQ(run.status, 0) << run.output;
  EXPECT_EQ(ReadLines(scratch.root() / "deck.OUT").back(), "End of Run");
}

// A table header typed after five blanks is recognised, but its stored columns 1-5 are blank:
// the row count walks back to the first card and stops there.
TEST(Vettor, RowCountNeverWalksBeforeTheFirstCard) {
  Scratch scratch;
  const Deck deck = {"     STRUCTURE", srow({"820.0", "", "0.0", "0.0"}),
                     srow({"815.0", "", "10.0", "5.0"}), "ENDTABLE", "BOGUS"};
  EXPECT_EQ(checkFile(scratch, deck),
            (Deck{counts(2, 0), L('F', 4, 0, 2, 1, 23, {815.0f, 820.0f}), L('F', 12, 0, 0, 1, 1)}));
}

// Which field texts read as the number they show.
TEST(Vettor, ReadsAsNumber) {
  using orvane::checker::ReadsAsNumber;
  for (const char* text : {"", "          ", "12", "  -12.5   ", "+.5", "5.", "0.015", "1,250.5",
                           "1,200", "12,345,678"})
    EXPECT_TRUE(ReadsAsNumber(text, 1, 10)) << '"' << text << '"';
  // A comma that is no thousands separator (a decimal comma, a group not of three digits).
  for (const char* text : {"abc", "abc12x0", "12 5", "1.5E3", "1.2.3", "5-", "-", ".", "1+2",
                           "1.2,5", "12O", "12,5", "1,2345", "1234,567", "1,20.5", "1,,200"})
    EXPECT_FALSE(ReadsAsNumber(text, 1, 10)) << '"' << text << '"';
  // Only the columns asked for.
  EXPECT_TRUE(ReadsAsNumber("HCMODEL   2         115.0", 21, 30));
  EXPECT_FALSE(ReadsAsNumber("HCMODEL   2         115.0", 1, 10));
}

TEST(Vettor, LeftPack) {
  using orvane::checker::LEFTPACK;
  EXPECT_EQ(LEFTPACK("          S C", 1, 13, 2), "SC");
  EXPECT_EQ(LEFTPACK("   T", 1, 4, 1), "T");
  EXPECT_EQ(LEFTPACK("    ", 1, 4, 2), "  ");
  EXPECT_EQ(LEFTPACK("ABCDEF", 2, 3, 4), "BC  ");
  EXPECT_EQ(LEFTPACK("AB", 1, 80, 1), "A");
}

// Every example control file is checked: no errors, and only the warnings listed here by file
// name, each with the reason a dam engineer would accept it.
TEST(Vettor, ExampleControlFiles) {
  const std::map<std::string, std::set<std::string>> expectedWarnings = {
      // The tailwater rating starts at the stream-channel invert, 99.0 ft, one foot below the
      // valley floor taken as the base of the dam (100.0 ft): the checker asks the engineer to
      // confirm a tailwater elevation below the base of the dam, which is worth a look but right.
      {"SampleDam.OVC", {L('W', 8, 0, 1, 1, 30, {99.0f, 100.0f})}},
  };
  int checked = 0;
  for (const auto& entry :
       fs::recursive_directory_iterator(fs::path(ORVANE_SOURCE_DIR) / "examples")) {
    if (!entry.is_regular_file() || entry.path().extension() != ".OVC") continue;
    const std::string name = entry.path().filename().string();
    SCOPED_TRACE(entry.path().string());
    ++checked;
    Scratch scratch;
    const Deck report = checkFile(scratch, ReadLines(entry.path()));
    ASSERT_FALSE(report.empty());
    std::set<std::string> warnings;
    for (std::size_t k = 1; k < report.size(); ++k) {
      EXPECT_EQ(report[k][0], 'W') << name << ": error finding " << report[k];
      if (report[k][0] == 'W') warnings.insert(report[k]);
    }
    const auto it = expectedWarnings.find(name);
    if (it == expectedWarnings.end()) {
      EXPECT_TRUE(warnings.empty())
          << name << " is a new example with warnings nobody has judged yet; check each one and "
          << "list it with its reason in this test, or correct the example";
    } else {
      EXPECT_EQ(warnings, it->second) << name;
    }
    EXPECT_EQ(report[0], counts(0, static_cast<int>(report.size() - 1))) << name;
  }
  EXPECT_GT(checked, 0);
}
