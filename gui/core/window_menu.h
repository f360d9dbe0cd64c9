// The list of the open screens in a Windows menu: which entries it shows and what each one
// brings to the front. Every Windows menu of the program is filled from this one rule.
#pragma once

#include <array>
#include <string>
#include <vector>

namespace orvane::core {

// The captions of the list's entries for screens 1 to 5 (index 0 unused).
extern const std::array<const char*, 6> kScreenCaptions;

// A window registered as one screen: its form name, its title and whether it is in sight (not
// hidden; a minimised window is in sight).
struct ScreenWindow {
  std::string form;
  std::string title;
  bool inSight = false;
};

// Screen n of the list (1 to 5): open or not, and the windows registered under it in the order
// they registered.
struct ScreenListing {
  bool open = false;
  std::vector<ScreenWindow> windows;
};

// One entry of the list: the screen it stands for, its caption, and the form it brings to the
// front (empty: the screen as a whole, by the screen's own raise rule).
struct WindowMenuEntry {
  int screen = 0;
  std::string caption;
  std::string form;
};

// The entries for screens 1 to 5 (screens[0] unused), in screen order: one per open screen, its
// caption; a screen with two or more windows in sight (the result graphs and the erosion
// results both stand as "Graphics") lists each of them, in registration order, captioned with
// the screen's caption and the window's title, so that every window can be brought back. The
// input screens (screen 1) are always one entry.
std::vector<WindowMenuEntry> WindowMenuEntries(const std::array<ScreenListing, 6>& screens);

}  // namespace orvane::core
