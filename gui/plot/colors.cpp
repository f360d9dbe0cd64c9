/*
 * Holds one set of lists for the whole program and moves them between memory and the settings
 * store. The Init functions lay down defaults and then overlay the stored values that pass their
 * range checks, so a bad entry costs just itself. The Store functions change the list and write
 * the same key, which makes the change last beyond this run. Store access goes through the two
 * function types, and an empty one means no store.
 */
#include "gui/plot/colors.h"

#include <charconv>

namespace orvane::plot {

namespace {

// Red sits in the low byte: Rgb(255, 128, 0) is 255 + 32768 = 33023.
constexpr Color Rgb(int r, int g, int b) {
  return r + 256 * g + 65536 * b;
}

// Entries 0 to 25 (entry 20 stays black).
constexpr std::array<Color, 26> kDefaults = {
    Rgb(238, 213, 143), Rgb(0, 0, 0),       Rgb(255, 0, 0),
    Rgb(0, 0, 0),       Rgb(0, 0, 255),     Rgb(255, 0, 0),
    Rgb(0, 0, 255),     Rgb(0, 0, 0),       Rgb(105, 89, 205),
    Rgb(0, 206, 209),   Rgb(255, 255, 0),   Rgb(255, 128, 0),
    Rgb(160, 82, 45),   Rgb(82, 160, 45),   Rgb(205, 133, 63),
    Rgb(176, 48, 96),   Rgb(188, 143, 143), Rgb(205, 92, 92),
    Rgb(160, 82, 45),   Rgb(205, 133, 63),  0,
    Rgb(186, 85, 211),  Rgb(153, 50, 204),  Rgb(216, 191, 216),
    Rgb(139, 121, 94),  Rgb(205, 201, 165)};

std::string Dec(int64_t v) {
  return std::to_string(v);
}

}  // namespace

// The reader keeps a reference to the store, so the store must outlive it.
SettingReader ReaderOf(const core::SettingsStore& store) {
  return [&store](std::string_view section, std::string_view key) {
    return store.Value(std::string(section), std::string(key));
  };
}

SettingWriter WriterOf(core::SettingsStore& store) {
  return [&store](std::string_view section, std::string_view key, std::string_view value) {
    store.SetValue(std::string(section), std::string(key), std::string(value));
  };
}

namespace {

ColorLists& Storage() {
  static ColorLists lists;
  return lists;
}

bool colorsFilled = false, linesFilled = false;

}  // namespace

ColorLists& Lists() {
  // Until the frame's start-up reads the settings store, the lists hold their defaults.
  if (!colorsFilled) InitColorList(nullptr);
  // The two flags are separate, so filling one group with defaults leaves the other as it was
  // already read.
  if (!linesFilled) InitLineLists(nullptr);
  return Storage();
}

std::array<Color, 84> GeneratedColors() {
  // SplitMix64 from a fixed state: defined bit for bit, so every build gives the same colours.
  uint64_t state = 0x4F7276616E65ULL;
  std::array<Color, 84> out{};
  for (auto& c : out) {
    state += 0x9E3779B97F4A7C15ULL;
    uint64_t z = state;
    // The mixing works on a copy, so state itself advances by the fixed step alone; unsigned
    // overflow wraps by definition.
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
    z ^= z >> 31;
    c = static_cast<Color>(z >> 40);  // the top 24 bits: 0 .. 16,777,215
  }
  return out;
}

std::optional<int64_t> ParseStoredWhole(std::string_view text) {
  size_t a = 0, b = text.size();
  while (a < b && text[a] == ' ') ++a;
  while (b > a && text[b - 1] == ' ') --b;
  std::string_view t = text.substr(a, b - a);
  // from_chars accepts a minus but no plus, so a leading plus is dropped here.
  if (!t.empty() && t[0] == '+') t.remove_prefix(1);
  if (t.empty()) return std::nullopt;
  int64_t v = 0;
  auto [p, ec] = std::from_chars(t.data(), t.data() + t.size(), v);
  // The end check refuses trailing text: " +12 " gives 12, "12x" and "1 2" give nothing, and so
  // does a number beyond 64 bits.
  if (ec != std::errc() || p != t.data() + t.size()) return std::nullopt;
  return v;
}

// Starts from the defaults again on each call, so a colour changed earlier survives just when the
// store read here holds it.
void InitColorList(const SettingReader& read) {
  colorsFilled = true;
  ColorLists& L = Storage();
  L.ColorList.fill(0);
  L.CustomColors.fill(0);
  for (size_t i = 0; i < kDefaults.size(); ++i) L.ColorList[i] = kDefaults[i];
  const auto gen = GeneratedColors();
  for (size_t i = 0; i < gen.size(); ++i) L.ColorList[26 + i] = gen[i];
  for (int i = 0; i < 110; ++i) {
    if (!read) break;
    if (auto text = read("ColorList", Dec(i))) {
      auto v = ParseStoredWhole(*text);
      if (v && *v >= 0 && *v <= 2147483647LL) L.ColorList[i] = *v;
    }
  }
  for (int i = 0; i < 16; ++i) {
    const uint64_t c = static_cast<uint64_t>(L.ColorList[i]);
    // Taken after the stored values are in, so the custom colours follow the user's first 16
    // entries; bits above the lower 24 are cut off.
    L.CustomColors[i] = static_cast<uint32_t>(c & 0xFFFFFFu);
  }
}

void InitLineLists(const SettingReader& read) {
  linesFilled = true;
  ColorLists& L = Storage();
  L.ComboList.fill(0);
  L.WidthList.fill(0);
  for (int i = 1; i <= 13; ++i) {
    L.ComboList[i] = 0;
    L.WidthList[i] = (i == 7 || i == 11 || i == 12 || i == 13) ? 1 : 2;
  }
  if (!read) return;
  for (int i = 1; i <= 13; ++i) {
    if (auto text = read("ComboList", Dec(i))) {
      auto v = ParseStoredWhole(*text);
      if (v && *v >= 0 && *v <= 4) L.ComboList[i] = static_cast<int>(*v);
    }
    if (auto text = read("WidthList", Dec(i))) {
      auto v = ParseStoredWhole(*text);
      // The widths the line settings window offers; any other (a hand-edited 500 would paint
      // a band over the graph) keeps the default.
      if (v && *v >= 1 && *v <= 4) L.WidthList[i] = static_cast<int>(*v);
    }
  }
}

void StoreColor(int n, Color value, const SettingWriter& write) {
  if (n < 0 || n > 109) return;
  // Going through Lists() fills the defaults before the change; otherwise a first Lists() call
  // later would overwrite it.
  Lists().ColorList[n] = value;
  if (write) write("ColorList", Dec(n), Dec(value));
}

void StoreWidth(int i, int width, const SettingWriter& write) {
  if (i < 1 || i > 13) return;
  // The width is kept as given; one outside 1 to 4 would be ignored when InitLineLists next reads
  // it.
  Lists().WidthList[i] = width;
  if (write) write("WidthList", Dec(i), Dec(width));
}

void StoreStyle(int i, int style, const SettingWriter& write) {
  if (i < 1 || i > 13) return;
  Lists().ComboList[i] = style;
  if (write) write("ComboList", Dec(i), Dec(style));
}

}  // namespace orvane::plot
