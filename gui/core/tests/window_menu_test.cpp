/*
 * Checks which entries WindowMenuEntries gives for a set of open screens. Sample windows are
 * combined into listings, and a table pairs each listing with the entries expected, in order. One
 * loop runs the table, comparing the number of entries first and then the screen, caption and form
 * of each.
 */
#include "gui/core/window_menu.h"

#include <gtest/gtest.h>

namespace orvane::core {
namespace {

// The list of a Windows menu: one entry per open screen; where two windows stand as one screen
// and both are in sight, each has its own entry naming it, so neither is left without one.
TEST(WindowMenuEntries, EveryWindowInSightHasAnEntry) {
  using E = WindowMenuEntry;
  // The ampersand in this title must come out doubled, since a single one in a Windows menu marks
  // an access key.
  const ScreenWindow damGraphs{"frmOutputGraph", "Graphics [ /p/Raven & Co.OVC ]", true};
  const ScreenWindow erosion{"frmGraph", "Graphs", true};
  const ScreenWindow runTable{"frmSummaryTable", "Summary Table", false};  // hidden behind
  const ScreenWindow spillway{"frmAuxSummaryTable", "Auxiliary Summary Table", true};
  const ScreenWindow home{"frmOrvane", "Orvane B", true};
  // Screens not named in the argument stay closed, the default of ScreenListing. A pair such as
  // {4, {}} opens screen 4 with no window registered, which still earns it one entry.
  auto listing = [](std::initializer_list<std::pair<int, std::vector<ScreenWindow>>> open) {
    std::array<ScreenListing, 6> s{};
    for (const auto& [n, windows] : open) s[static_cast<size_t>(n)] = {true, windows};
    return s;
  };
  const struct {
    const char* what;
    std::array<ScreenListing, 6> screens;
    std::vector<E> entries;
  } cases[] = {
      {"nothing open", {}, {}},
      {"the home screen alone", listing({{1, {home}}}), {{1, "&Input Interface", ""}}},
      {"one graph window: the screen's own entry",
       listing({{1, {home}}, {3, {damGraphs}}}),
       {{1, "&Input Interface", ""}, {3, "&Graphics", ""}}},
      {"both graph windows: one entry each, in the order they registered",
       listing({{1, {home}}, {3, {damGraphs, erosion}}, {4, {}}}),
       {{1, "&Input Interface", ""},
        {3, "&Graphics - Graphics [ /p/Raven && Co.OVC ]", "frmOutputGraph"},
        {3, "Graphics - Graphs", "frmGraph"},
        {4, "Te&xt Editor", ""}}},
      {"the run table hidden behind the spillway summary: one summary entry",
       listing({{2, {runTable, spillway}}, {5, {}}}),
       {{2, "&Summary Table", ""}, {5, "Su&mmary Graphics", ""}}},
      {"a graph window hidden: the other one's entry alone",
       listing({{3, {{"frmOutputGraph", "Graphics", false}, erosion}}}),
       {{3, "&Graphics", ""}}},
      {"a window without a title is named by its form",
       listing({{3, {{"frmOutputGraph", "", true}, erosion}}}),
       {{3, "&Graphics - frmOutputGraph", "frmOutputGraph"}, {3, "Graphics - Graphs", "frmGraph"}}},
      {"the input screens are one entry whatever registered",
       listing({{1, {home, home}}}),
       {{1, "&Input Interface", ""}}},
  };
  for (const auto& c : cases) {
    const std::vector<E> got = WindowMenuEntries(c.screens);
    // This check has to be fatal: with differing counts the loop below could index past the end of
    // a vector. A failure ends the whole test, so later cases do not run.
    ASSERT_EQ(got.size(), c.entries.size()) << c.what;
    for (size_t i = 0; i < got.size(); ++i) {
      EXPECT_EQ(got[i].screen, c.entries[i].screen) << c.what << " " << i;
      EXPECT_EQ(got[i].caption, c.entries[i].caption) << c.what << " " << i;
      EXPECT_EQ(got[i].form, c.entries[i].form) << c.what << " " << i;
    }
  }
}

}  // namespace
}  // namespace orvane::core
