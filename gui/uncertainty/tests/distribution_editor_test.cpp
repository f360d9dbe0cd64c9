/*
 * Holds the checks on distribution entries and the editor that stores them to their rules, with no
 * window open. The first half gives typed texts to ValidateDistributionForm and compares the
 * message, or the box, of the fault it returns; a grid test then sends the entries that pass on to
 * the sampler's own parser, so the two sets of rules cannot drift apart unseen. The second half
 * drives a DistributionEditor over a Project: Open loads a record into the view, chooser clicks
 * and box texts change it, and cmdOK_Click checks it and writes it back. The fixture's hooks
 * collect the messages and the store calls.
 */
#include "gui/uncertainty/distribution_editor.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "gui/uncertainty/sampling_run.h"
#include "outside/sampler/sampler.h"

namespace orvane::uncertainty {
namespace {

// One row of a table test: the kind, the parameter texts from the first box on, and the exact
// message expected. Boxes a row leaves out stay at the default text of DistributionEntries.
struct VCase {
  int kind;
  std::vector<std::string> boxes;
  const char* message;  // "" passes
};

// Runs the form's checks on one set of entries and turns the optional fault into a plain text,
// where "" means that the entries pass. Seed and instances default to "1", which passes their
// checks, so a row that gives only a kind and boxes tests the parameter checks alone.
std::string Validate(int kind, const std::vector<std::string>& boxes, std::string seed = "1",
                     std::string instances = "1") {
  DistributionEntries e;
  e.txtSeed = seed;
  e.txtInstance = instances;
  e.kind = kind;
  // The form has four parameter boxes, so the second bound keeps a longer list from writing past
  // the end of them.
  for (std::size_t i = 0; i < boxes.size() && i < 4; ++i) e.boxes[i] = boxes[i];
  const auto m = ValidateDistributionForm(e);
  // The message is copied into the returned string, so it outlives the local fault.
  return m ? m->message : "";
}

// The seed is checked first, then the instances, then the parameters. With all of them empty the
// seed message comes back; with "0" as the seed the next fault, the instances, shows through.
TEST(DistributionChecks, SeedAndInstancesFirst) {
  EXPECT_EQ(Validate(1, {"", ""}, "", ""), "Please enter the Seed Value");
  EXPECT_EQ(Validate(1, {"", ""}, "0", ""), "Please enter the Number of Instances");
  // A zero is a whole number and passes for both counts; what is refused is an empty text or one
  // that is not whole.
  EXPECT_EQ(Validate(0, {"5"}, "0", "0"), "");
  // Counts are whole numbers: a pasted or stored "12.5" would run 12 instances.
  EXPECT_EQ(Validate(0, {"5"}, "1", "12.5"),
            "Please enter a whole number for the Number of Instances");
  EXPECT_EQ(Validate(0, {"5"}, "7,5", "20"), "Please enter a whole number for the Seed Value");
  // Kind -1 is what the editor holds after a typed text that names no kind. It is checked as a
  // constant: an empty box is refused with the constant's message, while a single blank in the
  // next line counts as filled.
  EXPECT_EQ(Validate(-1, {""}), "Please Enter value for Constant Value");
  EXPECT_EQ(Validate(-1, {" "}), "");
}

// Every check of every kind at and beside its limit, in the order of the
// checks: each case fails on exactly the check named, or passes.
TEST(DistributionChecks, EveryKindAtAndBesideItsLimits) {
  // Texts shared by several kinds. The comparison is of the whole string, letter case included:
  // kinds 1 and 2 say "Please Enter value for Mean" where the shared text has "Value", so those
  // rows spell theirs out.
  const char* sd = "Please enter Value for Standard Deviation";
  const char* mean = "Please Enter Value for Mean";
  const char* ef = "Please enter Value for Error Factor";
  const char* mean1 = "Please Enter Value for Mean greater than 1";
  const char* ef1 = "Please enter Value for Error Factor greater than 1";
  const char* sd0 = "Please enter Value for Standard Deviation greater than 0";
  const char* lowQ = "Please Enter Value for Lower Quantile";
  const char* upQ = "Please Enter Value for Upper Quantile";
  const char* lowB = "Please Enter Value for Lower Bounds";
  const char* upB = "Please Enter Value for Upper Bounds";
  const char* order = "The Value of Upper Bounds must be greater than Lower Bounds";
  const char* low01 = "Please Enter Value for Lower Bounds between 0.0 and 1.0";
  const char* up01 = "Please Enter Value for Upper Bounds between 0.0 and 1.0";
  // Given for an empty mean, for a lower bound equal to the mean (2, 2, 3) and for one equal to
  // the upper bound (3, 4, 3). With 1, 3, 3 the lower bound is in order, and the separate message
  // about the mean and the upper bound is due.
  const char* entropy =
      "In a Maximum Entropy distribution, the Lower bound must be less than mean and less than "
      "Upper bound";
  const char* prob = "Please Enter Value for Failure Probability between 0 and 1";
  // Read the rows of a kind as a walk through its checks. For kind 4, a mean of 1 is refused, 1.01
  // passes that check and lets the error factor of 1 be refused, and 1.01 with 1.01 passes. Where
  // a row breaks two rules the earlier check wins: kind 8 with bounds 1 and .9 is both out of
  // range and out of order, and the range message is expected.
  const VCase cases[] = {
      {0, {""}, "Please Enter value for Constant Value"},
      {0, {"-"}, ""},
      // Normal
      {1, {"", ""}, "Please Enter value for Mean"},
      {1, {"5", ""}, sd},
      {1, {"5", "-"}, "Please enter Positive value for Standard Deviation"},
      {1, {"5", "0"}, "Please enter Positive value for Standard Deviation"},
      {1, {"-5", "0.001"}, ""},
      // Truncated Normal
      {2, {"", "", "", ""}, "Please Enter value for Mean"},
      {2, {"1", "", "", ""}, sd},
      {2, {"1", "1", "", "0.5"}, lowQ},
      {2, {"1", "1", "0", ""}, upQ},
      {2, {"1", "0", "0", "1"}, "Please enter Positive Value for Standard Deviation"},
      {2, {"1", "1", "0", "1.01"}, "Please enter value less than 1 for Upper Qunatile"},
      {2,
       {"1", "1", "0.5", "0.5"},
       "The value of UpperQuantile must be greater than LowerQuantile"},
      {2, {"1", "1", "0", "1"}, ""},
      // Bounded Normal
      {3, {"", "", "", ""}, mean},
      {3, {"1", "1", "", ""}, "Please Enter Value for Lower Point Value"},
      {3, {"1", "1", "2", ""}, "Please Enter Value for Upper Point Value"},
      {3, {"1", "0", "2", "3"}, "Please enter Positive Value for Standard Deviation"},
      {3,
       {"1", "1", "3", "3"},
       "The Value of Upper Point Value must be greater than Lower Point Value"},
      {3, {"1", "1", "-3", "-2.9"}, ""},
      // Lognormal
      {4, {"", ""}, mean},
      {4, {"2", ""}, ef},
      {4, {"1", "2"}, mean1},
      {4, {"1.01", "1"}, ef1},
      {4, {"1.01", "1.01"}, ""},
      // Lognormal-N
      {5, {"1", ""}, sd},
      {5, {"1", "0"}, sd0},
      {5, {"-1", ".1"}, ""},
      // Bounded Lognormal
      {6, {"2", "2", "", "1"}, lowB},
      {6, {"2", "2", "1", ""}, upB},
      {6, {"1", "2", "1", "2"}, mean1},
      {6, {"2", "1", "1", "2"}, ef1},
      {6, {"2", "2", "0", "2"}, "Please Enter Value for Lower Bounds greater than 0"},
      {6, {"2", "2", "1", "0"}, "Please Enter Value for Upper Bounds greater than 0"},
      {6, {"2", "2", "2", "2"}, order},
      {6, {"2", "2", "1", "2"}, ""},
      // Bounded Lognormal-N
      {7, {"2", "0", "1", "2"}, sd0},
      {7, {"2", "1", "0", "2"}, "Please Enter Value for Lower Bounds greater than 0"},
      {7, {"2", "1", "3", "2"}, order},
      {7, {"-2", "1", "1", "2"}, ""},
      // Truncated Lognormal
      {8, {"2", "2", "", ".9"}, lowQ},
      {8, {"1", "2", ".1", ".9"}, mean1},
      {8, {"2", "1", ".1", ".9"}, ef1},
      {8, {"2", "2", "0", ".9"}, low01},
      {8, {"2", "2", "1", ".9"}, low01},
      {8, {"2", "2", ".1", "1"}, up01},
      {8, {"2", "2", ".5", ".5"}, order},
      {8, {"2", "2", ".1", ".9"}, ""},
      // Truncated Lognormal-N
      {9, {"2", "0", ".1", ".9"}, sd0},
      {9, {"2", "1", ".1", "0"}, up01},
      {9, {"2", "1", ".1", ".9"}, ""},
      // Uniform and Loguniform
      {10, {"", "1"}, "Please Enter Value for Lower EndPoint"},
      {10, {"1", ""}, "Please enter Value for Upper EndPoint"},
      {10, {"1", "1"}, "The Value of Upper EndPoint must be greater than Lower EndPoint"},
      {11, {"-1", "0"}, "Please Enter Value for Lower EndPoint greater than 0"},
      // Triangular
      {12, {"1", "", "3"}, "Please enter Value for Apex"},
      {12,
       {"1", "0.9", "3"},
       "In a triangular distribution the lower bound must be less than or equal to the apex and "
       "less than the upper bound"},
      {12,
       {"1", "3.1", "3"},
       "In a triangular distribution the apex must be less than the upper "
       "bound"},
      {12, {"1", "1", "1"}, ""},
      {12, {"1", "3", "3"}, ""},
      // Beta
      {13, {"0", "1", "", "1"}, "Please Enter Value for Shape Factor p greater than 0.001"},
      {13, {"0", "1", "1", ""}, "Please Enter Value for Shape Factor q greater than 0.001"},
      {13, {"-.1", "1", "1", "1"}, "Lower Bound for Beta distribution cannot be negative"},
      {13, {"1", "1", "1", "1"}, "The Value of Upper Bound must be greater than Lower Bound"},
      {13, {"0", "1", ".001", "1"}, "Please Enter Value for Shape Factor p greater than 0.001"},
      {13, {"0", "1", "1", ".001"}, "Please Enter Value for Shape Factor q greater than 0.001"},
      {13, {"0", "1", ".0011", ".0011"}, ""},
      // Poisson, Geometric
      {14, {""}, "Please Enter Value for Mean Frequency greater than 0"},
      {14, {"0"}, "Please Enter Value for Mean Frequency greater than 0"},
      {14, {".1"}, ""},
      {15, {"0"}, "Please Enter Value for Probability between 0 and 1"},
      {15, {"1.01"}, "Please Enter Value for Probability between 0 and 1"},
      {15, {"1"}, ""},
      // Binomial, Negative Binomial
      {16, {"0", "1"}, prob},
      {16, {"1", ""}, "In Binomial test you must specify atleast 1 test"},
      {16, {"1", ".5"}, "In Binomial test you must specify atleast 1 test"},
      {16, {"1", "1"}, ""},
      {17, {"1.5", "1"}, prob},
      {17, {".5", "0"}, "In Negative Binomial test you must specify atleast 1 test"},
      {17, {".5", "1"}, ""},
      // Hypergeometric
      {18, {"", "1", "1"}, "Please Enter Value for Total Population"},
      {18, {"1", "", "1"}, "Please enter Value for Defective Items"},
      {18, {"1", "1", ""}, "Please Enter Value for Sample Size"},
      {18, {".9", "1", "1"}, "Please enter Positive Value for Total Population"},
      {18, {"1", ".9", "1"}, "Please enter Positive Value for Defective Items"},
      {18, {"1", "1", ".9"}, "Please enter Positive Value for Sample Size"},
      {18, {"5", "5", "1"}, ""},
      // Exponential, Weibull, Pareto, Gamma
      {19, {"0"}, "Please Enter Value for Time Constant greater than 0"},
      {19, {".1"}, ""},
      {20, {"0", "1"}, "Please Enter Value for Shape Parameter greater than 0"},
      {20, {"1", "0"}, "Please Enter Value for Scaling Factor greater than 0"},
      {20, {".1", ".1"}, ""},
      {21, {"2", "1"}, "Please Enter Value for Shape Parameter greater than 2"},
      {21, {"2.1", ""}, "Please Enter Value for Scaling Factor greater than 0"},
      {21, {"2.1", ".1"}, ""},
      {22, {"0", "1"}, "Please Enter Value for Alpha greater than 0"},
      {22, {"1", "-1"}, "Please Enter Value for Beta greater than 0"},
      {22, {"1", "1"}, ""},
      // Maximum Entropy
      {23, {"1", "", "3"}, entropy},
      {23, {"2", "2", "3"}, entropy},
      {23, {"3", "4", "3"}, entropy},
      {23,
       {"1", "3", "3"},
       "In a Maximum Entropy distribution, the Mean must be less than Upper "
       "bound"},
      {23, {"1", "2", "3"}, ""},
      // Lognormal-B and Normal-B
      {24, {"", ""}, "Please Enter Value at 0.001 greater than 0"},
      {24, {"1", ""}, "Please Enter Value at 0.999 greater than 0"},
      {24, {"0", "1"}, "Please Enter Value at 0.001 greater than 0"},
      {25, {"1", "-1"}, "Please Enter Value at 0.999 greater than 0"},
      {25, {"2", "2"}, "Please Enter Value at 0.001 less than Value at 0.999"},
      {25, {"1", "2"}, ""},
  };
  // EXPECT rather than ASSERT lets the loop go on after a failing row, so one run reports them
  // all. The label, such as "4: [1.01] [1]", tells which row it was.
  for (const VCase& c : cases) {
    std::string what = std::to_string(c.kind) + ":";
    for (const auto& b : c.boxes) what += " [" + b + "]";
    EXPECT_EQ(Validate(c.kind, c.boxes), c.message) << what;
  }
}

// Each refusal names the box its message is about, where the window gives the keys back: a
// missing value's own box, a value out of its range, the later box of an order of two, and
// the checks of what the sampler refuses.
TEST(DistributionChecks, EachRefusalNamesTheBoxItIsAbout) {
  // Unlike VCase, a row here carries its own seed and instances, since those two boxes can be the
  // one at fault as well.
  struct BCase {
    int kind;
    std::vector<std::string> boxes;
    std::string seed, instances;
    DistBox box;
  };
  using B = DistBox;
  // Several rows repeat entries of the table above, here for the box and not the text. In an order
  // of two the later box is named even when the earlier was mistyped: for 20 and 10 in a uniform
  // distribution that is the second.
  const BCase cases[] = {
      {1, {"1", "1"}, "", "", B::txtSeed},
      {1, {"1", "1"}, "7", "", B::txtInstance},
      {0, {""}, "7", "5", B::txtOne},
      {1, {"5", ""}, "7", "5", B::txtTwo},                 // empty
      {2, {"1", "1", "0", ""}, "7", "5", B::txtFour},      // empty
      {4, {"0.5", "2"}, "7", "5", B::txtOne},              // Mean greater than 1
      {1, {"5", "0"}, "7", "5", B::txtTwo},                // range
      {2, {"1", "1", "0", "1.01"}, "7", "5", B::txtFour},  // range
      {8, {"2", "2", "1", ".9"}, "7", "5", B::txtThree},   // range
      {10, {"20", "10"}, "7", "5", B::txtTwo},             // order: the upper box
      {11, {"1", "1"}, "7", "5", B::txtTwo},               // order
      {6, {"2", "2", "2", "2"}, "7", "5", B::txtFour},     // order
      {12, {"1", "0.9", "3"}, "7", "5", B::txtTwo},        // order: apex below lower
      {12, {"1", "3.1", "3"}, "7", "5", B::txtThree},      // order: upper below apex
      {13, {"1", "1", "1", "1"}, "7", "5", B::txtTwo},     // order
      {23, {"1", "", "3"}, "7", "5", B::txtTwo},           // the first empty box
      {23, {"1", "3", "3"}, "7", "5", B::txtThree},        // order
      {25, {"2", "2"}, "7", "5", B::txtTwo},               // order
      {11, {"0", "10"}, "7", "5", B::txtOne},              // sampler: range
      {12, {"1", "2", "3 4"}, "7", "5", B::txtThree},      // sampler: not a plain number
      {16, {".5", "2.5"}, "7", "5", B::txtTwo},            // sampler: not whole
      {18, {"50", "51", "10"}, "7", "5", B::txtTwo},       // sampler: above the population
      {18, {"50", "5", "51"}, "7", "5", B::txtThree},      // sampler: above the population
  };
  for (const BCase& c : cases) {
    std::string what = std::to_string(c.kind) + ":";
    for (const auto& b : c.boxes) what += " [" + b + "]";
    // The entries are filled here and not through Validate, because that helper returns the
    // message and drops the box.
    DistributionEntries e;
    e.txtSeed = c.seed;
    e.txtInstance = c.instances;
    e.kind = c.kind;
    for (std::size_t i = 0; i < c.boxes.size(); ++i) e.boxes[i] = c.boxes[i];
    const auto fault = ValidateDistributionForm(e);
    // Has to be an ASSERT: the next line reads through the optional, which must not be done when
    // the entries passed.
    ASSERT_TRUE(fault.has_value()) << what;
    EXPECT_EQ(fault->box, c.box) << what << " " << fault->message;
  }
}

// What the sampler would refuse is refused where it is typed, with a message
// naming the parameter; the values beside each limit pass.
TEST(DistributionChecks, RefusesWhatTheSamplerRefuses) {
  // These rows get past the form's older checks and fail on a limit of the sampler. Kind 11 with 0
  // and 10 is in order, but its lower end must be above 0. A probability of 1 passes for kind 16
  // and is refused for kind 17. For kind 18 the population itself is an allowed value, so 50, 50,
  // 50 passes and 51 does not. Blanks around a number, a plus sign and a trailing point are
  // accepted; an exponent is not.
  const VCase cases[] = {
      {11, {"0", "10"}, "Please Enter Value for Lower EndPoint greater than 0"},
      {11, {".001", "10"}, ""},
      {17, {"1", "3"}, "Please Enter Value for Failure Probability less than 1"},
      {17, {".999", "3"}, ""},
      {16, {".5", "2.5"}, "Please Enter a whole Number of Tests not greater than 1000000000"},
      {17, {".5", "1.5"}, "Please Enter a whole Number of Tests not greater than 1000000000"},
      {16, {".5", "1000000000"}, ""},
      {16,
       {".5", "1000000001"},
       "Please Enter a whole Number of Tests not greater than 1000000000"},
      {18,
       {"50", "51", "10"},
       "Please Enter Value for Defective Items not greater than Total Population"},
      {18,
       {"50", "5", "51"},
       "Please Enter Value for Sample Size not greater than Total Population"},
      {18, {"50", "50", "50"}, ""},
      {18,
       {"50.5", "5", "10"},
       "Please Enter a whole number for Total Population not greater than 1000000000"},
      {18,
       {"50", "5.5", "10"},
       "Please Enter a whole number for Defective Items not greater than 1000000000"},
      {18,
       {"50", "5", "9.5"},
       "Please Enter a whole number for Sample Size not greater than 1000000000"},
      {14, {"1000000001"}, "Please Enter Value for Mean Frequency not greater than 1000000000"},
      {2, {"0", "1", "-.1", ".5"}, "Please Enter Value for Lower Quantile not less than 0"},
      // Texts the sampler cannot read, or reads otherwise than the checks.
      {1, {"-", "1"}, "Please Enter a plain number for Mean"},
      {1, {"1.5.2", "1"}, "Please Enter a plain number for Mean"},
      {10, {"1", "5E3"}, "Please Enter a plain number for Upper Endpoint"},
      {12, {"1", "2", "3 4"}, "Please Enter a plain number for Upper Bound (c)"},
      {1, {" +5. ", ".5"}, ""},
      // The Part's checks come first.
      {11, {"0", "0"}, "The Value of Upper EndPoint must be greater than Lower EndPoint"},
      {17, {"1", "0"}, "In Negative Binomial test you must specify atleast 1 test"},
      {18, {"1", ".9", "5"}, "Please enter Positive Value for Defective Items"},
      // A constant is not sampled.
      {0, {"-"}, ""},
  };
  for (const VCase& c : cases) {
    std::string what = std::to_string(c.kind) + ":";
    for (const auto& b : c.boxes) what += " [" + b + "]";
    EXPECT_EQ(Validate(c.kind, c.boxes), c.message) << what;
  }
}

// Whatever the checks let through, the sampler takes: every kind over a grid
// of parameter texts, each passing one written as the sampler input holds it
// and read by the sampler's own reader.
TEST(DistributionChecks, WhatPassesTheSamplerTakes) {
  // The grid tries each text in each box, so its size is a power: ten texts give 10,000 tries for
  // a kind with four parameters, and an eleventh would make that 14,641. The texts must leave each
  // kind something that passes; kind 8, for one, needs two different values between 0 and 1, which
  // .5 and .9 give.
  const std::vector<std::string> values = {"-1", "0", ".5", ".9", "1", "2", "2.5", "3", "10", "-"};
  // Starts at 1 because kind 0 is a constant, which is not sampled.
  for (int kind = 1; kind < kDistributionKinds; ++kind) {
    const int n = ParameterCount(kind);
    bool somePassed = false;
    // One index into values for each box, stepped like the wheels of a counter with the first box
    // turning fastest.
    std::vector<std::size_t> at(n, 0);
    while (true) {
      std::vector<std::string> boxes;
      for (int i = 0; i < n; ++i) boxes.push_back(values[at[i]]);
      if (Validate(kind, boxes).empty()) {
        somePassed = true;
        // The record is filled as a stored one would be, with the texts unchanged, so the parser
        // reads just what the checks let through.
        deck::DistributionRecord r;
        r.Kind = static_cast<int16_t>(kind);
        r.VarName = "X";
        std::string* params[] = {&r.Param1, &r.Param2, &r.Param3, &r.Param4};
        for (int i = 0; i < n; ++i) *params[i] = boxes[i];
        // A small but whole sampler input. The lines before the distribution are the same for each
        // try, so a refusal points to the distribution line that FormatLhsDistribution wrote.
        const lhs::ParsedInput in =
            lhs::ParseSamplerInput("LHSOBS  3\r\nLHSSEED  1\r\nLHSOUT   x.LSP\r\nDATASET:\r\n" +
                                   FormatLhsDistribution(r) + "\r\n");
        std::string what = KindOf(kind).listName;
        for (const auto& b : boxes) what += " [" + b + "]";
        EXPECT_EQ(in.error, "") << what;
      }
      // Steps to the next combination. With two boxes at indexes 9 and 0, the first reaches 10,
      // goes back to 0 and carries, and the second becomes 1: the next try is "-1" and "0".
      int i = 0;
      while (i < n && ++at[i] == values.size()) at[i++] = 0;
      // The carry has run out of the last box, so all combinations have been tried.
      if (i == n) break;
    }
    // Without this, a kind whose checks refuse the whole grid would pass the test with its entries
    // never shown to the sampler.
    EXPECT_TRUE(somePassed) << KindOf(kind).listName;  // the grid gets past the checks
  }
}

// ---------------------------------------------------------------------------
// The editor without a window.

class EditorTest : public ::testing::Test {
 protected:
  // The order of the members matters: they are initialized as declared, and both the editor and
  // the material reference below are made from the project.
  deck::Project p;
  DistributionEditor ed{p};
  // What the editor would have shown, each as "title: text".
  std::vector<std::string> messages;
  // One entry for each call of the stored hook, as "spillway/material/property".
  std::vector<std::string> storedCalls;
  // A reference into the project and not a copy, so a test sees in it what OK has written. The
  // tests open the editor on this record, spillway 0 and material 5.
  deck::MaterialRecord& mat = p.MaterialRecords[0][5];
  void SetUp() override {
    // The hook gets the text first and the title second; they are recorded the other way round.
    ed.message = [this](const std::string& t, const std::string& title) {
      messages.push_back(title + ": " + t);
    };
    ed.stored = [this](int s, int m, int prop) {
      storedCalls.push_back(std::to_string(s) + "/" + std::to_string(m) + "/" +
                            std::to_string(prop));
    };
    // The material's own values for properties 1 and 5, which the editor shows while their kind is
    // 0.
    mat.PlasticityIndex = "12";
    mat.DryDensity = "105";
  }
  // Reads the texts from the view, so it shows what a user would see and not what the record
  // holds.
  std::vector<std::string> Boxes() {
    std::vector<std::string> b;
    for (const auto& box : ed.view.boxes) b.push_back(box.text);
    return b;
  }
  using V = std::vector<std::string>;
};

TEST_F(EditorTest, LoadsEachKind) {
  // Properties count from 1 and Props from 0, so this record is property 2 and the next one
  // property 5.
  mat.Props[1] = {2, "RD(5)", "Truncated Normal", "1", ".2", ".05", ".95", ""};
  mat.Props[4] = {14, "GD(5)", "Poisson", "3", "x", "y", "z", ""};
  ed.Open(0, 5, 1);  // kind 0: the material's own value
  EXPECT_EQ(ed.cmbDistIndex, 0);
  EXPECT_EQ(Boxes(), (V{"12", "", "", ""}));
  EXPECT_TRUE(ed.view.boxes[0].visible);
  EXPECT_FALSE(ed.view.boxes[1].visible);
  ed.Open(0, 5, 2);
  EXPECT_EQ(ed.cmbDistText, "Truncated Normal");
  EXPECT_EQ(Boxes(), (V{"1", ".2", ".05", ".95"}));
  ed.Open(0, 5, 5);
  EXPECT_EQ(ed.cmbDistIndex, 14);
  // Poisson has a single parameter: the stored "x", "y" and "z" must not reach the boxes, where
  // they would sit unseen.
  EXPECT_EQ(Boxes(), (V{"3", "", "", ""}));
  EXPECT_FALSE(ed.view.boxes[1].visible);
  EXPECT_TRUE(messages.empty());
  // The kinds run from 0 to 25, so these are the nearest values outside at either end.
  for (int bad : {26, -1}) {
    mat.Props[5].Kind = static_cast<int16_t>(bad);
    mat.HeadcutIndex = ".8";
    ed.Open(0, 5, 6);
    ASSERT_EQ(messages.size(), 1u) << bad;
    EXPECT_EQ(messages[0], std::string("warning: ") + kUnknownKindText);
    EXPECT_EQ(ed.cmbDistIndex, 0);
    EXPECT_EQ(Boxes(), (V{".8", "", "", ""}));
    EXPECT_EQ(mat.Props[5].Kind, bad);  // the record keeps its kind
    // Emptied so that the count of one message holds for the second bad kind too.
    messages.clear();
  }
}

// Choosing a kind from the list empties the boxes and sets new labels, because the old numbers
// mean something else under the new kind. Typing in the chooser only drops the index to -1 until a
// kind is chosen.
TEST_F(EditorTest, NewKindEmptiesTheBoxes) {
  mat.Props[0] = {2, "IW(5)", "Truncated Normal", "1", ".2", ".05", ".95", ""};
  ed.Open(0, 5, 1);
  ed.cmbDist_Click("Bounded Normal");
  EXPECT_EQ(Boxes(), (V{"", "", "", ""}));
  EXPECT_EQ(ed.view.labels[2].text, "Lower Point Value");
  ed.cmbDist_Typed("Norm");
  EXPECT_EQ(ed.cmbDistIndex, -1);
  EXPECT_EQ(ed.view.labels[2].text, "Lower Point Value");  // typing runs no set-up
}

// One OK writes to two places: the kind, names and parameters go into the property's record, while
// the seed, the instances and the sampling method go to the project and so are shared by its
// properties.
TEST_F(EditorTest, OkStoresADistribution) {
  ed.Open(0, 5, 1);
  ed.cmbDist_Click("Normal");
  ed.view.boxes[0].text = "15";
  ed.view.boxes[1].text = "2";
  ed.txtSeed = "77";
  ed.txtInstance = "20";
  ed.SetSampling(false);
  ASSERT_TRUE(ed.cmdOK_Click());
  const deck::DistributionRecord& r = mat.Props[0];
  EXPECT_EQ(r.Kind, 1);
  EXPECT_EQ(r.DistName, "Normal");
  EXPECT_EQ(r.Param1, "15");
  EXPECT_EQ(r.Param2, "2");
  EXPECT_EQ(r.Param3, "");
  EXPECT_EQ(r.VarName, "IW(5)");
  // The material's own value is left alone when a distribution is stored.
  EXPECT_EQ(mat.PlasticityIndex, "12");
  EXPECT_EQ(p.SampleSeed, "77");
  EXPECT_EQ(p.InstanceCount, "20");
  EXPECT_FALSE(p.LhsSampling);
  EXPECT_TRUE(p.InputModified);
  // The hook ran exactly once, for spillway 0, material 5 and property 1.
  EXPECT_EQ(storedCalls, (V{"0/5/1"}));
  // Reopened: "Random" selected.
  ed.Open(0, 5, 1);
  EXPECT_FALSE(ed.optLatinHypercube);
}

// A constant is stored twice, as the record's first parameter and as the material's own value,
// here DryDensity. The latter is what a later Open shows for kind 0.
TEST_F(EditorTest, OkStoresAConstantIntoTheMaterial) {
  mat.Props[4] = {1, "GD(5)", "Normal", "100", "5", "", "", ""};
  ed.Open(0, 5, 5);
  ed.cmbDist_Click("CONSTANT");
  ed.view.boxes[0].text = "0.35";
  ASSERT_TRUE(ed.cmdOK_Click());
  EXPECT_EQ(mat.Props[4].Kind, 0);
  EXPECT_EQ(mat.Props[4].DistName, "CONSTANT");
  EXPECT_EQ(mat.Props[4].Param1, "0.35");
  EXPECT_EQ(mat.Props[4].VarName, "GD(5)");  // left as it was
  EXPECT_EQ(mat.DryDensity, "0.35");
}

// A refused OK leaves the project untouched, the modified mark included. Open reads the seed from
// the project again, so the emptied text does not survive into the next opening.
TEST_F(EditorTest, FaultsStoreNothingAndCancelKeepsTheSettings) {
  ed.Open(0, 5, 1);
  ed.txtSeed = "";
  EXPECT_FALSE(ed.cmdOK_Click());
  EXPECT_EQ(messages, (V{"Data Check: Please enter the Seed Value"}));
  EXPECT_EQ(ed.refusedBox(), DistBox::txtSeed);  // the window gives it the keys
  EXPECT_FALSE(p.InputModified);
  EXPECT_EQ(p.SampleSeed, "1");
  // The next opening shows the stored seed.
  ed.Open(0, 5, 1);
  EXPECT_EQ(ed.txtSeed, "1");
}

TEST_F(EditorTest, StoresIntoTheMaterialItWasOpenedFor) {
  ed.Open(0, 5, 1);
  ed.cmbDist_Click("Uniform");
  ed.view.boxes[0].text = "1";
  ed.view.boxes[1].text = "2";
  // OK must go by the spillway and material given to Open. If it read the page's present position,
  // the uniform distribution would land in spillway 2, material 7, which the last check rules out.
  p.frmAuxSpillwayProfile.lblNo = "7";  // the page moved on meanwhile
  p.CurrentSpillway = 2;
  ASSERT_TRUE(ed.cmdOK_Click());
  EXPECT_EQ(mat.Props[0].Kind, 10);
  EXPECT_EQ(p.MaterialRecords[2][7].Props[0].Kind, 0);
}

TEST_F(EditorTest, ChooserOrderAndActivation) {
  // Stored under property 2, which the chooser lists last, at entry 5. A mix-up of entry and
  // property numbers would therefore load the wrong record.
  mat.Props[1] = {10, "RD(5)", "Uniform", "1", "2", "", "", ""};
  ed.Open(0, 5, 1);
  ed.Combo1_Click(5);  // "Representative Diameter"
  EXPECT_EQ(ed.CurrentMaterialProperty, 2);
  EXPECT_EQ(ed.cmbDistIndex, 10);
  ed.Combo1_Click(1);  // "Dry Density"
  EXPECT_EQ(ed.CurrentMaterialProperty, 5);
  EXPECT_EQ(Boxes(), (V{"105", "", "", ""}));
  // Activation on the property already shown keeps what was typed.
  ed.view.boxes[0].text = "typed";
  // Activation must not load the record again, or switching to another window and back would wipe
  // out unsaved typing.
  ed.Activate();
  EXPECT_EQ(Boxes()[0], "typed");
  EXPECT_EQ(std::string(kChooserTexts[3]), "Percent Clay");
  EXPECT_EQ(ChooserEntryOf(4), 4);
  // There are six properties, so 7 has no entry and gives -1.
  EXPECT_EQ(ChooserEntryOf(7), -1);
}

TEST_F(EditorTest, KeyFilters) {
  // One key press: the box, the character or control code, the length of the text already there,
  // and whether the key goes in and whether it beeps.
  struct K {
    DistBox box;
    int key;
    int length;
    bool typed;
    bool beep;
  };
  // A wrong character is refused with a beep, a full box without one. The parameter boxes hold 10
  // characters, the seed 7 and the instances 5, so the digit at length 9, 6 or 4 is the last to
  // fit. Enter (13) is swallowed silently, and Backspace (8) passes even in an overfull box, which
  // could otherwise not be shortened.
  const K keys[] = {
      {DistBox::txtOne, '-', 0, true, false},       {DistBox::txtTwo, '-', 0, true, false},
      {DistBox::txtThree, '-', 0, false, true},     {DistBox::txtFour, '-', 0, false, true},
      {DistBox::txtFour, '.', 0, true, false},      {DistBox::txtSeed, '.', 0, false, true},
      {DistBox::txtInstance, '.', 0, false, true},  {DistBox::txtOne, 'e', 0, false, true},
      {DistBox::txtOne, 13, 0, false, false},       {DistBox::txtOne, '1', 10, false, false},
      {DistBox::txtThree, '1', 10, false, false},   {DistBox::txtOne, '1', 9, true, false},
      {DistBox::txtSeed, '1', 7, false, false},     {DistBox::txtSeed, '1', 6, true, false},
      {DistBox::txtInstance, '1', 5, false, false}, {DistBox::txtInstance, 8, 12, true, false},
  };
  for (const K& k : keys) {
    bool beep = false;
    EXPECT_EQ(ed.BoxKey(k.box, k.key, k.length, 0, &beep), k.typed)
        << static_cast<int>(k.box) << " " << k.key;
    EXPECT_EQ(beep, k.beep) << static_cast<int>(k.box) << " " << k.key;
  }
  // A selected text is replaced: typing into a full box with a selection.
  bool beep = false;
  // The selected characters make room: 10 less 3 leaves 7, so one more fits.
  EXPECT_TRUE(ed.BoxKey(DistBox::txtOne, '1', 10, 3, &beep));
  // A paste goes in when typing it would, into the box as it stands.
  const struct {
    DistBox box;
    const char* text;
    // What counts is the length after the paste. For the instances, "12" into 4 characters would
    // make 6, over the limit of 5; with one character selected it makes 4 - 1 + 2 = 5 and goes in.
    int length, selected;
    bool takes;
  } pastes[] = {
      {DistBox::txtInstance, "25", 0, 0, true},      {DistBox::txtInstance, "12.5", 0, 0, false},
      {DistBox::txtInstance, "123456", 0, 0, false}, {DistBox::txtSeed, "-7", 0, 0, false},
      {DistBox::txtOne, "-12.5", 0, 0, true},        {DistBox::txtThree, "-1", 0, 0, false},
      {DistBox::txtFour, "0.95", 0, 0, true},        {DistBox::txtOne, "1e3", 0, 0, false},
      {DistBox::txtSeed, "12345", 7, 0, false},      {DistBox::txtSeed, "12345", 7, 7, true},
      {DistBox::txtInstance, "12", 4, 0, false},     {DistBox::txtInstance, "12", 4, 1, true},
  };
  // In this loop p is a row of the table and hides the fixture's project of the same name.
  for (const auto& p : pastes)
    EXPECT_EQ(ed.BoxTakes(p.box, p.text, p.length, p.selected), p.takes)
        << static_cast<int>(p.box) << " " << p.text << " into " << p.length;
}

}  // namespace
}  // namespace orvane::uncertainty
