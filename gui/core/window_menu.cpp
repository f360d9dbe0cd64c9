#include "gui/core/window_menu.h"

namespace orvane::core {

const std::array<const char*, 6> kScreenCaptions = {
    "", "&Input Interface", "&Summary Table", "&Graphics", "Te&xt Editor", "Su&mmary Graphics"};

namespace {

// A title as menu text: an ampersand stands for itself, not for an access key.
std::string AsMenuText(const std::string& title) {
  std::string out;
  for (char c : title) {
    out += c;
    if (c == '&') out += '&';
  }
  return out;
}

// The caption without its access key mark.
std::string Plain(const char* caption) {
  std::string out;
  for (const char* p = caption; *p != '\0'; ++p)
    if (*p != '&') out += *p;
  return out;
}

}  // namespace

std::vector<WindowMenuEntry> WindowMenuEntries(const std::array<ScreenListing, 6>& screens) {
  std::vector<WindowMenuEntry> entries;
  for (int n = 1; n <= 5; ++n) {
    const ScreenListing& s = screens[static_cast<size_t>(n)];
    if (!s.open) continue;
    std::vector<const ScreenWindow*> inSight;
    if (n != 1)
      for (const ScreenWindow& w : s.windows)
        if (w.inSight) inSight.push_back(&w);
    if (inSight.size() < 2) {
      entries.push_back({n, kScreenCaptions[static_cast<size_t>(n)], {}});
      continue;
    }
    // The first keeps the caption's access key; each names its window.
    for (size_t k = 0; k < inSight.size(); ++k) {
      const std::string head = k == 0 ? kScreenCaptions[static_cast<size_t>(n)]
                                      : Plain(kScreenCaptions[static_cast<size_t>(n)]);
      const std::string title = inSight[k]->title.empty() ? inSight[k]->form : inSight[k]->title;
      entries.push_back({n, head + " - " + AsMenuText(title), inSight[k]->form});
    }
  }
  return entries;
}

}  // namespace orvane::core
