// The entry whose outputs are open, through clicks, rebuilt grids and builds.
#include "gui/core/opened_entry.h"

#include <gtest/gtest.h>

namespace orvane::core {
namespace {

TEST(OpenedEntry, AClickOnAnotherLineOpensOtherOutputsARebuiltGridDoesNot) {
  OpenedEntry o;
  EXPECT_FALSE(o.SameRun("Maple"));  // nothing open
  EXPECT_TRUE(o.Select(2, "Maple"));
  EXPECT_FALSE(o.Select(2, "Maple"));  // the same line again
  // A run registered above it: its line moves, and a click on the new line is no new selection,
  // while one on the line it had before is.
  o.Rebuilt(3, false);
  EXPECT_EQ(o.line(), 3);
  EXPECT_FALSE(o.Select(3, "Maple"));
  EXPECT_TRUE(o.Select(2, "Birch"));
  // Off the grid while a build writes the outputs: still open, found again afterwards.
  o.Rebuilt(std::nullopt, true);
  EXPECT_EQ(o.line(), -1);
  EXPECT_TRUE(o.SameRun("Birch"));
  o.Rebuilt(4, true);
  EXPECT_FALSE(o.Select(4, "Birch"));
  // Gone from the grid: nothing open, any click opens.
  o.Rebuilt(std::nullopt, false);
  EXPECT_EQ(o.line(), -1);
  EXPECT_EQ(o.entry(), "");
  EXPECT_FALSE(o.SameRun("Birch"));
  EXPECT_TRUE(o.Select(0, "Birch"));
}

TEST(OpenedEntry, ABuildOfTheOpenRunIsTheRunItselfItsSamplesAndTheirAlternatives) {
  const struct {
    const char* open;
    const char* registered;
    bool same;
  } cases[] = {
      {"Maple", "Maple", true},          {"Maple", "Maple1_0", true},
      {"Maple", "Maple3_12\\b", true},   {"Maple2_4", "Maple", true},
      {"Maple1_0\\a", "Maple2_1", true}, {"Maple", "Maple1", false},  // another control file
      {"Maple", "Maple11_0", false},     {"Maple", "Birch", false},
      {"Maple1", "Maple1_0", false},  // Maple's spillway 1 sample, not a run of Maple1
  };
  for (const auto& c : cases) {
    OpenedEntry o;
    o.Select(1, c.open);
    EXPECT_EQ(o.SameRun(c.registered), c.same) << c.open << " " << c.registered;
  }
}

}  // namespace
}  // namespace orvane::core
