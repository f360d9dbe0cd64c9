// The conduit page's layout by inlet type and its numeric entry family.
#include "gui/input_dam/conduit_rules.h"

#include <gtest/gtest.h>

#include <array>
#include <fstream>
#include <map>
#include <optional>
#include <set>
#include <sstream>
#include <string>

namespace orvane::inputdam {
namespace {

// The row of each field on the Inlet and Conduit tabs, 0 for hidden: the page as the user
// sees it for types 1, 2, 3, 4, 5 with a bend and 5 straight.
TEST(ConduitLayout, ResultingPage) {
  // The position in columns[] is also the position in each six-element array below. A further case
  // needs a new entry in all of them, in captions and in the loop bound.
  struct Column {
    int type;
    bool straight;
  };
  const Column columns[] = {{1, false}, {2, false}, {3, false}, {4, false}, {5, false}, {5, true}};
  // Read across, txtHeight has row 4 for the rectangular types 2 and 4 and is hidden otherwise,
  // which pushes txtLengthOfConduit from row 4 to 5 and the fields after it down by one. A
  // straight hood hides rows 6 and 7 but leaves the outlet elevation in row 8, so the gap is
  // expected.
  const std::map<std::string, std::array<int, 6>> rows = {
      {"txtHighStageCrest", {2, 2, 2, 2, 2, 2}},     {"txtWeirLength", {3, 3, 3, 3, 0, 0}},
      {"txtLowStageCrest", {0, 0, 4, 4, 0, 0}},      {"txtOrificeHeight", {0, 0, 5, 5, 0, 0}},
      {"txtOrificeWidth", {0, 0, 6, 6, 0, 0}},       {"txtNumOfConduit", {2, 2, 2, 2, 1, 1}},
      {"txtDiameterOfConduit", {3, 3, 3, 3, 2, 2}},  {"txtHeight", {0, 4, 0, 4, 0, 0}},
      {"txtLengthOfConduit", {4, 5, 4, 5, 0, 0}},    {"txtInvertElevAtRiser", {5, 6, 5, 6, 0, 0}},
      {"txtInvertElevAtOutlet", {6, 7, 6, 7, 0, 0}}, {"txtHorizInToBen", {0, 0, 0, 0, 5, 5}},
      {"txtHorizBenToOut", {0, 0, 0, 0, 6, 0}},      {"txtElevationAtBend", {0, 0, 0, 0, 7, 0}},
      {"txtElevationAtOutlet", {0, 0, 0, 0, 8, 8}},  {"txtManning", {7, 8, 7, 8, 9, 9}},
  };
  // Shown (1) or hidden (0) on the Coefficients tab and the bend frame.
  const std::map<std::string, std::array<int, 6>> shown = {
      {"txtEntranceLossCoefficient", {1, 1, 1, 1, 1, 1}},
      {"Frame4a", {1, 1, 1, 1, 0, 0}},
      {"txtHighStageWeirCoefficient", {1, 1, 1, 1, 0, 0}},
      {"Frame4b", {0, 0, 1, 1, 0, 0}},
      {"Frame4c", {1, 1, 1, 1, 0, 0}},
      {"txtConduitOrificeDischargeCoefficient", {1, 1, 1, 1, 0, 0}},
      {"txtConduitOrificeArea", {1, 1, 1, 1, 0, 0}},
      {"txtFilletSize", {0, 1, 0, 1, 0, 0}},
      {"txtHoodWeirInletCoefficient", {0, 0, 0, 0, 1, 1}},
      {"Label17", {0, 0, 0, 0, 1, 1}},
      {"txtWeirInletCoefficient", {0, 0, 0, 0, 0, 0}},
      {"Frame3", {0, 0, 0, 0, 1, 1}},
  };
  const char* captions[] = {"Principal Spillway: Single Stage Inlet, Circular Conduit",
                            "Principal Spillway: Single Stage Inlet, Rectangular Conduit",
                            "Principal Spillway: Two Stage Inlet, Circular Conduit",
                            "Principal Spillway: Two Stage Inlet, Rectangular Conduit",
                            "Principal Spillway: Hood Inlet",
                            "Principal Spillway: Hood Inlet"};
  for (int i = 0; i < 6; ++i) {
    const ConduitLayout l = ConduitLayoutFor(columns[i].type, columns[i].straight);
    const std::string where = "column " + std::to_string(i);
    // Rows are collected per tab because numbers repeat between tabs: for type 1, both
    // txtHighStageCrest and txtNumOfConduit stand in row 2.
    std::map<ConduitTab, std::set<int>> used;
    for (const auto& [box, r] : rows) {
      // at() throws for a name the layout does not hold, so a missing or renamed control fails the
      // test instead of counting as hidden.
      const ConduitControl& c = l.controls.at(box);
      EXPECT_EQ(c.visible, r[i] != 0) << box << " " << where;
      if (r[i] != 0) {
        EXPECT_EQ(c.row, r[i]) << box << " " << where;
        // Its label stands in the same row, shown alike.
        const ConduitControl& label = l.controls.at("Label" + std::to_string(ConduitLabelOf(box)));
        EXPECT_TRUE(label.visible) << box;
        EXPECT_EQ(label.row, c.row) << box;
        // No two visible fields of a tab share a row.
        EXPECT_TRUE(used[ConduitTabOf(box)].insert(c.row).second) << box << " " << where;
      }
    }
    // These names include frames and a label as well as boxes. txtWeirInletCoefficient is expected
    // to stay hidden in all six columns.
    for (const auto& [name, s] : shown)
      EXPECT_EQ(l.Visible(name), s[i] != 0) << name << " " << where;
    EXPECT_EQ(l.windowCaption, captions[i]);
    // Indexes 2 and 3 are types 3 and 4, since the index runs one behind the type up to the hood.
    const bool twoStage = i == 2 || i == 3;
    EXPECT_EQ(*l.controls.at("Label1").caption,
              twoStage ? "High Stage Crest Elevation, Feet:" : "Crest Elevation, Feet:");
    EXPECT_EQ(l.frame4aCaption, twoStage ? "High Stage Inlet" : "Inlet");
    // The same label serves both shapes and its unit changes with them: feet for the width of a
    // rectangular conduit, inches for a diameter.
    EXPECT_EQ(*l.controls.at("Label8").caption,
              i == 1 || i == 3 ? "Conduit Width, Feet:" : "Conduit Diameter, Inches:");
    if (i >= 4) {
      EXPECT_EQ(*l.controls.at("Label13").caption, columns[i].straight
                                                       ? "Horiz. Distance, Inlet to Outlet, Feet:"
                                                       : "Horiz. Distance, Inlet to Bend, Feet:");
    }
  }
  // The two ends fit an even spacing of 480: 240 + 8 * 480 = 4080.
  EXPECT_EQ(ConduitRowTop(1), 240);
  EXPECT_EQ(ConduitRowTop(9), 4080);
}

TEST(ConduitLayout, SwitchingShapesMovesRowsBack) {
  // Rectangular, circular, rectangular: each layout stands on its own.
  const ConduitLayout a = ConduitLayoutFor(2, false), b = ConduitLayoutFor(1, false),
                      c = ConduitLayoutFor(2, false);
  // Comparing the complete control maps catches a leftover shift in any control, not just in the
  // Manning row checked below.
  EXPECT_EQ(a.controls, c.controls);
  EXPECT_EQ(b.controls.at("txtManning").row, 7);
  EXPECT_EQ(c.controls.at("txtManning").row, 8);
}

TEST(ConduitFamily, KeyFilter) {
  for (char c : std::string("0123456789.")) EXPECT_EQ(ConduitFamilyKey(c), FamilyKey::Accept) << c;
  // Code 8 is backspace; refusing it would leave the user unable to correct an entry by typing.
  EXPECT_EQ(ConduitFamilyKey(8), FamilyKey::Accept);
  // Code 13 has a result of its own because Enter asks for a move and adds no text to the box.
  EXPECT_EQ(ConduitFamilyKey(13), FamilyKey::Enter);
  // Minus, letters, blanks and the clipboard control characters beep.
  for (int c : {int('-'), int('a'), int('E'), int(' '), int('+'), int(','), 3, 22, 24})
    EXPECT_EQ(ConduitFamilyKey(c), FamilyKey::Refuse) << c;
}

TEST(ConduitFamily, APastePassesWhenTypingItWould) {
  // The test is made character by character, so "1.2.3" passes though it is no proper number, and
  // the empty text passes because it holds nothing to refuse.
  for (const char* text : {"", "0", "12.5", "0.0123456789", "1.2.3"})
    EXPECT_TRUE(ConduitFamilyTakes(text)) << text;
  // One refused character rejects the whole text, as the "e" does in "1e5" or the line break in
  // "12\n".
  for (const char* text : {"a", "1e5", "-2", " 12", "12\n", "1,5", "\t"})
    EXPECT_FALSE(ConduitFamilyTakes(text)) << text;
}

TEST(ConduitFamily, ChecksAndEnterTargets) {
  const ConduitLayout hood = ConduitLayoutFor(5, false), single = ConduitLayoutFor(1, false);
  // The returned function keeps a reference to the layout, so the layout must outlive it. Passing
  // visibility in this way lets the rules pick an Enter target that is actually on the page.
  auto visibleIn = [](const ConduitLayout& l) {
    return [&l](const std::string& n) { return l.Visible(n); };
  };
  // enter says whether an Enter is pending when the box is left, and pendingAfter whether it still
  // is afterwards. An empty focus means no move, and an empty tab means no change of tab.
  struct Case {
    const char* box;
    const char* text;
    bool enter;
    const ConduitLayout* layout;
    const char* message;  // "" for none
    std::optional<std::string> focus;
    std::optional<ConduitTab> tab;
    bool pendingAfter;
  };
  // A failed check gives a message and no target, and the Enter stays pending. The conduit count
  // may be fractional as long as it is at least 1: "0.5" fails and "1.5" passes. Targets depend on
  // visibility: Enter in txtHighStageCrest goes to txtWeirLength on a single stage inlet, but goes
  // nowhere on a hood, where that box is hidden. The order is not the row order, as the conduit's
  // length comes before its diameter.
  const Case cases[] = {
      {"txtWeirLength", "0", true, &single, "Weir Length must be greater than 0.", {}, {}, true},
      {"txtLengthOfConduit",
       "0",
       false,
       &single,
       "Length Of Conduit must be greater than 0.",
       {},
       {},
       false},
      {"txtManning", "0", true, &single, "Manning's n value must be greater than 0.", {}, {}, true},
      {"txtNumOfConduit", "0.5", true, &single, "Minimum Number Of Conduits is 1.", {}, {}, true},
      {"txtNumOfConduit", "1.5", true, &single, "", "txtLengthOfConduit", {}, false},
      {"txtNumOfConduit", "1.5", true, &hood, "", "txtHorizInToBen", {}, false},
      {"txtWeirLength", "1.2.3", true, &single, "", "txtNumOfConduit", ConduitTab::Conduit, false},
      {"txtWeirLength", ".", false, &single, "Weir Length must be greater than 0.", {}, {}, false},
      {"txtManning",
       ".",
       false,
       &single,
       "Manning's n value must be greater than 0.",
       {},
       {},
       false},
      {"txtWeirLength", "", false, &single, "", {}, {}, false},   // empty: no message
      {"txtManning", "0.013", true, &single, "", {}, {}, false},  // Enter stays
      {"txtHighStageCrest", "120", true, &hood, "", {}, {}, false},
      {"txtHighStageCrest", "120", true, &single, "", "txtWeirLength", {}, false},
      {"txtEntranceLossCoefficient", "0.5", true, &single, "", "txtNumOfConduit",
       ConduitTab::Conduit, false},
      {"txtOrificeWidth", "2", true, &single, "", "txtInvertElevAtRiser", ConduitTab::Conduit,
       false},
      {"txtLengthOfConduit", "100", true, &single, "", "txtDiameterOfConduit", {}, false},
      {"txtInvertElevAtRiser", "99", true, &hood, "", {}, {}, false},
      {"txtHorizInToBen", "40", true, &hood, "", "txtElevationAtBend", {}, false},
      {"txtHorizInToBen", "40", true, &single, "", "cmdNext", {}, false},
      {"txtWeirLength", "5", false, &single, "", {}, {}, false},  // no Enter: no move
  };
  for (const Case& k : cases) {
    // ConduitLeaveBox changes this flag in place, so each case works on its own copy and the table
    // stays constant.
    bool pending = k.enter;
    const ConduitLeave out = ConduitLeaveBox(k.box, k.text, pending, visibleIn(*k.layout));
    const std::string where = std::string(k.box) + " \"" + k.text + "\"";
    EXPECT_EQ(out.message, k.message) << where;
    // The box is to be emptied exactly when there is a message.
    EXPECT_EQ(out.emptyBox, *k.message != 0) << where;
    EXPECT_EQ(out.focus, k.focus) << where;
    EXPECT_EQ(out.tab, k.tab) << where;
    EXPECT_EQ(pending, k.pendingAfter) << where;
  }
  // The hood with a straight pipe: the elevation at bend is hidden.
  bool pending = true;
  // With a bend the same Enter leads to txtElevationAtBend, as the table above expects; here the
  // walk passes over it to the outlet.
  const ConduitLayout straight = ConduitLayoutFor(5, true);
  EXPECT_EQ(ConduitLeaveBox("txtHorizInToBen", "40", pending, visibleIn(straight)).focus,
            "txtElevationAtOutlet");
  // After a failed check, leaving the emptied box makes its Enter move.
  pending = true;
  // Two steps share one flag: "0" fails and leaves the Enter pending, then the emptied box passes
  // without a message and that same Enter moves on to txtNumOfConduit and is used up.
  ConduitLeaveBox("txtWeirLength", "0", pending, visibleIn(single));
  EXPECT_TRUE(pending);
  EXPECT_EQ(ConduitLeaveBox("txtWeirLength", "", pending, visibleIn(single)).focus,
            "txtNumOfConduit");
  EXPECT_FALSE(pending);
  EXPECT_FALSE(IsConduitFamilyBox("txtFilletSize"));
  EXPECT_TRUE(IsConduitFamilyBox("txtEntranceLossCoefficient"));
}

}  // namespace
}  // namespace orvane::inputdam

namespace orvane::inputdam {
namespace {

// The help page of each inlet type names the boxes in the order Enter really walks them.
TEST(ConduitHelp, ThePageDescribesTheEnterOrder) {
  struct Walk {
    int type;
    bool straight;
    const char* first;
  };
  // The hood walks start at the entrance loss coefficient because Enter in txtHighStageCrest leads
  // nowhere on that layout. The two stage walks start at the low stage crest.
  const Walk walks[] = {
      {1, false, "txtHighStageCrest"},          {2, false, "txtHighStageCrest"},
      {3, false, "txtLowStageCrest"},           {4, false, "txtLowStageCrest"},
      {5, false, "txtEntranceLossCoefficient"}, {5, true, "txtEntranceLossCoefficient"}};
  // Holds the boxes whose wording is the same for each type. The crest elevation and the conduit's
  // width or diameter vary with the type and are worded inside the loop.
  const std::map<std::string, std::string> words = {
      {"txtLowStageCrest", "low stage crest elevation"},
      {"txtWeirLength", "weir length"},
      {"txtNumOfConduit", "number of conduits"},
      {"txtLengthOfConduit", "their length"},
      {"txtManning", "Manning's n"},
      {"txtHorizInToBen", "horizontal distance from the inlet"},
      {"txtElevationAtBend", "elevation at the bend"},
      {"txtHorizBenToOut", "horizontal distance from the bend"},
      {"txtElevationAtOutlet", "elevation at the outlet"},
      {"txtEntranceLossCoefficient", "entrance loss coefficient"},
  };
  for (const Walk& w : walks) {
    std::string topic = ConduitHelpTopic(w.type);
    // Help topics are written with a backslash, which is turned into a slash for the file path.
    // Just the first one is replaced, and a topic without any would make replace throw.
    topic.replace(topic.find('\\'), 1, "/");
    std::ifstream in(std::string(ORVANE_SOURCE_DIR) + "/help/" + topic);
    std::stringstream text;
    text << in.rdbuf();
    std::string page = text.str();
    // Line breaks become blanks so that a phrase wrapped over two lines of the help page is still
    // found.
    for (char& c : page)
      if (c == '\n') c = ' ';
    // A file that cannot be opened reads as empty text, so this also catches a missing help page.
    // A failed ASSERT ends the whole test, including the walks still to come.
    ASSERT_FALSE(page.empty()) << topic;
    EXPECT_EQ(page.find("next value"), std::string::npos) << topic;
    const ConduitLayout layout = ConduitLayoutFor(w.type, w.straight);
    const auto visible = [&](const std::string& n) { return layout.Visible(n); };
    // If the page has no "Enter", the position is npos and the first phrase search fails, which
    // reports the problem.
    std::size_t at = page.find("Enter");  // the order is told from the first "Enter" on
    std::set<std::string> seen;
    // The loop also ends when a box comes up a second time, so a circular Enter order cannot run
    // forever.
    for (std::string box = w.first; seen.insert(box).second;) {
      auto word = words.find(box);
      std::string phrase = word != words.end() ? word->second : "";
      if (box == "txtHighStageCrest")
        phrase = w.type == 3 || w.type == 4 ? "high stage crest elevation" : "crest elevation";
      if (box == "txtDiameterOfConduit")
        phrase = w.type == 2 || w.type == 4 ? "their width" : "their diameter";
      // A box that joins the Enter order without a phrase fails here, so it needs an entry in
      // words or a case above.
      ASSERT_FALSE(phrase.empty()) << box;
      const std::size_t found = page.find(phrase, at);
      ASSERT_NE(found, std::string::npos) << topic << ": " << phrase << " after " << at;
      // The next search starts behind this phrase, so the phrases must appear in walking order and
      // not merely somewhere on the page.
      at = found + phrase.size();
      bool pending = true;
      // "1" satisfies both the greater than 0 checks and the minimum of one conduit, so no message
      // interrupts the walk. The Enter is made pending anew for each box because a successful move
      // uses it up.
      const ConduitLeave out = ConduitLeaveBox(box, "1", pending, visible);
      if (!out.focus || *out.focus == "cmdNext") break;
      box = *out.focus;
    }
  }
}

}  // namespace
}  // namespace orvane::inputdam
