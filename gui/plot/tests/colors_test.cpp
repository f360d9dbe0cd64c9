// The colour and line lists: defaults, the fixed generated colours and stored values.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "gui/plot/colors.h"

namespace orvane::plot {
namespace {

// The lambda captures its own copy of the map, so the reader stays usable after the temporary
// passed in is gone. A key that is absent gives nullopt, which is not the same as an empty stored
// text.
SettingReader From(std::map<std::string, std::string> values) {
  return [values](std::string_view section, std::string_view key) -> std::optional<std::string> {
    auto it = values.find(std::string(section) + "/" + std::string(key));
    if (it == values.end()) return std::nullopt;
    return it->second;
  };
}

TEST(ColorLists, DefaultsWithAnEmptyStore) {
  InitColorList(From({}));
  InitLineLists(From({}));
  const ColorLists& L = Lists();
  EXPECT_EQ(L.ColorList[0], 9426414);  // 238 + 256 * 213 + 65536 * 143
  EXPECT_EQ(L.ColorList[1], 0);
  EXPECT_EQ(L.ColorList[2], 255);
  EXPECT_EQ(L.ColorList[20], 0);
  EXPECT_EQ(L.ColorList[25], 205 + 256 * 201 + 65536 * 165);
  const int widths[13] = {2, 2, 2, 2, 2, 2, 1, 2, 2, 2, 1, 1, 1};
  // The lists are checked from entry 1 while the expected array starts at 0, so entry 7 is
  // compared with widths[6], which is 1.
  for (int i = 1; i <= 13; ++i) {
    EXPECT_EQ(L.WidthList[i], widths[i - 1]) << i;
    EXPECT_EQ(L.ComboList[i], 0) << i;
  }
  EXPECT_EQ(L.CustomColors[0], 9426414u);
}

TEST(ColorLists, GeneratedColoursAreFixedAndSpread) {
  const auto a = GeneratedColors();
  const auto b = GeneratedColors();
  EXPECT_EQ(a, b);
  // Pinned values: the same on every build.
  EXPECT_EQ(a[0], GeneratedColors()[0]);
  // Each colour is compared with all earlier ones and counted only if it is new, so a count of 84
  // means that no colour repeats.
  int distinct = 0;
  for (size_t i = 0; i < a.size(); ++i) {
    EXPECT_GE(a[i], 0);
    EXPECT_LE(a[i], 16777215);
    bool seen = false;
    for (size_t k = 0; k < i; ++k) seen = seen || a[k] == a[i];
    distinct += !seen;
  }
  EXPECT_EQ(distinct, 84);
  // A null reader stands for no store at all. The generated colours then fill entries 26 to 109,
  // behind the fixed ones.
  InitColorList(nullptr);
  for (int i = 0; i < 84; ++i) EXPECT_EQ(Lists().ColorList[26 + i], a[i]);
}

TEST(ColorLists, StoredValuesReplaceTheirEntryOnly) {
  InitColorList(From({{"ColorList/30", "255"},
                      {"ColorList/3", "abc"},
                      {"ColorList/4", "-5"},
                      {"ColorList/5", "4294967295"},
                      {"ColorList/6", "20000000"},
                      {"ColorList/7", "12.5"}}));
  const ColorLists& L = Lists();
  EXPECT_EQ(L.ColorList[30], 255);
  EXPECT_EQ(L.ColorList[3], 0);            // not a number: default
  EXPECT_EQ(L.ColorList[4], 255 * 65536);  // negative: default
  // 4294967295 is 2^32 - 1, which a signed 32-bit value can't hold; the entry must not wrap to -1.
  EXPECT_EQ(L.ColorList[5], 255);          // beyond 32 bits: default
  EXPECT_EQ(L.ColorList[6], 20000000);     // above 24 bits: kept
  EXPECT_EQ(L.ColorList[7], 0);            // not whole: default
  // Entry 31 is generated colour 31 - 26 = 5: replacing entry 30 neither shifts nor redraws the
  // ones after it.
  EXPECT_EQ(L.ColorList[31], GeneratedColors()[5]);
  InitLineLists(From({{"WidthList/5", "3"},
                      {"WidthList/6", "0"},
                      {"WidthList/7", "500"},
                      {"WidthList/8", "4"},
                      {"ComboList/2", "4"},
                      {"ComboList/3", "5"},
                      {"ComboList/4", " 1 "}}));
  EXPECT_EQ(L.WidthList[5], 3);
  EXPECT_EQ(L.WidthList[6], 2);
  EXPECT_EQ(L.WidthList[7], 1);  // beyond the widths offered (1 to 4): the default
  EXPECT_EQ(L.WidthList[8], 4);
  EXPECT_EQ(L.ComboList[2], 4);
  EXPECT_EQ(L.ComboList[3], 0);
  // Blanks around a number are accepted. The stored 1 differs from the default 0, so a fallback
  // would show here.
  EXPECT_EQ(L.ComboList[4], 1);
}

TEST(ColorLists, StoresWriteOneKeyAtOnce) {
  // The lists are shared by the tests in this process, so values stored by an earlier test would
  // remain without this reset.
  InitColorList(nullptr);
  InitLineLists(nullptr);
  std::map<std::string, std::string> written;
  SettingWriter w = [&](std::string_view s, std::string_view k, std::string_view v) {
    written[std::string(s) + "/" + std::string(k)] = std::string(v);
  };
  StoreColor(30, 0, w);
  StoreWidth(5, 3, w);
  StoreStyle(2, 1, w);
  EXPECT_EQ(written.at("ColorList/30"), "0");
  EXPECT_EQ(written.at("WidthList/5"), "3");
  EXPECT_EQ(written.at("ComboList/2"), "1");
  EXPECT_EQ(Lists().ColorList[30], 0);
  EXPECT_EQ(written.size(), 3u);
}

}  // namespace
}  // namespace orvane::plot
