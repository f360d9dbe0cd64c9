// End to end through deckctl: every control file of the examples and of the
// fixtures read back and saved again, and dumps of small files.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "deck/control_deck.h"
#include "testsupport/testsupport.h"

namespace {

namespace fs = std::filesystem;

using orvane::testing::ReadFile;
using orvane::testing::TempDir;

// Runs deckctl in the folder `cwd` (the test's own when empty); what it printed is kept in
// the file `out` and returned.
std::string Deckctl(const std::vector<std::string>& args, const fs::path& out,
                    const fs::path& cwd = {}) {
  const auto run = orvane::testing::RunProgram(fs::path(ORVANE_BIN_DIR) / "deckctl", args,
                                               cwd.empty() ? fs::current_path() : cwd);
  std::string words = "deckctl";
  for (const std::string& a : args) words += " " + a;
  EXPECT_EQ(run.status, 0) << words;
  orvane::testing::WriteFile(out, run.output);
  return run.output;
}

bool IsControlFile(const fs::path& f) {
  std::string ext = f.extension().string();
  std::transform(ext.begin(), ext.end(), ext.begin(),
                 [](unsigned char c) { return std::toupper(c); });
  return ext == ".OVC";
}

// Every control file under the examples and the test fixtures, found now:
// examples are added all the time.
std::vector<fs::path> ControlFiles() {
  std::vector<fs::path> out;
  for (const char* dir : {"/examples", "/deck/tests/fixtures"}) {
    const fs::path root = fs::path(ORVANE_SOURCE_DIR) / (std::string(dir).substr(1));
    if (!fs::exists(root)) continue;
    for (const auto& e : fs::recursive_directory_iterator(root))
      if (e.is_regular_file() && IsControlFile(e.path())) out.push_back(e.path());
  }
  std::sort(out.begin(), out.end());
  return out;
}

std::vector<std::string> FileLines(const std::string& text) {
  std::vector<std::string> lines;
  std::size_t pos = text.compare(0, 3, "\xEF\xBB\xBF") == 0 ? 3 : 0;
  while (pos < text.size()) {
    std::size_t lf = text.find('\n', pos);
    if (lf == std::string::npos) lf = text.size();
    std::string line = text.substr(pos, lf - pos);
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(line);
    pos = lf + 1;
  }
  return lines;
}

std::string Word(const std::string& line) {
  std::string w = line.substr(0, 10);
  w.erase(0, w.find_first_not_of(' ') == std::string::npos ? w.size() : w.find_first_not_of(' '));
  w.erase(w.find_last_not_of(' ') + 1);
  return w;
}

std::string Pad(std::string s, std::size_t n) {
  s.resize(std::max(s.size(), n), ' ');
  return s;
}

std::string Trimmed(std::string s) {
  const std::size_t b = s.find_first_not_of(' ');
  if (b == std::string::npos) return "";
  s.erase(s.find_last_not_of(' ') + 1);
  return s.substr(b);
}

std::string RightTrimmed(std::string s) {
  const std::size_t e = s.find_last_not_of(' ');
  s.erase(e == std::string::npos ? 0 : e + 1);
  return s;
}

// A control file as the parser and the builder see it: the main deck and the
// spillway decks by spillway number.
struct Normal {
  std::vector<std::string> main;
  std::map<std::string, std::vector<std::string>> decks;
  std::set<std::string> analysed;  // spillways with an analysis in the main deck
};

// A control file with the changes that a save after an open is documented to
// make applied: no empty lines, no trailing blanks; the header with the fixed
// program date and a project ID of at most 50 characters; the alternative
// words written as the builder's words; a detailed method read back as the
// simple one; template tables not written again; a hood inlet's conduit
// without a length. The comment is read 60 columns a card from the main deck
// (trimmed from the spillway decks, where it is taken out) and written again
// after the "OPTION" card by the builder's rule; a card without text is an
// empty line. In the spillway decks the "MODIFIED" card is dropped and the
// listing path of the "ORVANE" card, which follows the file, is left out.
Normal Normalise(const std::string& text) {
  std::vector<std::vector<std::string>> decks(1);
  for (const std::string& line : FileLines(text)) {
    if (line.empty()) continue;
    decks.back().push_back(RightTrimmed(line));
    if (Trimmed(line) == "ENDRUN") decks.emplace_back();
  }
  if (decks.back().empty()) decks.pop_back();

  Normal out;
  std::string comment;
  bool hood = false;
  for (const std::string& line : decks[0]) hood = hood || Word(line) == "PSpHOOD";
  bool inTemplate = false;
  for (std::string line : decks[0]) {
    const std::string word = Word(line);
    if (inTemplate || word == "TEMPLATE") {
      inTemplate = word != "ENDTABLE";
      continue;
    }
    if (out.main.empty() && (word == "ORVANE" || word == "VEXA"))
      line = RightTrimmed("ORVANE    01/01/2009" + (line.size() > 20 ? line.substr(20, 50) : ""));
    if (word == "COMMENT" || word == "*") {
      comment += Pad(line, 70).substr(10, 60) + "\r\n";
      continue;
    }
    if (word == "ASSURFACE" || word == "ASRATING") {
      const char code = Pad(line, 40)[word == "ASSURFACE" ? 39 : 20];
      if (code == '1' || code == '2') out.analysed.insert(Pad(line, 11).substr(10, 1));
    }
    if (word == "STROUTING") line = "STROUTE   " + line.substr(10);
    if (word == "HYDROGRAPH") line = "HYD       " + line.substr(10);
    if (word == "OPTION" && Pad(line, 20).substr(10, 10) == "DETAILED  ")
      line = line.substr(0, 10) + "SIMPLE    " + line.substr(20);
    if (word == "PSpDATA" && hood) line = RightTrimmed(Pad(line, 20).replace(15, 5, 5, ' '));
    out.main.push_back(RightTrimmed(line));
  }

  std::map<std::string, std::string> deckComments;
  for (std::size_t d = 1; d < decks.size(); ++d) {
    std::string key = "#" + std::to_string(d);
    for (const std::string& line : decks[d]) {
      if (Word(line) == "VEXA" && !Trimmed(Pad(line, 30).substr(20, 10)).empty()) {
        key = Trimmed(Pad(line, 30).substr(20, 10));
        break;
      }
    }
    std::vector<std::string>& lines = out.decks[key];
    for (std::string line : decks[d]) {
      const std::string word = Word(line);
      if (word == "MODIFIED") continue;
      if (word == "COMMENT" || word == "*") {
        deckComments[key] += Trimmed(Pad(line, 70).substr(10, 60)) + "\r\n";
        continue;
      }
      if (word == "ORVANE") line = line.substr(0, std::min<std::size_t>(line.size(), 20));
      lines.push_back(line);
    }
  }
  for (const auto& [key, c] : deckComments) comment += c;

  std::vector<std::string> cards;
  for (const std::string& c : FileLines(orvane::deck::CommentCards(comment)))
    if (!RightTrimmed(c).empty()) cards.push_back(RightTrimmed(c));
  std::size_t at = 0;
  while (at < out.main.size() && Word(out.main[at]) != "OPTION") ++at;
  at = at < out.main.size() ? at + 1 : std::min<std::size_t>(1, out.main.size());
  out.main.insert(out.main.begin() + static_cast<std::ptrdiff_t>(at), cards.begin(), cards.end());
  return out;
}

// The lines of a file without its "MODIFIED" cards.
std::vector<std::string> WithoutModified(const std::string& text) {
  std::vector<std::string> out;
  for (const std::string& line : FileLines(text))
    if (line.compare(0, 8, "MODIFIED") != 0) out.push_back(line);
  return out;
}

// The first line where the two differ, if any.
void ExpectSameLines(const std::vector<std::string>& got, const std::vector<std::string>& want) {
  for (std::size_t k = 0; k < std::max(got.size(), want.size()); ++k) {
    const std::string g = k < got.size() ? got[k] : "<none>";
    const std::string w = k < want.size() ? want[k] : "<none>";
    if (g != w) {
      ADD_FAILURE() << "line " << k + 1 << ":\n  got  [" << g << "]\n  want [" << w << "]";
      return;
    }
  }
}

// The files a save wrote besides the listing placeholder.
std::set<std::string> SavedFiles(const fs::path& dir) {
  std::set<std::string> out;
  for (const auto& e : fs::directory_iterator(dir))
    if (e.path().extension() != ".OUT") out.insert(e.path().filename().string());
  return out;
}

TEST(ControlFileRoundTrip, EveryExampleAndFixtureComesBackAndIsAFixedPoint) {
  const std::vector<fs::path> files = ControlFiles();
  ASSERT_FALSE(files.empty());
  int n = 0;
  for (const fs::path& in : files) {
    SCOPED_TRACE(in.string());
    const TempDir base("orvane_parser_rt" + std::to_string(++n));
    const fs::path d1 = base / "d1", d2 = base / "d2";
    const std::string name = in.filename().string();
    const std::string log1 = Deckctl({"roundtrip", in.string(), d1.string()}, base / "log1");
    const std::string log2 =
        Deckctl({"roundtrip", (d1 / name).string(), d2.string()}, base / "log2");
    ASSERT_TRUE(fs::exists(d1 / name)) << log1;
    ASSERT_TRUE(fs::exists(d2 / name)) << log2;
    // Nothing in our files is refused by the parser.
    EXPECT_EQ(log1, "deckctl: wrote " + (d1 / name).string() + "\n");

    const std::string first = ReadFile(d1 / name);
    const Normal got = Normalise(first), want = Normalise(ReadFile(in));
    ExpectSameLines(got.main, want.main);
    // A spillway with an analysis but no deck in the file gets one built; the
    // deck of a spillway without an analysis is not written again.
    for (const auto& [spillway, deck] : want.decks) {
      SCOPED_TRACE("spillway deck " + spillway);
      if (!want.analysed.count(spillway)) continue;
      ASSERT_TRUE(got.decks.count(spillway));
      ExpectSameLines(got.decks.at(spillway), deck);
    }
    EXPECT_EQ(first.find("\r\n\r\n"), std::string::npos);

    // The second pass changes nothing but the time stamps.
    EXPECT_EQ(SavedFiles(d1), SavedFiles(d2));
    for (const std::string& f : SavedFiles(d1)) {
      SCOPED_TRACE(f);
      ExpectSameLines(WithoutModified(ReadFile(d2 / f)), WithoutModified(ReadFile(d1 / f)));
    }

    // The dump holds everything the save writes: building it gives the same files.
    const fs::path d3 = base / "d3";
    fs::create_directories(d3);
    Deckctl({"dump", in.string()}, d3 / "fields.txt");
    Deckctl({"build", (d3 / "fields.txt").string(), name}, base / "log3", d3);
    fs::remove(d3 / "fields.txt");
    EXPECT_EQ(SavedFiles(d3), SavedFiles(d1));
    for (const std::string& f : SavedFiles(d1)) {
      SCOPED_TRACE("built from the dump: " + f);
      ExpectSameLines(WithoutModified(ReadFile(d3 / f)), WithoutModified(ReadFile(d1 / f)));
    }
  }
}

// LF, CR LF and lone CR line ends are read alike: an example saved from any of the three gives
// the same files (a CR-only file once lost all its cards but the first).
TEST(ControlFileRoundTrip, EveryLineEndGivesTheSameSave) {
  int n = 0;
  for (const fs::path& in : ControlFiles()) {
    SCOPED_TRACE(in.string());
    const TempDir base("orvane_parser_ends" + std::to_string(++n));
    const std::string name = in.filename().string();
    const std::vector<std::string> lines = FileLines(ReadFile(in));
    std::map<std::string, fs::path> saved;
    for (const char* end : {"\r\n", "\n", "\r"}) {
      const std::string kind = end == std::string("\r") ? "cr" : end[0] == '\n' ? "lf" : "crlf";
      std::string text;
      for (const std::string& l : lines) text += l + end;
      fs::create_directories(base / kind);
      orvane::testing::WriteFile(base / kind / name, text);
      const fs::path out = base / ("saved-" + kind);
      Deckctl({"roundtrip", (base / kind / name).string(), out.string()}, base / ("log-" + kind));
      saved[kind] = out;
    }
    const std::set<std::string> files = SavedFiles(saved["crlf"]);
    for (const char* kind : {"lf", "cr"}) {
      SCOPED_TRACE(kind);
      ASSERT_EQ(SavedFiles(saved[kind]), files);
      for (const std::string& f : files)
        ExpectSameLines(WithoutModified(ReadFile(saved[kind] / f)),
                        WithoutModified(ReadFile(saved["crlf"] / f)));
    }
  }
}

TEST(ControlFileRoundTrip, HeaderAloneDumpsTheDefaultsAndTheParsersSelections) {
  const TempDir dir("orvane_parser_header");
  orvane::testing::WriteFile(dir / "h.OVC", "ORVANE    01/01/2009\r\nENDRUN\r\n");
  const std::string dump = Deckctl({"dump", (dir / "h.OVC").string()}, dir / "dump");
  // The only fields away from the load-time defaults: the spillway count list
  // on its entry "0" (the parser's other selections are the defaults).
  EXPECT_EQ(dump,
            "frmAuxSpillways.cmbAuxSpillways=0\n"
            "frmAuxSpillways.cmbAuxSpillwaysListIndex=0\n");
}

TEST(ControlFileRoundTrip, DecksOfSpillways2And3LandOnTheirRecords) {
  const TempDir dir("orvane_parser_s23");
  const std::string dump = Deckctl(
      {"dump", ORVANE_SOURCE_DIR "/deck/tests/fixtures/parser/spillways_2_3.OVC"}, dir / "dump");
  std::set<std::string> spillwaysWithMaterials;
  std::istringstream lines(dump);
  for (std::string line; std::getline(lines, line);) {
    EXPECT_NE(line.compare(0, 8, "deckctl:"), 0) << line;
    if (line.compare(0, 16, "MaterialRecords(") == 0)
      spillwaysWithMaterials.insert(line.substr(16, 1));
  }
  EXPECT_EQ(spillwaysWithMaterials, (std::set<std::string>{"1", "2"}));
  EXPECT_NE(dump.find("MaterialRecords(1,2).Description=Shale\n"), std::string::npos);
  EXPECT_NE(dump.find("MaterialRecords(2,1).Description=Clay\n"), std::string::npos);
  EXPECT_NE(dump.find("MaterialCounts(1)=2\n"), std::string::npos);
  EXPECT_EQ(dump.find("MaterialCounts(0)"), std::string::npos);
  EXPECT_NE(dump.find("AuxSpillwayCount=3\n"), std::string::npos);
}

}  // namespace

// A variable-step hydrograph of 5000 points, the most the screen holds (an import or a
// conversion fills it), is saved whole and read back whole.
TEST(ControlFileRoundTrip, AFullVariableStepHydrographComesBackWhole) {
  const TempDir base("orvane_parser_rt_full_hyd");
  std::string text = ReadFile(fs::path(ORVANE_SOURCE_DIR) / "examples/MapleRun/MapleRun.OVC");
  const std::size_t from = text.find("\r\n", text.find("HYD       MR-100YR")) + 2;
  const std::size_t to = text.find("ENDTABLE", from);
  ASSERT_NE(to, std::string::npos);
  std::string rows;
  for (int k = 1; k <= 5000; ++k) {
    std::string t = std::to_string(k) + ".0", q = std::to_string(k % 97);
    rows += std::string(10, ' ') + t + std::string(10 - t.size(), ' ') + q +
            std::string(10 - q.size(), ' ') + "\r\n";
  }
  text.replace(from, to - from, rows);
  const fs::path in = base / "Full.OVC", out = base / "out";
  orvane::testing::WriteFile(in, text);
  Deckctl({"roundtrip", in.string(), out.string()}, base / "log");
  const std::string saved = ReadFile(out / "Full.OVC");
  const std::size_t a = saved.find("\r\n", saved.find("HYD       MR-100YR")) + 2;
  EXPECT_EQ(saved.substr(a, saved.find("ENDTABLE", a) - a), rows);
}
