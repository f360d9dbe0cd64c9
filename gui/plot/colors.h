// The program-wide colour, line-style and line-width lists of every graph, filled once at
// start-up from fixed defaults and the settings store, and the 16 custom colours of the colour
// dialog.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "gui/core/settings.h"
#include "gui/plot/surface.h"

namespace orvane::plot {

// Reads one value of the settings store; nullopt when it holds none.
using SettingReader =
    std::function<std::optional<std::string>(std::string_view section, std::string_view key)>;
// Writes one value of the settings store at once.
using SettingWriter =
    std::function<void(std::string_view section, std::string_view key, std::string_view value)>;

// Readers and writers over the program's settings store.
SettingReader ReaderOf(const core::SettingsStore& store);
SettingWriter WriterOf(core::SettingsStore& store);

struct ColorLists {
  std::array<Color, 110> ColorList{};       // 0 background, 1 foreground, 2.. curves
  std::array<int, 14> ComboList{};          // 1..13: line style 0..4 (entry 0 unused)
  std::array<int, 14> WidthList{};          // 1..13: line width in pixels (entry 0 unused)
  std::array<uint32_t, 16> CustomColors{};  // red | green << 8 | blue << 16
};

// The program's lists (they live from start-up to the end of the program).
ColorLists& Lists();

// Fills ColorList and CustomColors: the fixed defaults of entries 0-25, 84 colours of a
// generator with a fixed start for entries 26-109, then every stored value of section
// "ColorList" that is a decimal whole number of 0 or more.
void InitColorList(const SettingReader& read);
// Fills ComboList and WidthList: defaults (solid; width 2, 1 for entries 7, 11, 12 and 13),
// then stored styles of 0-4 and widths of 1 or more.
void InitLineLists(const SettingReader& read);

// The 84 generated colours of entries 26 to 109, the same on every build and start.
std::array<Color, 84> GeneratedColors();

// A stored whole number: optional blanks around it, an optional sign, decimal digits only.
std::optional<int64_t> ParseStoredWhole(std::string_view text);

// Stores colour n (0-109) and writes "ColorList" key n at once.
void StoreColor(int n, Color value, const SettingWriter& write);
// Stores width i (1-13) and writes "WidthList" key i at once.
void StoreWidth(int i, int width, const SettingWriter& write);
// Stores style i (1-13) and writes "ComboList" key i at once.
void StoreStyle(int i, int style, const SettingWriter& write);

}  // namespace orvane::plot
