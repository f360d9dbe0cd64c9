/*
 * Checks AuxMove, which answers a press of Next or Previous with the screen and spillway to show,
 * and ProfileNextCaption, which picks the text of the profile screen's Next button. No project or
 * window is needed: both take a Kinds value, built here by Make from short codes, with the
 * spillway count and the current spillway counted from 0. Single moves are compared with a table,
 * and then every combination of kinds for one to three spillways is walked forward and back.
 */
#include "gui/input_spillway/aux_walk.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace orvane::inputspillway {
namespace {

using Kinds = deck::frmAuxSpillways;
using In = Kinds::InputType;
using An = Kinds::Analysis;
using S = AuxScreen;
constexpr auto Next = AuxButton::Next;
constexpr auto Prev = AuxButton::Previous;

// "P" profile / "R" rating, then "-" none, "S" stability, "I" Integrity.
Kinds Make(const std::vector<std::string>& spillways) {
  Kinds k;
  for (std::size_t i = 0; i < spillways.size(); ++i) {
    k.inputType[i] = spillways[i][0] == 'R' ? In::optRating : In::optProfile;
    // A letter other than 'I' and 'S' gives no analysis, as an input letter other than 'R' gives a
    // profile; spillways beyond the list keep the defaults of Kinds.
    const char a = spillways[i][1];
    k.analysis[i] = a == 'I' ? An::optVexa : a == 'S' ? An::optStability : An::optNone;
  }
  return k;
}

// One button press: the length of kinds is the spillway count, and current counts from 0, as does
// the spillway in expected.
struct MoveCase {
  const char* name;
  std::vector<std::string> kinds;
  S from;
  AuxButton button;
  int current;
  AuxStep expected;
};

TEST(AuxWalk, MovesOfTheProfileAndRatingScreens) {
  const MoveCase cases[] = {
      // Hand-over from the count screen.
      {"count 2, spillway 1 rating", {"R-", "P-"}, S::AuxSpillways, Next, 2, {S::Rating, 0}},
      {"count 2, spillway 1 profile", {"P-", "P-"}, S::AuxSpillways, Next, 1, {S::Profile, 0}},
      {"count screen Previous", {"P-"}, S::AuxSpillways, Prev, 0, {S::PSRatingTable, 0}},
      // Profile screen.
      {"one profile, stability: run", {"PS"}, S::Profile, Next, 0, {S::Run, 0}},
      {"third of three, second Integrity: headcut",
       {"P-", "PI", "P-"},
       S::Profile,
       Next,
       2,
       {S::Headcut, 2}},
      {"profile 1 then rating 2 without analysis",
       {"P-", "R-", "P-"},
       S::Profile,
       Next,
       0,
       {S::Rating, 1}},
      {"Previous on profile 3 back to rating 2",
       {"P-", "R-", "P-"},
       S::Profile,
       Prev,
       2,
       {S::Rating, 1}},
      {"rating with Integrity: Previous to its own rating",
       {"P-", "RI"},
       S::Profile,
       Prev,
       1,
       {S::Rating, 1}},
      {"Previous on the first spillway", {"P-", "P-"}, S::Profile, Prev, 0, {S::AuxSpillways, 0}},
      {"Previous to a rating spillway with analysis",
       {"RS", "P-"},
       S::Profile,
       Prev,
       1,
       {S::Profile, 0}},
      // Rating screen.
      {"two rating spillways: Next", {"R-", "R-"}, S::Rating, Next, 0, {S::Rating, 1}},
      {"two rating spillways: Previous", {"R-", "R-"}, S::Rating, Prev, 1, {S::Rating, 0}},
      {"rating with stability: its profile", {"RS", "P-"}, S::Rating, Next, 0, {S::Profile, 0}},
      {"rating then profile", {"R-", "P-"}, S::Rating, Next, 0, {S::Profile, 1}},
      {"Previous to rating with Integrity", {"RI", "R-"}, S::Rating, Prev, 1, {S::Profile, 0}},
      {"Previous to rating without analysis", {"R-", "R-"}, S::Rating, Prev, 1, {S::Rating, 0}},
      {"last, no Integrity: project information",
       {"P-", "R-"},
       S::Rating,
       Next,
       1,
       {S::ProjectInformation, 1}},
      {"last, Integrity elsewhere: headcut", {"PI", "R-"}, S::Rating, Next, 1, {S::Headcut, 1}},
      {"rating Previous on the first", {"R-", "R-"}, S::Rating, Prev, 0, {S::AuxSpillways, 0}},
  };
  for (const MoveCase& c : cases) {
    const Kinds k = Make(c.kinds);
    const AuxStep got = AuxMove(c.from, c.button, k, static_cast<int>(c.kinds.size()), c.current);
    EXPECT_EQ(got, c.expected) << c.name << ": got " << FormName(got.screen) << " " << got.current;
  }
}

TEST(AuxWalk, CountZeroRunsAtOnce) {
  // With no spillways there is nothing to walk, so Next leads straight to Run and leaves the
  // current spillway, 2 here, as it was.
  EXPECT_EQ(AuxMove(S::AuxSpillways, Next, Kinds(), 0, 2), (AuxStep{S::Run, 2}));
}

TEST(AuxWalk, NextCaptionOfTheProfileScreen) {
  EXPECT_STREQ(ProfileNextCaption(Make({"PS"}), 1, 0), kRunSimulation);
  // The last spillway's profile screen offers the run only when no spillway within the count has
  // Integrity; here the second one has it, so a further screen follows.
  EXPECT_STREQ(ProfileNextCaption(Make({"P-", "PI", "P-"}), 3, 2), kNextScreen);
  EXPECT_STREQ(ProfileNextCaption(Make({"P-", "P-", "P-"}), 3, 1), kNextScreen);
  EXPECT_STREQ(ProfileNextCaption(Make({"P-", "P-", "P-"}), 3, 2), kRunSimulation);
  // An Integrity spillway beyond the count does not count.
  EXPECT_STREQ(ProfileNextCaption(Make({"P-", "P-", "PI"}), 2, 1), kRunSimulation);
}

// For every count and every combination of input type and analysis: the Next
// walk from the count screen visits each spillway's screens in order and
// never lowers CurrentSpillway; Previous from its last spillway screen
// retraces it back to the count screen.
TEST(AuxWalk, PreviousRetracesNextForEveryCombination) {
  const char* kindsOf[] = {"P-", "PS", "PI", "R-", "RS", "RI"};
  int walks = 0;
  for (int count = 1; count <= 3; ++count) {
    int combos = 1;
    for (int i = 0; i < count; ++i) combos *= 6;
    for (int code = 0; code < combos; ++code) {
      std::vector<std::string> spec;
      bool integrity = false;
      // Reads code as a number in base 6, one digit per spillway, lowest first: with count 2, code
      // 8 gives the digits 2 and 1, so "PI" and "PS".
      for (int i = 0, c = code; i < count; ++i, c /= 6) {
        spec.push_back(kindsOf[c % 6]);
        integrity = integrity || spec.back()[1] == 'I';
      }
      const Kinds k = Make(spec);
      std::string name;
      for (auto& s : spec) name += s + " ";

      // The screens expected, spillway by spillway.
      std::vector<AuxStep> expected;
      for (int i = 0; i < count; ++i) {
        const bool rating = spec[i][0] == 'R';
        if (rating) expected.push_back({S::Rating, static_cast<int16_t>(i)});
        // A rating spillway has a profile screen only if it also has an analysis, and that screen
        // comes after its rating table.
        if (!rating || spec[i][1] != '-') expected.push_back({S::Profile, static_cast<int16_t>(i)});
      }

      std::vector<AuxStep> walk;
      AuxStep at = AuxMove(S::AuxSpillways, Next, k, count, 0);
      int guard = 0;
      // Three spillways give at most 6 screens, so 20 steps are ample; the guard ends a walk that
      // would go round in circles and lets the comparison below report it.
      while ((at.screen == S::Profile || at.screen == S::Rating) && guard++ < 20) {
        if (!walk.empty()) {
          EXPECT_GE(at.current, walk.back().current) << name;
        }
        walk.push_back(at);
        at = AuxMove(at.screen, Next, k, count, at.current);
      }
      ASSERT_EQ(walk, expected) << name;
      const S last = expected.back().screen;
      // An Integrity spillway anywhere in the count leads to Headcut. Without one the last screen
      // decides: a profile leads to Run, a rating table to ProjectInformation.
      const S end = integrity ? S::Headcut : last == S::Profile ? S::Run : S::ProjectInformation;
      EXPECT_EQ(at.screen, end) << name;
      EXPECT_EQ(at.current, count - 1) << name;

      std::vector<AuxStep> back;
      AuxStep b = walk.back();
      guard = 0;
      while (b.screen != S::AuxSpillways && guard++ < 20) {
        back.push_back(b);
        b = AuxMove(b.screen, Prev, k, count, b.current);
      }
      // back was collected from the last screen to the first, so it is read in reverse for the
      // comparison.
      EXPECT_EQ(std::vector<AuxStep>(back.rbegin(), back.rend()), walk) << name;
      ++walks;
    }
  }
  EXPECT_EQ(walks, 6 + 36 + 216);
}

}  // namespace
}  // namespace orvane::inputspillway
