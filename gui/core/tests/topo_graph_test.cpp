/*
 * Checks the scan of a run text and the number stack it uses. The scan tests build a card deck in
 * memory, hand it to GenerateTopoGraph with a fresh AppState, and then compare what the scan left
 * in that state, such as deck texts, element list and stack. Calls to the interface are read back
 * from the events of recordingUi. The last test works Push and Pop directly, without a scan.
 */
#include "gui/core/topo_graph.h"

#include <gtest/gtest.h>

#include "gui/core/app_state.h"

namespace orvane::core {
namespace {

// Ends every line with CR LF, the last one included, so an empty string in the list becomes a
// blank line, which is where the scan stops.
std::string Deck(std::initializer_list<std::string> lines) {
  std::string text;
  for (const std::string& l : lines) text += l + "\r\n";
  return text;
}

TEST(GenerateTopoGraph, DamControlFileChangesNothing) {
  AppState s;
  s.project.SpillwayDeckTexts = {"keep0", "keep1", "keep2"};
  s.project.frmProjectInformation.txtWatershedID = "Maple";
  const std::string deck =
      Deck({"ORVANE    1         Maple Run dam", "HYD       PMF", "ENDTABLE", "ENDRUN"});
  const std::string before = deck;
  // showHome is left at its default of true, which produces the two interface events expected
  // below.
  GenerateTopoGraph(s, deck);
  EXPECT_EQ(deck, before);  // the caller's text survives
  EXPECT_EQ(s.project.SpillwayDeckTexts, (std::array<std::string, 3>{"keep0", "keep1", "keep2"}));
  EXPECT_EQ(s.project.frmProjectInformation.txtWatershedID, "Maple");
  EXPECT_EQ(s.SpillwayOptionCode, "");
  EXPECT_EQ(s.recordingUi.events,
            (std::vector<std::string>{"show-home", "hide:frmProjectInformation"}));
}

TEST(GenerateTopoGraph, JobCard) {
  struct Case {
    std::string card;
    std::string id;  // the project ID afterwards
  };
  // 10 + 10 + 45 + 5 = 70 characters, so the ID fills columns 21 to 70 to the last one.
  const std::string seventy = "TARVO     " + std::string(10, ' ') + std::string(45, 'W') + "12345";
  ASSERT_EQ(seventy.size(), 70u);
  const std::vector<Case> cases = {
      {seventy, std::string(45, 'W') + "12345"},
      {"VEXA      " + std::string(10, ' ') + "East spillway", "East spillway"},
      {"PELT2 ABCD", "old"},  // ten characters: the ID stays
      {"TARVO", "old"},
  };
  for (const Case& c : cases) {
    AppState s;
    s.project.frmProjectInformation.txtWatershedID = "old";
    GenerateTopoGraph(s, Deck({c.card}), false);
    EXPECT_EQ(s.project.frmProjectInformation.txtWatershedID, c.id) << c.card;
    EXPECT_EQ(s.SpillwayOptionCode, "L") << c.card;
    EXPECT_EQ(s.project.SpillwayDeckTexts[0], c.card);
    EXPECT_TRUE(s.recordingUi.events.empty());
  }
}

TEST(GenerateTopoGraph, ElementBlocksAndStack) {
  AppState s;
  const std::string structure = "STRUCTURE NAME1";
  // SAVMOV with element 2 files the first block and empties it, so WSDATA stands alone when ADDMOV
  // files the block of element 1.
  const std::string deck = Deck({
      "TARVO     ", "SAVMOV    0", structure, "  data 1", "  data 2", "SAVMOV              2",
      "WSDATA       12", "ADDMOV    1", "",
      "SAVMOV              0",  // after the blank line: not scanned
  });
  GenerateTopoGraph(s, deck, false);
  EXPECT_EQ(s.project.SpillwayDeckTexts[2], structure + "\r\n  data 1\r\n  data 2\r\n");
  EXPECT_EQ(s.project.SpillwayDeckTexts[1], "WSDATA       12\r\n");
  EXPECT_EQ(s.project.SpillwayDeckTexts[0], "TARVO");  // the first line is trimmed
  EXPECT_EQ(s.topoGraph.elements, (std::vector<int>{2, 1}));
  // Pushed 0; ADDMOV (counter 1, then 2) popped twice and pushed 1; the end popped once.
  EXPECT_TRUE(s.topoGraph.stack.empty());
}

TEST(GenerateTopoGraph, AddAndMovePopsByCounter) {
  AppState s;
  s.topoGraph.stack = {40, 41, 42};  // left by an earlier scan
  // The pops reach entries of the earlier scan because a new scan clears the element list but not
  // the stack.
  GenerateTopoGraph(s, Deck({"SAVMOV    0", "SAVMOV              5", "ADDMOV    7"}), false);
  // 0 pushed; ADDMOV popped 0 and 42, pushed 7; the end popped 7.
  EXPECT_EQ(s.topoGraph.stack, (std::vector<int>{40, 41}));
  EXPECT_EQ(s.topoGraph.additionCounter, 1);
  EXPECT_EQ(s.topoGraph.elements, (std::vector<int>{5, 7}));
}

TEST(GenerateTopoGraph, CommentMarkersAndBadElementNumbers) {
  AppState s;
  s.project.SpillwayDeckTexts = {"k0", "k1", "k2"};
  // Each rejected number empties the block, so by the time element 1 is filed only card4 is left
  // in it.
  GenerateTopoGraph(
      s,
      Deck({"/*/ STR kept", "/*/ XYZ dropped", "card", "SAVMOV              101", "card2",
            "ADDMOV    -1", "card3", "SAVMOV              1x", "card4", "SAVMOV              1"}),
      false);
  // Elements 101, -1 and "1x" are skipped and their blocks dropped.
  EXPECT_EQ(s.project.SpillwayDeckTexts[1], "card4\r\n");
  // The deck has neither a job card nor an element 0, the two things that write text 0.
  EXPECT_EQ(s.project.SpillwayDeckTexts[0], "k0");
  EXPECT_EQ(s.topoGraph.elements, (std::vector<int>{1}));
}

TEST(GenerateTopoGraph, BlocksOfHighElementsAreNotKept) {
  AppState s;
  // Element 100 is the highest number accepted. It is listed, but its block is cleared without
  // being stored, so STRUCTURE does not run on into the text of element 2.
  GenerateTopoGraph(
      s, Deck({"STRUCTURE", "SAVMOV              100", "GO,REACH  R1", "SAVMOV              2"}),
      false);
  EXPECT_EQ(s.topoGraph.elements, (std::vector<int>{100, 2}));
  EXPECT_EQ(s.project.SpillwayDeckTexts[2], "GO,REACH  R1\r\n");
}

TEST(TopoGraphStack, PushPopAndDepthLimit) {
  TopoGraphState t;
  int v = -5;
  EXPECT_FALSE(Pop(t, v));
  EXPECT_EQ(v, -5);
  for (int i = 0; i < kMaxStackDepth; ++i) ASSERT_TRUE(Push(t, i));
  t.additionCounter = 100;  // the counter sets no limit
  EXPECT_FALSE(Push(t, 999));
  EXPECT_TRUE(Pop(t, v));
  // The loop pushed 0 to 99, so 99 on top shows that the refused 999 left no trace.
  EXPECT_EQ(v, 99);
  EXPECT_TRUE(Push(t, 7));
}

}  // namespace
}  // namespace orvane::core
