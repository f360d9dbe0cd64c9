// graphdump on the input graph windows, end to end on the example projects.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "testsupport/testsupport.h"

namespace {

namespace fs = std::filesystem;
using orvane::testing::RunProgram;
using orvane::testing::SplitLines;
using orvane::testing::TempDir;

// ORVANE_BIN_DIR and ORVANE_SOURCE_DIR must be string macros set by the build. The tests run the
// built program itself and compare what it prints.
const std::string kTool = std::string(ORVANE_BIN_DIR) + "/graphdump";
const fs::path kExamples = fs::path(ORVANE_SOURCE_DIR) / "examples";

// Turns the dump into a map from the first tab-separated field of each line to the fields after
// it. A line of "series", "a", "b" becomes the key "series" with {"a", "b"}, so an index in the
// tests counts from the field after the key. It is a multimap because a key may be printed more
// than once, and the tests count such lines.
std::multimap<std::string, std::vector<std::string>> Items(const std::string& output) {
  std::multimap<std::string, std::vector<std::string>> out;
  for (const std::string& l : SplitLines(output)) {
    std::vector<std::string> f;
    size_t at = 0;
    // Each turn cuts the field before the next tab and restarts just behind that tab. The text
    // after the last tab is added below the loop, so a line ending in a tab yields an empty last
    // field.
    for (size_t tab; (tab = l.find('\t', at)) != std::string::npos; at = tab + 1)
      f.push_back(l.substr(at, tab - at));
    f.push_back(l.substr(at));
    // A line without a tab is no item and is dropped, except the bare word "empty", which is
    // stored with no fields. Any other key therefore has at least one value, and reading index 0
    // of a found item is in range.
    if (f.size() < 2 && l != "empty") continue;
    const std::string key = f[0];
    f.erase(f.begin());
    out.emplace(key, f);
  }
  return out;
}

class InputGraphDump : public ::testing::Test {
 protected:
  void SetUp() override {
    // Qt's offscreen platform needs no display, so the windows can be built on a machine without a
    // screen. The final 1 replaces a value already set.
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    // Points the configuration folder into the temporary directory, so the user's own settings
    // neither affect the results nor get changed. setenv copies the text, so the temporary path
    // may go away afterwards.
    setenv("XDG_CONFIG_HOME", (dir / "config").c_str(), 1);
  }
  // Runs graphdump from the temporary directory. Relative names in the arguments, such as
  // crest.png or nowhere.OVC, are looked up or written there.
  orvane::testing::ProgramRun Run(const std::vector<std::string>& args) {
    return RunProgram(kTool, args, dir.path());
  }
  TempDir dir{"inputgraphdump"};
};

TEST_F(InputGraphDump, MapleRunGraphs) {
  const std::string maple = (kExamples / "MapleRun" / "MapleRun.OVC").string();
  struct Case {
    // Begins with the window's name, because the loop puts these directly behind "--window". The
    // third case becomes "--window auxrating --spillway 2 --control" and the deck's path.
    std::vector<std::string> args;
    const char* caption;
    const char* title;  // empty: none printed
    int points;
    // First point of the series.
    const char *x0, *y0;
    const char* xtitle;
  } cases[] = {
      {{"crest"}, "Dam Crest Profile", "Dam Crest Profile", 6, "0", "634", "Station Feet"},
      // The outflow across, the tailwater elevation up.
      {{"tailwater"},
       "Tailwater Rating Table",
       "Tailwater Rating Table",
       7,
       "0",
       "590",
       "Discharge (cfs)"},
      {{"auxrating", "--spillway", "2"},
       "Aux Spillway Rating Table",
       "Aux Spillway Rating Table",
       8,
       "623",
       "0",
       "Elevation (ft)"},
      {{"auxprofile", "--spillway", "1"},
       "Auxiliary Spillway Surface Profile",
       "Auxiliary Spillway Surface Profile",
       6,
       "-90",
       "619",
       "Station Feet"},
      {{"hydrograph"}, "Hydrograph", "MR-100YR", 21, "0", "12", "Time (hrs)"},
      {{"structure"}, "Structure Graphs", "", 11, "0", "590", "Storage Volume (acre ft)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.caption);
    std::vector<std::string> args = {"--window"};
    args.insert(args.end(), c.args.begin(), c.args.end());
    args.insert(args.end(), {"--control", maple});
    const auto run = Run(args);
    // Fatal within this test, since the checks that follow read items that a failed run would not
    // print.
    ASSERT_EQ(run.status, 0) << run.output;
    const auto items = Items(run.output);
    ASSERT_EQ(items.count("caption"), 1u) << run.output;
    EXPECT_EQ(items.find("caption")->second[0], c.caption);
    if (*c.title) {
      ASSERT_EQ(items.count("title"), 1u);
      EXPECT_EQ(items.find("title")->second[0], c.title);
    } else {
      EXPECT_EQ(items.count("title"), 0u);
    }
    ASSERT_EQ(items.count("series"), 1u) << run.output;
    const auto& s = items.find("series")->second;
    // Field 2 is the number of points, and fields 3 and 4 are the first point's x and y. They are
    // compared as text, so the format counts too: "0.0" would not match "0".
    EXPECT_EQ(s[2], std::to_string(c.points));
    EXPECT_EQ(s[3], c.x0);
    EXPECT_EQ(s[4], c.y0);
    EXPECT_EQ(items.find("xtitle")->second[0], c.xtitle);
    EXPECT_EQ(items.count("axes"), 1u);
  }
}

// Crosses each window choice with each example deck. No values are expected here, only that a run
// either dumps a consistent window or refuses the series in words.
TEST_F(InputGraphDump, EveryWindowOnEveryExample) {
  const std::vector<std::vector<std::string>> kinds = {{"crest"},
                                                       {"tailwater"},
                                                       {"hydrograph"},
                                                       {"structure"},
                                                       {"structure", "--series", "3"},
                                                       {"auxprofile", "--spillway", "1"},
                                                       {"auxprofile", "--spillway", "3"},
                                                       {"auxrating", "--spillway", "1"},
                                                       {"auxrating", "--spillway", "2"},
                                                       {"auxrating", "--spillway", "3"}};
  for (const auto& e : fs::directory_iterator(kExamples)) {
    // Each entry of the examples folder has to be a folder itself, because directory_iterator
    // throws when given a plain file. The extension test is case-sensitive, so only ".OVC" decks
    // are taken.
    for (const auto& f : fs::directory_iterator(e.path())) {
      if (f.path().extension() != ".OVC") continue;
      for (const auto& k : kinds) {
        SCOPED_TRACE(f.path().string() + " " + k[0]);
        std::vector<std::string> args = {"--window"};
        args.insert(args.end(), k.begin(), k.end());
        args.insert(args.end(), {"--control", f.path().string()});
        const auto run = Run(args);
        // A series not offered is refused with a message, else the window dumps.
        EXPECT_TRUE(run.status == 0 || run.output.find("is not offered") != std::string::npos)
            << run.output;
        // A refused series is a valid outcome, but it leaves no window to check.
        if (run.status != 0) continue;
        // In the check below, the count comes before the find, so the point count in field 2 is
        // read only when a series line exists.
        const auto items = Items(run.output);
        EXPECT_EQ(items.count("caption"), 1u);
        // An empty table leaves the picture blank.
        if (items.count("series") == 0 || items.find("series")->second[2] == "0") {
          EXPECT_EQ(items.count("axes"), 0u);
        }
      }
    }
  }
}

// Unreadable decks and unusable arguments both end with status 2. For the missing deck, the
// message must also repeat the name as it was given.
TEST_F(InputGraphDump, MissingOrBadControlFile) {
  auto run = Run({"--window", "crest", "--control", "nowhere.OVC"});
  EXPECT_EQ(run.status, 2);
  EXPECT_NE(run.output.find("cannot read nowhere.OVC"), std::string::npos) << run.output;
  run = Run({"--window", "crest", "--control", dir.path().string()});  // a folder
  EXPECT_EQ(run.status, 2);
  run = Run({"--window", "crest"});
  EXPECT_EQ(run.status, 2);
  run = Run({"--window", "auxrating", "--spillway", "4", "--control", "x.OVC"});
  EXPECT_EQ(run.status, 2);
  run = Run({"--window", "sideways", "--control", "x.OVC"});
  EXPECT_EQ(run.status, 2);
}

TEST_F(InputGraphDump, PointerAndPictures) {
  const std::string maple = (kExamples / "MapleRun" / "MapleRun.OVC").string();
  // Read-out at a data point of the crest view.
  auto run = Run({"--window", "crest", "--control", maple, "--mouse", "pointer", "150", "628.5",
                  "150", "628.5", "--png", "crest.png", "--pdf", "crest.pdf"});
  ASSERT_EQ(run.status, 0) << run.output;
  auto items = Items(run.output);
  ASSERT_EQ(items.count("readout"), 1u);
  EXPECT_EQ(items.find("readout")->second[0], "( 150 , 628.5 )");
  EXPECT_TRUE(fs::exists(dir / "crest.png"));
  EXPECT_TRUE(fs::exists(dir / "crest.pdf"));
  // A zoom box becomes the view, snapped to whole steps.
  run = Run({"--window", "hydrograph", "--control", maple, "--mouse", "zoomin", "2", "400", "12",
             "2200"});
  ASSERT_EQ(run.status, 0) << run.output;
  items = Items(run.output);
  // The fields are xmin, xmax, ymin, ymax, whereas the mouse arguments give two corners as x y x
  // y. The box (2, 400) to (12, 2200) therefore reads back as 2, 12, 400, 2200. These bounds
  // already lie on whole steps, so snapping leaves them as they are.
  const auto& axes = items.find("axes")->second;
  EXPECT_EQ(axes[0], "2");
  EXPECT_EQ(axes[1], "12");
  EXPECT_EQ(axes[2], "400");
  EXPECT_EQ(axes[3], "2200");
}

}  // namespace

namespace {

const std::string kDeckctl = std::string(ORVANE_BIN_DIR) + "/deckctl";

// A copy of MapleRun whose first spillway has an erosion analysis and three materials, built
// with deckctl from the example's fields and `extra` lines.
std::string Maple3(const fs::path& dir, const std::string& name, const std::string& extra) {
  // The example is dumped to text fields, edited as text and built again, so the deck keeps every
  // other field of MapleRun.
  const auto dump = RunProgram(
      kDeckctl, {"dump", (kExamples / "MapleRun" / "MapleRun.OVC").string()}, dir.string());
  std::string fields;
  // The dumped lines for optStability(0) and optNone(0) are left out, so that neither is carried
  // over beside the optVexa(0)=1 added below.
  for (const std::string& l : SplitLines(dump.output))
    if (l.find("optStability(0)") == std::string::npos && l.find("optNone(0)") == std::string::npos)
      fields += l + "\n";
  // Spillways count from 0 here but from 1 in --spillway. Materials count from 1, while the slots
  // of MaterialOrder start at 0. BoundaryPoints[0] holds the stations and [1] the elevations.
  // `extra` must stay last: it may repeat a field set above, and the tests rely on the later line
  // winning, as when Bedrock's stations are blanked.
  fields +=
      "frmAuxSpillways.optVexa(0)=1\nMaterialCounts(0)=3\nMaterialOrder(0,0)=1\n"
      "MaterialOrder(0,1)=2\nMaterialOrder(0,2)=3\n"
      "MaterialRecords(0,1).Description=Topsoil\nMaterialRecords(0,1).HeadcutIndex=0.0512\n"
      "MaterialRecords(0,1).BoundaryPoints[0][0]=-90\nMaterialRecords(0,1).BoundaryPoints[1][0]="
      "617\n"
      "MaterialRecords(0,1).BoundaryPoints[0][1]=380\nMaterialRecords(0,1).BoundaryPoints[1][1]="
      "589\n"
      "MaterialRecords(0,2).Description=Bedrock\nMaterialRecords(0,2).HeadcutIndex=125.75\n"
      "MaterialRecords(0,2).BoundaryPoints[0][0]=-90\nMaterialRecords(0,2).BoundaryPoints[1][0]="
      "600\n"
      "MaterialRecords(0,2).BoundaryPoints[0][1]=380\nMaterialRecords(0,2).BoundaryPoints[1][1]="
      "580\n"
      "MaterialRecords(0,3).Description=Clay\nMaterialRecords(0,3).HeadcutIndex=1.3\n"
      "MaterialRecords(0,3).BoundaryPoints[0][0]=-90\nMaterialRecords(0,3).BoundaryPoints[1][0]="
      "612\n"
      "MaterialRecords(0,3).BoundaryPoints[0][1]=380\nMaterialRecords(0,3).BoundaryPoints[1][1]="
      "585\n" +
      extra;
  // The name keeps decks apart: one test builds several in the same directory.
  orvane::testing::WriteFile(dir / (name + ".txt"), fields);
  const auto built = RunProgram(kDeckctl, {"build", name + ".txt", name + ".OVC"}, dir.string());
  // EXPECT and not ASSERT, because a fatal assertion returns without a value and cannot be used in
  // a function that returns a string.
  EXPECT_EQ(built.status, 0) << built.output;
  return (dir / (name + ".OVC")).string();
}

}  // namespace

TEST_F(InputGraphDump, MaterialGraphOfThreeMaterials) {
  const std::string deck = Maple3(dir.path(), "Maple3", "");
  auto run = Run({"--window", "material", "--control", deck, "--spillway", "1"});
  ASSERT_EQ(run.status, 0) << run.output;
  auto items = Items(run.output);
  EXPECT_EQ(items.find("caption")->second[0], "Material Graph");
  // Topsoil on top, then Clay (material 3), then Bedrock (material 2).
  EXPECT_EQ(items.find("order")->second, (std::vector<std::string>{"1", "3", "2"}));
  // The legend follows the material numbers, not the depth order above. The index is cut, not
  // rounded: 0.0512 shows as 0.051 and 125.75 as 125.7, where rounding would give 125.8.
  EXPECT_EQ(items.find("legend")->second,
            (std::vector<std::string>{"Topsoil (0.051)", "Bedrock (125.7)", "Clay (1.3)", "Fill"}));
  const auto& valley = items.find("marker")->second;
  EXPECT_EQ(valley[0], "valley");
  EXPECT_EQ(valley[2], "590");  // the valley floor of spillway 1
  EXPECT_EQ(valley[4], "590");
  run = Run({"--window", "material", "--control", deck, "--spillway", "1", "--legend"});
  ASSERT_EQ(run.status, 0) << run.output;
  EXPECT_EQ(Items(run.output).find("view")->second[0], "legend");

  // A material without coordinates: the message names it; the others are drawn.
  const std::string empty = Maple3(dir.path(), "MapleEmpty",
                                   "MaterialRecords(0,2).BoundaryPoints[0][0]=\n"
                                   "MaterialRecords(0,2).BoundaryPoints[0][1]=\n");
  run = Run({"--window", "material", "--control", empty, "--spillway", "1"});
  ASSERT_EQ(run.status, 0) << run.output;
  items = Items(run.output);
  ASSERT_EQ(items.count("message"), 1u) << run.output;
  EXPECT_EQ(
      items.find("message")->second,
      (std::vector<std::string>{
          "Data Check", "Material Bedrock contains no coordinate information. It is not drawn."}));
  // The message does not stop the drawing: the axes are still there, and only Bedrock drops out of
  // the legend.
  EXPECT_EQ(items.count("axes"), 1u);
  EXPECT_EQ(items.find("legend")->second,
            (std::vector<std::string>{"Topsoil (0.051)", "Clay (1.3)", "Fill"}));
  // Spillway 2 has no erosion analysis: its surface alone.
  run = Run({"--window", "material", "--control", deck, "--spillway", "2"});
  ASSERT_EQ(run.status, 0) << run.output;
  EXPECT_EQ(Items(run.output).find("caption")->second[0], "Aux. Spillway Profile Graph");
}

TEST_F(InputGraphDump, HeadcutGraphsWithKelmAndMordu) {
  const std::string kelm = (kExamples / "MapleRun" / "MapleRun.OVC").string();
  auto run = Run({"--window", "headcut", "--control", kelm});
  ASSERT_EQ(run.status, 0) << run.output;
  auto items = Items(run.output);
  EXPECT_EQ(items.find("title")->second[0], "Threshold Graph");
  ASSERT_EQ(items.count("series"), 1u);
  EXPECT_EQ(items.find("series")->second[1], "KELM");
  EXPECT_EQ(items.find("series")->second[2], "101");
  // Half a decade a tick: the box reaches 10^5.0, above the curve's 10^4.18.
  EXPECT_EQ(items.find("range")->second, (std::vector<std::string>{"-2", "0.06", "0", "0.5"}));

  const std::string mordu =
      Maple3(dir.path(), "MapleM",
             "frmHeadcut.optKELM=0\nfrmHeadcut.optMORDU=1\n"
             "frmHeadcut.txta1=2000\nfrmHeadcut.txtb1=0.5\n"
             "frmHeadcut.txta2=-0.5\nfrmHeadcut.txtb2=3\nfrmHeadcut.txtc2=0.5\n");
  run = Run({"--window", "headcut", "--control", mordu, "--series", "2"});
  ASSERT_EQ(run.status, 0) << run.output;
  items = Items(run.output);
  EXPECT_EQ(items.find("title")->second[0], "Rate Graphs");
  // KELM is drawn beside MORDU even though the deck sets optKELM=0, so two series and two legend
  // entries are expected.
  EXPECT_EQ(items.count("series"), 2u);
  EXPECT_EQ(items.find("legend")->second, (std::vector<std::string>{"KELM", "MORDU"}));
  // A zoom box on the threshold graph, in picture units.
  run = Run(
      {"--window", "headcut", "--control", mordu, "--mouse", "zoomin", "175", "775", "250", "700"});
  ASSERT_EQ(run.status, 0) << run.output;
  // Must be a copy: the map returned by Items is a temporary that is gone after this statement,
  // and a reference into it would dangle.
  const auto range = Items(run.output).find("range")->second;
  // Compared with the -2 and 0.06 of the whole graph, the start moves by 0.6, ten old steps, and
  // the step shrinks to a tenth. The values come from arithmetic on doubles, hence the tolerance
  // instead of a text comparison.
  EXPECT_NEAR(std::stod(range[0]), -1.4, 1e-12);
  EXPECT_NEAR(std::stod(range[1]), 0.006, 1e-12);
}
